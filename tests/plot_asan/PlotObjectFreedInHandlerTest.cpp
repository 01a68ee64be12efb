// A plot object freed by a handler that the plot runs for it (a click on
// one of its data points) or while it walks its objects (the selection
// leaving the others): the object leaves the plot at once, but its memory
// waits for the end of the event at the loop level where it was freed, as
// with Qt's deferred delete. So the handler may still read it after a
// question it asks in a loop of its own (the sanitizer build stops at a read
// of it freed), and it goes once the click is over. Freed where no handler
// runs, it goes at once. Points are found in the rendered picture by their
// colours; clicks come as a user's (on an X display through the server).
#include "QuestionClosedByTimer.h"
#include "ShownPlot.h"
#include "UserInput.h"
#include "XInput.h"
#include "gPlotDataView.h"
#include "gPlotMasterManager.h"
#include "gXYPlot.h"
#include "gXYPlotChannel.h"

#include "PumpEvents.h"

#include <QWindow>
#include <gtest/gtest.h>

#include <string>

namespace PlotObjectFreedInHandler {

int channelsGone = 0;

// A channel that counts its destruction.
struct TCountedChannel : TgXYPlotChannel {
    using TgXYPlotChannel::TgXYPlotChannel;
    ~TCountedChannel() override { ++channelsGone; }
};

enum class TAsks { Nothing, Form, MessageBox };

struct Row {
    const char *name;
    TAsks asks;
};

// An XY plot in select mode with two channels of counted class, red and
// blue, one marker each (red left, blue right).
struct FreedInHandler : ::testing::TestWithParam<Row> {
    TShownPlot<TgXYPlot> shown{500, 300};
    TgXYPlot *plot = shown.plot;

    void SetUp() override
    {
        channelsGone = 0;
        plot->Master()->SetChannelClass(&CreateChannelOf<TCountedChannel>);
        plot->DeleteChannel(0);
        plot->GetDataView(0)->SetGridShow(false);
        plot->SetSelectActive(true);
        const TColor colours[] = {clRed, clBlue};
        for (int i = 0; i < 2; ++i) {
            TgXYPlotChannel *c = plot->GetChannel(plot->AddChannel());
            c->SetColor(colours[i]);
            c->SetTraceVisible(false);
            c->SetMarkersVisible(true);
            c->AddXY(i == 0 ? 30 : 70, 50);
        }
        channelsGone = 0;
        ASSERT_TRUE(PumpUntil([this] { return plot->Widget()->isVisible(); })) << "the plot never showed";
        // A window manager places the window as it takes it in: the clicks
        // wait until the server gave it the focus, so that they land where it shows.
        QWidget *window = plot->Widget()->window();
        window->windowHandle()->requestActivate();
        ASSERT_TRUE(PumpUntil([window] { return window->isActiveWindow(); })) << "the form never took the activation";
        ASSERT_TRUE(!XInput::OnX() || XInput::WaitFocus(window)) << "the form never had the X server's focus";
    }
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The centre of the channel's marker as drawn; null when none shows.
    QPoint MarkerOf(TColor Colour)
    {
        const QRect box = BoxOf(shown.Shot(), Rgb(Colour));
        return box.isEmpty() ? QPoint() : box.center();
    }
    // A user's click at P of the plot.
    void ClickAt(QPoint P)
    {
        QWidget *w = plot->Widget();
        if (XInput::OnX()) {
            XInput::WaitPlaced(w->window());
            XInput::ClickAt(w->mapToGlobal(P));
        } else {
            UserInput::ClickAt(w->window(), w->mapTo(w->window(), P));
        }
    }
    static void Ask(TAsks Asks)
    {
        if (Asks != TAsks::Nothing)
            AskClosedByTimer(Asks == TAsks::MessageBox);
    }
};

// The click on the red point frees its channel; the handler asks, then reads
// the freed channel and works on the plot.
TEST_P(FreedInHandler, TheClickedPointsChannelOutlivesTheHandlerAndGoesAfterTheClick)
{
    const QPoint red = MarkerOf(clRed);
    ASSERT_FALSE(red.isNull()) << "the red point does not show";
    bool clicked = false;
    int goneInHandler = -1, countAfter = -1;
    QString name;
    plot->OnClickDataPoint = [&](TObject *, int Channel, int) {
        clicked = true;
        TgXYPlotChannel *c = plot->GetChannel(Channel);
        plot->DeleteChannel(Channel);
        Ask(GetParam().asks);
        name = c->Name();
        c->SetColor(clGreen); // reaches no plot any more
        goneInHandler = channelsGone;
        countAfter = plot->ChannelCount();
        plot->Repaint();
    };
    ClickAt(red);
    ASSERT_TRUE(PumpUntil([&] { return clicked && channelsGone == 1; }))
        << (clicked ? "the freed channel never went" : "the click never reached the point");
    EXPECT_EQ(goneInHandler, 0) << "the channel went inside the handler";
    EXPECT_EQ(name, "Channel 1");
    EXPECT_EQ(countAfter, 1);
    EXPECT_TRUE(MarkerOf(clRed).isNull()) << "the freed channel still draws";
    EXPECT_FALSE(MarkerOf(clBlue).isNull());

    // The plot takes the next click (soon after the first: a double click).
    int clicks = 0;
    plot->OnClickDataPoint = plot->OnDblClickDataPoint = [&](TObject *, int, int) { ++clicks; };
    ClickAt(MarkerOf(clBlue));
    EXPECT_TRUE(PumpUntil([&] { return clicks == 1; })) << "the next click never reached the plot";
}

// The red channel selected, a click on the blue point: the walk that takes
// the selection from the others reaches the red one's lost-focus handler,
// which frees it and asks. The blue channel ends selected.
TEST_P(FreedInHandler, AChannelFreedWhileThePlotWalksItsObjectsGoesAfterTheClick)
{
    ClickAt(MarkerOf(clRed));
    ASSERT_TRUE(PumpUntil([&] { return plot->GetChannel(0)->UserSelected(); })) << "the red channel never selected";
    const QPoint blue = MarkerOf(clBlue);
    int lost = 0, goneInHandler = -1;
    QString name;
    plot->OnLostFocusChannel = [&](TObject *, int Index) {
        if (lost++ > 0)
            return;
        TgXYPlotChannel *c = plot->GetChannel(Index);
        plot->DeleteChannel(Index);
        Ask(GetParam().asks);
        name = c->Name();
        goneInHandler = channelsGone;
    };
    ClickAt(blue);
    ASSERT_TRUE(PumpUntil([&] { return lost > 0 && channelsGone == 1; }))
        << (lost > 0 ? "the freed channel never went" : "the selection never left the red channel");
    EXPECT_EQ(goneInHandler, 0) << "the channel went inside the handler";
    EXPECT_EQ(name, "Channel 1");
    ASSERT_EQ(plot->ChannelCount(), 1);
    EXPECT_TRUE(plot->GetChannel(0)->UserSelected());
}

const Row kRows[] = {{"AsksNothing", TAsks::Nothing}, {"AsksInAForm", TAsks::Form}, {"AsksInABox", TAsks::MessageBox}};

INSTANTIATE_TEST_SUITE_P(Plot, FreedInHandler, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row> &info) { return std::string(info.param.name); });

// With no handler running, a free takes the memory at once.
TEST(FreedOutsideHandlers, AChannelGoesAtOnce)
{
    TShownPlot<TgXYPlot> shown{300, 200};
    shown.plot->Master()->SetChannelClass(&CreateChannelOf<TCountedChannel>);
    shown.plot->AddChannel();
    channelsGone = 0;
    shown.plot->DeleteChannel(1);
    EXPECT_EQ(channelsGone, 1);
}

} // namespace PlotObjectFreedInHandler
