/*
 * Drives a termios serial device for the SerialPort class. Ports by number come from scanning the
 * sysfs tty entries and sorting them; a device path is opened non-blocking, under both an advisory
 * lock and the terminal's exclusive mode, then set raw with the caller's framing. A failure inside
 * a method goes through Fail, which records the message, the fault kind and errno for the
 * accessors, and a successful Open clears them. Reads return at once with what is there, and
 * writes go through WriteFully with a bounded wait.
 */
#include "SerialPort.h"

#include "WriteFully.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int kWriteWaitMs = 1000; // longest wait for room in the output queue

struct RateMap {
    uint32_t baud;
    speed_t code;
};

// Pairs baud rates with termios speed constants. RateCode and RateOf both search it in order, so a
// rate absent here is refused by Configure and read back as 0 by ReadSettings.
const RateMap kRates[] = {
    {50, B50},       {75, B75},       {110, B110},     {134, B134},       {150, B150},
    {200, B200},     {300, B300},     {600, B600},     {1200, B1200},     {1800, B1800},
    {2400, B2400},   {4800, B4800},   {9600, B9600},   {19200, B19200},   {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

bool RateCode(uint32_t baud, speed_t &code)
{
    for (const RateMap &r : kRates)
        if (r.baud == baud) {
            code = r.code;
            return true;
        }
    return false;
}

// 0 for a speed that is not in the table, such as one left by another program.
uint32_t RateOf(speed_t code)
{
    for (const RateMap &r : kRates)
        if (r.code == code)
            return r.baud;
    return 0;
}

// Empty when the file is missing or unreadable, which IsRealUart takes as no type published.
std::string ReadLine(const std::string &file)
{
    std::ifstream in(file);
    std::string s;
    std::getline(in, s);
    return s;
}

bool Exists(const std::string &p)
{
    struct stat st;
    return stat(p.c_str(), &st) == 0;
}

// A ttyS entry is a real UART when the serial core knows its type (non-zero),
// or, where no type is published, when a device stands behind it.
bool IsRealUart(const std::string &entry)
{
    const std::string type = ReadLine(entry + "/type");
    // A type of "4" keeps the entry and a type of "0" drops it; the device check is reached only
    // when there is no type text.
    if (!type.empty())
        return type != "0";
    return Exists(entry + "/device");
}

} // namespace

std::vector<std::string> SerialPort::ListPorts(const std::string &sysClassTty, const std::string &devDir)
{
    static const char *kPrefixes[] = {"ttyS", "ttyUSB", "ttyACM"};
    // Each path is keyed by (prefix index, number), so the sort puts ttyS before ttyUSB before
    // ttyACM and orders numbers by value: ttyS2 comes before ttyS10, the reverse of a plain name
    // sort.
    std::vector<std::pair<std::pair<int, long>, std::string>> found;
    DIR *d = opendir(sysClassTty.c_str());
    if (!d)
        return {};
    while (dirent *e = readdir(d)) {
        const std::string name = e->d_name;
        for (int k = 0; k < 3; ++k) {
            const std::string prefix = kPrefixes[k];
            // The name must be longer than the prefix, so a bare "ttyS" is skipped.
            if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
                continue;
            const std::string digits = name.substr(prefix.size());
            // Only digits, at most six, so "ttyS1a" is skipped and the stol below cannot overflow.
            if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })
                || digits.size() > 6)
                continue;
            // Only ttyS entries face the UART test; ttyUSB and ttyACM entries are kept whenever
            // their name fits.
            if (k == 0 && !IsRealUart(sysClassTty + "/" + name))
                continue;
            found.push_back({{k, std::stol(digits)}, devDir + "/" + name});
        }
    }
    closedir(d);
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (auto &f : found)
        out.push_back(f.second);
    return out;
}

std::string SerialPort::PortPath(int number, const std::string &sysClassTty, const std::string &devDir)
{
    if (number < kFirstPort || number > kLastPort)
        return {};
    const auto ports = ListPorts(sysClassTty, devDir);
    // Number 1 gives ports[0]; number 5 with only four ports found gives "". The range check above
    // keeps number at least 1, so the index never wraps.
    return size_t(number) <= ports.size() ? ports[size_t(number) - 1] : std::string();
}

bool SerialPort::IsSupportedRate(uint32_t baud)
{
    speed_t c;
    return RateCode(baud, c);
}

SerialPort::~SerialPort() { Close(); }

bool SerialPort::Fail(const std::string &what, Fault kind, int err)
{
    error = what;
    fault = kind;
    errorNumber = err;
    return false;
}

bool SerialPort::Open(int number)
{
    if (number < kFirstPort || number > kLastPort)
        return Fail("port number " + std::to_string(number) + " is outside 1 to 98");
    const std::string p = PortPath(number);
    if (p.empty())
        return Fail("there is no serial port number " + std::to_string(number));
    return Open(p);
}

bool SerialPort::Open(const std::string &devicePath)
{
    // A second Open leaves the open port as it is: Close it first to change ports.
    if (fd >= 0)
        return Fail("the port is already open");
    // O_NOCTTY keeps the device from becoming the controlling terminal; O_NONBLOCK stops open from
    // waiting on modem lines and makes later reads return at once.
    const int f = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (f < 0) {
        const int err = errno;
        return Fail("cannot open " + devicePath + ": " + std::strerror(err), Fault::Open, err);
    }
    if (!isatty(f)) {
        ::close(f);
        return Fail(devicePath + " is not a serial port", Fault::NotSerial);
    }
    // Not shared: the lock keeps out every other opener, root included, which
    // TIOCEXCL alone would let in.
    if (flock(f, LOCK_EX | LOCK_NB) != 0) {
        ::close(f);
        return Fail(devicePath + " is in use", Fault::InUse);
    }
    // Its result is not checked: whether Open succeeds rests on the flock above.
    ioctl(f, TIOCEXCL);
    fd = f;
    path = devicePath;
    error.clear();
    fault = Fault::None;
    errorNumber = 0;
    return true;
}

void SerialPort::Close()
{
    if (fd < 0)
        return;
    // Undoes Open in reverse order. LastError and LastFault are left as they were.
    ioctl(fd, TIOCNXCL);
    flock(fd, LOCK_UN);
    ::close(fd);
    fd = -1;
    path.clear();
}

bool SerialPort::Configure(const Settings &s)
{
    if (fd < 0)
        return Fail("the port is not open");
    speed_t code;
    if (!RateCode(s.baud, code))
        return Fail("the rate " + std::to_string(s.baud) + " baud is not available on this system");
    if (s.byteSize < 5 || s.byteSize > 8)
        return Fail("byte size " + std::to_string(s.byteSize) + " is not 5 to 8");
    if (s.parity > 2)
        return Fail("parity " + std::to_string(s.parity) + " is not supported (0 none, 1 odd, 2 even)");
    if (s.stopBits != 0 && s.stopBits != 2)
        return Fail("stop bits " + std::to_string(s.stopBits) + " is not supported (0 one, 2 two)");
    termios t;
    if (tcgetattr(fd, &t) != 0) {
        const int err = errno;
        return Fail(std::string("cannot read the port settings: ") + std::strerror(err), Fault::Other, err);
    }
    // cfmakeraw turns off echo, line editing and character translation; the clears that follow
    // remove framing and hardware flow control left from earlier settings, so only s decides them.
    cfmakeraw(&t);
    t.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    static const tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    // The size index is byteSize - 5, so 8 gives CS8. CLOCAL ignores the modem lines and CREAD
    // turns the receiver on.
    t.c_cflag |= kSizes[s.byteSize - 5] | CREAD | CLOCAL;
    if (s.parity)
        t.c_cflag |= PARENB | (s.parity == 1 ? PARODD : 0);
    if (s.stopBits == 2)
        t.c_cflag |= CSTOPB;
    t.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
    // With VMIN and VTIME both 0, read returns at once with what is queued, or 0 when nothing is;
    // Read relies on this.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    cfsetispeed(&t, code);
    cfsetospeed(&t, code);
    if (tcsetattr(fd, TCSANOW, &t) != 0) {
        const int err = errno;
        return Fail(std::string("cannot set the port settings: ") + std::strerror(err), Fault::Other, err);
    }
    return true;
}

bool SerialPort::ReadSettings(Settings &s) const
{
    termios t;
    if (fd < 0 || tcgetattr(fd, &t) != 0)
        return false;
    // The rate comes from the output speed; any size value not matched below reads as 8.
    s.baud = RateOf(cfgetospeed(&t));
    switch (t.c_cflag & CSIZE) {
    case CS5: s.byteSize = 5; break;
    case CS6: s.byteSize = 6; break;
    case CS7: s.byteSize = 7; break;
    default: s.byteSize = 8; break;
    }
    // Uses the Settings encoding; PARODD without PARENB reads as no parity.
    s.parity = (t.c_cflag & PARENB) ? ((t.c_cflag & PARODD) ? 1 : 2) : 0;
    s.stopBits = (t.c_cflag & CSTOPB) ? 2 : 0;
    return true;
}

void SerialPort::DropInput()
{
    if (fd >= 0)
        tcflush(fd, TCIFLUSH);
}

int SerialPort::Available() const
{
    int n = 0;
    if (fd < 0 || ioctl(fd, FIONREAD, &n) != 0)
        return -1;
    return n;
}

bool SerialPort::WaitInput(int timeoutMs)
{
    if (fd < 0)
        return false;
    pollfd p{fd, POLLIN, 0};
    int r;
    // Each retry after a signal waits the full timeoutMs again. False on timeout, on failure, or
    // when only a hang-up or error came back.
    while ((r = poll(&p, 1, timeoutMs)) < 0 && errno == EINTR) {
    }
    return r > 0 && (p.revents & POLLIN);
}

long SerialPort::Read(uint8_t *p, size_t n)
{
    if (fd < 0)
        return -1;
    for (;;) {
        const ssize_t r = ::read(fd, p, n);
        if (r > 0)
            return long(r);
        if (r == 0) {
            // Raw mode reads 0 both when nothing is there and after a hang-up.
            pollfd p{fd, POLLIN, 0};
            // A zero-timeout poll tells a hang-up from a plain empty queue.
            if (poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
                Fail("the port was hung up", Fault::HungUp);
                return -1;
            }
            return 0;
        }
        if (errno == EINTR)
            continue;
        // The non-blocking descriptor has nothing to give: the same as no input.
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        const int err = errno;
        Fail(std::string("read failed: ") + std::strerror(err), Fault::Read, err);
        return -1;
    }
}

bool SerialPort::Write(const uint8_t *p, size_t n)
{
    if (fd < 0)
        return Fail("the port is not open");
    // WriteFully returns an errno value, 0 on success, waiting at most kWriteWaitMs for room.
    const int err = WriteFully(fd, p, n, kWriteWaitMs, false);
    if (err == ETIMEDOUT)
        return Fail("write timed out", Fault::WriteTimeout);
    if (err)
        return Fail(std::string("write failed: ") + std::strerror(err), Fault::Write, err);
    return true;
}
