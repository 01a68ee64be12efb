/*
 * A button that asks for a file name to save under. Execute can also be called directly. It
 * returns true only when a name was taken and the picker survived reporting it.
 */
#include "gComponentEditorSavePicker.h"

#include "gComponentEditorOpenPicker.h"
#include "gCustomEditorForm.h"
#include "gSaveDialog.h"

TgComponentEditorSavePicker::TgComponentEditorSavePicker(TComponent *AOwner) : TgComponentEditorButton(AOwner)
{
    SetBounds(0, 0, 75, 25);
    SetCaption(QStringLiteral("Save"));
    SetTabStop(true);
}

void TgComponentEditorSavePicker::Click()
{
    std::shared_ptr<bool> alive = aliveToken_;
    TgComponentEditorButton::Click();
    if (*alive)
        Execute();
}

bool TgComponentEditorSavePicker::Execute()
{
    auto *dialog = new TgSaveDialog(this);
    dialog->FileName = InitialFileName(FileName);
    dialog->Filter = Filter;
    dialog->FilterIndex = FilterIndex;
    dialog->DefaultExt = DefaultExt;
    // The default folder is offered only until the user first takes a name; after that it is no
    // longer set.
    if (!FDefaultDirUsed)
        dialog->DefaultDir = DefaultDir;
    const auto take = [this](TgSaveDialog &D) {
        FDefaultDirUsed = true;
        FileName = D.FileName;
        FilterIndex = D.FilterIndex;
    };
    if (!AskPickerQuestion(this, dialog, take))
        return false;
    // A fresh copy of the token. OnChange may free the picker, and the false result then tells the
    // caller not to touch it.
    std::shared_ptr<bool> alive = aliveToken_;
    PickerTookValue(this, aliveToken_, OnChange);
    return *alive;
}
