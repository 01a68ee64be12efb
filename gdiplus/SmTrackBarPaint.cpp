// TCustomTrackBar painting: background, bar, ticks, thumb, buttons, label,
// focus frame and rating cells, in that order.
#include "SmTrackBar.h"
#include "SmTrackBarDrawing.h"

#include "Region.h"

#include <memory>

namespace {

// Treats clNone as an unset colour; every colour choice in this file goes through this test, so
// setting a colour to clNone switches that part of the drawing off.
bool Set(TColor c)
{
    return c != clNone;
}

// A pair of colours fills with a banded gradient when both are set and
// with whichever one is set otherwise; nothing when neither is.
void FillPair(TCanvas *c, TColor c1, TColor c2, TTrackGradientDirection dir, const TRect &r, int steps)
{
    if (Set(c1) && Set(c2)) {
        DrawGradientRect(c, c1, c2, dir, r, steps);
    } else if (Set(c1) || Set(c2)) {
        // The brush is set to solid here because callers can leave it clear: DrawThumb sets
        // bsClear before its fill lambda reaches this branch.
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(Set(c1) ? c1 : c2);
        c->FillRect(r);
    }
}

void DrawPictureAt(TCanvas *c, TGpPicture *p, int x, int y)
{
    // An empty picture or a canvas without a handle draws nothing, so no graphics object is built
    // in that case.
    if (p->Empty() || !c->Handle())
        return;
    TGPGraphics g(c->Handle());
    p->DrawImage(&g, x, y);
}

void DrawPictureStretched(TCanvas *c, TGpPicture *p, const TRect &r)
{
    if (p->Empty() || !c->Handle())
        return;
    TGPGraphics g(c->Handle());
    p->DrawImageRect(&g, r.Left, r.Top, r.Width(), r.Height());
}

TTrackGradientDirection ThumbDirection(TGpGradient g)
{
    switch (g) {
    // Only radial and forward-diagonal thumb gradients get their own mapping; every other value
    // falls to the default.
    case ggRadial: return gdHorizontal;
    case ggDiagonalForward: return gdHorizontalInOut;
    default: return gdVertical; // vertical, and the backward diagonal as well
    }
}

// The colours of one state of the thumb.
struct ThumbLook {
    TGpPicture *picture;
    TColor border, color, colorTo, mirror, mirrorTo;
};

} // namespace

// The label handler is asked before anything is drawn. If the handler freed the track bar, the
// paint stops before touching any member. The order of the calls below is the stacking order: each
// later part paints over the earlier ones.
void TCustomTrackBar::Paint()
{
    if (!AskTrackLabelText())
        return;
    DrawBackground();
    // Rating mode shows only the background and the value cells. There is no label, bar, ticks,
    // thumb or buttons.
    if (RatingMode()) {
        DrawRatingCells();
        return;
    }
    DrawTrackLabel();
    DrawSlider();
    // A false result means a tick handler freed the track bar, so nothing after it may run.
    if (!DrawTickMarks())
        return;
    DrawThumb();
    DrawButtons();
    if (showFocus_ && Focused())
        DrawDottedFrame(Canvas(), Rect(0, 0, Width() - 1, Height() - 1), clBlack);
}

void TCustomTrackBar::DrawBackground()
{
    TCanvas *c = Canvas();
    const bool enabled = Enabled();
    // The disabled picture falls back to the normal one when it is empty. The colours have no such
    // fallback, so an unset disabled colour fills nothing.
    TGpPicture *pic = enabled || backGroundDisabled_->Empty() ? backGround_.get() : backGroundDisabled_.get();
    const TColor border = enabled ? borderColor_ : borderColorDisabled_;
    const TColor c1 = enabled ? Color() : colorDisabled_;
    const TColor c2 = enabled ? colorTo_ : colorDisabledTo_;
    // A background picture takes the place of the colour fill. The colours are used only when
    // there is no picture and the control is not transparent.
    if (!pic->Empty()) {
        if (backGroundStretched_)
            DrawPictureStretched(c, pic, ClientRect());
        else
            DrawPictureAt(c, pic, 0, 0);
    } else if (!transparent_) {
        FillPair(c, c1, c2, direction_, ClientRect(), 80);
    }
    // The border pen width is reset to 1 and the brush to solid afterwards, so later parts draw
    // with the usual pen and brush.
    if (Set(border) && borderWidth_ >= 1) {
        c->Pen()->SetStyle(psSolid);
        c->Pen()->SetColor(border);
        c->Pen()->SetWidth(borderWidth_);
        c->Brush()->SetStyle(bsClear);
        c->Rectangle(ClientRect());
        c->Pen()->SetWidth(1);
        c->Brush()->SetStyle(bsSolid);
    }
}

void TCustomTrackBar::DrawSlider()
{
    // A hidden bar, a size of zero or less, or rating mode draws no bar at all.
    if (RatingMode() || slider_->Size() <= 0 || !slider_->Visible())
        return;
    TCanvas *c = Canvas();
    const TTrackBarSlider &s = *slider_;
    const bool enabled = Enabled();
    TGpPicture *pic = enabled || s.PictureDisabled()->Empty() ? s.Picture() : s.PictureDisabled();
    // The completed pictures have no fallback: a disabled slider with an empty disabled completed
    // picture draws no completed picture.
    TGpPicture *done = enabled ? s.PictureCompleted() : s.PictureCompletedDisabled();
    const TColor border = enabled ? s.BorderColor() : s.BorderColorDisabled();
    const TColor c1 = enabled ? s.Color() : s.ColorDisabled();
    const TColor c2 = enabled ? s.ColorTo() : s.ColorDisabledTo();
    const TColor d1 = enabled ? s.ColorCompleted() : s.ColorCompletedDisabled();
    const TColor d2 = enabled ? s.ColorCompletedTo() : s.ColorCompletedDisabledTo();
    const TRect R = SliderRect();
    const bool vertical = orientation_ == trVertical;

    // The completed part (below or left of the thumb's middle) and the rest.
    const bool hasCompleted = Set(s.ColorCompleted()) || !done->Empty();
    // When no completed colour or picture is set, the whole bar is the rest and is drawn in one
    // piece.
    TRect completed = NoRect, rest = R;
    if (hasCompleted) {
        const TRect T = ThumbRect();
        // At Min the whole bar is the rest, and at Max the whole bar is completed. Between them
        // the bar splits at the thumb's middle.
        if (position_ == min_) {
            rest = R;
        } else if (position_ == max_) {
            completed = R;
            rest = NoRect;
        } else if (vertical) {
            // In vertical orientation the completed part is the lower part, from the thumb's
            // middle down to R.Bottom. The rest ends at y + 1, which gives the same one-pixel
            // overlap.
            const int y = T.Top + thumb_->Width() / 2;
            completed = Rect(R.Left, y, R.Right, R.Bottom);
            rest = Rect(R.Left, R.Top, R.Right, y + 1);
        } else {
            // For example, with the thumb's left edge at 40 and a thumb width of 10, x is 45.
            // Completed runs from R.Left to 45 and the rest from 44, so the two parts overlap by
            // one pixel and leave no gap.
            const int x = T.Left + thumb_->Width() / 2;
            completed = Rect(R.Left, R.Top, x, R.Bottom);
            rest = Rect(x - 1, R.Top, R.Right, R.Bottom);
        }
    }
    // Rounded clipping applies only to the colour fill; a slider picture is never clipped round.
    // SaveState and RestoreState undo the clip before the border is drawn.
    const bool rounded = s.Rounded() && pic->Empty();
    c->SaveState();
    if (rounded) {
        QPainterPath path;
        path.addRoundedRect(QRectF(ToQRect(R)), 3.5, 3.5);
        TRegion clip(QRegion(path.toFillPolygon().toPolygon()));
        c->SelectClipRgn(&clip);
    }
    if (!pic->Empty()) {
        // With PictureStretched, the picture is stretched into the part. Otherwise it is drawn
        // from the slider's own top-left corner and clipped to the part, so both pictures line up
        // across the split.
        auto draw = [&](TGpPicture *p, const TRect &part) {
            if (p->Empty() || part == NoRect)
                return;
            if (s.PictureStretched()) {
                DrawPictureStretched(c, p, part);
            } else if (part.Left > 0 && part.Right > 0) {
                c->SaveState();
                c->IntersectClipRect(part);
                DrawPictureAt(c, p, R.Left, R.Top);
                c->RestoreState();
            }
        };
        // The completed picture is drawn first, and the rest is drawn after it over the one shared
        // pixel.
        if (hasCompleted)
            draw(done, completed);
        draw(pic, rest);
    } else {
        // The completed fill uses the slider's Steps for its gradient bands; the rest always uses
        // 20.
        if (completed != NoRect)
            FillPair(c, d1, d2, s.Direction(), completed, s.Steps());
        if (rest != NoRect)
            FillPair(c, c1, c2, s.Direction(), rest, 20);
    }
    c->RestoreState();
    // Without a border colour the slider ends here, with the canvas state already restored.
    if (!Set(border))
        return;
    c->Brush()->SetStyle(bsClear);
    c->Pen()->SetStyle(psSolid);
    // The rounded border uses a corner of 7. Border3D adds a white ring one pixel inside it.
    if (s.Rounded()) {
        c->Pen()->SetColor(border);
        c->RoundRect(R.Left, R.Top, R.Right, R.Bottom, 7, 7);
        if (s.Border3D()) {
            c->Pen()->SetColor(clWhite);
            c->RoundRect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1, 7, 7);
        }
    } else if (s.Border3D()) {
        Draw3DFrame(c, R, true, border, BlendColor(border, clWhite, 10));
    } else {
        c->Pen()->SetColor(border);
        c->Rectangle(R);
    }
    // The brush is put back to solid for the parts drawn after the slider.
    c->Brush()->SetStyle(bsSolid);
}

void TCustomTrackBar::DrawThumb()
{
    const TTrackBarThumb &th = *thumb_;
    // Rating mode, or a thumb size below 1, draws no thumb.
    if (RatingMode() || th.Size() < 1)
        return;
    // With ShowAtMinMax off, the thumb disappears at both ends of the range.
    if (!th.ShowAtMinMax() && (position_ == min_ || position_ == max_))
        return;
    TCanvas *c = Canvas();
    const TRect T = ThumbRect();
    // The look starts with the normal state. The pressed state wins over the hot state, and an
    // empty pressed or hot picture falls back to the normal picture.
    ThumbLook look{th.Picture(), th.BorderColor(), th.Color(), th.ColorTo(), th.ColorMirror(), th.ColorMirrorTo()};
    if (thumbDown_) {
        look = {th.PictureDown()->Empty() ? th.Picture() : th.PictureDown(), th.BorderColorDown(), th.ColorDown(),
                th.ColorDownTo(), th.ColorMirrorDown(), th.ColorMirrorDownTo()};
    } else if (thumbHot_) {
        look = {th.PictureHot()->Empty() ? th.Picture() : th.PictureHot(), th.BorderColorHot(), th.ColorHot(),
                th.ColorHotTo(), th.ColorMirrorHot(), th.ColorMirrorHotTo()};
    }
    // Disabled overrides every colour, even while pressed or hot. It overrides the picture only
    // when a disabled picture is set.
    if (!Enabled()) {
        if (!th.PictureDisabled()->Empty())
            look.picture = th.PictureDisabled();
        look.border = th.BorderColorDisabled();
        look.color = th.ColorDisabled();
        look.colorTo = th.ColorDisabledTo();
        look.mirror = th.ColorMirrorDisabled();
        look.mirrorTo = th.ColorMirrorDisabledTo();
    }
    // A thumb picture is drawn at the thumb's top-left corner and replaces all shape drawing.
    if (!look.picture->Empty()) {
        DrawPictureAt(c, look.picture, T.Left, T.Top);
        return;
    }
    const bool vertical = orientation_ == trVertical;
    const TTrackGradientDirection dir = ThumbDirection(th.Gradient());

    // Fills the shape (its region) by the colours that are set.
    auto fill = [&](const TRegion &shape, const TRect &glowRect) {
        c->SaveState();
        c->SelectClipRgn(&shape);
        // A plain gradient is used when both main colours are set but the mirror pair is
        // incomplete. The glow look is used when all four colours are set. A single set colour
        // gives a solid fill in look.color.
        if (Set(look.color) && Set(look.colorTo) && (!Set(look.mirror) || !Set(look.mirrorTo)))
            DrawGradientRect(c, look.color, look.colorTo, dir, T, th.Steps());
        else if (Set(look.color) && Set(look.colorTo))
            DrawGlowButton(nullptr, c, glowRect, bsRectangle, clNone, clNone, look.color, look.colorTo, look.mirror,
                           look.mirrorTo, th.Gradient(), th.GradientMirror(), vertical);
        else if (Set(look.color) || Set(look.colorTo))
            FillPair(c, look.color, clNone, dir, T, 1);
        // The clip is cleared before RestoreState, so the outlines drawn after the fill are not
        // cut to the shape.
        c->SelectClipRgn(nullptr);
        c->RestoreState();
        c->Brush()->SetStyle(bsClear); // the outlines below fill nothing
    };

    c->Brush()->SetStyle(bsClear);
    c->Pen()->SetStyle(psSolid);
    switch (th.Shape()) {
    case tsPointer: {
        // The pointer polygon depends on the tick position, so the point faces the ticks.
        fill(TRegion::FromPolygon(PointerThumbPolygon(T, tickMark_->Position(), vertical)), T);
        const TColor outlines[] = {clWhite, look.border, clWhite};
        // Three outlines are drawn, inset by 0, 1 and 2 pixels: white, the border colour, then
        // white. Pushing the first point again closes each polygon.
        for (int i = 0; i < 3; ++i) {
            if (!Set(outlines[i]))
                continue;
            TRect in = T;
            in.Inflate(-i, -i);
            std::vector<TPoint> poly = PointerThumbPolygon(in, tickMark_->Position(), vertical);
            poly.push_back(poly.front());
            c->Pen()->SetColor(outlines[i]);
            c->Polyline(poly);
        }
        if (Set(look.border)) {
            c->Pen()->SetColor(look.border);
            if (vertical) {
                const int len = T.Width() / 2 - 3, y = T.Top + T.Height() / 2;
                const int x = T.Left + (T.Width() - len) / 2;
                c->MoveTo(x, y);
                c->LineTo(x + len, y);
            } else {
                // The grip is a short line across the thumb's middle. For example, with a height
                // of 20 the length is 7, and the line runs from Top+6 to Top+13 at the centre x.
                const int len = T.Height() / 2 - 3, x = T.Left + T.Width() / 2;
                const int y = T.Top + (T.Height() - len) / 2;
                c->MoveTo(x, y);
                c->LineTo(x, y + len);
            }
        }
        break;
    }
    case tsRectangle:
    case tsRoundRect: {
        // The corner is 1 for a rectangle and 8 for a rounded rectangle. The clip path uses half
        // the corner as its radius.
        const int corner = th.Shape() == tsRectangle ? 1 : 8;
        QPainterPath path;
        path.addRoundedRect(QRectF(ToQRect(T)), corner / 2.0, corner / 2.0);
        // The glow rectangle is one pixel smaller on the right and bottom than the thumb.
        fill(TRegion(QRegion(path.toFillPolygon().toPolygon())), Rect(T.Left, T.Top, T.Right - 1, T.Bottom - 1));
        c->Pen()->SetColor(clWhite);
        c->RoundRect(T.Left, T.Top, T.Right, T.Bottom, corner, corner);
        if (Set(look.border)) {
            c->Pen()->SetColor(look.border);
            c->RoundRect(T.Left + 1, T.Top + 1, T.Right - 1, T.Bottom - 1, corner, corner);
        }
        // The rectangle shape gets a third white frame, 2 pixels in.
        if (th.Shape() == tsRectangle) {
            c->Pen()->SetColor(clWhite);
            c->Rectangle(T.Left + 2, T.Top + 2, T.Right - 2, T.Bottom - 2);
        }
        if (Set(look.border)) {
            c->Pen()->SetColor(look.border);
            if (vertical) {
                const int len = T.Width() / 2 - 2, y = T.Top + T.Height() / 2;
                c->MoveTo(T.Left + (T.Width() - len) / 2, y);
                c->LineTo(T.Left + (T.Width() - len) / 2 + len, y);
            } else {
                const int len = T.Height() / 2 - 2, x = T.Left + T.Width() / 2;
                c->MoveTo(x, T.Top + (T.Height() - len) / 2);
                c->LineTo(x, T.Top + (T.Height() - len) / 2 + len);
            }
        }
        break;
    }
    case tsRound: {
        const int corner = th.Size() / 2;
        // All four colours set gives a round glow button. Otherwise the thumb gets a rounded-rect
        // fill clipped to its shape and, when set, a border.
        if (Set(look.color) && Set(look.colorTo) && Set(look.mirror) && Set(look.mirrorTo)) {
            DrawGlowButton(nullptr, c, T, bsRound, look.border, clWhite, look.color, look.colorTo, look.mirror,
                           look.mirrorTo, th.Gradient(), th.GradientMirror(), vertical);
        } else {
            QPainterPath path;
            path.addRoundedRect(QRectF(ToQRect(T)), corner / 2.0, corner / 2.0);
            fill(TRegion(QRegion(path.toFillPolygon().toPolygon())), T);
            if (Set(look.border)) {
                c->Pen()->SetColor(look.border);
                c->RoundRect(T.Left, T.Top, T.Right, T.Bottom, corner, corner);
            }
        }
        if (Set(look.border)) {
            // The centre dot is 4 by 4 pixels, one pixel right of and below the middle, filled in
            // the border colour.
            const int cx = T.Left + T.Width() / 2 + 1, cy = T.Top + T.Height() / 2 + 1;
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(look.border);
            c->Pen()->SetColor(look.border);
            c->RoundRect(cx - 2, cy - 2, cx + 2, cy + 2, 2, 2);
        }
        break;
    }
    case tsLine: {
        // Four one-pixel lines run at offsets -1 to +2 around the thumb's middle, across the
        // track. Unset colours leave their line out.
        const TColor colours[] = {look.colorTo, look.color, BlendColor(look.color, clWhite, 60),
                                  BlendColor(look.color, clWhite, 10)};
        for (int i = 0; i < 4; ++i) {
            if (!Set(colours[i]))
                continue;
            c->Pen()->SetColor(colours[i]);
            if (vertical) {
                const int y = T.Top + T.Height() / 2 - 1 + i;
                c->MoveTo(T.Left, y);
                c->LineTo(T.Right, y);
            } else {
                const int x = T.Left + T.Width() / 2 - 1 + i;
                c->MoveTo(x, T.Top);
                c->LineTo(x, T.Bottom);
            }
        }
        break;
    }
    default: {
        const TTickMark tp = tickMark_->Position();
        int kind;
        switch (th.Shape()) {
        case tsTriangleLeft: kind = vertical ? 2 : 0; break;
        case tsTriangleRight: kind = vertical ? 3 : 1; break;
        // For example, a horizontal thumb with ticks at the bottom or right gives kind 1 + 2 = 3;
        // with ticks on both sides it gives 4 + 1 = 5.
        default: kind = (tp == tmTopLeft ? 0 : tp == tmBottomRight ? 1 : 4) + (vertical ? 0 : (tp == tmBoth ? 1 : 2));
        }
        if (th.Shape() == tsPointerRightUp)
            DrawPointerRightUpThumb(c, T, kind, look.border, look.color, look.colorTo, dir, th.Steps());
        else if (th.Shape() == tsPointerLeftUp)
            DrawPointerLeftUpThumb(c, T, kind, look.border, look.color, look.colorTo, dir, th.Steps());
        else
            DrawTriangleThumb(c, T, kind, look.border, look.color, look.colorTo, dir, th.Steps());
    }
    }
    // The brush is left solid for the parts drawn after the thumb.
    c->Brush()->SetStyle(bsSolid);
}

bool TCustomTrackBar::DrawTickMarks()
{
    const TTrackBarTick &tk = *tickMark_;
    // True lets the paint go on; tick marks are only drawn for the tsAuto style.
    if (RatingMode() || tk.Size() <= 0 || tk.Style() != tsAuto)
        return true;
    TCanvas *c = Canvas();
    const bool vertical = orientation_ == trVertical;
    TRect bands[2];
    GetTickRectTopLeft(bands[0]);
    GetTickRectBottomRight(bands[1]);
    const TTickMark tp = tk.Position();
    const bool use[2] = {tp == tmTopLeft || tp == tmBoth, tp == tmBottomRight || tp == tmBoth};
    // The start edge for the cap below comes from the band in use: the top-left band, or the
    // bottom-right band when that is the only one.
    const TRect &first = use[0] ? bands[0] : bands[1];
    const TRect t = TrackRect();
    int n = max_;
    // With no handler and no text, the number of ticks is capped by the control's size. For
    // example, with a width of 200, a start of 10 and Max 1000, n becomes min(1000, 90) = 90.
    if (!OnDrawTick && !tk.ShowText()) {
        const int start = vertical ? first.Top : first.Left;
        n = std::min(max_, (std::max(Width(), Height()) - 2 * start) / 2);
    }
    // The span is the track length minus the thumb width, so the tick offsets run over the same
    // distance as the thumb's leading edge. Setting the spacing to 0 when n equals Min avoids a
    // division by zero.
    const double span = double(vertical ? t.Height() : t.Width()) - GetThumbWidth();
    const double s = n == min_ ? 0.0 : span / (double(n) - min_);
    if (tk.ShowText()) {
        // Tick text takes textHeight_ from the outer side of each band in use, so the tick lines
        // move inward and the text fits outside them.
        if (use[0])
            (vertical ? bands[0].Left : bands[0].Top) += textHeight_;
        if (use[1])
            (vertical ? bands[1].Right : bands[1].Bottom) -= textHeight_;
    }
    // Starting at -100 means the first tick is always drawn. Without a handler, a tick within 1
    // pixel of the last one drawn is skipped. For example, with a spacing of 0.5 the offsets are
    // 0, 0, 1, 1, 2…, so only 0, 2, 4… are drawn.
    int last = -100;
    c->Pen()->SetStyle(psSolid);
    for (int i = min_; i <= n; ++i) {
        const int p = int((double(i) - min_) * s);
        if (!OnDrawTick && p - last <= 1)
            continue;
        last = p;
        for (int b = 0; b < 2; ++b) {
            if (!use[b])
                continue;
            const TRect &band = bands[b];
            bool def = true;
            int length = tk.Size();
            TColor colour = Enabled() ? tk.Color() : tk.ColorDisabled();
            TColor textColour = tk.Font()->Color();
            QString text;
            if (tk.ShowText()) {
                // The default text is the value itself. The handler may change it, and if the
                // handler frees the track bar, the method returns false at once.
                text = QString::number(i);
                if (OnGetTickMarkText && !Outlives([&] { OnGetTickMarkText(this, i, text); }))
                    return false;
            }
            TPoint a, z;
            if (vertical) {
                // Vertical ticks count up from the band's bottom edge. The first band's tick
                // starts at its left edge, and the second band's tick ends at its right edge.
                const int y = band.Bottom - p;
                a = b == 0 ? TPoint(band.Left, y) : TPoint(band.Right - length, y);
                z = b == 0 ? TPoint(band.Left + length, y) : TPoint(band.Right, y);
            } else {
                const int x = band.Left + p;
                a = b == 0 ? TPoint(x, band.Top) : TPoint(x, band.Bottom - length);
                z = b == 0 ? TPoint(x, band.Top + length) : TPoint(x, band.Bottom);
            }
            if (OnDrawTick) {
                if (!Outlives([&] {
                        OnDrawTick(this, c, a, i, b == 0 ? tmTopLeft : tmBottomRight, length, colour, textColour,
                                   text, def);
                    }))
                    return false;
                // The handler may change the length, so the inner end is worked out again from the
                // anchored outer end.
                if (vertical)
                    (b == 0 ? z.X : a.X) = b == 0 ? a.X + length : z.X - length;
                else
                    (b == 0 ? z.Y : a.Y) = b == 0 ? a.Y + length : z.Y - length;
            }
            c->Pen()->SetColor(colour);
            // These filters clear the default drawing for lines as well as images.
            // ShowImageAtSteps above 1 keeps only the values divisible by it.
            if (tk.ShowImageAtThumbOnly() && i != position_)
                def = false;
            if (tk.ShowImageAtSteps() > 1 && i % tk.ShowImageAtSteps() != 0)
                def = false;
            if (def) {
                if (images_ && images_->Count() > 0) {
                    // A value beyond the image count uses image 0. The image is centred on the
                    // tick along the track.
                    const int index = i < images_->Count() ? i : 0;
                    if (vertical)
                        images_->Draw(c, a.X, a.Y - images_->Height() / 2, index, Enabled());
                    else
                        images_->Draw(c, a.X - images_->Width() / 2, a.Y, index, Enabled());
                } else {
                    c->MoveTo(a.X, a.Y);
                    c->LineTo(z.X, z.Y);
                    // The 3D line is a second line one pixel off: to the right for horizontal
                    // ticks, upward for vertical ones.
                    if (tk.Line3D()) {
                        c->Pen()->SetColor(BlendColor(colour, clWhite, 10));
                        const int dx = vertical ? 0 : 1, dy = vertical ? -1 : 0;
                        c->MoveTo(a.X + dx, a.Y + dy);
                        c->LineTo(z.X + dx, z.Y + dy);
                    }
                }
            }
            if (tk.ShowText() && !text.isEmpty()) {
                c->SetFont(tk.Font());
                c->Font()->SetColor(textColour);
                c->Brush()->SetStyle(bsClear);
                const int w = c->TextWidth(text);
                if (!vertical) {
                    // Horizontal text is centred on the tick: above the first band, or below the
                    // second, each offset by tickTextOffset_.
                    const int x = a.X - w / 2;
                    c->TextOut(x, b == 0 ? band.Top + tickTextOffset_ - textHeight_ : band.Bottom + tickTextOffset_,
                               text);
                } else if (tk.RotateFontVert()) {
                    c->Font()->SetOrientation(b == 0 ? 900 : -900);
                    if (b == 0)
                        c->TextOut(band.Left + tickTextOffset_ - textHeight_, a.Y + w / 2, text);
                    else
                        c->TextOut(band.Right + textHeight_, a.Y - w / 2, text);
                    c->Font()->SetOrientation(0);
                } else if (b == 0) {
                    // Unrotated vertical text sits left of the first band and is right-aligned to
                    // it, or sits past the tick length in the second band.
                    c->TextOut(band.Left - w - tickTextOffset_, a.Y - textHeight_ / 2, text);
                } else {
                    c->TextOut(band.Left + tk.Size() + tickTextOffset_, a.Y - textHeight_ / 2, text);
                }
                c->Brush()->SetStyle(bsSolid);
            }
        }
    }
    return true;
}

void TCustomTrackBar::DrawTrackLabel()
{
    if (!trackLabel_->Visible())
        return;
    TCanvas *c = Canvas();
    QString text;
    // This reads the stored or formatted text only, so painting the label raises no handler.
    GetTrackLabelText(text);
    c->SetFont(trackLabel_->Font());
    c->Brush()->SetStyle(bsClear);
    const TLabelPosition pos = trackLabel_->Position();
    if (orientation_ == trHorizontal) {
        TRect band = LabelRect(false);
        unsigned flags = DT_SINGLELINE | DT_NOPREFIX;
        // The horizontal alignment follows the label position's left, right or centre. Top
        // positions are vertically centred in the band, and bottom positions sit at its bottom.
        flags |= pos == lpTopLeft || pos == lpBottomLeft ? DT_LEFT
                 : pos == lpTopRight || pos == lpBottomRight ? DT_RIGHT
                                                              : DT_CENTER;
        flags |= pos == lpTopCenter || pos == lpTopLeft || pos == lpTopRight ? DT_VCENTER : DT_BOTTOM;
        c->DrawText(text, band, flags);
    } else {
        // Vertical orientation draws the text rotated, 3 pixels in from the label rectangle's left
        // edge.
        const TRect band = LabelRect(true);
        c->Font()->SetOrientation(900);
        c->TextOut(band.Left + 3, band.Top, text);
        c->Font()->SetOrientation(0);
    }
    c->Brush()->SetStyle(bsSolid);
}

void TCustomTrackBar::DrawButtons()
{
    // The buttons are left out in rating mode or when hidden.
    if (RatingMode() || !buttons_->Visible())
        return;
    DrawMinButton();
    DrawMaxButton();
}

void TCustomTrackBar::DrawMinButton()
{
    DrawButton(false);
}

void TCustomTrackBar::DrawMaxButton()
{
    DrawButton(true);
}

void TCustomTrackBar::DrawButton(bool Max)
{
    const TTrackBarButtons &bt = *buttons_;
    TCanvas *c = Canvas();
    const TRect R = Max ? MaxButtonRect() : MinButtonRect();
    const bool down = Max ? maxButtonDown_ : minButtonDown_;
    const bool hot = Max ? maxButtonHot_ : minButtonHot_;
    TColor border = bt.BorderColor(), c1 = bt.Color(), c2 = bt.ColorTo(), m1 = bt.ColorMirror(),
           m2 = bt.ColorMirrorTo();
    TGpPicture *pic = Max ? bt.MaxPicture() : bt.MinPicture();
    // Pressed wins over hot. Unlike the thumb, a state picture here has no fallback: an empty
    // pressed or hot picture leads to the drawn button in that state's colours.
    if (down) {
        border = bt.BorderColorDown(), c1 = bt.ColorDown(), c2 = bt.ColorDownTo(), m1 = bt.ColorMirrorDown(),
        m2 = bt.ColorMirrorDownTo();
        pic = Max ? bt.MaxPictureDown() : bt.MinPictureDown();
    } else if (hot) {
        border = bt.BorderColorHot(), c1 = bt.ColorHot(), c2 = bt.ColorHotTo(), m1 = bt.ColorMirrorHot(),
        m2 = bt.ColorMirrorHotTo();
        pic = Max ? bt.MaxPictureHot() : bt.MinPictureHot();
    }
    const bool vertical = orientation_ == trVertical;
    if (!pic->Empty()) {
        c->SaveState();
        c->IntersectClipRect(R);
        // In vertical orientation, a plus picture taller than the button size is aligned to the
        // button's bottom edge.
        if (vertical && Max && pic->Height() > bt.Size())
            DrawPictureAt(c, pic, R.Left, R.Bottom - pic->Height());
        else
            DrawPictureAt(c, pic, R.Left, R.Top);
        c->RestoreState();
        return;
    }
    const TColor light = BlendColor(border, clWhite, 30);
    const int size = bt.Size();
    TRect area = R;
    // Without a canvas handle, nothing is drawn after the picture branch.
    if (!c->Handle())
        return;
    if (bt.Shape() == bsRound) {
        // A round button is a strip of the button size across the track, centred in the button
        // rectangle, with a circle path as the clip.
        if (vertical)
            area = Bounds(R.Left + (R.Width() - size) / 2, R.Top, size, R.Height());
        else
            area = Bounds(R.Left, R.Top + (R.Height() - size) / 2, R.Width(), size);
        TGPGraphics g(c->Handle());
        std::unique_ptr<TGPGraphicsPath> circle(CreateRoundRectPath(
            Rect(area.Left, area.Top, std::min(size, area.Width()), std::min(size, area.Height())), size / 2));
        g.SetClip(circle.get());
        DrawGlowButton(&g, c, area, bsRound, light, border, c1, c2, m1, m2, bt.Gradient(), bt.GradientMirror(),
                       vertical);
    } else {
        DrawGlowButton(nullptr, c, R, bsRectangle, light, border, c1, c2, m1, m2, bt.Gradient(), bt.GradientMirror(),
                       vertical);
    }
    // The minus or plus glyph, centred.
    const int len = Max ? (size / 2 + 1) / 2 * 2 : size / 2;
    const int cx = area.Left + area.Width() / 2, cy = area.Top + area.Height() / 2;
    auto bar = [&](bool upright) {
        // Each bar is 4 pixels thick and outlined in the button colour, or white when that is
        // unset. Two border-coloured lines fill its inside.
        const TRect b = upright ? Rect(cx - 2, cy - len / 2, cx + 2, cy - len / 2 + len)
                                : Rect(cx - len / 2, cy - 2, cx - len / 2 + len, cy + 2);
        c->Brush()->SetStyle(bsClear);
        c->Pen()->SetColor(Set(c1) ? c1 : clWhite);
        c->Rectangle(b);
        c->Pen()->SetColor(border);
        if (upright) {
            c->MoveTo(b.Left + 1, b.Top + 1);
            c->LineTo(b.Left + 1, b.Bottom - 1);
            c->MoveTo(b.Left + 2, b.Top + 1);
            c->LineTo(b.Left + 2, b.Bottom - 1);
        } else {
            c->MoveTo(b.Left + 1, b.Top + 1);
            c->LineTo(b.Right - 1, b.Top + 1);
            c->MoveTo(b.Left + 1, b.Top + 2);
            c->LineTo(b.Right - 1, b.Top + 2);
        }
    };
    // The minus bar stands upright only in vertical orientation with RotateText. The plus button
    // adds a second bar crossing the first.
    const bool minusUpright = vertical && bt.RotateText();
    bar(minusUpright);
    if (Max)
        bar(!minusUpright);
    c->Brush()->SetStyle(bsSolid);
}

void TCustomTrackBar::DrawRatingCells()
{
    // The cells are the values Min+1 to Max; for example, Min 0 and Max 5 give five cells, valued
    // 1 to 5.
    for (int v = min_ + 1; v <= max_; ++v)
        DrawRatingCell(v);
}

void TCustomTrackBar::DrawRatingCell(int Value)
{
    const TRect r = RatingCellRect(Value);
    // A missing cell, or one whose left or bottom is not positive, is not drawn.
    if (r == NoRect || r.Left <= 0 || r.Bottom <= 0)
        return;
    // Cells up to the position use the active picture, and the rest use the inactive one. For
    // example, at position 3 cells 1 to 3 are active and cells 4 and 5 are inactive.
    DrawPictureAt(Canvas(), Value > position_ ? rateInActive_.get() : rateActive_.get(), r.Left, r.Top);
}
