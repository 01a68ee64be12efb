#include "FuzzRun.h"

#include "ControlPlaces.h"
#include "Button.h"
#include "CustomControl.h"
#include "Edit.h"
#include "Form.h"
#include "Timer.h"
#include "WinControl.h"
#include "gPlotComponent.h"

#include <QApplication>

#include <algorithm>
#include <typeinfo>

TFuzzRun::TFuzzRun(unsigned Seed, TScene &Scene)
    : random_(Seed), scene_(Scene), lists_(Seed ^ 0x9E3779B9u), loads_(Seed ^ 0x7F4A7C15u),
      forms_(Seed ^ 0x85EBCA6Bu), dataLoads_(Seed),
      modal_(Seed ^ 0xC2B2AE35u), closing_(Seed ^ 0x27D4EB2Fu),
      ownFree_(Seed ^ 0x165667B1u)
{
    // A popup the run's events open is closed a few timer ticks later: a
    // menu run by a loop of its own (a spin box's) waits for that.
    popupCloser_.setInterval(20);
    QObject::connect(&popupCloser_, &QTimer::timeout, [] {
        for (int i = 0; i < 8; ++i)
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
    });
}

void TFuzzRun::SetPhase(TPhase Phase)
{
    phase_ = Phase;
    if (Phase == Stepping)
        popupCloser_.start();
    else
        popupCloser_.stop();
}

std::vector<QWidget *> TFuzzRun::Windows() const
{
    std::vector<QWidget *> shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowHandle())
            shown.push_back(w);
    return shown;
}

std::vector<TControl *> TFuzzRun::Controls() const
{
    std::vector<TControl *> all;
    for (TWinControl *root : WindowRoots())
        for (TControl *c : ControlsIn(root))
            all.push_back(c);
    return all;
}

std::vector<TgPlotComponent *> TFuzzRun::Plots() const
{
    return ControlsOf<TgPlotComponent>();
}

QWidget *TFuzzRun::AnyWindow()
{
    const std::vector<QWidget *> windows = Windows();
    return windows.empty() ? nullptr : windows[size_t(Pick(int(windows.size())))];
}

// Anywhere in the window, or (as often) within one of its widgets, so that
// small controls are met as often as large ones.
QPoint TFuzzRun::AnyPointIn(const QWidget *Window)
{
    const QList<QWidget *> inside = Window->findChildren<QWidget *>();
    if (!inside.isEmpty() && Pick(2) == 0) {
        const QWidget *w = inside[Pick(int(inside.size()))];
        if (w->isVisible() && w->width() > 0 && w->height() > 0)
            return w->mapTo(Window, QPoint(Pick(w->width()), Pick(w->height())));
    }
    return QPoint(Pick(std::max(1, Window->width())), Pick(std::max(1, Window->height())));
}

// Any control, or (as often) the one with the focus, which the events of
// keys and focus are about.
TControl *TFuzzRun::AnyControl()
{
    if (Pick(3) == 0)
        if (TWinControl *focused = TWinControl::FindControl(QApplication::focusWidget()))
            return focused;
    const std::vector<TControl *> controls = Controls();
    return controls.empty() ? nullptr : controls[size_t(Pick(int(controls.size())))];
}

TgPlotComponent *TFuzzRun::AnyPlot()
{
    const std::vector<TgPlotComponent *> plots = Plots();
    return plots.empty() ? nullptr : plots[size_t(Pick(int(plots.size())))];
}

void TFuzzRun::AddSiblings()
{
    std::vector<TCustomForm *> forms;
    for (TControl *c : Controls())
        if (auto *form = dynamic_cast<TCustomForm *>(c))
            forms.push_back(form);
    for (TCustomForm *form : forms) {
        // On a windowed control of the form (the form itself, a panel, the parent of a case's control).
        std::vector<TWinControl *> holders;
        for (TControl *c : ControlsIn(form))
            if (auto *w = dynamic_cast<TWinControl *>(c); w && (w == form || typeid(*w) == typeid(TCustomControl)))
                holders.push_back(w);
        for (int i = 0; i < 2; ++i) {
            TWinControl *holder = holders[size_t(Pick(int(holders.size())))];
            TWinControl *sibling = i == 0 ? static_cast<TWinControl *>(new TEdit(form)) : new TButton(form);
            sibling->SetParent(holder);
            sibling->SetBounds(Pick(std::max(1, holder->Width() - 40)), Pick(std::max(1, holder->Height() - 20)), 60,
                               24);
            siblings_.emplace_back(sibling->Widget());
            AddQuestionHandlers(sibling);
        }
    }
    AddPages();
    AddMovedForm();
}
