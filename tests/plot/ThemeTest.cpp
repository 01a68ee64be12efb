#include "FilesOfNoKind.h"
#include "Font.h"
#include "MessageOf.h"
#include "Registry.h"
#include "gVCLComponent.h"

#include <QDir>
#include <QFile>
#include <QSettings>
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

} // namespace
