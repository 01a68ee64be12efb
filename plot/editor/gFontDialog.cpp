#include "gFontDialog.h"

#include "Control.h"
#include "FreeWatch.h"
#include "gFontDialogForm.h"

#include <QFontInfo>

#include <memory>

namespace {

// The font window over the form of Owner, a control; false when cancelled,
// or freed with that form while it asked.
bool AskInWindow(TComponent *Owner, QFont &Chosen, TColor &Colour)
{
    // Owned by the Owner's form, so that it stands over that window.
    auto *control = dynamic_cast<TControl *>(Owner);
    auto form = std::make_unique<TgFontDialogForm>(control ? GetParentForm(control) : nullptr);
    form->SetChosenFont(Chosen);
    form->SetChosenColor(Colour);
    bool ok = false;
    if (!form->Outlives([&] { ok = form->ShowModal() == mrOk; })) {
        (void)form.release(); // went with its owner
        return false;
    }
    if (ok) {
        Chosen = form->ChosenFont();
        Colour = form->ChosenColor();
    }
    return ok;
}

} // namespace

std::function<bool(const TgFontDialog &Dialog, QFont &Chosen, TColor &ChosenColor)> TgFontDialog::Runner;

bool TgFontDialog::Execute()
{
    const QFont start = FFont.ToQFont();
    QFont chosen = start;
    TColor colour = FFont.Color();
    bool ok = false;
    const auto ask = [&] { ok = Runner ? Runner(*this, chosen, colour) : AskInWindow(Owner(), chosen, colour); };
    // A handler may free this question, or its owner with it, while it asks.
    if (!ComponentOutlivesCall(this, ask) || !ok)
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
