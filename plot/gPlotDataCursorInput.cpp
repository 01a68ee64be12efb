// The data cursor's mouse, keys and snapping to data points.
#include "Cursors.h"
#include "FreeWatch.h"
#include "VirtualKeys.h"
#include "gPlotChannelCustom.h"
#include "gPlotComponent.h"
#include "gPlotDataCursor.h"
#include "gPlotDataView.h"
#include "gPlotObjectHost.h"
#include "gPlotXAxis.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Along a hint the percentages run across its orientation: a vertical hint
// moves up and down its pointer.
TgOrientation Along(TgOrientation Hint)
{
    return Hint == ioVertical ? ioHorizontal : ioVertical;
}

} // namespace

// Without a data view nothing hits; otherwise a point hits when it lies in the rectangle of a
// shown pointer, or in the hint's rectangle while the hint is showing.
bool TgPlotDataCursor::gMouseHitTest(const TgPlotMouseData &MouseData)
{
    if (!FDataView)
        return false;
    return (FPointer1Show && FPointer1Rect.Contains(MouseData.X, MouseData.Y)) ||
           (FPointer2Show && FPointer2Rect.Contains(MouseData.X, MouseData.Y)) ||
           (FHintShowing && FHintRect.Contains(MouseData.X, MouseData.Y));
}

void TgPlotDataCursor::DoMouseLeft(const TgPlotMouseData &MouseData)
{
    TgPlotManagerObject::DoMouseLeft(MouseData);
    // The press position is kept even without a data view; DoMouseMove measures every drag from
    // these coordinates.
    FMouseDownX = MouseData.X;
    FMouseDownY = MouseData.Y;
    if (!FDataView)
        return;
    // The hint is tested before the pointers, so where its rectangle overlaps a pointer's, the
    // press drags the hint. The hint's percentage runs across its own orientation, so its pixel
    // start is taken with Along.
    if (FHintShowing && FHintRect.Contains(MouseData.X, MouseData.Y)) {
        FHintDrag = true;
        // FDragPixels is the element's own pixel position at the press. A hint drag does not
        // refresh the readings; a pointer drag does.
        FDragPixels = PercentToPixels(Along(FHintOrientation), FHintPosition);
        NotifyInvalidateNow();
        return;
    }
    const auto start = [&](bool &Drag, TgOrientation Orientation, double Position) {
        Drag = true;
        FDragPixels = PercentToPixels(Orientation, Position);
        NotifyInvalidateNow();
        UpdateReadings();
    };
    // Pointer 1 is tested first, so where both pointers' rectangles overlap, pointer 1 is the one
    // dragged.
    if (FPointer1Show && FPointer1Rect.Contains(MouseData.X, MouseData.Y))
        start(FPointer1Drag, FPointer1Orientation, FPointer1Position);
    else if (FPointer2Show && FPointer2Rect.Contains(MouseData.X, MouseData.Y))
        start(FPointer2Drag, FPointer2Orientation, FPointer2Position);
}

void TgPlotDataCursor::DoMouseMove(const TgPlotMouseData &MouseData)
{
    if (!FDataView || !(FHintDrag || FPointer1Drag || FPointer2Drag))
        return;
    // The element keeps its offset from the mouse as the press found it.
    const auto follow = [&](TgOrientation Orientation) {
        // A vertical element moves along X, a horizontal one along Y. For example, a vertical
        // pointer at pixel 120 pressed at X 125 and now at X 140 goes to pixel 135, keeping its
        // 5-pixel offset from the mouse.
        const int pixels = Orientation == ioVertical ? MouseData.X + FDragPixels - FMouseDownX
                                                     : MouseData.Y + FDragPixels - FMouseDownY;
        return HeldPercent(PixelsToPercent(Orientation, pixels));
    };
    // Only one drag flag is set at a time; the order matches DoMouseLeft's: hint, then pointer 1,
    // then pointer 2.
    if (FHintDrag)
        FHintPosition = follow(Along(FHintOrientation));
    else if (FPointer1Drag)
        FPointer1Position = follow(FPointer1Orientation);
    else
        FPointer2Position = follow(FPointer2Orientation);
    // The readings' handlers may free this cursor, or its plot with it.
    if (Outlives([this] { UpdateReadings(); }))
        NotifyInvalidateNow();
}

void TgPlotDataCursor::DoMouseUp(const TgPlotMouseData &MouseData)
{
    if (!(FHintDrag || FPointer1Drag || FPointer2Drag))
        return;
    // A snap moves the X axis, whose range handlers may free this cursor's plot.
    if (!Outlives([this] {
            // The snap lambda reads the drag flags to pick the pointer, so they are cleared only
            // after it. A hint drag snaps nothing.
            if (FPointer1Drag)
                SnapPointer(1);
            else if (FPointer2Drag)
                SnapPointer(2);
        }))
        return;
    FHintDrag = FPointer1Drag = FPointer2Drag = false;
    NotifyInvalidateNow();
    // A click is reported only when the release still lies over an element, tested at the
    // positions after any snap.
    if (FMouseDown && gMouseHitTest(MouseData))
        if (IgPlotObjectHost *host = Host())
            host->DoObjectClick(this);
}

int TgPlotDataCursor::GetMouseCursor(TPoint)
{
    // The hand pointer is the default; the plot's handler may replace it through the reference.
    int cursor = crHandPoint;
    if (TgPlotComponent *plot = PlotComponent())
        plot->DoObjectGetMouseCursor(this, cursor);
    return cursor;
}

void TgPlotDataCursor::gKeyDown(Word &CharCode, TShiftState Shift, TPopupMenu *PopupMenu)
{
    // The menu key's handler may free this object or its plot.
    if (!Outlives([&] { TgPlotManagerObject::gKeyDown(CharCode, Shift, PopupMenu); }))
        return;
    if (!FDataView)
        return;
    // In snap mode every key goes to SnapKeyDown, which moves pointers by data points instead of
    // by pixels.
    if (FSnapToDataPoint) {
        SnapKeyDown(CharCode, Shift);
        return;
    }
    const double px = PixelStep(ioVertical), py = PixelStep(ioHorizontal);
    const auto step = [&](TgOrientation Orientation) { return Orientation == ioVertical ? px : py; };
    // Without Shift the keys move pointer 1 and the hint; with Shift they move pointer 2. Page
    // keys move five pixel steps and End or Home jump to 100 or 0.
    if (!Shift.Contains(ssShift)) {
        const bool hintVertical = FHintShowing && FHintOrientation == ioVertical;
        const bool hintHorizontal = FHintShowing && FHintOrientation == ioHorizontal;
        const bool p1Vertical = FPointer1Show && FPointer1Orientation == ioVertical;
        const bool p1Horizontal = FPointer1Show && FPointer1Orientation == ioHorizontal;
        switch (CharCode) {
        case VK_PRIOR: FPointer1Position += 5 * step(FPointer1Orientation); break;
        case VK_NEXT: FPointer1Position -= 5 * step(FPointer1Orientation); break;
        case VK_END: FPointer1Position = 100; break;
        case VK_HOME: FPointer1Position = 0; break;
        case VK_LEFT:
        case VK_RIGHT: {
            const double d = CharCode == VK_LEFT ? -px : px;
            // Left and Right move only a horizontal hint and a vertical pointer 1, since those are
            // what move along X. Up raises a percentage and Down lowers it.
            if (hintHorizontal)
                FHintPosition += d;
            if (p1Vertical)
                FPointer1Position += d;
            break;
        }
        case VK_UP:
        case VK_DOWN: {
            const double d = CharCode == VK_UP ? py : -py;
            if (hintVertical)
                FHintPosition += d;
            if (p1Horizontal)
                FPointer1Position += d;
            break;
        }
        // Other keys return before ClampPositions and the repaint, leaving everything as it was.
        default: return;
        }
    } else if (FPointer2Show) {
        const bool vertical = FPointer2Orientation == ioVertical;
        switch (CharCode) {
        case VK_PRIOR: FPointer2Position += 5 * step(FPointer2Orientation); break;
        case VK_NEXT: FPointer2Position -= 5 * step(FPointer2Orientation); break;
        case VK_END: FPointer2Position = 100; break;
        case VK_HOME: FPointer2Position = 0; break;
        case VK_LEFT: if (vertical) FPointer2Position -= px; break;
        case VK_RIGHT: if (vertical) FPointer2Position += px; break;
        case VK_UP: if (!vertical) FPointer2Position += py; break;
        case VK_DOWN: if (!vertical) FPointer2Position -= py; break;
        default: return;
        }
    } else {
        return;
    }
    // Page and arrow steps can pass 0 or 100; the clamp follows every handled key.
    ClampPositions();
    NotifyInvalidateNow();
}

// --- Snapping (strip charts) ------------------------------------------------

void TgPlotDataCursor::DoSnapToDataPoint()
{
    // Pointer 2 is snapped only if the cursor outlived pointer 1's snap.
    if (Outlives([this] { SnapPointer(1); })) // the X axis's range handlers may free the plot
        SnapPointer(2);
}

int TgPlotDataCursor::FindNearestIndex(TgPlotChannelCustom *Channel, double P, double X, double &Distance)
{
    // Distance starts at 1e300 so that a failed search never beats a channel SnapPointer has
    // already found.
    Distance = 1e300;
    const int n = Channel->Count();
    if (n == 0)
        return -1;
    const TgPlotDataCustomList &data = Channel->Data();
    // The ends by the data's own order: on falling X the first point is the
    // right-most one.
    const double first = data.GetX(0), last = data.GetX(n - 1);
    const bool rising = first <= last;
    int index;
    // An X beyond either end takes the end point straight away. For example, X values 0, 10, 20
    // with X 25 give index 2 and distance 5; falling values 20, 10, 0 with X 25 give index 0.
    if (X >= (rising ? last : first)) {
        index = rising ? n - 1 : 0;
    } else if (X <= (rising ? first : last)) {
        index = rising ? 0 : n - 1;
    } else {
        index = Channel->CalcIndex(Channel->XAxis()->PercentToPosition(P / 100));
        if (index == -1)
            return -1;
        const int found = index;
        // The neighbours are compared against the current best, so the result is the nearest of
        // the three. If CalcIndex gives 5 but point 6 lies closer, 6 wins.
        for (const int candidate : {found - 1, found + 1})
            if (candidate >= 0 && candidate < n &&
                std::fabs(X - data.GetX(candidate)) < std::fabs(X - data.GetX(index)))
                index = candidate;
    }
    Distance = std::fabs(X - data.GetX(index));
    return index;
}

void TgPlotDataCursor::SnapPointer(int Which)
{
    // Snapping needs snap mode, a strip chart, and a style other than ipcsDeltaY.
    if (!FSnapToDataPoint || !OnStripChart() || FStyle == ipcsDeltaY)
        return;
    TgPlotComponent *plot = PlotComponent();
    const double p = Which == 1 ? FPointer1Position : FPointer2Position;
    // The indices are reset first, so when no channel yields a point, MoveToDataIndex gets -1 and
    // leaves the pointer where it is.
    FSnapToIndexChannel = -1;
    FSnapToIndexData = -1;
    if (IsAll()) {
        double best = 1e300;
        for (int i = 0; i < plot->ChannelCount(); ++i) {
            TgPlotChannelCustom *channel = plot->GetChannel(i);
            if (!channel->XAxis())
                continue;
            double distance;
            // Each channel converts the pointer's percentage through its own X axis. The strict <
            // below keeps the earlier channel on a tie.
            const int index =
                FindNearestIndex(channel, p, channel->XAxis()->PercentToPosition(p / 100), distance);
            if (index >= 0 && distance < best) {
                best = distance;
                FSnapToIndexChannel = i;
                FSnapToIndexData = index;
            }
        }
    } else if (TgPlotChannelCustom *channel = FindChannel(); channel && channel->XAxis()) {
        double distance;
        FSnapToIndexData = FindNearestIndex(channel, p, channel->XAxis()->PercentToPosition(p / 100), distance);
        // The channel's index is found by its name, since FindChannel returns the channel itself.
        FSnapToIndexChannel = plot->GetChannelIndexByName(channel->Name());
    }
    MoveToDataIndex(FSnapToIndexChannel, FSnapToIndexData, 0, Which);
}

void TgPlotDataCursor::MoveToDataIndex(int ChannelIndex, int DataIndex, int Step, int Which)
{
    TgPlotComponent *plot = PlotComponent();
    if (!OnStripChart() || ChannelIndex < 0 || ChannelIndex >= plot->ChannelCount())
        return;
    TgPlotChannelCustom *channel = plot->GetChannel(ChannelIndex);
    TgPlotXAxis *axis = channel->XAxis();
    const int n = channel->Count();
    if (!axis || n == 0)
        return;
    // The step runs backwards on a reversed axis. long long keeps an index of INT_MAX plus a step
    // from overflowing before the clamp to 0 .. n - 1.
    const long long wanted = axis->ReverseScale() ? (long long)DataIndex - Step : (long long)DataIndex + Step;
    const int index = int(std::clamp<long long>(wanted, 0, n - 1));
    const double x = channel->Data().GetX(index);
    const double span = axis->Span();
    // The axis's range handlers may free it, this cursor, or the plot.
    const bool lived = OutlivesWith(axis, [&] {
        // A point outside the axis range moves the range so the point sits 1/40 of the span inside
        // the near edge. With span 100 and max 200, x 250 gives min 152.5.
        if (x > axis->Max())
            axis->SetMin(x - span + span / 40);
        else if (x < axis->Min())
            axis->SetMin(x - span / 40);
    });
    if (!lived)
        return;
    // The percentage is taken after any SetMin, so it refers to the axis's new range.
    const double percent = axis->PositionToPercent(x) * 100;
    if (Which == 1)
        SetPointer1Position(percent);
    else
        SetPointer2Position(percent);
}

void TgPlotDataCursor::MoveHintOnePixel(bool Up)
{
    // The hint moves one pixel along its own direction, so the step is taken with Along.
    const double step = PixelStep(Along(FHintOrientation));
    FHintPosition = HeldPercent(FHintPosition + (Up ? step : -step));
    NotifyInvalidateNow();
}

void TgPlotDataCursor::SnapKeyDown(Word Key, TShiftState Shift)
{
    const bool shift = Shift.Contains(ssShift);
    // Shift works pointer 2 and is ignored while that pointer is hidden.
    if (shift && !FPointer2Show)
        return;
    const int which = shift ? 2 : 1;
    const bool reversed = XYAxesReversed();
    // A snap moves the X axis, whose range handlers may free the plot.
    const auto snap = [&] { return Outlives([&] { SnapPointer(which); }); };
    const auto step = [&](int Step) {
        if (snap())
            MoveToDataIndex(FSnapToIndexChannel, FSnapToIndexData, Step, which);
    };
    const auto to = [&](int Index) {
        if (snap())
            MoveToDataIndex(FSnapToIndexChannel, Index, 0, which);
    };
    const auto hint = [&](bool Up) {
        if (snap())
            MoveHintOnePixel(Up);
    };
    switch (Key) {
    case VK_PRIOR: step(5); break;
    case VK_NEXT: step(-5); break;
    case VK_END: to(std::numeric_limits<int>::max()); break; // held to the last point
    case VK_HOME: to(0); break;
    // On reversed X and Y axes, Up and Down step through the data and Left and Right move the
    // hint; otherwise the reverse.
    case VK_LEFT: reversed ? hint(false) : step(-1); break;
    case VK_UP: reversed ? step(1) : hint(true); break;
    case VK_RIGHT: reversed ? hint(true) : step(1); break;
    case VK_DOWN: reversed ? step(-1) : hint(false); break;
    default: break;
    }
}

TgPlotDataPointStatus TgPlotDataCursor::GetInterpolatedYValue(const QString &ChannelName, double XValue,
                                                              double &YValue)
{
    // YValue is 0 on every early return.
    YValue = 0;
    TgPlotComponent *plot = PlotComponent();
    TgPlotChannelCustom *channel = OnStripChart() ? plot->GetChannelByName(ChannelName) : nullptr;
    TgPlotXAxis *axis = channel ? channel->XAxis() : nullptr;
    if (!axis)
        return ipdpsNull;
    // The X axes' range events stay quiet while the range is borrowed.
    struct Quiet {
        TgPlotComponent *plot;
        TgPlotObjectDoubleValueChangeEvent min, span;
        TgPlotAxesMinSpanChangeEvent minSpan;
        TFreeWatch watch; // a handler may free the plot: nothing is given back then
        explicit Quiet(TgPlotComponent *p)
            : plot(p), min(std::move(p->OnXAxisMinChange)), span(std::move(p->OnXAxisSpanChange)),
              minSpan(std::move(p->OnXAxisMinSpanChange))
        {
            watch.Watch(p);
            p->OnXAxisMinChange = nullptr;
            p->OnXAxisSpanChange = nullptr;
            p->OnXAxisMinSpanChange = nullptr;
        }
        ~Quiet()
        {
            // If the plot was freed, nothing is written back into it.
            if (watch.Freed(plot))
                return;
            plot->OnXAxisMinChange = std::move(min);
            plot->OnXAxisSpanChange = std::move(span);
            plot->OnXAxisMinSpanChange = std::move(minSpan);
        }
    } quiet(plot);
    const bool visible = Visible();
    const TgPlotDataCursorStyle style = FStyle;
    const QString name = FChannelName;
    // These settings are saved before the cursor is borrowed and restored at the end.
    const double pointer1 = FPointer1Position, min = axis->Min();
    // The readings' and the paint's handlers may free this cursor, the axis
    // or the plot: the reading ends there, null.
    const auto lives = [this, axis](auto &&Call) { return OutlivesWith(axis, Call); };
    if (!lives([this] { SetVisible(true); }))
        return ipdpsNull;
    SetStyle(ipcsValueXY);
    SetChannelName(ChannelName);
    if (FUseCachedInterpolatedData) {
        // The cached path places pointer 1 at XValue's percentage on the current range and
        // refreshes the readings.
        SetPointer1Position(axis->PositionToPercent(XValue) * 100);
        if (!lives([this] { UpdateReadings(); }))
            return ipdpsNull;
    } else {
        // Otherwise the axis minimum is moved to XValue with pointer 1 at 0, so the pointer stands
        // on XValue, and the layout recalculation produces the reading.
        SetPointer1Position(0);
        axis->SetMin(XValue);
        if (!lives([plot] { plot->ReCalcLayout(); }))
            return ipdpsNull;
    }
    // The status and value are read before the cursor's settings are restored.
    const TgPlotDataPointStatus result = FStatus;
    YValue = FValueY;
    SetVisible(visible);
    SetStyle(style);
    SetChannelName(name);
    SetPointer1Position(pointer1);
    // The minimum is restored while Quiet still holds the handlers, so this range change raises no
    // X-axis event either.
    axis->SetMin(min);
    return result;
}
