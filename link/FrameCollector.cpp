/*
 * Feed applies the gap rule once per call. Push then runs each byte through the start, length and
 * end checks, and Resync drops a failed start byte and replays the bytes after it through Push.
 */
#include "FrameCollector.h"

void FrameCollector::Feed(const uint8_t *p, size_t n, int64_t nowMs, const FrameHandler &onFrame)
{
    if (n == 0)
        return;
    // With kNoGap the difference can never exceed gapMs, so a partial frame is kept for any pause.
    if (!bytes.empty() && nowMs - lastMs > gapMs)
        bytes.clear();
    lastMs = nowMs;
    for (size_t i = 0; i < n; ++i)
        Push(p[i], onFrame);
}

void FrameCollector::Push(uint8_t b, const FrameHandler &onFrame)
{
    if (bytes.empty() && b != CommandFrame::kDle)
        return;
    if (bytes.size() == 1 && b != CommandFrame::kStx) {
        // Only 0x10 directly followed by 0x02 starts a frame; this byte may
        // itself be the 0x10 of the real start.
        bytes.clear();
        if (b == CommandFrame::kDle)
            bytes.push_back(b);
        return;
    }
    bytes.push_back(b);
    // The length byte has not arrived yet, so the frame size is unknown.
    if (bytes.size() <= CommandFrame::kLenByte)
        return;
    const size_t want = CommandFrame::SizeForLen(bytes[CommandFrame::kLenByte]);
    // A length that gives fewer than kMinSize bytes cannot be a frame.
    if (want < CommandFrame::kMinSize) {
        Resync(onFrame);
        return;
    }
    if (bytes.size() < want)
        return;
    if (CommandFrame::IsComplete(bytes.data(), bytes.size())) {
        ByteVector frame;
        frame.swap(bytes);
        onFrame(frame);
        return;
    }
    Resync(onFrame);
}

void FrameCollector::Resync(const FrameHandler &onFrame)
{
    // The replay may itself complete frames, so onFrame can be called from inside Resync, still in
    // byte order.
    const ByteVector rest(bytes.begin() + 1, bytes.end());
    bytes.clear();
    for (uint8_t b : rest)
        Push(b, onFrame);
}
