#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Button.h"
#include "ComboBox.h"
#include "EditorWindows.h"
#include "FilePermissionsInForce.h"
#include "ItemStrings.h"
#include "LMainLink.h"
#include "Label.h"
#include "PumpEvents.h"
#include "SerialPort.h"
#include "ScanAttempt.h"
#include "SimFrontEnd.h"
#include "SkBmpButton.h"
#include "SmProgressBar.h"
#include "MainDialogs.h"
#include "TfmInformation.h"
#include "TfmNetworkSetup.h"
#include "TfmMain.h"
#include "TfmNetwork.h"
#include "UserInput.h"

namespace {

// A fake serial-port directory: each port a /sys/class/tty entry and a /dev
// node (a link to a pseudo-terminal, or to nothing for a port that cannot be
// opened), listed by the layer's own port list.
class PortDir {
public:
    void Add(const std::string &name, const std::string &target)
    {
        // A ttyS entry counts as a port when a device stands behind it.
        QDir(dir.path()).mkpath(Q("sys/" + name + (name.rfind("ttyS", 0) == 0 ? "/device" : "")));
        QDir(dir.path()).mkpath("dev");
        QFile::link(Q(target), Q(Dev(name)));
    }
    std::string Dev(const std::string &name) const { return (dir.path() + "/dev/").toStdString() + name; }
    std::vector<std::string> List() const
    {
        return SerialPort::ListPorts((dir.path() + "/sys").toStdString(), (dir.path() + "/dev").toStdString());
    }

private:
    static QString Q(const std::string &s) { return QString::fromStdString(s); }
    QTemporaryDir dir;
};

// What the editor writes to its standard error while it lives: the lines a
// user who started it from a terminal reads.
class ReasonStderr {
public:
    ReasonStderr() : saved(dup(STDERR_FILENO))
    {
        file.open();
        std::fflush(stderr);
        dup2(file.handle(), STDERR_FILENO);
    }
    ~ReasonStderr() { Restore(); }
    // Everything written so far; the standard error goes back to where it was.
    std::string Take()
    {
        Restore();
        file.seek(0);
        return file.readAll().toStdString();
    }

private:
    void Restore()
    {
        if (saved < 0)
            return;
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        saved = -1;
    }
    QTemporaryFile file;
    int saved;
};

// The editor's windows with the connect dialog's candidates replaced: no USB
// device and no network unless a test says so, the ports of `ports`. The start timer's press of the link button runs the scan.
class ConnectDialogTest : public testing::Test {
protected:
    void Create(uint16_t netPort, bool usb, bool net)
    {
        TfmMain::connectOption = {true, "127.0.0.1", netPort};
        CreateEditorWindows();
        fmNetwork->sources.hasHidDevice = [usb] { return usb; };
        fmNetwork->sources.hasDeviceAddress = [net] { return net; };
        fmNetwork->sources.listPorts = [this] { return ports.List(); };
        LConnectScan &scan = fmNetwork->Scan();
        auto shown = scan.onAttempt;
        scan.onAttempt = [this, shown](size_t i) {
            shown(i);
            attempts.push_back({fmNetwork->lblDeviceID->Caption(), fmNetwork->lblScan->Caption()});
            watchdogs.push_back(fmNetwork->Scan().WatchdogInterval());
        };
        fmMain->Show();
    }
    void TearDown() override
    {
        DestroyEditorWindows();
        TfmMain::connectOption = {};
    }
    static bool ButtonsEnabled()
    {
        return fmNetwork->btnOK->Enabled() && fmNetwork->btnId->Enabled() && fmNetwork->btnExit->Enabled();
    }
    static bool Exhausted() { return fmNetwork->Visible() && fmNetwork->Scan().Failed() && ButtonsEnabled(); }
    static QString Scanning(const std::string &port) { return fmMain->TranslateQ("SID_SCAN") + QString::fromStdString(port) + " ......"; }
    static uint16_t DeadPort()
    {
        SimTcp probe;
        return probe.Port();
    }

    PortDir ports;
    std::vector<Attempt> attempts;
    std::vector<int> watchdogs;
};

struct ScanCase {
    const char *name;
    bool usb, net;
    std::vector<std::string> ports; // each on a silent pseudo-terminal
    std::vector<std::pair<const char *, std::string>> expected; // number, port ("USB", "NET")
    std::vector<int> watchdogs;
};

const ScanCase kScanCases[] = {
    {"UsbAndTwoPorts", true, true, {"ttyS1", "ttyS3"}, {{"1/3", "USB"}, {"2/3", "ttyS1"}, {"3/3", "ttyS3"}},
     {6000, 10000, 10000}},
    {"NetworkOnly", false, true, {}, {{"1/1", "NET"}}, {2000}},
    {"PortsByNumber", false, false, {"ttyUSB10", "ttyUSB2", "ttyUSB4"},
     {{"1/3", "ttyUSB2"}, {"2/3", "ttyUSB4"}, {"3/3", "ttyUSB10"}}, {10000, 10000, 10000}},
};

class ConnectScanCases : public ConnectDialogTest, public testing::WithParamInterface<ScanCase> {};

TEST_P(ConnectScanCases, CandidatesInTheirOrderThenNoDevice)
{
    const ScanCase &c = GetParam();
    std::vector<std::unique_ptr<SimPty>> silent;
    for (const std::string &port : c.ports) {
        silent.push_back(std::make_unique<SimPty>());
        silent.back()->knobs.silent = true;
        ports.Add(port, silent.back()->SlavePath());
    }
    Create(DeadPort(), c.usb, c.net);
    ASSERT_TRUE(PumpUntil(Exhausted, 30000));
    std::vector<Attempt> expected;
    for (const auto &e : c.expected)
        expected.push_back({e.first, e.second == "USB"   ? fmMain->TranslateQ("SID_SCAN_USB")
                                     : e.second == "NET" ? fmMain->TranslateQ("SID_SCAN_NET")
                                                         : Scanning(ports.Dev(e.second))});
    EXPECT_EQ(attempts, expected);
    EXPECT_EQ(watchdogs, c.watchdogs);
    EXPECT_EQ(fmNetwork->lblScan->Caption(), "No Device found.");
    EXPECT_EQ(fmNetwork->lblDeviceID->Caption(), "");
    EXPECT_EQ(fmNetwork->pbScan->Position(), fmNetwork->pbScan->Max());
    EXPECT_EQ(fmNetwork->cbCOM->Items()->Count(), int(c.ports.size()));
    EXPECT_FALSE(fmMain->MainLink().HasLink());
    EXPECT_FALSE(fmNetwork->Scan().TimersActive());
}

INSTANTIATE_TEST_SUITE_P(Scan, ConnectScanCases, testing::ValuesIn(kScanCases),
                         [](const testing::TestParamInfo<ScanCase> &p) { return std::string(p.param.name); });

// The start timer's press of the link button arms the first attempt and
// shows the dialog: it shows the progress that attempt reached.
TEST_F(ConnectDialogTest, TheDialogShowsTheProgressOfTheFirstAttempt)
{
    Create(DeadPort(), false, true);
    std::vector<std::pair<QString, int>> shown;
    auto show = fmNetwork->OnShow;
    fmNetwork->OnShow = [&shown, show](TObject *Sender) {
        show(Sender);
        shown.push_back({fmNetwork->lblDeviceID->Caption(), fmNetwork->pbScan->Position()});
    };
    ASSERT_TRUE(PumpUntil([&] { return !shown.empty(); }, 30000));
    EXPECT_EQ(shown[0].first, "1/1");
    EXPECT_EQ(shown[0].second, 1);
    EXPECT_EQ(fmNetwork->pbScan->Max(), 1);
}

TEST_F(ConnectDialogTest, NothingToTryShowsNoDeviceAtOnceAndTheButtonsAfterTheEvaluation)
{
    Create(DeadPort(), false, false);
    ASSERT_TRUE(PumpUntil(Exhausted, 30000));
    EXPECT_TRUE(attempts.empty());
    // A second press scans again: the text at once, the buttons after the
    // evaluation.
    fmNetwork->btnOK->Click();
    EXPECT_EQ(fmNetwork->lblScan->Caption(), "No Device found.");
    EXPECT_EQ(fmNetwork->pbScan->Position(), fmNetwork->pbScan->Max());
    EXPECT_FALSE(ButtonsEnabled());
    ASSERT_TRUE(PumpUntil(ButtonsEnabled, 30000));
    // Set opens the network setup over the dialog.
    fmNetwork->btnId->Click();
    EXPECT_TRUE(fmMain->Dialogs()->fmNetworkSetup->Visible());
    EXPECT_TRUE(fmNetwork->Visible());
}

// A port that cannot be opened shows "Link Broken" with the buttons and the
// system's reason beside it, and its attempt ends there: nothing waits for the
// attempt's watchdog. Demo then leaves the editor offline, and nothing is
// opened afterwards. The next scan moves on from the broken port to the device
// at once.
TEST_F(ConnectDialogTest, ABrokenPortShowsWhyAndTheScanMovesOnAtOnce)
{
    ports.Add("ttyS1", "/nonexistent-port");
    Create(DeadPort(), false, false);
    ASSERT_TRUE(PumpUntil(
        [] { return fmNetwork->lblScan->Caption() == "Link Broken" && ButtonsEnabled() && !fmNetwork->Scan().TimersActive(); },
        30000));
    EXPECT_EQ(fmNetwork->lblDeviceID->Caption(), "");
    const QString why = QString::fromStdString("cannot open " + ports.Dev("ttyS1") + ": No such file or directory");
    EXPECT_EQ(fmNetwork->lblReason->Caption(), why);
    fmNetwork->btnExit->Click();
    EXPECT_FALSE(fmNetwork->Visible());
    EXPECT_TRUE(fmMain->skbMenuLink->Enabled());
    EXPECT_FALSE(fmNetwork->Scan().TimersActive());
    EXPECT_FALSE(fmMain->MainLink().HasLink());

    // The link button scans again, with a device on a second port.
    SimPty sim;
    ports.Add("ttyS2", sim.SlavePath());
    attempts.clear();
    std::vector<QString> reasons;
    std::vector<int64_t> armedMs;
    LConnectScan &scan = fmNetwork->Scan();
    auto recorded = scan.onAttempt;
    scan.onAttempt = [&, recorded](size_t i) {
        recorded(i);
        reasons.push_back(fmNetwork->lblReason->Caption());
        armedMs.push_back(SimFrontEnd::NowMs());
    };
    fmMain->MainLink().skbMenuLinkClick();
    EXPECT_TRUE(fmNetwork->Visible());
    LMainLink &link = fmMain->MainLink();
    ASSERT_TRUE(PumpUntil([&] { return link.IsOnline() && !fmNetwork->Visible(); }, 30000));
    EXPECT_EQ(attempts, (std::vector<Attempt>{{"1/2", Scanning(ports.Dev("ttyS1"))},
                                              {"2/2", Scanning(ports.Dev("ttyS2"))}}));
    // The scan cleared the last scan's reason, and showed the broken port's
    // while it tried the next one, long before that attempt's watchdog.
    EXPECT_EQ(reasons, (std::vector<QString>{"", why}));
    ASSERT_EQ(armedMs.size(), 2u);
    EXPECT_LT(armedMs[1] - armedMs[0], 5000) << "the broken port's attempt waited for its 10 s watchdog";
    EXPECT_FALSE(fmNetwork->Scan().TimersActive());
    ASSERT_TRUE(PumpUntil([&] { return link.GetSequence() == LMainLink::Sequence::None; }, 30000));
    EXPECT_TRUE(link.IsOnline());
    EXPECT_TRUE(link.HasLink());
    EXPECT_EQ(link.GetComPortName(), ports.Dev("ttyS2"));
}

// A device that fails the identity check: its text in the information
// window, the connect dialog hidden with its scan halted, the link closed once
// the window is closed.
TEST_F(ConnectDialogTest, IdentityFailureShowsItsTextAndHaltsTheScan)
{
    SimTcp sim;
    sim.WithSim([](SimProcessor &s) {
        s.identity = "XX99 V010";
        return 0;
    });
    SimPty other;
    ports.Add("ttyS1", other.SlavePath());
    Create(sim.Port(), false, true);
    std::vector<QString> status;
    auto shown = fmNetwork->Scan().onStatus;
    fmNetwork->Scan().onStatus = [&](const std::string &s) {
        shown(s);
        status.push_back(fmNetwork->lblScan->Caption());
    };
    ASSERT_TRUE(PumpUntil([] { return fmInformation->Visible(); }, 30000));
    EXPECT_EQ(fmInformation->lbMessage->Caption(), fmMain->TranslateQ("SID_INFO_ERROR_UNIT"));
    EXPECT_FALSE(fmNetwork->Visible());
    EXPECT_FALSE(fmNetwork->Scan().TimersActive());
    EXPECT_NE(std::find(status.begin(), status.end(), "Connecting IP:127.0.0.1"), status.end());
    PumpFor(4000); // past the network watchdog
    EXPECT_EQ(other.FrameCount(), 0u) << "the next port is not tried behind the information window";
    fmInformation->Close();
    ASSERT_TRUE(PumpUntil([] { return !fmMain->MainLink().HasLink(); }, 30000));
    EXPECT_FALSE(fmMain->MainLink().IsOnline());
}

TEST_F(ConnectDialogTest, RendersInBothLanguages)
{
    Create(DeadPort(), false, false);
    ASSERT_TRUE(PumpUntil(Exhausted, 30000));
    QImage shots[2];
    for (int i = 0; i < 2; ++i) {
        fmMain->SetLanguage(i == 0 ? "English" : "ChineseGB");
        fmNetwork->Hide();
        fmNetwork->Show();
        shots[i] = fmNetwork->Widget()->grab().toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < shots[i].height(); y += 2)
            for (int x = 0; x < shots[i].width(); x += 2)
                colours.insert(shots[i].pixel(x, y));
        EXPECT_GT(colours.size(), 4);
        EXPECT_EQ(shots[i].width(), fmNetwork->ClientWidth() * int(shots[i].devicePixelRatio()));
    }
    EXPECT_EQ(fmNetwork->btnExit->Caption(), fmMain->TranslateQ("SID_DEMO"));
    EXPECT_NE(fmMain->TranslateQ("SID_DEMO"), "Demo");
    EXPECT_NE(shots[0], shots[1]);
}

// A scan over a port that refuses the user and a silent one: the refused
// port's reason, with the group that opens serial ports, stays in the dialog
// after the silence that came later; its hint holds both, in that order, and
// the standard error has every attempt's line.
TEST_F(ConnectDialogTest, ARefusedPortsReasonWithTheDialoutGroupComesBeforeASilence)
{
    const FilePermissionsInForce asAUser;
    SimPty refused, silent;
    chmod(refused.SlavePath().c_str(), 0);
    silent.knobs.silent = true;
    ports.Add("ttyUSB0", refused.SlavePath());
    ports.Add("ttyUSB1", silent.SlavePath());
    ReasonStderr err;
    Create(DeadPort(), false, false);
    ASSERT_TRUE(PumpUntil(Exhausted, 30000)) << "the scan never ended";
    const QString denied = QString::fromStdString("cannot open " + ports.Dev("ttyUSB0") +
                                                  ": Permission denied (join the group dialout, then log in again)");
    const QString silence =
        QString::fromStdString("no reply to the connect probe on " + ports.Dev("ttyUSB1") + " within 100 ms");
    EXPECT_EQ(attempts.size(), 2u);
    EXPECT_EQ(fmNetwork->lblScan->Caption(), "No Device found.");
    EXPECT_EQ(fmNetwork->lblReason->Caption().toStdString(), denied.toStdString());
    EXPECT_EQ(fmNetwork->lblReason->Hint().toStdString(), (denied + "\n" + silence).toStdString());
    const std::string printed = err.Take();
    EXPECT_NE(printed.find("link failed: " + denied.toStdString() + "\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("link failed: " + silence.toStdString() + "\n"), std::string::npos) << printed;
}

// In Chinese the reasons are the table's phrases, the system's own words
// kept: a refused port's, and a lost link's error without a code of its own.
TEST_F(ConnectDialogTest, TheReasonsComeInTheWindowsLanguage)
{
    const FilePermissionsInForce asAUser;
    SimPty refused;
    chmod(refused.SlavePath().c_str(), 0);
    ports.Add("ttyUSB0", refused.SlavePath());
    auto device = std::make_unique<SimTcp>();
    const uint16_t port = device->Port();
    Create(port, false, true);
    fmMain->SetLanguage("ChineseGB");
    const auto phrase = [](const char *key, const QStringList &args) {
        QString text = fmMain->TranslateQ(key);
        for (int i = 0; i < args.size(); ++i)
            text.replace(QString("%%1").arg(i + 1), args[i]);
        return text;
    };
    // The network answers: online, then the device goes away.
    LMainLink &link = fmMain->MainLink();
    ASSERT_TRUE(PumpUntil([&] { return link.ShowsOnline() && !fmNetwork->Visible(); }, 30000));
    device.reset();
    ASSERT_TRUE(PumpUntil([] { return fmNetwork->Visible() && ButtonsEnabled(); }, 30000));
    const QString lost = phrase("LNK_ERROR_CONNECTION_LOST", {}) + ": " + phrase("LNK_FAULT_CLOSED", {});
    EXPECT_EQ(fmNetwork->lblReason->Caption().toStdString(), lost.toStdString());
    EXPECT_EQ(fmNetwork->lblScan->Caption(), fmMain->TranslateQ("SID_LINK_BROKEN"));
    EXPECT_FALSE(lost.contains("link error")) << lost.toStdString();

    // Rescan: the network refuses the connection, the port the user: the
    // port's reason, the one the user can act on, shows; the hint has both.
    ASSERT_TRUE(UserInput::Click(static_cast<const TControl *>(fmNetwork->btnOK)));
    ASSERT_TRUE(PumpUntil(Exhausted, 30000)) << "the scan never ended";
    const QString refusedNet = QString("127.0.0.1:%1: ").arg(port) + phrase("LNK_FAULT_CONNECT", {"Connection refused"});
    const QString denied = phrase("LNK_OPEN_DENIED", {QString::fromStdString(ports.Dev("ttyUSB0")), "Permission denied"});
    EXPECT_EQ(fmNetwork->lblReason->Caption().toStdString(), denied.toStdString());
    EXPECT_EQ(fmNetwork->lblReason->Hint().toStdString(), (denied + "\n" + refusedNet).toStdString());
    EXPECT_TRUE(denied.contains("dialout")) << denied.toStdString();
    EXPECT_FALSE(denied.startsWith("cannot open")) << denied.toStdString();
}

// A user outside dialout whose device answers under another ID: the dialog
// shows the reason the user can act on first, the refused port with the
// group to join, in the window's language; its hint has every attempt's, the
// device's other ID next, then the port that would not open, then the silent
// one, whatever order the scan tried them in.
class ConnectReasonsInALanguage : public ConnectDialogTest, public testing::WithParamInterface<const char *> {};

TEST_P(ConnectReasonsInALanguage, TheReasonAUserCanActOnShowsFirst)
{
    const FilePermissionsInForce asAUser;
    SimPty silent, refused;
    silent.knobs.silent = true;
    chmod(refused.SlavePath().c_str(), 0);
    ports.Add("ttyS0", silent.SlavePath());
    ports.Add("ttyUSB0", refused.SlavePath());
    ports.Add("ttyUSB1", "/nonexistent/tq62-port");
    SimTcp other;
    other.knobs.wrongId = 7;
    Create(other.Port(), false, true);
    fmMain->SetLanguage(GetParam());
    ASSERT_TRUE(PumpUntil(Exhausted, 30000)) << "the scan never ended";
    const auto phrase = [](const char *key, const QStringList &args) {
        QString text = fmMain->TranslateQ(key);
        for (int i = 0; i < args.size(); ++i)
            text.replace(QString("%%1").arg(i + 1), args[i]);
        return text;
    };
    const auto dev = [this](const char *name) { return QString::fromStdString(ports.Dev(name)); };
    const QString denied = phrase("LNK_OPEN_DENIED", {dev("ttyUSB0"), "Permission denied"});
    const QString otherId =
        phrase("LNK_OTHER_ID", {phrase("LNK_NET_AT", {QString("127.0.0.1:%1").arg(other.Port())}), "7", "1"});
    const QString missing = phrase("LNK_CANNOT_OPEN", {dev("ttyUSB1"), "No such file or directory"});
    const QString silence = phrase("LNK_NO_PROBE_REPLY", {dev("ttyS0"), "100"});
    EXPECT_EQ(fmNetwork->lblReason->Caption().toStdString(), denied.toStdString());
    EXPECT_EQ(fmNetwork->lblReason->Hint().toStdString(),
              QStringList({denied, otherId, missing, silence}).join('\n').toStdString());
    EXPECT_TRUE(otherId.contains('7') && otherId.contains(QString::number(other.Port()))) << otherId.toStdString();
    if (QString(GetParam()) == "ChineseGB") {
        EXPECT_FALSE(otherId.contains("NET")) << otherId.toStdString();
        EXPECT_FALSE(denied.startsWith("cannot open")) << denied.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ConnectReasonsInALanguage, testing::Values("English", "ChineseGB"),
                         [](const testing::TestParamInfo<const char *> &p) { return std::string(p.param); });

} // namespace
