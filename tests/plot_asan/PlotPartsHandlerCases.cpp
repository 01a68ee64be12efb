// Cases for the handlers of the plot's parts that the plot wires itself: the
// buttons' of its toolbars and legends (click, group click, repaint, down state) and a
// channel's colour change. A case assigns the member as a user of the part
// would, keeping what the plot had there (it runs first), and frees the part's
// object, the plot, the plot's parent or its form from it while the user
// clicks the plot, or edits it in its property editor.
#include "PlotStage.h"

#include "PlotEditorLayoutFixture.h"
#include "RenderedPlot.h"
#include "TestInput.h"
#include "gPlotChannelCustom.h"
#include "gPlotLayoutViewer.h"
#include "gPlotLegend.h"
#include "gPlotLegendButton.h"
#include "gPlotToolBar.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The plot's handler first, then the case's.
TNotifyEvent After(TNotifyEvent Before, const THook &Fire)
{
    return [Before, Fire](TObject *Sender) {
        if (Before)
            Before(Sender);
        Fire();
    };
}

// The toolbar's buttons as drawn, in the window's coordinates: Resume, Pause,
// Scroll and Zoom (axes mode), Zoom Out, Zoom In, Zoom Box, Cursor, Edit, ...
std::vector<QPoint> ToolBarPoints(const TStage &S)
{
    QWidget *plot = PlotOf(S)->Widget();
    std::vector<QPoint> points;
    for (const QRect &r : ToolBarButtons(Shot(plot)))
        points.push_back(plot->mapTo(S.Form->WindowWidget(), r.center()));
    EXPECT_GE(points.size(), 9u);
    return points;
}
enum { kScrollButton = 2, kZoomButton = 3, kZoomInButton = 5 };

void ClickToolBar(TStage &S, int Index)
{
    const std::vector<QPoint> points = ToolBarPoints(S);
    if (size_t(Index) < points.size())
        S.ClickAt(points[size_t(Index)]);
}

// The middle of the legend's down scroll button as drawn: the black arrow
// pointing down below the grey one of the disabled up button, in the
// window's coordinates.
QPoint LegendDownButton(const TStage &S)
{
    QWidget *plot = PlotOf(S)->Widget();
    const QImage shot = Shot(plot);
    const QRgb grey = qRgb(0x80, 0x80, 0x80), black = qRgb(0, 0, 0);
    // The widest row of an arrow: nine pixels of its colour between others.
    const auto arrowRows = [&](QRgb Colour) {
        std::vector<QPoint> found;
        for (int y = 1; y + 1 < shot.height(); ++y)
            for (int x = 1; x + 9 < shot.width(); ++x) {
                bool run = shot.pixel(x - 1, y) != Colour && shot.pixel(x + 9, y) != Colour;
                for (int i = 0; i < 9 && run; ++i)
                    run = shot.pixel(x + i, y) == Colour;
                if (run)
                    found.push_back(QPoint(x + 4, y));
            }
        return found;
    };
    for (const QPoint up : arrowRows(grey))
        for (const QPoint down : arrowRows(black))
            if (down.x() == up.x() && down.y() > up.y())
                return plot->mapTo(S.Form->WindowWidget(), down + QPoint(0, 2));
    ADD_FAILURE() << "no scroll buttons drawn";
    return {};
}

TgPlotToolBar *ToolBarOf(const TStage &S) { return PlotOf(S)->GetToolBar(0); }
TgPlotButton *ToolBarButton(const TStage &S, TgPlotToolBarButtonType Type)
{
    return ToolBarOf(S)->ButtonOfType(Type);
}

// The options of a case on the toolbar: its toolbar is the first victim.
TPlotStageOptions ToolBarStage()
{
    TPlotStageOptions o;
    o.ObjectRole = "TheToolBar";
    o.FreeObject = [](TgXYPlot &P) { P.DeleteToolBar(0); };
    return o;
}

// The handler of a case fires only once armed (for a press that must pass
// before the event the case is about).
struct TArmed {
    bool Armed = false;
};

THandlerCase Case(const char *Handler, const char *Way, TPlotStageOptions Options,
                  std::function<void(TStage &, const THook &)> Hook, std::function<void(TStage &)> Raise)
{
    return StageCase(Handler, Way, [Options](TScene &Scene) { BuildPlotStage(Scene, Options); }, std::move(Hook),
                     std::move(Raise));
}

TPlotStageOptions EditorStage(const char *Edit, std::function<void(TgXYPlot &)> Prepare = nullptr)
{
    TPlotStageOptions o;
    o.Edit = Edit;
    o.Prepare = std::move(Prepare);
    return o;
}

std::vector<THandlerCase> ButtonCases()
{
    const auto hook = [](TgPlotToolBarButtonType Type, TNotifyEvent TgPlotButton::*Member) {
        return [Type, Member](TStage &S, const THook &Fire) {
            TgPlotButton *b = ToolBarButton(S, Type);
            b->*Member = After(b->*Member, Fire);
        };
    };
    // Zoom In pressed and released; the handler fires from the release only.
    auto armed = std::make_shared<TArmed>();
    TPlotStageOptions released = ToolBarStage();
    released.Prepare = [armed](TgXYPlot &) { armed->Armed = false; };
    // The mouse on Zoom In, then off it into the data view; the handler
    // fires from the move off only.
    auto hovered = std::make_shared<TArmed>();
    TPlotStageOptions left = ToolBarStage();
    left.Prepare = [hovered](TgXYPlot &) { hovered->Armed = false; };
    // The legend of a plot with more channels than it shows: its scroll
    // buttons show, the down one enabled.
    TPlotStageOptions legend;
    legend.Prepare = [](TgXYPlot &P) {
        while (P.ChannelCount() < 30)
            P.AddChannel();
    };
    legend.ObjectRole = "TheLegend";
    legend.FreeObject = [](TgXYPlot &P) { P.DeleteLegend(0); };
    return {
        Case("TgPlotButton::OnClick", "Zoom In clicked on the toolbar", ToolBarStage(),
             hook(iptbbtZoomIn, &TgPlotButton::OnClick), [](TStage &S) { ClickToolBar(S, kZoomInButton); }),
        Case("TgPlotButton::OnClick", "the legend's down scroll button held until it repeats", legend,
             [](TStage &S, const THook &Fire) {
                 TgPlotButton *b = PlotOf(S)->GetLegend(0)->DownButton();
                 b->OnClick = After(b->OnClick, Fire);
             },
             [](TStage &S) {
                 const QPoint at = LegendDownButton(S);
                 S.MoveTo(at);
                 S.Press(at); // held: the repeat's timer clicks
             }),
        Case("TgPlotButton::OnGroupClick", "Zoom (Axes) clicked on the toolbar", ToolBarStage(),
             hook(iptbbtZoomAxesMode, &TgPlotButton::OnGroupClick), [](TStage &S) { ClickToolBar(S, kZoomButton); }),
        Case("TgPlotButton::OnDownChange", "Zoom (Axes) clicked: the Scroll button released with its group",
             ToolBarStage(), hook(iptbbtScrollAxesMode, &TgPlotButton::OnDownChange),
             [](TStage &S) { ClickToolBar(S, kZoomButton); }),
        Case("TgPlotButton::OnDownChange", "Zoom (Axes) clicked: the Zoom button pressed by the axes mode",
             ToolBarStage(), hook(iptbbtZoomAxesMode, &TgPlotButton::OnDownChange),
             [](TStage &S) { ClickToolBar(S, kZoomButton); }),
        Case("TgPlotButton::OnInvalidate", "a press on Zoom In", ToolBarStage(),
             hook(iptbbtZoomIn, &TgPlotButton::OnInvalidate), [](TStage &S) { ClickToolBar(S, kZoomInButton); }),
        Case("TgPlotButton::OnInvalidate", "the release of a press on Zoom In", released,
             [armed](TStage &S, const THook &Fire) {
                 TgPlotButton *b = ToolBarButton(S, iptbbtZoomIn);
                 b->OnInvalidate = After(b->OnInvalidate, [armed, Fire] {
                     if (armed->Armed)
                         Fire();
                 });
             },
             [armed](TStage &S) {
                 const std::vector<QPoint> points = ToolBarPoints(S);
                 ASSERT_GT(points.size(), size_t(kZoomInButton));
                 S.MoveTo(points[kZoomInButton]);
                 S.Press(points[kZoomInButton]);
                 armed->Armed = true;
                 S.Release(points[kZoomInButton]);
             }),
        Case("TgPlotButton::OnInvalidate", "the mouse moved off Zoom In into the data view", left,
             [hovered](TStage &S, const THook &Fire) {
                 TgPlotButton *b = ToolBarButton(S, iptbbtZoomIn);
                 b->OnInvalidate = After(b->OnInvalidate, [hovered, Fire] {
                     if (hovered->Armed)
                         Fire();
                 });
             },
             [hovered](TStage &S) {
                 const std::vector<QPoint> points = ToolBarPoints(S);
                 ASSERT_GT(points.size(), size_t(kZoomInButton));
                 S.MoveTo(points[kZoomInButton] - QPoint(1, 0)); // entering the plot, then over the button
                 S.MoveTo(points[kZoomInButton]);
                 hovered->Armed = true;
                 QWidget *plot = PlotOf(S)->Widget();
                 S.MoveTo(plot->mapTo(S.Form->WindowWidget(), plot->rect().center()));
             }),
    };
}

// The colour question answered with blue while Call runs.
template <class F>
void AnsweringBlue(F &&Call)
{
    const auto saved = TgColorDialog::Runner;
    TgColorDialog::Runner = [](const TgColorDialog &, QColor &Chosen) {
        Chosen = Qt::blue;
        return true;
    };
    Call();
    TgColorDialog::Runner = saved;
}

std::vector<THandlerCase> ChannelCases()
{
    TPlotStageOptions o = EditorStage("ChannelTitleEdit");
    o.ObjectRole = "TheChannel";
    o.FreeObject = [](TgXYPlot &P) { P.DeleteChannel(0); };
    return {
        Case("TgPlotChannelCustom::OnColorChange", "a colour picked on the editor's Channels tab", o,
             [](TStage &S, const THook &Fire) {
                 TgPlotChannelCustom *c = PlotOf(S)->GetChannel(0);
                 c->OnColorChange = After(c->OnColorChange, Fire);
             },
             [](TStage &S) {
                 auto *picker = EditorControl<TgComponentEditorColorPicker>(S, "ChannelColorPicker");
                 TEditorSteps::Reveal(picker);
                 AnsweringBlue([&] { QTest::mouseClick(picker->Widget()->findChild<QPushButton *>(), Qt::LeftButton); });
             }),
    };
}

const bool registered =
    RegisterHandlerCases(ButtonCases()) && RegisterHandlerCases(ChannelCases());

} // namespace
