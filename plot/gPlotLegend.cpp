/*
 * Draws a plot's legend: one row item per channel that is visible in the legend, with optional
 * columns for a line sample, a marker, the name, the axis names, the last values and the running
 * maximum, minimum and mean. CalcLayout rebuilds the items from the plot on every call, measures
 * every column, then wraps the items into as many rows and columns as fit. When not all items fit,
 * two buttons scroll the first shown item. Each Draw calls CalcLayout first, so layout and
 * painting always match. Draw then stores each shown channel's label rect, and GetMouseOverObject
 * hit-tests against those rects. Texts taken through an axis run inside OutlivesWithPlotUnchanged,
 * and work stops as soon as one of them fails.
 */
#include "gPlotLegend.h"

#include "Canvas.h"
#include "Font.h"
#include "gPlotChannelCustom.h"
#include "gPlotComponent.h"
#include "gPlotLegendButton.h"
#include "gPlotLegendItem.h"
#include "gPlotObjectHost.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"

#include <algorithm>

namespace {

// Side in pixels of the up and down scroll buttons, which sit at the top and bottom of the right
// edge of the items area.
constexpr int kButtonSize = 17;

// Integer division rounded up, for positive B: CeilDiv(7, 3) is (7 + 2) / 3 = 3.
int CeilDiv(int A, int B)
{
    return (A + B - 1) / B;
}

} // namespace

// The scroll buttons are created with the plot as their owner, but this legend holds them through
// unique_ptr.
TgPlotLegend::TgPlotLegend(TComponent *AOwner, TNotifyEvent AOnChange, TNotifyEvent AOnInsert,
                           TNotifyEvent AOnRemove, TNotifyEvent AOnRename)
    : TgPlotLayoutObject(AOwner, std::move(AOnChange), std::move(AOnInsert), std::move(AOnRemove),
                         std::move(AOnRename)),
      FSelectedItemFont(std::make_unique<TFont>()), FFont(std::make_unique<TFont>()),
      FColumnTitlesFont(std::make_unique<TFont>()),
      FUpButton(std::make_unique<TgPlotLegendButton>(AOwner, nullptr, nullptr, nullptr, nullptr)),
      FDownButton(std::make_unique<TgPlotLegendButton>(AOwner, nullptr, nullptr, nullptr, nullptr))
{
    FSelectedItemFont->SetColor(clBlack);
    FFont->SetColor(clWhite);
    FColumnTitlesFont->SetColor(0xFFFF00);
    FColumnTitlesFont->SetStyle(TFontStyles{fsBold});
    // Any change to one of the three fonts goes through DoChange, just as a property setter does.
    for (TFont *font : {FSelectedItemFont.get(), FFont.get(), FColumnTitlesFont.get()})
        font->OnChange = [this](TObject *) { DoChange(); };
    // The two buttons differ only in direction; the down button is flagged by Up being false.
    FDownButton->Up = false;
    for (TgPlotLegendButton *button : {FUpButton.get(), FDownButton.get()}) {
        // With the timer on, a held button can repeat its click. Each repaint request from a
        // button is passed on at once through NotifyInvalidateNow.
        button->SetTimerEnabled(true);
        button->OnInvalidate = [this](TObject *) { NotifyInvalidateNow(); };
    }
    // The buttons only move the first shown index. CalcLayout clamps it to 0..n-1 and resets it to
    // 0 when every item fits.
    FUpButton->OnClick = [this](TObject *) {
        if (FItemViewStartIndex > 0)
            --FItemViewStartIndex;
    };
    // The index may go up to the last item, even when fewer items than a full page follow it.
    FDownButton->OnClick = [this](TObject *) {
        if (FItemViewStartIndex < ItemCount() - 1)
            ++FItemViewStartIndex;
    };
}

TgPlotLegend::~TgPlotLegend()
{
    // The legend announces its removal before its members and buttons are destroyed.
    AnnounceRemoval();
}

TgPlotComponent *TgPlotLegend::Plot() const
{
    // This is null when the owner is not a plot component, and then CalcLayout builds no items and
    // GetMouseCursor skips the plot's hook.
    return dynamic_cast<TgPlotComponent *>(Owner());
}

void TgPlotLegend::SetWrapColDesiredCount(int Value)
{
    // Counts below 1 are stored as 1, so a desired count of 0 becomes 1 and the layout never
    // divides by zero.
    ChangeInteger(FWrapColDesiredCount, std::max(Value, 1), &TgPlotObject::DoChange);
}

void TgPlotLegend::SetWrapRowDesiredCount(int Value)
{
    ChangeInteger(FWrapRowDesiredCount, std::max(Value, 1), &TgPlotObject::DoChange);
}

void TgPlotLegend::SetChannelNameColorStyle(TgPlotLegendChannelNameColorStyle Value)
{
    // An unchanged style returns early, so no change is fired.
    if (Value == FChannelNameColorStyle)
        return;
    FChannelNameColorStyle = Value;
    DoChange();
}

// The three font setters copy the value into the owned font. Its OnChange handler, set in the
// constructor, then fires DoChange.
void TgPlotLegend::SetFont(TFont *Value) { FFont->Assign(Value); }
void TgPlotLegend::SetSelectedItemFont(TFont *Value) { FSelectedItemFont->Assign(Value); }
void TgPlotLegend::SetColumnTitlesFont(TFont *Value) { FColumnTitlesFont->Assign(Value); }

// --- Texts ----------------------------------------------------------------

QString TgPlotLegend::ChannelNameText(TgPlotChannelCustom *Channel) const
{
    // A title made only of blanks falls back to the channel name. Any other title is returned
    // untrimmed.
    return Channel->TitleText().trimmed().isEmpty() ? Channel->Name() : Channel->TitleText();
}

namespace {

// Shared by both axis kinds. A channel without that axis gets the translated word "None";
// otherwise the title is used, or the name when the title is blank.
template <class Axis>
QString AxisNameText(Axis *A, const std::function<QString(const QString &)> &Translate)
{
    if (!A)
        return Translate(QStringLiteral("None"));
    return A->Title().trimmed().isEmpty() ? A->Name() : A->Title();
}

} // namespace

QString TgPlotLegend::GetXAxisNameText(TgPlotChannelCustom *Channel) const
{
    // Translation goes through this legend's TranslateText, so both axis columns are translated
    // the same way.
    return AxisNameText(Channel->XAxis(), [this](const QString &T) { return TranslateText(T); });
}

QString TgPlotLegend::GetYAxisNameText(TgPlotChannelCustom *Channel) const
{
    return AxisNameText(Channel->YAxis(), [this](const QString &T) { return TranslateText(T); });
}

// The checks run in order: an empty channel gives "Empty" even when it has no axis. Only a filled
// channel with no axis of the asked kind gives "N/A". Otherwise the axis formats the value.
QString TgPlotLegend::ValueText(TgPlotChannelCustom *Channel, bool YAxis, double Value) const
{
    if (Channel->Count() == 0)
        return TranslateText(QStringLiteral("Empty"));
    // The axis is cast to the common base, so one GetLegendText call serves both axis kinds.
    TgPlotAxis *axis = YAxis ? static_cast<TgPlotAxis *>(Channel->YAxis()) : static_cast<TgPlotAxis *>(Channel->XAxis());
    if (!axis)
        return TranslateText(QStringLiteral("N/A"));
    return axis->GetLegendText(Value);
}

QString TgPlotLegend::GetLastXText(TgPlotChannelCustom *Channel) const
{
    // The 0 passed for an empty channel is never formatted, because ValueText returns "Empty"
    // first.
    return ValueText(Channel, false, Channel->Count() ? Channel->XLast() : 0);
}

QString TgPlotLegend::GetLastYText(TgPlotChannelCustom *Channel) const
{
    return ValueText(Channel, true, Channel->Count() ? Channel->YLast() : 0);
}

// The running statistics are passed as they are; on an empty channel ValueText replaces them with
// "Empty".
QString TgPlotLegend::GetYMaxText(TgPlotChannelCustom *Channel) const
{
    return ValueText(Channel, true, Channel->RunningYMax());
}

QString TgPlotLegend::GetYMinText(TgPlotChannelCustom *Channel) const
{
    return ValueText(Channel, true, Channel->RunningYMin());
}

QString TgPlotLegend::GetYMeanText(TgPlotChannelCustom *Channel) const
{
    return ValueText(Channel, true, Channel->RunningYMean());
}

// --- Layout ---------------------------------------------------------------

void TgPlotLegend::CalcLayout(TCanvas *Canvas)
{
    // Margins, spacings and the item height are measured in widths and heights of "0" in the
    // legend font. With h0 = 14 and FMarginTop = 0.5, the top margin is RoundHalfEven(7.0) = 7
    // pixels.
    const TRect R = DrawRect();
    Canvas->Font()->Assign(FFont.get());
    const int w0 = Canvas->TextWidth(QStringLiteral("0")), h0 = Canvas->TextHeight(QStringLiteral("0"));
    const int top = RoundHalfEven(h0 * FMarginTop), bottom = RoundHalfEven(h0 * FMarginBottom);
    const int left = RoundHalfEven(w0 * FMarginLeft), right = RoundHalfEven(w0 * FMarginRight);
    FInnerRect = TRect(R.Left + left, R.Top + top, R.Right - right, R.Bottom - bottom);
    FColumnSpacingPixels = RoundHalfEven(w0 * FColumnSpacing);
    FRowSpacingPixels = RoundHalfEven(h0 * FWrapRowSpacingMin);
    FWrapSpacingPixels = RoundHalfEven(h0 * FWrapColSpacingMin);
    FItemHeight = h0;
    // Every width and height starts from zero, so a column that is hidden or has no text stays at
    // 0.
    FMaxItemHeight = FColumnTitlesHeightPixels = FColumnTitlesMarginPixels = 0;
    FMaxWidthLine = FMaxWidthMarker = FMaxWidthChannelLabel = FMaxWidthXName = FMaxWidthYName = 0;
    FMaxWidthXValue = FMaxWidthYValue = FMaxWidthYMax = FMaxWidthYMin = FMaxWidthYMean = 0;
    FColumnList.clear();
    // Cursor mode shows both value columns even when they were not asked for. Both layout and
    // drawing use these derived flags.
    FShowColumnXValue2 = FShowColumnXValue || FCursorAllChannels;
    FShowColumnYValue2 = FShowColumnYValue || FCursorAllChannels;

    // Items are rebuilt from the plot on every layout. Items left from the last layout therefore
    // never point at a channel the plot no longer lists.
    FItemList.clear();
    if (TgPlotComponent *plot = Plot())
        for (int i = 0; i < plot->ChannelCount(); ++i)
            if (plot->GetChannel(i)->VisibleInLegend()) {
                auto item = std::make_unique<TgPlotLegendItem>();
                item->Channel = plot->GetChannel(i);
                FItemList.push_back(std::move(item));
            }
    const int n = ItemCount();
    // With no items the legend needs no space and both buttons are hidden. The layout rects and
    // column starts keep their old values, and Draw returns before using them.
    if (n == 0) {
        FRequiredWidth = FRequiredHeight = 0;
        FUpButton->SetVisible(false);
        FDownButton->SetVisible(false);
        return;
    }
    // A start index left over from a longer channel list is pulled back into range: 8 with n = 5
    // becomes 4.
    FItemViewStartIndex = std::clamp(FItemViewStartIndex, 0, n - 1);

    // Channel names.
    if (FChannelNameMaxWidth != 0) {
        // With a maximum name width, the label column has that fixed width. Each item's height is
        // the wrapped height of its title in the taller of the normal and selected fonts, so
        // selecting an item never changes the row height.
        FMaxWidthChannelLabel = RoundHalfEven(w0 * FChannelNameMaxWidth);
        for (auto &item : FItemList) {
            Canvas->Font()->Assign(FFont.get());
            int h = WrappedTextHeight(Canvas, item->Channel->TitleText(), FMaxWidthChannelLabel);
            Canvas->Font()->Assign(FSelectedItemFont.get());
            h = std::max(h, WrappedTextHeight(Canvas, item->Channel->TitleText(), FMaxWidthChannelLabel));
            item->MaxHeight = h;
        }
    } else {
        // Without a maximum, each name stays on one line of h0. The column takes the widest name
        // in either font, because the selected font may be wider.
        for (auto &item : FItemList) {
            item->MaxHeight = h0;
            const QString name = ChannelNameText(item->Channel);
            Canvas->Font()->Assign(FFont.get());
            FMaxWidthChannelLabel = std::max(FMaxWidthChannelLabel, Canvas->TextWidth(name));
            Canvas->Font()->Assign(FSelectedItemFont.get());
            FMaxWidthChannelLabel = std::max(FMaxWidthChannelLabel, Canvas->TextWidth(name));
        }
    }
    // Every row takes the tallest item's height, so rows stay evenly spaced.
    for (auto &item : FItemList)
        FMaxItemHeight = std::max(FMaxItemHeight, item->MaxHeight);

    // Column titles.
    if (FColumnTitlesVisible) {
        Canvas->Font()->Assign(FColumnTitlesFont.get());
        // The titles row is one "0" high in the titles font, with a gap of a quarter of that
        // height before the items; for example, 16 pixels give a gap of 4.
        FColumnTitlesHeightPixels = Canvas->TextHeight(QStringLiteral("0"));
        FColumnTitlesMarginPixels = FColumnTitlesHeightPixels / 4;
        // A shown column is at least as wide as its translated caption, so titles never overlap.
        const auto widen = [&](int &Max, bool Shown, const QString &Caption) {
            if (Shown)
                Max = std::max(Max, Canvas->TextWidth(TranslateText(Caption)));
        };
        widen(FMaxWidthChannelLabel, true, FCaptionColumnTitle);
        widen(FMaxWidthXName, FShowColumnXName, FCaptionColumnXName);
        widen(FMaxWidthYName, FShowColumnYName, FCaptionColumnYName);
        widen(FMaxWidthXValue, FShowColumnXValue2, FCaptionColumnXValue);
        widen(FMaxWidthYValue, FShowColumnYValue2, FCaptionColumnYValue);
        widen(FMaxWidthYMax, FShowColumnYMax, FCaptionColumnYMax);
        widen(FMaxWidthYMin, FShowColumnYMin, FCaptionColumnYMin);
        widen(FMaxWidthYMean, FShowColumnYMean, FCaptionColumnYMean);
    }
    // The line and marker columns are both sized from the line sample width plus 3 pixels.
    if (FShowColumnLine)
        FMaxWidthLine = FLineColumnWidth + 3;
    if (FShowColumnMarker)
        FMaxWidthMarker = FLineColumnWidth + 3;

    // Further columns. An axis's text raises its labels' handler, which may
    // free the plot, this legend with it, or a channel of the items walked:
    // the layout ends there.
    Canvas->Font()->Assign(FFont.get());
    // It returns false when fetching the text did not survive. CalcLayout then returns at once and
    // leaves the rest of the layout unfinished.
    const auto widenBy = [&](int &Max, const auto &Text) {
        QString text;
        if (!OutlivesWithPlotUnchanged([&] { text = Text(); }))
            return false;
        Max = std::max(Max, Canvas->TextWidth(text));
        return true;
    };
    for (auto &item : FItemList) {
        TgPlotChannelCustom *c = item->Channel;
        if (FShowColumnXName)
            FMaxWidthXName = std::max(FMaxWidthXName, Canvas->TextWidth(GetXAxisNameText(c)));
        if (FShowColumnYName)
            FMaxWidthYName = std::max(FMaxWidthYName, Canvas->TextWidth(GetYAxisNameText(c)));
        // In cursor mode, a value column's width is the largest of the axes' cursor widths and the
        // character count of the cursor text times the width of "0". For example, 8 characters
        // with w0 = 7 give 56.
        if (FCursorAllChannels) {
            if (c->XAxis())
                FMaxWidthXValue = std::max(FMaxWidthXValue, c->XAxis()->GetCursorValueWidth(Canvas, FFont.get()));
            if (c->YAxis())
                FMaxWidthYValue = std::max(FMaxWidthYValue, c->YAxis()->GetCursorValueWidth(Canvas, FFont.get()));
            FMaxWidthXValue = std::max(FMaxWidthXValue, w0 * static_cast<int>(c->DataCursorXText().size()));
            FMaxWidthYValue = std::max(FMaxWidthYValue, w0 * static_cast<int>(c->DataCursorYText().size()));
        } else {
            if (FShowColumnXValue) {
                if (c->XAxis())
                    FMaxWidthXValue = std::max(FMaxWidthXValue, c->XAxis()->GetLegendValueWidth(Canvas, FFont.get()));
                // The last value's own text can be wider than the width the axis reports, so both
                // are measured.
                if (!widenBy(FMaxWidthXValue, [&] { return GetLastXText(c); }))
                    return;
            }
            if (FShowColumnYValue) {
                if (c->YAxis())
                    FMaxWidthYValue = std::max(FMaxWidthYValue, c->YAxis()->GetLegendValueWidth(Canvas, FFont.get()));
                if (!widenBy(FMaxWidthYValue, [&] { return GetLastYText(c); }))
                    return;
            }
        }
        // The three statistics are measured in order, and a failed fetch returns before the next
        // one is taken.
        if ((FShowColumnYMax && !widenBy(FMaxWidthYMax, [&] { return GetYMaxText(c); })) ||
            (FShowColumnYMin && !widenBy(FMaxWidthYMin, [&] { return GetYMinText(c); })) ||
            (FShowColumnYMean && !widenBy(FMaxWidthYMean, [&] { return GetYMeanText(c); })))
            return;
    }

    // Column starts within an item.
    const int s = FColumnSpacingPixels;
    int u = 0;
    FColumnStartLine = 0;
    // Column starts are offsets from an item's left edge. Each shown column adds its width plus
    // the spacing s. With a line column of 16, s = 4 and no marker, the name starts at 20.
    u = FShowColumnLine ? FMaxWidthLine + s : 0;
    FColumnStartMarker = u;
    if (FShowColumnMarker)
        u += FMaxWidthMarker + s;
    FColumnStartChannel = u;
    u += FMaxWidthChannelLabel + s;
    // A hidden column still gets a start, equal to the next column's start, and adds no width.
    const auto next = [&](int &Start, bool Shown, int MaxWidth) {
        Start = u;
        if (Shown)
            u += MaxWidth + s;
    };
    next(FColumnStartXName, FShowColumnXName, FMaxWidthXName);
    next(FColumnStartYName, FShowColumnYName, FMaxWidthYName);
    next(FColumnStartXValue, FShowColumnXValue2, FMaxWidthXValue);
    next(FColumnStartYValue, FShowColumnYValue2, FMaxWidthYValue);
    next(FColumnStartYMax, FShowColumnYMax, FMaxWidthYMax);
    next(FColumnStartYMin, FShowColumnYMin, FMaxWidthYMin);
    next(FColumnStartYMean, FShowColumnYMean, FMaxWidthYMean);
    // The spacing after the last column is taken back off. With a name start of 20, a label 50
    // wide and no further columns, u is 74 and the item width is 70.
    FItemWidth = u - s;

    // When column titles are off, the titles height and gap are 0, so the items area starts at the
    // inner top.
    FColumnTitlesRect = TRect(FInnerRect.Left, FInnerRect.Top, FInnerRect.Right, FInnerRect.Top + FColumnTitlesHeightPixels);
    FItemsRect = TRect(FInnerRect.Left, FColumnTitlesRect.Bottom + FColumnTitlesMarginPixels, FInnerRect.Right,
                       FInnerRect.Bottom);

    // What fits; every divisor and maximum at least 1.
    const int rowPitch = std::max(1, FMaxItemHeight + FRowSpacingPixels);
    const int colPitch = std::max(1, FItemWidth + FWrapSpacingPixels);
    const int rowsFit = std::max(1, (FItemsRect.Height() + FRowSpacingPixels) / rowPitch);
    // A horizontal legend keeps 25 pixels less for columns, the same 25 added to the required
    // width when the buttons show and subtracted before the automatic column gap.
    const int colsFit = std::max(1, (FItemsRect.Width() - (Horizontal() ? 25 : 0) + FWrapSpacingPixels) / colPitch);
    const int colMax = std::max(1, FWrapColAutoCountMax);
    const int rowMax = std::max(1, FWrapRowAutoCountMax);

    int cols = FWrapColAutoCountEnabled ? colMax : FWrapColDesiredCount;
    const int rowLimit = FWrapRowAutoCountEnabled ? rowMax : FWrapRowDesiredCount;
    int rows = 0;
    // A horizontal legend fills columns first. For example, 4 columns fit, the automatic maximum
    // is 5 and n = 10: cols = 4, rows = CeilDiv(10, 4) = 3 (capped by the row limit), then cols =
    // min(4, CeilDiv(10, 3)) = 4.
    if (Horizontal()) {
        cols = std::max(1, std::min(cols, colsFit));
        rows = FWrapRowAutoCountEnabled ? CeilDiv(n, cols) : rowLimit;
        rows = std::min(rows, rowLimit);
        // When fewer than three rows cannot hold every item, three rows are used. For example,
        // rows = 1, cols = 2 and n = 5 becomes rows = 3, so the scroll buttons have room.
        if (rows < 3 && rows * cols < n)
            rows = 3;
        if (rows == 0)
            cols = 0;
        else if (FWrapColAutoCountEnabled)
            cols = std::min(cols, CeilDiv(n, rows));
    } else {
        // A vertical legend fills rows first. For example, 4 rows fit, n = 10 and the column
        // maximum is 3: cols = CeilDiv(10, 4) = 3, and rows = min(4, 10, row limit).
        if (FWrapColAutoCountEnabled)
            cols = CeilDiv(n, rowsFit);
        cols = std::max(1, std::min(cols, colMax));
        rows = std::min({rowsFit, n, rowLimit});
        if (rows < 3 && rows * cols < n)
            rows = 3;
    }
    // Both counts are kept at least 1 for the placement loop and the sizes below.
    rows = std::max(rows, 1);
    cols = std::max(cols, 1);
    FActualWrapRowCount = rowLimit;
    FActualWrapColCount = cols;

    // Items from the first shown one on.
    FColumnList.push_back(FInnerRect.Left);
    int row = 1, col = 1, y = FItemsRect.Top;
    FItemViewStopIndex = n - 1;
    int firstColumnRows = 0;
    // Placement starts at the first shown item and goes down a column, then on to the next one.
    // With rows = 2, cols = 2, n = 5 and start 0, items 0 and 1 fill column 1 and items 2 and 3
    // fill column 2. Opening column 3 stops at stop index 3, and item 4 is left for scrolling.
    for (int i = FItemViewStartIndex; i < n; ++i) {
        TgPlotLegendItem *item = FItemList[static_cast<size_t>(i)].get();
        item->ARow = row;
        item->ACol = col;
        item->ALeft = FColumnList[static_cast<size_t>(col - 1)];
        item->ATop = y;
        if (col == 1)
            firstColumnRows = row;
        y += FMaxItemHeight + FRowSpacingPixels;
        ++row;
        // No new column is opened after the last item, so FColumnList never gets an empty trailing
        // column.
        if (row > rows && i != n - 1) {
            row = 1;
            y = FItemsRect.Top;
            ++col;
            if (col > cols) {
                FItemViewStopIndex = i;
                break;
            }
            const int x = colPitch * (col - 1) + FInnerRect.Left;
            if (static_cast<int>(FColumnList.size()) < col)
                FColumnList.push_back(x);
        }
    }

    // The required size covers the chosen grid plus the margins. Three columns 70 wide with an
    // 8-pixel gap and margins of 5 need 3·70 + 2·8 + 10 = 236 pixels.
    FRequiredWidth = cols * FItemWidth + (cols - 1) * FWrapSpacingPixels + left + right;
    FRequiredHeight = top + FColumnTitlesHeightPixels + FColumnTitlesMarginPixels + rows * rowPitch -
                      FRowSpacingPixels + bottom;

    // The buttons show only when the grid holds fewer cells than there are items and the legend is
    // enabled. Otherwise scrolling is reset to the first item.
    if (rows * cols < n && Enabled()) {
        FUpButton->SetVisible(true);
        FDownButton->SetVisible(true);
        FUpButton->SetDrawRect(TRect(FItemsRect.Right - kButtonSize, FItemsRect.Top, FItemsRect.Right,
                                     FItemsRect.Top + kButtonSize));
        FDownButton->SetDrawRect(TRect(FItemsRect.Right - kButtonSize, FItemsRect.Bottom - kButtonSize,
                                       FItemsRect.Right, FItemsRect.Bottom));
        FRequiredWidth += 25;
    } else {
        FUpButton->SetVisible(false);
        FDownButton->SetVisible(false);
        FItemViewStartIndex = 0;
    }

    // Automatic column spacing spreads the columns over the whole width. With a width of 400, 3
    // columns and items 100 wide, the gap is (400 − 25 − 300) / 2 = 37.
    if (FWrapColSpacingAuto && Horizontal() && cols > 1) {
        const int gap = (FItemsRect.Width() - 25 - cols * FItemWidth) / (cols - 1);
        for (auto &item : FItemList)
            item->ALeft = (FItemWidth + gap) * (item->ACol - 1) + FInnerRect.Left;
        for (size_t i = 0; i < FColumnList.size(); ++i)
            FColumnList[i] = (FItemWidth + gap) * static_cast<int>(i) + FInnerRect.Left;
    }
    // Automatic row spacing spreads the first column's rows over the full items height. Items are
    // then re-placed from the inner top, past the titles row and its gap when titles are shown.
    if (FWrapRowSpacingAuto && !Horizontal() && firstColumnRows > 1) {
        FRowSpacingPixels = (FItemsRect.Height() - FMaxItemHeight * firstColumnRows) / (firstColumnRows - 1);
        for (auto &item : FItemList)
            item->ATop = (item->ARow - 1) * (FMaxItemHeight + FRowSpacingPixels) + FInnerRect.Top +
                         (FColumnTitlesVisible ? FColumnTitlesHeightPixels + FColumnTitlesMarginPixels : 0);
    }
    // Each button is enabled only when there is something to scroll to in its direction.
    FUpButton->SetEnabled(FItemViewStartIndex != 0);
    FDownButton->SetEnabled(FItemViewStopIndex != n - 1);
}

int TgPlotLegend::GetRequiredSpace(TCanvas *Canvas)
{
    // CalcLayout may stop early or the legend may not outlive it. In either case 0 is returned and
    // nothing of this legend is read.
    if (!OutlivesWithPlotUnchanged([&] { CalcLayout(Canvas); }))
        return 0; // a label's handler freed the plot, this legend with it, or a channel
    // A horizontal legend gives its needed height, any other its needed width.
    return Horizontal() ? FRequiredHeight : FRequiredWidth;
}

// --- Drawing --------------------------------------------------------------

void TgPlotLegend::DrawText(TCanvas *Canvas, const QString &Text, TRect Rect, unsigned Flags)
{
    // Every legend text is drawn with the same flag passed to DrawTextWithFlags, together with the
    // legend's own background colour.
    DrawTextWithFlags(Canvas, Text, Rect, Flags, true, FBackGroundColor);
}

void TgPlotLegend::DrawLineSample(TCanvas *Canvas, int X, int Y, TgPlotLineStyle Style, TColor Color)
{
    Canvas->Pen()->SetColor(Color);
    Canvas->Pen()->SetWidth(1);
    // Lines are drawn from Y − height/2 through that row plus the height, inclusive. With Y = 10
    // and a height of 3, that is rows 9 to 12.
    const int first = Y - FLineColumnHeight / 2;
    // At the width of 13, each dash pattern is drawn as fixed solid segments, one set per style
    // index. A style past iplsDashDotDot draws nothing.
    if (FLineColumnWidth == 13) {
        // Each style as segments of a 13-pixel sample, end pixel excluded.
        static const std::vector<std::pair<int, int>> segments[] = {
            {{0, 13}}, {{0, 5}, {8, 13}}, {{0, 2}, {4, 6}, {8, 10}}, {{0, 5}, {7, 9}}, {{0, 5}, {7, 9}, {11, 13}}};
        if (Style > iplsDashDotDot)
            return;
        Canvas->Pen()->SetStyle(psSolid);
        for (int row = first; row <= first + FLineColumnHeight; ++row)
            for (const auto &[a, b] : segments[Style]) {
                Canvas->MoveTo(X + a, row);
                Canvas->LineTo(X + b, row);
            }
        return;
    }
    // At any other width, the pen style gives the pattern, and styles past iplsDashDotDot draw
    // solid.
    static constexpr TPenStyle penStyles[] = {psSolid, psDash, psDot, psDashDot, psDashDotDot};
    Canvas->Pen()->SetStyle(Style <= iplsDashDotDot ? penStyles[Style] : psSolid);
    for (int row = first; row <= first + FLineColumnHeight; ++row) {
        Canvas->MoveTo(X, row);
        Canvas->LineTo(X + FLineColumnWidth, row);
    }
}

void TgPlotLegend::Draw(TCanvas *Canvas, TColor BackGroundColor)
{
    // Layout runs on every draw, so buttons, column starts and item places match what is painted.
    if (!Visible())
        return;
    // An axis's text raises its labels' handler, which may free the plot,
    // this legend with it, or a channel whose item the drawing walks: the
    // drawing ends there.
    if (!OutlivesWithPlotUnchanged([&] { CalcLayout(Canvas); }))
        return;
    // With no items, nothing is painted, not even the background or the focus rectangle.
    if (FItemList.empty())
        return;
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Pen()->SetStyle(psSolid);
    if (!FBackGroundTransparent) {
        Canvas->Brush()->SetColor(FBackGroundColor);
        Canvas->FillRect(DrawRect());
    }
    if (FColumnTitlesVisible) {
        Canvas->Font()->Assign(FColumnTitlesFont.get());
        Canvas->Brush()->SetStyle(bsClear);
        constexpr unsigned left = itfLeft | itfSingleLine | itfVCenter | itfNoClip;
        constexpr unsigned centre = itfCenter | itfSingleLine | itfVCenter | itfNoClip;
        constexpr unsigned rightFlags = itfRight | itfSingleLine | itfVCenter | itfNoClip;
        const int t = FColumnTitlesRect.Top, b = t + FColumnTitlesHeightPixels;
        // Column titles are repeated over every wrapped column, each positioned by that column's
        // left edge.
        for (int x : FColumnList) {
            DrawText(Canvas, TranslateText(FCaptionColumnTitle),
                     TRect(x + FColumnStartChannel, t, x + FColumnStartChannel + FMaxWidthChannelLabel, b), left);
            const auto title = [&](bool Shown, int Start, int Width, const QString &Caption, unsigned Flags) {
                if (Shown)
                    DrawText(Canvas, TranslateText(Caption), TRect(x + Start, t, x + Start + Width, b), Flags);
            };
            title(FShowColumnXName, FColumnStartXName, FMaxWidthXName, FCaptionColumnXName, centre);
            title(FShowColumnYName, FColumnStartYName, FMaxWidthYName, FCaptionColumnYName, centre);
            title(FShowColumnXValue2, FColumnStartXValue, FMaxWidthXValue, FCaptionColumnXValue, rightFlags);
            title(FShowColumnYValue2, FColumnStartYValue, FMaxWidthYValue, FCaptionColumnYValue, rightFlags);
            title(FShowColumnYMax, FColumnStartYMax, FMaxWidthYMax, FCaptionColumnYMax, rightFlags);
            title(FShowColumnYMin, FColumnStartYMin, FMaxWidthYMin, FCaptionColumnYMin, rightFlags);
            title(FShowColumnYMean, FColumnStartYMean, FMaxWidthYMean, FCaptionColumnYMean, rightFlags);
        }
    }
    Canvas->Font()->Assign(FFont.get());
    Canvas->Brush()->SetStyle(bsClear);
    // Every legend rect is cleared first, and only the shown items get one again. Items scrolled
    // out of view therefore cannot be hit by GetMouseOverObject.
    for (auto &item : FItemList)
        item->Channel->SetLegendRect(TRect());
    for (int i = FItemViewStartIndex; i <= FItemViewStopIndex && i < ItemCount(); ++i) {
        TgPlotLegendItem *item = FItemList[static_cast<size_t>(i)].get();
        TgPlotChannelCustom *c = item->Channel;
        // The line sample and marker are centred on the first text line, not on the full wrapped
        // label height.
        const int yc = item->ATop + FItemHeight / 2;
        // The label rect is one pixel wider than the column and as tall as the item's wrapped
        // height. It is both the text box and the hit area.
        const TRect label(item->ALeft + FColumnStartChannel, item->ATop,
                          item->ALeft + FColumnStartChannel + FMaxWidthChannelLabel + 1, item->ATop + item->MaxHeight);
        c->SetLegendRect(label);
        if (FShowColumnLine)
            DrawLineSample(Canvas, item->ALeft + FColumnStartLine, yc, c->TraceLineStyle(), c->Color());
        if (FShowColumnMarker)
            c->DrawMarker(Canvas, -1, BackGroundColor, TPoint(item->ALeft + FColumnStartMarker + FMaxWidthMarker / 2, yc));
        // A selected channel gets a filled label background and the selected font. The colour
        // style below can still replace the font's colour.
        if (c->UserSelected()) {
            Canvas->Brush()->SetStyle(bsSolid);
            Canvas->Brush()->SetColor(FSelectedItemBackGroundColor);
            Canvas->FillRect(label);
            Canvas->Font()->Assign(FSelectedItemFont.get());
        } else {
            Canvas->Brush()->SetStyle(bsClear);
            Canvas->Font()->Assign(FFont.get());
        }
        // When the axis the style asks for is missing, the font keeps its own colour.
        if (FChannelNameColorStyle == iplcncsChannelColor)
            Canvas->Font()->SetColor(c->Color());
        else if (FChannelNameColorStyle == iplcncsXAxisFontColor && c->XAxis())
            Canvas->Font()->SetColor(c->XAxis()->LabelsFont()->Color());
        else if (FChannelNameColorStyle == iplcncsYAxisFontColor && c->YAxis())
            Canvas->Font()->SetColor(c->YAxis()->LabelsFont()->Color());
        DrawText(Canvas, ChannelNameText(c), label, itfLeft | itfTop | itfWordBreak | itfWordEllipsis);
        // Brush and font are reset after each label, so the selected look never reaches the value
        // cells or the next item.
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->Font()->Assign(FFont.get());
        const auto cell = [&](bool Shown, int Start, int Width, const QString &Text, unsigned Flags) {
            if (Shown)
                DrawText(Canvas, Text,
                         TRect(item->ALeft + Start, item->ATop, item->ALeft + Start + Width, item->ATop + FItemHeight),
                         Flags);
        };
        constexpr unsigned leftV = itfLeft | itfVCenter, rightV = itfRight | itfVCenter;
        if (FShowColumnXName)
            cell(true, FColumnStartXName, FMaxWidthXName, GetXAxisNameText(c), leftV);
        if (FShowColumnYName)
            cell(true, FColumnStartYName, FMaxWidthYName, GetYAxisNameText(c), leftV);
        // A hidden column counts as drawn. A text fetch that does not survive returns false, and
        // the && chain then stops before the next column.
        const auto valueCell = [&](bool Shown, int Start, int Width, const auto &Text) {
            QString text;
            if (!Shown)
                return true;
            if (!OutlivesWithPlotUnchanged([&] { text = Text(); }))
                return false;
            cell(true, Start, Width, text, rightV);
            return true;
        };
        const bool drawn =
            valueCell(FShowColumnXValue2, FColumnStartXValue, FMaxWidthXValue,
                      [&] { return FCursorAllChannels ? c->DataCursorXText() : GetLastXText(c); }) &&
            valueCell(FShowColumnYValue2, FColumnStartYValue, FMaxWidthYValue,
                      [&] { return FCursorAllChannels ? c->DataCursorYText() : GetLastYText(c); }) &&
            valueCell(FShowColumnYMax, FColumnStartYMax, FMaxWidthYMax, [&] { return GetYMaxText(c); }) &&
            valueCell(FShowColumnYMin, FColumnStartYMin, FMaxWidthYMin, [&] { return GetYMinText(c); }) &&
            valueCell(FShowColumnYMean, FColumnStartYMean, FMaxWidthYMean, [&] { return GetYMeanText(c); });
        // When a fetch failed, drawing ends without touching buttons or focus, since the legend
        // may be gone.
        if (!drawn)
            return;
    }
    FUpButton->Draw(Canvas, BackGroundColor);
    FDownButton->Draw(Canvas, BackGroundColor);
    // The focus rectangle is inset 2 pixels across the legend's orientation: top and bottom when
    // horizontal, left and right otherwise.
    if (UserSelected()) {
        TRect r = DrawRect();
        if (Horizontal()) {
            r.Top += 2;
            r.Bottom -= 2;
        } else {
            r.Left += 2;
            r.Right -= 2;
        }
        DrawFocusRectangle(Canvas, r);
    }
}

// --- Mouse ------------------------------------------------------------------

void TgPlotLegend::NotificationSetFocus(TObject *Sender)
{
    TgPlotLayoutObject::NotificationSetFocus(Sender);
    // When another object becomes selected, the legend gives up its own selection.
    if (Sender != this && static_cast<TgPlotObject *>(Sender)->UserSelected())
        SetUserSelected(false);
}

bool TgPlotLegend::HasPart(const TgPlotObject *Part) const
{
    // The scroll buttons count as parts of the legend, so a question about either of them is
    // answered here.
    return Part == FUpButton.get() || Part == FDownButton.get();
}

void TgPlotLegend::LetGo()
{
    // The buttons let go before the legend itself does.
    FUpButton->LetGo();
    FDownButton->LetGo();
    TgPlotLayoutObject::LetGo();
}

TgPlotObject *TgPlotLegend::GetMouseOverObject(int X, int Y)
{
    // The base class is still called, though its result is not used here.
    TgPlotLayoutObject::GetMouseOverObject(X, Y);
    // Only visible buttons are hit-tested. They come first because they sit on top of the items
    // area.
    if (FUpButton->Visible() && FUpButton->DrawRect().Contains(X, Y))
        return FUpButton.get();
    if (FDownButton->Visible() && FDownButton->DrawRect().Contains(X, Y))
        return FDownButton.get();
    // A hit on a shown item returns its channel, not the legend. The rects tested are the ones the
    // last Draw stored.
    for (auto &item : FItemList)
        if (item->Channel->VisibleInLegend() && item->Channel->LegendRect().Contains(X, Y))
            return item->Channel;
    return this;
}

void TgPlotLegend::NotificationRemove(TObject *Sender)
{
    TgPlotLayoutObject::NotificationRemove(Sender);
    // Items holding the removed channel are dropped at once, so no hit test or draw reaches it
    // before the next layout rebuilds the list.
    FItemList.erase(std::remove_if(FItemList.begin(), FItemList.end(),
                                   [Sender](const std::unique_ptr<TgPlotLegendItem> &Item) {
                                       return static_cast<TObject *>(Item->Channel) == Sender;
                                   }),
                    FItemList.end());
}

int TgPlotLegend::GetMouseCursor(TPoint Point)
{
    // The plot may change the cursor the base class chose, through its DoObjectGetMouseCursor
    // hook.
    int cursor = TgPlotLayoutObject::GetMouseCursor(Point);
    if (TgPlotComponent *plot = Plot())
        plot->DoObjectGetMouseCursor(this, cursor);
    return cursor;
}

void TgPlotLegend::BuildPopupMenu(TPopupMenu *PopupMenu)
{
    TgPlotLayoutObject::BuildPopupMenu(PopupMenu);
    // The legend's menu is the base menu plus an edit item.
    AddEditMenuItem(PopupMenu);
}

void TgPlotLegend::DoMouseUp(const TgPlotMouseData &MouseData)
{
    // A click is reported only when a press flag is set and the release falls inside the legend,
    // and only when a host is present.
    if (FMouseDown && DrawRect().Contains(MouseData.X, MouseData.Y))
        if (IgPlotObjectHost *host = Host())
            host->DoObjectClick(this);
}

// --- Published --------------------------------------------------------------

const TPublishedClass *TgPlotLegend::StaticPublished()
{
    using L = TgPlotLegend;
    // Built once on first call, on top of the base class's published list. The defaults given here
    // are the values stored for each property.
    static const TPublishedClass info =
        TPublishedBuilder<L>(TgPlotLayoutObject::StaticPublished())
            .Float("MarginLeft", &L::MarginLeft, &L::SetMarginLeft)
            .Float("MarginTop", &L::MarginTop, &L::SetMarginTop)
            .Float("MarginRight", &L::MarginRight, &L::SetMarginRight)
            .Float("MarginBottom", &L::MarginBottom, &L::SetMarginBottom)
            .Integer("BackGroundColor", &L::BackGroundColor, &L::SetBackGroundColor, 0x808080)
            .Bool("BackGroundTransparent", &L::BackGroundTransparent, &L::SetBackGroundTransparent, true)
            .Integer("SelectedItemBackGroundColor", &L::SelectedItemBackGroundColor, &L::SetSelectedItemBackGroundColor,
                     0x00FFFF)
            .Object("SelectedItemFont", &L::SelectedItemFont)
            .Object("Font", &L::Font)
            .Object("ColumnTitlesFont", &L::ColumnTitlesFont)
            .Bool("ShowColumnLine", &L::ShowColumnLine, &L::SetShowColumnLine, true)
            .Bool("ShowColumnMarker", &L::ShowColumnMarker, &L::SetShowColumnMarker, false)
            .Bool("ShowColumnXAxisTitle", &L::ShowColumnXAxisTitle, &L::SetShowColumnXAxisTitle, false)
            .Bool("ShowColumnYAxisTitle", &L::ShowColumnYAxisTitle, &L::SetShowColumnYAxisTitle, false)
            .Bool("ShowColumnXValue", &L::ShowColumnXValue, &L::SetShowColumnXValue, false)
            .Bool("ShowColumnYValue", &L::ShowColumnYValue, &L::SetShowColumnYValue, false)
            .Bool("ShowColumnYMax", &L::ShowColumnYMax, &L::SetShowColumnYMax, false)
            .Bool("ShowColumnYMin", &L::ShowColumnYMin, &L::SetShowColumnYMin, false)
            .Bool("ShowColumnYMean", &L::ShowColumnYMean, &L::SetShowColumnYMean, false)
            .String("CaptionColumnTitle", &L::CaptionColumnTitle, &L::SetCaptionColumnTitle)
            .String("CaptionColumnXAxisTitle", &L::CaptionColumnXAxisTitle, &L::SetCaptionColumnXAxisTitle)
            .String("CaptionColumnYAxisTitle", &L::CaptionColumnYAxisTitle, &L::SetCaptionColumnYAxisTitle)
            .String("CaptionColumnXValue", &L::CaptionColumnXValue, &L::SetCaptionColumnXValue)
            .String("CaptionColumnYValue", &L::CaptionColumnYValue, &L::SetCaptionColumnYValue)
            .String("CaptionColumnYMax", &L::CaptionColumnYMax, &L::SetCaptionColumnYMax)
            .String("CaptionColumnYMin", &L::CaptionColumnYMin, &L::SetCaptionColumnYMin)
            .String("CaptionColumnYMean", &L::CaptionColumnYMean, &L::SetCaptionColumnYMean)
            .Float("ColumnSpacing", &L::ColumnSpacing, &L::SetColumnSpacing)
            .Float("RowSpacing", &L::RowSpacing, &L::SetRowSpacing)
            .Float("WrapRowSpacingMin", &L::WrapRowSpacingMin, &L::SetWrapRowSpacingMin)
            .Float("WrapColSpacingMin", &L::WrapColSpacingMin, &L::SetWrapColSpacingMin)
            .Integer("WrapColDesiredCount", &L::WrapColDesiredCount, &L::SetWrapColDesiredCount)
            .Integer("WrapRowDesiredCount", &L::WrapRowDesiredCount, &L::SetWrapRowDesiredCount)
            .Bool("WrapColAutoCountEnabled", &L::WrapColAutoCountEnabled, &L::SetWrapColAutoCountEnabled)
            .Bool("WrapRowAutoCountEnabled", &L::WrapRowAutoCountEnabled, &L::SetWrapRowAutoCountEnabled)
            .Integer("WrapColAutoCountMax", &L::WrapColAutoCountMax, &L::SetWrapColAutoCountMax)
            .Integer("WrapRowAutoCountMax", &L::WrapRowAutoCountMax, &L::SetWrapRowAutoCountMax)
            .Bool("WrapColSpacingAuto", &L::WrapColSpacingAuto, &L::SetWrapColSpacingAuto)
            .Bool("WrapRowSpacingAuto", &L::WrapRowSpacingAuto, &L::SetWrapRowSpacingAuto)
            .Bool("ColumnTitlesVisible", &L::ColumnTitlesVisible, &L::SetColumnTitlesVisible, false)
            .Float("ChannelNameMaxWidth", &L::ChannelNameMaxWidth, &L::SetChannelNameMaxWidth)
            .Enumeration("ChannelNameColorStyle", &L::ChannelNameColorStyle, &L::SetChannelNameColorStyle,
                         {QStringLiteral("iplcncsFont"), QStringLiteral("iplcncsChannelColor"),
                          QStringLiteral("iplcncsXAxisFontColor"), QStringLiteral("iplcncsYAxisFontColor")},
                         iplcncsFont)
            .Integer("LineColumnWidth", &L::LineColumnWidth, &L::SetLineColumnWidth, 13)
            // Declared as the constructor leaves it, so 13 survives a round trip.
            .Integer("LineColumnHeight", &L::LineColumnHeight, &L::SetLineColumnHeight, 3)
            .Build();
    // Every call returns the same static description.
    return &info;
}
