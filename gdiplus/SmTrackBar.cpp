// TCustomTrackBar: construction, properties, value model and input. The
// layout is in SmTrackBarLayout.cpp, painting in SmTrackBarPaint.cpp, the
// style presets in SmTrackBarStyles.cpp.
#include "SmTrackBar.h"

#include "Screen.h"
#include "VirtualKeys.h"

#include <QFontMetrics>
#include <cmath>

TCustomTrackBar::TCustomTrackBar(TComponent *AOwner) : TCustomControl(AOwner)
{
    // Each change of the four pictures below, or of the thumb, slider, buttons or track label,
    // only repaints; tick mark changes go through TickMarkChanged so that textHeight_ is worked
    // out again from the tick font before the repaint.
    auto repaint = [this] { Invalidate(); };
    auto picture = [repaint] {
        auto p = std::make_unique<TGpPicture>();
        p->OnChange = [repaint](TObject *) { repaint(); };
        return p;
    };
    backGround_ = picture();
    backGroundDisabled_ = picture();
    rateInActive_ = picture();
    rateActive_ = picture();
    thumb_ = std::make_unique<TTrackBarThumb>(this);
    // slider_ takes ownership of the raw pointer that CreateSlider returns.
    slider_.reset(CreateSlider());
    tickMark_ = std::make_unique<TTrackBarTick>();
    buttons_ = std::make_unique<TTrackBarButtons>(this);
    trackLabel_ = std::make_unique<TTrackBarLabel>();
    thumb_->OnChange = [this](TObject *) { Invalidate(); };
    slider_->OnChange = [this](TObject *) { Invalidate(); };
    buttons_->OnChange = [this](TObject *) { Invalidate(); };
    trackLabel_->OnChange = [this](TObject *) { Invalidate(); };
    tickMark_->OnChange = [this](TObject *) { TickMarkChanged(); };
    hintWnd_ = std::make_unique<TTrackHintWindow>(nullptr);
    // The parent shows through, and a quick second press is a second press.
    TControlStyle style = ControlStyle();
    style.Include(csParentBackground);
    style.Exclude(csDoubleClicks);
    SetControlStyle(style);
    SetTabStop(true);
    // The default size is 150 wide by 26 high, which is the horizontal shape; SetOrientation swaps
    // the two sides when the orientation changes.
    SetBounds(Left(), Top(), 150, 26);
    SetColor(clNone);
    // trackHint_ starts out equal to the control's ShowHint value and controls the value hint
    // shown while dragging in MouseMove.
    trackHint_ = ShowHint();
}

TCustomTrackBar::~TCustomTrackBar()
{
    // repeatTimer_ is created on demand in StartRepeat with no owner, so the track bar must delete
    // it here.
    delete repeatTimer_;
    repeatTimer_ = nullptr;
}

void TCustomTrackBar::TickMarkChanged()
{
    UpdateTextHeight();
    Invalidate();
}

void TCustomTrackBar::UpdateTextHeight()
{
    QFontMetrics fm(tickMark_->Font()->ToQFont());
    // The height is the tick font's line height plus tickTextOffset_ above and below it. For
    // example, a line height of 15 with an offset of 2 gives 19.
    textHeight_ = fm.height() + 2 * tickTextOffset_;
}

void TCustomTrackBar::Loaded()
{
    // Once all properties have been streamed in, the text height and the picture sizes of the
    // buttons and thumb are worked out again from the loaded values.
    TCustomControl::Loaded();
    TickMarkChanged();
    buttons_->ApplyPictureSize();
    thumb_->ApplyPictureSize();
}

// -- properties ---------------------------------------------------------------

void TCustomTrackBar::SetMin(int Value)
{
    if (Value == min_)
        return;
    min_ = Value;
    // Only a position that falls below the new minimum is moved. SetPosition clamps against min_,
    // which is already updated here, so a minimum raised from 0 to 10 moves position 5 to 10.
    if (position_ < Value)
        SetPosition(Value);
    Invalidate();
}

void TCustomTrackBar::SetMax(int Value)
{
    if (Value == max_)
        return;
    max_ = Value;
    if (Value < position_)
        SetPosition(Value);
    Invalidate();
}

void TCustomTrackBar::SetOrientation(TTrackBarOrientation Value)
{
    if (Value == orientation_)
        return;
    orientation_ = Value;
    // While loading, the streamed bounds already match the orientation. Otherwise the sides are
    // swapped, so 150x26 becomes 26x150.
    if (!ComponentState().Contains(csLoading))
        SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

void TCustomTrackBar::SetTransparent(bool Value)
{
    if (Value == transparent_)
        return;
    transparent_ = Value;
    Invalidate();
}

void TCustomTrackBar::SetBackGroundStretched(bool Value)
{
    if (Value == backGroundStretched_)
        return;
    backGroundStretched_ = Value;
    Invalidate();
}

void TCustomTrackBar::SetColorTo(TColor Value)
{
    if (Value == colorTo_)
        return;
    colorTo_ = Value;
    Invalidate();
}

void TCustomTrackBar::SetBorderColor(TColor Value)
{
    if (Value == borderColor_)
        return;
    borderColor_ = Value;
    Invalidate();
}

void TCustomTrackBar::SetDirection(TTrackGradientDirection Value)
{
    if (Value == direction_)
        return;
    direction_ = Value;
    Invalidate();
}

void TCustomTrackBar::SetTickImages(TCustomImageList *Value)
{
    if (Value == images_)
        return;
    // The free notification is moved from the old list to the new one, so that Notification can
    // clear images_ if the list is destroyed while the control still points at it.
    if (images_)
        images_->RemoveFreeNotification(this);
    images_ = Value;
    if (images_)
        images_->FreeNotification(this);
    Invalidate();
}

void TCustomTrackBar::Notification(TComponent *AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    // The reference is cleared only when this control is not itself being destroyed.
    if (Operation == opRemove && AComponent == images_ && !ComponentState().Contains(csDestroying)) {
        images_ = nullptr;
        Invalidate();
    }
}

void TCustomTrackBar::EnabledChanged()
{
    if (Outlives([this] { TCustomControl::EnabledChanged(); })) // OnExit may free it
        Invalidate();
}

void TCustomTrackBar::DoEnter()
{
    // The control repaints at once after the inherited enter handler runs, unless Outlives reports
    // that the handler freed the control. DoExit below follows the same pattern.
    if (!Outlives([&] { TCustomControl::DoEnter(); }))
        return;
    Repaint();
}

void TCustomTrackBar::DoExit()
{
    if (!Outlives([&] { TCustomControl::DoExit(); }))
        return;
    Repaint();
}

// -- value model --------------------------------------------------------------

void TCustomTrackBar::SetPosition(int Value)
{
    if (Value == position_)
        return;
    // The test for an unchanged value is done before clamping. A request outside min_..max_ is
    // pulled to the nearest bound.
    if (Value < min_)
        Value = min_;
    if (Value > max_)
        Value = max_;
    const int old = position_;
    // The old thumb rectangle has to be taken before position_ changes, because both the old and
    // the new thumb areas are repainted.
    TRect before = ThumbRectAt(old);
    position_ = Value;
    // A false result means the label handler freed the control. In that case nothing more may
    // touch members and OnChange is not raised.
    if (!AskTrackLabelText())
        return;
    TRect after = ThumbRectAt(position_);
    // At design time the whole control is repainted and OnChange is not raised.
    if (ComponentState().Contains(csDesigning)) {
        Invalidate();
        return;
    }
    if (RatingMode()) {
        const int step = position_ >= old ? 1 : -1;
        // Each rating cell from the old value to the new one is repainted, both ends included.
        // Going from 2 to 5 repaints cells 2, 3, 4 and 5; going from 5 to 2 walks downwards over
        // the same cells.
        for (int v = old;; v += step) {
            InvalidateRect(RatingCellRect(v));
            if (v == position_)
                break;
        }
    } else {
        // The 1-pixel margin covers the thumb's edge pixels, the same margin InvalidateThumb uses.
        before.Inflate(1, 1);
        after.Inflate(1, 1);
        InvalidateRect(before);
        InvalidateRect(after);
        // The slider band is repainted only when it draws a completed part, either as a colour or
        // as a picture, because that part's length follows the position.
        if (slider_->ColorCompleted() != clNone || !slider_->PictureCompleted()->Empty())
            InvalidateRect(SliderRect());
        // When images are drawn only at the thumb, a strip across the whole track is repainted at
        // both the old and the new thumb position.
        if (tickMark_->ShowImageAtThumbOnly()) {
            const TRect t = TrackRect();
            for (const TRect &g : {before, after})
                InvalidateRect(orientation_ == trVertical ? Rect(t.Left, g.Top, t.Right, g.Bottom)
                                                          : Rect(g.Left, t.Top, g.Right, t.Bottom));
        }
        InvalidateTrackLabel();
    }
    DoChange();
}

void TCustomTrackBar::DoChange()
{
    if (OnChange)
        OnChange(this);
}

void TCustomTrackBar::InvalidateTrackLabel()
{
    // NoRect means there is no label area to repaint.
    TRect r = LabelRect(!HasTrackLabelHandler());
    if (r == NoRect)
        return;
    if (orientation_ == trHorizontal) {
        // The 5 pixels of widening on each side allow for label text that is wider after the
        // change than before it.
        r.Inflate(5, 0);
    } else {
        // The rotated text runs upwards from the band's lower end: cover the
        // whole run whichever way round the band's edges are.
        if (r.Top > r.Bottom)
            std::swap(r.Top, r.Bottom);
        r.Inflate(0, 10);
    }
    InvalidateRect(r);
}

void TCustomTrackBar::GetTrackLabelText(QString &Text) const
{
    // When a handler is set, the text is the one that AskTrackLabelText cached at the last
    // position change. Otherwise it is formatted from the current position.
    Text = OnGetTrackLabelText ? askedLabelText_ : trackLabel_->Text(position_);
}

bool TCustomTrackBar::AskTrackLabelText()
{
    // With no handler, or with the label hidden, there is nothing to ask and the caller goes on.
    if (!OnGetTrackLabelText || !trackLabel_->Visible())
        return true;
    // The handler receives the default text and may replace it. The result is cached only if the
    // control survives the call.
    QString text = trackLabel_->Text(position_);
    if (!Outlives([&] { OnGetTrackLabelText(this, position_, text); }))
        return false;
    askedLabelText_ = text;
    return true;
}

void TCustomTrackBar::StepDown()
{
    // The step is added without checking the range first, because SetPosition clamps the result. A
    // step of 5 from 3 with a minimum of 0 lands on 0.
    if (position_ > min_)
        SetPosition(position_ - buttons_->Step());
}

void TCustomTrackBar::StepUp()
{
    if (position_ < max_)
        SetPosition(position_ + buttons_->Step());
}

int TCustomTrackBar::CheckedValue(double Quotient) const
{
    // A NaN or infinite quotient keeps the current position.
    if (!std::isfinite(Quotient))
        return position_;
    // The quotient maps 0..1 onto min_..max_, rounding halves to even. With 0..10, a quotient of
    // 0.25 gives 2.5 and so 2, and a quotient of 0.35 gives 3.5 and so 4. A result that
    // IsValidPosition rejects keeps Position.
    const double v = Quotient * (double(max_) - min_) + min_;
    int value = RoundHalfEven(v);
    value = std::max(value, min_);
    value = std::min(value, max_);
    return IsValidPosition(value) ? value : position_;
}

// A track not longer than the thumb has no values along it: the quotients
// below would divide by zero or a negative length, so Position stays.
int TCustomTrackBar::ValueFromClick(int X, int Y) const
{
    const TRect t = TrackRect();
    const int W = GetThumbWidth();
    const bool vertical = orientation_ == trVertical;
    const double span = double(vertical ? t.Height() : t.Width()) - W;
    if (span <= 0)
        return position_;
    // Vertical values grow from the bottom upwards. With Bottom 100, a thumb width of 10, a height
    // of 90 and Y 45, the span is 80 and the quotient is (100-10-45)/80 = 0.5625.
    return CheckedValue(vertical ? (double(t.Bottom) - W - Y) / span : (double(X) - t.Left - PointerOffset()) / span);
}

int TCustomTrackBar::ValueFromDrag(int X, int Y) const
{
    const TRect t = TrackRect();
    const int W = GetThumbWidth();
    const bool vertical = orientation_ == trVertical;
    const double span = double(vertical ? t.Height() : t.Width()) - W;
    if (span <= 0)
        return position_;
    // The recorded grab offset is taken away first, so the quotient measures the thumb's leading
    // edge as it was when grabbed and the thumb does not jump under the cursor. W / 2 is integer
    // division.
    return CheckedValue(vertical ? (double(t.Bottom) - W + W / 2 + thumbCenterOffsetY_ - Y) / span
                                 : (double(X) - t.Left - thumbCenterOffsetX_ - W / 2) / span);
}

void TCustomTrackBar::PageTowardsClick()
{
    const TRect t = TrackRect();
    const bool vertical = orientation_ == trVertical;
    const double span = double(vertical ? t.Height() : t.Width()) - GetThumbWidth();
    if (span <= 0)
        return; // no values along the track: paging keeps Position
    // s is the number of pixels per unit of value, and d is the current position's pixel distance
    // from the track's start. For a span of 200 over 0..100, s = 2, so position 30 gives d = 60.
    const double s = max_ == min_ ? 0.0 : span / (double(max_) - min_);
    const int d = RoundHalfEven((double(position_) - min_) * s);
    const int x = sliderDownPt_.X, y = sliderDownPt_.Y;
    // The walk goes one way only: once the thumb has passed the press point
    // by less than a page it stops there, instead of paging back and forth
    // over the point for as long as the button is held.
    int dir = 0;
    if (vertical) {
        const int e = t.Bottom - d;
        const int r = e > y ? y : y + PointerOffset();
        if (std::abs(double(r) - e) >= s)
            dir = e > y ? 1 : -1;
    } else {
        // Continuing that example with Left 10, e is 70. A press at x 150 is 80 pixels away, at
        // least s, so dir = 1 and the position rises by pageSize_.
        const int e = t.Left + d;
        const int r = e <= x ? x : x - PointerOffset();
        if (std::abs(double(r) - e) >= s)
            dir = e <= x ? 1 : -1;
    }
    if (dir == 0 || (pageDirection_ != 0 && dir != pageDirection_))
        return;
    // The first page taken after a press fixes the direction. MouseDown resets pageDirection_ to 0
    // on each new press.
    pageDirection_ = dir;
    SetPosition(position_ + dir * pageSize_);
}

// -- input --------------------------------------------------------------------

void TCustomTrackBar::StartRepeat()
{
    if (!repeatTimer_) {
        // The timer is disabled before its handler is assigned, so it cannot fire while it is only
        // half set up.
        repeatTimer_ = new TTimer(nullptr);
        repeatTimer_->SetEnabled(false);
        repeatTimer_->OnTimer = [this](TObject *Sender) { RepeatTimerTick(Sender); };
    }
    // The first tick waits InitRepeatPause, which is forced to at least 1 ms. Each later tick uses
    // RepeatPause.
    repeatTimer_->SetInterval(unsigned(std::max(buttons_->InitRepeatPause(), 1)));
    repeatTimer_->SetEnabled(true);
}

void TCustomTrackBar::RepeatTimerTick(TObject *Sender)
{
    (void)Sender;
    if (!repeatTimer_)
        return;
    try {
        repeatTimer_->SetInterval(unsigned(std::max(buttons_->RepeatPause(), 1)));
        // Without mouse capture, the tick does nothing but the timer stays enabled.
        if (!MouseCapture())
            return;
        if (sliderButtonDown_)
            PageTowardsClick();
        else if (minButtonDown_)
            StepDown();
        else if (maxButtonDown_)
            StepUp();
        else
            repeatTimer_->SetEnabled(false);
    } catch (...) {
        // If a step handler throws, the timer is stopped before the exception is passed on, so
        // that it does not fire the same failing step on every tick.
        repeatTimer_->SetEnabled(false);
        throw;
    }
}

void TCustomTrackBar::InvalidateThumb()
{
    TRect r = ThumbRect();
    r.Inflate(1, 1);
    InvalidateRect(r);
}

void TCustomTrackBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!Outlives([&] { TCustomControl::MouseDown(Button, Shift, X, Y); }))
        return;
    // The focus moving may reach an exit or enter handler that frees the track bar.
    if (!Focused() && CanFocus() && !Outlives([this] { SetFocus(); }))
        return;
    TRect t = TrackRect();
    // The track rectangle is grown by 4 pixels, so a press just beside the track still pages.
    t.Inflate(4, 4);
    const TPoint p{X, Y};
    const bool onMin = buttons_->Visible() && MinButtonRect().Contains(p);
    const bool onMax = buttons_->Visible() && MaxButtonRect().Contains(p);
    const bool onThumb = ThumbRect().Contains(p);
    const bool rating = RatingMode();
    // A move of the thumb reaches OnChange, which may free the track bar.
    if (!rating && !onThumb && Button == mbLeft && moveOnClick_ != mcStep && !onMin && !onMax) {
        if (!Outlives([&] { SetPosition(ValueFromClick(X, Y)); }))
            return;
        if (moveOnClick_ == mcMoveSlide)
            thumbDown_ = sliding_ = true;
        return;
    }
    // In rating mode a press does nothing; the value is set on release in MouseUp.
    if (Button != mbLeft || rating)
        return;
    if (!onThumb) {
        if (t.Contains(p) && CanPageOnClick()) {
            sliderButtonDown_ = true;
            // The press point is kept for PageTowardsClick. One page is taken at once, and the
            // timer repeats it while the button is held.
            sliderDownPt_ = p;
            pageDirection_ = 0;
            if (!Outlives([this] { PageTowardsClick(); }))
                return;
            StartRepeat();
        } else if (buttons_->Visible()) {
            if (onMin && !minButtonDown_) {
                // A button press only marks the button as down. The step itself happens in
                // MouseUp, or on repeat ticks when RepeatClick is set.
                minButtonDown_ = true;
                InvalidateRect(MinButtonRect());
                if (buttons_->RepeatClick())
                    StartRepeat();
            }
            if (onMax && !maxButtonDown_) {
                maxButtonDown_ = true;
                InvalidateRect(MaxButtonRect());
                if (buttons_->RepeatClick())
                    StartRepeat();
            }
        }
        return;
    }
    if (CanDragThumb()) {
        sliding_ = thumbDown_ = true;
        InvalidateThumb();
        const TRect r = ThumbRect();
        // The offset of the press from the thumb's centre is recorded, for ValueFromDrag to take
        // away while dragging.
        thumbCenterOffsetX_ = X - r.Left - r.Width() / 2;
        thumbCenterOffsetY_ = Y - r.Top - r.Height() / 2;
    }
}

void TCustomTrackBar::MouseMove(TShiftState Shift, int X, int Y)
{
    if (!Outlives([&] { TCustomControl::MouseMove(Shift, X, Y); }) || RatingMode())
        return;
    if (sliding_) {
        const int v = ValueFromDrag(X, Y);
        // A hint is shown only when the dragged value differs from both Position and the value
        // last hinted. OnGetTrackHint may change the text, and the control returns at once if the
        // handler frees it.
        if (v != position_ && trackHint_ && v != hintTickIndex_) {
            hintTickIndex_ = v;
            QString text = QString::number(v);
            if (OnGetTrackHint && !Outlives([&] { OnGetTrackHint(this, v, text); }))
                return;
            TRect r = hintWnd_->CalcHintRect(100, text, nullptr);
            hintWnd_->SetCaption(text);
            hintWnd_->SetColor(clInfoBk);
            const TPoint cursor = Mouse->CursorPos();
            // The hint is at most 100 pixels wide and sits 10 pixels to the right of the cursor.
            r.Offset(cursor.X + 10, cursor.Y);
            hintWnd_->ActivateHint(r, text);
            trackHintShow_ = true;
        }
        // Clearing sliderButtonDown_ stops repeat ticks from paging while the thumb is being
        // dragged.
        sliderButtonDown_ = false;
        SetPosition(v);
        return;
    }
    const TPoint p{X, Y};
    if (buttons_->Visible()) {
        auto track = [&](const TRect &r, bool &hot, bool &down) {
            const bool inside = r.Contains(p);
            if (inside && !hot) {
                hot = true;
                InvalidateRect(r);
            } else if (!inside && hot) {
                // Leaving a button also clears its pressed state, so a release somewhere else will
                // not step.
                hot = down = false;
                InvalidateRect(r);
            }
        };
        track(MinButtonRect(), minButtonHot_, minButtonDown_);
        track(MaxButtonRect(), maxButtonHot_, maxButtonDown_);
    }
    // The thumb shows its hover state only when it can be dragged.
    if (ThumbRect().Contains(p) && CanDragThumb()) {
        if (!thumbHot_) {
            thumbHot_ = true;
            InvalidateThumb();
        }
    } else if (thumbHot_) {
        thumbHot_ = thumbDown_ = false;
        InvalidateThumb();
    }
}

void TCustomTrackBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Any button release stops repeating and ends paging, in every mode.
    if (repeatTimer_)
        repeatTimer_->SetEnabled(false);
    sliderButtonDown_ = false;
    const TPoint p{X, Y};
    if (RatingMode()) {
        if (Button == mbLeft) {
            const int v = RatingValueAt(p);
            // A release that is on no rating cell, but lies in the 4-pixel strip just left of the
            // first cell (the cell for min_ + 1), resets the value to min_. With first.Left at 20,
            // X must be from 16 to 19.
            const TRect first = RatingCellRect(min_ + 1);
            // OnChange may free the track bar: its own mouse-up handler is not raised then.
            if (v >= 0) {
                if (!Outlives([&] { SetPosition(v); }))
                    return;
            } else if (first != NoRect && X >= first.Left - 4 && X <= first.Left - 1 && Y >= first.Top &&
                       Y <= first.Bottom) {
                if (!Outlives([this] { SetPosition(min_); }))
                    return;
            }
        }
    } else if (Button == mbLeft) {
        if (trackHintShow_) {
            // The drag hint is released when a left-button drag ends.
            hintWnd_->ReleaseHandle();
            trackHintShow_ = false;
        }
        sliding_ = false;
        if (thumbDown_) {
            thumbDown_ = false;
            if (!ThumbRect().Contains(p))
                thumbHot_ = false;
            InvalidateThumb();
        }
        if (buttons_->Visible()) {
            // A button press ends with any release; it steps only when
            // released on the button it began on.
            if (minButtonDown_) {
                minButtonDown_ = false;
                InvalidateRect(MinButtonRect());
                if (MinButtonRect().Contains(p) && !Outlives([this] { StepDown(); }))
                    return;
            }
            if (maxButtonDown_) {
                maxButtonDown_ = false;
                InvalidateRect(MaxButtonRect());
                if (MaxButtonRect().Contains(p) && !Outlives([this] { StepUp(); }))
                    return;
            }
        }
    }
    // The inherited handler, and so OnMouseUp, runs last and sees the final position. It is
    // skipped when a step or change handler freed the control.
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TCustomTrackBar::MouseLeave()
{
    if (!Outlives([&] { TCustomControl::MouseLeave(); }))
        return;
    if (minButtonHot_ || minButtonDown_) {
        minButtonHot_ = minButtonDown_ = false;
        InvalidateRect(MinButtonRect());
    }
    if (maxButtonHot_ || maxButtonDown_) {
        maxButtonHot_ = maxButtonDown_ = false;
        InvalidateRect(MaxButtonRect());
    }
    // The thumb keeps its hot and down state while sliding, because the drag goes on outside the
    // control.
    if ((thumbHot_ || thumbDown_) && !sliding_) {
        thumbHot_ = thumbDown_ = false;
        InvalidateThumb();
    }
}

void TCustomTrackBar::KeyDown(Word &Key, TShiftState Shift)
{
    // Keys pressed together with Shift are ignored after the inherited handler has run.
    if (!Outlives([&] { TCustomControl::KeyDown(Key, Shift); }) || Shift.Contains(ssShift))
        return;
    const bool vertical = orientation_ == trVertical;
    switch (Key) {
    // Page Up raises the value by pageSize_ and Page Down lowers it. SetPosition clamps both
    // results.
    case VK_PRIOR: SetPosition(position_ + pageSize_); break;
    case VK_NEXT: SetPosition(position_ - pageSize_); break;
    // In a vertical bar, End goes to the minimum and Home goes to the maximum; in a horizontal bar
    // it is the other way round.
    case VK_END: SetPosition(vertical ? GetMin() : GetMax()); break;
    case VK_HOME: SetPosition(vertical ? GetMax() : GetMin()); break;
    // The arrow keys move the value by one whatever the orientation: Left and Down lower it, Up
    // and Right raise it.
    case VK_LEFT:
    case VK_DOWN:
        if (position_ > min_)
            SetPosition(position_ - 1);
        break;
    case VK_UP:
    case VK_RIGHT:
        if (position_ < max_)
            SetPosition(position_ + 1);
        break;
    default: break;
    }
}

bool TCustomTrackBar::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    // The wheel event is always reported as handled, even when the inherited handler freed the
    // control.
    if (!Outlives([&] { TCustomControl::DoMouseWheelDown(Shift, MousePos); }))
        return true;
    // Each notch of the wheel moves the value by one, and nothing happens at the minimum.
    // DoMouseWheelUp below does the same at the maximum.
    if (position_ > min_)
        SetPosition(position_ - 1);
    return true;
}

bool TCustomTrackBar::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    if (!Outlives([&] { TCustomControl::DoMouseWheelUp(Shift, MousePos); }))
        return true;
    if (position_ < max_)
        SetPosition(position_ + 1);
    return true;
}

