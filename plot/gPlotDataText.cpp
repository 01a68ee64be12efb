/*
 * Converts doubles to and from the text of data fields, and reads counts. FormatDataNumber writes
 * 15 significant digits in fixed or scientific form. ParseDataNumber reads such text back: it
 * first tries ReadWrittenNumber on the whole field, which covers plain numbers with an exact fast
 * case. Otherwise it rebuilds the field into a form std::from_chars accepts, handling a plus sign,
 * a comma point, NAN and INF. TrimmedField and SameWord handle blanks and case, and ParseDataCount
 * reads a plain non-negative int.
 */
#include "gPlotDataText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

// Writes no terminating zero and returns the length, at most 22 characters.
std::size_t FormatDataNumber(double Value, char *Out)
{
    if (std::isnan(Value)) {
        std::memcpy(Out, "NAN", 3);
        return 3;
    }
    if (std::isinf(Value)) {
        if (Value < 0) {
            std::memcpy(Out, "-INF", 4);
            return 4;
        }
        std::memcpy(Out, "INF", 3);
        return 3;
    }
    // Negative zero compares equal to zero, so it is also written as a single 0 with no sign.
    if (Value == 0) {
        Out[0] = '0';
        return 1;
    }
    // 17 significant digits tell any two doubles apart; they are rounded to
    // 15 half away from zero, as FloatToStr rounds.
    char sci[40];
    // Precision 16 yields 17 significant digits in the form d.dddddddddddddddde±x, so digits
    // receives exactly 17 characters.
    const auto r = std::to_chars(sci, sci + sizeof sci, std::fabs(Value), std::chars_format::scientific, 16);
    char digits[18];
    int count = 0;
    const char *p = sci;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p != '.')
            digits[count++] = *p;
    int exponent = 0;
    // A plus is skipped because std::from_chars takes none. Adding 1 turns d.ddd into 0.ddd:
    // 1234.5 prints as 1.2345000000000000e+03, which gives exponent 4.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), r.ptr, exponent);
    exponent += 1; // value = 0.d1d2... x 10^exponent
    // A sixteenth digit of 5 or more carries left through nines; if all fifteen were nines, they
    // become 1 followed by zeros and the exponent grows by one.
    const bool up = digits[15] >= '5';
    count = 15;
    if (up) {
        int i = 14;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i < 0) {
            digits[0] = '1';
            ++exponent;
        } else {
            ++digits[i];
        }
    }
    // Trailing zeros go, so 1234.5 keeps the five digits 12345.
    while (count > 0 && digits[count - 1] == '0')
        --count;

    char *o = Out;
    if (Value < 0)
        *o++ = '-';
    // 1e20 (exponent 21) prints as 1E20 and 1e-6 (exponent -5) as 1E-6, while 1e-5 (exponent -4)
    // stays fixed as 0.00001.
    if (exponent > 15 || exponent < -4) {
        *o++ = digits[0];
        if (count > 1) {
            *o++ = '.';
            std::memcpy(o, digits + 1, std::size_t(count - 1));
            o += count - 1;
        }
        *o++ = 'E';
        o = std::to_chars(o, o + 8, exponent - 1).ptr;
    } else if (exponent <= 0) {
        *o++ = '0';
        *o++ = '.';
        // Exponent 0 adds no zero after the point (0.5 gives 0.5), and exponent -1 adds one (0.01
        // gives 0.01).
        for (int i = exponent; i < 0; ++i)
            *o++ = '0';
        std::memcpy(o, digits, std::size_t(count));
        o += count;
    } else {
        // The integer part takes exponent digits, padded with zeros past the kept ones (2e5 gives
        // 200000); for 1234.5 it is 1234, then .5 follows.
        for (int i = 0; i < exponent; ++i)
            *o++ = i < count ? digits[i] : '0';
        if (count > exponent) {
            *o++ = '.';
            std::memcpy(o, digits + exponent, std::size_t(count - exponent));
            o += count - exponent;
        }
    }
    return std::size_t(o - Out);
}

// Only spaces and tabs are stripped, so an all-blank field comes back empty.
std::string_view TrimmedField(std::string_view Text)
{
    std::size_t b = 0, e = Text.size();
    while (b < e && (Text[b] == ' ' || Text[b] == '\t'))
        ++b;
    while (e > b && (Text[e - 1] == ' ' || Text[e - 1] == '\t'))
        --e;
    return Text.substr(b, e - b);
}

// Only ASCII letters fold, so nan and Inf match NAN and INF.
bool SameWord(std::string_view Text, std::string_view Word)
{
    if (Text.size() != Word.size())
        return false;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        char a = Text[i], b = Word[i];
        if (a >= 'a' && a <= 'z')
            a = char(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z')
            b = char(b - 'a' + 'A');
        if (a != b)
            return false;
    }
    return true;
}

// Returns the position after the number, or nullptr when no digit is read or std::from_chars
// refuses it; a leading plus is refused.
const char *ReadWrittenNumber(const char *At, const char *End, double &Value)
{
    // Digits, at most one point, an exponent that has digits: the form's end.
    // Up to 19 digits are gathered whole (more wrap, and are left to
    // std::from_chars below, which reads a number of any length).
    const char *p = At != End && *At == '-' ? At + 1 : At;
    std::uint64_t digits = 0;
    const char *first = p;
    for (; p != End && unsigned(*p - '0') < 10; ++p)
        digits = digits * 10 + unsigned(*p - '0');
    // For 12.5, digits is 125, count 3 and scale -1; a lone point or minus leaves count 0.
    std::ptrdiff_t count = p - first, scale = 0;
    if (p != End && *p == '.') {
        const char *fraction = ++p;
        for (; p != End && unsigned(*p - '0') < 10; ++p)
            digits = digits * 10 + unsigned(*p - '0');
        scale = -(p - fraction);
        count -= scale;
    }
    if (count == 0)
        return nullptr;
    std::ptrdiff_t exponent = 0;
    if (p != End && (*p == 'e' || *p == 'E')) {
        const char *e = p + 1;
        const bool negative = e != End && *e == '-';
        if (e != End && (*e == '-' || *e == '+'))
            ++e;
        const char *written = e;
        for (; e != End && *e >= '0' && *e <= '9'; ++e)
            exponent = std::min<std::ptrdiff_t>(exponent * 10 + (*e - '0'), 100000); // beyond any double there
        // An e without digits is not taken, so the number ends before it.
        if (e != written) {
            exponent = negative ? -exponent : exponent;
            p = e;
        }
    }
    // A value of at most 2^53 scaled by a power of ten up to 10^22 is one
    // exact operation, rounded once: the double std::from_chars gives
    // (Clinger's fast path). Anything else is left to std::from_chars.
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const std::ptrdiff_t power = scale + exponent;
    // For 12.5e3, power is -1 + 3 = 2, and the value is 125 × 100 = 12500.
    if (count <= 19 && digits <= (std::uint64_t(1) << 53) && power >= -22 && power <= 22) {
        const double v = power < 0 ? double(digits) / powers[-power] : double(digits) * powers[power];
        // Digits of 0 with a minus give negative zero.
        Value = *At == '-' ? -v : v;
        return p;
    }
    double v = 0;
    const auto r = std::from_chars(At, p, v);
    // A range error, whether past the largest double or below the smallest, ends this reader here
    // and leaves the text to ParseDataNumber's slower path.
    if (r.ec != std::errc() || r.ptr != p)
        return nullptr;
    Value = v;
    return p;
}

// Value is set only when the whole trimmed field is a number; CommaPoint lets a comma stand for
// the point.
bool ParseDataNumber(std::string_view Text, bool CommaPoint, double &Value)
{
    Text = TrimmedField(Text);
    if (Text.empty())
        return false;
    double written = 0;
    if (ReadWrittenNumber(Text.data(), Text.data() + Text.size(), written) == Text.data() + Text.size()) {
        Value = written;
        return true;
    }
    // The number as std::from_chars reads it (no "+", "." for the point) is
    // no longer than the text: a short one is put together on the stack.
    char local[64];
    std::unique_ptr<char[]> heap;
    char *buf = local;
    // buf never needs more than Text.size() characters, because a plus is dropped and every other
    // character is copied at most once.
    if (Text.size() > sizeof local) {
        heap = std::make_unique<char[]>(Text.size());
        buf = heap.get();
    }
    std::size_t n = 0;
    std::size_t i = 0;
    bool negative = false;
    if (Text[0] == '+' || Text[0] == '-') {
        negative = Text[0] == '-';
        ++i;
    }
    const std::string_view rest = Text.substr(i);
    // NAN ignores the sign and INF takes it; both must match the whole field, so INFINITY is
    // refused.
    if (SameWord(rest, "NAN")) {
        Value = std::nan("");
        return true;
    }
    if (SameWord(rest, "INF")) {
        Value = negative ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    if (negative)
        buf[n++] = '-';
    int digits = 0;
    bool point = false;
    for (; i < Text.size(); ++i) {
        const char c = Text[i];
        if (c >= '0' && c <= '9') {
            buf[n++] = c;
            ++digits;
        } else if ((c == '.' || (c == ',' && CommaPoint)) && !point) {
            buf[n++] = '.';
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return false;
    if (i < Text.size() && (Text[i] == 'e' || Text[i] == 'E')) {
        buf[n++] = 'e';
        ++i;
        if (i < Text.size() && (Text[i] == '+' || Text[i] == '-'))
            buf[n++] = Text[i++];
        int expDigits = 0;
        for (; i < Text.size() && Text[i] >= '0' && Text[i] <= '9'; ++i, ++expDigits)
            buf[n++] = Text[i];
        if (expDigits == 0)
            return false;
    }
    if (i != Text.size())
        return false;
    double v = 0;
    const auto r = std::from_chars(buf, buf + n, v);
    if (r.ptr != buf + n)
        return false;
    // The largest double, 1.7976931348623157e308, is written as 1.79769313486232E308, about
    // 2.4e-15 above it; that text reads back as the largest double, while an underflow such as
    // 1e-400 is refused.
    if (r.ec == std::errc::result_out_of_range) {
        // 15 digits of the largest doubles round above them: such a text
        // stands for the largest double, anything further off is refused.
        long double wide = 0;
        std::from_chars(buf, buf + n, wide);
        const long double largest = std::numeric_limits<double>::max();
        if (std::fabs(wide) > largest * (1 + 1e-14L) || std::fabs(wide) < 1)
            return false;
        v = wide < 0 ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    } else if (r.ec != std::errc() || !std::isfinite(v)) {
        return false;
    }
    Value = v;
    return true;
}

// Takes digits only, with no sign or blanks; 2147483647 is read and 2147483648 is refused.
bool ParseDataCount(std::string_view Text, int &Value)
{
    if (Text.empty())
        return false;
    long long v = 0;
    for (const char c : Text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
        if (v > std::numeric_limits<int>::max())
            return false;
    }
    Value = int(v);
    return true;
}
