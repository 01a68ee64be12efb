#pragma once
#include <memory>
#include <utility>

// Runs Call and answers whether the object whose token Alive is (true while
// it lives) outlived it: a handler reached from Call may free the object,
// and then nothing of it may be read or written any more.
template <typename F>
bool OutlivesCall(const std::shared_ptr<const bool> &Alive, F &&Call)
{
    const std::shared_ptr<const bool> alive = Alive; // the caller's copy may go with the object
    Call();
    return *alive;
}

// One hold on an object's token across a run of calls that each may free
// it: every call is asked about as by OutlivesCall, without a copy of the
// token (an atomic count) for each. A hold on no token (no object) never
// lives.
class TAliveHold {
public:
    explicit TAliveHold(std::shared_ptr<const bool> Alive) : alive_(std::move(Alive)) {}
    bool Lives() const { return alive_ && *alive_; }
    template <typename F>
    bool OutlivesCall(F &&Call) const
    {
        Call();
        return Lives();
    }

private:
    const std::shared_ptr<const bool> alive_;
};
