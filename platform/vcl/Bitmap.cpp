/*
 * Keeps a bitmap as one QImage whose pixel layout follows the chosen pixel format, and lends that
 * image to a TBitmapCanvas whose QPainter opens on demand through CreateHandle. Flush ends that
 * painter. Every method that reads, replaces or reformats the image through the bitmap calls Flush
 * first, so pending drawing is finished and a painter never outlives the image it paints on.
 * One-bit bitmaps are stored as 32-bit pixels. Threshold pulls them back to pure black and white
 * after each change. Draw blits the image, optionally keying out one transparent colour. Loading
 * and saving go through Qt's image codecs.
 */
#include "Bitmap.h"

#include "Exceptions.h"
#include "Stream.h"

#include <QBuffer>
#include <QPainter>
#include <algorithm>
#include <cmath>

TBitmapCanvas::~TBitmapCanvas()
{
    Flush();
}

// Detach runs before end() so the canvas lets go of the painter first. Monochrome bitmaps are
// thresholded afterwards, because the painter may have left grey or coloured pixels.
void TBitmapCanvas::Flush()
{
    if (own_) {
        Detach();
        own_->end();
        own_.reset();
        if (owner_->Monochrome())
            owner_->Threshold();
    }
}

bool TBitmapCanvas::IsMonochrome() const
{
    return owner_->Monochrome();
}

void TBitmapCanvas::CreateHandle()
{
    QImage &img = owner_->image_;
    // A null or zero-sized image gets no painter, and own_ stays empty.
    if (img.isNull() || img.width() == 0 || img.height() == 0)
        return;
    own_ = std::make_unique<QPainter>(&img);
    Attach(own_.get(), TPoint(0, 0), Bounds(0, 0, img.width(), img.height()));
}

const QImage *TBitmapCanvas::ReadableImage()
{
    return &owner_->image_;
}

QImage *TBitmapCanvas::WritableImage()
{
    return &owner_->image_;
}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int AWidth, int AHeight)
{
    SetSize(AWidth, AHeight);
}

TBitmap::~TBitmap()
{
    canvas_.Flush();
}

QImage::Format TBitmap::QtFormat() const
{
    // Every other format, pf1bit included, is stored as opaque 32-bit RGB.
    return format_ == pf32bit ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

void TBitmap::SetSize(int AWidth, int AHeight)
{
    // Negative sizes clamp to zero. An unchanged size on a non-null image returns without calling
    // Changed.
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (AWidth == Width() && AHeight == Height() && !image_.isNull())
        return;
    canvas_.Flush();
    QImage next(AWidth, AHeight, QtFormat());
    // Uncovered area is transparent black for pf32bit and white otherwise. For example, resizing
    // 10x10 to 20x5 keeps the old top five rows and fills the right ten columns.
    next.fill(format_ == pf32bit ? QColor(0, 0, 0, 0) : QColor(Qt::white));
    if (!image_.isNull() && AWidth > 0 && AHeight > 0) {
        QPainter p(&next);
        // Source mode copies old pixels, alpha included, instead of blending them onto the fill.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, image_);
    }
    image_ = next;
    Changed(this);
}

void TBitmap::SetPixelFormat(TPixelFormat Value)
{
    if (Value == format_)
        return;
    // The painter must end before the image it paints on is replaced by the converted copy.
    canvas_.Flush();
    format_ = Value;
    if (!image_.isNull())
        image_ = image_.convertToFormat(QtFormat());
    if (format_ == pf1bit)
        Threshold();
    Changed(this);
}

void TBitmap::Threshold()
{
    // Only pure white (RGB 0xFFFFFF, any alpha) stays white; everything else becomes opaque black.
    // For example, 0xFFFEFFFF becomes black.
    for (int y = 0; y < image_.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image_.scanLine(y));
        for (int x = 0; x < image_.width(); ++x)
            line[x] = (line[x] & 0xFFFFFF) == 0xFFFFFF ? 0xFFFFFFFFu : 0xFF000000u;
    }
}

void TBitmap::Mask(TColor TransparentColor)
{
    canvas_.Flush();
    // Only RGB is compared, so alpha in the source never affects the match.
    const QRgb key = ToQColor(ColorToRGB(TransparentColor)).rgb() & 0xFFFFFF;
    if (format_ == pf32bit)
        image_ = image_.convertToFormat(QImage::Format_RGB32);
    // format_ is set directly rather than through SetPixelFormat, so no extra conversion or
    // Threshold runs. Key-coloured pixels become white and all others black.
    format_ = pf1bit;
    for (int y = 0; y < image_.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image_.scanLine(y));
        for (int x = 0; x < image_.width(); ++x)
            line[x] = (line[x] & 0xFFFFFF) == key ? 0xFFFFFFFFu : 0xFF000000u;
    }
    Changed(this);
}

void TBitmap::SetTransparentMode(TTransparentMode Value)
{
    if (Value == transparentMode_)
        return;
    transparentMode_ = Value;
    Changed(this);
}

TColor TBitmap::TransparentColor() const
{
    if (transparentMode_ == tmFixed)
        return transparentColor_;
    // The const Image() is used, so this read does not flush the canvas. In automatic mode the
    // bottom-left pixel decides the colour.
    const QImage &img = Image();
    if (img.isNull() || img.width() == 0 || img.height() == 0)
        return clDefault;
    return FromQColor(img.pixelColor(0, img.height() - 1));
}

void TBitmap::SetTransparentColor(TColor Value)
{
    transparentColor_ = Value;
    transparentMode_ = tmFixed;
    Changed(this);
}

QImage &TBitmap::Image()
{
    // Returning a mutable image ends any open painter first, so the caller sees finished drawing
    // and can write without racing it.
    canvas_.Flush();
    return image_;
}

const QImage &TBitmap::Image() const
{
    return image_; // readable while the canvas draws on it
}

void TBitmap::SetImage(const QImage &Img)
{
    canvas_.Flush();
    // The incoming image is converted to this bitmap's layout; the pixel format stays as it was.
    image_ = Img.convertToFormat(QtFormat());
    if (format_ == pf1bit)
        Threshold();
    Changed(this);
}

void TBitmap::Draw(TCanvas *ACanvas, const TRect &Rect)
{
    // Drawing onto its own canvas would paint the image into itself, so it is skipped.
    if (!ACanvas || ACanvas == &canvas_ || Empty())
        return;
    QPainter *p = ACanvas->Handle();
    if (!p)
        return;
    const QImage &src = Image();
    const QRectF target = ToQRect(Rect);
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (!Transparent()) {
        p->drawImage(target, src);
        p->restore();
        return;
    }
    // Keying costs per pixel: only the source pixels that can show (device and
    // clip, one pixel of margin) are keyed and drawn, at the places the whole
    // picture would put them.
    QRect part = src.rect();
    bool invertible = false;
    // Without an invertible transform the visible area cannot be found, and the whole image is
    // keyed.
    const QTransform toLogical = p->transform().inverted(&invertible);
    if (p->device() && invertible && target.width() > 0 && target.height() > 0) {
        QRectF visible = toLogical.mapRect(QRectF(0, 0, p->device()->width(), p->device()->height()));
        if (p->hasClipping())
            visible = visible.intersected(p->clipBoundingRect());
        const QRectF shown = target.intersected(visible);
        // sx and sy are source pixels per target unit. For example, 100x100 into a 200x200 target
        // on a 50x50 device gives sx = 0.5 and part = (0,0,26,26) after the one-pixel margin.
        const qreal sx = src.width() / target.width(), sy = src.height() / target.height();
        part = shown.isEmpty() ? QRect()
                               : QRectF((shown.x() - target.x()) * sx, (shown.y() - target.y()) * sy,
                                        shown.width() * sx, shown.height() * sy)
                                     .toAlignedRect()
                                     .adjusted(-1, -1, 1, 1)
                                     .intersected(src.rect());
    }
    if (!part.isEmpty()) {
        const QRgb key = ToQColor(TransparentColor()).rgb() & 0xFFFFFF;
        // kx and ky undo sx and sy. In the example above, into becomes (0,0,52,52), so the part
        // lands where the whole picture would put it.
        const qreal kx = target.width() / src.width(), ky = target.height() / src.height();
        const QRectF into(target.x() + part.x() * kx, target.y() + part.y() * ky, part.width() * kx,
                          part.height() * ky);
        // Far more source pixels than device pixels: the nearest ones are taken
        // first, so that the work follows what is drawn.
        const QRectF onDevice = p->transform().mapRect(into);
        // When the part covers fewer device pixels than source pixels, it is scaled down to
        // roughly the device size first. FastTransformation picks nearest pixels, so colours stay
        // exact for the key test.
        const int tw = std::min(part.width(), std::max(1, int(std::ceil(std::abs(onDevice.width())))));
        const int th = std::min(part.height(), std::max(1, int(std::ceil(std::abs(onDevice.height())))));
        // This view shares the source's memory without copying. depth()/8 is bytes per pixel,
        // which is 4 for both stored formats.
        const QImage view(src.constScanLine(part.y()) + part.x() * (src.depth() / 8), part.width(), part.height(),
                          src.bytesPerLine(), src.format());
        QImage keyed = (tw < part.width() || th < part.height()
                            ? view.scaled(tw, th, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                            : view)
                           .convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < keyed.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(keyed.scanLine(y));
            for (int x = 0; x < keyed.width(); ++x)
                if ((line[x] & 0xFFFFFF) == key)
                    line[x] = 0;
        }
        p->drawImage(into, keyed);
    }
    p->restore();
}

void TBitmap::LoadFromStream(TStream *Stream)
{
    if (!Stream)
        return;
    QByteArray bytes = Stream->ReadAll();
    QImage img;
    // Undecodable or empty input throws before anything changes, so the bitmap keeps its old
    // image.
    if (bytes.isEmpty() || !img.loadFromData(bytes))
        throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
    canvas_.Flush();
    // Loading never yields pf1bit: images with alpha become pf32bit and all others pf24bit.
    format_ = img.hasAlphaChannel() ? pf32bit : pf24bit;
    image_ = img.convertToFormat(QtFormat());
    Changed(this);
}

void TBitmap::SaveToStream(TStream *Stream)
{
    if (!Stream)
        return;
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    // An empty bitmap writes zero bytes to the stream.
    if (!Empty()) {
        QImage out = format_ == pf1bit ? Image().convertToFormat(QImage::Format_Mono, Qt::ThresholdDither)
                                       : Image();
        // The screen's 96 dots per inch, as 3780 dots per metre.
        out.setDotsPerMeterX(3780);
        out.setDotsPerMeterY(3780);
        // pf32bit is saved as PNG to keep alpha, and the rest as BMP. Encoding failure throws
        // before the stream is written.
        if (!out.save(&buf, format_ == pf32bit ? "PNG" : "BMP"))
            throw EInvalidGraphic(QStringLiteral("Bitmap image could not be encoded"));
    }
    Stream->WriteBytes(bytes);
}

void TBitmap::Assign(TPersistent *Source)
{
    if (!Source) {
        canvas_.Flush();
        // A null source clears the image but keeps the pixel format and transparency settings.
        image_ = QImage();
        Changed(this);
        return;
    }
    if (auto *src = dynamic_cast<TBitmap *>(Source)) {
        if (src == this)
            return;
        canvas_.Flush();
        format_ = src->format_;
        // copy() gives a deep copy, so later drawing on either bitmap leaves the other untouched.
        image_ = src->Image().copy();
        transparentMode_ = src->transparentMode_;
        transparentColor_ = src->transparentColor_;
        StoreTransparent(src->Transparent());
        Changed(this);
        return;
    }
    if (auto *g = dynamic_cast<TGraphic *>(Source)) {
        canvas_.Flush();
        // The image is nulled first so SetSize starts from a plain fill rather than copying old
        // pixels.
        image_ = QImage();
        SetSize(g->Width(), g->Height());
        if (!Empty())
            g->Draw(&canvas_, Bounds(0, 0, Width(), Height()));
        // This second Flush ends the painter that Draw opened, which also thresholds monochrome
        // results, before Changed reports the new content.
        canvas_.Flush();
        Changed(this);
        return;
    }
    TGraphic::Assign(Source);
}
