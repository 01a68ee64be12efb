/*
 * Tests the number conversions of FloatFormat against tables of inputs and expected texts.
 * FloatToStrF and FormatFloat write a double by a format kind or by a picture string. StrToFloat
 * and StrToInt read text back and raise EConvertError on anything but a whole number. Each call
 * takes a TFormatSettings or else reads the program-wide set. The last test checks how the error
 * messages quote a refused text through QuotedField.
 */
#include "Exceptions.h"
#include "FloatFormat.h"
#include "QuotedField.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// What a call's EConvertError says, after the quote that opens it.
template <class Call> QString MessageOfCall(Call &&C)
{
    // Gives a call's EConvertError message without its opening quote. A call that raises nothing
    // gives a marker no expected text equals, and any other exception passes through.
    try {
        C();
    } catch (const EConvertError &e) {
        return e.Message().mid(1);
    }
    return QStringLiteral("(nothing raised)");
}

TFormatSettings Comma()
{
    // The separators are swapped, to show that each call reads them from the settings it is given.
    TFormatSettings s;
    s.DecimalSeparator = u',';
    s.ThousandSeparator = u'.';
    return s;
}

TEST(FloatToStrF, Table)
{
    const double inf = std::numeric_limits<double>::infinity();
    // precision is the count of significant digits kept. digits is the least count of exponent
    // digits in the exponent forms and the count of decimals otherwise. At precision 15, 1e15
    // needs 16 digits and falls to "1E15". 1.005 rounded first to 15 digits is 1.00500000000000,
    // so it gives "1.01" although its binary value lies below.
    struct Case {
        double value;
        TFloatFormat format;
        int precision, digits;
        const char *want;
    } cases[] = {
        {0, ffGeneral, 15, 0, "0"},
        {1.5, ffGeneral, 15, 0, "1.5"},
        {-1.5, ffGeneral, 15, 0, "-1.5"},
        {0.1, ffGeneral, 15, 0, "0.1"},
        {1.0 / 3, ffGeneral, 15, 0, "0.333333333333333"},
        {1e20, ffGeneral, 15, 0, "1E20"},
        {1e15, ffGeneral, 15, 0, "1E15"},
        {123456789012345.0, ffGeneral, 15, 0, "123456789012345"},
        {1e-5, ffGeneral, 15, 0, "0.00001"},
        {1.5e-6, ffGeneral, 15, 2, "1.5E-06"},
        {2.5, ffGeneral, 1, 0, "3"},                     // halves away from zero
        {-2.5, ffGeneral, 1, 0, "-3"},
        {9.96, ffGeneral, 2, 0, "10"},                   // carry into a new digit
        // The response display's axis labels.
        {18, ffGeneral, 5, 4, "18"},
        {-12, ffGeneral, 5, 4, "-12"},
        {std::pow(10.0, 1.301029996), ffGeneral, 4, 4, "20"},
        {0.001 * std::pow(10.0, 3.301029996), ffGeneral, 4, 4, "2"},
        {1234.5, ffExponent, 4, 2, "1.235E+03"},
        {0, ffExponent, 3, 3, "0.00E+000"},
        {-0.00012345, ffExponent, 3, 0, "-1.23E-4"},
        {7, ffExponent, 1, 1, "7E+0"},
        {3.14159, ffFixed, 15, 2, "3.14"},
        {2.5, ffFixed, 15, 0, "3"},
        {-2.5, ffFixed, 15, 0, "-3"},
        {1.005, ffFixed, 15, 2, "1.01"},
        {0.125, ffFixed, 15, 2, "0.13"},
        {99.999, ffFixed, 15, 2, "100.00"},
        {-0.001, ffFixed, 15, 2, "0.00"},                // no sign on a rounded zero
        {1.23456789, ffFixed, 4, 6, "1.235000"},         // precision first, then decimals
        {1e20, ffFixed, 15, 2, "1E20"},                  // too many whole digits: general form
        {1234567.891, ffNumber, 15, 2, "1,234,567.89"},
        {-1234, ffNumber, 15, 0, "-1,234"},
        {999, ffNumber, 15, 0, "999"},
        {1234.5, ffCurrency, 15, 2, "$1,234.50"},
        {-5, ffCurrency, 15, 2, "($5.00)"},
        {std::nan(""), ffFixed, 15, 2, "NAN"},
        {inf, ffGeneral, 15, 0, "INF"},
        {-inf, ffNumber, 15, 0, "-INF"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits), QLatin1String(c.want))
            << c.value << " format " << c.format << " " << c.precision << "/" << c.digits;
}

TEST(FloatToStrF, FollowsTheSettings)
{
    const TFormatSettings comma = Comma();
    EXPECT_EQ(FloatToStr(1.5, comma), "1,5");
    EXPECT_EQ(FloatToStrF(1234.5, ffNumber, 15, 1, comma), "1.234,5");
    EXPECT_EQ(FloatToStrF(2.5e-7, ffExponent, 2, 2, comma), "2,5E-07");

    // The program-wide set is what the defaults read, and it starts with ".".
    EXPECT_EQ(FloatToStr(0.25), "0.25");
    {
        // The scope puts its set in place of the program-wide one until it ends. In the picture
        // "0.0" the '.' only marks where the separator goes, and 0.25, exact in binary, rounds
        // half away from zero to "0,3".
        TFormatSettingsScope scope(comma);
        EXPECT_EQ(FloatToStr(0.25), "0,25");
        EXPECT_EQ(FormatFloat("0.0", 0.25), "0,3");
    }
    EXPECT_EQ(FloatToStr(0.25), "0.25");

    // These currency codes put the string after the amount with a space. A negative amount takes a
    // minus instead of the default's parentheses.
    TFormatSettings euro;
    euro.CurrencyString = QStringLiteral("EUR");
    euro.CurrencyFormat = 3;
    euro.NegCurrFormat = 8;
    EXPECT_EQ(FloatToStrF(12, ffCurrency, 15, 2, euro), "12.00 EUR");
    EXPECT_EQ(FloatToStrF(-12, ffCurrency, 15, 0, euro), "-12 EUR");
}

TEST(FormatFloat, PictureTable)
{
    // Columns: 1234, -1234, 0.5, 0.
    struct Case {
        // The ';' sections hold the positive, negative and zero pictures, and an empty negative
        // section falls back to the first with a minus. '0' always prints a digit and '#' only a
        // needed one, so "#.##" writes 0 as nothing. Quoted text is copied, with any minus before
        // it.
        const char *format;
        const char *want[4];
    } cases[] = {
        {"", {"1234", "-1234", "0.5", "0"}},
        {"0", {"1234", "-1234", "1", "0"}},
        {"0.00", {"1234.00", "-1234.00", "0.50", "0.00"}},
        {"#.##", {"1234", "-1234", ".5", ""}},
        {"#,##0.00", {"1,234.00", "-1,234.00", "0.50", "0.00"}},
        {"#,##0.00;(#,##0.00)", {"1,234.00", "(1,234.00)", "0.50", "0.00"}},
        {"#,##0.00;;Zero", {"1,234.00", "-1,234.00", "0.50", "Zero"}},
        {"0.000E+00", {"1.234E+03", "-1.234E+03", "5.000E-01", "0.000E+00"}},
        {"#.###E-0", {"1.234E3", "-1.234E3", "5E-1", "0E0"}},
        {"#,#0", {"1,234", "-1,234", "1", "0"}},
        {"000000", {"001234", "-001234", "000001", "000000"}},
        {"'x='0.0\" dB\"", {"x=1234.0 dB", "-x=1234.0 dB", "x=0.5 dB", "x=0.0 dB"}},
        {".00", {"1234.00", "-1234.00", ".50", ".00"}},
        {"0.0#", {"1234.0", "-1234.0", "0.5", "0.0"}},
    };
    const double values[4] = {1234, -1234, 0.5, 0};
    for (const Case &c : cases)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(FormatFloat(QLatin1String(c.format), values[i]), QLatin1String(c.want[i]))
                << "format \"" << c.format << "\" value " << values[i];
}

TEST(FormatFloat, RoundingGroupingAndSettings)
{
    // 999.996 to two decimals carries into a new group: "1,000.00".
    EXPECT_EQ(FormatFloat("#,#0", 1234567), "1,234,567");
    EXPECT_EQ(FormatFloat("#,#0.00", 0.125), "0.13");
    EXPECT_EQ(FormatFloat("#,#0.00", 999.996), "1,000.00");
    // 0.285 is stored as 0.28499999999999998, so rounding must work from a shorter decimal form to
    // give "0.29".
    EXPECT_EQ(FormatFloat("0.00", 0.285), "0.29");  // the binary value is just under the half
    EXPECT_EQ(FormatFloat("0.00", -0.001), "0.00");
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, Comma()), "1.234,50");
    EXPECT_EQ(FormatFloat("0.0", std::nan("")), "NAN");
}

TEST(StrToFloat, AcceptsOnlyWholeNumbers)
{
    // Surrounding blanks, a missing whole or fraction part and a leading '+' are accepted. An
    // exponent without digits, an overflow, a comma, hex and inner blanks are refused.
    struct Good {
        const char *text;
        double want;
    } good[] = {{"1.5", 1.5}, {" -2.5e3 ", -2500}, {".5", 0.5}, {"5.", 5}, {"+7", 7}, {"1E-2", 0.01}};
    for (const Good &g : good)
        EXPECT_DOUBLE_EQ(StrToFloat(QLatin1String(g.text)), g.want) << g.text;

    for (const char *bad : {"", " ", "abc", "1.2.3", "1e", "1e999", "1,5", "0x10", "- 1", "1 2"})
        EXPECT_THROW(StrToFloat(QLatin1String(bad)), EConvertError) << bad;
    try {
        StrToFloat("x1");
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), "'x1' is not a valid floating point value");
    }

    // With Comma(), "1.5" is refused, not read as grouping. StrToFloatDef returns its default in
    // place of raising.
    EXPECT_DOUBLE_EQ(StrToFloat("1,5", Comma()), 1.5);
    EXPECT_THROW(StrToFloat("1.5", Comma()), EConvertError);
    EXPECT_DOUBLE_EQ(StrToFloatDef("junk", 3.25), 3.25);

    // Every text FloatToStr makes reads back to the same value.
    for (double v : {0.1, -1e-300, 1.0 / 3, 123456.789, 6.02214076e23})
        EXPECT_NEAR(StrToFloat(FloatToStr(v)), v, std::fabs(v) * 1e-14);
}

} // namespace

namespace {

TEST(StrToInt, DecimalAndHexadecimal)
{
    // "$" and "0x" read hexadecimal. Leading blanks pass, but a trailing one raises. The result
    // must fit 32 bits: -2147483648 is read and 2147483648 raises, and StrToInt64 keeps the same
    // edge at 64 bits.
    struct Case {
        const char *text;
        bool ok;
        long long want;
    } cases[] = {{"42", true, 42},   {"  -7", true, -7},     {"+3", true, 3},      {"$FF", true, 255},
                 {"0x1f", true, 31}, {"-2147483648", true, -2147483648LL},     {"2147483648", false, 0},
                 {"", false, 0},     {"1 ", false, 0},       {"1.0", false, 0},    {"$", false, 0},
                 {"-", false, 0},    {"12a", false, 0}};
    for (const Case &c : cases) {
        if (c.ok)
            EXPECT_EQ(StrToInt(QLatin1String(c.text)), c.want) << c.text;
        else
            EXPECT_THROW(StrToInt(QLatin1String(c.text)), EConvertError) << c.text;
    }
    EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<long long>::min());
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
}

} // namespace

namespace {

// A refused text is quoted by its start: up to 40 UTF-16 units whole, else
// the first 40 (a surrogate pair never parted) and "...".
TEST(QuotedField, ARefusedTextIsQuotedByItsStart)
{
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString megabyte(1 << 20, u'9');
    // With 39 'a' the pair would straddle the cut, so it is dropped and 39 units remain; with 38
    // 'a' it ends at unit 40 and stays. In StrToInt64 the '-' counts among the 40, leaving 39
    // nines.
    const struct {
        const char *name;
        QString got;
        QString want;
    } rows[] = {
        {"empty", QuotedField(u""), QString()},
        {"40 units", QuotedField(QString(40, u'a')), QString(40, u'a')},
        {"41 units", QuotedField(QString(41, u'a')), QString(40, u'a') + "..."},
        {"a pair on units 40 and 41", QuotedField(QString(39, u'a') + smile + "b"), QString(39, u'a') + "..."},
        {"a pair on units 39 and 40", QuotedField(QString(38, u'a') + smile + "bc"), QString(38, u'a') + smile + "..."},
        {"StrToFloat", MessageOfCall([&] { StrToFloat(megabyte + "x"); }),
         QString(40, u'9') + "...' is not a valid floating point value"},
        {"StrToInt", MessageOfCall([&] { StrToInt(megabyte); }),
         QString(40, u'9') + "...' is not a valid integer value"},
        {"StrToInt64", MessageOfCall([&] { StrToInt64("-" + megabyte); }),
         "-" + QString(39, u'9') + "...' is not a valid integer value"},
        {"a short text stays whole", MessageOfCall([&] { StrToInt("12a"); }),
         QStringLiteral("12a' is not a valid integer value")},
    };
    for (const auto &r : rows)
        EXPECT_EQ(r.got.toStdString(), r.want.toStdString()) << r.name;
}

} // namespace
