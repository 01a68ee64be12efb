// A properties load's hold on its plot: what it takes out, kept until the
// load holds, and put back when it fails.
#include "gPlotConfigurationLoad.h"

#include "gPlotAnnotationManager.h"
#include "gPlotChannelManager.h"
#include "gPlotComponent.h"
#include "gPlotDataCursorManager.h"
#include "gPlotDataViewManager.h"
#include "gPlotLabelManager.h"
#include "gPlotLayoutManager.h"
#include "gPlotLegendManager.h"
#include "gPlotLimitManager.h"
#include "gPlotMasterManager.h"
#include "gPlotObjectManager.h"
#include "gPlotTableManager.h"
#include "gPlotToolBar.h"
#include "gPlotToolBarManager.h"
#include "gPlotXAxisManager.h"
#include "gPlotYAxisManager.h"

#include <algorithm>

TgPlotConfigurationLoad::TgPlotConfigurationLoad(TgPlotComponent *Plot) : FPlot(Plot)
{
    Plot->FObjectsLock = TgPlotComponent::iolLoading;
}

TgPlotConfigurationLoad::~TgPlotConfigurationLoad()
{
    if (FPlot)
        FPlot->FObjectsLock = TgPlotComponent::iolNone;
    // What the rebuild replaced (or all it took out, once the plot went):
    // their removal was told when they were withdrawn.
    for (const auto &[object, alive] : FWithdrawn)
        if (*alive)
            object->Discard();
}

bool TgPlotConfigurationLoad::Outlives(const std::function<void()> &Call)
{
    std::exception_ptr failure;
    if (!Catching(Call, failure))
        return false;
    if (failure)
        std::rethrow_exception(failure);
    return true;
}

bool TgPlotConfigurationLoad::Catching(const std::function<void()> &Call, std::exception_ptr &Failure)
{
    if (!FPlot->Outlives([&] {
            try {
                Call();
            } catch (...) {
                Failure = std::current_exception();
            }
        }))
        FPlot = nullptr;
    return FPlot;
}

bool TgPlotConfigurationLoad::Step(const std::function<void()> &Call)
{
    std::exception_ptr dropped;
    return FPlot && Catching(Call, dropped);
}

void TgPlotConfigurationLoad::OpenBracket()
{
    FLayout = FPlot->LayoutManager()->Enabled();
    FUpdating = FPlot->GetUpdateActive();
    FPlot->DisableLayoutManager();
    FPlot->BeginUpdate();
}

void TgPlotConfigurationLoad::CloseBracket()
{
    if (FLayout)
        FPlot->EnableLayoutManager();
    if (!FUpdating)
        FPlot->EndUpdate();
}

bool TgPlotConfigurationLoad::Rebuild(const std::function<bool(TgWithdrawn &Withdrawn)> &Build)
{
    FSettings = HeldSettings(FPlot);
    FZHorz = FPlot->DataViewZHorz();
    FZVert = FPlot->DataViewZVert();
    const auto keep = [this](TgPlotObject *Object) {
        FKept.push_back({Object, Object->AliveToken(), HeldSettings(Object)});
    };
    for (int i = 0; i < FPlot->ToolBarCount(); ++i)
        keep(FPlot->GetToolBar(i));
    if (FPlot->LabelCount() > 0)
        keep(FPlot->GetLabel(0));
    const TgPlotObjectManager *all = FPlot->GetObjectManager();
    for (int i = 0; i < all->Count(); ++i)
        FOriginal.emplace(all->GetItem(i), std::make_pair(i, all->GetItem(i)->AliveToken()));
    OpenBracket();
    std::exception_ptr failure;
    bool lived = false;
    if (!Catching([&] { lived = Build(FWithdrawn); }, failure) || (!lived && !failure)) {
        FPlot = nullptr;
        return false;
    }
    if (failure && !Restore())
        return false;
    CloseBracket();
    if (failure)
        std::rethrow_exception(failure);
    return true;
}

bool TgPlotConfigurationLoad::Restore()
{
    FPlot->FObjectsLock = TgPlotComponent::iolRestoring;
    // Out goes every object but the kept ones: those the plot held before
    // join the ones the rebuild withdrew, the others (the load's, or a
    // handler's) are freed.
    const auto original = [this](const TgPlotObject *Object) {
        const auto at = FOriginal.find(Object);
        return at != FOriginal.end() && *at->second.second;
    };
    TgWithdrawn out;
    if (!Step([&] { WithdrawObjects(FPlot, out); }))
        return false;
    out.insert(out.end(), FWithdrawn.begin(), FWithdrawn.end());
    FWithdrawn.clear();
    for (auto &[object, alive] : out)
        if (*alive && original(object))
            FWithdrawn.emplace_back(object, std::move(alive));
        else if (*alive)
            object->Discard();
    for (int i = FPlot->ToolBarCount() - 1; i >= 0; --i)
        if (TgPlotToolBar *toolBar = FPlot->GetToolBar(i); !original(toolBar) && !Step([toolBar] { toolBar->Free(); }))
            return false;
    // In come the objects withdrawn, in the order the plot held them.
    std::stable_sort(FWithdrawn.begin(), FWithdrawn.end(), [this](const auto &A, const auto &B) {
        return FOriginal[A.first].first < FOriginal[B.first].first;
    });
    TgWithdrawn withdrawn;
    withdrawn.swap(FWithdrawn);
    for (size_t i = 0; i < withdrawn.size(); ++i)
        if (TgPlotObject *object = withdrawn[i].first;
            *withdrawn[i].second && !Step([object] { object->Reinstate(); })) {
            // Those not yet back are freed with the load.
            FWithdrawn.assign(withdrawn.begin() + static_cast<std::ptrdiff_t>(i) + 1, withdrawn.end());
            return false;
        }
    // The settings of what stayed, and of the plot, as they were.
    for (const TgKept &kept : FKept)
        if (*kept.Alive && !Step([&] { RestoreSettings(kept.Object, kept.Settings); }))
            return false;
    if (!Step([this] { RestoreSettings(FPlot, FSettings); }) || !Step([this] { FPlot->SetDataViewZHorz(FZHorz); }) ||
        !Step([this] { FPlot->SetDataViewZVert(FZVert); }))
        return false;
    FPlot->FObjectsLock = TgPlotComponent::iolLoading;
    return true;
}

bool TgPlotConfigurationLoad::WithdrawObjects(TgPlotComponent *Plot, TgWithdrawn &Withdrawn)
{
    const TgPlotMasterManager *m = Plot->Master();
    // Read before the first handler runs: none is read once the plot went.
    const std::pair<TgPlotObjectOwnedManager *, int> kinds[] = {
        {m->LegendManager(), 0},   {m->TableManager(), 0},      {m->LabelManager(), 1},
        {m->LimitManager(), 0},    {m->XAxisManager(), 0},      {m->YAxisManager(), 0},
        {m->DataViewManager(), 0}, {m->ChannelManager(), 0},    {m->AnnotationManager(), 0},
        {m->DataCursorManager(), 0}};
    for (const auto &[manager, from] : kinds)
        if (!Plot->Outlives([&, manager = manager, from = from] { manager->WithdrawAll(Withdrawn, from); }))
            return false;
    return true;
}
