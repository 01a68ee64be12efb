#pragma once
// One seed's run of the handler search. A case of the handler tests builds
// its scene, sets the chosen handler and raises it; each call of the handler
// then does what the seed draws (frees its object, what holds it or its
// form, frees a sibling or an object of the plot, opens a modal window
// closed by a timer, calls back into the plot), and random events and
// program calls follow. Everything it acts on is found alive at the moment
// it acts, so that nothing a handler freed is reached through a pointer kept.
// Where the scene has pages or item lists, the run reshapes them too (a
// page moved by SetPageControl or SetParent, a page of its own freed, the
// items of a combo box or a radio group changed), from handlers and as
// program calls, drawing those choices from a second stream so that the
// seeds of other scenes run as they did.
#include "ControlPlaces.h" // WindowRoots
#include "DataLoadSearch.h"
#include "HandlerCases.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <random>
#include <vector>

class TControl;
class TCustomForm;
class TTabSheet;
class TWinControl;
class TgPlotComponent;

class TFuzzRun {
public:
    TFuzzRun(unsigned Seed, TScene &Scene);
    ~TFuzzRun() { ReleaseMovedForm(); }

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
    // A modal form of the run's, closed by its timer; with FreesMeanwhile its
    // timer's first tick frees a window first (ModalFrees.cpp).
    void OpenModalWindow(bool FreesMeanwhile = false);
    // Questions from the focus, click and key handlers of the run's own
    // controls (ModalFrees.cpp), drawn from a stream of their own.
    void AddQuestionHandlers(TWinControl *Sibling);
    void AskFromHandler(const char *Handler);
    void AskInABox();
    // A form of the run's released (Release, caFree), a question asked in a
    // message box (Box) or a modal form, and the form touched afterwards: it
    // must still be there.
    void ReleaseThenAsk(bool Box);
    // A modal form of the run's left open while its timer makes windows and
    // frees them again, the live widgets counted in every tick.
    void FreesInALongLoop();
    // Frees a window while a question is up: Question (the run's modal
    // form, none for a message box) or another; the last thing its caller does.
    void FreeWhileAsked(TCustomForm *Question);
    int PickModal(int Count) { return Count > 0 ? std::uniform_int_distribution<int>(0, Count - 1)(modal_) : 0; }
    void CallThePlot(TgPlotComponent *Plot, bool MayLoad);
    void LoadAny(TgPlotComponent *Plot);
    void PlotProgramCall(TgPlotComponent *Plot);
    void RemoveAnObject(TgPlotComponent *Plot);
    void UserEvent(QWidget *Window);
    void ControlProgramCall(TControl *Control);

    int PickList(int Count) { return Count > 0 ? std::uniform_int_distribution<int>(0, Count - 1)(lists_) : 0; }
    // The scene's controls of class C, now.
    template <class C>
    std::vector<C *> ControlsOf() const
    {
        std::vector<C *> found;
        for (TControl *c : Controls())
            if (auto *of = dynamic_cast<C *>(c))
                found.push_back(of);
        return found;
    }
    // Whether the scene has lists to reshape: pages, or the items of a
    // combo box or a radio group (those controls, ItemLists).
    bool HasLists() const;
    std::vector<TControl *> ItemLists() const;
    // A page control with two pages of the run's own, on a form of the
    // scene that has lists, and among the siblings a handler may free; an
    // edit on each page calls the run's handler as the focus leaves it.
    void AddPages();
    // A page moved, a page of the run's freed, or a list's items changed.
    void ReshapeAList();
    void MovePage(TTabSheet *Page);
    void ChangeItems(TControl *List);
    // The run's own pages that live.
    std::vector<TTabSheet *> OwnPages() const;

    // Properties loads (LoadActions.cpp). A load the run starts is checked:
    // the plot afterwards is as the file says, or (the load raised) as it
    // was. While it runs, a handler call may instead raise, or load the
    // same file or another, or clear the plot (drawn from a stream of their
    // own, so that seeds whose handlers never run in such a load run as
    // before).
    void LoadProperties(TgPlotComponent *Plot, const QString &File);
    // After a step, now and then: a plot of the scene loads its own
    // properties, another file's or the run's file of every kind.
    void LoadStep();
    // What a handler does instead, while a load the run started runs; false
    // when it does as before.
    bool LoadAction();
    int PickLoad(int Count) { return Count > 0 ? std::uniform_int_distribution<int>(0, Count - 1)(loads_) : 0; }
    int PickForm(int Count) { return Count > 0 ? std::uniform_int_distribution<int>(0, Count - 1)(forms_) : 0; }
    // A shown form of the run's own (its edit focused), and a page control
    // of the run's own on a form of the scene, among the siblings a handler
    // may free; the form's OnDeactivate and its edit's OnExit call the run's
    // handler. Freed with the run unless it went with the scene.
    void AddMovedForm();
    TCustomForm *MovedForm() const;
    void ReleaseMovedForm();
    // Whether this handler call or step moves a form; then MoveAForm moves
    // the run's form into a page or out of it, or gives a window of the
    // scene no parent.
    bool MovesAForm();
    void MoveAForm();

    std::mt19937 random_;
    TScene &scene_;
    TPhase phase_ = Raising;
    int depth_ = 0;          // handler calls under way
    int calls_ = 0;          // handler calls so far
    int freeing_ = 0;        // a victim is being freed
    int building_ = 0;       // the run places controls of its own, and reads them again
    bool reshaped_ = false;  // the plot's objects were removed or replaced by the run
    std::vector<QPointer<QWidget>> siblings_;
    std::mt19937 lists_;
    std::vector<QPointer<QWidget>> ownPages_;
    QTimer popupCloser_;
    std::mt19937 loads_;
    QPointer<QWidget> loadingPlot_; // the plot of the load the run started
    QString loadingFile_;
    // A handler in that load did something besides the load actions (it
    // may have changed the plot before the rebuild): only the counts of its
    // objects are compared then.
    bool loadTouched_ = false;
    bool handlerInLoads_ = false; // the handler ran in a load the run started
    int loadsTried_ = 0;          // loads of LoadStep
    std::mt19937 forms_;
    QPointer<QWidget> movedForm_;
    TDataLoadSearch dataLoads_;
    std::mt19937 modal_;
    int asking_ = 0; // questions of the run's controls under way
    int asked_ = 0;
    // ClosingSteps.cpp: after a step, now and then, a timer frees the focused
    // edit of the run's, or closes or hides a form once a question stands
    // over its window.
    void ClosingStep();
    void FreeTheFocusedEdit();
    void CloseBeneathAQuestion();
    int PickClosing(int Count) { return Count > 0 ? std::uniform_int_distribution<int>(0, Count - 1)(closing_) : 0; }
    std::mt19937 closing_;
    // After a handler freed its own plot object (its plot stays), now and
    // then: a modal window of the run's, then a call of the plot, drawn from
    // a stream of their own.
    void AskAfterOwnFree();
    int PickOwnFree(int Count) { return Count > 0 ? std::uniform_int_distribution<int>(0, Count - 1)(ownFree_) : 0; }
    std::mt19937 ownFree_;
};
