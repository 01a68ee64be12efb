// A question (a colour, file, font or print window, or a modal window of the
// program's) open while what asked it goes: its picker or plot, or the form
// beneath. Either the question's answer comes from a script that frees the
// asker first, or a timer of the program's frees it while the real window
// asks, and nobody answers: the window then ends by itself, as cancelled.
// Nothing freed is read or written (the sanitizer stops the case
// otherwise), no change is reported, and what stays goes on. A message
// window, last, outlives the window it stands over.
#include "Application.h"
#include "Button.h"
#include "FileDialogs.h"
#include "Form.h"
#include "HandlerGuard.h"
#include "MessageWindow.h"
#include "Panel.h"
#include "Printers.h"
#include "Timer.h"
#include "gColorDialog.h"
#include "gComponentEditorColorPicker.h"
#include "gComponentEditorFontPicker.h"
#include "gComponentEditorOpenPicker.h"
#include "gComponentEditorSavePicker.h"
#include "gComponentEditorValueConverterPicker.h"
#include "gFontDialog.h"
#include "gPlotPreviewForm.h"
#include "gPlotToolBar.h"
#include "gXYPlot.h"

#include "ControlPlaces.h"
#include "PumpEvents.h"
#include "RenderedPlot.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using TFree = std::function<void()>;

// Frees, through a timer of the program's, once a question is the modal
// window; a question still up long after that is closed, and counted.
class TFreeWhileAsked {
public:
    explicit TFreeWhileAsked(TFree Free) : free_(std::move(Free)), timer_(new TTimer(nullptr))
    {
        timer_->SetInterval(1);
        timer_->OnTimer = [this](TObject *) { Tick(); };
    }
    ~TFreeWhileAsked() { delete timer_; }

    bool Freed() const { return freed_; }
    bool StayedUp() const { return stayedUp_; }
    bool QuestionGone() const { return question_.isNull(); }

private:
    void Tick()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!freed_) {
            if (!modal)
                return;
            question_ = modal;
            freed_ = true;
            since_.start();
            free_();
            return;
        }
        if (!question_ || !question_->isVisible()) {
            timer_->SetEnabled(false);
        } else if (since_.elapsed() > 20000) {
            stayedUp_ = true;
            if (auto *dialog = qobject_cast<QDialog *>(question_.data()))
                dialog->reject();
            else
                question_->close();
        }
    }

    TFree free_;
    TTimer *timer_;
    QPointer<QWidget> question_;
    QElapsedTimer since_;
    bool freed_ = false, stayedUp_ = false;
};

enum TAnswer { aScript, aWindow };
enum TVictim { vAsker, vForm };
const char *const AnswerNames[] = {"Script", "Window"};
const char *const VictimNames[] = {"Asker", "Form"};

// A form of 300 x 200 pixels, not yet shown; Window is its window.
TForm *SmallForm(QPointer<QWidget> &Window)
{
    auto *form = new TForm(nullptr);
    form->SetClientWidth(300);
    form->SetClientHeight(200);
    Window = form->WindowWidget();
    return form;
}

// Frees the asker or its form, whichever Victim says, and tells it was asked.
template <class A>
TFree Freeing(TVictim Victim, A *&Asker, TForm *&Form, bool &Asked)
{
    return [Victim, &Asker, &Form, &Asked] {
        Asked = true;
        if (Victim == vAsker)
            delete std::exchange(Asker, nullptr);
        else
            delete std::exchange(Form, nullptr);
    };
}

// The answer hooks the cases set, cleared after each.
class QuestionLifetime {
protected:
    static void ClearHooks()
    {
        TgColorDialog::Runner = nullptr;
        TgFontDialog::Runner = nullptr;
        TFileDialog::Runner = nullptr;
        TPrintDialog::Runner = nullptr;
        TCustomForm::ModalRunner = nullptr;
    }
};

// A picker of the editor forms: made on Form with its OnChange hooked, the
// control the user clicks to ask (the picker itself when none), and the
// script that answers in place of its window, freeing first.
struct TPickerKind {
    const char *Name;
    std::function<TControl *(TForm *Form, const TFree &Changed)> Make;
    std::function<void(const TFree &Free)> AnswerByScript;
    std::function<TControl *(TControl *Picker)> Button = nullptr;
};

template <class P>
TControl *MakePicker(TForm *Form, const TFree &Changed)
{
    auto *p = Place<P>(Form, Form, Rect(20, 20, 120, 45));
    p->OnChange = [Changed](TObject *) { Changed(); };
    return p;
}

void AnswerFileByScript(const TFree &Free)
{
    TFileDialog::Runner = [Free](TFileDialog &) {
        Free();
        return QStringLiteral("/nowhere/chosen.dat");
    };
}

const TPickerKind Pickers[] = {
    {"Colour", MakePicker<TgComponentEditorColorPicker>,
     [](const TFree &Free) {
         TgColorDialog::Runner = [Free](const TgColorDialog &, QColor &Chosen) {
             Free();
             Chosen = Qt::blue;
             return true;
         };
     },
     [](TControl *P) { return static_cast<TWinControl *>(P)->Controls(0); }}, // its "..." button
    {"Open", MakePicker<TgComponentEditorOpenPicker>, AnswerFileByScript},
    {"Save", MakePicker<TgComponentEditorSavePicker>, AnswerFileByScript},
    {"Font", MakePicker<TgComponentEditorFontPicker>,
     [](const TFree &Free) {
         TgFontDialog::Runner = [Free](const TgFontDialog &, QFont &Chosen, TColor &) {
             Free();
             Chosen.setBold(true);
             return true;
         };
     }},
    {"ValueConverter", MakePicker<TgComponentEditorValueConverterPicker>,
     [](const TFree &Free) {
         TCustomForm::ModalRunner = [Free](TCustomForm &Window) {
             Window.SetModalResult(mrOk);
             Free();
         };
     }},
};

class PickerQuestionLifetime : public QuestionLifetime,
                               public testing::TestWithParam<std::tuple<int, TAnswer, TVictim>> {
protected:
    void TearDown() override { ClearHooks(); }
};

TEST_P(PickerQuestionLifetime, TheQuestionEndsAndNothingFreedIsTouched)
{
    const auto [index, answer, victim] = GetParam();
    const TPickerKind &kind = Pickers[index];
    QPointer<QWidget> window;
    TForm *form = SmallForm(window);
    int changes = 0;
    TControl *picker = kind.Make(form, [&changes] { ++changes; });
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QPoint button = PointOf(kind.Button ? kind.Button(picker) : picker, window);

    bool asked = false;
    const TFree free = Freeing(victim, picker, form, asked);
    std::optional<TFreeWhileAsked> timer;
    if (answer == aScript)
        kind.AnswerByScript(free);
    else
        timer.emplace(free);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, button);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(timer && timer->StayedUp()) << "the question stayed up without its form";
    EXPECT_EQ(changes, 0);
    if (form) {
        // What stays takes input and paints.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 150));
        form->PaintToImage();
        delete form;
    }
    EXPECT_TRUE(PumpUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull() && (!timer || timer->QuestionGone());
    }));
}

std::string PickerCaseName(const testing::TestParamInfo<PickerQuestionLifetime::ParamType> &Info)
{
    return std::string(Pickers[std::get<0>(Info.param)].Name) + "_" + AnswerNames[std::get<1>(Info.param)] + "_Frees" +
           VictimNames[std::get<2>(Info.param)];
}

// A window's question goes with the form it stands over; one whose picker
// alone went stays for the user to answer.
INSTANTIATE_TEST_SUITE_P(Scripted, PickerQuestionLifetime,
                         testing::Combine(testing::Range(0, int(std::size(Pickers))), testing::Values(aScript),
                                          testing::Values(vAsker, vForm)),
                         PickerCaseName);
INSTANTIATE_TEST_SUITE_P(Windows, PickerQuestionLifetime,
                         testing::Combine(testing::Range(0, int(std::size(Pickers))), testing::Values(aWindow),
                                          testing::Values(vForm)),
                         PickerCaseName);


// The platform's own questions over a form that a timer frees while they
// ask: each ends as cancelled.
struct TPlatformQuestion {
    const char *Name;
    std::function<bool(TForm *Form)> Ask;
};

const TPlatformQuestion PlatformQuestions[] = {
    {"OpenFile", [](TForm *F) { return TOpenDialog().Execute(F); }},
    {"SaveFile", [](TForm *F) { return TSaveDialog().Execute(F); }},
    {"Print", [](TForm *F) { return TPrintDialog().Execute(F); }},
    {"Colour",
     [](TForm *F) {
         // Over a panel of the form, which owns the question.
         auto *dialog = new TgColorDialog(Place<TPanel>(F, F, Rect(10, 10, 100, 100)));
         return dialog->Execute();
     }},
};

class PlatformQuestionLifetime : public QuestionLifetime, public testing::TestWithParam<int> {
protected:
    void TearDown() override { ClearHooks(); }
};

TEST_P(PlatformQuestionLifetime, FreeingTheFormBeneathEndsItAsCancelled)
{
    QPointer<QWidget> window;
    TForm *form = SmallForm(window);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    TFreeWhileAsked timer([&] { delete std::exchange(form, nullptr); });
    EXPECT_FALSE(PlatformQuestions[GetParam()].Ask(form));
    EXPECT_TRUE(timer.Freed());
    EXPECT_FALSE(timer.StayedUp()) << "the question stayed up without its form";
    delete form;
    EXPECT_TRUE(PumpUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull() && timer.QuestionGone();
    }));
}

INSTANTIATE_TEST_SUITE_P(Questions, PlatformQuestionLifetime, testing::Range(0, int(std::size(PlatformQuestions))),
                         [](const testing::TestParamInfo<int> &Info) {
                             return std::string(PlatformQuestions[Info.param].Name);
                         });

// A plot on a shown form, the preview button shown on its toolbar, and the
// user's clicks on the toolbar's buttons.
class PlotOnAForm : public QuestionLifetime {
protected:
    void Build()
    {
        form = new TForm(nullptr);
        form->SetClientWidth(660);
        form->SetClientHeight(420);
        plot = new TgXYPlot(form);
        plot->SetParent(form);
        plot->SetBounds(0, 0, 640, 400);
        plot->GetToolBar(0)->SetShowPreviewButton(true);
        window = form->WindowWidget();
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    // Save, Print and Preview end the rendered toolbar: FromEnd 3, 2 and 1.
    void ClickToolBar(size_t FromEnd)
    {
        const std::vector<QRect> buttons = ToolBarButtons(Shot(plot->Widget()));
        ASSERT_GE(buttons.size(), FromEnd);
        const QPoint at = plot->Widget()->mapTo(window, buttons[buttons.size() - FromEnd].center());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // What stays of the form takes input and paints, without the plot.
    void FormGoesOn()
    {
        if (!form)
            return;
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(650, 410));
        EXPECT_EQ(form->ControlCount(), 0);
        form->PaintToImage();
        delete std::exchange(form, nullptr);
    }

    TForm *form = nullptr;
    TgPlotComponent *plot = nullptr;
    QPointer<QWidget> window;
};

// The plot's own questions, asked from its toolbar: the file to save the
// picture to, the print question and the print preview (a modal window of
// the plot's).
enum TPlotQuestion { pqSave, pqPrint, pqPreview };
const char *const PlotQuestionNames[] = {"Save", "Print", "Preview"};

class PlotQuestionLifetime : public PlotOnAForm,
                             public testing::TestWithParam<std::tuple<TPlotQuestion, TAnswer, TVictim>> {
protected:
    void SetUp() override { Build(); }
    void TearDown() override { ClearHooks(); }
};

TEST_P(PlotQuestionLifetime, TheQuestionEndsAndNothingFreedIsTouched)
{
    const auto [question, answer, victim] = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    plot->SetDefaultSaveImageDirectory(folder.path());
    bool asked = false;
    const TFree free = Freeing(victim, plot, form, asked);
    std::optional<TFreeWhileAsked> timer;
    if (answer == aWindow) {
        timer.emplace(free);
    } else if (question == pqSave) {
        TFileDialog::Runner = [&](TFileDialog &) {
            free();
            return folder.filePath(QStringLiteral("chosen.png"));
        };
    } else if (question == pqPrint) {
        TPrintDialog::Runner = [&](QPrinter *) {
            free();
            return true;
        };
    } else {
        TCustomForm::ModalRunner = [&](TCustomForm &) { free(); };
    }
    ClickToolBar(3 - question);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(timer && timer->StayedUp()) << "the question stayed up without its plot";
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("chosen.png"))));
    FormGoesOn();
    EXPECT_TRUE(PumpUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull() && (!timer || timer->QuestionGone());
    }));
}

std::string PlotCaseName(const testing::TestParamInfo<PlotQuestionLifetime::ParamType> &Info)
{
    return std::string(PlotQuestionNames[std::get<0>(Info.param)]) + "_" + AnswerNames[std::get<1>(Info.param)] +
           "_Frees" + (std::get<2>(Info.param) == vAsker ? "ThePlot" : "ItsForm");
}

// The preview is the plot's own window: it goes with the plot too.
INSTANTIATE_TEST_SUITE_P(Scripted, PlotQuestionLifetime,
                         testing::Combine(testing::Values(pqSave, pqPrint, pqPreview), testing::Values(aScript),
                                          testing::Values(vAsker, vForm)),
                         PlotCaseName);
INSTANTIATE_TEST_SUITE_P(Windows, PlotQuestionLifetime,
                         testing::Combine(testing::Values(pqSave, pqPrint, pqPreview), testing::Values(aWindow),
                                          testing::Values(vForm)),
                         PlotCaseName);
INSTANTIATE_TEST_SUITE_P(PreviewWindow, PlotQuestionLifetime,
                         testing::Combine(testing::Values(pqPreview), testing::Values(aWindow), testing::Values(vAsker)),
                         PlotCaseName);

// The preview's own paths that reach the plot while the preview stands: its
// settings question confirmed after the plot went, and a paint whose
// OnBeforePrint frees the plot.
class PreviewLifetime : public PlotOnAForm, public testing::Test {
protected:
    void SetUp() override { Build(); }
    void TearDown() override
    {
        ClearHooks();
        FormGoesOn();
    }
};

TEST_F(PreviewLifetime, SettingsConfirmedAfterThePlotWentReachNothingOfIt)
{
    bool confirmed = false;
    TCustomForm::ModalRunner = [&](TCustomForm &Window) {
        if (auto *preview = dynamic_cast<TgPlotPreviewForm *>(&Window)) {
            QTest::mouseClick(preview->WindowWidget()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              PointOf(preview->SettingsButton, preview->WindowWidget()));
        } else {
            delete std::exchange(plot, nullptr);
            Window.SetModalResult(mrOk);
            confirmed = true;
        }
    };
    ClickToolBar(1);
    EXPECT_TRUE(confirmed);
}

TEST_F(PreviewLifetime, APaintWhoseHandlerFreesThePlotReachesNothingOfIt)
{
    bool freed = false;
    plot->OnBeforePrint = [&](TObject *) {
        freed = true;
        delete std::exchange(plot, nullptr);
    };
    QImage page;
    TCustomForm::ModalRunner = [&](TCustomForm &Window) { page = Window.PaintToImage(); };
    ClickToolBar(1);
    EXPECT_TRUE(freed);
    EXPECT_FALSE(page.isNull());
}

// A message window stands over the window beneath it: freeing that window
// leaves the message up, alone, until the user closes it.
class MessageWindowLifetime : public testing::Test {
protected:
    void TearDown() override { SetExceptionReporter(nullptr); }

    // The message window shown now, if any.
    static QMessageBox *ShownMessage()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
                return box;
        return nullptr;
    }
    // The message stays once the freed Window went, and the user closes it
    // with Enter.
    static void StaysUntilClosed(const QPointer<QWidget> &Window, const QString &Text)
    {
        QPointer<QMessageBox> box = ShownMessage();
        ASSERT_FALSE(box.isNull());
        EXPECT_EQ(box->text(), Text);
        EXPECT_TRUE(PumpUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return Window.isNull();
        }));
        ASSERT_FALSE(box.isNull()) << "the message went with the window beneath";
        EXPECT_TRUE(box->isVisible());
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(PumpUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return box.isNull();
        }));
    }
};

TEST_F(MessageWindowLifetime, AFailureReportOutlivesTheModalFormWhoseHandlerFreedIt)
{
    Application->InstallExceptionBox();
    QPointer<QWidget> window;
    TForm *form = SmallForm(window);
    auto *timer = new TTimer(form);
    timer->SetInterval(1);
    timer->OnTimer = [&](TObject *) {
        delete std::exchange(form, nullptr);
        throw std::runtime_error("went wrong");
    };
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_EQ(form, nullptr);
    StaysUntilClosed(window, QStringLiteral("timer of (unnamed) failed: went wrong"));
}

TEST_F(MessageWindowLifetime, AMessageOutlivesItsOwnerWindow)
{
    QPointer<QWidget> window;
    TForm *form = SmallForm(window);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ShowMessageWindow(QMessageBox::Information, QStringLiteral("Title"), QStringLiteral("Read me"), window);
    delete form;
    StaysUntilClosed(window, QStringLiteral("Read me"));
}
} // namespace
