/*
 * Draws a panel whose frame is built from an outer and an inner frame style on a chosen set of
 * sides, then fills the client area, optionally draws a grid, and places a caption by horizontal
 * and vertical alignment. The widths from FrameStyleWidth shrink both the reported client
 * rectangle and the area Paint fills, so children laid out by Realign stay inside the frame. A
 * frame controller, when attached and visible, copies frame style, sides and colours into the
 * panel's fields for the properties listed in notifications_. Border setters realign, gradient
 * setters also call InvalidateTransparentChildren, and the remaining setters only store through
 * Change.
 */
#include "SkPanel.h"

#include "SkColorUtils.h"
#include "SkFrames.h"

#include <QCursor>
#include <QWidget>
#include <algorithm>

// Width in pixels of one frame ring: none gives 0, flat gives 1, status and popup give the bevel
// width, and every other style gives 2. For example, an fsFlat outer ring with an fsPopup inner
// ring and bevel width 3 takes 4 pixels on each framed side.
int FrameStyleWidth(TFrameStyleEx Style, int BevelWidth)
{
    switch (Style) {
    case fsNone: return 0;
    case fsFlat: return 1;
    case fsStatus:
    case fsPopup: return BevelWidth;
    default: return 2;
    }
}

// Starts opaque with no parent background, matching the non-transparent case of
// UpdateBackgroundStyle. The base outer bevel is switched off, so only the frames drawn by Paint
// show.
TSkCustomPanel::TSkCustomPanel(TComponent *AOwner) : TCustomPanel(AOwner)
{
    SetControlStyle(ControlStyle().Exclude(csSetCaption).Exclude(csParentBackground).Include(csOpaque));
    SetBevelOuter(bvNone);
}

// Unregisters from a still-attached controller, so the controller drops its reference to this
// panel before it is destroyed.
TSkCustomPanel::~TSkCustomPanel()
{
    if (frameController_)
        frameController_->RemoveControl(this);
}

// Passes false, so only the frame rings come off here; BorderWidth is removed by AdjustClientRect
// instead.
TRect TSkCustomPanel::ClientRect() const
{
    TRect r = TCustomPanel::ClientRect();
    AdjustRectForBorders(r, false);
    return r;
}

// Takes BorderWidth off every side and leaves the frame rings alone; a border width of 2 turns a
// 100x50 rectangle into 96x46.
void TSkCustomPanel::AdjustClientRect(TRect &Rect)
{
    Rect.Inflate(-BorderWidth(), -BorderWidth());
}

// Moves each framed side inward by the outer ring width and then by the inner ring width. Example:
// with sides left and top only, an fsFlat outer ring and an fsNone inner ring, Left and Top each
// grow by 1 while Right and Bottom stay where they were.
void TSkCustomPanel::AdjustRectForBorders(TRect &Rect, bool IncludeBorderWidth) const
{
    if (IncludeBorderWidth)
        Rect.Inflate(-BorderWidth(), -BorderWidth());
    for (TFrameStyleEx style : {borderOuter_, borderInner_}) {
        const int w = FrameStyleWidth(style, BevelWidth());
        if (borderSides_.Contains(sdLeft))
            Rect.Left += w;
        if (borderSides_.Contains(sdTop))
            Rect.Top += w;
        if (borderSides_.Contains(sdRight))
            Rect.Right -= w;
        if (borderSides_.Contains(sdBottom))
            Rect.Bottom -= w;
    }
}

// Reads the global cursor position and maps it into this panel's client coordinates.
TPoint TSkCustomPanel::CursorPosition() const
{
    return ScreenToClient(TPoint(QCursor::pos().x(), QCursor::pos().y()));
}

void TSkCustomPanel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Docked to the bottom or right edge, a new size keeps that edge.
    if (Align() == alBottom && AHeight != Height() && ATop == Top())
        ATop += Height() - AHeight;
    // For example, an alRight panel at Left 300 and width 100 that is asked for width 80 at Left
    // 300 moves to Left 320, so its right edge stays at 400.
    if (Align() == alRight && AWidth != Width() && ALeft == Left())
        ALeft += Width() - AWidth;
    TCustomPanel::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TSkCustomPanel::GetGradientColors(TColor &Start, TColor &Stop) const
{
    // The custom style returns the stored pair of colours; any other style takes its pair from
    // GetPanelGradientColors.
    if (gradientColorStyle_ == gcsCustom) {
        Start = gradientColorStart_;
        Stop = gradientColorStop_;
    } else {
        GetPanelGradientColors(gradientColorStyle_, Start, Stop);
    }
}

void TSkCustomPanel::GetFrameColor(TColor &Color, int &Adjustment) const
{
    // The stored flat colour and adjustment apply unless the panel is a gradient with a predefined
    // colour style; such a panel takes its frame colour from that style, with an adjustment of 0.
    if (visualStyle_ != vsGradient || gradientColorStyle_ == gcsCustom) {
        Color = flatColor_;
        Adjustment = flatColorAdjustment_;
    } else {
        Color = GetPanelFrameColor(gradientColorStyle_);
        Adjustment = 0;
    }
}

void TSkCustomPanel::Paint()
{
    // Drawing order is frame, client fill, grid, caption and then the OnPaint handler, so each
    // later step draws over the earlier ones.
    TCanvas *canvas = Canvas();
    const TRect bounds = GetPaintRect();
    TColor flat;
    int adjustment;
    GetFrameColor(flat, adjustment);
    // A panel without a parent passes its own colour where the parent colour is expected.
    const TColor parentColor = Parent() ? Parent()->Color() : Color();
    // The frame painter returns the rectangle left inside the frame; the fill, the grid and the
    // caption all use it.
    TRect inner = PaintPanelBorder(canvas, bounds, borderOuter_, borderInner_, BorderWidth(), borderSides_,
                                   BevelWidth(), borderColor_, borderHighlight_, borderShadow_, flat, adjustment,
                                   Color(), parentColor, transparent_, false);
    // A transparent panel, or one with paintClientArea_ off, leaves the client area unfilled.
    if (!transparent_ && paintClientArea_) {
        // Corners count as rounded when a flat rounded outer ring stands alone with no border
        // width, or when the inner ring is flat rounded.
        const bool rounded = (borderOuter_ == fsFlatRounded && borderInner_ == fsNone && BorderWidth() == 0) ||
                             borderInner_ == fsFlatRounded;
        TRect fill = inner;
        // Each bool converts to 0 or 1, so the fill reaches one pixel outward on every framed side
        // and covers the rounded ring; its square corners are recoloured below.
        if (rounded) {
            fill.Left -= borderSides_.Contains(sdLeft);
            fill.Top -= borderSides_.Contains(sdTop);
            fill.Right += borderSides_.Contains(sdRight);
            fill.Bottom += borderSides_.Contains(sdBottom);
        }
        canvas->Brush()->SetStyle(bsSolid);
        if (visualStyle_ == vsGradient) {
            // The gradient shapes are drawn by the shared gradient painter
            // once it exists; until then a gradient panel fills with its
            // start colour.
            TColor start, stop;
            GetGradientColors(start, stop);
            canvas->Brush()->SetColor(start);
        } else {
            canvas->Brush()->SetColor(Color());
        }
        canvas->FillRect(fill);
        if (rounded) {
            // Each corner where two framed sides meet gets one pixel in the adjusted frame colour,
            // which covers the corner the fill left square.
            const TColor corner = AdjustColorLightness(flat, adjustment);
            const bool l = borderSides_.Contains(sdLeft), t = borderSides_.Contains(sdTop),
                       r = borderSides_.Contains(sdRight), b = borderSides_.Contains(sdBottom);
            if (l && t)
                canvas->SetPixel(fill.Left, fill.Top, corner);
            if (t && r)
                canvas->SetPixel(fill.Right - 1, fill.Top, corner);
            if (r && b)
                canvas->SetPixel(fill.Right - 1, fill.Bottom - 1, corner);
            if (l && b)
                canvas->SetPixel(fill.Left, fill.Bottom - 1, corner);
        }
    }
    // The grid is drawn over the fill and inside the frame, but under the caption.
    if (showGrid_)
        DrawGrid(inner);
    // A clear brush keeps the text background from covering the fill and the grid; the solid style
    // is set again afterwards for later drawing.
    canvas->Brush()->SetStyle(bsClear);
    DrawCaption(inner);
    canvas->Brush()->SetStyle(bsSolid);
    // The user handler runs last, so it can draw over everything the panel painted.
    if (OnPaint)
        OnPaint(this);
}

void TSkCustomPanel::DrawCaption(const TRect &Rect)
{
    // An empty caption draws nothing and leaves the canvas font unchanged.
    if (Caption().isEmpty())
        return;
    TCanvas *canvas = Canvas();
    canvas->SetFont(Font());
    // The text area is the inner rectangle less textMargin_ on the left and right and
    // textMarginVertical_ on the top and bottom.
    TRect r(Rect.Left + textMargin_, Rect.Top + textMarginVertical_, Rect.Right - textMargin_,
            Rect.Bottom - textMarginVertical_);
    unsigned flags = DT_EXPANDTABS | DT_VCENTER;
    flags |= Alignment() == taRightJustify ? DT_RIGHT : Alignment() == taCenter ? DT_CENTER : DT_LEFT;
    if (wordWrap_)
        flags |= DT_WORDBREAK;
    // A first pass with DT_CALCRECT measures the height of the text, wrapped when wordWrap_ is
    // set, without drawing it; that height then places r vertically.
    TRect measured = r;
    canvas->DrawText(Caption(), measured, flags | DT_CALCRECT);
    const int h = measured.Height();
    switch (alignmentVertical_) {
    case avTop:
        r.Bottom = std::min(r.Bottom, r.Top + h);
        break;
    case avCenter:
        // Centres the text in the area left after the margins; with Top 10, Bottom 50 and a text
        // height of 16, r becomes Top 22 and Bottom 38.
        r.Top = (r.Top + r.Bottom - h) / 2;
        r.Bottom = std::min(r.Bottom, r.Top + h);
        break;
    case avBottom:
        // Leaves one extra pixel below the text, and never moves Top above the top margin when the
        // text is taller than the area.
        r.Top = std::max(r.Top, r.Bottom - h - 1);
        break;
    }
    canvas->Brush()->SetStyle(bsClear);
    // A panel disabled through itself or any of its parents draws its caption in the grey text
    // colour.
    if (!EnabledInParents())
        canvas->Font()->SetColor(clGrayText);
    canvas->DrawText(Caption(), r, flags);
}

void TSkCustomPanel::DrawGrid(const TRect &Rect)
{
    TCanvas *canvas = Canvas();
    canvas->Pen()->SetColor(gridColor_);
    canvas->Pen()->SetStyle(psSolid);
    // Lines fall on the last pixel of each cell: with gridXSize_ 10 across a width of 35 there are
    // 3 columns, at x offsets 9, 19 and 29. A size of 0 gives no lines along that axis.
    const int cols = gridXSize_ > 0 ? Rect.Width() / gridXSize_ : 0;
    const int rows = gridYSize_ > 0 ? Rect.Height() / gridYSize_ : 0;
    // In dots mode a pixel is set only where a column line would cross a row line.
    if (gridStyle_ == gsDots) {
        for (int i = 1; i <= cols; ++i)
            for (int j = 1; j <= rows; ++j)
                canvas->SetPixel(Rect.Left + gridXSize_ * i - 1, Rect.Top + gridYSize_ * j - 1, gridColor_);
        return;
    }
    auto line = [&](int x1, int y1, int x2, int y2) {
        if (gridStyle_ == gsSolidLines) {
            canvas->MoveTo(x1, y1);
            canvas->LineTo(x2, y2);
            return;
        }
        // A dotted line lights every second pixel along the axis that varies, starting one pixel
        // past its start; on a vertical line x stays at x1 while y runs y1+1, y1+3 and so on below
        // y2. The bound max(end, start+1) lets the fixed coordinate pass its test.
        for (int x = x1 + (x1 != x2), y = y1 + (y1 != y2); x < std::max(x2, x1 + 1) && y < std::max(y2, y1 + 1);
             x += (x1 != x2) * 2, y += (y1 != y2) * 2)
            canvas->SetPixel(x, y, gridColor_);
    };
    for (int i = 1; i <= cols; ++i)
        line(Rect.Left + gridXSize_ * i - 1, Rect.Top, Rect.Left + gridXSize_ * i - 1, Rect.Bottom);
    for (int j = 1; j <= rows; ++j)
        line(Rect.Left, Rect.Top + gridYSize_ * j - 1, Rect.Right, Rect.Top + gridYSize_ * j - 1);
}

void TSkCustomPanel::UpdateFromFrameController()
{
    // A missing or hidden controller leaves the panel as it is; otherwise only the properties
    // named in notifications_ are copied.
    if (!frameController_ || !frameController_->FrameVisible())
        return;
    const TSkFrameController &fc = *frameController_;
    if (notifications_.Contains(fcpFrameStyle))
        borderOuter_ = fc.FrameStyle();
    if (notifications_.Contains(fcpFrameSides))
        borderSides_ = fc.FrameSides();
    if (notifications_.Contains(fcpFrameColor)) {
        flatColor_ = fc.FrameColor();
        // The adjustment is reset, so the controller's frame colour is used exactly as given.
        flatColorAdjustment_ = 0;
    }
    if (notifications_.Contains(fcpColor))
        SetColor(fc.Color());
    if (notifications_.Contains(fcpParentColor))
        SetParentColor(fc.ParentColor());
    // Highlight and shadow are derived from Color() after both colour updates above, so they
    // follow whatever colour the panel ends up with.
    if (notifications_.Contains(fcpColor)) {
        borderHighlight_ = LightenColor(Color(), 100);
        borderShadow_ = DarkenColor(Color(), 50);
    }
    Invalidate();
}

void TSkCustomPanel::SetFrameController(TSkFrameController *Value)
{
    // Attach is given the panel's own pointer field and the panel itself, so the switch from the
    // old controller to the new one is handled in a single call.
    TSkFrameController::Attach(frameController_, Value, this);
}

void TSkCustomPanel::Notification(TComponent *AComponent, TOperation Operation)
{
    TCustomPanel::Notification(AComponent, Operation);
    // Clears the pointer when the controller is removed, so the destructor and
    // UpdateFromFrameController never use a destroyed controller.
    if (Operation == opRemove && AComponent == frameController_)
        frameController_ = nullptr;
}

void TSkCustomPanel::EnabledChanged()
{
    // Outlives reports whether the panel still exists after the base call; only then is it
    // repainted.
    if (Outlives([this] { TCustomPanel::EnabledChanged(); })) // a child's OnExit may free it
        Repaint();
}

void TSkCustomPanel::UpdateBackgroundStyle()
{
    TControlStyle style = ControlStyle();
    // A transparent panel is never opaque, and it asks for the parent background only while it
    // still paints its client area. An opaque panel always drops the parent background.
    if (transparent_) {
        style.Exclude(csOpaque);
        paintClientArea_ ? style.Include(csParentBackground) : style.Exclude(csParentBackground);
    } else {
        style.Include(csOpaque).Exclude(csParentBackground);
    }
    SetControlStyle(style);
}

void TSkCustomPanel::SetTransparent(bool Value)
{
    if (!Change(transparent_, Value))
        return;
    UpdateBackgroundStyle();
    // Children are invalidated as well, because what shows behind them changes with the panel's
    // transparency.
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->Invalidate();
}

void TSkCustomPanel::SetPaintClientArea(bool Value)
{
    if (Change(paintClientArea_, Value))
        UpdateBackgroundStyle();
}

void TSkCustomPanel::SetBorderInner(TFrameStyleEx Value)
{
    // Ring widths change the client rectangle, so the children are laid out again.
    if (Change(borderInner_, Value))
        Realign();
}

void TSkCustomPanel::SetBorderOuter(TFrameStyleEx Value)
{
    if (Change(borderOuter_, Value))
        Realign();
}

void TSkCustomPanel::SetBorderSides(TSides Value)
{
    if (Change(borderSides_, Value))
        Realign();
}

void TSkCustomPanel::SetGradientColorStart(TColor Value)
{
    // Besides storing the value, each gradient setter calls InvalidateTransparentChildren on this
    // panel.
    if (Change(gradientColorStart_, Value))
        InvalidateTransparentChildren(this);
}

void TSkCustomPanel::SetGradientColorStop(TColor Value)
{
    if (Change(gradientColorStop_, Value))
        InvalidateTransparentChildren(this);
}

void TSkCustomPanel::SetGradientDirection(TGradientDirection Value)
{
    if (Change(gradientDirection_, Value))
        InvalidateTransparentChildren(this);
}

void TSkCustomPanel::SetAlignmentVertical(TAlignmentVertical Value) { Change(alignmentVertical_, Value); }
void TSkCustomPanel::SetBorderColor(TColor Value) { Change(borderColor_, Value); }
void TSkCustomPanel::SetBorderHighlight(TColor Value) { Change(borderHighlight_, Value); }
void TSkCustomPanel::SetBorderShadow(TColor Value) { Change(borderShadow_, Value); }
void TSkCustomPanel::SetFlatColor(TColor Value) { Change(flatColor_, Value); }
void TSkCustomPanel::SetFlatColorAdjustment(int Value) { Change(flatColorAdjustment_, Value); }
void TSkCustomPanel::SetGradientColorStyle(TSkGradientColorStyle Value) { Change(gradientColorStyle_, Value); }
void TSkCustomPanel::SetGridColor(TColor Value) { Change(gridColor_, Value); }
void TSkCustomPanel::SetGridStyle(TSkGridStyle Value) { Change(gridStyle_, Value); }
// Clamped to 0..65535; for example -5 becomes 0, which turns off the grid along that axis in
// DrawGrid.
void TSkCustomPanel::SetGridXSize(int Value) { Change(gridXSize_, std::clamp(Value, 0, 0xFFFF)); }
void TSkCustomPanel::SetGridYSize(int Value) { Change(gridYSize_, std::clamp(Value, 0, 0xFFFF)); }
void TSkCustomPanel::SetShowGrid(bool Value) { Change(showGrid_, Value); }
void TSkCustomPanel::SetTextMargin(int Value) { Change(textMargin_, Value); }
void TSkCustomPanel::SetTextMarginVertical(int Value) { Change(textMarginVertical_, Value); }
void TSkCustomPanel::SetWordWrap(bool Value) { Change(wordWrap_, Value); }
void TSkCustomPanel::SetVisualStyle(TSkVisualStyle Value) { Change(visualStyle_, Value); }

void TSkCustomPanel::SetGridSize(int XSize, int YSize)
{
    // Both values go through the clamping setters.
    SetGridXSize(XSize);
    SetGridYSize(YSize);
}
