/*
 * Declares the legend object of a plot, which keeps the legend's settings and the results of its
 * last layout. The settings are margins, colours, fonts, which columns to show, column captions,
 * and the wrap spacing and counts. Most settings are reached through getter and setter pairs made
 * by local macros, and each setter hands its field, the new value and TgPlotObject::DoChange to
 * one of the base class's Change helpers. The legend owns its three fonts and its two scroll
 * buttons through unique_ptr. The other fields hold the measured column offsets, widths, counts
 * and rectangles that the read-only accessors return.
 */
#pragma once
#include "gDrawing.h"
#include "gPlotLayoutObject.h"
#include "gTypes.h"

#include <memory>
#include <vector>

// These classes are used only through pointers here, so forward declarations are enough and the
// header does not need their definitions.
class TFont;
class TgPlotChannelCustom;
class TgPlotComponent;
class TgPlotLegendButton;
class TgPlotLegendItem;

// These are the choices for ChannelNameColorStyle; the value is stored in FChannelNameColorStyle
// and starts as iplcncsFont.
enum TgPlotLegendChannelNameColorStyle {
    iplcncsFont, iplcncsChannelColor, iplcncsXAxisFontColor, iplcncsYAxisFontColor
};

// The list of the plot's channels shown in the legend: per channel a line
// sample, a marker sample, the name and, on request, the axis titles, the
// last values and the running Y maximum, minimum and mean. Items flow into
// rows and wrap columns; when not all fit, two scroll buttons move the
// window of shown items. An item's name area belongs to its channel (the
// channel is then the object under the mouse). Every computed divisor is at
// least 1, whatever the settings.
class TgPlotLegend : public TgPlotLayoutObject {
public:
    TgPlotLegend(TComponent *AOwner, TNotifyEvent AOnChange, TNotifyEvent AOnInsert, TNotifyEvent AOnRemove,
                 TNotifyEvent AOnRename);
    ~TgPlotLegend() override;

// Each macro makes a const getter that returns the field and a Set method that routes the new
// value through the matching base Change helper. The helper is given DoChange, so every setter
// made this way goes through the same change path. All four macros are undefined after the last
// use so they do not leak into files that include this header.
#define TQ62_DOUBLE(Name, Field)                                                                                   \
    double Name() const { return Field; }                                                                          \
    void Set##Name(double Value) { ChangeDouble(Field, Value, &TgPlotObject::DoChange); }
#define TQ62_INT(Name, Field)                                                                                      \
    int Name() const { return Field; }                                                                             \
    void Set##Name(int Value) { ChangeInteger(Field, Value, &TgPlotObject::DoChange); }
#define TQ62_BOOL(Name, Field)                                                                                     \
    bool Name() const { return Field; }                                                                            \
    void Set##Name(bool Value) { ChangeBoolean(Field, Value, &TgPlotObject::DoChange); }
#define TQ62_TEXT(Name, Field)                                                                                     \
    const QString &Name() const { return Field; }                                                                  \
    void Set##Name(const QString &Value) { ChangeString(Field, Value, &TgPlotObject::DoChange); }
    TQ62_DOUBLE(MarginLeft, FMarginLeft)
    TQ62_DOUBLE(MarginTop, FMarginTop)
    TQ62_DOUBLE(MarginRight, FMarginRight)
    TQ62_DOUBLE(MarginBottom, FMarginBottom)
    TQ62_INT(BackGroundColor, FBackGroundColor)
    TQ62_BOOL(BackGroundTransparent, FBackGroundTransparent)
    TQ62_INT(SelectedItemBackGroundColor, FSelectedItemBackGroundColor)
    TQ62_BOOL(ShowColumnLine, FShowColumnLine)
    TQ62_BOOL(ShowColumnMarker, FShowColumnMarker)
    TQ62_BOOL(ShowColumnXAxisTitle, FShowColumnXName)
    TQ62_BOOL(ShowColumnYAxisTitle, FShowColumnYName)
    TQ62_BOOL(ShowColumnXValue, FShowColumnXValue)
    TQ62_BOOL(ShowColumnYValue, FShowColumnYValue)
    TQ62_BOOL(ShowColumnYMax, FShowColumnYMax)
    TQ62_BOOL(ShowColumnYMin, FShowColumnYMin)
    TQ62_BOOL(ShowColumnYMean, FShowColumnYMean)
    TQ62_TEXT(CaptionColumnTitle, FCaptionColumnTitle)
    TQ62_TEXT(CaptionColumnXAxisTitle, FCaptionColumnXName)
    TQ62_TEXT(CaptionColumnYAxisTitle, FCaptionColumnYName)
    TQ62_TEXT(CaptionColumnXValue, FCaptionColumnXValue)
    TQ62_TEXT(CaptionColumnYValue, FCaptionColumnYValue)
    TQ62_TEXT(CaptionColumnYMax, FCaptionColumnYMax)
    TQ62_TEXT(CaptionColumnYMin, FCaptionColumnYMin)
    TQ62_TEXT(CaptionColumnYMean, FCaptionColumnYMean)
    TQ62_DOUBLE(ColumnSpacing, FColumnSpacing)
    // RowSpacing and WrapRowSpacingMin are one setting.
    TQ62_DOUBLE(RowSpacing, FWrapRowSpacingMin)
    TQ62_DOUBLE(WrapRowSpacingMin, FWrapRowSpacingMin)
    TQ62_DOUBLE(WrapColSpacingMin, FWrapColSpacingMin)
    TQ62_BOOL(WrapColAutoCountEnabled, FWrapColAutoCountEnabled)
    TQ62_BOOL(WrapRowAutoCountEnabled, FWrapRowAutoCountEnabled)
    TQ62_INT(WrapColAutoCountMax, FWrapColAutoCountMax)
    TQ62_INT(WrapRowAutoCountMax, FWrapRowAutoCountMax)
    TQ62_BOOL(WrapColSpacingAuto, FWrapColSpacingAuto)
    TQ62_BOOL(WrapRowSpacingAuto, FWrapRowSpacingAuto)
    TQ62_BOOL(ColumnTitlesVisible, FColumnTitlesVisible)
    TQ62_DOUBLE(ChannelNameMaxWidth, FChannelNameMaxWidth)
    TQ62_INT(LineColumnWidth, FLineColumnWidth)
    TQ62_INT(LineColumnHeight, FLineColumnHeight)
#undef TQ62_DOUBLE
#undef TQ62_INT
#undef TQ62_BOOL
#undef TQ62_TEXT
    // Values of 0 or less are stored as 1.
    int WrapColDesiredCount() const { return FWrapColDesiredCount; }
    void SetWrapColDesiredCount(int Value);
    int WrapRowDesiredCount() const { return FWrapRowDesiredCount; }
    void SetWrapRowDesiredCount(int Value);
    TgPlotLegendChannelNameColorStyle ChannelNameColorStyle() const { return FChannelNameColorStyle; }
    void SetChannelNameColorStyle(TgPlotLegendChannelNameColorStyle Value);
    // Each font getter returns a raw pointer to a font that the legend owns through unique_ptr.
    // The legend keeps ownership, so callers must not delete the font or keep the pointer past the
    // legend's lifetime.
    TFont *Font() const { return FFont.get(); }
    void SetFont(TFont *Value);
    TFont *SelectedItemFont() const { return FSelectedItemFont.get(); }
    void SetSelectedItemFont(TFont *Value);
    TFont *ColumnTitlesFont() const { return FColumnTitlesFont.get(); }
    void SetColumnTitlesFont(TFont *Value);
    // Only the start of the shown window of items can be set, and it goes through ChangeInteger
    // with DoChange like the macro setters.
    int ViewStartIndex() const { return FItemViewStartIndex; }
    void SetViewStartIndex(int Value) { ChangeInteger(FItemViewStartIndex, Value, &TgPlotObject::DoChange); }
    // There is no setter, so FItemViewStopIndex is only written inside the class.
    int ViewStopIndex() const { return FItemViewStopIndex; }
    // Set by the plot's paint when a data cursor shows every channel here.
    void SetCursorAllChannels(bool Value) { FCursorAllChannels = Value; }
    // SetCursorAllChannels writes the field directly and skips the Change helpers, so setting it
    // does not call DoChange.
    bool CursorAllChannels() const { return FCursorAllChannels; }

    // The last layout's results.
    int ItemCount() const { return static_cast<int>(FItemList.size()); }
    // Index must lie in [0, ItemCount()): vector indexing is not checked, so an index out of range
    // is undefined behaviour. The legend keeps ownership of the returned item.
    const TgPlotLegendItem *Item(int Index) const { return FItemList[static_cast<size_t>(Index)].get(); }
    int ActualWrapColCount() const { return FActualWrapColCount; }
    int ActualWrapRowCount() const { return FActualWrapRowCount; }
    int RequiredWidth() const { return FRequiredWidth; }
    int RequiredHeight() const { return FRequiredHeight; }
    TRect ItemsRect() const { return FItemsRect; }
    // Both buttons are owned by the legend, and callers get borrowed pointers.
    TgPlotLegendButton *UpButton() const { return FUpButton.get(); }
    TgPlotLegendButton *DownButton() const { return FDownButton.get(); }

    // Column texts of a channel.
    QString ChannelNameText(TgPlotChannelCustom *Channel) const;
    QString GetXAxisNameText(TgPlotChannelCustom *Channel) const;
    QString GetYAxisNameText(TgPlotChannelCustom *Channel) const;
    QString GetLastXText(TgPlotChannelCustom *Channel) const;
    QString GetLastYText(TgPlotChannelCustom *Channel) const;
    QString GetYMaxText(TgPlotChannelCustom *Channel) const;
    QString GetYMinText(TgPlotChannelCustom *Channel) const;
    QString GetYMeanText(TgPlotChannelCustom *Channel) const;

    void CalcLayout(TCanvas *Canvas);
    void NotificationSetFocus(TObject *Sender) override;
    // The background colour is passed in here as well as stored in FBackGroundColor, so a caller
    // can supply the colour used for this call.
    void Draw(TCanvas *Canvas, TColor BackGroundColor) override;
    // A channel that goes leaves the rows at once: the mouse may find them
    // before the next paint lays them out again.
    void NotificationRemove(TObject *Sender) override;
    void DoMouseUp(const TgPlotMouseData &MouseData) override;
    TgPlotObject *GetMouseOverObject(int X, int Y) override;
    // The inherited cursor, which the plot's OnGetMouseCursorLegend may change.
    int GetMouseCursor(TPoint Point) override;
    bool HasPart(const TgPlotObject *Part) const override;
    // Its parts let go with it.
    void LetGo() override;
    void BuildPopupMenu(TPopupMenu *PopupMenu) override;
    // Overrides the layout object's space query and takes a canvas, which it can use to measure
    // text.
    int GetRequiredSpace(TCanvas *Canvas) override;

    const TPublishedClass *PublishedClass() const override { return StaticPublished(); }
    static const TPublishedClass *StaticPublished();

private:
    // Returns the owning plot component.
    TgPlotComponent *Plot() const;
    void DrawLineSample(TCanvas *Canvas, int X, int Y, TgPlotLineStyle Style, TColor Color);
    void DrawText(TCanvas *Canvas, const QString &Text, TRect Rect, unsigned Flags);
    // Formats one value of a channel; YAxis chooses whether the value is treated as belonging to
    // the Y axis or the X axis.
    QString ValueText(TgPlotChannelCustom *Channel, bool YAxis, double Value) const;

    // The margins are doubles, not pixel counts, like the spacing settings below.
    double FMarginLeft = 1, FMarginTop = 1, FMarginRight = 1, FMarginBottom = 1;
    TColor FBackGroundColor = 0x808080;
    bool FBackGroundTransparent = true;
    TColor FSelectedItemBackGroundColor = 0x00FFFF;
    // These hold the fonts returned by Font, SelectedItemFont and ColumnTitlesFont; they are
    // destroyed with the legend.
    std::unique_ptr<TFont> FSelectedItemFont, FFont, FColumnTitlesFont;
    bool FShowColumnLine = true;
    bool FShowColumnMarker = false, FShowColumnXName = false, FShowColumnYName = false, FShowColumnXValue = false,
         FShowColumnYValue = false, FShowColumnYMax = false, FShowColumnYMin = false, FShowColumnYMean = false;
    QString FCaptionColumnTitle = QStringLiteral("Title");
    QString FCaptionColumnXName = QStringLiteral("X-Axis");
    QString FCaptionColumnYName = QStringLiteral("Y-Axis");
    QString FCaptionColumnXValue = QStringLiteral("X");
    QString FCaptionColumnYValue = QStringLiteral("Y");
    QString FCaptionColumnYMax = QStringLiteral("Y-Max");
    QString FCaptionColumnYMin = QStringLiteral("Y-Min");
    QString FCaptionColumnYMean = QStringLiteral("Y-Mean");
    double FColumnSpacing = 0.5;
    double FWrapRowSpacingMin = 0.25;
    double FWrapColSpacingMin = 2;
    int FWrapColDesiredCount = 1;
    // With these defaults the layout starts with one wrap column of five rows. Row auto count is
    // on and column auto count is off, each with an upper limit of 100.
    int FWrapRowDesiredCount = 5;
    bool FWrapColAutoCountEnabled = false;
    bool FWrapRowAutoCountEnabled = true;
    int FWrapColAutoCountMax = 100;
    int FWrapRowAutoCountMax = 100;
    bool FWrapColSpacingAuto = true;
    bool FWrapRowSpacingAuto = false;
    bool FColumnTitlesVisible = false;
    double FChannelNameMaxWidth = 0;
    TgPlotLegendChannelNameColorStyle FChannelNameColorStyle = iplcncsFont;
    int FLineColumnWidth = 13;
    int FLineColumnHeight = 3;

    // These hold the scroll buttons that UpButton and DownButton return.
    std::unique_ptr<TgPlotLegendButton> FUpButton, FDownButton;
    int FRequiredWidth = 0, FRequiredHeight = 0;
    // Holds a layout rectangle; it has no accessor and is only used inside the class.
    TRect FInnerRect;
    // Owns the items of the last layout; ItemCount and Item read this vector, and each item is
    // freed when the vector is cleared or destroyed.
    std::vector<std::unique_ptr<TgPlotLegendItem>> FItemList;
    std::vector<int> FColumnList;
    int FItemWidth = 0;
    int FActualWrapColCount = 0, FActualWrapRowCount = 0;
    // The spacing settings above are doubles; these are their values in whole pixels.
    int FColumnSpacingPixels = 0, FRowSpacingPixels = 0, FWrapSpacingPixels = 0;
    // Per column, the offset at which that column starts inside an item, counted for line, marker,
    // channel name, axis names, values and Y statistics in that order.
    int FColumnStartLine = 0, FColumnStartMarker = 0, FColumnStartChannel = 0, FColumnStartXName = 0,
        FColumnStartYName = 0, FColumnStartXValue = 0, FColumnStartYValue = 0, FColumnStartYMax = 0,
        FColumnStartYMin = 0, FColumnStartYMean = 0;
    // Per column, the largest measured width, matching the start offsets above one for one.
    int FMaxWidthLine = 0, FMaxWidthMarker = 0, FMaxWidthChannelLabel = 0, FMaxWidthXName = 0, FMaxWidthYName = 0,
        FMaxWidthXValue = 0, FMaxWidthYValue = 0, FMaxWidthYMax = 0, FMaxWidthYMin = 0, FMaxWidthYMean = 0;
    // These are the bounds of the window of items that ViewStartIndex and ViewStopIndex report.
    int FItemViewStartIndex = 0, FItemViewStopIndex = 0;
    int FItemHeight = 0, FMaxItemHeight = 0;
    int FColumnTitlesHeightPixels = 0, FColumnTitlesMarginPixels = 0;
    // ItemsRect returns FItemsRect; FColumnTitlesRect has no accessor.
    TRect FColumnTitlesRect, FItemsRect;
    bool FCursorAllChannels = false;
    bool FShowColumnXValue2 = false, FShowColumnYValue2 = false;
};
