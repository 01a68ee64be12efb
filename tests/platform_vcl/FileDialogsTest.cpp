/*
 * Tests the file questions, TOpenDialog and TSaveDialog, through their common TFileDialog. Most
 * tests set the static TFileDialog::Runner, which Execute calls in place of showing a dialog; the
 * runner can check what the question holds and answer with a name, or with an empty string to
 * cancel. The rest leave Runner empty, so Execute shows Qt's QFileDialog and a timer inside its
 * modal loop reads it or clicks it away. Runner is shared by every test, so each one must clear it
 * before it ends.
 */
#include "FileDialogs.h"
#include "Form.h"
#include "PumpEvents.h"
#include "XInput.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct RunnerScope {
    // Clears Runner on scope exit, even when an ASSERT returns early, so a failing row cannot
    // leave its answer for the next test.
    explicit RunnerScope(std::function<QString(const TFileDialog &)> r) { TFileDialog::Runner = std::move(r); }
    ~RunnerScope() { TFileDialog::Runner = nullptr; }
};

TEST(FileDialogs, SaveAddsTheDefaultExtensionOnlyWhereNoneWasTyped)
{
    // With DefaultExt "prs", the typed "/tmp/show" becomes "/tmp/show.prs". A name that already
    // has an extension, even another one such as ".backup", stays as typed.
    const struct {
        bool save;
        QString typed, expected;
    } rows[] = {
        {true, "/tmp/show", "/tmp/show.prs"},
        {true, "/tmp/show.prs", "/tmp/show.prs"},
        {true, "/tmp/show.backup", "/tmp/show.backup"},
        {false, "/tmp/show", "/tmp/show"}, // an open question takes the name as it is
    };
    for (const auto &row : rows) {
        RunnerScope runner([&](const TFileDialog &d) {
            EXPECT_EQ(d.IsSave(), row.save);
            EXPECT_EQ(d.Filter, "Preset (*.prs)");
            return row.typed;
        });
        TSaveDialog save;
        TOpenDialog open;
        // Both kinds are built on every row. The static_cast gives both arms of the conditional
        // the common type TFileDialog&.
        TFileDialog &d = row.save ? static_cast<TFileDialog &>(save) : open;
        d.Filter = "Preset (*.prs)";
        d.DefaultExt = "prs";
        ASSERT_TRUE(d.Execute());
        EXPECT_EQ(d.FileName, row.expected) << row.typed.toStdString();
    }
}

TEST(FileDialogs, CancelKeepsTheProposedName)
{
    // An empty answer stands for Cancel: Execute returns false and FileName keeps the name
    // proposed before the call.
    RunnerScope runner([](const TFileDialog &) { return QString(); });
    TSaveDialog d;
    d.FileName = "proposed.prs";
    EXPECT_FALSE(d.Execute());
    EXPECT_EQ(d.FileName, "proposed.prs");
}

TEST(FileDialogs, FiltersInBothFormsAndTheChosenOne)
{
    TSaveDialog d;
    d.Filter = "Bitmap (*.bmp)|*.bmp|Enhanced Metafile (*.emf)|*.emf|Any|*";
    // The "|" form pairs a description with a pattern. A description that already shows its
    // pattern is kept, and "Any" gains " (*)". FilterExtension counts from 1, so index 3 ("*"),
    // index 4 (past the end) and index 0 all give "".
    EXPECT_EQ(d.Filters(), QStringList({"Bitmap (*.bmp)", "Enhanced Metafile (*.emf)", "Any (*)"}));
    EXPECT_EQ(d.FilterExtension(1), "bmp");
    EXPECT_EQ(d.FilterExtension(2), "emf");
    EXPECT_EQ(d.FilterExtension(3), "");
    EXPECT_EQ(d.FilterExtension(4), "");
    EXPECT_EQ(d.FilterExtension(0), "");
    d.Filter = "Preset (*.prs);;Unit (*.unt *.bak)";
    EXPECT_EQ(d.Filters(), QStringList({"Preset (*.prs)", "Unit (*.unt *.bak)"}));
    EXPECT_EQ(d.FilterExtension(2), "unt");

    // The service sees the filter offered and may choose another.
    d.FilterIndex = 2;
    // The runner sees the FilterIndex set before the call, and the 1 it stores is what Execute
    // leaves in the dialog. Runner is cleared by hand afterwards.
    TFileDialog::Runner = [](TFileDialog &q) {
        EXPECT_EQ(q.FilterIndex, 2);
        q.FilterIndex = 1;
        return QString("/tmp/a");
    };
    ASSERT_TRUE(d.Execute());
    TFileDialog::Runner = nullptr;
    EXPECT_EQ(d.FilterIndex, 1);
    EXPECT_EQ(d.FileName, "/tmp/a");
}

// The question as its user meets it: Qt's own dialog shown, the folder it
// shows and the name in its name field read, then cancelled.
struct TShown {
    QString folder, name;
};

// A 10 ms timer fires inside the real dialog's modal loop. It copies the folder and the text of
// the field named "fileNameEdit" from each visible QFileDialog, then rejects the dialog, which
// ends Execute.
TShown Shown(TFileDialog &Dialog)
{
    TShown seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *shown = qobject_cast<QFileDialog *>(w);
            if (!shown || !shown->isVisible())
                continue;
            seen.folder = shown->directory().absolutePath();
            if (auto *edit = shown->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                seen.name = edit->text();
            shown->reject();
        }
    });
    poll.start();
    Dialog.Execute();
    return seen;
}

TEST(FileDialogs, QuestionsStartInTheirFolder)
{
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).absoluteFilePath(QStringLiteral("presets"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile(QDir(folder).filePath(QStringLiteral("live.prs"))).open(QIODevice::WriteOnly);
    const struct {
        const char *name;
        bool save;
        QString fileName;
        QString folder, shown; // what the dialog shows
    } rows[] = {
        {"open, no name", false, "", folder, ""},
        {"save, no name", true, "", folder, ""},
        {"open, a name in the folder", false, "live.prs", folder, "live.prs"},
        {"save, a name in the folder", true, "new.prs", folder, "new.prs"},
        {"save, a name elsewhere", true, dir.path() + "/other.prs", QDir(dir.path()).absolutePath(), "other.prs"},
    };
    // InitialDir is used while the name is empty or bare. A full path elsewhere wins: "save, a
    // name elsewhere" opens in the temporary folder and shows only "other.prs".
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TSaveDialog save;
        TOpenDialog open;
        TFileDialog &d = row.save ? static_cast<TFileDialog &>(save) : open;
        d.InitialDir = folder;
        d.FileName = row.fileName;
        const TShown seen = Shown(d);
        EXPECT_EQ(seen.folder.toStdString(), row.folder.toStdString());
        EXPECT_EQ(seen.name.toStdString(), row.shown.toStdString());
    }
}

} // namespace

// On a small logical screen (a large scale factor, as the CTest entries set)
// the question opens within the screen's free area, its Cancel button where
// the user can click it, with or without a window manager to move it.
TEST(FileDialogs, TheQuestionFitsTheScreenAndItsCancelShowsThere)
{
    TForm owner(nullptr, CreateNew);
    owner.SetClientWidth(200);
    owner.SetClientHeight(100);
    owner.Show();
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        TSaveDialog saving;
        TOpenDialog opening;
        TFileDialog &d = save ? static_cast<TFileDialog &>(saving) : opening;
        d.Filter = "Preset (*.prs)";
        QRect shown, area;
        bool asked = false;
        QTimer look;
        // Acts once, on the first tick at which the modal widget is a visible QFileDialog. If the
        // Cancel button's global rectangle lies outside the screen's available area, the dialog is
        // rejected so the test fails instead of waiting.
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog || asked || !dialog->isVisible())
                return;
            asked = true;
            if (XInput::OnX())
                XInput::WaitPlaced(dialog);
            QPushButton *cancel = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel);
            shown = QRect(cancel->mapToGlobal(QPoint(0, 0)), cancel->size());
            area = dialog->screen()->availableGeometry();
            // On X the click goes through the server in device pixels; for example, a centre of
            // 100,50 at a ratio of 2 is sent as 200,100.
            if (!area.contains(shown))
                dialog->reject(); // no user could click it
            else if (XInput::OnX()) // the server counts in device pixels
                XInput::ClickAt((QPointF(shown.center()) * dialog->devicePixelRatioF()).toPoint());
            else
                QTest::mouseClick(cancel, Qt::LeftButton);
        });
        look.start(10);
        // Execute returns false because the question is always cancelled or rejected; asked then
        // proves a dialog was really seen.
        EXPECT_FALSE(d.Execute(&owner));
        look.stop();
        ASSERT_TRUE(asked);
        EXPECT_TRUE(area.contains(shown)) << "Cancel at " << shown.x() << "," << shown.y() << " " << shown.width()
                                          << "x" << shown.height() << " on a free area of " << area.width() << "x"
                                          << area.height();
    }
}
