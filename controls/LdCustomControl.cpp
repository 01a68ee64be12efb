/*
 * Base classes for custom controls: repaints are funnelled through Changed, which does nothing
 * while the component is loading or an update count is pending. Font and text changes are passed
 * on to optional callbacks. The image control draws into an offscreen bitmap; subclasses clear and
 * draw into it, and its Paint copies it to the screen.
 */
#include "LdCustomControl.h"

// The count never drops below zero. Changed runs even while the count is above zero, but it only
// repaints once the count reaches zero.
void TLdCustomControl::EndUpdate()
{
    if (updateCount_ > 0)
        --updateCount_;
    Changed();
}

void TLdCustomControl::Changed()
{
    if (!ComponentState().Contains(csLoading) && updateCount_ == 0)
        Repaint();
}

void TLdCustomControl::NotifyFontChange()
{
    if (OnFontChanged)
        OnFontChanged(this);
}

void TLdCustomControl::NotifyTextChange()
{
    if (OnTextChanged)
        OnTextChanged(this);
}

void TLdCustomControl::FontChanged()
{
    // The callback fires only if the control survived the base handler.
    if (!Outlives([&] { TCustomControl::FontChanged(); }))
        return;
    NotifyFontChange();
}

void TLdCustomControl::TextChanged()
{
    if (!Outlives([&] { TCustomControl::TextChanged(); }))
        return;
    NotifyTextChange();
}

void TLdCustomImageControl::ClearBitmap()
{
    // The bitmap is resized to the control before every fill, so it always matches the current
    // size.
    image_.SetSize(Width(), Height());
    image_.Canvas()->Brush()->SetStyle(bsSolid);
    image_.Canvas()->Brush()->SetColor(Color());
    image_.Canvas()->FillRect(Rect(0, 0, Width(), Height()));
}

void TLdCustomImageControl::Paint()
{
    Canvas()->Draw(0, 0, &image_);
}

void TLdCustomImageControl::FocusGained()
{
    TLdCustomControl::FocusGained();
    if (!focused_) {
        focused_ = true;
        Changed();
    }
}

void TLdCustomImageControl::FocusLost()
{
    TLdCustomControl::FocusLost();
    if (focused_) {
        focused_ = false;
        Changed();
    }
}

void TLdCustomImageControl::EnabledChanged()
{
    if (Outlives([this] { TLdCustomControl::EnabledChanged(); })) // OnExit may free it
        Changed();
}
