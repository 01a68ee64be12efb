// The plot's configuration file: a whole plot saved and rebuilt, the file's
// form, its type check, missing counts, differential saves and toolbars.
#include "Exceptions.h"
#include "FileTestSupport.h"
#include "MessageOf.h"
#include "ShownPlot.h"
#include "gPlotAnnotation.h"
#include "gPlotChannelCustom.h"
#include "gPlotLabel.h"
#include "gPlotLegend.h"
#include "gPlotLimit.h"
#include "gPlotToolBar.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"
#include "gPropertyLines.h"
#include "gXYPlot.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Fixture giving each test its own QTemporaryDir, removed with the fixture, so the files one test
// writes never meet another test's files.
struct PlotConfigFileTest : ::testing::Test {
    QTemporaryDir dir;
    QString Path(const char *Name) const { return dir.filePath(QString::fromLatin1(Name)); }
    // Returns the twelve counts as strings, in the order the file writes its count lines after the
    // type line, so comparing two plots' lists shows which count differs.
    static QStringList Counts(const TgPlotComponent &P)
    {
        return {QString::number(P.ChannelCount()),  QString::number(P.XAxisCount()),
                QString::number(P.YAxisCount()),    QString::number(P.ToolBarCount()),
                QString::number(P.LegendCount()),   QString::number(P.TableCount()),
                QString::number(P.LabelCount()),    QString::number(P.DataViewCount()),
                QString::number(P.DataCursorCount()), QString::number(P.LimitCount()),
                QString::number(P.DataViewZHorz()), QString::number(P.DataViewZVert())};
    }
    // Every setting of the plot and its objects, as the file writes them.
    QString Settings(TgPlotComponent &P)
    {
        // Each call overwrites the same settings.txt and reads it back at once, so two calls in
        // one comparison do not clash; like the save in DefaultXYPlotRoundTrip, it also makes this
        // path the plot's last properties file name.
        const QString file = Path("settings.txt");
        P.SavePropertiesToFile(file);
        return QString::fromUtf8(ReadBytes(file));
    }
};

TEST_F(PlotConfigFileTest, DefaultXYPlotRoundTrip)
{
    TgXYPlot source(nullptr);
    int saved = 0;
    // The handler counts calls, so the save must raise OnAfterSaveProperties exactly once.
    source.OnAfterSaveProperties = [&](TObject *) { ++saved; };
    source.SavePropertiesToFile(Path("plot.txt"));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(source.LastPropertiesFileName(), Path("plot.txt"));
    // The file's lines end with CRLF; splitting on it leaves an empty last element, which mid and
    // contains ignore.
    const QStringList lines = QString::fromUtf8(ReadBytes(Path("plot.txt"))).split("\r\n");
    // A fresh plot holds one each of channel, X axis, Y axis, toolbar, legend, label, data view
    // and data cursor, and no table or limit; the two Z values are taken from the plot rather than
    // fixed.
    EXPECT_EQ(lines.mid(0, 13),
              (QStringList{"File Type = Plot Config", "ChannelCount = 1", "XAxisCount = 1", "YAxisCount = 1",
                           "ToolBarCount = 1", "LegendCount = 1", "TableCount = 0", "LabelCount = 1",
                           "DataViewCount = 1", "DataCursorCount = 1", "LimitCount = 0",
                           QStringLiteral("DataViewZHorz = %1").arg(source.DataViewZHorz()),
                           QStringLiteral("DataViewZVert = %1").arg(source.DataViewZVert())}));
    EXPECT_TRUE(lines.contains("Channel0.TraceLineWidth = 1"));
    EXPECT_TRUE(lines.contains("TitleText = Untitled"));
    // Plot settings carry no prefix and channel settings a "Channel0." one; the plot's Width is
    // not written at all.
    EXPECT_FALSE(lines.contains(QStringLiteral("Width = %1").arg(source.Width())));

    TgXYPlot target(nullptr);
    QStringList events;
    target.OnBeforeLoadProperties = [&](TObject *) { events << "before"; };
    target.OnAfterLoadProperties = [&](TObject *) { events << "after"; };
    target.LoadPropertiesFromFile(Path("plot.txt"));
    // A load raises OnBeforeLoadProperties and OnAfterLoadProperties once each, in that order, and
    // records its file name as a save does.
    EXPECT_EQ(events, (QStringList{"before", "after"}));
    EXPECT_EQ(target.LastPropertiesFileName(), Path("plot.txt"));
    EXPECT_EQ(Counts(target), Counts(source));
    // Comparing the whole settings text checks every written setting, not just the few named
    // above.
    EXPECT_EQ(Settings(target), Settings(source));
}

TEST_F(PlotConfigFileTest, ChangedPlotRebuiltInAnother)
{
    // The source differs from a default plot in its objects (a second channel, a second Y axis, a
    // limit, a label) and in plot settings, so the load must both build objects and set values.
    TgXYPlot source(nullptr);
    source.GetChannel(source.AddChannel())->SetTitleText("Second");
    source.GetChannel(1)->SetColor(0x00FF00);
    source.GetXAxis(0)->SetTitle("Time");
    source.GetYAxis(source.AddYAxis())->SetTitle("Level");
    source.AddLimit();
    source.AddLabel();
    // A title with non-ASCII characters, given as UTF-8 bytes; it is checked again in the 8-bit
    // file below.
    source.SetTitleText(QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e"));
    source.SetBackGroundColor(0x202020);
    source.SetOuterMarginLeft(9);
    source.SavePropertiesToFile(Path("plot.txt"));

    TgXYPlot target(nullptr);
    // The target starts with a second legend, a table and a point the source lacks; its counts
    // must still end equal to the source's, so the load removes objects as well as adding them.
    target.AddLegend();
    target.AddTable();
    target.GetChannel(0)->AddXY(1, 1);
    target.LoadPropertiesFromFile(Path("plot.txt"));
    EXPECT_EQ(Counts(target), Counts(source));
    EXPECT_EQ(target.GetChannel(1)->TitleText(), "Second");
    EXPECT_EQ(target.GetChannel(1)->Color(), 0x00FF00);
    EXPECT_EQ(target.GetYAxis(1)->Title(), "Level");
    EXPECT_EQ(target.TitleText(), source.TitleText());
    EXPECT_EQ(target.OuterMarginLeft(), 9);
    EXPECT_EQ(Settings(target), Settings(source));

    // LF line ends and the old 8-bit form read the same.
    QByteArray old = ReadBytes(Path("plot.txt")).replace("\r\n", "\n");
    // Writes the title's characters one byte each, the 8-bit form; with the LF line ends above,
    // the third plot must still read the same title and settings.
    old.replace(QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e").toUtf8(), "Gr\xFC\xDF" "e");
    WriteBytes(Path("old.txt"), old);
    TgXYPlot third(nullptr);
    third.LoadPropertiesFromFile(Path("old.txt"));
    EXPECT_EQ(third.TitleText(), source.TitleText());
    EXPECT_EQ(Settings(third), Settings(source));
}

TEST_F(PlotConfigFileTest, TypeLineAndMissingCounts)
{
    // Two limits, so the file has a LimitCount line and limit lines for the cases below to alter.
    TgXYPlot source(nullptr);
    source.AddLimit();
    source.AddLimit();
    source.SavePropertiesToFile(Path("plot.txt"));
    const QByteArray bytes = ReadBytes(Path("plot.txt"));

    TgXYPlot lower(nullptr);
    // The type line is matched whatever its case: the lower-cased file still loads both limits.
    WriteBytes(Path("lower.txt"), QByteArray(bytes).replace("File Type = Plot Config", "file type = plot config"));
    lower.LoadPropertiesFromFile(Path("lower.txt"));
    EXPECT_EQ(lower.LimitCount(), 2);

    TgXYPlot wrong(nullptr);
    // A different type name refuses the load, and the fresh plot's last file name stays an empty
    // QString.
    WriteBytes(Path("wrong.txt"), QByteArray(bytes).replace("Plot Config", "Plot Channel Config"));
    EXPECT_EQ(MessageOf([&] { wrong.LoadPropertiesFromFile(Path("wrong.txt")); }),
              "Error Loading Properties - Incompatible Plot Configuration File Type");
    EXPECT_EQ(wrong.LastPropertiesFileName(), QString());

    // A file of a plot without limits (as files were before limits came)
    // has no count of them and no lines of them. Limit lines without their
    // count belong to no object: they are refused.
    TgXYPlot noLimits(nullptr);
    // The plot starts with one limit, so the refused load below can be seen to keep it.
    noLimits.AddLimit();
    // Only the count line goes; the "Limit0." lines left behind belong to no object, and the load
    // refuses with a message quoting such a key.
    QByteArray withoutCount = QByteArray(bytes).replace("LimitCount = 2\r\n", "");
    WriteBytes(Path("nolimits.txt"), withoutCount);
    EXPECT_TRUE(MessageOf([&] { noLimits.LoadPropertiesFromFile(Path("nolimits.txt")); }).contains("\"Limit0."));
    EXPECT_EQ(noLimits.LimitCount(), 1);
    QByteArray withoutLimits;
    // Splitting on '\n' leaves "\r" on each piece, so adding "\n" back restores CRLF ends; the
    // empty piece after the file's last break gets nothing, so no blank line is added.
    for (const QByteArray &line : withoutCount.split('\n'))
        if (!line.startsWith("Limit"))
            withoutLimits += line + (line.isEmpty() ? "" : "\n");
    WriteBytes(Path("nolimits.txt"), withoutLimits);
    // With neither count nor lines the load succeeds and leaves no limit: a missing count reads as
    // zero objects of its kind, while channels follow their own count.
    noLimits.LoadPropertiesFromFile(Path("nolimits.txt"));
    EXPECT_EQ(noLimits.LimitCount(), 0);
    EXPECT_EQ(noLimits.ChannelCount(), 1);
}

// The property files (the plot's configuration, its annotations, a
// channel's configuration) with blank lines before, between and after their
// lines, of nothing, blanks or TABs, and the empty last line many editors
// leave: each loads as the file without them.
TEST_F(PlotConfigFileTest, BlankLinesInPropertyFilesAreSkipped)
{
    // Two channels and an annotation, so the plot, annotations and channel-1 files each hold
    // lines.
    TgXYPlot source(nullptr);
    source.GetChannel(source.AddChannel())->SetTitleText("Second");
    source.GetChannel(1)->SetColor(0x00FF00);
    source.GetAnnotation(source.AddAnnotation())->SetText("Note");
    // Puts one of four blank forms before each non-empty line in turn (the first three lines get
    // "\r\n", " \r\n" and "\t\r\n"; the fourth form ends in LF only) and ends with a CRLF blank
    // line; pieces keep their "\r" from the split.
    const auto spread = [](const QByteArray &Bytes) {
        static const char *const blanks[] = {"\r\n", " \r\n", "\t\r\n", " \t \n"};
        QByteArray out;
        int i = 0;
        for (const QByteArray &line : Bytes.split('\n'))
            if (!line.isEmpty())
                out += blanks[i++ % 4] + line + '\n';
        return out + "\r\n";
    };
    // Each entry pairs a name with the save and load of one file kind; the channel file uses
    // channel 1, which is why each target plot adds a channel.
    const struct {
        const char *name;
        std::function<void(TgPlotComponent &, const QString &)> save, load;
    } files[] = {
        {"configuration", [](TgPlotComponent &p, const QString &f) { p.SavePropertiesToFile(f); },
         [](TgPlotComponent &p, const QString &f) { p.LoadPropertiesFromFile(f); }},
        {"annotations", [](TgPlotComponent &p, const QString &f) { p.SaveAnnotationsToFile(f); },
         [](TgPlotComponent &p, const QString &f) { p.LoadAnnotationsFromFile(f); }},
        {"channel configuration", [](TgPlotComponent &p, const QString &f) { p.GetChannel(1)->SavePropertiesToFile(f); },
         [](TgPlotComponent &p, const QString &f) { p.GetChannel(1)->LoadPropertiesFromFile(f); }},
    };
    for (const auto &file : files) {
        SCOPED_TRACE(file.name);
        file.save(source, Path("clean.txt"));
        const QByteArray clean = ReadBytes(Path("clean.txt"));
        WriteBytes(Path("blank.txt"), spread(clean));
        TgXYPlot target(nullptr);
        target.AddChannel();
        EXPECT_EQ(MessageOf([&] { file.load(target, Path("blank.txt")); }).toStdString(), "(nothing raised)");
        file.save(target, Path("again.txt"));
        // Saving the loaded plot again must give the clean file byte for byte, so the blank lines
        // changed nothing.
        EXPECT_EQ(ReadBytes(Path("again.txt")), clean);
    }
}

TEST_F(PlotConfigFileTest, DifferentialSave)
{
    TgXYPlot plot(nullptr);
    // With differential save on, settings at their defaults are left out, while counts and the
    // data view Z values are written anyway, as checked further down.
    plot.SetDifferentialPropertySave(true);
    plot.GetChannel(0)->SetTitleText("Trace");
    plot.SavePropertiesToFile(Path("diff.txt"));
    const QStringList lines = QString::fromUtf8(ReadBytes(Path("diff.txt"))).split("\r\n");
    QStringList channel;
    for (const QString &l : lines)
        if (l.startsWith("Channel0."))
            channel << l.section(u' ', 0, 0);
    // No ordinal of the channel itself: every one is at its default.
    for (const QString &name : channel) {
        // A second dot marks a setting of a sub-object of the channel, which is not checked here.
        if (name.count(u'.') > 1)
            continue; // the markers' font is not at the font's defaults
        // mid(9) drops the nine characters of "Channel0.", leaving the channel's own property name
        // to look up.
        const TTypeKind kind = FindPropertyKind(plot.GetChannel(0), QString(), name.mid(9));
        EXPECT_NE(kind, tkUnknown) << name.toStdString();
        // Only ordinal kinds are checked, since every ordinal of the channel is at its default;
        // finding one would mean a default was written.
        EXPECT_FALSE(kind == tkInteger || kind == tkChar || kind == tkEnumeration || kind == tkSet)
            << name.toStdString();
    }
    EXPECT_TRUE(lines.contains("Channel0.TitleText = Trace"));
    EXPECT_TRUE(lines.contains("ChannelCount = 1")); // counts always
    EXPECT_TRUE(lines.contains(QStringLiteral("DataViewZHorz = %1").arg(plot.DataViewZHorz())));

    TgXYPlot other(nullptr);
    // After the load the width reads the default 1: the load rebuilds the channel, so a setting
    // the differential file leaves out takes the new channel's default, not the old value.
    other.GetChannel(0)->SetTraceLineWidth(4);
    other.LoadPropertiesFromFile(Path("diff.txt"));
    EXPECT_EQ(other.GetChannel(0)->TraceLineWidth(), 1); // a new channel: its default
    EXPECT_EQ(other.GetChannel(0)->TitleText(), "Trace");
}

TEST_F(PlotConfigFileTest, EachToolBarSectionGoesToItsToolBar)
{
    TgXYPlot source(nullptr);
    // Each toolbar hides different buttons, so a section applied to the wrong toolbar shows in the
    // checks.
    source.AddToolBar();
    source.GetToolBar(0)->SetShowCopyButton(false);
    source.GetToolBar(1)->SetShowSaveButton(false);
    source.GetToolBar(1)->SetShowPauseButton(false);
    source.SavePropertiesToFile(Path("two.txt"));

    TgXYPlot two(nullptr);
    // A second toolbar is needed to receive section 1.
    two.AddToolBar();
    two.LoadPropertiesFromFile(Path("two.txt"));
    EXPECT_FALSE(two.GetToolBar(0)->ShowCopyButton());
    EXPECT_TRUE(two.GetToolBar(0)->ShowSaveButton());
    EXPECT_TRUE(two.GetToolBar(0)->ShowPauseButton());
    EXPECT_TRUE(two.GetToolBar(1)->ShowCopyButton());
    EXPECT_FALSE(two.GetToolBar(1)->ShowSaveButton());
    EXPECT_FALSE(two.GetToolBar(1)->ShowPauseButton());

    // A plot with one toolbar takes section 0 and skips section 1.
    TgXYPlot one(nullptr);
    // The file's ToolBarCount of 2 adds no toolbar: the plot keeps its one, which takes section 0.
    one.LoadPropertiesFromFile(Path("two.txt"));
    EXPECT_EQ(one.ToolBarCount(), 1);
    EXPECT_FALSE(one.GetToolBar(0)->ShowCopyButton());
    EXPECT_TRUE(one.GetToolBar(0)->ShowSaveButton());
    EXPECT_TRUE(one.GetToolBar(0)->ShowPauseButton());
}

TEST_F(PlotConfigFileTest, LoadedPlotIsDrawnWithItsNewObjects)
{
    TgXYPlot source(nullptr);
    source.GetChannel(0)->SetColor(clLime);
    source.GetChannel(0)->SetTraceLineWidth(3);
    source.SavePropertiesToFile(Path("plot.txt"));

    TShownPlot<TgXYPlot> shown;
    // The channel is yellow before the load, so yellow left in the view would mean the old channel
    // is still drawn.
    shown.plot->GetChannel(0)->SetColor(clYellow);
    shown.plot->LoadPropertiesFromFile(Path("plot.txt"));
    TgPlotChannelCustom *channel = shown.plot->GetChannel(0);
    // Tracking off and fixed spans of 0 to 100 hold the view still, so the points at X 10 and 90,
    // both at Y 50, draw a flat trace across most of it.
    channel->SetXAxisTrackingEnabled(false);
    channel->SetYAxisTrackingEnabled(false);
    shown.plot->GetXAxis(0)->SetTrackingEnabled(false);
    shown.plot->GetYAxis(0)->SetTrackingEnabled(false);
    shown.plot->GetXAxis(0)->SetMinSpan(0, 100);
    shown.plot->GetYAxis(0)->SetMinSpan(0, 100);
    channel->AddXY(10, 50);
    channel->AddXY(90, 50);
    const QImage image = shown.Shot();
    const QRect view = DataViewFrame(image);
    const QRect trace = BoxOf(image, Rgb(clLime), view);
    // Stops here if no lime trace is found, since the size checks would mean nothing on a null
    // box.
    ASSERT_FALSE(trace.isNull());
    // At least half the image wide and at most 4 pixels high: a flat line of width 3.
    EXPECT_GE(trace.width(), image.width() / 2);
    EXPECT_LE(trace.height(), 4);
    EXPECT_TRUE(BoxOf(image, Rgb(clYellow), view).isNull());
}

} // namespace

// A load fails whole, whatever its handlers do to fail it: the plot keeps
// the very objects it had (a program's pointers to them stay good), their
// points and its annotations, its settings and its last file name, and the
// objects put back raise no OnAdd or OnRemove event.
TEST_F(PlotConfigFileTest, AFailedLoadKeepsTheVeryObjectsItFound)
{
    // Each cause has a name for SCOPED_TRACE and installs one handler that fails the load and sets
    // Failed when it runs, so the test knows the handler was reached.
    struct TCause {
        const char *Name;
        // Sets on Plot the handler that fails the load; Failed when it did.
        std::function<void(TgXYPlot &Plot, bool &Failed)> Set;
    };
    const TCause causes[] = {
        {"a removal handler raises",
         [](TgXYPlot &P, bool &Failed) {
             // The load removes channels as it rebuilds, so throwing here fails it midway.
             P.OnRemoveChannel = [&Failed](TObject *, int) {
                 Failed = true;
                 throw Exception("removal refused");
             };
         }},
        {"an insertion handler frees what the load added",
         [](TgXYPlot &P, bool &Failed) {
             // Deleting the limit the load has just added must still end in a failed, undone load.
             P.OnAddLimit = [&P, &Failed](TObject *, int Index) {
                 Failed = true;
                 delete P.GetLimit(Index);
             };
         }},
        {"a setter's handler adds an object behind the plot's back",
         [](TgXYPlot &P, bool &Failed) {
             // Runs as the load sets the X axis minimum (7 in old.txt, 9 in new.txt) and adds a
             // legend through P.Master() that the load did not make.
             P.OnXAxisMinChange = [&P, &Failed](TObject *, int, double, double) {
                 Failed = true;
                 P.Master()->AddLegend();
             };
         }},
    };
    TgXYPlot source(nullptr);
    source.AddChannel();
    source.AddLimit();
    // The two files differ in X minimum and background colour, so loading new.txt changes settings
    // the restore must undo, and the minimum change triggers the third cause.
    source.GetXAxis(0)->SetMinSpan(7, 30);
    source.SetBackGroundColor(0x102030);
    source.SavePropertiesToFile(Path("old.txt"));
    source.SetBackGroundColor(0x405060);
    source.GetXAxis(0)->SetMinSpan(9, 30);
    source.SavePropertiesToFile(Path("new.txt"));
    for (const TCause &cause : causes) {
        SCOPED_TRACE(cause.Name);
        TgXYPlot plot(nullptr);
        plot.LoadPropertiesFromFile(Path("old.txt"));
        plot.GetChannel(0)->AddXY(1, 2);
        plot.GetChannel(0)->AddXY(2, 5);
        plot.GetAnnotation(plot.AddAnnotation())->SetText("Kept");
        // Settings saves to settings.txt, so name is that path, not old.txt; the failed load must
        // leave it so.
        const QString settings = Settings(plot), name = plot.LastPropertiesFileName();
        TgPlotChannelCustom *const channel = plot.GetChannel(0);
        TgPlotAnnotation *const annotation = plot.GetAnnotation(0);
        bool failed = false;
        int eventsAfter = 0;
        // Both handlers count only once failed is set, so only events raised after the failure, by
        // the restore, are counted.
        plot.OnAddChannel = plot.OnRemoveAnnotation = [&](TObject *, int) { eventsAfter += failed; };
        cause.Set(plot, failed);
        EXPECT_TRUE(MessageOf([&] { plot.LoadPropertiesFromFile(Path("new.txt")); })
                        .startsWith("Error Loading Properties - "));
        EXPECT_TRUE(failed);
        EXPECT_EQ(eventsAfter, 0) << "the restore raised events";
        ASSERT_EQ(plot.ChannelCount(), 2);
        // Pointer equality proves the very channel object is back, not a rebuilt one.
        EXPECT_EQ(plot.GetChannel(0), channel);
        EXPECT_EQ(PointTexts(plot.GetChannel(0)), (QStringList{"1 2", "2 5"}));
        ASSERT_EQ(plot.AnnotationCount(), 1);
        EXPECT_EQ(plot.GetAnnotation(0), annotation);
        EXPECT_EQ(plot.GetAnnotation(0)->Text(), "Kept");
        EXPECT_EQ(plot.LastPropertiesFileName(), name);
        EXPECT_EQ(Settings(plot), settings);
    }
}

// OnAfterLoadProperties runs once the load has ended: the handler may add
// and remove objects and load again, and whatever it does, or raises, the
// settings the load applied stay.
TEST_F(PlotConfigFileTest, OnAfterLoadPropertiesRunsOnceTheLoadHasEnded)
{
    TgXYPlot source(nullptr);
    source.AddChannel();
    source.SetBackGroundColor(0x405060);
    source.SavePropertiesToFile(Path("loaded.txt"));
    struct TAfter {
        const char *Name;
        std::function<void(TgXYPlot &)> Act;
        int Channels;
        QString Error;
    };
    // Each case gives the handler's action, the channel count after it and the expected message;
    // the raise comes out as the handler's own text, not as a load error.
    const TAfter afters[] = {
        {"adds a channel", [](TgXYPlot &P) { P.AddChannel(); }, 3, ""},
        {"removes the channels", [](TgXYPlot &P) { P.RemoveAllChannels(); }, 0, ""},
        {"raises", [](TgXYPlot &) { throw Exception("too late"); }, 2, "too late"},
    };
    for (const TAfter &after : afters) {
        SCOPED_TRACE(after.Name);
        TgXYPlot plot(nullptr);
        // Starts true so the check below fails unless the handler ran and saw updating off.
        bool updating = true;
        int calls = 0;
        plot.OnAfterLoadProperties = [&](TObject *) {
            ++calls;
            // Inside the handler the update is no longer active, and the file name, channel count
            // and colour are already applied.
            updating = plot.GetUpdateActive();
            EXPECT_EQ(plot.LastPropertiesFileName(), Path("loaded.txt"));
            EXPECT_EQ(plot.ChannelCount(), 2);
            EXPECT_EQ(plot.BackGroundColor(), 0x405060);
            after.Act(plot);
        };
        const QString error = MessageOf([&] { plot.LoadPropertiesFromFile(Path("loaded.txt")); });
        EXPECT_EQ(error, after.Error.isEmpty() ? QStringLiteral("(nothing raised)") : after.Error);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(updating);
        EXPECT_EQ(plot.ChannelCount(), after.Channels);
        // Even after the handler raises, the loaded colour and file name stay.
        EXPECT_EQ(plot.BackGroundColor(), 0x405060);
        EXPECT_EQ(plot.LastPropertiesFileName(), Path("loaded.txt"));
    }
}

// While a load runs, its handlers cannot change the plot's objects but
// through it: the plot's Add, Delete and RemoveAll, and another load of its
// properties, raise; once it ended they work again.
TEST_F(PlotConfigFileTest, ALoadHoldsThePlotsObjects)
{
    TgXYPlot plot(nullptr);
    // The table gives the load something to remove, which is when OnRemoveTable runs its attempts.
    plot.AddTable();
    plot.SavePropertiesToFile(Path("plot.txt"));
    QStringList refused;
    // Each attempt's message goes into refused, so a call that raised nothing shows up as a
    // different entry.
    const auto attempt = [&](const std::function<void()> &Call) { refused << MessageOf(Call); };
    plot.OnRemoveTable = [&](TObject *, int) {
        attempt([&] { plot.AddChannel(); });
        attempt([&] { plot.DeleteChannel(0); });
        attempt([&] { plot.RemoveAllLegends(); });
        attempt([&] { plot.LoadPropertiesFromFile(Path("plot.txt")); });
    };
    plot.LoadPropertiesFromFile(Path("plot.txt"));
    EXPECT_EQ(refused, (QStringList{"Objects cannot be added or removed while the plot loads its properties",
                                    "Objects cannot be added or removed while the plot loads its properties",
                                    "Objects cannot be added or removed while the plot loads its properties",
                                    "Error Loading Properties - The plot is loading its properties already"}));
    // Nothing the handler attempted took effect: one table, one channel.
    EXPECT_EQ(plot.TableCount(), 1);
    EXPECT_EQ(plot.ChannelCount(), 1);
    plot.OnRemoveTable = nullptr;
    // With the handler cleared and the load over, adding and removing work again.
    plot.AddChannel();
    plot.RemoveAllLegends();
    EXPECT_EQ(plot.ChannelCount(), 2);
    EXPECT_EQ(plot.LegendCount(), 0);
}
