// TSmGDIPPicture.

#include "SmGDIPPicture.h"

#include "Canvas.h"
#include "Exceptions.h"
#include "ImageHeaderReader.h"
#include "ReadWholeFile.h"
#include "Stream.h"

#include <QBuffer>

void TSmGDIPPicture::LoadFromFile(const QString &FileName)
{
    // Any Exception while loading marks the picture empty and sends no change notice.
    try {
        QByteArray bytes;
        // An unreadable file returns with the picture left as it was.
        if (!ReadPictureFile(FileName, bytes))
            return;
        if (bytes.isEmpty()) {
            // An empty file marks the picture empty without a change notice.
            empty_ = true;
            return;
        }
        // The bytes are taken before the sizes are read, since SizesFromHeader returns false while
        // Data() is empty.
        TakeFileBytes(bytes);
        FireClear();
        SizesFromHeader(FileName, bytes);
        Changed(this);
    } catch (const Exception &) {
        empty_ = true;
    }
}

void TSmGDIPPicture::LoadFromStream(TStream *Stream)
{
    // A null or zero-length stream leaves the picture unchanged.
    if (!Stream || Stream->Size() == 0)
        return;
    // The picture is empty exactly when SetData rejects the bytes; ReadData below does the same
    // but sends no change notice.
    empty_ = !SetData(ReadWholeStream(Stream));
    GetImageSizes();
    Changed(this);
}

void TSmGDIPPicture::ReadData(TStream *Stream)
{
    if (!Stream || Stream->Size() == 0)
        return;
    empty_ = !SetData(ReadWholeStream(Stream));
    GetImageSizes();
}

void TSmGDIPPicture::Assign(TPersistent *Source)
{
    AssignFrom(Source, dynamic_cast<TSmGDIPPicture *>(Source), true);
}

void TSmGDIPPicture::Draw(TCanvas *ACanvas, const TRect &Rect)
{
    DrawOnCanvas(ACanvas, Rect, false);
}

void TSmGDIPPicture::Refresh(TGPImage *img)
{
    // The decoded image's properties are cached on each draw, so the getters report the image last
    // drawn.
    hasAlpha_ = img->HasAlphaChannel();
    hasPalette_ = img->HasPalette();
    pixelDepth_ = int(img->GetPixelDepth());
    pixelFormat_ = img->GetPixelFormat();
    width_ = int(img->GetWidth());
    height_ = int(img->GetHeight());
}

ARGB TSmGDIPPicture::KeyColor(TGPImage *img)
{
    if (transparentMode_ == tmFixed)
        return ArgbFromColor(255, transparentColor_);
    // The kept decode is a bitmap: its bottom-left pixel is read from it.
    ARGB key = 0;
    // Row height - 1 is the bottom row, so the key is the bottom-left pixel; if the read fails the
    // key stays 0.
    GdipBitmapGetPixel(static_cast<GpBitmap *>(img->NativeImage()), 0, INT(img->GetHeight()) - 1, &key);
    return key;
}

void TSmGDIPPicture::DrawKeyed(TGPGraphics *Graphics, TGPImage *img, const TGPRectF &dest)
{
    const ARGB key = KeyColor(img);
    TGPImageAttributes attributes;
    // The low and high bounds are the same colour, so only that exact colour becomes transparent.
    attributes.SetColorKey(key, key, ColorAdjustTypeDefault);
    Graphics->DrawImage(img, dest, 0, 0, REAL(img->GetWidth()), REAL(img->GetHeight()),
                        UnitPixel, &attributes);
}

void TSmGDIPPicture::GpDraw(TGPGraphics *Graphics, const TRect &Rect)
{
    TGPImage *img = Decoded();
    if (!img || !Graphics)
        return;
    Refresh(img);
    // A keyed BMP is drawn at its own size from the rectangle's top-left; other images are
    // stretched: a 40 x 30 image into (10, 10)-(110, 60) is drawn 40 x 30 keyed, otherwise 100 x
    // 50.
    if (img->GetFormat() == ifBMP && Transparent())
        DrawKeyed(Graphics, img,
                  MakeRectF(REAL(Rect.Left), REAL(Rect.Top), REAL(width_), REAL(height_)));
    else
        Graphics->DrawImage(img, REAL(Rect.Left), REAL(Rect.Top), REAL(Rect.Right - Rect.Left),
                            REAL(Rect.Bottom - Rect.Top));
}

void TSmGDIPPicture::GpDraw(TGPGraphics *Graphics, const TGPRectF &Rect)
{
    // drawing_ makes a nested call during a draw return at once.
    if (drawing_)
        return;
    TGPImage *img = Decoded();
    if (!img || !Graphics)
        return;
    drawing_ = true;
    Refresh(img);
    // The keyed path uses the rectangle as given; the other rounds each coordinate with
    // RoundHalfEven first.
    if (img->GetFormat() == ifBMP && Transparent())
        DrawKeyed(Graphics, img, Rect);
    else
        Graphics->DrawImage(img, REAL(RoundHalfEven(Rect.X)), REAL(RoundHalfEven(Rect.Y)),
                            REAL(RoundHalfEven(Rect.Width)), REAL(RoundHalfEven(Rect.Height)));
    drawing_ = false;
}

void TSmGDIPPicture::FillRect(TGPGraphics *Graphics, const TGPRectF &R)
{
    TGPImage *img = Decoded();
    if (!img || !Graphics)
        return;
    // The tiling brush repeats the image over the whole area; FillPath does the same inside the
    // path.
    TGPTextureBrush brush(img, WrapModeTile);
    Graphics->FillRectangle(&brush, R);
}

void TSmGDIPPicture::FillPath(TGPGraphics *Graphics, TGPGraphicsPath *Path)
{
    TGPImage *img = Decoded();
    if (!img || !Graphics)
        return;
    TGPTextureBrush brush(img, WrapModeTile);
    Graphics->FillPath(&brush, Path);
}

bool TSmGDIPPicture::GetImageSizesFromFileName(const QString &FileName)
{
    // Names without a reader read no file.
    if (Empty() || Data().isEmpty() || !HasHeaderReader(FileName))
        return SizesFromHeader(FileName, QByteArray());
    QByteArray bytes;
    QString error;
    // Reached only for a non-empty picture whose file name has a header reader; kMaxPictureBytes
    // is passed as the read limit.
    if (!ReadWholeFile(FileName, bytes, error, kMaxPictureBytes)) {
        // The extension is compared after uppercasing, so "logo.gif" and "LOGO.GIF" both give 0 x
        // 0 instead of throwing.
        if (FileName.toUpper().endsWith(QLatin1String(".GIF"))) {
            width_ = height_ = 0;
            return false;
        }
        throw EFOpenError(error);
    }
    return SizesFromHeader(FileName, bytes);
}

bool TSmGDIPPicture::SizesFromHeader(const QString &FileName, const QByteArray &Bytes)
{
    // Without data, false is returned and the cached sizes stay as they were.
    if (Empty() || Data().isEmpty())
        return false;
    // Names without a reader, and data that does not decode, give 0 x 0.
    if (!HasHeaderReader(FileName) || DecodedSize().isEmpty()) {
        width_ = height_ = 0;
        return false;
    }
    ImageHeaderSize size;
    // The sizes are copied from size whether or not the header gave them; the return value tells
    // which.
    const bool found = ReadHeaderSizeByName(FileName, Bytes, size);
    width_ = size.Width;
    height_ = size.Height;
    return found;
}
