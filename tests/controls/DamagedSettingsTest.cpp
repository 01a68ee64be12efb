// The loads the controls, the styled controls, the program and its pages
// declare, found from their headers, and the frame controller's, which
// reads a settings file a user may have edited: cut at every offset and
// changed at every byte, it raises and changes nothing, or takes every
// value as the file holds it.
#include "DeclaredLoads.h"
#include "EveryCutAndChange.h"
#include "../plot/MessageOf.h"
#include "SkFrameController.h"
#include "SkRegIniFile.h"
#include "StoreFixture.h"

#include "IniFiles.h"
#include "Strings.h"

#include <QFile>

#include <map>
#include <set>

namespace {

// Searched below.
const std::set<QString> kSearched = {"SkFrameController.h: Load"};

// Met elsewhere, or reading no file that a user or program may have damaged.
const std::map<QString, const char *> kNotSearchedHere = {
    {"GpPicture.h: LoadFromFile", "a styled control's picture: raises nothing by design (FillTest)"},
    {"GpPicture.h: LoadFromStream", "a styled control's picture: raises nothing by design"},
    {"SmGDIPPicture.h: LoadFromFile", "a styled control's picture: raises nothing by design"},
    {"SmGDIPPicture.h: LoadFromStream", "a styled control's picture: raises nothing by design"},
    {"GdipPictureBase.h: LoadFromURL", "a picture by \"FILE://\" or \"RES://\": raises nothing by design"},
    {"GdipPictureBase.h: LoadFromResourceName", "the program's own resources"},
    {"GdipPictureBase.h: LoadFromResourceID", "the program's own resources"},
    {"GdipPictureBase.h: LoadDecoded", "bytes its caller read and decoded"},
    {"GpFill.h: LoadFromFile", "a fill's INI record, checked whole before it applies (FillTest)"},
    {"GpFill.h: LoadFromClipBoard", "the clipboard, no file"},
    {"SmSplashScreen.h: LoadFromTheme", "does nothing"},
    {"rtflabel.h: LoadInto", "the label's own text into an edit, no file"},
    {"SplashLayout.h: LoadProgramSplashLayout", "the program's own layout table"},
    {"LanguageTable.h: FromFile", "the program's own resources (\":/lang/...\")"},
};

// Scans the headers of four source folders for load declarations and checks both lists against the
// result. Every load found must be listed, and every listed load must still be found, so neither
// list can go stale unnoticed. The pattern needs a type before the name and an opening parenthesis
// after it. Its lookahead drops names that end in Loaded or Loading.
TEST(DamagedSettings, EveryDeclaredLoadIsSearchedOrSaysWhyNot)
{
    // Every function whose name holds "Load" (but Loaded, Loading) or ends in "FromFile".
    const std::set<QString> declared = DeclaredLoads(
        QStringLiteral(TQ62_SOURCE_DIR), {"controls", "gdiplus", "app", "editor"},
        QRegularExpression(QStringLiteral(R"re(\b\w[\w:<>*&]*\s+(\w*Load(?!ed\b|ing\b)\w*|\w*FromFile)\s*\()re")));
    // Guards the scan itself: if it found nothing, the loop below would pass without checking
    // anything.
    ASSERT_TRUE(declared.count("SkFrameController.h: Load")) << "the scan finds the loads";
    for (const QString &d : declared)
        EXPECT_TRUE(kSearched.count(d) || kNotSearchedHere.count(d)) << "a load in neither list: " << d.toStdString();
    for (const auto &[name, why] : kNotSearchedHere)
        EXPECT_TRUE(declared.count(name)) << "no longer declared: " << name.toStdString();
}

using DamagedFrameSettings = StoreFixture;

// The controller's settings under the keys its save writes them, as numbers.
std::map<QString, QString> Settings(const TSkFrameController &C)
{
    // Each value is turned into decimal text so it compares directly with what the settings file
    // holds as a number.
    const auto n = [](int v) { return QString::number(v); };
    std::map<QString, QString> s = {
        {"Color", n(C.Color())},
        {"FlatButtonColor", n(C.FlatButtonColor())},
        {"FlatButtons", n(C.FlatButtons())},
        {"DisabledColor", n(C.DisabledColor())},
        {"ReadOnlyColor", n(C.ReadOnlyColor())},
        {"ReadOnlyColorOnFocus", n(C.ReadOnlyColorOnFocus())},
        {"FocusColor", n(C.FocusColor())},
        {"FrameColor", n(C.FrameColor())},
        {"FrameHotColor", n(C.FrameHotColor())},
        {"FrameHotStyle", n(C.FrameHotStyle())},
        {"FrameHotTrack", n(C.FrameHotTrack())},
        {"FrameStyle", n(C.FrameStyle())},
        {"FrameVisible", n(C.FrameVisible())},
        {"FramingPreference", n(C.FramingPreference())},
    };
    // sides is indexed by the TSide value, so its order follows TSide from sdLeft, taken as 0, to
    // sdBottom. Each side is recorded as 1 or 0 by whether FrameSides contains it.
    const char *sides[] = {"FrameSides_Left", "FrameSides_Top", "FrameSides_Right", "FrameSides_Bottom"};
    for (int i = sdLeft; i <= sdBottom; ++i)
        s[sides[i]] = n(C.FrameSides().Contains(static_cast<TSide>(i)));
    return s;
}

TEST_F(DamagedFrameSettings, RaiseAndChangeNothingOrTakeEveryValueAsTheFileHoldsIt)
{
    // The defaults come from a Load over an empty store, not from the constructor. So byDefault is
    // exactly what Load leaves for a key the file lacks.
    TSkFrameController defaults(nullptr);
    {
        TSkRegIniFile empty(nullptr);
        empty.SetPath(QStringLiteral("empty"));
        defaults.SetRegIniFile(&empty);
        defaults.Load(QStringLiteral("Frames"));
        // Detached before the store goes out of scope at the closing brace, so the controller
        // keeps no pointer to it.
        defaults.SetRegIniFile(nullptr);
    }
    const std::map<QString, QString> byDefault = Settings(defaults);

    // Five settings are moved off their defaults, so a load that fell back to defaults would
    // differ from before.
    TSkFrameController fc(nullptr);
    fc.SetColor(clTeal);
    fc.SetFrameHotStyle(fsLowered);
    fc.SetFrameSides({sdTop, sdBottom});
    fc.SetFrameVisible(true);
    fc.SetFramingPreference(fpCustomFraming);
    QString file;
    {
        TSkRegIniFile store(nullptr);
        store.SetPath(QStringLiteral("frames"));
        fc.SetRegIniFile(&store);
        fc.Save(QStringLiteral("Frames"));
        fc.SetRegIniFile(nullptr);
        file = store.Path();
        TStringList keys; // the keys the save writes are the ones compared
        store.ReadSection(QStringLiteral("Frames"), &keys);
        // The save must write exactly the keys Settings returns, no more and no fewer, so the
        // per-key check below covers every value in the file.
        ASSERT_EQ(size_t(keys.Count()), Settings(fc).size());
        for (int i = 0; i < keys.Count(); ++i)
            ASSERT_TRUE(Settings(fc).count(keys.Get(i))) << keys.Get(i).toStdString();
    }
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray whole = saved.readAll();
    saved.close();
    // original keeps the saved settings through Assign. After each variant that loads, it puts fc
    // back.
    TSkFrameController original(nullptr);
    original.Assign(&fc);
    const std::map<QString, QString> before = Settings(fc);
    // A saved state equal to the defaults would hide a load that ignored the file.
    ASSERT_NE(before, byDefault);

    int refused = 0, loaded = 0;
    // Each variant of the saved text, cut short or with one byte changed, overwrites the file and
    // is loaded through a fresh store. what names the variant for the trace.
    ForEachCutAndChange(whole, FileForm::Text, [&](const std::string &what, const QByteArray &bytes) {
        SCOPED_TRACE(what);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        TSkRegIniFile store(nullptr);
        store.SetPath(QStringLiteral("frames"));
        fc.SetRegIniFile(&store);
        // MessageOf returns the text of anything the load raises, or "(nothing raised)" when it
        // raises nothing.
        const QString message = MessageOf([&] { fc.Load(QStringLiteral("Frames")); });
        fc.SetRegIniFile(nullptr);
        const std::map<QString, QString> now = Settings(fc);
        // A load that raises must leave every setting as it was before, with no partial change.
        if (message != "(nothing raised)") {
            ++refused;
            ASSERT_TRUE(now == before) << message.toStdString();
            return;
        }
        ++loaded;
        // Every value the file holds is taken as it reads; the others are the defaults.
        for (const auto &[key, text] : now) {
            SCOPED_TRACE(key.toStdString());
            // A key the damaged file no longer holds must come out as the value Load gives for an
            // empty store.
            if (!store.ValueExists(QStringLiteral("Frames"), key)) {
                ASSERT_EQ(text, byDefault.at(key));
                continue;
            }
            const QString held = store.ReadString(QStringLiteral("Frames"), key, QString());
            int value = 0;
            // A key the file holds must parse as an integer, and the controller's value must equal
            // that integer's decimal text. Text that is not a number yet was accepted fails here.
            ASSERT_TRUE(TryStrToInt(held, value)) << "taken though no number: \"" << held.toStdString() << "\"";
            ASSERT_EQ(text, QString::number(value)) << "the file holds \"" << held.toStdString() << "\"";
        }
        // Restores fc so the next variant starts from the saved state. The assertion proves Assign
        // brought back every value.
        fc.Assign(&original); // as it was, for the next
        ASSERT_TRUE(Settings(fc) == before);
    });
    // Both counts must be above zero, so the variants reach both the refusing path and the loading
    // path.
    EXPECT_GT(refused, 0);
    EXPECT_GT(loaded, 0);
}

} // namespace
