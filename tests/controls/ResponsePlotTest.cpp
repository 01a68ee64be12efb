// The response plot: range upkeep, layout, grid, ticks, labels and curves.
#include "PlotFixture.h"

#include "Form.h"

#include <QCoreApplication>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <limits>

namespace {

// On the linear X axis, a maximum equal to the minimum 5 becomes 6. After the switch to log, the
// same 5 becomes 50, and a maximum of −1 under a minimum of 10 becomes 100. On Y, with a maximum
// of 18, switching to log turns the minimum −18 into 1.8. A later minimum of −5 becomes 0.18, and
// a maximum of −2 becomes 10.
TEST(ResponsePlotRange, LimitsAreRepairedOnEveryAxisFormat)
{
    LMyFFTDrawHpLp6dB p(nullptr);
    // Auto scale is off on both axes, so limits stay as set unless the repair changes them.
    p.SetXAutoScale(false);
    p.SetYAutoScale(false);
    p.SetXMin(5);
    p.SetXMax(5);
    EXPECT_EQ(p.XMax(), 6);
    p.SetXAxisFormat(TMyAxisFormat::Log);
    p.SetXMax(5);
    EXPECT_EQ(p.XMax(), 50);
    // A replaced limit that meets the other leaves no range either.
    p.SetXMin(10);
    p.SetXMax(-1);
    EXPECT_EQ(p.XMax(), 100);
    p.SetYMax(18);
    p.SetYMin(-18);
    p.SetYAxisFormat(TMyAxisFormat::Log);
    EXPECT_DOUBLE_EQ(p.YMin(), 1.8);
    p.SetYMin(-5);
    EXPECT_DOUBLE_EQ(p.YMin(), 0.18);
    p.SetYMax(-2);
    EXPECT_EQ(p.YMax(), 10);
}

// Auto scale sets X from 0 to the last index, 4, and sets Y from the finite values only, −4 to 7,
// passing over the NaN and the −infinity.
TEST(ResponsePlotRange, AutoScaleFollowsTheCurvesAndFallsBackToMinusOneToOne)
{
    LMyFFTDrawHpLp6dB p(nullptr);
    const double y[] = {-4, 7, std::nan(""), -std::numeric_limits<double>::infinity(), 2};
    EXPECT_FALSE(p.FFTDraw(y, 5, 3, clRed, TMyPlotStyle(0)));
    EXPECT_EQ(p.XMin(), 0);
    EXPECT_EQ(p.XMax(), 4);
    EXPECT_EQ(p.YMin(), -4);
    EXPECT_EQ(p.YMax(), 7);
    // Drawing again under id 3 returns true, where the first call returned false. The curve still
    // reports the red given by the first call.
    EXPECT_TRUE(p.FFTDraw(y, 5, 3, clBlue, TMyPlotStyle(2)));
    TColor colour = clNone;
    EXPECT_TRUE(p.GetPlotColor(colour, 3));
    EXPECT_EQ(colour, clRed);
    // A second removal of the same id fails. With no curve left, the auto-scaled range falls back
    // to −1 to 1 on both axes.
    EXPECT_TRUE(p.RemovePlot(3));
    EXPECT_FALSE(p.RemovePlot(3));
    EXPECT_EQ(p.XMin(), -1);
    EXPECT_EQ(p.XMax(), 1);
    EXPECT_EQ(p.YMin(), -1);
    EXPECT_EQ(p.YMax(), 1);
}

TEST(ResponsePlotRange, PointSizeAndTickLengthsAreClamped)
{
    LMyFFTDrawHpLp6dB p(nullptr);
    // Each case pairs a setter with its getter through member pointers, so one loop checks every
    // clamp. Point size is held to 1–10 and horizontal tick length to 0–500. Vertical tick length
    // is held to at most 250, and the grid count to at least 0.
    struct Case {
        void (LMyFFTDrawHpLp6dB::*set)(int);
        int (LMyFFTDrawHpLp6dB::*get)() const;
        int value, expected;
    } cases[] = {
        {&LMyFFTDrawHpLp6dB::SetPointSize, &LMyFFTDrawHpLp6dB::PointSize, 0, 1},
        {&LMyFFTDrawHpLp6dB::SetPointSize, &LMyFFTDrawHpLp6dB::PointSize, 11, 10},
        {&LMyFFTDrawHpLp6dB::SetPointSize, &LMyFFTDrawHpLp6dB::PointSize, 7, 7},
        {&LMyFFTDrawHpLp6dB::SetHorzTickLength, &LMyFFTDrawHpLp6dB::HorzTickLength, -3, 0},
        {&LMyFFTDrawHpLp6dB::SetHorzTickLength, &LMyFFTDrawHpLp6dB::HorzTickLength, 900, 500},
        {&LMyFFTDrawHpLp6dB::SetVertTickLength, &LMyFFTDrawHpLp6dB::VertTickLength, 900, 250},
        {&LMyFFTDrawHpLp6dB::SetNumHorzGrid, &LMyFFTDrawHpLp6dB::NumHorzGrid, -2, 0},
    };
    for (const Case &k : cases) {
        (p.*k.set)(k.value);
        EXPECT_EQ((p.*k.get)(), k.expected) << k.value;
    }
}

// The widest label the layout reserves room for, measured as the layout does.
int WidestLabel(TFont *font)
{
    // Formats π × 10^k for every k from −100 to 100 with five significant digits, which spans both
    // plain and exponent forms. It keeps the widest of these texts as drawn in the given font.
    TBitmap b(1, 1);
    b.Canvas()->Font()->Assign(font);
    int w = 0;
    for (int k = -100; k <= 100; ++k)
        w = std::max(w, b.Canvas()->TextWidth(FloatToStrF(3.141592653589793 * std::pow(10.0, k), ffGeneral, 5, 4)));
    return w;
}

TEST_F(PlotFixture, LayoutWithTheChannelPageSettings)
{
    TBitmap b(1, 1);
    b.Canvas()->Font()->Assign(plot.AxisLabelFont());
    const int labelHeight = b.Canvas()->TextHeight(QStringLiteral("966"));
    // L is where the plot page begins: the widest label width, less 26 pixels.
    const int L = WidestLabel(plot.AxisLabelFont()) - 26;
    // The plot page's bottom leaves 1.2 label heights above the control's bottom edge at 255,
    // truncated. For example, a label height of 15 gives 255 − 18 = 237.
    const int B = static_cast<int>(255 - 1.2 * labelHeight);
    // The plot page spans columns L to 1060 and rows 10 to B. The X labels fill the band below it,
    // the Y labels the band to its left, and the right margin page covers columns 1060 to 1070.
    EXPECT_EQ(plot.PlotPage()->Dest(), Rect(L, 10, 1060, B));
    EXPECT_EQ(plot.XLabelPage()->Dest(), Rect(L, B, 1060, 255));
    EXPECT_EQ(plot.YLabelPage()->Dest(), Rect(0, 10, L, 255));
    EXPECT_EQ(plot.RightMarginPage()->Dest(), Rect(1060, 0, 1070, 255));
    // The plot's width and height follow from the same edges: 1060 − L across and B − 10 down.
    EXPECT_EQ(plot.GetPlotWidth(), 1060 - L);
    EXPECT_EQ(plot.GetPlotHeight(), B - 10);
    // Without labels the plot page starts 30 pixels left of the control.
    plot.SetShowYLabel(false);
    EXPECT_EQ(plot.PlotPage()->Dest().Left, -30);
}

// The label widths are measured once for all plots: a plot with another
// label font measures its own, and one with the first font again finds the
// first width.
TEST_F(PlotFixture, EachLabelFontGetsItsOwnWidthAcrossPlots)
{
    // small is the plot page's left edge with the fixture's default label font.
    const int small = plot.PlotPage()->Dest().Left;
    LMyFFTDrawHpLp6dB big(nullptr);
    MainWindowSettings(big, 1070, 255);
    TFont f;
    f.Assign(big.AxisLabelFont());
    // A font height of 20 pixels gives wider labels, so the plot page must start further right, at
    // the new widest label minus 26.
    f.SetHeight(-20);
    big.SetAxisLabelFont(&f);
    EXPECT_EQ(big.PlotPage()->Dest().Left, WidestLabel(&f) - 26);
    EXPECT_GT(big.PlotPage()->Dest().Left, small);
    LMyFFTDrawHpLp6dB again(nullptr);
    MainWindowSettings(again, 1070, 255);
    // A third plot with the default font must land on the first plot's edge, so the big font's
    // width did not replace the default font's width.
    EXPECT_EQ(again.PlotPage()->Dest().Left, small);
}

// Columns of the X label page that hold ink, around each label's centre.
std::vector<bool> XLabelsShown(LMyFFTDrawHpLp6dB &p)
{
    // Each entry is a label's position as a base-10 logarithm. It is scaled to a bin by 4096 × li
    // / log10(48000), then mapped to a screen column, and a five-column band around that column is
    // searched for any pixel that is not black.
    const double logs[10] = {1.301029996, 2, 3, 4, 4.301029996, 1.698970004, 2.301029996, 2.698970004, 3.301029996, 3.698970004};
    const QImage img = p.ScreenImage();
    const TRect d = p.XLabelPage()->Dest();
    std::vector<bool> shown;
    for (double li : logs) {
        const int cx = d.Left + static_cast<int>(p.ScreenX(4096 * li / std::log10(48000.0)));
        bool ink = false;
        for (int y = d.Top; y < d.Bottom; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x)
                ink = ink || FromQColor(img.pixelColor(x, y)) != clBlack;
        shown.push_back(ink);
    }
    return shown;
}

TEST_F(PlotFixture, NarrowControlsShowFourFrequencyLabelsAndWideOnesTen)
{
    // At 799 pixels wide only the first four labels show; from 800 pixels all ten do.
    MainWindowSettings(plot, 799, 255);
    plot.Redraw();
    EXPECT_EQ(XLabelsShown(plot), (std::vector<bool>{true, true, true, true, false, false, false, false, false, false}));
    MainWindowSettings(plot, 800, 255);
    plot.Redraw();
    EXPECT_EQ(XLabelsShown(plot), std::vector<bool>(10, true));
}

TEST(ResponsePlotLayout, AControlWithNoRoomSwitchesTitlesAndLabelsOffAndDrawsNothing)
{
    // xOn: plot title, X label and X title still on; yOn: Y label and Y title.
    struct Case {
        int w, h;
        bool xOn, yOn;
    } cases[] = {{300, 5, false, true}, {5, 200, true, false}, {5, 5, false, false}};
    // A 300 × 5 control is too low for the X features, a 5 × 200 control is too narrow for the Y
    // ones, and a 5 × 5 control switches both off.
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.w << " x " << k.h);
        LMyFFTDrawHpLp6dB p(nullptr);
        p.SetShowPlotTitle(true);
        p.SetShowXTitle(true);
        p.SetShowYTitle(true);
        p.SetBounds(0, 0, k.w, k.h);
        const QImage shown = p.PaintToImage();
        EXPECT_EQ(p.ShowXLabel(), k.xOn);
        EXPECT_EQ(p.ShowPlotTitle(), k.xOn);
        EXPECT_EQ(p.ShowXTitle(), k.xOn);
        EXPECT_EQ(p.ShowYLabel(), k.yOn);
        EXPECT_EQ(p.ShowYTitle(), k.yOn);
        // Whatever stays on, nothing may be drawn: every pixel of the painted control is black.
        for (int y = 0; y < k.h; ++y)
            for (int x = 0; x < k.w; ++x)
                ASSERT_EQ(FromQColor(shown.pixelColor(x, y)), clBlack) << x << "," << y;
        // A narrow control keeps its plot page, off to the left; a low one has none.
        EXPECT_EQ(p.LaidOut(), k.h > 5);
        if (p.LaidOut()) {
            EXPECT_LE(p.PlotPage()->Dest().Right, 0);
        } else {
            // With no layout, the bin-to-screen mapping gives 0.
            EXPECT_EQ(p.PlotX(3), 0);
        }
    }
}

// For each m × 10^a with a from 2 to 4, the pixel in row 5 must show the axis colour 35840 at each
// decade (m = 1) and the grid colour 18432 at the steps between. Columns at or beyond the page's
// first and last are skipped.
TEST_F(PlotFixture, GridMarksDecadesInAxisColourAndTheStepsBetweenInGridColour)
{
    plot.UpdateCurvePage();
    const int row = 5;
    for (int a = 2; a <= 4; ++a)
        for (int m = 1; m <= 9; ++m) {
            const int x = static_cast<int>(plot.ScreenX(plot.Bin(m * std::pow(10.0, a))));
            if (x <= 0 || x >= plot.GetPlotWidth() - 1)
                continue;
            EXPECT_EQ(PlotPixel(x, row), m == 1 ? TColor(35840) : TColor(18432)) << m << "e" << a;
        }
    // Horizontal lines every 3 dB; the 0 dB line is the axis.
    for (int k = 1; k <= 11; ++k) {
        // k from 1 to 11 gives −15 to 15 dB, and k = 6 is 0 dB, drawn in the axis colour. The row
        // two below each line must be black, so no line is more than two rows thick.
        const int y = static_cast<int>(plot.ScreenY(-18 + 3 * k));
        EXPECT_EQ(PlotPixel(3, y), k == 6 ? TColor(35840) : TColor(18432)) << k;
        EXPECT_EQ(PlotPixel(3, y + 2), clBlack) << k;
    }
}

// With no axis drawn, the vertical grid line at bin 200 ends in one axis-coloured pixel on the
// bottom row, a tick of length zero, while the −15 dB line has none at column 0. Turning vertical
// ticks off removes that bottom pixel. A horizontal tick length of 5 then colours columns 0 to 4
// of the −15 dB line and leaves column 5 in the grid colour.
TEST_F(PlotFixture, TicksOfLengthZeroMarkOnlyTheBottomOfTheVerticalGrid)
{
    plot.SetAxisStyle(TMyAxisStyle::None);
    const int x = static_cast<int>(plot.ScreenX(plot.Bin(200)));
    const int h = plot.GetPlotHeight();
    const int y = static_cast<int>(plot.ScreenY(-15));
    EXPECT_EQ(PagePixel(x, h - 1), TColor(35840));
    EXPECT_EQ(PagePixel(x, h - 2), TColor(18432));
    EXPECT_EQ(PagePixel(0, y), TColor(18432));
    plot.SetShowVertTicks(false);
    plot.SetHorzTickLength(5);
    EXPECT_EQ(PagePixel(x, h - 1), TColor(18432));
    EXPECT_EQ(PagePixel(4, y), TColor(35840));
    EXPECT_EQ(PagePixel(5, y), TColor(18432));
}

// The Y label page as it should look: each text right-aligned at its row.
QImage ExpectedYLabels(LMyFFTDrawHpLp6dB &p, const std::vector<std::pair<QString, double>> &labels)
{
    // Draws the expected Y label page from scratch: a black page the size of the plot's, in the
    // axis label font, with each text right-aligned 2 pixels from the right edge. The label at
    // YMax goes at the very top, the label at YMin ends on its row, and every other label is
    // centred on its row.
    TPaintPage ref;
    ref.Place(0, 0, p.YLabelPage()->Width(), p.YLabelPage()->Height());
    ref.Clear(clBlack);
    ref.UseFont(p.AxisLabelFont());
    TCanvas *c = ref.Canvas();
    for (const auto &[text, value] : labels) {
        const int th = c->TextHeight(text);
        const double y = value == p.YMax() ? 0 : value == p.YMin() ? p.ScreenY(value) - th : p.ScreenY(value) - th / 2.0;
        c->TextOut(ref.Width() - c->TextWidth(text) - 2, static_cast<int>(y), text);
    }
    return static_cast<const TBitmap *>(ref.Bitmap())->Image().copy();
}

QImage YLabels(LMyFFTDrawHpLp6dB &p)
{
    return static_cast<const TBitmap *>(p.YLabelPage()->Bitmap())->Image().copy();
}

TEST_F(PlotFixture, YLabelsStandAtEverySecondGridLineWithAPlusOnTopAndOnPositiveValues)
{
    // With the default range of −18 to 18 dB, labels stand every 6 dB. Positive values carry a
    // plus sign, and so does the top label.
    plot.DrawYAxisLabels();
    auto n = [](double v) { return FloatToStrF(v, ffGeneral, 5, 4) + QStringLiteral("dB"); };
    EXPECT_EQ(YLabels(plot), ExpectedYLabels(plot, {{"+" + n(18), 18}, {n(-18), -18}, {n(-12), -12}, {n(-6), -6},
                                                    {n(0), 0}, {"+" + n(6), 6}, {"+" + n(12), 12}}));
    // The top label has its plus sign whatever the sign of the maximum.
    plot.SetXYMinMax(966, 3840, -30, -6);
    // From −30 to −6 dB with three grid lines, labels stand at −30, −18 and −6. The top label
    // keeps its plus sign although it is negative.
    plot.SetNumHorzGrid(3);
    EXPECT_EQ(YLabels(plot), ExpectedYLabels(plot, {{"+" + n(-6), -6}, {n(-30), -30}, {n(-18), -18}}));
    // The phase view: tenths of a degree shown through a scale of 10, no unit.
    plot.SetXYMinMax(966, 3840, -18, 18);
    plot.SetYLabel(QString());
    // With a scale of 10, the value 18 is labelled 180 and the value 9 is labelled 90.
    plot.SetYLabelScale(10);
    plot.SetNumHorzGrid(7);
    auto d = [](double v) { return FloatToStrF(v, ffGeneral, 5, 4); };
    EXPECT_EQ(YLabels(plot), ExpectedYLabels(plot, {{"+" + d(180), 18}, {d(-180), -18}, {d(-90), -9}, {d(0), 0},
                                                    {"+" + d(90), 9}}));
}

// A curve of three points at bins 1500, 2000 and 2500 in the middle of the
// page, the middle one given.
struct CurveFixture : PlotFixture {
    void SetUp() override
    {
        PlotFixture::SetUp();
        // Grids and axis are switched off, so only the curve's yellow pixels stay on the page.
        plot.SetShowVertGrid(false);
        plot.SetShowHorzGrid(false);
        plot.SetAxisStyle(TMyAxisStyle::None);
    }
    void Draw(double Middle, int Style)
    {
        const double x[] = {1500, 2000, 2500}, y[] = {6, Middle, 6};
        // Removing curve 1 first makes each Draw replace the curve rather than add another.
        plot.RemovePlot(1);
        plot.FFTDraw(x, y, 3, 1, clYellow, TMyPlotStyle(Style));
    }
    TColor At(double Bin, double Gain)
    {
        return PagePixel(static_cast<int>(plot.ScreenX(Bin)), static_cast<int>(plot.ScreenY(Gain)));
    }
};

TEST_F(CurveFixture, StylesDrawLinesSquaresOrBoth)
{
    // Styles 0 to 4 are: a line only, a filled square, a hollow square, a line with a filled
    // square, and a line with a hollow square.
    struct Case {
        int style;
        bool line, square, filled;
    } cases[] = {
        {0, true, false, false}, {1, false, true, true}, {2, false, true, false},
        {3, true, true, true},   {4, true, true, false},
    };
    const int s = plot.PointSize();
    for (const Case &k : cases) {
        SCOPED_TRACE(k.style);
        Draw(6, k.style);
        const int px = static_cast<int>(plot.ScreenX(2000)), py = static_cast<int>(plot.ScreenY(6));
        EXPECT_EQ(At(1750, 6) == clYellow, k.line);
        // The square's corner, s pixels up and to the left of the point, shows the square. A pixel
        // two rows above its top-right corner must stay clear in every style.
        EXPECT_EQ(PagePixel(px - s, py - s) == clYellow, k.square);
        EXPECT_EQ(PagePixel(px + s, py - s - 2) == clYellow, false);
        // The centre is checked only when no line passes through it, so it tells a filled square
        // from a hollow one.
        if (!k.line) {
            EXPECT_EQ(PagePixel(px, py) == clYellow, k.filled);
        }
        // A width-2 line covers its row and the one below.
        EXPECT_EQ(At(1750, 6) == clYellow, PagePixel(static_cast<int>(plot.ScreenX(1750)), static_cast<int>(plot.ScreenY(6)) + 1) == clYellow);
    }
}

TEST_F(CurveFixture, FarAndNonFinitePointsBreakTheLine)
{
    const double inf = std::numeric_limits<double>::infinity();
    // A middle point far off the page, infinite or NaN breaks both segments: no row of the columns
    // at bins 1750 and 2250 may hold a curve pixel.
    for (double middle : {1e9, -1e12, inf, -inf, std::nan("")}) {
        SCOPED_TRACE(middle);
        Draw(middle, 0);
        const int h = plot.GetPlotHeight();
        for (double bin : {1750.0, 2250.0}) {
            const int x = static_cast<int>(plot.ScreenX(bin));
            for (int y = 0; y < h; ++y)
                ASSERT_NE(PagePixel(x, y), clYellow) << bin << " row " << y;
        }
    }
    // A finite middle of 8 draws the line again. At bin 1750, halfway between 6 and 8, the line
    // passes gain 7, within one row either way.
    Draw(8, 0);
    const int x = static_cast<int>(plot.ScreenX(1750)), y = static_cast<int>(plot.ScreenY(7));
    EXPECT_TRUE(PagePixel(x, y - 1) == clYellow || PagePixel(x, y) == clYellow || PagePixel(x, y + 1) == clYellow);
}

TEST_F(CurveFixture, TheCurveAddedLastLiesUnderneath)
{
    // Two curves on the same points: the pixel midway must show curve 1's yellow, so curve 2,
    // added after it, lies underneath.
    const double x[] = {1500, 2500}, y[] = {0, 0};
    plot.FFTDraw(x, y, 2, 1, clYellow, TMyPlotStyle(0));
    plot.FFTDraw(x, y, 2, 2, clAqua, TMyPlotStyle(0));
    EXPECT_EQ(At(2000, 0), clYellow);
    EXPECT_TRUE(plot.SetPlotColor(clRed, 2));
    EXPECT_EQ(At(2000, 0), clRed);
}

} // namespace

namespace {

// On a shown form the plot paints its screen image and asks for no further
// paint from within its own.
TEST(ResponsePlotOnForm, PaintsTheScreenImageWithoutRepaintingItself)
{
    // A 1100 × 300 form holds the plot at (10, 20), 1070 × 255 in size, and OnPaint counts each
    // paint of the plot.
    TForm form(nullptr);
    form.SetClientWidth(1100);
    form.SetClientHeight(300);
    LMyFFTDrawHpLp6dB p(&form);
    p.SetParent(&form);
    p.SetBounds(10, 20, 1070, 255);
    int paints = 0;
    p.OnPaint = [&](TObject *) { ++paints; };
    form.Show();
    QCoreApplication::processEvents();
    QImage shot(1100, 300, QImage::Format_RGB32);
    {
        QPainter painter(&shot);
        // Rendering the form with its children must reproduce the plot's screen image exactly
        // within the plot's rectangle.
        form.Widget()->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    ASSERT_GT(paints, 0);
    EXPECT_EQ(shot.copy(10, 20, 1070, 255), p.ScreenImage().convertToFormat(QImage::Format_RGB32));
    // Two more rounds of events must bring no further paint, so one paint does not queue another.
    const int settled = paints;
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(paints, settled);
    // A copy outside the paint asks for one.
    p.UpdateCurvePage();
    QCoreApplication::processEvents();
    EXPECT_GT(paints, settled);
}

} // namespace

namespace {

TEST_F(PlotFixture, LogAxesDrawTheDecadeSchemeAndLabelEachDecade)
{
    // Both axes run from 1 to 1000 on a log scale with no axis line, so only grid pixels and black
    // remain on the page.
    plot.SetAxisStyle(TMyAxisStyle::None);
    plot.SetXYMinMax(1, 1000, 1, 1000);
    plot.SetXAxisFormat(TMyAxisFormat::Log);
    plot.SetYAxisFormat(TMyAxisFormat::Log);
    plot.SetNumHorzGrid(1);
    plot.SetNumVertGrid(0);
    // Y: each decade and one line halfway through it; X: decades only.
    for (double v : {10.0, 100.0, 5.5, 55.0}) {
        // On Y, each decade line and its midpoint line are drawn: 5.5 is halfway from 1 to 10, and
        // 55 is halfway from 10 to 100. On X only 10 and 100 are drawn.
        EXPECT_EQ(PagePixel(40, static_cast<int>(plot.ScreenY(v))), TColor(18432)) << v;
        EXPECT_EQ(PagePixel(static_cast<int>(plot.ScreenX(v)), 40), v == 10 || v == 100 ? TColor(18432) : clBlack) << v;
    }
    // Gain 30 lies on no grid line, so its row stays black.
    EXPECT_EQ(PagePixel(40, static_cast<int>(plot.ScreenY(30))), clBlack);
    // Labels at the inner decades 10 and 100, not at the ends.
    const QImage labels = static_cast<const TBitmap *>(plot.YLabelPage()->Bitmap())->Image();
    // Tells whether any row from from up to to holds a non-black pixel, with the range clamped to
    // the image.
    auto inkRows = [&](int from, int to) {
        for (int y = std::max(from, 0); y < std::min(to, labels.height()); ++y)
            for (int x = 0; x < labels.width(); ++x)
                if (FromQColor(labels.pixelColor(x, y)) != clBlack)
                    return true;
        return false;
    };
    for (double v : {10.0, 100.0})
        EXPECT_TRUE(inkRows(static_cast<int>(plot.ScreenY(v)) - 3, static_cast<int>(plot.ScreenY(v)) + 3)) << v;
    // No label may stand near 30, which is not a decade.
    EXPECT_FALSE(inkRows(static_cast<int>(plot.ScreenY(30)) - 3, static_cast<int>(plot.ScreenY(30)) + 3));
}

TEST_F(PlotFixture, TitlesTakeTwiceTheirTextHeight)
{
    // th is the plot title's height in its own font, and each title band is twice that. The plot
    // title runs across the top to 1060, and the X title runs along the bottom from the X label
    // page's left edge. The Y title runs down the left side, with the Y label page starting to its
    // right.
    plot.SetShowPlotTitle(true);
    plot.SetShowXTitle(true);
    plot.SetShowYTitle(true);
    TBitmap b(1, 1);
    b.Canvas()->Font()->Assign(plot.PlotTitleFont());
    const int th = b.Canvas()->TextHeight(plot.PlotTitle());
    const TRect before = plot.XLabelPage()->Dest();
    EXPECT_EQ(plot.PlotPage()->Dest().Top, 2 * th);
    EXPECT_EQ(plot.PlotTitlePage()->Dest(), Rect(0, 0, 1060, 2 * th));
    EXPECT_EQ(plot.XTitlePage()->Dest(), Rect(before.Left, 255 - 2 * th, 1060, 255));
    EXPECT_EQ(plot.YTitlePage()->Dest(), Rect(0, 2 * th, 2 * th, 255));
    EXPECT_EQ(plot.YLabelPage()->Dest().Left, 2 * th);
}

} // namespace
