/*
 * Paints gradient fills into a temporary bitmap and draws that bitmap onto the target canvas.
 * Colours advance in 16.16 fixed point through FixedColor, and runs of one colour are merged into
 * bands no shorter than the minimum from LeastBand. Centre gradients paint one strip of bands and
 * widen it with FillByDoubling; box gradients paint the top-left quarter as nested L shapes, which
 * MirrorQuarter copies to the other three; diagonal gradients are filled with polygons in two
 * sweeps. End directions go to GradientFillCanvas, and PaintGradientBorder limits a fill to a
 * frame two pixels wide.
 */
#include "SkGradient.h"

#include "Bitmap.h"
#include "GradientFill.h"
#include "SkColorUtils.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Colour channels in 16.16 fixed point, stepped towards a target.
class FixedColor {
public:
    FixedColor(TColor From, TColor To, int Steps)
    {
        const TColor a = ColorToRGB(From), b = ColorToRGB(To);
        const int from[3] = {GetRValue(a), GetGValue(a), GetBValue(a)};
        const int to[3] = {GetRValue(b), GetGValue(b), GetBValue(b)};
        // At least one step, so a zero distance does not divide by zero.
        Steps = std::max(Steps, 1);
        for (int i = 0; i < 3; ++i) {
            value_[i] = from[i] * 65536;
            // The step is truncated toward zero, so after Steps steps a channel falls just short
            // of its target: 0 to 255 in 7 steps gives 2387382 per step and 16711674 after seven,
            // which shifts down to 254, not 255.
            step_[i] = (to[i] - from[i]) * 65536 / Steps;
        }
    }
    void Step()
    {
        for (int i = 0; i < 3; ++i)
            value_[i] += step_[i];
    }
    TColor Color() const { return RGB(value_[0] >> 16, value_[1] >> 16, value_[2] >> 16); }

private:
    int value_[3], step_[3];
};

int LeastBand(std::uint8_t BandWidth, bool Box)
{
    // Widths up to 8 are the minimum band length itself, with 0 raised to 1. Beyond that the
    // minimum is 255 (256 for boxes) divided by the width, plus one: 16 gives 16 for linear bands
    // and 17 for boxes.
    if (BandWidth <= 8)
        return std::max<int>(BandWidth, 1);
    return (Box ? 256 : 255) / BandWidth + 1;
}

void Fill(TCanvas *Work, const TRect &R, TColor Color)
{
    // Empty or inverted rectangles are skipped, which lets callers pass bands of zero extent.
    if (R.Right <= R.Left || R.Bottom <= R.Top)
        return;
    Work->Brush()->SetColor(Color);
    Work->FillRect(R);
}

// One pass of linear bands over the positions from Edge to Inner, either
// way (position p is pixel p - 1 along the axis), colour from From at Edge
// towards To at position Centre: the first band begins with From itself.
void LinearPass(TCanvas *Work, bool AlongX, int Edge, int Inner, int Centre, TColor From, TColor To, int Least)
{
    const int step = Inner >= Edge ? 1 : -1;
    // The colour reaches To after |Centre - Edge| steps, that is at position Centre; a pass that
    // stops before Centre ends one step short of To.
    FixedColor acc(From, To, std::abs(Centre - Edge));
    auto band = [&](int a, int b, TColor c) {
        const int low = std::min(a, b), high = std::max(a, b);
        // Positions a..b, in either order, become pixels low - 1 through high - 1; the strip is 8
        // pixels across, the width FillByDoubling later copies from.
        if (AlongX)
            Fill(Work, Rect(low - 1, 0, high, 8), c);
        else
            Fill(Work, Rect(0, low - 1, 8, high), c);
    };
    int bandStart = Edge, length = 0;
    TColor bandColor = acc.Color();
    for (int p = Edge; p != Inner + step; p += step) {
        const TColor c = acc.Color();
        // A new band starts only when the colour has changed and the current band already spans
        // Least positions; a change inside a shorter band is absorbed, and the band keeps its
        // first colour.
        if (p != Edge && c != bandColor && length >= Least) {
            band(bandStart, p - step, bandColor);
            bandStart = p;
            bandColor = c;
            length = 0;
        }
        ++length;
        acc.Step();
    }
    // The band still open when the walk ends runs on to Inner.
    band(bandStart, Inner, bandColor);
}

void StretchCopy(TCanvas *Work, int DX, int DY, int DW, int DH, int SX, int SY, int SW, int SH)
{
    Work->CopyRect(Rect(DX, DY, DX + DW, DY + DH), Work, Rect(SX, SY, SX + SW, SY + SH));
}

} // namespace

void FillLinearBands(TCanvas *Work, int XCentre, int YCentre, int Length, TColor StartColor, TColor StopColor,
                     std::uint8_t BandWidth)
{
    // Callers pass 0 for the other axis: a non-zero XCentre selects bands along X, otherwise they
    // run along Y.
    const bool alongX = XCentre != 0;
    // With Length 10 and centre 5, the first pass covers positions 1..6 (pixels 0..5) and the
    // second positions 10 down to 7 (pixels 9..6), each starting at StartColor at its outer edge.
    const int centre = alongX ? XCentre : YCentre;
    const int least = LeastBand(BandWidth, false);
    // Both halves from their edge, the start colour, inwards to the stop
    // colour at position centre + 1, the first half's last.
    LinearPass(Work, alongX, 1, centre + 1, centre + 1, StartColor, StopColor, least);
    if (Length >= centre + 2) // a strip of one pixel has no second half
        LinearPass(Work, alongX, Length, centre + 2, centre + 1, StartColor, StopColor, least);
}

void FillBoxBands(TCanvas *Work, int Width, int Height, TColor StartColor, TColor StopColor, std::uint8_t BandWidth,
                  int XInset, int YInset)
{
    // Equal colours, or a size too small to band, give one solid rectangle one pixel larger than
    // the bitmap in each direction.
    if (ColorToRGB(StartColor) == ColorToRGB(StopColor) || Width < 5 || Height <= 4) {
        Fill(Work, Rect(0, 0, Width + 1, Height + 1), StartColor);
        return;
    }
    const int least = LeastBand(BandWidth, true);
    // The quarter's inner corner at column and row (size - 1) / 2, which is exactly the quarter
    // MirrorQuarter copies.
    const int cx = static_cast<int>(static_cast<unsigned>(Width - 1) / 2);
    const int cy = static_cast<int>(static_cast<unsigned>(Height - 1) / 2);
    // The insets move the walk's start in from that corner, giving rectangular rather than square
    // rings. The colour takes the larger distance plus one, in steps, to go from StopColor at the
    // centre to StartColor at (0, 0).
    const int ix = cx - XInset, iy = cy - YInset;
    const int n = std::max(ix, iy) + 1;
    FixedColor acc(StopColor, StartColor, n);
    long long x = static_cast<long long>(ix) * 65536, y = static_cast<long long>(iy) * 65536;
    // Each coordinate moves toward 0 by its own fixed step, so both arrive near 0 after n steps
    // whichever inset is larger.
    const long long dx = -x / n, dy = -y / n;
    // prevX and prevY hold the inner edge of the last band drawn, starting just past the centre so
    // that the first band reaches it.
    int prevX = cx + 1, prevY = cy + 1, length = 0;
    TColor bandColor = acc.Color();
    auto arms = [&](int nx, int ny, TColor c) {
        // The band that reaches the corner is the outermost: it holds the
        // start colour itself, which the stepping falls short of.
        if (nx == 0 && ny == 0)
            c = StartColor;
        // Each band is an L shape: a row strip from (nx, ny) to the centre column and a column
        // strip to the centre row, both stopping at the previous band's inner edge.
        Fill(Work, Rect(nx, ny, cx + 1, prevY), c);
        Fill(Work, Rect(nx, ny, prevX, cy + 1), c);
        prevX = nx;
        prevY = ny;
    };
    for (;;) {
        ++length;
        acc.Step();
        x += dx;
        y += dy;
        if (x < 0 && y < 0)
            break; // this last band is not drawn
        const TColor c = acc.Color();
        if (c != bandColor && length >= least) {
            arms(static_cast<int>(x >> 16), static_cast<int>(y >> 16), bandColor);
            bandColor = c;
            length = 0;
        }
        // If neither coordinate moves, the negative test above could never end the walk, so it
        // ends here.
        if (dx == 0 && dy == 0)
            break;
    }
}

void FillDiagonalBands(TCanvas *Work, int SignedWidth, int Height, TColor StartColor, TColor StopColor,
                       std::uint8_t BandWidth)
{
    const int w = std::abs(SignedWidth), h = Height;
    // n is the diagonal length plus one, the number of colour steps over both sweeps together.
    const int n = static_cast<int>(std::sqrt(static_cast<double>(SignedWidth) * SignedWidth +
                                             static_cast<double>(h) * h)) + 1;
    const int half = std::max(n / 2, 1);
    // The walk starts at the start colour's corner, the bottom-left; the
    // downward shape is its picture upside down, so that its first band too
    // begins with the start colour itself.
    const bool down = SignedWidth < 0;
    FixedColor acc(StartColor, StopColor, n);
    // Per step, x grows and y shrinks so that in half of the n steps a sweep covers the full width
    // and height.
    const long long dx = static_cast<long long>(w) * 65536 / half;
    const long long dy = static_cast<long long>(h) * 65536 / half;
    const int least = LeastBand(BandWidth, false);
    const TPenStyle savedPen = Work->Pen()->Style();
    // With no outline, neighbouring polygons meet edge to edge; the caller's pen style is restored
    // at the end.
    Work->Pen()->SetStyle(psClear);
    auto polygon = [&](std::vector<TPoint> points, TColor c) {
        if (down)
            for (TPoint &p : points)
                p.Y = h - p.Y;
        Work->Brush()->SetColor(c);
        Work->Polygon(points);
    };
    // Sweep 0 walks up the left edge and along the bottom; sweep 1 along the
    // top and up the right edge. The colour runs on from one to the other.
    for (int sweep = 0; sweep < 2; ++sweep) {
        long long x = 0, y = static_cast<long long>(h) * 65536;
        int prevX = 0, prevY = h, length = 0;
        TColor bandColor = acc.Color();
        auto band = [&](int nx, int ny, TColor c) {
            if (sweep == 0) {
                // A polygon with neither edge point moved has no area and is skipped, but the new
                // edge points are still taken.
                if (ny < prevY || nx != prevX)
                    polygon({{0, ny}, {0, prevY}, {prevX, h}, {nx, h}}, c);
            } else if (nx != prevX || ny < prevY) {
                polygon({{nx, 0}, {prevX, 0}, {w, prevY}, {w, ny}}, c);
            }
            prevX = nx;
            prevY = ny;
        };
        for (;;) {
            ++length;
            acc.Step();
            x += dx;
            y -= dy;
            if (y < 0) {
                // Passing the top ends the sweep: sweep 0 closes its last band at the far bottom
                // corner, on the diagonal where sweep 1 begins, and sweep 1 closes its last band
                // on the top edge.
                band(sweep == 0 ? w : static_cast<int>(x >> 16), 0, bandColor);
                break;
            }
            const TColor c = acc.Color();
            const int nx = static_cast<int>(x >> 16), ny = static_cast<int>(y >> 16);
            // A first band still on the left edge covers no pixel: its
            // colour, the start colour, goes on until it does.
            const bool onEdge = sweep == 0 && nx == 0 && prevX == 0;
            if (c != bandColor && length >= least && !onEdge) {
                band(nx, ny, bandColor);
                bandColor = c;
                length = 0;
            }
        }
    }
    Work->Pen()->SetStyle(savedPen);
}

void FillByDoubling(TCanvas *Work, int X, int Y, int FilledHeight, int FilledWidth, int TotalHeight, int TotalWidth)
{
    if (FilledWidth <= 0 || FilledHeight <= 0)
        return;
    // Rows are doubled first only if the height is short; after that the two directions alternate.
    bool below = FilledHeight < TotalHeight;
    while (FilledHeight < TotalHeight || FilledWidth < TotalWidth) {
        if (below && FilledHeight < TotalHeight) {
            // Each copy at most doubles the block and is cut to what remains: a block 8 wide
            // filling 30 grows to 16, then by 14 to 30.
            const int copy = std::min(FilledHeight, TotalHeight - FilledHeight);
            StretchCopy(Work, X, Y + FilledHeight, FilledWidth, copy, X, Y, FilledWidth, copy);
            FilledHeight += copy;
            below = false;
        } else if (FilledWidth < TotalWidth) {
            const int copy = std::min(FilledWidth, TotalWidth - FilledWidth);
            StretchCopy(Work, X + FilledWidth, Y, copy, FilledHeight, X, Y, copy, FilledHeight);
            FilledWidth += copy;
            below = true;
        } else {
            // The width is complete but rows remain, so the next pass doubles rows.
            below = true;
        }
    }
}

void MirrorQuarter(TCanvas *Work, int Height, int Width)
{
    // The painted quarter holds columns 0..(Width - 1) / 2 and rows
    // 0..(Height - 1) / 2. Mirrored without stretching, so that the picture
    // is symmetric about both centre lines.
    const int cols = (Width - 1) / 2 + 1;
    // A negative destination height writes rows 0..Height / 2 - 1 upward from the last row,
    // flipping them; only the painted columns are copied.
    StretchCopy(Work, 0, Height - 1, cols, -(Height / 2), 0, 0, cols, Height / 2);
    // The left Width / 2 columns over the full height are then flipped into the right side. With
    // an odd size the centre line stays in place: for Height 9, row 4; for Height 10, rows 0..4
    // land on 9..5.
    StretchCopy(Work, Width - 1, 0, -(Width / 2), Height, 0, 0, Width / 2, Height);
}

void PaintGradientDirect(TCanvas *Canvas, const TRect &R, TGradientDirection Direction, TColor StartColor,
                         TColor StopColor, std::uint8_t BandWidth)
{
    // Absolute extents make an inverted rectangle paint like the normal one, drawn at its top-left
    // corner at the end.
    const int w = std::abs(R.Right - R.Left), h = std::abs(R.Bottom - R.Top);
    if (w == 0 || h == 0)
        return;
    TBitmap work(w, h);
    TCanvas *c = work.Canvas();
    c->Pen()->SetWidth(1);
    c->Pen()->SetStyle(psClear);
    c->Brush()->SetStyle(bsSolid);
    // The whole bitmap starts in the start colour; the box walk leaves its outermost band to this
    // fill, and so do diagonal gradients whose colours are equal.
    Fill(c, Rect(0, 0, w, h), StartColor);
    switch (Direction) {
    case gdDiagonalUp:
    case gdDiagonalDown:
        if (ColorToRGB(StartColor) != ColorToRGB(StopColor))
            FillDiagonalBands(c, Direction == gdDiagonalUp ? w : -w, h, StartColor, StopColor, BandWidth);
        break;
    case gdHorizontalCenter:
        FillLinearBands(c, 0, h / 2, h, StartColor, StopColor, BandWidth);
        // The bands form a column 8 pixels wide, and doubling copies it across the width.
        FillByDoubling(c, 0, 0, h, std::min(8, w), h, w);
        break;
    case gdVerticalCenter:
        FillLinearBands(c, w / 2, 0, w, StartColor, StopColor, BandWidth);
        FillByDoubling(c, 0, 0, std::min(8, h), w, h, w);
        break;
    case gdHorizontalBox:
        // HorizontalBox insets the walk by a quarter of the width, VerticalBox by a quarter of the
        // height, BigSquareBox by both and SquareBox by neither.
        FillBoxBands(c, w, h, StartColor, StopColor, BandWidth, w / 4, 0);
        MirrorQuarter(c, h, w);
        break;
    case gdVerticalBox:
        FillBoxBands(c, w, h, StartColor, StopColor, BandWidth, 0, h / 4);
        MirrorQuarter(c, h, w);
        break;
    case gdSquareBox:
        FillBoxBands(c, w, h, StartColor, StopColor, BandWidth, 0, 0);
        MirrorQuarter(c, h, w);
        break;
    case gdBigSquareBox:
        FillBoxBands(c, w, h, StartColor, StopColor, BandWidth, w / 4, h / 4);
        MirrorQuarter(c, h, w);
        break;
    case gdHorizontalEnd:
    case gdVerticalEnd: // the toolkit draws these (PaintGradientFill)
        // Reached only when PaintGradientDirect is called directly, since PaintGradientFill routes
        // these elsewhere; the axis names swap, horizontal-end using gfdVertical.
        GradientFillCanvas(c, StartColor, StopColor, Rect(0, 0, w, h),
                           Direction == gdHorizontalEnd ? gfdVertical : gfdHorizontal);
        break;
    }
    Canvas->Draw(std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), &work);
}

void PaintGradientFill(TCanvas *Canvas, const TRect &R, TGradientDirection Direction, TColor StartColor,
                       TColor StopColor, std::uint8_t BandWidth)
{
    // End directions draw straight onto the canvas in R, without a work bitmap; every other
    // direction goes through PaintGradientDirect.
    if (Direction == gdHorizontalEnd || Direction == gdVerticalEnd)
        GradientFillCanvas(Canvas, StartColor, StopColor, R, Direction == gdHorizontalEnd ? gfdVertical : gfdHorizontal);
    else
        PaintGradientDirect(Canvas, R, Direction, StartColor, StopColor, BandWidth);
}

void PaintGradientBorder(TCanvas *Canvas, const TRect &R, TGradientDirection Direction, TColor StartColor,
                         TColor StopColor)
{
    // Without full colour nothing is painted, not even a plain frame.
    if (!ScreenHasFullColor())
        return;
    Canvas->SaveState();
    // Excluding all but the outer two pixels on each side turns the fill into a border; the saved
    // state is restored afterward, taking the exclusion off the caller's clip again.
    Canvas->ExcludeClipRect(Rect(R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2));
    PaintGradientFill(Canvas, R, Direction, StartColor, StopColor, 1);
    Canvas->RestoreState();
}
