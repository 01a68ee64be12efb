// Mouse navigation of the response plot wired to its mouse input as a caller
// wires it, driven by mouse events through its window at places found in the
// rendered picture.
#include "Form.h"
#include "PlotFixture.h"
#include "PumpEvents.h"

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QWindow>

namespace {

class TWiredPlot : public LMyFFTDrawHpLp6dB {
public:
    using LMyFFTDrawHpLp6dB::LMyFFTDrawHpLp6dB;

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override { MouseDown1(Button, Shift, X, Y); }
    void MouseMove(TShiftState Shift, int X, int Y) override { MouseMove1(Shift, X, Y); }
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override { MouseUp1(Button, Shift, X, Y); }
};

// The red pixels of the picture, and the column where the lowest of them
// ends: the foot of the trace's step.
struct Trace {
    QRect box;
    int footEnd = -1, footRow = -1;
};

Trace FindTrace(const QImage &Image)
{
    Trace t;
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

// A log X axis of 20 Hz to 20 kHz on the response plot of a shown form; the
// trace steps from -6 dB up to +6 dB at 1 kHz.
struct NavigationInput : ::testing::Test {
    TForm form{nullptr};
    TWiredPlot *plot = nullptr;
    QWindow *window = nullptr;

    void SetUp() override
    {
        form.SetBounds(0, 0, 720, 275);
        plot = new TWiredPlot(&form);
        plot->SetParent(&form);
        PlotFixture::MainWindowSettings(*plot, 700, 255);
        plot->SetXAxisFormat(TMyAxisFormat::Log);
        plot->SetXYMinMax(20, 20000, -18, 18);
        std::vector<double> x, y;
        for (int i = 0; i <= 600; ++i) {
            x.push_back(20 * std::pow(1000.0, i / 600.0));
            y.push_back(x.back() < 1000 ? -6 : 6);
        }
        plot->FFTDraw(x.data(), y.data(), int(x.size()), 1, clRed, TMyPlotStyle(0));
        QCursor::setPos(-1000, -1000);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()->window()));
        window = form.Widget()->window()->windowHandle();
        ASSERT_NE(window, nullptr);
    }
    QImage Shot() { return plot->PaintToImage(); }
    QPoint InWindow(QPoint At) { return form.Widget()->mapTo(form.Widget()->window(), At); }
    void Press(QPoint At, Qt::KeyboardModifiers Keys)
    {
        QTest::mouseMove(window, InWindow(At));
        QTest::mousePress(window, Qt::LeftButton, Keys, InWindow(At));
    }
    void MoveTo(QPoint At) { QTest::mouseMove(window, InWindow(At)); }
    void Release(QPoint At, Qt::KeyboardModifiers Keys) { QTest::mouseRelease(window, Qt::LeftButton, Keys, InWindow(At)); }
};

// A Ctrl-drag that ends where it began leaves no width to zoom to: the view
// is widened to a decade and still draws the trace, and a pan after it moves
// the view with the mouse.
TEST_F(NavigationInput, ACtrlDragEndingWhereItBeganLeavesAViewThatPans)
{
    const Trace before = FindTrace(Shot());
    ASSERT_GT(before.box.width(), 400);
    ASSERT_GT(before.footEnd, before.box.left() + 50);
    // Just left of the step and a row below its foot: -6 dB lies within
    // the decibel the zoom keeps.
    const QPoint at(before.footEnd - 40, before.footRow + 1);
    Press(at, Qt::ControlModifier);
    MoveTo(at + QPoint(60, 30));
    MoveTo(at);
    Release(at, Qt::ControlModifier);
    ASSERT_TRUE(PumpUntil([&] { return plot->ZoomRect() == nullptr; }));
    EXPECT_LT(plot->XMin(), plot->XMax());
    EXPECT_NEAR(plot->XMax() / plot->XMin(), 10, 1e-9);

    const Trace zoomed = FindTrace(Shot());
    ASSERT_GE(zoomed.footEnd, 0) << "no trace drawn";
    ASSERT_GT(zoomed.footEnd, zoomed.box.left() + 60);
    const double xmin = plot->XMin();
    const QPoint from(zoomed.footEnd - 50, zoomed.footRow - 20);
    Press(from, Qt::NoModifier);
    MoveTo(from + QPoint(40, 0));
    Release(from + QPoint(40, 0), Qt::NoModifier);
    const Trace panned = FindTrace(Shot());
    EXPECT_LT(plot->XMin(), xmin);
    EXPECT_NEAR(panned.footEnd, zoomed.footEnd + 40, 2);
}

} // namespace
