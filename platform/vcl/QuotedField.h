#pragma once
#include <QString>
#include <QStringView>

// How an error message quotes a field it refuses: whole when it is short,
// else its first QuotedFieldChars UTF-16 units (a surrogate pair is never
// parted) and "...", so that a field of a megabyte costs what its start costs.
constexpr int QuotedFieldChars = 40;
// Bytes of a field that always hold more than QuotedFieldChars characters in
// any encoding a text file reads in (at most four bytes a character): a
// reader decodes no more of a longer field for its message.
constexpr int QuotedFieldBytes = 4 * (QuotedFieldChars + 1);
QString QuotedField(QStringView Field);
