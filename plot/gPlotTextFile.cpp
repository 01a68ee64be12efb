#include "gPlotTextFile.h"

#include "CodePage.h"
#include "Exceptions.h"
#include "Stream.h"
#include "Strings.h"

#include <algorithm>
#include <cstring>

void SaveTextFile(const QString &FileName, const TStrings *Lines)
{
    SaveBytesAtomically(FileName, Lines->Text().toUtf8());
}

void LoadTextFile(const QString &FileName, TStrings *Lines)
{
    TFileStream file(FileName, fmOpenRead);
    Lines->SetText(TextFileToString(file.ReadAll()));
}

QString FailureText(const std::exception &Failure)
{
    if (const auto *own = dynamic_cast<const Exception *>(&Failure))
        return own->Message();
    return QString::fromUtf8(Failure.what());
}

namespace {

constexpr std::size_t ReadBlockSize = std::size_t(1) << 20;

bool IsUtf16(TTextMark Mark)
{
    return Mark == TTextMark::Utf16LE || Mark == TTextMark::Utf16BE;
}

void AppendUtf8(QByteArray &Out, char32_t C)
{
    if (C < 0x80) {
        Out += char(C);
    } else if (C < 0x800) {
        Out += char(0xC0 | (C >> 6));
        Out += char(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        Out += char(0xE0 | (C >> 12));
        Out += char(0x80 | ((C >> 6) & 0x3F));
        Out += char(0x80 | (C & 0x3F));
    } else {
        Out += char(0xF0 | (C >> 18));
        Out += char(0x80 | ((C >> 12) & 0x3F));
        Out += char(0x80 | ((C >> 6) & 0x3F));
        Out += char(0x80 | (C & 0x3F));
    }
}

// The text of UTF-8 that AppendUtf8 made from UTF-16, whose unpaired
// surrogates it kept as three bytes each: they come back as they were.
QString FromUtf16AsUtf8(std::string_view Bytes)
{
    QString text;
    const auto *p = reinterpret_cast<const unsigned char *>(Bytes.data());
    for (std::size_t i = 0; i < Bytes.size();) {
        const int more = p[i] < 0x80 ? 0 : p[i] < 0xE0 ? 1 : p[i] < 0xF0 ? 2 : 3;
        char32_t c = more == 0 ? p[i] : p[i] & (0x3F >> more);
        for (int k = 1; k <= more && i + std::size_t(k) < Bytes.size(); ++k)
            c = (c << 6) | (p[i + std::size_t(k)] & 0x3F);
        i += std::size_t(more) + 1;
        if (c >= 0x10000) {
            text += QChar(QChar::highSurrogate(c));
            text += QChar(QChar::lowSurrogate(c));
        } else {
            text += QChar(char16_t(c));
        }
    }
    return text;
}

// Whether the file, which has no mark, is UTF-8 (TUnmarkedTextJudge), read a
// block at a time; a cut UTF-8 file is refused as the rule refuses it whole,
// naming the line it ends on.
bool WholeFileIsUtf8(const QString &FileName)
{
    TFileStream file(FileName, fmOpenRead);
    TUnmarkedTextJudge judge;
    std::string bytes(ReadBlockSize, '\0');
    while (!judge.Broken()) {
        const std::int64_t n = file.Read(bytes.data(), std::int64_t(bytes.size()));
        if (n == 0)
            break;
        judge.Feed(QByteArrayView(bytes.data(), qsizetype(n)));
    }
    const TUnmarkedText verdict = judge.Verdict();
    if (verdict == TUnmarkedText::CutUtf8) {
        TFileStream whole(FileName, fmOpenRead);
        TextFileToString(whole.ReadAll(), FileName);
    }
    return verdict == TUnmarkedText::Utf8;
}

} // namespace

TgLineReader::TgLineReader(const QString &FileName) : FFileName(FileName), FFile(FileName, fmOpenRead)
{
    Fill();
    FMark = TextMarkOf(QByteArrayView(FBuffer).first(std::min<qsizetype>(FBuffer.size(), 3)));
    FPos = std::size_t(TextMarkLength(FMark));
    if (!IsUtf16(FMark))
        return;
    // Refused as the rule refuses the whole file, naming the line it ends on.
    if (FFile.Size() % 2 != 0) {
        TFileStream whole(FileName, fmOpenRead);
        TextFileToString(whole.ReadAll(), FileName);
    }
    FRaw = FBuffer.mid(qsizetype(FPos));
    FBuffer.clear();
    FPos = 0;
    DecodeUtf16();
}

bool TgLineReader::Fill()
{
    if (FEnd)
        return false;
    FBuffer.remove(0, qsizetype(FPos));
    FPos = 0;
    QByteArray &into = IsUtf16(FMark) ? FRaw : FBuffer;
    const qsizetype kept = into.size();
    // No more than what is left of a file, and a byte to meet its end: a
    // small file costs no block of buffer to fill. A file that tells no size
    // (/proc) is read a page at a time; a failed read raises.
    const std::int64_t left = FFile.Size() - FFile.Position();
    const std::int64_t block = left > 0 ? std::min<std::int64_t>(left + 1, std::int64_t(ReadBlockSize)) : 4096;
    into.resize(kept + qsizetype(block));
    const std::int64_t n = FFile.Read(into.data() + kept, block);
    into.resize(kept + qsizetype(n));
    FEnd = n == 0;
    if (IsUtf16(FMark))
        DecodeUtf16();
    return !FEnd;
}

void TgLineReader::DecodeUtf16()
{
    const bool le = FMark == TTextMark::Utf16LE;
    const auto *p = reinterpret_cast<const unsigned char *>(FRaw.constData());
    const std::size_t n = std::size_t(FRaw.size()) & ~std::size_t(1);
    const auto unit = [&](std::size_t At) {
        return char32_t(le ? p[At] | (p[At + 1] << 8) : (p[At] << 8) | p[At + 1]);
    };
    std::size_t i = 0;
    for (; i < n; i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00) {
            if (i + 2 >= n && !FEnd)
                break; // its pair may come with the next block
            if (i + 2 < n && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(FBuffer, c);
    }
    FRaw.remove(0, qsizetype(i));
    // A file that told no size, and so met no check of its length.
    if (FEnd && !FRaw.isEmpty()) {
        const char *text = FBuffer.constData();
        const std::size_t size = std::size_t(FBuffer.size());
        int line = FLineNumber + 1;
        for (std::size_t at = LineEndAt(text, FPos, size); at < size;
             at = LineEndAt(text, at + LineEndLength(text, at, size), size))
            ++line;
        RefuseHalfUtf16(FFileName, line);
    }
}

bool TgLineReader::NextLine(std::string_view &Line)
{
    for (;;) {
        const char *p = FBuffer.constData();
        const std::size_t n = std::size_t(FBuffer.size());
        const std::size_t i = ByteLineEndAt(p, FPos, n);
        // A CR that ends the block may be the first half of CR LF.
        if (i < n && (p[i] != '\r' || i + 1 < n || FEnd)) {
            Line = std::string_view(p + FPos, i - FPos);
            FPos = i + LineEndLength(p, i, n);
            FLineEnded = true;
            break;
        }
        if (i >= n && FEnd) {
            if (FPos >= n)
                return false;
            Line = std::string_view(p + FPos, n - FPos);
            FPos = n;
            FLineEnded = false;
            break;
        }
        Fill(); // moves the unread bytes to the front; at the end it sets FEnd
    }
    ++FLineNumber;
    if (FMark == TTextMark::Utf8 && FirstBadUtf8(QByteArrayView(Line.data(), qsizetype(Line.size()))) >= 0)
        RefuseBrokenUtf8(FFileName, FLineNumber);
    // A file without a mark that ends in a byte past ASCII may end inside a
    // UTF-8 character: it is judged now, whether or not a text of it is ever
    // decoded (a header's names are compared as bytes), so that a cut one is
    // refused here as a marked one is above.
    if (!FLineEnded && FMark == TTextMark::None && FWholeIsUtf8 < 0 && !Line.empty() &&
        static_cast<unsigned char>(Line.back()) >= 0x80)
        FWholeIsUtf8 = WholeFileIsUtf8(FFileName) ? 1 : 0;
    return true;
}

QString TgLineReader::Text(std::string_view Bytes)
{
    if (IsUtf16(FMark))
        return FromUtf16AsUtf8(Bytes);
    if (FMark == TTextMark::None && FWholeIsUtf8 < 0)
        FWholeIsUtf8 = WholeFileIsUtf8(FFileName) ? 1 : 0;
    const QByteArray bytes(Bytes.data(), qsizetype(Bytes.size()));
    return FMark == TTextMark::Utf8 || FWholeIsUtf8 == 1 ? QString::fromUtf8(bytes) : MultiByteToWide(1252, bytes);
}

bool TgLineReader::ReadBytes(void *Buffer, std::size_t Count)
{
    while (std::size_t(FBuffer.size()) - FPos < Count)
        if (!Fill())
            return false;
    std::memcpy(Buffer, FBuffer.constData() + FPos, Count);
    FPos += Count;
    return true;
}

bool TgLineReader::AtEnd()
{
    return FPos >= std::size_t(FBuffer.size()) && !Fill();
}

void TgBlockWriter::Flush()
{
    if (FBuffer.empty())
        return;
    FStream->WriteBuffer(FBuffer.data(), std::int64_t(FBuffer.size()));
    FBuffer.clear();
}
