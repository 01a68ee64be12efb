/*
 * Works out, without changing anything, where each layout object of a manager sits in the
 * schematic: its side, its band and its lane depth from the data view. Objects are split by side
 * with the manager's ReverseSideOf, ordered with SortSide and turned to run outward from the data
 * view, then grouped into runs of equal band. Within a band each object goes to the first lane
 * holding nothing its span meets. Depths add up lanes band by band, so gaps between z-orders take
 * no room.
 */
#include "gPlotLayoutStacking.h"

#include "gPlotDataView.h"
#include "gPlotLayoutManager.h"
#include "gPlotLayoutObject.h"

#include <algorithm>

namespace {

using TRow = std::vector<const TgPlotLayoutObject *>;

bool InNoBand(const TgPlotLayoutObject *Object)
{
    return dynamic_cast<const TgPlotDataView *>(Object) || dynamic_cast<const TgPlotDataViewLayout *>(Object);
}

// Spans that only touch do not meet, so 0..60 and 60..100 can share a lane.
bool SpansMeet(const TgPlotLayoutObject *A, const TgPlotLayoutObject *B)
{
    return A->StartPercent() < B->StopPercent() && B->StartPercent() < A->StopPercent();
}

} // namespace

TgPlotLayoutStacking::TgPlotLayoutStacking(const TgPlotLayoutManager &Manager)
{
    std::vector<TgPlotLayoutObject *> sides[4];
    for (int i = 0; i < Manager.Count(); ++i) {
        TgPlotLayoutObject *o = Manager.GetItem(i);
        if (InNoBand(o))
            continue;
        const bool reverse = Manager.ReverseSideOf(o);
        sides[o->Horizontal() ? (reverse ? sdTop : sdBottom) : (reverse ? sdRight : sdLeft)].push_back(o);
    }
    for (const TSide side : {sdLeft, sdRight, sdTop, sdBottom}) {
        // The plot's order runs upward and rightward: away from the data
        // view on the right and at the top, towards it on the left and at
        // the bottom.
        std::vector<TgPlotLayoutObject *> &order = sides[side];
        Manager.SortSide(order);
        // Reversing also puts a toolbar's tier -1 band last on these sides, outermost.
        if (side == sdLeft || side == sdBottom)
            std::reverse(order.begin(), order.end());
        int depth = 0;
        for (size_t first = 0; first < order.size();) {
            const TgLayoutBand band = Manager.BandOf(order[first]);
            size_t end = first;
            while (end < order.size() && Manager.BandOf(order[end]) == band)
                ++end;
            TRow row(order.begin() + first, order.begin() + end);
            // Re-sorted stably by the exact start for filling the lanes; SortSide used the rounded
            // start.
            std::stable_sort(row.begin(), row.end(), [](const TgPlotLayoutObject *A, const TgPlotLayoutObject *B) {
                return A->StartPercent() < B->StartPercent();
            });
            std::vector<TRow> lanes;
            for (const TgPlotLayoutObject *o : row) {
                size_t lane = 0;
                // First fit: spans 0..60, 40..100 and 60..100 take lanes 0, 1 and 0, so the band
                // is two lanes deep.
                while (lane < lanes.size() && std::any_of(lanes[lane].begin(), lanes[lane].end(),
                                                          [o](const TgPlotLayoutObject *p) { return SpansMeet(o, p); }))
                    ++lane;
                if (lane == lanes.size())
                    lanes.emplace_back();
                lanes[lane].push_back(o);
                FPlaces[o] = TPlace{side, depth + static_cast<int>(lane)};
            }
            FBands[side].push_back(TBand{band, depth, static_cast<int>(lanes.size())});
            // The next band starts right after this band's lanes, whatever its z-order.
            depth += static_cast<int>(lanes.size());
            first = end;
        }
    }
}

int TgPlotLayoutStacking::Lanes(TSide Side) const
{
    const std::vector<TBand> &bands = FBands[Side];
    // The total is the last band's depth plus its lanes; an empty side has none.
    return bands.empty() ? 0 : bands.back().Depth + bands.back().Lanes;
}

bool TgPlotLayoutStacking::PlaceOf(const TgPlotLayoutObject *Object, TPlace &Place) const
{
    const auto it = FPlaces.find(Object);
    if (it == FPlaces.end())
        return false;
    Place = it->second;
    return true;
}
