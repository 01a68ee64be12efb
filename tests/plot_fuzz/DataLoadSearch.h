#pragma once
// Data loads in the search: now and then, after a step, a plot of the scene
// loads data (in place of its own or added to it, from a data, compact or
// log file, or into one of its channels), and the load is checked: the
// data afterwards are as the file says, or (the load raised) as they were.
// While it runs, a handler call may instead raise, delete the plot's
// channels, or start another data load or a properties load (which must be
// refused). Its choices come from a stream of their own, so that seeds
// whose handlers never run in such a load run as before.
#include <QPointer>
#include <QWidget>

#include <random>
#include <vector>

class TgPlotComponent;

class TDataLoadSearch {
public:
    explicit TDataLoadSearch(unsigned Seed) : random_(Seed ^ 0x2545F491u) {}

    // After a step: perhaps a data load of one of Plots, checked.
    void Step(const std::vector<TgPlotComponent *> &Plots, bool Verbose);
    // What a handler call does instead, while a load of Step runs; false
    // when it does as before (then the load is no longer checked: the
    // handler may have changed the data).
    bool HandlerAction(bool Verbose, int Call, int Depth);

private:
    int Pick(int Count) { return Count > 0 ? std::uniform_int_distribution<int>(0, Count - 1)(random_) : 0; }
    void Load(TgPlotComponent *Plot, int Which, int Channel);
    bool TrackFromAfar(TgPlotComponent *Plot);

    std::mt19937 random_;
    QPointer<QWidget> loadingPlot_; // the plot of the load under way
    int which_ = 0, channel_ = 0;   // that load, and its channel
    bool touched_ = false;          // a handler in it did more than the actions here
    bool handlerInLoads_ = false;   // the handler ran in such a load
    int tried_ = 0;
};
