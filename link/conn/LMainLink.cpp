/*
 * Connects the main window to one device over a serial, USB or network link made by the factory,
 * and routes every reply and link error back to the window. Each open call first runs PrepareOpen,
 * which reports and removes any previous link and clears the flags. ProbeOpened then takes the new
 * link and queues CMD_CONNECT with the probe timeout and resend count for that kind of link. The
 * connect reply sets isLinked and asks for the identity; a matching identity sets isOnline and
 * asks for the lock status, which leads either to the unlock dialog or to CMD_UPLOAD_START. A link
 * error ends a probe that is still waiting; once linked, an error goes to LinkLost, which reports
 * it, closes the link and shows the connect dialog again.
 */
#include "LMainLink.h"

#include <cstdio>

#include "CM_MCS_CMD.h"
#include "CommandClasses.h"
#include "LUnitControl.h"
#include "LinkErrorCode.h"
#include "SharedConstants.h"
#include "TextHelpers.h"
#include "THidDeviceController.h"
#include "TrafficLog.h"

// The virtual destructors of the interfaces are defined once here, as defaults.
LMainLinkUi::~LMainLinkUi() = default;
LLinkPort::~LLinkPort() = default;
LLinkEvents::~LLinkEvents() = default;
LLinkFactory::~LLinkFactory() = default;

namespace {

// Link settings of the handshake.
constexpr unsigned kComProbeTimeout = 100, kUsbProbeTimeout = 100, kNetProbeTimeout = 4000;
// A probe waits timeout × (resends + 1), the same product used at 413: 100 ms for COM, 400 ms for
// USB and 4000 ms for the network.
constexpr int kComProbeRetries = 0, kUsbProbeRetries = 3, kNetProbeRetries = 0;
// Identity gets 5000 ms with one resend (set in OnConnectReply), so a silent device is given up
// after 10000 ms.
constexpr unsigned kConnectReplyTimeout = 100, kIdentityTimeout = 5000;
constexpr unsigned kOnlineUsbTimeout = 5000, kOnlineTimeout = 1000;
// This value lies outside the 1–254 range that SetDeviceId accepts, so no user-set ID can be equal
// to it.
constexpr uint8_t kBroadcastId = 255;

// OnIdentityReply compares this with the first 4 characters of the identity text.
const char kModel[] = "TQ62";

// The traffic log's name of a kind of link.
const char *KindTag(LLinkPort::Kind kind)
{
    // Any kind other than Com or Usb is tagged "NET".
    return kind == LLinkPort::Kind::Com ? "COM" : kind == LLinkPort::Kind::Usb ? "USB" : "NET";
}
// OnIdentityReply compares this with the first 9 characters of the identity text, so "TQ62 V011"
// passes the model check and fails the version check.
const char kModelAndVersion[] = "TQ62 V010";

} // namespace

std::string LMainLink::PresetLabel(int preset)
{
    char text[16];
    // A preset below 1 gets the F prefix: 0 gives "F00" and 7 gives "U07". Sixteen bytes hold any
    // int together with its prefix.
    std::snprintf(text, sizeof text, preset < 1 ? "F%02d" : "U%02d", preset);
    return text;
}

LMainLink::LMainLink(LMainLinkUi *ui, LLinkFactory *factory)
    : ui(ui), factory(factory), unitControl(std::make_unique<LUnitControl>(this))
{
    // All timers except tmInLevelDet fire once and must be started again. tmInLevelDet repeats
    // every 300 ms.
    auto oneShot = [](QTimer &t, int ms) {
        t.setSingleShot(true);
        t.setInterval(ms);
    };
    oneShot(tmStartConnect, 300);
    oneShot(tmDisconnect, 300);
    oneShot(tmLinkBroken, 300);
    // A reply that is not framed, or that carries another ID, restarts this timer (540), so the
    // candidate is dropped 1 ms after that reply.
    oneShot(tmComScan, 1);
    oneShot(tmPts, 1000);
    oneShot(tmProcessShow, 100);
    oneShot(tmUpload, 300);
    tmInLevelDet.setInterval(300);
    tmInLevelDet.setTimerType(Qt::PreciseTimer);

    // Each timer is also the context of its own connection, so the connection ends when that
    // member timer is destroyed.
    QObject::connect(&tmStartConnect, &QTimer::timeout, &tmStartConnect, [this] { skbMenuLinkClick(); });
    QObject::connect(&tmDisconnect, &QTimer::timeout, &tmDisconnect, [this] { tmDisconnectTimer(); });
    QObject::connect(&tmLinkBroken, &QTimer::timeout, &tmLinkBroken, [this] { tmLinkBrokenTimer(); });
    QObject::connect(&tmComScan, &QTimer::timeout, &tmComScan, [this] { tmComScanTimer(); });
    QObject::connect(&tmPts, &QTimer::timeout, &tmPts, [this] { tmPtsTimer(); });
    QObject::connect(&tmProcessShow, &QTimer::timeout, &tmProcessShow, [this] { tmProcessShowTimer(); });
    QObject::connect(&tmUpload, &QTimer::timeout, &tmUpload, [this] { tmUploadTimer(); });
    QObject::connect(&tmInLevelDet, &QTimer::timeout, &tmInLevelDet, [this] { tmInLevelDetTimer(); });
    // The watchdog treats device input that has arrived but is not handled yet as still waiting,
    // and calls AbandonSequence only after that.
    tmWatchdog.inputPending = [this] { return InputPending(); };
    tmWatchdog.onTimeout = [this] { AbandonSequence(); };

    // No link exists yet, so this only sets deviceId and the label.
    SetDeviceId(1);
}

LMainLink::~LMainLink()
{
    // Closes the link and drops any pending answer callbacks.
    DestroyLink();
}

// ---------------------------------------------------------------------------
// Sending

void LMainLink::SendCommand(const LCmd &cmd, bool append)
{
    // Without a link the command is dropped without a report.
    if (link)
        link->QueueFrame(cmd.ToBytes(1), append);
}

void LMainLink::Send(uint8_t code, bool append)
{
    // SetDeviceId keeps deviceId within 1–254, so the cast to uint8_t never truncates it.
    SendCommand(CM_MCS_CMD(uint8_t(deviceId), code), append);
}

void LMainLink::SendArg(uint8_t code, uint8_t arg, bool append)
{
    SendCommand(CM_MCS_CMD(uint8_t(deviceId), code, arg), append);
}

void LMainLink::InvalidateCurve(int channel)
{
    ui->InvalidateCurve(channel);
}

void LMainLink::SetStorePresetName(int row, const std::string &name)
{
    ui->SetStorePresetName(row, name);
}

void LMainLink::SetRecallPresetName(int row, const std::string &name)
{
    ui->SetRecallPresetName(row, name);
}

bool LMainLink::LogWanted()
{
    return link && ui->IsTrafficLogVisible();
}

void LMainLink::LogLine(const std::string &line, int64_t madeUs)
{
    if (LogWanted())
        ui->AddTrafficLine(line, madeUs);
}

void LMainLink::ShowInfo(const char *sid, std::function<void()> closed)
{
    ui->ShowInformation(ui->Translate(sid), std::move(closed));
}

// ---------------------------------------------------------------------------
// Link settings

void LMainLink::SetLinkTimeout(unsigned ms)
{
    if (!link)
        return;
    link->SetTimeout(ms);
}

void LMainLink::SetLinkRetries(int n)
{
    if (!link)
        return;
    // linkRetries changes only while a link exists, so it matches the count on the open link; 413
    // depends on this.
    linkRetries = n;
    link->SetRetryCount(n);
}

void LMainLink::SetLinkPollingOff(bool off)
{
    if (link)
        link->SetPollingSuspended(off);
}

void LMainLink::SetDeviceId(int id)
{
    // An out-of-range ID, such as 0 or 255, leaves the current ID and label as they are.
    if (id < kMinDeviceId || id > kMaxDeviceId)
        return;
    deviceId = id;
    ui->SetDeviceIdLabel("ID : " + IntToText(id));
    if (link)
        link->SetDeviceId(id);
}

void LMainLink::GrantExtraResend()
{
    if (link && link->GetKind() == LLinkPort::Kind::Com)
        link->GrantExtraResends(1);
}

// ---------------------------------------------------------------------------
// Opening and closing

void LMainLink::PrepareOpen()
{
    // The window shows online only while the link that uploaded is open: one
    // that another opening replaces is lost, and reported so, first.
    if (isOnline && link)
        LinkLost({LinkReason::Kind::Failed, {{"LNK_REPLACED", {}}}});
    // isLinked stays false until the new link answers CMD_CONNECT. OnLinkError depends on this to
    // treat errors during the probe separately.
    isLinked = false;
    imageRead = false;
    lastLinkError.clear();
    lastConnectError.clear();
    foreignReplyId = -1;
    // One link at a time: whatever exists goes before the new candidate.
    DestroyLink();
    ResetTransfer();
}

void LMainLink::ProbeOpened(LLinkPort::Kind kind, std::unique_ptr<LLinkPort> opened, unsigned timeout,
                            int retries)
{
    link = std::move(opened);
    // The counter goes up even when the open failed. A refusal callback from the previous link
    // then no longer matches (639).
    ++linkSerial;
    if (!link) {
        LinkReason why = factory->LastOpenFailure();
        // This is the fallback when the factory gives no phrases: the port could not be opened.
        if (why.phrases.empty())
            why = {LinkReason::Kind::Unopened, {{"LNK_UNOPENED", {LinkWhere(kind)}}}};
        ReportConnectFailure(kind, why);
        // A serial port that cannot be opened shows as a broken link.
        if (kind == LLinkPort::Kind::Com)
            ui->ShowLinkBroken();
        else
            ui->ConnectResult(false);
        return;
    }
    // Kept so that the "no probe reply" message can state the wait.
    probeTimeout = timeout;
    // Both setters return early without a link, so they must come after the link is assigned.
    SetLinkTimeout(timeout);
    SetLinkRetries(retries);
    isConnecting = true;
    Send(CMD_CONNECT);
}

void LMainLink::OpenComLink()
{
    PrepareOpen();
    ProbeOpened(LLinkPort::Kind::Com, factory->OpenCom(comPortName, deviceId, this), kComProbeTimeout,
                kComProbeRetries);
}

void LMainLink::OpenUsbLink(UsbFrameWriter writer)
{
    PrepareOpen();
    ProbeOpened(LLinkPort::Kind::Usb, factory->OpenUsb(deviceId, this, std::move(writer)), kUsbProbeTimeout,
                kUsbProbeRetries);
}

void LMainLink::OpenNetLink()
{
    PrepareOpen();
    ProbeOpened(LLinkPort::Kind::Net, factory->OpenNet(deviceId, this), kNetProbeTimeout, kNetProbeRetries);
}

void LMainLink::AttemptFailed(LLinkPort::Kind kind, const LinkReason &why)
{
    ReportConnectFailure(kind, why);
    ui->ConnectResult(false);
}

// Returns at once without a link, so calling it twice is harmless.
void LMainLink::DestroyLink()
{
    if (!link)
        return;
    // Moved out first, so that nothing reached from Close sees a half-closed link.
    std::unique_ptr<LLinkPort> closing = std::move(link);
    answerWaiters.clear();   // what this link never answered, no other link will
    closing->Close();
}

void LMainLink::ResetTransfer()
{
    // Read before sequence is reset, so the busy window is closed only if a sequence was running.
    const bool running = sequence != Sequence::None;
    transferState = 0;
    afterLoadStep = 0;
    uploadRetries = 0;
    sequence = Sequence::None;
    tmWatchdog.Stop();
    tmProcessShow.stop();
    tmPts.stop();
    if (running)
        ui->CloseBusy();
    if (mainWindowDisabled) {
        mainWindowDisabled = false;
        ui->SetMainWindowEnabled(true);
    }
}

void LMainLink::InterruptSequence(const std::string &why)
{
    // An upload that has ended but still has after-load steps pending also counts as interrupted.
    if (sequence != Sequence::None || afterLoadStep != 0)
        ui->BusyInterrupted(why);
}

void LMainLink::CloseLink()
{
    // Read before DestroyLink clears link.
    const bool wasOnline = isOnline && link;
    // The password asked for goes to the link's device: without the link the
    // unlock window would wait for an answer that cannot come.
    ui->CloseUnlockDialog();
    DestroyLink();
    ResetTransfer();
    StopLevelPolling();
    // The offline reset runs only if the window showed online or the dialog reported a connection.
    if (wasOnline || ui->IsConnectDialogConnected())
        ResetWindowOffline();
}

void LMainLink::ResetWindowOffline()
{
    isLinked = false;
    // Going offline makes the HID controller enumerate devices again.
    if (hidCtl)
        hidCtl->DeviceChange();
    ui->SetConnectItemCaption(ui->Translate("SID_CONNECT"));
    ui->SetLinkButtonCaption(ui->Translate("SID_OFFLINE"));
    ui->SetWindowCaption(std::string(TitleText) + " " + VersionText);
    ui->SetInterfaceLabel("");
    ui->SetLinkButtonEnabled(true);
    ui->SetLinkButtonDown(false);
    isOnline = false;
    imageRead = false;
    ui->SetMainWindowEnabled(true);
    ResetMeters();
}

// ---------------------------------------------------------------------------
// Link errors and the connect timers

void LMainLink::OnLinkError(int code, int)
{
    // While the probe waits, a probe that went unanswered and a link that
    // failed (its write, its port, its connection) end the attempt at once.
    if (isConnecting && link && code != LinkErrorStopTimeout) {
        const LLinkPort::Kind kind = link->GetKind();
        LinkReason why;
        // During the probe a frame carrying another ID sets foreignReplyId (538), so a timeout
        // names the ID that answered instead of "no reply".
        if (code == LinkErrorNoReply && foreignReplyId >= 0) {
            why = OtherIdReason(kind);
        } else if (code == LinkErrorNoReply) {
            why = {LinkReason::Kind::Silent,
                   {{"LNK_NO_PROBE_REPLY", {LinkWhere(kind), std::to_string(probeTimeout)}}}};
        } else {
            // This is computed before DestroyLink at 403, while link->Failure() can still give the
            // system's reason. The phrase with the empty key puts the place first.
            why = LinkErrorReason(code);
            why.phrases.insert(why.phrases.begin(), LinkPhrase{"", {LinkWhere(kind)}});
        }
        DestroyLink();
        ResetTransfer();
        ReportConnectFailure(kind, why);
        ui->ConnectResult(false);
    }
    // After a failed probe isLinked is still false from PrepareOpen, so the call ends here. A
    // device refused by the identity check also clears isLinked (636), so its errors are ignored
    // too.
    if (!isLinked)
        return;
    // The identity check is the connect attempt's last step: a device that
    // answered the probe and then let the link give the check up went silent.
    if (code == LinkErrorNoReply && !isOnline && link) {
        // In the identity phase this is 5000 × (1 + 1) = 10000 ms.
        const unsigned waitedMs = link->GetTimeout() * unsigned(linkRetries + 1);
        LinkLost({LinkReason::Kind::Answered,
                  {{"LNK_SILENT_AFTER_CONNECT", {LinkWhere(link->GetKind()), std::to_string(waitedMs)}}}});
        return;
    }
    LinkLost(LinkErrorReason(code));
}

LinkReason LMainLink::LinkErrorReason(int code) const
{
    LinkReason why{LinkReason::Kind::Failed, {LinkErrorPhrase(code)}};
    const LinkPhrase detail = link ? link->Failure() : LinkPhrase{};
    // The link's own reason is added only when it has a key.
    if (!detail.key.empty())
        why.phrases.push_back(detail);
    return why;
}

std::string LMainLink::LinkName(LLinkPort::Kind kind) const
{
    // A serial link is named by its port, for example "COM3".
    return kind == LLinkPort::Kind::Com ? comPortName : KindTag(kind);
}

LinkReason LMainLink::OtherIdReason(LLinkPort::Kind kind) const
{
    return {LinkReason::Kind::Answered,
            {{"LNK_OTHER_ID", {LinkWhere(kind), std::to_string(foreignReplyId), std::to_string(deviceId)}}}};
}

LinkArg LMainLink::LinkWhere(LLinkPort::Kind kind) const
{
    if (kind != LLinkPort::Kind::Net)
        return LinkName(kind);
    const std::string address = link ? link->Address() : std::string();
    // A network link shows its address only while the link is open and reports one.
    return address.empty() ? LinkArg::Word("LNK_NET") : LinkArg::Word("LNK_NET_AT", address);
}

void LMainLink::ReportConnectFailure(LLinkPort::Kind kind, const LinkReason &why)
{
    lastConnectError = ReportFailure(kind, why);
}

std::string LMainLink::ReportFailure(LLinkPort::Kind kind, const LinkReason &why)
{
    const std::string text = LinkReasonText(why, [this](const std::string &key) { return ui->Translate(key); });
    // The line is written to the traffic log only while the log is visible.
    if (ui->IsTrafficLogVisible())
        ui->AddTrafficLine(FailureLine(KindTag(kind), text), SteadyClockUs());
    ui->ShowLinkFailure(why);
    return text;
}

void LMainLink::LinkLost(const LinkReason &lost)
{
    LinkReason why = lost;
    if (sequence == Sequence::Upload) {
        // The step it stopped at: the first block that has not come.
        int block = 0;
        // Finds the first block not yet staged. For example, with blocks 0 and 1 staged it stops
        // at 2, which is reported as "3". The search stops at the last block.
        while (block + 1 < LBlockStaging::kBlocks && staging.Has(block))
            ++block;
        why.phrases.push_back({"LNK_UPLOAD_STOPPED", {std::to_string(block + 1), std::to_string(LBlockStaging::kBlocks)}});
    }
    // Without a link the kind is reported as Com.
    lastLinkError = ReportFailure(link ? link->GetKind() : LLinkPort::Kind::Com, why);
    // Must come before CloseLink, whose ResetTransfer sets sequence to None and would hide the
    // interruption.
    InterruptSequence(lastLinkError);
    CloseLink();
    ui->ClearScanProgress();
    ui->ShowLinkBroken();
    ui->ShowConnectDialog();
}

void LMainLink::tmComScanTimer()
{
    tmComScan.stop();
    // This acts only while the connect dialog is showing and a candidate link exists.
    if (!ui->IsConnectDialogVisible() || !link)
        return;
    // A device answered under another ID than the one set: the user sets
    // the ID that answered to connect.
    if (foreignReplyId >= 0 && isConnecting)
        ReportConnectFailure(link->GetKind(), OtherIdReason(link->GetKind()));
    DestroyLink();
    ResetTransfer();
    ui->ConnectResult(false);
}

void LMainLink::skbMenuLinkClick()
{
    // Stopping the start-up timer keeps a manual press from being followed by a second, timed one.
    tmStartConnect.stop();
    ui->SetLinkButtonEnabled(false);
    ui->SetLinkButtonDown(false);
    if (isOnline) {
        ui->SetConnectItemCaption(ui->Translate("SID_CONNECT"));
        // Online: the link closes 300 ms later in tmDisconnectTimer. Offline: a scan starts
        // instead.
        tmDisconnect.start();
    } else {
        ui->StartConnectScan();
        ui->SetConnectItemCaption(ui->Translate("SID_DISCONNECT"));
        ui->ShowConnectDialog();
    }
}

void LMainLink::tmDisconnectTimer()
{
    tmDisconnect.stop();
    if (!link)
        return;
    // A device refused by the identity check never made the connect dialog
    // report a connection, yet the window must come back offline too.
    const bool resetByClose = ui->IsConnectDialogConnected();
    CloseLink();
    if (!resetByClose)
        ResetWindowOffline();
    ui->ShowLinkBroken();
}

void LMainLink::tmLinkBrokenTimer()
{
    tmLinkBroken.stop();
    // The link may already be gone 300 ms after the USB device was lost; then nothing is reported.
    if (link)
        LinkLost({LinkReason::Kind::Failed, {{"LNK_UNPLUGGED", {}}}});
}

// ---------------------------------------------------------------------------
// Reply dispatch and the handshake

void LMainLink::OnReplyFrame(const ByteVector &frame)
{
    const LCmd reply(frame, 1);
    if (!reply.IsFramed() || reply.GetId() != deviceId) {
        // Only a framed reply that arrives during the probe records the ID that answered.
        if (reply.IsFramed() && isConnecting)
            foreignReplyId = reply.GetId();
        tmComScan.start();
        return;
    }
    // While a preset file loads, the device may answer a setter with any
    // code: every reply is a step forward.
    if (sequence == Sequence::FileLoad)
        Progress();
    const ByteVector payload = reply.GetData();
    switch (reply.GetCode()) {
    case CMD_ACK:
        OnAcknowledge();
        break;
    case CMD_CONNECT:
        OnConnectReply();
        break;
    case CMD_IDENTITY:
        OnIdentityReply(payload);
        break;
    case CMD_CURRENT_PRESET:
        OnCurrentPresetReply(payload);
        break;
    case CMD_READ_EEPROM_REPLY:
        OnReadEepromReply(payload);
        break;
    case CMD_UPLOAD_START:
        OnUploadStartReply(payload);
        break;
    case CMD_PARAMETER_BLOCK:
        OnParameterBlockReply(reply.GetId(), payload);
        break;
    case CMD_DOWNLOAD_REPLY:
        OnDownloadChunkReply(payload);
        break;
    case CMD_STORED_PRESET_BLOCK:
        OnStoredPresetReply(reply.GetId(), payload);
        break;
    case CMD_PRESET_NAME:
        OnPresetNameReply(payload);
        break;
    case CMD_LOCK_STATUS:
        OnLockStatusReply(payload);
        break;
    case CMD_PASS_SUBMIT_REPLY:
        // The unlock result is passed on only when the first payload byte is 0.
        if (payload.size() >= 2 && payload[0] == 0)
            ui->SetUnlockResult(payload[1]);
        break;
    case CMD_LEVELS:
        OnLevelReply(payload);
        // A level reply is also checked as the possible end of a preset-file load.
        OnLoadEndReply();
        break;
    default:
        break;
    }
    // No frame behind this reply: the device has answered every frame queued so far.
    if (!answerWaiters.empty() && link && link->QueuedCount() == 0) {
        // The waiters are moved out before they run. One that calls CallWhenAnswered then waits
        // for later answers, and a DestroyLink during the loop cannot clear the list that is being
        // run.
        std::vector<std::function<void()>> answered;
        answered.swap(answerWaiters);
        for (const auto &done : answered)
            done();
    }
}

void LMainLink::CallWhenAnswered(std::function<void()> done)
{
    // Without a link, or with an empty callback, the callback is dropped and never runs.
    if (link && done)
        answerWaiters.push_back(std::move(done));
}

void LMainLink::OnConnectReply()
{
    SetLinkTimeout(kConnectReplyTimeout);
    isConnecting = false;
    isLinked = true;
    // The identity request is queued first; the one resend and the 5000 ms timeout below apply to
    // its reply.
    Send(CMD_IDENTITY);
    SetLinkPollingOff(false);
    SetLinkRetries(1);
    SetLinkTimeout(kIdentityTimeout);
}

void LMainLink::OnIdentityReply(const ByteVector &payload)
{
    // Each payload byte is converted with CharToText, and the results are joined into one text.
    std::string text;
    for (uint8_t b : payload)
        text += CharToText(b);
    const char *fault = nullptr;
    // A text shorter than what it is compared with fails.
    if (text.compare(0, 4, kModel) != 0)
        fault = "SID_INFO_ERROR_UNIT";
    else if (text.compare(0, 9, kModelAndVersion) != 0)
        fault = "SID_INFO_ERROR_VERSION";

    if (fault) {
        // The disconnect is sent to kBroadcastId, not to the set ID, and is queued before polling
        // is stopped.
        SendCommand(CM_MCS_CMD(kBroadcastId, CMD_DISCONNECT), true);
        SetLinkPollingOff(true);
        ui->ConnectResult(false);
        ui->HideConnectDialog();
        isLinked = false;
        // Closing the window disconnects the refused link only: the scan may
        // have closed it meanwhile and opened another candidate.
        ShowInfo(fault, [this, refused = linkSerial] {
            if (link && linkSerial == refused)
                tmDisconnect.start();
            else if (!link)
                ResetWindowOffline();
        });
        return;
    }

    // "OnLine" and the pressed link button wait for the upload: the window
    // shows online only over parameters read from the device.
    ui->ConnectResult(true);
    ui->SetConnectItemCaption(ui->Translate("SID_DISCONNECT"));
    const LLinkPort::Kind kind = link ? link->GetKind() : LLinkPort::Kind::Com;
    ui->SetInterfaceLabel(LinkName(kind));
    isOnline = true;
    // After the identity check a USB link waits 5000 ms for replies, and the others wait 1000 ms.
    SetLinkTimeout(kind == LLinkPort::Kind::Usb ? kOnlineUsbTimeout : kOnlineTimeout);
    Send(CMD_LOCK_STATUS);
}

void LMainLink::OnLockStatusReply(const ByteVector &payload)
{
    // A lock status with fewer than 6 bytes is ignored, which leaves the handshake waiting.
    if (payload.size() < 6)
        return;
    // A nonzero sixth byte sets state 8, and the unlock dialog follows 1 s later. A zero byte asks
    // for the upload straight away, queued with append false.
    if (payload[5] != 0) {
        transferState = 8;
        tmPts.start();
    } else {
        Send(CMD_UPLOAD_START, false);
    }
}

void LMainLink::tmPtsTimer()
{
    tmPts.stop();
    // The dialog shows only if state 8 is still in force; a ResetTransfer during the second sets
    // the state back to 0.
    if (transferState == 8)
        ui->ShowUnlockDialog();
}
