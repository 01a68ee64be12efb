// The acknowledgement-driven transfer sequences of LMainLink: parameter upload,
// preset store and recall, factory default, whole-unit upload and download.
#include "LMainLink.h"

#include <algorithm>
#include <cstring>

#include "CM_MCS_CMD.h"
#include "CommandClasses.h"
#include "LUnitControl.h"

namespace {
// The long timeout is set for the steps where the device stores, recalls or prepares; the shorter
// one is set while blocks are read back.
constexpr unsigned kTransferTimeout = 5000, kLongTimeout = 10000;
// Blocks are numbered 0 to 28, so a full image or stored preset takes 29 replies.
constexpr int kLastBlock = LBlockStaging::kBlocks - 1; // 28
// User presets are numbered 1 to 20 on the device and held in slots 0 to 19 in the model.
constexpr int kPresetCount = 20;
} // namespace

// ---------------------------------------------------------------------------
// Sequence bookkeeping

void LMainLink::BeginSequence(Sequence s)
{
    sequence = s;
    // Each new sequence starts with no staged blocks, so a half-read image from an earlier one
    // cannot complete this one.
    staging.Clear();
    Progress();
}

// The state is set before the command goes out, so the acknowledgement it draws is routed by
// OnAcknowledge to this sequence's next step.
void LMainLink::BeginUserSequence(Sequence s, int state, unsigned timeout)
{
    transferState = state;
    BeginSequence(s);
    StopLevelPolling();
    ResetMeters();
    SetLinkTimeout(timeout);
    // Called again because the call inside BeginSequence armed the watchdog with the timeout that
    // held before SetLinkTimeout.
    Progress();
}

// A sequence that makes no progress within one reply timeout more than the
// link takes to give a frame up is abandoned; a link that fails reports its own
// error first. Called after the timeout of the step's command is set.
void LMainLink::Progress()
{
    if (sequence == Sequence::None)
        return;
    const unsigned timeout = std::max(link ? link->GetTimeout() : 0u, 100u);
    // The USB link waits five timeouts more after its resends.
    const bool usb = link && link->GetKind() == LLinkPort::Kind::Usb;
    // For example, 3 link retries on a serial link give 3 + 1 + 1 = 5 timeouts, and with a 5000
    // timeout the watchdog gets 25000. Over USB the same link gets 3 + 5 + 1 = 9 timeouts, and a
    // negative retry count counts as 0.
    const int timeouts = std::max(linkRetries, 0) + (usb ? 5 : 1) + 1;
    tmWatchdog.Start(int(unsigned(timeouts) * timeout));
}

void LMainLink::EndSequence()
{
    sequence = Sequence::None;
    tmWatchdog.Stop();
    // Stopping the delayed busy display keeps a finished sequence from opening its busy window
    // afterwards.
    tmProcessShow.stop();
}

void LMainLink::AbandonSequence()
{
    if (sequence == Sequence::None)
        return;
    // An upload is retried from its start, up to linkRetries times, before the link is closed. Any
    // other sequence is reset and reported, leaving the link open.
    if (sequence == Sequence::Upload) {
        if (uploadRetries < linkRetries && HasDevice()) {
            ++uploadRetries;
            transferState = 0;
            staging.Clear();
            Progress();
            // Sent without ending the sequence, so the reply to CMD_UPLOAD_START is taken as the
            // start of a new upload.
            Send(CMD_UPLOAD_START, false);
            return;
        }
        CloseLink();
        ShowInfo("SID_INFO_ERROR_CMD");
        return;
    }
    ResetTransfer();
    if (isOnline) {
        ui->SetLinkButtonEnabled(true);
        StartLevelPolling();
    }
    ShowInfo("SID_INFO_ERROR_CMD");
}

void LMainLink::SetBusy(const char *sid, int max)
{
    ui->SetBusyStatus(ui->Translate(sid));
    SetBusyPosition(0);
    // busyMax is kept so that the store's last acknowledgement (state 9) can fill the bar.
    busyMax = max;
    ui->SetBusyMax(max);
}

void LMainLink::SetBusyPosition(int position)
{
    busyPosition = position;
    ui->SetBusyPosition(position);
}

void LMainLink::tmProcessShowTimer()
{
    // One-shot: it is started when an upload begins, so the busy window appears only for an upload
    // still running when it fires.
    tmProcessShow.stop();
    // A sequence that already ended (or was given up) shows no busy window.
    if (sequence != Sequence::None)
        ui->ShowBusy(true);
}

void LMainLink::SetTransferState(int state)
{
    if (!HasDevice())
        return;
    transferState = state;
    // State 6 opens the Upload sequence at once, so the acknowledgement that follows is handled
    // under the watchdog.
    if (state == 6)
        BeginSequence(Sequence::Upload);
}

// ---------------------------------------------------------------------------
// Acknowledgements

void LMainLink::OnAcknowledge()
{
    // Every state is single use: each case resets transferState or moves it on before sending, so
    // a repeated acknowledgement falls to the default case.
    const int state = transferState;
    switch (state) {
    case 1: // recall sent: read the recalled image
        transferState = 0;
        SetLinkTimeout(kTransferTimeout);
        Progress();
        SendArg(CMD_GET_PARAMETER_BLOCK, 0);
        break;
    case 2: // preset name taken: store
        transferState = 9;
        SetLinkTimeout(kLongTimeout);
        Progress();
        SendArg(CMD_STORE_PRESET, uint8_t(currentPreset));
        // The store's bar runs 0 (name sent), 1 (store sent), 2 (busyMax, stored).
        SetBusyPosition(1);
        break;
    case 3: // factory settings restored: read them
    case 6: // re-upload wanted by the editor
        transferState = 0;
        SetLinkTimeout(kTransferTimeout);
        Progress();
        // This restarts the full upload chain, so the factory settings or edited image are read
        // back through OnUploadStartReply.
        Send(CMD_UPLOAD_START);
        break;
    case 4: // stored preset selected: read its blocks
        transferState = 0;
        SetLinkTimeout(kTransferTimeout);
        Progress();
        SendArg(CMD_STORED_PRESET_BLOCK, 0);
        break;
    case 5: // unit header written: the records follow
        transferState = 0;
        Progress();
        DownloadNextPreset();
        break;
    case 8:
        transferState = 0;
        break;
    case 9: // stored
        transferState = 0;
        SetBusyPosition(busyMax);
        Send(CMD_POLL, false);
        EndSequence();
        ui->CloseBusy();
        StartLevelPolling();
        break;
    case 10: // download prepared: write the unit header (bytes 1 to 17)
        transferState = 5;
        Progress();
        // Only bytes 1 to kSize-1 of the header are written, from EEPROM address 1; byte 0 is left
        // as the device holds it. State 5 makes its acknowledgement start the records.
        SendCommand(CM_MCS_WRITE_EEPROM(uint8_t(deviceId), 1, UnitInfoBlock::kSize - 1,
                                        unitFile.unitInfo.bytes + 1),
                    true);
        break;
    default:
        transferState = 0;
        break;
    }
}

// ---------------------------------------------------------------------------
// Parameter upload

void LMainLink::OnUploadStartReply(const ByteVector &payload)
{
    // A shorter reply is ignored and the upload does not begin.
    if (payload.size() < size_t(kPresetCount))
        return;
    StopLevelPolling();
    BeginSequence(Sequence::Upload);
    // The upload chain runs current preset, then names 0 to 19, then parameter blocks 0 to 28,
    // each reply asking for the next.
    Send(CMD_CURRENT_PRESET);
    unitControl->SetPresetFlags(payload);
    unitControl->ResetPresetNames();
    SetBusy("SID_UPLOAD_PARAMETER", LBlockStaging::kBlocks);
    // The busy window is not shown yet; tmProcessShowTimer shows it only if the upload is still
    // running when that timer fires.
    tmProcessShow.start();
}

void LMainLink::OnCurrentPresetReply(const ByteVector &payload)
{
    if (sequence != Sequence::Upload || payload.empty())
        return;
    Progress();
    // 0 is the factory preset, 1 to 20 the user presets: a number beyond them
    // is held to the last, as the model holds every value the device sends.
    currentPreset = std::min<int>(payload[0], kPresetCount);
    SendArg(CMD_PRESET_NAME, 0);
}

void LMainLink::OnPresetNameReply(const ByteVector &payload)
{
    // payload[0] is the 0-based name index, followed by the name's bytes; an index of 20 or more
    // is refused.
    if (sequence != Sequence::Upload || payload.size() < 1 + kPresetNameSize || payload[0] >= kPresetCount)
        return;
    Progress();
    const int n = payload[0];
    unitControl->SetStoredPresetName(n + 1, payload);
    if (n + 1 == currentPreset)
        unitControl->SetPresetName(ByteVector(payload.begin() + 1, payload.begin() + 1 + kPresetNameSize));
    if (n + 1 < kPresetCount)
        SendArg(CMD_PRESET_NAME, uint8_t(n + 1));
    else
        SendArg(CMD_GET_PARAMETER_BLOCK, 0);
}

void LMainLink::OnParameterBlockReply(uint8_t replyId, const ByteVector &payload)
{
    // Put rejects a payload that does not fit the staging; such a reply is dropped, and the
    // watchdog ends a stall.
    if (sequence != Sequence::Upload || !staging.Put(payload))
        return;
    Progress();
    const int n = payload[0];
    if (n < kLastBlock) {
        // The request is built with the reply's own id, so the next block is asked for in the form
        // the device answered.
        SendCommand(CM_MCS_CMD(replyId, CMD_GET_PARAMETER_BLOCK, uint8_t(n + 1)), true);
        SetBusyPosition(n);
        return;
    }
    // Reaching block 28 with a gap means blocks were lost; abandoning an Upload retries it from
    // the start.
    if (!staging.IsComplete()) {
        AbandonSequence();
        return;
    }
    // Only a complete set of blocks replaces the image, in block order.
    for (int b = 0; b <= kLastBlock; ++b)
        unitControl->ReceiveImageChunk(staging.Payload(b));
    SetBusyPosition(LBlockStaging::kBlocks);
    Send(CMD_POLL, false);
    EndSequence();
    // A complete read clears the retry count, so each later upload gets the full number of
    // retries.
    uploadRetries = 0;
    if (!imageRead) {
        imageRead = true;
        ui->SetLinkButtonCaption(ui->Translate("SID_ONLINE"));
    }
    ui->CloseBusy();
    ui->HideGeqBandOverlay();
    const uint8_t *name = unitControl->GetPresetName();
    ui->SetPresetLabels(PresetLabel(currentPreset), std::string(name, name + kPresetNameSize));
    ui->RefreshAllPages();
    StartLevelPolling();
    ui->SetLinkButtonEnabled(true);
    ui->SetLinkButtonDown(false);
    ui->SetLinkButtonDown(true);
}

// ---------------------------------------------------------------------------
// Presets

void LMainLink::StorePreset(int slot, const uint8_t *name14)
{
    // slot is 0-based here; the preset number shown and stored is slot + 1.
    if (!HasDevice() || slot < 0 || slot >= kPresetCount || !name14)
        return;
    const ByteVector name(name14, name14 + kPresetNameSize);
    BeginUserSequence(Sequence::Store, 2, kLongTimeout);
    currentPreset = slot + 1;
    // The model and labels change before the device confirms the store.
    unitControl->SetPresetStored(slot);
    unitControl->SetPresetName(name);
    ui->SetPresetLabels(PresetLabel(currentPreset), std::string(name.begin(), name.end()));
    SendCommand(CM_MCS_PRESETNAME(uint8_t(deviceId), unitControl->GetPresetName()), true);
    SetBusy("SID_STORE_PRESET", 2);
    ui->ShowBusy(true);
}

void LMainLink::RecallPreset(int number)
{
    // Number 0 is the factory preset, so 0 to 20 are accepted.
    if (!HasDevice() || number < 0 || number > kPresetCount)
        return;
    BeginUserSequence(Sequence::Upload, 1, kLongTimeout);
    currentPreset = number;
    SendArg(CMD_RECALL_PRESET, uint8_t(number));
    SetBusy("SID_LOAD_PRESET", LBlockStaging::kBlocks);
    ui->ShowBusy(true);
}

void LMainLink::FactoryDefaultClick()
{
    if (HasDevice())
        ui->ShowFactoryConfirmation();
    else
        ShowInfo("SID_INFO_CON_FIRST");
}

void LMainLink::StartFactoryDefault()
{
    if (!HasDevice())
        return;
    BeginUserSequence(Sequence::Upload, 3, kLongTimeout);
    // With state 3, the acknowledgement of this preparation reads the restored settings back
    // through a full upload.
    Send(CMD_PREPARE_DOWNLOAD);
}

// ---------------------------------------------------------------------------
// Whole-unit upload

void LMainLink::UploadUnit()
{
    if (!HasDevice()) {
        ShowInfo("SID_INFO_CON_FIRST");
        return;
    }
    int count = 0;
    uploadPresetNo = 255;
    // Scanning from the top down leaves uploadPresetNo at the lowest stored preset. For example,
    // stored slots 2 and 5 start the upload at preset 3. The value 255 stays when none are stored.
    for (int slot = kPresetCount - 1; slot >= 0; --slot)
        if (unitControl->IsPresetStored(slot)) {
            ++count;
            uploadPresetNo = slot + 1;
        }
    if (count == 0) {
        ShowInfo("SID_INFO_NO_SAVE_EXIST");
        return;
    }
    StopLevelPolling();
    ResetMeters();
    BeginSequence(Sequence::UnitUpload);
    // The unit header is read first; its reply starts the first stored preset.
    SendCommand(CM_MCS_READ_EEPROM(uint8_t(deviceId), 0, UnitInfoBlock::kSize), true);
    SetBusy("SID_UPLOAD_PRESET", count);
    ui->ShowBusy(true);
}

void LMainLink::OnReadEepromReply(const ByteVector &payload)
{
    if (sequence != Sequence::UnitUpload || uploadPresetNo > kPresetCount || !unitControl->SetDeviceInfo(payload))
        return;
    Progress();
    RequestStoredPreset(uploadPresetNo);
}

void LMainLink::RequestStoredPreset(int number)
{
    // State 4 makes the acknowledgement of the selection ask for block 0 of that preset.
    transferState = 4;
    staging.Clear();
    SendArg(CMD_PARAMETER_BLOCK, uint8_t(number));
}

void LMainLink::OnStoredPresetReply(uint8_t replyId, const ByteVector &payload)
{
    if (sequence != Sequence::UnitUpload || uploadPresetNo > kPresetCount || !staging.Put(payload))
        return;
    Progress();
    const int b = payload[0];
    if (b < kLastBlock) {
        SendCommand(CM_MCS_CMD(replyId, CMD_STORED_PRESET_BLOCK, uint8_t(b + 1)), true);
        return;
    }
    if (!staging.IsComplete()) {
        AbandonSequence();
        return;
    }
    for (int k = 0; k <= kLastBlock; ++k)
        unitControl->ReceivePresetChunk(uploadPresetNo, staging.Payload(k));
    // Skips presets not stored. For example, after preset 3 with only slot 5 also stored, the next
    // is 6, and after 6 the loop reaches 21 and the upload ends.
    do
        ++uploadPresetNo;
    while (uploadPresetNo <= kPresetCount && !unitControl->IsPresetStored(uploadPresetNo - 1));
    if (uploadPresetNo <= kPresetCount) {
        SetBusyPosition(busyPosition + 1);
        RequestStoredPreset(uploadPresetNo);
        return;
    }
    Send(CMD_POLL, false);
    EndSequence();
    ui->CloseBusy();
    // The unit file's save question comes from this timer after the busy window has closed, not
    // from within the reply.
    tmUpload.start();
    StartLevelPolling();
}

void LMainLink::tmUploadTimer()
{
    tmUpload.stop();
    SaveUnitFile();
}

// ---------------------------------------------------------------------------
// Whole-unit download

void LMainLink::DownloadUnit()
{
    if (!HasDevice()) {
        ShowInfo("SID_INFO_CON_FIRST");
        return;
    }
    ui->AskOpenFileName(LMainLinkUi::FileKind::Unit, [this](const std::string &name) {
        if (name.empty())
            return;
        ByteVector bytes;
        UnitFile file;
        // The file is checked whole before the link is looked at or any state changes.
        if (!ReadWholeFile(name, UnitFile::kSize, bytes) || UnitFile::FromBytes(bytes, file) != FileStatus::Ok) {
            ShowInfo("SID_INFO_ERROR_DOWNLAOD");
            return;
        }
        // The link may have gone while the dialog was open.
        if (!HasDevice()) {
            ShowInfo("SID_INFO_CON_FIRST");
            return;
        }
        unitFile = file;
        int count = 0;
        for (const UnitRecord &r : unitFile.records)
            count += r.IsStored() ? 1 : 0;
        downloadPresetNo = 1;
        downloadedRecords = 0;
        // State 10 makes the preparation's acknowledgement write the unit header, and the header's
        // acknowledgement (state 5) starts the records.
        BeginUserSequence(Sequence::UnitDownload, 10, kLongTimeout);
        Send(CMD_PREPARE_DOWNLOAD);
        mainWindowDisabled = true;
        ui->SetMainWindowEnabled(false);
        ui->ShowBusy(false);
        SetBusy("SID_DOWNLOAD_PRESET", count);
    });
}

void LMainLink::SendDownloadBlock(int block)
{
    // downloadPresetNo counts from 1, while the record index and the preset number sent to the
    // device count from 0.
    const UnitRecord &record = unitFile.records[downloadPresetNo - 1];
    const auto data = record.DownloadBlock(block);
    // Kept so that only the reply echoing this block number moves the download on.
    downloadBlock = block;
    SendCommand(CM_MCS_DOWNLOAD(uint8_t(deviceId), uint8_t(block), uint8_t(downloadPresetNo - 1), data.data(),
                                data.size()),
                true);
}

void LMainLink::DownloadNextPreset()
{
    while (downloadPresetNo <= kPresetCount) {
        if (unitFile.records[downloadPresetNo - 1].IsStored()) {
            SendDownloadBlock(0);
            return;
        }
        ++downloadPresetNo;
    }
    // With no stored records left, or none at all, the download ends here, right after the header.
    FinishDownload();
}

void LMainLink::OnDownloadChunkReply(const ByteVector &payload)
{
    // Only the answer to the block just sent moves the download on.
    if (sequence != Sequence::UnitDownload || transferState != 0 || downloadPresetNo > kPresetCount ||
        payload.empty() || payload[0] != downloadBlock)
        return;
    Progress();
    if (downloadBlock < kLastBlock) {
        SendDownloadBlock(downloadBlock + 1);
        return;
    }
    ++downloadedRecords;
    SetBusyPosition(downloadedRecords);
    ++downloadPresetNo;
    DownloadNextPreset();
}

void LMainLink::FinishDownload()
{
    EndSequence();
    ui->CloseBusy();
    ui->SetBusyStatus("");
    mainWindowDisabled = false;
    ui->SetMainWindowEnabled(true);
    // The device is reset after the last record, and tmDisconnect is started to follow that reset.
    SendCommand(CM_MCS_MCU_RESET(uint8_t(deviceId)), true);
    tmDisconnect.start();
}
