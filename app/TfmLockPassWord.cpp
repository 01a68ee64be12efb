/*
 * The unlock dialog for a locked device. OK sends the typed password as a 4-byte field and starts
 * tmCheck, which looks at answer_ every 100 ms until it leaves kAwaiting. An answer of 0 shows an
 * error and resets the edit. An answer of 1 starts tmCmd, which sends the kUploadStart command and
 * closes the window. Running out of checks with no answer, or pressing Cancel, closes the link and
 * the window.
 */
#include "TfmLockPassWord.h"

#include "Button.h"
#include "CM_MCS_CMD.h"
#include "CommandClasses.h"
#include "DialogControls.h"
#include "DialogHost.h"
#include "Edit.h"
#include "Label.h"
#include "Timer.h"

namespace {
constexpr uint8_t kUploadStart = 34;
}

TfmLockPassWord::TfmLockPassWord(TComponent *AOwner, DialogHost *Host) : TForm(AOwner, CreateNew), host_(Host)
{
    const PasswordLayout l = BuildPasswordLayout(this, "fmLockPassWord", "UnLock Password", "bnCancel");
    lblLockPassword = l.label;
    edName = l.edit;
    btnOK = l.ok;
    bnCancel = l.cancel;
    edName->SetText("****");
    edName->SetPasswordChar('*');
    btnOK->OnClick = [this](TObject *) { SkBmpButton1Click(); };
    bnCancel->OnClick = [this](TObject *) { bnCancelClick(); };
    // Both timers tick every 100 ms and start stopped; each is enabled only for the step it
    // drives.
    for (TTimer **t : {&tmCheck, &tmCmd}) {
        *t = new TTimer(this);
        (*t)->SetEnabled(false);
        (*t)->SetInterval(100);
    }
    tmCheck->SetName("tmCheck");
    tmCheck->OnTimer = [this](TObject *) { tmCheckTimer(); };
    tmCmd->SetName("tmCmd");
    tmCmd->OnTimer = [this](TObject *) { tmCmdTimer(); };

    OnShow = [this](TObject *) { FormShow(); };
    // Closed by the window's close box: the same as Cancel, so the timers
    // never run on behind a hidden dialog.
    OnClose = [this](TObject *, TCloseAction &) {
        tmCheck->SetEnabled(false);
        tmCmd->SetEnabled(false);
    };
}

void TfmLockPassWord::FormShow()
{
    SetCaption(host_->Translate("SID_UNLOCK_TITLE"));
    lblLockPassword->SetCaption(host_->Translate("SID_UNLOCK_PASSWORD"));
    btnOK->SetCaption(host_->Translate("SID_EXIT_OK"));
    bnCancel->SetCaption(host_->Translate("SID_EXIT_CANCEL"));
    ResetEdit();
}

void TfmLockPassWord::ResetEdit()
{
    edName->SetText("****");
    edName->SetFocus();
    edName->SelectAll();
}

void TfmLockPassWord::SkBmpButton1Click()
{
    const std::string pw = FixedBytes(edName->Text(), 4, '\0');
    host_->SendCommand(CM_MCS_PASS_SUBMIT(host_->GetDeviceId(), 0, pw), true);
    // The count and the answer are reset before the timer starts, so an earlier attempt's count or
    // answer cannot decide this one.
    checkCount_ = 0;
    answer_ = kAwaiting;
    tmCheck->SetEnabled(true);
}

void TfmLockPassWord::tmCheckTimer()
{
    ++checkCount_;
    // Each tick stops the timer first and only the awaiting branch starts it again, so the checks
    // run as a chain that any other answer ends.
    tmCheck->SetEnabled(false);
    switch (answer_) {
    case 0:
        host_->ShowMessageBox("Password Error!!");
        ResetEdit();
        break;
    case 1:
        // After an accepted password the command goes out on tmCmd's tick, 100 ms later.
        tmCmd->SetEnabled(true);
        break;
    case kAwaiting:
        // The check gives up on the first tick after kMaxChecks, roughly (kMaxChecks + 1) * 100 ms
        // after OK.
        if (checkCount_ > kMaxChecks) {
            // Shown once the window is closed: its closing would take the box along.
            bnCancelClick();
            host_->ShowMessageBox("Check Time Out!");
        } else {
            tmCheck->SetEnabled(true);
        }
        break;
    default:
        break;
    }
}

void TfmLockPassWord::tmCmdTimer()
{
    tmCmd->SetEnabled(false);
    host_->SendCommand(CM_MCS_CMD(host_->GetDeviceId(), kUploadStart), false);
    Close();
}

void TfmLockPassWord::bnCancelClick()
{
    tmCheck->SetEnabled(false);
    // Giving up on the password also gives up the link.
    host_->CloseLink();
    Close();
}
