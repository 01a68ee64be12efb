#pragma once
// A user's clicks and keys in the lifetime cases: through the X server itself
// (xdotool) when the case runs on an X display, so that the window system's
// focus and activation act on them; through the window's own door offscreen.
#include "UserInput.h"
#include "XInput.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace RealInput {

inline bool OnX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// A click at the centre of what shows of control `c`.
inline bool Click(const TControl *c)
{
    UserInput::Render();
    return OnX() ? XInput::Click(c) : UserInput::Click(c);
}

// A key (an X key name: "Tab", "x") for `window`: typed on the server's
// keyboard once the window has it, else (a window manager on a busy machine
// may be slow to hand it over) sent to the window by another program, as
// xdotool does; true once the program has the key.
inline bool Key(QWidget *window, const QString &name, Qt::Key key)
{
    if (OnX())
        return XInput::WaitFocus(window, 5000) ? XInput::KeyHere(name) : XInput::SendKeyHere(window, name);
    QWidget *to = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(to, key, Qt::NoModifier);
    return true;
}

// Waits until `window` is the active one, asked for as a user's click on it
// would: true once it is.
inline bool Activate(QWidget *window)
{
    window->windowHandle()->requestActivate();
    return PumpUntil([window] { return window->isActiveWindow(); });
}

} // namespace RealInput
