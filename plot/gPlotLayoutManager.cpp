/*
 * Keeps the z-order of every layout object of a plot consistent as objects arrive, leave, turn or
 * are dropped into new bands, and derives from it four sorted side lists with their band counts.
 * Two marker objects, one per orientation, sit in the z-order like any other object and mark the
 * data view's place; ReverseSideOf compares an object with its marker to pick its side.
 * InsertZOrder and RemoveZOrder open and close bands by shifting the peers of one orientation,
 * markers included, and both end in RebuildSideLists, which objects also reach through the
 * layout-change callback hooked on insertion. While disabled, insertion, removal and axis flips
 * leave z-orders untouched and RebuildSideLists does nothing.
 */
#include "gPlotLayoutManager.h"

#include "gPlotDataView.h"
#include "gPlotLabel.h"
#include "gPlotLayoutObject.h"
#include "gPlotLegend.h"
#include "gPlotTable.h"
#include "gPlotToolBar.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"

#include <algorithm>
#include <climits>
#include <tuple>

namespace {

// True for the data view's place markers (TgPlotDataViewLayout and its subclasses), which stay in
// the z-order but get no side.
bool IsMarker(const TgPlotObject *Object)
{
    return dynamic_cast<const TgPlotDataViewLayout *>(Object) != nullptr;
}

bool IsDataView(const TgPlotObject *Object)
{
    return dynamic_cast<const TgPlotDataView *>(Object) != nullptr;
}

// Spans that only touch do not conflict: 0..50 and 50..100 fail the overlap test and differ, so
// both may share a band. The identity test catches equal zero-width spans, which the strict
// overlap test misses (30..30 against 30..30).
bool SpansConflict(const TgPlotLayoutObject *A, const TgPlotLayoutObject *B)
{
    const bool overlap = A->StartPercent() < B->StopPercent() && A->StopPercent() > B->StartPercent();
    const bool identical = A->StartPercent() == B->StartPercent() && A->StopPercent() == B->StopPercent();
    return overlap || identical;
}

// The plot draws the objects around the data view kind by kind in this
// order, each kind in the order its objects were added.
int DrawnKind(const TgPlotLayoutObject *Object)
{
    if (dynamic_cast<const TgPlotXAxis *>(Object))
        return 0;
    if (dynamic_cast<const TgPlotYAxis *>(Object))
        return 1;
    if (dynamic_cast<const TgPlotLabel *>(Object))
        return 2;
    if (dynamic_cast<const TgPlotToolBar *>(Object))
        return 3;
    if (dynamic_cast<const TgPlotLegend *>(Object))
        return 4;
    if (dynamic_cast<const TgPlotTable *>(Object))
        return 5;
    return 6;
}

} // namespace

TgPlotLayoutManager::TgPlotLayoutManager(TComponent *AOwner, TNotifyEvent AOnChange, TNotifyEvent AOnInsert,
                                         TNotifyEvent AOnRemove, TNotifyEvent AOnRename)
    : TgPlotObjectManagerCustom(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename)
{
    // The markers are held here before they are announced: while this
    // manager is being built nobody can route their insertion back to it.
    FDataViewHorz = new TgPlotDataViewHorz(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename);
    FDataViewVert = new TgPlotDataViewVert(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename);
    // Only the horizontal marker needs setting, because a new layout object starts vertical.
    FDataViewHorz->SetHorizontal(true);
    for (TgPlotLayoutObject *marker : {static_cast<TgPlotLayoutObject *>(FDataViewHorz),
                                       static_cast<TgPlotLayoutObject *>(FDataViewVert)}) {
        marker->SetName(QStringLiteral("Data View"));
        // Both markers start at z-order 1, one above the 0 at which NotificationInsert merges new
        // objects, so a new object lands below or left of the data view.
        marker->SetZOrder(1);
        InsertObject(marker);
        marker->DoInsert();
    }
    // FEnabled is set last; the side lists stay empty until the first RebuildSideLists.
    FEnabled = true;
}

TgPlotLayoutManager::~TgPlotLayoutManager()
{
    delete FDataViewHorz;
    delete FDataViewVert;
}

TgPlotLayoutObject *TgPlotLayoutManager::GetItem(int Index) const
{
    return static_cast<TgPlotLayoutObject *>(TgPlotObjectManagerCustom::GetItem(Index));
}

// Enabling only rebuilds the side lists from the z-orders the objects hold; disabling leaves the
// lists as last built.
void TgPlotLayoutManager::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    if (Value)
        RebuildSideLists();
}

void TgPlotLayoutManager::SetXYAxesReverse(bool Value)
{
    if (Value == FXYAxesReverse)
        return;
    FXYAxesReverse = Value;
    // Existing axes are turned only while enabled; new ones take the flag in NotificationInsert
    // either way.
    if (FEnabled)
        ReinsertAxes();
}

void TgPlotLayoutManager::NotificationInsert(TObject *Sender)
{
    auto *object = dynamic_cast<TgPlotLayoutObject *>(Sender);
    if (!object)
        return;
    InsertObject(object);
    // Whatever moves an object within its side (its side, z-order or span)
    // rebuilds the lists the layout pass reads its stacking from.
    object->SetOnLayoutChange([this](TObject *S) { RebuildSideLists(S); });
    // An X axis lies horizontal unless XYAxesReverse is set, a Y axis the other way round; other
    // kinds keep their orientation.
    if (dynamic_cast<TgPlotXAxis *>(object))
        object->SetHorizontal(!FXYAxesReverse);
    else if (dynamic_cast<TgPlotYAxis *>(object))
        object->SetHorizontal(FXYAxesReverse);
    // Merging at 0 joins the band at z-order 0 when the new span overlaps nobody there; otherwise
    // it opens a new band at 0 that pushes 0 and everything above it up one step.
    if (FEnabled)
        InsertZOrder(object, 0, iidMerge);
}

// An object sits in at most one side list after a rebuild, but all four are searched.
void TgPlotLayoutManager::DoRemoveObject(TgPlotObject *AObject)
{
    for (TStringList *list : {&FTopList, &FBottomList, &FLeftList, &FRightList}) {
        const int index = list->IndexOfObject(AObject);
        if (index >= 0)
            list->Delete(index);
    }
    if (FEnabled)
        if (auto *object = dynamic_cast<TgPlotLayoutObject *>(AObject))
            RemoveZOrder(object);
}

void TgPlotLayoutManager::InsertZOrder(TgPlotLayoutObject *NewObject, int DesiredZOrder,
                                       TgInsertDirection InsertDirection)
{
    // The markers count as peers, so opening a band at or below the data view's place moves the
    // marker too and keeps the data view on the same side of every band: with the marker at 1 and
    // an object at 0, opening at 0 gives the object 1, the marker 2 and the new object 0.
    std::vector<TgPlotLayoutObject *> peers;
    for (int i = 0; i < Count(); ++i) {
        TgPlotLayoutObject *peer = GetItem(i);
        if (peer != NewObject && peer->Horizontal() == NewObject->Horizontal() && !IsDataView(peer))
            peers.push_back(peer);
    }
    bool merged = false;
    // A merge at the data view's z-order conflicts whenever the new span overlaps the marker's
    // (0..100 by default), so it opens a band just inside it: marker at 1, merge at 1, the marker
    // moves to 2 and the object takes 1, below it.
    if (InsertDirection == iidMerge) {
        bool conflict = false;
        for (TgPlotLayoutObject *peer : peers)
            if (peer->ZOrder() == DesiredZOrder && SpansConflict(peer, NewObject))
                conflict = true;
        merged = !conflict;
    }
    if (merged)
        NewObject->SetZOrder(DesiredZOrder);
    else
        OpenBand(NewObject, peers, InsertDirection == iidAbove ? DesiredZOrder + 1LL : DesiredZOrder);
    RebuildSideLists();
}

void TgPlotLayoutManager::OpenBand(TgPlotLayoutObject *NewObject, const std::vector<TgPlotLayoutObject *> &Peers,
                                   long long At)
{
    // holds(Z) is true when any peer has z-order Z.
    const auto holds = [&Peers](long long Z) {
        return std::any_of(Peers.begin(), Peers.end(), [Z](const TgPlotLayoutObject *P) { return P->ZOrder() == Z; });
    };
    // Common case: shifting every peer at or above At up by one cannot overflow, because no peer
    // is at INT_MAX. Peers 0, 1 and 2 with At 1 become 0, 2 and 3, and the new object takes 1.
    if (At <= INT_MAX && !holds(INT_MAX)) {
        for (TgPlotLayoutObject *peer : Peers)
            if (peer->ZOrder() >= At)
                peer->SetZOrder(peer->ZOrder() + 1);
        NewObject->SetZOrder(static_cast<int>(At));
        return;
    }
    // A band at the greatest z-order cannot move up: the bands next to the
    // place move into the nearest free z-order instead (up, or else down,
    // where one is always free), so every other object keeps its place.
    long long free = At;
    // Example with At = INT_MAX + 1 (iidAbove over INT_MAX) and peers at INT_MAX and INT_MAX - 1:
    // nothing is free upward, so from is INT_MAX, the free z-order found is INT_MAX - 2, both
    // peers move down one and the new object takes INT_MAX, still above them.
    while (free <= INT_MAX && holds(free))
        ++free;
    const bool up = free <= INT_MAX;
    const long long from = up ? At : At - 1;
    if (!up)
        for (free = from; holds(free);)
            --free;
    for (TgPlotLayoutObject *peer : Peers) {
        const long long z = peer->ZOrder();
        // Only the peers between the place and the free z-order move, one step towards the free
        // one.
        if (up ? z >= from && z < free : z <= from && z > free)
            peer->SetZOrder(static_cast<int>(up ? z + 1 : z - 1));
    }
    NewObject->SetZOrder(static_cast<int>(from));
}

// Must run while AObject still has the orientation and z-order it is leaving, since both select
// its peers; callers change them afterwards.
void TgPlotLayoutManager::RemoveZOrder(TgPlotLayoutObject *AObject)
{
    // A band shared with another peer, marker included, stays open.
    for (int i = 0; i < Count(); ++i) {
        TgPlotLayoutObject *peer = GetItem(i);
        if (peer != AObject && peer->Horizontal() == AObject->Horizontal() && !IsDataView(peer) &&
            peer->ZOrder() == AObject->ZOrder()) {
            RebuildSideLists();
            return;
        }
    }
    // Otherwise every other object of that orientation above the removed one, markers and data
    // views included, moves down one: removing the only object at 3 turns 4 and 5 into 3 and 4.
    for (int i = 0; i < Count(); ++i) {
        TgPlotLayoutObject *other = GetItem(i);
        if (other != AObject && other->Horizontal() == AObject->Horizontal() && other->ZOrder() > AObject->ZOrder())
            other->SetZOrder(other->ZOrder() - 1);
    }
    RebuildSideLists();
}

// Counts the list entries whose object is visible; RebuildSideLists stores the layout objects as
// the entries' objects.
int TgPlotLayoutManager::VisibleCount(const TStringList *AList) const
{
    int count = 0;
    for (int i = 0; i < AList->Count(); ++i)
        if (static_cast<TgPlotObject *>(AList->GetObject(i))->Visible())
            ++count;
    return count;
}

void TgPlotLayoutManager::ClearSideLists()
{
    FTopList.Clear();
    FBottomList.Clear();
    FLeftList.Clear();
    FRightList.Clear();
}

// A z-order greater than the marker's of its orientation means above (horizontal) or right
// (vertical); an equal z-order counts as below or left.
bool TgPlotLayoutManager::ReverseSideOf(const TgPlotLayoutObject *Object) const
{
    const TgPlotLayoutObject *marker = Object->Horizontal() ? static_cast<const TgPlotLayoutObject *>(FDataViewHorz)
                                                            : static_cast<const TgPlotLayoutObject *>(FDataViewVert);
    return marker->ZOrder() < Object->ZOrder();
}

TgLayoutBand TgPlotLayoutManager::BandOf(const TgPlotLayoutObject *Object) const
{
    // Tier -1 sorts before every tier-0 band and +1 after, so a bottom or left toolbar heads its
    // side list and a top or right one ends it, whatever its z-order: a toolbar at z 5 below the
    // marker sorts before a label at z 0.
    const int tier = dynamic_cast<const TgPlotToolBar *>(Object) ? (ReverseSideOf(Object) ? 1 : -1) : 0;
    return TgLayoutBand{tier, Object->ZOrder()};
}

void TgPlotLayoutManager::SortSide(std::vector<TgPlotLayoutObject *> &Objects) const
{
    struct TRanked {
        TgLayoutBand band;
        int start, kind, position;
        TgPlotLayoutObject *object;
    };
    std::vector<TRanked> ranked;
    ranked.reserve(Objects.size());
    // The keys are computed once per object so the comparator needs no casts; the position in the
    // manager breaks any remaining tie.
    for (TgPlotLayoutObject *o : Objects)
        ranked.push_back({BandOf(o), RoundHalfEven(o->StartPercent()), DrawnKind(o), GetIndex(o), o});
    std::sort(ranked.begin(), ranked.end(), [](const TRanked &A, const TRanked &B) {
        if (A.band != B.band)
            return A.band < B.band;
        return std::tie(A.start, A.kind, A.position) < std::tie(B.start, B.kind, B.position);
    });
    for (size_t i = 0; i < ranked.size(); ++i)
        Objects[i] = ranked[i].object;
}

// The unnamed parameter lets this serve as the layout-change callback.
void TgPlotLayoutManager::RebuildSideLists(TObject *)
{
    if (!FEnabled)
        return;
    ClearSideLists();
    std::vector<TgPlotLayoutObject *> sides[4]; // top, bottom, left, right
    for (int i = 0; i < Count(); ++i) {
        TgPlotLayoutObject *object = GetItem(i);
        // The data view and the markers go into no side list.
        if (IsDataView(object) || IsMarker(object))
            continue;
        const bool reverse = ReverseSideOf(object);
        // The side found is stored on the object for the layout pass; SetReverseSide reports
        // through DoChange, unlike the setters that move an object, which report a layout change.
        object->SetReverseSide(reverse);
        // Index 0 is top, 1 bottom, 2 vertical on the right, 3 vertical on the left, matching the
        // lists array below with Right before Left.
        sides[(object->Horizontal() ? 0 : 2) + (reverse ? 0 : 1)].push_back(object);
    }
    TStringList *lists[4] = {&FTopList, &FBottomList, &FRightList, &FLeftList};
    for (int side = 0; side < 4; ++side) {
        SortSide(sides[side]);
        // Entries are appended in SortSide order; their ZZZSSS text is not what orders them.
        for (TgPlotLayoutObject *object : sides[side])
            lists[side]->AddObject(object->GetZOrderText() + object->GetStartPercentText(), object);
    }
    // Counts of distinct bands per side; a toolbar's band counts on its own even when it shares a
    // z-order with other objects.
    FTopUniqueCount = CountBands(FTopList);
    FBottomUniqueCount = CountBands(FBottomList);
    FLeftUniqueCount = CountBands(FLeftList);
    FRightUniqueCount = CountBands(FRightList);
}

// Counts the runs of equal bands, which equals the number of bands because the list is sorted by
// band first; an empty list gives 0.
int TgPlotLayoutManager::CountBands(const TStringList &List) const
{
    int count = 0;
    for (int i = 0; i < List.Count(); ++i)
        if (i == 0 || BandOf(static_cast<TgPlotLayoutObject *>(List.GetObject(i))) !=
                          BandOf(static_cast<TgPlotLayoutObject *>(List.GetObject(i - 1))))
            ++count;
    return count;
}

// The axes are taken in SortSide order. Each is removed from its old orientation before it turns,
// then merged at z-order 0 in the new one; the removal must come first because RemoveZOrder finds
// peers by the current orientation.
void TgPlotLayoutManager::ReinsertAxes()
{
    std::vector<TgPlotLayoutObject *> axes;
    for (int i = 0; i < Count(); ++i)
        if (dynamic_cast<TgPlotAxis *>(GetItem(i)))
            axes.push_back(GetItem(i));
    SortSide(axes);
    for (TgPlotLayoutObject *axis : axes) {
        RemoveZOrder(axis);
        axis->SetHorizontal(dynamic_cast<TgPlotXAxis *>(axis) ? !FXYAxesReverse : FXYAxesReverse);
        InsertZOrder(axis, 0, iidMerge);
    }
}
