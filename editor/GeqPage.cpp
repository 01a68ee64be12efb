/*
 * Builds and runs the graphic-EQ page for four inputs. Each input has a band box of kBands sliders
 * with gain labels, a display, a selector and bypass and reset buttons. A slider change updates
 * its label, the band filter of the input's plot and the model, then arms tmGeqCurve, which
 * redraws the band overlay and the sum curve once per burst. A selector click brings the boxes of
 * the input's link leader to the front. Bypass toggles the whole link group in the model and on
 * its displays, and reset writes the defaults to the model and the device band by band. Build
 * creates tmGeqCurve and must run before any handler fires.
 */
#include "GeqPage.h"

#include "CM_MCS_CMD.h"
#include "CommandClasses.h"
#include "ControlTable.h"
#include "EditorCurves.h"
#include "LMyFFTDrawHpLp6dB.h"
#include "Label.h"
#include "LUnitControl.h"
#include "LdDemoButton.h"
#include "PageHost.h"
#include "Plot.h"
#include "SharedConstants.h"
#include "SkBmpButton.h"
#include "SmTrackBar.h"
#include "Timer.h"
#include "UpdatingScope.h"
#include "ValueScales.h"

#include <vector>

namespace {

using namespace ControlTable;

// Slider positions run from 0 to kGeqMax, with kZeroDb at 0 dB and 0.1 dB per step, so 0 shows
// -12.0 and 240 shows +12.0 in BandGainText.
constexpr int kGeqMax = 240;
constexpr int kZeroDb = 120;
constexpr int kBandCode = 1; // peak
constexpr int kSumSlot = Plot::kSumSlot;

TControl *MakeSelector(TComponent *Owner)
{
    // All four selectors share group index 1, the same group for every input.
    auto *b = new TSkBmpButton(Owner);
    b->SetGroupIndex(1);
    return b;
}

// The selectors stand left of the band boxes, which lie on top of each other
// in the GEQ parameter area; each input's display box fills the GEQ page's
// display frame.
const Family kFamilies[] = {
    {"skbGeqSelIn", MakeSelector, Each::Input, "skgParamGeq", 8, 30, 54, 40, 0, "", 52},
    {"skgGeqIn", MakeGroupBox, Each::Input, "skgParamGeq", 70, 4, 998, 282, 0, ""},
    {"lbGeqIn", MakeLabel, Each::Input, "skgGeqIn", 8, 4, 80, 16, 0, ""},
    {"lbFftChGeqIn", MakeLabel, Each::Input, "skgFftGeqIn", 21, 4, 120, 18, 0, ""},
    {"ldbEqBypassGeqIn", MakeDisplayButton, Each::Input, "skgFftGeqIn", 776, 3, 65, 17, 0, ""},
    {"ldbEqResetGeqIn", MakeDisplayButton, Each::Input, "skgFftGeqIn", 857, 3, 65, 17, 0, ""},
};

// The bypass and reset buttons keep their build-time left offsets plus the full width change; dw
// 100 moves bypass to 876 and reset to 957.
const Rule kHorizontal[] = {
    {"ldbEqBypassGeqIn", Each::Input, Edge::Left, [](int d, int) { return d + 776; }},
    {"ldbEqResetGeqIn", Each::Input, Edge::Left, [](int d, int) { return d + 857; }},
};

// Band columns inside an input's box.
constexpr int kBandLeft = 14, kBandStep = 31;

// Input 0 is 'A', so inputs 0..3 map to A..D.
QChar Letter(int Input) { return QChar('A' + Input); }

QString BandName(const char *Prefix, int Band, int Input)
{
    // The band is one-based and two digits wide: BandName("isGeqCh", 4, 2) gives "isGeqCh05InC".
    return QString::asprintf("%s%02dIn", Prefix, Band + 1) + Letter(Input);
}

QString InputName(const char *Prefix, int Input) { return QString::fromLatin1(Prefix) + "In" + Letter(Input); }

// "+0.0" at 0 dB and above, "-12.0" below.
QString BandGainText(int Position)
{
    // Position 145 gives 2.5 dB and "+2.5" through the plus format; position 95 gives -2.5 dB and
    // "-2.5"; position 0 gives "-12.0".
    const double db = (Position - kZeroDb) * 0.1;
    return Position >= kZeroDb ? QString::asprintf("+%3.1f", db) : QString::asprintf("%4.1f", db);
}

int TagOf(TObject *Sender)
{
    // A sender that is not a component gives -1, which every range check in this file rejects.
    auto *c = dynamic_cast<TComponent *>(Sender);
    return c ? c->Tag() : -1;
}

// Pressing a button from code: down, then its click.
void Press(TControl *Button)
{
    // A non-TSkBmpButton is ignored. The handler is called directly with the button as sender, so
    // a handler that reads the sender's Tag sees that button's tag.
    auto *b = dynamic_cast<TSkBmpButton *>(Button);
    if (!b)
        return;
    b->SetDown(true);
    if (b->OnClick)
        b->OnClick(b);
}

} // namespace

// Order matters: the display boxes are reparented first, then the families are built, then the
// band labels and sliders of each input, the captions and the handlers; input A is selected and
// raised last, and the redraw timer is made at the end.
void GeqPage::Build(TWinControl *Client)
{
    // The input display boxes belong to the GEQ page's display frame, so that
    // the page brings them to the front with it.
    if (auto *frame = dynamic_cast<TWinControl *>(host.FindControl("skgFftGeq")))
        for (int i = 0; i < 4; ++i)
            if (TControl *box = host.FindControl(InputName("skgFftGeq", i)))
                box->SetParent(frame);

    ControlTable::Build(host, Client, kFamilies);

    for (int i = 0; i < 4; ++i) {
        auto *box = dynamic_cast<TWinControl *>(host.FindControl(InputName("skgGeq", i)));
        for (int b = 0; b < kBands; ++b) {
            // The toolkit's label: a caption change only schedules its paint,
            // so the 31 labels of a burst of moves are painted together.
            auto *label = new TLabel(host.ControlOwner());
            label->SetAutoSize(false);
            label->SetTransparent(true);
            label->SetName(BandName("lbGeqGainCh", b, i));
            label->SetParent(box);
            // Each label sits one pixel left of its slider column; band 3 is at 14 + 93 - 1 = 106,
            // its slider at 107.
            label->SetBounds(kBandLeft + kBandStep * b - 1, 22, 30, 14);
            label->Font()->SetSize(7);
            label->SetAlignment(taCenter);
            label->SetCaption(QStringLiteral("+ 0.0"));
            host.RegisterControl(label);

            auto *slider = static_cast<TSmTrackBar *>(MakeSlider(host.ControlOwner()));
            slider->SetName(BandName("isGeqCh", b, i));
            slider->SetParent(box);
            slider->SetMin(0);
            slider->SetMax(kGeqMax);
            slider->SetPosition(kZeroDb);
            slider->SetPageSize(6);
            // The slider's Tag is its band index, which BandChange reads back through TagOf; the
            // input is captured by the lambda instead.
            slider->SetTag(b);
            slider->SetBounds(kBandLeft + kBandStep * b, 40, 28, 234);
            slider->OnChange = [this, i](TObject *s) { BandChange(s, i); };
            host.RegisterControl(slider);
        }
        // Each selector, band-box title and display title reads "In" followed by the input letter.
        for (const char *prefix : {"skbGeqSel", "lbGeq", "lbFftChGeq"})
            host.FindControl(InputName(prefix, i))->SetCaption(QStringLiteral("In") + Letter(i));
        if (auto *display = host.FindControl(InputName("fftDrawGeq", i)))
            display->SetTag(kFirstPlot + i);
        if (auto *b = dynamic_cast<TSkBmpButton *>(host.FindControl(InputName("skbGeqSel", i))))
            b->OnClick = [this](TObject *s) { SelectClick(s); };
        if (auto *b = dynamic_cast<TLdDemoButton *>(host.FindControl(InputName("ldbEqBypassGeq", i))))
            b->OnClick = [this](TObject *s) { BypassClick(s); };
        if (auto *b = dynamic_cast<TLdDemoButton *>(host.FindControl(InputName("ldbEqResetGeq", i))))
            b->OnClick = [this](TObject *s) { ResetClick(s); };
    }
    WireMatrixLabels();
    // Input A starts pressed, and its band box and display box are brought to the front.
    if (auto *a = dynamic_cast<TSkBmpButton *>(host.FindControl("skbGeqSelInA")))
        a->SetDown(true);
    if (auto *a = host.FindControl("skgGeqInA"))
        a->BringToFront();
    if (auto *a = host.FindControl("skgFftGeqInA"))
        a->BringToFront();

    // BandChange arms this timer and GeqCurveTimer disarms it, so a burst of slider moves leads to
    // one redraw of the last band edited.
    tmGeqCurve = new TTimer(host.ControlOwner());
    tmGeqCurve->SetEnabled(false);
    tmGeqCurve->SetInterval(1);
    tmGeqCurve->OnTimer = [this](TObject *) { GeqCurveTimer(); };
}

bool GeqPage::Stretch(int dw, int /*dh*/, bool /*Vertical*/, bool Horizontal)
{
    // Vertical stretching is ignored; a horizontal one moves the buttons by kHorizontal.
    return !Horizontal || Apply(host, kHorizontal, dw);
}

void GeqPage::WireMatrixLabels()
{
    for (int i = 0; i < 4; ++i)
        if (auto *l = host.FindControl(InputName("lbMatrixGeq", i)))
            l->OnClick = [this](TObject *s) { MatrixGeqClick(s); };
}

void GeqPage::ApplyLanguage()
{
    // The matrix label handlers are attached again here as well as in Build; then each input's
    // reset and bypass buttons get translated captions.
    WireMatrixLabels();
    for (int i = 0; i < 4; ++i) {
        if (TControl *c = host.FindControl(InputName("ldbEqResetGeq", i)))
            c->SetCaption(host.TranslateQ("SID_RESET_EQ"));
        if (TControl *c = host.FindControl(InputName("ldbEqBypassGeq", i)))
            c->SetCaption(host.TranslateQ("SID_BYPASS_EQ"));
    }
}

void GeqPage::BandChange(TObject *Sender, int Input)
{
    // Input A's sliders follow a refresh too (labels and curve), the others
    // not; no handler writes the model during one.
    const bool updating = host.IsUpdatingControls();
    // Inputs B to D return here during a refresh, so their labels and curves keep their old look
    // until the next change outside a refresh.
    if (Input != 0 && updating)
        return;
    auto *slider = dynamic_cast<TSmTrackBar *>(Sender);
    const int band = TagOf(Sender);
    if (!slider || band < 0 || band >= kBands || Input < 0 || Input > 3)
        return;
    TControl *label = host.FindControl(BandName("lbGeqGainCh", band, Input));
    if (!label)
        return;
    const int p = slider->Position();
    label->SetCaption(BandGainText(p));

    TControl *display = host.FindControl(InputName("fftDrawGeq", Input));
    // Without a display, the plot index falls back to kFirstPlot plus the input.
    const int plotIndex = display ? display->Tag() : kFirstPlot + Input;
    const double gain = IndexToGain(p);
    // The band's filter in the plot takes the new gain with the fixed centre frequency and Q of
    // that band.
    host.Curves().PlotOf(plotIndex).Filter(band).Set(gain, GeqCentreFrequencies[band], GeqBandQ, kBandCode);
    if (!tmGeqCurve->Enabled())
        tmGeqCurve->SetEnabled(true);

    // The last band edited is remembered so that GeqCurveTimer, SelectClick and HideGeqBandOverlay
    // draw or hide the overlay of that band.
    geqEditPlot = plotIndex;
    geqEditBand = band;
    geqEditGain = gain;
    geqEditQ = float(GeqBandQ);

    // A band the model holds already (a reset writes the model first) is no
    // change to send.
    if (!updating && host.Model().GetGeqBand(Input, band) != p)
        host.Model().SetGeqBand(Input, band, uint16_t(p));
}

void GeqPage::GeqCurveTimer()
{
    // Disarmed first, so a change made while drawing arms a fresh tick. The overlay is shown only
    // for a gain other than 0, then the sum curve is drawn and the page updated.
    tmGeqCurve->SetEnabled(false);
    EditorCurves &curves = host.Curves();
    Plot &plot = curves.PlotOf(geqEditPlot);
    plot.DrawFilled(1, geqEditBand, float(geqEditGain), geqEditQ, geqEditGain != 0);
    plot.DrawSum(geqEditPlot);
    curves.UpdateCurvePage(geqEditPlot);
}

void GeqPage::RefreshCurves()
{
    // Rebuilds the curves of all four inputs from the model.
    for (int input = 0; input < 4; ++input)
        host.Curves().BuildGeqCurve(input);
}

void GeqPage::HideGeqBandOverlay()
{
    EditorCurves &curves = host.Curves();
    // Redraws the last edited band's overlay with its show flag false, hiding it, and updates that
    // plot's page.
    curves.PlotOf(geqEditPlot).DrawFilled(1, geqEditBand, float(geqEditGain), geqEditQ, false);
    curves.UpdateCurvePage(geqEditPlot);
}

void GeqPage::ResetGeq(int Target)
{
    // Inputs are numbered 12 to 15 here, matching ResetClick's t + 12: Target 13 resets input B,
    // and anything outside 12..15 does nothing.
    const int input = Target - 12;
    if (input < 0 || input > 3)
        return;
    for (int b = 0; b < kBands; ++b) {
        auto *slider = dynamic_cast<TSmTrackBar *>(host.FindControl(BandName("isGeqCh", b, input)));
        // A missing slider ends the reset, leaving the bands before it already reset and sent.
        if (!slider)
            return;
        const uint16_t value = LUnitControl::GetDefaultGeqBand(input, b);
        // The band goes to the device once, appended; the model takes it
        // first without a command of its own, so that the slider's change
        // (text and curve) finds it stored and sends nothing more.
        {
            UpdatingScope quiet(host);
            host.Model().SetGeqBand(input, b, value);
        }
        slider->SetPosition(value);
        host.SendCommand(CM_MCS_GEQ(host.DeviceId(), uint8_t(input), uint8_t(b), value), true);
    }
}

// The leader is the clicked input itself if it has a link mask, otherwise the first input whose
// mask holds the clicked input's bit. For example, with input 0's mask 0b0110 and input 2's mask
// 0, clicking input 2 selects leader 0. An input found in no mask changes nothing.
void GeqPage::SelectClick(TObject *Sender)
{
    const int t = TagOf(Sender);
    if (t < 0 || t > 3)
        return;
    const LUnitControl &model = host.Model();
    // A link member shows its leader's boxes under its own name.
    int leader = -1;
    if (model.GetLinkMask(t) != 0)
        leader = t;
    else
        for (int k = 0; k < 4 && leader < 0; ++k)
            if (model.GetLinkMask(k) >> t & 1)
                leader = k;
    if (leader < 0)
        return;
    TControl *fftBox = host.FindControl(InputName("skgFftGeq", leader));
    TControl *bandBox = host.FindControl(InputName("skgGeq", leader));
    if (!fftBox || !bandBox)
        return;

    EditorCurves &curves = host.Curves();
    const int plotIndex = kFirstPlot + leader;
    Plot &plot = curves.PlotOf(plotIndex);
    // The sum slot is redrawn in the clicked input's colour, so a link member shows its leader's
    // curve in its own colour.
    plot.RemoveCurve(kSumSlot);
    plot.DrawCurve(kSumSlot, ChannelColours[t]);
    curves.UpdateCurvePage(plotIndex);

    TControl *fftTitle = host.FindControl(InputName("lbFftChGeq", leader));
    TControl *bandTitle = host.FindControl(InputName("lbGeq", leader));
    if (!fftTitle || !bandTitle)
        return;
    const QString title = QStringLiteral("In") + Letter(t);
    fftTitle->SetCaption(title);
    bandTitle->SetCaption(title);
    bandBox->BringToFront();
    fftBox->BringToFront();

    // The overlay of the last edited band is hidden on the plot it was drawn on.
    curves.PlotOf(geqEditPlot).DrawFilled(1, geqEditBand, float(geqEditGain), geqEditQ, false);
}

// The clicked input's bit decides the direction for the whole group. With group 0b0011, mask
// 0b0001 and t = 0, input 0 counts as bypassed, so the mask becomes 0b0000, both displays have
// their text erased, and the command carries 0.
void GeqPage::BypassClick(TObject *Sender)
{
    const int t = TagOf(Sender);
    if (t < 0 || t > 3)
        return;
    LUnitControl &model = host.Model();
    uint16_t mask = model.GetGeqBypassMask();
    const uint16_t group = model.FindGroupLinkMask(t);
    const bool bypassed = mask >> t & 1;
    // Every display of the group first: a missing one leaves the model alone.
    std::vector<LMyFFTDrawHpLp6dB *> displays;
    for (int k = 0; k < 4; ++k) {
        if (!(group >> k & 1))
            continue;
        auto *d = dynamic_cast<LMyFFTDrawHpLp6dB *>(host.FindControl(InputName("fftDrawGeq", k)));
        if (!d)
            return;
        displays.push_back(d);
    }
    for (int k = 0; k < 4; ++k)
        if (group >> k & 1)
            mask = bypassed ? uint16_t(mask & ~(1u << k)) : uint16_t(mask | 1u << k);
    for (LMyFFTDrawHpLp6dB *d : displays) {
        // An empty string when leaving bypass erases the word; otherwise BYPASS is written in a
        // third of the display's width and a quarter of its height.
        d->DrawTextA(d->Width() / 3, d->Height() / 4, 60, clBtnFace, QStringLiteral("Times New Roman"),
                     bypassed ? QString() : QStringLiteral("BYPASS"));
        d->Repaint();
    }
    model.SetGeqBypassMask(mask);
    host.SendCommand(CM_MCS_CMD(host.DeviceId(), CMD_GEQ_BYPASS, uint8_t(t), bypassed ? 0 : 1), false);
}

void GeqPage::ResetClick(TObject *Sender)
{
    // Only opens the host's reset request; the host gets t + 12, which is the numbering ResetGeq
    // expects.
    const int t = TagOf(Sender);
    if (t >= 0 && t <= 3)
        host.ShowEqReset(t + 12);
}

// Goes to the GEQ page from a matrix label: presses the GEQ menu button, lifts the matrix button,
// then presses the selector of input t, whose click runs SelectClick.
void GeqPage::MatrixGeqClick(TObject *Sender)
{
    const int t = TagOf(Sender);
    TControl *geq = host.FindControl("skbMenuGeq");
    if (!geq || t < 0 || t > 3)
        return;
    Press(geq);
    if (auto *matrix = dynamic_cast<TSkBmpButton *>(host.FindControl("skbMenuMatrix")))
        matrix->SetDown(false);
    if (TControl *selector = host.FindControl(InputName("skbGeqSel", t)))
        Press(selector);
}
