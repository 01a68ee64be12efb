/*
 * Runs the colour question and copies an accepted, valid answer into FColor. The question goes
 * through Runner when one is set, or else through a modal QColorDialog parented to the owner's
 * widget when the owner is a windowed control. Nothing changes if the question frees the
 * component, is declined, or returns an invalid colour.
 */
#include "gColorDialog.h"

#include "FreeWatch.h"
#include "ModalDialog.h"
#include "WinControl.h"

#include <QColorDialog>

std::function<bool(const TgColorDialog &Dialog, QColor &Chosen)> TgColorDialog::Runner;

bool TgColorDialog::Execute()
{
    // Every custom slot is reset to white before each question, so custom colours picked in an
    // earlier question are not offered.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, QColor(Qt::white));
    QColor chosen = ToQColor(FColor);
    bool ok = false;
    const auto ask = [&] {
        if (Runner) {
            ok = Runner(*this, chosen);
            return;
        }
        auto *owner = dynamic_cast<TWinControl *>(Owner());
        TModalDialog<QColorDialog> dialog(owner ? owner->Widget() : nullptr);
        dialog->setCurrentColor(chosen);
        ok = dialog.Exec();
        if (ok)
            chosen = dialog->selectedColor();
    };
    // A handler may free this question, or its owner with it, while it asks.
    if (!ComponentOutlivesCall(this, ask) || !ok || !chosen.isValid())
        return false;
    FColor = FromQColor(chosen);
    return true;
}
