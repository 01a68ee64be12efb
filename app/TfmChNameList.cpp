/*
 * A dialog that names every channel at once: each channel has a label and an 8-character edit,
 * with inputs in the left column and outputs in the right. Each showing fills the edits from the
 * host's stored names and translates the captions. Set writes back only the channels whose text
 * differs from the stored name, then closes. Exit closes without writing.
 */
#include "TfmChNameList.h"

#include "Button.h"
#include "DialogControls.h"
#include "DialogHost.h"
#include "Edit.h"
#include "Label.h"
#include "TfmChannelName.h"

TfmChNameList::TfmChNameList(TComponent *AOwner, DialogHost *Host) : TForm(AOwner, CreateNew), host_(Host)
{
    SetName("fmChNameList");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(420);
    SetClientHeight(268);

    // Inputs in the left column, outputs in the right one.
    for (int ch = 0; ch < kChannels; ++ch) {
        const bool input = ch < 4;
        const int left = input ? 16 : 216;
        // Each column starts again at the top, so channel 5, the second output, sits at 16 + 26 *
        // 1 = 42.
        const int top = 16 + 26 * (input ? ch : ch - 4);
        const QString label = ChannelLabel(ch);
        // The letter or number is cut from ChannelLabel: "InA".mid(2) gives "A" and "Out1".mid(3)
        // gives "1", so the edits are named edMatrixChNameInA and edMatrixChNameOut1.
        const QByteArray editName = (input ? "edMatrixChNameIn" : "edMatrixChNameOut") + label.mid(input ? 2 : 3).toLatin1();
        const QByteArray labelName = (input ? "lbChNameListIn" : "lbChNameListOut") + label.mid(input ? 2 : 3).toLatin1();
        lbName[ch] = PlaceControl<TLabel>(this, labelName.constData(), left, top + 3, 40, 16, label);
        edName[ch] = PlaceControl<TEdit>(this, editName.constData(), left + 48, top, 130, 21, "");
        edName[ch]->SetMaxLength(8);
        edName[ch]->SetPrintableAsciiOnly(true);
    }
    // Below the last output's edit (top 198, 21 high).
    btnOK = PlaceControl<TButton>(this, "btnOK", 244, 231, 75, 25, "Set");
    btnOK->SetDefault(true);
    btnOK->OnClick = [this](TObject *) { btnOKClick(); };
    btnCancel = PlaceControl<TButton>(this, "btnCancel", 329, 231, 75, 25, "Exit");
    btnCancel->SetCancel(true);
    btnCancel->OnClick = [this](TObject *) { Close(); };

    OnShow = [this](TObject *) { FormShow(); };
}

void TfmChNameList::FormShow()
{
    for (int ch = 0; ch < kChannels; ++ch)
        edName[ch]->SetText(StoredNameText(host_->GetChannelName(ch)));
    SetCaption(host_->Translate("SID_CH_NAME_LIST"));
    btnOK->SetCaption(host_->Translate("SID_SET"));
    btnCancel->SetCaption(host_->Translate("SID_EXIT"));
}

void TfmChNameList::btnOKClick()
{
    for (int ch = 0; ch < kChannels; ++ch) {
        const QString typed = edName[ch]->Text().left(8);
        // Unchanged channels are skipped, so the host only hears of names that were edited. The
        // edit was filled by the same StoredNameText, so untouched text compares equal.
        if (typed == StoredNameText(host_->GetChannelName(ch)))
            continue;
        const std::string name = FixedBytes(typed, 8, '\0');
        // The edit shows back the stored text, which ends at the first NUL of the 8-byte field.
        edName[ch]->SetText(StoredNameText(name));
        host_->SetChannelName(ch, reinterpret_cast<const uint8_t *>(name.data()));
    }
    Close();
}
