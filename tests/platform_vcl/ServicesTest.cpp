/*
 * Tests of the desktop-service layer: the clipboard with its registered and picture formats, named
 * and numbered resources, memory and file streams, atomic file saves and transparent bitmaps. Each
 * test drives the public calls directly and checks the bytes or pixels that come out. Clipboard
 * tests share the one process-wide clipboard, so each test sets the content it then reads. The
 * resource test clears the resource registry before and after itself.
 */
#include "Bitmap.h"
#include "Clipboard.h"
#include "Exceptions.h"
#include "FilesOfNoKind.h"
#include "JPEGImage.h"
#include "Metafile.h"
#include "Picture.h"
#include "Resources.h"
#include "Stream.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

TEST(Clipboard, RegisteredFormatsCarryBytes)
{
    // Registration ignores case: the lower-case name gets the same number, and the name reads back
    // in the casing it was first registered with. An empty name gets 0, not a number.
    unsigned fill = RegisterClipboardFormat("GDI+ Fill");
    EXPECT_GE(fill, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("gdi+ fill"), fill);
    EXPECT_NE(RegisterClipboardFormat("Another"), fill);
    EXPECT_EQ(ClipboardFormatName(fill), "GDI+ Fill");
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);

    // The bytes hold a zero and a 0xFF byte, and the length 9 is given, so the buffer is compared
    // as raw bytes rather than as text that would end at the first zero.
    QByteArray bytes("\x00\x01\xFFobject", 9);
    Clipboard()->SetBuffer(fill, bytes);
    EXPECT_TRUE(Clipboard()->HasFormat(fill));
    EXPECT_EQ(Clipboard()->GetBuffer(fill), bytes);
    Clipboard()->SetAsText("text"); // replaces the content
    EXPECT_FALSE(Clipboard()->HasFormat(fill));
    EXPECT_EQ(Clipboard()->AsText(), "text");

    // Between Open and Close each Set adds its format to the content instead of replacing it, so
    // the buffer and the text both survive.
    Clipboard()->Open(); // both together
    Clipboard()->SetBuffer(fill, bytes);
    Clipboard()->SetAsText("both");
    Clipboard()->Close();
    EXPECT_EQ(Clipboard()->GetBuffer(fill), bytes);
    EXPECT_EQ(Clipboard()->AsText(), "both");

    // 0xBFFF lies just below the range this test expects registered formats to start at. CF_BITMAP
    // is a predefined format that takes no raw bytes. Both are refused, and the text set before is
    // kept.
    EXPECT_THROW(Clipboard()->SetBuffer(0xBFFF, bytes), EClipboardException);
    EXPECT_THROW(Clipboard()->SetBuffer(CF_BITMAP, bytes), EClipboardException);
    EXPECT_EQ(Clipboard()->AsText(), "both"); // unchanged
    Clipboard()->Clear();
    EXPECT_FALSE(Clipboard()->HasFormat(fill));
    EXPECT_TRUE(Clipboard()->GetBuffer(fill).isEmpty());
}

TEST(Clipboard, PictureFormatsOtherProgramsRead)
{
    TMetafile metafile;
    metafile.SetSize(30, 20);
    {
        // The canvas lives only inside the braces, so its drawing ends before the metafile is
        // handed to the picture.
        TMetafileCanvas c(&metafile, "Tarvex", "Strip Chart");
        c.Brush()->SetColor(clRed);
        c.FillRect(TRect(0, 0, 10, 10));
    }
    TPicture picture;
    picture.SetGraphic(&metafile); // through its holder, as a snapshot is
    Clipboard()->Assign(&picture);
    const QMimeData *m = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->hasFormat("image/x-emf"));
    EXPECT_TRUE(Clipboard()->HasFormat(CF_ENHMETAFILE));
    // The bytes published under image/x-emf must equal the metafile's own bytes, which is the form
    // other programs read.
    EXPECT_EQ(m->data("image/x-emf"), metafile.EmfBytes());

    TJPEGImage jpeg;
    QImage blue(16, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    jpeg.SetImage(blue);
    jpeg.Compress();
    // Assigning the JPEG replaces the whole content, so the metafile's format is gone afterwards.
    Clipboard()->Assign(&jpeg);
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data("image/jpeg"), jpeg.Data());
    EXPECT_FALSE(Clipboard()->HasFormat(CF_ENHMETAFILE)); // replaced

    // Bytes without their file's signature are refused; the clipboard keeps its content.
    EXPECT_THROW(Clipboard()->SetBuffer(CF_ENHMETAFILE, "not a metafile"), EClipboardException);
    EXPECT_THROW(Clipboard()->SetBuffer(CF_JPEG, "GIF89a"), EClipboardException);
    EXPECT_EQ(Clipboard()->GetBuffer(CF_JPEG), jpeg.Data());
}

TEST(Resources, LookedUpByNameIgnoringCaseOrByNumber)
{
    ClearResources();
    RegisterResource("SplashLogo", QByteArray("PNGDATA"));
    RegisterResource(101, QByteArray("BYID"));
    QByteArray data;
    // Lookup by name ignores case, so "SPLASHLOGO" finds "SplashLogo". The type must still match:
    // the same name under RT_BITMAP is not found.
    EXPECT_TRUE(FindResource(HInstance, "SPLASHLOGO", RT_RCDATA, &data));
    EXPECT_EQ(data, "PNGDATA");
    EXPECT_FALSE(FindResource(HInstance, "SplashLogo", RT_BITMAP, nullptr));
    TResourceStream s(HInstance, 101, RT_RCDATA);
    EXPECT_EQ(s.ReadAll(), "BYID");
    EXPECT_THROW(TResourceStream(HInstance, "Missing", RT_RCDATA), EResNotFound);
    // Cleared again so any test that follows starts with an empty registry.
    ClearResources();
}

TEST(Streams, MemoryStreamReadsWithinItsData)
{
    TMemoryStream m;
    m.WriteBytes("abcdef");
    m.SetPosition(4);
    char buf[8] = {};
    // At position 4 of six bytes, Read returns only the 2 bytes left. ReadBuffer needs its full
    // count, so it raises even when a single byte is missing.
    EXPECT_EQ(m.Read(buf, 8), 2);
    EXPECT_THROW(m.ReadBuffer(buf, 1), EReadError);
    // A seek 100 bytes before the start stops at position 0 rather than going negative.
    m.Seek(-100, soCurrent);
    EXPECT_EQ(m.Position(), 0);
    EXPECT_THROW(TFileStream("/nonexistent/dir/file", fmOpenRead), EFOpenError);

    // Growing leaves zeros, never stale memory.
    for (int round = 0; round < 2; ++round) {
        TMemoryStream g;
        g.WriteBytes("ab");
        // Round 0 grows the stream by writing at 4096, and round 1 grows it with SetSize. Both
        // give 4097 bytes, and bytes 2 to 4095 must all read zero.
        if (round == 0) {
            g.Seek(4096, soBeginning);
            g.WriteBytes("z");
        } else {
            g.SetSize(4097);
        }
        ASSERT_EQ(g.Size(), 4097);
        EXPECT_EQ(g.Bytes().mid(2, 4094), QByteArray(4094, '\0'));
    }
}

// A file stream read to its end gives the file's bytes though its size
// says 0 (/proc), and a read that fails raises with the system's reason in
// place of ending the bytes early; a FIFO or a directory is not opened, in
// either reading mode, and the open returns at once.
TEST(Stream, AFileStreamReadsToTheRealEndOrRaises)
{
    TFileStream status(QStringLiteral("/proc/self/status"), fmOpenRead);
    // /proc files report size 0, so ReadAll has to read until no more bytes come rather than trust
    // the size.
    EXPECT_EQ(status.Size(), 0);
    EXPECT_TRUE(status.ReadAll().contains("Pid:"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("odd"));
    for (const auto &[row, kind] : UnreadableFiles()) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(PlaceUnreadable(kind, path));
        for (TFileMode mode : {fmOpenRead, fmOpenReadWrite}) {
            QString message;
            EXPECT_TRUE(ReturnsInTime(
                [&] {
                    try {
                        TFileStream file(path, mode);
                        char byte;
                        file.Read(&byte, 1);
                        message = QStringLiteral("(nothing raised)");
                    } catch (const EStreamError &e) {
                        message = e.Message();
                    }
                },
                kind == TUnreadable::Fifo ? path : QString()));
            // The message must name both the file's path and the system's reason for this kind of
            // unreadable file.
            EXPECT_TRUE(message.contains(path) && message.contains(UnreadableReason(kind))) << message.toStdString();
        }
        if (kind == TUnreadable::ReadError) {
            TFileStream file(path, fmOpenRead);
            EXPECT_THROW(file.ReadAll(), EReadError);
        }
        RemoveUnreadable(path);
    }
}

TEST(Stream, AnAtomicFileIsWrittenWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("plot.txt");
    SaveBytesAtomically(name, "old");
    {
        // The stream is destroyed here without Commit, so the file still holds "old" and no
        // temporary file is left in the directory.
        TAtomicFileStream f(name);
        f.WriteBytes("half of a new file");
        // Freed without Commit: an exception on the way leaves the old file.
    }
    QFile read(name);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), "old");
    read.close();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"plot.txt"}); // no temporary left
    TAtomicFileStream f(name);
    f.WriteBytes("new");
    f.Commit();
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), "new");
    EXPECT_THROW(SaveBytesAtomically(dir.filePath("missing/plot.txt"), "x"), EFOpenError);
    read.close();

    // A write cut short by the file system (a size limit here, which binds
    // root too; a full disk does the same) is not taken for the whole file.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    limited.rlim_cur = 16;
    // SIGXFSZ is ignored so that going past the 16-byte size limit makes the write fail with an
    // error instead of ending the process. The limit and the handler are restored before any
    // assertion, so later writes run unlimited.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limited);
    bool refused = false;
    try {
        SaveBytesAtomically(name, QByteArray(100, 'x'));
    } catch (const EStreamError &) {
        refused = true;
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_TRUE(refused);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), "new");
    // Hidden files are listed too, so a hidden temporary left behind by the refused save would
    // show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plot.txt"});
}

TEST(Bitmap, TransparentColourIsLeftOutWhenDrawn)
{
    TBitmap src(4, 4);
    src.Canvas()->Brush()->SetColor(clRed);
    src.Canvas()->FillRect(Rect(1, 1, 3, 3));
    src.SetTransparent(true); // auto: the bottom-left pixel's white
    TBitmap dst(6, 6);
    dst.Canvas()->Brush()->SetColor(clBlue);
    dst.Canvas()->FillRect(Rect(0, 0, 6, 6));
    // Drawn at (1, 1), the source's white pixel (0, 0) is left out, so the destination stays blue
    // there. The source's red pixel (1, 1) lands on the destination at (2, 2).
    dst.Canvas()->Draw(1, 1, &src);
    EXPECT_EQ(dst.Canvas()->Pixels(1, 1), clBlue);
    EXPECT_EQ(dst.Canvas()->Pixels(2, 2), clRed);

    // Saved and loaded again through a stream.
    TMemoryStream m;
    src.SaveToStream(&m);
    m.SetPosition(0);
    TBitmap copy;
    copy.LoadFromStream(&m);
    EXPECT_EQ(copy.Width(), 4);
    EXPECT_EQ(copy.Canvas()->Pixels(2, 2), clRed);
    TMemoryStream junk(QByteArray("not a picture"));
    // The junk has no picture format, so loading it raises, and the bitmap keeps its earlier
    // 4-pixel width.
    EXPECT_THROW(copy.LoadFromStream(&junk), EInvalidGraphic);
    EXPECT_EQ(copy.Width(), 4); // unchanged
}

} // namespace
