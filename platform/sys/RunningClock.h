#pragma once
#include <cstdint>

// The time the program was running, in milliseconds (any thread may read it).
// It follows the steady clock while the UI thread, where every input of a link
// is taken in and every reply handled, runs on time. Time that thread spent
// ready to run but waiting for a processor (a loaded machine) does not count;
// when it has not beaten for longer than kMaxPauseMs (the process stopped, the
// thread held by a long task) the pause counts as kMaxPauseMs only. A timeout
// measured on this clock judges the other side of a link, never the program's
// own stall; after one it gives the other side the rest of its time. The clock
// never goes back.
namespace RunningClock {

constexpr int kBeatMs = 20;
constexpr int kMaxPauseMs = 50;

int64_t NowMs();

// The clock beats on the UI thread (the thread of the QCoreApplication, which
// must run its event loop) while at least one Hold exists; without a hold, or
// without an application, it follows the steady clock. Holds may be made and
// dropped on any thread.
class Hold {
public:
    Hold();
    ~Hold();
    Hold(const Hold &) = delete;
    Hold &operator=(const Hold &) = delete;

private:
    bool counted;
};

} // namespace RunningClock
