// Steps of their own, their choices drawn from a stream of their own: a timer
// frees the focused edit of the run's (its neighbours' OnEnter ask
// questions), and a timer closes or hides a shown form once a question stands
// over its window (a box of a handler's, a modal form of the run's).
#include "FuzzRun.h"

#include "Edit.h"
#include "Form.h"
#include "FormFrame.h"
#include "Timer.h"
#include "WinControl.h"

#include <QApplication>
#include <QDialog>
#include <QWindow>

#include <cstdio>

namespace {
// A question up over the form's window: a dialog of it, or a modal form's
// window that stands over it.
bool AskedOver(const TCustomForm *Form)
{
    QWidget *window = Form->WindowWidget();
    if (!window || !window->isVisible())
        return false;
    for (QDialog *d : window->findChildren<QDialog *>())
        if (d->isVisible())
            return true;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (dynamic_cast<FormFrame *>(w) && w != window && w->isVisible() && w->windowModality() != Qt::NonModal &&
            w->windowHandle() && window->windowHandle() && w->windowHandle()->transientParent() == window->windowHandle())
            return true;
    return false;
}
} // namespace

void TFuzzRun::ClosingStep()
{
    if (phase_ != Stepping || PickClosing(6) != 0)
        return;
    try {
        if (PickClosing(2) == 0)
            FreeTheFocusedEdit();
        else
            CloseBeneathAQuestion();
    } catch (...) {
        // A call the library refuses (a hidden edit focused, say).
    }
}

void TFuzzRun::FreeTheFocusedEdit()
{
    std::vector<TEdit *> edits;
    for (const QPointer<QWidget> &w : siblings_)
        if (auto *edit = dynamic_cast<TEdit *>(w ? TWinControl::FindControl(w) : nullptr);
            edit && edit->Widget() == w && edit->CanFocus())
            edits.push_back(edit);
    if (edits.empty())
        return;
    TEdit *edit = edits[size_t(PickClosing(int(edits.size())))];
    if (Verbose)
        std::fprintf(stderr, "  a timer frees the focused edit\n");
    // Owned by the edit: freed otherwise first, it takes the timer along.
    auto *timer = new TTimer(edit);
    timer->SetInterval(1 + PickClosing(10));
    timer->OnTimer = [this, timer](TObject *) {
        timer->SetEnabled(false);
        auto *focused = static_cast<TEdit *>(timer->Owner());
        if (phase_ == Finishing || !focused->Focused())
            return;
        if (Verbose)
            std::fprintf(stderr, "  the timer frees the focused edit now\n");
        delete focused; // the last thing done here: the timer goes with it
    };
    edit->SetFocus(); // its OnEnter may free it, and the timer with it
}

void TFuzzRun::CloseBeneathAQuestion()
{
    std::vector<TCustomForm *> forms;
    for (QWidget *w : Windows())
        if (auto *frame = dynamic_cast<FormFrame *>(w))
            if (auto *form = dynamic_cast<TCustomForm *>(TWinControl::FindControl(frame->Client())))
                forms.push_back(form);
    if (forms.empty())
        return;
    TCustomForm *form = forms[size_t(PickClosing(int(forms.size())))];
    const bool hides = PickClosing(2) == 0;
    if (Verbose)
        std::fprintf(stderr, "  a timer %s a form once a question stands over it\n", hides ? "hides" : "closes");
    // Owned by the form: freed first, it takes the timer along. It waits a
    // while for a question, then gives up.
    auto *timer = new TTimer(form);
    timer->SetInterval(1);
    timer->OnTimer = [this, timer, hides, ticks = 0](TObject *) mutable {
        auto *beneath = static_cast<TCustomForm *>(timer->Owner());
        if (phase_ == Finishing || ++ticks > 200) {
            timer->SetEnabled(false);
            return;
        }
        if (!AskedOver(beneath))
            return;
        timer->SetEnabled(false);
        if (Verbose)
            std::fprintf(stderr, "  the timer %s the form beneath a question now\n", hides ? "hides" : "closes");
        if (hides)
            beneath->Hide(); // the last thing done here: its handlers may free the form
        else
            beneath->Close();
    };
}
