/*
 * Implements the plot area: painting, conversion between pixels and percent positions, and mouse
 * and key handling that drives the axes. Draw paints grid lines from one named axis or from every
 * axis of a kind, then the border lines and a selection frame. Mouse state is shared by
 * DoMouseLeft, DoMouseRight, DoMouseMove and DoMouseUp: which buttons are down, whether a zoom box
 * is active, the press and move points, and the direction lock. GetMouseMode is asked again at
 * each event. Calls to the axes and plot handlers are wrapped in Outlives, so a handler that frees
 * the view ends the event there.
 */
#include "Component.h"
#include "gPlotDataView.h"

#include "Canvas.h"
#include "Cursors.h"
#include "gDrawing.h"
#include "gPlotAxis.h"
#include "gPlotOwner.h"
#include "gPlotToolBar.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"

#include <cmath>

namespace {
// Dash and dot map to their pens; any other value gives a solid pen.
TPenStyle PenOf(TgPlotGridLineStyle Style)
{
    return Style == ipglsDash ? psDash : Style == ipglsDot ? psDot : psSolid;
}
} // namespace

TgPlotDataView::TgPlotDataView(TComponent *AOwner, TNotifyEvent AOnChange, TNotifyEvent AOnInsert,
                               TNotifyEvent AOnRemove, TNotifyEvent AOnRename)
    : TgPlotLayoutObject(AOwner, std::move(AOnChange), std::move(AOnInsert), std::move(AOnRemove),
                         std::move(AOnRename))
{
}

// Clearing the cached axis makes GridXAxis look the axis up again under the new name at the next
// draw.
void TgPlotDataView::SetGridXAxisName(const QString &Value)
{
    FXAxis = nullptr;
    ChangeString(FGridXAxisName, Value, &TgPlotObject::DoChange);
}

void TgPlotDataView::SetGridYAxisName(const QString &Value)
{
    FYAxis = nullptr;
    ChangeString(FGridYAxisName, Value, &TgPlotObject::DoChange);
}

// Resolved lazily by name and cached. While the lookup gives null, each call tries again, so an
// axis added later under this name is found.
TgPlotAxis *TgPlotDataView::GridXAxis()
{
    if (!FXAxis && Plot())
        FXAxis = Plot()->GetXAxisByName(FGridXAxisName);
    return FXAxis;
}

TgPlotAxis *TgPlotDataView::GridYAxis()
{
    if (!FYAxis && Plot())
        FYAxis = Plot()->GetYAxisByName(FGridYAxisName);
    return FYAxis;
}

// Left edge is 0 and the right edge 100. Example: Left 100, Width 400, pixel 300 gives 200 / 400 *
// 100 = 50.
double TgPlotDataView::PixelsXToPositionPercent(int Value) const
{
    return double(Value - Left()) / Width() * 100;
}

// Inverted so that the bottom is 0 and the top 100. Example: Top 50, Height 200, pixel 100 gives
// (1 - 50 / 200) * 100 = 75.
double TgPlotDataView::PixelsYToPositionPercent(int Value) const
{
    return (1 - double(Value - Top()) / Height()) * 100;
}

// Inverse of PixelsXToPositionPercent, rounded to the nearest pixel. Example: Width 400, Left 100,
// 50 percent gives 200 + 100 = 300.
int TgPlotDataView::PositionPercentToPixelsX(double Value) const
{
    return int(std::nearbyint(Width() * Value / 100 + Left()));
}

// Inverse of PixelsYToPositionPercent. Example: Height 200, Top 50, 75 percent gives 200 * 25 /
// 100 + 50 = 100.
int TgPlotDataView::PositionPercentToPixelsY(double Value) const
{
    return int(std::nearbyint(Height() * (100 - Value) / 100 + Top()));
}

void TgPlotDataView::DrawBackground(TCanvas *Canvas)
{
    // A transparent view leaves the canvas as the layout painted it.
    if (FBackgroundTransparent)
        return;
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(FBackgroundColor);
    Canvas->FillRect(DrawRect());
}

// Major and minor lines each use their own colour, width and style only when their Custom flag is
// set. Otherwise they fall back to the shared grid colour, width 0 and the shared major or minor
// style. The show flags of the chosen direction decide whether the axis draws minors and majors at
// all.
void TgPlotDataView::DrawGridOf(TCanvas *Canvas, TgPlotAxis *Axis, bool X)
{
    const GridLines &major = FGrid[X ? XMajor : YMajor], &minor = FGrid[X ? XMinor : YMinor];
    const TColor majorColor = major.Custom ? major.Color : FGridLineColor;
    const TColor minorColor = minor.Custom ? minor.Color : FGridLineColor;
    const int majorWidth = major.Custom ? major.Width : 0, minorWidth = minor.Custom ? minor.Width : 0;
    const TPenStyle majorStyle = PenOf(major.Custom ? major.Style : FMajorStyle);
    const TPenStyle minorStyle = PenOf(minor.Custom ? minor.Style : FMinorStyle);
    Axis->DrawGridLines(Canvas, DrawRect(), minorWidth, majorWidth, minorColor, majorColor, minorStyle, majorStyle,
                        X ? FShowXMinors : FShowYMinors, X ? FShowXMajors : FShowYMajors);
}

void TgPlotDataView::Draw(TCanvas *Canvas, TColor BackGroundColor)
{
    TgPlotLayoutObject::Draw(Canvas, BackGroundColor);
    const int left = Left(), top = Top(), right = Right(), bottom = Bottom();
    if (FGridShow) {
        Canvas->Brush()->SetColor(BackGroundColor);
        IgPlotOwner *plot = Plot();
        // The name is compared upper-cased, so "<all>" also draws the grid of every X axis. Any
        // other name uses the single cached axis, if one is found.
        if (plot && FGridXAxisName.toUpper() == QStringLiteral("<ALL>")) {
            for (int i = 0; i < plot->XAxisCount(); ++i)
                DrawGridOf(Canvas, plot->GetXAxis(i), true);
        } else if (TgPlotAxis *axis = GridXAxis()) {
            DrawGridOf(Canvas, axis, true);
        }
        if (plot && FGridYAxisName.toUpper() == QStringLiteral("<ALL>")) {
            for (int i = 0; i < plot->YAxisCount(); ++i)
                DrawGridOf(Canvas, plot->GetYAxis(i), false);
        } else if (TgPlotAxis *axis = GridYAxis()) {
            DrawGridOf(Canvas, axis, false);
        }
        // Border lines always use the shared grid colour, a solid pen and width 0, whatever the
        // custom grid settings are.
        Canvas->Pen()->SetColor(FGridLineColor);
        Canvas->Pen()->SetStyle(psSolid);
        Canvas->Pen()->SetWidth(0);
        auto line = [&](int X1, int Y1, int X2, int Y2) {
            Canvas->MoveTo(X1, Y1);
            Canvas->LineTo(X2, Y2);
        };
        if (FShowLeft)
            line(left, top, left, bottom);
        if (FShowRight)
            line(right, top, right, bottom);
        if (FShowTop)
            line(left, top, right, top);
        // The bottom line ends at right + 1, unlike the other three.
        if (FShowBottom)
            line(left, bottom, right + 1, bottom);
    }
    // A selected view first repaints its four border lines in the background colour, then draws a
    // focus rectangle one pixel wider and taller than left..right, top..bottom.
    if (UserSelected()) {
        Canvas->Pen()->SetColor(BackGroundColor);
        Canvas->Pen()->SetStyle(psSolid);
        Canvas->Pen()->SetWidth(0);
        Canvas->MoveTo(left, top);
        Canvas->LineTo(left, bottom);
        Canvas->MoveTo(right, top);
        Canvas->LineTo(right, bottom);
        Canvas->MoveTo(left, top);
        Canvas->LineTo(right, top);
        Canvas->MoveTo(left, bottom);
        Canvas->LineTo(right + 1, bottom);
        Canvas->Font()->SetColor(clWhite);
        Canvas->DrawFocusRect(TRect(left, top, right + 1, bottom + 1));
    }
}

void TgPlotDataView::DrawZoomBox(TCanvas *Canvas)
{
    if (!FZoomBoxActive)
        return;
    Canvas->Font()->SetColor(clWhite);
    // Normalising lets a box dragged up or to the left still draw as a proper rectangle.
    Canvas->DrawFocusRect(NormalizedRect(FMouseDownX, FMouseDownY, FMouseMoveX, FMouseMoveY));
}

// Checks run in priority order. The toolbar's select mode wins unless axes control is allowed in
// it, then the toolbar's zoom box, then axes control if enabled. Example: select active,
// AllowInSelectMode true, zoom box off and axes control enabled gives 3.
int TgPlotDataView::GetMouseMode()
{
    IgPlotOwner *plot = Plot();
    TgPlotToolBar *toolBar = plot ? plot->FirstToolBar() : nullptr;
    if (toolBar && toolBar->SelectActive() && !FAxesControlAllowInSelectMode)
        return 2;
    if (toolBar && toolBar->ZoomBoxActive())
        return 1;
    return FAxesControlEnabled ? 3 : 0;
}

template <class F>
bool TgPlotDataView::ForAxes(bool X, bool Y, F &&Call)
{
    // Without a plot there are no axes to call and the view still stands, so the result is true.
    IgPlotOwner *plot = Plot();
    if (!plot)
        return true;
    // Every axis gets the input from here: a master axis must not add its replay.
    return Outlives([&] {
        plot->WithoutAxisRelays([&] {
            // The inner returns stop the loops as soon as one axis's handler freed the view. No
            // later axis is called, and the outer Outlives then reports false.
            if (X)
                for (int i = 0; i < plot->XAxisCount(); ++i)
                    if (!Outlives([&] { Call(static_cast<TgPlotAxis *>(plot->GetXAxis(i))); }))
                        return;
            if (Y)
                for (int i = 0; i < plot->YAxisCount(); ++i)
                    if (!Outlives([&] { Call(static_cast<TgPlotAxis *>(plot->GetYAxis(i))); }))
                        return;
        });
    });
}

void TgPlotDataView::ZoomToRect(TRect R)
{
    bool cancel = false;
    // The before-zoom handler is skipped while the plot loads. It gets R by reference, so it may
    // move the box or set cancel.
    if (Plot() && !Plot()->PlotLoading() && !Outlives([&] { Plot()->DoBeforeZoomBox(this, R, cancel); }))
        return; // the handler freed this view, or the plot with it
    if (cancel)
        return;
    ForAxes(true, true, [&](TgPlotAxis *Axis) { Axis->ZoomToPixelRect(R); });
}

void TgPlotDataView::DoMouseLeft(const TgPlotMouseData &MouseData)
{
    // Each left press starts unlocked, so a shift-drag picks its direction anew.
    FDirectionLock = false;
    FMouseDownLeft = true;
    const int mode = GetMouseMode();
    // Zoom box mode: tracking is turned off and the box starts with zero size at the press point.
    if (mode == 1) {
        if (Plot())
            Plot()->DisableAllTracking();
        FMouseDownX = FMouseMoveX = MouseData.X;
        FMouseDownY = FMouseMoveY = MouseData.Y;
        FZoomBoxActive = true;
        NotifyInvalidateNow();
    } else if (mode == 3) {
        FMouseDownX = MouseData.X;
        FMouseDownY = MouseData.Y;
        ForAxes(true, true, [&](TgPlotAxis *Axis) { Axis->DoMouseLeft(MouseData); });
    }
}

// A right press counts only under axes control. It becomes a zoom box once the pointer moves more
// than 5 pixels.
void TgPlotDataView::DoMouseRight(const TgPlotMouseData &MouseData)
{
    if (GetMouseMode() != 3)
        return;
    FMouseDownRight = true;
    FMouseDownX = FMouseMoveX = MouseData.X;
    FMouseDownY = FMouseMoveY = MouseData.Y;
}

void TgPlotDataView::DoMouseMove(const TgPlotMouseData &MouseData)
{
    if (!FMouseDownLeft && !FMouseDownRight)
        return;
    if (FZoomBoxActive) {
        // During a double click the box keeps its last corner but is still repainted.
        if (!MouseData.DblClickActive) {
            FMouseMoveX = MouseData.X;
            FMouseMoveY = MouseData.Y;
        }
        NotifyInvalidateNow();
        return;
    }
    if (GetMouseMode() != 3)
        return;
    if (FMouseDownLeft) {
        const bool shift = MouseData.Shift.Contains(ssShift);
        bool x = false, y = false;
        switch (FAxesControlMouseStyle) {
        // Shift swaps the axis kind: with the X-axis style a shift-drag moves the Y axes.
        case ipacsXAxis: (shift ? y : x) = true; break;
        case ipacsYAxis: (shift ? x : y) = true; break;
        case ipacsBoth:
            // With shift, the first move beyond 3 pixels from the press fixes the direction until
            // the next left press. Vertical movement takes precedence: 10 right and 2 down locks
            // to X, while 10 right and 5 down locks to Y.
            if (shift && !FDirectionLock) {
                const bool sideways = std::abs(MouseData.X - FMouseDownX) > 3;
                const bool upDown = std::abs(MouseData.Y - FMouseDownY) > 3;
                if (sideways || upDown) {
                    FDirectionLock = true;
                    FDirectionLockXAxis = !upDown;
                }
            }
            if (FDirectionLock) {
                x = FDirectionLockXAxis;
                y = !FDirectionLockXAxis;
            } else {
                x = y = true;
            }
            break;
        case ipacsNone: return;
        }
        ForAxes(x, y, [&](TgPlotAxis *Axis) { Axis->DoMouseMove(MouseData); });
    } else if (std::abs(MouseData.X - FMouseDownX) > 5 || std::abs(MouseData.Y - FMouseDownY) > 5) {
        FMouseMoveX = MouseData.X;
        FMouseMoveY = MouseData.Y;
        FZoomBoxActive = true;
        CancelMouseDownPopup();
        if (Plot())
            Plot()->DisableAllTracking();
        NotifyInvalidateNow();
    }
}

void TgPlotDataView::DoMouseUp(const TgPlotMouseData &MouseData)
{
    if (!FMouseDownLeft && !FMouseDownRight)
        return;
    // Each step's handlers (the zoom's, the axes', the click's) may free
    // this view or its plot: the release ends there. The view is repainted
    // at the end.
    const bool outlived = Outlives([&] {
        if (FZoomBoxActive && !MouseData.DblClickActive) {
            // Only a box dragged right and down zooms. A box drawn up, left, or with zero width or
            // height is dropped without zooming.
            if (FMouseMoveX > FMouseDownX && FMouseMoveY > FMouseDownY)
                ZoomToRect(TRect(FMouseDownX, FMouseDownY, FMouseMoveX, FMouseMoveY));
        } else if (!FZoomBoxActive && GetMouseMode() == 3) {
            ForAxes(true, true, [&](TgPlotAxis *Axis) { Axis->DoMouseUp(MouseData); });
        }
    });
    if (!outlived)
        return;
    // A release inside the view also fires the plot's object click. State is cleared only when
    // that handler leaves the view alive.
    if (DrawRect().Contains(TPoint(MouseData.X, MouseData.Y)) && Plot() &&
        !Outlives([this] { Plot()->DoObjectClick(this); }))
        return;
    FMouseDownLeft = FMouseDownRight = FZoomBoxActive = false;
    NotifyInvalidateNow();
}

bool TgPlotDataView::DoMouseWheel(int WheelDelta, TShiftState Shift, int X, int Y)
{
    // Returns false outside axes control, so the wheel is reported as not taken.
    if (GetMouseMode() != 3)
        return false;
    const bool shift = Shift.Contains(ssShift);
    bool x = false, y = false;
    switch (FAxesControlWheelStyle) {
    case ipacsXAxis: (shift ? y : x) = true; break;
    case ipacsYAxis: (shift ? x : y) = true; break;
    // Unlike the mouse drag, the Both style ignores shift for the wheel and always turns every
    // axis.
    case ipacsBoth: x = y = true; break;
    case ipacsNone: return false;
    }
    ForAxes(x, y, [&](TgPlotAxis *Axis) { Axis->DoMouseWheel(WheelDelta, Shift, X, Y); });
    return true;
}

void TgPlotDataView::gKeyDown(Word &CharCode, TShiftState Shift, TPopupMenu *PopupMenu)
{
    // The menu key's handler may free this object or its plot.
    if (!Outlives([&] { TgPlotLayoutObject::gKeyDown(CharCode, Shift, PopupMenu); }))
        return;
    // Escape (27) drops an active zoom box without zooming and releases both buttons.
    if (CharCode == 27 && FZoomBoxActive) {
        FZoomBoxActive = false;
        FMouseDownLeft = FMouseDownRight = false;
        NotifyInvalidateNow();
    }
}

// The view claims every point it is asked about, whatever X and Y are, and records itself as the
// object under the mouse.
TgPlotObject *TgPlotDataView::GetMouseOverObject(int X, int Y)
{
    FMouseOverObject = this;
    return this;
}

int TgPlotDataView::GetMouseCursor(TPoint Point)
{
    int cursor = TgPlotLayoutObject::GetMouseCursor(Point);
    // Inside the view the cursor reflects the mouse mode. The plot's handler then gets the last
    // word on the cursor.
    if (DrawRect().Contains(Point)) {
        const int mode = GetMouseMode();
        cursor = mode == 1 ? crDrag : mode == 3 ? crHandPoint : crDefault;
    }
    if (IgPlotOwner *plot = Plot())
        plot->DoObjectGetMouseCursor(this, cursor);
    return cursor;
}

void TgPlotDataView::NotificationRemove(TObject *Sender)
{
    TgPlotLayoutObject::NotificationRemove(Sender);
    // Only the cached pointer is dropped. The name stays, so a later axis of that name is found
    // again.
    if (Sender == static_cast<TObject *>(FXAxis))
        FXAxis = nullptr;
    if (Sender == static_cast<TObject *>(FYAxis))
        FYAxis = nullptr;
}

void TgPlotDataView::NotificationRename(TObject *Sender)
{
    TgPlotLayoutObject::NotificationRename(Sender);
    // The grid follows its axis through a rename by storing the new name directly. No change
    // notification is raised.
    if (FXAxis && Sender == static_cast<TObject *>(FXAxis))
        FGridXAxisName = FXAxis->Name();
    if (FYAxis && Sender == static_cast<TObject *>(FYAxis))
        FGridYAxisName = FYAxis->Name();
}

void TgPlotDataView::NotificationSetFocus(TObject *Sender)
{
    // Any other object taking focus deselects this view.
    if (Sender != this)
        SetUserSelected(false);
}

void TgPlotDataView::BuildPopupMenu(TPopupMenu *PopupMenu)
{
    TgPlotLayoutObject::BuildPopupMenu(PopupMenu);
    AddEditMenuItem(PopupMenu);
}

namespace {
template <TgPlotDataView::GridKind K>
void AddGrid(TPublishedBuilder<TgPlotDataView> &B, const char *Prefix, const QStringList &Styles)
{
    using V = TgPlotDataView;
    // Registers Prefix + suffix, for example GridLineXMajorCustom, GridLineXMajorColor,
    // GridLineXMajorWidth and GridLineXMajorStyle. The defaults match those of GridLines.
    static const char *const suffixes[] = {"Custom", "Color", "Width", "Style"};
    QByteArray names[4];
    for (int i = 0; i < 4; ++i)
        names[i] = QByteArray(Prefix) + suffixes[i];
    B.Bool(names[0].constData(), &V::GridCustomOf<K>, &V::SetGridCustomOf<K>, false)
        .Integer(names[1].constData(), &V::GridColorOf<K>, &V::SetGridColorOf<K>, clGreen)
        .Integer(names[2].constData(), &V::GridWidthOf<K>, &V::SetGridWidthOf<K>, 0)
        .Enumeration(names[3].constData(), &V::GridStyleOf<K>, &V::SetGridStyleOf<K>, Styles, ipglsSolid);
}
} // namespace

const TPublishedClass *TgPlotDataView::StaticPublished()
{
    using V = TgPlotDataView;
    // List order must follow the enum values: index 0 is ipglsSolid, and likewise for the axes
    // control styles.
    static const QStringList styles{QStringLiteral("ipglsSolid"), QStringLiteral("ipglsDash"),
                                    QStringLiteral("ipglsDot")};
    static const QStringList control{QStringLiteral("ipacsXAxis"), QStringLiteral("ipacsYAxis"),
                                     QStringLiteral("ipacsBoth"), QStringLiteral("ipacsNone")};
    // Built once, on the first call, after the base class's properties. The defaults given here
    // mirror the field initialisers in the header.
    static const TPublishedClass info = [] {
    TPublishedBuilder<V> b(TgPlotLayoutObject::StaticPublished());
    b.String("Title", &V::Title, &V::SetTitle)
        .Bool("BackgroundTransparent", &V::BackgroundTransparent, &V::SetBackgroundTransparent, true)
        .Integer("BackgroundColor", &V::BackgroundColor, &V::SetBackgroundColor, 8421376)
        .Bool("GridShow", &V::GridShow, &V::SetGridShow, true)
        .Integer("GridLineColor", &V::GridLineColor, &V::SetGridLineColor, clGreen)
        .Bool("GridLineShowLeft", &V::GridLineShowLeft, &V::SetGridLineShowLeft, true)
        .Bool("GridLineShowTop", &V::GridLineShowTop, &V::SetGridLineShowTop, true)
        .Bool("GridLineShowRight", &V::GridLineShowRight, &V::SetGridLineShowRight, true)
        .Bool("GridLineShowBottom", &V::GridLineShowBottom, &V::SetGridLineShowBottom, true)
        .Bool("GridLineShowXMajors", &V::GridLineShowXMajors, &V::SetGridLineShowXMajors, true)
        .Bool("GridLineShowYMajors", &V::GridLineShowYMajors, &V::SetGridLineShowYMajors, true)
        .Bool("GridLineShowXMinors", &V::GridLineShowXMinors, &V::SetGridLineShowXMinors, false)
        .Bool("GridLineShowYMinors", &V::GridLineShowYMinors, &V::SetGridLineShowYMinors, false)
        .Enumeration("GridLineMajorStyle", &V::GridLineMajorStyle, &V::SetGridLineMajorStyle, styles, ipglsSolid)
        .Enumeration("GridLineMinorStyle", &V::GridLineMinorStyle, &V::SetGridLineMinorStyle, styles, ipglsSolid);
    AddGrid<XMajor>(b, "GridLineXMajor", styles);
    AddGrid<XMinor>(b, "GridLineXMinor", styles);
    AddGrid<YMajor>(b, "GridLineYMajor", styles);
    AddGrid<YMinor>(b, "GridLineYMinor", styles);
    b.String("GridXAxisName", &V::GridXAxisName, &V::SetGridXAxisName)
        .String("GridYAxisName", &V::GridYAxisName, &V::SetGridYAxisName)
        .Bool("AxesControlEnabled", &V::AxesControlEnabled, &V::SetAxesControlEnabled, false)
        .Enumeration("AxesControlMouseStyle", &V::AxesControlMouseStyle, &V::SetAxesControlMouseStyle, control,
                     ipacsBoth)
        .Enumeration("AxesControlWheelStyle", &V::AxesControlWheelStyle, &V::SetAxesControlWheelStyle, control,
                     ipacsXAxis)
        .Bool("AxesControlAllowInSelectMode", &V::AxesControlAllowInSelectMode, &V::SetAxesControlAllowInSelectMode,
              false);
    return b.Build();
    }();
    return &info;
}
