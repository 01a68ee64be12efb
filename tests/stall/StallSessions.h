#pragma once
// The sessions of the stall harness: linkprobe's actions against a simulated
// device, what the device must hold once they went through, and the verdict
// on a run whatever stalled it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "DeviceLog.h"
#include "PresetFile.h"
#include "SimFrontEnd.h"
#include "SimProcessor.h"
#include "TestImages.h"
#include "UnitFileBytes.h"

namespace stall {

enum class Link { Pty, Tcp };

inline void WriteBytes(const std::string &name, const ByteVector &bytes)
{
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

inline ParameterImage FileImage() { return RandomImage(62); }

inline ParameterImage StoredImage(int n)
{
    ParameterImage img = RandomImage(uint32_t(100 + n));
    img.Bytes()[0] = 255; // the stored mark of a unit record
    return img;
}

const uint8_t kUnitInfo[18] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};

// One kind of session: linkprobe's actions (with the files they need, made in
// `dir`), and what the device must hold once every action went through.
struct Session {
    const char *name;
    std::vector<std::string> (*actions)(const std::string &dir);
    void (*checkDevice)(SimProcessor &device, const DeviceLog &log);
};

const Session kSessions[] = {
    {"Upload", [](const std::string &) { return std::vector<std::string>{"--levels", "3"}; },
     [](SimProcessor &, const DeviceLog &log) { EXPECT_GE(log.Count(CMD_LEVELS), 3u); }},
    {"Presets",
     [](const std::string &) {
         return std::vector<std::string>{"--store", "7:Stalled", "--recall", "7", "--levels", "1"};
     },
     [](SimProcessor &device, const DeviceLog &log) {
         EXPECT_TRUE(device.stored[6]);
         EXPECT_EQ(std::memcmp(device.storedSlots[6].presetName, "Stalled       ", 14), 0);
         EXPECT_EQ(device.currentPreset, 7);
         // The recall is followed by a read of the recalled image.
         size_t recall = 0;
         while (recall < log.Frames().size() && DeviceLog::Code(log.Frames()[recall]) != CMD_RECALL_PRESET)
             ++recall;
         ASSERT_LT(recall, log.Frames().size());
         EXPECT_TRUE(DeviceLog({log.Frames().begin() + long(recall), log.Frames().end()}).ReadWholeImage());
     }},
    {"Files",
     [](const std::string &dir) {
         WriteBytes(dir + "/in.prs", PresetFile::ToBytes(FileImage()));
         WriteBytes(dir + "/in.unt", UnitBytes(kUnitInfo, {{3, StoredImage(3)}, {8, StoredImage(8)}}));
         return std::vector<std::string>{"--load-prs", dir + "/in.prs", "--levels", "1", "--load-unt",
                                         dir + "/in.unt"};
     },
     [](SimProcessor &device, const DeviceLog &log) {
         // The file's commands reached the device in order (the unit's
         // download then starts from factory settings, so its image cannot tell).
         size_t at = 0;
         for (const LCmd &cmd : PresetFile::LoadCommands(FileImage(), 5)) {
             const ByteVector want = cmd.ToBytes(1);
             while (at < log.Frames().size() && log.Frames()[at] != want)
                 ++at;
             ASSERT_LT(at, log.Frames().size()) << "a command of the preset file did not reach the device";
             ++at;
         }
         for (int n : {3, 8}) {
             EXPECT_TRUE(device.stored[size_t(n - 1)]) << n;
             EXPECT_EQ(std::memcmp(device.storedSlots[size_t(n - 1)].Bytes() + 2, StoredImage(n).Bytes() + 2, 1443), 0)
                 << "stored preset " << n;
         }
         EXPECT_EQ(device.resetCount, 1);
     }},
};

// One session over one link: what the session tests run.
struct Param {
    Link link;
    size_t session;
};

inline void PrintTo(const Param &p, std::ostream *os)
{
    *os << kSessions[p.session].name << (p.link == Link::Pty ? " over a pty" : " over TCP");
}

inline std::string ParamName(const testing::TestParamInfo<Param> &p)
{
    return std::string(kSessions[p.param.session].name) + (p.param.link == Link::Pty ? "Pty" : "Tcp");
}

// Every session over either link.
inline auto EverySession()
{
    return testing::Values(Param{Link::Pty, 0}, Param{Link::Tcp, 0}, Param{Link::Pty, 1}, Param{Link::Tcp, 1},
                           Param{Link::Pty, 2}, Param{Link::Tcp, 2});
}

inline std::string Codes(const std::vector<ByteVector> &frames)
{
    std::string s;
    char b[8];
    for (const ByteVector &f : frames) {
        std::snprintf(b, sizeof b, "%02X ", unsigned(DeviceLog::Code(f)));
        s += b;
    }
    return s;
}

// The device's own log of a run.
inline DeviceLog LogOf(const SimFrontEnd &sim)
{
    return DeviceLog(sim.Frames(), sim.ReplyDelaysMs(), sim.LongestStallMs());
}

// A frame as the program's traffic log tells it (linkprobe's --traffic-log):
// the steady clock's milliseconds at which it was logged, and its bytes. A
// serial frame is logged once it has left, as its reply timer starts; a
// network frame just before it leaves. `gaveUpMs` is the stamp of the failure
// line ("COM E ...") that followed it with no reply and no other frame in
// between: the program had given the frame up by then (the line is made once
// the program has handled its give-up, never before it); -1 when none did.
struct Written {
    double ms = 0;
    ByteVector bytes;
    double gaveUpMs = -1;
};

inline std::string ReadFile(const std::string &name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<Written> ParseTrafficLog(const std::string &text)
{
    std::vector<Written> written;
    bool open = false; // the last frame written has had neither a reply nor a failure yet
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        double ms = 0;
        char link[4] = {}, what = 0;
        int at = 0;
        // "<ms> COM W 10 02 ...", "<ms> NET R ...", "<ms> COM E <why>".
        if (std::sscanf(line.c_str(), "%lf %3s %c %n", &ms, link, &what, &at) != 3 || at == 0)
            continue;
        if (what == 'E' && open)
            written.back().gaveUpMs = ms;
        open = what == 'W';
        if (what != 'W')
            continue;
        Written w{ms, {}, -1};
        unsigned b = 0;
        int used = 0;
        for (const char *p = line.c_str() + at; std::sscanf(p, "%2X%n", &b, &used) == 1; p += used + (p[used] == ' ')) {
            w.bytes.push_back(uint8_t(b));
            if (!p[used])
                break;
        }
        written.push_back(std::move(w));
    }
    return written;
}

// The serial connect probe's reply timeout.
constexpr int64_t kProbeReplyMs = 100;

// One connect probe the program wrote: when the device received it (-1:
// never) and when the program had given it up (-1: it did not).
struct Probe {
    int64_t receivedMs = -1;
    double gaveUpMs = -1;
};

// How the line carried what the program wrote: each frame of its traffic log
// found among the frames the device received, in order (the device also sees
// the resends, which are not logged). The longest a frame took from its log
// line to the device, the frames never received, and each connect probe.
struct Carried {
    size_t logged = 0; // frames in the traffic log
    int64_t slowestMs = 0;
    std::vector<ByteVector> missing;
    std::vector<Probe> probes;

    // The line, not the program, lost the connect: the device received every
    // probe only after the program had given it up, so no answer could have
    // reached the program in time. A probe the device received while the
    // program still waited was the program's to take, however late it was
    // written or read.
    bool HeldEveryProbe() const
    {
        return !probes.empty() && std::all_of(probes.begin(), probes.end(), [](const Probe &p) {
                   return p.gaveUpMs >= 0 && p.receivedMs >= 0 && double(p.receivedMs) > p.gaveUpMs;
               });
    }
};

inline Carried CarriedBy(const std::vector<Written> &written, const std::vector<ByteVector> &frames,
                         const std::vector<int64_t> &timesMs)
{
    Carried c;
    c.logged = written.size();
    size_t next = 0;
    for (const Written &w : written) {
        size_t i = next;
        while (i < frames.size() && frames[i] != w.bytes)
            ++i;
        const bool probe = DeviceLog::Code(w.bytes) == CMD_CONNECT;
        if (i >= frames.size()) {
            c.missing.push_back(w.bytes);
            if (probe)
                c.probes.push_back({-1, w.gaveUpMs});
            continue;
        }
        const int64_t received = i < timesMs.size() ? timesMs[i] : -1;
        c.slowestMs = std::max(c.slowestMs, received >= 0 ? received - int64_t(w.ms) : 0);
        if (probe)
            c.probes.push_back({received, w.gaveUpMs});
        next = i + 1;
    }
    return c;
}

// What a simulated device ended a run with: its log (with each frame's
// arrival) and its state, the program's traffic log, and how the line carried
// the program's frames. Taken once the run is over, so that the simulator and
// the threads serving its line can go while other runs go on.
struct DeviceEnd {
    DeviceLog log{{}};
    std::vector<int64_t> timesMs;
    SimProcessor device;
    std::string traffic;
    Carried line;
};

// A loaded machine may hold what the program wrote on the line after the
// program has ended: the device's end is taken once every frame of the
// traffic log (when given) has arrived, or after a hang guard of 30 s.
inline DeviceEnd EndOf(SimFrontEnd &sim, const std::string &trafficLog = {})
{
    DeviceEnd end;
    end.traffic = trafficLog.empty() ? std::string() : ReadFile(trafficLog);
    const std::vector<Written> written = ParseTrafficLog(end.traffic);
    const int64_t guard = SimFrontEnd::NowMs() + 30000;
    for (;;) {
        end.line = CarriedBy(written, sim.Frames(), sim.FrameTimesMs());
        if (end.line.missing.empty() || SimFrontEnd::NowMs() > guard)
            break;
        sim.WaitForFrames(sim.FrameCount() + 1, 100);
    }
    end.log = LogOf(sim);
    end.timesMs = sim.FrameTimesMs();
    sim.WithSim([&](SimProcessor &d) { end.device = d; });
    return end;
}

// A device answers at once when it takes no longer than this for any frame,
// the line's carrying of the frame included: half the shortest reply timeout
// in force, the serial probe's.
constexpr int64_t kAtOnceMs = kProbeReplyMs / 2;

// What the device saw, a line per frame (when it arrived, the frame's first
// bytes, how soon it answered), and the program's traffic log: where a run
// went wrong, on whose side.
inline std::string Seen(const DeviceEnd &end)
{
    std::string s = "device saw (steady ms, frame, answer):\n";
    char b[32];
    for (size_t i = 0; i < end.log.Frames().size(); ++i) {
        const ByteVector &f = end.log.Frames()[i];
        std::snprintf(b, sizeof b, "%lld ", i < end.timesMs.size() ? (long long)end.timesMs[i] : -1LL);
        s += b;
        for (size_t k = 0; k < std::min<size_t>(f.size(), 8); ++k) {
            std::snprintf(b, sizeof b, "%02X ", unsigned(f[k]));
            s += b;
        }
        s += f.size() > 8 ? "... " : "";
        s += end.log.Answered(i) ? "answered\n" : "not answered\n";
    }
    s += "connect probes (received by the device / given up by the program, steady ms, -1: not):";
    for (const Probe &p : end.line.probes) {
        std::snprintf(b, sizeof b, " %lld/%.3f", (long long)p.receivedMs, p.gaveUpMs);
        s += b;
    }
    return s + "\nthe program's traffic log:\n" + end.traffic;
}

// A run without stalls, which gives the steps: whether it succeeded, what it
// printed, and what its device ended with.
struct ReferenceEnd {
    bool ok = false;
    std::string output;
    DeviceEnd end;
};

// How often a reference run is made when the line held every connect probe.
constexpr int kReferenceTries = 3;

// Makes the reference run (`run(tries made before)` returns its end) until it
// succeeds, again only while the logs show that the line held every connect
// probe until the program had given it up (the program's one probe stays as
// it is: the test asks again), at most kReferenceTries times. A failure says
// what the program printed, what the device saw and the traffic log.
template <class Run>
testing::AssertionResult Reference(Run run, ReferenceEnd &out)
{
    std::string late;
    for (int tries = 0;; ++tries) {
        out = run(tries);
        if (out.ok)
            return testing::AssertionSuccess();
        if (tries + 1 >= kReferenceTries || !out.end.line.HeldEveryProbe())
            return testing::AssertionFailure() << "the unstalled run failed (try " << tries + 1 << ")" << late
                                               << "\nprogram:\n" << out.output << Seen(out.end);
        late += "; try " + std::to_string(tries + 1) + ": the line held every probe";
        std::fprintf(stderr, "the line held every connect probe until the program gave it up: asking again\n");
    }
}

// The verdict on one run. A device that answered at once and kept answering:
// every action went through on the one connection. A device that fell silent,
// or was itself slow (the machine starved it): either the same success, or
// the run said why it ended. Either way nothing was claimed that was not read:
// no level poll before the whole image, no "online" without it.
inline void ExpectOutcome(const Session &session, bool deviceSilent, bool ok, const std::string &output,
                          DeviceEnd &end)
{
    const DeviceLog &log = end.log;
    const std::string seen = "\nsession:\n" + output + "device received: " + Codes(log.Frames()) +
                             "\nslowest answer " + std::to_string(log.SlowestReplyMs()) +
                             " ms\nframes logged by the program " + std::to_string(end.line.logged) +
                             ", slowest on the line " + std::to_string(end.line.slowestMs) +
                             " ms; written and never received: " + Codes(end.line.missing);
    // Every session starts with the connect probe: a device that received
    // nothing was never asked, and what the line lost is a fault of its own.
    if (log.Frames().empty()) {
        ADD_FAILURE() << "no frame reached the device" << seen;
        return;
    }
    EXPECT_GT(end.line.logged, 0u) << "the program's traffic log holds no frame" << seen;
    EXPECT_TRUE(end.line.missing.empty()) << "frames the program wrote never reached the device" << seen;
    EXPECT_EQ(log.LevelPollsBeforeImage(), 0u) << "levels polled over an image not read" << seen;
    const bool claimedOnline = output.find("online:") != std::string::npos;
    if (claimedOnline) {
        EXPECT_TRUE(log.ReadWholeImage()) << seen;
    }
    // Answered: the device received the probe and answered it, and every
    // frame reached it and was answered at once.
    const bool probeAnswered = DeviceLog::Code(log.Frames().front()) == CMD_CONNECT && log.Answered(0);
    const bool answeredAtOnce =
        !deviceSilent && probeAnswered && log.SlowestReplyMs() + end.line.slowestMs <= kAtOnceMs;
    if (answeredAtOnce || ok) {
        EXPECT_TRUE(ok) << seen;
        EXPECT_TRUE(claimedOnline) << seen;
        if (answeredAtOnce) {
            EXPECT_EQ(log.Count(CMD_CONNECT), 1u) << "a device that answered was given up" << seen;
        }
        EXPECT_TRUE(log.ReadWholeImage()) << seen;
        session.checkDevice(end.device, log);
        return;
    }
    const bool told = output.find("information:") != std::string::npos ||
                      output.find("link broken:") != std::string::npos ||
                      output.find("interrupted:") != std::string::npos ||
                      output.find("no device found") != std::string::npos;
    EXPECT_TRUE(told) << seen;
}

} // namespace stall
