/*
 * Opens serial, USB and network links for the connection logic and wraps each one in a Port that
 * forwards calls to its worker. Every open first binds the device id and the events object, and
 * notes whether traffic lines are wanted. Messages from the links reach Window on the UI thread
 * and are handed to the bound events. Traffic lines go through LogSink to the window's thread.
 * Closing a Port calls Closed, which unbinds the events and drops the factory's raw pointers to
 * that link. A failed open leaves its reason for LastOpenFailure.
 */
#include "LSysLinkFactory.h"

#include <cctype>
#include <cerrno>
#include <type_traits>

#include <QMetaObject>

#include "LCommProc.h"
#include "LNetProc.h"
#include "LUsbProc.h"

namespace {
// Settings passed to every serial open, whether it is opened by number or by path.
constexpr uint32_t kBaud = 115200;
constexpr uint8_t kByteSize = 8, kNoParity = 0, kOneStopBit = 0;

// A serial port that the link could not open. A port that the system refuses
// to the user says how the user gets it: on Linux the serial ports belong to
// the group dialout.
LinkReason OpenFailure(const std::string &portName, const LComm &link)
{
    // A nonzero errno gives the system text; when it is zero, the link's own error text is used
    // instead.
    const int err = link.LastErrno();
    const std::string system = err ? SystemErrorText(err) : link.LastError();
    // NotSerial and InUse get their own keys without system text, and an Open fault with EACCES or
    // EPERM becomes Denied. Every other case falls through to LNK_CANNOT_OPEN, which carries the
    // system text.
    switch (link.LastFault()) {
    case SerialPort::Fault::NotSerial:
        return {LinkReason::Kind::Unopened, {{"LNK_NOT_SERIAL", {portName}}}};
    case SerialPort::Fault::InUse:
        return {LinkReason::Kind::Unopened, {{"LNK_IN_USE", {portName}}}};
    case SerialPort::Fault::Open:
        if (err == EACCES || err == EPERM)
            return {LinkReason::Kind::Denied, {{"LNK_OPEN_DENIED", {portName, system}}}};
        break;
    default:
        break;
    }
    return {LinkReason::Kind::Unopened, {{"LNK_CANNOT_OPEN", {portName, system}}}};
}
} // namespace

// Receives the links' messages on the UI thread.
class LSysLinkFactory::Window : public MessageWindow {
public:
    explicit Window(LSysLinkFactory &f) : factory(f) {}
    void Dispatch(const WindowMessage &m) override
    {
        // Events are null between a close and the next open, so a message that arrives in that gap
        // is dropped.
        LLinkEvents *ev = factory.events;
        if (!ev)
            return;
        // For a reply, wParam is read as a pointer to the frame's bytes; for an error, both
        // parameters are passed on as ints.
        if (m.msg == WM_LINK_REPLY)
            ev->OnReplyFrame(*reinterpret_cast<const std::vector<uint8_t> *>(m.wParam));
        else if (m.msg == WM_LINK_ERROR)
            ev->OnLinkError(int(m.wParam), int(m.lParam));
    }

private:
    LSysLinkFactory &factory;
};

// Traffic lines from any thread, shown on the UI thread while the log is wanted.
// A line is stamped on the thread that makes it, as it is made: a serial
// frame's once the frame has left, on the link's worker.
class LSysLinkFactory::LogSink : public TrafficLogSink {
public:
    explicit LogSink(LSysLinkFactory &f) : factory(f) {}
    void AddTrafficLine(const std::string &line) override
    {
        // The stamp is taken before the hop to the UI thread, so a delay in the queue does not
        // shift the time that is logged.
        const int64_t madeUs = SteadyClockUs();
        // With the window as context, AutoConnection runs the lambda at once on the window's
        // thread and queues it from any other thread. The line is captured by value, and events
        // are checked again when it runs because they may have been unbound by then.
        QMetaObject::invokeMethod(
            factory.window.get(),
            [this, line, madeUs] {
                if (factory.events)
                    factory.events->LogLine(line, madeUs);
            },
            Qt::AutoConnection);
    }
    // Refreshed by each Bind and each QueueFrame. While it is false, TrafficLog hands the links no
    // sink.
    std::atomic<bool> wanted{false};

private:
    LSysLinkFactory &factory;
};

// One wrapper serves all three workers. After Close, proc is null, so every forwarder checks it
// and answers 0, false or an empty phrase.
template <class Proc>
class LSysLinkFactory::Port : public LLinkPort {
public:
    Port(LSysLinkFactory &f, Kind k, std::unique_ptr<Proc> p) : factory(f), kind(k), proc(std::move(p)) {}
    ~Port() override { Close(); }
    Kind GetKind() const override { return kind; }
    void QueueFrame(const ByteVector &frame, bool append) override
    {
        if (!proc)
            return;
        // The log wish is refreshed before each frame, so turning the log on or off takes effect
        // with the next frame.
        factory.logSink->wanted.store(factory.events && factory.events->LogWanted());
        proc->QueueFrame(frame, append);
    }
    size_t QueuedCount() const override { return proc ? proc->FramesBehind() : 0; }
    void SetTimeout(unsigned ms) override
    {
        if (proc)
            proc->SetTimeout(ms);
    }
    unsigned GetTimeout() const override { return proc ? proc->GetTimeout() : 0; }
    LinkPhrase Failure() const override { return proc ? proc->Failure() : LinkPhrase{}; }
    std::string Address() const override
    {
        // Only a network link has an address, taken from the shared socket as address:port; other
        // kinds give an empty string.
        return kind == Kind::Net ? factory.socket.RemoteAddress() + ":" + std::to_string(factory.socket.Port())
                                 : std::string();
    }
    bool InputPending() const override { return proc && proc->InputPending(); }
    void SetRetryCount(int n) override
    {
        if (proc)
            proc->SetRetryCount(n);
    }
    void SetPollingSuspended(bool s) override
    {
        if (proc)
            proc->SetPollingSuspended(s);
    }
    void GrantExtraResends(int n) override
    {
        // Only workers derived from LComm have uncounted resends; for the others, the call
        // compiles to nothing.
        if constexpr (std::is_base_of_v<LComm, Proc>)
            if (proc)
                proc->SetUncountedResends(n);
    }
    void SetDeviceId(int id) override
    {
        // Also stored in the factory, so that GetDeviceId answers the same id the worker uses.
        factory.deviceId.store(id);
        if (proc)
            proc->SetDeviceId(id);
    }
    void Close() override
    {
        if (!proc)
            return;
        // The worker is closed first, and then Closed clears the factory's pointers to it before
        // reset destroys it.
        proc->Close();
        // The factory lets go of the link before it is destroyed.
        factory.Closed(kind);
        proc.reset();
    }
    Proc *Get() const { return proc.get(); }

private:
    LSysLinkFactory &factory;
    Kind kind;
    std::unique_ptr<Proc> proc;
};

// Window and logSink are declared before socket and netSocket, so they exist when the constructor
// hands logSink to netSocket.
LSysLinkFactory::LSysLinkFactory()
    : window(std::make_unique<Window>(*this)), logSink(std::make_unique<LogSink>(*this)), netSocket(socket)
{
    socket.SetPort(9761);
    netSocket.SetTrafficLog(logSink.get());
}

LSysLinkFactory::~LSysLinkFactory()
{
    // Cleared first, so a message dispatched during teardown reaches no events; the socket's link
    // is detached before the socket closes.
    events = nullptr;
    netSocket.SetLink(nullptr);
    socket.Close();
}

void LSysLinkFactory::SetNetAddress(const std::string &ipv4, uint16_t port)
{
    // An open network link hears of the disconnect before the address and port change under it.
    DropSocket();
    socket.SetAddress(ipv4);
    socket.SetPort(port);
}

bool LSysLinkFactory::DiscoverDevices()
{
    DropSocket();
    return socket.Open();
}

void LSysLinkFactory::DropSocket()
{
    // The socket closes without an event: a network link on it has lost its
    // connection and is told so, as when the device hangs up.
    netSocket.ClientSocketDisconnect();
    socket.Close();
}

MessageWindow *LSysLinkFactory::LinkWindow()
{
    return window.get();
}

TrafficLogSink *LSysLinkFactory::TrafficLog()
{
    // Links get no sink while the log is not wanted, so they can skip making lines.
    return logSink->wanted.load() ? logSink.get() : nullptr;
}

void LSysLinkFactory::Bind(int id, LLinkEvents *ev)
{
    deviceId.store(id);
    events = ev;
    // A null events object means no log is wanted.
    logSink->wanted.store(ev && ev->LogWanted());
}

void LSysLinkFactory::Closed(LLinkPort::Kind kind)
{
    // Nothing of a closed link reaches its events any more; the next open binds
    // them again. So a late message never finds a connection logic that is gone.
    events = nullptr;
    // A serial link leaves the factory nothing to clear besides the events.
    if (kind == LLinkPort::Kind::Usb)
        usbLink = nullptr;
    if (kind == LLinkPort::Kind::Net) {
        netSocket.SetLink(nullptr);
        socket.Close();
    }
}

int LSysLinkFactory::PortNumber(const std::string &portName)
{
    // Names shorter than 6 characters are checked against "COM", longer ones against "\\.\COM".
    // For example, "COM12" gives 12, "\\.\COM7" gives 7, and "COMX" gives 0.
    const bool shortName = portName.size() < 6;
    const std::string prefix = shortName ? "COM" : "\\\\.\\COM";
    if (portName.compare(0, prefix.size(), prefix) != 0)
        return 0;
    const std::string digits = portName.substr(prefix.size());
    // At most three digits are accepted, so stoi cannot overflow here.
    if (digits.empty() || digits.size() > 3)
        return 0;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return 0;
    return std::stoi(digits);
}

std::unique_ptr<LLinkPort> LSysLinkFactory::OpenCom(const std::string &portName, int id, LLinkEvents *ev)
{
    Bind(id, ev);
    auto proc = std::make_unique<LCommProc>(*this);
    const int number = PortNumber(portName);
    // Names that start like a COM name are opened by number, and a number of 0 fails without an
    // open. Any other non-empty name is opened as a device path.
    const bool isName = portName.compare(0, 3, "COM") == 0 || portName.compare(0, 4, "\\\\.\\") == 0;
    bool ok;
    if (isName)
        ok = number > 0 && proc->Open(number, kBaud, kByteSize, kNoParity, kOneStopBit);
    else
        ok = !portName.empty() && proc->Open(portName, kBaud, kByteSize, kNoParity, kOneStopBit);
    if (!ok) {
        // When the failure left no error text, the name itself is at fault: it is either empty or
        // names no port.
        if (!proc->LastError().empty())
            lastOpenFailure = OpenFailure(portName, *proc);
        else
            lastOpenFailure = {LinkReason::Kind::Unopened,
                               {{portName.empty() ? "LNK_NO_PORT_NAMED" : "LNK_NAMES_NO_PORT", {portName}}}};
        // The worker is closed on failure too, before it is destroyed.
        proc->Close();
        return nullptr;
    }
    return std::make_unique<Port<LCommProc>>(*this, LLinkPort::Kind::Com, std::move(proc));
}

std::unique_ptr<LLinkPort> LSysLinkFactory::OpenUsb(int id, LLinkEvents *ev, UsbFrameWriter usbWriter)
{
    Bind(id, ev);
    // A null writer is replaced by one that always fails, so the worker always has something to
    // call.
    LinkWriter writer = usbWriter ? LinkWriter(std::move(usbWriter)) : LinkWriter([](const uint8_t *, size_t) { return false; });
    auto proc = std::make_unique<LUsbProc>(*this, writer, usbInputProbe);
    if (!proc->Open()) {
        lastOpenFailure = {LinkReason::Kind::Failed, {{"LNK_WORKER", {"USB"}}}};
        proc->Close();
        return nullptr;
    }
    // Set only after a successful open; Closed clears it.
    usbLink = proc.get();
    return std::make_unique<Port<LUsbProc>>(*this, LLinkPort::Kind::Usb, std::move(proc));
}

std::unique_ptr<LLinkPort> LSysLinkFactory::OpenNet(int id, LLinkEvents *ev)
{
    Bind(id, ev);
    auto proc = std::make_unique<LNetProc>(*this, netSocket.Writer(), netSocket.InputProbe());
    if (!proc->Open()) {
        lastOpenFailure = {LinkReason::Kind::Failed, {{"LNK_WORKER", {"NET"}}}};
        proc->Close();
        return nullptr;
    }
    // The socket routes data to this worker until Closed detaches it.
    netSocket.SetLink(proc.get());
    return std::make_unique<Port<LNetProc>>(*this, LLinkPort::Kind::Net, std::move(proc));
}
