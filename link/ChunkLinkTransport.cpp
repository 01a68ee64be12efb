/*
 * Runs a link transport with no device of its own. Open clears leftover received chunks and starts
 * the worker. The owner pushes bytes in with PutReceived, and they are queued only while the link
 * is open. The worker drains them byte by byte into OnByte, and writes through the injected
 * writer.
 */
#include "ChunkLinkTransport.h"

ChunkLinkTransport::ChunkLinkTransport(LinkOwner &o, LinkWriter w, LinkInputProbe unread)
    : LinkTransport(o, kSendBufferSize), writer(std::move(w)), inputProbe(std::move(unread))
{
}

bool ChunkLinkTransport::Open()
{
    if (IsOpen())
        return false;
    received.Clear();
    return StartWorker();
}

void ChunkLinkTransport::Close()
{
    LinkTransport::Close();
    received.Clear();
}

void ChunkLinkTransport::PutReceived(const uint8_t *p, size_t n)
{
    if (IsOpen())
        received.Put(p, n);
}

bool ChunkLinkTransport::DrainReceived()
{
    for (const ByteVector &chunk : received.TakeAll())
        for (uint8_t b : chunk) {
            // On a stop request the rest of the chunks already taken are dropped, not queued
            // again.
            if (Stopping())
                return true;
            OnByte(b);
        }
    return true;
}

// With no writer set, every write fails.
bool ChunkLinkTransport::WriteViaMainWindow(const uint8_t *p, size_t n) { return writer ? writer(p, n) : false; }
