// Writing the channels' and the plot's data files, each whole or not at all.
#include "gPlotDataFile.h"

#include "Exceptions.h"
#include "Stream.h"
#include "gPlotChannelCustom.h"
#include "gPlotDataText.h"
#include "gPlotTextFile.h"

#include <QLocale>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int BlockSize = 512;

// How far from its X a compact row may come back, in parts of its series'
// interval: close enough that no row comes back nearer another row's X.
constexpr double IntervalPart = 0.1;

void AppendNumber(TgBlockWriter &Out, double Value)
{
    Out.Commit(FormatDataNumber(Value, Out.Reserve(DataNumberMaxLength)));
}

// A channel's points read a block at a time (cheapest in index order).
class TgPointBlocks {
public:
    explicit TgPointBlocks(const TgPlotChannelCustom *Channel) : FChannel(Channel) {}
    // Point Index; none past the last point.
    const TgPlotDataCustomList::XYEmptyNull *At(int Index)
    {
        if (Index >= FChannel->Count())
            return nullptr;
        if (Index < FFirst || Index >= FFirst + FLength) {
            FFirst = Index;
            FLength = std::min(BlockSize, FChannel->Count() - Index);
            FChannel->Data().GetXYEmptyNullBlock(FFirst, FLength, FBlock);
        }
        return &FBlock[Index - FFirst];
    }

private:
    const TgPlotChannelCustom *FChannel;
    TgPlotDataCustomList::XYEmptyNull FBlock[BlockSize];
    int FFirst = 0, FLength = 0;
};

std::vector<TgPointBlocks> BlocksOf(const std::vector<const TgPlotChannelCustom *> &Channels)
{
    std::vector<TgPointBlocks> points;
    points.reserve(Channels.size());
    for (const TgPlotChannelCustom *c : Channels)
        points.emplace_back(c);
    return points;
}

int LargestCount(const std::vector<const TgPlotChannelCustom *> &Channels)
{
    int largest = 0;
    for (const TgPlotChannelCustom *c : Channels)
        largest = std::max(largest, c->Count());
    return largest;
}

float Single(double Value)
{
    return static_cast<float>(Value);
}

QString Number(double Value)
{
    return QString::number(Value, 'g', QLocale::FloatingPointShortest);
}

// Raises when the compact form cannot give the channels' points back, for
// the first row it refuses, as the log would refuse it: row after row, every
// channel in its row.
void CheckCompact(const std::vector<const TgPlotChannelCustom *> &Channels)
{
    std::vector<TgPointBlocks> points = BlocksOf(Channels);
    std::vector<TgCompactX> xs(Channels.size());
    const int rows = LargestCount(Channels);
    for (int r = 0; r < rows; ++r) {
        for (size_t c = 0; c < Channels.size(); ++c) {
            const TgPlotDataCustomList::XYEmptyNull *p = points[c].At(r);
            if (p) {
                if (const TgCompactRefusal refusal = xs[c].Check(r, p->X, p->Y))
                    throw Exception(CompactRefusal(Channels[c], c, refusal.Why));
            }
            xs[c].Take(r, p ? p->X : CompactNoPoint);
        }
    }
}

} // namespace

QString DataFileTitle(const TgPlotChannelCustom *Channel)
{
    return Channel->TitleText().trimmed().isEmpty() ? Channel->Name() : Channel->TitleText();
}

QString DataFileHeaderTitle(const TgPlotChannelCustom *Channel, char Separator)
{
    QString title = DataFileTitle(Channel);
    for (QChar &c : title)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
        else if (c == u',' && Separator == ',')
            c = u';';
    return title;
}

void AppendSingle(std::string &Out, double Value)
{
    float f = Single(Value);
    quint32 bits;
    std::memcpy(&bits, &f, 4);
    bits = qToLittleEndian(bits);
    Out.append(reinterpret_cast<const char *>(&bits), 4);
}

// Its reader takes singles from 9E37 up (and NaN) for "no point" and above
// 1.5E38 for the end, and no single holds a finite value beyond 3.4E38.
bool CompactHolds(double Value)
{
    const float f = Single(Value);
    return f < 9e37f && (std::isfinite(f) || !std::isfinite(Value));
}

double CompactSingle(double Value)
{
    return CompactHolds(Value) ? double(Single(Value)) : CompactNoPoint;
}

void AppendCompactValue(std::string &Out, double Value)
{
    AppendSingle(Out, CompactSingle(Value));
}

QString CompactRange(std::int64_t Row, double Value)
{
    if (CompactHolds(Value))
        return {};
    return QStringLiteral("row %1 holds the value %2 (the form holds values from -3.4E38 to below 9E37)")
        .arg(Row + 1)
        .arg(Number(Value));
}

QString CompactRefusal(const TgPlotChannelCustom *Channel, size_t Index, const QString &Why)
{
    return QStringLiteral("Channel %1 (%2): %3, which the Compact Interval form cannot hold")
        .arg(Index)
        .arg(DataFileTitle(Channel), Why);
}

void TgCompactX::Set(std::int64_t Row, double X)
{
    const bool held = CompactHolds(X);
    (Row == 0 ? FX0 : FX1) = held ? double(Single(X)) : CompactNoPoint;
    (Row == 0 ? FTrue0 : FTrue1) = held ? X : CompactNoPoint;
}

void TgCompactX::HoldSingle(std::int64_t Row, double Single)
{
    Set(Row, Single);
    if (Row == 0)
        FKnown = false;
}

double TgCompactX::At(std::int64_t Row) const
{
    if (Counted())
        return FX0 + double(Row) * (FX1 - FX0);
    return FX0 < 9e37 ? FX0 : 0.0;
}

TgCompactRefusal TgCompactX::Check(std::int64_t Row, double X, double Y) const
{
    if (TgCompactRefusal refusal = CheckX(Row, X))
        return refusal;
    return {CompactRange(Row, Y), Row};
}

TgCompactRefusal TgCompactX::CheckX(std::int64_t Row, double X) const
{
    const QString range = CompactRange(Row, X);
    if (!range.isEmpty() || Row == 0)
        return {range, Row};
    if (Row == 1) {
        // Without an interval every row comes back at row 0's single.
        if (FX0 >= 9e37 || X == FTrue0)
            return {};
        const double within = std::fabs(X - FTrue0) * IntervalPart;
        for (const auto &[row, x] : {std::pair<int, double>{0, FTrue0}, {1, X}}) {
            const double given = double(Single(x));
            if (std::fabs(given - x) > within)
                return {QStringLiteral("X-Values are too close together for their size (row %1 is at X %2, which the "
                                       "form gives back as %3, more than a tenth of the interval %4 away)")
                            .arg(row + 1)
                            .arg(Number(x), Number(given), QString::number(X - FTrue0, 'g', 6)),
                        row};
        }
        return {};
    }
    const double given = At(Row);
    bool there;
    if (Interval())
        // The interval the file holds, which an append reads as it stands.
        there = std::fabs(X - given) <= std::fabs(FX1 - FX0) * IntervalPart;
    else if (FX0 >= 9e37)
        there = X == 0.0;
    else // the one X of the series, or, known only as a single, what gives it back
        there = FKnown ? X == FTrue0 : double(Single(X)) == FX0;
    if (!there)
        return {QStringLiteral("X-Values are not evenly spaced (%1)").arg(Place(Row, X)), Row};
    if (!(given < 9e37)) // the reader takes such an X for no point
        return {QStringLiteral("X-Values run out of the form's range (%1, and the form holds values from -3.4E38 to "
                               "below 9E37)")
                    .arg(Place(Row, X)),
                Row};
    return {};
}

void TgCompactX::Take(std::int64_t Row, double X)
{
    if (Row < 2) {
        Set(Row, X);
        if (Row == 0 || CompactHolds(X))
            FKnown = true;
    } else if (!FKnown && !Interval() && FX0 < 9e37 && X < 9e37) {
        // The one X of the series, which the single gave back: from here on exactly.
        FTrue0 = X;
        if (FX1 < 9e37)
            FTrue1 = X;
        FKnown = true;
    }
}

// "row <n> is at X <X>, where" the form puts it, or why it counts no X.
QString TgCompactX::Place(std::int64_t Row, double X) const
{
    const QString where = Counted() ? QStringLiteral("the interval %1 from X %2 puts it at %3")
                                          .arg(Number(FX1 - FX0), Number(FX0), Number(At(Row)))
                                    : QStringLiteral("row %1 holds no X to count from").arg(FX0 < 9e37 ? 2 : 1);
    return QStringLiteral("row %1 is at X %2, where %3").arg(Row + 1).arg(Number(X), where);
}

void WriteChannelDataFile(const QString &FileName, const TgPlotChannelCustom *Channel, char Separator)
{
    TAtomicFileStream file(FileName);
    TgBlockWriter out(&file);
    TgPointBlocks points(Channel);
    for (int i = 0; i < Channel->Count(); ++i) {
        const TgPlotDataCustomList::XYEmptyNull &p = *points.At(i);
        if (p.Empty)
            continue;
        AppendNumber(out, p.X);
        out.Append(Separator);
        if (p.Null)
            out.Append("Null");
        else
            AppendNumber(out, p.Y);
        out.Append("\r\n");
    }
    out.Flush();
    file.Commit();
}

void WritePlotTextData(const QString &FileName, const std::vector<const TgPlotChannelCustom *> &Channels,
                       char Separator)
{
    TAtomicFileStream file(FileName);
    TgBlockWriter out(&file);
    QString header;
    for (size_t c = 0; c < Channels.size(); ++c) {
        const QString title = DataFileHeaderTitle(Channels[c], Separator);
        if (c > 0)
            header += QLatin1Char(Separator);
        header += title + QStringLiteral("(X)") + QLatin1Char(Separator) + title + QStringLiteral("(Y)");
    }
    // Readers take a header that starts with "(X)" for a log's: a first
    // title that starts so (a title "(x)") is set off by a blank.
    if (header.left(3).compare(QLatin1String("(X)"), Qt::CaseInsensitive) == 0)
        header.prepend(u' ');
    const QByteArray head = header.toUtf8();
    out.Append(std::string_view(head.constData(), static_cast<size_t>(head.size())));
    out.Append("\r\n");
    std::vector<TgPointBlocks> points = BlocksOf(Channels);
    const int rows = LargestCount(Channels);
    for (int r = 0; r < rows; ++r) {
        for (size_t c = 0; c < points.size(); ++c) {
            if (c > 0)
                out.Append(Separator);
            const TgPlotDataCustomList::XYEmptyNull *p = points[c].At(r);
            if (!p) {
                out.Append(Separator);
                continue;
            }
            AppendNumber(out, p->X);
            out.Append(Separator);
            if (p->Null)
                out.Append("Null");
            else if (p->Empty)
                out.Append("Empty");
            else
                AppendNumber(out, p->Y);
        }
        out.Append("\r\n");
    }
    out.Flush();
    file.Commit();
}

void WritePlotCompactData(const QString &FileName, const std::vector<const TgPlotChannelCustom *> &Channels)
{
    CheckCompact(Channels);
    TAtomicFileStream file(FileName);
    TgBlockWriter out(&file);
    out.Append("Compact Interval\r\n");
    out.Append(std::to_string(Channels.size()));
    out.Append("\r\n");
    std::vector<TgPointBlocks> points = BlocksOf(Channels);
    const int rows = LargestCount(Channels);
    std::string row;
    for (int r = 0; r < rows; ++r) {
        row.clear();
        for (TgPointBlocks &channel : points) {
            const TgPlotDataCustomList::XYEmptyNull *p = channel.At(r);
            if (r < 2)
                AppendCompactValue(row, p ? p->X : CompactNoPoint);
            AppendCompactValue(row, p ? p->Y : CompactNoPoint);
        }
        out.Append(row);
    }
    std::string end;
    AppendSingle(end, 2e38);
    out.Append(end);
    out.Flush();
    file.Commit();
}
