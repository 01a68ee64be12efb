// The plot's log file, AddDataArray, TransferChannelData and ClearAllData.
#include "gPlotComponent.h"

#include "Exceptions.h"
#include "Stream.h"
#include "gPlotChannel.h"
#include "gPlotDataFile.h"
#include "gPlotDataText.h"
#include "gPlotMasterManager.h"
#include "gPlotTextFile.h"
#include "gXYPlotChannel.h"

#include <QtEndian>
#include <algorithm>

namespace {

enum : std::uint8_t { NoPoint, PlainPoint, NullPoint, EmptyPoint };

const char CompactHeader[] = "Compact Interval\r\n";

[[noreturn]] void DimensionError()
{
    throw Exception(QStringLiteral("Data Array must be 1 or 2 Dimensions"));
}

bool IsList(const QVariant &V)
{
    return V.metaType().id() == QMetaType::QVariantList;
}

double ToDouble(const QVariant &V)
{
    bool ok = false;
    const double v = V.toDouble(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("Could not convert variant to Double"));
    return v;
}

// The first of a log row's cells up to Cell that holds a point at Cell's X.
template <class C>
size_t FirstAtX(const C *Cells, size_t Cell)
{
    size_t c = 0;
    while (Cells[c].Kind == NoPoint || Cells[c].X != Cells[Cell].X)
        ++c;
    return c;
}

// The bytes of a compact log's first Rows rows.
std::int64_t CompactRowBytes(std::int64_t Rows, int Channels)
{
    return std::min<std::int64_t>(Rows, 2) * 8 * Channels + std::max<std::int64_t>(Rows - 2, 0) * 4 * Channels;
}

std::string CompactLogHeader(int Channels)
{
    return CompactHeader + std::to_string(Channels) + "\r\n";
}

// The rows a compact log already holds (rows 0 and 1 carry X as well), with
// the X those rows hold for each channel. Its header must be that of a log
// of Channels channels, and it must end with a whole row and hold no end
// marker: rows appended after a piece of one would be read a piece out of
// step, and rows after a marker not at all.
std::int64_t CompactLogRows(TStream &File, int Channels, std::vector<TgCompactX> &X)
{
    const QByteArray bytes = File.ReadAll();
    const qsizetype counted = qsizetype(sizeof CompactHeader - 1);
    const qsizetype countEnd = bytes.indexOf("\r\n", counted);
    int held = 0;
    if (!bytes.startsWith(CompactHeader) || countEnd < 0 ||
        !ParseDataCount(std::string_view(bytes.constData() + counted, std::size_t(countEnd - counted)), held))
        throw Exception(QStringLiteral("The log file does not start with the \"Compact Interval\" line and the "
                                       "channel count line as a log writes them"));
    if (held != Channels)
        throw Exception(QStringLiteral("The log file holds %1 channels, and the plot logs %2").arg(held).arg(Channels));
    if (Channels == 0)
        return 0;
    const std::int64_t start = countEnd + 2, body = bytes.size() - start, wide = 8LL * Channels,
                       narrow = 4LL * Channels;
    const std::int64_t rows = body <= 2 * wide ? body / wide : 2 + (body - 2 * wide) / narrow;
    const std::int64_t whole = CompactRowBytes(rows, Channels);
    if (whole != body)
        throw Exception(QStringLiteral("The log file does not end with a whole row: %1 bytes after %2 belong to "
                                       "no row, and rows appended after them would not read back")
                            .arg(body - whole)
                            .arg(rows > 0 ? QStringLiteral("row %1").arg(rows) : QStringLiteral("the header")));
    for (std::int64_t at = 0; at < body; at += 4) {
        if (qFromLittleEndian<float>(bytes.constData() + start + at) > 1.5e38f) {
            const std::int64_t row = at < 2 * wide ? at / wide : 2 + (at - 2 * wide) / narrow;
            throw Exception(QStringLiteral("The log file ends at row %1 with the end marker of a data file: rows "
                                           "appended after it would not read back")
                                .arg(row + 1));
        }
    }
    for (std::int64_t r = 0; r < std::min<std::int64_t>(rows, 2); ++r)
        for (int c = 0; c < Channels; ++c)
            X[size_t(c)].HoldSingle(r, qFromLittleEndian<float>(bytes.constData() + start + r * wide + 8 * c));
    return rows;
}

// Raises unless rows appended to the log file FileName read back: it must
// be a log of the plot's form, and in the compact form one of Channels
// channels (see CompactLogRows), whose rows it gives with their X; a text
// log must have Separator columns, Channels channels and a last line ended.
std::int64_t LogRowsToAppendTo(const QString &FileName, bool Compact, char Separator, int Channels,
                               std::vector<TgCompactX> &X)
{
    TFileStream file(FileName, fmOpenReadWrite);
    const TgTextFileHead head = ReadTextFileHead(FileName);
    const bool compact = SameWord(head.Header, "Compact Interval");
    if (!compact && head.LogChannels < 0)
        throw Exception(QStringLiteral("The log file is not a log: its first line is neither \"Compact Interval\" "
                                       "nor \"(X)\" followed by a \"(Y)\" field per channel"));
    if (compact != Compact)
        throw Exception(compact ? QStringLiteral("The log file is a Compact Interval log, and the plot logs text")
                                : QStringLiteral("The log file is a text log, and the plot logs in the Compact "
                                                 "Interval form"));
    if (Compact)
        return CompactLogRows(file, Channels, X);
    CheckTextLogToAppend(head, Separator, "plot");
    if (head.LogChannels != Channels)
        throw Exception(QStringLiteral("The log file holds %1 channels, and the plot logs %2")
                            .arg(head.LogChannels)
                            .arg(Channels));
    // Rows appended after a row that does not read back would be lost with
    // it: every later load of the log would fail.
    try {
        CheckPlotDataFile(FileName, Channels);
    } catch (const std::exception &e) {
        throw Exception(QStringLiteral("The log file holds a row that does not read back: ") + FailureText(e));
    }
    return 0;
}

} // namespace

void TgPlotComponent::LogActivate(bool Append)
{
    if (FLogFileName.trimmed().isEmpty())
        throw Exception(QStringLiteral("Log File Name not Defined"));
    if (FLoggingActive)
        throw Exception(QStringLiteral("Logging Already Active"));
    const int channels = ChannelCount();
    std::int64_t rows = 0;
    std::vector<TgCompactX> x(static_cast<size_t>(channels));
    if (Append) {
        rows = LogRowsToAppendTo(FLogFileName, FDataFileFormat == ipdffCompactInterval, GetDataFileSeparatorChar(),
                                 channels, x);
    } else {
        std::string header;
        if (FDataFileFormat == ipdffCompactInterval) {
            header = CompactLogHeader(channels);
        } else {
            QString text = QStringLiteral("(X)");
            for (int c = 0; c < channels; ++c)
                text += QLatin1Char(GetDataFileSeparatorChar()) +
                        DataFileHeaderTitle(GetChannel(c), GetDataFileSeparatorChar()) + QStringLiteral("(Y)");
            header = text.toStdString() + "\r\n";
        }
        TFileStream file(FLogFileName, fmCreate);
        file.WriteBuffer(header.data(), std::int64_t(header.size()));
    }
    FLoggingActive = true;
    FLogChannels = channels;
    FLogRowsWritten = rows;
    FLogX = std::move(x);
    FLogRefusedFrom = -1;
    FLogRowX.clear();
    FLogCells.clear();
}

void TgPlotComponent::LogDeactivate()
{
    if (!FLoggingActive)
        throw Exception(QStringLiteral("Logging not Active"));
    FLoggingActive = false;
    FlushLog();
}

QString TgPlotComponent::BufferLogRow(double X, int Width)
{
    const bool compact = FDataFileFormat == ipdffCompactInterval;
    if (compact && FLogRefusedFrom >= 0)
        return QStringLiteral("Row %1 was refused, and the Compact Interval form cannot skip a row: no row is logged "
                              "until logging restarts")
            .arg(FLogRefusedFrom + 1);
    const size_t first = FLogCells.size();
    for (int c = 0; c < FLogChannels; ++c) {
        TgLogCell cell{0, 0, NoPoint};
        if (c < Width && c < ChannelCount() && GetChannel(c)->Count() > 0) {
            const TgPlotChannelCustom *channel = GetChannel(c);
            bool empty, null;
            channel->GetXYEmptyNull(channel->Count() - 1, cell.X, cell.Y, empty, null);
            cell.Kind = null ? NullPoint : empty ? EmptyPoint : PlainPoint;
        }
        FLogCells.push_back(cell);
    }
    if (compact) {
        // The file's row is checked whole before the first two fix each
        // channel's X, so that a refused row leaves no trace.
        const std::int64_t row = FLogRowsWritten + std::int64_t(FLogRowX.size());
        for (size_t c = 0; c < size_t(FLogChannels); ++c) {
            const TgLogCell &cell = FLogCells[first + c];
            const TgCompactRefusal refusal =
                cell.Kind == NoPoint ? TgCompactRefusal() : FLogX[c].Check(row, cell.X, cell.Y);
            if (refusal) {
                FLogCells.resize(first);
                FLogRefusedFrom = refusal.From;
                ForgetLogRowsFrom(refusal.From);
                return CompactRefusal(GetChannel(int(c)), c, refusal.Why);
            }
        }
        for (size_t c = 0; c < size_t(FLogChannels); ++c) {
            const TgLogCell &cell = FLogCells[first + c];
            FLogX[c].Take(row, cell.Kind == NoPoint ? CompactNoPoint : cell.X);
        }
    }
    FLogRowX.push_back(X);
    return {};
}

void TgPlotComponent::ForgetLogRowsFrom(std::int64_t Row)
{
    if (Row >= FLogRowsWritten) {
        const size_t kept = size_t(Row - FLogRowsWritten);
        if (kept < FLogRowX.size()) {
            FLogRowX.resize(kept);
            FLogCells.resize(kept * size_t(FLogChannels));
        }
        return;
    }
    FLogRowX.clear();
    FLogCells.clear();
    TFileStream file(FLogFileName, fmOpenReadWrite);
    file.SetSize(std::int64_t(CompactLogHeader(FLogChannels).size()) + CompactRowBytes(Row, FLogChannels));
    FLogRowsWritten = Row;
}

void TgPlotComponent::FlushLog()
{
    const size_t rows = FLogRowX.size();
    if (rows == 0)
        return;
    std::string bytes;
    char number[DataNumberMaxLength];
    const size_t width = static_cast<size_t>(FLogChannels);
    for (size_t r = 0; r < rows; ++r) {
        const TgLogCell *cells = FLogCells.data() + r * width;
        if (FDataFileFormat == ipdffCompactInterval) {
            const bool withX = FLogRowsWritten + std::int64_t(r) < 2;
            for (size_t c = 0; c < width; ++c) {
                const bool held = cells[c].Kind != NoPoint;
                if (withX)
                    AppendCompactValue(bytes, held ? cells[c].X : CompactNoPoint);
                AppendCompactValue(bytes, held ? cells[c].Y : CompactNoPoint);
            }
            continue;
        }
        // A line holds one X: a row whose channels took their points at
        // different X (each steps from its own last X in a two-dimensional
        // array) goes out as a line per X, in the order the channels show
        // them, each channel's field on the line of its X and empty on the
        // others.
        size_t lead = 0; // the first channel of the line's X
        while (lead < width && cells[lead].Kind == NoPoint)
            ++lead;
        do {
            const double x = lead < width ? cells[lead].X : FLogRowX[r];
            bytes.append(number, FormatDataNumber(x, number));
            size_t next = width;
            for (size_t c = 0; c < width; ++c) {
                bytes += GetDataFileSeparatorChar();
                if (cells[c].Kind == NoPoint)
                    continue;
                if (cells[c].X != x) {
                    if (c > lead && next == width && FirstAtX(cells, c) == c)
                        next = c;
                    continue;
                }
                switch (cells[c].Kind) {
                case NullPoint: bytes += "Null"; break;
                case EmptyPoint: bytes += "Empty"; break;
                default: bytes.append(number, FormatDataNumber(cells[c].Y, number));
                }
            }
            bytes += "\r\n";
            lead = next;
        } while (lead < width);
    }
    TFileStream file(FLogFileName, fmOpenReadWrite);
    file.Seek(0, soEnd);
    file.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    FLogRowsWritten += std::int64_t(rows);
    FLogRowX.clear();
    FLogCells.clear();
}

void TgPlotComponent::AddDataArray(double XValue, const QVariant &Data)
{
    // The shape and every value first: nothing is added from a bad array.
    if (!IsList(Data))
        DimensionError();
    const QVariantList outer = Data.toList();
    int lists = 0;
    for (const QVariant &v : outer)
        lists += IsList(v) ? 1 : 0;
    const bool twoD = lists > 0;
    if (twoD && lists != outer.size())
        DimensionError();
    std::vector<std::vector<double>> values; // per channel
    for (const QVariant &v : outer) {
        std::vector<double> channel;
        if (twoD) {
            const QVariantList inner = v.toList();
            if (inner.size() != outer.front().toList().size())
                DimensionError(); // rows of different lengths are no array
            for (const QVariant &e : inner) {
                if (IsList(e))
                    DimensionError();
                channel.push_back(ToDouble(e));
            }
        } else {
            channel.push_back(ToDouble(v));
        }
        values.push_back(std::move(channel));
    }
    if (static_cast<int>(values.size()) > ChannelCount())
        throw Exception(QStringLiteral("Data Array holds values for %1 channels, the plot has %2")
                            .arg(values.size())
                            .arg(ChannelCount()));
    const int points = values.empty() ? 0 : static_cast<int>(values.front().size());
    const int width = static_cast<int>(values.size());
    for (int c = 0; c < width; ++c) {
        const TgPlotChannelCustom *channel = GetChannel(c);
        std::vector<double> xs;
        double x = twoD ? (channel->Count() > 0 ? channel->XLast() + XValue : 0.0) : XValue;
        for (int j = 0; j < points; ++j, x += XValue)
            xs.push_back(x);
        channel->CheckAppend({{xs.data(), points}});
    }

    QString refused; // the first row the log refuses: every point is added all the same
    // Each point's tracking raises the axes' range handlers, which may free
    // the plot: the array ends there.
    if (!twoD) {
        for (int c = 0; c < width; ++c) {
            TgPlotChannelCustom *channel = GetChannel(c);
            const double v = values[size_t(c)][0];
            const bool null = IsNullValue(v), empty = !null && IsEmptyValue(v);
            auto *xy = dynamic_cast<TgXYPlotChannel *>(channel);
            const bool lived = Outlives([&] {
                if (!null && !empty)
                    channel->AddXY(XValue, v);
                else if (xy)
                    null ? xy->AddNull() : xy->AddEmpty();
                else
                    channel->AddXYFlags(XValue, 0, null, empty);
            });
            if (!lived)
                return;
        }
        if (FLoggingActive && width > 0)
            refused = BufferLogRow(XValue, width);
    } else {
        for (int j = 0; j < points; ++j) {
            double rowX = XValue;
            for (int c = 0; c < width; ++c) {
                TgPlotChannelCustom *channel = GetChannel(c);
                const double x = channel->Count() > 0 ? channel->XLast() + XValue : 0.0;
                if (!Outlives([&] { channel->AddXY(x, values[size_t(c)][size_t(j)]); }))
                    return;
                if (c == 0)
                    rowX = x;
            }
            if (FLoggingActive) {
                const QString off = BufferLogRow(rowX, width);
                if (refused.isEmpty())
                    refused = off;
            }
        }
    }
    if (FLoggingActive && LogBufferCount() >= FLogBufferSize)
        FlushLog();
    if (!refused.isEmpty())
        throw Exception(QStringLiteral("Error Logging Data - ") + refused);
}

void TgPlotComponent::TransferChannelData(int SourceChannelIndex, int DestinationChannelIndex, int StartIndex,
                                          int StopIndex)
{
    if (StartIndex < 0)
        throw Exception(QStringLiteral("Start Index Must be 0 or Greater"));
    const TgPlotChannelCustom *source = GetChannel(SourceChannelIndex);
    TgPlotChannelCustom *destination = GetChannel(DestinationChannelIndex);
    if (StopIndex > source->Count() - 1)
        throw Exception(QStringLiteral("StopIndex Must Out Of Range"));
    if (StopIndex < StartIndex)
        return;
    // Read whole first: a channel may be copied onto itself.
    TgStagedPoints points;
    for (int i = StartIndex; i <= StopIndex; ++i) {
        double x, y;
        bool empty, null;
        source->GetXYEmptyNull(i, x, y, empty, null);
        points.Add(x, y, null ? TgStagedPoints::Null : empty ? TgStagedPoints::Empty : TgStagedPoints::Plain);
    }
    points.CheckInto(destination);
    points.MoveTo(destination, false);
}

void TgPlotComponent::ClearAllData()
{
    if (FLoggingActive)
        LogDeactivate();
    FMasterManager->ClearAllData();
}
