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
    std::shared_ptr<bool> alive = aliveToken_;
    TgComponentEditorButton::Click();
    if (*alive)
        ShowFontDialog();
}

void TgComponentEditorFontPicker::ShowFontDialog()
{
    // Owned by the picker, over whose form its window stands: it goes with
    // the picker should a handler free that while it asks.
    auto *dialog = new TgFontDialog(this);
    const std::shared_ptr<bool> alive = aliveToken_;
    dialog->SetFont(&FFont);
    const bool took = dialog->Execute();
    if (!*alive)
        return;
    if (took)
        FFont.Assign(dialog->Font());
    delete dialog;
    if (took)
        PickerTookValue(this, aliveToken_, OnChange);
}
