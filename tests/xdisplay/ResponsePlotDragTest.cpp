// The response plot's mouse navigation, wired to its mouse input as a caller
// wires it, driven through the X server (xdotool's XTEST events: the Ctrl key
// held as a user holds it) at places found in what the screen shows.
#include "Form.h"
#include "OnScreen.h"
#include "WiredResponsePlot.h"
#include "XInput.h"

#include <gtest/gtest.h>

namespace {

struct ResponsePlotOnScreen : ::testing::Test {
    TForm form{nullptr};
    TWiredResponsePlot *plot = nullptr;

    void SetUp() override
    {
        form.SetBounds(0, 0, 720, 275);
        plot = new TWiredResponsePlot(&form, 700, 255);
        plot->SetParent(&form);
        form.Show();
        ASSERT_TRUE(WaitExposed(form.Widget()));
    }
    // The trace as the screen shows it, once the screen has caught up with
    // the plot's own picture of it.
    TStepTrace ShownTrace()
    {
        const TStepTrace drawn = FindStepTrace(plot->PaintToImage());
        const QRect area(AreaOnScreen(form.Widget()).topLeft(), plot->PaintToImage().size());
        TStepTrace shown;
        PumpUntil([&] {
            shown = FindStepTrace(ScreenShot(form.Widget()).copy(area));
            return shown.box == drawn.box && shown.footEnd == drawn.footEnd;
        });
        return shown;
    }
    void X(const QStringList &Arguments) { XInput::RunBeside(QStringLiteral("xdotool"), Arguments); }
    QStringList At(QPoint P)
    {
        const QPoint g = form.Widget()->mapToGlobal(P);
        return {QStringLiteral("mousemove"), QString::number(g.x()), QString::number(g.y())};
    }
};

// A Ctrl-drag that ends where it began leaves no width to zoom to: the view
// is widened to a decade and still draws the trace, and a pan after it moves
// the view with the mouse.
TEST_F(ResponsePlotOnScreen, ACtrlDragEndingWhereItBeganLeavesAViewThatPans)
{
    const TStepTrace before = ShownTrace();
    ASSERT_GT(before.box.width(), 400);
    ASSERT_GT(before.footEnd, before.box.left() + 50);
    const QPoint at(before.footEnd - 40, before.footRow + 1);
    X(At(at));
    X({"keydown", "ctrl", "mousedown", "1"});
    ASSERT_TRUE(PumpUntil([&] { return plot->ZoomRect() != nullptr; })) << "the zoom did not start";
    X(At(at + QPoint(60, 30)));
    ASSERT_TRUE(PumpUntil([&] { return plot->ZoomRect() && plot->ZoomRect()->Width() == 60; }));
    X(At(at));
    ASSERT_TRUE(PumpUntil([&] { return plot->ZoomRect() && plot->ZoomRect()->Width() == 0; }));
    X({"mouseup", "1", "keyup", "ctrl"});
    ASSERT_TRUE(PumpUntil([&] { return plot->ZoomRect() == nullptr; })) << "the zoom did not end";
    EXPECT_NEAR(plot->XMax() / plot->XMin(), 10, 1e-9);

    const TStepTrace zoomed = ShownTrace();
    ASSERT_GE(zoomed.footEnd, 0) << "no trace shown";
    ASSERT_GT(zoomed.footEnd, zoomed.box.left() + 60);
    const double xmin = plot->XMin();
    const QPoint from(zoomed.footEnd - 50, zoomed.footRow - 20);
    X(At(from));
    X({"mousedown", "1"});
    X(At(from + QPoint(40, 0)));
    ASSERT_TRUE(PumpUntil([&] { return plot->XMin() != xmin; })) << "the pan did not move the view";
    X({"mouseup", "1"});
    EXPECT_LT(plot->XMin(), xmin);
    EXPECT_NEAR(ShownTrace().footEnd, zoomed.footEnd + 40, 2) << "the step moves with the mouse";
}

} // namespace
