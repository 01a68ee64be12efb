// Every load of the table, on a small valid file of its own kind written by
// the library's own save, (a) cut at every byte offset and (b) with every
// byte changed to a few other values: the load raises and the plot is as it
// was, or what it loaded is what the changed file says, no line skipped or
// sent elsewhere; (c) with each number given leading zeros past any length
// a buffer might hold: it loads what the file says. One test per load and
// search, so that they run apart.
#include "MessageOf.h"
#include "PlotLoads.h"
#include "CodePage.h"
#include "Strings.h"
#include "gPropertyLines.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <QtEndian>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

namespace {

// The byte order mark a text file may begin with, which no reader keeps.
QByteArray WithoutMark(const QByteArray &Bytes)
{
    return Bytes.startsWith("\xEF\xBB\xBF") ? Bytes.mid(3) : Bytes;
}

// Lines of a text, split as the string lists and line readers split them
// (CR LF, CR or LF), blank ones left out: the readers skip blank lines
// wherever they stand, and a last line needs no break.
QList<QByteArray> TextLines(const QByteArray &Bytes)
{
    QList<QByteArray> out;
    QByteArray line;
    const QByteArray text = WithoutMark(Bytes);
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') {
            line += text[i];
            continue;
        }
        if (!line.trimmed().isEmpty())
            out << line;
        line.clear();
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n')
            ++i;
    }
    return out;
}

// A number as the data files write it ("," a decimal point in TAB columns).
bool DataNumber(QByteArray Text, bool CommaPoint, double &Value)
{
    Text = Text.trimmed();
    if (CommaPoint)
        Text.replace(',', '.');
    bool ok = false;
    Value = Text.toDouble(&ok);
    return ok && !Text.isEmpty();
}

// "X Y" of a point as PointText gives it, from a Y field that is a number,
// "Null" or "Empty".
QString PointSaid(double X, const QByteArray &YField, bool CommaPoint)
{
    const QByteArray y = YField.trimmed().toUpper();
    if (y == "NULL")
        return QStringLiteral("%1 0 null").arg(X);
    if (y == "EMPTY")
        return QStringLiteral("%1 0 empty").arg(X);
    double v = 0;
    if (!DataNumber(y, CommaPoint, v))
        return QStringLiteral("(no number: %1)").arg(QString::fromLatin1(YField));
    return QStringLiteral("%1 %2%3").arg(X).arg(v).arg(std::isfinite(v) ? "" : " null");
}

// The points a text data file or log says, per channel (Channels of them).
// The titles of its header name the columns only: a load keeps each
// channel's own title, so a title changed is no difference.
std::vector<QStringList> TextDataSays(const QByteArray &Bytes, int Channels)
{
    std::vector<QStringList> said(static_cast<size_t>(Channels));
    const QList<QByteArray> lines = TextLines(Bytes);
    if (lines.isEmpty())
        return said;
    const char separator = lines[0].contains('\t') ? '\t' : ',';
    // A header that starts with "(X)" heads a log, any other a data file.
    const bool log = lines[0].toUpper().startsWith("(X)");
    const bool commaPoint = separator == '\t';
    for (qsizetype l = 1; l < lines.size(); ++l) {
        const QList<QByteArray> fields = lines[l].split(separator);
        double x = 0;
        for (int c = 0; c < Channels; ++c) {
            const qsizetype xAt = log ? 0 : 2 * c, yAt = log ? c + 1 : 2 * c + 1;
            if (yAt >= fields.size() || fields[yAt].trimmed().isEmpty() || !DataNumber(fields[xAt], commaPoint, x))
                continue;
            said[size_t(c)] << PointSaid(x, fields[yAt], commaPoint);
        }
    }
    return said;
}

// The points a channel data file says.
QStringList ChannelDataSays(const QByteArray &Bytes)
{
    QStringList said;
    const QList<QByteArray> lines = TextLines(Bytes);
    const char separator = !lines.isEmpty() && lines[0].contains('\t') ? '\t' : ',';
    for (const QByteArray &line : lines) {
        const qsizetype at = line.indexOf(separator);
        double x = 0;
        if (at >= 0 && DataNumber(line.left(at), separator == '\t', x))
            said << PointSaid(x, line.mid(at + 1), separator == '\t');
    }
    return said;
}

// A compact file's points per channel as "Y" texts, with "X" before them in
// rows 0 and 1 (later rows take their X from the interval of the first
// two, which the compact list's own tests check). A single from 9E37 up, or
// a NaN, is no point: the form marks a channel without a point so in any
// row, as logs do, and cannot tell such a single from damage.
std::vector<QStringList> CompactSays(const QByteArray &Bytes, int Channels, bool &Whole)
{
    std::vector<QStringList> said(static_cast<size_t>(Channels));
    // Two lines (CR LF, CR or LF) before the rows; no rows before the count
    // line ends.
    const auto lineEnd = [&](qsizetype From) {
        qsizetype i = From;
        while (i < Bytes.size() && Bytes[i] != '\r' && Bytes[i] != '\n')
            ++i;
        return i;
    };
    const auto after = [&](qsizetype End) {
        return End + (End + 1 < Bytes.size() && Bytes[End] == '\r' && Bytes[End + 1] == '\n' ? 2 : 1);
    };
    const qsizetype countStart = after(lineEnd(0)), countEnd = lineEnd(countStart);
    const int n = Bytes.mid(countStart, countEnd - countStart).trimmed().toInt();
    qsizetype at = countEnd < Bytes.size() ? after(countEnd) : Bytes.size();
    Whole = true;
    const auto single = [&](float &V) {
        if (at + 4 > Bytes.size())
            return false;
        V = qFromLittleEndian<float>(Bytes.constData() + at);
        at += 4;
        return true;
    };
    for (int r = 0; at < Bytes.size(); ++r)
        for (int c = 0; c < n; ++c) {
            float x = 0, y = 0;
            if ((r < 2 && !single(x)) || !single(y)) {
                Whole = false;
                return said;
            }
            if (x > 1.5e38f || y > 1.5e38f)
                return said;
            if (c < Channels && x < 9e37f && y < 9e37f)
                said[size_t(c)] << (r < 2 ? QStringLiteral("%1 %2").arg(x).arg(y) : QStringLiteral("%1").arg(y));
        }
    return said;
}

// The points of Plot's channels from the point Before[c] on, as CompactSays
// gives them.
std::vector<QStringList> CompactHeld(TgPlotComponent &Plot, const std::vector<QStringList> &Before)
{
    std::vector<QStringList> held;
    for (int c = 0; c < Plot.ChannelCount(); ++c) {
        held.emplace_back();
        const int from = static_cast<int>(Before[size_t(c)].size());
        for (int i = from; i < Plot.GetChannel(c)->Count(); ++i) {
            double x, y;
            bool empty, null;
            Plot.GetChannel(c)->GetXYEmptyNull(i, x, y, empty, null);
            held.back() << (i - from < 2 ? QStringLiteral("%1 %2").arg(float(x)).arg(float(y))
                                         : QStringLiteral("%1").arg(float(y)));
        }
    }
    return held;
}

// A value as a property file says it: numbers by their value ("," or "."
// for the point, as the reader takes either), texts as they stand.
bool SameValue(const QString &Said, const QString &Held)
{
    if (Said == Held)
        return true;
    bool a = false, b = false;
    const double x = QString(Said).replace(u',', u'.').toDouble(&a), y = QString(Held).toDouble(&b);
    return a && b && x == y;
}

// Where the saved-back lines Held differ from the lines File says: every
// key the file sets (compared without case, blanks around "=" and the dots
// left out, as the reader compares them) holds its value. Keys the file
// does not set keep the value of a new object, which the file cannot state.
QString PropertiesDiffer(const QByteArray &File, const QByteArray &Held)
{
    std::map<QString, QString> held;
    for (const QByteArray &line : TextLines(Held)) {
        const QString text = QString::fromUtf8(line);
        const qsizetype eq = text.indexOf(u'=');
        held[PropertyKey(text.left(eq))] = text.mid(eq + 1).trimmed();
    }
    for (const QByteArray &line : TextLines(File)) {
        const QString text = QString::fromUtf8(line);
        const qsizetype eq = text.indexOf(u'=');
        const QString key = PropertyKey(text.left(eq));
        // The toolbar count names the sections to apply: a load neither
        // adds nor removes the plot's toolbars, which are its own.
        if (key == "file type" || key == "toolbarcount")
            continue;
        const auto h = held.find(key);
        if (h == held.end())
            continue; // a property saved only off some value (the load read it back as it set it)
        if (!SameValue(text.mid(eq + 1).trimmed(), h->second))
            return "the file's line \"" + text + "\" loaded as " + h->second;
    }
    return {};
}

// The small files of every kind, written by a plot of the library.
std::map<QString, QByteArray> SmallFiles(const QTemporaryDir &Dir)
{
    TgXYPlot source(nullptr);
    source.SetDifferentialPropertySave(true);
    source.AddChannel();
    source.GetChannel(0)->SetTitleText("A");
    source.GetChannel(1)->SetTitleText("B");
    source.GetChannel(0)->AddXY(1, 2.5);
    source.GetChannel(0)->DoAddXY(2, 0, true, false);
    source.GetChannel(0)->AddXY(3, -4);
    source.GetChannel(1)->AddXY(1, 7);
    source.GetAnnotation(source.AddAnnotation())->SetText("Hi");
    source.AddTranslation("Untitled", "Ohne");
    // Few objects, so that each byte of the configuration is tried in time:
    // the legend's, data view's and data cursor's lines are of the same kind
    // as the channels' and axes'.
    source.RemoveAllLegends();
    source.RemoveAllDataViews();
    source.RemoveAllDataCursors();
    return SavedFiles(source, Dir);
}

// How the search meets a load: its file, and where the state it loaded
// differs from what the file says ("" where it does not).
struct TgHow {
    QString file;
    char separator; // the one the search writes in (besides the other values)
    int parts;      // of the cuts and byte changes, each a test of its own (so that they run apart)
    std::function<QString(TgLoadsPlot &Before, TgLoadsPlot &After, const QByteArray &File, const QString &Path)>
        differs;
};
struct TgSearched {
    QString load;
    TgHow how;
};

QString Joined(const std::vector<QStringList> &Channels)
{
    QStringList out;
    for (const QStringList &c : Channels)
        out << "[" + c.join(", ") + "]";
    return out.join(' ');
}

std::vector<QStringList> PointsOf(TgPlotComponent &Plot)
{
    std::vector<QStringList> points;
    for (int c = 0; c < Plot.ChannelCount(); ++c)
        points.push_back(PointTexts(Plot.GetChannel(c)));
    return points;
}

// Where the points After holds differ from those Before held (when Added)
// and those File says.
QString DataDiffers(TgLoadsPlot &Before, TgLoadsPlot &After, const QByteArray &File, bool Added)
{
    const int channels = After.plot.ChannelCount();
    const std::vector<QStringList> before = Added ? PointsOf(Before.plot) : std::vector<QStringList>(size_t(channels));
    std::vector<QStringList> held = PointsOf(After.plot), said;
    for (size_t c = 0; c < before.size(); ++c)
        if (held[c].mid(0, before[c].size()) != before[c])
            return QStringLiteral("channel %1 lost its points").arg(c);
    if (TextLines(File).value(0).trimmed().toUpper() == "COMPACT INTERVAL") {
        bool whole = true;
        said = CompactSays(File, channels, whole);
        held = CompactHeld(After.plot, before);
        if (!whole)
            return "a row cut short loaded";
    } else {
        said = TextDataSays(File, channels);
        for (size_t c = 0; c < said.size(); ++c)
            said[c] = before[c] + said[c];
    }
    bool same = said.size() == held.size();
    for (size_t c = 0; same && c < said.size(); ++c) {
        same = said[c].size() == held[c].size();
        // A compact point of a later row says its Y alone: its X follows
        // from rows 0 and 1, which is no file's text.
        for (qsizetype i = 0; same && i < said[c].size(); ++i)
            same = said[c][i] == held[c][i] || (!said[c][i].contains(u' ') && held[c][i].section(u' ', 1) == said[c][i]);
    }
    return same ? QString() : "the file says " + Joined(said) + ", the plot holds " + Joined(held);
}

// Where a translation file and the table saved back differ, both read as
// text as the reader reads them (UTF-8 where the bytes are, else 8-bit).
QString WordsDiffer(const QByteArray &File, const QByteArray &Held)
{
    const QString said = TextFileToString(File), held = TextFileToString(Held);
    const auto lines = [](const QString &Text) {
        QStringList out;
        for (const QString &line : Text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
            if (!line.trimmed().isEmpty())
                out << line;
        return out;
    };
    return lines(said) == lines(held) ? QString() : "the file says " + lines(said).join(" | ") + ", the table holds " + lines(held).join(" | ");
}

// A log that logging went on appending to reads back whole.
QString LogReadsBack(const QString &Path, const std::function<void(const QString &)> &Load)
{
    const QString message = MessageOf([&] { Load(Path); });
    return message == "(nothing raised)" ? QString() : "the log appended to does not load: " + message;
}

std::vector<TgSearched> Searched()
{
    const auto properties = [](const std::function<void(TgPlotComponent &, const QString &)> &Save) {
        return [Save](TgLoadsPlot &, TgLoadsPlot &After, const QByteArray &File, const QString &Path) {
            Save(After.plot, Path + ".back");
            return PropertiesDiffer(File, ReadBytes(Path + ".back"));
        };
    };
    using P = TgPlotComponent;
    return {
        {"configuration", {"config", '=', 12, properties([](P &p, const QString &f) {
                                 // Every property, and last the setting that asks for fewer.
                                 const bool differential = p.DifferentialPropertySave();
                                 p.SetDifferentialPropertySave(false);
                                 p.SavePropertiesToFile(f);
                                 WriteBytes(f, ReadBytes(f) + "DifferentialPropertySave = " +
                                                   QByteArray::number(differential) + "\r\n");
                             })}},
        {"control properties", {"control", '=', 4, properties([](P &p, const QString &f) {
                                      p.TgComponent::SavePropertiesToFile(f);
                                  })}},
        {"annotations", {"notes", '=', 1, properties([](P &p, const QString &f) {
                               // Every property, where the file's own save leaves out those at their defaults.
                               TStringList lines;
                               lines.Add(QStringLiteral("AnnotationCount = %1").arg(p.AnnotationCount()));
                               for (int i = 0; i < p.AnnotationCount(); ++i)
                                   SavePropertiesToStrings(p.GetAnnotation(i), "Annotation" + QString::number(i),
                                                           &lines, false, nullptr);
                               WriteBytes(f, lines.Text().toUtf8());
                           })}},
        {"channel configuration", {"channel config", '=', 2, properties([](P &p, const QString &f) {
                                         p.SetDifferentialPropertySave(false);
                                         p.GetChannel(0)->SavePropertiesToFile(f);
                                     })}},
        {"data in place of the old", {"data", '\t', 1, [](TgLoadsPlot &B, TgLoadsPlot &A, const QByteArray &F,
                                                       const QString &) { return DataDiffers(B, A, F, false); }}},
        {"data in place of the old", {"compact data", '\t', 1, [](TgLoadsPlot &B, TgLoadsPlot &A, const QByteArray &F,
                                                       const QString &) { return DataDiffers(B, A, F, false); }}},
        {"data in place of the old", {"log", ',', 1, [](TgLoadsPlot &B, TgLoadsPlot &A, const QByteArray &F,
                                                       const QString &) { return DataDiffers(B, A, F, false); }}},
        {"data added", {"data", ',', 1, [](TgLoadsPlot &B, TgLoadsPlot &A, const QByteArray &F, const QString &) {
                            return DataDiffers(B, A, F, true);
                        }}},
        {"data added", {"compact data", ',', 1, [](TgLoadsPlot &B, TgLoadsPlot &A, const QByteArray &F, const QString &) {
                            return DataDiffers(B, A, F, true);
                        }}},
        {"data added", {"log", '\t', 1, [](TgLoadsPlot &B, TgLoadsPlot &A, const QByteArray &F, const QString &) {
                            return DataDiffers(B, A, F, true);
                        }}},
        {"channel data", {"channel data", '\t', 1, [](TgLoadsPlot &, TgLoadsPlot &A, const QByteArray &F, const QString &) {
                              const QStringList said = ChannelDataSays(F), held = PointTexts(A.plot.GetChannel(0));
                              return said == held ? QString()
                                                  : "the file says " + said.join(", ") + ", the channel holds " +
                                                        held.join(", ");
                          }}},
        {"translations", {"words", '\t', 1, [](TgLoadsPlot &, TgLoadsPlot &A, const QByteArray &F, const QString &Path) {
                              A.plot.SaveTranslationsToFile(Path + ".back");
                              return WordsDiffer(F, ReadBytes(Path + ".back"));
                          }}},
        {"translation table", {"words", '\t', 1, [](TgLoadsPlot &, TgLoadsPlot &A, const QByteArray &F,
                                                 const QString &Path) {
                                   A.plot.GetTranslationManager()->SaveToFile(Path + ".back");
                                   return WordsDiffer(F, ReadBytes(Path + ".back"));
                               }}},
        {"plot log to append to", {"log", '\t', 1, [](TgLoadsPlot &, TgLoadsPlot &A, const QByteArray &, const QString &Path) {
                                       A.plot.LogDeactivate();
                                       return LogReadsBack(Path, [&](const QString &f) { A.plot.LoadDataFromFile(f, true); });
                                   }}},
        {"channel log to append to", {"channel data", '\t', 1, [](TgLoadsPlot &, TgLoadsPlot &A, const QByteArray &,
                                                               const QString &Path) {
                                          A.plot.GetChannel(0)->LogDeactivate();
                                          return LogReadsBack(Path, [&](const QString &f) {
                                              A.plot.GetChannel(0)->LoadDataFromFile(f, true);
                                          });
                                      }}},
    };
}

// The picture loads keep their contract: they raise nothing, a picture they
// cannot read leaves none.
const std::set<QString> kPictures = {"annotation picture", "label picture", "owned picture"};

// A folder in memory where there is one: every try saves the plot five
// times, and each save waits for the disk.
QString FastFolder()
{
    return QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}

// A search of one load: its row in Searched() and the part of the file's
// bytes it changes.
struct TgSearchPart {
    size_t row;
    int part;
};

struct LoadSearch : ::testing::TestWithParam<TgSearchPart> {
    QTemporaryDir files{FastFolder() + QStringLiteral("/tq62-search-XXXXXX")};
    std::unique_ptr<TgLoadsPlot> plot = std::make_unique<TgLoadsPlot>(3, 2, FastFolder());
    QByteArray before = plot->Fingerprint();
    TgHow searched = Searched().at(GetParam().row).how;
    TgLoad load = Load(Searched().at(GetParam().row).load);
    QByteArray good = SmallFiles(files).at(searched.file);

    static TgLoad Load(const QString &Name)
    {
        for (const TgLoad &l : Loads())
            if (Name == QLatin1String(l.name))
                return l;
        throw std::logic_error("no such load");
    }

    // Loads Bytes: false (with the reason in Fault) where it raised and
    // changed the plot (or raised at all, where MustLoad), or loaded what the
    // file does not say.
    bool Try(const QByteArray &Bytes, QString &Fault, bool MustLoad = false)
    {
        const QString path = files.filePath("tried");
        WriteBytes(path, Bytes);
        const QString message = MessageOf([&] { load.run(plot->plot, path); });
        if (message != "(nothing raised)" && MustLoad) {
            Fault = "raised \"" + message + "\"";
            return false;
        }
        if (message != "(nothing raised)") {
            plot->plot.SetLogFileName(QString()); // the logs' loads name the file first
            plot->plot.GetChannel(0)->SetLogFileName(QString());
            if (plot->Fingerprint() == before && ReadBytes(path) == Bytes)
                return true;
            Fault = "raised \"" + message + "\" and changed the plot or the file";
            return false;
        }
        auto fresh = std::make_unique<TgLoadsPlot>(3, 2, FastFolder());
        Fault = ReadBytes(path) == Bytes ? searched.differs(*fresh, *plot, Bytes, path)
                                         : QStringLiteral("the load changed its file");
        plot = std::move(fresh);
        before = plot->Fingerprint();
        return Fault.isEmpty();
    }

    // Where part Part of the good file's bytes starts (the part past the last: its end).
    qsizetype PartStart(int Part) const { return good.size() * Part / searched.parts; }

    static std::string Shown(const QByteArray &Bytes) { return QString::fromLatin1(Bytes.toPercentEncoding(" =.,")).toStdString(); }
};

TEST(LoadSearchTable, EveryLoadIsSearchedOrKeepsItsOwnContract)
{
    std::set<std::pair<QString, QString>> searched;
    for (const TgSearched &s : Searched())
        searched.insert({s.load, s.how.file});
    for (const TgLoad &l : Loads())
        for (const QString &file : l.reads)
            EXPECT_TRUE(searched.count({QLatin1String(l.name), file}) || kPictures.count(QLatin1String(l.name)))
                << l.name << " <- " << file.toStdString();
}

// (a) A cut file raises, or loads what it says: the whole rows (lines)
// before the cut, or, where the cut falls inside the last value of a text
// line, the shorter value or text it leaves (no reader can tell a shorter
// number or name from a longer one; a property file's lines are each a
// setting of their own, so a property file cut after a line is a shorter
// valid file), or a compact file cut at the end of a row (logs have no end
// marker, so the form cannot tell).
struct LoadCuts : LoadSearch {};
struct LoadChanges : LoadSearch {};
struct LoadPaddings : LoadSearch {};

TEST_P(LoadCuts, AtEveryByte)
{
    ASSERT_FALSE(good.isEmpty());
    QString fault;
    ASSERT_TRUE(Try(good, fault)) << "the good file: " << fault.toStdString();
    int faults = 0;
    const qsizetype from = PartStart(GetParam().part), to = PartStart(GetParam().part + 1);
    for (qsizetype cut = from; cut < to && faults < 5; ++cut) {
        const QByteArray bytes = good.left(cut);
        if (!Try(bytes, fault)) {
            ADD_FAILURE() << "cut at " << cut << ": " << fault.toStdString() << "\n  " << Shown(bytes);
            ++faults;
        }
    }
}

// (b) A file with one byte changed to a digit, a letter, a separator, a
// NUL, a line feed or a minus raises, or loads what it says.
TEST_P(LoadChanges, AtEachByte)
{
    int faults = 0;
    QString fault;
    const qsizetype from = PartStart(GetParam().part), to = PartStart(GetParam().part + 1);
    for (qsizetype at = from; at < to && faults < 5; ++at)
        for (const char to : {'7', 'a', searched.separator, '\0', '\n', '-'}) {
            if (good[at] == to)
                continue;
            QByteArray bytes = good;
            bytes[at] = to;
            if (!Try(bytes, fault) && faults++ < 5)
                ADD_FAILURE() << "byte " << at << " to " << int(to) << ": " << fault.toStdString() << "\n  "
                              << Shown(bytes);
        }
}

// Where the numbers of a file's text start (in a compact file, its two
// lines before the rows of bytes): runs of digits that do not continue a
// name ("Channel0"), an escape ("#13"), a hexadecimal number or a fraction.
std::vector<qsizetype> NumberStarts(const QByteArray &Bytes)
{
    qsizetype end = Bytes.size();
    if (Bytes.startsWith("Compact Interval"))
        end = Bytes.indexOf('\n', Bytes.indexOf('\n') + 1);
    const auto digit = [&](qsizetype At) { return Bytes[At] >= '0' && Bytes[At] <= '9'; };
    std::vector<qsizetype> starts;
    for (qsizetype at = 0; at < end; ++at)
        if (digit(at) && (at == 0 || !(std::isalnum(static_cast<unsigned char>(Bytes[at - 1])) ||
                                       QByteArray("_#$.").contains(Bytes[at - 1]))))
            starts.push_back(at);
    return starts;
}

// (c) Leading zeros make no other number: with 100 before any one number,
// the file loads, and what it loaded is what it says.
TEST_P(LoadPaddings, EveryNumber)
{
    const std::vector<qsizetype> starts = NumberStarts(good);
    ASSERT_FALSE(good.isEmpty());
    int faults = 0;
    QString fault;
    for (qsizetype at : starts) {
        const QByteArray bytes = QByteArray(good).insert(at, QByteArray(100, '0'));
        if (!Try(bytes, fault, true) && faults++ < 5)
            ADD_FAILURE() << "zeros at byte " << at << ": " << fault.toStdString() << "\n  " << Shown(bytes);
    }
}

// The searches, each load's cuts or byte changes in its parts (Parts), or
// its paddings whole.
std::vector<TgSearchPart> SearchParts(bool Parts)
{
    std::vector<TgSearchPart> parts;
    const std::vector<TgSearched> searched = Searched();
    for (size_t row = 0; row < searched.size(); ++row)
        for (int part = 0; part < (Parts ? searched[row].how.parts : 1); ++part)
            parts.push_back({row, part});
    return parts;
}

void PrintTo(const TgSearchPart &Part, std::ostream *Out)
{
    *Out << Searched().at(Part.row).load.toStdString() << " <- " << Searched().at(Part.row).how.file.toStdString()
         << ", part " << Part.part + 1;
}

std::string SearchName(const ::testing::TestParamInfo<TgSearchPart> &Info, bool Parts)
{
    const TgSearched s = Searched().at(Info.param.row);
    QString name = s.load + "_from_" + s.how.file;
    if (Parts && s.how.parts > 1)
        name += QStringLiteral("_part_%1_of_%2").arg(Info.param.part + 1).arg(s.how.parts);
    return name.replace(QRegularExpression("[^A-Za-z0-9]"), "_").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Loads, LoadCuts, ::testing::ValuesIn(SearchParts(true)),
                         [](const ::testing::TestParamInfo<TgSearchPart> &Info) { return SearchName(Info, true); });
INSTANTIATE_TEST_SUITE_P(Loads, LoadChanges, ::testing::ValuesIn(SearchParts(true)),
                         [](const ::testing::TestParamInfo<TgSearchPart> &Info) { return SearchName(Info, true); });
INSTANTIATE_TEST_SUITE_P(Loads, LoadPaddings, ::testing::ValuesIn(SearchParts(false)),
                         [](const ::testing::TestParamInfo<TgSearchPart> &Info) { return SearchName(Info, false); });

} // namespace
