// The plot's data files in both forms, its log files, bulk data, transfers
// between channels and the annotations file.
#include "FileTestSupport.h"
#include "MessageOf.h"
#include "gPlot.h"
#include "gPlotDataFile.h"
#include "gPlotAnnotation.h"
#include "gPlotChannel.h"
#include "gXYPlot.h"
#include "gXYPlotChannel.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

QStringList Lines(const QByteArray &Bytes)
{
    QStringList lines = QString::fromUtf8(Bytes).split("\r\n");
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A plot of N channels (none of them holding points) titled A, B, C, ...
template <class P>
void Prepare(P &Plot, int N)
{
    while (Plot.ChannelCount() < N)
        Plot.AddChannel();
    for (int c = 0; c < N; ++c)
        Plot.GetChannel(c)->SetTitleText(QString(QChar(u'A' + c)));
}

// The forms of the plot's log: text with either separator, and compact.
struct TLogForm {
    const char *name;
    TgPlotDataFileFormat format;
    TgPlotDataFileColumnSeparator separator;
};
const TLogForm kLogForms[] = {{"TAB text", ipdffText, ipdfcsTab},
                              {"comma text", ipdffText, ipdfcsComma},
                              {"compact", ipdffCompactInterval, ipdfcsTab}};

// Starts a fresh log of Plot in File, in Form, written in blocks of Buffer rows.
void StartLog(TgPlotComponent &Plot, const TLogForm &Form, const QString &File, int Buffer)
{
    Plot.SetDataFileFormat(Form.format);
    Plot.SetDataFileColumnSeparator(Form.separator);
    Plot.SetLogFileName(File);
    Plot.SetLogBufferSize(Buffer);
    Plot.LogActivate(false);
}

struct PlotDataFileTest : ::testing::Test {
    QTemporaryDir dir;
    QString Path(const char *Name) const { return dir.filePath(QString::fromLatin1(Name)); }
};

TEST_F(PlotDataFileTest, TextFormWithTabs)
{
    TgXYPlot plot(nullptr);
    Prepare(plot, 2);
    for (int i = 0; i < 3; ++i)
        plot.GetChannel(0)->AddXY(i, i * 1.5);
    plot.GetChannel(1)->AddXY(10, -0.25);
    int saved = 0;
    plot.OnAfterSaveData = [&](TObject *) { ++saved; };
    plot.SaveDataToFile(Path("data.txt"));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(plot.LastDataFileName(), Path("data.txt"));
    EXPECT_EQ(Lines(ReadBytes(Path("data.txt"))),
              (QStringList{"A(X)\tA(Y)\tB(X)\tB(Y)", "0\t0\t10\t-0.25", "1\t1.5\t\t", "2\t3\t\t"}));

    TgXYPlot other(nullptr);
    Prepare(other, 2);
    int loaded = 0;
    other.OnAfterLoadData = [&](TObject *) { ++loaded; };
    other.LoadDataFromFile(Path("data.txt"));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(PointTexts(other.GetChannel(0)), PointTexts(plot.GetChannel(0)));
    EXPECT_EQ(PointTexts(other.GetChannel(1)), PointTexts(plot.GetChannel(1)));
    other.LoadDataFromFile(Path("data.txt")); // appends
    EXPECT_EQ(other.GetChannel(0)->Count(), 6);

    plot.SetDataFileColumnSeparator(ipdfcsComma);
    plot.SaveDataToFile(Path("comma.txt"));
    EXPECT_EQ(Lines(ReadBytes(Path("comma.txt"))).at(2), "1,1.5,,");
}

// A load that replaces the data reads and checks the whole file before the
// points it replaces go: a damaged file, or one a strip chart's X order
// would refuse after its own points but not in their place, keeps or
// replaces the data as a whole.
TEST_F(PlotDataFileTest, ReplacingLoadKeepsTheDataOnABadFile)
{
    TgPlot plot(nullptr);
    Prepare(plot, 2);
    static_cast<TgPlotChannel *>(plot.GetChannel(0))->SetAllowOutOfOrderXValues(false);
    for (int i = 0; i < 3; ++i)
        plot.GetChannel(0)->AddXY(10 + i, i);
    plot.GetChannel(1)->AddXY(5, 1);
    const QStringList before = PointTexts(plot.GetChannel(0));
    WriteBytes(Path("bad.txt"), "A(X)\tA(Y)\tB(X)\tB(Y)\r\n0\t1\t0\t2\r\n1\tabc\t1\t3\r\n");
    EXPECT_TRUE(MessageOf([&] { plot.LoadDataFromFile(Path("bad.txt"), true); }).startsWith("Error Loading Data - "));
    EXPECT_EQ(PointTexts(plot.GetChannel(0)), before);
    EXPECT_EQ(plot.GetChannel(1)->Count(), 1);

    // X from 0 up: out of order after the points held, in order in their place.
    WriteBytes(Path("good.txt"), "A(X)\tA(Y)\tB(X)\tB(Y)\r\n0\t1\t0\t2\r\n1\t4\t1\t3\r\n");
    EXPECT_TRUE(MessageOf([&] { plot.LoadDataFromFile(Path("good.txt")); }).contains("out of order"));
    EXPECT_EQ(PointTexts(plot.GetChannel(0)), before);
    plot.LoadDataFromFile(Path("good.txt"), true);
    EXPECT_EQ(PointTexts(plot.GetChannel(1)), QStringList({"0 2", "1 3"}));
    EXPECT_EQ(PointTexts(plot.GetChannel(0)), QStringList({"0 1", "1 4"}));
}

TEST_F(PlotDataFileTest, NullAndEmptyPointsComeBack)
{
    TgPlot plot(nullptr);
    Prepare(plot, 2);
    TgPlotChannel *a = plot.GetChannel(0), *b = plot.GetChannel(1);
    a->AddXY(1, 2);
    a->AddXNull(2);
    a->AddXEmpty(3);
    a->AddXY(4, 1e-300 * 3);
    b->AddXEmpty(7);
    for (TgPlotDataFileColumnSeparator separator : {ipdfcsTab, ipdfcsComma}) {
        plot.SetDataFileColumnSeparator(separator);
        plot.SaveDataToFile(Path("flags.txt"));
        TgPlot other(nullptr);
        Prepare(other, 2);
        other.LoadDataFromFile(Path("flags.txt"));
        EXPECT_EQ(PointTexts(other.GetChannel(0)), (QStringList{"1 2", "2 0 null", "3 0 empty", "4 3e-300"}));
        EXPECT_EQ(PointTexts(other.GetChannel(1)), QStringList{"7 0 empty"});
    }
}

// Lines of nothing but blanks and TABs, wherever they stand in a text data
// or log file (before the header too), are skipped; a damaged line after
// them is named by its line in the file, and a file of nothing else is none.
TEST_F(PlotDataFileTest, BlankLinesInTextFilesAreSkipped)
{
    const struct {
        const char *name;
        QByteArray bytes;
        QStringList a, b; // the points loaded, or
        const char *refusal; // the message
    } cases[] = {
        {"data", "\r\n \r\nA(X)\tA(Y)\tB(X)\tB(Y)\r\n\r\n1\t10\t2\t20\r\n\t \r\n3\t30\t\t\n\n",
         {"1 10", "3 30"}, {"2 20"}, ""},
        {"comma data", "A(X),A(Y),B(X),B(Y)\r\n \r\n1,10,2,20\r\n", {"1 10"}, {"2 20"}, ""},
        {"a log", "\t\r\n(X)\tA(Y)\tB(Y)\r\n1\t10\t20\r\n\r\n\r\n2\t11\tNull\r\n", {"1 10", "2 11"},
         {"1 20", "2 0 null"}, ""},
        {"data with a Y and no X", "A(X)\tA(Y)\tB(X)\tB(Y)\r\n\r\n1\t10\t\t20\r\n", {"1 10"}, {}, ""},
        {"a log with a bad X", "\r\n(X)\tA(Y)\tB(Y)\r\n\r\n1x\t10\t20\r\n", {}, {},
         "Error Loading Data - Line 4: '1x' is not a valid floating point value"},
        {"nothing but blank lines", "\r\n \r\n\t\r\n", {}, {},
         "Error Loading Data - The file holds no header: it is no data or log file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(Path("blanks.txt"), c.bytes);
        TgXYPlot plot(nullptr);
        Prepare(plot, 2);
        EXPECT_EQ(MessageOf([&] { plot.LoadDataFromFile(Path("blanks.txt")); }).toStdString(),
                  *c.refusal ? c.refusal : "(nothing raised)");
        EXPECT_EQ(PointTexts(plot.GetChannel(0)), c.a);
        EXPECT_EQ(PointTexts(plot.GetChannel(1)), c.b);
    }
}

TEST_F(PlotDataFileTest, BlankFirstTitleIsNoLogHeader)
{
    TgXYPlot plot(nullptr);
    Prepare(plot, 2);
    plot.GetChannel(0)->SetTitleText("");
    plot.GetChannel(0)->AddXY(1, 10);
    plot.GetChannel(1)->AddXY(2, 20);
    plot.SaveDataToFile(Path("blank.txt"));
    const QString name = plot.GetChannel(0)->Name();
    EXPECT_EQ(Lines(ReadBytes(Path("blank.txt"))).first(), name + "(X)\t" + name + "(Y)\tB(X)\tB(Y)");

    TgXYPlot other(nullptr);
    Prepare(other, 2);
    other.LoadDataFromFile(Path("blank.txt"));
    EXPECT_EQ(PointTexts(other.GetChannel(0)), QStringList{"1 10"});
    EXPECT_EQ(PointTexts(other.GetChannel(1)), QStringList{"2 20"});

    // A header that starts with "(X)" heads a log, whatever its other
    // fields: each row is an X and then a Y per channel.
    WriteBytes(Path("x.txt"), "(X)\t(Y)\tB(X)\tB(Y)\r\n1\t10\t2\t20\r\n");
    TgXYPlot third(nullptr);
    Prepare(third, 2);
    third.LoadDataFromFile(Path("x.txt"));
    EXPECT_EQ(PointTexts(third.GetChannel(0)), QStringList{"1 10"});
    EXPECT_EQ(PointTexts(third.GetChannel(1)), QStringList{"1 2"});
}

TEST_F(PlotDataFileTest, DecimalCommaLocale)
{
    TGermanNumbers german;
    TgXYPlot plot(nullptr);
    Prepare(plot, 1);
    plot.GetChannel(0)->AddXY(1.5, -2.25);
    plot.GetChannel(0)->AddXY(1e20, 0.001);
    plot.SaveDataToFile(Path("de.txt"));
    EXPECT_EQ(Lines(ReadBytes(Path("de.txt"))), (QStringList{"A(X)\tA(Y)", "1.5\t-2.25", "1E20\t0.001"}));
    TgXYPlot other(nullptr);
    Prepare(other, 1);
    other.LoadDataFromFile(Path("de.txt"));
    EXPECT_EQ(PointTexts(other.GetChannel(0)), PointTexts(plot.GetChannel(0)));

    // Files written with a decimal comma elsewhere: TAB columns only.
    WriteBytes(Path("comma-points.txt"), "A(X)\tA(Y)\r\n1,5\t-2,25\r\n");
    other.GetChannel(0)->Clear();
    other.LoadDataFromFile(Path("comma-points.txt"));
    EXPECT_EQ(PointTexts(other.GetChannel(0)), QStringList{"1.5 -2.25"});
    WriteBytes(Path("comma-columns.txt"), "A(X),A(Y)\r\n1.5,-2.25\r\n");
    other.GetChannel(0)->Clear();
    other.LoadDataFromFile(Path("comma-columns.txt"));
    EXPECT_EQ(PointTexts(other.GetChannel(0)), QStringList{"1.5 -2.25"});
}

TEST_F(PlotDataFileTest, CompactIntervalForm)
{
    TgXYPlot plot(nullptr);
    Prepare(plot, 2);
    for (int i = 0; i < 3; ++i) {
        plot.GetChannel(0)->AddXY(10 + 0.5 * i, i);
        plot.GetChannel(1)->AddXY(-1 - i, 100 + i);
    }
    plot.SetDataFileFormat(ipdffCompactInterval);
    plot.SaveDataToFile(Path("compact.bin"));
    const QByteArray bytes = ReadBytes(Path("compact.bin"));
    EXPECT_EQ(bytes.size(), 65);
    EXPECT_TRUE(bytes.startsWith("Compact Interval\r\n2\r\n"));

    // Into standard lists, which keep X: every row's X comes back.
    TgXYPlot other(nullptr);
    Prepare(other, 2);
    other.LoadDataFromFile(Path("compact.bin"));
    EXPECT_EQ(PointTexts(other.GetChannel(0)), (QStringList{"10 0", "10.5 1", "11 2"}));
    EXPECT_EQ(PointTexts(other.GetChannel(1)), (QStringList{"-1 100", "-2 101", "-3 102"}));

    // Uneven X is refused before anything is written: the old file stays.
    plot.GetChannel(1)->AddXY(-10, 0);
    EXPECT_TRUE(MessageOf([&] { plot.SaveDataToFile(Path("compact.bin")); })
                    .startsWith("Error Saving Data - Channel 1 (B): X-Values are not evenly spaced"));
    EXPECT_EQ(ReadBytes(Path("compact.bin")), bytes);
    EXPECT_EQ(plot.LastDataFileName(), Path("compact.bin")); // from the save that worked

    // A compact-interval channel saves and loads as such.
    TgXYPlot interval(nullptr);
    Prepare(interval, 1);
    interval.GetChannel(0)->SetDataStyle(ipdsCompactInterval);
    for (int i = 0; i < 1000; ++i)
        interval.GetChannel(0)->AddXY(0.1 * i, i);
    interval.SetDataFileFormat(ipdffCompactInterval);
    interval.SaveDataToFile(Path("interval.bin"));
    TgXYPlot back(nullptr);
    Prepare(back, 1);
    back.LoadDataFromFile(Path("interval.bin"));
    ASSERT_EQ(back.GetChannel(0)->Count(), 1000);
    double x, y;
    bool empty, null;
    back.GetChannel(0)->GetXYEmptyNull(999, x, y, empty, null);
    EXPECT_NEAR(x, 99.9, 1e-4);
    EXPECT_EQ(y, 999);
}

// A compact file's channel count is checked against its rows: one that does
// not fit is refused with its line, and the plot keeps what it had. A
// marker before the file's end (old files wrote values from 1.5E38 up as
// they were) still ends the reading there.
TEST_F(PlotDataFileTest, CompactChannelCountMustFitTheRows)
{
    TgXYPlot plot(nullptr);
    Prepare(plot, 3);
    for (int i = 0; i < 10; ++i)
        for (int c = 0; c < 3; ++c)
            plot.GetChannel(c)->AddXY(i, 10 * c + i);
    plot.SetDataFileFormat(ipdffCompactInterval);
    plot.SaveDataToFile(Path("three.bin"));
    const QByteArray good = ReadBytes(Path("three.bin"));
    ASSERT_TRUE(good.startsWith("Compact Interval\r\n3\r\n"));
    const QByteArray rows = good.mid(21);
    std::string oldBytes;
    for (double v : {0.0, 1.0, 1.0, 2e38, 2.0, 3.0})
        AppendSingle(oldBytes, v);
    const struct {
        const char *name;
        QByteArray bytes;
        QString message; // "(nothing raised)": loads
        int points;      // then channel 0's point count
    } cases[] = {
        {"the right count", good, "(nothing raised)", 10},
        {"a count far too large", "Compact Interval\r\n99999999\r\n" + rows,
         "Error Loading Data - Line 2: The channel count 99999999 does not match the point rows that follow", 0},
        {"the right count with leading zeros", "Compact Interval\r\n000000000003\r\n" + rows, "(nothing raised)", 10},
        {"the largest int", "Compact Interval\r\n2147483647\r\n" + rows,
         "Error Loading Data - Line 2: The channel count 2147483647 does not match the point rows that follow", 0},
        {"a count beyond the largest int", "Compact Interval\r\n00002147483648\r\n" + rows,
         "Error Loading Data - Line 2: '00002147483648' is not a valid integer value", 0},
        {"a count of 5", "Compact Interval\r\n5\r\n" + rows,
         "Error Loading Data - Line 2: The channel count 5 does not match the point rows that follow", 0},
        {"a count of 0 before rows", "Compact Interval\r\n0\r\n" + rows,
         "Error Loading Data - Line 2: The channel count 0 does not match the point rows that follow", 0},
        {"an old file with a value of 2E38", QByteArray("Compact Interval\r\n1\r\n") +
                                                 QByteArray(oldBytes.data(), qsizetype(oldBytes.size())),
         "(nothing raised)", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(Path("count.bin"), c.bytes);
        TgXYPlot other(nullptr);
        Prepare(other, 3);
        other.GetChannel(0)->AddXY(-1, -1);
        const QString message = MessageOf([&] { other.LoadDataFromFile(Path("count.bin"), true); });
        EXPECT_EQ(message.toStdString(), c.message.toStdString());
        if (c.message == "(nothing raised)")
            EXPECT_EQ(other.GetChannel(0)->Count(), c.points);
        else
            EXPECT_EQ(PointTexts(other.GetChannel(0)), QStringList{"-1 -1"});
    }
}

// Every value comes back from a compact file as a single holds it, or the
// save refuses it and the old file stays, whatever the point's flags: a
// NaN, which would read back as no point, is refused too. A channel with
// fewer points comes back with its gap.
TEST_F(PlotDataFileTest, CompactValuesComeBackOrAreRefused)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char *name;
        double value;
        bool held;
    } cases[] = {
        {"an ordinary value", -273.15, true},      {"just below the no-point marks", 8.9e37, true},
        {"a large negative value", -3.3e38, true}, {"a tiny value", 1e-40, true},
        {"minus infinity", -inf, true},            {"the no-point marks", 9e37, false},
        {"between the marks", 1.2e38, false},      {"the end marker's range", 2e38, false},
        {"beyond any single", 1e39, false},        {"just below the lowest single", -3.5e38, false},
        {"below any single", -1e39, false},        {"infinity", inf, false},
        {"not a number", std::nan(""), false},
    };
    enum Flags { Plain, Null, Empty };
    const struct {
        const char *name;
        bool asX;
        Flags flags;
    } ways[] = {{" as Y", false, Plain}, {" as a Null point's Y", false, Null}, {" as an Empty point's Y", false, Empty},
                {" as X", true, Plain}};
    for (const auto &c : cases) {
        for (const auto &way : ways) {
            if (way.asX && !std::isfinite(c.value))
                continue; // the channel refuses such an X when it is added
            SCOPED_TRACE(std::string(c.name) + way.name);
            TgXYPlot plot(nullptr);
            Prepare(plot, 2);
            plot.SetDataFileFormat(ipdffCompactInterval);
            WriteBytes(Path("values.bin"), "old");
            TgPlotChannelCustom *a = plot.GetChannel(0);
            if (way.asX) { // two points: the only X of the form
                a->AddXY(c.value, 1);
                a->AddXY(c.value, 2);
            } else {
                for (int i = 0; i < 3; ++i)
                    a->AddXYFlags(i, i == 1 ? c.value : i, i == 1 && way.flags == Null, i == 1 && way.flags == Empty);
                plot.GetChannel(1)->AddXY(0, 5); // no point in row 2
            }
            const QString message = MessageOf([&] { plot.SaveDataToFile(Path("values.bin")); });
            if (!c.held) {
                EXPECT_TRUE(message.startsWith(QStringLiteral("Error Saving Data - Channel 0 (A): row %1 holds the value ")
                                                   .arg(way.asX ? 1 : 2)))
                    << message.toStdString();
                // The range both ways: a value below the lowest single is refused as well.
                EXPECT_TRUE(message.endsWith("(the form holds values from -3.4E38 to below 9E37), which the Compact "
                                             "Interval form cannot hold"))
                    << message.toStdString();
                EXPECT_EQ(ReadBytes(Path("values.bin")), "old");
                continue;
            }
            ASSERT_EQ(message.toStdString(), "(nothing raised)");
            TgXYPlot back(nullptr);
            Prepare(back, 2);
            back.LoadDataFromFile(Path("values.bin"));
            ASSERT_EQ(back.GetChannel(0)->Count(), a->Count());
            double x, y;
            bool empty, null;
            back.GetChannel(0)->GetXYEmptyNull(1, x, y, empty, null);
            EXPECT_EQ(way.asX ? x : y, double(float(c.value)));
            EXPECT_EQ(PointTexts(back.GetChannel(1)), PointTexts(plot.GetChannel(1)));
        }
    }
}

// A channel's title with the column separator, a TAB or a line break in
// it: every data and log file the plot writes, in either column form,
// reads back into the plot's channels.
TEST_F(PlotDataFileTest, TitlesWithSeparatorsReadBack)
{
    const QString titles[] = {"Level, dB", "Level\tdB", "two\nlines", "cr\r\nlf", "(X)",
                              "ends(Y)", "\"quoted\"", u"电平 Ünï"_qs, ",", "\t"};
    for (const QString &title : titles) {
        for (TgPlotDataFileColumnSeparator separator : {ipdfcsTab, ipdfcsComma}) {
            for (const bool log : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                                 .arg(title, separator == ipdfcsTab ? "tab" : "comma", log ? "log" : "data")
                                 .toStdString());
                TgPlot plot(nullptr);
                Prepare(plot, 2);
                plot.GetChannel(0)->SetTitleText(title);
                plot.SetDataFileColumnSeparator(separator);
                const QString file = Path("titled.txt");
                if (log) {
                    plot.SetLogFileName(file);
                    plot.LogActivate(false);
                }
                for (int i = 0; i < 3; ++i)
                    plot.AddDataArray(0.5 * i, QVariantList{i, i == 1 ? 5e-301 : -2.0 * i});
                if (log)
                    plot.LogDeactivate();
                else
                    plot.SaveDataToFile(file);
                const QStringList lines = Lines(ReadBytes(file));
                EXPECT_EQ(lines.size(), 4);
                TgPlot back(nullptr);
                Prepare(back, 2);
                EXPECT_EQ(MessageOf([&] { back.LoadDataFromFile(file); }).toStdString(), "(nothing raised)") << lines.join('|').toStdString();
                EXPECT_EQ(PointTexts(back.GetChannel(0)), PointTexts(plot.GetChannel(0)));
                EXPECT_EQ(PointTexts(back.GetChannel(1)), PointTexts(plot.GetChannel(1)));
            }
        }
    }
}

TEST_F(PlotDataFileTest, BulkDataArrays)
{
    TgPlot plot(nullptr);
    Prepare(plot, 2);
    plot.AddDataArray(5, QVariantList{1.5, 5e-301});
    EXPECT_EQ(PointTexts(plot.GetChannel(0)), QStringList{"5 1.5"});
    EXPECT_EQ(PointTexts(plot.GetChannel(1)), QStringList{"5 0 null"});
    plot.AddDataArray(6, QVariantList{2e-302 * 1.5 * 2, 7});
    EXPECT_EQ(PointText(plot.GetChannel(0), 1), "6 0 empty");

    TgXYPlot xy(nullptr);
    Prepare(xy, 2);
    xy.AddDataArray(5, QVariantList{1.5, 5e-301});
    EXPECT_TRUE(PointText(xy.GetChannel(1), 0).endsWith("null"));

    // Checked whole before the first point: nothing added from a bad array.
    const struct {
        const char *name;
        QVariant data;
        const char *message;
    } refused[] = {
        {"more values than channels", QVariantList{1, 2, 3}, "Data Array holds values for 3 channels, the plot has 2"},
        {"a value that is no number", QVariantList{1, "x"}, "Could not convert variant to Double"},
        {"no array", QVariant(3.0), "Data Array must be 1 or 2 Dimensions"},
        {"rows of different lengths", QVariantList{QVariantList{1, 2}, QVariantList{3}},
         "Data Array must be 1 or 2 Dimensions"},
        {"three dimensions", QVariantList{QVariant(QVariantList{QVariant(QVariantList{1})})},
         "Data Array must be 1 or 2 Dimensions"},
        {"a list beside a number", QVariantList{1, QVariantList{2}}, "Data Array must be 1 or 2 Dimensions"},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(MessageOf([&] { plot.AddDataArray(9, r.data); }), r.message);
        EXPECT_EQ(plot.GetChannel(0)->Count(), 2);
        EXPECT_EQ(plot.GetChannel(1)->Count(), 2);
    }

    // Two dimensions: a row per channel, X stepping from the channel's last.
    TgPlot block(nullptr);
    Prepare(block, 2);
    block.SetLogFileName(Path("block.log"));
    block.SetLogBufferSize(10);
    block.LogActivate(false);
    block.AddDataArray(0.5, QVariantList{QVariantList{1, 2, 3}, QVariantList{4, 5, 6}});
    EXPECT_EQ(PointTexts(block.GetChannel(0)), (QStringList{"0 1", "0.5 2", "1 3"}));
    EXPECT_EQ(PointTexts(block.GetChannel(1)), (QStringList{"0 4", "0.5 5", "1 6"}));
    EXPECT_EQ(block.LogBufferCount(), 3);
    block.LogDeactivate();
    EXPECT_EQ(Lines(ReadBytes(Path("block.log"))),
              (QStringList{"(X)\tA(Y)\tB(Y)", "0\t1\t4", "0.5\t2\t5", "1\t3\t6"}));
}

// A two-dimensional array steps each channel from its own last X: the text
// log gives each channel's point a line of its X, so that the log reloads
// with the points where the plot holds them. The compact form, whose rows
// count each channel's X, refuses a row it would give back elsewhere, with
// nothing of the call logged.
TEST_F(PlotDataFileTest, LogOfArrayRowsKeepsEachChannelsX)
{
    for (const auto &form : kLogForms) {
        for (const int buffer : {0, 10}) {
            SCOPED_TRACE(std::string(form.name) + ", buffer " + std::to_string(buffer));
            TgPlot plot(nullptr);
            Prepare(plot, 2);
            StartLog(plot, form, Path("steps.log"), buffer);
            plot.AddDataArray(0, QVariantList{1, 2});
            plot.AddDataArray(1, QVariantList{11});
            plot.AddDataArray(2, QVariantList{12});
            const QVariantList rows{QVariantList{100, 101, 102}, QVariantList{200, 201, 202}};
            const QString message = MessageOf([&] { plot.AddDataArray(1.0, rows); });
            plot.LogDeactivate();
            EXPECT_EQ(PointTexts(plot.GetChannel(1)), (QStringList{"0 2", "1 200", "2 201", "3 202"}));
            TgPlot back(nullptr);
            Prepare(back, 2);
            ASSERT_EQ(MessageOf([&] { back.LoadDataFromFile(Path("steps.log")); }), "(nothing raised)");
            if (form.format == ipdffCompactInterval) {
                EXPECT_EQ(message.toStdString(),
                          "Error Logging Data - Channel 1 (B): X-Values are not evenly spaced (row 4 is at X 1, where "
                          "row 2 holds no X to count from), which the Compact Interval form cannot hold");
                EXPECT_EQ(PointTexts(back.GetChannel(0)), (QStringList{"0 1", "1 11", "2 12"}));
                EXPECT_EQ(PointTexts(back.GetChannel(1)), QStringList{"0 2"});
                continue;
            }
            ASSERT_EQ(message, "(nothing raised)");
            EXPECT_EQ(PointTexts(back.GetChannel(0)), PointTexts(plot.GetChannel(0)));
            EXPECT_EQ(PointTexts(back.GetChannel(1)), PointTexts(plot.GetChannel(1)));
            if (form.separator == ipdfcsTab) {
                EXPECT_EQ(Lines(ReadBytes(Path("steps.log"))),
                          (QStringList{"(X)\tA(Y)\tB(Y)", "0\t1\t2", "1\t11\t", "2\t12\t", "3\t100\t", "1\t\t200",
                                       "4\t101\t", "2\t\t201", "5\t102\t", "3\t\t202"}));
            }
        }
    }

    // So too in a one-dimensional array: an XY channel's Null point stands
    // at X 0, whatever the row's X.
    TgXYPlot xy(nullptr);
    Prepare(xy, 2);
    xy.SetLogFileName(Path("null.log"));
    xy.LogActivate(false);
    xy.AddDataArray(5, QVariantList{1.5, 5e-301});
    xy.LogDeactivate();
    EXPECT_EQ(Lines(ReadBytes(Path("null.log"))), (QStringList{"(X)\tA(Y)\tB(Y)", "5\t1.5\t", "0\t\tNull"}));
    TgXYPlot back(nullptr);
    Prepare(back, 2);
    back.LoadDataFromFile(Path("null.log"));
    EXPECT_EQ(PointTexts(back.GetChannel(1)), PointTexts(xy.GetChannel(1)));
}

TEST_F(PlotDataFileTest, LogFilesInBothForms)
{
    for (TgPlotDataFileFormat format : {ipdffText, ipdffCompactInterval}) {
        SCOPED_TRACE(format == ipdffText ? "text" : "compact");
        TgXYPlot plot(nullptr);
        Prepare(plot, 3);
        plot.SetDataFileFormat(format);
        plot.SetLogFileName(Path("plot.log"));
        plot.SetLogBufferSize(4);
        EXPECT_EQ(MessageOf([&] { plot.LogDeactivate(); }), "Logging not Active");
        plot.LogActivate(false);
        EXPECT_EQ(MessageOf([&] { plot.LogActivate(false); }), "Logging Already Active");
        EXPECT_EQ(MessageOf([&] { plot.SetDataFileFormat(format); }),
                  "Data File Format can not be changed while logging active");
        for (int r = 0; r < 6; ++r)
            plot.AddDataArray(r * 2.0, r == 3 ? QVariantList{30, 31} : QVariantList{r, r * 10.0, r * 100.0});
        EXPECT_EQ(plot.LogBufferCount(), 2); // four rows went at the fourth
        plot.ClearAllData(); // ends logging, writing what waits
        EXPECT_FALSE(plot.LoggingActive());
        if (format == ipdffText) {
            EXPECT_EQ(Lines(ReadBytes(Path("plot.log"))),
                      (QStringList{"(X)\tA(Y)\tB(Y)\tC(Y)", "0\t0\t0\t0", "2\t1\t10\t100", "4\t2\t20\t200",
                                   "6\t30\t31\t", "8\t4\t40\t400", "10\t5\t50\t500"}));
        } else {
            // Header, X and Y of three channels in rows 0 and 1, Y alone after.
            EXPECT_EQ(ReadBytes(Path("plot.log")).size(), 18 + 3 + 2 * 24 + 4 * 12);
        }

        // The log reads back as data, X and all.
        TgXYPlot back(nullptr);
        Prepare(back, 3);
        back.LoadDataFromFile(Path("plot.log"));
        EXPECT_EQ(PointTexts(back.GetChannel(0)), (QStringList{"0 0", "2 1", "4 2", "6 30", "8 4", "10 5"}));
        // The missing point leaves a gap; the compact form's later X still
        // count from the row.
        EXPECT_EQ(PointTexts(back.GetChannel(2)), (QStringList{"0 0", "2 100", "4 200", "8 400", "10 500"}));
    }
}

// A log of three channels loads into a plot of any width as a log, in
// either form and with either separator: channel k takes the log's channel k
// (at the row's X) while the plot has it, and the log's other channels are
// left out.
TEST_F(PlotDataFileTest, LogOfAnotherWidthLoadsAsALog)
{
    for (const auto &form : kLogForms) {
        TgXYPlot plot(nullptr);
        Prepare(plot, 3);
        StartLog(plot, form, Path("three.log"), 0);
        for (int r = 0; r < 4; ++r)
            plot.AddDataArray(10 + r, QVariantList{r, 10 * r, 100 * r});
        plot.LogDeactivate();
        for (int width = 1; width <= 4; ++width) {
            SCOPED_TRACE(std::string(form.name) + " log into a plot of " + std::to_string(width) + " channels");
            TgXYPlot back(nullptr);
            Prepare(back, width);
            ASSERT_EQ(MessageOf([&] { back.LoadDataFromFile(Path("three.log")); }), "(nothing raised)");
            for (int c = 0; c < width; ++c)
                EXPECT_EQ(PointTexts(back.GetChannel(c)), c < 3 ? PointTexts(plot.GetChannel(c)) : QStringList())
                    << "channel " << c;
        }
    }
}

// Logging appends only to a log of the plot's form, separator and channel
// count that ends with a whole row: anything else is refused with what
// differs, the file stays as it was and logging stays off. An append that
// goes ahead reloads with every row.
TEST_F(PlotDataFileTest, AppendGoesOnlyToALogOfThePlotsShape)
{
    struct Shape {
        TgPlotDataFileFormat format;
        TgPlotDataFileColumnSeparator separator;
        int channels;
    };
    const Shape tab2{ipdffText, ipdfcsTab, 2}, comma2{ipdffText, ipdfcsComma, 2}, tab3{ipdffText, ipdfcsTab, 3},
        compact2{ipdffCompactInterval, ipdfcsTab, 2}, compact3{ipdffCompactInterval, ipdfcsTab, 3},
        compactComma2{ipdffCompactInterval, ipdfcsComma, 2}, compact1{ipdffCompactInterval, ipdfcsTab, 1};
    const QByteArray none; // the file is the log of its shape
    const struct {
        const char *name;
        Shape file;
        QByteArray bytes; // the file's bytes, where they are not a log's
        Shape plot;
        const char *refusal; // "": appended to
    } cases[] = {
        {"text after text", tab2, none, tab2, ""},
        {"comma text after comma text", comma2, none, comma2, ""},
        {"compact after compact", compact2, none, compact2, ""},
        {"compact after a compact log of the other separator", compactComma2, none, compact2, ""},
        {"compact after a compact log whose count has leading zeros", compact2, "padded", compact2, ""},
        {"text after compact", compact2, none, tab2, "The log file is a Compact Interval log, and the plot logs text"},
        {"compact after text", tab2, none, compact2,
         "The log file is a text log, and the plot logs in the Compact Interval form"},
        {"comma columns after TAB columns", tab2, none, comma2,
         "The log file's columns are separated by TABs, and the plot's by commas"},
        {"TAB columns after comma columns", comma2, none, tab2,
         "The log file's columns are separated by commas, and the plot's by TABs"},
        {"three text channels after two", tab2, none, tab3, "The log file holds 2 channels, and the plot logs 3"},
        {"two text channels after three", tab3, none, tab2, "The log file holds 3 channels, and the plot logs 2"},
        {"three compact channels after two", compact2, none, compact3,
         "The log file holds 2 channels, and the plot logs 3"},
        {"a text log after a data file", tab2, "A(X)\tA(Y)\tB(X)\tB(Y)\r\n1\t2\t3\t4\r\n", tab2,
         "The log file is not a log: its first line is neither \"Compact Interval\" nor \"(X)\" followed by a "
         "\"(Y)\" field per channel"},
        {"a compact log after a data file", tab2, "A(X)\tA(Y)\r\n1\t2\r\n", compact2,
         "The log file is not a log: its first line is neither \"Compact Interval\" nor \"(X)\" followed by a "
         "\"(Y)\" field per channel"},
        {"a text log after an empty file", tab2, "", tab2,
         "The log file is not a log: its first line is neither \"Compact Interval\" nor \"(X)\" followed by a "
         "\"(Y)\" field per channel"},
        {"a text log of short rows and a row of no X", tab2,
         "(X)\tA(Y)\tB(Y)\r\n0\t0\t0\r\n\t9\t9\r\n1\t1\t10\r\n5\r\n2\t2\t20\r\n", tab2, ""},
        {"a text log after a line cut short", tab2, "(X)\tA(Y)\tB(Y)\r\n1\t2\t3\r\n2\t4", tab2,
         "The log file does not end with a line break: a line appended after its last line would join it"},
        {"a compact log after a compact data file", compact1, "save", compact1,
         "The log file ends at row 4 with the end marker of a data file: rows appended after it would not read "
         "back"},
    };
    const auto configure = [&](TgPlotComponent &Plot, const Shape &S) {
        Prepare(Plot, S.channels);
        Plot.SetDataFileFormat(S.format);
        Plot.SetDataFileColumnSeparator(S.separator);
        Plot.SetLogFileName(Path("shape.log"));
        Plot.SetLogBufferSize(0);
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TgXYPlot first(nullptr);
        configure(first, c.file);
        if (c.bytes == "save") {
            for (int r = 0; r < 3; ++r)
                first.GetChannel(0)->AddXY(r, r);
            first.SaveDataToFile(Path("shape.log"));
        } else if (c.bytes.isNull() || c.bytes == "padded") {
            first.LogActivate(false);
            for (int r = 0; r < 3; ++r)
                first.AddDataArray(r, QVariantList{r, 10 * r, 100 * r}.mid(0, c.file.channels));
            first.LogDeactivate();
            if (c.bytes == "padded") {
                QByteArray bytes = ReadBytes(Path("shape.log"));
                ASSERT_TRUE(bytes.startsWith("Compact Interval\r\n2\r\n"));
                WriteBytes(Path("shape.log"), bytes.replace(0, 21, "Compact Interval\r\n000000000000002\r\n"));
            }
        } else {
            WriteBytes(Path("shape.log"), c.bytes);
        }
        const QByteArray before = ReadBytes(Path("shape.log"));

        TgXYPlot next(nullptr);
        configure(next, c.plot);
        const QString message = MessageOf([&] { next.LogActivate(true); });
        if (*c.refusal) {
            EXPECT_EQ(message.toStdString(), c.refusal);
            EXPECT_FALSE(next.LoggingActive());
            EXPECT_EQ(ReadBytes(Path("shape.log")), before);
            continue;
        }
        ASSERT_EQ(message.toStdString(), "(nothing raised)");
        for (int r = 3; r < 5; ++r)
            next.AddDataArray(r, QVariantList{r, 10 * r, 100 * r}.mid(0, c.plot.channels));
        next.LogDeactivate();
        TgXYPlot back(nullptr);
        Prepare(back, c.plot.channels);
        ASSERT_EQ(MessageOf([&] { back.LoadDataFromFile(Path("shape.log")); }), "(nothing raised)");
        EXPECT_EQ(PointTexts(back.GetChannel(1)), (QStringList{"0 0", "1 10", "2 20", "3 30", "4 40"}));
    }
}

// A Y the compact form cannot hold (a NaN too, which it would give back as
// no point) is refused by the log, fresh or appended to, as the save of the
// same points refuses it, message and all: the log holds exactly the rows
// before it, and every later row is refused until logging restarts. A Y it
// holds comes back as a single holds it.
TEST_F(PlotDataFileTest, CompactLogJudgesEveryValueAsTheSaveDoes)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char *name;
        double value;
        bool held;
    } cases[] = {
        {"beyond any single", 1e39, false},    {"below any single", -1e39, false},
        {"the no-point marks", 9.5e37, false}, {"the end marker", 2e38, false},
        {"a huge double", 1e308, false},       {"infinity", inf, false},
        {"not a number", std::nan(""), false}, {"minus infinity", -inf, true},
        {"the lowest single", -3.4e38, true},  {"an ordinary value", -273.15, true},
    };
    for (const int row : {0, 2}) {
        for (const int buffer : {0, 10}) {
            for (const bool appended : {false, true}) {
                for (const auto &c : cases) {
                    SCOPED_TRACE(std::string(c.name) + " in row " + std::to_string(row + 1) + ", buffer " +
                                 std::to_string(buffer) + (appended ? ", appended" : ""));
                    TgXYPlot plot(nullptr);
                    Prepare(plot, 1);
                    plot.SetDataFileFormat(ipdffCompactInterval);
                    plot.SetLogFileName(Path("values.log"));
                    plot.SetLogBufferSize(buffer);
                    plot.LogActivate(false);
                    QStringList messages;
                    for (int i = 0; i < 5; ++i) {
                        if (appended && i == row) {
                            plot.LogDeactivate();
                            plot.LogActivate(true);
                        }
                        messages << MessageOf([&] { plot.AddDataArray(i, QVariantList{i == row ? c.value : i}); });
                    }
                    plot.LogDeactivate();
                    WriteBytes(Path("values.bin"), "old");
                    const QString saved = MessageOf([&] { plot.SaveDataToFile(Path("values.bin")); });
                    TgXYPlot back(nullptr);
                    Prepare(back, 1);
                    ASSERT_EQ(MessageOf([&] { back.LoadDataFromFile(Path("values.log")); }), "(nothing raised)");
                    if (c.held) {
                        EXPECT_EQ(messages.join('|').count("(nothing raised)"), 5) << messages.join('|').toStdString();
                        EXPECT_EQ(saved, "(nothing raised)");
                        ASSERT_EQ(back.GetChannel(0)->Count(), 5);
                        EXPECT_EQ(back.GetChannel(0)->Data().GetY(row), double(float(c.value)));
                        continue;
                    }
                    const QString why = QStringLiteral("Channel 0 (A): row %1 holds the value %2 (the form holds "
                                                       "values from -3.4E38 to below 9E37), which the Compact "
                                                       "Interval form cannot hold")
                                            .arg(row + 1)
                                            .arg(QString::number(c.value, 'g', QLocale::FloatingPointShortest));
                    EXPECT_EQ(saved, "Error Saving Data - " + why);
                    EXPECT_EQ(ReadBytes(Path("values.bin")), "old");
                    for (int i = 0; i < 5; ++i)
                        EXPECT_EQ(messages[i], i < row    ? QStringLiteral("(nothing raised)")
                                               : i == row ? "Error Logging Data - " + why
                                                          : QStringLiteral("Error Logging Data - Row %1 was refused, "
                                                                           "and the Compact Interval form cannot "
                                                                           "skip a row: no row is logged until "
                                                                           "logging restarts")
                                                                .arg(row + 1))
                            << "row " << i + 1;
                    QStringList before;
                    for (int i = 0; i < row; ++i)
                        before << QStringLiteral("%1 %1").arg(i);
                    EXPECT_EQ(PointTexts(back.GetChannel(0)), before);
                    EXPECT_EQ(plot.GetChannel(0)->Count(), 5); // the channel took every point
                }
            }
        }
    }
}

// X evenly spaced from First, Rows of them.
std::vector<double> Series(double First, double Step, int Rows)
{
    std::vector<double> xs;
    for (int i = 0; i < Rows; ++i)
        xs.push_back(First + i * Step);
    return xs;
}

// A compact log gives a row's X back counted from its first two rows: a
// row it would give back at another X (more than a tenth of the interval
// away, or anywhere but at the one X where there is no interval), or at no
// X at all, is refused, naming the row and why, and the log holds exactly
// the rows before it, whole: row 1 too goes when row 2 shows that row 1's
// X is rounded too far for the interval. The form cannot skip a row, so
// every row after a refused one is refused until logging restarts. The rows
// go in one write each, in blocks of 4, and appended to a log restarted
// after its first two rows (at its start where one of them is refused); a
// compact save of the same points agrees, message and all.
TEST_F(PlotDataFileTest, CompactLogRowsComeBackAtTheirXOrAreRefused)
{
    const double second = 1.0 / 86400, minute = 1.0 / 1440, day = 46000.5; // date-time X
    struct Case {
        const char *name;
        std::vector<double> xs; // row r: channel A takes (X, r), B (X, 10 r)
        const char *refusal;    // "": every row is logged
        int bSkips;             // a row where B takes no point, or -1
        int refused = -1;       // the row refused with it, -1: the last
        int kept = -1;          // the rows the log keeps, -1: those before the refused one
    };
    const Case cases[] = {
        {"even", {0, 1, 2, 3, 4, 5, 6}, "", -1},
        {"equal X", {5, 5, 5, 5}, "", -1},
        {"decreasing X", {10, 8, 6, 4, 2, 0, -2}, "", -1},
        {"an interval of tenths", {-0.3, -0.2, -0.1, 0, 0.1, 0.2, 0.3, 0.4, 0.5}, "", -1},
        {"uneven at row 3", {0, 1, 2.5},
         "Channel 0 (A): X-Values are not evenly spaced (row 3 is at X 2.5, where the interval 1 from X 0 puts it at 2)",
         -1},
        {"uneven at a later row", {0, 1, 2, 3, 4, 5, 7},
         "Channel 0 (A): X-Values are not evenly spaced (row 7 is at X 7, where the interval 1 from X 0 puts it at 6)",
         -1},
        {"decreasing, then back up", {10, 8, 6, 7},
         "Channel 0 (A): X-Values are not evenly spaced (row 4 is at X 7, where the interval -2 from X 10 puts it at "
         "4)",
         -1},
        {"B without a point in row 2", {0, 1, 2},
         "Channel 1 (B): X-Values are not evenly spaced (row 3 is at X 2, where row 2 holds no X to count from)", 1},
        {"B without a point in row 1", {0, 1, 2},
         "Channel 1 (B): X-Values are not evenly spaced (row 3 is at X 2, where row 1 holds no X to count from)", 0},
        {"B without a point in row 4", {0, 1, 2, 3, 4, 5}, "", 3},
        {"thousandths", Series(0, 0.001, 1000), "", -1},
        {"halves from 10", Series(10, 0.5, 200), "", -1},
        {"tenths from 100, drifting off by a tenth of the interval", Series(100, 0.1, 6555),
         "Channel 0 (A): X-Values are not evenly spaced (row 6555 is at X 755.4000000000001, where the interval "
         "0.09999847412109375 from X 100 puts it at 755.3899993896484)",
         -1},
        {"thousandths beside a million", Series(1e6, 0.001, 2),
         "Channel 0 (A): X-Values are too close together for their size (row 2 is at X 1000000.001, which the form "
         "gives back as 1e+06, more than a tenth of the interval 0.001 away)",
         -1},
        {"the first X rounded far off beside the interval", {1e6 + 0.03, 1e6 + 0.0925},
         "Channel 0 (A): X-Values are too close together for their size (row 1 is at X 1000000.03, which the form "
         "gives back as 1e+06, more than a tenth of the interval 0.0625 away)",
         -1, 1, 0},
        {"date-time once a minute from a first X the form rounds", Series(46000.123, minute, 4),
         "Channel 0 (A): X-Values are too close together for their size (row 1 is at X 46000.123, which the form "
         "gives back as 46000.12109375, more than a tenth of the interval 0.000694444 away)",
         -1, 1, 0},
        {"uneven at row 3, then on the interval again", {0, 1, 2.5, 3, 4, 5},
         "Channel 0 (A): X-Values are not evenly spaced (row 3 is at X 2.5, where the interval 1 from X 0 puts it at 2)",
         -1, 2},
        {"one X the form cannot hold", {123.456, 123.456, 123.456, 123.456, 123.456}, "", -1},
        {"date-time at one second", Series(day, second, 2),
         "Channel 0 (A): X-Values are too close together for their size (row 2 is at X 46000.50001157408, which the "
         "form gives back as 46000.5, more than a tenth of the interval 1.15741e-05 away)",
         -1},
        {"date-time at one minute", Series(day, minute, 2),
         "Channel 0 (A): X-Values are too close together for their size (row 2 is at X 46000.50069444445, which the "
         "form gives back as 46000.5, more than a tenth of the interval 0.000694444 away)",
         -1},
        {"a million twice, then moving", {1e6, 1e6, 1e6 + 0.5},
         "Channel 0 (A): X-Values are not evenly spaced (row 3 is at X 1000000.5, where the interval 0 from X "
         "1e+06 puts it at 1e+06)",
         -1},
        {"beyond the form in row 1", {9e37},
         "Channel 0 (A): row 1 holds the value 9e+37 (the form holds values from -3.4E38 to below 9E37)", -1},
        {"below the form in row 2", {0, -3.5e38},
         "Channel 0 (A): row 2 holds the value -3.5e+38 (the form holds values from -3.4E38 to below 9E37)", -1},
        {"beyond the form in a later row", {0, 3e37, 6e37, 9e37},
         "Channel 0 (A): row 4 holds the value 9e+37 (the form holds values from -3.4E38 to below 9E37)", -1},
        {"counted beyond the form", {0, 3e37, 6e37, 8.9999e37},
         "Channel 0 (A): X-Values run out of the form's range (row 4 is at X 8.9999e+37, where the interval "
         "3.000000106909804e+37 from X 0 puts it at 9.000000320729411e+37, and the form holds values from -3.4E38 "
         "to below 9E37)",
         -1},
    };
    enum Mode { EachRow, Blocks, Appended };
    for (const auto &c : cases) {
        const int rows = int(c.xs.size());
        const bool refused = *c.refusal != 0;
        const int at = !refused ? rows : c.refused >= 0 ? c.refused : rows - 1;
        const int kept = c.kept >= 0 ? c.kept : at;
        for (const Mode mode : {EachRow, Blocks, Appended}) {
            SCOPED_TRACE(std::string(c.name) + (mode == EachRow ? ", each row" : mode == Blocks ? ", blocks" : ", appended"));
            TgXYPlot plot(nullptr);
            Prepare(plot, 2);
            plot.SetDataFileFormat(ipdffCompactInterval);
            plot.SetLogFileName(Path("rows.log"));
            plot.SetLogBufferSize(mode == Blocks ? 4 : 0);
            plot.LogActivate(false);
            for (int r = 0; r < rows; ++r) {
                if (mode == Appended && r == (at >= 2 ? 2 : 0)) {
                    plot.LogDeactivate();
                    plot.LogActivate(true);
                }
                const QVariantList row = r == c.bSkips ? QVariantList{r} : QVariantList{r, 10 * r};
                const QString message = MessageOf([&] { plot.AddDataArray(c.xs[size_t(r)], row); });
                const std::string expected =
                    r < at    ? "(nothing raised)"
                    : r == at ? std::string("Error Logging Data - ") + c.refusal +
                                    ", which the Compact Interval form cannot hold"
                              : "Error Logging Data - Row " + std::to_string(kept + 1) +
                                    " was refused, and the Compact Interval form cannot skip a row: no row is "
                                    "logged until logging restarts";
                EXPECT_EQ(message.toStdString(), expected) << "row " << r + 1;
            }
            plot.LogDeactivate();
            EXPECT_EQ(ReadBytes(Path("rows.log")).size(), 21 + 16 * std::min(kept, 2) + 8 * std::max(kept - 2, 0));

            // The points reached the channels; the log gives back those of its
            // rows, at their X as closely as singles hold them.
            EXPECT_EQ(plot.GetChannel(0)->Count(), rows);
            TgXYPlot back(nullptr);
            Prepare(back, 2);
            ASSERT_EQ(MessageOf([&] { back.LoadDataFromFile(Path("rows.log")); }), "(nothing raised)");
            const double interval = kept > 1 ? std::fabs(c.xs[1] - c.xs[0]) : 0; // else X as a single holds it
            for (int k = 0; k < 2; ++k) {
                const TgPlotChannelCustom *channel = back.GetChannel(k);
                const int points = kept - (k == 1 && c.bSkips >= 0 && c.bSkips < kept ? 1 : 0);
                EXPECT_EQ(channel->Count(), points) << "channel " << k;
                for (int i = 0, r = 0; i < std::min(points, channel->Count()); ++i, ++r) {
                    if (k == 1 && r == c.bSkips)
                        ++r;
                    double x, y;
                    bool empty, null;
                    channel->GetXYEmptyNull(i, x, y, empty, null);
                    if (interval > 0)
                        EXPECT_NEAR(x, c.xs[size_t(r)], interval / 10) << "channel " << k << " row " << r + 1;
                    else
                        EXPECT_EQ(x, double(float(c.xs[size_t(r)]))) << "channel " << k << " row " << r + 1;
                    EXPECT_EQ(y, (k == 0 ? 1 : 10) * r) << "channel " << k << " row " << r + 1;
                }
            }

            if (c.bSkips < 0) { // the save judges the same X alike
                WriteBytes(Path("rows.bin"), "old");
                EXPECT_EQ(MessageOf([&] { plot.SaveDataToFile(Path("rows.bin")); }).toStdString(),
                          refused ? std::string("Error Saving Data - ") + c.refusal +
                                        ", which the Compact Interval form cannot hold"
                                  : "(nothing raised)");
                if (refused) {
                    EXPECT_EQ(ReadBytes(Path("rows.bin")), "old");
                } else {
                    TgXYPlot saved(nullptr);
                    Prepare(saved, 2);
                    saved.LoadDataFromFile(Path("rows.bin"));
                    EXPECT_EQ(PointTexts(saved.GetChannel(0)), PointTexts(back.GetChannel(0)));
                }
            }
        }
    }
}

// A strip chart logging date-time X once a second: a single cannot tell
// such X apart, so the compact log refuses row 2, and with it every later
// row, though some would fit the interval that rows 1 and 2 would have set
// (the sample of 307 s would come back at 337.5 s). So it goes whether the
// samples come one call at a time or in one two-dimensional call, which
// raises once. Row 1 comes back at its X; the compact save refuses the
// channel with the same message.
TEST_F(PlotDataFileTest, CompactLogOfDateTimeSeconds)
{
    const double first = 46000.5, second = 1.0 / 86400;
    const std::string refusal =
        "Channel 0 (A): X-Values are too close together for their size (row 2 is at X 46000.50001157408, which the "
        "form gives back as 46000.5, more than a tenth of the interval 1.15741e-05 away), which the Compact "
        "Interval form cannot hold";
    for (const bool oneCall : {false, true}) {
        SCOPED_TRACE(oneCall ? "one two-dimensional call" : "a call per second");
        TgPlot plot(nullptr);
        Prepare(plot, 1);
        plot.SetDataFileFormat(ipdffCompactInterval);
        plot.SetLogFileName(Path("time.log"));
        plot.SetLogBufferSize(0);
        plot.LogActivate(false);
        plot.AddDataArray(first, QVariantList{0});
        if (oneCall) {
            QVariantList samples;
            for (int i = 1; i < 600; ++i)
                samples << i;
            EXPECT_EQ(MessageOf([&] { plot.AddDataArray(second, QVariantList{QVariant(samples)}); }).toStdString(),
                      "Error Logging Data - " + refusal);
        } else {
            for (int i = 1; i < 600; ++i) {
                const QString message = MessageOf([&] { plot.AddDataArray(first + i * second, QVariantList{i}); });
                ASSERT_EQ(message.toStdString(),
                          i == 1 ? "Error Logging Data - " + refusal
                                 : std::string("Error Logging Data - Row 2 was refused, and the Compact Interval form "
                                               "cannot skip a row: no row is logged until logging restarts"))
                    << "sample " << i;
            }
        }
        plot.LogDeactivate();
        EXPECT_EQ(plot.GetChannel(0)->Count(), 600);

        TgPlot back(nullptr);
        Prepare(back, 1);
        back.LoadDataFromFile(Path("time.log"));
        EXPECT_EQ(PointTexts(back.GetChannel(0)), QStringList{"46000.5 0"});

        WriteBytes(Path("time.bin"), "old");
        EXPECT_EQ(MessageOf([&] { plot.SaveDataToFile(Path("time.bin")); }).toStdString(),
                  "Error Saving Data - " + refusal);
        EXPECT_EQ(ReadBytes(Path("time.bin")), "old");
    }
}

// A two-dimensional array's rows all reach the channels; the compact log
// keeps its rows up to the first that it would give back at another X,
// which the message names, and refuses every row after it, in this call
// and the next, until logging restarts.
TEST_F(PlotDataFileTest, CompactLogOfArrayRows)
{
    TgXYPlot plot(nullptr);
    Prepare(plot, 2);
    plot.SetDataFileFormat(ipdffCompactInterval);
    plot.SetLogFileName(Path("array.log"));
    plot.SetLogBufferSize(10);
    plot.LogActivate(false);
    plot.AddDataArray(1, QVariantList{QVariantList{0, 1, 2}, QVariantList{10, 11, 12}}); // X 0, 1, 2
    EXPECT_EQ(MessageOf([&] { plot.AddDataArray(2, QVariantList{QVariantList{3, 4}, QVariantList{13, 14}}); }),
              "Error Logging Data - Channel 0 (A): X-Values are not evenly spaced (row 4 is at X 4, where the "
              "interval 1 from X 0 puts it at 3), which the Compact Interval form cannot hold");
    EXPECT_EQ(PointTexts(plot.GetChannel(1)), (QStringList{"0 10", "1 11", "2 12", "4 13", "6 14"}));
    EXPECT_EQ(plot.LogBufferCount(), 3);
    // X 3 would fit row 4 of the interval, but row 4 was refused.
    EXPECT_EQ(MessageOf([&] { plot.AddDataArray(-3, QVariantList{QVariantList{5}, QVariantList{15}}); }),
              "Error Logging Data - Row 4 was refused, and the Compact Interval form cannot skip a row: no row is "
              "logged until logging restarts");
    EXPECT_EQ(plot.LogBufferCount(), 3);
    plot.LogDeactivate();

    TgXYPlot back(nullptr);
    Prepare(back, 2);
    back.LoadDataFromFile(Path("array.log"));
    EXPECT_EQ(PointTexts(back.GetChannel(1)), (QStringList{"0 10", "1 11", "2 12"}));

    // Restarted, the log goes on from its next row.
    plot.LogActivate(true);
    plot.AddDataArray(3, QVariantList{3, 16});
    plot.LogDeactivate();
    back.ClearAllData();
    back.LoadDataFromFile(Path("array.log"));
    EXPECT_EQ(PointTexts(back.GetChannel(1)), (QStringList{"0 10", "1 11", "2 12", "3 16"}));
}

TEST_F(PlotDataFileTest, LogOfChannelsWithRingsSmallerThanTheBuffer)
{
    TgXYPlot plot(nullptr);
    Prepare(plot, 2);
    plot.GetChannel(0)->SetRingBufferSize(2);
    plot.GetChannel(1)->SetRingBufferSize(3);
    plot.SetLogFileName(Path("ring.log"));
    plot.SetLogBufferSize(5);
    plot.LogActivate(false);
    for (int r = 0; r < 7; ++r)
        plot.AddDataArray(r, QVariantList{r, -r});
    plot.GetChannel(1)->DeletePoints(2); // the log keeps what was added
    plot.LogDeactivate();
    QStringList expected{"(X)\tA(Y)\tB(Y)"};
    for (int r = 0; r < 7; ++r)
        expected << QStringLiteral("%1\t%1\t%2").arg(r).arg(-r);
    EXPECT_EQ(Lines(ReadBytes(Path("ring.log"))), expected);

    // Appending to a compact log keeps its X rows where they were.
    plot.SetDataFileFormat(ipdffCompactInterval);
    plot.GetChannel(0)->SetRingBufferSize(0);
    plot.GetChannel(1)->SetRingBufferSize(0);
    plot.ClearAllData();
    plot.SetLogBufferSize(0);
    plot.LogActivate(false);
    plot.AddDataArray(1, QVariantList{10, 20});
    plot.LogDeactivate();
    plot.LogActivate(true);
    for (int r = 2; r <= 4; ++r)
        plot.AddDataArray(r, QVariantList{10 * r, 20 * r});
    plot.LogDeactivate();
    TgXYPlot back(nullptr);
    Prepare(back, 2);
    back.LoadDataFromFile(Path("ring.log"));
    EXPECT_EQ(PointTexts(back.GetChannel(1)), (QStringList{"1 20", "2 40", "3 60", "4 80"}));
}

// A compact log cut inside a row (a write that never ended) is not appended
// to: the rows after the piece would be read out of step. Nothing is written
// and logging stays off; a whole log is appended to as before.
TEST_F(PlotDataFileTest, CompactLogEndingInsideARowIsNotAppendedTo)
{
    TgXYPlot plot(nullptr);
    Prepare(plot, 2);
    plot.SetDataFileFormat(ipdffCompactInterval);
    plot.SetLogFileName(Path("cut.log"));
    plot.SetLogBufferSize(0);
    plot.LogActivate(false);
    for (int r = 0; r < 4; ++r)
        plot.AddDataArray(r, QVariantList{r, 10 * r});
    plot.LogDeactivate();
    const QByteArray whole = ReadBytes(Path("cut.log")); // header 21, rows 16 + 16 + 8 + 8
    const struct {
        int cut;
        const char *refusal; // "": appended to
    } cases[] = {
        {0, ""},
        {3, "5 bytes after row 3"},
        {8, ""}, // a narrow row's length: it ends with row 3, whole
        {20, "12 bytes after row 1"},
        {40, "8 bytes after the header"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("cut by " + std::to_string(c.cut));
        const QByteArray damaged = whole.left(whole.size() - c.cut);
        WriteBytes(Path("cut.log"), damaged);
        const QString message = MessageOf([&] { plot.LogActivate(true); });
        if (!*c.refusal) {
            ASSERT_EQ(message, "(nothing raised)");
            plot.LogDeactivate();
            continue;
        }
        EXPECT_EQ(message.toStdString(), std::string("The log file does not end with a whole row: ") + c.refusal +
                                             " belong to no row, and rows appended after them would not read back");
        EXPECT_FALSE(plot.LoggingActive());
        EXPECT_EQ(ReadBytes(Path("cut.log")), damaged);
    }
}

TEST_F(PlotDataFileTest, TransferChannelData)
{
    TgPlot plot(nullptr);
    Prepare(plot, 2);
    TgPlotChannel *a = plot.GetChannel(0);
    a->AddXNull(1);
    a->AddXY(2, 4);
    a->AddXEmpty(3);
    plot.TransferChannelData(0, 1, 0, 0);
    EXPECT_EQ(PointTexts(plot.GetChannel(1)), QStringList{"1 0 null"});
    plot.TransferChannelData(0, 1, 1, 2);
    EXPECT_EQ(PointTexts(plot.GetChannel(1)), (QStringList{"1 0 null", "2 4", "3 0 empty"}));
    plot.TransferChannelData(0, 0, 0, 2); // onto itself: the three points once more
    EXPECT_EQ(a->Count(), 6);
    EXPECT_EQ(MessageOf([&] { plot.TransferChannelData(0, 1, -1, 0); }), "Start Index Must be 0 or Greater");
    EXPECT_EQ(MessageOf([&] { plot.TransferChannelData(0, 1, 0, 6); }), "StopIndex Must Out Of Range");
    plot.TransferChannelData(0, 1, 2, 1); // nothing
    EXPECT_EQ(plot.GetChannel(1)->Count(), 3);

    // A strip-chart channel that keeps its X order refuses the whole copy.
    TgPlotChannel *ordered = plot.GetChannel(plot.AddChannel());
    ordered->SetAllowOutOfOrderXValues(false);
    ordered->AddXY(0, 0);
    ordered->AddXY(5, 0);
    EXPECT_EQ(MessageOf([&] { plot.TransferChannelData(0, 2, 0, 2); }), "New Data-Point X-Value is out of order");
    EXPECT_EQ(ordered->Count(), 2);
}

TEST_F(PlotDataFileTest, AnnotationsFile)
{
    TgXYPlot plot(nullptr);
    for (int i = 0; i < 2; ++i) {
        TgPlotAnnotation *a = plot.GetAnnotation(plot.AddAnnotation());
        a->SetText(QStringLiteral("Note %1\r\nsecond line").arg(i));
        a->SetX(10 + i);
        a->SetY(0.5);
        a->SetStyle(ipasRectangle);
    }
    plot.SaveAnnotationsToFile(Path("notes.txt"));
    const QStringList lines = Lines(ReadBytes(Path("notes.txt")));
    EXPECT_EQ(lines.first(), "AnnotationCount = 2");
    EXPECT_TRUE(lines.contains("Annotation1.Text = Note 1#13#10second line"));
    EXPECT_FALSE(lines.join(u'\n').contains("PenColor")); // at its default: left out

    TgXYPlot other(nullptr);
    for (int i = 0; i < 3; ++i)
        other.AddAnnotation();
    other.SetAnnotationDefaultPenColor(clRed);
    other.LoadAnnotationsFromFile(Path("notes.txt"));
    ASSERT_EQ(other.AnnotationCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(other.GetAnnotation(i)->Text(), plot.GetAnnotation(i)->Text());
        EXPECT_EQ(other.GetAnnotation(i)->X(), 10 + i);
        EXPECT_EQ(other.GetAnnotation(i)->Style(), ipasRectangle);
        EXPECT_EQ(other.GetAnnotation(i)->PenColor(), clRed); // the plot's default for what the file leaves out
    }
}

} // namespace
