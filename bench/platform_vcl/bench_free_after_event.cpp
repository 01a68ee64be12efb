// What every event, every form and every free pays for the guarded handlers
// and the frees that wait for them: a mouse event delivered to a button (its
// handlers run guarded), a form with a few controls made and deleted, and a
// form freed from its own button's click (Release, and delete) and gone once
// the loop has taken what waits. The window is the long modal loop test's.
#include "LongModalLoop.h" // the window made and freed

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <benchmark/benchmark.h>

namespace {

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
    TForm *form = LongModalLoop::MakeWindow(0, false);
    form->Show();
    QWidget *button = LongModalLoop::ButtonOf(form)->Widget();
    int moves = 0;
    LongModalLoop::ButtonOf(form)->OnMouseMove = [&moves](TObject *, TShiftState, int, int) { ++moves; };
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
        delete LongModalLoop::MakeWindow(0, false);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormMadeAndDeleted)->Unit(benchmark::kMicrosecond);

// The form frees itself from its button's click; the loop then takes it.
template <bool Release>
void BM_FormFreedFromItsClick(benchmark::State &state)
{
    for (auto _ : state) {
        TForm *form = LongModalLoop::MakeWindow(0, false);
        form->Show();
        LongModalLoop::ButtonOf(form)->OnClick = [form](TObject *) {
            if (Release)
                form->Release();
            else
                delete form;
        };
        const QPointer<QWidget> client = form->Widget();
        Click(LongModalLoop::ButtonOf(form)->Widget());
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
