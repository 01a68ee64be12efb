// Handlers the paint raises (the data cursor's readings, the axes' labels)
// that free another object than their own, or call back into the plot (a
// properties or data load, a clear, a removal, new points, a zoom, a
// repaint): the paint reads nothing that went (the sanitizer stops the case
// at a read of freed memory), and the plot paints what it then holds.
#include "ShownPlot.h"

#include "gPlot.h"
#include "gPlotChannelCustom.h"
#include "gPlotDataCursor.h"
#include "gPlotDataView.h"
#include "gXYPlot.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

namespace {

const TColor kView = clNavy;
const TColor kTrace = clFuchsia;

// A plot as the cases paint it: the data view of one colour, two channels of
// points across it, the data cursor shown on the second. On a strip chart it
// reads X only, so that the Y axis's labels are first asked for by the
// layout; on an XY plot both.
void Prepare(TgPlotComponent &Plot)
{
    Plot.GetDataView(0)->SetBackgroundTransparent(false);
    Plot.GetDataView(0)->SetBackgroundColor(kView);
    if (Plot.ChannelCount() < 2)
        Plot.AddChannel();
    for (int c = 0; c < 2; ++c) {
        TgPlotChannelCustom *channel = Plot.GetChannel(c);
        channel->SetColor(kTrace);
        channel->Clear();
        for (int x = 0; x <= 100; x += 5)
            channel->AddXY(x, x * 0.5 + 20 * c + 10);
    }
    TgPlotDataCursor *cursor = Plot.GetDataCursor(0);
    cursor->SetChannelName(Plot.GetChannel(1)->Name());
    cursor->SetStyle(dynamic_cast<TgPlot *>(&Plot) ? ipcsValueX : ipcsValueXY);
    cursor->SetPointer1Position(40);
    cursor->SetVisible(true);
}

// A plot of each kind, shown as the user sees it.
struct TPlotKind {
    const char *Name;
    std::function<QImage(const std::function<void(TgPlotComponent &)> &Case)> Run;
};

template <class P>
QImage RunOn(const std::function<void(TgPlotComponent &)> &Case)
{
    TShownPlot<P> shown;
    Prepare(*shown.plot);
    Case(*shown.plot);
    return shown.Shot();
}

const TPlotKind PlotKinds[] = {{"XYPlot", RunOn<TgXYPlot>}, {"StripChart", RunOn<TgPlot>}};

// The files a handler loads: saved from a plot of the same kind as built.
template <class P>
QString SavedFile(bool Data)
{
    static QTemporaryDir dir;
    const QString file = dir.filePath(QString::fromLatin1(typeid(P).name()) + (Data ? "data.txt" : "plot.prs"));
    P saved(nullptr);
    Prepare(saved);
    if (Data)
        saved.SaveDataToFile(file);
    else
        saved.SavePropertiesToFile(file);
    return file;
}

QString SavedFileFor(TgPlotComponent &Plot, bool Data)
{
    return dynamic_cast<TgPlot *>(&Plot) ? SavedFile<TgPlot>(Data) : SavedFile<TgXYPlot>(Data);
}

// What a handler does with the plot that raised it.
struct TCallBack {
    const char *Name;
    std::function<void(TgPlotComponent &)> Call;
};

const TCallBack CallBacks[] = {
    {"LoadProperties", [](TgPlotComponent &P) { P.LoadPropertiesFromFile(SavedFileFor(P, false)); }},
    {"LoadData", [](TgPlotComponent &P) { P.LoadDataFromFile(SavedFileFor(P, true), true); }},
    {"ClearAllData", [](TgPlotComponent &P) { P.ClearAllData(); }},
    {"AddXY", [](TgPlotComponent &P) { P.GetChannel(0)->AddXY(101, 5); }},
    {"ZoomToFit", [](TgPlotComponent &P) { P.GetYAxis(0)->ZoomToFit(); }},
    {"Repaint", [](TgPlotComponent &P) { P.Repaint(); }},
    {"DeleteTheCursorsChannel", [](TgPlotComponent &P) { P.DeleteChannel(1); }},
    {"RemoveAllChannels", [](TgPlotComponent &P) { P.RemoveAllChannels(); }},
    {"RemoveAllYAxes", [](TgPlotComponent &P) { P.RemoveAllYAxes(); }},
    {"RemoveAllXAxes", [](TgPlotComponent &P) { P.RemoveAllXAxes(); }},
    {"DeleteDataCursor", [](TgPlotComponent &P) { P.DeleteDataCursor(0); }},
};

// A handler of the paint's, set to run Call once.
struct THandlerKind {
    const char *Name;
    std::function<void(TgPlotComponent &, const std::function<void()> &Once)> Set;
};

const THandlerKind HandlerKinds[] = {
    {"OnDataCursorChange",
     [](TgPlotComponent &P, const std::function<void()> &Once) { P.OnDataCursorChange = [Once](TObject *, int) { Once(); }; }},
    {"OnBeforeDataCursorUpdate",
     [](TgPlotComponent &P, const std::function<void()> &Once) {
         P.OnBeforeDataCursorUpdate = [Once](TObject *, int) { Once(); };
     }},
    {"OnYAxisCustomizeLabel",
     [](TgPlotComponent &P, const std::function<void()> &Once) {
         P.OnYAxisCustomizeLabel = [Once](TObject *, int, double, QString &) { Once(); };
     }},
    {"OnXAxisCustomizeLabel",
     [](TgPlotComponent &P, const std::function<void()> &Once) {
         P.OnXAxisCustomizeLabel = [Once](TObject *, int, double, QString &) { Once(); };
     }},
};

// The handler's calls the call is made at: the first, or a later one (a
// label asked for by another step of the paint).
const int CallNumbers[] = {1, 4};

class PaintHandler : public testing::TestWithParam<std::tuple<int, int, int, int>> {};

// The handler's call is made once, from within a paint (the first three
// paints raise the handler often enough); the paint after it shows the
// plot's data view again.
TEST_P(PaintHandler, CallsBackIntoThePlotAndThePaintReadsNothingThatWent)
{
    const TPlotKind &kind = PlotKinds[std::get<0>(GetParam())];
    const THandlerKind &handler = HandlerKinds[std::get<1>(GetParam())];
    const TCallBack &call = CallBacks[std::get<2>(GetParam())];
    const int at = CallNumbers[std::get<3>(GetParam())];
    int calls = 0;
    const QImage after = kind.Run([&](TgPlotComponent &Plot) {
        handler.Set(Plot, [&, &Plot = Plot] {
            if (++calls == at)
                call.Call(Plot);
        });
        for (int paint = 0; paint < 3 && calls < at; ++paint)
            Plot.PaintToImage();
        calls = at; // the next paint shows what stays
    });
    EXPECT_FALSE(BoxOf(after, Rgb(kView)).isEmpty()) << "the data view is not painted after " << call.Name;
}

INSTANTIATE_TEST_SUITE_P(Cases, PaintHandler,
                         testing::Combine(testing::Range(0, int(std::size(PlotKinds))),
                                          testing::Range(0, int(std::size(HandlerKinds))),
                                          testing::Range(0, int(std::size(CallBacks))),
                                          testing::Range(0, int(std::size(CallNumbers)))),
                         [](const testing::TestParamInfo<std::tuple<int, int, int, int>> &Info) {
                             return std::string(PlotKinds[std::get<0>(Info.param)].Name) + "_" +
                                    HandlerKinds[std::get<1>(Info.param)].Name + "_" +
                                    CallBacks[std::get<2>(Info.param)].Name + "_AtCall" +
                                    std::to_string(CallNumbers[std::get<3>(Info.param)]);
                         });

} // namespace
