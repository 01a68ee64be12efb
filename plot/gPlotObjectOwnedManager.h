#pragma once
#include "Exceptions.h"
#include "gPlotObject.h"
#include "gPlotObjectManagerCustom.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A typed manager: it owns the objects of its kind (Clear and its own
// destruction free them) and tells its other objects of a removal, so that
// they can let go of the removed object, before it drops the entry.
class TgPlotObjectOwnedManager : public TgPlotObjectManagerCustom {
public:
    using TgPlotObjectManagerCustom::TgPlotObjectManagerCustom;
    ~TgPlotObjectOwnedManager() override;

    // Every other object held lets go of Sender, which stays held. The master
    // manager calls it once for each removal, before the removal's handlers
    // run or after them (it decides which), and before NotificationRemove.
    void NotificationRemoving(TObject *Sender);
    // Drops the entry; the other objects are not told here.
    void NotificationRemove(TObject *Sender) override;
    // Frees every object held when it starts, from the first; each one's
    // removal notice takes it out of this and every other manager. Objects
    // added meanwhile stay; one whose removal is under way is left to it. The
    // objects it frees do not hear of one another's removal (unless one may
    // refer to its own kind), so that a clear costs time in proportion to
    // what the manager holds. A handler's exception is raised at the end.
    void Clear() override;
    // As Clear, from the object at From on, but each object is withdrawn
    // (TgPlotObject::Withdraw), not freed: Withdrawn gets those that outlived
    // their removal's handlers, in order, each with its token (a handler may
    // free one later).
    using TgWithdrawn = std::vector<std::pair<TgPlotObject *, std::shared_ptr<const bool>>>;
    void WithdrawAll(TgWithdrawn &Withdrawn, int From = 0);

    // The object named Value as T; nullptr when none is named so, or when the
    // one named is being destroyed (its destructors are announcing its
    // removal): nothing can bind to it then.
    template <class T>
    T *NamedItemAs(const QString &Value) const
    {
        TgPlotObject *object = GetObjectByName(Value);
        return object && !object->Dismantling() ? dynamic_cast<T *>(object) : nullptr;
    }

protected:
    // The object at Index as T; another class there raises EInvalidCast.
    template <class T>
    T *ItemAs(int Index) const
    {
        T *object = dynamic_cast<T *>(TgPlotObjectManagerCustom::GetItem(Index));
        if (!object)
            throw EInvalidCast(QStringLiteral("Invalid class typecast"));
        return object;
    }
    // Inserts Sender when it is a T. Returns it when it came without a name
    // and was named here (the caller then does its kind's extra work).
    template <class T>
    T *InsertKind(TObject *Sender)
    {
        T *object = dynamic_cast<T *>(Sender);
        if (!object)
            return nullptr;
        InsertObject(object);
        if (!object->Name().isEmpty())
            return nullptr;
        object->SetName(GetNextName());
        return object;
    }

private:
    // Clear's walk from the object at From: Remove takes each object out,
    // freeing it as its last act (Frees) or withdrawing it.
    void Empty(int From, bool Frees, const std::function<void(TgPlotObject *)> &Remove);
    // Whether Sender is among the objects a Clear has still to free (no
    // lookup when there are none: every removal asks each manager).
    bool ToBeCleared(const TObject *Sender) const
    {
        if (FClearing == 0)
            return false;
        const int index = GetIndex(Sender);
        return index >= FClearingFrom && index < FClearing;
    }

    // While a Clear runs: the objects it has still to free, those from
    // FClearingFrom to FClearing of the list (any added meanwhile go to its
    // end).
    int FClearing = 0, FClearingFrom = 0;
    bool FClearingQuietly = false;
};
