#include "HandlerGuard.h"

#include "QuestionsOver.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QtDebug>

#include <utility>
#include <vector>

namespace {
TExceptionEvent &Reporter()
{
    static TExceptionEvent reporter;
    return reporter;
}

int holds = 0;
int modalLoops = 0;
// Given to DeleteOutsideHandler while a guarded body ran or a hold lived.
std::vector<QPointer<QObject>> &Waiting()
{
    static std::vector<QPointer<QObject>> waiting;
    return waiting;
}
void DeleteWaiting()
{
    for (const QPointer<QObject> &object : std::exchange(Waiting(), {}))
        delete object.data();
}

// Deleted by Qt as a deferred delete, once the event it was posted in is
// over; a loop that a guarded body (or a Qt call under a hold) runs may take
// it early: then what waits stays, for the body's own end to post another.
class TSettler;
TSettler *settler = nullptr; // the one posted, while Qt has not taken it
class TSettler : public QObject {
public:
    ~TSettler() override
    {
        settler = nullptr; // what the deletions below free may post another
        if (!DeletionDeferred())
            DeleteWaiting();
    }
};

} // namespace

int HandlerGuardDetail::depth = 0;

void SetExceptionReporter(TExceptionEvent Reporter_)
{
    Reporter() = std::move(Reporter_);
}

bool InsideHandler()
{
    return HandlerGuardDetail::depth > 0;
}

bool DeletionDeferred()
{
    return InsideHandler() || holds > 0;
}

void DeleteOutsideHandler(QObject *Object)
{
    if (!Object)
        return;
    if (!DeletionDeferred()) {
        delete Object;
        return;
    }
    Waiting().emplace_back(Object);
    // Put aside, a window shows no more, and a question asked over it ends
    // as it would with the window gone (Qt frees a widget's children with it).
    if (auto *w = qobject_cast<QWidget *>(Object)) {
        w->hide();
        EndQuestionsOver(w);
    }
}

void DeleteAfterHandlers(QObject *Object)
{
    if (!Object)
        return;
    Waiting().emplace_back(Object);
    HandlerGuardDetail::Settle();
}

void HandlerGuardDetail::Settle() noexcept
{
    // Qt is still delivering the event the outermost body ran in: what waits
    // goes with a deferred delete posted now, once Qt is past that event.
    if (DeletionDeferred() || Waiting().empty() || settler)
        return;
    settler = new TSettler;
    settler->deleteLater();
}

TDeletionHold::TDeletionHold()
{
    ++holds;
}

TDeletionHold::~TDeletionHold()
{
    // Outside any guarded body, the Qt call held is over: nothing runs for
    // what waits any more (inside one, the body's end lets it go).
    if (--holds == 0 && !InsideHandler())
        DeleteWaiting();
}

TModalLoopScope::TModalLoopScope()
{
    ++modalLoops;
}

TModalLoopScope::~TModalLoopScope()
{
    --modalLoops;
}

bool InsideModalLoop()
{
    return modalLoops > 0;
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
