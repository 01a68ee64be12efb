/*
 * Records each watched component whose removal notification arrives, so Freed can answer
 * afterwards by pointer comparison alone.
 */
#include "FreeWatch.h"

#include <algorithm>

bool TFreeWatch::Freed(const TComponent *C) const
{
    return std::find(FFreed.begin(), FFreed.end(), C) != FFreed.end();
}

void TFreeWatch::Notification(TComponent *AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove)
        FFreed.push_back(AComponent);
}
