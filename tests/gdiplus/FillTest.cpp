// The fill description: painting cases, change events, copying, the INI
// record and the clipboard form.

#include "ComponentStream.h"
#include "EveryCutAndChange.h"
#include "FilesOfNoKind.h"
#include "GpFill.h"
#include "TestPictures.h"
#include "TestSurface.h"
#include "ThreadCpuTime.h"

#include "Clipboard.h"
#include "Exceptions.h"
#include "Font.h"
#include "IniFiles.h"
#include "Stream.h"
#include "Strings.h"
#include "TypInfo.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdint>
#include <memory>

namespace {

// Compares rectangles field by field with exact float equality; the expected rectangles here are
// whole numbers.
bool sameRect(const TGPRectF &a, const TGPRectF &b)
{
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

// Reads one pixel as a QColor so that failures print readable colours.
QColor at(const QImage &im, int x, int y) { return QColor(im.pixel(x, y)); }
} // namespace

TEST(Fill, NewFillPaintsAVerticalSilverToGrayGradient)
{
    TGpFill fill;
    Surface s(120, 70, SmoothingModeNone);
    // With no shadow, Fill returns the rectangle it was given and sets FocusRect one pixel inside
    // it on each side: 100 × 50 at the origin becomes (1, 1, 98, 48).
    const TGPRectF r = fill.Fill(s.g.get(), MakeRectF(0, 0, 100, 50));
    EXPECT_TRUE(sameRect(r, MakeRectF(0, 0, 100, 50)));
    EXPECT_TRUE(sameRect(fill.FocusRect, MakeRectF(1, 1, 98, 48)));
    const QImage &im = s.done();
    // Rows darken downward: the top row's red is at least 0xBC and the bottom row's at most 0x84.
    EXPECT_GT(at(im, 50, 1).red(), at(im, 50, 48).red());
    EXPECT_GE(at(im, 50, 0).red(), 0xBC);
    EXPECT_LE(at(im, 50, 49).red(), 0x84);
    EXPECT_EQ(at(im, 0, 25), at(im, 99, 25));  // rows are even: no border
    // Column 100 lies past the rectangle and keeps the surface's white.
    EXPECT_EQ(at(im, 100, 25), QColor(Qt::white));
}

TEST(Fill, OpacityArgumentsOverrideOnlyBelow255)
{
    TGpFill fill;
    fill.SetColorTo(clNone);
    fill.SetColor(clBlack);
    Surface a(120, 70, SmoothingModeNone), b(120, 70, SmoothingModeNone);
    // The last two arguments are opacities. 255 leaves the fill's own values, while 127 makes
    // black over white come out at a red of about 128.
    fill.Fill(a.g.get(), MakeRectF(0, 0, 20, 20), 255, 255);
    fill.Fill(b.g.get(), MakeRectF(0, 0, 20, 20), 255, 127);
    EXPECT_EQ(at(a.done(), 10, 10), QColor(Qt::black));
    EXPECT_NEAR(at(b.done(), 10, 10).red(), 128, 3);
    // The argument holds only for that call; the fill's own Opacity stays 255.
    EXPECT_EQ(fill.Opacity(), 255);
}

TEST(Fill, OnePixelHighRectangleDrawsOnlyTheBorderLine)
{
    TGpFill fill;
    Surface none(120, 70, SmoothingModeNone);
    // With default colours a one-pixel-high rectangle leaves its row white. Once a border colour
    // is set, that row is the border line and the row two below stays white.
    fill.Fill(none.g.get(), MakeRectF(5, 10, 100, 1));
    const QImage &n = none.done();
    EXPECT_EQ(at(n, 50, 10), QColor(Qt::white));
    fill.SetBorderColor(clRed);
    Surface s(120, 70, SmoothingModeNone);
    fill.Fill(s.g.get(), MakeRectF(5, 10, 100, 1));
    const QImage &im = s.done();
    EXPECT_EQ(at(im, 50, 10), QColor(Qt::red));
    EXPECT_EQ(at(im, 50, 12), QColor(Qt::white));
}

TEST(Fill, ShadowShrinksTheResult)
{
    struct Case { TShadowType type; TGPRectF expected; };
    for (const Case &c : {Case{stRightBottom, MakeRectF(10, 10, 96, 46)},
                          Case{stSurround, MakeRectF(14, 14, 92, 42)},
                          Case{stBottom, MakeRectF(10, 10, 100, 46)}}) {
        TGpFill fill;
        // With offset 4, stRightBottom takes 4 off width and height (100 × 50 becomes 96 × 46).
        // stSurround takes 4 off each side (origin 14, size 92 × 42), and stBottom takes 4 off the
        // height only.
        fill.SetShadowOffset(4);
        fill.SetShadowType(c.type);
        Surface s(130, 80, SmoothingModeNone);
        const TGPRectF r = fill.Fill(s.g.get(), MakeRectF(10, 10, 100, 50));
        EXPECT_TRUE(sameRect(r, c.expected)) << c.type;
        const QImage &im = s.done();
        if (c.type == stRightBottom) {
            // x = 107 lies between the body's right edge at 106 and the rectangle's edge at 110,
            // where the shade is painted.
            EXPECT_NE(at(im, 107, 40), QColor(Qt::white));  // the shade at the right
        }
    }
}

TEST(Fill, MissingColoursMakeSolidOrNoBody)
{
    TGpFill fill;
    fill.SetColor(clRed);
    fill.SetColorTo(clNone);
    Surface s(120, 70, SmoothingModeNone);
    // With ColorTo none the body is solid Color; with Color none as well, no body is painted at
    // all.
    fill.Fill(s.g.get(), MakeRectF(0, 0, 40, 40));
    const QImage &im = s.done();
    EXPECT_EQ(at(im, 1, 1), QColor(Qt::red));
    EXPECT_EQ(at(im, 38, 38), QColor(Qt::red));
    fill.SetColor(clNone);
    Surface t(120, 70, SmoothingModeNone);
    fill.Fill(t.g.get(), MakeRectF(0, 0, 40, 40));
    EXPECT_EQ(at(t.done(), 20, 20), QColor(Qt::white));
}

// The two halves overlap by two pixels: (Y, 26) and (Y + 24, 26).
TEST(Fill, MirrorPartsOverlapInTheMiddle)
{
    TGpFill fill;
    fill.SetColor(clRed);
    fill.SetColorTo(clRed);
    fill.SetColorMirror(clBlue);
    fill.SetGradientMirrorType(gtSolid);
    Surface s(120, 70, SmoothingModeNone);
    fill.Fill(s.g.get(), MakeRectF(0, 0, 40, 50));
    const QImage &im = s.done();
    // On a 50-pixel rectangle the upper part covers rows 0 to 25 and the mirror covers rows 24 to
    // 49. The mirror wins the overlap, so row 23 is the last red one.
    EXPECT_EQ(at(im, 20, 23), QColor(Qt::red));
    EXPECT_EQ(at(im, 20, 24), QColor(Qt::blue));
    EXPECT_EQ(at(im, 20, 49), QColor(Qt::blue));
    // Row 50 lies past the rectangle.
    EXPECT_EQ(at(im, 20, 50), QColor(Qt::white));
}

TEST(Fill, TextureTilesOrPlacesTheBackgroundPicture)
{
    TGpFill fill;
    fill.SetGradientType(gtTexture);
    TMemoryStream png(EncodedPicture("PNG", 4, 4, Qt::blue));
    // gtTexture paints the background picture, not Picture.
    fill.BackGroundPicture()->LoadFromStream(&png);
    fill.SetBackGroundPicturePosition(ppTiled);
    Surface tiled(120, 70, SmoothingModeNone);
    fill.Fill(tiled.g.get(), MakeRectF(0, 0, 20, 20));
    const QImage &t = tiled.done();
    // Tiled from the origin, a 4 × 4 picture repeats every 4 pixels, so (4, 4) shows the same
    // corner pixel as (0, 0).
    EXPECT_EQ(at(t, 4, 4), QColor(Qt::red));   // the second tile's corner
    EXPECT_EQ(at(t, 10, 10), QColor(Qt::blue));
    fill.SetBackGroundPicturePosition(ppCenterCenter);
    Surface placed(120, 70, SmoothingModeNone);
    fill.Fill(placed.g.get(), MakeRectF(0, 0, 20, 20));
    const QImage &p = placed.done();
    // Centred in 20 × 20, the 4 × 4 picture starts at (20 − 4) / 2 = 8. So (8, 8) is its corner,
    // and (2, 2) lies outside it and stays white.
    EXPECT_EQ(at(p, 8, 8), QColor(Qt::red));
    EXPECT_EQ(at(p, 10, 10), QColor(Qt::blue));
    EXPECT_EQ(at(p, 2, 2), QColor(Qt::white));
}

TEST(Fill, FitPictureSize)
{
    auto eq = [](TGPPointF p, float w, float h) { return p.X == w && p.Y == h; };
    // Stretch keeps the aspect ratio inside the box: 200 × 100 in 100 × 100 scales by 0.5 to 100 ×
    // 50, and 50 × 40 scales up by 2 to 100 × 80, limited by the width. pmNormal keeps the size,
    // and a zero width gives (0, 0).
    EXPECT_TRUE(eq(TGpFill::FitPictureSize(200, 100, 100, 100, pmStretch), 100, 50));
    EXPECT_TRUE(eq(TGpFill::FitPictureSize(50, 40, 100, 100, pmNormal), 50, 40));
    EXPECT_TRUE(eq(TGpFill::FitPictureSize(50, 40, 100, 100, pmStretch), 100, 80));
    EXPECT_TRUE(eq(TGpFill::FitPictureSize(0, 40, 100, 100, pmStretch), 0, 0));
}

TEST(Fill, ChangeEventsAndAssign)
{
    TGpFill fill;
    int changes = 0;
    fill.OnChange = [&](TObject *) { ++changes; };
    // Changes between BeginUpdate and EndUpdate raise no event, and EndUpdate raises none for them
    // here either.
    fill.BeginUpdate();
    fill.SetColor(clRed);
    fill.SetRounding(4);
    fill.SetGlow(gmRadial);
    fill.EndUpdate();
    EXPECT_EQ(changes, 0);
    // Setting a property to the value it already holds raises nothing.
    fill.SetColor(clRed);
    EXPECT_EQ(changes, 0);
    fill.SetColor(clBlue);
    EXPECT_EQ(changes, 1);
    TFont font;
    // Assigning from an object that is not a fill changes nothing and raises no event.
    fill.Assign(&font);
    EXPECT_EQ(changes, 1);
    TGpFill other;
    // Assigning from a fill copies its properties, the ones set inside the update block included.
    other.Assign(&fill);
    EXPECT_EQ(other.Color(), clBlue);
    EXPECT_EQ(other.Rounding(), 4);
    EXPECT_EQ(other.Glow(), gmRadial);
}

namespace {
// Each test gets its own temporary directory, so fill.ini never carries over between tests.
struct IniFixture : ::testing::Test {
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("fill.ini")); }
    // Replaces the file with exactly these bytes, so tests can write records by hand.
    void writeRaw(const QByteArray &text)
    {
        QFile f(path());
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
    }
};
} // namespace

TEST_F(IniFixture, RoundTripWithPictures)
{
    TGpFill a;
    a.SetColor(RGB(1, 2, 3));
    a.SetColorMirror(clWindow);
    a.SetGradientType(gtHatch);
    a.SetHatchStyle_(HatchStyleSolidDiamond);
    a.SetPictureSize(psCustom);
    a.SetOpacityTo(17);
    a.SetRoundingType(rtLeft);
    a.SetGlow(gmRadialGradient);
    TMemoryStream png(EncodedPicture("PNG", 6, 5));
    a.Picture()->LoadFromStream(&png);
    a.SaveToFile(path(), QStringLiteral("Fill"));

    TGpFill b;
    int changes = 0;
    b.OnChange = [&](TObject *) { ++changes; };
    // A whole load raises exactly one change event, not one per key.
    b.LoadFromFile(path(), QStringLiteral("Fill"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(b.Color(), RGB(1, 2, 3));
    EXPECT_EQ(b.ColorMirror(), clWindow);
    EXPECT_EQ(b.GradientType(), gtHatch);
    EXPECT_EQ(b.HatchStyle_(), HatchStyleSolidDiamond);
    EXPECT_EQ(b.PictureSize(), psCustom);
    EXPECT_EQ(b.OpacityTo(), 17);
    EXPECT_EQ(b.RoundingType(), rtLeft);
    EXPECT_EQ(b.Glow(), gmRadialGradient);
    EXPECT_EQ(b.Picture()->Data(), a.Picture()->Data());
    EXPECT_TRUE(b.BackGroundPicture()->Empty());

    TIniFile ini(path());
    // PictureSize is stored as the enumeration's number, and an empty background picture is stored
    // with a text size of 0.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Fill"), QStringLiteral("PictureSize"), -1), int(psCustom));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Fill"), QStringLiteral("ColorMirror"), 0), clWindow);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Fill"), QStringLiteral("BackgroundPictureSize"), -1), 0);
}

TEST_F(IniFixture, ThreeBytePictureIsSixHexDigits)
{
    TGpFill a;
    TMemoryStream three(QByteArray("\x01\xAB\xFF", 3));
    a.Picture()->LoadFromStream(&three);
    a.SaveToFile(path(), QStringLiteral("S"));
    TIniFile ini(path());
    // Each picture byte becomes two upper-case hex digits, and PictureTextSize holds the text's
    // length, 2 × 3 = 6.
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("Picture"), QString()),
              QStringLiteral("01ABFF"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("PictureTextSize"), 0), 6);
}

// Records written before each value had its own key hold the picture
// text's length under "PictureSize".
TEST_F(IniFixture, OldRecordsStillLoad)
{
    // PictureSize=6 here is the six-digit picture text's length. It is not taken as the property,
    // which reads psOriginal, while the hex text still loads.
    writeRaw("[Old]\nColor=255\nPictureWidth=70\nPictureSize=6\nPicture=01ABFF\n"
             "BackgroundPicture=\nBackgroundPictureSize=0\n");
    TGpFill f;
    f.LoadFromFile(path(), QStringLiteral("Old"));
    // Color=255 reads back as clRed.
    EXPECT_EQ(f.Color(), clRed);
    EXPECT_EQ(f.PictureWidth(), 70);
    EXPECT_EQ(f.PictureSize(), psOriginal);
    EXPECT_EQ(f.Picture()->Data(), QByteArray("\x01\xAB\xFF", 3));
}

// Without a "Picture" text the section is no old record: "PictureSize" is
// the property.
TEST_F(IniFixture, PartialSectionReadsPictureSizeAsTheProperty)
{
    // With no Picture key, PictureSize=1 is taken as the property and becomes psCustom.
    writeRaw("[P]\nPictureSize=1\nPictureWidth=80\n");
    TGpFill f;
    f.LoadFromFile(path(), QStringLiteral("P"));
    EXPECT_EQ(f.PictureSize(), psCustom);
    EXPECT_EQ(f.PictureWidth(), 80);
    EXPECT_TRUE(f.Picture()->Empty());
}

// A picture whose last load failed is empty and is saved as no picture,
// not as the bytes it held before.
TEST_F(IniFixture, FailedPictureLoadSavesNoPicture)
{
    TGpFill a;
    TMemoryStream png(EncodedPicture("PNG", 4, 4));
    a.Picture()->LoadFromStream(&png);
    // Loading a missing file fails, and the picture ends empty instead of keeping the PNG loaded
    // before.
    a.Picture()->LoadFromFile(dir.filePath(QStringLiteral("gone.png")));
    ASSERT_TRUE(a.Picture()->Empty());
    a.SaveToFile(path(), QStringLiteral("S"));
    TIniFile ini(path());
    // The default "x" is not returned, so the key exists and holds an empty string.
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("Picture"), QStringLiteral("x")),
              QString());
    TGpFill b;
    b.LoadFromFile(path(), QStringLiteral("S"));
    EXPECT_TRUE(b.Picture()->Empty());
}

TEST_F(IniFixture, EmptySectionChangesNothingAndNotifiesOnce)
{
    writeRaw("[Other]\nColor=1\n");
    TGpFill f;
    f.SetColor(clTeal);
    int changes = 0;
    f.OnChange = [&](TObject *) { ++changes; };
    // A section that is not in the file leaves every value as it was, Color clTeal and ColorTo at
    // clGray, yet still raises one change.
    f.LoadFromFile(path(), QStringLiteral("Empty"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(f.Color(), clTeal);
    EXPECT_EQ(f.ColorTo(), clGray);
}

// A file that holds no fill record (of no kind, another kind's, or the
// record cut short inside its picture text) leaves the fill as it was,
// whatever it raises.
TEST_F(IniFixture, FilesOfNoKindLeaveTheFillAsItWas)
{
    TGpFill saved;
    saved.SetColor(RGB(1, 2, 3));
    saved.SetGradientType(gtHatch);
    TMemoryStream png(EncodedPicture("PNG", 6, 5));
    saved.Picture()->LoadFromStream(&png);
    saved.SaveToFile(path(), QStringLiteral("Fill"));
    QFile record(path());
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const QByteArray whole = record.readAll();
    record.close();

    std::vector<TFileOfNoKind> files = FilesOfNoKind();
    files.push_back({"a plot configuration", "File Type = Plot Config\r\nChannelCount = 1\r\n"});
    // The cut falls 20 bytes after the start of the first "Picture=", so the record ends inside a
    // hex text.
    files.push_back({"the record cut inside its picture", whole.left(whole.indexOf("Picture=") + 20)});
    // Saves a fill to a scratch file and returns the bytes, so fills are compared by their whole
    // written record.
    const auto record_of = [&](TGpFill &f) {
        const QString file = dir.filePath(QStringLiteral("print.ini"));
        QFile::remove(file);
        f.SaveToFile(file, QStringLiteral("Fill"));
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };
    for (const TFileOfNoKind &f : files) {
        SCOPED_TRACE(f.name);
        writeRaw(f.bytes);
        TGpFill fill;
        fill.SetColor(clTeal);
        const QByteArray before = record_of(fill);
        // The load may or may not throw EConvertError; either way the record written afterwards
        // must match the one before.
        try {
            fill.LoadFromFile(path(), QStringLiteral("Fill"));
        } catch (const EConvertError &) {
        }
        EXPECT_EQ(record_of(fill), before);
    }
}

// A bad record is refused whole: nothing of it is applied.
TEST_F(IniFixture, BadRecordsAreRefusedBeforeAnythingIsApplied)
{
    struct Case { const char *text; };
    // Each case fails one check: a non-hex digit, a text size unlike the text's length, an odd
    // digit count or an oversize length. Others have a bad background text, an enumeration or byte
    // out of range, a number too large for its property, text that is not a whole number, or a
    // negative or 32-bit-wrapping value.
    const Case cases[] = {
        {"[F]\nColor=255\nPicture=01AG\nPictureTextSize=4\n"},
        {"[F]\nColor=255\nPicture=01AB\nPictureTextSize=8\n"},
        {"[F]\nColor=255\nPicture=01A\nPictureTextSize=3\n"},
        {"[F]\nColor=255\nPicture=01AB\nPictureTextSize=2000000000\n"},
        {"[F]\nColor=255\nBackgroundPicture=zz\nBackgroundPictureSize=2\n"},
        {"[F]\nColor=255\nGradientType=11\n"},
        {"[F]\nColor=255\nOpacity=256\n"},
        {"[F]\nColor=255\nHatchStyle=-1\n"},
        {"[F]\nColor=255\nRounding=2147483647\n"},
        {"[F]\nColor=255\nPictureWidth=-40000\n"},
        {"[F]\nColor=255\nShadowOffset=1073741824\n"},
        // A number that is none: the INI reader's default for it is not taken.
        {"[F]\nColor=255\nBorderWidth=2x\n"},
        {"[F]\nColor=255\nOpacity=\n"},
        {"[F]\nColor=255\nGradientType=1.0\n"},
        {"[F]\nColor=255\nAngle=4294967296\n"},
        {"[F]\nBorderColor=red\nColor=255\n"},
        {"[F]\nColor=255\nPicture=01AB\nPictureTextSize=4 4\n"},
        {"[F]\nColor=255\nPicture=01AB\nPictureTextSize=4\nBackgroundPictureSize=O\n"},
        {"[F]\nColor=255\nPicture=\nPictureSize=0x\n"}, // an old record's picture length
        // A length below 0, and values that would wrap past 32 bits into
        // a property's range.
        {"[F]\nColor=255\nPicture=01AB\nPictureTextSize=-2\n"},
        {"[F]\nColor=255\nBackgroundPicture=01AB\nBackgroundPictureSize=-4\n"},
        {"[F]\nColor=255\nPicture=01AB\nPictureSize=-4\n"},
        {"[F]\nColor=255\nBackGroundPictureLeft=4294967295\n"},
        {"[F]\nColor=255\nPictureWidth=4294934529\n"},
        {"[F]\nColor=255\nRounding=0xFFFFFFFF\n"},
        {"[F]\nColor=255\nBorderWidth=$FFFFFFFE\n"},
        {"[F]\nColor=255\nAngle=4294967295\n"},
        {"[F]\nColor=255\nAngle=2147483648\n"},
    };
    for (const Case &c : cases) {
        writeRaw(c.text);
        // Even where Color=255 precedes the bad key it must not be applied: the fill keeps
        // clSilver and an empty picture, and raises no change.
        TGpFill f;
        int changes = 0;
        f.OnChange = [&](TObject *) { ++changes; };
        EXPECT_THROW(f.LoadFromFile(path(), QStringLiteral("F")), EConvertError) << c.text;
        EXPECT_EQ(f.Color(), clSilver) << c.text;
        EXPECT_TRUE(f.Picture()->Empty());
        EXPECT_EQ(changes, 0);
    }
    // Without a preceding Color key, a non-hex digit must still give the message checked below.
    writeRaw("[F]\nPicture=01AG\nPictureTextSize=4\n");
    TGpFill f;
    try {
        f.LoadFromFile(path(), QStringLiteral("F"));
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No Hex-Number"));
    }
}

// Every number of the record, found from the fill's own list, given values
// past 32 bits and past the signed range: each is refused with the fill as it
// was, or read as written (a colour as its 32-bit pattern). None wraps.
TEST_F(IniFixture, NoNumberOfTheRecordWraps)
{
    TGpFill fresh;
    fresh.SaveToFile(path(), QStringLiteral("F"));
    TMemIniFile saved(path());
    int numbers = 0;
    // Only ordinal properties whose key a fresh fill writes are tried, and more than 30 are
    // expected, so a shrunken list fails.
    for (const TPropInfo &p : GetPropList(&fresh)) {
        if (!p.IsOrdinal() || !saved.ValueExists(QStringLiteral("F"), p.Name))
            continue;
        ++numbers;
        // 4294967295 and 4294934529 would wrap to −1 and −32767 in 32 bits, while 2147483648 and
        // −2147483649 lie just past the signed 32-bit range.
        for (const long long written : {4294967295LL, 4294934529LL, 2147483648LL, -2147483649LL}) {
            SCOPED_TRACE(p.Name.toStdString() + "=" + std::to_string(written));
            writeRaw("[F]\n" + p.Name.toLatin1() + "=" + QByteArray::number(written) + "\n");
            TGpFill fill;
            try {
                fill.LoadFromFile(path(), QStringLiteral("F"));
            } catch (const EConvertError &) {
                // On refusal the property must still hold the fresh fill's value.
                EXPECT_EQ(GetOrdProp(&fill, p), GetOrdProp(&fresh, p));
                continue;
            }
            const long long read = GetOrdProp(&fill, p);
            // Colours compare as 32-bit patterns, so 4294967295 counts as read as written if the
            // colour holds all bits set.
            if (p.Name.contains(QLatin1String("Color")))
                EXPECT_EQ(std::uint32_t(read), std::uint32_t(written));
            else
                EXPECT_EQ(read, written);
        }
    }
    EXPECT_GT(numbers, 30);
}

// A saved record cut at every offset and changed at every byte: the load
// refuses it and leaves the fill as it was, or every number the section holds
// is the fill's value now, and a key the section lacks left its value as it
// was. The damaged text is read as a file's would be, without the file.
TEST_F(IniFixture, EveryCutAndChangedByteRefusesOrLoadsWhatTheRecordSays)
{
    TGpFill saved; // values apart from a new fill's
    saved.SetColor(RGB(1, 2, 3));
    saved.SetGradientType(gtHatch);
    saved.SetPictureWidth(33);
    saved.SetOpacity(9);
    saved.SetBorderWidth(7);
    saved.SetGlow(gmRadial);
    saved.SaveToFile(path(), QStringLiteral("F"));
    QFile record(path());
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const QByteArray whole = record.readAll();
    record.close();
    const QString section = QStringLiteral("F");
    // Each call parses the given bytes into lines and gives them to a fresh in-memory INI reader,
    // so every cut or change gets its own reader.
    const auto iniOf = [&](const QByteArray &bytes) {
        auto ini = std::make_unique<TMemIniFile>(dir.filePath(QStringLiteral("none.ini")));
        TStringList lines;
        lines.SetText(QString::fromUtf8(bytes));
        ini->SetStrings(&lines);
        return ini;
    };

    TGpFill fresh;
    std::vector<const TPropInfo *> numbers; // the record's numbers that are properties
    // Collects the ordinal properties whose key the undamaged record holds; these are checked
    // after each load that succeeds.
    for (const TPropInfo &p : GetPropList(&fresh))
        if (p.IsOrdinal() && iniOf(whole)->ValueExists(section, p.Name))
            numbers.push_back(&p);
    ASSERT_GT(numbers.size(), 30u);
    int refused = 0, loaded = 0;
    // ForEachCutAndChange passes each truncated or byte-changed copy of the record, with a
    // description of the damage.
    ForEachCutAndChange(whole, FileForm::Text, [&](const std::string &what, const QByteArray &bytes) {
        SCOPED_TRACE(what);
        const std::unique_ptr<TMemIniFile> ini = iniOf(bytes);
        TGpFill fill;
        try {
            fill.LoadFromFile(ini.get(), section);
        } catch (const EConvertError &) {
            ++refused;
            for (const TPropInfo &p : GetPropList(&fresh)) {
                if (p.IsOrdinal()) {
                    ASSERT_EQ(GetOrdProp(&fill, p), GetOrdProp(&fresh, p)) << p.Name.toStdString();
                }
            }
            ASSERT_TRUE(fill.Picture()->Empty());
            ASSERT_TRUE(fill.BackGroundPicture()->Empty());
            return;
        }
        ++loaded;
        // An old record keeps its picture text's length under "PictureSize".
        const bool oldRecord = !ini->ValueExists(section, QStringLiteral("PictureTextSize"))
                               && ini->ValueExists(section, QStringLiteral("Picture"));
        for (const TPropInfo *p : numbers) {
            const long long now = GetOrdProp(&fill, *p);
            // A key missing from the damaged section must leave the fresh value.
            if (!ini->ValueExists(section, p->Name) || (oldRecord && p->Name == QLatin1String("PictureSize"))) {
                ASSERT_EQ(now, GetOrdProp(&fresh, *p)) << p->Name.toStdString();
                continue;
            }
            int v = 0;
            // A key that is present must parse as a whole number, and the property must equal it;
            // a load never takes a default for text that is not a number.
            ASSERT_TRUE(TryStrToInt(ini->ReadString(section, p->Name, QString()), v))
                << p->Name.toStdString() << " loaded from no number";
            ASSERT_EQ(int(now), v) << p->Name.toStdString();
        }
    });
    // Both outcomes must occur, so the damage covers both refused and accepted loads.
    EXPECT_GT(refused, 0);
    EXPECT_GT(loaded, 0);
}

TEST(Fill, ClipboardRoundTrip)
{
    TGpFill a;
    a.SetColor(clLime);
    a.SetShadowType(stSurround);
    a.SetPictureAspectMode(pmNormal);
    TMemoryStream png(EncodedPicture("PNG", 3, 2));
    a.Picture()->LoadFromStream(&png);
    a.SaveToClipBoard();
    TGpFill b;
    // Rounding 9 on the target shows that the load writes Rounding, even though the source holds
    // 0.
    b.SetRounding(9);
    b.LoadFromClipBoard();
    EXPECT_EQ(b.Color(), clLime);
    EXPECT_EQ(b.ShadowType(), stSurround);
    EXPECT_EQ(b.PictureAspectMode(), pmNormal);
    EXPECT_EQ(b.Rounding(), 0);  // always stored
    EXPECT_EQ(b.Picture()->Data(), a.Picture()->Data());
}

// Damaged clipboard data is refused whole, quickly: nothing of it is set and
// no change is raised.
TEST(Fill, DamagedClipboardDataIsRefusedWhole)
{
    // The fill's clipboard data goes under the format registered with this name.
    const unsigned format = RegisterClipboardFormat(QStringLiteral("GDI+ Fill"));
    // A stream that starts well (a colour) and then goes wrong.
    auto stream = [](const std::function<void(TWriter &)> &rest, bool end = true) {
        // Each stream writes a valid Color of 255 first, then the case's part, then the list end
        // unless end is false.
        TMemoryStream s;
        TWriter w(&s);
        w.WritePropName("SaveObject.Color");
        w.WriteInteger(255);
        rest(w);
        if (end)
            w.WriteListEnd();
        return s.Bytes();
    };
    QByteArray truncated = stream([](TWriter &) {});
    // Dropping the last byte removes the list end.
    truncated.chop(1);
    QByteArray hugeBlock = stream([](TWriter &w) { w.WritePropName("SaveObject.Picture.Data"); }, false);
    // A binary block whose four-byte length claims far more data than the two bytes that follow.
    hugeBlock.append(char(vaBinary)).append(QByteArray("\xFF\xFF\xFF\x7F", 4)).append("AB");
    // The cases cover an enumeration out of range or named by an unknown identifier, a value too
    // large, a string where a number belongs and an unknown property. They also cover a cut
    // stream, an oversize block and bytes that are no stream at all.
    const QByteArray cases[] = {
        stream([](TWriter &w) { w.WritePropName("SaveObject.GradientType"), w.WriteInteger(11); }),
        stream([](TWriter &w) { w.WritePropName("SaveObject.GradientType"), w.WriteIdent("gtSideways"); }),
        stream([](TWriter &w) { w.WritePropName("SaveObject.Opacity"), w.WriteInteger(300); }),
        stream([](TWriter &w) { w.WritePropName("SaveObject.Rounding"), w.WriteInteger(99999999); }),
        stream([](TWriter &w) { w.WritePropName("SaveObject.Rounding"), w.WriteString("5"); }),
        stream([](TWriter &w) { w.WritePropName("SaveObject.Nothing"), w.WriteInteger(1); }),
        truncated,
        hugeBlock,
        QByteArray("not a stream"),
    };
    for (const QByteArray &data : cases) {
        Clipboard()->SetBuffer(format, data);
        TGpFill f;
        int changes = 0;
        f.OnChange = [&](TObject *) { ++changes; };
        // Some Exception must be thrown, and the Color of 255, which came first in the stream,
        // must not have been applied.
        EXPECT_THROW(f.LoadFromClipBoard(), Exception) << data.toHex().left(80).constData();
        EXPECT_EQ(f.Color(), clSilver);
        EXPECT_EQ(f.GradientType(), gtVertical);
        EXPECT_TRUE(f.Picture()->Empty());
        EXPECT_EQ(changes, 0);
    }
    // Another format on the clipboard: nothing happens.
    Clipboard()->Clear();
    TGpFill f;
    // With no fill data on the clipboard, the load returns without throwing and changes nothing.
    f.LoadFromClipBoard();
    EXPECT_EQ(f.Color(), clSilver);
}

// The clipboard holds the fill's properties as a component stream of nested
// "SaveObject" names: only values away from their defaults, the always-stored
// ones, enumerations by name.
TEST(Fill, ClipboardHoldsTheComponentStreamOfTheFill)
{
    TGpFill a;
    a.SetGradientType(gtRadial);
    a.SaveToClipBoard();
    // Reads the raw clipboard bytes back as a component stream.
    TMemoryStream s(Clipboard()->GetBuffer(RegisterClipboardFormat(QStringLiteral("GDI+ Fill"))));
    TReader r(&s);
    QStringList names;
    // Reads every name in order; values other than GradientType are skipped so the reader stays
    // aligned.
    while (!r.EndOfList()) {
        names << r.ReadPropName();
        if (names.last() == "SaveObject.GradientType")
            EXPECT_EQ(r.ReadIdent(), "gtRadial");
        else
            r.SkipValue();
    }
    // A fill with only GradientType changed writes exactly these seven names in this order, and
    // GradientType is written as its identifier.
    EXPECT_EQ(names, (QStringList{"SaveObject.ColorMirror", "SaveObject.ColorMirrorTo", "SaveObject.GradientType",
                                  "SaveObject.BorderColor", "SaveObject.Rounding", "SaveObject.ShadowOffset",
                                  "SaveObject.Glow"}));
}

// The largest values a record may hold paint in bounded time, whatever the
// shadow, body and glow: they cost about what small values do.
TEST_F(IniFixture, LargestStoredValuesPaintQuickly)
{
    // Section L holds the largest values a record may hold and section S the same keys with small
    // values, so the two runs differ only in size.
    writeRaw("[L]\nRounding=32767\nShadowOffset=32767\nBorderWidth=32767\nBorderColor=0\n"
             "PictureWidth=32767\nPictureHeight=-32767\nPictureLeft=32767\nPictureTop=-32767\n"
             "ColorMirror=255\nGlow=3\n"
             "[S]\nRounding=3\nShadowOffset=3\nBorderWidth=3\nBorderColor=0\n"
             "PictureWidth=30\nPictureHeight=-30\nPictureLeft=30\nPictureTop=-30\n"
             "ColorMirror=255\nGlow=3\n");
    // The record's fill, with a picture and the focus, painted with every
    // shadow, body and picture size and place.
    auto paintAll = [&](const char *section) {
        TGpFill f;
        f.LoadFromFile(path(), QString::fromLatin1(section));
        TMemoryStream png(EncodedPicture("PNG", 4, 4));
        f.Picture()->LoadFromStream(&png);
        f.Focus = true;
        // 3 shadows × 3 kinds × 2 sizes × 3 positions gives 54 antialiased paints per section.
        for (TShadowType shadow : {stRightBottom, stBottom, stSurround})
            for (TSmGradientType kind : {gtVertical, gtRadial, gtHatch}) {
                for (TFillPictureSize size : {psOriginal, psCustom})
                    for (TFillPicturePosition pos : {ppCustom, ppStretched, ppBottomRight}) {
                        f.SetShadowType(shadow);
                        f.SetGradientType(kind);
                        f.SetGradientMirrorType(kind);
                        f.SetPictureSize(size);
                        f.SetPicturePosition(pos);
                        Surface s(120, 70, SmoothingModeAntiAlias);
                        f.Fill(s.g.get(), MakeRectF(0, 0, 100, 50));
                    }
            }
        return f.Rounding();
    };
    int rounding = 0;
    // The growth CpuGrowth reports from the small run to the large one must stay under 8.
    EXPECT_LT(CpuGrowth([&] { paintAll("S"); }, [&] { rounding = paintAll("L"); }), 8);
    // Reading Rounding back as 32767 shows the large values were loaded, not replaced.
    EXPECT_EQ(rounding, 32767);
}
