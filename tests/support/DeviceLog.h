#pragma once
// What the simulated device's own log of received frames says about a
// session: for checks that hold whatever the program did in between (its
// resends, its polls, the order of its steps).
#include "CM_MCS_CMD.h"
#include "LCmd.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class DeviceLog {
public:
    static constexpr int kBlocks = 29;

    // The frames received, and for each the milliseconds the device took to
    // answer it (-1: not answered), and the longest the device itself stood
    // still, when known.
    explicit DeviceLog(std::vector<ByteVector> received, std::vector<int64_t> replyDelaysMs = {},
                       int64_t longestStallMs = 0)
        : frames(std::move(received)), delays(std::move(replyDelaysMs)), stallMs(longestStallMs)
    {
    }

    static int Code(const ByteVector &f) { return f.size() > CommandFrame::kCodeByte ? f[CommandFrame::kCodeByte] : -1; }
    static int Arg(const ByteVector &f) { return f.size() > CommandFrame::kCodeByte + 1 ? f[CommandFrame::kCodeByte + 1] : -1; }

    size_t Count(int code) const
    {
        size_t n = 0;
        for (const ByteVector &f : frames)
            n += Code(f) == code ? 1 : 0;
        return n;
    }

    // Index of the frame after which the connection had asked for every block
    // of the parameter image at least once, or -1 when it never did.
    long ImageReadAt() const
    {
        std::set<int> blocks;
        for (size_t i = 0; i < frames.size(); ++i)
            if (Code(frames[i]) == CMD_GET_PARAMETER_BLOCK && Arg(frames[i]) >= 0 && Arg(frames[i]) < kBlocks) {
                blocks.insert(Arg(frames[i]));
                if (int(blocks.size()) == kBlocks)
                    return long(i);
            }
        return -1;
    }
    bool ReadWholeImage() const { return ImageReadAt() >= 0; }

    // Level requests before the whole image was read: a window that polls
    // levels shows online, and must not over parameters it did not read.
    size_t LevelPollsBeforeImage() const
    {
        const long read = ImageReadAt();
        size_t n = 0;
        for (size_t i = 0; i < frames.size() && (read < 0 || long(i) < read); ++i)
            n += Code(frames[i]) == CMD_LEVELS ? 1 : 0;
        return n;
    }

    // The steps of a session as the device saw them, each a command code and
    // its occurrence (1 = the first frame of that code): every code's first
    // frame, and for a code that came three times or more its middle and
    // last frames too. Idle polls, whose number depends on timing, give
    // their first only.
    std::vector<std::pair<int, int>> Steps() const
    {
        std::map<int, int> total;
        std::vector<int> order;
        for (const ByteVector &f : frames)
            if (total[Code(f)]++ == 0)
                order.push_back(Code(f));
        std::vector<std::pair<int, int>> steps;
        for (int code : order) {
            steps.push_back({code, 1});
            const int n = total[code];
            if (code == CMD_POLL || n < 3)
                continue;
            steps.push_back({code, (n + 1) / 2});
            steps.push_back({code, n});
        }
        return steps;
    }

    static std::string StepName(const std::pair<int, int> &step)
    {
        char text[32];
        std::snprintf(text, sizeof text, "0x%02X#%d", step.first, step.second);
        return text;
    }

    const std::vector<ByteVector> &Frames() const { return frames; }
    // The device wrote its replies to frame i (false when it withheld them,
    // or when the delays are not known).
    bool Answered(size_t i) const { return i < delays.size() && delays[i] >= 0; }

    // The longest time the device may have taken to answer a frame it
    // answered: its own delay, and a stall of the device itself before it
    // saw the frame (its log cannot tell which frame a stall delayed).
    int64_t SlowestReplyMs() const
    {
        int64_t slowest = 0;
        for (int64_t d : delays)
            slowest = d > slowest ? d : slowest;
        return slowest + stallMs;
    }

private:
    std::vector<ByteVector> frames;
    std::vector<int64_t> delays;
    int64_t stallMs = 0;
};
