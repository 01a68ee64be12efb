// A mouse move over the data view of a plot whose data cursors show: the
// hit test, the cursor shape asked of the object under the mouse (the
// plot's handler looked up for it) and the object's move. A fixed count of
// moves, so that an instruction count (callgrind) compares builds.
#include <benchmark/benchmark.h>

#include "gPlotDataCursor.h"
#include "gPlotDataView.h"
#include "gXYPlot.h"

namespace {

void BM_MouseMoveOverVisibleCursors(benchmark::State &state)
{
    TgXYPlot plot(nullptr);
    plot.SetBounds(0, 0, 800, 600);
    for (int c = 0; c < 4; ++c) {
        TgPlotChannelCustom *channel = c == 0 ? plot.GetChannel(0) : plot.GetChannel(plot.AddChannel());
        for (int x = 0; x <= 100; ++x)
            channel->AddXY(x, x * 0.5 + c * 10);
    }
    for (int i = 0; i < 4; ++i) {
        TgPlotDataCursor *cursor = i == 0 ? plot.GetDataCursor(0) : plot.GetDataCursor(plot.AddDataCursor());
        cursor->SetChannelName(plot.GetChannel(i)->Name());
        cursor->SetPointer1Position(10 + i * 20);
        cursor->SetVisible(true);
    }
    plot.ReCalcLayout();
    // A point of the data view between the cursors' pointers.
    const TRect view = plot.GetDataView(0)->DrawRect();
    const int x = view.Left + (view.Right - view.Left) * 20 / 100, y = (view.Top + view.Bottom) / 2;
    int step = 0;
    for (auto _ : state) {
        plot.MouseMove({}, x + (step & 1), y);
        ++step;
    }
    state.SetLabel("mouse move over the data view, 4 data cursors shown");
}
BENCHMARK(BM_MouseMoveOverVisibleCursors)->Unit(benchmark::kMicrosecond)->Iterations(20000);

} // namespace
