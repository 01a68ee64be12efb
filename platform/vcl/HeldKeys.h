#pragma once

// A key acts only in the window where it went down. Each hold of a key
// begins with a fresh press (one that repeats no held key) and belongs to the
// window that press reaches: the open popup menu, else the window the window
// system gives the key to. It stays that window's while the window stays
// shown and keeps the keyboard; once the window hides or loses the keyboard,
// the hold belongs to no window. A repeat of the key, and its release, reach
// only the window the hold belongs to: in any other window (one opened, or
// given the keyboard, while the key was held) they go nowhere, so a held key
// neither closes a dialog nor clicks its buttons nor confirms a question,
// whichever window it went down in. The next fresh press acts again: a key
// released and pressed again in the new window is that window's. Holding a
// key within one window repeats there as ever (typing, moving a selection).
//
// A repeat is a press that Qt marks as auto-repeated, or a press from the
// window system (it carries a native key code) that the server stamped at
// the time of the same key's release just before it: X sends each repeat
// of a held key as a release and a press made together, which Qt marks only
// when it has read both by the time it takes the release. The stamps are
// the server's, made as it repeats the key, so a program that reads them
// late finds them as close as ever; they may straddle one tick of the
// server's clock (a millisecond), while a release and a fresh press that a
// user types lie far apart. Keys sent with no time (XSendEvent) are taken
// for repeats only where Qt marks them.
//
// Judged for every key event the window system hands a window of the
// program, before it reaches the window's widgets (shortcuts, which Qt
// tries before it hands the key over, are not judged); keys handed to a
// widget directly (QCoreApplication::sendEvent) are not. Set up once per
// application by the first form made.
void WatchHeldKeys();
