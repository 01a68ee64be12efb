/*
 * Builds the message list window in code: a 480 by 360 client area with a memo over the top and a
 * Clear button in the bottom-right corner.
 */
#include "TfmMemo.h"

#include "Button.h"
#include "DialogControls.h"
#include "Memo.h"

TfmMemo::TfmMemo(TComponent *AOwner) : TForm(AOwner, CreateNew)
{
    SetName("fmMemo");
    SetCaption("Message List");
    SetEscapeCloses(true);
    SetClientWidth(480);
    SetClientHeight(360);
    Memo = PlaceControl<TMemo>(this, "Memo", 0, 0, 480, 320);
    // Anchored on all four sides, the memo grows with the window while the button keeps its
    // corner.
    Memo->SetAnchors({akLeft, akTop, akRight, akBottom});
    Memo->SetScrollBars(ssVertical);
    Memo->Lines()->Add("Memo");
    bnClearMemo = PlaceControl<TButton>(this, "bnClearMemo", 396, 328, 75, 25, "Clear");
    bnClearMemo->SetAnchors({akRight, akBottom});
    // Clear empties the whole memo, the starting line "Memo" included.
    bnClearMemo->OnClick = [this](TObject *) { Memo->Clear(); };
}
