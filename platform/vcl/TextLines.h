#pragma once
#include <QStringList>
#include <QStringView>

#include <cstddef>

// The one rule that parts the text of a text file into lines, for text and
// for bytes: CR LF, LF and CR each end a line, and a line end that ends the
// text adds no empty line after it.

template <class Unit> bool IsLineEnd(Unit C)
{
    return C == Unit('\n') || C == Unit('\r');
}

// The offset of the first CR or LF from From on, or Size where there is none.
template <class Unit> std::size_t LineEndAt(const Unit *Text, std::size_t From, std::size_t Size)
{
    while (From < Size && !IsLineEnd(Text[From]))
        ++From;
    return From;
}

// The units the line end at At takes: 2 for CR LF, else 1.
template <class Unit> std::size_t LineEndLength(const Unit *Text, std::size_t At, std::size_t Size)
{
    return Text[At] == Unit('\r') && At + 1 < Size && Text[At + 1] == Unit('\n') ? 2 : 1;
}

// Text parted into its lines, without their ends.
QStringList SplitTextLines(QStringView Text);

// LineEndAt for bytes, sixteen at a time where the processor compares
// them so: a line of a data file is met at a time, and a search per line
// costs as much as the line's numbers otherwise.
std::size_t ByteLineEndAt(const char *Text, std::size_t From, std::size_t Size);
