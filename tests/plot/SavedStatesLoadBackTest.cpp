// A file of settings the plot writes (its configuration, the control's own
// properties, a channel's configuration, the annotations) loads back,
// whatever states its objects were put in: a seeded search sets random values on the published
// properties of a plot of every kind of object, through their type
// information, saves it and loads the file into a fresh plot. The load must
// take the file (a loader that refuses lines must not refuse the writer's
// own), and the plot it builds must save every line of it again.
#include "FileTestSupport.h"
#include "MessageOf.h"
#include "gPlotAnnotation.h"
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
#include "gXYPlot.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

struct TgRandomStates {
    std::mt19937 random;

    explicit TgRandomStates(unsigned Seed) : random(Seed) {}
    int Below(int N) { return std::uniform_int_distribution<int>(0, N - 1)(random); }
    long long Between(long long Low, long long High)
    {
        return std::uniform_int_distribution<long long>(Low, High)(random);
    }

    void SetOne(TObject *Object, const TPropInfo &Info)
    {
        static const double floats[] = {0, 1, -1, 0.5, 2.25, 100, 1e-3, 12345.678, -250.125, 1e6};
        static const char *const texts[] = {"", "A", "Text with spaces", "Ünïcode ∑", "x=y", "#13"};
        // Sizes stay small (a control 16 million pixels wide paints nothing
        // useful); colours take any value.
        static const long long integers[] = {0, 1, 2, 3, 5, 10, 100, -1, -20, 255, 1000};
        if (Info.Kind == tkEnumeration)
            SetOrdProp(Object, Info, Between(Info.MinValue, Info.MaxValue));
        else if (Info.Kind == tkSet)
            SetOrdProp(Object, Info, Between(0, Info.MaxValue) & Info.MaxValue);
        else if (Info.IsOrdinal())
            SetOrdProp(Object, Info, Info.Bounded ? Between(Info.MinValue, Info.MaxValue)
                                     : Info.Name.contains(QLatin1String("Color")) ? Between(0, 0xFFFFFF)
                                                                                  : integers[Below(11)]);
        else if (Info.Kind == tkFloat)
            SetFloatProp(Object, Info, Below(4) ? floats[Below(10)] : double(Between(-100000, 100000)) / 64.0);
        else if (Info.IsString())
            SetStrProp(Object, Info, QString::fromUtf8(texts[Below(6)]));
    }

    // Sets about a third of Object's writable values, and of the objects it
    // holds, to random ones; a value a setter refuses is simply not set.
    void Scatter(TObject *Object, int Depth = 0)
    {
        if (!Object || Depth > 3)
            return;
        for (const TPropInfo &info : GetPropList(Object)) {
            if (info.Name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
                continue;
            if (info.Kind == tkClass) {
                Scatter(GetObjectProp(Object, info), Depth + 1);
                continue;
            }
            if (!info.Writable || Below(3) != 0)
                continue;
            try {
                SetOne(Object, info);
            } catch (const std::exception &) {
            }
        }
    }
};

// Two of most kinds of object, so that every prefix and index is written.
void Populate(TgPlotComponent &Plot)
{
    Plot.AddChannel();
    Plot.AddXAxis();
    Plot.AddYAxis();
    Plot.AddLegend();
    Plot.AddTable();
    Plot.AddLabel();
    Plot.AddDataCursor();
    Plot.AddLimit();
    Plot.AddLimit();
    Plot.AddAnnotation();
    Plot.AddAnnotation();
}

// The plot and every object it holds.
std::vector<TObject *> Objects(TgPlotComponent &Plot)
{
    std::vector<TObject *> objects{&Plot};
    const auto add = [&](int Count, auto Get) {
        for (int i = 0; i < Count; ++i)
            objects.push_back((Plot.*Get)(i));
    };
    using P = TgPlotComponent;
    add(Plot.ChannelCount(), &P::GetChannel);
    add(Plot.XAxisCount(), &P::GetXAxis);
    add(Plot.YAxisCount(), &P::GetYAxis);
    add(Plot.ToolBarCount(), &P::GetToolBar);
    add(Plot.LegendCount(), &P::GetLegend);
    add(Plot.TableCount(), &P::GetTable);
    add(Plot.LabelCount(), &P::GetLabel);
    add(Plot.DataViewCount(), &P::GetDataView);
    add(Plot.DataCursorCount(), &P::GetDataCursor);
    add(Plot.LimitCount(), &P::GetLimit);
    add(Plot.AnnotationCount(), &P::GetAnnotation);
    return objects;
}

// A file of settings the plot writes, and the load that reads it back.
struct TgSettingsFile {
    const char *name;
    std::function<void(TgPlotComponent &, const QString &)> save, load;
};

const TgSettingsFile kSettingsFiles[] = {
    {"configuration", [](TgPlotComponent &p, const QString &f) { p.SavePropertiesToFile(f); },
     [](TgPlotComponent &p, const QString &f) { p.LoadPropertiesFromFile(f); }},
    {"control properties", [](TgPlotComponent &p, const QString &f) { p.TgComponent::SavePropertiesToFile(f); },
     [](TgPlotComponent &p, const QString &f) { p.TgComponent::LoadPropertiesFromFile(f); }},
    {"channel configuration", [](TgPlotComponent &p, const QString &f) { p.GetChannel(1)->SavePropertiesToFile(f); },
     [](TgPlotComponent &p, const QString &f) { p.GetChannel(1)->LoadPropertiesFromFile(f); }},
    {"annotations", [](TgPlotComponent &p, const QString &f) { p.SaveAnnotationsToFile(f); },
     [](TgPlotComponent &p, const QString &f) { p.LoadAnnotationsFromFile(f); }},
};

TEST(SavedStatesLoadBack, EverySettingsFileThePlotWritesLoadsIntoAFreshPlotAndSavesEveryLineAgain)
{
    QTemporaryDir dir;
    const QString written = dir.filePath("written.txt"), again = dir.filePath("again.txt");
    for (const TgSettingsFile &file : kSettingsFiles) {
        for (unsigned seed = 1; seed <= 120; ++seed) {
            for (const bool differential : {false, true}) {
                SCOPED_TRACE(std::string(file.name) + ", seed " + std::to_string(seed) +
                             (differential ? ", differential" : ", whole"));
                TgXYPlot plot(nullptr);
                Populate(plot);
                TgRandomStates states(seed);
                for (TObject *object : Objects(plot))
                    states.Scatter(object);
                plot.SetDifferentialPropertySave(differential);
                file.save(plot, written);

                TgXYPlot fresh(nullptr);
                Populate(fresh);
                fresh.SetDifferentialPropertySave(differential);
                const QString message = MessageOf([&] { file.load(fresh, written); });
                ASSERT_EQ(message.toStdString(), "(nothing raised)");
                // Every line holds again. A save may add lines the first left
                // out (a value stored only in some states, a default a new
                // object does not start at); those are the writer's, not the
                // load's.
                file.save(fresh, again);
                const QStringList got = QString::fromUtf8(ReadBytes(again)).split(QStringLiteral("\r\n"));
                for (const QString &line : QString::fromUtf8(ReadBytes(written)).split(QStringLiteral("\r\n")))
                    EXPECT_TRUE(got.contains(line)) << "not loaded: " << line.toStdString();
            }
        }
    }
}

} // namespace
