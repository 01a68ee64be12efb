/*
 * Tests saving and loading preset files, both through a connected device simulated over a
 * pseudo-terminal or TCP and offline with no link. Each test queues a path in the headless UI's
 * save or open list, then calls the main link's save or open action. It checks the written bytes
 * against PresetFile::ToBytes, or checks the model, the simulator image and the sent command codes
 * after a load. When a list is empty, the dialog acts as cancelled.
 */
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>
#include <fstream>
#include <iterator>

#include "CM_MCS_CMD.h"
#include "ConnFixture.h"
#include "PresetFile.h"
#include "UnitFile.h"

namespace {



// Skips the first two bytes of each image, so images that differ only there still match.
bool SameBody(const ParameterImage &a, const ParameterImage &b)
{
    return std::memcmp(a.Bytes() + 2, b.Bytes() + 2, PresetFile::kBodySize) == 0;
}

// Starts from the default image and changes a gain, a graphic EQ band, a compressor value and the
// name, so a load that takes effect can be told from one that does not.
ParameterImage EditedImage()
{
    ParameterImage img = ParameterImage::Default();
    img.outputs[3].gain = 250;
    img.inputs[0].geq[30] = 200;
    img.outputs[7].comp[0] = 5;
    std::memcpy(img.presetName, "From File     ", 14);
    return img;
}

// The kind's suffix is appended unless the last suffix already matches it in any letter case. A
// directory named x.prs, a trailing .bak or the other kind's suffix does not count, and
// "/tmp/.prs" is kept as it is.
TEST(SaveFileName, OnlyTheFinalSuffixOfTheFileNameCounts)
{
    using K = LMainLinkUi::FileKind;
    struct Case {
        const char *chosen;
        K kind;
        const char *expected;
    } cases[] = {
        {"/tmp/a", K::Preset, "/tmp/a.prs"},
        {"/tmp/a.prs", K::Preset, "/tmp/a.prs"},
        {"/tmp/a.Prs", K::Preset, "/tmp/a.Prs"},
        {"/tmp/a.PRS", K::Preset, "/tmp/a.PRS"},
        {"/tmp/x.prs/a", K::Preset, "/tmp/x.prs/a.prs"},
        {"/tmp/a.prs.bak", K::Preset, "/tmp/a.prs.bak.prs"},
        {"/tmp/.prs", K::Preset, "/tmp/.prs"},
        {"/tmp/a.unt", K::Preset, "/tmp/a.unt.prs"},
        {"/tmp/b", K::Unit, "/tmp/b.unt"},
        {"/tmp/b.UNT", K::Unit, "/tmp/b.UNT"},
        {"/tmp/b.unt.old", K::Unit, "/tmp/b.unt.old.unt"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LMainLink::SaveFileName(c.chosen, c.kind), c.expected) << c.chosen;
}

class PresetFiles : public testing::TestWithParam<Transport> {};

TEST_P(PresetFiles, SaveAndLoadOnline)
{
    QTemporaryDir dir;
    ConnFixture f(GetParam());
    // Changes the device before connecting, so the saved file must come from the uploaded device
    // image and not from defaults.
    f.sim->WithSim([](SimProcessor &s) { s.image.outputs[1].delay = 960; });
    ASSERT_TRUE(f.ConnectAndUpload());

    // Save: the device's image as uploaded.
    const std::string saved = dir.filePath("online").toStdString();
    // No suffix is given, so the file is expected at saved + ".prs".
    f.ui.saveNames.push_back(saved);
    f.main.SavePresetFile();
    const ParameterImage device = f.sim->WithSim([](SimProcessor &s) { return s.image; });
    EXPECT_EQ(ReadFile(saved + ".prs"), PresetFile::ToBytes(device));

    // Load: every value goes to the device, the busy window closes after the
    // level reply that follows the 385 commands.
    const std::string loaded = dir.filePath("load.prs").toStdString();
    WriteFile(loaded, PresetFile::ToBytes(EditedImage()));
    f.ui.openNames.push_back(loaded);
    // Waits until earlier traffic has arrived, so the mark counts only frames sent by the load.
    ASSERT_TRUE(AllSentArrived(f.main));
    const size_t mark = f.sim->FrameCount();
    f.main.OpenClick();
    // Right after OpenClick the load is still in progress: after-load step 12 with the busy window
    // shown.
    EXPECT_EQ(f.main.GetAfterLoadStep(), 12);
    EXPECT_TRUE(f.ui.busyVisible);
    ASSERT_TRUE(PumpUntil([&] { return f.Settled(); }, 30000));
    EXPECT_TRUE(SameBody(f.main.Model().GetImage(), EditedImage()));
    EXPECT_TRUE(SameBody(f.sim->WithSim([](SimProcessor &s) { return s.image; }), EditedImage()));
    std::vector<uint8_t> codes = f.Codes();
    // Drops the frames from before the load, then the level and poll frames that interleave with
    // it, leaving only the load's own commands.
    codes.erase(codes.begin(), codes.begin() + long(mark));
    codes.erase(std::remove(codes.begin(), codes.end(), CMD_LEVELS), codes.end());
    codes.erase(std::remove(codes.begin(), codes.end(), CMD_POLL), codes.end());
    EXPECT_EQ(codes.size(), size_t(PresetFile::kLoadCommandCount));
    EXPECT_FALSE(f.main.IsUpdatingControls());
    EXPECT_TRUE(f.ui.informations.empty());
}

INSTANTIATE_TEST_SUITE_P(Links, PresetFiles, testing::Values(Transport::Pty, Transport::Tcp), TransportName);

// Offline, the model alone changes; damaged or unwritable files are refused
// with "Open File Error !!" and nothing changes.
TEST(PresetFilesOffline, SaveLoadAndRefusals)
{
    QTemporaryDir dir;
    LHeadlessUi ui;
    LSysLinkFactory factory;
    // No link is ever opened, so OpenClick changes only the model: step 0, no busy window and
    // exactly one page refresh.
    LMainLink main(&ui, &factory);
    ui.SetMain(&main);

    const std::string good = dir.filePath("good.prs").toStdString();
    WriteFile(good, PresetFile::ToBytes(EditedImage()));
    ui.openNames.push_back(good);
    main.OpenClick();
    EXPECT_TRUE(SameBody(main.Model().GetImage(), EditedImage()));
    EXPECT_EQ(main.GetAfterLoadStep(), 0);
    EXPECT_FALSE(ui.busyVisible);
    EXPECT_EQ(ui.pageRefreshes, 1);

    ui.saveNames.push_back(dir.filePath("copy").toStdString());
    main.SavePresetFile();
    EXPECT_EQ(ReadFile(dir.filePath("copy.prs").toStdString()), PresetFile::ToBytes(EditedImage()));

    const ParameterImage before = main.Model().GetImage();
    ByteVector bytes = PresetFile::ToBytes(ParameterImage::Default());
    struct Bad {
        const char *name;
        ByteVector content;
    };
    // Four ways to damage a valid file: one byte short, one byte long, a changed header byte, and
    // an out-of-range field.
    ByteVector shortFile(bytes.begin(), bytes.end() - 1), longFile = bytes, badMagic = bytes, badRange = bytes;
    longFile.push_back(0);
    badMagic[3] = 'x';
    // The test takes the image to start 14 bytes into the file, so this puts 21 into the hpfType
    // of output 0, a value the loader must refuse.
    badRange[14 + offsetof(ParameterImage, outputs) + offsetof(OutputChannelRecord, hpfType)] = 21;
    const Bad bad[] = {{"short.prs", shortFile}, {"long.prs", longFile}, {"magic.prs", badMagic}, {"range.prs", badRange}};
    for (const Bad &b : bad) {
        const std::string name = dir.filePath(b.name).toStdString();
        WriteFile(name, b.content);
        ui.openNames.push_back(name);
        ui.informations.clear();
        main.OpenClick();
        EXPECT_EQ(ui.informations, std::vector<std::string>{"Open File Error !!"}) << b.name;
        // The whole image, including its first two bytes, must stay as it was before each refused
        // load.
        EXPECT_EQ(std::memcmp(main.Model().GetImage().Bytes(), before.Bytes(), ParameterImage::kSize), 0) << b.name;
    }
    ui.openNames.push_back(dir.filePath("missing.prs").toStdString());
    ui.informations.clear();
    main.OpenClick();
    EXPECT_EQ(ui.informations, std::vector<std::string>{"Open File Error !!"});

    // A file that cannot be written: the message, and nothing half written.
    ui.saveNames.push_back(dir.filePath("no/such/dir/x").toStdString());
    ui.informations.clear();
    main.SavePresetFile();
    EXPECT_EQ(ui.informations, std::vector<std::string>{"Open File Error !!"});
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("no/such/dir/x.prs")));

    // Cancelled dialogs do nothing.
    ui.informations.clear();
    // Both name lists are empty now, which the headless UI treats as a cancelled dialog.
    main.SavePresetFile();
    main.OpenClick();
    EXPECT_TRUE(ui.informations.empty());
}

} // namespace
