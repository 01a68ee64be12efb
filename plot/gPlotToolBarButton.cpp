/*
 * Draws and hints one toolbar entry. On first draw, the named image is loaded into the toolbar's
 * shared image list; the image is then centred and framed according to the flat, pressed and hover
 * state. Mouse moves track hovering so that flat buttons can redraw their edge. The hint is placed
 * below the button, sized with the plot's hints font, and then handed to the plot to customize.
 */
#include "gPlotToolBarButton.h"

#include "Canvas.h"
#include "ImageList.h"
#include "gDrawing.h"
#include "gPlotComponent.h"
#include "gPlotToolBarImages.h"

namespace {

// A one-pixel edge on Rect less its last column and row: lowered has the
// shadow at the left and top, raised at the right and bottom.
void DrawThinEdge(TCanvas *Canvas, const TRect &Rect, bool Lowered)
{
    const int l = Rect.Left, t = Rect.Top, r = Rect.Right - 1, b = Rect.Bottom - 1;
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetColor(Lowered ? clBtnShadow : clBtnHighlight);
    Canvas->MoveTo(l, b);
    Canvas->LineTo(l, t);
    Canvas->LineTo(r, t);
    Canvas->Pen()->SetColor(Lowered ? clBtnHighlight : clBtnShadow);
    Canvas->LineTo(r, b);
    Canvas->LineTo(l, b);
}

} // namespace

TgPlotToolBarButton::TgPlotToolBarButton(TgPlotToolBar *AToolBar, TComponent *AOwner, TNotifyEvent AOnChange,
                                         TgPlotToolBarButtonStyle AStyle)
    : TgPlotButton(AOwner, std::move(AOnChange), nullptr, nullptr, nullptr), FStyle(AStyle), FToolBar(AToolBar)
{
}

void TgPlotToolBarButton::Draw(TCanvas *Canvas, TColor)
{
    // Spacers draw nothing here, since the toolbar has already filled the background.
    if (FStyle == iptbbsSpacer || !FImageList)
        return;
    // An image that fails to load leaves the index at -1, so the load is tried again on every
    // draw.
    if (FImageIndex == -1 && !FImageName.isEmpty()) {
        const QImage image = PlotToolBarImage(FImageName);
        if (!image.isNull())
            FImageIndex = FImageList->AddMasked(image, kPlotToolBarTransparent);
    }
    int x = Left() + Width() / 2 - FImageList->Width() / 2;
    int y = Top() + Height() / 2 - FImageList->Height() / 2;
    // A button counts as pressed while the mouse is held on it or while it is latched down.
    const bool pressed = FMouseDown || Down();
    const auto fillPressed = [&] {
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(ShiftColorBrightness(clWhite, 16, false));
        Canvas->FillRect(DrawRect());
    };
    if (FFlat) {
        // A flat pressed button is filled only when the mouse is not over it. A disabled flat
        // button gets no edge at all.
        if (pressed && !FMouseOver)
            fillPressed();
        if (Enabled()) {
            if (pressed) {
                DrawThinEdge(Canvas, DrawRect(), true);
                ++x;
                ++y;
            } else if (FMouseOver) {
                DrawThinEdge(Canvas, DrawRect(), false);
            }
        }
    } else if (pressed) {
        fillPressed();
        DrawBorderFrame(Canvas, DrawRect(), 0);
        // A pressed image moves 1 pixel right and down so that it looks sunken.
        ++x;
        ++y;
    } else {
        DrawBorderFrame(Canvas, DrawRect(), 1);
    }
    FImageList->Draw(Canvas, x, y, FImageIndex, Enabled());
}

void TgPlotToolBarButton::gMouseMove(TgHintData &HintData, TShiftState Shift, int X, int Y, int ScreenX,
                                     int ScreenY, bool DblClickActive)
{
    // The hint's handler may free the toolbar, this button with it.
    if (!Outlives([&] { TgPlotButton::gMouseMove(HintData, Shift, X, Y, ScreenX, ScreenY, DblClickActive); }))
        return;
    // Only the first move sets the flag. Just flat buttons redraw on it, because only their look
    // changes with hover.
    if (!FMouseOver) {
        FMouseOver = true;
        if (FFlat)
            DoInvalidate();
    }
}

void TgPlotToolBarButton::DoMouseNotOver()
{
    FMouseOver = false;
    DoInvalidate();
}

void TgPlotToolBarButton::DoMouseHint(const TgPlotMouseData &, TgHintData &HintData)
{
    if (FStyle == iptbbsSpacer)
        return;
    // The size is measured with the plot's hints font, or the default canvas font when the owner
    // is not a plot, and is padded by 4 pixels. The customize hook runs last, so text it changes
    // does not resize the hint.
    HintData.Text = TranslateText(FHint);
    TCanvas canvas;
    auto *plot = dynamic_cast<TgPlotComponent *>(Owner());
    if (plot)
        canvas.SetFont(plot->HintsFont());
    HintData.Left = Left();
    HintData.Top = Bottom() + 3;
    HintData.Width = canvas.TextWidth(HintData.Text) + 4;
    HintData.Height = canvas.TextHeight(HintData.Text) + 4;
    if (plot)
        plot->DoToolBarCustomizeHint(FToolBar, HintData.Text);
}
