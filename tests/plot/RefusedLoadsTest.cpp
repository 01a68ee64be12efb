// Damaged files of the plot library's own kinds, as a calling program meets
// them: each load raises naming the line at fault, and the plot keeps every
// setting and point it had.
#include "MessageOf.h"
#include "PlotLoads.h"

#include <gtest/gtest.h>

namespace {

struct RefusedLoadsTest : ::testing::Test, TgLoadsPlot {
    // Bytes with the first From replaced by To.
    static QByteArray Replaced(QByteArray Bytes, const QByteArray &From, const QByteArray &To)
    {
        const qsizetype at = Bytes.indexOf(From);
        EXPECT_GE(at, 0) << From.toStdString();
        return at < 0 ? Bytes : Bytes.replace(at, From.size(), To);
    }
    // Runs Load on Bytes: it must raise a message holding Expected, with the
    // plot as it was.
    void ExpectRefused(const QByteArray &Bytes, const std::function<void(const QString &)> &Load,
                       const QString &Expected)
    {
        Fingerprint(); // after the test's own saves, the names its saves leave
        const QByteArray before = Fingerprint();
        WriteBytes(Path("damaged"), Bytes);
        const QString message = MessageOf([&] { Load(Path("damaged")); });
        plot.SetLogFileName(QString()); // the log loads name their file first
        EXPECT_TRUE(message.contains(Expected)) << message.toStdString() << "\n  wanted: " << Expected.toStdString();
        EXPECT_TRUE(Fingerprint() == before) << "the plot changed";
    }
};

// The channel's own data file: the 17th row's X made "nan". The channel of
// 50 points keeps them, replacing or adding.
TEST_F(RefusedLoadsTest, ChannelDataWithANanXKeepsThePoints)
{
    plot.GetChannel(0)->SaveDataToFile(Path("channel"));
    const QByteArray damaged = Replaced(ReadBytes(Path("channel")), "\r\n16\t", "\r\nnan\t");
    for (bool clear : {true, false}) {
        SCOPED_TRACE(clear);
        ExpectRefused(damaged, [&](const QString &f) { plot.GetChannel(0)->LoadDataFromFile(f, clear); },
                      "Line 17: ");
        EXPECT_EQ(plot.GetChannel(0)->Count(), 50);
    }
}

// The plot's data file, in each text form: a row's X made "nan", or the file
// cut one character into the second field of its last row.
TEST_F(RefusedLoadsTest, PlotDataCutShortOrOfANonFiniteXIsRefused)
{
    plot.SaveDataToFile(Path("data"));
    const QByteArray data = ReadBytes(Path("data"));
    const QByteArray cut = data.left(data.indexOf("\r\n3\t1.5\t3\t-3\r\n") + 5); // "...\r\n3\t1"
    {
        SCOPED_TRACE("a row cut short");
        ExpectRefused(cut, [&](const QString &f) { plot.LoadDataFromFile(f, true); }, "Line 5: ");
    }
    {
        SCOPED_TRACE("a nan X");
        ExpectRefused(Replaced(data, "\r\n3\t1.5\t3\t-3\r\n", "\r\n3\t1.5\tnan\t-3\r\n"),
                      [&](const QString &f) { plot.LoadDataFromFile(f, false); }, "Line 5: ");
    }
    const QByteArray log = "(X)\tA(Y)\tB(Y)\r\n0\t1\t2\r\nnan\t3\t4\r\n";
    {
        SCOPED_TRACE("a log row's nan X");
        ExpectRefused(log, [&](const QString &f) { plot.LoadDataFromFile(f, true); }, "Line 3: ");
    }
}

// A text log whose rows the plot cannot read back is not appended to:
// a later load of it would fail.
TEST_F(RefusedLoadsTest, PlotLogOfAnUnreadableValueIsNotAppendedTo)
{
    for (const QByteArray &log : {QByteArray("(X)\tChannel 0(Y)\tChannel 1(Y)\r\n0\t1e400\t2\r\n"),
                                  QByteArray("(X)\tChannel 0(Y)\tChannel 1(Y)\r\nnan\t1\t2\r\n")}) {
        SCOPED_TRACE(log.toStdString());
        ExpectRefused(
            log,
            [&](const QString &f) {
                plot.SetLogFileName(f);
                plot.LogActivate(true);
            },
            "Line 2: ");
    }
}

// Property files: a line whose prefix or name the plot cannot resolve, or a
// valid line out of its place, is refused with its number; it never sends
// the lines after it to another object.
TEST_F(RefusedLoadsTest, PropertyLinesThatResolveNothingOrStandOutOfPlace)
{
    plot.SavePropertiesToFile(Path("config"));
    const QByteArray config = ReadBytes(Path("config"));
    const auto lineOf = [](const QByteArray &Bytes, const QByteArray &Text) {
        return QStringLiteral("Line %1: ").arg(Bytes.left(Bytes.indexOf(Text)).count('\n') + 1);
    };
    const auto loadConfig = [&](const QString &f) { plot.LoadPropertiesFromFile(f); };
    // Each: the text damaged, what it becomes, and the text that begins
    // the line named.
    const struct {
        const char *name;
        QByteArray from, with, named;
    } damages[] = {
        {"a damaged object prefix", "Channel0.CanFocus", "ChaEnel0.CanFocus", "ChaEnel0"},
        {"a damaged property name", "Channel0.CanFocus", "Channel0.CanFokus", "Channel0.CanFokus"},
        {"a control line among the channel lines", "Channel0.CanFocus", "TitleText = Edited\r\nChannel0.CanFocus",
         "TitleText = Edited"},
        {"a line of channel 1 among those of channel 0", "Channel0.CanFocus",
         "Channel1.CanFocus = 1\r\nChannel0.CanFocus", "Channel1.CanFocus = 1\r\nChannel0.CanFocus"},
        {"a property twice in one object's lines", "Channel0.CanFocus", "Channel0.TitleText = Edited\r\nChannel0.CanFocus",
         "Channel0.TitleText = Channel"},
        {"a value its setter does not take", "Channel0.MarkersFont.Name = Tahoma", "Channel0.MarkersFont.Name = ",
         "Channel0.MarkersFont.Name = "},
    };
    for (const auto &d : damages) {
        SCOPED_TRACE(d.name);
        const QByteArray damaged = Replaced(config, d.from, d.with);
        ExpectRefused(damaged, loadConfig, lineOf(damaged, d.named));
    }

    plot.SaveAnnotationsToFile(Path("notes"));
    plot.GetChannel(0)->SavePropertiesToFile(Path("channel"));
    const struct {
        const char *file, *name, *damagedName;
        std::function<void(const QString &)> load;
    } others[] = {
        {"notes", "Annotation0.Text", "Annotation0.Texd", [&](const QString &f) { plot.LoadAnnotationsFromFile(f); }},
        {"channel", "Channel.Color", "Channel.Colour",
         [&](const QString &f) { plot.GetChannel(0)->LoadPropertiesFromFile(f); }},
    };
    for (const auto &o : others) {
        SCOPED_TRACE(o.file);
        const QByteArray damaged = Replaced(ReadBytes(Path(o.file)), o.name, o.damagedName);
        ExpectRefused(damaged, o.load, lineOf(damaged, o.damagedName));
    }
}

// A data or log file cut inside a header name that is not ASCII: refused as
// cut short without a mark, as bytes that are not UTF-8 under one; no
// channel is emptied and no after-load handler runs.
TEST_F(RefusedLoadsTest, AFileCutInsideANonAsciiHeaderNameIsRefused)
{
    int afterLoads = 0;
    plot.OnAfterLoadData = [&](TObject *) { ++afterLoads; };
    const QByteArray mark("\xEF\xBB\xBF");
    const struct {
        const char *name;
        QByteArray bytes;
        const char *line;
    } files[] = {
        {"a data file", "Zeit(X)\tGr\xC3\xB6\xC3", "Line 1: "},
        {"a data file, its second name", "Gr\xC3\xB6\xC3\x9F" "e(X)\tGr\xC3\xB6\xC3\x9F" "e(Y)\tW\xC3", "Line 1: "},
        {"a log", "(X)\tGr\xC3\xB6\xC3\x9F" "e(Y)\t\xE7\xBC\x96\xE7", "Line 1: "},
        {"a data file after blank lines", "\r\n\r\nZeit(X)\tGr\xC3\xB6\xF0\x9F\x98", "Line 3: "},
    };
    for (const auto &f : files)
        for (const bool marked : {false, true})
            for (const bool clear : {true, false}) {
                SCOPED_TRACE(testing::Message() << f.name << (marked ? ", marked" : "") << (clear ? ", clearing" : ""));
                ExpectRefused(
                    marked ? mark + f.bytes : f.bytes, [&](const QString &File) { plot.LoadDataFromFile(File, clear); },
                    QLatin1String(f.line) + (marked ? QStringLiteral("bytes that are not UTF-8")
                                                    : QStringLiteral("the file ends in part of a UTF-8 character")));
            }
    EXPECT_EQ(afterLoads, 0);
}

} // namespace
