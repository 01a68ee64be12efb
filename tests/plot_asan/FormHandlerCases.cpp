// Cases for the handlers of a form and of its window frame: showing it
// (plainly or modally), the user closing its window, hiding it, painting
// it, its activation coming and going, its window resized by the user or
// by the program, and the program placing it in a page. Each frees the form, or the form that owns it (and
// the form with it).
#include "ControlPlaces.h"
#include "Edit.h"
#include "Form.h"
#include "FormFrame.h"
#include "HandlerCases.h"
#include "PumpEvents.h"

#include <QPointer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A form (with an edit) owned by another, which has a page the form can be
// placed in, and a third window that can take the activation.
struct TFormScene {
    TForm *Owner = nullptr;
    TForm *Form = nullptr;
    TEdit *Edit = nullptr;
    TTabSheet *Page = nullptr; // on the owner
    std::unique_ptr<TForm> Other;
    QPointer<QWidget> Window; // the form's

    QWidget *Shown() const { return Window && Window->isVisible() ? Window.data() : nullptr; }
};

// What the user or the program does to the form.
enum TFormAct {
    faShow,         // the program shows it
    faClose,        // the user closes its window
    faPaint,        // its window is painted again
    faOtherWindow,  // another window of the program comes and takes the activation
    faResizeWindow, // the user makes its window larger
    faMoveWindow,   // the user moves its window
    faSetBounds,    // the program gives it a new size
    faFocusEdit,    // another window comes; then the program puts the focus back on the form's edit
    faClickBack,    // another window comes; then the user clicks the form's window
    faIntoPage,     // the program places the shown form, its edit focused, in a page of its owner
};

void Act(TFormAct What, TFormScene &S)
{
    switch (What) {
    case faShow: S.Form->Show(); break;
    case faClose:
        if (QWidget *w = S.Shown())
            w->close();
        break;
    case faPaint:
        if (QWidget *w = S.Shown())
            w->update();
        break;
    case faOtherWindow: S.Other->Show(); break;
    case faResizeWindow:
        if (QWidget *w = S.Shown())
            w->resize(w->width() + 60, w->height() + 40);
        break;
    case faMoveWindow:
        if (QWidget *w = S.Shown())
            w->move(w->x() + 30, w->y() + 20);
        break;
    case faIntoPage:
        if (S.Edit->CanFocus())
            S.Edit->SetFocus();
        S.Form->SetParent(S.Page);
        break;
    case faSetBounds: S.Form->SetBounds(S.Form->Left(), S.Form->Top(), S.Form->Width() + 30, S.Form->Height() + 20); break;
    case faFocusEdit:
    case faClickBack:
        S.Other->Show();
        PumpUntil([&] { return !S.Window || !S.Window->isActiveWindow(); });
        if (!S.Window)
            break;
        if (What == faFocusEdit)
            S.Edit->SetFocus();
        else
            QTest::mouseClick(S.Window->windowHandle(), Qt::LeftButton, {}, S.Window->rect().center());
        break;
    }
}

struct TFormCase {
    const char *Handler;
    const char *Way;
    TFormAct What;
    bool Modal; // shown with ShowModal, the act done in its modal loop
    void (*Hook)(TFormScene &S, const THook &Fire);
};

// Sets Fire as the form's handler Event, whatever the handler's arguments.
template <auto Event>
void FormHandler(TFormScene &S, const THook &Fire)
{
    S.Form->*Event = [Fire](auto &&...) { Fire(); };
}

// Sets Fire as the handler Event of the form's edit.
template <auto Event>
void EditHandler(TFormScene &S, const THook &Fire)
{
    S.Edit->*Event = [Fire](auto &&...) { Fire(); };
}

// Puts Fire before what the form does on Event of its window frame; the form
// goes on only when it outlived it.
template <std::function<void()> FormFrame::*Event>
void FrameHandler(TFormScene &S, const THook &Fire)
{
    auto *frame = dynamic_cast<FormFrame *>(S.Form->WindowWidget());
    ASSERT_TRUE(frame);
    std::function<void()> own = frame->*Event;
    TForm *form = S.Form;
    frame->*Event = [form, Fire, own] {
        if (form->Outlives(Fire) && own)
            own();
    };
}

const TFormCase FormCases[] = {
    {"TCustomForm::OnShow", "Show", faShow, false, FormHandler<&TForm::OnShow>},
    {"TCustomForm::OnShow", "ShowModal", faShow, true, FormHandler<&TForm::OnShow>},
    {"TCustomForm::OnCloseQuery", "Close", faClose, false, FormHandler<&TForm::OnCloseQuery>},
    {"TCustomForm::OnCloseQuery", "ModalClose", faClose, true, FormHandler<&TForm::OnCloseQuery>},
    {"TCustomForm::OnClose", "Close", faClose, false, FormHandler<&TForm::OnClose>},
    {"TCustomForm::OnClose", "ModalClose", faClose, true, FormHandler<&TForm::OnClose>},
    {"TCustomForm::OnHide", "Close", faClose, false, FormHandler<&TForm::OnHide>},
    {"TCustomForm::OnHide", "ModalClose", faClose, true, FormHandler<&TForm::OnHide>},
    {"TCustomForm::OnPaint", "Paint", faPaint, false, FormHandler<&TForm::OnPaint>},
    {"TCustomForm::OnActivate", "Show", faShow, false, FormHandler<&TForm::OnActivate>},
    {"TCustomForm::OnActivate", "ShowModal", faShow, true, FormHandler<&TForm::OnActivate>},
    {"TCustomForm::OnActivate", "FocusFromCode", faFocusEdit, false, FormHandler<&TForm::OnActivate>},
    {"TCustomForm::OnActivate", "ClickedInTheBack", faClickBack, false, FormHandler<&TForm::OnActivate>},
    {"TCustomForm::OnDeactivate", "OtherWindow", faOtherWindow, false, FormHandler<&TForm::OnDeactivate>},
    {"TCustomForm::OnDeactivate", "PlacedInAPage", faIntoPage, false, FormHandler<&TForm::OnDeactivate>},
    {"TWinControl::OnExit", "FormPlacedInAPage", faIntoPage, false, EditHandler<&TEdit::OnExit>},
    {"TControl::OnResize", "Form ResizeByWindow", faResizeWindow, false, FormHandler<&TForm::OnResize>},
    {"TControl::OnResize", "Form ResizeByCode", faSetBounds, false, FormHandler<&TForm::OnResize>},
    {"TControl::OnResize", "ModalForm ResizeByWindow", faResizeWindow, true, FormHandler<&TForm::OnResize>},
    {"FormFrame::OnGeometry", "ResizeByWindow", faResizeWindow, false, FrameHandler<&FormFrame::OnGeometry>},
    {"FormFrame::OnGeometry", "MoveByWindow", faMoveWindow, false, FrameHandler<&FormFrame::OnGeometry>},
    // The form is in the middle of placing its window as the window reports it.
    {"FormFrame::OnGeometry", "ResizeByCode", faSetBounds, false, FrameHandler<&FormFrame::OnGeometry>},
    {"FormFrame::OnGeometry", "ModalForm ResizeByCode", faSetBounds, true, FrameHandler<&FormFrame::OnGeometry>},
    {"FormFrame::OnCloseRequest", "Close", faClose, false, FrameHandler<&FormFrame::OnCloseRequest>},
    {"FormFrame::OnCloseRequest", "ModalClose", faClose, true, FrameHandler<&FormFrame::OnCloseRequest>},
    {"FormFrame::OnActivation", "Show", faShow, false, FrameHandler<&FormFrame::OnActivation>},
    {"FormFrame::OnActivation", "OtherWindow", faOtherWindow, false, FrameHandler<&FormFrame::OnActivation>},
};

THandlerCase FormCase(const TFormCase &C)
{
    THandlerCase c;
    c.Handler = C.Handler;
    c.Way = C.Way;
    c.Build = [&C](TScene &Scene) {
        TFormScene &s = Scene.Make<TFormScene>();
        s.Owner = new TForm(nullptr);
        s.Owner->SetBounds(0, 0, 200, 150);
        s.Page = TwoPages(s.Owner, s.Owner)->Pages(0);
        s.Form = new TForm(s.Owner);
        s.Form->SetBounds(220, 0, 300, 200);
        s.Edit = new TEdit(s.Form);
        s.Edit->SetParent(s.Form);
        s.Edit->SetBounds(10, 10, 100, 24);
        s.Window = s.Form->WindowWidget();
        s.Other = std::make_unique<TForm>(nullptr);
        s.Other->SetBounds(540, 0, 100, 100);
        Scene.Watch(s.Window);
        Scene.Watch(s.Owner->WindowWidget());
        if (!C.Modal && C.What != faShow) {
            s.Form->Show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(s.Window));
        }
        TFormScene *scene = &s;
        Scene.Victim("TheForm", [scene] { delete scene->Form; });
        Scene.Victim("ItsOwner", [scene] { delete scene->Owner; });
        // What stays (the owner, after its form went) paints.
        Scene.Rest = [scene] { scene->Owner->PaintToImage(); };
        Scene.Release = [scene] { delete scene->Owner; };
    };
    c.Hook = [&C](TScene &Scene, const THook &Fire) { C.Hook(Scene.Get<TFormScene>(), Fire); };
    c.Raise = [&C](TScene &Scene) {
        TFormScene &s = Scene.Get<TFormScene>();
        if (!C.Modal) {
            Act(C.What, s);
            return;
        }
        // The user acts while the form is modal; a form still open after
        // that is closed as cancelled.
        auto fixture = std::exchange(TCustomForm::ModalRunner, [&C, &s](TCustomForm &) {
            if (C.What != faShow)
                Act(C.What, s);
        });
        s.Form->ShowModal();
        TCustomForm::ModalRunner = fixture;
    };
    return c;
}

std::vector<THandlerCase> AllCases()
{
    std::vector<THandlerCase> cases;
    for (const TFormCase &c : FormCases)
        cases.push_back(FormCase(c));
    return cases;
}

const bool registered = RegisterHandlerCases(AllCases());

} // namespace
