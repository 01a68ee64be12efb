/*
 * Shows a plot as a printed page and edits the print settings that go with it. The constructor
 * builds a top panel of buttons and a client paint box. PreviewPaint draws the page off-screen
 * through DrawPage and then copies it onto the box. PreviewComponent is the plot being shown;
 * Notification clears it when that plot is removed, and every use checks it for null. The form
 * keeps its own margins, orientation, paper size and document name: the settings dialog edits
 * these and copies most of them into the plot, and DrawPage prefers the plot's margins when a plot
 * is set.
 */
#include "gPlotPreviewForm.h"

#include "Bitmap.h"
#include "Button.h"
#include "ComboBox.h"
#include "Edit.h"
#include "PaintBox.h"
#include "Panel.h"
#include "Picture.h"
#include "RadioGroup.h"
#include "gPlotComponent.h"
#include "gPlotMasterManager.h"
#include "gPlotPreviewSettingsForm.h"
#include "gPlotToolBar.h"
#include "gPlotToolBarImages.h"
#include "gUtilities.h"

#include <cmath>
#include <memory>
#include <utility>

namespace {

int Near(double Value)
{
    // std::nearbyint follows the current rounding mode, which by default rounds to nearest with
    // ties to even: Near(2.5) is 2 and Near(3.5) is 4.
    return static_cast<int>(std::nearbyint(Value));
}

// The printer picture of the toolbar's Print button, teal made transparent.
QImage PrinterGlyph()
{
    // ARGB32 gives each pixel an alpha, so setting a pixel to 0 makes it fully transparent.
    QImage image = PlotToolBarImage(QStringLiteral("PRINTER")).convertToFormat(QImage::Format_ARGB32);
    // Alpha is masked off both here and in the test, so only the RGB part must match the key
    // colour.
    const QRgb key = ToQColor(kPlotToolBarTransparent).rgb() & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == key)
                image.setPixel(x, y, 0);
    return image;
}

} // namespace

TgPlotPreviewForm::TgPlotPreviewForm(TComponent *AOwner) : TForm(AOwner, CreateNew)
{
    SetCaption("Tarvex Plot Preview");
    SetBounds(0, 0, 836, 563);
    SetConstraints({500, 300, 0, 0});
    SetPosition(poScreenCenter);
    // A smaller screen shrinks the window to fit (down to the constraints):
    // its parts follow its size.
    SetAutoScroll(true);
    SetBorderIcons(TBorderIcons{biSystemMenu, biMaximize});
    Font()->SetName("MS Sans Serif");
    Font()->SetSize(8);

    Panel2 = new TPanel(this);
    Panel2->SetName("Panel2");
    Panel2->SetParent(this);
    Panel2->SetAlign(alTop);
    Panel2->SetHeight(41);
    // Each button is placed in Panel2 at top 8 with height 25. The lefts and widths below leave
    // gaps of 8: Close spans 8 to 83, Print 91 to 124 and Settings 132 to 207.
    const auto button = [this](const char *Name, const QString &Caption, int Left, int Width) {
        auto *b = new TButton(this);
        b->SetName(QString::fromLatin1(Name));
        b->SetParent(Panel2);
        b->SetBounds(Left, 8, Width, 25);
        b->SetCaption(Caption);
        return b;
    };
    CloseButton = button("CloseButton", "Close", 8, 75);
    // The window's way out, as a dialog's Cancel (Escape).
    CloseButton->SetCancel(true);
    PrintButton = button("PrintButton", QString(), 91, 33);
    PrintButton->SetGlyph(PrinterGlyph());
    SettingsButton = button("SettingsButton", "Settings", 132, 75);
    CloseButton->OnClick = [this](TObject *Sender) { CloseButtonClick(Sender); };
    PrintButton->OnClick = [this](TObject *Sender) { PrintButtonClick(Sender); };
    SettingsButton->OnClick = [this](TObject *Sender) { SettingsButtonClick(Sender); };

    Preview = new TPaintBox(this);
    Preview->SetName("Preview");
    Preview->SetParent(this);
    Preview->SetAlign(alClient);
    Preview->OnPaint = [this](TObject *Sender) { PreviewPaint(Sender); };
}

void TgPlotPreviewForm::PreviewPaint(TObject *)
{
    // The size is at least 1 x 1, so a collapsed paint box still gets a bitmap to draw on.
    TBitmap bitmap(std::max(Preview->Width(), 1), std::max(Preview->Height(), 1));
    TCanvas *c = bitmap.Canvas();
    c->Pen()->SetColor(clBlack);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(1);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(TRect(0, 0, bitmap.Width(), bitmap.Height()));

    // The toolbar does not go on paper; it shows again whatever happens.
    TgPlotComponent *plot = PreviewComponent;
    // The destructor restores the toolbar's visibility if a handler raises. The explicit restore
    // below clears toolBar so that nothing is restored twice.
    struct ToolBarHidden {
        TgPlotToolBar *toolBar = nullptr;
        bool visible = false;
        ~ToolBarHidden()
        {
            if (toolBar)
                toolBar->SetVisible(visible);
        }
    } hidden;
    // Only the first toolbar is hidden.
    if (plot && plot->ToolBarCount() > 0) {
        hidden.toolBar = plot->GetToolBar(0);
        hidden.visible = hidden.toolBar->Visible();
        hidden.toolBar->SetVisible(false);
    }
    // A handler that frees the plot, here or in the paint of the page, leaves
    // the page empty (the toolbar went along).
    if (plot && plot->OnBeforePrint && !plot->Outlives([&] { plot->OnBeforePrint(this); })) {
        // Outlives returns false when the plot was freed during the call. The local pointers are
        // then dropped, so nothing below touches the freed plot or its toolbar.
        plot = nullptr;
        hidden.toolBar = nullptr;
    }
    if (!plot) {
        DrawPage(&bitmap);
    } else if (!plot->Outlives([&] { DrawPage(&bitmap); })) {
        plot = nullptr;
        hidden.toolBar = nullptr;
    }
    // The page reaches the screen before the toolbar shows again.
    Preview->Canvas()->Draw(0, 0, &bitmap);
    if (hidden.toolBar) {
        hidden.toolBar->SetVisible(hidden.visible);
        hidden.toolBar = nullptr;
    }
    // Reached only when the plot outlived both OnBeforePrint and the page's drawing.
    if (plot && plot->OnAfterPrint)
        plot->OnAfterPrint(this);
}

void TgPlotPreviewForm::DrawPage(TBitmap *Bitmap)
{
    double paperWidth = 0, paperHeight = 0;
    TgPlotPreviewSettingsForm::PaperInches(PrintSize, PrintOrientation, paperWidth, paperHeight);

    // This keeps 10 pixels around the page on each side. The page fits the area with the paper's
    // proportions. For an 800 x 500 area and 8.5 x 11 inch paper: 500/11 = 45.5 is not above
    // 800/8.5 = 94.1, so the page is 500 high and Near(8.5*500/11) = 386 wide.
    const int areaWidth = Preview->Width() - 20, areaHeight = Preview->Height() - 20;
    int pageWidth, pageHeight;
    if (areaHeight / paperHeight > areaWidth / paperWidth) {
        pageWidth = areaWidth;
        pageHeight = Near(paperHeight * areaWidth / paperWidth);
    } else {
        pageHeight = areaHeight;
        pageWidth = Near(paperWidth * areaHeight / paperHeight);
    }
    // The margins on the page are the plot's.
    TgPlotComponent *plot = PreviewComponent;
    const double marginLeft = plot ? plot->PrintMarginLeft() : PrintMarginLeft;
    const double marginTop = plot ? plot->PrintMarginTop() : PrintMarginTop;
    const double marginRight = plot ? plot->PrintMarginRight() : PrintMarginRight;
    const double marginBottom = plot ? plot->PrintMarginBottom() : PrintMarginBottom;
    // ppi is the number of pixels per paper inch, taken from the width: Near(386/8.5) = 45. With
    // margins of 0.5 inch on each side, printWidth = 386 - 45 = 341 and printHeight = 500 - 45 =
    // 455.
    const int ppi = Near(pageWidth / paperWidth);
    const int printWidth = pageWidth - Near((marginLeft + marginRight) * ppi);
    const int printHeight = pageHeight - Near((marginTop + marginBottom) * ppi);

    TCanvas *c = Bitmap->Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(TRect(0, 0, Bitmap->Width(), Bitmap->Height()));
    // A paint box 20 pixels or less across gives no page, only the background.
    if (pageWidth <= 0 || pageHeight <= 0)
        return;
    // The page reaches its full width and height also when they are odd.
    const int cx = Preview->Width() / 2, cy = Preview->Height() / 2;
    // The extra 5 pixels shift the page up and left, which leaves room for the shadow drawn 7
    // pixels down and right.
    const int left = cx - pageWidth / 2 - 5, top = cy - pageHeight / 2 - 5;
    const TRect page(left, top, left + pageWidth, top + pageHeight);
    c->Brush()->SetColor(clBlack);
    c->Rectangle(page.Left + 7, page.Top + 7, page.Right + 7, page.Bottom + 7);
    c->Brush()->SetColor(clWhite);
    c->Rectangle(page);

    // A plot without area, or margins that leave none, gives the empty page;
    // so does a plot that a handler of its paint freed (its picture went too).
    TGraphic *snapShot = nullptr;
    // GetSnapShotPicture may give no picture. snapShot then stays null and the page stays blank.
    const auto take = [&] {
        if (TPicture *taken = plot->GetSnapShotPicture())
            snapShot = taken->Graphic();
    };
    if (plot && !plot->Outlives(take))
        return;
    const QSize picture = snapShot ? QSize(snapShot->Width(), snapShot->Height()) : QSize();
    if (picture.width() <= 0 || picture.height() <= 0 || printWidth <= 0 || printHeight <= 0)
        return;
    // The picture is fitted into the print area by its smaller scale. A 600 x 400 picture in 341 x
    // 455: s = 0.568 is under 1.14, so it is drawn 341 wide and Near(400*0.568) = 227 high.
    const double s = double(printWidth) / picture.width();
    const double sHeight = double(printHeight) / picture.height();
    int drawWidth, drawHeight;
    if (s >= sHeight) {
        drawWidth = Near(picture.width() * sHeight);
        drawHeight = printHeight;
    } else {
        drawWidth = printWidth;
        drawHeight = Near(picture.height() * s);
    }
    // The picture sits at the top-left corner of the print area and is not centred within it.
    const int x = page.Left + Near(ppi * marginLeft), y = page.Top + Near(ppi * marginTop);
    snapShot->Draw(c, TRect(x, y, x + drawWidth, y + drawHeight));
}

void TgPlotPreviewForm::Notification(TComponent *AComponent, TOperation Operation)
{
    TForm::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == PreviewComponent) {
        // The pointer is dropped before closing, so no later paint or click reaches the removed
        // plot.
        PreviewComponent = nullptr;
        Close();
    }
}

void TgPlotPreviewForm::CloseButtonClick(TObject *)
{
    SetModalResult(mrOk);
}

void TgPlotPreviewForm::PrintButtonClick(TObject *)
{
    if (PreviewComponent)
        PreviewComponent->PrintChart();
    // The page is repainted after printing.
    Preview->Invalidate();
}

void TgPlotPreviewForm::SettingsButtonClick(TObject *)
{
    // Made without an owner; unique_ptr frees the dialog when the method returns, by either path.
    auto settings = std::make_unique<TgPlotPreviewSettingsForm>(nullptr);
    TgPlotPreviewSettingsForm::ShowMargin(settings->PrintMarginLeftEdit, PrintMarginLeft);
    TgPlotPreviewSettingsForm::ShowMargin(settings->PrintMarginTopEdit, PrintMarginTop);
    TgPlotPreviewSettingsForm::ShowMargin(settings->PrintMarginRightEdit, PrintMarginRight);
    TgPlotPreviewSettingsForm::ShowMargin(settings->PrintMarginBottomEdit, PrintMarginBottom);
    // Item 1 is landscape; any other orientation shows as item 0.
    settings->PrintOrientationRadioGroup->SetItemIndex(PrintOrientation == poLandscape ? 1 : 0);
    settings->PrintDocumentNameEdit->SetText(PrintDocumentName);
    // Only paper sizes 1 to 4 are shown as they are; any other value shows as item 0.
    settings->PrintPaperSizeComboBox->SetItemIndex(PrintSize >= 1 && PrintSize <= 4 ? PrintSize : 0);
    if (PreviewComponent)
        PreviewComponent->Master()->TranslateForm(settings.get());
    // Anything but OK leaves the form's settings and the plot unchanged.
    if (settings->ShowModal() != mrOk)
        return;

    TgPlotPreviewSettingsForm::ReadMargin(settings->PrintMarginLeftEdit, PrintMarginLeft);
    TgPlotPreviewSettingsForm::ReadMargin(settings->PrintMarginTopEdit, PrintMarginTop);
    TgPlotPreviewSettingsForm::ReadMargin(settings->PrintMarginRightEdit, PrintMarginRight);
    TgPlotPreviewSettingsForm::ReadMargin(settings->PrintMarginBottomEdit, PrintMarginBottom);
    PrintOrientation = settings->PrintOrientationRadioGroup->ItemIndex() == 1 ? poLandscape : poPortrait;
    PrintDocumentName = settings->PrintDocumentNameEdit->Text();
    // The paper size stays with the form: it is not among the values set on the plot below.
    PrintSize = settings->PrintPaperSizeComboBox->ItemIndex();
    if (TgPlotComponent *plot = PreviewComponent) {
        plot->SetPrintMarginLeft(PrintMarginLeft);
        plot->SetPrintMarginTop(PrintMarginTop);
        plot->SetPrintMarginRight(PrintMarginRight);
        plot->SetPrintMarginBottom(PrintMarginBottom);
        plot->SetPrintOrientation(PrintOrientation);
        plot->SetPrintDocumentName(PrintDocumentName);
    }
    // The window title follows the document name, for example "Report (Preview)".
    SetCaption(PrintDocumentName + QStringLiteral(" (Preview)"));
    Preview->Invalidate();
}

void TgPlotPreviewForm::DoTranslation()
{
    // Without a plot there is no master to translate through, and the form keeps its texts.
    if (PreviewComponent)
        PreviewComponent->Master()->TranslateForm(this);
}
