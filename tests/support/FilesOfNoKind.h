#pragma once
// Files of no kind that any load reads: nothing, blank lines, a line or two
// of text, bytes of 0xFF and noise from fixed seeds. Every load refuses
// them and changes nothing.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

struct TFileOfNoKind {
    std::string name;
    QByteArray bytes;
};

// Whether Bytes hold a single line that is not blank: a plot data file's
// header with no rows, which the data loads read as a file of no points.
inline bool IsOneLine(const QByteArray &Bytes)
{
    int lines = 0;
    for (const QByteArray &line : QByteArray(Bytes).replace('\r', '\n').split('\n'))
        lines += line.trimmed().isEmpty() ? 0 : 1;
    return lines == 1;
}

// Size bytes drawn from Seed, the same on every run.
inline QByteArray NoiseBytes(unsigned Seed, int Size)
{
    std::mt19937 random(Seed);
    QByteArray bytes;
    for (int i = 0; i < Size; ++i)
        bytes += char(random() & 0xFF);
    return bytes;
}

inline std::vector<TFileOfNoKind> FilesOfNoKind()
{
    std::vector<TFileOfNoKind> files = {
        {"empty", {}},
        {"blank lines", "\r\n \r\n\r\n"},
        {"one line of text", "Minutes of the meeting on Tuesday\r\n"},
        {"two lines of text", "Minutes of the meeting\r\non Tuesday\r\n"},
        {"300 bytes of 0xFF", QByteArray(300, '\xFF')},
    };
    for (unsigned seed : {1u, 2u, 3u})
        files.push_back({"noise, seed " + std::to_string(seed), NoiseBytes(seed, 300)});
    return files;
}

// Names no load can read whole: a FIFO no one writes to, a directory, and a
// regular file whose read fails (a link to /proc/self/mem, which gives EIO
// at offset 0 and tells a size of 0). Each load raises (or, for the loads
// that raise nothing, ignores it), changes nothing and does not hang.
enum class TUnreadable { Fifo, Directory, ReadError };

inline std::vector<std::pair<std::string, TUnreadable>> UnreadableFiles()
{
    return {{"a FIFO with no writer", TUnreadable::Fifo},
            {"a directory", TUnreadable::Directory},
            {"a file whose read fails", TUnreadable::ReadError}};
}

// The reason a load that raises gives for an unreadable file of Kind.
inline QString UnreadableReason(TUnreadable Kind)
{
    return Kind == TUnreadable::ReadError ? QString::fromLocal8Bit(std::strerror(EIO))
                                          : QStringLiteral("not a regular file");
}

// Puts an unreadable file of Kind at Path, in place of whatever was there.
inline bool PlaceUnreadable(TUnreadable Kind, const QString &Path)
{
    const QByteArray name = QFile::encodeName(Path);
    ::unlink(name.constData());
    ::rmdir(name.constData());
    switch (Kind) {
    case TUnreadable::Fifo: return ::mkfifo(name.constData(), 0600) == 0;
    case TUnreadable::Directory: return ::mkdir(name.constData(), 0700) == 0;
    case TUnreadable::ReadError: return ::symlink("/proc/self/mem", name.constData()) == 0;
    }
    return false;
}

// Removes what PlaceUnreadable put at Path.
inline void RemoveUnreadable(const QString &Path)
{
    const QByteArray name = QFile::encodeName(Path);
    if (::unlink(name.constData()) != 0)
        ::rmdir(name.constData());
}

// Runs Load on this thread; false when it did not return within Seconds.
// A load still waiting then on the FIFO at Fifo (if one is given) is let go:
// a writer opens the FIFO and closes it, so the load meets its end and the
// test goes on to report the hang.
inline bool ReturnsInTime(const std::function<void()> &Load, const QString &Fifo = QString(), int Seconds = 5)
{
    std::mutex mutex;
    std::condition_variable done;
    bool returned = false, released = false;
    std::thread watch([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (done.wait_for(lock, std::chrono::seconds(Seconds), [&] { return returned; }) || Fifo.isEmpty())
            return;
        released = true;
        // Again until the load returns: it may open the FIFO more than once.
        while (!done.wait_for(lock, std::chrono::milliseconds(100), [&] { return returned; })) {
            const int fd = ::open(QFile::encodeName(Fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        }
    });
    struct Finish {
        std::mutex &mutex;
        std::condition_variable &done;
        bool &returned;
        std::thread &watch;
        ~Finish()
        {
            {
                std::lock_guard<std::mutex> lock(mutex);
                returned = true;
            }
            done.notify_all();
            watch.join();
        }
    } finish{mutex, done, returned, watch};
    Load();
    std::lock_guard<std::mutex> lock(mutex);
    returned = true;
    return !released;
}
