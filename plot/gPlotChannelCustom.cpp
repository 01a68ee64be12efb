/*
 * Keeps a channel's points in a list picked by data style, appends them while updating running
 * minimum, maximum, totals and means, and moves the X and Y axes to follow new values. A batch of
 * points goes through a TgAppendRun: AddQuiet appends, without axis calls, the points that fall
 * inside each axis's known quiet band, DoAddXY takes the rest, and EndRun must follow to take the
 * deferred means and send the single change notification. The valid-point extreme windows and the
 * rising-X flag survive an append but are cleared by every other change. A load can be undone:
 * HoldPoints comes first, then PutBackPoints to undo it or ReleasePoints to keep it. Any edit made
 * in between calls KeepHeldPoints first, so the held state is still there to restore. The rest
 * formats data-cursor text, follows the axes by name and lists the published properties.
 */
#include "Component.h"
#include "gPlotChannelCustom.h"

#include "Exceptions.h"
#include "TypInfo.h"
#include "gPlotDataCompactIntervalList.h"
#include "gPlotDataCompactList.h"
#include "gPlotDataFullList.h"
#include "gPlotDataCursor.h"
#include "gPlotDataNullList.h"
#include "gPlotOwner.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"

#include "Stream.h"

#include <QFileInfo>
#include <cmath>
#include <utility>

namespace {

// Four styles have a case; ipdsStandard and any value outside the switch both fall through to the
// null list.
std::unique_ptr<TgPlotDataCustomList> NewList(TgPlotDataStyle Style)
{
    switch (Style) {
    case ipdsCompact: return std::make_unique<TgPlotDataCompactList>();
    case ipdsCompactInterval: return std::make_unique<TgPlotDataCompactIntervalList>();
    case ipdsFullFeature: return std::make_unique<TgPlotDataFullList>();
    case ipdsStandard: break;
    }
    return std::make_unique<TgPlotDataNullList>();
}

// An empty list of Style with Old's styles (but its marker character) and ring size.
std::unique_ptr<TgPlotDataCustomList> EmptyListLike(TgPlotDataStyle Style, const TgPlotDataCustomList &Old)
{
    // Copies every stored trace, marker and bar default, so a style change keeps the look.
    // HoldPoints copies the marker character itself when it needs it.
    std::unique_ptr<TgPlotDataCustomList> list = NewList(Style);
    list->StoredTraceLineColor = Old.StoredTraceLineColor;
    list->StoredTraceLineWidth = Old.StoredTraceLineWidth;
    list->StoredTraceLineStyle = Old.StoredTraceLineStyle;
    list->StoredMarkerVisible = Old.StoredMarkerVisible;
    list->StoredMarkerSize = Old.StoredMarkerSize;
    list->StoredMarkerStyle = Old.StoredMarkerStyle;
    list->StoredMarkerPenColor = Old.StoredMarkerPenColor;
    list->StoredMarkerPenStyle = Old.StoredMarkerPenStyle;
    list->StoredMarkerPenWidth = Old.StoredMarkerPenWidth;
    list->StoredMarkerBrushColor = Old.StoredMarkerBrushColor;
    list->StoredMarkerBrushStyle = Old.StoredMarkerBrushStyle;
    list->StoredBarVisible = Old.StoredBarVisible;
    list->StoredBarWidth = Old.StoredBarWidth;
    list->StoredBarReference = Old.StoredBarReference;
    list->StoredBarPenColor = Old.StoredBarPenColor;
    list->StoredBarPenStyle = Old.StoredBarPenStyle;
    list->StoredBarPenWidth = Old.StoredBarPenWidth;
    list->StoredBarBrushColor = Old.StoredBarBrushColor;
    list->StoredBarBrushStyle = Old.StoredBarBrushStyle;
    // Set after the styles, and SetDataStyle relies on it: the ring size survives a change of list
    // type.
    list->SetRingBufferSize(Old.RingBufferSize());
    return list;
}

// The axis was left as it was by its last value in the run, and its range
// has not changed since: its quiet band holds.
bool QuietKnown(const TgAppendRun::TgQuiet &Q, const TgPlotAxis *Axis)
{
    // All three conditions must hold. A range revision that differs from the one recorded means
    // the band was measured on a range that has since moved.
    return Q.Known && Q.Axis == Axis && Axis->RangeRevision() == Q.Revision;
}

// A value in the band changes nothing.
bool Quiet(const TgAppendRun::TgQuiet &Q, const TgPlotAxis *Axis, double Value)
{
    // The band is inclusive at both ends, and a NaN fails both comparisons, so a NaN is never
    // quiet and always reaches Track.
    return QuietKnown(Q, Axis) && Value >= Q.Low && Value <= Q.High;
}

} // namespace

TgPlotChannelCustom::TgPlotChannelCustom(TComponent *AOwner, TNotifyEvent AOnChange, TNotifyEvent AOnInsert,
                                         TNotifyEvent AOnRemove, TNotifyEvent AOnRename)
    : TgPlotManagerObject(AOwner, std::move(AOnChange), std::move(AOnInsert), std::move(AOnRemove),
                          std::move(AOnRename)),
      FData(NewList(ipdsStandard))
{
    // The defaults of a fresh standard list. SetDataStyle carries them into a list of another
    // style through EmptyListLike.
    FData->StoredTraceLineColor = clRed;
    FData->StoredTraceLineStyle = iplsSolid;
    FData->StoredTraceLineWidth = 1;
    FData->StoredMarkerVisible = false;
    FData->StoredMarkerSize = 3;
    FData->StoredMarkerStyle = ipmsCircle;
    FData->StoredMarkerPenColor = clRed;
    FData->StoredMarkerPenStyle = psSolid;
    FData->StoredMarkerPenWidth = 0;
    FData->StoredMarkerBrushColor = clRed;
    FData->StoredMarkerBrushStyle = bsSolid;
    FMarkersFont.SetColor(clWhite);
    FMarkersFont.SetStyle(TFontStyles() << fsBold);
    // A font change goes through DoChange like any other setting, so it also clears the
    // valid-extreme windows.
    FMarkersFont.OnChange = [this](TObject *) { DoChange(); };
}

TgPlotChannelCustom::~TgPlotChannelCustom() = default;

int TgPlotChannelCustom::AddXY(double X, double Y)
{
    // A plain point, neither null nor empty, added outside any run, so the means and the change
    // notification happen at once.
    return DoAddXY(X, Y, false, false);
}

void TgPlotChannelCustom::RefuseX()
{
    // The error raised for a point whose X is not finite.
    throw Exception(QStringLiteral("New Data-Point X-Value is not a finite number"));
}

int TgPlotChannelCustom::DoAddXY(double X, double Y, bool Null, bool Empty)
{
    // Holds the channel's own alive token, so the caller can tell when a change handler has freed
    // the channel.
    return DoAddXY(X, Y, Null, Empty, TAliveHold(AliveToken()));
}

// Only appends and updates statistics. The axis tracking, change notification and log flushing are
// left to DoAddXY and EndRun.
inline int TgPlotChannelCustom::Append(double X, double Y, bool Null, bool Empty, bool FiniteY)
{
    // A full ring drops its oldest point: index 0 names the next one.
    if (FData->RingBufferEnabled() && Count() > 0 && Count() == Capacity())
        ++FFirstSequence;
    // The point is read back rather than taken from the arguments, because the list may store it
    // at lower precision. The log and the X-order check must see what is kept.
    const int index = FData->Add(X, Y, Null, Empty);
    if (FLoggingActive || FXRises == 1) {
        double x, y; // as the list keeps them
        bool empty, null;
        FData->GetXYEmptyNull(Count() - 1, x, y, empty, null);
        if (FLoggingActive)
            FLogPoints.emplace_back(x, y);
        // Only a known-rising order (1) is updated here. For example, with FLastValidX 5 a valid
        // new x of 4 sets FXRises to 0. An unknown order (-1) is left for ValidXRises to rescan.
        if (FXRises == 1 && !null && !empty) {
            FXRises = x >= FLastValidX;
            FLastValidX = x;
        }
    }
    // The running extremes and totals take every appended point, null and empty ones included,
    // unlike ReCalcRunningMinMaxMean, which counts valid points only.
    if (X > FRunningXMax)
        FRunningXMax = X;
    if (X < FRunningXMin)
        FRunningXMin = X;
    // A non-finite Y counts as 0. For example, adding Y = NaN to a channel whose running Y minimum
    // is 3 lowers that minimum to 0.
    const double runningY = FiniteY ? Y : 0;
    if (runningY > FRunningYMax)
        FRunningYMax = runningY;
    if (runningY < FRunningYMin)
        FRunningYMin = runningY;
    ++FRunningCount;
    FRunningXTotal += X;
    FRunningYTotal += runningY;
    return index;
}

int TgPlotChannelCustom::DoAddXY(double X, double Y, bool Null, bool Empty, const TAliveHold &Alive, TgAppendRun *Run)
{
    // Raises before anything is appended, so a refused X leaves the list and the statistics
    // untouched.
    CheckFiniteX(X);
    // A Y that is not a finite number is a gap, as a Null point is; its
    // value stays as given, and counts as 0 in the running statistics.
    const bool finiteY = std::isfinite(Y);
    // For example, Y = NaN with Empty false makes a null point. An empty point stays empty and is
    // not also marked null.
    Null = Null || (!finiteY && !Empty);
    const int index = Append(X, Y, Null, Empty, finiteY);
    // In a run the means wait for a handler that could read them (Track)
    // or the run's end: two long divisions a point cost as much as the rest.
    if (Run)
        Run->Means = true;
    else
        TakeMeans();
    // The axes' change handlers and this channel's may free the channel, or
    // the plot with it: the point stands, nothing more is done.
    if (FXAxisTrackingEnabled || FYAxisTrackingEnabled) {
        // The marker branch calls Track without the run, so Track cannot take the deferred means
        // itself. They are taken here, before any axis handler could read them.
        if (Run && Run->Means && MarkersVisible()) {
            Run->Means = false;
            TakeMeans();
        }
        // The branch tracks marker edges. A null point is skipped whole, because WithMarker raises
        // on a null point.
        const int last = Count() - 1;
        TgPlotAxis *xAxis = FXAxisTrackingEnabled ? XAxis() : nullptr;
        TgPlotAxis *yAxis = FYAxisTrackingEnabled ? YAxis() : nullptr;
        if (MarkersVisible()) {
            // Empty points keep out of Y tracking whatever the markers do.
            if (!GetNull(last)) {
                // Track sets its axis pointer to nullptr when the axis declines the value. The
                // second test of xAxis therefore skips the minus edge on an axis that declined the
                // plus edge.
                if (xAxis && (!Track(xAxis, GetXPlusMarker(last), Alive) ||
                              (xAxis && !Track(xAxis, GetXMinusMarker(last), Alive))))
                    return index;
                if (yAxis && !GetEmpty(last) &&
                    (!Track(yAxis, GetYPlusMarker(last), Alive) ||
                     (yAxis && !Track(yAxis, GetYMinusMarker(last), Alive))))
                    return index;
            }
        } else {
            // Without markers, a value inside the run's known quiet band skips Track entirely.
            // Otherwise Track gets the run, so it can measure a new quiet band for the values that
            // follow.
            if (xAxis && !(Run && Quiet(Run->X, xAxis, X)) && !Track(xAxis, X, Alive, Run, true))
                return index;
            // Only a point with a value moves the Y axis, so null and empty points never do.
            if (yAxis && !Null && !Empty && !(Run && Quiet(Run->Y, yAxis, Y)) && !Track(yAxis, Y, Alive, Run, false))
                return index;
        }
    }
    // In a run, the single change notification waits for EndRun.
    if (Run) {
        Run->Changed = true;
    } else {
        // Appending invalidates neither the extreme windows nor the X order, since FollowRun
        // extends them. The flag keeps DoChange from clearing them.
        FKeepValidExtremes = true;
        DoChange();
        // When a handler freed the channel, no member may be touched after this point.
        if (!Alive.Lives())
            return index;
        FKeepValidExtremes = false;
    }
    // The buffer is flushed once it reaches LogBufferSize. A size below 2 (0 or 1) flushes after
    // every point.
    if (FLoggingActive && (LogBufferCount() >= FLogBufferSize || FLogBufferSize < 2))
        FlushLog();
    return index;
}

// Axis is a reference: when the axis declines the value it becomes nullptr, so the caller skips
// the rest of that axis's tracking for this point. The return value tells whether the channel is
// still alive.
bool TgPlotChannelCustom::Track(TgPlotAxis *&Axis, double Value, const TAliveHold &Alive, TgAppendRun *Run, bool X)
{
    TgAppendRun::TgQuiet *quiet = Run ? (X ? &Run->X : &Run->Y) : nullptr;
    // A value inside the known band changes nothing on the axis, so the axis is not called at all.
    if (quiet && Quiet(*quiet, Axis, Value))
        return true;
    // The deferred means are taken before the axis can raise handlers that may read them.
    if (Run && Run->Means) {
        Run->Means = false;
        TakeMeans();
    }
    // Both values are read before the call. The new band is trusted only if the axis had already
    // aligned and this value did not move its range.
    const std::uint64_t revision = Axis->RangeRevision();
    const bool aligned = Axis->FirstAlignDone();
    // Axis declined: the band becomes unknown, so the next value goes through Track again.
    if (!Axis->NewTrackingData(Value)) {
        Axis = nullptr;
        if (quiet)
            quiet->Known = false;
        return Alive.Lives();
    }
    if (quiet) {
        // Known needs all three conditions: alignment done before the call, an unchanged range
        // revision, and a band returned by QuietBand.
        quiet->Known = aligned && Axis->RangeRevision() == revision && Axis->QuietBand(quiet->Low, quiet->High);
        quiet->Axis = Axis;
        // The revision before the call, which equals the current one whenever Known is true.
        // QuietKnown compares against it later.
        quiet->Revision = revision;
    }
    return Alive.Lives();
}

// Flags is ignored here. AddQuiet appends the quiet stretch from i and returns the first index it
// refused, which goes through DoAddXY. For example, with points 0 to 2 quiet and point 3 outside
// the band, AddQuiet returns 3, DoAddXY adds point 3, and AddQuiet resumes at 4.
bool TgPlotChannelCustom::AddRun(const TgPointRun &Points, bool, const TAliveHold &Alive, TgAppendRun *Run)
{
    for (int i = AddQuiet(Points, 0, Run); i < Points.Count; i = AddQuiet(Points, i + 1, Run)) {
        DoAddXY(Points.X[i], Points.Y[i], Points.Kind[i] == TgPointRun::Null, Points.Kind[i] == TgPointRun::Empty,
                Alive, Run);
        if (!Alive.Lives())
            return false;
    }
    return true;
}

// The fast path is skipped outside a run, while logging (DoAddXY's flush check is needed), with
// markers visible (tracking uses marker edges) or past the end. In any of these cases nothing is
// added and From is returned.
int TgPlotChannelCustom::AddQuiet(const TgPointRun &Points, int From, TgAppendRun *InRun)
{
    if (!InRun || FLoggingActive || MarkersVisible() || From >= Points.Count)
        return From;
    TgAppendRun &Run = *InRun;
    // No bounds where an axis does not track: a NaN still fails them.
    double xLow = -HUGE_VAL, xHigh = HUGE_VAL, yLow = -HUGE_VAL, yHigh = HUGE_VAL;
    // An axis that tracks but has no known band stops the fast path, so every point goes through
    // DoAddXY.
    if (TgPlotAxis *axis = FXAxisTrackingEnabled ? XAxis() : nullptr) {
        if (!QuietKnown(Run.X, axis))
            return From;
        xLow = Run.X.Low;
        xHigh = Run.X.High;
    }
    if (TgPlotAxis *axis = FYAxisTrackingEnabled ? YAxis() : nullptr) {
        if (!QuietKnown(Run.Y, axis))
            return From;
        yLow = Run.Y.Low;
        yHigh = Run.Y.High;
    }
    int i = From;
    for (; i < Points.Count; ++i) {
        const double x = Points.X[i], y = Points.Y[i];
        // Stops at the first null or empty kind, at a value outside either band, or at a
        // non-finite value. An infinity passes the open ±HUGE_VAL bounds, hence the separate
        // finiteness test.
        if (Points.Kind[i] != TgPointRun::Plain || !(x >= xLow && x <= xHigh && y >= yLow && y <= yHigh) ||
            !std::isfinite(x) || !std::isfinite(y))
            break;
        // Every point here is plain and finite, so it needs neither the null forcing nor
        // CheckFiniteX from DoAddXY.
        Append(x, y, false, false, true);
    }
    // Marks the run, so that EndRun takes the means and sends the change notification.
    if (i > From) {
        Run.Means = true;
        Run.Changed = true;
    }
    return i;
}

// Must be called after a run. It takes the deferred means, then sends one DoChange for the whole
// run, keeping the extreme windows as an append does.
void TgPlotChannelCustom::EndRun(TgAppendRun &Run)
{
    if (Run.Means) {
        Run.Means = false;
        TakeMeans();
    }
    if (!Run.Changed)
        return;
    Run.Changed = false;
    FKeepValidExtremes = true;
    // The alive hold is taken before DoChange, because a change handler may free the channel. The
    // flag is reset only if the channel survived.
    const TAliveHold alive(AliveToken());
    DoChange();
    if (alive.Lives())
        FKeepValidExtremes = false;
}

// Every change other than a kept append clears both windows and makes the X order unknown (-1).
// The next GetValidExtremes or ValidXRises then rescans.
void TgPlotChannelCustom::DoChange()
{
    if (!FKeepValidExtremes) {
        FXWindow.Clear();
        FYWindow.Clear();
        FXRises = -1;
    }
    TgPlotManagerObject::DoChange();
}

// The values are read back from the list, as it keeps them (a compact list
// in single precision).
void TgPlotChannelCustom::FollowRun(TgPlotWindowExtremes &Window, int From, int To, bool X)
{
    // Windows are keyed by sequence (FFirstSequence plus index), so points that a full ring drops
    // keep their identity. The callback reports invalid points as absent.
    Window.MoveTo(FFirstSequence + From, FFirstSequence + To, [&](std::int64_t Sequence, double &Value) {
        const int i = int(Sequence - FFirstSequence);
        if (!IsValidPoint(i))
            return false;
        Value = X ? GetX(i) : GetY(i);
        return true;
    });
}

void TgPlotChannelCustom::GetValidExtremes(double &XMin, double &XMax, double &YMin, double &YMax)
{
    // Brings both windows up to the whole list before reading them.
    FollowRun(FXWindow, 0, Count() - 1, true);
    FollowRun(FYWindow, 0, Count() - 1, false);
    // The X window decides for both axes, since a point valid for X is valid for Y. With no valid
    // point the ranges are inverted: minimum HUGE_VAL, maximum -HUGE_VAL.
    const bool any = FXWindow.Any();
    XMin = any ? FXWindow.Lowest() : HUGE_VAL;
    XMax = any ? FXWindow.Highest() : -HUGE_VAL;
    YMin = any ? FYWindow.Lowest() : HUGE_VAL;
    YMax = any ? FYWindow.Highest() : -HUGE_VAL;
}

// Rescans only when the order is unknown, and stops at the first fall. For example, valid X values
// 1, 3, 2 give 0 at the 2. Equal X values count as rising.
bool TgPlotChannelCustom::ValidXRises()
{
    if (FXRises < 0) {
        FXRises = 1;
        FLastValidX = -HUGE_VAL;
        for (int i = 0; i < Count() && FXRises; ++i)
            if (IsValidPoint(i)) {
                FXRises = GetX(i) >= FLastValidX;
                FLastValidX = GetX(i);
            }
    }
    return FXRises == 1;
}

// The window is moved to From..To, and its extreme sequences are turned back into list indices.
// Both are -1 when the range has no valid point.
void TgPlotChannelCustom::ValidYExtremes(int From, int To, int &Lowest, int &Highest)
{
    FollowRun(FYWindow, From, To, false);
    Lowest = FYWindow.Any() ? int(FYWindow.LowestAt() - FFirstSequence) : -1;
    Highest = FYWindow.Any() ? int(FYWindow.HighestAt() - FFirstSequence) : -1;
}

// Shape and length are checked before any point is added. A conversion error, however, is raised
// mid-way, after the earlier pairs are already in the channel.
void TgPlotChannelCustom::AddXYArrays(const QVariant &XData, const QVariant &YData)
{
    auto isList = [](const QVariant &V) { return V.metaType().id() == QMetaType::QVariantList; };
    auto isFlat = [&](const QVariant &V) {
        if (!isList(V))
            return false;
        for (const QVariant &e : V.toList())
            if (isList(e))
                return false;
        return true;
    };
    if (!isFlat(XData))
        throw Exception(QStringLiteral("X-Data array must be 1 dimensional"));
    if (!isFlat(YData))
        throw Exception(QStringLiteral("Y-Data array must be 1 dimensional"));
    const QVariantList xs = XData.toList(), ys = YData.toList();
    if (xs.size() != ys.size())
        throw Exception(QStringLiteral("X-Data and Y-Data hogh bound dimension must match"));
    for (int i = 0; i < xs.size(); ++i) {
        bool okX, okY;
        const double x = xs[i].toDouble(&okX), y = ys[i].toDouble(&okY);
        if (!okX || !okY)
            throw EConvertError(QStringLiteral("Could not convert variant to Double"));
        // Each pair goes through the full DoAddXY path. The loop stops quietly as soon as the plot
        // is gone.
        if (!Outlives([&] { DoAddXY(x, y, false, false); })) // a tracking handler may free the plot
            return;
    }
}

// Expects a list of exactly two rows, X values first and Y values second.
void TgPlotChannelCustom::AddXYArray(const QVariant &Data)
{
    const QVariantList rows = Data.toList();
    if (Data.metaType().id() != QMetaType::QVariantList || rows.isEmpty() ||
        rows[0].metaType().id() != QMetaType::QVariantList)
        throw Exception(QStringLiteral("Array Must Be 2 Dimensional"));
    if (rows.size() != 2)
        throw Exception(QStringLiteral("Array First Dimension Must Be 2 Elements"));
    const QVariantList xs = rows[0].toList(), ys = rows[1].toList();
    // Pairs up to the shorter row, and the extra values are ignored. For example, 5 X values with
    // 3 Y values add 3 points.
    for (int j = 0; j < std::min(xs.size(), ys.size()); ++j) {
        bool okX, okY;
        const double x = xs[j].toDouble(&okX), y = ys[j].toDouble(&okY);
        if (!okX || !okY)
            throw EConvertError(QStringLiteral("Could not convert variant to Double"));
        if (!Outlives([&] { DoAddXY(x, y, false, false); })) // a tracking handler may free the plot
            return;
    }
}

// Deleting as many points as there are is a full Clear, which also resets the running statistics
// and draw indices. Otherwise only the list changes.
void TgPlotChannelCustom::DeletePoints(int Size)
{
    if (Size == Count()) {
        Clear();
        return;
    }
    KeepHeldPoints();
    FData->DeletePoints(Size);
    DoChange();
}

// The extremes start at ±1e300, so the first point added replaces them.
void TgPlotChannelCustom::ResetRunning()
{
    FRunningCount = 0;
    FRunningXTotal = FRunningYTotal = 0;
    FRunningXMean = FRunningYMean = 0;
    FRunningXMax = FRunningYMax = -1e300;
    FRunningXMin = FRunningYMin = 1e300;
}

// Ends logging and forgets the draw range as well as the points. The hold is kept first, so a load
// can still be undone.
void TgPlotChannelCustom::Clear()
{
    KeepHeldPoints();
    ResetRunning();
    FDrawStartIndex = FDrawStopIndex = -1;
    if (FLoggingActive)
        LogDeactivate();
    FData->Clear();
    DoChange();
}

void TgPlotChannelCustom::GetXYEmptyNull(int Index, double &X, double &Y, bool &Empty, bool &Null) const
{
    FData->GetXYEmptyNull(Index, X, Y, Empty, Null);
}

void TgPlotChannelCustom::SetCount(int Value)
{
    // Room made for more points changes none of them; a ring turns as it is resized.
    if (Value < Count() || FData->RingBufferEnabled())
        KeepHeldPoints();
    // The capacity is set through the list, which decides what happens to points beyond it.
    FData->SetCapacity(Value);
    DoChange();
}

void TgPlotChannelCustom::SetRingBufferSize(int Value)
{
    KeepHeldPoints();
    FData->SetRingBufferSize(Value);
    DoChange();
}

// The new list starts empty: only the styles and ring size of the old list come across, not its
// points.
void TgPlotChannelCustom::SetDataStyle(TgPlotDataStyle Value)
{
    if (Value == FDataStyle)
        return;
    KeepHeldPoints();
    FData = EmptyListLike(Value, *FData);
    FDataStyle = Value;
    DoChange();
}

// Two modes. Replacing moves the whole list into Held and leaves an empty one of the same style.
// Adding marks the list's end and sets FHeld, so any later edit first saves the held state. Both
// save the statistics and indices that PutBackPoints restores.
void TgPlotChannelCustom::HoldPoints(TgHeldPoints &Held, bool Replacing, bool EndLogging)
{
    if (FLoggingActive && (Replacing || EndLogging)) {
        Held.LogEnded = true; // its buffer is written once the load holds (FlushHeldLog)
        FLoggingActive = false;
    }
    if (Replacing) {
        std::unique_ptr<TgPlotDataCustomList> empty = EmptyListLike(FDataStyle, *FData);
        empty->StoredMarkerCharacter = FData->StoredMarkerCharacter;
        Held.Data = std::exchange(FData, std::move(empty));
    } else {
        if (FLoggingActive) {
            // For an adding load, the log buffer and the log file's size are saved, so
            // PutBackPoints can take back what the load wrote.
            Held.LogPoints = FLogPoints;
            Held.LogSize = QFileInfo(FLogFileName).size();
        }
        Held.Mark = FData->MarkAppend();
        FHeld = &Held;
    }
    Held.Style = FDataStyle;
    Held.RunningCount = FRunningCount;
    Held.RunningXMin = FRunningXMin;
    Held.RunningXMax = FRunningXMax;
    Held.RunningXMean = FRunningXMean;
    Held.RunningXTotal = FRunningXTotal;
    Held.RunningYMin = FRunningYMin;
    Held.RunningYMax = FRunningYMax;
    Held.RunningYMean = FRunningYMean;
    Held.RunningYTotal = FRunningYTotal;
    Held.FirstSequence = FFirstSequence;
    Held.DrawStartIndex = FDrawStartIndex;
    Held.DrawStopIndex = FDrawStopIndex;
    if (Replacing) {
        ResetRunning();
        FDrawStartIndex = FDrawStopIndex = -1;
        // A replacing hold empties the channel at once, so its statistics and draw range are reset
        // and a change is sent.
        DoChange();
    }
}

// Called before any change other than an append. Held.Data takes what AsMarked gives for the mark,
// so PutBackPoints restores from that instead of cutting back a list that has since been changed.
void TgPlotChannelCustom::KeepHeldPoints()
{
    if (!FHeld)
        return;
    FHeld->Data = FData->AsMarked(FHeld->Mark);
    FData->EndAppend();
    FHeld = nullptr;
}

// Restores the held list when there is one. Otherwise it cuts off what was appended since the
// mark, which is only done while the hold is still this one.
void TgPlotChannelCustom::PutBackPoints(TgHeldPoints &Held)
{
    if (Held.Data)
        FData = std::move(Held.Data);
    else if (FHeld == &Held)
        FData->CutBack(Held.Mark);
    FHeld = nullptr;
    FDataStyle = Held.Style;
    FRunningCount = Held.RunningCount;
    FRunningXMin = Held.RunningXMin;
    FRunningXMax = Held.RunningXMax;
    FRunningXMean = Held.RunningXMean;
    FRunningXTotal = Held.RunningXTotal;
    FRunningYMin = Held.RunningYMin;
    FRunningYMax = Held.RunningYMax;
    FRunningYMean = Held.RunningYMean;
    FRunningYTotal = Held.RunningYTotal;
    FFirstSequence = Held.FirstSequence;
    FDrawStartIndex = Held.DrawStartIndex;
    FDrawStopIndex = Held.DrawStopIndex;
    // Logging that the hold ended is turned back on. Its buffer was not flushed, because
    // FlushHeldLog runs only once the load is kept.
    if (Held.LogEnded && !FLoggingActive) {
        FLoggingActive = true;
    } else if (FLoggingActive && Held.LogSize >= 0) {
        // What the load's points wrote to the log goes with them.
        FLogPoints = std::move(Held.LogPoints);
        try {
            // The log file is cut back to its size at the hold, when the load made it longer.
            if (QFileInfo(FLogFileName).size() > Held.LogSize)
                TFileStream(FLogFileName, fmOpenReadWrite).SetSize(Held.LogSize);
        } catch (const std::exception &) {
            // The log keeps those lines: the points are back all the same.
        }
    }
    DoChange();
}

// Called once a load is kept: writes the buffer of a log that HoldPoints ended.
void TgPlotChannelCustom::FlushHeldLog(TgHeldPoints &Held)
{
    if (Held.LogEnded && !FLoggingActive)
        FlushLog();
}

// Keeps the load and drops the mark. When an edit already saved the hold through KeepHeldPoints,
// FHeld no longer points here and nothing is left to do.
void TgPlotChannelCustom::ReleasePoints(TgHeldPoints &Held)
{
    if (FHeld == &Held) {
        FData->EndAppend();
        FHeld = nullptr;
    }
}

// Unlike Append, only valid points count here. The means are taken only when at least one point
// counted, since TakeMeans divides by the count.
void TgPlotChannelCustom::ReCalcRunningMinMaxMean()
{
    ResetRunning();
    for (int i = 0; i < Count(); ++i) {
        if (!IsValidPoint(i))
            continue;
        const double x = GetX(i), y = GetY(i);
        ++FRunningCount;
        FRunningXMin = std::min(FRunningXMin, x);
        FRunningXMax = std::max(FRunningXMax, x);
        FRunningYMin = std::min(FRunningYMin, y);
        FRunningYMax = std::max(FRunningYMax, y);
        FRunningXTotal += x;
        FRunningYTotal += y;
    }
    if (FRunningCount)
        TakeMeans();
}

// Divides the long double totals by FRunningCount. Each caller reaches it only after at least one
// point is counted.
void TgPlotChannelCustom::TakeMeans()
{
    FRunningXMean = double(FRunningXTotal / FRunningCount);
    FRunningYMean = double(FRunningYTotal / FRunningCount);
}

// Returns the ±1e300 starting value when no point is valid.
double TgPlotChannelCustom::ScanValid(bool X, bool Largest)
{
    double result = Largest ? -1e300 : 1e300;
    for (int i = 0; i < Count(); ++i)
        if (IsValidPoint(i)) {
            const double v = X ? GetX(i) : GetY(i);
            result = Largest ? std::max(result, v) : std::min(result, v);
        }
    return result;
}

// Each getter rescans the valid points and stores the result, so after a call the running extreme
// reflects valid points only.
double TgPlotChannelCustom::GetXMax() { return FRunningXMax = ScanValid(true, true); }
double TgPlotChannelCustom::GetXMin() { return FRunningXMin = ScanValid(true, false); }
double TgPlotChannelCustom::GetYMax() { return FRunningYMax = ScanValid(false, true); }
double TgPlotChannelCustom::GetYMin() { return FRunningYMin = ScanValid(false, false); }

// Also sets FRunningCount to the number of valid points. Returns 0 when there are none, without
// dividing.
double TgPlotChannelCustom::MeanOfValid(bool X, long double &Total)
{
    Total = 0;
    FRunningCount = 0;
    for (int i = 0; i < Count(); ++i)
        if (IsValidPoint(i)) {
            Total += X ? GetX(i) : GetY(i);
            ++FRunningCount;
        }
    return FRunningCount ? double(Total / FRunningCount) : 0;
}

double TgPlotChannelCustom::GetXMean() { return FRunningXMean = MeanOfValid(true, FRunningXTotal); }
double TgPlotChannelCustom::GetYMean() { return FRunningYMean = MeanOfValid(false, FRunningYTotal); }

// Looked up by name on first use and cached. The cache is dropped when the name setting changes or
// the axis is removed.
TgPlotXAxis *TgPlotChannelCustom::XAxis()
{
    if (!FXAxis)
        if (IgPlotOwner *plot = Plot())
            FXAxis = plot->GetXAxisByName(FXAxisName);
    return FXAxis;
}

TgPlotYAxis *TgPlotChannelCustom::YAxis()
{
    if (!FYAxis)
        if (IgPlotOwner *plot = Plot())
            FYAxis = plot->GetYAxisByName(FYAxisName);
    return FYAxis;
}

void TgPlotChannelCustom::SetXAxisName(const QString &Value)
{
    // The cache is dropped before the name changes, so the next XAxis() looks the axis up by its
    // new name.
    FXAxis = nullptr;
    ChangeString(FXAxisName, Value, &TgPlotObject::DoChange);
}

void TgPlotChannelCustom::SetYAxisName(const QString &Value)
{
    FYAxis = nullptr;
    ChangeString(FYAxisName, Value, &TgPlotObject::DoChange);
}

bool TgPlotChannelCustom::HasAxes()
{
    return XAxis() && YAxis();
}

// A point changed in place is one an adding load's hold may need as it was.
void TgPlotChannelCustom::SetX(int Index, double Value) { KeepHeldPoints(); FData->SetX(Index, Value); DoChange(); }
void TgPlotChannelCustom::SetY(int Index, double Value) { KeepHeldPoints(); FData->SetY(Index, Value); DoChange(); }
void TgPlotChannelCustom::SetNull(int Index, bool Value) { KeepHeldPoints(); FData->SetNull(Index, Value); DoChange(); }
void TgPlotChannelCustom::SetEmpty(int Index, bool Value) { KeepHeldPoints(); FData->SetEmpty(Index, Value); DoChange(); }

// The axis span of MarkersSize pixels, measured from the axis's low end. For example, on an axis
// mapping 0..100 linearly over 500 pixels, a size of 3 gives 0.6.
double TgPlotChannelCustom::MarkerExtent(TgPlotAxis *Axis)
{
    return std::fabs(Axis->PixelsToPosition(MarkersSize() + Axis->MinPixels()) - Axis->Min());
}

double TgPlotChannelCustom::WidenByMarker(double Value, bool X, int Sign)
{
    // Hidden markers add nothing. A visible marker with no axis assigned raises instead.
    if (!MarkersVisible())
        return Value;
    TgPlotAxis *axis = X ? static_cast<TgPlotAxis *>(XAxis()) : static_cast<TgPlotAxis *>(YAxis());
    if (!axis)
        throw Exception(X ? QStringLiteral("X-Axis not assigned") : QStringLiteral("Y-Axis not assigned"));
    return Value + Sign * MarkerExtent(axis);
}

double TgPlotChannelCustom::WithMarker(int Index, bool X, int Sign)
{
    // Raises for a null point, which is why DoAddXY checks GetNull before asking for marker edges.
    if (GetNull(Index))
        throw Exception(QStringLiteral("Data Point Null"));
    return WidenByMarker(X ? GetX(Index) : GetY(Index), X, Sign);
}

double TgPlotChannelCustom::GetXPlusMarker(int Index) { return WithMarker(Index, true, 1); }
double TgPlotChannelCustom::GetXMinusMarker(int Index) { return WithMarker(Index, true, -1); }
double TgPlotChannelCustom::GetYPlusMarker(int Index) { return WithMarker(Index, false, 1); }
double TgPlotChannelCustom::GetYMinusMarker(int Index) { return WithMarker(Index, false, -1); }

QString TgPlotChannelCustom::GetXValueText(double Value)
{
    if (!XAxis())
        return TranslateText(QStringLiteral("No X-Axis"));
    return XAxis()->GetCursorText(Value);
}

QString TgPlotChannelCustom::GetYValueText(double Value)
{
    if (!YAxis())
        return TranslateText(QStringLiteral("No Y-Axis"));
    return YAxis()->GetCursorText(Value);
}

void TgPlotChannelCustom::ReportReading(TgPlotDataCursor *Cursor, TgPlotDataPointStatus Status, double Y, double X)
{
    // The reading's handler and the text's (the axes' labels) may free the
    // cursor, this channel, or the plot with both: the reading ends where
    // either went.
    QString text;
    if (OutlivesWith(Cursor, [&] { Cursor->SetReading(Status, Y, X); }) &&
        OutlivesWith(Cursor, [&] { text = FormatCursorText(Cursor->Style(), Status, Y, X); }))
        Cursor->SetCursorDisplayText(text);
}

// Also keeps the values, status and both texts in the FDataCursor fields. Without an X axis, every
// style returns only "No X-Axis". An empty string is returned when a label handler frees the plot.
QString TgPlotChannelCustom::FormatCursorText(TgPlotDataCursorStyle Style, TgPlotDataPointStatus Status, double Y,
                                              double X)
{
    FDataCursorXText.clear();
    FDataCursorYText.clear();
    FDataCursorXValue = X;
    FDataCursorYValue = Y;
    FDataCursorStatus = Status;
    if (!XAxis()) {
        FDataCursorXText = TranslateText(QStringLiteral("No X-Axis"));
        return FDataCursorXText;
    }
    auto yText = [&] {
        if (!YAxis())
            return QStringLiteral("No Y-Axis");
        if (Status == ipdpsNull)
            return TranslateText(QStringLiteral("Null"));
        if (Status == ipdpsEmpty)
            return TranslateText(QStringLiteral("Empty"));
        return CursorValidYText(Y);
    };
    // An axis's text raises its labels' handler, which may free this
    // channel's plot (the channel with it): the text ends there.
    const auto take = [this](QString &Text, const auto &Make) { return Outlives([&] { Text = Make(); }); };
    QString text;
    switch (Style) {
    case ipcsValueXY:
        if (!take(text, [&] { return GetXValueText(X); }))
            return QString();
        FDataCursorXText = text;
        if (!take(text, yText))
            return QString();
        FDataCursorYText = text;
        return FDataCursorXText + QStringLiteral(", ") + FDataCursorYText;
    case ipcsValueX:
    // A delta X is shown like a plain X value.
    case ipcsDeltaX:
        if (!take(text, [&] { return GetXValueText(X); }))
            return QString();
        FDataCursorXText = text;
        return FDataCursorXText;
    case ipcsValueY:
        if (!take(text, yText))
            return QString();
        FDataCursorYText = text;
        return FDataCursorYText;
    case ipcsDeltaY:
        // A delta Y ignores the status, so null and empty readings still get the axis text for Y.
        if (!take(text, [&] { return YAxis() ? GetYValueText(Y) : QStringLiteral("No Y-Axis"); }))
            return QString();
        FDataCursorYText = text;
        return FDataCursorYText;
    case ipcsInverseDeltaX:
        // An X of 1e301 or more is shown as "Infinite" instead of going through the axis.
        if (!take(text, [&] { return X < 1e301 ? GetXValueText(X) : TranslateText(QStringLiteral("Infinite")); }))
            return QString();
        FDataCursorXText = text;
        return FDataCursorXText;
    }
    return QString();
}

void TgPlotChannelCustom::NotificationRemove(TObject *Sender)
{
    TgPlotManagerObject::NotificationRemove(Sender);
    // Drops the cached pointer only. The name is kept, so XAxis() can find another axis of that
    // name later.
    if (Sender == static_cast<TObject *>(FXAxis))
        FXAxis = nullptr;
    if (Sender == static_cast<TObject *>(FYAxis))
        FYAxis = nullptr;
}

void TgPlotChannelCustom::NotificationRename(TObject *Sender)
{
    TgPlotManagerObject::NotificationRename(Sender);
    // Keeps the stored name in step, so that a later lookup by name still finds the renamed axis.
    if (FXAxis && Sender == static_cast<TObject *>(FXAxis))
        FXAxisName = FXAxis->Name();
    if (FYAxis && Sender == static_cast<TObject *>(FYAxis))
        FYAxisName = FYAxis->Name();
}

double TgPlotChannelCustom::LineYAtX(double X1, double Y1, double X2, double Y2, double X)
{
    // A vertical segment gives 0. Otherwise the line through both points is evaluated: (0,0) to
    // (2,4) at X = 1 gives slope 2, intercept 0, result 2.
    if (X1 == X2)
        return 0;
    const double slope = (Y2 - Y1) / (X2 - X1), intercept = Y1 - X1 * slope;
    return slope * X + intercept;
}

double TgPlotChannelCustom::LineXAtY(double X1, double Y1, double X2, double Y2, double Y)
{
    // A vertical segment gives its own X. Otherwise the line is solved for X: (0,0) to (2,4) at Y
    // = 2 gives 1.
    if (X1 == X2)
        return X1;
    const double slope = (Y2 - Y1) / (X2 - X1), intercept = Y1 - X1 * slope;
    return (Y - intercept) / slope;
}

const TPublishedClass *TgPlotChannelCustom::StaticPublished()
{
    using C = TgPlotChannelCustom;
    // Function-local statics: the name lists and the table are built on the first call and shared
    // by every later one.
    static const QStringList lineStyles{QStringLiteral("iplsSolid"), QStringLiteral("iplsDash"),
                                        QStringLiteral("iplsDot"), QStringLiteral("iplsDashDot"),
                                        QStringLiteral("iplsDashDotDot")};
    static const QStringList markerStyles{
        QStringLiteral("ipmsCircle"),        QStringLiteral("ipmsSquare"),        QStringLiteral("ipmsDiamond"),
        QStringLiteral("ipmsCross"),         QStringLiteral("ipmsPlus"),          QStringLiteral("ipmsTriangleUp"),
        QStringLiteral("ipmsTriangleDown"),  QStringLiteral("ipmsTriangleLeft"),  QStringLiteral("ipmsTriangleRight"),
        QStringLiteral("ipmsVerticalLine"),  QStringLiteral("ipmsHorizontalLine"), QStringLiteral("ipmsCharacter")};
    static const QStringList moveStyles{QStringLiteral("ipcdpmsXandY"), QStringLiteral("ipcdpmsXOnly"),
                                        QStringLiteral("ipcdpmsYOnly")};
    static const QStringList dataStyles{QStringLiteral("ipdsStandard"), QStringLiteral("ipdsCompact"),
                                        QStringLiteral("ipdsCompactInterval"), QStringLiteral("ipdsFullFeature")};
    // Each entry gives the stored name, the getter, the setter and, where present, the default
    // value. LoggingActive is written through IgnoreWrite and marked read-only.
    static const TPublishedClass info =
        TPublishedBuilder<C>(TgPlotManagerObject::StaticPublished())
            .String("TitleText", &C::TitleText, &C::SetTitleText)
            .Bool("VisibleInLegend", &C::VisibleInLegend, &C::SetVisibleInLegend, true)
            .Bool("ClipToAxes", &C::ClipToAxes, &C::SetClipToAxes, false)
            .Bool("ShowDataPointHints", &C::ShowDataPointHints, &C::SetShowDataPointHints, false)
            .Bool("UserCanMoveDataPoints", &C::UserCanMoveDataPoints, &C::SetUserCanMoveDataPoints, false)
            .Enumeration("UserCanMoveDataPointsStyle", &C::UserCanMoveDataPointsStyle,
                         &C::SetUserCanMoveDataPointsStyle, moveStyles, ipcdpmsXandY)
            .Integer("RingBufferSize", &C::RingBufferSize, &C::SetRingBufferSize, 0)
            .Bool("TraceVisible", &C::TraceVisible, &C::SetTraceVisible, true)
            .Integer("Color", &C::Color, &C::SetColor, clRed)
            .Enumeration("TraceLineStyle", &C::TraceLineStyle, &C::SetTraceLineStyle, lineStyles, iplsSolid)
            .Integer("TraceLineWidth", &C::TraceLineWidth, &C::SetTraceLineWidth, 1)
            .Bool("MarkersAllowIndividual", &C::MarkersAllowIndividual, &C::SetMarkersAllowIndividual, false)
            .Bool("MarkersPenUseChannelColor", &C::MarkersPenUseChannelColor, &C::SetMarkersPenUseChannelColor, true)
            .Bool("MarkersBrushUseChannelColor", &C::MarkersBrushUseChannelColor,
                  &C::SetMarkersBrushUseChannelColor, true)
            .Integer("MarkersTurnOffLimit", &C::MarkersTurnOffLimit, &C::SetMarkersTurnOffLimit, 0)
            .Bool("MarkersVisible", &C::MarkersVisible, &C::SetMarkersVisible, false)
            .Integer("MarkersSize", &C::MarkersSize, &C::SetMarkersSize, 3)
            .Enumeration("MarkersStyle", &C::MarkersStyle, &C::SetMarkersStyle, markerStyles, ipmsCircle)
            .Integer("MarkersPenColor", &C::MarkersPenColor, &C::SetMarkersPenColor, clRed)
            .Enumeration("MarkersPenStyle", &C::MarkersPenStyle, &C::SetMarkersPenStyle, PenStyleNames(), psSolid)
            .Integer("MarkersPenWidth", &C::MarkersPenWidth, &C::SetMarkersPenWidth, 0)
            .Integer("MarkersBrushColor", &C::MarkersBrushColor, &C::SetMarkersBrushColor, clRed)
            .Enumeration("MarkersBrushStyle", &C::MarkersBrushStyle, &C::SetMarkersBrushStyle, BrushStyleNames(), bsSolid)
            .Object("MarkersFont", [](C *c) -> TObject * { return c->MarkersFont(); })
            .String("XAxisName", &C::XAxisName, &C::SetXAxisName)
            .String("YAxisName", &C::YAxisName, &C::SetYAxisName)
            .Bool("XAxisTrackingEnabled", &C::XAxisTrackingEnabled, &C::SetXAxisTrackingEnabled, true)
            .Bool("YAxisTrackingEnabled", &C::YAxisTrackingEnabled, &C::SetYAxisTrackingEnabled, true)
            .String("LogFileName", &C::LogFileName, &C::SetLogFileName)
            .Integer("LogBufferSize", &C::LogBufferSize, &C::SetLogBufferSize, 0)
            .Bool("LoggingActive", &C::LoggingActive, &C::IgnoreWrite, false)
            .ReadOnly()
            .Enumeration("DataStyle", &C::DataStyle, &C::SetDataStyle, dataStyles, ipdsStandard)
            .Build();
    // Points at the static table, which lives for the rest of the program.
    return &info;
}
