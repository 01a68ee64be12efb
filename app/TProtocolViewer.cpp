#include "TProtocolViewer.h"

#include "DialogControls.h"
#include "ProtocolDocument.h"
#include "ScrollBox.h"
#include "SmOfficeImage.h"
#include "Stream.h"
#include "VirtualKeys.h"
#include "rtflabel.h"
#include "RichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextDocument>
#include <QtMath>
#include <algorithm>

#include <QWidget>

namespace {
constexpr int kColumnLeft = 50, kTextTop = 24, kColumnWidth = 630, kTextHeight = 1400, kPictureHeight = 84;
constexpr int kPictureSpace = kPictureHeight + 8; // kept free under each section's last paragraph
// From this client width on the column keeps its width and stays centred;
// below it the column narrows with the window, keeping its margins, down to
// kMinColumnWidth (a narrower window scrolls sideways).
constexpr int kCentreFrom = 750, kMinColumnWidth = 200;

struct PictureSlots {
    std::vector<int> tops; // the free space under each section, from the label's top
    int documentHeight = 0;
};

// Lays the label's document out as the label draws it (96 dpi, wrapped as
// the label wraps, in the label's rectangle of text) and finds the
// paragraphs that keep room for a picture.
PictureSlots FindPictureSlots(TRTFLabel &Label)
{
    TRichEdit edit(nullptr);
    edit.SetWordWrap(Label.WordWrap());
    Label.CopyToRichEdit(&edit);
    const TRect twips = TRTFLabel::TwipsRect(Rect(0, 0, Label.Width(), 1 << 20), 96, 96);
    edit.FormatRange(nullptr, 96, 96, twips);
    QTextDocument *doc = edit.Document();
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    PictureSlots found;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (b.length() > 1 || b.blockFormat().bottomMargin() < kPictureSpace - 0.5)
            continue;
        const QRectF box = layout->blockBoundingRect(b);
        // Under the paragraph's own (empty) line.
        found.tops.push_back(twips.Top / 15 + qRound(box.top() + b.layout()->boundingRect().bottom()));
    }
    found.documentHeight = twips.Top / 15 + qCeil(layout->documentSize().height());
    return found;
}
} // namespace

TProtocolViewer::TProtocolViewer(TComponent *AOwner, bool English) : TForm(AOwner, CreateNew)
{
    SetName(English ? "fmRs232CodeEnglish" : "fmRs232Code");
    SetCaption(English ? QStringLiteral("RS232 Protocal Code") : QStringLiteral("232通讯协议控制代码"));
    SetClientWidth(kDesignWidth);
    SetClientHeight(kDesignHeight);
    SetKeyPreview(true);

    ScrollBox = new TScrollBox(this);
    ScrollBox->SetName("ScrollBox");
    ScrollBox->SetParent(this);
    ScrollBox->SetAlign(alClient);
    ScrollBox->SetColor(clWhite);
    ScrollBox->SetWheelStep(kStep);

    sections_ = ProtocolSections(English);
    RTFLabel = PlaceControl<TRTFLabel>(ScrollBox, "RTFLabel", kColumnLeft, kTextTop, kColumnWidth, kTextHeight);
    RTFLabel->SetAutoSize(false);
    // Every paragraph wraps to the column, in either language, whatever the
    // length of its lines.
    RTFLabel->SetWordWrap(true);
    RTFLabel->SetRichText(QString::fromLatin1(ProtocolRtf(sections_, kPictureSpace)));
    LayOutColumn(kColumnWidth);
    ScrollBox->UpdateRange();

    // No Cancel, nothing to take back: Escape closes the viewer as its close box does.
    SetEscapeCloses(true);
    OnResize = [this](TObject *) { FormResize(); };
    OnKeyDown = [this](TObject *, Word &Key, TShiftState) {
        if (ScrollKey(Key))
            Key = 0;
    };
    OnClose = [this](TObject *, TCloseAction &) { FormClose(); };
}

void TProtocolViewer::LayOutColumn(int Width)
{
    RTFLabel->SetWidth(Width);
    const PictureSlots found = FindPictureSlots(*RTFLabel);
    // The label holds the whole document, however long our text runs.
    RTFLabel->SetHeight(std::max(kTextHeight, found.documentHeight + 2));
    const size_t pictures = std::min({size_t(kPictures), sections_.size(), found.tops.size()});
    for (size_t i = 0; i < pictures; ++i) {
        if (i == SmOfficeImages.size()) {
            const QByteArray name = "SmOfficeImage" + QByteArray::number(int(i) + 1);
            SmOfficeImages.push_back(PlaceControl<TSmOfficeImage>(ScrollBox, name.constData(), 0, 0, 0, 0));
            SmOfficeImages.back()->SetStretch(true);
        }
        TSmOfficeImage *img = SmOfficeImages[i];
        TMemoryStream png(ProtocolPicturePng(sections_[i], Width));
        img->Picture()->LoadFromStream(&png);
        // A picture whose boxes need more room than the column has is shown
        // whole, scaled down to the column's width, in the middle of its room.
        const int height = kPictureHeight * Width / std::max(img->Picture()->Width(), Width);
        const int top = RTFLabel->Top() + found.tops[i] + (kPictureSpace - height) / 2;
        img->SetBounds(RTFLabel->Left(), top, Width, height);
    }
}

void TProtocolViewer::FormResize()
{
    const int w = ClientWidth();
    const int left = w < kCentreFrom ? kColumnLeft : (w - kCentreFrom) / 2 + kColumnLeft;
    const int width = std::clamp(w - (kCentreFrom - kColumnWidth), kMinColumnWidth, kColumnWidth);
    RTFLabel->SetLeft(left);
    if (width != RTFLabel->Width())
        LayOutColumn(width);
    for (TSmOfficeImage *img : SmOfficeImages)
        img->SetLeft(RTFLabel->Left());
    ScrollBox->UpdateRange();
}

bool TProtocolViewer::ScrollKey(Word Key)
{
    TControlScrollBar *v = ScrollBox->VertScrollBar();
    TControlScrollBar *h = ScrollBox->HorzScrollBar();
    switch (Key) {
    case VK_PRIOR: v->SetPosition(v->Position() - ClientHeight()); return true;
    case VK_NEXT: v->SetPosition(v->Position() + ClientHeight()); return true;
    case VK_LEFT: h->SetPosition(h->Position() - kStep); return true;
    case VK_UP: v->SetPosition(v->Position() - kStep); return true;
    case VK_RIGHT: h->SetPosition(h->Position() + kStep); return true;
    case VK_DOWN: v->SetPosition(v->Position() + kStep); return true;
    default: return false;
    }
}

void TProtocolViewer::FormClose()
{
    WindowWidget()->setWindowState(Qt::WindowNoState);
    SetClientHeight(kDesignHeight);
    SetClientWidth(kDesignWidth);
}

TfmRs232CodeEnglish::TfmRs232CodeEnglish(TComponent *AOwner) : TProtocolViewer(AOwner, true) {}

TfmRs232Code::TfmRs232Code(TComponent *AOwner) : TProtocolViewer(AOwner, false) {}
