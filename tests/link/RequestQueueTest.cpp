/*
 * Checks the request queue's coalescing. A table of cases pushes frames with or without the append
 * flag, then compares the queue's frames with the expected list. A second test shows that a frame
 * popped from the front is no longer open to replacement by later pushes.
 */
#include "CommandClasses.h"
#include "LinkTestUtil.h"
#include "RequestQueue.h"

#include <gtest/gtest.h>

namespace {
// Each helper builds a command with device id 1 and serializes it with ToBytes(1). The PEQ helper
// holds its other fields fixed, so the cases differ only in channel, band and gain.
ByteVector Peq(uint8_t ch, uint8_t band, uint16_t g) { return CM_MCS_PEQ(1, ch, band, g, 170, 35, 0, 0).ToBytes(1); }
ByteVector Geq(uint8_t in, uint8_t band, uint16_t g) { return CM_MCS_GEQ(1, in, band, g).ToBytes(1); }
ByteVector Mix(uint8_t out, uint8_t in, uint16_t v) { return CM_MCS_MIX(1, out, in, v).ToBytes(1); }

// One call to Push: the frame and its append flag.
struct Step {
    ByteVector frame;
    bool append;
};
} // namespace

TEST(RequestQueue, CoalescingTable)
{
    struct Case {
        const char *name;
        std::vector<Step> steps;
        std::vector<ByteVector> want;
    };
    // As the rows show, a non-append frame replaces a queued non-append frame with the same code
    // and channel, and for PEQ, GEQ and MIX the same band or input. An append frame, a different
    // target, or another frame standing between them means the new frame is added behind.
    const std::vector<Case> cases = {
        {"moves of one slider collapse into the last", {{Gain(6, 1), false}, {Gain(6, 2), false}, {Gain(6, 3), false}},
         {Gain(6, 3)}},
        {"same code, other channel: both kept", {{Gain(4, 1), false}, {Gain(5, 2), false}}, {Gain(4, 1), Gain(5, 2)}},
        {"gain then mute: both, in order", {{Gain(4, 1), false}, {Mute(4, 1), false}}, {Gain(4, 1), Mute(4, 1)}},
        {"append then non-append of the same: both", {{Gain(4, 1), true}, {Gain(4, 2), false}}, {Gain(4, 1), Gain(4, 2)}},
        {"an append frame is never replaced", {{Gain(4, 1), false}, {Gain(4, 2), true}, {Gain(4, 3), false}},
         {Gain(4, 1), Gain(4, 2), Gain(4, 3)}},
        {"PEQ: other band kept, same band replaced",
         {{Peq(0, 1, 1), false}, {Peq(0, 2, 2), false}, {Peq(0, 2, 3), false}}, {Peq(0, 1, 1), Peq(0, 2, 3)}},
        {"GEQ: other band kept", {{Geq(1, 5, 1), false}, {Geq(1, 6, 1), false}}, {Geq(1, 5, 1), Geq(1, 6, 1)}},
        {"MIX: other input kept, same input replaced",
         {{Mix(4, 0, 1), false}, {Mix(4, 1, 1), false}, {Mix(4, 1, 2), false}}, {Mix(4, 0, 1), Mix(4, 1, 2)}},
        {"an older target behind another frame is not replaced",
         {{Gain(4, 1), false}, {Mute(4, 1), false}, {Gain(4, 2), false}}, {Gain(4, 1), Mute(4, 1), Gain(4, 2)}},
    };
    for (const Case &k : cases) {
        RequestQueue q;
        for (const Step &s : k.steps)
            q.Push(s.frame, s.append);
        // The case name goes into the failure message so a failing row can be told apart.
        EXPECT_EQ(std::vector<ByteVector>(q.Frames().begin(), q.Frames().end()), k.want) << k.name;
    }
}

TEST(RequestQueue, TheFrontBeingSentIsNoLongerATarget)
{
    RequestQueue q;
    q.Push(Gain(4, 1), false);
    ByteVector f;
    ASSERT_TRUE(q.PopFront(f));
    // The popped frame is no longer a target, so this push is added rather than merged. Size is 1,
    // and the chained PopFront shows that a single pop empties the queue.
    q.Push(Gain(4, 2), false);
    EXPECT_EQ(q.Size(), 1u);
    EXPECT_FALSE(q.PopFront(f) && q.PopFront(f));
}
