// The annotation's settings, reference frames, conversions and mouse.
#include "gPlotAnnotation.h"

#include "Bitmap.h"
#include "Cursors.h"
#include "Exceptions.h"
#include "TypInfo.h"
#include "gPlotChannelCustom.h"
#include "gPlotDataView.h"
#include "gPlotOwner.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"

#include <cmath>

// Hands the four notify events to TgPlotObject, then sets the font's defaults and ties its
// OnChange to DoChange, so any later edit of the font repaints the annotation like any other
// setting.
TgPlotAnnotation::TgPlotAnnotation(TComponent *AOwner, TNotifyEvent AOnChange, TNotifyEvent AOnInsert,
                                   TNotifyEvent AOnRemove, TNotifyEvent AOnRename)
    : TgPlotObject(AOwner, std::move(AOnChange), std::move(AOnInsert), std::move(AOnRemove), std::move(AOnRename))
{
    FFont.SetName(QStringLiteral("Arial"));
    FFont.SetColor(clWhite);
    // The lambda captures this; FFont is a member, so it cannot fire after the annotation is gone.
    FFont.OnChange = [this](TObject *) { DoChange(); };
}

TgPlotAnnotation::~TgPlotAnnotation() = default;

// Shared by the coordinate setters. An equal value returns at once, so nothing is repainted or
// reported. Otherwise the field is stored, DoChange runs, and only then is the plot told through
// NotifyCoordinatesChange.
void TgPlotAnnotation::SetCoordinate(double &Field, double Value)
{
    if (Field == Value)
        return;
    Field = Value;
    DoChange();
    NotifyCoordinatesChange();
}

// Without a plot there is no one to tell, and nothing happens.
void TgPlotAnnotation::NotifyCoordinatesChange()
{
    if (IgPlotOwner *plot = Plot())
        plot->DoAnnotationCoordinatesChange(this);
}

// Dropping the cached channel makes the next FindChannel look the channel up again under the new
// name.
void TgPlotAnnotation::SetChannelName(const QString &Value)
{
    if (Value == FChannelName)
        return;
    FChannelName = Value;
    FChannel = nullptr;
    DoChange();
}

// Repaints after every assignment, even of the same picture.
void TgPlotAnnotation::SetImage(TBitmap *Value)
{
    FImage.Assign(Value);
    DoChange();
}

// Repaints only when Clear answers true, i.e. it reports a change.
void TgPlotAnnotation::ImageClear()
{
    if (FImage.Clear())
        DoChange();
}

// If LoadFromFile throws, the exception leaves before DoChange runs.
void TgPlotAnnotation::ImageLoadFromFile(const QString &FileName)
{
    FImage.LoadFromFile(FileName);
    DoChange();
}

// Answers the new point's index: the third point added to an empty list returns 2. Neither this
// nor PolyPointsClear calls DoChange.
int TgPlotAnnotation::PolyPointAdd(double X, double Y)
{
    FPolyPoints.push_back({X, Y});
    return PolyPointsCount() - 1;
}

void TgPlotAnnotation::PolyPointsClear()
{
    FPolyPoints.clear();
}

// An index below 0 or at or past PolyPointsCount raises "Index out of Bounds" instead of reading
// outside the vector.
const TgPlotAnnotationPoint &TgPlotAnnotation::PolyPoint(int Index) const
{
    if (Index < 0 || Index >= PolyPointsCount())
        throw Exception(QStringLiteral("Index out of Bounds"));
    return FPolyPoints[static_cast<size_t>(Index)];
}

// --- Frames and conversions ------------------------------------------------

TgPlotChannelCustom *TgPlotAnnotation::FindChannel()
{
    // The channel is looked up by name only while the cache is empty and a plot exists. Whatever
    // GetChannelByName answers is kept; a null answer leaves the next call to look again.
    if (!FChannel)
        if (IgPlotOwner *plot = Plot())
            FChannel = plot->GetChannelByName(FChannelName);
    return FChannel;
}

// True only when the channel is found and has both an X and a Y axis. Through FindChannel it also
// fills FChannel, which the conversions below then dereference.
bool TgPlotAnnotation::ChannelFrameReady()
{
    TgPlotChannelCustom *channel = FindChannel();
    return channel && channel->XAxis() && channel->YAxis();
}

// An explicit ipriChannel always picks the channel, and ipriDataView always picks the data view.
// With ipriAuto the choice follows Reference: X uses the channel under iprtChannel and
// iprtXChannelYDataView.
bool TgPlotAnnotation::UsesChannelPositionX() const
{
    return FReferencePositionX == ipriChannel ||
           (FReferencePositionX == ipriAuto && (FReference == iprtChannel || FReference == iprtXChannelYDataView));
}

// The Y counterpart: with ipriAuto, Y uses the channel under iprtChannel and
// iprtXDataViewYChannel.
bool TgPlotAnnotation::UsesChannelPositionY() const
{
    return FReferencePositionY == ipriChannel ||
           (FReferencePositionY == ipriAuto && (FReference == iprtChannel || FReference == iprtXDataViewYChannel));
}

// Size X follows the same rule as position X, but is read from ReferenceSizeX.
bool TgPlotAnnotation::UsesChannelSizeX() const
{
    return FReferenceSizeX == ipriChannel ||
           (FReferenceSizeX == ipriAuto && (FReference == iprtChannel || FReference == iprtXChannelYDataView));
}

// Size Y follows the same rule as position Y, but is read from ReferenceSizeY.
bool TgPlotAnnotation::UsesChannelSizeY() const
{
    return FReferenceSizeY == ipriChannel ||
           (FReferenceSizeY == ipriAuto && (FReference == iprtChannel || FReference == iprtXDataViewYChannel));
}

namespace {

// Percent of the data view along the plot's X (Y) axis: horizontal unless
// the axes are exchanged.
int PercentToPixels(const TgPlotDataView *View, bool AlongX, bool Reversed, double Value)
{
    // With the axes exchanged, X runs vertically. With AlongX true and Reversed false, the X-pixel
    // function is used. With AlongX true and Reversed true, the Y-pixel function is used.
    return AlongX != Reversed ? View->PositionPercentToPixelsX(Value) : View->PositionPercentToPixelsY(Value);
}

double PixelsToPercent(const TgPlotDataView *View, bool AlongX, bool Reversed, int Value)
{
    return AlongX != Reversed ? View->PixelsXToPositionPercent(Value) : View->PixelsYToPositionPercent(Value);
}

} // namespace

// Uses the channel's X axis when the channel frame applies, and the data view's percent scale
// otherwise. The answer is 0 when the chosen frame is missing: no channel, no axis, or no data
// view.
int TgPlotAnnotation::PositionXToPixels(double Value)
{
    if (UsesChannelPositionX())
        return ChannelFrameReady() ? FChannel->XAxis()->PositionToPixels(Value) : 0;
    return FDataView ? PercentToPixels(FDataView, true, XYAxesReversed(), Value) : 0;
}

int TgPlotAnnotation::PositionYToPixels(double Value)
{
    if (UsesChannelPositionY())
        return ChannelFrameReady() ? FChannel->YAxis()->PositionToPixels(Value) : 0;
    return FDataView ? PercentToPixels(FDataView, false, XYAxesReversed(), Value) : 0;
}

// The inverse of PositionXToPixels. It picks the frame the same way and also answers 0 when that
// frame is missing.
double TgPlotAnnotation::PixelsXToPosition(int Value)
{
    if (UsesChannelPositionX())
        return ChannelFrameReady() ? FChannel->XAxis()->PixelsToPosition(Value) : 0;
    return FDataView ? PixelsToPercent(FDataView, true, XYAxesReversed(), Value) : 0;
}

double TgPlotAnnotation::PixelsYToPosition(int Value)
{
    if (UsesChannelPositionY())
        return ChannelFrameReady() ? FChannel->YAxis()->PixelsToPosition(Value) : 0;
    return FDataView ? PixelsToPercent(FDataView, false, XYAxesReversed(), Value) : 0;
}

// A size is a length, not a place. It is measured as the pixel distance between the axis Min and
// Min + Value, taken as an absolute value so that a reversed axis still gives a positive width.
// Example: Min maps to 100 and Min + 5 to 150, so a size of 5 gives 50. On the data view the
// distance is measured from 0 percent instead.
int TgPlotAnnotation::SizeXToPixels(double Value)
{
    if (UsesChannelSizeX()) {
        if (!ChannelFrameReady())
            return 0;
        const TgPlotXAxis *axis = FChannel->XAxis();
        return std::abs(axis->PositionToPixels(axis->Min() + Value) - axis->PositionToPixels(axis->Min()));
    }
    if (!FDataView)
        return 0;
    return std::abs(PercentToPixels(FDataView, true, XYAxesReversed(), Value) -
                    PercentToPixels(FDataView, true, XYAxesReversed(), 0));
}

// The vertical counterpart of SizeXToPixels, measured on the channel's Y axis or on the data
// view's Y percent scale.
int TgPlotAnnotation::SizeYToPixels(double Value)
{
    if (UsesChannelSizeY()) {
        if (!ChannelFrameReady())
            return 0;
        const TgPlotYAxis *axis = FChannel->YAxis();
        return std::abs(axis->PositionToPixels(axis->Min() + Value) - axis->PositionToPixels(axis->Min()));
    }
    if (!FDataView)
        return 0;
    return std::abs(PercentToPixels(FDataView, false, XYAxesReversed(), Value) -
                    PercentToPixels(FDataView, false, XYAxesReversed(), 0));
}

// Converts one pixel coordinate as a position, not as a distance. SetFromPixelRect subtracts two
// such results, so the axis offset cancels out of the width.
double TgPlotAnnotation::PixelsToSizeX(int Value)
{
    if (UsesChannelSizeX())
        return ChannelFrameReady() ? FChannel->XAxis()->PixelsToPosition(Value) : 0;
    return FDataView ? PixelsToPercent(FDataView, true, XYAxesReversed(), Value) : 0;
}

double TgPlotAnnotation::PixelsToSizeY(int Value)
{
    if (UsesChannelSizeY())
        return ChannelFrameReady() ? FChannel->YAxis()->PixelsToPosition(Value) : 0;
    return FDataView ? PixelsToPercent(FDataView, false, XYAxesReversed(), Value) : 0;
}

// Only these five styles have a box that the user can resize through the corner handles.
bool TgPlotAnnotation::IsSizeable() const
{
    return FStyle == ipasRectangle || FStyle == ipasTextRectangle || FStyle == ipasEllipse || FStyle == ipasEllipse2 ||
           FStyle == ipasRectangle2;
}

// These two styles store the opposite corners X,Y and X2,Y2. The other sizeable styles store a
// centre X,Y plus Width and Height.
bool TgPlotAnnotation::IsTwoCorner() const
{
    return FStyle == ipasEllipse || FStyle == ipasRectangle2;
}

// Writes the fields directly rather than through the setters, so a whole rectangle costs one
// DoChange and one coordinate notification. Example for a centred style: edges converting to 10
// and 30 give X 20 and Width 20. FRectChange tells DoMouseUp that the coordinates changed.
void TgPlotAnnotation::SetFromPixelRect(int Left, int Top, int Right, int Bottom)
{
    // With the axes exchanged the vertical edges carry X.
    const bool reversed = XYAxesReversed();
    const int xa = reversed ? Top : Left, xb = reversed ? Bottom : Right;
    const int ya = reversed ? Left : Top, yb = reversed ? Right : Bottom;
    if (IsTwoCorner()) {
        FX = PixelsXToPosition(xa);
        FY = PixelsYToPosition(ya);
        FX2 = PixelsXToPosition(xb);
        FY2 = PixelsYToPosition(yb);
    } else {
        FX = (PixelsXToPosition(xa) + PixelsXToPosition(xb)) / 2;
        FY = (PixelsYToPosition(ya) + PixelsYToPosition(yb)) / 2;
        FWidth = std::fabs(PixelsToSizeX(xb) - PixelsToSizeX(xa));
        FHeight = std::fabs(PixelsToSizeY(yb) - PixelsToSizeY(ya));
    }
    FRectChange = true;
    DoChange();
    NotifyCoordinatesChange();
}

// --- Notifications ----------------------------------------------------------

void TgPlotAnnotation::NotificationRemove(TObject *Sender)
{
    // The base class is told first. Clearing FChannel here lets a later FindChannel find a channel
    // of the same name again.
    TgPlotObject::NotificationRemove(Sender);
    // Told from the object's base destructor: compare addresses only.
    if (static_cast<void *>(Sender) == static_cast<void *>(FDataView))
        FDataView = nullptr;
    if (static_cast<void *>(Sender) == static_cast<void *>(FChannel))
        FChannel = nullptr;
}

// Keeps FChannelName in step with the cached channel, so that a later lookup by name still finds
// it.
void TgPlotAnnotation::NotificationRename(TObject *Sender)
{
    TgPlotObject::NotificationRename(Sender);
    if (FChannel && static_cast<void *>(Sender) == static_cast<void *>(FChannel))
        FChannelName = FChannel->Name();
}

// Focus going to any other object takes the user selection away from this one.
void TgPlotAnnotation::NotificationSetFocus(TObject *Sender)
{
    TgPlotObject::NotificationSetFocus(Sender);
    if (Sender != this)
        SetUserSelected(false);
}

// --- Mouse ----------------------------------------------------------------

bool TgPlotAnnotation::gMouseHitTest(const TgPlotMouseData &MouseData)
{
    // With SelectModeOnlyInteraction on, the annotation answers only while the plot is in select
    // mode.
    if (FSelectModeOnlyInteraction) {
        IgPlotOwner *plot = Plot();
        if (!plot || !plot->GetSelectActive())
            return false;
    }
    if (!FShowing)
        return false;
    // The corner handles count as hits even where they lie outside FClickRect.
    for (const TRect *r : {&FClickRect, &FSizeTopLeftRect, &FSizeTopRightRect, &FSizeBottomLeftRect,
                           &FSizeBottomRightRect})
        if (r->Contains(MouseData.X, MouseData.Y))
            return true;
    return false;
}

// The hand cursor is the default. The diagonal cursors appear over the handles only when the
// annotation is sizeable, user sizing is allowed, and it is selected. The chosen cursor then goes
// through the plot's DoObjectGetMouseCursor before it is returned.
int TgPlotAnnotation::GetMouseCursor(TPoint Point)
{
    int cursor = crHandPoint;
    if (FUserCanSize && IsSizeable() && UserSelected()) {
        if (FSizeTopLeftRect.Contains(Point) || FSizeBottomRightRect.Contains(Point))
            cursor = crSizeNWSE;
        else if (FSizeTopRightRect.Contains(Point) || FSizeBottomLeftRect.Contains(Point))
            cursor = crSizeNESW;
    }
    if (IgPlotOwner *plot = Plot())
        plot->DoObjectGetMouseCursor(this, cursor);
    return cursor;
}

// Chooses the drag mode: a handle under the press (when CanUserSize), else a move (when
// CanUserMove), else none. It then snapshots the rect, the values and the press point, because
// DoMouseMove works from these and not from the previous move.
void TgPlotAnnotation::DoMouseLeft(const TgPlotMouseData &MouseData)
{
    if (!FShowing)
        return;
    FSelectStyle = ipassNone;
    if (CanUserSize()) {
        // Where handles overlap, this order decides.
        const struct {
            const TRect *Handle;
            TgPlotAnnotationSelectStyle Style;
        } handles[] = {{&FSizeTopLeftRect, ipassSizeTopLeft},
                       {&FSizeBottomRightRect, ipassSizeBottomRight},
                       {&FSizeTopRightRect, ipassSizeTopRight},
                       {&FSizeBottomLeftRect, ipassSizeBottomLeft}};
        for (const auto &h : handles)
            if (h.Handle->Contains(MouseData.X, MouseData.Y)) {
                FSelectStyle = h.Style;
                break;
            }
    }
    if (CanUserMove() && FSelectStyle == ipassNone)
        FSelectStyle = ipassMove;
    FMouseDownActive = true;
    FMouseDownRect = FDrawRect;
    // Cleared so that only a change made during this drag leads to
    // DoAnnotationCoordinatesChangeFinished.
    FRectChange = false;
    FMouseDownXValue = FX;
    FMouseDownYValue = FY;
    FMouseDownX2Value = FX2;
    FMouseDownY2Value = FY2;
    FMouseDownWidth = FWidth;
    FMouseDownHeight = FHeight;
    FMouseDownX = MouseData.X;
    FMouseDownY = MouseData.Y;
    // The anchor is kept in screen orientation, swapped when the axes are exchanged, so that the
    // screen offsets dx and dy can be added to it directly.
    const int x = PositionXToPixels(FX), y = PositionYToPixels(FY);
    FMouseDownPositionPixelsX = XYAxesReversed() ? y : x;
    FMouseDownPositionPixelsY = XYAxesReversed() ? x : y;
}

// Does nothing unless the annotation is selected and a press started here. The offsets are taken
// from the press point, so repeated moves do not add up rounding drift.
void TgPlotAnnotation::DoMouseMove(const TgPlotMouseData &MouseData)
{
    if (!UserSelected() || !FMouseDownActive)
        return;
    const int dx = MouseData.X - FMouseDownX, dy = MouseData.Y - FMouseDownY;
    IgPlotOwner *plot = Plot();
    switch (FSelectStyle) {
    case ipassMove: {
        // Example: the anchor was at pixel 180 and the mouse moved from 200 to 215, so dx is 15
        // and pixel 195 is converted back to a position.
        const int sx = FMouseDownPositionPixelsX + dx, sy = FMouseDownPositionPixelsY + dy;
        const bool reversed = XYAxesReversed();
        const double x = PixelsXToPosition(reversed ? sy : sx);
        const double y = PixelsYToPosition(reversed ? sx : sy);
        // Each coordinate's handlers, and the move's, may free this
        // annotation or its plot: the move ends there.
        if (!Outlives([&] { SetX(x); }) || !Outlives([&] { SetY(y); }))
            return;
        // The second corner follows the press's shape, so the whole shape
        // moves by the same amount however many moves the drag makes.
        if (IsTwoCorner() && (!Outlives([&] { SetX2(FMouseDownX2Value + (x - FMouseDownXValue)); }) ||
                              !Outlives([&] { SetY2(FMouseDownY2Value + (y - FMouseDownYValue)); })))
            return;
        // Marks the move for DoMouseUp and repaints before the plot's move and coordinate handlers
        // run.
        FRectChange = true;
        DoChange();
        if (plot && (!Outlives([&] { plot->DoAnnotationMoveUser(this); }) ||
                     !Outlives([&] { plot->DoAnnotationCoordinatesChange(this); })))
            return;
        DoChange();
        break;
    }
    case ipassSizeTopLeft:
    case ipassSizeTopRight:
    case ipassSizeBottomLeft:
    case ipassSizeBottomRight: {
        // Starts from the rect at press time and shifts only the grabbed corner's two edges.
        // Example: with ipassSizeTopLeft and dx 5, Left grows by 5 and Top by dy, while Right and
        // Bottom stay.
        TRect r = FMouseDownRect;
        (FSelectStyle == ipassSizeTopLeft || FSelectStyle == ipassSizeBottomLeft ? r.Left : r.Right) += dx;
        (FSelectStyle == ipassSizeTopLeft || FSelectStyle == ipassSizeTopRight ? r.Top : r.Bottom) += dy;
        if (!Outlives([&] { SetFromPixelRect(r.Left, r.Top, r.Right, r.Bottom); }))
            return; // its handlers freed this annotation, or its plot
        if (plot && !Outlives([&] { plot->DoAnnotationResizeUser(this); }))
            return;
        DoChange();
        break;
    }
    // With no drag mode chosen, a move only repaints.
    case ipassNone:
        DoChange();
        break;
    }
}

void TgPlotAnnotation::DoMouseUp(const TgPlotMouseData &MouseData)
{
    // The plot hands a release to the pressed object and to every selected
    // one: only the first after the press counts.
    if (!FMouseDownActive)
        return;
    // Cleared first, so that the release handed on to other selected objects is ignored here.
    FMouseDownActive = false;
    IgPlotOwner *plot = Plot();
    // Each handler may free this annotation or its plot: the release ends there.
    if (plot && gMouseHitTest(MouseData) && !Outlives([&] { plot->DoObjectClick(this); }))
        return;
    // Sent only when this drag actually changed the rect.
    if (plot && FRectChange && !Outlives([&] { plot->DoAnnotationCoordinatesChangeFinished(this); }))
        return;
    // Resetting the mode means that a later move without a new press cannot resize or drag.
    FSelectStyle = ipassNone;
}

// --- Published --------------------------------------------------------------

const TPublishedClass *TgPlotAnnotation::StaticPublished()
{
    using A = TgPlotAnnotation;
    // These lists and the info are built once, on the first call, and shared by every annotation.
    // The builder starts from TgPlotObject's published set, and the Enumeration entries take their
    // names from these lists.
    static const QStringList styles{
        QStringLiteral("ipasText"),          QStringLiteral("ipasLine"),     QStringLiteral("ipasRectangle"),
        QStringLiteral("ipasLineX"),         QStringLiteral("ipasLineY"),    QStringLiteral("ipasImage"),
        QStringLiteral("ipasTextRectangle"), QStringLiteral("ipasEllipse"),  QStringLiteral("ipasTextBox"),
        QStringLiteral("ipasEllipse2"),      QStringLiteral("ipasPolygon"), QStringLiteral("ipasRectangle2")};
    static const QStringList references{QStringLiteral("iprtDataView"), QStringLiteral("iprtChannel"),
                                        QStringLiteral("iprtXChannelYDataView"),
                                        QStringLiteral("iprtXDataViewYChannel")};
    static const QStringList individual{QStringLiteral("ipriDataView"), QStringLiteral("ipriChannel"),
                                        QStringLiteral("ipriAuto")};
    static const QStringList rotations{QStringLiteral("ira000"), QStringLiteral("ira090"), QStringLiteral("ira180"),
                                       QStringLiteral("ira270")};
    static const QStringList horizontal{QStringLiteral("iahCenter"), QStringLiteral("iahLeft"),
                                        QStringLiteral("iahRight")};
    static const QStringList vertical{QStringLiteral("iavCenter"), QStringLiteral("iavTop"),
                                      QStringLiteral("iavBottom")};
    // PenWidth starts at 0 but is stored against 1, as declared.
    static const TPublishedClass info =
        TPublishedBuilder<A>(TgPlotObject::StaticPublished())
            .Enumeration("Style", &A::Style, &A::SetStyle, styles, ipasText)
            .Enumeration("Reference", &A::Reference, &A::SetReference, references, iprtDataView)
            .Enumeration("ReferencePositionX", &A::ReferencePositionX, &A::SetReferencePositionX, individual, ipriAuto)
            .Enumeration("ReferencePositionY", &A::ReferencePositionY, &A::SetReferencePositionY, individual, ipriAuto)
            .Enumeration("ReferenceSizeX", &A::ReferenceSizeX, &A::SetReferenceSizeX, individual, ipriAuto)
            .Enumeration("ReferenceSizeY", &A::ReferenceSizeY, &A::SetReferenceSizeY, individual, ipriAuto)
            .Float("X", &A::X, &A::SetX)
            .Float("Y", &A::Y, &A::SetY)
            .Float("Y2", &A::Y2, &A::SetY2)
            .Float("X2", &A::X2, &A::SetX2)
            .Float("Width", &A::Width, &A::SetWidth)
            .Float("Height", &A::Height, &A::SetHeight)
            .Integer("PenColor", &A::PenColor, &A::SetPenColor, clWhite)
            .Integer("PenWidth", &A::PenWidth, &A::SetPenWidth, 1)
            .Enumeration("PenStyle", &A::PenStyle, &A::SetPenStyle, PenStyleNames(), psSolid)
            .Integer("BrushColor", &A::BrushColor, &A::SetBrushColor, clWhite)
            .Enumeration("BrushStyle", &A::BrushStyle, &A::SetBrushStyle, BrushStyleNames(), bsSolid)
            .String("Text", &A::Text, &A::SetText)
            .Object("Font", [](A *a) -> TObject * { return a->Font(); })
            .String("ChannelName", &A::ChannelName, &A::SetChannelName)
            .Enumeration("TextRotation", &A::TextRotation, &A::SetTextRotation, rotations, ira000)
            .Bool("UserCanMove", &A::UserCanMove, &A::SetUserCanMove, false)
            .Bool("UserCanSize", &A::UserCanSize, &A::SetUserCanSize, false)
            .Bool("SelectModeOnlyInteraction", &A::SelectModeOnlyInteraction, &A::SetSelectModeOnlyInteraction, true)
            .Bool("ClipToAxes", &A::ClipToAxes, &A::SetClipToAxes, false)
            .Integer("ImageListIndex", &A::ImageListIndex, &A::SetImageListIndex, 0)
            .Integer("ImageIndex", &A::ImageIndex, &A::SetImageIndex, 0)
            .Enumeration("TextHorzAlignment", &A::TextHorzAlignment, &A::SetTextHorzAlignment, horizontal, 0)
            .Enumeration("TextVertAlignment", &A::TextVertAlignment, &A::SetTextVertAlignment, vertical, 0)
            .Enumeration("TextLineAlignment", &A::TextLineAlignment, &A::SetTextLineAlignment, horizontal, 0)
            .Float("TextHorzMargin", &A::TextHorzMargin, &A::SetTextHorzMargin)
            .Float("TextVertMargin", &A::TextVertMargin, &A::SetTextVertMargin)
            .Bool("ShowFocusRect", &A::ShowFocusRect, &A::SetShowFocusRect, true)
            .Integer("OuterMargin", &A::OuterMargin, &A::SetOuterMargin, 0)
            .Build();
    // Points at a function-local static, so the address stays valid for the whole run of the
    // program.
    return &info;
}
