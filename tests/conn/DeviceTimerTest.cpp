// A device's time is the time the program could run: a watchdog on a UI
// thread that a loaded processor keeps waiting gives the device its whole
// interval of the time the thread was not kept waiting, as the scheduler
// itself counts the waits (/proc/thread-self/schedstat).
#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>

#include "DeviceTimer.h"
#include "PumpEvents.h"

namespace {

int64_t SteadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Milliseconds this thread has waited for a processor so far, -1 when the
// system does not tell.
int64_t WaitedMs()
{
    std::ifstream in("/proc/thread-self/schedstat");
    long long ran = 0, waited = -1;
    if (!(in >> ran >> waited))
        return -1;
    return waited / 1000000;
}

// This thread and `count` busy threads on one processor, for as long as it lives.
class StarvedProcessor {
public:
    explicit StarvedProcessor(int count)
    {
        pthread_getaffinity_np(pthread_self(), sizeof before, &before);
        int cpu = 0;
        while (cpu < CPU_SETSIZE && !CPU_ISSET(cpu, &before))
            ++cpu;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        pthread_setaffinity_np(pthread_self(), sizeof one, &one);
        for (int i = 0; i < count; ++i)
            busy.emplace_back([this, one] {
                pthread_setaffinity_np(pthread_self(), sizeof one, &one);
                while (!stop.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~StarvedProcessor()
    {
        stop.store(true);
        for (std::thread &t : busy)
            t.join();
        pthread_setaffinity_np(pthread_self(), sizeof before, &before);
    }

private:
    cpu_set_t before;
    std::atomic<bool> stop{false};
    std::vector<std::thread> busy;
};

TEST(DeviceTimer, TimeTheUiThreadWaitedForAProcessorIsNotTheDevices)
{
    if (WaitedMs() < 0)
        GTEST_SKIP() << "the system does not count a thread's waits for a processor";
    constexpr int kIntervalMs = 600;
    bool fired = false;
    DeviceTimer watchdog(kIntervalMs);
    watchdog.onTimeout = [&] { fired = true; };
    int64_t wall = 0, waited = 0;
    {
        StarvedProcessor starved(12);
        const int64_t wall0 = SteadyMs(), waited0 = WaitedMs();
        watchdog.Start();
        ASSERT_TRUE(PumpUntil([&] { return fired; }, 120000));
        wall = SteadyMs() - wall0;
        waited = WaitedMs() - waited0;
    }
    // The starving must have been real for the test to say anything.
    EXPECT_GT(waited, kIntervalMs / 4) << "the busy threads kept this thread waiting only " << waited << " ms";
    EXPECT_GE(wall - waited, kIntervalMs - 25)
        << "fired after " << wall << " ms, of which this thread waited for a processor " << waited << " ms";
}

} // namespace
