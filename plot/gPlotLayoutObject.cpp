/*
 * Holds one layout object's orientation, z-order, span along its side and the rectangles written
 * for it, and reports each change that can move it within its side as a layout change through
 * DoLayoutChange. The span setters clamp to 0..100 and keep stop at least 1 above start by moving
 * the other end; SetStartStopPercent skips that clamping. ChangeSpan is the one place a span is
 * stored, so a call that changes nothing reports nothing. StaticPublished exposes the four
 * placement properties through their setters.
 */
#include "gPlotLayoutObject.h"

#include "TypInfo.h"

#include <cmath>

TgPlotLayoutObject::TgPlotLayoutObject(TComponent *AOwner, TNotifyEvent AOnChange, TNotifyEvent AOnInsert,
                                       TNotifyEvent AOnRemove, TNotifyEvent AOnRename)
    : TgPlotManagerObject(AOwner, std::move(AOnChange), std::move(AOnInsert), std::move(AOnRemove),
                          std::move(AOnRename))
{
}

TgPlotLayoutObject::~TgPlotLayoutObject()
{
    // The layout manager closes the gap by the object's z-order and side.
    AnnounceRemoval();
}

void TgPlotLayoutObject::SetHorizontal(bool Value)
{
    ChangeBoolean(FHorizontal, Value, &TgPlotObject::DoLayoutChange);
}

void TgPlotLayoutObject::SetZOrder(int Value)
{
    ChangeInteger(FZOrder, Value, &TgPlotObject::DoLayoutChange);
}

void TgPlotLayoutObject::SetForceStacking(bool Value)
{
    ChangeBoolean(FForceStacking, Value, &TgPlotObject::DoLayoutChange);
}

void TgPlotLayoutObject::SetReverseSide(bool Value)
{
    // ReverseSide is worked out by the layout manager from the z-orders, so it reports a plain
    // change rather than a layout change.
    ChangeBoolean(FReverseSide, Value, &TgPlotObject::DoChange);
}

void TgPlotLayoutObject::SetStartPercent(double Value)
{
    if (!(Value >= 0)) // below 0 or not a number
        Value = 0;
    if (Value > 100)
        Value = 100;
    double stop = FStopPercent;
    // Example: with stop at 50, setting start to 80 makes stop 81. Setting start to 99.6 would put
    // stop at 100.6, so stop becomes 100 and start drops to 99.
    if (stop - Value < 1) {
        stop = Value + 1;
        if (stop > 100) {
            stop = 100;
            Value = 99;
        }
    }
    ChangeSpan(Value, stop);
}

void TgPlotLayoutObject::SetStopPercent(double Value)
{
    if (!(Value >= 0))
        Value = 0;
    if (Value > 100)
        Value = 100;
    double start = FStartPercent;
    // This mirrors SetStartPercent: with start at 40, setting stop to 20 gives start 19; setting
    // stop to 0.5 gives start 0 and stop 1.
    if (Value - start < 1) {
        start = Value - 1;
        if (start < 0) {
            start = 0;
            Value = 1;
        }
    }
    ChangeSpan(start, Value);
}

void TgPlotLayoutObject::SetStartStopPercent(double Start, double Stop)
{
    ChangeSpan(Start, Stop);
}

void TgPlotLayoutObject::ChangeSpan(double Start, double Stop)
{
    // The comparison is exact, so setting the same span again sends no notice.
    if (Start == FStartPercent && Stop == FStopPercent)
        return;
    FStartPercent = Start;
    FStopPercent = Stop;
    // The side lists are ordered by the start, and stacking is read from
    // that order: a new span may move the object within its side.
    DoLayoutChange();
}

void TgPlotLayoutObject::SetDrawRect(const TRect &R)
{
    FLeft = R.Left;
    FTop = R.Top;
    FRight = R.Right;
    FBottom = R.Bottom;
}

void TgPlotLayoutObject::SetLayoutRect(const TRect &R)
{
    FLayoutLeft = R.Left;
    FLayoutTop = R.Top;
    FLayoutRight = R.Right;
    FLayoutBottom = R.Bottom;
}

QString TgPlotLayoutObject::GetZOrderText() const
{
    // Zero-padded to three digits, so z-order 7 gives "007"; longer numbers are not cut.
    return QString::number(FZOrder).rightJustified(3, u'0');
}

QString TgPlotLayoutObject::GetStartPercentText() const
{
    // A start of 37.4 gives "037".
    return QString::number(RoundHalfEven(FStartPercent)).rightJustified(3, u'0');
}

bool TgPlotLayoutObject::gMouseHitTest(const TgPlotMouseData &MouseData)
{
    // The hit test uses the drawn rectangle, not the viewer's layout rectangle.
    return DrawRect().Contains(MouseData.X, MouseData.Y);
}

// The layout change is announced only if the object survived the base insertion.
void TgPlotLayoutObject::DoInsert()
{
    // The plot's insertion handler may free the plot, and this object with it.
    if (Outlives([this] { TgPlotObject::DoInsert(); }))
        NotifyLayoutChange();
}

bool TgPlotLayoutObject::GetKeyPopupPoint(TPoint &Point) const
{
    // The popup key point is the centre of the drawn rectangle, and the call always succeeds.
    Point = TPoint((FLeft + FRight) / 2, (FTop + FBottom) / 2);
    return true;
}

const TPublishedClass *TgPlotLayoutObject::StaticPublished()
{
    // Built once on the first call; property reads and writes go through the getters and the
    // clamping setters.
    static const TPublishedClass info =
        TPublishedBuilder<TgPlotLayoutObject>(TgPlotObject::StaticPublished())
            .Bool("Horizontal", &TgPlotLayoutObject::Horizontal, &TgPlotLayoutObject::SetHorizontal)
            .Integer("ZOrder", &TgPlotLayoutObject::ZOrder, &TgPlotLayoutObject::SetZOrder)
            .Float("StartPercent", &TgPlotLayoutObject::StartPercent, &TgPlotLayoutObject::SetStartPercent)
            .Float("StopPercent", &TgPlotLayoutObject::StopPercent, &TgPlotLayoutObject::SetStopPercent)
            .Build();
    return &info;
}

const TPublishedClass *TgPlotLayoutObject::PublishedClass() const
{
    return StaticPublished();
}
