#pragma once
// Pixel-by-pixel comparisons of two renderings, over the rows that may
// differ: a row whose bytes are equal in both holds no differing pixel.
#include <QImage>

#include <cstring>

// True when row Y of A and of B are byte for byte the same, in one format and
// width, so that every pixel of it is the same in both. False says nothing:
// the row is to be compared pixel by pixel.
inline bool SameRow(const QImage &A, const QImage &B, int Y)
{
    if (A.format() != B.format() || A.width() != B.width() || Y < 0 || Y >= A.height() || Y >= B.height())
        return false;
    const size_t bytes = (size_t(A.width()) * size_t(A.depth()) + 7) / 8;
    return std::memcmp(A.constScanLine(Y), B.constScanLine(Y), bytes) == 0;
}
