// Why a connect attempt failed, where a user and a test read it: the reason
// the connect dialog shows, the traffic log's failure line and the connection
// logic's last connect error. An attempt that failed ends there: the scan
// does not wait for the attempt's watchdog, which here would outlast the test.
#include <functional>
#include <memory>
#include <string>

#include "ConnFixture.h"

namespace {

constexpr int kLongWatchdogMs = 600000;

struct FailureCase {
    const char *name;
    // Makes the one candidate (and the device behind it, if any); returns the
    // reason the attempt must give.
    std::function<std::string(LHeadlessUi &ui, LSysLinkFactory &factory, std::unique_ptr<SimFrontEnd> &device)> make;
    const char *logPrefix;
    bool linkBroken; // the dialog shows "Link Broken" (a port that cannot be opened)
};

const FailureCase kCases[] = {
    {"PortThatDoesNotExist",
     [](LHeadlessUi &ui, LSysLinkFactory &, std::unique_ptr<SimFrontEnd> &) {
         ui.candidates = {LHeadlessUi::ComCandidate("/nonexistent/tq62-port")};
         return std::string("cannot open /nonexistent/tq62-port: No such file or directory");
     },
     "COM E ", true},
    {"FileThatIsNoSerialPort",
     [](LHeadlessUi &ui, LSysLinkFactory &, std::unique_ptr<SimFrontEnd> &) {
         ui.candidates = {LHeadlessUi::ComCandidate("/dev/null")};
         return std::string("/dev/null is not a serial port");
     },
     "COM E ", true},
    {"ProbeThatNobodyAnswers",
     [](LHeadlessUi &ui, LSysLinkFactory &, std::unique_ptr<SimFrontEnd> &device) {
         auto pty = std::make_unique<SimPty>();
         pty->knobs.silent = true;
         ui.candidates = {LHeadlessUi::ComCandidate(pty->SlavePath())};
         const std::string why = "no reply to the connect probe on " + pty->SlavePath() + " within 100 ms";
         device = std::move(pty);
         return why;
     },
     "COM E ", false},
    {"ConnectionRefused",
     [](LHeadlessUi &ui, LSysLinkFactory &factory, std::unique_ptr<SimFrontEnd> &) {
         uint16_t port;
         {
             SimTcp gone;
             port = gone.Port();
         }
         factory.SetNetAddress("127.0.0.1", port);
         factory.DiscoverDevices();
         ui.candidates = {LHeadlessUi::NetCandidate(factory)};
         return "127.0.0.1:" + std::to_string(port) + ": the connection failed: Connection refused";
     },
     "NET E ", false},
};

class ConnectFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ConnectFailure, TheAttemptSaysWhyAndEndsAtOnce)
{
    LHeadlessUi ui;
    LSysLinkFactory factory;
    LMainLink main(&ui, &factory);
    ui.SetMain(&main);
    ui.trafficLogVisible = true;
    std::unique_ptr<SimFrontEnd> device;
    const std::string why = GetParam().make(ui, factory, device);
    for (LHeadlessUi::Candidate &c : ui.candidates)
        c.watchdogMs = kLongWatchdogMs;
    main.skbMenuLinkClick();
    ASSERT_TRUE(PumpUntil([&] { return ui.scanFailed; }, 30000)) << "the attempt waited for its watchdog";
    EXPECT_EQ(ui.linkFailures, std::vector<std::string>{why});
    EXPECT_EQ(main.GetLastConnectError(), why);
    std::vector<std::string> failureLines;
    for (const std::string &line : ui.trafficLines)
        if (line.rfind(GetParam().logPrefix, 0) == 0)
            failureLines.push_back(line);
    EXPECT_EQ(failureLines, std::vector<std::string>{GetParam().logPrefix + why});
    EXPECT_EQ(ui.linkBrokenCount, GetParam().linkBroken ? 1 : 0);
    EXPECT_FALSE(main.HasLink());
    if (device) {
        // Closed after the probe, the link threw nothing away: it arrives, once.
        EXPECT_TRUE(device->WaitForFrames(1, 30000)) << "the probe never reached the device";
        EXPECT_EQ(device->FrameCount(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Attempts, ConnectFailure, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FailureCase> &p) { return std::string(p.param.name); });

// A device that does not answer before the attempt's watchdog: the watchdog
// ends the attempt, and says so.
TEST(ConnectFailure, AWatchdogThatEndsTheAttemptSaysSo)
{
    LHeadlessUi ui;
    LSysLinkFactory factory;
    LMainLink main(&ui, &factory);
    ui.SetMain(&main);
    SimTcp device;
    device.knobs.silent = true;
    factory.SetNetAddress("127.0.0.1", device.Port());
    factory.DiscoverDevices();
    ui.candidates = {LHeadlessUi::NetCandidate(factory)};
    ui.candidates[0].watchdogMs = 300; // before the probe's own 4000 ms
    main.skbMenuLinkClick();
    ASSERT_TRUE(PumpUntil([&] { return ui.scanFailed; }, 30000));
    EXPECT_EQ(ui.linkFailures, std::vector<std::string>{"NET: no device answered within 300 ms"});
    EXPECT_TRUE(device.WaitForFrames(1, 30000)) << "the probe never reached the device";
}

} // namespace
