// A key held down on the server's keyboard since before a question opened,
// as a user holds it, the server repeating it into the question: the
// question neither closes nor confirms, the device gets nothing, the model
// keeps its values and the program runs on. The key let up and pressed
// again then acts as ever. Each question opened as its user opens it, the
// key going down on the way: the EQ reset by a click on its button while
// the key is held in the main window, the exit question by the held key
// itself on its menu entry.
#include <gtest/gtest.h>

#include "AllSentArrived.h"
#include "CommandClasses.h"
#include "LUnitControl.h"
#include "MainDialogs.h"
#include "Menus.h"
#include "OnlineUserInput.h"
#include "TfmExit.h"
#include "TfmPeqRst.h"
#include "XInput.h"

#include <QMenu>
#include <QMenuBar>

#include <functional>

namespace {

class HeldKey : public OnlineUserInput {
protected:
    void SetUp() override
    {
        OnlineUserInput::SetUp();
        // Quiet between the steps: the device's frames are the steps' own.
        fmMain->MainLink().StopLevelPolling();
    }
    void TearDown() override
    {
        TCustomForm::ModalRunner = nullptr;
        OnlineUserInput::TearDown();
    }
    static MainDialogs *Dialogs() { return fmMain->Dialogs(); }
};

// The key goes down in the main window; the EQ reset is clicked open while it repeats.
bool OpenEqReset(const char *Key)
{
    if (!XInput::Click(fmMain->FindControl("skbMenuGeq")) ||
        !PumpUntil([] { return fmMain->FindControl("ldbEqResetGeqInA")->Visible(); }))
        return false;
    UserInput::Render();
    XInput::Press(Key);
    return XInput::Click(fmMain->FindControl("ldbEqResetGeqInA"));
}

// The menu opened by a click on its title, the pointer rests on the entry,
// and the key goes down on it.
bool ChooseHeld(TMenuItem *Item, const char *Key)
{
    const QStringList path = UserInput::PathOf(Item);
    QMenuBar *bar = fmMain->MainMenu->Bar();
    QAction *title = path.size() == 2 ? UserInput::ShownAction(bar->actions(), path[0]) : nullptr;
    if (!title)
        return false;
    XInput::ClickAt(bar->mapToGlobal(bar->actionGeometry(title).center()));
    QMenu *menu = title->menu();
    QAction *entry = nullptr;
    if (!menu || !PumpUntil([menu] { return menu->isVisible(); }) ||
        !(entry = UserInput::ShownAction(menu->actions(), path[1])))
        return false;
    const QPoint at = menu->mapToGlobal(menu->actionGeometry(entry).center());
    XInput::Run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y())});
    if (!PumpUntil([menu, entry] { return menu->activeAction() == entry; }))
        return false;
    XInput::Press(Key);
    return true;
}

TEST_F(HeldKey, AQuestionTakesNoKeyHeldSinceBeforeItOpened)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display";
    LUnitControl &model = fmMain->Model();
    const uint16_t flat = LUnitControl::GetDefaultGeqBand(0, 4), moved = uint16_t(flat + 12);
    struct Row {
        const char *what, *held; // the key held, by its X name
        std::function<bool()> open;
        std::function<TCustomForm *()> question;
        const char *again; // pressed once the held key is up
        bool resets;       // whether that press resets the EQ
    };
    const auto eqReset = [] { return static_cast<TCustomForm *>(Dialogs()->fmPeqRst); };
    const Row rows[] = {
        {"EQ reset, Enter held", "Return", [] { return OpenEqReset("Return"); }, eqReset, "Return", true},
        {"EQ reset, space held", "space", [] { return OpenEqReset("space"); }, eqReset, "Return", true},
        {"exit question, Enter held on its menu entry", "Return", [] { return ChooseHeld(fmMain->Exit, "Return"); },
         [] { return static_cast<TCustomForm *>(fmExit); }, "Escape", false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        // A band away from flat, so that a reset shows in the model.
        model.SetGeqBand(0, 4, moved);
        fmMain->RefreshAllPages();
        ASSERT_TRUE(XInput::WaitFocus(fmMain->WindowWidget())) << XInput::FocusName();
        ASSERT_TRUE(AllSentArrived(fmMain->MainLink()));
        sim.ClearFrames();
        TCustomForm *question = r.question();
        XInput::KeysHere keys(r.held == std::string("space") ? Qt::Key_Space : Qt::Key_Return);
        bool asked = false;
        // The question is up (a modal one in its modal loop): the held key,
        // then the key pressed again.
        const auto ask = [&] {
            asked = true;
            if (XInput::WaitFocus(question->WindowWidget())) {
                // Some repeats handed to the question's window.
                const int before = keys.presses;
                EXPECT_TRUE(PumpUntil([&] { return keys.presses >= before + 3 || !question->Visible(); }))
                    << "the key did not repeat";
            }
            XInput::Release(r.held);
            EXPECT_TRUE(PumpUntil([&] { return keys.releases > 0; })) << "the release did not come";
            ASSERT_TRUE(AllSentArrived(fmMain->MainLink()));
            EXPECT_TRUE(question->Visible() && question->ModalResult() == mrNone) << "the held key closed the question";
            EXPECT_TRUE(SentCodes().empty()) << "the held key confirmed the question";
            EXPECT_EQ(model.GetGeqBand(0, 4), moved) << "the held key reset the EQ";
            EXPECT_TRUE(fmMain->Visible()) << "the held key closed the program";
            EXPECT_TRUE(XInput::Viewable(question->WindowWidget())) << "its window left the screen";
            ASSERT_TRUE(XInput::WaitFocus(question->WindowWidget())) << XInput::FocusName();
            EXPECT_TRUE(XInput::KeyHere(r.again));
            EXPECT_TRUE(PumpUntil([&] { return !question->Visible() || question->ModalResult() != mrNone; }))
                << r.again << " left it open";
        };
        TCustomForm::ModalRunner = [&](TCustomForm &Form) {
            if (&Form == question)
                ask();
        };
        ASSERT_TRUE(r.open()) << "the question was not asked";
        EXPECT_TRUE(PumpUntil([&] { return asked || question->Visible(); })) << "the question did not open";
        if (!asked && question->Visible())
            ask();
        TCustomForm::ModalRunner = nullptr;
        if (XInput::Held(r.held))
            XInput::Release(r.held);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(PumpUntil([question] { return !question->Visible(); }));
        EXPECT_TRUE(PumpUntil([question] { return !XInput::Viewable(question->WindowWidget()); }))
            << "hidden, its window stays on the screen";
        ASSERT_TRUE(AllSentArrived(fmMain->MainLink()));
        EXPECT_TRUE(fmMain->Visible());
        EXPECT_EQ(model.GetGeqBand(0, 4), r.resets ? flat : moved);
        EXPECT_EQ(SentCodes().count(CM_MCS_GEQ::kCode), r.resets ? 1u : 0u);
    }
}

// A key that closed the question on its press, its release sent to the
// closed window after it (as xdotool sends the release of a key whose window
// closed on the press, however late the program closed it): the server holds
// the key and repeats it. Opened again, the question takes none of the
// repeats, and takes the key as its user gives it once more: typed, or sent as xdotool sends it (the server
// then lets the key go), or sent to it by another program.
TEST_F(HeldKey, AKeyWhoseReleaseWentToTheClosedQuestionActsWhenPressedAgain)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display";
    LUnitControl &model = fmMain->Model();
    const uint16_t flat = LUnitControl::GetDefaultGeqBand(0, 4), moved = uint16_t(flat + 12);
    TCustomForm *question = Dialogs()->fmPeqRst;
    enum How { Typed, AsXdotool, Sent };
    struct Row {
        const char *what, *key; // the key, by its X name
        How again;              // how the key comes the second time
        bool resets;            // whether the key resets the EQ
    };
    const Row rows[] = {
        {"Enter, typed again", "Return", Typed, true},
        {"Enter, sent again as xdotool sends it", "Return", AsXdotool, true},
        {"Enter, sent again by another program", "Return", Sent, true},
        {"Escape, typed again", "Escape", Typed, false},
        {"Escape, sent again as xdotool sends it", "Escape", AsXdotool, false},
        {"Escape, sent again by another program", "Escape", Sent, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        for (const bool again : {false, true}) {
            SCOPED_TRACE(again ? "second opening" : "first opening");
            model.SetGeqBand(0, 4, moved);
            fmMain->RefreshAllPages();
            ASSERT_TRUE(XInput::WaitFocus(fmMain->WindowWidget())) << XInput::FocusName();
            ASSERT_TRUE(AllSentArrived(fmMain->MainLink()));
            sim.ClearFrames();
            ASSERT_TRUE(XInput::Click(fmMain->FindControl("skbMenuGeq")) &&
                        PumpUntil([] { return fmMain->FindControl("ldbEqResetGeqInA")->Visible(); }));
            UserInput::Render();
            ASSERT_TRUE(XInput::Click(fmMain->FindControl("ldbEqResetGeqInA")));
            ASSERT_TRUE(PumpUntil([&] { return question->Visible(); })) << "the question did not open";
            ASSERT_TRUE(XInput::WaitFocus(question->WindowWidget())) << XInput::FocusName();
            const WId window = question->WindowWidget()->winId();
            if (!again) {
                // Pressed on the server's keyboard, released to the closed window.
                XInput::Press(r.key);
                ASSERT_TRUE(PumpUntil([&] { return !question->Visible(); })) << "the press left it open";
                ASSERT_TRUE(XInput::SendRelease(window, r.key));
                ASSERT_TRUE(XInput::Held(r.key)) << "the server let the key go";
            } else {
                // The server's repeats come, and leave it open.
                XInput::KeysHere keys(r.key == std::string("Return") ? Qt::Key_Return : Qt::Key_Escape);
                EXPECT_TRUE(PumpUntil([&] { return keys.presses >= 3 || !question->Visible(); }))
                    << "the key did not repeat";
                EXPECT_TRUE(question->Visible()) << "the repeats closed it";
                if (r.again == Sent) {
                    EXPECT_TRUE(XInput::SendKey(window, r.key));
                } else {
                    if (r.again == AsXdotool)
                        XInput::KeyToWindow(window, r.key);
                    else
                        XInput::Key(r.key);
                    EXPECT_FALSE(XInput::Held(r.key)) << "the server still holds the key";
                }
                EXPECT_TRUE(PumpUntil([&] { return !question->Visible(); })) << "the key left it open";
                // A key sent by another program leaves the server's hold, whose
                // repeats never let the program rest: the user lets it go.
                if (r.again == Sent && XInput::Held(r.key))
                    XInput::Release(r.key);
            }
            ASSERT_TRUE(AllSentArrived(fmMain->MainLink()));
            EXPECT_EQ(model.GetGeqBand(0, 4), r.resets ? flat : moved);
            EXPECT_EQ(SentCodes().count(CM_MCS_GEQ::kCode), r.resets ? 1u : 0u);
            if (question->Visible())
                UserInput::Click(Dialogs()->fmPeqRst->btnCancel);
        }
        if (XInput::Held(r.key))
            XInput::Release(r.key);
        if (HasFatalFailure())
            return;
    }
}

} // namespace
