/*
 * A segmented level meter: a vertical column of coloured rectangles split into three zones, each
 * zone with an unlit and a lit colour. Rebuild sizes the segment list from the three zone counts
 * and gives each segment its zone's unlit colour, LayOut turns the laid-out size into rectangles,
 * and Paint draws them, laying out again first when the control was resized. SetPosition lights a
 * run of segments from the highest index, which LayOut puts at the bottom, and darkens the rest by
 * swapping each segment between matching unlit and lit colours.
 */
#include "LProgressBar.h"

#include <cmath>

// The laid-out size matches these bounds, so the first Paint lays out again only if the size was
// changed afterwards.
LProgressBar::LProgressBar(TComponent *AOwner) : TPanel(AOwner)
{
    SetBevelInner(bvLowered);
    SetBevelOuter(bvLowered);
    SetBounds(Left(), Top(), 14, 132);
    SetColor(clBlack);
    laidOutWidth_ = 14;
    laidOutHeight_ = 132;
    Rebuild();
}

// K is 1-based. With firstNum_ 5 and secondNum_ 3, segments 1..5 are zone 0, 6..8 zone 1 and 9
// onward zone 2.
int LProgressBar::ZoneOf(int K) const
{
    if (K <= firstNum_)
        return 0;
    if (K <= firstNum_ + secondNum_)
        return 1;
    return 2;
}

// Returns a reference so setters can assign through it; any zone other than 0 or 1 selects the
// third colour.
TColor &LProgressBar::Unlit(int Zone)
{
    return Zone == 0 ? firstColor_ : Zone == 1 ? secondColor_ : thirdColor_;
}

TColor &LProgressBar::Lit(int Zone)
{
    return Zone == 0 ? lFirstColor_ : Zone == 1 ? lSecondColor_ : lThirdColor_;
}

// K is 1-based. The result tells callers whether anything changed, so they invalidate once after a
// whole loop.
bool LProgressBar::Recolor(int K, TColor Value)
{
    TColor &c = segments_[K - 1].color;
    if (c == Value)
        return false;
    c = Value;
    return true;
}

void LProgressBar::SetSegmentColor(int K, TColor Value)
{
    if (Recolor(K, Value))
        Invalidate();
}

void LProgressBar::SetPosition(int Value)
{
    if (Value == position_)
        return;
    // The stored position is clamped to [min_, max_]; the early return compares the unclamped
    // value with it.
    position_ = Value > max_ ? max_ : Value < min_ ? min_ : Value;
    const int n = SegmentCount();
    int lit = 0;
    // A meter without a range shows every segment dark.
    if (max_ > 0 && n > 0) {
        // Example: max_ 100 over 20 segments gives step 5, so position 47 lights 9. With 30
        // segments a full value can divide to just under 30 in float and truncate to 29, which the
        // Value >= max_ step raises to 30.
        const float step = static_cast<float>(max_) / n;
        lit = static_cast<int>(position_ / step);
        if (lit > n)
            lit = n;
        if (Value >= max_ && lit < n)
            ++lit;
        // A negative count comes from a position below zero when min_ is negative.
        if (lit < 0)
            lit = 0;
    }
    bool changed = false;
    // Lit segments are indices n down to n-lit+1. A segment's zone is read from its current
    // colour: the first zone whose unlit colour matches supplies the lit one. Segments that are
    // already lit, or carry a colour from SetSegmentColor, match no unlit colour and are left as
    // they are.
    for (int k = n; k > n - lit; --k)
        for (int z = 0; z < 3; ++z)
            if (SegmentColor(k) == Unlit(z)) {
                changed |= Recolor(k, Lit(z));
                break;
            }
    for (int k = 1; k <= n - lit; ++k)
        for (int z = 0; z < 3; ++z)
            if (SegmentColor(k) == Lit(z)) {
                changed |= Recolor(k, Unlit(z));
                break;
            }
    if (changed)
        Invalidate();
}

// Every segment of the zone takes the new unlit colour, including ones that are lit at the time.
void LProgressBar::SetZoneColor(int Zone, TColor Value)
{
    if (Unlit(Zone) == Value)
        return;
    Unlit(Zone) = Value;
    bool changed = false;
    for (int k = 1; k <= SegmentCount(); ++k)
        if (ZoneOf(k) == Zone)
            changed |= Recolor(k, Value);
    if (changed)
        Invalidate();
}

// Only segments that show the old lit colour change, so Lit(Zone) is replaced after the loop,
// which compares against the old value.
void LProgressBar::SetZoneLitColor(int Zone, TColor Value)
{
    if (Lit(Zone) == Value)
        return;
    bool changed = false;
    for (int k = 1; k <= SegmentCount(); ++k)
        if (ZoneOf(k) == Zone && SegmentColor(k) == Lit(Zone))
            changed |= Recolor(k, Value);
    Lit(Zone) = Value;
    if (changed)
        Invalidate();
}

// A new count rebuilds every segment in its unlit colour, so lit segments go dark until
// SetPosition gets a different value.
void LProgressBar::SetZoneCount(int Zone, int Value)
{
    int &field = Zone == 0 ? firstNum_ : Zone == 1 ? secondNum_ : thirdNum_;
    if (field == Value)
        return;
    field = Value;
    Rebuild();
    Invalidate();
}

void LProgressBar::Rebuild()
{
    // Negative zone counts count as zero here.
    const int n = std::max(firstNum_, 0) + std::max(secondNum_, 0) + std::max(thirdNum_, 0);
    segments_.assign(static_cast<size_t>(n), Segment{});
    for (int k = 1; k <= n; ++k)
        segments_[k - 1].color = Unlit(ZoneOf(k));
    LayOut();
}

void LProgressBar::LayOut()
{
    const int n = SegmentCount();
    if (n == 0)
        return;
    const int w = laidOutWidth_, h = laidOutHeight_;
    for (int k = 1; k <= n; ++k) {
        // Each rectangle starts one pixel above its slot and is two pixels taller than the slot,
        // so neighbours overlap and their black outlines merge. Example: h 132 with 12 segments
        // gives slots of 11; segment 2 starts at 10 and is 13 high, segment 3 starts at 21.
        const int top = static_cast<int>(std::trunc(static_cast<double>(h) / n * (k - 1))) - 1;
        segments_[k - 1].bounds = Bounds(0, top, w, h / n + 2);
    }
}

void LProgressBar::Paint()
{
    // Layout follows the current size only after the constructor has set laidOutWidth_ to a
    // nonzero value.
    if (laidOutWidth_ != 0 && (Width() != laidOutWidth_ || Height() != laidOutHeight_)) {
        laidOutWidth_ = Width();
        laidOutHeight_ = Height();
        LayOut();
    }
    // The panel's own painting runs first; if the control did not survive it, nothing more is
    // drawn.
    if (!Outlives([&] { TPanel::Paint(); }))
        return;
    // Each segment is a rectangle in the default pen (one black pixel) filled
    // with its colour; lower segments overlap the ones above.
    TCanvas *c = Canvas();
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(1);
    c->Pen()->SetColor(clBlack);
    c->Brush()->SetStyle(bsSolid);
    for (const Segment &s : segments_) {
        c->Brush()->SetColor(s.color);
        c->Rectangle(s.bounds);
    }
}
