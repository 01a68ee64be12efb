// Properties loads in the search: the loads the run starts are checked
// whole or nothing, and a handler that runs in one may raise, load the same
// file or another, or clear the plot.
#include "FuzzFiles.h"
#include "FuzzRun.h"

#include "Exceptions.h"
#include "WinControl.h"
#include "gPlotComponent.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The count of each kind of object, as the file's count lines name them.
using TCounts = std::array<int, 11>;
TCounts CountsOf(const TgPlotComponent *Plot)
{
    return {Plot->ChannelCount(), Plot->XAxisCount(), Plot->YAxisCount(),      Plot->ToolBarCount(),
            Plot->LegendCount(),  Plot->TableCount(), Plot->LabelCount(),      Plot->DataViewCount(),
            Plot->DataCursorCount(), Plot->LimitCount(), Plot->AnnotationCount()};
}

std::string Said(const TCounts &Counts)
{
    static const char *const names[] = {"channels", "X axes",  "Y axes",     "toolbars", "legends", "tables",
                                        "labels",   "data views", "cursors", "limits",   "annotations"};
    std::string text;
    for (size_t i = 0; i < Counts.size(); ++i)
        text += (i ? ", " : "") + std::to_string(Counts[i]) + " " + names[i];
    return text;
}

// The counts a properties file gives a plot that holds Before: the file's
// count lines (0 where one is missing), but the toolbars, which a load
// keeps, and the title, label 0, which stays; no annotation.
TCounts CountsIn(const QString &File, const TCounts &Before)
{
    static const char *const keys[] = {"ChannelCount", "XAxisCount",     "YAxisCount",      "ToolBarCount",
                                       "LegendCount",  "TableCount",     "LabelCount",      "DataViewCount",
                                       "DataCursorCount", "LimitCount"};
    TCounts counts{};
    QFile in(File);
    if (in.open(QIODevice::ReadOnly))
        for (const QString &line : QString::fromUtf8(in.readAll()).split(u'\n'))
            for (size_t k = 0; k < std::size(keys); ++k)
                if (line.section(u'=', 0, 0).trimmed().compare(QLatin1String(keys[k]), Qt::CaseInsensitive) == 0)
                    counts[k] = line.section(u'=', 1).trimmed().toInt();
    counts[3] = Before[3];
    counts[6] = std::max(counts[6], std::min(Before[6], 1));
    counts[10] = 0;
    return counts;
}

// The plot's properties as its save writes them, its own handler of the
// save left out (the run's handler must not hear of a check).
QByteArray SavedProperties(TgPlotComponent *Plot)
{
    const QString file = FuzzFiles().Scratch(QStringLiteral("checked.properties"));
    const TNotifyEvent handler = std::exchange(Plot->OnAfterSaveProperties, nullptr);
    Plot->SavePropertiesToFile(file);
    Plot->OnAfterSaveProperties = handler;
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The plot's own properties, saved now.
QString OwnFile(TgPlotComponent *Plot)
{
    const QString file = FuzzFiles().Scratch(QStringLiteral("own.properties"));
    QFile out(file);
    if (out.open(QIODevice::WriteOnly))
        out.write(SavedProperties(Plot));
    return file;
}

// Another file for the plot: other counts of each kind.
QString OtherFile(const TgPlotComponent *Plot)
{
    const QString file = FuzzFiles().Scratch(QStringLiteral("other.properties"));
    const std::unique_ptr<TgPlotComponent> other = Plot->CreateStagingPlot();
    for (int (TgPlotComponent::*add)() :
         {&TgPlotComponent::AddChannel, &TgPlotComponent::AddChannel, &TgPlotComponent::AddChannel,
          &TgPlotComponent::AddXAxis, &TgPlotComponent::AddYAxis, &TgPlotComponent::AddDataView,
          &TgPlotComponent::AddTable, &TgPlotComponent::AddTable, &TgPlotComponent::AddDataCursor})
        (other.get()->*add)();
    other->SavePropertiesToFile(file);
    return file;
}

} // namespace

void TFuzzRun::LoadProperties(TgPlotComponent *Plot, const QString &File)
{
    reshaped_ = true; // the load replaces the plot's objects
    // Only a load that no other of the run's loads holds is checked.
    if (loadingPlot_) {
        Plot->LoadPropertiesFromFile(File);
        return;
    }
    const TCounts before = CountsOf(Plot);
    const TCounts file = CountsIn(File, before);
    const QByteArray saved = SavedProperties(Plot);
    loadingPlot_ = Plot->Widget();
    loadingFile_ = File;
    loadTouched_ = false;
    // OnAfterLoadProperties runs once the load has ended: what its handler
    // does then is the run's own, and the load's result is no longer checked.
    bool ended = false;
    const TNotifyEvent afterLoad = Plot->OnAfterLoadProperties;
    Plot->OnAfterLoadProperties = [this, &ended, afterLoad](TObject *Sender) {
        loadingPlot_ = nullptr;
        ended = true;
        const TNotifyEvent handler = afterLoad; // the plot may go in it, and this wrapper with it
        if (handler)
            handler(Sender);
    };
    QString raised;
    const bool lived = Plot->Outlives([&] {
        try {
            Plot->LoadPropertiesFromFile(File);
        } catch (const Exception &e) {
            raised = e.Message();
        }
    });
    if (lived)
        Plot->OnAfterLoadProperties = afterLoad;
    loadingPlot_ = nullptr;
    if (!lived || ended)
        return; // a handler freed the plot, or may have changed it after the load
    const TCounts after = CountsOf(Plot);
    if (raised.isEmpty())
        EXPECT_EQ(Said(after), Said(file)) << "the load ended with the plot other than the file says";
    else if (loadTouched_)
        EXPECT_EQ(Said(after), Said(before)) << "the failed load (" << raised.toStdString()
                                             << ") left the plot with other objects than it had";
    else
        EXPECT_TRUE(SavedProperties(Plot) == saved)
            << "the failed load (" << raised.toStdString() << ") left the plot other than it was";
}

void TFuzzRun::LoadStep()
{
    // Once to see whether the run's handler runs in such a load; then
    // often where it does (the search finds there what it looks for), and
    // no more where it does not.
    const std::vector<TgPlotComponent *> plots = Plots();
    if (plots.empty() || (!handlerInLoads_ && loadsTried_ >= 1) || PickLoad(handlerInLoads_ ? 3 : 12) != 0)
        return;
    ++loadsTried_;
    TgPlotComponent *plot = plots[size_t(PickLoad(int(plots.size())))];
    static const char *const names[] = {"the run's file", "its own", "another file"};
    const int which = PickLoad(3);
    if (Verbose)
        std::fprintf(stderr, "  a plot loads the properties of %s\n", names[which]);
    try {
        LoadProperties(plot, which == 0 ? FuzzFiles().Properties : which == 1 ? OwnFile(plot) : OtherFile(plot));
    } catch (...) {
        // Refused (in a handler's load, say).
    }
}

bool TFuzzRun::LoadAction()
{
    TgPlotComponent *plot = loadingPlot_ ? dynamic_cast<TgPlotComponent *>(TWinControl::FindControl(loadingPlot_))
                                         : nullptr;
    if (!plot)
        return false;
    handlerInLoads_ = true;
    if (PickLoad(2) != 0) {
        loadTouched_ = true; // what the handler does now may change the plot
        return false;
    }
    static const char *const names[] = {"raises", "loads the same file", "loads another file", "clears the plot"};
    const int action = PickLoad(4);
    if (Verbose)
        std::fprintf(stderr, "  call %d (depth %d), in a load, %s\n", HandlerCalls(), depth_, names[action]);
    if (action == 0)
        throw Exception(QStringLiteral("A handler of the search raises"));
    // Refused while the load holds the plot, as it must be.
    try {
        if (action == 1) {
            plot->LoadPropertiesFromFile(loadingFile_);
        } else if (action == 2) {
            plot->LoadPropertiesFromFile(OtherFile(plot));
        } else {
            for (void (TgPlotComponent::*removeAll)() :
                 {&TgPlotComponent::RemoveAllLegends, &TgPlotComponent::RemoveAllTables, &TgPlotComponent::RemoveAllLabels,
                  &TgPlotComponent::RemoveAllLimits, &TgPlotComponent::RemoveAllXAxes, &TgPlotComponent::RemoveAllYAxes,
                  &TgPlotComponent::RemoveAllDataViews, &TgPlotComponent::RemoveAllChannels,
                  &TgPlotComponent::RemoveAllAnnotations, &TgPlotComponent::RemoveAllDataCursors})
                (plot->*removeAll)();
        }
        ADD_FAILURE() << "a handler " << names[action] << " while the plot loads its properties, and nothing refused it";
    } catch (const Exception &) {
    }
    return true;
}
