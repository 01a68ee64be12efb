/*
 * Draws a two-arrow spinner; a left press on the upper half steps the position up by Increment and
 * a press on the lower half steps it down.
 */
#include "UpDown.h"

#include <algorithm>

TUpDown::TUpDown(TComponent *AOwner) : TCustomControl(AOwner)
{
    SetBounds(0, 0, 17, 21);
    SetColor(clBtnFace);
}

bool TUpDown::AllowChange(int NewValue, TUpDownDirection Direction)
{
    bool allow = true;
    if (OnChangingEx)
        OnChangingEx(this, allow, NewValue, Direction);
    return allow;
}

void TUpDown::SetPosition(int Value)
{
    // An unchanged value never asks OnChangingEx, and a refusal keeps the old position.
    if (Value == position_ || !AllowChange(Value, updNone))
        return;
    position_ = Value;
    Invalidate();
}

void TUpDown::Paint()
{
    TCanvas *c = Canvas();
    const int half = Height() / 2;
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(Rect(0, 0, Width(), Height()));
    c->Pen()->SetColor(clBtnShadow);
    c->MoveTo(0, half);
    c->LineTo(Width(), half);
    c->Brush()->SetColor(clBtnText);
    c->Pen()->SetColor(clBtnText);
    const int cx = Width() / 2;
    c->Polygon({{cx - 3, half - 3}, {cx + 3, half - 3}, {cx, half - 6}});
    c->Polygon({{cx - 3, half + 3}, {cx + 3, half + 3}, {cx, half + 6}});
}

void TUpDown::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The base handler may free the control, and then nothing more may touch this.
    if (!Outlives([&] { TCustomControl::MouseDown(Button, Shift, X, Y); }))
        return;
    if (Button == mbLeft && Enabled())
        Click(Y < Height() / 2 ? btNext : btPrev);
}

void TUpDown::Click(TUDBtnType Button)
{
    const int step = Button == btNext ? increment_ : -increment_;
    const int wanted = position_ + step;
    // Min and Max may come in either order. With Min 10, Max 0 and position 10, a btNext click
    // with increment 1 asks for 11 but stays at 10.
    const int next = std::clamp(wanted, std::min(min_, max_), std::max(min_, max_));
    bool allowed = false;
    if (!Outlives([&] { allowed = AllowChange(wanted, Button == btNext ? updUp : updDown); }))
        return;
    // At an end the clamp keeps the position, yet OnClick still fires.
    if (allowed && next != position_) {
        position_ = next;
        Invalidate();
    }
    if (OnClick)
        OnClick(this, Button);
}
