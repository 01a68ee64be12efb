// The property editor removing or adding an object of the plot, by a kind's
// Remove or Add button or by the Delete or Add X-Axis of the layout viewer's
// popup, while the plot's removal or insertion handler frees the plot: the
// editor goes with the plot, and the click returns reading neither (the
// sanitizer stops the case otherwise); the plot's form takes input and
// paints on.
#include "PlotEditorLayoutFixture.h"
#include "gComponentEditorButton.h"

#include "PumpEvents.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

namespace {

struct TEditorChange {
    const char *Name;
    TgPlotObjectEvent TgPlotComponent::*Event; // its handler frees the plot
    const char *Button;                        // none: the layout popup's item Name
    void (*Add)(TgPlotComponent &Plot);        // an object of the kind the plot lacks
};

const TEditorChange Changes[] = {
    {"XAxisRemoveButton", &TgPlotComponent::OnRemoveXAxis, "XAxisRemoveButton", nullptr},
    {"YAxisRemoveButton", &TgPlotComponent::OnRemoveYAxis, "YAxisRemoveButton", nullptr},
    {"ChannelRemoveButton", &TgPlotComponent::OnRemoveChannel, "ChannelRemoveButton", nullptr},
    {"TableRemoveButton", &TgPlotComponent::OnRemoveTable, "TableRemoveButton", [](TgPlotComponent &P) { P.AddTable(); }},
    {"DataCursorRemoveButton", &TgPlotComponent::OnRemoveDataCursor, "DataCursorRemoveButton",
     [](TgPlotComponent &P) { P.AddDataCursor(); }},
    {"LimitRemoveButton", &TgPlotComponent::OnRemoveLimit, "LimitRemoveButton", [](TgPlotComponent &P) { P.AddLimit(); }},
    {"Delete", &TgPlotComponent::OnRemoveXAxis, nullptr, nullptr},
    {"XAxesAddButton", &TgPlotComponent::OnAddXAxis, "XAxesAddButton", nullptr},
    {"LimitAddButton", &TgPlotComponent::OnAddLimit, "gLimitAddButton", nullptr},
    {"Add X-Axis", &TgPlotComponent::OnAddXAxis, nullptr, nullptr},
};

class EditorHandlerFreesPlot : public PlotEditorLayout, public testing::WithParamInterface<int> {};

TEST_P(EditorHandlerFreesPlot, TheEditorGoesWithThePlotAndReadsNothingOfEither)
{
    const TEditorChange &row = Changes[GetParam()];
    plot->SetUserCanAddRemoveChannels(true);
    if (row.Add)
        row.Add(*plot);
    if (row.Button)
        Open();
    else
        ShowLayout();
    ASSERT_NE(editor, nullptr);
    QPointer<QWidget> editorWindow = editor->WindowWidget();
    int calls = 0;
    plot->*row.Event = [this, &calls](TObject *, int) {
        if (++calls > 1)
            return;
        // The handler's own state is read before it goes with the plot.
        TgXYPlot *going = std::exchange(plot, nullptr);
        editor = nullptr;
        delete going;
    };
    if (row.Button)
        Click(Get<TgComponentEditorButton>(QString::fromLatin1(row.Button)));
    else
        ChooseItem(PopUpAt(blocks.down[3]), QString::fromLatin1(row.Name));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(PumpUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return editorWindow.isNull();
    }));
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
    EXPECT_EQ(host.ControlCount(), 0);
    QTest::mouseClick(host.WindowWidget(), Qt::LeftButton, {}, QPoint(100, 100));
    host.PaintToImage();
}

INSTANTIATE_TEST_SUITE_P(Changes, EditorHandlerFreesPlot, testing::Range(0, int(std::size(Changes))),
                         [](const testing::TestParamInfo<int> &Info) {
                             std::string name = Changes[Info.param].Name;
                             name.erase(std::remove_if(name.begin(), name.end(), [](char C) { return !isalnum(C); }),
                                        name.end());
                             return (Changes[Info.param].Button ? "" : "LayoutPopup") + name;
                         });

} // namespace
