/*
 * A button that asks for files to open. Clicking opens a dialog set up from the picker's fields. A
 * taken answer copies the file name and the chosen files back into the picker and reports the
 * change.
 */
#include "gComponentEditorOpenPicker.h"

#include "Strings.h"
#include "gCustomEditorForm.h"
#include "gOpenDialog.h"

// A name ending in a slash is treated as a folder. The dialog starts there under the name
// Untitled, so "plots/" becomes "plots/Untitled".
QString InitialFileName(const QString &FileName)
{
    return FileName.endsWith(u'/') ? FileName + QStringLiteral("Untitled") : FileName;
}

TgComponentEditorOpenPicker::TgComponentEditorOpenPicker(TComponent *AOwner)
    : TgComponentEditorButton(AOwner), FFiles(std::make_unique<TStringList>())
{
    SetBounds(0, 0, 75, 25);
    SetCaption(QStringLiteral("Open"));
    SetTabStop(true);
}

TgComponentEditorOpenPicker::~TgComponentEditorOpenPicker() = default;

TStrings *TgComponentEditorOpenPicker::Files() const
{
    return FFiles.get();
}

void TgComponentEditorOpenPicker::Click()
{
    // Held across the base click, so a handler that frees the picker stops the dialog from
    // opening.
    std::shared_ptr<bool> alive = aliveToken_;
    TgComponentEditorButton::Click();
    if (*alive)
        ShowOpenDialog();
}

void TgComponentEditorOpenPicker::ShowOpenDialog()
{
    auto *dialog = new TgOpenDialog(this);
    dialog->FileMustExist = FileMustExist;
    dialog->FileName = InitialFileName(FileName);
    dialog->Filter = Filter;
    dialog->DefaultExt = DefaultExt;
    dialog->DefaultDir = DefaultDir;
    dialog->AllowMultiSelect = AllowMultiSelect;
    const auto take = [this](TgOpenDialog &D) {
        FileName = D.FileName;
        FFiles->Assign(D.Files());
    };
    if (AskPickerQuestion(this, dialog, take))
        PickerTookValue(this, aliveToken_, OnChange);
}
