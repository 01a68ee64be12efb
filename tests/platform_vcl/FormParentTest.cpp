// A form given a parent (a page, a panel) becomes a control there; given
// none again it is a window again with its controls: shown, it takes the
// keys typed into it. The handlers the move reaches (the window losing the
// activation, the focused control losing the focus) may free the form or
// its new parent.
#include "Edit.h"
#include "Exceptions.h"
#include "Form.h"
#include "PageControl.h"
#include "PumpEvents.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A shown form with a focused edit, and another shown form with a page
// control of two pages the form can be moved into.
struct TFormAndPages {
    TForm *host = new TForm(nullptr);
    TPageControl *pages = nullptr;
    TTabSheet *page = nullptr;
    TForm *form = new TForm(nullptr);
    TEdit *edit = nullptr;
    QPointer<QWidget> formWidget = form->Widget(), pageWidget;

    TFormAndPages()
    {
        host->SetBounds(0, 0, 300, 220);
        pages = new TPageControl(host);
        pages->SetParent(host);
        pages->SetBounds(5, 5, 280, 200);
        for (int i = 0; i < 2; ++i) {
            auto *p = new TTabSheet(host);
            p->SetPageControl(pages);
            page = page ? page : p;
        }
        pages->SetActivePage(page);
        pageWidget = page->Widget();
        host->Show();
        form->SetBounds(320, 0, 200, 150);
        edit = new TEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 100, 24);
        form->Show();
        edit->SetFocus();
    }
    ~TFormAndPages()
    {
        if (formWidget)
            delete form;
        delete host;
        QApplication::setActiveWindow(nullptr);
    }

    // A key typed into the form's window reaches its edit (the window
    // system gives it to the active window's focused widget).
    void ExpectTypedKeyReachesTheEdit()
    {
        QWidget *window = form->WindowWidget();
        ASSERT_TRUE(window->isWindow() && window->isVisible()) << "the shown form has no window on the screen";
        EXPECT_TRUE(form->Widget()->isVisible()) << "the form's controls are hidden inside its window";
        edit->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return window->isActiveWindow(); }));
        edit->SetText(QString());
        QTest::keyClick(window->windowHandle(), Qt::Key_Q);
        QWidget *focus = QApplication::focusWidget();
        EXPECT_EQ(edit->Text(), QStringLiteral("q"))
            << "the key went to " << (focus ? focus->metaObject()->className() : "no widget")
            << (focus && !focus->isVisible() ? ", hidden" : "");
    }
};

// A shown window given no parent (again), or refused a parent inside
// itself, stays the window it was: its controls show there and take the
// keys typed into it. A form taken out of a page is such a window again.
TEST(FormParent, AShownFormWithoutAParentKeepsItsControlsInItsWindow)
{
    struct Row {
        const char *name;
        std::function<void(TFormAndPages &)> act;
    };
    const Row rows[] = {
        {"given no parent", [](TFormAndPages &f) { f.form->SetParent(nullptr); }},
        {"given no parent twice",
         [](TFormAndPages &f) {
             f.form->SetParent(nullptr);
             f.form->SetParent(nullptr);
         }},
        {"refused a place inside its own edit",
         [](TFormAndPages &f) {
             EXPECT_THROW(f.form->SetParent(f.edit), EInvalidOperation);
             EXPECT_EQ(f.form->Parent(), nullptr);
         }},
        {"placed in a page and taken out again",
         [](TFormAndPages &f) {
             f.form->SetParent(f.page);
             EXPECT_FALSE(f.form->WindowWidget()->isWindow());
             f.form->SetParent(nullptr);
         }},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        TFormAndPages f;
        r.act(f);
        f.ExpectTypedKeyReachesTheEdit();
    }
}

// Moving a shown form into a page takes the focus from its edit as its
// controls leave the window (OnExit comes), then closes the window (its
// OnDeactivate comes); either may free the form, or the page (with the form
// once it is there), also from an event loop of its own (a modal window's)
// while Qt is still hiding the form's window or controls beneath it. The
// move ends there: a form whose page went before it came stays the window
// it was; what is left goes on.
TEST(FormParent, AMoveIntoAPageEndsWhenAHandlerItReachesFreesTheFormOrThePage)
{
    struct Row {
        const char *name;
        bool onExit; // else OnDeactivate
        bool freesPage;
        bool formGoes;
        bool inALoop; // freed from an event loop the handler runs (as a modal window's)
    };
    const Row rows[] = {
        {"OnDeactivate frees the form", false, false, true, false},
        {"OnDeactivate frees the page", false, true, true, false},
        {"OnExit frees the form", true, false, true, false},
        {"OnExit frees the page", true, true, false, false},
        {"OnDeactivate frees the form in a loop of its own", false, false, true, true},
        {"OnExit frees the form in a loop of its own", true, false, true, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        TFormAndPages f;
        ASSERT_TRUE(f.form->Active() && f.edit->Focused());
        int calls = 0;
        const std::function<void()> free = [&f, r] {
            if (r.freesPage)
                delete f.page;
            else
                delete f.form;
        };
        const std::function<void(TObject *)> frees = [&calls, r, free](TObject *) {
            if (++calls > 1)
                return;
            if (!r.inALoop) {
                free();
                return;
            }
            QEventLoop loop;
            QTimer::singleShot(0, &loop, [&] {
                free();
                QTimer::singleShot(0, &loop, &QEventLoop::quit); // after what the loop does with the freed
            });
            loop.exec();
        };
        if (r.onExit)
            f.edit->OnExit = frees;
        else
            f.form->OnDeactivate = frees;
        f.form->SetParent(f.page);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // widgets freed inside a handler
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(!f.formWidget, r.formGoes);
        EXPECT_EQ(!f.pageWidget, r.freesPage);
        EXPECT_EQ(f.pages->PageCount(), r.freesPage ? 1 : 2);
        f.host->PaintToImage();
        if (!r.formGoes) {
            EXPECT_EQ(f.form->Parent(), nullptr);
            f.edit->OnExit = nullptr;
            f.ExpectTypedKeyReachesTheEdit();
        }
    }
}

} // namespace
