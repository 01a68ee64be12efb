/*
 * A container that scrolls its children by moving them. Each TControlScrollBar holds a range, the
 * far edge of the visible children measured as if unscrolled, and a position clamped to the range
 * minus the client size. Changing the position shifts every child by the difference through Moved,
 * and Moved copies the position onto the Qt scroll bar. UpdateRange and Resize clamp the positions
 * again, and LayoutBars shows a bar only when there is something to scroll.
 */
#include "ScrollBox.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QWidget>

#include <algorithm>

namespace {
// Thickness of each bar in pixels, and the space it takes from the other bar's length.
constexpr int kBarSize = 17;
}

int TControlScrollBar::MaxPosition() const
{
    const int visible = vertical_ ? box_->ClientHeight() : box_->ClientWidth();
    // A range of 500 in a client 200 high gives a maximum of 300; a range that fits in the client
    // gives 0, and no bar shows.
    return std::max(0, range_ - visible);
}

bool TControlScrollBar::IsVisible() const
{
    return MaxPosition() > 0;
}

void TControlScrollBar::SetPosition(int Value)
{
    const int p = std::clamp(Value, 0, MaxPosition());
    if (p == position_)
        return;
    // Children move by the difference: going from 40 to 100 shifts each one back by 60.
    const int delta = p - position_;
    position_ = p;
    box_->Moved(this, delta);
}

TScrollBox::TScrollBox(TComponent *AOwner) : TCustomControl(AOwner)
{
    for (TControlScrollBar *b : {&vert_, &horz_}) {
        b->bar_ = new QScrollBar(b->vertical_ ? Qt::Vertical : Qt::Horizontal, Widget());
        b->bar_->hide();
        // Dragging the bar feeds SetPosition; Moved and LayoutBars block this signal when they set
        // the bar's value, so the value never loops back here.
        QObject::connect(b->bar_, &QScrollBar::valueChanged, b->bar_, [b](int v) { b->SetPosition(v); });
    }
    SetBounds(0, 0, 185, 41);
}

TScrollBox::~TScrollBox() = default;

void TScrollBox::UpdateRange()
{
    int right = 0, bottom = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl *c = Controls(i);
        if (!c->Visible())
            continue;
        // Adding the position undoes the scroll, so the range is measured as if the position were
        // zero.
        right = std::max(right, c->Left() + c->Width() + horz_.position_);
        bottom = std::max(bottom, c->Top() + c->Height() + vert_.position_);
    }
    horz_.range_ = right;
    vert_.range_ = bottom;
    // A shrunk range holds the positions to the new span.
    vert_.SetPosition(vert_.position_);
    horz_.SetPosition(horz_.position_);
    LayoutBars();
}

void TScrollBox::Resize()
{
    if (!Outlives([this] { TCustomControl::Resize(); }))
        return; // OnResize freed it
    vert_.SetPosition(vert_.position_);
    horz_.SetPosition(horz_.position_);
    LayoutBars();
}

void TScrollBox::Moved(TControlScrollBar *Bar, int Delta)
{
    for (int i = 0; i < ControlCount(); ++i) {
        TControl *c = Controls(i);
        if (Bar->vertical_)
            c->SetBounds(c->Left(), c->Top() - Delta, c->Width(), c->Height());
        else
            c->SetBounds(c->Left() - Delta, c->Top(), c->Width(), c->Height());
    }
    // Needed only when code moved the position; a drag has already set the bar's value.
    if (Bar->bar_->value() != Bar->position_) {
        QSignalBlocker block(Bar->bar_);
        Bar->bar_->setValue(Bar->position_);
    }
    Invalidate();
}

void TScrollBox::LayoutBars()
{
    if (!vert_.bar_ || !horz_.bar_)
        return; // still being made
    const int w = ClientWidth(), h = ClientHeight();
    for (TControlScrollBar *b : {&vert_, &horz_}) {
        QSignalBlocker block(b->bar_);
        b->bar_->setRange(0, b->MaxPosition());
        b->bar_->setPageStep(b->vertical_ ? h : w);
        b->bar_->setSingleStep(wheelStep_);
        b->bar_->setValue(b->position_);
        b->bar_->setVisible(b->IsVisible());
    }
    // The vertical bar runs down the right edge, made shorter by the bar thickness when the
    // horizontal bar shows too.
    vert_.bar_->setGeometry(w - kBarSize, 0, kBarSize, h - (horz_.IsVisible() ? kBarSize : 0));
    horz_.bar_->setGeometry(0, h - kBarSize, w - (vert_.IsVisible() ? kBarSize : 0), kBarSize);
    vert_.bar_->raise();
    horz_.bar_->raise();
}

bool TScrollBox::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    bool handled = false;
    if (!Outlives([&] { handled = TCustomControl::DoMouseWheelUp(Shift, MousePos); }) || handled)
        return true; // handled, or OnMouseWheelUp freed the box
    // An unhandled wheel turn scrolls by wheelStep_, clamped by SetPosition; the box reports the
    // turn handled either way.
    vert_.SetPosition(vert_.position_ - wheelStep_);
    return true;
}

bool TScrollBox::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    bool handled = false;
    if (!Outlives([&] { handled = TCustomControl::DoMouseWheelDown(Shift, MousePos); }) || handled)
        return true; // handled, or OnMouseWheelDown freed the box
    vert_.SetPosition(vert_.position_ + wheelStep_);
    return true;
}
