// Cases for the handlers that every kind of control of the platform layer
// and of the plot library raises as the user meets it (mouse, wheel, keys,
// focus, size, its own change, paint, timer), each freeing the control it
// is told about, that control's parent or its form.
#include "Button.h"
#include "CheckBox.h"
#include "ComboBox.h"
#include "DateTimePicker.h"
#include "FormStage.h"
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
#include "RenderedPlot.h"
#include "TestInput.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The events, as the user or the program raises them.
enum TEvent {
    eMouseDown,
    eMouseUp,
    eMouseMove,
    eClick,
    eDblClick,
    eWheel,
    eWheelUp,   // a notch of the wheel away from the user
    eWheelDown, // and towards
    eMouseEnter,
    eMouseLeave,
    eKeyDown,
    eKeyUp,
    eKeyPress,
    eEnterByTab,   // the Tab key brings the focus from the form's other edit
    eEnterByClick, // a press brings it
    eExitByTab,
    eExitByClick,    // a press on the other edit takes it away
    eResizeByCode,   // the program sets the control's bounds
    eResizeByWindow, // the user makes the window larger: the control fills its parent, the parent the form
    eChange,         // the kind's own change events, from what the user does
    ePaint,          // the kind's own paint event, on a repaint
    eTimer,          // a timer of the control's (its internal one where it has one)
    eEventCount
};
const char *const EventNames[] = {"MouseDown",    "MouseUp",     "MouseMove",   "Click",        "DblClick",
                                  "Wheel",        "WheelUp",     "WheelDown",   "MouseEnter",   "MouseLeave",
                                  "KeyDown",      "KeyUp",       "KeyPress",    "EnterByTab",   "EnterByClick",
                                  "ExitByTab",    "ExitByClick", "ResizeByCode", "ResizeByWindow", "Change",
                                  "Paint",        "Timer"};
static_assert(std::size(EventNames) == eEventCount);
// The member each event reaches (the kind's own for eChange, ePaint and eTimer).
const char *const EventHandlers[] = {
    "TControl::OnMouseDown",  "TControl::OnMouseUp",    "TControl::OnMouseMove",   "TControl::OnClick",
    "TControl::OnDblClick",   "TControl::OnMouseWheel", "TControl::OnMouseWheelUp", "TControl::OnMouseWheelDown",
    "TControl::OnMouseEnter", "TControl::OnMouseLeave", "TWinControl::OnKeyDown",  "TWinControl::OnKeyUp",
    "TWinControl::OnKeyPress", "TWinControl::OnEnter",  "TWinControl::OnEnter",    "TWinControl::OnExit",
    "TWinControl::OnExit",    "TControl::OnResize",     "TControl::OnResize",      nullptr,
    nullptr,                  nullptr};
static_assert(std::size(EventHandlers) == eEventCount);
using TEvents = unsigned;
constexpr TEvents Bit(TEvent E) { return 1u << E; }
constexpr TEvents kMouse = Bit(eMouseDown) | Bit(eMouseUp) | Bit(eMouseMove) | Bit(eDblClick) | Bit(eWheel) |
                           Bit(eWheelUp) | Bit(eWheelDown) | Bit(eMouseEnter) | Bit(eMouseLeave);
constexpr TEvents kFocus = Bit(eKeyDown) | Bit(eKeyUp) | Bit(eKeyPress) | Bit(eEnterByTab) | Bit(eEnterByClick) |
                           Bit(eExitByTab) | Bit(eExitByClick);
// Every control is sized by the program and by its window, and may hold a timer.
constexpr TEvents kEvery = Bit(eResizeByCode) | Bit(eResizeByWindow) | Bit(eTimer);

// Set without the events of Gone.
constexpr TEvents Except(TEvents Set, std::initializer_list<TEvent> Gone)
{
    for (TEvent e : Gone)
        Set &= ~Bit(e);
    return Set;
}

// One of a kind's own events: the member it assigns and how.
struct TOwnEvent {
    const char *Handler;
    void (*Hook)(TControl *Control, const THook &Fire);
};

// One kind of control: made with its owner and placed on Parent; the events
// it raises; its own change events and what the user does to raise them;
// its paint event.
struct TKind {
    const char *Name;
    TControl *(*Make)(TComponent *Owner, TWinControl *Parent);
    TEvents Raises;
    std::vector<TOwnEvent> Changes = {};
    void (*DoChange)(TStage &Stage) = nullptr;
    TOwnEvent Paint = {};
    bool InternalTimer = false; // the plot library's own timer, which it raises too
};

template <class C>
C *As(TControl *Control)
{
    return static_cast<C *>(Control);
}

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
    auto *c = Place<C>(Owner, Parent, Bounds);
    for (const char *item : Items)
        c->Items()->Add(QString::fromLatin1(item));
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
template <class K>
std::vector<TOwnEvent> ChangeAndSelect()
{
    return {{"TCustomComboBox::OnChange", [](TControl *C, const THook &F) { As<K>(C)->OnChange = Notify(F); }},
            {"TCustomComboBox::OnSelect", [](TControl *C, const THook &F) { As<K>(C)->OnSelect = Notify(F); }}};
}
std::vector<TOwnEvent> CheckBoxChanges()
{
    return {{"TgCheckBox::OnChange", [](TControl *C, const THook &F) { As<TgCheckBox>(C)->OnChange = Notify(F); }},
            {"TgCheckBox::OnChangeUser",
             [](TControl *C, const THook &F) { As<TgCheckBox>(C)->OnChangeUser = Notify(F); }}};
}
std::vector<TOwnEvent> RadioGroupChanges()
{
    return {{"TgRadioGroup::OnChange", [](TControl *C, const THook &F) { As<TgRadioGroup>(C)->OnChange = Notify(F); }},
            {"TgRadioGroup::OnChangeUser",
             [](TControl *C, const THook &F) { As<TgRadioGroup>(C)->OnChangeUser = Notify(F); }}};
}

const TKind Kinds[] = {
    {"Edit", [](TComponent *O, TWinControl *P) -> TControl * { return Place<TEdit>(O, P, Rect(20, 20, 220, 44)); },
     Except(kMouse | kFocus | Bit(eChange), {eExitByClick}),
     {{"TEdit::OnChange", [](TControl *C, const THook &F) { As<TEdit>(C)->OnChange = Notify(F); }}},
     [](TStage &S) { S.Type('x'); }},
    {"Memo", [](TComponent *O, TWinControl *P) -> TControl * { return Place<TMemo>(O, P, Rect(20, 20, 220, 120)); },
     Except(kMouse | kFocus, {eDblClick, eExitByClick, eMouseDown, eMouseMove, eMouseUp, eWheel, eWheelUp, eWheelDown})},
    {"ComboBox",
     [](TComponent *O, TWinControl *P) -> TControl * {
         return Listing<TComboBox>(O, P, Rect(20, 20, 220, 44), {"one", "two", "three"});
     },
     Except(kMouse | kFocus | Bit(eChange), {eDblClick, eExitByClick, eMouseDown, eMouseMove, eMouseUp, eWheel, eWheelUp, eWheelDown}),
     ChangeAndSelect<TComboBox>(),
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
         c->OnPaint = [c](TObject *) { c->Canvas()->FillRect(c->ClientRect()); };
         return c;
     },
     kMouse | Bit(eClick) | Bit(ePaint), {}, nullptr,
     {"TPaintBox::OnPaint",
      [](TControl *C, const THook &F) {
          As<TPaintBox>(C)->OnPaint = [C, F](TObject *) {
              C->Canvas()->FillRect(C->ClientRect());
              F();
          };
      }}},
    {"UpDown", [](TComponent *O, TWinControl *P) -> TControl * { return Place<TUpDown>(O, P, Rect(20, 20, 40, 60)); },
     kMouse | Bit(eClick) | Bit(eChange),
     {{"TUpDown::OnChangingEx",
       [](TControl *C, const THook &F) {
           As<TUpDown>(C)->OnChangingEx = [F](TObject *, bool &, int, TUpDownDirection) { F(); };
       }},
      {"TUpDown::OnClick",
       [](TControl *C, const THook &F) { As<TUpDown>(C)->TUpDown::OnClick = [F](TObject *, TUDBtnType) { F(); }; }}},
     [](TStage &S) { S.ClickAt(S.Point); }},
    {"ScrollBox",
     [](TComponent *O, TWinControl *P) -> TControl * {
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
    {"PageControl", [](TComponent *O, TWinControl *P) -> TControl * { return TwoPages(O, P); },
     Except(kMouse | kFocus | Bit(eChange), {eEnterByClick}),
     {{"TPageControl::OnChange", [](TControl *C, const THook &F) { As<TPageControl>(C)->OnChange = Notify(F); }}},
     ClickSecondTab},
    {"TreeView",
     [](TComponent *O, TWinControl *P) -> TControl * {
         auto *c = Place<TTreeView>(O, P, Rect(20, 20, 220, 170));
         for (const char *item : {"one", "two", "three", "four", "five", "six", "seven"})
             c->Items()->Add(nullptr, QString::fromLatin1(item));
         return c;
     },
     Except(kMouse | kFocus, {eDblClick, eExitByClick, eMouseDown, eMouseMove, eMouseUp, eWheel, eWheelUp, eWheelDown})},
    {"ValueListEditor",
     [](TComponent *O, TWinControl *P) -> TControl * {
         auto *c = Place<TValueListEditor>(O, P, Rect(20, 20, 220, 170));
         for (const char *key : {"one", "two", "three", "four", "five", "six", "seven"})
             c->InsertRow(QString::fromLatin1(key), QStringLiteral("value"));
         return c;
     },
     Except(kMouse | kFocus | Bit(eChange), {eExitByClick}),
     {{"TValueListEditor::OnSelectCell",
       [](TControl *C, const THook &F) {
           // Refused too: the pick goes back where it was, unless the control is gone.
           As<TValueListEditor>(C)->OnSelectCell = [F](TObject *, int, int, bool &Can) {
               Can = false;
               F();
           };
       }}},
     [](TStage &S) { S.ClickAt(S.Point); }},
    {"DateTimePicker",
     [](TComponent *O, TWinControl *P) -> TControl * { return Place<TDateTimePicker>(O, P, Rect(20, 20, 220, 44)); },
     Except(kMouse | kFocus, {eDblClick, eExitByClick, eMouseDown, eMouseMove, eMouseUp, eWheel, eWheelUp, eWheelDown})},
    {"RichEdit",
     [](TComponent *O, TWinControl *P) -> TControl * { return Place<TRichEdit>(O, P, Rect(20, 20, 220, 120)); },
     Except(kMouse | kFocus, {eDblClick, eEnterByTab, eExitByClick, eMouseDown, eMouseMove, eMouseUp, eWheel, eWheelUp, eWheelDown})},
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
     Except(kMouse | kFocus | Bit(eClick) | Bit(eChange), {eEnterByTab, eWheel, eWheelUp, eWheelDown}),
     {{"TgPlotComponent::OnToolBarButtonClick",
       [](TControl *C, const THook &F) {
           As<TgXYPlot>(C)->OnToolBarButtonClick = [F](TObject *, int, int) { F(); };
       }}},
     [](TStage &S) {
         // Zoom In, the sixth button of the rendered toolbar.
         QWidget *plot = As<TgXYPlot>(S.Control)->Widget();
         const std::vector<QRect> buttons = ToolBarButtons(Shot(plot));
         ASSERT_GE(buttons.size(), 6u);
         S.ClickAt(plot->mapTo(S.Form->WindowWidget(), buttons[5].center()));
     },
     {},
     true},
    {"LayoutViewer",
     [](TComponent *O, TWinControl *P) -> TControl * {
         // On the layout of a plot of the form's.
         auto *plot = new TgXYPlot(O);
         auto *c = Place<TgPlotLayoutViewer>(O, P, Rect(20, 20, 360, 230));
         c->SetLayoutManager(plot->LayoutManager());
         return c;
     },
     Except(kMouse | kFocus | Bit(eClick) | Bit(eChange), {eEnterByTab, eEnterByClick, eWheel, eWheelUp, eWheelDown}),
     {{"TgPlotLayoutViewer::OnChange",
       [](TControl *C, const THook &F) { As<TgPlotLayoutViewer>(C)->OnChange = Notify(F); }}},
     [](TStage &S) {
         // The title dragged onto the middle of the legend's band, both
         // found in the rendered schematic.
         QWidget *viewer = As<TgPlotLayoutViewer>(S.Control)->Widget();
         const Blocks b = FindBlocks(Shot(viewer));
         ASSERT_GE(b.down.size(), 2u);
         ASSERT_EQ(b.across.size(), 3u);
         const QPoint from = viewer->mapTo(S.Form->WindowWidget(), b.down[1]);
         const QPoint to = viewer->mapTo(S.Form->WindowWidget(), b.across[2]);
         S.MoveTo(from);
         S.Press(from);
         S.MoveTo(to);
         S.Release(to);
     },
     {},
     true},
    {"PlotCheckBox",
     [](TComponent *O, TWinControl *P) -> TControl * {
         return Captioned<TgCheckBox>(O, P, Rect(20, 20, 220, 44), "Check");
     },
     Except(kMouse | kFocus | Bit(eClick) | Bit(eChange), {eExitByClick, eWheel, eWheelUp, eWheelDown}),
     CheckBoxChanges(),
     [](TStage &S) { S.ClickAt(S.Point); },
     {},
     true},
    {"PlotRadioGroup",
     [](TComponent *O, TWinControl *P) -> TControl * {
         return Listing<TgRadioGroup>(O, P, Rect(20, 20, 220, 170), {"one", "two", "three"}, "Group");
     },
     Except(kMouse | kFocus | Bit(eClick) | Bit(eChange), {eExitByClick, eWheel, eWheelUp, eWheelDown}),
     RadioGroupChanges(),
     [](TStage &S) { S.Key(Qt::Key_Down); },
     {},
     true},
    {"EditorUpDown",
     [](TComponent *O, TWinControl *P) -> TControl * {
         auto *edit = Place<TgComponentEditorEdit>(O, P, Rect(20, 20, 120, 44));
         edit->SetValueKind(ievkInteger);
         edit->SetAsInteger(5);
         auto *c = new TgUpDown(O);
         c->SetAssociate(edit);
         return c;
     },
     kMouse | Bit(eClick) | Bit(eChange),
     {{"TgComponentEditorEdit::OnUpdate",
       [](TControl *C, const THook &F) { As<TgUpDown>(C)->Associate()->OnUpdate = Notify(F); }}},
     [](TStage &S) { S.ClickAt(S.Point); }},
    {"EditorPaintBox",
     [](TComponent *O, TWinControl *P) -> TControl * {
         auto *c = Place<TgPaintBox>(O, P, Rect(20, 20, 220, 170));
         c->OnPaint = [c](TObject *) { c->Canvas()->FillRect(c->ClientRect()); };
         return c;
     },
     kMouse | Bit(eClick) | Bit(ePaint), {}, nullptr,
     {"TgPaintBox::OnPaint",
      [](TControl *C, const THook &F) {
          As<TgPaintBox>(C)->OnPaint = [C, F](TObject *) {
              C->Canvas()->FillRect(C->ClientRect());
              F();
          };
      }}},
    {"EditorEdit",
     [](TComponent *O, TWinControl *P) -> TControl * {
         return Place<TgComponentEditorEdit>(O, P, Rect(20, 20, 220, 44));
     },
     Except(kMouse | kFocus | Bit(eChange), {eExitByClick}),
     {{"TgComponentEditorEdit::OnUpdate",
       [](TControl *C, const THook &F) { As<TgComponentEditorEdit>(C)->OnUpdate = Notify(F); }}},
     [](TStage &S) {
         S.Type('x');
         S.Key(Qt::Key_Return);
     }},
    {"EditorColorPicker",
     [](TComponent *O, TWinControl *P) -> TControl * {
         auto *c = Place<TgComponentEditorColorPicker>(O, P, Rect(20, 20, 120, 44));
         c->SetColor(clRed);
         return c;
     },
     kMouse | Bit(eClick) | Bit(eChange),
     {{"TgComponentEditorColorPicker::OnChange",
       [](TControl *C, const THook &F) { As<TgComponentEditorColorPicker>(C)->OnChange = Notify(F); }}},
     [](TStage &S) {
         if (S.Window)
             QTest::mouseDClick(S.Window, Qt::LeftButton, {}, S.Point);
     }},
    {"EditorComboBox",
     [](TComponent *O, TWinControl *P) -> TControl * {
         auto *c = Listing<TgComponentEditorComboBox>(O, P, Rect(20, 20, 220, 44), {"one", "two"});
         c->SetItemIndex(0);
         return c;
     },
     Except(kMouse | kFocus | Bit(eChange), {eDblClick, eExitByClick, eMouseDown, eMouseMove, eMouseUp, eWheel, eWheelUp, eWheelDown}),
     ChangeAndSelect<TgComponentEditorComboBox>(),
     [](TStage &S) { S.Key(Qt::Key_Down); }},
    {"EditorListBox",
     [](TComponent *O, TWinControl *P) -> TControl * {
         return Listing<TgComponentEditorListBox>(O, P, Rect(20, 20, 220, 120), {"one", "two", "three", "four", "five", "six"});
     },
     Except(kMouse | kFocus | Bit(eClick), {eMouseUp})},
    {"EditorCheckBox",
     [](TComponent *O, TWinControl *P) -> TControl * {
         return Captioned<TgComponentEditorCheckBox>(O, P, Rect(20, 20, 220, 44), "Check");
     },
     Except(kMouse | kFocus | Bit(eClick) | Bit(eChange), {eExitByClick, eWheel, eWheelUp, eWheelDown}),
     CheckBoxChanges(),
     [](TStage &S) { S.ClickAt(S.Point); },
     {},
     true},
    {"EditorRadioGroup",
     [](TComponent *O, TWinControl *P) -> TControl * {
         return Listing<TgComponentEditorRadioGroup>(O, P, Rect(20, 20, 220, 170), {"one", "two", "three"}, "Group");
     },
     Except(kMouse | kFocus | Bit(eClick) | Bit(eChange), {eExitByClick, eWheel, eWheelUp, eWheelDown}),
     RadioGroupChanges(),
     [](TStage &S) { S.Key(Qt::Key_Down); },
     {},
     true},
};


// Assigns Fire to Event of Control and of every control inside it whose
// handler is free (a compound control's own parts keep theirs).
void HookEvent(TEvent Event, TControl *Control, const THook &Fire)
{
    const auto setIfFree = [](auto &Slot, auto Handler) {
        if (!Slot)
            Slot = Handler;
    };
    for (TControl *c : ControlsIn(Control)) {
        auto *w = dynamic_cast<TWinControl *>(c);
        const auto mouse = [Fire](TObject *, TMouseButton, TShiftState, int, int) { Fire(); };
        const auto key = [Fire](TObject *, Word &, TShiftState) { Fire(); };
        const auto notch = [Fire](TObject *, TShiftState, TPoint, bool &) { Fire(); };
        switch (Event) {
        case eMouseDown: setIfFree(c->OnMouseDown, mouse); break;
        case eMouseUp: setIfFree(c->OnMouseUp, mouse); break;
        case eMouseMove: setIfFree(c->OnMouseMove, [Fire](TObject *, TShiftState, int, int) { Fire(); }); break;
        case eClick: setIfFree(c->OnClick, Notify(Fire)); break;
        case eDblClick: setIfFree(c->OnDblClick, Notify(Fire)); break;
        case eWheel:
            setIfFree(c->OnMouseWheel, [Fire](TObject *, TShiftState, int, TPoint, bool &) { Fire(); });
            break;
        case eWheelUp: setIfFree(c->OnMouseWheelUp, notch); break;
        case eWheelDown: setIfFree(c->OnMouseWheelDown, notch); break;
        case eMouseEnter: setIfFree(c->OnMouseEnter, Notify(Fire)); break;
        case eMouseLeave: setIfFree(c->OnMouseLeave, Notify(Fire)); break;
        case eResizeByCode:
        case eResizeByWindow: setIfFree(c->OnResize, Notify(Fire)); break;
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

// The wheel turned a notch over the control: Delta 120 away from the user.
void WheelAt(const TStage &S, int Delta)
{
    S.WheelAt(S.Point, Delta);
}

// The control fills its parent and the parent the form; the handlers set on
// them wait while they take their places, so that only the window's resize
// reaches them.
void FillTheWindow(TStage &S)
{
    std::vector<std::pair<TControl *, TNotifyEvent>> waiting;
    for (TControl *c : ControlsIn(S.Control))
        waiting.emplace_back(c, std::exchange(c->OnResize, nullptr));
    S.Parent->SetAlign(alClient);
    S.Control->SetAlign(alClient);
    for (auto &[c, handler] : waiting)
        c->OnResize = std::move(handler);
}

// What the user or the program does to raise Event.
void Raise(TEvent Event, const TKind &Kind, TStage &S)
{
    const QPoint p = S.Point;
    switch (Event) {
    case eMouseDown:
    case eMouseUp:
    case eClick:
    case eEnterByClick: S.ClickAt(p); break;
    case eMouseMove:
        S.MoveTo(p);
        S.MoveTo(p + QPoint(2, 2));
        break;
    case eDblClick: S.DoubleClickAt(p); break;
    case eWheel:
    case eWheelDown: WheelAt(S, -120); break;
    case eWheelUp: WheelAt(S, 120); break;
    case eMouseEnter:
        S.MoveTo(S.Outside);
        S.MoveTo(p);
        break;
    case eMouseLeave:
        S.MoveTo(S.Outside);
        S.MoveTo(p);
        S.MoveTo(S.Outside);
        break;
    case eKeyDown:
    case eKeyUp:
    case eKeyPress: S.Type('a'); break;
    case eEnterByTab:
    case eExitByTab: S.Key(Qt::Key_Tab); break;
    case eExitByClick: S.ClickAt(S.OnOther); break;
    case eResizeByCode: {
        const TRect r = S.Control->BoundsRect();
        S.Control->SetBounds(r.Left, r.Top, r.Width() + 7, r.Height() + 5);
        break;
    }
    case eResizeByWindow:
        if (QWidget *window = S.WindowWidget())
            window->resize(window->width() + 60, window->height() + 40);
        break;
    case eChange: Kind.DoChange(S); break;
    case ePaint:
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
    return Event == eKeyDown || Event == eKeyUp || Event == eKeyPress || Event == eExitByTab ||
           Event == eExitByClick || Event == eChange;
}

// Where the focus is before Event is raised.
void PlaceFocus(TEvent Event, TStage &S)
{
    if (Event == eEnterByTab || Event == eEnterByClick) {
        S.Other->SetFocus();
    } else if (TakesFocus(Event)) {
        if (auto *w = dynamic_cast<TWinControl *>(S.Control); w && !FocusableIn(w))
            w->SetFocus(); // a control the mouse focuses
        else if (TWinControl *focusable = FocusableIn(S.Control))
            focusable->SetFocus();
    }
}

THandlerCase KindCase(const TKind &Kind, TEvent Event, const char *Handler,
                      std::function<void(TStage &, const THook &)> Hook)
{
    THandlerCase c;
    c.Handler = Handler;
    c.Way = std::string(Kind.Name) + " " + EventNames[Event];
    c.Build = [&Kind, Event](TScene &Scene) {
        TStage &s = BuildFormStage(Scene, Kind.Make);
        PlaceFocus(Event, s);
        if (Event == eResizeByWindow)
            FillTheWindow(s);
    };
    c.Hook = [Hook](TScene &Scene, const THook &Fire) { Hook(Scene.Get<TStage>(), Fire); };
    c.Raise = [&Kind, Event](TScene &Scene) { Raise(Event, Kind, Scene.Get<TStage>()); };
    return c;
}

std::vector<THandlerCase> KindCases()
{
    std::vector<THandlerCase> cases;
    for (const TKind &kind : Kinds) {
        for (int e = 0; e < eEventCount; ++e) {
            const auto event = static_cast<TEvent>(e);
            if (!((kind.Raises | kEvery) & Bit(event)))
                continue;
            if (event == eChange) {
                for (const TOwnEvent &own : kind.Changes)
                    cases.push_back(KindCase(kind, event, own.Handler,
                                             [own](TStage &S, const THook &Fire) { own.Hook(S.Control, Fire); }));
            } else if (event == ePaint) {
                const TOwnEvent own = kind.Paint;
                cases.push_back(
                    KindCase(kind, event, own.Handler, [own](TStage &S, const THook &Fire) { own.Hook(S.Control, Fire); }));
            } else if (event == eTimer) {
                cases.push_back(KindCase(kind, event, "TTimer::OnTimer", [](TStage &S, const THook &Fire) {
                    auto *timer = new TTimer(S.Control);
                    timer->SetInterval(1);
                    timer->OnTimer = Notify(Fire);
                }));
                if (kind.InternalTimer)
                    cases.push_back(
                        KindCase(kind, event, "TgVCLComponent::OnInternalTimer", [](TStage &S, const THook &Fire) {
                            auto *component = dynamic_cast<TgVCLComponent *>(S.Control);
                            ASSERT_TRUE(component);
                            component->OnInternalTimer = Notify(Fire);
                            component->TimerStart(1, 1);
                        }));
            } else {
                cases.push_back(KindCase(kind, event, EventHandlers[event], [event](TStage &S, const THook &Fire) {
                    HookEvent(event, S.Control, Fire);
                }));
            }
        }
    }
    return cases;
}

const bool registered = RegisterHandlerCases(KindCases());

} // namespace
