#pragma once
#include <memory>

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
