/*
 * Implements a positioned byte stream with three backings: a QByteArray in memory, a POSIX file
 * descriptor, and a QSaveFile that replaces its target only on Commit. The base class turns the
 * virtual Read and Write into all-or-nothing ReadBuffer and WriteBuffer, reads to the true end in
 * growing blocks in ReadAll, and copies between streams in 64 KiB chunks. Memory streams load and
 * save files through a TFileStream with ReadAll or WriteBytes. SaveBytesAtomically writes and then
 * commits, so a throw before Commit leaves the old file as it was.
 */
#include "Stream.h"

#include "Exceptions.h"
#include "ReadWholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Unlike Read, a short transfer is an error here; a zero or negative Count does nothing and never
// calls Read.
void TStream::ReadBuffer(void *Buffer, std::int64_t Count)
{
    if (Count > 0 && Read(Buffer, Count) != Count)
        throw EReadError(QStringLiteral("Stream read error"));
}

void TStream::WriteBuffer(const void *Buffer, std::int64_t Count)
{
    if (Count > 0 && Write(Buffer, Count) != Count)
        throw EStreamError(QStringLiteral("Stream write error"));
}

QByteArray TStream::ReadAll()
{
    QByteArray bytes;
    // The size known now is a first guess of the block, not the end.
    std::int64_t block = std::clamp<std::int64_t>(Size() - Position() + 1, 4096, 1 << 20);
    // Each pass grows the array by block, reads into the new tail and trims to what arrived; a
    // result of 0 or less ends it. Example: a 10-byte file at position 0 gives a first block of
    // 4096 (11 clamped up), the read returns 10, the next pass asks for 8192, gets 0 and returns
    // the 10 bytes.
    for (;;) {
        const qsizetype had = bytes.size();
        bytes.resize(had + static_cast<qsizetype>(block));
        const std::int64_t n = Read(bytes.data() + had, block);
        // A negative n trims back to had, never below it.
        bytes.resize(had + static_cast<qsizetype>(std::max<std::int64_t>(n, 0)));
        if (n <= 0)
            return bytes;
        block = std::min<std::int64_t>(block * 2, 1 << 24);
    }
}

std::int64_t TStream::CopyFrom(TStream *Source, std::int64_t Count)
{
    // Count 0 rewinds Source and takes its current size, so an empty Source copies nothing; a
    // negative Count skips the loop and returns 0.
    if (Count == 0) {
        Source->SetPosition(0);
        Count = Source->Size();
    }
    char buf[65536];
    std::int64_t done = 0;
    while (done < Count) {
        std::int64_t n = std::min<std::int64_t>(sizeof buf, Count - done);
        // ReadBuffer throws when Source ends early; chunks already written stay in this stream.
        Source->ReadBuffer(buf, n);
        WriteBuffer(buf, n);
        done += n;
    }
    return done;
}

std::int64_t TMemoryStream::Read(void *Buffer, std::int64_t Count)
{
    // n is what lies after pos_, capped at Count and never negative. Example: size 10, pos_ 8,
    // Count 5 gives 2; with pos_ past the end nothing is read and pos_ stays.
    std::int64_t n = std::clamp<std::int64_t>(Size() - pos_, 0, std::max<std::int64_t>(Count, 0));
    if (n > 0)
        std::memcpy(Buffer, data_.constData() + pos_, static_cast<size_t>(n));
    pos_ += n;
    return n;
}

std::int64_t TMemoryStream::Write(const void *Buffer, std::int64_t Count)
{
    if (Count <= 0)
        return 0;
    // Example: size 4, pos_ 6, Count 2 grows the array to 8, with bytes 4 and 5 zero.
    if (pos_ + Count > Size())
        data_.resize(static_cast<qsizetype>(pos_ + Count), '\0'); // a gap after a seek reads as zeros
    std::memcpy(data_.data() + pos_, Buffer, static_cast<size_t>(Count));
    pos_ += Count;
    return Count;
}

std::int64_t TMemoryStream::Seek(std::int64_t Offset, TSeekOrigin Origin)
{
    // Positions clamp at 0 but not at the end, and a later Write fills the gap. Seek(-1, soEnd) on
    // 10 bytes gives 9.
    std::int64_t base = Origin == soBeginning ? 0 : Origin == soCurrent ? pos_ : Size();
    pos_ = std::max<std::int64_t>(0, base + Offset);
    return pos_;
}

void TMemoryStream::SetSize(std::int64_t NewSize)
{
    data_.resize(static_cast<qsizetype>(std::max<std::int64_t>(NewSize, 0)), '\0');
    // Growing pads with zeros; shrinking pulls the position back to the new end.
    pos_ = std::min<std::int64_t>(pos_, Size());
}

void TMemoryStream::LoadFromStream(TStream *Stream)
{
    // The source is read whole from its start, whatever its position, and this stream is rewound.
    Stream->SetPosition(0);
    data_ = Stream->ReadAll();
    pos_ = 0;
}

void TMemoryStream::SaveToStream(TStream *Stream) const
{
    // Writes at the other stream's position, whatever this stream's own position is; a short write
    // throws.
    Stream->WriteBytes(data_);
}

void TMemoryStream::LoadFromFile(const QString &FileName)
{
    TFileStream f(FileName, fmOpenRead);
    LoadFromStream(&f);
}

void TMemoryStream::SaveToFile(const QString &FileName) const
{
    TFileStream f(FileName, fmCreate);
    SaveToStream(&f);
}

TFileStream::TFileStream(const QString &FileName, TFileMode Mode) : name_(FileName)
{
    QString error;
    switch (Mode) {
    case fmOpenRead:
    case fmOpenReadWrite:
        // When fd_ comes back negative, the error text filled here is what the constructor throws.
        fd_ = OpenRegularFile(FileName, Mode == fmOpenReadWrite, error);
        break;
    case fmOpenWrite:
    case fmCreate: {
        // Without blocking too: a FIFO with no reader refuses at once.
        const int flags = (Mode == fmCreate ? O_RDWR | O_CREAT | O_TRUNC : O_WRONLY) | O_NONBLOCK | O_CLOEXEC;
        // Retries only when a signal interrupts open; other failures keep errno for the message
        // built next. The mode bits apply only when the file is created.
        do
            fd_ = ::open(QFile::encodeName(FileName).constData(), flags, 0666);
        while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0)
            error = QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, QString::fromLocal8Bit(std::strerror(errno)));
        break;
    }
    }
    if (fd_ < 0)
        throw EFOpenError(error);
}

// The constructor throws whenever fd_ is negative, so a stream that reaches its destructor holds
// an open descriptor.
TFileStream::~TFileStream()
{
    ::close(fd_);
}

std::int64_t TFileStream::Read(void *Buffer, std::int64_t Count)
{
    if (Count <= 0)
        return 0;
    // Fewer bytes than asked may come back and 0 is the end; a negative result becomes an
    // exception, so it is never taken for the end.
    const std::int64_t n = ReadUpTo(fd_, Buffer, Count);
    if (n < 0)
        throw EReadError(ReadErrorText(name_, errno));
    return n;
}

std::int64_t TFileStream::Write(const void *Buffer, std::int64_t Count)
{
    const char *p = static_cast<const char *>(Buffer);
    std::int64_t done = 0;
    // Loops over partial writes and retries on EINTR. A 0 result or any other error stops early
    // with the count so far, which WriteBuffer turns into an exception.
    while (done < Count) {
        const ssize_t n = ::write(fd_, p + done, size_t(Count - done));
        if (n > 0)
            done += n;
        else if (n == 0 || errno != EINTR)
            break;
    }
    return done;
}

std::int64_t TFileStream::Seek(std::int64_t Offset, TSeekOrigin Origin)
{
    // soCurrent asks the kernel for the offset and soEnd uses the fstat size; the target clamps at
    // 0, and lseek's result, -1 on failure, is returned as is.
    const std::int64_t base = Origin == soBeginning ? 0 : Origin == soCurrent ? ::lseek(fd_, 0, SEEK_CUR) : Size();
    return ::lseek(fd_, off_t(std::max<std::int64_t>(0, base + Offset)), SEEK_SET);
}

std::int64_t TFileStream::Size() const
{
    struct stat st {};
    // A failed fstat reads as size 0.
    return ::fstat(fd_, &st) == 0 ? std::int64_t(st.st_size) : 0;
}

void TFileStream::SetSize(std::int64_t NewSize)
{
    if (::ftruncate(fd_, off_t(std::max<std::int64_t>(NewSize, 0))) != 0)
        throw EStreamError(QStringLiteral("Cannot resize file \"%1\". %2")
                               .arg(name_, QString::fromLocal8Bit(std::strerror(errno))));
}

TAtomicFileStream::TAtomicFileStream(const QString &FileName) : file_(FileName)
{
    if (!file_.open(QIODevice::WriteOnly))
        throw EFOpenError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, file_.errorString()));
}

std::int64_t TAtomicFileStream::Write(const void *Buffer, std::int64_t Count)
{
    if (Count <= 0)
        return 0;
    // A failed write (-1) counts as 0 bytes; end_ keeps the furthest position reached, so that
    // Commit can check the file grew that far.
    const std::int64_t n = std::max<std::int64_t>(0, file_.write(static_cast<const char *>(Buffer), Count));
    end_ = std::max<std::int64_t>(end_, file_.pos());
    return n;
}

std::int64_t TAtomicFileStream::Seek(std::int64_t Offset, TSeekOrigin Origin)
{
    std::int64_t base = Origin == soBeginning ? 0 : Origin == soCurrent ? file_.pos() : file_.size();
    file_.seek(std::max<std::int64_t>(0, base + Offset));
    return file_.pos();
}

void TAtomicFileStream::SetSize(std::int64_t NewSize)
{
    // end_ changes only when the resize succeeds.
    if (file_.resize(NewSize))
        end_ = NewSize;
}

void TAtomicFileStream::Commit()
{
    const QString name = file_.fileName();
    // A full disk or a file-size limit can cut the buffered bytes short
    // without QSaveFile noticing: what reached the file is counted first.
    if (!file_.flush() || file_.size() != end_) {
        // After cancelling, QSaveFile discards the temporary file, so the throw leaves the target
        // untouched.
        file_.cancelWriting();
        throw EStreamError(QStringLiteral("Cannot write file \"%1\" whole. %2").arg(name, file_.errorString()));
    }
    // commit renames the temporary into the target's place.
    if (!file_.commit())
        throw EStreamError(QStringLiteral("Cannot write file \"%1\". %2").arg(name, file_.errorString()));
}

void SaveBytesAtomically(const QString &FileName, const QByteArray &Bytes)
{
    // If WriteBytes throws, Commit is never reached and the QSaveFile dropped with the stream
    // discards its temporary.
    TAtomicFileStream file(FileName);
    file.WriteBytes(Bytes);
    file.Commit();
}
