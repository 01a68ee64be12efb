/*
 * Shortens a field quoted in an error message, without splitting a surrogate pair.
 */
#include "QuotedField.h"

QString QuotedField(QStringView Field)
{
    if (Field.size() <= QuotedFieldChars)
        return Field.toString();
    qsizetype n = QuotedFieldChars;
    // When units 39 and 40 form one pair, only 39 units are kept.
    if (Field[n - 1].isHighSurrogate() && Field[n].isLowSurrogate())
        --n;
    return Field.first(n).toString() + QStringLiteral("...");
}
