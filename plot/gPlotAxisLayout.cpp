// Scale geometry, required space, ticks and drawing of an axis.
#include "Canvas.h"
#include "gPlotAxis.h"
#include "gPlotOwner.h"

#include <cmath>

namespace {

// Rounds to the nearest pixel using the current floating-point rounding mode; by default a tie
// goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
int Round(double Value) { return int(std::nearbyint(Value)); }

// True when the labels' width lies along the axis: flat labels (0 or 180) on a horizontal axis, or
// turned labels (90 or 270) on a vertical one. Otherwise their height does.
bool AlongWidth(bool Horizontal, TgRotationAngle Rotation)
{
    const bool flat = Rotation == ira000 || Rotation == ira180;
    return Horizontal ? flat : !flat;
}

// Relies on the enum order from ira000 to ira270. Any other rotation counts as no label extent
// wherever this is checked.
bool KnownRotation(TgRotationAngle Rotation) { return Rotation >= ira000 && Rotation <= ira270; }

TPenStyle PenStyleOf(TPenStyle Style) { return Style; }

} // namespace

int TgPlotAxis::LabelHeightOfMin(TCanvas *Canvas)
{
    Canvas->SetFont(&FLabelsFont);
    // The label's handler may free this axis, and the canvas with it when it
    // measures on its own.
    QString text;
    if (!Outlives([&] { text = GetLabelText(Min()); }))
        return 0;
    return MultiLineTextHeight(Canvas, text);
}

// Widest label when the width lies along the axis, otherwise the height of the Min label.
int TgPlotAxis::LabelsExtent(TCanvas *Canvas, bool Horizontal)
{
    return AlongWidth(Horizontal, FLabelsRotation) ? GetLabelsWidth(Canvas, &FLabelsFont) : LabelHeightOfMin(Canvas);
}

// Picks the side the ticks face, then shrinks the draw rect at stacked ends so the end labels fit.
// A cartesian axis always faces bottom or right; otherwise ReverseSide flips it.
void TgPlotAxis::CalcScaleRect(TCanvas *Canvas)
{
    const bool cartesian = FCartesianStyle != ipcsNone;
    const bool horz = IsHorz();
    FScale.Horizontal = horz;
    if (cartesian)
        FQuadSide = horz ? iqsBottom : iqsRight;
    else if (horz)
        FQuadSide = ReverseSide() ? iqsTop : iqsBottom;
    else
        FQuadSide = ReverseSide() ? iqsRight : iqsLeft;
    Canvas->SetFont(&FLabelsFont);
    const TRect draw = DrawRect();
    TRect scale = draw;
    if (horz) {
        FFocusRect.Top = draw.Top + 2;
        FFocusRect.Bottom = draw.Bottom - 2;
        const int z = Canvas->TextWidth(QStringLiteral("0"));
        int e = 0;
        // Returning here leaves FScale untouched if the label handler freed the axis while it was
        // measured.
        if (FLabelsVisible && KnownRotation(FLabelsRotation) && !Outlives([&] { e = LabelsExtent(Canvas, true); }))
            return;
        // Half the label extent plus an end margin counted in widths of "0". For example, e=40, a
        // "0" 8 px wide and FStackingEndsMargin 0.5 give 20+4=24.
        const int d = cartesian ? 0 : Round(e / 2.0) + Round(z * FStackingEndsMargin);
        // Only stacked ends are inset, but the focus rect always reaches d past both scale ends.
        scale.Left = StartStacked() ? draw.Left + d : draw.Left;
        scale.Right = StopStacked() ? draw.Right - d : draw.Right;
        FFocusRect.Left = scale.Left - d;
        FFocusRect.Right = scale.Right + d;
    } else {
        FFocusRect.Left = draw.Left + 2;
        FFocusRect.Right = draw.Right - 2;
        const int z = Canvas->TextHeight(QStringLiteral("0"));
        int e = 0;
        if (KnownRotation(FLabelsRotation) && !Outlives([&] { e = LabelsExtent(Canvas, false); }))
            return;
        // The vertical inset halves the whole sum instead. For example, e=14 with a 14 px "0" and
        // a margin of 1 gives (14+14)/2=14.
        const int d = cartesian ? 0 : (e + Round(z * FStackingEndsMargin)) / 2;
        scale.Bottom = StartStacked() ? draw.Bottom - d : draw.Bottom;
        scale.Top = StopStacked() ? draw.Top + d : draw.Top;
        FFocusRect.Bottom = scale.Bottom + d;
        FFocusRect.Top = scale.Top - d;
    }
    FScale.SetGeometry(scale);
}

// Rebuilds the tick list from the scale geometry and the labels' size. A custom tick list keeps
// its ticks and only has their pixels updated.
void TgPlotAxis::CalcTicks(TCanvas *Canvas)
{
    FTicks.MonthModeEnabled = FTicks.YearModeEnabled = false;
    // Each label asked for raises the labels' handler, which may free this
    // axis or its plot with it: nothing more of the axis is touched then.
    if (!Outlives([&] { CalcScaleRect(Canvas); }))
        return;
    if (FTickListCustom) {
        FTicks.UpdateTickPixels(FScale);
        return;
    }
    FTicks.Ticks.clear();
    Canvas->SetFont(&FLabelsFont);
    // Pixels each label needs along the axis: "0" widths times (separation+1), plus the widest
    // label when widths lie along it. For example, 7 px, separation 2 and 50 px labels give 71, so
    // a 500 px scale asks for 7 ticks.
    int s = 0;
    if (KnownRotation(FLabelsRotation)) {
        int labels = 0;
        if (AlongWidth(IsHorz(), FLabelsRotation)) {
            if (!Outlives([&] { labels = GetLabelsWidth(Canvas, &FLabelsFont); }))
                return;
            s = Round(Canvas->TextWidth(QStringLiteral("0")) * (FLabelSeparation + 1) + labels);
        } else {
            s = Round(Canvas->TextHeight(QStringLiteral("0")) * (FLabelSeparation + 1));
        }
    }
    // Keeps the divisor at least 1 when the rotation is unknown or the font measures 0.
    s = std::max(s, 1);
    const int count = std::max(GetScaleLength() / s, 1);
    TgPlotTickSettings settings;
    settings.DesiredIncrement = FDesiredIncrement;
    settings.DesiredStart = FDesiredStart;
    settings.MinorCount = FMinorCount;
    settings.LabelsVisible = FLabelsVisible;
    settings.LabelsFormatStyle = FLabels.FormatStyle;
    // Made apart and kept only while the axis lives.
    TgPlotAxisTicks ticks = FTicks;
    TgPlotAxisScale scale = FScale;
    bool lived = true;
    ticks.Generate(scale, settings, count, [this, &scale, &lived](double V) {
        QString text;
        if (lived) {
            FScale = scale; // as the generation limits it, for the label's format
            lived = Outlives([&] { text = GetLabelText(V); });
        }
        return text;
    });
    if (!lived)
        return;
    // Commits the scale as the generation limited it, then the ticks, then their pixel positions
    // from that scale.
    FScale = scale;
    FTicks = std::move(ticks);
    FTicks.UpdateTickPixels(FScale);
}

// Thickness the axis needs across its side: both margins, the longest tick, the label margin, the
// labels and the title. The sum is kept in FRequiredWidth, which Draw reuses for a cartesian focus
// rect.
int TgPlotAxis::GetRequiredSpace(TCanvas *Canvas)
{
    int title = 0;
    if (FTitleShow && FCartesianStyle == ipcsNone) {
        Canvas->SetFont(&FTitleFont);
        const int h = MultiLineTextHeight(Canvas, FTitle);
        // A title that is not rotated takes its height plus FTitleMargin of that height. For
        // example, 16 px with a margin of 0.5 gives 24; a rotated title uses its widest line
        // instead. A cartesian axis reserves nothing for its title, since Draw never draws it.
        title = FTitleRotated ? Round(MaxLineWidth(Canvas, FTitle) + h * FTitleMargin) : Round(h + h * FTitleMargin);
    }
    // Clamping at 0 keeps negative tick lengths from reducing the space.
    const int ticks = FScaleLinesShow ? std::max({0, FMajorLength, FMinorLength}) : 0;
    int margin = 0, labels = 0;
    if (FLabelsVisible) {
        Canvas->SetFont(&FLabelsFont);
        margin = Round(Canvas->TextHeight(QStringLiteral("A")) * FLabelsMargin);
        // Across the side: the extent along the other kind.
        if (KnownRotation(FLabelsRotation) && !Outlives([&] { labels = LabelsExtent(Canvas, !IsHorz()); }))
            return 0; // the labels' handler freed this axis

    }
    FRequiredWidth = FInnerMargin + FOuterMargin + ticks + margin + labels + title;
    return FRequiredWidth;
}

// Half the labels' extent along the axis, which is how far a label centred on a scale end
// overhangs it. Turned labels use half the height of "XYZ".
int TgPlotAxis::GetEndMargin(TCanvas *Canvas)
{
    if (!FLabelsVisible || !KnownRotation(FLabelsRotation))
        return 0;
    Canvas->SetFont(&FLabelsFont);
    if (AlongWidth(IsHorz(), FLabelsRotation))
        return GetLabelsWidth(Canvas, &FLabelsFont) / 2;
    return Canvas->TextHeight(QStringLiteral("XYZ")) / 2;
}

// A cartesian axis marks a one-pixel strip along its scale edge as occupied in the plot. Labels
// that must claim space later through TryOccupyRect then avoid the axis line.
void TgPlotAxis::UpdateCanDraw()
{
    TgPlotLayoutObject::UpdateCanDraw();
    IgPlotOwner *plot = Plot();
    if (FCartesianStyle == ipcsNone || !plot)
        return;
    const TRect &s = ScaleRect();
    switch (FQuadSide) {
    case iqsBottom: plot->AddOccupiedRect(TRect(s.Left, s.Top, s.Right + 1, s.Top + 1)); break;
    case iqsRight: plot->AddOccupiedRect(TRect(s.Left, s.Top, s.Left + 1, s.Bottom + 1)); break;
    case iqsLeft: plot->AddOccupiedRect(TRect(s.Right, s.Top, s.Right + 1, s.Bottom + 1)); break;
    case iqsTop: plot->AddOccupiedRect(TRect(s.Left, s.Bottom, s.Right, s.Bottom + 1)); break;
    }
}

// Offsets are measured inward from the draw rect edge that faces the scale. A cartesian tick
// straddles the line: length 5 gives h=3, from 3 to -4. A major tick runs outward from the inner
// margin; a minor tick is drawn from its tip back to the margin.
void TgPlotAxis::DrawTick(TCanvas *Canvas, const TgPlotTickObject &Tick)
{
    const bool cartesian = FCartesianStyle != ipcsNone;
    const bool major = Tick.TickType == ipttMajor;
    int from, to;
    if (cartesian) {
        const int h = ((major ? FMajorLength : FMinorLength) + 1) / 2;
        from = h;
        to = -h - 1;
    } else if (major) {
        from = FInnerMargin;
        to = FInnerMargin + FMajorLength;
    } else {
        from = FInnerMargin + FMinorLength;
        to = FInnerMargin;
    }
    const TRect d = DrawRect();
    const int p = Tick.PositionPixels;
    TPoint a, b;
    switch (FQuadSide) {
    case iqsLeft: a = TPoint(d.Right - from, p); b = TPoint(d.Right - to, p); break;
    case iqsTop: a = TPoint(p, d.Bottom - from); b = TPoint(p, d.Bottom - to); break;
    case iqsRight: a = TPoint(d.Left + from, p); b = TPoint(d.Left + to, p); break;
    case iqsBottom: a = TPoint(p, d.Top + from); b = TPoint(p, d.Top + to); break;
    }
    Canvas->MoveTo(a.X, a.Y);
    Canvas->LineTo(b.X, b.Y);
    // Claims the tick's bounding box, with exclusive right and bottom edges, so that cartesian
    // labels do not overlap it.
    if (cartesian)
        if (IgPlotOwner *plot = Plot())
            plot->AddOccupiedRect(TRect(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X) + 1,
                                        std::max(a.Y, b.Y) + 1));
}

// Places the label box past the ticks and centres it on the tick. For example, flat text 30x12,
// p=100, dist=10 and d.Top=200 on the bottom side give the box (85,210,115,222).
void TgPlotAxis::DrawLabel(TCanvas *Canvas, const TgPlotTickObject &Tick)
{
    Canvas->SetFont(&FLabelsFont);
    Canvas->Brush()->SetStyle(bsClear);
    const int m = Round(Canvas->TextHeight(QStringLiteral("A")) * FLabelsMargin);
    const int w = MaxLineWidth(Canvas, Tick.Text), h = MultiLineTextHeight(Canvas, Tick.Text);
    // A cartesian label clears only half the major tick, since such ticks straddle the line.
    int dist;
    if (FCartesianStyle != ipcsNone)
        dist = m + (FMajorLength + 1) / 2;
    else
        dist = FScaleLinesShow ? FInnerMargin + FMajorLength + m : FInnerMargin + m;
    const bool flat = FLabelsRotation == ira000 || FLabelsRotation == ira180;
    const int along = flat ? w : h, across = flat ? h : w;
    const int cross = flat ? h : w, length = flat ? w : h;
    const TRect d = DrawRect();
    const int p = Tick.PositionPixels;
    TRect r;
    switch (FQuadSide) {
    case iqsLeft: r = TRect(d.Right - dist - along, p - cross / 2, d.Right - dist, p + cross / 2); break;
    case iqsTop: r = TRect(p - length / 2, d.Bottom - dist - across, p + length / 2, d.Bottom - dist); break;
    case iqsRight: r = TRect(d.Left + dist, p - cross / 2, d.Left + dist + along, p + cross / 2); break;
    case iqsBottom: r = TRect(p - length / 2, d.Top + dist, p + length / 2, d.Top + dist + across); break;
    }
    // A cartesian label whose box overlaps space already claimed in the plot is skipped.
    if (FCartesianStyle != ipcsNone) {
        IgPlotOwner *plot = Plot();
        if (!plot || !plot->TryOccupyRect(r))
            return;
    }
    TRect covered;
    DrawRotatedText(Canvas, Tick.Text, r, FLabelsRotation, iahCenter, true, clBlack, covered);
}

// Draws the title inside the scale rect at FOuterMargin from its outer edge, with t as the
// thickness across the side and l as the length along it. On a vertical side it is centred on the
// scale's midpoint.
void TgPlotAxis::DrawTitle(TCanvas *Canvas)
{
    if (!FTitleShow || FTitle.trimmed().isEmpty())
        return;
    Canvas->SetFont(&FTitleFont);
    Canvas->Brush()->SetStyle(bsClear);
    int t = MultiLineTextHeight(Canvas, FTitle), l = MaxLineWidth(Canvas, FTitle);
    const bool horz = FQuadSide == iqsTop || FQuadSide == iqsBottom;
    if (horz == FTitleRotated)
        std::swap(t, l);
    const TRect &s = ScaleRect();
    const int o = FOuterMargin, c = (s.Top + s.Bottom) / 2;
    TRect r;
    TgRotationAngle rotation;
    switch (FQuadSide) {
    case iqsTop: r = TRect(s.Left, s.Top + o, s.Right, s.Top + o + t); break;
    case iqsBottom: r = TRect(s.Left, s.Bottom - o - t, s.Right, s.Bottom - o); break;
    case iqsLeft: r = TRect(s.Left + o, c - l / 2, s.Left + o + t, c + l / 2); break;
    case iqsRight: r = TRect(s.Right - o - t, c - l / 2, s.Right - o, c + l / 2); break;
    }
    if (horz)
        rotation = FTitleRotated ? ira090 : ira000;
    else
        rotation = FTitleRotated ? ira000 : ira090;
    TRect covered;
    DrawRotatedText(Canvas, FTitle, r, rotation, iahCenter, true, clBlack, covered);
}

// Recomputes each tick's visibility and pixel position from the current scale before anything is
// drawn. Tick lines, labels of major ticks only, then the title or the cartesian focus rect are
// drawn from that state.
void TgPlotAxis::Draw(TCanvas *Canvas, TColor BackGroundColor)
{
    if (!Visible())
        return;
    TgPlotLayoutObject::Draw(Canvas, BackGroundColor);
    for (TgPlotTickObject &tick : FTicks.Ticks) {
        tick.Show = PointOnScale(tick.Position);
        if (tick.Show)
            tick.PositionPixels = PositionToPixels(tick.Position);
    }
    if (FScaleLinesShow) {
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Pen()->SetStyle(psSolid);
        Canvas->Pen()->SetWidth(1);
        Canvas->Pen()->SetColor(FScaleLinesColor);
        // A cartesian scale line sits on the scale edge itself; any other is moved in by the inner
        // margin.
        const int m = FCartesianStyle != ipcsNone ? 0 : FInnerMargin;
        const TRect &s = ScaleRect();
        if (FScaleLineShow) {
            switch (FQuadSide) {
            case iqsLeft: Canvas->MoveTo(s.Right - m, s.Top); Canvas->LineTo(s.Right - m, s.Bottom + 1); break;
            case iqsTop: Canvas->MoveTo(s.Left, s.Bottom - m); Canvas->LineTo(s.Right, s.Bottom - m); break;
            case iqsRight: Canvas->MoveTo(s.Left + m, s.Top); Canvas->LineTo(s.Left + m, s.Bottom + 1); break;
            case iqsBottom: Canvas->MoveTo(s.Left, s.Top + m); Canvas->LineTo(s.Right + 1, s.Top + m); break;
            }
        }
        for (const TgPlotTickObject &tick : FTicks.Ticks)
            if (tick.Show)
                DrawTick(Canvas, tick);
    }
    if (FLabelsVisible)
        for (const TgPlotTickObject &tick : FTicks.Ticks)
            if (tick.Show && tick.TickType == ipttMajor)
                DrawLabel(Canvas, tick);
    if (FCartesianStyle != ipcsNone) {
        const TRect d = DrawRect();
        if (IsHorz()) {
            // The focus rect starts 5 px beyond half the major tick and is FRequiredWidth thick,
            // so GetRequiredSpace must have run first.
            FFocusRect.Top = d.Top - (FMajorLength + 1) / 2 - 5;
            FFocusRect.Bottom = FFocusRect.Top + FRequiredWidth;
        } else {
            FFocusRect.Left = d.Left - (FMajorLength + 1) / 2 - 5;
            FFocusRect.Right = FFocusRect.Left + FRequiredWidth;
        }
    } else {
        DrawTitle(Canvas);
    }
    if (UserSelected()) {
        Canvas->Font()->SetColor(clWhite);
        Canvas->DrawFocusRect(TRect(FFocusRect.Left, FFocusRect.Top, FFocusRect.Right + 1, FFocusRect.Bottom + 1));
    }
}

// Uses the Show flags and PositionPixels left by the latest Draw, and draws each line across the
// whole of Rect. Each tick's kind selects both the flag and the pen.
void TgPlotAxis::DrawGridLines(TCanvas *Canvas, const TRect &Rect, int MinorWidth, int MajorWidth,
                               TColor MinorColor, TColor MajorColor, TPenStyle MinorStyle, TPenStyle MajorStyle,
                               bool ShowMinors, bool ShowMajors)
{
    if (!FGridLinesVisible)
        return;
    for (const TgPlotTickObject &tick : FTicks.Ticks) {
        if (!tick.Show)
            continue;
        const bool major = tick.TickType == ipttMajor;
        if (major ? !ShowMajors : !ShowMinors)
            continue;
        Canvas->Pen()->SetStyle(PenStyleOf(major ? MajorStyle : MinorStyle));
        Canvas->Pen()->SetWidth(major ? MajorWidth : MinorWidth);
        Canvas->Pen()->SetColor(major ? MajorColor : MinorColor);
        if (IsHorz()) {
            Canvas->MoveTo(tick.PositionPixels, Rect.Top);
            Canvas->LineTo(tick.PositionPixels, Rect.Bottom);
        } else {
            Canvas->MoveTo(Rect.Left, tick.PositionPixels);
            Canvas->LineTo(Rect.Right, tick.PositionPixels);
        }
    }
}
