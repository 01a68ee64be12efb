#include "HeldKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <unordered_map>

namespace {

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
    };
    // The window a key handed to Window reaches, as Qt's widgets route it:
    // a widget that grabbed the keyboard, else the open popup, else Window.
    static QWindow *Receiver(QWindow *Window);
    // The key's identity across a hold: the physical key where the window
    // system names it (Shift may change Qt's key between press and release).
    static quint64 Id(const QKeyEvent &Key);
    bool Judge(QWindow *Window, QKeyEvent &Key);

    std::unordered_map<quint64, Hold> holds_;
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
    Hold &hold = holds_[Id(Key)];
    QWindow *receiver = Receiver(Window);
    if (Key.type() == QEvent::KeyRelease) {
        hold.released = true;
        hold.releasedAt = Key.timestamp();
        return hold.window != receiver;
    }
    const bool paired = Key.nativeScanCode() && hold.released && Key.timestamp() != 0 &&
                        quint32(Key.timestamp() - hold.releasedAt) <= 1;
    hold.released = false;
    if (!Key.isAutoRepeat() && !paired) {
        hold.window = receiver;
        return false;
    }
    return hold.window != receiver;
}

bool HeldKeys::eventFilter(QObject *Watched, QEvent *Event)
{
    if (!Watched->isWindowType())
        return false;
    auto *window = static_cast<QWindow *>(Watched);
    switch (Event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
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
