// The one way a load reads a file: regular files only, without blocking, to
// the real end, a failed read an error with the system's reason; and a
// search of the sources that finds any file opened for reading another way.
#include "FilesOfNoKind.h"
#include "ReadWholeFile.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <set>
#include <sys/time.h>
#include <vector>

namespace {

TEST(ReadWholeFile, ReadsARegularFileWholeAndUpToALimit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("some.bin"));
    const QByteArray bytes = NoiseBytes(7, 200000); // more than a block
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    out.close();
    QByteArray read;
    QString error;
    ASSERT_TRUE(ReadWholeFile(path, read, error)) << error.toStdString();
    EXPECT_TRUE(read == bytes);
    ASSERT_TRUE(ReadWholeFile(path, read, error, 70001));
    EXPECT_TRUE(read == bytes.left(70001));
}

// /proc files tell a size of 0 and hold bytes: a size is not the end.
TEST(ReadWholeFile, ReadsAFileThatTellsNoSizeToItsEnd)
{
    QByteArray read;
    QString error;
    ASSERT_TRUE(ReadWholeFile(QStringLiteral("/proc/self/status"), read, error)) << error.toStdString();
    EXPECT_TRUE(read.contains("Pid:")) << read.toStdString();
}

// A read cut by a signal goes on: EINTR is not the end of the file.
TEST(ReadWholeFile, ASignalDuringTheReadsCutsNothing)
{
    struct sigaction quiet {}, old {};
    quiet.sa_handler = [](int) {};
    sigemptyset(&quiet.sa_mask);
    ASSERT_EQ(sigaction(SIGALRM, &quiet, &old), 0); // no SA_RESTART: reads see EINTR
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.bin"));
    const QByteArray bytes = NoiseBytes(9, 8 << 20);
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    out.close();
    itimerval every{{0, 200}, {0, 200}};
    setitimer(ITIMER_REAL, &every, nullptr);
    bool whole = true;
    for (int i = 0; i < 20 && whole; ++i) {
        QByteArray read;
        QString error;
        whole = ReadWholeFile(path, read, error) && read == bytes;
    }
    itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &old, nullptr);
    EXPECT_TRUE(whole);
}

// Each unreadable name gives an error naming the file and the reason, leaves
// the bytes as they were, and returns at once (a FIFO with no writer too).
TEST(ReadWholeFile, RefusesWhatIsNotARegularFileOrCannotBeRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("odd"));
    for (const auto &[row, kind] : UnreadableFiles()) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(PlaceUnreadable(kind, path));
        for (bool readWrite : {false, true}) {
            QByteArray read("kept");
            QString error;
            bool ok = true;
            EXPECT_TRUE(ReturnsInTime([&] { ok = ReadWholeFile(path, read, error); },
                                      kind == TUnreadable::Fifo ? path : QString()));
            EXPECT_FALSE(ok);
            EXPECT_EQ(read, QByteArray("kept"));
            EXPECT_TRUE(error.contains(path) && error.contains(UnreadableReason(kind))) << error.toStdString();
            if (kind == TUnreadable::ReadError)
                break; // opens fine: the read is what fails
            const int fd = OpenRegularFile(path, readWrite, error);
            EXPECT_EQ(fd, -1);
            EXPECT_TRUE(error.contains(UnreadableReason(kind))) << error.toStdString();
        }
        RemoveUnreadable(path);
    }
    QByteArray read;
    QString error;
    EXPECT_FALSE(ReadWholeFile(dir.filePath(QStringLiteral("gone")), read, error));
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(ENOENT)))) << error.toStdString();
}

// -- the search ---------------------------------------------------------------

// A file opened for reading other than by the routine: std streams, stdio,
// POSIX open, a QFile (not a QBuffer) opened to read, Qt's images and
// readers given a path, and Qt's stores that read a file themselves.
const QRegularExpression kDirectRead(QStringLiteral(
    R"re(\b(std::i?fstream|ifstream)\b|\bfopen\s*\(|(^|[^\w.>])::open\s*\(|\b(?<object>\w+)\s*(\.|->)\s*open\s*\([^)]*\b(QIODevice|QFile)::Read)re"
    R"re(|\bQIODevice::Read(Only|Write)\b.*\bQIODevice::ExistingOnly|\bQ(Image|ImageReader|Pixmap|Icon|Movie)\s*(\w+\s*)?\(\s*(?!&)\w*(Name|Path|File))re"
    R"re(|\.load\s*\(\s*\w*(Name|Path|File)|\bQSettings\s*>?\s*\(|addApplicationFont\s*\()re"));

// The few that are right to read on their own: "folder/file" and what the
// line holds, with the reason.
struct TAllowedRead {
    const char *file;
    const char *holds;
    const char *reason;
};
const TAllowedRead kAllowed[] = {
    {"platform/sys/ReadWholeFile.cpp", "::open(", "the routine itself"},
    {"platform/vcl/Stream.cpp", "::open(", "a file stream opened to write (fmCreate, fmOpenWrite); its reads go "
                                           "through the routine"},
    {"platform/sys/SerialPort.cpp", "std::ifstream", "/sys attributes of the tty devices, read by the platform"},
    {"platform/sys/SerialPort.cpp", "::open(", "a tty device node, opened by the serial link"},
    {"platform/hid/Hidraw.cpp", "std::ifstream", "/sys attributes of the hidraw devices, read by the platform"},
    {"platform/hid/Hidraw.cpp", "::open(", "a hidraw device node, opened by the USB link"},
    {"platform/sys/RunningClock.cpp", "::open(", "the scheduler's counts of the UI thread "
                                                 "(/proc/thread-self/schedstat), read again at every beat"},
    {"app/LanguageTable.cpp", "resource.open(", "a language table built into the program (a \":/\" resource)"},
    {"platform/vcl/Registry.cpp", "QSettings", "the settings store the program keeps in its own folder of "
                                               "the user's configuration"},
    {"platform/vcl/FontSubstitution.cpp", "addApplicationFont", "fonts of a fixed system folder"},
};

struct TDirectRead {
    QString file;
    int line;
    QString text;
};

std::vector<TDirectRead> DirectReads()
{
    std::vector<TDirectRead> found;
    const QDir root(QStringLiteral(TQ62_SOURCE_DIR));
    for (const char *folder : {"device", "link", "controls", "gdiplus", "app", "editor", "plot", "platform"}) {
        QDirIterator it(root.filePath(QLatin1String(folder)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QByteArray bytes;
            QString error;
            if (!ReadWholeFile(path, bytes, error))
                ADD_FAILURE() << error.toStdString();
            const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
            // Buffers in memory open to read as files do: their names are left out.
            QStringList buffers;
            for (auto m = QRegularExpression(QStringLiteral(R"(\bQBuffer\s+(\w+))"))
                              .globalMatch(QString::fromUtf8(bytes));
                 m.hasNext();)
                buffers << m.next().captured(1);
            for (int i = 0; i < lines.size(); ++i) {
                const QString line = lines[i].section(QStringLiteral("//"), 0, 0);
                const QRegularExpressionMatch m = kDirectRead.match(line);
                if (!m.hasMatch() || buffers.contains(m.captured(QStringLiteral("object"))))
                    continue;
                found.push_back({root.relativeFilePath(path), i + 1, lines[i].trimmed()});
            }
        }
    }
    return found;
}

TEST(ReadWholeFile, EveryFileOpenedForReadingGoesThroughTheRoutine)
{
    ASSERT_TRUE(kDirectRead.isValid()) << kDirectRead.errorString().toStdString();
    const std::vector<TDirectRead> found = DirectReads();
    std::set<const TAllowedRead *> used;
    for (const TDirectRead &r : found) {
        const TAllowedRead *allowed = nullptr;
        for (const TAllowedRead &a : kAllowed)
            if (r.file == QLatin1String(a.file) && r.text.contains(QLatin1String(a.holds)))
                allowed = &a;
        if (allowed)
            used.insert(allowed);
        else
            ADD_FAILURE() << r.file.toStdString() << ":" << r.line << ": a file opened for reading outside "
                          << "ReadWholeFile (platform/sys/ReadWholeFile.h): " << r.text.toStdString();
    }
    // The search still finds what it is there to find.
    for (const TAllowedRead &a : kAllowed)
        EXPECT_TRUE(used.count(&a)) << "no longer found: " << a.file << " " << a.holds << " (" << a.reason << ")";
}

} // namespace
