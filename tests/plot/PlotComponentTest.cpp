// The plot component: default objects, object operations, form streams,
// image lists, the layout pass and the layered paint.
#include "Bitmap.h"
#include "ComponentStream.h"
#include "ImageList.h"
#include "MessageOf.h"
#include "PlotTestObjects.h"
#include "Stream.h"
#include "gPlot.h"
#include "gPlotAnnotation.h"
#include "gPlotDataView.h"
#include "gPlotLabel.h"
#include "gPlotLayoutManager.h"
#include "gPlotMasterManager.h"
#include "gPlotLegend.h"
#include "gPlotToolBar.h"
#include "gPlotXAxis.h"
#include "gXYPlot.h"

#include <QImage>
#include <gtest/gtest.h>
#include <climits>
#include <memory>

namespace {

// Joins the layout objects' names in list order with single spaces, so a side's stacking order can
// be checked as one string; an empty list gives an empty string.
QString SideNames(const std::vector<TgPlotLayoutObject *> &List)
{
    QStringList names;
    for (TgPlotLayoutObject *o : List)
        names << o->Name();
    return names.join(u' ');
}

// Both plot kinds are checked the same way: one of each core object, and no tables, limits or
// annotations at the start. The bare component makes no objects, and setting its title text does
// not create a title label either.
TEST(PlotComponent, DefaultObjectsOfBothPlots)
{
    for (bool strip : {false, true}) {
        // The cast gives the conditional operator one pointer type, since TgPlot* and TgXYPlot* do
        // not convert to each other.
        std::unique_ptr<TgPlotComponent> plot(strip ? static_cast<TgPlotComponent *>(new TgPlot(nullptr))
                                                    : new TgXYPlot(nullptr));
        // The counts are read once into the list, before any check runs, and each must be exactly
        // 1.
        for (int count : {plot->ChannelCount(), plot->XAxisCount(), plot->YAxisCount(), plot->DataViewCount(),
                          plot->DataCursorCount(), plot->LegendCount(), plot->ToolBarCount(), plot->LabelCount()})
            EXPECT_EQ(count, 1);
        EXPECT_EQ(plot->TableCount() + plot->LimitCount() + plot->AnnotationCount(), 0);
        EXPECT_EQ(plot->TitleText(), QStringLiteral("Untitled"));
        EXPECT_EQ(plot->GetToolBar(0)->ZOrder(), 3);
        EXPECT_EQ(plot->GetLegend(0)->ZOrder(), 2);
        // Title before toolbar on top; keys 002000 and 003000.
        const TStringList *top = plot->LayoutManager()->TopList();
        ASSERT_EQ(top->Count(), 2);
        EXPECT_EQ(top->Get(0), QStringLiteral("002000"));
        EXPECT_EQ(top->Get(1), QStringLiteral("003000"));
        // A new plot has no update bracket open.
        EXPECT_EQ(plot->GetUpdateActive(), false);
    }
    TgPlotComponent bare(nullptr);
    EXPECT_EQ(bare.TitleText(), QString());
    bare.SetTitleText(QStringLiteral("x"));
    EXPECT_EQ(bare.LabelCount(), 0);
}

// Label 0 is the title. Deleting it throws and leaves all three labels in place, and
// RemoveAllLabels takes only the labels added after it.
TEST(PlotComponent, LabelsAndTitleAreProtected)
{
    TgXYPlot plot(nullptr);
    plot.AddLabel();
    plot.AddLabel();
    EXPECT_EQ(MessageOf([&] { plot.DeleteLabel(0); }),
              QStringLiteral("Label Index 0 can not be Deleted (Resevered for Title)"));
    EXPECT_EQ(plot.LabelCount(), 3);
    plot.RemoveAllLabels();
    ASSERT_EQ(plot.LabelCount(), 1);
    EXPECT_EQ(plot.GetLabel(0)->Name(), QStringLiteral("Title"));
}

// The XY plot already holds one channel, so the added one gets index 1. The remove event reports
// the index the channel had when it went (0), and the channel left keeps its name "Channel 2":
// names are not renumbered after a delete.
TEST(PlotComponent, EventsCarryTheIndexAndReferencesAreDropped)
{
    TgXYPlot plot(nullptr);
    QStringList events;
    plot.OnAddChannel = [&](TObject *, int i) { events << QStringLiteral("add %1").arg(i); };
    plot.OnRemoveChannel = [&](TObject *, int i) { events << QStringLiteral("remove %1").arg(i); };
    EXPECT_EQ(plot.AddChannel(), 1);
    plot.DeleteChannel(0);
    EXPECT_EQ(events, QStringList({"add 1", "remove 0"}));
    EXPECT_EQ(plot.GetChannel(0)->Name(), QStringLiteral("Channel 2"));
}

// Only the path with no logging running is exercised here.
TEST(PlotComponent, LoggingGuards)
{
    // Not logging: every setting is taken.
    TgXYPlot plot(nullptr);
    plot.SetDataFileFormat(ipdffCompactInterval);
    plot.SetDataFileColumnSeparator(ipdfcsComma);
    plot.SetLogFileName(QStringLiteral("a.log"));
    EXPECT_EQ(plot.DataFileFormat(), ipdffCompactInterval);
}

// The first bitmap fixes the list's picture size at 24 x 24. A smaller one is centred on
// transparent padding. For 16 in 24 that leaves (24 - 16) / 2 = 4 pixels on each side, so its (0,
// 0) lands at (4, 4) and its (0, 15) at (4, 19).
TEST(PlotComponent, ImageListSizeRules)
{
    TgXYPlot plot(nullptr);
    // Each bitmap is held in a unique_ptr, so it stays alive until the end of the test while the
    // list is checked.
    const auto bitmap = [](int w, int h, TColor c) {
        auto b = std::make_unique<TBitmap>(w, h);
        b->Canvas()->Brush()->SetColor(c);
        b->Canvas()->FillRect(TRect(0, 0, w, h));
        return b;
    };
    auto first = bitmap(24, 24, clRed);
    plot.ImageListAdd(1, first.get());
    // 16 x 16, bottom-left pixel blue (its transparent colour), a green body.
    auto small = bitmap(16, 16, clLime);
    small->Canvas()->SetPixel(0, 15, clBlue);
    plot.ImageListAdd(1, small.get());
    TCustomImageList *list = plot.GetImageList(1);
    ASSERT_EQ(list->Count(), 2);
    const QImage image = list->Image(1);
    EXPECT_EQ(image.size(), QSize(24, 24));
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0);           // padding: transparent
    EXPECT_EQ(image.pixel(10, 10) & 0xFFFFFF, 0x00FF00u); // the bitmap, centred
    EXPECT_EQ(qAlpha(image.pixel(4, 19)), 0);          // its own transparent pixel at (0, 15)
    EXPECT_NE(qAlpha(image.pixel(4, 4)), 0);           // its top-left at (4, 4)
    EXPECT_EQ(qAlpha(image.pixel(3, 4)), 0);

    // This one has the same width but is taller, and it still adds exactly one picture.
    auto tall = bitmap(24, 30, clRed);
    plot.ImageListAdd(1, tall.get());
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(tall->Height(), 30); // accepted as it is; the list takes its first 24 rows
    // Equal height, three times as wide: a strip of three pictures, in order.
    auto strip = bitmap(72, 24, clRed);
    strip->Canvas()->Brush()->SetColor(clLime);
    strip->Canvas()->FillRect(TRect(24, 0, 48, 24));
    strip->Canvas()->SetPixel(0, 23, clBlue); // its transparent colour
    plot.ImageListAdd(1, strip.get());
    ASSERT_EQ(list->Count(), 6);
    EXPECT_EQ(list->Image(3).pixel(5, 5) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(list->Image(4).pixel(5, 5) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(list->Image(5).pixel(5, 5) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(qAlpha(list->Image(3).pixel(0, 23)), 0);
    // Larger both ways: accepted, one picture of its top-left corner.
    auto large = bitmap(30, 40, clLime);
    large->Canvas()->SetPixel(0, 39, clBlue);
    plot.ImageListAdd(1, large.get());
    ASSERT_EQ(list->Count(), 7);
    EXPECT_EQ(list->Image(6).size(), QSize(24, 24));
    EXPECT_EQ(list->Image(6).pixel(23, 23) & 0xFFFFFF, 0x00FF00u);
    // 20 x 30 is narrower but taller, so it breaks the size rule. Index 3 and index -1 both fall
    // outside the three lists and give the same message.
    auto wrong = bitmap(20, 30, clRed);
    EXPECT_EQ(MessageOf([&] { plot.ImageListAdd(1, wrong.get()); }),
              QStringLiteral("Image Width and Height must be the same as other images, or both smaller, or both larger"));
    EXPECT_EQ(MessageOf([&] { plot.ImageListAdd(3, wrong.get()); }), QStringLiteral("ImageList Index must be 0-2"));
    EXPECT_EQ(MessageOf([&] { plot.ImageListClear(-1); }), QStringLiteral("ImageList Index must be 0-2"));
}

// The plot written with the component stream and read into a fresh one.
QByteArray WritePlot(TgPlotComponent &Plot)
{
    // The stream is local, so the bytes leave this function through ReadAll.
    TMemoryStream stream;
    TWriter writer(&stream);
    writer.WriteProperties(&Plot);
    writer.WriteListEnd();
    // Rewinding first makes ReadAll return everything from the start, not nothing from past the
    // end.
    stream.SetPosition(0);
    return stream.ReadAll();
}

// The bytes go into a fresh stream that is rewound before reading. The read is bracketed by
// BeginLoading and EndLoading, which must be paired.
void ReadPlot(TgPlotComponent &Plot, const QByteArray &Bytes)
{
    TMemoryStream stream;
    stream.WriteBytes(Bytes);
    stream.SetPosition(0);
    TReader reader(&stream);
    Plot.BeginLoading();
    reader.ReadProperties(&Plot);
    Plot.EndLoading();
}

// A new annotation takes the plot's annotation defaults; one made by the
// master manager alone keeps the annotation's own.
TEST(PlotComponent, AddAnnotationCopiesTheDefaults)
{
    // Made through the master manager alone, the annotation skips the plot's defaults and keeps
    // its own: pen width 0 and a white Arial font.
    TgXYPlot plot(nullptr);
    TgPlotAnnotation *bare = plot.GetAnnotation(plot.Master()->AddAnnotation());
    EXPECT_EQ(bare->PenWidth(), 0);
    EXPECT_EQ(bare->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(bare->Font()->Color(), clWhite);

    // Every default is set to a value that differs from the annotation's own, so each check below
    // can only pass if that default was copied.
    plot.SetAnnotationDefaultPenWidth(3);
    plot.SetAnnotationDefaultPenColor(clRed);
    plot.SetAnnotationDefaultPenStlye(psDot);
    plot.SetAnnotationDefaultBrushColor(clBlue);
    plot.SetAnnotationDefaultBrushStlye(bsClear);
    plot.SetAnnotationDefaultReference(iprtXChannelYDataView);
    plot.SetAnnotationDefaultReferencePositionX(ipriChannel);
    plot.SetAnnotationDefaultReferencePositionY(ipriDataView);
    plot.SetAnnotationDefaultReferenceSizeX(ipriDataView);
    plot.SetAnnotationDefaultReferenceSizeY(ipriChannel);
    TFont font;
    font.SetName(QStringLiteral("Courier New"));
    font.SetSize(14);
    font.SetStyle({fsBold, fsItalic});
    font.SetColor(clYellow);
    plot.SetAnnotationDefaultFont(&font);

    TgPlotAnnotation *a = plot.GetAnnotation(plot.AddAnnotation());
    EXPECT_EQ(plot.AnnotationCount(), 2);
    EXPECT_EQ(a->PenWidth(), 3);
    EXPECT_EQ(a->PenColor(), clRed);
    EXPECT_EQ(a->PenStyle(), psDot);
    EXPECT_EQ(a->BrushColor(), clBlue);
    EXPECT_EQ(a->BrushStyle(), bsClear);
    EXPECT_EQ(a->Reference(), iprtXChannelYDataView);
    EXPECT_EQ(a->ReferencePositionX(), ipriChannel);
    EXPECT_EQ(a->ReferencePositionY(), ipriDataView);
    EXPECT_EQ(a->ReferenceSizeX(), ipriDataView);
    EXPECT_EQ(a->ReferenceSizeY(), ipriChannel);
    EXPECT_TRUE(*a->Font() == font);
    font.SetSize(20); // copied, not shared
    EXPECT_EQ(a->Font()->Size(), 14);
}

// Before writing, the toolbar is given the title's z-order 2. After reading, it sits at 3, its own
// band. The top list then holds two entries again.
TEST(PlotComponent, FormStreamRoundTrip)
{
    QByteArray bytes;
    {
        TgXYPlot plot(nullptr);
        plot.AddChannel();
        plot.GetChannel(1)->SetName(QStringLiteral("Second"));
        plot.GetToolBar(0)->SetZOrder(2); // shares the title's band
        plot.AddTranslation(QStringLiteral("Edit..."), QStringLiteral("Bearbeiten..."));
        TBitmap image(24, 24);
        plot.ImageListAdd(2, &image);
        bytes = WritePlot(plot);
        // Writing leaves the plot live: layout on, no update bracket open.
        EXPECT_TRUE(plot.LayoutManager()->Enabled());
        EXPECT_FALSE(plot.GetUpdateActive());
    }
    // The checks look for names in the raw written bytes, so a manager that writes nothing leaves
    // no trace of its name.
    EXPECT_FALSE(bytes.contains("TableManager")); // empty managers write nothing
    EXPECT_TRUE(bytes.contains("ChannelManager"));
    TgXYPlot plot(nullptr);
    ReadPlot(plot, bytes);
    ASSERT_EQ(plot.ChannelCount(), 2);
    EXPECT_EQ(plot.GetChannel(1)->Name(), QStringLiteral("Second"));
    EXPECT_EQ(plot.GetToolBar(0)->ZOrder(), 3); // moved outside the title
    EXPECT_EQ(plot.TranslationCount(), 1);
    EXPECT_EQ(plot.GetImageList(2)->Count(), 1);
    EXPECT_TRUE(plot.LayoutManager()->Enabled());
    EXPECT_FALSE(plot.GetUpdateActive());
    EXPECT_EQ(plot.LayoutManager()->TopList()->Count(), 2);
}

// A toolbar that shares the title's band goes outside it as the plot is
// read, at any z-order, the data view's band the title's or not: at the
// greatest z-order the bands below make room, and the title, the data view
// and the X axis keep their places.
TEST(PlotComponent, FormStreamToolBarSharingTheTitlesBandGoesOutsideIt)
{
    // The z-orders include INT_MAX - 1 and INT_MAX. At INT_MAX nothing fits above the title's band
    // unless the lower bands give way, so the toolbar can only go outside by moving them down. The
    // checks cover ordering only, not exact values.
    for (const int z : {2, INT_MAX - 1, INT_MAX})
        for (const bool viewToo : {false, true}) {
            SCOPED_TRACE(testing::Message() << "z-order " << z << (viewToo ? ", the data view's too" : ""));
            QByteArray bytes;
            {
                TgXYPlot plot(nullptr);
                plot.GetLabel(0)->SetZOrder(z);
                plot.GetToolBar(0)->SetZOrder(z);
                if (viewToo)
                    plot.SetDataViewZHorz(z);
                bytes = WritePlot(plot);
            }
            TgXYPlot plot(nullptr);
            ReadPlot(plot, bytes);
            const int title = plot.GetLabel(0)->ZOrder(), bar = plot.GetToolBar(0)->ZOrder(),
                      view = plot.DataViewZHorz();
            EXPECT_GT(bar, title);
            EXPECT_GT(bar, view);
            EXPECT_EQ(title == view, viewToo);
            EXPECT_EQ(title > view, !viewToo);
            EXPECT_LT(plot.GetXAxis(0)->ZOrder(), view);
        }
}

TEST(PlotComponent, PlotWithoutObjectsFillsItsBackground)
{
    TgPlotComponent plot(nullptr);
    plot.SetBounds(0, 0, 60, 40);
    plot.SetBorderStyle(ibsNone);
    plot.SetBackGroundColor(clNavy);
    TBitmap bitmap(60, 40);
    bitmap.Canvas()->Brush()->SetColor(clFuchsia);
    bitmap.Canvas()->FillRect(TRect(0, 0, 60, 40));
    plot.PaintToCanvas(bitmap.Canvas());
    EXPECT_EQ(bitmap.Canvas()->Pixels(30, 20), clNavy);
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), clNavy);
}

// SetUp clears the shared draw log and hides the title, the default axes and the legend. It also
// disables the layout manager, so the axes a test adds cause no layout pass until that test
// enables it.
struct LayoutFixture : ::testing::Test {
    TgXYPlot plot{nullptr};
    // Name, z-order, span and the two sizing fields are all set before DoInsert, so they are
    // already in place when the axis joins the managers.
    TSizedYAxis *Axis(const char *Name, int Z, double Start, double Stop, int Space, int EndMargin)
    {
        auto *axis = MakePlotObject<TSizedYAxis>(&plot);
        axis->SetName(QString::fromLatin1(Name));
        axis->SetZOrder(Z);
        axis->SetStartStopPercent(Start, Stop);
        axis->space = Space;
        axis->endMargin = EndMargin;
        axis->DoInsert();
        return axis;
    }
    void SetUp() override
    {
        DrawLog().clear();
        plot.SetTitleVisible(false);
        plot.GetYAxis(0)->SetVisible(false);
        plot.GetXAxis(0)->SetVisible(false);
        plot.GetLegend(0)->SetVisible(false);
        plot.DisableLayoutManager();
    }
};

// S1 and S2 share z-order 0 and split the left side at 50 %, so they stack end to end in one band.
// S3, at z-order 1, forms its own band nearer the data view. Left edges run 2 + 5 = 7, then 7 + 30
// = 37 for S3, then 37 + 10 = 47 for the data view.
TEST_F(LayoutFixture, BandsStackingAndEndMargins)
{
    TSizedYAxis *s1 = Axis("S1", 0, 0, 50, 30, 7);
    TSizedYAxis *s2 = Axis("S2", 0, 50, 100, 20, 9);
    TSizedYAxis *s3 = Axis("S3", 1, 0, 100, 10, 0);
    plot.EnableLayoutManager();
    plot.ReCalcLayout();
    EXPECT_EQ(SideNames(plot.VisibleList(TgPlotComponent::isLeft)), QStringLiteral("S1 S2 S3"));
    EXPECT_TRUE(s1->StopStacked());
    EXPECT_FALSE(s1->StartStacked());
    EXPECT_TRUE(s2->StartStacked());
    // Left 40 + border 2 + margin 5; the top takes the toolbar's 36 and the
    // stop-end margin 9 once more (only a toolbar on top); the bottom the
    // start-end margin 7.
    const TRect area = plot.GetDataView(0)->DrawRect();
    EXPECT_EQ(area.Left, 47);
    EXPECT_EQ(area.Top, 36 + 2 + 5 + 9);
    EXPECT_EQ(area.Right, 492);
    EXPECT_EQ(area.Bottom, 185);
    EXPECT_EQ(s3->DrawRect().Left, 37);
    EXPECT_EQ(s3->DrawRect().Right, 47);
    EXPECT_EQ(s1->DrawRect().Left, 7);
    EXPECT_EQ(s1->DrawRect().Right, 37);
    EXPECT_EQ(s1->DrawRect().Top, 119); // 185 - 133 / 2, halves to even
    EXPECT_EQ(s1->DrawRect().Bottom, 185);
    // S2 runs from the area's top, 52, down to S1's top, 119. The two halves are 67 and 66 pixels
    // of the 133.
    EXPECT_EQ(s2->DrawRect().Top, 52);
    EXPECT_EQ(s2->DrawRect().Bottom, 119);
    // The toolbar spans inside the 2-pixel border. Its right edge, 497, is 5 pixels beyond the
    // data view's right edge of 492.
    const TRect toolBar = plot.GetToolBar(0)->DrawRect();
    EXPECT_EQ(toolBar.Top, 2);
    EXPECT_EQ(toolBar.Left, 2);
    EXPECT_EQ(toolBar.Right, 497);
    // Outer objects draw; hidden ones are laid out but not drawn.
    EXPECT_TRUE(DrawLog().contains(QStringLiteral("S1")));
}

// The channel class is switched first, and the existing channels are then removed. That way both
// channels added afterwards are of the logging class.
TEST_F(LayoutFixture, LaterChannelOfALayerDrawnFirst)
{
    plot.EnableLayoutManager();
    plot.Master()->SetChannelClass(&CreateChannelOf<TLogChannel>);
    plot.RemoveAllChannels();
    plot.AddChannel();
    plot.AddChannel();
    plot.GetChannel(0)->SetColor(clRed);
    plot.GetChannel(1)->SetColor(clBlue);
    TBitmap bitmap(plot.Width(), plot.Height());
    plot.PaintToCanvas(bitmap.Canvas());
    // Channel 2 is drawn before Channel 1, so Channel 1's red paints over it.
    EXPECT_EQ(DrawLog(), QStringList({"Channel 2", "Channel 1"}));
    // Channel 1 ends on top, inside the data view only.
    const TRect v = plot.GetDataView(0)->DrawRect();
    EXPECT_EQ(bitmap.Canvas()->Pixels((v.Left + v.Right) / 2, (v.Top + v.Bottom) / 2), clRed);
    EXPECT_NE(bitmap.Canvas()->Pixels(1, 1), clRed);
}

} // namespace
