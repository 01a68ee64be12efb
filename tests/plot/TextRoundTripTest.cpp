// Every text a file of settings holds comes back as it was: titles and
// captions in the plot's configuration and in the control's properties
// file, a channel's title in its configuration file, annotation texts in the
// annotations file. A seeded search over texts of every kind of character at
// every place (the seed prints; TQ62_TEXT_SEED replays one), and a table of
// values as files hold them, read as the lines' reading rules say.
#include "FileTestSupport.h"
#include "MessageOf.h"
#include "gPlotAxis.h"
#include "gPlotAnnotation.h"
#include "gPlotLabel.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>

namespace {

constexpr int Channels = 4, Annotations = 40;

// A place in a plot where a file keeps a text.
struct TgTextPlace {
    QString name;
    std::function<void(TgXYPlot &, const QString &)> set;
    std::function<QString(TgXYPlot &)> get;
};

// A text of the object that ObjectOf gives, by its setter and getter.
template <class Of, class Set, class Get>
TgTextPlace Place(const QString &Name, Of ObjectOf, Set Setter, Get Getter)
{
    return {Name, [=](TgXYPlot &p, const QString &t) { (ObjectOf(p)->*Setter)(t); },
            [=](TgXYPlot &p) { return QString((ObjectOf(p)->*Getter)()); }};
}

// A file of settings, the texts it holds and a header of today's form with
// which a file holding one value of Key starts (for the table).
struct TgTextFile {
    const char *name;
    std::vector<TgTextPlace> places;
    std::function<void(TgXYPlot &, const QString &)> save, load;
    const char *header, *key;
};

std::vector<TgTextFile> TextFiles()
{
    using P = TgPlotComponent;
    using C = TgPlotChannelCustom;
    const auto plot = [](TgXYPlot &p) -> P * { return &p; };
    const auto channel = [](int I) { return [I](TgXYPlot &p) -> C * { return p.GetChannel(I); }; };
    // The control's own texts, which both of its files hold.
    const std::vector<TgTextPlace> control = {
        Place("title", plot, &P::SetTitleText, &P::TitleText),
        Place("print document name", plot, &P::SetPrintDocumentName, &P::PrintDocumentName),
        Place("image directory", plot, &P::SetDefaultSaveImageDirectory, &P::DefaultSaveImageDirectory),
        Place("property directory", plot, &P::SetDefaultPropertyDirectory, &P::DefaultPropertyDirectory),
        Place("data directory", plot, &P::SetDefaultDataDirectory, &P::DefaultDataDirectory),
        Place("annotation directory", plot, &P::SetDefaultAnnotationDirectory, &P::DefaultAnnotationDirectory),
        Place("log file name", plot, &P::SetLogFileName, &P::LogFileName),
    };
    std::vector<TgTextPlace> configuration = control;
    configuration.push_back(Place("label caption", [](TgXYPlot &p) { return p.GetLabel(1); },
                                  &TgPlotLabel::SetCaption, &TgPlotLabel::Caption));
    configuration.push_back(Place("X axis title", [](TgXYPlot &p) -> TgPlotAxis * { return p.GetXAxis(0); },
                                  &TgPlotAxis::SetTitle, &TgPlotAxis::Title));
    configuration.push_back(Place("Y axis title", [](TgXYPlot &p) -> TgPlotAxis * { return p.GetYAxis(0); },
                                  &TgPlotAxis::SetTitle, &TgPlotAxis::Title));
    for (int i = 0; i < Channels; ++i)
        configuration.push_back(Place(QStringLiteral("channel %1 title").arg(i), channel(i), &C::SetTitleText,
                                      &C::TitleText));
    const std::vector<TgTextPlace> channelTexts = {
        Place("channel title", channel(0), &C::SetTitleText, &C::TitleText),
        Place("channel log file name", channel(0), &C::SetLogFileName, &C::LogFileName),
        Place("channel X axis name", channel(0), &C::SetXAxisName, &C::XAxisName),
        Place("channel Y axis name", channel(0), &C::SetYAxisName, &C::YAxisName),
    };
    std::vector<TgTextPlace> annotations;
    for (int i = 0; i < Annotations; ++i)
        annotations.push_back(Place(QStringLiteral("annotation %1 text").arg(i),
                                    [i](TgXYPlot &p) { return p.GetAnnotation(i); }, &TgPlotAnnotation::SetText,
                                    &TgPlotAnnotation::Text));
    return {
        {"configuration", configuration, [](TgXYPlot &p, const QString &f) { p.SavePropertiesToFile(f); },
         [](TgXYPlot &p, const QString &f) { p.LoadPropertiesFromFile(f); },
         "File Type = Plot Config\r\nLabelCount = 1\r\n", "Label0.Caption"},
        {"control properties", control,
         [](TgXYPlot &p, const QString &f) { p.TgComponent::SavePropertiesToFile(f); },
         [](TgXYPlot &p, const QString &f) { p.TgComponent::LoadPropertiesFromFile(f); }, "File Type = TgXYPlot\r\n",
         "TitleText"},
        {"channel configuration", channelTexts,
         [](TgXYPlot &p, const QString &f) { p.GetChannel(0)->SavePropertiesToFile(f); },
         [](TgXYPlot &p, const QString &f) { p.GetChannel(0)->LoadPropertiesFromFile(f); },
         "File Type = Plot Channel Config\r\n", "Channel.TitleText"},
        {"annotations", annotations, [](TgXYPlot &p, const QString &f) { p.SaveAnnotationsToFile(f); },
         [](TgXYPlot &p, const QString &f) { p.LoadAnnotationsFromFile(f); }, "AnnotationCount = 1\r\n",
         "Annotation0.Text"},
    };
}

// A plot with the objects every place needs.
void Populate(TgXYPlot &Plot)
{
    while (Plot.ChannelCount() < Channels)
        Plot.AddChannel();
    while (Plot.LabelCount() < 2)
        Plot.AddLabel();
    while (Plot.AnnotationCount() < Annotations)
        Plot.AddAnnotation();
}

// Pieces texts are made of: every kind of character, the escapes and what
// follows them.
const QStringList &Pieces()
{
    static const QStringList pieces = {
        "a",    "Z",     "7",    "0",      "#",      " ",      "\t",         "=",       "\r",       "\n",
        "\r\n", "\u4E2D", "\u00FC", "\u00A0", "\u3000", "\v",     "\f",         "#13",     "#10",      "#35",
        "13",   "10",    "35",   "#3513",  "#00032", "00032",  "#00009",     "12288",   "#12288",   "##",
    };
    return pieces;
}

unsigned TheSeed()
{
    const QByteArray given = qgetenv("TQ62_TEXT_SEED");
    const unsigned seed = given.isEmpty() ? std::random_device()() : given.toUInt();
    std::printf("text search seed %u (TQ62_TEXT_SEED=%u replays it)\n", seed, seed);
    return seed;
}

// Every piece alone, at the start, in the middle and at the end of a text,
// and beside every other piece; then random texts of up to eight pieces.
QStringList Texts(unsigned Seed)
{
    const QStringList &pieces = Pieces();
    const QString x = QStringLiteral("x");
    QStringList texts{QString()};
    for (const QString &a : pieces) {
        texts << a << a + x << x + a + x << x + a;
        for (const QString &b : pieces)
            texts << a + b;
    }
    std::mt19937 random(Seed);
    for (int i = 0; i < 400; ++i) {
        QString text;
        for (int n = std::uniform_int_distribution<int>(1, 8)(random); n > 0; --n)
            text += pieces[std::uniform_int_distribution<int>(0, int(pieces.size()) - 1)(random)];
        texts << text;
    }
    return texts;
}

QString Shown(const QString &Text)
{
    QString out;
    for (const QChar c : Text)
        out += c.unicode() < 32 || c.unicode() > 126 ? QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'))
                                                      : QString(c);
    return u'"' + out + u'"';
}

TEST(TextRoundTrip, EveryTextComesBackThroughEveryFileThatHoldsIt)
{
    const unsigned seed = TheSeed();
    SCOPED_TRACE("seed " + std::to_string(seed));
    const QStringList texts = Texts(seed);
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.txt");
    for (const TgTextFile &file : TextFiles()) {
        TgXYPlot written(nullptr), read(nullptr);
        Populate(written);
        Populate(read);
        int lost = 0;
        for (qsizetype first = 0; first < texts.size() && lost < 10; first += qsizetype(file.places.size())) {
            const auto textOf = [&](size_t Place) { return texts[(first + qsizetype(Place)) % texts.size()]; };
            for (size_t s = 0; s < file.places.size(); ++s)
                file.places[s].set(written, textOf(s));
            file.save(written, path);
            const QString message = MessageOf([&] { file.load(read, path); });
            ASSERT_EQ(message.toStdString(), "(nothing raised)") << file.name << ", texts from " << first;
            for (size_t s = 0; s < file.places.size(); ++s) {
                const QString got = file.places[s].get(read);
                if (got == textOf(s))
                    continue;
                ++lost;
                ADD_FAILURE() << file.name << ", " << file.places[s].name.toStdString() << ": "
                              << Shown(textOf(s)).toStdString() << " came back " << Shown(got).toStdString();
            }
        }
    }
}

// The lines' reading rules: the value is trimmed, "#13" reads as CR and
// "#10" as LF.
QString ReadingRules(const QString &Value)
{
    QString text = Value.trimmed();
    text.replace(QStringLiteral("#13"), QStringLiteral("\r"));
    return text.replace(QStringLiteral("#10"), QStringLiteral("\n"));
}

TEST(TextRoundTrip, ValuesReadAsTheirFilesSay)
{
    // Values as files written so far hold them: each reads as the rules say,
    // whatever text it was written from.
    const char *const today[] = {
        "Take #13", "a#13#10b", "Room #10 east", "#1310", "##13", "#35", "#35x", "#3514", "#3", "#", "##",
        "Bus #32", "#32 Bus", "#9", "#12 items", "Order #12288 east", "#00013x", "#00010", "#0003x", "x #00032 y",
        "  padded  ", "x=y", "\xC3\xBC\xE4\xB8\xAD#13\xE6\x96\x87", "", "#3600032", "#00033x", "x#3500",
    };
    // What the writer now writes where a text would not read back: a "#"
    // before an escape as "#35", white space at either end by its code.
    const struct {
        const char *value, *text;
    } escaped[] = {
        {"Take #3513", "Take #13"},        {"Room #3510 east", "Room #10 east"}, {"#353513", "#3513"},
        {"#00032Take", " Take"},           {"Take#00009", "Take\t"},             {"#00032", " "},
        {"#12288#00032", "\xE3\x80\x80 "}, {"#3500032x", "#00032x"},             {"x#3500032", "x#00032"},
        {"#00160#13", "\xC2\xA0\r"},       {"#00032 #00032", "   "},
    };
    std::vector<std::pair<QString, QString>> rows;
    for (const char *value : today)
        rows.emplace_back(QString::fromUtf8(value), ReadingRules(QString::fromUtf8(value)));
    for (const auto &e : escaped)
        rows.emplace_back(QString::fromUtf8(e.value), QString::fromUtf8(e.text));
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.txt");
    for (const TgTextFile &file : TextFiles()) {
        for (const auto &[value, text] : rows) {
            SCOPED_TRACE(std::string(file.name) + ": " + value.toStdString());
            WriteBytes(path, QByteArray(file.header) + file.key + " = " + value.toUtf8() + "\r\n");
            TgXYPlot plot(nullptr);
            Populate(plot);
            const QString message = MessageOf([&] { file.load(plot, path); });
            ASSERT_EQ(message.toStdString(), "(nothing raised)");
            EXPECT_EQ(Shown(file.places.front().get(plot)).toStdString(), Shown(text).toStdString());
        }
    }
}

} // namespace
