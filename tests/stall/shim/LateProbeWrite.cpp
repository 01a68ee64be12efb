// Preloaded into linkprobe: a program late to write each connect probe that
// throws the device's answer away. The probe leaves kLateMs after the
// program asked for the write, longer than the probe's reply timeout of
// 100 ms; whatever the port brings after it is read and dropped, so the
// program gives the probe up although the device received and answered it
// at once.
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <ctime>

namespace {

constexpr long kLateMs = 250;
constexpr uint8_t kConnectCode = 0x10; // the probe's command code, in byte 5 of a frame

std::atomic<bool> dropping{false};

bool IsProbe(const void *buf, size_t n)
{
    const auto *b = static_cast<const uint8_t *>(buf);
    return n > 5 && b[0] == 0x10 && b[1] == 0x02 && b[5] == kConnectCode;
}

// The port, not the event descriptors and files the rest of the program uses.
bool IsPort(int fd)
{
    const int saved = errno;
    const bool tty = isatty(fd) == 1;
    errno = saved;
    return tty;
}

} // namespace

extern "C" __attribute__((visibility("default"))) ssize_t write(int fd, const void *buf, size_t n)
{
    using Write = ssize_t (*)(int, const void *, size_t);
    static const Write real = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
    if (IsProbe(buf, n) && IsPort(fd)) {
        const timespec late{0, kLateMs * 1000000L};
        nanosleep(&late, nullptr);
        dropping.store(true);
    }
    return real(fd, buf, n);
}

extern "C" __attribute__((visibility("default"))) ssize_t read(int fd, void *buf, size_t n)
{
    using Read = ssize_t (*)(int, void *, size_t);
    static const Read real = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "read"));
    const ssize_t r = real(fd, buf, n);
    if (r > 0 && dropping.load() && IsPort(fd)) {
        errno = EAGAIN;
        return -1;
    }
    return r;
}
