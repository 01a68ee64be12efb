/*
 * Checks the gradient painters by drawing onto white bitmaps and reading pixels back. Painted
 * fills a bitmap white and paints one gradient over all of it; Near compares colours channel by
 * channel within a tolerance and Distance sums the channel differences. Column, Row, Both and
 * Corners build the lists of points where each shape must show exactly its start colour. The white
 * ground lets InkBounds and clWhite checks detect any pixel left unpainted or painted outside its
 * rectangle.
 */
#include "PixelMap.h"
#include "SkGradient.h"

#include <cstdlib>
#include <vector>
#include <gtest/gtest.h>

namespace {

constexpr TColor Start = RGB(200, 40, 0);
constexpr TColor Stop = RGB(10, 90, 250);

// Close to Expected within a few steps per channel (bands and fixed point).
::testing::AssertionResult Near(TColor Actual, TColor Expected, int Tolerance = 8)
{
    // ColorToRGB is applied so that named and system colours compare as plain RGB.
    const TColor a = ColorToRGB(Actual), e = ColorToRGB(Expected);
    if (std::abs(GetRValue(a) - GetRValue(e)) <= Tolerance && std::abs(GetGValue(a) - GetGValue(e)) <= Tolerance &&
        std::abs(GetBValue(a) - GetBValue(e)) <= Tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << a << " is not near " << e;
}

// Sum of channel differences, e.g. Start against Stop gives 190 + 50 + 250 = 490; used to tell
// which end a colour lies nearer.
int Distance(TColor A, TColor B)
{
    return std::abs(GetRValue(A) - GetRValue(B)) + std::abs(GetGValue(A) - GetGValue(B)) +
           std::abs(GetBValue(A) - GetBValue(B));
}

struct Painted {
    TBitmap bmp;
    // A band of 1 is the finest step; tests pass other widths explicitly.
    Painted(int w, int h, TGradientDirection d, TColor start = Start, TColor stop = Stop, std::uint8_t band = 1)
    {
        FillBitmap(bmp, w, h, clWhite);
        PaintGradientFill(bmp.Canvas(), Rect(0, 0, w, h), d, start, stop, band);
    }
    TColor At(int x, int y) { return bmp.Canvas()->Pixels(x, y); }
};

TEST(SkGradient, EmptyRectangleDrawsNothing)
{
    // Loops over every direction value between the first and the last.
    for (int d = gdDiagonalUp; d <= gdBigSquareBox; ++d) {
        TBitmap bmp;
        FillBitmap(bmp, 10, 10, clWhite);
        // Zero width (Left equals Right), then zero height.
        PaintGradientFill(bmp.Canvas(), Rect(2, 2, 2, 9), static_cast<TGradientDirection>(d), Start, Stop, 1);
        PaintGradientFill(bmp.Canvas(), Rect(2, 5, 9, 5), static_cast<TGradientDirection>(d), Start, Stop, 1);
        EXPECT_EQ(InkBounds(bmp, clWhite), TRect()) << d;
    }
}

TEST(SkGradient, EndShapesRunFromEdgeToEdge)
{
    Painted h(100, 50, gdHorizontalEnd);
    // The horizontal end shape starts at the top row and stops at the bottom row, exactly.
    EXPECT_EQ(h.At(37, 0), Start);
    EXPECT_EQ(h.At(37, 49), Stop);
    EXPECT_EQ(h.At(0, 25), h.At(99, 25)); // rows are uniform
    Painted v(100, 50, gdVerticalEnd);
    EXPECT_EQ(v.At(0, 10), Start);
    EXPECT_EQ(v.At(99, 10), Stop);
    EXPECT_EQ(v.At(40, 0), v.At(40, 49));
}

TEST(SkGradient, CentreShapesHaveTheStartAtBothEndsAndTheStopInTheMiddle)
{
    Painted v(100, 50, gdVerticalCenter);
    EXPECT_TRUE(Near(v.At(0, 20), Start));
    EXPECT_TRUE(Near(v.At(99, 20), Start));
    EXPECT_TRUE(Near(v.At(50, 20), Stop));
    // The vertical centre shape draws one strip and copies it down every row.
    for (int y = 0; y < 50; ++y) // every row a copy of the first strip
        ASSERT_EQ(v.At(73, y), v.At(73, 0)) << y;
    Painted h(30, 60, gdHorizontalCenter);
    EXPECT_TRUE(Near(h.At(10, 0), Start));
    EXPECT_TRUE(Near(h.At(10, 59), Start));
    EXPECT_TRUE(Near(h.At(10, 30), Stop));
    for (int x = 0; x < 30; ++x)
        ASSERT_EQ(h.At(x, 44), h.At(0, 44)) << x;
}

TEST(SkGradient, BoxShapesAreSymmetricFullyPaintedAndStopInTheCentre)
{
    const TGradientDirection shapes[] = {gdHorizontalBox, gdVerticalBox, gdSquareBox, gdBigSquareBox};
    // Even and odd sizes, and a tiny 9 x 7, so the mirror checks cover both kinds of middle.
    const TSize sizes[] = {{40, 24}, {41, 25}, {30, 17}, {9, 7}};
    for (TGradientDirection d : shapes)
        for (TSize s : sizes) {
            SCOPED_TRACE(testing::Message() << "shape " << d << " size " << s.cx << "x" << s.cy);
            Painted p(s.cx, s.cy, d);
            for (int y = 0; y < s.cy; ++y)
                for (int x = 0; x < s.cx; ++x) {
                    ASSERT_NE(p.At(x, y), clWhite) << x << "," << y; // nothing left unpainted
                    // Left to right and top to bottom are mirrors for each pixel.
                    ASSERT_EQ(p.At(x, y), p.At(s.cx - 1 - x, y)) << x << "," << y;
                    ASSERT_EQ(p.At(x, y), p.At(x, s.cy - 1 - y)) << x << "," << y;
                }
            // The outer band lies on the start side (a tiny box has too few
            // bands for that), the centre on the stop side.
            if (s.cx >= 30) {
                EXPECT_LT(Distance(p.At(0, 0), Start), Distance(p.At(0, 0), Stop));
            }
            // For 40 wide this is column 19, for 41 column 20.
            const TColor centre = p.At((s.cx - 1) / 2, (s.cy - 1) / 2);
            EXPECT_TRUE(Near(centre, Stop, 12));
        }
}

// The pixels of a column or a row, and of the four corners.
std::vector<TPoint> Column(int x, int h)
{
    std::vector<TPoint> p;
    for (int y = 0; y < h; ++y)
        p.emplace_back(x, y);
    return p;
}

std::vector<TPoint> Row(int y, int w)
{
    std::vector<TPoint> p;
    for (int x = 0; x < w; ++x)
        p.emplace_back(x, y);
    return p;
}

std::vector<TPoint> Both(std::vector<TPoint> a, const std::vector<TPoint> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<TPoint> Corners(int w, int h)
{
    return {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}};
}

// Where each shape holds its start colour, whatever the size and the band
// width: the two edges of the centre shapes, the corners of the boxes, the
// start corner of the diagonals and the start edge of the end shapes.
TEST(SkGradient, EveryShapeHoldsTheStartColourWhereItStarts)
{
    const struct {
        const char *name;
        TGradientDirection d;
        std::vector<TPoint> (*where)(int w, int h);
    } places[] = {
        {"vertical centre: left and right edges", gdVerticalCenter,
         [](int w, int h) { return Both(Column(0, h), Column(w - 1, h)); }},
        {"horizontal centre: top and bottom edges", gdHorizontalCenter,
         [](int w, int h) { return Both(Row(0, w), Row(h - 1, w)); }},
        {"horizontal box: corners", gdHorizontalBox, Corners},
        {"vertical box: corners", gdVerticalBox, Corners},
        {"square box: corners", gdSquareBox, Corners},
        {"big square box: corners", gdBigSquareBox, Corners},
        {"diagonal up: bottom-left corner", gdDiagonalUp, [](int, int h) { return std::vector<TPoint>{{0, h - 1}}; }},
        {"diagonal down: top-left corner", gdDiagonalDown, [](int, int) { return std::vector<TPoint>{{0, 0}}; }},
        {"horizontal end: top edge", gdHorizontalEnd, [](int w, int) { return Row(0, w); }},
        {"vertical end: left edge", gdVerticalEnd, [](int, int h) { return Column(0, h); }},
    };
    const TSize sizes[] = {{100, 50}, {101, 61}, {64, 64}, {37, 90}, {12, 9}};
    for (const auto &place : places)
        for (TSize s : sizes)
            for (std::uint8_t band : {1, 2, 5, 8, 32}) {
                SCOPED_TRACE(testing::Message() << place.name << ", " << s.cx << "x" << s.cy << ", band width "
                                                << int(band));
                Painted p(s.cx, s.cy, place.d, clRed, clBlue, band);
                for (const TPoint &at : place.where(s.cx, s.cy))
                    ASSERT_EQ(p.At(at.X, at.Y), clRed)
                        << std::hex << p.At(at.X, at.Y) << std::dec << " at " << at.X << "," << at.Y;
            }
}

TEST(SkGradient, EqualColoursAndTinyBoxesGiveOneSolidFill)
{
    const struct {
        TGradientDirection d;
        int w, h;
        TColor stop;
    } rows[] = {{gdDiagonalUp, 20, 10, Start}, {gdSquareBox, 20, 10, Start}, {gdSquareBox, 4, 10, Stop},
                {gdBigSquareBox, 20, 4, Stop}};
    for (const auto &r : rows) {
        Painted p(r.w, r.h, r.d, Start, r.stop);
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x)
                ASSERT_EQ(p.At(x, y), Start) << r.d << " " << x << "," << y;
    }
}

TEST(SkGradient, DiagonalsRunCornerToCorner)
{
    Painted up(60, 40, gdDiagonalUp);
    EXPECT_TRUE(Near(up.At(0, 39), Start, 12));
    EXPECT_TRUE(Near(up.At(59, 0), Stop, 12));
    Painted down(60, 40, gdDiagonalDown);
    EXPECT_TRUE(Near(down.At(0, 0), Start, 12));
    EXPECT_TRUE(Near(down.At(59, 39), Stop, 12));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_NE(down.At(x, y), clWhite);
}

// Runs of equal colour along the middle row, leaving out those at the two
// ends and at the centre, where a pass ends.
std::vector<int> InnerRuns(Painted &p, int w)
{
    std::vector<int> runs;
    int start = 0;
    for (int x = 1; x <= w; ++x)
        if (x == w || p.At(x, 3) != p.At(start, 3)) {
            if (start > 0 && x < w && !(start <= w / 2 + 1 && x >= w / 2))
                runs.push_back(x - start);
            start = x;
        }
    return runs;
}

TEST(SkGradient, BandWidthIsTheLeastDepthOfABand)
{
    Painted fine(80, 8, gdVerticalCenter, clBlack, clWhite, 1);
    const std::vector<int> fineRuns = InnerRuns(fine, 80);
    ASSERT_FALSE(fineRuns.empty());
    EXPECT_EQ(*std::min_element(fineRuns.begin(), fineRuns.end()), 1);
    // With 32 the test expects at least 8 pixels a run instead of 32, since the colour then takes
    // only 8 steps across a half of 40 pixels.
    for (std::uint8_t band : {4, 32}) { // 32 means 255 / 32 + 1 = 8 steps
        Painted coarse(80, 8, gdVerticalCenter, clBlack, clWhite, band);
        const std::vector<int> runs = InnerRuns(coarse, 80);
        ASSERT_FALSE(runs.empty());
        EXPECT_GE(*std::min_element(runs.begin(), runs.end()), band == 4 ? 4 : 8) << int(band);
    }
}

TEST(SkGradient, BorderPaintsOnlyTheTwoPixelEdge)
{
    TBitmap bmp;
    FillBitmap(bmp, 20, 12, clWhite);
    PaintGradientBorder(bmp.Canvas(), Rect(0, 0, 20, 12), gdHorizontalEnd, Start, Stop);
    EXPECT_EQ(bmp.Canvas()->Pixels(5, 0), Start);
    // Both side edges at the same row carry the same colour, as this shape is uniform along rows.
    EXPECT_EQ(bmp.Canvas()->Pixels(1, 6), bmp.Canvas()->Pixels(18, 6));
    EXPECT_NE(bmp.Canvas()->Pixels(1, 6), clWhite);
    EXPECT_EQ(InkBounds(bmp, clWhite), Rect(0, 0, 20, 12));
    for (int y = 2; y < 10; ++y)
        for (int x = 2; x < 18; ++x)
            ASSERT_EQ(bmp.Canvas()->Pixels(x, y), clWhite);
    // Painting inside the border afterwards still lands, so the painter does not leave its clip
    // set.
    bmp.Canvas()->Brush()->SetColor(clRed); // the clip is given back
    bmp.Canvas()->FillRect(Rect(5, 5, 6, 6));
    EXPECT_EQ(bmp.Canvas()->Pixels(5, 5), clRed);
}

} // namespace
