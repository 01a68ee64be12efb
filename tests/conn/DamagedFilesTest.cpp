// The editor's own files cut at every offset and changed at every byte. A
// preset opened by File > Open is refused whole (the image, the PEQ band
// selection and the device as they were, nothing sent) or loads exactly
// what the file says, every command of it taken by the device. A unit file
// for File > Download is refused whole or read as the file says.
#include <QTemporaryDir>

#include <cstring>

#include "../device/RecordingHost.h"
#include "ConnFixture.h"
#include "EveryCutAndChange.h"
#include "PresetFile.h"
#include "SimProcessor.h"
#include "TestImages.h"
#include "UnitFile.h"

namespace {

// The headless windows, counting how often the PEQ tables lose their band.
class CountingUi : public LHeadlessUi {
public:
    int bandSelectionClears = 0;
    void ClearPeqBandSelection() override { ++bandSelectionClears; }
};

bool SameImage(const ParameterImage &a, const ParameterImage &b)
{
    return std::memcmp(a.Bytes(), b.Bytes(), ParameterImage::kSize) == 0;
}

TEST(DamagedFiles, APresetOpenedIsRefusedWholeOrLoadsWhatItSays)
{
    QTemporaryDir dir;
    CountingUi ui;
    LSysLinkFactory factory;
    LMainLink main(&ui, &factory);
    ui.SetMain(&main);
    RecordingHost host; // what the model sends to the device
    main.Model().SetHost(&host);

    ParameterImage start = RandomImage(56);
    start.reserved = 0x1234; // neither in a file nor changed by one
    start.delayUnit = 1;
    const ByteVector whole = PresetFile::ToBytes(RandomImage(57));
    const std::string name = dir.filePath("damaged.prs").toStdString();
    int refused = 0, loaded = 0;
    ForEachCutAndChange(whole, FileForm::Binary, [&](const std::string &what, const ByteVector &bytes) {
        SCOPED_TRACE(what);
        main.Model().SetImage(start);
        host.sent.clear();
        ui.informations.clear();
        ui.bandSelectionClears = ui.pageRefreshes = 0;
        WriteFile(name, bytes);
        ui.openNames.push_back(name);
        main.OpenClick();
        const ParameterImage &now = main.Model().GetImage();
        if (!ui.informations.empty()) {
            ++refused;
            ASSERT_EQ(ui.informations, std::vector<std::string>{"Open File Error !!"});
            ASSERT_TRUE(SameImage(now, start));
            ASSERT_TRUE(host.sent.empty());
            ASSERT_EQ(ui.bandSelectionClears, 0);
            ASSERT_EQ(ui.pageRefreshes, 0);
            return;
        }
        ++loaded;
        // Saved back it is the file, byte for byte.
        ASSERT_TRUE(PresetFile::ToBytes(now) == bytes);
        ASSERT_EQ(now.reserved, start.reserved);
        ASSERT_EQ(std::memcmp(now.Bytes() + PresetFile::kEndImageByte, start.Bytes() + PresetFile::kEndImageByte,
                              ParameterImage::kSize - PresetFile::kEndImageByte),
                  0);
        ASSERT_EQ(ui.bandSelectionClears, 1);
        ASSERT_EQ(ui.pageRefreshes, 1);
        // Every value goes to the device, and the device takes every one.
        ASSERT_EQ(host.sent.size(), size_t(PresetFile::kLoadCommandCount));
        SimProcessor device(host.deviceId);
        device.image = start;
        for (const RecordingHost::Sent &s : host.sent)
            device.HandleFrame(s.frame);
        ASSERT_EQ(device.refusedCount, 0) << "the device refused a value the file loaded";
    });
    // Both outcomes were met, so neither check above went unused.
    EXPECT_GT(refused, 0);
    EXPECT_GT(loaded, 0);
}

// A unit file with records 2 and 5 stored; the others hold no preset.
UnitFile TwoStoredPresets()
{
    UnitFile file;
    for (size_t i = 0; i < UnitInfoBlock::kSize; ++i)
        file.unitInfo.bytes[i] = uint8_t(3 * i + 1);
    for (UnitRecord &r : file.records)
        r = UnitRecord::Empty();
    for (int number : {2, 5}) {
        StoredPresetRecord preset{};
        preset.presetNumber = uint8_t(number);
        ParameterImage image = RandomImage(uint32_t(60 + number));
        image.Bytes()[0] = UnitRecord::kStoredMark;
        std::memcpy(preset.image, image.Bytes(), sizeof preset.image);
        file.records[number - 1] = UnitRecord::FromStoredPreset(preset);
    }
    return file;
}

TEST(DamagedFiles, AUnitFileIsRefusedWholeOrReadAsItSays)
{
    const ByteVector whole = TwoStoredPresets().ToBytes();
    UnitFile untouched;
    std::memset(&untouched, 0x5A, sizeof untouched);
    int refused = 0, read = 0;
    ForEachCutAndChange(whole, FileForm::Binary, [&](const std::string &what, const ByteVector &bytes) {
        UnitFile file = untouched;
        if (UnitFile::FromBytes(bytes, file) != FileStatus::Ok) {
            ++refused;
            ASSERT_EQ(std::memcmp(&file, &untouched, sizeof file), 0) << what;
            return;
        }
        ++read;
        // Written again it is the file, byte for byte.
        ASSERT_TRUE(file.ToBytes() == bytes) << what;
        // What the download sends of each stored record: its own number, its image.
        for (int k = 0; k < UnitFile::kRecordCount; ++k) {
            if (file.records[k].IsStored()) {
                ASSERT_EQ(file.records[k].PresetNumber(), k + 1) << what;
            }
        }
    });
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);
}

} // namespace
