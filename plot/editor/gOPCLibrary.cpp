/*
 * Binds the program to the OPC support library, a shared module loaded by file name whose entry
 * points are looked up by name on every call. Each wrapper turns Qt values into the library's C
 * structs, makes the call, then reads the library's last error text and throws it as an Exception
 * when it is not empty. A signal's or group's callbacks live in a context owned by signals_ or
 * groups_ under the library's handle. The library gets only an integer key to that context, and
 * each callback it delivers is resolved through the key and run on the UI thread. Removing the
 * handle drops the context, and its destructor retires the key.
 */
#include "gOPCLibrary.h"

#include "Exceptions.h"
#include "HandlerGuard.h"
#include "ModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <map>
#include <mutex>

namespace {

// A string argument and the UTF-8 bytes it points into.
struct Utf8 {
    // Get points into bytes, so a Utf8 must outlive the library call it feeds; the call sites keep
    // them as locals across the call.
    QByteArray bytes;
    explicit Utf8(const QString &s) : bytes(s.toUtf8()) {}
    TqOpcString Get() const { return {bytes.constData(), static_cast<int32_t>(bytes.size())}; }
};

QString FromOpc(const TqOpcString &s)
{
    // A null pointer or a length of zero or less gives an empty QString, not a read.
    return s.data && s.length > 0 ? QString::fromUtf8(s.data, s.length) : QString();
}

// Runs Fire on the UI thread: now when called there, else posted.
void OnUiThread(std::function<void()> Fire)
{
    QCoreApplication *app = QCoreApplication::instance();
    // With no application object there is no event loop to post to, so Fire runs at once on the
    // calling thread.
    if (!app || QThread::currentThread() == app->thread()) {
        GuardHandler("OPC callback", QString(), Fire);
        return;
    }
    // Fire is copied into the posted lambda and queued on the application object, so it runs later
    // in the UI thread's event loop.
    QMetaObject::invokeMethod(app, [Fire] { GuardHandler("OPC callback", QString(), Fire); }, Qt::QueuedConnection);
}

// The contexts of the library's callbacks by the key it holds for each: a
// key, never an address, goes to the library, so that a delivery for a
// subscription or group removed meanwhile (from a handler the library's
// own delivery reached, say) finds nothing rather than freed memory.
// Deliveries may come from the library's threads.
template <class C>
class TContextKeys {
public:
    void *Enter(const std::shared_ptr<C> &Context)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Keys start at 1 and only grow, so a key is never a null pointer and none is reused:
        // Enter, Enter gives 1, then 2.
        const quintptr key = ++last_;
        // Only a weak_ptr is kept, so the registry never keeps a context alive; the owning map
        // does that.
        contexts_[key] = Context;
        return reinterpret_cast<void *>(key);
    }
    void Leave(void *Key)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Erasing a key that is not present does nothing, so a second Leave is harmless.
        contexts_.erase(reinterpret_cast<quintptr>(Key));
    }
    std::weak_ptr<C> Find(void *Key) const
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto it = contexts_.find(reinterpret_cast<quintptr>(Key));
        // An unknown or retired key yields an empty weak_ptr, whose lock later gives null.
        return it == contexts_.end() ? std::weak_ptr<C>() : it->second;
    }

private:
    // Mutable so that the const Find can still lock.
    mutable std::mutex mutex_;
    quintptr last_ = 0;
    std::map<quintptr, std::weak_ptr<C>> contexts_;
};

// Never freed: a binding that is a static of its own may go after it.
template <class C>
TContextKeys<C> &KeysOf()
{
    static auto *keys = new TContextKeys<C>;
    return *keys;
}

} // namespace

// Callback state for one signal, held by signals_ under its handle; posted deliveries hold it only
// weakly.
struct TgOPCLibrary::SignalContext {
    std::function<void()> newData;
    void *key = nullptr;
    ~SignalContext() { KeysOf<SignalContext>().Leave(key); }
    static void Trampoline(void *key) noexcept
    {
        try {
            // The key is looked up on the library's thread, but the weak pointer is locked only
            // when the posted lambda runs, so a signal removed between the two is skipped.
            std::weak_ptr<SignalContext> weak = KeysOf<SignalContext>().Find(key);
            OnUiThread([weak] {
                if (auto self = weak.lock(); self && self->newData)
                    self->newData();
            });
        } catch (...) {
            // nothing may unwind into the library
        }
    }
};

// Same scheme as SignalContext, with one handler before and one after each group update.
struct TgOPCLibrary::GroupContext {
    std::function<void(int)> before, after;
    void *key = nullptr;
    ~GroupContext() { KeysOf<GroupContext>().Leave(key); }
    static void Call(void *key, int32_t handle, bool isBefore) noexcept
    {
        try {
            std::weak_ptr<GroupContext> weak = KeysOf<GroupContext>().Find(key);
            OnUiThread([weak, handle, isBefore] {
                if (auto self = weak.lock()) {
                    auto &f = isBefore ? self->before : self->after;
                    if (f)
                        f(handle);
                }
            });
        } catch (...) {
        }
    }
    // Before and After have the plain signature the library takes and differ only in which handler
    // Call picks.
    static void Before(void *key, int32_t handle) noexcept { Call(key, handle, true); }
    static void After(void *key, int32_t handle) noexcept { Call(key, handle, false); }
};

TgOPCLibrary::TgOPCLibrary(const QString &FileName) : fileName_(FileName)
{
    // A name with no '/' is left to the loader's search; a path is accepted only when absolute.
    // Example: "libx.so" and "/opt/libx.so" load, "lib/libx.so" or an empty name loads nothing and
    // LibraryMissing stays true.
    const bool bare = !FileName.contains(u'/');
    if (!FileName.isEmpty() && (bare || QDir::isAbsolutePath(FileName)))
        module_ = std::make_unique<TModuleLoader>(FileName.toStdString());
}

TgOPCLibrary::~TgOPCLibrary() = default;

bool TgOPCLibrary::LibraryMissing() const
{
    // True also when a module object exists but failed to load.
    return !module_ || !module_->Loaded();
}

void TgOPCLibrary::CheckLibrary() const
{
    if (LibraryMissing())
        throw Exception(QStringLiteral("Tarvex OPC DLL Not Found."));
}

void *TgOPCLibrary::Entry(const char *Name) const
{
    CheckLibrary();
    void *entry = nullptr;
    // A missing entry point throws, naming the function and the file.
    if (!module_->GetProcedure(Name, entry) || !entry)
        throw Exception(QStringLiteral("Function \"%1\" not found in \"%2\".").arg(QLatin1String(Name), fileName_));
    return entry;
}

QString TgOPCLibrary::GetLastCallErrorString()
{
    // Unlike Entry, this never throws: with no library or no such function it reports no error, so
    // CheckCallError then passes.
    if (LibraryMissing())
        return {};
    void *entry = nullptr;
    if (!module_->GetProcedure("GetLastCallErrorString", entry) || !entry)
        return {};
    TqOpcString message{nullptr, 0};
    reinterpret_cast<TqGetLastCallErrorString>(entry)(&message);
    return FromOpc(message);
}

void TgOPCLibrary::CheckCallError()
{
    const QString message = GetLastCallErrorString();
    // An empty message means the last call succeeded.
    if (!message.isEmpty())
        throw Exception(message);
}

// Resolve, call, check: the call's return value is discarded, and the do/while makes the macro a
// single statement.
#define TQ_OPC_CALL(Type, Name, ...)                                                                               \
    do {                                                                                                           \
        auto fn = reinterpret_cast<Type>(Entry(Name));                                                             \
        fn(__VA_ARGS__);                                                                                           \
        CheckCallError();                                                                                          \
    } while (false)

int TgOPCLibrary::SignalAdd(const QString &ComputerName, const QString &ServerName, const QString &ItemName,
                            const QString &GroupName, int UpdateRate, bool Suspended, int VarType,
                            std::function<void()> NewData)
{
    auto context = std::make_shared<SignalContext>();
    context->newData = std::move(NewData);
    // Registered before the call so a delivery made during SignalAdd already finds its context; if
    // the call throws, the local shared_ptr dies and its destructor retires the key.
    context->key = KeysOf<SignalContext>().Enter(context);
    const Utf8 computer(ComputerName), server(ServerName), item(ItemName), group(GroupName);
    int32_t handle = 0;
    TQ_OPC_CALL(TqSignalAdd, "SignalAdd", &handle, computer.Get(), server.Get(), item.Get(), group.Get(), UpdateRate,
                Suspended ? 1 : 0, static_cast<uint16_t>(VarType), &SignalContext::Trampoline, context->key);
    // Stored only after the call succeeded, keyed by the handle the library returned.
    signals_[handle] = std::move(context);
    return handle;
}

void TgOPCLibrary::CallRemoving(const char *Name, int Handle, const std::function<void()> &Disarm)
{
    try {
        TQ_OPC_CALL(TqHandleCall, Name, Handle);
    } catch (...) {
        // The caller counts the subscription or group gone (and may be freed
        // next): whatever the library still delivers for it goes nowhere.
        Disarm();
        // Rethrown after disarming, so the caller still sees the library's error.
        throw;
    }
}

void TgOPCLibrary::SignalRemove(int Handle)
{
    const auto it = signals_.find(Handle);
    // Taken before the call so the disarm lambda can still reach the context when the call throws.
    const std::shared_ptr<SignalContext> context = it != signals_.end() ? it->second : nullptr;
    CallRemoving("SignalRemove", Handle, [&] {
        if (context)
            context->newData = nullptr;
    });
    // Dropping the map's reference destroys the context, which retires its key; posted deliveries
    // then lock nothing.
    signals_.erase(Handle);
}

void TgOPCLibrary::SignalSuspend(int Handle) { TQ_OPC_CALL(TqHandleCall, "SignalSuspend", Handle); }
void TgOPCLibrary::SignalResume(int Handle) { TQ_OPC_CALL(TqHandleCall, "SignalResume", Handle); }
void TgOPCLibrary::SignalGetDataNow(int Handle) { TQ_OPC_CALL(TqHandleCall, "SignalGetDataNow", Handle); }

bool TgOPCLibrary::SignalGetActive(int Handle)
{
    uint8_t v = 0;
    TQ_OPC_CALL(TqSignalGetFlag, "SignalGetActive", Handle, &v);
    return v != 0;
}

bool TgOPCLibrary::SignalGetUpdateSuspended(int Handle)
{
    uint8_t v = 0;
    TQ_OPC_CALL(TqSignalGetFlag, "SignalGetUpdateSuspended", Handle, &v);
    return v != 0;
}

void TgOPCLibrary::SignalSendData(int Handle, const QVariant &Value)
{
    // tqoEmpty is what an invalid QVariant (UnknownType) sends.
    TqOpcValue v{tqoEmpty, 0, 0, {nullptr, 0}};
    // Declared outside the switch so the string bytes stay valid until the library call below.
    QByteArray text;
    switch (Value.typeId()) {
    case QMetaType::UnknownType: break;
    case QMetaType::Bool: v.type = tqoBool; v.integerValue = Value.toBool() ? 1 : 0; break;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Char: case QMetaType::UChar:
        v.type = tqoInteger;
        v.integerValue = Value.toLongLong();
        break;
    case QMetaType::Double: case QMetaType::Float: v.type = tqoDouble; v.doubleValue = Value.toDouble(); break;
    default:
        // Types not listed, including QString and ULongLong, go as their toString text, e.g.
        // QVariant(quint64(7)) is sent as "7".
        text = Value.toString().toUtf8();
        v.type = tqoString;
        v.stringValue = {text.constData(), static_cast<int32_t>(text.size())};
        break;
    }
    TQ_OPC_CALL(TqSignalSendData, "SignalSendData", Handle, &v);
}

QVariant TgOPCLibrary::SignalGetData(int Handle)
{
    // Strings the library hands out last only until its next call: convert
    // before asking for the error text.
    TqOpcValue v{tqoEmpty, 0, 0, {nullptr, 0}};
    // Called through Entry rather than TQ_OPC_CALL so the value is converted before
    // CheckCallError.
    reinterpret_cast<TqSignalGetData>(Entry("SignalGetData"))(Handle, &v);
    QVariant result;
    switch (v.type) {
    case tqoBool: result = QVariant(v.integerValue != 0); break;
    case tqoInteger: result = QVariant(static_cast<qlonglong>(v.integerValue)); break;
    case tqoDouble: result = QVariant(v.doubleValue); break;
    case tqoString: result = QVariant(FromOpc(v.stringValue)); break;
    // An unknown or empty type gives an invalid QVariant.
    default: break;
    }
    CheckCallError();
    return result;
}

TDateTime TgOPCLibrary::SignalGetTimeStamp(int Handle)
{
    double t = 0;
    TQ_OPC_CALL(TqSignalGetTimeStamp, "SignalGetTimeStamp", Handle, &t);
    return t;
}

int TgOPCLibrary::SignalGetQuality(int Handle)
{
    uint16_t q = 0;
    TQ_OPC_CALL(TqSignalGetQuality, "SignalGetQuality", Handle, &q);
    return q;
}

int TgOPCLibrary::GroupAdd(const QString &Name, const QString &ComputerName, const QString &ServerName,
                           std::function<void(int)> BeforeUpdate, std::function<void(int)> AfterUpdate, int UpdateRate)
{
    auto context = std::make_shared<GroupContext>();
    context->before = std::move(BeforeUpdate);
    context->after = std::move(AfterUpdate);
    context->key = KeysOf<GroupContext>().Enter(context);
    const Utf8 name(Name), computer(ComputerName), server(ServerName);
    int32_t handle = 0;
    TQ_OPC_CALL(TqGroupAdd, "GroupAdd", &handle, name.Get(), computer.Get(), server.Get(), &GroupContext::Before,
                &GroupContext::After, context->key, UpdateRate);
    // Like SignalAdd: the context is stored only once GroupAdd succeeded.
    groups_[handle] = std::move(context);
    return handle;
}

void TgOPCLibrary::GroupDelete(int Handle)
{
    const auto it = groups_.find(Handle);
    const std::shared_ptr<GroupContext> context = it != groups_.end() ? it->second : nullptr;
    // On failure both handlers are cleared so later deliveries for this group reach nothing.
    CallRemoving("GroupDelete", Handle, [&] {
        if (context)
            context->before = context->after = nullptr;
    });
    groups_.erase(Handle);
}

void TgOPCLibrary::GroupResume(int Handle) { TQ_OPC_CALL(TqHandleCall, "GroupResume", Handle); }
void TgOPCLibrary::GroupSuspend(int Handle) { TQ_OPC_CALL(TqHandleCall, "GroupSuspend", Handle); }

void TgOPCLibrary::GroupSetUpdateRate(int Handle, int UpdateRate)
{
    TQ_OPC_CALL(TqGroupSetUpdateRate, "GroupSetUpdateRate", Handle, UpdateRate);
}

void TgOPCLibrary::CloseAllServerConnections() { TQ_OPC_CALL(TqNoArguments, "CloseAllServerConnections"); }

int TgOPCLibrary::ServerConnectionGetCount()
{
    // Not through TQ_OPC_CALL because the count is needed before the error check.
    auto fn = reinterpret_cast<TqServerConnectionGetCount>(Entry("ServerConnectionGetCount"));
    const int count = fn();
    CheckCallError();
    return count;
}

QString TgOPCLibrary::ServerConnectionGetName(int Index)
{
    TqOpcString name{nullptr, 0};
    reinterpret_cast<TqServerConnectionGetName>(Entry("ServerConnectionGetName"))(&name, Index);
    // Converted before CheckCallError, as the library's strings do not outlast its next call.
    const QString text = FromOpc(name);
    CheckCallError();
    return text;
}

bool TgOPCLibrary::ManagerCreated()
{
    void *entry = nullptr;
    // Optional entry point: no library or no such function gives false instead of throwing.
    if (LibraryMissing() || !module_->GetProcedure("ManagerCreated", entry) || !entry)
        return false;
    const bool result = reinterpret_cast<TqManagerCreated>(entry)() != 0;
    CheckCallError();
    return result;
}

void TgOPCLibrary::ManagerDestroyed()
{
    void *entry = nullptr;
    // Optional too: silently does nothing when the library or the function is absent.
    if (LibraryMissing() || !module_->GetProcedure("ManagerDestroyed", entry) || !entry)
        return;
    reinterpret_cast<TqNoArguments>(entry)();
    CheckCallError();
}

TgOPCLibrary &OPCLibrary()
{
    // The program-wide binding, built on first use and used wherever no library was injected.
    static TgOPCLibrary library(QStringLiteral("libtarvexopc.so"));
    return library;
}
