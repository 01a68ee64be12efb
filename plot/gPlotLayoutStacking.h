#pragma once
#include "gPlotLayoutManager.h"

#include <unordered_map>
#include <vector>

class TgPlotLayoutObject;

// A plot's layout objects as the plot stacks them around its data view, for
// a schematic of it: on each side the plot's bands in the plot's order (a
// z-order held there, a toolbar's apart and outermost), nearest the data
// view first, the gaps between z-orders closed (any z-order a program sets:
// gaps, ties, negative or large); within a band one
// lane per set of objects whose spans do not meet, so that no two objects of
// a band overlap. The data view and its two markers stand in no band.
class TgPlotLayoutStacking {
public:
    enum TSide { sdLeft, sdRight, sdTop, sdBottom };
    struct TBand {
        TgLayoutBand Band;
        int Depth = 0; // lanes between the band and the data view
        int Lanes = 1;
    };
    struct TPlace {
        TSide Side = sdLeft;
        int Depth = 0; // lanes between the object and the data view
    };

    explicit TgPlotLayoutStacking(const TgPlotLayoutManager &Manager);

    // The side's bands, nearest the data view first.
    const std::vector<TBand> &Bands(TSide Side) const { return FBands[Side]; }
    // The side's lanes, all bands together.
    int Lanes(TSide Side) const;
    // Where an object of a band lies; false for the data view, its markers
    // and objects the manager does not hold.
    bool PlaceOf(const TgPlotLayoutObject *Object, TPlace &Place) const;

private:
    std::vector<TBand> FBands[4];
    std::unordered_map<const TgPlotLayoutObject *, TPlace> FPlaces;
};
