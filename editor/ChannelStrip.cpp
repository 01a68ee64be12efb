/*
 * Builds and drives every channel's gain strip, which appears once on the channel's own page and
 * once as the "Backup" copy on the Gain page. Build creates the controls from the kStrips table
 * and attaches the shared handlers, passing a flag that tells the two copies apart. A gain, mute
 * or polarity edit writes the model through the host and then mirrors the value onto the other
 * copy and onto the strips of the channel's link group. For gain, that mirroring runs under the
 * host's updating flag so that the moved sliders send no commands of their own. ShowLevels and
 * ResetMeters feed the meters of both copies, and the outputs' compressor activity bars as well.
 */
#include "ChannelStrip.h"

#include "ControlTable.h"
#include "LProgressBar.h"
#include "Label.h"
#include "LUnitControl.h"
#include "LevelMeters.h"
#include "LinkGroup.h"
#include "PageHost.h"
#include "PageNames.h"
#include "RoundedControls.h"
#include "SkBmpButton.h"
#include "SkGroupBox.h"
#include "SmTrackBar.h"
#include "UpDown.h"
#include "UpdatingScope.h"
#include "ValueScales.h"

namespace {

using namespace ControlTable;
using PageNames::Find;
using PageNames::SideName;

TControl *MakeInputMeter(TComponent *Owner)
{
    auto *m = new LProgressBar(Owner);
    SetUpLevelMeter(m, true);
    return m;
}

TControl *MakeOutputMeter(TComponent *Owner)
{
    auto *m = new LProgressBar(Owner);
    SetUpLevelMeter(m, false);
    return m;
}

TControl *MakeActivity(TComponent *Owner)
{
    auto *m = new LProgressBar(Owner);
    SetUpActivityBar(m);
    return m;
}

TControl *MakeGainSlider(TComponent *Owner)
{
    // The slider runs from -280 to 120, and GainChange stores its position minus the minimum, so
    // the model receives 0 to 400.
    auto *s = static_cast<TSmTrackBar *>(MakeSlider(Owner));
    s->SetMax(120);
    s->SetMin(-280);
    s->SetPageSize(6);
    return s;
}

TControl *MakeGainBox(TComponent *Owner)
{
    auto *b = static_cast<TRoundedEdit *>(MakeReadOnlyBox(Owner));
    b->SetText("+0.0dB");
    return b;
}

// Mute: group 2; polarity: group 1 on the channel page, 3 on the Gain page;
// each a toggle (all up allowed), whose pressed face reads as pressed.
template <int Group>
TControl *MakeToggle(TComponent *Owner)
{
    auto *b = new TSkBmpButton(Owner);
    // A shared group index with AllowAllUp makes a button latch down and release on a second
    // click, rather than act as a plain push.
    b->SetGroupIndex(Group);
    b->SetAllowAllUp(true);
    return b;
}

// The Gain page's narrow strips take the toggles' captions in a smaller type.
template <int Group>
TControl *MakeSmallToggle(TComponent *Owner)
{
    TControl *b = MakeToggle<Group>(Owner);
    // Only the font size changes; group index and toggle behaviour come from MakeToggle.
    b->Font()->SetSize(7);
    return b;
}

TControl *MakeCentredLabel(TComponent *Owner)
{
    TControl *label = MakeLabel(Owner);
    // MakeLabel builds a TSkLabel, so this cast matches the object it creates.
    static_cast<TCustomLabel *>(label)->SetAlignment(taCenter);
    return label;
}

// The channel page's strip stands right of the crossover columns, "Gain"
// over the toggles beside the slider; the Gain page's strips each have a
// frame of their own, so that the toggles of one channel never release those
// of another, under a title row naming the inputs' and the outputs' group.
const Family kStrips[] = {
    {"pbLevelIn", MakeInputMeter, Each::Input, "skgParamIn", 966, 30, 12, 204, 0, ""},
    {"pbLimitOut", MakeActivity, Each::Output, "skgParamOut", 966, 30, 12, 14, 0, ""},
    {"pbLevelOut", MakeOutputMeter, Each::Output, "skgParamOut", 966, 50, 12, 184, 0, ""},
    {"isGainIn", MakeGainSlider, Each::Input, "skgParamIn", 982, 26, 34, 210, 0, ""},
    {"isGainOut", MakeGainSlider, Each::Output, "skgParamOut", 982, 26, 34, 210, 0, ""},
    {"skbMuteIn", MakeToggle<2>, Each::Input, "skgParamIn", 1020, 60, 48, 24, 0, ""},
    {"skbMuteOut", MakeToggle<2>, Each::Output, "skgParamOut", 1020, 60, 48, 24, 0, ""},
    {"skbPhaseIn", MakeToggle<1>, Each::Input, "skgParamIn", 1020, 100, 48, 24, 0, ""},
    {"skbPhaseOut", MakeToggle<1>, Each::Output, "skgParamOut", 1020, 100, 48, 24, 0, ""},
    {"lbGainIn", MakeCentredLabel, Each::Input, "skgParamIn", 1020, 38, 48, 16, 0, ""},
    {"lbGainOut", MakeCentredLabel, Each::Output, "skgParamOut", 1020, 38, 48, 16, 0, ""},
    {"cvdGainIn", MakeGainBox, Each::Input, "skgParamIn", 964, 242, 104, 24, 0, ""},
    {"cvdGainOut", MakeGainBox, Each::Output, "skgParamOut", 964, 242, 104, 24, 0, ""},

    {"lbGainInput", MakeCentredLabel, Each::One, "skgParamGain", 8, 4, 342, 16, 0, ""},
    {"lbGainOutput", MakeCentredLabel, Each::One, "skgParamGain", 368, 4, 686, 16, 0, ""},
    {"skgGainBackupIn", MakeGroupBox, Each::Input, "skgParamGain", 8, 22, 84, 262, 86, ""},
    {"skgGainBackupOut", MakeGroupBox, Each::Output, "skgParamGain", 368, 22, 84, 262, 86, ""},
    {"pbLevelBackupIn", MakeInputMeter, Each::Input, "skgGainBackupIn", 6, 24, 12, 184, 0, ""},
    {"pbLimitBackupOut", MakeActivity, Each::Output, "skgGainBackupOut", 6, 24, 12, 14, 0, ""},
    {"pbLevelBackupOut", MakeOutputMeter, Each::Output, "skgGainBackupOut", 6, 42, 12, 166, 0, ""},
    {"isGainBackupIn", MakeGainSlider, Each::Input, "skgGainBackupIn", 30, 20, 34, 190, 0, ""},
    {"isGainBackupOut", MakeGainSlider, Each::Output, "skgGainBackupOut", 30, 20, 34, 190, 0, ""},
    {"cvdGainBackupIn", MakeGainBox, Each::Input, "skgGainBackupIn", 4, 212, 76, 22, 0, ""},
    {"cvdGainBackupOut", MakeGainBox, Each::Output, "skgGainBackupOut", 4, 212, 76, 22, 0, ""},
    {"skbMuteBackupIn", MakeSmallToggle<2>, Each::Input, "skgGainBackupIn", 2, 236, 38, 22, 0, ""},
    {"skbMuteBackupOut", MakeSmallToggle<2>, Each::Output, "skgGainBackupOut", 2, 236, 38, 22, 0, ""},
    {"skbPhaseBackupIn", MakeSmallToggle<3>, Each::Input, "skgGainBackupIn", 42, 236, 40, 22, 0, ""},
    {"skbPhaseBackupOut", MakeSmallToggle<3>, Each::Output, "skgGainBackupOut", 42, 236, 40, 22, 0, ""},
    // Titles of the Gain page's two overview displays.
    {"lbFftGainIn", MakeLabel, Each::One, "skgFftGain", 20, 4, 150, 18, 0, ""},
    {"lbFftGainOut", MakeLabel, Each::One, "skgFftGain", 600, 4, 60, 18, 0, ""},
};

// lbFftGainOut keeps its left edge at 600 plus half the width change: a dw of 100 puts it at 650,
// and a dw of -3 puts it at 599 because of integer division.
const Rule kHorizontal[] = {
    {"lbFftGainOut", Each::One, Edge::Left, [](int d, int) { return d / 2 + 600; }},
};

// Name of one role of a channel's strip on the page (Backup false) or the
// Gain page.
QString RoleName(const char *Role, bool Backup, int Channel)
{
    // Appends "Backup" to the role for the Gain page's copy before SideName adds the channel, so
    // both copies are found from the same role.
    return SideName((QByteArray(Role) + (Backup ? "Backup" : "")).constData(), Channel);
}

} // namespace

void ChannelStrip::Build(TWinControl *Client)
{
    // The rows must come before any handler is attached, because the Find calls below take these
    // controls by name.
    ControlTable::Build(host, Client, kStrips);
    // Channels 0 to 11 span both families: tags 0 to 3 are the inputs and 4 to 11 the outputs.
    for (int ch = 0; ch < 12; ++ch) {
        if (auto *frame = Find<TSkGroupBox>(host, SideName("skgGainBackup", ch)))
            frame->SetCaption(SideName("", ch));
        for (bool backup : {false, true}) {
            // Each lambda captures backup, so one handler serves both copies and still knows which
            // copy fired.
            Find<TSmTrackBar>(host, RoleName("isGain", backup, ch))->OnChange = [this, backup](TObject *Sender) {
                GainChange(Sender, backup);
            };
            Find<TSkBmpButton>(host, RoleName("skbMute", backup, ch))->OnClick = [this, backup](TObject *Sender) {
                MuteClick(Sender, backup);
            };
            Find<TSkBmpButton>(host, RoleName("skbPhase", backup, ch))->OnClick = [this, backup](TObject *Sender) {
                PhaseClick(Sender, backup);
            };
        }
    }
}

bool ChannelStrip::Stretch(int dw, int, bool, bool Horizontal)
{
    // Vertical stretching moves nothing, so it always succeeds; horizontally the result is false
    // when the control a rule names is missing.
    return !Horizontal || Apply(host, kHorizontal, dw);
}

void ChannelStrip::ApplyLanguage()
{
    for (const auto &[name, sid] : {std::pair{"lbFftGainIn", "SID_IN"}, std::pair{"lbFftGainOut", "SID_OUT"},
                                    std::pair{"lbGainInput", "SID_IN"}, std::pair{"lbGainOutput", "SID_OUT"}})
        if (TControl *c = host.FindControl(name))
            c->SetCaption(host.TranslateQ(sid));
    const QString gain = host.TranslateQ("SID_GAIN");
    // The label above each page strip gets the same translated "Gain" text.
    for (int ch = 0; ch < 12; ++ch)
        if (TControl *c = host.FindControl(SideName("lbGain", ch)))
            c->SetCaption(gain);
    const QString mute = host.TranslateQ("SID_MUTE");
    const QString on = host.TranslateQ("SID_PHASE_ON"), off = host.TranslateQ("SID_PHASE_OFF");
    for (int ch = 0; ch < 12; ++ch)
        for (bool backup : {false, true}) {
            auto *m = Find<TSkBmpButton>(host, RoleName("skbMute", backup, ch));
            auto *p = Find<TSkBmpButton>(host, RoleName("skbPhase", backup, ch));
            // Stops at the first channel whose buttons are missing, so later channels keep their
            // old captions.
            if (!m || !p)
                return;
            m->SetCaption(mute);
            // The polarity caption follows the button's current state, so a language change keeps
            // on and off correct.
            p->SetCaption(p->Down() ? on : off);
        }
}

void ChannelStrip::GainChange(TObject *Sender, bool)
{
    // Set while RefreshLinkedGain moves sliders, so those moves do not write the model a second
    // time.
    if (host.IsUpdatingControls())
        return;
    auto *slider = static_cast<TSmTrackBar *>(Sender);
    const int ch = slider->Tag();
    const int p = slider->Position();
    // Example: position -40 with minimum -280 stores 240.
    host.Model().SetGain(ch, uint16_t(p - slider->Min()));
    // The twin copy is updated here, together with the link group, because this handler itself
    // moves only the slider that fired.
    RefreshLinkedGain(ch, p);
}

void ChannelStrip::MuteClick(TObject *Sender, bool Backup)
{
    auto *button = static_cast<TSkBmpButton *>(Sender);
    const int ch = button->Tag();
    // The other copy of the same channel; if it is missing, nothing changes at all, model
    // included.
    auto *twin = Find<TSkBmpButton>(host, RoleName("skbMute", !Backup, ch));
    if (!twin)
        return;
    const bool down = button->Down();
    // Syncs the twin before the model call, so both copies show the new state even if the model
    // writes a link group.
    twin->SetDown(down);
    host.Model().SetMute(ch, down);
    RefreshLinkedMute(ch, down);
}

void ChannelStrip::PhaseClick(TObject *Sender, bool Backup)
{
    auto *button = static_cast<TSkBmpButton *>(Sender);
    const int ch = button->Tag();
    auto *twin = Find<TSkBmpButton>(host, RoleName("skbPhase", !Backup, ch));
    if (!twin)
        return;
    const bool down = button->Down();
    twin->SetDown(down);
    // One translated caption goes on both copies, so they cannot disagree.
    const QString caption = host.TranslateQ(down ? "SID_PHASE_ON" : "SID_PHASE_OFF");
    button->SetCaption(caption);
    twin->SetCaption(caption);
    host.Model().SetPolarity(ch, down ? 1 : 0);
    RefreshLinkedPhase(ch, down);
}

void ChannelStrip::RefreshLinkedGain(int Channel, int Position)
{
    // Raised, the flag keeps the moved sliders' change events from setting
    // the model again: one command per move.
    UpdatingScope updating(host);
    const QString text = QString::fromStdString(GainText(Position));
    auto show = [&](int ch) {
        for (bool backup : {false, true}) {
            auto *box = Find<TRoundedEdit>(host, RoleName("cvdGain", backup, ch));
            auto *slider = Find<TSmTrackBar>(host, RoleName("isGain", backup, ch));
            if (!box || !slider)
                return false;
            box->SetText(text);
            slider->SetPosition(Position);
        }
        return true;
    };
    // The edited channel's own two copies come first; if either control is missing, the group is
    // left untouched.
    if (!show(Channel))
        return;
    bool whole = true;
    // Once show fails for one channel, whole stays false and the && skips show for every later
    // channel; the edited channel is skipped because it has just been shown.
    ForEachInLinkGroup(host.Model(), Channel, [&](int ch) { whole = whole && (ch == Channel || show(ch)); });
}

void ChannelStrip::RefreshLinkedMute(int Channel, bool Down)
{
    bool whole = true;
    ForEachInLinkGroup(host.Model(), Channel, [&](int ch) {
        for (bool backup : {false, true}) {
            auto *b = Find<TSkBmpButton>(host, RoleName("skbMute", backup, ch));
            // After the first missing button, the remaining group channels are skipped, though
            // buttons set before that keep their new state.
            if (!whole || !b) {
                whole = false;
                return;
            }
            b->SetDown(Down);
        }
    });
}

void ChannelStrip::RefreshLinkedPhase(int Channel, bool Down)
{
    const QString caption = host.TranslateQ(Down ? "SID_PHASE_ON" : "SID_PHASE_OFF");
    bool whole = true;
    ForEachInLinkGroup(host.Model(), Channel, [&](int ch) {
        for (bool backup : {false, true}) {
            auto *b = Find<TSkBmpButton>(host, RoleName("skbPhase", backup, ch));
            if (!whole || !b) {
                whole = false;
                return;
            }
            b->SetDown(Down);
            b->SetCaption(caption);
        }
    });
}

void ChannelStrip::ShowLevels(const LMainLinkUi::LevelDisplay &Levels)
{
    for (int ch = 0; ch < 12; ++ch) {
        // Inputs read inputSteps[0..3]; outputs read outputSteps from ch - 4, so channel 6 takes
        // outputSteps[2].
        const int steps = ch < 4 ? Levels.inputSteps[ch] : Levels.outputSteps[ch - 4];
        auto *backup = Find<LProgressBar>(host, SideName("pbLevelBackup", ch));
        auto *page = Find<LProgressBar>(host, SideName("pbLevel", ch));
        if (!backup || !page)
            return;
        backup->SetPosition(steps);
        page->SetPosition(steps);
        if (ch < 4)
            continue;
        // The compressor lights only while its ratio is above 1:1.
        auto *ratio = Find<TUpDown>(host, PageNames::Name("udCompRatioOut", ch));
        auto *activity = Find<LProgressBar>(host, PageNames::Name("pbLimitBackupOut", ch));
        if (!ratio || !activity)
            return;
        // Bit ch - 4 of the activity mask, e.g. bit 2 for channel 6, lights the bar only when the
        // ratio control's position is not 0.
        activity->SetPosition((Levels.activity >> (ch - 4)) & 1 && ratio->Position() != 0 ? 1 : 0);
    }
}

void ChannelStrip::ResetMeters()
{
    for (int ch = 0; ch < 12; ++ch)
        for (const char *prefix : {"pbLevel", "pbLevelBackup", "pbLimit", "pbLimitBackup"}) {
            // Inputs have no limit bars, so the pbLimit prefixes are skipped for channels 0 to 3.
            if (ch < 4 && QByteArray(prefix).startsWith("pbLimit"))
                continue;
            auto *m = Find<LProgressBar>(host, SideName(prefix, ch));
            // Stops at the first missing meter; the meters after it keep their positions.
            if (!m)
                return;
            m->SetPosition(0);
        }
}
