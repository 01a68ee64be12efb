/*
 * Backs TRichEdit with a QTextEdit and its document. TRichEditStrings treats each block of that
 * document as one line; loading tries RTF first, then falls back to code page 1252 text with its
 * line ends turned into LF. FormatRange lays the document out at 96 pixels per inch inside a twips
 * rectangle, counts the lines that fit from FirstChar and draws only those, scaled to the device.
 * The formatting_ flag keeps OnResizeRequest silent while that layout runs.
 */
#include "RichEdit.h"

#include "CodePage.h"
#include "HandlerGuard.h"
#include "Printers.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "Stream.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>

namespace {

QByteArray ReadAll(TStream *Stream)
{
    QByteArray bytes;
    // Reads 64 KiB at a time until the stream returns zero, or a negative count on error.
    char buffer[65536];
    for (;;) {
        const std::int64_t n = Stream->Read(buffer, sizeof buffer);
        if (n <= 0)
            break;
        bytes.append(buffer, int(n));
    }
    return bytes;
}

} // namespace

int TRichEditStrings::Count() const
{
    return owner_->Document()->blockCount();
}

QString TRichEditStrings::Strings(int Index) const
{
    const QTextBlock b = owner_->Document()->findBlockByNumber(Index);
    return b.isValid() ? b.text() : QString();
}

int TRichEditStrings::Add(const QString &S)
{
    QTextDocument *doc = owner_->Document();
    QTextCursor c(doc);
    c.movePosition(QTextCursor::End);
    // An empty document already holds one empty block, and the first line goes into it, so no
    // blank first line appears.
    if (!doc->isEmpty())
        c.insertBlock();
    c.insertText(S);
    return doc->blockCount() - 1;
}

void TRichEditStrings::Clear()
{
    owner_->Document()->clear();
}

QString TRichEditStrings::Text() const
{
    // Qt joins blocks with LF; here lines are returned joined with CR LF.
    return owner_->Document()->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

void TRichEditStrings::LoadFromStream(TStream *Stream)
{
    const QByteArray bytes = ReadAll(Stream);
    QTextDocument *doc = owner_->Document();
    // Falls back to plain text when the edit is in plain-text mode or RtfReader rejects the bytes.
    if (!owner_->PlainText() && RtfReader::Read(bytes, doc))
        return;
    QString text = MultiByteToWide(1252, bytes);
    // CR LF pairs, then lone CRs, become LF, so each line read becomes one block.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    doc->setPlainText(text);
}

void TRichEditStrings::SaveToStream(TStream *Stream) const
{
    const QByteArray bytes =
        owner_->PlainText() ? WideToMultiByte(1252, Text()) : RtfWriter::Write(owner_->Document());
    Stream->Write(bytes.constData(), bytes.size());
}

TRichEdit::TRichEdit(TComponent *AOwner) : TWinControl(AOwner, new QTextEdit), lines_(this)
{
    edit_ = static_cast<QTextEdit *>(Widget());
    edit_->setAcceptRichText(true);
    sizeWatch_ = QObject::connect(edit_->document()->documentLayout(),
                                  &QAbstractTextDocumentLayout::documentSizeChanged, edit_, [this](const QSizeF &) {
                                      // Skipped while FormatRange lays out; the handler runs
                                      // inside GuardHandler, which reports an exception it throws.
                                      if (!formatting_ && OnResizeRequest)
                                          GuardHandler("resize request", Name(), [this] { OnResizeRequest(this); });
                                  });
}

TRichEdit::~TRichEdit()
{
    // The widget may outlive the control until the event under way is over.
    QObject::disconnect(sizeWatch_);
}

QTextDocument *TRichEdit::Document() const
{
    return edit_->document();
}

void TRichEdit::ResetSelectionAttributes()
{
    edit_->setCurrentCharFormat(QTextCharFormat());
}

int TRichEdit::FormatRange(QPainter *Painter, int DpiX, int DpiY, const TRect &Twips, int FirstChar)
{
    // The flag is held for the whole call, covering the layout changes below that alter the
    // document's size.
    const TScopedFlag formatting(this, formatting_);
    const double dpiX = DpiX > 0 ? DpiX : 96, dpiY = DpiY > 0 ? DpiY : 96;
    // Laid out at 96 pixels per inch and scaled to the device.
    const double width = Twips.Width() / 15.0, height = Twips.Height() / 15.0;
    QTextDocument *doc = Document();
    // Each setting lays the document out again: set only what changed.
    QTextOption option = doc->defaultTextOption();
    const QTextOption::WrapMode wrap = wordWrap_ ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap;
    if (option.wrapMode() != wrap) {
        option.setWrapMode(wrap);
        doc->setDefaultTextOption(option);
    }
    if (doc->documentMargin() != 0)
        doc->setDocumentMargin(0);
    // At least 1, so a zero-width rectangle still gives a valid wrap width.
    const int wrapWidth = std::max(1, qRound(width));
    // The edit lays its document out again at its own line wrap width
    // whenever it sees a change (a scroll bar it would show, while the
    // layout below runs): that width is the one the lines wrap at.
    if (wordWrap_ && (edit_->lineWrapMode() != QTextEdit::FixedPixelWidth ||
                      edit_->lineWrapColumnOrWidth() != wrapWidth)) {
        edit_->setLineWrapMode(QTextEdit::FixedPixelWidth);
        edit_->setLineWrapColumnOrWidth(wrapWidth);
    }
    const double textWidth = wordWrap_ ? wrapWidth : -1;
    if (doc->textWidth() != textWidth)
        doc->setTextWidth(textWidth);

    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    double skip = 0; // the lines before FirstChar
    double fitBottom = 0;
    // If everything fits, the result is the end of the text, without the document's closing
    // paragraph mark.
    int next = doc->characterCount() - 1;
    bool full = false;
    for (QTextBlock b = doc->begin(); b.isValid() && !full; b = b.next()) {
        const QRectF box = layout->blockBoundingRect(b);
        QTextLayout *lines = b.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const int end = b.position() + line.textStart() + line.textLength();
            const double top = box.top() + line.y();
            // Lines ending at or before FirstChar are skipped; skip keeps the bottom of the last
            // one, and that bottom becomes the top of what is drawn.
            if (end <= FirstChar) {
                skip = top + line.height();
                continue;
            }
            if (top + line.height() - skip > height) {
                next = b.position() + line.textStart();
                full = true;
                break;
            }
            fitBottom = top + line.height() - skip;
        }
    }
    if (!Painter)
        return next;
    Painter->save();
    // Moves the origin from twips to device pixels, then scales layout pixels to the device: at
    // 600 dpi each layout pixel is 6.25 device pixels.
    Painter->translate(Twips.Left * dpiX / 1440.0, Twips.Top * dpiY / 1440.0);
    Painter->scale(dpiX / 96.0, dpiY / 96.0);
    if (!transparent_ && background_ != clNone)
        Painter->fillRect(QRectF(0, 0, width, height), ToQColor(background_));
    // Shifts the first counted line to the top; the clip stops at fitBottom, so a partly fitting
    // line is not drawn.
    Painter->translate(0, -skip);
    const QRectF clip(0, skip, width, fitBottom);
    Painter->setClipRect(clip, Qt::IntersectClip);
    doc->drawContents(Painter, clip);
    Painter->restore();
    return next;
}

void TRichEdit::Print(const QString &Title)
{
    QPrinter *printer = Printer();
    printer->setDocName(Title);
    Document()->print(printer);
}
