#pragma once
// Input through the X server itself (XTEST events, sent by xdotool) for the
// tests on a private X display: a click goes to whatever window the server
// finds under the pointer and a key to the window that has the server's
// keyboard focus, so grabs, popups and the window manager's focus rules act
// on them as on a user's mouse and keyboard. SendKey is the other way a key
// comes: sent to a window by another program (XSendEvent).
#include "PumpEvents.h"
#include "UserInput.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QEvent>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdlib>
#include <map>
#include <memory>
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

// Keys by their X names ("Return", "Escape"), to the window with the focus.
inline void Key(const QString &name)
{
    Run("xdotool", {"key", name});
}

// A key as another program sends it to the top-level window `window` (an
// on-screen keyboard, an automation tool): its press and its release sent
// there by XSendEvent, not typed on the server's keyboard, whose state stays
// as it was. Keys by their X names, as Key takes them ("Return", "Escape",
// "Tab"); false when the key or the display is not there.
inline bool SendKey(WId window, const QString &name)
{
    static const std::map<QString, xcb_keysym_t> syms = {{"Return", 0xff0d}, {"Escape", 0xff1b}, {"Tab", 0xff09}};
    const auto sym = syms.find(name);
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t *)> c(xcb_connect(nullptr, nullptr),
                                                                             xcb_disconnect);
    if (sym == syms.end() || xcb_connection_has_error(c.get()))
        return false;
    const xcb_setup_t *setup = xcb_get_setup(c.get());
    const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, void (*)(void *)> map(
        xcb_get_keyboard_mapping_reply(c.get(), xcb_get_keyboard_mapping(c.get(), setup->min_keycode, count), nullptr),
        std::free);
    if (!map)
        return false;
    const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(map.get());
    const int perCode = map->keysyms_per_keycode;
    xcb_keycode_t code = 0;
    for (int i = 0; i < count * perCode && !code; ++i)
        if (keysyms[i] == sym->second)
            code = xcb_keycode_t(first + i / perCode);
    if (!code)
        return false;
    for (const uint8_t type : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
        xcb_key_press_event_t e = {};
        e.response_type = type;
        e.detail = code;
        e.time = XCB_CURRENT_TIME;
        e.root = xcb_setup_roots_iterator(setup).data->root;
        e.event = xcb_window_t(window);
        e.child = XCB_NONE;
        e.same_screen = 1;
        const uint32_t mask = type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE;
        // Checked: the server has taken it before the connection closes,
        // which would drop what it had not read yet.
        const xcb_void_cookie_t sent =
            xcb_send_event_checked(c.get(), 1, xcb_window_t(window), mask, reinterpret_cast<const char *>(&e));
        if (xcb_generic_error_t *error = xcb_request_check(c.get(), sent)) {
            std::free(error);
            return false;
        }
    }
    return true;
}

// Returns once this program has been handed the key that Send sends (Qt
// reads the server's events on a thread of its own, which a busy machine may
// leave waiting); false when it never came.
template <class Send>
bool KeyArrives(Send send)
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
    const bool sent = send();
    const bool came = sent && PumpUntil([&arrival] { return arrival.came; });
    QCoreApplication::instance()->removeEventFilter(&arrival);
    return came;
}

// A key to a window of this program, the one with the server's focus,
// typed on the server's keyboard; true once the program has it.
inline bool KeyHere(const QString &name)
{
    return KeyArrives([&name] {
        Key(name);
        return true;
    });
}

// A key sent to this program's top-level `window` by another program; true
// once the program has it.
inline bool SendKeyHere(const QWidget *window, const QString &name)
{
    return KeyArrives([&] { return SendKey(window->winId(), name); });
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

// Whether the server shows the top-level window: mapped, and viewable (a
// window that is no more is not).
inline bool Viewable(WId window)
{
    return Run("xwininfo", {"-id", QString::number(window)}).contains("Map State: IsViewable");
}

inline bool Viewable(const QWidget *window) { return Viewable(window->winId()); }

// Waits until the server's keyboard focus is on the top-level `window`.
inline bool WaitFocus(const QWidget *window, int timeoutMs = 30000)
{
    return PumpUntil([window] { return FocusWindow() == window->winId(); }, timeoutMs);
}

} // namespace XInput
