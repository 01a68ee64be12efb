/*
 * Gives each object kind of the plot editor its tab's fixed settings and the builder of its table.
 * kFrames holds one TgEditorKindFrame per kind and is read by the kind's enum value, so its rows
 * must stay in TgPlotEditorKind's order. EditorTabBody sends each kind to its own tab function,
 * and both axis kinds share one. The style item lists are made once and handed out by reference.
 */
#include "gPlotEditorTabs.h"

#include "gPlotMasterManager.h"

namespace {

using M = TgPlotMasterManager;

// By TgPlotEditorKind.
const TgEditorKindFrame kFrames[] = {
    {"ToolBar", "ToolBarTabSheet", "ToolBarListBox", nullptr, nullptr, false, nullptr, ieaUpdateAll, true, false,
     &M::AddToolBar},
    {"Legend", "LegendTabSheet", "LegendListBox", nullptr, nullptr, false, nullptr, ieaUpdateAll, true, false,
     &M::AddLegend},
    {"Table", "TablesTabSheet", "TableListBox", "gTableAddButton", "TableRemoveButton", true, nullptr, ieaOwnTab,
     false, false, &M::AddTable},
    {"XAxis", "XAxesTabSheet", "XAxisListBox", "XAxesAddButton", "XAxisRemoveButton", true, "LabelsFont.Color",
     ieaUpdateAll, true, true, &M::AddXAxis},
    {"YAxis", "YAxesTabSheet", "YAxisListBox", "YAxesAddButton", "YAxisRemoveButton", true, "LabelsFont.Color",
     ieaUpdateAll, true, true, &M::AddYAxis},
    {"DataView", "DataViewTabSheet", "DataViewListBox", nullptr, nullptr, false, nullptr, ieaUpdateAll, true, false,
     &M::AddDataView},
    {"Channel", "ChannelsTabSheet", "ChannelListBox", "gChannelAddButton", "ChannelRemoveButton", true, "Color",
     ieaUpdateAll, true, false, &M::AddChannel},
    {"DataCursor", "DataCursorTabSheet", "DataCursorListBox", "gDataCursorAddButton", "DataCursorRemoveButton", true,
     "Color", ieaOwnTab, false, false, &M::AddDataCursor},
    {"Limit", "LimitTabSheet", "LimitListBox", "gLimitAddButton", "LimitRemoveButton", true, "Color", ieaOwnTab, false,
     false, &M::AddLimit},
    {"Label", "LabelsTabSheet", "LabelListBox", "gLabelAddButton", "LabelRemoveButton", true, nullptr, ieaOwnTab,
     false, false, &M::AddLabel},
};

} // namespace

// Kind must lie within kFrames: it is used as the index with no check, so a kind with no row reads
// past the array.
const TgEditorKindFrame &EditorKindFrame(TgPlotEditorKind Kind)
{
    return kFrames[Kind];
}

const QStringList &PenStyleItems()
{
    // Made once on first call and shared by every pen style combo. A combo's item index is read as
    // the style's ordinal, so this order must match the styles'.
    static const QStringList items{"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Clear", "Inside Frame"};
    return items;
}

const QStringList &BrushStyleItems()
{
    // The same rule as the pen styles: item 0 is bsSolid's ordinal, item 1 bsClear's, and so on.
    static const QStringList items{"Solid",     "Clear",     "Horizontal", "Vertical",
                                   "FDiagonal", "BDiagonal", "Cross",      "DiagCross"};
    return items;
}

TgEditorTabBody EditorTabBody(TgPlotEditorKind Kind)
{
    switch (Kind) {
    case iekLegend: return LegendTabBody();
    case iekTable: return TableTabBody();
    case iekToolBar: return ToolBarTabBody();
    case iekDataView: return DataViewTabBody();
    case iekChannel: return ChannelTabBody();
    case iekDataCursor: return DataCursorTabBody();
    case iekLimit: return LimitTabBody();
    case iekLabel: return LabelTabBody();
    // One builder serves both axis tabs; the kind passed in picks the X or the Y variant.
    case iekXAxis: return AxisTabBody(iekXAxis);
    case iekYAxis: return AxisTabBody(iekYAxis);
    // Each kind without a case gets an empty body: no frames, no rows and no hooks set.
    default: return {};
    }
}
