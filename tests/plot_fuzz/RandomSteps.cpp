// The random events and program calls of a run, each on what is alive when
// it comes.
#include "FuzzFiles.h"
#include "FuzzRun.h"

#include "ComboBox.h"
#include "Form.h"
#include "PageControl.h"
#include "RadioGroup.h"
#include "TestInput.h"
#include "WinControl.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"
#include "gPlotChannelCustom.h"
#include "gPlotComponent.h"
#include "gComponent.h"
#include "gPlotMasterManager.h"

#include <QEnterEvent>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <iterator>

namespace {

// A kind of plot object as the program adds and removes it.
struct TObjectKind {
    // Member pointers to the plot's own calls for one kind of object; the int that Add returns is
    // never read here.
    int (TgPlotComponent::*Add)();
    void (TgPlotComponent::*Delete)(int);
    void (TgPlotComponent::*RemoveAll)();
    int (TgPlotComponent::*Count)() const;
};
// Builds one entry from the singular and plural names, e.g. (XAxis, XAxes) gives AddXAxis,
// DeleteXAxis, RemoveAllXAxes and XAxisCount; the plural is passed apart because it is not always
// the singular plus "s".
#define TQ62_OBJECT_KIND(Kind, Kinds)                                                                              \
    TObjectKind                                                                                                    \
    {                                                                                                              \
        &TgPlotComponent::Add##Kind, &TgPlotComponent::Delete##Kind, &TgPlotComponent::RemoveAll##Kinds,           \
            &TgPlotComponent::Kind##Count                                                                          \
    }
// Eleven kinds, each drawn with the same chance wherever an index comes from std::size of this
// array.
const TObjectKind ObjectKinds[] = {
    TQ62_OBJECT_KIND(Channel, Channels),   TQ62_OBJECT_KIND(XAxis, XAxes),         TQ62_OBJECT_KIND(YAxis, YAxes),
    TQ62_OBJECT_KIND(DataCursor, DataCursors), TQ62_OBJECT_KIND(DataView, DataViews), TQ62_OBJECT_KIND(Legend, Legends),
    TQ62_OBJECT_KIND(Limit, Limits),       TQ62_OBJECT_KIND(Table, Tables),        TQ62_OBJECT_KIND(Annotation, Annotations),
    TQ62_OBJECT_KIND(ToolBar, ToolBars),   TQ62_OBJECT_KIND(Label, Labels)};
#undef TQ62_OBJECT_KIND

// Twenty keys: focus movers, navigation, editing keys, F4, and a few printable ones.
const Qt::Key Keys[] = {Qt::Key_Tab,  Qt::Key_Backtab, Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space,
                        Qt::Key_Left, Qt::Key_Right,   Qt::Key_Up,     Qt::Key_Down,   Qt::Key_PageUp,
                        Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,   Qt::Key_Delete, Qt::Key_Backspace,
                        Qt::Key_F4,   Qt::Key_A,       Qt::Key_5,      Qt::Key_Minus,  Qt::Key_Period};
// Left is listed twice, so a left button comes half the time and right or middle a quarter each.
const Qt::MouseButton Buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};

} // namespace

// One drawn action per step, then the load, data load and closing steps.
void TFuzzRun::Step()
{
    try {
        // The return here leaves Step at once, so a step that moves a form runs none of the load,
        // data load or closing steps.
        if (MovesAForm()) {
            MoveAForm();
            return;
        }
        // 0 to 4 give a user event (half the steps), 5 to 7 a control call, 8 and 9 a plot call;
        // each is skipped when nothing of its sort is alive.
        const int what = Pick(10);
        if (what < 5) {
            if (QWidget *window = AnyWindow())
                UserEvent(window);
        } else if (what < 8) {
            if (TControl *control = AnyControl())
                ControlProgramCall(control);
        } else if (TgPlotComponent *plot = AnyPlot()) {
            PlotProgramCall(plot);
        }
    } catch (...) {
        // A call the library refuses (a hidden control focused, say).
    }
    // After the catch, so these still run when the action threw.
    LoadStep();
    dataLoads_.Step(Plots(), Verbose);
    ClosingStep();
}

void TFuzzRun::UserEvent(QWidget *Window)
{
    // Guarded pointers, because any event sent may run a handler that frees the window; the raw
    // Window is only used where nothing has been sent yet in that case.
    const QPointer<QWindow> handle = Window->windowHandle();
    const QPointer<QWidget> window = Window;
    const QPoint at = AnyPointIn(Window);
    // Drawn before the case, whether or not the case uses it.
    const Qt::MouseButton button = Buttons[Pick(int(std::size(Buttons)))];
    switch (Pick(12)) {
    case 0: QTest::mouseMove(handle, at); break;
    case 1:
        QTest::mouseMove(handle, at);
        if (handle)
            QTest::mousePress(handle, button, {}, at);
        if (handle)
            QTest::mouseRelease(handle, button, {}, at);
        break;
    case 2: {
        // A click, then the second press as a double click to the widget there.
        QTest::mouseMove(handle, at);
        // Round 0 presses and releases; round 1 sends the double click straight to the child under
        // the point, in its own coordinates, then releases; with no child there, round 1 only
        // releases.
        for (int i = 0; i < 2 && handle; ++i) {
            if (i == 0) {
                QTest::mousePress(handle, Qt::LeftButton, {}, at);
            } else if (QWidget *under = window ? window->childAt(at) : nullptr) {
                SendMouse(under, QEvent::MouseButtonDblClick, under->mapFrom(window, at));
            }
            if (handle)
                QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
        }
        break;
    }
    case 3: {
        // Pressed, dragged a way in steps, released.
        const QPoint to = AnyPointIn(Window);
        QTest::mouseMove(handle, at);
        if (handle)
            QTest::mousePress(handle, Qt::LeftButton, {}, at);
        // Four even steps: from (0,0) to (100,40) the moves are (25,10), (50,20), (75,30) and
        // (100,40).
        for (int i = 1; i <= 4 && handle; ++i)
            QTest::mouseMove(handle, at + (to - at) * i / 4);
        if (handle)
            QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
        break;
    }
    case 4: {
        QTest::mouseMove(handle, at);
        // The wheel goes straight to a widget, so it needs the window alive; with no child at the
        // point the window itself takes it.
        if (!window)
            break;
        QWidget *under = window->childAt(at);
        QWidget *target = under ? under : window.data();
        // One notch up or down.
        Wheel(target, target->mapFrom(window, at), Pick(2) ? 120 : -120);
        break;
    }
    case 5:
    case 6: {
        const Qt::Key key = Keys[Pick(int(std::size(Keys)))];
        // A press with no release leaves a key down only if the window went in the press's
        // handlers.
        QTest::keyPress(handle, key);
        if (handle)
            QTest::keyRelease(handle, key);
        break;
    }
    case 7:
        if (Pick(2)) {
            // The global point is taken from Window before anything is sent in this case.
            QEnterEvent entered(at, at, Window->mapToGlobal(at));
            if (handle)
                QCoreApplication::sendEvent(handle, &entered);
        } else {
            QEvent left(QEvent::Leave);
            if (handle)
                QCoreApplication::sendEvent(handle, &left);
        }
        break;
    case 8: Window->repaint(); break;
    case 9: Window->resize(100 + Pick(500), 80 + Pick(400)); break;
    // A wait in which pending timers and posted events run.
    case 10: QTest::qWait(Pick(20)); break; // timers come meanwhile
    case 11:
        // The focus moved by the program (one of its controls given it).
        if (TControl *control = AnyControl(); auto *w = dynamic_cast<TWinControl *>(control))
            if (w->CanFocus())
                w->SetFocus();
        break;
    }
    // Clicks and keys that reached nothing leave no button held.
    QTestPrivate::qtestMouseButtons = Qt::NoButton;
}

// The page and list branches draw from the list stream; the rest draw from the main one.
void TFuzzRun::ControlProgramCall(TControl *Control)
{
    // Drawn before the branches below, so the main stream takes this draw whichever branch runs.
    const int call = Pick(8);
    // A page is moved, and a list's items are changed, as often as not.
    if (auto *page = dynamic_cast<TTabSheet *>(Control); page && PickList(2) == 0) {
        MovePage(page);
        return;
    }
    if ((dynamic_cast<TCustomComboBox *>(Control) || dynamic_cast<TCustomRadioGroup *>(Control)) && PickList(2) == 0) {
        ChangeItems(Control);
        return;
    }
    switch (call) {
    case 0:
        // Left and top can be as low as -20, so a control may sit partly outside its parent; width
        // and height can be 0.
        Control->SetBounds(Pick(300) - 20, Pick(250) - 20, Pick(400), Pick(300));
        break;
    // Enabled two times in three.
    case 1: Control->SetEnabled(Pick(3) != 0); break;
    case 2:
        if (auto *page = dynamic_cast<TTabSheet *>(Control); page && page->PageControl()) {
            // A page of a page control is shown by making it the active page.
            TPageControl *pages = page->PageControl();
            const bool show = Pick(3) != 0;
            // Hidden means no longer active: the active page becomes none if it was this page, and
            // stays as it was otherwise.
            pages->SetActivePage(show ? page : pages->ActivePage() == page ? nullptr : pages->ActivePage());
        } else if (!dynamic_cast<TCustomForm *>(Control)) {
            Control->SetVisible(Pick(3) != 0);
        }
        break;
    case 3:
        // Only a control that can take the focus is given it.
        if (auto *w = dynamic_cast<TWinControl *>(Control); w && w->CanFocus())
            w->SetFocus();
        break;
    case 4: Control->Repaint(); break;
    case 5: Control->Invalidate(); break;
    case 6: {
        // A drag begun by the program, carried over the window and dropped.
        const QPointer<QWidget> window = AnyWindow();
        // The drop point is drawn before the drag begins; with no window the drag is begun but
        // never carried.
        const QPoint to = window ? AnyPointIn(window) : QPoint();
        Control->BeginDrag(Pick(2) == 0);
        if (!window)
            break;
        const QPointer<QWindow> handle = window->windowHandle();
        // Moves to the drop point and two points a little past it, then releases at the drop
        // point.
        for (int i = 0; i < 3 && handle; ++i)
            QTest::mouseMove(handle, to + QPoint(i * 3, i * 2));
        if (handle)
            QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
        // The release may reach nothing, so no button is left held.
        QTestPrivate::qtestMouseButtons = Qt::NoButton;
        break;
    }
    case 7:
        // A control of the plot library saves its properties, or loads what
        // a control of its class saved before (its setters' handlers run).
        if (auto *c = dynamic_cast<TgComponent *>(Control)) {
            // One scratch file per class: its first call saves, later calls save one time in three
            // and load otherwise; a plot's load goes through LoadProperties, so its result is
            // checked.
            const QString file = FuzzFiles().Scratch(c->ClassName() + QStringLiteral(".control"));
            if (!QFile::exists(file) || Pick(3) == 0)
                c->SavePropertiesToFile(file);
            else if (auto *plot = dynamic_cast<TgPlotComponent *>(c))
                LoadProperties(plot, file);
            else
                c->LoadPropertiesFromFile(file);
        }
        break;
    }
}

// One object of a kind, or (as a quarter of the times) all of them.
void TFuzzRun::RemoveAnObject(TgPlotComponent *Plot)
{
    const TObjectKind &kind = ObjectKinds[Pick(int(std::size(ObjectKinds)))];
    // A kind with no objects does nothing and leaves reshaped_ as it was.
    if (const int count = (Plot->*kind.Count)(); count > 0) {
        reshaped_ = true;
        if (Pick(4) == 0)
            (Plot->*kind.RemoveAll)();
        else
            (Plot->*kind.Delete)(Pick(count));
    }
}

void TFuzzRun::PlotProgramCall(TgPlotComponent *Plot)
{
    const TFuzzFiles &files = FuzzFiles();
    // Fourteen cases; cases 0 and 1 make CallThePlot one call in seven.
    switch (Pick(14)) {
    case 0:
    case 1: CallThePlot(Plot, true); break;
    case 2: RemoveAnObject(Plot); break;
    // Adding does not set reshaped_; removals and loads do.
    case 3: (Plot->*ObjectKinds[Pick(int(std::size(ObjectKinds)))].Add)(); break;
    case 4:
        reshaped_ = true;
        (Plot->*ObjectKinds[Pick(int(std::size(ObjectKinds)))].RemoveAll)();
        break;
    case 5:
        reshaped_ = true;
        Plot->LoadAnnotationsFromFile(files.Annotations);
        break;
    case 6: Plot->PrintChart(); break; // to the PDF file
    case 7: Plot->CopyToClipBoard(); break;
    case 8: Plot->Save(); break; // an image, to the name the file question gives
    case 9: Plot->SaveDataToFile(files.Scratch(QStringLiteral("saved.data"))); break;
    case 10: Plot->SavePropertiesToFile(files.Scratch(QStringLiteral("saved.properties"))); break;
    case 11: Plot->Master()->EditProperties(); break;
    case 12:
        // Up to 20 points, x = i and y from 0 to 99, each to a channel drawn anew; the count is
        // read again every round, since a handler may remove channels, and the loop stops once the
        // plot has been freed in one.
        for (int i = 0; i < 20 && Plot->ChannelCount() > 0; ++i)
            if (!Plot->Outlives([&] { Plot->GetChannel(Pick(Plot->ChannelCount()))->AddXY(i, Pick(100)); }))
                break;
        break;
    case 13:
        if (Plot->XAxisCount() > 0)
            Plot->GetXAxis(Pick(Plot->XAxisCount()))->SetMinSpan(Pick(50), 1 + Pick(100));
        break;
    }
}
