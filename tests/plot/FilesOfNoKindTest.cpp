// Every load of the plot library, as its headers declare them, meets files
// that are not of its kind: empty, noise, a file of another kind, its own
// kind cut short. Each raises, and the plot, its data, its annotations, its
// translations, its pictures and its logs stay as they were.
#include "FilesOfNoKind.h"
#include "MessageOf.h"
#include "PlotLoads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

struct FilesOfNoKindTest : ::testing::Test, TgLoadsPlot {};

// A file cut short: a binary one in its middle; a text one inside the
// first field of its middle line (a cut at a line's end, or inside its last
// number, leaves a shorter file of the same form, which no reader can tell).
QByteArray CutShort(const QByteArray &Bytes, bool Binary)
{
    if (Binary)
        return Bytes.left(Bytes.size() / 2);
    const QList<QByteArray> lines = Bytes.split('\n');
    qsizetype at = 0;
    for (qsizetype i = 0; i < lines.size() / 2; ++i)
        at += lines[i].size() + 1;
    const QByteArray &middle = lines[lines.size() / 2];
    qsizetype field = 0;
    while (field < middle.size() && !QByteArray("\t,=\r").contains(middle[field]))
        ++field;
    return Bytes.left(at + std::clamp<qsizetype>(field, 1, 2));
}

TEST_F(FilesOfNoKindTest, EveryDeclaredLoadIsInTheTable)
{
    std::set<QString> tabled = kNotInThisTable;
    for (const TgLoad &l : Loads())
        tabled.insert(l.declared);
    const std::set<QString> declared = DeclaredLoads();
    ASSERT_GT(declared.size(), 5u);
    for (const QString &d : declared)
        EXPECT_TRUE(tabled.count(d)) << "a load not in the table: " << d.toStdString();
}

// As found: a data load in place of 50 points, of a file that holds no data.
// (A line alone is a data file's header, of no rows.)
TEST_F(FilesOfNoKindTest, ADataLoadOfNoDataFileKeepsThePoints)
{
    const TFileOfNoKind files[] = {{"empty", {}},
                                   {"two lines of text", "Minutes of the meeting\r\non Tuesday\r\n"},
                                   {"300 bytes of 0xFF after a line", "Time\tLevel\r\n" + QByteArray(300, '\xFF')}};
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        WriteBytes(Path("no data"), f.bytes);
        const QString message = MessageOf([&] { plot.LoadDataFromFile(Path("no data"), true); });
        EXPECT_TRUE(message.startsWith("Error Loading Data - ")) << message.toStdString();
        EXPECT_EQ(plot.GetChannel(0)->Count(), 50);
        EXPECT_EQ(plot.GetChannel(1)->Count(), 5);
    }
}

TEST_F(FilesOfNoKindTest, EachLoadRefusesFilesOfNoKindAndChangesNothing)
{
    const std::map<QString, QByteArray> good = GoodFiles(dir);
    const std::vector<TFileOfNoKind> common = FilesOfNoKind();

    // The translation table's form is any text of a TAB in each line: a file
    // in TAB columns is one (its first column the texts, the rest their
    // replacements), and so is a picture whose bytes happen to fall so. A
    // plot's data file may have any first line for its header: a channel's
    // data file is one, its first point the header.
    const std::set<std::pair<QString, QString>> sameForm = {
        {"translations", "data"},          {"translations", "log"},
        {"translations", "channel data"},  {"translation table", "data"},
        {"translation table", "log"},      {"translation table", "channel data"},
        {"data in place of the old", "channel data"}, {"data added", "channel data"},
    };
    // And a line alone is a data file's header, of no rows.
    const std::set<QString> oneLineIsOfTheKind = {"data in place of the old", "data added"};
    // A channel's data file skips a line without a column separator (TAB
    // where the first line holds one, else a comma) or with nothing before
    // it, as it skips blank lines: a file of only such lines holds nothing.
    const std::set<QString> channelForm = {"channel data", "channel log to append to"};
    const auto holdsNoPoint = [](const QByteArray &Bytes) {
        char separator = 0;
        for (const QByteArray &line : QByteArray(Bytes).replace('\r', '\n').split('\n')) {
            if (line.trimmed().isEmpty())
                continue;
            if (!separator)
                separator = line.contains('\t') ? '\t' : ',';
            const qsizetype at = line.indexOf(separator);
            if (at >= 0 && !line.left(at).trimmed().isEmpty())
                return false;
        }
        return true;
    };

    // An empty channel saves an empty data file, a channel log starts empty,
    // and an empty table's file in the old 8-bit form is empty: for these
    // loads a file of no line is a file of their kind, holding nothing.
    const std::set<QString> emptyIsOfTheKind = {"channel data", "channel log to append to", "translations",
                                                "translation table"};
    {
        TgXYPlot empty(nullptr);
        empty.GetChannel(0)->SaveDataToFile(Path("empty channel"));
        EXPECT_EQ(ReadBytes(Path("empty channel")), QByteArray());
    }

    const QByteArray before = Fingerprint();
    for (const TgLoad &load : Loads()) {
        std::vector<std::pair<QString, QByteArray>> rows;
        for (const TFileOfNoKind &f : common)
            if (!(emptyIsOfTheKind.count(QString::fromLatin1(load.name)) && f.bytes.trimmed().isEmpty()) &&
                !(oneLineIsOfTheKind.count(QString::fromLatin1(load.name)) && IsOneLine(f.bytes)) &&
                !(channelForm.count(QString::fromLatin1(load.name)) && holdsNoPoint(f.bytes)))
                rows.emplace_back(QString::fromStdString(f.name), f.bytes);
        for (const auto &[kind, bytes] : good) {
            if (load.reads.count(kind))
                rows.emplace_back(kind + " cut short",
                                  CutShort(bytes, kind == "compact data" || kind == "picture" || kind == "preset"));
            else if (!sameForm.count({QString::fromLatin1(load.name), kind}) &&
                     !(channelForm.count(QString::fromLatin1(load.name)) && holdsNoPoint(bytes)))
                rows.emplace_back("a file of another kind: " + kind, bytes);
        }
        for (const auto &[row, bytes] : rows) {
            SCOPED_TRACE(std::string(load.name) + " <- " + row.toStdString());
            const QString file = Path("bad");
            WriteBytes(file, bytes);
            const QString message = MessageOf([&] { load.run(plot, file); });
            EXPECT_TRUE(message != "(nothing raised)" && message.startsWith(load.start)) << message.toStdString();
            plot.SetLogFileName(QString());
            plot.GetChannel(0)->SetLogFileName(QString());
            ASSERT_TRUE(Fingerprint() == before) << "the plot changed";
            EXPECT_TRUE(ReadBytes(file) == bytes) << "the file changed"; // a log it refused to append to
            EXPECT_FALSE(plot.GetUpdateActive());
        }
    }
}

// What cannot be read whole (a FIFO no one writes to, a directory, a file
// whose read fails): each load raises, naming the file and the system's
// reason, changes nothing and returns.
TEST_F(FilesOfNoKindTest, EachLoadRefusesWhatCannotBeReadAndChangesNothing)
{
    const QByteArray before = Fingerprint();
    const QString file = Path("unreadable");
    for (const TgLoad &load : Loads())
        for (const auto &[row, kind] : UnreadableFiles()) {
            SCOPED_TRACE(std::string(load.name) + " <- " + row);
            ASSERT_TRUE(PlaceUnreadable(kind, file));
            QString message;
            EXPECT_TRUE(ReturnsInTime([&] { message = MessageOf([&] { load.run(plot, file); }); },
                                      kind == TUnreadable::Fifo ? file : QString()))
                << "the load hung";
            RemoveUnreadable(file);
            EXPECT_TRUE(message.contains(file) && message.contains(UnreadableReason(kind))) << message.toStdString();
            plot.SetLogFileName(QString());
            plot.GetChannel(0)->SetLogFileName(QString());
            ASSERT_TRUE(Fingerprint() == before) << "the plot changed";
        }
}

} // namespace
