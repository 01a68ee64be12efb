#pragma once
#include "HandlerGuard.h"
#include "ModalOpening.h"
#include "PaintingScope.h"
#include "WindowActivation.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScreen>

#include <utility>

// A Qt dialog asked modally over a window of the program. It lives on the
// heap: a handler that frees the window beneath while it asks takes the
// dialog along (Qt frees a widget's children with it), and the question then
// ends as cancelled, reading nothing of the dialog. One that outlived the
// question goes with this object.
template <class D>
class TModalDialog {
public:
    template <class... A>
    explicit TModalDialog(A &&...Args) : dialog_(new D(std::forward<A>(Args)...))
    {
    }
    ~TModalDialog() { delete dialog_.data(); }
    TModalDialog(const TModalDialog &) = delete;
    TModalDialog &operator=(const TModalDialog &) = delete;

    D *operator->() const { return dialog_.data(); }

    // Runs the dialog's own loop; true when the user accepted it and it is
    // still there to be read. The window that was active before takes the
    // activation back, as it does from a closed form.
    bool Exec()
    {
        RefuseWhilePainting("open a modal window");
        const QPointer<QWidget> before = QApplication::activeWindow();
        dialog_->setWindowModality(Qt::ApplicationModal);
        FitScreen();
        {
            const TModalOpening opening;
            dialog_->show();
        }
        int result = QDialog::Rejected;
        if (dialog_) {
            const TModalLoopScope modalScope;
            result = dialog_->exec();
        }
        if (before && before->isVisible() && !(dialog_ && dialog_->isVisible()))
            ActivateWindowNow(before);
        return dialog_ && result == QDialog::Accepted;
    }

private:
    // A dialog opens no larger than the free area of its screen (a large scale
    // factor on a small screen), so that its buttons show where no window
    // manager lets the user move it; Qt then places it within that area.
    void FitScreen()
    {
        const QScreen *screen = dialog_->screen();
        if (!screen)
            return;
        // The size Qt would show it at: the one given, or its own hint.
        const QSize size = dialog_->testAttribute(Qt::WA_Resized) ? dialog_->size() : dialog_->sizeHint();
        const QSize area = screen->availableGeometry().size();
        if (size.width() > area.width() || size.height() > area.height())
            dialog_->resize(size.boundedTo(area));
    }

    QPointer<D> dialog_;
};
