// Removing plot objects: 1e3 and 1e4 annotations, and as many limits,
// deleted one by one (each removal is heard by every object that stays) and
// removed by one RemoveAll (annotations also from a handler, where their
// memory waits for the end of the event). Each figure is the CPU time of the
// removals alone (the thread's, so that a busy machine does not count), per
// object removed; a build's figures are compared with the previous build's on
// the same machine (budget: within 1.1 times).
#include <benchmark/benchmark.h>

#include "Exceptions.h"
#include "HandlerGuard.h"
#include "gXYPlot.h"

#include <QCoreApplication>

#include <ctime>
#include <memory>

namespace {

// One kind of object, as the plot's operations reach it.
struct TRemovedKind {
    int (TgPlotComponent::*Add)();
    void (TgPlotComponent::*Delete)(int);
    void (TgPlotComponent::*RemoveAll)();
    int (TgPlotComponent::*Count)() const;
};
const TRemovedKind Annotations{&TgPlotComponent::AddAnnotation, &TgPlotComponent::DeleteAnnotation,
                               &TgPlotComponent::RemoveAllAnnotations, &TgPlotComponent::AnnotationCount};
const TRemovedKind Limits{&TgPlotComponent::AddLimit, &TgPlotComponent::DeleteLimit,
                          &TgPlotComponent::RemoveAllLimits, &TgPlotComponent::LimitCount};

// Out of line, so that an instruction count can be confined to the removals
// (valgrind --toggle-collect='*RemoveEachInTurn*' or '*RemoveAllAtOnce*').
[[gnu::noinline]] void RemoveEachInTurn(TgPlotComponent &Plot, const TRemovedKind &Kind)
{
    while ((Plot.*Kind.Count)() > 0)
        (Plot.*Kind.Delete)(0);
}

[[gnu::noinline]] void RemoveAllAtOnce(TgPlotComponent &Plot, const TRemovedKind &Kind)
{
    (Plot.*Kind.RemoveAll)();
}

// As from a handler: the objects leave the plot at once, their memory goes
// once the event is over (here: the deferred deletes taken, timed as well).
[[gnu::noinline]] void RemoveAllInAHandler(TgPlotComponent &Plot, const TRemovedKind &Kind)
{
    GuardHandler("RemoveAll", QString(), [&] { (Plot.*Kind.RemoveAll)(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Each iteration fills a plot with state.range(0) objects of the kind
// (untimed), then times Remove emptying it of them.
void Removal(benchmark::State &state, const TRemovedKind &Kind, void (*Remove)(TgPlotComponent &, const TRemovedKind &),
             const char *What)
{
    const int objects = int(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        auto plot = std::make_unique<TgXYPlot>(nullptr);
        while ((plot.get()->*Kind.Count)() < objects)
            (plot.get()->*Kind.Add)();
        const double start = ThreadSeconds();
        Remove(*plot, Kind);
        const double removal = ThreadSeconds() - start;
        state.SetIterationTime(removal);
        seconds += removal;
        if ((plot.get()->*Kind.Count)() != 0)
            throw Exception(QStringLiteral("objects left after the removal"));
    }
    state.counters["ns_per_object"] = seconds * 1e9 / (double(objects) * double(state.iterations()));
    state.SetLabel(What);
}

void BM_DeleteAnnotationsOneByOne(benchmark::State &state)
{
    Removal(state, Annotations, RemoveEachInTurn, "DeleteAnnotation(0) until none is left");
}
void BM_DeleteLimitsOneByOne(benchmark::State &state)
{
    Removal(state, Limits, RemoveEachInTurn, "DeleteLimit(0) until none is left");
}
void BM_RemoveAllAnnotations(benchmark::State &state)
{
    Removal(state, Annotations, RemoveAllAtOnce, "RemoveAllAnnotations");
}
void BM_RemoveAllLimits(benchmark::State &state)
{
    Removal(state, Limits, RemoveAllAtOnce, "RemoveAllLimits");
}
void BM_RemoveAllAnnotationsInAHandler(benchmark::State &state)
{
    Removal(state, Annotations, RemoveAllInAHandler, "RemoveAllAnnotations in a handler, memory taken after it");
}

BENCHMARK(BM_DeleteAnnotationsOneByOne)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteLimitsOneByOne)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveAllAnnotations)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveAllLimits)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveAllAnnotationsInAHandler)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
