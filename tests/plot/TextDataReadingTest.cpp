// A plot's text data and log files as other programs and hand edits leave
// them: any first line heads the file, rows may be shorter or longer than
// it, fields may be empty, the columns may be commas. Each file loads what
// its rows say, or is refused with the plot's points as they were.
#include "FileTestSupport.h"
#include "MessageOf.h"
#include "gXYPlot.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

namespace {

struct TextDataReadingTest : ::testing::Test {
    QTemporaryDir dir;
    QString file = dir.filePath("data.txt");

    // Loads Bytes in place of the points of a plot of two channels, which
    // hold one point each: the points then held, or the refusal.
    struct TLoaded {
        QStringList a, b;
        QString message;
    };
    TLoaded Load(const QByteArray &Bytes, int Channels = 2)
    {
        WriteBytes(file, Bytes);
        TgXYPlot plot(nullptr);
        while (plot.ChannelCount() < Channels)
            plot.AddChannel();
        for (int c = 0; c < Channels; ++c)
            plot.GetChannel(c)->AddXY(100, c);
        TLoaded loaded;
        loaded.message = MessageOf([&] { plot.LoadDataFromFile(file, true); });
        loaded.a = PointTexts(plot.GetChannel(0));
        loaded.b = Channels > 1 ? PointTexts(plot.GetChannel(1)) : QStringList();
        return loaded;
    }
};

// One row per layout: the file, and the points the two channels then hold,
// or the start of the refusal after "Error Loading Data - " (the points
// held before stay then).
TEST_F(TextDataReadingTest, EachLayoutLoadsWhatItsRowsSay)
{
    const QStringList keptA{"100 0"}, keptB{"100 1"};
    const struct {
        const char *name;
        QByteArray bytes;
        QStringList a, b;
        const char *refusal;
    } cases[] = {
        // The header: any first line; TAB columns where it holds a TAB.
        {"a spreadsheet's header", "Time\tLevel\r\n0\t1\r\n1\t2\r\n", {"0 1", "1 2"}, {}, nullptr},
        {"a header of one word, comma columns", "Levels\n0,1,5,6\n", {"0 1"}, {"5 6"}, nullptr},
        {"a header's TAB decides for every row", "A\tB,C\r\n1\t2,5\t3\t4\r\n", {"1 2.5"}, {"3 4"}, nullptr},
        {"a header that starts with a blank and (X) heads data", " (X)\tA(Y)\r\n1\t2\t3\t4\r\n", {"1 2"}, {"3 4"},
         nullptr},
        // Data rows: X and Y field pairs, one per channel.
        {"a row shorter than the header", "A(X)\tA(Y)\tB(X)\tB(Y)\r\n0\t1\r\n1\t2\t3\t4\r\n", {"0 1", "1 2"},
         {"3 4"}, nullptr},
        {"a row longer than the header", "A(X)\tA(Y)\r\n0\t1\t5\t6\t7\t8\r\n", {"0 1"}, {"5 6"}, nullptr},
        {"a last pair without its Y field", "A\tB\tC\r\n1\t2\t3\r\n", {"1 2"}, {}, nullptr},
        {"an X with an empty Y adds nothing", "A(X)\tA(Y)\tB(X)\tB(Y)\r\n1\t\t5\t6\r\n", {}, {"5 6"}, nullptr},
        {"an empty X skips its pair", "A(X)\tA(Y)\tB(X)\tB(Y)\r\n\t9\t5\t6\r\n \t 9 \t7\t8\r\n", {}, {"5 6", "7 8"},
         nullptr},
        {"points after an empty pair", "A(X)\tA(Y)\tB(X)\tB(Y)\r\n0\t1\t\t\r\n1\t2\t3\t4\r\n2\t3\t\t\r\n",
         {"0 1", "1 2", "2 3"}, {"3 4"}, nullptr},
        {"Null and Empty in any case", "A(X)\tA(Y)\tB(X)\tB(Y)\r\n1\tnull\t2\tEmPtY\r\n3\t NULL \t4\tempty\r\n",
         {"1 0 null", "3 0 null"}, {"2 0 empty", "4 0 empty"}, nullptr},
        {"decimal commas in TAB columns", "A(X)\tA(Y)\r\n1,5\t-2,25\r\n", {"1.5 -2.25"}, {}, nullptr},
        {"comma columns", "A(X),A(Y),B(X),B(Y)\r\n1,,2,3\r\n,4,5,Null\r\n6,7\r\n", {"6 7"}, {"2 3", "5 0 null"},
         nullptr},
        {"a last line whole without a line break", "A\tB\tC\tD\r\n0\t1\t2\t3\r\n4\t5\t6\t7", {"0 1", "4 5"},
         {"2 3", "6 7"}, nullptr},
        {"a last line of empty fields without a line break", "A\tB\tC\tD\r\n0\t1\t2\t3\r\n4\t5\t\t", {"0 1", "4 5"},
         {"2 3"}, nullptr},
        // Logs: a header that starts with "(X)" (in any case), an X and a Y
        // per channel in each row.
        {"a log of any other header fields", "(x)\tfoo\tbar\r\n1\t2\t3\r\n", {"1 2"}, {"1 3"}, nullptr},
        {"a log's header of (X) alone, comma columns", "(X)\r\n1,2,3\r\n", {"1 2"}, {"1 3"}, nullptr},
        {"a log row with an empty first field is skipped", "(X)\tA(Y)\tB(Y)\r\n\t1\t2\r\n \tjunk\t2\r\n3\t4\t5\r\n",
         {"3 4"}, {"3 5"}, nullptr},
        {"a log row shorter than the header", "(X)\tA(Y)\tB(Y)\r\n1\t2\r\n3\r\n4\t5\t6\r\n", {"1 2", "4 5"},
         {"4 6"}, nullptr},
        {"a log row with empty Y fields", "(X)\tA(Y)\tB(Y)\r\n1\t\t3\r\n2\t \t\r\n", {}, {"1 3"}, nullptr},
        {"a log row longer than the plot's channels", "(X)\tA(Y)\tB(Y)\tC(Y)\r\n1\t2\t3\t4\t5\r\n", {"1 2"},
         {"1 3"}, nullptr},
        {"a log's Null and Empty in any case", "(X),A(Y),B(Y)\r\n1,nUlL,EMPTY\r\n2,Empty,null\r\n",
         {"1 0 null", "2 0 empty"}, {"1 0 empty", "2 0 null"}, nullptr},
        {"a log's decimal commas in TAB columns", "(X)\tA(Y)\tB(Y)\r\n1\t2,5\t-0,5\r\n", {"1 2.5"}, {"1 -0.5"},
         nullptr},
        // Numbers of any length, read to the nearest double.
        {"numbers of 65, 200 and 10000 characters, long exponent digits",
         "A(X)\tA(Y)\tB(X)\tB(Y)\r\n" + QByteArray(62, '0') + "1.5\t1" + QByteArray(199, '0') + "\t0.5" +
             QByteArray(9996, '0') + "1\t1e" + QByteArray(70, '0') + "3\r\n",
         {"1.5 1e+199"}, {"0.5 1000"}, nullptr},
        {"long numbers in comma columns",
         "A(X),A(Y)\r\n-" + QByteArray(80, '0') + "2.25,6." + QByteArray(100, '0') + "1E+" + QByteArray(64, '0') +
             "1\r\n",
         {"-2.25 60"}, {}, nullptr},
        {"a log of long numbers with a sign and a decimal comma",
         "(X)\tA(Y)\tB(Y)\r\n+" + QByteArray(100, '0') + "2.5\t" + QByteArray(100, '0') + "2,5\t-" +
             QByteArray(9990, '0') + "4\r\n",
         {"2.5 2.5"}, {"2.5 -4"}, nullptr},
        // What cannot be read: a field that must be a number and is none,
        // a non-finite X, a file cut inside its last line, no line at all.
        {"a Y that is no number", "Time\tLevel\r\n0\t1\r\n1\tx\r\n", keptA, keptB, "Line 3: 'x' is not a valid"},
        {"an X that is no number, before an empty Y", "Time\tLevel\r\n0\t1\r\nx\t\r\n", keptA, keptB,
         "Line 3: 'x' is not a valid"},
        {"a non-finite X", "A(X)\tA(Y)\tB(X)\tB(Y)\r\n0\t1\r\n1\t2\tnan\t3\r\n", keptA, keptB,
         "Line 3: X value 'nan' is not a finite number"},
        {"a log X that is no number", "(X)\tA(Y)\r\n1x\t2\r\n", keptA, keptB, "Line 2: '1x' is not a valid"},
        {"a log Y that is no number", "(X)\tA(Y)\tB(Y)\r\n1\t2\tNil\r\n", keptA, keptB,
         "Line 2: 'Nil' is not a valid"},
        {"a long field that is no number", "Time\tLevel\r\n0\t1\r\n1\t" + QByteArray(100, '0') + "1x\r\n", keptA,
         keptB, "Line 3: '0000000000"},
        {"a last line cut short", "A\tB\tC\tD\r\n0\t1\t2\t3\r\n4\t5", keptA, keptB,
         "Line 3: The last line holds 2 fields, and the header 4, and has no line break"},
        {"a log's last line cut short", "(X)\tA(Y)\tB(Y)\r\n0\t1\t2\r\n4\t5", keptA, keptB,
         "Line 3: The last line holds 2 fields, and the header 3, and has no line break"},
        {"an empty file", "", keptA, keptB, "The file holds no header"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TLoaded loaded = Load(c.bytes);
        if (c.refusal)
            EXPECT_TRUE(loaded.message.startsWith(QStringLiteral("Error Loading Data - ") + c.refusal))
                << loaded.message.toStdString();
        else
            EXPECT_EQ(loaded.message, "(nothing raised)");
        EXPECT_EQ(loaded.a, c.a);
        EXPECT_EQ(loaded.b, c.b);
    }
}

// A seeded search over layouts: random headers, rows of any length, empty
// and blank fields, numbers with either point, Null and Empty in any case,
// either column separator, data and logs. Each row is written with the
// points its fields say, and the load must give those.
TEST_F(TextDataReadingTest, RandomLayoutsLoadWhatTheirFieldsSay)
{
    constexpr int Channels = 3;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        const auto pick = [&](int N) { return int(random() % unsigned(N)); };
        const bool log = pick(2) == 0, tab = pick(3) != 0;
        const char sep = tab ? '\t' : ',';
        const QList<QByteArray> dataHeaders = {"Time", "A(X)\tA(Y)\tB(X)\tB(Y)", "t\tv", "x,y,x2,y2", "Messung"};
        const QList<QByteArray> logHeaders = {"(X)", "(X)\tA(Y)\tB(Y)", "(x),u,v,w", "(X)\tfoo"};
        QByteArray header = log ? logHeaders[pick(logHeaders.size())] : dataHeaders[pick(dataHeaders.size())];
        // The header's TAB decides the columns: one where they are TABs.
        header.replace(tab ? ',' : '\t', tab ? '\t' : ',');
        if (tab && !header.contains('\t'))
            header += "\tmore";
        QByteArray bytes = header + "\r\n";
        std::vector<QStringList> said(Channels);
        const auto number = [&](double &Value) {
            Value = (pick(400) - 200) / 8.0;
            QByteArray text = QByteArray::number(Value, 'g', 17);
            if (tab && pick(2) == 0)
                text.replace('.', ',');
            return QByteArray(pick(4) == 0 ? " " : "") + text + (pick(4) == 0 ? " " : "");
        };
        // A Y field: empty, blank, Null or Empty in some case, or a number;
        // Kind tells which of the point's texts it says (none where empty).
        const auto yField = [&](double X, int Channel) {
            static const QByteArray words[] = {"Null", "NULL", "null", "Empty", "EMPTY", "eMpTy"};
            const int kind = pick(6);
            if (kind == 0)
                return QByteArray();
            if (kind == 1)
                return QByteArray(" ");
            if (kind == 2) {
                const QByteArray w = words[pick(6)];
                said[size_t(Channel)] << QStringLiteral("%1 0 %2").arg(X).arg(w.toLower().constData());
                return w;
            }
            double y = 0;
            const QByteArray text = number(y);
            said[size_t(Channel)] << QStringLiteral("%1 %2").arg(X).arg(y);
            return text;
        };
        const int rows = pick(8);
        for (int r = 0; r < rows; ++r) {
            QList<QByteArray> fields;
            const int width = pick(2 * Channels + 3);
            if (log) {
                // An empty first field skips the row, whatever follows.
                double x = 0;
                const bool skipped = pick(5) == 0;
                fields << (skipped ? QByteArray(pick(2) ? " " : "") : number(x));
                double beyond = 0; // a Y of a channel the plot lacks
                for (int k = 1; k < width; ++k)
                    fields << (skipped ? QByteArray("junk") : k <= Channels ? yField(x, k - 1) : number(beyond));
            } else {
                for (int k = 0; k + 1 < width; k += 2) {
                    const int c = k / 2;
                    double x = 0;
                    if (c >= Channels || pick(4) == 0) {
                        // Beyond the plot's channels, or an empty X that skips the pair.
                        fields << (c >= Channels ? number(x) : QByteArray(pick(2) ? "" : " ")) << "junk";
                        continue;
                    }
                    fields << number(x);
                    fields << yField(x, c);
                }
                double x = 0;
                if (width % 2 == 1 && width / 2 < Channels)
                    fields << number(x); // an X without its Y field adds nothing
            }
            bytes += fields.join(sep) + "\r\n";
        }
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + QString::fromLatin1(bytes).toStdString());
        WriteBytes(file, bytes);
        TgXYPlot plot(nullptr);
        while (plot.ChannelCount() < Channels)
            plot.AddChannel();
        ASSERT_EQ(MessageOf([&] { plot.LoadDataFromFile(file); }), "(nothing raised)");
        for (int c = 0; c < Channels; ++c)
            ASSERT_EQ(PointTexts(plot.GetChannel(c)), said[size_t(c)]) << "channel " << c;
    }
}

} // namespace
