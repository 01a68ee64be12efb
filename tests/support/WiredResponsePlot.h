#pragma once
// The response plot with its mouse navigation wired to its own mouse input,
// as a caller wires it: a log X axis of 20 Hz to 20 kHz, -18 to 18 dB, and a
// red trace that steps from -6 dB up to +6 dB at 1 kHz; that step as a
// picture of the plot shows it; and what a user does with it, whichever way
// the input comes.
#include "Form.h"
#include "LMyFFTDrawHpLp6dB.h"
#include "PumpEvents.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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

// The plot alone on a form that shows.
struct TWiredPlotForm {
    TForm form{nullptr};
    TWiredResponsePlot *plot = new TWiredResponsePlot(&form, 700, 255);
    TWiredPlotForm()
    {
        form.SetBounds(0, 0, 720, 275);
        plot->SetParent(&form);
        form.Show();
    }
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

// The way a test's input reaches the plot (each call one mouse event, at a
// point of the plot), and the step as its user sees it.
struct TPlotInput {
    std::function<void(QPoint)> Move;
    std::function<void(QPoint, bool Ctrl)> Press, Release;
    std::function<TStepTrace()> Seen;
};

// A Ctrl-drag that ends where it began leaves no width to zoom to: the view
// is widened to a decade and still draws the trace, and a pan after it moves
// the view with the mouse. Each event is waited for until the plot has
// handled it.
inline void ZoomToNoWidthThenPan(TWiredResponsePlot &Plot, const TPlotInput &Input)
{
    int handled = 0;
    Plot.OnMouseDown = [&](TObject *, TMouseButton, TShiftState, int, int) { ++handled; };
    Plot.OnMouseMove = [&](TObject *, TShiftState, int, int) { ++handled; };
    Plot.OnMouseUp = [&](TObject *, TMouseButton, TShiftState, int, int) { ++handled; };
    const auto give = [&](const std::function<void()> &Event) {
        const int before = handled;
        Event();
        return PumpUntil([&] { return handled > before; });
    };
    const TStepTrace before = Input.Seen();
    ASSERT_GT(before.box.width(), 400);
    ASSERT_GT(before.footEnd, before.box.left() + 50);
    // Just left of the step and a row below its foot: -6 dB lies within
    // the decibel the zoom keeps.
    const QPoint at(before.footEnd - 40, before.footRow + 1);
    ASSERT_TRUE(give([&] { Input.Move(at); }));
    ASSERT_TRUE(give([&] { Input.Press(at, true); }));
    ASSERT_NE(Plot.ZoomRect(), nullptr) << "no zoom started";
    ASSERT_TRUE(give([&] { Input.Move(at + QPoint(60, 30)); }));
    ASSERT_TRUE(give([&] { Input.Move(at); }));
    ASSERT_TRUE(give([&] { Input.Release(at, true); }));
    ASSERT_EQ(Plot.ZoomRect(), nullptr) << "the zoom did not end";
    EXPECT_NEAR(Plot.XMax() / Plot.XMin(), 10, 1e-9);

    const TStepTrace zoomed = Input.Seen();
    ASSERT_GE(zoomed.footEnd, 0) << "no trace drawn";
    ASSERT_GT(zoomed.footEnd, zoomed.box.left() + 60);
    const double xmin = Plot.XMin();
    const QPoint from(zoomed.footEnd - 50, zoomed.footRow - 20), to = from + QPoint(40, 0);
    ASSERT_TRUE(give([&] { Input.Move(from); }));
    ASSERT_TRUE(give([&] { Input.Press(from, false); }));
    ASSERT_TRUE(give([&] { Input.Move(to); }));
    ASSERT_TRUE(give([&] { Input.Release(to, false); }));
    EXPECT_LT(Plot.XMin(), xmin);
    EXPECT_NEAR(Input.Seen().footEnd, zoomed.footEnd + 40, 2) << "the step moves with the mouse";
}
