#pragma once
// A TCP listener on loopback whose queue is full: one connection waits in it
// and none is accepted, so a client's connect is neither made nor refused.
// The system drops its handshake and the client waits, as for a device that
// is switched off behind a switch.
#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

struct FullListener {
    FullListener()
    {
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof sa;
        bind(fd, reinterpret_cast<sockaddr *>(&sa), sizeof sa);
        listen(fd, 0); // room for one waiting connection
        getsockname(fd, reinterpret_cast<sockaddr *>(&sa), &len);
        port = ntohs(sa.sin_port);
        filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        connect(filler, reinterpret_cast<sockaddr *>(&sa), sizeof sa);
    }
    FullListener(const FullListener &) = delete;
    FullListener &operator=(const FullListener &) = delete;
    ~FullListener()
    {
        close(filler);
        close(fd);
    }
    int fd = -1, filler = -1;
    uint16_t port = 0;
};
