/*
 * Builds the plot's toolbar as an owned list of buttons and spacers, created in display order,
 * with a raw pointer kept for each named entry and one image list shared by all. A click runs its
 * action through RunAction: the plot is asked first and may cancel, then the step runs, then the
 * plot is told of the click. Pressing or releasing the cursor or select button feeds back through
 * ButtonDownChange to show data cursors, pause tracking or switch the plot's selection. Steps
 * whose handlers might free the toolbar are wrapped in Outlives, and the code returns at once when
 * that reports false. Draw refreshes spacer visibility and Resume/Pause enabling, then lays the
 * visible entries out from left to right.
 */
#include "gPlotToolBar.h"

#include "Canvas.h"
#include "ImageList.h"
#include "Menus.h"
#include "gDrawing.h"
#include "gPlotComponent.h"
#include "gPlotDataCursor.h"
#include "gPlotMasterManager.h"
#include "gPlotObjectManager.h"
#include "gPlotToolBarImages.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"

#include <algorithm>

// The order of the AddEntry calls is both the display order and the order of FButtonList. The two
// axes-mode buttons share group 2, and Select shares -1 with Zoom Box. Cursor is alone in -2, and
// the rest get 0. ReleaseGroup releases the other buttons that share the pressed one's index.
TgPlotToolBar::TgPlotToolBar(TComponent *AOwner, TNotifyEvent AOnChange, TNotifyEvent AOnInsert,
                             TNotifyEvent AOnRemove, TNotifyEvent AOnRename)
    : TgPlotLayoutObject(AOwner, std::move(AOnChange), std::move(AOnInsert), std::move(AOnRemove),
                         std::move(AOnRename)),
      FImageList(std::make_unique<TCustomImageList>(nullptr))
{
    // 24 x 24 matches SmallButtons starting false; SetSmallButtons switches between this size and
    // 16 x 16.
    FImageList->SetWidth(24);
    FImageList->SetHeight(24);
    using T = TgPlotToolBar;
    const auto button = iptbbsButton;
    FResumeButton = AddEntry(button, QStringLiteral("Resume All (Tracking)"), QStringLiteral("AUTO"), 0,
                             &T::DoButtonClickResume);
    FPauseButton = AddEntry(button, QStringLiteral("Pause All (Tracking)"), QStringLiteral("PAUSE"), 0,
                            &T::DoButtonClickPause);
    // Spacers get no hint, image or action. Their visibility is recomputed on each draw by
    // UpdateSpacersAndEnabling.
    FResumePauseSpacer = AddEntry(iptbbsSpacer, {}, {}, 0, nullptr);
    FAxesModeScrollButton = AddEntry(button, QStringLiteral("Scroll (Axes)"), QStringLiteral("SCROLL"), 2,
                                     &T::DoButtonClickScrollAxesMode);
    FAxesModeZoomButton = AddEntry(button, QStringLiteral("Zoom (Axes)"), QStringLiteral("ZOOM"), 2,
                                   &T::DoButtonClickZoomAxesMode);
    FAxesModeSpacer = AddEntry(iptbbsSpacer, {}, {}, 0, nullptr);
    FZoomOutButton = AddEntry(button, QStringLiteral("Zoom Out All Axes"), QStringLiteral("ZOOMOUT"), 0,
                              &T::DoButtonClickZoomOut);
    FZoomInButton = AddEntry(button, QStringLiteral("Zoom In All Axes"), QStringLiteral("ZOOMIN"), 0,
                             &T::DoButtonClickZoomIn);
    FZoomInOutSpacer = AddEntry(iptbbsSpacer, {}, {}, 0, nullptr);
    FSelectButton = AddEntry(button, QStringLiteral("Select"), QStringLiteral("SELECT"), -1, &T::DoButtonClickSelect);
    FZoomBoxButton = AddEntry(button, QStringLiteral("Zoom Box"), QStringLiteral("SCROLLBOX"), -1,
                              &T::DoButtonClickZoomBox);
    FCursorButton = AddEntry(button, QStringLiteral("Cursor"), QStringLiteral("CURSOR"), -2, &T::DoButtonClickCursor);
    FZoomBoxCursorSpacer = AddEntry(iptbbsSpacer, {}, {}, 0, nullptr);
    FEditButton = AddEntry(button, QStringLiteral("Properties"), QStringLiteral("PROPERTIES"), 0,
                           &T::DoButtonClickEdit);
    FEditSpacer = AddEntry(iptbbsSpacer, {}, {}, 0, nullptr);
    FCopyButton = AddEntry(button, QStringLiteral("Copy to Clipboard"), QStringLiteral("COPY"), 0,
                           &T::DoButtonClickCopy);
    FSaveButton = AddEntry(button, QStringLiteral("Save to File"), QStringLiteral("SAVE"), 0, &T::DoButtonClickSave);
    FPrintButton = AddEntry(button, QStringLiteral("Print"), QStringLiteral("PRINTER"), 0, &T::DoButtonClickPrint);
    FPreviewButton = AddEntry(button, QStringLiteral("Preview"), QStringLiteral("PREVIEW"), 0,
                              &T::DoButtonClickPreview);
    // Scroll starts pressed, and Select and Preview start hidden, which matches the false defaults
    // published in StaticPublished.
    FAxesModeScrollButton->SetDown(true);
    FSelectButton->SetVisible(false);
    FPreviewButton->SetVisible(false);
    SetHorizontal(true);
}

TgPlotToolBar::~TgPlotToolBar()
{
    AnnounceRemoval();
    // The plot may be going too: the buttons die without telling it.
    for (auto &b : FButtonList)
        b->SetOnChange(nullptr);
}

TgPlotToolBarButton *TgPlotToolBar::AddEntry(TgPlotToolBarButtonStyle Style, const QString &Hint,
                                             const QString &ImageName, int GroupIndex,
                                             void (TgPlotToolBar::*Action)())
{
    // FButtonList owns the button, so the returned pointer and the lambdas below that capture this
    // stay valid for as long as the button exists.
    auto entry = std::make_unique<TgPlotToolBarButton>(this, Owner(), OnChange(), Style);
    TgPlotToolBarButton *b = entry.get();
    b->SetHint(Hint);
    b->SetImageName(ImageName);
    b->SetImageList(FImageList.get());
    b->SetGroupIndex(GroupIndex);
    b->OnInvalidate = [this](TObject *) { NotifyInvalidateNow(); };
    b->OnGroupClick = [this](TObject *Sender) { ReleaseGroup(Sender); };
    b->OnDownChange = [this](TObject *Sender) { ButtonDownChange(Sender); };
    // Spacers pass a null Action and get no OnClick. For a button, a click calls the given member
    // on this toolbar.
    if (Action)
        b->OnClick = [this, Action](TObject *) { (this->*Action)(); };
    FButtonList.push_back(std::move(entry));
    return b;
}

TgPlotComponent *TgPlotToolBar::PlotComponent() const
{
    // Null when the owner is not a TgPlotComponent; each caller in this file checks for that
    // before use.
    return dynamic_cast<TgPlotComponent *>(Owner());
}

TgPlotToolBarButton *TgPlotToolBar::ButtonOfType(TgPlotToolBarButtonType Type) const
{
    // The table's order, not the display order, maps each type's value to its button. Type must be
    // one of its 14 indices.
    TgPlotToolBarButton *const byType[] = {FResumeButton,  FPauseButton,  FAxesModeScrollButton, FAxesModeZoomButton,
                                           FSelectButton,  FZoomBoxButton, FZoomOutButton,        FZoomInButton,
                                           FCursorButton,  FEditButton,    FCopyButton,           FSaveButton,
                                           FPrintButton,   FPreviewButton};
    return byType[Type];
}

// Visibility of the buttons.

bool TgPlotToolBar::ShowResumeButton() const { return FResumeButton->Visible(); }
void TgPlotToolBar::SetShowResumeButton(bool Value) { FResumeButton->SetVisible(Value); }
bool TgPlotToolBar::ShowPauseButton() const { return FPauseButton->Visible(); }
void TgPlotToolBar::SetShowPauseButton(bool Value) { FPauseButton->SetVisible(Value); }
bool TgPlotToolBar::ShowAxesModeButtons() const { return FAxesModeScrollButton->Visible(); }
void TgPlotToolBar::SetShowAxesModeButtons(bool Value)
{
    FAxesModeScrollButton->SetVisible(Value);
    FAxesModeZoomButton->SetVisible(Value);
}
bool TgPlotToolBar::ShowZoomInOutButtons() const { return FZoomInButton->Visible(); }
void TgPlotToolBar::SetShowZoomInOutButtons(bool Value)
{
    FZoomInButton->SetVisible(Value);
    FZoomOutButton->SetVisible(Value);
}
bool TgPlotToolBar::ShowSelectButton() const { return FSelectButton->Visible(); }
void TgPlotToolBar::SetShowSelectButton(bool Value) { FSelectButton->SetVisible(Value); }
bool TgPlotToolBar::ShowZoomBoxButton() const { return FZoomBoxButton->Visible(); }
void TgPlotToolBar::SetShowZoomBoxButton(bool Value) { FZoomBoxButton->SetVisible(Value); }
bool TgPlotToolBar::ShowCursorButton() const { return FCursorButton->Visible(); }
void TgPlotToolBar::SetShowCursorButton(bool Value) { FCursorButton->SetVisible(Value); }
bool TgPlotToolBar::ShowEditButton() const { return FEditButton->Visible(); }
void TgPlotToolBar::SetShowEditButton(bool Value) { FEditButton->SetVisible(Value); }
bool TgPlotToolBar::ShowCopyButton() const { return FCopyButton->Visible(); }
void TgPlotToolBar::SetShowCopyButton(bool Value) { FCopyButton->SetVisible(Value); }
bool TgPlotToolBar::ShowSaveButton() const { return FSaveButton->Visible(); }
void TgPlotToolBar::SetShowSaveButton(bool Value) { FSaveButton->SetVisible(Value); }
bool TgPlotToolBar::ShowPrintButton() const { return FPrintButton->Visible(); }
void TgPlotToolBar::SetShowPrintButton(bool Value) { FPrintButton->SetVisible(Value); }
bool TgPlotToolBar::ShowPreviewButton() const { return FPreviewButton->Visible(); }
void TgPlotToolBar::SetShowPreviewButton(bool Value) { FPreviewButton->SetVisible(Value); }

void TgPlotToolBar::SetZoomInOutFactor(double Value)
{
    // Values below 1 become 1. For example, 0.5 gives 1.0, at which both Zoom In and Zoom Out pass
    // 1 to every linear axis.
    ChangeDouble(FZoomInOutFactor, Value < 1 ? 1.0 : Value, &TgPlotObject::DoChange);
}

void TgPlotToolBar::SetFlatButtons(bool Value)
{
    // An equal value returns without touching the buttons or signalling a change.
    if (Value == FFlatButtons)
        return;
    FFlatButtons = Value;
    for (auto &b : FButtonList)
        b->SetFlat(Value);
    DoChange();
}

void TgPlotToolBar::SetSmallButtons(bool Value)
{
    if (Value == FSmallButtons)
        return;
    FSmallButtons = Value;
    // The prefix is stripped first and then added back only when small is wanted. For example,
    // "ZOOMIN" becomes "SMALLZOOMIN", and going back restores "ZOOMIN". Spacers, with empty names,
    // are skipped.
    const QString prefix = QStringLiteral("SMALL");
    for (auto &b : FButtonList) {
        if (b->ImageName().isEmpty())
            continue;
        const QString name = b->ImageName().startsWith(prefix) ? b->ImageName().mid(prefix.size()) : b->ImageName();
        b->SetImageName(Value ? prefix + name : name);
        // Resetting each index to -1 and clearing the list below makes each button's Draw load its
        // image again, at the new size, under its new name.
        b->SetImageIndex(-1);
    }
    FImageList->Clear();
    FImageList->SetWidth(Value ? 16 : 24);
    FImageList->SetHeight(Value ? 16 : 24);
    // This is a layout change rather than a plain one because GetRequiredSpace changes between 28
    // and 36.
    DoLayoutChange();
}

// Actions.

void TgPlotToolBar::RunAction(TgPlotToolBarButtonType Type, const std::function<void()> &Act, bool AfterEvent)
{
    // Each step's handlers may free the toolbar, or the plot with it.
    TgPlotComponent *plot = PlotComponent();
    // The plot's before-event sets cancel to veto the action, which skips both Act and the
    // after-event. Without a plot, both events are skipped but Act still runs.
    bool cancel = false;
    if (plot && !Outlives([&] { plot->DoBeforeToolBarButtonClick(this, Type, cancel); }))
        return;
    if (cancel || !Outlives(Act))
        return;
    // plot was fetched before Act and is used again only after Outlives returned true for Act.
    // Edit passes AfterEvent false, so it gets no after-event.
    if (plot && AfterEvent)
        plot->DoToolBarButtonClick(this, Type);
}

void TgPlotToolBar::DoButtonClickResume()
{
    // A pressed cursor or select button is released through its own action, with its own before
    // and after events. Its down-change handling therefore runs before user selections clear and
    // tracking resumes.
    RunAction(iptbbtResume, [this] {
        // The nested actions' handlers may free the toolbar, or the plot with it.
        if (FCursorButton->Down() && !Outlives([this] { DoButtonClickCursor(); }))
            return;
        if (FSelectButton->Down() && !Outlives([this] { DoButtonClickSelect(); }))
            return;
        if (TgPlotComponent *plot = PlotComponent()) {
            // The lost-focus handlers may free the plot, and the toolbar with it.
            if (!Outlives([plot] { plot->GetObjectManager()->ClearAllUserSelections(); }))
                return;
            plot->EnableAllTracking();
        }
    });
}

void TgPlotToolBar::DoButtonClickPause()
{
    // ZoomAllAxes also goes through this action, so every zoom fires the Pause events as well.
    RunAction(iptbbtPause, [this] {
        if (TgPlotComponent *plot = PlotComponent())
            plot->DisableAllTracking();
    });
}

// Both mode buttons take the new down state, then every X axis and every Y axis takes the mode.
// The axis counts are read again on each pass.
void TgPlotToolBar::SetAxesMode(TgPlotAxisMode Mode)
{
    // Each step's handlers may free the toolbar, or the plot with it.
    if (!Outlives([&] { FAxesModeScrollButton->SetDown(Mode == ipamScroll); }) ||
        !Outlives([&] { FAxesModeZoomButton->SetDown(Mode == ipamZoom); }))
        return;
    if (TgPlotComponent *plot = PlotComponent()) {
        for (int i = 0; i < plot->XAxisCount(); ++i)
            if (!Outlives([&] { plot->GetXAxis(i)->SetMode(Mode); }))
                return;
        for (int i = 0; i < plot->YAxisCount(); ++i)
            if (!Outlives([&] { plot->GetYAxis(i)->SetMode(Mode); }))
                return;
    }
}

void TgPlotToolBar::DoButtonClickScrollAxesMode()
{
    RunAction(iptbbtScrollAxesMode, [this] { SetAxesMode(ipamScroll); });
}

void TgPlotToolBar::DoButtonClickZoomAxesMode()
{
    RunAction(iptbbtZoomAxesMode, [this] { SetAxesMode(ipamZoom); });
}

void TgPlotToolBar::ZoomAllAxes(bool In)
{
    // This goes through the Pause action so that its events fire. A handler that cancels Pause
    // does not stop the zoom, since only Outlives is checked.
    if (!Outlives([this] { DoButtonClickPause(); })) // its handlers may free the toolbar and the plot
        return;
    TgPlotComponent *plot = PlotComponent();
    if (!plot)
        return;
    // Linear axes by the factor around their middle, log axes by a decade.
    const auto zoom = [&](TgPlotAxis *Axis) {
        // With factor 2, Zoom In passes 0.5 and Zoom Out passes 2 to a linear axis. Any other
        // scale type gets -1 or 1.
        if (Axis->ScaleType() == ipstLinear)
            Axis->Zoom(In ? 1 / FZoomInOutFactor : FZoomInOutFactor);
        else
            Axis->Zoom(In ? -1 : 1);
    };
    // Each zoom's handlers may free the toolbar, or the plot with it.
    for (int i = 0; i < plot->XAxisCount(); ++i)
        if (!Outlives([&] { zoom(plot->GetXAxis(i)); }))
            return;
    for (int i = 0; i < plot->YAxisCount(); ++i)
        if (!Outlives([&] { zoom(plot->GetYAxis(i)); }))
            return;
}

void TgPlotToolBar::DoButtonClickZoomOut()
{
    RunAction(iptbbtZoomOut, [this] { ZoomAllAxes(false); });
}

void TgPlotToolBar::DoButtonClickZoomIn()
{
    RunAction(iptbbtZoomIn, [this] { ZoomAllAxes(true); });
}

void TgPlotToolBar::DoButtonClickSelect()
{
    RunAction(iptbbtSelect, [this] {
        // Select toggles and then releases Zoom Box; Zoom Box below releases Select and then
        // toggles. Either way, the two are never left down together.
        if (Outlives([this] { FSelectButton->SetDown(!FSelectButton->Down()); }))
            FZoomBoxButton->SetDown(false);
    });
}

void TgPlotToolBar::DoButtonClickZoomBox()
{
    RunAction(iptbbtZoomBox, [this] {
        if (Outlives([this] { FSelectButton->SetDown(false); }))
            FZoomBoxButton->SetDown(!FZoomBoxButton->Down());
    });
}

void TgPlotToolBar::DoButtonClickCursor()
{
    // This only toggles the button. Showing the data cursors and pausing follow through
    // ButtonDownChange, which is hooked as the button's OnDownChange.
    RunAction(iptbbtCursor, [this] { FCursorButton->SetDown(!FCursorButton->Down()); });
}

void TgPlotToolBar::DoButtonClickEdit()
{
    RunAction(
        iptbbtEdit,
        [this] {
            if (TgPlotComponent *plot = PlotComponent())
                plot->Master()->EditProperties();
        },
        false);
}

// Runs a no-argument TgPlotComponent member, such as Save, inside RunAction with both events.
void TgPlotToolBar::RunPlotOperation(TgPlotToolBarButtonType Type, void (TgPlotComponent::*Operation)())
{
    RunAction(Type, [this, Operation] {
        if (TgPlotComponent *plot = PlotComponent())
            (plot->*Operation)();
    });
}

void TgPlotToolBar::DoButtonClickCopy() { RunPlotOperation(iptbbtCopy, &TgPlotComponent::CopyToClipBoard); }
void TgPlotToolBar::DoButtonClickSave() { RunPlotOperation(iptbbtSave, &TgPlotComponent::Save); }
void TgPlotToolBar::DoButtonClickPrint() { RunPlotOperation(iptbbtPrint, &TgPlotComponent::PrintChart); }
void TgPlotToolBar::DoButtonClickPreview() { RunPlotOperation(iptbbtPreview, &TgPlotComponent::PreviewChart); }

void TgPlotToolBar::TurnOffCursor()
{
    // This bypasses RunAction, so the plot gets neither a before nor an after event.
    FCursorButton->SetDown(false);
}

void TgPlotToolBar::ReleaseGroup(TObject *Sender)
{
    // Sender must be a TgPlotToolBarButton, because the cast is not checked.
    auto *pressed = static_cast<TgPlotToolBarButton *>(Sender);
    const int group = pressed->GroupIndex();
    // Each release's handlers may free the toolbar, or the plot with it.
    for (size_t i = 0; i < FButtonList.size(); ++i) {
        TgPlotToolBarButton *b = FButtonList[i].get();
        if (b != pressed && b->GroupIndex() == group && !Outlives([b] { b->SetDown(false); }))
            return;
    }
}

void TgPlotToolBar::ButtonDownChange(TObject *Sender)
{
    TgPlotComponent *plot = PlotComponent();
    if (!plot)
        return;
    // Each step's handlers may free the toolbar, or the plot with it.
    if (Sender == FCursorButton) {
        // Every data cursor follows the button's state. When the button goes down, tracking pauses
        // and the first cursor, if there is one, becomes user-selected; the count is read again
        // after the tracking handlers have run.
        const bool down = FCursorButton->Down();
        // A cursor shown takes its readings, whose handlers may free the
        // toolbar, or the plot with it.
        for (int i = 0; i < plot->DataCursorCount(); ++i)
            if (!Outlives([&] { plot->GetDataCursor(i)->SetVisible(down); }))
                return;
        if (down) {
            if (!Outlives([plot] { plot->DisableAllTracking(); }))
                return;
            if (plot->DataCursorCount() > 0)
                plot->GetDataCursor(0)->SetUserSelected(true);
        }
    } else if (Sender == FSelectButton) {
        // Pressing pauses tracking first, and the plot's select state then follows the button both
        // up and down. Down changes of other buttons do nothing here.
        const bool down = FSelectButton->Down();
        if (down && !Outlives([plot] { plot->DisableAllTracking(); }))
            return;
        plot->SetSelectActive(down);
    }
}

// Drawing and mouse.

void TgPlotToolBar::UpdateSpacersAndEnabling()
{
    // A spacer shows when either button before it shows. Edit's spacer follows Edit alone, and the
    // last group has no spacer.
    FResumePauseSpacer->SetVisible(FResumeButton->Visible() || FPauseButton->Visible());
    FAxesModeSpacer->SetVisible(FAxesModeScrollButton->Visible() || FAxesModeZoomButton->Visible());
    FZoomInOutSpacer->SetVisible(FZoomInButton->Visible() || FZoomOutButton->Visible());
    FZoomBoxCursorSpacer->SetVisible(FZoomBoxButton->Visible() || FCursorButton->Visible());
    FEditSpacer->SetVisible(FEditButton->Visible());
    // For example, with two X axes where only one tracks, both flags end true and both buttons are
    // enabled. With no axes, or no plot, both buttons are disabled.
    bool anyOff = false, anyOn = false;
    if (IgPlotOwner *plot = Plot()) {
        for (int i = 0; i < plot->XAxisCount(); ++i)
            (plot->GetXAxis(i)->TrackingEnabled() ? anyOn : anyOff) = true;
        for (int i = 0; i < plot->YAxisCount(); ++i)
            (plot->GetYAxis(i)->TrackingEnabled() ? anyOn : anyOff) = true;
    }
    FResumeButton->SetEnabled(anyOff);
    FPauseButton->SetEnabled(anyOn);
}

void TgPlotToolBar::Draw(TCanvas *Canvas, TColor BackGroundColor)
{
    TgPlotLayoutObject::Draw(Canvas, BackGroundColor);
    if (!Visible())
        return;
    // 22 or 30 pixels; GetRequiredSpace's 28 and 36 add 3 pixels above and 3 below.
    const int s = FSmallButtons ? 22 : 30;
    // Runs before the layout loop so that spacers hidden this pass take no width.
    UpdateSpacersAndEnabling();
    const TRect r = DrawRect();
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clBtnFace);
    // The fill reaches one pixel past r.Right.
    Canvas->FillRect(TRect(r.Left, r.Top, r.Right + 1, r.Bottom));
    if (!FFlatBorder)
        DrawBorderFrame(Canvas, r, 1);
    // For example, at normal size Resume spans Left+3 to Left+33, Pause spans to Left+63, and
    // their spacer spans to Left+73. Hidden entries take no room.
    int x = r.Left + 3;
    for (auto &b : FButtonList) {
        if (!b->Visible())
            continue;
        const int width = b->Style() == iptbbsSpacer ? 10 : s;
        b->SetDrawRect(TRect(x, r.Top + 3, x + width, r.Top + s + 3));
        b->Draw(Canvas, BackGroundColor);
        x += width;
    }
}

// Spacers count as parts too, not only buttons.
bool TgPlotToolBar::HasPart(const TgPlotObject *Part) const
{
    return std::any_of(FButtonList.begin(), FButtonList.end(), [Part](const auto &B) { return B.get() == Part; });
}

void TgPlotToolBar::LetGo()
{
    // The buttons let go first, then the toolbar itself.
    for (auto &b : FButtonList)
        b->LetGo();
    TgPlotLayoutObject::LetGo();
}

TgPlotObject *TgPlotToolBar::GetMouseOverObject(int X, int Y)
{
    // The base call's result is dropped. Spacers and hidden buttons never match, and the first hit
    // in display order wins.
    TgPlotLayoutObject::GetMouseOverObject(X, Y);
    for (auto &b : FButtonList)
        if (b->Visible() && b->Style() == iptbbsButton && b->DrawRect().Contains(X, Y))
            return b.get();
    return this;
}

void TgPlotToolBar::BuildPopupMenu(TPopupMenu *PopupMenu)
{
    TgPlotLayoutObject::BuildPopupMenu(PopupMenu);
    AddEditMenuItem(PopupMenu);
}

void TgPlotToolBar::NotificationSetFocus(TObject *Sender)
{
    // Another object taking the focus clears the toolbar's user selection; the toolbar's own focus
    // leaves it alone.
    if (Sender != this)
        SetUserSelected(false);
}

const TPublishedClass *TgPlotToolBar::StaticPublished()
{
    using T = TgPlotToolBar;
    // Built once on first call. The visibility defaults match the constructor, and ZoomInOutFactor
    // is given no default here.
    static const TPublishedClass info =
        TPublishedBuilder<T>(TgPlotLayoutObject::StaticPublished())
            .Bool("ShowResumeButton", &T::ShowResumeButton, &T::SetShowResumeButton, true)
            .Bool("ShowPauseButton", &T::ShowPauseButton, &T::SetShowPauseButton, true)
            .Bool("ShowAxesModeButtons", &T::ShowAxesModeButtons, &T::SetShowAxesModeButtons, true)
            .Bool("ShowZoomInOutButtons", &T::ShowZoomInOutButtons, &T::SetShowZoomInOutButtons, true)
            .Bool("ShowSelectButton", &T::ShowSelectButton, &T::SetShowSelectButton, false)
            .Bool("ShowZoomBoxButton", &T::ShowZoomBoxButton, &T::SetShowZoomBoxButton, true)
            .Bool("ShowCursorButton", &T::ShowCursorButton, &T::SetShowCursorButton, true)
            .Bool("ShowEditButton", &T::ShowEditButton, &T::SetShowEditButton, true)
            .Bool("ShowCopyButton", &T::ShowCopyButton, &T::SetShowCopyButton, true)
            .Bool("ShowSaveButton", &T::ShowSaveButton, &T::SetShowSaveButton, true)
            .Bool("ShowPrintButton", &T::ShowPrintButton, &T::SetShowPrintButton, true)
            .Bool("ShowPreviewButton", &T::ShowPreviewButton, &T::SetShowPreviewButton, false)
            .Float("ZoomInOutFactor", &T::ZoomInOutFactor, &T::SetZoomInOutFactor)
            .Bool("FlatButtons", &T::FlatButtons, &T::SetFlatButtons, false)
            .Bool("SmallButtons", &T::SmallButtons, &T::SetSmallButtons, false)
            .Bool("FlatBorder", &T::FlatBorder, &T::SetFlatBorder, false)
            .Build();
    return &info;
}
