#pragma once
// The usual scene of a control's case: a shown form with a windowed parent
// holding the control and an edit of the form's own that the focus comes
// from and goes to. A handler may free the control, its parent or its form;
// after an event that freed the control or its parent, the form takes one
// more click and paints.
#include "ControlPlaces.h"
#include "CustomControl.h"
#include "Edit.h"
#include "Form.h"
#include "HandlerCases.h"

#include <QEnterEvent>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <functional>

struct TStage {
    TForm *Form = nullptr;
    TCustomControl *Parent = nullptr;
    TControl *Control = nullptr;
    TEdit *Other = nullptr;
    QPointer<QWindow> Window;
    QPoint Point;   // on the control, in the window
    QPoint Outside; // on the form, off the parent
    QPoint OnOther; // on the other edit

    // Each step only while the window is there (freeing the form frees it).
    void Press(QPoint At, Qt::MouseButton Button = Qt::LeftButton) const
    {
        if (Window)
            QTest::mousePress(Window, Button, {}, At);
    }
    void Release(QPoint At, Qt::MouseButton Button = Qt::LeftButton) const
    {
        if (Window)
            QTest::mouseRelease(Window, Button, {}, At);
    }
    void MoveTo(QPoint At) const
    {
        if (Window)
            QTest::mouseMove(Window, At);
    }
    void ClickAt(QPoint At, Qt::MouseButton Button = Qt::LeftButton) const
    {
        MoveTo(At);
        Press(At, Button);
        Release(At, Button);
    }
    void DoubleClickAt(QPoint At) const
    {
        MoveTo(At);
        if (Window)
            QTest::mouseDClick(Window, Qt::LeftButton, {}, At);
    }
    void Key(Qt::Key K) const
    {
        if (Window)
            QTest::keyClick(Window, K);
    }
    void Type(char C) const
    {
        if (Window)
            QTest::keyClick(Window, C);
    }
    QWidget *WindowWidget() const { return Window ? Form->WindowWidget() : nullptr; }
};

// Builds the stage in Scene with the control Make places on the parent
// (Make may add victims of its own first: a plot object, say); the victims
// it adds then are the control, its parent and its form, the root. A case
// that keeps more state names a stage type S derived from TStage.
template <class S = TStage>
S &BuildFormStage(TScene &Scene, const std::function<TControl *(TComponent *, TWinControl *)> &Make)
{
    S &s = Scene.Make<S>();
    s.Form = new TForm(nullptr);
    s.Form->SetClientWidth(400);
    s.Form->SetClientHeight(300);
    s.Other = Place<TEdit>(s.Form, s.Form, Rect(10, 260, 110, 284));
    s.Parent = Place<TCustomControl>(s.Form, s.Form, Rect(10, 10, 390, 250));
    s.Parent->SetColor(clAqua);
    s.Control = Make(s.Form, s.Parent);
    QWidget *window = s.Form->WindowWidget();
    Scene.Watch(window);
    s.Form->Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    s.Window = window->windowHandle();
    s.Point = PointOf(s.Control, window);
    s.OnOther = PointOf(s.Other, window);
    s.Outside = QPoint(395, 295);
    {
        // The mouse comes into the window, as the window system says.
        QEnterEvent entered(s.Outside, s.Outside, window->mapToGlobal(s.Outside));
        QCoreApplication::sendEvent(s.Window, &entered);
    }
    S *stage = &s;
    Scene.Victim("TheControl", [stage] { delete stage->Control; });
    Scene.Victim("ItsParent", [stage] { delete stage->Parent; });
    Scene.Victim("ItsForm", [stage] { delete stage->Form; });
    Scene.Rest = [stage] {
        // What stays takes the rest of the user's input and paints.
        stage->ClickAt(stage->Outside);
        stage->Form->PaintToImage();
    };
    Scene.Release = [stage] { delete stage->Form; };
    return s;
}
