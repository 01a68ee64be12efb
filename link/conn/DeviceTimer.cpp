/*
 * Keeps a deadline on RunningClock and wakes through a one-shot QTimer only to check it; Check
 * calls Stop before onTimeout, so the callback may Start the timer again.
 */
#include "DeviceTimer.h"

#include <algorithm>

DeviceTimer::DeviceTimer(int ms) : intervalMs(ms)
{
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wake, &QTimer::timeout, &wake, [this] { Check(); });
}

void DeviceTimer::Start(int ms)
{
    intervalMs = ms;
    Start();
}

void DeviceTimer::Start()
{
    if (!hold)
        hold.emplace();
    deadline = RunningClock::NowMs() + std::max(intervalMs, 0);
    wake.start(std::max(intervalMs, 0));
}

void DeviceTimer::Stop()
{
    wake.stop();
    hold.reset();
}

void DeviceTimer::Check()
{
    const int64_t left = deadline - RunningClock::NowMs();
    if (left > 0) {
        // The clock ran slower than wall time, e.g. during a stall, so it sleeps again for what is
        // left.
        wake.start(int(std::max<int64_t>(left, 1)));
        return;
    }
    if (inputPending && inputPending()) {
        wake.start(RunningClock::kBeatMs);
        return;
    }
    Stop();
    if (onTimeout)
        onTimeout();
}
