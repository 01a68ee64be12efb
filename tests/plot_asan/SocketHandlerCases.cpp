// Cases for the handlers of the platform's system services: a client socket
// on loopback (connecting, connected, data come, the other side gone, a
// refused connection) and the single-instance guard asked by later copies.
// Each handler frees the object it belongs to, or the object that owns it.
#include "ClientSocket.h"
#include "HandlerCases.h"
#include "SingleInstance.h"

#include "LoopbackListener.h"
#include "PumpEvents.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct TSocketScene {
    std::unique_ptr<LoopbackListener> Listener;
    QObject *Owner = nullptr;
    ClientSocket *Socket = nullptr;
};

enum TSocketAct {
    saOpen,       // the program opens it
    saPeerWrites, // connected, the other side sends
    saPeerCloses, // connected, the other side closes
    saRefused,    // the program opens it to a port where nobody listens
};

struct TSocketCase {
    const char *Handler;
    const char *Way;
    TSocketAct Act;
    void (*Hook)(ClientSocket *S, const THook &Fire);
};

const TSocketCase SocketCases[] = {
    {"ClientSocket::OnConnecting", "Open", saOpen, [](ClientSocket *S, const THook &F) { S->OnConnecting = F; }},
    {"ClientSocket::OnConnect", "Open", saOpen, [](ClientSocket *S, const THook &F) { S->OnConnect = F; }},
    {"ClientSocket::OnRead", "PeerWrites", saPeerWrites, [](ClientSocket *S, const THook &F) { S->OnRead = F; }},
    {"ClientSocket::OnDisconnect", "PeerCloses", saPeerCloses,
     [](ClientSocket *S, const THook &F) { S->OnDisconnect = F; }},
    {"ClientSocket::OnError", "Refused", saRefused,
     [](ClientSocket *S, const THook &F) { S->OnError = [F](ClientSocket::ErrorEvent, int &) { F(); }; }},
};

THandlerCase SocketCase(const TSocketCase &C)
{
    THandlerCase c;
    c.Handler = C.Handler;
    c.Way = C.Way;
    c.Build = [&C](TScene &Scene) {
        TSocketScene &s = Scene.Make<TSocketScene>();
        s.Listener = std::make_unique<LoopbackListener>();
        s.Owner = new QObject;
        s.Socket = new ClientSocket(s.Owner);
        s.Socket->SetAddress("127.0.0.1");
        s.Socket->SetPort(s.Listener->port);
        if (C.Act == saPeerWrites || C.Act == saPeerCloses) {
            ASSERT_TRUE(s.Socket->Open());
            ASSERT_TRUE(s.Listener->Accept());
            ASSERT_TRUE(PumpUntil([&] { return s.Socket->IsConnected(); }));
        }
        if (C.Act == saRefused)
            s.Listener.reset(); // its port takes no connection any more
        TSocketScene *scene = &s;
        Scene.Victim("TheSocket", [scene] { delete scene->Socket; });
        Scene.Victim("ItsOwner", [scene] { delete scene->Owner; });
        Scene.Release = [scene] { delete scene->Owner; };
    };
    c.Hook = [&C](TScene &Scene, const THook &Fire) { C.Hook(Scene.Get<TSocketScene>().Socket, Fire); };
    c.Raise = [&C](TScene &Scene) {
        TSocketScene &s = Scene.Get<TSocketScene>();
        switch (C.Act) {
        case saOpen:
        case saRefused: s.Socket->Open(); break;
        case saPeerWrites: EXPECT_EQ(write(s.Listener->peer, "data", 4), 4); break;
        case saPeerCloses: s.Listener->ClosePeer(); break;
        }
    };
    return c;
}

// The first copy of a program, asked to come to the front by Later copies
// starting after it (their requests all queued before it sees any).
THandlerCase SingleInstanceCase(int Later)
{
    struct TInstances {
        QString Name;
        SingleInstance *First = nullptr;
    };
    THandlerCase c;
    c.Handler = "SingleInstance::OnActivateRequest";
    c.Way = std::to_string(Later) + " later copies";
    c.Build = [](TScene &Scene) {
        static int made = 0;
        TInstances &s = Scene.Make<TInstances>();
        s.Name = QStringLiteral("tq62-handler-case-%1-%2").arg(QCoreApplication::applicationPid()).arg(++made);
        s.First = new SingleInstance(s.Name);
        ASSERT_TRUE(s.First->Claim());
        TInstances *scene = &s;
        Scene.Victim("TheInstance", [scene] { delete scene->First; });
        Scene.Release = [scene] { delete scene->First; };
    };
    c.Hook = [](TScene &Scene, const THook &Fire) { Scene.Get<TInstances>().First->OnActivateRequest = Fire; };
    c.Raise = [Later](TScene &Scene) {
        const QString name = Scene.Get<TInstances>().Name;
        for (int i = 0; i < Later; ++i)
            EXPECT_FALSE(SingleInstance(name).Claim()) << "the first copy did not answer";
    };
    return c;
}

std::vector<THandlerCase> AllCases()
{
    std::vector<THandlerCase> all;
    for (const TSocketCase &c : SocketCases)
        all.push_back(SocketCase(c));
    for (int later : {1, 2})
        all.push_back(SingleInstanceCase(later));
    return all;
}

const bool registered = RegisterHandlerCases(AllCases());

} // namespace
