// What a handler set by the search does on each call.
#include "FuzzFiles.h"
#include "FuzzRun.h"

#include "Edit.h"
#include "Form.h"
#include "Timer.h"
#include "WinControl.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"
#include "gPlotChannelCustom.h"
#include "gPlotComponent.h"

#include "PlotLoads.h"

#include <QPointer>

#include <cstdio>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// One level of handler calls while it lives.
struct TNesting {
    int &Depth;
    explicit TNesting(int &Level) : Depth(Level) { ++Depth; }
    ~TNesting() { --Depth; }
};

// The roles of the plot objects the cases free through the plot (Free): the
// plot stays, and a handler may go on after such a free.
bool PlotObjectRole(const std::string &Role)
{
    static const std::set<std::string> roles = {"TheObject", "TheChannel", "TheToolBar", "TheLegend"};
    return roles.count(Role) != 0;
}

} // namespace

void TFuzzRun::HandlerCalled()
{
    // Nothing once the scene is being released, while the run frees a
    // victim or builds, three calls deep, or after a handler raised many times.
    if (phase_ == Finishing || freeing_ > 0 || building_ > 0 || depth_ >= 3 || ++calls_ > 300)
        return;
    const TNesting nesting(depth_);
    if (LoadAction() || dataLoads_.HandlerAction(Verbose, calls_, depth_))
        return;
    const int action = Pick(8);
    const bool movesAForm = MovesAForm();
    // Where there are lists, the calls that would do nothing reshape one.
    const bool reshapes = action >= 6 && HasLists();
    if (Verbose) {
        static const char *const names[] = {"frees a victim", "frees a victim", "frees a sibling", "opens a modal window",
                                            "calls the plot", "calls the plot", "does nothing", "does nothing"};
        std::fprintf(stderr, "  call %d (depth %d) %s\n", calls_, depth_,
                     movesAForm ? "moves a form" : reshapes ? "reshapes a list" : names[action]);
    }
    try {
        if (movesAForm) {
            MoveAForm(); // the last thing done here: the handler may go with the form
            return;
        }
        switch (action) {
        case 0:
        case 1: FreeVictim(); return; // the last thing done here: the handler may go with it
        case 2: FreeSibling(); return;
        case 3: OpenModalWindow(); return;
        case 4:
        case 5:
            if (TgPlotComponent *plot = AnyPlot())
                CallThePlot(plot, true);
            return;
        default:
            if (reshapes)
                ReshapeAList(); // the last thing done here: the handler may go with what it reshapes
            return;
        }
    } catch (...) {
        // A call the library refuses ends the handler; the event goes on.
    }
}

// The handler's object, what holds it, its form or the scene's root. The
// scene frees each by what it kept when it was built: on the handler's first
// call any victim (the object only while the run has not removed the plot's
// objects itself), later only the root, which holds them all.
void TFuzzRun::FreeVictim()
{
    const int count = scene_.VictimCount();
    if (count == 0 || scene_.RootFreed())
        return;
    int victim = count - 1;
    if (calls_ == 1) {
        const int first = reshaped_ && count > 1 ? 1 : 0;
        victim = first + Pick(count - first);
    }
    if (Verbose)
        std::fprintf(stderr, "  the victim: %s\n", scene_.Role(victim).c_str());
    ++freeing_;
    scene_.Free(victim);
    --freeing_;
    if (victim == 0 && count > 1 && PlotObjectRole(scene_.Role(0)) && PickOwnFree(2) == 0)
        AskAfterOwnFree();
}

void TFuzzRun::AskAfterOwnFree()
{
    if (Verbose)
        std::fprintf(stderr, "  the handler freed its plot object: asks, then calls the plot\n");
    OpenModalWindow();
    if (TgPlotComponent *plot = AnyPlot())
        CallThePlot(plot, false);
}

// One of the run's own controls, or an object of a plot.
void TFuzzRun::FreeSibling()
{
    std::vector<TWinControl *> alive;
    // Not the control of a parent that a widget put aside for deletion outlives.
    for (const QPointer<QWidget> &w : siblings_)
        if (TWinControl *c = w ? TWinControl::FindControl(w) : nullptr; c && c->Widget() == w)
            alive.push_back(c);
    if (!alive.empty() && Pick(2) == 0) {
        delete alive[size_t(Pick(int(alive.size())))];
        return;
    }
    if (TgPlotComponent *plot = AnyPlot())
        RemoveAnObject(plot);
}

// A form of the run's own, shown modally and closed by its timer a few
// events later (the modal loop runs until the timer's event).
void TFuzzRun::OpenModalWindow(bool FreesMeanwhile)
{
    auto *form = new TForm(nullptr);
    form->SetBounds(40 + Pick(100), 40 + Pick(100), 200, 120);
    auto *edit = new TEdit(form);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 100, 24);
    auto *timer = new TTimer(form);
    timer->SetInterval(1 + Pick(20));
    timer->OnTimer = [this, form, frees = FreesMeanwhile](TObject *) mutable {
        if (std::exchange(frees, false)) {
            FreeWhileAsked(form); // the last thing done here: the timer may go with the form
            return;
        }
        form->SetModalResult(mrCancel);
    };
    // The form's own client tells whether the form lives: a window put aside
    // for deletion outlives it a while.
    const QPointer<QWidget> client = form->Widget();
    try {
        form->ShowModal();
    } catch (...) {
        // Refused (while a control paints, say): reported as a clear failure.
    }
    if (client && TWinControl::FindControl(client) == form)
        delete form;
}

// One of the library's loads, as its headers declare them (the table of
// loads, which a test keeps whole), of a file of a kind it reads: a load
// may replace the plot's objects.
void TFuzzRun::LoadAny(TgPlotComponent *Plot)
{
    static const std::vector<TgLoad> loads = Loads();
    const TgLoad &load = loads[size_t(Pick(int(loads.size())))];
    const QString &kind = *std::next(load.reads.begin(), Pick(int(load.reads.size())));
    if (Verbose)
        std::fprintf(stderr, "  loads %s from the %s file\n", load.name, qPrintable(kind));
    reshaped_ = true;
    if (QLatin1String(load.name) == QLatin1String("configuration"))
        LoadProperties(Plot, FuzzFiles().OfKind.at(kind));
    else
        load.run(*Plot, FuzzFiles().OfKind.at(kind));
}

// A call back into the plot while the handler runs: a repaint, a point
// added, the data cleared, an axis zoomed to its data, or (MayLoad) a file
// loaded by any of the library's loads.
void TFuzzRun::CallThePlot(TgPlotComponent *Plot, bool MayLoad)
{
    switch (Pick(MayLoad ? 7 : 5)) {
    case 0: Plot->Repaint(); break;
    case 1:
        if (Plot->ChannelCount() > 0)
            Plot->GetChannel(Pick(Plot->ChannelCount()))->AddXY(Pick(100), Pick(100));
        break;
    case 2: Plot->ClearAllData(); break;
    case 3:
        if (Plot->XAxisCount() > 0)
            Plot->GetXAxis(Pick(Plot->XAxisCount()))->ZoomToFit();
        break;
    case 4:
        if (Plot->YAxisCount() > 0)
            Plot->GetYAxis(Pick(Plot->YAxisCount()))->ZoomToFit();
        break;
    case 5:
    case 6: LoadAny(Plot); break;
    }
}
