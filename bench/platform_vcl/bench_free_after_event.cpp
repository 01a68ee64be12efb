// What every event, every form and every free pays for the guarded handlers
// and the frees that wait for them: a mouse event delivered to a button (its
// handlers run guarded), a form with a few controls made and deleted, and a
// form freed from its own button's click (Release, and delete) and gone once
// the loop has taken what waits.
#include "Button.h"
#include "Edit.h"
#include "Form.h"
#include "Panel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <benchmark/benchmark.h>

namespace {

TForm *MakeForm()
{
    auto *form = new TForm(nullptr);
    form->SetBounds(10, 10, 200, 120);
    auto *panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(4, 4, 180, 90);
    auto *edit = new TEdit(panel);
    edit->SetParent(panel);
    edit->SetBounds(4, 4, 100, 24);
    auto *button = new TButton(panel);
    button->SetParent(panel);
    button->SetBounds(4, 40, 100, 30);
    return form;
}

TButton *ButtonOf(TForm *Form)
{
    auto *panel = static_cast<TWinControl *>(Form->Controls(0));
    return static_cast<TButton *>(panel->Controls(1));
}

void Send(QWidget *W, QEvent::Type Type, Qt::MouseButtons Buttons)
{
    const QPointF at(W->width() / 2.0, W->height() / 2.0);
    QMouseEvent e(Type, at, W->mapToGlobal(at), Qt::LeftButton, Buttons, Qt::NoModifier);
    QApplication::sendEvent(W, &e);
}

void Click(QWidget *W)
{
    Send(W, QEvent::MouseButtonPress, Qt::LeftButton);
    Send(W, QEvent::MouseButtonRelease, Qt::NoButton);
}

void BM_MouseMoveDelivered(benchmark::State &state)
{
    TForm *form = MakeForm();
    form->Show();
    QWidget *button = ButtonOf(form)->Widget();
    int moves = 0;
    ButtonOf(form)->OnMouseMove = [&moves](TObject *, TShiftState, int, int) { ++moves; };
    for (auto _ : state)
        Send(button, QEvent::MouseMove, Qt::NoButton);
    benchmark::DoNotOptimize(moves);
    state.SetItemsProcessed(state.iterations());
    delete form;
}
BENCHMARK(BM_MouseMoveDelivered)->Unit(benchmark::kMicrosecond);

void BM_FormMadeAndDeleted(benchmark::State &state)
{
    for (auto _ : state)
        delete MakeForm();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormMadeAndDeleted)->Unit(benchmark::kMicrosecond);

// The form frees itself from its button's click; the loop then takes it.
template <bool Release>
void BM_FormFreedFromItsClick(benchmark::State &state)
{
    for (auto _ : state) {
        TForm *form = MakeForm();
        form->Show();
        ButtonOf(form)->OnClick = [form](TObject *) {
            if (Release)
                form->Release();
            else
                delete form;
        };
        const QPointer<QWidget> client = form->Widget();
        Click(ButtonOf(form)->Widget());
        while (client) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_TEMPLATE(BM_FormFreedFromItsClick, true)->Name("BM_FormReleasedFromItsClick")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FormFreedFromItsClick, false)->Name("BM_FormDeletedFromItsClick")->Unit(benchmark::kMicrosecond);

} // namespace
