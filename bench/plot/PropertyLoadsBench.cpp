// The loads of the property-line files a user opens: a plot's configuration
// of 8 channels and 4 axes a side, and an annotations file of 1000
// annotations, each read from a file the plot wrote. A load checks its whole
// file on a staging copy before it changes the plot, so each runs its lines
// twice. Budget: within 1.1 times the loads before their checks grew (the
// figures of that build print beside these under the same names).
// A control's own properties file (the plot's, as TgComponent writes it),
// which a load checks whole, then sets, then checks as set: budget within
// 1.1 times the load before it checked what it set, each line resolved
// once; beside it the floor of reading that file and parsing its values
// with std::from_chars. And the plot's translation table of 1e3 and of 1e4
// entries: the larger load about ten times the smaller (per entry, within
// 1.2 times).
#include <benchmark/benchmark.h>

#include "gPlotAnnotation.h"
#include "gPlotChannelCustom.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"
#include "gXYPlot.h"

#include <QFile>
#include <QTemporaryDir>

#include <charconv>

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

// A plot's own properties file, as a control writes it.
QString ControlFile()
{
    const QString file = Folder().filePath(QStringLiteral("control.txt"));
    TgXYPlot source(nullptr);
    source.SetTitleText(QStringLiteral("Levels\r\nof #1"));
    source.TgComponent::SavePropertiesToFile(file);
    return file;
}

void BM_LoadControlProperties(benchmark::State &state)
{
    const QString file = ControlFile();
    TgXYPlot plot(nullptr);
    for (auto _ : state)
        plot.TgComponent::LoadPropertiesFromFile(file);
    if (plot.TitleText() != QStringLiteral("Levels\r\nof #1"))
        state.SkipWithError("the load lost the title");
    state.SetLabel("a plot's own properties as a control writes them");
}
BENCHMARK(BM_LoadControlProperties)->Unit(benchmark::kMicrosecond);

// The same file read as the load reads it and each value after its "="
// parsed as a number (what is no number fails at its first character); a
// function of its own, so that a profile counts one pass of it.
[[gnu::noinline]] double ReadAndParseValues(const QString &FileName)
{
    QFile in(FileName);
    if (!in.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = in.readAll();
    double sum = 0;
    for (const QByteArray &line : bytes.split('\n')) {
        const qsizetype at = line.indexOf('=');
        if (at < 0)
            continue;
        const QByteArray value = line.mid(at + 1).trimmed();
        double v = 0;
        if (std::from_chars(value.constData(), value.constData() + value.size(), v).ec == std::errc())
            sum += v;
    }
    return sum;
}

void BM_ControlPropertiesFloor(benchmark::State &state)
{
    const QString file = ControlFile();
    for (auto _ : state)
        if (const double sum = ReadAndParseValues(file); sum < 0)
            state.SkipWithError("the file is not there");
        else
            benchmark::DoNotOptimize(sum);
    state.SetLabel("the floor: that file read and its values parsed");
}
BENCHMARK(BM_ControlPropertiesFloor)->Unit(benchmark::kMicrosecond);

void BM_LoadTranslations(benchmark::State &state)
{
    const int entries = static_cast<int>(state.range(0));
    const QString file = Folder().filePath(QStringLiteral("translations%1.txt").arg(entries));
    {
        TgXYPlot source(nullptr);
        for (int i = 0; i < entries; ++i)
            source.AddTranslation(QStringLiteral("Text %1").arg(i), QStringLiteral("Texte %1").arg(i));
        source.SaveTranslationsToFile(file);
    }
    TgXYPlot plot(nullptr);
    for (auto _ : state)
        plot.LoadTranslationsFromFile(file);
    if (plot.TranslationCount() != entries)
        state.SkipWithError("the load lost entries");
    state.SetItemsProcessed(state.iterations() * entries);
    state.SetLabel("a translation table, in place of as many entries held");
}
BENCHMARK(BM_LoadTranslations)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
