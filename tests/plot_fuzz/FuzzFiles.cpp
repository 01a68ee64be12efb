/*
 * Writes the files every seed loads into a temporary folder on the first call of FuzzFiles, then
 * returns their paths from then on. A plot carrying each kind of object, with its two channels
 * filled, saves its properties, data and annotations, then every kind that SavedFiles produces. A
 * small PNG and the program printer's PDF output are added to the same folder. The folder is a
 * function-local static, so it lives until the program exits.
 */
#include "FuzzFiles.h"

#include "FileTestSupport.h"
#include "Printers.h"
#include "gPlotChannelCustom.h"
#include "gXYPlot.h"

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>

QString TFuzzFiles::Scratch(const QString &Name) const { return QDir(Folder).filePath(Name); }

const TFuzzFiles &FuzzFiles()
{
    static QTemporaryDir folder;
    static const TFuzzFiles files = [] {
        TFuzzFiles f;
        f.Folder = folder.path();
        f.Properties = f.Scratch(QStringLiteral("plot.properties"));
        f.Data = f.Scratch(QStringLiteral("plot.data"));
        f.Annotations = f.Scratch(QStringLiteral("plot.annotations"));
        TgXYPlot plot(nullptr);
        plot.SetBounds(0, 0, 400, 300);
        for (int (TgPlotComponent::*add)() :
             {&TgPlotComponent::AddChannel, &TgPlotComponent::AddChannel, &TgPlotComponent::AddXAxis,
              &TgPlotComponent::AddYAxis, &TgPlotComponent::AddDataCursor, &TgPlotComponent::AddAnnotation,
              &TgPlotComponent::AddLimit, &TgPlotComponent::AddLegend, &TgPlotComponent::AddTable,
              &TgPlotComponent::AddToolBar, &TgPlotComponent::AddDataView})
            (plot.*add)();
        // Channel c gets y = (i * (c + 3)) % 17, so at i = 10 channel 0 holds 30 % 17 = 13 and
        // channel 1 holds 40 % 17 = 6.
        for (int c = 0; c < plot.ChannelCount(); ++c)
            for (int i = 0; i < 50; ++i)
                plot.GetChannel(c)->AddXY(i, (i * (c + 3)) % 17);
        plot.SavePropertiesToFile(f.Properties);
        plot.SaveDataToFile(f.Data);
        plot.SaveAnnotationsToFile(f.Annotations);
        plot.AddTranslation(QStringLiteral("Untitled"), QStringLiteral("Ohne Titel"));
        // Only the kind is used here: each kind's path is the folder's file of that name.
        for (const auto &[kind, bytes] : SavedFiles(plot, folder))
            f.OfKind[kind] = folder.filePath(kind);
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        f.OfKind[QStringLiteral("picture")] = f.Scratch(QStringLiteral("picture.png"));
        picture.save(f.OfKind[QStringLiteral("picture")], "PNG");
        Printer()->setOutputFormat(QPrinter::PdfFormat);
        Printer()->setOutputFileName(f.Scratch(QStringLiteral("printed.pdf")));
        return f;
    }();
    return files;
}
