/*
 * Small builders shared by the dialogs: fixed-size byte strings from edit text, an Escape key that
 * clicks a chosen control, and the lock dialogs' password layout, with each control placed at
 * fixed pixel bounds by PlaceControl.
 */
#include "DialogControls.h"

#include "Button.h"
#include "Edit.h"
#include "Form.h"
#include "Label.h"
#include "VirtualKeys.h"

#include <string>

std::string FixedBytes(const QString &Text, size_t size, char pad)
{
    std::string s = Text.toLatin1().toStdString();
    // Longer text is cut to size and shorter text is filled with pad, so the result always has
    // exactly size bytes.
    s.resize(size, pad);
    return s;
}

void EscapeClicks(TForm *Form, TControl *Exit)
{
    // Key preview lets the form's OnKeyDown see Escape before the focused control does.
    Form->SetKeyPreview(true);
    Form->OnKeyDown = [Exit](TObject *, Word &Key, TShiftState) {
        if (Key == VK_ESCAPE) {
            Key = 0;
            Exit->Click();
        }
    };
}

PasswordLayout BuildPasswordLayout(TForm *Form, const char *FormName, const char *LabelText, const char *CancelName)
{
    Form->SetName(FormName);
    Form->SetBorderStyle(bsDialog);
    Form->SetPosition(poScreenCenter);
    Form->SetClientWidth(280);
    Form->SetClientHeight(110);
    PasswordLayout l;
    l.label = PlaceControl<TLabel>(Form, "lblLockPassword", 16, 22, 110, 16, LabelText);
    l.edit = PlaceControl<TEdit>(Form, "edName", 140, 18, 120, 21, "");
    l.edit->SetMaxLength(4);
    l.edit->SetCharCase(ecUpperCase);
    l.edit->SetPrintableAsciiOnly(true);
    l.ok = PlaceControl<TButton>(Form, "btnOK", 104, 70, 75, 25, "OK");
    l.ok->SetDefault(true);
    l.cancel = PlaceControl<TButton>(Form, CancelName, 185, 70, 75, 25, "Cancel");
    l.cancel->SetCancel(true);
    return l;
}
