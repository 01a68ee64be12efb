#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

// The one way a load reads its file. A file is opened without blocking and
// only when it is a regular file: a FIFO, a directory or a device gives an
// error naming the file, never a hang. It is read by read() until read()
// returns 0 (a size of 0, as /proc files report, is not the end), and a
// failed read is an error with the system's reason, never a shorter file.
// Errors are values: the message names the file and says why.

// Opens FileName for reading (ReadWrite: for reading and writing, to append);
// the descriptor (close-on-exec, non-blocking), or -1 with Error set.
int OpenRegularFile(const QString &FileName, bool ReadWrite, QString &Error);

// Reads from fd's position until Count bytes are read or the file ends, again
// after EINTR; the count read (short only at the end), or -1 with errno set.
std::int64_t ReadUpTo(int fd, void *Buffer, std::int64_t Count);

// The whole of a regular file, or at most Limit bytes when Limit >= 0;
// false with Error set (and Bytes untouched) when it cannot be read whole.
bool ReadWholeFile(const QString &FileName, QByteArray &Bytes, QString &Error, std::int64_t Limit = -1);

// The message of a read that failed with errno's value Error.
QString ReadErrorText(const QString &FileName, int Error);
