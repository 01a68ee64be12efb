/*
 * Checks how a connect handles the device's identity over both transports, by steering a simulated
 * processor through ConnFixture and reading what the fake UI recorded. A failed identity check
 * must show its text while the link stays open, then drop the link only after the window is
 * closed. A locked device must be unlocked through the UI's password list before the upload
 * starts. A reply from the wrong ID gives up a scan candidate, but leaves an online link alone.
 */
#include "CM_MCS_CMD.h"
#include "CommandClasses.h"
#include "ConnFixture.h"

namespace {

class Identity : public testing::TestWithParam<Transport> {};

TEST_P(Identity, AFailedCheckDisconnectsShowsItsTextAndClosesTheLinkAfterTheWindow)
{
    struct Case {
        const char *identity;
        const char *text;
    };
    // The first two identities differ from each other only in the version and the letter case, and
    // the third is cut short; case and shortness both count as a type error, not a version error.
    const Case cases[] = {
        {"TQ62 V011", "Unit's Version Error !!"},
        {"tq62 V010", "Unit's Type Error !!"},
        {"TQ6", "Unit's Type Error !!"},
    };
    // Compared byte for byte with the last frame the simulator received, so any change to the
    // disconnect frame's layout fails this wait.
    const ByteVector disconnect = {0x10, 0x02, 0x00, 0xFF, 0x01, 0x11, 0x10, 0x03, 0xEE};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.identity);
        ConnFixture f(GetParam());
        f.sim->WithSim([&](SimProcessor &s) { s.identity = c.identity; });
        // Keeps the information window open until CloseInformation, so the test can check the
        // state during the window.
        f.ui.holdInformation = true;
        f.Connect();
        ASSERT_TRUE(PumpUntil([&] { return !f.ui.informations.empty(); }));
        EXPECT_EQ(f.ui.informations.front(), c.text);
        EXPECT_FALSE(f.main.IsOnline());
        EXPECT_FALSE(f.main.IsLinked());
        EXPECT_FALSE(f.ui.dialogVisible);
        // Every connect result that was reported must have been a failure.
        EXPECT_EQ(f.ui.connectResults, f.ui.connectFailures) << "never told connected";

        // The device is told to disconnect, to ID 255, while the window shows.
        ASSERT_TRUE(PumpUntil([&] {
            const auto frames = f.sim->Frames();
            return !frames.empty() && frames.back() == disconnect;
        }, 30000));
        // Gives the link time to close on its own if it wrongly did so, before checking that it is
        // still up.
        PumpFor(400);
        EXPECT_TRUE(f.main.HasLink()) << "the link stays until the window is closed";

        f.ui.CloseInformation();
        ASSERT_TRUE(PumpUntil([&] { return !f.main.HasLink(); }, 30000));
        EXPECT_GE(f.ui.linkBrokenCount, 1);
        EXPECT_EQ(f.main.GetTransferState(), 0);
        EXPECT_TRUE(f.ui.linkButtonEnabled) << "the window is offline again";
        EXPECT_EQ(f.ui.linkButtonCaption, "OffLine");
    }
}

TEST_P(Identity, ALockedDeviceIsUnlockedThenUploaded)
{
    ConnFixture f(GetParam());
    f.sim->WithSim([](SimProcessor &s) {
        s.locked = true;
        s.password = {'1', '2', '3', '4'};
        s.image.outputs[7].delay = 4321;
    });
    f.ui.passwords = {"0000", "1234"};
    ASSERT_TRUE(f.ConnectAndUpload());
    EXPECT_EQ(f.ui.unlockSubmissions, (std::vector<std::string>{"0000", "1234"}));
    EXPECT_EQ(f.ui.unlockResult, 1);
    EXPECT_EQ(f.main.Model().GetDelay(11), 4321);

    const auto frames = f.sim->Frames();
    // Sticky flag: once a lock-status request has been seen, every later frame counts as coming
    // after it.
    bool locked = false; // the lock status was asked before the first submission
    std::vector<uint8_t> after; // codes from the first submission on
    for (const ByteVector &frame : frames) {
        // Byte 5 of each frame is read as its command code.
        const uint8_t code = frame[5];
        locked = locked || code == CMD_LOCK_STATUS;
        // Collects the first three codes, starting at the first submission: for passwords "0000"
        // then "1234", these are two submissions and then the upload start.
        if ((code == CM_MCS_PASS_SUBMIT::kCode || !after.empty()) && after.size() < 3) {
            EXPECT_TRUE(locked) << "a submission before the lock status was asked";
            after.push_back(code);
        }
    }
    EXPECT_EQ(after, (std::vector<uint8_t>{CM_MCS_PASS_SUBMIT::kCode, CM_MCS_PASS_SUBMIT::kCode, CMD_UPLOAD_START}));
}

TEST_P(Identity, AReplyFromAnotherIdGivesUpTheCandidateDuringAScanOnly)
{
    {
        ConnFixture f(GetParam());
        f.sim->knobs.wrongId = 7;
        f.Connect();
        ASSERT_TRUE(PumpUntil([&] { return f.ui.scanFailed; }, 30000));
        EXPECT_FALSE(f.main.HasLink());
        EXPECT_FALSE(f.main.IsLinked());
        // Each candidate the UI offers is tried and given up once, so failures equal the candidate
        // count.
        EXPECT_EQ(f.ui.connectFailures, int(f.ui.candidates.size())) << "each round gives the candidate up";
        EXPECT_EQ(f.ui.informations.back(), "No Device found.");
    }
    {
        ConnFixture f(GetParam());
        ASSERT_TRUE(f.ConnectAndUpload());
        ASSERT_TRUE(PumpUntil([&] { return !f.ui.dialogVisible; }, 30000));
        const size_t seen = f.sim->FrameCount();
        f.sim->knobs.wrongId = 7;
        // Lets at least three frames be answered from ID 7 while online, then restores the right
        // ID; a fresh level display shows that polling went on over the same link.
        ASSERT_TRUE(PumpUntil([&] { return f.sim->FrameCount() >= seen + 3; }, 30000));
        PumpFor(50);
        f.sim->knobs.wrongId = 0;
        const int displays = f.ui.levelDisplays;
        ASSERT_TRUE(PumpUntil([&] { return f.ui.levelDisplays > displays; }, 30000));
        EXPECT_TRUE(f.main.HasLink());
        EXPECT_TRUE(f.main.IsOnline());
    }
}

INSTANTIATE_TEST_SUITE_P(Links, Identity, testing::Values(Transport::Pty, Transport::Tcp), TransportName);

} // namespace
