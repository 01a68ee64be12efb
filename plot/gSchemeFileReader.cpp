/*
 * Reads the small XML form of scheme files by moving one cursor, FPos, through the whole text in
 * FText. GoTo finds a start tag, passing blanks, comments, processing instructions and, before the
 * root, a DOCTYPE and any other text or elements; LeafValue takes the raw text up to the matching
 * end tag. NextIs, Take and TakeProperty step through tags separated only by line breaks. Each
 * read moves FPos past what it used, so calls must follow the file's order. Every departure raises
 * the same malformed-file exception, and values come back as they stand, with no entity decoding.
 */
#include "gSchemeFileReader.h"

#include "Exceptions.h"

namespace {

[[noreturn]] void Malformed()
{
    throw Exception(QStringLiteral("Error Loading Scheme. XML File Malformed"));
}

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

} // namespace

qsizetype TgSchemeFileReader::AfterLineEnds() const
{
    // Only CR and LF are passed, not spaces or tabs: indentation before a tag makes NextIs false.
    qsizetype at = FPos;
    while (at < FText.size() && (FText[at] == u'\r' || FText[at] == u'\n'))
        ++at;
    return at;
}

qsizetype TgSchemeFileReader::TagEnd(qsizetype At) const
{
    // A "<" inside a tag is a tag cut short.
    for (qsizetype i = At + 1; i < FText.size(); ++i) {
        if (FText[i] == u'>')
            return i + 1;
        if (FText[i] == u'<')
            break;
    }
    Malformed();
}

qsizetype TgSchemeFileReader::PastIgnored(qsizetype At, bool BeforeRoot) const
{
    // The position just past the first Close at or after From.
    const auto closedBy = [&](qsizetype From, QLatin1StringView Close) {
        const qsizetype end = FText.indexOf(Close, From);
        if (end < 0)
            Malformed();
        return end + Close.size();
    };
    for (;;) {
        while (At < FText.size() && IsBlank(FText[At]))
            ++At;
        const QStringView rest = QStringView(FText).sliced(At);
        if (rest.startsWith(u"<!--"))
            At = closedBy(At + 4, QLatin1StringView("-->"));
        else if (rest.startsWith(u"<?"))
            At = closedBy(At + 2, QLatin1StringView("?>"));
        else if (BeforeRoot && rest.startsWith(u"<!DOCTYPE")) {
            // An internal subset in brackets may hold ">".
            const qsizetype open = FText.indexOf(u'[', At), close = FText.indexOf(u'>', At);
            if (close < 0)
                Malformed();
            // With '[' before the first '>', the subset ends at the next ']' and the declaration
            // at the '>' after it.
            At = open >= 0 && open < close ? closedBy(closedBy(open, QLatin1StringView("]")), QLatin1StringView(">"))
                                           : close + 1;
        } else
            return At;
    }
}

void TgSchemeFileReader::GoTo(const QString &Tag, bool BeforeRoot)
{
    for (;;) {
        qsizetype at = PastIgnored(FPos, BeforeRoot);
        // Before the root, text and other elements are passed over on the way to it.
        if (BeforeRoot)
            at = FText.indexOf(u'<', at);
        if (at < 0 || at >= FText.size() || FText[at] != u'<')
            Malformed();
        const qsizetype end = TagEnd(at);
        const QStringView tag = QStringView(FText).sliced(at + 1, end - at - 2);
        // The name, then attributes after a blank; an empty element is no start.
        if (tag.startsWith(Tag) && !tag.endsWith(u'/') && (tag.size() == Tag.size() || tag[Tag.size()] == u' ')) {
            FPos = end;
            return;
        }
        if (!BeforeRoot)
            Malformed();
        // Before the root a tag of another name is passed and the search repeats after it.
        FPos = end;
    }
}

QString TgSchemeFileReader::LeafValue(const QString &Tag)
{
    const qsizetype open = FText.indexOf(u'<', FPos);
    if (open < 0)
        Malformed();
    // Everything up to the next '<', blanks included; a nested element or comment then fails the
    // end-tag check.
    const QString value = FText.mid(FPos, open - FPos);
    const qsizetype end = TagEnd(open);
    // "</Tag>", blanks allowed before the ">".
    const QStringView close = QStringView(FText).sliced(open + 1, end - open - 2);
    if (!close.startsWith(u'/') || !close.sliced(1).startsWith(Tag))
        Malformed();
    // Only spaces may follow the name, so "</Name  >" passes while "</NameX>" does not.
    for (const QChar c : close.sliced(1 + Tag.size()))
        if (c != u' ')
            Malformed();
    FPos = end;
    return value;
}

QString TgSchemeFileReader::Element(const QString &Tag)
{
    GoTo(Tag);
    return LeafValue(Tag);
}

bool TgSchemeFileReader::NextIs(const QString &Tag) const
{
    const qsizetype at = AfterLineEnds();
    // Needs exactly "<Tag>"; attributes or spaces inside it make this false.
    return QStringView(FText).sliced(at).startsWith(QString(u'<' + Tag + u'>'));
}

void TgSchemeFileReader::Take(const QString &Tag)
{
    if (!NextIs(Tag))
        Malformed();
    // Past the line breaks and the "<Tag>" just checked.
    FPos = AfterLineEnds() + Tag.size() + 2;
}

QString TgSchemeFileReader::TakeProperty(QString &Value)
{
    const qsizetype at = AfterLineEnds();
    if (at >= FText.size() || FText[at] != u'<')
        Malformed();
    const qsizetype end = TagEnd(at);
    const QString tag = FText.mid(at + 1, end - at - 2);
    // "=" would split the scheme's line "tag = value" elsewhere; "!" and "?"
    // start a comment or an instruction, which stand nowhere here.
    if (tag.isEmpty() || tag.startsWith(u'!') || tag.startsWith(u'?'))
        Malformed();
    // A blank would mean attributes, and '/' an empty or end tag.
    for (const QChar c : tag)
        if (IsBlank(c) || c == u'/' || c == u'=')
            Malformed();
    FPos = end;
    // The returned name is the tag itself, which needs its own matching end tag.
    Value = LeafValue(tag);
    return tag;
}
