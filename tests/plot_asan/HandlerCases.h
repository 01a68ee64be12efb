#pragma once
// The cases that free something from a handler: each names the handler
// member it assigns (as the catalogue names it, "Class::OnName"), builds
// what the handler is told of, assigns the handler and raises it as the
// user or the program does. The runner frees one of the scene's victims
// from the handler's first call and checks that the event ends without
// touching it (the sanitizer build stops the case at a read or write of
// freed memory) and that what stays takes the user's input and paints.
#include "HandlerCallers.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TForm;

using THook = std::function<void()>;

// What a case made: the things a handler may free, each by its role. The
// first is the object whose handler it is; the last is the root, which
// holds the others (freeing it frees everything).
class TScene {
public:
    TScene() = default;
    TScene(const TScene &) = delete;
    TScene &operator=(const TScene &) = delete;

    void Victim(std::string Role, std::function<void()> Free) { victims_.push_back({std::move(Role), std::move(Free)}); }
    // Forms and other top-level windows whose widgets must be gone once
    // the scene ended (deleted later from a handler, they go once the event
    // loop has them).
    void Watch(QWidget *Window) { windows_.emplace_back(Window); }

    // What the user does with what stayed, after an event whose handler
    // freed a victim other than the root (more input, a paint); and how what
    // stays is freed at the end.
    std::function<void()> Rest, Release;

    // The case's own state for this run (what Build made, for Hook and Raise).
    template <class T>
    T &Make()
    {
        auto state = std::make_shared<T>();
        state_ = state;
        return *state;
    }
    template <class T>
    T &Get() const
    {
        return *static_cast<T *>(state_.get());
    }

    int VictimCount() const { return int(victims_.size()); }
    const std::string &Role(int Index) const { return victims_[size_t(Index)].Role; }
    // Frees the victim; the roles freed are remembered.
    void Free(int Index);
    bool Freed(const std::string &Role) const;
    bool RootFreed() const { return !victims_.empty() && victims_.back().Freed; }
    // Runs Rest unless the root went, then Release, then lets the windows go.
    void Finish();

private:
    struct TVictim {
        std::string Role;
        std::function<void()> FreeIt;
        bool Freed = false;
    };
    std::vector<TVictim> victims_;
    std::vector<QPointer<QWidget>> windows_;
    std::shared_ptr<void> state_;
    bool finished_ = false;
};

struct THandlerCase {
    std::string Handler; // "Class::OnName", the class that declares the member
    std::string Way;     // how this case raises it
    std::function<void(TScene &)> Build;
    std::function<void(TScene &, const THook &Fire)> Hook;
    std::function<void(TScene &)> Raise;
    // The library does not raise the handler this way, by design (a member
    // kept for the stored files' sake, say): the case checks that it stays
    // silent.
    bool NeverRaised = false;
};

// Handler members that are the library's own wiring, set by the library
// itself and not a program's to set (their declarations say so): outside
// what the library promises of its handlers, they get no case.
bool IsLibraryWiring(const std::string &Qualified);

// Adds cases to the program's registry; called from static initialisers.
bool RegisterHandlerCases(std::vector<THandlerCase> Cases);
const std::vector<THandlerCase> &HandlerCases();
// The cases that set Handler ("Class::OnName"), in the registry's order.
std::vector<const THandlerCase *> CasesOf(const std::string &Handler);

// What one run of a case found.
struct TCaseRun {
    bool Built = false;   // the scene was made (false: a failure was reported)
    bool Reached = false; // the handler was called
    int Victims = 0;      // the scene's victim count
    std::vector<TCallFrame> Callers; // the call sites of the handler's first call
};

// Runs Case once, freeing the victim of index Victim (none when negative)
// from the handler's first call; later calls do nothing.
TCaseRun RunHandlerCase(const THandlerCase &Case, int Victim);
