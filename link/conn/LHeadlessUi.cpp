/*
 * Implements LMainLinkUi by recording each call into public fields and vectors that a tool or test
 * reads back, firing hooks as records are made. Connect-dialog calls are passed to an owned
 * LConnectScan, whose success and exhaustion hooks update the dialog state. Dialogs that would ask
 * the user are answered from queues: file names from saveNames and openNames, passwords from
 * passwords, with an empty queue acting as Cancel. Texts come from a fixed English table. Many
 * recording methods end in Changed, which calls onChange.
 */
#include "LHeadlessUi.h"

#include "CM_MCS_CMD.h"
#include "CommandClasses.h"
#include "LMainLink.h"
#include "LSysLinkFactory.h"

namespace {

// English texts of the keys that the connection logic shows.
const std::map<std::string, std::string> &EnglishTexts()
{
    // A function-local static: the table is built on the first Translate and shared after that.
    static const std::map<std::string, std::string> texts = {
        {"SID_CONNECT", "Connect"},
        {"SID_DISCONNECT", "Disconnect"},
        {"SID_ONLINE", "OnLine"},
        {"SID_OFFLINE", "OffLine"},
        {"SID_NO_DEVICE", "No Device found."},
        {"SID_LINK_BROKEN", "Link Broken"},
        {"SID_UPLOAD_PRESET", "Upload preset now , please wait..."},
        {"SID_DOWNLOAD_PRESET", "Download preset now , please wait..."},
        {"SID_STORE_PRESET", "Store preset now , please wait..."},
        {"SID_LOAD_PRESET", "Load preset now , please wait..."},
        {"SID_UPLOAD_PARAMETER", "Upload parameters now , please wait..."},
        {"SID_INFO_CON_FIRST", "You Must Connect First !!"},
        {"SID_INFO_NO_SAVE_EXIST", "No Saving Preset Exist !!"},
        {"SID_INFO_ERROR_FILE", "Open File Error !!"},
        {"SID_INFO_ERROR_UNIT", "Unit's Type Error !!"},
        {"SID_INFO_ERROR_VERSION", "Unit's Version Error !!"},
        {"SID_INFO_ERROR_DOWNLAOD", "Download File Error !!"},
        {"LNK_OPEN_DENIED", "cannot open %1: %2 (join the group dialout, then log in again)"},
        {"LNK_CANNOT_OPEN", "cannot open %1: %2"},
        {"LNK_NOT_SERIAL", "%1 is not a serial port"},
        {"LNK_IN_USE", "%1 is in use"},
        {"LNK_NO_PORT_NAMED", "no serial port was named"},
        {"LNK_NAMES_NO_PORT", "\"%1\" names no serial port"},
        {"LNK_UNOPENED", "%1 cannot be opened"},
        {"LNK_WORKER", "%1: the link's worker cannot start"},
        {"LNK_NO_PROBE_REPLY", "no reply to the connect probe on %1 within %2 ms"},
        {"LNK_NO_ANSWER", "%1: no device answered within %2 ms"},
        {"LNK_NOT_CONNECTED", "%1: no connection was made within %2 ms"},
        {"LNK_SILENT_AFTER_CONNECT", "%1: the device answered, then went silent during the identity check (%2 ms)"},
        {"LNK_REPLACED", "the link was replaced by another"},
        {"LNK_UNPLUGGED", "the USB device was unplugged"},
        {"LNK_ERROR_NO_REPLY", "no reply from the device"},
        {"LNK_ERROR_WAIT_START", "the port's wait cannot start"},
        {"LNK_ERROR_STOP_TIMEOUT", "the link did not stop in time"},
        {"LNK_ERROR_WAIT_FAILED", "the port failed or was hung up"},
        {"LNK_ERROR_CONNECTION_LOST", "the network connection was lost"},
        {"LNK_ERROR_OTHER", "link failure (link error %1)"},
        {"LNK_FAULT_NOT_WRITTEN", "the frame could not be written"},
        {"LNK_FAULT_INPUT", "the link's input failed"},
        {"LNK_FAULT_WAIT", "the link's wait failed"},
        {"LNK_FAULT_NOT_SENT", "the frame could not be sent on the connection"},
        {"LNK_FAULT_HUNG_UP", "%1: the port was hung up"},
        {"LNK_FAULT_WRITE_TIMEOUT", "%1: write timed out"},
        {"LNK_FAULT_READ", "%1: read failed: %2"},
        {"LNK_FAULT_WRITE", "%1: write failed: %2"},
        {"LNK_FAULT_SEND", "sending failed: %1"},
        {"LNK_FAULT_RECEIVE", "receiving failed: %1"},
        {"LNK_FAULT_CONNECT", "the connection failed: %1"},
        {"LNK_FAULT_BROKE", "the connection broke: %1"},
        {"LNK_FAULT_CLOSED", "the device closed the connection"},
        {"LNK_NET", "NET"},
        {"LNK_NET_AT", "NET %1"},
        {"LNK_OTHER_ID", "%1: the device that answered has ID %2, the ID set is %3"},
        {"LNK_UPLOAD_STOPPED", "the upload stopped at block %1 of %2"},
    };
    return texts;
}

} // namespace

// The binding needs `scan` already constructed; member declaration order, not this list, decides
// that.
LHeadlessUi::LHeadlessUi() : candidates(scan.candidates)
{
    tmCancel.setSingleShot(true);
    // With interval 0, CloseLink runs only after the calls that led to SubmitPassword
    // (ShowUnlockDialog or SetUnlockResult) have returned.
    tmCancel.setInterval(0);
    QObject::connect(&tmCancel, &QTimer::timeout, &tmCancel, [this] {
        // Without main the cancel is dropped.
        if (main)
            main->CloseLink();
    });
    scan.onConnected = [this] {
        // Success hides the dialog; the scan has already halted itself before calling this hook.
        dialogVisible = false;
        Changed();
    };
    scan.onExhausted = [this] {
        // Exhaustion records the translated SID_NO_DEVICE like ShowInformation, but with no close
        // callback and regardless of holdInformation.
        scanFailed = true;
        informations.push_back(Translate("SID_NO_DEVICE"));
        if (onInformation)
            onInformation(informations.back());
        Changed();
    };
}

LHeadlessUi::~LHeadlessUi() = default;

void LHeadlessUi::Changed()
{
    if (onChange)
        onChange();
}

std::string LHeadlessUi::Translate(const std::string &sid)
{
    const auto &texts = EnglishTexts();
    const auto it = texts.find(sid);
    // An unknown key comes back as itself, e.g. Translate("SID_X") gives "SID_X".
    return it == texts.end() ? sid : it->second;
}

void LHeadlessUi::ShowInformation(const std::string &text, std::function<void()> closed)
{
    informations.push_back(text);
    if (onInformation)
        onInformation(text);
    Changed();
    // With holdInformation the callback waits in pendingClose, replacing any earlier one that was
    // not yet closed.
    if (holdInformation) {
        pendingClose = std::move(closed);
        return;
    }
    // Otherwise the window counts as closed at once, still inside this call.
    if (closed)
        closed();
}

void LHeadlessUi::ShowMessageBox(const std::string &text)
{
    messageBoxes.push_back(text);
    Changed();
}

void LHeadlessUi::CloseInformation()
{
    // Taken out and cleared first, so a callback that shows another held information keeps that
    // new callback.
    auto closed = std::move(pendingClose);
    pendingClose = nullptr;
    if (closed)
        closed();
}

void LHeadlessUi::SetBusyStatus(const std::string &text) { busyStatus = text; }
void LHeadlessUi::SetBusyMax(int max) { busyMax = max; }

void LHeadlessUi::SetBusyPosition(int position)
{
    busyPosition = position;
    // Every position is kept in order, so a test can check the progress sequence, not just the
    // last value.
    busyPositions.push_back(position);
}

void LHeadlessUi::ShowBusy(bool modal)
{
    busyVisible = true;
    busyModal = modal;
    ++busyShows;
    Changed();
}

void LHeadlessUi::CloseBusy()
{
    busyVisible = false;
    busyModal = false;
    Changed();
}

void LHeadlessUi::BusyInterrupted(const std::string &why)
{
    busyInterruptions.push_back(why);
    Changed();
}

// ---------------------------------------------------------------------------
// Connect dialog

void LHeadlessUi::StartConnectScan()
{
    // Clears the previous scan's verdicts; scan.Start halts anything still pending before it
    // begins.
    dialogConnected = false;
    scanFailed = false;
    scan.Start();
}

void LHeadlessUi::ConnectResult(bool connected)
{
    // Records the verdict, then lets the scan evaluate it 100 ms later.
    dialogConnected = connected;
    ++connectResults;
    if (!connected)
        ++connectFailures;
    scan.ConnectResult(connected);
    Changed();
}

void LHeadlessUi::ShowLinkFailure(const LinkReason &why)
{
    // The reason goes to the scan's ordered list and, as translated text, to linkFailures in
    // arrival order.
    scan.NoteFailure(why);
    linkFailures.push_back(LinkReasonText(why, [this](const std::string &key) { return Translate(key); }));
    if (onLinkFailure)
        onLinkFailure(linkFailures.back());
    Changed();
}

void LHeadlessUi::ShowLinkBroken()
{
    dialogConnected = false;
    ++linkBrokenCount;
    // The scan reports the break 100 ms later and, when scanning, moves to the next candidate
    // then.
    scan.LinkBroken();
    // A broken link also hides the busy window, without going through CloseBusy.
    busyVisible = false;
    Changed();
}

void LHeadlessUi::HideConnectDialog()
{
    dialogVisible = false;
    // Hiding the dialog stops the scan with it, disarming any waiting network hook.
    scan.Halt();
    Changed();
}

void LHeadlessUi::ShowConnectDialog()
{
    dialogVisible = true;
    Changed();
}

// ---------------------------------------------------------------------------
// Lists, files, unlock

void LHeadlessUi::SetStorePresetName(int row, const std::string &name) { storeNames[row] = name; }
// One name per row; setting a row again overwrites it.
void LHeadlessUi::SetRecallPresetName(int row, const std::string &name) { recallNames[row] = name; }

void LHeadlessUi::AskSaveFileName(FileKind, std::function<void(const std::string &)> chosen)
{
    // Each call takes the front name; an empty queue answers an empty name at once, inside this
    // call.
    std::string name;
    if (!saveNames.empty()) {
        name = saveNames.front();
        saveNames.pop_front();
    }
    chosen(name);
    Changed();
}

void LHeadlessUi::AskOpenFileName(FileKind, std::function<void(const std::string &)> chosen)
{
    std::string name;
    if (!openNames.empty()) {
        name = openNames.front();
        openNames.pop_front();
    }
    chosen(name);
    Changed();
}

void LHeadlessUi::ShowUnlockDialog()
{
    // The result is reset, then the first queued password is submitted at once.
    unlockResult = -1;
    SubmitPassword();
}

void LHeadlessUi::SubmitPassword()
{
    if (!main)
        return;
    // Out of passwords: the dialog is cancelled, which closes the link.
    if (passwords.empty()) {
        // Cancel.
        tmCancel.start();
        return;
    }
    const std::string pw = passwords.front();
    passwords.pop_front();
    unlockSubmissions.push_back(pw);
    // The device's answer comes back through SetUnlockResult, which submits the next password
    // until one is accepted or the queue runs dry.
    main->SendCommand(CM_MCS_PASS_SUBMIT(main->GetDeviceId(), 0, pw), true);
}

void LHeadlessUi::SetUnlockResult(uint8_t answer)
{
    unlockResult = answer;
    Changed();
    if (!main)
        return;
    // Answer 1 counts as accepted and starts the upload; any other answer tries the next queued
    // password.
    if (answer == 1)
        main->SendCommand(CM_MCS_CMD(main->GetDeviceId(), CMD_UPLOAD_START), false);
    else
        SubmitPassword();
}

void LHeadlessUi::ShowFactoryConfirmation()
{
    // The confirmation is counted and answered yes at once.
    ++factoryConfirmations;
    if (main)
        main->StartFactoryDefault();
}

// ---------------------------------------------------------------------------
// Captions, pages, meters, log

void LHeadlessUi::SetWindowCaption(const std::string &text) { windowCaption = text; }
void LHeadlessUi::SetLinkButtonCaption(const std::string &text) { linkButtonCaption = text; }
void LHeadlessUi::SetConnectItemCaption(const std::string &text) { connectItemCaption = text; }
void LHeadlessUi::SetLinkButtonEnabled(bool enabled) { linkButtonEnabled = enabled; }
void LHeadlessUi::SetLinkButtonDown(bool down) { linkButtonDown = down; }
void LHeadlessUi::SetInterfaceLabel(const std::string &text) { interfaceLabel = text; }
void LHeadlessUi::SetDeviceIdLabel(const std::string &text) { deviceIdLabel = text; }

void LHeadlessUi::SetPresetLabels(const std::string &number, const std::string &name)
{
    presetNumberLabel = number;
    presetNameLabel = name;
}

void LHeadlessUi::SetMainWindowEnabled(bool enabled) { mainWindowEnabled = enabled; }

void LHeadlessUi::RefreshAllPages()
{
    // Only counted: no page state is kept.
    ++pageRefreshes;
    Changed();
}

void LHeadlessUi::InvalidateCurve(int channel) { invalidatedCurves.push_back(channel); }

void LHeadlessUi::ShowLevels(const LevelDisplay &levels)
{
    // Keeps the latest reply only; levelDisplays counts them all.
    lastLevels = levels;
    ++levelDisplays;
    if (onLevels)
        onLevels(levels);
    Changed();
}

void LHeadlessUi::ResetMeters() { ++meterResets; }

void LHeadlessUi::AddTrafficLine(const std::string &line, int64_t madeUs)
{
    // Recorded whether or not the log is shown, and without calling onChange.
    trafficLines.push_back(line);
    if (onTrafficLine)
        onTrafficLine(line, madeUs);
}
