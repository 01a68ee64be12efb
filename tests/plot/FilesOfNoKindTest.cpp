// Every load of the plot library, as its headers declare them, meets files
// that are not of its kind: empty, noise, a file of another kind, its own
// kind cut short. Each raises, and the plot, its data, its annotations, its
// translations, its pictures and its logs stay as they were.
#include "FileTestSupport.h"
#include "FilesOfNoKind.h"
#include "MessageOf.h"
#include "Bitmap.h"
#include "gPlotAnnotation.h"
#include "gPlotLabel.h"
#include "gPlotTranslationManager.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

// The declared loads: "header: name" for every function of the library
// whose name holds "Load" (but a Loaded notice), or a LogActivate, whose
// Append reads the file it appends to.
std::set<QString> DeclaredLoads()
{
    std::set<QString> found;
    const QRegularExpression load(QStringLiteral(R"(\bvoid\s+(\w*Load(?!ed\b)\w*|LogActivate)\s*\()"));
    QDirIterator it(QStringLiteral(TQ62_SOURCE_DIR "/plot"), {QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = load.globalMatch(text); m.hasNext();)
            found.insert(QFileInfo(path).fileName() + QStringLiteral(": ") + m.next().captured(1));
    }
    return found;
}

struct FilesOfNoKindTest : ::testing::Test {
    QTemporaryDir dir;
    TCountingPlot plot{nullptr};

    FilesOfNoKindTest()
    {
        plot.AddChannel();
        plot.AddLabel();
        for (int i = 0; i < 50; ++i)
            plot.GetChannel(0)->AddXY(i, i * 0.5);
        for (int i = 0; i < 5; ++i)
            plot.GetChannel(1)->AddXY(i, -i);
        plot.GetAnnotation(plot.AddAnnotation())->SetText("Kept");
        plot.AddTranslation("Untitled", "Ohne Titel");
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(Path("picture.png"));
        plot.GetAnnotation(0)->ImageLoadFromFile(Path("picture.png"));
        plot.GetLabel(0)->ImageLoadFromFile(Path("picture.png"));
        Fingerprint(); // its saves set the file names it reads from then on
    }
    QString Path(const QString &Name) const { return dir.filePath(Name); }

    static QByteArray PictureBytes(TBitmap *Picture)
    {
        QByteArray bytes;
        if (!Picture)
            return bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        Picture->Image().save(&buffer, "PNG");
        return bytes;
    }
    // The plot as its files show it (settings, points, annotations,
    // translations), its pictures and what its loads remember.
    QByteArray Fingerprint()
    {
        const QByteArray names = plot.LastDataFileName().toUtf8() + plot.LastPropertiesFileName().toUtf8();
        plot.SavePropertiesToFile(Path("print-settings.txt"));
        plot.SaveDataToFile(Path("print-data.txt"));
        plot.SaveAnnotationsToFile(Path("print-notes.txt"));
        plot.SaveTranslationsToFile(Path("print-words.txt"));
        plot.TgComponent::SavePropertiesToFile(Path("print-control.txt"));
        QByteArray pictures;
        for (int i = 0; i < plot.AnnotationCount(); ++i)
            pictures += PictureBytes(plot.GetAnnotation(i)->Image());
        for (int i = 0; i < plot.LabelCount(); ++i)
            pictures += PictureBytes(plot.GetLabel(i)->Image());
        return ReadBytes(Path("print-settings.txt")) + ReadBytes(Path("print-data.txt")) +
               ReadBytes(Path("print-notes.txt")) + ReadBytes(Path("print-words.txt")) +
               ReadBytes(Path("print-control.txt")) + pictures + names +
               QByteArray::number(plot.LoggingActive() || plot.GetChannel(0)->LoggingActive());
    }
};

// A load as the headers declare it, the kinds of file it reads, and how its
// refusals begin.
struct TgLoad {
    QString declared; // "header: name"
    const char *name;
    std::set<QString> reads;
    QString start;
    std::function<void(TgPlotComponent &, const QString &)> run;
};

std::vector<TgLoad> Loads()
{
    using P = TgPlotComponent;
    const QString data = "Error Loading Data - ", properties = "Error Loading Properties - ";
    return {
        {"gPlotComponent.h: LoadPropertiesFromFile", "configuration", {"config"}, properties,
         [](P &p, const QString &f) { p.LoadPropertiesFromFile(f); }},
        {"gComponent.h: LoadPropertiesFromFile", "control properties", {"control"}, properties,
         [](P &p, const QString &f) { p.TgComponent::LoadPropertiesFromFile(f); }},
        {"gPlotComponent.h: LoadDataFromFile", "data in place of the old", {"data", "compact data", "log"}, data,
         [](P &p, const QString &f) { p.LoadDataFromFile(f, true); }},
        {"gPlotComponent.h: LoadDataFromFile", "data added", {"data", "compact data", "log"}, data,
         [](P &p, const QString &f) { p.LoadDataFromFile(f, false); }},
        {"gPlotComponent.h: LoadAnnotationsFromFile", "annotations", {"notes"}, "Error Loading Annotations - ",
         [](P &p, const QString &f) { p.LoadAnnotationsFromFile(f); }},
        {"gPlotComponent.h: LoadTranslationsFromFile", "translations", {"words"}, data,
         [](P &p, const QString &f) { p.LoadTranslationsFromFile(f); }},
        {"gPlotTranslationManager.h: LoadFromFile", "translation table", {"words"}, data,
         [](P &p, const QString &f) { p.GetTranslationManager()->LoadFromFile(f); }},
        {"gPlotChannelCustom.h: LoadPropertiesFromFile", "channel configuration", {"channel config"}, properties,
         [](P &p, const QString &f) { p.GetChannel(0)->LoadPropertiesFromFile(f); }},
        {"gPlotChannelCustom.h: LoadDataFromFile", "channel data", {"channel data"}, "Line ",
         [](P &p, const QString &f) { p.GetChannel(0)->LoadDataFromFile(f, true); }},
        {"gPlotComponent.h: LogActivate", "plot log to append to", {"log"}, "The log file",
         [](P &p, const QString &f) {
             p.SetLogFileName(f);
             p.LogActivate(true);
         }},
        {"gPlotChannelCustom.h: LogActivate", "channel log to append to", {"channel data"}, "",
         [](P &p, const QString &f) {
             p.GetChannel(0)->SetLogFileName(f);
             p.GetChannel(0)->LogActivate(true);
         }},
        {"gPlotAnnotation.h: ImageLoadFromFile", "annotation picture", {"picture"}, "",
         [](P &p, const QString &f) { p.GetAnnotation(0)->ImageLoadFromFile(f); }},
        {"gPlotLabel.h: ImageLoadFromFile", "label picture", {"picture"}, "",
         [](P &p, const QString &f) { p.GetLabel(0)->ImageLoadFromFile(f); }},
        {"gOwnedBitmap.h: LoadFromFile", "owned picture", {"picture"}, "",
         [](P &p, const QString &f) {
             // The annotation's picture holder, through a copy of it.
             TgOwnedBitmap held;
             held.Assign(p.GetAnnotation(0)->Image());
             held.LoadFromFile(f);
             p.GetAnnotation(0)->SetImage(held.Get());
         }},
    };
}

// Loads met elsewhere, or that read no file of a program's.
const std::set<QString> kNotInThisTable = {
    "gPropertyLines.h: LoadPropertiesFromStrings", // the lines of a file already read
    "gPlotTextFile.h: LoadTextFile",               // the reading step of the text loads
    "gVCLComponent.h: LoadThemes",                 // ThemeTest, with the registry's theme folders
    "gVCLComponent.h: LoadSchemeFile",             // LoadThemes' step
    "gPlotEditorInterface.h: LoadControlPage",     // the editor showing the plot again
    "gPlotEditorForm.h: LoadControlPage",
};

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
TEST_F(FilesOfNoKindTest, ADataLoadOfNoDataFileKeepsThePoints)
{
    const TFileOfNoKind files[] = {{"empty", {}},
                                   {"one line of text", "Minutes of the meeting on Tuesday\r\n"},
                                   {"300 bytes of 0xFF", QByteArray(300, '\xFF')}};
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
    // replacements), and so is a picture whose bytes happen to fall so.
    const std::set<std::pair<QString, QString>> sameForm = {
        {"translations", "data"},          {"translations", "log"},
        {"translations", "channel data"},  {"translation table", "data"},
        {"translation table", "log"},      {"translation table", "channel data"},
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
            if (!(emptyIsOfTheKind.count(QString::fromLatin1(load.name)) && f.bytes.trimmed().isEmpty()))
                rows.emplace_back(QString::fromStdString(f.name), f.bytes);
        for (const auto &[kind, bytes] : good) {
            if (load.reads.count(kind))
                rows.emplace_back(kind + " cut short",
                                  CutShort(bytes, kind == "compact data" || kind == "picture" || kind == "preset"));
            else if (!sameForm.count({QString::fromLatin1(load.name), kind}))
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
