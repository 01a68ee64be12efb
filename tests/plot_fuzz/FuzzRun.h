#pragma once
// One seed's run of the handler search. A case of the handler tests builds
// its scene, sets the chosen handler and raises it; each call of the handler
// then does what the seed draws (frees its object, what holds it or its
// form, frees a sibling or an object of the plot, opens a modal window
// closed by a timer, calls back into the plot), and random events and
// program calls follow. Everything it acts on is found alive at the moment
// it acts, so that nothing a handler freed is reached through a pointer kept.
#include "HandlerCases.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <random>
#include <vector>

class TControl;
class TgPlotComponent;

class TFuzzRun {
public:
    TFuzzRun(unsigned Seed, TScene &Scene);

    enum TPhase { Raising, Stepping, Finishing };
    void SetPhase(TPhase Phase);

    // What the handler does on this call.
    void HandlerCalled();
    // Places the run's own controls (siblings a handler may free) on the
    // scene's forms.
    void AddSiblings();
    // One random event or program call.
    void Step();
    int HandlerCalls() const { return calls_; }
    bool Verbose = false; // prints what each handler call does

private:
    int Pick(int Count) { return Count > 0 ? std::uniform_int_distribution<int>(0, Count - 1)(random_) : 0; }
    // The scene's windows that are shown, its controls and its plots, now.
    std::vector<QWidget *> Windows() const;
    std::vector<TControl *> Controls() const;
    std::vector<TgPlotComponent *> Plots() const;
    QWidget *AnyWindow();
    QPoint AnyPointIn(const QWidget *Window);
    TControl *AnyControl();
    TgPlotComponent *AnyPlot();

    void FreeVictim();
    void FreeSibling();
    void OpenModalWindow();
    void CallThePlot(TgPlotComponent *Plot, bool MayLoad);
    void LoadAny(TgPlotComponent *Plot);
    void PlotProgramCall(TgPlotComponent *Plot);
    void RemoveAnObject(TgPlotComponent *Plot);
    void UserEvent(QWidget *Window);
    void ControlProgramCall(TControl *Control);

    std::mt19937 random_;
    TScene &scene_;
    TPhase phase_ = Raising;
    int depth_ = 0;          // handler calls under way
    int calls_ = 0;          // handler calls so far
    int freeing_ = 0;        // a victim is being freed
    bool reshaped_ = false;  // the plot's objects were removed or replaced by the run
    std::vector<QPointer<QWidget>> siblings_;
    QTimer popupCloser_;
};
