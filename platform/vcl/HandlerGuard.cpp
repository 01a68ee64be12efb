#include "HandlerGuard.h"

#include <QObject>
#include <QPointer>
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
// Given to DeleteOutsideHandler while a hold lived.
std::vector<QPointer<QObject>> &Waiting()
{
    static std::vector<QPointer<QObject>> waiting;
    return waiting;
}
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

void DeleteOutsideHandler(QObject *Object)
{
    if (!Object)
        return;
    if (holds > 0)
        Waiting().emplace_back(Object);
    else if (InsideHandler())
        Object->deleteLater();
    else
        delete Object;
}

TDeletionHold::TDeletionHold()
{
    ++holds;
}

TDeletionHold::~TDeletionHold()
{
    if (--holds > 0 || Waiting().empty())
        return;
    for (const QPointer<QObject> &object : std::exchange(Waiting(), {}))
        DeleteOutsideHandler(object);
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
