#pragma once
#include <QString>

#include <functional>

class TControl;
class TRoundedEdit;

// Typed entry in the pages' value boxes: Entry runs when Enter is pressed in
// the box (other keys are left alone) and when the box loses the focus. A
// text that cannot be converted (the platform's EConvertError) stops the
// entry there: the message goes to the application's error message for an
// invalid number and the box keeps the text as typed.
// Up and Down run Step with +1 and -1: the box's value one step on, as the
// slider or spinner the box edits steps by its own keys or arrows.
void BindTypedEntry(TRoundedEdit *Box, std::function<void(TRoundedEdit *Box)> Entry,
                    std::function<void(TRoundedEdit *Box, int Direction)> Step);

// The position of Target (a slider, or a spinner) one of its steps on in
// Direction, within its range.
int SteppedPosition(const TControl *Target, int Direction);

// After a refused or unchanged entry: the box shows Text with the caret at
// its end (an End key sent to the box).
void ShowRefused(TRoundedEdit *Box, const QString &Text);
