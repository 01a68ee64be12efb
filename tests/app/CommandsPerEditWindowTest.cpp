#include <gtest/gtest.h>

#include "AllSentArrived.h"
#include "Button.h"
#include "CM_MCS_CMD.h"
#include "CommandClasses.h"
#include "ComboBox.h"
#include "CurveHandleWindow.h"
#include "Edit.h"
#include "LMainLink.h"
#include "LUnitControl.h"
#include "MainDialogs.h"
#include "Menus.h"
#include "MyPEQType8.h"
#include "OnlineUserInput.h"
#include "RadioButton.h"
#include "RenderedInk.h"
#include "RoundedControls.h"
#include "SkBmpButton.h"
#include "SkButton.h"
#include "SkComboBox.h"
#include "SmTrackBar.h"
#include "TfmChannelName.h"
#include "TfmCopy.h"
#include "TfmLinkSel.h"
#include "TfmLockSetup.h"
#include "TfmPeqRst.h"
#include "TfmRecallPreset.h"
#include "TfmStoreName.h"
#include "TfmStorePreset.h"
#include "TfmTest.h"

#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// A control's frames at the device: every edit a user makes with a slider,
// a box, a button, a list or a dialog reaches it as one command per change.
class CommandsPerEdit : public OnlineUserInput {
public: // the table rows' actions use the helpers
    void SetUp() override
    {
        OnlineUserInput::SetUp();
        if (HasFatalFailure())
            return;
        // Frames cleared after the upload's closing poll are the test's own.
        ASSERT_TRUE(PumpUntil([&] { return UploadClosingPollArrived(sim); }, 30000));
        // With no level requests, the link stands idle between the user's
        // steps: a step's frame leaves at once instead of waiting in the
        // queue, where a later frame for the same target would take its place.
        fmMain->MainLink().StopLevelPolling();
    }
    static TControl *Main(const char *name) { return fmMain->FindControl(name); }
    template <typename T>
    static T *Main(const char *name)
    {
        return dynamic_cast<T *>(fmMain->FindControl(name));
    }
    static QWindow *Handle() { return fmMain->WindowWidget()->windowHandle(); }
    // The page in front after a click on its button.
    static void ShowPage(const char *button)
    {
        ASSERT_TRUE(UserInput::Click(Main(button))) << button;
        UserInput::Render();
    }
    // Payloads of the frames with the code that the device received.
    std::vector<ByteVector> Payloads(uint8_t code) const
    {
        std::vector<ByteVector> out;
        for (const ByteVector &f : sim.Frames())
            if (f.size() > CommandFrame::kCodeByte + 3 && f[CommandFrame::kCodeByte] == code)
                out.emplace_back(f.begin() + CommandFrame::kCodeByte + 1, f.end() - 3);
        return out;
    }
    // The frames with the code once `count` of them came and the device has
    // had all that the editor sent for the steps so far (or as many as came
    // in time). A link that a step closed sends nothing more.
    std::vector<ByteVector> Settled(uint8_t code, size_t count) const
    {
        PumpUntil([&] { return Payloads(code).size() >= count; }, 30000);
        if (fmMain->MainLink().HasLink()) {
            EXPECT_TRUE(AllSentArrived(fmMain->MainLink()));
        }
        return Payloads(code);
    }

    // Where the slider's thumb shows in its window: along the slider, the run
    // of lines whose ink spans widest across it.
    static QPoint ThumbCentre(TCustomTrackBar *slider)
    {
        QWidget *w = slider->Widget();
        const QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal dpr = img.devicePixelRatio();
        const bool vertical = img.height() > img.width();
        const int length = vertical ? img.height() : img.width(), across = vertical ? img.width() : img.height();
        auto pixel = [&](int along, int side) { return vertical ? img.pixel(side, along) : img.pixel(along, side); };
        QHash<QRgb, int> seen;
        for (int a = 0; a < length; ++a)
            for (int s = 0; s < across; ++s)
                ++seen[pixel(a, s)];
        QRgb ground = 0;
        int most = 0;
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            if (it.value() > most) {
                most = it.value();
                ground = it.key();
            }
        auto ink = [&](QRgb c) {
            return std::abs(qRed(c) - qRed(ground)) + std::abs(qGreen(c) - qGreen(ground)) +
                       std::abs(qBlue(c) - qBlue(ground)) >
                   60;
        };
        std::vector<int> spans(size_t(length), 0);
        for (int a = 0; a < length; ++a)
            for (int s = 0; s < across; ++s)
                spans[size_t(a)] += ink(pixel(a, s)) ? 1 : 0;
        const int widest = *std::max_element(spans.begin(), spans.end());
        int first = int(std::max_element(spans.begin(), spans.end()) - spans.begin()), last = first;
        while (first > 0 && spans[size_t(first - 1)] * 4 >= widest * 3)
            --first;
        while (last + 1 < length && spans[size_t(last + 1)] * 4 >= widest * 3)
            ++last;
        const int along = (first + last) / 2;
        int from = -1, to = -1;
        for (int s = 0; s < across; ++s)
            if (ink(pixel(along, s))) {
                if (from < 0)
                    from = s;
                to = s;
            }
        const int side = (from + to) / 2;
        const QPoint device = vertical ? QPoint(side, along) : QPoint(along, side);
        return w->mapTo(w->window(), (QPointF(device) / dpr).toPoint());
    }
    // The user drags the slider's thumb by `moves` steps of `step` pixels
    // along it, going on after each step that moved it once the device got a
    // frame with the code (so that a busy link cannot fold one step's frames
    // into the next one's); the positions the slider took, in order.
    std::vector<int> DragThumb(const char *name, uint8_t code, int moves = 11, int step = 3)
    {
        auto *slider = Main<TCustomTrackBar>(name);
        if (!slider)
            return {};
        const bool vertical = slider->Height() > slider->Width();
        QPoint at = ThumbCentre(slider);
        // Towards the side with more room, so that a thumb at an end moves too.
        const QPoint middle = UserInput::VisibleRect(slider->Widget()).center();
        if ((vertical ? at.y() - middle.y() : at.x() - middle.x()) > 0)
            step = -step;
        std::vector<int> positions;
        int last = slider->Position();
        QTest::mouseMove(Handle(), at);
        QTest::mousePress(Handle(), Qt::LeftButton, {}, at);
        for (int i = 0; i < moves; ++i) {
            const size_t before = Payloads(code).size();
            at += vertical ? QPoint(0, step) : QPoint(step, 0);
            QTest::mouseMove(Handle(), at);
            UserInput::Render();
            if (slider->Position() == last)
                continue;
            positions.push_back(last = slider->Position());
            PumpUntil([&] { return Payloads(code).size() > before; }, 30000);
        }
        QTest::mouseRelease(Handle(), Qt::LeftButton, {}, at);
        UserInput::Render();
        return positions;
    }
    // A click on the slider's thumb where it shows (which moves nothing) and
    // a key pressed then.
    static void KeyOnThumb(const char *name, Qt::Key key)
    {
        auto *slider = Main<TCustomTrackBar>(name);
        ASSERT_NE(slider, nullptr) << name;
        const int before = slider->Position();
        UserInput::ClickAt(fmMain->WindowWidget(), ThumbCentre(slider));
        ASSERT_EQ(slider->Position(), before) << "the click missed the thumb";
        UserInput::Key(fmMain->WindowWidget(), key);
        UserInput::Render();
        ASSERT_NE(slider->Position(), before) << "the key moved nothing";
    }
    // The next item of a drop-down list, picked in the list it opens (a list
    // with an edit field opens on F4 once the click put the caret there).
    static void PickNext(TCustomComboBox *box)
    {
        ASSERT_TRUE(UserInput::Click(box->Widget()));
        UserInput::Render();
        if (!QApplication::activePopupWidget()) {
            UserInput::Key(box->Widget()->window(), Qt::Key_F4);
            UserInput::Render();
        }
        QWidget *popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr) << "the list did not open";
        QTest::keyClick(popup->windowHandle(), Qt::Key_Down);
        QTest::keyClick(popup->windowHandle(), Qt::Key_Return);
        UserInput::Render();
    }
    // The user replaces the text of a box or an edit with `text`, presses
    // Enter and then Tab, so that the focus leaves it too.
    static void TypeInto(TWinControl *edit, const char *text)
    {
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(UserInput::Click(edit->Widget()));
        QWidget *window = edit->Widget()->window();
        QTest::keyClick(window->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        UserInput::Type(window, text);
        UserInput::Key(window, Qt::Key_Return);
        UserInput::Render();
        UserInput::Key(window, Qt::Key_Tab);
        UserInput::Render();
    }
    static TMyPEQType8 *PeqTable(const char *name) { return Main<TMyPEQType8>(name); }
    static bool Choose(TMenuItem *item) { return UserInput::ChooseMenu(fmMain->MainMenu->Bar(), item); }
    MainDialogs *Dialogs() { return fmMain->Dialogs(); }
};

// Each move of a gain slider, on the Gain page and on the channel's own page,
// reaches the device as one gain command with the slider's value, in the
// order the slider took them; a linked channel's move once for its group.
TEST_F(CommandsPerEdit, AGainDragSendsEachValueOnceFromEitherCopyOfTheStrip)
{
    const struct {
        const char *page, *slider;
        int channel;
        bool linked;
    } rows[] = {{"skbMenuGain", "isGainBackupOut3", 6, false},
                {"skbMenuOut3", "isGainOut3", 6, false},
                {"skbMenuGain", "isGainBackupInB", 1, false},
                {"skbMenuGain", "isGainBackupOut2", 5, true},
                {"skbMenuOut1", "isGainOut1", 4, true}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.slider);
        if (r.linked) { // outputs 1 to 3 linked, led by output 1
            fmMain->Model().SetLinkMask(4, 0x07);
            fmMain->Model().SetLinkMask(5, 0);
            fmMain->Model().SetLinkMask(6, 0);
            fmMain->RefreshAllPages();
        }
        ShowPage(r.page);
        sim.ClearFrames();
        const std::vector<int> positions = DragThumb(r.slider, CM_MCS_GAIN::kCode);
        ASSERT_GE(positions.size(), 5u) << "the thumb did not follow the drag";
        const std::vector<ByteVector> sent = Settled(CM_MCS_GAIN::kCode, positions.size());
        std::vector<ByteVector> expected;
        const int min = Main<TCustomTrackBar>(r.slider)->Min();
        for (int p : positions)
            expected.push_back(CM_MCS_GAIN(1, uint8_t(r.channel), uint16_t(p - min)).GetData());
        EXPECT_EQ(sent, expected);
        if (r.linked) {
            for (const char *member : {"isGainOut2", "isGainBackupOut1", "isGainBackupOut3"})
                EXPECT_EQ(Main<TCustomTrackBar>(member)->Position(), positions.back()) << member;
        }
    }
}

// One row per control and action of the pages: what the user
// does, the command the device must get for it and how many. A drag counts
// one command per value the control took (kEachValue), never the same
// command twice in a row.
TEST_F(CommandsPerEdit, EveryControlSendsOneCommandPerChange)
{
    constexpr int kEachValue = -1;
    struct Row {
        const char *what;
        const char *page; // the page button clicked first, or none
        std::function<int(CommandsPerEdit &, uint8_t code)> act; // returns the values a drag gave
        uint8_t code;
        int count;
    };
    auto drag = [](const char *slider) {
        return [slider](CommandsPerEdit &t, uint8_t code) { return int(t.DragThumb(slider, code).size()); };
    };
    auto click = [](const char *control) {
        return [control](CommandsPerEdit &, uint8_t) {
            EXPECT_TRUE(UserInput::Click(Main(control))) << control;
            UserInput::Render();
            return 0;
        };
    };
    auto type = [](const char *box, const char *text) {
        return [box, text](CommandsPerEdit &, uint8_t) {
            TypeInto(Main<TWinControl>(box), text);
            return 0;
        };
    };
    auto key = [](const char *slider, Qt::Key k) {
        return [slider, k](CommandsPerEdit &, uint8_t) {
            KeyOnThumb(slider, k);
            return 0;
        };
    };
    // The upper arrow of a spinner, clicked.
    auto up = [](const char *spinner) {
        return [spinner](CommandsPerEdit &, uint8_t) {
            QWidget *window = nullptr;
            const QRect r = UserInput::VisibleRect(Main(spinner), &window);
            EXPECT_FALSE(r.isEmpty()) << spinner;
            UserInput::ClickAt(window, QPoint(r.center().x(), r.top() + r.height() / 4));
            UserInput::Render();
            return 0;
        };
    };
    // A reset button and the OK of the question it asks.
    auto reset = [](const char *button) {
        return [button](CommandsPerEdit &t, uint8_t) {
            EXPECT_TRUE(UserInput::Click(Main(button))) << button;
            TfmPeqRst *ask = t.Dialogs()->fmPeqRst;
            EXPECT_TRUE(PumpUntil([&] { return ask->Visible(); }));
            UserInput::Render();
            EXPECT_TRUE(UserInput::Click(ask->btnOK));
            UserInput::Render();
            return 0;
        };
    };
    const Row rows[] = {
        // The gain strips.
        {"mute on the Gain page", "skbMenuGain", click("skbMuteBackupOut4"), CM_MCS_MUTE::kCode, 1},
        {"polarity on the Gain page", "skbMenuGain", click("skbPhaseBackupInC"), CM_MCS_POLARITY::kCode, 1},
        {"mute on the channel page", "skbMenuOut4", click("skbMuteOut4"), CM_MCS_MUTE::kCode, 1},
        {"polarity on the channel page", "skbMenuOut4", click("skbPhaseOut4"), CM_MCS_POLARITY::kCode, 1},
        {"gain slider key", "skbMenuOut4", key("isGainOut4", Qt::Key_Up), CM_MCS_GAIN::kCode, 1},
        // Delay.
        {"delay slider drag", "skbMenuDelay", drag("isDelayOut2"), CM_MCS_DELAY::kCode, kEachValue},
        {"delay typed", "skbMenuDelay", type("cvdDelayOut2", "1.5"), CM_MCS_DELAY::kCode, 1},
        {"delay unit", "skbMenuDelay", click("skbUnit1"), CM_MCS_DELAYUNIT::kCode, 1},
        // Gate, compressor, limiter.
        {"gate threshold drag", "skbMenuGate", drag("isGateThresholdInA"), CM_MCS_GATE::kCode, kEachValue},
        {"gate attack typed", "skbMenuGate", type("cvdGateAttackInA", "20"), CM_MCS_GATE::kCode, 1},
        {"gate hold typed", "skbMenuGate", type("cvdGateHoldInB", "30"), CM_MCS_GATE::kCode, 1},
        {"compressor threshold drag", "skbMenuComp", drag("isCompThresholdOut1"), CM_MCS_COMP::kCode, kEachValue},
        {"compressor ratio typed", "skbMenuComp", type("cvdCompRatioOut1", "4"), CM_MCS_COMP::kCode, 1},
        {"compressor ratio spinner", "skbMenuComp", up("udCompRatioOut2"), CM_MCS_COMP::kCode, 1},
        {"compressor knee spinner", "skbMenuComp", up("udCompKneeOut2"), CM_MCS_COMP::kCode, 1},
        {"compressor knee typed", "skbMenuComp", type("cvdCompKneeOut2", "6"), CM_MCS_COMP::kCode, 1},
        {"compressor attack typed", "skbMenuComp", type("cvdCompAttackOut2", "30"), CM_MCS_COMP::kCode, 1},
        {"limiter threshold drag", "skbMenuLimit", drag("isLimitThresholdOut1"), CM_MCS_LIMIT::kCode, kEachValue},
        {"limiter threshold typed", "skbMenuLimit", type("cvdLimitThresholdOut3", "-10"), CM_MCS_LIMIT::kCode, 1},
        {"limiter release typed", "skbMenuLimit", type("cvdLimitReleaseOut3", "200"), CM_MCS_LIMIT::kCode, 1},
        // GEQ.
        {"GEQ band drag", "skbMenuGeq", drag("isGeqCh05InA"), CM_MCS_GEQ::kCode, kEachValue},
        {"GEQ bypass", "skbMenuGeq", click("ldbEqBypassGeqInA"), CMD_GEQ_BYPASS, 1},
        {"GEQ reset, one band moved", "skbMenuGeq", reset("ldbEqResetGeqInA"), CM_MCS_GEQ::kCode, 31},
        // PEQ.
        {"PEQ gain drag", "skbMenuOut3", drag("isEqGainOut3"), CM_MCS_PEQ::kCode, kEachValue},
        {"PEQ frequency drag", "skbMenuOut3", drag("isEqFreqOut3"), CM_MCS_PEQ::kCode, kEachValue},
        {"PEQ bandwidth drag", "skbMenuOut3", drag("isEqBwOut3"), CM_MCS_PEQ::kCode, kEachValue},
        {"PEQ band type", "skbMenuOut3",
         [](CommandsPerEdit &, uint8_t) {
             PickNext(PeqTable("peqPeqOut3")->TypeList(2));
             return 0;
         },
         CM_MCS_PEQ::kCode, 1},
        {"PEQ band bypass", "skbMenuOut3", [](CommandsPerEdit &, uint8_t) {
             EXPECT_TRUE(UserInput::Click(PeqTable("peqPeqOut3")->BypassButton(2)));
             UserInput::Render();
             return 0;
         },
         CM_MCS_PEQ::kCode, 1},
        {"PEQ band gain typed", "skbMenuOut3",
         [](CommandsPerEdit &, uint8_t) {
             TypeInto(PeqTable("peqPeqOut3")->GainEdit(1), "4.5");
             return 0;
         },
         CM_MCS_PEQ::kCode, 1},
        {"PEQ band frequency typed", "skbMenuOut3",
         [](CommandsPerEdit &, uint8_t) {
             TypeInto(PeqTable("peqPeqOut3")->FreqEdit(1), "2000");
             return 0;
         },
         CM_MCS_PEQ::kCode, 1},
        {"PEQ reset, bands moved", "skbMenuOut3", reset("ldbEqResetOut3"), CM_MCS_PEQ::kCode, 9},
        {"PEQ bypass of all bands", "skbMenuOut3", click("ldbEqBypassOut3"), CMD_EQ_BYPASS, 1},
        {"PEQ bypass back on", "skbMenuOut3", click("ldbEqBypassOut3"), CMD_EQ_BYPASS, 1},
        // Crossover.
        {"high-pass frequency drag", "skbMenuOut3", drag("isLowCutFreqOut3"), CM_MCS_HIGH_PASS::kCode, kEachValue},
        {"low-pass frequency drag", "skbMenuOut3", drag("isHighCutFreqOut3"), CM_MCS_LOW_PASS::kCode, kEachValue},
        {"high-pass bypass", "skbMenuOut3", click("skbLowCutBypassOut3"), CM_MCS_HIGH_PASS::kCode, 1},
        {"high-pass slope chosen", "skbMenuOut3",
         [](CommandsPerEdit &, uint8_t) {
             PickNext(Main<TCustomComboBox>("skcLowCutSlopOut3"));
             return 0;
         },
         CM_MCS_HIGH_PASS::kCode, 1},
        {"high-pass slope, Enter on its own text", "skbMenuOut3",
         [](CommandsPerEdit &, uint8_t) {
             EXPECT_TRUE(UserInput::Click(Main("skcLowCutSlopOut3")));
             UserInput::Key(fmMain->WindowWidget(), Qt::Key_Return);
             UserInput::Render();
             return 0;
         },
         CM_MCS_HIGH_PASS::kCode, 0},
        {"low-pass bypass", "skbMenuOut3", click("skbHighCutBypassOut3"), CM_MCS_LOW_PASS::kCode, 1},
        // Matrix.
        {"matrix route", "skbMenuMatrix", click("skbBMatrixOut2"), CM_MCS_MATRIX::kCode, 1},
        {"mix level typed", "skbMenuMatrix", type("cvdAMatrixOut2", "-6"), CM_MCS_MIX::kCode, 1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        if (r.page)
            ShowPage(r.page);
        sim.ClearFrames();
        const int values = r.act(*this, r.code);
        if (r.count == kEachValue) {
            ASSERT_GE(values, 3) << "the thumb did not follow the drag";
        }
        const size_t want = size_t(r.count == kEachValue ? values : r.count);
        const std::vector<ByteVector> sent = Settled(r.code, want);
        EXPECT_EQ(sent.size(), want);
        for (size_t i = 1; i < sent.size(); ++i)
            EXPECT_NE(sent[i], sent[i - 1]) << "frame " << i << " repeats the one before";
    }
}

// Text typed into a filter's slope list that names no slope gives way to the
// slope the list showed, on Enter, on Escape and when the focus leaves; a
// click on the filter's Bypass then switches the filter and sends it.
TEST_F(CommandsPerEdit, ATypedSlopeGivesWayToTheListsSlopeAndBypassThenWorks)
{
    const struct {
        const char *list, *bypass;
        uint8_t code;
        Qt::Key end;
    } rows[] = {{"skcLowCutSlopOut3", "skbLowCutBypassOut3", CM_MCS_HIGH_PASS::kCode, Qt::Key_Return},
                {"skcHighCutSlopOut3", "skbHighCutBypassOut3", CM_MCS_LOW_PASS::kCode, Qt::Key_Escape},
                {"skcLowCutSlopOut3", "skbLowCutBypassOut3", CM_MCS_HIGH_PASS::kCode, Qt::Key_Tab},
                {"skcLowCutSlopInB", "skbLowCutBypassInB", CM_MCS_HIGH_PASS::kCode, Qt::Key_Return}};
    for (const auto &r : rows) {
        SCOPED_TRACE(std::string(r.list) + " ended by key " + std::to_string(r.end));
        auto *list = Main<TSkComboBox>(r.list);
        auto *bypass = Main<TSkBmpButton>(r.bypass);
        ASSERT_TRUE(list && bypass);
        ShowPage(QByteArray(r.list).contains("InB") ? "skbMenuInB" : "skbMenuOut3");
        const QString shown = list->Text();
        const int item = list->ItemIndex();
        ASSERT_GE(item, 0);
        sim.ClearFrames();
        QWidget *window = fmMain->WindowWidget();
        ASSERT_TRUE(UserInput::Click(list->Widget()));
        UserInput::Type(window, "zz");
        UserInput::Render();
        ASSERT_TRUE(list->Text().contains("zz")) << list->Text().toStdString();
        UserInput::Key(window, r.end);
        UserInput::Render();
        EXPECT_EQ(list->Text(), shown);
        EXPECT_EQ(list->ItemIndex(), item);

        // Bypass, found where its caption is drawn: the filter switches.
        const bool wasDown = bypass->Down();
        const QRect caption = CaptionInk(bypass, window);
        ASSERT_FALSE(caption.isEmpty());
        UserInput::ClickAt(window, caption.center());
        UserInput::Render();
        EXPECT_NE(bypass->Down(), wasDown);
        const std::vector<ByteVector> sent = Settled(r.code, 1);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].back(), wasDown ? item + 1 : 0) << "the type sent";
        EXPECT_EQ(list->Text(), shown);
    }
}

// The dialogs that change a value, used as a user does: each change is one
// command at the device.
TEST_F(CommandsPerEdit, EveryDialogSendsOneCommandPerChange)
{
    MainDialogs *d = Dialogs();
    // Keys go to the dialog once the window system has made it active.
    auto type = [](TCustomForm *form, const char *text) {
        QWidget *window = form->WindowWidget();
        ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == window; }));
        QTest::keyClick(window->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        UserInput::Type(window, text);
    };
    // A dialog opened through its menu entry.
    auto open = [](TMenuItem *item, TCustomForm *form) {
        ASSERT_TRUE(Choose(item));
        ASSERT_TRUE(form->Visible());
        UserInput::Render();
    };
    // The link's sequence (a copy's or a recall's upload) is over, and none
    // waits for an acknowledgement to start.
    auto settled = [] {
        const LMainLink &link = fmMain->MainLink();
        ASSERT_TRUE(PumpUntil(
            [&] { return link.GetSequence() == LMainLink::Sequence::None && link.GetTransferState() == 0; }));
    };
    const struct Row {
        const char *what;
        std::function<void()> act;
        uint8_t code;
        int count;
    } rows[] = {
        {"channel name",
         [&] {
             ShowPage("skbMenuMatrix");
             ASSERT_TRUE(UserInput::Click(Main("lbMatrixChNameInC")));
             ASSERT_TRUE(PumpUntil([&] { return d->fmChannelName->Visible(); }));
             UserInput::Render();
             type(d->fmChannelName, "Kick");
             ASSERT_TRUE(UserInput::Click(d->fmChannelName->btnOK));
         },
         CM_MCS_CHANNEL_NAME::kCode, 1},
        {"test signal: pink noise",
         [&] {
             open(fmMain->TestTone, d->fmTest);
             ASSERT_TRUE(UserInput::Click(d->fmTest->rbPinkNoise));
         },
         CM_MCS_WORK_MODE::kCode, 1},
        {"test signal: sine", [&] { ASSERT_TRUE(UserInput::Click(d->fmTest->rbSineWave)); }, CM_MCS_WORK_MODE::kCode,
         1},
        {"test signal: sine frequency", [&] { PickNext(d->fmTest->cbSineFreq); }, CM_MCS_WORK_MODE::kCode, 1},
        {"test signal: white noise", [&] { ASSERT_TRUE(UserInput::Click(d->fmTest->rbWhiteNoise)); },
         CM_MCS_WORK_MODE::kCode, 1},
        {"test signal: sine frequency while white noise plays", [&] { PickNext(d->fmTest->cbSineFreq); },
         CM_MCS_WORK_MODE::kCode, 1},
        {"test signal: analogue again",
         [&] {
             ASSERT_TRUE(UserInput::Click(d->fmTest->rbAnalogIn));
             UserInput::Render();
             ASSERT_TRUE(UserInput::Click(d->fmTest->bnExit));
         },
         CM_MCS_WORK_MODE::kCode, 1},
        {"channel copy",
         [&] {
             open(fmMain->Copy, d->fmCopy);
             PickNext(d->fmCopy->cbOutDestination);
             ASSERT_TRUE(UserInput::Click(d->fmCopy->bnOutChCopy));
             settled();
             UserInput::Render();
             ASSERT_TRUE(UserInput::Click(d->fmCopy->bnExit));
         },
         CMD_COPY_CHANNEL, 1},
        {"link of two inputs",
         [&] {
             open(fmMain->Link, d->fmLinkSel);
             ASSERT_TRUE(UserInput::Click(dynamic_cast<TControl *>(d->fmLinkSel->FindComponent("skbBLinkInA"))));
             ASSERT_TRUE(UserInput::Click(d->fmLinkSel->bnSet));
             settled();
         },
         CMD_COPY_CHANNEL, 1},
        {"preset store",
         [&] {
             OpenList("bStore", d->fmStorePreset);
             ClickRow(d->fmStorePreset, 2);
             ASSERT_TRUE(d->fmStoreName->Visible());
             UserInput::Render();
             type(d->fmStoreName, "Live");
             UserInput::Key(Window(d->fmStoreName), Qt::Key_Return);
         },
         CMD_STORE_PRESET, 1},
        {"preset recall",
         [&] {
             settled();
             OpenList("bRecall", d->fmRecallPreset);
             ClickRow(d->fmRecallPreset, 3);
             ASSERT_TRUE(d->fmStoreName->Visible());
             UserInput::Render();
             ASSERT_TRUE(UserInput::Click(d->fmStoreName->btnOK));
         },
         CMD_RECALL_PRESET, 1},
        {"lock password",
         [&] {
             open(fmMain->Lock, d->fmLockSetup);
             ASSERT_TRUE(UserInput::Click(d->fmLockSetup->edName));
             type(d->fmLockSetup, "1234");
             ASSERT_TRUE(UserInput::Click(d->fmLockSetup->btnOK));
             // Once the device has answered all of it, the dialog closes the link.
             ASSERT_TRUE(PumpUntil([] { return !fmMain->MainLink().HasLink(); }));
         },
         CM_MCS_SET_LOCK::kCode, 1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        UserInput::Render();
        sim.ClearFrames();
        r.act();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(Settled(r.code, size_t(r.count)).size(), size_t(r.count));
    }
}

// A handle dragged on a channel's curve display sends each value it takes
// once: frames follow one another only with a change, whatever the pointer's
// steps round to.
TEST_F(CommandsPerEdit, AHandleDragSendsEachValueOnce)
{
    using namespace CurveHandles;
    const struct {
        Which which;
        uint8_t code;
        QPoint step;
    } rows[] = {{Band3, CM_MCS_PEQ::kCode, {2, 1}},
                {HighPass, CM_MCS_HIGH_PASS::kCode, {2, 0}},
                {LowPass, CM_MCS_LOW_PASS::kCode, {-2, 0}}};
    ShowPage("skbMenuOut1");
    QWidget *window = fmMain->WindowWidget();
    TControl *display = Main("fftDrawOut1");
    ASSERT_NE(display, nullptr);
    QWidget *unused = nullptr;
    const QRect area = UserInput::VisibleRect(display, &unused);
    for (const auto &r : rows) {
        SCOPED_TRACE(kWhich[r.which]);
        const std::optional<Blob> handle = OneHandle(window->grab().toImage(), area, r.which);
        ASSERT_TRUE(handle);
        sim.ClearFrames();
        QPoint at = handle->Centre();
        QTest::mouseMove(Handle(), at);
        QTest::mousePress(Handle(), Qt::LeftButton, {}, at);
        for (int i = 0; i < 24; ++i) {
            at += r.step;
            QTest::mouseMove(Handle(), at);
            PumpUntilQuiet(30);
        }
        QTest::mouseRelease(Handle(), Qt::LeftButton, {}, at);
        const std::vector<ByteVector> sent = Settled(r.code, 1);
        ASSERT_FALSE(sent.empty());
        for (size_t i = 1; i < sent.size(); ++i)
            EXPECT_NE(sent[i], sent[i - 1]) << "frame " << i << " repeats the one before";
    }
}

// Text that names no value, typed into a value box or an item list of the
// pages, changes nothing: the control shows its value again (a list one of
// its items) and the device gets nothing.
TEST_F(CommandsPerEdit, TypedTextThatNamesNoValueLeavesEveryBoxShowingItsValue)
{
    const struct {
        const char *page, *control;
    } rows[] = {{"skbMenuDelay", "cvdDelayOut2"},          {"skbMenuGate", "cvdGateAttackInA"},
                {"skbMenuGate", "cvdGateThresholdInB"},    {"skbMenuComp", "cvdCompRatioOut1"},
                {"skbMenuComp", "cvdCompKneeOut2"},        {"skbMenuComp", "cvdCompReleaseOut3"},
                {"skbMenuLimit", "cvdLimitThresholdOut3"}, {"skbMenuLimit", "cvdLimitKneeOut1"},
                {"skbMenuMatrix", "cvdAMatrixOut2"},       {"skbMenuOut3", "skcLowCutSlopOut3"},
                {"skbMenuOut3", "skcHighCutSlopOut3"},     {"skbMenuInA", "skcLowCutSlopInA"}};
    auto shown = [](TWinControl *c) {
        auto *list = dynamic_cast<TCustomComboBox *>(c);
        return list ? list->Text() : ShownText(c);
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.control);
        ShowPage(r.page);
        auto *control = Main<TWinControl>(r.control);
        ASSERT_NE(control, nullptr);
        const QString before = shown(control);
        sim.ClearFrames();
        TypeInto(control, "zz");
        EXPECT_EQ(shown(control), before);
        ASSERT_TRUE(AllSentArrived(fmMain->MainLink()));
        EXPECT_EQ(SentCodes(), std::set<int>{});
    }
    // The band table's type lists take no text: a key selects by an item's
    // first letters, and one that begins none changes nothing.
    ShowPage("skbMenuOut3");
    TSkComboBox *type = PeqTable("peqPeqOut3")->TypeList(4);
    const int item = type->ItemIndex();
    sim.ClearFrames();
    ASSERT_TRUE(UserInput::Click(type->Widget()));
    UserInput::Render();
    if (QWidget *popup = QApplication::activePopupWidget())
        QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
    UserInput::Type(fmMain->WindowWidget(), "zz");
    UserInput::Key(fmMain->WindowWidget(), Qt::Key_Return);
    UserInput::Render();
    EXPECT_EQ(type->ItemIndex(), item);
    ASSERT_TRUE(AllSentArrived(fmMain->MainLink()));
    EXPECT_EQ(SentCodes(), std::set<int>{});
}

// Every value box that takes typing (each family of boxes found on the
// pages) steps its value with Up and Down as its slider or spinner does:
// each key one step and one command, the box showing the new value.
TEST_F(CommandsPerEdit, UpAndDownStepEveryValueBox)
{
    const struct Row {
        const char *family, *page, *box;
        uint8_t code;
    } rows[] = {
        {"cvdDelay", "skbMenuDelay", "cvdDelayOut2", CM_MCS_DELAY::kCode},
        {"cvdGateThreshold", "skbMenuGate", "cvdGateThresholdInA", CM_MCS_GATE::kCode},
        {"cvdGateAttack", "skbMenuGate", "cvdGateAttackInA", CM_MCS_GATE::kCode},
        {"cvdGateHold", "skbMenuGate", "cvdGateHoldInB", CM_MCS_GATE::kCode},
        {"cvdGateRelease", "skbMenuGate", "cvdGateReleaseInB", CM_MCS_GATE::kCode},
        {"cvdCompThreshold", "skbMenuComp", "cvdCompThresholdOut1", CM_MCS_COMP::kCode},
        {"cvdCompRatio", "skbMenuComp", "cvdCompRatioOut1", CM_MCS_COMP::kCode},
        {"cvdCompKnee", "skbMenuComp", "cvdCompKneeOut2", CM_MCS_COMP::kCode},
        {"cvdCompAttack", "skbMenuComp", "cvdCompAttackOut2", CM_MCS_COMP::kCode},
        {"cvdCompRelease", "skbMenuComp", "cvdCompReleaseOut2", CM_MCS_COMP::kCode},
        {"cvdLimitThreshold", "skbMenuLimit", "cvdLimitThresholdOut3", CM_MCS_LIMIT::kCode},
        {"cvdLimitAttack", "skbMenuLimit", "cvdLimitAttackOut3", CM_MCS_LIMIT::kCode},
        {"cvdLimitRelease", "skbMenuLimit", "cvdLimitReleaseOut3", CM_MCS_LIMIT::kCode},
        {"cvdLimitKnee", "skbMenuLimit", "cvdLimitKneeOut4", CM_MCS_LIMIT::kCode},
        {"cvdAMatrix", "skbMenuMatrix", "cvdAMatrixOut2", CM_MCS_MIX::kCode},
        {"cvdBMatrix", "skbMenuMatrix", "cvdBMatrixOut5", CM_MCS_MIX::kCode},
        {"cvdCMatrix", "skbMenuMatrix", "cvdCMatrixOut7", CM_MCS_MIX::kCode},
        {"cvdDMatrix", "skbMenuMatrix", "cvdDMatrixOut8", CM_MCS_MIX::kCode},
    };
    // The families on the pages, found from the boxes that take typing.
    std::set<QString> families;
    std::function<void(TWinControl *)> walk = [&](TWinControl *parent) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            TControl *c = parent->Controls(i);
            if (auto *box = dynamic_cast<TRoundedEdit *>(c); box && !box->ReadOnly())
                families.insert(QString(box->Name()).remove(QRegularExpression("(In[A-D]|Out[1-8]|[1-8])$")));
            if (auto *w = dynamic_cast<TWinControl *>(c))
                walk(w);
        }
    };
    walk(fmMain);
    for (const Row &r : rows)
        families.erase(QString::fromLatin1(r.family));
    EXPECT_TRUE(families.empty()) << "no row for " << QStringList(families.begin(), families.end()).join(", ").toStdString();

    for (const Row &r : rows) {
        SCOPED_TRACE(r.box);
        ShowPage(r.page);
        auto *box = Main<TRoundedEdit>(r.box);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(UserInput::Click(box->Edit()->Widget()));
        UserInput::Render();
        ASSERT_TRUE(box->Focused());
        // Up twice, Down three times, Up: at an end of the range a key may
        // step nothing, but each way steps at least once.
        int ups = 0, downs = 0;
        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
            SCOPED_TRACE(key == Qt::Key_Up ? "Up" : "Down");
            const QString before = box->Text();
            sim.ClearFrames();
            UserInput::Key(fmMain->WindowWidget(), key);
            UserInput::Render();
            ASSERT_TRUE(AllSentArrived(fmMain->MainLink()));
            const size_t sent = Payloads(r.code).size();
            EXPECT_LE(sent, 1u) << "more than one command for one step";
            EXPECT_EQ(box->Text() != before, sent == 1) << "the box shows another value than was sent";
            (key == Qt::Key_Up ? ups : downs) += sent == 1;
        }
        EXPECT_GT(ups, 0) << "Up stepped nothing";
        EXPECT_GT(downs, 0) << "Down stepped nothing";
        UserInput::Key(fmMain->WindowWidget(), Qt::Key_Tab);
        UserInput::Render();
    }
}

} // namespace
