// Removing plot objects while the plot's removal handlers read the object,
// add and remove others and clear its kind: every case completes, each
// object is freed once (the sanitizer stops the case otherwise), and no
// exception leaves a destructor.
#include "Bitmap.h"
#include "Exceptions.h"
#include "MessageOf.h"
#include "gPlotAnnotation.h"
#include "gPlotChannelCustom.h"
#include "gPlotDataCursor.h"
#include "gPlotDataView.h"
#include "gPlotLegend.h"
#include "gPlotLimit.h"
#include "gPlotTable.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"
#include "gXYPlot.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <tuple>

namespace {

// One kind of plot object, as the plot's own operations reach it.
struct TKind {
    const char *Name;
    TgPlotObjectEvent TgPlotComponent::*OnRemove;
    int (TgPlotComponent::*Add)();
    void (TgPlotComponent::*Delete)(int);
    void (TgPlotComponent::*RemoveAll)();
    int (TgPlotComponent::*Count)() const;
    // Through the kind's typed access, which reads the object as its class.
    TgPlotObject *(*Get)(const TgPlotComponent &, int);
};

#define TQ62_KIND(Kind, Kinds)                                                                                     \
    TKind                                                                                                          \
    {                                                                                                              \
        #Kinds, &TgPlotComponent::OnRemove##Kind, &TgPlotComponent::Add##Kind, &TgPlotComponent::Delete##Kind,     \
            &TgPlotComponent::RemoveAll##Kinds, &TgPlotComponent::Kind##Count,                                     \
            [](const TgPlotComponent &P, int I) -> TgPlotObject * { return P.Get##Kind(I); }                       \
    }
const TKind Kinds[] = {TQ62_KIND(Channel, Channels),     TQ62_KIND(XAxis, XAxes),       TQ62_KIND(YAxis, YAxes),
                       TQ62_KIND(DataCursor, DataCursors), TQ62_KIND(DataView, DataViews), TQ62_KIND(Legend, Legends),
                       TQ62_KIND(Limit, Limits),         TQ62_KIND(Table, Tables),      TQ62_KIND(Annotation, Annotations)};
#undef TQ62_KIND

// What the removal handler does with the object it is told of.
enum THandler { hReadsIt, hAddsOthers, hRemovesAnother, hRemovesAllOfItsKind, hRemovesItself };
const char *const HandlerNames[] = {"ReadsIt", "AddsOthers", "RemovesAnother", "RemovesAllOfItsKind",
                                    "RemovesItself"};
// What the test asks of the plot.
enum TRemoval { rDeleteOne, rRemoveAll };
const char *const RemovalNames[] = {"DeleteOne", "RemoveAll"};

QStringList NamesOf(const TgPlotComponent &Plot, const TKind &Kind)
{
    QStringList names;
    for (int i = 0; i < (Plot.*Kind.Count)(); ++i)
        names << Kind.Get(Plot, i)->Name();
    return names;
}

// Every object the plot still holds is drawn: one left referring to a freed
// object is read here.
void Paint(TgPlotComponent &Plot)
{
    TBitmap image(400, 300);
    Plot.PaintToCanvas(image.Canvas());
}

// One level of handlers while it lives, however the handler is left.
struct TNesting {
    int &Depth;
    explicit TNesting(int &Level) : Depth(Level) { ++Depth; }
    ~TNesting() { --Depth; }
};

class ObjectRemoval : public testing::TestWithParam<std::tuple<int, THandler, TRemoval>> {};

// Each case starts with three objects of the kind and ends with the plot's
// destruction, handlers still set: it tells them nothing.
TEST_P(ObjectRemoval, CompletesAndFreesEachObjectOnce)
{
    const TKind &kind = Kinds[std::get<0>(GetParam())];
    const THandler handler = std::get<1>(GetParam());
    const TRemoval removal = std::get<2>(GetParam());
    auto plot = std::make_unique<TgXYPlot>(nullptr);
    plot->SetBounds(0, 0, 400, 300);
    while ((plot.get()->*kind.Count)() < 3)
        (plot.get()->*kind.Add)();
    for (int i = 0; i < 3; ++i) // annotations come unnamed
        if (TgPlotObject *object = kind.Get(*plot, i); object->Name().isEmpty())
            object->SetName(QStringLiteral("Note %1").arg(i));
    const QStringList before = NamesOf(*plot, kind);

    QStringList told;
    int calls = 0, added = 0;
    TgXYPlot *p = plot.get();
    p->*kind.OnRemove = [&, p](TObject *, int Index) {
        ++calls;
        switch (handler) {
        case hReadsIt:
            told << kind.Get(*p, Index)->Name();
            break;
        case hAddsOthers:
            // Its own kind, and the kinds whose insertion binds to the first
            // axis, data view or channel.
            (p->*kind.Add)();
            ++added;
            for (int (TgPlotComponent::*add)() : {&TgPlotComponent::AddChannel, &TgPlotComponent::AddDataView,
                                                  &TgPlotComponent::AddDataCursor, &TgPlotComponent::AddLimit})
                if (add != kind.Add)
                    (p->*add)();
            break;
        case hRemovesAnother: // whose handler removes another in turn
            if (const int count = (p->*kind.Count)(); count > 1)
                (p->*kind.Delete)(Index == count - 1 ? 0 : count - 1);
            break;
        case hRemovesAllOfItsKind:
            (p->*kind.RemoveAll)();
            break;
        case hRemovesItself:
            (p->*kind.Delete)(Index);
            break;
        }
    };

    if (removal == rDeleteOne)
        (plot.get()->*kind.Delete)(1);
    else
        (plot.get()->*kind.RemoveAll)();

    const QStringList after = NamesOf(*plot, kind);
    EXPECT_FALSE(after.contains(before[1]));
    if (removal == rRemoveAll) {
        for (const QString &name : before)
            EXPECT_FALSE(after.contains(name)) << name.toStdString();
    }
    const int expected[2][5] = {
        // reads, adds, removes another, removes all, removes itself
        {2, 2 + added, 0, 0, 2}, // DeleteOne
        {0, added, 0, 0, 0},     // RemoveAll
    };
    EXPECT_EQ(after.size(), expected[removal][handler]);
    if (handler == hReadsIt) {
        EXPECT_EQ(told, removal == rDeleteOne ? QStringList{before[1]} : before);
    }
    Paint(*plot);

    const int beforeDestruction = calls;
    plot.reset();
    EXPECT_EQ(calls, beforeDestruction);
}

INSTANTIATE_TEST_SUITE_P(
    KindsByHandlers, ObjectRemoval,
    testing::Combine(testing::Range(0, int(std::size(Kinds))),
                     testing::Values(hReadsIt, hAddsOthers, hRemovesAnother, hRemovesAllOfItsKind, hRemovesItself),
                     testing::Values(rDeleteOne, rRemoveAll)),
    [](const testing::TestParamInfo<ObjectRemoval::ParamType> &Info) {
        return std::string(Kinds[std::get<0>(Info.param)].Name) + "_" + HandlerNames[std::get<1>(Info.param)] + "_" +
               RemovalNames[std::get<2>(Info.param)];
    });

// A handler's exception reaches the caller once the removal is complete:
// after a Delete the object is gone, after a RemoveAll every object is.
TEST(ObjectRemovalFailures, AHandlersExceptionReachesTheCallerAfterTheRemoval)
{
    TgXYPlot plot(nullptr);
    plot.AddChannel();
    plot.AddChannel();
    int calls = 0;
    plot.OnRemoveChannel = [&](TObject *, int) {
        ++calls;
        throw Exception(QStringLiteral("refused by the handler"));
    };
    EXPECT_EQ(MessageOf([&] { plot.DeleteChannel(1); }), QStringLiteral("refused by the handler"));
    EXPECT_EQ(plot.ChannelCount(), 2);
    EXPECT_EQ(MessageOf([&] { plot.RemoveAllChannels(); }), QStringLiteral("refused by the handler"));
    EXPECT_EQ(plot.ChannelCount(), 0);
    EXPECT_EQ(calls, 3);
    Paint(plot);
}

// A plain delete announces the removal from the destructors, where the
// object is no longer of its class: the handler's typed read fails there,
// and that failure stays inside the destructor.
TEST(ObjectRemovalFailures, APlainDeleteKeepsAHandlersFailureInside)
{
    TgXYPlot plot(nullptr);
    plot.AddAnnotation();
    plot.AddTable();
    QStringList failures;
    plot.OnRemoveAnnotation = [&](TObject *, int Index) {
        failures << MessageOf([&] { plot.GetAnnotation(Index); });
        plot.GetAnnotation(Index);
    };
    plot.OnRemoveTable = [&](TObject *, int Index) { plot.GetTable(Index); };
    delete plot.GetAnnotation(0);
    delete plot.GetTable(0);
    EXPECT_EQ(failures, QStringList{QStringLiteral("Invalid class typecast")});
    EXPECT_EQ(plot.AnnotationCount(), 0);
    EXPECT_EQ(plot.TableCount(), 0);
    Paint(plot);
}

// An object added while another goes binds to the first of the objects
// that stay, never to the one going.
TEST(ObjectRemovalBinding, AnObjectAddedMeanwhileBindsToOneThatStays)
{
    struct TRow {
        const char *Name;
        const TKind &Going;
        int (TgPlotComponent::*Add)();
        QString (*BoundTo)(const TgPlotComponent &); // what the added object refers to
    };
    const TRow rows[] = {
        {"LimitWhileAYAxisGoes", Kinds[2], &TgPlotComponent::AddLimit,
         [](const TgPlotComponent &P) { return P.GetLimit(P.LimitCount() - 1)->YAxisName(); }},
        {"ChannelWhileAnXAxisGoes", Kinds[1], &TgPlotComponent::AddChannel,
         [](const TgPlotComponent &P) { return P.GetChannel(P.ChannelCount() - 1)->XAxisName(); }},
        {"CursorWhileADataViewGoes", Kinds[4], &TgPlotComponent::AddDataCursor,
         [](const TgPlotComponent &P) {
             const TgPlotDataView *view = P.GetDataCursor(P.DataCursorCount() - 1)->DataView();
             return view ? view->Name() : QString();
         }},
        {"CursorWhileAChannelGoes", Kinds[0], &TgPlotComponent::AddDataCursor,
         [](const TgPlotComponent &P) { return P.GetDataCursor(P.DataCursorCount() - 1)->ChannelName(); }},
    };
    for (const TRow &row : rows) {
        SCOPED_TRACE(row.Name);
        TgXYPlot plot(nullptr);
        (plot.*row.Going.Add)();
        const QString staying = row.Going.Get(plot, 1)->Name();
        QString bound = QStringLiteral("(none added)");
        plot.*row.Going.OnRemove = [&](TObject *, int) {
            (plot.*row.Add)();
            bound = row.BoundTo(plot);
        };
        (plot.*row.Going.Delete)(0);
        EXPECT_EQ(bound, staying);
        plot.*row.Going.OnRemove = nullptr;
        Paint(plot);
    }
}

// Seeded runs of additions, removals (by the plot and by a plain delete)
// and clears of every kind, bindings by name (channels and limits to axes,
// axes to one another, annotations and data cursors to channels), data fed to
// the channels and paints, whose removal handlers do the same in turn, up to
// three deep; the plot is freed with the handlers set: each step completes,
// every object the plot still holds is whole (drawn after every step, and
// each virtual call checked against the object's class) and each object is
// freed once. In the later half of the seeds a handler at any depth may free
// the plot itself: every removal under way then ends without touching it.
TEST(ObjectRemovalFuzz, HandlersThatChangeOtherKindsLeaveEveryObjectWhole)
{
    constexpr int kKinds = int(std::size(Kinds));
    const TKind &channels = Kinds[0], &xAxes = Kinds[1], &yAxes = Kinds[2], &cursors = Kinds[3], &limits = Kinds[6],
                &notes = Kinds[8];
    for (unsigned seed = 1; seed <= 48; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const bool mayFreeThePlot = seed > 24;
        std::mt19937 random(seed);
        const auto pick = [&random](int Count) { return std::uniform_int_distribution<int>(0, Count - 1)(random); };
        auto plot = std::make_unique<TgXYPlot>(nullptr);
        plot->SetBounds(0, 0, 400, 300);
        TgXYPlot *p = plot.get();
        // A random object of the kind, read as its class (an object its
        // destructors announce raises), and its name.
        const auto any = [&](const TKind &Kind) {
            const int count = (p->*Kind.Count)();
            return count > 0 ? Kind.Get(*p, pick(count)) : nullptr;
        };
        const auto nameOf = [&](const TKind &Kind) {
            const TgPlotObject *object = any(Kind);
            return object ? object->Name() : QString();
        };
        // One change: an addition, a removal, a clear or a plain delete (of
        // an object whose removal is not under way) of a random kind, a
        // binding, data for every channel or a paint.
        const auto change = [&](int Action) {
            const TKind &kind = Kinds[pick(kKinds)];
            const int count = (p->*kind.Count)();
            if (Action == 0) {
                (p->*kind.Add)();
            } else if (Action == 1 && count > 0) {
                (p->*kind.Delete)(pick(count));
            } else if (Action == 2) {
                (p->*kind.RemoveAll)();
            } else if (Action == 3 && count > 0) {
                if (TgPlotObject *object = kind.Get(*p, pick(count)); !object->Removing())
                    delete object;
            } else if (Action == 4) {
                MessageOf([&] {
                    if (auto *channel = dynamic_cast<TgPlotChannelCustom *>(any(channels))) {
                        channel->SetXAxisName(nameOf(xAxes));
                        channel->SetYAxisName(nameOf(yAxes));
                    }
                    if (auto *limit = dynamic_cast<TgPlotLimit *>(any(limits))) {
                        limit->SetXAxisName(nameOf(xAxes));
                        limit->SetYAxisName(nameOf(yAxes));
                    }
                    if (auto *axis = dynamic_cast<TgPlotAxis *>(any(xAxes))) {
                        axis->SetCartesianStyle(ipcsChild);
                        axis->SetCartesianChildRefAxisName(nameOf(yAxes));
                        axis->SetAlignRefAxisName(nameOf(xAxes));
                    }
                    if (auto *note = dynamic_cast<TgPlotAnnotation *>(any(notes))) {
                        note->SetReference(iprtChannel);
                        note->SetChannelName(nameOf(channels));
                    }
                    if (auto *cursor = dynamic_cast<TgPlotDataCursor *>(any(cursors)))
                        cursor->SetChannelName(nameOf(channels));
                });
            } else if (Action == 5) {
                for (int i = 0; i < p->ChannelCount(); ++i)
                    MessageOf([&] { p->GetChannel(i)->AddXY(pick(100), pick(100)); });
            } else if (Action == 6) {
                Paint(*p);
            }
        };
        for (const TKind &kind : Kinds)
            for (int i = 0; i < 3; ++i)
                (p->*kind.Add)();
        int depth = 0;
        for (const TKind &kind : Kinds)
            p->*kind.OnRemove = [&](TObject *, int) {
                if (depth > 3)
                    return;
                const TNesting nesting(depth);
                if (mayFreeThePlot && pick(40) == 0) {
                    plot.reset(); // this handler with it: nothing of it is read after
                    return;
                }
                change(pick(8)); // or nothing
            };
        for (int step = 0; step < 80 && plot; ++step) {
            change(pick(7));
            if (plot)
                Paint(*p);
        }
        plot.reset();
    }
}

} // namespace
