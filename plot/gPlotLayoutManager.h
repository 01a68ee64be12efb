#pragma once
#include "Strings.h"
#include "gPlotObjectManagerCustom.h"

#include <vector>

class TgPlotLayoutObject;
class TgPlotDataViewHorz;
class TgPlotDataViewVert;

enum TgInsertDirection { iidMerge, iidBelow, iidAbove };

// A band of one side of the data view: the objects of one z-order there. A
// toolbar stands outermost on its side whatever its z-order, in a band of
// its own: Tier +1 above or right of the data view, -1 below or left of it.
struct TgLayoutBand {
    int Tier = 0;
    int ZOrder = 0;
    bool operator==(const TgLayoutBand &Other) const { return Tier == Other.Tier && ZOrder == Other.ZOrder; }
    bool operator!=(const TgLayoutBand &Other) const { return !(*this == Other); }
    // Upward or rightward: the order of the side lists.
    bool operator<(const TgLayoutBand &Other) const
    {
        return Tier != Other.Tier ? Tier < Other.Tier : ZOrder < Other.ZOrder;
    }
};

// Keeps the z-order of a plot's layout objects and sorts them into the four
// side lists of the data view. Among horizontal objects ZOrder grows from
// the bottom edge upward, among vertical ones from the left edge rightward;
// the two markers hold the data view's place in each order (greater ZOrder:
// above / right of it). Objects of one side with equal ZOrder share a band.
// Side lists hold the key ZZZSSS (ZOrder, rounded StartPercent) of each
// object and are ordered by SortSide, numerically.
class TgPlotLayoutManager : public TgPlotObjectManagerCustom {
public:
    TgPlotLayoutManager(TComponent *AOwner, TNotifyEvent AOnChange, TNotifyEvent AOnInsert, TNotifyEvent AOnRemove,
                        TNotifyEvent AOnRename);
    ~TgPlotLayoutManager() override;

    TgPlotObject *CreateObject() override { return nullptr; }
    QString GetBaseName() const override { return QStringLiteral("Layout Object"); }
    // Takes layout objects only; hooks the layout-change callback of axes,
    // toolbars, legends, data views and labels, lays axes out by
    // XYAxesReverse and, when enabled, merges the object in at z-order 0.
    void NotificationInsert(TObject *Sender) override;
    TgPlotLayoutObject *GetItem(int Index) const;

    // Gives NewObject DesiredZOrder: merged into that band when no peer there
    // conflicts with its span, otherwise the peers at (iidMerge, iidBelow) or
    // above (iidAbove) it move out by one.
    void InsertZOrder(TgPlotLayoutObject *NewObject, int DesiredZOrder, TgInsertDirection InsertDirection = iidMerge);
    // Closes the gap AObject leaves when it was alone in its band.
    void RemoveZOrder(TgPlotLayoutObject *AObject);
    int VisibleCount(const TStringList *AList) const;
    void RebuildSideLists(TObject *Sender = nullptr);

    // Above (horizontal) or right (vertical) of the data view.
    bool ReverseSideOf(const TgPlotLayoutObject *Object) const;
    TgLayoutBand BandOf(const TgPlotLayoutObject *Object) const;
    // The one order of layout objects by z-order, whoever lays them out (the
    // side lists, the plot's paint, the layout viewer): by band, then by
    // rounded StartPercent, then as the plot draws them (by kind, then in
    // the order they were added), which a save and a load keep, so that of
    // two overlapping objects of a band the one on top stays on top.
    void SortSide(std::vector<TgPlotLayoutObject *> &Objects) const;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool XYAxesReverse() const { return FXYAxesReverse; }
    void SetXYAxesReverse(bool Value);
    TgPlotDataViewHorz *DataViewHorz() const { return FDataViewHorz; }
    TgPlotDataViewVert *DataViewVert() const { return FDataViewVert; }
    const TStringList *TopList() const { return &FTopList; }
    const TStringList *BottomList() const { return &FBottomList; }
    const TStringList *LeftList() const { return &FLeftList; }
    const TStringList *RightList() const { return &FRightList; }
    int TopUniqueCount() const { return FTopUniqueCount; }
    int BottomUniqueCount() const { return FBottomUniqueCount; }
    int LeftUniqueCount() const { return FLeftUniqueCount; }
    int RightUniqueCount() const { return FRightUniqueCount; }

protected:
    void DoRemoveObject(TgPlotObject *AObject) override;

private:
    // Gives NewObject the z-order At in a band of its own: the peers from At
    // up move out by one, or, where that would pass the greatest z-order,
    // the bands between At and the nearest free z-order do.
    void OpenBand(TgPlotLayoutObject *NewObject, const std::vector<TgPlotLayoutObject *> &Peers, long long At);
    int CountBands(const TStringList &List) const;
    void ReinsertAxes();
    void ClearSideLists();

    bool FXYAxesReverse = false;
    TgPlotDataViewHorz *FDataViewHorz = nullptr;
    TgPlotDataViewVert *FDataViewVert = nullptr;
    bool FEnabled = false;
    TStringList FTopList, FBottomList, FLeftList, FRightList;
    int FTopUniqueCount = 0, FBottomUniqueCount = 0, FLeftUniqueCount = 0, FRightUniqueCount = 0;
};
