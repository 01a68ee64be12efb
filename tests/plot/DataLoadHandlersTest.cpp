// Data loads and the handlers they reach: every load (the plot's in place
// of its data or added to it, from a data, compact or log file, and a
// channel's own) is whole or nothing whatever an axis's range handler does
// in it: raising, deleting channels, loading again or freeing the plot.
#include "FileTestSupport.h"
#include "MessageOf.h"
#include "gPlotChannelCustom.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"
#include "gXYPlot.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

// Each channel's points, a line a channel.
std::string LoadedDataOf(const TgPlotComponent &Plot)
{
    std::string data;
    for (int c = 0; c < Plot.ChannelCount(); ++c)
        data += PointTexts(Plot.GetChannel(c)).join("; ").toStdString() + "\n";
    return data;
}

// Adds the points of From to To one by one, as DoAddXY adds a point.
void AddOneByOne(const TgPlotChannelCustom &From, TgPlotChannelCustom &To)
{
    for (int i = 0; i < From.Count(); ++i) {
        double x, y;
        bool empty, null;
        From.GetXYEmptyNull(i, x, y, empty, null);
        To.DoAddXY(x, y, null, empty);
    }
}

struct DataLoadHandlersTest : ::testing::Test {
    QTemporaryDir dir;
    QString Path(const char *Name) const { return dir.filePath(QString::fromLatin1(Name)); }

    // The files (the data holds seven points a channel), and "old", the
    // plot's five points a channel.
    void SetUp() override
    {
        TgXYPlot source(nullptr);
        source.AddChannel();
        for (int i = 0; i < 7; ++i) {
            source.GetChannel(0)->AddXY(500 + 100 * i, i);
            source.GetChannel(1)->AddXY(500 + 100 * i, -i);
        }
        SavedFiles(source, dir);
        TgXYPlot old(nullptr);
        old.AddChannel();
        for (int i = 0; i < 5; ++i) {
            old.GetChannel(0)->AddXY(i, 10 + i);
            old.GetChannel(1)->AddXY(i, 20 + i);
        }
        old.SaveDataToFile(Path("old"));
    }

    // A plot of two channels of five points each, loaded from the file
    // "old", its X axis tracking from a range far left of every file's
    // points, so that each load moves it.
    TCountingPlot *NewPlot() const
    {
        auto *plot = new TCountingPlot(nullptr);
        plot->AddChannel();
        plot->LoadDataFromFile(Path("old"), true);
        plot->GetXAxis(0)->SetMinSpan(-1000, 10);
        plot->GetXAxis(0)->SetTrackingEnabled(true);
        return plot;
    }

    // The points of such a plot once Run loaded File into it with no handler set.
    std::string LoadedWithoutHandlers(const std::function<void(TgPlotComponent &, const QString &)> &Run,
                                      const QString &File) const
    {
        const std::unique_ptr<TgPlotComponent> plot(NewPlot());
        Run(*plot, File);
        return LoadedDataOf(*plot);
    }
};

struct TDataLoadRow {
    const char *Name;
    const char *File;
    std::function<void(TgPlotComponent &, const QString &)> Run;
};

const TDataLoadRow kDataLoadRows[] = {
    {"data in place of the old", "data", [](TgPlotComponent &P, const QString &F) { P.LoadDataFromFile(F, true); }},
    {"data added", "data", [](TgPlotComponent &P, const QString &F) { P.LoadDataFromFile(F, false); }},
    {"compact data in place of the old", "compact data",
     [](TgPlotComponent &P, const QString &F) { P.LoadDataFromFile(F, true); }},
    {"compact data added", "compact data", [](TgPlotComponent &P, const QString &F) { P.LoadDataFromFile(F, false); }},
    {"a log in place of the old", "log", [](TgPlotComponent &P, const QString &F) { P.LoadDataFromFile(F, true); }},
    {"a log added", "log", [](TgPlotComponent &P, const QString &F) { P.LoadDataFromFile(F, false); }},
    {"a channel's data in place of its old", "channel data",
     [](TgPlotComponent &P, const QString &F) { P.GetChannel(0)->LoadDataFromFile(F, true); }},
    {"a channel's data added", "channel data",
     [](TgPlotComponent &P, const QString &F) { P.GetChannel(0)->LoadDataFromFile(F, false); }},
};

// What the handler does on its first call, and how the load must end: as
// the file says (Holds), or failed with Error and every channel as before
// (but channel 0 where Action freed it), or not at all (the plot freed).
struct TLoadHandlerAction {
    const char *Name;
    std::function<void(TgPlotComponent *&Plot, const TDataLoadRow &Load, const QString &File, QString &Refusal)> Act;
    bool Holds;
    QString Error;   // what the load raises
    QString Refused; // what the handler's call met
};

const TLoadHandlerAction kLoadHandlerActions[] = {
    {"raises", [](TgPlotComponent *&, const TDataLoadRow &, const QString &, QString &) { throw Exception("the handler raised"); },
     false, "Error Loading Data - the handler raised", ""},
    {"deletes a channel",
     [](TgPlotComponent *&P, const TDataLoadRow &, const QString &, QString &Refusal) {
         Refusal = MessageOf([&] { P->DeleteChannel(1); });
         P->DeleteChannel(1);
     },
     false, "Error Loading Data - Channels cannot be deleted while the plot loads data",
     "Channels cannot be deleted while the plot loads data"},
    {"removes every channel",
     [](TgPlotComponent *&P, const TDataLoadRow &, const QString &, QString &Refusal) {
         Refusal = MessageOf([&] { P->RemoveAllChannels(); });
     },
     true, "", "Channels cannot be deleted while the plot loads data"},
    {"starts the same load",
     [](TgPlotComponent *&P, const TDataLoadRow &Load, const QString &File, QString &Refusal) {
         Refusal = MessageOf([&] { Load.Run(*P, File); });
     },
     true, "", "Error Loading Data - The plot is loading data already"},
    {"starts another channel's load",
     [](TgPlotComponent *&P, const TDataLoadRow &, const QString &File, QString &Refusal) {
         Refusal = MessageOf([&] { P->GetChannel(1)->LoadDataFromFile(File, true); });
     },
     true, "", "Error Loading Data - The plot is loading data already"},
    {"loads the plot's properties",
     [](TgPlotComponent *&P, const TDataLoadRow &, const QString &File, QString &Refusal) {
         Refusal = MessageOf([&] { P->LoadPropertiesFromFile(File); });
     },
     true, "", "Error Loading Properties - The plot is loading data"},
    {"frees a channel the load fills behind the plot's back",
     [](TgPlotComponent *&P, const TDataLoadRow &, const QString &, QString &) { delete P->GetChannel(0); }, false,
     "Error Loading Data - A handler freed a channel that the load filled", ""},
    {"frees the plot",
     [](TgPlotComponent *&P, const TDataLoadRow &, const QString &, QString &) {
         delete P;
         P = nullptr;
     },
     false, "(nothing raised)", ""},
};

} // namespace

TEST_F(DataLoadHandlersTest, ALoadIsWholeOrNothingWhateverItsAxisHandlersDo)
{
    for (const TDataLoadRow &load : kDataLoadRows) {
        const QString file = Path(load.File);
        const std::string loaded = LoadedWithoutHandlers(load.Run, file);
        for (const TLoadHandlerAction &action : kLoadHandlerActions) {
            SCOPED_TRACE(std::string(load.Name) + ", the handler " + action.Name);
            TgPlotComponent *plot = NewPlot();
            const std::string before = LoadedDataOf(*plot);
            const QString lastFile = plot->LastDataFileName();
            int calls = 0;
            QString refusal;
            // A load that replaces the data aligns the axis to its first
            // point, which moves its minimum; later points widen its span.
            plot->OnXAxisMinChange = plot->OnXAxisSpanChange = [&](TObject *, int, double, double) {
                if (++calls == 1)
                    action.Act(plot, load, file, refusal);
            };
            const QString error = MessageOf([&] { load.Run(*plot, file); });
            EXPECT_GE(calls, 1) << "the handler never ran";
            EXPECT_EQ(refusal.toStdString(), action.Refused.toStdString());
            if (!plot) {
                EXPECT_EQ(error.toStdString(), action.Error.toStdString());
                continue;
            }
            EXPECT_FALSE(plot->GetUpdateActive());
            if (action.Holds) {
                EXPECT_EQ(error.toStdString(), "(nothing raised)");
                EXPECT_EQ(LoadedDataOf(*plot), loaded);
            } else {
                EXPECT_EQ(error.toStdString(), action.Error.toStdString());
                std::string kept = before;
                if (plot->ChannelCount() < 2)
                    kept.erase(0, kept.find('\n') + 1); // channel 0 went
                EXPECT_EQ(LoadedDataOf(*plot), kept);
                EXPECT_EQ(plot->LastDataFileName().toStdString(), lastFile.toStdString());
            }
            delete plot;
        }
    }
}

// OnAfterLoadData runs once the load has ended, its update closed: what
// the handler does is its own (the channels may go, another load may run),
// and whatever it does, or raises, the points the load put in stay.
TEST_F(DataLoadHandlersTest, OnAfterLoadDataRunsOnceTheLoadHasEnded)
{
    struct TAfter {
        const char *Name;
        std::function<void(TgPlotComponent &)> Act;
        // The channels' points after the load, given those the load left.
        std::function<std::string(const std::string &Loaded)> Points;
        std::string Error;
        int Calls = 1; // a load the handler runs tells it too
    };
    const auto line = [](const std::string &Points, int Index) {
        size_t from = 0;
        for (int i = 0; i < Index; ++i)
            from = Points.find('\n', from) + 1;
        return Points.substr(from, Points.find('\n', from) + 1 - from);
    };
    const std::string channelData = "500 0; 600 1; 700 2; 800 3; 900 4; 1000 5; 1100 6\n";
    bool updating = false; // what the handler that reads it saw
    const TAfter afters[] = {
        {"deletes a channel", [](TgPlotComponent &P) { P.DeleteChannel(1); },
         [&](const std::string &L) { return line(L, 0); }, ""},
        {"removes every channel", [](TgPlotComponent &P) { P.RemoveAllChannels(); },
         [](const std::string &) { return std::string(); }, ""},
        {"loads the plot's properties (two channels, no points)",
         [this](TgPlotComponent &P) { P.LoadPropertiesFromFile(Path("config")); },
         [](const std::string &) { return std::string("\n\n"); }, ""},
        {"loads a channel's data", [this](TgPlotComponent &P) { P.GetChannel(1)->LoadDataFromFile(Path("channel data"), true); },
         [&](const std::string &L) { return line(L, 0) + channelData; }, ""},
        {"loads the plot's data again", [this](TgPlotComponent &P) { P.LoadDataFromFile(Path("data"), true); },
         [&](const std::string &) { return channelData + "500 0; 600 -1; 700 -2; 800 -3; 900 -4; 1000 -5; 1100 -6\n"; },
         "", 2},
        {"reads whether an update is open", [&](TgPlotComponent &P) { updating = P.GetUpdateActive(); },
         [](const std::string &L) { return L; }, ""},
        {"raises", [](TgPlotComponent &) { throw Exception("too late"); }, [](const std::string &L) { return L; },
         "too late"},
    };
    for (const TDataLoadRow &load : kDataLoadRows) {
        if (QString::fromLatin1(load.Name).startsWith("a channel"))
            continue; // a channel's load has no after-load handler
        const QString file = Path(load.File);
        const std::string loaded = LoadedWithoutHandlers(load.Run, file);
        for (const TAfter &after : afters) {
            SCOPED_TRACE(std::string(load.Name) + ", the handler " + after.Name);
            TgPlotComponent *plot = NewPlot();
            int calls = 0;
            plot->OnAfterLoadData = [&](TObject *Sender) {
                if (++calls > 1)
                    return;
                EXPECT_EQ(Sender, plot);
                EXPECT_EQ(plot->LastDataFileName().toStdString(), file.toStdString());
                after.Act(*plot);
            };
            updating = false;
            const QString error = MessageOf([&] { load.Run(*plot, file); });
            EXPECT_EQ(calls, after.Calls);
            EXPECT_EQ(error.toStdString(), after.Error.empty() ? "(nothing raised)" : after.Error);
            EXPECT_EQ(LoadedDataOf(*plot), after.Points(loaded));
            if (after.Calls == 1) {
                EXPECT_EQ(plot->LastDataFileName().toStdString(), file.toStdString());
            }
            EXPECT_FALSE(plot->GetUpdateActive());
            EXPECT_FALSE(updating);
            delete plot;
        }
    }
}

// Every data load, of its file whole, cut at each byte and with each byte
// changed, while the axes' range handlers raise at their k-th call (k
// running through the tries), on a plot whose axes track and whose logs
// hold buffered rows: a load that fails leaves everything a caller can read
// back as it was (the settings with the axes' ranges, the points, the
// logging and the logs' bytes); one that holds leaves what the same load
// leaves with no handler set.
TEST_F(DataLoadHandlersTest, AFailedLoadChangesNothingLoggingAndAxesIncluded)
{
    // Each try saves the plot's settings, and a save waits for the disk: in
    // memory where there is a folder there.
    const QString memory = QStringLiteral("/dev/shm");
    const QTemporaryDir fast((QFileInfo(memory).isWritable() ? memory : QDir::tempPath()) + "/tq62-loads-XXXXXX");
    const auto at = [&](const char *Name) { return fast.filePath(QString::fromLatin1(Name)); };
    const auto state = [&](TgPlotComponent &Plot) {
        Plot.SavePropertiesToFile(at("settings"));
        std::string logging;
        for (int c = 0; c < Plot.ChannelCount(); ++c)
            logging += std::to_string(Plot.GetChannel(c)->LoggingActive()) + "/" +
                       std::to_string(Plot.GetChannel(c)->LogBufferCount()) + " ";
        return ReadBytes(at("settings")).toStdString() + LoadedDataOf(Plot) +
               Plot.LastDataFileName().toStdString() + "\nlogging " + std::to_string(Plot.LoggingActive()) + " " +
               logging + "\nplot log " + ReadBytes(at("plot log")).toHex().toStdString() + "\nchannel log " +
               ReadBytes(at("channel log")).toHex().toStdString();
    };
    // Both axes track; the plot logs three rows and channel 0 the points
    // they gave it, all still buffered.
    const auto newPlot = [&] {
        TgPlotComponent *plot = NewPlot();
        plot->GetYAxis(0)->SetMinSpan(-1000, 10);
        plot->GetYAxis(0)->SetTrackingEnabled(true);
        plot->SetLogFileName(at("plot log"));
        plot->SetLogBufferSize(10);
        plot->LogActivate(false);
        plot->GetChannel(0)->SetLogFileName(at("channel log"));
        plot->GetChannel(0)->SetLogBufferSize(10);
        plot->GetChannel(0)->LogActivate(false);
        for (int i = 0; i < 3; ++i)
            plot->AddDataArray(5 + i, QVariantList{30 + i, 40 + i});
        return plot;
    };
    int failed = 0;
    for (const TDataLoadRow &load : kDataLoadRows) {
        const QByteArray good = ReadBytes(Path(load.File));
        std::vector<QByteArray> files{good};
        for (qsizetype at = 0; at < good.size(); ++at) {
            files.push_back(good.left(at));
            for (const char to : {'a', '\n'})
                if (good[at] != to)
                    files.push_back(QByteArray(good).replace(at, 1, QByteArray(1, to)));
        }
        for (size_t f = 0; f < files.size(); ++f) {
            const QString file = at("tried");
            WriteBytes(file, files[f]);
            // The state the load leaves with no handler.
            std::string loaded;
            {
                TgPlotComponent *plot = newPlot();
                const bool holds = MessageOf([&] { load.Run(*plot, file); }) == "(nothing raised)";
                loaded = holds ? state(*plot) : std::string();
                delete plot;
            }
            // The whole file with every k up to one its handlers do not
            // reach; each changed file with one k.
            for (int k = f == 0 ? 1 : 1 + int(f % 7), reached = k; k <= reached; ++k) {
                SCOPED_TRACE(std::string(load.Name) + ", file " + QString::fromLatin1(files[f].toPercentEncoding(" ")).toStdString() +
                             ", raising at call " + std::to_string(k));
                TgPlotComponent *plot = newPlot();
                const std::string before = state(*plot);
                int calls = 0;
                plot->OnXAxisMinChange = plot->OnXAxisSpanChange = plot->OnYAxisMinChange =
                    plot->OnYAxisSpanChange = [&](TObject *, int, double, double) {
                        if (++calls == k)
                            throw Exception("the handler raised");
                    };
                const QString error = MessageOf([&] { load.Run(*plot, file); });
                plot->OnXAxisMinChange = plot->OnXAxisSpanChange = plot->OnYAxisMinChange = plot->OnYAxisSpanChange =
                    nullptr;
                if (error == "(nothing raised)") {
                    EXPECT_LT(calls, k);
                    EXPECT_EQ(state(*plot), loaded);
                } else {
                    ++failed;
                    EXPECT_EQ(state(*plot), before) << error.toStdString();
                }
                if (f == 0 && calls >= k)
                    reached = k + 1;
                delete plot;
                if (HasFailure())
                    return;
            }
        }
    }
    EXPECT_GT(failed, 0);
}

// An adding load that fails gives a channel its points back as they were
// (and its room, ring and running figures), whatever its list kind and its
// ring did meanwhile (a ring that turned more than once), also where a
// handler changed the points otherwise than by adding to them.
TEST_F(DataLoadHandlersTest, AFailedAddingLoadGivesEveryListKindItsPointsBack)
{
    const std::pair<const char *, std::function<void(TgPlotChannelCustom *)>> meddlers[] = {
        {"nothing else", [](TgPlotChannelCustom *) {}},
        {"clears it", [](TgPlotChannelCustom *C) { C->Clear(); }},
        {"resizes its ring", [](TgPlotChannelCustom *C) { C->SetRingBufferSize(C->RingBufferSize() + 1); }},
        {"deletes the oldest point", [](TgPlotChannelCustom *C) { C->DeletePoints(1); }},
        {"makes room", [](TgPlotChannelCustom *C) { C->SetCount(C->Count() + 100); }},
    };
    const auto figures = [](TgPlotChannelCustom *C) {
        double xMin, xMax, yMin, yMax;
        C->GetValidExtremes(xMin, xMax, yMin, yMax);
        return PointTexts(C).join("; ").toStdString() +
               QStringLiteral(" | %1 %2 %3 | %4 %5 %6 %7 | %8 %9")
                   .arg(C->Count())
                   .arg(C->Capacity())
                   .arg(C->RingBufferSize())
                   .arg(C->RunningCount())
                   .arg(C->RunningXMin())
                   .arg(C->RunningXMax())
                   .arg(C->RunningYMean())
                   .arg(xMax)
                   .arg(yMin)
                   .toStdString();
    };
    for (TgPlotDataStyle style : {ipdsStandard, ipdsCompact, ipdsCompactInterval, ipdsFullFeature})
        for (int ring : {0, 5, 2})
            for (const auto &meddler : meddlers) {
                const char *meddles = meddler.first;
                const std::function<void(TgPlotChannelCustom *)> &meddle = meddler.second;
                SCOPED_TRACE(QStringLiteral("style %1, ring %2, the handler %3").arg(style).arg(ring).arg(meddles).toStdString());
                const auto newPlot = [&] {
                    auto *plot = new TCountingPlot(nullptr);
                    TgPlotChannelCustom *channel = plot->GetChannel(0);
                    channel->SetDataStyle(style);
                    channel->SetRingBufferSize(ring);
                    for (int i = 0; i < 3; ++i)
                        channel->AddXY(200 + 100 * i, i);
                    plot->GetXAxis(0)->SetMinSpan(-1000, 10);
                    plot->GetXAxis(0)->SetTrackingEnabled(true);
                    return plot;
                };
                // The calls the load's points make, the last of which raises.
                int last = 0;
                {
                    std::unique_ptr<TgPlotComponent> plot(newPlot());
                    plot->OnXAxisSpanChange = [&](TObject *, int, double, double) { ++last; };
                    plot->GetChannel(0)->LoadDataFromFile(Path("channel data"), false);
                }
                ASSERT_GE(last, 2);
                std::unique_ptr<TgPlotComponent> plot(newPlot());
                TgPlotChannelCustom *channel = plot->GetChannel(0);
                const std::string before = figures(channel);
                int calls = 0;
                plot->OnXAxisSpanChange = [&](TObject *, int, double, double) {
                    if (++calls == 1)
                        meddle(channel);
                    if (calls == last)
                        throw Exception("the handler raised");
                };
                EXPECT_EQ(MessageOf([&] { channel->LoadDataFromFile(Path("channel data"), false); }).toStdString(),
                          "Error Loading Data - the handler raised");
                EXPECT_EQ(figures(channel), before);
                // It takes the next point as a channel no load touched does.
                std::unique_ptr<TgPlotComponent> untouched(newPlot());
                channel->AddXY(1200, 7);
                untouched->GetChannel(0)->AddXY(1200, 7);
                EXPECT_EQ(figures(channel), figures(untouched->GetChannel(0)));
            }
}

// A load tells the axes' range handlers what adding its points one by one
// tells them (and they read the same running figures), in every tracking style, with margins, a span minimum and
// snapping to the ticks, and leaves the axes where that leaves them (a load
// does not ask an axis about a point that cannot move it).
TEST_F(DataLoadHandlersTest, ALoadTracksAsAddingItsPointsOneByOne)
{
    // Points that wander in and out of the range and back, a Null and an
    // Empty among them.
    TgXYPlot source(nullptr);
    for (int i = 0; i < 300; ++i) {
        const double x = 20 * std::sin(i / 17.0) + i / 10.0, y = 50 * std::sin(i / 9.0) * std::cos(i / 31.0);
        source.GetChannel(0)->DoAddXY(x, y, i == 40, i == 41);
    }
    source.GetChannel(0)->SaveDataToFile(Path("wandering"));
    struct TSetting {
        const char *Name;
        std::function<void(TgPlotAxis *)> Set;
    };
    const TSetting settings[] = {
        {"plain", [](TgPlotAxis *) {}},
        {"margins", [](TgPlotAxis *A) {
             A->SetTrackingMinMargin(3);
             A->SetTrackingMaxMargin(4);
         }},
        {"a span minimum", [](TgPlotAxis *A) { A->SetTrackingSpanMinimum(70); }},
        {"snapping to the major ticks", [](TgPlotAxis *A) { A->SetTrackingIncrementStyle(iptisMajor); }},
        {"a compress maximum", [](TgPlotAxis *A) { A->SetTrackingScrollCompressMax(25); }},
    };
    for (int style = iptsScaleMinMax; style <= iptsExpandMinMax; ++style)
        for (const TSetting &setting : settings) {
            SCOPED_TRACE(QStringLiteral("style %1, %2").arg(style).arg(setting.Name).toStdString());
            std::string told[2];
            for (int loaded = 0; loaded < 2; ++loaded) {
                TCountingPlot plot(nullptr);
                for (TgPlotAxis *axis : {static_cast<TgPlotAxis *>(plot.GetXAxis(0)), static_cast<TgPlotAxis *>(plot.GetYAxis(0))}) {
                    axis->SetMinSpan(-5, 12);
                    axis->SetTrackingEnabled(true);
                    axis->SetTrackingStyle(TgPlotTrackingStyle(style));
                    setting.Set(axis);
                }
                std::string &log = told[loaded];
                // What a handler is told, and what it reads of the channel then.
                const auto tell = [&log, &plot](const char *What) {
                    return [&log, &plot, What](TObject *, int, double Old, double New) {
                        const TgPlotChannelCustom *c = plot.GetChannel(0);
                        log += QStringLiteral("%1 %2 -> %3 at %4 points, means %5 %6\n")
                                   .arg(What)
                                   .arg(Old)
                                   .arg(New)
                                   .arg(c->Count())
                                   .arg(c->RunningXMean(), 0, 'g', 17)
                                   .arg(c->RunningYMean(), 0, 'g', 17)
                                   .toStdString();
                    };
                };
                plot.OnXAxisMinChange = tell("x min");
                plot.OnXAxisSpanChange = tell("x span");
                plot.OnYAxisMinChange = tell("y min");
                plot.OnYAxisSpanChange = tell("y span");
                TgPlotChannelCustom *channel = plot.GetChannel(0);
                if (loaded) {
                    channel->LoadDataFromFile(Path("wandering"), false);
                } else {
                    // The points as the file gives them back (its numbers are
                    // as many digits as the save writes).
                    TgXYPlot read(nullptr);
                    read.GetChannel(0)->LoadDataFromFile(Path("wandering"), false);
                    AddOneByOne(*read.GetChannel(0), *channel);
                }
                plot.SavePropertiesToFile(Path("tracked"));
                log += ReadBytes(Path("tracked")).toStdString();
            }
            EXPECT_EQ(told[1], told[0]);
        }
}

// An adding load leaves its channel as adding its points one by one leaves
// it (the points, the running figures, the valid extremes and the axes), in
// every list kind, in a ring that drops points while the load runs, with
// markers shown and without, through the plot's load and the channel's own:
// most points of a load reach no handler, and are added without one.
TEST_F(DataLoadHandlersTest, ALoadLeavesItsChannelAsAddingItsPointsOneByOne)
{
    // X rises, then falls back; Y leaves the axes' range now and then; a
    // Null and an Empty among the points.
    TgXYPlot source(nullptr);
    for (int i = 0; i < 300; ++i) {
        const double x = i < 200 ? i / 4.0 : 50 - (i - 200) / 8.0, y = 50 * std::sin(i / 9.0) * std::cos(i / 31.0);
        source.GetChannel(0)->DoAddXY(x, y, i == 40, i == 41);
    }
    source.SaveDataToFile(Path("plot points"));
    source.GetChannel(0)->SaveDataToFile(Path("channel points"));
    const auto number = [](double Value) { return QString::number(Value, 'g', 17).toStdString() + " "; };
    for (int style = ipdsStandard; style <= ipdsFullFeature; ++style)
        for (const int ring : {0, 120})
            for (const bool markers : {false, true})
                for (const bool plotLoad : {false, true}) {
                    SCOPED_TRACE(QStringLiteral("style %1, ring %2, markers %3, %4 load")
                                     .arg(style)
                                     .arg(ring)
                                     .arg(markers)
                                     .arg(plotLoad ? "the plot's" : "the channel's")
                                     .toStdString());
                    std::string state[2];
                    for (int loaded = 0; loaded < 2; ++loaded) {
                        TgXYPlot plot(nullptr);
                        for (TgPlotAxis *axis : {static_cast<TgPlotAxis *>(plot.GetXAxis(0)),
                                                 static_cast<TgPlotAxis *>(plot.GetYAxis(0))}) {
                            axis->SetMinSpan(-5, 12);
                            axis->SetTrackingEnabled(true);
                        }
                        TgPlotChannelCustom *channel = plot.GetChannel(0);
                        channel->SetDataStyle(TgPlotDataStyle(style));
                        channel->SetRingBufferSize(ring);
                        channel->SetMarkersVisible(markers);
                        // Points held before, their extremes taken: a ring
                        // drops them as the points come.
                        for (int i = 0; i < 5; ++i)
                            channel->DoAddXY(i - 10, i == 2 ? 1000 : -1000, false, false);
                        double before[4];
                        channel->GetValidExtremes(before[0], before[1], before[2], before[3]);
                        if (loaded && plotLoad) {
                            plot.LoadDataFromFile(Path("plot points"), false);
                        } else if (loaded) {
                            channel->LoadDataFromFile(Path("channel points"), false);
                        } else {
                            // The points as the file gives them back (its
                            // numbers are as many digits as the save writes;
                            // a channel's file leaves out the Empty point).
                            TgXYPlot read(nullptr);
                            if (plotLoad)
                                read.LoadDataFromFile(Path("plot points"), true);
                            else
                                read.GetChannel(0)->LoadDataFromFile(Path("channel points"), true);
                            AddOneByOne(*read.GetChannel(0), *channel);
                        }
                        std::string &text = state[loaded];
                        for (int i = 0; i < channel->Count(); ++i) {
                            double x, y;
                            bool empty, null;
                            channel->GetXYEmptyNull(i, x, y, empty, null);
                            text += number(x) + number(y) + (null ? "null " : "") + (empty ? "empty " : "");
                        }
                        text += "\n" + std::to_string(channel->RunningCount()) + " ";
                        for (double v : {channel->RunningXMin(), channel->RunningXMax(), channel->RunningXMean(),
                                         channel->RunningYMin(), channel->RunningYMax(), channel->RunningYMean()})
                            text += number(v);
                        double extremes[4];
                        channel->GetValidExtremes(extremes[0], extremes[1], extremes[2], extremes[3]);
                        for (double v : extremes)
                            text += number(v);
                        plot.SavePropertiesToFile(Path("state"));
                        text += "\n" + ReadBytes(Path("state")).toStdString();
                    }
                    EXPECT_EQ(state[1], state[0]);
                }
}

// Once a load ended, however it ended, channels can be deleted and data
// loaded again.
TEST_F(DataLoadHandlersTest, TheHoldEndsWithTheLoad)
{
    TgPlotComponent *plot = NewPlot();
    plot->OnXAxisSpanChange = [](TObject *, int, double, double) { throw Exception("the handler raised"); };
    EXPECT_NE(MessageOf([&] { plot->LoadDataFromFile(Path("data"), true); }), "(nothing raised)");
    EXPECT_NE(MessageOf([&] { plot->GetChannel(0)->LoadDataFromFile(Path("channel data"), true); }),
              "(nothing raised)");
    plot->OnXAxisSpanChange = nullptr;
    plot->LoadDataFromFile(Path("data"), true);
    EXPECT_EQ(plot->GetChannel(1)->Count(), 7);
    plot->DeleteChannel(1);
    plot->RemoveAllChannels();
    EXPECT_EQ(plot->ChannelCount(), 0);
    delete plot;
}
