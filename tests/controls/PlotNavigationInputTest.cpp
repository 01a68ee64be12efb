// Mouse navigation of the response plot wired to its mouse input as a caller
// wires it, driven by mouse events through its window at places found in the
// rendered picture.
#include "Form.h"
#include "PumpEvents.h"
#include "WiredResponsePlot.h"

#include <QCursor>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

struct NavigationInput : ::testing::Test {
    TForm form{nullptr};
    TWiredResponsePlot *plot = nullptr;
    QWindow *window = nullptr;

    void SetUp() override
    {
        form.SetBounds(0, 0, 720, 275);
        plot = new TWiredResponsePlot(&form, 700, 255);
        plot->SetParent(&form);
        QCursor::setPos(-1000, -1000);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()->window()));
        window = form.Widget()->window()->windowHandle();
        ASSERT_NE(window, nullptr);
    }
    TStepTrace Trace() { return FindStepTrace(plot->PaintToImage()); }
    QPoint InWindow(QPoint At) { return form.Widget()->mapTo(form.Widget()->window(), At); }
    void Press(QPoint At, Qt::KeyboardModifiers Keys)
    {
        QTest::mouseMove(window, InWindow(At));
        QTest::mousePress(window, Qt::LeftButton, Keys, InWindow(At));
    }
    void MoveTo(QPoint At) { QTest::mouseMove(window, InWindow(At)); }
    void Release(QPoint At, Qt::KeyboardModifiers Keys)
    {
        QTest::mouseRelease(window, Qt::LeftButton, Keys, InWindow(At));
    }
};

// A Ctrl-drag that ends where it began leaves no width to zoom to: the view
// is widened to a decade and still draws the trace, and a pan after it moves
// the view with the mouse.
TEST_F(NavigationInput, ACtrlDragEndingWhereItBeganLeavesAViewThatPans)
{
    const TStepTrace before = Trace();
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
    EXPECT_NEAR(plot->XMax() / plot->XMin(), 10, 1e-9);

    const TStepTrace zoomed = Trace();
    ASSERT_GE(zoomed.footEnd, 0) << "no trace drawn";
    ASSERT_GT(zoomed.footEnd, zoomed.box.left() + 60);
    const double xmin = plot->XMin();
    const QPoint from(zoomed.footEnd - 50, zoomed.footRow - 20);
    Press(from, Qt::NoModifier);
    MoveTo(from + QPoint(40, 0));
    Release(from + QPoint(40, 0), Qt::NoModifier);
    EXPECT_LT(plot->XMin(), xmin);
    EXPECT_NEAR(Trace().footEnd, zoomed.footEnd + 40, 2) << "the step moves with the mouse";
}

} // namespace
