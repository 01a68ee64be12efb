// A reading of the running clock, as the links and device timers take it:
// on the UI thread with no hold (most readings), on the UI thread while a
// hold makes it beat (a connect runs), and on another thread.
#include "RunningClock.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <thread>

namespace {

void BM_ReadingOnUiThread(benchmark::State &State)
{
    for (auto _ : State)
        benchmark::DoNotOptimize(RunningClock::NowMs());
}
BENCHMARK(BM_ReadingOnUiThread);

void BM_ReadingOnUiThreadHeld(benchmark::State &State)
{
    RunningClock::Hold hold;
    for (auto _ : State)
        benchmark::DoNotOptimize(RunningClock::NowMs());
}
BENCHMARK(BM_ReadingOnUiThreadHeld);

void BM_ReadingOnOtherThread(benchmark::State &State)
{
    std::thread([&State] {
        for (auto _ : State)
            benchmark::DoNotOptimize(RunningClock::NowMs());
    }).join();
}
BENCHMARK(BM_ReadingOnOtherThread);

} // namespace

// The clock tells the UI thread by the application's thread: one must exist.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
