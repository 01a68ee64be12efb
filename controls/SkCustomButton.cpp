/*
 * Paints and drives a button drawn by this code: each setter stores its value through Store, which
 * repaints only on a real change. A press with the left mouse button, or the space key, shows the
 * pressed look; the mouse press then tracks the pointer through MouseMove, and ButtonClicked fires
 * on a release inside the button or on the space key's release. Hot tracking repaints on enter and
 * leave. DrawCaption positions the caption vertically and layers offset copies for the raised,
 * recessed and shadow text styles.
 */
#include "SkCustomButton.h"

#include "Form.h"
#include "SkColorUtils.h"
#include "SkTextUtils.h"
#include "Themes.h"
#include "VirtualKeys.h"

TSkCustomButton::TSkCustomButton(TComponent *AOwner)
    : TCustomControl(AOwner), hotTrackColor_(RGB(240, 155, 20)), highlightColor_(clHighlight),
      textHighlightColor_(clBtnHighlight), textShadowColor_(clBtnShadow)
{
    SetControlStyle(TControlStyle{csCaptureMouse, csSetCaption, csOpaque, csDoubleClicks, csReplicatable});
    // Only the size is set, to 115 by 17; the position stays as it is.
    SetBounds(Left(), Top(), 115, 17);
    SetTabStop(true);
}

template <typename T>
void TSkCustomButton::Store(T &Field, T Value)
{
    // Equal values cause no repaint.
    if (Field == Value)
        return;
    Field = Value;
    Invalidate();
}

void TSkCustomButton::SetAlignmentVertical(TAlignmentVertical Value) { Store(alignmentVertical_, Value); }
void TSkCustomButton::SetHotTrack(bool Value) { Store(hotTrack_, Value); }
void TSkCustomButton::SetHotTrackColor(TColor Value) { Store(hotTrackColor_, Value); }
void TSkCustomButton::SetHotTrackColorType(TSkHotTrackColorType Value) { Store(hotTrackColorType_, Value); }
void TSkCustomButton::SetHighlightColor(TColor Value) { Store(highlightColor_, Value); }
void TSkCustomButton::SetLightTextStyle(bool Value) { Store(lightTextStyle_, Value); }
void TSkCustomButton::SetTextStyle(TTextStyle Value) { Store(textStyle_, Value); }
void TSkCustomButton::SetTextHighlightColor(TColor Value) { Store(textHighlightColor_, Value); }
void TSkCustomButton::SetTextShadowColor(TColor Value) { Store(textShadowColor_, Value); }
void TSkCustomButton::SetTextShadowDepth(int Value) { Store(textShadowDepth_, Value); }
void TSkCustomButton::SetThemeAware(bool Value) { Store(themeAware_, Value); }
void TSkCustomButton::SetTransparent(bool Value)
{
    // A transparent button lets the parent show where it paints nothing
    // (the cut corners of the flat look).
    TControlStyle style = ControlStyle();
    if (Value)
        style.Include(csParentBackground);
    else
        style.Exclude(csParentBackground);
    // The control style is always rewritten, while Store repaints only when the flag changed.
    SetControlStyle(style);
    Store(transparent_, Value);
}

bool TSkCustomButton::UsingSystemStyle() const
{
    return themeAware_ && ThemesEnabled();
}

void TSkCustomButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!Outlives([&] { TCustomControl::MouseDown(Button, Shift, X, Y); }) || Button != mbLeft || !Enabled())
        return;
    // The focus moving may reach an exit or enter handler that frees the button.
    if (!Outlives([this] { SetFocus(); }))
        return;
    // The pressed look starts only if the focus really arrived, because a handler may have refused
    // it.
    if (Focused()) {
        showPressed_ = true;
        UpdateDisplay();
        dragging_ = true;
    }
}

void TSkCustomButton::MouseMove(TShiftState Shift, int X, int Y)
{
    if (!Outlives([&] { TCustomControl::MouseMove(Shift, X, Y); }))
        return;
    if (!dragging_)
        return;
    const bool inside = ClientRect().Contains(X, Y);
    // While dragging, the pressed look follows the pointer in and out of the button.
    if (inside != showPressed_) {
        showPressed_ = inside;
        UpdateDisplay();
    }
}

void TSkCustomButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!Outlives([&] { TCustomControl::MouseUp(Button, Shift, X, Y); }) || !dragging_)
        return;
    dragging_ = false;
    showPressed_ = false;
    // A release outside the button cancels the click.
    if (ClientRect().Contains(X, Y) && !Outlives([this] { ButtonClicked(); }))
        return;
    UpdateDisplay();
}

void TSkCustomButton::KeyDown(Word &Key, TShiftState Shift)
{
    // Alt+Space is left alone; a plain space arms keyToggle_ so that KeyUp clicks.
    if (Key == VK_SPACE && !Shift.Contains(ssAlt)) {
        keyToggle_ = true;
        showPressed_ = true;
        UpdateDisplay();
    }
    TCustomControl::KeyDown(Key, Shift);
}

void TSkCustomButton::KeyUp(Word &Key, TShiftState Shift)
{
    if (Key == VK_SPACE) {
        showPressed_ = false;
        // A space release clicks only if a space press on this button armed it.
        if (keyToggle_ && !Outlives([this] { ButtonClicked(); }))
            return;
        UpdateDisplay();
    }
    TCustomControl::KeyUp(Key, Shift);
}

void TSkCustomButton::MouseEnter()
{
    if (ComponentState().Contains(csDesigning))
        return;
    // mouseOver_ is set before the base call, so enter handlers already see it.
    mouseOver_ = true;
    if (!Outlives([&] { TCustomControl::MouseEnter(); }))
        return;
    // A repaint is needed only when there is a hot look to draw.
    if (hotTrack_ || UsingSystemStyle())
        Invalidate();
}

void TSkCustomButton::MouseLeave()
{
    mouseOver_ = false;
    if (!Outlives([&] { TCustomControl::MouseLeave(); }))
        return;
    if (hotTrack_ || UsingSystemStyle())
        Invalidate();
}

void TSkCustomButton::FocusGained()
{
    TCustomControl::FocusGained();
    RepaintFocus();
}

void TSkCustomButton::FocusLost()
{
    TCustomControl::FocusLost();
    // No repaint while the button is being destroyed.
    if (ComponentState().Contains(csDestroying))
        return;
    Repaint();
    keyToggle_ = false; // a space press is cancelled by losing the focus
    showPressed_ = false;
    UpdateDisplay();
}

void TSkCustomButton::EnabledChanged()
{
    if (!Outlives([this] { TCustomControl::EnabledChanged(); }))
        return; // disabled, it gave up the focus, and OnExit freed it
    // A disabled button gives up the focus.
    if (!Enabled() && Parent() && Focused()) {
        // The focus goes to the form, so the disabled button no longer holds it.
        if (TCustomForm *form = GetParentForm(this))
            form->SetFocus();
    }
    Invalidate();
}

void TSkCustomButton::TextChanged()
{
    if (!Outlives([&] { TCustomControl::TextChanged(); }))
        return;
    Repaint();
}

void TSkCustomButton::DrawCaption(TCanvas *Canvas, TRect R, unsigned Flags)
{
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->SetFont(Font());
    TRect measure = R;
    // A copy of R is measured so that R keeps its bounds; the returned value is used as the
    // caption's height.
    const int a = DrawTextInRect(Canvas, Caption(), measure, 0x455);
    switch (alignmentVertical_) {
    case avTop: R.Bottom = R.Top + a; break;
    case avCenter:
        // Centring: with Top 0, Bottom 17 and height 13, the text gets Top 2 and Bottom 15.
        R.Top = (R.Top + R.Bottom - a) / 2;
        R.Bottom = R.Top + a;
        break;
    // Bottom alignment leaves one pixel below the text.
    case avBottom: R.Top = R.Bottom - a - 1; break;
    }
    auto copy = [&](TColor c, int dx, int dy) {
        TRect r = R;
        r.Offset(dx, dy);
        Canvas->Font()->SetColor(c);
        DrawTextInRect(Canvas, Caption(), r, Flags);
    };
    if (Enabled()) {
        if (textStyle_ == tsRaised || textStyle_ == tsRecessed) {
            const bool raised = textStyle_ == tsRaised;
            const TColor c1 = raised ? textHighlightColor_ : textShadowColor_;
            const TColor c2 = raised ? textShadowColor_ : textHighlightColor_;
            // Raised draws the dark copy at +1,+1 and the light copy at −1,−1; recessed swaps the
            // colours. LightTextStyle skips the copy drawn in the shadow colour in both cases.
            if (!(lightTextStyle_ && raised))
                copy(c2, 1, 1);
            if (!(lightTextStyle_ && !raised))
                copy(c1, -1, -1);
        } else if (textStyle_ == tsShadow) {
            // The shadow moves down by the depth, and also right unless the caption is
            // right-aligned.
            copy(textShadowColor_, RightAligned() ? 0 : textShadowDepth_, textShadowDepth_);
        }
        Canvas->Font()->SetColor(Font()->Color());
        if (RightAligned())
            R.Offset(-textShadowDepth_, 0);
    } else {
        // Disabled text is grey, or dark shadow if the background already looks like grey text.
        Canvas->Font()->SetColor(ColorsLookAlike(Color(), clGrayText) ? cl3DDkShadow : clGrayText);
    }
    DrawTextInRect(Canvas, Caption(), R, Flags);
    Canvas->Brush()->SetStyle(bsSolid);
}
