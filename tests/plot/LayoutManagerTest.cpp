// The layout manager's z-order: merging, shifting, closing gaps, the side
// lists and the reinsertion of axes when X and Y swap.
#include "Bitmap.h"
#include "PlotTestPlot.h"
#include "gPlotDataView.h"
#include "gPlotLabel.h"
#include "gPlotLayoutObject.h"
#include "gPlotLegend.h"
#include "gPlotLegendManager.h"
#include "gPlotToolBar.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"
#include "gXYPlot.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <random>

namespace {

// An X axis that records its turns from horizontal to vertical.
class TTurningXAxis : public TgPlotXAxis {
public:
    using TgPlotXAxis::TgPlotXAxis;
    QStringList *turns = nullptr;
    void DoLayoutChange() override
    {
        if (turns && !Horizontal() && !turns->contains(Name()))
            *turns << Name();
        TgPlotXAxis::DoLayoutChange();
    }
};

QString Names(const TStringList *List)
{
    QStringList names;
    for (int i = 0; i < List->Count(); ++i)
        names << static_cast<TgPlotObject *>(List->GetObject(i))->Name() + u'@' + List->Get(i);
    return names.join(u' ');
}

struct ZOrderCase {
    const char *name;
    // Builds the plot with the layout manager disabled, then acts on it
    // once it is enabled again.
    std::function<void(TTestPlot &)> setup;
    std::function<void(TTestPlot &)> act;
    std::map<QString, int> zorders; // "HDV"/"VDV": the markers
    const char *left = nullptr, *right = nullptr, *top = nullptr, *bottom = nullptr;
};

TgPlotLayoutObject *ByName(TTestPlot &P, const QString &Name)
{
    if (Name == QStringLiteral("HDV"))
        return static_cast<TgPlotLayoutObject *>(P.Layout()->DataViewHorz());
    if (Name == QStringLiteral("VDV"))
        return static_cast<TgPlotLayoutObject *>(P.Layout()->DataViewVert());
    for (int i = 0; i < P.Layout()->Count(); ++i)
        if (P.Layout()->GetItem(i)->Name() == Name)
            return P.Layout()->GetItem(i);
    return nullptr;
}

TEST(LayoutManager, ZOrderCases)
{
    const ZOrderCase cases[] = {
        {"merge into a conflicting band shifts it and everything beyond",
         [](TTestPlot &p) {
             p.Place<TgPlotLegend>("L1", false, 2);
             p.Place<TgPlotLegend>("L3", false, 3);
             p.Place<TgPlotYAxis>("Y", false, 0);
             p.Place<TgPlotLegend>("L2", false, 0, 0, 50);
         },
         [](TTestPlot &p) { p.Layout()->InsertZOrder(ByName(p, "L2"), 2, iidMerge); },
         {{"L1", 3}, {"L3", 4}, {"Y", 0}, {"L2", 2}, {"VDV", 1}, {"HDV", 1}}},
        {"merge beside a span that does not overlap keeps the band",
         [](TTestPlot &p) {
             p.Place<TgPlotLegend>("L1", false, 2, 0, 50);
             p.Place<TgPlotLegend>("L2", false, 0, 50, 100);
         },
         [](TTestPlot &p) { p.Layout()->InsertZOrder(ByName(p, "L2"), 2, iidMerge); },
         {{"L1", 2}, {"L2", 2}, {"VDV", 1}},
         "", "L1@002000 L2@002050"},
        {"merge at the marker's order always shifts (the marker spans all)",
         [](TTestPlot &p) { p.Place<TgPlotLegend>("L", false, 0, 10, 20); },
         [](TTestPlot &p) { p.Layout()->InsertZOrder(ByName(p, "L"), 1, iidMerge); },
         {{"L", 1}, {"VDV", 2}},
         "L@001010", ""},
        {"above moves only greater orders and takes the next one",
         [](TTestPlot &p) {
             p.Place<TgPlotLabel>("T", true, 2);
             p.Place<TgPlotLabel>("U", true, 1);
             p.Place<TgPlotLabel>("N", true, 0);
         },
         [](TTestPlot &p) { p.Layout()->InsertZOrder(ByName(p, "N"), 1, iidAbove); },
         {{"T", 3}, {"U", 1}, {"N", 2}, {"HDV", 1}},
         nullptr, nullptr, "N@002000 T@003000", "U@001000"},
        {"a legend added beside the Y axis goes left of it",
         [](TTestPlot &p) {
             p.Place<TgPlotYAxis>("Y", false, 0);
             p.Place<TgPlotLegend>("L1", false, 2);
         },
         [](TTestPlot &p) { p.master->AddLegend(); },
         {{"Y", 1}, {"VDV", 2}, {"L1", 3}, {"Legend 1", 0}},
         "Legend 1@000000 Y@001000", "L1@003000"},
        {"removing the only object of a band closes the gap",
         [](TTestPlot &p) {
             p.Place<TgPlotLabel>("A", true, 2);
             p.Place<TgPlotLabel>("B", true, 3);
             p.Place<TgPlotLabel>("C", true, 4);
             p.Place<TgPlotLabel>("D", true, 5);
             p.Place<TgPlotLegend>("V", false, 5);
         },
         [](TTestPlot &p) { delete ByName(p, "B"); },
         {{"A", 2}, {"C", 3}, {"D", 4}, {"V", 5}, {"HDV", 1}},
         nullptr, nullptr, "A@002000 C@003000 D@004000"},
        {"removing one of a shared band leaves the orders",
         [](TTestPlot &p) {
             p.Place<TgPlotLabel>("A", true, 3, 0, 50);
             p.Place<TgPlotLabel>("B", true, 3, 50, 100);
             p.Place<TgPlotLabel>("C", true, 4);
         },
         [](TTestPlot &p) { delete ByName(p, "A"); },
         {{"B", 3}, {"C", 4}}},
        {"equal keys: in the order the objects are drawn, by kind and then as added",
         [](TTestPlot &p) {
             p.Place<TgPlotLegend>("L", true, 0, 10, 50);
             p.Place<TgPlotLabel>("A", true, 0, 10.4, 50);
             p.Place<TgPlotLabel>("B", true, 0, 9.6, 60);
         },
         [](TTestPlot &) {},
         {{"A", 0}, {"B", 0}},
         nullptr, nullptr, nullptr, "A@000010 B@000010 L@000010"},
        {"z-orders compare as numbers, not as their texts",
         [](TTestPlot &p) {
             p.Place<TgPlotLabel>("M1", true, -1);
             p.Place<TgPlotLabel>("M2", true, -2);
             p.Place<TgPlotLabel>("M10", true, -10);
             p.Place<TgPlotLabel>("K", true, 1000);
             p.Place<TgPlotLabel>("N", true, 999);
         },
         [](TTestPlot &) {},
         {},
         nullptr, nullptr, "N@999000 K@1000000", "M10@-10000 M2@0-2000 M1@0-1000"},
        {"a toolbar stands outermost whatever its z-order, in a band of its own",
         [](TTestPlot &p) {
             p.Place<TgPlotToolBar>("Bar", true, 3);
             p.Place<TgPlotLabel>("Title", true, 3);
             p.Place<TgPlotLabel>("Over", true, 7);
             p.Place<TgPlotToolBar>("Low", true, 0);
             p.Place<TgPlotLabel>("Under", true, -4);
         },
         [](TTestPlot &) {},
         {},
         nullptr, nullptr, "Title@003000 Over@007000 Bar@003000", "Low@000000 Under@0-4000"},
        // At the ends of the range no band moves past them: the bands between
        // the place and the nearest free z-order make room, the rest stay.
        {"a shift that would pass the greatest z-order moves the bands only up to a free one",
         [](TTestPlot &p) {
             p.Place<TgPlotLabel>("Top", true, INT_MAX);
             p.Place<TgPlotLabel>("B", true, INT_MAX - 2);
             p.Place<TgPlotLabel>("N", true, 0);
         },
         [](TTestPlot &p) { p.Layout()->InsertZOrder(ByName(p, "N"), INT_MAX - 2, iidMerge); },
         {{"Top", INT_MAX}, {"B", INT_MAX - 1}, {"N", INT_MAX - 2}, {"HDV", 1}},
         nullptr, nullptr, "N@2147483645000 B@2147483646000 Top@2147483647000", ""},
        {"above the greatest z-order the bands below it make room",
         [](TTestPlot &p) {
             p.Place<TgPlotLegend>("Top", false, INT_MAX);
             p.Place<TgPlotLegend>("B", false, INT_MAX - 1);
             p.Place<TgPlotLegend>("N", false, 0);
         },
         [](TTestPlot &p) { p.Layout()->InsertZOrder(ByName(p, "N"), INT_MAX, iidAbove); },
         {{"Top", INT_MAX - 1}, {"B", INT_MAX - 2}, {"N", INT_MAX}, {"VDV", 1}},
         "", "B@2147483645000 Top@2147483646000 N@2147483647000"},
        {"below the least z-order, with the greatest held, the least band moves up",
         [](TTestPlot &p) {
             p.Place<TgPlotLabel>("Top", true, INT_MAX);
             p.Place<TgPlotLabel>("Low", true, INT_MIN);
             p.Place<TgPlotLabel>("Next", true, INT_MIN + 2);
             p.Place<TgPlotLabel>("N", true, 0);
         },
         [](TTestPlot &p) { p.Layout()->InsertZOrder(ByName(p, "N"), INT_MIN, iidBelow); },
         {{"Top", INT_MAX}, {"Low", INT_MIN + 1}, {"Next", INT_MIN + 2}, {"N", INT_MIN}, {"HDV", 1}},
         nullptr, nullptr, "Top@2147483647000", "N@-2147483648000 Low@-2147483647000 Next@-2147483646000"},
    };
    for (const ZOrderCase &c : cases) {
        SCOPED_TRACE(c.name);
        TTestPlot plot;
        plot.Layout()->SetEnabled(false);
        c.setup(plot);
        plot.Layout()->SetEnabled(true);
        c.act(plot);
        for (const auto &[name, z] : c.zorders) {
            TgPlotLayoutObject *object = ByName(plot, name);
            ASSERT_NE(object, nullptr) << name.toStdString();
            EXPECT_EQ(object->ZOrder(), z) << name.toStdString();
        }
        const auto sideIs = [](const char *expected, const TStringList *list) {
            if (expected) {
                EXPECT_EQ(Names(list), QString::fromUtf8(expected));
            }
        };
        sideIs(c.left, plot.Layout()->LeftList());
        sideIs(c.right, plot.Layout()->RightList());
        sideIs(c.top, plot.Layout()->TopList());
        sideIs(c.bottom, plot.Layout()->BottomList());
    }
}

TEST(LayoutManager, SideFlagsAndBandCounts)
{
    TTestPlot plot;
    plot.Layout()->SetEnabled(false);
    auto *top = plot.Place<TgPlotLabel>("T", true, 2, 0, 50);
    plot.Place<TgPlotLabel>("T2", true, 2, 50, 100);
    plot.Place<TgPlotLabel>("T3", true, 3);
    auto *bottom = plot.Place<TgPlotLabel>("B", true, 1);
    plot.Place<TgPlotLabel>("B2", true, -1);
    plot.Place<TgPlotLabel>("B3", true, -7);
    plot.Layout()->SetEnabled(true);
    EXPECT_TRUE(top->ReverseSide());
    EXPECT_FALSE(bottom->ReverseSide());
    EXPECT_EQ(plot.Layout()->TopUniqueCount(), 2);
    EXPECT_EQ(plot.Layout()->BottomUniqueCount(), 3);
    EXPECT_EQ(plot.Layout()->LeftUniqueCount(), 0);
    top->SetVisible(false);
    EXPECT_EQ(plot.Layout()->VisibleCount(plot.Layout()->TopList()), 2);

    // Disabled: inserted objects keep their orders and the lists wait.
    plot.Layout()->SetEnabled(false);
    plot.Place<TgPlotLabel>("Late", true, 7);
    EXPECT_EQ(plot.Layout()->TopList()->Count(), 3);
    plot.Layout()->SetEnabled(true);
    EXPECT_EQ(plot.Layout()->TopList()->Count(), 4);
    EXPECT_EQ(ByName(plot, "Late")->ZOrder(), 7);

    // A hooked object's layout change re-sorts at once.
    bottom->SetZOrder(5);
    EXPECT_EQ(plot.Layout()->BottomList()->Count(), 2);
}

TEST(LayoutManager, AxesReinsertedInTheOrderOfTheirZOrders)
{
    TTestPlot plot;
    QStringList turns;
    plot.Layout()->SetEnabled(false);
    for (int z : {2, 10, 0, 1}) {
        auto *axis = plot.Place<TTurningXAxis>(QStringLiteral("X%1").arg(z), true, z);
        axis->turns = &turns;
    }
    plot.Layout()->SetEnabled(true);
    plot.master->SetXYAxesReverse(true);
    EXPECT_EQ(turns, QStringList({"X0", "X1", "X2", "X10"}));
    for (int z : {2, 10, 0, 1})
        EXPECT_FALSE(ByName(plot, QStringLiteral("X%1").arg(z))->Horizontal());
}

// -- the layout pass over z-orders a program or a file may set ----------------

// Every layout object of the plot but the data view and its markers, named
// by kind and index (what a save and a load keep).
std::vector<std::pair<std::string, TgPlotLayoutObject *>> Placed(const TgXYPlot &Plot)
{
    std::vector<std::pair<std::string, TgPlotLayoutObject *>> all;
    const auto take = [&all](const char *Kind, int Count, const std::function<TgPlotLayoutObject *(int)> &Get) {
        for (int i = 0; i < Count; ++i)
            all.emplace_back(Kind + std::to_string(i), Get(i));
    };
    take("X", Plot.XAxisCount(), [&](int I) { return Plot.GetXAxis(I); });
    take("Y", Plot.YAxisCount(), [&](int I) { return Plot.GetYAxis(I); });
    take("Label", Plot.LabelCount(), [&](int I) { return Plot.GetLabel(I); });
    take("Legend", Plot.LegendCount(), [&](int I) { return Plot.GetLegend(I); });
    take("ToolBar", Plot.ToolBarCount(), [&](int I) { return Plot.GetToolBar(I); });
    return all;
}

std::string RectText(const TRect &R)
{
    return "(" + std::to_string(R.Left) + "," + std::to_string(R.Top) + ")-(" + std::to_string(R.Right) + "," +
           std::to_string(R.Bottom) + ")";
}

// The bands of the sides as the z-orders ask for them: on each side one band
// per z-order held there, its thickness what its thickest object needs, the
// bands next to each other in the order of their z-orders (upward and
// rightward), a toolbar outermost on its side in a band of its own; no band
// left empty and none shared by objects of different z-orders.
testing::AssertionResult BandsFollowTheZOrders(TgXYPlot &Plot)
{
    TBitmap bitmap(8, 8);
    const TRect view = Plot.GetDataView(0)->DrawRect();
    struct TSideObject {
        std::string name;
        TgPlotLayoutObject *object;
        bool toolBar;
        int from, to; // across the side, outward from the data view
    };
    std::vector<TSideObject> sides[4]; // left, right, top, bottom
    for (const auto &[name, o] : Placed(Plot)) {
        if (!o->Visible())
            continue;
        const TRect r = o->DrawRect();
        const bool reverse = o->ZOrder() > (o->Horizontal() ? Plot.DataViewZHorz() : Plot.DataViewZVert());
        const int side = o->Horizontal() ? (reverse ? 2 : 3) : (reverse ? 1 : 0);
        const int from[] = {view.Left - r.Right, r.Left - view.Right, view.Top - r.Bottom, r.Top - view.Bottom};
        const int to[] = {view.Left - r.Left, r.Right - view.Right, view.Top - r.Top, r.Bottom - view.Bottom};
        sides[side].push_back({name, o, dynamic_cast<TgPlotToolBar *>(o) != nullptr, from[side], to[side]});
    }
    const char *sideNames[] = {"left", "right", "top", "bottom"};
    for (int side = 0; side < 4; ++side) {
        std::vector<TSideObject> &objects = sides[side];
        // Outward: toolbars last; then z-orders rising on the right and at
        // the top, falling on the left and at the bottom.
        const bool rising = side == 1 || side == 2;
        const auto outward = [rising](const TSideObject &A, const TSideObject &B) {
            if (A.toolBar != B.toolBar)
                return B.toolBar;
            return rising ? A.object->ZOrder() < B.object->ZOrder() : A.object->ZOrder() > B.object->ZOrder();
        };
        std::stable_sort(objects.begin(), objects.end(), outward);
        int edge = 0;
        for (size_t first = 0; first < objects.size();) {
            size_t end = first + 1;
            while (end < objects.size() && !outward(objects[first], objects[end]))
                ++end;
            int need = 0;
            for (size_t k = first; k < end; ++k)
                need = std::max(need, objects[k].object->GetRequiredSpace(bitmap.Canvas()));
            const TSideObject &band = objects[first];
            for (size_t k = first; k < end; ++k) {
                const TSideObject &o = objects[k];
                const bool atTheEdge = o.toolBar && side == 2; // a toolbar above lies at the control's top edge
                if (atTheEdge ? o.to - o.from != o.object->GetRequiredSpace(bitmap.Canvas())
                              : o.from != band.from || o.to != band.to || o.to - o.from != need ||
                                    (first > 0 && o.from != edge))
                    return testing::AssertionFailure()
                           << sideNames[side] << ": " << o.name << " at z-order " << o.object->ZOrder() << " lies at "
                           << RectText(o.object->DrawRect()) << " (" << o.from << " to " << o.to
                           << " out from the data view " << RectText(view) << "), its band needing " << need
                           << ", the band inside it ending at " << edge;
                if (atTheEdge)
                    for (size_t j = 0; j < first; ++j)
                        if (objects[j].object->DrawRect().Top < o.object->DrawRect().Bottom)
                            return testing::AssertionFailure() << "top: " << objects[j].name << " at "
                                                               << RectText(objects[j].object->DrawRect())
                                                               << " reaches under the toolbar at "
                                                               << RectText(o.object->DrawRect());
            }
            edge = band.to;
            first = end;
        }
    }
    return testing::AssertionSuccess();
}

// Where the plot put each object and how it stacks, side by side as it lays
// them out.
std::string LaidOut(const TgXYPlot &Plot)
{
    std::map<const TgPlotLayoutObject *, std::string> names;
    for (const auto &[name, o] : Placed(Plot))
        names[o] = name;
    std::string text;
    for (int side : {TgPlotComponent::isLeft, TgPlotComponent::isRight, TgPlotComponent::isTop,
                     TgPlotComponent::isBottom}) {
        for (const TgPlotLayoutObject *o : Plot.VisibleList(side))
            text += names[o] + RectText(o->DrawRect()) + (o->StartStacked() ? "s" : "") +
                    (o->StopStacked() ? "S" : "") + " ";
        text += "| ";
    }
    return text;
}

// The z-orders at the ends of the range and their neighbours.
const int EndZOrders[] = {INT_MIN, INT_MIN + 1, INT_MAX - 1, INT_MAX};

// The places of the plot's layout objects and of the data view's markers:
// for every two of one orientation, which stands further up or right, or
// that they share a band.
std::map<std::pair<std::string, std::string>, int> PlacesOf(const TgXYPlot &Plot)
{
    std::vector<std::pair<std::string, TgPlotLayoutObject *>> all = Placed(Plot);
    all.emplace_back("data view (horizontal)", Plot.LayoutManager()->DataViewHorz());
    all.emplace_back("data view (vertical)", Plot.LayoutManager()->DataViewVert());
    std::map<std::pair<std::string, std::string>, int> places;
    for (const auto &[a, oa] : all)
        for (const auto &[b, ob] : all)
            if (a < b && oa->Horizontal() == ob->Horizontal())
                places[{a, b}] = (oa->ZOrder() > ob->ZOrder()) - (oa->ZOrder() < ob->ZOrder());
    return places;
}

// Every two objects of Before stand to each other as they stood.
testing::AssertionResult KeptTheirPlaces(const std::map<std::pair<std::string, std::string>, int> &Before,
                                         const TgXYPlot &Plot)
{
    const auto after = PlacesOf(Plot);
    const char *said[] = {"below", "beside", "above"};
    for (const auto &[pair, was] : Before) {
        const auto now = after.find(pair);
        if (now == after.end())
            return testing::AssertionFailure() << pair.first << " and " << pair.second << " no longer share a side";
        if (now->second != was)
            return testing::AssertionFailure() << pair.first << " stood " << said[was + 1] << " " << pair.second
                                               << ", now " << said[now->second + 1];
    }
    return testing::AssertionSuccess();
}

// Seeded layouts: axes, labels, legends and the toolbar at any z-orders
// (negative, -1, large, ties, the data view's own, the ends of the range and
// their neighbours) and spans, on both sides of the data view. The layout
// pass gives every band its room in the order of the z-orders, the toolbar
// outermost; an object added then (merged in at z-order 0) leaves every
// other in its place; and a save and a load of the plot's configuration lay
// it out again exactly so (objects of one band with equal starts keep their
// order, and so their stacking and which is drawn on top).
TEST(LayoutPass, SeededZOrdersGiveEveryBandItsRoomInNumericOrder)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("layout.txt"));
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        const auto pick = [&random](int From, int To) { return std::uniform_int_distribution<int>(From, To)(random); };
        TgXYPlot plot(nullptr);
        plot.SetBounds(0, 0, 900, 700);
        for (int i = pick(0, 2); i > 0; --i)
            plot.AddXAxis();
        for (int i = pick(0, 2); i > 0; --i)
            plot.AddYAxis();
        for (int i = pick(0, 2); i > 0; --i)
            plot.AddLabel();
        for (int i = pick(0, 1); i > 0; --i)
            plot.AddLegend();
        const auto zorder = [&pick] {
            switch (pick(0, 6)) {
            case 0: return -1;
            case 1: return pick(990, 1010);
            case 2: return pick(-12, -9);
            case 3: return EndZOrders[pick(0, 3)];
            default: return pick(-3, 4);
            }
        };
        const auto viewZ = [&pick] { return pick(0, 5) == 0 ? EndZOrders[pick(0, 3)] : pick(-2, 2); };
        plot.SetDataViewZHorz(viewZ());
        plot.SetDataViewZVert(viewZ());
        for (const auto &[name, o] : Placed(plot)) {
            if (!dynamic_cast<TgPlotAxis *>(o) && !dynamic_cast<TgPlotToolBar *>(o))
                o->SetHorizontal(pick(0, 1) == 1);
            o->SetZOrder(zorder());
            const double start = 25.0 * pick(0, 2);
            o->SetStartStopPercent(start, start + 25.0 * pick(1, int((100 - start) / 25)));
        }
        plot.ReCalcLayout();
        ASSERT_TRUE(BandsFollowTheZOrders(plot));

        const auto places = PlacesOf(plot);
        using P = TgPlotComponent;
        int (P::*const adds[])() = {&P::AddXAxis, &P::AddYAxis, &P::AddLabel, &P::AddLegend};
        (plot.*adds[pick(0, 3)])();
        plot.ReCalcLayout();
        ASSERT_TRUE(KeptTheirPlaces(places, plot));
        ASSERT_TRUE(BandsFollowTheZOrders(plot));

        const std::string before = LaidOut(plot);
        plot.SavePropertiesToFile(file);
        plot.LoadPropertiesFromFile(file);
        plot.ReCalcLayout();
        ASSERT_EQ(LaidOut(plot), before);
    }
}

} // namespace
