/*
 * A colour swatch with a bold "..." button docked at its right. Clicking the button or
 * double-clicking the swatch opens a colour dialog; an accepted colour becomes the control's Color
 * and is reported through PickerTookValue with OnChange. Disable and Enable switch the swatch and
 * its button together.
 */
#include "gComponentEditorColorPicker.h"

#include "gColorDialog.h"
#include "gComponentEditorButton.h"
#include "gCustomEditorForm.h"

TgComponentEditorColorPicker::TgComponentEditorColorPicker(TComponent *AOwner)
    : TCustomControl(AOwner), FButton(new TgComponentEditorButton(this))
{
    SetControlStyle({csOpaque, csClickEvents, csDoubleClicks, csCaptureMouse});
    SetColor(clRed);
    FButton->SetParent(this);
    FButton->SetCaption(QStringLiteral("..."));
    FButton->Font()->SetStyle({fsBold});
    FButton->OnClick = [this](TObject *) { ShowColorDialog(); };
    SetBounds(0, 0, 47, 21);
}

void TgComponentEditorColorPicker::Resize()
{
    if (!Outlives([this] { TCustomControl::Resize(); }))
        return; // OnResize freed it
    // The button keeps a 21-pixel column at the right edge, and Paint stops the swatch one pixel
    // before it. At the default 47x21 the button sits at x 26 and the swatch is Rectangle(0, 0,
    // 25, 21).
    FButton->SetBounds(Width() - 21, 0, 21, Height());
}

void TgComponentEditorColorPicker::ColorChanged()
{
    TCustomControl::ColorChanged();
    Invalidate();
}

void TgComponentEditorColorPicker::EnabledChanged()
{
    if (Outlives([this] { TCustomControl::EnabledChanged(); })) // OnExit may free it
        Invalidate();
}

void TgComponentEditorColorPicker::Paint()
{
    TCanvas *c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(ClientRect());
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetColor(clBlack);
    // A disabled picker shows button face instead of its colour.
    c->Brush()->SetColor(Enabled() ? Color() : clBtnFace);
    c->Rectangle(0, 0, Width() - FButton->Width() - 1, Height());
}

void TgComponentEditorColorPicker::DblClick()
{
    if (Outlives([this] { TCustomControl::DblClick(); }))
        ShowColorDialog();
}

void TgComponentEditorColorPicker::ShowColorDialog()
{
    auto *dialog = new TgColorDialog(this);
    dialog->SetColor(Color());
    TColor chosen = clNone;
    // The lambda copies the dialog's colour into chosen; on false the picker keeps its colour and
    // fires nothing.
    if (!AskPickerQuestion(this, dialog, [&chosen](TgColorDialog &D) { chosen = D.Color(); }))
        return;
    SetColor(chosen);
    PickerTookValue(this, aliveToken_, OnChange);
}

void TgComponentEditorColorPicker::Disable()
{
    SetEnabled(false);
    FButton->SetEnabled(false);
}

void TgComponentEditorColorPicker::Enable()
{
    SetEnabled(true);
    FButton->SetEnabled(true);
}
