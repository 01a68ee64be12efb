// Every way a point enters a plot, into every log that takes it: the plot's
// log (AddDataArray rows) in the text form with either separator and in the
// compact form, and the channels' own logs (every point that comes through
// DoAddXY), each without a buffer and with one, fresh and appended to. A log
// reloads with the points that reached it as the plot holds them, as its
// form gives them back, or the call that brought a point it cannot hold
// raises, and the log holds exactly the rows before it.
#include "FileTestSupport.h"
#include "MessageOf.h"
#include "gPlot.h"
#include "gPlotChannel.h"
#include "gPlotDataText.h"
#include "gXYPlot.h"
#include "gXYPlotChannel.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

// A point as a plot holds it or a log gives it back.
struct TLoggedPoint {
    double X, Y;
    bool Null, Empty;
};

QString Shown(const TLoggedPoint &P)
{
    return QStringLiteral("%1 %2%3%4")
        .arg(QString::number(P.X, 'g', 17), QString::number(P.Y, 'g', 17), P.Null ? " null" : "",
             P.Empty ? " empty" : "");
}

std::string Shown(const std::vector<TLoggedPoint> &Points)
{
    QStringList out;
    for (const TLoggedPoint &p : Points)
        out << Shown(p);
    return out.join(QStringLiteral(" | ")).toStdString();
}

std::vector<TLoggedPoint> PointsOf(const TgPlotChannelCustom *Channel, int From = 0)
{
    std::vector<TLoggedPoint> points;
    for (int i = From; i < Channel->Count(); ++i) {
        TLoggedPoint p{};
        Channel->GetXYEmptyNull(i, p.X, p.Y, p.Empty, p.Null);
        points.push_back(p);
    }
    return points;
}

// A number as the text files write it and read it back.
double AsText(double Value)
{
    char text[DataNumberMaxLength];
    double back = 0;
    EXPECT_TRUE(ParseDataNumber(std::string_view(text, FormatDataNumber(Value, text)), false, back)) << Value;
    return back;
}

enum TLogForm { TabText, CommaText, Compact };

// The point as a log gives it back: the plot's text log keeps the flags
// ("Null", "Empty") but not such a point's Y; the compact form and the
// channels' logs keep the value alone (the compact form as a single), and a
// Y that is no finite number comes back as the gap that the plot makes of
// it.
TLoggedPoint AsLogged(const TLoggedPoint &P, bool PlotLog, TLogForm Form)
{
    if (PlotLog && Form != Compact)
        return {AsText(P.X), P.Null || P.Empty ? 0 : AsText(P.Y), P.Null, P.Empty};
    const bool single = PlotLog && Form == Compact;
    const double y = single ? double(float(P.Y)) : AsText(P.Y);
    return {single ? double(float(P.X)) : AsText(P.X), y, !std::isfinite(y), false};
}

const double kInf = std::numeric_limits<double>::infinity();

struct TValue {
    const char *name;
    double value;
    bool compactHolds; // the compact form gives the value back as a single
    bool marker;       // AddDataArray makes a Null or Empty point of it
};

const TValue kValues[] = {
    {"an ordinary value", -273.25, true, false},
    {"a tiny value", 1e-40, true, false},
    {"just below the no-point marks", 8.9e37, true, false},
    {"the no-point marks", 9e37, false, false},
    {"between the marks", 9.5e37, false, false},
    {"the end marker", 2e38, false, false},
    {"beyond any single", 1e39, false, false},
    {"below any single", -1e39, false, false},
    {"a huge double", 1e308, false, false},
    {"infinity", kInf, false, false},
    {"minus infinity", -kInf, true, false},
    {"not a number", std::nan(""), false, false},
    {"the Null marker", 5e-301, true, true},
    {"the Empty marker", 1.5e-301, true, true},
};

// Call K (0, 1, 2) of a way gives channel A the value A and channel B the
// value B, at X = K - 1 where the way takes an X.
struct TWay {
    const char *name;
    bool xy; // an XY plot, else a strip chart
    bool plotLog; // the plot's log takes the call's rows
    // The channels' logs take the first this many of each call's points in
    // a channel (-1: all of them): the other points bypass DoAddXY.
    int channelLogTakes;
    // AddDataArray makes XY Null and Empty points of markers, which no
    // channel log takes.
    bool markersBypassChannelLogs;
    std::function<void(TgPlotComponent &, int K, double A, double B, const QString &Folder)> add;
    std::function<void(TgPlotComponent &)> prepare = {}; // before logging starts
};

TgPlotChannel *Strip(TgPlotComponent &Plot, int C)
{
    return dynamic_cast<TgPlotChannel *>(Plot.GetChannel(C));
}

TgXYPlotChannel *XY(TgPlotComponent &Plot, int C)
{
    return dynamic_cast<TgXYPlotChannel *>(Plot.GetChannel(C));
}

QString DataText(double V)
{
    char text[DataNumberMaxLength];
    return QString::fromLatin1(text, qsizetype(FormatDataNumber(V, text)));
}

// The ways a point enters a plot: the plot's AddDataArray, TransferChannelData
// and LoadDataFromFile, and every channel class's public adds.
std::vector<TWay> Ways()
{
    using P = TgPlotComponent;
    const auto each = [](auto Add) {
        return [Add](P &Plot, int K, double A, double B, const QString &) {
            Add(Plot, 0, K - 1.0, A);
            Add(Plot, 1, K - 1.0, B);
        };
    };
    std::vector<TWay> ways;
    for (const bool xy : {false, true}) {
        ways.push_back({"AddDataArray, a value per channel", xy, true, -1, xy,
                        [](P &Plot, int K, double A, double B, const QString &) {
                            Plot.AddDataArray(K - 1.0, QVariantList{A, B});
                        }});
        ways.push_back({"AddDataArray, fewer values than channels", xy, true, -1, xy,
                        [](P &Plot, int K, double A, double, const QString &) {
                            Plot.AddDataArray(K - 1.0, QVariantList{A});
                        }});
        // Channel B starts at X 10: each channel steps from its own last X.
        ways.push_back({"AddDataArray, two dimensions", xy, true, -1, false,
                        [](P &Plot, int, double A, double B, const QString &) {
                            Plot.AddDataArray(1, QVariantList{QVariantList{A, 2.5}, QVariantList{B, B + 0.5}});
                        },
                        [](P &Plot) { Plot.GetChannel(1)->AddXY(10, 0); }});
        ways.push_back({"TransferChannelData", xy, false, -1, false,
                        [](P &Plot, int K, double A, double B, const QString &) {
                            TgPlotChannelCustom *c = Plot.GetChannel(2);
                            for (const int to : {0, 1}) {
                                c->AddXY(K - 1.0, to == 0 ? A : B);
                                Plot.TransferChannelData(2, to, c->Count() - 1, c->Count() - 1);
                            }
                        }});
        ways.push_back({"the plot's LoadDataFromFile", xy, false, -1, false,
                        [](P &Plot, int K, double A, double B, const QString &Folder) {
                            const QString x = DataText(K - 1.0);
                            const QString file = Folder + QStringLiteral("/points.txt");
                            WriteBytes(file, QStringLiteral("A(X)\tA(Y)\tB(X)\tB(Y)\r\n%1\t%2\t%1\t%3\r\n")
                                                 .arg(x, DataText(A), DataText(B))
                                                 .toLatin1());
                            Plot.LoadDataFromFile(file);
                        }});
        ways.push_back({"AddXY", xy, false, -1, false,
                        each([](P &Plot, int C, double X, double Y) { Plot.GetChannel(C)->AddXY(X, Y); })});
        ways.push_back({"DoAddXY of a Null point", xy, false, -1, false,
                        each([](P &Plot, int C, double X, double Y) {
                            Plot.GetChannel(C)->DoAddXY(X, Y, true, false);
                        })});
        ways.push_back({"DoAddXY of an Empty point", xy, false, -1, false,
                        each([](P &Plot, int C, double X, double Y) {
                            Plot.GetChannel(C)->DoAddXY(X, Y, false, true);
                        })});
        ways.push_back({"AddXYArrays", xy, false, -1, false, each([](P &Plot, int C, double X, double Y) {
                            Plot.GetChannel(C)->AddXYArrays(QVariantList{X}, QVariantList{Y});
                        })});
        ways.push_back({"AddXYArray", xy, false, -1, false, each([](P &Plot, int C, double X, double Y) {
                            Plot.GetChannel(C)->AddXYArray(QVariantList{QVariantList{X}, QVariantList{Y}});
                        })});
    }
    ways.push_back({"AddXNull", false, false, -1, false,
                    each([](P &Plot, int C, double X, double) { Strip(Plot, C)->AddXNull(X); })});
    ways.push_back({"AddXEmpty", false, false, -1, false,
                    each([](P &Plot, int C, double X, double) { Strip(Plot, C)->AddXEmpty(X); })});
    ways.push_back({"AddYNow", false, false, -1, false,
                    each([](P &Plot, int C, double, double Y) { Strip(Plot, C)->AddYNow(Y); })});
    ways.push_back({"AddYElapsedTime", false, false, -1, false,
                    each([](P &Plot, int C, double, double Y) { Strip(Plot, C)->AddYElapsedTime(Y); })});
    ways.push_back({"AddYElapsedSeconds", false, false, -1, false,
                    each([](P &Plot, int C, double, double Y) { Strip(Plot, C)->AddYElapsedSeconds(Y); })});
    ways.push_back({"AddYArray", false, false, -1, false, each([](P &Plot, int C, double, double Y) {
                        Strip(Plot, C)->AddYArray(1, QVariantList{Y, 2.5});
                    })});
    ways.push_back({"AddHighLow after AddXY", false, false, 1, false, each([](P &Plot, int C, double X, double Y) {
                        Strip(Plot, C)->AddXY(X, Y);
                        Strip(Plot, C)->AddHighLow(X + 0.5, 4, 1, 2, 3);
                    })});
    ways.push_back({"AddNull after AddXY", true, false, 1, false, each([](P &Plot, int C, double X, double Y) {
                        XY(Plot, C)->AddXY(X, Y);
                        XY(Plot, C)->AddNull();
                    })});
    ways.push_back({"AddEmpty after AddXY", true, false, 1, false, each([](P &Plot, int C, double X, double Y) {
                        XY(Plot, C)->AddXY(X, Y);
                        XY(Plot, C)->AddEmpty();
                    })});
    return ways;
}

struct TLogSetup {
    const char *name;
    TLogForm form;
    int buffer;
    bool appended; // logging restarts, appending, before the call of the value
};

std::unique_ptr<TgPlotComponent> MakePlot(bool Xy)
{
    std::unique_ptr<TgPlotComponent> plot;
    if (Xy)
        plot = std::make_unique<TgXYPlot>(nullptr);
    else
        plot = std::make_unique<TgPlot>(nullptr);
    while (plot->ChannelCount() < 3)
        plot->AddChannel();
    for (int c = 0; c < 3; ++c)
        plot->GetChannel(c)->SetTitleText(QString(QChar(u'A' + c)));
    return plot;
}

TEST(LogEntryPoints, EveryPointReachesItsLogsAsThePlotHoldsItOrTheCallIsRefused)
{
    QTemporaryDir dir;
    const QString plotLog = dir.filePath("plot.log");
    const QString channelLogs[] = {dir.filePath("a.log"), dir.filePath("b.log")};
    // Each form written row by row, in blocks of 3, and restarted to append
    // (the compact form's X rows are read back then, with either buffer).
    const TLogSetup setups[] = {
        {"TAB text", TabText, 0, false},  {"TAB text", TabText, 3, false},    {"TAB text", TabText, 3, true},
        {"comma text", CommaText, 0, false}, {"comma text", CommaText, 3, true}, {"compact", Compact, 0, false},
        {"compact", Compact, 3, false},   {"compact", Compact, 0, true},      {"compact", Compact, 3, true},
    };
    for (const TWay &way : Ways()) {
        for (const TValue &value : kValues) {
            for (const TLogSetup &setup : setups) {
                if (setup.form == Compact && !way.plotLog)
                    continue; // the channels' logs are text in either form
                SCOPED_TRACE(QStringLiteral("%1 (%2 plot), %3, %4 log, buffer %5%6")
                                 .arg(way.name, way.xy ? "XY" : "strip", value.name, setup.name)
                                 .arg(setup.buffer)
                                 .arg(setup.appended ? ", appended" : "")
                                 .toStdString());
                std::unique_ptr<TgPlotComponent> plot = MakePlot(way.xy);
                if (way.prepare)
                    way.prepare(*plot);
                plot->SetDataFileFormat(setup.form == Compact ? ipdffCompactInterval : ipdffText);
                plot->SetDataFileColumnSeparator(setup.form == CommaText ? ipdfcsComma : ipdfcsTab);
                plot->SetLogFileName(plotLog);
                plot->SetLogBufferSize(setup.buffer);
                for (int c = 0; c < 2; ++c) {
                    plot->GetChannel(c)->SetLogFileName(channelLogs[c]);
                    plot->GetChannel(c)->SetLogBufferSize(setup.buffer);
                }
                const auto logging = [&](bool On, bool Append) {
                    if (On)
                        plot->LogActivate(Append);
                    else
                        plot->LogDeactivate();
                    for (int c = 0; c < 2; ++c) {
                        if (On)
                            plot->GetChannel(c)->LogActivate(Append);
                        else
                            plot->GetChannel(c)->LogDeactivate();
                    }
                };
                logging(true, false);

                std::vector<TLoggedPoint> plotExpected[3], channelExpected[2];
                bool refused = false; // the compact log refused a row: it takes none after it
                for (int k = 0; k < 3; ++k) {
                    if (setup.appended && k == 1) {
                        logging(false, false);
                        logging(true, true);
                    }
                    int before[3];
                    for (int c = 0; c < 3; ++c)
                        before[c] = plot->GetChannel(c)->Count();
                    const bool odd = k == 1;
                    const double a = odd ? value.value : 2.5 * (k + 1), b = -10.0 * k - 1.25;
                    const QString message = MessageOf([&] { way.add(*plot, k, a, b, dir.path()); });
                    const bool refusal =
                        setup.form == Compact && way.plotLog && (refused || (odd && !value.compactHolds));
                    if (refusal) {
                        EXPECT_TRUE(message.startsWith("Error Logging Data - ")) << message.toStdString();
                        refused = true;
                    } else {
                        ASSERT_EQ(message, "(nothing raised)") << "call " << k;
                    }
                    for (int c = 0; c < 3; ++c) {
                        std::vector<TLoggedPoint> added = PointsOf(plot->GetChannel(c), before[c]);
                        if (way.plotLog && !refused)
                            plotExpected[c].insert(plotExpected[c].end(), added.begin(), added.end());
                        if (c == 2)
                            continue;
                        size_t taken = way.channelLogTakes < 0 ? added.size() : size_t(way.channelLogTakes);
                        if (way.markersBypassChannelLogs && odd && value.marker && c == 0)
                            taken = 0;
                        channelExpected[c].insert(channelExpected[c].end(), added.begin(),
                                                  added.begin() + std::ptrdiff_t(std::min(taken, added.size())));
                    }
                }
                logging(false, false);

                if (way.plotLog) {
                    TgXYPlot back(nullptr);
                    while (back.ChannelCount() < 3)
                        back.AddChannel();
                    ASSERT_EQ(MessageOf([&] { back.LoadDataFromFile(plotLog); }), "(nothing raised)");
                    for (int c = 0; c < 3; ++c) {
                        std::vector<TLoggedPoint> expected;
                        for (const TLoggedPoint &p : plotExpected[c])
                            expected.push_back(AsLogged(p, true, setup.form));
                        EXPECT_EQ(Shown(PointsOf(back.GetChannel(c))), Shown(expected))
                            << "the plot's log, channel " << c;
                    }
                } else {
                    EXPECT_EQ(plot->LogBufferCount(), 0);
                }
                for (int c = 0; c < 2; ++c) {
                    TgXYPlot back(nullptr);
                    ASSERT_EQ(MessageOf([&] { back.GetChannel(0)->LoadDataFromFile(channelLogs[c], true); }),
                              "(nothing raised)");
                    std::vector<TLoggedPoint> expected;
                    for (const TLoggedPoint &p : channelExpected[c])
                        expected.push_back(AsLogged(p, false, setup.form));
                    EXPECT_EQ(Shown(PointsOf(back.GetChannel(0))), Shown(expected)) << "channel " << c << "'s log";
                }
                if (HasFailure())
                    return; // one case's report is enough to go on
            }
        }
    }
}

} // namespace
