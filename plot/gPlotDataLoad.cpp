// A data load's hold on its plot: the channels stay, and the points of
// those it fills, the axes' ranges and the logging it ends are kept until
// the load holds.
#include "gPlotDataLoad.h"

#include "Exceptions.h"
#include "gPlotComponent.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"

#include <algorithm>
#include <exception>

TgPlotDataLoad::TgPlotDataLoad(TgPlotComponent *Plot) : FPlot(Plot)
{
    if (!Plot)
        return;
    if (Plot->FDataLoading)
        throw Exception(QStringLiteral("The plot is loading data already"));
    // Tracking moves the axes while the points come.
    const auto keep = [this](TgPlotAxis *Axis) { FRanges.push_back({Axis, Axis->AliveToken(), Axis->HeldRange()}); };
    for (int i = 0; i < Plot->XAxisCount(); ++i)
        keep(Plot->GetXAxis(i));
    for (int i = 0; i < Plot->YAxisCount(); ++i)
        keep(Plot->GetYAxis(i));
    Plot->FDataLoading = true;
    FUpdate.emplace(Plot);
}

TgPlotDataLoad::~TgPlotDataLoad()
{
    PutBack();
    if (FPlot)
        FPlot->FDataLoading = false;
}

void TgPlotDataLoad::Hold(TgPlotChannelCustom *Channel, bool Replacing, bool EndLogging)
{
    auto points = std::make_unique<TgHeldPoints>();
    TgHeldPoints &held = *points;
    FHeld.push_back({Channel, Channel->AliveToken(), std::move(points)});
    Channel->HoldPoints(held, Replacing, EndLogging);
}

void TgPlotDataLoad::EndPlotLogging()
{
    if (!FPlot || !FPlot->FLoggingActive)
        return;
    FPlot->FLoggingActive = false; // its buffered rows are written once the load holds
    FPlotLogEnded = true;
}

bool TgPlotDataLoad::Run(const std::function<void()> &Call)
{
    std::exception_ptr failure;
    const auto caught = [&] {
        try {
            Call();
        } catch (...) {
            failure = std::current_exception();
        }
    };
    if (!FPlot) {
        caught();
    } else if (!FPlot->Outlives(caught)) {
        // Its channels and axes, and what they held, went with it.
        FPlot = nullptr;
        FUpdate->PlotGone();
        FHeld.clear();
        FRanges.clear();
        return false;
    }
    const bool whole = std::all_of(FHeld.begin(), FHeld.end(), [](const TgHold &H) { return *H.Alive; });
    if (!failure && whole)
        return true;
    PutBack();
    if (failure)
        std::rethrow_exception(failure);
    throw Exception(QStringLiteral("A handler freed a channel that the load filled"));
}

void TgPlotDataLoad::Commit()
{
    // The logging the load ended writes its buffer: where that fails, the
    // load fails, and every log goes on as it was.
    if (FPlotLogEnded && FPlot)
        FPlot->FlushLog();
    for (TgHold &held : FHeld)
        if (*held.Alive)
            held.Channel->FlushHeldLog(*held.Points);
    for (TgHold &held : FHeld)
        if (*held.Alive)
            held.Channel->ReleasePoints(*held.Points);
    FHeld.clear();
    FRanges.clear();
    FPlotLogEnded = false;
}

void TgPlotDataLoad::PutBack()
{
    for (TgHold &held : FHeld)
        if (*held.Alive)
            held.Channel->PutBackPoints(*held.Points);
    FHeld.clear();
    for (const TgRange &range : FRanges)
        if (*range.Alive)
            range.Axis->PutBackRange(range.Range);
    FRanges.clear();
    if (FPlotLogEnded && FPlot && !FPlot->FLoggingActive)
        FPlot->FLoggingActive = true;
    FPlotLogEnded = false;
}
