/*
 * A hand-drawn two-button spinner that steps the whole-number value of an associated editor edit
 * up or down. A left press marks the half under the pointer, steps once and starts a timer whose
 * first tick comes after 500 ms and the rest every 50 ms. Moving the pointer while the button is
 * held moves the press to the half under it, and the release stops the timer. WriteValue clamps
 * the value to Min..Max unless both are zero, and a change fires the edit's event only when Step
 * made it.
 */
#include "gUpDown.h"

#include "Timer.h"
#include "gComponentEditorEdit.h"
#include "gDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

TgUpDown::TgUpDown(TComponent *AOwner) : TGraphicControl(AOwner), FTimer(new TTimer(this))
{
    SetBounds(0, 0, 15, 21);
    FTimer->SetEnabled(false);
    FTimer->OnTimer = [this](TObject *) { Tick(); };
}

TgUpDown::~TgUpDown() = default;

void TgUpDown::SetAssociate(TgComponentEditorEdit *Value)
{
    FAssociate.Set(Value);
}

void TgUpDown::Notification(TComponent *AComponent, TOperation Operation)
{
    TGraphicControl::Notification(AComponent, Operation);
    FAssociate.Removed(AComponent, Operation);
}

void TgUpDown::SetMin(int Value)
{
    // Min and Max are held to the 16-bit signed range, so SetMin(100000) stores 32767.
    FMin = std::clamp(Value, -32768, 32767);
}

void TgUpDown::SetMax(int Value)
{
    FMax = std::clamp(Value, -32768, 32767);
}

int TgUpDown::AsInteger() const
{
    return Associate() ? Associate()->AsInteger() : 0;
}

void TgUpDown::SetAsInteger(int Value)
{
    WriteValue(Value);
}

void TgUpDown::WriteValue(double Value)
{
    TgComponentEditorEdit *edit = Associate();
    if (!edit)
        return;
    // With both limits at zero there are no limits; otherwise, for Min 0 and Max 10, a value of 12
    // is written as 10.
    if (FMax != 0 || FMin != 0)
        Value = std::max(std::min(Value, double(FMax)), double(FMin));
    // Whole numbers beyond 32 bits stay whole numbers (no exponent form).
    const bool small = Value >= std::numeric_limits<int>::min() && Value <= std::numeric_limits<int>::max();
    const QString text = small ? QString::number(int(Value)) : QString::number(static_cast<long long>(Value));
    // Step sets FUserGenerated, so its values fire the edit's change event, while SetAsInteger
    // from code changes the text quietly.
    if (FUserGenerated)
        edit->SetStringWithEvent(text);
    else
        edit->SetAsString(text);
}

void TgUpDown::Step()
{
    TgComponentEditorEdit *edit = Associate();
    if (!edit)
        return;
    const TScopedFlag flag(this, FUserGenerated); // the edit's handlers may free this
    // Whole numbers beyond 32 bits (days of a huge interval) step too.
    const double v = std::trunc(edit->AsFloat());
    WriteValue(FUpPressed ? v + FIncrement : v - FIncrement);
}

// -- mouse and timer --------------------------------------------------------

TRect TgUpDown::UpRect() const
{
    // The middle row belongs to neither half: at height 21, half is 10, so up covers rows 0-9 and
    // down covers rows 11-20.
    const int half = (Height() - 1) / 2;
    return TRect(0, 0, Width(), half);
}

TRect TgUpDown::DownRect() const
{
    const int half = (Height() - 1) / 2;
    return TRect(0, Height() - half, Width(), Height());
}

void TgUpDown::FollowPointer(int X, int Y)
{
    FUpPressed = UpRect().Contains(X, Y);
    FDownPressed = DownRect().Contains(X, Y);
}

void TgUpDown::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!Outlives([&] { TGraphicControl::MouseDown(Button, Shift, X, Y); }))
        return;
    if (Button != mbLeft || !Enabled())
        return;
    FPressed = true;
    FollowPointer(X, Y);
    FTimer->SetInterval(500);
    FTimer->SetEnabled(true);
    FFirstTick = true;
    // Step may free the control through the edit's handlers, so the repaint happens only if the
    // control is still there.
    if (Outlives([this] { Step(); }))
        Invalidate();
}

void TgUpDown::MouseMove(TShiftState Shift, int X, int Y)
{
    if (!Outlives([&] { TGraphicControl::MouseMove(Shift, X, Y); }))
        return;
    if (!FPressed)
        return;
    FollowPointer(X, Y);
    Invalidate();
}

void TgUpDown::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Only a left release that ends this control's press stops the repeat.
    if (Button == mbLeft && FPressed) {
        FTimer->SetEnabled(false);
        FPressed = FUpPressed = FDownPressed = false;
        Invalidate();
    }
    TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TgUpDown::Tick()
{
    if (FFirstTick) {
        FFirstTick = false;
        FTimer->SetInterval(50);
    }
    Step();
}

void TgUpDown::Resize()
{
    if (Outlives([this] { TGraphicControl::Resize(); })) // OnResize may free it
        Invalidate();
}

// -- state and painting -----------------------------------------------------

void TgUpDown::Disable()
{
    SetEnabled(false);
    // Disabling also disables the associated edit, so it cannot be typed into while the arrows are
    // grey.
    if (Associate())
        Associate()->Disable();
    Invalidate();
}

void TgUpDown::Enable()
{
    SetEnabled(true);
    if (Associate())
        Associate()->Enable();
    Invalidate();
}

void TgUpDown::Paint()
{
    TCanvas *c = Canvas();
    // The arrow size follows the smaller of half the height and the width: at 15 x 21, s = 10/7 =
    // 1, so each arrow is 4 pixels wide and 2 high.
    const int s = std::min(Height() / 2, Width()) / 7;
    const TColor arrow = Enabled() ? clBlack : TColor(RGB(128, 128, 128));
    for (bool up : {true, false}) {
        const TRect r = up ? UpRect() : DownRect();
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(clBtnFace);
        c->FillRect(r);
        // A pressed half is drawn sunken (0), and the other half raised (1).
        DrawBorderFrame(c, r, (up ? FUpPressed : FDownPressed) ? 0 : 1);
        const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
        c->Pen()->SetStyle(psSolid);
        c->Pen()->SetColor(arrow);
        c->Brush()->SetColor(arrow);
        if (up)
            c->Polygon({{cx - 2 * s, cy + s}, {cx, cy - s}, {cx + 2 * s, cy + s}});
        else
            c->Polygon({{cx - 2 * s, cy - s}, {cx + 2 * s, cy - s}, {cx, cy + s}});
    }
}
