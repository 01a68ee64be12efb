// Cases for the handlers of the plot's parts that the plot wires itself: the
// master manager's (change, insertion, removal, repaint), the buttons' of its
// toolbars and legends (click, group click, repaint, down state) and a
// channel's colour change. A case assigns the member as a user of the part
// would, keeping what the plot had there (it runs first), and frees the part's
// object, the plot, the plot's parent or its form from it while the user
// clicks the plot, or edits it in its property editor.
#include "PlotStage.h"

#include "PlotEditorLayoutFixture.h"
#include "FileDialogs.h"
#include "RenderedPlot.h"
#include "TestInput.h"
#include "gComponentEditorOpenPicker.h"
#include "gPlotChannelCustom.h"
#include "gPlotLayoutViewer.h"
#include "gPlotLegend.h"
#include "gPlotLegendButton.h"
#include "gPlotMasterManager.h"
#include "gPlotToolBar.h"

#include <QPushButton>
#include <QTemporaryDir>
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

// The item Caption of the layout viewer's popup, raised with a right press
// on a block as drawn (Block down the viewer: the toolbar, the title, the
// data view, the X axis), clicked.
void ChooseLayoutItem(TStage &S, const char *Caption, size_t Block = 2)
{
    TgPlotEditorForm *editor = EditorOf(S);
    TEditorSteps::Reveal(editor->gPlotLayoutViewer);
    const Blocks blocks = FindBlocks(Shot(editor->gPlotLayoutViewer->Widget()));
    ASSERT_GT(blocks.down.size(), Block);
    if (QMenu *menu = PlotEditorLayout::PopUpOn(editor, blocks.down[Block]))
        PlotEditorLayout::ChooseItem(menu, QString::fromLatin1(Caption));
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

// A point on the X axis as drawn, where the user takes it: beside its line
// (the longest white row of the plot), in the window's coordinates.
QPoint XAxisGrip(const TStage &S)
{
    QWidget *plot = PlotOf(S)->Widget();
    const TRun line = LongestRun(Shot(plot), 0xFFFFFFFF, true);
    return plot->mapTo(S.Form->WindowWidget(), QPoint(line.Middle(), line.At + 6));
}

// A plot whose X axis the user takes: the toolbar (white-edged too) hidden.
TPlotStageOptions AxisStage()
{
    TPlotStageOptions o;
    o.Prepare = [](TgXYPlot &P) { P.GetToolBar(0)->SetVisible(false); };
    return o;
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

// A properties file of a plot as built, its axes reversed.
QString PropertiesFile()
{
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plot.prs"));
    TgXYPlot saved(nullptr);
    saved.SetXYAxesReverse(true);
    saved.SavePropertiesToFile(file);
    return file;
}

// That file taken in the open question of the editor's Control tab.
void LoadPropertiesFromTheControlTab(TStage &S)
{
    const QString file = PropertiesFile();
    auto *picker = EditorControl<TgComponentEditorOpenPicker>(S, "ControlPropertiesOpenPicker");
    TEditorSteps::Reveal(picker);
    const auto saved = TFileDialog::Runner;
    TFileDialog::Runner = [file](TFileDialog &) { return file; };
    TEditorSteps::Click(picker);
    TFileDialog::Runner = saved;
}

std::vector<THandlerCase> MasterCases()
{
    const auto hook = [](TNotifyEvent TgPlotMasterManager::*Member) {
        return [Member](TStage &S, const THook &Fire) {
            TgPlotMasterManager *master = PlotOf(S)->Master();
            master->*Member = After(master->*Member, Fire);
        };
    };
    const auto channels = [](TgXYPlot &P) { P.SetUserCanAddRemoveChannels(true); };
    TPlotStageOptions translated;
    translated.Prepare = [](TgXYPlot &P) {
        P.AddTranslation(QStringLiteral("Channels"), QStringLiteral("Kanaele"));
        P.AddTranslation(QStringLiteral("Cursors"), QStringLiteral("Zeiger"));
    };
    return {
        Case("TgPlotMasterManager::OnChange", "a title typed on the editor's Channels tab",
             EditorStage("ChannelTitleEdit"), hook(&TgPlotMasterManager::OnChange),
             [](TStage &S) {
                 TEditorSteps::Type(EditorControl<TgComponentEditorEdit>(S, "ChannelTitleEdit"), "Flow");
             }),
        Case("TgPlotMasterManager::OnChange", "Zoom In clicked on the toolbar", {},
             hook(&TgPlotMasterManager::OnChange), [](TStage &S) { ClickToolBar(S, kZoomInButton); }),
        Case("TgPlotMasterManager::OnChange", "Visible chosen in the layout popup on the X axis",
             EditorStage("ChannelTitleEdit"), hook(&TgPlotMasterManager::OnChange),
             [](TStage &S) { ChooseLayoutItem(S, "Visible", 3); }),
        Case("TgPlotMasterManager::OnChange", "the program adds a point to a channel", {},
             hook(&TgPlotMasterManager::OnChange), [](TStage &S) { PlotOf(S)->GetChannel(0)->AddXY(1, 2); }),
        Case("TgPlotMasterManager::OnChange", "the program loads a properties file", {},
             hook(&TgPlotMasterManager::OnChange), [](TStage &S) { PlotOf(S)->LoadPropertiesFromFile(PropertiesFile()); }),
        Case("TgPlotMasterManager::OnInvalidateNow", "the program loads a properties file that reverses the axes", {},
             hook(&TgPlotMasterManager::OnInvalidateNow),
             [](TStage &S) { PlotOf(S)->LoadPropertiesFromFile(PropertiesFile()); }),
        Case("TgPlotMasterManager::OnChange", "the X axis dragged", AxisStage(), hook(&TgPlotMasterManager::OnChange),
             [](TStage &S) {
                 const QPoint grip = XAxisGrip(S);
                 S.MoveTo(grip);
                 S.Press(grip);
                 if (QWidget *window = S.WindowWidget())
                     SendMouse(window, QEvent::MouseMove, grip + QPoint(40, 0), Qt::NoButton, Qt::LeftButton);
                 S.Release(grip + QPoint(40, 0));
             }),
        Case("TgPlotMasterManager::OnChange", "an arrow key on the selected X axis", AxisStage(),
             hook(&TgPlotMasterManager::OnChange), [](TStage &S) {
                 S.ClickAt(XAxisGrip(S));
                 S.Key(Qt::Key_Right);
             }),
        Case("TgPlotMasterManager::OnChange", "the program deletes a channel", {},
             hook(&TgPlotMasterManager::OnChange), [](TStage &S) { PlotOf(S)->DeleteChannel(0); }),
        Case("TgPlotMasterManager::OnChange", "the program removes every channel", {},
             hook(&TgPlotMasterManager::OnChange), [](TStage &S) { PlotOf(S)->RemoveAllChannels(); }),
        Case("TgPlotMasterManager::OnInsert", "the program adds a translation", {},
             hook(&TgPlotMasterManager::OnInsert),
             [](TStage &S) { PlotOf(S)->AddTranslation(QStringLiteral("Channels"), QStringLiteral("Kanaele")); }),
        Case("TgPlotMasterManager::OnRemove", "the program deletes a translation", translated,
             hook(&TgPlotMasterManager::OnRemove), [](TStage &S) { PlotOf(S)->DeleteTranslation(0); }),
        Case("TgPlotMasterManager::OnRemove", "the program removes every translation", translated,
             hook(&TgPlotMasterManager::OnRemove), [](TStage &S) { PlotOf(S)->RemoveAllTranslations(); }),
        Case("TgPlotMasterManager::OnInsert", "a properties file loaded from the editor's Control tab",
             EditorStage("ChannelTitleEdit", [](TgXYPlot &P) { P.AddChannel(); }), hook(&TgPlotMasterManager::OnInsert),
             LoadPropertiesFromTheControlTab),
        Case("TgPlotMasterManager::OnRemove", "a properties file loaded from the editor's Control tab",
             EditorStage("ChannelTitleEdit", [](TgXYPlot &P) { P.AddChannel(); }), hook(&TgPlotMasterManager::OnRemove),
             LoadPropertiesFromTheControlTab),
        Case("TgPlotMasterManager::OnInsert", "the editor's channel Add button", EditorStage("ChannelTitleEdit", channels),
             hook(&TgPlotMasterManager::OnInsert),
             [](TStage &S) { TEditorSteps::Click(EditorControl<TWinControl>(S, "gChannelAddButton")); }),
        Case("TgPlotMasterManager::OnInsert", "Add X-Axis chosen in the layout popup",
             EditorStage("XAxisNameEdit"), hook(&TgPlotMasterManager::OnInsert),
             [](TStage &S) { ChooseLayoutItem(S, "Add X-Axis"); }),
        Case("TgPlotMasterManager::OnRemove", "the editor's channel Remove button",
             EditorStage("ChannelTitleEdit",
                         [](TgXYPlot &P) {
                             P.SetUserCanAddRemoveChannels(true);
                             P.AddChannel();
                         }),
             hook(&TgPlotMasterManager::OnRemove),
             [](TStage &S) { TEditorSteps::Click(EditorControl<TWinControl>(S, "ChannelRemoveButton")); }),
        Case("TgPlotMasterManager::OnInvalidateNow", "XY-Axes Reverse chosen in the layout popup",
             EditorStage("XAxisNameEdit"), hook(&TgPlotMasterManager::OnInvalidateNow),
             [](TStage &S) { ChooseLayoutItem(S, "XY-Axes Reverse"); }),
    };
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
    // Zoom In's OnInvalidate, firing only once the case armed it.
    const auto zoomInOnceArmed = [](std::shared_ptr<TArmed> Armed) {
        return [Armed](TStage &S, const THook &Fire) {
            TgPlotButton *b = ToolBarButton(S, iptbbtZoomIn);
            b->OnInvalidate = After(b->OnInvalidate, [Armed, Fire] {
                if (Armed->Armed)
                    Fire();
            });
        };
    };
    // The mouse over Zoom In, then away over the plot; the handler fires from the leaving only.
    auto leaving = std::make_shared<TArmed>();
    TPlotStageOptions left = ToolBarStage();
    left.Prepare = [leaving](TgXYPlot &) { leaving->Armed = false; };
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
             zoomInOnceArmed(armed),
             [armed](TStage &S) {
                 const std::vector<QPoint> points = ToolBarPoints(S);
                 ASSERT_GT(points.size(), size_t(kZoomInButton));
                 S.MoveTo(points[kZoomInButton]);
                 S.Press(points[kZoomInButton]);
                 armed->Armed = true;
                 S.Release(points[kZoomInButton]);
             }),
        Case("TgPlotButton::OnInvalidate", "the mouse leaving Zoom In for the plot", left,
             zoomInOnceArmed(leaving),
             [leaving](TStage &S) {
                 const std::vector<QPoint> points = ToolBarPoints(S);
                 ASSERT_GT(points.size(), size_t(kZoomInButton));
                 S.MoveTo(S.Point);
                 S.MoveTo(points[kZoomInButton]);
                 leaving->Armed = true;
                 S.MoveTo(S.Point);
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
    RegisterHandlerCases(MasterCases()) && RegisterHandlerCases(ButtonCases()) && RegisterHandlerCases(ChannelCases());

} // namespace
