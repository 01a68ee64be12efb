#pragma once
#include "OutlivesCall.h"

#include <QString>
#include <exception>
#include <functional>
#include <memory>

// Every call from Qt into the layer (widget events, paints, signals of the
// standard widgets, timer ticks) runs its body through GuardHandler:
//  - an exception thrown there stops at the guard and goes to the exception
//    reporter, so that the Qt event loop never sees one;
//  - while a guarded body runs, an object of the layer that is freed (a
//    control's widget, a window, a timer, a menu, a released form) is only
//    put aside: Qt, or a frame of ours beneath, may still run for it. As
//    with Qt's deferred delete, it goes once control is back at the loop
//    level where it was freed, past the event that was being delivered
//    there: a newer loop (a modal window, a question) that a handler opens
//    and leaves does not take it, and what is freed inside such a loop goes
//    while that loop still runs. An object made before the loop it is freed
//    in (the bodies beneath the loop may run for it) waits for the level it
//    was made at.

// Called with "<What> of <Name> failed: <message>" for each exception a
// guard stops; none set: the text goes to the Qt warning log.
using TExceptionEvent = std::function<void(const QString &Message)>;
void SetExceptionReporter(TExceptionEvent Reporter);

// True while a guarded body runs (on the UI thread).
bool InsideHandler();

class QObject;
// Deletes Object at once when nothing of Qt or ours may run for it (no
// guarded body runs and no TDeletionHold lives); otherwise puts it aside as
// above. Every object the layer frees that Qt may be delivering an event to
// goes through here.
void DeleteOutsideHandler(QObject *Object);
// True while what DeleteOutsideHandler is given is put aside.
bool DeletionDeferred();
// Puts Object aside as above even where nothing runs for it now: for an
// object that may not go at once (the parent of one being deleted), in place
// of deleteLater, which a loop a handler runs would honour under that handler.
void DeleteAfterHandlers(QObject *Object);
// Runs Free once control is back at the current loop level, past the event
// being delivered (the rule above, with no object to hide): a form's Release.
void FreeAfterHandlers(std::function<void()> Free);
// Records Object as made at the current loop level (see above); objects not
// recorded count as made before any loop.
void NoteMadeHere(QObject *Object);

// Held around a Qt call that may reach a handler and that Qt goes on with
// afterwards (a widget hidden, disabled, reparented or focused, a window
// activated: the focus moves), when it is made outside any guarded body:
// what is freed meanwhile waits for the hold as for a guarded body.
class TDeletionHold {
public:
    TDeletionHold();
    ~TDeletionHold();
    TDeletionHold(const TDeletionHold &) = delete;
    TDeletionHold &operator=(const TDeletionHold &) = delete;

private:
    const int level_;
};

// Held while a modal loop of the layer runs (a modal form, a question): it
// is one loop level deeper. A form's window put aside meanwhile hides at
// once, as the loop may last; elsewhere it shows until it goes, so that a
// press under way in it still finds it for the release.
class TModalLoopScope {
public:
    TModalLoopScope();
    ~TModalLoopScope();
    TModalLoopScope(const TModalLoopScope &) = delete;
    TModalLoopScope &operator=(const TModalLoopScope &) = delete;
};
bool InsideModalLoop();

namespace HandlerGuardDetail {
// A guarded body begins at the current loop level (returned) and ends there.
int Enter() noexcept;
void Leave(int Level) noexcept;
void Report(const char *What, const QString &Name, const char *Message) noexcept;
} // namespace HandlerGuardDetail

// Runs Body; returns false when it threw (the exception is reported). Name
// is taken by value: Body may free the object it names.
template <typename F>
bool GuardHandler(const char *What, QString Name, F &&Body) noexcept
{
    struct Frame {
        const int level = HandlerGuardDetail::Enter();
        ~Frame() { HandlerGuardDetail::Leave(level); }
    } frame;
    try {
        Body();
        return true;
    } catch (const std::exception &e) {
        HandlerGuardDetail::Report(What, Name, e.what());
    } catch (...) {
        HandlerGuardDetail::Report(What, Name, nullptr);
    }
    return false;
}
