#pragma once
// A listening TCP socket on loopback, on a port of the system's choice, and
// the one connection it took: the other side of a client under test.
#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

struct LoopbackListener {
    // `backlog`: the connections that may wait to be taken (see listen(2)).
    explicit LoopbackListener(int backlog = 2)
    {
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof sa;
        bind(fd, reinterpret_cast<sockaddr *>(&sa), sizeof sa);
        listen(fd, backlog);
        getsockname(fd, reinterpret_cast<sockaddr *>(&sa), &len);
        port = ntohs(sa.sin_port);
    }
    LoopbackListener(const LoopbackListener &) = delete;
    LoopbackListener &operator=(const LoopbackListener &) = delete;
    ~LoopbackListener()
    {
        ClosePeer();
        if (fd >= 0)
            close(fd);
    }
    // Takes the next connection (waiting up to 5 s); false when none came.
    bool Accept()
    {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0)
            return false;
        peer = accept(fd, nullptr, nullptr);
        return peer >= 0;
    }
    // The other side goes.
    void ClosePeer()
    {
        if (peer >= 0)
            close(peer);
        peer = -1;
    }
    int fd = -1, peer = -1;
    uint16_t port = 0;
};
