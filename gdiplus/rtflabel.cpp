/*
 * Paints rich text as a label. The text is kept as a string of one-byte characters, loaded through
 * a memory stream into a hidden, non-wrapping TRichEdit, and formatted onto the canvas in twips.
 * SetRichText and CopyFromRichEdit replace the text and mark the loaded document stale. Render
 * reloads it unless caching is on and the last load is still valid. RTF hands out the hidden
 * editor, cleared for editing, and ShowRTF or the EndUpdate that brings the count to zero copies
 * its contents back.
 */
#include "rtflabel.h"

#include "Stream.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>

TRTFLabel::TRTFLabel(TComponent *AOwner) : TCustomLabel(AOwner)
{
    richEdit_ = std::make_unique<TRichEdit>(nullptr);
    // An empty handler, so resize requests from the hidden editor change nothing.
    richEdit_->OnResizeRequest = [](TObject *) {};
    richEdit_->SetVisible(false);
    richEdit_->SetWordWrap(false);
    SetAutoSize(false);
    // The caption stays empty so the base label draws no text of its own; Paint clears it again
    // each time.
    SetCaption(QString());
}

TRTFLabel::~TRTFLabel()
{
    richEdit_.reset();
}

QString TRTFLabel::Version() const
{
    const unsigned v = GetVersionNr();
    return QStringLiteral("%1.%2.%3.%4").arg(v >> 24).arg((v >> 16) & 0xFF).arg((v >> 8) & 0xFF).arg(v & 0xFF);
}

void TRTFLabel::Loaded()
{
    TCustomLabel::Loaded();
    // After loading, the hidden editor is set again to hidden, a 10 by 10 box at the origin, and
    // no wrap.
    richEdit_->SetVisible(false);
    richEdit_->SetBounds(0, 0, 10, 10);
    richEdit_->SetWordWrap(false);
    SetCaption(QString());
}

void TRTFLabel::SetRichText(const QString &Value)
{
    if (Value == richText_)
        return;
    richText_ = Value;
    // Only marks the document stale; the next Render reloads it from richText_.
    cacheValid_ = false;
    Invalidate();
}

void TRTFLabel::SetWordWrap(bool Value)
{
    wordWrap_ = Value;
    // wordWrap_ is always stored, but the editor is only changed when the label has a parent and
    // is not loading.
    if (Parent() && richEdit_ && !ComponentState().Contains(csLoading))
        richEdit_->SetWordWrap(Value);
}

void TRTFLabel::SetCacheDocument(bool Value)
{
    cacheDocument_ = Value;
    cacheValid_ = false;
}

QByteArray TRTFLabel::Bytes() const
{
    // Each character keeps only its low byte, so U+0141 becomes 0x41; this is the inverse of the
    // fromLatin1 in CopyFromRichEdit.
    QByteArray bytes(richText_.size(), Qt::Uninitialized);
    for (int i = 0; i < richText_.size(); ++i)
        bytes[i] = char(richText_[i].unicode() & 0xFF);
    return bytes;
}

void TRTFLabel::LoadInto(TRichEdit *Edit)
{
    TMemoryStream stream(Bytes());
    // Switches plain-text mode off before loading, so the stream is read as rich text.
    Edit->SetPlainText(false);
    Edit->Lines()->LoadFromStream(&stream);
}

TRichEdit *TRTFLabel::RTF()
{
    if (!Parent() || !richEdit_)
        return nullptr;
    if (Parent()->Widget()) {
        // The editor is cleared only when the parent has a widget, but the cache is invalidated
        // either way because the caller is expected to edit it.
        richEdit_->Lines()->Clear();
        richEdit_->ResetSelectionAttributes();
    }
    cacheValid_ = false;
    return richEdit_.get();
}

void TRTFLabel::ShowRTF()
{
    if (!Parent() || !Parent()->Widget() || !richEdit_)
        return;
    CopyFromRichEdit(richEdit_.get());
}

void TRTFLabel::EndUpdate()
{
    if (updateCount_ <= 0)
        return;
    // Only the call that takes the count from 1 to 0 shows the text; calls made at 0 are ignored.
    if (--updateCount_ == 0)
        ShowRTF();
}

void TRTFLabel::CopyFromRichEdit(TRichEdit *RichEdit)
{
    TMemoryStream stream;
    RichEdit->Lines()->SaveToStream(&stream);
    richText_ = QString::fromLatin1(stream.Bytes()); // one character per byte, high byte 0
    cacheValid_ = false;
    Repaint();
}

void TRTFLabel::CopyToRichEdit(TRichEdit *RichEdit)
{
    LoadInto(RichEdit);
}

TRect TRTFLabel::TwipsRect(const TRect &R, int DpiX, int DpiY)
{
    // A DPI of 0 or less, such as when there is no paint device, falls back to 96.
    const double dx = DpiX > 0 ? DpiX : 96, dy = DpiY > 0 ? DpiY : 96;
    // At 96 DPI one pixel is 15 twips; R = (0,0,100,50) gives left 15, top 15, right 15 + 99*15 =
    // 1500, bottom 15 + 49*15 = 750.
    const int left = RoundHalfEven((R.Left + 1) / dx * 1440);
    const int top = RoundHalfEven((R.Top + 1) / dy * 1440);
    const int right = left + RoundHalfEven((R.Right - R.Left - 1) / dx * 1440);
    const int bottom = top + RoundHalfEven((R.Bottom - R.Top - 1) / dy * 1440);
    return Rect(left, top, right, bottom);
}

void TRTFLabel::Render(TCanvas *Canvas, const TRect &R)
{
    QPainter *p = Canvas->Handle();
    if (!cacheDocument_ || !cacheValid_) {
        LoadInto(richEdit_.get());
        // With caching off, cacheValid_ stays false, so every Render reloads the document.
        cacheValid_ = cacheDocument_;
    }
    const QPaintDevice *device = p ? p->device() : nullptr;
    const int dpiX = device ? device->logicalDpiX() : 0, dpiY = device ? device->logicalDpiY() : 0;
    TColor back = Color();
    // A transparent label with a parent takes the parent's color as its background.
    if (Transparent() && Parent())
        back = Parent()->Color();
    richEdit_->SetBackgroundColor(back);
    lastTwips_ = TwipsRect(R, dpiX, dpiY);
    richEdit_->FormatRange(p, dpiX, dpiY, lastTwips_);
}

void TRTFLabel::Paint()
{
    SetCaption(QString());
    // Returns at once when Outlives reports false, and touches nothing more.
    if (!Outlives([&] { TCustomLabel::Paint(); }))
        return;
    // painting_ stops a paint that starts during Render from rendering again.
    if (updateCount_ > 0 || !richEdit_ || painting_)
        return;
    painting_ = true;
    if (Parent() && Parent()->Widget()) {
        // The editor is transparent only while Render runs and is set opaque again afterwards.
        richEdit_->SetTransparent(true);
        richEdit_->SetHeight(0);
        Render(Canvas(), Rect(0, 0, Width(), Height()));
        richEdit_->SetTransparent(false);
    }
    painting_ = false;
}

void TRTFLabel::PaintTo(TCanvas *ACanvas)
{
    // Unlike Paint, this does no update-count, parent or re-entry checks.
    Render(ACanvas, ClientRect());
}

void TRTFLabel::Print(const QString &Caption)
{
    if (!Parent() || !richEdit_)
        return;
    if (Parent()->Widget()) {
        CopyToRichEdit(richEdit_.get());
        // The editor now holds the print copy; the flag makes the next Render load it again.
        cacheValid_ = false;
        richEdit_->Print(Caption);
    }
}
