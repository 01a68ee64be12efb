/*
 * Splits text into lines by the rule in TextLines.h and finds the next line end in bytes,
 * comparing sixteen at a time where SSE2 is available.
 */
#include "TextLines.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

QStringList SplitTextLines(QStringView Text)
{
    QStringList lines;
    const char16_t *p = Text.utf16();
    const std::size_t n = std::size_t(Text.size());
    for (std::size_t start = 0; start < n;) {
        const std::size_t end = LineEndAt(p, start, n);
        lines << Text.sliced(qsizetype(start), qsizetype(end - start)).toString();
        // CR LF is skipped as one end, and a final end leaves start at n, so "a\n\nb" gives a, an
        // empty line and b.
        start = end < n ? end + LineEndLength(p, end, n) : n;
    }
    return lines;
}

std::size_t ByteLineEndAt(const char *Text, std::size_t From, std::size_t Size)
{
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    for (; From + 16 <= Size; From += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(Text + From));
        // Each set bit marks a CR or LF byte, and the lowest is the first. A tail shorter than 16
        // bytes falls to the plain scan.
        const int ends = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)));
        if (ends != 0)
            return From + std::size_t(__builtin_ctz(unsigned(ends)));
    }
#endif
    return LineEndAt(Text, From, Size);
}
