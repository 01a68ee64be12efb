/*
 * Helpers that scan C++ source held in a QString by character offset: matching a bracket, finding
 * the line of an offset, judging whether a name is called or declared, finding where an expression
 * or block ends, and splitting a call's arguments. The functions share no state; each walks
 * forward or backward from the offset it is given, counting bracket depth. Every character is read
 * as code, so brackets inside comments or literals count unless those are already blanked.
 */
#include "SourceText.h"

#include <QStringList>

bool IsWordChar(QChar C) { return C.isLetterOrNumber() || C == QLatin1Char('_'); }

int Closing(const QString &Text, int Open, QChar Opening, QChar Closes)
{
    // Only Opening and Closes change the depth, and Text[Open] should be Opening so the first step
    // makes it 1. For "f(a(b))" with Open 1, the depth goes 1, 2, 1, 0, so the result is 7. If the
    // text ends unbalanced, the result is -1.
    int depth = 0;
    for (int i = Open; i < Text.size(); ++i) {
        if (Text[i] == Opening)
            ++depth;
        else if (Text[i] == Closes && --depth == 0)
            return i + 1;
    }
    return -1;
}

// Counts the newlines before Offset, so offset 0 and every offset on the first line give 1.
int LineAt(const QString &Text, int Offset) { return 1 + int(Text.left(Offset).count(QLatin1Char('\n'))); }

bool CalledAt(const QString &Text, int Offset)
{
    // Walks backward from the character just before the name, over spaces.
    int i = Offset - 1;
    const auto skipSpace = [&] {
        while (i >= 0 && Text[i].isSpace())
            --i;
    };
    skipSpace();
    // A qualified name: judged by what stands before the qualifier.
    while (i >= 1 && Text[i] == QLatin1Char(':') && Text[i - 1] == QLatin1Char(':')) {
        i -= 2;
        skipSpace();
        while (i >= 0 && IsWordChar(Text[i]))
            --i;
        skipSpace();
    }
    if (i < 0)
        return false;
    const QChar c = Text[i];
    // A word before the name is a call only if it is one of these statement keywords. Any other
    // word, such as a type in "int f", means the name is declared.
    if (IsWordChar(c)) {
        int from = i;
        while (from > 0 && IsWordChar(Text[from - 1]))
            --from;
        static const QStringList statements{QStringLiteral("return"), QStringLiteral("else"), QStringLiteral("do"),
                                            QStringLiteral("throw"), QStringLiteral("case")};
        return statements.contains(Text.mid(from, i + 1 - from));
    }
    // "&&" is an operator, so the name stands in an expression. A single '&' is read as a
    // reference declarator.
    if (c == QLatin1Char('&'))
        return i > 0 && Text[i - 1] == QLatin1Char('&');
    if (c == QLatin1Char('*'))
        return false;
    // "->" makes it a member call. A lone '>' is read as the end of a template, as in "vector<int>
    // f".
    if (c == QLatin1Char('>'))
        return i > 0 && Text[i - 1] == QLatin1Char('-');
    // Any other punctuation, such as '=', '(', ',', '!' or ';', puts the name in an expression.
    return true;
}

int ExpressionEnd(const QString &Text, int From)
{
    // The depth counts all three bracket kinds. A closer met at depth 0 ends the expression on
    // that closer; for "x > 0) {", starting at x, the result is the ')'. A ';' at depth 0 also
    // ends it. If neither is found, the result is the text's size.
    int depth = 0;
    for (int i = From; i < Text.size(); ++i) {
        const QChar c = Text[i];
        if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{'))
            ++depth;
        else if ((c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) && --depth < 0)
            return i;
        else if (c == QLatin1Char(';') && depth == 0)
            return i;
    }
    return int(Text.size());
}

int BlockEnd(const QString &Text, int From)
{
    // Only braces count, so From must lie after the block's own '{'. If From is on the '{' itself,
    // that block is passed over and the enclosing block's '}' is returned.
    int depth = 0;
    for (int i = From; i < Text.size(); ++i) {
        if (Text[i] == QLatin1Char('{'))
            ++depth;
        else if (Text[i] == QLatin1Char('}') && --depth < 0)
            return i;
    }
    return int(Text.size());
}

QStringList Arguments(const QString &Text, int Open, int Close)
{
    QStringList args;
    // Close is one past the ')', as Closing returns it, so the scan stops before the ')' at Close
    // - 1. '<' and '>' also change the depth, to keep template arguments whole, but the '>' of
    // "->" does not.
    int depth = 0, from = Open + 1;
    for (int i = Open + 1; i < Close - 1; ++i) {
        const QChar c = Text[i];
        if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{') || c == QLatin1Char('<'))
            ++depth;
        else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}') ||
                 (c == QLatin1Char('>') && Text[i - 1] != QLatin1Char('-')))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            // Splits at commas of depth 0 only. "f(a, g(b, c), d)" gives "a", "g(b, c)" and "d".
            args << Text.mid(from, i - from).trimmed();
            from = i + 1;
        }
    }
    // The last argument runs from the last comma to the ')'. For "f()" this is a single empty
    // string.
    args << Text.mid(from, Close - 1 - from).trimmed();
    return args;
}
