#include "TextLines.h"

#include <cstring>

QStringList SplitTextLines(QStringView Text)
{
    QStringList lines;
    const char16_t *p = Text.utf16();
    const std::size_t n = std::size_t(Text.size());
    for (std::size_t start = 0; start < n;) {
        const std::size_t end = LineEndAt(p, start, n);
        lines << Text.sliced(qsizetype(start), qsizetype(end - start)).toString();
        start = end < n ? end + LineEndLength(p, end, n) : n;
    }
    return lines;
}

std::size_t TByteLineEnds::Find(const char *Text, char End, std::size_t From, std::size_t Size)
{
    const void *at = From < Size ? std::memchr(Text + From, End, Size - From) : nullptr;
    return at ? std::size_t(static_cast<const char *>(at) - Text) : Size;
}
