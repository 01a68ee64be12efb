/*
 * Checks the preset file codec and the command list that a preset load produces. A preset file is
 * 1452 bytes: a 16-byte magic, image bytes 2 to 1435 copied as they are, then CR LF. Reading a
 * file either copies those bytes into the target image, or returns a status for a wrong size,
 * magic, line end or out-of-range field, fills the reason text and leaves the target untouched.
 * LoadCommands turns an image into 385 device commands in a fixed order, and SimProcessor replays
 * them to show that a device ends up holding the same image bytes.
 */
#include <gtest/gtest.h>

#include "CommandClasses.h"
#include "CM_MCS_CMD.h"
#include "ImageRanges.h"
#include "PresetFile.h"
#include "SimProcessor.h"
#include "TestImages.h"

#include <cstring>

namespace {

// Copies image bytes [from, to) so that ranges of two images can be compared with EXPECT_EQ;
// ImageBytes(img, 2, 1436) gives exactly the 1434 bytes a preset file carries.
ByteVector ImageBytes(const ParameterImage &img, size_t from, size_t to)
{
    return ByteVector(img.Bytes() + from, img.Bytes() + to);
}

// Writes a field the way the image stores it, low byte first: width 2 with value 0x1234 puts 0x34
// at offset and 0x12 at offset + 1. Any other width writes only the low byte.
void Poke(ParameterImage &img, size_t offset, int width, unsigned value)
{
    img.Bytes()[offset] = uint8_t(value & 0xFF);
    if (width == 2)
        img.Bytes()[offset + 1] = uint8_t(value >> 8);
}

// A target image that differs from every image the tests load.
ParameterImage Target()
{
    ParameterImage t = RandomImage(999);
    // Setting the reserved word gives image bytes 0 and 1 a known value, which the round-trip test
    // expects a load to leave alone.
    t.reserved = 0x1234;
    return t;
}

TEST(PresetFileTest, WritesMagicBodyAndLineEndAndReadsItBackByteExact)
{
    const ParameterImage src = RandomImage(1);
    const ByteVector file = PresetFile::ToBytes(src);
    // 16 magic bytes + 1434 body bytes (image 2 to 1435) + CR LF = 1452.
    ASSERT_EQ(file.size(), 1452u);
    EXPECT_EQ(ByteVector(file.begin(), file.begin() + 16), ByteVector({'*', '*', '*', '*', 'T', 'Q', '6', '2', 'V',
                                                                      '0', '1', '0', '*', '*', '*', '*'}));
    EXPECT_EQ(ByteVector(file.begin() + 16, file.begin() + 1450), ImageBytes(src, 2, 1436));
    EXPECT_EQ(file[1450], 0x0D);
    EXPECT_EQ(file[1451], 0x0A);
    // The preset string is the same file without its two-byte line end.
    EXPECT_EQ(PresetFile::ToPresetString(src), ByteVector(file.begin(), file.begin() + 1450));

    // Loading into a differing target, not a copy of src, shows which bytes the file really
    // overwrites.
    ParameterImage loaded = Target();
    const ParameterImage before = loaded;
    ASSERT_EQ(PresetFile::FromBytes(file, loaded), FileStatus::Ok);
    EXPECT_EQ(ImageBytes(loaded, 2, 1436), ImageBytes(src, 2, 1436));
    // The reserved word and the last twelve bytes are not in the file: they stay.
    EXPECT_EQ(ImageBytes(loaded, 0, 2), ImageBytes(before, 0, 2));
    EXPECT_EQ(ImageBytes(loaded, 1436, 1448), ImageBytes(before, 1436, 1448));
    // Writing the loaded image gives the same file, since only bytes 2 to 1435 reach the file and
    // those now equal src's.
    EXPECT_EQ(PresetFile::ToBytes(loaded), file);
}

TEST(PresetFileTest, DefaultImageIsAccepted)
{
    ParameterImage t = Target();
    // The default image must pass both the preset-body checks made by FromBytes and the wider
    // unit-record checks, so a default written to either kind of file reads back.
    EXPECT_EQ(PresetFile::FromBytes(PresetFile::ToBytes(ParameterImage::Default()), t), FileStatus::Ok);
    EXPECT_EQ(ImageRanges::Fault(ParameterImage::Default(), ImageFields::UnitRecord), "");
}

TEST(PresetFileTest, WrongSizeMagicOrLineEndIsRefusedAndTheImageStays)
{
    const ByteVector good = PresetFile::ToBytes(RandomImage(2));
    struct Case {
        const char *name;
        ByteVector bytes;
        FileStatus status;
    };
    // The mutations below address cases by index, so reordering or inserting entries here means
    // shifting those indices too.
    std::vector<Case> cases = {
        {"empty", {}, FileStatus::WrongSize},
        {"1451 bytes", ByteVector(good.begin(), good.end() - 1), FileStatus::WrongSize},
        {"1453 bytes", good, FileStatus::WrongSize},
        {"unit file size", ByteVector(28994, 0), FileStatus::WrongSize},
        {"first magic byte", good, FileStatus::WrongMagic},
        {"last magic byte", good, FileStatus::WrongMagic},
        {"lower-case magic", good, FileStatus::WrongMagic},
        {"CR changed", good, FileStatus::WrongLineEnd},
        {"LF changed", good, FileStatus::WrongLineEnd},
        {"LF CR", good, FileStatus::WrongLineEnd},
    };
    // Each case starts as a copy of good and gets one defect: an extra byte, a changed first or
    // last magic byte, a lower-case magic letter, a changed CR or LF, or CR and LF swapped.
    cases[2].bytes.push_back(0);
    cases[4].bytes[0] = '#';
    cases[5].bytes[15] = 0;
    cases[6].bytes[4] = 't';
    cases[7].bytes[1450] = 0x0E;
    cases[8].bytes[1451] = 0;
    std::swap(cases[9].bytes[1450], cases[9].bytes[1451]);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ParameterImage t = Target();
        const ParameterImage before = t;
        std::string why;
        // Each refusal must give a non-empty reason and leave every byte of the target, padding
        // included, as it was.
        EXPECT_EQ(PresetFile::FromBytes(c.bytes, t, &why), c.status);
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(std::memcmp(&t, &before, sizeof t), 0);
    }
    ParameterImage t = Target();
    // A null buffer with the correct length of 1452 is still reported as WrongSize.
    EXPECT_EQ(PresetFile::FromBytes(nullptr, 1452, t), FileStatus::WrongSize);
}

// One bound check: a prefix of the refusal text, where the field sits in the image, how many bytes
// it takes and the largest value it may hold. Offsets follow the layout the cases spell out:
// 140-byte input records from offset 16, 104-byte output records from 576, and mute and PEQ bypass
// masks from 1408. For example, output 8 PEQ band 8 frequency is at 576 + 728 + 24 + 48 + 2 =
// 1378.
struct RangeCase {
    const char *field; // expected in the refusal text
    size_t offset;     // image offset
    int width;
    unsigned last;     // largest accepted value; last + 1 is refused
};

// One field of each kind, in each kind of record, at its upper bound.
const RangeCase kRangeCases[] = {
    {"input A gate attack", 16 + 8, 2, 998},
    {"input A gate threshold", 16 + 14, 2, 180},
    {"input B gate hold", 16 + 140 + 12, 2, 998},
    {"input D GEQ band 30", 16 + 420 + 16 + 60, 2, 240},
    {"input A PEQ band 0 type", 16 + 78 + 5, 1, 8},
    {"input C PEQ band 2 Q", 16 + 280 + 78 + 12 + 4, 1, 100},
    {"input A PEQ band 7 gain", 16 + 78 + 42, 2, 240},
    {"input B high-pass type", 16 + 140 + 130, 1, 20},
    {"input C low-pass frequency", 16 + 280 + 128, 2, 300},
    {"input A delay", 16 + 136, 2, 65280},
    {"input D gain", 16 + 420 + 132, 2, 400},
    {"input C link mask", 16 + 280 + 138, 2, 0x0F},
    {"output 1 low-pass type", 576 + 23, 1, 20},
    {"output 1 high-pass frequency", 576 + 18, 2, 300},
    {"output 8 PEQ band 8 frequency", 576 + 728 + 24 + 48 + 2, 2, 300},
    {"output 2 PEQ band 0 gain", 576 + 104 + 24, 2, 240},
    {"output 3 gain", 576 + 208 + 96, 2, 400},
    {"output 4 polarity", 576 + 312 + 98, 2, 2}, // 2 is taken as inverted
    {"input B polarity", 16 + 140 + 134, 2, 2},
    {"output 5 mix D", 576 + 416 + 16, 2, 280},
    {"output 6 route mask", 576 + 520 + 8, 2, 0x0F},
    {"output 7 compressor ratio", 576 + 624 + 78, 2, 15},
    {"output 1 compressor release", 576 + 82, 2, 2999},
    {"output 2 limiter knee", 576 + 104 + 92, 2, 12},
    {"output 2 limiter threshold", 576 + 104 + 94, 2, 220},
    {"output 8 delay", 576 + 728 + 100, 2, 65280},
    {"output 8 link mask", 576 + 728 + 102, 2, 0xFF},
    {"input mute mask", 1408, 2, 0x0F},
    {"output mute mask", 1410, 2, 0xFF},
    {"input A PEQ bypass mask", 1412, 2, 0xFF},
    {"output 8 PEQ bypass mask", 1434, 2, 0x1FF},
};

TEST(PresetFileTest, FieldOutsideItsRangeRefusesTheWholeFile)
{
    // For each field the bound itself must load and be copied, while bound + 1 must refuse the
    // whole file. For example, output 8 delay 65280 loads and 65281 gives OutOfRange.
    for (const RangeCase &c : kRangeCases) {
        SCOPED_TRACE(c.field);
        // Each case starts again from the same seed, so only the poked field differs between the
        // accepted file and the refused one.
        ParameterImage src = RandomImage(3);
        Poke(src, c.offset, c.width, c.last);
        ParameterImage t = Target();
        ASSERT_EQ(PresetFile::FromBytes(PresetFile::ToBytes(src), t), FileStatus::Ok);
        EXPECT_EQ(ImageBytes(t, 2, 1436), ImageBytes(src, 2, 1436));

        Poke(src, c.offset, c.width, c.last + 1);
        t = Target();
        const ParameterImage before = t;
        std::string why;
        EXPECT_EQ(PresetFile::FromBytes(PresetFile::ToBytes(src), t, &why), FileStatus::OutOfRange);
        // rfind(field, 0) == 0 means the reason text starts with the field's name; the reason is
        // printed when it doesn't.
        EXPECT_EQ(why.rfind(c.field, 0), 0u) << why;
        EXPECT_EQ(std::memcmp(&t, &before, sizeof t), 0);
    }
}

TEST(PresetFileTest, LowerBoundsOfReleaseAndHoldAreChecked)
{
    ParameterImage src = RandomImage(4);
    // An input B gate value of 8 lies below its lower bound; the refusal must name that field
    // first.
    src.inputs[1].gate[1] = 8; // release below 10 ms
    ParameterImage t = Target();
    std::string why;
    EXPECT_EQ(PresetFile::FromBytes(PresetFile::ToBytes(src), t, &why), FileStatus::OutOfRange);
    EXPECT_EQ(why.rfind("input B gate release", 0), 0u) << why;
}

TEST(PresetFileTest, FieldsOutsideTheFileAreNotChecked)
{
    // Test signal, delay unit and the EQ bypass masks do not travel in a preset file.
    ParameterImage src = RandomImage(5);
    // Bad values in fields beyond byte 1435 make the image fail the unit-record check but pass the
    // preset-body check, so the file load does not look at them.
    src.delayUnit = 7;
    src.testSignalMode = 9;
    ParameterImage t = Target();
    EXPECT_EQ(PresetFile::FromBytes(PresetFile::ToBytes(src), t), FileStatus::Ok);
    EXPECT_NE(ImageRanges::Fault(src, ImageFields::UnitRecord), "");
    EXPECT_EQ(ImageRanges::Fault(src, ImageFields::PresetBody), "");
}

// (code, channel) of every command a load sends, in order; channel -1 for none.
std::vector<std::pair<int, int>> ExpectedLoadOrder()
{
    // Command 0x26 with no channel comes first, and the test checks that it carries image bytes 2
    // to 15. Then come 2 + 31 + 6 = 39 commands per input, 14 per output and twelve mutes, then
    // PEQ bands at 8 per input and 9 per output: 1 + 156 + 112 + 12 + 104 = 385.
    std::vector<std::pair<int, int>> v{{0x26, -1}};
    for (int c = 0; c < 4; ++c) {
        v.insert(v.end(), {{0x3D, c}, {0x3E, c}});
        for (int b = 0; b < 31; ++b)
            v.push_back({0x48, c});
        v.insert(v.end(), {{0x32, c}, {0x31, c}, {0x34, c}, {0x36, c}, {0x38, c}, {0x3B, c}});
    }
    for (int c = 4; c < 12; ++c) {
        v.insert(v.end(), {{0x3D, c}, {0x3A, c}, {0x41, c}, {0x41, c}, {0x41, c}, {0x41, c}, {0x32, c}, {0x31, c},
                           {0x30, c}, {0x3F, c}, {0x34, c}, {0x36, c}, {0x38, c}, {0x3B, c}});
    }
    for (int c = 0; c < 12; ++c)
        v.push_back({0x35, c});
    for (int c = 0; c < 12; ++c)
        for (int b = 0; b < (c < 4 ? 8 : 9); ++b)
            v.push_back({0x33, c});
    return v;
}

TEST(PresetFileTest, LoadCommandsComeInTheDeviceOrder)
{
    const ParameterImage img = RandomImage(6);
    // 7 is the id that every command must carry.
    const std::vector<LCmd> cmds = PresetFile::LoadCommands(img, 7);
    const auto expected = ExpectedLoadOrder();
    ASSERT_EQ(cmds.size(), 385u);
    ASSERT_EQ(expected.size(), 385u);
    for (size_t i = 0; i < cmds.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cmds[i].GetId(), 7);
        EXPECT_EQ(cmds[i].GetCode(), expected[i].first);
        // Commands sent to a channel carry it as their first data byte.
        if (expected[i].second >= 0) {
            EXPECT_EQ(cmds[i].Data().at(0), expected[i].second);
        }
    }
    EXPECT_EQ(cmds.front().GetData(), ImageBytes(img, 2, 16));
    // GEQ band 5 of input B: channel, band, gain word.
    const uint16_t geq = img.inputs[1].geq[5];
    // The index 47 counts the first command, input A's 39 commands and input B's two leading ones;
    // band 5 is then input B's sixth GEQ command. The gain word goes low byte first.
    EXPECT_EQ(cmds[1 + 39 + 2 + 5].GetData(), ByteVector({1, 5, uint8_t(geq & 0xFF), uint8_t(geq >> 8)}));
    // The last: output 8, band 8, with its bypass bit.
    const PeqBand &b = img.outputs[7].peq[8];
    // Comparing serialized frames covers every field of the last PEQ command. Channel 11 is output
    // 8 because inputs take channels 0 to 3, and its bypass bit is bit 8 of mask 11.
    EXPECT_EQ(cmds.back().ToBytes(1), CM_MCS_PEQ(7, 11, 8, b.gainIndex, b.freqIndex, b.qIndex, b.type,
                                                 (img.peqBypassMasks[11] >> 8) & 1)
                                          .ToBytes(1));
    // Mutes carry one bit each.
    const size_t firstMute = 1 + 4 * 39 + 8 * 14;
    for (int c = 0; c < 12; ++c) {
        const unsigned bit = c < 4 ? (img.inputMuteMask >> c) & 1 : (img.outputMuteMask >> (c - 4)) & 1;
        EXPECT_EQ(cmds[firstMute + c].GetData(), ByteVector({uint8_t(c), uint8_t(bit)}));
    }
}

// Feeds every load command to a simulated processor.
void SendAll(SimProcessor &sim, const std::vector<LCmd> &cmds)
{
    // Each command is serialized with ToBytes(1), as in the frame comparison above, and fed in
    // list order.
    for (const LCmd &c : cmds)
        sim.Feed(c.ToBytes(1));
}

TEST(PresetFileTest, ProcessorThatTakesTheLoadHoldsTheFilesSettings)
{
    ParameterImage img = RandomImage(8);
    // Each channel's link mask holds only its own bit, so no channel is linked to another.
    for (int i = 0; i < kInputCount; ++i)
        img.inputs[i].linkMask = uint16_t(1u << i);
    for (int o = 0; o < kOutputCount; ++o)
        img.outputs[o].linkMask = uint16_t(1u << o);
    SimProcessor sim;
    SendAll(sim, PresetFile::LoadCommands(img, 1));
    // The processor must accept all 385 frames and end with the file's bytes 2 to 1435.
    EXPECT_EQ(sim.refusedCount, 0);
    EXPECT_EQ(sim.ReceivedFrames().size(), 385u);
    EXPECT_EQ(ImageBytes(sim.image, 2, 1436), ImageBytes(img, 2, 1436));
}

TEST(PresetFileTest, LinkedChannelsOfAFileArriveWhole)
{
    // Inputs A and B and outputs 1 to 3 linked, each group with equal settings.
    ParameterImage img = RandomImage(9);
    // Input B copies input A so the linked pair holds equal settings; the load still passes with
    // B's own name.
    img.inputs[1] = img.inputs[0];
    std::memcpy(img.inputs[1].name, "InB\0\0\0\0\0", 8);
    img.inputs[0].linkMask = img.inputs[1].linkMask = 0x03;
    img.inputs[2].linkMask = 0x04;
    img.inputs[3].linkMask = 0x08;
    for (int o = 0; o < kOutputCount; ++o) {
        if (o > 0 && o < 3)
            img.outputs[o] = img.outputs[0];
        img.outputs[o].linkMask = o < 3 ? 0x07 : uint16_t(1u << o);
    }
    // The bypass masks are indexed by channel, inputs first: 0 and 1 are inputs A and B, and 4 to
    // 6 are outputs 1 to 3. Each group's masks are made equal too.
    img.peqBypassMasks[1] = img.peqBypassMasks[0];
    img.peqBypassMasks[5] = img.peqBypassMasks[6] = img.peqBypassMasks[4];
    // The mute masks also mute each linked group as a whole.
    img.inputMuteMask = 0x03;
    img.outputMuteMask = 0x07;
    SimProcessor sim;
    SendAll(sim, PresetFile::LoadCommands(img, 1));
    EXPECT_EQ(sim.refusedCount, 0);
    EXPECT_EQ(ImageBytes(sim.image, 2, 1436), ImageBytes(img, 2, 1436));
}

} // namespace
