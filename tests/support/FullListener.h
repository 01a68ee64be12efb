#pragma once
// A TCP listener on loopback whose queue is full: one connection waits in it
// and none is accepted, so a client's connect is neither made nor refused.
// The system drops its handshake and the client waits, as for a device that
// is switched off behind a switch.
#include "LoopbackListener.h"

struct FullListener {
    FullListener() : listener(0) // room for one waiting connection
    {
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sa.sin_port = htons(listener.port);
        filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        connect(filler, reinterpret_cast<sockaddr *>(&sa), sizeof sa);
        port = listener.port;
    }
    FullListener(const FullListener &) = delete;
    FullListener &operator=(const FullListener &) = delete;
    ~FullListener() { close(filler); }

    LoopbackListener listener;
    int filler = -1;
    uint16_t port = 0;
};
