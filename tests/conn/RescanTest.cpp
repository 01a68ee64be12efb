#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "CommandClasses.h"
#include "ConnFixture.h"

namespace {

// A loopback port on which a connection neither completes nor fails for a
// while: its listener never accepts, and a first connection fills its queue,
// so the system drops the next one's requests and the client tries again.
class StalledPort {
public:
    explicit StalledPort(uint16_t port)
    {
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sa.sin_port = htons(port);
        const int on = 1;
        listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        ok = bind(listener, reinterpret_cast<sockaddr *>(&sa), sizeof sa) == 0 && listen(listener, 0) == 0;
        filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ok = ok && connect(filler, reinterpret_cast<sockaddr *>(&sa), sizeof sa) == 0;
    }
    ~StalledPort()
    {
        close(filler);
        close(listener);
    }
    bool ok = false;

private:
    int listener = -1, filler = -1;
};

// How the network candidate's attempt ended while the device was away.
enum class AttemptEnd { Failed, Halted };

class NetworkRescan : public testing::TestWithParam<AttemptEnd> {};

// The socket that Rescan (or the network setup) connects after an attempt
// ended belongs to no attempt: nothing opens a link over it until the scan's
// next attempt does, and that one goes online over the socket and keeps it.
TEST_P(NetworkRescan, ASocketConnectedAfterTheAttemptEndedOpensNothing)
{
    ConnFixture f(Transport::Tcp);
    f.ui.candidates.resize(1);
    const uint16_t port = static_cast<SimTcp &>(*f.sim).Port();
    f.sim.reset();
    std::unique_ptr<StalledPort> stalled;
    if (GetParam() == AttemptEnd::Halted) {
        stalled = std::make_unique<StalledPort>(port);
        ASSERT_TRUE(stalled->ok);
    }
    f.Connect();
    if (GetParam() == AttemptEnd::Failed) {
        // Refused: the attempt fails at once, saying why.
        ASSERT_TRUE(PumpUntil([&] { return f.ui.scanFailed; }, 30000));
        ASSERT_EQ(f.ui.linkFailures.size(), 1u);
        EXPECT_NE(f.ui.linkFailures[0].find("Connection refused"), std::string::npos) << f.ui.linkFailures[0];
    } else {
        // The attempt waits for a socket whose connection hangs; Demo closes
        // the dialog.
        PumpFor(300);
        ASSERT_FALSE(f.ui.scanFailed);
        ASSERT_TRUE(f.ui.linkFailures.empty()) << f.ui.linkFailures[0];
        f.ui.HideConnectDialog();
        f.factory.Socket().Close();
        stalled.reset();
    }
    f.sim = std::make_unique<SimTcp>(1, port);
    f.factory.DiscoverDevices();
    ASSERT_TRUE(PumpUntil([&] { return f.factory.Socket().IsConnected(); }, 30000));
    PumpFor(300);
    EXPECT_EQ(f.sim->FrameCount(), 0u) << "a probe without an attempt";
    EXPECT_FALSE(f.main.HasLink());

    f.ui.dialogVisible = true;
    f.ui.StartConnectScan();
    ASSERT_TRUE(PumpUntil([&] { return f.UploadDone() && !f.ui.dialogVisible; }, 30000));
    PumpFor(300);
    EXPECT_TRUE(f.main.HasLinkOfKind(LLinkPort::Kind::Net));
    EXPECT_TRUE(f.factory.Socket().IsConnected());
    EXPECT_EQ(f.ui.linkButtonCaption, "OnLine");
    EXPECT_TRUE(f.main.IsLevelPolling());
    f.main.Model().SetMute(0, 1);
    EXPECT_TRUE(PumpUntil([&] { return f.sim->WithSim([](SimProcessor &s) { return s.image.inputMuteMask & 1; }); },
                          30000));
}

INSTANTIATE_TEST_SUITE_P(Ends, NetworkRescan, testing::Values(AttemptEnd::Failed, AttemptEnd::Halted),
                         [](const testing::TestParamInfo<AttemptEnd> &p) {
                             return p.param == AttemptEnd::Failed ? "Failed" : "Halted";
                         });

} // namespace
