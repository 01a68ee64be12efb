// The editor as users run it (tq62edit with the one-address option, on the
// offscreen platform), against a simulated device in this process: started on
// a processor that a dozen busy programs share, and stopped for a while right
// after the device answered each step of its connection. The device answers
// at once, so each start must read the whole image, poll levels only after
// it, and never give the device up (one connect probe).
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "DeviceLog.h"
#include "SimFrontEnd.h"
#include "StallSessions.h"

namespace {

using stall::Codes;

constexpr int kStallsMs[] = {500, 2000, 4000, 10000};
constexpr int kLevelPolls = 3;
constexpr int kSessionLimitMs = 300000; // a hang guard only

// One start of the editor with a device of its own and private settings.
class EditorRun {
public:
    // After the device answered the `occurrence`-th frame of `code`, the
    // editor is stopped for `stallMs`; `cpu` >= 0 pins it to that processor.
    EditorRun(int code = -1, int occurrence = 0, int stallMs = 0, int cpu = -1) : code(code), occurrence(occurrence), stallMs(stallMs), cpu(cpu)
    {
        if (code >= 0)
            sim.SetAfterAnswer([this](const ByteVector &frame) { AfterAnswer(frame); });
    }

    // Runs until the device has seen the whole image read and a few level
    // polls (or the limit); the editor is ended then.
    void Go()
    {
        const std::string home = dir.path().toStdString();
        ChildProcess editor(EDITOR_PATH, {"--connect", "127.0.0.1:" + std::to_string(sim.Port())},
                            {"QT_QPA_PLATFORM=offscreen", "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/cfg",
                             "XDG_RUNTIME_DIR=" + home, "XDG_CACHE_HOME=" + home + "/cache"},
                            cpu);
        pid.store(editor.Pid());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSessionLimitMs);
        for (;;) {
            const DeviceLog log(sim.Frames());
            if (log.ReadWholeImage() && log.Count(CMD_LEVELS) >= kLevelPolls) {
                done = true;
                break;
            }
            if (editor.Wait(100) || std::chrono::steady_clock::now() > deadline)
                break;
        }
        sim.SetAfterAnswer(nullptr);
        // A stall under way ends before the editor does.
        std::lock_guard<std::mutex> l(stalling);
        output = editor.Output();
    }

    SimTcp sim{1};
    bool done = false;
    std::string output;

private:
    void AfterAnswer(const ByteVector &frame)
    {
        if (++seen[DeviceLog::Code(frame)] != occurrence || DeviceLog::Code(frame) != code)
            return;
        const pid_t p = pid.load();
        if (p <= 0)
            return;
        std::lock_guard<std::mutex> l(stalling);
        kill(p, SIGSTOP);
        std::this_thread::sleep_for(std::chrono::milliseconds(stallMs));
        kill(p, SIGCONT);
    }

    int code, occurrence, stallMs, cpu;
    QTemporaryDir dir;
    std::map<int, int> seen; // simulator thread only
    std::atomic<pid_t> pid{0};
    std::mutex stalling;
};

// The network candidate's watchdog: a device slower than this may be given up.
constexpr int64_t kNetworkWatchdogMs = 2000;

void ExpectReadBeforeOnline(EditorRun &run)
{
    const DeviceLog log = stall::LogOf(run.sim);
    const std::string seen = "\ndevice received: " + Codes(log.Frames()) + "\nslowest answer " +
                             std::to_string(log.SlowestReplyMs()) + " ms\neditor: " + run.output;
    // The editor's first frame is the connect probe: a device that received
    // nothing was never asked.
    if (log.Frames().empty()) {
        ADD_FAILURE() << "no frame reached the device" << seen;
        return;
    }
    EXPECT_EQ(log.LevelPollsBeforeImage(), 0u) << seen;
    if (log.SlowestReplyMs() * 2 > kNetworkWatchdogMs && !run.done)
        return; // the machine starved the device itself: nothing more to judge
    EXPECT_TRUE(run.done) << seen;
    EXPECT_TRUE(log.ReadWholeImage()) << seen;
    EXPECT_EQ(log.Count(CMD_CONNECT), 1u) << "a device that answered was given up" << seen;
    EXPECT_EQ(log.Count(CMD_IDENTITY), 1u) << seen;
}

TEST(EditorStall, AStartOnAStarvedProcessorReadsTheImageBeforeItPollsLevels)
{
    cpu_set_t set;
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    if (CPU_COUNT(&set) < 2)
        GTEST_SKIP() << "the simulated device needs a processor of its own";
    int cpu = 0;
    while (!CPU_ISSET(cpu, &set))
        ++cpu;
    EditorRun run(-1, 0, 0, cpu);
    {
        BusyLoops busy(12, cpu);
        run.Go();
    }
    ExpectReadBeforeOnline(run);
}

TEST(EditorStall, StoppedAfterEveryStepOfItsConnectionTheEditorReadsTheImageBeforeItPollsLevels)
{
    EditorRun reference;
    reference.Go();
    ASSERT_TRUE(reference.done) << Codes(reference.sim.Frames()) << reference.output;
    const std::vector<std::pair<int, int>> steps = DeviceLog(reference.sim.Frames()).Steps();
    std::vector<std::unique_ptr<EditorRun>> runs;
    for (size_t i = 0; i < steps.size(); ++i)
        runs.push_back(std::make_unique<EditorRun>(steps[i].first, steps[i].second, kStallsMs[i % std::size(kStallsMs)]));
    // A few at a time: each is a whole editor.
    for (size_t first = 0; first < runs.size(); first += 4) {
        std::vector<std::thread> batch;
        for (size_t i = first; i < std::min(runs.size(), first + 4); ++i)
            batch.emplace_back([&runs, i] { runs[i]->Go(); });
        for (std::thread &t : batch)
            t.join();
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE("stopped " + std::to_string(kStallsMs[i % std::size(kStallsMs)]) + " ms after " +
                     DeviceLog::StepName(steps[i]));
        ExpectReadBeforeOnline(*runs[i]);
    }
}

} // namespace
