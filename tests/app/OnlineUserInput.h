#pragma once
#include "CM_MCS_CMD.h"
#include "EditorWindows.h"
#include "FirstUpload.h"
#include "Label.h"
#include "LCmd.h"
#include "PresetListForm.h"
#include "PumpEvents.h"
#include "SimFrontEnd.h"
#include "TfmMain.h"
#include "TfmNetwork.h"
#include "UserInput.h"
#include "ValueListEditor.h"

#include <QApplication>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <set>

// The program's windows online with the simulated device, used as a user
// uses them: clicks and keys through the window system at places read from
// the laid-out widgets.
class OnlineUserInput : public testing::Test {
protected:
    void SetUp() override
    {
        TfmMain::connectOption = {true, "127.0.0.1", sim.Port()};
        CreateEditorWindows();
        fmMain->Show();
        // The connect dialog closes a little after the device answered; the
        // upload may end before that.
        ASSERT_TRUE(PumpUntil([] { return FirstUploadEnded(fmMain->MainLink()) && !fmNetwork->Visible(); }, 30000))
            << "online " << fmMain->MainLink().IsOnline() << ", sequence "
            << int(fmMain->MainLink().GetSequence()) << ", level polling " << fmMain->MainLink().IsLevelPolling()
            << ", connect window " << fmNetwork->Visible() << " showing \""
            << fmNetwork->lblScan->Caption().toStdString() << "\"";
        UserInput::Render();
    }
    void TearDown() override
    {
        DestroyEditorWindows();
        TfmMain::connectOption = {};
    }
    // Codes of the frames the device received, polls and level requests left out.
    std::set<int> SentCodes() const
    {
        std::set<int> codes;
        for (const ByteVector &f : sim.Frames())
            if (f.size() > CommandFrame::kCodeByte && f[CommandFrame::kCodeByte] != CMD_POLL &&
                f[CommandFrame::kCodeByte] != CMD_LEVELS)
                codes.insert(f[CommandFrame::kCodeByte]);
        return codes;
    }
    static QWidget *Window(TCustomForm *form) { return form->WindowWidget(); }
    static QWidget *MainWidget(const char *name)
    {
        auto *c = dynamic_cast<TWinControl *>(fmMain->FindControl(name));
        return c ? c->Widget() : nullptr;
    }
    // The window the user's keys go to: the active one.
    static QWidget *KeyWindow(TCustomForm *fallback)
    {
        QWidget *active = QApplication::activeWindow();
        return active ? active : Window(fallback);
    }
    // Clears the device's frames and opens the preset list by its main-window button.
    void OpenList(const char *button, TPresetListForm *list)
    {
        sim.ClearFrames();
        ASSERT_TRUE(UserInput::Click(MainWidget(button)));
        ASSERT_TRUE(PumpUntil([&] { return list->Visible(); }, 30000));
        UserInput::Render();
    }
    // A click on list row `row` (0 the first key row) where the list draws it.
    static void ClickRow(TPresetListForm *list, int row)
    {
        QTableWidget *table = list->vledPresetName->Table();
        const QRect cell = table->visualRect(table->model()->index(row, 1));
        ASSERT_FALSE(cell.isEmpty());
        QWidget *top = Window(list);
        UserInput::ClickAt(top, table->viewport()->mapTo(top, cell.center()));
    }

    SimTcp sim;
};
