// A plot's properties load is whole or nothing with every handler it
// raises. The handlers are the catalogue's, those the plot library declares
// (read from its sources), each set by the first of its cases whose scene
// shows a plot; those that run while that plot loads its properties are the
// rows (OnAfterLoadProperties runs after the load). Each row's handler, at its first call in a load: raises (the load
// fails and says so, and the plot is as it was), loads the same file or
// another, or clears the plot (each refused with a clear error, and the load
// ends with the plot as the file says). The plot is compared by its saved
// properties, data and annotations.
#include "ControlPlaces.h"
#include "Exceptions.h"
#include "FileTestSupport.h"
#include "HandlerCases.h"
#include "Form.h"
#include "HandlerCatalogue.h"
#include "WinControl.h"
#include "gColorDialog.h"
#include "gPlotComponent.h"
#include "gPlotDataCursor.h"
#include "gPlotLimit.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The handlers the plot library declares, but its own wiring.
std::vector<TDeclaredHandler> PlotHandlers()
{
    std::vector<TDeclaredHandler> handlers = DistinctHandlers(SourceCatalogue());
    handlers.erase(std::remove_if(handlers.begin(), handlers.end(),
                                  [](const TDeclaredHandler &H) {
                                      return H.File.rfind("plot/", 0) != 0 || IsLibraryWiring(H.Qualified());
                                  }),
                   handlers.end());
    return handlers;
}

// The plots the application shows now.
std::vector<TgPlotComponent *> PlotsShown()
{
    std::vector<TgPlotComponent *> plots;
    for (TWinControl *root : WindowRoots())
        for (TControl *c : ControlsIn(root))
            if (auto *plot = dynamic_cast<TgPlotComponent *>(c))
                plots.push_back(plot);
    return plots;
}

// What a load may change of a plot: its properties, data and annotations
// as its saves write them.
QByteArray SavedState(TgPlotComponent *Plot, const QTemporaryDir &Dir)
{
    const QString properties = Dir.filePath("state.properties"), data = Dir.filePath("state.data"),
                  notes = Dir.filePath("state.notes");
    Plot->SavePropertiesToFile(properties);
    Plot->SaveDataToFile(data);
    Plot->SaveAnnotationsToFile(notes);
    return ReadBytes(properties) + ReadBytes(data) + ReadBytes(notes);
}

// An object of every kind and settings off their defaults that a load sets
// through setters which raise events (ranges, line and pointer positions):
// a load into the plot removes, adds and sets each.
void GiveEveryKind(TgPlotComponent *Plot)
{
    for (int (TgPlotComponent::*add)() :
         {&TgPlotComponent::AddChannel, &TgPlotComponent::AddXAxis, &TgPlotComponent::AddYAxis,
          &TgPlotComponent::AddLegend, &TgPlotComponent::AddTable, &TgPlotComponent::AddLabel,
          &TgPlotComponent::AddDataView, &TgPlotComponent::AddDataCursor, &TgPlotComponent::AddLimit,
          &TgPlotComponent::AddAnnotation})
        (Plot->*add)();
    for (int i = 0; i < Plot->XAxisCount(); ++i)
        Plot->GetXAxis(i)->SetMinSpan(3 + i, 40);
    for (int i = 0; i < Plot->YAxisCount(); ++i)
        Plot->GetYAxis(i)->SetMinSpan(-7 - i, 60);
    for (int i = 0; i < Plot->LimitCount(); ++i) {
        Plot->GetLimit(i)->SetLine1Position(30);
        Plot->GetLimit(i)->SetLine2Position(70);
    }
    for (int i = 0; i < Plot->DataCursorCount(); ++i)
        Plot->GetDataCursor(i)->SetPointer1Position(35);
}

// Another file for the plot: other counts of each kind.
void SaveOtherFile(const TgPlotComponent *Plot, const QString &File)
{
    const std::unique_ptr<TgPlotComponent> other = Plot->CreateStagingPlot();
    for (int (TgPlotComponent::*add)() :
         {&TgPlotComponent::AddChannel, &TgPlotComponent::AddChannel, &TgPlotComponent::AddChannel,
          &TgPlotComponent::AddXAxis, &TgPlotComponent::AddYAxis, &TgPlotComponent::AddDataView,
          &TgPlotComponent::AddTable, &TgPlotComponent::AddTable, &TgPlotComponent::AddDataCursor,
          &TgPlotComponent::AddDataCursor, &TgPlotComponent::AddDataCursor})
        (other.get()->*add)();
    other->SavePropertiesToFile(File);
}

enum TLoadAction { aProbe, aRaise, aLoadSame, aLoadOther, aClear };
const char *const LoadActionNames[] = {"probe", "raise", "load the same file", "load another file", "clear the plot"};

// One run of a row: the scene of the handler's case, its plot given every
// kind, the handler doing Action at its first call while the plot loads
// the file.
struct TLoadRun {
    bool Shown = false;   // the case's scene shows a plot
    int Calls = 0;        // the handler's calls while the plot loaded
    QString Raised;       // what the load raised ("" when nothing)
    QString Refusal;      // what the handler's load or clear met ("" when nothing)
    QByteArray Before, After;
};

TLoadRun RunLoad(const THandlerCase &Case, TLoadAction Action, const QTemporaryDir &Dir, bool WriteFiles)
{
    TLoadRun run;
    TScene scene;
    Case.Build(scene);
    const std::vector<TgPlotComponent *> plots = testing::Test::HasFatalFailure() ? std::vector<TgPlotComponent *>()
                                                                                  : PlotsShown();
    if (plots.empty()) {
        scene.Rest = nullptr;
        scene.Finish();
        return run;
    }
    run.Shown = true;
    TgPlotComponent *plot = plots.front();
    const QString same = Dir.filePath("same.properties"), other = Dir.filePath("other.properties");
    GiveEveryKind(plot);
    if (WriteFiles) {
        plot->SavePropertiesToFile(same);
        SaveOtherFile(plot, other);
    }
    run.Before = SavedState(plot, Dir);
    bool loading = false;
    Case.Hook(scene, [&] {
        if (!loading || run.Calls++ > 0)
            return;
        const auto refused = [&](const std::function<void()> &Call) {
            try {
                Call();
            } catch (const Exception &e) {
                if (run.Refusal.isEmpty())
                    run.Refusal = e.Message();
            }
        };
        switch (Action) {
        case aProbe: break;
        case aRaise: throw Exception(QStringLiteral("The handler raises"));
        case aLoadSame: refused([&] { plot->LoadPropertiesFromFile(same); }); break;
        case aLoadOther: refused([&] { plot->LoadPropertiesFromFile(other); }); break;
        case aClear:
            for (void (TgPlotComponent::*removeAll)() :
                 {&TgPlotComponent::RemoveAllLegends, &TgPlotComponent::RemoveAllTables, &TgPlotComponent::RemoveAllLabels,
                  &TgPlotComponent::RemoveAllLimits, &TgPlotComponent::RemoveAllXAxes, &TgPlotComponent::RemoveAllYAxes,
                  &TgPlotComponent::RemoveAllDataViews, &TgPlotComponent::RemoveAllChannels,
                  &TgPlotComponent::RemoveAllAnnotations, &TgPlotComponent::RemoveAllDataCursors})
                refused([&] { (plot->*removeAll)(); });
            break;
        }
    });
    loading = true;
    try {
        plot->LoadPropertiesFromFile(same);
    } catch (const Exception &e) {
        run.Raised = e.Message();
    }
    loading = false;
    run.After = SavedState(plot, Dir);
    scene.Rest = nullptr; // the case's own steps may name objects the load replaced
    scene.Finish();
    return run;
}

// Dialogs a case opens close at once, as if the user took them.
struct TQuestionsAnswered {
    TQuestionsAnswered()
    {
        TgColorDialog::Runner = [](const TgColorDialog &, QColor &Chosen) {
            Chosen = Qt::blue;
            return true;
        };
        TCustomForm::ModalRunner = [](TCustomForm &) {};
    }
    ~TQuestionsAnswered()
    {
        TgColorDialog::Runner = nullptr;
        TCustomForm::ModalRunner = nullptr;
    }
};

class LoadHandler : public testing::TestWithParam<TDeclaredHandler> {};

TEST_P(LoadHandler, LeavesThePlotAsTheFileSaysOrAsItWas)
{
    const TDeclaredHandler &handler = GetParam();
    const TQuestionsAnswered answered;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The first case that shows a plot; whether the handler runs while the
    // plot loads, and what the load makes of it then.
    const THandlerCase *shown = nullptr;
    TLoadRun probe;
    for (const THandlerCase *c : CasesOf(handler.Qualified())) {
        if (c->NeverRaised)
            continue;
        probe = RunLoad(*c, aProbe, dir, true);
        if (probe.Shown) {
            shown = c;
            break;
        }
    }
    if (!shown || probe.Calls == 0)
        GTEST_SKIP() << handler.Qualified() << " does not run while a plot of its cases loads its properties";
    // It runs in the call, once the load has ended (PlotConfigFileTest holds it to that).
    if (handler.Qualified() == "TgPlotComponent::OnAfterLoadProperties")
        GTEST_SKIP() << handler.Qualified() << " runs once the load has ended";
    SCOPED_TRACE(shown->Way);
    ASSERT_TRUE(probe.Raised.isEmpty()) << probe.Raised.toStdString();
    const QByteArray &loaded = probe.After;
    for (const TLoadAction action : {aRaise, aLoadSame, aLoadOther, aClear}) {
        SCOPED_TRACE(LoadActionNames[action]);
        const TLoadRun run = RunLoad(*shown, action, dir, false);
        ASSERT_GT(run.Calls, 0) << "the handler no longer ran in the load";
        if (action == aRaise) {
            EXPECT_TRUE(run.Raised.contains("The handler raises")) << "the load raised: " << run.Raised.toStdString();
            EXPECT_TRUE(run.After == run.Before) << "the failed load left the plot neither as it was:\n"
                                                 << run.Before.toStdString() << "\nnor as it is now:\n"
                                                 << run.After.toStdString();
        } else {
            EXPECT_TRUE(run.Refusal.contains("loading its properties already") ||
                        run.Refusal.contains("cannot be added or removed while the plot loads"))
                << "the handler's " << LoadActionNames[action] << " met: \"" << run.Refusal.toStdString() << "\"";
            EXPECT_TRUE(run.Raised.isEmpty()) << run.Raised.toStdString();
            EXPECT_TRUE(run.After == loaded) << "the load left the plot other than the file says:\n"
                                             << loaded.toStdString() << "\nbut:\n"
                                             << run.After.toStdString();
        }
    }
}

// The search is no search when it finds no row: the handlers of the
// objects a load replaces run in every load.
TEST(LoadHandlers, FindTheHandlersOfWhatALoadReplaces)
{
    const TQuestionsAnswered answered;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *name : {"TgPlotComponent::OnAddTable", "TgPlotComponent::OnRemoveTable"}) {
        const std::vector<const THandlerCase *> cases = CasesOf(name);
        ASSERT_FALSE(cases.empty()) << name;
        const TLoadRun probe = RunLoad(*cases.front(), aProbe, dir, true);
        EXPECT_TRUE(probe.Shown && probe.Calls > 0) << name << " did not run in the load";
    }
}

INSTANTIATE_TEST_SUITE_P(Declared, LoadHandler, testing::ValuesIn(PlotHandlers()),
                         [](const testing::TestParamInfo<TDeclaredHandler> &Info) {
                             std::string name = Info.param.Class + "_" + Info.param.Name;
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
