/*
 * Gives a control its place in a parent, its bounds within size constraints, its visibility,
 * enabled state and inherited font, color and show-hint, and its painting, mouse capture, wheel
 * handling and message dispatch. Many steps run handlers that may free the control, its parent or
 * its form. The steps after such a call therefore run only while a shared alive flag, a TAliveHold
 * or Outlives shows the control still lives. A file-level captureHolder records the one control
 * holding the mouse, and TakeCapture, EndCapture and LoseMouseCapture keep it in step with the
 * routing windowed control's capture fields. Changes reach virtual hooks whose defaults mostly
 * just invalidate.
 */
#include "Control.h"
#include "ControlsOutlive.h"

#include "Exceptions.h"
#include "Form.h"
#include "HandlerGuard.h"
#include "Menus.h"
#include "PaintingScope.h"
#include "WinControl.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <QtDebug>
#include <algorithm>
#include <cstdlib>

TControl::TControl(TComponent *AOwner) : TComponent(AOwner)
{
    // While applyingParent_ is set, the change is a copy of the parent's font and parentFont_
    // stays on. Any other change to the font stops the font following the parent.
    font_.OnChange = [this](TObject *) {
        if (!applyingParent_)
            parentFont_ = false;
        FontChanged();
    };
}

namespace {
// The one control that holds the mouse, as the system keeps one capture.
TControl *captureHolder = nullptr;
} // namespace

TControl::~TControl()
{
    Withdraw();
}

void TControl::Withdraw()
{
    Destroying();
    // The shared flag is cleared only once, so a second Withdraw returns here and unhooks nothing
    // twice.
    if (!*aliveToken_)
        return;
    *aliveToken_ = false;
    ForgetDragControl(this);
    // Unhooked so that later font changes no longer reach FontChanged on a control being
    // withdrawn.
    font_.OnChange = nullptr;
    if (captureHolder == this)
        captureHolder = nullptr;
    if (parent_)
        parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl *AParent)
{
    if (AParent == parent_)
        return;
    // Both refusals throw before anything changes. A windowed control also refuses any parent that
    // lies inside it.
    if (AParent == this)
        throw EInvalidOperation(QStringLiteral("A control cannot have itself as its parent"));
    // Refused before anything changes: the control stays where it was.
    if (AParent && windowed_ && static_cast<const TWinControl *>(this)->ContainsControl(AParent))
        throw EInvalidOperation(QStringLiteral("A control cannot be placed inside itself"));
    // Taken off its parent, a windowed control gives up the focus: OnExit may
    // free it, or the new parent.
    bool newParentLives = AParent != nullptr;
    // OutlivesWith runs the removal and reports whether this control survived it; it also gets
    // newParentLives. The control is inserted into the new parent only if that flag is still true
    // afterwards.
    if (parent_ && !OutlivesWith(this, AParent, newParentLives, [this] { parent_->RemoveControl(this); }))
        return;
    if (newParentLives)
        AParent->InsertControl(this);
}

void TControl::ApplyParentStyle()
{
    // Each of the three properties is applied only while it is set to follow the parent.
    if (!parent_)
        return;
    if (parentFont_)
        ParentFontChanged();
    if (parentColor_)
        ParentColorChanged();
    if (parentShowHint_)
        ParentShowHintChanged();
}

void TControl::ParentFontChanged()
{
    if (!parent_ || !parentFont_)
        return;
    // The flag is set around Assign so that the font's OnChange keeps parentFont_ on.
    applyingParent_ = true;
    font_.Assign(parent_->Font());
    applyingParent_ = false;
}

void TControl::ParentShowHintChanged()
{
    if (parent_ && parentShowHint_)
        StoreShowHint(parent_->ShowHint());
}

void TControl::ParentColorChanged()
{
    // An equal color returns before ColorChanged, so no repaint comes from an unchanged color.
    if (!parent_ || !parentColor_ || color_ == parent_->Color())
        return;
    color_ = parent_->Color();
    ColorChanged();
}

namespace {

// A Max of 0 or less means no upper limit, and Min wins over Max. For example, Value 50 with Min
// 80 and Max 60 gives min(50,60) = 50, then max(50,80) = 80.
int Constrained(int Value, int Min, int Max)
{
    if (Max > 0)
        Value = std::min(Value, Max);
    return std::max(Value, Min);
}

} // namespace

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    ApplyBounds(ALeft, ATop, AWidth, AHeight, TAliveHold(aliveToken_));
}

bool TControl::ApplyBounds(int ALeft, int ATop, int AWidth, int AHeight, const TAliveHold &Alive)
{
    // Both sizes are clamped by the constraints and then floored at 0. Unchanged bounds return
    // true below without any notices.
    AWidth = std::max(Constrained(AWidth, constraints_.MinWidth, constraints_.MaxWidth), 0);
    AHeight = std::max(Constrained(AHeight, constraints_.MinHeight, constraints_.MaxHeight), 0);
    if (ALeft == left_ && ATop == top_ && AWidth == width_ && AHeight == height_)
        return true;
    TRect old = BoundsRect();
    bool resized = AWidth != width_ || AHeight != height_;
    left_ = ALeft;
    top_ = ATop;
    width_ = AWidth;
    height_ = AHeight;
    // The anchor record is taken from the new bounds before any handler runs.
    UpdateAnchorRules();
    // The parent's notice (a page control laying out its pages), then
    // OnResize, may free the control, its parent or its form.
    if (parent_ && !Alive.OutlivesCall([this, old] { parent_->ChildBoundsChanged(this, old); }))
        return false;
    // A move alone fires neither Resize nor a realign.
    if (!resized)
        return true;
    if (!Alive.OutlivesCall([this] { Resize(); }))
        return false;
    if (parent_ && align_ != alNone)
        parent_->Realign();
    // Realign may run handlers too, so the result says whether the control still lives after it.
    return Alive.Lives();
}

void TControl::UpdateAnchorRules()
{
    // While the parent is aligning its controls, the stored bounds and parent size keep what they
    // held before the alignment began.
    if (parent_ && parent_->aligning_)
        return;
    anchorBounds_ = BoundsRect();
    // Without a parent, an empty rectangle is used, so the parent size is recorded as 0 by 0.
    const TRect pc = parent_ ? parent_->ClientRect() : TRect();
    anchorParentSize_ = {pc.Width(), pc.Height()};
}

void TControl::SetAlign(TAlign Value)
{
    if (Value == align_)
        return;
    align_ = Value;
    if (parent_)
        parent_->Realign();
}

void TControl::SetAnchors(TAnchors Value)
{
    if (Value == anchors_)
        return;
    anchors_ = Value;
    UpdateAnchorRules();
}

void TControl::SetConstraints(const TSizeConstraints &Value)
{
    if (Value == constraints_)
        return;
    constraints_ = Value;
    // Re-applying the current bounds makes the new limits take effect at once. If the clamped
    // bounds are the same, ApplyBounds returns without notices.
    SetBounds(left_, top_, width_, height_);
}

bool TControl::EnabledInParents() const
{
    // The control counts as disabled if it or any ancestor is disabled.
    for (const TControl *c = this; c; c = c->parent_)
        if (!c->enabled_)
            return false;
    return true;
}

TPoint TControl::ClientToScreen(TPoint P) const
{
    // A windowed control with a widget maps through Qt. Otherwise each level adds its offset in
    // its parent, and a top level without a widget returns the point unchanged.
    if (windowed_) {
        auto *self = static_cast<const TWinControl *>(this);
        if (self->Widget())
            return FromQPoint(self->Widget()->mapToGlobal(ToQPoint(P)));
    }
    if (parent_)
        return parent_->ClientToScreen(ClientToParent(P));
    return P;
}

TPoint TControl::ScreenToClient(TPoint P) const
{
    // For example, a client origin at screen (100,50) turns P (130,70) into (30,20).
    TPoint origin = ClientToScreen(TPoint(0, 0));
    return {P.X - origin.X, P.Y - origin.Y};
}

void TControl::SetVisible(bool Value)
{
    if (Value == visible_)
        return;
    visible_ = Value;
    // This copy keeps the flag readable even if a handler frees the control and its token.
    std::shared_ptr<bool> alive = aliveToken_;
    // Hiding cancels a capture held by this control or by any control inside it. The capture-lost
    // handlers may free this control, which the check below catches.
    if (!Value)
        CancelCaptureWithin(this);
    if (!*alive || !Outlives([this] { VisibleChanged(); })) // a form's OnShow or OnHide may free it
        return;
    if (parent_ && align_ != alNone && !Outlives([this] { parent_->Realign(); }))
        return; // the OnResize of a control placed anew freed this one
    // The parent is told only after both the visibility notice and the realign have left the
    // control alive.
    if (parent_)
        parent_->ChildPlaced(this);
}

bool TControl::Showing() const
{
    // A windowed control asks Qt. Any other control is showing only when it is visible and its
    // parent chain is showing; it is never showing without a parent.
    if (windowed_) {
        auto *self = static_cast<const TWinControl *>(this);
        return self->Widget() && self->Widget()->isVisible();
    }
    return visible_ && parent_ && parent_->Showing();
}

void TControl::SetEnabled(bool Value)
{
    if (Value == enabled_)
        return;
    enabled_ = Value;
    std::shared_ptr<bool> alive = aliveToken_;
    // As with hiding, disabling cancels capture within the control, and the hook below runs only
    // if the control survived that.
    if (!Value)
        CancelCaptureWithin(this);
    if (!*alive)
        return;
    EnabledChanged();
}

void TControl::SetColor(TColor Value)
{
    // Any explicit color stops following the parent, even one equal to the current color.
    parentColor_ = false;
    if (Value == color_)
        return;
    color_ = Value;
    ColorChanged();
}

void TControl::SetParentColor(bool Value)
{
    if (Value == parentColor_)
        return;
    parentColor_ = Value;
    if (Value)
        ParentColorChanged();
}

void TControl::SetParentFont(bool Value)
{
    if (Value == parentFont_)
        return;
    parentFont_ = Value;
    if (Value)
        ParentFontChanged();
}

void TControl::SetCaption(const QString &Value)
{
    if (Value == text_)
        return;
    text_ = Value;
    TextChanged();
}

void TControl::SetHint(const QString &Value)
{
    if (Value == hint_)
        return;
    hint_ = Value;
    HintChanged();
}

void TControl::SetShowHint(bool Value)
{
    // An unchanged value returns before parentShowHint_ is cleared, so setting the same value
    // keeps following the parent.
    if (Value == showHint_)
        return;
    parentShowHint_ = false;
    StoreShowHint(Value);
}

void TControl::StoreShowHint(bool Value)
{
    // Shared by SetShowHint and ParentShowHintChanged, it leaves parentShowHint_ alone, so a value
    // copied from the parent does not end the inheritance.
    if (Value == showHint_)
        return;
    showHint_ = Value;
    HintChanged();
}

void TControl::SetParentShowHint(bool Value)
{
    if (Value == parentShowHint_)
        return;
    parentShowHint_ = Value;
    if (Value)
        ParentShowHintChanged();
}

void TControl::SetCursor(TCursor Value)
{
    if (Value == cursor_)
        return;
    cursor_ = Value;
    CursorChanged();
}

void TControl::Invalidate()
{
    // A control without its own window is drawn in its parent's widget, so its bounds are marked
    // there. Invalidate queues the update and Repaint paints at once; a hidden or parentless
    // control does nothing in either.
    if (parent_ && parent_->Widget() && visible_)
        parent_->Widget()->update(ToQRect(BoundsRect()));
}

void TControl::Repaint()
{
    if (parent_ && parent_->Widget() && visible_)
        parent_->Widget()->repaint(ToQRect(BoundsRect()));
}

void TControl::Update()
{
    // This delivers the pending update requests of the whole top-level window, so queued repaints
    // run now.
    QWidget *w = windowed_ ? static_cast<TWinControl *>(this)->Widget() : parent_ ? parent_->Widget() : nullptr;
    if (w && w->window())
        QCoreApplication::sendPostedEvents(w->window(), QEvent::UpdateRequest);
}

void TControl::BringToFront()
{
    MoveInParent(true);
}

void TControl::SendToBack()
{
    MoveInParent(false);
}

void TControl::MoveInParent(bool Front)
{
    if (parent_) {
        // Front moves the control to the end of its parent's list and back moves it to the start.
        // A windowed control also raises or lowers its widget; any other control repaints its
        // area, since its parent draws it.
        auto &list = parent_->controls_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        list.insert(Front ? list.end() : list.begin(), this);
    }
    if (windowed_) {
        if (auto *w = static_cast<TWinControl *>(this)->Widget())
            Front ? w->raise() : w->lower();
        return;
    }
    if (parent_)
        Invalidate();
}

QImage TControl::PaintToImage()
{
    if (windowed_) {
        // The widget's own size: a form's client, without its frame.
        if (QWidget *w = static_cast<TWinControl *>(this)->Widget()) {
            // Each side is at least 1 pixel, so a zero-sized control still yields a non-null
            // image.
            QImage img(std::max(w->width(), 1), std::max(w->height(), 1), QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            // Only DrawChildren is passed, so no window background is drawn and the transparent
            // fill remains wherever nothing paints.
            w->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
            return img;
        }
    }
    QImage img(std::max(width_, 1), std::max(height_, 1), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    PaintWith(&p, Rect(0, 0, width_, height_));
    return img;
}

void TControl::PaintWith(QPainter *Painter, const TRect &Area)
{
    // The canvas is set up for this paint with the control's font and color as the brush. It is
    // detached only if the control survived Paint.
    canvas_.Attach(Painter, TPoint(0, 0), Area);
    canvas_.SetFont(&font_);
    canvas_.Brush()->SetColor(color_);
    std::shared_ptr<bool> alive = aliveToken_;
    GuardHandler("paint", Name(), [this] {
        const TPaintingScope painting;
        Paint();
    });
    if (*alive)
        canvas_.Detach();
}

void TControl::SetPopupMenu(TPopupMenu *Value)
{
    if (Value == popupMenu_)
        return;
    // The link is moved to the new menu, so Notification clears popupMenu_ if that menu is freed.
    if (popupMenu_)
        popupMenu_->RemoveFreeNotification(this);
    popupMenu_ = Value;
    if (popupMenu_)
        popupMenu_->FreeNotification(this);
}

TControl *GetCaptureControl()
{
    return captureHolder;
}

void CancelCaptureControl()
{
    if (captureHolder)
        captureHolder->LoseMouseCapture(nullptr);
}

void CancelCaptureWithin(TControl *Control)
{
    // This walks up from the holder. The capture is cancelled when Control is the holder or one of
    // its ancestors.
    for (TControl *c = captureHolder; c; c = c->Parent())
        if (c == Control) {
            captureHolder->LoseMouseCapture(nullptr);
            return;
        }
}

TWinControl *TControl::MouseRouter() const
{
    // A windowed control routes its own mouse; any other control is routed through its parent.
    return windowed_ ? static_cast<TWinControl *>(const_cast<TControl *>(this)) : parent_;
}

void TControl::SetMouseCapture(bool Value)
{
    if (Value)
        TakeCapture();
    else
        EndCapture();
}

void TControl::TakeCapture()
{
    // The old holder loses the capture first, with this control as the taker. Its handlers may
    // free this control, and then nothing is taken.
    if (captureHolder && captureHolder != this) {
        std::shared_ptr<bool> alive = aliveToken_;
        captureHolder->LoseMouseCapture(this);
        if (!*alive)
            return;
    }
    mouseCapture_ = true;
    captureHolder = this;
    if (TWinControl *router = MouseRouter()) {
        // The router then sends mouse input to this control, and its lost flag is reset.
        router->captureControl_ = this;
        router->captureLost_ = false;
    }
}

void TControl::EndCapture()
{
    mouseCapture_ = false;
    if (captureHolder == this)
        captureHolder = nullptr;
    TWinControl *router = MouseRouter();
    if (router && router->captureControl_ == this)
        router->captureControl_ = nullptr;
}

void TControl::LoseMouseCapture(TControl *Taker)
{
    // Without a capture nothing fires, so a repeated loss is silent.
    if (!mouseCapture_)
        return;
    EndCapture();
    // State is cleared before any notice: the router stops sending presses to this control and
    // flags the loss. WM_CAPTURECHANGED carries the taker, null when the capture is cancelled, and
    // OnMouseCaptureLost fires only if that message left the control alive.
    clicked_ = false;
    if (TWinControl *router = MouseRouter()) {
        if (router->pressTarget_ == this)
            router->pressTarget_ = nullptr;
        router->captureLost_ = true;
    }
    std::shared_ptr<bool> alive = aliveToken_;
    Perform(WM_CAPTURECHANGED, 0, reinterpret_cast<long>(Taker));
    if (*alive && OnMouseCaptureLost)
        OnMouseCaptureLost(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    // A handler that freed the control had the wheel: nothing else may act on it.
    bool handled = false;
    if (OnMouseWheel && !Outlives([&] { OnMouseWheel(this, Shift, WheelDelta, MousePos, handled); }))
        return true;
    if (handled)
        return true;
    // Whole notches become wheel-up / wheel-down calls; the rest waits.
    const int notch = 120;
    // Deltas add up, and each whole 120 makes one call: positive deltas scroll up and negative
    // ones down. For example, 60 then 90 gives no call, then 150, which makes one wheel-up call
    // and keeps 30. The result is the handled value of the last notch call, or false when no notch
    // completed.
    wheelAccumulator_ += WheelDelta;
    while (std::abs(wheelAccumulator_) >= notch) {
        bool down = wheelAccumulator_ < 0;
        wheelAccumulator_ += down ? notch : -notch;
        if (!Outlives([&] { handled = down ? DoMouseWheelDown(Shift, MousePos) : DoMouseWheelUp(Shift, MousePos); }))
            return true;
    }
    return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    bool handled = false;
    if (OnMouseWheelUp)
        OnMouseWheelUp(this, Shift, MousePos, handled);
    return handled;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    bool handled = false;
    if (OnMouseWheelDown)
        OnMouseWheelDown(this, Shift, MousePos, handled);
    return handled;
}

void TControl::MouseEnter()
{
    // mouseInControl_ is updated before the handler runs, so the handler already sees the new
    // state.
    mouseInControl_ = true;
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TControl::MouseLeave()
{
    mouseInControl_ = false;
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TControl::FontChanged()
{
    Invalidate();
}

void TControl::ColorChanged()
{
    Invalidate();
}

void TControl::TextChanged()
{
    Invalidate();
}

void TControl::EnabledChanged()
{
    Invalidate();
}

void TControl::VisibleChanged()
{
    // The control's area in the parent is repainted either way. On hiding, the parent is also told
    // that the control is gone.
    if (parent_ && parent_->Widget())
        parent_->Widget()->update(ToQRect(BoundsRect()));
    if (!visible_ && parent_)
        parent_->ChildGone(this);
}

void TControl::HintChanged() {}

void TControl::CursorChanged()
{
    // The parent's widget shows the cursor only while this control is the one the mouse hovers
    // over.
    if (parent_ && parent_->hoverControl_ == this && parent_->Widget())
        parent_->Widget()->setCursor(CursorToQt(cursor_));
}

void TControl::Resize()
{
    if (OnResize)
        OnResize(this);
}

void TControl::Notification(TComponent *AComponent, TOperation Operation)
{
    // The base step runs first: it drops any free-notification link and passes the notice to owned
    // components. Only then is a freed menu forgotten.
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == popupMenu_)
        popupMenu_ = nullptr;
}

TCustomForm *GetParentForm(TControl *Control)
{
    // This climbs to the topmost parent. The result is null if that control is not a form.
    while (Control && Control->Parent())
        Control = Control->Parent();
    return dynamic_cast<TCustomForm *>(Control);
}

long TControl::Perform(unsigned Msg, unsigned long WParam, long LParam)
{
    // The message is built, passed through the virtual WndProc, and its Result is returned;
    // WndProc sets it to 0 unless it handles the message.
    TMessage m;
    m.Msg = Msg;
    m.WParam = WParam;
    m.LParam = LParam;
    WndProc(m);
    return m.Result;
}

void TControl::WndProc(TMessage &Message)
{
    switch (Message.Msg) {
    case CM_PARENTCOLORCHANGED: ParentColorChanged(); break;
    case CM_PARENTSHOWHINTCHANGED: ParentShowHintChanged(); break;
    case CM_SYSCOLORCHANGE: SysColorChanged(); break;
    case CM_FOCUSCHANGED: FocusChanged(reinterpret_cast<TWinControl *>(Message.LParam)); break;
    case WM_CAPTURECHANGED: CaptureChanged(reinterpret_cast<TControl *>(Message.LParam)); break;
    case CM_DIALOGCHAR:
        // WParam carries the character as one UTF-16 unit. Result is 1 only when the control is
        // enabled and DialogChar takes the character.
        if (Enabled() && DialogChar(QChar(static_cast<char16_t>(Message.WParam)))) {
            Message.Result = 1;
            return;
        }
        break;
    default: break;
    }
    Message.Result = 0;
}

bool IsAccel(QChar Key, const QString &Caption)
{
    // The first lone '&' decides the match, and "&&" is skipped. For example, in "Save && &Quit"
    // the pair is passed over and 'Q' is compared with Key, letters without case. A trailing '&'
    // has no letter after it, so it never matches.
    for (int i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption[i] != QLatin1Char('&'))
            continue;
        if (Caption[i + 1] == QLatin1Char('&')) {
            ++i; // "&&" is a plain "&"
            continue;
        }
        return Caption[i + 1].toUpper() == Key.toUpper();
    }
    return false;
}

void broadcastToSiblings(unsigned Msg, int GroupIndex, TControl *Sender)
{
    if (!Sender || !Sender->Parent())
        return;
    TMessage m;
    m.Msg = Msg;
    // The receivers get the group index in WParam and the sender in LParam. A control without a
    // parent sends nothing.
    m.WParam = static_cast<unsigned long>(GroupIndex);
    m.LParam = reinterpret_cast<long>(Sender);
    Sender->Parent()->Broadcast(m);
}
