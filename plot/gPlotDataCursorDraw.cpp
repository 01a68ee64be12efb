// The data cursor's pointers and hint box.
#include "Canvas.h"
#include "gDrawing.h"
#include "gPlotChannelCustom.h"
#include "gPlotComponent.h"
#include "gPlotDataCursor.h"
#include "gPlotDataView.h"

#include <algorithm>
#include <cmath>

int TgPlotDataCursor::PercentToPixels(TgOrientation Orientation, double Percent) const
{
    // A vertical pointer moves along X, so it converts with the data view's X mapping; a
    // horizontal one uses Y.
    return Orientation == ioVertical ? FDataView->PositionPercentToPixelsX(Percent)
                                     : FDataView->PositionPercentToPixelsY(Percent);
}

double TgPlotDataCursor::PixelsToPercent(TgOrientation Orientation, int Pixels) const
{
    return Orientation == ioVertical ? FDataView->PixelsXToPositionPercent(Pixels)
                                     : FDataView->PixelsYToPositionPercent(Pixels);
}

// The percent covered by one pixel, measured between pixels 100 and 101: if those map to 50 and
// 50.25, the step is 0.25. fabs keeps it positive where the mapping runs backwards.
double TgPlotDataCursor::PixelStep(TgOrientation Orientation) const
{
    return std::fabs(PixelsToPercent(Orientation, 101) - PixelsToPercent(Orientation, 100));
}

TColor TgPlotDataCursor::PointerColor()
{
    // The channel's colour is used only when enabled and the channel resolves; otherwise the
    // cursor's own colour.
    TgPlotChannelCustom *channel = FUseChannelColor ? FindChannel() : nullptr;
    return channel ? channel->Color() : FColor;
}

void TgPlotDataCursor::Draw(TCanvas *Canvas, TColor)
{
    // Hit rectangles and the showing flag are reset first, so a cursor that draws nothing leaves
    // no stale hit areas.
    FHintShowing = false;
    FPointer1Rect = FPointer2Rect = FHintRect = TRect();
    if (!FDataView || !Visible())
        return;
    // The readings' handlers may free this cursor, its data view or channel,
    // or its plot with them.
    if (!OutlivesWithPlotUnchanged([this] { UpdateReadings(); }))
        return;
    Canvas->Pen()->SetColor(PointerColor());
    Canvas->Pen()->SetStyle(psSolid);
    if (FPointer1Show) {
        // Pen width 0 is used for a pointer while it is being dragged.
        Canvas->Pen()->SetWidth(FPointer1Drag ? 0 : FPointerPenWidth);
        DrawPointer(Canvas, FPointer1Orientation, FPointer1Position, FPointer1Rect);
    }
    if (FPointer2Show) {
        Canvas->Pen()->SetWidth(FPointer2Drag ? 0 : FPointerPenWidth);
        DrawPointer(Canvas, FPointer2Orientation, FPointer2Position, FPointer2Rect);
    }
    // The hint is skipped for "<All>". With hide-on-release set, it shows only while a pointer is
    // dragged.
    if (FHintShow && !IsAll() && !(FHintHideOnRelease && !FPointer1Drag && !FPointer2Drag))
        DrawHint(Canvas);
}

void TgPlotDataCursor::DrawPointer(TCanvas *Canvas, TgOrientation Orientation, double Position, TRect &HitRect)
{
    const TRect v = FDataView->DrawRect();
    if (Orientation == ioVertical) {
        const int x = FDataView->PositionPercentToPixelsX(Position);
        Canvas->MoveTo(x, v.Top);
        Canvas->LineTo(x, v.Bottom);
        // The hit area spans x-5 to x+6, about eleven pixels around the line, over the view's full
        // height.
        HitRect = TRect(x - 5, v.Top, x + 6, v.Bottom);
    } else {
        const int y = FDataView->PositionPercentToPixelsY(Position);
        Canvas->MoveTo(v.Left, y);
        Canvas->LineTo(v.Right, y);
        HitRect = TRect(v.Left, y - 5, v.Right, y + 6);
    }
}

// Places the hint box next to the pointer that is shown (pointer 1 unless only pointer 2 shows),
// centred on the hint position and moved inside the data view.
TRect TgPlotDataCursor::PlaceHint(int Width, int Height, int TextWidth, int TextHeight, int CharWidth)
{
    const TRect v = FDataView->DrawRect();
    const bool use1 = FPointer1Show || !FPointer2Show;
    const TRect &pointer = use1 ? FPointer1Rect : FPointer2Rect;
    // A vertical hint stands beside its pointer (across: X) at the hint
    // position (along: Y); a horizontal one below or above it.
    const bool vertical = FHintOrientation == ioVertical;
    const auto middle = [vertical](const TRect &R) {
        return vertical ? R.Left + R.Right : R.Top + R.Bottom;
    };
    // middle returns the sum of two edges, twice the centre, so it is halved here.
    const int p = middle(pointer) / 2;
    const int h = vertical ? FDataView->PositionPercentToPixelsY(FHintPosition)
                           : FDataView->PositionPercentToPixelsX(FHintPosition);
    const int reach = CharWidth + (vertical ? TextWidth + 5 : TextHeight);
    // A side chosen while painting is kept without a change notice: a hint
    // that fits on neither side would otherwise ask for paint after paint.
    if (p + reach > (vertical ? v.Right : v.Bottom))
        FHintOrientationSide = iosTopLeft;
    // When neither side fits, this second test wins and the side becomes bottom-right.
    if (p - reach < (vertical ? v.Left : v.Top))
        FHintOrientationSide = iosBottomRight;
    const int across = vertical ? Width : Height, along = vertical ? Height : Width;
    int start;
    // A delta hint is centred between the two pointers: for centres 100 and 200, the middles are
    // 200 and 400, and 600 / 4 gives 150, less half the box.
    if (IsDeltaStyle())
        start = (middle(FPointer1Rect) + middle(FPointer2Rect)) / 4 - across / 2;
    else if (FHintOrientationSide == iosBottomRight)
        start = p + 5;
    else
        start = p - across - 5;
    const int first = h - along / 2;
    TRect box = vertical ? TRect(start, first, start + across, first + along)
                         : TRect(first, start, first + along, start + across);
    // Moved, not shrunk, into the data view: left edge first, then right,
    // top and bottom.
    if (box.Left < v.Left)
        box.Offset(v.Left - box.Left, 0);
    if (box.Right > v.Right)
        box.Offset(v.Right - box.Right, 0);
    if (box.Top < v.Top)
        box.Offset(0, v.Top - box.Top);
    if (box.Bottom > v.Bottom)
        box.Offset(0, v.Bottom - box.Bottom);
    return box;
}

void TgPlotDataCursor::DrawHint(TCanvas *Canvas)
{
    // Without a resolved channel the hint reads "No Channel"; the plot's customize handler may
    // rewrite the text, except while the plot is loading.
    QString text = FindChannel() ? FCursorDisplayText : TranslateText(QStringLiteral("No Channel"));
    if (TgPlotComponent *plot = PlotComponent())
        if (plot->OnDataCursorCustomizeHint && !plot->PlotLoading() &&
            !Outlives([&] { plot->OnDataCursorCustomizeHint(plot, IndexInPlot(), text); }))
            return; // the handler freed this cursor, or its plot with it
    Canvas->Font()->Assign(&FFont);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(0);

    // The widths are whole pixels; the text may lay out a fraction wider,
    // which must not break its widest line.
    const int w = MaxLineWidth(Canvas, text);
    const int h = WrappedTextHeight(Canvas, text, w + 1);
    // The width of "A" pads the box: half of it is added to the height and all of it to the width.
    const int a = Canvas->TextWidth(QStringLiteral("A"));
    const int height = a / 2 + h, width = w + a;
    const TRect box = PlaceHint(width, height, w, h, a);

    const TColor outline = FUseChannelColor && FindChannel() ? FindChannel()->Color() : clBlack;
    // Delta styles join the two pointer centres with a dotted line through the middle of the box.
    if (IsDeltaStyle()) {
        Canvas->Pen()->SetStyle(psDot);
        Canvas->Pen()->SetColor(PointerColor());
        Canvas->Brush()->SetStyle(bsClear);
        if (FHintOrientation == ioVertical) {
            const int y = (box.Top + box.Bottom) / 2;
            Canvas->MoveTo((FPointer1Rect.Left + FPointer1Rect.Right) / 2, y);
            Canvas->LineTo((FPointer2Rect.Left + FPointer2Rect.Right) / 2, y);
        } else {
            const int x = (box.Left + box.Right) / 2;
            Canvas->MoveTo(x, (FPointer1Rect.Top + FPointer1Rect.Bottom) / 2);
            Canvas->LineTo(x, (FPointer2Rect.Top + FPointer2Rect.Bottom) / 2);
        }
    }
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetColor(outline);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clInfoBk);
    Canvas->Font()->SetColor(clInfoText);
    Canvas->Rectangle(box);
    // The text is vertically centred in the box, e.g. with a = 8 and h = 30, height is 34 and the
    // text starts 1 + 3 / 2 = 2 pixels below the top.
    TRect textRect(box.Left + 2, box.Top + 1 + (height - 1 - h) / 2, box.Right, box.Bottom);
    DrawTextWithFlags(Canvas, text, textRect, itfLeft | itfTop | itfWordBreak | itfNoClip, true, clInfoBk);
    Canvas->Brush()->SetStyle(bsClear);
    // The outline is drawn again with a clear brush, since the unclipped text may have painted
    // over the first border.
    Canvas->Rectangle(box);
    if (UserSelected()) {
        TRect focus = box;
        focus.Inflate(2, 2);
        DrawFocusRectangle(Canvas, focus);
    }
    // The stored rectangle is where the hint was drawn, to be used for hit tests.
    FHintRect = box;
    FHintShowing = true;
}
