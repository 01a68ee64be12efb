#pragma once
// Which seed runs, told with any way the process ends: a sanitizer report
// or a crash (the sanitizer's death callback), a seed that never ends (its
// events counted: a loop that goes on handling them past a bound no run
// comes near), or one stuck without events (a watchdog thread, whose bound
// is generous: it only stops a process that would never end).
#include <string>

class TSeedWatch {
public:
    // Installs the callback, the event counter and the watchdog; Replay is
    // the command that replays a seed, without the seed.
    explicit TSeedWatch(std::string Replay);
    ~TSeedWatch();
    TSeedWatch(const TSeedWatch &) = delete;
    TSeedWatch &operator=(const TSeedWatch &) = delete;

    void Begin(unsigned Seed); // the seed runs from here
    void End();                // and ended

    static constexpr long long EventBound = 3000000;
    static constexpr int StuckSeconds = 600;
};
