// The strip-chart channel: construction, its settings, the ways points are
// added and the OPC source modes.
#include "gPlotChannel.h"

#include "Exceptions.h"
#include "TypInfo.h"
#include "gOPCItem.h"
#include "gOPCManager.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"

// The elapsed-time origin is the construction time until it is reset. The bar defaults here are
// written to the data list.
TgPlotChannel::TgPlotChannel(TComponent *AOwner, TNotifyEvent AOnChange, TNotifyEvent AOnInsert,
                             TNotifyEvent AOnRemove, TNotifyEvent AOnRename)
    : TgPlotChannelCustom(AOwner, std::move(AOnChange), std::move(AOnInsert), std::move(AOnRemove),
                          std::move(AOnRename)),
      TgPlotChannelOPCItems(AOwner,
                            [this](double X, double Y) {
                                // In the other X-source modes, single values arrive through
                                // DoOPCNewData instead of this pair callback.
                                if (FOPCXValueSource != iopcxvsOPCItem)
                                    return;
                                // A pair against the data's order is dropped and
                                // shows as the plot's error state.
                                try {
                                    AddXY(X, Y);
                                } catch (const Exception &) {
                                    ShowOPCError(true);
                                }
                            }),
      FElapsedStartTime(Now())
{
    DataList().StoredBarWidth = 5;
    DataList().StoredBarPenColor = clRed;
    DataList().StoredBarBrushColor = clRed;
    // Each new value from the single OPC item reaches DoOPCNewData, which routes it by the X
    // source.
    OPCItemManager()->OnNewData = [this](TObject *Item) { DoOPCNewData(Item); };
}

TgPlotChannel::~TgPlotChannel() = default;

// -- adding -------------------------------------------------------------------

void TgPlotChannel::RestartElapsedOnFirstPoint()
{
    // The reset happens only on an empty channel and before the point is added, so the first
    // point's elapsed X counts from about zero.
    if (FResetStartTimeOnFirstDataPoint && Count() == 0)
        ResetElapsedStartTime();
}

void TgPlotChannel::ResetElapsedStartTime()
{
    SetElapsedStartTime(Now());
}

void TgPlotChannel::CheckOutOfOrderX(double X)
{
    // Non-finite values are rejected before the order test, and that test holds even when
    // out-of-order values are allowed.
    CheckFiniteX(X); // a NaN would pass every comparison below
    if (FAllowOutOfOrderXValues || Count() <= 1)
        return;
    const double last = GetX(Count() - 1);
    // The first two points set the direction: ascending when X[1] >= X[0], descending otherwise.
    // Equal X values pass either way. Example: with 1, 2, 5 held, a new 4 throws and a new 5
    // passes.
    if (GetX(1) >= GetX(0)) {
        if (last > X)
            throw Exception(QStringLiteral("New Data-Point X-Value is out of order"));
    } else if (last < X) {
        throw Exception(QStringLiteral("New Data-Point X-Value is out of order."));
    }
}

int TgPlotChannel::AddXY(double X, double Y)
{
    RestartElapsedOnFirstPoint();
    CheckOutOfOrderX(X);
    // The order is checked before anything is added, so a rejected value leaves the data
    // unchanged.
    return DoAddXY(X, Y, false, false);
}

int TgPlotChannel::AddXYFlags(double X, double Y, bool Null, bool Empty, const TAliveHold &Alive, TgAppendRun *Run)
{
    RestartElapsedOnFirstPoint();
    CheckOutOfOrderX(X);
    return DoAddXY(X, Y, Null, Empty, Alive, Run);
}

void TgPlotChannel::CheckAppend(const TgXRuns &X, bool Replacing) const
{
    // Checks a whole batch before any of it is added, applying the same rule as CheckOutOfOrderX
    // point by point.
    TgPlotChannelCustom::CheckAppend(X, Replacing);
    if (FAllowOutOfOrderXValues)
        return;
    // held counts as if each batch point were already stored, so points inside the batch can set
    // the direction. Replacing starts from an empty channel. Example: on an empty channel, the
    // batch 3, 2, 4 turns descending after 3 and 2, so 4 throws.
    int held = Replacing ? 0 : Count();
    double first = held > 0 ? GetX(0) : 0, second = held > 1 ? GetX(1) : 0;
    double last = held > 0 ? GetX(held - 1) : 0;
    for (const TgXRun &run : X)
        for (int i = 0; i < run.Count; ++i, ++held) {
            const double x = run.X[i];
            if (held > 1 && (second >= first ? last > x : last < x))
                throw Exception(second >= first ? QStringLiteral("New Data-Point X-Value is out of order")
                                                : QStringLiteral("New Data-Point X-Value is out of order."));
            if (held == 0)
                first = x;
            else if (held == 1)
                second = x;
            last = x;
        }
}

bool TgPlotChannel::AddRun(const TgPointRun &Points, bool Flags, const TAliveHold &Alive, TgAppendRun *Run)
{
    // Without flags the base class adds the run as a block.
    if (!Flags)
        return TgPlotChannelCustom::AddRun(Points, Flags, Alive, Run);
    // With flags each point goes through AddXYFlags on its own. The loop stops and returns false
    // as soon as the channel is freed. An out-of-order point throws with the earlier points of the
    // run already added.
    for (int i = 0; i < Points.Count; ++i) {
        AddXYFlags(Points.X[i], Points.Y[i], Points.Kind[i] == TgPointRun::Null, Points.Kind[i] == TgPointRun::Empty,
                   Alive, Run);
        if (!Alive.Lives())
            return false;
    }
    return true;
}

int TgPlotChannel::AddXNull(double X)
{
    RestartElapsedOnFirstPoint();
    CheckOutOfOrderX(X);
    return DoAddXY(X, 0, true, false);
}

int TgPlotChannel::AddXEmpty(double X)
{
    RestartElapsedOnFirstPoint();
    CheckOutOfOrderX(X);
    return DoAddXY(X, 0, false, true);
}

int TgPlotChannel::AddHighLow(double X, double High, double Low, double Open, double Close)
{
    RestartElapsedOnFirstPoint();
    CheckOutOfOrderX(X);
    TgPlotDataCustomList &list = DataList();
    // The point is stored with Y 0; its four prices are set right after.
    const int index = list.Add(X, 0, false, false);
    list.SetHigh(index, High);
    list.SetLow(index, Low);
    list.SetOpen(index, Open);
    list.SetClose(index, Close);
    const TAliveHold alive(AliveToken());
    TgPlotAxis *x = XAxisTrackingEnabled() ? XAxis() : nullptr;
    if (x && !Track(x, X, alive))
        return index;
    TgPlotAxis *y = YAxisTrackingEnabled() ? YAxis() : nullptr;
    // The Y axis tracks High, Low, Open and Close in that order, so a growing style widens to
    // cover all four. DoChange runs only if every tracking step left the channel alive.
    for (double v : {High, Low, Open, Close})
        if (y && !Track(y, v, alive))
            return index;
    DoChange();
    return index;
}

int TgPlotChannel::AddYNow(double Y)
{
    RestartElapsedOnFirstPoint();
    // Time-stamped adds skip the order check.
    return DoAddXY(Now(), Y, false, false);
}

int TgPlotChannel::AddYElapsedTime(double Y)
{
    RestartElapsedOnFirstPoint();
    return DoAddXY(Now() - FElapsedStartTime, Y, false, false);
}

int TgPlotChannel::AddYElapsedSeconds(double Y)
{
    RestartElapsedOnFirstPoint();
    // Now() counts in days, so SecsPerDay turns the difference into seconds: 1.5 s after the start
    // gives X of about 1.5.
    return DoAddXY((Now() - FElapsedStartTime) * SecsPerDay, Y, false, false);
}

void TgPlotChannel::AddYArray(double XInterval, const QVariant &YData)
{
    if (YData.metaType().id() != QMetaType::QVariantList)
        throw Exception(QStringLiteral("Y-Data array must be 1 dimensional"));
    // Every element is converted before any point is added, so a nested or non-numeric element
    // throws with the channel unchanged.
    const QVariantList values = YData.toList();
    std::vector<double> ys;
    ys.reserve(size_t(values.size()));
    for (const QVariant &v : values) {
        if (v.metaType().id() == QMetaType::QVariantList)
            throw Exception(QStringLiteral("Y-Data array must be 1 dimensional"));
        bool ok = false;
        ys.push_back(v.toDouble(&ok));
        if (!ok)
            throw EConvertError(QStringLiteral("Could not convert variant to Double"));
    }
    RestartElapsedOnFirstPoint();
    // New X values start at the last held X, or at 0 on an empty channel. Example: last X 10,
    // interval 0.5 and three values give 10, 10.5, 11.
    const double start = Count() > 0 ? GetX(Count() - 1) : 0;
    for (size_t i = 0; i < ys.size(); ++i)
        if (!Outlives([&] { DoAddXY(double(i) * XInterval + start, ys[i], false, false); }))
            return; // a tracking handler freed the plot
}

// -- OPC ----------------------------------------------------------------------

void TgPlotChannel::DoInsert()
{
    // The plot's insertion handler may free the plot, and this object with it.
    if (Outlives([this] { TgPlotChannelCustom::DoInsert(); }))
        ConnectWhenAutoConnect();
}

void TgPlotChannel::OPCActivate()
{
    if (OPCDesigning())
        return;
    // The items' questions may reach handlers that free the channel.
    if (!Outlives([this] { OPCItem(0)->Deactivate(); }) || !Outlives([this] { OPCItem(1)->Deactivate(); }))
        return;
    // In the single-item modes only item 0 runs.
    if (FOPCXValueSource != iopcxvsOPCItem) {
        OPCItem(0)->Activate();
        return;
    }
    // Paired mode clears the manager's groups before registering this channel's group.
    OPCManager()->GroupClear();
    // The channel group is registered only when a server name is set.
    if (!OPCServerName().trimmed().isEmpty()) {
        const QString group = AddChannelGroup(this);
        if (!Outlives([&] { OPCItem(0)->SetGroupName(group); }))
            return;
    }
    ActivateBothInGroup();
}

void TgPlotChannel::OPCActivateSuspend() { OPCItem(0)->ActivateSuspend(); }
void TgPlotChannel::OPCDeactivate() { OPCItem(0)->Deactivate(); }
void TgPlotChannel::OPCUpdateSuspend() { OPCItem(0)->UpdateSuspend(); }
void TgPlotChannel::OPCUpdateResume() { OPCItem(0)->UpdateResume(); }

void TgPlotChannel::LetGo()
{
    LetGoOfPlot();
    TgPlotChannelCustom::LetGo();
}

void TgPlotChannel::DoOPCNewData(TObject *Item)
{
    if (FOPCXValueSource == iopcxvsOPCItem)
        return; // the pair arrives with the group's delivery
    if (LetGone())
        return;
    // The static cast relies on OnNewData delivering only OPC items.
    const auto *item = static_cast<TgOPCItem *>(Item);
    double y = 0;
    // A value that cannot be converted adds nothing and shows the error state; a good value clears
    // any error shown.
    if (!OPCValueToDouble(item->Data(), y)) {
        ShowOPCError(true);
        return;
    }
    if (OPCErrorShown())
        ShowOPCError(false);
    switch (FOPCXValueSource) {
    // The timestamp modes add directly and skip the order check. The elapsed modes go through the
    // AddY methods, which also restart the elapsed origin on the first point.
    case iopcxvsOPCServerTimeStamp: DoAddXY(item->TimeStamp(), y, false, false); break;
    case iopcxvsSystemTimeStamp: DoAddXY(Now(), y, false, false); break;
    case iopcxvsElapsedTime: AddYElapsedTime(y); break;
    case iopcxvsElapsedSeconds: AddYElapsedSeconds(y); break;
    case iopcxvsOPCItem: break;
    }
}

// -- published ----------------------------------------------------------------

const TPublishedClass *TgPlotChannel::StaticPublished()
{
    using C = TgPlotChannel;
    // The name lists are function statics, built once on first call.
    static const QStringList interpolation{
        QStringLiteral("ipistStraightLine"), QStringLiteral("ipistCubicSpline"),
        QStringLiteral("ipistPolynomial"),   QStringLiteral("ipistRational"),
        QStringLiteral("ipistDifferential"), QStringLiteral("ipistDifferentialTerminated")};
    static const QStringList highLow{QStringLiteral("iphlsOpenClose"), QStringLiteral("iphlsCandleStick")};
    static const QStringList digital{QStringLiteral("ipdrScale"), QStringLiteral("ipdrPercent")};
    static const QStringList xSource{QStringLiteral("iopcxvsOPCServerTimeStamp"),
                                     QStringLiteral("iopcxvsSystemTimeStamp"), QStringLiteral("iopcxvsElapsedTime"),
                                     QStringLiteral("iopcxvsElapsedSeconds"), QStringLiteral("iopcxvsOPCItem")};
    // Each property is registered on top of the base class's properties with its getter and
    // setter. Where a trailing value is given it is the default; Float and String properties take
    // none here.
    static const TPublishedClass info =
        TPublishedBuilder<C>(TgPlotChannelCustom::StaticPublished())
            .Bool("FastDrawEnabled", &C::FastDrawEnabled, &C::SetFastDrawEnabled, true)
            .Bool("AllowOutOfOrderXValues", &C::AllowOutOfOrderXValues, &C::SetAllowOutOfOrderXValues, true)
            .Bool("DrawOutOfOrderXValues", &C::DrawOutOfOrderXValues, &C::SetDrawOutOfOrderXValues, false)
            .Bool("ResetStartTimeOnFirstDataPoint", &C::ResetStartTimeOnFirstDataPoint,
                  &C::SetResetStartTimeOnFirstDataPoint, false)
            .Enumeration("InterpolationStyle", &C::InterpolationStyle, &C::SetInterpolationStyle, interpolation, 0)
            .Bool("FillEnabled", &C::FillEnabled, &C::SetFillEnabled, false)
            .Float("FillReference", &C::FillReference, &C::SetFillReference)
            .Bool("FillUseChannelColor", &C::FillUseChannelColor, &C::SetFillUseChannelColor, true)
            .Enumeration("FillStyle", &C::FillStyle, &C::SetFillStyle, BrushStyleNames(), 0)
            .Integer("FillColor", &C::FillColor, &C::SetFillColor, clBlack)
            .Enumeration("HighLowStyle", &C::HighLowStyle, &C::SetHighLowStyle, highLow, 0)
            .Bool("HighLowEnabled", &C::HighLowEnabled, &C::SetHighLowEnabled, false)
            .Integer("HighLowBarColor", &C::HighLowBarColor, &C::SetHighLowBarColor, clBlue)
            .Float("HighLowBarWidth", &C::HighLowBarWidth, &C::SetHighLowBarWidth)
            .Bool("HighLowOpenShow", &C::HighLowOpenShow, &C::SetHighLowOpenShow, true)
            .Integer("HighLowOpenColor", &C::HighLowOpenColor, &C::SetHighLowOpenColor, clGreen)
            .Float("HighLowOpenWidth", &C::HighLowOpenWidth, &C::SetHighLowOpenWidth)
            .Float("HighLowOpenHeight", &C::HighLowOpenHeight, &C::SetHighLowOpenHeight)
            .Bool("HighLowCloseShow", &C::HighLowCloseShow, &C::SetHighLowCloseShow, true)
            .Integer("HighLowCloseColor", &C::HighLowCloseColor, &C::SetHighLowCloseColor, clRed)
            .Float("HighLowCloseWidth", &C::HighLowCloseWidth, &C::SetHighLowCloseWidth)
            .Float("HighLowCloseHeight", &C::HighLowCloseHeight, &C::SetHighLowCloseHeight)
            .Integer("HighLowShadowColor", &C::HighLowShadowColor, &C::SetHighLowShadowColor, clGray)
            .Integer("HighLowBullishColor", &C::HighLowBullishColor, &C::SetHighLowBullishColor, clWhite)
            .Integer("HighLowBearishColor", &C::HighLowBearishColor, &C::SetHighLowBearishColor, clGray)
            .Bool("DigitalEnabled", &C::DigitalEnabled, &C::SetDigitalEnabled, false)
            .Float("DigitalReferenceLow", &C::DigitalReferenceLow, &C::SetDigitalReferenceLow)
            .Float("DigitalReferenceHigh", &C::DigitalReferenceHigh, &C::SetDigitalReferenceHigh)
            .Enumeration("DigitalReferenceStyle", &C::DigitalReferenceStyle, &C::SetDigitalReferenceStyle, digital, 0)
            .Enumeration("OPCXValueSource", &C::OPCXValueSource, &C::SetOPCXValueSource, xSource, 0)
            .Bool("BarEnabled", &C::BarEnabled, &C::SetBarEnabled, false)
            .Float("BarReference", &C::BarReference, &C::SetBarReference)
            .Float("BarWidth", &C::BarWidth, &C::SetBarWidth)
            .Integer("BarPenColor", &C::BarPenColor, &C::SetBarPenColor, clRed)
            .Integer("BarPenWidth", &C::BarPenWidth, &C::SetBarPenWidth, 0)
            .Enumeration("BarPenStyle", &C::BarPenStyle, &C::SetBarPenStyle, PenStyleNames(), 0)
            .Bool("BarPenUseChannelColor", &C::BarPenUseChannelColor, &C::SetBarPenUseChannelColor, true)
            .Integer("BarBrushColor", &C::BarBrushColor, &C::SetBarBrushColor, clRed)
            .Enumeration("BarBrushStyle", &C::BarBrushStyle, &C::SetBarBrushStyle, BrushStyleNames(), 0)
            .Bool("BarBrushUseChannelColor", &C::BarBrushUseChannelColor, &C::SetBarBrushUseChannelColor, true)
            .String("OPCComputerName", &C::OPCComputerName, &C::SetOPCComputerName)
            .String("OPCServerName", &C::OPCServerName, &C::SetOPCServerName)
            .String("OPCGroupName", &C::OPCGroupName, &C::SetOPCGroupName)
            .String("OPCItemName", &C::OPCItemName, &C::SetOPCItemName)
            .Integer("OPCUpdateRate", &C::OPCUpdateRate, &C::SetOPCUpdateRate, 500)
            .Float("OPCScalar", &C::OPCScalar, &C::SetOPCScalar)
            .Float("OPCOffset", &C::OPCOffset, &C::SetOPCOffset)
            .String("OPCItem2Name", &C::OPCItem2Name, &C::SetOPCItem2Name)
            .Float("OPCScalar2", &C::OPCScalar2, &C::SetOPCScalar2)
            .Float("OPCOffset2", &C::OPCOffset2, &C::SetOPCOffset2)
            .Bool("OPCAutoConnect", &C::OPCAutoConnect, &C::SetOPCAutoConnect, true)
            .Build();
    // The pointer refers to a function-local static, built on the first call and shared by every
    // caller.
    return &info;
}
