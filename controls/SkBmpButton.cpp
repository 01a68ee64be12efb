/*
 * Draws and drives a focusable picture button. Mouse, space and return input move state_ between
 * up, down, exclusive (staying down) and disabled, and Paint turns that state into a border, a
 * glyph picked from the bitmap set and a caption. Buttons of one parent that share a non-zero
 * group index keep at most one of them down: they send BmpButtonGroupMessage through
 * broadcastToSiblings, and each sibling answers it in WndProc. A file-level count of live buttons
 * owns the shared checkerboard bitmap, which Paint builds on first need and the last destructor
 * frees. Calls that can run user handlers go through Outlives, and the method stops if the button
 * did not survive them.
 */
#include "SkBmpButton.h"

#include "Form.h"
#include "SkBitmaps.h"
#include "SkTextUtils.h"
#include "SystemInfo.h"
#include "VirtualKeys.h"

#include <QPainter>

namespace {

// Counts buttons that have been constructed and not yet destroyed; when it drops to zero the
// shared pattern is released.
int liveButtons = 0;
// Shared by every button. It is null until the first staying-down paint with ShowDownPattern needs
// it, and null again after the last button is destroyed.
std::unique_ptr<TBitmap> downPattern;

// An 8 x 8 one-pixel checkerboard of white on the button face.
void CreateDownPatternBitmap()
{
    downPattern = std::make_unique<TBitmap>(8, 8);
    TCanvas *c = downPattern->Canvas();
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(Rect(0, 0, 8, 8));
    // A pixel turns white where x and y have the same parity. Row 0 is white at x 0, 2, 4 and 6,
    // and row 1 at x 1, 3, 5 and 7, so adjacent rows are shifted by one pixel.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x % 2) == (y % 2))
                c->SetPixel(x, y, clWhite);
}

// Up's black pixels in the shadow colour over a white copy one pixel right
// and down, on the face colour.
std::unique_ptr<TBitmap> GreyedCopy(TBitmap *Up)
{
    const int w = Up->Width(), h = Up->Height();
    // Black where Up is black, white elsewhere.
    TBitmap mask;
    mask.Assign(Up);
    mask.Mask(clBlack);
    // Copying the mask onto itself with NOTSRCCOPY inverts every pixel of what Mask produced.
    mask.Canvas()->SetCopyMode(NOTSRCCOPY);
    mask.Canvas()->CopyRect(Rect(0, 0, w, h), mask.Canvas(), Rect(0, 0, w, h));
    auto grey = std::make_unique<TBitmap>(w, h);
    TCanvas *c = grey->Canvas();
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(Rect(0, 0, w, h));
    c->Font()->SetColor(clBlack);
    c->Brush()->SetColor(clWhite);
    // MERGEPAINT ORs the inverted mask into the face. It leaves white where Up is black, shifted
    // one pixel right and down, and keeps the face colour elsewhere.
    c->SetCopyMode(MERGEPAINT);
    c->CopyRect(Rect(1, 1, w + 1, h + 1), mask.Canvas(), Rect(0, 0, w, h));
    // SRCAND ANDs the mask in at the unshifted position. Up's black pixels turn black there and
    // every other pixel is kept.
    c->SetCopyMode(SRCAND);
    c->CopyRect(Rect(0, 0, w, h), mask.Canvas(), Rect(0, 0, w, h));
    c->Font()->SetColor(clBtnShadow);
    c->Brush()->SetColor(clBlack);
    // The last OR pass runs after the font colour has been switched to clBtnShadow.
    c->SetCopyMode(SRCPAINT);
    c->CopyRect(Rect(0, 0, w, h), mask.Canvas(), Rect(0, 0, w, h));
    // The caller must keep this bitmap alive until it has been drawn; ChooseGlyph hands it out
    // through its Greyed parameter for that reason.
    return grey;
}

} // namespace

TSkBmpButton::TSkBmpButton(TComponent *AOwner) : TCustomControl(AOwner), bitmaps_(std::make_unique<TSkButtonBitmaps>())
{
    // Keeps the position and sets a default 80 x 30 size, which AdjustButtonSize replaces once an
    // Up picture exists in bszButtonToBitmap mode.
    SetBounds(Left(), Top(), 80, 30);
    // No automatic click on release, no caption from the name; the parent
    // shows through a borderless button.
    SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks, csParentBackground});
    // Any change to the picture set goes through BitmapsChanged. The destructor clears this
    // callback again.
    bitmaps_->OnChange = [this](TObject *) { BitmapsChanged(); };
    SetColor(clBtnFace);
    SetParentFont(true);
    SetTabStop(true);
    ++liveButtons;
}

TSkBmpButton::~TSkBmpButton()
{
    // The callback is cleared first, so nothing reported while the bitmaps_ member is destroyed
    // after this body can reach a half-destroyed button.
    bitmaps_->OnChange = nullptr;
    // Only the last button frees the shared pattern; a button created later rebuilds it in Paint
    // when needed.
    if (--liveButtons == 0)
        downPattern.reset();
}

TBitmap *TSkBmpButton::DownPatternBitmap()
{
    return downPattern.get();
}

void TSkBmpButton::SetBitmaps(TSkButtonBitmaps *Value)
{
    // Copies each picture and the transparent colour into the button's own set instead of taking
    // over Value, which stays with the caller.
    bitmaps_->SetUp(Value->Up());
    bitmaps_->SetUpAndFocused(Value->UpAndFocused());
    bitmaps_->SetDisabled(Value->Disabled());
    bitmaps_->SetDown(Value->Down());
    bitmaps_->SetStayDown(Value->StayDown());
    bitmaps_->SetHot(Value->Hot());
    bitmaps_->SetTransparentColor(Value->TransparentColor());
}

bool TSkBmpButton::NewStyle() const
{
    // bsAutoDetect follows the system-wide NewStyleControls flag; every style other than bsNew and
    // bsAutoDetect counts as old.
    return buttonStyle_ == bsNew || (buttonStyle_ == bsAutoDetect && NewStyleControls);
}

void TSkBmpButton::Loaded()
{
    TCustomControl::Loaded();
    // AdjustButtonSize does nothing while loading, so the size is fitted here once all properties
    // have been read.
    AdjustButtonSize();
}

void TSkBmpButton::AdjustButtonSize()
{
    // Returns without fitting or repainting while loading, in bszNeither, or before an Up picture
    // exists.
    if (ComponentState().Contains(csLoading) || buttonSize_ == bszNeither || !bitmaps_->Up()->HandleAllocated())
        return;
    if (buttonSize_ == bszButtonToBitmap) {
        // Border width per side is 0 for no border, 1 for single, 2 for a new-style bevel and 3
        // for an old-style one. For example, a 32 x 24 picture in a new-style bbButton gives a 36
        // x 28 button.
        const int border = buttonBorder_ == bbNone ? 0 : buttonBorder_ == bbSingle ? 1 : NewStyle() ? 2 : 3;
        SetBounds(Left(), Top(), bitmaps_->Up()->Width() + 2 * border, bitmaps_->Up()->Height() + 2 * border);
    }
    Invalidate();
}

void TSkBmpButton::BitmapsChanged()
{
    // Only bszButtonToBitmap depends on the picture's size; the other modes only repaint.
    if (buttonSize_ == bszButtonToBitmap)
        AdjustButtonSize();
    Invalidate();
}

void TSkBmpButton::Resize()
{
    // Refits after every resize, so a button in bszButtonToBitmap mode returns to its picture's
    // size.
    if (Outlives([this] { TCustomControl::Resize(); })) // OnResize may free it
        AdjustButtonSize();
}

void TSkBmpButton::SetAllowAllUp(bool Value)
{
    if (Value == allowAllUp_)
        return;
    allowAllUp_ = Value;
    // The broadcast makes the other buttons of the group copy this button's AllowAllUp value in
    // their WndProc.
    BroadcastGroupDown();
}

void TSkBmpButton::SetGroupIndex(int Value)
{
    if (Value == groupIndex_)
        return;
    groupIndex_ = Value;
    // Announces the button in its new group. A sibling that is down goes up if this button is
    // down, and all siblings copy its AllowAllUp. With index 0 the broadcast only resets the state
    // to up.
    BroadcastGroupDown();
}

void TSkBmpButton::SetButtonBorder(TButtonBorder Value)
{
    if (Value == buttonBorder_)
        return;
    buttonBorder_ = Value;
    TControlStyle style = ControlStyle();
    // Only a borderless button lets the parent show through, so csParentBackground follows bbNone.
    // The border width also changes the bitmap-fitted size.
    if (Value == bbNone)
        style.Include(csParentBackground);
    else
        style.Exclude(csParentBackground);
    SetControlStyle(style);
    AdjustButtonSize();
    Invalidate();
}

void TSkBmpButton::SetButtonSize(TBtnSize Value)
{
    if (Value == buttonSize_)
        return;
    buttonSize_ = Value;
    AdjustButtonSize();
    Invalidate();
}

void TSkBmpButton::SetButtonStyle(TButtonStyle Value)
{
    if (Value == buttonStyle_)
        return;
    buttonStyle_ = Value;
    AdjustButtonSize();
    Invalidate();
}

namespace {
// Returns whether Field changed, so each setter using it repaints only on a real change.
template <typename T>
bool Store(T &Field, T Value)
{
    if (Field == Value)
        return false;
    Field = Value;
    return true;
}
} // namespace

void TSkBmpButton::SetCaptionDownOffset(int Value)
{
    if (Store(captionDownOffset_, Value))
        Invalidate();
}

void TSkBmpButton::SetLayout(TButtonLayout Value)
{
    if (Store(layout_, Value))
        Invalidate();
}

void TSkBmpButton::SetMargin(int Value)
{
    // Values below -1 are dropped with no change; -1 lets LayoutGlyphAndCaption compute the
    // margin.
    if (Value >= -1 && Store(margin_, Value))
        Invalidate();
}

void TSkBmpButton::SetShowDownPattern(bool Value)
{
    if (Store(showDownPattern_, Value))
        Invalidate();
}

void TSkBmpButton::SetShowFocus(bool Value)
{
    if (Store(showFocus_, Value))
        Invalidate();
}

void TSkBmpButton::SetSpacing(int Value)
{
    if (Store(spacing_, Value))
        Invalidate();
}

void TSkBmpButton::SetDown(bool Value)
{
    // A button outside any group (index 0) cannot stay down, so any request becomes a request to
    // go up.
    if (groupIndex_ == 0)
        Value = false;
    if (Value == down_)
        return;
    if (down_ && !allowAllUp_)
        return; // a radio group's down button goes up only when another goes down
    down_ = Value;
    // The exclusive state draws the staying-down face. Going down then pushes the group's down
    // sibling up directly in its WndProc, without that sibling's SetDown refusing.
    state_ = Value ? bsExclusive : bsUp;
    Invalidate();
    if (Value)
        BroadcastGroupDown();
}

void TSkBmpButton::BroadcastGroupDown()
{
    // With no group or no parent there is nobody to tell, and the button just shows up.
    if (groupIndex_ != 0 && Parent())
        broadcastToSiblings(BmpButtonGroupMessage, groupIndex_, this);
    else
        state_ = bsUp;
}

void TSkBmpButton::WndProc(TMessage &Message)
{
    // Group messages are handled here and not passed to the base class. WParam carries the group
    // index and LParam the sending button.
    if (Message.Msg != BmpButtonGroupMessage) {
        TCustomControl::WndProc(Message);
        return;
    }
    auto *sender = reinterpret_cast<TSkBmpButton *>(Message.LParam);
    // Only other buttons of the same group react. A sibling that is down goes up when the sender
    // is down, which keeps at most one button of the group down.
    if (static_cast<int>(Message.WParam) == groupIndex_ && sender != this && sender) {
        if (sender->Down() && down_) {
            down_ = false;
            state_ = bsUp;
            Invalidate();
        }
        allowAllUp_ = sender->AllowAllUp();
    }
    Message.Result = 0;
}

void TSkBmpButton::Click()
{
    // Only a modal window closes by its buttons' results; a non-modal one
    // would otherwise keep a stale result for its next modal showing.
    if (TCustomForm *form = GetParentForm(this); form && form->Modal())
        form->SetModalResult(modalResult_);
    // OnClick runs after the modal result has been written.
    TCustomControl::Click();
}

void TSkBmpButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Outlives runs the base handler and its events and reports whether the button still exists; a
    // freed button must not touch its fields.
    if (!Outlives([&] { TCustomControl::MouseDown(Button, Shift, X, Y); }))
        return;
    // The focus moving may reach an exit or enter handler that frees the button.
    if (Enabled() && !focused_ && Widget() && Widget()->isVisible() && !Outlives([this] { SetFocus(); }))
        return;
    // The press starts only if the focus actually arrived. A button that is already down keeps its
    // exclusive face and is only marked as dragging.
    if (Button == mbLeft && Enabled() && (focused_ || Focused())) {
        if (!down_) {
            state_ = bsDown;
            Repaint();
        }
        dragging_ = true;
    }
    // A double click reaches DblClick only for a button that stays down.
    if (Shift.Contains(ssDouble) && down_)
        DblClick();
}

void TSkBmpButton::MouseMove(TShiftState Shift, int X, int Y)
{
    if (!Outlives([&] { TCustomControl::MouseMove(Shift, X, Y); }))
        return;
    if (!dragging_)
        return;
    // While dragging, a staying-down button keeps its exclusive face. Any other button shows down
    // inside the client area and up outside it, so dragging off the button undoes the pressed
    // look.
    const TButtonState next = down_ ? bsExclusive : InClient(X, Y) ? bsDown : bsUp;
    if (next != state_) {
        state_ = next;
        Repaint();
    }
}

void TSkBmpButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!Outlives([&] { TCustomControl::MouseUp(Button, Shift, X, Y); }) || !dragging_)
        return;
    dragging_ = false;
    // The release position decides the click: a button released outside the client area gets no
    // toggle and no Click.
    const bool inside = InClient(X, Y);
    BroadcastGroupDown();
    EndPress(inside);
}

// Ends a mouse or space press. A button with no group springs back up, a grouped one toggles Down
// when Clicked, and a cancelled grouped press restores the exclusive face if the button was down.
// Click comes last, after the new Down state has been set.
void TSkBmpButton::EndPress(bool Clicked)
{
    if (groupIndex_ == 0) {
        state_ = bsUp;
        Repaint();
    } else if (Clicked) {
        // SetDown(false) is refused for the down button of a radio group (AllowAllUp off), so
        // clicking that button again leaves it down.
        SetDown(!down_);
    } else {
        if (down_)
            state_ = bsExclusive;
        Repaint();
    }
    if (Clicked)
        Click();
}

void TSkBmpButton::KeyDown(Word &Key, TShiftState Shift)
{
    if (!Outlives([&] { TCustomControl::KeyDown(Key, Shift); }))
        return;
    // Return clicks at once, with no pressed look; space starts a press that KeyUp completes.
    if (Key == VK_RETURN) {
        Click();
    } else if (Key == VK_SPACE && Enabled()) {
        if (!down_) {
            state_ = bsDown;
            Repaint();
        }
        dragging_ = true;
    }
}

void TSkBmpButton::KeyUp(Word &Key, TShiftState Shift)
{
    if (!Outlives([&] { TCustomControl::KeyUp(Key, Shift); }) || !dragging_)
        return;
    dragging_ = false;
    state_ = bsUp;
    // Releasing space always counts as a click, wherever the mouse is.
    EndPress(true);
}

bool TSkBmpButton::DialogChar(QChar Key)
{
    // Returns true after clicking, but only when Key is the caption's accelerator and the button
    // is enabled.
    if (!IsAccel(Key, Caption()) || !Enabled())
        return false;
    Click();
    return true;
}

void TSkBmpButton::MouseEnter()
{
    // At design time the hot picture is never shown, so the flag is left unchanged.
    if (ComponentState().Contains(csDesigning))
        return;
    mouseInside_ = true;
    if (!Outlives([&] { TCustomControl::MouseEnter(); }))
        return;
    // Only a Hot picture changes the look, so without one no repaint is needed.
    if (bitmaps_->Hot()->HandleAllocated())
        Invalidate();
}

void TSkBmpButton::MouseLeave()
{
    mouseInside_ = false;
    if (!Outlives([&] { TCustomControl::MouseLeave(); }))
        return;
    if (bitmaps_->Hot()->HandleAllocated())
        Invalidate();
}

void TSkBmpButton::FocusGained()
{
    TCustomControl::FocusGained();
    // focused_ mirrors the focus, both for painting and for the focus check in MouseDown.
    focused_ = true;
    Invalidate();
}

void TSkBmpButton::FocusLost()
{
    TCustomControl::FocusLost();
    focused_ = false;
    Invalidate();
}

void TSkBmpButton::EnabledChanged()
{
    if (Outlives([this] { TCustomControl::EnabledChanged(); })) // OnExit may free it
        Invalidate();
}

void TSkBmpButton::FontChanged()
{
    if (!Outlives([&] { TCustomControl::FontChanged(); }))
        return;
    Invalidate();
}

void TSkBmpButton::TextChanged()
{
    if (!Outlives([&] { TCustomControl::TextChanged(); }))
        return;
    Invalidate();
}

void TSkBmpButton::SysColorChanged()
{
    // The face, shadow and disabled-text colours are read at paint time, so repainting picks up
    // new system colours.
    Invalidate();
}

void TSkBmpButton::ColorChanged()
{
    TCustomControl::ColorChanged();
    Invalidate();
}

// Picks the picture for the current state and falls back to Up when a state has none of its own.
// In the up state Hot wins under the mouse, then UpAndFocused when focus is shown; in the
// exclusive state StayDown comes before Down. A disabled button without its own picture gets a
// greyed copy of Up, stored in Greyed so it lives through the caller's paint.
TBitmap *TSkBmpButton::ChooseGlyph(std::unique_ptr<TBitmap> &Greyed)
{
    TSkButtonBitmaps &b = *bitmaps_;
    auto has = [](TBitmap *bmp) { return bmp->HandleAllocated(); };
    // Without Up there is a picture only for a disabled button that has a Disabled picture;
    // otherwise the result is null and only the caption is painted.
    if (!has(b.Up()) && !(has(b.Disabled()) && state_ == bsDisabled))
        return nullptr;
    switch (state_) {
    case bsUp:
        if (mouseInside_ && has(b.Hot()))
            return b.Hot();
        if (focused_ && showFocus_ && has(b.UpAndFocused()))
            return b.UpAndFocused();
        return b.Up();
    case bsDisabled:
        if (has(b.Disabled()))
            return b.Disabled();
        Greyed = GreyedCopy(b.Up());
        return Greyed.get();
    case bsDown: return has(b.Down()) ? b.Down() : b.Up();
    case bsExclusive: return has(b.StayDown()) ? b.StayDown() : has(b.Down()) ? b.Down() : b.Up();
    }
    return b.Up();
}

// Works along one axis. Horizontal layouts centre both parts vertically and place them along X;
// vertical layouts do the reverse. The glyph size counts only in bszNeither, because the other
// size modes fill R, so G stays 0 and R is left whole.
void TSkBmpButton::LayoutGlyphAndCaption(TRect &T, TRect &R, TBitmap *Glyph)
{
    const TPoint S{R.Width(), R.Height()};
    TPoint G{0, 0};
    if (Glyph && Glyph->HandleAllocated() && buttonSize_ == bszNeither)
        G = {Glyph->Width(), Glyph->Height()};
    if (!Caption().isEmpty()) {
        T = Rect(0, 0, S.X, 0);
        Canvas()->SetFont(Font());
        // DT_CALCRECT measures the caption into T without drawing, starting from the full face
        // width.
        DrawTextInRect(Canvas(), Caption(), T, DT_CALCRECT);
    } else {
        T = Rect(0, 0, 0, 0);
    }
    const TPoint TS{T.Width(), T.Height()};
    TPoint glyphPos{0, 0}, textPos{0, 0};
    const bool horizontal = layout_ == blGlyphLeft || layout_ == blGlyphRight;
    if (horizontal) {
        glyphPos.Y = S.Y / 2 - G.Y / 2;
        textPos.Y = S.Y / 2 - TS.Y / 2;
    } else {
        glyphPos.X = S.X / 2 - G.X / 2;
        textPos.X = S.X / 2 - TS.X / 2;
    }
    int spacing = spacing_, margin = margin_;
    // No gap is kept when either the caption or the glyph is missing.
    if (TS.X == 0 || G.X == 0)
        spacing = 0;
    const int s = horizontal ? S.X : S.Y, g = horizontal ? G.X : G.Y, ts = horizontal ? TS.X : TS.Y;
    // With both automatic, the free space splits into three equal parts. For example, s 100, glyph
    // 20 and text 50 give a margin and spacing of 10 each.
    if (margin == -1 && spacing == -1) {
        margin = (s - (g + ts)) / 3;
        spacing = margin;
    } else if (margin == -1) {
        // An automatic margin centres the glyph, gap and caption together. For example, s 100,
        // glyph 20, spacing 4 and text 50 give 50 - 37 = 13.
        margin = s / 2 - (g + spacing + ts) / 2;
    } else if (spacing == -1) {
        // Automatic spacing centres the caption in what lies past the glyph. For example, s 100,
        // margin 5, glyph 20 and text 50 give 75 / 2 - 25 = 12.
        spacing = (s - (margin + g)) / 2 - ts / 2;
    }
    switch (layout_) {
    case blGlyphLeft:
        glyphPos.X = margin;
        textPos.X = margin + G.X + spacing;
        break;
    case blGlyphRight:
        glyphPos.X = S.X - margin - G.X;
        textPos.X = glyphPos.X - spacing - TS.X;
        break;
    case blGlyphTop:
        glyphPos.Y = margin;
        textPos.Y = margin + G.Y + spacing;
        break;
    case blGlyphBottom:
        glyphPos.Y = S.Y - margin - G.Y;
        textPos.Y = glyphPos.Y - spacing - TS.Y;
        break;
    }
    // The positions so far are relative to R, and both rectangles now move into R's coordinates. R
    // is replaced only when the glyph has a size.
    T.Offset(R.Left + textPos.X, R.Top + textPos.Y);
    if (G.X != 0 && G.Y != 0)
        R = Bounds(R.Left + glyphPos.X, R.Top + glyphPos.Y, G.X, G.Y);
}

void TSkBmpButton::Paint()
{
    // Enabled is checked at paint time. A disabled button drops any press, and a re-enabled one
    // returns to down or up; at design time the button always paints as enabled.
    if (!Enabled() && !ComponentState().Contains(csDesigning)) {
        state_ = bsDisabled;
        dragging_ = false;
    } else if (state_ == bsDisabled) {
        state_ = down_ ? bsDown : bsUp;
    }
    const int w = Width(), h = Height();
    if (w <= 0 || h <= 0)
        return;
    // Everything is drawn into an off-screen 32-bit bitmap and copied to the canvas in one step at
    // the end.
    TBitmap off;
    off.SetPixelFormat(pf32bit);
    off.SetSize(w, h); // fully transparent
    TCanvas *c = off.Canvas();
    TRect r = ClientRect();
    c->Brush()->SetColor(Color());
    const bool newStyle = NewStyle();
    // Bevel width used by the face and by the exclusive area: 1 for new style, 2 for old style.
    const int bevel = newStyle ? 1 : 2;
    switch (buttonBorder_) {
    case bbNone:
        // A borderless button copies in the parent's background and, at design time, gets a dotted
        // outline so it can be found.
        CopyParentBackground(this, &off, false);
        if (ComponentState().Contains(csDesigning)) {
            c->Pen()->SetStyle(psDot);
            c->Brush()->SetStyle(bsClear);
            c->Rectangle(ClientRect());
            c->Brush()->SetStyle(bsSolid);
        }
        break;
    case bbSingle:
        c->Brush()->SetColor(Color());
        c->FillRect(r);
        c->Brush()->SetColor(clBlack);
        c->FrameRect(r);
        // The single frame takes one pixel from each side of the content rectangle.
        r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
        break;
    case bbButton: {
        const TRect face = DrawButtonFace(c, ClientRect(), bevel, buttonStyle_, !newStyle,
                                          state_ == bsDown || state_ == bsExclusive, focused_ && showFocus_);
        // The content sits one pixel inside the face rectangle that DrawButtonFace returns.
        r = Rect(face.Left + 1, face.Top + 1, face.Right - 1, face.Bottom - 1);
        break;
    }
    }
    // A bordered button that stays down fills its area with the checkerboard, or with the brush
    // colour when ShowDownPattern is off. The area reaches bevel pixels out on each side, less k
    // on the right and bottom.
    if (state_ == bsExclusive && buttonBorder_ != bbNone) {
        const int k = newStyle ? 2 : 1;
        const TRect area = Rect(r.Left - bevel, r.Top - bevel, r.Right - k + bevel, r.Bottom - k + bevel);
        if (showDownPattern_) {
            if (!downPattern)
                CreateDownPatternBitmap();
            QPainter *p = c->Handle();
            p->save();
            // Brush origin 0,0 aligns the 8 x 8 pattern with the bitmap's corner.
            p->setBrushOrigin(0, 0);
            p->fillRect(QRect(area.Left, area.Top, area.Width(), area.Height()),
                        QBrush(static_cast<const TBitmap *>(downPattern.get())->Image()));
            p->restore();
        } else {
            c->FillRect(area);
        }
    }
    // greyed must outlive the drawing below, because glyph may point into it.
    std::unique_ptr<TBitmap> greyed;
    TBitmap *glyph = ChooseGlyph(greyed);
    TRect t;
    LayoutGlyphAndCaption(t, r, glyph);
    if (glyph) {
        const TColor key = bitmaps_->TransparentColor();
        const TRect whole = Rect(0, 0, glyph->Width(), glyph->Height());
        // The size mode picks how the glyph fills r: at its own size, stretched, drawn whole, or
        // tiled.
        switch (buttonSize_) {
        case bszNeither: DrawTransparentBitmapRect(c, glyph, r, key, whole); break;
        case bszButtonToBitmap: StretchTransparentBitmap(c, glyph, r, key, whole); break;
        case bszStretchToButton: DrawWholeTransparentBitmap(c, glyph, r, key); break;
        case bszTileToButton: TileTransparentBitmap(c, glyph, r, key); break;
        }
    }
    c->SetFont(Font());
    if (!Caption().isEmpty()) {
        c->Brush()->SetStyle(bsClear);
        // Disabled text is drawn embossed: white one pixel down and right, then grey on top.
        if (state_ == bsDisabled) {
            TRect shadow = t;
            shadow.Offset(1, 1);
            c->Font()->SetColor(clWhite);
            DrawCenteredText(c, Caption(), shadow);
            c->Font()->SetColor(RGB(128, 128, 128));
            DrawCenteredText(c, Caption(), t);
        } else {
            // A pressed or staying-down caption shifts by CaptionDownOffset in both directions.
            if (state_ == bsDown || state_ == bsExclusive)
                t.Offset(captionDownOffset_, captionDownOffset_);
            DrawCenteredText(c, Caption(), t);
        }
        // The focus rectangle surrounds the caption 2 pixels out; a button without a caption shows
        // focus only through DrawButtonFace.
        if (focused_ && showFocus_) {
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(clBtnFace);
            t.Inflate(2, 2);
            c->DrawFocusRect(t);
        }
    }
    Canvas()->Draw(0, 0, &off);
}
