/*
 * Converts between code-page bytes and QString. Windows-1252 goes through a built-in table for the
 * bytes 0x80 to 0x9F, and other pages go through iconv with replacement of bad units. The file
 * also maps font charsets to code pages and tests lead bytes. For text files, TextFileToString
 * reads any byte-order mark. It validates UTF-8 with ScanUtf8, assembles UTF-16 by hand, and lets
 * TUnmarkedTextJudge decide between UTF-8 and 1252 for unmarked bytes. Broken input throws
 * EConvertError naming the line, counted by LineAt.
 */
#include "CodePage.h"

#include "Exceptions.h"
#include "TextLines.h"

#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <vector>

namespace {

QByteArray IconvName(int codePage)
{
    switch (codePage) {
    case 0:
    case 1:
    case 1252: return "CP1252";
    case 65001: return "UTF-8";
    case 936: return "GBK";
    case 950: return "BIG5";
    case 932: return "SHIFT_JIS";
    case 949: return "CP949";
    case 874: return "CP874";
    default:
        // For example, 1251 becomes "CP1251". Any other number, 10000 included, ends as "CP1252".
        if (codePage >= 1250 && codePage <= 1258)
            return "CP" + QByteArray::number(codePage);
        return "CP1252";
    }
}

// Runs iconv over the whole input; an unconvertible or cut sequence is
// replaced and skipped, so the call ends on any input.
QByteArray Convert(const QByteArray &from, const QByteArray &to, const QByteArray &input,
                   const QByteArray &replacement, int skip)
{
    iconv_t cd = iconv_open(to.constData(), from.constData());
    if (cd == iconv_t(-1))
        return QByteArray(); // the caller falls back to Latin-1
    QByteArray out;
    std::vector<char> buffer(4096);
    char *in = const_cast<char *>(input.constData());
    size_t inLeft = size_t(input.size());
    while (inLeft > 0) {
        char *o = buffer.data();
        size_t oLeft = buffer.size();
        // iconv converts as much as fits. The loop appends each filled buffer and repeats until
        // all input is consumed.
        const size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buffer.data(), int(buffer.size() - oLeft));
        if (r != size_t(-1))
            continue;
        // E2BIG only means the output buffer filled. The loop goes round again with a fresh
        // buffer.
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: one unit that does not convert.
        out.append(replacement);
        // skip is the size of one input unit: 1 byte from a multibyte page, 2 bytes from UTF-16LE.
        const size_t step = std::min(inLeft, size_t(skip));
        in += step;
        inLeft -= step;
        // This resets iconv's shift state so the next sequence starts clean.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

} // namespace

QString MultiByteToWide(int CodePage, const QByteArray &Bytes)
{
    if (Bytes.isEmpty())
        return QString();
    // Code pages 0 and 1 and unknown numbers also map to "CP1252" and take this table path.
    if (IconvName(CodePage) == "CP1252") {
        // Windows maps the five bytes 1252 leaves free to the C1 controls of
        // their codes; iconv refuses them, which would lose them to U+FFFD.
        static const char16_t high[32] = {
            0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
            0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
        QString text(Bytes.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < Bytes.size(); ++i) {
            const auto b = uchar(Bytes[i]);
            // Bytes below 0x80 and from 0xA0 up keep their own value as the code point. Only 0x80
            // to 0x9F use the table.
            text[i] = QChar(b >= 0x80 && b < 0xA0 ? high[b - 0x80] : char16_t(b));
        }
        return text;
    }
    static const QByteArray kReplacement("\xFD\xFF", 2); // U+FFFD, UTF-16LE
    const QByteArray utf16 = Convert(IconvName(CodePage), "UTF-16LE", Bytes, kReplacement, 1);
    if (utf16.isEmpty()) // no converter on this machine: keep the bytes as Latin-1
        return QString::fromLatin1(Bytes);
    // The UTF-16LE bytes are read as size()/2 units.
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(utf16.constData()), utf16.size() / 2);
}

QByteArray WideToMultiByte(int CodePage, const QString &Text)
{
    if (Text.isEmpty())
        return QByteArray();
    const QByteArray utf16(reinterpret_cast<const char *>(Text.utf16()), Text.size() * 2);
    // Each unconvertible UTF-16 unit (2 bytes) becomes "?".
    const QByteArray bytes = Convert("UTF-16LE", IconvName(CodePage), utf16, "?", 2);
    return bytes.isEmpty() ? Text.toLatin1() : bytes;
}

int CodePageOfCharset(int Charset)
{
    switch (Charset) {
    case 0: return 1252;
    // 0 means "use the document's code page", which is also the answer for unknown charsets.
    case 1: return 0; // the default set: the document's own code page
    case 2: return 0; // symbol
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 0;
    }
}

bool IsLeadByte(int CodePage, unsigned char Byte)
{
    switch (CodePage) {
    case 936:
    case 949:
    case 950: return Byte >= 0x81 && Byte <= 0xFE;
    // Only the four double-byte pages have lead bytes; 932 has two separate ranges.
    case 932: return (Byte >= 0x81 && Byte <= 0x9F) || (Byte >= 0xE0 && Byte <= 0xFC);
    default: return false;
    }
}

namespace {

// The result of ScanUtf8, which always stops at the first error.
struct TUtf8Scan {
    qsizetype bad = -1;     // the first byte that does not start or continue a character
    bool cut = false;       // the character there is valid up to the end of the bytes
    bool multiByte = false; // a character of more than one byte stands before it
};

TUtf8Scan ScanUtf8(QByteArrayView Bytes)
{
    TUtf8Scan scan;
    const auto *p = reinterpret_cast<const uchar *>(Bytes.data());
    const qsizetype n = Bytes.size();
    for (qsizetype i = 0; i < n;) {
        const uchar b = p[i];
        int more = 0;
        // The ranges below exclude overlong forms, surrogates and code points above U+10FFFF: E0
        // needs a second byte from A0, ED at most 9F, F0 from 90, and F4 at most 8F.
        uchar low = 0x80, high = 0xBF; // the range of the second byte
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            low = b == 0xE0 ? 0xA0 : 0x80;
            high = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            low = b == 0xF0 ? 0x90 : 0x80;
            high = b == 0xF4 ? 0x8F : 0xBF;
        } else {
            scan.bad = i;
            return scan;
        }
        // have counts the continuation bytes actually present, which may be fewer at the end of
        // the input.
        const qsizetype have = std::min<qsizetype>(more, n - i - 1);
        bool valid = have == 0 || (p[i + 1] >= low && p[i + 1] <= high);
        for (qsizetype k = 2; valid && k <= have; ++k)
            valid = p[i + k] >= 0x80 && p[i + k] <= 0xBF;
        // For example, "E2 82" at the end is valid but short, so bad points at E2 and cut is true.
        // "C3 28" has a wrong second byte, so cut is false.
        if (!valid || have < more) {
            scan.bad = i;
            scan.cut = valid;
            return scan;
        }
        scan.multiByte = true;
        i += more + 1;
    }
    return scan;
}

} // namespace

qsizetype FirstBadUtf8(QByteArrayView Bytes)
{
    return ScanUtf8(Bytes).bad;
}

void TUnmarkedTextJudge::Feed(QByteArrayView Part)
{
    if (FBroken)
        return;
    QByteArray joined;
    // Bytes held back from the previous call are joined with this part, so a character split
    // across two Feed calls is judged whole.
    if (!FHeld.isEmpty()) {
        joined = FHeld;
        joined.append(Part);
        Part = joined;
        FHeld.clear();
    }
    const TUtf8Scan scan = ScanUtf8(Part);
    FMultiByte = FMultiByte || scan.multiByte;
    if (scan.bad < 0)
        return;
    // A character cut off at the end is held for the next Feed; any other error marks the text
    // broken for good. For example, Feed("caf\xC3") holds "\xC3", then Feed("\xA9") completes it.
    if (scan.cut)
        FHeld = Part.sliced(scan.bad).toByteArray();
    else
        FBroken = true;
}

TUnmarkedText TUnmarkedTextJudge::Verdict() const
{
    // A cut tail with no earlier multibyte character counts as ANSI. A text that is all ASCII
    // counts as UTF-8.
    if (FBroken || (!FHeld.isEmpty() && !FMultiByte))
        return TUnmarkedText::Ansi;
    return FHeld.isEmpty() ? TUnmarkedText::Utf8 : TUnmarkedText::CutUtf8;
}

TTextMark TextMarkOf(QByteArrayView Head)
{
    // The three-byte UTF-8 mark is tested before the two-byte UTF-16 marks.
    if (Head.startsWith("\xEF\xBB\xBF"))
        return TTextMark::Utf8;
    if (Head.startsWith("\xFF\xFE"))
        return TTextMark::Utf16LE;
    if (Head.startsWith("\xFE\xFF"))
        return TTextMark::Utf16BE;
    return TTextMark::None;
}

int TextMarkLength(TTextMark Mark)
{
    return Mark == TTextMark::Utf8 ? 3 : Mark == TTextMark::None ? 0 : 2;
}

namespace {

// The number of the line that the unit at At stands on.
template <typename Unit> int LineAt(const Unit *Text, qsizetype At)
{
    // Counting starts at 1 and adds one for each line end that LineEndAt finds before At, stepping
    // past each by LineEndLength.
    int line = 1;
    for (std::size_t i = LineEndAt(Text, 0, std::size_t(At)); i < std::size_t(At);
         i = LineEndAt(Text, i + LineEndLength(Text, i, std::size_t(At)), std::size_t(At)))
        ++line;
    return line;
}

[[noreturn]] void BrokenText(const QString &FileName, int Line, const QString &What)
{
    const QString at = QStringLiteral("Line %1: %2").arg(Line).arg(What);
    throw EConvertError(FileName.isEmpty() ? at : QStringLiteral("Cannot read file \"%1\". %2").arg(FileName, at));
}

} // namespace

void RefuseBrokenUtf8(const QString &FileName, int Line)
{
    BrokenText(FileName, Line, QStringLiteral("bytes that are not UTF-8 in a file marked as UTF-8"));
}

void RefuseHalfUtf16(const QString &FileName, int Line)
{
    BrokenText(FileName, Line, QStringLiteral("the file ends in half a UTF-16 character"));
}

void RefuseCutUtf8(const QString &FileName, int Line)
{
    BrokenText(FileName, Line, QStringLiteral("the file ends in part of a UTF-8 character: it is cut short"));
}

QString TextFileToString(const QByteArray &Bytes, const QString &FileName)
{
    const TTextMark mark = TextMarkOf(Bytes);
    if (mark == TTextMark::Utf8) {
        // The mark is skipped, so the offset of the bad byte and the line count refer to the text
        // after it.
        const QByteArrayView text = QByteArrayView(Bytes).sliced(3);
        const qsizetype bad = FirstBadUtf8(text);
        if (bad >= 0)
            RefuseBrokenUtf8(FileName, LineAt(text.data(), bad));
        // QString::fromUtf8 would drop a U+FEFF that starts the text.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        return utf8(text);
    }
    if (mark != TTextMark::None) {
        const bool le = mark == TTextMark::Utf16LE;
        QString text;
        text.reserve((Bytes.size() - 2) / 2);
        // Units are built two bytes at a time, low byte first for LE. A trailing odd byte is left
        // out here and refused below.
        for (qsizetype i = 2; i + 1 < Bytes.size(); i += 2) {
            const auto a = uchar(Bytes[i]), b = uchar(Bytes[i + 1]);
            text += QChar(le ? ushort(a | (b << 8)) : ushort((a << 8) | b));
        }
        if (Bytes.size() % 2 != 0)
            RefuseHalfUtf16(FileName, LineAt(text.utf16(), text.size()));
        return text;
    }
    TUnmarkedTextJudge judge;
    // The whole file is fed in a single call, so a held tail can only be the file's last bytes.
    judge.Feed(Bytes);
    switch (judge.Verdict()) {
    case TUnmarkedText::Utf8: return QString::fromUtf8(Bytes);
    // RefuseCutUtf8 always throws, so control never reaches the Ansi case from here.
    case TUnmarkedText::CutUtf8: RefuseCutUtf8(FileName, LineAt(Bytes.constData(), Bytes.size()));
    case TUnmarkedText::Ansi: break;
    }
    // Text judged as ANSI is decoded as Windows-1252 through the table path above.
    return MultiByteToWide(1252, Bytes);
}
