// The plot's configuration file: every object and the plot's own settings.
#include "gPlotComponent.h"

#include "FloatFormat.h"
#include "QuotedField.h"
#include "Strings.h"
#include "gPlotChannelCustom.h"
#include "gPlotConfigurationLoad.h"
#include "gPlotDataCursor.h"
#include "gPlotDataView.h"
#include "gPlotLabel.h"
#include "gPlotLegend.h"
#include "gPlotLimit.h"
#include "gPlotMasterManager.h"
#include "gPlotTable.h"
#include "gPlotTextFile.h"
#include "gPlotToolBar.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"
#include "gPropertyLines.h"

#include <functional>
#include <memory>
#include <optional>

namespace {

// The kinds in the file's order: count key and line prefix.
enum TgKind { kChannel, kXAxis, kYAxis, kToolBar, kLegend, kTable, kLabel, kDataView, kDataCursor, kLimit, kKinds };
const char *const CountKeys[kKinds] = {"ChannelCount", "XAxisCount",  "YAxisCount",    "ToolBarCount",
                                       "LegendCount",  "TableCount",  "LabelCount",    "DataViewCount",
                                       "DataCursorCount", "LimitCount"};
const char *const Prefixes[kKinds] = {"Channel", "XAxis", "YAxis",    "ToolBar",    "Legend",
                                      "Table",   "Label", "DataView", "DataCursor", "Limit"};
// The control's own properties left out unless OptionSaveAllProperties.
const char *const LayoutNames[] = {"Left", "Top",     "Width", "Height", "Align",       "Cursor",     "ShowHint",
                                   "Tag",  "Visible", "Enabled", "Hint", "HelpContext", "HelpKeyword"};
// More objects of a kind than any plot holds: a damaged count.
constexpr long long MaxObjects = 10000;

const QString FileType = QStringLiteral("Plot Config");

int CountOf(const TgPlotComponent *Plot, int Kind)
{
    switch (Kind) {
    case kChannel: return Plot->ChannelCount();
    case kXAxis: return Plot->XAxisCount();
    case kYAxis: return Plot->YAxisCount();
    case kToolBar: return Plot->ToolBarCount();
    case kLegend: return Plot->LegendCount();
    case kTable: return Plot->TableCount();
    case kLabel: return Plot->LabelCount();
    case kDataView: return Plot->DataViewCount();
    case kDataCursor: return Plot->DataCursorCount();
    default: return Plot->LimitCount();
    }
}

TObject *ObjectOf(const TgPlotComponent *Plot, int Kind, int Index)
{
    switch (Kind) {
    case kChannel: return Plot->GetChannel(Index);
    case kXAxis: return Plot->GetXAxis(Index);
    case kYAxis: return Plot->GetYAxis(Index);
    case kToolBar: return Plot->GetToolBar(Index);
    case kLegend: return Plot->GetLegend(Index);
    case kTable: return Plot->GetTable(Index);
    case kLabel: return Plot->GetLabel(Index);
    case kDataView: return Plot->GetDataView(Index);
    case kDataCursor: return Plot->GetDataCursor(Index);
    default: return Plot->GetLimit(Index);
    }
}

// A new object of the kind (toolbars are never added by a load); nullptr
// when the insertion handler freed it, or the plot. The master's Add: the
// plot's own refuse while a load holds its objects.
TObject *AddObject(TgPlotComponent *Plot, int Kind)
{
    TgPlotMasterManager *master = Plot->Master();
    int index = -1;
    switch (Kind) {
    case kChannel: index = master->AddChannel(); break;
    case kXAxis: index = master->AddXAxis(); break;
    case kYAxis: index = master->AddYAxis(); break;
    case kLegend: index = master->AddLegend(); break;
    case kTable: index = master->AddTable(); break;
    case kLabel: index = master->AddLabel(); break;
    case kDataView: index = master->AddDataView(); break;
    case kDataCursor: index = master->AddDataCursor(); break;
    default: index = master->AddLimit(); break;
    }
    return index < 0 ? nullptr : ObjectOf(Plot, Kind, index);
}

struct TgConfiguration {
    explicit TgConfiguration(const TStrings *File) : Lines(File) {}
    int Counts[kKinds] = {};
    bool HasZHorz = false, HasZVert = false;
    int ZHorz = 0, ZVert = 0;
    TgPropertyLineList Lines;
};

long long WholeNumber(const QString &Text, int Line)
{
    long long v = 0;
    if (!TryStrToInt64(Text, v) || v != static_cast<int>(v))
        ThrowLineError(Line, QStringLiteral("'%1' is not a valid integer value").arg(QuotedField(Text)));
    return v;
}

using TgWithdrawn = TgPlotConfigurationLoad::TgWithdrawn;

// The objects of each kind, in the file's order of kinds, each with its
// token: what a load leaves the plot holding.
struct TgObjectList {
    TgWithdrawn Of[kKinds];
    void Add(int Kind, TObject *Object)
    {
        auto *object = static_cast<TgPlotObject *>(Object);
        Of[Kind].emplace_back(object, object->AliveToken());
    }
};

const QString &ObjectsChanged()
{
    static const QString text = QStringLiteral("An object was added or removed while the properties loaded");
    return text;
}

// The rebuild of the plot from a checked file; Lines is used up. The
// objects it replaces go to Withdrawn, those it adds to Made. False when a
// handler (a removal's, an insertion's, or one a setter raised: a range's,
// a position's, a reading's) freed the plot: nothing of it is touched after
// that. One that freed an object the load added raises ObjectsChanged.
bool ApplyConfiguration(TgPlotComponent *Plot, const TgConfiguration &Config, TgPropertyLineList &Lines,
                        TgWithdrawn &Withdrawn, TgObjectList &Made)
{
    // Every write may reach a change handler that frees the plot.
    const auto outlives = [Plot](const std::function<void()> &Write) { return Plot->Outlives(Write); };
    if (Config.HasZHorz && !outlives([&] { Plot->SetDataViewZHorz(Config.ZHorz); }))
        return false;
    if (Config.HasZVert && !outlives([&] { Plot->SetDataViewZVert(Config.ZVert); }))
        return false;
    if (!TgPlotConfigurationLoad::WithdrawObjects(Plot, Withdrawn))
        return false;
    for (int kind = 0; kind < kKinds; ++kind) {
        for (int i = 0; i < Config.Counts[kind]; ++i) {
            const QString path = QLatin1String(Prefixes[kind]) + QString::number(i);
            TObject *object = nullptr;
            if (kind == kToolBar)
                object = i < Plot->ToolBarCount() ? Plot->GetToolBar(i) : nullptr;
            else if (kind == kLabel && i == 0 && Plot->LabelCount() > 0)
                object = Plot->GetLabel(0); // the title stays
            else if (!Plot->Outlives([&] { object = AddObject(Plot, kind); }))
                return false;
            else if (!object)
                throw Exception(ObjectsChanged()); // its insertion handler freed it
            else
                Made.Add(kind, object);
            if (!object) {
                // A toolbar this plot does not have.
                Lines.Skip(path);
                continue;
            }
            // A new channel starts red.
            auto *written = static_cast<TgPlotObject *>(object);
            const auto objectOutlives = [written](const std::function<void()> &Write) {
                return written->Outlives(Write);
            };
            bool objectStays = true;
            if (!outlives([&] {
                    objectStays =
                        (kind != kChannel ||
                         objectOutlives([&] { static_cast<TgPlotChannelCustom *>(object)->SetColor(255); })) &&
                        Lines.Apply(object, path, objectOutlives);
                }))
                return false;
            if (!objectStays)
                throw Exception(ObjectsChanged()); // a setter's handler freed it
        }
    }
    return Lines.Apply(Plot, QString(), outlives);
}

// Whether the plot holds just the objects Expected lists, of each kind in
// their order, and no annotation: what a rebuild leaves, unless a handler
// added or freed one.
bool HoldsJust(const TgPlotComponent *Plot, const TgObjectList &Expected)
{
    for (int kind = 0; kind < kKinds; ++kind) {
        const TgWithdrawn &objects = Expected.Of[kind];
        if (CountOf(Plot, kind) != static_cast<int>(objects.size()))
            return false;
        for (size_t i = 0; i < objects.size(); ++i)
            if (!*objects[i].second || ObjectOf(Plot, kind, static_cast<int>(i)) != objects[i].first)
                return false;
    }
    return Plot->AnnotationCount() == 0;
}

} // namespace

std::unique_ptr<TgPlotComponent> TgPlotComponent::CreateStagingPlot() const
{
    auto staging = std::make_unique<TgPlotComponent>(nullptr);
    staging->BeginUpdate(); // never shown, never painted
    staging->Master()->SetChannelClass(FMasterManager->ChannelClass());
    for (int i = 0; i < ToolBarCount(); ++i)
        staging->AddToolBar();
    if (LabelCount() > 0)
        staging->AddLabel();
    staging->FAnnotationDefaultBrushStyle = FAnnotationDefaultBrushStyle;
    staging->FAnnotationDefaultBrushColor = FAnnotationDefaultBrushColor;
    staging->FAnnotationDefaultPenStyle = FAnnotationDefaultPenStyle;
    staging->FAnnotationDefaultPenColor = FAnnotationDefaultPenColor;
    staging->FAnnotationDefaultPenWidth = FAnnotationDefaultPenWidth;
    staging->FAnnotationDefaultReference = FAnnotationDefaultReference;
    staging->FAnnotationDefaultReferenceXY = FAnnotationDefaultReferenceXY;
    staging->FAnnotationDefaultFont->Assign(FAnnotationDefaultFont.get());
    staging->FLogFileName = FLogFileName;
    staging->FLoggingActive = FLoggingActive;
    staging->FDataFileFormat = FDataFileFormat;
    staging->FDataFileColumnSeparator = FDataFileColumnSeparator;
    return staging;
}

void TgPlotComponent::SavePropertiesToFile(const QString &FileName)
{
    try {
        TStringList exclude;
        exclude.Add(QStringLiteral("Name"));
        if (!OptionSaveAllProperties())
            for (const char *name : LayoutNames)
                exclude.Add(QLatin1String(name));
        TStringList lines;
        lines.Add(QStringLiteral("File Type = ") + FileType);
        for (int kind = 0; kind < kKinds; ++kind)
            lines.Add(QLatin1String(CountKeys[kind]) + QStringLiteral(" = ") + QString::number(CountOf(this, kind)));
        lines.Add(QStringLiteral("DataViewZHorz = ") + QString::number(DataViewZHorz()));
        lines.Add(QStringLiteral("DataViewZVert = ") + QString::number(DataViewZVert()));
        for (int kind = 0; kind < kKinds; ++kind)
            for (int i = 0; i < CountOf(this, kind); ++i)
                SavePropertiesToStrings(ObjectOf(this, kind, i), QLatin1String(Prefixes[kind]) + QString::number(i),
                                        &lines, FDifferentialPropertySave, &exclude);
        SavePropertiesToStrings(this, QString(), &lines, FDifferentialPropertySave, &exclude);
        SaveTextFile(FileName, &lines);
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Error Saving Properties - ") + FailureText(e));
    }
    FLastPropertiesFileName = FileName;
    if (OnAfterSaveProperties)
        OnAfterSaveProperties(this);
}

void TgPlotComponent::LoadPropertiesFromFile(const QString &FileName)
{
    if (FObjectsLock != iolNone)
        throw Exception(QStringLiteral("Error Loading Properties - The plot is loading its properties already"));
    if (FDataLoading)
        throw Exception(QStringLiteral("Error Loading Properties - The plot is loading data"));
    // Ended before OnAfterLoadProperties runs.
    std::optional<TgPlotConfigurationLoad> load(std::in_place, this);
    if (OnBeforeLoadProperties && !load->Outlives([this] { OnBeforeLoadProperties(this); }))
        return; // the handler freed the plot
    try {
        TStringList file;
        LoadTextFile(FileName, &file);
        TgConfiguration config(&file);
        QString value;
        int line = 0;
        if (!config.Lines.Extract(QStringLiteral("File Type"), value, line) ||
            value.toUpper() != FileType.toUpper())
            throw Exception(QStringLiteral("Incompatible Plot Configuration File Type"));
        for (int kind = 0; kind < kKinds; ++kind) {
            if (!config.Lines.Extract(QLatin1String(CountKeys[kind]), value, line))
                continue; // a missing count is 0
            const long long count = WholeNumber(value, line);
            if (count < 0 || count > MaxObjects)
                ThrowLineError(line, QStringLiteral("%1 %2 is out of range (0 to %3)")
                                         .arg(QLatin1String(CountKeys[kind]))
                                         .arg(count)
                                         .arg(MaxObjects));
            config.Counts[kind] = static_cast<int>(count);
        }
        if ((config.HasZHorz = config.Lines.Extract(QStringLiteral("DataViewZHorz"), value, line)))
            config.ZHorz = static_cast<int>(WholeNumber(value, line));
        if ((config.HasZVert = config.Lines.Extract(QStringLiteral("DataViewZVert"), value, line)))
            config.ZVert = static_cast<int>(WholeNumber(value, line));

        {
            // The trial runs as the rebuild below does, with the layout
            // manager off: on, it would set the axes' sides between lines.
            const std::unique_ptr<TgPlotComponent> staging = CreateStagingPlot();
            staging->DisableLayoutManager();
            TgPropertyLineList trial = config.Lines;
            trial.KeepApplied();
            TgWithdrawn none; // the stand-in holds nothing a load replaces
            TgObjectList made;
            ApplyConfiguration(staging.get(), config, trial, none, made);
            trial.CheckAllHold();
        }

        // The file is good: the real rebuild, which leaves the plot holding
        // the objects it kept and those it made, or fails.
        TgObjectList expected;
        for (int i = 0; i < ToolBarCount(); ++i)
            expected.Add(kToolBar, GetToolBar(i));
        if (LabelCount() > 0)
            expected.Add(kLabel, GetLabel(0));
        if (!load->Rebuild([&](TgWithdrawn &Withdrawn) {
                if (!ApplyConfiguration(this, config, config.Lines, Withdrawn, expected))
                    return false;
                if (!HoldsJust(this, expected))
                    throw Exception(ObjectsChanged());
                return true;
            }))
            return;
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Error Loading Properties - ") + FailureText(e));
    }
    // The load has ended (the plot's objects free again): what the handler
    // does is its own.
    load.reset();
    FLastPropertiesFileName = FileName;
    if (OnAfterLoadProperties)
        OnAfterLoadProperties(this);
}
