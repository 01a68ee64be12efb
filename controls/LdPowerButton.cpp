/*
 * A toggle button with a small LED whose fill comes from palette_ according to active_. CalcLayout
 * places the LED and the caption inside the frame and bevel, and reruns whenever the size, font,
 * caption or a geometry setter changes. Paint draws the frame, bevel, LED and caption into the
 * image bitmap, then copies it out. down_ means a left press began on the button and is still
 * held, while pressed_ means it looks pressed. A mouse release while pressed, or a space release,
 * toggles active_ and fires OnClick.
 */
#include "LdPowerButton.h"

#include "VirtualKeys.h"

#include <algorithm>

TLdPowerButton::TLdPowerButton(TComponent *AOwner) : TLdCustomImageControl(AOwner)
{
    // Double clicks arrive as single presses; the click comes from the
    // handlers below, not from the toolkit.
    SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csSetCaption});
    SetColor(clBtnFace);
    // Without a tab stop, MouseDown never moves the focus to the button.
    SetTabStop(false);
    palette_.OnChange = [this](TObject *) { Changed(); };
    SetBounds(Left(), Top(), 125, 25);
    CalcLayout();
}

// Geometry setters pass Relayout so the LED and caption positions are recomputed before the
// repaint; colour setters and the active flag only repaint.
template <typename T>
void TLdPowerButton::Store(T &Field, T Value, bool Relayout)
{
    if (Field == Value)
        return;
    Field = Value;
    if (Relayout)
        CalcLayout();
    Changed();
}

void TLdPowerButton::SetActive(bool Value) { Store(active_, Value, false); }
// LED sides are at least one pixel; bevel and outline widths are clamped to 0..255.
void TLdPowerButton::SetLedWidth(int Value) { Store(ledWidth_, std::max(Value, 1), true); }
void TLdPowerButton::SetLedHeight(int Value) { Store(ledHeight_, std::max(Value, 1), true); }
void TLdPowerButton::SetLayout(TLdImageTextLayout Value) { Store(layout_, Value, true); }
void TLdPowerButton::SetMargin(int Value) { Store(margin_, Value, true); }
void TLdPowerButton::SetSpacing(int Value) { Store(spacing_, Value, true); }
void TLdPowerButton::SetBevelWidth(int Value) { Store(bevelWidth_, std::clamp(Value, 0, 255), true); }
void TLdPowerButton::SetOutlineWidth(int Value) { Store(outlineWidth_, std::clamp(Value, 0, 255), true); }
void TLdPowerButton::SetOutlineColor(TColor Value) { Store(outlineColor_, Value, false); }
void TLdPowerButton::SetHighlightColor(TColor Value) { Store(highlightColor_, Value, false); }
void TLdPowerButton::SetShadowColor(TColor Value) { Store(shadowColor_, Value, false); }
void TLdPowerButton::SetFocusColor(TColor Value) { Store(focusColor_, Value, false); }

void TLdPowerButton::CalcLayout()
{
    // Example: bevel 2 and outline 1 on a 125 by 25 button leave a layout area from (3, 3) to
    // (122, 22).
    const int inset = bevelWidth_ + outlineWidth_;
    const TRect client = Rect(inset, inset, Width() - inset, Height() - inset);
    // The caption is measured in the control's font, the same font Paint draws it in.
    Canvas()->SetFont(Font());
    TPoint led;
    CalcImageTextLayout(Canvas(), client, Caption(), TSize(ledWidth_, ledHeight_), spacing_, margin_, layout_, led,
                        textBounds_);
    imageRect_ = Bounds(led.X, led.Y, ledWidth_, ledHeight_);
}

void TLdPowerButton::DrawLed()
{
    TCanvas *c = Image()->Canvas();
    TRect r = imageRect_;
    // A one-pixel sunken bevel and a one-pixel black ring frame the LED, and the rest is filled
    // with the palette colour for active (1) or inactive (0). A disabled button fills with the
    // control colour instead.
    DrawFrame3D(c, r, shadowColor_, highlightColor_, 1);
    DrawFrame3D(c, r, clBlack, clBlack, 1);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Enabled() ? palette_.ColorForState(active_ ? 1 : 0) : Color());
    c->FillRect(r);
}

void TLdPowerButton::Paint()
{
    ClearBitmap();
    TCanvas *c = Image()->Canvas();
    TRect r = ClientRect();
    DrawFrame3D(c, r, HasFocus() ? focusColor_ : outlineColor_, HasFocus() ? focusColor_ : outlineColor_, outlineWidth_);
    // A pressed button redraws from the full client area, so the outline width is painted again
    // with the highlight colour on the bottom-right, followed by a sunken bevel.
    if (pressed_) {
        r = ClientRect();
        DrawFrame3D(c, r, outlineColor_, highlightColor_, outlineWidth_);
        DrawFrame3D(c, r, shadowColor_, outlineColor_, bevelWidth_);
    } else {
        DrawFrame3D(c, r, highlightColor_, shadowColor_, bevelWidth_);
    }
    DrawLed();
    c->SetFont(Font());
    DrawButtonCaption(c, Caption(), textBounds_, Enabled());
    TLdCustomImageControl::Paint();
}

// Clears the pressed look and flips the state; OnClick is fired by the callers, not here.
void TLdPowerButton::Toggle()
{
    pressed_ = false;
    active_ = !active_;
    Changed();
}

void TLdPowerButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        // Any left press counts, with no hit test. Repainting before the focus move shows the
        // pressed look even if a handler then frees the button.
        down_ = true;
        pressed_ = true;
        Changed();
        // The focus moving may reach an exit or enter handler that frees the button.
        if (TabStop() && !Outlives([this] { SetFocus(); }))
            return;
    }
    TLdCustomImageControl::MouseDown(Button, Shift, X, Y);
}

void TLdPowerButton::MouseMove(TShiftState Shift, int X, int Y)
{
    if (!Outlives([&] { TLdCustomImageControl::MouseMove(Shift, X, Y); }))
        return;
    // Mouse moves change the look only while a left press is held.
    if (!down_)
        return;
    const bool inside = ClientRect().Contains(X, Y);
    if (inside != pressed_) {
        pressed_ = inside;
        Changed();
    }
}

void TLdPowerButton::MouseEnter()
{
    // Entering or leaving during a held press also updates the pressed look.
    if (down_ && !pressed_) {
        pressed_ = true;
        Changed();
    }
    TLdCustomImageControl::MouseEnter();
}

void TLdPowerButton::MouseLeave()
{
    if (down_ && pressed_) {
        pressed_ = false;
        Changed();
    }
    TLdCustomImageControl::MouseLeave();
}

void TLdPowerButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The click is decided before Toggle, because Toggle clears pressed_. Toggling before the base
    // handler lets its handlers see the new state; OnClick fires only if the button survived them.
    down_ = false;
    const bool click = pressed_;
    if (click)
        Toggle();
    if (!Outlives([&] { TLdCustomImageControl::MouseUp(Button, Shift, X, Y); }))
        return;
    if (click && OnClick)
        OnClick(this);
}

void TLdPowerButton::KeyDown(Word &Key, TShiftState Shift)
{
    if (Key == VK_SPACE) {
        // Space only sets the pressed look, not down_, so mouse moves do not change it.
        pressed_ = true;
        Changed();
    }
    TLdCustomImageControl::KeyDown(Key, Shift);
}

void TLdPowerButton::KeyUp(Word &Key, TShiftState Shift)
{
    // A space release always toggles and fires OnClick, and it is not passed to the base handler.
    if (Key == VK_SPACE) {
        down_ = false;
        Toggle();
        if (OnClick)
            OnClick(this);
        return;
    }
    TLdCustomImageControl::KeyUp(Key, Shift);
}

bool TLdPowerButton::DialogChar(QChar Key)
{
    // An accelerator fires OnClick without toggling active_.
    if (!Enabled() || !IsAccel(Key, Caption()))
        return false;
    if (OnClick)
        OnClick(this);
    return true;
}

void TLdPowerButton::Resize()
{
    // If the button survived the base handler, the LED and caption are placed again for the new
    // size.
    if (!Outlives([this] { TLdCustomImageControl::Resize(); }))
        return; // OnResize freed it
    CalcLayout();
    Changed();
}

void TLdPowerButton::FontChanged()
{
    // A font or caption change alters the text size, so the layout is recomputed before the
    // repaint.
    CalcLayout();
    Changed();
    TLdCustomImageControl::FontChanged();
}

void TLdPowerButton::TextChanged()
{
    CalcLayout();
    Changed();
    TLdCustomImageControl::TextChanged();
}



