// The response plot's mouse navigation, wired to its mouse input as a caller
// wires it, driven through the X server (xdotool's XTEST events: the Ctrl key
// held as a user holds it) at places found in what the screen shows.
#include "OnScreen.h"
#include "WiredResponsePlot.h"
#include "XInput.h"

#include <gtest/gtest.h>

namespace {

TEST(ResponsePlotOnScreen, ACtrlDragEndingWhereItBeganLeavesAViewThatPans)
{
    TWiredPlotForm shown;
    TWiredResponsePlot *plot = shown.plot;
    QWidget *widget = shown.form.Widget();
    ASSERT_TRUE(WaitExposed(widget));
    const auto x = [](const QStringList &Arguments) { XInput::RunBeside(QStringLiteral("xdotool"), Arguments); };
    // The trace as the screen shows it, once the screen has caught up with
    // the plot's own picture of it.
    const auto seen = [&] {
        const QImage drawn = plot->PaintToImage();
        const TStepTrace own = FindStepTrace(drawn);
        TStepTrace shown;
        PumpUntil([&] {
            shown = FindStepTrace(ScreenShot(widget).copy(QRect(AreaOnScreen(widget).topLeft(), drawn.size())));
            return shown.box == own.box && shown.footEnd == own.footEnd;
        });
        return shown;
    };
    ZoomToNoWidthThenPan(*plot, {[&](QPoint At) {
                                     const QPoint g = widget->mapToGlobal(At);
                                     x({"mousemove", QString::number(g.x()), QString::number(g.y())});
                                 },
                                 [&](QPoint, bool Ctrl) {
                                     x(Ctrl ? QStringList{"keydown", "ctrl", "mousedown", "1"}
                                            : QStringList{"mousedown", "1"});
                                 },
                                 [&](QPoint, bool Ctrl) {
                                     x(Ctrl ? QStringList{"mouseup", "1", "keyup", "ctrl"} : QStringList{"mouseup", "1"});
                                 },
                                 seen});
}

} // namespace
