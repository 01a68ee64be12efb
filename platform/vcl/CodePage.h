#pragma once
#include <QByteArray>
#include <QString>

// Conversion between Windows code pages (1252, 936, 950, 932, 949, 1250 ..
// 1258, 874; 0 and 1 mean 1252 here, 65001 UTF-8) and Unicode, through
// iconv. Bytes that the code page does not map become U+FFFD and the rest
// goes on (1252 maps every byte, as Windows does); characters the code page
// lacks become "?".
QString MultiByteToWide(int CodePage, const QByteArray &Bytes);
QByteArray WideToMultiByte(int CodePage, const QString &Text);
// The code page of a font character set (ANSI_CHARSET 0 gives 1252,
// GB2312_CHARSET 134 gives 936, ...); 0 for a set without one (symbol).
int CodePageOfCharset(int Charset);
// True when Byte starts a two-byte character in the code page (936, 950,
// 932, 949).
bool IsLeadByte(int CodePage, unsigned char Byte);
// The text of a whole text file, by the one rule every reader of text files
// follows: a byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE (that one
// mark is dropped; a second one is text); without one the bytes are UTF-8
// when they are valid UTF-8, else the ANSI code page 1252. UTF-16 keeps every
// code unit as it stands, unpaired surrogates too. Bytes that break the
// encoding the mark declares raise EConvertError naming their line (and the
// file, when FileName is given), so that no text is read as U+FFFD.
QString TextFileToString(const QByteArray &Bytes, const QString &FileName = QString());
