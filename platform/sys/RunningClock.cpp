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

// UI thread: the beat runs exactly while holds exist. The timer is a child
// of the application, so it goes with it.
void SyncBeat()
{
    static QPointer<QTimer> beat;
    State &s = TheState();
    std::lock_guard<std::mutex> l(s.lock);
    if (s.holds > 0 && !beat) {
        beat = new QTimer(QCoreApplication::instance());
        beat->setTimerType(Qt::PreciseTimer);
        beat->setInterval(kBeatMs);
        QObject::connect(beat, &QTimer::timeout, beat, [] { Beat(); });
    }
    if (!beat)
        return;
    if (s.holds > 0 && !beat->isActive())
        beat->start();
    else if (s.holds == 0 && beat->isActive())
        beat->stop();
}

// Has the UI thread bring the beat in line with the holds: at once when this
// is that thread, else as soon as it runs its loop.
void RequestSync()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    if (app->thread() == QThread::currentThread())
        SyncBeat();
    else
        QMetaObject::invokeMethod(app, [] { SyncBeat(); }, Qt::QueuedConnection);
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
    {
        std::lock_guard<std::mutex> l(s.lock);
        s.SettleLocked();
        if (++s.holds > 1)
            return;
    }
    RequestSync();
}

Hold::~Hold()
{
    if (!counted)
        return;
    State &s = TheState();
    {
        std::lock_guard<std::mutex> l(s.lock);
        s.SettleLocked();
        if (--s.holds > 0)
            return;
    }
    RequestSync();
}

} // namespace RunningClock
