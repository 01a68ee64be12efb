// Reading the channels' and the plot's data and log files into staged points,
// and the head of a text log that lines are to be appended to.
#include "gPlotDataFile.h"

#include "Exceptions.h"
#include "QuotedField.h"
#include "gPlotChannelCustom.h"
#include "gPlotDataText.h"
#include "gPlotTextFile.h"

#include <QtEndian>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

namespace {

[[noreturn]] void Fail(int Line, const QString &Message)
{
    throw Exception(QStringLiteral("Line %1: %2").arg(Line).arg(Message));
}

// The lines of a text data or log file that hold more than blanks and TABs:
// editors leave blank lines anywhere, and they hold no point. Number() stays
// the line's number in the file.
class TgDataLines {
public:
    explicit TgDataLines(const QString &FileName) : FReader(FileName) {}
    bool Next(std::string_view &Line)
    {
        while (FReader.NextLine(Line))
            if (!IsBlankLine(Line))
                return true;
        return false;
    }
    int Number() const { return FReader.LineNumber(); }
    TgLineReader &Reader() { return FReader; }
    // Bytes of the file's lines as a message quotes them (QuotedField): no
    // more of a long field is decoded than its start.
    QString Shown(std::string_view Bytes) { return QuotedField(FReader.Text(Bytes.substr(0, QuotedFieldBytes))); }

private:
    TgLineReader FReader;
};

// A number of the line Lines gave last.
double Number(std::string_view Text, bool CommaPoint, TgDataLines &Lines)
{
    double v = 0;
    if (!ParseDataNumber(Text, CommaPoint, v))
        throw EConvertError(QStringLiteral("Line %1: '%2' is not a valid floating point value")
                                .arg(Lines.Number())
                                .arg(Lines.Shown(TrimmedField(Text))));
    return v;
}

// An X, which a channel takes only finite.
double XNumber(std::string_view Text, bool CommaPoint, TgDataLines &Lines)
{
    const double x = Number(Text, CommaPoint, Lines);
    if (!std::isfinite(x))
        Fail(Lines.Number(),
             QStringLiteral("X value '%1' is not a finite number").arg(Lines.Shown(TrimmedField(Text))));
    return x;
}

void Split(std::string_view Line, char Separator, std::vector<std::string_view> &Fields)
{
    Fields.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = Line.find(Separator, start);
        if (at == std::string_view::npos) {
            Fields.push_back(Line.substr(start));
            return;
        }
        Fields.push_back(Line.substr(start, at - start));
        start = at + 1;
    }
}

// The fields of a row, parted at Separator and taken one after another
// without the blanks around them. A field that holds a number in the form
// the files are written in is read where it stands, so that a row of such
// numbers is walked once; any other field is left to the caller.
class TgRowFields {
public:
    TgRowFields(std::string_view Line, char Separator)
        : FAt(Line.data()), FEnd(Line.data() + Line.size()), FSeparator(Separator)
    {
    }
    // Whether a field is left: a line of n separators holds n + 1.
    bool More() const { return FMore; }
    // What is left of the line, separators and all.
    std::string_view Rest() const { return std::string_view(FAt, std::size_t(FEnd - FAt)); }
    // The next field; Read tells whether Value holds the number it is.
    std::string_view Next(bool &Read, double &Value)
    {
        const char *p = PastBlanks(FAt);
        if (const char *end = ReadWrittenNumber(p, FEnd, Value)) {
            const char *after = PastBlanks(end);
            if (after == FEnd || *after == FSeparator) {
                Read = true;
                Pass(after);
                return std::string_view(p, std::size_t(end - p));
            }
        }
        Read = false;
        const void *separator = std::memchr(p, FSeparator, std::size_t(FEnd - p));
        const char *stop = separator ? static_cast<const char *>(separator) : FEnd;
        Pass(stop);
        return TrimmedField(std::string_view(p, std::size_t(stop - p)));
    }

private:
    // A byte above the blank is neither a blank nor a TAB: a digit or a
    // comma costs one comparison.
    const char *PastBlanks(const char *P) const
    {
        while (P != FEnd && static_cast<unsigned char>(*P) <= ' ' && *P != FSeparator && (*P == ' ' || *P == '\t'))
            ++P;
        return P;
    }
    // Stop: the field's separator, or the end of the line.
    void Pass(const char *Stop)
    {
        FMore = Stop != FEnd;
        FAt = FMore ? Stop + 1 : FEnd;
    }

    const char *FAt, *FEnd;
    char FSeparator;
    bool FMore = true;
};

// A Y field that was not read as a number: nothing where it is empty, else
// "Null", "Empty" (in any case) or a number in another form.
template <class Take>
[[gnu::noinline]] void TakeYText(Take &Point, size_t Channel, double X, std::string_view Y, bool CommaPoint,
                                 TgDataLines &Lines)
{
    if (Y.empty())
        return;
    else if (SameWord(Y, "NULL"))
        Point(Channel, X, 0, TgStagedPoints::Null);
    else if (SameWord(Y, "EMPTY"))
        Point(Channel, X, 0, TgStagedPoints::Empty);
    else
        Point(Channel, X, Number(Y, CommaPoint, Lines), TgStagedPoints::Plain);
}

// The Y field of channel Channel in a data or log row, for the point at X
// (Read: the field was read as the number Value).
template <class Take>
inline void TakeY(Take &Point, size_t Channel, double X, std::string_view Y, bool Read, double Value, bool CommaPoint,
           TgDataLines &Lines)
{
    if (Read)
        Point(Channel, X, Value, TgStagedPoints::Plain);
    else
        TakeYText(Point, Channel, X, Y, CommaPoint, Lines);
}

bool EndsWithY(std::string_view Field)
{
    Field = TrimmedField(Field);
    return Field.size() >= 3 && SameWord(Field.substr(Field.size() - 3), "(Y)");
}

char SeparatorOf(std::string_view Header)
{
    return Header.find('\t') != std::string_view::npos ? '\t' : ',';
}

// The channels of the log Header heads, whatever their count, or -1 where
// it heads no log.
int LogChannelsOf(std::string_view Header, std::vector<std::string_view> &Fields)
{
    if (Header.size() < 3 || !SameWord(Header.substr(0, 3), "(X)"))
        return -1;
    Split(Header, SeparatorOf(Header), Fields);
    for (size_t k = 1; k < Fields.size(); ++k)
        if (!EndsWithY(Fields[k]))
            return -1;
    return static_cast<int>(Fields.size()) - 1;
}

const char *SeparatorName(char Separator)
{
    return Separator == '\t' ? "TABs" : "commas";
}

template <class Take>
void ReadCompact(TgDataLines &Lines, size_t Channels, Take &Point)
{
    TgLineReader &Reader = Lines.Reader();
    const int countLine = Reader.LineNumber() + 1; // the one after the header
    std::string_view line;
    if (!Reader.NextLine(line))
        Fail(countLine, QStringLiteral("Channel count missing"));
    int n = 0;
    const std::string_view count = TrimmedField(line);
    if (!ParseDataCount(count, n))
        throw EConvertError(
            QStringLiteral("Line %1: '%2' is not a valid integer value").arg(countLine).arg(Lines.Shown(count)));
    const int kept = static_cast<int>(std::min<size_t>(size_t(n), Channels));
    std::vector<TgCompactX> xs(static_cast<size_t>(kept));
    auto single = [&](long long Row) {
        quint32 bits = 0;
        if (!Reader.ReadBytes(&bits, 4))
            throw Exception(QStringLiteral("Row %1: Invalid Data").arg(Row + 1));
        bits = qFromLittleEndian(bits);
        float f;
        std::memcpy(&f, &bits, 4);
        return double(f);
    };
    // The end marker is the file's last single: met there inside a row, or
    // with rows after a count of 0, the count is not the file's. (A marker
    // before the end ends the reading, as it always has: older files hold
    // such values in their rows.)
    const auto wrongCount = [&] {
        Fail(countLine, QStringLiteral("The channel count %1 does not match the point rows that follow").arg(n));
    };
    if (n == 0) {
        const bool empty = Reader.AtEnd() || (single(0) > 1.5e38 && Reader.AtEnd());
        if (!empty)
            wrongCount();
        return;
    }
    for (long long r = 0; !Reader.AtEnd(); ++r) {
        for (int i = 0; i < n; ++i) {
            double x = 0;
            if (r < 2) {
                x = single(r);
                if (x > 1.5e38) {
                    if (i != 0 && Reader.AtEnd())
                        wrongCount();
                    return; // the end marker
                }
            }
            const double y = single(r);
            if (y > 1.5e38) {
                if ((i != 0 || r < 2) && Reader.AtEnd())
                    wrongCount();
                return;
            }
            if (i >= kept)
                continue;
            const size_t k = static_cast<size_t>(i);
            if (r < 2)
                xs[k].HoldSingle(r, x);
            else
                x = xs[k].At(r);
            // A single from 9E37 up, or a NaN, stands for no point: in a
            // log a channel may have none in any row.
            if (!(x < 9e37 && y < 9e37))
                continue;
            if (!std::isfinite(x))
                throw Exception(QStringLiteral("Row %1: channel %2 has an X that is not a finite number").arg(r + 1).arg(i));
            Point(k, x, y, TgStagedPoints::Plain);
        }
    }
}

// The rows of a text data or log file after its Header, which decides their
// form: TAB columns where it holds a TAB, else comma columns; a log where it
// starts with "(X)", else X and Y field pairs. A row may hold fewer or more
// fields than the header (another program's export, a hand edit): only a
// last line without a line break is taken for a file cut short there.
template <class Take>
void ReadTextRows(TgDataLines &Lines, std::string_view Header, size_t Channels, Take &Point)
{
    const char separator = SeparatorOf(Header);
    const bool commaPoint = separator == '\t';
    const bool log = Header.size() >= 3 && SameWord(Header.substr(0, 3), "(X)");
    std::vector<std::string_view> fields;
    Split(Header, separator, fields);
    const size_t headerFields = fields.size();
    std::string_view line;
    bool read = false;
    double value = 0;
    while (Lines.Next(line)) {
        if (!Lines.Reader().LineEnded()) {
            Split(line, separator, fields);
            if (fields.size() < headerFields)
                Fail(Lines.Number(),
                     QStringLiteral("The last line holds %1 fields, and the header %2, and has no line break: "
                                    "the file is cut short")
                         .arg(fields.size())
                         .arg(headerFields));
        }
        TgRowFields row(line, separator);
        if (log) {
            // Each log row carries its own X: a channel may skip rows.
            const std::string_view xs = row.Next(read, value);
            if (xs.empty())
                continue;
            const double x = read ? value : XNumber(xs, commaPoint, Lines);
            for (size_t k = 0; k < Channels && row.More(); ++k) {
                const std::string_view y = row.Next(read, value);
                TakeY(Point, k, x, y, read, value, commaPoint, Lines);
            }
            continue;
        }
        for (size_t i = 0; i < Channels && row.More(); ++i) {
            const std::string_view xs = row.Next(read, value);
            if (xs.empty()) {
                if (row.More())
                    row.Next(read, value); // its Y
                continue;
            }
            const double x = read ? value : XNumber(xs, commaPoint, Lines);
            if (row.More()) {
                const std::string_view y = row.Next(read, value);
                TakeY(Point, i, x, y, read, value, commaPoint, Lines);
            }
        }
    }
}

// Every point of a plot's data or log file for channels below ChannelCount,
// handed to Point (channel, X, Y, kind) as it is read.
template <class Take>
void ReadPlotData(const QString &FileName, int ChannelCount, Take &&Point)
{
    const size_t channels = static_cast<size_t>(std::max(ChannelCount, 0));
    TgDataLines lines(FileName);
    std::string_view header;
    if (!lines.Next(header))
        throw Exception(QStringLiteral("The file holds no header: it is no data or log file"));
    if (SameWord(header, "Compact Interval")) {
        // Its rows are bytes, which UTF-16 text cannot hold.
        const TTextMark mark = lines.Reader().Mark();
        if (mark == TTextMark::Utf16LE || mark == TTextMark::Utf16BE)
            Fail(lines.Number(), QStringLiteral("A Compact Interval file holds bytes, and this one is UTF-16 text"));
        ReadCompact(lines, channels, Point);
    }
    else
        ReadTextRows(lines, header, channels, Point);
}

} // namespace

void TgStagedPoints::CheckInto(const TgPlotChannelCustom *Channel, bool Replacing) const
{
    if (FCount == 0)
        return;
    TgXRuns runs;
    for (size_t k = 0; k < FBlocks.size(); ++k)
        runs.push_back({FBlocks[k]->X, std::min(BlockPoints, FCount - int(k) * BlockPoints)});
    Channel->CheckAppend(runs, Replacing);
}

TgStagedPoints::TgBlock *TgStagedPoints::NewBlock()
{
    void *pages = mmap(nullptr, sizeof(TgBlock), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        throw std::bad_alloc();
    return static_cast<TgBlock *>(pages);
}

void TgStagedPoints::TgFreeBlock::operator()(TgBlock *Block) const
{
    munmap(Block, sizeof(TgBlock));
}

// A staged block goes to the channel as it stands.
static_assert(int(TgStagedPoints::Plain) == TgPointRun::Plain && int(TgStagedPoints::Null) == TgPointRun::Null &&
              int(TgStagedPoints::Empty) == TgPointRun::Empty);

bool TgStagedPoints::MoveTo(TgPlotChannelCustom *Channel, bool Direct, bool Load)
{
    const int count = std::exchange(FCount, 0);
    std::vector<TgBlockPtr> blocks = std::move(FBlocks);
    FBlocks.clear();
    if (count == 0)
        return true;
    if (Channel->RingBufferSize() == 0 && Channel->Capacity() < Channel->Count() + count)
        Channel->SetCount(Channel->Count() + count);
    // The channel's alive token (as Outlives holds it), taken once for every
    // point of a load that may run to millions.
    const TAliveHold alive(Channel->AliveToken());
    TgAppendRun run;
    TgAppendRun *const inRun = Load ? &run : nullptr;
    for (size_t k = 0; k < blocks.size(); ++k) {
        const TgBlock &b = *blocks[k];
        const int points = std::min(BlockPoints, count - int(k) * BlockPoints);
        if (!Channel->AddRun({b.X, b.Y, b.Kind, points}, !Direct, alive, inRun))
            return false;
        blocks[k].reset();
    }
    Channel->EndRun(run);
    return alive.Lives();
}

TgStagedPoints ReadChannelDataFile(const QString &FileName)
{
    TgStagedPoints points;
    TgDataLines lines(FileName);
    std::string_view line;
    char separator = ',';
    bool first = true;
    while (lines.Next(line)) {
        if (first && line.find('\t') != std::string_view::npos)
            separator = '\t';
        first = false;
        // Parted at the first separator: a line without one, or with
        // nothing before it, holds no X and is skipped.
        TgRowFields row(line, separator);
        bool read = false;
        double value = 0;
        const std::string_view left = row.Next(read, value);
        // A last line without one, and without a line break, is where the file was cut.
        if (!row.More() && !lines.Reader().LineEnded())
            Fail(lines.Number(), QStringLiteral("The last line holds no column separator and has no line break: "
                                                "the file is cut short"));
        if (left.empty() || !row.More())
            continue;
        const bool commaPoint = separator == '\t';
        const double x = read ? value : XNumber(left, commaPoint, lines);
        // The right part is the rest of the line, separators and all.
        const std::string_view rest = row.Rest();
        row.Next(read, value);
        if (read && !row.More()) {
            points.Add(x, value, TgStagedPoints::Plain);
            continue;
        }
        const std::string_view right = TrimmedField(rest);
        if (SameWord(right, "NULL"))
            points.Add(x, 0, TgStagedPoints::Null);
        else
            points.Add(x, Number(right, commaPoint, lines), TgStagedPoints::Plain);
    }
    return points;
}

std::vector<TgStagedPoints> ReadPlotDataFile(const QString &FileName, int ChannelCount)
{
    std::vector<TgStagedPoints> channels(static_cast<size_t>(std::max(ChannelCount, 0)));
    ReadPlotData(FileName, ChannelCount,
                 [&channels](size_t Channel, double X, double Y, std::uint8_t Kind) { channels[Channel].Add(X, Y, Kind); });
    return channels;
}

void CheckPlotDataFile(const QString &FileName, int ChannelCount)
{
    ReadPlotData(FileName, ChannelCount, [](size_t, double, double, std::uint8_t) {});
}

TgTextFileHead ReadTextFileHead(const QString &FileName)
{
    TgTextFileHead head;
    {
        TgDataLines lines(FileName);
        std::string_view header;
        if (lines.Next(header))
            head.Header = std::string(header);
        head.Mark = lines.Reader().Mark();
    }
    head.Separator = SeparatorOf(head.Header);
    std::vector<std::string_view> fields;
    head.LogChannels = LogChannelsOf(head.Header, fields);
    // The last character: a byte, or in UTF-16 a unit of two, after the mark.
    const bool wide = head.Mark == TTextMark::Utf16LE || head.Mark == TTextMark::Utf16BE;
    TFileStream file(FileName, fmOpenRead);
    if (file.Size() > TextMarkLength(head.Mark) && file.Seek(wide ? -2 : -1, soEnd) >= 0) {
        unsigned char last[2] = {0, 0};
        file.ReadBuffer(last, wide ? 2 : 1);
        const char16_t unit = !wide ? last[0]
                              : head.Mark == TTextMark::Utf16LE ? char16_t(last[0] | (last[1] << 8))
                                                                : char16_t((last[0] << 8) | last[1]);
        head.EndsWithLine = IsLineEnd(unit);
    }
    return head;
}

void CheckTextLogToAppend(const TgTextFileHead &Head, char Separator, const char *Writer)
{
    if (Head.Mark == TTextMark::Utf16LE || Head.Mark == TTextMark::Utf16BE)
        throw Exception(QStringLiteral("The log file is UTF-16 text, and the %1 appends its lines as 8-bit text: "
                                       "they would not read back")
                            .arg(QLatin1String(Writer)));
    // A header without a separator (a log of no channels) fits either.
    if (!Head.Header.empty() && Head.LogChannels != 0 && Head.Separator != Separator)
        throw Exception(QStringLiteral("The log file's columns are separated by %1, and the %2's by %3")
                            .arg(QLatin1String(SeparatorName(Head.Separator)), QLatin1String(Writer),
                                 QLatin1String(SeparatorName(Separator))));
    if (!Head.EndsWithLine)
        throw Exception(QStringLiteral(
            "The log file does not end with a line break: a line appended after its last line would join it"));
}
