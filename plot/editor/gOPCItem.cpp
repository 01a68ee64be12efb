/*
 * Binds a control property to a data item served through the support library. Each item subscribes
 * by name and holds the returned signal handle. A callback scales and offsets good-quality values
 * before telling the manager, and quality is reported through OnErrorState. The manager owns the
 * items, supplies their library and design state, and streams them as a collection. Handler calls
 * go through Outlives or a shared alive flag, since any handler may free the item.
 */
#include "gOPCItem.h"

#include "Exceptions.h"
#include "HandlerGuard.h"
#include "Types.h"
#include "gComponent.h"
#include "gOPCLibrary.h"

#include <cmath>

namespace {

// Value × Factor (Add false) or Value + Factor (Add true): integers stay
// integers (rounded, halves to even), floats stay floats, others as they are.
QVariant Scaled(const QVariant &Value, double Factor, bool Add)
{
    // Integer types are computed in double and must fit a signed 32-bit range. Int 7 times 0.5
    // gives 3.5, stored as 4; Int 5 times 0.5 gives 2.5, stored as 2.
    switch (Value.typeId()) {
    case QMetaType::Short: case QMetaType::Int: case QMetaType::SChar: case QMetaType::UChar:
    case QMetaType::UShort: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong: {
        const double v = Add ? Value.toDouble() + Factor : Value.toDouble() * Factor;
        // NaN, infinity and magnitudes above 2147483647 throw; OnNewDataReceived turns the throw
        // into the error state.
        if (!std::isfinite(v) || std::fabs(v) > 2147483647.0)
            throw EConvertError(QStringLiteral("Value out of range"));
        return QVariant(RoundHalfEven(v));
    }
    case QMetaType::Float: case QMetaType::Double:
        // Float and double values come back as double, unrounded.
        return QVariant(Add ? Value.toDouble() + Factor : Value.toDouble() * Factor);
    default:
        // Every other type passes through unscaled.
        return Value;
    }
}

} // namespace

TgOPCItem::TgOPCItem(TgOPCItemManager *Owner) : FOwner(Owner) {}

TgOPCItem::~TgOPCItem()
{
    *FAlive = false;
    // Going, the item asks no handler (it may be going with the control):
    // its subscription ends whatever the control is doing.
    try {
        // A subscription is removed only when a handle exists, the item has a manager and the
        // library is present.
        if (FSignalHandle != 0 && FOwner && !Library().LibraryMissing())
            Library().SignalRemove(FSignalHandle);
    } catch (...) {
        // teardown never fails
    }
}

TgOPCLibrary &TgOPCItem::Library() const
{
    // Without a manager, the item uses the library that OPCLibrary() returns.
    return FOwner ? FOwner->Library() : OPCLibrary();
}

bool TgOPCItem::Designing() const
{
    bool designing = false;
    // If the design query freed the item, the item counts as designing, so callers go no further.
    return !OutlivesCall(FAlive, [&] { designing = FOwner && FOwner->IsDesigning(); }) || designing;
}

const TPublishedClass *TgOPCItem::PublishedClass() const
{
    // Built once and shared by every item. UpdateRate is given 500 as its default, AutoConnect
    // true and AutoError false.
    static const TPublishedClass info =
        TPublishedBuilder<TgOPCItem>()
            .String("PropertyName", &TgOPCItem::PropertyName, &TgOPCItem::SetPropertyName)
            .String("GroupName", &TgOPCItem::GroupName, &TgOPCItem::SetGroupName)
            .String("ComputerName", &TgOPCItem::ComputerName, &TgOPCItem::SetComputerName)
            .String("ServerName", &TgOPCItem::ServerName, &TgOPCItem::SetServerName)
            .String("ItemName", &TgOPCItem::ItemName, &TgOPCItem::SetItemName)
            .Float("Scalar", &TgOPCItem::Scalar, &TgOPCItem::SetScalar)
            .Float("Offset", &TgOPCItem::Offset, &TgOPCItem::SetOffset)
            .Integer("UpdateRate", &TgOPCItem::UpdateRate, &TgOPCItem::SetUpdateRate, 500)
            .Bool("UpdateSuspended", &TgOPCItem::GetUpdateSuspended, &TgOPCItem::SetAutoConnect)
            .ReadOnly()
            .Bool("AutoConnect", &TgOPCItem::AutoConnect, &TgOPCItem::SetAutoConnect, true)
            .Bool("AutoError", &TgOPCItem::AutoError, &TgOPCItem::SetAutoError, false)
            .Build();
    return &info;
}

void TgOPCItem::Loaded()
{
    try {
        // The error state is reported before connecting. If that handler freed the item, loading
        // stops here.
        if (FAutoError && !Outlives([this] { UpdateErrorState(); }))
            return;
        // AutoConnect connects only outside design mode.
        if (FAutoConnect && !Designing())
            Activate();
    } catch (...) {
        // a server that is not there must not stop a form from loading
    }
}

void TgOPCItem::Subscribe(bool Suspended)
{
    // Each question's handler may free the item: nothing more then.
    if (Library().LibraryMissing() || !FOwner || Designing())
        return;
    // With AutoError on, the current error state is reported first.
    if (FAutoError && !Outlives([this] { UpdateErrorState(); }))
        return;
    // Any existing handle is removed before a new one is made, so the item is not left holding an
    // older handle.
    if (FSignalHandle != 0 && !Outlives([this] { Deactivate(); }))
        return;
    // A subscription needs a property name, an item name, and a group or a server name; names of
    // only blanks count as empty.
    if (FPropertyName.trimmed().isEmpty() || (FGroupName.trimmed().isEmpty() && FServerName.trimmed().isEmpty()) ||
        FItemName.trimmed().isEmpty())
        return;
    bool active = false;
    // A subscription that is still active is ended before the new one is added.
    if (!Outlives([&] { active = GetActive(); }) || (active && !Outlives([this] { Deactivate(); })))
        return;
    // String property kinds ask for variant type 8, every other kind for 0.
    const int varType = FPropertyType == tkLString || FPropertyType == tkWString || FPropertyType == tkUString ? 8 : 0;
    // The callback captures this. The destructor removes the handle, which ends the subscription
    // holding the callback.
    FSignalHandle = Library().SignalAdd(FComputerName, FServerName, FItemName, FGroupName, FUpdateRate, Suspended,
                                        varType, [this] { OnNewDataReceived(); });
}

void TgOPCItem::Deactivate()
{
    if (Library().LibraryMissing() || !FOwner || Designing())
        return;
    if (FSignalHandle != 0) // handle 0 never subscribed: nothing to remove
        Library().SignalRemove(FSignalHandle);
    // Cleared in every case, so GetActive and the other queries see the item as unsubscribed.
    FSignalHandle = 0;
}

void TgOPCItem::Resubscribe()
{
    // Only an active item calls Activate again; an inactive one just keeps the new setting for its
    // next connection.
    if (!Library().LibraryMissing() && GetActive())
        Activate();
}

void TgOPCItem::SetServerName(const QString &Value)
{
    FServerName = Value;
    Resubscribe();
}

void TgOPCItem::SetComputerName(const QString &Value)
{
    FComputerName = Value;
    Resubscribe();
}

void TgOPCItem::SetItemName(const QString &Value)
{
    FItemName = Value;
    Resubscribe();
}

void TgOPCItem::SetUpdateRate(int Value)
{
    FUpdateRate = Value;
    Resubscribe();
}

void TgOPCItem::SetGroupName(const QString &Value)
{
    FGroupName = Value;
    Resubscribe();
}

void TgOPCItem::SetPropertyName(const QString &Value)
{
    FPropertyName = Value;
    // The manager's handler fills FPropertyType, which sets the variant type requested when
    // subscribing.
    if (FOwner && FOwner->OnGetType)
        FOwner->OnGetType(this, Value, FPropertyType);
}

void TgOPCItem::SetAutoConnect(bool Value)
{
    FAutoConnect = Value;
    if (Library().LibraryMissing() || !FOwner || !FOwner->Owner())
        return;
    // Only a TgComponent owner that has finished loading connects here. A control still loading is
    // left to Loaded, which connects after streaming.
    auto *control = dynamic_cast<TgComponent *>(FOwner->Owner()); // another owner counts as loading
    if (control && !control->IsLoading() && FAutoConnect)
        Activate();
}

void TgOPCItem::SetAutoError(bool Value)
{
    // Setting the same value does nothing. Turning it on reports the current state at once.
    if (Value == FAutoError)
        return;
    FAutoError = Value;
    if (Value)
        UpdateErrorState();
}

void TgOPCItem::UpdateErrorState()
{
    bool active = false;
    // Nothing is reported without a handler, when GetActive freed the item, or while the item is
    // inactive.
    if (!FOwner || !FOwner->OnErrorState || !Outlives([&] { active = GetActive(); }) || !active)
        return;
    // Bad quality raises the error state, and good quality clears it.
    FOwner->OnErrorState(!GetQualityGood());
}

void TgOPCItem::UpdateResume()
{
    // Without a handle there is nothing to resume; the same holds for suspending and sending data
    // below.
    if (!Library().LibraryMissing() && FSignalHandle != 0)
        Library().SignalResume(FSignalHandle);
}

void TgOPCItem::UpdateSuspend()
{
    if (!Library().LibraryMissing() && FSignalHandle != 0)
        Library().SignalSuspend(FSignalHandle);
}

void TgOPCItem::SetData(const QVariant &Value)
{
    if (!Library().LibraryMissing() && FSignalHandle != 0)
        Library().SignalSendData(FSignalHandle, Value);
}

QVariant TgOPCItem::GetDataNow(int &Quality)
{
    // Set before any read. Without a handle or library it keeps the last received quality and the
    // result is an empty variant.
    Quality = FQuality;
    if (Library().LibraryMissing() || FSignalHandle == 0)
        return {};
    // Asks the library for a value now, then caches data, time stamp and quality as the callback
    // does, but without scaling.
    Library().SignalGetDataNow(FSignalHandle);
    FData = Library().SignalGetData(FSignalHandle);
    FTimeStamp = Library().SignalGetTimeStamp(FSignalHandle);
    FQuality = Library().SignalGetQuality(FSignalHandle);
    Quality = FQuality;
    return FData;
}

bool TgOPCItem::GetActive() const
{
    // False in design mode or without a manager, library or handle; only past these checks is the
    // library asked.
    if (!FOwner || Designing() || Library().LibraryMissing() || FSignalHandle == 0)
        return false;
    return Library().SignalGetActive(FSignalHandle);
}

bool TgOPCItem::GetUpdateSuspended() const
{
    if (Library().LibraryMissing() || FSignalHandle == 0)
        return false;
    return Library().SignalGetUpdateSuspended(FSignalHandle);
}

void TgOPCItem::OnNewDataReceived()
{
    // The handlers may free the item: nothing more of it is read then.
    const std::shared_ptr<const bool> alive = FAlive;
    try {
        QVariant data = Library().SignalGetData(FSignalHandle);
        FTimeStamp = Library().SignalGetTimeStamp(FSignalHandle);
        FQuality = Library().SignalGetQuality(FSignalHandle);
        // Only good-quality values are scaled. A Scalar or Offset of 0 leaves the value alone, and
        // scaling comes before the offset: 10 with Scalar 2 and Offset 1 gives 21.
        if (GetQualityGood()) {
            if (FScalar != 0)
                data = Scaled(data, FScalar, false);
            if (FOffset != 0)
                data = Scaled(data, FOffset, true);
        }
        // A value that failed to scale never reaches FData, because the throw skips this store.
        FData = data;
        if (FAutoError && !Outlives([this] { UpdateErrorState(); }))
            return;
        // OnNewData may free the item, so nothing runs after it.
        if (FOwner && FOwner->OnNewData)
            FOwner->OnNewData(this);
    } catch (const Exception &) {
        // A value that does not convert or overflows is dropped; the control
        // shows the error state instead.
        if (*alive && FOwner && FOwner->OnErrorState)
            FOwner->OnErrorState(true);
    }
}

// -- manager ------------------------------------------------------------------

TgOPCItemManager::TgOPCItemManager(TComponent *Owner, TgOPCLibrary *Library) : FOwner(Owner), library_(Library) {}

TgOPCItemManager::~TgOPCItemManager()
{
    // Clearing frees each item, and each item's destructor ends its subscription.
    Clear();
}

TgOPCLibrary &TgOPCItemManager::Library() const
{
    return library_ ? *library_ : OPCLibrary();
}

int TgOPCItemManager::Add()
{
    items_.push_back(std::make_unique<TgOPCItem>(this));
    // The new item always takes the last index.
    return Count() - 1;
}

void TgOPCItemManager::Clear()
{
    items_.clear();
}

void TgOPCItemManager::Delete(int Index)
{
    // Called only for its bounds check: a bad index throws EListError before the erase.
    Item(Index);
    items_.erase(items_.begin() + Index);
}

TgOPCItem *TgOPCItemManager::Item(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return items_[static_cast<size_t>(Index)].get();
}

int TgOPCItemManager::FindIndex(const TgOPCItem *Item) const
{
    // A search by pointer that returns -1 when the item belongs to no entry here.
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<size_t>(i)].get() == Item)
            return i;
    return -1;
}

bool TgOPCItemManager::IsDesigning() const
{
    bool designing = false;
    // Without a handler the manager is never designing.
    if (OnGetDesigning)
        OnGetDesigning(const_cast<TgOPCItemManager *>(this), designing);
    return designing;
}

void TgOPCItemManager::WriteToStream(TWriter *Writer)
{
    // Written as a collection: each item's published properties in a list of their own, then a
    // closing list end.
    Writer->WriteValue(vaCollection);
    for (auto &item : items_) {
        Writer->WriteListBegin();
        WritePersistentProperties(Writer, item.get());
        Writer->WriteListEnd();
    }
    Writer->WriteListEnd();
}

void TgOPCItemManager::ReadFromStream(TReader *Reader)
{
    // Existing items are freed first. A stream that does not start with a collection leaves the
    // manager empty.
    Clear();
    if (Reader->ReadValue() != vaCollection)
        return;
    while (!Reader->EndOfList()) {
        // Each entry gets a new item before its properties are read. Loaded then runs, and it may
        // connect the item.
        TgOPCItem *item = Item(Add());
        Reader->ReadListBegin();
        // A property's handler may free the item, or the control with it.
        if (!item->Outlives([&] { Reader->ReadProperties(item); }))
            return;
        item->Loaded();
    }
    Reader->ReadListEnd();
}
