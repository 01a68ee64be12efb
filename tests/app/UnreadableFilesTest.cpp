// The loads of the controls, the styled controls and the program, as their
// headers declare them, meet names they cannot read whole: a FIFO no one
// writes to, a directory and a file whose read fails. Each returns; the ones
// that raise give the system's reason, the ones that raise nothing by design
// ignore it; and nothing they hold changes.
#include "../gdiplus/TestPictures.h"
#include "DeclaredLoads.h"
#include "Exceptions.h"
#include "FilesOfNoKind.h"
#include "GpFill.h"
#include "GpPicture.h"
#include "LanguageTable.h"
#include "SkRegIniFile.h"
#include "SmGDIPPicture.h"
#include "Stream.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

QByteArray FileBytes(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct UnreadableFilesTest : ::testing::Test {
    QTemporaryDir dir;
    TGpPicture gp;
    TSmGDIPPicture sm;
    TGpFill fill;
    LanguageTable language;
    TSkRegIniFile store{nullptr};

    UnreadableFilesTest()
    {
        TMemoryStream png(EncodedPicture("PNG", 4, 3));
        gp.LoadFromStream(&png);
        sm.LoadFromStream(&png);
        fill.SetColor(clTeal);
        fill.Picture()->LoadFromStream(&png);
        store.SetPath(dir.filePath(QStringLiteral("store.ini")));
        store.WriteString(QStringLiteral("Kept"), QStringLiteral("Value"), QStringLiteral("as written"));
    }
    // What the loads may change, as it shows.
    QByteArray Fingerprint()
    {
        const QString record = dir.filePath(QStringLiteral("print.ini"));
        QFile::remove(record);
        fill.SaveToFile(record, QStringLiteral("Fill"));
        return gp.Data() + QByteArray::number(gp.Empty()) + sm.Data() + QByteArray::number(sm.Empty()) +
               QByteArray::number(sm.Width()) + QByteArray::number(sm.Height()) + FileBytes(record) +
               language.Lines().join(u'\n').toUtf8() + FileBytes(dir.filePath(QStringLiteral("store.ini")));
    }
};

// A load as the headers declare it, and whether it raises by design.
struct TControlLoad {
    QString declared;
    const char *name;
    bool raises;
    std::function<void(UnreadableFilesTest &, const QString &)> run;
};

std::vector<TControlLoad> Loads()
{
    using T = UnreadableFilesTest;
    return {
        {"GpPicture.h: LoadFromFile", "picture", false, [](T &t, const QString &f) { t.gp.LoadFromFile(f); }},
        {"SmGDIPPicture.h: LoadFromFile", "styled picture", false,
         [](T &t, const QString &f) { t.sm.LoadFromFile(f); }},
        {"GdipPictureBase.h: LoadFromURL", "picture by URL", false,
         [](T &t, const QString &f) { t.gp.LoadFromURL(QStringLiteral("file://") + f); }},
        {"GpFill.h: LoadFromFile", "fill", false,
         [](T &t, const QString &f) { t.fill.LoadFromFile(f, QStringLiteral("Fill")); }},
        {"LanguageTable.h: FromFile", "language table", false,
         [](T &t, const QString &f) { t.language = LanguageTable::FromFile(f); }},
        // The settings store reads its file at the first access after its path is set.
        {"SkRegIniFile.h: SetPath", "settings store", true,
         [](T &t, const QString &f) {
             TSkRegIniFile other(nullptr);
             other.SetPath(f);
             other.ReadString(QStringLiteral("Kept"), QStringLiteral("Value"), QString());
         }},
    };
}

// Declared loads that read no file named by a caller.
const std::set<QString> kNotInThisTable = {
    "GdipPictureBase.h: LoadFromResourceName", // pictures built into the program
    "GdipPictureBase.h: LoadFromResourceID",
    "GdipPictureBase.h: LoadDecoded",           // bytes decoded already
    "GpPicture.h: LoadFromStream",              // a stream its owner read
    "SmGDIPPicture.h: LoadFromStream",
    "GpFill.h: LoadFromClipBoard",              // the clipboard
    "SmSplashScreen.h: LoadFromTheme",          // does nothing
    "SplashLayout.h: LoadProgramSplashLayout",  // the program's own layout
    "rtflabel.h: LoadInto",                     // into an edit control
    "SkFrameController.h: Load",                // a section of the settings store (its row)
};

TEST_F(UnreadableFilesTest, EveryDeclaredLoadIsInTheTable)
{
    std::set<QString> tabled = kNotInThisTable;
    for (const TControlLoad &l : Loads())
        tabled.insert(l.declared);
    // Every function whose name holds "Load" (but Loaded, Loading) or ends
    // in "FromFile".
    const std::set<QString> declared = DeclaredLoads(
        QStringLiteral(TQ62_SOURCE_DIR), {"controls", "gdiplus", "app", "editor"},
        QRegularExpression(QStringLiteral(R"re(\b\w[\w:<>*&]*\s+(\w*Load(?!ed\b|ing\b)\w*|\w*FromFile)\s*\()re")));
    ASSERT_TRUE(declared.count(QStringLiteral("GpPicture.h: LoadFromFile"))) << "the search finds the loads";
    EXPECT_EQ(LoadsNotTabled(declared, tabled).toStdString(), "") << "loads not in the table";
}

TEST_F(UnreadableFilesTest, EachLoadReturnsAndChangesNothing)
{
    const QByteArray before = Fingerprint();
    const QString file = dir.filePath(QStringLiteral("unreadable.png"));
    for (const TControlLoad &load : Loads())
        for (const auto &[row, kind] : UnreadableFiles()) {
            SCOPED_TRACE(std::string(load.name) + " <- " + row);
            ASSERT_TRUE(PlaceUnreadable(kind, file));
            QString message = QStringLiteral("(nothing raised)");
            EXPECT_TRUE(ReturnsInTime(
                [&] {
                    try {
                        load.run(*this, file);
                    } catch (const Exception &e) {
                        message = e.Message();
                    }
                },
                kind == TUnreadable::Fifo ? file : QString()))
                << "the load hung";
            RemoveUnreadable(file);
            if (load.raises)
                EXPECT_TRUE(message.contains(file) && message.contains(UnreadableReason(kind))) << message.toStdString();
            else
                EXPECT_EQ(message.toStdString(), "(nothing raised)");
            ASSERT_TRUE(Fingerprint() == before) << "a load changed what it holds";
        }
}

} // namespace
