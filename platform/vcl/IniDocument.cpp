/*
 * Parses INI text into sections of lines, answers lookups and edits on them, and writes the text
 * back. Parse keeps each line's raw text beside its key and unquoted value. ToText writes that raw
 * text unless Set cleared it, and then rebuilds the line from key and Stored(value). So key and
 * comment lines come back as read, headers are rebuilt from their trimmed name, and every line
 * ends in CRLF. LoadFile and SaveFile join this to the disk, and SaveFile always writes UTF-8.
 */
#include "IniDocument.h"

#include "CodePage.h"
#include "Exceptions.h"
#include "ReadWholeFile.h"
#include "TextLines.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

// Removes one pair of matching quotes, double or single, only when the value starts and ends with
// the same one. For example, 'a' gives a, while 'a" is kept whole, as is a lone quote.
QString Unquote(const QString &v)
{
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

// The value as written to a line: quoted when reading it back (trimmed, one
// pair of quotes removed) would otherwise change it.
QString Stored(const QString &v)
{
    bool quoted = v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front();
    // For example, " x" is written with double quotes around it, and 'a' becomes "'a'", which
    // Unquote turns back into 'a'.
    return quoted || v != v.trimmed() ? u'"' + v + u'"' : v;
}

bool Same(const QString &a, const QString &b)
{
    // Section and key names match regardless of case.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void IniDocument::Parse(const QString &Text)
{
    sections_.clear();
    QString text = Text;
    // A leading byte-order mark would otherwise become part of the first line's name.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    for (const QString &raw : SplitTextLines(text)) {
        QString t = raw.trimmed();
        // A bracketed line opens a new section named by its trimmed inside; the header is not
        // stored as a Line, so ToText rebuilds it.
        if (t.startsWith(u'[') && t.endsWith(u']')) {
            sections_.push_back(Section{t.mid(1, t.size() - 2).trimmed(), true, {}});
            continue;
        }
        // Lines before the first header go into a headerless section, which FindSection skips, so
        // they are written back but never found.
        if (sections_.empty())
            sections_.push_back(Section{QString(), false, {}});
        Line line;
        line.raw = raw;
        int eq = t.indexOf(u'=');
        // A key needs at least one character before the first '='. Lines starting with ';', lines
        // without '=', and lines like "=x" stay keyless and are only reproduced.
        if (eq > 0 && !t.startsWith(u';')) {
            line.key = t.left(eq).trimmed();
            line.value = Unquote(t.mid(eq + 1).trimmed());
        }
        sections_.back().lines.push_back(line);
    }
}

QString IniDocument::ToText() const
{
    QString out;
    for (const Section &s : sections_) {
        if (s.header)
            out += u'[' + s.name + QStringLiteral("]\r\n");
        for (const Line &l : s.lines)
            out += (l.key.isEmpty() || !l.raw.isEmpty() ? l.raw : l.key + u'=' + Stored(l.value)) +
                   QStringLiteral("\r\n");
    }
    return out;
}

void IniDocument::LoadFile(const QString &FileName)
{
    // A file not written yet is an empty one; one that is there and cannot
    // be read whole, or not as text, raises and leaves the document as it was.
    if (!QFileInfo::exists(FileName)) {
        sections_.clear();
        return;
    }
    QByteArray bytes;
    QString error;
    if (!ReadWholeFile(FileName, bytes, error))
        throw EReadError(error);
    Parse(TextFileToString(bytes, FileName));
}

bool IniDocument::SaveFile(const QString &FileName) const
{
    // QSaveFile writes to a temporary file and replaces FileName only on commit, so an open
    // failure or short write returns false with the old file in place.
    QSaveFile f(FileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes = ToText().toUtf8();
    if (f.write(bytes) != bytes.size())
        return false;
    return f.commit();
}

IniDocument::Section *IniDocument::FindSection(const QString &Name)
{
    for (Section &s : sections_)
        if (s.header && Same(s.name, Name))
            return &s;
    return nullptr;
}

const IniDocument::Section *IniDocument::FindSection(const QString &Name) const
{
    // The const lookup reuses the non-const loop; it changes nothing.
    return const_cast<IniDocument *>(this)->FindSection(Name);
}

bool IniDocument::Find(const QString &Section, const QString &Key, QString *Value) const
{
    // Only the first matching section and its first matching key count; duplicates are kept in the
    // text but never read.
    const auto *s = FindSection(Section);
    if (!s)
        return false;
    for (const Line &l : s->lines)
        if (!l.key.isEmpty() && Same(l.key, Key)) {
            if (Value)
                *Value = l.value;
            return true;
        }
    return false;
}

void IniDocument::Set(const QString &Section, const QString &Key, const QString &Value)
{
    auto *s = FindSection(Section);
    if (!s) {
        // An absent section is added at the end with a header, so ToText writes "[Section]" for
        // it.
        sections_.push_back(IniDocument::Section{Section, true, {}});
        s = &sections_.back();
    }
    for (Line &l : s->lines)
        if (!l.key.isEmpty() && Same(l.key, Key)) {
            l.value = Value;
            // Clearing raw makes ToText rebuild the line, dropping its original spacing and
            // quoting; only the first match is changed.
            l.raw.clear();
            return;
        }
    // Append after the last key, before trailing blank lines.
    auto pos = s->lines.end();
    // Steps back over trailing blank keyless lines. For example, lines "a=1", "", "" get "b=2"
    // inserted before the two blanks. A trailing comment line is not skipped, so the key goes
    // after it.
    while (pos != s->lines.begin() && std::prev(pos)->key.isEmpty() && std::prev(pos)->raw.trimmed().isEmpty())
        --pos;
    s->lines.insert(pos, Line{Key, Value, QString()});
}

QStringList IniDocument::Keys(const QString &Section) const
{
    QStringList r;
    if (const auto *s = FindSection(Section))
        for (const Line &l : s->lines)
            if (!l.key.isEmpty())
                r << l.key;
    return r;
}

QStringList IniDocument::Sections() const
{
    QStringList r;
    for (const Section &s : sections_)
        if (s.header)
            r << s.name;
    return r;
}

QStringList IniDocument::Values(const QString &Section) const
{
    QStringList r;
    if (const auto *s = FindSection(Section))
        for (const Line &l : s->lines)
            if (!l.key.isEmpty())
                r << l.key + u'=' + l.value;
    return r;
}

bool IniDocument::HasSection(const QString &Section) const
{
    return FindSection(Section) != nullptr;
}

void IniDocument::EraseSection(const QString &Section)
{
    // Removes every header section of that name, not only the first, since Parse keeps duplicates
    // apart.
    for (auto it = sections_.begin(); it != sections_.end();)
        if (it->header && Same(it->name, Section))
            it = sections_.erase(it);
        else
            ++it;
}

void IniDocument::DeleteKey(const QString &Section, const QString &Key)
{
    if (auto *s = FindSection(Section))
        for (auto it = s->lines.begin(); it != s->lines.end(); ++it)
            if (!it->key.isEmpty() && Same(it->key, Key)) {
                // Only the first matching line goes; a later duplicate then becomes the one Find
                // returns.
                s->lines.erase(it);
                return;
            }
}
