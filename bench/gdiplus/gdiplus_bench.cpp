// Hot paths of the styled controls: the value edit box's fill (216 boxes per
// full repaint of the main window) and drawing a picture decoded at every
// draw against drawing a kept decode; and paints whose stored values lie far
// beyond what they draw, each figure printed beside its budget (counter
// budget_ms).

#include "GdipFlat.h"
#include "GpFill.h"
#include "GpPicture.h"
#include "SmGDIP.h"
#include "SmProgressBar.h"

#include "Form.h"
#include "Stream.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// One box as the rounded value edit box paints it: a temporary fill in the
// box colour with a border, anti-aliased, into its rectangle.
void paintEditBox(QPainter &painter, int x, int y, TColor color)
{
    TGpFill fill;
    fill.SetBorderColor(ColorToRGB(clGray));
    fill.SetRounding(4);
    fill.SetRoundingType(rtBoth);
    fill.SetColor(color);
    fill.SetColorTo(color);
    fill.SetColorMirror(color);
    fill.SetColorMirrorTo(color);
    TGPGraphics g(&painter);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    fill.Fill(&g, MakeRectF(REAL(x + 2), REAL(y), REAL(60 - 1 - 2 - 2), REAL(20 - 1)));
}

void BM_ValueEditBoxFullRepaint(benchmark::State &state)
{
    QImage window(1280, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&window);
        for (int i = 0; i < 216; ++i)
            paintEditBox(painter, (i % 18) * 70, (i / 18) * 30, clWhite);
    }
    state.SetItemsProcessed(state.iterations() * 216);
}
BENCHMARK(BM_ValueEditBoxFullRepaint)->Unit(benchmark::kMillisecond);

QByteArray jpegPage()
{
    QImage img(600, 100, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(x % 256, y * 2, (x * y) % 256));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG");
    return bytes;
}

// The picture decoded from its bytes for every draw.
void BM_Picture1000DrawsDecodedEachTime(benchmark::State &state)
{
    QByteArray bytes = jpegPage();
    QImage target(640, 120, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&target);
        TGPGraphics g(&painter);
        for (int i = 0; i < 1000; ++i) {
            QBuffer buf(&bytes);
            buf.open(QIODevice::ReadOnly);
            TGPImage image(&buf);
            g.DrawImage(&image, INT(15), INT(6));
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Picture1000DrawsDecodedEachTime)->Unit(benchmark::kMillisecond);

// The picture as the picture classes draw it: decoded once and kept.
void BM_Picture1000DrawsCachedDecode(benchmark::State &state)
{
    TGpPicture picture;
    TMemoryStream stream(jpegPage());
    picture.LoadFromStream(&stream);
    QImage target(640, 120, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&target);
        TGPGraphics g(&painter);
        for (int i = 0; i < 1000; ++i)
            picture.DrawImage(&g, 15, 6);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Picture1000DrawsCachedDecode)->Unit(benchmark::kMillisecond);

// The busy window's bar, 431 wide, painted with five million shading bands.
void BM_ProgressBarFiveMillionBands(benchmark::State &state)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 500, 100);
    auto *bar = new TSmProgressBar(&form);
    bar->SetParent(&form);
    bar->SetBounds(0, 0, 431, 41);
    bar->SetShowPosition(false);
    bar->SetPosition(50);
    bar->SetSteps(5000000);
    for (auto _ : state)
        benchmark::DoNotOptimize(bar->PaintToImage());
    state.counters["budget_ms"] = 2000;
}
BENCHMARK(BM_ProgressBarFiveMillionBands)->Unit(benchmark::kMillisecond);

// A fill holding the largest values a record may hold (rounding, shadow
// offset, border and picture place 32767), painted with each shadow, body and
// picture size and place: 54 paints of 100 x 50.
void BM_FillLargestStoredValues(benchmark::State &state)
{
    TGpFill f;
    f.SetRounding(32767);
    f.SetShadowOffset(32767);
    f.SetBorderWidth(32767);
    f.SetBorderColor(0);
    f.SetPictureWidth(32767);
    f.SetPictureHeight(-32767);
    f.SetPictureLeft(32767);
    f.SetPictureTop(-32767);
    f.SetColorMirror(255);
    f.SetGlow(gmRadialGradient);
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    picture.save(&buf, "PNG");
    TMemoryStream stream(png);
    f.Picture()->LoadFromStream(&stream);
    f.Focus = true;
    QImage target(120, 70, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        for (TShadowType shadow : {stRightBottom, stBottom, stSurround})
            for (TSmGradientType kind : {gtVertical, gtRadial, gtHatch})
                for (TFillPictureSize size : {psOriginal, psCustom})
                    for (TFillPicturePosition pos : {ppCustom, ppStretched, ppBottomRight}) {
                        f.SetShadowType(shadow);
                        f.SetGradientType(kind);
                        f.SetGradientMirrorType(kind);
                        f.SetPictureSize(size);
                        f.SetPicturePosition(pos);
                        QPainter painter(&target);
                        TGPGraphics g(&painter);
                        g.SetSmoothingMode(SmoothingModeAntiAlias);
                        f.Fill(&g, MakeRectF(0, 0, 100, 50));
                    }
    state.counters["budget_ms"] = 10000;
}
BENCHMARK(BM_FillLargestStoredValues)->Unit(benchmark::kMillisecond);

// A path gradient 6000 pixels across, filled into half of a 64 x 64 device.
void BM_PathGradientLargerThanTheDevice(benchmark::State &state)
{
    static uintptr_t token = 0;
    if (token == 0) {
        GdiplusStartupInput in;
        GdiplusStartup(&token, &in, nullptr);
    }
    GpPath *path = nullptr;
    GdipCreatePath(FillModeAlternate, &path);
    GdipAddPathEllipse(path, 20 - 3000, 20 - 3000, 6000, 6000);
    GpPathGradient *pg = nullptr;
    GdipCreatePathGradientFromPath(path, &pg);
    GdipSetPathGradientCenterColor(pg, 0xFF0000FF);
    ARGB rim = 0xFFFF0000;
    INT n = 1;
    GdipSetPathGradientSurroundColorsWithCount(pg, &rim, &n);
    GpRegion *clip = nullptr;
    GpRectF half{0, 0, 32, 64};
    GdipCreateRegionRect(&half, &clip);
    QImage target(64, 64, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&target);
        GpGraphics *g = nullptr;
        GdipCreateFromHDC(&painter, &g);
        GdipSetSmoothingMode(g, SmoothingModeAntiAlias);
        GdipSetClipRegion(g, clip, CombineModeReplace);
        GdipFillPath(g, pg, path);
        GdipDeleteGraphics(g);
    }
    GdipDeleteRegion(clip);
    GdipDeleteBrush(pg);
    GdipDeletePath(path);
    state.counters["budget_ms"] = 5000;
}
BENCHMARK(BM_PathGradientLargerThanTheDevice)->Unit(benchmark::kMillisecond);

} // namespace
