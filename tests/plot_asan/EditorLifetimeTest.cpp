// A plot's property editor open, modal or staying on top, opened from the
// plot's toolbar or by the program, while a timer's handler frees the plot
// or the plot's form: the editor goes with the plot, whatever opened it
// returns reading neither (the sanitizer stops the case otherwise), and the
// program goes on.
#include "Form.h"
#include "Timer.h"
#include "gPlotEditorInterface.h"
#include "gPlotMasterManager.h"
#include "gXYPlot.h"

#include "PumpEvents.h"
#include "RenderedPlot.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace {

enum TOpening { oToolBar, oProgram };
const char *const OpeningNames[] = {"FromTheToolBar", "ByTheProgram"};
enum TGoing { gPlot, gForm };
const char *const GoingNames[] = {"ThePlot", "ItsForm"};

class EditorLifetime : public testing::TestWithParam<std::tuple<TgPlotFormStyle, TOpening, TGoing>> {
protected:
    void TearDown() override { TCustomForm::ModalRunner = nullptr; }
};

TEST_P(EditorLifetime, FreeingThePlotOrItsFormTakesTheEditorAlong)
{
    const auto [style, opening, going] = GetParam();
    auto *form = new TForm(nullptr);
    form->SetClientWidth(660);
    form->SetClientHeight(420);
    auto *plot = new TgXYPlot(form);
    plot->SetParent(form);
    plot->SetBounds(0, 0, 640, 400);
    plot->SetEditorFormStyle(style);
    QPointer<QWidget> window = form->WindowWidget();
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    // Once the editor shows, a timer of the program's frees the plot or its
    // form (the modal editor's own loop runs it).
    QPointer<QWidget> editorWindow;
    auto *timer = new TTimer(nullptr);
    timer->SetInterval(1);
    timer->SetEnabled(false);
    bool freed = false;
    timer->OnTimer = [&, going = going](TObject *) {
        IgPlotEditor *editor = plot->Master()->EditorForm();
        auto *editorForm = dynamic_cast<TCustomForm *>(editor);
        if (!editorForm || !editorForm->Visible())
            return;
        editorWindow = editorForm->WindowWidget();
        timer->SetEnabled(false);
        freed = true;
        if (going == gPlot)
            delete plot;
        else
            delete form;
    };
    timer->SetEnabled(true);
    if (opening == oToolBar) {
        // Edit, the ninth button of the rendered toolbar.
        const std::vector<QRect> buttons = ToolBarButtons(Shot(plot->Widget()));
        ASSERT_GE(buttons.size(), 9u);
        QTest::mouseClick(plot->Widget(), Qt::LeftButton, Qt::NoModifier, buttons[8].center());
    } else {
        plot->Master()->EditProperties();
    }
    EXPECT_TRUE(PumpUntil([&] { return freed; }));
    EXPECT_TRUE(PumpUntil([&, going = going] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return editorWindow.isNull() && (going == gPlot || window.isNull());
    }));
    delete timer;
    if (going == gPlot) {
        EXPECT_EQ(form->ControlCount(), 0);
        form->PaintToImage();
        delete form;
    }
}

INSTANTIATE_TEST_SUITE_P(
    StylesByOpenings, EditorLifetime,
    testing::Combine(testing::Values(ipfsModal, ipfsStayOnTop), testing::Values(oToolBar, oProgram),
                     testing::Values(gPlot, gForm)),
    [](const testing::TestParamInfo<EditorLifetime::ParamType> &Info) {
        return std::string(std::get<0>(Info.param) == ipfsModal ? "Modal" : "StayOnTop") + "_" +
               OpeningNames[std::get<1>(Info.param)] + "_Frees" + GoingNames[std::get<2>(Info.param)];
    });

} // namespace
