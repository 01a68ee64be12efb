// The data cursor's settings, readings, pointer layout, focus and menu.
#include "gPlotDataCursor.h"

#include "Menus.h"
#include "gMenuItem.h"
#include "gPlot.h"
#include "gPlotChannelCustom.h"
#include "gPlotComponent.h"
#include "gPlotDataView.h"
#include "gPlotXAxis.h"
#include "gXYPlot.h"

namespace {

TgOrientation Inverted(TgOrientation Value)
{
    return Value == ioVertical ? ioHorizontal : ioVertical;
}

TMenuItem *NewItem(TComponent *Owner, const QString &Caption, bool Checked, TNotifyEvent OnClick)
{
    auto *item = new TMenuItem(Owner);
    item->SetCaption(Caption);
    item->SetChecked(Checked);
    item->OnClick = std::move(OnClick);
    return item;
}

} // namespace

TgPlotDataCursor::TgPlotDataCursor(TComponent *AOwner, TNotifyEvent AOnChange, TNotifyEvent AOnInsert,
                                   TNotifyEvent AOnRemove, TNotifyEvent AOnRename)
    : TgPlotManagerObject(AOwner, std::move(AOnChange), std::move(AOnInsert), std::move(AOnRemove),
                          std::move(AOnRename))
{
    SetVisible(false);
    FFont.OnChange = [this](TObject *) { DoChange(); };
    // Style-dependent layout is computed here once, because SetStyle returns early when given the
    // current style, so the default style would otherwise never get its pointer fields set.
    UpdatePointerLayout();
}

const QString &TgPlotDataCursor::AllChannels()
{
    static const QString all = QStringLiteral("<All>");
    return all;
}

// Clamps a percent into 0..100, e.g. -3 gives 0, 150 gives 100 and 42.5 stays 42.5; a NaN fails
// the test Value >= 0 and so becomes 0.
double TgPlotDataCursor::HeldPercent(double Value)
{
    if (!(Value >= 0))
        return 0;
    return Value > 100 ? 100 : Value;
}

TgPlotComponent *TgPlotDataCursor::PlotComponent() const
{
    // Null when the owner is not a TgPlotComponent, which callers check before use.
    return dynamic_cast<TgPlotComponent *>(Owner());
}

int TgPlotDataCursor::IndexInPlot() const
{
    TgPlotComponent *plot = PlotComponent();
    // The index is looked up by this cursor's name, and is -1 when there is no plot component.
    return plot ? plot->GetDataCursorIndexByName(Name()) : -1;
}

bool TgPlotDataCursor::OnXYPlot() const
{
    return dynamic_cast<TgXYPlot *>(Owner()) != nullptr;
}

bool TgPlotDataCursor::OnStripChart() const
{
    return dynamic_cast<TgPlot *>(Owner()) != nullptr;
}

bool TgPlotDataCursor::IsAll() const
{
    return FChannelName == AllChannels();
}

bool TgPlotDataCursor::IsDeltaStyle() const
{
    // The delta styles are the ones that show both pointers and centre the hint between them.
    return FStyle == ipcsDeltaX || FStyle == ipcsDeltaY || FStyle == ipcsInverseDeltaX;
}

void TgPlotDataCursor::SetChannelName(const QString &Value)
{
    if (Value == FChannelName)
        return;
    // Dropping the cached channel makes the next FindChannel resolve the new name.
    FChannelName = Value;
    FChannel = nullptr;
    DoChange();
}

// Lazily caches the channel named FChannelName; it stays null while there is no plot or the name
// is unknown, and the lookup is retried on each later call. SetChannelName and NotificationRemove
// clear the cache.
TgPlotChannelCustom *TgPlotDataCursor::FindChannel()
{
    if (!FChannel)
        if (IgPlotOwner *plot = Plot())
            FChannel = plot->GetChannelByName(FChannelName);
    return FChannel;
}

void TgPlotDataCursor::UpdateReadings()
{
    IgPlotOwner *plot = Plot();
    // Each reading's handlers may free this cursor, or its plot with it: the
    // readings end there.
    if (plot && !Outlives([&] { plot->DoBeforeDataCursorUpdate(this); }))
        return;
    // For "<All>", every channel is asked for its reading. ChannelCount is read again on each
    // pass, so handlers that change the channel list are followed.
    if (IsAll()) {
        for (int i = 0; plot && i < plot->ChannelCount(); ++i)
            if (!Outlives([&] { plot->GetChannel(i)->DataCursorUpdate(this); }))
                return;
    } else if (TgPlotChannelCustom *channel = FindChannel()) {
        channel->DataCursorUpdate(this);
    }
}

void TgPlotDataCursor::SetVisible(bool Value)
{
    // Visible() is read before the base call, so readings refresh only on a hidden-to-shown
    // change, and only after the base has made the cursor visible.
    const bool shown = Value && !Visible();
    TgPlotManagerObject::SetVisible(Value);
    if (shown)
        UpdateReadings();
}

void TgPlotDataCursor::SetXYAxesReversed(bool Value)
{
    TgPlotManagerObject::SetXYAxesReversed(Value);
    // The axis reversal swaps every orientation, so the layout is derived again.
    UpdatePointerLayout();
}

// Derives which pointers show and which way they and the hint lie from the style and the plot
// kind. ValueY on an XY plot hides pointer 1 and shows pointer 2 lying horizontal, with a
// horizontal hint; on a strip chart it lays out like ValueX, with one vertical pointer. DeltaY
// shows two horizontal pointers. With reversed axes each orientation is flipped, so DeltaX then
// gives two horizontal pointers.
void TgPlotDataCursor::UpdatePointerLayout()
{
    const bool xy = OnXYPlot();
    bool show1 = true, show2 = false;
    TgOrientation o1 = ioVertical, o2 = ioVertical, hint = ioVertical;
    switch (FStyle) {
    case ipcsValueXY:
        // The second, horizontal pointer of ValueXY appears only on an XY plot.
        show2 = xy;
        o2 = ioHorizontal;
        break;
    case ipcsValueX:
        break;
    case ipcsValueY:
        if (xy) {
            show1 = false;
            show2 = true;
            o2 = ioHorizontal;
            hint = ioHorizontal;
        }
        break;
    case ipcsDeltaX:
    case ipcsInverseDeltaX:
        show2 = true;
        break;
    case ipcsDeltaY:
        show2 = true;
        o1 = o2 = hint = ioHorizontal;
        break;
    }
    // Orientations are also set for hidden pointers, so showing one later needs no further work.
    if (XYAxesReversed()) {
        o1 = Inverted(o1);
        o2 = Inverted(o2);
        hint = Inverted(hint);
    }
    FPointer1Show = show1;
    FPointer2Show = show2;
    FPointer1Orientation = o1;
    FPointer2Orientation = o2;
    FHintOrientation = hint;
}

void TgPlotDataCursor::SetStyle(TgPlotDataCursorStyle Value)
{
    if (Value == FStyle)
        return;
    FStyle = Value;
    // The layout is updated before DoChange, so change handlers see pointers that match the new
    // style.
    UpdatePointerLayout();
    DoChange();
}

void TgPlotDataCursor::SetColor(TColor Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    DoChange();
}

void TgPlotDataCursor::SetHintOrientationSide(TgOrientationSide Value)
{
    if (Value == FHintOrientationSide)
        return;
    FHintOrientationSide = Value;
    DoChange();
}

void TgPlotDataCursor::SetPointer1Position(double Value)
{
    // The value is clamped to 0..100 before it reaches ChangeDouble.
    ChangeDouble(FPointer1Position, HeldPercent(Value), &TgPlotObject::DoChange);
}

void TgPlotDataCursor::SetPointer2Position(double Value)
{
    ChangeDouble(FPointer2Position, HeldPercent(Value), &TgPlotObject::DoChange);
}

// Clamps the three stored positions in place, without sending a change notice.
void TgPlotDataCursor::ClampPositions()
{
    FHintPosition = HeldPercent(FHintPosition);
    FPointer1Position = HeldPercent(FPointer1Position);
    FPointer2Position = HeldPercent(FPointer2Position);
}

void TgPlotDataCursor::SetReading(TgPlotDataPointStatus Status, double Y, double X)
{
    // Only a changed reading reaches the plot. A NaN X or Y never compares equal, so a NaN reading
    // notifies every time.
    if (X == FValueX && Y == FValueY && Status == FStatus)
        return;
    FStatus = Status;
    FValueY = Y;
    FValueX = X;
    if (IgPlotOwner *plot = Plot())
        plot->DoDataCursorChange(this);
}

void TgPlotDataCursor::NotificationRemove(TObject *Sender)
{
    TgPlotManagerObject::NotificationRemove(Sender);
    // Told from the object's base destructor: compare addresses only.
    if (static_cast<void *>(Sender) == static_cast<void *>(FDataView))
        FDataView = nullptr;
    if (static_cast<void *>(Sender) == static_cast<void *>(FChannel))
        FChannel = nullptr;
}

void TgPlotDataCursor::NotificationRename(TObject *Sender)
{
    TgPlotManagerObject::NotificationRename(Sender);
    // Following the channel's new name keeps FindChannel able to find it again after its cache is
    // dropped.
    if (FChannel && static_cast<void *>(Sender) == static_cast<void *>(FChannel))
        FChannelName = FChannel->Name();
}

// When another user-selected object gets focus, a selected cursor follows a different channel by
// switching to it. Focus on its own channel changes nothing. Any other case leaves the cursor
// unselected.
void TgPlotDataCursor::NotificationSetFocus(TObject *Sender)
{
    auto *object = dynamic_cast<TgPlotObject *>(Sender);
    if (!object || object == this || !object->UserSelected())
        return;
    if (auto *channel = dynamic_cast<TgPlotChannelCustom *>(object)) {
        if (channel == FindChannel())
            return;
        if (UserSelected()) {
            SetChannelName(channel->Name());
            return;
        }
    }
    SetUserSelected(false);
}

void TgPlotDataCursor::DoGotFocus()
{
    // The plot's handler may free this cursor or the plot.
    if (!Outlives([this] { TgPlotManagerObject::DoGotFocus(); }))
        return;
    // Selecting the cursor also selects the channel it reads.
    if (TgPlotChannelCustom *channel = FindChannel())
        channel->SetUserSelected(true);
}

// Builds the Channel, Style and (if allowed) Options submenus, then Snap to Data-Point (only when
// not on an XY plot), then the edit item.
void TgPlotDataCursor::BuildPopupMenu(TPopupMenu *PopupMenu)
{
    TgPlotManagerObject::BuildPopupMenu(PopupMenu);
    TMenuItem *items = PopupMenu->Items();
    IgPlotOwner *plot = Plot();

    auto *channels = NewItem(PopupMenu, TranslateText(QStringLiteral("Channel")), false, nullptr);
    // The "<All>" entry exists only when FChannelAllowAll is set; choosing it also unselects every
    // channel.
    if (FChannelAllowAll)
        channels->Add(NewItem(PopupMenu, TranslateText(AllChannels()), IsAll(), [this](TObject *) {
            // The channels' lost-focus handlers may free this cursor or the plot.
            const std::shared_ptr<const bool> alive = AliveToken();
            SetChannelName(AllChannels());
            // Plot is read again after the name change, whose handlers may have freed the plot.
            IgPlotOwner *owner = *alive ? Plot() : nullptr;
            for (int i = 0; owner && *alive && i < owner->ChannelCount(); ++i)
                owner->GetChannel(i)->SetUserSelected(false);
        }));
    for (int i = 0; plot && i < plot->ChannelCount(); ++i) {
        TgPlotChannelCustom *channel = plot->GetChannel(i);
        // Hidden channels get no entry; each caption has its CR LF pairs removed.
        if (!channel->Visible())
            continue;
        auto *item = new TgMenuItem(PopupMenu);
        item->SetCaption(QString(channel->TitleText()).remove(QStringLiteral("\r\n")));
        // The item carries the channel's name in AString, read when clicked.
        item->AString = channel->Name();
        item->SetChecked(channel->Name() == FChannelName);
        item->OnClick = [this, item](TObject *) {
            // The handlers of the change and of the channel's selection may
            // free this cursor or the plot, and the menu with the item.
            const QString name = item->AString;
            if (!Outlives([&] { SetChannelName(name); }))
                return;
            if (TgPlotChannelCustom *c = FindChannel(); c && !Outlives([c] { c->SetUserSelected(true); }))
                return;
            DoSnapToDataPoint();
        };
        channels->Add(item);
    }
    items->Add(channels);

    auto *styles = NewItem(PopupMenu, TranslateText(QStringLiteral("Style")), false, nullptr);
    // One entry per style, taking the styles as consecutive integers from ipcsValueXY to
    // ipcsInverseDeltaX; these integers also index the caption and visibility arrays. Entries
    // marked not visible are still built, only hidden.
    for (int s = ipcsValueXY; s <= ipcsInverseDeltaX; ++s) {
        const auto style = static_cast<TgPlotDataCursorStyle>(s);
        TMenuItem *item = NewItem(PopupMenu, TranslateText(FMenuItemCaption[s]), style == FStyle,
                                  [this, style](TObject *) { SetStyle(style); });
        item->SetVisible(FMenuItemVisible[s]);
        styles->Add(item);
    }
    items->Add(styles);

    if (FMenuUserCanChangeOptions) {
        auto *options = NewItem(PopupMenu, TranslateText(QStringLiteral("Options")), false, nullptr);
        options->Add(NewItem(PopupMenu, TranslateText(QStringLiteral("Use Channel Color")), FUseChannelColor,
                             [this](TObject *) {
                                 SetUseChannelColor(!FUseChannelColor);
                                 NotifyInvalidateNow();
                             }));
        options->Add(NewItem(PopupMenu, TranslateText(QStringLiteral("Hide Hint On Release")), FHintHideOnRelease,
                             [this](TObject *) {
                                 SetHintHideOnRelease(!FHintHideOnRelease);
                                 NotifyInvalidateNow();
                             }));
        TMenuItem *flip = NewItem(PopupMenu, TranslateText(QStringLiteral("Flip Alignment")), false, [this](TObject *) {
            SetHintOrientationSide(FHintOrientationSide == iosTopLeft ? iosBottomRight : iosTopLeft);
            NotifyInvalidateNow();
        });
        // Flip is enabled only for the three value styles, and only while the channel is not
        // "<All>", compared ignoring case.
        flip->SetEnabled((FStyle == ipcsValueXY || FStyle == ipcsValueX || FStyle == ipcsValueY) &&
                         FChannelName.compare(AllChannels(), Qt::CaseInsensitive) != 0);
        options->Add(flip);
        items->Add(options);
    }

    // Snapping is offered only off XY plots; turning it on snaps at once.
    if (!OnXYPlot())
        items->Add(NewItem(PopupMenu, TranslateText(QStringLiteral("Snap to Data-Point")), FSnapToDataPoint,
                           [this](TObject *) {
                               FSnapToDataPoint = !FSnapToDataPoint;
                               if (FSnapToDataPoint)
                                   DoSnapToDataPoint();
                           }));
    AddEditMenuItem(PopupMenu);
}

// The property table is built once, on the first call, on top of the base class's table. The
// per-style menu properties come from templates instantiated for each style.
const TPublishedClass *TgPlotDataCursor::StaticPublished()
{
    using D = TgPlotDataCursor;
    static const QStringList styles{QStringLiteral("ipcsValueXY"), QStringLiteral("ipcsValueX"),
                                    QStringLiteral("ipcsValueY"),  QStringLiteral("ipcsDeltaX"),
                                    QStringLiteral("ipcsDeltaY"),  QStringLiteral("ipcsInverseDeltaX")};
    static const QStringList sides{QStringLiteral("iosTopLeft"), QStringLiteral("iosBottomRight")};
    static const TPublishedClass info =
        TPublishedBuilder<D>(TgPlotManagerObject::StaticPublished())
            .String("ChannelName", &D::ChannelName, &D::SetChannelName)
            .Bool("ChannelAllowAll", &D::ChannelAllowAll, &D::SetChannelAllowAll, true)
            .Bool("ChannelShowAllInLegend", &D::ChannelShowAllInLegend, &D::SetChannelShowAllInLegend, true)
            .Enumeration("Style", &D::Style, &D::SetStyle, styles, ipcsValueXY)
            .Object("Font", [](D *d) -> TObject * { return d->Font(); })
            .Integer("Color", &D::Color, &D::SetColor, 65535)
            .Bool("UseChannelColor", &D::UseChannelColor, &D::SetUseChannelColor, true)
            .Bool("HintShow", &D::HintShow, &D::SetHintShow, true)
            .Bool("HintHideOnRelease", &D::HintHideOnRelease, &D::SetHintHideOnRelease, false)
            .Enumeration("HintOrientationSide", &D::HintOrientationSide, &D::SetHintOrientationSide, sides,
                         iosBottomRight)
            .Float("HintPosition", &D::HintPosition, &D::SetHintPosition)
            .Float("Pointer1Position", &D::Pointer1Position, &D::SetPointer1Position)
            .Float("Pointer2Position", &D::Pointer2Position, &D::SetPointer2Position)
            .Integer("PointerPenWidth", &D::PointerPenWidth, &D::SetPointerPenWidth, 1)
            .Bool("MenuUserCanChangeOptions", &D::MenuUserCanChangeOptions, &D::SetMenuUserCanChangeOptions, true)
            .Bool("SnapToDataPoint", &D::SnapToDataPoint, &D::SetSnapToDataPoint, false)
            .Bool("UseCachedInterpolatedData", &D::UseCachedInterpolatedData, &D::SetUseCachedInterpolatedData, false)
            .Bool("MenuItemVisibleValueXY", &D::MenuItemVisibleOf<ipcsValueXY>, &D::SetMenuItemVisibleOf<ipcsValueXY>,
                  true)
            .Bool("MenuItemVisibleValueX", &D::MenuItemVisibleOf<ipcsValueX>, &D::SetMenuItemVisibleOf<ipcsValueX>,
                  true)
            .Bool("MenuItemVisibleValueY", &D::MenuItemVisibleOf<ipcsValueY>, &D::SetMenuItemVisibleOf<ipcsValueY>,
                  true)
            .Bool("MenuItemVisibleDeltaX", &D::MenuItemVisibleOf<ipcsDeltaX>, &D::SetMenuItemVisibleOf<ipcsDeltaX>,
                  true)
            .Bool("MenuItemVisibleDeltaY", &D::MenuItemVisibleOf<ipcsDeltaY>, &D::SetMenuItemVisibleOf<ipcsDeltaY>,
                  true)
            .Bool("MenuItemVisibleInverseDeltaX", &D::MenuItemVisibleOf<ipcsInverseDeltaX>,
                  &D::SetMenuItemVisibleOf<ipcsInverseDeltaX>, true)
            .String("MenuItemCaptionValueXY", &D::MenuItemCaptionOf<ipcsValueXY>, &D::SetMenuItemCaptionOf<ipcsValueXY>)
            .String("MenuItemCaptionValueX", &D::MenuItemCaptionOf<ipcsValueX>, &D::SetMenuItemCaptionOf<ipcsValueX>)
            .String("MenuItemCaptionValueY", &D::MenuItemCaptionOf<ipcsValueY>, &D::SetMenuItemCaptionOf<ipcsValueY>)
            .String("MenuItemCaptionDeltaX", &D::MenuItemCaptionOf<ipcsDeltaX>, &D::SetMenuItemCaptionOf<ipcsDeltaX>)
            .String("MenuItemCaptionDeltaY", &D::MenuItemCaptionOf<ipcsDeltaY>, &D::SetMenuItemCaptionOf<ipcsDeltaY>)
            .String("MenuItemCaptionInverseDeltaX", &D::MenuItemCaptionOf<ipcsInverseDeltaX>,
                    &D::SetMenuItemCaptionOf<ipcsInverseDeltaX>)
            .Build();
    return &info;
}
