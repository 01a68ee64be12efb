// Axes and labels in the bands around the data view, as the pixels show
// them. Two axes sharing one band, each given half of it through the
// program's setters after they share the band: the one at the start is
// stacked at its stop end, the other at its start end, and their labels,
// drawn apart, do not meet where the halves meet. For Y axes and for X axes,
// whichever setter gives the halves. Objects of bands of their own, at
// z-orders a program may set, are drawn apart from each other.
#include "ShownPlot.h"

#include "gPlotLabel.h"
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

// Two Y axes in bands of their own, nearest the data view the one at
// z-order -1: their labels lie side by side. The title above the toolbar's
// z-order: its caption shows, below the toolbar.
TEST(BandsAroundTheDataView, ObjectsOfBandsOfTheirOwnAreDrawnApart)
{
    struct Row {
        const char *name;
        int lower, upper; // z-orders of Y axis 0 and of the title or Y axis 1
        bool title;
    } rows[] = {
        {"Y axes at -1 and -10", -1, -10, false},
        {"Y axes at -10 and -1", -10, -1, false},
        {"Y axes at -2 and -1", -2, -1, false},
        {"title one above the toolbar", 0, 4, true},
        {"title far above the toolbar", 0, 1000, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TShownPlot<TgXYPlot> shown(500, 400);
        TgXYPlot *plot = shown.plot;
        if (row.title) {
            plot->SetTitleVisible(true);
            plot->GetToolBar(0)->SetVisible(true);
            plot->SetTitleText(QStringLiteral("XXXXXXXX"));
            plot->TitleFont()->SetColor(kLowerLabels);
            plot->TitleFont()->SetSize(14);
            plot->GetLabel(0)->SetZOrder(row.upper);
            // Below the toolbar, whose buttons have red in them too.
            const int below = plot->GetToolBar(0)->Bottom();
            const QImage shot = shown.Shot();
            const QRect caption = TextBox(shot.copy(0, below, shot.width(), shot.height() - below), kLowerLabels);
            EXPECT_GT(caption.width(), 50);
            EXPECT_GT(caption.height(), 8);
            continue;
        }
        plot->AddYAxis();
        TgPlotAxis *axes[] = {plot->GetYAxis(0), plot->GetYAxis(1)};
        for (TgPlotAxis *a : axes) {
            a->SetTrackingEnabled(false);
            a->SetMinSpan(0, 100);
            a->SetTitleShow(false);
        }
        axes[0]->SetZOrder(row.lower);
        axes[1]->SetZOrder(row.upper);
        axes[0]->LabelsFont()->SetColor(kLowerLabels);
        axes[1]->LabelsFont()->SetColor(kUpperLabels);
        const QImage shot = shown.Shot();
        const QRect lower = TextBox(shot, kLowerLabels), upper = TextBox(shot, kUpperLabels);
        if (lower.isEmpty() || upper.isEmpty()) {
            ADD_FAILURE() << "the labels of an axis do not show";
            continue;
        }
        // The greater z-order lies nearer the data view on the left.
        if (row.lower < row.upper)
            EXPECT_LT(lower.right(), upper.left());
        else
            EXPECT_LT(upper.right(), lower.left());
    }
}

} // namespace
