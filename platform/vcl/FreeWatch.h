#pragma once
#include "Component.h"

#include <vector>

// Tells which of the components it watches were freed: for those that keep
// no alive token (controls have theirs, see TControl::Outlives).
class TFreeWatch : public TComponent {
public:
    TFreeWatch() : TComponent(nullptr) {}
    void Watch(TComponent *C) { C->FreeNotification(this); }
    bool Freed(const TComponent *C) const;

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    std::vector<const TComponent *> FFreed;
};

// Runs Call, which may reach a handler that frees Component, and answers
// whether Component outlived it.
template <class F>
bool ComponentOutlivesCall(TComponent *Component, F &&Call)
{
    TFreeWatch watch;
    watch.Watch(Component);
    Call();
    return !watch.Freed(Component);
}
