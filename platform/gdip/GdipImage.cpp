// Images and bitmaps, decoded by Qt's image readers.

#include "GdipInternal.h"
#include "ReadWholeFile.h"

#include <QBuffer>
#include <cstdlib>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

// Turns encoded pictures from files, streams or ready-made QImages into GpImage objects, and
// reads, transforms, scales, saves and frees them through a status-returning API. Every loader
// goes through decode and adopt, which keep the decoded QImage, the container format Qt's reader
// reported and a pixel format derived from the QImage format. drawable() converts the held image
// in place to premultiplied ARGB32 the first time a caller needs to paint it, so later calls cost
// nothing. DeclaredPicturePixels lets decode refuse oversized pictures before any pixels are
// allocated.
const QImage &GpImage::drawable()
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return image;
}

QImage &GpImage::writable()
{
    // Called for its in-place conversion, so the reference returned is always to premultiplied
    // ARGB32 pixels.
    drawable();
    return image;
}

namespace {

GUID rawFormatOf(const QByteArray &readerFormat)
{
    // Reader format names are compared in lower case, so "PNG" and "png" both map to
    // ImageFormatPNG; any name not listed yields ImageFormatUndefined.
    const QByteArray f = readerFormat.toLower();
    if (f == "jpeg" || f == "jpg")
        return ImageFormatJPEG;
    if (f == "png")
        return ImageFormatPNG;
    if (f == "bmp" || f == "dib")
        return ImageFormatBMP;
    if (f == "gif")
        return ImageFormatGIF;
    if (f == "tif" || f == "tiff")
        return ImageFormatTIFF;
    if (f == "ico" || f == "cur")
        return ImageFormatIcon;
    return ImageFormatUndefined;
}

PixelFormat pixelFormatOf(const QImage &img)
{
    switch (img.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return PixelFormat1bppIndexed;
    case QImage::Format_Indexed8:
        // A palette of 3 to 16 entries reports 4bpp; 2 or fewer entries, or more than 16, report
        // 8bpp. For example, a 16-colour palette gives PixelFormat4bppIndexed and a 2-colour one
        // gives PixelFormat8bppIndexed.
        return img.colorCount() <= 16 && img.colorCount() > 2
                   ? PixelFormat4bppIndexed : PixelFormat8bppIndexed;
    case QImage::Format_Grayscale8: return PixelFormat8bppIndexed;
    case QImage::Format_Grayscale16: return PixelFormat16bppGrayScale;
    case QImage::Format_RGB16: return PixelFormat16bppRGB565;
    case QImage::Format_RGB555: return PixelFormat16bppRGB555;
    case QImage::Format_RGB32:
    case QImage::Format_RGB888:
    case QImage::Format_BGR888: return PixelFormat24bppRGB;
    case QImage::Format_ARGB32_Premultiplied: return PixelFormat32bppPARGB;
    case QImage::Format_RGBX64:
    case QImage::Format_RGB30: return PixelFormat48bppRGB;
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied: return PixelFormat64bppARGB;
    // Every QImage format not listed here, including plain ARGB32, reports 32bpp ARGB.
    default: return PixelFormat32bppARGB;
    }
}

// What every loader keeps of a decoded picture.
void adopt(GpImage *img, const QImage &decoded, const GUID &rawFormat)
{
    img->image = decoded;
    img->rawFormat = rawFormat;
    img->pixelFormat = pixelFormatOf(decoded);
}

// Decodes everything from the stream's position to its end.
Status decode(QIODevice *stream, GpImage *img)
{
    if (!stream || !stream->isReadable())
        return InvalidParameter;
    // The rest of the stream is copied into memory so the size probe and the decoder can both read
    // from the start of one buffer.
    QByteArray bytes = stream->readAll();
    if (bytes.isEmpty())
        return InvalidParameter;
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    // The size is checked before decoding, so a picture declaring too many pixels is refused as
    // OutOfMemory without its pixels ever being allocated.
    if (DeclaredPicturePixels(&buf) > kMaxPicturePixels)
        return OutOfMemory;
    buf.seek(0);
    QImageReader reader(&buf);
    // Orientation metadata is ignored, so the pixels are kept as they are stored in the file.
    reader.setAutoTransform(false);
    const QByteArray format = reader.format();
    if (format.isEmpty())
        return UnknownImageFormat;
    QImage decoded;
    // A reader that recognises the format but fails to decode reports OutOfMemory rather than a
    // format error.
    if (!reader.read(&decoded) || decoded.isNull())
        return OutOfMemory;
    adopt(img, decoded, rawFormatOf(format));
    return Ok;
}

// T is GpImage or GpBitmap; the object is always created as a GpBitmap, and only the bitmap entry
// points pass true for isBitmap.
template <typename T>
Status loadStream(QIODevice *stream, T **out, bool bitmap)
{
    if (!out)
        return InvalidParameter;
    // Every picture decoded here is a raster picture, so a bitmap.
    GpBitmap *img = new GpBitmap;
    img->isBitmap = bitmap;
    Status s = decode(stream, img);
    // On failure the half-built object is deleted and *out is left untouched.
    if (s != Ok) {
        delete img;
        return s;
    }
    *out = img;
    return Ok;
}

Status loadFile(const WCHAR *filename, GpImage **image)
{
    if (!filename || !image)
        return InvalidParameter;
    const QString name = gdip::toQString(filename, -1);
    // A missing name is FileNotFound; any other failure to read the whole file, including a name
    // that is not a regular file, becomes AccessDenied.
    if (!QFileInfo::exists(name))
        return FileNotFound;
    // Read whole first: a file that is not a regular one or whose read
    // fails is refused as one that cannot be opened.
    QByteArray bytes;
    QString error;
    if (!ReadWholeFile(name, bytes, error))
        return AccessDenied;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return loadStream(&buffer, image, false);
}

} // namespace

long long DeclaredPicturePixels(QIODevice *stream)
{
    if (!stream || !stream->isReadable())
        return 0;
    // Qt's BMP reader tells no size for a picture above its allocation limit:
    // that header is read here.
    const QByteArray head = stream->peek(26);
    // The 26 bytes come from peek, so the stream position is unchanged and the QImageReader
    // fallback below still starts at the header.
    if (head.size() == 26 && head.startsWith("BM")) {
        auto le32 = [&head](int at) {
            return qint32(quint32(quint8(head[at])) | quint32(quint8(head[at + 1])) << 8
                          | quint32(quint8(head[at + 2])) << 16 | quint32(quint8(head[at + 3])) << 24);
        };
        // An info-header size of 40 or more means width and height follow at offsets 18 and 22.
        // Height is negative for top-down pictures, hence abs: width 100 and height -50 give 5000
        // pixels.
        if (le32(14) >= 40)
            return std::abs(qint64(le32(18))) * std::abs(qint64(le32(22)));
    }
    QImageReader reader(stream);
    const QSize size = reader.size();
    // Zero is returned when the size cannot be told, which never exceeds the limit and so lets
    // decoding go ahead.
    return size.isValid() ? qint64(size.width()) * size.height() : 0;
}

namespace {

const char *encoderName(const CLSID *clsid)
{
    if (!clsid)
        return nullptr;
    if (*clsid == EncoderBMP)
        return "BMP";
    if (*clsid == EncoderJPEG)
        return "JPEG";
    if (*clsid == EncoderGIF)
        return "GIF";
    if (*clsid == EncoderTIFF)
        return "TIFF";
    if (*clsid == EncoderPNG)
        return "PNG";
    return nullptr;
}

Status save(GpImage *image, QIODevice *dev, const CLSID *clsid,
            const EncoderParameters *params)
{
    const char *name = encoderName(clsid);
    // A null or unrecognised encoder CLSID leaves name null and fails as InvalidParameter.
    if (!image || !dev || !name)
        return InvalidParameter;
    QImageWriter writer(dev, name);
    if (!writer.canWrite())
        return UnknownImageFormat;
    // Only a non-negative Quality is handed to the writer; otherwise the writer's own default
    // quality is used.
    if (params && params->Quality >= 0)
        writer.setQuality(params->Quality);
    // The held QImage is written as it stands, in whatever format it currently has.
    return writer.write(image->image) ? Ok : Win32Error;
}

} // namespace

Status GdipLoadImageFromFile(const WCHAR *filename, GpImage **image)
{
    return loadFile(filename, image);
}

Status GdipLoadImageFromFileICM(const WCHAR *filename, GpImage **image)
{
    return loadFile(filename, image);
}

Status GdipLoadImageFromStream(QIODevice *stream, GpImage **image)
{
    return loadStream(stream, image, false);
}

Status GdipLoadImageFromStreamICM(QIODevice *stream, GpImage **image)
{
    return loadStream(stream, image, false);
}

Status GdipLoadImageFromDecoded(const QImage &decoded, const GUID &rawFormat, GpImage **image)
{
    if (!image || decoded.isNull())
        return InvalidParameter;
    auto *img = new GpBitmap;
    adopt(img, decoded, rawFormat);
    *image = img;
    return Ok;
}

Status GdipDisposeImage(GpImage *image)
{
    if (!image)
        return InvalidParameter;
    // An image that is still being painted is not freed; the caller keeps ownership and gets
    // ObjectBusy.
    if (image->painters > 0)
        return ObjectBusy;
    delete image;
    return Ok;
}

Status GdipGetImageRawFormat(GpImage *image, GUID *format)
{
    return gdipGet(image, format, [](const auto &o) { return o.rawFormat; });
}

Status GdipGetImagePixelFormat(GpImage *image, PixelFormat *format)
{
    return gdipGet(image, format, [](const auto &o) { return o.pixelFormat; });
}

Status GdipGetImageWidth(GpImage *image, UINT *width)
{
    if (!image || !width)
        return InvalidParameter;
    *width = UINT(image->image.width());
    return Ok;
}

Status GdipGetImageHeight(GpImage *image, UINT *height)
{
    if (!image || !height)
        return InvalidParameter;
    *height = UINT(image->image.height());
    return Ok;
}

Status GdipGetImageThumbnail(GpImage *image, UINT thumbWidth, UINT thumbHeight,
                             GpImage **thumbImage, DrawImageAbort callback,
                             void *callbackData)
{
    if (!image || !thumbImage)
        return InvalidParameter;
    // The abort callback is asked once, before any allocation; a nonzero answer yields Aborted and
    // no thumbnail.
    if (callback && callback(callbackData))
        return Aborted;
    // A zero dimension falls back to 120, so (0, 0) gives a 120 by 120 thumbnail. Aspect ratio is
    // not kept.
    const int w = thumbWidth ? int(thumbWidth) : 120;
    const int h = thumbHeight ? int(thumbHeight) : 120;
    auto *t = new GpBitmap;
    t->isBitmap = true;
    // drawable() converts the source image in place, so asking for a thumbnail also leaves the
    // source in premultiplied ARGB32.
    t->image = image->drawable().scaled(w, h, Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation);
    t->rawFormat = ImageFormatMemoryBMP;
    t->pixelFormat = PixelFormat32bppPARGB;
    *thumbImage = t;
    return Ok;
}

Status GdipImageRotateFlip(GpImage *image, RotateFlipType rfType)
{
    if (!image || rfType < RotateNoneFlipNone || rfType > Rotate270FlipX)
        return InvalidParameter;
    if (image->painters > 0)
        return ObjectBusy;
    QImage img = image->image;
    // The mirror is applied before the rotation. The quarter-turn count is rfType % 4, so a value
    // of 6 is mirrored horizontally and then rotated 180 degrees.
    if (rfType >= RotateNoneFlipX)
        img = img.mirrored(true, false);
    const int quarter = rfType % 4;
    if (quarter) {
        QTransform r;
        r.rotate(90 * quarter);
        img = img.transformed(r);
    }
    image->image = img;
    return Ok;
}

Status GdipSaveImageToFile(GpImage *image, const WCHAR *filename,
                           const CLSID *clsidEncoder,
                           const EncoderParameters *encoderParams)
{
    if (!filename)
        return InvalidParameter;
    QFile f(gdip::toQString(filename, -1));
    // The file is opened and truncated before the image and encoder are checked by save.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Win32Error;
    return save(image, &f, clsidEncoder, encoderParams);
}

Status GdipSaveImageToStream(GpImage *image, QIODevice *stream,
                             const CLSID *clsidEncoder,
                             const EncoderParameters *encoderParams)
{
    return save(image, stream, clsidEncoder, encoderParams);
}

// Multi-frame files are not written by Qt's encoders.
Status GdipSaveAdd(GpImage *image, const EncoderParameters *)
{
    return image ? NotImplemented : InvalidParameter;
}

Status GdipSaveAddImage(GpImage *image, GpImage *newImage,
                        const EncoderParameters *)
{
    return image && newImage ? NotImplemented : InvalidParameter;
}

Status GdipCreateBitmapFromStream(QIODevice *stream, GpBitmap **bitmap)
{
    return loadStream(stream, bitmap, true);
}

Status GdipCreateBitmapFromStreamICM(QIODevice *stream, GpBitmap **bitmap)
{
    return loadStream(stream, bitmap, true);
}

// The pixels are always allocated here; a caller's buffer is not adopted.
Status GdipCreateBitmapFromScan0(INT width, INT height, INT stride,
                                 PixelFormat format, uint8_t *scan0,
                                 GpBitmap **bitmap)
{
    // Each side must be between 1 and 32767.
    if (!bitmap || width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return InvalidParameter;
    // Only a null scan0 with zero stride is accepted, meaning pixels allocated here.
    if (scan0 || stride != 0)
        return NotImplemented;
    QImage::Format qf;
    switch (format) {
    case PixelFormat24bppRGB: qf = QImage::Format_RGB888; break;
    case PixelFormat32bppRGB: qf = QImage::Format_RGB32; break;
    case PixelFormat32bppARGB: qf = QImage::Format_ARGB32; break;
    case PixelFormat32bppPARGB: qf = QImage::Format_ARGB32_Premultiplied; break;
    default: return InvalidParameter;
    }
    auto *b = new GpBitmap;
    b->isBitmap = true;
    b->image = QImage(width, height, qf);
    if (b->image.isNull()) {
        delete b;
        return OutOfMemory;
    }
    // The formats without alpha start black; those with alpha start fully transparent.
    b->image.fill(format == PixelFormat24bppRGB || format == PixelFormat32bppRGB
                      ? QColor(Qt::black) : QColor(Qt::transparent));
    b->rawFormat = ImageFormatMemoryBMP;
    b->pixelFormat = format;
    *bitmap = b;
    return Ok;
}

Status GdipBitmapGetPixel(GpBitmap *bitmap, INT x, INT y, ARGB *color)
{
    // valid() bounds-checks x and y, so an out-of-range pixel is InvalidParameter rather than a
    // read outside the image.
    if (!bitmap || !color || !bitmap->image.valid(x, y))
        return InvalidParameter;
    *color = gdip::fromQColor(bitmap->image.pixelColor(x, y));
    return Ok;
}

Status GdipBitmapSetPixel(GpBitmap *bitmap, INT x, INT y, ARGB color)
{
    if (!bitmap || !bitmap->image.valid(x, y))
        return InvalidParameter;
    // Palette and 1-bit images are refused, since a colour written to them would have to be mapped
    // onto their palette.
    if (bitmap->image.format() == QImage::Format_Indexed8
        || bitmap->image.format() == QImage::Format_Mono
        || bitmap->image.format() == QImage::Format_MonoLSB)
        return InvalidParameter;
    bitmap->image.setPixelColor(x, y, gdip::toQColor(color));
    return Ok;
}

Status GdipCreateHBITMAPFromBitmap(GpBitmap *bitmap, QImage *hbmReturn,
                                   ARGB background)
{
    if (!bitmap || !hbmReturn)
        return InvalidParameter;
    // A background with alpha keeps the bitmap's own alpha (premultiplied),
    // which is what a layered window is pushed from.
    const bool translucent = (background >> 24) != 0xFF;
    QImage out(bitmap->image.size(), translucent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    out.fill(translucent ? gdip::toQColor(background) : gdip::toQColor(background | 0xFF000000));
    QPainter p(&out);
    // The bitmap is painted over the background fill, so transparent pixels show the background
    // colour.
    p.drawImage(0, 0, bitmap->drawable());
    p.end();
    *hbmReturn = out;
    return Ok;
}
