/*
 * Each item joins its collection from its own constructor and leaves it from its destructor, so
 * the collection's vector and each item's collection_ pointer stay in step. The collection owns
 * its items and deletes them in teardown, Clear, Delete and Assign. Each deleting item removes
 * itself through RemoveItem. An update count held by BeginUpdate/EndUpdate holds back Update; the
 * final EndUpdate sends one report with no item. Add and Insert watch the alive flags of both the
 * collection and the new item, because OnUpdate may free either one.
 */
#include "Collection.h"

#include "Exceptions.h"
#include "OutlivesCall.h"

#include <algorithm>

// This runs before any derived item constructor, so InsertItem's report can reach OnUpdate with a
// half-built item unless an update is open, as it is in Add.
TCollectionItem::TCollectionItem(TCollection *Collection)
{
    if (Collection)
        Collection->InsertItem(this);
}

// The flag is cleared first, so a TAliveHold on this item sees the death even if RemoveItem's
// report runs further code.
TCollectionItem::~TCollectionItem()
{
    *alive_ = false;
    if (collection_)
        collection_->RemoveItem(this);
}

int TCollectionItem::Index() const
{
    if (!collection_)
        return -1;
    auto &v = collection_->items_;
    // This is a linear search; an item that has a collection is always in its vector, so the
    // result is a valid position.
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void TCollectionItem::SetIndex(int Value)
{
    if (!collection_)
        return;
    auto &v = collection_->items_;
    int cur = Index();
    // Out-of-range and unchanged targets are silently ignored. For example, with A B C,
    // C.SetIndex(1) erases position 2 and inserts at 1, giving A C B.
    if (Value < 0 || Value >= static_cast<int>(v.size()) || Value == cur)
        return;
    v.erase(v.begin() + cur);
    v.insert(v.begin() + Value, this);
    // With no item in the report: other items' indexes shifted too.
    Changed(true);
}

void TCollectionItem::LeaveCollection()
{
    if (collection_)
        collection_->RemoveItem(this);
}

void TCollectionItem::Changed(bool AllItems)
{
    if (collection_)
        collection_->Changed(AllItems ? nullptr : this);
}

TCollection::TCollection(ItemFactory Factory, TPersistent *Owner)
    : factory_(std::move(Factory)), owner_(Owner)
{
}

TCollection::~TCollection()
{
    *alive_ = false;
    // The count never drops back, so no item destructor's RemoveItem reaches OnUpdate.
    ++updateCount_; // no updates while tearing down
    // Each delete shrinks the vector through RemoveItem, so the loop ends.
    while (!items_.empty())
        delete items_.back();
}

TCollectionItem *TCollection::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        ThrowListIndexError(Index);
    return items_[static_cast<size_t>(Index)];
}

// The change is reported once the new item is whole: a handler may look at it.
TCollectionItem *TCollection::Add()
{
    BeginUpdate();
    TCollectionItem *item = nullptr;
    try {
        // The factory is expected to construct the item with this collection, which appends it. If
        // the factory throws, the count is restored before the exception passes on.
        item = factory_(this);
    } catch (...) {
        EndUpdate();
        throw;
    }
    if (!item) {
        EndUpdate();
        return nullptr;
    }
    // OnUpdate may free the collection, or the item alone.
    const TAliveHold self(alive_), made(item->alive_);
    // This EndUpdate may bring the count to zero and call OnUpdate, which may free the collection.
    if (!self.OutlivesCall([this] { EndUpdate(); }))
        return nullptr;
    return made.Lives() ? item : nullptr;
}

TCollectionItem *TCollection::Insert(int Index)
{
    TCollectionItem *item = Add();
    if (!item)
        return nullptr;
    const TAliveHold self(alive_), made(item->alive_);
    // The item is appended, then moved. For example, Insert(0) with two items moves the new item
    // from position 2 to 0, so there are two reports: one from Add and one from SetIndex.
    if (!self.OutlivesCall([&] { item->SetIndex(Index); }))
        return nullptr;
    return made.Lives() ? item : nullptr;
}

void TCollection::Delete(int Index)
{
    delete Items(Index);
}

void TCollection::Clear()
{
    if (items_.empty())
        return;
    BeginUpdate();
    while (!items_.empty())
        delete items_.back();
    EndUpdate();
}

TCollectionItem *TCollection::FindItemID(int ID) const
{
    for (TCollectionItem *item : items_)
        if (item->id_ == ID)
            return item;
    return nullptr;
}

void TCollection::EndUpdate()
{
    // Nested pairs report only at the outermost end. An EndUpdate without a matching BeginUpdate
    // does nothing.
    if (updateCount_ > 0 && --updateCount_ == 0)
        Changed(nullptr);
}

void TCollection::Assign(TPersistent *Source)
{
    auto *other = dynamic_cast<TCollection *>(Source);
    if (!other) {
        TPersistent::Assign(Source);
        return;
    }
    if (other == this)
        return;
    // All deletions and additions are held back, giving a single report at the end.
    BeginUpdate();
    try {
        while (!items_.empty())
            delete items_.back();
        for (TCollectionItem *item : other->items_)
            Add()->Assign(item);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::Update(TCollectionItem *Item)
{
    if (OnUpdate)
        OnUpdate(this, Item);
}

void TCollection::Changed(TCollectionItem *Item)
{
    if (updateCount_ == 0)
        Update(Item);
}

void TCollection::InsertItem(TCollectionItem *Item)
{
    items_.push_back(Item);
    Item->collection_ = this;
    Item->id_ = nextId_++;
    Changed(nullptr);
}

void TCollection::RemoveItem(TCollectionItem *Item)
{
    // Every occurrence is removed, and the item is detached.
    items_.erase(std::remove(items_.begin(), items_.end(), Item), items_.end());
    Item->collection_ = nullptr;
    Changed(nullptr);
}
