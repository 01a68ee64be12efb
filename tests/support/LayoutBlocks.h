#pragma once
// The blocks of a plot's layout viewer, found in its rendered pixels.
#include <QImage>
#include <QPoint>

#include <vector>

// The blocks of the layout viewer as drawn: runs of the data view's grey
// down a column a quarter in (toolbar, title, data view, X axis) and along a
// row a quarter down (Y axis, data view, legend), clear of the names written
// in the blocks' middles; each as its middle point.
struct Blocks {
    std::vector<QPoint> down, across;
};

inline Blocks FindBlocks(const QImage &Shot)
{
    const QPoint middle(Shot.width() / 4, Shot.height() / 4);
    const QRgb grey = Shot.pixel(middle);
    Blocks b;
    const auto runs = [&](bool Down, std::vector<QPoint> &Out) {
        const int n = Down ? Shot.height() : Shot.width();
        int start = -1;
        for (int i = 0; i <= n; ++i) {
            const bool on = i < n && (Down ? Shot.pixel(middle.x(), i) : Shot.pixel(i, middle.y())) == grey;
            if (on && start < 0)
                start = i;
            if (!on && start >= 0) {
                const int at = (start + i - 1) / 2;
                if (i - start > 2)
                    Out.push_back(Down ? QPoint(middle.x(), at) : QPoint(at, middle.y()));
                start = -1;
            }
        }
    };
    runs(true, b.down);
    runs(false, b.across);
    return b;
}
