/*
 * Implements the base of every plot element: the argument checks for managers, the removal cycle,
 * the store-and-notify setters, selection and focus, and mouse and key input. Free, Withdraw and
 * the destructor all announce a removal through NotifyRemoval, which fires at most once per
 * announcement. Discard then deletes the object at once, or cuts it off with LetGo and defers the
 * delete. Steps that may reach a handler run inside Outlives, which reads the shared alive flag
 * afterwards, and the method returns at once when the object or its plot died meanwhile.
 */
#include "gPlotObject.h"

#include "Component.h"
#include "Exceptions.h"
#include "Menus.h"
#include "TypInfo.h"
#include "VirtualKeys.h"
#include "gPlotObjectHost.h"
#include "gPlotOwner.h"

#include <cmath>

// Raises on the first missing argument only. A caller lacking both the owner and OnChange sees
// only OwnerMessage.
void CheckPlotArguments(const TComponent *AOwner, const QString &OwnerMessage, const TNotifyEvent &AOnChange,
                        const TNotifyEvent &AOnInsert, const TNotifyEvent &AOnRemove, const TNotifyEvent &AOnRename)
{
    if (!AOwner)
        throw Exception(OwnerMessage);
    if (!AOnChange)
        throw Exception(QStringLiteral("OnChange event handler can not be null"));
    if (!AOnInsert)
        throw Exception(QStringLiteral("OnInsert event handler can not be null"));
    if (!AOnRemove)
        throw Exception(QStringLiteral("OnRemove event handler can not be null"));
    if (!AOnRename)
        throw Exception(QStringLiteral("AOnRename event handler can not be null"));
}

// Stores the callbacks without checking them and fires nothing. The creator calls DoInsert once
// the whole object is built.
TgPlotObject::TgPlotObject(TComponent *AOwner, TNotifyEvent AOnChange, TNotifyEvent AOnInsert,
                           TNotifyEvent AOnRemove, TNotifyEvent AOnRename)
    : FOwner(AOwner), FOnChange(std::move(AOnChange)), FOnRemove(std::move(AOnRemove)),
      FOnInsert(std::move(AOnInsert)), FOnRename(std::move(AOnRename))
{
}

// The alive flag turns false before the announcement, so copies of AliveToken read false while the
// handlers run. NotifyRemoval does nothing here when Free or Withdraw has already announced the
// removal.
TgPlotObject::~TgPlotObject()
{
    *FAlive = false;
    AnnounceRemoval();
}

void TgPlotObject::Free()
{
    // A handler that frees this object again, or a Free after Withdraw, ends here. A withdrawn
    // object leaves only through Reinstate or Discard.
    if (FRemovalAnnounced)
        return;
    // Going with its owner, it goes with the owner's memory. (A removal
    // handler may free the owner: asked before them.)
    const bool withOwner = FOwner && FOwner->ComponentState().Contains(csDestroying);
    // The failure is only kept at this point, so the object is deleted before the exception
    // propagates.
    const std::exception_ptr failure = NotifyRemoval();
    if (withOwner)
        delete this;
    else
        Discard();
    // Nothing after the delete touches members; only the local exception pointer is used.
    if (failure)
        std::rethrow_exception(failure);
}

// Only the deferred path calls LetGo before scheduling the delete. While the memory waits, the
// object reaches no handler and no plot.
void TgPlotObject::Discard()
{
    if (!DeletionDeferred()) {
        delete this;
        return;
    }
    LetGo();
    FreeAfterHandlers([this] { delete this; });
}

// The false flag makes every Outlives over this object answer false. FLetGo gates Host, Plot and
// each callback-firing method.
void TgPlotObject::LetGo()
{
    *FAlive = false;
    FLetGo = true;
}

// FRemovalAnnounced stays set after this, so the object stays out of its plot until Reinstate.
void TgPlotObject::Withdraw()
{
    if (const std::exception_ptr failure = NotifyRemoval())
        std::rethrow_exception(failure);
}

// The flag is cleared before OnInsert fires, so a handler that frees the object from there gets a
// full announcement.
void TgPlotObject::Reinstate()
{
    FRemovalAnnounced = false;
    DoInsert();
}

std::exception_ptr TgPlotObject::NotifyRemoval() noexcept
{
    std::exception_ptr failure;
    if (FRemovalAnnounced)
        return failure;
    // Set before any callback runs, so a Free or Withdraw made from inside a handler returns at
    // once instead of announcing twice.
    FRemovalAnnounced = true;
    // Copies: a handler may clear the callbacks of the object it is told about.
    for (const TNotifyEvent *callback : {&FOnRemove, &FOnLayoutChange, &FOnChange})
        if (TNotifyEvent call = *callback)
            KeepFirstFailure(failure, [&] { call(this); });
    return failure;
}

IgPlotObjectHost *TgPlotObject::Host() const
{
    // Once let go the object answers null even though FOwner is still set, so host calls are
    // skipped. The same holds when the owner is no host.
    if (FLetGo)
        return nullptr;
    return dynamic_cast<IgPlotObjectHost *>(FOwner);
}

IgPlotOwner *TgPlotObject::Plot() const
{
    if (FLetGo)
        return nullptr;
    return dynamic_cast<IgPlotOwner *>(FOwner);
}

unsigned TgPlotObject::ObjectSetChanges() const
{
    const IgPlotOwner *plot = Plot();
    return plot ? plot->ObjectSetChanges() : 0;
}

// For example, a new object named "Channel1" has FNamed false, so FFirstNaming is true while the
// rename handlers run and is cleared afterwards. Setting the empty name first changes nothing and
// counts as no naming.
void TgPlotObject::SetName(const QString &Value)
{
    if (Value == FName)
        return;
    FNameOld = FName;
    FName = Value;
    FFirstNaming = !FNamed;
    FNamed = true;
    // The change's handlers may free this object.
    if (Outlives([this] { DoRename(); }))
        FFirstNaming = false;
}

void TgPlotObject::DoRename()
{
    if (FLetGo)
        return;
    if (FOnRename)
        FOnRename(this);
    DoChange();
}

void TgPlotObject::SetVisible(bool Value)
{
    ChangeBoolean(FVisible, Value, &TgPlotObject::DoChange);
}

void TgPlotObject::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    // Disabling ends any press in progress and drops the selection. DoChange is skipped when the
    // deselection's handlers freed the object.
    if (!Value) {
        FMouseDown = false;
        // The plot's lost-focus handler may free this object or its plot.
        if (!Outlives([this] { SetUserSelected(false); }))
            return;
    }
    DoChange();
}

void TgPlotObject::SetLayer(int Value)
{
    ChangeInteger(FLayer, Value, &TgPlotObject::DoChange);
}

void TgPlotObject::SetPopupEnabled(bool Value)
{
    ChangeBoolean(FPopupEnabled, Value, &TgPlotObject::DoChange);
}

void TgPlotObject::SetCanFocus(bool Value)
{
    ChangeBoolean(FCanFocus, Value, &TgPlotObject::DoChange);
}

// The order is store, repaint, then either lost focus or the set-focus callback followed by got
// focus. Each step returns when a handler freed the object.
void TgPlotObject::SetUserSelected(bool Value)
{
    if (Value == FUserSelected)
        return;
    FUserSelected = Value;
    // The repaint's handler may free this object.
    if (!Outlives([this] { NotifyInvalidateNow(); }))
        return;
    if (!Value) {
        DoLostFocus();
        return;
    }
    // The others let go of their selection first; their handlers may free
    // this object or its plot.
    if (FOnSetFocus && !FLetGo && !Outlives([this] { FOnSetFocus(this); }))
        return;
    DoGotFocus();
}

void TgPlotObject::NotifyInvalidateNow()
{
    if (FOnInvalidateNow && !FLetGo)
        FOnInvalidateNow(this);
}

void TgPlotObject::DoChange()
{
    if (FOnChange && !FLetGo)
        FOnChange(this);
}

void TgPlotObject::NotifyLayoutChange()
{
    if (FOnLayoutChange && !FLetGo)
        FOnLayoutChange(this);
}

void TgPlotObject::DoLayoutChange()
{
    NotifyLayoutChange();
    DoChange();
}

void TgPlotObject::NotificationRemove(TObject *Sender)
{
    // Clears the hover pointer, so GetMouseCursor does not forward to an object that is going.
    if (Sender == FMouseOverObject)
        FMouseOverObject = nullptr;
}

void TgPlotObject::DoGotFocus()
{
    if (IgPlotObjectHost *host = Host())
        host->DoObjectGotFocus(this);
}

void TgPlotObject::DoLostFocus()
{
    if (IgPlotObjectHost *host = Host())
        host->DoObjectLostFocus(this);
}

// ScreenX and ScreenY stay 0; callers add Shift and Button themselves.
TgPlotMouseData TgPlotObject::MakeMouseData(int X, int Y, bool DblClickActive) const
{
    TgPlotMouseData data;
    data.X = X;
    data.Y = Y;
    MapAxesPixels(X, Y, data.XAxisPixels, data.YAxisPixels);
    data.DblClickActive = DblClickActive;
    return data;
}

// A disabled object ignores presses. Right and left presses set FMouseDown before their hook runs,
// so later moves go to DoMouseMove. Other buttons only reach the host's hit-tested report.
void TgPlotObject::gMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, int, int, TPopupMenu *)
{
    if (!FEnabled)
        return;
    TgPlotMouseData data = MakeMouseData(X, Y);
    data.Shift = Shift;
    data.Button = Button;
    FMouseDownPopup = false;
    // The press's handlers may free this object or its plot.
    if (Button == mbRight) {
        if (FPopupEnabled)
            FMouseDownPopup = true;
        FMouseDown = true;
        if (!Outlives([&] { DoMouseRight(data); }))
            return;
    } else if (Button == mbLeft) {
        FMouseDown = true;
        if (!Outlives([&] { DoMouseLeft(data); }))
            return;
    }
    // The host hears of the press only where the object claims the point; the base hit test claims
    // none.
    if (gMouseHitTest(data))
        if (IgPlotObjectHost *host = Host())
            host->DoObjectMouseDown(this, Button, Shift, X, Y);
}

void TgPlotObject::gMouseMove(TgHintData &HintData, TShiftState Shift, int X, int Y, int, int, bool DblClickActive)
{
    TgPlotMouseData data = MakeMouseData(X, Y, DblClickActive);
    data.Shift = Shift;
    // The move's handlers may free this object or its plot.
    if (!Outlives([&] {
            // A held button makes the move a drag; otherwise the object may fill the hover hint.
            if (FMouseDown)
                DoMouseMove(data);
            else
                DoMouseHint(data, HintData);
        }))
        return;
    if (gMouseHitTest(data))
        if (IgPlotObjectHost *host = Host())
            host->DoObjectMouseMove(this, Shift, X, Y);
}

void TgPlotObject::gMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, int ScreenX, int ScreenY,
                            bool DblClickActive, TPopupMenu *PopupMenu)
{
    TgPlotMouseData data = MakeMouseData(X, Y, DblClickActive);
    data.Shift = Shift;
    data.Button = Button;
    // Each step's handlers may free this object or its plot.
    if (FMouseDownPopup && gMouseHitTest(data)) {
        bool cancel = false;
        IgPlotObjectHost *host = Host();
        if (host && !Outlives([&] { host->DoObjectPopupMenu(this, cancel, ScreenX, ScreenY); }))
            return;
        if (!cancel && PopupMenu) {
            BuildPopupMenu(PopupMenu);
            if (!Outlives([&] { PopupMenu->Popup(ScreenX, ScreenY); }))
                return;
        }
    }
    // Disarmed whether or not the menu opened, so the next release opens nothing without a new
    // right press.
    FMouseDownPopup = false;
    if (!Outlives([&] { DoMouseUp(data); }))
        return;
    // The host hears of a release only for a press this object recorded, although DoMouseUp runs
    // for every release.
    if (FMouseDown) {
        FMouseDown = false;
        if (IgPlotObjectHost *host = Host())
            host->DoObjectMouseUp(this, Button, Shift, X, Y);
    }
}

// Returns the object's own answer; the host is told of the turn either way.
bool TgPlotObject::gMouseWheel(int WheelDelta, TShiftState Shift, TPoint MousePos)
{
    bool used = false;
    // The turn's handlers may free this object or its plot.
    if (!Outlives([&] { used = DoMouseWheel(WheelDelta, Shift, MousePos.X, MousePos.Y); }))
        return used;
    if (IgPlotObjectHost *host = Host())
        host->DoObjectMouseWheel(this, WheelDelta, Shift, MousePos.X, MousePos.Y);
    return used;
}

void TgPlotObject::gKeyDown(Word &CharCode, TShiftState Shift, TPopupMenu *PopupMenu)
{
    // The key paths pass 0, 0 as screen position to the host, having no mouse point.
    const bool menuKey = (CharCode == VK_F10 && Shift.Contains(ssShift)) || CharCode == VK_APPS;
    if (!menuKey || !FPopupEnabled)
        return;
    bool cancel = false;
    IgPlotObjectHost *host = Host();
    // The plot's handler may free this object or its plot (and the menu).
    if (host && !Outlives([&] { host->DoObjectPopupMenu(this, cancel, 0, 0); }))
        return;
    if (cancel || !PopupMenu)
        return;
    BuildPopupMenu(PopupMenu);
    TPoint p;
    // When GetKeyPopupPoint answers false, the menu is built but not shown. Without a host, the
    // client point is used as the screen point.
    if (GetKeyPopupPoint(p)) {
        if (host)
            p = host->PlotClientToScreen(p);
        PopupMenu->Popup(p.X, p.Y);
    }
}

TgPlotObject *TgPlotObject::GetMouseOverObject(int, int)
{
    FMouseOverObject = this;
    return this;
}

// The first call with no hovered object records this one and answers 0. Later calls forward to the
// hovered sub-object.
int TgPlotObject::GetMouseCursor(TPoint Point)
{
    if (!FMouseOverObject) {
        FMouseOverObject = this;
        return 0;
    }
    if (FMouseOverObject != this)
        return FMouseOverObject->GetMouseCursor(Point);
    return 0;
}

void TgPlotObject::DoInsert()
{
    if (FOnInsert && !FLetGo)
        FOnInsert(this);
}

void TgPlotObject::BuildPopupMenu(TPopupMenu *PopupMenu)
{
    TMenuItem *items = PopupMenu->Items();
    // Items are deleted from the last down, so the indices still to be deleted do not shift.
    for (int i = items->Count() - 1; i >= 0; --i)
        items->Delete(i);
}

bool TgPlotObject::HitTest(int X, int Y)
{
    // Only X and Y are filled here; the axis pixels stay 0 instead of being mapped as in
    // MakeMouseData.
    TgPlotMouseData data;
    data.X = X;
    data.Y = Y;
    return gMouseHitTest(data);
}

void TgPlotObject::EditMenuItemClick(TObject *)
{
    if (FOnEdit && !FLetGo)
        FOnEdit(this);
}

void TgPlotObject::AddEditMenuItem(TPopupMenu *PopupMenu)
{
    if (!FUserCanEdit)
        return;
    // The menu is the item's owner; the click routes to the edit callback unless the object was
    // let go.
    auto *item = new TMenuItem(PopupMenu);
    item->SetCaption(TranslateText(QStringLiteral("Edit...")));
    item->OnClick = [this](TObject *Sender) { EditMenuItemClick(Sender); };
    item->SetVisible(true);
    PopupMenu->Items()->Add(item);
}

QString TgPlotObject::TranslateText(const QString &Text) const
{
    if (IgPlotObjectHost *host = Host())
        return host->TranslateText(Text);
    return Text;
}

QString TgPlotObject::GetLayerText() const
{
    // Padding makes string order follow number order for layers 0 to 999999, for example 100 gives
    // "000100" and 25 gives "000025".
    return QString::number(FLayer).rightJustified(6, u'0');
}

void TgPlotObject::MapAxesPixels(int X, int Y, int &XAxisPixels, int &YAxisPixels) const
{
    // With the axes reversed, the point (10, 40) gives XAxisPixels 40 and YAxisPixels 10.
    XAxisPixels = FXYAxesReversed ? Y : X;
    YAxisPixels = FXYAxesReversed ? X : Y;
}

void TgPlotObject::ChangeBoolean(bool &Field, bool Value, void (TgPlotObject::*Notify)())
{
    if (Field == Value)
        return;
    Field = Value;
    if (Notify)
        (this->*Notify)();
}

void TgPlotObject::ChangeInteger(int &Field, int Value, void (TgPlotObject::*Notify)())
{
    if (Field == Value)
        return;
    Field = Value;
    if (Notify)
        (this->*Notify)();
}

void TgPlotObject::ChangeDouble(double &Field, double Value, void (TgPlotObject::*Notify)())
{
    // Exact comparison: a NaN never equals itself, so storing NaN notifies on every call.
    if (Field == Value)
        return;
    Field = Value;
    if (Notify)
        (this->*Notify)();
}

void TgPlotObject::ChangeString(QString &Field, const QString &Value, void (TgPlotObject::*Notify)())
{
    if (Field == Value)
        return;
    Field = Value;
    if (Notify)
        (this->*Notify)();
}

const TPublishedClass *TgPlotObject::StaticPublished()
{
    // Built once, on first use. The defaults listed match the fields' initial values.
    static const TPublishedClass info = TPublishedBuilder<TgPlotObject>()
                                            .String("Name", &TgPlotObject::Name, &TgPlotObject::SetName)
                                            .Bool("Visible", &TgPlotObject::Visible, &TgPlotObject::SetVisible, true)
                                            .Bool("Enabled", &TgPlotObject::Enabled, &TgPlotObject::SetEnabled, true)
                                            .Integer("Layer", &TgPlotObject::Layer, &TgPlotObject::SetLayer, 100)
                                            .Bool("PopupEnabled", &TgPlotObject::PopupEnabled,
                                                  &TgPlotObject::SetPopupEnabled, true)
                                            .Bool("CanFocus", &TgPlotObject::CanFocus, &TgPlotObject::SetCanFocus, true)
                                            .Build();
    return &info;
}

const TPublishedClass *TgPlotObject::PublishedClass() const
{
    return StaticPublished();
}
