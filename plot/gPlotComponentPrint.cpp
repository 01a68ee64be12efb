// Printing of the plot: the print question, the page loop over X axis 0,
// the paper-based sizing helpers and the print preview.
#include "Exceptions.h"
#include "Metafile.h"
#include "Printers.h"
#include "gPlotComponent.h"
#include "gPlotMasterManager.h"
#include "gPlotPreviewForm.h"
#include "gPlotToolBar.h"
#include "gPlotXAxis.h"
#include "gUtilities.h"

#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Rounded to the nearest integer, halves to even.
int Near(double Value)
{
    return static_cast<int>(std::nearbyint(Value));
}

} // namespace

void TgPlotComponent::PaperSizeInches(double &Width, double &Height) const
{
    if (FPrinterPaperWidthInches > 0 && FPrinterPaperHeightInches > 0) {
        Width = FPrinterPaperWidthInches;
        Height = FPrinterPaperHeightInches;
        return;
    }
    // Before any print: the paper a print would take, in the orientation a
    // print would set.
    GetPrinterPaperSize(Width, Height);
    if (PrinterOrientation() != FPrintOrientation)
        std::swap(Width, Height);
}

void TgPlotComponent::PrintSizeToFillPage()
{
    double w = 0, h = 0;
    PaperSizeInches(w, h);
    if (Outlives([&] { SetHeight(static_cast<int>(Width() * h / w)); })) // a resize handler may free the plot
        ReCalcLayout();
}

void TgPlotComponent::PrintAdjustXSpanToMinutesPerMillimeter(double MinutesPerMillimeter)
{
    double w = 0, h = 0;
    PaperSizeInches(w, h);
    if (!Outlives([this] { ReCalcLayout(); })) // a paint handler may free the plot
        return;
    if (XAxisCount() == 0 || Height() <= 0)
        return;
    TgPlotXAxis *axis = GetXAxis(0);
    const double printedInches =
        std::abs(axis->MaxPixels() - axis->MinPixels()) * (h - FPrintMarginTop - FPrintMarginBottom) / Height();
    axis->SetSpan(printedInches * 25.4 * MinutesPerMillimeter / 1440);
}

void TgPlotComponent::PrintChart()
{
    if (PrinterPrinting())
        PrinterEndDoc();
    SetPrinterOrientation(FPrintOrientation);
    Printer()->setDocName(FPrintDocumentName);
    if (FPrintShowDialog) {
        bool confirmed = false;
        // A handler may free the plot while the question asks.
        if (!Outlives([&] { confirmed = TPrintDialog().Execute(dynamic_cast<TCustomForm *>(FindOwnerForm(this))); }) ||
            !confirmed)
            return;
    }
    BeginUpdate();
    bool lived = true;
    try {
        if (XAxisCount() > 0) {
            FPrintXStart = GetXAxis(0)->Min();
            FPrintXStop = GetXAxis(0)->Max();
        }
        lived = Outlives([this] { PrintPages(); }); // its handlers may free the plot
    } catch (const Exception &e) {
        EndUpdate();
        throw Exception(QStringLiteral("Error Printing : ") + e.Message());
    }
    if (lived)
        EndUpdate();
}

void TgPlotComponent::PrintPages()
{
    const QString name = FPrinterName.trimmed();
    if (!name.isEmpty())
        SelectPrinter(name);
    double paperWidth = 0, paperHeight = 0;
    GetPrinterPaperSize(paperWidth, paperHeight);
    TPrinterGeometry geometry;
    if (!GetPrinterGeometry(geometry))
        throw Exception(QStringLiteral("Could not initialize printer DeviceMode Structure"));
    FPrinterPaperWidthInches = paperWidth;
    FPrinterPaperHeightInches = paperHeight;
    FPrinterPaperWidthPixels = Near(geometry.DpiX * paperWidth);
    FPrinterPaperHeightPixels = Near(geometry.DpiY * paperHeight);

    // The scale of the plot onto the area inside the margins; 0 for a plot
    // without area, which leaves its pages empty.
    const auto pageScale = [&]() {
        if (Width() <= 0 || Height() <= 0)
            return 0.0;
        const double scale =
            std::min((FPrinterPaperWidthPixels - (FPrintMarginLeft + FPrintMarginRight) * geometry.DpiX) / Width(),
                     (FPrinterPaperHeightPixels - (FPrintMarginTop + FPrintMarginBottom) * geometry.DpiY) / Height());
        if (!(scale > 0) || !std::isfinite(scale))
            throw Exception(QString::fromLatin1(kPrintMarginsLeaveNoRoom));
        return scale;
    };
    // Nothing is printed when the margins fill the paper.
    if (!PrintMarginsLeaveRoom(paperWidth, paperHeight, FPrintMarginLeft, FPrintMarginTop, FPrintMarginRight,
                               FPrintMarginBottom))
        throw Exception(QString::fromLatin1(kPrintMarginsLeaveNoRoom));
    pageScale();

    PrinterBeginDoc();
    TgPlotXAxis *axis = XAxisCount() > 0 ? GetXAxis(0) : nullptr;
    std::vector<bool> toolBarsVisible;
    for (int i = 0; i < ToolBarCount(); ++i)
        toolBarsVisible.push_back(GetToolBar(i)->Visible());
    const double axisMin = axis ? axis->Min() : 0, axisSpan = axis ? axis->Span() : 0;
    const TRect bounds = BoundsRect();
    const int margins[] = {FOuterMarginLeft, FOuterMarginTop, FOuterMarginRight, FOuterMarginBottom};
    // Each step's handlers (the print's, the axis's range, the paint's) may
    // free the plot: the document ends there with what it printed, and
    // nothing of the plot is touched. An axis that went alone ends the pages
    // after the one in hand.
    const auto step = [&](auto &&Call) {
        if (!axis)
            return Outlives(Call);
        bool axisLived = false;
        const bool lived = Outlives([&] { axisLived = axis->Outlives(Call); });
        if (!axisLived)
            axis = nullptr;
        return lived;
    };
    const auto restore = [&] {
        for (int i = 0; i < ToolBarCount() && i < static_cast<int>(toolBarsVisible.size()); ++i)
            GetToolBar(i)->SetVisible(toolBarsVisible[i]);
        if (axis && XAxisCount() > 0 && GetXAxis(0) == axis && !step([&] { axis->SetMinSpan(axisMin, axisSpan); }))
            return;
        if (!Outlives([&] { SetBoundsRect(bounds); }))
            return;
        SetOuterMarginLeft(margins[0]);
        SetOuterMarginTop(margins[1]);
        SetOuterMarginRight(margins[2]);
        SetOuterMarginBottom(margins[3]);
    };

    try {
        bool lived = step([this] { Master()->DeSelectAll(); });
        for (int i = 0; lived && i < ToolBarCount(); ++i)
            GetToolBar(i)->SetVisible(false);
        if (lived && OnBeforePrint && !IsLoading())
            lived = step([this] { OnBeforePrint(this); });
        int page = 1;
        if (lived && axis)
            lived = step([&] { axis->SetMin(FPrintXStart); });
        // Without an X axis there is one page of the plot as it stands.
        while (lived && (!axis || axis->Min() < FPrintXStop)) {
            bool lastPage = !axis || axis->Max() >= FPrintXStop;
            if (OnBeforePrintPage && !IsLoading() && !(lived = step([&] { OnBeforePrintPage(this, page, lastPage); })))
                break;
            const double scale = pageScale();
            const double left = geometry.DpiX * FPrintMarginLeft - geometry.OffsetX;
            const double top = geometry.DpiY * FPrintMarginTop - geometry.OffsetY;
            const TRect rect(Near(left), Near(top), Near(left + Width() * scale), Near(top + Height() * scale));
            if (!(lived = step([this] { ReCalcLayout(); })))
                break;
            if (scale > 0 && !(lived = step([&] { PrintToRect(PrinterCanvas(), rect); })))
                break;
            if (!axis || axis->Min() + axis->Span() <= axis->Min() || axis->Max() >= FPrintXStop)
                break;
            PrinterNewPage();
            ++page;
            lived = step([&] { axis->SetMin(axis->Min() + axis->Span()); });
        }
        if (lived && OnAfterPrint && !IsLoading())
            lived = step([this] { OnAfterPrint(this); });
        if (!lived) {
            PrinterEndDoc();
            return;
        }
    } catch (...) {
        restore();
        PrinterEndDoc();
        throw;
    }
    restore();
    PrinterEndDoc();
}

void TgPlotComponent::PrintToRect(TCanvas *Canvas, const TRect &Rect)
{
    if (!Canvas || Width() <= 0 || Height() <= 0)
        return;
    // The plot is recorded at its own size and the picture played scaled into
    // the rectangle: lines, text and fills scale as one drawing (none when a
    // handler the paint raised freed the plot).
    if (TMetafile *picture = PaintSharedMetafile(Name().isEmpty() ? QStringLiteral("Plot") : Name()))
        picture->Draw(Canvas, Rect);
}

void TgPlotComponent::PreviewChart()
{
    auto form = std::make_unique<TgPlotPreviewForm>(nullptr);
    form->PreviewComponent = this;
    FreeNotification(form.get());
    form->PrintMarginLeft = FPrintMarginLeft;
    form->PrintMarginTop = FPrintMarginTop;
    form->PrintMarginRight = FPrintMarginRight;
    form->PrintMarginBottom = FPrintMarginBottom;
    form->PrintOrientation = FPrintOrientation;
    form->PrintDocumentName = FPrintDocumentName;
    form->SetCaption(FPrintDocumentName + QStringLiteral(" (Preview)"));
    form->DoTranslation();
    form->ShowModal();
}
