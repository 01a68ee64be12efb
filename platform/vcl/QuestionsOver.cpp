#include "QuestionsOver.h"

#include "Form.h"
#include "FormFrame.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace {
// A modal form's window stands over Window: the form made it a transient of
// it as it showed.
bool StandsOver(QWidget *W, const QWidget *Window)
{
    const QWindow *over = W->windowHandle(), *beneath = Window->windowHandle();
    return W != Window && over && beneath && over->transientParent() == beneath &&
           W->windowModality() != Qt::NonModal;
}
} // namespace

void EndQuestionsOver(QWidget *Window)
{
    if (!Window)
        return;
    // Taken first, held weakly: ending one may free the others, or Window.
    std::vector<QPointer<QWidget>> over;
    // A dialog that is a window of its own is a question; one embedded as a
    // part of Window (no window of its own) is not.
    for (QDialog *d : Window->findChildren<QDialog *>())
        if (d->isWindow())
            over.emplace_back(d);
    if (Window->isWindow())
        for (QWidget *w : QApplication::topLevelWidgets())
            if (dynamic_cast<FormFrame *>(w) && w->isVisible() && StandsOver(w, Window))
                over.emplace_back(w);
    for (const QPointer<QWidget> &w : over) {
        if (!w || !w->isVisible())
            continue;
        if (auto *d = qobject_cast<QDialog *>(w.data())) {
            d->reject();
        } else if (auto *frame = dynamic_cast<FormFrame *>(w.data())) {
            if (auto *form = dynamic_cast<TCustomForm *>(TWinControl::FindControl(frame->Client())))
                form->Hide();
        }
    }
}
