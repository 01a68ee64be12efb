// What a data load costs beside what it adds: 1e5 points added from the
// plot's text form, from its compact form and by a channel's own load to a
// channel of 1e6, 10 points added to it, and 1e6 points loaded in place of
// its 1e6; each as the growth of the peak resident memory over the memory
// before the load (and the peak itself) and as the loading thread's CPU time, the best of the
// runs (and the largest peak). And the per-point cost of a text load of 1e5
// and of 1e6 points into an empty channel (the plot's and a channel's own)
// against its floor, the file read whole and its numbers parsed with
// std::from_chars: budget 1.5 times in thread CPU, load and floor taken in
// turns. Callgrind counts the same in instructions:
//   valgrind --tool=callgrind --toggle-collect='*TextLoadOnce*' --toggle-collect='*FloorOnce*'
//     bench_plot_data_load --benchmark_filter=OverFloor/load:0/points:100000
// (the two functions' inclusive counts, divided by their calls).
#include <benchmark/benchmark.h>

#include "LoadFloor.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"
#include "gXYPlot.h"
#include "gXYPlotChannel.h"

#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>

namespace {

constexpr int Held = 1000000;

QTemporaryDir &Folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString PathOf(const char *Name)
{
    return Folder().filePath(QString::fromLatin1(Name));
}

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// A plot of one channel holding Count points from point First on: X rises
// evenly, and every point lies within the axes' range, as a load of a
// plot's own file finds it.
std::unique_ptr<TgXYPlot> PlotOf(int Count, int First)
{
    auto plot = std::make_unique<TgXYPlot>(nullptr);
    plot->GetXAxis(0)->SetMinSpan(0, 2e6);
    plot->GetYAxis(0)->SetMinSpan(-50, 100);
    TgXYPlotChannel *channel = plot->GetChannel(0);
    channel->SetCount(Count);
    for (int i = First; i < First + Count; ++i)
        channel->AddXY(i, 40 * std::sin(i / 5000.0));
    return plot;
}

enum TLoad { PlotText, PlotCompact, ChannelData };

// The file of Count points after the held ones, in the form Load reads.
QString FileOf(TLoad Load, int Count)
{
    const QString path = PathOf((std::to_string(int(Load)) + "-" + std::to_string(Count)).c_str());
    if (!QFile::exists(path)) {
        auto source = PlotOf(Count, Held);
        source->SetDataFileFormat(Load == PlotCompact ? ipdffCompactInterval : ipdffText);
        if (Load == ChannelData)
            source->GetChannel(0)->SaveDataToFile(path);
        else
            source->SaveDataToFile(path);
    }
    return path;
}

void Run(TgXYPlot &Plot, TLoad Load, const QString &File, bool Replacing)
{
    if (Load == ChannelData)
        Plot.GetChannel(0)->LoadDataFromFile(File, Replacing);
    else
        Plot.LoadDataFromFile(File, Replacing);
}

// Args: the load, the points of its file, the points held, replacing (1) or adding (0).
void BM_DataLoad(benchmark::State &state)
{
    const TLoad load = TLoad(state.range(0));
    const int count = int(state.range(1)), held = int(state.range(2));
    const bool replacing = state.range(3) != 0;
    const QString file = FileOf(load, count);
    double best = HUGE_VAL, peakMb = 0, highMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto plot = PlotOf(held, 0);
        ResetPeak();
        const long before = StatusKb("VmRSS");
        state.ResumeTiming();
        const double t0 = ThreadSeconds();
        Run(*plot, load, file, replacing);
        best = std::min(best, ThreadSeconds() - t0);
        state.PauseTiming();
        peakMb = std::max(peakMb, (StatusKb("VmHWM") - before) / 1024.0);
        highMb = std::max(highMb, StatusKb("VmHWM") / 1024.0);
        if (plot->GetChannel(0)->Count() != (replacing ? 0 : held) + count)
            state.SkipWithError("the load lost points");
        plot.reset();
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = best * 1e3;
    state.counters["peak_growth_MB"] = peakMb;
    state.counters["peak_MB"] = highMb;
}
BENCHMARK(BM_DataLoad)
    ->ArgNames({"load", "points", "held", "replacing"})
    ->Args({PlotText, 100000, Held, 0})
    ->Args({PlotCompact, 100000, Held, 0})
    ->Args({ChannelData, 100000, Held, 0})
    ->Args({PlotText, 10, Held, 0})
    ->Args({PlotText, Held, Held, 1})
    ->Args({PlotText, 100000, 0, 1})
    ->Args({ChannelData, 100000, 0, 1})
    ->Args({PlotText, Held, 0, 1})
    ->Args({ChannelData, Held, 0, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A text load of File into a new, empty plot, and its floor; apart from
// their callers, so that callgrind can count each (see the head).
[[gnu::noinline]] double TextLoadOnce(TLoad Load, const QString &File)
{
    auto plot = PlotOf(0, 0);
    const double t0 = ThreadSeconds();
    Run(*plot, Load, File, true);
    return ThreadSeconds() - t0;
}

[[gnu::noinline]] double FloorOnce(TLoad Load, const QString &File)
{
    const double t0 = ThreadSeconds();
    ReadAndParse(File, Load == PlotText);
    return ThreadSeconds() - t0;
}

// Args: the load (text or a channel's own), the points of its file.
void BM_TextLoadOverFloor(benchmark::State &state)
{
    const TLoad load = TLoad(state.range(0));
    const QString file = FileOf(load, int(state.range(1)));
    double best = HUGE_VAL, floor = HUGE_VAL;
    for (auto _ : state) {
        best = std::min(best, TextLoadOnce(load, file));
        floor = std::min(floor, FloorOnce(load, file));
    }
    state.counters["cpu_ms"] = best * 1e3;
    state.counters["floor_ms"] = floor * 1e3;
    state.counters["over_floor"] = best / floor;
    state.counters["budget_over_floor"] = 1.5;
    state.SetLabel("a text load into an empty channel; budget 1.5 times reading and parsing the file");
}
BENCHMARK(BM_TextLoadOverFloor)
    ->ArgNames({"load", "points"})
    ->Args({PlotText, 100000})
    ->Args({ChannelData, 100000})
    ->Args({PlotText, Held})
    ->Args({ChannelData, Held})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
