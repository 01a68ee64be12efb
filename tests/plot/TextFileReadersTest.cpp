// Every kind of reader of text files, fed the same encodings: each reads the
// text the one rule gives, or refuses the file, naming the line of the bytes
// that break the encoding its byte-order mark declares.
#include "IniFiles.h"
#include "MessageOf.h"
#include "Registry.h"
#include "Strings.h"
#include "TextEncodings.h"
#include "gPlotTextFile.h"
#include "gPlotTranslationManager.h"
#include "gPlotTranslationObject.h"
#include "gVCLComponent.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

// Outside the anonymous namespace: its class name names its theme file.
class TEncodedThemes : public TgCustomComponent {
public:
    using TgCustomComponent::TgCustomComponent;
    void PaintToCanvas(TCanvas *) override {}
};

namespace {

// A reader kind: the file with Before lines of its own form ahead of the line
// that holds the text, and the text it read from it (raising when it refuses).
struct TTextReader {
    const char *name;
    std::function<QString(int Before)> skeleton;
    std::function<QString(const QString &Path)> read;
};

QString Numbered(const char *Form, int Count)
{
    QString out;
    for (int i = 0; i < Count; ++i)
        out += QString::fromLatin1(Form).arg(i);
    return out;
}

struct TextFileReaders : ::testing::Test {
    QTemporaryDir dir;

    void SetUp() override
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("user-registry"));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir.filePath("system-registry"));
        TRegistry machine(HKEY_LOCAL_MACHINE);
        machine.OpenKey("SOFTWARE\\Tarvex\\Themes", true);
        machine.WriteString("Tarvex Defined Theme Path", dir.path());
        machine.WriteString("User Defined Theme Path", dir.filePath("none"));
    }

    std::vector<TTextReader> Readers()
    {
        const QString themeFile = dir.filePath("TEncodedThemes.xml");
        return {
            {"translation table",
             [](int n) { return Numbered("k%1\tv\r\n", n) + "Text\t%T\r\n"; },
             [](const QString &path) {
                 // Stands in for the master manager, which routes the entries' notices.
                 TgPlotTranslationManager *to = nullptr;
                 TgPlotTranslationManager table(
                     [&](TObject *s) {
                         if (auto *t = dynamic_cast<TgPlotTranslationManager *>(s))
                             to = t;
                         else
                             to->NotificationInsert(s);
                     },
                     [&](TObject *s) {
                         if (!dynamic_cast<TgPlotTranslationManager *>(s))
                             to->NotificationRemove(s);
                     });
                 table.LoadFromFile(path);
                 return table.FindReplacement("Text");
             }},
            {"INI file",
             [](int n) { return "[Main]\r\n" + Numbered("k%1=v\r\n", n) + "Text=%T\r\n"; },
             [](const QString &path) { return TMemIniFile(path).ReadString("Main", "Text", "(none)"); }},
            {"the plot's text files (properties, configuration, annotations)",
             [](int n) { return Numbered("line %1\r\n", n) + "%T\r\nlast\r\n"; },
             [](const QString &path) {
                 TStringList lines;
                 LoadTextFile(path, &lines);
                 return lines.Count() > 1 ? lines.Strings(lines.Count() - 2) : QString();
             }},
            {"string list",
             [](int n) { return Numbered("line %1\r\n", n) + "%T\r\nlast\r\n"; },
             [](const QString &path) {
                 TStringList lines;
                 lines.LoadFromFile(path);
                 return lines.Count() > 1 ? lines.Strings(lines.Count() - 2) : QString();
             }},
            {"theme file",
             [](int n) {
                 return "<SchemeTypes>\r\n" + Numbered("<SchemeType>\r\n<Name>C%1</Name>\r\n</SchemeType>\r\n", n) +
                        "<SchemeType>\r\n<Name>%T</Name>\r\n</SchemeType>\r\n</SchemeTypes>\r\n";
             },
             [themeFile](const QString &path) {
                 QFile::remove(themeFile);
                 QFile::copy(path, themeFile);
                 TEncodedThemes themes(nullptr);
                 themes.LoadThemes();
                 const int last = themes.GetThemeCategoryCount() - 1;
                 return last >= 0 ? themes.GetThemeCategoryName(last) : QString();
             }},
        };
    }

    // Each file read by Reader: the text the file holds, or a refusal that
    // names the line; the failures seen, as one text.
    std::string Check(const TTextReader &Reader, int Before, const std::vector<TEncodedFile> &Files)
    {
        std::string failures;
        const QString path = dir.filePath("in.txt");
        for (const TEncodedFile &f : Files) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(f.bytes) != f.bytes.size())
                return "cannot write " + path.toStdString();
            file.close();
            QString read;
            const QString message = MessageOf([&] { read = Reader.read(path); });
            const bool raised = message != "(nothing raised)";
            const QString line = QStringLiteral("Line %1: ").arg(f.badLine);
            if (f.badLine > 0 && !(raised && message.contains(line)))
                failures += f.name + ": read \"" + read.toStdString() + "\" (" + message.toStdString() +
                            "), not refused at " + line.toStdString() + "\n";
            if (f.badLine == 0 && (raised || read != f.text))
                failures += f.name + ": read \"" + read.toStdString() + "\" (" + message.toStdString() +
                            "), not \"" + f.text.toStdString() + "\"\n";
        }
        return failures;
    }
};

TEST_F(TextFileReaders, EachReaderReadsEveryEncodingByTheOneRule)
{
    for (const TTextReader &reader : Readers())
        for (int before : {0, 3}) {
            SCOPED_TRACE(std::string(reader.name) + ", lines before the text: " + std::to_string(before));
            EXPECT_EQ(Check(reader, before, EncodingTable(reader.skeleton(before))), "");
        }
}

// Texts of many scripts in every encoding that holds them, and bytes that
// are not UTF-8 under a UTF-8 mark, drawn from seeds.
TEST_F(TextFileReaders, SearchOverTextsAndEncodings)
{
    for (const TTextReader &reader : Readers())
        for (unsigned seed = 1; seed <= 8; ++seed) {
            const int before = int(seed % 4);
            SCOPED_TRACE(std::string(reader.name) + ", seed " + std::to_string(seed));
            EXPECT_EQ(Check(reader, before, EncodingSearch(reader.skeleton(before), seed, 40)), "");
        }
}

} // namespace
