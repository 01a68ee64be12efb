/*
 * Wraps one HID interface over hidraw through HidApi. It keeps a synchronous handle opened on
 * demand under FLock, separate read and write handles, and cached attributes, preparsed data and
 * strings. While the device is checked out, has a data handler and has read/write access, a reader
 * thread reads on the read handle and calls PostData or PostDataError. Post queues each item in a
 * shared Inbox and sends one WM_HID_REPORTS message per batch to a message window; on the UI
 * thread, DeliverPending drains the queue into the data and error handlers. The reader must be
 * halted before the read handle closes. The destructor keeps the controller's list and counts in
 * step.
 */
#include "THidDevice.h"

#include "HidApi.h"
#include "HidError.h"
#include "THidDeviceController.h"
#include "THidDeviceReadThread.h"

#include "WindowMessage.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <cerrno>
#include <cstring>

// Held by shared_ptr, so DeliverPending keeps the queue alive even if a handler frees the device
// during the loop.
struct THidDevice::Inbox
{
    struct Item
    {
        // An item carries either an error code or a report, chosen by isError.
        bool isError;
        uint32_t error;
        std::vector<uint8_t> report;
    };
    std::mutex lock;
    std::deque<Item> items;
    // Keeps at most one message outstanding; DeliverPending clears it under the lock when the
    // queue runs empty, so the next Post sends a new message.
    bool posted = false;  // a delivery is on its way to the UI thread
};

namespace {

// Posted by the reader when reports wait for the UI thread.
constexpr uint32_t WM_HID_REPORTS = 0x0400 + 0x48;

// Receives the reader's hand-overs on the UI thread; hand-overs still on
// their way when it is destroyed are dropped with it.
class THidDeviceWindow : public MessageWindow
{
public:
    explicit THidDeviceWindow(std::function<void()> deliver) : deliver_(std::move(deliver)) {}
    void Dispatch(const WindowMessage &m) override
    {
        // Any other message is ignored.
        if (m.msg != WM_HID_REPORTS)
            return;
        // A client handler's exception never crosses the event loop.
        try {
            deliver_();
        } catch (const std::exception &e) {
            qWarning("HID device: %s", e.what());
        } catch (...) {
            qWarning("HID device: unknown exception");
        }
    }

private:
    std::function<void()> deliver_;
};

} // namespace

THidDevice::THidDevice()
{
    // The public constructor always throws; only the controller's private constructor makes
    // devices.
    throw EControllerError(QStringLiteral("Direct creation of a THidDevice object is not allowed"));
}

THidDevice::THidDevice(std::unique_ptr<THidPnPInfo> pnpInfo, THidDeviceController *controller)
    : FMyController(controller), FPnPInfo(std::move(pnpInfo)), FInbox(std::make_shared<Inbox>()),
      FContext(new THidDeviceWindow([this] { DeliverPending(); }))
{
    if (controller) {
        // Sets the handler only: StartThread returns early because the device is not checked out
        // yet.
        SetDataEvent(controller->FDevDataEvent);  // starts nothing: not checked out
        FUnplug = controller->FDevUnplugEvent;
        // The client's data-error handler reaches every device, so failed
        // reads are reported.
        FDataError = controller->FDevDataErrorEvent;
    }
    std::lock_guard<std::recursive_mutex> g(FLock);
    // A device that cannot be opened at all is never built. The constructor ends with the handle
    // closed; later calls reopen it on demand.
    if (!OpenSync())
        throw EControllerError(QStringLiteral("device cannot be opened"));
    // Size is filled in before the call that reads the attributes. A missing GetAttributes entry
    // counts as a failure.
    FAttributes.Size = sizeof(HidAttributes);
    if (!HidApi.GetAttributes || !HidApi.GetAttributes(FHidFileHandle, FAttributes)) {
        CloseFile();
        throw EControllerError(QStringLiteral("device cannot be identified"));
    }
    CloseFile();
}

THidDevice::~THidDevice()
{
    // Handlers are copied before they are cleared, so they can pass to the replacement device.
    THidDataEvent data = FData;
    THidPlugEvent unplug = FUnplug;
    // Stops the reader and empties the inbox before the read handle closes below.
    SetDataEvent(nullptr);
    FUnplug = nullptr;
    CloseFile();
    CloseFileEx(omhRead);
    CloseFileEx(omhWrite);
    if (FPreparsedData && HidApi.FreePreparsedData)
        HidApi.FreePreparsedData(FPreparsedData);
    FPreparsedData = nullptr;

    THidDeviceController *c = FMyController;
    // A device with no controller, or one absent from the list, only frees its own resources.
    int idx = c ? c->IndexOf(this) : -1;
    if (idx < 0)
        return;
    bool wasOut = FIsCheckedOut;
    // The counts move as follows: a plugged-in device that was checked out is replaced and moves
    // from out to in. If the replacement cannot be built, the slot is erased and the count the
    // device was in goes down by one. An unplugged device lowers the unplugged count.
    if (FIsPluggedIn) {
        // A client freed a device it holds: a fresh, checked-in one takes
        // its place.
        THidDevice *fresh = nullptr;
        try {
            // FPnPInfo moves into the replacement, so this device no longer holds it.
            fresh = new THidDevice(std::move(FPnPInfo), c);
        } catch (const EControllerError &) {
            fresh = nullptr;
        }
        if (fresh) {
            fresh->SetDataEvent(data);
            fresh->FUnplug = unplug;
            fresh->FThreadSleepTime = int32_t(FThreadSleepTime);
            c->FList[size_t(idx)] = fresh;
            if (wasOut) {
                --c->FNumCheckedOutDevices;
                ++c->FNumCheckedInDevices;
            }
        } else {
            // It could no longer be opened: it has gone, and leaves the list.
            c->FList.erase(c->FList.begin() + idx);
            if (wasOut)
                --c->FNumCheckedOutDevices;
            else
                --c->FNumCheckedInDevices;
        }
    } else {
        c->FList.erase(c->FList.begin() + idx);
        --c->FNumUnpluggedDevices;
    }
}

bool THidDevice::IsAccessible() const
{
    // A device that is unplugged is never accessible, whatever its other flags.
    return FIsPluggedIn && (FIsCheckedOut || FIsEnumerated);
}

bool THidDevice::OpenSync()
{
    // An open handle is reused; a missing Open entry means failure.
    if (FHidFileHandle >= 0 || !HidApi.Open)
        return FHidFileHandle >= 0;
    const QByteArray path = FPnPInfo ? FPnPInfo->DevicePath().toLocal8Bit() : QByteArray();
    // Read/write access is tried first, and FHasReadWriteAccess records whether it was granted;
    // without it, the reader never starts. The fallback opens the device without access.
    FHidFileHandle = HidApi.Open(path.constData(), HidAccessReadWrite);
    FHasReadWriteAccess = FHidFileHandle >= 0;
    if (FHidFileHandle < 0)
        FHidFileHandle = HidApi.Open(path.constData(), HidAccessNone);
    return FHidFileHandle >= 0;
}

bool THidDevice::OpenFile()
{
    std::lock_guard<std::recursive_mutex> g(FLock);
    // A requested buffer count is applied on open, then the count the device reports is read back
    // and kept. CloseFile zeroes it again.
    if (FHidFileHandle < 0 && IsAccessible() && OpenSync()) {
        uint32_t n = 0;
        if (FNumInputBuffers != 0 && HidApi.SetNumInputBuffers)
            HidApi.SetNumInputBuffers(FHidFileHandle, uint32_t(FNumInputBuffers));
        if (HidApi.GetNumInputBuffers && HidApi.GetNumInputBuffers(FHidFileHandle, n))
            FNumInputBuffers = int32_t(n);
    }
    return FHidFileHandle >= 0;
}

void THidDevice::CloseFile()
{
    std::lock_guard<std::recursive_mutex> g(FLock);
    if (FHidFileHandle >= 0 && HidApi.Close)
        HidApi.Close(FHidFileHandle);
    FHidFileHandle = -1;
    FNumInputBuffers = 0;
}

bool THidDevice::OpenFileEx(THidOpenExMode mode)
{
    if (!IsAccessible() || !HidApi.Open)
        return false;
    const QByteArray path = FPnPInfo->DevicePath().toLocal8Bit();
    if (mode == omhWrite) {
        // Each handle is opened once and then reused until CloseFileEx.
        if (FHidOverlappedWrite < 0)
            FHidOverlappedWrite = HidApi.Open(path.constData(), HidAccessWrite);
        return FHidOverlappedWrite >= 0;
    }
    if (FHidOverlappedRead < 0) {
        FHidOverlappedRead = HidApi.Open(path.constData(), HidAccessRead);
        if (FHidOverlappedRead >= 0) {
            uint32_t n = 0;
            if (FNumOverlappedBuffers != 0 && HidApi.SetNumInputBuffers)
                HidApi.SetNumInputBuffers(FHidOverlappedRead, uint32_t(FNumOverlappedBuffers));
            if (HidApi.GetNumInputBuffers && HidApi.GetNumInputBuffers(FHidOverlappedRead, n))
                FNumOverlappedBuffers = int32_t(n);
        }
    }
    return FHidOverlappedRead >= 0;
}

void THidDevice::CloseFileEx(THidOpenExMode mode)
{
    // A reference to the chosen handle, so one path closes either handle and resets it to -1.
    int &fd = mode == omhRead ? FHidOverlappedRead : FHidOverlappedWrite;
    if (fd < 0)
        return;
    // The reader waits on the read handle: it ends before the handle closes.
    if (mode == omhRead)
        HaltReader();
    if (HidApi.Close)
        HidApi.Close(fd);
    fd = -1;
    if (mode == omhRead)
        FNumOverlappedBuffers = 0;
}

int THidDevice::ReadReport(int fd, uint8_t *report, size_t count, bool usesReportIds, int timeoutMs)
{
    // A missing Read entry or a zero count fails with EINVAL.
    if (!HidApi.Read || count == 0) {
        errno = EINVAL;
        return -1;
    }
    if (usesReportIds)
        return HidApi.Read(fd, report, count, timeoutMs);
    // Below 2 bytes there is no room for the prefixed ID plus data, so nothing is read.
    if (count < 2)
        return 0;
    // hidraw leaves the report ID out when the descriptor declares none.
    int n = HidApi.Read(fd, report + 1, count - 1, timeoutMs);
    if (n > 0) {
        report[0] = 0;
        ++n;
    }
    return n;
}

bool THidDevice::UsesReportIds()
{
    const HidPreparsedData *p = PreparsedData();
    return p && p->UsesReportIds();
}

bool THidDevice::ReadFile(uint8_t *report, uint32_t count, uint32_t &bytesRead)
{
    bytesRead = 0;
    // Called before FLock is taken here; PreparsedData takes the lock itself.
    bool ids = UsesReportIds();
    int fd;
    {
        std::lock_guard<std::recursive_mutex> g(FLock);
        if (!OpenFile())
            return false;
        // The handle is copied under the lock so that the read outside the lock uses a fixed fd.
        fd = FHidFileHandle;
    }
    // The wait is not under the lock, so that writes go on meanwhile.
    int n = ReadReport(fd, report, count, ids, -1);
    if (n < 0)
        return false;
    bytesRead = uint32_t(n);
    return true;
}

bool THidDevice::WriteFile(const uint8_t *report, uint32_t count, uint32_t &bytesWritten)
{
    bytesWritten = 0;
    std::lock_guard<std::recursive_mutex> g(FLock);
    if (!OpenFile() || !HidApi.Write)
        return false;
    // Unlike the read, the write holds FLock for its whole length.
    int n = HidApi.Write(FHidFileHandle, report, count);
    if (n < 0)
        return false;
    bytesWritten = uint32_t(n);
    return true;
}

bool THidDevice::ReadFileEx(uint8_t *report, uint32_t count, int waitMs)
{
    // Zeroed first, so a failed call leaves 0 for HidOverlappedReadResult.
    FOvlReadResult = 0;
    if (!OpenFileEx(omhRead))
        return false;
    int n = ReadReport(FHidOverlappedRead, report, count, UsesReportIds(), waitMs);
    if (n < 0)
        return false;
    FOvlReadResult = uint32_t(n);
    return true;
}

bool THidDevice::WriteFileEx(const uint8_t *report, uint32_t count)
{
    // Zeroed first, so a failed call leaves 0 for HidOverlappedWriteResult.
    FOvlWriteResult = 0;
    if (!OpenFileEx(omhWrite) || !HidApi.Write)
        return false;
    int n = HidApi.Write(FHidOverlappedWrite, report, count);
    if (n < 0)
        return false;
    FOvlWriteResult = uint32_t(n);
    return true;
}

uint32_t THidDevice::HidOverlappedReadResult() const
{
    // A closed handle reports 0 whatever the last count was.
    return FHidOverlappedRead >= 0 ? FOvlReadResult : 0;
}

uint32_t THidDevice::HidOverlappedWriteResult() const
{
    return FHidOverlappedWrite >= 0 ? FOvlWriteResult : 0;
}

bool THidDevice::CancelIO(THidOpenExMode mode)
{
    return (mode == omhRead ? FHidOverlappedRead : FHidOverlappedWrite) >= 0;
}

bool THidDevice::GetFeature(uint8_t *report, uint32_t size)
{
    std::lock_guard<std::recursive_mutex> g(FLock);
    // OpenFile runs before the entry point is checked. GetInputReport and SetOutputReport check
    // the entry first, so they never open the handle without it.
    return OpenFile() && HidApi.GetFeature && HidApi.GetFeature(FHidFileHandle, report, size);
}

bool THidDevice::SetFeature(const uint8_t *report, uint32_t size)
{
    std::lock_guard<std::recursive_mutex> g(FLock);
    return OpenFile() && HidApi.SetFeature && HidApi.SetFeature(FHidFileHandle, report, size);
}

bool THidDevice::GetInputReport(uint8_t *report, uint32_t size)
{
    std::lock_guard<std::recursive_mutex> g(FLock);
    if (!HidApi.GetInputReport || !OpenFile())
        return false;
    return HidApi.GetInputReport(FHidFileHandle, report, size);
}

bool THidDevice::SetOutputReport(const uint8_t *report, uint32_t size)
{
    std::lock_guard<std::recursive_mutex> g(FLock);
    if (!HidApi.SetOutputReport || !OpenFile())
        return false;
    return HidApi.SetOutputReport(FHidFileHandle, report, size);
}

bool THidDevice::FlushQueue()
{
    std::lock_guard<std::recursive_mutex> g(FLock);
    return OpenFile() && HidApi.FlushQueue && HidApi.FlushQueue(FHidFileHandle);
}

bool THidDevice::DeviceIoControl(unsigned long controlCode, void *inBuffer, uint32_t inSize, void *outBuffer,
                                 uint32_t outSize, uint32_t &bytesReturned)
{
    bytesReturned = 0;
    std::lock_guard<std::recursive_mutex> g(FLock);
    if (!OpenFile())
        return false;
    // The kernel's control calls take one buffer, which carries the input
    // and receives the output.
    void *arg = outBuffer ? outBuffer : inBuffer;
    // Input is copied into the output buffer, up to the smaller size; for example, inSize 8 and
    // outSize 4 copy 4 bytes. bytesReturned is then outSize, not a count reported by the call.
    if (outBuffer && inBuffer && outBuffer != inBuffer)
        std::memcpy(outBuffer, inBuffer, std::min(inSize, outSize));
    if (HidrawIoctl(FHidFileHandle, controlCode, arg) < 0)
        return false;
    bytesReturned = outBuffer ? outSize : 0;
    return true;
}

bool THidDevice::GetConfiguration(HidConfiguration &configuration)
{
    // hidraw has no configuration record.
    configuration = HidConfiguration();
    // ENOSYS tells the caller that the call is not supported.
    errno = ENOSYS;
    return false;
}

bool THidDevice::SetConfiguration(const HidConfiguration &)
{
    errno = ENOSYS;
    return false;
}

void THidDevice::SetNumInputBuffers(int32_t count)
{
    std::lock_guard<std::recursive_mutex> g(FLock);
    // Nothing is done when the count is unchanged or the handle cannot be opened. The device may
    // adjust the request; the value read back is the one kept.
    if (count == FNumInputBuffers || !OpenFile())
        return;
    uint32_t n = 0;
    if (HidApi.SetNumInputBuffers)
        HidApi.SetNumInputBuffers(FHidFileHandle, uint32_t(count));
    if (HidApi.GetNumInputBuffers && HidApi.GetNumInputBuffers(FHidFileHandle, n))
        FNumInputBuffers = int32_t(n);
}

void THidDevice::SetNumOverlappedBuffers(int32_t count)
{
    // Same as SetNumInputBuffers, applied to the read handle.
    if (count == FNumOverlappedBuffers || !OpenFileEx(omhRead))
        return;
    uint32_t n = 0;
    if (HidApi.SetNumInputBuffers)
        HidApi.SetNumInputBuffers(FHidOverlappedRead, uint32_t(count));
    if (HidApi.GetNumInputBuffers && HidApi.GetNumInputBuffers(FHidOverlappedRead, n))
        FNumOverlappedBuffers = int32_t(n);
}

QString THidDevice::GetDeviceStringUnicode(int)
{
    // hidraw does not hand out string descriptors by index.
    return QString();
}

std::string THidDevice::GetDeviceStringAnsi(int idx)
{
    // Always empty, since the Unicode version returns an empty string.
    return GetDeviceStringUnicode(idx).toLocal8Bit().toStdString();
}

void THidDevice::CheckOut()
{
    THidDeviceController *c = FMyController;
    // Only a plugged-in, checked-in device with a controller moves. StartThread then starts the
    // reader if a data handler is set.
    if (!c || !FIsPluggedIn || FIsCheckedOut)
        return;
    FIsCheckedOut = true;
    ++c->FNumCheckedOutDevices;
    --c->FNumCheckedInDevices;
    StartThread();
}

const HidPreparsedData *THidDevice::PreparsedData()
{
    std::lock_guard<std::recursive_mutex> g(FLock);
    // Fetched once and cached until the destructor frees it. The synchronous handle is closed
    // right after the fetch.
    if (!FPreparsedData && HidApi.GetPreparsedData && OpenFile()) {
        FPreparsedData = HidApi.GetPreparsedData(FHidFileHandle);
        CloseFile();
    }
    return FPreparsedData;
}

HidCaps THidDevice::Caps()
{
    HidCaps caps;
    const HidPreparsedData *p = PreparsedData();
    // Without preparsed data or a GetCaps entry, default caps are returned.
    if (p && HidApi.GetCaps)
        HidApi.GetCaps(p, caps);
    return caps;
}

QString THidDevice::CachedString(QString &cache, bool (*entry)(int, std::string &))
{
    std::lock_guard<std::recursive_mutex> g(FLock);
    // An empty cache is taken as not read yet, so a device string that comes back empty is read
    // again on each call.
    if (cache.isEmpty() && OpenFile()) {
        std::string s;
        if (entry && entry(FHidFileHandle, s))
            cache = QString::fromUtf8(s.c_str());
        CloseFile();
    }
    return cache;
}

QString THidDevice::VendorName()
{
    return CachedString(FVendorName, HidApi.GetManufacturerString);
}

QString THidDevice::ProductName()
{
    return CachedString(FProductName, HidApi.GetProductString);
}

QString THidDevice::SerialNumber()
{
    // The USB device's serial as the kernel has read it; there is no
    // language list to compare it with.
    return CachedString(FSerialNumber, HidApi.GetSerialNumberString);
}

const TPhysicalDescriptor &THidDevice::PhysicalDescriptor()
{
    // hidraw hands out no physical descriptor: it stays empty.
    return FPhysicalDescriptor;
}

const QStringList &THidDevice::LanguageStrings()
{
    // hidraw hands out no language-ID list: the list stays empty.
    return FLanguageStrings;
}

void THidDevice::SetThreadSleepTime(int32_t ms)
{
    // Both ends are inclusive: 10 and 10000 are accepted, 9 and 10001 are ignored.
    if (ms >= 10 && ms <= 10000)
        FThreadSleepTime = ms;
}

void THidDevice::SetDataEvent(const THidDataEvent &handler)
{
    // A null handler stops the reader, and StartThread then returns at once. A new non-null
    // handler leaves a running reader as it is and starts one only if none runs.
    if (!handler)
        StopThread();
    FData = handler;
    StartThread();
}

void THidDevice::StartThread()
{
    if (!FData || !FIsPluggedIn || !FIsCheckedOut || !FHasReadWriteAccess || FDataThread)
        return;
    // Report length and ID use are taken before the read handle opens; Caps briefly opens the
    // synchronous handle to get them.
    uint16_t length = Caps().InputReportByteLength;
    bool ids = UsesReportIds();
    if (!OpenFileEx(omhRead)) {
        // A failed open reaches the client as a data error: errno, or ENODEV when errno is 0.
        PostDataError(uint32_t(errno ? errno : ENODEV));
        return;
    }
    FDataThread.reset(new THidDeviceReadThread(this, FHidOverlappedRead, length, ids));
    FDataThread->Resume();
}

void THidDevice::HaltReader()
{
    if (FDataThread) {
        // Terminate asks the reader to stop, and WaitFor blocks until its thread has ended.
        FDataThread->Terminate();
        FDataThread->WaitFor();
    }
}

void THidDevice::StopThread()
{
    if (!FDataThread)
        return;
    HaltReader();
    FDataThread.reset();
    // Whatever the reader queued is no one's any more.
    std::lock_guard<std::mutex> g(FInbox->lock);
    // The posted flag is left set; a message still on its way finds the queue empty and clears it.
    FInbox->items.clear();
}

void THidDevice::DoUnplug()
{
    // Closing the read handle halts the reader first.
    CloseFile();
    CloseFileEx(omhRead);
    CloseFileEx(omhWrite);
    FIsPluggedIn = false;
    THidPlugEvent unplug = FUnplug;
    // Cleared before the call, so the handler fires only once even if it re-enters.
    FUnplug = nullptr;
    if (unplug)
        unplug(this);
}

void THidDevice::PostData(const uint8_t *report, size_t count)
{
    // The bytes are copied, so the reader can reuse its buffer.
    Post(false, 0, std::vector<uint8_t>(report, report + count));
}

void THidDevice::PostDataError(uint32_t error)
{
    Post(true, error, {});
}

void THidDevice::Post(bool isError, uint32_t error, std::vector<uint8_t> report)
{
    std::lock_guard<std::mutex> g(FInbox->lock);
    FInbox->items.push_back({isError, error, std::move(report)});
    // Only the first item after a drain sends a message; later items ride on the same delivery.
    if (!FInbox->posted) {
        FInbox->posted = true;
        PostWindowMessage(static_cast<MessageWindow *>(FContext.get()), WM_HID_REPORTS, 0, 0);
    }
}

bool THidDevice::HasQueuedInput() const
{
    std::lock_guard<std::mutex> g(FInbox->lock);
    return !FInbox->items.empty();
}

void THidDevice::DeliverPending()
{
    // A handler may free this device (check-in of an unplugged one); the
    // guard notices, and the loop ends without touching it again.
    QPointer<QObject> alive(FContext.get());
    std::shared_ptr<Inbox> inbox = FInbox;
    for (;;) {
        Inbox::Item item;
        {
            std::lock_guard<std::mutex> g(inbox->lock);
            if (inbox->items.empty()) {
                inbox->posted = false;
                return;
            }
            // The item is taken under the lock and handled outside it, so the reader can keep
            // posting during a handler.
            item = std::move(inbox->items.front());
            inbox->items.pop_front();
        }
        if (item.isError) {
            // The handler is copied before the call, so it may replace itself while running.
            THidDataErrorEvent error = FDataError;
            if (error)
                error(this, item.error);
        } else if (FData && !item.report.empty()) {
            // The first byte of every input report is its ID.
            THidDataEvent data = FData;
            // For example, a report {2, 10, 20} reaches the handler as ID 2 with 2 data bytes.
            // Empty reports, and reports with no handler set, are dropped.
            data(this, item.report[0], item.report.data() + 1, uint16_t(item.report.size() - 1));
        }
        // Checked after every item: once the device is gone, no member is touched again.
        if (!alive)
            return;
    }
}
