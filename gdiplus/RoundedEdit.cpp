// The placeholder edit and the value edit box.
#include "RoundedControls.h"

#include <QLineEdit>

// -- TEmptyEdit ---------------------------------------------------------------

void TEmptyEdit::Paint()
{
    // The hint is drawn only while the edit holds no text and a hint is set; otherwise the edit
    // paints as usual.
    if (!Text().isEmpty() || emptyText_.isEmpty())
        return;
    TCanvas *c = Canvas();
    TFont standard; // the toolkit's default canvas font, not the edit's
    c->SetFont(&standard);
    c->Font()->SetColor(clGray);
    c->Brush()->SetStyle(bsClear);
    // Gray text at x 3, y 0 with a clear brush, so the edit's own background stays visible behind
    // the hint.
    c->TextOut(3, 0, emptyText_);
}

// Repaints under the same condition Paint tests, so the hint is redrawn after a focus change; with
// text present or no hint set, nothing is invalidated.
void TEmptyEdit::FocusGained()
{
    if (!emptyText_.isEmpty() && Text().isEmpty())
        Invalidate();
}

void TEmptyEdit::FocusLost()
{
    // Losing focus needs the same repaint check as gaining it.
    FocusGained();
}

// -- TRoundedEdit -------------------------------------------------------------

TRoundedEdit::TRoundedEdit(TComponent *AOwner) : TRoundedControlPanel(AOwner), edit_(new TEmptyEdit(this))
{
    // The inner edit has no border and no tab stop of its own.
    edit_->SetBorderStyle(0);
    edit_->SetTabStop(false);
    edit_->SetParentFont(false);
    edit_->SetParent(this);
    edit_->SetBounds(edit_->Left(), 5, edit_->Width(), 18);
    // This goes to the box's own SetBounds, which forces the height to 24, so the box starts 100 x
    // 24.
    SetBounds(Left(), Top(), 100, 24);
    BindForwarders();
    // Places the edit between the rounding and the side controls; the top of 5 and height of 18
    // set just before are the same ones the layout uses.
    LayoutInnerEdit();
    // The edit starts with the box's font and colour; FontChanged and ColorChanged keep them in
    // step afterwards.
    edit_->SetFont(Font());
    edit_->SetColor(Color());
}

TRoundedEdit::~TRoundedEdit()
{
    // The edit goes with the box's children; its forwarders must not call
    // a box that is half gone.
    for (TNotifyEvent *e : {&edit_->OnChange, &edit_->OnClick, &edit_->OnDblClick, &edit_->OnEnter, &edit_->OnExit,
                            &edit_->OnMouseEnter, &edit_->OnMouseLeave})
        *e = nullptr;
    // The key and mouse handlers have other signatures than TNotifyEvent, so they are cleared one
    // by one outside the loop.
    edit_->OnKeyDown = nullptr;
    edit_->OnKeyUp = nullptr;
    edit_->OnKeyPress = nullptr;
    edit_->OnMouseDown = nullptr;
    edit_->OnMouseUp = nullptr;
    edit_->OnMouseMove = nullptr;
}

// Each event of the edit reaches the box's event of the same name with the
// box as Sender; keys by reference, so that a handler can change or clear
// them, mouse positions in the edit's own coordinates.
void TRoundedEdit::BindForwarders()
{
    auto notify = [this](TNotifyEvent TRoundedEdit::*event) {
        return [this, event](TObject *) {
            // The box's handler is read when the event fires, not at binding, so handlers assigned
            // to the box later are still reached and an unset one is skipped.
            if (this->*event)
                (this->*event)(this);
        };
    };
    // Works like notify but accepts a member pointer of any type.
    auto notifyBase = [this](auto member) {
        return [this, member](TObject *) {
            if (this->*member)
                (this->*member)(this);
        };
    };
    edit_->OnChange = notify(&TRoundedEdit::OnChange);
    edit_->OnClick = notifyBase(&TRoundedEdit::OnClick);
    edit_->OnDblClick = notifyBase(&TRoundedEdit::OnDblClick);
    edit_->OnEnter = notifyBase(&TRoundedEdit::OnEnter);
    edit_->OnExit = notifyBase(&TRoundedEdit::OnExit);
    edit_->OnMouseEnter = notifyBase(&TRoundedEdit::OnMouseEnter);
    edit_->OnMouseLeave = notifyBase(&TRoundedEdit::OnMouseLeave);
    edit_->OnKeyDown = [this](TObject *, Word &Key, TShiftState Shift) {
        if (OnKeyDown)
            OnKeyDown(this, Key, Shift);
    };
    edit_->OnKeyUp = [this](TObject *, Word &Key, TShiftState Shift) {
        if (OnKeyUp)
            OnKeyUp(this, Key, Shift);
    };
    edit_->OnKeyPress = [this](TObject *, QChar &Key) {
        if (OnKeyPress)
            OnKeyPress(this, Key);
    };
    edit_->OnMouseDown = [this](TObject *, TMouseButton Button, TShiftState Shift, int X, int Y) {
        if (OnMouseDown)
            OnMouseDown(this, Button, Shift, X, Y);
    };
    edit_->OnMouseUp = [this](TObject *, TMouseButton Button, TShiftState Shift, int X, int Y) {
        if (OnMouseUp)
            OnMouseUp(this, Button, Shift, X, Y);
    };
    edit_->OnMouseMove = [this](TObject *, TShiftState Shift, int X, int Y) {
        if (OnMouseMove)
            OnMouseMove(this, Shift, X, Y);
    };
}

void TRoundedEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    (void)AHeight;
    // The requested height is dropped: SetBounds(0, 0, 200, 50) gives a box 200 wide and 24 high.
    TRoundedControlPanel::SetBounds(ALeft, ATop, AWidth, 24);
}

void TRoundedEdit::WndProc(TMessage &Message)
{
    // Key messages sent to the box are carried out by the inner edit and its result is returned,
    // so typing at the box edits the text; all other messages go to the panel.
    if (Message.Msg == WM_KEYDOWN || Message.Msg == WM_KEYUP || Message.Msg == WM_CHAR)
        Message.Result = edit_->Perform(Message.Msg, Message.WParam, Message.LParam);
    else
        TRoundedControlPanel::WndProc(Message);
}

void TRoundedEdit::SetBiDiMode(TBiDiMode Value)
{
    // Kept on the box and passed on, so the edit's text direction follows the box's setting.
    biDiMode_ = Value;
    edit_->SetBiDiMode(Value);
}

void TRoundedEdit::LayoutInnerEdit()
{
    // Returns when there is no inner edit yet.
    if (!edit_)
        return;
    const TRoundedControls *c = Controls();
    // The edit starts after the left size, one rounding and the left controls: LeftSize 2,
    // Rounding 8 and LeftControlSize 16 put it at x 26.
    const int left = c->LeftSize() + Rounding() + c->LeftControlSize();
    // A rounding comes off each side, plus all side sizes: width 100, Rounding 8, sides of 2 and 2
    // and a left control of 16 give 100 - 16 - 20 = 64.
    const int width =
        Width() - 2 * Rounding() - (c->RightSize() + c->RightControlSize() + c->LeftSize() + c->LeftControlSize());
    edit_->SetBounds(left, 5, width, 18);
}

void TRoundedEdit::ColorChanged()
{
    // The panel handles the change first, then the edit takes the new colour.
    TRoundedControlPanel::ColorChanged();
    if (edit_)
        edit_->SetColor(Color());
}

void TRoundedEdit::FontChanged()
{
    // Stops if the panel's handler freed the box, so no member is touched afterwards.
    if (!Outlives([&] { TRoundedControlPanel::FontChanged(); }))
        return;
    if (edit_)
        edit_->SetFont(Font());
}

void TRoundedEdit::Resize()
{
    if (Outlives([this] { TRoundedControlPanel::Resize(); })) // OnResize may free it
        LayoutInnerEdit();
}

// The box's own mouse input only works its embedded buttons: its mouse
// events are the inner edit's.
void TRoundedEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    (void)Button, (void)Shift, (void)Y;
    // Only the horizontal position is passed on to the buttons.
    ButtonsMouseDown(X);
}

void TRoundedEdit::MouseMove(TShiftState Shift, int X, int Y)
{
    (void)Shift, (void)Y;
    ButtonsMouseMove(X);
}

void TRoundedEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    (void)Button, (void)Shift, (void)Y;
    ButtonsMouseUp(X);
}

// Entering the box needs no handling of its own.
void TRoundedEdit::MouseEnter() {}

void TRoundedEdit::MouseLeave()
{
    // Leaving the box is passed on to the embedded buttons.
    ButtonsMouseLeave();
}
