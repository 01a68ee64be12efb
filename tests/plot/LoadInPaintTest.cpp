// Every load of the table, of each kind of file it reads, run by a Y axis
// label handler of a shown plot while the plot paints: a load inside the
// paint, and inside another load where the load's own writes paint. Each
// load ends (the first without an error; a later one may refuse what the
// first left, e.g. a log already active) and the paint after them shows the
// data view. Under memcheck (test_plot.memcheck_loads) a load that reads
// anything freed or past what it holds fails the case.
#include "MessageOf.h"
#include "PlotLoads.h"
#include "ShownPlot.h"
#include "gPlotDataView.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// A plot as the cases show it: a data view of one colour, a second channel,
// an annotation and a label (what the table's loads reach).
void Prepare(TgPlotComponent &Plot)
{
    Plot.GetDataView(0)->SetBackgroundTransparent(false);
    Plot.GetDataView(0)->SetBackgroundColor(clNavy);
    Plot.AddChannel();
    for (int x = 0; x <= 100; x += 10)
        Plot.GetChannel(0)->AddXY(x, x * 0.5);
    Plot.GetAnnotation(Plot.AddAnnotation())->SetText(QStringLiteral("Kept"));
    if (Plot.LabelCount() == 0)
        Plot.AddLabel();
    Plot.GetYAxis(0)->SetTitle(QStringLiteral("Level of the input in dB"));
}

// Files of every kind the loads read, saved from such a plot.
const std::map<QString, QString> &Files()
{
    static QTemporaryDir dir;
    static const std::map<QString, QString> files = [] {
        TgXYPlot source(nullptr);
        Prepare(source);
        std::map<QString, QString> paths;
        for (const auto &[kind, bytes] : SavedFiles(source, dir))
            paths[kind] = dir.filePath(kind);
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        paths[QStringLiteral("picture")] = dir.filePath(QStringLiteral("picture"));
        picture.save(paths[QStringLiteral("picture")], "PNG");
        return paths;
    }();
    return files;
}

// A load of the table and a kind of file it reads.
std::vector<std::pair<size_t, QString>> LoadsAndKinds()
{
    std::vector<std::pair<size_t, QString>> parts;
    const std::vector<TgLoad> loads = Loads();
    for (size_t i = 0; i < loads.size(); ++i)
        for (const QString &kind : loads[i].reads)
            parts.emplace_back(i, kind);
    return parts;
}

class LoadInPaint : public testing::TestWithParam<std::pair<size_t, QString>> {};

TEST_P(LoadInPaint, EndsAndThePlotPaintsWhatItHolds)
{
    const TgLoad load = Loads()[GetParam().first];
    const QString file = Files().at(GetParam().second);
    TShownPlot<TgXYPlot> shown;
    Prepare(*shown.plot);
    bool loading = true;
    QStringList said;
    shown.plot->OnYAxisCustomizeLabel = [&](TObject *, int, double, QString &) {
        if (loading && said.size() < 3)
            said << MessageOf([&] { load.run(*shown.plot, file); });
    };
    shown.Shot();
    shown.Shot();
    loading = false;
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said.first(), QStringLiteral("(nothing raised)")) << said.join(u'\n').toStdString();
    EXPECT_FALSE(BoxOf(shown.Shot(), Rgb(clNavy)).isEmpty());
}

std::string PartName(const testing::TestParamInfo<std::pair<size_t, QString>> &Info)
{
    std::string name = std::string(Loads()[Info.param.first].name) + "_" + Info.param.second.toStdString();
    for (char &c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Loads, LoadInPaint, testing::ValuesIn(LoadsAndKinds()), PartName);

} // namespace
