#pragma once
// A modal form left open while its timer makes windows and frees them again,
// each in one of the ways a program frees a form: what is freed there must go
// while the loop still runs, so that the live widgets and the memory stay
// bounded however long the form stays open. The form is opened by a click on
// a button of a main window (the click given by the caller, as a user would);
// the figures are taken inside the ticks, while the loop runs.
#include "Button.h"
#include "Edit.h"
#include "Form.h"
#include "Panel.h"
#include "Timer.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <deque>
#include <functional>
#include <unistd.h>

namespace LongModalLoop {

// How a made window is freed.
enum class TFrees { Release, CaFree, Delete, OwnClick, Count };

// The resident memory of this process, in kB (0 where it cannot be read).
inline long ResidentKb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

struct TFigures {
    int frees = 0;
    int widgetsBefore = 0;   // live widgets as the loop began
    int widgetsMost = 0;     // the most live widgets seen inside the loop
    long residentFirstKb = 0; // at the first sample, once the first windows went
    long residentMostKb = 0;  // the most seen at a later sample
    bool opened = false;     // the open button's click began the modal form
    bool ended = false;      // the modal form's ShowModal returned
};

// A window as the ticks make it: a panel, an edit and a button that, for
// OwnClick, frees the window from its own OnClick.
inline TForm *MakeWindow(int Index, bool Shown)
{
    auto *form = new TForm(nullptr);
    form->SetBounds(400 + Index % 50, 40 + Index % 50, 200, 120);
    form->SetCaption(QStringLiteral("Made %1").arg(Index));
    auto *panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(4, 4, 180, 90);
    auto *edit = new TEdit(panel);
    edit->SetParent(panel);
    edit->SetBounds(4, 4, 100, 24);
    auto *button = new TButton(panel);
    button->SetParent(panel);
    button->SetBounds(4, 40, 100, 30);
    button->OnClick = [form](TObject *) { delete form; };
    if (Shown)
        form->Show();
    return form;
}

// The button of a window MakeWindow made.
inline TButton *ButtonOf(TForm *Form)
{
    auto *panel = static_cast<TWinControl *>(Form->Controls(0));
    return static_cast<TButton *>(panel->Controls(1));
}

inline void FreeWindow(TForm *Form, TFrees How)
{
    switch (How) {
    case TFrees::Release: Form->Release(); break;
    case TFrees::CaFree:
        Form->OnClose = [](TObject *, TCloseAction &Action) { Action = caFree; };
        Form->Close();
        break;
    case TFrees::Delete: delete Form; break;
    default: {
        // The button's own handler frees the window it sits on.
        QWidget *button = ButtonOf(Form)->Widget();
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, button->height() / 2));
        break;
    }
    }
}

// Builds the main window with its button; the button's OnClick opens the
// modal form, whose timer makes and frees Frees windows (PerTick each tick,
// the kinds of freeing in turn) and then closes it. Returns the button, for
// the caller to click as a user.
class TScene {
public:
    TScene(int Frees, int PerTick, bool Shown) : main_(nullptr)
    {
        main_.SetBounds(20, 20, 240, 120);
        main_.SetCaption(QStringLiteral("Main"));
        open_ = new TButton(&main_);
        open_->SetParent(&main_);
        open_->SetBounds(20, 20, 160, 40);
        open_->SetCaption(QStringLiteral("Open"));
        open_->OnClick = [this, Frees, PerTick, Shown](TObject *) { RunDialog(Frees, PerTick, Shown); };
        main_.Show();
    }
    TForm &Main() { return main_; }
    TButton *OpenButton() const { return open_; }
    const TFigures &Figures() const { return figures_; }

private:
    void RunDialog(int Frees, int PerTick, bool Shown)
    {
        TForm dialog(nullptr);
        dialog.SetBounds(60, 60, 200, 100);
        dialog.SetCaption(QStringLiteral("Working"));
        auto *timer = new TTimer(&dialog);
        timer->SetInterval(1);
        std::deque<TForm *> forms;
        int index = 0;
        figures_.widgetsBefore = int(QApplication::allWidgets().size());
        figures_.opened = true;
        timer->OnTimer = [&](TObject *) {
            for (int i = 0; i < PerTick && figures_.frees < Frees; ++i) {
                forms.push_back(MakeWindow(index++, Shown));
                if (forms.size() > 2) {
                    TForm *f = forms.front();
                    forms.pop_front();
                    FreeWindow(f, TFrees(figures_.frees % int(TFrees::Count)));
                    ++figures_.frees;
                }
            }
            const int widgets = int(QApplication::allWidgets().size());
            figures_.widgetsMost = std::max(figures_.widgetsMost, widgets);
            if (figures_.frees >= 500 && figures_.residentFirstKb == 0)
                figures_.residentFirstKb = ResidentKb();
            else if (figures_.residentFirstKb != 0)
                figures_.residentMostKb = std::max(figures_.residentMostKb, ResidentKb());
            if (figures_.frees >= Frees) {
                timer->SetEnabled(false);
                for (TForm *f : forms)
                    delete f;
                forms.clear();
                dialog.SetModalResult(mrOk);
            }
        };
        dialog.ShowModal();
        figures_.ended = true;
    }

    TForm main_;
    TButton *open_ = nullptr;
    TFigures figures_;
};

} // namespace LongModalLoop
