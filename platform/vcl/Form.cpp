#include "Form.h"

#include "Application.h"
#include "Button.h"
#include "ControlsOutlive.h"
#include "Exceptions.h"
#include "FormFrame.h"
#include "HandlerGuard.h"
#include "HeldKeys.h"
#include "Menus.h"
#include "ModalOpening.h"
#include "PaintingScope.h"
#include "QuestionsOver.h"
#include "Screen.h"
#include "VirtualKeys.h"
#include "WindowActivation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>
#include <memory>

TCustomForm::TCustomForm(TComponent *AOwner) : TCustomControl(AOwner)
{
    // A key held since before a window had the keyboard does not act there.
    WatchHeldKeys();
    frame_ = new FormFrame;
    NoteMadeHere(frame_);
    frame_->setAutoFillBackground(true);
    frame_->SetClient(Widget());
    // The window goes after its client, through the deletions that wait for handlers.
    QObject::connect(Widget(), &QObject::destroyed, frame_, [frame = frame_] { DeleteAfterHandlers(frame); });
    // The client paints its whole area itself.
    Widget()->setAutoFillBackground(false);
    frame_->OnGeometry = [this] { GuardHandler("resize", Name(), [this] { FrameMoved(); }); };
    frame_->OnCloseRequest = [this] { GuardHandler("close", Name(), [this] { FrameCloseRequest(); }); };
    // Qt goes on with the windows whose activation changed once the handler
    // returns: the guard keeps what a modal loop the handler runs frees.
    frame_->OnActivation = [this] { GuardHandler("activation", Name(), [this] { FrameActivation(); }); };
    ApplyWindowFlags();
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
    SetVisible(false);
}

TCustomForm::~TCustomForm()
{
    Destroying();
    if (modalLoop_)
        modalLoop_->quit();
    if (menu_)
        menu_->RemoveFreeNotification(this);
    // The frame's window goes once the client (freed with the control, after
    // the children) is gone: taking the client out now would move the focus
    // away from a child whose handlers may already be dead.
    frame_->OnGeometry = nullptr;
    frame_->OnCloseRequest = nullptr;
    frame_->OnActivation = nullptr;
    frame_->CloseWithClient();
}

QWidget *TCustomForm::WindowWidget() const
{
    return Parent() ? Widget() : frame_;
}

int TCustomForm::FrameWidth() const
{
    return Parent() || borderStyle_ == bsNone ? 0 : 2 * kBorderWidth;
}

int TCustomForm::FrameHeight() const
{
    if (Parent())
        return 0;
    const int menu = menu_ ? kMenuBarHeight : 0;
    return borderStyle_ == bsNone ? menu : 2 * kBorderWidth + kCaptionHeight + menu;
}

TPoint TCustomForm::WindowOffset() const
{
    if (Parent() || borderStyle_ == bsNone)
        return {0, 0};
    return {kBorderWidth, kBorderWidth + kCaptionHeight};
}

TRect TCustomForm::ClientRect() const
{
    return Rect(0, 0, std::max(0, Width() - FrameWidth()), std::max(0, Height() - FrameHeight()));
}

void TCustomForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (Parent()) {
        TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
        return;
    }
    const bool resized = AWidth != Width() || AHeight != Height();
    if (!Outlives([&] { TControl::SetBounds(ALeft, ATop, AWidth, AHeight); }))
        return; // OnResize freed the form
    if (UpdateFrame() && resized)
        Realign();
}

void TCustomForm::SetParent(TWinControl *AParent)
{
    if (AParent == Parent())
        return; // a window stays the window it is, with its controls
    // Out of its window, the client hides and its focused control gives up
    // the focus: an OnExit may free the form, or the new parent.
    bool parentLives = AParent != nullptr;
    if (AParent && !Parent() && !OutlivesWith(this, AParent, parentLives, [this] { frame_->TakeClient(); }))
        return;
    try {
        // Taken off its parent, it gives up the focus; placed, its window
        // closes: an OnExit or its OnDeactivate may free it.
        if ((parentLives || !AParent) && !Outlives([&] { TCustomControl::SetParent(AParent); }))
            return;
    } catch (...) {
        ClientToFrame(); // refused (a place inside itself): it is the window it was
        throw;
    }
    ClientToFrame();
}

void TCustomForm::ClientToFrame()
{
    if (Parent() || frame_->Client() || !Widget())
        return;
    frame_->SetClient(Widget()); // it still goes after the client, as connected when made
    if (UpdateFrame())
        UpdateWidgetVisibility(); // a shown form is a shown window again
}

void TCustomForm::SetMenu(TMainMenu *Value)
{
    if (Value == menu_)
        return;
    if (menu_) {
        menu_->RemoveFreeNotification(this);
        menu_->Attach(nullptr);
    }
    menu_ = Value;
    if (menu_) {
        menu_->FreeNotification(this);
        menu_->Attach(frame_);
        frame_->SetMenuBar(menu_->Bar());
    } else {
        frame_->SetMenuBar(nullptr);
    }
    // The outer size stays; the client gives the bar its room.
    if (UpdateFrame())
        Realign();
}

void TCustomForm::Notification(TComponent *AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == menu_) {
        menu_ = nullptr;
        frame_->SetMenuBar(nullptr);
        UpdateFrame();
    }
}

void TCustomForm::SetAutoScroll(bool Value)
{
    if (Value == autoScroll_)
        return;
    autoScroll_ = Value;
    UpdateFrame();
}

bool TCustomForm::HorzScrollBarVisible() const { return !Parent() && !frame_->HorzBar()->isHidden(); }
bool TCustomForm::VertScrollBarVisible() const { return !Parent() && !frame_->VertBar()->isHidden(); }

TPoint TCustomForm::ScrollPos() const
{
    return {frame_->HorzBar()->value(), frame_->VertBar()->value()};
}

void TCustomForm::SetScrollPos(TPoint Value)
{
    frame_->HorzBar()->setValue(Value.X);
    frame_->VertBar()->setValue(Value.Y);
}

TPoint TCustomForm::ContentExtent() const
{
    TPoint extent(0, 0);
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl *c = Controls(i);
        if (!c->Visible())
            continue;
        extent.X = std::max(extent.X, c->Left() + c->Width());
        extent.Y = std::max(extent.Y, c->Top() + c->Height());
    }
    return extent;
}

bool TCustomForm::UpdateFrame()
{
    if (!frame_ || Parent() || updatingFrame_)
        return true;
    const TScopedFlag updating(this, updatingFrame_);
    const TRect client = ClientRect();
    const TPoint offset = WindowOffset();
    const int barH = frame_->MenuBarHeight();
    const QRect window(Left() + offset.X, Top() + offset.Y, client.Width(), client.Height() + barH);
    // The user resizes (or maximises) only a sizeable frame; the others keep
    // the size the form gives them. A shown window resized or moved reports
    // it at once (OnGeometry), and a handler there may free the form.
    if (UserSizeable()) {
        frame_->setMinimumSize(0, 0);
        frame_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else if (!Outlives([&] { frame_->setFixedSize(window.size()); })) {
        return false;
    }
    if (frame_->geometry() != window && !Outlives([&] { frame_->setGeometry(window); }))
        return false;
    const TPoint content = autoScroll_ ? ContentExtent() : TPoint(0, 0);
    return Outlives([&] {
        frame_->Layout(QSize(client.Width(), client.Height()), QSize(content.X, content.Y), autoScroll_);
    });
}

void TCustomForm::FrameMoved()
{
    if (Parent() || updatingFrame_)
        return;
    const QRect g = frame_->geometry();
    const TPoint offset = WindowOffset();
    const int width = g.width() + FrameWidth();
    const int height = g.height() - frame_->MenuBarHeight() + FrameHeight();
    SetBounds(g.x() - offset.X, g.y() - offset.Y, width, height);
}

void TCustomForm::FrameCloseRequest()
{
    // A window without a close box closes only through its own operations.
    if (borderIcons_.Contains(biSystemMenu))
        Close();
}

void TCustomForm::ChildPlaced(TControl *Child)
{
    (void)Child;
    if (autoScroll_)
        UpdateFrame();
}

void TCustomForm::AlignControls(TControl *AControl, TRect &Rect)
{
    if (!Outlives([&] { TCustomControl::AlignControls(AControl, Rect); }))
        return; // a control's OnResize freed the form
    if (autoScroll_)
        UpdateFrame();
}

void TCustomForm::UpdateWidgetVisibility()
{
    // The window shows exactly while the form is shown and a window of its
    // own: inside a control only the client shows, there.
    if (Parent()) {
        // The window closing loses the activation: OnDeactivate may free the
        // form, or take it out again (a window once more, it shows so).
        if (Outlives([this] {
                const TDeletionHold hold; // also from a modal loop the handler runs
                frame_->hide();
            }) && Parent())
            TCustomControl::UpdateWidgetVisibility();
        return;
    }
    if (Visible() && !frame_->isVisible()) {
        ForgetFocus();
        if (!Outlives([this] { ApplyPosition(); }))
            return; // placed, it was resized, and its OnResize freed it
        if (!UpdateFrame())
            return;
        if (!Outlives([this] { StandOverOwner(); }))
            return; // its window, made again, lost the activation, and OnDeactivate freed it
    }
    // A window that closes takes the questions asked over it along, as
    // cancelled: one left up would stand over nothing, and a modal window
    // shown again beneath it would stand over its own question. Their
    // handlers may free the form.
    if (!Visible() && frame_->isVisible() && !Outlives([this] { EndQuestionsOver(frame_); }))
        return;
    frame_->setVisible(Visible());
}

void TCustomForm::StandOverOwner()
{
    // A modal window holds back only the windows that were there when it came
    // (as on the desktop the layer stands for): one shown later over it takes
    // input and stays above it, as Qt allows its transients. A modal window
    // itself stands over the window it belongs to, so that the window manager
    // keeps it above that one and minimises and restores the two together.
    QWidget *over = QApplication::activeModalWidget();
    if (over == frame_)
        over = nullptr;
    if (!over && frame_->windowModality() != Qt::NonModal)
        over = OwnerWindow();
    if (!over && !transient_)
        return;
    transient_ = over != nullptr;
    // The window system writes the owner of a dialog only.
    if (!Outlives([this] { ApplyWindowFlags(); }))
        return;
    frame_->winId(); // the window handle exists from here on
    if (QWindow *handle = frame_->windowHandle())
        handle->setTransientParent(over ? over->windowHandle() : nullptr);
}

QWidget *TCustomForm::OwnerWindow() const
{
    for (TCustomForm *form : {dynamic_cast<TCustomForm *>(Owner()), Application->MainForm()}) {
        QWidget *w = form && form != this ? form->WindowWidget() : nullptr;
        if (w && w->isWindow() && w->isVisible())
            return w;
    }
    return nullptr;
}

void TCustomForm::ApplyWindowFlags()
{
    QWidget *w = frame_;
    if (!w || Parent())
        return;
    // A dialog frame, and a window that stands over another, are dialogs to
    // the window system (which then writes their owner); a dialog frame and
    // the tool frames have no minimise or maximise box, whatever BorderIcons say.
    const bool tool = borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin;
    const bool dialog = borderStyle_ == bsDialog || transient_;
    Qt::WindowFlags f = tool ? Qt::Tool : dialog ? Qt::Dialog : Qt::Window;
    const bool boxes = !tool && borderStyle_ != bsDialog;
    if (borderStyle_ == bsNone) {
        f |= Qt::FramelessWindowHint;
    } else {
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (borderIcons_.Contains(biSystemMenu))
            f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (boxes && borderIcons_.Contains(biMinimize))
            f |= Qt::WindowMinimizeButtonHint;
        if (boxes && borderIcons_.Contains(biMaximize))
            f |= Qt::WindowMaximizeButtonHint;
        if (borderIcons_.Contains(biHelp))
            f |= Qt::WindowContextHelpButtonHint;
    }
    if (formStyle_ == fsStayOnTop)
        f |= Qt::WindowStaysOnTopHint;
    if (noActivate_)
        f |= Qt::WindowDoesNotAcceptFocus;
    if (w->windowFlags() == f)
        return;
    // Qt hides a window whose flags change (its OnDeactivate may free the
    // form); show it again where it was.
    const bool shown = w->isVisible();
    if (!Outlives([&] { w->setWindowFlags(f); }) || !UpdateFrame())
        return;
    if (shown)
        w->show();
}

bool TCustomForm::UserSizeable() const
{
    return borderStyle_ == bsSizeable || borderStyle_ == bsSizeToolWin ||
           (borderStyle_ == bsSingle && borderIcons_.Contains(biMaximize));
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value)
{
    if (Value == borderStyle_)
        return;
    // The outer size stays; the client gains or loses the border's room.
    borderStyle_ = Value;
    if (!Outlives([this] { ApplyWindowFlags(); }))
        return; // the window made again lost the activation, and OnDeactivate freed the form
    if (UpdateFrame())
        Realign();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value)
{
    borderIcons_ = Value;
    ApplyWindowFlags();
}

void TCustomForm::SetFormStyle(TFormStyle Value)
{
    formStyle_ = Value;
    ApplyWindowFlags();
}

void TCustomForm::SetNoActivate(bool Value)
{
    noActivate_ = Value;
    frame_->setAttribute(Qt::WA_ShowWithoutActivating, Value);
    ApplyWindowFlags();
}

void TCustomForm::SetPosition(TPosition Value)
{
    position_ = Value;
}

void TCustomForm::ApplyPosition()
{
    // A framed window opens within the free area, centred there when asked:
    // one larger than the area shrinks to it and scrolls what no longer shows,
    // so that every control stays in reach even where no window manager lets
    // its user move or resize it.
    const bool centred = position_ == poScreenCenter || position_ == poDesktopCenter;
    if (!centred && borderStyle_ == bsNone)
        return;
    const TRect area = Screen->PrimaryMonitor().WorkareaRect;
    int width = Width(), height = Height();
    if ((width > area.Width() || height > area.Height()) && borderStyle_ != bsNone) {
        if (!Outlives([this] { SetAutoScroll(true); }))
            return;
        // A least size the screen cannot show yields to the free area.
        TSizeConstraints least = Constraints();
        least.MinWidth = std::min(least.MinWidth, area.Width());
        least.MinHeight = std::min(least.MinHeight, area.Height());
        SetConstraints(least);
    }
    if (autoScroll_) {
        width = std::min(width, area.Width());
        height = std::min(height, area.Height());
    }
    int left = centred ? area.Left + (area.Width() - width) / 2 : Left();
    int top = centred ? area.Top + (area.Height() - height) / 2 : Top();
    left = std::max(area.Left, std::min(left, area.Right - width));
    top = std::max(area.Top, std::min(top, area.Bottom - height));
    SetBounds(left, top, width, height);
}

void TCustomForm::SetAlphaBlend(bool Value)
{
    alphaBlend_ = Value;
    ApplyOpacity();
}

void TCustomForm::SetAlphaBlendValue(Byte Value)
{
    alphaBlendValue_ = Value;
    ApplyOpacity();
}

double TCustomForm::WindowOpacity() const
{
    const Byte alpha = layered_ ? layeredOpacity_ : alphaBlend_ ? alphaBlendValue_ : 255;
    return alpha / 255.0;
}

void TCustomForm::ApplyOpacity()
{
    // The offscreen platform has no opacity (and says so on every call).
    if (Parent() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    frame_->setWindowOpacity(WindowOpacity());
}

void TCustomForm::SetLayered(bool Value)
{
    if (Value == layered_)
        return;
    layered_ = Value;
    for (QWidget *w : {static_cast<QWidget *>(frame_), frame_->Viewport(), Widget()}) {
        if (!w)
            continue;
        w->setAttribute(Qt::WA_TranslucentBackground, Value);
        w->setAttribute(Qt::WA_NoSystemBackground, Value);
    }
    frame_->setAutoFillBackground(!Value);
    if (!Value)
        layeredImage_ = QImage();
    ApplyOpacity();
}

void TCustomForm::UpdateLayered(const QImage &Premultiplied, Byte Opacity)
{
    if (!layered_)
        SetLayered(true);
    layeredImage_ = Premultiplied;
    layeredOpacity_ = Opacity;
    ApplyOpacity();
    if (Widget() && Widget()->isVisible())
        Widget()->repaint();
}

void TCustomForm::SetWindowRgn(const TRegion *Region)
{
    QWidget *w = WindowWidget();
    if (!w)
        return;
    if (Region)
        w->setMask(Region->ToQRegion());
    else
        w->clearMask();
}

TRegion TCustomForm::WindowRgn() const
{
    QWidget *w = WindowWidget();
    return w ? TRegion(w->mask()) : TRegion();
}

void TCustomForm::PaintWindow(QPainter &Painter, const TRect &Dirty)
{
    if (!layered_) {
        // Scrolled content can reach past the outer size the base erases.
        if (Widget() && (Widget()->width() > Width() || Widget()->height() > Height()))
            Painter.fillRect(Widget()->rect(), ToQColor(Color()));
        TCustomControl::PaintWindow(Painter, Dirty);
        return;
    }
    Painter.setCompositionMode(QPainter::CompositionMode_Source);
    Painter.fillRect(ToQRect(ClientRect()), Qt::transparent);
    if (!layeredImage_.isNull())
        Painter.drawImage(0, 0, layeredImage_);
}

void TCustomForm::VisibleChanged()
{
    if (!Outlives([this] { TCustomControl::VisibleChanged(); }))
        return; // the focus moved, and OnEnter or OnExit freed the form
    // OnShow and OnHide may free the form (which ends its modal loop then).
    if (!Outlives([this] { Visible() ? DoShow() : DoHide(); }))
        return;
    if (!Visible() && modalLoop_)
        modalLoop_->quit();
}

void TCustomForm::TextChanged()
{
    frame_->setWindowTitle(Caption());
    TCustomControl::TextChanged();
}

void TCustomForm::Show()
{
    // OnShow or OnActivate may free the window that was active: held weakly.
    const QPointer<QWidget> before = QApplication::activeWindow();
    const bool wasVisible = Visible();
    if (!Outlives([this] { SetVisible(true); })) // OnShow may free the form
        return;
    if (!Parent()) {
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            frame_->raise();
        bool activated = false;
        if (noActivate_ || !Outlives([&] { activated = ActivateWindowNow(frame_); }))
            return; // not activated, or OnActivate freed the form
        if (activated && !wasVisible && before != frame_)
            activeBefore_ = before;
    }
}

void TCustomForm::ForgetFocus()
{
    // Qt gives a window it activates again the focus its last focused control
    // had; a closed window opened again starts as its first opening started
    // (at its first control, or where OnShow puts the focus).
    QWidget *last = frame_->focusWidget();
    if (last && last != QApplication::focusWidget())
        last->clearFocus();
    lastFocused_ = nullptr;
}

void TCustomForm::Hide()
{
    const bool wasActive = !Parent() && frame_->isActiveWindow();
    if (!Outlives([this] { SetVisible(false); })) // OnHide may free the form
        return;
    // The window that was active before this one came takes the activation
    // back, as a closed dialog gives it back to the window that opened it.
    QWidget *back = activeBefore_;
    activeBefore_ = nullptr;
    if (wasActive && back && back->isVisible())
        ActivateWindowNow(back);
}

void TCustomForm::FrameActivation()
{
    const bool active = frame_->isActiveWindow();
    if (active == active_)
        return;
    active_ = active;
    // A copy: the handler may replace the event while it runs.
    const TNotifyEvent handler = active ? OnActivate : OnDeactivate;
    if (handler)
        handler(this);
}

void TCustomForm::DoShow()
{
    // A copy: the handler may replace OnShow while it runs.
    const TNotifyEvent handler = OnShow;
    if (handler)
        handler(this);
}

void TCustomForm::DoHide()
{
    if (OnHide)
        OnHide(this);
}

void TCustomForm::DoClose(TCloseAction &Action)
{
    if (OnClose)
        OnClose(this, Action);
}

bool TCustomForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

bool TCustomForm::Active() const
{
    QWidget *w = WindowWidget();
    return w && w->isActiveWindow();
}

void TCustomForm::Paint()
{
    if (OnPaint)
        OnPaint(this);
}

void TCustomForm::SetModalResult(TModalResult Value)
{
    modalResult_ = Value;
    if (modal_ && Value != mrNone && modalLoop_)
        modalLoop_->quit();
}

void TCustomForm::ApplyCloseAction(TCloseAction Action)
{
    switch (Action) {
    case caNone:
        break;
    case caHide:
        Hide();
        break;
    case caMinimize:
        WindowWidget()->showMinimized();
        break;
    case caFree:
        if (Outlives([this] { Hide(); }))
            Release();
        break;
    }
}

void TCustomForm::Close()
{
    if (modal_) {
        if (modalResult_ == mrNone)
            SetModalResult(mrCancel);
        return;
    }
    // The handlers may free the form: it is closed then.
    bool canClose = false;
    if (!Outlives([&] { canClose = CloseQuery(); }) || !canClose)
        return;
    TCloseAction action = caHide;
    if (Outlives([&] { DoClose(action); }))
        ApplyCloseAction(action);
}

bool TCustomForm::CloseModal()
{
    // The handlers may free the form: it is closed then.
    TCloseAction action = caNone;
    bool canClose = false;
    if (!Outlives([&] { canClose = CloseQuery(); }))
        return true;
    if (canClose) {
        action = caHide;
        if (!Outlives([&] { DoClose(action); }))
            return true;
    }
    if (action == caNone) {
        modalResult_ = mrNone;
        return false;
    }
    if (action == caFree)
        Release();
    return true;
}

std::function<void(TCustomForm &Form)> TCustomForm::ModalRunner;

TModalResult TCustomForm::ShowModal()
{
    if (modal_ || Visible())
        throw EInvalidOperation(QStringLiteral("Cannot make a visible window modal"));
    RefuseWhilePainting("open a modal window");
    modal_ = true;
    modalResult_ = mrNone;
    // Every handler from here on may free the form: it ends as cancelled.
    std::shared_ptr<bool> alive = aliveToken_;
    WindowWidget()->setWindowModality(Qt::ApplicationModal);
    if (!Outlives([this] {
            const TModalOpening opening;
            Show();
        }))
        return mrCancel;
    QEventLoop loop;
    modalLoop_ = &loop;
    const TModalLoopScope modalScope;
    bool ran = false;
    for (;;) {
        if (modalResult_ == mrNone && Visible() && ModalRunner) {
            if (!ran) {
                ran = true;
                modalLoop_ = nullptr;
                ModalRunner(*this);
                if (!*alive)
                    return mrCancel; // freed by the script
                modalLoop_ = &loop;
            }
            if (modalResult_ == mrNone && Visible()) {
                // The script left the dialog open: it ends as closed, even
                // when OnCloseQuery would keep it.
                modalResult_ = mrCancel;
                if (!Outlives([this] { CloseModal(); }))
                    return mrCancel;
                modalResult_ = mrCancel;
                break;
            }
        } else if (modalResult_ == mrNone && Visible()) {
            loop.exec();
        }
        if (!*alive)
            return mrCancel; // freed while modal
        if (modalResult_ != mrNone) {
            bool closed = false;
            if (!Outlives([&] { closed = CloseModal(); }))
                return mrCancel;
            if (closed)
                break;
            continue;
        }
        if (!Visible()) { // hidden from code
            modalResult_ = mrCancel;
            break;
        }
    }
    modalLoop_ = nullptr;
    modal_ = false;
    const TModalResult result = modalResult_;
    if (!Outlives([this] { Hide(); }))
        return result;
    WindowWidget()->setWindowModality(Qt::NonModal);
    return modalResult_;
}

void TCustomForm::Release()
{
    if (!Widget())
        return;
    // Once only, however often it is asked, and not after the form was freed
    // otherwise; not in a loop the handler asking it opens afterwards.
    FreeAfterHandlers([this, alive = std::weak_ptr<bool>(aliveToken_)]() {
        std::shared_ptr<bool> token = alive.lock();
        if (token && *token)
            delete this;
    });
}

bool TCustomForm::WidgetEvent(QObject *Watched, QEvent *Event)
{
    // The client's place and size follow the form's, not the other way round.
    if ((Event->type() == QEvent::Resize || Event->type() == QEvent::Move) && Watched == Widget() && !Parent())
        return false;
    return TCustomControl::WidgetEvent(Watched, Event);
}

namespace {
TButton *FindDialogButton(TWinControl *Parent, Word Key)
{
    for (int i = 0; i < Parent->ControlCount(); ++i) {
        TControl *c = Parent->Controls(i);
        if (!c->Visible() || !c->Enabled())
            continue;
        if (auto *b = dynamic_cast<TButton *>(c)) {
            if (Key == VK_RETURN ? b->Default() : b->Cancel())
                return b;
        } else if (auto *w = dynamic_cast<TWinControl *>(c)) {
            if (TButton *found = FindDialogButton(w, Key))
                return found;
        }
    }
    return nullptr;
}
} // namespace

bool TCustomForm::DialogKey(Word Key, TWinControl *From)
{
    if (Key >= VK_LEFT && Key <= VK_DOWN) {
        if (!From || !From->Parent())
            return false;
        From->Parent()->SelectNext(From, Key == VK_RIGHT || Key == VK_DOWN, false);
        return true;
    }
    TButton *target = nullptr;
    if (Key == VK_RETURN)
        target = dynamic_cast<TButton *>(From);
    if (!target)
        target = FindDialogButton(this, Key);
    if (target) {
        target->Click();
        return true;
    }
    if (Key != VK_ESCAPE || !escapeCloses_)
        return false;
    FrameCloseRequest();
    return true;
}
