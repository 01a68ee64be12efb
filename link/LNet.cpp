/*
 * Network transport: while open, a lost connection fails the link with code 7 and the given
 * phrase. A reply timeout rewrites the pending frame up to the resend count, and the next timeout
 * gives it up.
 */
#include "LNet.h"

LNet::LNet(LinkOwner &o, LinkWriter w, LinkInputProbe unread) : ChunkLinkTransport(o, std::move(w), std::move(unread)) {}

LNet::~LNet() { LNet::Close(); }

void LNet::ConnectionLost(const LinkPhrase &why)
{
    if (IsOpen())
        Fail(LinkErrorConnectionLost, 0, why);
}

void LNet::OnReplyTimeout()
{
    if (resendCounter < resendCount.load()) {
        RewritePending();
        ++resendCounter;
    } else {
        resendCounter = 0;
        GiveUpPending();
    }
}
