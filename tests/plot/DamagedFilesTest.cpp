// Every load of the plot library meets damaged files: the error names the
// line (or row), and the plot, its data and its repainting stay as they
// were. Every save meets a write that cannot finish: the old file stays.
#include "FileTestSupport.h"
#include "MessageOf.h"
#include "gPlotAnnotation.h"
#include "gPlotChannelCustom.h"
#include "gPlotLayoutManager.h"
#include "gPlotLimit.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

// Each test gets a fresh temporary folder and a plot whose channels 0 and 1 hold five points each,
// one limit and one annotation. Every test in this file starts from that state.
struct DamagedFilesTest : ::testing::Test {
    // QTemporaryDir removes the folder and everything in it when the fixture is destroyed, so the
    // files the tests write do not outlive the test.
    QTemporaryDir dir;
    // The plot has no parent. LoadsChangeNothing reads its repaints counter to check that
    // repainting still works after a failed load.
    TCountingPlot plot{nullptr};

    DamagedFilesTest()
    {
        // One more channel, so that GetChannel(1) below has a channel to return.
        plot.AddChannel();
        // A limit, so the saved settings hold more than channels and annotations.
        plot.AddLimit();
        // Channel 0 gets (0,0), (1,0.5) … (4,2) and channel 1 gets (0,0), (1,-1) … (4,-4), so the
        // data file has points a damaged load could disturb.
        for (int i = 0; i < 5; ++i) {
            plot.GetChannel(0)->AddXY(i, i * 0.5);
            plot.GetChannel(1)->AddXY(i, -i);
        }
        // AddAnnotation returns the new index. The text "Kept" appears in the annotations file, so
        // Fingerprint would catch a lost or changed annotation.
        plot.GetAnnotation(plot.AddAnnotation())->SetText("Kept");
    }
    // Every file a test writes goes through here, so all of them land in the temporary folder.
    QString Path(const QString &Name) const { return dir.filePath(Name); }

    // The plot as its files show it: settings, points and annotations.
    QByteArray Fingerprint()
    {
        // Each call overwrites the same three files. Two fingerprints therefore differ only if the
        // plot's settings, points or annotations differ.
        plot.SavePropertiesToFile(Path("print-settings.txt"));
        plot.SaveDataToFile(Path("print-data.txt"));
        plot.SaveAnnotationsToFile(Path("print-notes.txt"));
        // The order is settings, then data, then notes. A change in any one of the three parts
        // makes the fingerprints unequal.
        return ReadBytes(Path("print-settings.txt")) + ReadBytes(Path("print-data.txt")) +
               ReadBytes(Path("print-notes.txt"));
    }
};

// Bytes with line Index (from 1) replaced by Text (removed when Text is null).
QByteArray WithLine(const QByteArray &Bytes, int Index, const QByteArray &Text)
{
    // Splitting on '\n' leaves each line's '\r' of its "\r\n" in place. The replacement therefore
    // gets "\r" added below, so the file keeps CRLF endings. Example: "a\r\nb\r\nc" with Index 2
    // and Text "x" gives "a\r\nx\r\nc".
    QList<QByteArray> lines = Bytes.split('\n');
    // Text may itself hold "\r\n" pairs. Text "\r\n \r\nX" puts two extra lines before X, which is
    // how the "after blank lines" cases move the expected line number by two.
    lines[Index - 1] = Text.isNull() ? QByteArray() : Text + "\r";
    // Only a null QByteArray removes the line. A string literal, even an empty one, replaces it.
    if (Text.isNull())
        lines.removeAt(Index - 1);
    // Index must lie between 1 and the number of lines; outside that range, lines[Index - 1]
    // indexes out of the list.
    return lines.join('\n');
}

// The number of the first line that starts with Start.
int LineOf(const QByteArray &Bytes, const QByteArray &Start)
{
    // Lines are counted from 1 to match the numbers in load messages. A trailing space in Start,
    // as in "Annotation0.X ", keeps longer names with the same beginning from matching.
    const QList<QByteArray> lines = Bytes.split('\n');
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(Start))
            return i + 1;
    // Zero means no line starts with Start. Passed on to WithLine, it would index line -1.
    return 0;
}

TEST_F(DamagedFilesTest, LoadsChangeNothing)
{
    // Good files of every kind, from a plot like this one.
    const std::map<QString, QByteArray> good = GoodFiles(dir);
    // at() throws std::out_of_range if GoodFiles has no entry of that name.
    const QByteArray config = good.at("config"), data = good.at("data"), notes = good.at("notes"),
                     channel = good.at("channel config"), points = good.at("channel data"),
                     compact = good.at("compact data"), log = good.at("log");
    // These line numbers place the damage. The expected messages are built from the same numbers,
    // so the cases hold however long the good files are.
    const int width = LineOf(config, "Channel0.TraceLineWidth");
    const int style = LineOf(channel, "Channel.DataStyle");
    const int noteX = LineOf(notes, "Annotation0.X ");

    // The values index the loads array below, so this order must match that array's order.
    enum TLoad { Config, Data, Annotations, ChannelConfig, ChannelData };
    // Both whole-plot and channel configuration loads report under this prefix.
    const QString properties = QStringLiteral("Error Loading Properties - ");
    // Only the start of the message is checked. A case that cuts a name short checks just the line
    // it names: config.left(indexOf + 12) keeps "Channel0.Tra" and drops the rest of the file.
    const struct Case {
        const char *name;
        TLoad load;
        QByteArray bytes;
        QString start; // the message starts so
    } cases[] = {
        {"configuration cut inside a name", Config, config.left(config.indexOf("Channel0.TraceLineWidth") + 12),
         properties + QStringLiteral("Line %1: ").arg(width)},
        {"configuration with a bad number", Config, WithLine(config, width, "Channel0.TraceLineWidth = 1x"),
         properties + QStringLiteral("Line %1: '1x' is not a valid integer value").arg(width)},
        {"configuration with a data style out of range", Config, WithLine(config, width, "Channel0.DataStyle = 7"),
         properties + QStringLiteral("Line %1: ").arg(width)},
        {"configuration of the wrong type", Config, WithLine(config, 1, "File Type = Plot Channel Config"),
         properties + "Incompatible Plot Configuration File Type"},
        {"configuration with a bad number after blank lines", Config,
         WithLine(config, width, "\r\n \r\nChannel0.TraceLineWidth = 1x"),
         properties + QStringLiteral("Line %1: '1x' is not a valid integer value").arg(width + 2)},
        {"configuration with a bad count", Config, WithLine(config, 2, "ChannelCount = -1"),
         properties + "Line 2: ChannelCount -1 is out of range"},
        {"text data cut short", Data, data.left(data.size() - 5),
         "Error Loading Data - Line 5: The last line holds 3 fields, and the header 4, and has no line break"},
        {"text data with a bad number", Data, WithLine(data, 3, "1\t11\t1\t2O"),
         "Error Loading Data - Line 3: '2O' is not a valid floating point value"},
        {"text data with a bad number after blank lines", Data, WithLine(data, 3, "\r\n \r\n1\t11\t1\t2O"),
         "Error Loading Data - Line 5: '2O' is not a valid floating point value"},
        {"compact data cut short", Data, compact.left(compact.size() - 6), "Error Loading Data - Row 4: Invalid Data"},
        {"compact data with a bad count", Data, WithLine(compact, 2, "two"),
         "Error Loading Data - Line 2: 'two' is not a valid integer value"},
        {"log with a bad number", Data, WithLine(log, 2, "1\t1\t2..5"),
         "Error Loading Data - Line 2: '2..5' is not a valid floating point value"},
        {"log with a bad number after blank lines", Data, WithLine(log, 2, "\r\n\t\r\n1\t1\t2..5"),
         "Error Loading Data - Line 4: '2..5' is not a valid floating point value"},
        {"annotations cut inside a name", Annotations, notes.left(notes.indexOf("Annotation0.X ") + 12),
         QStringLiteral("Error Loading Annotations - Line %1: ").arg(noteX)},
        {"annotations with a bad number", Annotations, WithLine(notes, noteX, "Annotation0.X = 1.2.3"),
         QStringLiteral("Error Loading Annotations - Line %1: '1.2.3' is not a valid floating point value").arg(noteX)},
        {"annotations with a bad count", Annotations, WithLine(notes, 1, "AnnotationCount = x"),
         "Error Loading Annotations - Line 1: 'x' is not a valid integer value"},
        {"annotations with a bad number after blank lines", Annotations,
         WithLine(notes, noteX, "\r\n\t\r\nAnnotation0.X = 1.2.3"),
         QStringLiteral("Error Loading Annotations - Line %1: '1.2.3' is not a valid floating point value")
             .arg(noteX + 2)},
        {"channel configuration cut inside a name", ChannelConfig,
         channel.left(channel.indexOf("Channel.DataStyle") + 10), properties + QStringLiteral("Line %1: ").arg(style)},
        {"channel configuration with a bad number", ChannelConfig, WithLine(channel, style, "Channel.DataStyle = one"),
         properties + QStringLiteral("Line %1: 'one' is not a valid integer value").arg(style)},
        {"channel configuration with a data style out of range", ChannelConfig,
         WithLine(channel, style, "Channel.DataStyle = 7"), properties + QStringLiteral("Line %1: ").arg(style)},
        {"channel configuration of the wrong type", ChannelConfig, WithLine(channel, 1, "File Type = Plot Config"),
         properties + "Incompatible Plot Channel Configuration File Type"},
        {"channel configuration with a bad number after a blank line", ChannelConfig,
         WithLine(channel, style, "\r\nChannel.DataStyle = one"),
         properties + QStringLiteral("Line %1: 'one' is not a valid integer value").arg(style + 1)},
        {"channel data cut short", ChannelData, points.left(points.size() - 4),
         "Error Loading Data - Line 4: '' is not a valid floating point value"},
        {"channel data with a bad number", ChannelData, WithLine(points, 2, "1\t1l"),
         "Error Loading Data - Line 2: '1l' is not a valid floating point value"},
        {"channel data with a bad number after a blank line", ChannelData, WithLine(points, 2, "\r\n1\t1l"),
         "Error Loading Data - Line 3: '1l' is not a valid floating point value"},
    };
    // Taken once. Every case compares against it, so state left by one case also fails the cases
    // after it.
    const QByteArray before = Fingerprint();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases overwrite the same file.
        const QString file = Path("damaged");
        WriteBytes(file, c.bytes);
        // Each lambda runs one loader on the damaged file. The two channel loads go to channel 0.
        const std::function<void()> loads[] = {
            [&] { plot.LoadPropertiesFromFile(file); },
            [&] { plot.LoadDataFromFile(file); },
            [&] { plot.LoadAnnotationsFromFile(file); },
            [&] { plot.GetChannel(0)->LoadPropertiesFromFile(file); },
            [&] { plot.GetChannel(0)->LoadDataFromFile(file, true); },
        };
        // MessageOf returns "(nothing raised)" when the call throws nothing. No start in cases
        // begins that way, so a load that accepts damaged bytes fails the check.
        const QString message = MessageOf(loads[c.load]);
        EXPECT_TRUE(message.startsWith(c.start)) << message.toStdString();
        EXPECT_EQ(Fingerprint(), before);
        // The aborted load must not leave the plot's update state active or its layout manager
        // disabled.
        EXPECT_FALSE(plot.GetUpdateActive());
        EXPECT_TRUE(plot.LayoutManager()->Enabled());
        // Flipping the colour's lowest bit is a change that must repaint. The second flip restores
        // the colour, so the next case's fingerprint still matches before.
        const int repaints = plot.repaints;
        plot.GetChannel(1)->SetColor(plot.GetChannel(1)->Color() ^ 1);
        EXPECT_GT(plot.repaints, repaints); // still repainting
        plot.GetChannel(1)->SetColor(plot.GetChannel(1)->Color() ^ 1);
    }
    // None of the failed data loads may record the damaged file as the last data file.
    EXPECT_NE(plot.LastDataFileName(), Path("damaged"));
}

// A field of a megabyte that a load refuses is quoted by its start: its
// first 40 characters (a surrogate pair kept whole) and "...", in whatever
// encoding the file is.
TEST_F(DamagedFilesTest, ALongRefusedFieldIsQuotedByItsStart)
{
    const std::map<QString, QByteArray> good = GoodFiles(dir);
    const QByteArray data = good.at("data"), log = good.at("log"), points = good.at("channel data"),
                     compact = good.at("compact data"), notes = good.at("notes"), config = good.at("config");
    // The trailing space keeps "Annotation0.X" from matching a longer name.
    const int noteX = LineOf(notes, "Annotation0.X "), noteCount = LineOf(notes, "AnnotationCount");
    const int channels = LineOf(config, "ChannelCount"), zHorz = LineOf(config, "DataViewZHorz"),
              zVert = LineOf(config, "DataViewZVert");
    // These four come from LineOf alone, and a zero would send WithLine to line -1.
    ASSERT_TRUE(noteCount > 0 && channels > 0 && zHorz > 0 && zVert > 0);
    // Over a megabyte of digits ending in 'x', so no number parser can accept it. The quote must
    // be cut to its start rather than the whole field copied into the message.
    const QByteArray digits = QByteArray(1 << 20, '7') + 'x';
    // The expected quote: the first 40 characters of the field, then "...".
    const QString sevens = QString(40, u'7') + "...";
    // A three-byte UTF-8 sequence decodes to one UTF-16 unit, and a four-byte sequence decodes to
    // a surrogate pair of two units.
    const QString han = QString::fromUtf8("\xE7\xBC\x96"), smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    // A pair that would stand at units 40 and 41 is left out whole.
    const QString pairs = han.repeated(39) + smile.repeated(1 << 17);
    // The quote is 39 single units, then a pair at units 40 and 41, so 40 units would end
    // mid-pair. The quote stops at 39 units. The 1<<17 pairs make the field 524288 units long.
    const QByteArray pairsUtf8 = pairs.toUtf8();
    // The FF FE byte order mark marks the file as little-endian UTF-16.
    QByteArray pairsUtf16("\xFF\xFE", 2);
    // WithLine works on bytes, so the placeholder goes in first and is swapped for the real text
    // once the file is a QString.
    const QString pairsFile = QString::fromUtf8(WithLine(data, 3, "1\t11\t1\tPAIRS")).replace("PAIRS", pairs);
    // Each UTF-16 unit is written low byte first, then high byte, matching the mark at the start.
    for (const QChar c : pairsFile)
        pairsUtf16 += char(c.unicode() & 0xFF), pairsUtf16 += char(c.unicode() >> 8);
    // Byte 0xFC cannot stand alone in UTF-8. The expected quote holds one QChar(0xFC) for each of
    // its first 40 bytes.
    const QByteArray umlauts = QByteArray(1 << 20, '\xFC');
    const QString valid = QStringLiteral("' is not a valid floating point value");
    using TLoad = void (*)(TgXYPlot &, const QString &);
    const TLoad Data = [](TgXYPlot &Plot, const QString &File) { Plot.LoadDataFromFile(File); };
    const TLoad Annotations = [](TgXYPlot &Plot, const QString &File) { Plot.LoadAnnotationsFromFile(File); };
    const TLoad Config = [](TgXYPlot &Plot, const QString &File) { Plot.LoadPropertiesFromFile(File); };
    const QString integer = QStringLiteral("' is not a valid integer value");
    const TLoad ChannelData = [](TgXYPlot &Plot, const QString &File) {
        Plot.GetChannel(0)->LoadDataFromFile(File, true);
    };
    // tail is checked with endsWith. Whatever prefix the load puts in front is bounded separately
    // at the check below.
    const struct {
        const char *name;
        TLoad load;
        QByteArray bytes;
        QString tail; // the message, after the prefix of its load
    } cases[] = {
        {"text data, a Y", Data, WithLine(data, 3, "1\t11\t1\t" + digits), "Line 3: '" + sevens + valid},
        {"text data, an X", Data, WithLine(data, 3, digits + "\t11\t1\t2"), "Line 3: '" + sevens + valid},
        {"log, a Y", Data, WithLine(log, 2, "1\t1\t" + digits), "Line 2: '" + sevens + valid},
        {"compact data, the count", Data, WithLine(compact, 2, digits),
         "Line 2: '" + sevens + integer},
        {"text data in UTF-8", Data, WithLine(data, 3, "1\t11\t1\t" + pairsUtf8),
         "Line 3: '" + han.repeated(39) + "..." + valid},
        {"text data in UTF-16", Data, pairsUtf16, "Line 3: '" + han.repeated(39) + "..." + valid},
        {"text data in Windows-1252", Data, WithLine(data, 3, "1\t11\t1\t" + umlauts),
         "Line 3: '" + QString(40, QChar(0xFC)) + "..." + valid},
        {"a channel's data", ChannelData, WithLine(points, 2, "1\t" + digits), "Line 2: '" + sevens + valid},
        {"annotations, an X", Annotations, WithLine(notes, noteX, "Annotation0.X = " + digits),
         QStringLiteral("Line %1: '").arg(noteX) + sevens + valid + " (Annotation0.X = " + sevens + ")"},
        {"annotations, a line without \"=\"", Annotations, WithLine(notes, noteX, digits),
         QStringLiteral("Line %1: \"=\" missing in \"").arg(noteX) + sevens + "\""},
        {"annotations, the count", Annotations, WithLine(notes, noteCount, "AnnotationCount = " + digits),
         QStringLiteral("Line %1: '").arg(noteCount) + sevens + integer},
        {"configuration, a count", Config, WithLine(config, channels, "ChannelCount = " + digits),
         QStringLiteral("Line %1: '").arg(channels) + sevens + integer},
        {"configuration, DataViewZHorz", Config, WithLine(config, zHorz, "DataViewZHorz = " + digits),
         QStringLiteral("Line %1: '").arg(zHorz) + sevens + integer},
        {"configuration, DataViewZVert", Config, WithLine(config, zVert, "DataViewZVert = " + digits),
         QStringLiteral("Line %1: '").arg(zVert) + sevens + integer},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case overwrites this one file.
        const QString file = Path("long field");
        WriteBytes(file, c.bytes);
        const QString message = MessageOf([&] { c.load(plot, file); });
        // The prefixes, such as "Error Loading Annotations - " at 28 characters, fit in 30. A
        // message that quoted the whole megabyte-long field would far exceed this.
        EXPECT_TRUE(message.endsWith(c.tail) && message.size() - c.tail.size() <= 30) << message.toStdString();
    }
}

// The file system refuses to let the file grow beyond Bytes while Call
// runs (root meets that limit too).
QString WithFileSizeLimit(rlim_t Bytes, const std::function<void()> &Call)
{
    rlimit saved{};
    // The current limits are kept so they can be restored after Call.
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    // Only the soft limit is lowered. The hard limit stays, so the setrlimit call below may raise
    // the soft limit back without privilege.
    limited.rlim_cur = Bytes;
    // By default SIGXFSZ ends the process. With it ignored, a write past the limit fails with
    // EFBIG instead, and the save has to report it.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limited);
    // MessageOf returns even when Call throws, so the lines below always restore the limit and the
    // handler.
    const QString message = MessageOf(Call);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    return message;
}

TEST_F(DamagedFilesTest, SavesThatCannotFinishLeaveTheOldFile)
{
    // A long title text, so the translations file is larger than the 16-byte limit and its save
    // also hits it.
    plot.AddTranslation(QStringLiteral("Untitled"), QStringLiteral("A title long enough to pass the limit"));
    const struct {
        const char *name;
        std::function<void(const QString &)> save;
        const char *prefix;
    } saves[] = {
        {"configuration", [&](const QString &f) { plot.SavePropertiesToFile(f); }, "Error Saving Properties - "},
        {"control properties", [&](const QString &f) { plot.TgComponent::SavePropertiesToFile(f); },
         "Error Saving Properties - "},
        {"text data", [&](const QString &f) { plot.SaveDataToFile(f); }, "Error Saving Data - "},
        {"compact data",
         [&](const QString &f) {
             // Only this save uses the compact interval format.
             plot.SetDataFileFormat(ipdffCompactInterval);
             // The destructor restores the text format even when SaveDataToFile throws, so the
             // saves after this one still write text.
             struct Back {
                 TgPlotComponent &p;
                 ~Back() { p.SetDataFileFormat(ipdffText); }
             } back{plot};
             plot.SaveDataToFile(f);
         },
         "Error Saving Data - "},
        {"annotations", [&](const QString &f) { plot.SaveAnnotationsToFile(f); }, "Error Saving Annotations - "},
        {"channel configuration", [&](const QString &f) { plot.GetChannel(0)->SavePropertiesToFile(f); },
         "Error Saving Properties - "},
        {"channel data", [&](const QString &f) { plot.GetChannel(0)->SaveDataToFile(f); }, ""},
        {"translations", [&](const QString &f) { plot.SaveTranslationsToFile(f); }, "Error Saving Translation Data - "},
    };
    // Each save gets a fresh folder, so a stray file from one save cannot hide or fake another
    // save's leftovers.
    for (const auto &s : saves) {
        SCOPED_TRACE(s.name);
        QTemporaryDir folder;
        const QString old = folder.filePath("old.txt");
        // Five bytes, below the 16-byte limit, so the limit bites only the save under test.
        WriteBytes(old, "old\r\n");
        // A write that fails part of the way.
        const QString message = WithFileSizeLimit(16, [&] { s.save(old); });
        // Channel data has an empty prefix, which every message starts with. The second condition
        // still demands that the save raised something.
        EXPECT_TRUE(message.startsWith(QLatin1String(s.prefix)) && message != "(nothing raised)")
            << message.toStdString();
        // The failed save must leave the old contents whole.
        EXPECT_EQ(ReadBytes(old), QByteArray("old\r\n"));
        // Hidden files are listed too, so a temporary file left behind by the failed save would
        // show up here.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.txt"});
        // No folder to write in: a folder that does not exist, a file.
        for (const QString &target : {folder.filePath("missing/new.txt"), old + "/new.txt"})
            EXPECT_NE(MessageOf([&] { s.save(target); }), "(nothing raised)") << target.toStdString();
        // Neither unreachable target may touch the file that is there.
        EXPECT_EQ(ReadBytes(old), QByteArray("old\r\n"));
        // And the save itself works.
        s.save(old);
        // Without the limit the same save replaces the contents. This shows the earlier failures
        // came from the limit and the missing folders, not from the save itself.
        EXPECT_NE(ReadBytes(old), QByteArray("old\r\n"));
    }
}

} // namespace
