// A data load's hold on its plot: the channels stay, and the points of
// those it fills are kept until the load holds.
#include "gPlotDataLoad.h"

#include "Exceptions.h"
#include "gPlotComponent.h"

#include <algorithm>
#include <exception>

TgPlotDataLoad::TgPlotDataLoad(TgPlotComponent *Plot) : FPlot(Plot)
{
    if (!Plot)
        return;
    if (Plot->FDataLoading)
        throw Exception(QStringLiteral("The plot is loading data already"));
    Plot->FDataLoading = true;
    FUpdate.emplace(Plot);
}

TgPlotDataLoad::~TgPlotDataLoad()
{
    PutBack();
    if (FPlot)
        FPlot->FDataLoading = false;
}

void TgPlotDataLoad::Hold(TgPlotChannelCustom *Channel, bool Replacing)
{
    std::shared_ptr<const bool> alive = Channel->AliveToken();
    TgHeldPoints points = Channel->HoldPoints(Replacing);
    FHeld.push_back({Channel, std::move(alive), std::move(points)});
}

bool TgPlotDataLoad::Run(const std::function<void()> &Call, const std::function<void()> &Undo)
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
        // Its channels, and what they held, went with it.
        FPlot = nullptr;
        FUpdate->PlotGone();
        FHeld.clear();
        return false;
    }
    const bool whole = std::all_of(FHeld.begin(), FHeld.end(), [](const TgHold &H) { return *H.Alive; });
    if (!failure && whole)
        return true;
    PutBack();
    if (Undo)
        Undo();
    if (failure)
        std::rethrow_exception(failure);
    throw Exception(QStringLiteral("A handler freed a channel that the load filled"));
}

void TgPlotDataLoad::PutBack()
{
    for (TgHold &held : FHeld)
        if (*held.Alive)
            held.Channel->PutBackPoints(held.Points);
    FHeld.clear();
}
