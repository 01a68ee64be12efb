// The high-pass and low-pass filters of the channel pages: model, commands
// and curves from the slider, the slope list and the bypass button.
#include "CommandClasses.h"
#include "CrossoverPage.h"
#include "EditorCurves.h"
#include "MonotonicClock.h"
#include "PeqPage.h"
#include "PageFixture.h"
#include "Plot.h"
#include "SkBmpButton.h"
#include "SkComboBox.h"
#include "SmTrackBar.h"
#include "TestInput.h"
#include "ValueScales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <QImage>
#include <QWidget>

namespace {

// Drives the crossover page through its sliders, slope lists and bypass buttons, then checks three
// effects: the channel's filter record in the model, the command recorded in f.sent, and the curve
// stored in the editor plots. Low-cut controls act on the high-pass filter and send kHighPass,
// while high-cut controls act on the low-pass filter and send kLowPass. A slope item i stands for
// filter type i + 1 (item 7 sends type 8, item 19 type 20), and type 0 is the bypassed filter.
// Slider moves rebuild the curve only on a tick of the manual clock, while list and button changes
// build it at once.
constexpr uint8_t kHighPass = 0x32, kLowPass = 0x31;

// Member order matters: clock and scope come first so the page is built while the manual clock is
// in place, and f must exist before page is initialised by Build().
struct CrossoverFixture : ::testing::Test {
    ManualClock clock; // the crossover tick runs on it
    ScopedClock scope{clock};
    PageFixture f;
    CrossoverPage &page = Build();

    CrossoverPage &Build()
    {
        CrossoverPage &p = f.Add<CrossoverPage>();
        f.host.form->Show(); // clicks need a shown window
        QCoreApplication::processEvents();
        return p;
    }

    TSkComboBox *Slope(const QString &Name) { return f.Get<TSkComboBox>(Name); }
    TSkBmpButton *Bypass(const QString &Name) { return f.Get<TSkBmpButton>(Name); }
    // A user's choice from the list: the item, then the list's change event.
    void Choose(const QString &Name, int Item)
    {
        Slope(Name)->SetItemIndex(Item);
        Slope(Name)->OnChange(Slope(Name));
    }
    // Clicks inside the button's face near its top-left corner; each click flips Down, so two
    // calls press and then release.
    void Toggle(const QString &Name) { Click(Bypass(Name)->Widget(), QPoint(5, 5)); }
    // One filter slot of a channel's plot; the slots used here are kHighPassSlot, kLowPassSlot and
    // kSumSlot.
    const PlotFilter &Slot(int Channel, int Slot) { return f.host.Curves().PlotOf(Channel).Filter(Slot); }
    // True when every response point is exactly zero, which the tests read as no filter drawn in
    // that slot.
    static bool Flat(const PlotFilter &s)
    {
        return std::all_of(std::begin(s.response), std::end(s.response), [](double v) { return v == 0.0; });
    }
    // Writes one filter type into the model and keeps the rest of the channel's record, so a test
    // starts from a known slope without touching the page's controls. The write is bracketed by
    // host.updating, the flag under which the slider handler returns at once.
    void SetType(int Channel, bool HighPass, int Type)
    {
        CrossoverRecord x = f.host.model.GetCrossover(Channel);
        (HighPass ? x.hpfType : x.lpfType) = uint8_t(Type);
        f.host.updating = true;
        HighPass ? f.host.model.SetHighPass(Channel, x) : f.host.model.SetLowPass(Channel, x);
        f.host.updating = false;
    }
};

} // namespace

// Position 0 reads 19.7Hz, and 300 is both the high-cut default and the slider's maximum. The 20
// slope items default to item 19, and Out2's slider carries Tag 5, the channel index its commands
// use.
TEST_F(CrossoverFixture, ControlsStartAsTheDefaultImage)
{
    EXPECT_EQ(f.Get<TSmTrackBar>("isLowCutFreqInA")->Position(), 0);
    EXPECT_EQ(f.Get<TSmTrackBar>("isHighCutFreqOut8")->Position(), 300);
    EXPECT_EQ(f.Get<TSmTrackBar>("isHighCutFreqOut8")->Max(), 300);
    EXPECT_EQ(f.Get<TRoundedEdit>("cvdLowCutFreqInC")->Text(), "19.7Hz");
    EXPECT_EQ(f.Get<TRoundedEdit>("cvdHighCutFreqOut2")->Text(), "20.16KHz");
    EXPECT_EQ(Slope("skcLowCutSlopOut4")->Count(), 20);
    EXPECT_EQ(Slope("skcLowCutSlopOut4")->ItemIndex(), 19);
    EXPECT_EQ(Slope("skcHighCutSlopInD")->Items()->Strings(9), "LK -24");
    EXPECT_EQ(f.Get("isLowCutFreqOut2")->Tag(), 5);
    EXPECT_EQ(f.Get("isLowCutFreqOut2")->Parent(), f.Get("skgParamOut2"));
    // With no language loaded, the captions come out as the string ids.
    page.ApplyLanguage();
    EXPECT_EQ(f.Get("lbLowCutFreqInB")->Caption(), "SID_HPF");
    EXPECT_EQ(f.Get("lbHighCutFreqOut7")->Caption(), "SID_LPF");
    EXPECT_EQ(f.Get("skbHighCutBypassOut7")->Caption(), "SID_HLP_BYPASS");
}

TEST_F(CrossoverFixture, SliderWritesAndSendsAtOnceAndTheCurveFollowsOnTheTick)
{
    // BW -24 is item 7, so the command below carries type 8.
    Slope("skcLowCutSlopOut2")->SetItemIndex(7); // BW -24
    f.sent.clear();
    // Position 170 reads 1.00KHz; the handler writes the model and sends at once, for Out2's
    // channel index 5.
    f.Get<TSmTrackBar>("isLowCutFreqOut2")->SetPosition(170);
    EXPECT_EQ(f.Get<TRoundedEdit>("cvdLowCutFreqOut2")->Text(), "1.00KHz");
    ASSERT_EQ(f.sent.size(), 1u);
    EXPECT_EQ(f.sent[0].code, kHighPass);
    EXPECT_EQ(f.sent[0].payload, CM_MCS_HIGH_PASS(1, 5, 170, 8).GetData());
    EXPECT_EQ(f.host.model.GetCrossover(5).hpfFreq, 170);
    EXPECT_EQ(f.host.model.GetCrossover(5).hpfType, 8);
    EXPECT_TRUE(Flat(Slot(5, Plot::kHighPassSlot))) << "the curve waits for the tick";

    // One tick of the manual clock fires the pending curve rebuild.
    clock.Advance(1);
    // The plot keeps the frequency as a float, so the expected value goes through the same
    // rounding.
    EXPECT_DOUBLE_EQ(Slot(5, Plot::kHighPassSlot).freqHz, double(float(IndexToFreq(170))));
    // Grid point 2625 is the corner at position 170, where this Butterworth high-pass is 3 dB
    // down.
    EXPECT_NEAR(Slot(5, Plot::kHighPassSlot).response[2625], -3.0, 0.1); // BW corner
    // The other slots add nothing at point 1500, so the sum equals the high-pass curve there.
    EXPECT_EQ(Slot(5, Plot::kSumSlot).response[1500], Slot(5, Plot::kHighPassSlot).response[1500]);

    f.sent.clear();
    f.Get<TSmTrackBar>("isHighCutFreqInC")->SetPosition(100);
    EXPECT_EQ(f.Get<TRoundedEdit>("cvdHighCutFreqInC")->Text(), " 198.4Hz");
    ASSERT_EQ(f.sent.size(), 1u);
    // No slope was chosen for input C, so the low-pass goes out with type 20 from the default item
    // 19.
    EXPECT_EQ(f.sent[0].payload, CM_MCS_LOW_PASS(1, 2, 100, 20).GetData()) << "the type the controls show";
}

TEST_F(CrossoverFixture, BypassButtonSendsTypeZeroAndItsReleaseTheListsType)
{
    // Input B's low-pass (channel 1) starts at type 20 with its button released.
    SetType(1, false, 20);
    Bypass("skbHighCutBypassInB")->SetDown(false);
    f.sent.clear();
    // The press sends the stored frequency 300 with type 0 and clears the curve without waiting
    // for a tick.
    Toggle("skbHighCutBypassInB");
    EXPECT_TRUE(Bypass("skbHighCutBypassInB")->Down());
    ASSERT_EQ(f.Codes(kLowPass).size(), 1u);
    EXPECT_EQ(f.Codes(kLowPass)[0].payload, CM_MCS_LOW_PASS(1, 1, 300, 0).GetData());
    EXPECT_TRUE(Flat(Slot(1, Plot::kLowPassSlot))) << "built at once, no tick";

    // The release restores the list's type 20 and rebuilds at once; at grid point 4095 the
    // low-pass is already more than 6 dB down.
    Toggle("skbHighCutBypassInB");
    ASSERT_EQ(f.Codes(kLowPass).size(), 2u);
    EXPECT_EQ(f.Codes(kLowPass)[1].payload, CM_MCS_LOW_PASS(1, 1, 300, 20).GetData());
    EXPECT_EQ(f.host.model.GetCrossover(1).lpfType, 20);
    EXPECT_LT(Slot(1, Plot::kLowPassSlot).response[4095], -6.0);
}

TEST_F(CrossoverFixture, SlopeWhileBypassedKeepsTypeZeroAndAFlatFilter)
{
    Bypass("skbLowCutBypassInA")->SetDown(true);
    // The frequency is set and ticked first, so f.sent afterwards holds only what the slope change
    // sends.
    f.Get<TSmTrackBar>("isLowCutFreqInA")->SetPosition(170);
    clock.Advance(1);
    f.sent.clear();
    // Item 9 would mean type 10, but while bypassed both the model and the command keep type 0, at
    // frequency 170.
    Choose("skcLowCutSlopInA", 9); // LK -24
    EXPECT_EQ(Slope("skcLowCutSlopInA")->Text(), "LK -24");
    EXPECT_EQ(f.host.model.GetCrossover(0).hpfType, 0);
    ASSERT_EQ(f.sent.size(), 1u);
    EXPECT_EQ(f.sent[0].payload, CM_MCS_HIGH_PASS(1, 0, 170, 0).GetData());
    EXPECT_TRUE(Flat(Slot(0, Plot::kHighPassSlot)));

    // Released, the filter takes the list's slope: two cascaded sections.
    Toggle("skbLowCutBypassInA");
    // Type 10 is item 9 + 1; the cascade gives 6.02 dB down at the corner, where one Butterworth
    // section gives 3 dB.
    EXPECT_EQ(f.host.model.GetCrossover(0).hpfType, 10);
    EXPECT_NEAR(Slot(0, Plot::kHighPassSlot).response[2625], -6.02, 0.1);
    EXPECT_EQ(Slot(0, 35).sectionA, 1.4142f);
    EXPECT_TRUE(Flat(Slot(0, 36)));
}

TEST_F(CrossoverFixture, TypedSlopeTextAndTheWheelChangeNothing)
{
    SetType(6, false, 18); // BW -48 on output 3
    Bypass("skbHighCutBypassOut3")->SetDown(false);
    // Item 17 stands for type 18, so the list agrees with the model before the text is typed.
    Slope("skcHighCutSlopOut3")->SetItemIndex(17);
    f.Get<TSmTrackBar>("isHighCutFreqOut3")->SetPosition(200);
    clock.Advance(1);
    // Kept to show that the typed text leaves the curve untouched.
    const double before = Slot(6, Plot::kLowPassSlot).response[3000];
    f.sent.clear();

    // Typed text: the list has no item (-1).
    Slope("skcHighCutSlopOut3")->SetItemIndex(-1);
    Slope("skcHighCutSlopOut3")->SetText("BW -99");
    Slope("skcHighCutSlopOut3")->OnChange(Slope("skcHighCutSlopOut3"));
    EXPECT_TRUE(f.sent.empty());
    EXPECT_EQ(f.host.model.GetCrossover(6).lpfType, 18);
    EXPECT_EQ(Slot(6, Plot::kLowPassSlot).response[3000], before);

    // A slider move meanwhile keeps the stored slope.
    f.Get<TSmTrackBar>("isHighCutFreqOut3")->SetPosition(201);
    ASSERT_EQ(f.sent.size(), 1u);
    EXPECT_EQ(f.sent[0].payload, CM_MCS_LOW_PASS(1, 6, 201, 18).GetData());

    // Bypass with no slope in the list: the list shows the filter's slope
    // again, and the release switches the filter back to it.
    Toggle("skbHighCutBypassOut3");
    // The press with item -1 puts the item of the stored type 18 back into the list.
    EXPECT_EQ(Slope("skcHighCutSlopOut3")->Text(), "BW -48");
    EXPECT_EQ(f.host.model.GetCrossover(6).lpfType, 0);
    Toggle("skbHighCutBypassOut3");
    EXPECT_FALSE(Bypass("skbHighCutBypassOut3")->Down());
    EXPECT_EQ(f.host.model.GetCrossover(6).lpfType, 18);
    // Three commands in all: the slider move, the press and the release; the typed text sent none.
    EXPECT_EQ(f.sent.size(), 3u);

    // The wheel over a list never moves its item.
    Slope("skcLowCutSlopOut3")->SetItemIndex(5);
    const ParameterImage now = f.host.model.GetImage();
    // One notch down and two up; the list stays on item 5.
    Wheel(Slope("skcLowCutSlopOut3")->Widget(), QPoint(20, 10), -120);
    Wheel(Slope("skcLowCutSlopOut3")->Widget(), QPoint(20, 10), 120);
    Wheel(Slope("skcLowCutSlopOut3")->Widget(), QPoint(20, 10), 120);
    EXPECT_EQ(Slope("skcLowCutSlopOut3")->ItemIndex(), 5);
    // The whole parameter image is compared byte for byte, so no channel's record may have
    // changed.
    EXPECT_EQ(memcmp(&now, &f.host.model.GetImage(), sizeof now), 0);
}

TEST_F(CrossoverFixture, UpdatingControlsSkipsTheModelButListAndButtonStillDrawTheCurve)
{
    // Left raised to the end of the test, so every handler below runs as it does during a refresh.
    f.host.updating = true;
    f.Get<TSmTrackBar>("isLowCutFreqOut5")->SetPosition(170);
    EXPECT_EQ(f.Get<TRoundedEdit>("cvdLowCutFreqOut5")->Text(), "19.7Hz") << "the slider handler returns at once";
    // The list handler still builds the high-pass curve at once, taking frequency 170 from the
    // slider's position. Yet it leaves the model's type at 0, sends nothing and starts no timer.
    Choose("skcLowCutSlopOut5", 0); // BW -6
    EXPECT_EQ(f.host.model.GetCrossover(8).hpfType, 0);
    EXPECT_EQ(Slot(8, Plot::kHighPassSlot).code, 14);
    EXPECT_DOUBLE_EQ(Slot(8, Plot::kHighPassSlot).freqHz, double(float(IndexToFreq(170))));
    EXPECT_TRUE(f.sent.empty());
    EXPECT_FALSE(f.host.Curves().HpLpTimer()->Enabled());
}

TEST_F(CrossoverFixture, LinkedInputsTakeTheSlopeAndOnlyTheEditedCurveIsRedrawn)
{
    // Input A's mask holds bits 0 and 1 and B's is 0, which makes A the leader of A and B.
    ParameterImage img = f.host.model.GetImage();
    img.inputs[0].linkMask = 0x3; // A leads A and B
    img.inputs[1].linkMask = 0;
    f.host.model.SetImage(img);
    f.sent.clear();
    Choose("skcHighCutSlopInA", 2); // BW -12
    Toggle("skbHighCutBypassInA");  // down: bypass
    Toggle("skbHighCutBypassInA");  // up: BW -12
    // Item 2 is type 3, written for both members of the group.
    EXPECT_EQ(f.host.model.GetCrossover(0).lpfType, 3);
    EXPECT_EQ(f.host.model.GetCrossover(1).lpfType, 3);
    EXPECT_EQ(f.Codes(kLowPass).size(), 3u);
    for (const auto &s : f.Codes(kLowPass))
        EXPECT_EQ(s.payload[0], 0) << "one command, for the edited input";
    // Only the edited input's curve is rebuilt; B's plot stays flat although its model record
    // changed.
    EXPECT_EQ(Slot(0, Plot::kLowPassSlot).code, 12);
    EXPECT_TRUE(Flat(Slot(1, Plot::kLowPassSlot)));
}

TEST(CrossoverLayout, FilterColumnsSitBesideTheEqualiserInsideEveryChannelFrame)
{
    // A bare fixture with the PEQ page added first, so both pages place their controls in each
    // channel's skgParam frame.
    PageFixture f;
    f.Add<PeqPage>().ApplyLanguage();
    f.Add<CrossoverPage>().ApplyLanguage();
    // Twelve channels, inputs and outputs alike: every control must lie inside its frame, and no
    // two may overlap.
    for (int ch = 0; ch < 12; ++ch) {
        auto *frame = f.Get<TWinControl>(PageNames::SideName("skgParam", ch));
        for (int i = 0; i < frame->ControlCount(); ++i) {
            const TRect a = frame->Controls(i)->BoundsRect();
            EXPECT_TRUE(a.Left >= 0 && a.Top >= 0 && a.Right <= frame->Width() && a.Bottom <= frame->Height())
                << frame->Controls(i)->Name().toStdString();
            for (int j = i + 1; j < frame->ControlCount(); ++j) {
                const TRect b = frame->Controls(j)->BoundsRect();
                // Rectangles that only share an edge pass the <= tests and count as apart.
                const bool apart = a.Right <= b.Left || b.Right <= a.Left || a.Bottom <= b.Top || b.Bottom <= a.Top;
                EXPECT_TRUE(apart) << frame->Controls(i)->Name().toStdString() << " overlaps "
                                   << frame->Controls(j)->Name().toStdString();
            }
        }
    }
    // A look at output 3's page when asked for.
    if (const char *out = std::getenv("TQ62_CROSSOVER_PNG")) {
        // Output 3's frames come to the front so the grab shows its page.
        f.Get("skgFftOut3")->BringToFront();
        f.Get("skgParamOut3")->BringToFront();
        f.host.form->Show();
        QCoreApplication::processEvents();
        f.host.form->Widget()->grab().toImage().save(out);
    }
}
