// The property editor removing an object of the plot, by a kind's Remove
// button or by the Delete of the layout viewer's popup, while the plot's
// removal handler frees the plot: the editor goes with the plot, and the
// click that removed the object returns reading neither (the sanitizer stops
// the case otherwise); the plot's form takes input and paints on.
#include "PlotEditorLayoutFixture.h"
#include "gComponentEditorButton.h"

#include "PumpEvents.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

struct TEditorRemoval {
    const char *Name;
    TgPlotObjectEvent TgPlotComponent::*OnRemove;
    const char *Button;                   // none: the layout popup's Delete on the X axis
    void (*Add)(TgPlotComponent &Plot); // an object of the kind the plot lacks
};

const TEditorRemoval Removals[] = {
    {"XAxisRemoveButton", &TgPlotComponent::OnRemoveXAxis, "XAxisRemoveButton", nullptr},
    {"YAxisRemoveButton", &TgPlotComponent::OnRemoveYAxis, "YAxisRemoveButton", nullptr},
    {"ChannelRemoveButton", &TgPlotComponent::OnRemoveChannel, "ChannelRemoveButton", nullptr},
    {"TableRemoveButton", &TgPlotComponent::OnRemoveTable, "TableRemoveButton", [](TgPlotComponent &P) { P.AddTable(); }},
    {"DataCursorRemoveButton", &TgPlotComponent::OnRemoveDataCursor, "DataCursorRemoveButton",
     [](TgPlotComponent &P) { P.AddDataCursor(); }},
    {"LimitRemoveButton", &TgPlotComponent::OnRemoveLimit, "LimitRemoveButton", [](TgPlotComponent &P) { P.AddLimit(); }},
    {"LayoutPopupDelete", &TgPlotComponent::OnRemoveXAxis, nullptr, nullptr},
};

class EditorRemovalFreesPlot : public PlotEditorLayout, public testing::WithParamInterface<int> {};

TEST_P(EditorRemovalFreesPlot, TheEditorGoesWithThePlotAndReadsNothingOfEither)
{
    const TEditorRemoval &row = Removals[GetParam()];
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
    plot->*row.OnRemove = [this, &calls](TObject *, int) {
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
        ChooseItem(PopUpAt(blocks.down[3]), "Delete");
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

INSTANTIATE_TEST_SUITE_P(Removals, EditorRemovalFreesPlot, testing::Range(0, int(std::size(Removals))),
                         [](const testing::TestParamInfo<int> &Info) { return std::string(Removals[Info.param].Name); });

} // namespace
