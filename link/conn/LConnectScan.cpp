/*
 * Drives the candidate scan through single-shot timers. Arm starts the candidate's watchdog and a
 * 100 ms open timer. A verdict (ConnectResult, LinkBroken or the watchdog) leads to Evaluate,
 * which reports success, arms the next candidate or reports exhaustion. An open may leave a hook
 * waiting; armedDisarm keeps its disarm so EndAttempt silences it when the attempt ends or the
 * scan halts. Failure reasons collect in `reasons`, ordered by kind.
 */
#include "LConnectScan.h"

#include "LMainLink.h"
#include "LSysLinkFactory.h"

#include <memory>

namespace {
LLinkPort::Kind LinkKind(LConnectScan::Kind kind)
{
    return kind == LConnectScan::Kind::Usb ? LLinkPort::Kind::Usb
           : kind == LConnectScan::Kind::Net ? LLinkPort::Kind::Net
                                             : LLinkPort::Kind::Com;
}

// "127.0.0.1:9761": where the network candidate connects.
std::string SocketAddress(const ClientSocket &socket)
{
    return socket.RemoteAddress() + ":" + std::to_string(socket.Port());
}
} // namespace

LConnectScan::Candidate LConnectScan::UsbCandidate()
{
    return {"USB", [](LMainLink &m) { m.OpenUsbLink(); }, 6000, Kind::Usb};
}

LConnectScan::Candidate LConnectScan::ComCandidate(const std::string &portName)
{
    return {portName,
            [portName](LMainLink &m) {
                m.SetComPortName(portName);
                m.OpenComLink();
            },
            10000, Kind::Com};
}

LConnectScan::Candidate LConnectScan::NetCandidate(LSysLinkFactory &factory, std::function<void(const std::string &)> status)
{
    // Set while an attempt of this candidate waits for the socket. The hook
    // stays on the socket afterwards but opens nothing: a socket that someone
    // else connects later (Rescan, the network setup) is no attempt's.
    auto waiting = std::make_shared<bool>(false);
    // `waiting` is shared by the open lambda, both socket hooks and disarm: whichever ends the
    // wait clears it, and the others then do nothing.
    Candidate c{"NET",
                [&factory, status, waiting](LMainLink &m) {
                    ClientSocket &socket = factory.Socket();
                    const auto connected = [&socket, status] {
                        if (status)
                            status("Connecting IP:" + socket.RemoteAddress());
                    };
                    *waiting = false;
                    if (socket.IsConnected()) {
                        connected();
                        m.OpenNetLink();
                        return;
                    }
                    *waiting = true;
                    // Assigning replaces any earlier OnConnect; this one opens the link only while
                    // this attempt still waits.
                    socket.OnConnect = [&m, connected, waiting] {
                        if (!*waiting)
                            return;
                        *waiting = false;
                        connected();
                        m.OpenNetLink();
                    };
                    // A connection that cannot be made ends the attempt, with the system's reason.
                    factory.SetSocketFailureHook([&m, &socket, waiting](const LinkPhrase &why) {
                        if (!*waiting)
                            return;
                        *waiting = false;
                        m.AttemptFailed(LLinkPort::Kind::Net,
                                        {LinkReason::Kind::Unreached, {{"", {SocketAddress(socket)}}, why}});
                    });
                    if (status)
                        status("Network Connecting");
                    // Closing a network link deactivates the socket: connect again.
                    if (!socket.IsActive())
                        factory.DiscoverDevices();
                },
                2000, Kind::Net};
    c.disarm = [waiting] { *waiting = false; };
    // Read when asked, so a reason names the socket's address at that moment.
    c.where = [&factory] { return SocketAddress(factory.Socket()); };
    return c;
}

LConnectScan::LConnectScan()
{
    // All scan timers are one-shot at 100 ms, so each step runs from the event loop after the call
    // that scheduled it has returned.
    for (QTimer *t : {&tmRunUsbConnect, &tmRunNetConnect, &tmRunComConnect, &tmConnect, &tmLinkBroken}) {
        t->setSingleShot(true);
        t->setInterval(100);
    }
    watchdog.inputPending = [this] { return main && main->InputPending(); };
    for (QTimer *t : {&tmRunUsbConnect, &tmRunNetConnect, &tmRunComConnect})
        QObject::connect(t, &QTimer::timeout, t, [this] {
            // The list or index may have changed since Arm; the disarm is taken before open, so a
            // hook that open leaves is reachable by EndAttempt.
            if (main && candidate < candidates.size()) {
                armedDisarm = candidates[candidate].disarm;
                candidates[candidate].open(*main);
            }
        });
    // An attempt that neither succeeded nor failed in time is evaluated as failed.
    watchdog.onTimeout = [this] {
        // A timeout is reported as a failure with a reason built from what the main link holds;
        // Evaluate follows 100 ms later with `connected` as last set.
        if (main && candidate < candidates.size())
            main->ReportConnectFailure(LinkKind(candidates[candidate].kind), WatchdogReason());
        tmConnect.start();
    };
    QObject::connect(&tmConnect, &QTimer::timeout, &tmConnect, [this] { Evaluate(); });
    // LinkBroken cleared `connected`, so this Evaluate goes to the next candidate or ends the
    // scan.
    QObject::connect(&tmLinkBroken, &QTimer::timeout, &tmLinkBroken, [this] {
        if (onLinkBroken)
            onLinkBroken();
        // The attempt is over: the next candidate now, not at its watchdog.
        if (scanning)
            Evaluate();
    });
}

LConnectScan::~LConnectScan()
{
    EndAttempt();
}

std::vector<std::string> LConnectScan::BuildCandidates(const Sources &sources)
{
    std::vector<std::string> ports = sources.listPorts ? sources.listPorts() : std::vector<std::string>{};
    candidates.clear();
    extraCandidates = 0;
    // USB wins: the network is considered only without a HID device, and only with a factory.
    if (sources.hasHidDevice && sources.hasHidDevice()) {
        candidates.push_back(UsbCandidate());
        extraCandidates = 1;
    } else if (sources.factory && sources.hasDeviceAddress && sources.hasDeviceAddress()) {
        candidates.push_back(NetCandidate(*sources.factory, onStatus));
        extraCandidates = 1;
    }
    for (const std::string &port : ports)
        candidates.push_back(ComCandidate(port));
    return ports;
}

bool LConnectScan::TimersActive() const
{
    for (const QTimer *t : {&tmRunUsbConnect, &tmRunNetConnect, &tmRunComConnect, &tmConnect, &tmLinkBroken})
        if (t->isActive())
            return true;
    return watchdog.IsActive();
}

void LConnectScan::Halt()
{
    for (QTimer *t : {&tmRunUsbConnect, &tmRunNetConnect, &tmRunComConnect, &tmConnect, &tmLinkBroken})
        t->stop();
    watchdog.Stop();
    EndAttempt();
    scanning = false;
}

void LConnectScan::EndAttempt()
{
    // Moved out and cleared before the call, so a disarm that comes back into EndAttempt finds
    // nothing to run.
    const std::function<void()> disarm = std::move(armedDisarm);
    armedDisarm = nullptr;
    if (disarm)
        disarm();
}

LinkReason LConnectScan::WatchdogReason() const
{
    const Candidate &c = candidates[candidate];
    // The network's word in the language in force, before its address.
    const LinkArg where = c.where ? LinkArg::Word("LNK_NET_AT", c.where()) : LinkArg(c.name);
    const std::string ms = std::to_string(watchdogMs);
    // Without a network link the socket never connected; with HasDevice true the reason is silence
    // after connecting; otherwise it is no answer at all.
    if (c.kind == Kind::Net && !main->HasLinkOfKind(LLinkPort::Kind::Net))
        return {LinkReason::Kind::Unreached, {{"LNK_NOT_CONNECTED", {where, ms}}}};
    if (main->HasDevice())
        return {LinkReason::Kind::Answered, {{"LNK_SILENT_AFTER_CONNECT", {where, ms}}}};
    return {LinkReason::Kind::Silent, {{"LNK_NO_ANSWER", {where, ms}}}};
}

void LConnectScan::NoteFailure(const LinkReason &why)
{
    if (!scanning)
        reasons.clear();
    // After the last of its kind and before the first of a kind a user can do less about.
    auto at = reasons.begin();
    // Skips every reason of equal or lower kind, so arrival order holds within a kind: kinds A, A,
    // C plus a new A gives A, A, new A, C.
    while (at != reasons.end() && at->kind <= why.kind)
        ++at;
    reasons.insert(at, why);
}

void LConnectScan::Start()
{
    Halt();
    reasons.clear();
    connected = false;
    failed = false;
    scanning = true;
    candidate = 0;
    // Evaluate then finds 0 + 1 >= 0 candidates and reports the list exhausted, 100 ms later.
    if (candidates.empty()) {
        tmConnect.start();
        return;
    }
    Arm();
}

void LConnectScan::Arm()
{
    attemptBroken = false;
    const Candidate &c = candidates[candidate];
    // The watchdog starts before the open timer, so the 100 ms delay counts against the
    // candidate's time.
    watchdogMs = c.watchdogMs;
    watchdog.Start(c.watchdogMs);
    if (onAttempt)
        onAttempt(candidate);
    switch (c.kind) {
    case Kind::Usb:
        tmRunUsbConnect.start();
        break;
    case Kind::Net:
        tmRunNetConnect.start();
        break;
    case Kind::Com:
        tmRunComConnect.start();
        break;
    }
}

void LConnectScan::Evaluate()
{
    tmConnect.stop(); // one evaluation an attempt, whatever ended it
    EndAttempt();
    // Success reports onConnected even outside a scan, e.g. after ConnectResult(true) with no
    // Start.
    if (connected) {
        Halt();
        if (onConnected)
            onConnected();
        return;
    }
    if (!scanning)
        return;
    // The failed candidate's link goes before the next one is armed.
    if (main)
        main->CloseLink();
    // With three candidates the attempt at index 2 is the last: 3 >= 3 ends the scan as failed.
    if (candidate + 1 >= candidates.size()) {
        Halt();
        failed = true;
        if (onExhausted)
            onExhausted();
        return;
    }
    ++candidate;
    Arm();
}

void LConnectScan::ConnectResult(bool ok)
{
    connected = ok;
    // Restarting the timer merges this verdict with one already queued; the later value of
    // `connected` counts.
    tmConnect.start();
}

void LConnectScan::LinkBroken()
{
    connected = false;
    // Evaluation then comes from tmLinkBroken, directly and only while scanning.
    attemptBroken = true;
    tmLinkBroken.start();
}
