// Questions asked from the focus, click and key handlers of the run's own
// controls, in a modal window of the run's (a form, or a Qt message box over
// the control's window), while a timer frees a window: the question's own
// form (Release, caFree, delete), a sibling, the run's moved form or the
// scene's root. Some handlers release a form of the run's first and touch it
// after the question; some leave the question open while windows are made
// and freed in it, the live widgets counted as it runs. The choices come
// from a stream of their own, so that the other draws of a seed stay as
// they were.
#include "FuzzRun.h"

#include "Edit.h"
#include "Form.h"
#include "FreeWatch.h"
#include "HandlerGuard.h"
#include "ModalDialog.h"
#include "Timer.h"
#include "WinControl.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <deque>
#include <gtest/gtest.h>
#include <utility>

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
    // victim or builds, two questions deep, or after many.
    if (phase_ == Finishing || freeing_ > 0 || building_ > 0 || asking_ >= 2 || asked_ >= 40 || PickModal(3) != 0)
        return;
    ++asked_;
    const bool box = PickModal(3) == 0;
    // Now and then a form released before the question, or a question left
    // open while windows are made and freed in it.
    const int with = PickModal(6);
    if (Verbose)
        std::fprintf(stderr, "  %s handler asks in a %s%s\n", Handler, box ? "message box" : "modal form",
                     with == 0 ? ", a form released first" : with == 1 ? " that frees windows as it runs" : "");
    ++asking_;
    try {
        if (with == 0)
            ReleaseThenAsk(box);
        else if (with == 1)
            FreesInALongLoop();
        else if (box)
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

void TFuzzRun::ReleaseThenAsk(bool Box)
{
    auto *form = new TForm(nullptr);
    form->SetBounds(60 + PickModal(100), 60 + PickModal(100), 180, 100);
    form->Show();
    TFreeWatch watch;
    watch.Watch(form);
    // Released in a handler, it waits for the end of that handler's event;
    // outside any, for the first loop, as Qt's deferred delete does.
    const bool inHandler = InsideHandler();
    if (PickModal(2) == 0) {
        form->Release();
    } else {
        form->OnClose = [](TObject *, TCloseAction &Action) { Action = caFree; };
        form->Close();
    }
    if (Box)
        AskInABox();
    else
        OpenModalWindow(true);
    if (watch.Freed(form)) {
        if (inHandler)
            ADD_FAILURE() << "a form released in a handler went in a loop that handler opened afterwards";
        return;
    }
    form->SetCaption(QStringLiteral("done"));
    if (form->Caption() != QLatin1String("done"))
        ADD_FAILURE() << "a released form did not take its caption";
}

void TFuzzRun::FreesInALongLoop()
{
    auto *dialog = new TForm(nullptr);
    dialog->SetBounds(40 + PickModal(100), 40 + PickModal(100), 200, 120);
    const QPointer<QWidget> client = dialog->Widget();
    auto *timer = new TTimer(dialog);
    timer->SetInterval(1);
    const int before = int(QApplication::allWidgets().size());
    const int ticks = 20 + PickModal(40);
    int tick = 0;
    std::deque<TForm *> made;
    timer->OnTimer = [&](TObject *) {
        auto *f = new TForm(nullptr);
        f->SetBounds(300 + PickModal(100), 60 + PickModal(100), 160, 90);
        auto *edit = new TEdit(f);
        edit->SetParent(f);
        edit->SetBounds(4, 4, 100, 24);
        f->Show();
        made.push_back(f);
        if (made.size() > 2) {
            TForm *freed = made.front();
            made.pop_front();
            switch (PickModal(3)) {
            case 0: freed->Release(); break;
            case 1:
                freed->OnClose = [](TObject *, TCloseAction &Action) { Action = caFree; };
                freed->Close();
                break;
            default: delete freed; break;
            }
        }
        // Each window freed goes while the loop runs: the windows made here
        // are bounded by the few not freed yet.
        const int widgets = int(QApplication::allWidgets().size());
        if (widgets > before + 200)
            ADD_FAILURE() << "live widgets grew from " << before << " to " << widgets << " inside one modal loop";
        if (++tick >= ticks || widgets > before + 200) {
            timer->SetEnabled(false);
            for (TForm *m : std::exchange(made, {}))
                delete m;
            dialog->SetModalResult(mrCancel);
            return;
        }
        if (PickModal(8) == 0)
            FreeWhileAsked(nullptr); // a window of the scene, or a sibling: the last thing done here
    };
    try {
        dialog->ShowModal();
    } catch (...) {
        // Refused (while a control paints, say): reported as a clear failure.
    }
    for (TForm *m : made)
        delete m;
    if (client && TWinControl::FindControl(client) == dialog)
        delete dialog;
}
