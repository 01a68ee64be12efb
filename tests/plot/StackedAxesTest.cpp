// Two axes sharing one band, each given half of it through the program's
// setters after they share the band: the one at the start is stacked at its
// stop end, the other at its start end, and their labels, drawn apart, do
// not meet where the halves meet. For Y axes and for X axes, whichever
// setter gives the halves.
#include "ShownPlot.h"

#include "gXYPlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

const TColor kLowerLabels = clRed;
const TColor kUpperLabels = clBlue;

// The box of the pixels of the text drawn in Colour (red or blue): the ones
// where that channel stands out, smoothed edges included.
QRect TextBox(const QImage &Image, TColor Colour)
{
    const bool red = Colour == kLowerLabels;
    QRect box;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x) {
            const QRgb p = Image.pixel(x, y);
            const int own = red ? qRed(p) : qBlue(p), other = std::max(qGreen(p), red ? qBlue(p) : qRed(p));
            if (own > 96 && other < own / 3)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

struct TSpanSetting {
    const char *Name;
    // Gives Lower the first half of the band and Upper the second.
    std::function<void(TgPlotAxis *Lower, TgPlotAxis *Upper)> Set;
};

const TSpanSetting Settings[] = {
    {"StartAndStopPercent",
     [](TgPlotAxis *Lower, TgPlotAxis *Upper) {
         Lower->SetStopPercent(50);
         Upper->SetStartPercent(50);
     }},
    {"StopThenStartOfTheUpper",
     [](TgPlotAxis *Lower, TgPlotAxis *Upper) {
         Upper->SetStopPercent(100);
         Upper->SetStartPercent(50);
         Lower->SetStopPercent(50);
     }},
};

class StackedAxes : public testing::TestWithParam<std::tuple<bool, int>> {};

TEST_P(StackedAxes, SetThroughTheSettersStackAtTheSharedEndsAndKeepTheirLabelsApart)
{
    const bool xAxes = std::get<0>(GetParam());
    TShownPlot<TgXYPlot> shown(500, 400);
    TgXYPlot *plot = shown.plot;
    const auto axis = [&](int Index) -> TgPlotAxis * {
        return xAxes ? static_cast<TgPlotAxis *>(plot->GetXAxis(Index)) : plot->GetYAxis(Index);
    };
    const int added = xAxes ? plot->AddXAxis() : plot->AddYAxis();
    TgPlotAxis *lower = axis(0), *upper = axis(added);
    for (TgPlotAxis *a : {lower, upper}) {
        a->SetTrackingEnabled(false);
        a->SetMinSpan(0, 100);
        a->SetTitleShow(false);
        a->SetZOrder(0);
    }
    lower->LabelsFont()->SetColor(kLowerLabels);
    upper->LabelsFont()->SetColor(kUpperLabels);
    Settings[std::get<1>(GetParam())].Set(lower, upper);

    const QImage shot = shown.Shot();
    EXPECT_EQ(lower->ZOrder(), upper->ZOrder());
    EXPECT_FALSE(lower->StartStacked());
    EXPECT_TRUE(lower->StopStacked());
    EXPECT_TRUE(upper->StartStacked());
    EXPECT_FALSE(upper->StopStacked());
    // Each axis shows its labels from end to end, its own half of the band
    // long, and the halves' labels keep apart.
    const QRect lowerLabels = TextBox(shot, kLowerLabels), upperLabels = TextBox(shot, kUpperLabels);
    ASSERT_FALSE(lowerLabels.isEmpty());
    ASSERT_FALSE(upperLabels.isEmpty());
    if (xAxes) {
        EXPECT_LT(lowerLabels.right(), upperLabels.left());
        EXPECT_NEAR(lowerLabels.width(), upperLabels.width(), 4);
    } else {
        EXPECT_GT(lowerLabels.top(), upperLabels.bottom());
        EXPECT_NEAR(lowerLabels.height(), upperLabels.height(), 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, StackedAxes, testing::Combine(testing::Bool(), testing::Range(0, int(std::size(Settings)))),
                         [](const testing::TestParamInfo<std::tuple<bool, int>> &Info) {
                             return std::string(std::get<0>(Info.param) ? "XAxes_" : "YAxes_") +
                                    Settings[std::get<1>(Info.param)].Name;
                         });

} // namespace
