/*
 * Draws an XY channel's points in stored order and reports the extents and cursor readings that
 * depend on them. The drawing range spans the whole data set: start is 0, or -1 when there are no
 * points, and stop is Count()-1. UpdateCanDraw and VisibleExtent both recompute this range before
 * using it. Draw clips to the axes' pixel rectangle, then draws the trace and the markers. The
 * trace takes a per-column path only for a solid, non-full-feature trace whose valid X values rise
 * and stay within the X axis; other traces are drawn by the base class. The four GetVisible
 * methods share VisibleExtent, and DataCursorUpdate turns the cursor's two pointer positions into
 * axis values.
 */
#include "gXYPlotChannel.h"

#include "Canvas.h"
#include "gPlotDataCursor.h"
#include "gPlotDataView.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"
#include "gUtilities.h"

#include <cmath>
#include <limits>

int TgXYPlotChannel::AddNull()
{
    // The new point sits at 0, 0, and the two flags mark it as Null. DoChange then signals the
    // data change, and the index returned is the one Add gave.
    const int index = const_cast<TgPlotDataCustomList &>(Data()).Add(0, 0, true, false);
    DoChange();
    return index;
}

int TgXYPlotChannel::AddEmpty()
{
    const int index = const_cast<TgPlotDataCustomList &>(Data()).Add(0, 0, false, true);
    DoChange();
    return index;
}

void TgXYPlotChannel::CalcStartIndex()
{
    FDrawStartIndex = Count() > 0 ? 0 : -1;
}

void TgXYPlotChannel::CalcStopIndex()
{
    FDrawStopIndex = Count() - 1;
}

void TgXYPlotChannel::UpdateCanDraw()
{
    FCanDraw = false;
    // FCanDraw is cleared first, so every early return leaves the channel undrawable.
    if (!HasAxes() || !Visible() || Count() < 1)
        return;
    CalcStartIndex();
    CalcStopIndex();
    // With Count() >= 1 both indexes are valid here, so FCanDraw ends true whenever the checks
    // above pass.
    FCanDraw = FDrawStartIndex != -1 && FDrawStopIndex != -1;
}

void TgXYPlotChannel::Draw(TCanvas *Canvas, TColor BackGroundColor)
{
    if (!HasAxes())
        return;
    const bool reversed = XYAxesReversed();
    // SaveState and RestoreState bracket the drawing, so the narrowed clip does not stay on the
    // canvas afterwards.
    Canvas->SaveState();
    if (ClipToAxes()) {
        const int x1 = XAxis()->MinPixels(), x2 = XAxis()->MaxPixels();
        const int y1 = YAxis()->MinPixels(), y2 = YAxis()->MaxPixels();
        // When the axes are reversed, the X axis runs vertically, so its pixels become the
        // rectangle's vertical span.
        if (reversed)
            Canvas->IntersectClipRect(NormalizedRect(y1, x1, y2, x2));
        else
            Canvas->IntersectClipRect(NormalizedRect(x1, y1, x2, y2));
    }
    DrawTrace(Canvas, reversed, BackGroundColor);
    DrawMarkers(Canvas, reversed, BackGroundColor);
    Canvas->RestoreState();
}

void TgXYPlotChannel::DrawTrace(TCanvas *Canvas, bool XYAxesReversed, TColor BackGroundColor)
{
    // Per-point styles, broken lines and points beyond the X axis's ends
    // (whose segments the axis cuts) keep the point-by-point drawing.
    // Rising X: the first and last valid points hold its ends.
    const auto within = [this] {
        // Invalid points are trimmed from both ends. Because X rises over the valid points, only
        // the first and last need checking against the axis. For example, with an axis of 0..10,
        // valid X values of 2..8 pass, but a last valid X of 12 sends drawing to the base class.
        // With no valid point at all (first > last), the check passes.
        int first = 0, last = Count() - 1;
        while (first <= last && !IsValidPoint(first))
            ++first;
        while (last >= first && !IsValidPoint(last))
            --last;
        return first > last || (GetX(first) >= XAxis()->Min() && GetX(last) <= XAxis()->Max());
    };
    if (TraceVisible() && HasAxes() && FDrawStopIndex > FDrawStartIndex && FDrawStartIndex >= 0 &&
        TraceLineStyle() == iplsSolid && DataStyle() != ipdsFullFeature && ValidXRises() && within()) {
        SetTracePen(Canvas);
        DrawTraceColumns(Canvas, XYAxesReversed, FDrawStartIndex, FDrawStopIndex, true);
        return;
    }
    TgPlotChannelCustom::DrawTrace(Canvas, XYAxesReversed, BackGroundColor);
}

double TgXYPlotChannel::VisibleExtent(bool X, int Sign)
{
    // The neutral result is -1e300 for a maximum and 1e300 for a minimum, and it is returned
    // whenever nothing can be measured.
    const double start = Sign > 0 ? -1e300 : 1e300;
    // The indexes are recomputed here, so the check below does not depend on an earlier
    // UpdateCanDraw.
    CalcStartIndex();
    CalcStopIndex();
    if (!HasAxes() || !Visible() || FDrawStartIndex == -1 || FDrawStopIndex == -1)
        return start;
    double xMin, xMax, yMin, yMax;
    GetValidExtremes(xMin, xMax, yMin, yMax);
    const double extreme = X ? (Sign > 0 ? xMax : xMin) : (Sign > 0 ? yMax : yMin);
    // An infinite extreme pointing the wrong way, such as -inf for a maximum, counts as no valid
    // point.
    if (std::isinf(extreme) && (extreme > 0) != (Sign > 0))
        return start; // no valid point
    // Widening is monotonic: the widened extreme is the extreme widened.
    const double widened = WidenByMarker(extreme, X, Sign);
    // Clamping against start keeps the result within +-1e300. For example, a widened maximum of 5
    // returns 5.
    return Sign > 0 ? std::max(start, widened) : std::min(start, widened);
}

double TgXYPlotChannel::GetVisibleXMax() { return VisibleExtent(true, 1); }
double TgXYPlotChannel::GetVisibleXMin() { return VisibleExtent(true, -1); }
double TgXYPlotChannel::GetVisibleYMax() { return VisibleExtent(false, 1); }
double TgXYPlotChannel::GetVisibleYMin() { return VisibleExtent(false, -1); }

void TgXYPlotChannel::DataCursorUpdate(TgPlotDataCursor *Cursor)
{
    double x = 0, y = 0;
    TgPlotXAxis *xAxis = XAxis();
    TgPlotYAxis *yAxis = YAxis();
    if (xAxis && yAxis) {
        // Pointer percent -> data-view pixel -> the axis's own position, so
        // that reversed and part-span axes read right. With the plot's axes
        // exchanged the X pointers run across the view's height.
        TgPlotDataView *view = Cursor->DataView();
        double x1, x2, y1, y2;
        if (view && view->Width() > 0 && view->Height() > 0) {
            const bool exchanged = XYAxesReversed();
            // This lambda picks the view's horizontal or vertical conversion, so the exchanged
            // case only swaps the flag.
            const auto along = [view](bool Horizontal, double Percent) {
                return Horizontal ? view->PositionPercentToPixelsX(Percent) : view->PositionPercentToPixelsY(Percent);
            };
            x1 = xAxis->PixelsToPosition(along(!exchanged, Cursor->Pointer1Position()));
            x2 = xAxis->PixelsToPosition(along(!exchanged, Cursor->Pointer2Position()));
            y1 = yAxis->PixelsToPosition(along(exchanged, Cursor->Pointer1Position()));
            y2 = yAxis->PixelsToPosition(along(exchanged, Cursor->Pointer2Position()));
        } else {
            // Without a usable view, each pointer's percent is turned into a fraction and handed
            // directly to each axis.
            x1 = xAxis->PercentToPosition(Cursor->Pointer1Position() / 100);
            x2 = xAxis->PercentToPosition(Cursor->Pointer2Position() / 100);
            y1 = yAxis->PercentToPosition(Cursor->Pointer1Position() / 100);
            y2 = yAxis->PercentToPosition(Cursor->Pointer2Position() / 100);
        }
        switch (Cursor->Style()) {
        // For single values, pointer 1 supplies X and pointer 2 supplies Y.
        case ipcsValueXY: x = x1; y = y2; break;
        case ipcsValueX: x = x1; break;
        case ipcsValueY: y = y2; break;
        case ipcsDeltaX: x = std::fabs(x1 - x2); break;
        case ipcsDeltaY: y = std::fabs(y1 - y2); break;
        case ipcsInverseDeltaX:
            // Equal pointers or a zero scaler would divide by zero, so the reading is infinity.
            // Otherwise, with a scaler of 1 and pointers 0.002 apart, the reading is 500.
            if (x1 == x2 || xAxis->CursorScaler() == 0)
                x = std::numeric_limits<double>::infinity();
            else
                x = std::fabs(1 / (xAxis->CursorScaler() * (x1 - x2)));
            break;
        }
    }
    // Both readings stay 0 when an axis is missing or the style is not listed. The values are
    // passed with Y first, then X.
    ReportReading(Cursor, ipdpsValid, y, x);
}
