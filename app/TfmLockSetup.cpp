/*
 * The dialog that locks the device with a password sent as a 4-byte field. OK sends the lock
 * command and waits for whichever comes first: the host's answered callback, or tmClose firing
 * after the reply timeout (1000 ms unless SetReplyTimeout changes it). Both end in Finish, which
 * closes the link and the window; the timeout also reports an error. While the answer is awaited,
 * a second OK, Exit and closing the window are all refused.
 */
#include "TfmLockSetup.h"

#include "Button.h"
#include "CommandClasses.h"
#include "DialogControls.h"
#include "DialogHost.h"
#include "Edit.h"
#include "Label.h"
#include "Timer.h"

TfmLockSetup::TfmLockSetup(TComponent *AOwner, DialogHost *Host) : TForm(AOwner, CreateNew), host_(Host)
{
    const PasswordLayout l = BuildPasswordLayout(this, "fmLockSetup", "Lock Password", "btnExit");
    lblLockPassword = l.label;
    edName = l.edit;
    btnOK = l.ok;
    btnExit = l.cancel;
    edName->SetText("8265");
    btnOK->OnClick = [this](TObject *) { SkBmpButton1Click(); };
    btnExit->OnClick = [this](TObject *) {
        if (!awaiting_)
            Close();
    };
    tmClose = new TTimer(this);
    tmClose->SetName("tmClose");
    tmClose->SetEnabled(false);
    tmClose->SetInterval(1000);
    tmClose->OnTimer = [this](TObject *) { tmCloseTimer(); };

    OnShow = [this](TObject *) { FormShow(); };
    // The answer is awaited with the window open: closing it then would
    // leave the link as it is behind an unanswered lock.
    OnCloseQuery = [this](TObject *, bool &CanClose) { CanClose = !awaiting_; };
}

void TfmLockSetup::SetReplyTimeout(unsigned Ms)
{
    // Takes effect on the next wait, since the timer is only enabled by OK.
    tmClose->SetInterval(Ms);
}

void TfmLockSetup::FormShow()
{
    SetCaption(host_->Translate("SID_LOCK_TITLE"));
    lblLockPassword->SetCaption(host_->Translate("SID_LOCK_PASSWORD"));
    btnOK->SetCaption(host_->Translate("SID_EXIT_OK"));
    btnExit->SetCaption(host_->Translate("SID_EXIT_CANCEL"));
    edName->SetText("8265");
    edName->SetFocus();
    edName->SelectAll();
}

void TfmLockSetup::SkBmpButton1Click()
{
    if (awaiting_)
        return;
    const std::string pw = FixedBytes(edName->Text(), 4, '\0');
    host_->SendCommand(CM_MCS_SET_LOCK(host_->GetDeviceId(), pw), true);
    awaiting_ = true;
    tmClose->SetEnabled(true);
    // The answer can arrive after the timeout has already finished the wait; LockAnswered then
    // finds awaiting_ false and does nothing.
    host_->CallWhenAnswered([this] { LockAnswered(); });
}

void TfmLockSetup::LockAnswered()
{
    if (awaiting_)
        Finish();
}

void TfmLockSetup::tmCloseTimer()
{
    // A tick that comes after the wait has ended only stops the timer.
    if (!awaiting_) {
        tmClose->SetEnabled(false);
        return;
    }
    Finish();
    host_->ShowInformation(host_->Translate("SID_INFO_ERROR_CMD"));
}

void TfmLockSetup::Finish()
{
    tmClose->SetEnabled(false);
    // awaiting_ is cleared before Close, because OnCloseQuery refuses to close while it is set.
    awaiting_ = false;
    host_->CloseLink();
    Close();
}
