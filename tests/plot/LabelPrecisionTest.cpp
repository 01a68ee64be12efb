// An axis's text precisions as its user meets them: every precision the
// editor offers draws the plot, and a precision past them is held off by the
// setters and refused by a properties file.
#include "FileTestSupport.h"
#include "MessageOf.h"
#include "ShownPlot.h"
#include "gXYPlot.h"
#include "gXYPlotChannel.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A red trace across the data view of a 500 x 200 plot, its Y axis from -50
// to 50 (a zero label in the middle) and its X axis from 0 to 100.
struct PrecisionPlot {
    TShownPlot<TgXYPlot> shown{500, 200};
    TgXYPlot *plot = shown.plot;
    PrecisionPlot()
    {
        plot->GetYAxis(0)->SetMinSpan(-50, 100);
        TgXYPlotChannel *channel = plot->GetChannel(0);
        channel->SetColor(clRed);
        for (int x = 0; x <= 100; x += 5)
            channel->AddXY(x, x % 2 ? 20 : -20);
    }
    void SetPrecision(int Precision)
    {
        for (TgPlotAxis *axis : {static_cast<TgPlotAxis *>(plot->GetXAxis(0)),
                                 static_cast<TgPlotAxis *>(plot->GetYAxis(0))})
            axis->SetLabelsPrecision(Precision);
    }
};

// At any precision past the 17 digits a double holds the labels are the
// same, so the picture is: the data view keeps its room and its trace.
TEST(LabelPrecision, EveryPrecisionTheEditorOffersDrawsThePlot)
{
    PrecisionPlot p;
    const QImage plain = p.shown.Shot();
    const QRect plainFrame = DataViewFrame(plain);
    ASSERT_GT(plainFrame.width(), 300);
    QImage saturated;
    for (const int precision : {20, 50, 80, 100, 1000}) {
        SCOPED_TRACE(precision);
        p.SetPrecision(precision);
        const QImage shot = p.shown.Shot();
        const QRect frame = DataViewFrame(shot);
        EXPECT_GT(frame.width(), plainFrame.width() / 2);
        EXPECT_TRUE(frame.contains(BoxOf(shot, Rgb(clRed), frame))) << "the trace inside the data view";
        EXPECT_GT(BoxOf(shot, Rgb(clRed), frame).width(), frame.width() * 9 / 10);
        if (precision >= 50) {
            if (saturated.isNull())
                saturated = shot;
            EXPECT_TRUE(shot == saturated) << "labels past the digits a double holds draw alike";
        }
    }
}

// The setters hold every text precision to 0 .. 1000; a properties file
// that holds one outside is refused, naming its line, and changes nothing.
TEST(LabelPrecision, SettersAndFilesKeepToTheRange)
{
    TgXYPlot plot(nullptr);
    const auto axis = [&plot] { return static_cast<TgPlotAxis *>(plot.GetYAxis(0)); }; // a load makes it anew
    using TSet = void (TgPlotAxis::*)(int);
    using TGet = int (TgPlotAxis::*)() const;
    const struct {
        const char *name;
        TSet set;
        TGet get;
    } precisions[] = {
        {"LabelsPrecision", &TgPlotAxis::SetLabelsPrecision, &TgPlotAxis::LabelsPrecision},
        {"CursorPrecision", &TgPlotAxis::SetCursorPrecision, &TgPlotAxis::CursorPrecision},
        {"LegendPrecision", &TgPlotAxis::SetLegendPrecision, &TgPlotAxis::LegendPrecision},
    };
    const struct {
        int given, kept;
    } values[] = {{-1, 0}, {0, 0}, {1000, 1000}, {1001, 1000}, {4097, 1000}, {100000, 1000}};
    QTemporaryDir dir;
    const QString file = dir.filePath("plot.txt"), print = dir.filePath("print.txt");
    for (const auto &p : precisions) {
        SCOPED_TRACE(p.name);
        for (const auto &v : values) {
            (axis()->*p.set)(v.given);
            EXPECT_EQ((axis()->*p.get)(), v.kept) << v.given;
        }
        (axis()->*p.set)(7);
        plot.SavePropertiesToFile(file);
        const QByteArray good = ReadBytes(file), line = QByteArray(p.name) + " = 7";
        ASSERT_EQ(good.count(line), 1);
        const int number = good.left(good.indexOf(line)).count('\n') + 1;
        for (const auto &v : values) {
            SCOPED_TRACE(v.given);
            QByteArray bytes = good;
            bytes.replace(line, QByteArray(p.name) + " = " + QByteArray::number(v.given));
            WriteBytes(file, bytes);
            (axis()->*p.set)(7);
            const QString message = MessageOf([&] { plot.LoadPropertiesFromFile(file); });
            if (v.given == v.kept) {
                EXPECT_EQ(message, "(nothing raised)");
                EXPECT_EQ((axis()->*p.get)(), v.given);
                continue;
            }
            EXPECT_TRUE(message.startsWith(QStringLiteral("Error Loading Properties - Line %1: ").arg(number)))
                << message.toStdString();
            plot.SavePropertiesToFile(print);
            EXPECT_EQ(ReadBytes(print), good);
        }
    }
}

} // namespace
