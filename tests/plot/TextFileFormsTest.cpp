// The plot library's data, log and channel data files and INI files, written
// by hand as their reading steps describe them, in every encoding a text file
// may come in and with every line end: each loads what its lines say, a file
// with a bad line is refused by that line's number and changes nothing, and a
// log takes appended rows only where they read back.
#include "FileTestSupport.h"
#include "IniFiles.h"
#include "MessageOf.h"
#include "Strings.h"
#include "TextEncodings.h"
#include "gXYPlot.h"
#include "gXYPlotChannel.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

const struct {
    const char *name;
    TTextEncoding encoding;
} kEncodings[] = {
    {"UTF-8", TTextEncoding::Utf8},           {"UTF-8 with mark", TTextEncoding::Utf8Marked},
    {"UTF-16 LE", TTextEncoding::Utf16LE},    {"UTF-16 BE", TTextEncoding::Utf16BE},
    {"Windows-1252", TTextEncoding::Windows1252},
};

const struct {
    const char *name;
    const char *end;
} kLineEnds[] = {{"CR LF", "\r\n"}, {"LF", "\n"}, {"CR", "\r"}};

bool IsUtf16(TTextEncoding Encoding)
{
    return Encoding == TTextEncoding::Utf16LE || Encoding == TTextEncoding::Utf16BE;
}

// A kind of file: a good file's lines and what loading it leaves, a file
// refused at BadLine, and how a load is made (it returns what the loader then
// holds, and raises where it refuses).
struct TFileKind {
    const char *name;
    QStringList lines;
    QStringList loaded;
    QStringList bad;
    int badLine;
    std::function<QStringList(const QString &Path, QString &Message)> load;
};

// The points of the plot's two channels, "a" and "b" before each.
QStringList PlotPoints(const TgXYPlot &Plot)
{
    QStringList out;
    for (int c = 0; c < 2; ++c)
        for (const QString &p : PointTexts(Plot.GetChannel(c)))
            out << QLatin1String(c == 0 ? "a " : "b ") + p;
    return out;
}

// A plot of two channels holding (100, 0) and (100, 1), loaded from Path.
QStringList LoadIntoPlot(const QString &Path, QString &Message)
{
    TgXYPlot plot(nullptr);
    plot.AddChannel();
    plot.GetChannel(0)->AddXY(100, 0);
    plot.GetChannel(1)->AddXY(100, 1);
    Message = MessageOf([&] { plot.LoadDataFromFile(Path); });
    return PlotPoints(plot);
}

QStringList LoadIntoChannel(const QString &Path, QString &Message)
{
    TgXYPlot plot(nullptr);
    plot.GetChannel(0)->AddXY(100, 0);
    Message = MessageOf([&] { plot.GetChannel(0)->LoadDataFromFile(Path, false); });
    return PointTexts(plot.GetChannel(0));
}

// "section: key=value" for every value of every section.
QStringList LoadIni(const QString &Path, QString &Message)
{
    QStringList out;
    Message = MessageOf([&] {
        TMemIniFile ini(Path);
        TStringList sections, values;
        ini.ReadSections(&sections);
        for (int s = 0; s < sections.Count(); ++s) {
            ini.ReadSectionValues(sections.Strings(s), &values);
            for (int v = 0; v < values.Count(); ++v)
                out << sections.Strings(s) + QLatin1String(": ") + values.Strings(v);
        }
    });
    return out;
}

const std::vector<TFileKind> &Kinds()
{
    static const std::vector<TFileKind> kinds = {
        // The header: X and Y fields per channel, TAB columns (a "," is a
        // decimal point then); an empty X skips its pair, an empty Y adds
        // nothing; "Null" and "Empty" in any case.
        {"the plot's data file",
         {"M\u00FCller(X)\tM\u00FCller(Y)\t\u20ACuro(X)\t\u20ACuro(Y)", "1\t2\t3\t4", "1,5\tNull\t\t", "",
          "\t\t5\tEmpty", "-2,5E1\t6"},
         {"a 100 0", "a 1 2", "a 1.5 0 null", "a -25 6", "b 100 1", "b 3 4", "b 5 0 empty"},
         {"M\u00FCller(X)\tM\u00FCller(Y)", "1\t2", "3\tx"},
         3,
         LoadIntoPlot},
        // A header that starts with "(X)": each row an X and a Y per
        // channel; a row whose X is empty is skipped.
        {"the plot's log file",
         {"(X)\tM\u00FCller(Y)\t\u20ACuro(Y)", "1\t2\t3", "2\tnull\t", "\tjunk\tjunk", "3\t4,5\tEMPTY"},
         {"a 100 0", "a 1 2", "a 2 0 null", "a 3 4.5", "b 100 1", "b 1 3", "b 3 0 empty"},
         {"(X)\tM\u00FCller(Y)", "1\t2", "", "2\tNil"},
         4,
         LoadIntoPlot},
        // The first line's TAB makes TAB columns; a line is parted at its
        // first separator, and one without any, or with an empty X, is
        // skipped.
        {"a channel's data file",
         {"1\t2", "M\u00FCller \u20AC", "\t9", "3\tNull", "", "4,5\t6"},
         {"100 0", "1 2", "3 0 null", "4.5 6"},
         {"1\t2", "M\u00FCller", "3\tx"},
         3,
         LoadIntoChannel},
        // Sections and "key=value" lines, values trimmed and unquoted.
        {"an INI file",
         {"; M\u00FCller's settings", "[M\u00FCller]", "Key=Wert \u20AC", "  Spaced = \"quoted\" ", "", "[Second]",
          "Last=1"},
         {"M\u00FCller: Key=Wert \u20AC", "M\u00FCller: Spaced=quoted", "Second: Last=1"},
         {},
         0,
         LoadIni},
    };
    return kinds;
}

QByteArray FileOf(const QStringList &Lines, TTextEncoding Encoding, const char *End)
{
    QByteArray bytes;
    const bool held = EncodedFile(Lines.join(QLatin1String(End)) + QLatin1String(End), {}, Encoding, bytes);
    EXPECT_TRUE(held) << "the lines do not make a file of this encoding";
    return bytes;
}

struct TextFileFormsTest : ::testing::Test {
    QTemporaryDir dir;
    QString file = dir.filePath("file.txt");
};

TEST_F(TextFileFormsTest, EachFileLoadsWhatItsLinesSayInEveryEncodingAndLineEnd)
{
    for (const TFileKind &kind : Kinds())
        for (const auto &encoding : kEncodings)
            for (const auto &end : kLineEnds) {
                SCOPED_TRACE(std::string(kind.name) + ", " + encoding.name + ", " + end.name);
                WriteBytes(file, FileOf(kind.lines, encoding.encoding, end.end));
                QString message;
                EXPECT_EQ(kind.load(file, message), kind.loaded);
                EXPECT_EQ(message, "(nothing raised)");
                if (kind.badLine == 0)
                    continue;
                QString before;
                const QStringList held = kind.load(dir.filePath("none.txt"), before);
                WriteBytes(file, FileOf(kind.bad, encoding.encoding, end.end));
                EXPECT_EQ(kind.load(file, message), held) << "a refused load changed what was held";
                EXPECT_TRUE(message.contains(QStringLiteral("Line %1: ").arg(kind.badLine))) << message.toStdString();
            }
}

// Rows appended to a log of any encoding and line end read back after its
// rows; a UTF-16 log, to which the logs' 8-bit lines cannot be appended, is
// refused and left as it was.
TEST_F(TextFileFormsTest, ALogTakesAppendedRowsOnlyWhereTheyReadBack)
{
    const struct {
        const char *name;
        QStringList lines;
        std::function<void(TgXYPlot &, bool Append)> log; // activates, or appends a row and deactivates
        std::function<QString(const QString &Path)> last; // the message of a load, and its last points
        const char *lastPoints;
    } logs[] = {
        {"the plot's log",
         {"(X)\tM\u00FCller(Y)\t\u20ACuro(Y)", "1\t2\t3"},
         [](TgXYPlot &Plot, bool Activate) {
             if (Activate) {
                 Plot.LogActivate(true);
                 return;
             }
             Plot.AddDataArray(7, QVariantList{8.0, 9.0});
             Plot.LogDeactivate();
         },
         [](const QString &Path) {
             QString message;
             const QStringList points = LoadIntoPlot(Path, message);
             return message + " " + points.filter(QLatin1String("a ")).last() + ", " +
                    points.filter(QLatin1String("b ")).last();
         },
         "a 7 8, b 7 9"},
        {"a channel's log",
         {"1\t2", "M\u00FCller", "3\t4"},
         [](TgXYPlot &Plot, bool Activate) {
             if (Activate) {
                 Plot.GetChannel(0)->LogActivate(true);
                 return;
             }
             Plot.GetChannel(0)->AddXY(7, 8);
             Plot.GetChannel(0)->LogDeactivate();
         },
         [](const QString &Path) {
             QString message;
             const QStringList points = LoadIntoChannel(Path, message);
             return message + " " + points.last();
         },
         "7 8"},
    };
    for (const auto &log : logs)
        for (const auto &encoding : kEncodings)
            for (const auto &end : kLineEnds) {
                SCOPED_TRACE(std::string(log.name) + ", " + encoding.name + ", " + end.name);
                const QByteArray bytes = FileOf(log.lines, encoding.encoding, end.end);
                WriteBytes(file, bytes);
                TgXYPlot plot(nullptr);
                plot.AddChannel();
                plot.SetLogFileName(file);
                plot.GetChannel(0)->SetLogFileName(file);
                const QString message = MessageOf([&] { log.log(plot, true); });
                if (IsUtf16(encoding.encoding)) {
                    EXPECT_TRUE(message.contains(QLatin1String("UTF-16"))) << message.toStdString();
                    EXPECT_EQ(ReadBytes(file), bytes);
                    continue;
                }
                ASSERT_EQ(message, "(nothing raised)");
                log.log(plot, false);
                const QString last = log.last(file);
                EXPECT_TRUE(last.startsWith(QLatin1String("(nothing raised)"))) << last.toStdString();
                EXPECT_TRUE(last.endsWith(QLatin1String(log.lastPoints))) << last.toStdString();
            }
}

} // namespace
