/*
 * A 28x28 design-time control that owns a list of OPC groups, creating each in the library binding
 * and forwarding the library's before and after update callbacks to OnBeforeGroupUpdate and
 * OnAfterGroupUpdate under the group's name. The groups are streamed as a "Groups" collection;
 * reading one clears the list and re-adds every group, which connects each to the library at once
 * when it is present. Construction asks the library whether this is the first manager, and only
 * that one calls ManagerDestroyed on destruction, after its groups are removed with errors
 * swallowed. One explorer window is shared by all managers.
 */
#include "gOPCManager.h"

#include "Application.h"
#include "ImageList.h"
#include "gOPCArtwork.h"
#include "gOPCExplorer.h"

#include "Exceptions.h"
#include "Pen.h"
#include "TypInfo.h"
#include "gOPCLibrary.h"

#include <memory>

namespace {

// The stream form of a group: its four values, all writable.
class TgOPCGroupStream : public TPersistent {
public:
    // Public so WriteGroups and ReadGroups copy fields directly; the accessors exist only for the
    // published-property table.
    QString Name, ComputerName, OPCServerName;
    int UpdateRate = 0;
    QString GetName() const { return Name; }
    void SetName(const QString &v) { Name = v; }
    QString GetComputerName() const { return ComputerName; }
    void SetComputerName(const QString &v) { ComputerName = v; }
    QString GetOPCServerName() const { return OPCServerName; }
    void SetOPCServerName(const QString &v) { OPCServerName = v; }
    int GetUpdateRate() const { return UpdateRate; }
    void SetUpdateRate(int v) { UpdateRate = v; }
    const TPublishedClass *PublishedClass() const override
    {
        // Built once and shared by every instance.
        static const TPublishedClass info =
            TPublishedBuilder<TgOPCGroupStream>()
                .String("Name", &TgOPCGroupStream::GetName, &TgOPCGroupStream::SetName)
                .String("ComputerName", &TgOPCGroupStream::GetComputerName, &TgOPCGroupStream::SetComputerName)
                .String("OPCServerName", &TgOPCGroupStream::GetOPCServerName, &TgOPCGroupStream::SetOPCServerName)
                .Integer("UpdateRate", &TgOPCGroupStream::GetUpdateRate, &TgOPCGroupStream::SetUpdateRate)
                .Build();
        return &info;
    }
};

} // namespace

void TgOPCGroupObject::SetUpdateRate(int Value)
{
    // An unchanged rate makes no library call.
    if (Value == FUpdateRate)
        return;
    FUpdateRate = Value;
    library_->GroupSetUpdateRate(FDLLGroupHandle, Value);
}

void TgOPCGroupObject::Resume()
{
    library_->GroupResume(FDLLGroupHandle);
}

void TgOPCGroupObject::Suspend()
{
    library_->GroupSuspend(FDLLGroupHandle);
}

TgOPCManager::TgOPCManager(TComponent *AOwner, TgOPCLibrary *Library)
    : TCustomControl(AOwner), library_(Library)
{
    // False when the library or its ManagerCreated entry is absent, so such a manager never calls
    // ManagerDestroyed.
    FFirstInstance = this->Library().ManagerCreated();
    explorer_ = nullptr;
    FImageList = new TCustomImageList(this);
    // One 24x24 image, drawn at (2,2) by Paint, leaves a 2-pixel border inside the fixed 28x28
    // bounds.
    FImageList->SetWidth(24);
    FImageList->SetHeight(24);
    FImageList->Add(OPCArtwork::ManagerImage());
    SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks, csReplicatable});
    TCustomControl::SetBounds(Left(), Top(), 28, 28);
    SetVisible(false);
}

TgOPCManager::~TgOPCManager()
{
    // The window goes with a manager rather than at the application's end.
    delete explorer_;
    explorer_ = nullptr;
    // Teardown mode keeps a library error from escaping the destructor.
    GroupClear(true);
    if (FFirstInstance) {
        try {
            Library().ManagerDestroyed();
        } catch (...) {
            // teardown never fails
        }
    }
}

TgOPCLibrary &TgOPCManager::Library() const
{
    // An injected library wins; otherwise the program-wide one.
    return library_ ? *library_ : OPCLibrary();
}

int TgOPCManager::GroupAdd(const QString &Name, const QString &ComputerName, const QString &OPCServerName,
                           int UpdateRate)
{
    auto group = std::make_unique<TgOPCGroupObject>();
    group->library_ = &Library();
    group->FName = Name;
    group->FComputerName = ComputerName;
    group->FOPCServerName = OPCServerName;
    group->FUpdateRate = UpdateRate;
    // Without the library the group is still listed, just with no library handle, so GroupDelete
    // later skips the library call.
    if (!Library().LibraryMissing())
        group->FDLLGroupHandle = Library().GroupAdd(
            Name, ComputerName, OPCServerName,
            // The library may deliver an update after a handler of an
            // earlier one freed the manager: it then reaches nothing.
            [this, alive = std::weak_ptr<bool>(aliveToken_)](int h) {
                // The weak token fails to lock once the manager's token is gone, and a false flag
                // stops delivery as well; an unknown handle gives an empty name.
                if (const auto a = alive.lock(); a && *a && OnBeforeGroupUpdate)
                    OnBeforeGroupUpdate(this, NameOfHandle(h));
            },
            [this, alive = std::weak_ptr<bool>(aliveToken_)](int h) {
                if (const auto a = alive.lock(); a && *a && OnAfterGroupUpdate)
                    OnAfterGroupUpdate(this, NameOfHandle(h));
            },
            UpdateRate);
    groups_.push_back(std::move(group));
    // The new group is last, so its index is count minus one.
    return GetGroupCount() - 1;
}

void TgOPCManager::GroupDelete(int Index)
{
    TgOPCGroupObject *g = GetGroup(Index);
    const int handle = g->FDLLGroupHandle;
    groups_.erase(groups_.begin() + Index); // gone from the list even when the library objects
    // A zero handle means no library group was made, so there is nothing to delete there.
    if (handle != 0)
        Library().GroupDelete(handle);
}

void TgOPCManager::GroupClear(bool Teardown)
{
    while (!groups_.empty()) {
        if (!Teardown) {
            // Outside teardown the first library error propagates and ends the loop, leaving the
            // later groups listed.
            GroupDelete(0);
            continue;
        }
        try {
            GroupDelete(0);
        } catch (...) {
            // a library error must not escape the destructor
        }
    }
}

TgOPCGroupObject *TgOPCManager::GetGroup(int Index) const
{
    // Any index outside 0..count-1 throws rather than reading past the vector.
    if (Index < 0 || Index >= GetGroupCount())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return groups_[static_cast<size_t>(Index)].get();
}

int TgOPCManager::GetGroupIndex(const QString &Name) const
{
    for (int i = 0; i < GetGroupCount(); ++i)
        if (groups_[static_cast<size_t>(i)]->FName.compare(Name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TgOPCManager::NameOfHandle(int Handle) const
{
    for (const auto &g : groups_)
        if (g->FDLLGroupHandle == Handle)
            return g->FName;
    // An unknown handle gives an empty name, which is what the update events then receive.
    return {};
}

void TgOPCManager::CloseAllServerConnections()
{
    Library().CloseAllServerConnections();
}

void TgOPCManager::SetBounds(int ALeft, int ATop, int, int)
{
    // Width and height are ignored: the control is always 28x28.
    TCustomControl::SetBounds(ALeft, ATop, 28, 28);
}

void TgOPCManager::Paint()
{
    TCanvas *c = Canvas();
    const int w = Width(), h = Height();
    c->Pen()->SetColor(clBtnHighlight);
    // Highlight on the top and left edges, shadow on the right and bottom, for a raised look.
    c->Polyline({{0, h - 1}, {0, 0}, {w - 1, 0}});
    c->Pen()->SetColor(clBtnShadow);
    c->Polyline({{w - 1, 1}, {w - 1, h - 1}, {0, h - 1}});
    FImageList->Draw(c, 2, 2, 0, Enabled());
}

// Static, so all managers share one explorer window.
TgOPCExplorerForm *TgOPCManager::explorer_ = nullptr;

void TgOPCManager::ExplorerShow()
{
    // Created on first show, owned by Application, then refreshed from this manager's library on
    // every show.
    if (!explorer_)
        explorer_ = new TgOPCExplorerForm(Application);
    explorer_->Refresh(Library());
    explorer_->Show();
}

void TgOPCManager::DefineProperties(TFiler *Filer)
{
    Filer->DefineProperty(
        QStringLiteral("Groups"), [this](TReader *r) { ReadGroups(r); }, [this](TWriter *w) { WriteGroups(w); },
        GetGroupCount() > 0);
}

void TgOPCManager::WriteGroups(TWriter *Writer)
{
    // Layout: vaCollection, then per group a list holding its four properties, then a closing end
    // of list.
    Writer->WriteValue(vaCollection);
    for (const auto &g : groups_) {
        TgOPCGroupStream s;
        s.Name = g->FName;
        s.ComputerName = g->FComputerName;
        s.OPCServerName = g->FOPCServerName;
        s.UpdateRate = g->FUpdateRate;
        Writer->WriteListBegin();
        WritePersistentProperties(Writer, &s);
        Writer->WriteListEnd();
    }
    Writer->WriteListEnd();
}

void TgOPCManager::ReadGroups(TReader *Reader)
{
    // Existing groups go first; a library error here aborts the read.
    GroupClear();
    // A value other than a collection ends the read with the list left empty.
    if (Reader->ReadValue() != vaCollection)
        return;
    while (!Reader->EndOfList()) {
        TgOPCGroupStream s;
        Reader->ReadListBegin();
        Reader->ReadProperties(&s);
        // Each streamed group goes through GroupAdd, so it is created in the library now when the
        // library is present.
        GroupAdd(s.Name, s.ComputerName, s.OPCServerName, s.UpdateRate);
    }
    Reader->ReadListEnd();
}
