// Controls freed before their parent and parents freed before their
// controls, on a form and on a plain windowed control, in a window never
// shown, shown with the control hidden, and shown with the control under a
// held mouse button and, where it takes it, the focus (freed between events
// or by the press's own handler): each case completes, frees every control
// and window once (the sanitizer stops the case at a read of freed memory),
// and what stays takes the rest of the press and paints.
#include "ControlPlaces.h"
#include "CustomControl.h"
#include "Edit.h"
#include "Form.h"
#include "Label.h"
#include "Panel.h"
#include "Shape.h"
#include "gXYPlot.h"

#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>
#include <vector>

namespace {

// Counts the frees it is told of, per component.
class TFreeCounter : public TComponent {
public:
    TFreeCounter() : TComponent(nullptr) {}
    std::map<const TComponent *, int> Freed;
    std::vector<TControl *> Watched;

    // Control and every control inside it.
    void Watch(TControl *Control)
    {
        Control->FreeNotification(this);
        Watched.push_back(Control);
        if (auto *w = dynamic_cast<TWinControl *>(Control))
            for (int i = 0; i < w->ControlCount(); ++i)
                Watch(w->Controls(i));
    }

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove)
            ++Freed[AComponent];
    }
};

// One kind of control, made with its owner and placed on Parent.
struct TKind {
    const char *Name;
    TControl *(*Make)(TComponent *Owner, TWinControl *Parent);
};

const TKind Kinds[] = {
    {"Plot", [](TComponent *O, TWinControl *P) -> TControl * { return Place<TgXYPlot>(O, P, Rect(20, 20, 220, 170)); }},
    {"PanelWithChildren",
     [](TComponent *O, TWinControl *P) -> TControl * { return PanelWithChildren(O, P); }},
    {"Edit", [](TComponent *O, TWinControl *P) -> TControl * { return Place<TEdit>(O, P, Rect(20, 20, 220, 44)); }},
    {"Windowed",
     [](TComponent *O, TWinControl *P) -> TControl * { return Place<TCustomControl>(O, P, Rect(20, 20, 220, 170)); }},
    {"Windowless", [](TComponent *O, TWinControl *P) -> TControl * { return Place<TShape>(O, P, Rect(20, 20, 220, 170)); }},
};

enum TParentKind { pForm, pWindowed };
const char *const ParentNames[] = {"OnAForm", "OnAWindowedControl"};
enum TOrder { oControlFirst, oParentFirst };
const char *const OrderNames[] = {"ControlFirst", "ParentFirst"};
// What the control goes through before it or its parent is freed: a window
// never shown; a shown window with the control hidden; the mouse over it and
// pressed on it (and the focus in it where it takes it), freed between
// events; the same, freed by the handler of that press.
enum TMoment { mNeverShown, mHidden, mPressed, mInItsPress };
const char *const MomentNames[] = {"NeverShown", "Hidden", "Pressed", "InItsPress"};

class ControlLifetime : public testing::TestWithParam<std::tuple<int, TParentKind, TOrder, TMoment>> {};

TEST_P(ControlLifetime, FreesEachControlOnce)
{
    const TKind &kind = Kinds[std::get<0>(GetParam())];
    const TParentKind parentKind = std::get<1>(GetParam());
    const TOrder order = std::get<2>(GetParam());
    const TMoment moment = std::get<3>(GetParam());

    auto *form = new TForm(nullptr);
    form->SetBounds(0, 0, 400, 300);
    TWinControl *parent = form;
    if (parentKind == pWindowed) {
        parent = Place<TCustomControl>(form, form, Rect(10, 10, 390, 250));
        parent->SetColor(clAqua);
    }
    TControl *control = kind.Make(form, parent);
    TFreeCounter counter;
    counter.Watch(form);
    // Counted through their signal (a weak pointer to a widget would keep
    // alive what a control reading its own freed members reads), with a
    // receiver of its own: the controls cut the widget's own connections.
    QObject widgetCounter;
    int liveWidgets = 0;
    auto track = [&](QWidget *W) {
        ++liveWidgets;
        QObject::connect(W, &QObject::destroyed, &widgetCounter, [&liveWidgets] { --liveWidgets; });
    };
    track(form->WindowWidget());
    for (TControl *c : counter.Watched)
        if (auto *w = dynamic_cast<TWinControl *>(c))
            track(w->Widget());

    // What stays once the step is done: the parent (none when it was the form).
    TWinControl *staying = order == oControlFirst ? parent : parentKind == pWindowed ? form : nullptr;
    auto freeStep = [control, parent, order] {
        if (order == oControlFirst)
            delete control;
        else
            delete parent;
    };

    QWindow *window = nullptr;
    QPoint point;
    // The press's handler frees what may hold it: it reads nothing of its
    // own after.
    struct TPress {
        bool Reached = false; // the control or one inside it
        std::function<void()> Free;
    } press;
    if (moment != mNeverShown) {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->WindowWidget()));
        window = form->WindowWidget()->windowHandle();
    }
    if (moment == mHidden)
        control->Hide();
    if (moment == mPressed || moment == mInItsPress) {
        point = PointOf(control, form->WindowWidget());
        if (TWinControl *focusable = FocusableIn(control)) {
            focusable->SetFocus();
            EXPECT_TRUE(focusable->Focused());
        }
        if (moment == mInItsPress)
            press.Free = freeStep;
        for (TControl *c : counter.Watched)
            c->OnMouseDown = [p = &press, control](TObject *Sender, TMouseButton, TShiftState, int, int) {
                p->Reached = Inside(static_cast<TControl *>(Sender), control);
                if (p->Free)
                    p->Free();
            };
        QTest::mouseMove(window, point);
        QTest::mousePress(window, Qt::LeftButton, {}, point);
        EXPECT_TRUE(press.Reached);
    }
    if (moment != mInItsPress)
        freeStep();

    if (staying) {
        EXPECT_EQ(staying->ControlCount(), 0);
        EXPECT_EQ(GetCaptureControl(), nullptr);
        if (TWinControl *active = form->ActiveControl()) {
            EXPECT_TRUE(Inside(active, form));
        }
        // The rest of the press reaches what stays, which paints.
        if (window) {
            QTest::mouseMove(window, point + QPoint(3, 3));
            QTest::mouseRelease(window, Qt::LeftButton, {}, point + QPoint(3, 3));
        }
        staying->PaintToImage();
        delete form;
    }
    // Windows freed from a handler, and the form's frame, go once the event
    // loop has them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return liveWidgets == 0; }));
    for (const TControl *c : counter.Watched)
        EXPECT_EQ(counter.Freed[c], 1) << "a control freed " << counter.Freed[c] << " times";
}

INSTANTIATE_TEST_SUITE_P(
    KindsByOrders, ControlLifetime,
    testing::Combine(testing::Range(0, int(std::size(Kinds))), testing::Values(pForm, pWindowed),
                     testing::Values(oControlFirst, oParentFirst),
                     testing::Values(mNeverShown, mHidden, mPressed, mInItsPress)),
    [](const testing::TestParamInfo<ControlLifetime::ParamType> &Info) {
        return std::string(Kinds[std::get<0>(Info.param)].Name) + "_" + ParentNames[std::get<1>(Info.param)] + "_" +
               OrderNames[std::get<2>(Info.param)] + "_" + MomentNames[std::get<3>(Info.param)];
    });

} // namespace
