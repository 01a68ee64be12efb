/*
 * Asks for a preset's name before a store, or confirms a recall, for the preset lists. With store
 * mode 1 the name edit is enabled and focused; in any other mode it is disabled and OK recalls
 * instead. OK writes the name back as it will be stored, closes this dialog and the list for the
 * mode, then sends the store or recall through the host. On a store it also renames the entry in
 * both lists.
 */
#include "TfmStoreName.h"

#include "Button.h"
#include "DialogControls.h"
#include "DialogHost.h"
#include "Edit.h"
#include "Label.h"
#include "TfmRecallPreset.h"
#include "TfmStorePreset.h"

TfmStoreName::TfmStoreName(TComponent *AOwner, DialogHost *Host, TfmStorePreset *StoreList,
                           TfmRecallPreset *RecallList)
    : TForm(AOwner, CreateNew), host_(Host), storeList_(StoreList), recallList_(RecallList)
{
    SetName("fmStoreName");
    SetBorderStyle(bsDialog);
    SetFormStyle(fsStayOnTop);
    SetPosition(poScreenCenter);
    SetClientWidth(300);
    SetClientHeight(120);

    lTitle = PlaceControl<TLabel>(this, "lTitle", 16, 20, 50, 16, "F00 : ");
    lblPresetName = PlaceControl<TLabel>(this, "lblPresetName", 16, 44, 80, 16, "Name");
    edName = PlaceControl<TEdit>(this, "edName", 100, 40, 180, 21, "Default Preset");
    // Fourteen characters, the same width OK passes to FixedBytes.
    edName->SetMaxLength(14);
    edName->SetPrintableAsciiOnly(true);
    btnOK = PlaceControl<TButton>(this, "btnOK", 124, 80, 75, 25, "OK");
    btnOK->SetDefault(true);
    btnOK->OnClick = [this](TObject *) { btnOKClick(); };
    bnCancel = PlaceControl<TButton>(this, "bnCancel", 205, 80, 75, 25, "Cancel");
    bnCancel->SetCancel(true);
    bnCancel->OnClick = [this](TObject *) { Close(); };

    // Captions are translated first, then the edit's state is set for the current mode.
    OnShow = [this](TObject *) {
        FormShow();
        FormActivate();
    };
}

void TfmStoreName::SetPresetName(const QString &Name)
{
    edName->SetText(Name);
}

void TfmStoreName::SetTitle(const QString &Title)
{
    lTitle->SetCaption(Title);
}

void TfmStoreName::FormShow()
{
    SetCaption(host_->Translate("SID_PST_NAME"));
    lblPresetName->SetCaption(host_->Translate("SID_PST_NAME"));
    btnOK->SetCaption(host_->Translate("SID_EXIT_OK"));
    bnCancel->SetCaption(host_->Translate("SID_EXIT_CANCEL"));
}

void TfmStoreName::FormActivate()
{
    // Only a store takes a name; a recall shows the name and leaves it fixed.
    edName->SetEnabled(storeMode_ == 1);
    if (storeMode_ == 1) {
        edName->SetFocus();
        edName->SelectAll();
    }
}

void TfmStoreName::btnOKClick()
{
    // FixedBytes is called with width 14 and a space as the third argument.
    const std::string name = FixedBytes(edName->Text(), 14, ' ');
    // Latin-1 maps each stored byte to one character, so the edit then shows exactly the bytes
    // that are sent.
    const QString shown = QString::fromLatin1(name.data(), qsizetype(name.size()));
    edName->SetText(shown);
    TPresetListForm *list = storeMode_ == 1 ? static_cast<TPresetListForm *>(storeList_)
                                            : static_cast<TPresetListForm *>(recallList_);
    // When linked, the list is hidden before this dialog closes; either list pointer may be null.
    if (host_->IsLinked() && list)
        list->Hide();
    Close();
    if (list)
        list->Close();
    if (storeMode_ == 1) {
        // The pointer into name is valid here because name lives to the end of this method.
        host_->StorePreset(presetIndex_, reinterpret_cast<const uint8_t *>(name.data()));
        // The recall list is addressed one higher than the store list for the same preset.
        if (recallList_)
            recallList_->SetPresetName(presetIndex_ + 1, shown);
        if (storeList_)
            storeList_->SetPresetName(presetIndex_, shown);
    } else {
        host_->RecallPreset(presetIndex_);
    }
}
