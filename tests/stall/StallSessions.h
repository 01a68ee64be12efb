#pragma once
// The sessions of the stall harness: linkprobe's actions against a simulated
// device, what the device must hold once they went through, and the verdict
// on a run whatever stalled it.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <ostream>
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

// What a simulated device ended a run with: its log and its state. Taken once
// the run is over, so that the simulator and the threads serving its line can
// go while other runs go on.
struct DeviceEnd {
    DeviceLog log{{}};
    SimProcessor device;
};

inline DeviceEnd EndOf(SimFrontEnd &sim)
{
    DeviceEnd end;
    end.log = LogOf(sim);
    sim.WithSim([&](SimProcessor &d) { end.device = d; });
    return end;
}

// A device answers at once when it takes no longer than this for any frame:
// half the shortest reply timeout in force, the serial probe's.
constexpr int64_t kAtOnceMs = 50;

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
                             "\nslowest answer " + std::to_string(log.SlowestReplyMs()) + " ms";
    EXPECT_EQ(log.LevelPollsBeforeImage(), 0u) << "levels polled over an image not read" << seen;
    const bool claimedOnline = output.find("online:") != std::string::npos;
    if (claimedOnline) {
        EXPECT_TRUE(log.ReadWholeImage()) << seen;
    }
    const bool answeredAtOnce = !deviceSilent && log.SlowestReplyMs() <= kAtOnceMs;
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
