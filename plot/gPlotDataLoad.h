#pragma once
#include "gPlotAxis.h"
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
// channels it fills, the range of every axis and the logging it ends, and
// when a handler raises, or frees a channel it fills behind the plot's back,
// it gives every one that lives back as it was, with no event. An update of
// the plot stays open meanwhile; it closes when the load ends, so that what
// runs after the load (OnAfterLoadData) meets a plot no load holds. A handler
// may free the plot: nothing of it, or of its channels, is touched then.
class TgPlotDataLoad {
public:
    // Plot: the channels' plot, none for a channel of no plot. Raises "The
    // plot is loading data already" while another data load runs.
    explicit TgPlotDataLoad(TgPlotComponent *Plot);
    // A load that did not hold gives everything back.
    ~TgPlotDataLoad();
    TgPlotDataLoad(const TgPlotDataLoad &) = delete;
    TgPlotDataLoad &operator=(const TgPlotDataLoad &) = delete;

    // Holds Channel's points (TgPlotChannelCustom::HoldPoints).
    void Hold(TgPlotChannelCustom *Channel, bool Replacing, bool EndLogging = false);
    // Ends the plot's logging, if on: its buffered rows are written once
    // the load holds; a load that fails leaves it on, as it was.
    void EndPlotLogging();
    // Runs Call, which may reach handlers; false when the plot went. What
    // Call raised, or a held channel freed meanwhile, is raised once
    // everything held that lives is back as it was.
    bool Run(const std::function<void()> &Call);
    // The load holds: the logs it ended write their buffers (which may
    // raise: the load fails then), and what it held goes.
    void Commit();

private:
    void PutBack();

    TgPlotComponent *FPlot; // none once it went
    std::optional<TgPlotUpdate> FUpdate;
    struct TgHold {
        TgPlotChannelCustom *Channel;
        std::shared_ptr<const bool> Alive;
        std::unique_ptr<TgHeldPoints> Points; // the channel refers to it until the load ends
    };
    std::vector<TgHold> FHeld;
    struct TgRange {
        TgPlotAxis *Axis;
        std::shared_ptr<const bool> Alive;
        TgPlotAxisRange Range;
    };
    std::vector<TgRange> FRanges;
    bool FPlotLogEnded = false;
};
