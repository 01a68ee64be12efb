// The plot's mouse, keys, hints and the relays of its objects' events.
#include "Cursors.h"
#include "Exceptions.h"
#include "VirtualKeys.h"
#include "gPlotAnnotation.h"
#include "gPlotAxis.h"
#include "gPlotButton.h"
#include "gPlotChannelCustom.h"
#include "gPlotComponent.h"
#include "gPlotDataCursor.h"
#include "gPlotDataView.h"
#include "gPlotLayoutObject.h"
#include "gPlotLegend.h"
#include "gPlotLimit.h"
#include "gPlotMasterManager.h"
#include "gPlotObjectManager.h"
#include "gPlotToolBar.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// A dynamic_cast, so any axis subclass counts; gMouseDown uses it to decide whether a Shift or
// Ctrl press sets FSelecting.
bool IsAxis(const TgPlotObject *o) { return dynamic_cast<const TgPlotAxis *>(o) != nullptr; }

// Objects that take a press themselves, not through the selection.
bool TakesPressItself(const TgPlotObject *o)
{
    // gMouseDown uses this test. gMouseMove routes a drag with its own test, which names toolbars
    // in place of buttons and limits.
    return dynamic_cast<const TgPlotAnnotation *>(o) || dynamic_cast<const TgPlotButton *>(o) ||
           dynamic_cast<const TgPlotLimit *>(o) || !o->CanFocus();
}

} // namespace

// X and Y stay the raw client coordinates for hit tests; only the axis pixels swap when the axes
// are reversed. For example, a press at (40, 120) on a reversed plot gives XAxisPixels 120 and
// YAxisPixels 40.
TgPlotMouseData TgPlotComponent::OrientMouseData(int X, int Y, TMouseButton Button) const
{
    TgPlotMouseData data;
    data.X = X;
    data.Y = Y;
    data.Button = Button;
    data.XAxisPixels = XYAxesReverse() ? Y : X;
    data.YAxisPixels = XYAxesReverse() ? X : Y;
    return data;
}

// Returns the first hit in three passes over the manager's order: user-selected plain objects,
// then any plain object, then data views and legends. Layout views are never returned. A selected
// axis therefore beats an unselected channel under the same pixel, even when the channel comes
// first in the list. What comes back is the hit object's GetMouseOverObject, which may be another
// object than the one tested.
TgPlotObject *TgPlotComponent::FindObjectAt(const TgPlotMouseData &MouseData)
{
    // Each object's class is looked at once; then the three passes.
    enum { Plain, Beneath, Hidden };
    TgPlotObjectManager *objects = GetObjectManager();
    std::vector<std::pair<TgPlotObject *, int>> candidates;
    candidates.reserve(static_cast<size_t>(objects->Count()));
    for (int i = 0; i < objects->Count(); ++i) {
        TgPlotObject *o = objects->GetItem(i);
        if (!o->Enabled() || !o->Visible())
            continue;
        // Disabled and hidden objects were skipped above. Layout views get the Hidden kind, and no
        // pass asks for it, so they are never hit.
        int kind = Plain;
        if (dynamic_cast<TgPlotDataView *>(o) || dynamic_cast<TgPlotLegend *>(o))
            kind = Beneath;
        else if (dynamic_cast<TgPlotDataViewLayout *>(o))
            kind = Hidden;
        candidates.emplace_back(o, kind);
    }
    // Takes any predicate over (object, kind). Within one pass the manager's order decides, and
    // the first hit stops the search.
    const auto find = [&](auto &&Wanted) -> TgPlotObject * {
        for (const auto &[o, kind] : candidates)
            if (Wanted(o, kind) && o->gMouseHitTest(MouseData))
                return o->GetMouseOverObject(MouseData.X, MouseData.Y);
        return nullptr;
    };
    if (TgPlotObject *o = find([](TgPlotObject *o, int kind) { return kind == Plain && o->UserSelected(); }))
        return o;
    if (TgPlotObject *o = find([](TgPlotObject *, int kind) { return kind == Plain; }))
        return o;
    return find([](TgPlotObject *, int kind) { return kind == Beneath; });
}

// Order matters: the shift state is recorded, the plot takes focus, the hint is hidden, and a
// right press clears all selections. Then the hit test runs, the modifiers set the selection, the
// mouse is captured on a right press, and the press goes to the object or to the focused objects.
void TgPlotComponent::gMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FShiftState = Shift;
    GetObjectManager()->SetShiftState(Shift);
    // Set before any handler runs, so gMouseMove's hint logic and HintTimerTick treat the button
    // as held.
    FMouseDownFlag = true;
    const TgPlotMouseData data = OrientMouseData(X, Y, Button);
    if (CanFocus() && !Outlives([this] { SetFocus(); })) // OnEnter may free the plot
        return;
    HideHint();
    const TPoint screen = ClientToScreen(TPoint(X, Y));
    // The objects' handlers of the selection they get or lose, and of the
    // press, may free the plot: each step ends the press when they did.
    if (Button == mbRight && !Outlives([this] { GetObjectManager()->ClearAllUserSelections(); }))
        return;
    TgPlotObject *hit = FindObjectAt(data);
    // gMouseMove and gMouseUp route to this object. FLastClickedObject stays null until gMouseUp
    // sets it.
    FMouseDownObject = hit;
    FLastClickedObject = nullptr;
    if (hit) {
        // Taken before the selection handlers run, so the code after them can tell whether the
        // pressed object still exists.
        const TAliveHold hitAlive(hit->AliveToken());
        const bool selected = Outlives([&] {
            // Shift adds to the selection. FSelecting is true only for an axis, and while it is
            // set gMouseMove returns at once.
            if (Shift.Contains(ssShift)) {
                FSelecting = IsAxis(hit);
                hit->SetUserSelected(true);
            } else if (Shift.Contains(ssCtrl)) {
                // Ctrl toggles an axis's selection but always selects any other object.
                if (IsAxis(hit)) {
                    FSelecting = true;
                    hit->SetUserSelected(!hit->UserSelected());
                } else {
                    FSelecting = false;
                    hit->SetUserSelected(true);
                }
            } else if (!dynamic_cast<TgPlotToolBar *>(hit) && hit->CanFocus()) {
                hit->SetUserSelected(true);
            }
        });
        if (!selected)
            return;
        // The capture lets a release outside the control still reach gMouseUp, which releases it
        // on the right button.
        if (Button == mbRight)
            SetMouseCapture(true);
        // A handler may have removed the object (and made another at its
        // address): only the object pressed takes the press.
        if (hitAlive.Lives() && FMouseDownObject == hit) {
            const bool outlived = Outlives([&] {
                // A right press always goes to the object itself, with the popup menu. Other
                // presses go through the manager to every focused object, unless the object takes
                // presses itself.
                if (Button == mbRight || TakesPressItself(hit))
                    hit->gMouseDown(Button, Shift, X, Y, screen.X, screen.Y, FPopupMenu.get());
                else
                    GetObjectManager()->MouseDownFocusObjects(Button, Shift, X, Y, screen.X, screen.Y,
                                                              FPopupMenu.get());
            });
            if (!outlived)
                return;
        }
    } else if (!Outlives([this] { GetObjectManager()->ClearAllUserSelections(); })) {
        return;
    }
    // gMouseUp clears this flag. Setting it again here keeps the press counted as held after all
    // the handlers above have run.
    FMouseDownFlag = true;
}

// Takes one of two paths. With a button held and a pressed object, it drags and returns. Otherwise
// it finishes any missed release, tracks which object the mouse is over, sets the cursor and runs
// the hint logic.
void TgPlotComponent::gMouseMove(TShiftState Shift, int X, int Y)
{
    if (IsDesigning() || FSelecting)
        return;
    try {
        const bool buttonHeld = Shift.Contains(ssLeft) || Shift.Contains(ssRight);
        // The capture is released once the pointer is outside the client area and no button is
        // held.
        if (!TRect(0, 0, Width(), Height()).Contains(X, Y) && !buttonHeld && MouseCapture())
            SetMouseCapture(false);
        FShiftState = Shift;
        GetObjectManager()->SetShiftState(Shift);
        const TgPlotMouseData data = OrientMouseData(X, Y, mbLeft);
        const TPoint screen = ClientToScreen(TPoint(X, Y));
        // A drag skips the hover tracking and the hint logic entirely. The cursor returns to
        // default only if the plot outlived the move.
        if (buttonHeld && FMouseDownObject) {
            TgHintData hint;
            // The objects' handlers may free the plot.
            const bool outlived = Outlives([&] {
                if (dynamic_cast<TgPlotAnnotation *>(FMouseDownObject) ||
                    dynamic_cast<TgPlotToolBar *>(FMouseDownObject) || !FMouseDownObject->CanFocus())
                    FMouseDownObject->gMouseMove(hint, Shift, X, Y, screen.X, screen.Y, FDblClickActive);
                else
                    GetObjectManager()->MouseMoveFocusObjects(hint, Shift, X, Y, screen.X, screen.Y,
                                                              FDblClickActive);
            });
            if (outlived)
                SetCursor(crDefault);
            return;
        }
        // A release that happened outside the control ends the drag here;
        // the objects' handlers may free the plot, each step's.
        if (FMouseDownObject && !Outlives([&] {
                FMouseDownObject->gMouseUp(mbLeft, FShiftState, X, Y, screen.X, screen.Y, FDblClickActive,
                                           FPopupMenu.get());
            }))
            return;
        // Runs on every move without a held button, whether or not a press was pending.
        if (!Outlives([&] {
                GetObjectManager()->MouseUpFocusObjects(mbLeft, FShiftState, X, Y, screen.X, screen.Y,
                                                        FDblClickActive, FPopupMenu.get());
            }))
            return;
        TgPlotObject *hit = FindObjectAt(data);
        // When the hovered object changes, the old one hears DoMouseNotOver first.
        // FLastMouseOverObject is emptied before that call, so a reentrant move does not tell it
        // twice.
        if (FLastMouseOverObject && FLastMouseOverObject != hit) {
            // Its repaint's handler may free the plot, or the object under
            // the mouse: that is looked up again.
            TgPlotObject *left = std::exchange(FLastMouseOverObject, nullptr);
            if (!Outlives([left] { left->DoMouseNotOver(); }))
                return;
            hit = FindObjectAt(data);
        }
        if (!hit) {
            SetCursor(crDefault);
            return;
        }
        // The object's handlers may free it, or the plot with it: the move
        // ends there, keeping no pointer to it.
        int cursor = crDefault;
        // The cursor is asked before the move is forwarded, so it reflects the object's state
        // before this move.
        if (!hit->Outlives([&] { cursor = hit->GetMouseCursor(TPoint(X, Y)); }))
            return;
        SetCursor(static_cast<TCursor>(cursor));
        TgHintData hint;
        if (!hit->Outlives([&] { hit->gMouseMove(hint, Shift, X, Y, screen.X, screen.Y, FDblClickActive); }))
            return;
        if (FHintsShow) {
            // The hint's text and box are copied on every move. The branches below only decide
            // whether the hint shows, stays or hides, and restart the timer.
            FHint.Text = hint.Text;
            FHint.Top = hint.Top;
            FHint.Left = hint.Left;
            FHint.Width = hint.Width;
            FHint.Height = hint.Height;
            const bool hintButton = dynamic_cast<TgPlotButton *>(FLastHintObject) != nullptr;
            const bool wasVisible = FHint.Visible;
            // The branches run in priority order. A held button hides the hint. Empty text hides
            // it and forgets the object and the show area. A new object hides it, unless the hint
            // came from a button.
            if (FMouseDownFlag) {
                HideHint();
            } else if (FHint.Text.isEmpty()) {
                HideHint();
                FLastHintObject = nullptr;
                FHintShowRect = TRect();
            } else if (FLastHintObject && FLastHintObject != hit && !hintButton) {
                HideHint();
                FLastHintObject = nullptr;
            } else if (GetTimerActive() && !FHint.Visible) {
                TimerStop();
                TimerStart(FHintsPause, FHintsPause);
            } else if (GetTimerActive() && FHint.Visible &&
                       (hintButton || dynamic_cast<TgPlotChannelCustom *>(FLastHintObject))) {
                TimerStop();
                TimerStart(FHintsHidePause, FHintsHidePause);
            } else if (GetTimerActive() && FHint.Visible) {
                HideHint();
            } else if (!GetTimerActive() && !FHintShowRect.Contains(X, Y) && hit != FLastHintObject) {
                FLastHintPoint = TPoint(X, Y);
                FLastHintObject = hit;
                TimerStart(FHintsPause, FHintsPause);
            }
            // A repaint is needed only when the hint stays up across this move, because its text
            // or box may have changed.
            if (FHint.Visible && wasVisible)
                InvalidateNow();
        }
        // Reached only when the plot and the hovered object survived every handler.
        FLastMouseOverObject = hit;
    } catch (const Exception &) {
        // A failing object ends this move, not the control.
    }
}

// The timer is one-shot per phase: it stops first and restarts only when showing. For a hint point
// of (100, 50), the show area is the rect from (97, 47) to (103, 53). gMouseMove will not start a
// new hint while the pointer stays inside it.
void TgPlotComponent::HintTimerTick(TObject *)
{
    TimerStop();
    if (FHint.Visible) {
        FHint.Visible = false;
        // The capture is released only when no press holds it.
        if (MouseCapture() && !FMouseDownFlag)
            SetMouseCapture(false);
    } else {
        FHint.Visible = true;
        FHintShowRect = TRect(FLastHintPoint.X - 3, FLastHintPoint.Y - 3, FLastHintPoint.X + 3, FLastHintPoint.Y + 3);
        TimerStart(FHintsHidePause, FHintsHidePause);
    }
    InvalidateNow();
}

void TgPlotComponent::HideHint()
{
    // Stopping the timer also cancels a pending show, so a scheduled hint never appears. The
    // repaint is skipped when nothing was drawn.
    TimerStop();
    FHint.Visible = false;
    if (FHintShowing)
        InvalidateNow();
}

void TgPlotComponent::CaptureChanged(TControl *NewCapture)
{
    // Capture moving to the plot itself is ignored; losing it to anything else, or to nothing,
    // ends the hint and the hover.
    if (NewCapture == this)
        return;
    const bool showing = FHintShowing;
    TimerStop();
    FHint.Visible = false;
    if (showing)
        InvalidateNow();
    // The last thing done: its repaint's handler may free the plot.
    if (TgPlotObject *left = std::exchange(FLastMouseOverObject, nullptr))
        left->DoMouseNotOver();
}

// Clears the press state before any handler runs. The pressed object gets the release, then every
// focused object does. Only if the plot survived both does it record the last click and reset the
// double-click flag.
void TgPlotComponent::gMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (IsDesigning())
        return;
    FMouseDownFlag = false;
    FShiftState = Shift;
    GetObjectManager()->SetShiftState(Shift);
    HideHint();
    FSelecting = false;
    const TPoint screen = ClientToScreen(TPoint(X, Y));
    if (Button == mbRight && MouseCapture())
        SetMouseCapture(false);
    // The objects' handlers may free the plot.
    if (FMouseDownObject && !Outlives([&] {
            FMouseDownObject->gMouseUp(Button, Shift, X, Y, screen.X, screen.Y, FDblClickActive, FPopupMenu.get());
        }))
        return;
    if (!Outlives([&] {
            GetObjectManager()->MouseUpFocusObjects(Button, Shift, X, Y, screen.X, screen.Y, FDblClickActive,
                                                    FPopupMenu.get());
        }))
        return;
    // FLastClickedObject and FLastClickedButton stay set until the next press.
    FLastClickedObject = FMouseDownObject;
    FLastClickedButton = Button;
    FMouseDownObject = nullptr;
    FDblClickActive = false;
}

void TgPlotComponent::gDoubleClick()
{
    // Only sets the flag. The objects' move and release handlers read it, and DoObjectClick or
    // gMouseUp clears it.
    FDblClickActive = true;
}

bool TgPlotComponent::gMouseWheel(int WheelDelta, TShiftState Shift, TPoint MousePos)
{
    // Always reports the wheel as handled, whether or not any focused object used it.
    GetObjectManager()->MouseWheelFocusObjects(WheelDelta, Shift, MousePos);
    return true;
}

void TgPlotComponent::IsWantedKey(Word &Key, int &Result)
{
    // Claims the arrow keys, which are consecutive virtual-key codes, so they reach gKeyDown.
    // Result is left untouched for any other key.
    if (Key >= VK_LEFT && Key <= VK_DOWN)
        Result = 1;
}

void TgPlotComponent::gKeyDown(Word &Key, TShiftState Shift)
{
    // Keys go only to the focused objects, through the manager.
    GetObjectManager()->KeyDownFocusObjects(Key, Shift, FPopupMenu.get());
}

// --- Relays --------------------------------------------------------------

namespace {

// Array of ipekCount const pointers to member, indexed by the kind KindOf reports. A null entry
// means that kind is never relayed.
template <class E>
using TKindTable = E TgPlotComponent::*const[ipekCount];

} // namespace

// Tables have no entry: not even their cursor event is raised here.
#define TQ62_KIND_TABLE(Type, Prefix)                                                                              \
    static TKindTable<Type> Prefix##Events = {                                                                     \
        &TgPlotComponent::Prefix##Channel,    &TgPlotComponent::Prefix##XAxis,    &TgPlotComponent::Prefix##YAxis, \
        &TgPlotComponent::Prefix##DataCursor, &TgPlotComponent::Prefix##DataView, &TgPlotComponent::Prefix##Legend, \
        &TgPlotComponent::Prefix##Limit,      nullptr,                            &TgPlotComponent::Prefix##Annotation};

void TgPlotComponent::DoObjectMouseDown(TgPlotObject *Obj, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TQ62_KIND_TABLE(TgPlotObjectMouseEvent, OnMouseDown)
    TgPlotEventKind kind;
    int index;
    // Four checks must pass in turn: the plot is not loading, KindOf finds the object's kind and
    // index, the table has an entry, and the handler is assigned. The handler receives the index,
    // not the object.
    if (!IsLoading() && KindOf(Obj, kind, index) && OnMouseDownEvents[kind] && this->*OnMouseDownEvents[kind])
        (this->*OnMouseDownEvents[kind])(this, index, Button, Shift, X, Y);
}

void TgPlotComponent::DoObjectMouseMove(TgPlotObject *Obj, TShiftState Shift, int X, int Y)
{
    TQ62_KIND_TABLE(TgPlotObjectMouseMoveEvent, OnMouseMove)
    TgPlotEventKind kind;
    int index;
    if (!IsLoading() && KindOf(Obj, kind, index) && OnMouseMoveEvents[kind] && this->*OnMouseMoveEvents[kind])
        (this->*OnMouseMoveEvents[kind])(this, index, Shift, X, Y);
}

void TgPlotComponent::DoObjectMouseUp(TgPlotObject *Obj, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TQ62_KIND_TABLE(TgPlotObjectMouseEvent, OnMouseUp)
    TgPlotEventKind kind;
    int index;
    if (!IsLoading() && KindOf(Obj, kind, index) && OnMouseUpEvents[kind] && this->*OnMouseUpEvents[kind])
        (this->*OnMouseUpEvents[kind])(this, index, Button, Shift, X, Y);
}

void TgPlotComponent::DoObjectGetMouseCursor(TgPlotObject *Obj, int &MouseCursor)
{
    TQ62_KIND_TABLE(TgPlotObjectGetMouseCursorEvent, OnGetMouseCursor)
    // Asked on every mouse move: the managers are searched only when a
    // handler may be told.
    if (std::none_of(std::begin(OnGetMouseCursorEvents), std::end(OnGetMouseCursorEvents),
                     [this](auto Event) { return Event && this->*Event; }))
        return;
    TgPlotEventKind kind;
    int index;
    if (!IsLoading() && KindOf(Obj, kind, index) && OnGetMouseCursorEvents[kind] &&
        this->*OnGetMouseCursorEvents[kind])
        (this->*OnGetMouseCursorEvents[kind])(this, index, MouseCursor);
}

void TgPlotComponent::DoObjectPopupMenu(TgPlotObject *Obj, bool &Cancel, int ScreenX, int ScreenY)
{
    TQ62_KIND_TABLE(TgPlotPopupMenuEvent, OnPopupMenu)
    TgPlotEventKind kind;
    int index;
    if (!IsLoading() && KindOf(Obj, kind, index) && OnPopupMenuEvents[kind] && this->*OnPopupMenuEvents[kind])
        (this->*OnPopupMenuEvents[kind])(this, index, Cancel, ScreenX, ScreenY);
}

void TgPlotComponent::DoObjectMouseWheel(TgPlotObject *Obj, int WheelDelta, TShiftState Shift, int X, int Y)
{
    TQ62_KIND_TABLE(TgPlotObjectMouseWheelEvent, OnMouseWheel)
    TgPlotEventKind kind;
    int index;
    if (IsLoading() || !KindOf(Obj, kind, index))
        return;
    // Only strip-chart channels report the wheel.
    if (kind == ipekChannel && !static_cast<TgPlotChannelCustom *>(Obj)->RelaysMouseWheel())
        return;
    if (OnMouseWheelEvents[kind] && this->*OnMouseWheelEvents[kind])
        (this->*OnMouseWheelEvents[kind])(this, index, WheelDelta, Shift, X, Y);
}

void TgPlotComponent::DoObjectClick(TgPlotObject *Obj)
{
    TQ62_KIND_TABLE(TgPlotObjectEvent, OnClick)
    TQ62_KIND_TABLE(TgPlotObjectEvent, OnDblClick)
    TgPlotEventKind kind;
    int index;
    // The flag is cleared before the handler, which may free the plot.
    const bool doubleClick = std::exchange(FDblClickActive, false);
    if (!IsLoading() && KindOf(Obj, kind, index)) {
        const TKindTable<TgPlotObjectEvent> &table = doubleClick ? OnDblClickEvents : OnClickEvents;
        if (table[kind] && this->*table[kind])
            (this->*table[kind])(this, index);
    }
}
#undef TQ62_KIND_TABLE

namespace {

// Focus events: no limit or table entries.
#define TQ62_FOCUS_TABLE(Prefix)                                                                                   \
    static TKindTable<TgPlotObjectEvent> Prefix##Events = {                                                        \
        &TgPlotComponent::Prefix##Channel,    &TgPlotComponent::Prefix##XAxis,    &TgPlotComponent::Prefix##YAxis, \
        &TgPlotComponent::Prefix##DataCursor, &TgPlotComponent::Prefix##DataView, &TgPlotComponent::Prefix##Legend, \
        nullptr,                              nullptr,                            &TgPlotComponent::Prefix##Annotation};

} // namespace

void TgPlotComponent::DoObjectGotFocus(TgPlotObject *Obj)
{
    TQ62_FOCUS_TABLE(OnGotFocus)
    TgPlotEventKind kind;
    int index;
    // Limits and tables have no focus entry, so their focus changes are never relayed.
    if (!IsLoading() && KindOf(Obj, kind, index) && OnGotFocusEvents[kind] && this->*OnGotFocusEvents[kind])
        (this->*OnGotFocusEvents[kind])(this, index);
}

void TgPlotComponent::DoObjectLostFocus(TgPlotObject *Obj)
{
    TQ62_FOCUS_TABLE(OnLostFocus)
    TgPlotEventKind kind;
    int index;
    if (!IsLoading() && KindOf(Obj, kind, index) && OnLostFocusEvents[kind] && this->*OnLostFocusEvents[kind])
        (this->*OnLostFocusEvents[kind])(this, index);
}
#undef TQ62_FOCUS_TABLE

void TgPlotComponent::DoDataCursorChange(TgPlotDataCursor *Cursor)
{
    TgPlotEventKind kind;
    int index;
    // Unlike the before-update relay, this one does not check IsLoading. It fires only when KindOf
    // names a data cursor.
    if (OnDataCursorChange && KindOf(Cursor, kind, index) && kind == ipekDataCursor)
        OnDataCursorChange(this, index);
}

void TgPlotComponent::DoBeforeDataCursorUpdate(TgPlotDataCursor *Cursor)
{
    TgPlotEventKind kind;
    int index;
    if (!IsLoading() && OnBeforeDataCursorUpdate && KindOf(Cursor, kind, index) && kind == ipekDataCursor)
        OnBeforeDataCursorUpdate(this, index);
}

namespace {

// A linear search. An unknown toolbar gives -1, which makes the three toolbar relays do nothing.
int ToolBarIndex(const TgPlotComponent *Plot, const TgPlotToolBar *ToolBar)
{
    for (int i = 0; i < Plot->ToolBarCount(); ++i)
        if (Plot->GetToolBar(i) == ToolBar)
            return i;
    return -1;
}

} // namespace

void TgPlotComponent::DoToolBarButtonClick(TgPlotToolBar *ToolBar, int ButtonType)
{
    const int index = ToolBarIndex(this, ToolBar);
    if (!IsLoading() && OnToolBarButtonClick && index >= 0)
        OnToolBarButtonClick(this, index, ButtonType);
}

void TgPlotComponent::DoBeforeToolBarButtonClick(TgPlotToolBar *ToolBar, int ButtonType, bool &Cancel)
{
    const int index = ToolBarIndex(this, ToolBar);
    if (!IsLoading() && OnBeforeToolBarButtonClick && index >= 0)
        OnBeforeToolBarButtonClick(this, index, ButtonType, Cancel);
}

void TgPlotComponent::DoToolBarCustomizeHint(TgPlotToolBar *ToolBar, QString &Text)
{
    const int index = ToolBarIndex(this, ToolBar);
    if (!IsLoading() && OnToolBarCustomizeHint && index >= 0)
        OnToolBarCustomizeHint(this, index, Text);
}

bool TgPlotComponent::GetSelectActive() const
{
    const TgPlotToolBar *toolBar = FirstToolBar();
    // False when there is no toolbar.
    return toolBar && toolBar->SelectActive();
}

void TgPlotComponent::SetSelectActive(bool Value)
{
    // Only the first toolbar is consulted, and it changes through its own select button click, so
    // that click's handlers run. With no toolbar nothing happens.
    if (ToolBarCount() > 0 && GetToolBar(0)->SelectActive() != Value)
        GetToolBar(0)->DoButtonClickSelect();
}
