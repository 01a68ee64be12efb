#include "CodePage.h"
#include "EveryCutAndChange.h"
#include "FilesOfNoKind.h"
#include "Font.h"
#include "MessageOf.h"
#include "Registry.h"
#include "gVCLComponent.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Outside the anonymous namespace: its class name names its theme files.
class TThemedPlot : public TgCustomComponent {
public:
    using TgCustomComponent::TgCustomComponent;
    TFont font;
    bool flag = false;
    TFont *Font() { return &font; }
    bool Flag() const { return flag; }
    void SetFlag(bool v) { flag = v; }
    void PaintToCanvas(TCanvas *) override {}
    const TPublishedClass *PublishedClass() const override
    {
        static const TPublishedClass info = TPublishedBuilder<TThemedPlot>(TgComponent::StaticPublished())
                                                .Bool("Flag", &TThemedPlot::Flag, &TThemedPlot::SetFlag, false)
                                                .Object("Font", &TThemedPlot::Font)
                                                .Build();
        return &info;
    }
};

// A themed control that logs each value a scheme sets, as the text it got,
// so that a search sees every line a load kept, in order.
class TThemeRecorder : public TgCustomComponent {
public:
    explicit TThemeRecorder(TComponent *AOwner) : TgCustomComponent(AOwner) { font.owner = this; }
    struct TRecordedFont : public TPersistent {
        TThemeRecorder *owner = nullptr;
        QString Color() const { return {}; }
        void SetColor(const QString &v) { owner->log << "Font.Color" << v; }
        const TPublishedClass *PublishedClass() const override
        {
            static const TPublishedClass info = TPublishedBuilder<TRecordedFont>()
                                                    .String("Color", &TRecordedFont::Color, &TRecordedFont::SetColor)
                                                    .Build();
            return &info;
        }
    };
    QStringList log; // name, value, name, value, ...
    TRecordedFont font;
    TRecordedFont *Font() { return &font; }
    QString Flag() const { return {}; }
    void SetFlag(const QString &v) { log << "Flag" << v; }
    void PaintToCanvas(TCanvas *) override {}
    const TPublishedClass *PublishedClass() const override
    {
        static const TPublishedClass info = TPublishedBuilder<TThemeRecorder>(TgComponent::StaticPublished())
                                                .String("Flag", &TThemeRecorder::Flag, &TThemeRecorder::SetFlag)
                                                .Object("Font", &TThemeRecorder::Font)
                                                .Build();
        return &info;
    }
};

namespace {

struct ThemeFixture : ::testing::Test {
    QTemporaryDir dir;
    TThemedPlot plot{nullptr};

    void SetUp() override
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("user-registry"));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir.filePath("system-registry"));
        QDir(dir.path()).mkpath("vendor");
        QDir(dir.path()).mkpath("mine");
        TRegistry machine(HKEY_LOCAL_MACHINE);
        machine.OpenKey("SOFTWARE\\Tarvex\\Themes", true);
        machine.WriteString("Tarvex Defined Theme Path", dir.filePath("vendor"));
        machine.WriteString("User Defined Theme Path", dir.filePath("nowhere"));
        machine.CloseKey();
        TRegistry user(HKEY_CURRENT_USER);
        user.OpenKey("SOFTWARE\\Tarvex\\Themes", true);
        user.WriteString("User Defined Theme Path", "  " + dir.filePath("mine") + "  "); // the user's wins
        user.CloseKey();
    }
    void Write(const QString &file, const QByteArray &text)
    {
        QFile f(dir.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

const QByteArray kVendor = "<SchemeTypes>\r\n"
                           "<SchemeType>\r\n<Name>Colours</Name>\r\n"
                           "<Scheme>\r\n<Name>Red</Name>\r\n<Properties>\r\n"
                           "<Font.Color>255</Font.Color>\r\n<Flag>true</Flag>\r\n"
                           "</Properties>\r\n</Scheme>\r\n"
                           "</SchemeType>\r\n"
                           "<SchemeType>\r\n<Name>Empty</Name>\r\n</SchemeType>\r\n"
                           "</SchemeTypes>\r\n";
const QByteArray kUser = "<SchemeTypes>\r\n<SchemeType>\r\n<Name>COLOURS</Name>\r\n"
                         "<Scheme>\r\n<Name>Mine</Name>\r\n<Properties>\r\n<Font.Color>65280</Font.Color>\r\n"
                         "</Properties>\r\n</Scheme>\r\n</SchemeType>\r\n</SchemeTypes>\r\n";

TEST_F(ThemeFixture, GoodFilesFromBothFolders)
{
    Write("vendor/TThemedPlot.xml", kVendor);
    Write("mine/TThemedPlotUser.xml", kUser);
    plot.LoadThemes();
    ASSERT_EQ(plot.GetThemeCategoryCount(), 2);
    EXPECT_EQ(plot.GetThemeCategoryName(0), "Colours");
    ASSERT_EQ(plot.GetThemeCategorySchemeCount(0), 2); // the user's scheme joins the category
    EXPECT_FALSE(plot.GetThemeCategorySchemeIsUser(0, 0));
    EXPECT_TRUE(plot.GetThemeCategorySchemeIsUser(0, 1));
    EXPECT_EQ(plot.GetThemeCategorySchemeName(0, 1), "Mine");
    EXPECT_EQ(plot.GetThemeCategorySchemeCount(1), 0);

    plot.ApplyScheme(0, 0);
    EXPECT_EQ(plot.Font()->Color(), 255);
    EXPECT_TRUE(plot.Flag());
    plot.ApplyScheme(0, 1);
    EXPECT_EQ(plot.Font()->Color(), 65280);
    EXPECT_THROW(plot.ApplyScheme(0, 2), EListError);
    EXPECT_THROW(plot.GetThemeCategoryName(2), EListError);

    plot.LoadThemes(); // rebuilt, not appended
    EXPECT_EQ(plot.GetThemeCategorySchemeCount(0), 2);
}

// Empty lines between the tags and after the last one, as editors leave
// them, are passed over (a line of blanks is indentation, which the file
// form refuses, below).
TEST_F(ThemeFixture, EmptyLinesBetweenTagsArePassedOver)
{
    Write("vendor/TThemedPlot.xml", "\r\n" + QByteArray(kVendor).replace("\r\n", "\r\n\r\n\n") + "\r\n");
    plot.LoadThemes();
    ASSERT_EQ(plot.GetThemeCategoryCount(), 2);
    ASSERT_EQ(plot.GetThemeCategorySchemeCount(0), 1);
    plot.ApplyScheme(0, 0);
    EXPECT_EQ(plot.Font()->Color(), 255);
    EXPECT_TRUE(plot.Flag());
}

TEST_F(ThemeFixture, MalformedFiles)
{
    struct Case {
        const char *name;
        QByteArray text;
    } cases[] = {
        {"indented", QByteArray(kVendor).replace("<Name>Red", "  <Name>Red").replace("<SchemeType>", "  <SchemeType>")},
        {"a scheme not closed", QByteArray(kVendor).replace("</Scheme>\r\n", "")},
        {"a property not closed", QByteArray(kVendor).replace("</Flag>", "</Flog>")},
        // Between the tags of the structure only line ends stand.
        {"an indented property", QByteArray(kVendor).replace("<Flag>", "  <Flag>")},
        {"an indented end tag", QByteArray(kVendor).replace("</Properties>", " </Properties>")},
        {"a comment between schemes", QByteArray(kVendor).replace("</Scheme>\r\n", "</Scheme>\r\n<!-- x -->\r\n")},
        {"a comment among the properties", QByteArray(kVendor).replace("<Flag>", "<!-- x -->\r\n<Flag>")},
        {"attributes on a scheme", QByteArray(kVendor).replace("<Scheme>", "<Scheme id=\"1\">")},
        {"attributes on a property", QByteArray(kVendor).replace("<Flag>", "<Flag a=\"1\">")},
        {"an empty-element property", QByteArray(kVendor).replace("<Flag>true</Flag>", "<Flag/>")},
        {"a property named with =", QByteArray(kVendor).replace("Flag>", "a=b>")},
        {"a comment inside a name", QByteArray(kVendor).replace("Red</Name>", "Red<!-- x --></Name>")},
        {"a comment not closed", "<!-- x\r\n" + kVendor},
        // Inside the structure nothing is passed over unread.
        {"text before a name", QByteArray(kVendor).replace("<Name>Red", "x<Name>Red")},
    };
    for (const Case &c : cases) {
        Write("vendor/TThemedPlot.xml", c.text);
        EXPECT_EQ(MessageOf([&] { plot.LoadThemes(); }), "Error Loading Scheme. XML File Malformed") << c.name;
    }
}

// The whole catalogue as its readers show it.
QStringList Catalogue(const TThemedPlot &Plot)
{
    QStringList out;
    for (int c = 0; c < Plot.GetThemeCategoryCount(); ++c)
        for (int s = -1; s < Plot.GetThemeCategorySchemeCount(c); ++s)
            out << (s < 0 ? Plot.GetThemeCategoryName(c)
                          : Plot.GetThemeCategorySchemeName(c, s) + (Plot.GetThemeCategorySchemeIsUser(c, s) ? "*" : ""));
    return out;
}

// Either file empty, noise, of another kind, cut short or not readable at
// all: the load raises and the catalogue it had stays whole, not the part
// read before the fault.
TEST_F(ThemeFixture, FilesOfNoKindLeaveTheCatalogueAsItWas)
{
    Write("vendor/TThemedPlot.xml", kVendor);
    Write("mine/TThemedPlotUser.xml", kUser);
    plot.LoadThemes();
    const QStringList before = Catalogue(plot);
    ASSERT_EQ(before.size(), 4);
    std::vector<TFileOfNoKind> files = FilesOfNoKind();
    files.push_back({"a configuration file", "File Type = Plot Config\r\nChannelCount = 1\r\n"});
    files.push_back({"cut short", kVendor.left(kVendor.indexOf("</SchemeType>\r\n<SchemeType>") + 14)});
    files.push_back({"a scheme type not closed",
                     QByteArray(kVendor).replace("</SchemeType>\r\n<SchemeType>", "</SchemeType>\r\n<Oops>")});
    for (const char *which : {"vendor/TThemedPlot.xml", "mine/TThemedPlotUser.xml"})
        for (const auto &f : files) {
            SCOPED_TRACE(which + (" " + f.name));
            Write(which, f.bytes);
            EXPECT_EQ(MessageOf([&] { plot.LoadThemes(); }), "Error Loading Scheme. XML File Malformed");
            EXPECT_EQ(Catalogue(plot), before);
            Write(which, QByteArray(which).startsWith("vendor") ? kVendor : kUser);
        }
    // Either file one that cannot be read whole (a FIFO no one writes to, a
    // directory, a failed read): the load raises with the system's reason
    // and returns.
    for (const char *which : {"vendor/TThemedPlot.xml", "mine/TThemedPlotUser.xml"})
        for (const auto &[row, kind] : UnreadableFiles()) {
            SCOPED_TRACE(which + (" " + row));
            const QString path = dir.filePath(which);
            ASSERT_TRUE(PlaceUnreadable(kind, path));
            QString message;
            EXPECT_TRUE(ReturnsInTime([&] { message = MessageOf([&] { plot.LoadThemes(); }); },
                                      kind == TUnreadable::Fifo ? path : QString()))
                << "the load hung";
            RemoveUnreadable(path);
            EXPECT_TRUE(message.contains(path) && message.contains(UnreadableReason(kind))) << message.toStdString();
            EXPECT_EQ(Catalogue(plot), before);
            Write(which, QByteArray(which).startsWith("vendor") ? kVendor : kUser);
        }
}

// A theme path kept as another type than text is a registry error; the
// catalogue read before stays.
TEST_F(ThemeFixture, PathOfAnotherTypeIsARegistryError)
{
    Write("vendor/TThemedPlot.xml", kVendor);
    plot.LoadThemes();
    ASSERT_EQ(plot.GetThemeCategoryCount(), 2);
    {
        QSettings user(QSettings::IniFormat, QSettings::UserScope, "TQ62", "Registry");
        user.setValue("SOFTWARE/Tarvex/Themes/User Defined Theme Path", QByteArray("\x01\x02"));
    }
    EXPECT_EQ(MessageOf([&] { plot.LoadThemes(); }), "Invalid data type for 'User Defined Theme Path'");
    EXPECT_EQ(plot.GetThemeCategoryCount(), 2);
    {
        QSettings user(QSettings::IniFormat, QSettings::UserScope, "TQ62", "Registry");
        user.setValue("SOFTWARE/Tarvex/Themes/User Defined Theme Path", QString()); // text again
    }
    plot.LoadThemes();
    EXPECT_EQ(plot.GetThemeCategoryCount(), 2);
}

// The catalogue a recorder loaded, written as a theme file is laid out:
// one tag or leaf element a line, the schemes' lines as applying them sets.
QStringList WrittenBack(TThemeRecorder &Plot)
{
    QStringList lines{"<SchemeTypes>"};
    for (int c = 0; c < Plot.GetThemeCategoryCount(); ++c) {
        lines << "<SchemeType>" << "<Name>" + Plot.GetThemeCategoryName(c) + "</Name>";
        for (int s = 0; s < Plot.GetThemeCategorySchemeCount(c); ++s) {
            lines << "<Scheme>" << "<Name>" + Plot.GetThemeCategorySchemeName(c, s) + "</Name>" << "<Properties>";
            Plot.log.clear();
            Plot.ApplyScheme(c, s);
            for (qsizetype i = 0; i + 1 < Plot.log.size(); i += 2)
                lines << "<" + Plot.log[i] + ">" + Plot.log[i + 1] + "</" + Plot.log[i] + ">";
            lines << "</Properties>" << "</Scheme>";
        }
        lines << "</SchemeType>";
    }
    return lines << "</SchemeTypes>";
}

// The lines of a file laid out as WrittenBack lays out its catalogue: a
// line ends after each tag.
QStringList SaysLines(const QByteArray &Text)
{
    return QString::fromUtf8(Text).split(QRegularExpression("(?<=>)\r\n"), Qt::SkipEmptyParts);
}

// The lines of a text with the blanks that stand between tags left out: a
// file as its reader sees it, and the catalogue written back, alike.
QStringList Layout(const QString &Text)
{
    QStringList out;
    for (const QString &line : Text.split(QRegularExpression("\r\n|\r|\n")))
        if (!line.trimmed().isEmpty())
            out << line.trimmed();
    return out;
}

// The part of a file its reader reads: the root element, from its start tag
// to its end tag.
QString RootOf(const QString &Text)
{
    const qsizetype from = Text.indexOf("<SchemeTypes"), to = Text.indexOf("</SchemeTypes>", from);
    return from < 0 || to < 0 ? Text : Text.mid(from, to + 14 - from);
}

std::string Shown(const QStringList &Lines)
{
    return Lines.join(" | ").toStdString();
}

// What the reading rules pass over on the way to the root, a name or the
// properties (blanks, line ends, a byte-order mark, the XML declaration,
// comments), the attributes of those tags, blanks before the ">" of a leaf's
// end tag, any line ends or none, and a value across lines: each file says
// what the plain file says.
TEST_F(ThemeFixture, LayoutsTheReadingRulesAccept)
{
    const QByteArray crlf = "\r\n";
    const QByteArray values = QByteArray(kVendor).replace("<Flag>true</Flag>", "<Flag>two\r\nlines</Flag>")
                                  .replace("<Font.Color>255</Font.Color>", "<Font.Color></Font.Color>");
    struct Row {
        const char *name;
        QByteArray text, says;
    } rows[] = {
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBF" + kVendor, kVendor},
        {"the XML declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + kVendor, kVendor},
        {"mark, declaration and comments before the root",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- plot colours -->\r\n<!-- a > b, <c> -->\r\n" +
             kVendor,
         kVendor},
        {"a document type", "<!DOCTYPE SchemeTypes [ <!ENTITY e \"x\"> ]>\r\n" + kVendor, kVendor},
        {"all on one line", QByteArray(kVendor).replace(crlf, ""), kVendor},
        {"LF line ends", QByteArray(kVendor).replace(crlf, "\n"), kVendor},
        {"CR line ends", QByteArray(kVendor).replace(crlf, "\r"), kVendor},
        {"no line end after the root", kVendor.chopped(2), kVendor},
        {"attributes on the root, the names and the properties",
         QByteArray(kVendor)
             .replace("<SchemeTypes>", "<SchemeTypes version=\"2\">")
             .replace("<Name>", "<Name lang=\"en\">")
             .replace("<Properties>", "<Properties count=\"2\">"),
         kVendor},
        {"indentation and comments before a name and the properties",
         QByteArray(kVendor).replace("\r\n<Name>", "\r\n  <!-- its name -->\r\n\t<Name>").replace("\r\n<Properties>", "   \r\n    <Properties>"),
         kVendor},
        {"blanks before the > of a leaf's end tag", QByteArray(kVendor).replace("</Name>", "</Name  >").replace("</Flag>", "</Flag >"),
         kVendor},
        {"blank lines, a comment and a declaration after the root", kVendor + "\r\n<!-- end -->\r\n<?x y?>  \r\n", kVendor},
        {"a value across lines and an empty one", values, values},
        // The reader goes to the root past anything and reads nothing after it.
        {"text before the root", "x\r\n" + kVendor, kVendor},
        {"an element before the root", "<Other>x</Other>\r\n" + kVendor, kVendor},
        {"text after the root", kVendor + "x", kVendor},
        {"a second root", kVendor + QByteArray(kVendor).replace("Red", "Blue"), kVendor},
    };
    TThemeRecorder recorder(nullptr);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Write("vendor/TThemeRecorder.xml", row.text);
        ASSERT_EQ(MessageOf([&] { recorder.LoadThemes(); }), "(nothing raised)");
        EXPECT_EQ(WrittenBack(recorder).join("\n").toStdString(), SaysLines(row.says).join("\n").toStdString());
    }
}

// Each theme file, alone, cut at every offset and changed at every byte: the
// load raises and the catalogue stays as it was, or the catalogue is what the
// damaged file says, no line of it passed over.
TEST_F(ThemeFixture, EveryCutAndChangedByteRaisesOrLoadsWhatTheFileSays)
{
    TThemeRecorder recorder(nullptr);
    for (const char *which : {"vendor/TThemeRecorder.xml", "mine/TThemeRecorderUser.xml"}) {
        const QByteArray whole = QByteArray(which).startsWith("vendor") ? kVendor : kUser;
        Write(which, whole);
        recorder.LoadThemes();
        QStringList before = WrittenBack(recorder); // the catalogue each load starts from
        ASSERT_EQ(Shown(before), Shown(SaysLines(whole)));
        int refused = 0, loaded = 0;
        ForEachCutAndChange(whole, FileForm::Text, [&](const std::string &what, const QByteArray &bytes) {
            SCOPED_TRACE(which + (" " + what));
            Write(which, bytes);
            const QString message = MessageOf([&] { recorder.LoadThemes(); });
            if (message != "(nothing raised)") {
                ++refused;
                ASSERT_EQ(message, "Error Loading Scheme. XML File Malformed");
                ASSERT_EQ(Shown(WrittenBack(recorder)), Shown(before));
                return;
            }
            ++loaded;
            before = WrittenBack(recorder);
            ASSERT_EQ(Shown(Layout(before.join("\n"))), Shown(Layout(RootOf(TextFileToString(bytes)))));
        });
        EXPECT_GT(refused, 0);
        EXPECT_GT(loaded, 0);
        QFile::remove(dir.filePath(which));
    }
}

} // namespace
