/*
 * Binds a plot channel to two OPC items read as one X, Y pair, with an OPC group manager of its
 * own. The constructor wires both managers' callbacks. A group update first clears the
 * delivery-failed flag, and item errors set it during the update. The end of the update calls
 * DeliverPair, which converts both items' values and either hands them to OnPair or shows the
 * plot's error state. Settings forward to item 0, apart from item 1's name, scale and offset, and
 * LetGoOfPlot cuts deliveries off for a channel being freed.
 */
#include "gPlotChannelOPCItems.h"

#include "Exceptions.h"
#include "FloatFormat.h"
#include "gComponent.h"
#include "gOPCItem.h"
#include "gOPCManager.h"

TgPlotChannelOPCItems::TgPlotChannelOPCItems(TComponent *Owner, std::function<void(double, double)> OnPair)
    : FPlot(Owner), FOnPair(std::move(OnPair)), FOPCManager(std::make_unique<TgOPCManager>(nullptr)),
      FOPCItemManager(std::make_unique<TgOPCItemManager>(nullptr))
{
    // Each group update starts with no failure; OnErrorState below marks one that fails before
    // OnAfterGroupUpdate delivers.
    FOPCManager->OnBeforeGroupUpdate = [this](TObject *, const QString &) { FOPCDeliveryFailed = false; };
    FOPCManager->OnAfterGroupUpdate = [this](TObject *, const QString &GroupName) {
        // Delivers only for a group this manager still knows by that name.
        if (FOPCManager->GetGroupIndex(GroupName) >= 0)
            DeliverPair();
    };
    // The items count as designed exactly when the owning plot is.
    FOPCItemManager->OnGetDesigning = [this](TObject *, bool &Designing) { Designing = OPCDesigning(); };
    FOPCItemManager->OnErrorState = [this](bool Error) {
        if (Error)
            FOPCDeliveryFailed = true;
        ShowOPCError(Error);
    };
    // Index 0 is X and index 1 is Y in every pair DeliverPair forms.
    for (int i = 0; i < 2; ++i)
        OPCItem(FOPCItemManager->Add())->SetPropertyName(QStringLiteral("Data"));
}

TgPlotChannelOPCItems::~TgPlotChannelOPCItems()
{
    FOPCItemManager.reset(); // the items unsubscribe before their group goes
    FOPCManager.reset();
}

TgOPCItem *TgPlotChannelOPCItems::OPCItem(int Index) const
{
    return FOPCItemManager->Item(Index);
}

bool TgPlotChannelOPCItems::OPCDesigning() const
{
    // An owner that is not a TgComponent, or no owner at all, never counts as designing.
    auto *plot = dynamic_cast<TgComponent *>(FPlot);
    return plot && plot->IsDesigning();
}

void TgPlotChannelOPCItems::SetOPCLibrary(TgOPCLibrary *Library)
{
    // Both managers take the same library, so groups and items go through one binding.
    FOPCManager->SetLibrary(Library);
    FOPCItemManager->SetLibrary(Library);
}

// Computer, server, group, rate and AutoConnect live on item 0 only; ActivateBothInGroup copies
// item 0's group to item 1 when connecting.
QString TgPlotChannelOPCItems::OPCComputerName() const { return OPCItem(0)->ComputerName(); }
void TgPlotChannelOPCItems::SetOPCComputerName(const QString &Value) { OPCItem(0)->SetComputerName(Value); }
QString TgPlotChannelOPCItems::OPCServerName() const { return OPCItem(0)->ServerName(); }
void TgPlotChannelOPCItems::SetOPCServerName(const QString &Value) { OPCItem(0)->SetServerName(Value); }
QString TgPlotChannelOPCItems::OPCGroupName() const { return OPCItem(0)->GroupName(); }
void TgPlotChannelOPCItems::SetOPCGroupName(const QString &Value) { OPCItem(0)->SetGroupName(Value); }
QString TgPlotChannelOPCItems::OPCItemName() const { return OPCItem(0)->ItemName(); }
void TgPlotChannelOPCItems::SetOPCItemName(const QString &Value) { OPCItem(0)->SetItemName(Value); }
QString TgPlotChannelOPCItems::OPCItem2Name() const { return OPCItem(1)->ItemName(); }
void TgPlotChannelOPCItems::SetOPCItem2Name(const QString &Value) { OPCItem(1)->SetItemName(Value); }
int TgPlotChannelOPCItems::OPCUpdateRate() const { return OPCItem(0)->UpdateRate(); }
void TgPlotChannelOPCItems::SetOPCUpdateRate(int Value) { OPCItem(0)->SetUpdateRate(Value); }
double TgPlotChannelOPCItems::OPCScalar() const { return OPCItem(0)->Scalar(); }
void TgPlotChannelOPCItems::SetOPCScalar(double Value) { OPCItem(0)->SetScalar(Value); }
double TgPlotChannelOPCItems::OPCOffset() const { return OPCItem(0)->Offset(); }
void TgPlotChannelOPCItems::SetOPCOffset(double Value) { OPCItem(0)->SetOffset(Value); }
double TgPlotChannelOPCItems::OPCScalar2() const { return OPCItem(1)->Scalar(); }
void TgPlotChannelOPCItems::SetOPCScalar2(double Value) { OPCItem(1)->SetScalar(Value); }
double TgPlotChannelOPCItems::OPCOffset2() const { return OPCItem(1)->Offset(); }
void TgPlotChannelOPCItems::SetOPCOffset2(double Value) { OPCItem(1)->SetOffset(Value); }
bool TgPlotChannelOPCItems::OPCAutoConnect() const { return OPCItem(0)->AutoConnect(); }
void TgPlotChannelOPCItems::SetOPCAutoConnect(bool Value) { OPCItem(0)->SetAutoConnect(Value); }
bool TgPlotChannelOPCItems::OPCActive() const { return OPCItem(0)->GetActive(); }
bool TgPlotChannelOPCItems::OPCQualityGood() const { return OPCItem(0)->GetQualityGood(); }

void TgPlotChannelOPCItems::ConnectWhenAutoConnect()
{
    if (!OPCAutoConnect())
        return;
    try {
        OPCActivate();
    } catch (const Exception &) {
        // Any Exception from activation ends here; the plot's error state takes its place.
        ShowOPCError(true);
    }
}

QString TgPlotChannelOPCItems::AddChannelGroup(const void *Channel)
{
    // Clearing first leaves the channel with exactly one group however often this runs. Example:
    // at address 0x1a2b on a 64-bit build the name is 0000000000001A2B, 16 hex digits, zero-padded
    // and upper case.
    FOPCManager->GroupClear();
    const TgOPCItem *x = OPCItem(0);
    const QString group = QStringLiteral("%1")
                              .arg(reinterpret_cast<quintptr>(Channel), QT_POINTER_SIZE * 2, 16, QLatin1Char('0'))
                              .toUpper();
    FOPCManager->GroupAdd(group, x->ComputerName(), x->ServerName(), x->UpdateRate());
    return group;
}

void TgPlotChannelOPCItems::ActivateBothInGroup()
{
    // Each item's questions may reach handlers that free the channel, and
    // both items with it.
    TgOPCItem *x = OPCItem(0), *y = OPCItem(1);
    // Item 1 takes item 0's group before either subscribes; each step runs only if the previous
    // one left its item alive, and item 1 subscribes last.
    if (y->Outlives([&] { y->SetGroupName(x->GroupName()); }) && x->Outlives([x] { x->Activate(); }))
        y->Activate();
}

void TgPlotChannelOPCItems::LetGoOfPlot()
{
    // With FPlot null, ShowOPCError still records the flag but touches no plot.
    FPlot = nullptr;
    FLetGoOfPlot = true;
}

void TgPlotChannelOPCItems::DeliverPair()
{
    if (FLetGoOfPlot)
        return;
    double x = 0, y = 0;
    // Both values must convert; the && skips item 1 once item 0 fails.
    const bool converted = OPCValueToDouble(OPCItem(0)->Data(), x) && OPCValueToDouble(OPCItem(1)->Data(), y);
    // An item whose value failed in this delivery still holds its previous
    // one: no point is made of it.
    if (!converted || FOPCDeliveryFailed) {
        ShowOPCError(true);
        return;
    }
    // Clears the error state only when this channel set it.
    if (FOPCErrorShown)
        ShowOPCError(false);
    FOnPair(x, y);
}

void TgPlotChannelOPCItems::ShowOPCError(bool Error)
{
    FOPCErrorShown = Error;
    if (auto *plot = dynamic_cast<TgComponent *>(FPlot))
        plot->SetErrorActive(Error);
}

bool TgPlotChannelOPCItems::OPCValueToDouble(const QVariant &Value, double &Result)
{
    switch (Value.typeId()) {
    case QMetaType::UnknownType:
        Result = 0;
        return true;
    case QMetaType::QString:
        // Surrounding blanks are trimmed first, so " 3.5 " is read as "3.5".
        return TryStrToFloat(Value.toString().trimmed(), Result);
    default: {
        bool ok = false;
        // Other types go through QVariant's own conversion, and its ok flag is the result.
        Result = Value.toDouble(&ok);
        return ok;
    }
    }
}
