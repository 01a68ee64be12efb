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

// LineEndAt for bytes read a block at a time, where a line is met at a time:
// it remembers where the next CR and the next LF stand, so that a block is
// searched once for each, also where the lines end in only one of them.
class TByteLineEnds {
public:
    // The block changed: nothing found in it stands.
    void Forget() { FLF = FCR = Unknown; }
    std::size_t At(const char *Text, std::size_t From, std::size_t Size)
    {
        if (FLF == Unknown || FLF < From)
            FLF = Find(Text, '\n', From, Size);
        if (FCR == Unknown || FCR < From)
            FCR = Find(Text, '\r', From, Size);
        return FLF < FCR ? FLF : FCR;
    }

private:
    static constexpr std::size_t Unknown = ~std::size_t(0);
    static std::size_t Find(const char *Text, char End, std::size_t From, std::size_t Size);
    std::size_t FLF = Unknown, FCR = Unknown;
};
