// The loads of the property-line files a user opens: a plot's configuration
// of 8 channels and 4 axes a side, and an annotations file of 1000
// annotations, each read from a file the plot wrote. A load checks its whole
// file on a staging copy before it changes the plot, so each runs its lines
// twice. Budget: within 1.1 times the loads before their checks grew (the
// figures of that build print beside these under the same names).
#include <benchmark/benchmark.h>

#include "gPlotAnnotation.h"
#include "gPlotChannelCustom.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"
#include "gXYPlot.h"

#include <QTemporaryDir>

namespace {

QTemporaryDir &Folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Titles and texts as users type them: a line break, a number sign.
void BM_LoadConfiguration(benchmark::State &state)
{
    const QString file = Folder().filePath(QStringLiteral("configuration.txt"));
    {
        TgXYPlot source(nullptr);
        while (source.ChannelCount() < 8)
            source.AddChannel();
        while (source.XAxisCount() < 4)
            source.AddXAxis();
        while (source.YAxisCount() < 4)
            source.AddYAxis();
        for (int i = 0; i < 8; ++i)
            source.GetChannel(i)->SetTitleText(QStringLiteral("Input %1\r\nGain #%2").arg(i).arg(i + 1));
        for (int i = 0; i < 4; ++i) {
            source.GetXAxis(i)->SetTitle(QStringLiteral("Time %1").arg(i));
            source.GetYAxis(i)->SetTitle(QStringLiteral("Level %1 dB").arg(i));
        }
        source.SavePropertiesToFile(file);
    }
    TgXYPlot plot(nullptr);
    for (auto _ : state)
        plot.LoadPropertiesFromFile(file);
    if (plot.ChannelCount() != 8 || plot.XAxisCount() != 4 || plot.YAxisCount() != 4)
        state.SkipWithError("the load lost objects");
    state.SetLabel("configuration of 8 channels, 4 X and 4 Y axes");
}
BENCHMARK(BM_LoadConfiguration)->Unit(benchmark::kMillisecond);

void BM_LoadAnnotations(benchmark::State &state)
{
    constexpr int Items = 1000;
    const QString file = Folder().filePath(QStringLiteral("annotations.txt"));
    {
        TgXYPlot source(nullptr);
        for (int i = 0; i < Items; ++i) {
            TgPlotAnnotation *note = source.GetAnnotation(source.AddAnnotation());
            note->SetX(i);
            note->SetY(i * 0.5);
            note->SetText(QStringLiteral("Note %1\r\nmark #%2").arg(i).arg(i % 7));
        }
        source.SaveAnnotationsToFile(file);
    }
    TgXYPlot plot(nullptr);
    for (auto _ : state)
        plot.LoadAnnotationsFromFile(file);
    if (plot.AnnotationCount() != Items)
        state.SkipWithError("the load lost annotations");
    state.SetLabel("annotations file of 1000 annotations");
}
BENCHMARK(BM_LoadAnnotations)->Unit(benchmark::kMillisecond);

} // namespace
