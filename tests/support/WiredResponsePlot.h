#pragma once
// The response plot with its mouse navigation wired to its own mouse input,
// as a caller wires it: a log X axis of 20 Hz to 20 kHz, -18 to 18 dB, and a
// red trace that steps from -6 dB up to +6 dB at 1 kHz; and that step as a
// picture of the plot shows it.
#include "LMyFFTDrawHpLp6dB.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <cmath>
#include <vector>

class TWiredResponsePlot : public LMyFFTDrawHpLp6dB {
public:
    TWiredResponsePlot(TComponent *Owner, int Width, int Height) : LMyFFTDrawHpLp6dB(Owner)
    {
        SetBounds(0, 0, Width, Height);
        SetAutoRedraw(false);
        SetXAutoScale(false);
        SetYAutoScale(false);
        SetXAxisFormat(TMyAxisFormat::Log);
        SetXYMinMax(20, 20000, -18, 18);
        std::vector<double> x, y;
        for (int i = 0; i <= 600; ++i) {
            x.push_back(20 * std::pow(1000.0, i / 600.0));
            y.push_back(x.back() < 1000 ? -6 : 6);
        }
        FFTDraw(x.data(), y.data(), int(x.size()), 1, clRed, TMyPlotStyle(0));
        SetAutoRedraw(true);
        ResizePaintPage();
    }

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override { MouseDown1(Button, Shift, X, Y); }
    void MouseMove(TShiftState Shift, int X, int Y) override { MouseMove1(Shift, X, Y); }
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override { MouseUp1(Button, Shift, X, Y); }
};

// The red pixels of a picture, and the row of the lowest of them with the
// column where they end there: the foot of the step.
struct TStepTrace {
    QRect box;
    int footEnd = -1, footRow = -1;
};

inline TStepTrace FindStepTrace(const QImage &Image)
{
    TStepTrace t;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (Image.pixelColor(x, y) == Qt::red)
                t.box |= QRect(x, y, 1, 1);
    if (t.box.isEmpty())
        return t;
    t.footRow = t.box.bottom();
    for (int x = t.box.left(); x <= t.box.right(); ++x)
        if (Image.pixelColor(x, t.footRow) == Qt::red)
            t.footEnd = x;
    return t;
}
