/*
 * Serial link transport. Open checks the range, then opens and configures the port under the lock,
 * drops stale input and starts the worker; each failure is recorded in lastError, lastFault and
 * lastErrno. The worker writes frames straight to the port and reads it in 256-byte blocks into
 * OnByte. A port failure is turned into a phrase naming the port path. A reply timeout spends the
 * uncounted resends first, then the counted ones, then gives the frame up.
 */
#include "LComm.h"

#include "LinkOwner.h"
#include "TrafficLog.h"

LComm::LComm(LinkOwner &o) : LinkTransport(o, kSendBufferSize) {}

LComm::~LComm() { LComm::Close(); }

bool LComm::Open(int number, uint32_t baud, uint8_t byteSize, uint8_t parity, uint8_t stopBits)
{
    return OpenPort({}, number, baud, byteSize, parity, stopBits);
}

bool LComm::Open(const std::string &devicePath, uint32_t baud, uint8_t byteSize, uint8_t parity,
                 uint8_t stopBits)
{
    return OpenPort(devicePath, 0, baud, byteSize, parity, stopBits);
}

bool LComm::OpenPort(const std::string &path, int number, uint32_t baud, uint8_t byteSize, uint8_t parity,
                     uint8_t stopBits)
{
    // Set first so that every early return below reports Other and errno 0, the values for this
    // class's own checks.
    lastFault = SerialPort::Fault::Other;
    lastErrno = 0;
    if (IsOpen() || port.IsOpen()) {
        lastError = "the link is already open";
        return false;
    }
    // The port number is checked only when no device path is given.
    if (path.empty() && (number < SerialPort::kFirstPort || number > SerialPort::kLastPort)) {
        lastError = "port number " + std::to_string(number) + " is outside 1 to 98";
        return false;
    }
    if (baud < kMinRate || baud > kMaxRate) {
        lastError = "the rate " + std::to_string(baud) + " baud is outside 1200 to 128000";
        return false;
    }
    {
        CriticalSectionLock l(lock);
        // Done under the lock that Close also takes; on a failed open or configure the port is
        // closed again before returning.
        const bool opened = path.empty() ? port.Open(number) : port.Open(path);
        SerialPort::Settings s;
        s.baud = baud;
        s.byteSize = byteSize;
        s.parity = parity;
        s.stopBits = stopBits;
        if (!opened || !port.Configure(s)) {
            lastError = port.LastError();
            lastFault = port.LastFault();
            lastErrno = port.LastErrno();
            port.Close();
            return false;
        }
        // Throws away any input the port already held before the worker starts reading.
        port.DropInput();
    }
    // If the worker cannot start, lastFault stays Other and the open port is closed.
    if (!StartWorker()) {
        lastError = "the link's worker cannot start";
        port.Close();
        return false;
    }
    lastError.clear();
    lastFault = SerialPort::Fault::None;
    return true;
}

namespace {
// A failed read or write of the port: the path and what failed, with the system's words.
LinkPhrase PortFailure(const SerialPort &port)
{
    // The errno text is used when there is one, otherwise the port's own message.
    const std::string system = port.LastErrno() ? SystemErrorText(port.LastErrno()) : port.LastError();
    switch (port.LastFault()) {
    case SerialPort::Fault::HungUp:
        return {"LNK_FAULT_HUNG_UP", {port.Path()}};
    case SerialPort::Fault::WriteTimeout:
        return {"LNK_FAULT_WRITE_TIMEOUT", {port.Path()}};
    case SerialPort::Fault::Read:
        return {"LNK_FAULT_READ", {port.Path(), system}};
    // Write failures and any other fault both give the write phrase.
    default:
        return {"LNK_FAULT_WRITE", {port.Path(), system}};
    }
}
} // namespace

LinkPhrase LComm::WriteFailure() const { return PortFailure(port); }
LinkPhrase LComm::ReceiveFailure() const { return PortFailure(port); }

void LComm::Close()
{
    // The base close runs first, outside the lock; the port is then emptied and closed under it.
    LinkTransport::Close();
    CriticalSectionLock l(lock);
    if (port.IsOpen()) {
        port.DropInput();
        port.Close();
    }
}

bool LComm::GetPortSettings(SerialPort::Settings &s) const
{
    // Without the lock: the worker holds it while a reply is being handled.
    return port.IsOpen() && port.ReadSettings(s);
}

bool LComm::DrainReceived()
{
    uint8_t buf[256];
    for (;;) {
        const long n = port.Read(buf, sizeof buf);
        // A negative count is a read failure; 0 means the port holds no more bytes.
        if (n < 0)
            return false;
        if (n == 0 || Stopping())
            return true;
        // The stop request is checked before every byte, so a stop can leave part of a block
        // unfed.
        for (long i = 0; i < n && !Stopping(); ++i)
            OnByte(buf[i]);
    }
}

bool LComm::WriteOut(const uint8_t *p, size_t n) { return port.Write(p, n); }

void LComm::OnReplyTimeout()
{
    // Taken with a compare-exchange: the UI thread may grant more meanwhile.
    int uncounted = uncountedResends.load();
    // Decrements only while the value is positive; a failed exchange reloads uncounted and tries
    // again. Afterwards uncounted holds the value before the decrement, so a value above 0 means
    // one grant was used.
    while (uncounted > 0 && !uncountedResends.compare_exchange_weak(uncounted, uncounted - 1)) {
    }
    if (uncounted > 0) {
        RewritePending();
    } else if (resendCounter < resendCount.load()) {
        RewritePending();
        ++resendCounter;
    } else {
        resendCounter = 0;
        GiveUpPending();
    }
}

void LComm::LogSend(const uint8_t *p, size_t n)
{
    if (TrafficLogSink *log = owner.TrafficLog())
        log->AddTrafficLine(ComWriteLine(p, n));
}

uint32_t LComm::ReplyMessageId()
{
    SerialPort::Settings s;
    // If the settings cannot be read, WM_LINK_REPLY is used.
    return port.ReadSettings(s) && s.baud != 115200 ? WM_LINK_REPLY_ALT : WM_LINK_REPLY;
}

void LComm::LogReply(const ByteVector &reply)
{
    if (TrafficLogSink *log = owner.TrafficLog())
        log->AddTrafficLine(ComReadLine(reply.data(), reply.size()));
}
