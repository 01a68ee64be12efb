#pragma once
#include "gPlotObjectOwnedManager.h"
#include "gPropertyLines.h"

#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class TgPlotComponent;
class TgPlotObject;

// One properties load of a plot, whole or nothing. From its start to its
// end (its handlers included) it holds the plot's objects: the plot's Add,
// Delete and RemoveAll refuse. It keeps what the rebuild takes out, and when
// the rebuild or the load's last handler fails it puts the plot back as it
// was (those very objects, the settings of what stayed), with no OnAdd or
// OnRemove event. Any handler may free the plot: nothing of it is touched
// then.
class TgPlotConfigurationLoad {
public:
    using TgWithdrawn = TgPlotObjectOwnedManager::TgWithdrawn;

    explicit TgPlotConfigurationLoad(TgPlotComponent *Plot);
    ~TgPlotConfigurationLoad();
    TgPlotConfigurationLoad(const TgPlotConfigurationLoad &) = delete;
    TgPlotConfigurationLoad &operator=(const TgPlotConfigurationLoad &) = delete;

    // Runs Call, which may reach a handler; false when the plot went.
    bool Outlives(const std::function<void()> &Call);
    // Runs Build with the layout manager off inside an update; Build
    // withdraws into its argument what it replaces and answers false when
    // the plot went. Raises what Build raised once the plot is back as it
    // was; false when the plot went.
    bool Rebuild(const std::function<bool(TgWithdrawn &Withdrawn)> &Build);

    // Withdraws every object a load replaces (all but the toolbars and the
    // title, label 0), kind after kind in the order the removal events come:
    // Withdrawn gets them. False when a removal's handler freed the plot.
    static bool WithdrawObjects(TgPlotComponent *Plot, TgWithdrawn &Withdrawn);

private:
    // Runs Call; what it raises comes back in Failure. False when the plot went.
    bool Catching(const std::function<void()> &Call, std::exception_ptr &Failure);
    // Runs Step, dropping what it raises (the plot is put back as far as it
    // goes); false when the plot went.
    bool Step(const std::function<void()> &Call);
    void OpenBracket();
    void CloseBracket();
    bool Restore();

    TgPlotComponent *FPlot; // none once it went
    bool FLayout = false, FUpdating = false;
    struct TgKept {
        TgPlotObject *Object;
        std::shared_ptr<const bool> Alive;
        std::vector<TgHeldSetting> Settings;
    };
    std::vector<TgKept> FKept; // the toolbars and the title, which a load keeps
    std::vector<TgHeldSetting> FSettings;
    int FZHorz = 0, FZVert = 0;
    // The plot's objects when the rebuild began: their place in the object
    // manager, and their tokens (a handler may free one, and another take
    // its address).
    std::unordered_map<const TgPlotObject *, std::pair<int, std::shared_ptr<const bool>>> FOriginal;
    TgWithdrawn FWithdrawn;
};
