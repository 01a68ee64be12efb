/*
 * Breaks the link at different points and checks that the main link resets fully each time. The
 * cases are a hang-up or a silence during an upload, a hang-up during a unit download, and a TCP
 * link replaced or closed under an online window. ExpectOfflineAndReset holds the shared end
 * state, covering the transfer state, the sequence, polling, the busy window and the connect
 * dialog.
 */
#include <QTemporaryDir>

#include <fstream>

#include "CM_MCS_CMD.h"
#include "CommandClasses.h"
#include "ConnFixture.h"
#include "PresetFile.h"

namespace {

class LinkLoss : public testing::TestWithParam<Transport> {};

// Called only after HasLink has gone false; the counter check needs at least one reported break.
void ExpectOfflineAndReset(ConnFixture &f)
{
    EXPECT_FALSE(f.main.HasLink());
    EXPECT_FALSE(f.main.IsOnline());
    EXPECT_FALSE(f.main.IsLinked());
    EXPECT_EQ(f.main.GetTransferState(), 0);
    EXPECT_EQ(f.main.GetSequence(), LMainLink::Sequence::None);
    EXPECT_FALSE(f.main.IsLevelPolling());
    EXPECT_TRUE(f.ui.mainWindowEnabled);
    EXPECT_FALSE(f.ui.busyVisible);
    EXPECT_GE(f.ui.linkBrokenCount, 1);
    EXPECT_TRUE(f.ui.dialogVisible) << "the connect dialog comes back";
    EXPECT_EQ(f.ui.linkButtonCaption, "OffLine");
}

TEST_P(LinkLoss, MidUpload)
{
    ConnFixture f(GetParam());
    // Slowing each reply keeps the upload running long enough for the hang-up to land in the
    // middle of it.
    f.sim->knobs.replyDelayMs = 15;
    f.Connect();
    ASSERT_TRUE(PumpUntil([&] {
        const auto codes = f.Codes();
        return std::count(codes.begin(), codes.end(), CMD_GET_PARAMETER_BLOCK) >= 3;
    }));
    ASSERT_EQ(f.main.GetSequence(), LMainLink::Sequence::Upload);
    f.sim->HangUp();
    ASSERT_TRUE(PumpUntil([&] { return !f.main.HasLink(); }, 30000));
    ExpectOfflineAndReset(f);
}

// A device that goes silent during the upload: the reason says the device
// stopped answering and at which block, the one it was last asked for, with
// no code of the link's own.
TEST_P(LinkLoss, ASilenceMidUploadNamesTheBlockItStoppedAt)
{
    ConnFixture f(GetParam());
    f.sim->knobs.replyDelayMs = 15;
    f.Connect();
    // Returns the highest block number asked for so far, read from the byte after the header, or
    // -1 if none was asked.
    const auto blocksAsked = [&] {
        int last = -1;
        for (const ByteVector &frame : f.sim->Frames())
            if (frame.size() > CommandFrame::kHeaderSize && frame[CommandFrame::kCodeByte] == CMD_GET_PARAMETER_BLOCK)
                last = std::max(last, int(frame[CommandFrame::kHeaderSize]));
        return last;
    };
    ASSERT_TRUE(PumpUntil([&] { return blocksAsked() >= 3; }));
    ASSERT_EQ(f.main.GetSequence(), LMainLink::Sequence::Upload);
    f.sim->knobs.silent = true;
    ASSERT_TRUE(PumpUntil([&] { return !f.main.HasLink(); }, 60000));
    // Blocks are numbered from 0 on the wire and from 1 in the text: if block 3 was the last one
    // asked, the reason names block 4 of 29.
    const std::string want = "no reply from the device: the upload stopped at block " + std::to_string(blocksAsked() + 1) + " of 29";
    EXPECT_EQ(f.main.GetLastLinkError(), want);
    ASSERT_EQ(f.ui.busyInterruptions.size(), 1u);
    EXPECT_EQ(f.ui.busyInterruptions[0], want);
    ExpectOfflineAndReset(f);
}

TEST_P(LinkLoss, MidDownload)
{
    QTemporaryDir dir;
    ConnFixture f(GetParam());
    ASSERT_TRUE(f.ConnectAndUpload());
    ParameterImage img = ParameterImage::Default();
    img.Bytes()[0] = 255;
    // Builds a unit file: 16 magic bytes and 18 zero bytes, then 20 records. Each record is a
    // record number, 1445 image bytes and CR LF, so 1448 bytes per record.
    ByteVector file(PresetFile::kMagic, PresetFile::kMagic + 16);
    file.insert(file.end(), 18, 0);
    for (int n = 1; n <= 20; ++n) {
        file.push_back(uint8_t(n));
        file.insert(file.end(), img.Bytes(), img.Bytes() + 1445);
        file.push_back(0x0D);
        file.push_back(0x0A);
    }
    const std::string name = dir.filePath("all.unt").toStdString();
    WriteFile(name, file);

    f.sim->knobs.replyDelayMs = 5;
    f.ui.openNames.push_back(name);
    // DownloadUnit takes the file name from the UI's openNames queue pushed just above.
    f.main.DownloadUnit();
    ASSERT_FALSE(f.ui.mainWindowEnabled);
    ASSERT_TRUE(PumpUntil([&] {
        const auto codes = f.Codes();
        return std::count(codes.begin(), codes.end(), CM_MCS_DOWNLOAD::kCode) >= 5;
    }));
    f.sim->HangUp();
    ASSERT_TRUE(PumpUntil([&] { return !f.main.HasLink(); }, 30000));
    ExpectOfflineAndReset(f);

    // Nothing left running: no acknowledgement of a later link moves a sequence.
    PumpFor(400);
    EXPECT_EQ(f.main.GetTransferState(), 0);
}

INSTANTIATE_TEST_SUITE_P(Links, LinkLoss, testing::Values(Transport::Pty, Transport::Tcp), TransportName);

// The window shows online only while the link that uploaded is open: one that
// goes under it, replaced by another opening or its socket closed for a new
// connection, is lost as any other.
TEST(LinkLossUnderTheWindow, AnotherOpeningReplacesTheOnlineLink)
{
    ConnFixture f(Transport::Tcp);
    ASSERT_TRUE(f.ConnectAndUpload());
    // Opening a second network link while online counts as one link break, not as a quiet switch.
    f.main.OpenNetLink();
    EXPECT_FALSE(f.main.IsOnline());
    EXPECT_EQ(f.ui.linkButtonCaption, "OffLine");
    EXPECT_EQ(f.ui.interfaceLabel, "");
    EXPECT_EQ(f.ui.linkBrokenCount, 1);
    EXPECT_TRUE(f.ui.dialogVisible);
    EXPECT_FALSE(f.main.IsLevelPolling());
}

TEST(LinkLossUnderTheWindow, TheSocketClosedForANewConnection)
{
    ConnFixture f(Transport::Tcp);
    ASSERT_TRUE(f.ConnectAndUpload());
    f.factory.DiscoverDevices();
    ASSERT_TRUE(PumpUntil([&] { return !f.main.HasLink(); }, 30000));
    ExpectOfflineAndReset(f);
    // rfind with position 0 matches only at the start, so this checks that the error begins with
    // that text.
    EXPECT_EQ(f.main.GetLastLinkError().rfind("the network connection was lost", 0), 0u) << f.main.GetLastLinkError();
}

} // namespace
