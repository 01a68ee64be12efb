// A paint of an XY plot holding 1 000 annotations (texts, lines and boxes
// spread over the data view), into the control's own off-screen image: the
// walks of the paint over many objects, each object drawn once.
// Instructions, not time, compare two builds: run it under valgrind
// --tool=callgrind --toggle-collect='TgPlotComponent::PaintToCanvas*'
// --dump-after='TgPlotComponent::PaintToCanvas*', one part per paint.
#include <benchmark/benchmark.h>

#include "Form.h"
#include "gPlotAnnotation.h"
#include "gXYPlot.h"

#include <QImage>

namespace {

void BM_PaintWith1000Annotations(benchmark::State &state)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 820, 620);
    auto *plot = new TgXYPlot(&form);
    plot->SetParent(&form);
    plot->SetBounds(0, 0, 800, 600);
    const TgPlotAnnotationStyle styles[] = {ipasText, ipasLine, ipasRectangle};
    for (int i = 0; i < 1000; ++i) {
        TgPlotAnnotation *note = plot->GetAnnotation(plot->AddAnnotation());
        note->SetStyle(styles[i % 3]);
        note->SetX(i % 100);
        note->SetY((i * 7) % 100);
        note->SetX2(i % 100 + 3);
        note->SetY2((i * 7) % 100 + 3);
        note->SetWidth(4);
        note->SetHeight(4);
        note->SetText(QStringLiteral("Note %1").arg(i));
    }
    qint64 pixels = plot->PaintToImage().width(); // fonts and caches made before the first step
    for (auto _ : state) {
        const QImage shot = plot->PaintToImage();
        pixels += shot.width();
        benchmark::DoNotOptimize(pixels);
    }
    state.SetLabel("one paint of an 800 x 600 XY plot with 1 000 annotations");
}
BENCHMARK(BM_PaintWith1000Annotations)->Unit(benchmark::kMillisecond);

} // namespace
