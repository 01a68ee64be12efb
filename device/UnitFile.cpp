/*
 * Converts between the whole-unit ".unt" bytes and UnitFile's in-memory records. A UnitFile is
 * filled either from the model, taking each stored preset or an empty record, or from bytes. When
 * read from bytes, the shared frame first checks size, magic and line ends, and then each stored
 * record's number and field ranges are checked. UnitRecord keeps the preset number in byte 0 and
 * the image after it, and hands out the image or 50-byte download blocks.
 */
#include "UnitFile.h"

#include "ImageRanges.h"
#include "LUnitControl.h"

#include <cstring>

UnitRecord UnitRecord::Empty()
{
    UnitRecord r;
    // The number byte gets the fill too, so byte 1 is not the stored mark and IsStored is false.
    std::memset(r.bytes, kEmptyFill, kSize);
    return r;
}

UnitRecord UnitRecord::FromStoredPreset(const StoredPresetRecord &preset)
{
    UnitRecord r;
    r.bytes[0] = preset.presetNumber;
    std::memcpy(r.bytes + 1, preset.image, kImageBytes);
    return r;
}

ParameterImage UnitRecord::Image() const
{
    ParameterImage img;
    // Zeroed first, so the image bytes past the 1445 a record holds read as 0.
    std::memset(&img, 0, sizeof img);
    std::memcpy(img.Bytes(), bytes + 1, kImageBytes);
    return img;
}

std::array<uint8_t, UnitRecord::kBlockSize> UnitRecord::DownloadBlock(int block) const
{
    std::array<uint8_t, kBlockSize> out{};
    // An out-of-range block yields 50 zero bytes rather than failing.
    if (block < 0 || block >= kBlockCount)
        return out;
    for (size_t k = 0; k < kBlockSize; ++k) {
        // Block 28 covers image bytes 1400 to 1449; for k 45 to 49 the index passes 1444, so out
        // keeps its zeros.
        const size_t imageByte = size_t(block) * kBlockSize + k;
        if (imageByte < kImageBytes)
            out[k] = bytes[1 + imageByte];
    }
    return out;
}

UnitFile UnitFile::FromModel(const LUnitControl &model)
{
    UnitFile f;
    f.unitInfo = model.GetUnitInfo();
    for (int k = 0; k < kRecordCount; ++k)
        f.records[k] = model.IsPresetStored(k) ? UnitRecord::FromStoredPreset(model.GetStoredPreset(k))
                                               : UnitRecord::Empty();
    return f;
}

const FileFrame &UnitFile::Frame()
{
    // Built once on first use; each record's line end begins where it ends, e.g. record 0 at 34 +
    // 1446 = 1480.
    static const FileFrame frame = [] {
        const ByteVector lineEnd(PresetFile::kLineEnd, PresetFile::kLineEnd + 2);
        std::vector<FileFrame::Run> runs = {
            {0, ByteVector(PresetFile::kMagic, PresetFile::kMagic + PresetFile::kMagicSize), FileStatus::WrongMagic,
             "magic"}};
        for (int k = 0; k < kRecordCount; ++k)
            runs.push_back({RecordOffset(k) + UnitRecord::kSize, lineEnd, FileStatus::WrongLineEnd,
                            "record " + std::to_string(k + 1) + " line end"});
        return FileFrame(kSize, std::move(runs));
    }();
    return frame;
}

ByteVector UnitFile::ToBytes() const
{
    ByteVector out = Frame().Blank();
    // Only the info block and the records are copied in; every other byte stays as Blank() made
    // it.
    std::memcpy(out.data() + PresetFile::kMagicSize, unitInfo.bytes, UnitInfoBlock::kSize);
    for (int k = 0; k < kRecordCount; ++k)
        std::memcpy(out.data() + RecordOffset(k), records[k].bytes, UnitRecord::kSize);
    return out;
}

FileStatus UnitFile::FromBytes(const uint8_t *p, size_t n, UnitFile &file, std::string *why)
{
    const FileStatus framing = Frame().Check(p, n, why);
    if (framing != FileStatus::Ok)
        return framing;

    // Parsed into a local, so a refusal partway through leaves the caller's file unchanged.
    UnitFile loaded;
    std::memcpy(loaded.unitInfo.bytes, p + PresetFile::kMagicSize, UnitInfoBlock::kSize);
    for (int k = 0; k < kRecordCount; ++k) {
        UnitRecord &r = loaded.records[k];
        std::memcpy(r.bytes, p + RecordOffset(k), UnitRecord::kSize);
        if (!r.IsStored())
            continue;
        const std::string record = "record " + std::to_string(k + 1);
        // The download addresses block 0 by this number and the rest by position.
        if (r.PresetNumber() != k + 1)
            return FileFrame::Refuse(FileStatus::OutOfRange,
                                     record + " preset number " + std::to_string(r.PresetNumber()), why);
        const std::string fault = ImageRanges::Fault(r.Image(), ImageFields::UnitRecord);
        if (!fault.empty())
            return FileFrame::Refuse(FileStatus::OutOfRange, record + ": " + fault, why);
    }
    file = loaded;
    return FileStatus::Ok;
}
