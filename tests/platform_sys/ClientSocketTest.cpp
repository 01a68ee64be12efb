/*
 * Drives ClientSocket against a loopback listener: connecting, reading what the peer writes,
 * sending from another thread, and the events for a peer close and a refused connect. Events
 * records each callback as a letter so their order can be checked. Each wait goes through
 * PumpUntil with a condition that those callbacks make true.
 */
#include "ClientSocket.h"
#include "LoopbackListener.h"
#include "PumpEvents.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

struct Events {
    std::string order;
    int errors = 0, lastError = 0;
    ClientSocket::ErrorEvent lastEvent = ClientSocket::eeGeneral;
    void Attach(ClientSocket &s)
    {
        s.OnConnecting = [this] { order += "C"; };
        s.OnConnect = [this] { order += "K"; };
        s.OnRead = [this] { order += "R"; };
        s.OnDisconnect = [this] { order += "D"; };
        // Besides recording, the handler sets the code it gets by reference to 0.
        s.OnError = [this](ClientSocket::ErrorEvent e, int &code) {
            order += "E";
            ++errors;
            lastError = code;
            lastEvent = e;
            code = 0;
        };
    }
};

} // namespace

TEST(ClientSocket, ConnectsReadsSendsFromAWorkerAndSeesTheOtherSideClose)
{
    LoopbackListener l;
    ClientSocket s;
    Events ev;
    ev.Attach(s);
    std::string received;
    // This replaces the R recorder that Attach set, so order holds only C and K after connecting.
    s.OnRead = [&] {
        char buf[100];
        const int n = s.ReceiveBuf(buf, sizeof buf);
        if (n > 0)
            received.append(buf, size_t(n));
    };
    s.SetAddress(0x7F000001u);
    EXPECT_EQ(s.RemoteAddress(), "127.0.0.1");
    s.SetPort(l.port);
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(l.Accept());
    ASSERT_TRUE(PumpUntil([&] { return s.IsConnected(); }));
    EXPECT_EQ(ev.order, "CK");

    ASSERT_EQ(write(l.peer, "hello", 5), 5);
    ASSERT_TRUE(PumpUntil([&] { return received == "hello"; }));

    bool sent = false;
    // SendBuf runs on a second thread, which is joined before the peer reads the 3 bytes.
    std::thread worker([&] { sent = s.SendBuf("abc", 3); });
    worker.join();
    EXPECT_TRUE(sent);
    char buf[8];
    ASSERT_EQ(read(l.peer, buf, sizeof buf), 3);

    l.ClosePeer();
    ASSERT_TRUE(PumpUntil([&] { return ev.order.find('D') != std::string::npos; }));
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(s.SendBuf("x", 1));
}

TEST(ClientSocket, ARefusedConnectIsAnErrorEvent)
{
    uint16_t port;
    {
        LoopbackListener gone; // a port that nobody listens on any more
        port = gone.port;
    }
    ClientSocket s;
    Events ev;
    ev.Attach(s);
    s.SetAddress("127.0.0.1");
    s.SetPort(port);
    // Open returns true even for a refused port; the refusal arrives later as an eeConnect error
    // event.
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(PumpUntil([&] { return ev.errors > 0; }));
    EXPECT_EQ(ev.lastEvent, ClientSocket::eeConnect);
    EXPECT_NE(ev.lastError, 0);
    EXPECT_FALSE(s.IsActive());
}

TEST(ClientSocket, RefusesAnAddressThatIsNoIpv4)
{
    ClientSocket s;
    s.SetAddress("not an address");
    s.SetPort(9761);
    EXPECT_FALSE(s.Open());
}

TEST(ClientSocket, CompletesALargeSendFromAWorker)
{
    LoopbackListener l;
    ClientSocket s;
    s.SetAddress("127.0.0.1");
    s.SetPort(l.port);
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(l.Accept());
    ASSERT_TRUE(PumpUntil([&] { return s.IsConnected(); }));
    const std::string big(4 << 20, 'x'); // more than the socket buffers hold
    bool ok = false;
    // The main thread drains the peer while the worker is still inside SendBuf, because 4 MiB
    // cannot sit in the buffers at once. Joining first would leave both sides waiting.
    std::thread worker([&] { ok = s.SendBuf(big.data(), big.size()); });
    size_t got = 0;
    char buf[65536];
    while (got < big.size()) {
        const ssize_t n = read(l.peer, buf, sizeof buf);
        if (n <= 0)
            break;
        got += size_t(n);
    }
    worker.join();
    EXPECT_TRUE(ok);
    EXPECT_EQ(got, big.size());
}
