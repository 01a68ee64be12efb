// The XY channel's OPC side: two items (X and Y) subscribed in one group of
// the channel's own; each delivery of that group adds one point.
#include "gXYPlotChannel.h"

#include "TypInfo.h"
#include "gOPCItem.h"
#include "gOPCManager.h"

TgXYPlotChannel::TgXYPlotChannel(TComponent *AOwner, TNotifyEvent AOnChange, TNotifyEvent AOnInsert,
                                 TNotifyEvent AOnRemove, TNotifyEvent AOnRename)
    : TgPlotChannelCustom(AOwner, std::move(AOnChange), std::move(AOnInsert), std::move(AOnRemove),
                          std::move(AOnRename)),
      TgPlotChannelOPCItems(AOwner, [this](double X, double Y) { AddXY(X, Y); })
{
}

TgXYPlotChannel::~TgXYPlotChannel() = default;

void TgXYPlotChannel::LetGo()
{
    // The OPC side lets go of the plot before the channel base does.
    LetGoOfPlot();
    TgPlotChannelCustom::LetGo();
}

void TgXYPlotChannel::DoInsert()
{
    // The plot's insertion handler may free the plot, and this object with it.
    if (Outlives([this] { TgPlotChannelCustom::DoInsert(); }))
        ConnectWhenAutoConnect();
}

void TgXYPlotChannel::OPCActivate()
{
    if (OPCDesigning())
        return;
    // The items' questions may reach handlers that free the channel.
    if (!Outlives([this] { OPCDeactivate(); }))
        return;
    // AddChannelGroup yields the group's name. Item 0 is moved into that group before both items
    // are activated there.
    const QString group = AddChannelGroup(this);
    if (Outlives([&] { OPCItem(0)->SetGroupName(group); }))
        ActivateBothInGroup();
}

void TgXYPlotChannel::OPCActivateSuspend()
{
    // Updates are suspended only after activation, and only if the channel still exists.
    if (Outlives([this] { OPCActivate(); }))
        OPCUpdateSuspend();
}

void TgXYPlotChannel::OPCDeactivate()
{
    // Item 1 is deactivated only when the channel survives item 0's deactivation.
    if (Outlives([this] { OPCItem(0)->Deactivate(); }))
        OPCItem(1)->Deactivate();
}

void TgXYPlotChannel::OPCUpdateSuspend()
{
    // Only group 0 is acted on, and nothing happens while the manager holds no group.
    if (OPCManager()->GetGroupCount() > 0)
        OPCManager()->GetGroup(0)->Suspend();
}

void TgXYPlotChannel::OPCUpdateResume()
{
    if (OPCManager()->GetGroupCount() > 0)
        OPCManager()->GetGroup(0)->Resume();
}

const TPublishedClass *TgXYPlotChannel::StaticPublished()
{
    using C = TgXYPlotChannel;
    // The builder starts from the base class's published properties and adds the OPC ones, with
    // OPCUpdateRate defaulting to 500 and OPCAutoConnect to true. The function-local static is
    // built once, on the first call.
    static const TPublishedClass info = TPublishedBuilder<C>(TgPlotChannelCustom::StaticPublished())
                                            .String("OPCComputerName", &C::OPCComputerName, &C::SetOPCComputerName)
                                            .String("OPCServerName", &C::OPCServerName, &C::SetOPCServerName)
                                            .String("OPCItemName", &C::OPCItemName, &C::SetOPCItemName)
                                            .String("OPCItem2Name", &C::OPCItem2Name, &C::SetOPCItem2Name)
                                            .Integer("OPCUpdateRate", &C::OPCUpdateRate, &C::SetOPCUpdateRate, 500)
                                            .Float("OPCScalar", &C::OPCScalar, &C::SetOPCScalar)
                                            .Float("OPCOffset", &C::OPCOffset, &C::SetOPCOffset)
                                            .Float("OPCScalar2", &C::OPCScalar2, &C::SetOPCScalar2)
                                            .Float("OPCOffset2", &C::OPCOffset2, &C::SetOPCOffset2)
                                            .Bool("OPCAutoConnect", &C::OPCAutoConnect, &C::SetOPCAutoConnect, true)
                                            .Build();
    return &info;
}
