#pragma once
#include "CodePage.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TgPlotChannelCustom;

// The points of one channel as read from a file and checked, before any of
// them reaches the channel: a load changes the plot only once every line of
// its file is good. Kept in blocks, so that growing never copies (and never
// leaves freed copies behind): a staged point costs 17 bytes.
class TgStagedPoints {
public:
    enum : std::uint8_t { Plain, Null, Empty };

    int Count() const { return FCount; }
    void Add(double X, double Y, std::uint8_t Kind)
    {
        if (FCount % BlockPoints == 0)
            FBlocks.emplace_back(NewBlock()); // not zeroed: pages are touched as points come
        TgBlock &b = *FBlocks.back();
        const int at = FCount++ % BlockPoints;
        b.X[at] = X;
        b.Y[at] = Y;
        b.Kind[at] = Kind;
    }
    double X(int Index) const { return FBlocks[size_t(Index / BlockPoints)]->X[Index % BlockPoints]; }
    double Y(int Index) const { return FBlocks[size_t(Index / BlockPoints)]->Y[Index % BlockPoints]; }
    std::uint8_t Kind(int Index) const { return FBlocks[size_t(Index / BlockPoints)]->Kind[Index % BlockPoints]; }
    // Raises what Channel would raise on taking these points (CheckAppend),
    // after its own points when Replacing is false, else in their place.
    void CheckInto(const TgPlotChannelCustom *Channel, bool Replacing = false) const;
    // Appends every point to Channel (DoAddXY when Direct, else AddXYFlags),
    // with room made for them first; false when a handler an addition raised
    // (an axis's range, tracking) freed the channel, or its plot: the rest is
    // not added then. The points are used up however it ends: each block
    // goes once the channel holds its points, so that a load never keeps
    // its whole file beside the channel's new points. Load: the points are
    // a data load's, one run of appends (TgPlotChannelCustom::DoAddXY),
    // which the plot repaints at its end (its update is open meanwhile).
    bool MoveTo(TgPlotChannelCustom *Channel, bool Direct, bool Load = false);

private:
    static constexpr int BlockPoints = 1 << 16;
    struct TgBlock {
        double X[BlockPoints], Y[BlockPoints];
        std::uint8_t Kind[BlockPoints];
    };
    // Blocks are mapped pages of their own, which go back to the system the
    // moment a block is freed, so that a load's staged copy shrinks while
    // the channel's points grow (from the heap they would stay with it).
    static TgBlock *NewBlock();
    struct TgFreeBlock {
        void operator()(TgBlock *Block) const;
    };
    using TgBlockPtr = std::unique_ptr<TgBlock, TgFreeBlock>;
    std::vector<TgBlockPtr> FBlocks;
    int FCount = 0;
};

// A channel's data file: "X <separator> Y" or "X <separator> Null" per
// point; lines of nothing but blanks and TABs, and lines without a
// separator or with nothing before it, are skipped wherever they stand (but
// a last line without a separator and a line break is a file cut short). The separator is TAB when the first other line holds one (a "," is
// then also a decimal point), else ","; an X must be a finite number. Damage raises EConvertError or
// Exception with "Line <n>: " (its line in the file) before the cause; a
// missing file EFOpenError.
TgStagedPoints ReadChannelDataFile(const QString &FileName);
// Every point that is not Empty, saved whole or not at all.
void WriteChannelDataFile(const QString &FileName, const TgPlotChannelCustom *Channel, char Separator);

// A plot's data file in either form, or its text or compact log: the points
// for channels 0 .. ChannelCount - 1 (the file's other channels are left
// out). Blank lines are skipped as above, so the header is the first line
// that is not blank. "Compact Interval" (in any case) heads a compact file,
// whose X after its first two rows is counted from them (X0 + r * (X1 -
// X0)). Any other header heads a text file, in TAB columns where it holds a
// TAB, else in comma columns: a log where it starts with "(X)" (in any
// case), each row an X and a Y per channel; else a data file, each row an X
// and a Y field per channel. A row may hold fewer or more fields than its
// header. An X field that is empty skips its pair (in a log, its row), an
// empty Y field adds nothing, "Null" and "Empty" (in any case) add a null or
// an empty point at Y 0. Any other X must be a finite number and any other Y
// a number. A last line without a line break that holds fewer fields than
// the header is a file cut short, and an empty file none. Damage raises as
// above ("Row <n>: Invalid Data" in a compact file).
std::vector<TgStagedPoints> ReadPlotDataFile(const QString &FileName, int ChannelCount);
// Raises where ReadPlotDataFile would, keeping none of the points.
void CheckPlotDataFile(const QString &FileName, int ChannelCount);
// What the head of a text data or log file says: its header (the first
// line that is not blank; empty where there is none), the column separator
// that header shows (TAB where it holds one, else ","), and, where it heads
// a log ("(X)" followed by one field ending in "(Y)" per channel, of any
// count), the log's channel count, else -1. EndsWithLine: the file is empty
// or ends with a line break, so that a line appended stands on its own.
struct TgTextFileHead {
    TTextMark Mark = TTextMark::None; // what the file's first bytes declare
    std::string Header;
    char Separator = ',';
    int LogChannels = -1;
    bool EndsWithLine = true;
};
TgTextFileHead ReadTextFileHead(const QString &FileName);
// Checks for an append of lines in Separator columns by Writer ("plot" or
// "channel"): raises where the file is UTF-16 text (the lines appended are
// 8-bit), where its header shows other columns, or where its last line has
// no line break (a line appended would join it).
void CheckTextLogToAppend(const TgTextFileHead &Head, char Separator, const char *Writer);

// Text form: a header of "<title>(X)" and "<title>(Y)" per channel (the
// channel's Name where its title is blank), then one line per point index
// with X and Y, "Null" or "Empty" per channel, or two empty fields.
void WritePlotTextData(const QString &FileName, const std::vector<const TgPlotChannelCustom *> &Channels,
                       char Separator);
// Compact-interval form. A channel whose X the form would not give back (see
// TgCompactX) or that holds a value it cannot hold is refused before
// anything is written.
void WritePlotCompactData(const QString &FileName, const std::vector<const TgPlotChannelCustom *> &Channels);

// The text a data or log file heads a channel's columns with.
QString DataFileTitle(const TgPlotChannelCustom *Channel);
// The same as a header field: a comma becomes ";" in comma columns, and a
// TAB (which would make a reader take TAB columns) or a line break a blank,
// so that the header keeps one field per column, on one line.
QString DataFileHeaderTitle(const TgPlotChannelCustom *Channel, char Separator);
// Four bytes of a little-endian IEEE single.
void AppendSingle(std::string &Out, double Value);
// The single a compact row holds where a channel has no point.
constexpr double CompactNoPoint = 1e38;
// Whether a compact file gives Value back as a single: a value from -3.4E38
// to below 9E37, or -infinity (a NaN would read back as no point).
bool CompactHolds(double Value);
// The single a compact file holds for Value: Value, or CompactNoPoint where
// the form cannot hold it.
double CompactSingle(double Value);
// Value as its CompactSingle: a value the reader would take for the end
// marker must not end the file.
void AppendCompactValue(std::string &Out, double Value);
// Empty where the form holds Value, else "row <Row + 1> holds the value ..."
// with the range it holds. Every message names a row counted from 1, as the
// reader's "Row <n>: Invalid Data" does.
QString CompactRange(std::int64_t Row, double Value);
// "Channel <n> (<title>): <Why>, which the Compact Interval form cannot hold".
QString CompactRefusal(const TgPlotChannelCustom *Channel, size_t Index, const QString &Why);

// Why the compact form refuses a row, naming it, and the first row that
// goes with it: the row itself, or row 0 where row 1 shows that row 0's X is
// rounded too far for the interval. A file keeps only the rows before From.
struct TgCompactRefusal {
    QString Why; // empty: the row comes back at its X
    std::int64_t From = 0;
    explicit operator bool() const { return !Why.isEmpty(); }
};

// How a compact file gives one channel's X back: rows 0 and 1 hold it as
// singles, every later row counts it from them, X0 + Row * (X1 - X0) (or X0,
// else 0, where row 1, or row 0, holds no point). Its save, its log and an
// appended log check each point with Check and take its X with Take, row
// after row, so that every row they write reads back at its X: within a
// tenth of the interval between the X that rows 0 and 1 hold, or, where there
// is none, exactly at the one X of the series (as closely as a single holds
// it); and with its Y as a single holds it. A file keeps no row after a
// refused one: the form cannot skip a row.
class TgCompactX {
public:
    // Row 0 or 1 holds Single, read from a file: the X it was made from is
    // known no closer than the single. Where there is no interval, the first
    // later row the single gives back stands for that X.
    void HoldSingle(std::int64_t Row, double Single);
    // The X that row Row, from 2 on, gives back.
    double At(std::int64_t Row) const;
    // Nothing where a point (X, Y) in row Row comes back at X with Y (see
    // CompactHolds); else why not, its X first. Row 1 is checked with the
    // rounding of rows 0 and 1, which every later row inherits.
    TgCompactRefusal Check(std::int64_t Row, double X, double Y) const;
    // Takes the point at X in row Row, which Check let pass (CompactNoPoint:
    // the row holds no point of the channel); X of rows 0 and 1 is what later
    // rows are measured against.
    void Take(std::int64_t Row, double X);

private:
    bool Counted() const { return FX0 < 9e37 && FX1 < 9e37; }
    bool Interval() const { return Counted() && FTrue1 != FTrue0; }
    TgCompactRefusal CheckX(std::int64_t Row, double X) const;
    // Row 0 or 1 holds X, as a single and as given.
    void Set(std::int64_t Row, double X);
    QString Place(std::int64_t Row, double X) const;
    double FX0 = CompactNoPoint, FX1 = CompactNoPoint;       // as singles
    double FTrue0 = CompactNoPoint, FTrue1 = CompactNoPoint; // as given
    bool FKnown = true; // FTrue0 and FTrue1 are the X given, not singles read
};
