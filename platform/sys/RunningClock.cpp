#include "RunningClock.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <mutex>

namespace RunningClock {
namespace {

int64_t SteadyUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// The clock is the running time at the last beat plus the steady time since,
// cut to the longest pause that counts while a hold exists.
struct State {
    std::mutex lock;
    int64_t wallUs = SteadyUs();
    int64_t runUs = wallUs;
    int holds = 0;
    QPointer<QTimer> beat; // a child of the application, on its thread

    int64_t NowLocked(int64_t nowUs) const
    {
        int64_t d = nowUs - wallUs;
        if (holds > 0 && d > int64_t(kMaxPauseMs) * 1000)
            d = int64_t(kMaxPauseMs) * 1000;
        return runUs + (d > 0 ? d : 0);
    }
    // Takes the time so far into runUs, so that what follows is measured by
    // the rule then in force.
    void SettleLocked()
    {
        const int64_t now = SteadyUs();
        runUs = NowLocked(now);
        wallUs = now;
    }
};

State &TheState()
{
    static State s;
    return s;
}

void Beat()
{
    State &s = TheState();
    std::lock_guard<std::mutex> l(s.lock);
    s.SettleLocked();
}

// Runs `f` with the beat timer on the timer's thread (queued from any other).
template <class F>
void OnBeatTimer(QTimer *t, F f)
{
    if (t->thread() == QThread::currentThread())
        f(t);
    else
        QMetaObject::invokeMethod(t, [t, f] { f(t); }, Qt::QueuedConnection);
}

} // namespace

int64_t NowMs()
{
    State &s = TheState();
    std::lock_guard<std::mutex> l(s.lock);
    return s.NowLocked(SteadyUs()) / 1000;
}

Hold::Hold() : counted(QCoreApplication::instance() != nullptr)
{
    if (!counted)
        return;
    State &s = TheState();
    QTimer *t;
    {
        std::lock_guard<std::mutex> l(s.lock);
        s.SettleLocked();
        if (++s.holds > 1)
            return;
        if (!s.beat) {
            auto *timer = new QTimer;
            timer->setTimerType(Qt::PreciseTimer);
            timer->setInterval(kBeatMs);
            QObject::connect(timer, &QTimer::timeout, timer, [] { Beat(); });
            timer->moveToThread(QCoreApplication::instance()->thread());
            timer->setParent(QCoreApplication::instance());
            s.beat = timer;
        }
        t = s.beat;
    }
    OnBeatTimer(t, [](QTimer *timer) {
        State &st = TheState();
        std::lock_guard<std::mutex> l(st.lock);
        if (st.holds > 0 && !timer->isActive())
            timer->start();
    });
}

Hold::~Hold()
{
    if (!counted)
        return;
    State &s = TheState();
    QTimer *t;
    {
        std::lock_guard<std::mutex> l(s.lock);
        s.SettleLocked();
        if (--s.holds > 0 || !s.beat)
            return;
        t = s.beat;
    }
    OnBeatTimer(t, [](QTimer *timer) {
        State &st = TheState();
        std::lock_guard<std::mutex> l(st.lock);
        if (st.holds == 0)
            timer->stop();
    });
}

} // namespace RunningClock
