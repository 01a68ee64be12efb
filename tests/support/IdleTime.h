#pragma once
// Time that the processes behind a display (its X server, its window manager,
// the programs on it) spent with nothing to do: for a test that drives another
// process through the X server and must tell "it did not happen" from "it has
// not happened yet". A process that waits for the processor counts as busy, so
// a loaded machine lengthens the wait instead of cutting it short.
#include "PumpEvents.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

class IdleTime {
public:
    // Pids of the programs under test; the display's own processes, as
    // tests/support/under-x.sh names them in UNDER_X_PIDS, are added.
    explicit IdleTime(std::vector<qint64> Pids) : pids(std::move(Pids))
    {
        const QString display = QProcessEnvironment::systemEnvironment().value("UNDER_X_PIDS");
        for (const QString &pid : display.split(' ', Qt::SkipEmptyParts))
            pids.push_back(pid.toLongLong());
        clock.start();
        last = Take();
    }
    // Adds the time since the last call when no thread of the processes ran
    // in it: each asleep at both ends, and none switched meanwhile (a thread
    // that ran and slept again has switched).
    void Sample()
    {
        const Snapshot now = Take();
        if (now.asleep && last.asleep && now.switches == last.switches)
            idle += now.at - last.at;
        last = now;
    }
    qint64 Ms() const { return idle; }

private:
    struct Snapshot {
        bool asleep = true;
        qint64 switches = 0, at = 0;
    };
    Snapshot Take()
    {
        Snapshot l;
        for (qint64 pid : pids) {
            const QString tasks = QString("/proc/%1/task").arg(pid);
            for (const QString &tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                QFile stat(tasks + '/' + tid + "/stat"), status(tasks + '/' + tid + "/status");
                if (!stat.open(QIODevice::ReadOnly) || !status.open(QIODevice::ReadOnly))
                    continue; // a thread that has just ended
                // The state follows the command's closing parenthesis.
                const QByteArray s = stat.readAll();
                const qsizetype close = s.lastIndexOf(')');
                const char state = close >= 0 && close + 2 < s.size() ? s[close + 2] : 'R';
                if (state == 'R' || state == 'D')
                    l.asleep = false;
                for (const QByteArray &line : status.readAll().split('\n'))
                    if (line.contains("ctxt_switches:"))
                        l.switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
            }
        }
        l.at = clock.elapsed();
        return l;
    }

    std::vector<qint64> pids;
    QElapsedTimer clock;
    Snapshot last;
    qint64 idle = 0;
};

// Runs the UI event loop until Pred() holds (true) or until the processes have
// spent IdleMs with nothing to do and Pred() still fails (false): what was
// asked of them is done, and it was not this. Pred() may talk to the X server:
// idle time is only sampled between its calls, every few milliseconds, so
// that a program's own timers (a meter read every few hundred) void little
// of it. TimeoutMs bounds a display that never rests.
template <class Pred>
bool PumpUntilOrIdle(Pred pred, std::vector<qint64> Pids, int IdleMs, int TimeoutMs = 120000)
{
    IdleTime idle(std::move(Pids));
    const int slice = std::clamp(IdleMs / 8, 20, 250); // between two calls of Pred()
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (idle.Ms() >= IdleMs || t.elapsed() > TimeoutMs)
            return pred();
        idle.Sample(); // ends the stretch that held Pred()'s calls
        QElapsedTimer s;
        s.start();
        while (s.elapsed() < slice && idle.Ms() < IdleMs) {
            PumpFor(5);
            idle.Sample();
        }
    }
    return true;
}

// Runs the UI event loop until the processes have spent Ms with nothing to do.
inline void PumpUntilIdle(std::vector<qint64> Pids, int Ms)
{
    PumpUntilOrIdle([] { return false; }, std::move(Pids), Ms);
}
