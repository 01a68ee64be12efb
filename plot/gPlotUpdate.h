#pragma once
#include "gPlotComponent.h"

// An update of the plot, closed again however the work ends (unless it was
// open before, or the plot went).
class TgPlotUpdate {
public:
    explicit TgPlotUpdate(TgPlotComponent *Plot) : FPlot(Plot), FWasOpen(Plot->GetUpdateActive()) { Plot->BeginUpdate(); }
    ~TgPlotUpdate()
    {
        if (FPlot && !FWasOpen)
            FPlot->EndUpdate();
    }
    TgPlotUpdate(const TgPlotUpdate &) = delete;
    TgPlotUpdate &operator=(const TgPlotUpdate &) = delete;
    // A handler freed the plot.
    void PlotGone() { FPlot = nullptr; }

private:
    TgPlotComponent *FPlot;
    bool FWasOpen;
};
