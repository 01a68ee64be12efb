/*
 * Draws a plot limit against a named X and Y axis: a single line, a band between two lines, or a
 * polygon band built from (position, upper, lower) elements, and lets the user drag its lines. The
 * axes are looked up by name only when needed and then cached; renaming an axis or being notified
 * of its removal or rename clears or updates that cache. Each paint records which lines were drawn
 * and where they can be clicked, and hit testing, the cursor choice and dragging all read those
 * records, so they follow the last paint. The line position setters raise the limit's change event
 * and then the plot's line-position event with the old and new values.
 */
#include "gPlotLimit.h"

#include "Canvas.h"
#include "Cursors.h"
#include "Exceptions.h"
#include "gPlotComponent.h"
#include "gPlotObjectHost.h"
#include "gPlotToolBar.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"
#include "gUtilities.h"

TgPlotLimit::TgPlotLimit(TComponent *AOwner, TNotifyEvent AOnChange, TNotifyEvent AOnInsert,
                         TNotifyEvent AOnRemove, TNotifyEvent AOnRename)
    : TgPlotObject(AOwner, std::move(AOnChange), std::move(AOnInsert), std::move(AOnRemove), std::move(AOnRename))
{
}

TgPlotComponent *TgPlotLimit::PlotComponent() const
{
    // Null when the owner is not a plot component; IndexInPlot then returns -1 and no position
    // events are raised.
    return dynamic_cast<TgPlotComponent *>(Owner());
}

int TgPlotLimit::IndexInPlot() const
{
    TgPlotComponent *plot = PlotComponent();
    // The lookup uses the limit's current name, so a rename is reflected at once.
    return plot ? plot->GetLimitIndexByName(Name()) : -1;
}

void TgPlotLimit::SetXAxisName(const QString &Value)
{
    if (Value == FXAxisName)
        return;
    FXAxisName = Value;
    // Clearing the cache makes the next XAxis() call look up the new name.
    FXAxis = nullptr;
    DoChange();
}

void TgPlotLimit::SetYAxisName(const QString &Value)
{
    if (Value == FYAxisName)
        return;
    FYAxisName = Value;
    // Clearing the cache makes the next YAxis() call resolve the new name.
    FYAxis = nullptr;
}

TgPlotXAxis *TgPlotLimit::XAxis()
{
    // An empty cache is refilled by name from the plot. If there is no plot or no axis has that
    // name it stays null, and the lookup is tried again on the next call.
    if (!FXAxis)
        if (IgPlotOwner *plot = Plot())
            FXAxis = plot->GetXAxisByName(FXAxisName);
    return FXAxis;
}

TgPlotYAxis *TgPlotLimit::YAxis()
{
    if (!FYAxis)
        if (IgPlotOwner *plot = Plot())
            FYAxis = plot->GetYAxisByName(FYAxisName);
    return FYAxis;
}

// Line selects which plot event reports the move. An unchanged value returns before any event is
// raised.
void TgPlotLimit::SetLinePosition(double &Field, double Value, int Line)
{
    if (Value == Field)
        return;
    const double old = Field;
    Field = Value;
    if (!Outlives([this] { DoChange(); })) // its handler may free the limit, or the plot
        return;
    // The plot's position event is skipped when the owner is not a plot component and while the
    // plot is loading.
    TgPlotComponent *plot = PlotComponent();
    if (!plot || plot->PlotLoading())
        return;
    if (const auto &event = Line == 1 ? plot->OnLimitLine1PositionChange : plot->OnLimitLine2PositionChange)
        event(plot, IndexInPlot(), old, Value);
}

void TgPlotLimit::SetLine1Position(double Value)
{
    SetLinePosition(FLine1Position, Value, 1);
}

void TgPlotLimit::SetLine2Position(double Value)
{
    SetLinePosition(FLine2Position, Value, 2);
}

void TgPlotLimit::AddBandElement(double Position, double UpperLimit, double LowerLimit)
{
    // Equal limits are accepted. Upper 2 with lower 5 throws before anything is stored, so the
    // element list is left unchanged.
    if (LowerLimit > UpperLimit)
        throw Exception(QStringLiteral("the Upper Limit must be greater than or equal to the Lower Limit"));
    // Elements are kept in call order. DrawPolyBand relies on that order being ascending by
    // position.
    FElements.Add(Position, UpperLimit, LowerLimit);
    DoChange();
}

void TgPlotLimit::ClearAllElements()
{
    FElements.Clear();
    DoChange();
}

bool TgPlotLimit::IsYStyle() const
{
    // Y styles drag along the Y axis in DoMouseMove and help choose the resize cursor.
    return FStyle == iplsLineY || FStyle == iplsBandY || FStyle == iplsPolyBandY;
}

bool TgPlotLimit::IsFilledStyle() const
{
    // Bands count as filled only when their fill style is not clear, polygon bands always count as
    // filled, and lines never do.
    switch (FStyle) {
    case iplsBandX:
    case iplsBandY: return FFillStyle != bsClear;
    case iplsPolyBandX:
    case iplsPolyBandY: return true;
    default: return false;
    }
}

void TgPlotLimit::NotificationRemove(TObject *Sender)
{
    TgPlotObject::NotificationRemove(Sender);
    // Told from the object's base destructor: compare addresses only.
    if (static_cast<void *>(Sender) == static_cast<void *>(FXAxis))
        FXAxis = nullptr;
    if (static_cast<void *>(Sender) == static_cast<void *>(FYAxis))
        FYAxis = nullptr;
}

void TgPlotLimit::NotificationRename(TObject *Sender)
{
    TgPlotObject::NotificationRename(Sender);
    // This keeps the stored name following the cached axis, so a later lookup after a cache reset
    // finds the axis under its new name.
    if (FXAxis && static_cast<void *>(Sender) == static_cast<void *>(FXAxis))
        FXAxisName = static_cast<TgPlotObject *>(Sender)->Name();
    if (FYAxis && static_cast<void *>(Sender) == static_cast<void *>(FYAxis))
        FYAxisName = static_cast<TgPlotObject *>(Sender)->Name();
}

void TgPlotLimit::NotificationSetFocus(TObject *Sender)
{
    // A different selected object taking focus deselects this limit. Focus on itself or on an
    // unselected object changes nothing.
    auto *object = dynamic_cast<TgPlotObject *>(Sender);
    if (object && object != this && object->UserSelected())
        SetUserSelected(false);
}

// --- Drawing ------------------------------------------------------------------

TPoint TgPlotLimit::PixelOf(double X, double Y)
{
    // Both axes must already be resolved. Draw returns early otherwise, and every drawing path is
    // reached only through Draw.
    return ReversiblePoint(XYAxesReversed(), XAxis()->PositionToPixels(X), YAxis()->PositionToPixels(Y));
}

TRect TgPlotLimit::LineClickRect(int Pixel, bool AlongX)
{
    // The rectangle spans the whole range of the other axis and is 10 pixels wide around Pixel.
    // For example, Pixel 100 gives 95 to 105.
    TgPlotAxis *across = AlongX ? static_cast<TgPlotAxis *>(YAxis()) : static_cast<TgPlotAxis *>(XAxis());
    const int a = across->PositionToPixels(across->Min()), b = across->PositionToPixels(across->Max());
    TRect r = AlongX ? ReversibleNormalizedRect(XYAxesReversed(), Pixel - 5, a, Pixel + 5, b)
                     : ReversibleNormalizedRect(XYAxesReversed(), a, Pixel - 5, b, Pixel + 5);
    // Both edges belong to the rectangle: the line is hit 5 pixels either side.
    ++r.Right;
    ++r.Bottom;
    return r;
}

void TgPlotLimit::Draw(TCanvas *Canvas, TColor BackGroundColor)
{
    // These are reset on every paint, so a hidden limit or a line outside its axis range cannot be
    // hit through a rectangle left from an earlier paint.
    FLine1Drawn = FLine2Drawn = false;
    FLine1ClickRect = FLine2ClickRect = TRect();
    if (!Visible() || !XAxis() || !YAxis())
        return;
    // Saving and restoring keeps the clip rectangle and the pen and brush settings from leaking
    // into whatever is drawn next on the canvas.
    Canvas->SaveState();
    if (FClipToAxes) {
        TRect clip = ReversibleNormalizedRect(XYAxesReversed(), XAxis()->MinPixels(), YAxis()->MinPixels(),
                                              XAxis()->MaxPixels(), YAxis()->MaxPixels());
        // The maximum pixel edges stay inside the clip, as in LineClickRect.
        ++clip.Right;
        ++clip.Bottom;
        Canvas->IntersectClipRect(clip);
    }
    switch (FStyle) {
    case iplsLineX: DrawLine(Canvas, BackGroundColor, true); break;
    case iplsLineY: DrawLine(Canvas, BackGroundColor, false); break;
    case iplsBandX: DrawBand(Canvas, true); break;
    case iplsBandY: DrawBand(Canvas, false); break;
    case iplsPolyBandX: DrawPolyBand(Canvas, true); break;
    case iplsPolyBandY: DrawPolyBand(Canvas, false); break;
    }
    Canvas->RestoreState();
}

void TgPlotLimit::DrawLine(TCanvas *Canvas, TColor BackGroundColor, bool AlongX)
{
    TgPlotAxis *along = AlongX ? static_cast<TgPlotAxis *>(XAxis()) : static_cast<TgPlotAxis *>(YAxis());
    TgPlotAxis *across = AlongX ? static_cast<TgPlotAxis *>(YAxis()) : static_cast<TgPlotAxis *>(XAxis());
    // A line outside its axis range is not drawn; FLine1Drawn then stays false, so it can be
    // neither clicked nor dragged.
    if (FLine1Position < along->Min() || FLine1Position > along->Max())
        return;
    Canvas->Pen()->SetColor(FColor);
    Canvas->Pen()->SetWidth(FLineWidth);
    Canvas->Pen()->SetStyle(FLineStyle);
    Canvas->Brush()->SetColor(BackGroundColor);
    const auto at = [&](double Across) {
        return AlongX ? PixelOf(FLine1Position, Across) : PixelOf(Across, FLine1Position);
    };
    // The line runs across the full range of the other axis, from its minimum to its maximum.
    const TPoint from = at(across->Min()), to = at(across->Max());
    Canvas->MoveTo(from.X, from.Y);
    Canvas->LineTo(to.X, to.Y);
    FLine1Drawn = true;
    FLine1ClickRect = LineClickRect(along->PositionToPixels(FLine1Position), AlongX);
}

void TgPlotLimit::DrawBand(TCanvas *Canvas, bool AlongX)
{
    TgPlotAxis *along = AlongX ? static_cast<TgPlotAxis *>(XAxis()) : static_cast<TgPlotAxis *>(YAxis());
    TgPlotAxis *across = AlongX ? static_cast<TgPlotAxis *>(YAxis()) : static_cast<TgPlotAxis *>(XAxis());
    Canvas->Pen()->SetColor(FColor);
    Canvas->Brush()->SetColor(FColor);
    Canvas->Brush()->SetStyle(FFillStyle);
    const auto at = [&](double Along, double Across) {
        return AlongX ? PixelOf(Along, Across) : PixelOf(Across, Along);
    };
    // For each line, corner a lies at the cross axis minimum and corner b at its maximum. Both
    // lines are marked drawn with no range check.
    const TPoint a1 = at(FLine1Position, across->Min()), b1 = at(FLine1Position, across->Max());
    const TPoint a2 = at(FLine2Position, across->Min()), b2 = at(FLine2Position, across->Max());
    FLine1Drawn = FLine2Drawn = true;
    FLine1ClickRect = LineClickRect(along->PositionToPixels(FLine1Position), AlongX);
    FLine2ClickRect = LineClickRect(along->PositionToPixels(FLine2Position), AlongX);
    const auto lines = [&] {
        Canvas->MoveTo(a1.X, a1.Y);
        Canvas->LineTo(b1.X, b1.Y);
        Canvas->MoveTo(a2.X, a2.Y);
        Canvas->LineTo(b2.X, b2.Y);
    };
    const TRect band = NormalizedRect(a1.X, a1.Y, b2.X, b2.Y);
    if (FFillStyle == bsSolid) {
        Canvas->Pen()->SetStyle(FLineStyle);
        Canvas->Pen()->SetWidth(1);
        Canvas->Rectangle(band);
    } else if (FFillStyle == bsClear) {
        Canvas->Pen()->SetStyle(FLineStyle);
        Canvas->Pen()->SetWidth(FLineWidth);
        lines();
    } else {
        Canvas->Pen()->SetStyle(psClear);
        Canvas->Rectangle(band);
        Canvas->Pen()->SetStyle(FLineStyle);
        Canvas->Pen()->SetWidth(1);
        lines();
    }
}

void TgPlotLimit::DrawPolyBand(TCanvas *Canvas, bool LimitsAlongX)
{
    // A segment needs two consecutive elements, so fewer than two draws nothing.
    const int n = FElements.Count();
    if (n < 2)
        return;
    // The positions run along the other axis than the limits.
    TgPlotAxis *positions = LimitsAlongX ? static_cast<TgPlotAxis *>(YAxis()) : static_cast<TgPlotAxis *>(XAxis());
    Canvas->Pen()->SetColor(FColor);
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Brush()->SetColor(FColor);
    Canvas->Brush()->SetStyle(FFillStyle);
    const auto corner = [&](double Limit, double Position) {
        return LimitsAlongX ? PixelOf(Limit, Position) : PixelOf(Position, Limit);
    };
    // Each consecutive pair of elements gives the quadrilateral u0, u1, l1, l0, with upper-limit
    // corners u and lower-limit corners l.
    for (int k = 1; k < n; ++k) {
        const double p0 = FElements.GetValue1(k - 1), p1 = FElements.GetValue1(k);
        // A segment is skipped only when both of its ends lie below the minimum. A segment that is
        // partly visible is still drawn and clipped.
        if (p0 < positions->Min() && p1 < positions->Min())
            continue;
        // The elements are expected in ascending position.
        if (p0 > positions->Max())
            break;
        const TPoint u0 = corner(FElements.GetValue2(k - 1), p0), l0 = corner(FElements.GetValue3(k - 1), p0);
        const TPoint u1 = corner(FElements.GetValue2(k), p1), l1 = corner(FElements.GetValue3(k), p1);
        // A solid fill is outlined by the pen. Other fills are drawn without an outline, then only
        // the upper and lower edges are stroked, so the ends at each position are left open.
        if (FFillStyle == bsSolid) {
            Canvas->Polygon({u0, u1, l1, l0});
            continue;
        }
        Canvas->Pen()->SetStyle(psClear);
        Canvas->Polygon({u0, u1, l1, l0});
        Canvas->Pen()->SetStyle(psSolid);
        Canvas->MoveTo(u0.X, u0.Y);
        Canvas->LineTo(u1.X, u1.Y);
        Canvas->MoveTo(l0.X, l0.Y);
        Canvas->LineTo(l1.X, l1.Y);
    }
}

// --- Mouse ----------------------------------------------------------------------

bool TgPlotLimit::gMouseHitTest(const TgPlotMouseData &MouseData)
{
    // The base result is computed first. When SelectModeOnlyInteraction is on and there is no
    // first toolbar in select mode, the line rectangles are ignored.
    const bool inherited = TgPlotObject::gMouseHitTest(MouseData);
    if (FSelectModeOnlyInteraction) {
        IgPlotOwner *plot = Plot();
        TgPlotToolBar *toolBar = plot ? plot->FirstToolBar() : nullptr;
        if (!toolBar || !toolBar->SelectActive())
            return inherited;
    }
    return inherited || (FLine1Drawn && FLine1ClickRect.Contains(MouseData.X, MouseData.Y)) ||
           (FLine2Drawn && FLine2ClickRect.Contains(MouseData.X, MouseData.Y));
}

int TgPlotLimit::GetMouseCursor(TPoint)
{
    // The cursor is the default when the limit cannot be moved and a hand for a single line. With
    // two lines drawn it is a resize cursor: a Y style on non-reversed axes gives N-S, and with
    // reversed axes W-E. The plot's handler may then replace it.
    int cursor = crDefault;
    if (FUserCanMove) {
        cursor = crHandPoint;
        if (FLine1Drawn && FLine2Drawn)
            cursor = IsYStyle() != XYAxesReversed() ? crSizeNS : crSizeWE;
    }
    if (TgPlotComponent *plot = PlotComponent())
        plot->DoObjectGetMouseCursor(this, cursor);
    return cursor;
}

void TgPlotLimit::DoMouseLeft(const TgPlotMouseData &MouseData)
{
    if (!FUserCanMove)
        return;
    if (FLine1Drawn && FLine1ClickRect.Contains(MouseData.X, MouseData.Y))
        FLine1Drag = true;
    else if (FLine2Drawn && FLine2ClickRect.Contains(MouseData.X, MouseData.Y))
        FLine2Drag = true;
    else
        return;
    // A press on neither line returns without a redraw or a drag.
    NotifyInvalidateNow();
}

void TgPlotLimit::DoMouseMove(const TgPlotMouseData &MouseData)
{
    if (!(FLine1Drag || FLine2Drag) || !XAxis() || !YAxis())
        return;
    // Y styles convert the Y pixel and X styles the X pixel. Every move goes through the setter,
    // so change and position events fire on each step.
    const double value = IsYStyle() ? YAxis()->PixelsToPosition(MouseData.YAxisPixels)
                                    : XAxis()->PixelsToPosition(MouseData.XAxisPixels);
    if (FLine1Drag)
        SetLine1Position(value);
    else
        SetLine2Position(value);
}

void TgPlotLimit::DoMouseUp(const TgPlotMouseData &MouseData)
{
    // Any release ends a drag. A click is reported only if the press was on the limit and the
    // release still hits it.
    FLine1Drag = FLine2Drag = false;
    if (FMouseDown && gMouseHitTest(MouseData))
        if (IgPlotObjectHost *host = Host())
            host->DoObjectClick(this);
}

void TgPlotLimit::BuildPopupMenu(TPopupMenu *PopupMenu)
{
    TgPlotObject::BuildPopupMenu(PopupMenu);
    // The edit entry follows the base class's menu items.
    AddEditMenuItem(PopupMenu);
}

const TPublishedClass *TgPlotLimit::StaticPublished()
{
    using L = TgPlotLimit;
    static const QStringList styles{QStringLiteral("iplsLineX"),     QStringLiteral("iplsLineY"),
                                    QStringLiteral("iplsBandX"),     QStringLiteral("iplsBandY"),
                                    QStringLiteral("iplsPolyBandX"), QStringLiteral("iplsPolyBandY")};
    // This is a function-local static, built once on the first call and shared by every limit. It
    // extends the base class's property description.
    static const TPublishedClass info =
        TPublishedBuilder<L>(TgPlotObject::StaticPublished())
            .Enumeration("Style", &L::Style, &L::SetStyle, styles, iplsLineY)
            .Integer("Color", &L::Color, &L::SetColor, 255)
            .Enumeration("LineStyle", &L::LineStyle, &L::SetLineStyle, PenStyleNames(), psSolid)
            .Integer("LineWidth", &L::LineWidth, &L::SetLineWidth, 0)
            .Enumeration("FillStyle", &L::FillStyle, &L::SetFillStyle, BrushStyleNames(), bsSolid)
            .String("XAxisName", &L::XAxisName, &L::SetXAxisName)
            .String("YAxisName", &L::YAxisName, &L::SetYAxisName)
            .Float("Line1Position", &L::Line1Position, &L::SetLine1Position)
            .Float("Line2Position", &L::Line2Position, &L::SetLine2Position)
            .Bool("UserCanMove", &L::UserCanMove, &L::SetUserCanMove, false)
            .Bool("SelectModeOnlyInteraction", &L::SelectModeOnlyInteraction, &L::SetSelectModeOnlyInteraction, true)
            .Bool("ClipToAxes", &L::ClipToAxes, &L::SetClipToAxes, false)
            .Build();
    return &info;
}
