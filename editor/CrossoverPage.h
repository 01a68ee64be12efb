#pragma once
#include "EditorPage.h"

class TObject;

// The high-pass ("LowCut") and low-pass ("HighCut") filter of every channel
// page: frequency slider with its value box, slope list and bypass button.
// An edit writes the filter into the model (which sends it) and rebuilds the
// filter's curve: a slider move on the crossover timer's tick, a slope or
// bypass change at once. One handler per control kind serves all channels;
// the channel is the sender's Tag.
class CrossoverPage : public EditorPage {
public:
    using EditorPage::EditorPage;

    void Build(TWinControl *Client) override;
    void ApplyLanguage() override;
    // Every channel's high- and low-pass curves, from the model, after the
    // window's refresh.
    void RefreshCurves() override;

    // The handlers, public so that the drag on a display and the tests reach
    // them as the controls do.
    void FreqChange(TObject *Sender, bool HighPass);
    void SlopeChange(TObject *Sender, bool HighPass);
    void BypassClick(TObject *Sender, bool HighPass);

private:
    // A slope list whose text names no slope, once the typing ends: the
    // list's slope again (see ShowSlope).
    void ListEntered(TObject *Sender);
    void ShowSlope(TObject *Sender, bool HighPass);
    // The list's and the button's common steps: the model record, the
    // filter's curve at once with its text and fill, the sum, then the model.
    void ListOrButtonEdit(TObject *Sender, bool HighPass, bool ByButton);

    // The list the user went into and its item then, kept up with each slope
    // chosen there: what a typed text gives way to while the filter is
    // bypassed (the model then holds no slope).
    const TObject *enteredList = nullptr;
    int enteredItem = -1;
};
