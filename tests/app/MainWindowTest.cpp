/*
 * Builds the editor's windows with the link scan aimed at a loopback port, either one that refuses
 * or a simulated device, then drives them with clicks, close requests, key events and event
 * pumping, checking captions, visibility, layout, painted pixels and the device's state. The
 * fixture sets the static connect option before creating the windows and clears both in TearDown,
 * so each test starts from freshly made windows. Tests that wait on the link or the timers pump
 * events with PumpUntil under a 30-second bound instead of sleeping. The last test checks apart
 * from the windows that a --connect argument is taken only as a 127.x address with a port from 1
 * to 65535.
 */
#include <QImage>
#include <QTimer>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "Application.h"
#include "Button.h"
#include "HandlerGuard.h"
#include "ConnectOption.h"
#include "EditorWindows.h"
#include "FirstUpload.h"
#include "LMainLink.h"
#include "LUnitControl.h"
#include "Label.h"
#include "Menus.h"
#include "PumpEvents.h"
#include "LMyFFTDrawHpLp6dB.h"
#include "SimFrontEnd.h"
#include "SkBmpButton.h"
#include "SkGroupBox.h"
#include "SkLabel.h"
#include "PlotSeries.h"
#include "gXYPlot.h"
#include "TfmExit.h"
#include "TfmInformation.h"
#include "Edit.h"
#include "TfmLockSetup.h"
#include "MainDialogs.h"
#include "TfmMain.h"
#include "TfmNetwork.h"
#include "TfmNetworkSetup.h"
#include "TfmProcess.h"
#include "SmSplashScreen.h"
#include "FileDialogs.h"
#include "LUnitControl.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// The editor's windows as the program makes them, the scan pointed at `port`
// on loopback (a port nothing listens on unless a simulator is given).
class MainWindowTest : public testing::Test {
protected:
    void Create(uint16_t port)
    {
        TfmMain::connectOption = {true, "127.0.0.1", port};
        CreateEditorWindows();
    }
    // The windows go first, then the option is emptied, so no later test inherits this test's port
    // or its windows.
    void TearDown() override
    {
        DestroyEditorWindows();
        TfmMain::connectOption = {};
    }
    static QString Text(TControl *c) { return c->Caption(); }
    // A port that refuses: bound to nothing once the simulator is gone.
    static uint16_t DeadPort()
    {
        // The port number is read while the simulator holds it; the simulator ends when the
        // function returns, so the number names a port with no listener.
        SimTcp probe;
        return probe.Port();
    }
};

// The splash belongs to the window's construction: it is up right after Create and is gone once
// the first Show runs.
TEST_F(MainWindowTest, SplashShowsWhileTheWindowIsBuiltAndGoesOnItsFirstShow)
{
    Create(DeadPort());
    ASSERT_NE(fmMain->asScreen, nullptr);
    EXPECT_TRUE(fmMain->asScreen->Showing());
    fmMain->Show();
    EXPECT_FALSE(fmMain->asScreen->Showing());
}

// The file names go to the file routines as Unicode: a preset saved under a
// name outside any 8-bit code page is the one that opens again.
TEST_F(MainWindowTest, PresetFilesKeepUnicodeNamesAndGetTheirExtension)
{
    Create(DeadPort());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Cyrillic and CJK in one name, which no single 8-bit code page covers, so a lossy conversion
    // would save and open different files.
    const QString typed = dir.filePath(QString::fromUtf8("Живой звук 现场"));
    const QString stored = typed + ".prs";
    // The save dialog answers without an extension and the open dialog with it, so the file found
    // at stored proves that saving appended .prs itself.
    TFileDialog::Runner = [&](const TFileDialog &d) { return d.IsSave() ? typed : stored; };
    // Output 2's gain is saved as 123 and then changed to 7, so only reading the file back can
    // bring 123 again.
    fmMain->MainLink().Model().SetGain(2, 123);
    fmMain->Save->Click();
    EXPECT_TRUE(QFileInfo::exists(stored));
    fmMain->MainLink().Model().SetGain(2, 7);
    fmMain->Open->Click();
    // Restored before the check so that later tests run the real dialogs.
    TFileDialog::Runner = nullptr;
    EXPECT_EQ(fmMain->MainLink().Model().GetGain(2), 123);
}

TEST_F(MainWindowTest, StartsInItsStartState)
{
    Create(DeadPort());
    EXPECT_EQ(fmMain->Caption(), "Brelland TQ-62 DSP Processor Editor V1.0");
    EXPECT_EQ(Text(fmMain->lbShowIdNumber), "ID : 1");
    EXPECT_EQ(fmMain->CurrentPage(), 14);
    EXPECT_EQ(fmMain->Language(), "English");
    EXPECT_EQ(fmMain->Factory().Socket().RemoteAddress(), "127.0.0.1");
    EXPECT_FALSE(fmMain->MainLink().IsOnline());
    for (TForm *f : std::initializer_list<TForm *>{fmNetwork, fmProcess, fmInformation, fmExit})
        EXPECT_FALSE(f->Visible()) << f->Name().toStdString();
    // The nine hidden menu items, and NetworkSetup shown.
    std::vector<std::string> hidden;
    // Recurses through every submenu, so an item hidden at any depth is collected; the list is
    // sorted so the check ignores menu order.
    std::function<void(TMenuItem *)> walk = [&](TMenuItem *m) {
        for (int i = 0; i < m->Count(); ++i) {
            if (!m->Items(i)->Visible())
                hidden.push_back(m->Items(i)->Name().toStdString());
            walk(m->Items(i));
        }
    };
    walk(fmMain->MainMenu->Items());
    std::sort(hidden.begin(), hidden.end());
    EXPECT_EQ(hidden, (std::vector<std::string>{"BlockDiagram", "ChineseTraditional", "Connect", "ConnectHelp",
                                                "FactoryDefault", "HidData", "LockSetup", "MemoShow", "SettingID"}));
    EXPECT_TRUE(fmMain->NetworkSetup->Visible());
    EXPECT_TRUE(fmMain->English->Checked());
    EXPECT_EQ(fmMain->File->Caption(), "File");
    // Hidden items still run their handlers: SettingID does nothing, harmlessly.
    fmMain->SettingID->Click();
    EXPECT_FALSE(fmMain->Dialogs()->fmNetworkSetup->Visible());
}

TEST_F(MainWindowTest, LanguageSwitchRecaptionsTheMenu)
{
    Create(DeadPort());
    const QString english = fmMain->File->Caption();
    // The click changes the language name, moves the check mark and re-captions the existing menu
    // items in place.
    fmMain->ChineseSimplified->Click();
    EXPECT_EQ(fmMain->Language(), "ChineseGB");
    EXPECT_TRUE(fmMain->ChineseSimplified->Checked());
    EXPECT_FALSE(fmMain->English->Checked());
    EXPECT_NE(fmMain->File->Caption(), english);
    // 0x4E00 is the first code point of the CJK Unified Ideographs block, so at least one Chinese
    // character has to be in the caption.
    EXPECT_TRUE(std::any_of(fmMain->File->Caption().begin(), fmMain->File->Caption().end(),
                            [](QChar c) { return c.unicode() >= 0x4E00; }));
    fmMain->English->Click();
    EXPECT_EQ(fmMain->File->Caption(), english);
}

TEST_F(MainWindowTest, ChineseMenuBarRendersOtherPixelsAndEnglishComesBack)
{
    Create(DeadPort());
    fmMain->Show();
    // Grabbed after Show so that the bar is laid out; the same closure is used for all three
    // images so they compare pixel for pixel.
    auto bar = [] { return fmMain->MainMenu->Bar()->grab().toImage(); };
    const QImage english = bar();
    fmMain->SetLanguage("ChineseGB");
    const QImage chinese = bar();
    fmMain->SetLanguage("English");
    const QImage again = bar();
    ASSERT_FALSE(english.isNull());
    EXPECT_NE(english, chinese); // the captions are drawn in CJK glyphs
    // Switching back restores exactly the first rendering, not just the same captions.
    EXPECT_EQ(english, again);
}

TEST_F(MainWindowTest, ExitTakesTwoPassesAndCancelKeepsRunning)
{
    Create(DeadPort());
    fmMain->Show();
    // A close request only opens the exit question, and the main window stays up.
    fmMain->Close();
    EXPECT_TRUE(fmMain->Visible());
    EXPECT_TRUE(fmExit->Visible());
    EXPECT_EQ(Text(fmExit->lbExit), "Are you sure to quit ?");
    fmMain->Close(); // a second request: still the one window, still running
    EXPECT_TRUE(fmMain->Visible());
    fmExit->btnCancel->Click();
    EXPECT_FALSE(fmExit->Visible());
    // MayClose reports 0 after Cancel and 1 after OK; only the OK path hides the main window.
    EXPECT_EQ(fmMain->MayClose(), 0);
    EXPECT_TRUE(fmMain->Visible());

    fmMain->Close();
    fmExit->btnOK->Click();
    EXPECT_EQ(fmMain->MayClose(), 1);
    EXPECT_FALSE(fmMain->Visible());
}

TEST_F(MainWindowTest, BusyWindowOnlyCodeClosesIt)
{
    Create(DeadPort());
    fmMain->SetBusyStatus("Upload preset now , please wait...");
    fmMain->ShowBusy(true);
    EXPECT_TRUE(fmProcess->Visible());
    // Both the window system's close and the Escape key below are ignored; only CloseBusy hides
    // the busy window, and it does nothing when the window is already hidden.
    fmProcess->Close(); // the window system's close, or Escape
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(fmProcess->Widget(), &esc);
    EXPECT_TRUE(fmProcess->Visible());
    fmMain->CloseBusy();
    EXPECT_FALSE(fmProcess->Visible());
    fmMain->CloseBusy(); // not shown: nothing happens
    EXPECT_FALSE(fmProcess->Visible());
}

TEST_F(MainWindowTest, InformationRunsItsContinuationOnOk)
{
    Create(DeadPort());
    int closed = 0;
    // The continuation counts its runs: none while the box is open, exactly one after OK.
    fmMain->ShowInformation("You Must Connect First !!", [&] { ++closed; });
    EXPECT_TRUE(fmInformation->Visible());
    EXPECT_EQ(fmInformation->Caption(), fmMain->TranslateQ("SID_INFO_TITLE"));
    EXPECT_EQ(closed, 0);
    fmInformation->btnOK->Click();
    EXPECT_FALSE(fmInformation->Visible());
    EXPECT_EQ(closed, 1);
}

TEST_F(MainWindowTest, GoesOnlineUploadsAndFallsBackOfflineOnHangUp)
{
    SimTcp sim;
    // The device is given a known state before the link starts: gain 311 on output 2, preset 3,
    // and a name padded with blanks to the field's full size.
    sim.WithSim([](SimProcessor &s) {
        s.image.outputs[2].gain = 311;
        s.currentPreset = 3;
        std::memset(s.image.presetName, ' ', sizeof s.image.presetName);
        std::memcpy(s.image.presetName, "Stage Left", 10);
        return 0;
    });
    Create(sim.Port());
    fmMain->Show();
    LMainLink &link = fmMain->MainLink();
    // The start timer presses the link button; the scan finds the simulator.
    // Online, the upload ended (it shows the preset labels), the connect window gone.
    ASSERT_TRUE(PumpUntil(
        [&] {
            // Being online alone comes before the upload ends, so the wait also needs the preset
            // label filled, the connect window gone and no sequence running.
            return link.IsOnline() && !Text(fmMain->lbPstNum).isEmpty() && !fmNetwork->Visible() &&
                   link.GetSequence() == LMainLink::Sequence::None;
        },
        30000));
    EXPECT_FALSE(fmNetwork->Visible());
    // The current preset 3 is shown as U03, and the name keeps its padding blanks.
    EXPECT_EQ(Text(fmMain->lbPstNum), "U03");
    EXPECT_EQ(Text(fmMain->lbPstName), "Stage Left    ");
    EXPECT_FALSE(Text(fmMain->lbConInterface).isEmpty());
    const ParameterImage device = sim.WithSim([](SimProcessor &s) { return s.image; });
    const auto mine = link.Model().GetImage().ToBytes();
    const auto theirs = device.ToBytes();
    // All bytes but the first two of the editor's image must equal the device's, so the upload
    // copied the whole image, gain 311 included.
    EXPECT_TRUE(std::equal(mine.begin() + 2, mine.end(), theirs.begin() + 2));

    // The simulator drops the connection; the link has to notice, go offline and show the connect
    // window again, with the link button's caption set to the offline text.
    sim.HangUp();
    ASSERT_TRUE(PumpUntil([&] { return !link.IsOnline() && fmNetwork->Visible(); }, 30000));
    EXPECT_EQ(Text(fmMain->skbMenuLink), fmMain->TranslateQ("SID_OFFLINE"));
}

TEST_F(MainWindowTest, LockSetupClosesTheLinkOnceTheDeviceAnsweredTheLockFrame)
{
    SimTcp sim;
    Create(sim.Port());
    fmMain->Show();
    LMainLink &link = fmMain->MainLink();
    ASSERT_TRUE(PumpUntil([&] { return FirstUploadEnded(link); }, 30000));
    fmMain->LockSetup->Click();
    TfmLockSetup *lock = fmMain->Dialogs()->fmLockSetup;
    ASSERT_TRUE(lock->Visible());
    // The reply time-out (a second) is a wall-clock time that a loaded
    // machine can overrun; the answer has to close the window all the same.
    lock->SetReplyTimeout(30000);
    // A two-letter name, then the dialog's button handler sends the lock frame to the device.
    lock->edName->SetText("AB");
    lock->SkBmpButton1Click();
    // The answer closes the dialog and the link well before the reply time-out,
    // with no error shown; the device got the lock first.
    ASSERT_TRUE(PumpUntil([&] { return !link.HasLink() && !lock->Visible(); }, 30000));
    EXPECT_FALSE(fmInformation->Visible());
    // The simulator recorded the lock, so the frame reached the device before the link closed.
    EXPECT_TRUE(sim.WithSim([](SimProcessor &s) { return s.locked; }));
}

TEST_F(MainWindowTest, DemoStaysOffline)
{
    Create(DeadPort());
    fmMain->Show();
    // The exit button is enabled only once the scan has failed on the dead port; pressing it
    // leaves the editor offline.
    ASSERT_TRUE(PumpUntil([] { return fmNetwork->Visible() && fmNetwork->btnExit->Enabled(); }, 30000));
    fmNetwork->btnExit->Click();
    EXPECT_FALSE(fmNetwork->Visible());
    EXPECT_TRUE(fmMain->skbMenuLink->Enabled());
    // Some time passes so that a reconnect attempt, if one were queued, could show the connect
    // window again.
    PumpFor(200);
    EXPECT_FALSE(fmMain->MainLink().IsOnline());
    EXPECT_FALSE(fmNetwork->Visible());
}

TEST_F(MainWindowTest, FirstPaintShowsTheWindow)
{
    Create(DeadPort());
    fmMain->Show();
    QImage img = fmMain->WindowWidget()->grab().toImage();
    ASSERT_FALSE(img.isNull());
    // The width is exact and the height only a lower bound.
    EXPECT_EQ(img.width(), 1108);
    EXPECT_GE(img.height(), 668);
    // Set TQ62_MAIN_PNG to a file path to save the grabbed window for inspection.
    const char *out = std::getenv("TQ62_MAIN_PNG");
    if (out)
        img.save(out);
    // The Gain page is in front: its response plots paint a dark plot area
    // there, over the light page frame around them.
    EXPECT_LT(qGray(img.pixel(500, 300)), 80);
    EXPECT_GT(qGray(img.pixel(500, 500)), 160);
}

TEST_F(MainWindowTest, NamedControlsHaveTheirClassesAndAreFoundIgnoringCase)
{
    Create(DeadPort());
    struct Row {
        const char *name;
        bool (*is)(TControl *);
    };
    // Captureless lambdas convert to the plain function pointers that Row holds.
    auto groupBox = [](TControl *c) { return dynamic_cast<TSkGroupBox *>(c) != nullptr; };
    auto button = [](TControl *c) { return dynamic_cast<TSkBmpButton *>(c) != nullptr; };
    auto label = [](TControl *c) { return dynamic_cast<TSkLabel *>(c) != nullptr; };
    auto fft = [](TControl *c) { return dynamic_cast<LMyFFTDrawHpLp6dB *>(c) != nullptr; };
    auto xy = [](TControl *c) { return dynamic_cast<TgXYPlot *>(c) != nullptr; };
    // SKGPARAMOUT8 is given in capitals, so this table also checks that lookup ignores case.
    const Row rows[] = {
        {"skgMain", groupBox},       {"skgFunction", groupBox},   {"skgPreset", groupBox},
        {"skgFftGain", groupBox},    {"skgFftMatrix", groupBox},  {"skgParamGeq", groupBox},
        {"skbMenuLink", button},     {"skbMenuGain", button},     {"skbMenuOut8", button},
        {"skbMenuInD", button},      {"lbPstNum", label},         {"lbShowIdNumber", label},
        {"lbConInterface", label},   {"fftDrawGainIn", fft},      {"fftDrawOut8", fft},
        {"fftDrawGeqInD", fft},      {"ipComp", xy},              {"ipGate", xy},
        {"skgFftInA", groupBox},     {"skgParamOut1", groupBox},  {"SKGPARAMOUT8", groupBox},
    };
    for (const Row &r : rows) {
        TControl *c = fmMain->FindControl(r.name);
        ASSERT_NE(c, nullptr) << r.name;
        EXPECT_TRUE(r.is(c)) << r.name;
    }
    // With outputs on channels 4 to 11, output 3 is channel 4 + 2 = 6.
    EXPECT_EQ(fmMain->FindControl("skgfftouT3")->Tag(), 6); // outputs take channels 4-11
    EXPECT_EQ(fmMain->FindControl("noSuchControl"), nullptr);
}

TEST_F(MainWindowTest, TransferPlotsAreSeeded)
{
    Create(DeadPort());
    EXPECT_EQ(SeriesOf(fmMain->ipComp->GetChannel(0)).Count(), 4);
    EXPECT_EQ(SeriesOf(fmMain->ipLimit->GetChannel(0)).Count(), 4);
    EXPECT_EQ(SeriesOf(fmMain->ipGate->GetChannel(0)).Count(), 3);
    EXPECT_DOUBLE_EQ(SeriesOf(fmMain->ipGate->GetChannel(1)).y[0], -90.4);
    EXPECT_DOUBLE_EQ(SeriesOf(fmMain->ipComp->GetChannel(1)).x[0], 19.8);
}

TEST_F(MainWindowTest, ResizeStretchesByTheRules)
{
    Create(DeadPort());
    fmMain->Show();
    auto rect = [](const char *name) { return fmMain->FindControl(name)->BoundsRect(); };
    struct Row {
        int width, height;
        bool scroll;
        int mainW, mainH, gainInW, gainOutL, paramT, presetL, linkL, pitch;
    };
    // The last row returns to the base size and must give the base values again, so stretching is
    // worked out from the size each time and never piles up.
    const Row rows[] = {
        {1118, 720, false, 1112, 629, 530, 550, 292, 10, 1040, 0},
        {1200, 800, false, 1194, 709, 571, 591, 372, 51, 1122, 80},
        // Narrower than the base: scrolls; the horizontal values stay those of the last stretch.
        {1000, 800, true, 1194, 709, 571, 591, 372, 51, 1122, 80},
        {1118, 720, false, 1112, 629, 530, 550, 292, 10, 1040, 0},
    };
    for (const Row &r : rows) {
        fmMain->SetBounds(fmMain->Left(), fmMain->Top(), r.width, r.height);
        const std::string at = std::to_string(r.width) + "x" + std::to_string(r.height);
        // The outer size is the client's plus the frame with its menu bar.
        EXPECT_EQ(fmMain->ClientWidth(), r.width - 10) << at;
        EXPECT_EQ(fmMain->ClientHeight(), r.height - 52) << at;
        EXPECT_EQ(fmMain->AutoScroll(), r.scroll) << at;
        EXPECT_EQ(fmMain->HorzScrollBarVisible(), r.width < 1118) << at;
        EXPECT_EQ(rect("skgMain").Width(), r.mainW) << at;
        EXPECT_EQ(rect("skgMain").Height(), r.mainH) << at;
        EXPECT_EQ(rect("fftDrawGainIn").Width(), r.gainInW) << at;
        EXPECT_EQ(rect("fftDrawGainOut").Left, r.gainOutL) << at;
        EXPECT_EQ(rect("skgParamOut5").Top, r.paramT) << at;
        EXPECT_EQ(rect("skgPreset").Left, r.presetL) << at;
        EXPECT_EQ(rect("skbMenuLink").Left, r.linkL) << at;
        EXPECT_EQ(fmMain->MatrixRowPitch(), r.pitch) << at;
        // Integer division: a height of 720 gives 38, and 800 gives 80 / 9 = 8, so 46.
        EXPECT_EQ(rect("pbMatrix").Top, (r.height - 720) / 9 + 38) << at;
    }
}

TEST_F(MainWindowTest, AnExceptionInAHandlerShowsTheBoxAndTheLoopGoesOn)
{
    Create(DeadPort());
    std::vector<QString> boxes;
    // Exception boxes are collected as strings rather than shown, so the test can count them.
    Application->SetExceptionBoxHandler([&](const QString &m) { boxes.push_back(m); });
    Application->InstallExceptionBox();
    // The handler is replaced and the menu rebuilt so that its entries call the new handler.
    fmMain->SettingID->OnClick = [](TObject *) { throw std::runtime_error("broken handler"); };
    fmMain->MainMenu->Rebuild();
    // Through the menu's own entry: the guard stops the exception.
    GuardHandler("menu", "SettingID", [] { fmMain->SettingID->Click(); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].contains("broken handler"));
    bool later = false;
    // A zero-time timer that fires proves that the event loop still dispatches after the
    // exception.
    QTimer::singleShot(0, [&] { later = true; });
    EXPECT_TRUE(PumpUntil([&] { return later; }, 30000));
    // Both hooks are cleared so that later tests get the default reporting.
    Application->SetExceptionBoxHandler(nullptr);
    SetExceptionReporter(nullptr);
}

// One argument list with the expected result; given and port are checked only when parsing
// succeeds.
struct OptionCase {
    std::vector<const char *> args;
    bool ok;
    bool given;
    uint16_t port;
};

TEST(ConnectOptionTest, OnlyLoopbackIsTaken)
{
    const OptionCase cases[] = {
        {{"tq62edit"}, true, false, 0},
        {{"tq62edit", "--connect", "127.0.0.1:9761"}, true, true, 9761},
        {{"tq62edit", "--connect=127.0.0.2:1"}, true, true, 1},
        {{"tq62edit", "--connect", "192.0.2.1:9761"}, false, false, 0},
        {{"tq62edit", "--connect", "localhost:9761"}, false, false, 0},
        {{"tq62edit", "--connect", "127.0.0.1"}, false, false, 0},
        {{"tq62edit", "--connect", "127.0.0.1:0"}, false, false, 0},
        {{"tq62edit", "--connect", "127.0.0.1:65536"}, false, false, 0},
        {{"tq62edit", "--connect"}, false, false, 0},
        {{"tq62edit", "--other"}, false, false, 0},
    };
    for (const OptionCase &c : cases) {
        ConnectOption o;
        std::string error;
        // argc comes from the vector's size, and the vector's data stands in for argv.
        const bool ok = ParseConnectOption(int(c.args.size()), c.args.data(), o, error);
        // Each case is labelled by its third argument, else its second, else none, so a failure
        // names the input that caused it.
        const std::string row = c.args.size() > 2 ? c.args[2] : (c.args.size() > 1 ? c.args[1] : "none");
        EXPECT_EQ(ok, c.ok) << row;
        // Parsing fails exactly when an error text is set, so no case may fail silently or succeed
        // with an error.
        EXPECT_EQ(ok, error.empty()) << row;
        if (ok) {
            EXPECT_EQ(o.given, c.given) << row;
            EXPECT_EQ(o.port, c.port) << row;
        }
    }
}

} // namespace
