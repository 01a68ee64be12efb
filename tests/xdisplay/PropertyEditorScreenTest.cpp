// The plot library's property editor as a real X display shows it: opened
// with a click on the toolbar's Edit button, its pages chosen with clicks on
// their tabs, what the screen holds read back from the server; the window
// and its tabs on the screen however small; a font's colour chosen in the
// font window of a font picker and drawn by the plot.
#include "../app/UserInput.h"
#include "CheckBoxBoxes.h"
#include "OnScreen.h"
#include "PlotEditorTour.h"
#include "RadioMarks.h"
#include "RenderedPlot.h"
#include "XInput.h"
#include "gCheckBox.h"
#include "gPlotMasterManager.h"
#include "gRadioGroup.h"
#include "gPlotXAxis.h"
#include "gXYPlot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>

namespace {

class PropertyEditorOnScreen : public ::testing::Test {
protected:
    TForm host{nullptr};
    TgXYPlot *plot = nullptr;
    TgPlotEditorForm *editor = nullptr;

    void SetUp() override
    {
        host.SetBounds(0, 0, 660, 420);
        plot = new TgXYPlot(&host);
        plot->SetParent(&host);
        plot->SetBounds(0, 0, 640, 400);
        plot->SetEditorFormStyle(ipfsStayOnTop);
        host.Show();
        ASSERT_TRUE(WaitExposed(plot->Widget()));
    }
    void TearDown() override { TCustomForm::ModalRunner = nullptr; }

    // Where the screen shows the toolbar's ninth button, Edit, in the plot.
    QPoint EditButton()
    {
        std::vector<QRect> buttons;
        EXPECT_TRUE(PumpUntil([&] {
            buttons = ToolBarButtons(ScreenShot(plot->Widget()).copy(AreaOnScreen(plot->Widget())));
            return buttons.size() >= 9;
        }));
        return buttons.size() >= 9 ? buttons[8].center() : QPoint(-1, -1);
    }
    // The editor opened with a click on the toolbar's Edit button.
    void OpenWithEditButton()
    {
        const QPoint edit = EditButton();
        ASSERT_GE(edit.x(), 0);
        QTest::mouseClick(plot->Widget(), Qt::LeftButton, Qt::NoModifier, edit);
        editor = dynamic_cast<TgPlotEditorForm *>(plot->Master()->EditorForm());
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(WaitExposed(editor->Widget()));
    }

    // The tab of page Index clicked once the page control shows; false
    // when its tab is hidden by then.
    static bool ClickTab(TPageControl *Pages, int Index)
    {
        auto *bar = Pages->Widget()->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly);
        EXPECT_NE(bar, nullptr);
        EXPECT_TRUE(bar && PumpUntil([bar] { return bar->isVisible(); })) << Pages->Name().toStdString();
        QApplication::processEvents();
        if (!bar || !bar->isVisible() || !Pages->Pages(Index)->TabVisible())
            return false;
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(Index).center());
        EXPECT_EQ(Pages->ActivePageIndex(), Index) << Pages->Name().toStdString();
        return Pages->ActivePageIndex() == Index;
    }
    // The tab of every page that holds Control clicked, the outermost first,
    // until Control shows; false when it does not.
    static bool Reveal(TWinControl *Control)
    {
        for (TTabSheet *sheet : SheetsHolding(Control))
            if (!ClickTab(sheet->PageControl(), sheet->PageIndex()))
                return false;
        return PumpUntil([Control] { return Control->Widget()->isVisible(); });
    }
};

// Every check box and radio group of every page shows on the screen as soon
// as its page does: a check box its box, a radio group a mark per item.
TEST_F(PropertyEditorOnScreen, EveryPageShowsItsCheckBoxesAndRadioGroups)
{
    OpenWithEditButton();
    QStringList seen;
    TourPlotEditor(editor, ClickTab, [&](const QString &Page) {
        QStringList missing;
        const auto look = [&] {
            missing.clear();
            const QImage screen = ScreenShot(editor->Widget());
            for (int i = 0; i < editor->ComponentCount(); ++i) {
                auto *c = dynamic_cast<TWinControl *>(editor->Components(i));
                if (!c || !c->Showing())
                    continue;
                const QRect area = AreaOnScreen(c->Widget());
                if (dynamic_cast<TgCheckBox *>(c)) {
                    if (SunkenBoxes(screen, area).size() != 1)
                        missing << c->Name();
                } else if (auto *group = dynamic_cast<TgRadioGroup *>(c)) {
                    if (int(MarkCentres(screen.copy(area)).size()) != group->Items()->Count())
                        missing << c->Name();
                } else {
                    continue;
                }
                if (!seen.contains(c->Name()))
                    seen << c->Name();
            }
            return missing.isEmpty();
        };
        PumpUntil(look, 30000);
        EXPECT_TRUE(missing.isEmpty()) << "page " << Page.toStdString() << ": "
                                       << missing.join(", ").toStdString();
    });
    // The first ones a user reported.
    for (const char *name : {"AutoFrameRateCheckBox", "ClipAnnotationsToAxesCheckBox", "BorderStyleRadioGroup"})
        EXPECT_TRUE(seen.contains(name)) << name;
    EXPECT_GT(seen.size(), 20);
}

// The control that holds the focus, and the part of the screen that is its
// own: a page control's row of tabs (its pages hold other controls), any
// other control's whole window.
TWinControl *FocusedControl()
{
    return TWinControl::FindControl(QApplication::focusWidget());
}

QRect OwnArea(TWinControl *C)
{
    if (dynamic_cast<TPageControl *>(C))
        if (auto *tabs = C->Widget()->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly))
            return AreaOnScreen(tabs);
    return AreaOnScreen(C->Widget());
}

// The screen once the window has painted what it was asked to and the part
// Area of it stays the same between two looks.
QImage Settled(QWidget *W, const QRect &Area)
{
    EXPECT_TRUE(PumpUntilQuiet(200));
    QImage last = ScreenShot(W);
    PumpUntil([&] {
        const QImage now = ScreenShot(W);
        const bool same = now.copy(Area) == last.copy(Area);
        last = now;
        return same;
    });
    return last;
}

// On the Control page each stop of the Tab walk shows the focus: real Tab
// presses go round every stop, and each looks different on the screen
// while it holds the focus from how it looks without it.
TEST_F(PropertyEditorOnScreen, EveryTabStopOfTheControlPageShowsTheFocus)
{
    OpenWithEditButton();
    ASSERT_EQ(editor->PageControl->ActivePageIndex(), 0);
    ASSERT_TRUE(PumpUntil([] { return FocusedControl() != nullptr; }));
    TWinControl *first = FocusedControl();
    const QImage others = Settled(editor->Widget(), OwnArea(first)); // every stop but the first unfocused
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_NE(FocusedControl(), first);
    const QImage firstAlone = Settled(editor->Widget(), OwnArea(first)).copy(OwnArea(first));

    QStringList stops, unmarked;
    for (TWinControl *c = FocusedControl(); c && stops.size() < 60;) {
        stops << c->Name();
        const QRect area = OwnArea(c);
        const QImage plain = c == first ? firstAlone : others.copy(area);
        if (!PumpUntil([&] { return ScreenShot(editor->Widget()).copy(area) != plain; }, 10000))
            unmarked << c->Name();
        if (c == first)
            break;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        c = FocusedControl();
    }
    EXPECT_EQ(stops.last(), first->Name()) << "the walk went round: " << stops.join(", ").toStdString();
    EXPECT_GE(stops.size(), 10) << stops.join(", ").toStdString();
    EXPECT_TRUE(unmarked.isEmpty()) << "no focus shown on " << unmarked.join(", ").toStdString();
}

// The pixels of the plot as the screen shows it.
QImage PlotOnScreen(TWinControl *Plot)
{
    return ScreenShot(Plot->Widget()).copy(AreaOnScreen(Plot->Widget()));
}

// The X axis title's font picked in the editor and, in the font window it
// opens, the colour fuchsia (which the plot does not show) chosen with a
// click on fuchsia as the window shows it, then the window closed with its
// OK or its Cancel button: on OK the plot draws the title fuchsia (only
// pixels that were the title's white turn fuchsia), on Cancel the plot
// stays as it was.
TEST_F(PropertyEditorOnScreen, TheFontWindowOfAFontPickerSetsTheTitlesColourOnOkOnly)
{
    const QRgb fuchsia = qRgb(255, 0, 255), white = qRgb(255, 255, 255);
    plot->GetXAxis(0)->SetTitle(QStringLiteral("Time"));
    plot->GetXAxis(0)->SetTitleShow(true);
    ASSERT_TRUE(PumpUntilQuiet(200)); // the title painted
    const QImage before = PlotOnScreen(plot);
    ASSERT_EQ(ColourCount(before, fuchsia), 0);
    OpenWithEditButton();
    auto *picker = dynamic_cast<TWinControl *>(editor->FindComponent("XAxisTitleFontPicker"));
    ASSERT_NE(picker, nullptr);

    for (const QString button : {"Cancel", "OK"}) {
        SCOPED_TRACE(button.toStdString());
        ASSERT_TRUE(Reveal(picker));

        // The window of the question, once it shows, driven as its user
        // would: a click on fuchsia (waited for a while), then on the button.
        bool chose = false, closed = false;
        QElapsedTimer shown;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            QWidget *window = QApplication::activeModalWidget();
            if (!window || !window->windowHandle() || !window->windowHandle()->isExposed())
                return;
            if (!shown.isValid())
                shown.start();
            const QImage shot = ScreenShot(window);
            const QRect swatch = ColourBox(shot, fuchsia, shot.rect());
            chose = swatch.width() >= 6 && swatch.height() >= 6;
            if (!chose && shown.elapsed() < 30000)
                return;
            driver.stop();
            if (chose)
                UserInput::ClickAt(window, swatch.center());
            for (QPushButton *b : window->findChildren<QPushButton *>())
                if (b->isVisible() && b->text().remove('&') == button) {
                    UserInput::Click(b);
                    closed = true;
                    break;
                }
        });
        driver.start(20);
        UserInput::Click(picker->Widget());
        driver.stop();
        ASSERT_TRUE(closed) << "no " << button.toStdString() << " button in the font window";
        ASSERT_TRUE(chose) << "the font window offers no fuchsia to choose";
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr);

        if (button == "Cancel") {
            PumpFor(300);
            EXPECT_EQ(PlotOnScreen(plot), before) << "the cancelled colour reached the plot";
            continue;
        }
        QImage after;
        EXPECT_TRUE(PumpUntil([&] {
            after = PlotOnScreen(plot);
            return ColourCount(after, fuchsia) > 20;
        })) << "the title is not drawn fuchsia: " << ColourCount(after, fuchsia) << " fuchsia pixels";
        int whiteThenFuchsia = 0, elsewhere = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) == fuchsia)
                    ++(before.pixel(x, y) == white ? whiteThenFuchsia : elsewhere);
        EXPECT_GT(whiteThenFuchsia, 20);
        EXPECT_EQ(elsewhere, 0) << "fuchsia where the title was not";
        // The whole title, at the bottom (the plot's own title is at the top).
        const QRect title = ColourBox(after, fuchsia, after.rect());
        EXPECT_EQ(ColourCount(before.copy(title), white), ColourCount(after.copy(title), fuchsia));
        EXPECT_GT(title.top(), after.height() / 2);
        EXPECT_GT(ColourCount(after, white), 0) << "the axis labels kept their white";
    }
}

// The font window of a font picker lies whole within the free area of the
// screen it opens on, its font part, colour column and buttons side by side
// without overlap and none cut below the size it needs (the font part
// scrolls where the screen is too small for it); Cancel, clicked
// where the screen shows it, closes it. (The program runs this twice more,
// on screens of few logical pixels: see CMakeLists.txt.)
TEST_F(PropertyEditorOnScreen, TheFontWindowFitsTheScreenItOpensOn)
{
    // Opened as the plot's Edit button opens it (whose face is found in the
    // pixels at a scale of 1 only).
    plot->Master()->EditProperties();
    editor = dynamic_cast<TgPlotEditorForm *>(plot->Master()->EditorForm());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(WaitExposed(editor->Widget()));
    auto *picker = dynamic_cast<TWinControl *>(editor->FindComponent("XAxisTitleFontPicker"));
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(Reveal(picker));

    QRect free, frame;
    std::vector<std::pair<QString, QRect>> parts; // on the screen
    QStringList cut;
    bool closed = false, fontPartFound = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget *window = QApplication::activeModalWidget();
        if (!window || !window->windowHandle() || !window->windowHandle()->isExposed())
            return;
        driver.stop();
        free = window->screen()->availableGeometry();
        frame = window->frameGeometry();
        const auto onScreen = [](QWidget *W) { return QRect(W->mapToGlobal(QPoint(0, 0)), W->size()); };
        QPushButton *cancel = nullptr;
        for (QPushButton *b : window->findChildren<QPushButton *>()) {
            const QString text = b->text().remove('&');
            if (b->isVisible() && (text == "OK" || text == "Cancel"))
                parts.emplace_back(text, onScreen(b));
            if (text == "Cancel")
                cancel = b;
        }
        for (QWidget *w : window->findChildren<QWidget *>()) {
            TWinControl *c = TWinControl::FindControl(w);
            if (c && c->Widget() == w && (c->Name() == "FontPanel" || c->Name() == "ColorGroupBox")) {
                parts.emplace_back(c->Name(), onScreen(w));
                if (w->width() < w->minimumSizeHint().width() || w->height() < w->minimumSizeHint().height())
                    cut << c->Name();
            }
            // The font part shows Qt's font dialog whole, or with a scroll
            // bar for each direction it is short in.
            if (auto *scroller = qobject_cast<QScrollArea *>(w); scroller && c && c->Name() == "FontPanel") {
                QWidget *inner = scroller->widget();
                const QSize least = inner->minimumSizeHint(), shown = scroller->viewport()->size();
                if (inner->width() < least.width() || inner->height() < least.height())
                    cut << "the font dialog";
                if ((shown.width() < inner->width() && !scroller->horizontalScrollBar()->isVisible()) ||
                    (shown.height() < inner->height() && !scroller->verticalScrollBar()->isVisible()))
                    cut << "the font dialog, past the font part without a scroll bar";
                fontPartFound = true;
            }
        }
        closed = cancel && free.contains(onScreen(cancel).center());
        if (closed)
            UserInput::Click(cancel);
        else
            window->close();
    });
    driver.start(20);
    UserInput::Click(picker->Widget());
    driver.stop();
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_TRUE(free.contains(frame)) << "window " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height() << " on " << free.width() << "x" << free.height();
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(free.contains(parts[i].second)) << parts[i].first.toStdString() << " off the screen";
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(parts[i].second.intersects(parts[j].second))
                << parts[i].first.toStdString() << " over " << parts[j].first.toStdString();
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(", ").toStdString();
    EXPECT_TRUE(fontPartFound);
    EXPECT_TRUE(closed) << "Cancel not where the screen shows it";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The tabs of a page control's row as the screen shows them, in screen
// coordinates, left to right: the stretches of the row between the upright
// edges of the tab frames, read from the screen's own pixels, only what
// lies on the screen.
std::vector<QRect> TabsOnScreen(TPageControl *Pages)
{
    auto *bar = Pages->Widget()->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly);
    std::vector<QRect> tabs;
    if (!bar || !bar->isVisible())
        return tabs;
    QScreen *screen = bar->screen();
    const QRect row = QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()) & screen->geometry();
    if (row.isEmpty())
        return tabs;
    const QPixmap grab = screen->grabWindow(0);
    const double scale = grab.width() / double(screen->geometry().width());
    const QPoint origin = screen->geometry().topLeft();
    const QRect area((QPointF(row.topLeft() - origin) * scale).toPoint(), (QSizeF(row.size()) * scale).toSize());
    const QImage pixels = grab.toImage().copy(area).convertToFormat(QImage::Format_RGB32);
    // An edge is a column of the frame's grey down most of the row (the
    // strokes of a caption are darker, and shorter).
    const auto edge = [&pixels](int X) {
        int run = 0, longest = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            const int grey = qGray(pixels.pixel(X, y));
            run = grey >= 140 && grey <= 205 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest * 10 >= pixels.height() * 6;
    };
    std::vector<int> edges; // the last column of each edge
    for (int x = 0; x < pixels.width(); ++x)
        if (edge(x)) {
            if (!edges.empty() && edges.back() >= x - 3)
                edges.back() = x;
            else
                edges.push_back(x);
        }
    const int least = int(8 * scale); // narrower is the next edge's other side
    for (size_t i = 1; i < edges.size(); ++i)
        if (edges[i] - edges[i - 1] >= least)
            tabs.emplace_back(QPoint(row.left() + int(edges[i - 1] / scale), row.top()),
                              QPoint(row.left() + int(edges[i] / scale), row.bottom()));
    return tabs;
}

// The property editor lies whole within the free area of the screen it
// opens on, and clicks on its tabs where the screen shows them open their
// pages, the Control tab's the Control page. (The program runs this once
// more on small screens of few logical pixels: see CMakeLists.txt.)
TEST_F(PropertyEditorOnScreen, TheEditorWindowFitsTheScreenItOpensOn)
{
    // Opened as the plot's Edit button opens it (whose face is found in the
    // pixels at a scale of 1 only).
    plot->Master()->EditProperties();
    editor = dynamic_cast<TgPlotEditorForm *>(plot->Master()->EditorForm());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(WaitExposed(editor->Widget()));
    ASSERT_TRUE(PumpUntilQuiet(200));
    QWidget *window = editor->WindowWidget();
    const QRect free = window->screen()->availableGeometry(), frame = window->frameGeometry();
    EXPECT_TRUE(free.contains(frame)) << "window " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height() << " on " << free.width() << "x" << free.height();

    std::vector<QRect> tabs = TabsOnScreen(editor->PageControl);
    ASSERT_GE(tabs.size(), 2u) << "fewer than two tabs on the screen";
    UserInput::ClickAt(window, window->mapFromGlobal(tabs[1].center()));
    ASSERT_TRUE(PumpUntil([&] { return editor->PageControl->ActivePageIndex() == 1; }));
    ASSERT_TRUE(PumpUntilQuiet(200));
    tabs = TabsOnScreen(editor->PageControl);
    ASSERT_GE(tabs.size(), 1u);
    UserInput::ClickAt(window, window->mapFromGlobal(tabs[0].center()));
    EXPECT_TRUE(PumpUntil([&] { return editor->PageControl->ActivePageIndex() == 0; }))
        << "the Control page did not open";
}

// The editor opened with clicks on the toolbar's Edit button through the X
// server and closed with Escape, typed on the server's keyboard (XTest),
// sent to its window by another program (XSendEvent) and sent as xdotool
// sends it (typed while the window has the focus, else sent), and with its
// close box through the window manager (or as a manager asks, where none
// runs), in turn, twice each, stay-on-top and modal: each time it opens its
// window shows, each time it goes its window leaves the screen. Where xdotool's release came
// after it closed, the server holds Escape and repeats it: the editor opened
// again stays open while the repeats reach it.
// It has no button that Enter clicks (every edit is applied at once): its
// ways out are Escape and the close box.
TEST_F(PropertyEditorOnScreen, TheEditorOpensAgainHoweverEscapeCame)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display";
    enum How { Typed, Sent, AsXdotool, ByManager };
    int held = 0;
    for (const TgPlotFormStyle style : {ipfsStayOnTop, ipfsModal}) {
        plot->SetEditorFormStyle(style);
        for (int opening = 1; opening <= 8; ++opening) {
            const How how = How((opening - 1) % 4);
            const bool heldOver = XInput::Held("Escape");
            held += heldOver;
            SCOPED_TRACE(testing::Message() << (style == ipfsModal ? "modal" : "stay-on-top") << ", opening " << opening
                                            << (how == Typed       ? ", Escape typed"
                                                : how == Sent      ? ", Escape sent to the window"
                                                : how == AsXdotool ? ", Escape sent as xdotool sends it"
                                                                   : ", closed through the window manager")
                                            << (heldOver ? ", Escape held since it closed" : ""));
            // Shown, it is closed from wherever it runs (a modal one from
            // within its modal loop): its window then, and whether it went.
            WId window = 0;
            bool closing = false;
            const auto close = [&](TCustomForm &Editor) {
                QWidget *top = Editor.WindowWidget();
                window = top->winId();
                EXPECT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == top; }));
                EXPECT_TRUE(XInput::WaitFocus(top)) << XInput::FocusName();
                EXPECT_TRUE(PumpUntil([&] { return XInput::Viewable(window); })) << "shown, its window is not on the screen";
                if (heldOver) {
                    XInput::KeysHere keys(Qt::Key_Escape);
                    EXPECT_TRUE(PumpUntil([&] { return keys.presses >= 3 || !Editor.Visible(); })) << "Escape did not repeat";
                    EXPECT_TRUE(Editor.Visible() && Editor.ModalResult() == mrNone)
                        << "the repeats of the Escape held since before it opened closed it";
                    // The key let up on the server: where the program had the
                    // release sent astray, this is Escape pressed again, which
                    // may close it before the closing below.
                    XInput::Release("Escape");
                    EXPECT_TRUE(PumpUntil([&] { return keys.releases > 0; })) << "the release did not come";
                }
                closing = how == Sent        ? XInput::SendKeyHere(top, "Escape")
                          : how == AsXdotool ? XInput::KeyToWindowHere(top, "Escape")
                          : how == ByManager ? XInput::CloseByManager(window)
                                             : XInput::KeyHere("Escape");
                EXPECT_TRUE(closing) << "the closing did not come";
            };
            TCustomForm::ModalRunner = [&](TCustomForm &Editor) {
                close(Editor);
                EXPECT_TRUE(PumpUntil([&] { return Editor.ModalResult() != mrNone; })) << "Escape left it open";
            };
            const QPoint edit = EditButton();
            ASSERT_GE(edit.x(), 0);
            ASSERT_TRUE(XInput::WaitFocus(host.WindowWidget())) << XInput::FocusName();
            XInput::ClickAt(plot->Widget()->mapToGlobal(edit));
            const auto shown = [this] {
                auto *editor = dynamic_cast<TCustomForm *>(plot->Master()->EditorForm());
                return editor && editor->Visible() ? editor : nullptr;
            };
            if (style == ipfsModal) {
                EXPECT_TRUE(PumpUntil([&] { return closing && !plot->Master()->EditorForm(); })) << "it did not open";
            } else {
                ASSERT_TRUE(PumpUntil([&] { return shown() != nullptr; })) << "it did not open";
                close(*shown());
                EXPECT_TRUE(PumpUntil([&] { return !shown(); })) << "Escape left it open";
            }
            TCustomForm::ModalRunner = nullptr;
            EXPECT_TRUE(PumpUntil([&] { return window && !XInput::Viewable(window); }))
                << "closed, its window stays on the screen";
            if (HasFailure())
                return;
        }
    }
    if (XInput::Held("Escape"))
        XInput::Release("Escape");
    std::cout << held << " openings with Escape held since it closed\n";
}

} // namespace
