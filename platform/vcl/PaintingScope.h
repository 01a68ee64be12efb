#pragma once

// While a control paints, its canvas is bound to the painter of the paint
// under way. A loop of events run from there (a modal window, a dialog,
// ProcessMessages) would deliver the window's next paint into that one: such
// a loop refuses to start while a control paints, with EInvalidOperation,
// which the paint's guard reports as any handler's exception (HandlerGuard.h).

// Marks the UI thread as painting for its lifetime.
class TPaintingScope {
public:
    TPaintingScope();
    ~TPaintingScope();
    TPaintingScope(const TPaintingScope &) = delete;
    TPaintingScope &operator=(const TPaintingScope &) = delete;
};

// True while a control paints (on the UI thread).
bool Painting();

// Throws EInvalidOperation "Cannot <What> while a control paints" while a
// control paints; does nothing otherwise.
void RefuseWhilePainting(const char *What);
