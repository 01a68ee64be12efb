#pragma once
// An object removed while the property editor shows it, by each way a
// program or a handler removes one: every tab that shows a plot object
// follows at once (the next object of its kind, or disabled when none is
// left), and a click and a typed value there afterwards reach the object
// shown, never the one removed. Shared by the plain test and the
// sanitizer's, which also stops at any touch of the freed object.
#include "PlotEditorFixture.h"
#include "TypInfo.h"
#include "gPlotChannelCustom.h"
#include "gPlotDataCursor.h"
#include "gPlotDataView.h"
#include "gPlotLabel.h"
#include "gPlotLegend.h"
#include "gPlotLimit.h"
#include "gPlotTable.h"
#include "gPlotToolBar.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <string>

// A kind the editor shows: how the program adds, removes and finds its
// objects, and an edit of its tab with the property it writes.
struct TRemovalKind {
    const char *Name;
    TgPlotEditorKind Kind;
    int (TgPlotComponent::*Add)();
    void (TgPlotComponent::*Delete)(int);
    void (TgPlotComponent::*RemoveAll)();
    int (TgPlotComponent::*Count)() const;
    TgPlotObject *(*Get)(const TgPlotComponent &Plot, int Index);
    const char *Edit, *Path, *Typed;
    int First = 0; // the object shown and removed (the first label is the title's, kept)
};

#define TQ62_REMOVAL_KIND(Kind, Plural, EditKind, Edit, Path, Typed, ...)                                        \
    TRemovalKind                                                                                                   \
    {                                                                                                              \
        #Kind, EditKind, &TgPlotComponent::Add##Kind, &TgPlotComponent::Delete##Kind,                              \
            &TgPlotComponent::RemoveAll##Plural, &TgPlotComponent::Kind##Count,                                    \
            [](const TgPlotComponent &P, int I) -> TgPlotObject * { return P.Get##Kind(I); }, Edit, Path, Typed,  \
            __VA_ARGS__                                                                                            \
    }

inline const TRemovalKind RemovalKinds[] = {
    TQ62_REMOVAL_KIND(ToolBar, ToolBars, iekToolBar, "ToolBarZoomInOutFactorEdit", "ZoomInOutFactor", "3"),
    TQ62_REMOVAL_KIND(Legend, Legends, iekLegend, "LegendColumnSpacingEdit", "ColumnSpacing", "2"),
    TQ62_REMOVAL_KIND(Table, Tables, iekTable, "TableNameEdit", "Name", "Typed"),
    TQ62_REMOVAL_KIND(XAxis, XAxes, iekXAxis, "XAxisNameEdit", "Name", "Typed"),
    TQ62_REMOVAL_KIND(YAxis, YAxes, iekYAxis, "YAxisNameEdit", "Name", "Typed"),
    TQ62_REMOVAL_KIND(DataView, DataViews, iekDataView, "DataViewLayerEdit", "Layer", "7"),
    TQ62_REMOVAL_KIND(Channel, Channels, iekChannel, "ChannelNameEdit", "Name", "Typed"),
    TQ62_REMOVAL_KIND(DataCursor, DataCursors, iekDataCursor, "DataCursorNameEdit", "Name", "Typed"),
    TQ62_REMOVAL_KIND(Limit, Limits, iekLimit, "LimitNameEdit", "Name", "Typed"),
    TQ62_REMOVAL_KIND(Label, Labels, iekLabel, "LabelNameEdit", "Name", "Typed", 1),
};
#undef TQ62_REMOVAL_KIND

// How the shown object goes.
enum TRemovalWay {
    irwDelete,    // the program deletes it by its index
    irwRemoveAll, // the program removes every object of its kind
    irwLoad,      // a properties file is loaded
    irwHandler,   // a handler removes it while the user's typed value is written
    irwCount
};
inline const char *const RemovalWayNames[] = {"Delete", "RemoveAll", "Load", "ByAHandler"};

using TRemovalParam = std::tuple<int, int>; // kind, way

inline std::string RemovalName(const testing::TestParamInfo<TRemovalParam> &Info)
{
    return std::string(RemovalKinds[std::get<0>(Info.param)].Name) + "_" + RemovalWayNames[std::get<1>(Info.param)];
}

struct EditorRemovals : TPlotEditorFixture<>, testing::WithParamInterface<TRemovalParam> {
    // The editor shows one of two objects of the kind; it goes by Way;
    // the tab follows; a click and a typed value reach what it shows.
    void Sweep()
    {
        const TRemovalKind &k = RemovalKinds[std::get<0>(GetParam())];
        const auto way = TRemovalWay(std::get<1>(GetParam()));
        while ((plot->*k.Count)() < k.First + 2)
            (plot->*k.Add)();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("saved.prs"));
        if (way == irwLoad)
            plot->SavePropertiesToFile(file);
        Open();
        auto *edit = Get<TgComponentEditorEdit>(QString::fromLatin1(k.Edit));
        auto *name = Get<TgComponentEditorEdit>(QString::fromLatin1(k.Name) + QStringLiteral("NameEdit"));
        ASSERT_TRUE(edit && name);
        Reveal(edit);
        editor->SelectListEntry(k.Kind, k.First);
        editor->UpdateKindEdit(k.Kind);
        TgPlotObject *next = k.Get(*plot, k.First + 1);
        ASSERT_EQ(editor->SelectedObject(k.Kind), k.Get(*plot, k.First));

        switch (way) {
        case irwDelete: std::invoke(k.Delete, plot, k.First); break;
        case irwRemoveAll: std::invoke(k.RemoveAll, plot); break;
        case irwLoad: plot->LoadPropertiesFromFile(file); break;
        case irwHandler: {
            int changes = 0;
            TgPlotMasterManager *master = plot->Master();
            master->OnChange = [this, &k, &changes, before = master->OnChange](TObject *Sender) {
                if (before)
                    before(Sender);
                if (++changes == 1)
                    std::invoke(k.Delete, plot, k.First);
            };
            Type(edit, QString::fromLatin1(k.Typed));
            master->OnChange = nullptr;
            ASSERT_GE(changes, 1);
            break;
        }
        default: break;
        }

        // The tab follows at once.
        TObject *shown = editor->SelectedObject(k.Kind);
        const int left = (plot->*k.Count)();
        bool held = false;
        for (int i = 0; i < left; ++i)
            held = held || shown == k.Get(*plot, i);
        if (left == 0) {
            EXPECT_EQ(shown, nullptr);
            EXPECT_FALSE(edit->Enabled());
            EXPECT_EQ(name->Text().toStdString(), "");
        } else {
            ASSERT_TRUE(held) << "the tab shows an object the plot no longer holds";
            if (way == irwDelete || way == irwHandler) {
                EXPECT_EQ(shown, next);
            }
            EXPECT_TRUE(edit->Enabled());
            EXPECT_EQ(name->Text().toStdString(), GetPropValue(shown, QStringLiteral("Name")).toString().toStdString());
        }

        // A click and a typed value reach the object shown, or nothing.
        Type(edit, QString::fromLatin1(k.Typed) + (k.Path == QLatin1String("Name") ? "2" : ""));
        EXPECT_EQ((plot->*k.Count)(), left);
        if (left > 0) {
            EXPECT_TRUE(Same(GetPropValue(shown, QString::fromLatin1(k.Path)),
                             QString::fromLatin1(k.Typed) + (k.Path == QLatin1String("Name") ? "2" : "")));
        }
        EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
    }
};
