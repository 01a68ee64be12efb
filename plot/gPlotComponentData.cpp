// The plot's data and annotation files.
#include "gPlotComponent.h"

#include "FloatFormat.h"
#include "QuotedField.h"
#include "Strings.h"
#include "gPlotAnnotation.h"
#include "gPlotChannelCustom.h"
#include "gPlotDataFile.h"
#include "gPlotDataLoad.h"
#include "gPlotTextFile.h"
#include "gPropertyLines.h"

namespace {

const QString AnnotationPath = QStringLiteral("Annotation");
constexpr long long MaxAnnotations = 100000;

// Adds Count annotations to Plot, each with its lines; Lines is used up and
// must hold nothing else. False when a handler (a removal's, an insertion's
// or a coordinate's) freed the plot: nothing of it is touched after that.
bool ApplyAnnotations(TgPlotComponent *Plot, int Count, TgPropertyLineList Lines)
{
    if (!Plot->Outlives([Plot] { Plot->RemoveAllAnnotations(); }))
        return false;
    for (int i = 0; i < Count; ++i) {
        int index = -1;
        if (!Plot->Outlives([&] { index = Plot->AddAnnotation(); }))
            return false;
        const QString path = AnnotationPath + QString::number(i);
        if (index < 0) {
            Lines.Skip(path); // its insertion handler freed it
            continue;
        }
        // A coordinate's handler may free the annotation, or the plot with it.
        TgPlotAnnotation *annotation = Plot->GetAnnotation(index);
        const auto outlives = [annotation](const std::function<void()> &Write) { return annotation->Outlives(Write); };
        bool annotationStays = true;
        if (!Plot->Outlives([&] { annotationStays = Lines.Apply(annotation, path, outlives); }))
            return false;
        if (!annotationStays)
            Lines.Skip(path);
    }
    Lines.CheckUsed(QStringLiteral("\"%1\" belongs to none of the file's annotations"));
    return true;
}

} // namespace

void TgPlotComponent::SaveDataToFile(const QString &FileName)
{
    try {
        std::vector<const TgPlotChannelCustom *> channels;
        for (int i = 0; i < ChannelCount(); ++i)
            channels.push_back(GetChannel(i));
        if (FDataFileFormat == ipdffCompactInterval)
            WritePlotCompactData(FileName, channels);
        else
            WritePlotTextData(FileName, channels, GetDataFileSeparatorChar());
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Error Saving Data - ") + FailureText(e));
    }
    FLastDataFileName = FileName;
    if (OnAfterSaveData)
        OnAfterSaveData(this);
}

void TgPlotComponent::LoadDataFromFile(const QString &FileName, bool ClearPreviousData)
{
    try {
        TgPlotDataLoad load(this);
        std::vector<TgStagedPoints> staged = ReadPlotDataFile(FileName, ChannelCount());
        for (size_t c = 0; c < staged.size(); ++c)
            staged[c].CheckInto(GetChannel(static_cast<int>(c)), ClearPreviousData);
        if (ClearPreviousData) {
            load.EndPlotLogging();
            FMasterManager->ResetAxesAlign();
        }
        // Replacing, every channel loses its points; adding, those the file
        // fills keep theirs. The channels stay while the load runs.
        std::vector<TgPlotChannelCustom *> channels;
        for (size_t c = 0; c < staged.size(); ++c) {
            channels.push_back(GetChannel(static_cast<int>(c)));
            if (ClearPreviousData || staged[c].Count() > 0)
                load.Hold(channels.back(), ClearPreviousData);
        }
        // The axes' tracking raises their range handlers. Each staged block
        // goes as soon as the channel holds its points.
        for (size_t c = 0; c < staged.size(); ++c)
            if (!load.Run([&] { staged[c].MoveTo(channels[c], false, true); }))
                return;
        load.Commit();
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Error Loading Data - ") + FailureText(e));
    }
    // The load has ended (its update closed): what the handler does is its own.
    FLastDataFileName = FileName;
    if (OnAfterLoadData)
        OnAfterLoadData(this);
}

void TgPlotComponent::SaveAnnotationsToFile(const QString &FileName)
{
    try {
        TStringList lines;
        lines.Add(QStringLiteral("AnnotationCount = ") + QString::number(AnnotationCount()));
        for (int i = 0; i < AnnotationCount(); ++i)
            SavePropertiesToStrings(GetAnnotation(i), AnnotationPath + QString::number(i), &lines, true, nullptr);
        SaveTextFile(FileName, &lines);
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Error Saving Annotations - ") + FailureText(e));
    }
}

void TgPlotComponent::LoadAnnotationsFromFile(const QString &FileName)
{
    try {
        TStringList file;
        LoadTextFile(FileName, &file);
        TgPropertyLineList lines(&file);
        QString value;
        int line = 0;
        long long count = 0;
        // Every annotation file names its count: without it the file is of
        // another kind, and would remove every annotation.
        if (!lines.Extract(QStringLiteral("AnnotationCount"), value, line))
            throw Exception(QStringLiteral("The file holds no \"AnnotationCount\" line: it is no annotation file"));
        if (!TryStrToInt64(value, count))
            ThrowLineError(line, QStringLiteral("'%1' is not a valid integer value").arg(QuotedField(value)));
        if (count < 0 || count > MaxAnnotations)
            ThrowLineError(line,
                           QStringLiteral("AnnotationCount %1 is out of range (0 to %2)").arg(count).arg(MaxAnnotations));
        ApplyAnnotations(CreateStagingPlot().get(), static_cast<int>(count), lines);
        TgPlotUpdate update(this);
        if (!ApplyAnnotations(this, static_cast<int>(count), lines))
            update.PlotGone();
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Error Loading Annotations - ") + FailureText(e));
    }
}
