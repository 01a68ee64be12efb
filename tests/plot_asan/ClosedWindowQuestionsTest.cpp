// A question asked over a modal window from one of its handlers (a message
// window, a Qt box with a loop of its own, a modal form, a form shown
// modally without a loop) while a timer of the window closes or hides it, as
// a lost link closes the unlock window over its "Password Error!!". The
// question ends with the window, as cancelled; the window shown modally again
// takes the user's click and key at once (a question left up would stand
// over nothing, and the window shown again beneath it would stand over its
// own question: Qt then walks their chain of owners for good). On an X
// display each step waits for what the server shows, as a user does: the
// window is shown again once the window manager has let go of it, as ICCCM
// asks of a program (mapped again before that, it may never show).
#include "Edit.h"
#include "Form.h"
#include "MessageWindow.h"
#include "ModalDialog.h"
#include "Timer.h"

#include "ControlPlaces.h"
#include "PumpEvents.h"
#include "RealInput.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

enum class TQuestion { MessageWindow, BoxWithLoop, ModalForm, FormShownModally };
enum class TWindowGoes { Close, Hide };

struct ClosedWindowRow {
    const char *name;
    TQuestion question;
    TWindowGoes goes;
};

class ClosedWindowQuestions : public ::testing::TestWithParam<ClosedWindowRow> {};

// Shown as the editor shows its dialogs: modal, without a loop of its own.
void ShowModally(TForm &Form)
{
    Form.WindowWidget()->setWindowModality(Qt::ApplicationModal);
    Form.Show();
}

TEST_P(ClosedWindowQuestions, TheQuestionEndsWithTheWindowAndTheWindowOpensAgain)
{
    const ClosedWindowRow &row = GetParam();
    TForm beneath(nullptr);
    beneath.SetBounds(60, 60, 280, 180);
    auto *edit = Place<TEdit>(&beneath, &beneath, Rect(10, 10, 130, 34));
    QWidget *window = beneath.WindowWidget();
    std::unique_ptr<TForm> shown; // the question of TQuestion::FormShownModally

    bool answered = false, accepted = false;
    auto *ask = new TTimer(&beneath);
    ask->SetEnabled(false);
    ask->SetInterval(1);
    ask->OnTimer = [&](TObject *) {
        ask->SetEnabled(false);
        switch (row.question) {
        case TQuestion::MessageWindow:
            ShowMessageWindow(QMessageBox::Information, QStringLiteral("Title"), QStringLiteral("Wrong!"), window);
            break;
        case TQuestion::BoxWithLoop: {
            TModalDialog<QMessageBox> box(QMessageBox::Question, QStringLiteral("Title"), QStringLiteral("Sure?"),
                                          QMessageBox::Yes | QMessageBox::No, window);
            accepted = box.Exec();
            answered = true;
            break;
        }
        case TQuestion::ModalForm: {
            TForm question(nullptr);
            question.SetBounds(120, 120, 160, 100);
            accepted = question.ShowModal() != mrCancel;
            answered = true;
            break;
        }
        case TQuestion::FormShownModally:
            shown = std::make_unique<TForm>(nullptr);
            shown->SetBounds(120, 120, 160, 100);
            ShowModally(*shown);
            break;
        }
    };
    // Once the question is up (inside its loop, if it has one), a timer of
    // the window closes or hides it: on an X display once the server shows
    // the question with the keyboard focus, as a user meets it. (One taken
    // away before the window manager has mapped it is mapped after all, and
    // only then let go of.)
    QPointer<QWidget> question;
    WId questionId = 0;
    auto *goes = new TTimer(&beneath);
    goes->SetEnabled(false);
    goes->SetInterval(1);
    goes->OnTimer = [&](TObject *) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == window || !RealInput::HasFocus(modal))
            return;
        question = modal;
        questionId = modal->winId();
        goes->SetEnabled(false);
        if (row.goes == TWindowGoes::Close)
            beneath.Close();
        else
            beneath.Hide();
    };

    ShowModally(beneath);
    ASSERT_TRUE(RealInput::Activate(window))
        << "the window never had the focus: " << RealInput::ServerView(window);
    ask->SetEnabled(true);
    goes->SetEnabled(true);
    const bool loop = row.question == TQuestion::BoxWithLoop || row.question == TQuestion::ModalForm;
    ASSERT_TRUE(PumpUntil([&] {
        return !goes->Enabled() && !beneath.Visible() && (!question || !question->isVisible()) && (answered || !loop);
    })) << (goes->Enabled()     ? "the question never came up with the focus: " +
                                      RealInput::ServerView(QApplication::activeModalWidget())
            : beneath.Visible() ? std::string("the window stayed")
                                : std::string("the question stayed up over the closed window"));
    EXPECT_FALSE(accepted) << "the question ended otherwise than cancelled";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The window system lets go of both before the window shows again.
    ASSERT_TRUE(RealInput::Withdrawn(questionId))
        << "the server kept the question: " << RealInput::ServerView(questionId);
    ASSERT_TRUE(RealInput::Withdrawn(window->winId()))
        << "the server kept the closed window: " << RealInput::ServerView(window);

    // Shown again, the window takes the user's click and key.
    ShowModally(beneath);
    ASSERT_TRUE(RealInput::Activate(window))
        << "the window shown again never had the focus: " << RealInput::ServerView(window);
    EXPECT_EQ(QApplication::activeModalWidget(), window);
    ASSERT_TRUE(RealInput::Click(edit)) << "the edit does not show";
    ASSERT_TRUE(PumpUntil([&] { return edit->Focused(); }))
        << "the click gave the edit no focus: " << RealInput::ServerView(window);
    ASSERT_TRUE(RealInput::Key(window, QStringLiteral("x"), Qt::Key_X))
        << "the program never got the key: " << RealInput::ServerView(window);
    EXPECT_TRUE(PumpUntil([&] { return edit->Text() == "x"; })) << "the typed key never reached the edit";
    // The next row meets a display that has settled: the window system let
    // go of this one's window, and nothing of it is still going.
    beneath.Hide();
    EXPECT_TRUE(RealInput::Withdrawn(window->winId()))
        << "the server kept the hidden window: " << RealInput::ServerView(window);
    EXPECT_TRUE(PumpUntilQuiet(200));
}

const ClosedWindowRow kClosedWindowRows[] = {
    {"MessageWindowWindowClosed", TQuestion::MessageWindow, TWindowGoes::Close},
    {"MessageWindowWindowHidden", TQuestion::MessageWindow, TWindowGoes::Hide},
    {"BoxWithLoopWindowClosed", TQuestion::BoxWithLoop, TWindowGoes::Close},
    {"BoxWithLoopWindowHidden", TQuestion::BoxWithLoop, TWindowGoes::Hide},
    {"ModalFormWindowClosed", TQuestion::ModalForm, TWindowGoes::Close},
    {"ModalFormWindowHidden", TQuestion::ModalForm, TWindowGoes::Hide},
    {"FormShownModallyWindowClosed", TQuestion::FormShownModally, TWindowGoes::Close},
    {"FormShownModallyWindowHidden", TQuestion::FormShownModally, TWindowGoes::Hide},
};

INSTANTIATE_TEST_SUITE_P(Questions, ClosedWindowQuestions, ::testing::ValuesIn(kClosedWindowRows),
                         [](const ::testing::TestParamInfo<ClosedWindowRow> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
