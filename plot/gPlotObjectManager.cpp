/*
 * Relays the plot's mouse, key and wheel input to the user-selected objects. Each relay goes
 * through ForSelected, which first records the selection with each object's alive token, then
 * calls only the objects still alive and still held. Objects join through insertion notices, not
 * through CreateObject, which raises. ShutDownSetup detaches every object's remove, layout and
 * change callbacks.
 */
#include "gPlotObjectManager.h"

#include "Exceptions.h"
#include "gPlotObject.h"

#include <vector>

TgPlotObject *TgPlotObjectManager::CreateObject()
{
    // Raises on every call: objects reach this manager only as already-made senders of insertion
    // notices.
    throw Exception(QStringLiteral("Object Manager does not support creation of objects"));
}

void TgPlotObjectManager::NotificationInsert(TObject *Sender)
{
    // Senders of other classes are ignored. InsertObject skips an object already held, so a
    // repeated notice adds no duplicate.
    if (auto *object = dynamic_cast<TgPlotObject *>(Sender))
        InsertObject(object);
}

void TgPlotObjectManager::ClearAllUserSelections()
{
    ForSelected([](TgPlotObject *o) { o->SetUserSelected(false); });
}

void TgPlotObjectManager::SetShiftState(TShiftState Value)
{
    // Every held object gets the state, whether selected or not.
    for (TgPlotObject *object : FList)
        object->SetShiftState(Value);
}

// The selected objects as they are before the first call: a handler may
// add, remove or deselect objects meanwhile, or free the plot with this
// manager and every object (an object freed is passed over unread).
template <class F>
void TgPlotObjectManager::ForSelected(F &&Call)
{
    // Tokens are taken now: a bare pointer could not later tell a freed object from a live one.
    std::vector<std::pair<TgPlotObject *, std::shared_ptr<const bool>>> selected;
    for (TgPlotObject *object : FList)
        if (object->UserSelected())
            selected.emplace_back(object, object->AliveToken());
    for (const auto &[object, alive] : selected)
        if (*alive && Holds(object))
            Call(object);
}

void TgPlotObjectManager::MouseDownFocusObjects(TMouseButton Button, TShiftState Shift, int X, int Y, int ScreenX,
                                                int ScreenY, TPopupMenu *PopupMenu)
{
    ForSelected([&](TgPlotObject *o) { o->gMouseDown(Button, Shift, X, Y, ScreenX, ScreenY, PopupMenu); });
}

void TgPlotObjectManager::MouseMoveFocusObjects(TgHintData &HintData, TShiftState Shift, int X, int Y, int ScreenX,
                                                int ScreenY, bool DblClickActive)
{
    ForSelected([&](TgPlotObject *o) { o->gMouseMove(HintData, Shift, X, Y, ScreenX, ScreenY, DblClickActive); });
}

void TgPlotObjectManager::MouseUpFocusObjects(TMouseButton Button, TShiftState Shift, int X, int Y, int ScreenX,
                                              int ScreenY, bool DblClickActive, TPopupMenu *PopupMenu)
{
    ForSelected([&](TgPlotObject *o) {
        o->gMouseUp(Button, Shift, X, Y, ScreenX, ScreenY, DblClickActive, PopupMenu);
    });
}

void TgPlotObjectManager::KeyDownFocusObjects(Word &CharCode, TShiftState Shift, TPopupMenu *PopupMenu)
{
    ForSelected([&](TgPlotObject *o) { o->gKeyDown(CharCode, Shift, PopupMenu); });
}

bool TgPlotObjectManager::MouseWheelFocusObjects(int WheelDelta, TShiftState Shift, TPoint MousePos)
{
    // True when any selected object used the turn; the walk never stops early, so every selected
    // object gets it.
    bool used = false;
    ForSelected([&](TgPlotObject *o) {
        if (o->gMouseWheel(WheelDelta, Shift, MousePos))
            used = true;
    });
    return used;
}

void TgPlotObjectManager::ShutDownSetup()
{
    for (TgPlotObject *object : FList) {
        // Cleared on each object, so later changes or removals of an object call none of these
        // handlers.
        object->SetOnRemove(nullptr);
        object->SetOnLayoutChange(nullptr);
        object->SetOnChange(nullptr);
    }
}
