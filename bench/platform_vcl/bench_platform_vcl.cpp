// Creating many named controls on a form and finding them by name, as the
// main window's layout and its handlers do; placing them anew on a form not
// yet shown; reading hostile rich text, its figure printed beside its budget
// (counter budget_ms).
#include "Form.h"
#include "PaintBox.h"
#include "Panel.h"
#include "RtfReader.h"

#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int kControls = 2000;

template <typename Control>
void Populate(TForm *form, int count)
{
    for (int i = 0; i < count; ++i) {
        auto *c = new Control(form);
        c->SetName(QStringLiteral("cvdControl%1").arg(i));
        c->SetParent(form);
        c->SetBounds((i % 40) * 10, (i / 40) * 10, 10, 10);
    }
}

template <typename Control>
void BM_CreateNamedControls(benchmark::State &state)
{
    for (auto _ : state) {
        auto form = std::make_unique<TForm>(nullptr);
        Populate<Control>(form.get(), kControls);
        benchmark::DoNotOptimize(form->ComponentCount());
    }
    state.SetItemsProcessed(state.iterations() * kControls);
}
BENCHMARK_TEMPLATE(BM_CreateNamedControls, TPaintBox)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_CreateNamedControls, TPanel)->Unit(benchmark::kMillisecond);

void BM_FindComponentByName(benchmark::State &state)
{
    TForm form(nullptr);
    Populate<TPaintBox>(&form, kControls);
    int i = 0;
    for (auto _ : state) {
        // Spread over the list, in another letter case than stored.
        QString name = QStringLiteral("CVDCONTROL%1").arg(i);
        benchmark::DoNotOptimize(form.FindComponent(name));
        i = (i + 997) % kControls;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindComponentByName);

// Every control of a form not shown sized anew, as a layout is set before the
// window first shows: panels, each holding a child at a fixed place (range 0)
// or one that fills it (range 1), and windowless paint boxes between them.
void BM_SetBoundsOnFormNotShown(benchmark::State &state)
{
    TForm form(nullptr);
    std::vector<TControl *> placed;
    for (int i = 0; i < kControls / 2; ++i) {
        auto *panel = new TPanel(&form);
        panel->SetParent(&form);
        auto *inside = new TPaintBox(&form);
        inside->SetParent(panel);
        inside->SetAlign(alClient);
        if (state.range(0) == 0)
            inside->SetAlign(alNone); // stays where it was placed
        auto *box = new TPaintBox(&form);
        box->SetParent(&form);
        placed.push_back(panel);
        placed.push_back(box);
    }
    int grow = 0;
    for (auto _ : state) {
        grow = 1 - grow;
        for (size_t i = 0; i < placed.size(); ++i)
            placed[i]->SetBounds(int(i % 40) * 12, int(i / 40) * 12, 10 + grow, 10 + grow);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(placed.size()));
}
BENCHMARK(BM_SetBoundsOnFormNotShown)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// One read of a long damaged document (range 0 picks it): 200 000 letters
// around a lone backslash, 200 000 groups deep, 50 000 closing braces.
void BM_RtfReadHostileDocument(benchmark::State &state)
{
    QByteArray rtf;
    if (state.range(0) == 0)
        rtf = "{\\rtf1 " + QByteArray(100000, 'a') + "\\" + QByteArray(100000, 'b') + "}";
    else if (state.range(0) == 1)
        rtf = "{\\rtf1" + QByteArray(200000, '{') + "deep" + QByteArray(200000, '}');
    else
        rtf = "{\\rtf1" + QByteArray(50000, '}') + "x";
    for (auto _ : state) {
        QTextDocument doc;
        RtfReader::Read(rtf, &doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.counters["budget_ms"] = 100;
    state.SetLabel(rtf.left(12).toStdString());
}
BENCHMARK(BM_RtfReadHostileDocument)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
