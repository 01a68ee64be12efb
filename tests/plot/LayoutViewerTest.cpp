// The layout viewer on a real default XY plot, as its user meets it: blocks
// and bands found in the rendered schematic, dragged with real mouse events;
// the outcome read from the plot's layout objects and from the schematic
// drawn again.
#include "ShownPlot.h"
#include "gPlotDataView.h"
#include "gPlotLabel.h"
#include "gPlotLayoutManager.h"
#include "gPlotLayoutObject.h"
#include "gPlotLayoutViewer.h"
#include "gPlotLegend.h"
#include "gPlotToolBar.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"
#include "gXYPlot.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <iterator>
#include <map>
#include <random>

namespace {

constexpr QRgb Blue = 0x0000FF, White = 0xFFFFFF, Black = 0x000000, Silver = 0xC0C0C0, Yellow = 0xFFFF00;

QRgb At(const QImage &Image, int X, int Y)
{
    return Image.pixel(X, Y) & 0xFFFFFF;
}

// Fill, outline-free: grey or yellow and the text written on them.
bool IsBlockPixel(QRgb P)
{
    const QRgb c = P & 0xFFFFFF;
    return c != White && c != Blue && c != Black;
}

// Runs Visit(x, y, colour without alpha) over every pixel, row by row.
template <class F>
void EachPixel(const QImage &Image, F &&Visit)
{
    const QImage rgb = Image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            Visit(x, y, line[x] & 0xFFFFFF);
    }
}

// Every block of the schematic with its outline: each region of block pixels
// that the black outlines, the white schematic and the blue margin close in.
std::vector<QRect> Blocks(const QImage &Image)
{
    std::vector<QRect> found;
    const int w = Image.width(), h = Image.height();
    std::vector<char> open(size_t(w) * size_t(h)); // a block pixel not reached yet
    EachPixel(Image, [&](int X, int Y, QRgb P) { open[size_t(Y) * size_t(w) + size_t(X)] = IsBlockPixel(P); });
    std::vector<int> stack;
    stack.reserve(4096);
    for (int start = 0; start < w * h; ++start) {
        if (!open[size_t(start)])
            continue;
        open[size_t(start)] = 0;
        int left = w, top = h, right = -1, bottom = -1, count = 0;
        stack.push_back(start);
        while (!stack.empty()) {
            const int p = stack.back(), x = p % w, y = p / w;
            stack.pop_back();
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            ++count;
            const auto visit = [&](bool Inside, int N) {
                if (Inside && open[size_t(N)]) {
                    open[size_t(N)] = 0;
                    stack.push_back(N);
                }
            };
            visit(x + 1 < w, p + 1);
            visit(x > 0, p - 1);
            visit(y + 1 < h, p + w);
            visit(y > 0, p - w);
        }
        if (count >= 20)
            found.push_back(QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-1, -1, 1, 1));
    }
    return found;
}

enum TSide { sLeft, sRight, sTop, sBottom };

// The schematic as drawn: the data view (the largest block) and the blocks on
// each side of it, nearest to the data view first.
struct TSchematic {
    QRect dataView;
    std::vector<QRect> blocks;

    explicit TSchematic(const QImage &Image) : blocks(Blocks(Image))
    {
        for (const QRect &b : blocks)
            if (b.width() * b.height() > dataView.width() * dataView.height())
                dataView = b;
    }
    std::vector<QRect> Side(TSide S) const
    {
        std::vector<QRect> side;
        for (const QRect &b : blocks) {
            const bool on = S == sLeft    ? b.right() < dataView.left()
                            : S == sRight ? b.left() > dataView.right()
                            : S == sTop   ? b.bottom() < dataView.top()
                                          : b.top() > dataView.bottom();
            if (on)
                side.push_back(b);
        }
        const auto distance = [&](const QRect &b) {
            return S == sLeft    ? dataView.left() - b.right()
                   : S == sRight ? b.left() - dataView.right()
                   : S == sTop   ? dataView.top() - b.bottom()
                                 : b.top() - dataView.bottom();
        };
        std::stable_sort(side.begin(), side.end(),
                         [&](const QRect &a, const QRect &b) { return distance(a) < distance(b); });
        return side;
    }
    // Bands in use on a side: blocks one behind the other across it.
    int Bands(TSide S) const
    {
        std::vector<int> at;
        for (const QRect &b : Side(S)) {
            const int across = S == sLeft || S == sRight ? b.left() : b.top();
            if (std::find(at.begin(), at.end(), across) == at.end())
                at.push_back(across);
        }
        return int(at.size());
    }
};

// A point at fractions of a rectangle (0 the left or top edge, 1 the right or bottom).
QPoint Within(const QRect &R, double Fx, double Fy)
{
    return QPoint(R.left() + qRound((R.width() - 1) * Fx), R.top() + qRound((R.height() - 1) * Fy));
}

// The box of the pixels that are black in After and not in Before.
QRect NewBlack(const QImage &Before, const QImage &After)
{
    QRect box;
    for (int y = 0; y < After.height(); ++y)
        for (int x = 0; x < After.width(); ++x)
            if (At(After, x, y) == Black && At(Before, x, y) != Black)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A default XY plot and a viewer on its layout, on a shown form.
struct TViewerOnPlot {
    TForm form{nullptr};
    TgXYPlot *plot = nullptr;
    TgPlotLayoutViewer *viewer = nullptr;
    int changes = 0;

    TViewerOnPlot()
    {
        form.SetBounds(0, 0, 520, 400);
        plot = new TgXYPlot(&form);
        viewer = new TgPlotLayoutViewer(&form);
        viewer->SetParent(&form);
        viewer->SetBounds(0, 0, 480, 360);
        viewer->SetLayoutManager(plot->LayoutManager());
        viewer->SetMaster(plot->Master());
        viewer->SetTranslationManager(plot->GetTranslationManager());
        viewer->OnChange = [this](TObject *) { ++changes; };
        form.Show();
    }
    QWidget *W() { return viewer->Widget(); }
    QImage Shot() { return viewer->PaintToImage().convertToFormat(QImage::Format_RGB32); }
    TSchematic Seen() { return TSchematic(Shot()); }

    // What the viewer shows with the button held at the press and then over
    // the drop point, before the release.
    struct TDrag {
        QImage held, over;
    };
    TDrag Drag(QPoint From, QPoint To)
    {
        TDrag d;
        SendMouse(W(), QEvent::MouseMove, From);
        QTest::mousePress(W(), Qt::LeftButton, Qt::NoModifier, From);
        d.held = Shot();
        SendMouse(W(), QEvent::MouseMove, To, Qt::NoButton, Qt::LeftButton);
        d.over = Shot();
        QTest::mouseRelease(W(), Qt::LeftButton, Qt::NoModifier, To);
        return d;
    }

    // Where every object stands: orientation (h, v) and z-order.
    std::string Layout() const
    {
        const auto of = [](const TgPlotLayoutObject *O) {
            return O ? QStringLiteral("%1%2").arg(QChar(O->Horizontal() ? u'h' : u'v')).arg(O->ZOrder()) : QStringLiteral("-");
        };
        TgPlotLayoutManager *m = plot->LayoutManager();
        return QStringLiteral("Title %1 | Legend %2 | Toolbar %3 | X %4 | Y %5 | DataView %6 %7")
            .arg(of(plot->GetLabel(0)), of(plot->GetLegend(0)), of(plot->ToolBarCount() ? plot->GetToolBar(0) : nullptr),
                 of(plot->GetXAxis(0)), of(plot->GetYAxis(0)), of(m->DataViewHorz()), of(m->DataViewVert()))
            .toStdString();
    }
};

// The blocks the viewer draws: every layout object but the data view itself
// and its vertical marker (the horizontal one is the "Data View" block).
std::vector<TgPlotLayoutObject *> DrawnObjects(const TgPlotLayoutManager *M)
{
    std::vector<TgPlotLayoutObject *> drawn;
    for (int i = 0; i < M->Count(); ++i) {
        TgPlotLayoutObject *o = M->GetItem(i);
        if (!dynamic_cast<TgPlotDataView *>(o) && !dynamic_cast<TgPlotDataViewVert *>(o))
            drawn.push_back(o);
    }
    return drawn;
}

// The white schematic: every pixel that is not the blue margin.
QRect WhiteArea(const QImage &Image)
{
    int left = Image.width(), top = Image.height(), right = -1, bottom = -1;
    EachPixel(Image, [&](int X, int Y, QRgb P) {
        if (P != Blue) {
            left = std::min(left, X);
            right = std::max(right, X);
            top = std::min(top, Y);
            bottom = std::max(bottom, Y);
        }
    });
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QString Text(const TRect &R)
{
    return QStringLiteral("(%1,%2)-(%3,%4)").arg(R.Left).arg(R.Top).arg(R.Right).arg(R.Bottom);
}

// The rects the viewer gave the blocks: each inside the white schematic, and
// no two meeting.
testing::AssertionResult RectsInsideAndApart(const TgPlotLayoutManager *M, const QRect &White)
{
    const std::vector<TgPlotLayoutObject *> drawn = DrawnObjects(M);
    const QRect inside = White.adjusted(0, 0, 1, 1); // rects end one past their last pixel
    for (size_t i = 0; i < drawn.size(); ++i) {
        const TRect a = drawn[i]->LayoutRect();
        if (a.Left < inside.left() || a.Top < inside.top() || a.Right > inside.right() || a.Bottom > inside.bottom() ||
            a.Right <= a.Left || a.Bottom <= a.Top)
            return testing::AssertionFailure() << drawn[i]->Name().toStdString() << " at " << Text(a).toStdString()
                                               << " is not inside the schematic";
        for (size_t j = 0; j < i; ++j) {
            const TRect b = drawn[j]->LayoutRect();
            if (std::max(a.Left, b.Left) < std::min(a.Right, b.Right) &&
                std::max(a.Top, b.Top) < std::min(a.Bottom, b.Bottom))
                return testing::AssertionFailure() << drawn[i]->Name().toStdString() << " at " << Text(a).toStdString()
                                                   << " meets " << drawn[j]->Name().toStdString() << " at "
                                                   << Text(b).toStdString();
        }
    }
    return testing::AssertionSuccess();
}

// What the user must be able to see and drag: in the rendered schematic as
// many blocks as the viewer draws, each inside the white schematic; and the
// rects the viewer gave them inside it and apart.
testing::AssertionResult EveryBlockInsideAndApart(TViewerOnPlot &V)
{
    const QImage shot = V.Shot();
    const QRect white = WhiteArea(shot);
    const std::vector<QRect> seen = Blocks(shot);
    const size_t drawn = DrawnObjects(V.plot->LayoutManager()).size();
    if (seen.size() != drawn)
        return testing::AssertionFailure() << seen.size() << " blocks seen of " << drawn << " drawn";
    for (const QRect &b : seen)
        if (!white.contains(b))
            return testing::AssertionFailure() << "a block seen outside the schematic";
    return RectsInsideAndApart(V.plot->LayoutManager(), white);
}

const std::string DefaultLayout = "Title h2 | Legend v2 | Toolbar h3 | X h0 | Y v0 | DataView h1 v1";

TEST(LayoutViewer, BandsOfTheDefaultPlot)
{
    TViewerOnPlot v;
    const QImage shot = v.Shot();
    const TSchematic s(shot);
    ASSERT_EQ(s.blocks.size(), 6u);
    ASSERT_EQ(s.Side(sLeft).size(), 1u);
    ASSERT_EQ(s.Side(sRight).size(), 1u);
    ASSERT_EQ(s.Side(sBottom).size(), 1u);
    ASSERT_EQ(s.Side(sTop).size(), 2u);
    const QRect dv = s.dataView, y = s.Side(sLeft)[0], legend = s.Side(sRight)[0], x = s.Side(sBottom)[0];
    const QRect title = s.Side(sTop)[0], toolbar = s.Side(sTop)[1];
    // One band each, all as thick as each other, stacked without gaps.
    const int cell = y.width();
    EXPECT_GT(cell, 8);
    EXPECT_EQ(legend.width(), cell);
    EXPECT_EQ(x.height(), cell);
    EXPECT_EQ(title.height(), cell);
    EXPECT_EQ(toolbar.height(), cell);
    EXPECT_EQ(y.right() + 1, dv.left());
    EXPECT_EQ(legend.left(), dv.right() + 1);
    EXPECT_EQ(x.top(), dv.bottom() + 1);
    EXPECT_EQ(title.bottom() + 1, dv.top());
    EXPECT_EQ(toolbar.bottom() + 1, title.top());
    // Side blocks run along the data view; the axis across it only, the
    // title and the toolbar across the whole schematic.
    EXPECT_EQ(y.top(), dv.top());
    EXPECT_EQ(y.bottom(), dv.bottom());
    EXPECT_EQ(legend.top(), dv.top());
    EXPECT_EQ(x.left(), dv.left());
    EXPECT_EQ(x.right(), dv.right());
    EXPECT_EQ(title.left(), y.left());
    EXPECT_EQ(title.right(), legend.right());
    EXPECT_EQ(toolbar.left(), y.left());
    // White schematic on blue: the corners beside the X axis band are empty.
    EXPECT_EQ(At(shot, y.center().x(), x.center().y()), White);
    EXPECT_EQ(At(shot, 1, 1), Blue);
    EXPECT_EQ(At(shot, dv.center().x(), dv.top() + 2), Silver);

    // A hidden object stays in its band, hatched: grey lines on white.
    v.plot->SetTitleVisible(false);
    const QImage hidden = v.Shot();
    int white = 0, grey = 0;
    for (int px = title.left() + 1; px < title.right(); ++px)
        for (int py = title.top() + 1; py < title.bottom(); ++py) {
            white += At(hidden, px, py) == White;
            grey += At(hidden, px, py) == Silver;
        }
    EXPECT_GT(white, 100);
    EXPECT_GT(grey, 100);
}

TEST(LayoutViewer, WithoutALayoutManagerNothingIsShownOrEdited)
{
    TViewerOnPlot v;
    const QRect legend = v.Seen().Side(sRight)[0];
    v.viewer->SetLayoutManager(nullptr);
    const QImage shot = v.Shot();
    EXPECT_TRUE(Blocks(shot).empty());
    EXPECT_EQ(At(shot, shot.width() / 2, shot.height() / 2), White);
    v.Drag(legend.center(), QPoint(20, shot.height() / 2));
    EXPECT_EQ(v.Layout(), DefaultLayout);
    EXPECT_EQ(v.changes, 0);
}

// An end dragged along its block changes the span in steps of 1.25 %.
TEST(LayoutViewer, EndDragSnapsToSteps)
{
    enum TWhich { wLegend, wX, wY };
    struct Row {
        const char *name;
        TWhich which;
        bool stopEnd;
        double drag; // percent of the data view's length, towards higher percents
        double start, stop;
        bool drawn; // the block keeps room for its name
    } rows[] = {
        {"legend's top end down a quarter", wLegend, true, -25.0, 0, 75, true},
        {"a fifth of a step more still gives the quarter", wLegend, true, -25.25, 0, 75, true},
        {"past half a step gives the next step", wLegend, true, -26.0, 0, 73.75, true},
        {"X axis's right end left a quarter", wX, true, -25.0, 0, 75, true},
        {"Y axis's bottom end up a tenth", wY, false, 10.0, 10, 100, true},
        {"Y axis's bottom end past its top keeps 1 % of span", wY, false, 100.0, 99, 100, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TViewerOnPlot v;
        const TSchematic before = v.Seen();
        const TSide side = row.which == wLegend ? sRight : row.which == wX ? sBottom : sLeft;
        const QRect block = before.Side(side)[0];
        const QRect dv = before.dataView;
        const bool horizontal = row.which == wX;
        const int length = horizontal ? dv.width() : dv.height();
        const int px = qRound(length * row.drag / 100);
        ASSERT_LT(std::abs(px * 100.0 / length - row.drag), 0.2);
        // Grips two pixels inside the end; higher percents lie right or up.
        QPoint grip = horizontal ? QPoint(row.stopEnd ? block.right() - 1 : block.left() + 2, block.center().y())
                                 : QPoint(block.center().x(), row.stopEnd ? block.top() + 2 : block.bottom() - 1);
        const QPoint to = grip + (horizontal ? QPoint(px, 0) : QPoint(0, -px));
        v.Drag(grip, to);

        const TgPlotLayoutObject *object = row.which == wLegend ? static_cast<TgPlotLayoutObject *>(v.plot->GetLegend(0))
                                           : row.which == wX    ? static_cast<TgPlotLayoutObject *>(v.plot->GetXAxis(0))
                                                                : v.plot->GetYAxis(0);
        EXPECT_DOUBLE_EQ(object->StartPercent(), row.start);
        EXPECT_DOUBLE_EQ(object->StopPercent(), row.stop);
        EXPECT_EQ(v.changes, 1);
        EXPECT_EQ(v.Layout(), DefaultLayout);
        if (!row.drawn)
            continue;
        const TSchematic after = v.Seen();
        ASSERT_EQ(after.Side(side).size(), 1u);
        const QRect moved = after.Side(side)[0];
        if (horizontal) {
            EXPECT_NEAR(moved.left(), dv.left() + dv.width() * row.start / 100, 1);
            EXPECT_NEAR(moved.right() + 1, dv.left() + dv.width() * row.stop / 100, 1);
        } else {
            EXPECT_NEAR(moved.top(), dv.top() + dv.height() * (100 - row.stop) / 100, 1);
            EXPECT_NEAR(moved.bottom() + 1, dv.top() + dv.height() * (100 - row.start) / 100, 1);
        }
    }
}

// Drops and where the viewer marks them. The places are found in the
// schematic of the default plot: the Y axis left, the legend right, the X
// axis below, the title above and the toolbar outermost above.
// The data view is a band in both orders: across its width (pDataViewVert)
// and across its height (pDataViewHorz).
enum TPlace { pLeft, pRight, pBottom, pTitle, pToolBar, pDataViewVert, pDataViewHorz };
enum TMark { mNone, mBelow, mMerge, mAbove };

struct TDropRow {
    const char *name;
    TPlace dragged, target;
    double across; // where in the target band: from its top (horizontal) or its left (vertical)
    TMark mark;    // the outline while over it
    const char *layout; // after the release; none: unchanged
    bool noToolBar = false;
};

QRect PlaceOf(const TSchematic &S, TPlace P)
{
    switch (P) {
    default:
    case pLeft: return S.Side(sLeft).at(0);
    case pRight: return S.Side(sRight).at(0);
    case pBottom: return S.Side(sBottom).at(0);
    case pTitle: return S.Side(sTop).at(0);
    case pToolBar: return S.Side(sTop).back();
    case pDataViewVert:
    case pDataViewHorz: return S.dataView;
    }
}

void RunDropRows(const std::vector<TDropRow> &Rows)
{
    for (const TDropRow &row : Rows) {
        SCOPED_TRACE(row.name);
        TViewerOnPlot v;
        if (row.noToolBar)
            v.plot->DeleteToolBar(0);
        const std::string before = v.Layout();
        const TSchematic s = v.Seen();
        const QRect from = PlaceOf(s, row.dragged), band = PlaceOf(s, row.target);
        const bool vertical = row.target == pLeft || row.target == pRight || row.target == pDataViewVert;
        // Across the band as asked, along it in the middle.
        const QPoint to = vertical ? Within(band, row.across, 0.5) : Within(band, 0.5, row.across);
        const TViewerOnPlot::TDrag d = v.Drag(from.center(), to);

        // The pressed block turns yellow, unless it cannot be dragged.
        int yellow = 0;
        for (int y = from.top(); y <= from.bottom(); ++y)
            for (int x = from.left(); x <= from.right(); ++x)
                yellow += At(d.held, x, y) == Yellow;
        if (row.dragged == pToolBar || row.dragged == pDataViewVert || row.dragged == pDataViewHorz)
            EXPECT_EQ(yellow, 0);
        else
            EXPECT_GT(yellow, 50);

        // The 2-pixel outline: the band moved half a band to the side a new
        // band goes (down or left: below), or in place to share it; on the
        // data view a band along its edge on that side.
        const QRect outline = NewBlack(d.held, d.over);
        if (row.mark == mNone) {
            EXPECT_TRUE(outline.isNull());
        } else {
            EXPECT_FALSE(outline.isNull());
            const int cell = s.Side(sLeft).at(0).width();
            const int sign = row.mark == mBelow ? 1 : row.mark == mAbove ? -1 : 0;
            if (row.target == pDataViewVert) {
                EXPECT_NEAR(outline.center().x(), sign > 0 ? band.left() : band.right() + 1, 2);
                EXPECT_NEAR(outline.width(), cell, 2);
            } else if (row.target == pDataViewHorz) {
                EXPECT_NEAR(outline.center().y(), sign > 0 ? band.bottom() + 1 : band.top(), 2);
                EXPECT_NEAR(outline.height(), cell, 2);
                EXPECT_GT(outline.width(), band.width()); // the whole schematic's width
            } else if (vertical) {
                EXPECT_NEAR(outline.center().x(), band.center().x() - sign * cell / 2, 2);
                EXPECT_NEAR(outline.height(), band.height(), 2);
            } else {
                EXPECT_NEAR(outline.center().y(), band.center().y() + sign * cell / 2, 2);
                EXPECT_NEAR(outline.width(), band.width(), 2);
            }
        }
        EXPECT_EQ(v.Layout(), row.layout ? std::string(row.layout) : before);
        EXPECT_EQ(v.changes, row.layout ? 1 : 0);
    }
}

TEST(LayoutViewer, InsertDirectionTables)
{
    RunDropRows({
        // Legend and label may share a band: thirds of a horizontal band.
        {"legend on the title's band, lower third: a band below it", pRight, pTitle, 0.85, mBelow,
         "Title h3 | Legend h2 | Toolbar h4 | X h0 | Y v0 | DataView h1 v1"},
        {"middle third: shares it, but the spans clash, so below", pRight, pTitle, 0.5, mMerge,
         "Title h3 | Legend h2 | Toolbar h4 | X h0 | Y v0 | DataView h1 v1"},
        {"upper third: a band above it", pRight, pTitle, 0.15, mAbove,
         "Title h2 | Legend h3 | Toolbar h4 | X h0 | Y v0 | DataView h1 v1"},
        // ... and of a vertical band, below on the left.
        {"title on the legend's band, left third", pTitle, pRight, 0.15, mBelow,
         "Title v2 | Legend v3 | Toolbar h2 | X h0 | Y v0 | DataView h1 v1"},
        {"title on the legend's band, middle third", pTitle, pRight, 0.5, mMerge,
         "Title v2 | Legend v3 | Toolbar h2 | X h0 | Y v0 | DataView h1 v1"},
        {"title on the legend's band, right third", pTitle, pRight, 0.85, mAbove,
         "Title v3 | Legend v2 | Toolbar h2 | X h0 | Y v0 | DataView h1 v1"},
        // Any other pair: halves.
        {"Y axis on the legend's band, left half", pLeft, pRight, 0.3, mBelow,
         "Title h2 | Legend v2 | Toolbar h3 | X h0 | Y v1 | DataView h1 v0"},
        {"Y axis on the legend's band, right half", pLeft, pRight, 0.7, mAbove,
         "Title h2 | Legend v1 | Toolbar h3 | X h0 | Y v2 | DataView h1 v0"},
        // The toolbar band is a target in its lower half only, and below.
        {"legend on the toolbar band, lower half", pRight, pToolBar, 0.6, mBelow,
         "Title h2 | Legend h3 | Toolbar h4 | X h0 | Y v0 | DataView h1 v1"},
        {"legend on the toolbar band, upper half", pRight, pToolBar, 0.4, mNone, nullptr},
        // With a label outermost and a legend dragged there: its lower third only.
        {"no toolbar: legend on the outermost band, lower third", pRight, pToolBar, 0.85, mBelow,
         "Title h3 | Legend h2 | Toolbar - | X h0 | Y v0 | DataView h1 v1", true},
        {"no toolbar: legend on the outermost band, between half and two thirds", pRight, pToolBar, 0.58, mNone,
         nullptr, true},
        // The data view's edges: next to it, on that side.
        {"Y axis on the data view's right edge", pLeft, pDataViewVert, 0.99, mAbove,
         "Title h2 | Legend v2 | Toolbar h3 | X h0 | Y v1 | DataView h1 v0"},
        {"title on the data view's bottom edge", pTitle, pDataViewHorz, 0.99, mBelow,
         "Title h1 | Legend v2 | Toolbar h3 | X h0 | Y v0 | DataView h2 v1"},
    });
}

// A title, a legend or an X axis dropped on any row of the toolbar's band
// (found in the pixels): the toolbar stays outermost, in the schematic (its
// block the topmost) and in the plot (every other object above the data
// view below it).
TEST(LayoutViewer, DropsOnEveryRowOfTheToolBarBandKeepTheToolBarOutermost)
{
    const int rows = [] {
        TViewerOnPlot v;
        return PlaceOf(v.Seen(), pToolBar).height();
    }();
    ASSERT_GT(rows, 8);
    for (const TPlace dragged : {pTitle, pRight, pBottom})
        for (int row = 0; row < rows; ++row) {
            SCOPED_TRACE(testing::Message() << "block " << dragged << " dropped on row " << row);
            TViewerOnPlot v;
            v.plot->SetBounds(0, 0, 500, 300);
            const TSchematic s = v.Seen();
            const QRect band = PlaceOf(s, pToolBar);
            v.Drag(PlaceOf(s, dragged).center(), QPoint(band.center().x(), band.top() + row));

            TgPlotToolBar *toolBar = v.plot->GetToolBar(0);
            const TRect seenAt = toolBar->LayoutRect();
            EXPECT_TRUE(NearBox(v.Seen().Side(sTop).back(), QRect(seenAt.Left, seenAt.Top, seenAt.Width(), seenAt.Height()), 0))
                << v.Layout();
            v.plot->ReCalcLayout();
            for (const TgPlotLayoutObject *o : DrawnObjects(v.plot->LayoutManager()))
                if (o != toolBar && o->Horizontal() && o->ReverseSide() &&
                    !dynamic_cast<const TgPlotDataViewLayout *>(o)) {
                    EXPECT_GE(o->Top(), toolBar->Bottom()) << o->Name().toStdString() << " " << v.Layout();
                }
        }
}

// Axes keep their orientation; the toolbar and the data view stay where they are.
TEST(LayoutViewer, RefusedDrops)
{
    RunDropRows({
        {"Y axis on the X axis's band", pLeft, pBottom, 0.5, mNone, nullptr},
        {"Y axis on the title's band", pLeft, pTitle, 0.5, mNone, nullptr},
        {"Y axis on the data view's bottom edge", pLeft, pDataViewHorz, 0.99, mNone, nullptr},
        {"X axis on the legend's band", pBottom, pRight, 0.5, mNone, nullptr},
        {"X axis on the data view's left edge", pBottom, pDataViewVert, 0.01, mNone, nullptr},
        {"the toolbar pressed and dragged", pToolBar, pRight, 0.5, mNone, nullptr},
        {"the data view pressed and dragged", pDataViewVert, pRight, 0.5, mNone, nullptr},
    });
}

// A label dropped on the middle third of a legend's band shares it half and
// half, whichever side of the legend it came from, and leaves no empty band;
// dragged onto its partner the two swap their halves.
TEST(LayoutViewer, MergeHalfAndHalfThenSwap)
{
    struct Row {
        const char *name;
        double first; // across the legend's band: where the title goes first
        const char *firstLayout;
    } rows[] = {
        {"from a band outside the legend's", 0.85, "Title v3 | Legend v2 | Toolbar h2 | X h0 | Y v0 | DataView h1 v1"},
        {"from a band between the legend and the data view", 0.15,
         "Title v2 | Legend v3 | Toolbar h2 | X h0 | Y v0 | DataView h1 v1"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TViewerOnPlot v;
        TgPlotLabel *title = v.plot->GetLabel(0);
        TgPlotLegend *legend = v.plot->GetLegend(0);
        TSchematic s = v.Seen();
        v.Drag(s.Side(sTop).at(0).center(), Within(s.Side(sRight).at(0), row.first, 0.5));
        ASSERT_EQ(v.Layout(), row.firstLayout);

        s = v.Seen();
        ASSERT_EQ(s.Bands(sRight), 2);
        const QRect titleBlock = s.Side(sRight).at(row.first > 0.5 ? 1 : 0);
        const QRect legendBand = s.Side(sRight).at(row.first > 0.5 ? 0 : 1);
        v.Drag(titleBlock.center(), Within(legendBand, 0.5, 0.5));
        EXPECT_EQ(v.Layout(), "Title v2 | Legend v2 | Toolbar h2 | X h0 | Y v0 | DataView h1 v1");
        EXPECT_DOUBLE_EQ(legend->StartPercent(), 0);
        EXPECT_DOUBLE_EQ(legend->StopPercent(), 50);
        EXPECT_DOUBLE_EQ(title->StartPercent(), 50);
        EXPECT_DOUBLE_EQ(title->StopPercent(), 100);
        EXPECT_EQ(v.changes, 2);

        // One band beside the data view: the title's half above the legend's.
        s = v.Seen();
        const QRect dv = s.dataView;
        ASSERT_EQ(s.Side(sRight).size(), 2u);
        EXPECT_EQ(s.Bands(sRight), 1);
        QRect upper = s.Side(sRight)[0], lower = s.Side(sRight)[1];
        if (upper.top() > lower.top())
            std::swap(upper, lower);
        EXPECT_EQ(upper.left(), dv.right() + 1);
        EXPECT_EQ(upper.top(), dv.top());
        EXPECT_EQ(lower.bottom(), dv.bottom());
        EXPECT_NEAR(upper.height(), dv.height() / 2.0, 1);
        EXPECT_NEAR(lower.height(), dv.height() / 2.0, 1);

        // The title's half dragged onto the legend's: the partner is outlined,
        // and the halves change places.
        const TViewerOnPlot::TDrag d = v.Drag(upper.center(), lower.center());
        EXPECT_TRUE(NearBox(NewBlack(d.held, d.over), lower));
        EXPECT_DOUBLE_EQ(title->StartPercent(), 0);
        EXPECT_DOUBLE_EQ(title->StopPercent(), 50);
        EXPECT_DOUBLE_EQ(legend->StartPercent(), 50);
        EXPECT_DOUBLE_EQ(legend->StopPercent(), 100);
        EXPECT_EQ(v.Layout(), "Title v2 | Legend v2 | Toolbar h2 | X h0 | Y v0 | DataView h1 v1");
        EXPECT_EQ(v.changes, 3);
        // The side list follows the spans, bottom first, as the plot stacks them.
        const TStringList *right = v.plot->LayoutManager()->RightList();
        ASSERT_EQ(right->Count(), 2);
        EXPECT_EQ(right->GetObject(0), title);
    }
}

// A layout read back with a gap in its z-orders shows its blocks in bands
// next to each other, as the plot stacks them; a block turned to that side
// and dropped on a band lands beside the band it was dropped on.
TEST(LayoutViewer, GapInTheZOrdersIsClosed)
{
    TViewerOnPlot v;
    v.plot->GetLegend(0)->SetZOrder(3);
    const TSchematic s = v.Seen();
    ASSERT_TRUE(EveryBlockInsideAndApart(v));
    ASSERT_EQ(s.Side(sRight).size(), 1u);
    const QRect legend = s.Side(sRight)[0];
    EXPECT_EQ(legend.left(), s.dataView.right() + 1);

    // The title onto the legend's band, its left third: a band of its own
    // between the legend and the data view.
    v.Drag(s.Side(sTop).at(0).center(), Within(legend, 0.15, 0.5));
    EXPECT_EQ(v.Layout(), "Title v3 | Legend v4 | Toolbar h2 | X h0 | Y v0 | DataView h1 v1");
    EXPECT_EQ(v.changes, 1);
    const TSchematic after = v.Seen();
    EXPECT_TRUE(EveryBlockInsideAndApart(v));
    ASSERT_EQ(after.Side(sRight).size(), 2u);
    EXPECT_EQ(after.Bands(sRight), 2);
    EXPECT_EQ(after.Side(sRight)[0].left(), after.dataView.right() + 1);
    EXPECT_EQ(after.Side(sRight)[1].left(), after.Side(sRight)[0].right() + 1);
}

// The axes of one kind: Y axes (vertical) or X axes (horizontal).
struct TAxes {
    TgXYPlot *plot;
    bool x;
    int Count() const { return x ? plot->XAxisCount() : plot->YAxisCount(); }
    TgPlotAxis *operator[](int I) const
    {
        return x ? static_cast<TgPlotAxis *>(plot->GetXAxis(I)) : static_cast<TgPlotAxis *>(plot->GetYAxis(I));
    }
    void Add() const { x ? plot->AddXAxis() : plot->AddYAxis(); }
    int DataViewZ() const
    {
        const TgPlotLayoutManager *m = plot->LayoutManager();
        return x ? static_cast<TgPlotLayoutObject *>(m->DataViewHorz())->ZOrder()
                 : static_cast<TgPlotLayoutObject *>(m->DataViewVert())->ZOrder();
    }
};

// Axes stacked in one band by a program (each given z-order 0, the band
// shared by their spans, as the plot stacks them) stand side by side in one
// band next to the data view, each over its share of the data view's
// length. One of them pressed and dropped on the data view's far edge moves
// to a band of its own on that side; the others keep their band.
TEST(LayoutViewer, AxesStackedByTheProgramShowSideBySideAndDrag)
{
    for (const bool x : {false, true})
        for (int n = 2; n <= 4; ++n) {
            SCOPED_TRACE(testing::Message() << n << (x ? " X axes" : " Y axes"));
            TViewerOnPlot v;
            const TAxes axes{v.plot, x};
            while (axes.Count() < n)
                axes.Add();
            for (int k = 0; k < n; ++k) {
                axes[k]->SetZOrder(0);
                axes[k]->SetStartStopPercent(100.0 * k / n, 100.0 * (k + 1) / n);
            }
            ASSERT_GE(axes.DataViewZ(), n); // the data view's place is left as it was
            ASSERT_TRUE(EveryBlockInsideAndApart(v));
            const TSchematic s = v.Seen();
            const TSide near = x ? sBottom : sLeft, far = x ? sTop : sRight;
            const std::vector<QRect> stacked = s.Side(near);
            ASSERT_EQ(stacked.size(), size_t(n));
            EXPECT_EQ(s.Bands(near), 1);
            for (const QRect &b : stacked) {
                EXPECT_EQ(x ? b.top() : b.right() + 1, x ? s.dataView.bottom() + 1 : s.dataView.left());
                EXPECT_NEAR(x ? b.width() : b.height(), (x ? s.dataView.width() : s.dataView.height()) / double(n), 2);
            }

            // The block that lies first along the side, onto the data view's
            // far edge (right or top).
            const QRect first = *std::min_element(stacked.begin(), stacked.end(), [x](const QRect &A, const QRect &B) {
                return x ? A.left() < B.left() : A.bottom() > B.bottom();
            });
            const QPoint edge = x ? Within(s.dataView, 0.5, 0.01) : Within(s.dataView, 0.99, 0.5);
            Move(v.W(), first.center());
            QTest::mousePress(v.W(), Qt::LeftButton, Qt::NoModifier, first.center());
            TgPlotLayoutObject *pressed = v.viewer->SelectedObject();
            ASSERT_TRUE(dynamic_cast<TgPlotAxis *>(pressed));
            Move(v.W(), edge, Qt::LeftButton);
            QTest::mouseRelease(v.W(), Qt::LeftButton, Qt::NoModifier, edge);
            EXPECT_EQ(v.changes, 1);
            EXPECT_EQ(pressed->ZOrder(), axes.DataViewZ() + 1);
            EXPECT_TRUE(EveryBlockInsideAndApart(v));
            const TSchematic after = v.Seen();
            EXPECT_EQ(after.Side(near).size(), size_t(n - 1));
            const std::vector<QRect> moved = after.Side(far);
            ASSERT_FALSE(moved.empty());
            EXPECT_EQ(x ? moved[0].bottom() + 1 : moved[0].left(),
                      x ? after.dataView.top() : after.dataView.right() + 1);
            EXPECT_EQ(x ? moved[0].width() : moved[0].height(), x ? after.dataView.width() : after.dataView.height());
        }
}

// Whatever z-orders a program gives the axes (gaps, ties with each other
// and with the data view, negative, large), every block the viewer draws
// lies inside it, apart from every other: every assignment of z-orders from
// a small range to one to four axes of a kind, the other kind as built. One
// test for each kind and number of axes, each well within a test's time on
// a busy machine.
class EveryZOrderAssignment : public testing::TestWithParam<std::tuple<bool, int>> {};

TEST_P(EveryZOrderAssignment, ShowsEveryBlockInsideAndApart)
{
    const int range[] = {-2, 0, 1, 2, 7};
    const int values = int(std::size(range));
    const auto [x, n] = GetParam();
    TViewerOnPlot v;
    const TAxes axes{v.plot, x};
    while (axes.Count() < n)
        axes.Add();
    int assignments = 1;
    for (int k = 0; k < n; ++k)
        assignments *= values;
    for (int a = 0; a < assignments; ++a) {
        std::string zs;
        for (int k = 0, rest = a; k < n; ++k, rest /= values) {
            axes[k]->SetZOrder(range[rest % values]);
            zs += std::to_string(range[rest % values]) + " ";
        }
        ASSERT_TRUE(EveryBlockInsideAndApart(v))
            << (x ? "X" : "Y") << " axes at z-orders " << zs << "(data view at " << axes.DataViewZ() << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(LayoutViewer, EveryZOrderAssignment, testing::Combine(testing::Bool(), testing::Range(1, 5)),
                         [](const testing::TestParamInfo<std::tuple<bool, int>> &Info) {
                             return std::to_string(std::get<1>(Info.param)) +
                                    (std::get<0>(Info.param) ? "XAxes" : "YAxes");
                         });

// For every two objects of one orientation (the data view's markers among
// them), which stands further up or right, or that they share a band.
std::map<std::pair<const TgPlotLayoutObject *, const TgPlotLayoutObject *>, int> Places(const TgPlotLayoutManager *M)
{
    std::map<std::pair<const TgPlotLayoutObject *, const TgPlotLayoutObject *>, int> places;
    for (int i = 0; i < M->Count(); ++i)
        for (int j = 0; j < M->Count(); ++j) {
            const TgPlotLayoutObject *a = M->GetItem(i), *b = M->GetItem(j);
            if (a < b && a->Horizontal() == b->Horizontal() && !dynamic_cast<const TgPlotDataView *>(a) &&
                !dynamic_cast<const TgPlotDataView *>(b))
                places[{a, b}] = (a->ZOrder() > b->ZOrder()) - (a->ZOrder() < b->ZOrder());
        }
    return places;
}

// Seeded layouts of every kind of block: one to four axes of each kind,
// one or two legends and labels, any z-orders (large ones too, the ends of
// the range and their neighbours) and spans that meet or not;
// each shows every block inside the viewer and apart, and a block found in
// the pixels and dropped on the data view's far edge moves to the band
// there, every other block keeping its place, after which the same holds.
TEST(LayoutViewer, SeededLayoutsShowEveryBlockInsideAndApartAndDrag)
{
    for (unsigned seed = 1; seed <= 120; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        const auto pick = [&random](int From, int To) { return std::uniform_int_distribution<int>(From, To)(random); };
        TViewerOnPlot v;
        for (const bool x : {false, true}) {
            const TAxes axes{v.plot, x};
            const int n = pick(1, 4);
            while (axes.Count() < n)
                axes.Add();
        }
        if (pick(0, 1))
            v.plot->AddLegend();
        if (pick(0, 1))
            v.plot->AddLabel();
        for (TgPlotLayoutObject *o : DrawnObjects(v.plot->LayoutManager())) {
            if (dynamic_cast<TgPlotDataViewLayout *>(o) || dynamic_cast<TgPlotToolBar *>(o))
                continue;
            const int ends[] = {INT_MIN, INT_MIN + 1, INT_MAX - 1, INT_MAX};
            const int kind = pick(0, 9);
            o->SetZOrder(kind == 0 ? pick(100, 999) : kind == 1 ? ends[pick(0, 3)] : pick(-3, 8));
            // A quarter of the length at the least, so that the name fits.
            const double start = 12.5 * pick(0, 6);
            o->SetStartStopPercent(start, start + 12.5 * pick(2, int((100 - start) / 12.5)));
        }
        ASSERT_TRUE(EveryBlockInsideAndApart(v));

        // A block other than the data view and the toolbar, pressed where
        // the pixels show it, dropped on the data view's far edge of its
        // orientation.
        const TSchematic s = v.Seen();
        std::vector<QRect> blocks;
        for (const QRect &b : s.blocks)
            if (b != s.dataView)
                blocks.push_back(b);
        TgPlotLayoutObject *pressed = nullptr;
        QRect from;
        for (size_t tries = 0; !pressed && tries < blocks.size(); ++tries) {
            from = blocks[size_t(pick(0, int(blocks.size()) - 1))];
            Move(v.W(), from.center());
            QTest::mousePress(v.W(), Qt::LeftButton, Qt::NoModifier, from.center());
            pressed = v.viewer->SelectedObject();
            if (!pressed)
                QTest::mouseRelease(v.W(), Qt::LeftButton, Qt::NoModifier, from.center());
        }
        if (!pressed)
            continue; // only the toolbar was hit
        const bool horizontal = pressed->Horizontal();
        const QPoint edge = horizontal ? Within(s.dataView, 0.5, 0.01) : Within(s.dataView, 0.99, 0.5);
        auto places = Places(v.plot->LayoutManager());
        for (auto p = places.begin(); p != places.end();)
            p = p->first.first == pressed || p->first.second == pressed ? places.erase(p) : std::next(p);
        Move(v.W(), edge, Qt::LeftButton);
        QTest::mouseRelease(v.W(), Qt::LeftButton, Qt::NoModifier, edge);
        EXPECT_EQ(v.changes, 1);
        EXPECT_EQ(pressed->ZOrder(), (TAxes{v.plot, horizontal}.DataViewZ() + 1LL));
        const auto now = Places(v.plot->LayoutManager());
        for (const auto &[pair, was] : places)
            EXPECT_EQ(now.at(pair), was) << pair.first->Name().toStdString() << " and "
                                         << pair.second->Name().toStdString() << " changed places";
        ASSERT_TRUE(EveryBlockInsideAndApart(v));
        // Seen next to the data view on that side, alone in its band.
        const TSchematic after = v.Seen();
        const TSide far = horizontal ? sTop : sRight;
        const TRect r = pressed->LayoutRect();
        const QRect drop(r.Left, r.Top, r.Width(), r.Height());
        int beside = 0;
        for (const QRect &b : after.Side(far))
            beside += (horizontal ? b.bottom() + 1 == after.dataView.top() : b.left() == after.dataView.right() + 1);
        EXPECT_EQ(beside, 1);
        EXPECT_TRUE(horizontal ? drop.bottom() + 1 == after.dataView.top() : drop.left() == after.dataView.right() + 1)
            << from.x() << "," << from.y();
    }
}

// A viewer too small for bands as thick as a name: the bands thin down,
// the data view keeps room, and every block stays inside and apart (the
// names, wider than their blocks now, leave the pixels no count of blocks).
TEST(LayoutViewer, TooSmallForItsBandsThinsThem)
{
    TViewerOnPlot v;
    v.viewer->SetBounds(0, 0, 160, 120);
    for (int i = 0; i < 3; ++i) {
        v.plot->AddXAxis();
        v.plot->AddYAxis();
        v.plot->AddLabel();
    }
    EXPECT_TRUE(RectsInsideAndApart(v.plot->LayoutManager(), WhiteArea(v.Shot())));
}

} // namespace
