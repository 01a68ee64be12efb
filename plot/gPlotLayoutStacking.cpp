#include "gPlotLayoutStacking.h"

#include "gPlotDataView.h"
#include "gPlotLayoutManager.h"
#include "gPlotLayoutObject.h"

#include <algorithm>
#include <map>

namespace {

using TRow = std::vector<const TgPlotLayoutObject *>;

bool InNoBand(const TgPlotLayoutObject *Object)
{
    return dynamic_cast<const TgPlotDataView *>(Object) || dynamic_cast<const TgPlotDataViewLayout *>(Object);
}

bool SpansMeet(const TgPlotLayoutObject *A, const TgPlotLayoutObject *B)
{
    return A->StartPercent() < B->StopPercent() && B->StartPercent() < A->StopPercent();
}

} // namespace

TgPlotLayoutStacking::TgPlotLayoutStacking(const TgPlotLayoutManager &Manager)
{
    const int horzZ = static_cast<const TgPlotLayoutObject *>(Manager.DataViewHorz())->ZOrder();
    const int vertZ = static_cast<const TgPlotLayoutObject *>(Manager.DataViewVert())->ZOrder();
    // Greater z-orders lie above or right of the data view, the others below or left.
    std::map<int, TRow> rows[4];
    for (int i = 0; i < Manager.Count(); ++i) {
        const TgPlotLayoutObject *o = Manager.GetItem(i);
        if (InNoBand(o))
            continue;
        const int z = o->ZOrder();
        const TSide side = o->Horizontal() ? (z > horzZ ? sdTop : sdBottom) : (z > vertZ ? sdRight : sdLeft);
        rows[side][z].push_back(o);
    }
    for (const TSide side : {sdLeft, sdRight, sdTop, sdBottom}) {
        int depth = 0;
        const auto band = [&](int ZOrder, TRow Row) {
            std::stable_sort(Row.begin(), Row.end(), [](const TgPlotLayoutObject *A, const TgPlotLayoutObject *B) {
                return A->StartPercent() < B->StartPercent();
            });
            std::vector<TRow> lanes;
            for (const TgPlotLayoutObject *o : Row) {
                size_t lane = 0;
                while (lane < lanes.size() && std::any_of(lanes[lane].begin(), lanes[lane].end(),
                                                          [o](const TgPlotLayoutObject *p) { return SpansMeet(o, p); }))
                    ++lane;
                if (lane == lanes.size())
                    lanes.emplace_back();
                lanes[lane].push_back(o);
                FPlaces[o] = TPlace{side, depth + static_cast<int>(lane)};
            }
            FBands[side].push_back(TBand{ZOrder, depth, static_cast<int>(lanes.size())});
            depth += static_cast<int>(lanes.size());
        };
        // Away from the data view z-orders grow on the right and at the top, fall on the left and at the bottom.
        if (side == sdRight || side == sdTop)
            for (const auto &[z, row] : rows[side])
                band(z, row);
        else
            for (auto it = rows[side].rbegin(); it != rows[side].rend(); ++it)
                band(it->first, it->second);
    }
}

int TgPlotLayoutStacking::Lanes(TSide Side) const
{
    const std::vector<TBand> &bands = FBands[Side];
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
