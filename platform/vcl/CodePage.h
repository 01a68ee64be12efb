#pragma once
#include <QByteArray>
#include <QByteArrayView>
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
// What the first bytes of a text file declare: a byte-order mark of UTF-8,
// UTF-16 LE or UTF-16 BE, or none (the bytes are then judged by
// TUnmarkedTextJudge).
enum class TTextMark { None, Utf8, Utf16LE, Utf16BE };
TTextMark TextMarkOf(QByteArrayView Head);
// The bytes of the mark: 0, 3 or 2.
int TextMarkLength(TTextMark Mark);
// The offset of the first byte that does not start or continue a valid UTF-8
// sequence (an overlong form, a surrogate and a code point above U+10FFFF
// are not valid); -1 when there is none.
qsizetype FirstBadUtf8(QByteArrayView Bytes);
// How the bytes of a text file without a mark read: UTF-8 when they all are
// valid UTF-8; UTF-8 cut short (a save or copy that stopped), which readers
// refuse, when they are valid UTF-8 that holds a character of more than one
// byte, up to the start of a character that the end cuts; else the ANSI code
// page 1252. So an ASCII text that ends in a byte such as "\xDF" ("ß" in 1252,
// a lead byte in UTF-8) is 1252: nothing before its end says UTF-8.
enum class TUnmarkedText { Utf8, Ansi, CutUtf8 };
// The verdict on bytes fed a part at a time, in their order (a file read a
// block at a time); feeding more after the bytes cannot be UTF-8 costs nothing.
class TUnmarkedTextJudge {
public:
    void Feed(QByteArrayView Part);
    // Whether the bytes fed so far can no longer be UTF-8.
    bool Broken() const { return FBroken; }
    // The verdict on every byte fed.
    TUnmarkedText Verdict() const;

private:
    QByteArray FHeld; // the start of a character that the last part's end cut
    bool FMultiByte = false;
    bool FBroken = false;
};
// The refusals of the rule below, for a reader that meets the bytes in parts:
// bytes that are not UTF-8 under a UTF-8 mark, a UTF-16 file of an odd length
// and UTF-8 without a mark cut short (TUnmarkedText::CutUtf8), on line Line of
// the file FileName (which may be empty).
[[noreturn]] void RefuseBrokenUtf8(const QString &FileName, int Line);
[[noreturn]] void RefuseHalfUtf16(const QString &FileName, int Line);
[[noreturn]] void RefuseCutUtf8(const QString &FileName, int Line);
// The text of a whole text file, by the one rule every reader of text files
// follows: a byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE (that one
// mark is dropped; a second one is text); without one TUnmarkedTextJudge
// decides between UTF-8, a cut UTF-8 file and the ANSI code page 1252. UTF-16
// keeps every code unit as it stands, unpaired surrogates too. Bytes that break the
// encoding the mark declares, and a cut UTF-8 file, raise EConvertError naming
// their line (and the file, when FileName is given), so that no text is read
// as U+FFFD or as 1252 that was UTF-8.
QString TextFileToString(const QByteArray &Bytes, const QString &FileName = QString());
