// Mouse navigation of the response plot: pan, stretch, zoom to a dragged
// rectangle, fit to the curves, and the mouse position in data units. The
// control's own mouse input only fires its events; callers run these.
#include "LMyFFTDrawHpLp6dB.h"

#include <cmath>
#include <cstdlib>

// The base handler only fires the control's event; if the control did not survive it, nothing more
// happens. A left press picks a mode from the exact shift set: Alt with left or right stretches,
// Ctrl with left zooms, and any other left press pans. Other buttons choose no mode but still
// record the position.
void LMyFFTDrawHpLp6dB::MouseDown1(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!Outlives([&] { TControl::MouseDown(Button, Shift, X, Y); }))
        return;
    if (plotPage_.Empty())
        return;
    if (Button == mbLeft) {
        // The sets must match exactly, so Shift+left or Ctrl+Alt+left falls through to panning.
        if (Shift == TShiftState{ssAlt, ssLeft} || Shift == TShiftState{ssAlt, ssRight})
            stretching_ = true;
        else if (Shift == TShiftState{ssCtrl, ssLeft})
            zooming_ = true;
        else
            panning_ = true;
    }
    if (zooming_ && mouseControl_) {
        // The rubber band starts two pixels square at the press point, and the anchor is the
        // corner that MouseMove spans from.
        zoomRect_ = std::make_unique<TRect>(X, Y, X + 2, Y + 2);
        zoomAnchorX_ = X;
        zoomAnchorY_ = Y;
        Invalidate();
    }
    // The last position is the baseline for the next move's delta.
    lastMouseX_ = X;
    lastMouseY_ = Y;
}

void LMyFFTDrawHpLp6dB::ApplyRange(double NewXMin, double NewXMax, double NewYMin, double NewYMax)
{
    SetXYMinMax(NewXMin, NewXMax, NewYMin, NewYMax);
    // With autoRedraw_ off, the plots and both label sets are redrawn here.
    if (!autoRedraw_) {
        DrawAllPlots();
        DrawXAxisLabels();
        DrawYAxisLabels();
    }
}

void LMyFFTDrawHpLp6dB::MouseMove1(TShiftState Shift, int X, int Y)
{
    if (!Outlives([&] { TControl::MouseMove(Shift, X, Y); }))
        return;
    if (plotPage_.Empty())
        return;
    // Updating the last position at once makes each move apply only its own increment.
    const int dx = X - lastMouseX_, dy = Y - lastMouseY_;
    lastMouseX_ = X;
    lastMouseY_ = Y;
    const double w = plotPage_.Width(), h = plotPage_.Height();
    const bool logX = xAxisFormat_ == TMyAxisFormat::Log, logY = yAxisFormat_ == TMyAxisFormat::Log;
    // The pixel delta becomes a data span: decades on a log axis, units on a linear one. Example:
    // x from 0 to 1000 over 500 pixels with dx 10 gives rX 20. With three decades over 300 pixels,
    // dx 10 gives 0.1 decade, so fx is about 1.259.
    const double rX = dx * (logX ? lgXMax_ - lgXMin_ : xMax_ - xMin_) / w;
    const double sY = dy * (logY ? lgYMax_ - lgYMin_ : yMax_ - yMin_) / h;
    if (mouseControl_) {
        const double fx = std::pow(10.0, rX), fy = std::pow(10.0, sY);
        if (panning_) {
            // Panning moves x against the drag so the curves follow the pointer. y adds sY because
            // pixel y grows downward. Example: 0..1000 with rX 20 becomes -20..980.
            ApplyRange(logX ? xMin_ / fx : xMin_ - rX, logX ? xMax_ / fx : xMax_ - rX,
                       logY ? yMin_ * fy : yMin_ + sY, logY ? yMax_ * fy : yMax_ + sY);
        } else if (stretching_) {
            // Stretching moves both x edges inward for a rightward drag, so 0..1000 with rX 20
            // becomes 20..980. A downward drag moves the y edges apart.
            ApplyRange(logX ? xMin_ * fx : xMin_ + rX, logX ? xMax_ / fx : xMax_ - rX,
                       logY ? yMin_ / fy : yMin_ - sY, logY ? yMax_ * fy : yMax_ + sY);
        } else if (zooming_ && zoomRect_) {
            // Building the rectangle from the anchor and the current point gives a positive width
            // and height for any drag direction.
            const int left = std::min(zoomAnchorX_, X), top = std::min(zoomAnchorY_, Y);
            *zoomRect_ = TRect(left, top, left + std::abs(X - zoomAnchorX_), top + std::abs(Y - zoomAnchorY_));
            Invalidate();
        }
    }
    // The data position is tracked on every move; the readout is skipped while panning or
    // stretching.
    mouseX_ = PlotX(X);
    mouseY_ = PlotY(Y);
    if (!panning_ && !stretching_)
        DrawMouseCoord();
}

void LMyFFTDrawHpLp6dB::MouseUp1(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!Outlives([&] { TControl::MouseUp(Button, Shift, X, Y); }))
        return;
    // Any button release ends panning and stretching.
    panning_ = stretching_ = false;
    if (zooming_ && mouseControl_ && zoomRect_ && !plotPage_.Empty()) {
        const TRect r = *zoomRect_;
        // The band is dropped before the range changes so the next repaint no longer shows it. The
        // bottom edge maps to the lower y value, because pixel y is inverted.
        zoomRect_.reset();
        Invalidate();
        SetXYMinMax(PlotX(r.Left), PlotX(r.Right), PlotY(r.Bottom), PlotY(r.Top));
    }
    // Zoom state is cleared even when the zoom was not applied.
    zoomRect_.reset();
    zooming_ = false;
}

void LMyFFTDrawHpLp6dB::DblClick1()
{
    if (!Outlives([&] { TControl::DblClick(); }))
        return;
    if (!mouseControl_)
        return;
    // Fits both ranges to the curves and redraws.
    FindYMaxMin();
    FindXMaxMin();
    DrawPlotsAndLabels();
}

double LMyFFTDrawHpLp6dB::PlotX(double PX) const
{
    if (plotPage_.Empty())
        return 0;
    const double l = plotPage_.Dest().Left, w = plotPage_.Width();
    // Example: page left 40, width 500, x from 0 to 1000, PX 290 gives 250 * 2 = 500. On a log
    // axis the same interpolation runs on the exponent, followed by 10 to that power.
    if (xAxisFormat_ == TMyAxisFormat::Linear)
        return xMin_ + (PX - l) * (xMax_ - xMin_) / w;
    return std::pow(10.0, lgXMin_ + (PX - l) * (lgXMax_ - lgXMin_) / w);
}

double LMyFFTDrawHpLp6dB::PlotY(double PY) const
{
    if (plotPage_.Empty())
        return 0;
    // Distance is measured up from the bottom edge t + h. Example: t 10, h 200, PY 110 is 100
    // pixels up, half-way between yMin_ and yMax_.
    const double t = plotPage_.Dest().Top, h = plotPage_.Height();
    if (yAxisFormat_ == TMyAxisFormat::Linear)
        return yMin_ + (t + h - PY) * (yMax_ - yMin_) / h;
    return std::pow(10.0, lgYMin_ + (t + h - PY) * (lgYMax_ - lgYMin_) / h);
}

void LMyFFTDrawHpLp6dB::DrawMouseCoord()
{
    if (!showCoordinates_ || !Visible() || coordPage_.Empty() || PutOff())
        return;
    coordPage_.UseFont(&mouseCoordFont_);
    coordPage_.Clear(Color());
    TCanvas *c = coordPage_.Canvas();
    const QString x = QStringLiteral("x = ") + FormatNumber(mouseX_, xLabelFormat_, xLabelPrecision_, xLabelDigits_);
    const QString y = QStringLiteral("y = ") + FormatNumber(mouseY_, yLabelFormat_, yLabelPrecision_, yLabelDigits_);
    c->TextOut(0, 0, x);
    // The y line sits one text height plus 3 pixels below the x line.
    c->TextOut(0, c->TextHeight(x) + 3, y);
    UpdatePaintPage(&coordPage_);
}

// The zoom rubber band, over the screen image: a dotted frame that inverts
// what lies under it. The next repaint without it removes it.
void LMyFFTDrawHpLp6dB::PaintOverlay(TCanvas *ACanvas)
{
    if (!zoomRect_)
        return;
    ACanvas->Brush()->SetStyle(bsClear);
    ACanvas->Pen()->SetColor(clBlack);
    ACanvas->Pen()->SetWidth(1);
    ACanvas->Pen()->SetStyle(psDot);
    // pmNot inverts the pixels under the frame. The mode and style are restored afterwards so
    // later drawing on the canvas is neither inverted nor dotted.
    ACanvas->Pen()->SetMode(pmNot);
    ACanvas->Rectangle(*zoomRect_);
    ACanvas->Pen()->SetMode(pmCopy);
    ACanvas->Pen()->SetStyle(psSolid);
}
