// The connection logic stopped as a whole (SIGSTOP, then SIGCONT: what a
// laptop's sleep or a loaded scheduler does) right after the device answered
// each step of a session, for 0.5 to 10 s. The device is simulated in this
// process and keeps running meanwhile; the program is linkprobe, the editor's
// own connection logic without windows. The steps come from the device's log
// of an unstalled run, so a step nobody listed is stalled too.
//
// A device that answers at once: the session goes on, reads the whole image
// before it polls a level, and every action reaches the device. A device that
// falls silent at the step: the run ends with a message, offline, having
// claimed nothing it did not read; or, when nothing more was needed, as a
// success whose every action reached the device.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "SimFrontEnd.h"
#include "StallSessions.h"

namespace {

using namespace stall;

constexpr int kAnsweringStallsMs[] = {500, 2000, 5000, 10000};
constexpr int kSilentStallsMs[] = {500, 1000, 2000};
constexpr int kRunsAtOnce = 12;
constexpr int kRunLimitMs = 240000; // a hang guard only

// Where and how the program is stopped: after the device's answer to the
// `occurrence`-th frame of command `code`, for `ms`; the device falls silent
// there first when `silent`.
struct Stall {
    int code = -1, occurrence = 0, ms = 0;
    bool silent = false;
};

// One run of linkprobe against a simulated device of its own, made for the
// run and gone after it: only the runs under way hold a device (each serves
// its line on threads of its own), not every run of the test.
class ProbeRun {
public:
    ProbeRun(Link link, const Session &session, const Stall &stall) : link(link), session(session), stall(stall) {}

    // Set on the run's device before the program starts.
    std::function<void(SimKnobs &)> knobs;
    // Added to the program's environment.
    std::vector<std::string> env;

    void Go()
    {
        QTemporaryDir dir;
        std::vector<std::string> args;
        if (link == Link::Tcp) {
            auto tcp = std::make_unique<SimTcp>(5);
            args = {"--tcp", "127.0.0.1:" + std::to_string(tcp->Port())};
            sim = std::move(tcp);
        } else {
            auto pty = std::make_unique<SimPty>(5);
            args = {"--serial", pty->SlavePath()};
            sim = std::move(pty);
        }
        if (knobs)
            knobs(sim->knobs);
        const std::string traffic = dir.path().toStdString() + "/traffic.log";
        args.insert(args.end(), {"--id", "5", "--timeout", "200", "--traffic-log", traffic});
        const std::vector<std::string> actions = session.actions(dir.path().toStdString());
        args.insert(args.end(), actions.begin(), actions.end());
        if (stall.code >= 0)
            sim->SetAfterAnswer([this](const ByteVector &frame) { AfterAnswer(frame); });
        {
            ChildProcess probe(LINKPROBE_PATH, args, env);
            pid.store(probe.Pid());
            ended = probe.Wait(kRunLimitMs);
            exitCode = probe.ExitCode();
            output = probe.Output();
        }
        sim->SetAfterAnswer(nullptr);
        sim->knobs.holdFrames = false; // a line that held frames delivers them now
        end = EndOf(*sim, traffic);
        sim.reset();
    }

    DeviceEnd end;
    bool ended = false;
    int exitCode = -1;
    std::string output;

private:
    void AfterAnswer(const ByteVector &frame)
    {
        if (++seen[DeviceLog::Code(frame)] != stall.occurrence || DeviceLog::Code(frame) != stall.code)
            return;
        if (stall.silent)
            sim->knobs.silent = true;
        // The program may still be starting: only a child that exists is stopped.
        const pid_t p = pid.load();
        if (p <= 0)
            return;
        kill(p, SIGSTOP);
        std::this_thread::sleep_for(std::chrono::milliseconds(stall.ms));
        kill(p, SIGCONT);
    }

    Link link;
    const Session &session;
    Stall stall;
    std::unique_ptr<SimFrontEnd> sim;
    std::map<int, int> seen; // simulator thread only
    std::atomic<pid_t> pid{0};
};

// Runs `work` for every index, at most kRunsAtOnce at a time.
void RunAll(size_t count, const std::function<void(size_t)> &work)
{
    std::mutex m;
    std::condition_variable cv;
    int running = 0;
    std::vector<std::thread> threads;
    for (size_t i = 0; i < count; ++i) {
        {
            std::unique_lock<std::mutex> l(m);
            cv.wait(l, [&] { return running < kRunsAtOnce; });
            ++running;
        }
        threads.emplace_back([&, i] {
            work(i);
            std::lock_guard<std::mutex> l(m);
            --running;
            cv.notify_all();
        });
    }
    for (std::thread &t : threads)
        t.join();
}

ReferenceEnd Unstalled(Link link, const Session &session, const std::function<void(SimKnobs &)> &knobs = {},
                       const std::vector<std::string> &env = {})
{
    ProbeRun run(link, session, Stall{});
    run.knobs = knobs;
    run.env = env;
    run.Go();
    return {run.ended && run.exitCode == 0, run.output, std::move(run.end)};
}

// The reference run asks again only when the logs show that the line held
// every connect probe until the program had given it up: a device that saw
// the probes only then is asked again and read. A device that saw them in
// time and kept silent, or a program that wrote them late and threw the
// device's answer away, fails the test, saying what the device saw and what
// the program wrote. The first try has the fault; a try after it has none.
TEST(ProgramStallReference, AskedAgainOnlyWhenTheLineHeldEveryProbe)
{
    struct Case {
        const char *name;
        std::function<void(SimKnobs &)> knobs; // the first try's device
        std::vector<std::string> env;          // the first try's program
        bool asked;                            // asked again, and read then
    };
    const Case cases[] = {
        {"the line held every frame until the program ended", [](SimKnobs &k) { k.holdFrames = true; }, {}, true},
        {"the device saw each probe in time and kept silent", [](SimKnobs &k) { k.silent = true; }, {}, false},
        {"the program wrote each probe late and threw the answer away", {}, {"LD_PRELOAD=" LATE_PROBE_SHIM}, false},
    };
    const Session &session = kSessions[0];
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int tries = 0;
        ReferenceEnd end;
        const testing::AssertionResult made = Reference(
            [&](int before) {
                ++tries;
                return before == 0 ? Unstalled(Link::Pty, session, c.knobs, c.env) : Unstalled(Link::Pty, session);
            },
            end);
        const std::string said = made ? "\nprogram:\n" + end.output + Seen(end.end) : made.message();
        EXPECT_EQ(bool(made), c.asked) << said;
        EXPECT_EQ(tries, c.asked ? 2 : 1) << said;
        if (c.asked) {
            EXPECT_TRUE(end.end.log.ReadWholeImage()) << said;
            continue;
        }
        // The failure says what the device saw and what the program wrote.
        EXPECT_NE(said.find("device saw"), std::string::npos) << said;
        EXPECT_NE(said.find("COM W"), std::string::npos) << said;
    }
}

class ProgramStall : public testing::TestWithParam<Param> {};

TEST_P(ProgramStall, AtEveryStepTheSessionGoesOnOrEndsOfflineClaimingNothing)
{
    const Session &session = kSessions[GetParam().session];
    const Link link = GetParam().link;

    // The unstalled run gives the steps, as the device saw them.
    ReferenceEnd reference;
    ASSERT_TRUE(Reference([&](int) { return Unstalled(link, session); }, reference));
    const DeviceLog &referenceLog = reference.end.log;
    const std::vector<std::pair<int, int>> steps = referenceLog.Steps();
    ASSERT_GT(steps.size(), 5u) << Codes(referenceLog.Frames());

    struct Case {
        std::string name;
        Stall stall;
        std::unique_ptr<ProbeRun> run;
    };
    std::vector<Case> cases;
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string at = DeviceLog::StepName(steps[i]);
        const Stall answering{steps[i].first, steps[i].second, kAnsweringStallsMs[i % std::size(kAnsweringStallsMs)], false};
        const Stall silent{steps[i].first, steps[i].second, kSilentStallsMs[i % std::size(kSilentStallsMs)], true};
        cases.push_back({"answering, stopped " + std::to_string(answering.ms) + " ms after " + at, answering, nullptr});
        cases.push_back({"silent after " + at + ", stopped " + std::to_string(silent.ms) + " ms", silent, nullptr});
    }
    for (Case &c : cases)
        c.run = std::make_unique<ProbeRun>(link, session, c.stall);
    RunAll(cases.size(), [&](size_t i) { cases[i].run->Go(); });

    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProbeRun &r = *c.run;
        ASSERT_TRUE(r.ended) << r.output;
        EXPECT_NE(r.exitCode, -1) << r.output;
        ExpectOutcome(session, c.stall.silent, r.exitCode == 0, r.output, r.end);
    }
}

INSTANTIATE_TEST_SUITE_P(Sessions, ProgramStall, EverySession(), ParamName);

} // namespace
