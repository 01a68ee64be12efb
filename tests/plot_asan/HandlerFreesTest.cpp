// A handler that frees the control it is told about, that control's parent
// or its form, for every kind of control of the platform layer and of the
// plot library and every event the kind raises as the user meets it (mouse,
// wheel, keys, focus, its own change, paint, timer): the event completes
// without touching what was freed (the sanitizer stops the case at a read
// or write of freed memory), and what stays takes the rest of the user's
// input and paints.
#include "Button.h"
#include "CheckBox.h"
#include "ComboBox.h"
#include "ControlPlaces.h"
#include "CustomControl.h"
#include "DateTimePicker.h"
#include "Edit.h"
#include "Form.h"
#include "GroupBox.h"
#include "Label.h"
#include "ListBox.h"
#include "Memo.h"
#include "PageControl.h"
#include "PaintBox.h"
#include "Panel.h"
#include "RadioButton.h"
#include "RadioGroup.h"
#include "RichEdit.h"
#include "ScrollBox.h"
#include "Shape.h"
#include "StatusBar.h"
#include "Timer.h"
#include "TreeView.h"
#include "UpDown.h"
#include "ValueListEditor.h"
#include "gCheckBox.h"
#include "gColorDialog.h"
#include "gComponentEditorCheckBox.h"
#include "gComponentEditorColorPicker.h"
#include "gComponentEditorComboBox.h"
#include "gComponentEditorEdit.h"
#include "gComponentEditorListBox.h"
#include "gComponentEditorRadioGroup.h"
#include "gPaintBox.h"
#include "gPlotLayoutViewer.h"
#include "gRadioGroup.h"
#include "gUpDown.h"
#include "gXYPlot.h"

#include "LayoutBlocks.h"
#include "PumpEvents.h"
#include "RenderedPlot.h"
#include "TestInput.h"

#include <QEnterEvent>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The events, as the user raises them.
enum TEvent {
    eMouseDown,
    eMouseUp,
    eMouseMove,
    eClick,
    eDblClick,
    eWheel,
    eMouseEnter,
    eMouseLeave,
    eKeyDown,
    eKeyUp,
    eKeyPress,
    eEnterByTab,   // the Tab key brings the focus from the form's other edit
    eEnterByClick, // a press brings it
    eExitByTab,
    eExitByClick, // a press on the other edit takes it away
    eChange,      // the kind's own change events, from what the user does
    ePaint,       // the kind's own paint event, on a repaint
    eTimer,       // a timer of the control's (its internal one where it has one)
    eEventCount
};
// Indexed by TEvent to build each case's trace line, so it needs one name per enumerator before
// eEventCount, in the same order.
const char *const EventNames[] = {"MouseDown", "MouseUp",    "MouseMove",    "Click",     "DblClick",
                                  "Wheel",     "MouseEnter", "MouseLeave",   "KeyDown",   "KeyUp",
                                  "KeyPress",  "EnterByTab", "EnterByClick", "ExitByTab", "ExitByClick",
                                  "Change",    "Paint",      "Timer"};
using TEvents = unsigned;
// Each event's bit is 1 shifted by its enumerator value, so a set of events fits in an unsigned.
// For example, Bit(eWheel) is 1u << 5, i.e. 32, and the last event, eTimer, uses bit 17.
constexpr TEvents Bit(TEvent E) { return 1u << E; }
// eClick is left out here, so kinds that raise clicks add Bit(eClick) themselves.
constexpr TEvents kMouse = Bit(eMouseDown) | Bit(eMouseUp) | Bit(eMouseMove) | Bit(eDblClick) | Bit(eWheel) |
                           Bit(eMouseEnter) | Bit(eMouseLeave);
// These events need the keyboard focus in the control or moving through it, so only kinds that
// take the focus include this set.
constexpr TEvents kFocus = Bit(eKeyDown) | Bit(eKeyUp) | Bit(eKeyPress) | Bit(eEnterByTab) | Bit(eEnterByClick) |
                           Bit(eExitByTab) | Bit(eExitByClick);

// Set without the events of Gone.
constexpr TEvents Except(TEvents Set, std::initializer_list<TEvent> Gone)
{
    // Clears each listed bit; listing an event that is not in Set, or listing one twice, changes
    // nothing. For example, Except(Bit(eClick) | Bit(eWheel), {eWheel}) leaves Bit(eClick), which
    // is 8.
    for (TEvent e : Gone)
        Set &= ~Bit(e);
    return Set;
}

// The value indexes both VictimNames and the victims array the test builds, so all three orders
// must match.
enum TVictim { vControl, vParent, vForm };
const char *const VictimNames[] = {"TheControl", "ItsParent", "ItsForm"};

// A form with a windowed parent holding the control, and an edit of the
// form's own that the focus comes from and goes to.
struct TStage {
    // Has no owner of its own; the test deletes it, either through the hook or at the end of the
    // case.
    TForm *Form = nullptr;
    TCustomControl *Parent = nullptr;
    TControl *Control = nullptr;
    TEdit *Other = nullptr;
    // QPointer turns null once the QWindow is destroyed, and that is how each input step below
    // learns that a handler freed the form.
    QPointer<QWindow> Window;
    // Set after the form is shown; every input aimed at the control goes here, in window
    // coordinates.
    QPoint Point;   // on the control, in the window
    // The test uses (395, 295). That is inside the 400 by 300 client area but right of and below
    // the parent, which covers 10..390 by 10..250.
    QPoint Outside; // on the form, off the parent
    QPoint OnOther; // on the other edit

    // Each step only while the window is there (freeing the form frees it).
    void Press(QPoint At) const
    {
        // A handler may free the form partway through ClickAt, for example on the press. The check
        // before every step stops later steps from going to a destroyed window.
        if (Window)
            QTest::mousePress(Window, Qt::LeftButton, {}, At);
    }
    void Release(QPoint At) const
    {
        if (Window)
            QTest::mouseRelease(Window, Qt::LeftButton, {}, At);
    }
    void MoveTo(QPoint At) const
    {
        if (Window)
            QTest::mouseMove(Window, At);
    }
    void ClickAt(QPoint At) const
    {
        // Moving first means the pointer is over the target before the press arrives.
        MoveTo(At);
        Press(At);
        Release(At);
    }
    void Key(Qt::Key K) const
    {
        if (Window)
            QTest::keyClick(Window, K);
    }
    void Type(char C) const
    {
        // QTest sends a key press and then a release for the character.
        if (Window)
            QTest::keyClick(Window, C);
    }
};

using THook = std::function<void()>;

// One kind of control: made with its owner and placed on Parent; the events
// it raises; its own change events (Hook assigns Fire to each) and what the
// user does to raise them; its paint event.
struct TKind {
    // Also the test-name suffix, so each Name must be unique and a valid test name.
    const char *Name;
    // Returns the control it made; the new objects get Owner as their owner.
    TControl *(*Make)(TComponent *Owner, TWinControl *Parent);
    // The events the test drives for this kind. eTimer is added for every kind by the test itself.
    TEvents Raises;
    // HookEvent calls this without a null check on eChange, and Raise calls DoChange the same way.
    // So a kind whose Raises holds Bit(eChange) needs both; the others leave them null.
    void (*HookChange)(TControl *Control, const THook &Fire) = nullptr;
    void (*DoChange)(TStage &Stage) = nullptr;
    // Needed just as much when Raises holds ePaint; it replaces the kind's OnPaint and must still
    // paint.
    void (*HookPaint)(TControl *Control, const THook &Fire) = nullptr;
};

template <class C>
C *As(TControl *Control)
{
    // static_cast does no check, so Control must have come from the Make of the kind whose code
    // calls this.
    return static_cast<C *>(Control);
}

// The lambda holds its own copy of Fire, so the handler stays callable after the caller's THook is
// gone.
TNotifyEvent Notify(const THook &Fire)
{
    return [Fire](TObject *) { Fire(); };
}

// A control of class C placed at Bounds, with Items as the lines of its
// Items() and the caption Caption (when given).
template <class C>
C *Listing(TComponent *Owner, TWinControl *Parent, TRect Bounds, std::initializer_list<const char *> Items,
           const char *Caption = nullptr)
{
    // The items are added before the caption. The result is typed as C, so the Make functions can
    // set more on it.
    auto *c = Place<C>(Owner, Parent, Bounds);
    for (const char *item : Items)
        c->Items()->Add(QString::fromLatin1(item));
    // With no caption given the control keeps the one it was made with; the combo and list boxes
    // pass none.
    if (Caption)
        c->SetCaption(QString::fromLatin1(Caption));
    return c;
}

template <class C>
C *Captioned(TComponent *Owner, TWinControl *Parent, TRect Bounds, const char *Caption)
{
    auto *c = Place<C>(Owner, Parent, Bounds);
    c->SetCaption(QString::fromLatin1(Caption));
    return c;
}

// The change events of a combo box, and of the plot library's check box
// and radio group.
template <class C>
void HookChangeAndSelect(TControl *Control, const THook &Fire)
{
    // Both slots run the same hook. If a pick raises both, the second call deletes nothing,
    // because the hook cleared its pointer on the first call.
    As<C>(Control)->OnChange = Notify(Fire);
    As<C>(Control)->OnSelect = Notify(Fire);
}
template <class C>
void HookChangeAndUserChange(TControl *Control, const THook &Fire)
{
    // Same as above for the plain and the user-made change events: whichever comes second finds
    // the pointer already cleared.
    As<C>(Control)->OnChange = Notify(Fire);
    As<C>(Control)->OnChangeUser = Notify(Fire);
}

// Each entry's index is a test parameter, so adding an entry adds a test case named by Name. Any
// event in Raises that the control does not raise for Raise's input fails its case with "the event
// never came".
const TKind Kinds[] = {
    {"Edit", [](TComponent *O, TWinControl *P) -> TControl * { return Place<TEdit>(O, P, Rect(20, 20, 220, 44)); },
     Except(kMouse | kFocus | Bit(eChange), {eExitByClick}),
     [](TControl *C, const THook &F) { As<TEdit>(C)->OnChange = Notify(F); }, [](TStage &S) { S.Type('x'); }},
    {"Memo", [](TComponent *O, TWinControl *P) -> TControl * { return Place<TMemo>(O, P, Rect(20, 20, 220, 120)); },
     Except(kMouse | kFocus, {eDblClick, eExitByClick, eMouseDown, eMouseMove, eMouseUp, eWheel})},
    {"ComboBox",
     [](TComponent *O, TWinControl *P) -> TControl * {
         return Listing<TComboBox>(O, P, Rect(20, 20, 220, 44), {"one", "two", "three"});
     },
     Except(kMouse | kFocus | Bit(eChange), {eDblClick, eExitByClick, eMouseDown, eMouseMove, eMouseUp, eWheel}),
     HookChangeAndSelect<TComboBox>,
     [](TStage &S) { S.Key(Qt::Key_Down); }},
    {"ListBox",
     [](TComponent *O, TWinControl *P) -> TControl * {
         return Listing<TListBox>(O, P, Rect(20, 20, 220, 120), {"one", "two", "three", "four", "five", "six"});
     },
     Except(kMouse | kFocus | Bit(eClick), {eExitByClick})},
    {"CheckBox",
     [](TComponent *O, TWinControl *P) -> TControl * {
         return Captioned<TCheckBox>(O, P, Rect(20, 20, 220, 44), "Check");
     },
     Except(kMouse | kFocus | Bit(eClick), {eDblClick})},
    {"RadioButton",
     [](TComponent *O, TWinControl *P) -> TControl * {
         return Captioned<TRadioButton>(O, P, Rect(20, 20, 220, 44), "Radio");
     },
     Except(kMouse | kFocus | Bit(eClick), {eDblClick})},
    {"Button",
     [](TComponent *O, TWinControl *P) -> TControl * {
         return Captioned<TButton>(O, P, Rect(20, 20, 220, 50), "Button");
     },
     Except(kMouse | kFocus | Bit(eClick), {eDblClick})},
    {"PanelWithChildren",
     [](TComponent *O, TWinControl *P) -> TControl * { return PanelWithChildren(O, P); },
     kMouse | Bit(eClick)},
    {"PaintBox",
     [](TComponent *O, TWinControl *P) -> TControl * {
         auto *c = Place<TPaintBox>(O, P, Rect(20, 20, 220, 170));
         // A default painter, so the box draws before any hook. HookPaint later replaces it with
         // one that draws the same way and then fires.
         c->OnPaint = [c](TObject *) { c->Canvas()->FillRect(c->ClientRect()); };
         return c;
     },
     kMouse | Bit(eClick) | Bit(ePaint), nullptr, nullptr,
     [](TControl *C, const THook &F) {
         // The handler draws before calling F, because F may delete C and nothing of C may be
         // touched after that.
         As<TPaintBox>(C)->OnPaint = [C, F](TObject *) {
             C->Canvas()->FillRect(C->ClientRect());
             F();
         };
     }},
    {"UpDown", [](TComponent *O, TWinControl *P) -> TControl * { return Place<TUpDown>(O, P, Rect(20, 20, 40, 60)); },
     kMouse | Bit(eClick) | Bit(eChange),
     [](TControl *C, const THook &F) {
         // The qualified name picks the OnClick declared in TUpDown, whose handler takes the
         // button type. Both it and OnChangingEx fire on a click on the arrows.
         As<TUpDown>(C)->OnChangingEx = [F](TObject *, bool &, int, TUpDownDirection) { F(); };
         As<TUpDown>(C)->TUpDown::OnClick = [F](TObject *, TUDBtnType) { F(); };
     },
     [](TStage &S) { S.ClickAt(S.Point); }},
    {"ScrollBox",
     [](TComponent *O, TWinControl *P) -> TControl * {
         // A 390 by 390 panel inside a 200 by 150 box gives the box content beyond its view;
         // UpdateRange is then called so the box takes that content into its range.
         auto *c = Place<TScrollBox>(O, P, Rect(20, 20, 220, 170));
         Place<TPanel>(O, c, Rect(10, 10, 400, 400))->SetColor(clYellow);
         c->UpdateRange();
         return c;
     },
     kMouse | Bit(eClick)},
    {"GroupBox",
     [](TComponent *O, TWinControl *P) -> TControl * {
         auto *c = Place<TGroupBox>(O, P, Rect(20, 20, 220, 170));
         c->SetCaption(QStringLiteral("Group"));
         return c;
     },
     kMouse | Bit(eClick)},
    {"RadioGroup",
     [](TComponent *O, TWinControl *P) -> TControl * {
         return Listing<TRadioGroup>(O, P, Rect(20, 20, 220, 170), {"one", "two", "three", "four", "five"}, "Group");
     },
     Except(kMouse, {eDblClick})},
    {"PageControl",
     [](TComponent *O, TWinControl *P) -> TControl * {
         auto *c = Place<TPageControl>(O, P, Rect(20, 20, 220, 170));
         for (const char *caption : {"One", "Two"}) {
             // The tabs are owned by O, the form, and joined to the control by SetPageControl.
             // Making the first page active means that picking the second is a change.
             auto *page = new TTabSheet(O);
             page->SetCaption(QString::fromLatin1(caption));
             page->SetPageControl(c);
         }
         c->SetActivePageIndex(0);
         return c;
     },
     Except(kMouse | kFocus | Bit(eChange), {eEnterByClick}),
     [](TControl *C, const THook &F) { As<TPageControl>(C)->OnChange = Notify(F); },
     [](TStage &S) {
         // The second tab, where the pixels change as it is taken away.
         TTabSheet *second = As<TPageControl>(S.Control)->Pages(1);
         // ChangedArea gets the parent's widget, the window and two actions (hide the second tab,
         // then show it again). Its result's center goes straight to ClickAt, so it is in window
         // coordinates.
         const QRect tab = ChangedArea(
             S.Control->Parent()->Widget(), S.Form->WindowWidget(), [second] { second->SetTabVisible(false); },
             [second] { second->SetTabVisible(true); });
         // ASSERT in a void lambda returns from the lambda, so an empty area skips the click. The
         // failure is still recorded, and the "never came" check then fails as well.
         ASSERT_FALSE(tab.isEmpty());
         S.ClickAt(tab.center());
     }},
    {"TreeView",
     [](TComponent *O, TWinControl *P) -> TControl * {
         auto *c = Place<TTreeView>(O, P, Rect(20, 20, 220, 170));
         // Seven top-level nodes, since a null parent node adds each one at the root.
         for (const char *item : {"one", "two", "three", "four", "five", "six", "seven"})
             c->Items()->Add(nullptr, QString::fromLatin1(item));
         return c;
     },
     Except(kMouse | kFocus, {eDblClick, eExitByClick, eMouseDown, eMouseMove, eMouseUp, eWheel})},
    {"ValueListEditor",
     [](TComponent *O, TWinControl *P) -> TControl * {
         auto *c = Place<TValueListEditor>(O, P, Rect(20, 20, 220, 170));
         // Seven rows, each a key with the text "value", so there are cells to click on.
         for (const char *key : {"one", "two", "three", "four", "five", "six", "seven"})
             c->InsertRow(QString::fromLatin1(key), QStringLiteral("value"));
         return c;
     },
     Except(kMouse | kFocus | Bit(eChange), {eExitByClick}),
     [](TControl *C, const THook &F) {
         // Refused too: the pick goes back where it was, unless the control is gone.
         As<TValueListEditor>(C)->OnSelectCell = [F](TObject *, int, int, bool &Can) {
             // Set before F runs: once F has freed the control, nothing of it may be touched.
             Can = false;
             F();
         };
     },
     [](TStage &S) { S.ClickAt(S.Point); }},
    {"DateTimePicker",
     [](TComponent *O, TWinControl *P) -> TControl * { return Place<TDateTimePicker>(O, P, Rect(20, 20, 220, 44)); },
     Except(kMouse | kFocus, {eDblClick, eExitByClick, eMouseDown, eMouseMove, eMouseUp, eWheel})},
    {"RichEdit",
     [](TComponent *O, TWinControl *P) -> TControl * { return Place<TRichEdit>(O, P, Rect(20, 20, 220, 120)); },
     Except(kMouse | kFocus, {eDblClick, eEnterByTab, eExitByClick, eMouseDown, eMouseMove, eMouseUp, eWheel})},
    {"StatusBar",
     [](TComponent *O, TWinControl *P) -> TControl * { return Place<TStatusBar>(O, P, Rect(20, 20, 220, 44)); },
     kMouse | Bit(eClick)},
    {"Label",
     [](TComponent *O, TWinControl *P) -> TControl * {
         auto *c = Place<TLabel>(O, P, Rect(20, 20, 120, 44));
         c->SetCaption(QStringLiteral("Label text"));
         return c;
     },
     kMouse | Bit(eClick)},
    {"Shape", [](TComponent *O, TWinControl *P) -> TControl * { return Place<TShape>(O, P, Rect(20, 20, 220, 170)); },
     kMouse | Bit(eClick)},
    // The plot library's controls.
    {"Plot", [](TComponent *O, TWinControl *P) -> TControl * { return Place<TgXYPlot>(O, P, Rect(20, 20, 360, 230)); },
     Except(kMouse | kFocus | Bit(eClick) | Bit(eChange), {eEnterByTab, eWheel}),
     [](TControl *C, const THook &F) {
         // The two int arguments are ignored; any toolbar button fires the hook.
         As<TgXYPlot>(C)->OnToolBarButtonClick = [F](TObject *, int, int) { F(); };
     },
     [](TStage &S) {
         // Zoom In, the sixth button of the rendered toolbar.
         QWidget *plot = As<TgXYPlot>(S.Control)->Widget();
         // Shot renders the plot widget and ToolBarButtons finds the button rectangles in that
         // image, in the plot's coordinates; mapTo converts the chosen center to the window's.
         const std::vector<QRect> buttons = ToolBarButtons(Shot(plot));
         // With fewer than six found, buttons[5] would be out of range, so the assert returns from
         // the lambda first.
         ASSERT_GE(buttons.size(), 6u);
         S.ClickAt(plot->mapTo(S.Form->WindowWidget(), buttons[5].center()));
     }},
    {"LayoutViewer",
     [](TComponent *O, TWinControl *P) -> TControl * {
         // On the layout of a plot of the form's.
         auto *plot = new TgXYPlot(O);
         // The viewer shows the layout manager of a plot that is made with the form as owner but
         // placed on no parent.
         auto *c = Place<TgPlotLayoutViewer>(O, P, Rect(20, 20, 360, 230));
         c->SetLayoutManager(plot->LayoutManager());
         return c;
     },
     Except(kMouse | kFocus | Bit(eClick) | Bit(eChange), {eEnterByTab, eEnterByClick, eWheel}),
     [](TControl *C, const THook &F) { As<TgPlotLayoutViewer>(C)->OnChange = Notify(F); },
     [](TStage &S) {
         // The title dragged onto the middle of the legend's band, both
         // found in the rendered schematic.
         QWidget *viewer = As<TgPlotLayoutViewer>(S.Control)->Widget();
         // FindBlocks reads the rendered viewer. The drag needs at least two down entries and
         // exactly three across entries; it starts at down[1] and ends at across[2], both mapped
         // from viewer to window coordinates.
         const Blocks b = FindBlocks(Shot(viewer));
         ASSERT_GE(b.down.size(), 2u);
         ASSERT_EQ(b.across.size(), 3u);
         const QPoint from = viewer->mapTo(S.Form->WindowWidget(), b.down[1]);
         const QPoint to = viewer->mapTo(S.Form->WindowWidget(), b.across[2]);
         // Move, press, move, release: a drag, so the press and the release land at different
         // points.
         S.MoveTo(from);
         S.Press(from);
         S.MoveTo(to);
         S.Release(to);
     }},
    {"PlotCheckBox",
     [](TComponent *O, TWinControl *P) -> TControl * {
         return Captioned<TgCheckBox>(O, P, Rect(20, 20, 220, 44), "Check");
     },
     Except(kMouse | kFocus | Bit(eClick) | Bit(eChange), {eExitByClick, eWheel}),
     HookChangeAndUserChange<TgCheckBox>,
     [](TStage &S) { S.ClickAt(S.Point); }},
    {"PlotRadioGroup",
     [](TComponent *O, TWinControl *P) -> TControl * {
         return Listing<TgRadioGroup>(O, P, Rect(20, 20, 220, 170), {"one", "two", "three"}, "Group");
     },
     Except(kMouse | kFocus | Bit(eClick) | Bit(eChange), {eExitByClick, eWheel}),
     HookChangeAndUserChange<TgRadioGroup>,
     [](TStage &S) { S.Key(Qt::Key_Down); }},
    {"EditorUpDown",
     [](TComponent *O, TWinControl *P) -> TControl * {
         // The edit is placed on the parent; Make returns the up-down, which is bound to the edit
         // by SetAssociate. S.Point is therefore taken from the up-down.
         auto *edit = Place<TgComponentEditorEdit>(O, P, Rect(20, 20, 120, 44));
         edit->SetValueKind(ievkInteger);
         // Gives the pair an integer value to step from; the change hook goes on the edit's
         // OnUpdate.
         edit->SetAsInteger(5);
         auto *c = new TgUpDown(O);
         c->SetAssociate(edit);
         return c;
     },
     kMouse | Bit(eClick) | Bit(eChange),
     [](TControl *C, const THook &F) { As<TgUpDown>(C)->Associate()->OnUpdate = Notify(F); },
     [](TStage &S) { S.ClickAt(S.Point); }},
    {"EditorPaintBox",
     [](TComponent *O, TWinControl *P) -> TControl * {
         auto *c = Place<TgPaintBox>(O, P, Rect(20, 20, 220, 170));
         // Same default painter as the PaintBox entry, for the plot library's paint box.
         c->OnPaint = [c](TObject *) { c->Canvas()->FillRect(c->ClientRect()); };
         return c;
     },
     kMouse | Bit(eClick) | Bit(ePaint), nullptr, nullptr,
     [](TControl *C, const THook &F) {
         // Draws before F for the same reason as the PaintBox hook.
         As<TgPaintBox>(C)->OnPaint = [C, F](TObject *) {
             C->Canvas()->FillRect(C->ClientRect());
             F();
         };
     }},
    {"EditorEdit",
     [](TComponent *O, TWinControl *P) -> TControl * {
         return Place<TgComponentEditorEdit>(O, P, Rect(20, 20, 220, 44));
     },
     Except(kMouse | kFocus | Bit(eChange), {eExitByClick}),
     [](TControl *C, const THook &F) { As<TgComponentEditorEdit>(C)->OnUpdate = Notify(F); },
     [](TStage &S) {
         // A character and then Return; the hook sits on OnUpdate rather than on a per-key change.
         S.Type('x');
         S.Key(Qt::Key_Return);
     }},
    {"EditorColorPicker",
     [](TComponent *O, TWinControl *P) -> TControl * {
         auto *c = Place<TgComponentEditorColorPicker>(O, P, Rect(20, 20, 120, 44));
         // Starts red, while the dialog runner in SetUp answers blue, so a pick through the dialog
         // changes the color.
         c->SetColor(clRed);
         return c;
     },
     kMouse | Bit(eClick) | Bit(eChange),
     [](TControl *C, const THook &F) { As<TgComponentEditorColorPicker>(C)->OnChange = Notify(F); },
     [](TStage &S) {
         // The change is raised by a double click here; any color dialog it opens is answered at
         // once by the SetUp runner.
         if (S.Window)
             QTest::mouseDClick(S.Window, Qt::LeftButton, {}, S.Point);
     }},
    {"EditorComboBox",
     [](TComponent *O, TWinControl *P) -> TControl * {
         auto *c = Listing<TgComponentEditorComboBox>(O, P, Rect(20, 20, 220, 44), {"one", "two"});
         // Item 0 is selected, so the Down key moves to a different item.
         c->SetItemIndex(0);
         return c;
     },
     Except(kMouse | kFocus | Bit(eChange), {eDblClick, eExitByClick, eMouseDown, eMouseMove, eMouseUp, eWheel}),
     HookChangeAndSelect<TgComponentEditorComboBox>,
     [](TStage &S) { S.Key(Qt::Key_Down); }},
    {"EditorListBox",
     [](TComponent *O, TWinControl *P) -> TControl * {
         // Six lines in a box 100 pixels high.
         return Listing<TgComponentEditorListBox>(O, P, Rect(20, 20, 220, 120), {"one", "two", "three", "four", "five", "six"});
     },
     Except(kMouse | kFocus | Bit(eClick), {eMouseUp})},
    {"EditorCheckBox",
     [](TComponent *O, TWinControl *P) -> TControl * {
         return Captioned<TgComponentEditorCheckBox>(O, P, Rect(20, 20, 220, 44), "Check");
     },
     Except(kMouse | kFocus | Bit(eClick) | Bit(eChange), {eExitByClick, eWheel}),
     HookChangeAndUserChange<TgCheckBox>,
     [](TStage &S) { S.ClickAt(S.Point); }},
    {"EditorRadioGroup",
     [](TComponent *O, TWinControl *P) -> TControl * {
         return Listing<TgComponentEditorRadioGroup>(O, P, Rect(20, 20, 220, 170), {"one", "two", "three"}, "Group");
     },
     Except(kMouse | kFocus | Bit(eClick) | Bit(eChange), {eExitByClick, eWheel}),
     HookChangeAndUserChange<TgRadioGroup>,
     [](TStage &S) { S.Key(Qt::Key_Down); }},
};

// Assigns Fire to Event of Control and of every control inside it whose
// handler is free (a compound control's own parts keep theirs).
void HookEvent(TEvent Event, const TKind &Kind, TControl *Control, const THook &Fire)
{
    // Fills only empty slots, so handlers a compound control has already set on its own parts are
    // kept.
    const auto setIfFree = [](auto &Slot, auto Handler) {
        if (!Slot)
            Slot = Handler;
    };
    // The change and paint hooks go only on the control itself, through its kind, not on the
    // controls inside it.
    if (Event == eChange) {
        Kind.HookChange(Control, Fire);
        return;
    }
    if (Event == ePaint) {
        Kind.HookPaint(Control, Fire);
        return;
    }
    if (Event == eTimer) {
        // Plot-library components get their internal timer, started with (1, 1). Other controls
        // get a new TTimer, owned by the control, with a 1 ms interval. Raise does nothing for
        // eTimer; the test pumps the event loop until the hook runs.
        if (auto *component = dynamic_cast<TgVCLComponent *>(Control)) {
            component->OnInternalTimer = Notify(Fire);
            component->TimerStart(1, 1);
        } else {
            auto *timer = new TTimer(Control);
            timer->SetInterval(1);
            timer->OnTimer = Notify(Fire);
        }
        return;
    }
    // Every control ControlsIn returns gets the same hook. The first call frees the victim and
    // clears the pointer, so later calls delete nothing.
    for (TControl *c : ControlsIn(Control)) {
        // Key and focus handlers exist only on windowed controls; where the cast gives null, those
        // events hook nothing.
        auto *w = dynamic_cast<TWinControl *>(c);
        const auto mouse = [Fire](TObject *, TMouseButton, TShiftState, int, int) { Fire(); };
        const auto key = [Fire](TObject *, Word &, TShiftState) { Fire(); };
        switch (Event) {
        case eMouseDown: setIfFree(c->OnMouseDown, mouse); break;
        case eMouseUp: setIfFree(c->OnMouseUp, mouse); break;
        case eMouseMove: setIfFree(c->OnMouseMove, [Fire](TObject *, TShiftState, int, int) { Fire(); }); break;
        case eClick: setIfFree(c->OnClick, Notify(Fire)); break;
        case eDblClick: setIfFree(c->OnDblClick, Notify(Fire)); break;
        case eWheel:
            setIfFree(c->OnMouseWheel, [Fire](TObject *, TShiftState, int, TPoint, bool &) { Fire(); });
            break;
        case eMouseEnter: setIfFree(c->OnMouseEnter, Notify(Fire)); break;
        case eMouseLeave: setIfFree(c->OnMouseLeave, Notify(Fire)); break;
        case eKeyDown:
            if (w)
                setIfFree(w->OnKeyDown, key);
            break;
        case eKeyUp:
            if (w)
                setIfFree(w->OnKeyUp, key);
            break;
        case eKeyPress:
            if (w)
                setIfFree(w->OnKeyPress, [Fire](TObject *, QChar &) { Fire(); });
            break;
        case eEnterByTab:
        // Both enter cases hook OnEnter; they differ only in how Raise brings the focus in. The
        // two exit cases likewise share OnExit.
        case eEnterByClick:
            if (w)
                setIfFree(w->OnEnter, Notify(Fire));
            break;
        case eExitByTab:
        case eExitByClick:
            if (w)
                setIfFree(w->OnExit, Notify(Fire));
            break;
        default: break;
        }
    }
}

// What the user does to raise Event.
void Raise(TEvent Event, const TKind &Kind, TStage &S)
{
    // Every case aims at the control's point except the enter/leave paths, which use the outside
    // point, and ExitByClick, which uses the other edit.
    const QPoint p = S.Point;
    switch (Event) {
    case eMouseDown:
    case eMouseUp:
    case eClick:
    // A full move, press and release for all four events; which one fires depends only on the
    // handler that was hooked.
    case eEnterByClick: S.ClickAt(p); break;
    case eMouseMove:
        S.MoveTo(p);
        // Two positions two pixels apart, so the pointer moves while it is over the control.
        S.MoveTo(p + QPoint(2, 2));
        break;
    case eDblClick:
        S.MoveTo(p);
        // Moves to the point first, then sends the double click straight to the window.
        if (S.Window)
            QTest::mouseDClick(S.Window, Qt::LeftButton, {}, p);
        break;
    case eWheel:
        S.MoveTo(p);
        if (S.Window) {
            // Sends -120 through Wheel to the deepest child widget under p (or to the window when
            // there is none), with p mapped into that widget's coordinates. 120 is one standard
            // wheel step in Qt.
            QWidget *window = S.Form->WindowWidget();
            QWidget *at = window->childAt(p);
            Wheel(at ? at : window, (at ? at : window)->mapFrom(window, p), -120);
        }
        break;
    case eMouseEnter:
        // Starts outside, so the move to p brings the pointer into the control.
        S.MoveTo(S.Outside);
        S.MoveTo(p);
        break;
    case eMouseLeave:
        // In, then out again: the pointer must be over the control before it can leave.
        S.MoveTo(S.Outside);
        S.MoveTo(p);
        S.MoveTo(S.Outside);
        break;
    case eKeyDown:
    case eKeyUp:
    // One character sends both key press and key release; the hooked handler decides which event
    // fires.
    case eKeyPress: S.Type('a'); break;
    case eEnterByTab:
    // The same Tab brings the focus in from the other edit, which the test focused, or takes it
    // out of the control.
    case eExitByTab: S.Key(Qt::Key_Tab); break;
    case eExitByClick: S.ClickAt(S.OnOther); break;
    case eChange: Kind.DoChange(S); break;
    case ePaint:
        // Invalidate only asks for a repaint. The paint runs later from the event loop, which the
        // test pumps until the hook has run.
        if (S.Window)
            S.Control->Invalidate();
        break;
    default: break;
    }
}

// The events that start with the focus in the control (the change events
// too: some come from keys).
bool TakesFocus(TEvent Event)
{
    // These need the focus already in the control. The enter events are not here because they
    // start with the focus on the other edit.
    return Event == eKeyDown || Event == eKeyUp || Event == eKeyPress || Event == eExitByTab ||
           Event == eExitByClick || Event == eChange;
}

// The int parameter indexes Kinds.
class HandlerFrees : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        // Dialogs a control opens close at once, as if the user took them.
        TgColorDialog::Runner = [](const TgColorDialog &, QColor &Chosen) {
            Chosen = Qt::blue;
            return true;
        };
        TCustomForm::ModalRunner = [](TCustomForm &) {};
    }
    void TearDown() override
    {
        TgColorDialog::Runner = nullptr;
        TCustomForm::ModalRunner = nullptr;
    }
};

// Each event the kind raises, with a handler that frees the control, its
// parent or its form.
TEST_P(HandlerFrees, NothingFreedIsTouched)
{
    // For each event the kind raises, plus eTimer, each of the three victims gets a fresh stage,
    // so one case's deletes cannot reach the next.
    const TKind &kind = Kinds[GetParam()];
    for (int e = 0; e < eEventCount; ++e) {
        const auto event = static_cast<TEvent>(e);
        if (!((kind.Raises | Bit(eTimer)) & Bit(event))) // every control may hold a timer
            continue;
        for (TVictim victim : {vControl, vParent, vForm}) {
            SCOPED_TRACE(std::string(EventNames[event]) + " frees " + VictimNames[victim]);
            TStage s;
            // The other edit, the parent and the kind's control are all made with the form as
            // owner.
            s.Form = new TForm(nullptr);
            s.Form->SetClientWidth(400);
            s.Form->SetClientHeight(300);
            // The other edit sits below the parent: y 260..284 against the parent's 10..250.
            s.Other = Place<TEdit>(s.Form, s.Form, Rect(10, 260, 110, 284));
            s.Parent = Place<TCustomControl>(s.Form, s.Form, Rect(10, 10, 390, 250));
            s.Parent->SetColor(clAqua);
            s.Control = kind.Make(s.Form, s.Parent);
            // A QPointer rather than a raw pointer: it turns null when the window widget is
            // destroyed, which ends the final wait.
            QPointer<QWidget> window = s.Form->WindowWidget();
            s.Form->Show();
            // An ASSERT failure here returns from the whole test, skipping the events and victims
            // still to come.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            // Taken after Show, once the window is exposed and therefore has a handle.
            s.Window = window->windowHandle();
            // In window coordinates, like all the input the stage sends.
            s.Point = PointOf(s.Control, window);
            s.OnOther = PointOf(s.Other, window);
            s.Outside = QPoint(395, 295);
            {
                // The mouse comes into the window, as the window system says.
                QEnterEvent entered(s.Outside, s.Outside, window->mapToGlobal(s.Outside));
                QCoreApplication::sendEvent(s.Window, &entered);
            }
            if (event == eEnterByTab || event == eEnterByClick) {
                s.Other->SetFocus();
            } else if (TakesFocus(event)) {
                // A windowed control with nothing focusable inside takes the focus itself.
                // Otherwise the focus goes to what FocusableIn finds in the control; when it finds
                // nothing, no focus is set.
                if (auto *w = dynamic_cast<TWinControl *>(s.Control); w && !FocusableIn(w))
                    w->SetFocus(); // a control the mouse focuses
                else if (TWinControl *focusable = FocusableIn(s.Control))
                    focusable->SetFocus();
            }

            // Indexed by TVictim: 0 is the control, 1 its parent, 2 the form.
            TControl *const victims[] = {s.Control, s.Parent, s.Form};
            bool reached = false;
            TControl *going = victims[victim];
            // std::exchange clears going before delete runs, so a fire that happens again, even
            // from inside the destructor, deletes null, which does nothing.
            HookEvent(event, kind, s.Control, [&reached, &going] {
                reached = true;
                delete std::exchange(going, nullptr);
            });
            Raise(event, kind, s);
            // Paint and timer come from the event loop, so the test pumps for them. The other
            // events must have arrived by the time Raise returns.
            if (event == ePaint || event == eTimer) {
                EXPECT_TRUE(PumpUntil([&] { return reached; }));
            }
            EXPECT_TRUE(reached) << "the event never came";
            // Still set only when the hook never ran; the victim is deleted here so the case ends
            // the same way.
            if (going)
                delete going; // the event never came: the case still ends
            // When the form was the victim, everything the case made is freed. Otherwise a click
            // outside the parent and a paint of the form run on what is left, and then the form is
            // deleted.
            if (victim != vForm) {
                // What stays takes the rest of the user's input and paints.
                s.ClickAt(s.Outside);
                s.Form->PaintToImage();
                delete s.Form;
            }
            // Windows freed from a handler go once the event loop has them.
            EXPECT_TRUE(PumpUntil([&] {
                // Objects given to deleteLater are destroyed only when DeferredDelete events are
                // delivered, so each poll delivers them before checking the window.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return window.isNull();
            }));
        }
    }
}

// One test per entry of Kinds, with parameters 0..size-1 and a suffix from Name, e.g.
// Kinds/HandlerFrees.NothingFreedIsTouched/Edit.
INSTANTIATE_TEST_SUITE_P(Kinds, HandlerFrees, testing::Range(0, int(std::size(Kinds))),
                         [](const testing::TestParamInfo<int> &Info) { return std::string(Kinds[Info.param].Name); });

} // namespace
