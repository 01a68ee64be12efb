// A plot's removal handler that frees the plot, or the form that owns it,
// for every removal event the plot raises and every way an object is
// removed (and its insertion handler likewise): the removal unwinds without
// touching the plot, its managers or the form (the sanitizer stops the case
// at a read or write of freed memory), the object removed is freed once, and
// what stays works on.
#include "Form.h"
#include "gPlotAnnotation.h"
#include "gPlotAnnotationManager.h"
#include "gPlotChannelManager.h"
#include "gPlotDataCursor.h"
#include "gPlotDataCursorManager.h"
#include "gPlotDataView.h"
#include "gPlotDataViewManager.h"
#include "gPlotLegend.h"
#include "gPlotLegendManager.h"
#include "gPlotLimit.h"
#include "gPlotLimitManager.h"
#include "gPlotMasterManager.h"
#include "gPlotTable.h"
#include "gPlotTableManager.h"
#include "gPlotXAxis.h"
#include "gPlotXAxisManager.h"
#include "gPlotYAxis.h"
#include "gPlotYAxisManager.h"
#include "gXYPlot.h"

#include "PumpEvents.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

// One kind of plot object with a removal and an insertion event of the plot's.
struct TKind {
    const char *Name;
    TgPlotObjectEvent TgPlotComponent::*OnRemove;
    TgPlotObjectEvent TgPlotComponent::*OnAdd;
    int (TgPlotComponent::*Add)();
    void (TgPlotComponent::*Delete)(int);
    void (TgPlotComponent::*RemoveAll)();
    TgPlotObject *(*Get)(const TgPlotComponent &, int);
    TgPlotObjectManagerCustom *(*Manager)(const TgPlotMasterManager &);
};

#define TQ62_KIND(Kind, Kinds)                                                                                     \
    TKind                                                                                                          \
    {                                                                                                              \
        #Kinds, &TgPlotComponent::OnRemove##Kind, &TgPlotComponent::OnAdd##Kind, &TgPlotComponent::Add##Kind,     \
            &TgPlotComponent::Delete##Kind, &TgPlotComponent::RemoveAll##Kinds,                                    \
            [](const TgPlotComponent &P, int I) -> TgPlotObject * { return P.Get##Kind(I); },                      \
            [](const TgPlotMasterManager &M) -> TgPlotObjectManagerCustom * { return M.Kind##Manager(); }          \
    }
const TKind Kinds[] = {TQ62_KIND(Channel, Channels),     TQ62_KIND(XAxis, XAxes),       TQ62_KIND(YAxis, YAxes),
                       TQ62_KIND(DataCursor, DataCursors), TQ62_KIND(DataView, DataViews), TQ62_KIND(Legend, Legends),
                       TQ62_KIND(Limit, Limits),         TQ62_KIND(Table, Tables),      TQ62_KIND(Annotation, Annotations)};
#undef TQ62_KIND

// How the object is removed.
enum TRemoval { rDelete, rRemoveAll, rFree, rPlainDelete, rManagerClear };
const char *const RemovalNames[] = {"Delete", "RemoveAll", "Free", "PlainDelete", "ManagerClear"};
// What the handler frees.
enum TVictim { vPlot, vForm };
const char *const VictimNames[] = {"ThePlot", "ItsForm"};

class RemovalFreesPlot : public testing::TestWithParam<std::tuple<int, TRemoval, TVictim>> {};

// Three objects of the kind on a shown plot; the second is removed (all of
// them by a clear), and the first removal's handler frees the plot or its
// form.
TEST_P(RemovalFreesPlot, TheRemovalUnwindsWithoutTouchingWhatWasFreed)
{
    const auto [kindIndex, removal, victim] = GetParam();
    const TKind &kind = Kinds[kindIndex];
    auto *form = new TForm(nullptr);
    form->SetBounds(0, 0, 420, 320);
    auto *plot = new TgXYPlot(form);
    plot->SetParent(form);
    plot->SetBounds(0, 0, 400, 300);
    while (kind.Manager(*plot->Master())->Count() < 3)
        (plot->*kind.Add)();
    QPointer<QWidget> window = form->WindowWidget();
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    int calls = 0;
    plot->*kind.OnRemove = [&](TObject *, int) {
        if (++calls > 1)
            return;
        if (victim == vPlot)
            delete plot;
        else
            delete form;
    };
    switch (removal) {
    case rDelete:
        (plot->*kind.Delete)(1);
        break;
    case rRemoveAll:
        (plot->*kind.RemoveAll)();
        break;
    case rFree:
        kind.Get(*plot, 1)->Free();
        break;
    case rPlainDelete:
        delete kind.Get(*plot, 1);
        break;
    case rManagerClear:
        kind.Manager(*plot->Master())->Clear();
        break;
    }
    EXPECT_EQ(calls, 1) << "the plot's destruction raised its removal events";
    EXPECT_TRUE(PumpUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return victim == vPlot || window.isNull();
    }));
    if (victim == vPlot) {
        // The form takes input and paints on without the plot.
        EXPECT_EQ(form->ControlCount(), 0);
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(200, 150));
        form->PaintToImage();
        delete form;
    }
}

INSTANTIATE_TEST_SUITE_P(
    KindsByRemovals, RemovalFreesPlot,
    testing::Combine(testing::Range(0, int(std::size(Kinds))),
                     testing::Values(rDelete, rRemoveAll, rFree, rPlainDelete, rManagerClear),
                     testing::Values(vPlot, vForm)),
    [](const testing::TestParamInfo<RemovalFreesPlot::ParamType> &Info) {
        return std::string(Kinds[std::get<0>(Info.param)].Name) + "_" + RemovalNames[std::get<1>(Info.param)] +
               "_Frees" + VictimNames[std::get<2>(Info.param)];
    });

// The same for the plot's insertion event: an Add whose handler frees the
// plot or its form, the new object with it, returns -1 reading neither.
class InsertionFreesPlot : public testing::TestWithParam<std::tuple<int, TVictim>> {};

TEST_P(InsertionFreesPlot, TheAdditionUnwindsWithoutTouchingWhatWasFreed)
{
    const auto [kindIndex, victim] = GetParam();
    const TKind &kind = Kinds[kindIndex];
    auto *form = new TForm(nullptr);
    form->SetBounds(0, 0, 420, 320);
    auto *plot = new TgXYPlot(form);
    plot->SetParent(form);
    plot->SetBounds(0, 0, 400, 300);
    QPointer<QWidget> window = form->WindowWidget();
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    int calls = 0;
    plot->*kind.OnAdd = [&](TObject *, int) {
        if (++calls > 1)
            return;
        if (victim == vPlot)
            delete plot;
        else
            delete form;
    };
    EXPECT_EQ((plot->*kind.Add)(), -1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(PumpUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return victim == vPlot || window.isNull();
    }));
    if (victim == vPlot) {
        EXPECT_EQ(form->ControlCount(), 0);
        form->PaintToImage();
        delete form;
    }
}

INSTANTIATE_TEST_SUITE_P(KindsByVictims, InsertionFreesPlot,
                         testing::Combine(testing::Range(0, int(std::size(Kinds))), testing::Values(vPlot, vForm)),
                         [](const testing::TestParamInfo<InsertionFreesPlot::ParamType> &Info) {
                             return std::string(Kinds[std::get<0>(Info.param)].Name) + "_Frees" +
                                    VictimNames[std::get<1>(Info.param)];
                         });

// A load that empties the plot's lists before it fills them again: the
// first removal's or insertion's handler frees the plot or its form, and
// the load ends there, raising nothing.
TEST(RemovalFreesPlotInALoad, TheLoadEndsThere)
{
    const struct {
        const char *Name;
        TgPlotObjectEvent TgPlotComponent::*Event;
        void (TgPlotComponent::*Save)(const QString &);
        void (TgPlotComponent::*Load)(const QString &);
    } rows[] = {
        {"PropertiesOnTheFirstKindEmptied", &TgPlotComponent::OnRemoveLegend, &TgPlotComponent::SavePropertiesToFile,
         &TgPlotComponent::LoadPropertiesFromFile},
        {"PropertiesOnALaterKind", &TgPlotComponent::OnRemoveChannel, &TgPlotComponent::SavePropertiesToFile,
         &TgPlotComponent::LoadPropertiesFromFile},
        {"PropertiesOnAnAddition", &TgPlotComponent::OnAddChannel, &TgPlotComponent::SavePropertiesToFile,
         &TgPlotComponent::LoadPropertiesFromFile},
        {"Annotations", &TgPlotComponent::OnRemoveAnnotation, &TgPlotComponent::SaveAnnotationsToFile,
         &TgPlotComponent::LoadAnnotationsFromFile},
        {"AnnotationsOnAnAddition", &TgPlotComponent::OnAddAnnotation, &TgPlotComponent::SaveAnnotationsToFile,
         &TgPlotComponent::LoadAnnotationsFromFile},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("plot.txt"));
    for (const auto &row : rows)
        for (const TVictim victim : {vPlot, vForm}) {
            SCOPED_TRACE(std::string(row.Name) + " frees " + VictimNames[victim]);
            auto *form = new TForm(nullptr);
            auto *plot = new TgXYPlot(form);
            plot->SetParent(form);
            plot->SetBounds(0, 0, 400, 300);
            plot->AddAnnotation();
            (plot->*row.Save)(file);
            int calls = 0;
            plot->*row.Event = [&](TObject *, int) {
                if (++calls > 1)
                    return;
                if (victim == vPlot)
                    delete plot;
                else
                    delete form;
            };
            (plot->*row.Load)(file);
            EXPECT_EQ(calls, 1);
            if (victim == vPlot) {
                EXPECT_EQ(form->ControlCount(), 0);
                delete form;
            }
        }
}

} // namespace
