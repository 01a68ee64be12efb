/*
 * Draws a splash-screen progress bar and hosts it in a control. TGpSplashProgress holds the look
 * (background and progress fills, two fonts, value format and position, bounds and range) and
 * works out the inner and filled rectangles; its Draw paints background, filled part, end shading,
 * the value text and a gloss. TSmSplashProgressBar copies bounds and range from an appearance and
 * keeps a target position, an animated position and a glow offset. A 10 ms timer eases the
 * animated position toward the target and moves the glow, and Paint passes the animated position
 * to the appearance's Draw, then overlays the glow clipped to the filled part.
 */
#include "SmSplashProgress.h"

#include "Exceptions.h"
#include "Format.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// The inset a fill's border takes: 1 for width 1, else half the width rounded up.
int BorderInset(TGpFill *f)
{
    // No border colour means no inset; a border width of 0 gives (0 + 1) / 2 = 0.
    if (f->BorderColor() == clNone)
        return 0;
    return f->BorderWidth() == 1 ? 1 : (f->BorderWidth() + 1) / 2;
}

void ShadeEnds(TGPGraphics *g, const TGPRectF &r)
{
    if (r.Width <= 0 || r.Height <= 0)
        return;
    // Each end gets a dark band 10 wide, or the whole width when narrower, fading from alpha 30 at
    // the edge to 0 inward.
    const REAL band = std::min<REAL>(10, r.Width);
    TGPLinearGradientBrush left(MakeRectF(r.X, r.Y, band, r.Height), PackArgb(30, 0, 0, 0),
                                PackArgb(0, 0, 0, 0), LinearGradientModeHorizontal);
    g->FillRectangle(&left, MakeRectF(r.X, r.Y, band, r.Height));
    TGPLinearGradientBrush right(MakeRectF(r.X + r.Width - band, r.Y, band, r.Height), PackArgb(0, 0, 0, 0),
                                 PackArgb(30, 0, 0, 0), LinearGradientModeHorizontal);
    g->FillRectangle(&right, MakeRectF(r.X + r.Width - band, r.Y, band, r.Height));
}

} // namespace

TGpSplashProgress::TGpSplashProgress()
{
    Watch(font_);
    Watch(progressFont_);
    backGroundFill_.OnChange = [this](TObject *) { Changed(); };
    progressFill_.OnChange = [this](TObject *) { Changed(); };
}

void TGpSplashProgress::SetValueFormat(const QString &Value)
{
    // The format must succeed with one number and fail with none, so a format with no place for a
    // number is rejected too.
    QString probe;
    QString error;
    if (!TryFormatList(probe, Value, {FormatArg(1.0)}, &error) ||
        TryFormatList(probe, Value, {}, nullptr))
        throw EConvertError(QStringLiteral("The value format \"%1\" does not take one number").arg(Value));
    // The check runs before the comparison, so an invalid format throws even when it equals the
    // current one, and the old format is kept.
    if (Value == valueFormat_)
        return;
    valueFormat_ = Value;
    Changed();
}

void TGpSplashProgress::Assign(TPersistent *Source)
{
    auto *o = dynamic_cast<TGpSplashProgress *>(Source);
    if (!o) {
        TPersistent::Assign(Source);
        return;
    }
    backGroundFill_.Assign(&o->backGroundFill_);
    progressFill_.Assign(&o->progressFill_);
    font_.Assign(&o->font_);
    progressFont_.Assign(&o->progressFont_);
    valueFormat_ = o->valueFormat_;
    valueType_ = o->valueType_;
    valuePosition_ = o->valuePosition_;
    valuePositionLeft_ = o->valuePositionLeft_;
    valuePositionTop_ = o->valuePositionTop_;
    valueVisible_ = o->valueVisible_;
    visible_ = o->visible_;
    left_ = o->left_;
    top_ = o->top_;
    width_ = o->width_;
    height_ = o->height_;
    step_ = o->step_;
    minimum_ = o->minimum_;
    maximum_ = o->maximum_;
    position_ = o->position_;
    Changed();
}

QString TGpSplashProgress::ValueText(double min, double max, double position) const
{
    // Ordering min and max before clamping makes a reversed range work as well.
    const double pos = std::clamp(position, std::min(min, max), std::max(min, max));
    double value = pos;
    // Percent of the range: min 0, max 200 and position 50 give 25; when max is not above min, max
    // itself is shown.
    if (valueType_ == vtPercentage)
        value = max > min ? (pos - min) / (max - min) * 100 : max;
    QString text;
    TryFormatList(text, valueFormat_, {FormatArg(value)});
    return text;
}

TGPRectF TGpSplashProgress::GetInsideRectF(const TGPRectF &r)
{
    // One comes off width and height, then the background's border inset off each side: r of 150 x
    // 17 with border width 2 gives (1, 1, 147, 14).
    TGPRectF in = MakeRectF(r.X, r.Y, r.Width - 1, r.Height - 1);
    const int d = BorderInset(&backGroundFill_);
    return MakeRectF(in.X + d, in.Y + d, in.Width - 2 * d, in.Height - 2 * d);
}

TGPRectF TGpSplashProgress::CalculateProgressRectangle(const TGPRectF &r, double min, double max, double pos)
{
    const TGPRectF in = GetInsideRectF(r);
    const bool border = progressFill_.BorderColor() != clNone && progressFill_.BorderWidth() > 0;
    const REAL bw = border ? REAL(progressFill_.BorderWidth()) : 0;
    // The progress border width comes off the usable width, and half of it off each edge: inner
    // width 147, border 2, range 0 to 100 and position 40 give a part starting at x 2 and 58 wide.
    const double usable = in.Width - bw;
    double filled = 0;
    // An empty or reversed range fills nothing; the width is kept between 0 and the usable width.
    if (max > min)
        filled = std::min(usable, (pos - min) / (max - min) * usable);
    filled = std::max(0.0, filled);
    return MakeRectF(in.X + bw / 2, in.Y + bw / 2, REAL(filled), in.Height - bw);
}

void TGpSplashProgress::Draw(TGPGraphics *g, const TGPRectF &r, double min, double max, double position)
{
    // The background covers the same one-smaller rectangle that GetInsideRectF starts from.
    backGroundFill_.Fill(g, MakeRectF(r.X, r.Y, r.Width - 1, r.Height - 1));
    const TGPRectF in = GetInsideRectF(r);
    const TGPRectF part = CalculateProgressRectangle(r, min, max, position);
    if (part.Width > 0) {
        progressFill_.Fill(g, part);
        ShadeEnds(g, part);
    }
    // The whole inner area gets end shading too, after the filled part.
    ShadeEnds(g, in);
    if (valueVisible_) {
        const QString text = ValueText(min, max, position);
        TRect calc = Rect(0, 0, 10000, 10000);
        // The text is measured with DT_CALCRECT into a large rectangle; the comma expression
        // measures first, then reads the width.
        const int tw = (g->DrawText(text, -1, calc, &font_, DT_CALCRECT, clNone), calc.Width());
        const int th = calc.Height();
        // Centred vertically in the inner area; vpCustom instead puts it valuePositionTop_ below
        // the top of r.
        int y = int(in.Y + (in.Height - th) / 2);
        if (valuePosition_ == vpCustom)
            y = int(r.Y) + valuePositionTop_;
        const int partRight = int(part.X + part.Width);
        int x = int(in.X);
        switch (valuePosition_) {
        case vpProgressCenter:
            // When the filled part is narrower than the text, both progress positions fall back to
            // the inner left edge.
            x = part.Width < tw ? int(in.X) : int(part.X + (part.Width - tw) / 2);
            break;
        case vpProgressRight:
            x = part.Width < tw ? int(in.X) : partRight - tw;
            break;
        case vpCenter: x = int(in.X + (in.Width - tw) / 2); break;
        case vpLeft: x = int(in.X); break;
        // Aligned to r.X plus the inner width, not to the inner rectangle's right edge.
        case vpRight: x = int(r.X + in.Width) - tw; break;
        case vpCustom: x = int(r.X) + valuePositionLeft_; break;
        }
        // The progress font is used once the filled part reaches past the text's middle: text at x
        // 20 and 40 wide switches when the part's right edge passes 40.
        TFont *f = partRight > x + tw / 2 ? &progressFont_ : &font_;
        TRect tr = Rect(x, y, x + tw, y + th);
        g->DrawText(text, -1, tr, f, 0, clNone);
    }
    // White gloss over the top 1/2.5 of the inner height, fading from alpha 180 to 0; an inner
    // height of 14 gives 5.6.
    const REAL glossTop = REAL(in.Height / 2.5);
    if (glossTop > 0) {
        TGPLinearGradientBrush top(MakeRectF(in.X, in.Y - 1, in.Width, glossTop + 1), PackArgb(180, 255, 255, 255),
                                   PackArgb(0, 255, 255, 255), LinearGradientModeVertical);
        g->FillRectangle(&top, MakeRectF(in.X, in.Y, in.Width, glossTop));
    }
    // The bottom fifth fades from clear to opaque white toward the bottom edge.
    const REAL glossBottom = REAL(in.Height / 5);
    if (glossBottom > 0) {
        const REAL y = in.Y + in.Height - glossBottom;
        TGPLinearGradientBrush bottom(MakeRectF(in.X, y - 1, in.Width, glossBottom + 1), PackArgb(0, 255, 255, 255),
                                      PackArgb(255, 255, 255, 255), LinearGradientModeVertical);
        g->FillRectangle(&bottom, MakeRectF(in.X, y, in.Width, glossBottom));
    }
}

// -- the control -----------------------------------------------------------------

TSmSplashProgressBar::TSmSplashProgressBar(TComponent *AOwner) : TGraphicControl(AOwner)
{
    // Default size 150 x 17; the timer calls AnimationTick every 10 ms.
    SetBounds(0, 0, 150, 17);
    animationTimer_ = new TTimer(this);
    animationTimer_->SetInterval(10);
    animationTimer_->OnTimer = [this](TObject *) { AnimationTick(); };
}

TSmSplashProgressBar::~TSmSplashProgressBar() = default;

void TSmSplashProgressBar::SetMinimum(double Value)
{
    minimum_ = Value;
    // Raising the minimum above the target pulls the position up; SetPosition then clamps to the
    // new range.
    if (positionTo_ < minimum_)
        SetPosition(minimum_);
    Invalidate();
}

void TSmSplashProgressBar::SetMaximum(double Value)
{
    maximum_ = Value;
    if (positionTo_ > maximum_)
        SetPosition(maximum_);
    Invalidate();
}

void TSmSplashProgressBar::SetPosition(double Value)
{
    // Clamped to the range, whichever way it is ordered.
    const double v = std::clamp(Value, std::min(minimum_, maximum_), std::max(minimum_, maximum_));
    positionTo_ = v;
    // With animation on only the target changes; AnimationTick walks position_ toward it.
    if (progressAnimation_)
        return;
    position_ = positionTemp_ = v;
    // OnPositionChanged, then OnChange; either handler may free the control, and then nothing more
    // runs.
    if (OnPositionChanged && !Outlives([&] { OnPositionChanged(this, v); }))
        return;
    if (OnChange && !Outlives([this] { OnChange(this); }))
        return;
    Invalidate();
}

void TSmSplashProgressBar::SetProgressAnimation(bool Value)
{
    if (Value == progressAnimation_)
        return;
    progressAnimation_ = Value;
    // Turning animation off jumps straight to the target.
    if (!Value)
        SetPosition(positionTo_);
}

bool TSmSplashProgressBar::AnimationInProgress() const
{
    // A gap under 0.001 counts as finished.
    return progressAnimation_ && std::fabs(positionTemp_ - positionTo_) >= 0.001;
}

void TSmSplashProgressBar::AnimationTick()
{
    if (progressAnimation_) {
        const double gap = positionTo_ - positionTemp_;
        const bool moved = std::fabs(gap) > 0.000001;
        if (moved)
            positionTemp_ += (gap > 0 ? 1 : -1) * std::max(std::fabs(gap) / 15, 0.000001);
        else
            positionTemp_ = positionTo_;
        position_ = positionTemp_;
        // OnPositionChanged fires on each tick while animation is on, even without movement; the
        // repaint happens only after a move.
        if (OnPositionChanged && !Outlives([this] { OnPositionChanged(this, position_); }))
            return;
        if (moved)
            Invalidate();
    }
    if (glowAnimation_ && position_ > minimum_) {
        // glowCount_ grows by 10 a tick while glowPos_ is within the filled width; after 150 such
        // ticks it reaches 1500, and from then the glow moves 3 each tick.
        if (glowCount_ >= 1500)
            glowPos_ += 3;
        const TGPRectF part = appearance_.CalculateProgressRectangle(
            MakeRectF(0, 0, REAL(Width()), REAL(Height())), minimum_, maximum_, positionTemp_);
        if (part.Width >= glowPos_) {
            glowCount_ += 10;
        } else {
            // Once glowPos_ passes the filled part's width, the glow restarts at -60 and waits
            // again.
            glowCount_ = 0;
            glowPos_ = -60;
        }
        Invalidate();
    }
}

void TSmSplashProgressBar::SetAppearance(TGpSplashProgress *Value)
{
    // Self-assignment skips the copy but still applies the settings.
    if (Value != &appearance_)
        appearance_.Assign(Value);
    ApplyAppearance();
}

void TSmSplashProgressBar::ApplyAppearance()
{
    SetBounds(appearance_.Left(), appearance_.Top(), appearance_.Width(), appearance_.Height());
    SetVisible(appearance_.Visible());
    step_ = appearance_.Step();
    minimum_ = appearance_.Minimum();
    maximum_ = appearance_.Maximum();
    // Animations are turned off first, so SetPosition sets the position at once instead of only
    // the target.
    progressAnimation_ = false;
    glowAnimation_ = false;
    if (!Outlives([this] { SetPosition(appearance_.Position()); }))
        return;
    Invalidate();
}

void TSmSplashProgressBar::Paint()
{
    QPainter *p = Canvas()->Handle();
    // Without a painter nothing is drawn.
    if (!p)
        return;
    TGPGraphics g(p);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    const TGPRectF r = MakeRectF(0, 0, REAL(Width()), REAL(Height()));
    // The animated position is drawn, so the bar shows the eased value.
    appearance_.Draw(&g, r, minimum_, maximum_, positionTemp_);
    if (glowAnimation_ && position_ > 0) {
        const TGPRectF part = appearance_.CalculateProgressRectangle(r, minimum_, maximum_, positionTemp_);
        const TGPRectF in = appearance_.GetInsideRectF(r);
        if (part.Width > 0) {
            // Clipped to the filled part so the glow stays on it.
            TGPRegion clip(part);
            g.SetClip(&clip);
            // Two 30-wide bands meet at glowPos_, brightest there at alpha 120 and clear at their
            // outer edges.
            TGPLinearGradientBrush left(MakeRectF(REAL(glowPos_ - 30), in.Y, 30, in.Height), PackArgb(0, 255, 255, 255),
                                        PackArgb(120, 255, 255, 255), LinearGradientModeHorizontal);
            g.FillRectangle(&left, MakeRectF(REAL(glowPos_ - 30), in.Y, 30, in.Height));
            TGPLinearGradientBrush right(MakeRectF(REAL(glowPos_), in.Y, 30, in.Height), PackArgb(120, 255, 255, 255),
                                         PackArgb(0, 255, 255, 255), LinearGradientModeHorizontal);
            g.FillRectangle(&right, MakeRectF(REAL(glowPos_), in.Y, 30, in.Height));
            // The clip is cleared so later drawing on g is not confined.
            g.ResetClip();
        }
    }
}
