// The window thread held (a long paint, a screen grab, a page built) right
// after the device answered a step, while the link's worker, the sockets and
// the simulated device run on: linkprobe's session inside this process, the
// hold a task posted to the thread that handles every reply. The steps come
// from the device's log of an unheld run.
//
// A device that answers at once: one session held at every step, which goes
// on and reads the whole image first. A device that falls silent: one session
// per step, all at once (each one's holds hold the others too), each ending
// with a message, offline, claiming nothing it did not read.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ProbeSession.h"
#include "PumpEvents.h"
#include "SimFrontEnd.h"
#include "StallSessions.h"

namespace {

using namespace stall;

constexpr int kAnsweringHoldsMs[] = {500, 1000, 2000, 500, 1000, 2000, 10000};
constexpr int kSilentHoldsMs[] = {500, 1000, 2000};
constexpr int kSessionLimitMs = 600000; // a hang guard only

// What holds the window thread, and when.
struct Hold {
    int code, occurrence, ms;
    bool silent;
};

// One session of linkprobe in this process, against a device of its own.
class HeldSession {
public:
    HeldSession(Link link, const Session &session, std::vector<Hold> holds) : holds(std::move(holds))
    {
        std::vector<std::string> args{"linkprobe"};
        if (link == Link::Tcp) {
            auto tcp = std::make_unique<SimTcp>(5);
            args.insert(args.end(), {"--tcp", "127.0.0.1:" + std::to_string(tcp->Port())});
            sim = std::move(tcp);
        } else {
            auto pty = std::make_unique<SimPty>(5);
            args.insert(args.end(), {"--serial", pty->SlavePath()});
            sim = std::move(pty);
        }
        args.insert(args.end(), {"--id", "5", "--timeout", "500", "--traffic-log", TrafficLog()});
        const std::vector<std::string> actions = session.actions(dir.path().toStdString());
        args.insert(args.end(), actions.begin(), actions.end());
        std::vector<char *> argv;
        for (std::string &a : args)
            argv.push_back(a.data());
        ProbeOptions parsed;
        EXPECT_TRUE(ParseProbeOptions(int(argv.size()), argv.data(), parsed));
        probe = std::make_unique<ProbeSession>(
            parsed, [this](const std::string &line) { output += line + "\n"; },
            [this](bool success) {
                ok = success;
                over = true;
            });
        if (!this->holds.empty())
            sim->SetAfterAnswer([this](const ByteVector &frame) { AfterAnswer(frame); });
    }
    ~HeldSession()
    {
        if (sim)
            sim->SetAfterAnswer(nullptr);
    }

    void Start() { probe->Start(); }

    // Once the session is over: ends it and lets its device go, keeping what
    // the device ended with. The sessions still under way go on meanwhile.
    void Finish()
    {
        probe.reset(); // closes its traffic log
        sim->SetAfterAnswer(nullptr);
        end = EndOf(*sim, TrafficLog());
        sim.reset();
    }

    std::unique_ptr<SimFrontEnd> sim;
    std::unique_ptr<ProbeSession> probe;
    DeviceEnd end;
    std::string output;
    bool ok = false, over = false;

private:
    std::string TrafficLog() const { return dir.path().toStdString() + "/traffic.log"; }
    // Simulator thread: the hold is posted to the window thread, which takes
    // it when it comes to it, as it would a long task of its own.
    void AfterAnswer(const ByteVector &frame)
    {
        const int code = DeviceLog::Code(frame);
        const int n = ++seen[code];
        for (const Hold &h : holds)
            if (h.code == code && h.occurrence == n) {
                if (h.silent)
                    sim->knobs.silent = true;
                const int ms = h.ms;
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [ms] { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); },
                    Qt::QueuedConnection);
            }
    }

    QTemporaryDir dir;
    std::vector<Hold> holds;
    std::map<int, int> seen; // simulator thread only
};

std::vector<std::pair<int, int>> ReferenceSteps(Link link, const Session &session)
{
    ReferenceEnd reference;
    EXPECT_TRUE(Reference(
        [&](int) {
            HeldSession run(link, session, {});
            run.Start();
            const bool over = PumpUntil([&] { return run.over; }, kSessionLimitMs);
            run.Finish();
            return ReferenceEnd{over && run.ok, run.output + (over ? "" : "(still under way)\n"), std::move(run.end)};
        },
        reference));
    return reference.end.log.Steps();
}

class WindowThreadHeld : public testing::TestWithParam<Param> {};

TEST_P(WindowThreadHeld, AtEveryStepAnAnsweringDeviceIsReadWhole)
{
    const Session &session = kSessions[GetParam().session];
    std::vector<std::pair<int, int>> steps = ReferenceSteps(GetParam().link, session);
    ASSERT_GT(steps.size(), 5u);
    // Each code once: the holds of one session add up.
    std::vector<Hold> holds;
    for (const auto &s : steps)
        if (s.second == 1)
            holds.push_back({s.first, 1, kAnsweringHoldsMs[holds.size() % std::size(kAnsweringHoldsMs)], false});
    HeldSession held(GetParam().link, session, holds);
    held.Start();
    ASSERT_TRUE(PumpUntil([&] { return held.over; }, kSessionLimitMs)) << held.output;
    held.Finish();
    ExpectOutcome(session, false, held.ok, held.output, held.end);
}

TEST_P(WindowThreadHeld, AtEveryStepASilentDeviceEndsTheSessionOfflineClaimingNothing)
{
    const Session &session = kSessions[GetParam().session];
    const std::vector<std::pair<int, int>> steps = ReferenceSteps(GetParam().link, session);
    ASSERT_GT(steps.size(), 5u);
    std::vector<std::unique_ptr<HeldSession>> runs;
    for (size_t i = 0; i < steps.size(); ++i)
        runs.push_back(std::make_unique<HeldSession>(
            GetParam().link, session,
            std::vector<Hold>{{steps[i].first, steps[i].second, kSilentHoldsMs[i % std::size(kSilentHoldsMs)], true}}));
    for (auto &r : runs)
        r->Start();
    ASSERT_TRUE(PumpUntil(
        [&] {
            bool all = true;
            for (auto &r : runs) {
                if (r->over && r->sim)
                    r->Finish();
                all = all && r->over;
            }
            return all;
        },
        kSessionLimitMs));
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE("silent after " + DeviceLog::StepName(steps[i]));
        HeldSession &r = *runs[i];
        ExpectOutcome(session, true, r.ok, r.output, r.end);
    }
}

INSTANTIATE_TEST_SUITE_P(Sessions, WindowThreadHeld, EverySession(), ParamName);

} // namespace
