// Status answers, matrices, fonts, text measuring and images.

#include "GdipTestCanvas.h"

#include <QBuffer>
#include <gtest/gtest.h>

TEST(GdipObjects, NullHandlesAnswerInvalidParameter)
{
    // A null matrix, graphics or brush handle gives InvalidParameter. For GdipFillRectangle both
    // handles are null, so either check would answer.
    EXPECT_EQ(GdipDeleteMatrix(nullptr), InvalidParameter);
    EXPECT_EQ(GdipFillRectangle(nullptr, nullptr, 0, 0, 1, 1), InvalidParameter);
    EXPECT_EQ(GdipSetSmoothingMode(nullptr, SmoothingModeAntiAlias), InvalidParameter);
    REAL e[6];
    EXPECT_EQ(GdipGetMatrixElements(nullptr, e), InvalidParameter);
}

TEST(GdipObjects, AllocationNeedsAStartedService)
{
    uintptr_t token = 0;
    GdiplusStartupInput in;
    // Startup with a default input succeeds. The token it gives is handed back to GdiplusShutdown
    // at the end, and the GdipAlloc block is taken and freed while this startup is in effect.
    ASSERT_EQ(GdiplusStartup(&token, &in, nullptr), Ok);
    void *p = GdipAlloc(16);
    EXPECT_NE(p, nullptr);
    GdipFree(p);
    GdiplusStartupInput wrong;
    // Version 2 is refused with UnsupportedGdiplusVersion, so t2 is never shut down; only the
    // first token is.
    wrong.GdiplusVersion = 2;
    uintptr_t t2 = 0;
    EXPECT_EQ(GdiplusStartup(&t2, &wrong, nullptr), UnsupportedGdiplusVersion);
    GdiplusShutdown(token);
}

TEST(GdipObjects, MatrixOperations)
{
    GpMatrix *m = nullptr;
    GdipCreateMatrix(&m);
    BOOL id = 0;
    GdipIsMatrixIdentity(m, &id);
    EXPECT_TRUE(id);
    // Translate appends and rotate prepends, so the rotation applies to points first even though
    // it is called second.
    GdipTranslateMatrix(m, 10, 0, MatrixOrderAppend);
    GdipRotateMatrix(m, 90, MatrixOrderPrepend);
    GpPointF p{1, 0};
    GdipTransformMatrixPoints(m, &p, 1);
    // Rotated first (prepended), then moved: (1, 0) -> (0, 1) -> (10, 1).
    EXPECT_NEAR(p.X, 10, 1e-5);
    EXPECT_NEAR(p.Y, 1, 1e-5);
    GpPointF v{1, 0};
    // A vector transform leaves out the translation, so (1, 0) only rotates to (0, 1).
    GdipVectorTransformMatrixPoints(m, &v, 1);
    EXPECT_NEAR(v.X, 0, 1e-5);
    EXPECT_NEAR(v.Y, 1, 1e-5);
    // Rows (1, 2) and (2, 4) are proportional, so the determinant is 1*4 - 2*2 = 0. Inversion
    // fails, and the invertible flag, preset to 1, comes back false.
    GdipSetMatrixElements(m, 1, 2, 2, 4, 0, 0);
    EXPECT_EQ(GdipInvertMatrix(m), InvalidParameter);
    BOOL inv = 1;
    GdipIsMatrixInvertible(m, &inv);
    EXPECT_FALSE(inv);
    const GpRectF r{0, 0, 10, 10};
    // The rectangle's top-left, top-right and bottom-left corners map to (5, 5), (25, 5) and (5,
    // 15). The far corner (10, 10) then lands at (5 + 20 + 0, 5 + 0 + 10) = (25, 15).
    const GpPointF plg[3] = {{5, 5}, {25, 5}, {5, 15}};
    GpMatrix *m3 = nullptr;
    ASSERT_EQ(GdipCreateMatrix3(&r, plg, &m3), Ok);
    GpPointF q{10, 10};
    GdipTransformMatrixPoints(m3, &q, 1);
    EXPECT_NEAR(q.X, 25, 1e-4);
    EXPECT_NEAR(q.Y, 15, 1e-4);
    GdipDeleteMatrix(m3);
    GdipDeleteMatrix(m);
}

TEST(GdipObjects, UnknownFamilyIsNotFound)
{
    GpFontFamily *f = nullptr;
    const std::u16string name = u"No Such Family 4711";
    // A missing family answers FontFamilyNotFound and leaves the out pointer null. A font of size
    // 0 is refused, while 12 pixels of the generic sans family is accepted.
    EXPECT_EQ(GdipCreateFontFamilyFromName(name.c_str(), nullptr, &f), FontFamilyNotFound);
    EXPECT_EQ(f, nullptr);
    GpFontFamily *sans = nullptr;
    ASSERT_EQ(GdipGetGenericFontFamilySansSerif(&sans), Ok);
    GpFont *font = nullptr;
    EXPECT_EQ(GdipCreateFont(sans, 0, 0, UnitPixel, &font), InvalidParameter);
    EXPECT_EQ(GdipCreateFont(sans, 12, 0, UnitPixel, &font), Ok);
    GdipDeleteFont(font);
    GdipDeleteFontFamily(sans);
}

namespace {
// Measures s and returns only the bounding box. The zero layout rectangle is the default used for
// unwrapped measuring, and lines, when given, receives the number of lines laid out.
GpRectF measure(GpGraphics *g, GpFont *font, const std::u16string &s, const GpStringFormat *fmt,
                GpRectF layout = {0, 0, 0, 0}, INT *lines = nullptr)
{
    GpRectF box{};
    GdipMeasureString(g, s.c_str(), INT(s.size()), font, &layout, fmt, &box, nullptr, lines);
    return box;
}
} // namespace

TEST(GdipObjects, MeasuringIgnoresTrailingBlanksAndWraps)
{
    GdipTestCanvas c;
    GpFontFamily *sans = nullptr;
    GdipGetGenericFontFamilySansSerif(&sans);
    GpFont *font = nullptr;
    GdipCreateFont(sans, 12, 0, UnitPoint, &font);
    // Without a format, the trailing blank of "ab " adds no width, while the extra letter of "abi"
    // does.
    const GpRectF ab = measure(c.g, font, u"ab", nullptr);
    const GpRectF abBlank = measure(c.g, font, u"ab ", nullptr);
    const GpRectF abi = measure(c.g, font, u"abi", nullptr);
    EXPECT_FLOAT_EQ(ab.Width, abBlank.Width);
    EXPECT_GT(abi.Width, ab.Width);
    GpStringFormat *trailing = nullptr;
    GdipCreateStringFormat(StringFormatFlagsMeasureTrailingSpaces, 0, &trailing);
    EXPECT_GT(measure(c.g, font, u"ab ", trailing).Width, ab.Width);
    // Padding of a sixth of the em on both sides: 16 px em -> > 5 px extra.
    EXPECT_GT(ab.Width, 5);
    INT lines = 0;
    // A 60-wide layout box forces the six words onto more than two lines, none wider than the box.
    // With StringFormatFlagsNoWrap the same text stays on one line.
    const GpRectF wrapped = measure(c.g, font, u"one two three four five six", nullptr,
                                    {0, 0, 60, 1000}, &lines);
    EXPECT_GT(lines, 2);
    EXPECT_LE(wrapped.Width, 60);
    GpStringFormat *nowrap = nullptr;
    GdipCreateStringFormat(StringFormatFlagsNoWrap, 0, &nowrap);
    measure(c.g, font, u"one two three four five six", nowrap, {0, 0, 60, 1000}, &lines);
    EXPECT_EQ(lines, 1);
    // A given length stops at the terminator of the text.
    GpRectF box{}, layout{0, 0, 0, 0};
    const char16_t text[] = u"ab";
    EXPECT_EQ(GdipMeasureString(c.g, text, 1000, font, &layout, nullptr, &box, nullptr, nullptr), Ok);
    EXPECT_FLOAT_EQ(box.Width, ab.Width);
    GdipDeleteStringFormat(trailing);
    GdipDeleteStringFormat(nowrap);
    GdipDeleteFont(font);
    GdipDeleteFontFamily(sans);
}

TEST(GdipObjects, DrawnTextStaysInItsClippedRectangle)
{
    GdipTestCanvas c(120, 40, SmoothingModeNone);
    GpFontFamily *sans = nullptr;
    GdipGetGenericFontFamilySansSerif(&sans);
    GpFont *font = nullptr;
    GdipCreateFont(sans, 20, FontStyleBold, UnitPixel, &font);
    SolidBrush black(0xFF000000);
    const std::u16string s = u"WWWWWWWWWW";
    // Ten bold W glyphs at 20 pixels are far wider than this 50-pixel box, and NoWrap keeps them
    // on one line. So only clipping to r keeps them from running past x 60.
    const GpRectF r{10, 5, 50, 30};
    GpStringFormat *nowrap = nullptr;
    GdipCreateStringFormat(StringFormatFlagsNoWrap, 0, &nowrap);
    // A length of -1 takes the text up to its terminator.
    ASSERT_EQ(GdipDrawString(c.g, s.c_str(), -1, font, &r, nowrap, black.brush()), Ok);
    c.done();
    int inside = 0, outside = 0;
    // Every inked pixel is counted as inside or outside r (x 10 to 60, y 5 to 35, ends exclusive).
    // None may be outside, and more than 50 inside shows the text was drawn at all.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            (x >= 10 && x < 60 && y >= 5 && y < 35 ? inside : outside) += c.ink(x, y) > 0;
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
    GdipDeleteStringFormat(nowrap);
    GdipDeleteFont(font);
    GdipDeleteFontFamily(sans);
}

namespace {
// Qt writes no GIF: a 1 x 1 picture, byte by byte.
QByteArray tinyGif()
{
    static const unsigned char bytes[] = {
        'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0,
        0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0x02, 0x02, 0x44, 0x01, 0, 0x3B};
    // sizeof bytes counts every byte of the table, so the zeros in it do not cut the array short
    // as they would a C string.
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

QByteArray encoded(const char *format, int w, int h)
{
    // For GIF the requested size is ignored and the fixed picture is returned, which is why the
    // decode test expects 1 by 1 for it.
    if (qstrcmp(format, "GIF") == 0)
        return tinyGif();
    // Every other format gets a w by h picture in the colour (10, 200, 30) with a red pixel at (0,
    // 0). The draw tests use that corner to tell where the picture landed.
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(QColor(10, 200, 30));
    img.setPixelColor(0, 0, QColor(255, 0, 0));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return bytes;
}

// bytes is taken by value, so the QBuffer reads a copy that lives for the whole call.
Status load(QByteArray bytes, GpImage **img)
{
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    return GdipLoadImageFromStream(&buf, img);
}
} // namespace

TEST(GdipObjects, ImagesDecodeWithTheirFormat)
{
    struct Case { const char *fmt; GUID raw; };
    // Each format is encoded by Qt, or by hand for GIF, then decoded here. It must keep its size
    // and report the matching raw-format GUID.
    for (const Case &k : {Case{"PNG", ImageFormatPNG}, Case{"JPEG", ImageFormatJPEG},
                          Case{"BMP", ImageFormatBMP}, Case{"GIF", ImageFormatGIF}}) {
        GpImage *img = nullptr;
        ASSERT_EQ(load(encoded(k.fmt, 7, 5), &img), Ok) << k.fmt;
        UINT w = 0, h = 0;
        GdipGetImageWidth(img, &w);
        GdipGetImageHeight(img, &h);
        const bool gif = k.raw == ImageFormatGIF;
        EXPECT_EQ(w, gif ? 1u : 7u);
        EXPECT_EQ(h, gif ? 1u : 5u);
        GUID raw{};
        GdipGetImageRawFormat(img, &raw);
        EXPECT_TRUE(raw == k.raw) << k.fmt;
        GdipDisposeImage(img);
    }
    GpImage *none = nullptr;
    // Empty data gives InvalidParameter, and bytes that are no known picture give
    // UnknownImageFormat; no image is handed out.
    EXPECT_EQ(load(QByteArray(), &none), InvalidParameter);
    EXPECT_EQ(load(QByteArray("not a picture at all"), &none), UnknownImageFormat);
    EXPECT_EQ(none, nullptr);
}

TEST(GdipObjects, DamagedPicturesFail)
{
    QByteArray png = encoded("PNG", 300, 300);
    // The cuts fall at the end of the 8-byte PNG signature, inside and at the end (33) of the
    // header chunk, at 60, and at half the file. Only that each load returns is tested, and a cut
    // that still decodes is disposed.
    for (int cut : {8, 20, 33, 60, int(png.size()) / 2}) {
        GpImage *img = nullptr;
        const Status s = load(png.left(cut), &img);
        if (s == Ok)
            GdipDisposeImage(img);
    }
    QByteArray huge = png;
    // Offset 16 is the most significant byte of the big-endian width in the PNG header chunk. The
    // width becomes enormous, and the load must not succeed.
    huge[16] = char(0x7F);  // width 0x7F00012C
    GpImage *img = nullptr;
    EXPECT_NE(load(huge, &img), Ok);
}

TEST(GdipObjects, PicturesDrawPixelExactAtWholeCoordinates)
{
    GpImage *img = nullptr;
    ASSERT_EQ(load(encoded("PNG", 4, 4), &img), Ok);
    for (SmoothingMode mode : {SmoothingModeNone, SmoothingModeAntiAlias}) {
        GdipTestCanvas c(10, 10, mode);
        // The 4 by 4 picture placed at (3, 2) covers x 3 to 6 and y 2 to 5. Its red corner lands
        // on (3, 2) and its fill on (4, 3), while (7, 2), just to its right, stays white in both
        // smoothing modes.
        GdipDrawImageI(c.g, img, 3, 2);
        const QImage &im = c.done();
        EXPECT_EQ(im.pixel(3, 2), qRgb(255, 0, 0)) << mode;
        EXPECT_EQ(im.pixel(4, 3), qRgb(10, 200, 30)) << mode;
        EXPECT_EQ(im.pixel(7, 2), qRgb(255, 255, 255)) << mode;
    }
    GdipDisposeImage(img);
}

TEST(GdipObjects, ColorKeyMakesPixelsTransparent)
{
    GpImage *img = nullptr;
    ASSERT_EQ(load(encoded("PNG", 4, 4), &img), Ok);
    GpImageAttributes *ia = nullptr;
    GdipCreateImageAttributes(&ia);
    // The key range is the single colour that encoded fills with. So the fill drops out and shows
    // the white canvas at (2, 2), while the red corner is still drawn.
    GdipSetImageAttributesColorKeys(ia, ColorAdjustTypeDefault, 1, 0xFF0AC81E, 0xFF0AC81E);
    GdipTestCanvas c(10, 10, SmoothingModeNone);
    GdipDrawImageRectRect(c.g, img, 0, 0, 4, 4, 0, 0, 4, 4, UnitPixel, ia, nullptr, nullptr);
    const QImage &im = c.done();
    EXPECT_EQ(im.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(im.pixel(2, 2), qRgb(255, 255, 255));
    GdipDisposeImageAttributes(ia);
    GdipDisposeImage(img);
}

// A colour-keyed draw adjusts only what shows: a small canvas that sees a
// window of the drawn picture gets the same pixels as a large one that sees
// it whole, unscaled, scaled up, down and far down, and under a clip.
TEST(GdipObjects, ColorKeyedDrawsOfAWindowMatchTheWholeDraw)
{
    QImage pattern(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            pattern.setPixel(x, y, (x + 2 * y) % 3 == 0 ? qRgb(10, 200, 30) : qRgb(x * 6, y * 8, 200 - x * 4));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    pattern.save(&buf, "PNG");
    GpImage *img = nullptr;
    ASSERT_EQ(load(bytes, &img), Ok);
    GpImageAttributes *ia = nullptr;
    GdipCreateImageAttributes(&ia);
    GdipSetImageAttributesColorKeys(ia, ColorAdjustTypeDefault, 1, 0xFF0AC81E, 0xFF0AC81E);
    struct Case {
        REAL x, y, w, h;
        // Each case gives the destination rectangle in window coordinates, mostly starting left of
        // and above the window. The sizes scale the 40 by 30 source up, down or not at all, and
        // clip adds a clip on the window canvas only.
        bool clip;
    } cases[] = {
        {-7, -5, 40, 30, false}, {-13, -9, 60, 45, false}, {-3, -4, 20, 15, false},
        {-150, -120, 400, 300, false}, {1, 2, 4, 3, false}, {-7, -5, 40, 30, true}, {-13.5f, -9.25f, 61, 47, true},
    };
    constexpr int kOffset = 20;
    for (const Case &k : cases) {
        // whole draws each case shifted by kOffset, so window pixel (x, y) must match whole pixel
        // (x + 20, y + 20). The largest case ends at (270, 200) after the shift, inside 450 by
        // 360.
        GdipTestCanvas whole(450, 360, SmoothingModeNone), window(20, 20, SmoothingModeNone);
        GdipDrawImageRectRect(whole.g, img, k.x + kOffset, k.y + kOffset, k.w, k.h, 0, 0, 40, 30, UnitPixel, ia,
                              nullptr, nullptr);
        if (k.clip)
            GdipSetClipRect(window.g, 4, 3, 9, 11, CombineModeReplace);
        GdipDrawImageRectRect(window.g, img, k.x, k.y, k.w, k.h, 0, 0, 40, 30, UnitPixel, ia, nullptr, nullptr);
        const QImage &a = whole.done(), &b = window.done();
        int differing = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                if (k.clip && (x < 4 || x >= 13 || y < 3 || y >= 14))
                    continue;
                const QRgb p = a.pixel(x + kOffset, y + kOffset), q = b.pixel(x, y);
                // Rounding may shift each channel by up to 2 levels; anything more counts the
                // pixel as differing.
                if (std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2 ||
                    std::abs(qBlue(p) - qBlue(q)) > 2)
                    ++differing;
            }
        EXPECT_EQ(differing, 0) << k.x << "," << k.y << " " << k.w << "x" << k.h;
    }
    GdipDisposeImageAttributes(ia);
    GdipDisposeImage(img);
}

TEST(GdipObjects, BitmapGraphicsDrawsIntoTheBitmap)
{
    GpBitmap *bmp = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(8, 8, 0, PixelFormat32bppARGB, nullptr, &bmp), Ok);
    GpGraphics *g = nullptr;
    ASSERT_EQ(GdipGetImageGraphicsContext(bmp, &g), Ok);
    // While a graphics context is open on the bitmap, disposing the bitmap answers ObjectBusy and
    // leaves it usable. After GdipDeleteGraphics the cleared colour is in the bitmap, and disposal
    // succeeds.
    EXPECT_EQ(GdipDisposeImage(bmp), ObjectBusy);
    GdipGraphicsClear(g, 0xFF102030);
    GdipDeleteGraphics(g);
    ARGB px = 0;
    GdipBitmapGetPixel(bmp, 5, 5, &px);
    EXPECT_EQ(px, 0xFF102030u);
    EXPECT_EQ(GdipDisposeImage(bmp), Ok);
}
