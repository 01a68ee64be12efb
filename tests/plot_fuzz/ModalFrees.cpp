// Questions asked from the focus, click and key handlers of the run's own
// controls, in a modal window of the run's (a form, or a Qt message box over
// the control's window), while a timer frees a window: the question's own
// form (Release, caFree, delete), a sibling, the run's moved form or the
// scene's root. The choices come from a stream of their own, so that the
// other draws of a seed stay as they were.
#include "FuzzRun.h"

#include "Form.h"
#include "ModalDialog.h"
#include "Timer.h"
#include "WinControl.h"

#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <cstdio>

void TFuzzRun::AddQuestionHandlers(TWinControl *Sibling)
{
    Sibling->OnEnter = [this](TObject *) { AskFromHandler("enter"); };
    Sibling->OnExit = [this](TObject *) { AskFromHandler("exit"); };
    Sibling->OnClick = [this](TObject *) { AskFromHandler("click"); };
    Sibling->OnKeyDown = [this](TObject *, Word &, TShiftState) { AskFromHandler("key"); };
}

void TFuzzRun::AskFromHandler(const char *Handler)
{
    // Nothing once the scene is being released, while the run frees a
    // victim, two questions deep, or after many.
    if (phase_ == Finishing || freeing_ > 0 || asking_ >= 2 || asked_ >= 40 || PickModal(3) != 0)
        return;
    ++asked_;
    const bool box = PickModal(3) == 0;
    if (Verbose)
        std::fprintf(stderr, "  %s handler asks in a %s\n", Handler, box ? "message box" : "modal form");
    ++asking_;
    try {
        if (box)
            AskInABox();
        else
            OpenModalWindow(true);
    } catch (...) {
        // Refused (while a control paints, say): reported as a clear failure.
    }
    --asking_;
}

void TFuzzRun::AskInABox()
{
    const std::vector<QWidget *> windows = Windows();
    QWidget *over = windows.empty() ? nullptr : windows[size_t(PickModal(int(windows.size())))];
    TModalDialog<QMessageBox> box(QMessageBox::Question, QStringLiteral("Question"), QStringLiteral("Go on?"),
                                  QMessageBox::Yes | QMessageBox::No, over);
    const QPointer<QMessageBox> b = box.operator->();
    QTimer::singleShot(1 + PickModal(20), b, [this] { FreeWhileAsked(nullptr); });
    QTimer::singleShot(25 + PickModal(20), b, [b] {
        if (b)
            b->reject();
    });
    box.Exec();
}

void TFuzzRun::FreeWhileAsked(TCustomForm *Question)
{
    if (phase_ == Finishing)
        return;
    const int choice = PickModal(Question ? 7 : 4);
    if (Verbose)
        std::fprintf(stderr, "  while it asks: frees %s\n",
                     (const char *const[]){"a sibling", "the run's form", "the scene's root", "nothing",
                                           "the question (Release)", "the question (caFree)",
                                           "the question (delete)"}[choice]);
    switch (choice) {
    case 0:
        for (const QPointer<QWidget> &w : siblings_)
            if (TWinControl *c = w ? TWinControl::FindControl(w) : nullptr; c && c->Widget() == w) {
                delete c;
                return;
            }
        return;
    case 1: delete MovedForm(); return;
    case 2:
        if (scene_.VictimCount() > 0 && !scene_.RootFreed()) {
            ++freeing_;
            scene_.Free(scene_.VictimCount() - 1);
            --freeing_;
        }
        return;
    case 3: return;
    case 4: Question->Release(); return;
    case 5:
        Question->OnClose = [](TObject *, TCloseAction &Action) { Action = caFree; };
        Question->Close();
        return;
    default: delete Question; return;
    }
}
