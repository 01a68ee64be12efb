/*
 * Drives whole-unit transfers between the program and a simulated processor, over a
 * pseudo-terminal and over TCP. An upload reads every stored preset into a ".unt" file, and a
 * download writes a file's presets into the device, which then restarts. Each test fills the
 * simulator's slots or unit info through WithSim and connects with ConnectAndUpload. It then
 * queues the file name the UI will answer with, starts the transfer on main, and pumps events
 * until the file appears or the link closes. Throughout, simulator slot n − 1 holds preset n, and
 * UnitBytes builds the file bytes a test expects.
 */
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "CM_MCS_CMD.h"
#include "ConnFixture.h"
#include "PresetFile.h"
#include "UnitFile.h"
#include "UnitFileBytes.h"

namespace {



// Builds preset n's image from the default. n % 8 picks the output whose gain becomes 100 + n, and
// n % 4 picks the input whose geq[n] becomes 10 × n. So n = 2 sets output 2's gain to 102 and
// input 2's geq[2] to 20, while n = 5 sets output 5's gain to 105 and input 1's geq[5] to 50.
// Different n thus give different images, which lets the comparisons tell presets apart.
ParameterImage StoredImage(int n)
{
    ParameterImage img = ParameterImage::Default();
    img.Bytes()[0] = 255;
    img.outputs[n % 8].gain = uint16_t(100 + n);
    img.inputs[n % 4].geq[n] = uint16_t(10 * n);
    img.outputEqBypassMask = 0x8001; // its high byte (1445) has no place in a record
    img.inputGeqBypassMask = 0x000F;
    return img;
}

class UnitTransfer : public testing::TestWithParam<Transport> {};

TEST_P(UnitTransfer, UploadWritesTheStoredPresetsByteExact)
{
    QTemporaryDir dir;
    ConnFixture f(GetParam());
    // Eighteen distinct info bytes, 0xA0 to 0xB1, so a misplaced byte shows in the comparison.
    uint8_t info[18];
    for (int i = 0; i < 18; ++i)
        info[i] = uint8_t(0xA0 + i);
    f.sim->WithSim([&](SimProcessor &s) {
        std::memcpy(s.unitInfo.data(), info, 18);
        // Slots are indexed from 0, so slot 1 holds preset 2 and slot 4 holds preset 5. The stored
        // flags mark which slots the upload must read.
        s.storedSlots[1] = StoredImage(2);
        s.storedSlots[4] = StoredImage(5);
        s.stored[1] = s.stored[4] = true;
    });
    ASSERT_TRUE(f.ConnectAndUpload());
    const std::string name = dir.filePath("unit").toStdString();
    f.ui.saveNames.push_back(name);
    f.main.UploadUnit();
    EXPECT_TRUE(f.ui.busyVisible);
    // The progress range equals the number of stored presets, two here.
    EXPECT_EQ(f.ui.busyMax, 2);
    // Waiting for both the file and Settled keeps the checks below from running while the upload
    // sequence is still ending.
    ASSERT_TRUE(PumpUntil([&] { return QFileInfo::exists(QString::fromStdString(name + ".unt")) && f.Settled(); }));
    // The file must hold exactly the unit info and presets 2 and 5, byte for byte.
    EXPECT_EQ(ReadFile(name + ".unt"), UnitBytes(info, {{2, StoredImage(2)}, {5, StoredImage(5)}}));
    // Once the upload is done, level polling runs again and no message was raised.
    EXPECT_TRUE(f.main.IsLevelPolling());
    EXPECT_TRUE(f.ui.informations.empty());
}

TEST_P(UnitTransfer, DownloadFillsTheDevicesSlotsFromTheFile)
{
    QTemporaryDir dir;
    ConnFixture f(GetParam());
    ASSERT_TRUE(f.ConnectAndUpload());
    uint8_t info[18];
    for (int i = 0; i < 18; ++i)
        info[i] = uint8_t(i + 1);
    const std::string name = dir.filePath("in.unt").toStdString();
    WriteFile(name, UnitBytes(info, {{2, StoredImage(2)}, {5, StoredImage(5)}}));
    f.ui.openNames.push_back(name);
    f.main.DownloadUnit();
    // While the download runs, the main window is disabled and the busy indicator shows without
    // being modal.
    EXPECT_FALSE(f.ui.mainWindowEnabled);
    EXPECT_TRUE(f.ui.busyVisible);
    EXPECT_FALSE(f.ui.busyModal);
    // A download ends with the device restarting, so the test waits up to 30 seconds for the link
    // to drop rather than for a settled sequence.
    ASSERT_TRUE(PumpUntil([&] { return !f.main.HasLink(); }, 30000)) << "the device restarts and the link closes";
    EXPECT_TRUE(f.ui.mainWindowEnabled);
    EXPECT_EQ(f.ui.busyMax, 2);
    EXPECT_EQ(f.ui.busyPositions.back(), 2) << "progress counts records sent";

    f.sim->WithSim([&](SimProcessor &s) {
        EXPECT_EQ(s.resetCount, 1);
        // Only bytes 1 to 17 of the unit info are compared; byte 0 is left out of the check.
        EXPECT_EQ(std::memcmp(s.unitInfo.data() + 1, info + 1, 17), 0);
        for (int n : {2, 5}) {
            const ParameterImage want = StoredImage(n);
            EXPECT_TRUE(s.stored[size_t(n - 1)]) << n;
            // Each record carries the first 1445 image bytes, and the three bytes after them reach
            // the device as 0. So the high byte of outputEqBypassMask, set by StoredImage, is not
            // carried.
            EXPECT_EQ(std::memcmp(s.storedSlots[size_t(n - 1)].Bytes(), want.Bytes(), 1445), 0) << n;
            const uint8_t *tail = s.storedSlots[size_t(n - 1)].Bytes() + 1445;
            EXPECT_EQ(tail[0] | tail[1] | tail[2], 0) << "bytes past the record are sent as 0";
        }
        // Presets absent from the file leave their slots unstored, so only slots 1 and 4 may be
        // marked.
        for (int slot = 0; slot < 20; ++slot) {
            if (slot != 1 && slot != 4) {
                EXPECT_FALSE(s.stored[size_t(slot)]) << slot;
            }
        }
    });
}

// A stored preset that holds words outside their ranges is held to them as it
// is read: the ".unt" written opens again and downloads.
TEST_P(UnitTransfer, UploadOfStoredValuesOutsideTheirRangesWritesAFileThatOpensAgain)
{
    QTemporaryDir dir;
    ConnFixture f(GetParam());
    // Starts from preset 3's image and pushes single words out of range, plus one unprintable name
    // byte.
    ParameterImage odd = StoredImage(3);
    odd.inputs[3].geq[17] = 0xFFFF;
    odd.outputs[6].polarity = 2;
    odd.outputs[0].comp[2] = 0;
    odd.inputs[1].peq[4].type = 0xFF;
    odd.delayUnit = 9;
    odd.outputs[2].name[1] = 0xFF;
    f.sim->WithSim([&](SimProcessor &s) {
        s.storedSlots[2] = odd;
        s.stored[2] = true;
    });
    ASSERT_TRUE(f.ConnectAndUpload());
    const std::string name = dir.filePath("odd").toStdString();
    f.ui.saveNames.push_back(name);
    f.main.UploadUnit();
    ASSERT_TRUE(PumpUntil([&] { return QFileInfo::exists(QString::fromStdString(name + ".unt")) && f.Settled(); }));

    UnitFile file;
    std::string why;
    ASSERT_EQ(UnitFile::FromBytes(ReadFile(name + ".unt"), file, &why), FileStatus::Ok) << why;
    // records is read by slot here, so records[2] is preset 3. Each out-of-range word comes back
    // replaced: a geq of 0xFFFF as 240, polarity 2 as 1, comp[2] of 0 as 9, a PEQ type of 0xFF as
    // 8, and delayUnit 9 as 2.
    const ParameterImage held = file.records[2].Image();
    EXPECT_EQ(held.inputs[3].geq[17], 240);
    EXPECT_EQ(held.outputs[6].polarity, 1);
    EXPECT_EQ(held.outputs[0].comp[2], 9);
    EXPECT_EQ(held.inputs[1].peq[4].type, 8);
    EXPECT_EQ(held.delayUnit, 2);
    // The name loses its unprintable byte and closes up, so name[1] now holds what name[2] held.
    EXPECT_EQ(held.outputs[2].name[0], odd.outputs[2].name[0]);
    EXPECT_EQ(held.outputs[2].name[1], odd.outputs[2].name[2]) << "the unprintable byte dropped";

    f.ui.openNames.push_back(name + ".unt");
    f.main.DownloadUnit();
    // No refusal message may appear, because the repaired file passes the download's own checks.
    EXPECT_TRUE(f.ui.informations.empty());
    ASSERT_TRUE(PumpUntil([&] { return !f.main.HasLink(); }, 30000)) << "the device takes the file and restarts";
    // The device receives the repaired geq value of 240, not the stored 0xFFFF.
    f.sim->WithSim([&](SimProcessor &s) { EXPECT_EQ(s.storedSlots[2].inputs[3].geq[17], 240); });
}

TEST_P(UnitTransfer, DamagedFilesAreRefusedBeforeAnythingIsSent)
{
    QTemporaryDir dir;
    ConnFixture f(GetParam());
    ASSERT_TRUE(f.ConnectAndUpload());
    // Every frame sent so far must have arrived before mark is taken, so frames after mark come
    // only from the refused downloads.
    ASSERT_TRUE(AllSentArrived(f.main));
    const uint8_t info[18] = {};
    const ByteVector good = UnitBytes(info, {{3, StoredImage(3)}});
    // Four damaged copies of a valid one-preset file: one byte short, one byte long, one with a
    // changed slot byte, and one with a changed first byte.
    ByteVector shortFile(good.begin(), good.end() - 1), longFile = good, wrongSlot = good, badMagic = good;
    longFile.push_back(0);
    // The offset is 34 + 1448 × 2 = 2930.
    wrongSlot[34 + 1448 * 2] = 4; // record 3 claims to be preset 4
    badMagic[0] = '#';
    const size_t mark = f.sim->FrameCount();
    // The same file name is rewritten for each case. Each case must be refused with exactly one
    // message and must leave the window enabled.
    for (const ByteVector *b : {&shortFile, &longFile, &wrongSlot, &badMagic}) {
        const std::string name = dir.filePath("bad.unt").toStdString();
        WriteFile(name, *b);
        f.ui.openNames.push_back(name);
        f.ui.informations.clear();
        f.main.DownloadUnit();
        EXPECT_EQ(f.ui.informations, std::vector<std::string>{"Download File Error !!"}) << b->size();
        EXPECT_TRUE(f.ui.mainWindowEnabled);
    }
    ASSERT_TRUE(AllSentArrived(f.main));
    std::vector<uint8_t> codes = f.Codes();
    // Drops the frames sent before mark. None of the remaining frames may be a prepare-download
    // command, and the link must still be up.
    codes.erase(codes.begin(), codes.begin() + long(mark));
    EXPECT_EQ(std::count(codes.begin(), codes.end(), CMD_PREPARE_DOWNLOAD), 0);
    EXPECT_TRUE(f.main.HasLink());
}

// Runs every UnitTransfer test once over a pseudo-terminal and once over TCP, named by
// TransportName.
INSTANTIATE_TEST_SUITE_P(Links, UnitTransfer, testing::Values(Transport::Pty, Transport::Tcp), TransportName);

// With no link, upload, download and factory default each report that a connection is needed, and
// factory default asks for no confirmation.
TEST(UnitTransferOffline, AskForALinkOrAStoredPreset)
{
    LHeadlessUi ui;
    LSysLinkFactory factory;
    LMainLink main(&ui, &factory);
    ui.SetMain(&main);
    main.UploadUnit();
    main.DownloadUnit();
    main.FactoryDefaultClick();
    EXPECT_EQ(ui.informations, std::vector<std::string>(3, "You Must Connect First !!"));
    EXPECT_EQ(ui.factoryConfirmations, 0);
}

// Against a device with no stored preset, the upload reports that none exists and starts no
// sequence.
TEST(UnitTransferNoneStored, SaysSo)
{
    ConnFixture f(Transport::Tcp);
    ASSERT_TRUE(f.ConnectAndUpload());
    f.main.UploadUnit();
    EXPECT_EQ(f.ui.informations, std::vector<std::string>{"No Saving Preset Exist !!"});
    EXPECT_EQ(f.main.GetSequence(), LMainLink::Sequence::None);
}

} // namespace
