#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

// How a USB or network link's worker writes a frame: through the main window
// (TfmMain::UsbWrite, TfmMain::NetWrite), on the worker thread. Returns false
// when the write failed.
using LinkWriter = std::function<bool(const uint8_t *p, size_t n)>;

// Tells, on any thread, whether input for such a link has arrived that the
// main window has not handed to it yet (a socket's unread bytes, reports read
// and not yet delivered): the link's reply timeout waits for them.
using LinkInputProbe = std::function<bool()>;
