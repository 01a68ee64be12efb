#pragma once
#include "gPlotChannelCustom.h"
#include "gPlotUpdate.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TgPlotComponent;

// One data load of a plot (its data file, or a channel's), whole or
// nothing. From its start to its end (its handlers included) the plot's
// channels stay: DeleteChannel, RemoveAllChannels, a properties load and
// another data load of the plot raise at once. It holds the points of the
// channels it fills, and when a handler raises, or frees a channel it fills
// behind the plot's back, it gives every other one its points back as they
// were, with no event. An update of the plot stays open meanwhile. A handler
// may free the plot: nothing of it, or of its channels, is touched then.
class TgPlotDataLoad {
public:
    // Plot: the channels' plot, none for a channel of no plot. Raises "The
    // plot is loading data already" while another data load runs.
    explicit TgPlotDataLoad(TgPlotComponent *Plot);
    // A load that did not hold gives the points back.
    ~TgPlotDataLoad();
    TgPlotDataLoad(const TgPlotDataLoad &) = delete;
    TgPlotDataLoad &operator=(const TgPlotDataLoad &) = delete;

    // Holds Channel's points (TgPlotChannelCustom::HoldPoints).
    void Hold(TgPlotChannelCustom *Channel, bool Replacing);
    // Runs Call, which may reach handlers; false when the plot went. What
    // Call raised, or a held channel freed meanwhile, is raised once every
    // held channel that lives has its points back and Undo ran.
    bool Run(const std::function<void()> &Call, const std::function<void()> &Undo = nullptr);
    // The load holds: the points held go with it.
    void Commit() { FHeld.clear(); }

private:
    void PutBack();

    TgPlotComponent *FPlot; // none once it went
    std::optional<TgPlotUpdate> FUpdate;
    struct TgHold {
        TgPlotChannelCustom *Channel;
        std::shared_ptr<const bool> Alive;
        TgHeldPoints Points;
    };
    std::vector<TgHold> FHeld;
};
