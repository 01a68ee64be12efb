#include "LinkRig.h"
#include "LinkTestUtil.h"
#include "RunningClock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

TEST(SerialLink, OpensAt115200_8N1ExclusivelyAndRefusesBadArguments)
{
    SerialRig rig;
    ASSERT_TRUE(rig.Open()) << rig.link->LastError();
    uint32_t baud;
    int bits;
    bool parity, twoStop;
    ASSERT_TRUE(rig.sim.SlaveSettings(baud, bits, parity, twoStop));
    EXPECT_EQ(baud, 115200u);
    EXPECT_EQ(bits, 8);
    EXPECT_FALSE(parity);
    EXPECT_FALSE(twoStop);
    SerialPort::Settings s;
    ASSERT_TRUE(rig.link->GetPortSettings(s));
    EXPECT_EQ(s.baud, 115200u);

    EXPECT_FALSE(rig.Open()); // already open: refused, and it keeps running
    EXPECT_TRUE(rig.link->IsOpen());

    TestOwner owner;
    LCommProc second(owner);
    EXPECT_FALSE(second.Open(rig.sim.SlavePath(), 115200, 8, 0, 0));
    EXPECT_NE(second.LastError().find("in use"), std::string::npos) << second.LastError();
    EXPECT_FALSE(second.Open(0, 115200, 8, 0, 0));
    EXPECT_FALSE(second.Open(99, 115200, 8, 0, 0));
    EXPECT_NE(second.LastError().find("1 to 98"), std::string::npos);
    rig.Close();
    EXPECT_FALSE(second.Open(rig.sim.SlavePath(), 14400, 8, 0, 0));
    EXPECT_NE(second.LastError().find("14400"), std::string::npos) << second.LastError();
    EXPECT_FALSE(second.Open(rig.sim.SlavePath(), 300, 8, 0, 0));
    EXPECT_TRUE(second.Open(rig.sim.SlavePath(), 115200, 8, 0, 0)) << second.LastError();
}

TEST(SerialLink, ThePortSettingsCanBeReadWhileAReplyIsHandled)
{
    SerialRig rig;
    ASSERT_TRUE(rig.Open());
    rig.link->SetPollingSuspended(true);
    bool read = false;
    SerialPort::Settings s;
    rig.owner.onReply = [&](const ByteVector &) { read = rig.link->GetPortSettings(s); };
    rig.link->QueueFrame(Gain(4, 1), false);
    ASSERT_TRUE(PumpUntil([&] { return rig.owner.replies.size() == 1; }));
    EXPECT_TRUE(read);
    EXPECT_EQ(s.baud, 115200u);
}

TEST(SerialLink, UncountedResendsComeFirstAndNeverRewriteADroppedFrame)
{
    SerialRig rig;
    ASSERT_TRUE(rig.Open());
    rig.link->SetPollingSuspended(true);
    rig.sim.knobs.silent = true;
    rig.link->SetTimeout(150);
    rig.link->SetRetryCount(0);
    rig.link->SetUncountedResends(1);
    rig.link->QueueFrame(Gain(4, 1), false);
    ASSERT_TRUE(PumpUntil([&] { return !rig.owner.errors.empty(); }));
    // The frame went out once and once again, unchanged, then it was dropped
    // unanswered (no retry was allowed).
    ASSERT_TRUE(rig.sim.WaitForFrames(2, 30000));
    EXPECT_EQ(rig.sim.Frames(), (std::vector<ByteVector>{Gain(4, 1), Gain(4, 1)}));
    EXPECT_EQ(rig.owner.errors[0].code, int(LinkErrorNoReply));
    // A grant after the frame was dropped writes nothing.
    rig.link->SetUncountedResends(1);
    PumpFor(500);
    EXPECT_EQ(rig.sim.FrameCount(), 2u);
    EXPECT_EQ(rig.owner.errors.size(), 1u);
}

TEST(SerialLink, AHangUpIsALinkError)
{
    SerialRig rig;
    ASSERT_TRUE(rig.Open());
    rig.link->SetPollingSuspended(true);
    rig.sim.HangUp();
    ASSERT_TRUE(PumpUntil([&] { return !rig.owner.errors.empty(); }));
    EXPECT_EQ(rig.owner.errors[0].code, int(LinkErrorWaitFailed));
    EXPECT_TRUE(PumpUntil([&] { return !rig.link->IsOpen(); }));
    rig.link->QueueFrame(Gain(4, 1), false); // the link takes nothing more
    rig.Close(); // it returns: closing waits for nothing of the broken port
}

namespace {
// The pause that ends a partial frame, as the serial link's collector has it.
struct SerialGap : LCommProc {
    using LComm::kFrameGapMs;
};

// What the link and its device did, for a failure's message.
std::string SerialSeen(SerialRig &rig)
{
    std::string s = "\ndevice received " + std::to_string(rig.sim.FrameCount()) + " frame(s); link replies:";
    for (const TestOwner::Reply &r : rig.owner.replies)
        s += " [" + std::to_string(r.bytes.size()) + " bytes]";
    s += "; link errors:";
    for (const TestOwner::Error &e : rig.owner.errors)
        s += " code " + std::to_string(e.code);
    return s;
}
} // namespace

// Line noise can start a frame that never ends: a pause of more than the gap
// ends it, and the next frame is taken, without waiting for the reply timeout.
// The gap runs on the running clock, as the collector measures it, from the
// moment the link has taken the noise in.
TEST(SerialLink, APartialFrameIsDroppedAfterTheGapAndTheNextFrameIsTaken)
{
    SerialRig rig;
    ASSERT_TRUE(rig.Open());
    rig.link->SetPollingSuspended(true);
    rig.link->SetTimeout(2000);
    rig.link->SetRetryCount(1);
    rig.sim.knobs.silent = true;
    rig.link->QueueFrame(Gain(4, 1), false);
    ASSERT_TRUE(rig.sim.WaitForFrames(1, 30000)) << SerialSeen(rig);
    rig.sim.SendRaw({0x10, 0x02, 0x01, 0x00, 0x40, 0x24}); // announces 72 bytes
    // Taken in once the worker has read what the port holds; the margin is
    // for the system's own delivery of the bytes to the port.
    ASSERT_TRUE(PumpUntil([&] { return !rig.link->InputPending(); }, 30000))
        << "the noise was not taken in" << SerialSeen(rig);
    const int64_t takenMs = RunningClock::NowMs();
    ASSERT_TRUE(PumpUntil([&] { return RunningClock::NowMs() - takenMs > SerialGap::kFrameGapMs + 200; }, 60000))
        << "the running clock did not pass the gap" << SerialSeen(rig);
    rig.sim.SendRaw(kAck);
    ASSERT_TRUE(PumpUntil([&] { return !rig.owner.replies.empty(); }, 30000))
        << "the reply after the gap was not taken" << SerialSeen(rig);
    EXPECT_EQ(rig.owner.replies[0].bytes, kAck) << SerialSeen(rig);
    EXPECT_EQ(rig.sim.FrameCount(), 1u) << "the frame was written again: the reply timeout passed" << SerialSeen(rig);
}

// Line noise before a reply or inside one never yields a frame of bytes that
// did not stand together: the link takes the device's reply, once.
TEST(SerialLink, NoiseBeforeAndInsideFramesLeavesTheReplyWhole)
{
    const struct {
        const char *name;
        ByteVector noise;
    } rows[] = {
        {"noise before the reply", {0x55, 0xAA, 0x02, 0x10, 0x41}},
        {"0x10, a stray byte, then the rest of a frame", {0x10, 0x41, 0x02, 0x01, 0x00, 0x01, 0x07, 0x10, 0x03, 0x00}},
        {"a byte inserted inside a frame", {0x10, 0x02, 0x01, 0x00, 0x01, 0x55, 0x07, 0x10, 0x03, 0x00}},
        {"0x10 just before the reply's start", {0x10}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SerialRig rig;
        ASSERT_TRUE(rig.Open());
        rig.link->SetPollingSuspended(true);
        rig.link->SetTimeout(5000);
        rig.sim.knobs.silent = true;
        rig.link->QueueFrame(Gain(4, 1), false);
        ASSERT_TRUE(rig.sim.WaitForFrames(1, 5000));
        ByteVector bytes = row.noise;
        bytes.insert(bytes.end(), kAck.begin(), kAck.end());
        rig.sim.SendRaw(bytes);
        ASSERT_TRUE(PumpUntil([&] { return !rig.owner.replies.empty(); }, 5000));
        EXPECT_EQ(rig.owner.replies[0].bytes, kAck);
        EXPECT_EQ(rig.sim.FrameCount(), 1u);
    }
}

// Closing the link throws away nothing it wrote: a frame written just before
// the close reaches the other side, however late that side comes to read it.
// Here the other side has not read for a while: its input is full, so the
// system holds the link's frame for it (as a loaded machine may hold a frame
// for long), and it reads only once the link is closed.
TEST(SerialLink, AFrameWrittenJustBeforeACloseReachesTheOtherSide)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    char name[128];
    ASSERT_EQ(ptsname_r(master, name, sizeof name), 0);
    const int keep = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC); // the line stays up between the links
    ASSERT_GE(keep, 0);
    termios t;
    ASSERT_EQ(tcgetattr(keep, &t), 0);
    cfmakeraw(&t);
    ASSERT_EQ(tcsetattr(keep, TCSANOW, &t), 0);
    TestOwner owner;
    const ByteVector unread(6000, 0x55); // more than the other side's input holds
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(write(keep, unread.data(), unread.size()), ssize_t(unread.size()));
        const ByteVector frame = Gain(uint8_t(i % 12), uint16_t(i));
        {
            LCommProc link(owner);
            ASSERT_TRUE(link.Open(name, 115200, 8, 0, 0)) << link.LastError();
            link.SetPollingSuspended(true);
            const size_t logged = owner.Lines().size();
            link.QueueFrame(frame, false);
            // Logged once it has left: the system holds it for the other side,
            // and the close must not throw it away.
            ASSERT_TRUE(PumpUntil([&] { return owner.Lines().size() > logged; }));
            link.Close();
        }
        ByteVector got;
        for (int waited = 0; got.size() < unread.size() + frame.size() && waited < 5000; waited += 10) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 10) > 0) {
                uint8_t buf[4096];
                const ssize_t n = read(master, buf, sizeof buf);
                if (n > 0)
                    got.insert(got.end(), buf, buf + n);
            }
        }
        ASSERT_EQ(got.size(), unread.size() + frame.size()) << "what the link wrote did not all arrive";
        EXPECT_EQ(ByteVector(got.end() - long(frame.size()), got.end()), frame);
    }
    close(keep);
    close(master);
}

// A frame's traffic line is made once the frame has left, as its reply timer
// starts, not when the link took it up: the time the line shows is the
// device's, not the program's own wait. Here the other side has read nothing
// and the system has no room for the frame: while it holds the link's write,
// the frame is not in the log; once the other side reads, it leaves, is
// logged, and arrives.
TEST(SerialLink, AFrameIsLoggedOnceItHasLeft)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    char name[128];
    ASSERT_EQ(ptsname_r(master, name, sizeof name), 0);
    const int keep = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    ASSERT_GE(keep, 0);
    termios t;
    ASSERT_EQ(tcgetattr(keep, &t), 0);
    cfmakeraw(&t);
    ASSERT_EQ(tcsetattr(keep, TCSANOW, &t), 0);
    // The other side's input filled to the last byte. The system moves what
    // was written into that input on its own time, which makes room again:
    // filled until the input stays as it is and no byte more fits.
    size_t unread = 0;
    const ByteVector fill(4096, 0x55);
    const auto fillUp = [&] {
        size_t wrote = 0;
        for (size_t piece = fill.size(); piece > 0; piece /= 2) {
            ssize_t n;
            while ((n = write(keep, fill.data(), piece)) > 0)
                wrote += size_t(n);
        }
        unread += wrote;
        return wrote;
    };
    int lastQueued = -1, unchanged = 0;
    ASSERT_TRUE(PumpUntil([&] {
        int queued = 0;
        ioctl(master, FIONREAD, &queued);
        unchanged = fillUp() == 0 && queued == lastQueued ? unchanged + 1 : 0;
        lastQueued = queued;
        return unchanged >= 20;
    })) << "the other side's input did not fill";
    TestOwner owner;
    {
        LCommProc link(owner);
        ASSERT_TRUE(link.Open(name, 115200, 8, 0, 0)) << link.LastError();
        link.SetPollingSuspended(true);
        const ByteVector frame = Gain(4, 1);
        link.QueueFrame(frame, false);
        // The link's write waits for room meanwhile (well within its 1 s).
        PumpFor(150);
        EXPECT_TRUE(owner.Lines().empty()) << "logged before it left: " << owner.Lines().front();
        ByteVector got;
        ASSERT_TRUE(PumpUntil([&] {
            uint8_t buf[4096];
            ssize_t n;
            while ((n = read(master, buf, sizeof buf)) > 0)
                got.insert(got.end(), buf, buf + n);
            return got.size() >= unread + frame.size() || !owner.errors.empty();
        })) << "read " << got.size() << " of " << unread + frame.size() << " bytes";
        ASSERT_TRUE(owner.errors.empty()) << "link error " << owner.errors.front().code << ": "
                                          << link.Failure().key;
        EXPECT_EQ(ByteVector(got.end() - long(frame.size()), got.end()), frame);
        ASSERT_TRUE(PumpUntil([&] { return !owner.Lines().empty(); })) << "the frame that left was not logged";
        EXPECT_EQ(owner.Lines().front(), ComWriteLine(frame.data(), frame.size()));
    }
    close(keep);
    close(master);
}
