// The layout viewer, in the property editor and on a form of its own, while
// the user drags or resizes a block: a timer of the program removes the
// block dragged, the block dragged over or the block resized, or frees the
// plot. The release after it touches nothing freed (the sanitizer stops the
// case otherwise) and drops nothing, and the viewer takes the next drag (one
// on a plot that went shows nothing and takes another plot).
#include "PlotEditorLayoutFixture.h"
#include "Timer.h"
#include "gPlotLabel.h"
#include "gPlotXAxis.h"

#include "PumpEvents.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

namespace {

enum THost { hEditor, hOwnForm };
const char *const HostNames[] = {"InTheEditor", "OnItsOwnForm"};
enum TGoing { gDragged, gDraggedOver, gResized, gPlot };
const char *const GoingNames[] = {"TheBlockDragged", "TheBlockDraggedOver", "TheBlockResized", "ThePlot"};

constexpr QRgb Black = 0x000000, White = 0xFFFFFF;

// Along the row at Y: the first and the last black pixel, the outline's
// ends of the blocks in that band.
std::pair<int, int> OutlineEnds(const QImage &Shot, int Y)
{
    int first = -1, last = -1;
    for (int x = 0; x < Shot.width(); ++x)
        if ((Shot.pixel(x, Y) & 0xFFFFFF) == Black) {
            if (first < 0)
                first = x;
            last = x;
        }
    return {first, last};
}

class LayoutViewerLifetime : public PlotEditorLayout, public testing::WithParamInterface<std::tuple<THost, TGoing>> {
protected:
    TForm ownForm{nullptr};
    int changes = 0;
    QPointer<QWidget> widget;

    // The viewer shown in the editor's Layout tab, or on a form of its own
    // on the plot's layout.
    void ShowViewer(THost Host)
    {
        if (Host == hEditor) {
            OpenLayout();
            widget = viewer->Widget();
            return;
        }
        ownForm.SetBounds(0, 0, 500, 380);
        viewer = new TgPlotLayoutViewer(&ownForm);
        viewer->SetParent(&ownForm);
        viewer->SetBounds(0, 0, 480, 360);
        viewer->SetLayoutManager(plot->LayoutManager());
        viewer->SetMaster(plot->Master());
        viewer->SetTranslationManager(plot->GetTranslationManager());
        viewer->OnChange = [this](TObject *) { ++changes; };
        ownForm.Show();
        widget = viewer->Widget();
    }
    QImage Seen() const { return Shot(viewer); }
    // Each step only while the viewer's window is there (the editor goes
    // with the plot).
    void MoveHeld(QPoint At)
    {
        if (widget)
            Move(widget, At, Qt::LeftButton);
    }
    void Press(QPoint At)
    {
        if (!widget)
            return;
        Move(widget, At);
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, At);
    }
    void Release(QPoint At)
    {
        if (widget)
            QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, At);
    }
    // Action run by a timer of the program's, once, while the event loop runs.
    void OnTimer(const std::function<void()> &Action)
    {
        auto *timer = new TTimer(&ownForm);
        timer->SetInterval(1);
        bool fired = false;
        timer->OnTimer = [&fired, timer, Action](TObject *) {
            timer->SetEnabled(false);
            fired = true;
            Action();
        };
        timer->SetEnabled(true);
        EXPECT_TRUE(PumpUntil([&] { return fired; }));
    }
    // The title dragged onto the middle of the legend's band: it turns to
    // stand beside the data view.
    void DragTheTitleOntoTheLegend(TgPlotComponent *Plot)
    {
        const Blocks b = FindBlocks(Seen());
        ASSERT_GE(b.down.size(), 3u);
        ASSERT_EQ(b.across.size(), 3u);
        Press(b.down[1]);
        MoveHeld(b.across[2]);
        Release(b.across[2]);
        EXPECT_FALSE(Plot->GetLabel(0)->Horizontal());
    }
};

TEST_P(LayoutViewerLifetime, ARemovalMidDragTouchesNothingFreedAndTheViewerWorksOn)
{
    const auto [host, going] = GetParam();
    if (going == gDraggedOver) {
        // A second X axis shares the first one's band, each on half of it.
        plot->AddXAxis();
        plot->GetXAxis(0)->SetStartStopPercent(0, 50);
        plot->GetXAxis(1)->SetStartStopPercent(50, 100);
        TgPlotLayoutManager *layout = plot->LayoutManager();
        layout->RemoveZOrder(plot->GetXAxis(1));
        layout->InsertZOrder(plot->GetXAxis(1), plot->GetXAxis(0)->ZOrder(), iidMerge);
    }
    ShowViewer(host);
    const QImage before = Seen();
    const Blocks b = FindBlocks(before);
    // Toolbar, title, data view, and the X axis band last (its name may
    // part its block in two).
    ASSERT_GE(b.down.size(), 4u);
    const QPoint xBand = b.down.back();
    const auto [xLeft, xRight] = OutlineEnds(before, xBand.y());
    ASSERT_GT(xRight - xLeft, 100);

    const std::function<void()> remove = [this, host = host, going = going] {
        if (going == gPlot) {
            delete std::exchange(plot, nullptr);
            editor = nullptr;
            if (host == hEditor)
                viewer = nullptr; // its window goes once the timer's event is over
        } else {
            plot->DeleteXAxis(going == gDraggedOver ? 1 : 0);
        }
    };
    if (going == gResized) {
        // The X axis's right end, found by the hover, dragged leftwards.
        const QPoint grip(xRight - 2, xBand.y());
        Press(grip);
        MoveHeld(grip - QPoint(20, 0));
        OnTimer(remove);
        MoveHeld(grip - QPoint(40, 0));
        Release(grip - QPoint(40, 0));
    } else if (going == gDraggedOver) {
        // The first axis held over the second, then the second goes: the
        // viewer repaints and the button comes up where it was.
        const QPoint first(xLeft + (xRight - xLeft) / 4, xBand.y());
        const QPoint second(xLeft + (xRight - xLeft) * 3 / 4, xBand.y());
        Press(first);
        MoveHeld(second);
        OnTimer(remove);
        if (viewer)
            Seen();
        Release(second);
    } else {
        // The X axis dragged towards the title's band.
        Press(xBand);
        MoveHeld(b.down[2]);
        OnTimer(remove);
        MoveHeld(b.down[1]);
        if (viewer)
            Seen();
        Release(b.down[1]);
    }
    EXPECT_TRUE(PumpUntil([&, host = host, going = going] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return host == hOwnForm || going != gPlot || widget.isNull();
    })) << "the editor stayed without its plot";
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
    EXPECT_EQ(changes, 0) << "a drop after the removal";

    if (going != gPlot) {
        EXPECT_TRUE(plot->GetLabel(0)->Horizontal());
        DragTheTitleOntoTheLegend(plot);
    } else if (host == hOwnForm) {
        // Nothing of the plot that went is shown; another plot's layout is.
        const QImage empty = Seen();
        EXPECT_EQ(empty.pixel(empty.width() / 2, empty.height() / 2) & 0xFFFFFF, White);
        TgXYPlot other(nullptr);
        viewer->SetLayoutManager(other.LayoutManager());
        viewer->SetMaster(other.Master());
        viewer->SetTranslationManager(other.GetTranslationManager());
        DragTheTitleOntoTheLegend(&other);
        EXPECT_EQ(changes, 1);
        viewer->SetLayoutManager(nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    HostsByRemovals, LayoutViewerLifetime,
    testing::Combine(testing::Values(hEditor, hOwnForm), testing::Values(gDragged, gDraggedOver, gResized, gPlot)),
    [](const testing::TestParamInfo<LayoutViewerLifetime::ParamType> &Info) {
        return std::string(HostNames[std::get<0>(Info.param)]) + "_Removes" + GoingNames[std::get<1>(Info.param)];
    });

} // namespace
