// Data loads in the search (DataLoadSearch.h): each load started here is
// checked whole or nothing, and a handler that runs in one may raise,
// delete channels, or load data or properties.
#include "DataLoadSearch.h"
#include "FuzzFiles.h"

#include "Exceptions.h"
#include "Strings.h"
#include "WinControl.h"
#include "gPlotChannelCustom.h"
#include "gPlotComponent.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"
#include "gPropertyLines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

namespace {

// The loads: the plot's of three kinds of file, in place of its data or
// added, and a channel's, in place of its points or added.
struct TDataLoadKind {
    const char *Name;
    const char *File; // its kind in FuzzFiles().OfKind
    bool Replacing;
    bool OfAChannel;
};
const TDataLoadKind DataLoadKinds[] = {
    {"data in place of the old", "data", true, false},
    {"data added", "data", false, false},
    {"compact data in place of the old", "compact data", true, false},
    {"compact data added", "compact data", false, false},
    {"a log in place of the old", "log", true, false},
    {"a log added", "log", false, false},
    {"a channel's data in place of its old", "channel data", true, true},
    {"a channel's data added", "channel data", false, true},
};

void RunDataLoad(TgPlotComponent &Plot, const TDataLoadKind &Kind, int Channel)
{
    const QString file = FuzzFiles().OfKind.at(QLatin1String(Kind.File));
    if (Kind.OfAChannel)
        Plot.GetChannel(Channel)->LoadDataFromFile(file, Kind.Replacing);
    else
        Plot.LoadDataFromFile(file, Kind.Replacing);
}

// Every channel's points, X and Y in full.
std::string PointsOf(const TgPlotComponent &Plot)
{
    std::string text;
    for (int c = 0; c < Plot.ChannelCount(); ++c) {
        const TgPlotChannelCustom *channel = Plot.GetChannel(c);
        text += "channel " + std::to_string(c) + ":";
        for (int i = 0; i < channel->Count(); ++i) {
            double x, y;
            bool empty, null;
            channel->GetXYEmptyNull(i, x, y, empty, null);
            char point[80];
            std::snprintf(point, sizeof point, " (%.17g %.17g%s%s)", x, y, null ? " null" : "", empty ? " empty" : "");
            text += point;
        }
        text += "\n";
    }
    return text;
}

// The points the load gives Plot as the file says: the same load on a
// stand-in of its channels (their class, settings and points), which no
// handler reaches. False where the stand-in cannot be built or refuses.
bool ExpectedPoints(const TgPlotComponent &Plot, const TDataLoadKind &Kind, int Channel, std::string &Points)
{
    try {
        const std::unique_ptr<TgPlotComponent> standIn = Plot.CreateStagingPlot();
        for (int c = 0; c < Plot.ChannelCount(); ++c) {
            TgPlotChannelCustom *from = Plot.GetChannel(c);
            TgPlotChannelCustom *to = standIn->GetChannel(standIn->AddChannel());
            TStringList settings;
            SavePropertiesToStrings(from, QString(), &settings, false, nullptr);
            LoadPropertiesFromStrings(to, QString(), &settings);
            for (int i = 0; i < from->Count(); ++i) {
                double x, y;
                bool empty, null;
                from->GetXYEmptyNull(i, x, y, empty, null);
                to->DoAddXY(x, y, null, empty);
            }
        }
        RunDataLoad(*standIn, Kind, Channel);
        Points = PointsOf(*standIn);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

void TDataLoadSearch::Step(const std::vector<TgPlotComponent *> &Plots, bool Verbose)
{
    // Once to see whether the run's handler runs in such a load; then often
    // where it does, and no more where it does not.
    if (Plots.empty() || (!handlerInLoads_ && tried_ >= 1) || Pick(handlerInLoads_ ? 3 : 12) != 0)
        return;
    ++tried_;
    TgPlotComponent *plot = Plots[size_t(Pick(int(Plots.size())))];
    const int which = Pick(int(std::size(DataLoadKinds)));
    const int channel = Pick(plot->ChannelCount());
    if (DataLoadKinds[which].OfAChannel && plot->ChannelCount() == 0)
        return;
    if (Verbose)
        std::fprintf(stderr, "  a plot loads %s\n", DataLoadKinds[which].Name);
    Load(plot, which, channel);
}

// The plot's axes track, from ranges that the files' points lie outside,
// so that their range handlers run in the load; false when a handler of
// the change freed the plot or raised.
bool TDataLoadSearch::TrackFromAfar(TgPlotComponent *Plot)
{
    try {
        for (int i = 0; i < Plot->XAxisCount(); ++i)
            if (!Plot->Outlives([&] {
                    Plot->GetXAxis(i)->SetTrackingEnabled(true);
                    Plot->GetXAxis(i)->SetMinSpan(-1000 - Pick(100), 1 + Pick(5));
                }))
                return false;
        for (int i = 0; i < Plot->YAxisCount(); ++i)
            if (!Plot->Outlives([&] {
                    Plot->GetYAxis(i)->SetTrackingEnabled(true);
                    Plot->GetYAxis(i)->SetMinSpan(1000 + Pick(100), 1 + Pick(5));
                }))
                return false;
    } catch (...) {
        return false;
    }
    return true;
}

void TDataLoadSearch::Load(TgPlotComponent *Plot, int Which, int Channel)
{
    const TDataLoadKind &kind = DataLoadKinds[Which];
    if ((tried_ == 1 || Pick(2) == 0) && !TrackFromAfar(Plot))
        return;
    if (kind.OfAChannel && Channel >= Plot->ChannelCount())
        return; // a handler of the change deleted it
    const std::string before = PointsOf(*Plot);
    std::string expected;
    const bool known = ExpectedPoints(*Plot, kind, Channel, expected);
    loadingPlot_ = Plot->Widget();
    which_ = Which;
    channel_ = Channel;
    touched_ = false;
    // OnAfterLoadData runs once the load has ended: what its handler does
    // then is the run's own, and the load's points are no longer checked.
    const TNotifyEvent after = Plot->OnAfterLoadData;
    Plot->OnAfterLoadData = [this, after](TObject *Sender) {
        loadingPlot_ = nullptr;
        touched_ = true;
        const TNotifyEvent handler = after; // the plot may go in it, and this wrapper with it
        if (handler)
            handler(Sender);
    };
    QString raised;
    const bool lived = Plot->Outlives([&] {
        try {
            RunDataLoad(*Plot, kind, Channel);
        } catch (const Exception &e) {
            raised = e.Message();
        }
    });
    if (lived)
        Plot->OnAfterLoadData = after;
    loadingPlot_ = nullptr;
    if (!lived || touched_)
        return; // a handler freed the plot, or may have changed its data
    if (raised.isEmpty()) {
        if (known) {
            EXPECT_EQ(PointsOf(*Plot), expected) << "the load of " << kind.Name << " ended with the data other than the file says";
        }
    } else {
        EXPECT_EQ(PointsOf(*Plot), before) << "the failed load of " << kind.Name << " (" << raised.toStdString()
                                           << ") left the data other than they were";
    }
}

bool TDataLoadSearch::HandlerAction(bool Verbose, int Call, int Depth)
{
    TgPlotComponent *plot =
        loadingPlot_ ? dynamic_cast<TgPlotComponent *>(TWinControl::FindControl(loadingPlot_)) : nullptr;
    if (!plot)
        return false;
    handlerInLoads_ = true;
    if (Pick(2) != 0) {
        touched_ = true;
        return false;
    }
    static const char *const names[] = {"raises", "starts the same data load", "starts a channel's data load",
                                        "deletes a channel", "removes every channel", "loads the plot's properties"};
    const int action = Pick(int(std::size(names)));
    if (Verbose)
        std::fprintf(stderr, "  call %d (depth %d), in a data load, %s\n", Call, Depth, names[action]);
    if (action == 0)
        throw Exception(QStringLiteral("A handler of the search raises"));
    if (action >= 3 && action <= 4 && plot->ChannelCount() == 0)
        return true;
    // Refused while the load holds the plot's channels, as it must be.
    try {
        switch (action) {
        case 1: RunDataLoad(*plot, DataLoadKinds[which_], channel_); break;
        case 2:
            if (plot->ChannelCount() == 0)
                return true;
            plot->GetChannel(Pick(plot->ChannelCount()))->LoadDataFromFile(FuzzFiles().OfKind.at("channel data"), true);
            break;
        case 3: plot->DeleteChannel(Pick(plot->ChannelCount())); break;
        case 4: plot->RemoveAllChannels(); break;
        default: plot->LoadPropertiesFromFile(FuzzFiles().Properties); break;
        }
        ADD_FAILURE() << "a handler " << names[action] << " while the plot loads data, and nothing refused it";
    } catch (const Exception &) {
    }
    return true;
}
