/*
 * Holds the dialog that names one channel, and two helpers it shares with the list dialog: a
 * channel's label text and the readable part of a stored 8-byte name. The caller sets the channel
 * and the current name before showing the dialog. OK turns the edit into an 8-byte field, closes
 * the dialog and hands the bytes to the host for that channel.
 */
#include "TfmChannelName.h"

#include "Button.h"
#include "DialogControls.h"
#include "DialogHost.h"
#include "Edit.h"
#include "Label.h"

QString ChannelLabel(int Channel)
{
    // Channels 0 to 3 are inputs lettered from A and the rest are outputs numbered from 1: 2 gives
    // "InC", 4 gives "Out1" and 9 gives "Out6".
    return Channel < 4 ? QStringLiteral("In") + QChar('A' + Channel) : QStringLiteral("Out%1").arg(Channel - 3);
}

QString StoredNameText(const std::string &Name)
{
    // The text stops at the first NUL or after 8 bytes, whichever comes first. With no NUL, find
    // gives npos and the limit of 8 applies, so "Mic" followed by five NULs gives "Mic".
    const std::string s = Name.substr(0, std::min(Name.find('\0'), size_t(8)));
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

TfmChannelName::TfmChannelName(TComponent *AOwner, DialogHost *Host) : TForm(AOwner, CreateNew), host_(Host)
{
    SetName("fmChannelName");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(280);
    SetClientHeight(120);

    lbChannel = PlaceControl<TLabel>(this, "lbChannel", 16, 20, 60, 16, "InA :");
    lbChannelName = PlaceControl<TLabel>(this, "lbChannelName", 16, 44, 90, 16, "Channel Name");
    edName = PlaceControl<TEdit>(this, "edName", 120, 40, 140, 21, "");
    edName->SetMaxLength(8);
    edName->SetPrintableAsciiOnly(true);
    btnOK = PlaceControl<TButton>(this, "btnOK", 104, 80, 75, 25, "OK");
    btnOK->SetDefault(true);
    btnOK->OnClick = [this](TObject *) { btnOKClick(); };
    bnCancel = PlaceControl<TButton>(this, "bnCancel", 185, 80, 75, 25, "Cancel");
    bnCancel->SetCancel(true);
    bnCancel->OnClick = [this](TObject *) { Close(); };

    OnShow = [this](TObject *) { FormShow(); };
}

void TfmChannelName::SetChannelName(const std::string &Name)
{
    edName->SetText(StoredNameText(Name));
}

void TfmChannelName::SetChannel(int Channel)
{
    // OK writes to the channel stored here, so SetChannel must be called before OK is pressed.
    channel_ = Channel;
    lbChannel->SetCaption(ChannelLabel(Channel) + QStringLiteral(" :"));
}

void TfmChannelName::FormShow()
{
    SetCaption(host_->Translate("SID_CH_NAME"));
    lbChannelName->SetCaption(host_->Translate("SID_CH_NAME"));
    btnOK->SetCaption(host_->Translate("SID_EXIT_OK"));
    bnCancel->SetCaption(host_->Translate("SID_EXIT_CANCEL"));
    edName->SetEnabled(true);
    edName->SetFocus();
    edName->SelectAll();
}

void TfmChannelName::btnOKClick()
{
    const std::string name = FixedBytes(edName->Text(), 8, '\0');
    edName->SetText(StoredNameText(name));
    // The window closes before the host is told; name still holds the bytes while the host reads
    // them.
    Close();
    host_->SetChannelName(channel_, reinterpret_cast<const uint8_t *>(name.data()));
}
