#include "RunningClock.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace RunningClock {
namespace {

int64_t SteadyUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Microseconds the calling thread has spent ready to run but waiting for a
// processor, as the scheduler counts them (/proc/thread-self/schedstat, its
// second field, in nanoseconds); -1 where the system does not tell.
int64_t WaitedForCpuUs()
{
    thread_local const int fd = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char text[96];
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0)
        return -1;
    text[n] = 0;
    unsigned long long ran = 0, waited = 0;
    return std::sscanf(text, "%llu %llu", &ran, &waited) == 2 ? int64_t(waited / 1000) : -1;
}

// The clock is the running time at the last settle plus the steady time since,
// cut to the longest pause that counts while a hold exists; a beat also takes
// out the time the UI thread waited for a processor since the beat before.
struct State {
    std::mutex lock;
    int64_t wallUs = SteadyUs();
    int64_t runUs = wallUs;
    int64_t shownUs = runUs;   // the latest time handed out: the clock never goes back
    int64_t waitedUs = -1;     // the UI thread's wait for a processor at the last beat
    int holds = 0;

    int64_t NowLocked(int64_t nowUs)
    {
        int64_t d = nowUs - wallUs;
        if (holds > 0 && d > int64_t(kMaxPauseMs) * 1000)
            d = int64_t(kMaxPauseMs) * 1000;
        shownUs = std::max(shownUs, runUs + (d > 0 ? d : 0));
        return shownUs;
    }
    // Takes the time so far into runUs, so that what follows is measured by
    // the rule then in force.
    void SettleLocked()
    {
        const int64_t now = SteadyUs();
        runUs = NowLocked(now);
        wallUs = now;
    }
    // UI thread: as SettleLocked, less the time it waited for a processor
    // since its last beat (`waited` is its total so far, -1 when unknown).
    void BeatLocked(int64_t waited)
    {
        const int64_t now = SteadyUs();
        int64_t d = std::max<int64_t>(now - wallUs, 0);
        if (waited >= 0 && waitedUs >= 0)
            d -= std::min(d, waited - waitedUs);
        waitedUs = waited;
        if (holds > 0)
            d = std::min<int64_t>(d, int64_t(kMaxPauseMs) * 1000);
        runUs = std::max(runUs + d, shownUs);
        shownUs = runUs;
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
    const int64_t waited = WaitedForCpuUs();
    State &s = TheState();
    std::lock_guard<std::mutex> l(s.lock);
    s.BeatLocked(waited);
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
    if (s.holds > 0 && !beat->isActive()) {
        s.waitedUs = WaitedForCpuUs(); // the first beat takes out what this thread waits from now on
        beat->start();
    }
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
    // On the UI thread the reading beats first: what the thread waited for a
    // processor since the last beat is taken out before a timeout reads it.
    // Only a beating clock uses that wait: the scheduler's counts are read
    // then alone, outside the lock (the beat and waitedUs are this thread's).
    const QCoreApplication *app = QCoreApplication::instance();
    const bool uiThread = app && app->thread() == QThread::currentThread();
    State &s = TheState();
    std::unique_lock<std::mutex> l(s.lock);
    if (uiThread && s.holds > 0 && s.waitedUs >= 0) {
        l.unlock();
        const int64_t waited = WaitedForCpuUs();
        l.lock();
        if (s.holds > 0 && waited >= 0) {
            s.BeatLocked(waited);
            return s.shownUs / 1000;
        }
    }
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
