#pragma once
// Reading a library source the catalogue has blanked (comments, literals and
// directives as spaces, lines where they stand): brackets, statements and
// blocks found from an offset.
#include <QString>
#include <QStringList>

bool IsWordChar(QChar C);
// The offset just past the bracket that closes the one at Open, or -1.
int Closing(const QString &Text, int Open, QChar Opening = QLatin1Char('('), QChar Closes = QLatin1Char(')'));
// The line (from 1) that holds Offset.
int LineAt(const QString &Text, int Offset);
// Whether the name at Offset is called there rather than declared or
// defined: judged by what stands before it.
bool CalledAt(const QString &Text, int Offset);
// The offset of the end of the statement or condition that begins at From:
// the first ';' or unmatched ')' outside brackets.
int ExpressionEnd(const QString &Text, int From);
// The offset of the brace that closes the block holding From.
int BlockEnd(const QString &Text, int From);
// The arguments of a call whose parenthesis opens at Open and closes just
// before Close, split at the commas of its own level.
QStringList Arguments(const QString &Text, int Open, int Close);
