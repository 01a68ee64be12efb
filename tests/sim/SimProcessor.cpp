/*
 * A simulated processor that answers command frames from an in-memory parameter image. Feed
 * gathers bytes into whole frames and passes each to HandleFrame. HandleFrame checks the target
 * and the checksum, asks Answer for a reply, and may rewrite setter acks according to
 * setterAnswer. Answer validates each command's length and ranges, then reads or writes the image,
 * the stored preset slots, the unit-info bytes or the lock state. Channel edits go through Group,
 * so they reach every member of a link group. Refused replies are counted, and every frame
 * received is recorded.
 */
#include "SimProcessor.h"

#include "CM_MCS_CMD.h"
#include "CommandClasses.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Little-endian 16-bit read: bytes {0x34, 0x12} give 0x1234. The caller must ensure at + 1 is in
// range.
uint16_t Word(const ByteVector &d, size_t at) { return uint16_t(d[at] | d[at + 1] << 8); }

// Channels are numbered with inputs first, then outputs, up to kChannelCount.
bool IsInput(unsigned ch) { return ch < unsigned(kInputCount); }
bool IsOutput(unsigned ch) { return ch >= unsigned(kInputCount) && ch < unsigned(kChannelCount); }
bool InRange(unsigned v, unsigned lo, unsigned hi) { return v >= lo && v <= hi; }

// Ranges the processor accepts, as stored in the image.
constexpr unsigned kMaxFreq = 300, kMaxEqGain = 240, kMaxQ = 100, kMaxPeqType = 8, kMaxSlope = 20;
constexpr unsigned kMaxGain = 400, kMaxMix = 280, kMaxDelay = 65280;
constexpr unsigned kMaxAttack = 998, kMinRelease = 9, kMaxRelease = 2999, kMinHold = 9, kMaxHold = 998;
constexpr unsigned kMaxKnee = 12, kMaxRatio = 15, kMaxDynThreshold = 220, kMaxGateThreshold = 180;
constexpr unsigned kLastBlock = 28;

// Channels written by an edit of ch: every channel of its kind in ch's link
// group, so that a member's edit reaches its leader's whole group.
std::vector<int> Group(const ParameterImage &img, unsigned ch)
{
    // Bit i of the mask stands for the i-th channel of ch's kind. For an output whose mask is
    // 0b101, the members are kInputCount + 0 and kInputCount + 2.
    std::vector<int> members;
    const uint16_t mask = FindGroupLinkMask(img, int(ch));
    const int first = IsInput(ch) ? 0 : kInputCount;
    const int count = IsInput(ch) ? kInputCount : kOutputCount;
    for (int i = 0; i < count; ++i)
        if ((mask >> i) & 1)
            members.push_back(first + i);
    return members;
}

// Sets or clears one bit, keeping the result at 16 bits.
void SetBit(uint16_t &mask, int bit, bool on)
{
    if (on)
        mask = uint16_t(mask | 1u << bit);
    else
        mask = uint16_t(mask & ~(1u << bit));
}

// Input and output mute bits live in separate masks, indexed by SideBit.
uint16_t &MuteMask(ParameterImage &img, int ch) { return IsInput(unsigned(ch)) ? img.inputMuteMask : img.outputMuteMask; }
uint16_t &EqBypassMask(ParameterImage &img, int ch)
{
    return IsInput(unsigned(ch)) ? img.inputEqBypassMask : img.outputEqBypassMask;
}
// Bit position within that side's mask: an output's channel number minus kInputCount.
int SideBit(int ch) { return IsInput(unsigned(ch)) ? ch : ch - kInputCount; }

// The settings of one channel copied onto another of its kind: everything but
// the name, the link mask and an output's routing and mix.
void CopyChannel(ParameterImage &img, int from, int to)
{
    // Copies the block of fields from gate up to linkMask in one memcpy, so this depends on the
    // record's field order. A field placed before linkMask is copied; one placed after it is not.
    if (IsInput(unsigned(from))) {
        InputChannelRecord &d = img.inputs[to];
        const InputChannelRecord &s = img.inputs[from];
        std::memcpy(d.gate, s.gate, offsetof(InputChannelRecord, linkMask) - offsetof(InputChannelRecord, gate));
    } else {
        OutputChannelRecord &d = img.outputs[to - kInputCount];
        const OutputChannelRecord &s = img.outputs[from - kInputCount];
        // For outputs the block starts at hpfFreq, so any fields before it (the routing and mix)
        // stay on the destination.
        std::memcpy(&d.hpfFreq, &s.hpfFreq,
                    offsetof(OutputChannelRecord, linkMask) - offsetof(OutputChannelRecord, hpfFreq));
    }
    // The per-channel state that is kept outside the record is copied as well: PEQ bypass bits,
    // mute and EQ bypass.
    img.peqBypassMasks[to] = img.peqBypassMasks[from];
    SetBit(MuteMask(img, to), SideBit(to), (MuteMask(img, from) >> SideBit(from)) & 1);
    SetBit(EqBypassMask(img, to), SideBit(to), (EqBypassMask(img, from) >> SideBit(from)) & 1);
}

ByteVector Block(const ParameterImage &img, unsigned block)
{
    // Block reply payload: the block number, then kBlockSize bytes taken from offset block *
    // kBlockSize. Bytes past the end of the image read as zero, so the last block is padded.
    ByteVector out(1, uint8_t(block));
    for (size_t k = 0; k < SimProcessor::kBlockSize; ++k) {
        const size_t at = block * SimProcessor::kBlockSize + k;
        out.push_back(at < ParameterImage::kSize ? img.Bytes()[at] : 0);
    }
    return out;
}

} // namespace

// Every stored slot starts out as the default image.
SimProcessor::SimProcessor(uint8_t id) : image(ParameterImage::Default()), deviceId(id)
{
    for (auto &s : storedSlots)
        s = ParameterImage::Default();
}

ByteVector SimProcessor::ReplyFrame(uint8_t id, uint8_t code, const ByteVector &payload)
{
    // Sized first: GCC 12 at -O3 misreads an insert after an initializer list as out of bounds.
    ByteVector f(6 + payload.size());
    // The length byte is the payload size plus one.
    const uint8_t head[] = {CommandFrame::kDle, CommandFrame::kStx, id, 0x00, uint8_t(payload.size() + 1), code};
    std::copy(std::begin(head), std::end(head), f.begin());
    std::copy(payload.begin(), payload.end(), f.begin() + 6);
    f.push_back(CommandFrame::kDle);
    f.push_back(CommandFrame::kEtx);
    // The check byte covers everything before it, including the trailing pair.
    f.push_back(CommandFrame::Check(f.data(), f.size()));
    return f;
}

std::array<uint8_t, 3> SimProcessor::EncodeLevel(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    // Sends the three high bytes of the IEEE-754 float in the order 16–23, 24–31, 8–15, dropping
    // the low byte. For example, 1.0f (0x3F800000) is sent as {0x80, 0x3F, 0x00}.
    return {uint8_t(bits >> 16), uint8_t(bits >> 24), uint8_t(bits >> 8)};
}

ByteVector SimProcessor::Feed(const uint8_t *p, size_t n)
{
    ByteVector out;
    // Bytes arrive in arbitrary pieces, so partial frames wait in `pending` between calls.
    pending.insert(pending.end(), p, p + n);
    for (;;) {
        size_t start = 0;
        // Skips to the first start pair. If none is found, the last byte is kept, since it may be
        // the first half of a pair split across calls.
        while (start + 1 < pending.size() && !(pending[start] == CommandFrame::kDle && pending[start + 1] == CommandFrame::kStx))
            ++start;
        pending.erase(pending.begin(), pending.begin() + long(start));
        if (pending.size() < CommandFrame::kMinSize)
            break;
        // The whole frame size comes from the length byte, so it can be known once kMinSize bytes
        // have arrived.
        const size_t size = CommandFrame::SizeForLen(pending[CommandFrame::kLenByte]);
        if (pending.size() < size)
            break;
        // A start pair that does not lead to a well-formed frame is dropped one byte at a time, to
        // resync on the next start pair.
        if (!CommandFrame::IsComplete(pending.data(), size)) {
            pending.erase(pending.begin());
            continue;
        }
        ByteVector frame(pending.begin(), pending.begin() + long(size));
        pending.erase(pending.begin(), pending.begin() + long(size));
        // Every reply to the frames completed by this call is returned together.
        for (const ByteVector &r : HandleFrame(frame))
            out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}

std::vector<ByteVector> SimProcessor::HandleFrame(const ByteVector &frame)
{
    // Every frame is recorded, even malformed ones and ones sent to another device.
    received.push_back(frame);
    // A malformed frame gets no reply at all, unlike a bad checksum or a wrong target, which get a
    // refusal.
    if (!CommandFrame::IsComplete(frame.data(), frame.size()))
        return {};
    Reply r{kReplyRefused, {}};
    const uint8_t target = frame[CommandFrame::kSentIdByte];
    const bool checkOk = CommandFrame::Check(frame.data(), frame.size() - 1) == frame.back();
    if (checkOk && (target == deviceId || target == kBroadcastId)) {
        // The payload lies between the header and the trailing three bytes (the end pair and the
        // check byte).
        const ByteVector data(frame.begin() + long(CommandFrame::kHeaderSize), frame.end() - 3);
        r = Answer(frame[CommandFrame::kCodeByte], data);
    }
    // Counted before setterAnswer is applied, so refusals forced by that mode do not count.
    if (r.code == kReplyRefused)
        ++refusedCount;
    const uint8_t code = frame[CommandFrame::kCodeByte];
    // In any mode but Ack, a setter's ack becomes either an echo of its own code and payload or a
    // refusal.
    if (r.code == kReplyAck && IsSetter(code) && setterAnswer != SetterAnswer::Ack) {
        r.code = setterAnswer == SetterAnswer::Echo ? code : kReplyRefused;
        if (setterAnswer == SetterAnswer::Echo)
            r.payload.assign(frame.begin() + long(CommandFrame::kHeaderSize), frame.end() - 3);
    }
    return {ReplyFrame(deviceId, r.code, r.payload)};
}

bool SimProcessor::IsSetter(uint8_t code)
{
    // The commands whose ack setterAnswer may rewrite.
    switch (code) {
    case CM_MCS_COMP::kCode:
    case CM_MCS_LIMIT::kCode:
    case CM_MCS_GATE::kCode:
    case CM_MCS_POLARITY::kCode:
    case CM_MCS_PEQ::kCode:
    case CM_MCS_GEQ::kCode:
    case CM_MCS_HIGH_PASS::kCode:
    case CM_MCS_LOW_PASS::kCode:
    case CM_MCS_GAIN::kCode:
    case CM_MCS_DELAY::kCode:
    case CM_MCS_DELAYUNIT::kCode:
    case CM_MCS_MATRIX::kCode:
    case CM_MCS_MIX::kCode:
    case CM_MCS_MUTE::kCode:
    case CM_MCS_CHANNEL_NAME::kCode:
    case CM_MCS_WORK_MODE::kCode:
    case CMD_LINK_MASK:
    case CMD_EQ_BYPASS:
    case CMD_GEQ_BYPASS:
        return true;
    default:
        return false;
    }
}

void SimProcessor::FactoryReset()
{
    // Resets the image, the slots, the stored flags and the selection. The lock, the password,
    // unitInfo and the counters are left as they are.
    image = ParameterImage::Default();
    for (auto &s : storedSlots)
        s = ParameterImage::Default();
    stored.fill(false);
    currentPreset = 0;
    selectedSlot = -1;
}

SimProcessor::Reply SimProcessor::Answer(uint8_t code, const ByteVector &d)
{
    const Reply ack{kReplyAck, {}};
    const Reply refused{kReplyRefused, {}};
    const size_t n = d.size();
    // A placeholder when d is empty; each case checks n before it reads d.
    const unsigned ch = n ? d[0] : 0xFFu;

    // Writes f into every member of ch's link group.
    auto group = [&](auto f) {
        for (int m : Group(image, ch))
            f(m);
    };

    switch (code) {
    case CMD_CONNECT:
        // A connect is answered with its own code, not an ack.
        return n == 0 ? Reply{CMD_CONNECT, {}} : refused;
    case CMD_DISCONNECT:
    case CMD_POLL:
        return n == 0 ? ack : refused;
    case CMD_IDENTITY:
        if (n != 0)
            return refused;
        return {CMD_IDENTITY, ByteVector(identity, identity + std::strlen(identity))};
    case CMD_CURRENT_PRESET:
        return n == 0 ? Reply{CMD_CURRENT_PRESET, {currentPreset}} : refused;
    case CMD_LOCK_STATUS:
        // Six bytes; only the last one carries the lock flag.
        return n == 0 ? Reply{CMD_LOCK_STATUS, {0, 0, 0, 0, 0, uint8_t(locked ? 1 : 0)}} : refused;
    case CM_MCS_PASS_SUBMIT::kCode: {
        // The first byte is echoed back and the password bytes follow it. When unlocked, any
        // password of the right length is accepted.
        if (n != 1 + password.size())
            return refused;
        const bool ok = !locked || std::memcmp(d.data() + 1, password.data(), password.size()) == 0;
        if (ok)
            locked = false;
        return {CMD_PASS_SUBMIT_REPLY, {d[0], uint8_t(ok ? 1 : 0)}};
    }
    case CM_MCS_SET_LOCK::kCode: {
        if (n != password.size())
            return refused;
        std::memcpy(password.data(), d.data(), password.size());
        // An empty password removes the lock.
        locked = d != ByteVector(password.size(), 0);
        return ack;
    }
    case CMD_UPLOAD_START: {
        if (n != 0)
            return refused;
        ByteVector flags;
        // One flag byte per slot, 255 for a slot holding a stored preset.
        for (bool s : stored)
            flags.push_back(s ? 255 : 0);
        return {CMD_UPLOAD_START, flags};
    }
    case CMD_PRESET_NAME: {
        // The slot index here is 0-based, unlike the 1-based indices of the select, recall and
        // store commands.
        if (n != 1 || d[0] >= kSlots)
            return refused;
        ByteVector out{d[0]};
        out.insert(out.end(), storedSlots[d[0]].presetName, storedSlots[d[0]].presetName + kPresetNameSize);
        return {CMD_PRESET_NAME, out};
    }
    case CMD_GET_PARAMETER_BLOCK:
        if (n != 1 || d[0] > kLastBlock)
            return refused;
        return {CMD_PARAMETER_BLOCK, Block(image, d[0])};
    case CMD_PARAMETER_BLOCK: // select a stored preset for reading
        // Slots are numbered 1..kSlots; the selection is kept 0-based, and -1 means no selection.
        if (n != 1 || !InRange(d[0], 1, kSlots))
            return refused;
        selectedSlot = d[0] - 1;
        return ack;
    case CMD_STORED_PRESET_BLOCK:
        // A stored block can be read only after a slot has been selected; MCU_RESET and
        // FactoryReset clear the selection.
        if (n != 1 || d[0] > kLastBlock || selectedSlot < 0)
            return refused;
        return {CMD_STORED_PRESET_BLOCK, Block(storedSlots[size_t(selectedSlot)], d[0])};
    case CMD_RECALL_PRESET:
        if (n != 1 || d[0] > kSlots)
            return refused;
        // Preset 0 recalls the defaults. 1..kSlots copy a slot, even one never stored, which still
        // holds its default or downloaded image.
        image = d[0] == 0 ? ParameterImage::Default() : storedSlots[d[0] - 1u];
        currentPreset = d[0];
        return ack;
    case CMD_STORE_PRESET: {
        if (n != 1 || !InRange(d[0], 1, kSlots))
            return refused;
        ParameterImage &slot = storedSlots[d[0] - 1u];
        slot = image;
        slot.Bytes()[0] = 255; // marks a stored preset for whole-unit transfers
        stored[d[0] - 1u] = true;
        currentPreset = d[0];
        return ack;
    }
    case CM_MCS_PRESETNAME::kCode:
        if (n != size_t(kPresetNameSize))
            return refused;
        std::memcpy(image.presetName, d.data(), kPresetNameSize);
        return ack;
    case CMD_PREPARE_DOWNLOAD: // factory settings; a whole-unit download then fills the storedSlots
        if (n != 0)
            return refused;
        FactoryReset();
        return ack;
    case CM_MCS_DOWNLOAD::kCode: {
        // Layout: block number, 0-based slot, then up to kBlockSize data bytes written at block *
        // kBlockSize. For example, block 3 with five data bytes fills offsets 3*kBlockSize to
        // 3*kBlockSize + 4. Bytes past the image are dropped.
        if (n < 2 || n > 2 + kBlockSize || d[0] > kLastBlock || d[1] >= kSlots)
            return refused;
        uint8_t *dst = storedSlots[d[1]].Bytes();
        for (size_t k = 2; k < n; ++k) {
            const size_t at = d[0] * kBlockSize + (k - 2);
            if (at < ParameterImage::kSize)
                dst[at] = d[k];
        }
        // The slot counts as stored only once its last block has arrived.
        if (d[0] == kLastBlock)
            stored[d[1]] = true;
        return {CMD_DOWNLOAD_REPLY, {d[0]}};
    }
    case CM_MCS_READ_EEPROM::kCode: {
        // Layout: a 16-bit little-endian address, then a count. Addresses past kUnitInfoSize read
        // back as 0xFF.
        if (n != 3 || d[2] > CommandFrame::kMaxPayload) // the reply must fit one frame
            return refused;
        const size_t address = Word(d, 0);
        ByteVector out;
        for (size_t k = 0; k < d[2]; ++k)
            out.push_back(address + k < kUnitInfoSize ? unitInfo[address + k] : 0xFF);
        return {CMD_READ_EEPROM_REPLY, out};
    }
    case CM_MCS_WRITE_EEPROM::kCode: {
        // The count must match the data that follows exactly. Bytes aimed past kUnitInfoSize are
        // ignored.
        if (n < 3 || n != 3u + d[2])
            return refused;
        const size_t address = Word(d, 0);
        for (size_t k = 0; k < d[2]; ++k)
            if (address + k < kUnitInfoSize)
                unitInfo[address + k] = d[3 + k];
        return ack;
    }
    case CM_MCS_MCU_RESET::kCode:
        if (n != 0)
            return refused;
        // Counted for tests to read. The image and the slots survive; only the stored-preset
        // selection is cleared.
        ++resetCount;
        selectedSlot = -1;
        return ack;
    case CMD_LEVELS: {
        if (n != 0)
            return refused;
        ByteVector out;
        // Three bytes per level from EncodeLevel, then the activity word, low byte first.
        for (float v : levels) {
            const auto b = EncodeLevel(v);
            out.insert(out.end(), b.begin(), b.end());
        }
        out.push_back(uint8_t(activity & 0xFF));
        out.push_back(uint8_t(activity >> 8));
        return {CMD_LEVELS, out};
    }
    case CMD_COPY_CHANNEL: {
        // Source and destination must be the same kind. The copy reaches every member of the
        // destination's link group.
        if (n != 2 || d[0] >= kChannelCount || d[1] >= kChannelCount || IsInput(d[0]) != IsInput(d[1]))
            return refused;
        for (int m : Group(image, d[1]))
            CopyChannel(image, d[0], m);
        return ack;
    }

    // Parameter edits.
    case CM_MCS_GAIN::kCode:
        // Gain and delay edits take a 16-bit value at offset 1 and write it to every linked
        // channel.
        if (n != 3 || ch >= unsigned(kChannelCount) || Word(d, 1) > kMaxGain)
            return refused;
        group([&](int m) {
            (IsInput(unsigned(m)) ? image.inputs[m].gain : image.outputs[m - kInputCount].gain) = Word(d, 1);
        });
        return ack;
    case CM_MCS_DELAY::kCode:
        if (n != 3 || ch >= unsigned(kChannelCount) || Word(d, 1) > kMaxDelay)
            return refused;
        group([&](int m) {
            (IsInput(unsigned(m)) ? image.inputs[m].delay : image.outputs[m - kInputCount].delay) = Word(d, 1);
        });
        return ack;
    case CM_MCS_POLARITY::kCode:
        // Polarity is a single byte, 0 or 1.
        if (n != 2 || ch >= unsigned(kChannelCount) || d[1] > 1)
            return refused;
        group([&](int m) {
            (IsInput(unsigned(m)) ? image.inputs[m].polarity : image.outputs[m - kInputCount].polarity) = d[1];
        });
        return ack;
    case CM_MCS_MUTE::kCode:
        if (n != 2 || ch >= unsigned(kChannelCount))
            return refused;
        // Any nonzero byte sets the bit.
        group([&](int m) { SetBit(MuteMask(image, m), SideBit(m), d[1] != 0); });
        return ack;
    case CMD_EQ_BYPASS:
        if (n != 2 || ch >= unsigned(kChannelCount))
            return refused;
        group([&](int m) { SetBit(EqBypassMask(image, m), SideBit(m), d[1] != 0); });
        return ack;
    case CMD_GEQ_BYPASS:
        if (n != 2 || !IsInput(ch))
            return refused;
        // The GEQ bypass mask holds inputs only, so the channel number itself is the bit.
        group([&](int m) { SetBit(image.inputGeqBypassMask, m, d[1] != 0); });
        return ack;
    case CM_MCS_HIGH_PASS::kCode:
    case CM_MCS_LOW_PASS::kCode: {
        // The same layout serves both filters: a frequency word at 1 and a slope byte at 3. `high`
        // picks which filter's fields are written.
        if (n != 4 || ch >= unsigned(kChannelCount) || Word(d, 1) > kMaxFreq || d[3] > kMaxSlope)
            return refused;
        const bool high = code == CM_MCS_HIGH_PASS::kCode;
        group([&](int m) {
            uint16_t &freq = IsInput(unsigned(m)) ? (high ? image.inputs[m].hpfFreq : image.inputs[m].lpfFreq)
                                                  : (high ? image.outputs[m - kInputCount].hpfFreq
                                                          : image.outputs[m - kInputCount].lpfFreq);
            uint8_t &type = IsInput(unsigned(m)) ? (high ? image.inputs[m].hpfType : image.inputs[m].lpfType)
                                                 : (high ? image.outputs[m - kInputCount].hpfType
                                                         : image.outputs[m - kInputCount].lpfType);
            freq = Word(d, 1);
            type = d[3];
        });
        return ack;
    }
    case CM_MCS_PEQ::kCode: {
        if (n != 9 || ch >= unsigned(kChannelCount))
            return refused;
        const unsigned band = d[1];
        const PeqBand v{Word(d, 2), Word(d, 4), d[6], d[7]};
        // The band limit depends on the channel kind. d[8] is the band's bypass bit, stored at bit
        // `band` of the channel's PEQ bypass mask.
        if (band >= unsigned(IsInput(ch) ? kInputPeqBands : kOutputPeqBands) || v.gainIndex > kMaxEqGain
            || v.freqIndex > kMaxFreq || v.qIndex > kMaxQ || v.type > kMaxPeqType || d[8] > 1)
            return refused;
        group([&](int m) {
            (IsInput(unsigned(m)) ? image.inputs[m].peq : image.outputs[m - kInputCount].peq)[band] = v;
            SetBit(image.peqBypassMasks[m], int(band), d[8] != 0);
        });
        return ack;
    }
    case CM_MCS_GEQ::kCode:
        if (n != 4 || ch >= unsigned(kChannelCount) || d[1] >= kGeqBands || Word(d, 2) > kMaxEqGain)
            return refused;
        // An output channel passes validation and is acked, but nothing is written.
        if (IsInput(ch)) // outputs have no graphic EQ
            group([&](int m) { image.inputs[m].geq[d[1]] = Word(d, 2); });
        return ack;
    case CM_MCS_GATE::kCode: {
        if (n != 9 || !IsInput(ch))
            return refused;
        const uint16_t w[4] = {Word(d, 1), Word(d, 3), Word(d, 5), Word(d, 7)};
        // The words are, in order, attack, release, hold and threshold, each checked against its
        // own range.
        if (w[0] > kMaxAttack || !InRange(w[1], kMinRelease, kMaxRelease) || !InRange(w[2], kMinHold, kMaxHold)
            || w[3] > kMaxGateThreshold)
            return refused;
        group([&](int m) { std::memcpy(image.inputs[m].gate, w, sizeof w); });
        return ack;
    }
    case CM_MCS_COMP::kCode: {
        if (n != 11 || !IsOutput(ch))
            return refused;
        const uint16_t w[5] = {Word(d, 1), Word(d, 3), Word(d, 5), Word(d, 7), Word(d, 9)};
        // The words are, in order, ratio, attack, release, knee and threshold.
        if (w[0] > kMaxRatio || w[1] > kMaxAttack || !InRange(w[2], kMinRelease, kMaxRelease) || w[3] > kMaxKnee
            || w[4] > kMaxDynThreshold)
            return refused;
        group([&](int m) { std::memcpy(image.outputs[m - kInputCount].comp, w, sizeof w); });
        return ack;
    }
    case CM_MCS_LIMIT::kCode: {
        if (n != 9 || !IsOutput(ch))
            return refused;
        const uint16_t w[4] = {Word(d, 1), Word(d, 3), Word(d, 5), Word(d, 7)};
        // The words are, in order, attack, release, knee and threshold.
        if (w[0] > kMaxAttack || !InRange(w[1], kMinRelease, kMaxRelease) || w[2] > kMaxKnee
            || w[3] > kMaxDynThreshold)
            return refused;
        group([&](int m) { std::memcpy(image.outputs[m - kInputCount].limit, w, sizeof w); });
        return ack;
    }

    // Single-channel and global settings.
    case CM_MCS_MATRIX::kCode:
        // Routing and mix apply to a single output and are not spread to its link group.
        if (n != 2 || !IsOutput(ch) || d[1] > 0x0F)
            return refused;
        image.outputs[ch - kInputCount].routeMask = d[1];
        return ack;
    case CM_MCS_MIX::kCode:
        if (n != 4 || !IsOutput(ch) || d[1] >= kInputCount || Word(d, 2) > kMaxMix)
            return refused;
        image.outputs[ch - kInputCount].mix[d[1]] = Word(d, 2);
        return ack;
    case CMD_LINK_MASK:
        // An input's mask must fit in 4 bits; an output's mask is not range-checked.
        if (n != 2 || ch >= unsigned(kChannelCount) || (IsInput(ch) && d[1] > 0x0F))
            return refused;
        (IsInput(ch) ? image.inputs[ch].linkMask : image.outputs[ch - kInputCount].linkMask) = d[1];
        return ack;
    case CM_MCS_CHANNEL_NAME::kCode:
        if (n != 1 + size_t(kChannelNameSize) || ch >= unsigned(kChannelCount))
            return refused;
        std::memcpy(IsInput(ch) ? image.inputs[ch].name : image.outputs[ch - kInputCount].name, d.data() + 1,
                    kChannelNameSize);
        return ack;
    case CM_MCS_DELAYUNIT::kCode:
        if (n != 1 || d[0] > 2)
            return refused;
        image.delayUnit = d[0];
        return ack;
    case CM_MCS_WORK_MODE::kCode:
        if (n != 2 || d[0] > 3 || d[1] > 30)
            return refused;
        image.testSignalMode = d[0];
        image.sineFreqIndex = d[1];
        return ack;
    default:
        return refused;
    }
}
