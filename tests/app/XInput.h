#pragma once
// Input through the X server itself (XTEST events, sent by xdotool) for the
// tests on a private X display: a click goes to whatever window the server
// finds under the pointer and a key to the window that has the server's
// keyboard focus, so grabs, popups and the window manager's focus rules act
// on them as on a user's mouse and keyboard. SendKey is the other way a key
// comes: sent to a window by another program (XSendEvent); KeyToWindow, as
// xdotool mixes the two.
#include "PumpEvents.h"
#include "UserInput.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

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

// Runs an X tool to its end while this program's event loop goes on, as
// a program runs beside another: it takes the tool's input as it comes.
inline void RunBeside(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    PumpUntil([&p] { return p.state() == QProcess::NotRunning; }, 120000);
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

// A connection of the test's own to the display; its error state tells
// when there is none.
using Connection = std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t *)>;
inline Connection Connect()
{
    return Connection(xcb_connect(nullptr, nullptr), xcb_disconnect);
}

template <class T>
using Reply = std::unique_ptr<T, void (*)(void *)>;

// The server's reply to a request, none on an error (a window gone
// meanwhile), which is dropped rather than left queued as an event.
template <class T, class Cookie>
Reply<T> Ask(T *(*reply)(xcb_connection_t *, Cookie, xcb_generic_error_t **), xcb_connection_t *c, Cookie cookie)
{
    xcb_generic_error_t *error = nullptr;
    Reply<T> r(reply(c, cookie, &error), std::free);
    std::free(error);
    return r;
}

// The test's standing connection for questions to the server: what a test
// polls for (the focus, a window's state) is asked here, not of an X tool
// started for each question, which cost more than all else such a test did.
inline xcb_connection_t *Asking()
{
    static const Connection c = Connect();
    return c.get();
}

inline xcb_window_t Root(xcb_connection_t *c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

inline xcb_atom_t AtomNamed(xcb_connection_t *c, const char *name)
{
    const auto reply = Ask(xcb_intern_atom_reply, c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The value of `window`'s property `atom` (any type), or none when it has none
// or is no more.
inline Reply<xcb_get_property_reply_t> Property(xcb_connection_t *c, xcb_window_t window, xcb_atom_t atom)
{
    auto reply = Ask(xcb_get_property_reply, c, xcb_get_property(c, 0, window, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024));
    if (reply && reply->type == XCB_ATOM_NONE)
        reply.reset();
    return reply;
}

inline Reply<xcb_get_window_attributes_reply_t> Attributes(xcb_connection_t *c, xcb_window_t window)
{
    return Ask(xcb_get_window_attributes_reply, c, xcb_get_window_attributes(c, window));
}

// The windows of process `pid` (by their _NET_WM_PID) that the server shows,
// at any depth below the root, as `xdotool search --onlyvisible --pid` finds them.
inline std::set<WId> ShownWindowsOf(qint64 pid)
{
    xcb_connection_t *c = Asking();
    std::set<WId> found;
    if (xcb_connection_has_error(c))
        return found;
    const xcb_atom_t pidAtom = AtomNamed(c, "_NET_WM_PID");
    const xcb_window_t root = Root(c);
    std::vector<xcb_window_t> todo{root};
    while (!todo.empty()) {
        const xcb_window_t w = todo.back();
        todo.pop_back();
        const auto tree = Ask(xcb_query_tree_reply, c, xcb_query_tree(c, w));
        if (!tree)
            continue; // gone meanwhile
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        todo.insert(todo.end(), children, children + xcb_query_tree_children_length(tree.get()));
        if (w == root)
            continue;
        const Reply<xcb_get_property_reply_t> owner = Property(c, w, pidAtom);
        if (!owner || owner->format != 32 || xcb_get_property_value_length(owner.get()) < 4 ||
            *static_cast<const uint32_t *>(xcb_get_property_value(owner.get())) != uint32_t(pid))
            continue;
        const Reply<xcb_get_window_attributes_reply_t> a = Attributes(c, w);
        if (a && a->map_state == XCB_MAP_STATE_VIEWABLE)
            found.insert(w);
    }
    return found;
}

// Whether `window` is one the desktop does not manage, as menus are.
inline bool OverridesRedirect(WId window)
{
    const Reply<xcb_get_window_attributes_reply_t> a = Attributes(Asking(), xcb_window_t(window));
    return a && a->override_redirect;
}

// The screen point of `window`'s top left corner, its border's outer corner
// (0, 0 for a window that is no more).
inline QPoint ScreenOrigin(WId window)
{
    xcb_connection_t *c = Asking();
    const auto g = Ask(xcb_get_geometry_reply, c, xcb_get_geometry(c, xcb_window_t(window)));
    if (!g)
        return QPoint();
    const int16_t border = int16_t(g->border_width);
    const auto t = Ask(xcb_translate_coordinates_reply, c,
                       xcb_translate_coordinates(c, xcb_window_t(window), Root(c), int16_t(-border), int16_t(-border)));
    return t ? QPoint(t->dst_x, t->dst_y) : QPoint();
}

// The server's code of the key with the X name `name` ("Return", "Escape",
// "Tab", "space"); 0 when the key or the display is not there.
inline xcb_keycode_t KeyCode(xcb_connection_t *c, const QString &name)
{
    static const std::map<QString, xcb_keysym_t> syms = {
        {"Return", 0xff0d}, {"Escape", 0xff1b}, {"Tab", 0xff09}, {"space", 0x0020}};
    const auto sym = syms.find(name);
    if (sym == syms.end() || xcb_connection_has_error(c))
        return 0;
    const xcb_setup_t *setup = xcb_get_setup(c);
    const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
    const Reply<xcb_get_keyboard_mapping_reply_t> map(
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr), std::free);
    if (!map)
        return 0;
    const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(map.get());
    const int perCode = map->keysyms_per_keycode;
    for (int i = 0; i < count * perCode; ++i)
        if (keysyms[i] == sym->second)
            return xcb_keycode_t(first + i / perCode);
    return 0;
}

// Key events of `name` as another program sends them to the top-level
// window `window` (XSendEvent), in the order of `types`; false when the key
// or the display is not there.
inline bool SendKeyEvents(WId window, const QString &name, std::initializer_list<uint8_t> types)
{
    const Connection c = Connect();
    const xcb_keycode_t code = KeyCode(c.get(), name);
    if (!code)
        return false;
    for (const uint8_t type : types) {
        xcb_key_press_event_t e = {};
        e.response_type = type;
        e.detail = code;
        e.time = XCB_CURRENT_TIME;
        e.root = Root(c.get());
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

// A key as another program sends it to the top-level window `window` (an
// on-screen keyboard, an automation tool): its press and its release sent
// there by XSendEvent, not typed on the server's keyboard, whose state stays
// as it was. Keys by their X names, as Key takes them ("Return", "Escape",
// "Tab"); false when the key or the display is not there.
inline bool SendKey(WId window, const QString &name)
{
    return SendKeyEvents(window, name, {XCB_KEY_PRESS, XCB_KEY_RELEASE});
}

// The release alone sent to `window`, as xdotool sends the release of a
// key typed into a window that closed on its press: the server, which
// never sees it, holds the key down.
inline bool SendRelease(WId window, const QString &name)
{
    return SendKeyEvents(window, name, {XCB_KEY_RELEASE});
}

// Whether a window manager runs on the display.
inline bool Managed()
{
    xcb_connection_t *c = Asking();
    const Reply<xcb_get_property_reply_t> check = Property(c, Root(c), AtomNamed(c, "_NET_SUPPORTING_WM_CHECK"));
    return check && xcb_get_property_value_length(check.get()) > 0;
}

// The top-level `window` closed as its title bar's close box closes it:
// asked of the window manager where one runs (_NET_CLOSE_WINDOW), else the
// request a manager sends sent to the window itself (WM_DELETE_WINDOW).
// False when the display is not there.
inline bool CloseByManager(WId window)
{
    const Connection c = Connect();
    if (xcb_connection_has_error(c.get()))
        return false;
    const auto atom = [&c](const char *name) { return AtomNamed(c.get(), name); };
    const xcb_window_t root = Root(c.get());
    const bool managed = Managed();
    xcb_client_message_event_t e = {};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = xcb_window_t(window);
    if (managed) {
        e.type = atom("_NET_CLOSE_WINDOW");
        e.data.data32[0] = XCB_CURRENT_TIME;
        e.data.data32[1] = 2; // asked by the user's own tool
    } else {
        e.type = atom("WM_PROTOCOLS");
        e.data.data32[0] = atom("WM_DELETE_WINDOW");
        e.data.data32[1] = XCB_CURRENT_TIME;
    }
    const uint32_t mask =
        managed ? XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY : XCB_EVENT_MASK_NO_EVENT;
    const xcb_void_cookie_t sent = xcb_send_event_checked(c.get(), 0, managed ? root : xcb_window_t(window), mask,
                                                          reinterpret_cast<const char *>(&e));
    const Reply<xcb_generic_error_t> error(xcb_request_check(c.get(), sent), std::free);
    return !error;
}

// A key as xdotool sends it to a window (`xdotool key --window`, the way
// of many on-screen keyboards and scripts): its press and its release each
// typed on the server's keyboard (XTest) while `window` has the server's
// focus, else sent to the window (XSendEvent). A window that closes on the
// press has lost the focus by the release, which the server then never
// sees: it holds the key down.
inline void KeyToWindow(WId window, const QString &name)
{
    RunBeside("xdotool", {"key", "--window", QString::number(window), name});
}

// Whether the server holds the key down: pressed on its keyboard and not
// released there. It repeats a held key to the window with the focus, and
// takes the next press of it for one more repeat: one it swallows while it
// repeats the key itself.
inline bool Held(const QString &name)
{
    const Connection c = Connect();
    const xcb_keycode_t code = KeyCode(c.get(), name);
    const Reply<xcb_query_keymap_reply_t> keys(
        code ? xcb_query_keymap_reply(c.get(), xcb_query_keymap(c.get()), nullptr) : nullptr, std::free);
    return keys && (keys->keys[code / 8] >> (code % 8) & 1);
}

// The key pressed down, or let up, on the server's keyboard (XTest): held
// between the two, the server repeats it as it does a user's.
inline void Press(const QString &name)
{
    Run("xdotool", {"keydown", name});
}

inline void Release(const QString &name)
{
    Run("xdotool", {"keyup", name});
}

// Counts the presses of a key that the server hands to the top-level
// `window` from now on: the test's own copy of each (every client that
// asks for a window's keys gets them).
class KeyWatch {
public:
    KeyWatch(WId window, const QString &name) : c_(Connect()), code_(KeyCode(c_.get(), name))
    {
        const uint32_t mask = XCB_EVENT_MASK_KEY_PRESS;
        if (code_)
            xcb_change_window_attributes(c_.get(), xcb_window_t(window), XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c_.get());
    }
    // The presses that came so far.
    int Presses()
    {
        while (xcb_generic_event_t *e = code_ ? xcb_poll_for_event(c_.get()) : nullptr) {
            if ((e->response_type & 0x7f) == XCB_KEY_PRESS &&
                reinterpret_cast<xcb_key_press_event_t *>(e)->detail == code_)
                ++presses_;
            std::free(e);
        }
        return presses_;
    }

private:
    Connection c_;
    xcb_keycode_t code_;
    int presses_ = 0;
};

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

// Counts the presses and the releases of the key `key` (a Qt key) that
// this program is handed from now on, wherever they go.
class KeysHere : public QObject {
public:
    explicit KeysHere(int key) : key_(key) { QCoreApplication::instance()->installEventFilter(this); }
    int presses = 0, releases = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // Once, as the window system hands it to a window (a key then goes
        // on to widgets, from one to its parent).
        if (watched->isWindowType() && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) &&
            static_cast<QKeyEvent *>(e)->key() == key_)
            ++(e->type() == QEvent::KeyPress ? presses : releases);
        return false;
    }

private:
    int key_;
};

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

// A key sent to this program's top-level `window` as xdotool sends it;
// true once the program has it.
inline bool KeyToWindowHere(const QWidget *window, const QString &name)
{
    return KeyArrives([&] {
        KeyToWindow(window->winId(), name);
        return true;
    });
}

// Text typed key by key, to the window with the focus.
inline void Type(const QString &text)
{
    Run("xdotool", {"type", text});
}

// The window that holds the server's keyboard focus (0: none), as xdotool
// names it: the client window at or above the focus (the one the window
// manager marked with WM_STATE), else the focus itself.
inline WId FocusWindow()
{
    xcb_connection_t *c = Asking();
    if (xcb_connection_has_error(c))
        return 0;
    const auto focus = Ask(xcb_get_input_focus_reply, c, xcb_get_input_focus(c));
    if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return 0;
    const xcb_atom_t state = AtomNamed(c, "WM_STATE");
    const xcb_window_t root = Root(c);
    for (xcb_window_t w = focus->focus; w != XCB_NONE && w != root;) {
        if (Property(c, w, state))
            return w;
        const auto tree = Ask(xcb_query_tree_reply, c, xcb_query_tree(c, w));
        w = tree ? tree->parent : XCB_NONE;
    }
    return focus->focus;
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
    const Reply<xcb_get_window_attributes_reply_t> a = Attributes(Asking(), xcb_window_t(window));
    return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
}

inline bool Viewable(const QWidget *window) { return Viewable(window->winId()); }

// The ICCCM state that the window manager wrote on the top-level `window`
// (0 Withdrawn, 1 Normal, 3 Iconic); -1 when it wrote none (no manager runs,
// the manager has not taken the window in or has let go of it) or the window
// is no more.
inline int WmState(WId window)
{
    xcb_connection_t *c = Asking();
    const Reply<xcb_get_property_reply_t> state = Property(c, xcb_window_t(window), AtomNamed(c, "WM_STATE"));
    if (!state || state->format != 32 || xcb_get_property_value_length(state.get()) < 4)
        return -1;
    return int(*static_cast<const uint32_t *>(xcb_get_property_value(state.get())));
}

// Whether the top-level `window` is withdrawn, as ICCCM has a client wait
// for before it maps the window again: unmapped, and let go of by the window
// manager. A window mapped again before that may stay unmapped for good: the
// manager takes the new map for the old one's, then withdraws the window.
// (A window whose first map the manager has not taken in yet looks the same:
// ask once the server has shown it.)
inline bool Withdrawn(WId window)
{
    return !Viewable(window) && WmState(window) <= 0;
}

// What the server says of the top-level `window` and of its keyboard focus,
// for failure messages: "window 0x.. unmapped, WM_STATE 1; focus on 0x.. (title)".
inline std::string ServerView(WId window)
{
    return "window 0x" + QString::number(window, 16).toStdString() + (Viewable(window) ? " viewable" : " unmapped") +
           ", WM_STATE " + std::to_string(WmState(window)) + "; focus on 0x" +
           QString::number(FocusWindow(), 16).toStdString() + " (" + FocusName() + ")";
}

// Waits until the server's keyboard focus is on the top-level `window`.
inline bool WaitFocus(const QWidget *window, int timeoutMs = 30000)
{
    return PumpUntil([window] { return FocusWindow() == window->winId(); }, timeoutMs);
}

inline bool OnX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Waits until the server shows the top-level `window` where Qt knows it: a
// window manager first takes it in (it frames it, then places it), which a
// loaded machine may take seconds to do. False when it never does.
inline bool WaitPlaced(const QWidget *window, int timeoutMs = 30000)
{
    const bool managed = Managed() && !OverridesRedirect(window->winId());
    return PumpUntil(
        [window, managed] {
            xcb_connection_t *c = Asking();
            return Viewable(window) && (!managed || Property(c, xcb_window_t(window->winId()),
                                                              AtomNamed(c, "_NET_FRAME_EXTENTS"))) &&
                   ScreenOrigin(window->winId()) == window->mapToGlobal(QPoint(0, 0));
        },
        timeoutMs);
}

// A click at the centre of what shows of `w` where the user's mouse goes: on
// an X display through the server, once its window is placed, elsewhere
// through the window system's door (UserInput). False when nothing of it
// shows, or its window is never placed.
inline bool UserClick(QWidget *w)
{
    if (!OnX())
        return UserInput::Click(w);
    const QRect r = w ? UserInput::VisibleRect(w) : QRect();
    if (r.isEmpty() || !WaitPlaced(w->window()))
        return false;
    ClickAt(w->window()->mapToGlobal(r.center()));
    return true;
}
inline bool UserClick(const TControl *c)
{
    if (!OnX())
        return UserInput::Click(c);
    QWidget *window = nullptr;
    if (UserInput::VisibleRect(c, &window).isEmpty() || !WaitPlaced(window))
        return false;
    return Click(c);
}

} // namespace XInput
