/*
 * Runs a plot button's press, release and auto-repeat. A left press starts the repeat timer when
 * repeating is enabled and repaints the button; each tick fires OnClick. Release stops the timer
 * and clicks only while the pointer is still inside the button's rectangle. The timer is created
 * on the first repeating press and reused after that. StopTimer only disables it; LetGo and
 * SetEnabled(false) call it.
 */
#include "gPlotButton.h"

#include "Canvas.h"
#include "Timer.h"
#include "gDrawing.h"

TgPlotButton::TgPlotButton(TComponent *AOwner, TNotifyEvent AOnChange, TNotifyEvent AOnInsert,
                           TNotifyEvent AOnRemove, TNotifyEvent AOnRename)
    : TgPlotObject(AOwner, std::move(AOnChange), std::move(AOnInsert), std::move(AOnRemove), std::move(AOnRename))
{
}

TgPlotButton::~TgPlotButton()
{
    FTimer.reset();
}

void TgPlotButton::LetGo()
{
    StopTimer();
    TgPlotObject::LetGo();
}

void TgPlotButton::SetDrawRect(const TRect &R)
{
    FLeft = R.Left;
    FTop = R.Top;
    FRight = R.Right;
    FBottom = R.Bottom;
}

void TgPlotButton::SetDown(bool Value)
{
    if (Value == FDown)
        return;
    FDown = Value;
    // Each handler may free the button (with its container or the plot).
    if (!Outlives([this] { DoInvalidate(); }))
        return;
    if (OnDownChange)
        OnDownChange(this);
}

void TgPlotButton::SetEnabled(bool Value)
{
    TgPlotObject::SetEnabled(Value);
    if (!Enabled())
        StopTimer();
}

void TgPlotButton::DoInvalidate()
{
    if (OnInvalidate)
        OnInvalidate(this);
}

void TgPlotButton::DoMouseLeft(const TgPlotMouseData &)
{
    if (FTimerEnabled) {
        if (!FTimer)
            FTimer = std::make_unique<TTimer>(nullptr);
        FTimer->SetInterval(500);
        FTimer->SetEnabled(true);
        // The handler is set on every press, and FFirstTimerMessage makes the first tick shorten
        // the interval.
        FTimer->OnTimer = [this](TObject *Sender) { TimerTick(Sender); };
        FFirstTimerMessage = true;
    }
    DoInvalidate();
}

void TgPlotButton::TimerTick(TObject *)
{
    if (FFirstTimerMessage) {
        // The first tick comes after 500 ms; from then on ticks come every 50 ms until release.
        FTimer->SetInterval(50);
        FFirstTimerMessage = false;
    }
    if (OnClick && !Outlives([this] { OnClick(this); }))
        return;
    DoInvalidate();
}

void TgPlotButton::StopTimer()
{
    if (FTimer)
        FTimer->SetEnabled(false);
}

void TgPlotButton::DoMouseUp(const TgPlotMouseData &MouseData)
{
    if (!FMouseDown)
        return;
    FMouseDown = false;
    // The repeat stops before any handler runs, so a handler that frees the button leaves no live
    // timer ticking.
    StopTimer();
    if (!Outlives([this] { DoInvalidate(); }))
        return;
    if (DrawRect().Contains(MouseData.X, MouseData.Y)) {
        // A grouped button fires OnGroupClick before OnClick, and OnClick is skipped if the group
        // handler freed the button.
        if (FGroupIndex != 0 && OnGroupClick && !Outlives([this] { OnGroupClick(this); }))
            return;
        if (OnClick)
            OnClick(this);
    }
}

void TgPlotButton::DrawScrollButton(TCanvas *Canvas, bool Up)
{
    if (!Visible())
        return;
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clBtnFace);
    Canvas->FillRect(DrawRect());
    // The last argument is 0 while the button is down or held, and 1 otherwise.
    DrawBorderFrame(Canvas, DrawRect(), FDown || FMouseDown ? 0 : 1);
    const TColor arrow = Enabled() ? clBlack : TColor(0x808080);
    Canvas->Brush()->SetColor(arrow);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetColor(arrow);
    // The arrow is an 8-pixel-wide, 4-pixel-high triangle centred in the rectangle.
    const int cx = (FLeft + FRight) / 2, cy = (FTop + FBottom) / 2;
    if (Up)
        Canvas->Polygon({{cx - 4, cy + 2}, {cx + 4, cy + 2}, {cx, cy - 2}});
    else
        Canvas->Polygon({{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}});
}
