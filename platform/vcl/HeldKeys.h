#pragma once

// A key acts only in the window where it went down. A fresh press (one that
// repeats no held key) gives the hold to the window it reaches: the open
// popup, else the window the window system gives it to; the hold ends there
// when that window hides or loses the keyboard. The key's repeats and its
// release reach only that window and go nowhere else, so a key held into a
// dialog (or held while one opens) neither closes it, nor clicks its
// buttons, nor confirms it; pressed again, the key acts. Held within one
// window, a key repeats there as ever.
//
// A repeat is a press that Qt marks as auto-repeated, or a press from the
// window system (with a native key code) that the server stamped at the
// time of the same key's release just before it: X sends each repeat as a
// release and a press made together, which Qt marks only when it has read
// both by the time it takes the release. The stamps are the server's, so a
// program that reads them late finds them as close as ever; they may
// straddle one tick of the server's clock (a millisecond), while a user's
// release and fresh press lie far apart. A key sent with no time
// (XSendEvent) is always a fresh press: Qt marks one that comes among the
// server's repeats of its key as one of them.
//
// A sent release lets the key go here, though the server, which never saw
// it, holds the key still (xdotool sends the release of a key it typed into
// a window that closed on the press). The server then takes the next press
// of the key for one more repeat and sends nothing; only the release that
// ends its hold comes. That release is handed on behind the press the
// server swallowed, so the key acts once more where it is pressed again.
//
// Judged as the window system hands a key to a window of the program, after
// Qt has tried its shortcuts; keys sent to a widget directly are not.
// Set up once per application by the first form made.
void WatchHeldKeys();
