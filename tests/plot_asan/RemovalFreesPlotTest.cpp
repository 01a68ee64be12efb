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

// A plot on a form of its own, and a handler for one of its events that frees
// the victim at its first call. Finish waits for a freed form to go (its
// window closes by a deferred delete) or checks that the form lives on
// without the plot, taking input and painting, and frees it.
struct TPlotOnForm {
    TForm *Form = new TForm(nullptr);
    TgXYPlot *Plot = new TgXYPlot(Form);
    QPointer<QWidget> Window = Form->WindowWidget();
    int Calls = 0;

    TPlotOnForm()
    {
        Form->SetBounds(0, 0, 420, 320);
        Plot->SetParent(Form);
        Plot->SetBounds(0, 0, 400, 300);
    }
    bool Show()
    {
        Form->Show();
        return QTest::qWaitForWindowExposed(Window);
    }
    TgPlotObjectEvent FreeAtFirstCall(TVictim Victim)
    {
        return [this, Victim](TObject *, int) {
            if (++Calls > 1)
                return;
            if (Victim == vPlot)
                delete Plot;
            else
                delete Form;
        };
    }
    void Finish(TVictim Victim)
    {
        EXPECT_TRUE(PumpUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return Victim == vPlot || Window.isNull();
        }));
        if (Victim != vPlot)
            return;
        EXPECT_EQ(Form->ControlCount(), 0);
        if (Window && Window->isVisible())
            QTest::mouseClick(Window, Qt::LeftButton, {}, QPoint(200, 150));
        Form->PaintToImage();
        delete Form;
    }
};

// Three objects of the kind on a shown plot; the second is removed (all of
// them by a clear), and the first removal's handler frees the plot or its
// form.
TEST_P(RemovalFreesPlot, TheRemovalUnwindsWithoutTouchingWhatWasFreed)
{
    const auto [kindIndex, removal, victim] = GetParam();
    const TKind &kind = Kinds[kindIndex];
    TPlotOnForm shown;
    TgXYPlot *const plot = shown.Plot;
    while (kind.Manager(*plot->Master())->Count() < 3)
        (plot->*kind.Add)();
    ASSERT_TRUE(shown.Show());

    plot->*kind.OnRemove = shown.FreeAtFirstCall(victim);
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
    EXPECT_EQ(shown.Calls, 1) << "the plot's destruction raised its removal events";
    shown.Finish(victim);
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
    TPlotOnForm shown;
    ASSERT_TRUE(shown.Show());
    shown.Plot->*kind.OnAdd = shown.FreeAtFirstCall(victim);
    EXPECT_EQ((shown.Plot->*kind.Add)(), -1);
    EXPECT_EQ(shown.Calls, 1);
    shown.Finish(victim);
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
            TPlotOnForm unshown;
            TgXYPlot *const plot = unshown.Plot;
            plot->AddAnnotation();
            (plot->*row.Save)(file);
            plot->*row.Event = unshown.FreeAtFirstCall(victim);
            (plot->*row.Load)(file);
            EXPECT_EQ(unshown.Calls, 1);
            unshown.Finish(victim);
        }
}

} // namespace
