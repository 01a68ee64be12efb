/*
 * Builds and drives each channel's crossover: a high-pass ("LowCut") and a low-pass ("HighCut")
 * column, each with a frequency slider of indices 0 to 300, a read-only value box, a list of 20
 * slope types and a bypass toggle. Every edit reads the channel's CrossoverRecord from the model
 * and stores into it the filter's frequency index and its type, 0 while bypassed and otherwise the
 * list item + 1. The record is then committed unless the host is updating controls. A frequency
 * move only schedules its curve, while a slope or bypass edit redraws at once. enteredList and
 * enteredItem remember the list being typed into, so that its slope can be put back afterwards.
 */
#include "CrossoverPage.h"

#include "ControlTable.h"
#include "EditorCurves.h"
#include "LUnitControl.h"
#include "PageHost.h"
#include "PageNames.h"
#include "Plot.h"
#include "RoundedControls.h"
#include "SkBmpButton.h"
#include "SkComboBox.h"
#include "SmTrackBar.h"
#include "ValueScales.h"
#include "VirtualKeys.h"

namespace {

using namespace ControlTable;

constexpr int kFreqMax = 300; // frequency index of 20.16 kHz
constexpr int kSlopeCount = 20;
// Item 19 is type 20, the last of the table.
constexpr int kInitialSlopeItem = 19; // "LK -48"

// Item i is slope type i + 1.
constexpr const char *kSlopeItems[kSlopeCount] = {
    "BW -6",  "BL -6",  "BW -12", "BL -12", "LK -12", "BW -18", "BL -18", "BW -24", "BL -24", "LK -24",
    "BW -30", "BL -30", "BW -36", "BL -36", "LK -36", "BW -42", "BL -42", "BW -48", "BL -48", "LK -48",
};

TControl *MakeFreqSlider(TComponent *Owner)
{
    auto *s = static_cast<TSmTrackBar *>(MakeSlider(Owner));
    s->SetMin(0);
    s->SetMax(kFreqMax);
    s->SetPageSize(15);
    return s;
}

// Items are added in table order, so ShownType can take the type straight from the item index.
TControl *MakeSlopeList(TComponent *Owner)
{
    auto *c = new TSkComboBox(Owner);
    for (const char *item : kSlopeItems)
        c->Add(QString::fromLatin1(item));
    c->SetItemIndex(kInitialSlopeItem);
    return c;
}

TControl *MakeBypassButton(TComponent *Owner)
{
    auto *b = new TSkBmpButton(Owner);
    b->SetAllowAllUp(true);
    return b;
}

// One filter column in a channel's parameter frame: high-pass left of
// low-pass, right of the equaliser.
#define FILTER_COLUMN(side, each, cut, x)                                                                    \
    {"lb" cut "Freq" side, MakeLabel, each, "skgParam" side, x, 12, 86, 16, 0, ""},                          \
        {"is" cut "Freq" side, MakeFreqSlider, each, "skgParam" side, x + 26, 30, 34, 130, 0, ""},           \
        {"cvd" cut "Freq" side, MakeReadOnlyBox, each, "skgParam" side, x + 3, 164, 80, 24, 0, ""},              \
        {"lb" cut "Slop" side, MakeLabel, each, "skgParam" side, x, 192, 86, 16, 0, ""},                     \
        {"skc" cut "Slop" side, MakeSlopeList, each, "skgParam" side, x + 3, 210, 80, 22, 0, ""},            \
        {"skb" cut "Bypass" side, MakeBypassButton, each, "skgParam" side, x + 3, 240, 80, 24, 0, ""}

const Family kFamilies[] = {
    FILTER_COLUMN("In", Each::Input, "LowCut", 770),   FILTER_COLUMN("In", Each::Input, "HighCut", 866),
    FILTER_COLUMN("Out", Each::Output, "LowCut", 770), FILTER_COLUMN("Out", Each::Output, "HighCut", 866),
};

#undef FILTER_COLUMN

// The four controls of one filter of a channel; a missing one is null.
struct Filter {
    TSmTrackBar *freq;
    TRoundedEdit *box;
    TSkComboBox *slope;
    TSkBmpButton *bypass;
};

Filter FindFilter(PageHost &Host, bool HighPass, int Channel)
{
    // The high-pass filter is the "LowCut" column: FindFilter(host, true, ch) looks up names such
    // as "isLowCutFreq" for the channel.
    const QByteArray cut = HighPass ? "LowCut" : "HighCut";
    auto find = [&](const char *Role, const char *What) {
        return Host.FindControl(PageNames::SideName((Role + cut + What).constData(), Channel));
    };
    // dynamic_cast makes each missing or differently typed control null, so callers check the
    // members they use.
    return {dynamic_cast<TSmTrackBar *>(find("is", "Freq")), dynamic_cast<TRoundedEdit *>(find("cvd", "Freq")),
            dynamic_cast<TSkComboBox *>(find("skc", "Slop")), dynamic_cast<TSkBmpButton *>(find("skb", "Bypass"))};
}

bool IsSlopeItem(int Item) { return Item >= 0 && Item < kSlopeCount; }

// The type the controls stand for: 0 while bypassed, else slope item + 1. A
// typed slope text (item -1) names no slope, so the stored type stays.
int ShownType(const Filter &f, int Stored)
{
    if (f.bypass->Down())
        return 0;
    const int item = f.slope->ItemIndex();
    // Example: item 7 with bypass up gives type 8; a typed text (item -1) returns Stored
    // unchanged.
    return IsSlopeItem(item) ? item + 1 : Stored;
}

int StoredType(const CrossoverRecord &x, bool HighPass) { return HighPass ? x.hpfType : x.lpfType; }

void Store(CrossoverRecord &x, bool HighPass, int FreqIndex, int Type)
{
    if (HighPass) {
        x.hpfFreq = uint16_t(FreqIndex);
        x.hpfType = uint8_t(Type);
    } else {
        x.lpfFreq = uint16_t(FreqIndex);
        x.lpfType = uint8_t(Type);
    }
}

void Commit(PageHost &Host, bool HighPass, int Channel, const CrossoverRecord &x)
{
    // Checked again here because ListOrButtonEdit reaches this without checking first; its curve
    // has already been redrawn by then.
    if (Host.IsUpdatingControls())
        return;
    if (HighPass)
        Host.Model().SetHighPass(Channel, x);
    else
        Host.Model().SetLowPass(Channel, x);
}

int ChannelOf(TObject *Sender)
{
    // A sender that is not a component gives -1, which every caller treats as out of range.
    auto *c = dynamic_cast<TComponent *>(Sender);
    return c ? c->Tag() : -1;
}

} // namespace

void CrossoverPage::Build(TWinControl *Client)
{
    ControlTable::Build(host, Client, kFamilies);
    for (bool high : {true, false}) {
        for (int ch = 0; ch < 12; ++ch) {
            const Filter f = FindFilter(host, high, ch);
            // High-pass starts at index 0 and low-pass at 300, the two ends of the range, matching
            // the texts written to the boxes.
            f.freq->SetPosition(high ? 0 : kFreqMax);
            f.box->SetText(high ? QStringLiteral("19.7Hz") : QStringLiteral("20.16KHz"));
            // Each bypass button is a toggle of its own.
            f.bypass->SetGroupIndex(high ? 901 : 902);
            f.freq->OnChange = [this, high](TObject *s) { FreqChange(s, high); };
            f.slope->OnChange = [this, high](TObject *s) { SlopeChange(s, high); };
            f.bypass->OnClick = [this, high](TObject *s) { BypassClick(s, high); };
            // The wheel never changes a slope.
            f.slope->OnMouseWheel = [](TObject *, TShiftState, int, TPoint, bool &Handled) { Handled = true; };
            // Typing ends on Enter, on Escape and when the focus leaves: the
            // list then shows a slope again.
            f.slope->OnEnter = [this](TObject *s) { ListEntered(s); };
            f.slope->OnKeyDown = [this, high](TObject *s, Word &Key, TShiftState) {
                if (Key == VK_RETURN || Key == VK_ESCAPE)
                    ShowSlope(s, high);
            };
            f.slope->OnExit = [this, high](TObject *s) { ShowSlope(s, high); };
        }
    }
}

void CrossoverPage::RefreshCurves()
{
    for (int c = 0; c < 12; ++c) {
        host.Curves().UpdateHighPassCurve(c);
        host.Curves().UpdateLowPassCurve(c);
    }
}

void CrossoverPage::ApplyLanguage()
{
    // Missing controls are skipped one by one, unlike ChannelStrip, which stops at the first gap.
    for (int ch = 0; ch < 12; ++ch) {
        for (bool high : {true, false}) {
            const char *cut = high ? "LowCut" : "HighCut";
            auto caption = [&](const char *Role, const char *What, const char *Sid) {
                if (TControl *c = host.FindControl(PageNames::SideName((QByteArray(Role) + cut + What).constData(), ch)))
                    c->SetCaption(host.TranslateQ(Sid));
            };
            caption("lb", "Freq", high ? "SID_HPF" : "SID_LPF");
            caption("lb", "Slop", "SID_HLP_SLOP");
            caption("skb", "Bypass", "SID_HLP_BYPASS");
        }
    }
}

void CrossoverPage::FreqChange(TObject *Sender, bool HighPass)
{
    if (host.IsUpdatingControls())
        return;
    auto *slider = dynamic_cast<TSmTrackBar *>(Sender);
    const int ch = ChannelOf(Sender);
    // Tags outside 0 to 11 name no channel.
    if (!slider || ch < 0 || ch > 11)
        return;
    const Filter f = FindFilter(host, HighPass, ch);
    if (!f.box || !f.slope || !f.bypass)
        return;
    const double hz = IndexToFreq(slider->Position());
    f.box->SetText(SliderFreqText(hz));

    CrossoverRecord x = host.Model().GetCrossover(ch);
    // While the list holds typed text, the model's stored type is kept rather than replaced by -1
    // + 1.
    const int type = ShownType(f, StoredType(x, HighPass));
    Store(x, HighPass, slider->Position(), type);

    // The model follows every step; the curve waits for the timer's tick.
    PendingCurveEdit edit;
    edit.channel = ch;
    edit.freqHz = float(hz);
    edit.crossoverType = type;
    edit.kind = HighPass ? 1 : 0;
    // Scheduled before Commit, so the curve follows even when the model call changes other state.
    host.Curves().ScheduleHpLpCurve(edit);
    Commit(host, HighPass, ch, x);
}

void CrossoverPage::SlopeChange(TObject *Sender, bool HighPass)
{
    auto *list = dynamic_cast<TSkComboBox *>(Sender);
    // Only a real slope chosen in the list being typed into is remembered, so ShowSlope can
    // restore the last valid choice.
    if (list && list == enteredList && IsSlopeItem(list->ItemIndex()))
        enteredItem = list->ItemIndex();
    ListOrButtonEdit(Sender, HighPass, false);
}

void CrossoverPage::ListEntered(TObject *Sender)
{
    auto *list = dynamic_cast<TSkComboBox *>(Sender);
    enteredList = list;
    // Remembers the item shown on entry, before any typing, as the fallback for a bypassed filter.
    enteredItem = list ? list->ItemIndex() : -1;
}

void CrossoverPage::ShowSlope(TObject *Sender, bool HighPass)
{
    auto *list = dynamic_cast<TSkComboBox *>(Sender);
    const int ch = ChannelOf(Sender);
    // Acts only when the list holds typed text; a real slope is left as it is.
    if (!list || ch < 0 || ch > 11 || IsSlopeItem(list->ItemIndex()))
        return;
    // The filter's stored slope; while it is bypassed, the one the list
    // showed before the typing.
    const int stored = StoredType(host.Model().GetCrossover(ch), HighPass) - 1;
    // Stored type 0, meaning bypassed, gives -1 here, so the item remembered on entry is used;
    // e.g. stored type 8 picks item 7.
    int item = list == enteredList ? enteredItem : -1;
    if (IsSlopeItem(stored))
        item = stored;
    // If neither the stored nor the remembered slope is valid, it falls back to item 19.
    list->SetItemIndex(IsSlopeItem(item) ? item : kInitialSlopeItem);
}

void CrossoverPage::BypassClick(TObject *Sender, bool HighPass) { ListOrButtonEdit(Sender, HighPass, true); }

void CrossoverPage::ListOrButtonEdit(TObject *Sender, bool HighPass, bool ByButton)
{
    const int ch = ChannelOf(Sender);
    // Tags outside 0 to 11 name no channel.
    if (ch < 0 || ch > 11)
        return;
    const Filter f = FindFilter(host, HighPass, ch);
    if (!f.freq || !f.slope || !f.bypass)
        return;
    // A typed text in the list names no slope: nothing changes. The button
    // ends the typing, so that a release has the list's slope to switch to.
    if (!IsSlopeItem(f.slope->ItemIndex())) {
        if (!ByButton)
            return;
        ShowSlope(f.slope, HighPass);
    }
    CrossoverRecord x = host.Model().GetCrossover(ch);
    const int type = ShownType(f, StoredType(x, HighPass));
    // The frequency comes from the slider, so a list or button edit keeps the position already
    // shown.
    Store(x, HighPass, f.freq->Position(), type);

    EditorCurves &curves = host.Curves();
    curves.BuildHpLpCurve(HighPass, type, float(IndexToFreq(f.freq->Position())), Plot::kHighPassSlot, ch);
    Plot &plot = curves.PlotOf(ch);
    plot.DrawFilled(HighPass ? 5 : 6, HighPass ? Plot::kHighPassSlot : Plot::kLowPassSlot, 0, 0, true);
    plot.DrawSum(ch);
    // Draws at once, unlike FreqChange, which leaves the curve to the timer.
    curves.UpdateCurvePage(ch);
    Commit(host, HighPass, ch, x);
}
