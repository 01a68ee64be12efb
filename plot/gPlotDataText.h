#pragma once
#include <cstddef>
#include <string_view>

// Numbers in the plot's text data, channel data and log files. They are
// written as the toolkit's FloatToStr writes them (up to 15 significant
// digits, exponent form beyond 1E15 and below 1E-5, "NAN", "INF", "-INF")
// but always with "." as the point, whatever the settings, and read back
// with "." or, where the caller allows it (a file whose columns are
// separated by TAB), "," as the point.

// Room FormatDataNumber needs.
constexpr std::size_t DataNumberMaxLength = 32;
// Writes Value at Out and returns the number of characters.
std::size_t FormatDataNumber(double Value, char *Out);
// Text surrounded by blanks or tabs, a sign, digits with one point, an
// optional exponent, or NAN / INF (any case). False for anything else.
// Numbers of any length are read, each to the double nearest to it.
bool ParseDataNumber(std::string_view Text, bool CommaPoint, double &Value);
// The form the files are written in, read in place: a number from At on of
// an optional "-", digits with at most one "." and an optional exponent, of
// any length. Its end, or nullptr where no number of that form starts at At
// (ParseDataNumber then decides).
const char *ReadWrittenNumber(const char *At, const char *End, double &Value);
// A count of the compact files: decimal digits only, leading zeros and all,
// of a value up to the largest int. False for anything else.
bool ParseDataCount(std::string_view Text, int &Value);
// The text without the blanks and tabs around it.
std::string_view TrimmedField(std::string_view Text);
// A line of nothing but blanks and TABs (or of nothing): it holds no value,
// and the library's text files skip it wherever it stands, since editors
// leave such lines (an empty last line above all). For bytes and for text.
template <class Text>
bool IsBlankLine(const Text &Line)
{
    for (const auto c : Line)
        if (c != u' ' && c != u'\t')
            return false;
    return true;
}

// True when Text equals Word (ASCII letters compared without regard to case).
bool SameWord(std::string_view Text, std::string_view Word);
