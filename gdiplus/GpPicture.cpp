// TGpPicture.

#include "GpPicture.h"

#include "Exceptions.h"
#include "Stream.h"

void TGpPicture::LoadFromFile(const QString &FileName)
{
    // When ReadPictureFile returns false the method returns with the picture untouched. An
    // Exception from any later step is caught and only marks the picture empty, with no Changed
    // call.
    try {
        QByteArray bytes;
        if (!ReadPictureFile(FileName, bytes))
            return;
        TakeFileBytes(bytes);
        FireClear();
        GetImageSizes();
        Changed(this);
    } catch (const Exception &) {
        empty_ = true;
    }
}

// A stream with no bytes leaves an empty picture.
void TGpPicture::LoadFromStream(TStream *Stream)
{
    if (!Stream)
        return;
    SetData(ReadWholeStream(Stream));
    // Emptiness follows the stored bytes, so a zero-byte stream gives an empty picture even though
    // GetImageSizes and Changed still run.
    empty_ = Data().isEmpty();
    GetImageSizes();
    Changed(this);
}

void TGpPicture::ReadData(TStream *Stream)
{
    if (!Stream)
        return;
    // Unlike LoadFromStream, this stores the bytes and sets emptiness without measuring the image
    // or calling Changed.
    SetData(ReadWholeStream(Stream));
    empty_ = Data().isEmpty();
}

void TGpPicture::Assign(TPersistent *Source)
{
    // The cast gives null for a Source that is not a TGpPicture, and AssignFrom gets both forms.
    AssignFrom(Source, dynamic_cast<TGpPicture *>(Source), false);
}

void TGpPicture::Draw(TCanvas *ACanvas, const TRect &Rect)
{
    DrawOnCanvas(ACanvas, Rect, true);
}

void TGpPicture::DrawImage(TGPGraphics *Graphics, int X, int Y)
{
    TGPImage *img = Decoded();
    // Nothing is drawn when Decoded returns null or no graphics object is passed.
    if (img && Graphics)
        Graphics->DrawImage(img, INT(X), INT(Y));
}

void TGpPicture::DrawImageRect(TGPGraphics *Graphics, int X, int Y, int W, int H)
{
    TGPImage *img = Decoded();
    if (img && Graphics)
        Graphics->DrawImageRect(img, X, Y, W, H);
}
