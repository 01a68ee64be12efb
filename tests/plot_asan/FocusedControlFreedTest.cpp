// A timer frees the focused edit of a form, or the panel that holds it. The
// next edit would take the focus as the freed one's widget hides, and its
// OnEnter, run inside that destructor, asks a question while the form is
// freed: the form's owner loop would free the half-destroyed edit again. A
// control being destroyed runs no handler of another: the form is left with
// no focused control, nothing is entered, until the user moves the focus.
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
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

enum class TFocusedFreed { Edit, Panel };
enum class TEnterAsks { Nothing, Form, MessageBox };

struct FocusedFreedRow {
    const char *name;
    TFocusedFreed freed;
    TEnterAsks asks;
};

class FocusedControlFreed : public ::testing::TestWithParam<FocusedFreedRow> {};

TEST_P(FocusedControlFreed, NothingIsEnteredUntilTheUserMovesTheFocus)
{
    const FocusedFreedRow &row = GetParam();
    auto *form = new TForm(nullptr);
    form->SetBounds(40, 40, 260, 200);
    auto *panel = Place<TPanel>(form, form, Rect(0, 0, 260, 60));
    auto *first = Place<TEdit>(form, panel, Rect(10, 10, 110, 34));
    auto *next = Place<TEdit>(form, form, Rect(10, 100, 110, 124));
    const QPointer<QWidget> window = form->WindowWidget();

    bool destroying = false, enteredWhileDestroying = false;
    int entered = 0;
    next->OnEnter = [&](TObject *) {
        ++entered;
        if (!destroying)
            return;
        enteredWhileDestroying = true;
        if (row.asks == TEnterAsks::Nothing)
            return;
        QTimer::singleShot(30, [&form] { delete std::exchange(form, nullptr); });
        AskClosedByTimer(row.asks == TEnterAsks::MessageBox);
    };

    form->Show();
    ASSERT_TRUE(RealInput::Activate(window)) << "the form never took the activation";
    ASSERT_TRUE(RealInput::Click(first));
    ASSERT_TRUE(PumpUntil([&] { return first->Focused(); })) << "the click gave the first edit no focus";

    // A timer of the form's frees the focused edit (or its panel).
    auto *timer = new TTimer(form);
    timer->SetInterval(1);
    bool fired = false;
    timer->OnTimer = [&](TObject *) {
        timer->SetEnabled(false);
        fired = true;
        destroying = true;
        if (row.freed == TFocusedFreed::Edit)
            delete first;
        else
            delete panel;
        destroying = false;
    };
    ASSERT_TRUE(PumpUntil([&] { return fired; })) << "the timer never fired";
    EXPECT_FALSE(enteredWhileDestroying) << "the next edit was entered inside the freed control's destructor";
    ASSERT_NE(form, nullptr) << "a handler run inside the destructor freed the form";
    EXPECT_EQ(form->ActiveControl(), nullptr);
    EXPECT_FALSE(next->Focused());
    // Nothing moves the focus by itself once the freed widgets are gone.
    ASSERT_TRUE(PumpUntilQuiet(100));
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(form->ActiveControl(), nullptr);

    // The user clicks the next edit: it is entered then, once.
    ASSERT_TRUE(RealInput::Click(next));
    EXPECT_TRUE(PumpUntil([&] { return next->Focused() && entered == 1; }))
        << "the click into the next edit entered it " << entered << " times";
    EXPECT_EQ(form->ActiveControl(), next);
    ASSERT_TRUE(RealInput::Key(window, QStringLiteral("x"), Qt::Key_X)) << "the program never got the key";
    EXPECT_TRUE(PumpUntil([&] { return next->Text() == "x"; })) << "the typed key never reached the next edit";
    delete form;
}

const FocusedFreedRow kFocusedFreedRows[] = {
    {"EditFreed", TFocusedFreed::Edit, TEnterAsks::Nothing},
    {"EditFreedNextAsksInAForm", TFocusedFreed::Edit, TEnterAsks::Form},
    {"EditFreedNextAsksInABox", TFocusedFreed::Edit, TEnterAsks::MessageBox},
    {"PanelFreed", TFocusedFreed::Panel, TEnterAsks::Nothing},
    {"PanelFreedNextAsksInAForm", TFocusedFreed::Panel, TEnterAsks::Form},
    {"PanelFreedNextAsksInABox", TFocusedFreed::Panel, TEnterAsks::MessageBox},
};

INSTANTIATE_TEST_SUITE_P(Freed, FocusedControlFreed, ::testing::ValuesIn(kFocusedFreedRows),
                         [](const ::testing::TestParamInfo<FocusedFreedRow> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
