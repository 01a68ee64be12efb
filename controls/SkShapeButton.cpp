/*
 * Implements a button shaped by a bitmap, in which pixels of the bitmap's transparent colour lie
 * outside the shape. Whenever the source bitmap or a bevel or border setting changes,
 * BitmapChanged builds an up image and a down image by growing bevel and border rings around the
 * opaque pixels, then rebuilds a per-pixel mask from the up image. Paint draws one of the two
 * images with its transparent colour made clear, shifted one pixel while pressed. When
 * preciseClick_ is set the mask decides pressing and clicking. While the pointer is over
 * transparent pixels, preciseShowHint_ suppresses the hint and preciseClick_ resets the cursor;
 * the saved settings come back once the pointer returns to the shape or leaves the control.
 */
#include "SkShapeButton.h"

#include "SkColorUtils.h"
#include "SkTextUtils.h"

#include <QPainter>
#include <algorithm>

namespace {

using Offsets = std::vector<TPoint>;

// The outline ring r: side A to the right and below the shape at distance r,
// side B to the left and above.
Offsets RingSide(int r, bool SideA)
{
    Offsets o;
    if (SideA) {
        // Side A takes the right column from the top corner to the bottom corner, then the bottom
        // row going left; side B takes the left column and the top row without the corners A
        // already holds. For r=1, A is (1,-1),(1,0),(1,1),(0,1),(-1,1) and B is
        // (-1,0),(-1,-1),(0,-1).
        for (int y = -r; y <= r; ++y)
            o.push_back({r, y});
        for (int x = r - 1; x >= -r; --x)
            o.push_back({x, r});
    } else {
        for (int y = r - 1; y >= -r; --y)
            o.push_back({-r, y});
        for (int x = -r + 1; x <= r - 1; ++x)
            o.push_back({x, -r});
    }
    return o;
}

QRgb Rgb(TColor c)
{
    // Forces the alpha byte to opaque, so a colour compares equal to a pixel that has been or-ed
    // with 0xFF000000 in the same way.
    return ToQColor(ColorToRGB(c)).rgb() | 0xFF000000u;
}

// Pixels (x, y) transparent in Current next to an opaque pixel of Source at
// (x - dx, y - dy) for some offset.
std::vector<bool> EdgeMask(const QImage &Source, const QImage &Current, const Offsets &Offs, QRgb Transparent)
{
    const int w = Source.width(), h = Source.height();
    std::vector<bool> mask(static_cast<size_t>(w) * h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixels already coloured in Current are skipped, so each ring only fills pixels that
            // the inner rings left transparent.
            if ((Current.pixel(x, y) | 0xFF000000u) != Transparent)
                continue;
            for (const TPoint &d : Offs) {
                const int sx = x - d.X, sy = y - d.Y;
                // The neighbour is looked up in the original Source, not in Current, so ring r
                // reaches pixels at offset r from the original shape.
                if (sx >= 0 && sy >= 0 && sx < w && sy < h && (Source.pixel(sx, sy) | 0xFF000000u) != Transparent) {
                    mask[static_cast<size_t>(y) * w + x] = true;
                    break;
                }
            }
        }
    return mask;
}

} // namespace

TSkShapeButton::TSkShapeButton(TComponent *AOwner)
    : TGraphicControl(AOwner), bitmap_(std::make_unique<TBitmap>()), bitmapUp_(std::make_unique<TBitmap>()),
      bitmapDown_(std::make_unique<TBitmap>())
{
    SetControlStyle(TControlStyle{csCaptureMouse});
    SetBounds(0, 0, 80, 80);
    SetParentFont(true);
    // Every change to the source bitmap rebuilds the images and the mask.
    bitmap_->OnChange = [this](TObject *) { BitmapChanged(); };
}

TSkShapeButton::~TSkShapeButton()
{
    // Clears the handler, so a change to the bitmap while the button is being destroyed does not
    // call back into it.
    bitmap_->OnChange = nullptr;
}

void TSkShapeButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // With auto size on, the control stays 4 pixels larger than the bitmap in each dimension, so a
    // 60x40 bitmap gives 64x44; this is skipped while stored properties are being read.
    if (autoSize_ && !bitmap_->Empty() && !ComponentState().Contains(csReading)) {
        AWidth = bitmap_->Width() + 4;
        AHeight = bitmap_->Height() + 4;
    }
    TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TSkShapeButton::SetBitmapUp(TBitmap *Value)
{
    // Only the stored up image is replaced; the mask is left as it was.
    bitmapUp_->Assign(Value);
    Invalidate();
}

void TSkShapeButton::SetBitmapDown(TBitmap *Value)
{
    bitmapDown_->Assign(Value);
    Invalidate();
}

void TSkShapeButton::SetAutoSize(bool Value)
{
    if (Value == autoSize_)
        return;
    autoSize_ = Value;
    FitToBitmap();
}

TColor TSkShapeButton::BevelColor(bool Down, bool SideA) const
{
    TColor highlight = bevelHighlightColor_;
    // A highlight equal to the transparent colour is darkened by one step; otherwise the bevel
    // pixels would count as transparent in the mask and in Face.
    if (ColorToRGB(highlight) == ColorToRGB(bitmap_->TransparentColor()))
        highlight = DarkenColor(highlight, 1);
    // When up, side A (right and bottom) takes the shadow and side B takes the highlight; pressing
    // swaps the two.
    if (Down)
        return SideA ? highlight : bevelShadowColor_;
    return SideA ? bevelShadowColor_ : highlight;
}

void TSkShapeButton::CreateBeveledImage(bool Down, TBitmap *Destination)
{
    const QImage source = static_cast<const TBitmap &>(*bitmap_).Image().convertToFormat(QImage::Format_RGB32);
    const QRgb transparent = Rgb(bitmap_->TransparentColor());
    QImage dest = source;
    // One ring per bevel step, plus one when a single border is drawn; for example a bevel of 2
    // with bsSingle gives 3 rings.
    const int rings = bevelWidth_ + (borderStyle_ == bsSingle ? 1 : 0);
    for (int ring = 1; ring <= rings; ++ring) {
        // Both sides test this snapshot, taken before the ring is drawn; a pixel that both sides
        // reach is painted by side A and then overwritten by side B.
        const QImage snapshot = dest;
        for (bool sideA : {true, false}) {
            // The down image leaves out side A of the outermost ring; with a bevel of 2 and no
            // border, ring 2 appears only on the left and top.
            if (Down && sideA && ring == rings)
                continue;
            // With bsSingle the outermost ring takes the border colour; every other ring takes a
            // bevel colour.
            const TColor colour = ring == rings && borderStyle_ == bsSingle ? borderColor_ : BevelColor(Down, sideA);
            const std::vector<bool> mask = EdgeMask(source, snapshot, RingSide(ring, sideA), transparent);
            const QRgb c = Rgb(colour);
            for (int y = 0; y < dest.height(); ++y)
                for (int x = 0; x < dest.width(); ++x)
                    if (mask[static_cast<size_t>(y) * dest.width() + x])
                        dest.setPixel(x, y, c);
        }
    }
    Destination->SetImage(dest);
}

void TSkShapeButton::SetMaskFrom(const TBitmap &Image, TColor Transparent)
{
    const QImage &img = Image.Image();
    const QRgb t = Rgb(Transparent);
    maskWidth_ = img.width();
    maskHeight_ = img.height();
    mask_.assign(static_cast<size_t>(maskWidth_) * maskHeight_, false);
    for (int y = 0; y < maskHeight_; ++y)
        for (int x = 0; x < maskWidth_; ++x)
            mask_[static_cast<size_t>(y) * maskWidth_ + x] = (img.pixel(x, y) | 0xFF000000u) != t;
    hasMask_ = true;
}

void TSkShapeButton::BitmapChanged()
{
    FitToBitmap();
    // While the control is being read or loaded, the images are not rebuilt and only a repaint is
    // queued; Loaded later builds the mask from the stored data.
    if (ComponentState().Contains(csReading) || ComponentState().Contains(csLoading)) {
        Invalidate();
        return;
    }
    if (bitmap_->Empty()) {
        bitmapUp_->SetSize(0, 0);
        bitmapDown_->SetSize(0, 0);
        // The clickable shape goes with the images: nothing is drawn, so
        // nothing takes a click.
        hasMask_ = true;
        // A 0x0 mask with hasMask_ set makes PtInMask reject every point.
        maskWidth_ = maskHeight_ = 0;
        mask_.clear();
    } else {
        CreateBeveledImage(false, bitmapUp_.get());
        CreateBeveledImage(true, bitmapDown_.get());
        // The mask comes from the up image, which includes the bevel and border rings, so the
        // clickable area covers them too.
        SetMaskFrom(*bitmapUp_, bitmap_->TransparentColor());
    }
    Invalidate();
}

void TSkShapeButton::Loaded()
{
    TGraphicControl::Loaded();
    // An empty source leaves the mask state as it was.
    if (bitmap_->Width() < 1 || bitmap_->Height() < 1)
        return;
    // The clickable shape: the source's and the stored up image's pixels.
    SetMaskFrom(*bitmap_, bitmap_->TransparentColor());
    if (!bitmapUp_->Empty()) {
        const QImage &up = static_cast<const TBitmap &>(*bitmapUp_).Image();
        const QRgb t = Rgb(bitmap_->TransparentColor());
        // Only the overlap of the two sizes is scanned, so an up image of a different size cannot
        // index past mask_.
        for (int y = 0; y < std::min(maskHeight_, up.height()); ++y)
            for (int x = 0; x < std::min(maskWidth_, up.width()); ++x)
                if ((up.pixel(x, y) | 0xFF000000u) == t)
                    mask_[static_cast<size_t>(y) * maskWidth_ + x] = false;
    }
}

bool TSkShapeButton::PtInMask(int X, int Y) const
{
    // Before any mask exists, every point counts as on the shape; afterwards, points outside the
    // mask grid count as off it.
    if (!hasMask_)
        return true;
    if (X < 0 || Y < 0 || X >= maskWidth_ || Y >= maskHeight_)
        return false;
    return mask_[static_cast<size_t>(Y) * maskWidth_ + X];
}

bool TSkShapeButton::HitTest(int X, int Y) const
{
    // Without precise clicking, every point within the bounds hits.
    return !preciseClick_ || PtInMask(X, Y);
}

bool TSkShapeButton::Inside(int X, int Y) const
{
    if (preciseClick_)
        return PtInMask(X, Y);
    return X >= 0 && Y >= 0 && X < Width() && Y < Height();
}

QImage TSkShapeButton::Face(const TBitmap &Image) const
{
    // Pixels of the transparent colour become fully clear (zero), so drawImage leaves whatever
    // lies behind them visible.
    QImage face = Image.Image().convertToFormat(QImage::Format_ARGB32);
    const QRgb t = Rgb(bitmap_->TransparentColor());
    for (int y = 0; y < face.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(face.scanLine(y));
        for (int x = 0; x < face.width(); ++x)
            if ((line[x] | 0xFF000000u) == t)
                line[x] = 0;
    }
    return face;
}

void TSkShapeButton::Paint()
{
    TBitmap *image = down_ ? bitmapDown_.get() : bitmapUp_.get();
    if (!image->Empty()) {
        QPainter *p = Canvas()->Handle();
        p->save();
        // The down image is drawn one pixel right and down, matching the caption offset applied in
        // DrawCaption.
        const int shift = down_ ? 1 : 0;
        p->drawImage(QPoint(shift, shift), Face(*image));
        p->restore();
    }
    if (!Caption().isEmpty())
        DrawCaption();
}

TRect TSkShapeButton::GetCaptionRect()
{
    // Centred captions use the whole control; otherwise the caption is measured with DT_CALCRECT
    // in a rectangle the width of the control and moved to captionX_, captionY_.
    if (captionPosition_ == cpCentered)
        return Rect(0, 0, Width(), Height());
    TRect r = Rect(0, 0, Width(), 0);
    DrawTextInRect(Canvas(), Caption(), r, DT_CALCRECT);
    r.Offset(captionX_, captionY_);
    return r;
}

void TSkShapeButton::DrawCaption()
{
    TCanvas *c = Canvas();
    c->SetFont(Font());
    c->Brush()->SetStyle(bsClear);
    TRect r = GetCaptionRect();
    if (down_)
        r.Offset(1, 1);
    DrawCenteredText(c, Caption(), r);
}

void TSkShapeButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Outlives returns false when the base handler destroyed the button; no field is touched after
    // that.
    if (!Outlives([&] { TGraphicControl::MouseDown(Button, Shift, X, Y); }))
        return;
    if (Button != mbLeft || !Enabled())
        return;
    // With precise clicking the pressed look appears only over the shape, but dragging_ starts
    // either way, so moving onto the shape afterwards presses the button.
    if (!preciseClick_ || PtInMask(X, Y)) {
        down_ = true;
        Repaint();
    }
    dragging_ = true;
}

void TSkShapeButton::MouseMove(TShiftState Shift, int X, int Y)
{
    if (!Outlives([&] { TGraphicControl::MouseMove(Shift, X, Y); }))
        return;
    const bool on = PtInMask(X, Y);
    // The hint branch comes first: while preciseShowHint_ is set the cursor branch is never
    // reached, so the cursor is reset only when precise clicking is on and hint precision is off.
    if (preciseShowHint_ && !on) {
        // The settings are saved only on the first step off the shape, so later steps cannot
        // overwrite them with the suppressed values.
        if (!hintSaved_) {
            savedParentShowHint_ = ParentShowHint();
            savedShowHint_ = ShowHint();
            hintSaved_ = true;
            SetParentShowHint(false);
            SetShowHint(false);
        }
    } else if (preciseClick_ && !on) {
        if (!cursorSaved_) {
            savedCursor_ = Cursor();
            cursorSaved_ = true;
            SetCursor(crDefault);
        }
    } else {
        RestoreHintAndCursor();
    }
    // During a drag the pressed look follows whether the pointer is inside, and the button is
    // repainted only when that changes.
    if (dragging_) {
        const bool down = Inside(X, Y);
        if (down != down_) {
            down_ = down;
            Repaint();
        }
    }
}

void TSkShapeButton::RestoreHintAndCursor()
{
    // Writes back only the settings that MouseMove saved, each one once.
    if (hintSaved_) {
        SetShowHint(savedShowHint_); // clears ParentShowHint: restored after it
        SetParentShowHint(savedParentShowHint_);
        hintSaved_ = false;
    }
    if (cursorSaved_) {
        SetCursor(savedCursor_);
        cursorSaved_ = false;
    }
}

void TSkShapeButton::MouseLeave()
{
    // Leaving over a transparent pixel: the next visit starts with the
    // button's own settings.
    RestoreHintAndCursor();
    TGraphicControl::MouseLeave();
}

void TSkShapeButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!Outlives([&] { TGraphicControl::MouseUp(Button, Shift, X, Y); }))
        return;
    // Only a release that ends a press begun on this button can click it.
    if (!dragging_)
        return;
    dragging_ = false;
    // Inside is taken before the reset; the click fires after the up image has been repainted, and
    // only when the release is inside the shape, or inside the bounds without precise clicking.
    const bool inside = Inside(X, Y);
    if (down_) {
        down_ = false;
        Repaint();
    }
    if (inside && OnClick)
        OnClick(this);
}

void TSkShapeButton::SetCaptionXY(int X, int Y)
{
    if (X == captionX_ && Y == captionY_)
        return;
    captionX_ = X;
    captionY_ = Y;
    // Setting coordinates switches the caption position to cpXY.
    captionPosition_ = cpXY;
    Invalidate();
}

void TSkShapeButton::SetCaptionPosition(TSkCaptionPosition Value)
{
    if (Value == captionPosition_)
        return;
    captionPosition_ = Value;
    Invalidate();
}

void TSkShapeButton::SetBevelWidth(TSkBevelWidth Value)
{
    // Clamped to 0..2; for example 5 becomes 2.
    Value = std::clamp(Value, 0, 2);
    if (Value == bevelWidth_)
        return;
    bevelWidth_ = Value;
    BitmapChanged();
}

void TSkShapeButton::SetBorderStyle(TBorderStyle Value)
{
    if (Value == borderStyle_)
        return;
    borderStyle_ = Value;
    // Bevel and border setters rebuild both images and the mask through BitmapChanged.
    BitmapChanged();
}

void TSkShapeButton::SetBorderColor(TColor Value)
{
    if (Value == borderColor_)
        return;
    borderColor_ = Value;
    BitmapChanged();
}

void TSkShapeButton::SetBevelHighlightColor(TColor Value)
{
    if (Value == bevelHighlightColor_)
        return;
    bevelHighlightColor_ = Value;
    BitmapChanged();
}

void TSkShapeButton::SetBevelShadowColor(TColor Value)
{
    if (Value == bevelShadowColor_)
        return;
    bevelShadowColor_ = Value;
    BitmapChanged();
}

void TSkShapeButton::FontChanged()
{
    if (!Outlives([&] { TGraphicControl::FontChanged(); }))
        return;
    Invalidate();
}

void TSkShapeButton::TextChanged()
{
    if (!Outlives([&] { TGraphicControl::TextChanged(); }))
        return;
    Invalidate();
}
