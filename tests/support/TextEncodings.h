#pragma once
// Every reader of text files meets the same encodings and reads them by one
// rule: a byte-order mark decides (UTF-8, UTF-16 LE, UTF-16 BE); without one,
// bytes that are valid UTF-8 are UTF-8, others Windows-1252. Under a UTF-8
// mark, bytes that are not UTF-8 are refused with an error naming their line,
// and so is UTF-8 without a mark that the file's end cuts inside a character.
//
// A reader kind is a file skeleton with "%T" where a text goes, on a line of
// its own form; its test writes the files below and checks what it read. The
// table holds the cases the rule names; the search draws texts of many
// scripts, encodings and broken bytes from a seed (named in each file's name).
#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <random>
#include <string>
#include <vector>

enum class TTextEncoding { Utf8, Utf8Marked, Utf16LE, Utf16BE, Windows1252 };

struct TEncodedFile {
    std::string name;
    QByteArray bytes;
    QString text;    // what the reader must read where "%T" stood
    int badLine = 0; // > 0: the reader must refuse the file, naming this line
};

namespace text_encodings {

// The characters 0x80..0x9F of Windows-1252 that have one, with their bytes.
struct TAnsiSpecial {
    char16_t ch;
    char byte;
};
inline const std::vector<TAnsiSpecial> &AnsiSpecials()
{
    static const std::vector<TAnsiSpecial> v = {
        {0x20AC, '\x80'}, {0x201A, '\x82'}, {0x0160, '\x8A'}, {0x0152, '\x8C'}, {0x017D, '\x8E'},
        {0x201C, '\x93'}, {0x201D, '\x94'}, {0x2122, '\x99'}, {0x0161, '\x9A'}, {0x0178, '\x9F'}};
    return v;
}

// False when Text has a character that Windows-1252 cannot hold.
inline bool ToAnsi(const QString &Text, QByteArray &Bytes)
{
    Bytes.clear();
    for (const QChar c : Text) {
        char b = 0;
        bool found = c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF);
        if (found)
            b = char(c.unicode());
        for (const auto &s : AnsiSpecials())
            if (s.ch == c.unicode())
                b = s.byte, found = true;
        if (!found)
            return false;
        Bytes += b;
    }
    return true;
}

// Bytes that are not UTF-8 come back from a decode and an encode changed
// (each as U+FFFD); the decoder keeps a mark that starts them.
inline bool ValidUtf8(const QByteArray &Bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return QString(utf8(Bytes)).toUtf8() == Bytes;
}

inline QByteArray Utf16(const QString &Text, bool LittleEndian)
{
    QByteArray out(LittleEndian ? "\xFF\xFE" : "\xFE\xFF", 2);
    for (const QChar c : Text) {
        const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
        out += LittleEndian ? lo : hi;
        out += LittleEndian ? hi : lo;
    }
    return out;
}

// The number of the line "%T" stands on.
inline int LineOfText(const QString &Skeleton)
{
    const QString before = Skeleton.left(Skeleton.indexOf(QLatin1String("%T")));
    return int(before.count(u'\n')) + 1; // the skeletons end their lines with CR LF
}

// Sequences that are not UTF-8: a lone continuation byte, a lead byte without
// its continuation, an overlong form, a surrogate, a code point above
// U+10FFFF, a sequence cut short, a byte UTF-8 never uses.
inline const std::vector<QByteArray> &BrokenUtf8()
{
    static const std::vector<QByteArray> v = {"\x80", "\xC3(", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                              "\xE7\xBC", "\xFF"};
    return v;
}

} // namespace text_encodings

// The file Skeleton makes with Text in Encoding; false when the encoding
// cannot hold the text, or when its Windows-1252 bytes are valid UTF-8 (which
// the rule reads as UTF-8).
inline bool EncodedFile(const QString &Skeleton, const QString &Text, TTextEncoding Encoding, QByteArray &Bytes)
{
    using namespace text_encodings;
    const QString whole = QString(Skeleton).replace(QLatin1String("%T"), Text);
    switch (Encoding) {
    case TTextEncoding::Utf8: Bytes = whole.toUtf8(); return true;
    case TTextEncoding::Utf8Marked: Bytes = "\xEF\xBB\xBF" + whole.toUtf8(); return true;
    case TTextEncoding::Utf16LE: Bytes = Utf16(whole, true); return true;
    case TTextEncoding::Utf16BE: Bytes = Utf16(whole, false); return true;
    case TTextEncoding::Windows1252: return ToAnsi(whole, Bytes) && !ValidUtf8(Bytes);
    }
    return false;
}

// The cases the rule names, each in the form Skeleton gives.
inline std::vector<TEncodedFile> EncodingTable(const QString &Skeleton)
{
    using namespace text_encodings;
    const QString chinese = QString::fromUtf8("编辑 Müller"), emoji = QString::fromUtf8("Müller 😀 编辑");
    const QString ansi = QString::fromUtf8("Müller €uro naïve"), free = QStringLiteral("A\u0081B\u009D");
    const auto file = [&](const QString &text, TTextEncoding e) {
        QByteArray b;
        EncodedFile(Skeleton, text, e, b);
        return b;
    };
    QByteArray broken = "\xEF\xBB\xBF" + QString(Skeleton).replace(QLatin1String("%T"), QStringLiteral("M\1ller")).toUtf8();
    broken.replace('\1', '\xFC');
    const QByteArray half = file(chinese, TTextEncoding::Utf16LE) + 'x';
    // UTF-8 without a mark that ends (a save or copy that stopped) inside the
    // character of three bytes, or of four, that the text ends in.
    const QString before = Skeleton.left(Skeleton.indexOf(QLatin1String("%T")));
    const QByteArray cut3 = (before + chinese + QString(QChar(0x7F16))).toUtf8().chopped(1);
    const QByteArray cut4 = (before + emoji).toUtf8().chopped(3) + "\xF0\x9F";
    return {
        {"UTF-8 without mark, Chinese and Müller", file(chinese, TTextEncoding::Utf8), chinese},
        {"UTF-8 with mark", file(chinese, TTextEncoding::Utf8Marked), chinese},
        {"UTF-16 LE with mark", file(emoji, TTextEncoding::Utf16LE), emoji},
        {"UTF-16 BE with mark", file(emoji, TTextEncoding::Utf16BE), emoji},
        {"Windows-1252", file(ansi, TTextEncoding::Windows1252), ansi},
        // Windows reads the five bytes 1252 leaves free as the C1 controls.
        {"Windows-1252, a free byte", Skeleton.toLatin1().replace("%T", "A\x81" "B\x9D"), free},
        {"Windows-1252 bytes under a UTF-8 mark", broken, {}, LineOfText(Skeleton)},
        {"UTF-16 ending in half a character", half, {}, int(QString(Skeleton).count(u'\n')) + 1},
        {"UTF-8 cut inside its last character", cut3, {}, LineOfText(Skeleton)},
        {"UTF-8 cut after the first two bytes of four", cut4, {}, LineOfText(Skeleton)},
    };
}

// The search's files: Count texts of letters from many scripts, each in an
// encoding that holds it, and files with bytes that are not UTF-8 under a
// UTF-8 mark.
inline std::vector<TEncodedFile> EncodingSearch(const QString &Skeleton, unsigned Seed, int Count)
{
    using namespace text_encodings;
    std::mt19937 random(Seed);
    const auto below = [&](int n) { return int(random() % unsigned(n)); };
    const auto letter = [&]() -> QString {
        switch (below(7)) {
        case 0: return QChar(u'a' + below(26));
        case 1: return QChar(char16_t(0xC0 + below(0x40))); // Latin-1 letters
        case 2: return QChar(AnsiSpecials()[size_t(below(int(AnsiSpecials().size())))].ch);
        case 3: return QChar(char16_t(0x4E00 + below(0x5000))); // CJK
        case 4: return QChar(char16_t(0x410 + below(0x40)));    // Cyrillic
        case 5: return QString(QLatin1String("#;!&.")).at(below(5));
        default: {
            const char32_t c = char32_t(0x1F600 + below(0x40)); // beyond the 16-bit plane
            return QString::fromUcs4(&c, 1);
        }
        }
    };
    std::vector<TEncodedFile> files;
    while (int(files.size()) < Count) {
        QString text;
        for (int n = 1 + below(12); n > 0; --n)
            text += letter();
        const auto encoding = TTextEncoding(below(5));
        TEncodedFile f{"seed " + std::to_string(Seed) + ", file " + std::to_string(files.size()), {}, text};
        if (below(4) == 0) {
            // Bytes that are not UTF-8 amid the text, under a UTF-8 mark.
            const QByteArray bad = BrokenUtf8()[size_t(below(int(BrokenUtf8().size())))];
            const int at = below(int(text.size()) + 1);
            QByteArray bytes = "\xEF\xBB\xBF" +
                               QString(Skeleton).replace(QLatin1String("%T"), text.left(at) + QChar(1) + text.mid(at)).toUtf8();
            f.bytes = bytes.replace(QByteArray(1, '\1'), bad);
            f.text.clear();
            f.badLine = LineOfText(Skeleton);
            f.name += " (broken)";
        } else if (!EncodedFile(Skeleton, text, encoding, f.bytes)) {
            continue;
        }
        files.push_back(f);
    }
    return files;
}
