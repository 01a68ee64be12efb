// A form whose edit has the focus is moved by the program: placed into a
// panel of another window, or taken out of it to be a window again. Taken
// out of its window, the edit gives up the focus, and its OnExit (after a
// question, or at once) gives the focus back to it, as a check of the typed
// value does, while the move is still under way. No window may go on
// recording as focused a widget it no longer holds: once the form is freed,
// a change of the active window would read it.
#include "Edit.h"
#include "Form.h"
#include "Panel.h"
#include "Timer.h"

#include "ControlPlaces.h"
#include "PumpEvents.h"
#include "QuestionClosedByTimer.h"
#include "RealInput.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

#include <string>

namespace {

// Every top-level window whose record of a focused widget names one it does
// not hold, by class.
std::string WindowsRecordingOutside()
{
    std::string found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (QWidget *f = w->focusWidget(); f && f != w && !w->isAncestorOf(f))
            found += std::string(" ") + w->metaObject()->className() + " records a " + f->metaObject()->className();
    return found;
}

struct MovedFormRow {
    const char *name;
    bool outOfThePanel; // the form starts in the panel and becomes a window (else the other way)
    bool asks;          // OnExit asks in a message box before it takes the focus back
};

class MovedFormFocus : public ::testing::TestWithParam<MovedFormRow> {};

TEST_P(MovedFormFocus, NoWindowRecordsTheMovedEditOnceItIsFreed)
{
    const MovedFormRow &row = GetParam();
    auto *holder = new TForm(nullptr);
    holder->SetBounds(40, 40, 300, 220);
    auto *panel = Place<TPanel>(holder, holder, Rect(10, 10, 280, 180));
    auto *moved = new TForm(nullptr);
    moved->SetBounds(380, 40, 200, 120);
    auto *edit = Place<TEdit>(moved, moved, Rect(10, 10, 110, 34));
    if (row.outOfThePanel) {
        moved->SetParent(panel);
        moved->SetBounds(10, 10, 200, 120);
    }
    holder->Show();
    moved->Show();
    const QPointer<QWidget> holderWindow = holder->WindowWidget();
    ASSERT_TRUE(RealInput::Activate(moved->WindowWidget()->window())) << "the edit's window never took the activation";
    ASSERT_TRUE(RealInput::Click(edit));
    ASSERT_TRUE(PumpUntil([&] { return edit->Focused(); })) << "the click gave the edit no focus";

    int exits = 0;
    edit->OnExit = [&](TObject *) {
        if (++exits > 1)
            return;
        if (row.asks)
            AskClosedByTimer(true);
        edit->SetFocus();
    };
    // A timer of the holder's moves the form.
    auto *timer = new TTimer(holder);
    timer->SetInterval(1);
    bool moves = false;
    timer->OnTimer = [&](TObject *) {
        timer->SetEnabled(false);
        moved->SetParent(row.outOfThePanel ? nullptr : panel);
        moves = true;
    };
    ASSERT_TRUE(PumpUntil([&] { return moves; })) << "the timer never moved the form";
    EXPECT_GE(exits, 1) << "the edit never gave up the focus";
    EXPECT_EQ(moved->Parent(), row.outOfThePanel ? nullptr : panel);
    EXPECT_EQ(WindowsRecordingOutside(), "");

    // Freed where it stands, the form takes the edit along; the activation
    // then moves to the holder.
    delete moved;
    ASSERT_TRUE(PumpUntilQuiet(50));
    EXPECT_EQ(WindowsRecordingOutside(), "");
    ASSERT_TRUE(RealInput::Activate(holderWindow)) << "the holder never took the activation";
    ASSERT_TRUE(PumpUntilQuiet(50));
    delete holder;
    ASSERT_TRUE(PumpUntilQuiet(50));
}

const MovedFormRow kMovedFormRows[] = {
    {"IntoThePanel", false, false},
    {"IntoThePanelAfterAQuestion", false, true},
    {"OutOfThePanel", true, false},
    {"OutOfThePanelAfterAQuestion", true, true},
};

INSTANTIATE_TEST_SUITE_P(Moved, MovedFormFocus, ::testing::ValuesIn(kMovedFormRows),
                         [](const ::testing::TestParamInfo<MovedFormRow> &info) { return std::string(info.param.name); });

} // namespace
