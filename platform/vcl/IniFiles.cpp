/*
 * Builds the typed reads and writes of TCustomIniFile on its string reads and writes, the integer
 * parsing they use, and the TDocumentIniFile operations over an IniDocument. Each TDocumentIniFile
 * operation calls Reload first, and calls Written afterwards only when it changed the document.
 * TIniFile uses these hooks to reread the file before each operation and save it after each
 * change. TMemIniFile loads once in its constructor and writes only through UpdateFile.
 */
#include "IniFiles.h"

#include "Exceptions.h"
#include "FloatFormat.h"
#include "IniDocument.h"
#include "Strings.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace {

// Refuses what IniDocument would read back differently. A line break splits the line, and a key
// that is empty after trimming, holds '=', or starts with '[' or ';' would parse as something
// else.
void CheckStorable(const QString &Section, const QString &Ident, const QString &Value)
{
    auto hasBreak = [](const QString &s) { return s.contains(u'\n') || s.contains(u'\r'); };
    QString key = Ident.trimmed();
    // A section name is read back trimmed: one with blanks at an end would lose its keys.
    if (hasBreak(Section) || Section.contains(u']') || Section != Section.trimmed() || hasBreak(Ident) ||
        key.isEmpty() || key.contains(u'=') || key.startsWith(u'[') || key.startsWith(u';') || hasBreak(Value))
        throw EIniFileException(QStringLiteral("Cannot store key \"%1\" of section \"%2\" in an INI file").arg(Ident, Section));
}

// The value of c as a digit in base 10 or 16, or -1. For example, 'b' in base 10 gives 11, which
// is not below 10, so the result is -1.
int DigitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int d = -1;
    if (u >= u'0' && u <= u'9')
        d = u - u'0';
    else if (u >= u'a' && u <= u'f')
        d = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        d = u - u'A' + 10;
    return d < base ? d : -1;
}

} // namespace

bool TryStrToIntIn(const QString &Text, long long Lo, long long Hi, long long &Value)
{
    // The magnitude of the smallest long long, allowed so that -9223372036854775808 can be read.
    constexpr std::uint64_t kMaxMagnitude = 1ULL << 63;
    const QString s = Text.trimmed();
    qsizetype i = 0;
    // One sign is taken, then '$' or '0x' may follow it, so "-$10" gives -16; a second sign or an
    // inner blank fails the digit check.
    const bool negative = i < s.size() && s[i] == u'-';
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        ++i;
    int base = 10;
    if (i < s.size() && s[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Nothing after the sign and prefix, as in "", "-", "$" or "0x", is no number.
    if (i >= s.size())
        return false;
    std::uint64_t v = 0;
    for (; i < s.size(); ++i) {
        const int d = DigitValue(s[i], base);
        if (d < 0)
            return false;
        // Refuses a digit before v*base+d could pass 2^63, so the unsigned value never overflows.
        if (v > (kMaxMagnitude - std::uint64_t(d)) / std::uint64_t(base))
            return false;
        v = v * std::uint64_t(base) + std::uint64_t(d);
    }
    // 2^63 fits in a long long only as a negative.
    if (!negative && v == kMaxMagnitude)
        return false;
    // 0 - v wraps in unsigned arithmetic to the pattern of -v, so v = 2^63 yields the smallest
    // long long.
    const long long value = negative ? static_cast<long long>(0 - v) : static_cast<long long>(v);
    if (value < Lo || value > Hi)
        return false;
    Value = value;
    return true;
}

bool TryStrToInt(const QString &Text, int &Value)
{
    long long v = 0;
    // Both signed and unsigned 32-bit readings pass. For example, "$FFFFFFFF" is 4294967295 and is
    // stored as the pattern -1.
    if (!TryStrToIntIn(Text, -2147483648LL, 4294967295LL, v))
        return false;
    Value = int(std::uint32_t(v)); // a 32-bit pattern
    return true;
}

int TCustomIniFile::ReadInteger(const QString &Section, const QString &Ident, int Default)
{
    int v = Default;
    // An absent key reads as empty text, which TryStrToInt refuses, so absent and unparsable
    // values both give Default.
    return TryStrToInt(ReadString(Section, Ident, QString()), v) ? v : Default;
}

void TCustomIniFile::WriteInteger(const QString &Section, const QString &Ident, int Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

bool TCustomIniFile::ReadBool(const QString &Section, const QString &Ident, bool Default)
{
    // Any nonzero integer reads as true; text that is no integer gives Default.
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const QString &Section, const QString &Ident, bool Value)
{
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TCustomIniFile::ReadFloat(const QString &Section, const QString &Ident, double Default)
{
    // The default settings: "." for the point, whatever the program's.
    static const TFormatSettings point;
    return StrToFloatDef(ReadString(Section, Ident, QString()), Default, point);
}

void TCustomIniFile::WriteFloat(const QString &Section, const QString &Ident, double Value)
{
    char buf[64];
    // std::to_chars with no format gives the shortest text that reads back as the same double,
    // with "." as the point. For example, 0.1 is written as "0.1".
    auto r = std::to_chars(buf, buf + sizeof buf, Value);
    WriteString(Section, Ident, QString::fromLatin1(buf, static_cast<int>(r.ptr - buf)));
}

bool TCustomIniFile::SectionExists(const QString &Section)
{
    // Builds the whole list of section names on each call, including a Reload.
    TStringList keys;
    ReadSections(&keys);
    return keys.IndexOf(Section) >= 0;
}

bool TCustomIniFile::ValueExists(const QString &Section, const QString &Ident)
{
    TStringList keys;
    ReadSection(Section, &keys);
    return keys.IndexOf(Ident) >= 0;
}

static void Fill(TStrings *Strings, const QStringList &Lines)
{
    // A null target is ignored, so callers may pass nullptr.
    if (Strings)
        Strings->SetStrings(Lines);
}

// -- TDocumentIniFile --------------------------------------------------------

TDocumentIniFile::TDocumentIniFile(const QString &FileName)
    : TCustomIniFile(FileName), doc_(std::make_unique<IniDocument>())
{
}

TDocumentIniFile::~TDocumentIniFile() = default;

void TDocumentIniFile::Save()
{
    // A failure to open, write or commit arrives here as one false.
    if (!doc_->SaveFile(FileName()))
        throw EIniFileException(QStringLiteral("Unable to write to %1").arg(FileName()));
}

QString TDocumentIniFile::ReadString(const QString &Section, const QString &Ident, const QString &Default)
{
    // For TIniFile this rereads the file on every read; for TMemIniFile it does nothing.
    Reload();
    QString v;
    return doc_->Find(Section, Ident, &v) ? v : Default;
}

void TDocumentIniFile::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    // Checked before Reload, so a refused value changes neither the document nor the file. The key
    // is stored trimmed, as reading trims it.
    CheckStorable(Section, Ident, Value);
    Reload();
    doc_->Set(Section, Ident.trimmed(), Value);
    Written();
}

void TDocumentIniFile::ReadSection(const QString &Section, TStrings *Strings)
{
    Reload();
    Fill(Strings, doc_->Keys(Section));
}

void TDocumentIniFile::ReadSections(TStrings *Strings)
{
    Reload();
    Fill(Strings, doc_->Sections());
}

void TDocumentIniFile::ReadSectionValues(const QString &Section, TStrings *Strings)
{
    Reload();
    Fill(Strings, doc_->Values(Section));
}

void TDocumentIniFile::EraseSection(const QString &Section)
{
    Reload();
    // Only a real change reaches Written, so erasing an absent section never writes the file.
    if (!doc_->HasSection(Section))
        return;
    doc_->EraseSection(Section);
    Written();
}

void TDocumentIniFile::DeleteKey(const QString &Section, const QString &Ident)
{
    Reload();
    // As with EraseSection, deleting an absent key writes nothing.
    if (!doc_->Find(Section, Ident, nullptr))
        return;
    doc_->DeleteKey(Section, Ident);
    Written();
}

// -- TIniFile ---------------------------------------------------------------

void TIniFile::Reload()
{
    // Replaces the whole document with the file's present contents; a missing file gives an empty
    // document.
    Doc().LoadFile(FileName());
}

// -- TMemIniFile ------------------------------------------------------------

TMemIniFile::TMemIniFile(const QString &FileName) : TDocumentIniFile(FileName)
{
    // The only load: later reads see the copy in memory, and a raising load makes construction
    // raise.
    Doc().LoadFile(FileName);
}

void TMemIniFile::Clear()
{
    Doc().Clear();
}

void TMemIniFile::GetStrings(TStrings *Strings)
{
    if (Strings)
        Strings->SetText(Doc().ToText());
}

void TMemIniFile::SetStrings(TStrings *Strings)
{
    // A null list parses as empty text, giving an empty document.
    Doc().Parse(Strings ? Strings->Text() : QString());
}
