// Cases for the handlers that every kind of control of the platform layer
// and of the plot library raises as the user meets it (mouse, wheel, keys,
// focus, size, its own change, paint, timer), each freeing the control it
// is told about, that control's parent or its form.
#include "Button.h"
#include "CheckBox.h"
#include "ComboBox.h"
#include "DateTimePicker.h"
#include "Edit.h"
#include "ControlKinds.h"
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

// The change events of a combo box, and of the plot library's check box
// and radio group.
template <class K>
std::vector<TOwnEvent> ChangeAndSelect()
{
    // Both hooks are labelled with the combo box's event names whatever K is, so the combo box row
    // and the editor combo box row report under the same two names; each hook replaces K's own
    // handler through Notify.
    return {{"TCustomComboBox::OnChange", [](TControl *C, const THook &F) { As<K>(C)->OnChange = Notify(F); }},
            {"TCustomComboBox::OnSelect", [](TControl *C, const THook &F) { As<K>(C)->OnSelect = Notify(F); }}};
}
// The same two-entry list serves the plot check box row and the editor check box row, and each
// casts the control to TgCheckBox.
std::vector<TOwnEvent> CheckBoxChanges()
{
    // The order is relied on: the plot check box's "ASpaceTyped" case takes entry 1, OnChangeUser,
    // by index, so swapping the two entries would hook OnChange instead.
    return {{"TgCheckBox::OnChange", [](TControl *C, const THook &F) { As<TgCheckBox>(C)->OnChange = Notify(F); }},
            {"TgCheckBox::OnChangeUser",
             [](TControl *C, const THook &F) { As<TgCheckBox>(C)->OnChangeUser = Notify(F); }}};
}
// Like CheckBoxChanges, one list shared by the plot radio group and the editor radio group rows,
// both hooked through a cast to TgRadioGroup.
std::vector<TOwnEvent> RadioGroupChanges()
{
    return {{"TgRadioGroup::OnChange", [](TControl *C, const THook &F) { As<TgRadioGroup>(C)->OnChange = Notify(F); }},
            {"TgRadioGroup::OnChangeUser",
             [](TControl *C, const THook &F) { As<TgRadioGroup>(C)->OnChangeUser = Notify(F); }}};
}
void KeyDownHook(TControl *C, const THook &F)
{
    // The key and shift arguments are ignored and the key is left as it came, so the control's own
    // Enter or Escape handling still runs after the hook, and that is what the key-down cases
    // exercise.
    As<TWinControl>(C)->OnKeyDown = [F](TObject *, Word &, TShiftState) { F(); };
}
// OnResize belongs to TControl itself, so no cast is needed and the hook fits any kind that
// resizes on its own.
void ResizeHook(TControl *C, const THook &F) { C->OnResize = Notify(F); }

// The page moves: a page control of two pages with an edit on the active
// one, another page control, and a loose page with an edit of its own,
// all on the stage's parent. The page control is the stage's control.
TPageControl *PagesToMove(TComponent *O, TWinControl *P)
{
    // Placed first on P, so OnParent finds the second page control by skipping this one, which is
    // also the stage's control.
    TPageControl *pages = TwoPages(O, P);
    // Each edit is the first control of its page, which is what EditIn relies on.
    Place<TEdit>(O, pages->Pages(0), Rect(10, 10, 110, 34));
    // The target of the moves to another page control; it starts with no pages.
    Place<TPageControl>(O, P, Rect(230, 20, 370, 120));
    auto *loose = Place<TTabSheet>(O, P, Rect(230, 130, 370, 230));
    // Shown so that its edit can take the focus before the loose page moves in.
    loose->SetVisible(true);
    Place<TEdit>(O, loose, Rect(10, 10, 110, 34));
    return pages;
}
template <class C>
C *OnParent(const TStage &S, TControl *Not = nullptr)
{
    // Only direct children of the stage's parent are searched, in placing order; the first of type
    // C other than Not wins, and nullptr comes back when there is none. In PagesToMove the loose
    // page is the only tab sheet placed directly on the parent.
    for (int i = 0; i < S.Parent->ControlCount(); ++i)
        if (auto *c = dynamic_cast<C *>(S.Parent->Controls(i)); c && c != Not)
            return c;
    return nullptr;
}
// Unchecked cast: W's first control must be an edit, as PagesToMove places it, and W must have at
// least one control.
TEdit *EditIn(TWinControl *W) { return static_cast<TEdit *>(W->Controls(0)); }
// The edits' OnExit, as the focus leaves a page that moves.
void PageEditsExit(TControl *C, const THook &F)
{
    // Every edit that ControlsIn yields for the control's parent gets the hook, so whichever
    // page's edit holds the focus when its page moves is the one whose OnExit fires.
    for (TControl *c : ControlsIn(C->Parent()))
        if (auto *edit = dynamic_cast<TEdit *>(c))
            edit->OnExit = Notify(F);
}
// The active page, with the focus in it, moves by SetPageControl or by
// SetParent to the other page control or to none, or by SetParent onto the
// stage's parent.
enum TPageMove { pmToAnother, pmToNone, pmOntoTheParent };
void MoveActivePage(TStage &S, TPageMove To, bool ByParent)
{
    // Page 0 is the active page that PagesToMove put the edit on.
    TTabSheet *page = As<TPageControl>(S.Control)->Pages(0);
    // The focus goes into the page before it moves, so the move itself is what takes the focus
    // away and raises the edit's OnExit.
    EditIn(page)->SetFocus();
    // Indexed by TPageMove, so the enum order must match: pmToAnother (0) takes the other page
    // control on the parent, pmToNone (1) takes nullptr, pmOntoTheParent (2) takes the plain
    // parent. The rows use the third only with SetParent.
    TWinControl *targets[] = {OnParent<TPageControl>(S, S.Control), nullptr, S.Parent};
    // The two paths are kept apart because a page can change page control either through SetParent
    // or through SetPageControl, and each row checks one of them.
    if (ByParent)
        page->SetParent(targets[To]);
    else
        page->SetPageControl(static_cast<TPageControl *>(targets[To]));
}
// The loose page, with the focus in it, moves into the page control.
void MoveLoosePageIn(TStage &S, bool ByParent)
{
    // The loose tab sheet is found on the parent rather than kept, since the stage holds only the
    // page control.
    auto *loose = OnParent<TTabSheet>(S);
    // As with the active page, the focus sits in the loose page's edit before the move, so moving
    // it in is what raises the exit.
    EditIn(loose)->SetFocus();
    if (ByParent)
        loose->SetParent(As<TPageControl>(S.Control));
    else
        loose->SetPageControl(As<TPageControl>(S.Control));
}

// One row per kind of control. Each row names it, builds it on the given owner and parent, gives
// the shared events it takes (built from kMouse, kFocus, Bit and Except), may add hooks for its
// own events with a step that raises them, and may add named cases of its own. KindCases turns the
// rows into cases.
const TKind Kinds[] = {
    {"Edit", [](TComponent *O, TWinControl *P) -> TControl * { return Place<TEdit>(O, P, Rect(20, 20, 220, 44)); },
     Except(kMouse | kFocus | Bit(eChange), {eExitByClick}),
     {{"TEdit::OnChange", [](TControl *C, const THook &F) { As<TEdit>(C)->OnChange = Notify(F); }}},
     [](TStage &S) { S.Type('x'); }},
    {"Memo", [](TComponent *O, TWinControl *P) -> TControl * { return Place<TMemo>(O, P, Rect(20, 20, 220, 120)); },
     Except(kMouse | kFocus, {eExitByHide, eDblClick, eExitByClick, eMouseDown, eMouseMove, eMouseUp, eWheel, eWheelUp, eWheelDown})},
    {"ComboBox",
     [](TComponent *O, TWinControl *P) -> TControl * {
         // The items give the Down key something to move to.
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
         // Filling the client area gives the paint box something painted even before the paint
         // hook replaces this handler.
         c->OnPaint = [c](TObject *) { c->Canvas()->FillRect(c->ClientRect()); };
         return c;
     },
     kMouse | Bit(eClick) | Bit(ePaint), {}, nullptr,
     {"TPaintBox::OnPaint",
      [](TControl *C, const THook &F) {
          // The hook replaces the fill handler, so it repeats the fill before calling F and the
          // box paints the same with the hook in place; F comes last because it may free the
          // control.
          As<TPaintBox>(C)->OnPaint = [C, F](TObject *) {
              C->Canvas()->FillRect(C->ClientRect());
              F();
          };
      }}},
    {"UpDown", [](TComponent *O, TWinControl *P) -> TControl * { return Place<TUpDown>(O, P, Rect(20, 20, 40, 60)); },
     kMouse | Bit(eClick) | Bit(eChange),
     {{"TUpDown::OnChangingEx",
       [](TControl *C, const THook &F) {
           // The bool reference is left untouched, so the change is allowed and the up-down goes
           // on to its own click after the hook.
           As<TUpDown>(C)->OnChangingEx = [F](TObject *, bool &, int, TUpDownDirection) { F(); };
       }},
      {"TUpDown::OnClick",
       [](TControl *C, const THook &F) { As<TUpDown>(C)->TUpDown::OnClick = [F](TObject *, TUDBtnType) { F(); }; }}},
     [](TStage &S) { S.ClickAt(S.Point); }},
    {"ScrollBox",
     [](TComponent *O, TWinControl *P) -> TControl * {
         auto *c = Place<TScrollBox>(O, P, Rect(20, 20, 220, 170));
         // The yellow panel reaches past the box's own extent, so the box has content to scroll.
         Place<TPanel>(O, c, Rect(10, 10, 400, 400))->SetColor(clYellow);
         // Called after the panel is placed, so that the scroll range takes the panel in.
         c->UpdateRange();
         return c;
     },
     kMouse | Bit(eClick)},
    {"GroupBox",
     [](TComponent *O, TWinControl *P) -> TControl * {
         // The caption gives the group box a frame title like a real form's.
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
    {"PageMoves", [](TComponent *O, TWinControl *P) -> TControl * { return PagesToMove(O, P); }, 0, {}, nullptr, {},
     false,
     {{"TWinControl::OnExit", "ALoosePageWithTheFocusMovedIn", PageEditsExit,
       [](TStage &S) { MoveLoosePageIn(S, false); }},
      {"TWinControl::OnExit", "TheActivePageMovedToAnother", PageEditsExit,
       [](TStage &S) { MoveActivePage(S, pmToAnother, false); }},
      {"TWinControl::OnExit", "TheActivePageTakenOff", PageEditsExit,
       [](TStage &S) { MoveActivePage(S, pmToNone, false); }},
      {"TWinControl::OnExit", "ALoosePageWithTheFocusMovedInByItsParent", PageEditsExit,
       [](TStage &S) { MoveLoosePageIn(S, true); }},
      {"TWinControl::OnExit", "TheActivePageMovedToAnotherByItsParent", PageEditsExit,
       [](TStage &S) { MoveActivePage(S, pmToAnother, true); }},
      {"TWinControl::OnExit", "TheActivePageTakenOffByItsParent", PageEditsExit,
       [](TStage &S) { MoveActivePage(S, pmToNone, true); }},
      {"TWinControl::OnExit", "TheActivePageMovedOntoThePlainParent", PageEditsExit,
       [](TStage &S) { MoveActivePage(S, pmOntoTheParent, true); }},
      // A page freed goes with the focus in it, and its edit's window with
      // it: the edit is told of no exit.
      {"TWinControl::OnExit", "TheActivePageFreedWithTheFocusInIt", PageEditsExit,
       [](TStage &S) {
           // Same set-up as MoveActivePage: the focus goes into page 0's edit first.
           TTabSheet *page = As<TPageControl>(S.Control)->Pages(0);
           EditIn(page)->SetFocus();
           // The page is deleted directly, not moved, so the edit and its window go with it; the
           // existing note explains why no exit is expected.
           delete page;
       },
       false, true}}},
    {"TreeView",
     [](TComponent *O, TWinControl *P) -> TControl * {
         // Seven items give the tree rows to click on and move through.
         auto *c = Place<TTreeView>(O, P, Rect(20, 20, 220, 170));
         for (const char *item : {"one", "two", "three", "four", "five", "six", "seven"})
             c->Items()->Add(nullptr, QString::fromLatin1(item));
         return c;
     },
     Except(kMouse | kFocus, {eDblClick, eExitByClick, eMouseDown, eMouseMove, eMouseUp, eWheel, eWheelUp, eWheelDown})},
    {"ValueListEditor",
     [](TComponent *O, TWinControl *P) -> TControl * {
         // Seven rows of "value" under distinct keys give the editor cells to select.
         auto *c = Place<TValueListEditor>(O, P, Rect(20, 20, 220, 170));
         for (const char *key : {"one", "two", "three", "four", "five", "six", "seven"})
             c->InsertRow(QString::fromLatin1(key), QStringLiteral("value"));
         return c;
     },
     Except(kMouse | kFocus | Bit(eChange), {eExitByHide, eExitByClick}),
     {{"TValueListEditor::OnSelectCell",
       [](TControl *C, const THook &F) {
           // Refused too: the pick goes back where it was, unless the control is gone.
           As<TValueListEditor>(C)->OnSelectCell = [F](TObject *, int, int, bool &Can) {
               // Can is set before F runs, so the refusal stands whatever F does to the control.
               Can = false;
               F();
           };
       }}},
     [](TStage &S) { S.ClickAt(S.Point); }},
    {"DateTimePicker",
     [](TComponent *O, TWinControl *P) -> TControl * { return Place<TDateTimePicker>(O, P, Rect(20, 20, 220, 44)); },
     Except(kMouse | kFocus, {eExitByHide, eDblClick, eExitByClick, eMouseDown, eMouseMove, eMouseUp, eWheel, eWheelUp, eWheelDown})},
    {"RichEdit",
     [](TComponent *O, TWinControl *P) -> TControl * { return Place<TRichEdit>(O, P, Rect(20, 20, 220, 120)); },
     Except(kMouse | kFocus, {eExitByHide, eDblClick, eEnterByTab, eExitByClick, eMouseDown, eMouseMove, eMouseUp, eWheel, eWheelUp, eWheelDown})},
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
         // The buttons come from a screenshot of the plot widget, not from its toolbar object, so
         // the click lands where the user would see the button.
         const std::vector<QRect> buttons = ToolBarButtons(Shot(plot));
         // On fewer than six buttons the ASSERT returns from this step, so buttons[5] below is
         // never read out of range.
         ASSERT_GE(buttons.size(), 6u);
         // The button's centre is in plot coordinates; mapTo turns it into the form window's
         // coordinates, which ClickAt takes.
         S.ClickAt(plot->mapTo(S.Form->WindowWidget(), buttons[5].center()));
     },
     {},
     true},
    {"LayoutViewer",
     [](TComponent *O, TWinControl *P) -> TControl * {
         // On the layout of a plot of the form's.
         auto *plot = new TgXYPlot(O);
         // The viewer shows the layout manager of a plot owned by O that is never given a parent,
         // so it is never shown.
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
         // Blocks are found in the rendered schematic, so the drag follows what is drawn.
         const Blocks b = FindBlocks(Shot(viewer));
         // The drag needs down[1], and exactly three across blocks are required before across[2]
         // is taken as the legend's band.
         ASSERT_GE(b.down.size(), 2u);
         ASSERT_EQ(b.across.size(), 3u);
         const QPoint from = viewer->mapTo(S.Form->WindowWidget(), b.down[1]);
         const QPoint to = viewer->mapTo(S.Form->WindowWidget(), b.across[2]);
         // The pointer moves over the title before the press, so the press lands on it as a user's
         // would, and it moves again before the release so the viewer sees a drag.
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
     true,
     // It fits its width to the caption and the font.
     {{"TControl::OnResize", "ACaptionTheProgramSets", ResizeHook,
       [](TStage &S) { S.Control->SetCaption(QStringLiteral("A much longer caption")); }},
      {"TControl::OnResize", "AFontTheProgramGrows", ResizeHook,
       [](TStage &S) { As<TgCheckBox>(S.Control)->Font()->SetSize(20); }},
      // A space typed on it ticks it as its key comes up.
      {"TgCheckBox::OnChangeUser", "ASpaceTyped", CheckBoxChanges()[1].Hook,
       [](TStage &S) { S.Key(Qt::Key_Space); }, true}}},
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
         // The edit is set to integer values starting at 5, so each up-down click changes a number
         // the edit can take.
         auto *edit = Place<TgComponentEditorEdit>(O, P, Rect(20, 20, 120, 44));
         edit->SetValueKind(ievkInteger);
         edit->SetAsInteger(5);
         // The up-down gets an owner but no place or parent of its own; SetAssociate ties it to
         // the edit, and the OnUpdate hook for this row is set on that edit through Associate().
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
         // Typing x alone is not enough; Return follows so that, with Enter committing as the note
         // below says, the change reaches OnUpdate.
         S.Type('x');
         S.Key(Qt::Key_Return);
     },
     {},
     false,
     // Enter commits and Escape restores after the user's key handler.
     {{"TWinControl::OnKeyDown", "TheEnterKey", KeyDownHook, [](TStage &S) { S.Key(Qt::Key_Return); }, true},
      {"TWinControl::OnKeyDown", "TheEscapeKey", KeyDownHook, [](TStage &S) { S.Key(Qt::Key_Escape); }, true}}},
    {"EditorColorPicker",
     [](TComponent *O, TWinControl *P) -> TControl * {
         auto *c = Place<TgComponentEditorColorPicker>(O, P, Rect(20, 20, 120, 44));
         // Red gives the picker a known starting colour, so a change away from it can be told.
         c->SetColor(clRed);
         return c;
     },
     kMouse | Bit(eClick) | Bit(eChange),
     {{"TgComponentEditorColorPicker::OnChange",
       [](TControl *C, const THook &F) { As<TgComponentEditorColorPicker>(C)->OnChange = Notify(F); }}},
     [](TStage &S) {
         // The double click is sent only when the stage has a window; S.Point is in that window's
         // coordinates.
         if (S.Window)
             QTest::mouseDClick(S.Window, Qt::LeftButton, {}, S.Point);
     }},
    {"EditorComboBox",
     [](TComponent *O, TWinControl *P) -> TControl * {
         auto *c = Listing<TgComponentEditorComboBox>(O, P, Rect(20, 20, 220, 44), {"one", "two"});
         // Starting at item 0 lets the Down key move to "two", which counts as a change.
         c->SetItemIndex(0);
         return c;
     },
     Except(kMouse | kFocus | Bit(eChange), {eDblClick, eExitByClick, eMouseDown, eMouseMove, eMouseUp, eWheel, eWheelUp, eWheelDown}),
     ChangeAndSelect<TgComponentEditorComboBox>(),
     [](TStage &S) { S.Key(Qt::Key_Down); }},
    {"EditorListBox",
     [](TComponent *O, TWinControl *P) -> TControl * {
         // Six items, as in the plain list box row.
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



// The call runs during static initialisation, and the bool exists only to force it, so every case
// from Kinds is registered before the tests are listed.
const bool registered = RegisterHandlerCases(KindCases(Kinds));

} // namespace
