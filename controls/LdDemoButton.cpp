/*
 * A bevelled push button painted into the image bitmap. A left press or the space key sets
 * pressed_ and down_; while pressed, mouse moves keep down_ equal to whether the pointer is
 * inside, and Release fires OnClick only if the button is still down. Each setter and state change
 * calls Changed to request a repaint. Calls that can reach user handlers, such as focus moves,
 * mouse-up and base handlers, go through Outlives, and the button is not touched after one reports
 * that it was freed.
 */
#include "LdDemoButton.h"

#include "VirtualKeys.h"

#include <algorithm>

namespace {

// Text flags of each caption alignment (one line).
unsigned AlignmentFlags(TLdTextAlignment A)
{
    // Values outside the enum fall back to centred text.
    switch (A) {
    case vtaLeft: return DT_VCENTER | DT_LEFT;
    case vtaCenter: return DT_VCENTER | DT_CENTER;
    case vtaRight: return DT_VCENTER | DT_RIGHT;
    case vtaTopLeft: return DT_TOP | DT_LEFT;
    case vtaTop: return DT_CENTER;
    case vtaTopRight: return DT_RIGHT;
    case vtaBottomLeft: return DT_BOTTOM;
    case vtaBottom: return DT_BOTTOM | DT_CENTER;
    case vtaBottomRight: return DT_BOTTOM | DT_RIGHT;
    }
    return DT_VCENTER | DT_CENTER;
}

void ButtonFont(TFont &F, TColor Color)
{
    F.SetName("Arial");
    F.SetSize(12);
    F.SetStyle(TFontStyles{fsBold});
    F.SetColor(Color);
}

} // namespace

TLdDemoButton::TLdDemoButton(TComponent *AOwner) : TLdCustomImageControl(AOwner)
{
    SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csSetCaption});
    SetColor(clBtnFace);
    ButtonFont(fontEnter_, clRed);
    ButtonFont(fontLeave_, clBlack);
    // Edits to either caption font, the tile bitmap or the 3D text settings repaint the button.
    for (TFont *f : {&fontEnter_, &fontLeave_})
        f->OnChange = [this](TObject *) { Changed(); };
    bitmap_.OnChange = [this](TObject *) { Changed(); };
    font3D_.OnChange = [this](TObject *) { Changed(); };
    SetBounds(Left(), Top(), 150, 25);
}

// Storing an equal value does not repaint.
template <typename T>
void TLdDemoButton::Store(T &Field, T Value)
{
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}

// Bevel width is clamped to 0..255; outline width is stored as given.
void TLdDemoButton::SetBevelWidth(int Value) { Store(bevelWidth_, std::clamp(Value, 0, 255)); }
void TLdDemoButton::SetOutlineWidth(int Value) { Store(outlineWidth_, Value); }
void TLdDemoButton::SetOutlineColor(TColor Value) { Store(outlineColor_, Value); }
void TLdDemoButton::SetShadowColor(TColor Value) { Store(shadowColor_, Value); }
void TLdDemoButton::SetHighlightColor(TColor Value) { Store(highlightColor_, Value); }
void TLdDemoButton::SetFocusColor(TColor Value) { Store(focusColor_, Value); }
void TLdDemoButton::SetDisabledTextColor(TColor Value) { Store(disabledTextColor_, Value); }
void TLdDemoButton::SetTextAlignment(TLdTextAlignment Value) { Store(textAlignment_, Value); }
void TLdDemoButton::SetFlat(bool Value) { Store(flat_, Value); }

void TLdDemoButton::Paint()
{
    ClearBitmap();
    TCanvas *c = Image()->Canvas();
    TRect r = ClientRect();
    // While down, only the background tile is shifted by one pixel; r is reset to the full client
    // area next.
    if (down_)
        r.Offset(1, 1);
    if (!bitmap_.Empty())
        TileBitmap(c, r, &bitmap_);
    r = ClientRect();
    const TColor outline = HasFocus() ? focusColor_ : outlineColor_;
    DrawFrame3D(c, r, outline, outline, outlineWidth_);
    // Down draws a sunken bevel, with the shadow colour on the top-left. A flat button that is
    // neither down nor hovered draws no bevel but insets the caption area by the bevel width by
    // hand, so the caption does not move when hover brings the bevel back.
    if (down_)
        DrawFrame3D(c, r, shadowColor_, highlightColor_, bevelWidth_);
    else if (!flat_ || hasMouse_)
        DrawFrame3D(c, r, highlightColor_, shadowColor_, bevelWidth_);
    else
        r = Rect(r.Left + bevelWidth_, r.Top + bevelWidth_, r.Right - bevelWidth_, r.Bottom - bevelWidth_);
    // The hover font is used only while enabled; a disabled button keeps the leave font and takes
    // the disabled text colour.
    c->SetFont(hasMouse_ && Enabled() ? &fontEnter_ : &fontLeave_);
    if (!Enabled())
        c->Font()->SetColor(disabledTextColor_);
    if (down_)
        r.Offset(1, 1);
    font3D_.Paint(c, r, DT_SINGLELINE | AlignmentFlags(textAlignment_), Caption());
    // The base Paint copies the finished bitmap to the screen, so it must come last.
    TLdCustomImageControl::Paint();
}

bool TLdDemoButton::PressAt(int X, int Y)
{
    // A point outside the client area starts no press and still returns true, because the button
    // was not freed. The keyboard passes (0, 0), which lies inside any non-empty client area.
    if (!ClientRect().Contains(X, Y))
        return true;
    pressed_ = true;
    down_ = true;
    // The focus moving may reach an exit or enter handler that frees the button.
    if (TabStop() && !Outlives([this] { SetFocus(); }))
        return false;
    Changed();
    return true;
}

void TLdDemoButton::Release(bool Fire)
{
    // A click needs a press that started on this button and a release while it still shows down.
    const bool click = Fire && pressed_ && down_;
    pressed_ = false;
    down_ = false;
    if (click) {
        Changed();
        if (OnClick)
            OnClick(this);
    }
}

void TLdDemoButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Only the left button presses; when PressAt reports the button freed, the base handler is
    // skipped.
    if (Button == mbLeft && !PressAt(X, Y))
        return;
    TLdCustomImageControl::MouseDown(Button, Shift, X, Y);
}

void TLdDemoButton::MouseMove(TShiftState Shift, int X, int Y)
{
    if (!Outlives([&] { TLdCustomImageControl::MouseMove(Shift, X, Y); }))
        return;
    if (!pressed_)
        return;
    const bool inside = ClientRect().Contains(X, Y);
    // Repaints only when the pointer crosses the button edge during a press.
    if (inside != down_) {
        down_ = inside;
        Changed();
    }
}

void TLdDemoButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        // OnClick inside Release may free the button, so then the base handler is skipped.
        if (!Outlives([this] { Release(true); }))
            return;
    }
    TLdCustomImageControl::MouseUp(Button, Shift, X, Y);
}

void TLdDemoButton::KeyDown(Word &Key, TShiftState Shift)
{
    // Checking down_ keeps key repeat from starting a new press while space is held.
    if (Key == VK_SPACE && !down_ && !PressAt(0, 0))
        return;
    TLdCustomImageControl::KeyDown(Key, Shift);
}

void TLdDemoButton::KeyUp(Word &Key, TShiftState Shift)
{
    // Space is handled here and not passed to the base handler.
    if (Key == VK_SPACE)
        Release(true);
    else
        TLdCustomImageControl::KeyUp(Key, Shift);
}

void TLdDemoButton::MouseEnter()
{
    // The hover flag selects the hover font and makes a flat button show its bevel.
    hasMouse_ = true;
    Changed();
    TLdCustomImageControl::MouseEnter();
}

void TLdDemoButton::MouseLeave()
{
    hasMouse_ = false;
    Changed();
    TLdCustomImageControl::MouseLeave();
}




void TLdDemoButton::TextChanged()
{
    Changed();
    TLdCustomImageControl::TextChanged();
}

bool TLdDemoButton::DialogChar(QChar Key)
{
    // An accelerator fires OnClick at once, without the press look, and returning true consumes
    // the key.
    if (!Enabled() || !IsAccel(Key, Caption()))
        return false;
    if (OnClick)
        OnClick(this);
    return true;
}
