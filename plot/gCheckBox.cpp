/*
 * Implements the owner-drawn check box. Setters store state and ask for a repaint, and
 * PaintToCanvas draws the box, caption, tick and focus frame from that state. Mouse and space-key
 * handlers mark a press on the way down and toggle Checked on the way up. SetChecked asks
 * FOnRequestEdit, stores the value, fires the change events and reports the change to OPC. Many
 * steps run under Outlives, because a handler they raise may free the control, and after that
 * nothing of it is touched.
 */
#include "gCheckBox.h"

#include "Bitmap.h"
#include "VirtualKeys.h"
#include "gDrawing.h"
#include "gValueChange.h"

#include <QVariant>

TgCheckBox::TgCheckBox(TComponent *AOwner) : TgCustomComponent(AOwner)
{
    SetParentFont(false);
    SetTabStop(true);
    SetTransparent(true);
    SetCaption(QStringLiteral("Caption"));
    SetBounds(Left(), Top(), 97, 17);
}

// -- properties -------------------------------------------------------------

void TgCheckBox::SetChecked(bool Value)
{
    // Setting the same value again asks no one and fires nothing.
    if (Value == FChecked)
        return;
    bool canEdit = true;
    // The handler may clear canEdit to refuse the change; with no handler the change goes through.
    if (FOnRequestEdit)
        FOnRequestEdit(this, QStringLiteral("Checked"), canEdit);
    if (!canEdit)
        return;
    FChecked = Value;
    InvalidateChange();
    // OPC hears of the change only if the change handlers left the control alive.
    if (Outlives([this] { DoChange(); }))
        OPCPropertyChanged(QStringLiteral("Checked"), QVariant(Value));
}

void TgCheckBox::SetAlignment(TAlignment Value)
{
    FAlignment = Value;
    InvalidateChange();
}

void TgCheckBox::SetAutoSize(bool Value)
{
    if (Value == FAutoSize)
        return;
    FAutoSize = Value;
    if (Outlives([this] { AdjustSize(); })) // resized, its OnResize may free it
        InvalidateChange();
}

void TgCheckBox::TextChanged()
{
    // Resized, its OnResize may free it.
    if (Outlives([this] { TgCustomComponent::TextChanged(); }) && Outlives([this] { AdjustSize(); }))
        InvalidateChange();
}

void TgCheckBox::FontChanged()
{
    // A child's OnResize, or its own once resized, may free it.
    if (Outlives([this] { TgCustomComponent::FontChanged(); }) && Outlives([this] { AdjustSize(); }))
        InvalidateChange();
}

void TgCheckBox::DoChange()
{
    FireValueChange(this, aliveToken_, QStringLiteral("Checked"), OnChange, OnChangeUser);
}

void TgCheckBox::AdjustSize()
{
    // FDoingAutoSize blocks re-entry while SetBounds below runs.
    if (!FAutoSize || IsLoading() || FDoingAutoSize)
        return;
    const TScopedFlag sizing(this, FDoingAutoSize); // OnResize may free the control
    // A 1 x 1 scratch bitmap supplies a canvas for measuring the caption in the control's font.
    TBitmap scratch(1, 1);
    TCanvas *c = scratch.Canvas();
    c->SetFont(Font());
    // The 20 extra pixels hold the 13-pixel box and the gap after it: a caption 60 wide and 13
    // high gives 80 x 17.
    const int w = c->TextWidth(Caption()) + 20;
    const int h = c->TextHeight(Caption()) + 4;
    int left = Left();
    // With the caption on the left, the right edge stays put: shrinking from 97 to 80 moves Left
    // right by 17.
    if (FAlignment == taLeftJustify && w != Width())
        left += Width() - w;
    SetBounds(left, Top(), w, h);
}

// -- painting ---------------------------------------------------------------

void TgCheckBox::PaintToCanvas(TCanvas *Canvas)
{
    DrawBackGround(Canvas, BackGroundColor());
    Canvas->SetFont(Font());
    Canvas->Brush()->SetStyle(bsSolid);

    const int m = Height() / 2;
    const int tw = Canvas->TextWidth(Caption());
    const int th = Canvas->TextHeight(Caption());
    // The caption is centred on the middle row: at height 17, m is 8, and text 13 high starts at
    // row 8 - 6 - 1 = 1.
    const int top = m - th / 2 - 1;
    TRect box, caption;
    if (FAlignment == taLeftJustify) {
        // The 13 x 13 box sits at the right edge or at x 0, centred on m; with the box on the
        // left, the caption starts 18 pixels in.
        box = TRect(Width() - 13, m - 7, Width(), m + 6);
        caption = TRect(1, top, tw + 1, top + th);
    } else {
        box = TRect(0, m - 7, 13, m + 6);
        caption = TRect(18, top, tw + 18, top + th);
    }

    const bool pressed = FMouseIsDown || FKeyIsDown;
    // A white box means it can be clicked; while it is held by mouse or key, or while disabled, it
    // takes the background colour.
    Canvas->Brush()->SetColor(pressed || !Enabled() ? BackGroundColor() : clWhite);
    Canvas->FillRect(box);
    DrawBorderFrame(Canvas, box, 0);

    Canvas->Brush()->SetStyle(bsClear);
    TRect text = caption;
    DrawTextWithFlags(Canvas, Caption(), text, itfLeft | itfVCenter, Enabled(), BackGroundColor());

    if (FChecked) {
        Canvas->Pen()->SetStyle(psSolid);
        Canvas->Pen()->SetWidth(1);
        Canvas->Pen()->SetColor(clBlack);
        // Three polylines, each one pixel higher than the last, make a tick three pixels thick.
        for (int k = 0; k < 3; ++k)
            Canvas->Polyline({{box.Left + 3, m - k}, {box.Left + 5, m + 2 - k}, {box.Left + 10, m - 3 - k}});
    }

    if (HasFocus()) {
        // The focus frame runs one pixel around the caption and is clipped to stay inside the
        // control.
        TRect f(std::max(caption.Left - 1, 0), std::max(caption.Top - 1, 0), std::min(caption.Right + 1, Width() - 1),
                std::min(caption.Bottom + 2, Height() - 1));
        Canvas->Font()->SetColor(clWhite);
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(clBlack);
        DrawFocusRectangle(Canvas, f);
    }
}

// -- input ------------------------------------------------------------------

void TgCheckBox::gMouseDown(TMouseButton Button, TShiftState, int, int)
{
    if (Button != mbLeft)
        return;
    // Taking the focus may run OnEnter, which may free the box; the press is then dropped.
    if (CanFocus() && !Outlives([this] { SetFocus(); })) // OnEnter may free the control
        return;
    FMouseIsDown = true;
    InvalidateChange();
}

void TgCheckBox::gMouseUp(TMouseButton, TShiftState, int X, int Y)
{
    if (!FMouseIsDown)
        return;
    InvalidateChange();
    FMouseIsDown = false;
    // Only a release inside the control toggles, so dragging off before releasing cancels the
    // click.
    if (UserGenerated() && X >= 0 && Y >= 0 && X < Width() && Y < Height())
        SetChecked(!FChecked);
}

void TgCheckBox::gKeyDown(Word &Key, TShiftState)
{
    if (Key != VK_SPACE)
        return;
    // A space press takes over from a mouse press, so only the key's release toggles.
    FMouseIsDown = false;
    FKeyIsDown = true;
    InvalidateChange();
}

void TgCheckBox::gKeyUp(Word &Key, TShiftState)
{
    // A key up with no space press before it changes nothing.
    const bool toggle = Key == VK_SPACE && FKeyIsDown;
    FKeyIsDown = false;
    if (!toggle)
        return;
    InvalidateChange();
    if (UserGenerated())
        SetChecked(!FChecked); // last: its OnChange may free the box
}

void TgCheckBox::DoKillFocus()
{
    // Losing the focus mid-press cancels it, so no toggle follows.
    FMouseIsDown = false;
    FKeyIsDown = false;
    InvalidateChange();
    TgCustomComponent::DoKillFocus();
}

void TgCheckBox::DoSetFocus()
{
    TgCustomComponent::DoSetFocus();
    InvalidateNow();
}

// -- published --------------------------------------------------------------

const TPublishedClass *TgCheckBox::StaticPublished()
{
    using C = TgCheckBox;
    // Each entry's last argument is its default value.
    static const TPublishedClass info =
        TPublishedBuilder<C>(TgComponent::StaticPublished())
            .String("Caption", [](C *c) { return c->Caption(); }, [](C *c, const QString &v) { c->SetCaption(v); })
            .Bool("Checked", &C::Checked, &C::SetChecked, false)
            .Enumeration("Alignment", &C::Alignment, &C::SetAlignment,
                         {QStringLiteral("taLeftJustify"), QStringLiteral("taRightJustify")}, taRightJustify)
            .Bool("AutoSize", &C::AutoSize, &C::SetAutoSize, true)
            .Object("Font", [](C *c) { return c->Font(); })
            .Integer("BackGroundColor", &C::BackGroundColor, &C::SetBackGroundColor, clBtnFace)
            .Bool("TabStop", &C::TabStop, &C::SetTabStop, true)
            .Build();
    return &info;
}

const TPublishedClass *TgCheckBox::PublishedClass() const
{
    return StaticPublished();
}
