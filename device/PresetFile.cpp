/*
 * Converts between a parameter image and a preset file, and turns an image into the commands that
 * send it to a device. Writing copies the kept image bytes after the magic in the frame's blank
 * buffer. Reading checks the frame, then range-checks the body on a copy of the image and replaces
 * the caller's image only when all checks pass. LoadCommands walks inputs, outputs, mutes and PEQ
 * bands in a fixed order.
 */
#include "PresetFile.h"

#include "CM_MCS_CMD.h"
#include "CommandClasses.h"
#include "ImageRanges.h"

#include <cstring>

const uint8_t PresetFile::kMagic[PresetFile::kMagicSize] = {'*', '*', '*', '*', 'T', 'Q', '6', '2',
                                                            'V', '0', '1', '0', '*', '*', '*', '*'};
const uint8_t PresetFile::kLineEnd[2] = {0x0D, 0x0A};

const FileFrame &PresetFile::Frame()
{
    // Built once, on first use; the line end sits directly after the magic and the body, at offset
    // 1450.
    static const FileFrame frame(
        kSize, {{0, ByteVector(kMagic, kMagic + kMagicSize), FileStatus::WrongMagic, "magic"},
                {kStringSize, ByteVector(kLineEnd, kLineEnd + 2), FileStatus::WrongLineEnd, "line end"}});
    return frame;
}

ByteVector PresetFile::ToPresetString(const ParameterImage &image)
{
    ByteVector out = ToBytes(image);
    // Truncating the whole file to 1450 bytes drops the trailing CR LF.
    out.resize(kStringSize);
    return out;
}

ByteVector PresetFile::ToBytes(const ParameterImage &image)
{
    ByteVector out = Frame().Blank();
    // Only the body is copied over the blank buffer, so the magic and the line end come from the
    // frame.
    std::memcpy(out.data() + kMagicSize, image.Bytes() + kFirstImageByte, kBodySize);
    return out;
}

FileStatus PresetFile::FromBytes(const uint8_t *p, size_t n, ParameterImage &image, std::string *why)
{
    const FileStatus framing = Frame().Check(p, n, why);
    if (framing != FileStatus::Ok)
        return framing;
    // After a passed Check, n is exactly 1452, so the body handed on is 1436 bytes, enough for the
    // 1434-byte body.
    return FromBody(p + kMagicSize, n - kMagicSize, image, why);
}

FileStatus PresetFile::FromBody(const uint8_t *body, size_t n, ParameterImage &image, std::string *why)
{
    if (body == nullptr || n < kBodySize)
        return FileFrame::Refuse(FileStatus::WrongSize,
                                 "body size " + std::to_string(n) + ", expected " + std::to_string(kBodySize), why);
    // Check on a copy so that a refused file leaves the caller's image untouched.
    ParameterImage loaded = image;
    std::memcpy(loaded.Bytes() + kFirstImageByte, body, kBodySize);
    // The whole loaded image is checked, limited to the preset body fields; a non-empty result
    // names the fault.
    std::string fault = ImageRanges::Fault(loaded, ImageFields::PresetBody);
    if (!fault.empty())
        return FileFrame::Refuse(FileStatus::OutOfRange, fault, why);
    // The caller's image is replaced only here, after both the size and range checks have passed.
    image = loaded;
    return FileStatus::Ok;
}

std::vector<LCmd> PresetFile::LoadCommands(const ParameterImage &img, uint8_t id)
{
    std::vector<LCmd> cmds;
    cmds.reserve(kLoadCommandCount);
    cmds.push_back(CM_MCS_PRESETNAME(id, img.presetName));

    // Gain, polarity, delay and link mask are sent the same way for inputs and outputs; only the
    // low 8 bits of the link mask go out.
    auto common = [&](uint8_t c, uint16_t gain, uint16_t polarity, uint16_t delay, uint16_t linkMask) {
        cmds.push_back(CM_MCS_GAIN(id, c, gain));
        cmds.push_back(CM_MCS_POLARITY(id, c, polarity));
        cmds.push_back(CM_MCS_DELAY(id, c, delay));
        cmds.push_back(CM_MCS_CMD(id, CMD_LINK_MASK, c, uint8_t(linkMask & 0xFF)));
    };

    for (int i = 0; i < kInputCount; ++i) {
        const InputChannelRecord &r = img.inputs[i];
        const uint8_t c = uint8_t(i);
        cmds.push_back(CM_MCS_CHANNEL_NAME(id, c, r.name));
        cmds.push_back(CM_MCS_GATE(id, c, r.gate[0], r.gate[1], r.gate[2], r.gate[3]));
        for (int b = 0; b < kGeqBands; ++b)
            cmds.push_back(CM_MCS_GEQ(id, c, uint8_t(b), r.geq[b]));
        cmds.push_back(CM_MCS_HIGH_PASS(id, c, r.hpfFreq, r.hpfType));
        cmds.push_back(CM_MCS_LOW_PASS(id, c, r.lpfFreq, r.lpfType));
        common(c, r.gain, r.polarity, r.delay, r.linkMask);
    }
    for (int o = 0; o < kOutputCount; ++o) {
        const OutputChannelRecord &r = img.outputs[o];
        // Outputs are numbered after the inputs, so output 0 is channel kInputCount.
        const uint8_t c = uint8_t(kInputCount + o);
        cmds.push_back(CM_MCS_CHANNEL_NAME(id, c, r.name));
        cmds.push_back(CM_MCS_MATRIX(id, c, r.routeMask));
        for (int in = 0; in < kInputCount; ++in)
            cmds.push_back(CM_MCS_MIX(id, c, uint8_t(in), r.mix[in]));
        cmds.push_back(CM_MCS_HIGH_PASS(id, c, r.hpfFreq, r.hpfType));
        cmds.push_back(CM_MCS_LOW_PASS(id, c, r.lpfFreq, r.lpfType));
        cmds.push_back(CM_MCS_COMP(id, c, r.comp[0], r.comp[1], r.comp[2], r.comp[3], r.comp[4]));
        cmds.push_back(CM_MCS_LIMIT(id, c, r.limit[0], r.limit[1], r.limit[2], r.limit[3]));
        common(c, r.gain, r.polarity, r.delay, r.linkMask);
    }
    for (int i = 0; i < kInputCount; ++i)
        cmds.push_back(CM_MCS_MUTE(id, uint8_t(i), uint8_t((img.inputMuteMask >> i) & 1)));
    for (int o = 0; o < kOutputCount; ++o)
        cmds.push_back(CM_MCS_MUTE(id, uint8_t(kInputCount + o), uint8_t((img.outputMuteMask >> o) & 1)));
    for (int c = 0; c < kChannelCount; ++c) {
        const bool input = c < kInputCount;
        // Inputs and outputs keep their bands in different records and have different band counts;
        // the bypass bit for band b is bit b of that channel's mask.
        const PeqBand *bands = input ? img.inputs[c].peq : img.outputs[c - kInputCount].peq;
        const int count = input ? kInputPeqBands : kOutputPeqBands;
        for (int b = 0; b < count; ++b) {
            const PeqBand &band = bands[b];
            cmds.push_back(CM_MCS_PEQ(id, uint8_t(c), uint8_t(b), band.gainIndex, band.freqIndex, band.qIndex,
                                      band.type, uint8_t((img.peqBypassMasks[c] >> b) & 1)));
        }
    }
    return cmds;
}
