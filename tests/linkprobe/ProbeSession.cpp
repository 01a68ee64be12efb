/*
 * Runs a headless session of the main link against one device, reached by TCP or a serial path.
 * The parsed options choose a list of actions, and a 5 ms timer steps through them. Each action
 * has a start, an end test polled on every step, and a report; the next action starts only after
 * the current one has ended and reported. UI hooks print through Say and may set the shared failed
 * flag. Any failure, a lost link, a failed scan or the overall deadline leads to Finish, which
 * stops both timers, closes the link and calls the done callback once.
 */
#include "ProbeSession.h"

#include <QCoreApplication>

#include <arpa/inet.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "ToolOptions.h"

namespace {

// Lists the input steps, then the output steps, then the activity as at least four hex digits.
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

} // namespace

const char kProbeUsage[] =
    "usage: linkprobe (--tcp HOST:PORT | --serial PATH) [--id N] [--save-prs FILE] "
    "[--load-prs FILE] [--save-unt FILE] [--store SLOT:NAME] [--recall N] [--levels N] "
    "[--load-unt FILE] [--timeout SECONDS] [--traffic-log FILE]\n"
    "  the actions run in this order; --load-unt ends with the device's restart\n"
    "  --timeout: the whole run's deadline (default 20), one second more per level line\n"
    "  --traffic-log: the link's traffic log, each line behind the steady clock's\n"
    "    milliseconds (CLOCK_MONOTONIC) at which the link made it (a frame: as it left)\n";

bool ParseProbeOptions(int argc, char **argv, ProbeOptions &o)
{
    // The lambda returns false for an unknown option or a value out of range, which makes the
    // whole parse fail.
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
            // For SLOT:NAME, the slot must be 1 to 20 and the name at most kPresetNameSize bytes,
            // e.g. "3:Stage" gives slot 3 and name "Stage". An empty name passes.
            if (colon == std::string::npos || sn.size() - colon - 1 > kPresetNameSize ||
                !ParseIntOption(sn.substr(0, colon).c_str(), 1, 20, o.storeSlot))
                return false;
            o.storeName = sn.substr(colon + 1);
        } else if (a == "--recall") {
            // Recall accepts 0, unlike the store slot.
            if (!ParseIntOption(v, 0, 20, o.recall))
                return false;
        } else if (a == "--levels") {
            if (!ParseIntOption(v, 0, 100000, o.levels))
                return false;
        } else if (a == "--timeout") {
            if (!ParseIntOption(v, 1, 86400, o.timeoutSeconds))
                return false;
        } else if (a == "--traffic-log") {
            o.trafficLog = v;
        } else {
            return false;
        }
        return true;
    });
    // Exactly one of --tcp and --serial must be given.
    return taken && o.tcpHost.empty() != o.serialPath.empty();
}

bool IsLoopback(const std::string &host)
{
    in_addr a{};
    return inet_pton(AF_INET, host.c_str(), &a) == 1 && (ntohl(a.s_addr) >> 24) == 127;
}

ProbeSession::ProbeSession(const ProbeOptions &o, std::function<void(const std::string &)> sayLine,
                           std::function<void(bool)> done)
    : opt(o), say(std::move(sayLine)), finished(std::move(done)), main(&ui, &factory)
{
    ui.SetMain(&main);
    // An information message fails the run. The run goes on until the next Step sees the flag and
    // finishes.
    ui.onInformation = [this](const std::string &text) {
        Say("information: %s", text.c_str());
        failed = true;
    };
    // Each failed connect attempt, and a link that broke, says why, whatever
    // the scan does next.
    ui.onLinkFailure = [this](const std::string &why) { Say("link failed: %s", why.c_str()); };
    // Every level reply is printed once, however closely two follow each other.
    ui.onLevels = [this](const LMainLinkUi::LevelDisplay &d) {
        // Levels are printed only once the levels action has started, and only up to the requested
        // count; other replies are dropped.
        if (!countingLevels || printedLevels >= opt.levels)
            return;
        ++printedLevels;
        Say("%s", LevelText(d).c_str());
    };
    if (!opt.trafficLog.empty()) {
        // A log that cannot be opened is reported but does not fail the run. In that case traffic
        // stays null and no line handler is set.
        traffic = std::fopen(opt.trafficLog.c_str(), "w");
        if (!traffic)
            Say("cannot write the traffic log %s", opt.trafficLog.c_str());
    }
    if (traffic) {
        ui.trafficLogVisible = true;
        ui.onTrafficLine = [this](const std::string &line, int64_t madeUs) {
            // madeUs is microseconds, written as milliseconds with three decimals, e.g. 1234567
            // prints "1234.567".
            std::fprintf(traffic, "%lld.%03lld %s\n", (long long)(madeUs / 1000), (long long)(madeUs % 1000), line.c_str());
        };
    }
    main.SetDeviceId(opt.id);
    BuildActions();
    driver.setInterval(5);
    QObject::connect(&driver, &QTimer::timeout, &driver, [this] { Step(); });
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &deadline, [this] {
        // Step is past the last action once all actions have ended, hence the name "end".
        Say("timeout in step %zu (%s)", step, step < actions.size() ? actions[step].name : "end");
        failed = true;
        Finish();
    });
}

ProbeSession::~ProbeSession()
{
    if (traffic)
        std::fclose(traffic);
}

void ProbeSession::Start()
{
    if (!opt.tcpHost.empty()) {
        factory.SetNetAddress(opt.tcpHost, opt.tcpPort);
        ui.candidates.push_back(LHeadlessUi::NetCandidate(factory));
    } else {
        ui.candidates.push_back(LHeadlessUi::ComCandidate(opt.serialPath));
    }
    // Two scan rounds: a device busy with something else may miss one probe.
    ui.candidates.push_back(ui.candidates.front());
    // Each level line adds one second, e.g. --timeout 20 --levels 5 allows 25 s.
    deadline.start(opt.timeoutSeconds * 1000 + opt.levels * 1000);
    driver.start();
    // Offline, the link button prepares the network candidate and scans.
    if (!opt.tcpHost.empty() && !factory.DiscoverDevices()) {
        // The early return means no scan is started.
        Say("cannot start connecting to %s:%u", opt.tcpHost.c_str(), opt.tcpPort);
        failed = true;
        Finish();
        return;
    }
    main.skbMenuLinkClick();
}

bool ProbeSession::Settled() const
{
    // No sequence running, no after-load step pending, and the busy indicator hidden; most end
    // tests wait for this.
    return main.GetSequence() == LMainLink::Sequence::None && main.GetAfterLoadStep() == 0 && !ui.busyVisible;
}

void ProbeSession::BuildActions()
{
    // The first action starts nothing, since the scan begun in Start does the handshake. It ends
    // once the link shows online, the page has refreshed at least once, and the session is
    // settled.
    actions.push_back({"handshake and upload", [] {},
                       [this] { return main.ShowsOnline() && ui.pageRefreshes > 0 && Settled(); },
                       [this] {
                           Say("online: device %d, preset %s \"%s\"", opt.id, ui.presetNumberLabel.c_str(),
                               ui.presetNameLabel.c_str());
                       }});
    if (!opt.savePrs.empty())
        actions.push_back({"save preset file",
                           [this] {
                               // The name is queued for the UI's save prompt before SavePresetFile
                               // asks for it.
                               ui.saveNames.push_back(opt.savePrs);
                               main.SavePresetFile();
                           },
                           [] { return true; },
                           [this] {
                               Say("saved preset file %s",
                                   LMainLink::SaveFileName(opt.savePrs, LMainLinkUi::FileKind::Preset).c_str());
                           }});
    if (!opt.loadPrs.empty())
        actions.push_back({"load preset file",
                           [this] {
                               ui.openNames.push_back(opt.loadPrs);
                               main.OpenClick();
                           },
                           [this] { return Settled(); },
                           [this] { Say("loaded preset file %s", opt.loadPrs.c_str()); }});
    if (!opt.saveUnt.empty())
        actions.push_back({"upload unit",
                           [this] {
                               ui.saveNames.push_back(opt.saveUnt);
                               main.UploadUnit();
                           },
                           // the unit file is written 300 ms after the upload ended
                           [this] { return ui.saveNames.empty() && Settled(); },
                           [this] {
                               Say("saved unit file %s",
                                   LMainLink::SaveFileName(opt.saveUnt, LMainLinkUi::FileKind::Unit).c_str());
                           }});
    if (opt.storeSlot > 0)
        actions.push_back({"store preset",
                           [this] {
                               uint8_t name[kPresetNameSize];
                               // The name is padded with spaces to kPresetNameSize; the parser
                               // capped its length, so the copy fits. The slot is 1-based on the
                               // command line and 0-based for StorePreset.
                               std::fill(name, name + kPresetNameSize, uint8_t(' '));
                               std::copy(opt.storeName.begin(), opt.storeName.end(), name);
                               main.StorePreset(opt.storeSlot - 1, name);
                           },
                           [this] { return Settled(); },
                           [this] { Say("stored preset %d", opt.storeSlot); }});
    if (opt.recall >= 0)
        actions.push_back({"recall preset",
                           [this] {
                               // The refresh count is taken before the recall, so the end test
                               // waits for a refresh that came after it.
                               refreshesBefore = ui.pageRefreshes;
                               main.RecallPreset(opt.recall);
                           },
                           [this] { return Settled() && ui.pageRefreshes > refreshesBefore; },
                           [this] { Say("recalled preset %d", opt.recall); }});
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
                           [this] { Say("downloaded unit file %s", opt.loadUnt.c_str()); },
                           true});
}

void ProbeSession::Step()
{
    // A sequence cut short, or a link that broke, ends the run at once with its error.
    if (!failed && !ui.busyInterruptions.empty()) {
        Say("interrupted: %s", ui.busyInterruptions.front().c_str());
        failed = true;
    } else if (!failed && !main.GetLastLinkError().empty()) {
        Say("link broken: %s", main.GetLastLinkError().c_str());
        failed = true;
    }
    if (!failed && ui.scanFailed)
        Say("no device found");
    if (failed || ui.scanFailed) {
        // A failed scan also sets failed, so the done callback reports failure.
        failed = true;
        Finish();
        return;
    }
    // An action needs the link it was started on: one that closed
    // without a reason of its own went offline.
    if (step > 0 && step < actions.size() && !actions[step].closesLink && !main.HasLink()) {
        Say("offline in step %zu (%s)", step, actions[step].name);
        failed = true;
        Finish();
        return;
    }
    while (step < actions.size()) {
        Action &a = actions[step];
        // The started flag keeps an action's start from running twice while its end test is polled
        // on later steps.
        if (!started) {
            started = true;
            a.start();
            if (failed) // the action reported its failure at once
                break;
        }
        // Several actions may complete in one step when their end tests already hold.
        if (!a.ended())
            break;
        a.report();
        ++step;
        started = false;
    }
    // A failure set by an action's start breaks the loop without finishing here; the next step's
    // failure check calls Finish.
    if (step >= actions.size() && !failed)
        Finish();
}

void ProbeSession::Finish()
{
    // The timers stop and the link closes on every call, but the over flag lets the done callback
    // run only the first time.
    driver.stop();
    deadline.stop();
    main.CloseLink();
    if (over)
        return;
    over = true;
    if (finished)
        finished(!failed);
}

void ProbeSession::Say(const char *format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts a longer line to 511 characters.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (say)
        say(line);
}
