#include "HandlerGuard.h"

#include "QuestionsOver.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <QtDebug>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {
TExceptionEvent &Reporter()
{
    static TExceptionEvent reporter;
    return reporter;
}

int depth = 0; // guarded bodies running
int holds = 0;
int loopLevel = 0; // modal loops of the layer running
// Guarded bodies and holds running, by the loop level each began at.
std::vector<int> &FramesAt()
{
    static std::vector<int> frames;
    return frames;
}

// The loop level an object was made at, and the one it waits for while put aside.
constexpr char kMadeAt[] = "tq62MadeAtLoopLevel";
constexpr char kWaitsFor[] = "tq62WaitsForLoopLevel";

// Something put aside: an object to delete, or a free to run (object null).
struct TWaiting {
    QPointer<QObject> object;
    std::function<void()> free;
    int level;
};
// What is put aside, by the loop level it waits for: it goes once no
// guarded body or hold of that level or a deeper one runs.
std::vector<std::vector<TWaiting>> &WaitingFor()
{
    static std::vector<std::vector<TWaiting>> waiting;
    return waiting;
}
size_t waitingCount = 0; // in all the levels of WaitingFor

bool FramesFrom(int Level)
{
    const std::vector<int> &frames = FramesAt();
    for (size_t l = size_t(Level); l < frames.size(); ++l)
        if (frames[l] > 0)
            return true;
    return false;
}

void Wait(TWaiting Waiting)
{
    std::vector<std::vector<TWaiting>> &waiting = WaitingFor();
    if (waiting.size() <= size_t(Waiting.level))
        waiting.resize(size_t(Waiting.level) + 1);
    if (Waiting.object)
        Waiting.object->setProperty(kWaitsFor, Waiting.level);
    waiting[size_t(Waiting.level)].push_back(std::move(Waiting));
    ++waitingCount;
}

// Does what is let go whose level no frame runs at any more; the rest (a
// frame of its level began meanwhile) waits again.
void Settle(std::vector<TWaiting> Batch)
{
    for (TWaiting &w : Batch) {
        if (FramesFrom(w.level)) {
            Wait(std::move(w));
        } else if (w.free) {
            std::function<void()> free = std::move(w.free);
            free();
        } else {
            delete w.object.data();
        }
    }
}

// Carries what is let go as a deferred delete of Qt's own, posted where it
// was let go: Qt takes it once control is back at that loop and past the
// event under way, never in a newer loop.
class TSettler : public QObject {
public:
    explicit TSettler(std::vector<TWaiting> Batch) : batch_(std::move(Batch)) { Pending().push_back(this); }
    ~TSettler() override
    {
        std::vector<TSettler *> &pending = Pending();
        pending.erase(std::remove(pending.begin(), pending.end(), this), pending.end());
        Settle(std::move(batch_));
    }
    // Posted and not yet taken: still held, not lost, when the program ends first.
    static std::vector<TSettler *> &Pending()
    {
        static std::vector<TSettler *> pending;
        return pending;
    }

private:
    std::vector<TWaiting> batch_;
};

void Post(std::vector<TWaiting> Batch)
{
    (new TSettler(std::move(Batch)))->deleteLater();
}

// Puts aside until no frame of Level or deeper runs; none runs now: it goes
// past the event under way.
void PutAside(TWaiting Waiting)
{
    if (FramesFrom(Waiting.level)) {
        Wait(std::move(Waiting));
        return;
    }
    std::vector<TWaiting> batch;
    batch.push_back(std::move(Waiting));
    Post(std::move(batch));
}

// The loop level a free of Object waits for: the current one, or the one it
// was made at when older, or the one a child of it put aside waits for.
int LevelFor(QObject *Object)
{
    const QVariant made = Object->property(kMadeAt);
    int level = std::min(loopLevel, made.isValid() ? made.toInt() : 0);
    if (level == 0)
        return 0;
    for (QObject *child : Object->findChildren<QObject *>()) {
        const QVariant waits = child->property(kWaitsFor);
        if (waits.isValid())
            level = std::min(level, waits.toInt());
    }
    return level;
}

int EnterLevel()
{
    std::vector<int> &frames = FramesAt();
    if (frames.size() <= size_t(loopLevel))
        frames.resize(size_t(loopLevel) + 1);
    ++frames[size_t(loopLevel)];
    return loopLevel;
}

// The last frame of Level ended: what waits for a level no frame runs at or
// beneath any more goes (a loop may run with no frame beneath it, opened by
// the program itself); AtOnce, and no frame at all runs, it goes now.
void LeaveLevel(int Level, bool AtOnce)
{
    std::vector<int> &frames = FramesAt();
    if (--frames[size_t(Level)] > 0 || waitingCount == 0)
        return;
    int from = Level;
    while (from > 0 && frames[size_t(from) - 1] == 0)
        --from;
    std::vector<TWaiting> batch;
    std::vector<std::vector<TWaiting>> &waiting = WaitingFor();
    for (size_t l = size_t(from); l < waiting.size(); ++l) {
        std::move(waiting[l].begin(), waiting[l].end(), std::back_inserter(batch));
        waiting[l].clear();
    }
    if (batch.empty())
        return;
    waitingCount -= batch.size();
    if (AtOnce && !DeletionDeferred())
        Settle(std::move(batch));
    else
        Post(std::move(batch));
}
} // namespace

void SetExceptionReporter(TExceptionEvent Reporter_)
{
    Reporter() = std::move(Reporter_);
}

bool InsideHandler()
{
    return depth > 0;
}

bool DeletionDeferred()
{
    return depth > 0 || holds > 0;
}

void DeleteOutsideHandler(QObject *Object)
{
    if (!Object)
        return;
    if (!DeletionDeferred()) {
        delete Object;
        return;
    }
    PutAside({Object, nullptr, LevelFor(Object)});
    // Put aside, a window shows no more, and a question asked over it ends
    // as it would with the window gone (Qt frees a widget's children with it).
    if (auto *w = qobject_cast<QWidget *>(Object)) {
        w->hide();
        EndQuestionsOver(w);
    }
}

void DeleteAfterHandlers(QObject *Object)
{
    if (Object)
        PutAside({Object, nullptr, LevelFor(Object)});
}

void FreeAfterHandlers(std::function<void()> Free)
{
    PutAside({nullptr, std::move(Free), loopLevel});
}

void NoteMadeHere(QObject *Object)
{
    if (Object && loopLevel > 0)
        Object->setProperty(kMadeAt, loopLevel);
}

int HandlerGuardDetail::Enter() noexcept
{
    ++depth;
    return EnterLevel();
}

void HandlerGuardDetail::Leave(int Level) noexcept
{
    --depth;
    LeaveLevel(Level, false); // Qt is still delivering the event the body ran in
}

TDeletionHold::TDeletionHold() : level_((++holds, EnterLevel())) {}

TDeletionHold::~TDeletionHold()
{
    // Outside any guarded body, the Qt call held is over: nothing runs for
    // what waits any more (inside one, the body's end lets it go).
    --holds;
    LeaveLevel(level_, true);
}

TModalLoopScope::TModalLoopScope()
{
    ++loopLevel;
}

TModalLoopScope::~TModalLoopScope()
{
    --loopLevel;
}

bool InsideModalLoop()
{
    return loopLevel > 0;
}

void HandlerGuardDetail::Report(const char *What, const QString &Name, const char *Message) noexcept
{
    try {
        QString text = QStringLiteral("%1 of %2 failed: %3")
                           .arg(QLatin1String(What), Name.isEmpty() ? QStringLiteral("(unnamed)") : Name,
                                Message ? QString::fromUtf8(Message) : QStringLiteral("unknown exception"));
        if (Reporter())
            Reporter()(text);
        else
            qWarning("%s", qPrintable(text));
    } catch (...) {
        qWarning("%s: an exception reporter failed", What);
    }
}
