#include "gPlotObjectOwnedManager.h"

#include <algorithm>

TgPlotObjectOwnedManager::~TgPlotObjectOwnedManager()
{
    // Objects a handler adds meanwhile go too; a handler's failure cannot
    // leave a destructor.
    while (FirstStaying()) {
        try {
            Clear();
        } catch (...) {
        }
    }
}

void TgPlotObjectOwnedManager::NotificationRemoving(TObject *Sender)
{
    if (Sender == this)
        return;
    // The objects a Clear has still to free go with it: unless they may
    // refer to one another, they need not hear of one another's removal.
    const bool quiet = ToBeCleared(Sender) && FClearingQuietly;
    for (int i = 0; i < Count(); ++i) {
        if (quiet && i == FClearingFrom)
            i = FClearing;
        if (i < Count() && GetItem(i) != Sender)
            GetItem(i)->NotificationRemove(Sender);
    }
}

void TgPlotObjectOwnedManager::NotificationRemove(TObject *Sender)
{
    if (Sender == this)
        return;
    if (ToBeCleared(Sender))
        --FClearing;
    TgPlotObjectManagerCustom::NotificationRemove(Sender);
}

void TgPlotObjectOwnedManager::Clear()
{
    Empty(0, true, [](TgPlotObject *Object) { Object->Free(); });
}

void TgPlotObjectOwnedManager::WithdrawAll(TgWithdrawn &Withdrawn, int From)
{
    Empty(From, false, [&Withdrawn](TgPlotObject *Object) {
        std::shared_ptr<const bool> alive = Object->AliveToken();
        const auto keep = [&] {
            if (*alive)
                Withdrawn.emplace_back(Object, std::move(alive));
        };
        try {
            Object->Withdraw();
        } catch (...) {
            keep();
            throw;
        }
        keep();
    });
}

void TgPlotObjectOwnedManager::Empty(int From, bool Frees, const std::function<void(TgPlotObject *)> &Remove)
{
    std::exception_ptr failure;
    FClearing = Count();
    FClearingFrom = From;
    FClearingQuietly = std::none_of(FList.begin(), FList.end(),
                                    [](const TgPlotObject *Object) { return Object->RefersToItsKind(); });
    // The first entries whose removal a caller up the stack has under way:
    // they stay in place until it frees them.
    int kept = From;
    while (FClearing > kept) {
        TgPlotObject *object = GetItem(kept);
        if (object->Removing()) {
            ++kept;
            continue;
        }
        const std::shared_ptr<const bool> alive = object->AliveToken();
        // A handler that freed the plot took this manager along.
        if (!OutlivesCall(AliveToken(), [&] { KeepFirstFailure(failure, [&] { Remove(object); }); }))
            break;
        // Its removal notice did not reach this manager (shutdown): it must
        // not stay behind, freed or withdrawn. An object a handler freed
        // meanwhile may have left its address to another.
        if (const int at = *alive || Frees ? GetIndex(object) : -1; at >= 0) {
            Forget(at);
            --FClearing;
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}
