// linkprobe: connects to a TQ-62 through the editor's own connection logic,
// without windows, runs the handshake and the upload, then the requested
// actions, and prints every information text the editor would have shown.
// Exit status 0 only when everything succeeded.
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <string>

#include "ProbeSession.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ProbeOptions opt;
    if (!ParseProbeOptions(argc, argv, opt)) {
        std::fputs(kProbeUsage, stderr);
        return 2;
    }
    if (!opt.tcpHost.empty() && !IsLoopback(opt.tcpHost)) {
        std::fprintf(stderr, "linkprobe: only loopback addresses (127.x.x.x) are allowed\n");
        return 2;
    }
    ProbeSession probe(
        opt,
        [](const std::string &line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        },
        [](bool ok) { QCoreApplication::exit(ok ? 0 : 1); });
    QTimer::singleShot(0, [&probe] { probe.Start(); });
    const int rc = app.exec();
    return rc != 0 || probe.Failed() ? 1 : 0;
}
