// linkprobe: connects to a TQ-62 through the editor's own connection logic,
// without windows, runs the handshake and the upload, then the requested
// actions, and prints every information text the editor would have shown.
// Exit status 0 only when everything succeeded.
#include <QCoreApplication>
#include <QTimer>

#include <arpa/inet.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "LHeadlessUi.h"
#include "LMainLink.h"
#include "LSysLinkFactory.h"
#include "ToolOptions.h"

namespace {

struct Options {
    std::string tcpHost;
    uint16_t tcpPort = 0;
    std::string serialPath;
    int id = 1;
    std::string savePrs, loadPrs, saveUnt, loadUnt;
    int storeSlot = 0; // 1 to 20, 0: none
    std::string storeName;
    int recall = -1; // 0 to 20, -1: none
    int levels = 0;
    int timeoutSeconds = 20;
};

int Usage()
{
    std::fprintf(stderr, "usage: linkprobe (--tcp HOST:PORT | --serial PATH) [--id N] [--save-prs FILE] "
                         "[--load-prs FILE] [--save-unt FILE] [--store SLOT:NAME] [--recall N] [--levels N] "
                         "[--load-unt FILE] [--timeout SECONDS]\n"
                         "  the actions run in this order; --load-unt ends with the device's restart\n"
                         "  --timeout: the whole run's deadline (default 20), one second more per level line\n");
    return 2;
}

bool ParseOptions(int argc, char **argv, Options &o)
{
    const bool taken = ForEachOption(argc, argv, [&o](const std::string &a, const char *v) {
        if (a == "--tcp") {
            const std::string hp = v;
            const size_t colon = hp.rfind(':');
            int port = 0;
            if (colon == std::string::npos || !ParseIntOption(hp.c_str() + colon + 1, 1, 65535, port))
                return false;
            o.tcpHost = hp.substr(0, colon);
            o.tcpPort = uint16_t(port);
        } else if (a == "--serial") {
            o.serialPath = v;
        } else if (a == "--id") {
            if (!ParseIntOption(v, LMainLink::kMinDeviceId, LMainLink::kMaxDeviceId, o.id))
                return false;
        } else if (a == "--save-prs") {
            o.savePrs = v;
        } else if (a == "--load-prs") {
            o.loadPrs = v;
        } else if (a == "--save-unt") {
            o.saveUnt = v;
        } else if (a == "--load-unt") {
            o.loadUnt = v;
        } else if (a == "--store") {
            const std::string sn = v;
            const size_t colon = sn.find(':');
            if (colon == std::string::npos || sn.size() - colon - 1 > kPresetNameSize ||
                !ParseIntOption(sn.substr(0, colon).c_str(), 1, 20, o.storeSlot))
                return false;
            o.storeName = sn.substr(colon + 1);
        } else if (a == "--recall") {
            if (!ParseIntOption(v, 0, 20, o.recall))
                return false;
        } else if (a == "--levels") {
            if (!ParseIntOption(v, 0, 100000, o.levels))
                return false;
        } else if (a == "--timeout") {
            if (!ParseIntOption(v, 1, 86400, o.timeoutSeconds))
                return false;
        } else {
            return false;
        }
        return true;
    });
    return taken && o.tcpHost.empty() != o.serialPath.empty();
}

// This tool talks to loopback only.
bool IsLoopback(const std::string &host)
{
    in_addr a{};
    return inet_pton(AF_INET, host.c_str(), &a) == 1 && (ntohl(a.s_addr) >> 24) == 127;
}

std::string LevelText(const LMainLinkUi::LevelDisplay &d)
{
    std::string s = "levels: in";
    for (int v : d.inputSteps)
        s += " " + std::to_string(v);
    s += " out";
    for (int v : d.outputSteps)
        s += " " + std::to_string(v);
    char act[16];
    std::snprintf(act, sizeof act, " act %04X", d.activity);
    return s + act;
}

// Runs the actions one after the other, each when the one before has ended.
class Probe {
public:
    Probe(const Options &o) : opt(o), main(&ui, &factory)
    {
        ui.SetMain(&main);
        ui.onInformation = [this](const std::string &text) {
            std::printf("information: %s\n", text.c_str());
            std::fflush(stdout);
            failed = true;
        };
        // Every level reply is printed once, however closely two follow each other.
        ui.onLevels = [this](const LMainLinkUi::LevelDisplay &d) {
            if (!countingLevels || printedLevels >= opt.levels)
                return;
            ++printedLevels;
            std::printf("%s\n", LevelText(d).c_str());
            std::fflush(stdout);
        };
        main.SetDeviceId(opt.id);
        BuildActions();
        driver.setInterval(5);
        QObject::connect(&driver, &QTimer::timeout, &driver, [this] { Step(); });
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &deadline, [this] {
            std::printf("timeout in step %zu (%s)\n", step, step < actions.size() ? actions[step].name : "end");
            failed = true;
            Finish();
        });
    }

    void Start()
    {
        if (!opt.tcpHost.empty()) {
            factory.SetNetAddress(opt.tcpHost, opt.tcpPort);
            ui.candidates.push_back(LHeadlessUi::NetCandidate(factory));
        } else {
            ui.candidates.push_back(LHeadlessUi::ComCandidate(opt.serialPath));
        }
        // Two scan rounds: a device busy with something else may miss one probe.
        ui.candidates.push_back(ui.candidates.front());
        deadline.start(opt.timeoutSeconds * 1000 + opt.levels * 1000);
        driver.start();
        // Offline, the link button prepares the network candidate and scans.
        if (!opt.tcpHost.empty() && !factory.DiscoverDevices()) {
            std::printf("cannot start connecting to %s:%u\n", opt.tcpHost.c_str(), opt.tcpPort);
            failed = true;
            Finish();
            return;
        }
        main.skbMenuLinkClick();
    }

    bool Failed() const { return failed; }

private:
    // One action: what starts it (nothing for the handshake, which the scan
    // runs), when it has ended, and the line that says so.
    struct Action {
        const char *name;
        std::function<void()> start;
        std::function<bool()> ended;
        std::function<void()> report;
        bool closesLink = false; // it ends with the link closed
    };

    bool Settled() const
    {
        return main.GetSequence() == LMainLink::Sequence::None && main.GetAfterLoadStep() == 0 && !ui.busyVisible;
    }

    void BuildActions()
    {
        actions.push_back({"handshake and upload", [] {},
                           [this] { return main.ShowsOnline() && ui.pageRefreshes > 0 && Settled(); },
                           [this] {
                               std::printf("online: device %d, preset %s \"%s\"\n", opt.id,
                                           ui.presetNumberLabel.c_str(), ui.presetNameLabel.c_str());
                           }});
        if (!opt.savePrs.empty())
            actions.push_back({"save preset file",
                               [this] {
                                   ui.saveNames.push_back(opt.savePrs);
                                   main.SavePresetFile();
                               },
                               [] { return true; },
                               [this] {
                                   std::printf("saved preset file %s\n",
                                               LMainLink::SaveFileName(opt.savePrs, LMainLinkUi::FileKind::Preset).c_str());
                               }});
        if (!opt.loadPrs.empty())
            actions.push_back({"load preset file",
                               [this] {
                                   ui.openNames.push_back(opt.loadPrs);
                                   main.OpenClick();
                               },
                               [this] { return Settled(); },
                               [this] { std::printf("loaded preset file %s\n", opt.loadPrs.c_str()); }});
        if (!opt.saveUnt.empty())
            actions.push_back({"upload unit",
                               [this] {
                                   ui.saveNames.push_back(opt.saveUnt);
                                   main.UploadUnit();
                               },
                               // the unit file is written 300 ms after the upload ended
                               [this] { return ui.saveNames.empty() && Settled(); },
                               [this] {
                                   std::printf("saved unit file %s\n",
                                               LMainLink::SaveFileName(opt.saveUnt, LMainLinkUi::FileKind::Unit).c_str());
                               }});
        if (opt.storeSlot > 0)
            actions.push_back({"store preset",
                               [this] {
                                   uint8_t name[kPresetNameSize];
                                   std::fill(name, name + kPresetNameSize, uint8_t(' '));
                                   std::copy(opt.storeName.begin(), opt.storeName.end(), name);
                                   main.StorePreset(opt.storeSlot - 1, name);
                               },
                               [this] { return Settled(); },
                               [this] { std::printf("stored preset %d\n", opt.storeSlot); }});
        if (opt.recall >= 0)
            actions.push_back({"recall preset",
                               [this] {
                                   refreshesBefore = ui.pageRefreshes;
                                   main.RecallPreset(opt.recall);
                               },
                               [this] { return Settled() && ui.pageRefreshes > refreshesBefore; },
                               [this] { std::printf("recalled preset %d\n", opt.recall); }});
        if (opt.levels > 0)
            actions.push_back({"levels", [this] { countingLevels = true; },
                               [this] { return printedLevels >= opt.levels; }, [] {}});
        if (!opt.loadUnt.empty())
            actions.push_back({"download unit",
                               [this] {
                                   ui.openNames.push_back(opt.loadUnt);
                                   main.DownloadUnit();
                               },
                               // the device restarts with what it was given, and the link closes
                               [this] { return !main.HasLink() && Settled(); },
                               [this] { std::printf("downloaded unit file %s\n", opt.loadUnt.c_str()); },
                               true});
    }

    void Step()
    {
        // A sequence cut short, or a link that broke, ends the run at once with its error.
        if (!failed && !ui.busyInterruptions.empty()) {
            std::printf("interrupted: %s\n", ui.busyInterruptions.front().c_str());
            failed = true;
        } else if (!failed && !main.GetLastLinkError().empty()) {
            std::printf("link broken: %s\n", main.GetLastLinkError().c_str());
            failed = true;
        }
        if (failed || ui.scanFailed) {
            failed = true;
            Finish();
            return;
        }
        // An action needs the link it was started on: one that closed
        // without a reason of its own went offline.
        if (step > 0 && step < actions.size() && !actions[step].closesLink && !main.HasLink()) {
            std::printf("offline in step %zu (%s)\n", step, actions[step].name);
            failed = true;
            Finish();
            return;
        }
        while (step < actions.size()) {
            Action &a = actions[step];
            if (!started) {
                started = true;
                a.start();
                if (failed) // the action reported its failure at once
                    break;
            }
            if (!a.ended())
                break;
            a.report();
            ++step;
            started = false;
        }
        if (step >= actions.size() && !failed)
            Finish();
        std::fflush(stdout);
    }

    void Finish()
    {
        driver.stop();
        deadline.stop();
        main.CloseLink();
        QCoreApplication::exit(failed ? 1 : 0);
    }

    Options opt;
    LHeadlessUi ui;
    LSysLinkFactory factory;
    LMainLink main;
    QTimer driver, deadline;
    std::vector<Action> actions;
    size_t step = 0;
    bool started = false;
    bool countingLevels = false;
    int printedLevels = 0;
    int refreshesBefore = 0;
    bool failed = false;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Options opt;
    if (!ParseOptions(argc, argv, opt))
        return Usage();
    if (!opt.tcpHost.empty() && !IsLoopback(opt.tcpHost)) {
        std::fprintf(stderr, "linkprobe: only loopback addresses (127.x.x.x) are allowed\n");
        return 2;
    }
    Probe probe(opt);
    QTimer::singleShot(0, [&probe] { probe.Start(); });
    const int rc = app.exec();
    return rc != 0 || probe.Failed() ? 1 : 0;
}
