/*
 * Draws a schematic of a plot's layout, each layout object a labelled block in lanes around the
 * data view. The left mouse button moves blocks between bands and sides, swaps two blocks of one
 * band, or drags a block's end to resize its span. Each paint first lets go of anything destroyed;
 * CalcLayout then builds a TgPlotLayoutStacking, sizes the cells, rebuilds the band list
 * FBlockList and writes every object's layout rectangle, which drawing and hit tests read back. A
 * press picks drag or size mode, moves track the target band, insert direction or swap partner,
 * and a release applies the edit through the layout manager and fires OnChange, after which
 * EndEdit clears the edit state.
 */
#include "gPlotLayoutViewer.h"

#include "Font.h"
#include "gDrawing.h"
#include "gPlotAxis.h"
#include "gPlotDataView.h"
#include "gPlotLabel.h"
#include "gPlotLayoutObject.h"
#include "gPlotLayoutStacking.h"
#include "gPlotLegend.h"
#include "gPlotMasterManager.h"
#include "gPlotTable.h"
#include "gPlotToolBar.h"
#include "gPlotTranslationManager.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int EndGrip = 6;       // pixels from a block's end that resize it
constexpr double SizeStep = 1.25; // span changes snap to this many percent

template <class T>
bool Is(const TgPlotLayoutObject *Object)
{
    return dynamic_cast<const T *>(Object) != nullptr;
}

// The data view itself or one of its places in the two stacking orders.
bool IsDataViewKind(const TgPlotLayoutObject *Object)
{
    return Is<TgPlotDataView>(Object) || Is<TgPlotDataViewLayout>(Object);
}

// Kinds whose ends can be dragged.
bool IsSizable(const TgPlotLayoutObject *Object)
{
    return Is<TgPlotAxis>(Object) || Is<TgPlotLabel>(Object) || Is<TgPlotTable>(Object) ||
           Is<TgPlotLegend>(Object);
}

// Pairs that may share a band: over such a row the band's middle third merges.
bool MayShareBand(const TgPlotLayoutObject *Dragged, const TgPlotLayoutObject *Row)
{
    return (Is<TgPlotAxis>(Dragged) && Is<TgPlotAxis>(Row)) || (Is<TgPlotLabel>(Dragged) && Is<TgPlotLabel>(Row)) ||
           (Is<TgPlotLabel>(Dragged) && Is<TgPlotLegend>(Row)) || (Is<TgPlotLegend>(Dragged) && Is<TgPlotLabel>(Row));
}

// Turns a percent into pixels: 37.5 percent of 400 is 150.
int PercentOf(int Length, double Percent)
{
    return RoundHalfEven(Length * Percent / 100);
}

} // namespace

TgPlotLayoutViewer::TgPlotLayoutViewer(TComponent *AOwner)
    : TgCustomComponent(AOwner), FViewerFont(std::make_unique<TFont>())
{
    FViewerFont->SetName(QStringLiteral("Arial"));
    FViewerFont->SetSize(10);
    FViewerFont->OnChange = [this](TObject *) { InvalidateChange(); };
}

TgPlotLayoutViewer::~TgPlotLayoutViewer() = default;

// Setting null while the held manager has gone still runs the reset: Value and Get() are both
// null, but Held() is still true.
void TgPlotLayoutViewer::SetLayoutManager(TgPlotLayoutManager *Value)
{
    // One that went is let go of all the same.
    if (Value == FLayoutManager.Get() && (Value || !FLayoutManager.Held()))
        return;
    // Nothing of the old plot may be held on to.
    FLayoutManager.Set(Value);
    FEditMode = ilemNone;
    FMouseIsDown = false;
    FSelectedObject.Set(nullptr);
    FResizeBlock.Set(nullptr);
    FOverLayoutObject.Set(nullptr);
    FDragOverRefBlock = nullptr;
    FBlockList.clear();
    InvalidateNow();
}

void TgPlotLayoutViewer::SetMaster(TgPlotMasterManager *Value)
{
    FMaster.Set(Value);
}

void TgPlotLayoutViewer::SetTranslationManager(TgPlotTranslationManager *Value)
{
    FTranslationManager.Set(Value);
    // Names are drawn translated, so the view repaints.
    InvalidateNow();
}

void TgPlotLayoutViewer::LetGoOfGone()
{
    // Held but empty means the manager referred to was destroyed.
    if (FLayoutManager.Held() && !FLayoutManager.Get())
        SetLayoutManager(nullptr); // the plot went, with every block
    const auto went = [](const TgHeld<TgPlotLayoutObject> &Block) {
        // A block counts as gone when it was destroyed or is already being removed.
        return Block.Held() && (!Block.Get() || Block.Get()->Removing());
    };
    if (FEditMode != ilemSize && went(FResizeBlock))
        FResizeBlock.Set(nullptr); // only hovered
    // A gone selected, targeted or resized block aborts the edit under way.
    if (went(FSelectedObject) || went(FOverLayoutObject) || went(FResizeBlock)) {
        FMouseIsDown = false;
        EndEdit();
    }
}

// -- layout -------------------------------------------------------------------

void TgPlotLayoutViewer::PaintToCanvas(TCanvas *Canvas)
{
    // The order matters: dropped references go before the layout reads them, and layout rectangles
    // are written before the blocks are drawn.
    LetGoOfGone();
    CalcLayout(Canvas);
    DrawViewBackground(Canvas);
    if (LayoutManager())
        DrawBlocks(Canvas);
}

void TgPlotLayoutViewer::CalcLayout(TCanvas *Canvas)
{
    // Leaves a 5-pixel margin on every side inside the component.
    FViewRect = TRect(5, 5, Width() - 5, Height() - 5);
    const TgPlotLayoutManager *m = LayoutManager();
    if (!m)
        return;
    Canvas->Font()->Assign(FViewerFont.get());
    const TgPlotLayoutStacking stacking(*m);
    using S = TgPlotLayoutStacking;
    // Lanes across (left plus right) and along (top plus bottom) decide how many cells each
    // direction must fit.
    const int across = stacking.Lanes(S::sdLeft) + stacking.Lanes(S::sdRight);
    const int along = stacking.Lanes(S::sdTop) + stacking.Lanes(S::sdBottom);
    // Bands thinner than a name where the view is too small for them all:
    // the data view keeps at least one band's room in each direction.
    FCellWidth = std::max(0, std::min({RoundHalfEven(Canvas->TextHeight(QStringLiteral("ABC")) * 1.1),
                                       FViewRect.Width() / (across + 1), FViewRect.Height() / (along + 1)}));
    // Example: a text height of 16 gives 18; a 300 by 200 view rectangle with 4 lanes across and 3
    // along allows 60 and 50, so cells are 18 pixels, and with 1 left lane the data view starts at
    // x 23.
    FDataViewRect = TRect(FViewRect.Left + FCellWidth * stacking.Lanes(S::sdLeft),
                          FViewRect.Top + FCellWidth * stacking.Lanes(S::sdTop),
                          FViewRect.Right - FCellWidth * stacking.Lanes(S::sdRight),
                          FViewRect.Bottom - FCellWidth * stacking.Lanes(S::sdBottom));
    FDataViewWidth = FDataViewRect.Width();
    FDataViewHeight = FDataViewRect.Height();
    // A drag holds on to a band of the list; the layout cannot change meanwhile.
    if (!FDragOverRefBlock)
        BuildBands(stacking);
    PlaceObjects(stacking);
}

// Bands carry the z-order of their row, as the plot stacks it. Vertical
// ones run from the left edge rightwards, horizontal ones from the top edge
// down (the outermost the toolbar's): where the data view's two bands meet,
// the vertical one takes the point.
void TgPlotLayoutViewer::BuildBands(const TgPlotLayoutStacking &Stacking)
{
    using S = TgPlotLayoutStacking;
    // The list owns its bands and clearing frees them, which is why CalcLayout skips this while a
    // drag points into it.
    FBlockList.clear();
    const TgPlotLayoutManager *m = LayoutManager();
    const TRect &v = FViewRect, &dv = FDataViewRect;
    const int cw = FCellWidth;
    const auto add = [this](const TRect &R, const TgLayoutBand &Band, bool Horizontal, bool IsDataView,
                            bool IsToolBar) {
        auto band = std::make_unique<TBlockObject>();
        band->BlockRect = R;
        band->Band = Band;
        band->ZOrder = Band.ZOrder;
        band->Horizontal = Horizontal;
        band->IsDataView = IsDataView;
        band->IsToolBar = IsToolBar;
        FBlockList.push_back(std::move(band));
    };
    // The data view's band carries the marker's z-order at tier 0, as BandOf gives it.
    const auto marker = [](const TgPlotLayoutObject *Marker) { return TgLayoutBand{0, Marker->ZOrder()}; };
    const std::vector<S::TBand> &left = Stacking.Bands(S::sdLeft), &top = Stacking.Bands(S::sdTop);
    // Left bands are added outermost first, so the list runs left to right: with cw 18 and dv.Left
    // 100, a band at depth 1 with 2 lanes spans x 46 to 82.
    for (auto b = left.rbegin(); b != left.rend(); ++b)
        add(TRect(dv.Left - (b->Depth + b->Lanes) * cw, dv.Top, dv.Left - b->Depth * cw, dv.Bottom), b->Band, false,
            false, false);
    add(dv, marker(m->DataViewVert()), false, true, false);
    for (const S::TBand &b : Stacking.Bands(S::sdRight))
        add(TRect(dv.Right + b.Depth * cw, dv.Top, dv.Right + (b.Depth + b.Lanes) * cw, dv.Bottom), b.Band, false,
            false, false);
    // Horizontal bands run the whole view width but vertical ones only the data view's height, so
    // a point in a corner hits a horizontal band.
    for (auto b = top.rbegin(); b != top.rend(); ++b)
        add(TRect(v.Left, dv.Top - (b->Depth + b->Lanes) * cw, v.Right, dv.Top - b->Depth * cw), b->Band, true,
            false, b == top.rbegin());
    add(dv, marker(m->DataViewHorz()), true, true, false);
    for (const S::TBand &b : Stacking.Bands(S::sdBottom))
        add(TRect(v.Left, dv.Bottom + b.Depth * cw, v.Right, dv.Bottom + (b.Depth + b.Lanes) * cw), b.Band, true,
            false, false);
}

void TgPlotLayoutViewer::PlaceObjects(const TgPlotLayoutStacking &Stacking)
{
    using S = TgPlotLayoutStacking;
    const TRect &v = FViewRect, &dv = FDataViewRect;
    const int cw = FCellWidth;
    const TgPlotLayoutManager *m = LayoutManager();
    for (int i = 0; i < m->Count(); ++i) {
        TgPlotLayoutObject *o = m->GetItem(i);
        S::TPlace at;
        // The data view, the markers and any object the stacking did not place fill the data view
        // rectangle.
        if (IsDataViewKind(o) || !Stacking.PlaceOf(o, at)) {
            o->SetLayoutRect(dv);
        } else if (o->Horizontal()) {
            // Top lanes count upward from the data view's top edge, bottom lanes downward from its
            // bottom edge.
            const int top = at.Side == S::sdTop ? dv.Top - (at.Depth + 1) * cw : dv.Bottom + at.Depth * cw;
            // Axes span the data view, every other kind the whole width.
            const int from = Is<TgPlotAxis>(o) ? dv.Left : v.Left;
            const int length = Is<TgPlotAxis>(o) ? FDataViewWidth : v.Width();
            o->SetLayoutRect(TRect(from + PercentOf(length, o->StartPercent()), top,
                                   from + PercentOf(length, o->StopPercent()), top + cw));
        } else {
            const int left = at.Side == S::sdRight ? dv.Right + at.Depth * cw : dv.Left - (at.Depth + 1) * cw;
            // Vertical spans count up from the data view's bottom: height 200, bottom 300 and span
            // 25..75 give y 150 to 250.
            o->SetLayoutRect(TRect(left, dv.Bottom - PercentOf(FDataViewHeight, o->StopPercent()), left + cw,
                                   dv.Bottom - PercentOf(FDataViewHeight, o->StartPercent())));
        }
    }
}

// -- drawing ------------------------------------------------------------------

void TgPlotLayoutViewer::DrawViewBackground(TCanvas *Canvas)
{
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clBlue);
    // Everything outside the view rectangle is blue and the view is white.
    Canvas->FillRect(Canvas->ClipRect());
    Canvas->Brush()->SetColor(clWhite);
    Canvas->FillRect(FViewRect);
}

void TgPlotLayoutViewer::DrawBlocks(TCanvas *Canvas)
{
    Canvas->Pen()->SetColor(clBlack);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(1);
    Canvas->Font()->Assign(FViewerFont.get());
    const TgPlotLayoutManager *m = LayoutManager();
    const TgPlotTranslationManager *translations = TranslationManager();
    for (int i = 0; i < m->Count(); ++i) {
        TgPlotLayoutObject *o = m->GetItem(i);
        // The horizontal placeholder stands for the data view, named "Data View".
        if (Is<TgPlotDataView>(o) || Is<TgPlotDataViewVert>(o))
            continue;
        const TRect r = o->LayoutRect();
        Canvas->Brush()->SetColor(o == SelectedObject() ? clYellow : clSilver);
        // Hidden objects are hatched instead of filled.
        Canvas->Brush()->SetStyle(o->Visible() ? bsSolid : bsDiagCross);
        Canvas->Rectangle(r);
        Canvas->Brush()->SetStyle(bsClear);
        // Without a translation manager the raw name is shown.
        const QString name = translations ? translations->FindReplacement(o->Name()) : o->Name();
        TRect covered;
        DrawRotatedText(Canvas, name, r, o->Horizontal() ? ira000 : ira090, iahCenter, true, clWhite, covered);
    }
    // The outline is drawn last, on top of the blocks, 2 pixels wide.
    const TRect target = TargetOutline();
    if (target.IsEmpty())
        return;
    Canvas->Pen()->SetWidth(2);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Rectangle(target);
    Canvas->Pen()->SetWidth(1);
}

// Where a drop would land: the swap partner, or the band moved half a band
// towards the side a new band would be inserted on.
TRect TgPlotLayoutViewer::TargetOutline() const
{
    if (const TgPlotLayoutObject *over = FOverLayoutObject.Get())
        return over->LayoutRect();
    if (!FDragOverRefBlock)
        return TRect();
    const TBlockObject &band = *FDragOverRefBlock;
    const int half = FCellWidth / 2;
    const bool below = FInsertDirection == iidBelow;
    if (FInsertDirection == iidMerge)
        return band.BlockRect;
    // Around the data view the outline is one cell straddling its edge on the insertion side: the
    // bottom or left edge for iidBelow, the top or right edge for iidAbove. With cw 18 and
    // dv.Bottom 300 it covers y 291 to 309.
    if (band.IsDataView) {
        const TRect &dv = FDataViewRect;
        if (band.Horizontal) {
            const int edge = below ? dv.Bottom : dv.Top;
            return TRect(FViewRect.Left, edge - half, FViewRect.Right, edge - half + FCellWidth);
        }
        const int edge = below ? dv.Left : dv.Right;
        return TRect(edge - half, dv.Top, edge - half + FCellWidth, dv.Bottom);
    }
    // Other bands shift half a cell down or left for iidBelow, or up or right for iidAbove, so the
    // outline sits on their boundary.
    TRect r = band.BlockRect;
    if (band.Horizontal)
        r.Offset(0, below ? half : -half);
    else
        r.Offset(below ? -half : half, 0);
    return r;
}

// -- hit tests ----------------------------------------------------------------

TgPlotLayoutObject *TgPlotLayoutViewer::GetMouseOverBlock(int X, int Y) const
{
    const TgPlotLayoutManager *m = LayoutManager();
    if (!m)
        return nullptr;
    // The first match in manager order wins; markers are skipped, but the data view itself, whose
    // rectangle is the data view's, can be returned, so callers reject it.
    for (int i = 0; i < m->Count(); ++i) {
        TgPlotLayoutObject *o = m->GetItem(i);
        if (!Is<TgPlotDataViewLayout>(o) && o->LayoutRect().Contains(X, Y))
            return o;
    }
    return nullptr;
}

TBlockObject *TgPlotLayoutViewer::GetMouseOverBlock2(int X, int Y) const
{
    // The first match in FBlockList order wins, which is the order BuildBands added the bands.
    for (const auto &band : FBlockList) {
        const TRect &r = band->BlockRect;
        if (!r.Contains(X, Y))
            continue;
        // The upper half of the outermost top band takes no drop, so nothing lands beyond it.
        if (band->IsToolBar && Y < (r.Top + r.Bottom) / 2)
            continue;
        if (band->IsDataView) {
            // The data view's bands react only within one cell of their edges, so the middle of
            // the data view targets nothing.
            const bool nearEdge = band->Horizontal ? (Y < r.Top + FCellWidth || Y >= r.Bottom - FCellWidth)
                                                   : (X < r.Left + FCellWidth || X >= r.Right - FCellWidth);
            if (!nearEdge)
                continue;
        }
        return band.get();
    }
    return nullptr;
}

// Returns the first object in the manager, other than Object, that shares the band's orientation
// and band; for the data view's bands this can be the marker of that orientation, since the other
// marker and the data view are skipped.
TgPlotLayoutObject *TgPlotLayoutViewer::FindRowObject(TgPlotLayoutObject *Object, const TBlockObject &Band) const
{
    const TgPlotLayoutManager *m = LayoutManager();
    for (int i = 0; i < m->Count(); ++i) {
        TgPlotLayoutObject *o = m->GetItem(i);
        if (o == Object || Is<TgPlotDataView>(o))
            continue;
        if (Band.Horizontal ? Is<TgPlotDataViewVert>(o) : Is<TgPlotDataViewHorz>(o))
            continue;
        if (o->Horizontal() == Band.Horizontal && m->BandOf(o) == Band.Band)
            return o;
    }
    return nullptr;
}

// -- mouse --------------------------------------------------------------------

void TgPlotLayoutViewer::gMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    LetGoOfGone();
    // Only the left button drags; the right one is the popup's.
    if (!LayoutManager() || Button != mbLeft)
        return;
    if (FCellWidth == 0)
        CalcLayout(Canvas()); // pressed before the first paint
    TgPlotLayoutObject *o = GetMouseOverBlock(X, Y);
    // Presses on the data view or on a toolbar start nothing; this viewer does not move toolbars.
    if (!o || Is<TgPlotDataView>(o) || Is<TgPlotToolBar>(o))
        return;
    FSelectedObject.Set(o);
    FMouseIsDown = true;
    FMouseDownX = X;
    FMouseDownY = Y;
    if (!Shift.Contains(ssLeft))
        FInsertDirection = iidMerge;
    // The end found by the hover is only trusted on the block pressed.
    if (FResizeBlock.Get() == o) {
        FEditMode = ilemSize;
        // The span at press time is the base to which every SizeTo adds its offset.
        FMouseDownStartPercent = o->StartPercent();
        FMouseDownStopPercent = o->StopPercent();
    } else {
        FEditMode = ilemDrag;
    }
    InvalidateNow();
}

void TgPlotLayoutViewer::gMouseMove(TShiftState Shift, int X, int Y)
{
    LetGoOfGone();
    TCursor cursor = crDefault;
    // While a drag is held without the left button, a move only resets the cursor and leaves the
    // target as it was.
    if (!Shift.Contains(ssLeft) && FEditMode == ilemDrag) {
        SetCursor(cursor);
        return;
    }
    if (LayoutManager()) {
        // The target and the swap partner are found afresh on every move.
        FOverLayoutObject.Set(nullptr);
        FDragOverRefBlock = nullptr;
        TgPlotLayoutObject *o = GetMouseOverBlock(X, Y);
        TBlockObject *band = GetMouseOverBlock2(X, Y);
        if (FEditMode == ilemNone)
            HoverEnds(o, X, Y, cursor);
        else if (FEditMode == ilemDrag && FMouseIsDown)
            DragOver(o, band, X, Y);
        else if (FEditMode == ilemSize && FMouseIsDown)
            SizeTo(X, Y);
    }
    SetCursor(cursor);
    InvalidateNow();
}

void TgPlotLayoutViewer::HoverEnds(TgPlotLayoutObject *Object, int X, int Y, TCursor &Cursor)
{
    FResizeBlock.Set(nullptr);
    if (!Object || !IsSizable(Object))
        return;
    const TRect r = Object->LayoutRect();
    const bool horizontal = Object->Horizontal();
    // Percent counts rightwards and upwards: the left or bottom end is the start.
    const int at = horizontal ? X : Y;
    // The start end is checked first, so on a block narrower than 12 pixels a pointer near both
    // ends grabs the start; with the left end at 100, X 104 grabs the start.
    if (std::abs((horizontal ? r.Left : r.Bottom) - at) <= EndGrip)
        FSizingSide = ilssStart;
    else if (std::abs((horizontal ? r.Right : r.Top) - at) <= EndGrip)
        FSizingSide = ilssStop;
    else
        return;
    Cursor = horizontal ? crSizeWE : crSizeNS;
    FResizeBlock.Set(Object);
}

void TgPlotLayoutViewer::DragOver(TgPlotLayoutObject *Object, TBlockObject *Band, int X, int Y)
{
    TgPlotLayoutObject *sel = SelectedObject();
    const TgPlotLayoutManager *m = LayoutManager();
    // A swap partner shares the selected block's orientation and band; dropping on it swaps the
    // two spans.
    if (Object && !Is<TgPlotDataView>(Object) && Object != sel && Object->Horizontal() == sel->Horizontal() &&
        m->BandOf(Object) == m->BandOf(sel))
        FOverLayoutObject.Set(Object);
    // Axes keep their orientation.
    if (!Band || (Is<TgPlotAxis>(sel) && Band->Horizontal != sel->Horizontal()))
        return;
    FDragOverRefBlock = Band;
    TgPlotLayoutObject *row = FindRowObject(sel, *Band);
    if (!row)
        return; // an empty row keeps the direction it had
    const TRect &r = Band->BlockRect;
    const int h = r.Height(), w = r.Width();
    if (Band->IsToolBar) {
        // Nothing goes beyond the outermost band: over its lower part a new
        // band below it, its lowest third only for a block that may share it.
        if (!MayShareBand(sel, row) || Y > r.Top + 2 * h / 3)
            FInsertDirection = iidBelow;
        else
            FDragOverRefBlock = nullptr;
    } else if (MayShareBand(sel, row)) {
        if (Band->Horizontal) {
            // Thirds: with h 18 and top 100, Y above 112 gives iidBelow, above 106 a merge, and
            // otherwise iidAbove; vertical thirds run below, merge, above from left to right.
            FInsertDirection = Y > r.Top + 2 * h / 3 ? iidBelow : Y > r.Top + h / 3 ? iidMerge : iidAbove;
        } else {
            FInsertDirection = X < r.Left + w / 3 ? iidBelow : X < r.Left + 2 * w / 3 ? iidMerge : iidAbove;
        }
    } else if (Band->Horizontal) {
        // Blocks that cannot share get only halves: the half nearer the bottom or left inserts
        // below, the other above.
        FInsertDirection = Y > r.Top + h / 2 ? iidBelow : iidAbove;
    } else {
        FInsertDirection = X < r.Left + w / 2 ? iidBelow : iidAbove;
    }
}

void TgPlotLayoutViewer::SizeTo(int X, int Y)
{
    TgPlotLayoutObject *o = SelectedObject();
    // The data view's length is the scale for every kind of block.
    const int length = o->Horizontal() ? FDataViewWidth : FDataViewHeight;
    if (length <= 0)
        return;
    const int offset = o->Horizontal() ? X - FMouseDownX : FMouseDownY - Y;
    // Offsets are measured from the press, upward for vertical blocks, and snapped: 23 pixels over
    // 400 is 5.75 percent, 4.6 steps, rounded to 5 steps, so 6.25 percent.
    const double percent = RoundHalfEven(offset * 100.0 / length / SizeStep) * SizeStep;
    // The setters clamp to 0..100 and keep the other end at least 1 away.
    if (FSizingSide == ilssStart)
        o->SetStartPercent(FMouseDownStartPercent + percent);
    else
        o->SetStopPercent(FMouseDownStopPercent + percent);
}

void TgPlotLayoutViewer::gMouseUp(TMouseButton, TShiftState, int, int)
{
    FMouseIsDown = false;
    // A block destroyed during the drag ends the edit here, which empties SelectedObject so
    // nothing is applied.
    LetGoOfGone();
    // OnChange may free the viewer.
    const bool outlived = Outlives([this] {
        if (!LayoutManager() || !SelectedObject())
            return;
        if (FEditMode == ilemDrag && FDragOverRefBlock) {
            Drop();
        } else if (FEditMode == ilemSize && FResizeBlock.Get()) {
            // The side lists are keyed by the start.
            LayoutManager()->RebuildSideLists();
            DoViewerChange();
        }
    });
    // EndEdit touches members, so it runs only if the viewer survived.
    if (outlived)
        EndEdit();
}

void TgPlotLayoutViewer::CaptureChanged(TControl *NewCapture)
{
    TgCustomComponent::CaptureChanged(NewCapture);
    // Losing the mouse capture mid-edit abandons the edit without applying it.
    if (NewCapture != this && (FMouseIsDown || FEditMode != ilemNone)) {
        FMouseIsDown = false;
        EndEdit();
    }
}

void TgPlotLayoutViewer::EndEdit()
{
    // Clears every state a press or move set, so the next move starts in hover mode.
    FEditMode = ilemNone;
    SetCursor(crDefault);
    FOverLayoutObject.Set(nullptr);
    FDragOverRefBlock = nullptr;
    FSelectedObject.Set(nullptr);
    FResizeBlock.Set(nullptr);
    InvalidateNow();
}

// -- drops --------------------------------------------------------------------

void TgPlotLayoutViewer::Drop()
{
    TgPlotLayoutObject *sel = SelectedObject();
    const TBlockObject &band = *FDragOverRefBlock;
    // A swap partner takes precedence over the band under the mouse; only the spans are exchanged,
    // since both blocks share a band.
    if (FOverLayoutObject.Get()) {
        SwapObjects();
        DoViewerChange();
        return;
    }
    TgPlotLayoutObject *row = FindRowObject(sel, band);
    // A band of the other orientation moves the block across instead of merging or inserting in
    // place.
    if (band.Horizontal != sel->Horizontal()) {
        if (sel->Horizontal())
            MoveToVertical(row);
        else
            MoveToHorizontal(row);
        DoViewerChange();
        return;
    }
    if (FInsertDirection == iidMerge) {
        MergeIntoRow(row);
        DoViewerChange();
    } else if (row) {
        LayoutManager()->RemoveZOrder(sel);
        LayoutManager()->InsertZOrder(sel, row->ZOrder(), FInsertDirection);
        sel->SetStartStopPercent(0, 100);
        DoViewerChange();
    }
}

void TgPlotLayoutViewer::SwapObjects()
{
    TgPlotLayoutObject *a = SelectedObject(), *b = FOverLayoutObject.Get();
    // A's span is saved first, because setting it overwrites it.
    const double start = a->StartPercent(), stop = a->StopPercent();
    a->SetStartStopPercent(b->StartPercent(), b->StopPercent());
    b->SetStartStopPercent(start, stop);
}

// The row's blocks and then the dropped one share the band in equal parts.
void TgPlotLayoutViewer::MergeIntoRow(TgPlotLayoutObject *RowObject)
{
    TgPlotLayoutObject *sel = SelectedObject();
    TgPlotLayoutManager *m = LayoutManager();
    const TBlockObject &band = *FDragOverRefBlock;
    std::vector<TgPlotLayoutObject *> row;
    for (int i = 0; i < m->Count(); ++i) {
        TgPlotLayoutObject *o = m->GetItem(i);
        if (o != sel && !IsDataViewKind(o) && o->Horizontal() == band.Horizontal && m->BandOf(o) == band.Band)
            row.push_back(o);
    }
    row.push_back(sel);
    // Example: three blocks in the band plus the dropped one give four quarters, 0..25 through
    // 75..100, with the dropped block last.
    const double share = 100.0 / static_cast<double>(row.size());
    for (size_t k = 0; k < row.size(); ++k)
        row[k]->SetStartStopPercent(share * static_cast<double>(k), share * static_cast<double>(k + 1));
    if (!RowObject)
        return;
    // Leaving a band of its own closes it, so no empty band stays behind.
    m->RemoveZOrder(sel);
    // The row's z-order is read after the removal, which may have lowered it by one; the spans set
    // above keep the dropped block clear of the row's blocks, so they do not stop the merge.
    m->InsertZOrder(sel, RowObject->ZOrder(), iidMerge);
}

void TgPlotLayoutViewer::MoveToVertical(TgPlotLayoutObject *RowObject)
{
    MoveAcross(RowObject, false);
}

void TgPlotLayoutViewer::MoveToHorizontal(TgPlotLayoutObject *RowObject)
{
    MoveAcross(RowObject, true);
}

void TgPlotLayoutViewer::MoveAcross(TgPlotLayoutObject *RowObject, bool Horizontal)
{
    TgPlotLayoutObject *sel = SelectedObject();
    // Removal runs before the turn, while the block still has the orientation of the band it
    // leaves.
    LayoutManager()->RemoveZOrder(sel);
    sel->SetHorizontal(Horizontal);
    // A band whose row holds nothing is placed by its own position.
    const int z = RowObject ? RowObject->ZOrder() : FDragOverRefBlock->ZOrder;
    // The insert direction is the one DragOver last set for this band.
    LayoutManager()->InsertZOrder(sel, z, FInsertDirection);
}

void TgPlotLayoutViewer::DoViewerChange()
{
    if (OnChange)
        OnChange(this);
}
