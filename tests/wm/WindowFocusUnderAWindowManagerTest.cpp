#include <gtest/gtest.h>

#include "Application.h"
#include "Button.h"
#include "CommandClasses.h"
#include "EditorWindowsFixture.h"
#include "FirstUpload.h"
#include "LUnitControl.h"
#include "MainDialogs.h"
#include "Menus.h"
#include "PumpEvents.h"
#include "TfmChNameList.h"
#include "TfmFactory.h"
#include "TfmInformation.h"
#include "TfmLockPassWord.h"
#include "TfmLockSetup.h"
#include "TfmMain.h"
#include "TfmNetwork.h"
#include "Timer.h"
#include "XInput.h"

#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <set>

// Windows that the program opens by itself, from a timer or on the device's
// answer, under a window manager (openbox): each takes the keyboard focus as
// it opens, so the key the user presses next reaches it. The user's keys and
// clicks go through the X server, where the focus decides which window gets them.
namespace {

// The message box the program shows now (nullptr: none).
QMessageBox *ShownMessageBox()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
    return nullptr;
}

class FocusUnderAManager : public EditorWindowsFixture {
protected:
    void Start()
    {
        CreateWindows(sim.Port());
        fmMain->Show();
        ASSERT_TRUE(PumpUntil([] { return FirstUploadEnded(fmMain->MainLink()); }));
    }
    static MainDialogs &Dialogs() { return *fmMain->Dialogs(); }
    // A click on the entry `item` of the main window's menu bar.
    static bool ClickBar(TMenuItem *item) { return XInput::ClickBar(fmMain->MainMenu->Bar(), item); }
    bool Locked() { return sim.WithSim([](SimProcessor &s) { return s.locked; }); }

    SimTcp sim;
};

} // namespace

// Lock with password 1234, connect again and unlock with 9999 and Enter, try
// after try: the "Password Error!!" box takes the focus each time, so Enter
// closes it, and the password window has the focus back for the next try.
TEST_F(FocusUnderAManager, ThePasswordErrorBoxTakesTheFocusEveryTry)
{
    Start();
    if (HasFatalFailure())
        return;
    TfmLockSetup *lock = Dialogs().fmLockSetup;
    ASSERT_TRUE(ClickBar(fmMain->Lock));
    ASSERT_TRUE(PumpUntil([&] { return lock->Visible(); }));
    ASSERT_TRUE(XInput::WaitFocus(lock->WindowWidget())) << "the lock window has no focus: " << XInput::FocusName();
    XInput::Type("1234");
    XInput::Key("Return");
    ASSERT_TRUE(PumpUntil([&] { return Locked() && !lock->Visible() && !fmMain->MainLink().HasLink(); }));

    // The link button scans again; the locked device asks for its password.
    ASSERT_TRUE(XInput::Click(fmMain->FindControl("skbMenuLink")));
    TfmLockPassWord *unlock = Dialogs().fmLockPassWord;
    ASSERT_TRUE(PumpUntil([&] { return unlock->Visible(); }));
    QWidget *unlockWindow = unlock->WindowWidget();
    ASSERT_TRUE(XInput::WaitFocus(unlockWindow))
        << "the password window opened without the focus: " << XInput::FocusName();

    for (int attempt = 1; attempt <= 8; ++attempt) {
        SCOPED_TRACE(attempt);
        XInput::Type("9999");
        XInput::Key("Return");
        QMessageBox *box = nullptr;
        ASSERT_TRUE(PumpUntil([&] { return (box = ShownMessageBox()) != nullptr; }));
        EXPECT_EQ(box->text(), "Password Error!!");
        ASSERT_TRUE(XInput::WaitFocus(box)) << "the box opened without the focus: " << XInput::FocusName();
        XInput::Key("Return");
        ASSERT_TRUE(PumpUntil([] { return !ShownMessageBox(); })) << "Enter left the box open";
        ASSERT_TRUE(XInput::WaitFocus(unlockWindow))
            << "the password window did not get the focus back: " << XInput::FocusName();
    }
    EXPECT_TRUE(Locked());
}

// The device goes away as it gets the password: the password window closes
// with the link, no time-out box follows it, and the connect window that
// comes back takes the focus, whose Rescan connects again for the next try.
TEST_F(FocusUnderAManager, TheConnectWindowTakesTheFocusAsThePasswordWindowClosesWithTheLink)
{
    sim.WithSim([](SimProcessor &s) {
        s.locked = true;
        s.password = {'1', '2', '3', '4'};
        return 0;
    });
    sim.knobs.hangUpOnCode = CM_MCS_PASS_SUBMIT::kCode;
    CreateWindows(sim.Port());
    fmMain->Show();
    TfmLockPassWord *unlock = Dialogs().fmLockPassWord;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        if (attempt > 1) {
            ASSERT_TRUE(PumpUntil([] { return fmNetwork->Visible() && fmNetwork->btnOK->Enabled(); }));
            ASSERT_TRUE(XInput::Click(fmNetwork->btnOK));
        }
        ASSERT_TRUE(PumpUntil([&] { return unlock->Visible(); }));
        ASSERT_TRUE(XInput::WaitFocus(unlock->WindowWidget()))
            << "the password window opened without the focus: " << XInput::FocusName();
        XInput::Type("9999");
        XInput::Key("Return");
        ASSERT_TRUE(PumpUntil([&] { return fmNetwork->Visible() && !unlock->Visible(); }))
            << "the lost link did not bring the connect window in place of the password window";
        EXPECT_FALSE(unlock->tmCheck->Enabled()) << "the password's checks run on behind the closed window";
        EXPECT_EQ(ShownMessageBox(), nullptr);
        ASSERT_TRUE(XInput::WaitFocus(fmNetwork->WindowWidget()))
            << "the connect window did not get the focus: " << XInput::FocusName();
    }
}

// Every message window, and every dialog the program opens on a device's
// answer, opened as the program opens it (from the event loop, with no
// click before it), over the main window and over a dialog the user has
// open: it takes the focus each time, Return or Escape on the keyboard
// closes it, and the window below gets the focus back.
TEST_F(FocusUnderAManager, EveryWindowTheProgramOpensTakesTheFocusAndGivesItBack)
{
    Start();
    if (HasFatalFailure())
        return;
    MainDialogs &d = Dialogs();
    auto form = [](TCustomForm *f) {
        return [f]() -> QWidget * { return f->Visible() ? f->WindowWidget() : nullptr; };
    };
    const struct {
        const char *name;
        std::function<void()> open;
        std::function<QWidget *()> shown;
        const char *closeKey;
    } windows[] = {
        {"information window", [] { fmMain->ShowInformation("Check the cable", {}); }, form(fmInformation), "Return"},
        {"message box", [] { fmMain->ShowMessageBox("Check Time Out!"); }, ShownMessageBox, "Return"},
        {"exception box", [] { Application->ShowException("Access violation"); }, ShownMessageBox, "Return"},
        {"factory confirmation", [] { fmMain->ShowFactoryConfirmation(); }, form(d.fmFactory.Get()), "Escape"},
    };
    const struct {
        const char *name;
        TCustomForm *dialog; // open below the window (nullptr: the main window alone)
    } belows[] = {{"over the main window", nullptr}, {"over the channel names", d.fmChNameList.Get()}};
    for (const auto &below : belows) {
        SCOPED_TRACE(below.name);
        QWidget *back = fmMain->WindowWidget();
        if (below.dialog) {
            ASSERT_TRUE(ClickBar(fmMain->ChNameList));
            ASSERT_TRUE(PumpUntil([&] { return below.dialog->Visible(); }));
            back = below.dialog->WindowWidget();
        }
        ASSERT_TRUE(XInput::WaitFocus(back)) << XInput::FocusName();
        for (const auto &w : windows) {
            SCOPED_TRACE(w.name);
            for (int attempt = 1; attempt <= 5; ++attempt) {
                SCOPED_TRACE(attempt);
                QTimer::singleShot(0, w.open);
                QWidget *window = nullptr;
                ASSERT_TRUE(PumpUntil([&] { return (window = w.shown()) != nullptr; }));
                ASSERT_TRUE(XInput::WaitFocus(window)) << "it opened without the focus: " << XInput::FocusName();
                XInput::Key(w.closeKey);
                ASSERT_TRUE(PumpUntil([&] { return !w.shown(); })) << "the key left it open";
                ASSERT_TRUE(XInput::WaitFocus(back)) << "the focus did not come back: " << XInput::FocusName();
            }
        }
        if (below.dialog) {
            XInput::Key("Escape");
            ASSERT_TRUE(PumpUntil([&] { return !below.dialog->Visible(); }));
        }
    }
}

namespace {
// The block numbers of the parameter-block requests the device received.
std::set<int> RequestedBlocks(const SimTcp &sim)
{
    std::set<int> blocks;
    for (const ByteVector &f : sim.Frames())
        if (f.size() > CommandFrame::kCodeByte + 1 && f[CommandFrame::kCodeByte] == CMD_GET_PARAMETER_BLOCK)
            blocks.insert(f[CommandFrame::kCodeByte + 1]);
    return blocks;
}
} // namespace

// A wrong password: "Password Error!!" is up over the unlock window when the
// link is lost. The unlock window closes and takes its box along; the user
// scans again, the unlock window opens again over nothing of the first, and
// the right password brings the editor online with every parameter block.
TEST_F(FocusUnderAManager, TheUnlockWindowLostUnderItsErrorBoxOpensAgainAndUnlocks)
{
    sim.WithSim([](SimProcessor &s) {
        s.locked = true;
        s.password = {'A', 'B', 0, 0};
        return 0;
    });
    CreateWindows(sim.Port());
    fmMain->Show();
    TfmLockPassWord *unlock = Dialogs().fmLockPassWord;
    ASSERT_TRUE(PumpUntil([&] { return unlock->Visible(); }));
    QWidget *unlockWindow = unlock->WindowWidget();
    ASSERT_TRUE(XInput::WaitFocus(unlockWindow)) << "the unlock window opened without the focus: " << XInput::FocusName();
    XInput::Type("XY");
    XInput::Key("Return");
    QMessageBox *box = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (box = ShownMessageBox()) != nullptr; })) << "no box for the wrong password";
    EXPECT_EQ(box->text(), "Password Error!!");

    // The device hangs up with the box up.
    sim.HangUp();
    ASSERT_TRUE(PumpUntil([&] { return !unlock->Visible() && fmNetwork->Visible(); }))
        << "the unlock window stayed over the lost link";
    EXPECT_TRUE(PumpUntil([] { return !ShownMessageBox(); })) << "the box stayed up over the closed unlock window";

    // The user scans again: the device asks for its password once more.
    sim.ClearFrames();
    ASSERT_TRUE(PumpUntil([] { return fmNetwork->btnOK->Enabled(); }));
    ASSERT_TRUE(XInput::Click(fmNetwork->btnOK));
    ASSERT_TRUE(PumpUntil([&] { return unlock->Visible(); })) << "the scan found no locked device";
    EXPECT_EQ(QApplication::activeModalWidget(), unlockWindow);
    ASSERT_TRUE(XInput::WaitFocus(unlockWindow))
        << "the unlock window opened again without the focus: " << XInput::FocusName();
    XInput::Type("AB");
    XInput::Key("Return");
    ASSERT_TRUE(PumpUntil([] { return FirstUploadEnded(fmMain->MainLink()) && !fmNetwork->Visible(); }, 120000))
        << "not online after the right password; " << RequestedBlocks(sim).size() << " blocks asked for";
    EXPECT_FALSE(Locked());
    EXPECT_EQ(RequestedBlocks(sim).size(), size_t(LUnitControl::kBlockCount));
    EXPECT_FALSE(unlock->Visible());
    EXPECT_EQ(ShownMessageBox(), nullptr);
}
