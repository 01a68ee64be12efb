#pragma once
// Files of the plot library in a temporary folder: bytes in and out, a
// German number locale for the time of a test, a plot that counts the
// repaints it asks for, and good files of every kind.
#include "FormatSettings.h"
#include "gPlotChannelCustom.h"
#include "gPlotAnnotation.h"
#include "gXYPlot.h"

#include <QByteArray>
#include <QFile>
#include <QLocale>
#include <QString>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <clocale>
#include <map>
#include <string>

inline QByteArray ReadBytes(const QString &FileName)
{
    QFile f(FileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteBytes(const QString &FileName, const QByteArray &Bytes)
{
    QFile f(FileName);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(Bytes);
}

// Point Index of a channel as "X Y", with " null" or " empty" after it.
inline QString PointText(const TgPlotChannelCustom *Channel, int Index)
{
    double x, y;
    bool empty, null;
    Channel->GetXYEmptyNull(Index, x, y, empty, null);
    return QStringLiteral("%1 %2%3%4").arg(x).arg(y).arg(null ? " null" : "").arg(empty ? " empty" : "");
}

inline QStringList PointTexts(const TgPlotChannelCustom *Channel)
{
    QStringList out;
    for (int i = 0; i < Channel->Count(); ++i)
        out << PointText(Channel, i);
    return out;
}

// "," as the decimal separator everywhere a number text could pick one up:
// the library's settings, Qt's default locale and the C library's.
class TGermanNumbers {
public:
    TGermanNumbers() : FScope(German()), FLocale(QLocale()), FC(std::setlocale(LC_NUMERIC, nullptr))
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
            if (std::setlocale(LC_NUMERIC, name))
                break;
    }
    ~TGermanNumbers()
    {
        std::setlocale(LC_NUMERIC, FC.c_str());
        QLocale::setDefault(FLocale);
    }

private:
    static TFormatSettings German()
    {
        TFormatSettings s;
        s.DecimalSeparator = u',';
        s.ThousandSeparator = u'.';
        return s;
    }
    TFormatSettingsScope FScope;
    QLocale FLocale;
    std::string FC;
};

// An XY plot whose every repaint request goes straight to DoInvalidate,
// counted.
class TCountingPlot : public TgXYPlot {
public:
    explicit TCountingPlot(TComponent *AOwner) : TgXYPlot(AOwner)
    {
        SetAutoFrameRate(false);
        SetBounds(0, 0, 500, 300);
    }
    int repaints = 0;
    void DoInvalidate() override
    {
        ++repaints;
        TgXYPlot::DoInvalidate();
    }
};

// The files of every kind that Source's saves write, in Dir: its settings,
// data (text and compact), annotations, translations, channel 0's files and
// a log of two rows (Source has two channels and is left logging nothing).
inline std::map<QString, QByteArray> SavedFiles(TgXYPlot &source, const QTemporaryDir &Dir)
{
    const auto path = [&](const char *Name) { return Dir.filePath(QString::fromLatin1(Name)); };
    source.SavePropertiesToFile(path("config"));
    source.TgComponent::SavePropertiesToFile(path("control"));
    source.SaveDataToFile(path("data"));
    source.SaveAnnotationsToFile(path("notes"));
    source.SaveTranslationsToFile(path("words"));
    source.GetChannel(0)->SavePropertiesToFile(path("channel config"));
    source.GetChannel(0)->SaveDataToFile(path("channel data"));
    source.SetDataFileFormat(ipdffCompactInterval);
    source.SaveDataToFile(path("compact data"));
    source.SetDataFileFormat(ipdffText);
    source.SetLogFileName(path("log"));
    source.LogActivate(false);
    source.AddDataArray(1, QVariantList{1, 2});
    source.AddDataArray(2, QVariantList{3, 4});
    source.LogDeactivate();
    std::map<QString, QByteArray> files;
    for (const char *name :
         {"config", "control", "data", "notes", "words", "channel config", "channel data", "compact data", "log"})
        files[QString::fromLatin1(name)] = ReadBytes(path(name));
    return files;
}

// Good files of every kind the library writes, from a plot of its own.
inline std::map<QString, QByteArray> GoodFiles(const QTemporaryDir &Dir)
{
    TgXYPlot source(nullptr);
    source.AddChannel();
    source.GetChannel(0)->SetTitleText("A");
    source.GetChannel(1)->SetTitleText("B");
    for (int i = 0; i < 4; ++i) {
        source.GetChannel(0)->AddXY(i, 10 + i);
        source.GetChannel(1)->AddXY(i, 20 + i);
    }
    source.GetAnnotation(source.AddAnnotation())->SetText("A note");
    source.AddTranslation("Untitled", "Sans titre");
    source.AddTranslation("Channel", "Canal");
    std::map<QString, QByteArray> files = SavedFiles(source, Dir);
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    picture.save(Dir.filePath(QStringLiteral("picture")), "PNG");
    files[QStringLiteral("picture")] = ReadBytes(Dir.filePath(QStringLiteral("picture")));
    // The editor's preset: its magic, a binary body and a line end.
    QByteArray preset = "****TQ62V010****";
    for (int i = 0; i < 1434; ++i)
        preset += char((i * 37) & 0xFF);
    files[QStringLiteral("preset")] = preset + "\r\n";
    return files;
}
