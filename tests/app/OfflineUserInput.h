#pragma once
#include "Button.h"
#include "EditorWindowsFixture.h"
#include "FileDialogs.h"
#include "Menus.h"
#include "PumpEvents.h"
#include "TfmNetwork.h"
#include "UserInput.h"

#include <QStringList>

// Shows the main window of windows made offline and goes on as a user does:
// the connect dialog that the start opens over it finds nothing, and the user
// clicks Demo. Until then the dialog takes the user's clicks.
inline void ShowMainWindowOffline()
{
    fmMain->Show();
    ASSERT_TRUE(PumpUntil([] { return fmNetwork->Visible() && fmNetwork->btnExit->Enabled(); }, 30000));
    UserInput::Render();
    ASSERT_TRUE(UserInput::Click(fmNetwork->btnExit));
    ASSERT_FALSE(fmNetwork->Visible());
    UserInput::Render();
}

// The program's windows offline, as a user finds them: the connect dialog
// has found nothing and the user clicked Demo.
class OfflineUserInput : public OfflineEditorWindows {
protected:
    void SetUp() override
    {
        OfflineEditorWindows::SetUp();
        ShowMainWindowOffline();
    }
    void TearDown() override
    {
        TFileDialog::Runner = nullptr;
        OfflineEditorWindows::TearDown();
    }
    static TControl *Main(const char *name) { return fmMain->FindControl(name); }
    static bool Choose(TMenuItem *item) { return UserInput::ChooseMenu(fmMain->MainMenu->Bar(), item); }
};
