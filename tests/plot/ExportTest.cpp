// The plot's clipboard copy, snapshot and image files as the user reaches
// them: the toolbar's Copy and Save buttons found in the rendered plot and
// clicked, the save question answered through the file question service,
// files in a temporary folder checked by their signatures and read back.
#include "Bitmap.h"
#include "EmfRecords.h"
#include "FileDialogs.h"
#include "Form.h"
#include "JPEGImage.h"
#include "Metafile.h"
#include "MessageOf.h"
#include "Picture.h"
#include "RenderedPlot.h"
#include "gPlotChannelCustom.h"
#include "gPlotToolBar.h"
#include "gXYPlot.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A shown XY plot with its toolbar and a curve.
struct ExportTest : ::testing::Test {
    TForm form{nullptr};
    TgXYPlot *plot = nullptr;
    QTemporaryDir dir;

    void SetUp() override
    {
        // The form is 560 x 360 so that the 500 x 300 plot set below fits inside it whole.
        form.SetBounds(0, 0, 560, 360);
        plot = new TgXYPlot(&form);
        plot->SetParent(&form);
        plot->SetBounds(0, 0, 500, 300);
        // This adds 21 points with y = (i * 7) % 11, so the curve zigzags between 0 and 10. For
        // example, i = 2 gives 14 % 11 = 3.
        for (int i = 0; i <= 20; ++i)
            plot->GetChannel(0)->AddXY(i, (i * 7) % 11);
        form.Show();
        // The form is made the active window before any test clicks on its toolbar.
        QApplication::setActiveWindow(form.Widget());
    }
    void TearDown() override
    {
        // The file question runner is cleared, so no later test is answered by a lambda that
        // captured a row from a loop that has finished.
        TFileDialog::Runner = nullptr;
        QApplication::setActiveWindow(nullptr);
    }
    QWidget *W() const { return plot->Widget(); }
    // The row of the toolbar ends with Copy, Save and Print.
    void ClickFromEnd(size_t FromEnd)
    {
        // The buttons are found again in a fresh shot of the plot. FromEnd 0 is Print, 1 is Save
        // and 2 is Copy, so with 12 buttons, FromEnd 2 clicks index 9.
        const std::vector<QRect> buttons = ToolBarButtons(Shot(W()));
        // This keeps buttons.size() - 1 - FromEnd from wrapping below zero.
        ASSERT_GT(buttons.size(), FromEnd);
        QTest::mouseClick(W(), Qt::LeftButton, Qt::NoModifier, buttons[buttons.size() - 1 - FromEnd].center());
    }
    void ClickCopy() { ClickFromEnd(2); }
    void ClickSave() { ClickFromEnd(1); }
    QByteArray Read(const QString &Name) const
    {
        QFile f(dir.filePath(Name));
        // A missing or unreadable file gives an empty array, so the signature checks return false
        // rather than failing some other way.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

const QMimeData *ClipboardData()
{
    return QGuiApplication::clipboard()->mimeData();
}

TEST_F(ExportTest, CopyLeavesTheToolbarOutOfTheImageAndShowsItAgain)
{
    // The button count is taken before any copy so that each row can check that the toolbar came
    // back whole.
    const size_t shown = ToolBarButtons(Shot(W())).size();
    ASSERT_GE(shown, 10u);
    struct Row {
        TgPlotExportFormat format;
        const char *mime;
    };
    for (const Row &row : {Row{ipefBitmap, "application/x-qt-image"}, Row{ipefMetaFile, "image/x-emf"},
                           Row{ipefJPEG, "image/jpeg"}}) {
        // Clearing the clipboard stops hasFormat from passing on data left by the previous row.
        QGuiApplication::clipboard()->clear();
        plot->SetCopyToClipBoardFormat(row.format);
        ClickCopy();
        const QMimeData *m = ClipboardData();
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->hasFormat(row.mime)) << row.mime;
        EXPECT_TRUE(plot->GetToolBar(0)->Visible());
        EXPECT_EQ(ToolBarButtons(Shot(W())).size(), shown) << row.mime;

        if (row.format == ipefBitmap) {
            const QImage copied = qvariant_cast<QImage>(m->imageData()).convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(copied.size(), QSize(500, 300));
            // At least ten buttons show on screen, so finding fewer than three in the copied image
            // shows that the toolbar row was left out of it.
            EXPECT_LT(ToolBarButtons(copied).size(), 3u);
        } else if (row.format == ipefMetaFile) {
            const QByteArray bytes = m->data(row.mime);
            const TEmfFile f = ReadEmf(bytes);
            ASSERT_TRUE(f.Error.isEmpty()) << f.Error.toStdString();
            EXPECT_EQ(f.Records.back().Type, uint32_t(U_EMR_EOF));
            // The bounds are inclusive, so a 500 x 300 plot ends at 499 and 299.
            EXPECT_EQ(f.Header.rclBounds.right, 499);
            EXPECT_EQ(f.Header.rclBounds.bottom, 299);
            EXPECT_EQ(f.Description.value(1), "Strip Chart");
        } else {
            const QByteArray bytes = m->data(row.mime);
            EXPECT_TRUE(bytes.startsWith("\xFF\xD8"));
            EXPECT_EQ(QImage::fromData(bytes, "JPG").size(), QSize(500, 300));
        }
    }
    // Without the toolbar shown, the copy leaves it hidden.
    plot->GetToolBar(0)->SetVisible(false);
    // This calls the method directly, with no toolbar button to click.
    plot->CopyToClipBoard();
    EXPECT_FALSE(plot->GetToolBar(0)->Visible());
}

TEST_F(ExportTest, SnapShotIsTheOnePictureOfThePlotAsItStands)
{
    TPicture *picture = plot->GetSnapShotPicture();
    ASSERT_NE(picture, nullptr);
    // A second call returns the same pointer, so the plot keeps one snapshot picture rather than
    // making a new one each time.
    EXPECT_EQ(plot->GetSnapShotPicture(), picture);
    ASSERT_NE(dynamic_cast<TMetafile *>(picture->Graphic()), nullptr);
    EXPECT_EQ(picture->Width(), 500);
    EXPECT_EQ(picture->Height(), 300);

    // Played back at its size it shows what the plot shows, toolbar included.
    TBitmap played(500, 300);
    played.Canvas()->StretchDraw(TRect(0, 0, 500, 300), picture->Graphic());
    const QImage shown = plot->PaintToImage().convertToFormat(QImage::Format_RGB32);
    const QImage snap = played.Image().convertToFormat(QImage::Format_RGB32);
    // This counts the pixels that differ. The limit of 500 * 300 / 20 = 7500 allows up to 5% of
    // the 150000 pixels.
    int differ = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 500; ++x)
            differ += shown.pixel(x, y) != snap.pixel(x, y);
    EXPECT_LT(differ, 500 * 300 / 20);
    // Unlike the clipboard copy, the snapshot keeps the toolbar.
    EXPECT_EQ(ToolBarButtons(snap).size(), ToolBarButtons(shown).size());
}

// The signature of each image file.
bool IsPng(const QByteArray &B) { return B.startsWith("\x89PNG\r\n\x1A\n"); }
bool IsBmp(const QByteArray &B)
{
    // The size check makes sure the two bytes read at offset 28 lie inside the data. That
    // little-endian field must equal 24.
    return B.startsWith("BM") && B.size() > 30 && qFromLittleEndian<qint16>(B.constData() + 28) == 24;
}
// A progressive JPEG has a start-of-frame marker of kind 2.
bool IsProgressiveJpeg(const QByteArray &B) { return B.startsWith("\xFF\xD8\xFF") && B.contains("\xFF\xC2"); }
bool IsEmf(const QByteArray &B)
{
    const TEmfFile f = ReadEmf(B);
    // The header record must come first and the end record last, and the records must add up to
    // exactly the file's length. The bounds are the same as the clipboard copy's, but the second
    // description string is empty, where the clipboard's is "Strip Chart".
    return f.Error.isEmpty() && f.Records.size() > 2 && f.Records.front().Type == U_EMR_HEADER &&
           f.Records.back().Type == U_EMR_EOF && f.RecordBytes == uint64_t(B.size()) &&
           f.Header.rclBounds.right == 499 && f.Header.rclBounds.bottom == 299 &&
           f.Description.value(0) == "Tarvex" && f.Description.value(1).isEmpty();
}

TEST_F(ExportTest, SaveWritesTheFormatOfTheNamesEndingWhateverItsCase)
{
    plot->SetDefaultSaveImageDirectory(dir.path());
    // With PNG as the default, the question opens on filter 4.
    plot->SetDefaultSaveImageFormat(ipifPNG);
    const struct {
        const char *typed;
        int filter;           // the filter chosen in the question
        const char *written;  // the file that appears
        bool (*is)(const QByteArray &);
    } rows[] = {
        {"plot.PNG", 4, "plot.PNG", IsPng},
        {"plot.png", 1, "plot.png", IsPng},
        {"plot.jpeg", 4, "plot.jpeg", IsProgressiveJpeg},
        {"plot.JPG", 4, "plot.JPG", IsProgressiveJpeg},
        {"plot.Emf", 4, "plot.Emf", IsEmf},
        {"plot.bmp", 4, "plot.bmp", IsBmp},
        {"plot", 1, "plot.bmp", IsBmp},
        {"chart", 2, "chart.emf", IsEmf},
        {"plot.txt", 4, "plot.txt.png", IsPng},
    };
    // The rows show how the name and the filter combine. A known ending wins over the filter, so
    // "plot.png" under filter 1 is still a PNG. A name with no ending takes the filter's ending,
    // so "plot" under filter 1 becomes plot.bmp. An unknown ending is kept and the filter's ending
    // is added, so "plot.txt" becomes plot.txt.png.
    for (const auto &row : rows) {
        // The runner answers in place of the file question. It captures row by reference, so it is
        // valid only during this iteration.
        TFileDialog::Runner = [&](TFileDialog &q) {
            EXPECT_TRUE(q.IsSave());
            EXPECT_EQ(q.InitialDir, dir.path());
            EXPECT_EQ(q.FileName, "Untitled");
            // Filter indexes start at 1, so 4 is the fourth entry, PNG.
            EXPECT_EQ(q.FilterIndex, 4); // PNG, the default format
            EXPECT_EQ(q.Filters(), QStringList({"Bitmap (*.bmp)", "Enhanced Metafile (*.emf)", "JPEG File (*.jpg)",
                                                "PNG (*.png)"}));
            q.FilterIndex = row.filter;
            return dir.filePath(row.typed);
        };
        ClickSave();
        EXPECT_TRUE(row.is(Read(row.written))) << row.typed;
        // Both "plot.bmp" and "plot" write plot.bmp. Removing each file makes the second of those
        // rows read a newly written file, not the one left by the first.
        QFile::remove(dir.filePath(row.written));
    }
    // Saving never leaves the toolbar hidden.
    EXPECT_TRUE(plot->GetToolBar(0)->Visible());
}

// A plot without width or height has no picture: every export raises
// an error and writes no file, and the clipboard keeps what it held.
TEST_F(ExportTest, PlotWithoutAreaExportsNothing)
{
    const struct {
        const char *name;
        std::function<void(const QString &)> save;
    } exports[] = {
        {"bitmap.bmp", [&](const QString &F) { plot->SaveImageToBitmap(F); }},
        {"metafile.emf", [&](const QString &F) { plot->SaveImageToMetaFile(F); }},
        {"picture.jpg", [&](const QString &F) { plot->SaveImageToJPEG(F, 90, false); }},
        {"picture.png", [&](const QString &F) { plot->SaveImageToPNG(F, 6); }},
        {"jpeg bytes", [&](const QString &) { plot->GetBytesJPEG(90, false); }},
        {"png bytes", [&](const QString &) { plot->GetBytesPNG(6); }},
        {"jpeg image", [&](const QString &) { delete plot->CreateJPEGImage(90, false); }},
        {"clipboard bitmap", [&](const QString &) { plot->SetCopyToClipBoardFormat(ipefBitmap); plot->CopyToClipBoard(); }},
        {"clipboard metafile", [&](const QString &) { plot->SetCopyToClipBoardFormat(ipefMetaFile); plot->CopyToClipBoard(); }},
        {"clipboard jpeg", [&](const QString &) { plot->SetCopyToClipBoardFormat(ipefJPEG); plot->CopyToClipBoard(); }},
    };
    // Each size has a zero in width, height or both, and every export is tried at each of them: 30
    // calls in all.
    for (const QSize size : {QSize(0, 300), QSize(500, 0), QSize(0, 0)}) {
        plot->SetBounds(0, 0, size.width(), size.height());
        for (const auto &e : exports) {
            SCOPED_TRACE(std::string(e.name) + " at " + std::to_string(size.width()) + " x " +
                         std::to_string(size.height()));
            // The text "held" marks the clipboard, so any export that overwrote it would be seen.
            QGuiApplication::clipboard()->setText("held");
            const QString file = dir.filePath(e.name);
            // The message gives the size as width x height. For example, the first size gives "...
            // it is 0 x 300 pixels".
            EXPECT_EQ(MessageOf([&] { e.save(file); }).toStdString(),
                      "The control has no picture to export: it is " + std::to_string(size.width()) + " x " +
                          std::to_string(size.height()) + " pixels");
            EXPECT_FALSE(QFile::exists(file));
            EXPECT_EQ(QGuiApplication::clipboard()->text(), "held");
        }
    }
    // After all 30 failed calls, the folder is still empty.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(plot->GetToolBar(0)->Visible());
}

TEST_F(ExportTest, CancelledSaveWritesNothing)
{
    plot->SetDefaultSaveImageDirectory(dir.path());
    // An empty answer stands for the user cancelling the question.
    TFileDialog::Runner = [](TFileDialog &) { return QString(); };
    ClickSave();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace

// The summed squared error of a JPEG's decoded pixels against the original.
double JpegError(const QByteArray &Jpeg, const QImage &Original)
{
    const QImage back = QImage::fromData(Jpeg, "JPG").convertToFormat(QImage::Format_RGB32);
    // A size mismatch is recorded as a failure. The loops below still compare only the overlapping
    // area, so pixel reads stay in range.
    EXPECT_EQ(back.size(), Original.size());
    double sum = 0;
    for (int y = 0; y < std::min(back.height(), Original.height()); ++y)
        for (int x = 0; x < std::min(back.width(), Original.width()); ++x) {
            const QRgb a = back.pixel(x, y), b = Original.pixel(x, y);
            // Each channel adds its squared difference. For example, a pixel off by (3, 0, -4)
            // adds 9 + 0 + 16 = 25.
            for (int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)})
                sum += double(d) * d;
        }
    return sum;
}

// The byte export takes the fast transform, the picture object the accurate
// one: the same plot at the same quality gives other bytes, as close to it.
TEST_F(ExportTest, ByteExportEncodesFasterThanThePictureObject)
{
    // The image shown on screen is the reference that both encodings are measured against.
    const QImage shown = plot->PaintToImage().convertToFormat(QImage::Format_RGB32);
    for (int quality : {75, 100})
        for (bool progressive : {false, true}) {
            const QByteArray fast = plot->GetBytesJPEG(quality, progressive);
            std::unique_ptr<TJPEGImage> image(plot->CreateJPEGImage(quality, progressive));
            const QByteArray accurate = image->Data();
            EXPECT_NE(fast, accurate) << quality << progressive;
            // A progressive image must contain the marker and a baseline image must not, so this
            // checks the flag in both directions.
            EXPECT_EQ(fast.contains(QByteArray("\xFF\xC2", 2)), progressive);
            const double fastError = JpegError(fast, shown), accurateError = JpegError(accurate, shown);
            // Each error must be within 1.5 times the other. If the accurate error is 1000, the
            // fast error must lie between about 667 and 1500.
            EXPECT_LT(fastError, accurateError * 1.5) << quality << progressive;
            EXPECT_LT(accurateError, fastError * 1.5) << quality << progressive;
        }
}
