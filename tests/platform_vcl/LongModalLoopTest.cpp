// A modal form left open while its timer makes and frees 10 000 windows
// (Release, caFree, delete, a window's own button deleting it): each goes
// while the loop still runs, so the live widgets and the resident memory stay
// bounded until the form closes. Opened by a user's click, on an X display
// through the server.
#include "LongModalLoop.h"
#include "XInput.h"

#include "PumpEvents.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

TEST(LongModalLoop, WhatIsFreedWhileTheLoopRunsGoesBeforeItEnds)
{
    const int frees = 10000;
    // On an X display each window shown costs round trips to the server: the
    // windows stay unshown there, offscreen they show.
    LongModalLoop::TScene scene(frees, 10, !XInput::OnX());
    QWidget *window = scene.Main().WindowWidget();
    ASSERT_TRUE(PumpUntil([window] { return window->isVisible(); })) << "the main window never showed";
    ASSERT_TRUE(XInput::UserClick(scene.OpenButton())) << "the open button does not show where the server shows it";
    ASSERT_TRUE(PumpUntil([&] { return scene.Figures().opened; }, 30000)) << "the click never opened the modal form";
    ASSERT_TRUE(PumpUntil([&] { return scene.Figures().ended; }, 240000))
        << "the modal form did not end; frees done: " << scene.Figures().frees;
    const LongModalLoop::TFigures &f = scene.Figures();
    EXPECT_EQ(f.frees, frees);
    // Two ticks' windows wait at most (made, and freed in the tick before):
    // a window is 8 widgets or so.
    EXPECT_LT(f.widgetsMost, f.widgetsBefore + 400) << "live widgets grew from " << f.widgetsBefore;
    if (f.residentFirstKb > 0) {
        EXPECT_LT(f.residentMostKb - f.residentFirstKb, 40 * 1024)
            << "resident memory grew from " << f.residentFirstKb << " kB to " << f.residentMostKb << " kB";
    }
    std::fprintf(stderr, "frees %d, widgets %d before, %d at most; resident %ld kB at 500 frees, %ld kB at most\n",
                 f.frees, f.widgetsBefore, f.widgetsMost, f.residentFirstKb, f.residentMostKb);
}

} // namespace
