/*
 * Lays out and draws a grid of text cells inside a plot. Columns are owned objects carrying title,
 * colours, alignment and width. Each row is one string whose lines are its cells. Both Draw and
 * GetRequiredSpace run CalcLayout first. CalcLayout measures the two fonts on the canvas, derives
 * margins, row height and column widths from them, and decides how many rows fit. It then clamps
 * the window of shown rows and places the two child scroll buttons. The buttons only move
 * FItemViewStartIndex, and the next layout turns that into a valid window.
 */
#include "gPlotTable.h"

#include "Canvas.h"
#include "Exceptions.h"
#include "Font.h"
#include "gDrawing.h"
#include "gPlotObjectHost.h"
#include "gPlotOwner.h"
#include "gPlotTableButton.h"
#include "gPlotTableColumn.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// Matches the button rectangles set in CalcLayout, which run from 5 to 22 pixels right of the
// grid.
constexpr int kButtonWidth = 17;

// Title and cell flags: single line, vertically centred, then the side.
constexpr unsigned kCellFlags[] = {itfSingleLine | itfVCenter | itfCenter, itfSingleLine | itfVCenter | itfLeft,
                                   itfSingleLine | itfVCenter | itfRight};

} // namespace

TgPlotTable::TgPlotTable(TComponent *AOwner, TNotifyEvent AOnChange, TNotifyEvent AOnInsert,
                         TNotifyEvent AOnRemove, TNotifyEvent AOnRename)
    : TgPlotLayoutObject(AOwner, std::move(AOnChange), std::move(AOnInsert), std::move(AOnRemove),
                         std::move(AOnRename)),
      FUpButton(std::make_unique<TgPlotTableButton>(AOwner, nullptr, nullptr, nullptr, nullptr)),
      FDownButton(std::make_unique<TgPlotTableButton>(AOwner, nullptr, nullptr, nullptr, nullptr)),
      FDataFont(std::make_unique<TFont>()), FColumnTitlesFont(std::make_unique<TFont>())
{
    FUpButton->SetName(QStringLiteral("PlotTableUpButton"));
    FDownButton->SetName(QStringLiteral("PlotTableDownButton"));
    FDownButton->Up = false;
    // Both buttons are drawn by this table's Draw, so their repaint requests are routed to an
    // immediate invalidate of the table.
    for (TgPlotTableButton *button : {FUpButton.get(), FDownButton.get()}) {
        button->SetTimerEnabled(true);
        button->OnInvalidate = [this](TObject *) { NotifyInvalidateNow(); };
    }
    FUpButton->OnClick = [this](TObject *S) { ScrollUp(S); };
    FDownButton->OnClick = [this](TObject *S) { ScrollDown(S); };
    FDataFont->SetColor(clWhite);
    FDataFont->SetStyle(TFontStyles{fsBold});
    FColumnTitlesFont->SetColor(0xFFFF00);
    FColumnTitlesFont->SetStyle(TFontStyles{fsBold});
    // Font edits, including those made through SetDataFont and SetColumnTitlesFont, reach the
    // owner as a change of the table.
    FDataFont->OnChange = [this](TObject *) { DoChange(); };
    FColumnTitlesFont->OnChange = [this](TObject *) { DoChange(); };
}

TgPlotTable::~TgPlotTable()
{
    AnnounceRemoval();
}

// A new column copies the current font colours into its own fields. Draw uses the column's
// colours, so later font colour edits do not recolour columns that already exist.
int TgPlotTable::AddColumn(const QString &Title)
{
    auto column = std::make_unique<TgPlotTableColumn>();
    column->Title = Title;
    column->TitleFontColor = FColumnTitlesFont->Color();
    column->DataFontColor = FDataFont->Color();
    FColumnList.push_back(std::move(column));
    return ColumnCount() - 1;
}

// Out-of-range indices raise through ThrowListIndexError rather than returning null.
TgPlotTableColumn *TgPlotTable::Column(int Index) const
{
    if (Index < 0 || Index >= ColumnCount())
        ThrowListIndexError(Index);
    return FColumnList[static_cast<size_t>(Index)].get();
}

void TgPlotTable::DeleteColumn(int Index)
{
    // Called only for its index check, so a bad index raises before the erase.
    Column(Index);
    FColumnList.erase(FColumnList.begin() + Index);
}

void TgPlotTable::RemoveAllColumns()
{
    FColumnList.clear();
}

// An empty row reads as all empty cells, because GetCellText pads to the column count.
int TgPlotTable::AddRow()
{
    FRowDataList << QString();
    DoChange();
    return RowCount() - 1;
}

void TgPlotTable::DeleteRow(int Index)
{
    if (Index < 0 || Index >= RowCount())
        ThrowListIndexError(Index);
    FRowDataList.removeAt(Index);
    DoChange();
}

void TgPlotTable::RemoveAllRows()
{
    FRowDataList.clear();
    DoChange();
}

void TgPlotTable::SetRowText(int Index, const QString &Text)
{
    if (Index < 0 || Index >= RowCount())
        ThrowListIndexError(Index);
    // Unchanged text returns early, so no change notification and no redraw follow.
    if (FRowDataList[Index] == Text)
        return;
    FRowDataList[Index] = Text;
    DoChange();
}

QString TgPlotTable::GetCellText(int Column, int Row) const
{
    if (Row < 0 || Row >= RowCount())
        ThrowListIndexError(Row);
    // CR LF is tried before a lone CR or LF, so Windows line ends count as one break rather than
    // two.
    QStringList lines = FRowDataList[Row].split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // Missing cells read as empty. For example, "a\r\nb" with three columns gives "a", "b", "".
    // Extra lines beyond the column count remain reachable by index.
    while (lines.size() < ColumnCount())
        lines << QString();
    if (Column < 0 || Column >= lines.size())
        ThrowListIndexError(Column);
    return lines[Column];
}

void TgPlotTable::SetDataFont(TFont *Value) { FDataFont->Assign(Value); }
void TgPlotTable::SetColumnTitlesFont(TFont *Value) { FColumnTitlesFont->Assign(Value); }

// Only moves the start index and triggers no change; the next CalcLayout recomputes the stop
// index.
void TgPlotTable::ScrollUp(TObject *)
{
    if (FItemViewStartIndex > 0)
        --FItemViewStartIndex;
}

void TgPlotTable::ScrollDown(TObject *)
{
    // May move the start past a full window. For example, with 10 rows and 4 shown, start 8 is
    // pulled back to 6 by CalcLayout.
    if (FItemViewStartIndex < RowCount() - 1)
        ++FItemViewStartIndex;
}

// When either count is zero, only the required size is reset. The rectangles, window and buttons
// keep the values of the last layout.
void TgPlotTable::CalcLayout(TCanvas *Canvas)
{
    if (RowCount() == 0 || ColumnCount() == 0) {
        FRequiredWidth = FRequiredHeight = 0;
        return;
    }
    const TRect R = DrawRect();
    Canvas->Font()->Assign(FColumnTitlesFont.get());
    const int wt = Canvas->TextWidth(QStringLiteral("0")), ht = Canvas->TextHeight(QStringLiteral("0"));
    // Margins scale with the title font's "0" cell: top and bottom in heights, left and right in
    // widths. With a height of 12 and FMarginTop 1, the top margin is 12 pixels.
    const int top = RoundHalfEven(ht * FMarginTop), bottom = RoundHalfEven(ht * FMarginBottom);
    const int left = RoundHalfEven(wt * FMarginLeft), right = RoundHalfEven(wt * FMarginRight);
    FGridRect = TRect(R.Left + left, R.Top + top, R.Right - right, R.Bottom - bottom);
    FTitleRect = TRect(FGridRect.Left, FGridRect.Top, FGridRect.Right, FGridRect.Top + (FColumnTitlesVisible ? ht : 0));
    FTitleCharWidth = wt;

    Canvas->Font()->Assign(FDataFont.get());
    const int wd = Canvas->TextWidth(QStringLiteral("0")), hd = Canvas->TextHeight(QStringLiteral("0"));
    FDataCharWidth = wd;
    // A row spacing of -1 or less would make rows of no height: at least 1.
    FRowHeight = std::max(1, hd + RoundHalfEven(hd * FRowSpacing));

    FRequiredHeight = top + bottom + FTitleRect.Height();
    int n = RowCount();
    // A RowsMax of 0 means no limit. With 10 rows and RowsMax 4, the grid is sized for 4 rows.
    if (FRowsMax != 0 && FRowsMax < n)
        n = FRowsMax;
    FGridRect.Bottom = FTitleRect.Bottom + n * FRowHeight;
    FRequiredHeight += n * FRowHeight;

    FRequiredWidth = left + right;
    int gridWidth = 0;
    for (const auto &column : FColumnList) {
        if (!column->Visible)
            continue;
        if (column->AutoSize) {
            Canvas->Font()->Assign(FColumnTitlesFont.get());
            // An auto-sized width is the widest text plus one character plus FColumnSpacing
            // characters, in each text's own font. With a title 40 wide, wt 7 and spacing 2, this
            // gives 40 + 7 + 14 = 61. Every row is measured, not just the shown ones.
            int w = RoundHalfEven(Canvas->TextWidth(column->Title) + wt + wt * FColumnSpacing);
            Canvas->Font()->Assign(FDataFont.get());
            // The index is recovered from the element address because GetCellText needs it.
            const int c = static_cast<int>(&column - &FColumnList.front());
            for (int row = 0; row < RowCount(); ++row)
                w = std::max(w, RoundHalfEven(Canvas->TextWidth(GetCellText(c, row)) + wd + wd * FColumnSpacing));
            column->WidthPixels = w;
            // Width is stored back in whole data-font characters, rounded down.
            column->Width = wd > 0 ? w / wd : 0;
        } else {
            // A fixed width counts data-font characters, e.g. 8 characters at 7 pixels give 56.
            column->WidthPixels = RoundHalfEven(column->Width * wd);
        }
        gridWidth += column->WidthPixels;
    }
    FRequiredWidth += gridWidth;
    FGridRect.Right = FGridRect.Left + gridWidth;

    // When the grid would cross the bottom margin, n shrinks to the rows that fit, never below 0.
    // For example, 100 pixels below the titles with rows of 18 fit 5 rows.
    if (R.Bottom - bottom < FGridRect.Bottom) {
        n = std::max(0, (R.Bottom - bottom - FTitleRect.Bottom) / FRowHeight);
        FGridRect.Bottom = FTitleRect.Bottom + n * FRowHeight;
    }
    if (n < RowCount()) {
        FUpButton->SetVisible(true);
        FDownButton->SetVisible(true);
        // Buttons of a disabled table are shown but not placed, and take no width.
        if (Enabled()) {
            // The buttons are centred on the first and last shown rows, 17 pixels square.
            const int c1 = FTitleRect.Bottom + FRowHeight / 2;
            const int c2 = FTitleRect.Bottom + n * FRowHeight - FRowHeight / 2;
            FUpButton->SetDrawRect(TRect(FGridRect.Right + 5, c1 - 8, FGridRect.Right + 22, c1 + 9));
            FDownButton->SetDrawRect(TRect(FGridRect.Right + 5, c2 - 8, FGridRect.Right + 22, c2 + 9));
            FRequiredWidth += kButtonWidth + 5;
        }
        // Clamps the window into the rows. With 10 rows, n 4 and start 8, stop would be 11, so it
        // becomes 9 and start becomes 6.
        FItemViewStopIndex = FItemViewStartIndex + n - 1;
        if (FItemViewStopIndex > RowCount() - 1) {
            FItemViewStopIndex = RowCount() - 1;
            FItemViewStartIndex = RowCount() - n;
        }
        // Guards against a negative start, which only SetRowDisplayStartIndex can set.
        if (FItemViewStartIndex < 0) {
            FItemViewStartIndex = 0;
            FItemViewStopIndex = n - 1;
        }
    } else {
        FUpButton->SetVisible(false);
        FDownButton->SetVisible(false);
        FItemViewStartIndex = 0;
        FItemViewStopIndex = n - 1;
    }
    // Up is enabled unless the first row is shown; Down is enabled unless the last row is shown.
    FUpButton->SetEnabled(FItemViewStartIndex != 0);
    FDownButton->SetEnabled(FItemViewStopIndex != RowCount() - 1);
}

int TgPlotTable::GetRequiredSpace(TCanvas *Canvas)
{
    CalcLayout(Canvas);
    // A horizontal layout stacks objects vertically, so it asks for height; otherwise it asks for
    // width.
    return Horizontal() ? FRequiredHeight : FRequiredWidth;
}

void TgPlotTable::DrawCell(TCanvas *Canvas, TRect Cell, const QString &Text, TgAlignmentHorizontal Alignment,
                           double Margin, int CharWidth)
{
    // The margin is counted in characters of the font the cell uses, so 0.5 at 8 pixels gives 4.
    // It applies only to the side the text is aligned to, and a centred cell ignores it.
    const int margin = RoundHalfEven(Margin * CharWidth);
    if (Alignment == iahLeft)
        Cell.Left += margin;
    else if (Alignment == iahRight)
        Cell.Right -= margin;
    // kCellFlags is indexed by the alignment value, so its order must follow the enum.
    DrawTextWithFlags(Canvas, Text, Cell, kCellFlags[Alignment], true, FGridBackGroundColor);
}

void TgPlotTable::Draw(TCanvas *Canvas, TColor)
{
    if (!Visible() || RowCount() == 0 || ColumnCount() == 0)
        return;
    // Layout is redone on every draw, so the grid follows the canvas and the current scroll
    // position.
    CalcLayout(Canvas);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Pen()->SetStyle(psSolid);
    if (!FGridBackGroundTransparent) {
        Canvas->Brush()->SetColor(FGridBackGroundColor);
        Canvas->FillRect(FGridRect);
    }
    // The count of shown rows, inclusive of both window ends.
    const int shown = FItemViewStopIndex - FItemViewStartIndex + 1;
    if (FGridLinesShow) {
        Canvas->Pen()->SetWidth(1);
        Canvas->Pen()->SetColor(FGridLinesColor);
        int x = FGridRect.Left;
        // One vertical line at the left of each visible column, then one closing line after the
        // last column.
        for (const auto &column : FColumnList) {
            if (!column->Visible)
                continue;
            Canvas->MoveTo(x, FGridRect.Top);
            Canvas->LineTo(x, FGridRect.Bottom);
            x += column->WidthPixels;
        }
        Canvas->MoveTo(x, FGridRect.Top);
        Canvas->LineTo(x, FGridRect.Bottom);
        const auto across = [&](int y) {
            Canvas->MoveTo(FGridRect.Left, y);
            Canvas->LineTo(FGridRect.Right + 1, y);
        };
        across(FGridRect.Top);
        // There are shown + 1 lines: the title's bottom edge, then the bottom of each shown row.
        for (int i = 0; i <= shown; ++i)
            across(FTitleRect.Bottom + i * FRowHeight);
    }
    Canvas->Brush()->SetStyle(bsClear);
    if (FColumnTitlesVisible) {
        Canvas->Font()->Assign(FColumnTitlesFont.get());
        int x = FGridRect.Left;
        for (const auto &column : FColumnList) {
            if (!column->Visible)
                continue;
            Canvas->Font()->SetColor(column->TitleFontColor);
            DrawCell(Canvas, TRect(x, FTitleRect.Top, x + column->WidthPixels, FTitleRect.Bottom), column->Title,
                     column->TitleAlignment, column->TitleAlignmentMargin, FTitleCharWidth);
            x += column->WidthPixels;
        }
    }
    Canvas->Font()->Assign(FDataFont.get());
    // The extra RowCount bound covers rows deleted since the last layout.
    for (int row = FItemViewStartIndex; row <= FItemViewStopIndex && row < RowCount(); ++row) {
        const int y = FTitleRect.Bottom + (row - FItemViewStartIndex) * FRowHeight;
        int x = FGridRect.Left;
        // An index loop, because GetCellText takes the column number.
        for (int c = 0; c < ColumnCount(); ++c) {
            const TgPlotTableColumn *column = FColumnList[static_cast<size_t>(c)].get();
            if (!column->Visible)
                continue;
            Canvas->Font()->SetColor(column->DataFontColor);
            DrawCell(Canvas, TRect(x, y, x + column->WidthPixels, y + FRowHeight), GetCellText(c, row),
                     column->DataAlignment, column->DataAlignmentMargin, FDataCharWidth);
            x += column->WidthPixels;
        }
    }
    FUpButton->Draw(Canvas, clBtnFace);
    FDownButton->Draw(Canvas, clBtnFace);
    if (UserSelected()) {
        TRect r = DrawRect();
        // In a horizontal layout the focus frame is inset by 2 pixels at the top and bottom.
        if (Horizontal()) {
            r.Top += 2;
            r.Bottom -= 2;
        }
        DrawFocusRectangle(Canvas, r);
    }
}

void TgPlotTable::NotificationSetFocus(TObject *Sender)
{
    TgPlotLayoutObject::NotificationSetFocus(Sender);
    // When another object reports focus while it is user-selected, this table gives up its own
    // selection. Sender is assumed to be a plot object.
    if (Sender != this && static_cast<TgPlotObject *>(Sender)->UserSelected())
        SetUserSelected(false);
}

bool TgPlotTable::HasPart(const TgPlotObject *Part) const
{
    // The scroll buttons count as parts of this table.
    return Part == FUpButton.get() || Part == FDownButton.get();
}

void TgPlotTable::LetGo()
{
    FUpButton->LetGo();
    FDownButton->LetGo();
    TgPlotLayoutObject::LetGo();
}

TgPlotObject *TgPlotTable::GetMouseOverObject(int X, int Y)
{
    TgPlotLayoutObject::GetMouseOverObject(X, Y);
    // The buttons are checked first. Any other point returns the table itself.
    if (FUpButton->DrawRect().Contains(X, Y))
        return FUpButton.get();
    if (FDownButton->DrawRect().Contains(X, Y))
        return FDownButton.get();
    return this;
}

void TgPlotTable::BuildPopupMenu(TPopupMenu *PopupMenu)
{
    TgPlotLayoutObject::BuildPopupMenu(PopupMenu);
    AddEditMenuItem(PopupMenu);
}

void TgPlotTable::DoMouseUp(const TgPlotMouseData &MouseData)
{
    // A click needs a press on this object and a release inside its rectangle. No host means no
    // click is reported.
    if (FMouseDown && DrawRect().Contains(MouseData.X, MouseData.Y))
        if (IgPlotObjectHost *host = Host())
            host->DoObjectClick(this);
}

const TPublishedClass *TgPlotTable::StaticPublished()
{
    using T = TgPlotTable;
    // Built once, on first call, chained to the base class's published properties. The given
    // defaults match the field initialisers.
    static const TPublishedClass info =
        TPublishedBuilder<T>(TgPlotLayoutObject::StaticPublished())
            .Float("MarginLeft", &T::MarginLeft, &T::SetMarginLeft)
            .Float("MarginRight", &T::MarginRight, &T::SetMarginRight)
            .Float("MarginBottom", &T::MarginBottom, &T::SetMarginBottom)
            .Float("MarginTop", &T::MarginTop, &T::SetMarginTop)
            .Bool("GridBackGroundTransparent", &T::GridBackGroundTransparent, &T::SetGridBackGroundTransparent, false)
            .Integer("GridBackGroundColor", &T::GridBackGroundColor, &T::SetGridBackGroundColor, 0x808080)
            .Bool("GridLinesShow", &T::GridLinesShow, &T::SetGridLinesShow)
            .Integer("GridLinesColor", &T::GridLinesColor, &T::SetGridLinesColor)
            .Float("ColumnSpacing", &T::ColumnSpacing, &T::SetColumnSpacing)
            .Float("RowSpacing", &T::RowSpacing, &T::SetRowSpacing)
            .Integer("RowsMax", &T::RowsMax, &T::SetRowsMax)
            .Object("DataFont", &T::DataFont)
            // Declared as the constructor leaves it, so that hidden titles
            // survive a stream round trip.
            .Bool("ColumnTitlesVisible", &T::ColumnTitlesVisible, &T::SetColumnTitlesVisible, true)
            .Object("ColumnTitlesFont", &T::ColumnTitlesFont)
            .Build();
    return &info;
}
