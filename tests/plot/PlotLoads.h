#pragma once
// The loads of the plot library, as its headers declare them, and the plot
// they are tried on, whose Fingerprint() is all that a load may change.
#include "FileTestSupport.h"
#include "Bitmap.h"
#include "DeclaredLoads.h"
#include "gPlotAnnotation.h"
#include "gPlotLabel.h"
#include "gPlotTranslationManager.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <set>
#include <vector>

// The declared loads: "header: name" for every function of the library
// whose name holds "Load" (but a Loaded notice), or a LogActivate, whose
// Append reads the file it appends to.
inline std::set<QString> DeclaredLoads()
{
    return DeclaredLoads(QStringLiteral(TQ62_SOURCE_DIR), {"plot"},
                         QRegularExpression(QStringLiteral(R"(\bvoid\s+(\w*Load(?!ed\b)\w*|LogActivate)\s*\()")));
}

// A plot of two channels (Points0 and Points1 points), an annotation, a
// translation and two pictures, in a folder of its own (in Parent, where
// given): what every load of the table is tried on.
struct TgLoadsPlot {
    QTemporaryDir dir;
    TCountingPlot plot{nullptr};

    explicit TgLoadsPlot(int Points0 = 50, int Points1 = 5, const QString &Parent = QString())
        : dir((Parent.isEmpty() ? QDir::tempPath() : Parent) + QStringLiteral("/tq62-loads-XXXXXX"))
    {
        plot.AddChannel();
        plot.AddLabel();
        for (int i = 0; i < Points0; ++i)
            plot.GetChannel(0)->AddXY(i, i * 0.5);
        for (int i = 0; i < Points1; ++i)
            plot.GetChannel(1)->AddXY(i, -i);
        plot.GetAnnotation(plot.AddAnnotation())->SetText("Kept");
        plot.AddTranslation("Untitled", "Ohne Titel");
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(Path("picture.png"));
        plot.GetAnnotation(0)->ImageLoadFromFile(Path("picture.png"));
        plot.GetLabel(0)->ImageLoadFromFile(Path("picture.png"));
        Fingerprint(); // its saves set the file names it reads from then on
    }
    QString Path(const QString &Name) const { return dir.filePath(Name); }

    static QByteArray PictureBytes(TBitmap *Picture)
    {
        QByteArray bytes;
        if (!Picture)
            return bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        Picture->Image().save(&buffer, "PNG");
        return bytes;
    }
    // The plot as its files show it (settings, points, annotations,
    // translations), its pictures and what its loads remember.
    QByteArray Fingerprint()
    {
        const QByteArray names = plot.LastDataFileName().toUtf8() + plot.LastPropertiesFileName().toUtf8();
        plot.SavePropertiesToFile(Path("print-settings.txt"));
        plot.SaveDataToFile(Path("print-data.txt"));
        plot.SaveAnnotationsToFile(Path("print-notes.txt"));
        plot.SaveTranslationsToFile(Path("print-words.txt"));
        plot.TgComponent::SavePropertiesToFile(Path("print-control.txt"));
        QByteArray pictures;
        for (int i = 0; i < plot.AnnotationCount(); ++i)
            pictures += PictureBytes(plot.GetAnnotation(i)->Image());
        for (int i = 0; i < plot.LabelCount(); ++i)
            pictures += PictureBytes(plot.GetLabel(i)->Image());
        return ReadBytes(Path("print-settings.txt")) + ReadBytes(Path("print-data.txt")) +
               ReadBytes(Path("print-notes.txt")) + ReadBytes(Path("print-words.txt")) +
               ReadBytes(Path("print-control.txt")) + pictures + names +
               QByteArray::number(plot.LoggingActive() || plot.GetChannel(0)->LoggingActive());
    }
};

// A load as the headers declare it, the kinds of file it reads, and how its
// refusals begin.
struct TgLoad {
    QString declared; // "header: name"
    const char *name;
    std::set<QString> reads;
    QString start;
    std::function<void(TgPlotComponent &, const QString &)> run;
};

inline std::vector<TgLoad> Loads()
{
    using P = TgPlotComponent;
    const QString data = "Error Loading Data - ", properties = "Error Loading Properties - ";
    return {
        {"gPlotComponent.h: LoadPropertiesFromFile", "configuration", {"config"}, properties,
         [](P &p, const QString &f) { p.LoadPropertiesFromFile(f); }},
        {"gComponent.h: LoadPropertiesFromFile", "control properties", {"control"}, properties,
         [](P &p, const QString &f) { p.TgComponent::LoadPropertiesFromFile(f); }},
        {"gPlotComponent.h: LoadDataFromFile", "data in place of the old", {"data", "compact data", "log"}, data,
         [](P &p, const QString &f) { p.LoadDataFromFile(f, true); }},
        {"gPlotComponent.h: LoadDataFromFile", "data added", {"data", "compact data", "log"}, data,
         [](P &p, const QString &f) { p.LoadDataFromFile(f, false); }},
        {"gPlotComponent.h: LoadAnnotationsFromFile", "annotations", {"notes"}, "Error Loading Annotations - ",
         [](P &p, const QString &f) { p.LoadAnnotationsFromFile(f); }},
        {"gPlotComponent.h: LoadTranslationsFromFile", "translations", {"words"}, data,
         [](P &p, const QString &f) { p.LoadTranslationsFromFile(f); }},
        {"gPlotTranslationManager.h: LoadFromFile", "translation table", {"words"}, data,
         [](P &p, const QString &f) { p.GetTranslationManager()->LoadFromFile(f); }},
        {"gPlotChannelCustom.h: LoadPropertiesFromFile", "channel configuration", {"channel config"}, properties,
         [](P &p, const QString &f) { p.GetChannel(0)->LoadPropertiesFromFile(f); }},
        {"gPlotChannelCustom.h: LoadDataFromFile", "channel data", {"channel data"}, data,
         [](P &p, const QString &f) { p.GetChannel(0)->LoadDataFromFile(f, true); }},
        {"gPlotComponent.h: LogActivate", "plot log to append to", {"log"}, "The log file",
         [](P &p, const QString &f) {
             p.SetLogFileName(f);
             p.LogActivate(true);
         }},
        {"gPlotChannelCustom.h: LogActivate", "channel log to append to", {"channel data"}, "",
         [](P &p, const QString &f) {
             p.GetChannel(0)->SetLogFileName(f);
             p.GetChannel(0)->LogActivate(true);
         }},
        {"gPlotAnnotation.h: ImageLoadFromFile", "annotation picture", {"picture"}, "",
         [](P &p, const QString &f) { p.GetAnnotation(0)->ImageLoadFromFile(f); }},
        {"gPlotLabel.h: ImageLoadFromFile", "label picture", {"picture"}, "",
         [](P &p, const QString &f) { p.GetLabel(0)->ImageLoadFromFile(f); }},
        {"gOwnedBitmap.h: LoadFromFile", "owned picture", {"picture"}, "",
         [](P &p, const QString &f) {
             // The annotation's picture holder, through a copy of it.
             TgOwnedBitmap held;
             held.Assign(p.GetAnnotation(0)->Image());
             held.LoadFromFile(f);
             p.GetAnnotation(0)->SetImage(held.Get());
         }},
    };
}

// Loads met elsewhere, or that read no file of a program's.
inline const std::set<QString> kNotInThisTable = {
    "gPropertyLines.h: LoadPropertiesFromStrings", // the lines of a file already read
    "gPlotTextFile.h: LoadTextFile",               // the reading step of the text loads
    "gVCLComponent.h: LoadThemes",                 // ThemeTest, with the registry's theme folders
    "gVCLComponent.h: LoadSchemeFile",             // LoadThemes' step
    "gPlotEditorInterface.h: LoadControlPage",     // the editor showing the plot again
    "gPlotEditorForm.h: LoadControlPage",
};

