#include "LinkTransport.h"

#include "LinkErrorCode.h"
#include "LinkOwner.h"

#include <algorithm>
#include <optional>

namespace {
constexpr int kCloseWaitMs = 5000;
}

LinkTransport::LinkTransport(LinkOwner &o, size_t sendBufferSize) : owner(o), sendCapacity(sendBufferSize)
{
    sendBuf.reserve(sendBufferSize);
}

LinkTransport::~LinkTransport()
{
    // The derived class has closed already; this only keeps a thread from outliving us.
    worker.Join();
}

bool LinkTransport::StartWorker()
{
    if (open.load() || worker.Joinable())
        return false;
    if (!stopEvent.IsValid() || !sendEvent.IsValid())
        return false;
    stopEvent.TryReset();
    sendEvent.TryReset();
    stopping.store(false);
    source = MessageSource();
    {
        std::lock_guard<std::mutex> l(bufLock);
        sendBuf.clear();
        pending = false;
    }
    resendCounter = 0;
    {
        std::lock_guard<std::mutex> l(failureLock);
        failure = {};
    }
    open.store(true);
    if (!worker.Start([this] { ThreadProc(); })) {
        open.store(false);
        return false;
    }
    return true;
}

void LinkTransport::Close()
{
    source.Retire();
    if (worker.Joinable()) {
        stopping.store(true);
        stopEvent.Set();
        if (!worker.WaitFinished(kCloseWaitMs))
            NotifyError(LinkErrorStopTimeout, 0);
        worker.Join();
    }
    open.store(false);
    std::lock_guard<std::mutex> l(bufLock);
    pending = false;
}

void LinkTransport::SendBytes(const uint8_t *p, size_t n)
{
    if (!open.load() || n == 0 || n > sendCapacity)
        return;
    {
        std::lock_guard<std::mutex> l(bufLock);
        sendBuf.assign(p, p + n);
        pending = true;
    }
    sendEvent.Set();
}

void LinkTransport::SendFrame(const ByteVector &frame) { LinkTransport::SendBytes(frame.data(), frame.size()); }

void LinkTransport::NotifyError(int code, intptr_t argument)
{
    PostWindowMessage(owner.LinkWindow(), WM_LINK_ERROR, uintptr_t(code), argument, &source);
}

void LinkTransport::Fail(int code, intptr_t argument, const LinkPhrase &why)
{
    {
        std::lock_guard<std::mutex> l(failureLock);
        failure = why;
    }
    NotifyError(code, argument);
}

LinkPhrase LinkTransport::Failure() const
{
    std::lock_guard<std::mutex> l(failureLock);
    return failure;
}

void LinkTransport::OnByte(uint8_t b) { PostWindowMessage(owner.LinkWindow(), WM_LINK_BYTE, b, 0, &source); }

bool LinkTransport::HasPending() const
{
    std::lock_guard<std::mutex> l(bufLock);
    return pending;
}

bool LinkTransport::InputPending() const
{
    // In the order the input moves, so that input passing from one stage to
    // the next while this looks is seen at one of them.
    return InputWaiting() || InputQueued() || draining.load();
}

uint8_t LinkTransport::PendingByte(size_t i) const
{
    std::lock_guard<std::mutex> l(bufLock);
    return i < sendBuf.size() ? sendBuf[i] : 0;
}

bool LinkTransport::WritePending(bool first)
{
    ByteVector copy;
    {
        std::lock_guard<std::mutex> l(bufLock);
        if (!pending)
            return true; // a dropped or answered frame is never written again
        copy = sendBuf;
    }
    {
        CriticalSectionLock l(lock);
        if (!WriteOut(copy.data(), copy.size()))
            return false;
    }
    // Logged once it has left, once, and stamped then, as the reply timer
    // starts then: the time a line shows is the device's, not the program's
    // own delay before the write. A frame that another replaced in the buffer
    // before the worker came to it, or whose write failed, never left.
    if (first)
        LogSend(copy.data(), copy.size());
    return true;
}

void LinkTransport::WriteNewFrameNow()
{
    sendEvent.TryReset();
    resendCounter = 0;
    OnNewFrame();
    WriteOrFail(true);
}

void LinkTransport::RewritePending() { WriteOrFail(false); }

void LinkTransport::WriteOrFail(bool first)
{
    if (!WritePending(first)) {
        Fail(WriteFailureCode(), PendingByte(CommandFrame::kSentIdByte), WriteFailure());
        RequestStop();
    }
}

void LinkTransport::GiveUpPending()
{
    uint8_t id;
    {
        std::lock_guard<std::mutex> l(bufLock);
        id = sendBuf.size() > CommandFrame::kSentIdByte ? sendBuf[CommandFrame::kSentIdByte] : 0;
        pending = false;
        if (!sendBuf.empty())
            sendBuf[0] = 0;
    }
    NotifyError(LinkErrorNoReply, id);
}

void LinkTransport::ReplyComplete()
{
    std::lock_guard<std::mutex> l(bufLock);
    pending = false;
}

int LinkTransport::WaitForWork(const WaitItem *items, size_t count, bool timed, int64_t deadline)
{
    if (!timed)
        return WaitForAny(items, count, kWaitInfinite);
    int64_t wait = deadline - RunningClock::NowMs();
    for (;;) {
        const int r = WaitForAny(items, count, int(std::max<int64_t>(wait, 0)));
        if (r != kWaitTimeout)
            return r;
        const int64_t left = deadline - RunningClock::NowMs();
        if (left > 0) {
            // The program stood still meanwhile: the device keeps the rest of
            // its time, and the clock moves again once the program runs.
            wait = std::max<int64_t>(left, RunningClock::kBeatMs);
            continue;
        }
        // The device's time is up: one more look, for what came while this
        // thread was not running.
        const int last = WaitForAny(items, count, 0);
        if (last != kWaitTimeout)
            return last;
        if (!InputWaiting())
            return kWaitTimeout;
        wait = RunningClock::kBeatMs; // the device answered: its bytes are on their way
    }
}

void LinkTransport::ThreadProc()
{
    // The running clock beats while a frame waits for its reply.
    std::optional<RunningClock::Hold> clock;
    while (!stopping.load()) {
        const bool timed = HasPending();
        if (timed && !clock)
            clock.emplace();
        else if (!timed)
            clock.reset();
        const int64_t deadline = timed ? RunningClock::NowMs() + replyTimeout.load() : 0;
        const WaitItem items[3] = {ReceiveItem(), WaitItem::Of(sendEvent), WaitItem::Of(stopEvent)};
        const int r = WaitForWork(items, 3, timed, deadline);
        if (r == 0) {
            bool ok;
            draining.store(true);
            {
                CriticalSectionLock l(lock);
                ok = DrainReceived();
            }
            draining.store(false);
            if (!ok && !stopping.load()) {
                Fail(LinkErrorWaitFailed, PendingByte(CommandFrame::kSentIdByte), ReceiveFailure());
                break;
            }
        } else if (r == 1) {
            DropPartialReply();
            WriteNewFrameNow();
        } else if (r == 2) {
            break;
        } else if (r == kWaitTimeout) {
            DropPartialReply();
            OnReplyTimeout();
        } else {
            if (!stopping.load())
                Fail(LinkErrorWaitFailed, PendingByte(CommandFrame::kSentIdByte), LinkPhrase{"LNK_FAULT_WAIT", {}});
            break;
        }
    }
    open.store(false);
}
