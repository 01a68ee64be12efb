#pragma once
#include "Control.h"

#include <utility>

// As Self->Outlives(Call), and sets OtherLives to whether Other, a second
// control the caller goes on with (none: false), outlived Call too.
template <class F>
bool OutlivesWith(TControl *Self, TControl *Other, bool &OtherLives, F &&Call)
{
    return Self->Outlives([&] {
        OtherLives = false;
        if (Other)
            OtherLives = Other->Outlives(std::forward<F>(Call));
        else
            Call();
    });
}
