/*
 * Tests for FrameCollector, fed byte streams with a millisecond timestamp and a callback, checking
 * which whole frames come out and in what order. Frames run from 0x10 0x02 to 0x10 0x03 plus one
 * check byte, with a length byte at index 4. Cases cover junk before a frame, resynchronising
 * after a garbled one, replies split across Feed calls, and dropping a partial frame after a gap,
 * or, with kNoGap, only on Reset.
 */
#include "FrameCollector.h"

#include <gtest/gtest.h>

namespace {

// Length byte 0x01 gives one payload byte, so the frame is 5 + 1 + 3 = 9 bytes.
const ByteVector kGainAck = {0x10, 0x02, 0x01, 0x00, 0x01, 0x01, 0x10, 0x03, 0x00};
// Length 4 makes the payload 40 10 03 02, which holds an end pair; only counting by the length
// byte yields all 5 + 4 + 3 = 12 bytes as one frame.
const ByteVector kLevels = {0x10, 0x02, 0x01, 0x00, 0x04, 0x40, 0x10, 0x03, 0x02, 0x10, 0x03, 0x77};

// A partial frame survives a pause of exactly this many ms and is dropped at one more.
constexpr int64_t kGapMs = 200;

struct Collected {
    explicit Collected(int64_t gapMs = kGapMs) : c(gapMs) {}
    FrameCollector c;
    std::vector<ByteVector> frames;
    // Frames reach the callback in stream order and are appended to frames.
    void Feed(const ByteVector &b, int64_t at = 0)
    {
        c.Feed(b.data(), b.size(), at, [&](const ByteVector &f) { frames.push_back(f); });
    }
};

ByteVector Cat(std::initializer_list<ByteVector> parts)
{
    ByteVector out;
    for (const auto &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace

TEST(FrameCollector, StreamsAndTheFramesTheyYield)
{
    struct Case {
        const char *name;
        ByteVector stream;
        std::vector<ByteVector> want;
    };
    const std::vector<Case> cases = {
        {"junk prefix", Cat({{0x55, 0xAA, 0x03}, kGainAck}), {kGainAck}},
        {"0x55 0x10 then the frame: starts at the first 0x10", Cat({{0x55, 0x10}, kGainAck}), {kGainAck}},
        {"two replies in one chunk", Cat({kGainAck, kLevels}), {kGainAck, kLevels}},
        {"0x10 0x03 inside the payload is data", kLevels, {kLevels}},
        {"wrong check byte is still a frame", {0x10, 0x02, 0x01, 0x00, 0x01, 0x01, 0x10, 0x03, 0xEE},
         {{0x10, 0x02, 0x01, 0x00, 0x01, 0x01, 0x10, 0x03, 0xEE}}},
        {"end bytes not where LEN puts them: resynchronised on the next frame",
         Cat({{0x10, 0x02, 0x01, 0x00, 0x09, 0x01, 0x10, 0x03, 0x00}, kGainAck, {0, 0, 0}}), {kGainAck}},
        {"LEN 0 is no frame", Cat({{0x10, 0x02, 0x01, 0x00, 0x00, 0x10, 0x03, 0x00}, kGainAck}), {kGainAck}},
        {"a frame that starts inside a garbled one is found",
         Cat({{0x10, 0x02, 0x01, 0x00, 0x05}, kGainAck, {0x00, 0x00, 0x00}}), {kGainAck}},
        {"0x10, a stray byte, then 0x02 is no start",
         Cat({{0x10, 0x41, 0x02, 0x01, 0x00, 0x01, 0x07, 0x10, 0x03, 0x00}, kGainAck}), {kGainAck}},
        {"0x10 0x10 0x02: the frame starts at the second 0x10", Cat({{0x10}, kGainAck}), {kGainAck}},
        {"0x10 0x03 0x02 is no start", Cat({{0x10, 0x03, 0x02, 0x01, 0x00, 0x01, 0x07, 0x10, 0x03, 0x00}, kGainAck}),
         {kGainAck}},
    };
    for (const Case &k : cases) {
        Collected c;
        c.Feed(k.stream);
        EXPECT_EQ(c.frames, k.want) << k.name;
    }
}

TEST(FrameCollector, ReplySplitAnywhereIsDeliveredOnceWithItsLastByte)
{
    const ByteVector stream = Cat({{0x55}, kLevels, kGainAck});
    // Cuts run from 0 to the full size, so each half is empty once; the second feed at 10 ms stays
    // within the gap.
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        Collected c;
        c.Feed(ByteVector(stream.begin(), stream.begin() + long(cut)), 0);
        c.Feed(ByteVector(stream.begin() + long(cut), stream.end()), 10);
        EXPECT_EQ(c.frames, (std::vector<ByteVector>{kLevels, kGainAck})) << "cut at " << cut;
    }
}

TEST(FrameCollector, APartialFrameIsDroppedAfterAGap)
{
    Collected c;
    c.Feed({0x10, 0x02, 0x01, 0x00, 0x01}, 0);
    c.Feed(kGainAck, kGapMs + 1);
    EXPECT_EQ(c.frames, std::vector<ByteVector>{kGainAck});
    // Within the gap the bytes still belong together.
    Collected d;
    d.Feed({0x10, 0x02, 0x01, 0x00}, 0);
    d.Feed({0x01, 0x01, 0x10, 0x03, 0x00}, kGapMs);
    EXPECT_EQ(d.frames.size(), 1u);
}

TEST(FrameCollector, WithoutAGapPiecesBelongTogetherUntilReset)
{
    // Even an hour between pieces does not split them here.
    Collected c(FrameCollector::kNoGap);
    c.Feed({0x10, 0x02, 0x01}, 0);
    c.Feed({0x00, 0x01, 0x01}, 600);
    c.Feed({0x10, 0x03, 0x00}, 3600000);
    EXPECT_EQ(c.frames, std::vector<ByteVector>{kGainAck});
    // A stale start that announces more bytes than the next reply brings
    // would swallow that reply; a reset lets the reply stand alone.
    const ByteVector stale = {0x10, 0x02, 0x01, 0x00, 0x40};
    // The stale start's length byte 0x40 announces 5 + 64 + 3 = 72 bytes, so the 9-byte reply is
    // taken as more of it and no frame comes out.
    Collected glued(FrameCollector::kNoGap);
    glued.Feed(stale, 0);
    glued.Feed(kGainAck, 1000);
    EXPECT_TRUE(glued.frames.empty());
    // After Reset the same collector yields the reply, a second copy after the first test's one.
    c.Feed(stale, 0);
    c.c.Reset();
    c.Feed(kGainAck, 1000);
    EXPECT_EQ(c.frames, (std::vector<ByteVector>{kGainAck, kGainAck}));
}
