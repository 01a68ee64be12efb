// The strip-chart channel's reading of its data: X order, index search by
// bisection, the visible range and extents, interpolated Y, the data-cursor
// reading and the hit test on the trace.
#include "gPlotChannel.h"

#include "Exceptions.h"
#include "gPlotDataCursor.h"
#include "gPlotDataView.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"

#include <cmath>
#include <limits>

bool TgPlotChannel::UpdateXIncreasing()
{
    // With fewer than three points the data counts as rising; otherwise the first two X values
    // alone set the direction.
    FXIncreasing = Count() >= 3 ? GetX(1) >= GetX(0) : true;
    return FXIncreasing;
}

// The last index probed: the match, or a neighbour of where X would stand
// (-1 for no points).
int TgPlotChannel::FindIndex(double X, bool Ascending)
{
    // Bisection over Count() points. Example, rising X 0, 10, 20, 30 and X = 15: mid 1 (10) moves
    // lo to 2, mid 2 (20) moves hi to 1, and 2 is returned, the point just above.
    int lo = 0, hi = Count() - 1, result = -1;
    while (hi >= lo) {
        const int mid = (lo + hi) / 2;
        result = mid;
        const double v = GetX(mid);
        if (v == X)
            break;
        // For falling data the comparison flips, so the same loop narrows the other way.
        if ((X < v) == Ascending)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return result;
}

int TgPlotChannel::CalcIndex(double TargetValue)
{
    if (!XAxis() || Count() == 0)
        return -1;
    const double first = GetX(0), last = GetX(Count() - 1);
    int i;
    // Targets outside the first-to-last span give -1.
    if (UpdateXIncreasing()) {
        if (TargetValue < first || TargetValue > last)
            return -1;
        i = FindIndexAscending(TargetValue);
        // Steps onto the first point at or past the target: with X 0, 10, 20, 30 and target 5 the
        // search ends at 0 and this moves it to 1.
        if (GetX(i) < TargetValue)
            ++i;
    } else {
        if (TargetValue > first || TargetValue < last)
            return -1;
        i = FindIndexDescending(TargetValue);
        if (GetX(i) < TargetValue)
            --i;
    }
    return Clamped(i);
}

void TgPlotChannel::CalcStartIndex()
{
    FDrawStartIndex = -1;
    TgPlotXAxis *axis = XAxis();
    if (!axis || Count() == 0)
        return;
    int i;
    // Out-of-order data is scanned point by point for the first point on the axis scale, then one
    // earlier so the line into it is drawn.
    if (FDrawOutOfOrderXValues) {
        i = Count() - 1;
        for (int k = 0; k < Count(); ++k)
            if (axis->PointOnScale(GetX(k))) {
                i = k;
                break;
            }
        --i;
    } else if (UpdateXIncreasing()) {
        // Rising data: the run starts at the point at or just below the axis minimum, so the
        // segment crossing the left edge is drawn.
        i = FindIndexAscending(axis->Min());
        if (GetX(i) > axis->Min())
            --i;
    } else {
        // Falling data starts from the axis maximum instead.
        i = FindIndexDescending(axis->Max());
        if (GetX(i) < axis->Max())
            --i;
    }
    FDrawStartIndex = Clamped(i);
}

void TgPlotChannel::CalcStopIndex()
{
    FDrawStopIndex = -1;
    TgPlotXAxis *axis = XAxis();
    if (!axis || Count() == 0)
        return;
    int i;
    if (FDrawOutOfOrderXValues) {
        // Mirror of CalcStartIndex: the last point on scale, then one later so the segment leaving
        // the scale is drawn; -1 stays when no point is on scale.
        i = -1;
        for (int k = Count() - 1; k >= 0; --k)
            if (axis->PointOnScale(GetX(k))) {
                i = k;
                break;
            }
        if (i != -1)
            ++i;
    } else if (UpdateXIncreasing()) {
        i = FindIndexAscending(axis->Max());
        if (GetX(i) < axis->Max())
            ++i;
    } else {
        i = FindIndexDescending(axis->Min());
        if (GetX(i) > axis->Min())
            ++i;
    }
    FDrawStopIndex = Clamped(i);
}

int TgPlotChannel::ValidFrom(bool Forward)
{
    if (Forward) {
        for (int i = 0; i < Count(); ++i)
            if (IsValidPoint(i))
                return i;
    } else {
        for (int i = Count() - 1; i >= 0; --i)
            if (IsValidPoint(i))
                return i;
    }
    return -1;
}

double TgPlotChannel::GetVisibleXMax()
{
    // -1e300 stands below any real extent when there is nothing to measure.
    if (!HasAxes() || !Visible() || Count() == 0)
        return -1e300;
    // Rising data scans from the end for its largest valid X, falling data from the start.
    const int i = ValidFrom(!UpdateXIncreasing());
    return i < 0 ? -1e300 : GetXPlusMarker(i);
}

double TgPlotChannel::GetVisibleXMin()
{
    if (!HasAxes() || !Visible() || Count() == 0)
        return 1e300;
    const int i = ValidFrom(UpdateXIncreasing());
    return i < 0 ? 1e300 : GetXMinusMarker(i);
}

// The marker widens every point by the same amount, so the extreme point's
// extent is the extreme extent; the extremes follow the visible run as it
// moves on.
double TgPlotChannel::VisibleY(bool Largest)
{
    CalcStartIndex();
    CalcStopIndex();
    if (!HasAxes() || !Visible() || FDrawStartIndex == -1 || FDrawStopIndex == -1)
        return Largest ? -1e300 : 1e300;
    int lowest, highest;
    ValidYExtremes(FDrawStartIndex, FDrawStopIndex, lowest, highest);
    const int best = Largest ? highest : lowest;
    if (best < 0)
        return Largest ? -1e300 : 1e300;
    return Largest ? GetYPlusMarker(best) : GetYMinusMarker(best);
}

double TgPlotChannel::GetVisibleYMax() { return VisibleY(true); }
double TgPlotChannel::GetVisibleYMin() { return VisibleY(false); }

bool TgPlotChannel::GetYInterpolated(double XValue, double &YValue)
{
    if (Count() == 0)
        return false;
    const int lastIndex = Count() - 1;
    // Exact hits on either end are answered first, because the neighbour rule below has no partner
    // for them.
    for (int end : {0, lastIndex})
        if (IsValidPoint(end) && GetX(end) == XValue) {
            YValue = GetY(end);
            return true;
        }
    YValue = 0;
    const int index = CalcIndex(XValue);
    // CalcIndex gives the first point at or past XValue in the data's direction; the neighbour is
    // the point before it.
    const int neighbour = FXIncreasing ? index - 1 : index + 1;
    // Falling data at its last X: the neighbour would lie past the end.
    if (index == -1 || neighbour == -1 || neighbour > lastIndex)
        return false;
    if (FDigitalEnabled) {
        // Digital traces hold the earlier point's level until the next point.
        YValue = GetY(neighbour);
        return true;
    }
    if (GetX(index) == XValue) {
        YValue = GetY(index);
        return true;
    }
    if (index < 1 || GetNull(index) || GetNull(neighbour))
        return false;
    TgPlotXAxis *axis = XAxis();
    // Interpolates in pixels, so Y changes per screen column. Example: X 0 and 10 at pixels 0 and
    // 100, Y 0 and 50, XValue at pixel 40: index is 1, dP = -100, d = -60, Y = 50 + (0 - 50) *
    // (-60) / (-100) = 20.
    const int at = axis->PositionToPixels(GetX(index));
    const int dP = axis->PositionToPixels(GetX(neighbour)) - at;
    const int d = axis->PositionToPixels(XValue) - at;
    // Coincident pixels give the point's own Y rather than a division by zero.
    if (dP == 0 || d == 0)
        YValue = GetY(index);
    else
        YValue = GetY(index) + (GetY(neighbour) - GetY(index)) * d / dP;
    return true;
}

void TgPlotChannel::SetPixelPoint(int XPixel, double Y)
{
    // A list not yet laid out by a paint holds no column at all.
    if (XPixel < FPixelListStart || XPixel > FPixelListStop || size_t(XPixel - FPixelListStart) >= FPixelList.size())
        throw Exception(QStringLiteral("Pixel List XPixel out of Range"));
    // Columns are stored from FPixelListStart, so pixel 105 with a start of 100 is entry 5.
    TgPlotPixelPoint &p = FPixelList[size_t(XPixel - FPixelListStart)];
    p.NoValue = false;
    p.YValue = Y;
}

TgPlotDataPointStatus TgPlotChannel::GetDataCursorYValue(double X, double &Y)
{
    Y = 0;
    if (Count() == 0)
        return ipdpsEmpty;
    const int first = 0, last = Count() - 1;
    // An exact hit on an end point returns that point's own Y for every style.
    if ((X == GetX(first) && IsValidPoint(first)) || (X == GetX(last) && IsValidPoint(last))) {
        Y = GetY(X == GetX(first) && IsValidPoint(first) ? first : last);
        return ipdpsValid;
    }
    // Digital traces always read through the straight-line path, which gives their step levels.
    const TgPlotInterpolationStyle style = FDigitalEnabled ? ipistStraightLine : FInterpolationStyle;
    switch (style) {
    case ipistStraightLine: return GetYInterpolated(X, Y) ? ipdpsValid : ipdpsEmpty;
    case ipistCubicSpline:
    case ipistPolynomial:
    case ipistRational: {
        // Curve styles read the Y that painting stored for the cursor's pixel column. A list with
        // start and stop both 0, a column outside it, or an X beyond the data gives no value.
        const int c = XAxis() ? XAxis()->PositionToPixels(X) : 0;
        const double lo = std::min(GetX(first), GetX(last)), hi = std::max(GetX(first), GetX(last));
        if ((FPixelListStart == 0 && FPixelListStop == 0) || c < FPixelListStart || c > FPixelListStop ||
            X < lo || X > hi)
            return ipdpsEmpty;
        const TgPlotPixelPoint &p = PixelPoint(c);
        Y = p.YValue;
        return p.NoValue ? ipdpsNull : ipdpsValid;
    }
    case ipistDifferential:
    case ipistDifferentialTerminated: {
        // The step in force is the last point before X: one below the first point at or past it.
        const int i = CalcIndex(X) - 1;
        if (i < 0) {
            // Past the last point a step trace holds its last level.
            if (style == ipistDifferential && IsValidPoint(last) && X > GetX(last)) {
                Y = GetY(last);
                return ipdpsValid;
            }
            return ipdpsEmpty;
        }
        Y = GetY(i);
        return GetNull(i) ? ipdpsNull : ipdpsValid;
    }
    }
    return ipdpsEmpty;
}

QString TgPlotChannel::CursorValidYText(double Y)
{
    // Digital Y reads as the translated text High for any nonzero value and Low for 0.
    if (FDigitalEnabled)
        return TranslateText(Y != 0 ? QStringLiteral("High") : QStringLiteral("Low"));
    return GetYValueText(Y);
}

void TgPlotChannel::DataCursorUpdate(TgPlotDataCursor *Cursor)
{
    TgPlotDataView *view = Cursor->DataView();
    if (!HasAxes() || !view)
        return;
    TgPlotXAxis *xAxis = XAxis();
    TgPlotYAxis *yAxis = YAxis();
    // Pointer positions are percentages of the data view, turned into pixels and then into axis
    // values.
    auto xAt = [&](double Percent) { return xAxis->PixelsToPosition(view->PositionPercentToPixelsX(Percent)); };
    auto yAt = [&](double Percent) { return yAxis->PixelsToPosition(view->PositionPercentToPixelsY(Percent)); };
    const double x1 = xAt(Cursor->Pointer1Position()), x2 = xAt(Cursor->Pointer2Position());
    double x = 0, y = 0;
    TgPlotDataPointStatus status = ipdpsValid;
    switch (Cursor->Style()) {
    case ipcsValueXY:
    case ipcsValueX:
    case ipcsValueY:
        x = x1;
        status = GetDataCursorYValue(x, y);
        break;
    case ipcsDeltaX: x = xAxis->CursorScaler() * std::fabs(x1 - x2); break;
    case ipcsDeltaY: y = std::fabs(yAt(Cursor->Pointer1Position()) - yAt(Cursor->Pointer2Position())); break;
    // Example: pointers 0.5 apart with a scaler of 1 read 2; coincident pointers read infinity.
    case ipcsInverseDeltaX: {
        const double d = std::fabs(x1 - x2) * xAxis->CursorScaler();
        x = d == 0 ? std::numeric_limits<double>::infinity() : 1 / d;
        break;
    }
    }
    // Only the value styles set a status; delta styles report ipdpsValid. Y is passed before X.
    ReportReading(Cursor, status, y, x);
}

bool TgPlotChannel::gMouseHitTest(const TgPlotMouseData &MouseData)
{
    const bool base = TgPlotChannelCustom::gMouseHitTest(MouseData);
    // Only a right click also tests the trace itself.
    if (!HasAxes() || MouseData.Button != mbRight)
        return base;
    double y;
    if (!GetYInterpolated(XAxis()->PixelsToPosition(MouseData.XAxisPixels), y))
        return base;
    const int py = YAxis()->PositionToPixels(y);
    // A hit lies within 10 pixels of the trace's interpolated Y: with the mouse at 200, trace
    // pixels 190 to 209 count.
    return base || (py >= MouseData.YAxisPixels - 10 && py < MouseData.YAxisPixels + 10);
}
