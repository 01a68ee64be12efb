#include "HeldKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <unordered_map>
#include <utility>

namespace {

// Whether the X server has the key of X code Code up now; false where no
// X server answers (another window system), as nothing is known then.
bool ServerHasUp(quint32 Code)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c || Code == 0 || Code > 255)
        return false;
    xcb_query_keymap_reply_t *keys = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
    if (!keys)
        return false;
    const bool up = !(keys->keys[Code / 8] >> (Code % 8) & 1);
    std::free(keys);
    return up;
}

class HeldKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    struct Hold {
        QPointer<QWindow> window; // where it may act; none once that window let go
        bool released = false;    // the key's last event was a release
        ulong releasedAt = 0;     // that release's time
        bool unseen = false;      // released by a sent release, which the server never saw
    };
    // The window a key handed to Window reaches, as Qt's widgets route it:
    // a widget that grabbed the keyboard, else the open popup, else Window.
    static QWindow *Receiver(QWindow *Window);
    // The key's identity across a hold: the physical key where the window
    // system names it (Shift may change Qt's key between press and release).
    static quint64 Id(const QKeyEvent &Key);
    bool Judge(QWindow *Window, QKeyEvent &Key);
    // Hands Receiver the press that the server swallowed before Release;
    // false when Window went meanwhile. May run any handler.
    bool PressBefore(QWindow *Window, QWindow *Receiver, const QKeyEvent &Release);

    std::unordered_map<quint64, Hold> holds_;
    // The press PressBefore hands on, judged already: its address, compared
    // while it is delivered and never followed.
    quintptr pressing_ = 0;
};

QWindow *HeldKeys::Receiver(QWindow *Window)
{
    QWidget *grabber = QWidget::keyboardGrabber();
    QWidget *to = grabber ? grabber->window() : QApplication::activePopupWidget();
    QWindow *handle = to ? to->windowHandle() : nullptr;
    return handle ? handle : Window;
}

quint64 HeldKeys::Id(const QKeyEvent &Key)
{
    return Key.nativeScanCode() ? Key.nativeScanCode() : (quint64(1) << 32) | quint32(Key.key());
}

bool HeldKeys::Judge(QWindow *Window, QKeyEvent &Key)
{
    const quint64 id = Id(Key);
    Hold &hold = holds_[id];
    QWindow *receiver = Receiver(Window);
    const bool native = Key.nativeScanCode() != 0, sent = native && Key.timestamp() == 0;
    if (Key.type() == QEvent::KeyRelease) {
        if (sent) {
            hold.unseen = true;
        } else if (hold.unseen && ServerHasUp(Key.nativeScanCode())) {
            hold.unseen = false;
            hold.window = receiver;
            if (!PressBefore(Window, receiver, Key))
                return true;
        }
        Hold &now = holds_[id]; // the press's handlers may have added holds
        now.released = true;
        now.releasedAt = Key.timestamp();
        return now.window != Receiver(Window);
    }
    const bool paired = native && !sent && hold.released && quint32(Key.timestamp() - hold.releasedAt) <= 1;
    hold.released = false;
    // Qt marks a sent press that comes among the server's repeats of its key
    // as one of them; nothing but the server repeats a key.
    if (sent || (!Key.isAutoRepeat() && !paired)) {
        hold.window = receiver;
        hold.unseen = hold.unseen && sent;
        return false;
    }
    return hold.window != receiver;
}

bool HeldKeys::PressBefore(QWindow *Window, QWindow *Receiver, const QKeyEvent &Release)
{
    QPointer<QWindow> alive(Window);
    QKeyEvent press(QEvent::KeyPress, Release.key(), Release.modifiers(), Release.nativeScanCode(),
                    Release.nativeVirtualKey(), Release.nativeModifiers(), Release.text());
    press.setTimestamp(Release.timestamp());
    const quintptr outer = std::exchange(pressing_, reinterpret_cast<quintptr>(&press));
    QCoreApplication::sendEvent(Receiver, &press);
    pressing_ = outer;
    return alive;
}

bool HeldKeys::eventFilter(QObject *Watched, QEvent *Event)
{
    if (!Watched->isWindowType())
        return false;
    auto *window = static_cast<QWindow *>(Watched);
    switch (Event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (reinterpret_cast<quintptr>(Event) == pressing_)
            return false;
        // True swallows the key: it is not this window's.
        return Judge(window, *static_cast<QKeyEvent *>(Event));
    case QEvent::Hide:
    case QEvent::FocusOut:
        for (auto &[id, hold] : holds_)
            if (hold.window == window)
                hold.window = nullptr;
        return false;
    default:
        return false;
    }
}

} // namespace

void WatchHeldKeys()
{
    static QPointer<HeldKeys> watch;
    if (watch || !qApp)
        return;
    watch = new HeldKeys(qApp);
    qApp->installEventFilter(watch);
}
