#include "SimFrontEnd.h"

#include <cerrno>
#include <chrono>
#include <utility>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <thread>
#include <termios.h>
#include <unistd.h>

namespace {

// A pseudo-terminal pair in raw mode, both ends non-blocking; false when none can be had.
bool OpenPair(int &master, int &slave, std::string &slavePath)
{
    master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        return false;
    char name[128];
    if (ptsname_r(master, name, sizeof name) != 0)
        return false;
    slavePath = name;
    slave = open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    termios t;
    if (slave < 0 || tcgetattr(slave, &t) != 0)
        return false;
    cfmakeraw(&t);
    return tcsetattr(slave, TCSANOW, &t) == 0;
}

int64_t SteadyUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

SimPty::SimPty(uint8_t deviceId) : SimFrontEnd(deviceId)
{
    std::string pingPath;
    if (OpenPair(pingMaster, pingSlave, pingPath))
        pinger = std::thread([this] { Ping(); });
    OpenPair(master, slave, slavePath);
    Start();
}

SimPty::~SimPty()
{
    Stop();
    CloseTransport();
    pingStopping.store(true);
    if (pinger.joinable())
        pinger.join();
    for (int fd : {pingMaster, pingSlave})
        if (fd >= 0)
            close(fd);
}

bool SimPty::SlaveSettings(uint32_t &baud, int &byteSize, bool &parity, bool &twoStop)
{
    std::lock_guard<std::recursive_mutex> l(ioLock);
    termios t;
    if (slave < 0 || tcgetattr(slave, &t) != 0)
        return false;
    baud = cfgetospeed(&t) == B115200 ? 115200 : 0;
    byteSize = (t.c_cflag & CSIZE) == CS8 ? 8 : (t.c_cflag & CSIZE) == CS7 ? 7 : (t.c_cflag & CSIZE) == CS6 ? 6 : 5;
    parity = t.c_cflag & PARENB;
    twoStop = t.c_cflag & CSTOPB;
    return true;
}

std::vector<int> SimPty::WatchFds()
{
    if (master < 0)
        return {};
    return {master};
}

void SimPty::Ping()
{
    // At the device's priority, so that what it measures is the line, not
    // this thread waiting for a processor.
    sched_param rt{};
    rt.sched_priority = 1;
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &rt);
    constexpr int kEveryMs = 20;
    while (!pingStopping.load()) {
        // Both ways: the program's frames go the one way, the replies the other.
        for (const auto &[from, to] : {std::pair{pingMaster, pingSlave}, std::pair{pingSlave, pingMaster}}) {
            const uint8_t b = 0;
            const int64_t sent = SteadyUs();
            if (write(from, &b, 1) != 1)
                return;
            pollfd p{to, POLLIN, 0};
            while (poll(&p, 1, 1000) < 0 && errno == EINTR) {
            }
            const int64_t took = SteadyUs() - sent;
            uint8_t buf[16];
            if (read(to, buf, sizeof buf) < 0) {
            }
            if (took > longestPingUs.load())
                longestPingUs.store(took);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kEveryMs));
    }
}

int64_t SimPty::LineStallUs() const { return longestPingUs.load(); }

bool SimPty::Ready(int fd)
{
    uint8_t buf[512];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0)
        Received(ByteVector(buf, buf + n));
    // Nothing to read while no one has the slave open: not a failure.
    return true;
}

void SimPty::WriteOut(const uint8_t *p, size_t n)
{
    if (master >= 0 && write(master, p, n) < 0) {
    }
}

void SimPty::CloseTransport()
{
    // Closing the master hangs up the slave side.
    for (int *fd : {&master, &slave})
        if (*fd >= 0) {
            close(*fd);
            *fd = -1;
        }
}
