#pragma once
#include "CM_MCS_CMD.h"
#include "LCmd.h"
#include "LMainLink.h"
#include "PumpEvents.h"

#include <memory>

// For the programs that drive the editor's connection logic against a
// device. Runs the event loop until the device has received every frame that
// the editor sent for what happened so far: once no transfer waits for an
// acknowledgement and the loop is quiet (no timer or posted event left to
// queue more), a poll goes out behind those frames, and the device answers it
// after them; should a transfer have started meanwhile (an answer can start
// an upload), the same again once it is over. False when the link closed or
// the loop never went quiet. A test that counts the frames at the device
// reads them then: none is still on its way, none comes from a later step.
inline bool AllSentArrived(LMainLink &link)
{
    const auto idle = [&] {
        return link.GetSequence() == LMainLink::Sequence::None && link.GetTransferState() == 0;
    };
    for (;;) {
        if (!PumpUntil([&] { return idle() || !link.IsOnline(); }) || !link.IsOnline() || !PumpUntilQuiet(50))
            return false;
        if (!idle())
            continue;
        // An acknowledgement moves a waiting transfer on: the poll goes only to an idle link.
        const auto answered = std::make_shared<bool>(false);
        link.SendCommand(CM_MCS_CMD(link.GetDeviceId(), CMD_POLL), true);
        link.CallWhenAnswered([answered] { *answered = true; });
        if (!PumpUntil([&] { return *answered || !link.HasLink(); }) || !*answered)
            return false;
        if (idle())
            return true;
    }
}
