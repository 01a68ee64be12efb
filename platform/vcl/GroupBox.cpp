/*
 * Draws a box with an etched frame whose top edge sits at half the caption's font height. The
 * caption is painted over that edge on a patch of the box's colour, and child controls are placed
 * below the caption band.
 */
#include "GroupBox.h"

#include "ButtonFace.h"

#include <QFontMetrics>

TCustomGroupBox::TCustomGroupBox(TComponent *AOwner) : TCustomControl(AOwner)
{
    SetControlStyle(ControlStyle().Include(csAcceptsControls).Include(csOpaque));
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 105);
}

int TCustomGroupBox::CaptionHeight()
{
    return QFontMetrics(Font()->ToQFont()).height();
}

void TCustomGroupBox::AdjustClientRect(TRect &Rect)
{
    Rect.Top += CaptionHeight();
    // Children are inset two pixels inside the frame, below the caption band.
    Rect.Inflate(-2, -2);
}

void TCustomGroupBox::Paint()
{
    TCanvas *c = Canvas();
    c->SetFont(Font());
    const int h = CaptionHeight();
    TRect frame(0, h / 2, Width(), Height());
    DrawEdge(c, frame, EDGE_ETCHED, BF_RECT);
    if (Caption().isEmpty())
        return;
    // The caption stands on the box's colour, cut into the frame's top edge.
    TRect text(8, 0, 0, h);
    // DT_CALCRECT only measures the caption, sizing text to fit it. Text is then widened by two
    // pixels on each side so the filled patch clears the frame line.
    c->DrawText(Caption(), text, DT_SINGLELINE | DT_CALCRECT);
    text.Right += 2;
    text.Left -= 2;
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(text);
    text.Left += 2;
    c->Brush()->SetStyle(bsClear);
    c->DrawText(Caption(), text, DT_SINGLELINE | DT_LEFT | DT_TOP);
}

void TCustomGroupBox::TextChanged()
{
    Invalidate();
}

void TCustomGroupBox::FontChanged()
{
    if (Outlives([this] { TCustomControl::FontChanged(); })) // a child's OnResize may free it
        Realign();
}
