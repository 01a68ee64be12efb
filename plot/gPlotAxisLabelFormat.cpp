#include "gPlotAxisLabelFormat.h"

#include "DateTime.h"
#include "FloatFormat.h"
#include "Format.h"

#include <algorithm>
#include <cmath>

namespace {

// Value with Decimals decimals, however large the value or the count.
QString FixedText(double Value, int Decimals)
{
    if (Decimals <= 18 && std::fabs(Value) < 1e15)
        return FloatToStrF(Value, ffFixed, 17, Decimals);
    return Format(QStringLiteral("%.") + QString::number(Decimals) + QStringLiteral("f"), Value);
}

// Scientific notation with the precision's digits.
QString ExponentText(const TgPlotAxisTextFormat &F, double Value)
{
    const int digits = F.PrecisionStyle == ipsSignificantDigits ? F.Precision : F.Precision + 1;
    return FloatToStrF(Value, ffExponent, std::clamp(digits, 1, 17), 3);
}

// A double holds 17 significant digits: a fixed-point text of more (2e300
// has 301, a zero at a precision of 1000 has 1000 decimals) is written in
// exponent form instead. A text of zeros counts its decimals. Past
// kMostDecimals decimals every text has more (the smallest double leads at
// decimal 324), so none is made.
constexpr int kHeldDigits = 17;
constexpr int kMostDecimals = 324 + kHeldDigits;

template <typename TFixed>
QString FixedOrExponent(const TgPlotAxisTextFormat &F, double Value, int Decimals, TFixed Fixed)
{
    if (Decimals > kMostDecimals)
        return ExponentText(F, Value);
    const QString text = Fixed(std::max(Decimals, 0));
    int digits = 0, all = 0;
    for (QChar c : text)
        if (c.isDigit()) {
            ++all;
            if (digits > 0 || c != u'0')
                ++digits;
        }
    if ((digits > 0 ? digits : all - 1) <= kHeldDigits)
        return text;
    return ExponentText(F, digits > 0 ? Value : 0.0); // what reads as zero stays zero, unsigned
}

// The decimals of a fixed-point text of Value that keep it within the digits
// a double holds (a zero as 0.1 would).
int HeldDecimals(double Value, int Decimals)
{
    const int lead = Value == 0 ? -1 : int(std::floor(std::log10(std::fabs(Value))));
    return std::clamp(Decimals, 0, std::max(kHeldDigits - 1 - lead, 0));
}

QString PrefixText(const TgPlotAxisTextFormat &F, double Span, double Value)
{
    static const char16_t *const Letters[] = {u"y", u"z", u"a", u"f", u"p", u"n", u"\u00B5", u"m", u"",
                                              u"K", u"M", u"G", u"T", u"P", u"E", u"Z", u"Y"};
    const int d = Value == 0 ? 0 : int(std::trunc(std::log10(std::fabs(Value)) / 3)) * 3;
    const double s = Value / std::pow(10.0, d);
    const int decimals = PrecisionDecimals(F.Precision, F.PrecisionStyle, s, 0);
    if (Span > 1e-10 && Value > -1e-12 && Value < 1e-12) {
        const int n = HeldDecimals(0, decimals);
        return n > 0 ? QStringLiteral("0.") + QString(n, u'0') : QStringLiteral("0.");
    }
    if (std::abs(d) > 24)
        return QStringLiteral("Unknown");
    return FixedText(s, HeldDecimals(s, decimals)) + QString::fromUtf16(Letters[d / 3 + 8]);
}

// Whole part, then 32nds (two digits) and eighths of a 32nd (one digit),
// rounded to the nearest 256th; the sign goes in front of the absolute value.
QString Price32ndsText(double Value)
{
    const TgPrice32nds p = SplitPrice32nds(Value, true);
    return (p.Negative ? QStringLiteral("-") : QString()) + Format(QStringLiteral("%.0f"), p.Whole) + u'.' +
           QString::number(p.ThirtySeconds).rightJustified(2, u'0') + QString::number(p.Eighths);
}

QString DateTimeText(const QString &Pattern, double Value)
{
    if (!Pattern.isEmpty() && Pattern[0].toUpper() == u'J')
        return QString::number(static_cast<long long>(std::trunc(Value))) + u' ' +
               FormatDateTime(Pattern.mid(1), Value);
    return FormatDateTime(Pattern, Value);
}

} // namespace

TgPrice32nds SplitPrice32nds(double Value, bool Rounded)
{
    TgPrice32nds p;
    p.Negative = Value < 0;
    const double a = std::fabs(Value);
    if (!(a < 0x1p53)) { // no fraction left (or no number): the whole is all
        p.Whole = a;
        return p;
    }
    // Scaling by 256 is exact, so is the remainder; one rounding at most.
    const double scaled = a * 256;
    double n = std::floor(scaled);
    if (Rounded && scaled - n >= 0.5)
        n += 1;
    p.Whole = std::floor(n / 256);
    const int rest = int(n - p.Whole * 256);
    p.ThirtySeconds = rest / 8;
    p.Eighths = rest % 8;
    return p;
}

QString FormatAxisValue(const TgPlotAxisTextFormat &F, double Span, TgPlotScaleType ScaleType, double Value,
                        bool &Final)
{
    Final = false;
    QString result = QStringLiteral("Unknown");
    if (std::isnan(Value))
        return QStringLiteral("NaN");
    if (std::isinf(Value))
        return Value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    try {
        switch (F.FormatStyle) {
        case iptfValue:
            if (ScaleType == ipstLinear) {
                result = FixedOrExponent(F, Value, PrecisionDecimals(F.Precision, F.PrecisionStyle, Span, 0),
                                         [Value](int n) { return FixedText(Value, n); });
            } else if (Value <= 0) {
                Final = true;
                return result;
            } else {
                const int n = F.PrecisionStyle == ipsFixedDecimalPoints
                                  ? F.Precision
                                  : F.Precision - int(std::trunc(std::log10(Value))) - 1;
                result = FixedOrExponent(F, Value, n, [Value](int Decimals) { return FixedText(Value, Decimals); });
            }
            break;
        case iptfExponent:
            result = ExponentText(F, Value);
            break;
        case iptfPrefix:
            result = PrefixText(F, Span, Value);
            break;
        case iptfDateTime:
            result = DateTimeText(F.DateTimeFormat, Value);
            break;
        case iptfPrice32nds:
            result = Price32ndsText(Value);
            break;
        case iptfThousands: {
            result = FixedOrExponent(F, Value, PrecisionDecimals(F.Precision, F.PrecisionStyle, Span, 0),
                                     [Value](int n) {
                                         return FormatFloat(n > 0 ? QStringLiteral("#,#0.") + QString(n, u'0')
                                                                  : QStringLiteral("#,#0"),
                                                            Value);
                                     });
            break;
        }
        }
    } catch (const std::exception &) {
        result = QStringLiteral("Error");
    }
    return result.trimmed();
}
