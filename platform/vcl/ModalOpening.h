#pragma once

// A window that opens modally takes the mouse from the windows it blocks: Qt
// tells the control under the mouse that the mouse left, and, once the window
// closes, that it came back, though the mouse never moved. A handler of
// OnMouseEnter or OnMouseLeave that opens such a window would be raised again
// by its own window, over and over. While a modal window opens inside this
// scope, a control holds such a leave back until its window is unblocked and
// raises it then only when the mouse is elsewhere (WinControl.cpp).
class TModalOpening {
public:
    TModalOpening();
    ~TModalOpening();
    TModalOpening(const TModalOpening &) = delete;
    TModalOpening &operator=(const TModalOpening &) = delete;
};

// True while a TModalOpening scope runs (on the UI thread).
bool ModalWindowOpening();
