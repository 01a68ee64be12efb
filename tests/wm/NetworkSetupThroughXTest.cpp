#include <gtest/gtest.h>

#include "Button.h"
#include "Edit.h"
#include "IdleTime.h"
#include "MainDialogs.h"
#include "NetworkSetupEnter.h"
#include "OfflineUserInput.h"
#include "PumpEvents.h"
#include "TfmMain.h"
#include "TfmNetworkSetup.h"
#include "XInput.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The network setup opened from the menu bar and typed into through the X
// server, under a window manager and without one (see CMakeLists.txt): keys
// go to whichever window the server gives the focus, as a user's do.
namespace {

class NetworkSetupThroughX : public OfflineUserInput {
protected:
    // What the server and the manager sent back is handled.
    static void Settle()
    {
        UserInput::Render();
        PumpUntilIdle({}, 60);
        PumpUntilQuiet(60);
    }
    // The dialog opened by a click on its title in the menu bar, holding the keyboard.
    void Open()
    {
        ASSERT_TRUE(XInput::WaitFocus(fmMain->WindowWidget())) << XInput::FocusName();
        ASSERT_TRUE(XInput::ClickBar(fmMain->MainMenu->Bar(), fmMain->NetworkSetup));
        ASSERT_TRUE(PumpUntil([] { return Dialog()->Visible(); }));
        ASSERT_TRUE(XInput::WaitFocus(Dialog()->WindowWidget())) << "it opened without the keyboard: " << XInput::FocusName();
        Settle();
    }
    // A click into the edit, its text selected and Typed over it.
    static void TypeInto(TEdit *Edit, const char *Typed)
    {
        ASSERT_TRUE(XInput::Click(Edit));
        ASSERT_TRUE(PumpUntil([Edit] { return Edit->Focused(); })) << "the click gave it no focus";
        ASSERT_TRUE(XInput::KeyHere("ctrl+a"));
        XInput::Type(Typed);
        ASSERT_TRUE(PumpUntil([Edit, Typed] { return Edit->Text() == Typed; })) << "it shows " << Edit->Text().toStdString();
    }
    static TfmNetworkSetup *Dialog() { return fmMain->Dialogs()->fmNetworkSetup; }
};

} // namespace

// Enter in an address octet or in the ID puts the value in range and selects
// it, storing nothing and leaving the dialog open; Escape closes it as Exit
// does. Enter on the Set button, reached with Tab, sets.
TEST_F(NetworkSetupThroughX, EnterInAFieldOnlyPutsItInRangeAndSetIsTheButtons)
{
    const uint32_t address = fmMain->DeviceAddress();
    const int id = fmMain->MainLink().GetDeviceId();
    Open();
    if (HasFatalFailure())
        return;
    TfmNetworkSetup *setup = Dialog();
    for (const NetworkSetupEnter &r : NetworkSetupEnters(setup)) {
        SCOPED_TRACE(r.edit->Name().toStdString() + " " + r.typed);
        TypeInto(r.edit, r.typed);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(XInput::KeyHere("Return"));
        Settle();
        ExpectOnlyPutInRange(setup, r, address, id);
        if (HasFatalFailure())
            return;
    }
    ASSERT_TRUE(XInput::KeyHere("Escape"));
    ASSERT_TRUE(PumpUntil([setup] { return !setup->Visible(); })) << "Escape left the dialog open";
    EXPECT_EQ(fmMain->DeviceAddress(), address);
    EXPECT_EQ(fmMain->MainLink().GetDeviceId(), id);
    Settle();

    // Opened again it shows the stored address; the ID typed and set.
    Open();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(setup->edIp[3]->Text(), QString::number(address & 0xFF));
    TypeInto(setup->edId, "12");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(XInput::KeyHere("Return"));
    Settle();
    ASSERT_TRUE(setup->Visible());
    for (int i = 0; i < 10 && !setup->bnSet->Focused(); ++i)
        ASSERT_TRUE(XInput::KeyHere("Tab"));
    ASSERT_TRUE(setup->bnSet->Focused());
    ASSERT_TRUE(XInput::KeyHere("Return"));
    ASSERT_TRUE(PumpUntil([setup] { return !setup->Visible(); })) << "Enter on Set left the dialog open";
    EXPECT_EQ(fmMain->MainLink().GetDeviceId(), 12);
    EXPECT_EQ(fmMain->DeviceAddress(), address);
}

// An ID typed and never set is gone when the dialog opens again, however the
// dialog went: by the window's close (the title bar's close box, asked of the
// manager where one runs) as by Exit. Set then keeps the device's ID.
TEST_F(NetworkSetupThroughX, AnIdTypedAndNotSetIsGoneWhenTheDialogOpensAgain)
{
    const int id = fmMain->MainLink().GetDeviceId();
    TfmNetworkSetup *setup = Dialog();
    const std::vector<std::pair<const char *, std::function<void()>>> closers = {
        {"the window's close", [setup] { ASSERT_TRUE(XInput::CloseByManager(setup->WindowWidget()->winId())); }},
        {"Exit", [setup] { ASSERT_TRUE(XInput::Click(setup->bnExit)); }},
    };
    for (const auto &[name, close] : closers) {
        SCOPED_TRACE(name);
        Open();
        if (HasFatalFailure())
            return;
        TypeInto(setup->edId, "12");
        if (HasFatalFailure())
            return;
        close();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(PumpUntil([setup] { return !setup->Visible(); })) << "the dialog stayed open";
        Settle();
        EXPECT_EQ(fmMain->MainLink().GetDeviceId(), id);
        Open();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(setup->edId->Text(), QString::number(id)) << "the ID typed and not set is back";
        ASSERT_TRUE(XInput::Click(setup->bnSet));
        ASSERT_TRUE(PumpUntil([setup] { return !setup->Visible(); })) << "Set left the dialog open";
        Settle();
        EXPECT_EQ(fmMain->MainLink().GetDeviceId(), id);
    }
}
