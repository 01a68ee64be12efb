// The plot's layout pass and layered paint.
#include "Bitmap.h"
#include "Font.h"
#include "gPlotAnnotation.h"
#include "gPlotAnnotationManager.h"
#include "gPlotAxis.h"
#include "gPlotChannelManager.h"
#include "gPlotComponent.h"
#include "gPlotDataCursor.h"
#include "gPlotDataCursorManager.h"
#include "gPlotDataView.h"
#include "gPlotDataViewManager.h"
#include "gPlotLabel.h"
#include "gPlotLabelManager.h"
#include "gPlotLayoutManager.h"
#include "gPlotLegend.h"
#include "gPlotLegendManager.h"
#include "gPlotLimit.h"
#include "gPlotLimitManager.h"
#include "gPlotMasterManager.h"
#include "gPlotTable.h"
#include "gPlotTableManager.h"
#include "gPlotToolBar.h"
#include "gPlotToolBarManager.h"
#include "gPlotXAxis.h"
#include "gPlotXAxisManager.h"
#include "gPlotYAxis.h"
#include "gPlotYAxisManager.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>

namespace {

using TSideList = std::vector<TgPlotLayoutObject *>;

// One walk of the paint over the plot's objects, or over pointers to them
// that it keeps: it ends where a step's handler freed the step's object or
// the plot, or inserted or removed any object of the plot. The plot's count
// of such changes is read once as the walk starts and once after each step.
class TObjectWalk {
public:
    // The change count is read here and not again until a step ends, so the walk must be made
    // before the first step it guards; a change made earlier is not seen.
    explicit TObjectWalk(const TgPlotComponent *Plot) : FPlot(Plot), FMark(Plot->ObjectSetChanges()) {}
    // The && short-circuits, so the plot's count is read only when Object lived through Step;
    // Object outliving Step shows the plot did too.
    template <class F>
    bool Outlives(TgPlotObject *Object, F &&Step) const
    {
        // The plot owns the object: the object outlived the step, so the plot did.
        return Object->Outlives(std::forward<F>(Step)) && FPlot->ObjectSetChanges() == FMark;
    }

private:
    // Not owned; read only to compare change counts.
    const TgPlotComponent *FPlot;
    // The plot's change count at construction; a step ends the walk when the count differs from it
    // afterwards.
    unsigned FMark;
};

// What each object asks for, measured once per layout pass before any is
// placed: a measure may raise a handler (an axis's labels') that frees the
// object, another or the plot, or adds one, and the pass then ends.
struct TMeasures {
    // An object that was never taken (a Cartesian axis, for one) is absent and reads as {0, 0}
    // through Of.
    std::unordered_map<const TgPlotLayoutObject *, std::pair<int, int>> values; // space, end margin
    TCanvas *canvas = nullptr;
    // One walk serves every measure of the pass, so a change made during any measure ends the
    // whole pass, not just that object's.
    TObjectWalk walk;
    TMeasures(const TgPlotComponent *Plot, TCanvas *Canvas) : canvas(Canvas), walk(Plot) {}
    // False when a handler the measure raised freed Object or its plot, or
    // changed the plot's set of objects.
    bool Take(TgPlotLayoutObject *Object)
    {
        // Both start at zero, so a step that raises leaves nothing stored for the object.
        int space = 0, margin = 0;
        // Each call runs in its own step: the end margin is asked for only when the object lived
        // through the space measure and no object was added or removed.
        if (!walk.Outlives(Object, [&] { space = Object->GetRequiredSpace(canvas); }) ||
            !walk.Outlives(Object, [&] { margin = Object->GetEndMargin(canvas); }))
            return false;
        // A second Take of the same object overwrites its first pair.
        values[Object] = {space, margin};
        return true;
    }
    // Absent objects give {0, 0}, so the side sums treat them as taking no room.
    std::pair<int, int> Of(TgPlotLayoutObject *Object) const
    {
        const auto it = values.find(Object);
        return it == values.end() ? std::pair<int, int>() : it->second;
    }
    int Space(TgPlotLayoutObject *Object) const { return Of(Object).first; }
    int EndMargin(TgPlotLayoutObject *Object) const { return Of(Object).second; }
};

// Cartesian axes are left out of stacking, end margins and band space; they are placed through the
// data view once the sides are laid out.
bool IsCartesianAxis(const TgPlotLayoutObject *Object)
{
    const auto *axis = dynamic_cast<const TgPlotAxis *>(Object);
    return axis && axis->IsCartesian();
}

// Both stacking flags of every object of one side, from its order of bands.
void MarkStacking(const TgPlotLayoutManager *Layout, const TSideList &List)
{
    // Both flags are cleared first, Cartesian axes included, so no flag from the previous pass
    // survives on an object the loop below skips.
    for (TgPlotLayoutObject *object : List) {
        object->SetStartStacked(false);
        object->SetStopStacked(false);
    }
    // The last non-Cartesian object seen and the band of the last object that opened a run; an
    // empty optional never equals a band, so the first object always opens a run.
    TgPlotLayoutObject *previous = nullptr;
    std::optional<TgLayoutBand> previousBand;
    for (TgPlotLayoutObject *object : List) {
        // A skipped Cartesian axis neither ends a run nor becomes the previous object, so objects
        // on either side of it in one band still stack.
        if (IsCartesianAxis(object))
            continue;
        // A forced object is stacked at both ends and becomes the previous one, but the band is
        // left as it was: the next object is compared with the band before the forced one.
        if (object->ForceStacking()) {
            object->SetStartStacked(true);
            object->SetStopStacked(true);
            previous = object;
        } else if (previousBand == Layout->BandOf(object)) {
            if (previous)
                previous->SetStopStacked(true);
            object->SetStartStacked(true);
            previous = object;
        } else {
            previous = object;
            previousBand = Layout->BandOf(object);
        }
    }
}

// The largest end margin at the start (AtStart) or stop end among the
// side's objects not stacked at that end.
int SideEndMargin(const TSideList &List, TMeasures &Canvas, bool AtStart)
{
    int margin = 0;
    for (TgPlotLayoutObject *object : List) {
        // Objects stacked at the asked end share that end with a neighbour and add no margin of
        // their own.
        if (IsCartesianAxis(object) || (AtStart ? object->StartStacked() : object->StopStacked()))
            continue;
        margin = std::max(margin, Canvas.EndMargin(object));
    }
    return margin;
}

// A band is as wide as its widest non-Cartesian member.
int GroupRequiredSpace(const TgPlotLayoutManager *Layout, const TSideList &List, TMeasures &Canvas,
                       const TgLayoutBand &Band)
{
    int space = 0;
    for (TgPlotLayoutObject *object : List)
        if (Layout->BandOf(object) == Band && !IsCartesianAxis(object))
            space = std::max(space, Canvas.Space(object));
    return space;
}

// Each run of one band is counted once. For bands A(10), A(20), B(5) the sum is 20 + 5 = 25; a
// band that comes back after another band is counted again.
int SideRequiredSpace(const TgPlotLayoutManager *Layout, const TSideList &List, TMeasures &Canvas)
{
    int sum = 0;
    const TgPlotLayoutObject *previous = nullptr;
    for (TgPlotLayoutObject *object : List) {
        if (!previous || Layout->BandOf(object) != Layout->BandOf(previous))
            sum += GroupRequiredSpace(Layout, List, Canvas, Layout->BandOf(object));
        previous = object;
    }
    return sum;
}

// Places the bands of one side outward from Start, in the order Walk visits
// the objects. Place(object, P, G) sets the object's extent across the side;
// Entering(object) comes first at each object and may move P itself.
template <class Order, class PlaceFn, class EnterFn>
void PlaceBands(const TgPlotLayoutManager *Layout, const TSideList &List, TMeasures &Canvas, int Start, int Direction,
                Order &&Walk, PlaceFn &&Place, EnterFn &&Entering)
{
    // With g at zero, the first band starts right at Start; p moves by a band's width only when
    // the next band begins.
    int p = Start;
    std::optional<TgLayoutBand> current; // none before the first band
    int g = 0;
    Walk([&](TgPlotLayoutObject *object) {
        // Trace for the left side, with Start 100, Direction -1 and bands of 20 then 30: the first
        // band lies at 80..100, and p then moves to 80, so the second band lies at 50..80.
        if (current != Layout->BandOf(object)) {
            p += Direction * g;
            current = Layout->BandOf(object);
            g = GroupRequiredSpace(Layout, List, Canvas, *current);
        }
        // Entering gets p by reference, so a move it makes holds for this object and every later
        // band.
        Entering(object, p);
        Place(object, p, g);
    });
}

void SetSides(TgPlotLayoutObject *Object, int Left, int Top, int Right, int Bottom)
{
    Object->SetDrawRect(TRect(Left, Top, Right, Bottom));
}

// Runs Step on each object of a kind (the count read afresh each time);
// false when a handler a step raised freed the object or the plot, or
// inserted or removed any object of the plot.
template <class O, class F>
bool EachOutlives(const TgPlotComponent *Plot, int (TgPlotComponent::*Count)() const,
                  O *(TgPlotComponent::*Get)(int) const, F &&Step)
{
    // Made before the loop, so a step that adds or removes any object of the plot ends the loop at
    // that step.
    const TObjectWalk walk(Plot);
    // The count is read on every pass; a changed count also ends the loop through the walk.
    for (int i = 0; i < (Plot->*Count)(); ++i) {
        O *object = (Plot->*Get)(i);
        if (!walk.Outlives(object, [&] { Step(object); }))
            return false;
    }
    return true;
}

} // namespace

// Returns false when a handler raised by a measure or a scale freed or changed objects; the caller
// then ends the paint.
bool TgPlotComponent::ArrangeLayoutObjects(TCanvas *DrawCanvas)
{
    TMeasures Canvas(this, DrawCanvas);
    TgPlotLayoutManager *layout = LayoutManager();
    const int W = Width(), H = Height();
    // The border takes 2 pixels on every edge whenever there is any border style.
    const int B = BorderStyle() != ibsNone ? 2 : 0;
    const TStringList *managerLists[4] = {layout->LeftList(), layout->RightList(), layout->TopList(),
                                          layout->BottomList()};
    for (int side = 0; side < 4; ++side) {
        // Rebuilt on each pass from the manager's lists, keeping only visible objects.
        FVisibleLists[side].clear();
        for (int i = 0; i < managerLists[side]->Count(); ++i) {
            // The manager's lists are taken to hold only layout objects.
            auto *object = static_cast<TgPlotLayoutObject *>(managerLists[side]->GetObject(i));
            if (object->Visible())
                FVisibleLists[side].push_back(object);
        }
        // Stacking is decided before any measure, because end margins skip stacked ends.
        MarkStacking(layout, FVisibleLists[side]);
    }
    // Every object is measured before any is placed; if any measure changes the objects, the pass
    // stops with nothing placed.
    for (const TSideList &side : FVisibleLists)
        for (TgPlotLayoutObject *object : side)
            if (!IsCartesianAxis(object) && !Canvas.Take(object))
                return false;
    const TSideList &L = FVisibleLists[isLeft], &R = FVisibleLists[isRight], &T = FVisibleLists[isTop],
                    &Bt = FVisibleLists[isBottom];
    const int Ts = SideEndMargin(T, Canvas, true), Te = SideEndMargin(T, Canvas, false);
    const int Bs = SideEndMargin(Bt, Canvas, true), Be = SideEndMargin(Bt, Canvas, false);
    const int Ls = SideEndMargin(L, Canvas, true), Le = SideEndMargin(L, Canvas, false);
    const int Rs = SideEndMargin(R, Canvas, true), Re = SideEndMargin(R, Canvas, false);
    int Tsum = SideRequiredSpace(layout, T, Canvas), Bsum = SideRequiredSpace(layout, Bt, Canvas);
    int Lsum = SideRequiredSpace(layout, L, Canvas), Rsum = SideRequiredSpace(layout, R, Canvas);

    // A vertical object's stop end is its top, as vertical extents run up from the area's bottom.
    const int vertStop = std::max({0, Le, Re});
    const int vertStart = std::max({0, Ls, Rs});
    const int horzStop = std::max({0, Te, Be});
    const int horzStart = std::max({0, Ts, Bs});
    // The left and right sides widen to give the horizontal sides' ends room. For example, left
    // bands of 40 with a top start margin of 60 give Lsum 60.
    Lsum = std::max(Lsum, horzStart);
    Rsum = std::max(Rsum, horzStop);
    Tsum = std::max(Tsum, vertStop);
    Bsum = std::max(Bsum, vertStart);

    // The top side holds just a toolbar.
    const bool onlyToolBar = T.size() == 1 && dynamic_cast<TgPlotToolBar *>(T.front());
    // A lone toolbar is placed at the top edge (see its Place below), so vertStop is added once
    // more to leave the vertical sides' top ends room below it.
    const int topOff = Tsum + B + FOuterMarginTop + (onlyToolBar ? vertStop : 0);
    const int topShift = onlyToolBar ? vertStop : 0;
    const int bottomOff = Bsum + B + FOuterMarginBottom;
    const int leftOff = Lsum + B + FOuterMarginLeft;
    const int rightOff = Rsum + B + FOuterMarginRight;
    // Right and bottom are inclusive. With W 400 and rightOff 50, Right is 349.
    const TRect area(leftOff, topOff, W - rightOff - 1, H - bottomOff - 1);

    // The left and bottom sides are walked from their last object, so that object lies next to the
    // data view; the right and top sides put their first object there.
    const auto reversed = [](const TSideList &List) {
        return [&List](auto &&Visit) {
            for (auto it = List.rbegin(); it != List.rend(); ++it)
                Visit(*it);
        };
    };
    const auto forward = [](const TSideList &List) {
        return [&List](auto &&Visit) {
            for (TgPlotLayoutObject *object : List)
                Visit(object);
        };
    };
    // The left, right and bottom sides place bands without moving p.
    const auto stays = [](TgPlotLayoutObject *, int &) {};
    // A left band's right edge sits at p and grows leftward by g; the extent along the side is set
    // later.
    PlaceBands(
        layout, L, Canvas, area.Left, -1, reversed(L),
        [](TgPlotLayoutObject *o, int p, int g) { SetSides(o, p - g, o->Top(), p, o->Bottom()); }, stays);
    // A right band grows rightward from p.
    PlaceBands(
        layout, R, Canvas, area.Right, +1, forward(R),
        [](TgPlotLayoutObject *o, int p, int g) { SetSides(o, p, o->Top(), p + g, o->Bottom()); }, stays);
    // Above the axes' bands the rest move out by the room an only toolbar
    // leaves for the vertical axes' ends; a toolbar lies at the top edge.
    bool shifted = false;
    // Top bands grow upward from p.
    PlaceBands(
        layout, T, Canvas, area.Top, -1, forward(T),
        [&](TgPlotLayoutObject *o, int p, int g) {
            // A toolbar ignores p and lies at the top edge inside the border, as tall as its
            // measured space.
            if (dynamic_cast<TgPlotToolBar *>(o))
                SetSides(o, o->Left(), B, o->Right(), Canvas.Space(o) + B);
            else
                SetSides(o, o->Left(), p - g, o->Right(), p);
        },
        [&](TgPlotLayoutObject *o, int &p) {
            // The first object that is not an axis moves p up once, and through p every later band
            // moves too.
            if (!shifted && !dynamic_cast<TgPlotAxis *>(o)) {
                p -= topShift;
                shifted = true;
            }
        });
    // Bottom bands grow downward from p.
    PlaceBands(
        layout, Bt, Canvas, area.Bottom, +1, reversed(Bt),
        [](TgPlotLayoutObject *o, int p, int g) { SetSides(o, o->Left(), p, o->Right(), p + g); }, stays);

    // Only the first data view is laid out; it gets the area now and is fitted to the axes' scales
    // at the end.
    TgPlotDataView *view = DataViewCount() > 0 ? GetDataView(0) : nullptr;
    if (view)
        view->SetDrawRect(area);
    const int dvW = view ? view->Width() : 0, dvH = view ? view->Height() : 0;

    // Every object of the layout manager, visible or not, gets its extent along its side here.
    for (int i = 0; i < layout->Count(); ++i) {
        TgPlotLayoutObject *o = layout->GetItem(i);
        if (dynamic_cast<TgPlotDataView *>(o) || dynamic_cast<TgPlotDataViewLayout *>(o))
            continue;
        // Percents become fractions. With StartPercent 25, StopPercent 75 and dvW 400, a spanned
        // object runs from area.Left + 100 to area.Left + 300.
        const double start = o->StartPercent() / 100, stop = o->StopPercent() / 100;
        const bool spanned = dynamic_cast<TgPlotLegend *>(o) || dynamic_cast<TgPlotTable *>(o) ||
                             dynamic_cast<TgPlotAxis *>(o);
        if (o->Horizontal()) {
            // A toolbar spans the inner width. With W 500 and B 2, 0% to 100% gives 2..497.
            if (dynamic_cast<TgPlotToolBar *>(o)) {
                SetSides(o, RoundHalfEven(start * (W - 2 * B)) + B, o->Top(), RoundHalfEven(stop * (W - 2 * B)) + B - 1,
                         o->Bottom());
            } else if (dynamic_cast<TgPlotLabel *>(o)) {
                const int span = W - B - FOuterMarginLeft - FOuterMarginRight;
                SetSides(o, RoundHalfEven(start * span) + B + FOuterMarginLeft, o->Top(),
                         RoundHalfEven(stop * span) + B + FOuterMarginLeft, o->Bottom());
            } else if (spanned) {
                SetSides(o, RoundHalfEven(dvW * start) + area.Left, o->Top(), RoundHalfEven(dvW * stop) + area.Left,
                         o->Bottom());
            }
        } else if (spanned || dynamic_cast<TgPlotLabel *>(o)) {
            SetSides(o, o->Left(), area.Bottom - RoundHalfEven(dvH * stop), o->Right(),
                     area.Bottom - RoundHalfEven(dvH * start));
        }
    }

    // Cartesian axes and the fitting of the view both need a data view.
    if (!view)
        return true;
    // Cartesian axes run through the data view.
    for (int i = 0; i < layout->Count(); ++i) {
        // Master Cartesian axes run through the middle of the data view as a line of zero
        // thickness.
        auto *axis = dynamic_cast<TgPlotAxis *>(layout->GetItem(i));
        if (!axis || axis->CartesianStyle() != ipcsMaster)
            continue;
        const TRect v = view->DrawRect();
        if (axis->Horizontal())
            axis->SetDrawRect(TRect(v.Left, (v.Top + v.Bottom) / 2, v.Right, (v.Top + v.Bottom) / 2));
        else
            axis->SetDrawRect(TRect((v.Left + v.Right) / 2, v.Top, (v.Left + v.Right) / 2, v.Bottom));
    }
    // These run after the masters, so a child that refers to a master reads it once the master's
    // rect has been set.
    for (int i = 0; i < layout->Count(); ++i) {
        auto *axis = dynamic_cast<TgPlotAxis *>(layout->GetItem(i));
        if (!axis || axis->CartesianStyle() != ipcsChild)
            continue;
        const bool isX = dynamic_cast<TgPlotXAxis *>(axis) != nullptr;
        // A child X axis is placed at a value on the Y axis it names, and a child Y axis at a
        // value on the named X axis.
        const TgPlotAxis *ref = isX ? static_cast<TgPlotAxis *>(GetYAxisByName(axis->CartesianChildRefAxisName()))
                                    : static_cast<TgPlotAxis *>(GetXAxisByName(axis->CartesianChildRefAxisName()));
        const TRect v = view->DrawRect();
        // A child whose reference is not found gets an empty rect.
        if (!ref) {
            axis->SetDrawRect(TRect());
            continue;
        }
        const int pixel = ref->PositionToPixels(axis->CartesianChildRefValue());
        if (axis->Horizontal())
            axis->SetDrawRect(TRect(v.Left, pixel, v.Right, pixel));
        else
            axis->SetDrawRect(TRect(pixel, v.Top, pixel, v.Bottom));
    }
    // Aligned axes take their reference's extent and stacking.
    const TObjectWalk aligned(this);
    // An aligned axis refers to an axis of its own kind and keeps its own extent across the side.
    for (int i = 0; i < layout->Count(); ++i) {
        auto *axis = dynamic_cast<TgPlotAxis *>(layout->GetItem(i));
        if (!axis || axis->AlignRefAxisName().isEmpty())
            continue;
        const bool isX = dynamic_cast<TgPlotXAxis *>(axis) != nullptr;
        const TgPlotAxis *ref = isX ? static_cast<TgPlotAxis *>(GetXAxisByName(axis->AlignRefAxisName()))
                                    : static_cast<TgPlotAxis *>(GetYAxisByName(axis->AlignRefAxisName()));
        if (!ref)
            continue;
        const TRect r = axis->DrawRect(), from = ref->DrawRect();
        if (axis->Horizontal())
            axis->SetDrawRect(TRect(from.Left, r.Top, from.Right, r.Bottom));
        else
            axis->SetDrawRect(TRect(r.Left, from.Top, r.Right, from.Bottom));
        axis->SetStartStacked(ref->StartStacked());
        axis->SetStopStacked(ref->StopStacked());
        // Scales are worked out here with the aligned extent in place.
        if (!aligned.Outlives(axis, [axis] { axis->CalcScaleRect(); })) // its labels' handler may free it
            return false;
    }
    // The data view follows the scales of the axes across and along it.
    if (XAxisCount() + YAxisCount() == 0)
        return true;
    // Starts as the area, so a direction with no axis keeps the area's edges.
    TRect fitted = view->DrawRect();
    // Sentinels for min and max: any axis scale pulls them inward.
    int top = H, bottom = 0, left = W, right = 0;
    bool across = false, along = false;
    const TObjectWalk scales(this);
    // Y axes count as vertical unless XYAxesReverse swaps them with the X axes.
    const auto take = [&](TgPlotAxis *axis, bool vertical) {
        if (!scales.Outlives(axis, [axis] { axis->CalcScaleRect(); }))
            return false;
        const TRect s = axis->ScaleRect();
        if (vertical) {
            top = std::min(top, s.Top);
            bottom = std::max(bottom, s.Bottom);
            across = true;
        } else {
            left = std::min(left, s.Left);
            right = std::max(right, s.Right);
            along = true;
        }
        return true;
    };
    for (int i = 0; i < YAxisCount(); ++i)
        if (!take(GetYAxis(i), !XYAxesReverse()))
            return false;
    for (int i = 0; i < XAxisCount(); ++i)
        if (!take(GetXAxis(i), XYAxesReverse()))
            return false;
    // With two vertical scales at 40..300 and 60..280, the view spans 40..300.
    if (across) {
        fitted.Top = top;
        fitted.Bottom = bottom;
    }
    if (along) {
        fitted.Left = left;
        fitted.Right = right;
    }
    view->SetDrawRect(fitted);
    return true;
}

// Rect is refused when it overlaps an occupied rect or does not lie within the data view;
// otherwise it becomes occupied.
bool TgPlotComponent::TryOccupyRect(const TRect &Rect)
{
    const TRect view = DataViewCount() > 0 ? GetDataView(0)->DrawRect() : TRect();
    for (const TgPlotRectObject &o : FOccupiedRects) {
        const TRect r(o.Left, o.Top, o.Right, o.Bottom);
        // The comparisons are strict, so rects that only share an edge (one's Right equal to the
        // other's Left) do not intersect.
        const bool intersects = r.Left < Rect.Right && Rect.Left < r.Right && r.Top < Rect.Bottom && Rect.Top < r.Bottom;
        if (intersects)
            return false;
        // The union equals the view only when Rect lies within it, edges included.
        const TRect u(std::min(Rect.Left, view.Left), std::min(Rect.Top, view.Top), std::max(Rect.Right, view.Right),
                      std::max(Rect.Bottom, view.Bottom));
        if (u.Left != view.Left || u.Top != view.Top || u.Right != view.Right || u.Bottom != view.Bottom)
            return false;
    }
    AddOccupiedRect(Rect);
    return true;
}

void TgPlotComponent::AddOccupiedRect(const TRect &Rect)
{
    FOccupiedRects.push_back({Rect.Left, Rect.Top, Rect.Right, Rect.Bottom});
}

void TgPlotComponent::ReCalcLayout()
{
    // The layout is computed by painting into a throwaway bitmap of at least 1 by 1, so a zero
    // size still lays out; the pixels are dropped.
    TBitmap bitmap(std::max(Width(), 1), std::max(Height(), 1));
    PaintToCanvas(bitmap.Canvas());
}

void TgPlotComponent::PaintToCanvas(TCanvas *Canvas)
{
    // The paint raises the user's handlers (the readings', the labels', the
    // hints', OnAfterPaint); each may free the object it is told of, another
    // object or the plot, or add objects (a load, a clear): the paint holds
    // pointers to the objects, so it ends where the set of them changed, and
    // the change itself asks for the next paint.
    const TScopedFlag active(this, FPaintingActive);
    const int W = Width(), H = Height();
    // Below, the first toolbar, legend and data view are used without checks.
    if (ToolBarCount() == 0 || LegendCount() == 0 || DataViewCount() == 0) {
        // Nothing to lay out, but the image must not show stale pixels.
        DrawBackGround(Canvas, BackGroundColor());
        return;
    }
    TgPlotDataView *view = GetDataView(0);
    // A transparent view draws its objects against the plot's background.
    const TColor objectBackGround = view->BackgroundTransparent() ? BackGroundColor() : view->BackgroundColor();
    // Occupied rects last only for one paint.
    FOccupiedRects.clear();

    // The readings come before the layout, so that the legend can make room
    // for the cursor's columns when one cursor reads every channel.
    bool cursorAllChannels = false;
    const bool readings = EachOutlives(this, &TgPlotComponent::DataCursorCount, &TgPlotComponent::GetDataCursor,
                                       [&](TgPlotDataCursor *Cursor) {
                                           Cursor->UpdateReadings();
                                       });
    if (!readings)
        return;
    // Read after the readings' handlers, from whatever objects remain.
    for (int i = 0; i < DataCursorCount(); ++i) {
        const TgPlotDataCursor *cursor = GetDataCursor(i);
        if (cursor->Visible() && cursor->ChannelName() == TgPlotDataCursor::AllChannels() &&
            cursor->ChannelShowAllInLegend())
            cursorAllChannels = true;
    }
    GetLegend(0)->SetCursorAllChannels(cursorAllChannels);

    const auto calcTicks = [this] {
        return EachOutlives(this, &TgPlotComponent::XAxisCount, &TgPlotComponent::GetXAxis,
                            [](TgPlotXAxis *Axis) { Axis->CalcTicks(); }) &&
               EachOutlives(this, &TgPlotComponent::YAxisCount, &TgPlotComponent::GetYAxis,
                            [](TgPlotYAxis *Axis) { Axis->CalcTicks(); });
    };
    // The && order matters: ticks, two layout passes, then ticks again. The second pass measures
    // after the first has set every extent, and the final ticks match the extents it leaves.
    if (!calcTicks() || !ArrangeLayoutObjects(Canvas) || !ArrangeLayoutObjects(Canvas) || !calcTicks())
        return;
    const bool placed =
        EachOutlives(this, &TgPlotComponent::ChannelCount, &TgPlotComponent::GetChannel,
                     [](TgPlotChannelCustom *Channel) { Channel->UpdateCanDraw(); }) &&
        EachOutlives(this, &TgPlotComponent::XAxisCount, &TgPlotComponent::GetXAxis,
                     [](TgPlotXAxis *Axis) { Axis->UpdateCanDraw(); }) &&
        EachOutlives(this, &TgPlotComponent::YAxisCount, &TgPlotComponent::GetYAxis,
                     [](TgPlotYAxis *Axis) { Axis->UpdateCanDraw(); }) &&
        EachOutlives(this, &TgPlotComponent::AnnotationCount, &TgPlotComponent::GetAnnotation,
                     [&](TgPlotAnnotation *Annotation) {
                         Annotation->SetDataView(view);
                         Annotation->SetXYAxesReversed(XYAxesReverse());
                     }) &&
        EachOutlives(this, &TgPlotComponent::DataCursorCount, &TgPlotComponent::GetDataCursor,
                     [view](TgPlotDataCursor *Cursor) { Cursor->SetDataView(view); });
    if (!placed)
        return;

    if (FBackGroundGradientEnabled) {
        Canvas->SaveState();
        Canvas->IntersectClipRect(TRect(0, 0, W, H));
        FillGradient(Canvas, TRect(0, 0, W, H), FBackGroundGradientDirection, FBackGroundGradientStartColor,
                     FBackGroundGradientStopColor);
        Canvas->RestoreState();
    } else {
        DrawBackGround(Canvas, BackGroundColor());
    }
    // The view's background fills its fitted rect over the plot's background.
    if (!view->BackgroundTransparent()) {
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(view->BackgroundColor());
        Canvas->FillRect(view->DrawRect());
    }

    // Layer list: key = layer text + kind letter; an equal key goes before
    // the ones already there, so a later channel is drawn first.
    TStringList layers;
    // Sorted with duplicates, so objects with equal keys are all kept.
    layers.SetSorted(true);
    layers.SetDuplicates(dupAccept);
    const auto add = [&layers](TgPlotObject *o, char letter) {
        layers.AddObject(o->GetLayerText() + QLatin1Char(letter), o);
    };
    // For equal layer text the letter orders kinds: filled limits, the view, other limits,
    // Cartesian Y then X axes, channels, annotations.
    for (int i = 0; i < LimitCount(); ++i)
        if (GetLimit(i)->IsFilledStyle())
            add(GetLimit(i), 'A');
    add(view, 'B');
    for (int i = 0; i < LimitCount(); ++i)
        if (!GetLimit(i)->IsFilledStyle())
            add(GetLimit(i), 'C');
    for (int i = 0; i < YAxisCount(); ++i)
        if (GetYAxis(i)->IsCartesian())
            add(GetYAxis(i), 'D');
    for (int i = 0; i < XAxisCount(); ++i)
        if (GetXAxis(i)->IsCartesian())
            add(GetXAxis(i), 'E');
    for (int i = 0; i < ChannelCount(); ++i)
        if (GetChannel(i)->CanDraw())
            add(GetChannel(i), 'F');
    for (int i = 0; i < AnnotationCount(); ++i)
        add(GetAnnotation(i), 'G');
    const TRect v = view->DrawRect();
    const TObjectWalk layered(this);
    for (int i = 0; i < layers.Count(); ++i) {
        auto *object = static_cast<TgPlotObject *>(layers.GetObject(i));
        // Right and bottom are inclusive, so the clip adds 1 to take in the view's last row and
        // column.
        Canvas->SaveState();
        Canvas->IntersectClipRect(TRect(v.Left, v.Top, v.Right + 1, v.Bottom + 1));
        const bool drawn = layered.Outlives(object, [&] { object->Draw(Canvas, objectBackGround); });
        // Restored before the check, so the canvas's saved states stay paired when the paint ends
        // here.
        Canvas->RestoreState();
        if (!drawn)
            return;
    }
    view->DrawZoomBox(Canvas);
    // Drawn unclipped after the layers, in this order: border and outer objects, cursors, legends,
    // then tables.
    const bool drawn =
        DrawOuterObjects(Canvas) &&
        EachOutlives(this, &TgPlotComponent::DataCursorCount, &TgPlotComponent::GetDataCursor,
                     [&](TgPlotDataCursor *Cursor) { Cursor->Draw(Canvas, objectBackGround); }) &&
        EachOutlives(this, &TgPlotComponent::LegendCount, &TgPlotComponent::GetLegend,
                     [&](TgPlotLegend *Legend) { Legend->Draw(Canvas, BackGroundColor()); }) &&
        EachOutlives(this, &TgPlotComponent::TableCount, &TgPlotComponent::GetTable,
                     [&](TgPlotTable *Table) { Table->Draw(Canvas, BackGroundColor()); });
    if (!drawn)
        return;
    // The hint is drawn last, above everything else.
    DrawHint(Canvas);
    // Cleared before OnAfterPaint, so the handler runs with painting marked inactive.
    FPaintingActive = false;
    if (OnAfterPaint)
        OnAfterPaint(this);
}

bool TgPlotComponent::DrawOuterObjects(TCanvas *Canvas)
{
    // The brush is set before the border is drawn.
    Canvas->Brush()->SetColor(BackGroundColor());
    Canvas->Brush()->SetStyle(bsSolid);
    DrawBorder(Canvas);
    const auto draw = [&](TgPlotObject *Object) { Object->Draw(Canvas, BackGroundColor()); };
    return EachOutlives(this, &TgPlotComponent::XAxisCount, &TgPlotComponent::GetXAxis,
                        [&](TgPlotXAxis *Axis) {
                            if (!Axis->IsCartesian())
                                draw(Axis);
                        }) &&
           EachOutlives(this, &TgPlotComponent::YAxisCount, &TgPlotComponent::GetYAxis,
                        [&](TgPlotYAxis *Axis) {
                            if (!Axis->IsCartesian())
                                draw(Axis);
                        }) &&
           EachOutlives(this, &TgPlotComponent::LabelCount, &TgPlotComponent::GetLabel, draw) &&
           EachOutlives(this, &TgPlotComponent::ToolBarCount, &TgPlotComponent::GetToolBar, draw);
}

void TgPlotComponent::DrawHint(TCanvas *Canvas)
{
    // Cleared first, so it holds only when this paint drew the hint.
    FHintShowing = false;
    if (!FHint.Visible)
        return;
    Canvas->Font()->Assign(FHintsFont.get());
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clInfoBk);
    Canvas->Font()->SetColor(clInfoText);
    Canvas->Pen()->SetStyle(psClear);
    // The hint's rect comes from its left, top, width and height.
    TRect r(FHint.Left, FHint.Top, FHint.Left + FHint.Width, FHint.Top + FHint.Height);
    Canvas->FillRect(r);
    DrawTextWithFlags(Canvas, FHint.Text, r, itfLeft | itfTop, true, clInfoBk);
    FHintShowing = true;
}
