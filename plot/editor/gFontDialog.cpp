#include "gFontDialog.h"

#include "Control.h"
#include "gFontDialogForm.h"

#include <QFontInfo>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Tells which of the components it watches were freed.
class TFreeWatch : public TComponent {
public:
    TFreeWatch() : TComponent(nullptr) {}
    void Watch(TComponent *C) { C->FreeNotification(this); }
    bool Freed(const TComponent *C) const { return std::find(FFreed.begin(), FFreed.end(), C) != FFreed.end(); }

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove)
            FFreed.push_back(AComponent);
    }

private:
    std::vector<const TComponent *> FFreed;
};

} // namespace

std::function<bool(const TgFontDialog &Dialog, QFont &Chosen, TColor &ChosenColor)> TgFontDialog::Runner;

bool TgFontDialog::Execute()
{
    const QFont start = FFont.ToQFont();
    QFont chosen = start;
    TColor colour = FFont.Color();
    bool ok = false;
    if (Runner) {
        ok = Runner(*this, chosen, colour);
    } else {
        // Owned by the Owner's form, so that it stands over that window. A
        // handler may free that form, or the Owner and this question with
        // it, while the window asks: the watch tells which went.
        auto *control = dynamic_cast<TControl *>(Owner());
        auto form = std::make_unique<TgFontDialogForm>(control ? GetParentForm(control) : nullptr);
        form->SetChosenFont(start);
        form->SetChosenColor(colour);
        TFreeWatch watch;
        watch.Watch(form.get());
        watch.Watch(this);
        ok = form->ShowModal() == mrOk;
        const bool formFreed = watch.Freed(form.get());
        if (formFreed)
            (void)form.release(); // went with its owner
        if (watch.Freed(this) || formFreed)
            return false; // nothing of the question to read
        chosen = form->ChosenFont();
        colour = form->ChosenColor();
    }
    if (!ok)
        return false;
    // The face the font resolved to counts as the same face.
    if (chosen.family() != start.family() && chosen.family() != QFontInfo(start).family())
        FFont.SetName(chosen.family());
    const int pixels = chosen.pixelSize() > 0 ? chosen.pixelSize() : QFontInfo(chosen).pixelSize();
    FFont.SetHeight(-pixels);
    TFontStyles style;
    if (chosen.weight() > 400)
        style.Include(fsBold);
    if (chosen.italic())
        style.Include(fsItalic);
    if (chosen.underline())
        style.Include(fsUnderline);
    if (chosen.strikeOut())
        style.Include(fsStrikeOut);
    FFont.SetStyle(style);
    FFont.SetColor(colour);
    return true;
}
