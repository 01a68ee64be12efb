// How an axis's range follows the data (tracking) and the user (zoom and
// scroll by drag, wheel and keys). Every range change goes through
// SetMinSpan, so the plot's range events fire for each.
#include "Exceptions.h"
#include "VirtualKeys.h"
#include "gPlotAxis.h"
#include "gPlotChannelCustom.h"
#include "gPlotOwner.h"

#include <QSet>

#include <algorithm>

#include <cmath>

// Tracking.

bool TgPlotAxis::NewTrackingData(double Value)
{
    // When tracking is off the value is ignored and true comes back. A false return from any step
    // means a range change's handlers freed the axis, so nothing after it may touch this object.
    if (!FTrackingEnabled)
        return true;
    // Each range change raises the plot's range events, whose handlers may
    // free this axis or its plot with it: tracking ends there.
    const auto range = [this](double NewMin, double NewSpan) { return SetMinSpan(NewMin, NewSpan); };
    const auto snap = [this] { return SnapToIncrement(); };
    // The range is read once, before any change, so every style below works from the range as it
    // stood when the value arrived.
    const double m = Min(), s = Span(), M = Max();
    // The first value after tracking starts only aligns the range and keeps its span; styles and
    // margins are skipped for it. Example with ipafsMax, span 10 and first value 57: the range
    // becomes 47..57.
    if (!FFirstAlignDone) {
        FFirstAlignDone = true;
        double newMin = m;
        switch (FTrackingAlignFirstStyle) {
        case ipafsMin: newMin = Value; break;
        case ipafsMax: newMin = Value - s; break;
        // With ipafsAuto the minimum moves to the value only when the value lies outside the
        // current range; a value inside leaves the range where it is.
        case ipafsAuto: newMin = Value < m || Value > M ? Value : m; break;
        // ipafsNone still marks the first align as done, so the next value goes straight to the
        // tracking style.
        case ipafsNone: return true;
        }
        return SetMinSpan(newMin, s);
    }
    switch (FTrackingStyle) {
    case iptsScaleMinMax:
        // Example with range 0..10 and value 15: the minimum stays 0, the span becomes 15, and
        // then the range is snapped to the tick increment.
        if (!range(Value < m ? Value : m, Value > m + s ? Value - m : s) || !snap())
            return false;
        break;
    case iptsScaleMax:
        // Only the top grows. With range 0..10 and value 13 the span becomes 13 and the minimum is
        // unchanged. Values at or below the maximum leave the range alone and skip the snap.
        if (Value > M && (!range(m, Value - M + s) || !snap()))
            return false;
        break;
    case iptsScaleMin:
        // Only the bottom grows. With range 0..10 and value -4 the range becomes -4..10 and the
        // maximum stays put.
        if (Value < m && (!range(Value, M - Value) || !snap()))
            return false;
        break;
    case iptsScrollSmooth:
    case iptsScrollPage: {
        // With a compress maximum the range first grows with the data, then
        // scrolls with that span.
        const bool beyond = Value > m + s;
        double span = s;
        // The compress check reads the current span, not the new one. Example with range 0..10,
        // compress maximum 100 and value 12: the span grows to 12, and it is held at 100 once the
        // range is already wider than that.
        if (beyond && FTrackingScrollCompressMax != 0) {
            span = Value - m;
            if (Span() > FTrackingScrollCompressMax)
                span = FTrackingScrollCompressMax;
        }
        // Without compression, and with range 0..10 and value 12, smooth scrolling gives 2..12,
        // while page scrolling jumps a whole span to 10..20. Neither scroll style snaps to ticks.
        double newMin = m;
        if (FTrackingStyle == iptsScrollSmooth)
            newMin = beyond ? Value - span : Value < m ? Value : m;
        else
            newMin = beyond ? m + span : Value < m ? m - span : m;
        if (!range(newMin, span))
            return false;
        break;
    }
    case iptsExpandCollapse:
        // Both fit styles refit to the data of every channel on this axis, not to Value alone.
        if (!ZoomToFit() || !snap())
            return false;
        break;
    case iptsExpandCollapseFast:
        if (!ZoomToFitFast() || !snap())
            return false;
        break;
    case iptsExpandMinMax: {
        // The range widens on whichever side the value falls outside. A value inside still passes
        // the unchanged min and span to range() and runs the snap.
        double newMin = m, span = s;
        if (Value > M)
            span = Value - M + s;
        if (Value < m) {
            span = m - Value + s;
            newMin = Value;
        }
        if (!range(newMin, span) || !snap())
            return false;
        break;
    }
    }
    // The span minimum is applied after the style and is centred on the range's midpoint. Example:
    // span 2 around midpoint 5 with a minimum of 10 gives 0..10.
    if (FTrackingSpanMinimum != 0 && Span() < FTrackingSpanMinimum &&
        !range(Mid() - FTrackingSpanMinimum / 2, FTrackingSpanMinimum))
        return false;
    // The margins read the range as the style left it. Example with min margin 1, range 0..10 and
    // value 0.5: the range moves to -0.5..9.5 and keeps its span.
    if (FTrackingMinMargin != 0 && Value < Min() + FTrackingMinMargin && !range(Value - FTrackingMinMargin, Span()))
        return false;
    // Only the top moves here. With range 0..10, max margin 2 and value 9, the span becomes 9 + 2
    // - 0 = 11, so the maximum is 11.
    if (FTrackingMaxMargin != 0 && Value > Max() - FTrackingMaxMargin)
        return SetMinSpan(Min(), Value + FTrackingMaxMargin - Min());
    return true;
}

// Fills Low..High with the values that NewTrackingData handles without moving the range. It
// returns false when there is no such band: tracking is off, the first align is still pending, or
// a fit style is in use, since those refit whatever the value.
bool TgPlotAxis::QuietBand(double &Low, double &High) const
{
    // Inside it no style moves the range, no margin applies, and what else a
    // value runs (the snap, the span minimum) reads the range alone, which a
    // value that left it as it was has shown to stand.
    if (!FTrackingEnabled || !FFirstAlignDone || FTrackingStyle == iptsExpandCollapse ||
        FTrackingStyle == iptsExpandCollapseFast)
        return false;
    const double m = Min(), M = Max();
    // Example with range 0..10, min margin 1 and max margin 2: the band is 1..8. A negative margin
    // never widens the band past the range itself.
    Low = std::max(m, m + FTrackingMinMargin);
    High = std::min({M, m + Span(), M - FTrackingMaxMargin});
    return Low <= High;
}

// Writes a saved range straight into the scale without going through SetMinSpan. The revision
// count and DoChange happen only when min or span actually differ.
void TgPlotAxis::PutBackRange(const TgPlotAxisRange &Range)
{
    // The first-align flag is restored even when the range is unchanged, so alignment on the next
    // tracked value repeats or not exactly as it would have when the range was saved.
    FFirstAlignDone = Range.FirstAlignDone;
    if (Range.Min == FScale.Min && Range.Span == FScale.Span)
        return;
    FScale.Min = Range.Min;
    FScale.Span = Range.Span;
    ++FRangeRevision;
    DoChange();
}

// Widens the range outward to whole multiples of the major or minor step. whole() truncates toward
// zero, so the two adjustments push the max up and the min down. Example with step 5 and range
// -3..12: whole(12) is 10, which becomes 15; whole(-3) is 0, which becomes -5; the result is
// -5..15.
bool TgPlotAxis::SnapToIncrement()
{
    if (FTrackingIncrementStyle == iptisMinimum)
        return true;
    const double step = FTrackingIncrementStyle == iptisMajor ? MajorIncrement() : MinorIncrement();
    if (!(step > 0) || !std::isfinite(step))
        return true; // no ticks generated yet
    const auto whole = [step](double V) {
        const double q = V / step;
        return q == std::trunc(q) ? V : std::trunc(q) * step;
    };
    double newMax = whole(Max()), newMin = whole(Min());
    if (newMax < Max())
        newMax += step;
    if (newMin > Min())
        newMin -= step;
    if (newMax != Max() || newMin != Min())
        return SetMinSpan(newMin, newMax - newMin);
    return true;
}

// Gathers extremes from the plot's channels whose X or Y axis name matches this axis, ignoring
// case. Fast reads the running extremes; otherwise the visible ones are used. Example with lo 0,
// hi 10, min margin 1 and max margin 2: the range becomes -1..12.
bool TgPlotAxis::FitToChannels(bool Fast)
{
    IgPlotOwner *plot = Plot();
    if (!plot)
        return true;
    const bool x = IsXAxis();
    double hi = -1e300, lo = 1e300;
    for (int i = 0; i < plot->ChannelCount(); ++i) {
        TgPlotChannelCustom *c = plot->GetChannel(i);
        if ((x ? c->XAxisName() : c->YAxisName()).compare(Name(), Qt::CaseInsensitive) != 0)
            continue;
        if (Fast) {
            hi = std::max(hi, x ? c->RunningXMax() : c->RunningYMax());
            lo = std::min(lo, x ? c->RunningXMin() : c->RunningYMin());
        } else {
            hi = std::max(hi, x ? c->GetVisibleXMax() : c->GetVisibleYMax());
            lo = std::min(lo, x ? c->GetVisibleXMin() : c->GetVisibleYMin());
        }
    }
    // Two cases leave the range untouched: no channel matched, so the sentinels survive, or all
    // the data sits on one value, which would give a zero span.
    if (!(hi > -1e300 && lo < 1e300) || hi == lo)
        return true;
    double span = hi - lo;
    // Only the slow fit honours the span minimum, and it extends upward from lo. Example: lo 0, hi
    // 4 and a minimum of 10 give a span of 10 before the margins are added.
    if (!Fast && FTrackingSpanMinimum != 0 && FTrackingSpanMinimum > span)
        span = FTrackingSpanMinimum;
    return SetMinSpan(lo - FTrackingMinMargin, span + FTrackingMaxMargin + FTrackingMinMargin);
}

bool TgPlotAxis::ZoomToFit() { return FitToChannels(false); }

bool TgPlotAxis::ZoomToFitFast() { return FitToChannels(true); }

// Zoom and scroll.

void TgPlotAxis::Zoom(double Value)
{
    // On a linear scale the span is multiplied around the centre, so 0..10 with Value 0.5 gives
    // 2.5..7.5. On other scales Value is a power of ten: the min is divided by it and the span
    // multiplied. ZoomTo may still refuse either result.
    if (FScale.ScaleType == ipstLinear) {
        if (Value <= 0)
            throw Exception(QStringLiteral("Linear Scale Zoom Factor must be Greater than Zero"));
        const double span = FScale.Span * Value, centre = (Max() + Min()) / 2;
        ZoomTo(centre - span / 2, span);
    } else {
        const double k = std::pow(10.0, Value);
        ZoomTo(Min() / k, Span() * k);
    }
}

// Trial-sets the scale to AMin/ASpan and recalculates the ticks. It counts the distinct texts of
// shown major ticks and the longest text, then puts the scale and ticks back. Returns 0 without
// touching members if the axis was freed.
int TgPlotAxis::SurveyLabels(double AMin, double ASpan, int &Longest)
{
    const TgPlotAxisScale scale = FScale;
    const TgPlotAxisTicks ticks = FTicks;
    FScale.Min = AMin;
    FScale.Span = ASpan;
    ++FRangeRevision;
    QSet<QString> texts;
    Longest = 0;
    try {
        // The labels' handler may free this axis: nothing is restored then.
        if (!Outlives([this] { CalcTicks(); }))
            return 0;
        for (const TgPlotTickObject &tick : FTicks.Ticks)
            if (tick.TickType == ipttMajor && tick.Show) {
                texts.insert(tick.Text);
                Longest = std::max(Longest, int(tick.Text.size()));
            }
    } catch (...) {
        // An exception during the trial makes the survey report no labels; scale and ticks are
        // still restored below.
        texts.clear();
    }
    FScale = scale;
    FTicks = ticks;
    return int(texts.size());
}

void TgPlotAxis::ZoomTo(double NewMin, double NewSpan)
{
    // Only zoom-ins are checked, and only while labels are visible and generated from the scale;
    // zoom-outs and custom tick lists go straight to SetMinSpan.
    if (NewSpan < FScale.Span && !FTickListCustom && FLabelsVisible) {
        // Steps below about 1e-11 of the values print as noise in their
        // last digits, though the texts may still differ.
        const double magnitude = std::max(std::fabs(NewMin), std::fabs(NewMin + NewSpan));
        if (FScale.ScaleType == ipstLinear && NewSpan < magnitude * 1e-11)
            return;
        // The survey's labels raise their handler, which may free this axis.
        int longestNow = 0, longest = 0, now = 0, then = 0;
        if (!Outlives([&] { now = SurveyLabels(Min(), Span(), longestNow); }) ||
            !Outlives([&] { then = SurveyLabels(NewMin, NewSpan, longest); }))
            return;
        // The zoom is refused if it leaves fewer labels than min(current, 2), or a label longer
        // than max(24, current longest). Example: 5 labels now and 1 after is refused, while 1 now
        // and 1 after passes.
        if (then < std::min(now, 2) || longest > std::max(24, longestNow))
            return;
    }
    SetMinSpan(NewMin, NewSpan);
}

void TgPlotAxis::ZoomToPixelRect(const TRect &Rect)
{
    int p1 = FScale.Horizontal ? Rect.Left : Rect.Bottom;
    int p2 = FScale.Horizontal ? Rect.Right : Rect.Top;
    // On a reversed scale the edges swap, so p1 still gives the range's minimum.
    if (FScale.ReverseScale)
        std::swap(p1, p2);
    const double newMin = PixelsToPosition(p1);
    SetMinSpan(newMin, PixelsToPosition(p2) - newMin);
}

TgPlotAxisMode TgPlotAxis::GetEffectiveMode(TShiftState Shift) const
{
    // Ctrl flips the mode: scroll becomes zoom, and any other mode becomes scroll.
    if (!Shift.Contains(ssCtrl))
        return FMode;
    return FMode == ipamScroll ? ipamZoom : ipamScroll;
}

// F is a fraction of the range, and scroll limits clamp the new range while its span is kept.
// Linear example: range 0..10 with F 0.05 gives 0.5..10.5.
void TgPlotAxis::ScrollByFraction(double AMin, double ASpan, double AMax, double F)
{
    if (FScale.ScaleType == ipstLinear) {
        double newMin = AMin + F * ASpan;
        if (FScrollMinMaxEnabled) {
            if (newMin <= FScrollMin)
                newMin = FScrollMin;
            else if (newMin + Span() >= FScrollMax)
                newMin = FScrollMax - Span();
        }
        SetMinSpan(newMin, Span());
        return;
    }
    // On a log scale the shift is F of the range's width in decades. Example: range 1..100 spans 2
    // decades, so F 0.5 multiplies both ends by 10, giving 10..1000. The clamps keep that width in
    // decades.
    const double g = std::log10(AMax) - std::log10(AMin), k = std::pow(10.0, F * g);
    double newMin = AMin * k, newMax = AMax * k;
    if (FScrollMinMaxEnabled) {
        if (newMin <= FScrollMin) {
            newMin = FScrollMin;
            newMax = std::pow(10.0, g) * FScrollMin;
        } else if (newMin + Span() >= FScrollMax) {
            newMax = FScrollMax;
            newMin = FScrollMax / std::pow(10.0, g);
        }
    }
    SetMinSpan(newMin, newMax - newMin);
}

// A positive E narrows the range. Linear example: E 0.025 divides the span by about 1.059, so
// 0..10 becomes roughly 0.28..9.72, centred. On log scales the min is multiplied by k and the span
// divided by it.
void TgPlotAxis::ZoomByExponent(double AMin, double ASpan, double AMax, double E)
{
    const double k = std::pow(10.0, E);
    if (FScale.ScaleType == ipstLinear) {
        const double span = ASpan / k, centre = (AMax + AMin) / 2;
        ZoomTo(centre - span / 2, span);
    } else {
        ZoomTo(AMin * k, ASpan / k);
    }
}

// Mouse and keys.

void TgPlotAxis::DoMouseLeft(const TgPlotMouseData &MouseData)
{
    // Remembers where the press happened and the range at that moment; DoMouseMove and DoMouseUp
    // measure from these.
    if (FMasterUIInput && Plot())
        Plot()->RelayAxisMouseLeft(this, MouseData);
    FAxisMouseDown = true;
    FMouseDownX = MouseData.X;
    FMouseDownY = MouseData.Y;
    FMouseDownMin = Min();
    FMouseDownSpan = Span();
}

void TgPlotAxis::DoMouseMove(const TgPlotMouseData &MouseData)
{
    if (!FAxisMouseDown)
        return;
    // The range events of this axis and of those it carries along may free
    // it, or its plot with it: the move ends there.
    if (FMasterUIInput && Plot() && !Outlives([&] { Plot()->RelayAxisMouseMove(this, MouseData); }))
        return;
    if (MouseData.DblClickActive)
        return;
    if (!Outlives([this] { NotifyInvalidateNow(); }) || !Outlives([this] { SetTrackingEnabled(false); }))
        return;
    int d;
    // d is positive when dragging toward higher values along the axis: right or up, or the
    // opposite on a reversed scale.
    if (IsHorz())
        d = FScale.ReverseScale ? FMouseDownX - MouseData.X : MouseData.X - FMouseDownX;
    else
        d = FScale.ReverseScale ? MouseData.Y - FMouseDownY : FMouseDownY - MouseData.Y;
    const int length = GetScaleLength();
    // A zero scale length gives f = 0 instead of a division by zero.
    const double f = length ? double(d) / length : 0;
    // The mouse record carries no keys: Ctrl is the state the plot pushed.
    const bool lived = Outlives([&] {
        // Scrolling negates f so the data follows the pointer: dragging a quarter of the axis
        // length toward higher values moves the range down by a quarter of its span. Zoom uses f/4
        // on linear scales and 2f otherwise.
        if (GetEffectiveMode(ShiftState()) == ipamScroll)
            ScrollByFraction(Min(), Span(), Max(), -f);
        else
            ZoomByExponent(Min(), Span(), Max(), FScale.ScaleType == ipstLinear ? f / 4 : 2 * f);
    });
    if (!lived)
        return;
    // The start point moves with each step, so every move applies only the change since the
    // previous one.
    FMouseDownX = MouseData.X;
    FMouseDownY = MouseData.Y;
}

void TgPlotAxis::DoMouseUp(const TgPlotMouseData &MouseData)
{
    if (!FAxisMouseDown)
        return;
    // Each step's handlers may free this axis, or its plot with it.
    try {
        if (FMasterUIInput && Plot() && !Outlives([&] { Plot()->RelayAxisMouseUp(this, MouseData); }))
            return;
        // A release inside the focus rectangle counts as a click on the axis.
        if (FFocusRect.Contains(TPoint(MouseData.X, MouseData.Y)) && FiresEvents() &&
            !Outlives([&] { Plot()->DoObjectClick(this); }))
            return;
        // If the range moved since the press, the finished event fires once, with the range as it
        // was then and as it is now.
        if ((Min() != FMouseDownMin || Span() != FMouseDownSpan) && FiresEvents() &&
            !Outlives([&] { Plot()->DoAxisMinSpanChangeFinished(this, FMouseDownMin, FMouseDownSpan, Min(), Span()); }))
            return;
    } catch (...) {
        // The drag state is cleared on an exception too, so a later move does not keep dragging.
        FAxisMouseDown = false;
        throw;
    }
    FAxisMouseDown = false;
}

bool TgPlotAxis::DoMouseWheel(int WheelDelta, TShiftState Shift, int X, int Y)
{
    // Only the wheel's direction is used; its magnitude is ignored.
    if (WheelDelta == 0)
        return true;
    SetTrackingEnabled(false);
    if (FMasterUIInput && Plot() && !Outlives([&] { Plot()->RelayAxisMouseWheel(this, WheelDelta, Shift, X, Y); }))
        return true; // a range handler freed this axis
    const double sign = WheelDelta > 0 ? 1 : -1;
    // One notch scrolls 5% of the span, or zooms by 0.025 decades on a linear scale (about 5.6%
    // narrower) and by 0.05 otherwise.
    if (GetEffectiveMode(Shift) == ipamScroll)
        ScrollByFraction(Min(), Span(), Max(), 0.05 * sign);
    else
        ZoomByExponent(Min(), Span(), Max(), (FScale.ScaleType == ipstLinear ? 0.025 : 0.05) * sign);
    return true;
}

void TgPlotAxis::gKeyDown(Word &CharCode, TShiftState Shift, TPopupMenu *PopupMenu)
{
    // Each step's handlers may free this axis, or its plot with it.
    if (!Outlives([&] { TgPlotLayoutObject::gKeyDown(CharCode, Shift, PopupMenu); }))
        return;
    if (FMasterUIInput && Plot() && !Outlives([&] { Plot()->RelayAxisKeyDown(this, CharCode, Shift); }))
        return;
    if (!Outlives([this] { SetTrackingEnabled(false); }))
        return;
    // The range before the key is recorded so the finished event below can report it.
    FMouseDownMin = Min();
    FMouseDownSpan = Span();
    double step = 0;
    // Page Up and End move a full span or zoom one decade; the arrows move 1% or 0.01 decades.
    // Example in scroll mode: Page Up on 0..10 gives 10..20, and Page Down gives -10..0. Any other
    // key still runs the base handler and the relay, and stops tracking.
    switch (CharCode) {
    case VK_PRIOR:
    case VK_END: step = 1; break;
    case VK_NEXT:
    case VK_HOME: step = -1; break;
    case VK_UP:
    case VK_RIGHT: step = 0.01; break;
    case VK_LEFT:
    case VK_DOWN: step = -0.01; break;
    default: break;
    }
    if (step != 0) {
        if (!Outlives([this] { NotifyInvalidateNow(); }))
            return;
        const bool lived = Outlives([&] {
            // Unlike the mouse, keys use FMode directly, so Ctrl does not flip the mode here.
            if (FMode == ipamScroll)
                ScrollByFraction(Min(), Span(), Max(), step);
            else
                ZoomByExponent(Min(), Span(), Max(), step);
        });
        if (!lived)
            return;
    }
    if ((Min() != FMouseDownMin || Span() != FMouseDownSpan) && FiresEvents())
        Plot()->DoAxisMinSpanChangeFinished(this, FMouseDownMin, FMouseDownSpan, Min(), Span());
}
