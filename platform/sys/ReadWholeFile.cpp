/*
 * Opens only regular files and reads them whole or up to a byte limit, turning system error
 * numbers into readable messages. OpenRegularFile checks the file type both by name and on the
 * opened descriptor; ReadUpTo fills a buffer while retrying interrupted reads; and ReadWholeFile
 * grows its buffer in 64 KiB blocks until a short read or the limit.
 */
#include "ReadWholeFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString OpenErrorText(const QString &FileName, const QString &Reason)
{
    return QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, Reason);
}

QString NotRegularText(const QString &FileName)
{
    return OpenErrorText(FileName, QStringLiteral("It is not a regular file"));
}

QString SystemReason(int Error)
{
    return QString::fromLocal8Bit(std::strerror(Error));
}

} // namespace

QString ReadErrorText(const QString &FileName, int Error)
{
    return QStringLiteral("Cannot read file \"%1\". %2").arg(FileName, SystemReason(Error));
}

int OpenRegularFile(const QString &FileName, bool ReadWrite, QString &Error)
{
    const QByteArray path = QFile::encodeName(FileName);
    // Looked at before the open, so that no FIFO, device or directory is
    // opened at all; and again after it, as the name may have changed hands.
    struct stat st {};
    // If stat fails, the open below reports the system's reason. O_NONBLOCK keeps a FIFO that
    // replaced the file after this check from blocking the open.
    if (::stat(path.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        Error = NotRegularText(FileName);
        return -1;
    }
    int fd;
    do
        fd = ::open(path.constData(), (ReadWrite ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        Error = OpenErrorText(FileName, SystemReason(errno));
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Error = NotRegularText(FileName);
        return -1;
    }
    return fd;
}

std::int64_t ReadUpTo(int fd, void *Buffer, std::int64_t Count)
{
    char *p = static_cast<char *>(Buffer);
    std::int64_t done = 0;
    while (done < Count) {
        // Each read is capped at SSIZE_MAX, and an interrupted read is retried. On a real failure
        // -1 is returned with errno kept for the caller.
        const ssize_t n = ::read(fd, p + done, size_t(std::min<std::int64_t>(Count - done, SSIZE_MAX)));
        if (n > 0)
            done += n;
        else if (n == 0)
            break;
        else if (errno != EINTR)
            return -1;
    }
    return done;
}

bool ReadWholeFile(const QString &FileName, QByteArray &Bytes, QString &Error, std::int64_t Limit)
{
    const int fd = OpenRegularFile(FileName, false, Error);
    if (fd < 0)
        return false;
    QByteArray read;
    constexpr std::int64_t Block = 65536;
    bool ok = true;
    for (;;) {
        // A negative Limit means no limit. With Limit 100000 the first pass asks for 65536 bytes,
        // the second for 34464, and the third asks for 0 and stops.
        const std::int64_t want = Limit < 0 ? Block : std::min<std::int64_t>(Block, Limit - read.size());
        if (want <= 0)
            break;
        const qsizetype had = read.size();
        read.resize(had + qsizetype(want));
        const std::int64_t n = ReadUpTo(fd, read.data() + had, want);
        if (n < 0) {
            Error = ReadErrorText(FileName, errno);
            ok = false;
            break;
        }
        // The buffer is shrunk back to the bytes actually read; a short read means the end of the
        // file was reached.
        read.resize(had + qsizetype(n));
        if (n < want)
            break;
    }
    ::close(fd);
    // Bytes is only replaced on success, so a failed read leaves the caller's data as it was.
    if (ok)
        Bytes = std::move(read);
    return ok;
}
