#include "NetLinkSocket.h"

#include "LNet.h"
#include "TrafficLog.h"


NetLinkSocket::NetLinkSocket(ClientSocket &s) : socket(s)
{
    socket.OnRead = [this] { ClientSocketRead(); };
    socket.OnError = [this](ClientSocket::ErrorEvent e, int &code) { ClientSocketError(e, code); };
    socket.OnDisconnect = [this] { ClientSocketDisconnect(); };
}

LinkWriter NetLinkSocket::Writer()
{
    return [this](const uint8_t *p, size_t n) { return NetWrite(p, n); };
}

LinkInputProbe NetLinkSocket::InputProbe()
{
    return [this] { return socket.HasUnreadInput(); };
}

bool NetLinkSocket::NetWrite(const uint8_t *p, size_t n)
{
    {
        std::lock_guard<std::mutex> l(lastLock);
        const size_t keep = n < kLastFrameSize ? n : kLastFrameSize;
        std::copy(p, p + keep, lastNetFrame);
        lastNetFrameLength = uint8_t(keep);
    }
    // Logged before it leaves: the reply is read on another thread and may
    // be logged as soon as the frame is out.
    if (log && link)
        log->AddTrafficLine(NetWriteLine(p, n));
    return socket.SendBuf(p, n);
}

void NetLinkSocket::ClientSocketRead()
{
    uint8_t buf[kReadSize];
    const int n = socket.ReceiveBuf(buf, kReadSize);
    LNet *l = link.load();
    if (n > 0 && log && l)
        log->AddTrafficLine(NetReadLine(buf, size_t(n)));
    if (l) {
        if (n > 0)
            l->PutReceived(buf, size_t(n));
        return;
    }
    // Nobody to take the data: repeat the last frame, once, so that the
    // device's answer to the repeat does not start an endless exchange.
    uint8_t again[kLastFrameSize];
    size_t len;
    {
        std::lock_guard<std::mutex> l(lastLock);
        len = lastNetFrameLength;
        std::copy(lastNetFrame, lastNetFrame + len, again);
        lastNetFrameLength = 0;
    }
    if (len)
        socket.SendBuf(again, len);
}

void NetLinkSocket::ClientSocketError(ClientSocket::ErrorEvent e, int &errorCode)
{
    const char *key = e == ClientSocket::eeSend      ? "LNK_FAULT_SEND"
                      : e == ClientSocket::eeReceive ? "LNK_FAULT_RECEIVE"
                      : e == ClientSocket::eeConnect ? "LNK_FAULT_CONNECT"
                                                     : "LNK_FAULT_BROKE";
    const LinkPhrase why{key, {SystemErrorText(errorCode)}};
    errorCode = 0;
    if (LNet *l = link.load())
        l->ConnectionLost(why);
    else if (OnFailureWithoutLink)
        OnFailureWithoutLink(why);
}

void NetLinkSocket::ClientSocketDisconnect()
{
    if (LNet *l = link.load())
        l->ConnectionLost({"LNK_FAULT_CLOSED", {}});
}
