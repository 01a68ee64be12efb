/*
 * Binds typed entry for the mix level boxes of outputs 4 to 11 and inputs A to D. Each box, on
 * commit, parses dB text into the matching up-down spinner, or steps the spinner by one, and then
 * shows the spinner's read-back position as text. Build does nothing but Bind.
 */
#include "MixLevelEntry.h"

#include "DynamicsText.h"
#include "PageHost.h"
#include "PageNames.h"
#include "RoundedControls.h"
#include "TypedEntry.h"
#include "UpDown.h"
#include "ValueBoxEntry.h"

void MixLevelEntry::Build(TWinControl *)
{
    Bind();
}

void MixLevelEntry::Bind()
{
    for (int output = 4; output < 12; ++output)
        for (int input = 0; input < 4; ++input) {
            const QString letter(QChar('A' + input));
            // A box is named "cvd", the input letter, "MatrixOut" and the output's suffix; a
            // missing one is skipped.
            auto *box = PageNames::Find<TRoundedEdit>(host, "cvd" + letter + "MatrixOut" + PageNames::Suffix(output));
            if (!box)
                continue;
            // The %1 is left in the name and filled when the handler runs with the letter from the
            // box's Tag, so each box's Tag must hold its input index 0..3.
            const QString spinner = "udMixGain%1Out" + PageNames::Suffix(output);
            BindTypedEntry(box, [this, spinner](TRoundedEdit *b) {
                auto *target = PageNames::Find<TUpDown>(host, spinner.arg(QChar('A' + b->Tag())));
                if (!target)
                    return;
                const int current = target->Position();
                // The text is parsed against the mix dB scale, with the current position given to
                // the parser.
                const TypedEntry::Result r = TypedEntry::DbPosition(b->Text(), TypedEntry::DbField::Mix, current);
                b->SetText("");
                if (!r.accepted) {
                    ShowRefused(b, MixText(current));
                    return;
                }
                target->SetPosition(r.position);
                b->SetText(MixText(target->Position()));
            }, [this, spinner](TRoundedEdit *b, int Direction) {
                auto *target = PageNames::Find<TUpDown>(host, spinner.arg(QChar('A' + b->Tag())));
                if (!target)
                    return;
                target->SetPosition(SteppedPosition(target, Direction));
                b->SetText(MixText(target->Position()));
            });
        }
}
