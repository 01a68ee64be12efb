/*
 * Runs the linkprobe command-line tool as a child process against a simulated processor, over a
 * pseudo-terminal or loopback TCP, and checks its exit codes and output lines. RunLinkprobe
 * returns the merged output and the exit code. The Linkprobe fixture builds a simulator with ID 3
 * and the matching target arguments before each test. The tests cover saving and loading presets
 * and unit files, identity failures, cut-short loads, level printing and a link that breaks
 * mid-run. They also check how bad arguments are refused and how connect failures are worded.
 */
#include <QProcess>
#include <QTemporaryDir>

#include <cstring>
#include <fstream>
#include <iterator>

#include <QElapsedTimer>
#include <thread>

#include "CM_MCS_CMD.h"
#include "CommandClasses.h"
#include "ConnFixture.h"
#include "FilePermissionsInForce.h"
#include "PresetFile.h"

#include <sys/stat.h>

namespace {

struct ProbeRun {
    int exitCode;
    std::string out;
};

// Waits up to 30 s; a hung child is killed and reported as exit -1 with the text "timeout", so a
// test never blocks.
ProbeRun RunLinkprobe(const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(LINKPROBE_PATH), args);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return {-1, "timeout"};
    }
    // A crashed child also gives -1, keeping it apart from the tool's own exit codes 0, 1 and 2.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAll().toStdString()};
}


class Linkprobe : public testing::TestWithParam<Transport> {
protected:
    std::unique_ptr<SimFrontEnd> sim;
    QStringList target;

    void SetUp() override
    {
        // The simulator is built with ID 3, and the same ID is passed as --id, so every probe in
        // this suite addresses the simulated device.
        if (GetParam() == Transport::Tcp) {
            auto tcp = std::make_unique<SimTcp>(3);
            target = {"--tcp", QStringLiteral("127.0.0.1:%1").arg(tcp->Port())};
            sim = std::move(tcp);
        } else {
            auto pty = std::make_unique<SimPty>(3);
            target = {"--serial", QString::fromStdString(pty->SlavePath())};
            sim = std::move(pty);
        }
        target << "--id" << "3";
    }
};

TEST_P(Linkprobe, SavesThePresetOfTheDeviceAndLoadsOneBack)
{
    QTemporaryDir dir;
    sim->WithSim([](SimProcessor &s) { s.image.outputs[6].gain = 333; });
    const QString saved = dir.filePath("dev.prs");
    // Saving with two level reads checks that a save and a level print can share one run.
    const ProbeRun save = RunLinkprobe(QStringList(target) << "--save-prs" << saved << "--levels" << "2");
    ASSERT_EQ(save.exitCode, 0) << save.out;
    EXPECT_NE(save.out.find("online: device 3"), std::string::npos) << save.out;
    EXPECT_NE(save.out.find("levels: in"), std::string::npos) << save.out;
    // Any information line would mean the editor logic raised a message during the save.
    EXPECT_EQ(save.out.find("information:"), std::string::npos) << save.out;
    const ParameterImage device = sim->WithSim([](SimProcessor &s) { return s.image; });
    EXPECT_EQ(ReadFile(saved.toStdString()), PresetFile::ToBytes(device));

    ParameterImage other = device;
    other.inputs[2].gain = 99;
    other.outputs[0].delay = 480;
    const std::string load = dir.filePath("other.prs").toStdString();
    const ByteVector bytes = PresetFile::ToBytes(other);
    WriteFile(load, bytes);
    const ProbeRun loadRun = RunLinkprobe(QStringList(target) << "--load-prs" << QString::fromStdString(load));
    ASSERT_EQ(loadRun.exitCode, 0) << loadRun.out;
    const ParameterImage after = sim->WithSim([](SimProcessor &s) { return s.image; });
    // Only the body from byte 2 is compared, since a load does not write the first two bytes of
    // the image.
    EXPECT_EQ(std::memcmp(after.Bytes() + 2, other.Bytes() + 2, PresetFile::kBodySize), 0);
}

TEST_P(Linkprobe, WritesAUnitFile)
{
    QTemporaryDir dir;
    sim->WithSim([](SimProcessor &s) {
        s.stored[7] = true;
        s.storedSlots[7].Bytes()[0] = 255;
    });
    // The tool adds the .unt extension itself; the file is read back as whole.unt.
    const ProbeRun r = RunLinkprobe(QStringList(target) << "--save-unt" << dir.filePath("whole"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const ByteVector unit = ReadFile(dir.filePath("whole.unt").toStdString());
    // 34 header bytes plus 20 records of 1448 bytes give 28994.
    ASSERT_EQ(unit.size(), 28994u);
    // Record n starts at 34 + 1448 × (n − 1), and its first byte is its number when the slot is
    // stored; only slot index 7 was marked stored.
    EXPECT_EQ(unit[34 + 1448 * 7], 8) << "record 8 holds preset 8";
    EXPECT_EQ(unit[34 + 1448 * 6], 0x64) << "record 7 is empty";
}

TEST_P(Linkprobe, FailsWithTheTextTheEditorWouldShow)
{
    sim->WithSim([](SimProcessor &s) { s.identity = "TQ62 V011"; });
    const ProbeRun r = RunLinkprobe(target);
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("information: Unit's Version Error !!"), std::string::npos) << r.out;

    QTemporaryDir dir;
    // This identity passes the check, so the failure comes from having no stored preset to save.
    sim->WithSim([](SimProcessor &s) { s.identity = "TQ62 V010"; });
    const ProbeRun none = RunLinkprobe(QStringList(target) << "--save-unt" << dir.filePath("u.unt"));
    EXPECT_EQ(none.exitCode, 1) << none.out;
    EXPECT_NE(none.out.find("information: No Saving Preset Exist !!"), std::string::npos) << none.out;
}

// A load the device never finishes is no success: the link's error, exit 1.
TEST_P(Linkprobe, ALoadCutShortFailsWithTheLinkError)
{
    QTemporaryDir dir;
    const std::string load = dir.filePath("cut.prs").toStdString();
    ParameterImage img = ParameterImage::Default();
    img.outputs[3].mix[1] = 50;
    WriteFile(load, PresetFile::ToBytes(img));
    // The device never answers the mix setter, so the load stalls partway and the link gives up.
    sim->knobs.unansweredCode = CM_MCS_MIX::kCode;
    const ProbeRun r = RunLinkprobe(QStringList(target) << "--load-prs" << QString::fromStdString(load));
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("interrupted: no reply from the device"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("loaded preset file"), std::string::npos) << r.out;
}

// Level replies that follow each other closely are each printed; lost
// replies are resent by the link and do not cost a line.
TEST_P(Linkprobe, PrintsEveryLevelReplyAsked)
{
    // Drops every ninth reply; the output must still hold exactly two level lines, so resends
    // print nothing extra.
    sim->knobs.dropEvery = 9;
    const ProbeRun r = RunLinkprobe(QStringList(target) << "--levels" << "2");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    size_t lines = 0;
    for (size_t at = r.out.find("levels: in"); at != std::string::npos; at = r.out.find("levels: in", at + 1))
        ++lines;
    EXPECT_EQ(lines, 2u) << r.out;
}

// A link that breaks is reported at once with its error, long before the deadline.
TEST_P(Linkprobe, ABrokenLinkEndsTheRunAtOnce)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // With 1000 level reads and a 600 s timeout, only a broken link can end the run within the
    // test's wait.
    p.start(QStringLiteral(LINKPROBE_PATH), QStringList(target) << "--levels" << "1000" << "--timeout" << "600");
    ASSERT_TRUE(p.waitForStarted());
    auto levelRequests = [&] {
        const auto frames = sim->Frames();
        return std::count_if(frames.begin(), frames.end(), [](const ByteVector &f) { return f[5] == CMD_LEVELS; });
    };
    QElapsedTimer t;
    t.start();
    // Polls the simulator's frames every 20 ms, for up to 20 s, until two level requests have
    // arrived.
    while (levelRequests() < 2 && t.elapsed() < 20000)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_GE(levelRequests(), 2);
    sim->HangUp();
    // Well before the run's deadline of ten minutes, and ended by the link.
    ASSERT_TRUE(p.waitForFinished(60000));
    const std::string out = p.readAll().toStdString();
    EXPECT_EQ(p.exitCode(), 1) << out;
    EXPECT_NE(out.find("link broken: "), std::string::npos) << out;
    // The run must end through the link break, not through a step timeout.
    EXPECT_EQ(out.find("timeout in step"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Links, Linkprobe, testing::Values(Transport::Pty, Transport::Tcp), TransportName);

TEST(LinkprobeArgs, RefusesBadArgumentsAndOtherHosts)
{
    // Each case must be refused with exit 2: no arguments, a TCP target without a port, both
    // transports at once, ID 255, a host other than loopback, and a timeout of zero or one that is
    // not a number.
    EXPECT_EQ(RunLinkprobe({}).exitCode, 2);
    EXPECT_EQ(RunLinkprobe({"--tcp", "127.0.0.1"}).exitCode, 2);
    EXPECT_EQ(RunLinkprobe({"--tcp", "127.0.0.1:1", "--serial", "/dev/null"}).exitCode, 2);
    EXPECT_EQ(RunLinkprobe({"--serial", "/dev/null", "--id", "255"}).exitCode, 2);
    EXPECT_EQ(RunLinkprobe({"--tcp", "192.0.2.1:9761"}).exitCode, 2);
    EXPECT_EQ(RunLinkprobe({"--serial", "/dev/null", "--timeout", "0"}).exitCode, 2);
    EXPECT_EQ(RunLinkprobe({"--serial", "/dev/null", "--timeout", "x"}).exitCode, 2);
}

// Why a connect failed, in linkprobe's lines as the editor words it: a
// serial port that refuses the user names the group that opens it, a device
// that answered the connect probe and then kept silent is no "no device".
// linkprobe runs as a user would: without root's override of file modes.
TEST(LinkprobeReasons, SayWhatHappenedAndWhatAUserCanDo)
{
    SimPty refused;
    // Mode 0 removes all access to the port, so opening it fails with a permission error.
    chmod(refused.SlavePath().c_str(), 0);
    SimTcp quiet;
    // The quiet device answers the connect probe but never the identity request, so the failure
    // names the identity check.
    quiet.knobs.unansweredCode = CMD_IDENTITY;
    SimTcp other;
    other.knobs.wrongId = 7;
    const struct {
        const char *name;
        QStringList args;
        std::string line;
    } cases[] = {
        {"refused port",
         {"--serial", QString::fromStdString(refused.SlavePath())},
         "link failed: cannot open " + refused.SlavePath() +
             ": Permission denied (join the group dialout, then log in again)\n"},
        {"answered, then silent",
         {"--tcp", QStringLiteral("127.0.0.1:%1").arg(quiet.Port())},
         "link failed: NET 127.0.0.1:" + std::to_string(quiet.Port()) +
             ": the device answered, then went silent during the identity check (2000 ms)\n"},
        {"another ID",
         {"--tcp", QStringLiteral("127.0.0.1:%1").arg(other.Port())},
         "link failed: NET 127.0.0.1:" + std::to_string(other.Port()) +
             ": the device that answered has ID 7, the ID set is 1\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // Runs in the child before exec, so linkprobe runs without root's override of file modes
        // and the chmod takes effect.
        p.setChildProcessModifier([] { FilePermissionsInForce::DropForExec(); });
        p.start(QStringLiteral(LINKPROBE_PATH), c.args);
        ASSERT_TRUE(p.waitForFinished(60000)) << "linkprobe did not end";
        const std::string out = p.readAll().toStdString();
        EXPECT_EQ(p.exitCode(), 1) << out;
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
        // None of these failures may be reported as a missing device.
        EXPECT_EQ(out.find("no device answered"), std::string::npos) << out;
    }
}

} // namespace
