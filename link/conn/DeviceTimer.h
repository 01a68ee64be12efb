#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include <QTimer>

#include "RunningClock.h"

// A one-shot timer that judges a device: its interval runs on the
// RunningClock, so a stall of the program (stopped, starved, its UI thread
// held) does not count against the device, and it fires only once no input of
// the device waits to be handled (`inputPending`), so a reply that came in time
// is handled first. UI thread only.
class DeviceTimer {
public:
    explicit DeviceTimer(int intervalMs = 0);
    DeviceTimer(const DeviceTimer &) = delete;
    DeviceTimer &operator=(const DeviceTimer &) = delete;

    std::function<void()> onTimeout;
    // True while input of the device is on its way through the program.
    std::function<bool()> inputPending;

    void SetInterval(int ms) { intervalMs = ms; }
    int Interval() const { return intervalMs; }
    // Starts (or restarts) with the interval, or with `ms`, which becomes the interval.
    void Start();
    void Start(int ms);
    void Stop();
    bool IsActive() const { return hold.has_value(); }

private:
    void Check();

    QTimer wake; // wall time to the next look at the clock
    std::optional<RunningClock::Hold> hold;
    int intervalMs;
    int64_t deadline = 0;
};
