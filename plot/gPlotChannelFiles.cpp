// The channel's configuration, data and log files.
#include "gPlotChannelCustom.h"

#include "Exceptions.h"
#include "Stream.h"
#include "Strings.h"
#include "gPlotComponent.h"
#include "gPlotDataFile.h"
#include "gPlotDataLoad.h"
#include "gPlotDataText.h"
#include "gPlotOwner.h"
#include "gPlotTextFile.h"
#include "gPropertyLines.h"

#include <algorithm>

namespace {

// Written as the "File Type" line on save; on load, a file whose type line is missing or differs
// from this, ignoring case, is refused.
const QString ChannelFileType = QStringLiteral("Plot Channel Config");
// Prefix of every channel property line; the Name line under it is left out on save and removed on
// load, so loading a file never renames the channel.
const QString ChannelPath = QStringLiteral("Channel");

} // namespace

char TgPlotChannelCustom::DataFileSeparator() const
{
    const IgPlotOwner *plot = Plot();
    // Without a plot, values are separated by a tab.
    return plot ? plot->GetDataFileSeparatorChar() : '\t';
}

void TgPlotChannelCustom::CheckAppend(const TgXRuns &X, bool Replacing) const
{
    // When replacing, the current points don't count toward the limit: e.g. 900 points plus runs
    // of 100 and 50 make 1050, which fails against a maximum of 1000.
    std::int64_t count = Replacing ? 0 : Count();
    for (const TgXRun &run : X)
        count += run.Count;
    // Only a channel without a ring buffer is limited in size.
    if (!FData->RingBufferEnabled() && count > MaxDataPoints())
        throw Exception(QStringLiteral("Exceed Maximum List Size"));
    // Every X is checked for being finite only after the size passes; nothing changes here, so
    // callers can check before they append.
    for (const TgXRun &run : X)
        for (int i = 0; i < run.Count; ++i)
            CheckFiniteX(run.X[i]);
}

void TgPlotChannelCustom::SavePropertiesToFile(const QString &FileName)
{
    try {
        TStringList lines;
        lines.Add(QStringLiteral("File Type = ") + ChannelFileType);
        TStringList exclude;
        exclude.Add(ChannelPath + QStringLiteral(".Name"));
        const IgPlotOwner *plot = Plot();
        SavePropertiesToStrings(this, ChannelPath, &lines, plot && plot->DifferentialPropertySave(), &exclude);
        SaveTextFile(FileName, &lines);
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Error Saving Properties - ") + FailureText(e));
    }
}

void TgPlotChannelCustom::LoadPropertiesFromFile(const QString &FileName)
{
    try {
        TStringList file;
        LoadTextFile(FileName, &file);
        TgPropertyLineList lines(&file);
        QString type;
        int typeLine = 0;
        // A file with no type line fails the same way as one of another type.
        if (!lines.Extract(QStringLiteral("File Type"), type, typeLine) ||
            type.compare(ChannelFileType, Qt::CaseInsensitive) != 0)
            throw Exception(QStringLiteral("Incompatible Plot Channel Configuration File Type"));
        lines.RemoveName(ChannelPath, QStringLiteral("Name"));

        // A copy: skipping the channel's lines leaves only foreign lines, which CheckUsed reports
        // with the given message, while the original keeps every line for applying.
        TgPropertyLineList rest = lines;
        rest.Skip(ChannelPath);
        rest.CheckUsed(QStringLiteral("\"%1\" is not a channel property line"));
        // The whole file first goes to a stand-in of this channel (same
        // class, same settings, same logging state): only when every line
        // takes there does this channel change.
        if (auto *plot = dynamic_cast<TgPlotComponent *>(Owner())) {
            // Only a channel owned by a plot component gets this trial; otherwise the lines go
            // straight to this channel.
            std::unique_ptr<TgPlotComponent> staging = plot->CreateStagingPlot();
            TgPlotChannelCustom *standIn = staging->GetChannel(staging->AddChannel());
            TStringList current;
            // The current values and log state are copied first, so each line meets the same rules
            // here as on this channel, such as the log name being locked while logging.
            SavePropertiesToStrings(this, QString(), &current, false, nullptr);
            LoadPropertiesFromStrings(standIn, QString(), &current);
            standIn->FLogFileName = FLogFileName;
            standIn->FLoggingActive = FLoggingActive;
            TgPropertyLineList trial = lines;
            // A failing line throws here, before this channel is touched.
            trial.Apply(standIn, ChannelPath);
        }
        lines.Apply(this, ChannelPath);
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Error Loading Properties - ") + FailureText(e));
    }
}

void TgPlotChannelCustom::SaveDataToFile(const QString &FileName)
{
    WriteChannelDataFile(FileName, this, DataFileSeparator());
}

void TgPlotChannelCustom::LoadDataFromFile(const QString &FileName, bool ClearPreviousData)
{
    try {
        TgPlotDataLoad load(dynamic_cast<TgPlotComponent *>(Owner()));
        TgStagedPoints points = ReadChannelDataFile(FileName);
        // Everything the points could be refused for is checked before the
        // channel loses or gains one.
        points.CheckInto(this, ClearPreviousData);
        // Held before Run, so the move happens inside the hold.
        load.Hold(this, ClearPreviousData, true);
        // The axes' tracking raises their range handlers.
        if (!load.Run([&] { points.MoveTo(this, true, true); }))
            return;
        load.Commit();
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("Error Loading Data - ") + FailureText(e));
    }
}

void TgPlotChannelCustom::SetLogFileName(const QString &Value)
{
    // An unchanged name is accepted even while logging.
    if (Value == FLogFileName)
        return;
    if (FLoggingActive)
        throw Exception(TranslateText(QStringLiteral("Log File Name can not be changed while logging is active.")));
    ChangeString(FLogFileName, Value, &TgPlotObject::DoChange);
}

void TgPlotChannelCustom::LogActivate(bool Append)
{
    if (FLogFileName.trimmed().isEmpty())
        throw Exception(QStringLiteral("Log File Name not Defined"));
    if (FLoggingActive)
        throw Exception(QStringLiteral("Logging Already Active"));
    const char separator = DataFileSeparator();
    // Only opens the file and drops the stream, so a file that can't be opened or created fails
    // before logging starts; without Append it is created anew.
    TFileStream(FLogFileName, Append ? fmOpenReadWrite : fmCreate);
    if (Append) {
        CheckTextLogToAppend(ReadTextFileHead(FLogFileName), separator, "channel");
        // Every line a point, as the log writes them: lines appended to a
        // file of another kind would damage it.
        try {
            ReadChannelDataFile(FLogFileName);
        } catch (const std::exception &e) {
            throw Exception(QStringLiteral("The log file is no channel log: ") + FailureText(e));
        }
    }
    // State is set only after every check has passed.
    FLoggingActive = true;
    FLogPoints.clear();
    // The separator is fixed at activation; later changes to the plot's separator don't reach this
    // log.
    FLogSeparator = separator;
}

void TgPlotChannelCustom::LogDeactivate()
{
    if (!FLoggingActive)
        throw Exception(QStringLiteral("Logging not Active"));
    // Logging is off even if the flush below throws.
    FLoggingActive = false;
    if (!FLogPoints.empty())
        FlushLog();
}

void TgPlotChannelCustom::FlushLog()
{
    // Nothing is opened when no points are buffered.
    if (!FLogPoints.empty()) {
        const char separator = FLogSeparator;
        std::string bytes;
        char number[DataNumberMaxLength];
        for (const auto &[x, y] : FLogPoints) {
            // FormatDataNumber returns the length written, and the buffer is reused for y.
            std::string line(number, FormatDataNumber(x, number));
            line += separator;
            line.append(number, FormatDataNumber(y, number));
            // Each line is cut to 255 characters before its CRLF, e.g. "1.5", the separator,
            // "2.25", CRLF.
            line.resize(std::min<size_t>(line.size(), 255));
            bytes += line;
            bytes += "\r\n";
        }
        // Opened read-write and sought to the end, so points are appended to the file LogActivate
        // prepared.
        TFileStream file(FLogFileName, fmOpenReadWrite);
        file.Seek(0, soEnd);
        file.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    }
    // Reached only after a successful write, so points stay buffered when the write throws.
    FLogPoints.clear();
}
