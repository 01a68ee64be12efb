/*
 * Declares the table plot object. It covers row and column editing and the scroll window and
 * rectangles that a layout computes. It also covers styling properties whose setters pass DoChange
 * to the base class's Change helpers, and overrides through which the plot draws, hit-tests and
 * publishes the table. Row texts are kept in a string list and columns as owned objects, while the
 * two scroll buttons and two fonts are owned by the table.
 */
#pragma once
#include "gDrawing.h"
#include "gPlotLayoutObject.h"

#include <QStringList>
#include <memory>
#include <vector>

class TFont;
class TgPlotTableButton;
class TgPlotTableColumn;

// A grid of text cells with column titles, placed beside the data view. A
// row's text holds its cells as lines (line N for column N). When not all
// rows fit (or RowsMax limits them), two auto-repeating scroll buttons
// beside the grid move the window of shown rows.
class TgPlotTable : public TgPlotLayoutObject {
public:
    TgPlotTable(TComponent *AOwner, TNotifyEvent AOnChange, TNotifyEvent AOnInsert, TNotifyEvent AOnRemove,
                TNotifyEvent AOnRename);
    ~TgPlotTable() override;

    int AddColumn(const QString &Title);
    void DeleteColumn(int Index);
    void RemoveAllColumns();
    int ColumnCount() const { return static_cast<int>(FColumnList.size()); }
    TgPlotTableColumn *Column(int Index) const;
    int AddRow();
    void DeleteRow(int Index);
    void RemoveAllRows();
    // Counts rows by their texts, not by the cells in them.
    int RowCount() const { return FRowDataList.size(); }
    // The row's text (its cells as lines).
    void SetRowText(int Index, const QString &Text);
    QString GetCellText(int Column, int Row) const;
    int RowDisplayStartIndex() const { return FItemViewStartIndex; }
    // Sets the start with no check or change notification; the next CalcLayout clamps it into the
    // rows.
    void SetRowDisplayStartIndex(int Value) { FItemViewStartIndex = Value; }
    // Valid only after a layout: Draw or GetRequiredSpace.
    int RowDisplayStopIndex() const { return FItemViewStopIndex; }
    TgPlotTableButton *UpButton() const { return FUpButton.get(); }
    TgPlotTableButton *DownButton() const { return FDownButton.get(); }
    // These three values come from the last layout.
    int RowHeight() const { return FRowHeight; }
    TRect GridRect() const { return FGridRect; }
    TRect TitleRect() const { return FTitleRect; }

    // The four margins count title-font "0" widths (left, right) or heights (top, bottom).
    double MarginLeft() const { return FMarginLeft; }
    void SetMarginLeft(double Value) { ChangeDouble(FMarginLeft, Value, &TgPlotObject::DoChange); }
    double MarginRight() const { return FMarginRight; }
    void SetMarginRight(double Value) { ChangeDouble(FMarginRight, Value, &TgPlotObject::DoChange); }
    double MarginTop() const { return FMarginTop; }
    void SetMarginTop(double Value) { ChangeDouble(FMarginTop, Value, &TgPlotObject::DoChange); }
    double MarginBottom() const { return FMarginBottom; }
    void SetMarginBottom(double Value) { ChangeDouble(FMarginBottom, Value, &TgPlotObject::DoChange); }
    bool GridBackGroundTransparent() const { return FGridBackGroundTransparent; }
    void SetGridBackGroundTransparent(bool V) { ChangeBoolean(FGridBackGroundTransparent, V, &TgPlotObject::DoChange); }
    TColor GridBackGroundColor() const { return FGridBackGroundColor; }
    void SetGridBackGroundColor(TColor Value) { ChangeInteger(FGridBackGroundColor, Value, &TgPlotObject::DoChange); }
    bool GridLinesShow() const { return FGridLinesShow; }
    void SetGridLinesShow(bool Value) { ChangeBoolean(FGridLinesShow, Value, &TgPlotObject::DoChange); }
    TColor GridLinesColor() const { return FGridLinesColor; }
    void SetGridLinesColor(TColor Value) { ChangeInteger(FGridLinesColor, Value, &TgPlotObject::DoChange); }
    // Extra characters added to every auto-sized column's width.
    double ColumnSpacing() const { return FColumnSpacing; }
    void SetColumnSpacing(double Value) { ChangeDouble(FColumnSpacing, Value, &TgPlotObject::DoChange); }
    // A fraction of the data font's height added to each row. With 0.5 and a height of 14, rows
    // are 21 pixels.
    double RowSpacing() const { return FRowSpacing; }
    void SetRowSpacing(double Value) { ChangeDouble(FRowSpacing, Value, &TgPlotObject::DoChange); }
    // Zero means all rows may be shown; a positive value caps the shown rows.
    int RowsMax() const { return FRowsMax; }
    void SetRowsMax(int Value) { ChangeInteger(FRowsMax, Value, &TgPlotObject::DoChange); }
    bool ColumnTitlesVisible() const { return FColumnTitlesVisible; }
    void SetColumnTitlesVisible(bool Value) { ChangeBoolean(FColumnTitlesVisible, Value, &TgPlotObject::DoChange); }
    TFont *DataFont() const { return FDataFont.get(); }
    // Copies the given font into the table's own font, whose change handler notifies the owner.
    // Columns that already exist keep their colours.
    void SetDataFont(TFont *Value);
    TFont *ColumnTitlesFont() const { return FColumnTitlesFont.get(); }
    void SetColumnTitlesFont(TFont *Value);

    void NotificationSetFocus(TObject *Sender) override;
    void Draw(TCanvas *Canvas, TColor BackGroundColor) override;
    void DoMouseUp(const TgPlotMouseData &MouseData) override;
    TgPlotObject *GetMouseOverObject(int X, int Y) override;
    bool HasPart(const TgPlotObject *Part) const override;
    // Its parts let go with it.
    void LetGo() override;
    void BuildPopupMenu(TPopupMenu *PopupMenu) override;
    int GetRequiredSpace(TCanvas *Canvas) override;

    const TPublishedClass *PublishedClass() const override { return StaticPublished(); }
    static const TPublishedClass *StaticPublished();

private:
    // Must run on the drawing canvas before the layout fields below are read.
    void CalcLayout(TCanvas *Canvas);
    void ScrollUp(TObject *);
    void ScrollDown(TObject *);
    void DrawCell(TCanvas *Canvas, TRect Cell, const QString &Text, TgAlignmentHorizontal Alignment, double Margin,
                  int CharWidth);

    // Owned child objects created with the table. HasPart reports them, and LetGo passes on to
    // them.
    std::unique_ptr<TgPlotTableButton> FUpButton, FDownButton;
    // The space CalcLayout asked for last, zero for an empty table.
    int FRequiredWidth = 0, FRequiredHeight = 0;
    std::vector<std::unique_ptr<TgPlotTableColumn>> FColumnList;
    QStringList FRowDataList;
    // Inclusive indices of the first and last shown rows.
    int FItemViewStartIndex = 0, FItemViewStopIndex = 0;
    int FRowHeight = 0;
    double FMarginLeft = 1, FMarginRight = 1, FMarginBottom = 1, FMarginTop = 1;
    bool FGridBackGroundTransparent = false;
    TColor FGridBackGroundColor = 0x808080;
    bool FGridLinesShow = true;
    TColor FGridLinesColor = clWhite;
    double FColumnSpacing = 2;
    double FRowSpacing = 0.5;
    int FRowsMax = 0;
    std::unique_ptr<TFont> FDataFont;
    TRect FGridRect, FTitleRect;
    bool FColumnTitlesVisible = true;
    std::unique_ptr<TFont> FColumnTitlesFont;
    // The "0" widths of the title and data fonts, used to size cell margins in DrawCell.
    int FTitleCharWidth = 0, FDataCharWidth = 0;
};
