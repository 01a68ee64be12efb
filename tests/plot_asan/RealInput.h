#pragma once
// A user's clicks and keys in the lifetime cases: through the X server itself
// (xdotool) when the case runs on an X display, so that the window system's
// focus and activation act on them; through the window's own door offscreen.
#include "UserInput.h"
#include "XInput.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <string>

namespace RealInput {

inline bool OnX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// A click at the centre of what shows of control `c`, where the window
// manager has placed its window.
inline bool Click(const TControl *c)
{
    UserInput::Render();
    return OnX() ? XInput::UserClick(c) : UserInput::Click(c);
}

// A key (an X key name: "Tab", "x") typed on the server's keyboard once
// `window` has the server's focus; true once the program has it.
inline bool Key(QWidget *window, const QString &name, Qt::Key key)
{
    if (OnX())
        return XInput::WaitFocus(window) && XInput::KeyHere(name);
    QWidget *to = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(to, key, Qt::NoModifier);
    return true;
}

// Waits until `window` is the active one, asked for as a user's click on it
// would: true once it is. On an X display that is once the server has given
// it the keyboard focus, as the user sees it: the layer makes a form it shows
// the active window at once, before a window manager has even mapped it.
inline bool Activate(QWidget *window)
{
    window->windowHandle()->requestActivate();
    return PumpUntil([window] { return window->isActiveWindow(); }) && (!OnX() || XInput::WaitFocus(window));
}

// Whether `window` has the keyboard focus where the user types: the server's
// on an X display; offscreen the window system has no other.
inline bool HasFocus(const QWidget *window)
{
    return !OnX() || XInput::FocusWindow() == window->winId();
}

// Waits until the server has let go of `window` (closed, hidden or freed),
// as a program waits before it shows a window again; at once offscreen.
inline bool Withdrawn(WId window)
{
    return !OnX() || PumpUntil([window] { return XInput::Withdrawn(window); });
}

// What the server says of `window` and of its focus, for failure messages.
inline std::string ServerView(WId window)
{
    return OnX() ? XInput::ServerView(window) : std::string();
}
inline std::string ServerView(const QWidget *window)
{
    return window ? ServerView(window->winId()) : std::string();
}

} // namespace RealInput
