#pragma once
#include <memory>

// A pointer kept across events to something of a plot's (an object, a
// manager), with that thing's alive token: a handler or a timer of the
// program may free it meanwhile, and Get then answers nullptr.
template <class T>
class TgHeld {
public:
    void Set(T *Value)
    {
        FObject = Value;
        FAlive = Value ? Value->AliveToken() : nullptr;
    }
    // What was set while it lives; nullptr once it went.
    T *Get() const { return FAlive && *FAlive ? FObject : nullptr; }
    // Something was set, living or not.
    bool Held() const { return FObject != nullptr; }

private:
    T *FObject = nullptr;
    std::shared_ptr<const bool> FAlive;
};
