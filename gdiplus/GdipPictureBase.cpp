// The encoded-picture store shared by TGpPicture and TSmGDIPPicture.

#include "GdipPictureBase.h"

#include "Bitmap.h"
#include "Canvas.h"
#include "Exceptions.h"
#include "Picture.h"
#include "Resources.h"
#include "ReadWholeFile.h"
#include "Stream.h"

#include <QBuffer>
#include <QFileInfo>

TGdipPictureBase::TGdipPictureBase() = default;
TGdipPictureBase::~TGdipPictureBase() = default;

// The bytes a failed load or an unusable Assign left behind are no longer
// the picture: an empty picture writes nothing.
void TGdipPictureBase::SaveToStream(TStream *Stream)
{
    // A null stream is ignored as well.
    if (Stream && !empty_)
        Stream->WriteBytes(data_);
}

bool TGdipPictureBase::SetData(const QByteArray &bytes)
{
    // The caches belong to the old bytes and are dropped even when the new bytes are refused.
    decoded_.reset();
    canvasBitmap_.reset();
    decodedSize_.reset();
    QBuffer header;
    header.setData(bytes);
    header.open(QIODevice::ReadOnly);
    // Only the declared size is read, through a separate buffer over the bytes; nothing is decoded
    // here.
    if (DeclaredPicturePixels(&header) > kMaxPicturePixels) {
        data_.clear();
        width_ = height_ = 0;
        return false;
    }
    data_ = bytes;
    return true;
}

TGPImage *TGdipPictureBase::Decoded()
{
    // Nothing is decoded for an empty picture or empty bytes.
    if (empty_ || data_.isEmpty())
        return nullptr;
    // The decode is made once and kept until SetData, LoadDecoded or an assign replaces the bytes.
    if (!decoded_) {
        QBuffer buffer(&data_);
        buffer.open(QIODevice::ReadOnly);
        decoded_.reset(new TGPImage(&buffer, false));
    }
    return decoded_.get();
}

// The size is the decode's: bytes that do not decode are 0 x 0, whatever
// their header declares, as drawing finds them.
bool TGdipPictureBase::GetImageSizes()
{
    if (empty_ || data_.isEmpty())
        return false;
    const QSize size = DecodedSize();
    width_ = size.width();
    height_ = size.height();
    return true;
}

// Pixels decoded only for the size are let go and decoded again when the
// picture is first drawn (windows load their pictures long before most are
// shown); the size is kept with the bytes.
QSize TGdipPictureBase::DecodedSize()
{
    if (!decodedSize_) {
        // A kept full decode already knows its size, so no second decode is needed.
        if (decoded_) {
            decodedSize_ = QSize(int(decoded_->GetWidth()), int(decoded_->GetHeight()));
        } else {
            QBuffer buffer(&data_);
            buffer.open(QIODevice::ReadOnly);
            TGPImage probe(&buffer, false);
            decodedSize_ = QSize(int(probe.GetWidth()), int(probe.GetHeight()));
        }
    }
    return *decodedSize_;
}

void TGdipPictureBase::TakeFileBytes(const QByteArray &bytes)
{
    // SetData runs first and clears the caches, so DecodedSize decodes the new bytes. A refused
    // SetData short-circuits, and no decode follows.
    empty_ = !SetData(bytes) || data_.isEmpty() || DecodedSize().isEmpty();
    if (empty_) {
        // Clearing through SetData also drops any cache made for the rejected bytes.
        SetData(QByteArray());
        width_ = height_ = 0;
    }
}

void TGdipPictureBase::LoadDecoded(const QByteArray &Bytes, const QImage &Decoded, const GUID &RawFormat)
{
    canvasBitmap_.reset();
    data_ = Bytes;
    // The supplied decode fills the size cache, so GetImageSizes and copies never decode these
    // bytes.
    decodedSize_ = Decoded.size();
    GpImage *native = nullptr;
    const Status status = GdipLoadImageFromDecoded(Decoded, RawFormat, &native);
    decoded_ = std::make_unique<TGPImage>(native, status);
    empty_ = data_.isEmpty();
    width_ = Decoded.width();
    height_ = Decoded.height();
    Changed(this);
}

QByteArray TGdipPictureBase::ReadWholeStream(TStream *Stream)
{
    const std::int64_t size = Stream->Size();
    // The limit is 256 << 20 = 268,435,456 bytes. A stream one byte larger throws before anything
    // is read.
    if (size < 0 || size > kMaxPictureBytes)
        throw EReadError(QStringLiteral("Picture data too large"));
    // The read always starts at the stream's beginning, whatever its current position.
    Stream->SetPosition(0);
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    // A zero-length stream gives empty bytes without a read.
    if (!bytes.isEmpty())
        Stream->ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}

bool TGdipPictureBase::ReadPictureFile(const QString &FileName, QByteArray &Bytes)
{
    if (!QFileInfo::exists(FileName))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\"").arg(FileName));
    QString error;
    // Asking for one byte more than the limit lets an oversize file show as a size past the limit
    // below.
    if (!ReadWholeFile(FileName, Bytes, error, kMaxPictureBytes + 1))
        return false;
    if (Bytes.size() > kMaxPictureBytes)
        throw EReadError(QStringLiteral("Picture data too large"));
    return true;
}

bool TGdipPictureBase::SavedBytes(TPersistent *Source, bool anyGraphic, QByteArray &bytes)
{
    TGraphic *graphic = nullptr;
    // A picture holder gives its held graphic and a bitmap gives itself. Other graphics count only
    // with anyGraphic.
    if (auto *holder = dynamic_cast<TPicture *>(Source))
        graphic = holder->Graphic();
    else if (auto *bmp = dynamic_cast<TBitmap *>(Source))
        graphic = bmp;
    else if (anyGraphic)
        graphic = dynamic_cast<TGraphic *>(Source);
    if (!graphic)
        return false;
    TMemoryStream temp;
    graphic->SaveToStream(&temp);
    // The bytes are whatever the source's own SaveToStream writes.
    bytes = temp.Bytes();
    return true;
}

void TGdipPictureBase::AssignFrom(TPersistent *Source, TGdipPictureBase *Same, bool anyGraphic)
{
    empty_ = true;
    if (!Source) {
        // With no source, the bytes and caches are dropped, then Changed runs and OnClear fires.
        SetData(QByteArray());
        Changed(this);
        FireClear();
        return;
    }
    QByteArray bytes;
    if (Same) {
        // A copy reports the size its original reports, however that was
        // found (a header, a decode, a file name's reader): for damaged
        // data these differ, and a copy must not.
        const int width = Same->width_, height = Same->height_;
        // Its bytes passed SetData's size check when it took them: no header
        // is read again (sliders share one thumb picture by the hundred).
        decoded_.reset();
        // The decode is not shared, so each copy decodes on its own first draw. The size cache is
        // shared, so the size needs no decode.
        canvasBitmap_.reset();
        data_ = Same->data_;
        decodedSize_ = Same->decodedSize_;
        empty_ = data_.isEmpty();
        width_ = width;
        height_ = height;
        Changed(this);
        return;
    }
    // SetData may refuse the bytes and leave data_ empty, so empty_ follows what was kept.
    if (SavedBytes(Source, anyGraphic, bytes)) {
        SetData(bytes);
        empty_ = data_.isEmpty();
        Changed(this);
    }
    // This also runs when nothing was taken. Then empty_ is true, it returns false, and width_ and
    // height_ keep their old values.
    GetImageSizes();
}

void TGdipPictureBase::FireClear()
{
    if (OnClear)
        OnClear(this);
}

void TGdipPictureBase::LoadFromResourceName(HINSTANCE Instance, const QString &ResName)
{
    QByteArray bytes;
    // A resource that cannot be found returns here without touching the picture.
    if (!FindResource(Instance, ResName, RT_RCDATA, &bytes))
        return;
    TMemoryStream stream(bytes);
    LoadFromStream(&stream);
}

void TGdipPictureBase::LoadFromResourceID(HINSTANCE Instance, int ResID)
{
    TResourceStream stream(Instance, ResID, RT_RCDATA);
    LoadFromStream(&stream);
}

void TGdipPictureBase::LoadFromURL(const QString &URL)
{
    const QString upper = URL.toUpper();
    if (upper.startsWith(QLatin1String("RES://"))) {
        const QString rest = URL.mid(6);
        if (!rest.isEmpty())
            LoadFromResourceName(HInstance, rest);
    } else if (upper.startsWith(QLatin1String("FILE://"))) {
        const QString rest = URL.mid(7);
        if (!rest.isEmpty())
            LoadFromFile(rest);
    }
}

void TGdipPictureBase::DrawOnCanvas(TCanvas *ACanvas, const TRect &Rect, bool stretchBitmap)
{
    TGPImage *img = Decoded();
    if (!img || !ACanvas)
        return;
    // Pictures that are not BMP are drawn through GDI+ on the canvas handle. Each such draw resets
    // width_ and height_ from the decode.
    if (img->GetFormat() != ifBMP) {
        if (!ACanvas->Handle())
            return;
        width_ = int(img->GetWidth());
        height_ = int(img->GetHeight());
        TGPGraphics g(ACanvas->Handle());
        g.DrawImage(img, REAL(Rect.Left), REAL(Rect.Top), REAL(Rect.Right - Rect.Left),
                    REAL(Rect.Bottom - Rect.Top));
        return;
    }
    // A BMP is loaded into a class-library bitmap once. If the load fails, nothing is drawn, and
    // the load is tried again on the next draw.
    if (!canvasBitmap_) {
        auto bmp = std::make_unique<TBitmap>();
        try {
            TMemoryStream stream(data_);
            bmp->LoadFromStream(&stream);
        } catch (const Exception &) {
            return;
        }
        bmp->SetTransparentMode(tmAuto);
        bmp->SetTransparent(true);
        canvasBitmap_ = std::move(bmp);
    }
    if (stretchBitmap)
        ACanvas->StretchDraw(Rect, canvasBitmap_.get());
    else
        ACanvas->Draw(Rect.Left, Rect.Top, canvasBitmap_.get());
}

void TGdipPictureBase::DefineProperties(TFiler *Filer)
{
    // The "Data" block is written only when the picture is not empty. Reading goes through
    // LoadFromStream and writing through SaveToStream.
    Filer->DefineProperty(
        QStringLiteral("Data"),
        [this](TReader *Reader) {
            TMemoryStream stream(Reader->ReadBinary());
            LoadFromStream(&stream);
        },
        [this](TWriter *Writer) {
            TMemoryStream stream;
            SaveToStream(&stream);
            Writer->WriteBinary(stream.Bytes());
        },
        !Empty());
}
