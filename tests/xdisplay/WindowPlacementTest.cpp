// Where every window of the program and of the plot library opens on a real
// X display: on the screen, not beyond its edges.
#include "../app/WindowTour.h"
#include "FakeHidBus.h"
#include "OnScreen.h"

#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// Each window, once the screen shows it, lies whole within the screen's free
// area. (The program runs this once more on small screens of few logical
// pixels: see CMakeLists.txt.)
TEST(EveryWindow, OpensWithinTheScreensFreeArea)
{
    QStringList off, seen;
    FakeHidBus bus;
    CreateOfflineWindows();
    const auto look = [&](const QString &Name, TCustomForm *Form) {
        seen << Name;
        QWidget *window = Form->WindowWidget();
        ASSERT_TRUE(WaitExposed(window)) << Name.toStdString();
        const QRect free = window->screen()->availableGeometry(), frame = window->frameGeometry();
        if (!free.contains(frame))
            off << QStringLiteral("%1 at %2,%3 %4x%5")
                       .arg(Name)
                       .arg(frame.x())
                       .arg(frame.y())
                       .arg(frame.width())
                       .arg(frame.height());
    };
    TourProgramWindows(look);
    DestroyEditorWindows();
    TfmMain::connectOption = {};
    TourLibraryWindows(look);
    for (const char *name : {"en-page00", "en-linksel", "plot-preview", "plot-editor-00", "plot-value-converter"})
        EXPECT_TRUE(seen.contains(name)) << name << " not visited";
    off.removeDuplicates();
    EXPECT_TRUE(off.isEmpty()) << "on " << QGuiApplication::primaryScreen()->availableGeometry().width() << "x"
                               << QGuiApplication::primaryScreen()->availableGeometry().height() << ": "
                               << off.join("; ").toStdString();
}

} // namespace
