#pragma once
#include "CodePage.h"
#include "Stream.h"
#include "TextLines.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

class TStream;
class TStrings;

// Text files of the plot library. They are written in UTF-8 with every line
// ended by CR LF, through an atomic save (a temporary file in the target's
// folder, renamed over the target), so that a save that cannot finish leaves
// the old file whole. They are read as every text file is (TextFileToString:
// a byte-order mark decides, else UTF-8 where the bytes are UTF-8, else the
// old 8-bit form); lines may end in CR LF, LF or CR, and a final line end
// adds no empty line.
void SaveTextFile(const QString &FileName, const TStrings *Lines);
// Raises EFOpenError when the file cannot be read, EConvertError naming the
// line of bytes that break the encoding its byte-order mark declares.
void LoadTextFile(const QString &FileName, TStrings *Lines);
// The message of a failure: the library's own text, or what() of another.
QString FailureText(const std::exception &Failure);

// A text file read line by line, a block at a time, so that data files of
// millions of lines are never held whole. It is read as every text file is
// (TextFileToString) and parted into lines by the one rule (TextLines.h):
// lines are bytes, the file's own where it has no byte-order mark (the
// numbers of data files are ASCII, and Text decodes the rest), UTF-8 where
// it has one: the mark is dropped, UTF-16 is turned into UTF-8, and a line
// of bytes that break the encoding the mark declares raises EConvertError
// naming its line. The constructor raises EFOpenError.
class TgLineReader {
public:
    explicit TgLineReader(const QString &FileName);

    // The next line without its end, valid until the next call; false at
    // the end of the file.
    bool NextLine(std::string_view &Line);
    // The number of the line NextLine gave last, from 1.
    int LineNumber() const { return FLineNumber; }
    // Whether the line NextLine gave last ended in a line break: a last
    // line without one may be a file cut short.
    bool LineEnded() const { return FLineEnded; }
    // The next Count bytes after what was read; false (and nothing taken)
    // when fewer remain. Only for a file without a mark: bytes are its own.
    bool ReadBytes(void *Buffer, std::size_t Count);
    // No byte left after what was read.
    bool AtEnd();
    // What the file's first bytes declare.
    TTextMark Mark() const { return FMark; }
    // Bytes of a line given as text, decoded as the file's encoding says
    // (for a file without a mark: UTF-8 where the whole file is, else 1252).
    QString Text(std::string_view Bytes);

private:
    // Keeps the unread bytes and appends the next block; false at the end.
    bool Fill();
    // Turns the UTF-16 read so far into UTF-8 at the end of FBuffer.
    void DecodeUtf16();

    QString FFileName;
    TFileStream FFile;
    TTextMark FMark = TTextMark::None;
    // The lines' bytes, and UTF-16 not yet decoded (byte arrays grow
    // without clearing what a read is about to fill).
    QByteArray FBuffer;
    QByteArray FRaw;
    std::size_t FPos = 0;
    bool FEnd = false;
    int FLineNumber = 0;
    bool FLineEnded = true;
    int FWholeIsUtf8 = -1; // for a file without a mark: unknown, no, yes
};

// Bytes gathered in memory and handed to a stream a block at a time.
class TgBlockWriter {
public:
    explicit TgBlockWriter(TStream *Stream) : FStream(Stream) {}
    void Append(std::string_view Text)
    {
        FBuffer.append(Text);
        if (FBuffer.size() >= BlockSize)
            Flush();
    }
    void Append(char C)
    {
        FBuffer.push_back(C);
        if (FBuffer.size() >= BlockSize)
            Flush();
    }
    // Room for Count more bytes at the end; Commit(n) keeps the first n.
    char *Reserve(std::size_t Count)
    {
        FReserved = FBuffer.size();
        FBuffer.resize(FReserved + Count);
        return FBuffer.data() + FReserved;
    }
    void Commit(std::size_t Used)
    {
        FBuffer.resize(FReserved + Used);
        if (FBuffer.size() >= BlockSize)
            Flush();
    }
    // Writes what is gathered (EStreamError when the stream refuses it).
    void Flush();

private:
    static constexpr std::size_t BlockSize = std::size_t(1) << 20;
    TStream *FStream;
    std::string FBuffer;
    std::size_t FReserved = 0;
};
