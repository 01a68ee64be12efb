// Removing a channel, an axis or a data view that other objects are bound to
// (channels, limits and data views to axes, axes to other axes, annotations
// and data cursors to channels and data views), while the plot's removal
// handler clears, removes or adds objects of other kinds, feeds the channels
// or paints: by the plot's Delete and RemoveAll, by Free and by a plain
// delete, whose destructors announce an object that is no longer of its
// class; with the property editor open or not. No object reaches the going
// one through what it was bound to (the sanitizer checks each member call
// against the object's class), every removal completes and every object left
// is bound to an object the plot holds or to none.
#include "Bitmap.h"
#include "MessageOf.h"
#include "gPlotAnnotation.h"
#include "gPlotChannelCustom.h"
#include "gPlotDataCursor.h"
#include "gPlotDataView.h"
#include "gPlotEditorInterface.h"
#include "gPlotLimit.h"
#include "gPlotMasterManager.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"
#include "gXYPlot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

namespace {

void Paint(TgPlotComponent &Plot)
{
    TBitmap image(400, 300);
    Plot.PaintToCanvas(image.Canvas());
}

// Two axes of each kind, the second of each a child of the other kind's first
// and aligned to its own kind's first; three channels, two limits, three
// annotations and two data cursors bound across them. Painted once, so that
// every object has looked up what it is bound to.
std::unique_ptr<TgXYPlot> BoundPlot()
{
    auto plot = std::make_unique<TgXYPlot>(nullptr);
    plot->SetBounds(0, 0, 400, 300);
    plot->AddXAxis();
    plot->AddYAxis();
    for (int i = 0; i < 3; ++i) {
        plot->AddChannel();
        plot->AddAnnotation();
    }
    for (int i = 0; i < 2; ++i) {
        plot->AddLimit();
        plot->AddDataCursor();
    }
    const auto x = [&](int I) { return plot->GetXAxis(I)->Name(); };
    const auto y = [&](int I) { return plot->GetYAxis(I)->Name(); };
    for (const bool isX : {true, false}) {
        TgPlotAxis *axis = isX ? static_cast<TgPlotAxis *>(plot->GetXAxis(1)) : plot->GetYAxis(1);
        axis->SetCartesianStyle(ipcsChild);
        axis->SetCartesianChildRefAxisName(isX ? y(0) : x(0));
        axis->SetAlignRefAxisName(isX ? x(0) : y(0));
    }
    for (int i = 0; i < 3; ++i) {
        TgPlotChannelCustom *channel = plot->GetChannel(i);
        channel->SetXAxisName(x(i % 2));
        channel->SetYAxisName(y(i / 2));
        for (int p = 0; p < 5; ++p)
            channel->AddXY(p, p * (i + 1));
        plot->GetAnnotation(i)->SetChannelName(channel->Name());
        plot->GetAnnotation(i)->SetReference(iprtChannel);
    }
    for (int i = 0; i < 2; ++i) {
        plot->GetLimit(i)->SetXAxisName(x(i));
        plot->GetLimit(i)->SetYAxisName(y(i));
        plot->GetDataCursor(i)->SetChannelName(plot->GetChannel(i)->Name());
    }
    Paint(*plot);
    return plot;
}

// Each object's bindings, as it looks them up now: an object the plot still
// holds, or none.
void ExpectBoundToHeldObjects(TgPlotComponent &Plot)
{
    const auto held = [&](const TgPlotObject *Object, int (TgPlotComponent::*Count)() const, auto Get) {
        if (!Object)
            return true;
        for (int i = 0; i < (Plot.*Count)(); ++i)
            if ((Plot.*Get)(i) == Object)
                return true;
        return false;
    };
    const auto heldAxis = [&](const TgPlotAxis *Axis) {
        return held(Axis, &TgPlotComponent::XAxisCount, &TgPlotComponent::GetXAxis) ||
               held(Axis, &TgPlotComponent::YAxisCount, &TgPlotComponent::GetYAxis);
    };
    for (int i = 0; i < Plot.ChannelCount(); ++i) {
        TgPlotChannelCustom *channel = Plot.GetChannel(i);
        EXPECT_TRUE(heldAxis(channel->XAxis()) && heldAxis(channel->YAxis())) << channel->Name().toStdString();
    }
    for (int i = 0; i < Plot.LimitCount(); ++i) {
        TgPlotLimit *limit = Plot.GetLimit(i);
        EXPECT_TRUE(heldAxis(limit->XAxis()) && heldAxis(limit->YAxis())) << limit->Name().toStdString();
    }
    for (int i = 0; i < Plot.XAxisCount() + Plot.YAxisCount(); ++i) {
        TgPlotAxis *axis = i < Plot.XAxisCount() ? static_cast<TgPlotAxis *>(Plot.GetXAxis(i))
                                                 : Plot.GetYAxis(i - Plot.XAxisCount());
        EXPECT_TRUE(heldAxis(axis->CartesianRefAxis()) && heldAxis(axis->AlignRefAxis())) << axis->Name().toStdString();
    }
    for (int i = 0; i < Plot.DataCursorCount(); ++i) {
        TgPlotDataCursor *cursor = Plot.GetDataCursor(i);
        EXPECT_TRUE(held(cursor->FindChannel(), &TgPlotComponent::ChannelCount, &TgPlotComponent::GetChannel) &&
                    held(cursor->DataView(), &TgPlotComponent::DataViewCount, &TgPlotComponent::GetDataView))
            << cursor->Name().toStdString();
    }
}

// The kinds that others are bound to, as the plot's operations reach them.
struct TGoing {
    const char *Name;
    TgPlotObjectEvent TgPlotComponent::*OnRemove;
    void (TgPlotComponent::*Delete)(int);
    void (TgPlotComponent::*RemoveAll)();
    int (TgPlotComponent::*Count)() const;
    TgPlotObject *(*Get)(const TgPlotComponent &, int);
};
const TGoing Goings[] = {
    {"Channel", &TgPlotComponent::OnRemoveChannel, &TgPlotComponent::DeleteChannel,
     &TgPlotComponent::RemoveAllChannels, &TgPlotComponent::ChannelCount,
     [](const TgPlotComponent &P, int I) -> TgPlotObject * { return P.GetChannel(I); }},
    {"XAxis", &TgPlotComponent::OnRemoveXAxis, &TgPlotComponent::DeleteXAxis, &TgPlotComponent::RemoveAllXAxes,
     &TgPlotComponent::XAxisCount, [](const TgPlotComponent &P, int I) -> TgPlotObject * { return P.GetXAxis(I); }},
    {"DataView", &TgPlotComponent::OnRemoveDataView, &TgPlotComponent::DeleteDataView,
     &TgPlotComponent::RemoveAllDataViews, &TgPlotComponent::DataViewCount,
     [](const TgPlotComponent &P, int I) -> TgPlotObject * { return P.GetDataView(I); }},
};

enum TRemoval { rDelete, rRemoveAll, rFree, rPlainDelete };
const char *const RemovalNames[] = {"Delete", "RemoveAll", "Free", "PlainDelete"};

// What the plot's removal handler does. Typed reads of an object that its
// destructors announce raise "Invalid class typecast"; a plain delete keeps
// that inside.
struct THandler {
    const char *Name;
    void (*Run)(TgPlotComponent &);
};
const THandler Handlers[] = {
    {"RemovesAllAnnotations", [](TgPlotComponent &P) { P.RemoveAllAnnotations(); }},
    {"RemovesAllLimits", [](TgPlotComponent &P) { P.RemoveAllLimits(); }},
    {"RemovesAllChannels", [](TgPlotComponent &P) { P.RemoveAllChannels(); }},
    {"RemovesTheAxes",
     [](TgPlotComponent &P) {
         P.RemoveAllXAxes();
         P.RemoveAllYAxes();
     }},
    {"AddsObjects",
     [](TgPlotComponent &P) {
         P.AddXAxis();
         P.AddChannel();
         P.AddLimit();
         P.AddAnnotation();
         P.AddDataCursor();
     }},
    {"FeedsTheChannels",
     [](TgPlotComponent &P) {
         for (int i = 0; i < P.ChannelCount(); ++i)
             MessageOf([&] { P.GetChannel(i)->AddXY(10, -10); });
     }},
    {"Paints", [](TgPlotComponent &P) { Paint(P); }},
};

class BoundRemoval : public testing::TestWithParam<std::tuple<int, TRemoval>> {};

TEST_P(BoundRemoval, NoObjectReachesTheGoingOneThroughItsBinding)
{
    const TGoing &going = Goings[std::get<0>(GetParam())];
    const TRemoval removal = std::get<1>(GetParam());
    for (const bool editorOpen : {false, true}) {
        for (const THandler &handler : Handlers) {
            SCOPED_TRACE(std::string(handler.Name) + (editorOpen ? ", editor open" : ""));
            std::unique_ptr<TgXYPlot> plot = BoundPlot();
            if (editorOpen) {
                plot->SetEditorFormStyle(ipfsStayOnTop);
                plot->Master()->EditProperties();
                ASSERT_NE(plot->Master()->EditorForm(), nullptr);
            }
            TgXYPlot &p = *plot;
            const QString name = going.Get(p, 0)->Name();
            int calls = 0;
            p.*going.OnRemove = [&](TObject *, int) {
                ++calls;
                handler.Run(p);
            };
            const QString raised = MessageOf([&] {
                switch (removal) {
                case rDelete: (p.*going.Delete)(0); break;
                case rRemoveAll: (p.*going.RemoveAll)(); break;
                case rFree: going.Get(p, 0)->Free(); break;
                case rPlainDelete: delete going.Get(p, 0); break;
                }
            });
            EXPECT_EQ(raised, QStringLiteral("(nothing raised)"));
            EXPECT_GE(calls, 1);
            for (int i = 0; i < (p.*going.Count)(); ++i)
                EXPECT_NE(going.Get(p, i)->Name(), name);
            p.*going.OnRemove = nullptr;
            ExpectBoundToHeldObjects(p);
            Paint(p);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GoingByRemovals, BoundRemoval,
                         testing::Combine(testing::Range(0, int(std::size(Goings))),
                                          testing::Values(rDelete, rRemoveAll, rFree, rPlainDelete)),
                         [](const testing::TestParamInfo<BoundRemoval::ParamType> &Info) {
                             return std::string(Goings[std::get<0>(Info.param)].Name) + "_" +
                                    RemovalNames[std::get<1>(Info.param)];
                         });

} // namespace
