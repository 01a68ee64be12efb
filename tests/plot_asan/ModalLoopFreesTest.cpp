// A handler that asks a question in a window of its own (a modal form or a
// Qt message box, each with a loop of its own) while a timer frees that
// window (Release, caFree, delete): the focus change, click or showing that
// reached the handler goes on once it returns, and nothing it still runs for
// may be gone (the sanitizer build stops at a read of one freed). The freed
// windows go once the event is over, and the next key reaches the program.
#include "Edit.h"
#include "Form.h"
#include "FormFrame.h"
#include "ModalDialog.h"
#include "QuestionClosedByTimer.h"

#include "PumpEvents.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

enum class TAsks { Form, MessageBox };
enum class TFrees { Release, CaFree, Delete };
// How the question's handler is reached.
enum class TReached { TabKey, ClickOnNext, ShownForm };

struct Row {
    const char *name;
    TReached reached;
    TAsks asks;
    TFrees frees;
};

// Frees the form, as a timer or a reply from the device would (Release,
// caFree or delete).
void FreeForm(std::unique_ptr<TForm> &Form, TFrees Frees)
{
    TForm *f = Form.release();
    switch (Frees) {
    case TFrees::Release: f->Release(); break;
    case TFrees::CaFree:
        f->OnClose = [](TObject *, TCloseAction &Action) { Action = caFree; };
        f->Close();
        break;
    case TFrees::Delete: delete f; break;
    }
}

// Asks in a window with a loop of its own, closed by a timer; returns once
// the question is over.
void Ask(TAsks Asks)
{
    AskClosedByTimer(Asks == TAsks::MessageBox);
}

class ModalLoopFrees : public ::testing::TestWithParam<Row> {};

// A form with two edits, over a main window with an edit of its own; the
// first edit asks a question on leaving (or on entry), and while it asks the
// form is freed.
TEST_P(ModalLoopFrees, TheEventGoesOnAndTheNextKeyArrives)
{
    const Row &row = GetParam();
    TForm main(nullptr);
    main.SetBounds(0, 300, 200, 80);
    auto *mainEdit = new TEdit(&main);
    mainEdit->SetParent(&main);
    mainEdit->SetBounds(10, 10, 100, 24);
    main.Show();

    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 260, 160);
    auto *first = new TEdit(form.get());
    first->SetParent(form.get());
    first->SetBounds(10, 10, 100, 24);
    auto *next = new TEdit(form.get());
    next->SetParent(form.get());
    next->SetBounds(10, 60, 100, 24);
    const QPointer<QWidget> formWindow = form->WindowWidget(), nextWidget = next->Widget();
    int asks = 0;
    auto ask = [&](TObject *) {
        if (++asks > 1)
            return;
        QTimer::singleShot(30, [&] { FreeForm(form, row.frees); });
        Ask(row.asks);
    };
    if (row.reached == TReached::ShownForm) {
        first->OnEnter = ask;
        form->Show();
    } else {
        form->Show();
        QWidget *window = form->WindowWidget();
        window->windowHandle()->requestActivate();
        ASSERT_TRUE(PumpUntil([window] { return window->isActiveWindow(); })) << "the form never took the activation";
        first->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return first->Focused(); })) << "the first edit never took the focus";
        first->OnExit = ask;
        if (row.reached == TReached::TabKey) {
            QTest::keyClick(first->Widget(), Qt::Key_Tab);
        } else {
            QWidget *w = nextWidget;
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 3, w->height() / 2));
        }
    }
    // A key sent by the test reaches the program outside any loop: what it
    // freed goes as the next loop would take it.
    ASSERT_TRUE(PumpUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return asks > 0 && !form && formWindow.isNull();
    }))
        << (asks == 0 ? "the question was never asked" : form ? "the form was never freed" : "the freed form's window stayed");
    // The program goes on: a key typed into the main window reaches its edit.
    QWidget *window = main.WindowWidget();
    window->windowHandle()->requestActivate();
    ASSERT_TRUE(PumpUntil([window] { return window->isActiveWindow(); })) << "the main window never took the activation";
    mainEdit->SetFocus();
    QTest::keyClick(mainEdit->Widget(), Qt::Key_X);
    EXPECT_EQ(mainEdit->Text(), "x");
}

const Row kRows[] = {
    {"TabKeyFormReleased", TReached::TabKey, TAsks::Form, TFrees::Release},
    {"TabKeyFormCaFree", TReached::TabKey, TAsks::Form, TFrees::CaFree},
    {"TabKeyFormDeleted", TReached::TabKey, TAsks::Form, TFrees::Delete},
    {"TabKeyBoxDeletedLater", TReached::TabKey, TAsks::MessageBox, TFrees::Release},
    {"TabKeyBoxDeleted", TReached::TabKey, TAsks::MessageBox, TFrees::Delete},
    {"ClickFormReleased", TReached::ClickOnNext, TAsks::Form, TFrees::Release},
    {"ClickFormCaFree", TReached::ClickOnNext, TAsks::Form, TFrees::CaFree},
    {"ClickFormDeleted", TReached::ClickOnNext, TAsks::Form, TFrees::Delete},
    {"ClickBoxDeleted", TReached::ClickOnNext, TAsks::MessageBox, TFrees::Delete},
    {"ShownFormReleased", TReached::ShownForm, TAsks::Form, TFrees::Release},
    {"ShownFormDeleted", TReached::ShownForm, TAsks::Form, TFrees::Delete},
    {"ShownBoxDeleted", TReached::ShownForm, TAsks::MessageBox, TFrees::Delete},
};

INSTANTIATE_TEST_SUITE_P(Handlers, ModalLoopFrees, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row> &info) { return std::string(info.param.name); });

// A handler put on a window's activation from outside its form (the form's
// own runs after it) frees the window that was active and runs a loop of its
// own: Qt still holds that window once the handler returns, so it may not go
// in the handler's loop.
TEST(FrameActivation, AHandlerThatFreesTheWindowActiveBeforeAndRunsALoopLeavesQtThatWindow)
{
    auto *before = new TForm(nullptr);
    before->SetBounds(0, 0, 200, 120);
    before->Show();
    QWidget *beforeWindow = before->WindowWidget();
    beforeWindow->windowHandle()->requestActivate();
    ASSERT_TRUE(PumpUntil([beforeWindow] { return beforeWindow->isActiveWindow(); }))
        << "the first window never took the activation";
    const QPointer<QWidget> freedWindow = beforeWindow;

    // A form freed outside any loop leaves its window to the next loop that
    // runs: here, the handler's.
    delete new TForm(nullptr);

    TForm next(nullptr);
    next.SetBounds(300, 0, 200, 120);
    auto *frame = dynamic_cast<FormFrame *>(next.WindowWidget());
    ASSERT_TRUE(frame);
    const std::function<void()> own = frame->OnActivation;
    bool freed = false;
    frame->OnActivation = [&] {
        if (!freed && frame->isActiveWindow()) {
            freed = true;
            delete before;
            QEventLoop loop;
            QTimer::singleShot(50, &loop, &QEventLoop::quit);
            loop.exec();
        }
        if (own)
            own();
    };
    next.Show();
    ASSERT_TRUE(PumpUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return freed && freedWindow.isNull();
    }))
        << (freed ? "the freed form's window stayed" : "the second window never took the activation");
    frame->OnActivation = own;
}

} // namespace
