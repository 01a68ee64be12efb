/*
 * Draws and drives the owner-drawn radio group. The items live in an owned string list whose
 * OnChange reclamps ItemIndex and repaints. Each paint recomputes the layout fields (rows, starts,
 * spacings) from the control's size and font, and ItemCentre and ItemAtPoint read that layout, so
 * hit tests follow the last paint. Mouse and key handlers track a pressed item in FMouseDownIndex,
 * with FMouseIsDown and FKeyIsDown, and commit it through SetItemIndex, which fires the change.
 * Calls that may run user handlers are wrapped in Outlives, and the control is not touched after
 * one reports it freed.
 */
#include "gRadioGroup.h"

#include "Strings.h"
#include "VirtualKeys.h"
#include "gDrawing.h"
#include "gValueChange.h"

#include <cmath>

namespace {

// The sunken ring of a mark, 12 x 12 pixels from (centre X - 5, centre Y - 6):
// the outer edge in button shadow (S) and highlight (H), the inner edge in
// dark shadow (D) and button face (F); dots are left as they are.
const char *const kRing[12] = {
    "....SSSS....", "..SSDDDDSS..", ".SDD....FFH.", ".SD......FH.", "SD........FH", "SD........FH",
    "SD........FH", "SD........FH", ".SD......FH.", ".HFF....FFH.", "..HHFFFFHH..", "....HHHH....",
};

// Maps a ring letter to its colour; any letter other than S, D and F gives the highlight.
TColor RingColour(char C)
{
    switch (C) {
    case 'S': return clBtnShadow;
    case 'D': return cl3DDkShadow;
    case 'F': return clBtnFace;
    default: return clBtnHighlight;
    }
}

} // namespace

TgRadioGroup::TgRadioGroup(TComponent *AOwner) : TgCustomComponent(AOwner), FItems(std::make_unique<TStringList>())
{
    SetParentFont(false);
    SetTabStop(true);
    SetTransparent(true);
    // Hooked before any item exists, so every later edit of the list reclamps ItemIndex and
    // repaints.
    FItems->OnChange = [this](TObject *) { ItemsChanged(); };
    SetCaption(QStringLiteral("Radio Group"));
    // Only the size is set; the position stays as it is.
    SetBounds(Left(), Top(), 97, 17);
}

TgRadioGroup::~TgRadioGroup() = default;

// -- properties -------------------------------------------------------------

TStrings *TgRadioGroup::Items() const
{
    return FItems.get();
}

void TgRadioGroup::SetItems(TStrings *Value)
{
    FItems->Assign(Value);
}

int TgRadioGroup::Count() const
{
    return FItems->Count();
}

void TgRadioGroup::SetItemIndex(int Value)
{
    // With no items Count - 1 is -1, so every value becomes -1; 7 with 3 items gives 2. An
    // unchanged result fires nothing.
    const int a = std::clamp(Value, -1, Count() - 1);
    if (a == FItemIndex)
        return;
    FItemIndex = a;
    // The pressed index follows, so while an arrow key is held the new item draws pressed.
    FMouseDownIndex = a;
    InvalidateChange();
    DoChange();
}

void TgRadioGroup::SetColumns(int Value)
{
    if (Value <= 0 || Value == FColumns)
        return;
    FColumns = Value;
    InvalidateChange();
}

void TgRadioGroup::ItemsChanged()
{
    // Only clamps and fires no change, even when the index moves, e.g. from 4 to 1 when the list
    // shrinks to two items.
    FItemIndex = std::clamp(FItemIndex, -1, Count() - 1);
    InvalidateChange();
}

void TgRadioGroup::TextChanged()
{
    TgCustomComponent::TextChanged();
    InvalidateChange();
}

void TgRadioGroup::FontChanged()
{
    // The base handler may free the control, so ItemsChanged, which repaints, runs only if it
    // survived.
    if (Outlives([this] { TgCustomComponent::FontChanged(); })) // a child's OnResize may free it
        ItemsChanged();
}

void TgRadioGroup::DoChange()
{
    FireValueChange(this, aliveToken_, QStringLiteral("ItemIndex"), OnChange, OnChangeUser);
}

// -- layout and painting ----------------------------------------------------

TPoint TgRadioGroup::ItemCentre(int Index) const
{
    // Items fill columns top to bottom: with FMaxRows 3, index 4 is row 1, column 1. The max
    // guards against FMaxRows 0 before any paint that laid out items.
    const int row = Index % std::max(FMaxRows, 1);
    const int column = Index / std::max(FMaxRows, 1);
    return {FItemsColStart + int(std::nearbyint(column * FItemsColSpacing)),
            FItemsRowStart + int(std::nearbyint(row * FItemsRowSpacing))};
}

int TgRadioGroup::ItemAtPoint(int X, int Y) const
{
    // Marks less than a pixel apart cannot be told apart (nor divided by).
    if (FItemsRowSpacing < 1 || (FColumns > 1 && FItemsColSpacing < 1))
        return -1;
    // Rounds to the nearest row centre, so a point within half a spacing of a centre picks that
    // row.
    const int row = int(std::nearbyint((Y - FItemsRowStart) / FItemsRowSpacing));
    int index = row;
    if (FColumns > 1) {
        // Truncates after a 6-pixel shift, so a column begins 6 pixels left of its mark centre:
        // with start 14 and spacing 50, X = 60 gives trunc(52 / 50) = 1.
        const int column = int(std::trunc((X - FItemsColStart + 6) / FItemsColSpacing));
        // Checked here because row + column * FMaxRows could otherwise land on a valid index in
        // another column.
        if (row < 0 || row >= FMaxRows || column < 0 || column >= FColumns)
            return -1;
        index = row + column * FMaxRows;
    }
    // With one column only the row is checked, against the item count; a negative row answers -1.
    return index >= 0 && index < Count() ? index : -1;
}

void TgRadioGroup::DrawMark(TCanvas *Canvas, int Index, TPoint Centre)
{
    const int cx = Centre.X, cy = Centre.Y;
    // An item draws pressed only while the mouse or a key is down on it.
    const bool pressed = (FMouseIsDown || FKeyIsDown) && Index == FMouseDownIndex;
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(pressed ? clBtnFace : clWhite);
    // The square inner fill comes first; the ring drawn over it paints its edges.
    Canvas->FillRect(TRect(cx - 3, cy - 4, cx + 5, cy + 4));
    for (int y = 0; y < 12; ++y) {
        // Each table row is drawn as runs of equal characters, one FillRect per run, from cx - 5 +
        // x up to but excluding cx - 5 + run, one pixel high; dot runs are skipped.
        for (int x = 0; x < 12;) {
            const char c = kRing[y][x];
            int run = x;
            while (run < 12 && kRing[y][run] == c)
                ++run;
            if (c != '.') {
                Canvas->Brush()->SetColor(RingColour(c));
                Canvas->FillRect(TRect(cx - 5 + x, cy - 6 + y, cx - 5 + run, cy - 5 + y));
            }
            x = run;
        }
    }
}

void TgRadioGroup::PaintToCanvas(TCanvas *Canvas)
{
    DrawBackGround(Canvas, BackGroundColor());
    Canvas->SetFont(Font());
    const int cw = Canvas->TextWidth(QStringLiteral("A"));
    const int th = Canvas->TextHeight(QStringLiteral("ABC"));
    const int h = th / 2;
    const int w = Width(), hh = Height();

    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetColor(clBtnShadow);
    // The frame starts half a text height down, so the caption drawn from the top straddles its
    // upper edge; shadow lines with highlight lines one pixel inside give the etched look.
    Canvas->Polyline({{0, h}, {w - 2, h}, {w - 2, hh - 2}, {0, hh - 2}, {0, h}});
    Canvas->Pen()->SetColor(clBtnHighlight);
    Canvas->Polyline({{1, h + 1}, {w - 2, h + 1}});
    Canvas->Polyline({{1, h + 1}, {1, hh - 1}});
    Canvas->Polyline({{w - 1, h + 1}, {w - 1, hh - 1}});
    Canvas->Polyline({{w - 1, hh - 1}, {0, hh - 1}});

    // The caption starts one character width in and blanks the frame behind it.
    TRect caption(cw, 0, cw + Canvas->TextWidth(Caption()), Canvas->TextHeight(Caption()));
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clWindow);
    Canvas->FillRect(caption);
    Canvas->Brush()->SetStyle(bsClear);
    DrawTextWithFlags(Canvas, Caption(), caption, itfLeft | itfVCenter, Enabled(), BackGroundColor());

    const int count = Count();
    // With no items the layout keeps its last values; ItemAtPoint still answers -1, as no index is
    // below Count.
    if (count == 0)
        return;
    // Count divided by columns, rounded up: 7 items in 3 columns give 3 rows, filled 3, 3, 1.
    // SetColumns keeps FColumns at 1 or more.
    FMaxRows = count / FColumns + (count % FColumns != 0 ? 1 : 0);
    // Integer division, so the spacing is whole pixels: height 100 and text height 16 give (100 -
    // 16 - 4) / 3 = 26 for three rows, and the first centre at 16 + 13 = 29.
    FItemsRowSpacing = (hh - th - th / 4) / FMaxRows;
    FItemsRowStart = th + int(std::nearbyint(FItemsRowSpacing / 2));
    FItemsColStart = 14;
    // Also integer division: width 200 in 2 columns gives 93, centres at 14 and 107.
    FItemsColSpacing = (w - 14) / FColumns;

    for (int i = 0; i < count; ++i) {
        const TPoint c = ItemCentre(i);
        DrawMark(Canvas, i, c);
        const QString text = FItems->Get(i);
        const int ith = Canvas->TextHeight(text);
        // The text starts 12 pixels right of the mark centre.
        TRect r(c.X + 12, c.Y - ith / 2, c.X + 12 + Canvas->TextWidth(text), c.Y + ith / 2);
        const TRect textRect = r;
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->Font()->SetColor(Font()->Color());
        DrawTextWithFlags(Canvas, text, r, itfLeft | itfVCenter | itfNoClip, Enabled(), BackGroundColor());
        if (i == FItemIndex) {
            Canvas->Pen()->SetColor(clBlack);
            Canvas->Brush()->SetStyle(bsSolid);
            Canvas->Brush()->SetColor(clBlack);
            Canvas->Ellipse(c.X - 1, c.Y - 2, c.X + 3, c.Y + 2);
        }
        // The focus rectangle follows the pressed item while the mouse is down, otherwise the
        // selected one.
        const int focused = FMouseIsDown ? FMouseDownIndex : FItemIndex;
        if (HasFocus() && i == focused) {
            Canvas->Font()->SetColor(clWhite);
            Canvas->Brush()->SetStyle(bsSolid);
            Canvas->Brush()->SetColor(clBlack);
            DrawFocusRectangle(Canvas, TRect(textRect.Left - 1, textRect.Top - 1, textRect.Right + 1, textRect.Bottom + 3));
        }
    }
}

// -- input ------------------------------------------------------------------

void TgRadioGroup::IsWantedKey(Word &Key, int &Result)
{
    // VK_LEFT .. VK_DOWN holds exactly the four arrow keys.
    if (Key >= VK_LEFT && Key <= VK_DOWN)
        Result = 1;
}

void TgRadioGroup::gKeyDown(Word &Key, TShiftState)
{
    FKeyIsDown = true;
    const int count = Count();
    int next = FItemIndex;
    if (Key == VK_RIGHT || Key == VK_DOWN) {
        Key = 0;
        // Wraps: with three items, 2 goes to 0; from -1 it goes to 0. With no items SetItemIndex
        // clamps 0 back to -1 and nothing changes.
        next = FItemIndex + 1 >= count ? 0 : FItemIndex + 1;
    } else if (Key == VK_LEFT || Key == VK_UP) {
        Key = 0;
        // From -1 this gives -2, which SetItemIndex clamps back to -1, so nothing changes.
        next = FItemIndex - 1;
        if (FItemIndex == 0)
            next = count - 1;
    } else {
        // Other keys only repaint and stay in Key.
        InvalidateChange();
        return;
    }
    // The key handler runs with UserGenerated set.
    if (Outlives([&] { SetItemIndex(next); }))
        InvalidateChange();
}

void TgRadioGroup::gKeyUp(Word &, TShiftState)
{
    FKeyIsDown = false;
    InvalidateChange();
}

void TgRadioGroup::gMouseDown(TMouseButton Button, TShiftState, int X, int Y)
{
    if (Button != mbLeft)
        return;
    // If focusing freed the control, nothing more is touched.
    if (CanFocus() && !Outlives([this] { SetFocus(); })) // OnEnter may free the control
        return;
    FMouseIsDown = true;
    // A press between items gives -1: nothing draws pressed and the release selects nothing.
    FMouseDownIndex = ItemAtPoint(X, Y);
    InvalidateChange();
}

void TgRadioGroup::gMouseMove(TShiftState, int X, int Y)
{
    if (!FMouseIsDown)
        return;
    FMouseDownIndex = ItemAtPoint(X, Y);
    InvalidateChange();
}

void TgRadioGroup::gMouseUp(TMouseButton, TShiftState, int X, int Y)
{
    if (!FMouseIsDown)
        return;
    // Repaints and clears the press before SetItemIndex, whose handlers may free the control;
    // nothing follows that call.
    InvalidateChange();
    FMouseIsDown = false;
    // Only a release over the item that was pressed selects, and only while UserGenerated() holds.
    if (UserGenerated() && FMouseDownIndex >= 0 && FMouseDownIndex < Count() &&
        ItemAtPoint(X, Y) == FMouseDownIndex)
        SetItemIndex(FMouseDownIndex);
}

void TgRadioGroup::DoKillFocus()
{
    // Drops any half-done press, so no item stays drawn pressed.
    FMouseIsDown = false;
    FKeyIsDown = false;
    InvalidateChange();
    TgCustomComponent::DoKillFocus();
}

void TgRadioGroup::DoSetFocus()
{
    TgCustomComponent::DoSetFocus();
    InvalidateNow();
}

// -- published --------------------------------------------------------------

const TPublishedClass *TgRadioGroup::StaticPublished()
{
    using C = TgRadioGroup;
    // Built once, on top of TgComponent's list; the last argument of Integer and Bool matches each
    // field's initial value.
    static const TPublishedClass info =
        TPublishedBuilder<C>(TgComponent::StaticPublished())
            .String("Caption", [](C *c) { return c->Caption(); }, [](C *c, const QString &v) { c->SetCaption(v); })
            .Object("Font", [](C *c) { return c->Font(); })
            .Object("Items", [](C *c) { return c->Items(); })
            .Integer("ItemIndex", &C::ItemIndex, &C::SetItemIndex, 0)
            .Integer("Columns", &C::Columns, &C::SetColumns, 1)
            .Integer("BackGroundColor", &C::BackGroundColor, &C::SetBackGroundColor, clBtnFace)
            .Bool("TabStop", &C::TabStop, &C::SetTabStop, true)
            .Build();
    return &info;
}

const TPublishedClass *TgRadioGroup::PublishedClass() const
{
    return StaticPublished();
}
