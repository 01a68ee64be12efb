// A free asked in a handler waits for the end of the event that handler runs
// in, not for a loop the handler opens afterwards: a handler that releases
// its form (Release, or Close with caFree) and then asks a question in a
// modal form or a message box still finds its form when the question is
// over, and the form goes once the click is over. Frees asked inside a modal
// loop that stays open go while it runs. A control moved into another whose
// move reaches a handler that frees it (or the new parent) is left alone.
// Clicks come as a user's: on an X display through the server.
#include "Button.h"
#include "ControlPlaces.h"
#include "Edit.h"
#include "Form.h"
#include "LongModalLoop.h"
#include "ModalDialog.h"
#include "PageControl.h"
#include "XInput.h"

#include "PumpEvents.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>
#include <string>

// Named: the unity build joins this file with others that have cases alike.
namespace FreeAfterEvent {

enum class TFrees { Release, CaFree };
enum class TAsks { Form, MessageBox };

struct AskRow {
    const char *name;
    TFrees frees;
    TAsks asks;
};

// Clicks the widget once it shows, from a timer of the loop that shows it.
void ClickWhenShown(std::function<QWidget *()> Target)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, Target] {
        QWidget *w = Target();
        if (!w || !w->isVisible() || !w->window()->isActiveWindow())
            return;
        poll->stop();
        poll->deleteLater();
        XInput::UserClick(w);
    });
    poll->start(20);
}

// The question "Saved." answered with a user's click on its button.
void Ask(TAsks Asks)
{
    if (Asks == TAsks::MessageBox) {
        TModalDialog<QMessageBox> box(QMessageBox::Information, QStringLiteral("Saved"), QStringLiteral("Saved."),
                                      QMessageBox::Ok);
        const QPointer<QMessageBox> b = box.operator->();
        ClickWhenShown([b]() -> QWidget * { return b ? b->button(QMessageBox::Ok) : nullptr; });
        box.Exec();
        return;
    }
    TForm saved(nullptr);
    saved.SetBounds(300, 200, 160, 100);
    saved.SetCaption(QStringLiteral("Saved."));
    auto *ok = new TButton(&saved);
    ok->SetParent(&saved);
    ok->SetBounds(20, 20, 100, 30);
    ok->SetCaption(QStringLiteral("OK"));
    ok->SetModalResult(mrOk);
    const QPointer<QWidget> okWidget = ok->Widget();
    ClickWhenShown([okWidget]() -> QWidget * { return okWidget.data(); });
    saved.ShowModal();
}

class ReleaseThenAsk : public ::testing::TestWithParam<AskRow> {};

TEST_P(ReleaseThenAsk, TheFormOutlivesTheQuestionAndGoesOnceTheClickIsOver)
{
    const AskRow &row = GetParam();
    auto *form = new TForm(nullptr);
    form->SetBounds(40, 40, 240, 140);
    auto *save = new TButton(form);
    save->SetParent(form);
    save->SetBounds(20, 20, 120, 30);
    save->SetCaption(QStringLiteral("Save"));
    const QPointer<QWidget> window = form->WindowWidget();
    bool clicked = false, shownAfter = false;
    QString caption;
    save->OnClick = [&](TObject *) {
        clicked = true;
        if (row.frees == TFrees::Release) {
            form->Release();
        } else {
            form->OnClose = [](TObject *, TCloseAction &Action) { Action = caFree; };
            form->Close();
        }
        Ask(row.asks);
        shownAfter = !window.isNull();
        form->SetCaption(QStringLiteral("done"));
        caption = form->Caption();
    };
    form->Show();
    ASSERT_TRUE(PumpUntil([&] { return window->isVisible(); })) << "the form never showed";
    window->windowHandle()->requestActivate();
    ASSERT_TRUE(PumpUntil([&] { return window->isActiveWindow(); })) << "the form never took the activation";
    // A window manager places the window as it takes it in: the click waits
    // until the server gave it the focus, so that it lands where it shows.
    ASSERT_TRUE(!XInput::OnX() || XInput::WaitFocus(window.data())) << "the form never had the X server's focus";
    ASSERT_TRUE(XInput::UserClick(save)) << "the save button does not show";
    ASSERT_TRUE(PumpUntil([&] { return clicked && window.isNull(); }))
        << (clicked ? "the released form never went" : "the click never reached the button");
    EXPECT_TRUE(shownAfter) << "the form went in the question's loop";
    EXPECT_EQ(caption, "done");
}

const AskRow kAskRows[] = {
    {"ReleasedThenForm", TFrees::Release, TAsks::Form},
    {"ReleasedThenBox", TFrees::Release, TAsks::MessageBox},
    {"CaFreeThenForm", TFrees::CaFree, TAsks::Form},
    {"CaFreeThenBox", TFrees::CaFree, TAsks::MessageBox},
};

INSTANTIATE_TEST_SUITE_P(Frees, ReleaseThenAsk, ::testing::ValuesIn(kAskRows),
                         [](const ::testing::TestParamInfo<AskRow> &info) { return std::string(info.param.name); });

// The frees of the long loop on the sanitizer build: nothing freed inside
// the loop is read after it went, and what is freed goes while it runs.
TEST(LongModalLoopChecked, WhatIsFreedWhileTheLoopRunsGoesBeforeItEnds)
{
    LongModalLoop::TScene scene(400, 4, true);
    QWidget *window = scene.Main().WindowWidget();
    ASSERT_TRUE(PumpUntil([window] { return window->isVisible(); })) << "the main window never showed";
    ASSERT_TRUE(XInput::UserClick(scene.OpenButton())) << "the open button does not show";
    ASSERT_TRUE(PumpUntil([&] { return scene.Figures().ended; }, 120000))
        << "the modal form did not end; frees done: " << scene.Figures().frees;
    EXPECT_LT(scene.Figures().widgetsMost, scene.Figures().widgetsBefore + 200);
}

// A form with the focus in its edit, moved into a page of another window:
// on the way the edit gives up the focus, and its OnExit frees the form that
// owns the moved one (and with it the moved form), or the page control it
// goes to.
enum class TExitFrees { Owner, NewParent };

class MovedControl : public ::testing::TestWithParam<TExitFrees> {};

TEST_P(MovedControl, AnOnExitThatFreesItOrItsNewParentEndsTheMove)
{
    TForm target(nullptr);
    target.SetBounds(300, 40, 260, 200);
    TPageControl *pages = TwoPages(&target, &target);
    TTabSheet *page = pages->Pages(0);
    target.Show();

    auto *owner = new TForm(nullptr);
    auto *moved = new TForm(owner);
    moved->SetBounds(40, 300, 160, 80);
    auto *edit = Place<TEdit>(moved, moved, Rect(4, 4, 104, 28));
    moved->Show();
    QWidget *w = moved->WindowWidget();
    w->windowHandle()->requestActivate();
    ASSERT_TRUE(PumpUntil([w] { return w->isActiveWindow(); })) << "the moved form never took the activation";
    edit->SetFocus();
    ASSERT_TRUE(PumpUntil([edit] { return edit->Focused(); })) << "the edit never took the focus";
    const QPointer<QWidget> movedWidget = moved->Widget();
    bool exited = false;
    const TExitFrees frees = GetParam();
    edit->OnExit = [&](TObject *) {
        if (exited)
            return;
        exited = true;
        if (frees == TExitFrees::Owner)
            delete owner;
        else
            delete pages;
    };
    moved->SetParent(page);
    EXPECT_TRUE(exited) << "the move never reached OnExit";
    if (frees == TExitFrees::NewParent)
        delete owner;
    EXPECT_TRUE(PumpUntil([&] { return movedWidget.isNull(); })) << "the freed control's widget stayed";
}

INSTANTIATE_TEST_SUITE_P(Frees, MovedControl, ::testing::Values(TExitFrees::Owner, TExitFrees::NewParent),
                         [](const ::testing::TestParamInfo<TExitFrees> &info) {
                             return std::string(info.param == TExitFrees::Owner ? "Owner" : "NewParent");
                         });

} // namespace FreeAfterEvent
