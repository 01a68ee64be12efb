#pragma once
// The session of linkprobe: the editor's own connection logic without
// windows, connected to one device, then the requested actions one after the
// other, each once the one before has ended. Every information text the editor
// would show, and every step done, is said as a line.
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "LHeadlessUi.h"
#include "LMainLink.h"
#include "LSysLinkFactory.h"

struct ProbeOptions {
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
    std::string trafficLog; // file for the traffic log, each line behind its time
};

// The options as linkprobe's command line gives them; false for anything else.
bool ParseProbeOptions(int argc, char **argv, ProbeOptions &o);
extern const char kProbeUsage[];
// This tool talks to loopback only.
bool IsLoopback(const std::string &host);

class ProbeSession {
public:
    // `say` gets each line; `finished` is called once, with true when every
    // action succeeded.
    ProbeSession(const ProbeOptions &o, std::function<void(const std::string &)> say,
                 std::function<void(bool ok)> finished);
    ~ProbeSession();
    void Start();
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

    bool Settled() const;
    void BuildActions();
    void Step();
    void Finish();
    void Say(const char *format, ...);

    ProbeOptions opt;
    std::function<void(const std::string &)> say;
    std::function<void(bool)> finished;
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
    bool over = false;
    std::FILE *traffic = nullptr;
};
