/*
 * Keeps the tree of owned components and tells components when one goes. Each owner holds its
 * components in insertion order, with a case-folded name index. Insert and Remove keep the list,
 * the index and the child's owner_ in step, and InsertComponent and RemoveComponent wrap them with
 * the owner's Notification. A free-notification link is recorded on both sides, so whichever
 * component is destroyed first tells the other and is erased from its list. Loading state spreads
 * down the tree through SetLoadingTree, and EndLoading calls Loaded on each component still
 * loading that has not been freed meanwhile.
 */
#include "Component.h"

#include "Exceptions.h"
#include "FreeWatch.h"

#include <algorithm>
#include <functional>

// ASCII letters and underscore are allowed anywhere, and digits only after the first character;
// anything else refuses the name. For example, "_a1" passes and "1a" fails at index 0.
bool IsValidIdent(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (int i = 0; i < s.size(); ++i) {
        QChar c = s[i];
        bool alpha = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        bool digit = c >= u'0' && c <= u'9';
        if (!(alpha || (i > 0 && digit)))
            return false;
    }
    return true;
}

TComponent::TComponent(TComponent *AOwner)
{
    if (AOwner)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    Destroying();
    // Tell whoever asked; they drop their references to us.
    while (!freeNotifies_.empty()) {
        // The entry is popped, and this component is erased from the other's list, before its
        // Notification runs. A handler that changes either list therefore cannot make the loop
        // meet the same entry again.
        TComponent *c = freeNotifies_.back();
        freeNotifies_.pop_back();
        auto &theirs = c->freeNotifies_;
        theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
        c->Notification(this, opRemove);
    }
    // Free what we own, the last one first. One whose destructor runs
    // further up the stack (it reached a loop in which we are freed) only
    // leaves us: it finishes there, and may not be freed twice.
    while (!components_.empty()) {
        TComponent *c = components_.back();
        // Remove clears c's owner_ before the delete, so c's own destructor does not call
        // RemoveComponent on this owner while it is being torn down.
        Remove(c);
        if (!c->state_.Contains(csDestroying))
            delete c;
    }
    if (owner_)
        owner_->RemoveComponent(this);
}

TComponent *TComponent::Components(int Index) const
{
    // An out-of-range index throws rather than returning null.
    if (Index < 0 || Index >= ComponentCount())
        ThrowListIndexError(Index);
    return components_[static_cast<size_t>(Index)];
}

int TComponent::ComponentIndex() const
{
    if (!owner_)
        return -1;
    auto &list = owner_->components_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TComponent *TComponent::FindComponent(const QString &AName) const
{
    if (AName.isEmpty())
        return nullptr;
    // Keys are case-folded, so "Button1" and "BUTTON1" name the same component. An empty name
    // never matches.
    return byName_.value(AName.toCaseFolded(), nullptr);
}

void TComponent::SetName(const QString &NewName)
{
    if (NewName == name_)
        return;
    // Every check comes before any change, so a throw leaves the old name in place and still
    // indexed. A component with no owner may take any valid name.
    if (!NewName.isEmpty()) {
        if (!IsValidIdent(NewName))
            throw EComponentError(QStringLiteral("\"%1\" is not a valid component name").arg(NewName));
        if (owner_) {
            TComponent *other = owner_->FindComponent(NewName);
            if (other && other != this)
                throw EComponentError(QStringLiteral("A component named %1 already exists").arg(NewName));
        }
    }
    // The owner's index is re-keyed: the old key goes and the new one is added. An empty name is
    // never indexed.
    if (owner_ && !name_.isEmpty())
        owner_->byName_.remove(name_.toCaseFolded());
    name_ = NewName;
    if (owner_ && !name_.isEmpty())
        owner_->byName_.insert(name_.toCaseFolded(), this);
}

void TComponent::InsertComponent(TComponent *AComponent)
{
    // A name clash throws before the component leaves its old owner, so a refused move changes
    // nothing.
    if (!AComponent || AComponent->owner_ == this)
        return;
    if (!AComponent->name_.isEmpty()) {
        TComponent *other = FindComponent(AComponent->name_);
        if (other)
            throw EComponentError(
                QStringLiteral("A component named %1 already exists").arg(AComponent->name_));
    }
    if (AComponent->owner_)
        AComponent->owner_->RemoveComponent(AComponent);
    Insert(AComponent);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent *AComponent)
{
    if (!AComponent || AComponent->owner_ != this)
        return;
    // The notice runs while the component is still in the list, so handlers can still find it
    // there.
    Notification(AComponent, opRemove);
    Remove(AComponent);
}

void TComponent::Insert(TComponent *AComponent)
{
    components_.push_back(AComponent);
    AComponent->owner_ = this;
    if (!AComponent->name_.isEmpty())
        byName_.insert(AComponent->name_.toCaseFolded(), AComponent);
    // A component that joins a loading owner is marked loading, together with its whole subtree.
    if (state_.Contains(csLoading))
        AComponent->SetLoadingTree(true);
}

void TComponent::Remove(TComponent *AComponent)
{
    // Components go mostly in reverse order of creation: search from the end.
    auto it = std::find(components_.rbegin(), components_.rend(), AComponent);
    if (it != components_.rend())
        components_.erase(std::next(it).base());
    if (!AComponent->name_.isEmpty())
        byName_.remove(AComponent->name_.toCaseFolded());
    AComponent->owner_ = nullptr;
}

void TComponent::FreeNotification(TComponent *AComponent)
{
    if (!AComponent || AComponent == this)
        return;
    // Each side is added to the other's list at most once, so asking again does not lead to double
    // notices.
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), AComponent) == freeNotifies_.end())
        freeNotifies_.push_back(AComponent);
    auto &theirs = AComponent->freeNotifies_;
    if (std::find(theirs.begin(), theirs.end(), this) == theirs.end())
        theirs.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent *AComponent)
{
    if (!AComponent)
        return;
    freeNotifies_.erase(std::remove(freeNotifies_.begin(), freeNotifies_.end(), AComponent),
                        freeNotifies_.end());
    auto &theirs = AComponent->freeNotifies_;
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
}

void TComponent::Notification(TComponent *AComponent, TOperation Operation)
{
    // An opRemove drops any free-notification link to the departing component. Only opRemove is
    // passed on to the owned components.
    if (Operation == opRemove && AComponent && !freeNotifies_.empty())
        RemoveFreeNotification(AComponent);
    if (Operation != opRemove)
        return;
    // The last one first, held within the list after each call: a handler may
    // free components of ours.
    for (size_t i = components_.size(); i-- > 0;) {
        TComponent *c = components_[i];
        if (c != AComponent)
            c->Notification(AComponent, Operation);
        // A handler may free components and shrink the list, so i is clamped after each call. For
        // example, with 5 components and i at 4, if a handler frees two, the size becomes 3 and i
        // becomes 3; the next test then moves to index 2, the last one left.
        i = std::min(i, components_.size());
    }
}

void TComponent::Loaded()
{
    // This clears only this component's flag; the owned components get their own Loaded from
    // CallLoadedTree.
    state_.Exclude(csLoading);
}

void TComponent::SetDesigning(bool Value)
{
    if (Value)
        state_.Include(csDesigning);
    else
        state_.Exclude(csDesigning);
}

void TComponent::SetLoadingTree(bool Loading)
{
    if (Loading)
        state_.Include(csLoading);
    else
        state_.Exclude(csLoading);
    for (TComponent *c : components_)
        c->SetLoadingTree(Loading);
}

void TComponent::BeginLoading()
{
    SetLoadingTree(true);
}

void TComponent::CallLoadedTree()
{
    // The tree in order, this one first: a Loaded may reach a handler that
    // frees any of it, and each is told only while it lives.
    std::vector<TComponent *> tree;
    // The list is built owner first, then each owner's components in list order, recursively.
    const std::function<void(TComponent *)> add = [&](TComponent *C) {
        tree.push_back(C);
        for (TComponent *c : C->components_)
            add(c);
    };
    add(this);
    // Every member is watched before any Loaded runs, so a component freed by an earlier Loaded is
    // skipped. Only those still marked loading are called, so none is called twice.
    TFreeWatch watch;
    for (TComponent *c : tree)
        watch.Watch(c);
    for (TComponent *c : tree)
        if (!watch.Freed(c) && c->state_.Contains(csLoading))
            c->Loaded();
}

void TComponent::EndLoading()
{
    CallLoadedTree();
}
