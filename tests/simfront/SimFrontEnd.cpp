/*
 * Runs a simulated device on a thread of its own: Start launches Run, which polls the control
 * eventfd together with the descriptors the derived transport lists, and each ready descriptor
 * goes to Ready, which hands its bytes to Received. Received cuts them into frames and passes each
 * one through Answer to Reply, which records it under m, lets the knobs withhold, delay, corrupt
 * or split the replies, and writes them under ioLock. Stop and HangUp wake the thread by writing
 * to the eventfd. The accessors copy the records under m, and WaitForFrames sleeps on cv, which
 * Reply notifies.
 */
#include "SimFrontEnd.h"

#include "FrameCollector.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {
// The wire time of n bytes is n * 1000000 / 11520 µs, so a 10-byte request with a 20-byte reply
// takes 30000000 / 11520 = 2604 µs.
constexpr int64_t kWireBytesPerSecond = 11520; // 115200 baud, 10 bits a byte
}

// When eventfd fails, ctl is -1 and the destructor skips the close.
SimFrontEnd::SimFrontEnd(uint8_t deviceId) : sim(deviceId), ctl(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

SimFrontEnd::~SimFrontEnd()
{
    if (ctl >= 0)
        close(ctl);
}

int64_t SimFrontEnd::NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SimFrontEnd::Start() { th = std::thread([this] { Run(); }); }

void SimFrontEnd::Stop()
{
    // This is set before the wake-up, so Run and Pause both see it once the eventfd turns
    // readable.
    stopping.store(true);
    const uint64_t one = 1;
    // Adding 1 to the eventfd counter makes it readable, which ends the poll in Run or the ppoll
    // in Pause at once; the write's result is ignored.
    if (write(ctl, &one, sizeof one) < 0) {
    }
    if (th.joinable())
        th.join();
}

std::vector<ByteVector> SimFrontEnd::Frames() const
{
    std::lock_guard<std::mutex> l(m);
    return frames;
}

std::vector<int64_t> SimFrontEnd::FrameTimesMs() const
{
    std::lock_guard<std::mutex> l(m);
    return times;
}

size_t SimFrontEnd::FrameCount() const
{
    std::lock_guard<std::mutex> l(m);
    return frames.size();
}

std::vector<int64_t> SimFrontEnd::ReplyDelaysMs() const
{
    std::lock_guard<std::mutex> l(m);
    return replyDelays;
}

void SimFrontEnd::ClearFrames()
{
    std::lock_guard<std::mutex> l(m);
    frames.clear();
    times.clear();
    replyDelays.clear();
}

bool SimFrontEnd::WaitForFrames(size_t n, int timeoutMs) const
{
    std::unique_lock<std::mutex> l(m);
    // The predicate is checked under m before any wait, so n already reached (or n of 0) returns
    // true at once.
    return cv.wait_for(l, std::chrono::milliseconds(timeoutMs), [&] { return frames.size() >= n; });
}

void SimFrontEnd::HangUp()
{
    // The serving thread closes the transport itself: a descriptor closed
    // under its poll would stay alive, and the other side would see nothing.
    hangUp.store(true);
    const uint64_t one = 1;
    if (write(ctl, &one, sizeof one) < 0) {
    }
    // Until the serving thread has closed it (a hang guard of 30 s).
    const int64_t deadline = NowMs() + 30000;
    // Run clears hangUp once it has closed the transport.
    while (hangUp.load() && NowMs() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void SimFrontEnd::SendRaw(const ByteVector &bytes)
{
    std::lock_guard<std::recursive_mutex> l(ioLock);
    WriteOut(bytes.data(), bytes.size());
}

int64_t SimFrontEnd::NowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Pause may return before the deadline whenever ctl is readable, so the time left is recomputed on
// each turn of the loop.
bool SimFrontEnd::PauseUntil(int64_t deadlineUs)
{
    for (;;) {
        const int64_t left = deadlineUs - NowUs();
        if (left <= 0 || stopping.load())
            return !stopping.load();
        Pause(left);
    }
}

bool SimFrontEnd::Pause(int64_t us)
{
    if (us <= 0)
        return !stopping.load();
    pollfd p{ctl, POLLIN, 0};
    // Splits microseconds into seconds and nanoseconds, so 2604 µs becomes {0, 2604000}.
    const timespec ts{time_t(us / 1000000), long(us % 1000000) * 1000};
    ppoll(&p, 1, &ts, nullptr);
    return !stopping.load();
}

void SimFrontEnd::Received(const ByteVector &bytes)
{
    // partial carries the unfinished tail of earlier calls; a fresh collector is fed it together
    // with the new bytes, and whatever is still incomplete is kept for next time.
    partial.insert(partial.end(), bytes.begin(), bytes.end());
    // The simulator's own framing: whole frames by LEN, junk skipped.
    FrameCollector collector(FrameCollector::kNoGap);
    ByteVector rest;
    std::vector<ByteVector> whole;
    collector.Feed(partial.data(), partial.size(), 0, [&](const ByteVector &f) { whole.push_back(f); });
    partial = collector.Partial();
    for (const ByteVector &f : whole)
        Answer(f);
}

void SimFrontEnd::SetAfterAnswer(std::function<void(const ByteVector &)> f)
{
    std::lock_guard<std::mutex> l(m);
    afterAnswer = std::move(f);
}

void SimFrontEnd::Answer(const ByteVector &frame)
{
    Reply(frame);
    // The callback is copied under m and run outside it, so it may call Frames or WithSim, or
    // sleep for long, without holding the lock.
    std::function<void(const ByteVector &)> after;
    {
        std::lock_guard<std::mutex> l(m);
        after = afterAnswer;
    }
    if (after)
        after(frame);
}

void SimFrontEnd::Reply(const ByteVector &frame)
{
    // Held frames are rechecked every millisecond; stopping drops the frame without recording it.
    while (knobs.holdFrames.load())
        if (!Pause(1000))
            return;
    // The request's wire time runs from its arrival: paced replies leave at
    // arrival + delay + the wire time of request and reply.
    const int64_t arrivedUs = NowUs();
    // exchange both reads the time and clears it, so a turnaround is counted only once per reply,
    // and never after NewExchange.
    if (const int64_t last = lastReplyUs.exchange(0))
        hostTurnaroundUs.fetch_add(arrivedUs - last);
    std::vector<ByteVector> replies;
    size_t index;
    {
        std::lock_guard<std::mutex> l(m);
        replies = sim.HandleFrame(frame);
        index = frames.size();
        frames.push_back(frame);
        times.push_back(NowMs());
        // -1 stays until the replies are written; index remembers the slot because ClearFrames may
        // empty the vectors meanwhile.
        replyDelays.push_back(-1);
    }
    cv.notify_all();
    // A hang-up frame is still recorded and notified, but gets no reply.
    if (int(frame[CommandFrame::kCodeByte]) == knobs.hangUpOnCode.load()) {
        std::lock_guard<std::recursive_mutex> l(ioLock); // the serving thread: closed at once
        CloseTransport();
        return;
    }
    if (knobs.silent.load() || replies.empty() || int(frame[CommandFrame::kCodeByte]) == knobs.unansweredCode.load())
        return;
    if (knobs.dropReplies.load() > 0) {
        --knobs.dropReplies;
        return;
    }
    const int every = knobs.dropEvery.load();
    // answered counts only replies that got this far, so a dropEvery of 3 drops the 3rd, 6th and
    // so on.
    if (every > 0 && ++answered % every == 0)
        return;
    size_t replyBytes = 0;
    for (const ByteVector &r : replies)
        replyBytes += r.size();
    // With a delay of 5 ms and pacing, a 30-byte exchange is due at arrival + 5000 + 2604 µs.
    int64_t due = arrivedUs + int64_t(knobs.replyDelayMs.load()) * 1000;
    if (knobs.pace115200.load())
        due += int64_t(frame.size() + replyBytes) * 1000000 / kWireBytesPerSecond;
    if (!PauseUntil(due))
        return;
    for (ByteVector r : replies) {
        if (const int id = knobs.wrongId.load()) {
            r[CommandFrame::kReplyIdByte] = uint8_t(id);
            // The check byte is recomputed over every byte but the last, so only the ID is wrong.
            r.back() = CommandFrame::Check(r.data(), r.size() - 1);
        }
        ByteVector out;
        static const uint8_t kJunk[] = {0x55, 0x10, 0xAA, 0x03, 0x10};
        // Junk cycles through kJunk, so 7 junk bytes give 55 10 AA 03 10 55 10.
        for (int i = 0; i < knobs.junkBytes.load(); ++i)
            out.push_back(kJunk[i % sizeof kJunk]);
        out.insert(out.end(), r.begin(), r.end());
        // A 10-byte output with splitBytes 4 leaves as 4, 4 and 2 bytes, with splitGapMs between
        // them.
        const size_t piece = knobs.splitBytes.load() > 0 ? size_t(knobs.splitBytes.load()) : out.size();
        for (size_t at = 0; at < out.size(); at += piece) {
            if (at && !Pause(int64_t(knobs.splitGapMs.load()) * 1000))
                return;
            // The lock is taken per piece, so SendRaw or Run may use the transport between pieces.
            std::lock_guard<std::recursive_mutex> l(ioLock);
            WriteOut(out.data() + at, std::min(piece, out.size() - at));
        }
    }
    const int64_t sentUs = NowUs();
    {
        std::lock_guard<std::mutex> l(m);
        // Guards against ClearFrames having shrunk the vector since the frame was recorded.
        if (index < replyDelays.size())
            replyDelays[index] = (sentUs - arrivedUs) / 1000;
    }
    if (knobs.pace115200.load())
        pacingLateUs.fetch_add(sentUs - due);
    lastReplyUs.store(sentUs);
}

void SimFrontEnd::Run()
{
    // Paced replies are due to the microsecond: no timer slack on this thread.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    // The device is a machine of its own: where the system allows, a loaded
    // machine starves the program under test before it starves the device.
    sched_param rt{};
    rt.sched_priority = 1;
    // The result is ignored: without the privilege the thread keeps its normal policy.
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &rt);
    constexpr int kWakeMs = 10; // the thread wakes this often, to see its own stalls
    while (!stopping.load()) {
        std::vector<int> fds;
        {
            std::lock_guard<std::recursive_mutex> l(ioLock);
            fds = WatchFds();
        }
        std::vector<pollfd> p;
        p.push_back({ctl, POLLIN, 0});
        for (int fd : fds)
            p.push_back({fd, POLLIN, 0});
        const int64_t before = NowUs();
        const int r = poll(p.data(), p.size(), kWakeMs);
        if (r < 0 && errno != EINTR)
            break;
        // Ready or not, poll returns within its timeout when the thread runs.
        const int64_t late = NowUs() - before - int64_t(kWakeMs) * 1000;
        if (late > longestStallUs.load())
            longestStallUs.store(late);
        if (r == 0)
            continue;
        // After the control descriptor has been handled, transport input waits for the next poll,
        // where it is still reported.
        if (p[0].revents) {
            uint64_t v;
            // Reading resets the eventfd counter, so the next poll blocks again.
            if (read(ctl, &v, sizeof v) < 0) {
            }
            if (stopping.load())
                break;
            if (hangUp.load()) {
                std::lock_guard<std::recursive_mutex> l(ioLock);
                CloseTransport();
                hangUp.store(false);
            }
            continue;
        }
        for (size_t i = 1; i < p.size(); ++i)
            if (p[i].revents) {
                bool ok;
                {
                    std::lock_guard<std::recursive_mutex> l(ioLock);
                    ok = Ready(p[i].fd);
                }
                // The next WatchFds then decides what is watched; the loop keeps running until
                // Stop.
                if (!ok) {
                    std::lock_guard<std::recursive_mutex> l(ioLock);
                    CloseTransport();
                }
            }
    }
}
