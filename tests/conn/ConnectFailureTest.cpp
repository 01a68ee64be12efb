// Why a connect attempt failed, where a user and a test read it: the reason
// the connect dialog shows, the traffic log's failure line and the connection
// logic's last connect error. An attempt that failed ends there: the scan
// does not wait for the attempt's watchdog, which here would outlast the test.
#include <sys/stat.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CommandClasses.h"
#include "ConnFixture.h"
#include "FilePermissionsInForce.h"
#include "FullListener.h"

namespace {

constexpr int kLongWatchdogMs = 600000;

struct FailureCase {
    const char *name;
    // Makes the one candidate (and the device behind it, if any); returns the
    // reason the attempt must give.
    std::function<std::string(LHeadlessUi &ui, LSysLinkFactory &factory, std::unique_ptr<SimFrontEnd> &device)> make;
    const char *logPrefix;
    bool linkBroken; // the dialog shows "Link Broken" (a port that cannot be opened)
    bool probed = true; // the connect probe reaches the device behind the candidate
};

const FailureCase kCases[] = {
    {"PortThatDoesNotExist",
     [](LHeadlessUi &ui, LSysLinkFactory &, std::unique_ptr<SimFrontEnd> &) {
         ui.candidates = {LHeadlessUi::ComCandidate("/nonexistent/tq62-port")};
         return std::string("cannot open /nonexistent/tq62-port: No such file or directory");
     },
     "COM E ", true},
    {"PortThatRefusesTheUser",
     [](LHeadlessUi &ui, LSysLinkFactory &, std::unique_ptr<SimFrontEnd> &device) {
         auto pty = std::make_unique<SimPty>();
         chmod(pty->SlavePath().c_str(), 0);
         ui.candidates = {LHeadlessUi::ComCandidate(pty->SlavePath())};
         const std::string why = "cannot open " + pty->SlavePath() +
                                 ": Permission denied (join the group dialout, then log in again)";
         device = std::move(pty);
         return why;
     },
     "COM E ", true, false},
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
    const FilePermissionsInForce asAUser;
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
    if (device && GetParam().probed) {
        // Closed after the probe, the link threw nothing away: it arrives, once.
        EXPECT_TRUE(device->WaitForFrames(1, 30000)) << "the probe never reached the device";
        EXPECT_EQ(device->FrameCount(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Attempts, ConnectFailure, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FailureCase> &p) { return std::string(p.param.name); });

// An attempt that its watchdog ends says how far it came: a connection never
// made names the address, a device that answered the connect probe and then
// kept silent is not "no device", and one that never answered is.
struct WatchdogCase {
    const char *name;
    std::function<uint16_t(std::unique_ptr<SimTcp> &device, std::unique_ptr<FullListener> &full)> make;
    const char *what; // after "NET 127.0.0.1:<port>: "
};

const WatchdogCase kWatchdogCases[] = {
    {"NeverAnswered",
     [](std::unique_ptr<SimTcp> &device, std::unique_ptr<FullListener> &) {
         device = std::make_unique<SimTcp>();
         device->knobs.silent = true;
         return device->Port();
     },
     "no device answered within 300 ms"},
    {"AnsweredThenSilent",
     [](std::unique_ptr<SimTcp> &device, std::unique_ptr<FullListener> &) {
         device = std::make_unique<SimTcp>();
         device->knobs.unansweredCode = CMD_IDENTITY;
         return device->Port();
     },
     "the device answered, then went silent during the identity check (300 ms)"},
    {"NeverConnected",
     [](std::unique_ptr<SimTcp> &, std::unique_ptr<FullListener> &full) {
         full = std::make_unique<FullListener>();
         return full->port;
     },
     "no connection was made within 300 ms"},
};

class WatchdogEnds : public testing::TestWithParam<WatchdogCase> {};

TEST_P(WatchdogEnds, TheAttemptSaysHowFarItCame)
{
    LHeadlessUi ui;
    LSysLinkFactory factory;
    LMainLink main(&ui, &factory);
    ui.SetMain(&main);
    std::unique_ptr<SimTcp> device;
    std::unique_ptr<FullListener> full;
    const uint16_t port = GetParam().make(device, full);
    factory.SetNetAddress("127.0.0.1", port);
    factory.DiscoverDevices();
    ui.candidates = {LHeadlessUi::NetCandidate(factory)};
    ui.candidates[0].watchdogMs = 300; // before the probe's own 4000 ms and the identity's 5000 ms
    main.skbMenuLinkClick();
    ASSERT_TRUE(PumpUntil([&] { return ui.scanFailed; }, 30000)) << "the scan never ended";
    EXPECT_EQ(ui.linkFailures,
              std::vector<std::string>{"NET 127.0.0.1:" + std::to_string(port) + ": " + GetParam().what});
    if (device) {
        EXPECT_TRUE(device->WaitForFrames(1, 30000)) << "the probe never reached the device";
    }
}

INSTANTIATE_TEST_SUITE_P(Attempts, WatchdogEnds, testing::ValuesIn(kWatchdogCases),
                         [](const testing::TestParamInfo<WatchdogCase> &p) { return std::string(p.param.name); });

// A scan over several ports keeps every attempt's reason, the one a user can
// act on first (a port that refused the user before one that kept silent),
// whichever port was tried last.
TEST(ConnectFailure, TheScanKeepsEveryReasonARefusedPortFirst)
{
    const FilePermissionsInForce asAUser;
    for (const bool refusedFirst : {true, false}) {
        SCOPED_TRACE(refusedFirst ? "refused port first" : "refused port last");
        LHeadlessUi ui;
        LSysLinkFactory factory;
        LMainLink main(&ui, &factory);
        ui.SetMain(&main);
        SimPty refused, silent;
        chmod(refused.SlavePath().c_str(), 0);
        silent.knobs.silent = true;
        ui.candidates = {LHeadlessUi::ComCandidate(refused.SlavePath()), LHeadlessUi::ComCandidate(silent.SlavePath())};
        if (!refusedFirst)
            std::swap(ui.candidates[0], ui.candidates[1]);
        main.skbMenuLinkClick();
        ASSERT_TRUE(PumpUntil([&] { return ui.scanFailed; }, 30000)) << "the scan never ended";
        std::vector<std::string> reasons;
        for (const LinkReason &why : ui.ScanReasons())
            reasons.push_back(LinkReasonText(why, [&](const std::string &key) { return ui.Translate(key); }));
        EXPECT_EQ(reasons, (std::vector<std::string>{
                               "cannot open " + refused.SlavePath() +
                                   ": Permission denied (join the group dialout, then log in again)",
                               "no reply to the connect probe on " + silent.SlavePath() + " within 100 ms"}));
    }
}

// The reasons of a scan ranked by what a user can do about each, whatever
// order the attempts came in: a port the system refuses to the user, a device
// that answered and failed the check (went silent, or has another ID), a port
// that would not open, a port that kept silent, and last the network address
// that refused the connection (every scan tries the default address).
enum class Attempt { Denied, AnsweredThenSilent, OtherId, Missing, Silent, RefusedAddress };

struct RankCase {
    const char *name;
    std::vector<Attempt> tried;  // in the scan's order
    std::vector<Attempt> ranked; // the reasons' order
};

const RankCase kRankCases[] = {
    {"ADeniedPortBeforeTheRefusedDefaultAddress", {Attempt::RefusedAddress, Attempt::Denied},
     {Attempt::Denied, Attempt::RefusedAddress}},
    {"ADeniedPortBeforeAMissingAndASilentOne", {Attempt::Silent, Attempt::Missing, Attempt::Denied},
     {Attempt::Denied, Attempt::Missing, Attempt::Silent}},
    {"ASilentPortBeforeTheRefusedDefaultAddress", {Attempt::RefusedAddress, Attempt::Silent},
     {Attempt::Silent, Attempt::RefusedAddress}},
    {"AnAnswerThatWentSilentAfterADeniedPortBeforeAMissingOne",
     {Attempt::Missing, Attempt::AnsweredThenSilent, Attempt::Denied},
     {Attempt::Denied, Attempt::AnsweredThenSilent, Attempt::Missing}},
    {"AnotherIdBeforeAMissingAndASilentPort", {Attempt::Missing, Attempt::Silent, Attempt::OtherId},
     {Attempt::OtherId, Attempt::Missing, Attempt::Silent}},
};

// The connection logic on the real links, with the window left out.
struct HeadlessScan {
    HeadlessScan() { ui.SetMain(&main); }
    LHeadlessUi ui;
    LSysLinkFactory factory;
    LMainLink main{&ui, &factory};
};

class ReasonRanking : public testing::TestWithParam<RankCase> {};

TEST_P(ReasonRanking, WhatAUserCanActOnComesFirst)
{
    const FilePermissionsInForce asAUser;
    HeadlessScan scan;
    LHeadlessUi &ui = scan.ui;
    LSysLinkFactory &factory = scan.factory;
    std::vector<std::unique_ptr<SimFrontEnd>> devices;
    std::map<Attempt, std::string> says;
    // A device on the network (one address a scan): its probe waits 4000 ms,
    // however loaded the machine, where a port's waits 100 ms.
    const auto network = [&](SimTcp *device, uint16_t port) {
        factory.SetNetAddress("127.0.0.1", port);
        factory.DiscoverDevices();
        if (device)
            devices.emplace_back(device);
        return LHeadlessUi::NetCandidate(factory);
    };
    const auto make = [&](Attempt a) -> LHeadlessUi::Candidate {
        switch (a) {
        case Attempt::Denied: {
            auto pty = std::make_unique<SimPty>();
            chmod(pty->SlavePath().c_str(), 0);
            says[a] = "cannot open " + pty->SlavePath() + ": Permission denied (join the group dialout, then log in again)";
            auto c = LHeadlessUi::ComCandidate(pty->SlavePath());
            devices.push_back(std::move(pty));
            return c;
        }
        case Attempt::AnsweredThenSilent: {
            auto *tcp = new SimTcp();
            tcp->knobs.unansweredCode = CMD_IDENTITY;
            auto c = network(tcp, tcp->Port());
            c.watchdogMs = 3000; // past the probe's answer, before the identity's 5000 ms
            says[a] = "NET 127.0.0.1:" + std::to_string(tcp->Port()) +
                      ": the device answered, then went silent during the identity check (3000 ms)";
            return c;
        }
        case Attempt::OtherId: {
            auto *tcp = new SimTcp();
            tcp->knobs.wrongId = 7;
            says[a] = "NET 127.0.0.1:" + std::to_string(tcp->Port()) + ": the device that answered has ID 7, the ID set is 1";
            return network(tcp, tcp->Port());
        }
        case Attempt::Missing:
            says[a] = "cannot open /nonexistent/tq62-port: No such file or directory";
            return LHeadlessUi::ComCandidate("/nonexistent/tq62-port");
        case Attempt::Silent: {
            auto pty = std::make_unique<SimPty>();
            pty->knobs.silent = true;
            says[a] = "no reply to the connect probe on " + pty->SlavePath() + " within 100 ms";
            auto c = LHeadlessUi::ComCandidate(pty->SlavePath());
            devices.push_back(std::move(pty));
            return c;
        }
        case Attempt::RefusedAddress: {
            uint16_t port;
            {
                SimTcp gone;
                port = gone.Port();
            }
            says[a] = "127.0.0.1:" + std::to_string(port) + ": the connection failed: Connection refused";
            return network(nullptr, port);
        }
        }
        return {};
    };
    for (const Attempt a : GetParam().tried)
        ui.candidates.push_back(make(a));
    scan.main.skbMenuLinkClick();
    ASSERT_TRUE(PumpUntil([&] { return ui.scanFailed; }, 60000)) << "the scan never ended";
    std::vector<std::string> reasons, want;
    for (const LinkReason &why : ui.ScanReasons())
        reasons.push_back(LinkReasonText(why, [&](const std::string &key) { return ui.Translate(key); }));
    for (const Attempt a : GetParam().ranked)
        want.push_back(says[a]);
    EXPECT_EQ(reasons, want);
}

INSTANTIATE_TEST_SUITE_P(Scans, ReasonRanking, testing::ValuesIn(kRankCases),
                         [](const testing::TestParamInfo<RankCase> &p) { return std::string(p.param.name); });

} // namespace
