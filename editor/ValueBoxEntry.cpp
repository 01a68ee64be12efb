/*
 * Sets up a rounded edit box for typed numeric entry. BindTypedEntry sends Enter and loss of focus
 * through Run, which shows a conversion error as the application's exception message, and sends Up
 * and Down to Step. SteppedPosition gives a slider's or spinner's next position within its range,
 * and ShowRefused puts text back into the box.
 */
#include "ValueBoxEntry.h"

#include "Application.h"
#include "Exceptions.h"
#include "RoundedControls.h"
#include "SmTrackBar.h"
#include "UpDown.h"
#include "VirtualKeys.h"

#include <algorithm>

namespace {

void Run(TRoundedEdit *Box, const std::function<void(TRoundedEdit *)> &Entry)
{
    try {
        Entry(Box);
    } catch (const EConvertError &e) {
        Application->ShowException(e.Message());
    }
}

} // namespace

void BindTypedEntry(TRoundedEdit *Box, std::function<void(TRoundedEdit *Box)> Entry,
                    std::function<void(TRoundedEdit *Box, int Direction)> Step)
{
    Box->OnKeyDown = [Box, Entry, Step](TObject *, Word &Key, TShiftState) {
        if (Key == VK_RETURN) {
            Run(Box, Entry);
        } else if (Key == VK_UP || Key == VK_DOWN) {
            const int direction = Key == VK_UP ? 1 : -1;
            // Clearing Key marks the arrow as handled, so Step alone acts on it.
            Key = 0;
            Step(Box, direction);
        }
    };
    Box->OnExit = [Box, Entry](TObject *) { Run(Box, Entry); };
}

int SteppedPosition(const TControl *Target, int Direction)
{
    if (auto *s = dynamic_cast<const TCustomTrackBar *>(Target))
        return std::clamp(s->Position() + Direction, s->Min(), s->Max());
    if (auto *u = dynamic_cast<const TUpDown *>(Target))
        return std::clamp(u->Position() + Direction * u->Increment(), u->Min(), u->Max());
    // Any other kind of control gives 0, not its current position.
    return 0;
}

void ShowRefused(TRoundedEdit *Box, const QString &Text)
{
    Box->SetText(Text);
    // A key-down and key-up pair of End moves the caret after the text just set.
    Box->Edit()->Perform(WM_KEYDOWN, VK_END);
    Box->Edit()->Perform(WM_KEYUP, VK_END);
}
