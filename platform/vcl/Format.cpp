/*
 * Expands a printf-style format against a list of typed arguments and throws EConvertError on any
 * mismatch. Run copies literal text and turns "%%" into "%". For every other "%", ParseSpec reads
 * an optional "<n>:" index, then flags, width, precision and length letters into a Spec. Convert
 * then takes the next argument and hands it to Integer, Real or its own cases, and every case ends
 * in Pad. The argument cursor next_ is the only state shared across conversions: each conversion
 * and each "*" consumes one argument in order, and an index resets the cursor. TryFormatList runs
 * the same path but reports failure as false.
 */
#include "Format.h"

#include "Exceptions.h"

#include <charconv>
#include <cmath>

namespace {

// Caps width and precision. ReadNumber stops at ten times this value, so a long run of digits
// fails before it can overflow.
constexpr int kMaxWidth = 4096;
// Past 1074 decimals (the last one of the smallest double) a number's text
// only gains zeros; the limit guards stored layouts against absurd lengths.
constexpr int kMaxPrecision = kMaxWidth;

// One conversion's parsed settings; -1 in width or precision means none was given.
struct Spec {
    bool left = false, plus = false, space = false, alt = false, zero = false;
    int width = -1;
    int precision = -1;
    QChar conv;
};

// Every failure goes through here, so callers see a single exception type that carries the whole
// format and the reason.
[[noreturn]] void Bad(const QString &fmt, const QString &why)
{
    throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument: %2").arg(fmt, why));
}

class Formatter {
public:
    Formatter(const QString &fmt, const std::vector<FormatArg> &args) : fmt_(fmt), args_(args) {}

    QString Run()
    {
        QString out;
        const int n = fmt_.size();
        int i = 0;
        while (i < n) {
            QChar c = fmt_[i++];
            if (c != u'%') {
                out += c;
                continue;
            }
            // A "%%" pair yields one literal percent and consumes no argument.
            if (i < n && fmt_[i] == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            Spec s;
            ParseSpec(i, s);
            out += Convert(s);
        }
        return out;
    }

private:
    const FormatArg &Next(const char *what)
    {
        // Running out of arguments, including after an index past the end, is an error rather than
        // a default.
        if (next_ >= args_.size())
            Bad(fmt_, QStringLiteral("no argument for %1").arg(QLatin1String(what)));
        return args_[next_++];
    }

    int ReadNumber(int &i)
    {
        long long v = 0;
        // Only ASCII digits count, so the digit's value is always its code minus '0'.
        while (i < fmt_.size() && fmt_[i].isDigit() && fmt_[i].unicode() < 128) {
            v = v * 10 + (fmt_[i].unicode() - '0');
            // Checked after each digit, so v stays at most 409609 and the int cast cannot
            // overflow; for example, "40961" fails on its last digit.
            if (v > kMaxWidth * 10LL)
                Bad(fmt_, QStringLiteral("number too large"));
            ++i;
        }
        return static_cast<int>(v);
    }

    int StarArgument()
    {
        const FormatArg &a = Next("*");
        if (a.kind() != FormatArg::Integer)
            Bad(fmt_, QStringLiteral("* needs an integer"));
        // Clamped to one past the limit, so a huge value of either sign still fails the width
        // check in ParseSpec once its sign is taken off.
        return static_cast<int>(std::clamp<long long>(a.integer(), -kMaxWidth - 1, kMaxWidth + 1));
    }

    void ParseSpec(int &i, Spec &s)
    {
        const int n = fmt_.size();
        // Index form "%<n>:" of stored layouts.
        int save = i;
        // An index such as "%2:d" moves the cursor to argument 2 (zero-based) for this and all
        // later conversions. Digits with no colon after them are a width, so i is rewound and they
        // are read again below.
        if (i < n && fmt_[i].isDigit()) {
            int idx = ReadNumber(i);
            if (i < n && fmt_[i] == u':') {
                ++i;
                next_ = static_cast<size_t>(idx);
            } else {
                i = save;
            }
        }
        // Flags may repeat and come in any order. A leading '0' is always taken as a flag, never
        // as the start of a width.
        for (; i < n; ++i) {
            QChar c = fmt_[i];
            if (c == u'-') s.left = true;
            else if (c == u'+') s.plus = true;
            else if (c == u' ') s.space = true;
            else if (c == u'#') s.alt = true;
            else if (c == u'0') s.zero = true;
            else break;
        }
        if (i < n && fmt_[i] == u'*') {
            ++i;
            s.width = StarArgument();
            // A negative "*" width means left-justify with its magnitude; for example, -5 gives
            // width 5, flush left.
            if (s.width < 0) {
                s.left = true;
                s.width = -s.width;
            }
        } else if (i < n && fmt_[i].isDigit()) {
            s.width = ReadNumber(i);
        }
        if (i < n && fmt_[i] == u'.') {
            ++i;
            if (i < n && fmt_[i] == u'*') {
                ++i;
                s.precision = StarArgument();
                // A negative "*" precision counts as no precision at all.
                if (s.precision < 0)
                    s.precision = -1;
            } else {
                s.precision = ReadNumber(i);
            }
        }
        if (s.width > kMaxWidth || s.precision > kMaxPrecision)
            Bad(fmt_, QStringLiteral("width or precision too large"));
        // Length letters are skipped: a value's size comes from its FormatArg, not from the
        // format.
        while (i < n && QStringLiteral("hlLqjzt").contains(fmt_[i]))
            ++i;
        // A format that ends after "%" or after flags is an error, not literal text.
        if (i >= n)
            Bad(fmt_, QStringLiteral("incomplete conversion"));
        s.conv = fmt_[i++];
    }

    // Fills on the right when left-justified, otherwise on the left. Zero fill goes between the
    // first signLen characters (a sign or "0x") and the rest; for example, "-42" at width 6
    // becomes "-00042". Left justification overrides zero fill.
    static QString Pad(QString body, const Spec &s, int signLen)
    {
        if (s.width < 0 || body.size() >= s.width)
            return body;
        int fill = s.width - body.size();
        if (s.left)
            return body + QString(fill, u' ');
        if (s.zero)
            return body.left(signLen) + QString(fill, u'0') + body.mid(signLen);
        return QString(fill, u' ') + body;
    }

    QString Integer(const FormatArg &a, const Spec &s)
    {
        const char conv = static_cast<char>(s.conv.unicode());
        long long v = a.integer();
        QString digits, sign;
        if (conv == 'd' || conv == 'i') {
            unsigned long long mag;
            // A wide unsigned value keeps its bits as the magnitude, so values above the signed
            // range print positive under %d.
            if (a.isUnsigned() && a.wide()) {
                mag = static_cast<unsigned long long>(v);
            } else if (v < 0) {
                // Negating v+1 and then adding 1 gives the magnitude of the most negative long
                // long without signed overflow.
                mag = static_cast<unsigned long long>(-(v + 1)) + 1;
                sign = QStringLiteral("-");
            } else {
                mag = static_cast<unsigned long long>(v);
            }
            // '+' takes precedence over ' ', and neither applies to a negative number.
            if (sign.isEmpty() && s.plus)
                sign = QStringLiteral("+");
            else if (sign.isEmpty() && s.space)
                sign = QStringLiteral(" ");
            digits = QString::number(mag);
        } else {
            unsigned long long u = static_cast<unsigned long long>(v);
            // A narrow argument is cut to 32 bits, so -1 prints as ffffffff under %x.
            if (!a.wide())
                u &= 0xFFFFFFFFull;
            int base = conv == 'o' ? 8 : (conv == 'x' || conv == 'X') ? 16 : 10;
            digits = QString::number(u, base);
            if (conv == 'X')
                digits = digits.toUpper();
            // The alternate form adds a 0x/0X prefix, which Pad keeps before any zeros, or a
            // leading 0 for octal. A zero value gets neither.
            if (s.alt && u != 0) {
                if (conv == 'x') sign = QStringLiteral("0x");
                else if (conv == 'X') sign = QStringLiteral("0X");
                else if (conv == 'o') digits.prepend(u'0');
            }
        }
        if (s.precision >= 0) {
            // An explicit precision of zero prints nothing for the value 0. Otherwise precision is
            // a minimum digit count; for example, %.5d of 42 gives 00042.
            if (s.precision == 0 && v == 0)
                digits.clear();
            else if (digits.size() < s.precision)
                digits.prepend(QString(s.precision - digits.size(), u'0'));
        }
        Spec t = s;
        // With a precision, the '0' flag is ignored and the width pads with spaces.
        if (s.precision >= 0)
            t.zero = false;
        return Pad(sign + digits, t, sign.size());
    }

    QString Real(double v, const Spec &s)
    {
        const char conv = static_cast<char>(s.conv.unicode());
        const bool upper = conv == 'F' || conv == 'E' || conv == 'G';
        int prec = s.precision < 0 ? 6 : s.precision;
        QString sign;
        // The sign comes from signbit, so -0.0 prints with a minus while NaN never does.
        if (std::signbit(v) && !std::isnan(v)) {
            sign = QStringLiteral("-");
            v = -v;
        } else if (s.plus) {
            sign = QStringLiteral("+");
        } else if (s.space) {
            sign = QStringLiteral(" ");
        }
        QString body;
        Spec t = s;
        if (std::isnan(v) || std::isinf(v)) {
            body = std::isnan(v) ? QStringLiteral("nan") : QStringLiteral("inf");
            // NaN and infinity are never zero-padded.
            t.zero = false;
        } else {
            // The 309 digits of the largest whole part, its point and the
            // decimals, or the digits and an exponent.
            std::string buf(static_cast<size_t>(prec) + 320, '\0');
            char *const first = buf.data(), *const last = first + buf.size();
            std::to_chars_result r{};
            switch (conv) {
            case 'f': case 'F':
                r = std::to_chars(first, last, v, std::chars_format::fixed, prec);
                break;
            case 'e': case 'E':
                r = std::to_chars(first, last, v, std::chars_format::scientific, prec);
                break;
            default:
                // The general form treats precision 0 as one significant digit.
                r = std::to_chars(first, last, v, std::chars_format::general, prec == 0 ? 1 : prec);
                break;
            }
            if (r.ec != std::errc())
                Bad(fmt_, QStringLiteral("number too long"));
            body = QString::fromLatin1(first, static_cast<int>(r.ptr - first));
            // With '#' and no decimals, fixed notation keeps a trailing point; for example, %#.0f
            // of 3 gives "3.".
            if (s.alt && prec == 0 && (conv == 'f' || conv == 'F') && !body.contains(u'.'))
                body += u'.';
        }
        // Uppercase conversions also uppercase inf, nan and the exponent letter.
        if (upper)
            body = body.toUpper();
        return Pad(sign + body, t, sign.size());
    }

    QString Convert(const Spec &s)
    {
        // A non-ASCII conversion maps to '?', so the narrowing cast cannot alias an ASCII letter;
        // it then reaches the unknown-conversion error.
        const char conv = s.conv.unicode() < 128 ? static_cast<char>(s.conv.unicode()) : '?';
        switch (conv) {
        case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': {
            const FormatArg &a = Next("an integer conversion");
            // A character argument is accepted as its code.
            if (a.kind() != FormatArg::Integer && a.kind() != FormatArg::Character)
                Bad(fmt_, QStringLiteral("%%%1 needs an integer").arg(s.conv));
            return Integer(a, s);
        }
        case 'c': {
            const FormatArg &a = Next("%c");
            if (a.kind() != FormatArg::Character && a.kind() != FormatArg::Integer)
                Bad(fmt_, QStringLiteral("%c needs a character"));
            long long code = a.integer();
            // Codes outside the Unicode range are rejected. The rest are built from UTF-32, so
            // codes above 0xFFFF become a surrogate pair.
            if (code < 0 || code > 0x10FFFF)
                Bad(fmt_, QStringLiteral("%c code out of range"));
            char32_t c32 = static_cast<char32_t>(code);
            Spec t = s;
            t.zero = false;
            return Pad(QString::fromUcs4(&c32, 1), t, 0);
        }
        case 's': {
            const FormatArg &a = Next("%s");
            QString text;
            if (a.kind() == FormatArg::Text)
                text = a.text();
            else if (a.kind() == FormatArg::Character)
                text = QChar(static_cast<char16_t>(a.integer()));
            else
                Bad(fmt_, QStringLiteral("%s needs text"));
            // Precision keeps at most that many UTF-16 units.
            if (s.precision >= 0)
                text = text.left(s.precision);
            Spec t = s;
            t.zero = false;
            return Pad(text, t, 0);
        }
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': {
            const FormatArg &a = Next("a floating-point conversion");
            if (a.kind() != FormatArg::Float)
                Bad(fmt_, QStringLiteral("%%%1 needs a floating-point number").arg(s.conv));
            return Real(a.real(), s);
        }
        case 'p': {
            const FormatArg &a = Next("%p");
            if (a.kind() != FormatArg::Pointer)
                Bad(fmt_, QStringLiteral("%p needs a pointer"));
            Spec t = s;
            t.zero = false;
            // Pointers print as lowercase hex after "0x", with no zero fill.
            return Pad(QStringLiteral("0x") + QString::number(static_cast<unsigned long long>(a.integer()), 16), t, 0);
        }
        default:
            Bad(fmt_, QStringLiteral("unknown conversion %%%1").arg(s.conv));
        }
    }

    // These are references, so a Formatter must not outlive the format or the arguments;
    // FormatList builds and runs one within a single expression.
    const QString &fmt_;
    const std::vector<FormatArg> &args_;
    size_t next_ = 0;
};

} // namespace

QString FormatList(const QString &Fmt, const std::vector<FormatArg> &Args)
{
    return Formatter(Fmt, Args).Run();
}

// Only EConvertError is caught. On failure Result is left untouched, and Error may be null.
bool TryFormatList(QString &Result, const QString &Fmt, const std::vector<FormatArg> &Args, QString *Error)
{
    try {
        Result = FormatList(Fmt, Args);
        return true;
    } catch (const EConvertError &e) {
        if (Error)
            *Error = e.Message();
        return false;
    }
}
