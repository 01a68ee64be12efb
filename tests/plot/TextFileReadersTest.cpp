// Every kind of reader of text files, fed the same encodings: each reads the
// text the one rule gives, or refuses the file, naming the line of the bytes
// that break the encoding its byte-order mark declares.
#include "CodePage.h"
#include "IniFiles.h"
#include "MessageOf.h"
#include "Registry.h"
#include "Strings.h"
#include "TextEncodings.h"
#include "gPlotTextFile.h"
#include "gPlotTranslationManager.h"
#include "gPlotTranslationObject.h"
#include "gVCLComponent.h"
#include "gXYPlot.h"
#include "gXYPlotChannel.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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

// A data file's reader meets the text as a field that is no number: the
// text it read is the one its refusal shows. Any other refusal passes on.
QString FieldItRefused(const std::function<void()> &Load)
{
    try {
        Load();
    } catch (const Exception &e) {
        const QString m = e.Message();
        const qsizetype from = m.indexOf(u'\''), to = m.lastIndexOf(QLatin1String("' is not a valid floating point"));
        if (from < 0 || to <= from)
            throw;
        return m.mid(from + 1, to - from - 1);
    }
    return QStringLiteral("(loaded)");
}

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
            {"the plot's data file",
             [](int n) { return "M\u00FCller(X)\tM\u00FCller(Y)\r\n" + Numbered("%1\t1\r\n", n) + "1\t%T\r\n"; },
             [](const QString &path) {
                 TgXYPlot plot(nullptr);
                 return FieldItRefused([&] { plot.LoadDataFromFile(path); });
             }},
            {"the plot's log file",
             [](int n) { return "(X)\tM\u00FCller(Y)\r\n" + Numbered("%1\t1\r\n", n) + "1\t%T\r\n"; },
             [](const QString &path) {
                 TgXYPlot plot(nullptr);
                 return FieldItRefused([&] { plot.LoadDataFromFile(path); });
             }},
            {"a channel's data file",
             [](int n) { return Numbered("%1\t1\r\n", n) + "1\t%T\r\n"; },
             [](const QString &path) {
                 TgXYPlot plot(nullptr);
                 return FieldItRefused([&] { plot.GetChannel(0)->LoadDataFromFile(path, true); });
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

// Lines of every length from 0 to 40 bytes, so that each line end stands at
// every place of a block the line search compares at once, with LF, CR and
// CR LF in turn, and the last line without one: the reader gives each line
// back whole, and which lines ended.
TEST(TextFileLines, EveryLineLengthPartsAtEveryLineEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.txt");
    const char *ends[] = {"\n", "\r", "\r\n"};
    std::vector<std::string> lines;
    std::string bytes;
    for (int length = 0; length <= 40; ++length)
        for (int end = 0; end < 3; ++end) {
            std::string line;
            for (int i = 0; i < length; ++i)
                line += char('a' + (i + end) % 26);
            lines.push_back(line);
            bytes += line + ends[end];
        }
    lines.push_back("last");
    bytes += "last";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
    file.close();

    TgLineReader reader(path);
    std::string_view line;
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_TRUE(reader.NextLine(line)) << "line " << i + 1;
        EXPECT_EQ(std::string(line), lines[i]) << "line " << i + 1;
        EXPECT_EQ(reader.LineEnded(), i + 1 < lines.size()) << "line " << i + 1;
    }
    EXPECT_FALSE(reader.NextLine(line));
}

// UTF-8 without a mark that ends inside a character is refused, naming the
// line it ends on, where the bytes before are UTF-8 holding a character of
// more than one byte; where nothing before the end says UTF-8, or a byte
// breaks it, the file is 1252. A file read whole and one read line by line
// agree.
TEST(TextFileRules, AFileThatEndsInsideAUtf8Character)
{
    const struct {
        const char *name;
        QByteArray bytes;
        const char16_t *text; // null: refused on badLine
        int badLine;
    } rows[] = {
        {"whole UTF-8", "Gr\xC3\xB6\xC3\x9F" "e", u"Gr\u00F6\u00DFe", 0},
        {"cut after one byte of two", "Gr\xC3\xB6\xC3\x9F" "e \xC3", nullptr, 1},
        {"cut after two bytes of three, on line 3", "a\r\nGr\xC3\xB6\r\nx \xE7\xBC", nullptr, 3},
        {"cut after three bytes of four", "\xC3\xB6\n\xF0\x9F\x98", nullptr, 2},
        {"cut after a CR", "Gr\xC3\xB6\r\xE7", nullptr, 2},
        {"ASCII, then a 1252 letter that starts UTF-8", "Fu\xDF", u"Fu\u00DF", 0},
        {"ASCII, then two 1252 letters that start UTF-8", "caf\xE9\xBC", u"caf\u00E9\u00BC", 0},
        {"UTF-8, then a byte that cannot follow", "Gr\xC3\xB6 \xC3(", u"Gr\u00C3\u00B6 \u00C3(", 0},
        {"UTF-8, then a byte UTF-8 never uses", "Gr\xC3\xB6 \xF5", u"Gr\u00C3\u00B6 \u00F5", 0},
        {"UTF-8, then an overlong start", "Gr\xC3\xB6 \xE0\x80", u"Gr\u00C3\u00B6 \u00E0\u20AC", 0},
        {"UTF-8, then a surrogate's start", "Gr\xC3\xB6 \xED\xA0", u"Gr\u00C3\u00B6 \u00ED\u00A0", 0},
        {"cut under a UTF-8 mark", "\xEF\xBB\xBFGr\xC3\xB6 \xE7\xBC", nullptr, 1},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("cut.txt");
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(r.bytes), r.bytes.size());
        file.close();
        QString whole, lines;
        const QString wholeMessage = MessageOf([&] { whole = TextFileToString(r.bytes, path); });
        const QString linesMessage = MessageOf([&] {
            TgLineReader reader(path);
            std::string_view line;
            while (reader.NextLine(line))
                lines += (lines.isEmpty() ? QString() : QStringLiteral("\n")) + reader.Text(line);
        });
        if (r.text) {
            EXPECT_EQ(wholeMessage.toStdString(), "(nothing raised)");
            EXPECT_EQ(whole.toStdString(), QString::fromUtf16(r.text).toStdString());
            EXPECT_EQ(linesMessage.toStdString(), "(nothing raised)");
            EXPECT_EQ(lines.toStdString(), QString::fromUtf16(r.text).toStdString());
        } else {
            const QString at = QStringLiteral("Line %1: ").arg(r.badLine);
            EXPECT_TRUE(wholeMessage.contains(at)) << wholeMessage.toStdString() << "; read " << whole.toStdString();
            EXPECT_TRUE(linesMessage.contains(at)) << linesMessage.toStdString() << "; read " << lines.toStdString();
        }
    }
}

// -- the search ----------------------------------------------------------------

// A source that reads files (a call that reads one, or opens a file stream
// to read) and turns bytes into text or parts text into lines by hand: a
// decoding call on anything but a message of the system, or a comparison
// with CR or LF, a split at LF, CR LF replaced by LF.
const QRegularExpression kReadsFiles(
    QStringLiteral(R"re(\b(ReadWholeFile|ReadAll|TgLineReader|LoadTextFile|LoadFromFile|TextFileToString)\b|fmOpenRead)re"));
const QRegularExpression kByHand(QStringLiteral(
    R"re(\bMultiByteToWide\s*\(|QStringDecoder\s+\w|QTextStream|\bQString::from(Utf8|Latin1|Local8Bit)\s*\()re"
    R"re((?!\s*(std::strerror|e\.what|Failure\.what|bytes\.toHex|Stream->ReadAll\(\)\.toHex|name\b)))re"
    R"re(|(==|!=)\s*u?'\\[rn]'|u?'\\[rn]'\s*(==|!=)|\.split\s*\(\s*(QLatin1Char\s*\(\s*)?u?['"]\\n)re"
    R"re(|replace\s*\(\s*(QLatin1String\s*\(\s*|QStringLiteral\s*\(\s*)?"\\r\\n"\s*\)?\s*,\s*\w*\s*\(?\s*"\\n")re"));

// The rule itself, and what reads another form on purpose: "folder/file"
// and what the line holds, with the reason.
const struct {
    const char *file;
    const char *holds;
    const char *reason;
} kOwnRule[] = {
    {"platform/vcl/CodePage.h", "MultiByteToWide(", "the code pages"},
    {"platform/vcl/CodePage.cpp", "MultiByteToWide(", "the decoding rule"},
    {"platform/vcl/CodePage.cpp", "QStringDecoder utf8", "the decoding rule"},
    {"platform/vcl/CodePage.cpp", "QString::fromUtf8(", "the decoding rule"},
    {"platform/vcl/CodePage.cpp", "QString::fromLatin1(", "the code pages"},
    {"plot/gPlotTextFile.cpp", "MultiByteToWide(", "the decoding rule for a file read a block at a time"},
    {"plot/gPlotTextFile.cpp", "p[i] != '\\r'", "the line rule for a file read a block at a time: a CR "
                                                 "that ends a block may be half of a CR LF"},
    {"platform/vcl/RichEdit.cpp", "MultiByteToWide(1252", "a rich edit's plain form, in the code page its save "
                                                          "writes (RTF labels load theirs from memory)"},
    {"platform/vcl/RichEdit.cpp", "replace(QLatin1String(\"\\r\\n\")", "the same"},
};

// Every reader of text files decodes by the one rule (TextFileToString, or
// TgLineReader for files read a block at a time) and parts lines by the one
// rule (TextLines.h): a search of the sources finds any that does either by
// hand.
TEST(TextFileRules, EveryReaderOfTextFilesDecodesAndPartsLinesByTheOneRule)
{
    ASSERT_TRUE(kByHand.isValid()) << kByHand.errorString().toStdString();
    const QDir root(QStringLiteral(TQ62_SOURCE_DIR));
    std::set<int> used;
    for (const char *folder : {"device", "link", "controls", "gdiplus", "app", "editor", "plot", "platform"}) {
        QDirIterator it(root.filePath(QLatin1String(folder)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            const QString text = QString::fromUtf8(file.readAll());
            if (!kReadsFiles.match(text).hasMatch())
                continue;
            const QString name = root.relativeFilePath(path);
            const QStringList lines = text.split(u'\n');
            for (int i = 0; i < lines.size(); ++i) {
                const QString code = lines[i].section(QStringLiteral("//"), 0, 0);
                if (!kByHand.match(code).hasMatch())
                    continue;
                int allowed = -1;
                for (int a = 0; a < int(std::size(kOwnRule)); ++a)
                    if (name == QLatin1String(kOwnRule[a].file) && code.contains(QLatin1String(kOwnRule[a].holds)))
                        allowed = a;
                if (allowed >= 0)
                    used.insert(allowed);
                else
                    ADD_FAILURE() << name.toStdString() << ":" << i + 1
                                  << ": text of a file decoded or parted into lines by hand: "
                                  << lines[i].trimmed().toStdString();
            }
        }
    }
    // The search still finds what it is there to find.
    for (int a = 0; a < int(std::size(kOwnRule)); ++a)
        EXPECT_TRUE(used.count(a)) << "no longer found: " << kOwnRule[a].file << " " << kOwnRule[a].holds;
}

} // namespace
