#pragma once
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <functional>

// Runs the UI event loop until pred() holds or timeoutMs passes; returns pred().
// For tests: events are handled at least every few milliseconds. The default
// deadline leaves room for a machine busy with twice as many tests as cores.
template <class Pred>
bool PumpUntil(Pred pred, int timeoutMs = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > timeoutMs)
            return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

inline void PumpFor(int ms)
{
    PumpUntil([] { return false; }, ms);
}

// Runs the UI event loop until it has had nothing to do for quietMs: no event
// posted, no timer due, no paint asked for. False when it is still busy after
// timeoutMs (something keeps asking for more) or as soon as giveUp() holds.
// Quiet is judged only right after a pass of the loop, so a thread the
// machine left waiting first handles what came due meanwhile.
inline bool PumpUntilQuiet(int quietMs, const std::function<bool()> &giveUp = {}, int timeoutMs = 30000)
{
    QAbstractEventDispatcher *loop = QAbstractEventDispatcher::instance();
    QElapsedTimer total, quiet;
    total.start();
    quiet.start();
    for (;;) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (loop->processEvents(QEventLoop::AllEvents))
            quiet.restart();
        else if (quiet.elapsed() >= quietMs)
            return true;
        if (total.elapsed() > timeoutMs || (giveUp && giveUp()))
            return false;
        QThread::msleep(1);
    }
}

// Runs the UI event loop until pred() holds or timeoutMs passes; returns pred().
// For measurements: the thread sleeps in the event loop and wakes on each
// event (a 5 ms tick wakes it for conditions that no event announces), so
// events are handled as soon as they come and no CPU is spent spinning.
template <class Pred>
bool WaitUntil(Pred pred, int timeoutMs = 10000)
{
    QTimer tick;
    tick.start(5);
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > timeoutMs)
            return pred();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}
