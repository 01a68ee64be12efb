/*
 * The combo box of the editor forms. It marks focus on its QComboBox, over the edit field only
 * when the combo is not editable. It sets its value silently, with OnChange detached, and shades
 * itself when disabled. A click reports a user change to the editor form unless events are
 * blocked.
 */
#include "gComponentEditorComboBox.h"

#include "gCustomEditorForm.h"
#include "gEditorFocusMark.h"
#include "gEditorSilence.h"

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>

TgComponentEditorComboBox::TgComponentEditorComboBox(TComponent *AOwner, TComboBoxStyle InitialStyle)
    : TComboBox(AOwner, InitialStyle)
{
    if (auto *combo = qobject_cast<QComboBox *>(Widget()))
        new TgEditorFocusMark(
            this, combo,
            [combo] {
                // An editable combo gets an empty rectangle; any other combo gets the style's
                // edit-field rectangle.
                if (combo->isEditable())
                    return QRect();
                QStyleOptionComboBox option;
                option.initFrom(combo);
                return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                                      combo);
            },
            true);
}

void TgComponentEditorComboBox::SetAsInteger(int Value)
{
    TgEditorSilence silence(FBlockingEvents, {&OnChange});
    SetItemIndex(Value);
}

void TgComponentEditorComboBox::SetAsString(const QString &Value)
{
    TgEditorSilence silence(FBlockingEvents, {&OnChange});
    SetText(Value);
}

void TgComponentEditorComboBox::Disable()
{
    TgEditorSilence silence(FBlockingEvents, {&OnChange});
    SetEnabled(false);
    SetItemIndex(-1);
    SetText(QString());
}

void TgComponentEditorComboBox::Enable()
{
    SetEnabled(true);
}

void TgComponentEditorComboBox::EnabledChanged()
{
    if (Outlives([this] { TComboBox::EnabledChanged(); })) // OnExit may free it
        SetColor(Enabled() ? clWindow : clBtnFace);
}

void TgComponentEditorComboBox::Click()
{
    // The token is copied first so it can still be read after Click's handlers have freed the
    // combo.
    std::shared_ptr<bool> alive = aliveToken_;
    TComboBox::Click();
    if (*alive && !FBlockingEvents)
        NotifyUserChange(this);
}
