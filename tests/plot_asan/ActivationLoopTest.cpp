// A form's OnDeactivate that runs a modal loop of its own, in which the
// window taking the activation and the form itself are freed: Qt goes on
// with both windows once the handler returns, so they must outlive the loop
// (the sanitizer build stops at a read of one freed), and they go once the
// activation is over.
#include "Form.h"

#include "PumpEvents.h"

#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<TForm> ShownForm(int Left)
{
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(Left, 40, 200, 120);
    form->Show();
    return form;
}

// Activates the form's window through the window system, as a user's click.
bool Activate(TForm &Form)
{
    QWidget *window = Form.WindowWidget();
    window->windowHandle()->requestActivate();
    return PumpUntil([window] { return window->isActiveWindow(); });
}

TEST(ActivationLoop, WindowsFreedInTheModalLoopOfAnOnDeactivateGoOnceTheActivationIsOver)
{
    std::unique_ptr<TForm> first = ShownForm(0);
    std::unique_ptr<TForm> second = ShownForm(260);
    ASSERT_TRUE(Activate(*first)) << "the first window never took the activation";
    const QPointer<QWidget> firstWindow = first->WindowWidget(), secondWindow = second->WindowWidget();
    int deactivations = 0;
    first->OnDeactivate = [&](TObject *) {
        if (++deactivations > 1)
            return;
        TForm dialog(nullptr);
        dialog.SetBounds(400, 300, 80, 60);
        QTimer::singleShot(0, dialog.Widget(), [&] {
            second.reset(); // the window taking the activation
            first.reset();  // and the handler's own form
        });
        // Later, so that the loop has gone round with them freed.
        QTimer::singleShot(100, dialog.Widget(), [&] { dialog.SetModalResult(mrOk); });
        dialog.ShowModal();
    };
    secondWindow->windowHandle()->requestActivate();
    ASSERT_TRUE(PumpUntil([&] { return !first && !second; }))
        << "the handler never freed them: " << deactivations << " deactivations";
    EXPECT_TRUE(PumpUntil([&] { return firstWindow.isNull() && secondWindow.isNull(); }))
        << "a freed form's window stayed";
}

} // namespace
