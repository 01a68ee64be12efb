#include "RenderCheck.h"

#include "ProtocolDocument.h"
#include "ScrollBox.h"
#include "SmOfficeImage.h"
#include "TProtocolViewer.h"
#include "VirtualKeys.h"
#include "RichEdit.h"
#include "rtflabel.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWheelEvent>
#include <QtMath>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {
int Bottom(TProtocolViewer &v)
{
    return v.ScrollBox->VertScrollBar()->MaxPosition();
}
} // namespace

TEST(ProtocolViewer, WideWindowCentresTextAndPictures)
{
    TfmRs232CodeEnglish v(nullptr);
    v.Show();
    ASSERT_EQ(v.SmOfficeImages.size(), size_t(TProtocolViewer::kPictures));
    struct Case {
        int width, left;
    } cases[] = {{1000, 175}, {755, 52}, {600, 50}, {749, 50}, {1001, 175}};
    for (const Case &c : cases) {
        v.SetClientWidth(c.width);
        EXPECT_EQ(v.RTFLabel->Left(), c.left) << c.width;
        for (TSmOfficeImage *img : v.SmOfficeImages)
            EXPECT_EQ(img->Left(), c.left) << c.width;
    }
}

TEST(ProtocolViewer, KeysAndWheelScrollByTheirSteps)
{
    TfmRs232Code v(nullptr);
    v.Show();
    TControlScrollBar *vert = v.ScrollBox->VertScrollBar();
    ASSERT_GT(Bottom(v), v.ClientHeight() + 60); // room for the page steps below
    const int labelTop = v.RTFLabel->Top();
    struct Step {
        Word key;
        int expected;
    } steps[] = {{VK_DOWN, 30}, {VK_DOWN, 60}, {VK_UP, 30}, {VK_NEXT, 30 + v.ClientHeight()}, {VK_PRIOR, 30},
                 {VK_UP, 0},    {VK_UP, 0}};
    for (const Step &s : steps) {
        EXPECT_TRUE(v.ScrollKey(s.key));
        EXPECT_EQ(vert->Position(), s.expected) << s.key;
        EXPECT_EQ(v.RTFLabel->Top(), labelTop - s.expected);
    }
    EXPECT_FALSE(v.ScrollKey('A'));

    // Page Down at the end stays at the end.
    for (int i = 0; i < 20; ++i)
        v.ScrollKey(VK_NEXT);
    EXPECT_EQ(vert->Position(), Bottom(v));
    v.ScrollKey(VK_NEXT);
    EXPECT_EQ(vert->Position(), Bottom(v));

    // The wheel: 30 per notch.
    vert->SetPosition(300);
    QWidget *w = v.ScrollBox->Widget();
    QWheelEvent down(QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &down);
    EXPECT_EQ(vert->Position(), 330);
    QWheelEvent up(QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &up);
    EXPECT_EQ(vert->Position(), 300);
}

TEST(ProtocolViewer, ClosingRestoresTheDesignSize)
{
    TfmRs232CodeEnglish v(nullptr);
    v.Show();
    v.SetClientWidth(1200);
    v.SetClientHeight(900);
    v.Close();
    v.Show();
    EXPECT_EQ(v.ClientWidth(), 755);
    EXPECT_EQ(v.ClientHeight(), 666);
    EXPECT_FALSE(v.WindowWidget()->windowState() & Qt::WindowMaximized);
}

TEST(ProtocolViewer, BothDocumentsRenderTextAndPictures)
{
    for (bool english : {true, false}) {
        const auto sections = ProtocolSections(english);
        ASSERT_EQ(sections.size(), size_t(TProtocolViewer::kPictures));
        const QByteArray rtf = ProtocolRtf(sections);
        EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
        EXPECT_EQ(rtf.contains("\\u"), !english); // Chinese characters as escapes, English plain
        std::unique_ptr<TProtocolViewer> v;
        if (english)
            v = std::make_unique<TfmRs232CodeEnglish>(nullptr);
        else
            v = std::make_unique<TfmRs232Code>(nullptr);
        v->Show();
        const QImage top = RenderForm(*v, english ? "viewer-en-top" : "viewer-zh-top");
        // Dark text pixels in the text column.
        int dark = 0;
        for (int y = 24; y < 300; ++y)
            for (int x = 50; x < 680; ++x)
                dark += qGray(top.pixel(x, y)) < 100;
        EXPECT_GT(dark, 200) << english;
        v->ScrollBox->VertScrollBar()->SetPosition(v->SmOfficeImages[0]->Top() + v->ScrollBox->VertScrollBar()->Position());
        const QImage pictures = RenderForm(*v, english ? "viewer-en-pictures" : "viewer-zh-pictures");
        EXPECT_EQ(v->SmOfficeImages[0]->Top(), 0);
        EXPECT_GT(DistinctColours(pictures.copy(50, 0, 630, 84)), 3) << english;
    }
}

// Each picture sits in the room its section leaves under its last paragraph:
// no text lies under a picture (hidden, its place is blank), and a section's
// text stands between one picture and the next.
TEST(ProtocolViewer, PicturesStandBetweenTheParagraphs)
{
    for (bool english : {true, false}) {
        std::unique_ptr<TProtocolViewer> v;
        if (english)
            v = std::make_unique<TfmRs232CodeEnglish>(nullptr);
        else
            v = std::make_unique<TfmRs232Code>(nullptr);
        v->SetClientHeight(300);
        v->Show();
        TControlScrollBar *vert = v->ScrollBox->VertScrollBar();
        const auto dark = [](const QImage &img, int top, int bottom) {
            int n = 0;
            for (int y = std::max(top, 0); y < std::min(bottom, img.height()); ++y)
                for (int x = 50; x < 680; ++x)
                    n += qGray(img.pixel(x, y)) < 100;
            return n;
        };
        for (int i = 0; i < TProtocolViewer::kPictures; ++i) {
            TSmOfficeImage *img = v->SmOfficeImages[size_t(i)];
            vert->SetPosition(img->Top() + vert->Position() - 10);
            // The end of the range may hold the last one lower.
            const int below = i + 1 < TProtocolViewer::kPictures ? 60 : 0;
            ASSERT_LE(img->Top() + img->Height() + below, v->ClientHeight()) << i;
            img->SetVisible(false);
            const QImage hidden = v->Widget()->grab().toImage();
            img->SetVisible(true);
            EXPECT_EQ(dark(hidden, img->Top(), img->Top() + img->Height()), 0) << english << " picture " << i;
            if (i + 1 < TProtocolViewer::kPictures) {
                const int next = v->SmOfficeImages[size_t(i) + 1]->Top();
                ASSERT_GT(next, img->Top() + img->Height()) << i;
                const QImage shown = v->Widget()->grab().toImage();
                EXPECT_GT(dark(shown, img->Top() + img->Height(), next), 100) << english << " after picture " << i;
            }
        }
        // The last picture lies inside the label, which holds the whole document.
        TSmOfficeImage *last = v->SmOfficeImages.back();
        EXPECT_LE(last->Top() + last->Height(), v->RTFLabel->Top() + v->RTFLabel->Height());
    }
}

// Every paragraph of both documents is whole at the viewer's size and in a
// narrowed or widened viewer: its last word lies within the label and the
// visible text area (the viewer's scroll box less its scroll bars), and it
// is drawn there, wherever the paragraph's own line breaks fall. Each
// picture lies within that area's width.
TEST(ProtocolViewer, EveryParagraphIsWholeAtTheViewersSizeNarrowedAndWidened)
{
    for (bool english : {true, false})
        for (int width : {500, 650, TProtocolViewer::kDesignWidth, 1100}) {
            SCOPED_TRACE(testing::Message() << (english ? "English" : "Chinese") << " at " << width);
            std::unique_ptr<TProtocolViewer> v;
            if (english)
                v = std::make_unique<TfmRs232CodeEnglish>(nullptr);
            else
                v = std::make_unique<TfmRs232Code>(nullptr);
            v->SetClientWidth(width);
            v->Show();
            TRTFLabel *label = v->RTFLabel;
            RenderForm(*v, "viewer-whole"); // one paint: the label's own rectangle of text
            // The document laid out as the label lays it out for its paint.
            TRichEdit edit(nullptr);
            label->CopyToRichEdit(&edit);
            edit.SetWordWrap(label->WordWrap());
            const TRect twips = label->LastTwipsRect();
            edit.FormatRange(nullptr, 96, 96, twips);
            QTextDocument *doc = edit.Document();
            TControlScrollBar *vert = v->ScrollBox->VertScrollBar();
            QWidget *box = v->ScrollBox->Widget();
            // The visible text area, in the viewer's coordinates.
            QRect area = box->rect();
            for (QScrollBar *bar : box->findChildren<QScrollBar *>())
                if (bar->isVisible()) {
                    if (bar->orientation() == Qt::Vertical)
                        area.setRight(std::min(area.right(), bar->geometry().left() - 1));
                    else
                        area.setBottom(std::min(area.bottom(), bar->geometry().top() - 1));
                }
            area.translate(box->mapTo(v->Widget(), QPoint(0, 0)));
            int paragraphs = 0;
            for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
                const QString text = b.text();
                if (text.trimmed().isEmpty())
                    continue;
                ++paragraphs;
                // The last word: after the last blank, or the last two characters of Chinese.
                const int end = int(text.size());
                const int blank = int(text.lastIndexOf(u' ', end - 2));
                const int start = std::max({blank + 1, english ? 0 : end - 2, 0});
                SCOPED_TRACE(text.mid(start).toStdString());
                const QTextLine line = b.layout()->lineForTextPosition(end);
                ASSERT_TRUE(line.isValid());
                const QRectF block = doc->documentLayout()->blockBoundingRect(b);
                const double left = twips.Left / 15.0, top = twips.Top / 15.0 + block.top() + line.y();
                const int x0 = qFloor(left + line.cursorToX(start)), x1 = qCeil(left + line.cursorToX(end));
                EXPECT_LE(x1, label->Width()) << "the last word lies within the label";
                // Scrolled to the line, the word lies within the viewer and is drawn.
                vert->SetPosition(vert->Position() + label->Top() + int(top) - 100);
                const QPoint at = box->mapTo(v->Widget(), QPoint(label->Left() + x0, label->Top() + int(top)));
                const QRect word(at, QSize(x1 - x0, qCeil(line.height())));
                EXPECT_TRUE(area.contains(word)) << "within the visible text area";
                const QImage shot = v->Widget()->grab().toImage();
                // The shot in device pixels (more than one a point on a scaled screen).
                const QRect inShot(QRectF(QRectF(word).topLeft() * shot.devicePixelRatio(),
                                          QSizeF(word.size()) * shot.devicePixelRatio()).toAlignedRect());
                int ink = 0;
                for (int y = inShot.top(); y <= inShot.bottom(); ++y)
                    for (int x = inShot.left(); x <= inShot.right(); ++x)
                        ink += shot.rect().contains(x, y) && qGray(shot.pixel(x, y)) < 128;
                EXPECT_GE(ink, 4) << "the last word is drawn";
            }
            EXPECT_GE(paragraphs, TProtocolViewer::kPictures * 2);
            // A look by eye at each section, with DIALOG_PNG_DIR set.
            for (int i = 0; i < TProtocolViewer::kPictures; ++i) {
                TSmOfficeImage *img = v->SmOfficeImages[size_t(i)];
                vert->SetPosition(vert->Position() + img->Top() - v->ClientHeight() + img->Height() + 10);
                const QPoint at = box->mapTo(v->Widget(), QPoint(img->Left(), img->Top()));
                EXPECT_TRUE(at.x() >= area.left() && at.x() + img->Width() - 1 <= area.right()) << "picture " << i;
                RenderForm(*v, QStringLiteral("viewer-%1-%2-section-%3").arg(english ? "en" : "zh").arg(width).arg(i + 1));
            }
        }
}
