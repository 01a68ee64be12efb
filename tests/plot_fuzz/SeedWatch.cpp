/*
 * Names the fuzz seed that is running whenever the process ends, so any failure prints a command
 * that replays that seed. Begin and End publish the seed in `running`, and three watchers read it:
 * the sanitizer death callback, an application-wide Qt event filter, and a watchdog thread. The
 * filter counts events from Begin onward and exits once they pass EventBound. The watchdog waits
 * on `generation`, which Begin and End bump under its lock, and exits if StuckSeconds go by with
 * no bump while a seed runs. All state lives in namespace globals, and the constructor needs a
 * QCoreApplication to exist already.
 */
#include "SeedWatch.h"

#include <QCoreApplication>
#include <QObject>

#include <sanitizer/common_interface_defs.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

std::string replay;
std::atomic<unsigned> running{0}; // the seed under way, 0 for none
std::atomic<unsigned> generation{0};
// Reset by Begin and counted by the event filter. It is not atomic, so both must run on the same
// thread.
long long events = 0;

// Prints the seed and its replay command, then leaves through _Exit with status 3. _Exit skips
// destructors and atexit handlers, so the watchdog thread is never joined, which is what lets this
// be called from that thread.
[[noreturn]] void Stop(const char *Why)
{
    std::fprintf(stderr, "\nplot_fuzz: seed %u %s; replay it with: %s --seeds %u\n", running.load(), Why,
                 replay.c_str(), running.load());
    std::fflush(stderr);
    std::_Exit(3);
}

// Adds a line only while a seed runs; the sanitizer's own report is printed before this callback
// is reached.
void Reported()
{
    if (running)
        std::fprintf(stderr, "\nplot_fuzz: seed %u ended in the report above; replay it with: %s --seeds %u\n",
                     running.load(), replay.c_str(), running.load());
}

class TEventCount : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *) override
    {
        // Events are counted only while a seed runs, so events between seeds never count toward
        // the bound.
        if (running && ++events > TSeedWatch::EventBound)
            Stop("never ends (its events go on past the bound)");
        // Returning false lets every event go on to its receiver; the filter only watches.
        return false;
    }
};

struct TWatchdog {
    std::mutex lock;
    std::condition_variable changed;
    bool done = false;
    std::thread thread;

    TWatchdog()
    {
        thread = std::thread([this] {
            std::unique_lock<std::mutex> held(lock);
            while (!done) {
                // Snapshot taken under the lock; the predicate compares against it, so a bump by
                // Begin or End ends the wait.
                const unsigned seen = generation;
                // wait_for with a predicate returns false only when StuckSeconds pass with the
                // predicate still false, that is, no seed boundary and no shutdown.
                const bool moved = changed.wait_for(held, std::chrono::seconds(TSeedWatch::StuckSeconds),
                                                    [&] { return done || generation != seen; });
                if (!moved && running)
                    Stop("is stuck");
            }
        });
    }
    ~TWatchdog()
    {
        {
            // done is set under the lock so the thread cannot check it and then sleep through the
            // notify.
            const std::lock_guard<std::mutex> held(lock);
            done = true;
        }
        changed.notify_all();
        thread.join();
    }
};

TEventCount *counter = nullptr;
TWatchdog *watchdog = nullptr;

} // namespace

TSeedWatch::TSeedWatch(std::string Replay)
{
    replay = std::move(Replay);
    __sanitizer_set_death_callback(Reported);
    counter = new TEventCount;
    QCoreApplication::instance()->installEventFilter(counter);
    watchdog = new TWatchdog;
}

TSeedWatch::~TSeedWatch()
{
    // Deleted first, since its thread reads `running` and Begin and End lock its mutex.
    delete watchdog;
    QCoreApplication::instance()->removeEventFilter(counter);
    delete counter;
    __sanitizer_set_death_callback(nullptr);
}

void TSeedWatch::Begin(unsigned Seed)
{
    // Cleared before `running` is set, so the filter never counts the new seed against the old
    // count.
    events = 0;
    running = Seed;
    {
        const std::lock_guard<std::mutex> held(watchdog->lock);
        // Bumped under the watchdog's lock so the bump cannot fall between the thread's predicate
        // check and its wait.
        ++generation;
    }
    watchdog->changed.notify_all();
}

void TSeedWatch::End()
{
    // Cleared first, so a watcher that wakes after this point no longer treats the seed as
    // running.
    running = 0;
    {
        const std::lock_guard<std::mutex> held(watchdog->lock);
        ++generation;
    }
    watchdog->changed.notify_all();
}
