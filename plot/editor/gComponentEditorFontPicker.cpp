/*
 * A button that asks for a font. Clicking runs the base button's click and then, if the picker
 * still exists, opens the font question starting on the picker's font. When the user takes a font,
 * it is assigned back and the change is reported.
 */
#include "gComponentEditorFontPicker.h"

#include "gCustomEditorForm.h"
#include "gFontDialog.h"

TgComponentEditorFontPicker::TgComponentEditorFontPicker(TComponent *AOwner) : TgComponentEditorButton(AOwner)
{
    SetBounds(0, 0, 75, 25);
    SetCaption(QStringLiteral("Font"));
}

void TgComponentEditorFontPicker::Click()
{
    // A handler in the base click may free the picker. In that case the token reads false and no
    // dialog opens.
    std::shared_ptr<bool> alive = aliveToken_;
    TgComponentEditorButton::Click();
    if (*alive)
        ShowFontDialog();
}

void TgComponentEditorFontPicker::ShowFontDialog()
{
    auto *dialog = new TgFontDialog(this);
    dialog->SetFont(&FFont);
    if (AskPickerQuestion(this, dialog, [this](TgFontDialog &D) { FFont.Assign(D.Font()); }))
        PickerTookValue(this, aliveToken_, OnChange);
}
