#pragma once
// Input through the X server itself (XTEST events, sent by xdotool) for the
// tests on a private X display: a click goes to whatever window the server
// finds under the pointer and a key to the window that has the server's
// keyboard focus, so grabs, popups and the window manager's focus rules act
// on them as on a user's mouse and keyboard.
#include "PumpEvents.h"
#include "UserInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenuBar>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <string>

namespace XInput {

// Runs an X tool to its end, however long a busy machine takes, and returns
// what it printed.
inline QString Run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(-1);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

inline QString Id(const QWidget *window)
{
    return QString::number(window->winId());
}

// A click of `button` (1 left, 3 right) at the screen point `at`, the
// pointer moved there first.
inline void ClickAt(QPoint at, int button = 1)
{
    Run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click",
                    QString::number(button)});
}

// A click at the centre of what shows of control `c`; false when nothing shows.
inline bool Click(const TControl *c, int button = 1)
{
    QWidget *window = nullptr;
    const QRect r = UserInput::VisibleRect(c, &window);
    if (r.isEmpty())
        return false;
    ClickAt(window->mapToGlobal(r.center()), button);
    return true;
}

// A click where the menu bar shows the title of `item`, an entry of the bar
// itself; false when the bar shows none.
inline bool ClickBar(QMenuBar *bar, TMenuItem *item)
{
    for (QAction *a : bar->actions())
        if (a->isVisible() && a->text() == item->Caption()) {
            ClickAt(bar->mapToGlobal(bar->actionGeometry(a).center()));
            return true;
        }
    return false;
}

// Keys by their X names ("Return", "Escape"), to the window with the focus.
inline void Key(const QString &name)
{
    Run("xdotool", {"key", name});
}

// A key to a window of this program, the one with the server's focus:
// returns once the program has been handed the key (Qt reads the server's
// events on a thread of its own, which a busy machine may leave waiting);
// false when it never came.
inline bool KeyHere(const QString &name)
{
    struct Arrival : QObject {
        bool came = false;
        bool eventFilter(QObject *, QEvent *e) override
        {
            // A key that a shortcut takes comes as its override alone.
            came = came || e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride;
            return false;
        }
    } arrival;
    QCoreApplication::instance()->installEventFilter(&arrival);
    Key(name);
    const bool came = PumpUntil([&arrival] { return arrival.came; });
    QCoreApplication::instance()->removeEventFilter(&arrival);
    return came;
}

// Text typed key by key, to the window with the focus.
inline void Type(const QString &text)
{
    Run("xdotool", {"type", text});
}

// The window that holds the server's keyboard focus (0: none).
inline WId FocusWindow()
{
    return Run("xdotool", {"getwindowfocus"}).toULongLong();
}

// The title of the window with the keyboard focus, for failure messages.
inline std::string FocusName()
{
    return Run("xdotool", {"getwindowfocus", "getwindowname"}).toStdString();
}

// Waits until the server's keyboard focus is on the top-level `window`.
inline bool WaitFocus(const QWidget *window, int timeoutMs = 30000)
{
    return PumpUntil([window] { return FocusWindow() == window->winId(); }, timeoutMs);
}

} // namespace XInput
