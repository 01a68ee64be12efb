// Mouse navigation of the response plot wired to its mouse input as a caller
// wires it, driven by mouse events through its window at places found in the
// rendered picture.
#include "WiredResponsePlot.h"

#include <QCursor>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

TEST(NavigationInput, ACtrlDragEndingWhereItBeganLeavesAViewThatPans)
{
    QCursor::setPos(-1000, -1000);
    TWiredPlotForm shown;
    TWiredResponsePlot *plot = shown.plot;
    QWidget *widget = shown.form.Widget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget->window()));
    QWindow *window = widget->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const auto in = [widget](QPoint At) { return widget->mapTo(widget->window(), At); };
    const auto keys = [](bool Ctrl) { return Ctrl ? Qt::ControlModifier : Qt::NoModifier; };
    ZoomToNoWidthThenPan(
        *plot, {[&](QPoint At) { QTest::mouseMove(window, in(At)); },
                [&](QPoint At, bool Ctrl) { QTest::mousePress(window, Qt::LeftButton, keys(Ctrl), in(At)); },
                [&](QPoint At, bool Ctrl) { QTest::mouseRelease(window, Qt::LeftButton, keys(Ctrl), in(At)); },
                [&] { return FindStepTrace(plot->PaintToImage()); }});
}

} // namespace
