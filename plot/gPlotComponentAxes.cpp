// The plot's side of its axes and data views: the axis events relayed with
// the axis's index among the axes of its kind, tracking switched on or off on
// every axis, and the master axes' input replayed on their kind.
#include "gPlotComponent.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"

namespace {

// The axis's index among its kind, and whether it is an X axis; false when
// the plot does not hold it.
bool AxisIndex(const TgPlotComponent *Plot, TgPlotAxis *Axis, bool &IsX, int &Index)
{
    // X axes are searched before Y axes, and the first match wins, so an axis held in both lists
    // is reported as an X axis.
    for (int i = 0; i < Plot->XAxisCount(); ++i)
        if (Plot->GetXAxis(i) == Axis) {
            IsX = true;
            Index = i;
            return true;
        }
    for (int i = 0; i < Plot->YAxisCount(); ++i)
        if (Plot->GetYAxis(i) == Axis) {
            IsX = false;
            Index = i;
            return true;
        }
    // IsX and Index are left unset here, so callers read them only when this returns true.
    return false;
}

} // namespace

// Tracking is turned off on every X axis, then on every Y axis; the counts are read again on each
// pass.
void TgPlotComponent::DisableAllTracking()
{
    for (int i = 0; i < XAxisCount(); ++i)
        GetXAxis(i)->SetTrackingEnabled(false);
    for (int i = 0; i < YAxisCount(); ++i)
        GetYAxis(i)->SetTrackingEnabled(false);
}

void TgPlotComponent::EnableAllTracking()
{
    // An axis that goes back to its range raises the range events, whose
    // handlers may free the plot: no more axes are turned then.
    for (int i = 0; i < XAxisCount(); ++i)
        if (!Outlives([&] { GetXAxis(i)->SetTrackingEnabled(true); }))
            return;
    // The Y axes are turned only after every X axis was turned and the plot outlived each one.
    for (int i = 0; i < YAxisCount(); ++i)
        if (!Outlives([&] { GetYAxis(i)->SetTrackingEnabled(true); }))
            return;
}

void TgPlotComponent::RelayToAxesOfKind(TgPlotAxis *Axis, const std::function<void(TgPlotAxis *)> &Replay)
{
    // A relay already running, or a WithoutAxisRelays scope, means this input comes from a
    // replayed axis; returning keeps the replay from echoing back across the axes.
    if (FAxisRelayActive)
        return;
    // Any axis that is not a TgPlotXAxis is treated as a Y axis.
    const bool x = dynamic_cast<TgPlotXAxis *>(Axis) != nullptr;
    // An axis's range handlers may free the plot: the replay ends there.
    WithoutAxisRelays([&] {
        // The count is read again on each pass, and the axis that raised the input is skipped.
        for (int i = 0; i < (x ? XAxisCount() : YAxisCount()); ++i) {
            TgPlotAxis *other = x ? static_cast<TgPlotAxis *>(GetXAxis(i)) : GetYAxis(i);
            // For example, with X axes 0, 1 and 2 and Axis being 1, Replay runs on 0 and then on
            // 2; if the plot is freed during 0, the lambda returns and axis 2 is never reached.
            if (other != Axis && !Outlives([&] { Replay(other); }))
                return;
        }
    });
}

// Call runs with FAxisRelayActive set, so relays raised inside it are dropped; only the scope that
// raised the flag clears it, so nested scopes share one flag.
void TgPlotComponent::WithoutAxisRelays(const std::function<void()> &Call)
{
    const bool outer = !FAxisRelayActive;
    FAxisRelayActive = true;
    bool lived = false;
    try {
        lived = Outlives(Call);
    } catch (...) {
        // The flag is restored before the rethrow, so later relays are not blocked by a failed
        // call.
        if (outer)
            FAxisRelayActive = false;
        throw;
    }
    // When Call freed the plot, the member is left alone, because writing it then would write to
    // freed memory.
    if (lived && outer)
        FAxisRelayActive = false;
}

// Each relay passes the master axis's input unchanged to the other axes of its kind.
void TgPlotComponent::RelayAxisMouseLeft(TgPlotAxis *Axis, const TgPlotMouseData &MouseData)
{
    RelayToAxesOfKind(Axis, [&](TgPlotAxis *A) { A->DoMouseLeft(MouseData); });
}

void TgPlotComponent::RelayAxisMouseMove(TgPlotAxis *Axis, const TgPlotMouseData &MouseData)
{
    RelayToAxesOfKind(Axis, [&](TgPlotAxis *A) { A->DoMouseMove(MouseData); });
}

void TgPlotComponent::RelayAxisMouseUp(TgPlotAxis *Axis, const TgPlotMouseData &MouseData)
{
    RelayToAxesOfKind(Axis, [&](TgPlotAxis *A) { A->DoMouseUp(MouseData); });
}

void TgPlotComponent::RelayAxisMouseWheel(TgPlotAxis *Axis, int WheelDelta, TShiftState Shift, int X, int Y)
{
    RelayToAxesOfKind(Axis, [&](TgPlotAxis *A) { A->DoMouseWheel(WheelDelta, Shift, X, Y); });
}

void TgPlotComponent::RelayAxisKeyDown(TgPlotAxis *Axis, Word &Key, TShiftState Shift)
{
    // Key is passed by reference, so an axis that changes it changes the key the next axis and the
    // caller see.
    RelayToAxesOfKind(Axis, [&](TgPlotAxis *A) { A->gKeyDown(Key, Shift, TControl::PopupMenu()); });
}

void TgPlotComponent::DoAxisMinChange(TgPlotAxis *Axis, double OldValue, double NewValue)
{
    bool x;
    int index;
    // Events are not raised while the plot is loading or for an axis the plot does not hold;
    // otherwise the handler gets the axis's index among its kind, so the third Y axis reports
    // index 2.
    if (IsLoading() || !AxisIndex(this, Axis, x, index))
        return;
    // X and Y axes have separate handlers, and an empty handler is skipped.
    if (const auto &event = x ? OnXAxisMinChange : OnYAxisMinChange)
        event(this, index, OldValue, NewValue);
}

void TgPlotComponent::DoAxisSpanChange(TgPlotAxis *Axis, double OldValue, double NewValue)
{
    bool x;
    int index;
    if (IsLoading() || !AxisIndex(this, Axis, x, index))
        return;
    if (const auto &event = x ? OnXAxisSpanChange : OnYAxisSpanChange)
        event(this, index, OldValue, NewValue);
}

void TgPlotComponent::DoAxisMinSpanChange(TgPlotAxis *Axis, double OldMin, double OldSpan, double NewMin,
                                          double NewSpan)
{
    bool x;
    int index;
    if (IsLoading() || !AxisIndex(this, Axis, x, index))
        return;
    if (const auto &event = x ? OnXAxisMinSpanChange : OnYAxisMinSpanChange)
        event(this, index, OldMin, OldSpan, NewMin, NewSpan);
}

void TgPlotComponent::DoAxisMinSpanChangeFinished(TgPlotAxis *Axis, double OldMin, double OldSpan, double NewMin,
                                                  double NewSpan)
{
    bool x;
    int index;
    if (IsLoading() || !AxisIndex(this, Axis, x, index))
        return;
    if (const auto &event = x ? OnXAxisMinSpanChangeFinished : OnYAxisMinSpanChangeFinished)
        event(this, index, OldMin, OldSpan, NewMin, NewSpan);
}

// Label is passed by reference, so the handler can replace the text it holds.
void TgPlotComponent::DoAxisCustomizeLabel(TgPlotAxis *Axis, double Value, QString &Label)
{
    bool x;
    int index;
    if (IsLoading() || !AxisIndex(this, Axis, x, index))
        return;
    if (const auto &event = x ? OnXAxisCustomizeLabel : OnYAxisCustomizeLabel)
        event(this, index, Value, Label);
}

// Text is passed by reference, so the handler can rewrite the hint.
void TgPlotComponent::DoAxisCustomizeHint(TgPlotAxis *Axis, QString &Text)
{
    bool x;
    int index;
    if (IsLoading() || !AxisIndex(this, Axis, x, index))
        return;
    if (const auto &event = x ? OnXAxisCustomizeHint : OnYAxisCustomizeHint)
        event(this, index, Text);
}

// The data view is not passed on; the handler gets only the plot and may change ZoomRect or set
// Cancel, both by reference.
void TgPlotComponent::DoBeforeZoomBox(TgPlotDataView *, TRect &ZoomRect, bool &Cancel)
{
    if (!IsLoading() && OnBeforeZoomBox)
        OnBeforeZoomBox(this, ZoomRect, Cancel);
}
