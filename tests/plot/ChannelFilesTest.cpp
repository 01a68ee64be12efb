// A channel's configuration, data and log files, and the number texts that
// every data file of the plot library shares.
#include "FileTestSupport.h"
#include "FloatFormat.h"
#include "MessageOf.h"
#include "gPlotDataText.h"
#include "gXYPlot.h"
#include "gXYPlotChannel.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <random>

namespace {

struct ChannelFilesTest : ::testing::Test {
    QTemporaryDir dir;
    TgXYPlot plot{nullptr};
    TgXYPlotChannel *channel = plot.GetChannel(0);
    QString Path(const char *Name) const { return dir.filePath(QString::fromLatin1(Name)); }

    // Points (1, 2), Null at 3, Empty at 4, (5, 6).
    void AddExample(TgPlotChannelCustom *C)
    {
        C->AddXY(1, 2);
        C->DoAddXY(3, 0, true, false);
        C->DoAddXY(4, 0, false, true);
        C->AddXY(5, 6);
    }
};

TEST_F(ChannelFilesTest, NullAndEmptyPointsInTheDataFile)
{
    AddExample(channel);
    channel->SaveDataToFile(Path("tab.txt"));
    EXPECT_EQ(ReadBytes(Path("tab.txt")), QByteArray("1\t2\r\n3\tNull\r\n5\t6\r\n"));

    plot.SetDataFileColumnSeparator(ipdfcsComma);
    channel->SaveDataToFile(Path("comma.txt"));
    EXPECT_EQ(ReadBytes(Path("comma.txt")), QByteArray("1,2\r\n3,Null\r\n5,6\r\n"));

    for (const char *file : {"tab.txt", "comma.txt"}) {
        SCOPED_TRACE(file);
        TgPlotChannelCustom *other = plot.GetChannel(plot.AddChannel());
        other->LoadDataFromFile(Path(file), true);
        EXPECT_EQ(PointTexts(other), (QStringList{"1 2", "3 0 null", "5 6"}));
    }
}

TEST_F(ChannelFilesTest, SeparatorAndNumberForms)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        QStringList points; // empty: refused
        const char *line;
    } cases[] = {
        {"a TAB in the first line: commas are decimal points", "1,5\t2,5\r\n3\t-4,25e1\r\n", {"1.5 2.5", "3 -42.5"}, ""},
        {"no TAB in the first line: comma columns", "1,5\r\n2,5\r\n", {"1 5", "2 5"}, ""},
        {"LF line ends and blanks around fields", "1 , 2\n 3,4 \n", {"1 2", "3 4"}, ""},
        {"blank lines at the end", "1\t2\r\n\r\n\r\n", {"1 2"}, ""},
        {"blank lines inside and before, some of blanks and TABs", "\r\n \t\r\n1,5\t2\r\n\r\n\t\n3\t4\r\n",
         {"1.5 2", "3 4"}, ""},
        // A line is parted at its first separator: one without any, or with
        // nothing before it, holds no X and is skipped.
        {"a later TAB line under comma columns", "1,2\r\n3\t4\r\n5,6\r\n", {"1 2", "5 6"}, ""},
        {"a line without a separator", "1\t2\r\nComment\r\n3\t4\r\n", {"1 2", "3 4"}, ""},
        {"X missing", "1\t2\r\n\t4\r\n \tx\r\n", {"1 2"}, ""},
        {"a comma point under comma columns", "1,2\r\n3,4,5\r\n", {}, "Line 2:"},
        {"Y missing (cut short)", "1\t2\r\n3\t", {}, "Line 2:"},
        {"a last line cut before its separator", "1\t2\r\n3", {}, "Line 2: The last line holds no column separator"},
        {"no Y after the separator", "1\t2\r\n\r\n \r\n4\t\r\n", {}, "Line 4: '' is not"},
        {"a bad number after blank lines", "\r\n1\t2\r\n\r\n3\tx\r\n", {}, "Line 4: 'x' is not"},
        // Numbers of any length, read to the nearest double.
        {"numbers of 65 and 200 characters, leading zeros",
         QByteArray(62, '0') + "1.5\t-" + QByteArray(196, '0') + "2.5\r\n", {"1.5 -2.5"}, ""},
        {"a number of 10000 characters, a long fraction", "3\t0.5" + QByteArray(9996, '0') + "1\r\n", {"3 0.5"}, ""},
        {"200 digits before the point, long exponent digits",
         "1" + QByteArray(199, '0') + "\t2.5E-" + QByteArray(100, '0') + "2\r\n", {"1e+199 0.025"}, ""},
        {"long numbers with a sign and a decimal comma",
         "+" + QByteArray(100, '0') + "7\t" + QByteArray(100, '0') + "1,5\r\n", {"7 1.5"}, ""},
        {"long numbers in comma columns", QByteArray(70, '0') + "1," + "2.5" + QByteArray(70, '0') + "\r\n",
         {"1 2.5"}, ""},
        {"a long field that is no number", "1\t2\r\n3\t" + QByteArray(100, '0') + "x\r\n", {},
         "Line 2: '0000000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        channel->Clear();
        channel->AddXY(-1, -1);
        WriteBytes(Path("in.txt"), c.bytes);
        const QString message = MessageOf([&] { channel->LoadDataFromFile(Path("in.txt"), false); });
        if (c.points.isEmpty()) {
            EXPECT_TRUE(message.startsWith("Error Loading Data - " + QLatin1String(c.line))) << message.toStdString();
            EXPECT_EQ(PointTexts(channel), QStringList{"-1 -1"}); // nothing taken from a bad file
        } else {
            EXPECT_EQ(message, "(nothing raised)");
            EXPECT_EQ(PointTexts(channel), QStringList{"-1 -1"} + c.points);
        }
    }
}

TEST_F(ChannelFilesTest, LineEndsAcrossTheReadBlocks)
{
    // Files are read a mebibyte at a time: a line end may straddle two
    // blocks (CR LF) or end the first (a lone CR).
    const int block = 1 << 20;
    for (const char *end : {"\r\n", "\r", "\n"}) {
        SCOPED_TRACE(end);
        QByteArray bytes = "1\t2";
        bytes += QByteArray(block - 1 - bytes.size(), ' ');
        bytes += end;
        bytes += "3\t4";
        bytes += end;
        ASSERT_EQ(bytes.at(block - 1), '\r' == end[0] ? '\r' : '\n');
        WriteBytes(Path("long.txt"), bytes);
        channel->LoadDataFromFile(Path("long.txt"), true);
        EXPECT_EQ(PointTexts(channel), (QStringList{"1 2", "3 4"}));
    }
}

TEST_F(ChannelFilesTest, ConfigurationFile)
{
    channel->SetColor(0x00FF00);
    channel->SetTraceLineWidth(3);
    channel->SetTitleText("Two\r\nlines");
    channel->MarkersFont()->SetColor(0x123456);
    channel->SavePropertiesToFile(Path("channel.txt"));
    const QString text = QString::fromUtf8(ReadBytes(Path("channel.txt")));
    EXPECT_TRUE(text.startsWith("File Type = Plot Channel Config\r\n"));
    EXPECT_TRUE(text.contains("\r\nChannel.Color = 65280\r\n"));
    EXPECT_TRUE(text.contains("\r\nChannel.TitleText = Two#13#10lines\r\n"));
    EXPECT_TRUE(text.contains("\r\nChannel.MarkersFont.Color = 1193046\r\n"));
    EXPECT_FALSE(text.contains("Channel.Name"));
    EXPECT_FALSE(text.contains("LoggingActive")); // read-only: not a setting

    // Into a second channel, with a "Name" line added and the type in lower
    // case: the name stays, so lookups by name still find each channel.
    TgPlotChannelCustom *other = plot.GetChannel(plot.AddChannel());
    const QString otherName = other->Name();
    WriteBytes(Path("named.txt"), text.toLower().left(32).toUtf8() + text.mid(32).toUtf8() + "Channel.Name = " +
                                      channel->Name().toUtf8() + "\r\n");
    other->LoadPropertiesFromFile(Path("named.txt"));
    EXPECT_EQ(other->Color(), 0x00FF00);
    EXPECT_EQ(other->TraceLineWidth(), 3);
    EXPECT_EQ(other->TitleText(), "Two\r\nlines");
    EXPECT_EQ(other->MarkersFont()->Color(), 0x123456);
    EXPECT_EQ(other->Name(), otherName);
    EXPECT_EQ(plot.GetChannelByName(channel->Name()), channel);
    EXPECT_EQ(plot.GetChannelByName(otherName), other);

    WriteBytes(Path("wrong.txt"), "File Type = Plot Config\r\nChannel.Color = 1\r\n");
    EXPECT_EQ(MessageOf([&] { other->LoadPropertiesFromFile(Path("wrong.txt")); }),
              "Error Loading Properties - Incompatible Plot Channel Configuration File Type");
    EXPECT_EQ(other->Color(), 0x00FF00);

    // Differential: ordinals at their defaults stay out, floats and texts not.
    plot.SetDifferentialPropertySave(true);
    TgPlotChannelCustom *plain = plot.GetChannel(plot.AddChannel());
    plain->SetColor(clRed); // the default
    plain->SavePropertiesToFile(Path("diff.txt"));
    const QString diff = QString::fromUtf8(ReadBytes(Path("diff.txt")));
    EXPECT_FALSE(diff.contains("Channel.Color"));
    EXPECT_FALSE(diff.contains("Channel.TraceLineWidth"));
    EXPECT_TRUE(diff.contains("Channel.TitleText = "));
    EXPECT_TRUE(diff.contains("Channel.MarkersFont.Name = "));
}

TEST_F(ChannelFilesTest, LogInBlocksOfTheBufferSize)
{
    const QString log = Path("log.txt");
    EXPECT_EQ(MessageOf([&] { channel->LogActivate(false); }), "Log File Name not Defined");
    channel->SetLogFileName(log);
    EXPECT_EQ(MessageOf([&] { channel->LogActivate(true); }).left(10), "Cannot ope"); // no file to append to
    EXPECT_FALSE(channel->LoggingActive());

    channel->SetLogBufferSize(10);
    channel->LogActivate(false);
    EXPECT_EQ(MessageOf([&] { channel->LogActivate(false); }), "Logging Already Active");
    channel->SetLogFileName(log); // the same name passes
    EXPECT_EQ(MessageOf([&] { channel->SetLogFileName(Path("other.txt")); }),
              "Log File Name can not be changed while logging is active.");
    for (int i = 1; i <= 9; ++i)
        channel->AddXY(i, i * 0.5);
    EXPECT_EQ(ReadBytes(log), QByteArray());
    channel->DoAddXY(10, 0, true, false);
    EXPECT_EQ(ReadBytes(log).count("\r\n"), 10);
    EXPECT_TRUE(ReadBytes(log).startsWith("1\t0.5\r\n2\t1\r\n"));
    EXPECT_TRUE(ReadBytes(log).endsWith("9\t4.5\r\n10\t0\r\n")); // a Null point with its stored Y
    for (int i = 11; i <= 13; ++i)
        channel->AddXY(i, 1);
    EXPECT_EQ(ReadBytes(log).count("\r\n"), 10);
    channel->LogDeactivate();
    EXPECT_EQ(ReadBytes(log).count("\r\n"), 13);
    EXPECT_EQ(MessageOf([&] { channel->LogDeactivate(); }), "Logging not Active");

    // Appending, and Clear ends logging with what waits written.
    channel->LogActivate(true);
    channel->AddXY(14, 2);
    channel->Clear();
    EXPECT_FALSE(channel->LoggingActive());
    EXPECT_TRUE(ReadBytes(log).endsWith("13\t1\r\n14\t2\r\n"));
}

// A channel's log reloads with every line whatever happens to the plot's
// separator: appending goes only to a log of the separator the plot sets,
// whose last line is ended, else it is refused with what differs and the
// file stays as it was; a separator changed while logging waits for the
// next log.
TEST_F(ChannelFilesTest, LogAppendsOnlyLinesThatReadBack)
{
    const QString log = Path("columns.txt");
    channel->SetLogFileName(log);
    const struct {
        const char *name;
        QByteArray file;
        TgPlotDataFileColumnSeparator separator; // the plot's when appending
        const char *refusal;                     // "": appended to
    } cases[] = {
        {"TAB lines after TAB lines", "1\t2\r\n", ipdfcsTab, ""},
        {"comma lines after comma lines", "1,2\r\n", ipdfcsComma, ""},
        {"lines after an empty log", "", ipdfcsComma, ""},
        {"lines after blank lines", "\r\n \r\n", ipdfcsTab, ""},
        {"comma lines after TAB lines", "\r\n1\t2\r\n", ipdfcsComma,
         "The log file's columns are separated by TABs, and the channel's by commas"},
        {"TAB lines after comma lines", "1,2\r\n", ipdfcsTab,
         "The log file's columns are separated by commas, and the channel's by TABs"},
        {"lines after a line cut short", "1\t2\r\n3\t", ipdfcsTab,
         "The log file does not end with a line break: a line appended after its last line would join it"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        channel->Clear();
        WriteBytes(log, c.file);
        plot.SetDataFileColumnSeparator(c.separator);
        const QString message = MessageOf([&] { channel->LogActivate(true); });
        if (*c.refusal) {
            EXPECT_EQ(message.toStdString(), c.refusal);
            EXPECT_FALSE(channel->LoggingActive());
            EXPECT_EQ(ReadBytes(log), c.file);
            continue;
        }
        ASSERT_EQ(message, "(nothing raised)");
        channel->AddXY(5, 6);
        channel->LogDeactivate();
        TgXYPlot back(nullptr);
        back.GetChannel(0)->LoadDataFromFile(log, false);
        EXPECT_EQ(PointTexts(back.GetChannel(0)).last(), "5 6");
    }

    // The separator a log started with holds to its end.
    channel->Clear();
    plot.SetDataFileColumnSeparator(ipdfcsTab);
    channel->SetLogBufferSize(0);
    channel->LogActivate(false);
    channel->AddXY(1, 2);
    plot.SetDataFileColumnSeparator(ipdfcsComma);
    channel->AddXY(3, 4);
    channel->LogDeactivate();
    EXPECT_EQ(ReadBytes(log), QByteArray("1\t2\r\n3\t4\r\n"));
}

TEST_F(ChannelFilesTest, RingSmallerThanTheBufferLosesNoLogLine)
{
    const QString log = Path("ring.txt");
    channel->SetLogFileName(log);
    channel->SetRingBufferSize(4);
    channel->SetLogBufferSize(10);
    channel->LogActivate(false);
    for (int i = 0; i < 12; ++i)
        channel->AddXY(i, 100 + i); // the ring keeps 4: the rest are written before they go
    channel->LogDeactivate();
    QStringList expected;
    for (int i = 0; i < 12; ++i)
        expected << QStringLiteral("%1\t%2").arg(i).arg(100 + i);
    EXPECT_EQ(QString::fromLatin1(ReadBytes(log)).split("\r\n", Qt::SkipEmptyParts), expected);

    // Points deleted before the write are written as they came, as a log
    // without a buffer would have them.
    channel->SetRingBufferSize(0);
    channel->Clear();
    channel->LogActivate(false);
    for (int i = 0; i < 6; ++i)
        channel->AddXY(i, i);
    channel->DeletePoints(4);
    EXPECT_NO_THROW(channel->LogDeactivate());
    EXPECT_EQ(ReadBytes(log), QByteArray("0\t0\r\n1\t1\r\n2\t2\r\n3\t3\r\n4\t4\r\n5\t5\r\n"));
}

TEST(DataNumbers, WrittenAsFloatToStrWithAPoint)
{
    TGermanNumbers german; // the settings' comma must not reach the files
    auto text = [](double v) {
        char buf[DataNumberMaxLength];
        return QString::fromLatin1(buf, static_cast<qsizetype>(FormatDataNumber(v, buf)));
    };
    const TFormatSettings point;
    const double table[] = {0,      1,        -2.5,   0.1,          1e15,    1e16,  123456789012345678.0, 0.0001,
                            0.00001, 1.5e-5, -1e-300, 5e-324,      1.7976931348623157e308, 0.30000000000000004,
                            2.0 / 3, 999999999999999.5, 1e-301 * 5, 12345.678, -0.0};
    for (double v : table) {
        EXPECT_EQ(text(v), FloatToStr(v, point)) << v;
        const QByteArray bytes = text(v).toLatin1();
        double back = 1;
        EXPECT_TRUE(ParseDataNumber(std::string_view(bytes.constData(), size_t(bytes.size())), false, back)) << v;
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << v;
    }
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        double v;
        const std::uint64_t bits = random();
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v))
            continue;
        ASSERT_EQ(text(v), FloatToStr(v, point)) << v;
        double back = 0;
        const QByteArray bytes = text(v).toLatin1();
        ASSERT_TRUE(ParseDataNumber(std::string_view(bytes.constData(), size_t(bytes.size())), false, back));
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-14);
    }
    EXPECT_EQ(text(std::nan("")), "NAN");
    EXPECT_EQ(text(-HUGE_VAL), "-INF");

    double v = 0;
    EXPECT_TRUE(ParseDataNumber(" -1,5E2 ", true, v));
    EXPECT_EQ(v, -150);
    EXPECT_FALSE(ParseDataNumber("1,5", false, v));
    EXPECT_TRUE(ParseDataNumber("inf", false, v));
    EXPECT_TRUE(std::isinf(v));
    EXPECT_TRUE(ParseDataNumber("NaN", false, v));
    EXPECT_TRUE(std::isnan(v));
    for (const char *bad : {"", "-", "1.2.3", "1e", "0x10", "1 2", "abc", "1e999"})
        EXPECT_FALSE(ParseDataNumber(bad, true, v)) << bad;

    // Numbers of any length convert as the library's StrToFloat converts
    // them, to the very same double.
    const std::string zeros(10000, '0'), digits = [] {
        std::string d;
        for (int i = 0; i < 10000; ++i)
            d += char('0' + (i * 7 + 3) % 10);
        return d;
    }();
    const std::string longForms[] = {
        zeros.substr(0, 62) + "1.5",                         // 65 characters
        "-" + zeros.substr(0, 196) + "2.5",                  // 200
        zeros.substr(0, 9996) + "1.25",                      // 10000
        "0." + zeros.substr(0, 300) + "123",                 // small, a long fraction
        "1." + digits.substr(0, 9998),                       // 10000: every digit counts for the rounding
        digits.substr(0, 308) + "." + digits.substr(0, 50),  // near the largest double
        "9007199254740993" + zeros.substr(0, 100) + "e-100", // halfway between two doubles, decided far out
        "1e" + zeros.substr(0, 70) + "5",                    // long exponent digits
        "+2.5E-" + zeros.substr(0, 100) + "3",               // a sign, a long exponent
        " 1" + zeros.substr(0, 63) + "\t",                  // blanks around
    };
    for (const std::string &text : longForms) {
        SCOPED_TRACE(text.substr(0, 80));
        double ours = 0, library = 0;
        ASSERT_TRUE(TryStrToFloat(QString::fromStdString(text), library, point));
        ASSERT_TRUE(ParseDataNumber(text, false, ours));
        EXPECT_EQ(std::memcmp(&ours, &library, sizeof ours), 0) << ours << " " << library;
        std::string comma = text;
        std::replace(comma.begin(), comma.end(), '.', ',');
        ASSERT_TRUE(ParseDataNumber(comma, true, ours));
        EXPECT_EQ(std::memcmp(&ours, &library, sizeof ours), 0) << "with a decimal comma";
    }
}

// A number read in place gives the very double std::from_chars gives, and
// ends where its form ends: texts of any digits, points, exponents and
// signs, drawn from a seed, and every double written as the files write it.
TEST(DataNumbers, ReadInPlaceAsStdFromCharsReads)
{
    const auto same = [](const std::string &Text) {
        const char *b = Text.data(), *e = b + Text.size();
        double ours = 0, theirs = 0;
        const char *end = ReadWrittenNumber(b, e, ours);
        const auto r = std::from_chars(b, e, theirs);
        const bool form = e != b && (std::isdigit(static_cast<unsigned char>(b[*b == '-'])) || b[*b == '-'] == '.');
        if (!form || r.ec != std::errc())
            return end == nullptr || (r.ec == std::errc() && end == r.ptr && std::memcmp(&ours, &theirs, 8) == 0);
        return end == r.ptr && std::memcmp(&ours, &theirs, sizeof ours) == 0;
    };
    std::mt19937_64 random(11);
    const auto pick = [&](int N) { return int(random() % unsigned(N)); };
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        if (pick(3) == 0) {
            double v;
            const std::uint64_t bits = random();
            std::memcpy(&v, &bits, sizeof v);
            if (!std::isfinite(v))
                continue;
            char buf[DataNumberMaxLength];
            text.assign(buf, FormatDataNumber(v, buf));
        } else {
            if (pick(3) == 0)
                text += '-';
            // Now and then far longer than any double needs: leading
            // zeros, digits past the 19 gathered whole, exponent digits.
            const bool longer = pick(8) == 0;
            if (longer && pick(2))
                text.append(size_t(pick(300)), '0');
            for (int n = pick(longer ? 400 : 25); n > 0; --n)
                text += pick(6) == 0 ? '.' : char('0' + (pick(3) == 0 ? 0 : pick(10)));
            if (pick(2) == 0) {
                text += pick(2) ? 'e' : 'E';
                if (pick(2))
                    text += pick(2) ? '-' : '+';
                if (longer && pick(2))
                    text.append(size_t(pick(100)), '0');
                for (int n = pick(longer ? 12 : 4); n > 0; --n)
                    text += char('0' + pick(10));
            }
            if (pick(4) == 0)
                text += pick(2) ? "\t1" : "x";
        }
        ASSERT_TRUE(same(text)) << text;
    }
}

} // namespace
