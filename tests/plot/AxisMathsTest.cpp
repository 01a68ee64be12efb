/*
 * Tests of the plot axis maths: mapping values to pixels and back on linear and log scales,
 * formatting label texts in every style, and generating major and minor ticks. The Scale helper
 * builds a 400-pixel scale that most rows share. Texts come from FormatAxisValue and
 * SplitPrice32nds, and ticks come from TgPlotAxisTicks::Generate, which takes a scale, tick
 * settings, a label count and a labelling function. The tick tests then read positions back by
 * tick type through Positions.
 */
#include "DateTime.h"
#include "gPlotAxisLabelFormat.h"
#include "gPlotAxisScale.h"
#include "gPlotAxisTicks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A 400-pixel scale from x = 50 to x = 450 (or y = 10 to 410 upward).
TgPlotAxisScale Scale(double Min, double Span, TgPlotScaleType Type = ipstLinear, bool Reverse = false,
                      bool Horizontal = true)
{
    TgPlotAxisScale s;
    s.Min = Min;
    s.Span = Span;
    s.ScaleType = Type;
    s.ReverseScale = Reverse;
    s.Horizontal = Horizontal;
    // A horizontal scale covers x 50 to 450. A vertical one covers y 10 to 410, and its values
    // grow upward, so higher values get smaller pixel numbers.
    s.SetGeometry(Horizontal ? TRect(50, 0, 450, 30) : TRect(0, 10, 30, 410));
    return s;
}

TEST(AxisScale, Conversions)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char *name;
        TgPlotAxisScale scale;
        double value;
        int pixel;
    } rows[] = {
        {"linear", Scale(0, 100), 25, 150},
        {"linear max", Scale(0, 100), 100, 450},
        {"reversed", Scale(0, 100, ipstLinear, true), 25, 350},
        {"vertical", Scale(0, 100, ipstLinear, false, false), 25, 310},
        {"vertical reversed", Scale(0, 100, ipstLinear, true, false), 25, 110},
        {"log", Scale(1, 999, ipstLog10), 10, 183},
        {"log at 0 maps like 1", Scale(1, 999, ipstLog10), 0, 50},
        {"linear far right", Scale(0, 100), 1e9, 32000},
        {"linear far left", Scale(0, 100), -1e9, -32000},
        {"linear infinite", Scale(0, 100), -INFINITY, -32000},
        {"log far below", Scale(1, 999, ipstLog10), 1e-300, -32000},
        {"log far above", Scale(1, 999, ipstLog10), 1e300, 32000},
        {"linear NaN off scale", Scale(0, 100), nan, 32000},
        {"log NaN off scale", Scale(1, 999, ipstLog10), nan, 32000},
        {"log Min below 0 counts as 1", Scale(-5, 999, ipstLog10), 10, 183},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(r.scale.PositionToPixels(r.value), r.pixel) << r.name;
        EXPECT_EQ(r.scale.PointOnScale(r.value), r.pixel >= 50 && r.pixel <= 450) << r.name;
    }
    EXPECT_EQ(Scale(0, 100).PixelsToPosition(150), 25);
    EXPECT_EQ(Scale(0, 100, ipstLinear, true).PixelsToPosition(350), 25);
    EXPECT_EQ(Scale(0, 100, ipstLinear, false, false).PixelsToPosition(310), 25);
    // Pixel 250 is halfway along, so on the log scale it maps to 10^(3 × 0.5) = 10^1.5.
    EXPECT_NEAR(Scale(1, 999, ipstLog10).PixelsToPosition(250), std::pow(10.0, 1.5), 1e-9);
    // With Min -5 on a log scale, pixel 50 gives 1, because Min is read as 1 before its logarithm
    // is taken.
    EXPECT_EQ(Scale(-5, 999, ipstLog10).PixelsToPosition(50), 1); // not a NaN from log10(-5)
    EXPECT_EQ(Scale(0, 100).WidthToPixels(10), 40);
    EXPECT_EQ(Scale(0, 100).MinPixels(), 50);
    EXPECT_EQ(Scale(0, 100).MaxPixels(), 450);
    // On the reversed scale, 25 sits 75% of the way from the pixel origin.
    EXPECT_EQ(Scale(0, 100, ipstLinear, true).PositionToPercent(25), 0.75);
}

TEST(AxisScale, PercentToPosition)
{
    TgPlotAxisScale part = Scale(0, 100);
    part.StartPercent = 20;
    part.StopPercent = 70;
    // Start 20 and Stop 70 narrow the range to 20%–70%, so 0.45 is read as (45 - 20) / 50 = 0.5 of
    // the span, which is 50.
    EXPECT_EQ(part.PercentToPosition(0.45), 50);
    EXPECT_EQ(Scale(0, 100, ipstLinear, true).PercentToPosition(0.25), 75);
    EXPECT_NEAR(Scale(1, 999, ipstLog10).PercentToPosition(0.5), std::pow(10.0, 1.5), 1e-9);
    // Reversed, 0.25 counts from the far end: 10^(3 × 0.75) = 10^2.25.
    EXPECT_NEAR(Scale(1, 999, ipstLog10, true).PercentToPosition(0.25), std::pow(10.0, 2.25), 1e-9);
    EXPECT_EQ(Scale(0, 999, ipstLog10).PercentToPosition(0), 1); // Min 0 counts as 1
    TgPlotAxisScale none = Scale(0, 100);
    none.StopPercent = none.StartPercent;
    // When Stop equals Start the range has no width, and the result is 0.
    EXPECT_EQ(none.PercentToPosition(0.5), 0);
}

TEST(AxisScale, DegenerateGeometryGivesTheMiddle)
{
    TgPlotAxisScale s;
    s.SetGeometry(TRect(40, 0, 40, 10));
    // A zero-width geometry at x 40 maps every value to 40 and every pixel back to Min.
    EXPECT_EQ(s.PositionToPixels(12345), 40);
    EXPECT_EQ(s.PixelsToPosition(99), s.Min);
    TgPlotAxisScale tiny = Scale(0, 1e-300);
    // A span of 1e-300 is too narrow to map, so the value falls in the middle of the pixels, at
    // 250.
    EXPECT_EQ(tiny.PositionToPixels(5), 250);
}

// Label texts: one row per style and precision.
TEST(AxisLabelFormat, Table)
{
    struct Row {
        TgPlotTextFormat style;
        TgPrecisionStyle precisionStyle;
        int precision;
        double span;
        double value;
        const char16_t *text;
        QString format = QStringLiteral("hh:nn:ss");
        TgPlotScaleType scale = ipstLinear;
    } rows[] = {
        {iptfValue, ipsSignificantDigits, 3, 100, 25, u"25"},
        {iptfValue, ipsSignificantDigits, 3, 1, 0.25, u"0.25"},
        {iptfValue, ipsSignificantDigits, 3, 0.5, 0.25, u"0.250"},
        {iptfValue, ipsFixedDecimalPoints, 1, 100, 25, u"25.0"},
        {iptfValue, ipsSignificantDigits, 3, 999, 250, u"250", {}, ipstLog10},
        {iptfValue, ipsSignificantDigits, 3, 999, 0.025, u"0.025", {}, ipstLog10},
        {iptfExponent, ipsSignificantDigits, 3, 1, 15000, u"1.50E+004"},
        {iptfExponent, ipsFixedDecimalPoints, 3, 1, 15000, u"1.500E+004"},
        {iptfPrefix, ipsSignificantDigits, 3, 1, 1500, u"1.50K"},
        {iptfPrefix, ipsSignificantDigits, 3, 1, 25000, u"25.0K"},
        {iptfPrefix, ipsSignificantDigits, 3, 1, 2.5e-6, u"0.00250m"},
        {iptfPrefix, ipsSignificantDigits, 3, 1, 2.5e-7, u"0.250\u00B5"},
        {iptfPrefix, ipsSignificantDigits, 3, 1, 1e-6, u"1.00\u00B5"},
        {iptfPrefix, ipsSignificantDigits, 3, 1, 0.005, u"0.00500"},
        {iptfPrefix, ipsSignificantDigits, 3, 1, 0.0005, u"0.500m"},
        {iptfPrefix, ipsSignificantDigits, 3, 1, 1e-15, u"0.00"},
        {iptfPrefix, ipsSignificantDigits, 3, 1, -2e9, u"-2.00G"},
        {iptfDateTime, ipsSignificantDigits, 3, 1, 36525.5, u"36525 12:00", QStringLiteral("Jhh:nn")},
        {iptfDateTime, ipsSignificantDigits, 3, 1, 36525.75, u"18:00:00"},
        {iptfThousands, ipsSignificantDigits, 3, 10000, 56789.6, u"56,790"},
        {iptfThousands, ipsSignificantDigits, 3, 10, 1234.5678, u"1,234.6"},
        {iptfPrice32nds, ipsSignificantDigits, 3, 1, 101.5, u"101.160"},
        {iptfPrice32nds, ipsSignificantDigits, 3, 1, 0.25, u"0.080"},
        {iptfPrice32nds, ipsSignificantDigits, 3, 1, -1.5, u"-1.160"},
        {iptfPrice32nds, ipsSignificantDigits, 3, 1, -101.5, u"-101.160"},
        // Fixed-point texts past the 17 significant digits a double holds are
        // written as exponents.
        {iptfValue, ipsSignificantDigits, 3, 1e300, 2e300, u"2.00E+300"},
        {iptfValue, ipsSignificantDigits, 3, 1e300, -2e300, u"-2.00E+300"},
        {iptfValue, ipsFixedDecimalPoints, 2, 100, 1e19, u"1.00E+019"},
        {iptfValue, ipsSignificantDigits, 3, 100, 1e16, u"10000000000000000"},
        {iptfValue, ipsSignificantDigits, 3, 100, 1e17, u"1.00E+017"},
        {iptfValue, ipsSignificantDigits, 3, 100, 1e21, u"1.00E+021"},
        {iptfValue, ipsSignificantDigits, 3, 999, 2e300, u"2.00E+300", {}, ipstLog10},
        {iptfValue, ipsSignificantDigits, 3, 1, 1e-30, u"0.00000000000000000000000000000100", {}, ipstLog10},
        {iptfThousands, ipsSignificantDigits, 3, 1e300, 2e300, u"2.00E+300"},
        {iptfValue, ipsSignificantDigits, 3, 100, std::nan(""), u"NaN"},
        {iptfValue, ipsSignificantDigits, 3, 100, HUGE_VAL, u"INF"},
        {iptfThousands, ipsSignificantDigits, 3, 100, -HUGE_VAL, u"-INF"},
        {iptfDateTime, ipsSignificantDigits, 3, 100, std::nan(""), u"NaN"},
        {iptfValue, ipsSignificantDigits, 3, 999, -HUGE_VAL, u"-INF", {}, ipstLog10},
    };
    for (const Row &r : rows) {
        TgPlotAxisTextFormat f;
        f.FormatStyle = r.style;
        f.PrecisionStyle = r.precisionStyle;
        f.Precision = r.precision;
        f.DateTimeFormat = r.format;
        bool final;
        EXPECT_EQ(FormatAxisValue(f, r.span, r.scale, r.value, final), QString::fromUtf16(r.text))
            << r.value << " style " << r.style;
        // Every row of the table leaves final false. Only the default format's case below sets it.
        EXPECT_FALSE(final);
    }
    bool final;
    // A default-constructed format on a log scale at 0 gives "Unknown" and sets final to true.
    EXPECT_EQ(FormatAxisValue(TgPlotAxisTextFormat(), 999, ipstLog10, 0, final), "Unknown");
    EXPECT_TRUE(final);
}

// Precisions up to the 1000 the property editor offers, and past it: no
// label carries more than the 17 significant digits a double holds, and none
// fails. A zero has as many digits as decimals.
TEST(AxisLabelFormat, LargePrecisionsShowTheNumber)
{
    const QString zeros17(17, u'0'), zero = QStringLiteral("0.0000000000000000E+000");
    const struct {
        TgPlotTextFormat style;
        TgPrecisionStyle precisionStyle;
        int precision;
        double span;
        double value;
        QString text;
        TgPlotScaleType scale = ipstLinear;
    } rows[] = {
        {iptfValue, ipsFixedDecimalPoints, 101, 100, 25, QStringLiteral("2.5000000000000000E+001")},
        {iptfValue, ipsFixedDecimalPoints, 1000, 100, -1234.5, QStringLiteral("-1.2345000000000000E+003")},
        {iptfValue, ipsSignificantDigits, 104, 100, 0.25, QStringLiteral("2.5000000000000000E-001")},
        {iptfValue, ipsSignificantDigits, 1000, 1e300, 2e300, QStringLiteral("2.0000000000000001E+300")},
        {iptfValue, ipsFixedDecimalPoints, 17, 100, 0, "0." + zeros17},
        {iptfValue, ipsFixedDecimalPoints, 18, 100, 0, zero},
        {iptfValue, ipsFixedDecimalPoints, 500, 100, 0, zero},
        {iptfValue, ipsSignificantDigits, 1000, 100, 0, zero},
        {iptfValue, ipsFixedDecimalPoints, 100000, 100, 25, QStringLiteral("2.5000000000000000E+001")},
        {iptfValue, ipsFixedDecimalPoints, 1000, 1, 1e-300, QStringLiteral("1.0000000000000000E-300")},
        {iptfValue, ipsFixedDecimalPoints, 341, 1, 5e-324, QStringLiteral("4.9406564584124654E-324")},
        {iptfValue, ipsFixedDecimalPoints, 342, 1, 5e-324, QStringLiteral("4.9406564584124654E-324")},
        {iptfValue, ipsSignificantDigits, 500, 999, 250, QStringLiteral("2.5000000000000000E+002"), ipstLog10},
        {iptfThousands, ipsFixedDecimalPoints, 500, 10, 1234.5, QStringLiteral("1.2345000000000000E+003")},
        {iptfThousands, ipsFixedDecimalPoints, 500, 10, 0, zero},
        {iptfPrefix, ipsFixedDecimalPoints, 500, 1, 1500, QStringLiteral("1.5000000000000000K")},
        {iptfPrefix, ipsFixedDecimalPoints, 500, 1, 2.5e-6, QStringLiteral("0.0025000000000000001m")},
        {iptfPrefix, ipsFixedDecimalPoints, 500, 1, 0, "0." + zeros17},
        {iptfExponent, ipsFixedDecimalPoints, 1000, 1, 15000, QStringLiteral("1.5000000000000000E+004")},
    };
    for (const auto &r : rows) {
        TgPlotAxisTextFormat f;
        f.FormatStyle = r.style;
        f.PrecisionStyle = r.precisionStyle;
        f.Precision = r.precision;
        bool final;
        EXPECT_EQ(FormatAxisValue(f, r.span, r.scale, r.value, final).toStdString(), r.text.toStdString())
            << r.value << " style " << r.style << " precision " << r.precision;
    }
}

// What reads as zero at the axis's decimals reads "0" unsigned at every
// precision: a negative zero, and a tick a rounding left just below zero.
TEST(AxisLabelFormat, ZeroReadsUnsignedAtEveryPrecision)
{
    const QString exponent = QStringLiteral("0.0000000000000000E+000");
    const struct {
        int decimals;
        QString text;
    } rows[] = {
        {3, QStringLiteral("0.000")}, {17, "0." + QString(17, u'0')}, {18, exponent},
        {19, exponent},               {50, exponent},                 {1000, exponent},
    };
    for (const auto &r : rows)
        for (const double value : {-0.0, -1e-30})
            for (const TgPlotTextFormat style : {iptfValue, iptfThousands}) {
                // These rows hold only 3 and 17 decimals for -1e-30. The 50 and 1000 rows are
                // skipped, because from 30 decimals on the value is no longer zero when shown.
                if (value != 0 && r.decimals >= 30)
                    continue; // -1e-30 shows from 30 decimals on
                TgPlotAxisTextFormat f;
                f.FormatStyle = style;
                f.PrecisionStyle = ipsFixedDecimalPoints;
                f.Precision = r.decimals;
                bool final;
                EXPECT_EQ(FormatAxisValue(f, 100, ipstLinear, value, final).toStdString(), r.text.toStdString())
                    << value << " style " << style << " decimals " << r.decimals;
            }
}

// Prices in 32nds: labels round once to the nearest 256th, carrying into the
// whole part; the converter's fields truncate to the 256th.
TEST(AxisLabelFormat, PricesRoundOnceAndCarry)
{
    const struct {
        double value;
        const char *rounded;   // the label
        const char *truncated; // sign and whole, 32nds, eighths
    } rows[] = {
        {101.5, "101.160", "101 16 0"},
        {2.515625, "2.164", "2 16 4"},
        {2.5195, "2.165", "2 16 4"},
        {0.25, "0.080", "0 8 0"},
        {0, "0.000", "0 0 0"},
        {1.0 / 512, "0.001", "0 0 0"},          // a half rounds up
        {5 + 0.45 / 256, "5.000", "5 0 0"},     // under half a 256th
        {5 + 0.55 / 256, "5.001", "5 0 0"},
        {127.998, "127.317", "127 31 7"},
        {127.9985, "128.000", "127 31 7"},      // the fraction carries
        {3.99999, "4.000", "3 31 7"},
        {-1.5, "-1.160", "-1 16 0"},
        {-0.9999, "-1.000", "-0 31 7"},
        {1e20, "100000000000000000000.000", "100000000000000000000 0 0"},
    };
    for (const auto &r : rows) {
        TgPlotAxisTextFormat f;
        f.FormatStyle = iptfPrice32nds;
        bool final;
        EXPECT_EQ(FormatAxisValue(f, 1, ipstLinear, r.value, final), QString::fromLatin1(r.rounded)) << r.value;
        // With false, the fields are truncated to the 256th, as the third column of each row
        // shows.
        const TgPrice32nds p = SplitPrice32nds(r.value, false);
        EXPECT_EQ(QStringLiteral("%1%2 %3 %4")
                      .arg(p.Negative ? "-" : "")
                      .arg(p.Whole, 0, 'f', 0)
                      .arg(p.ThirtySeconds)
                      .arg(p.Eighths),
                  QString::fromLatin1(r.truncated))
            << r.value;
    }
    // Every 1024th of a unit: the label is the nearest 256th.
    for (int k = 0; k < 2048; ++k) {
        // The values run from 7 to 9 in steps of 1/1024. The 1e-7 moves each value off a tie, so
        // with true it must land within half a 256th (1/512) of the shown price.
        const double v = 7 + k / 1024.0 + 1e-7;
        const TgPrice32nds p = SplitPrice32nds(v, true);
        const double shown = p.Whole + p.ThirtySeconds / 32.0 + p.Eighths / 256.0;
        EXPECT_LE(std::fabs(shown - v), 1.0 / 512) << v;
    }
}

// Labels for tick tests: the plain number text, with no formatting options.
QString Label(double V) { return QString::number(V); }

std::vector<double> Positions(const TgPlotAxisTicks &T, TgPlotTickType Type)
{
    // Collects the positions of ticks of one type, in the order Generate stored them.
    std::vector<double> out;
    for (const TgPlotTickObject &t : T.Ticks)
        if (t.TickType == Type)
            out.push_back(t.Position);
    return out;
}

TEST(AxisTicks, NumericSteps)
{
    struct Row {
        const char *name;
        TgPlotTickSettings settings;
        std::vector<double> majors;
        std::vector<double> minors;
    } rows[] = {
        {"step 20 for 6 labels", {}, {0, 20, 40, 60, 80, 100}, {10, 30, 50, 70, 90}},
        {"desired increment 25", {25, 0, 1, true, iptfValue}, {0, 25, 50, 75, 100}, {12.5, 37.5, 62.5, 87.5}},
        {"desired increment 5 ignored", {5, 0, 0, true, iptfValue}, {0, 20, 40, 60, 80, 100}, {}},
        {"desired start 3", {0, 3, 0, true, iptfValue}, {3, 23, 43, 63, 83}, {}},
        {"no minors", {0, 0, 0, true, iptfValue}, {0, 20, 40, 60, 80, 100}, {}},
        {"desired step without labels", {5, 0, 0, false, iptfValue}, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100}, {}},
    };
    for (Row &r : rows) {
        TgPlotAxisScale s = Scale(0, 100);
        TgPlotAxisTicks t;
        t.Generate(s, r.settings, 6, Label);
        EXPECT_EQ(Positions(t, ipttMajor), r.majors) << r.name;
        EXPECT_EQ(Positions(t, ipttMinor), r.minors) << r.name;
    }
    TgPlotAxisScale s = Scale(0, 100);
    TgPlotAxisTicks t;
    t.Generate(s, {}, 6, Label);
    EXPECT_EQ(t.MajorIncrement, 20);
    EXPECT_EQ(t.MinorIncrement, 10);
    ASSERT_FALSE(t.Ticks.empty());
    EXPECT_EQ(t.Ticks[0].Text, "0");
    // Tick pixels are filled in by a separate call after Generate. Tick 0 at position 0 lands on
    // pixel 50.
    t.UpdateTickPixels(s);
    EXPECT_TRUE(t.Ticks[0].Show);
    EXPECT_EQ(t.Ticks[0].PositionPixels, 50);
}

TEST(AxisTicks, HugeAndRunawayRanges)
{
    TgPlotAxisScale huge = Scale(0, 1e300);
    TgPlotAxisTicks t;
    t.Generate(huge, {}, 6, Label);
    // 1e300 over 6 labels gives a step of 2e299, so 6 majors cover 0 to 1e300.
    EXPECT_EQ(t.MajorIncrement, 2e299);
    EXPECT_EQ(Positions(t, ipttMajor).size(), 6u);

    TgPlotTickSettings dates;
    dates.LabelsFormatStyle = iptfDateTime;
    TgPlotAxisScale hugeDates = Scale(0, 1e300);
    t.Generate(hugeDates, dates, 6, Label); // no day count overflows, no endless loop
    EXPECT_TRUE(t.YearModeEnabled);
    // For dates, Generate narrows the scale's own Span to at most 36525, in place.
    EXPECT_LE(hugeDates.Span, 36525);
    EXPECT_LE(t.Ticks.size(), 5u);

    // More than 5000 ticks, and a step too small to move the position, both
    // end in one major tick in the middle.
    TgPlotAxisScale many = Scale(0, 100);
    // 100000 ticks asked for over span 100 gives a single major tick, placed in the middle at 50.
    t.Generate(many, {}, 100000, Label);
    ASSERT_EQ(t.Ticks.size(), 1u);
    EXPECT_EQ(t.Ticks[0].Position, 50);
    TgPlotAxisScale stuck = Scale(1e20, 1);
    // At 1e20 a step near 0.2 cannot change a double, so adding it would never move the position.
    // A single major tick results.
    t.Generate(stuck, {}, 6, Label);
    ASSERT_EQ(t.Ticks.size(), 1u);
    EXPECT_EQ(t.Ticks[0].TickType, ipttMajor);
}

TEST(AxisTicks, DateTimeSteps)
{
    TgPlotTickSettings dates;
    dates.LabelsFormatStyle = iptfDateTime;
    TgPlotAxisTicks t;
    TgPlotAxisScale tenDays = Scale(36525, 10);
    t.Generate(tenDays, dates, 8, Label);
    // Ten days over 8 labels gives majors every 3.5 days. This is still below month mode.
    EXPECT_EQ(t.MajorIncrement, 3.5);
    EXPECT_FALSE(t.MonthModeEnabled || t.YearModeEnabled);

    TgPlotAxisScale hours = Scale(36525, 0.5);
    t.Generate(hours, dates, 8, Label);
    EXPECT_DOUBLE_EQ(t.MajorIncrement, 2.0 / 24); // 12 hours over 2-hour steps

    // Month mode: majors on the first of each month, at the time of day of Min.
    TgPlotAxisScale months = Scale(EncodeDate(2020, 3, 15) + 0.25, 200);
    t.Generate(months, dates, 8, Label);
    EXPECT_TRUE(t.MonthModeEnabled);
    EXPECT_EQ(t.MajorIncrement, 1);
    const std::vector<double> majors = Positions(t, ipttMajor);
    ASSERT_EQ(majors.size(), 7u);
    for (size_t i = 0; i < majors.size(); ++i)
        EXPECT_DOUBLE_EQ(majors[i], EncodeDate(2020, int(i) + 4, 1) + 0.25);
    EXPECT_TRUE(Positions(t, ipttMinor).empty());

    // A two-month step starting in January begins in the previous December.
    TgPlotAxisScale january = Scale(EncodeDate(2021, 1, 10), 300);
    t.Generate(january, dates, 6, Label);
    EXPECT_TRUE(t.MonthModeEnabled);
    EXPECT_EQ(t.MajorIncrement, 2);
    // Two-month steps count from the December before the start, so 10 January falls after the
    // December major, and the first major inside the range is 1 February.
    EXPECT_EQ(Positions(t, ipttMajor).front(), EncodeDate(2021, 2, 1));

    // Year mode: Jan 1 of every fifth year.
    TgPlotAxisScale years = Scale(EncodeDate(2001, 6, 1), 3650);
    // Ten years from June 2001 with 4 labels gives five-year steps. Only 1 January 2005 and 1
    // January 2010 fall inside.
    t.Generate(years, dates, 4, Label);
    EXPECT_TRUE(t.YearModeEnabled);
    EXPECT_EQ(t.MajorIncrement, 5);
    EXPECT_EQ(Positions(t, ipttMajor), (std::vector<double>{EncodeDate(2005, 1, 1), EncodeDate(2010, 1, 1)}));
}

TEST(AxisTicks, Price32ndsAndLogDecades)
{
    TgPlotTickSettings price;
    price.LabelsFormatStyle = iptfPrice32nds;
    price.MinorCount = 0;
    TgPlotAxisScale unit = Scale(0, 1);
    TgPlotAxisTicks t;
    t.Generate(unit, price, 6, Label);
    // Price steps stay whole 32nds. A span of 1 over 6 labels gives 0.25, which is 8/32.
    EXPECT_EQ(t.MajorIncrement, 0.25);
    EXPECT_EQ(Positions(t, ipttMajor), (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));

    TgPlotAxisScale decades = Scale(1, 999, ipstLog10);
    t.Generate(decades, {}, 6, Label);
    EXPECT_EQ(Positions(t, ipttMajor), (std::vector<double>{1, 10, 100, 1000}));
    // A range of 1 to 1000 holds three decades. Each decade takes minors at 2 to 9 times its
    // start, 8 each, so 24 in all, the first being 2.
    EXPECT_EQ(Positions(t, ipttMinor).size(), 24u);
    EXPECT_EQ(Positions(t, ipttMinor)[0], 2);

    TgPlotAxisScale wide = Scale(1, 1e12 - 1, ipstLog10); // 12 decades, 3 labels: every 5 decades
    t.Generate(wide, {}, 3, Label);
    // Twelve decades over 3 labels gives a major every 5 decades: 1, 1e5 and 1e10.
    EXPECT_EQ(Positions(t, ipttMajor), (std::vector<double>{1, 1e5, 1e10}));

    TgPlotAxisScale small = Scale(1, 4, ipstLog10); // under a decade: linear steps, positive only
    t.Generate(small, {}, 6, Label);
    // Under one decade the steps are linear. No major may reach 0 or below, where a log has no
    // value.
    for (double p : Positions(t, ipttMajor))
        EXPECT_GT(p, 0);
    EXPECT_EQ(Positions(t, ipttMajor).front(), 1);
}

} // namespace
