// The editor run as its user runs it, its own process beside the simulated
// device, on a private X display (with or without a window manager, as the
// test is registered): every entry of its menu bar is found from what is drawn
// (the bar's titles by their ink, a menu's entries as the keys light them),
// and every window an entry opens is
// opened again and again, by the mouse and by the keys, all input sent
// through the X server. At each opening the window holds the keyboard, takes
// its keys (the protocol viewer scrolls on Down) and closes on Escape, typed
// on the server's keyboard, sent to the window by another program
// (XSendEvent) or sent as xdotool sends it, and the main window has the
// keyboard back. An Escape whose release went astray, held down by the
// server since, closes neither the menu nor the window it repeats into;
// let up, it is Escape pressed again.
// Each part of the entries is a case, with an editor and a display of its
// own, so that each ends well within its limit on a loaded machine.
#include "IdleTime.h"
#include "ImageRows.h"
#include "PumpEvents.h"
#include "XInput.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

using XInput::Key;
using XInput::Run;

// The editor's visible top-level windows (its menus too), by X id.
std::set<WId> Windows(qint64 Pid) { return XInput::ShownWindowsOf(Pid); }

QString Name(WId W) { return Run("xdotool", {"getwindowname", QString::number(W)}); }

// Whether W is a menu (the bar's or a submenu): a window the desktop does
// not manage, as menus are.
bool IsMenu(WId W) { return XInput::OverridesRedirect(W); }

// The pointer moved off every window of the editor, to the screen's far
// corner: a bar with the pointer over it takes no Alt.
void PointerAway()
{
    const QPoint corner = QGuiApplication::primaryScreen()->geometry().bottomRight();
    Run("xdotool", {"mousemove", QString::number(corner.x()), QString::number(corner.y())});
}

// Waits until the server's keyboard focus is on the top-level window W.
bool WaitFocus(WId W)
{
    return PumpUntil([W] { return XInput::FocusWindow() == W; });
}

QImage Grab(WId W)
{
    return QGuiApplication::primaryScreen()->grabWindow(W).toImage().convertToFormat(QImage::Format_RGB32);
}

// Where two pictures of one window differ, within its top Rows rows (all: -1).
QRect Difference(const QImage &A, const QImage &B, int Rows = -1)
{
    QRect box;
    if (A.size() != B.size())
        return QRect(QPoint(0, 0), B.size());
    const int h = Rows < 0 ? A.height() : std::min(Rows, A.height());
    for (int y = 0; y < h; ++y)
        if (!SameRow(A, B, y))
            for (int x = 0; x < A.width(); ++x)
                if (A.pixel(x, y) != B.pixel(x, y))
                    box |= QRect(x, y, 1, 1);
    return box;
}

// The screen point of W's top left corner (under a window manager too,
// whose frame holds the window).
QPoint Origin(WId W) { return XInput::ScreenOrigin(W); }


// How Escape comes to a window: typed on the server's keyboard (XTest),
// sent to the window by another program (XSendEvent), or sent as xdotool
// sends a key to a window (typed while the window has the focus, else sent).
enum How { Typed, Sent, AsXdotool };

// Past the bar's last title.
constexpr int kBarEnd = 1000;

// One entry of a menu of the bar: where the bar draws its menu's title and
// where the menu draws the entry, as the keys lit them.
struct Entry {
    int bar, row;
    QRect title, item; // in the main window; in the menu
};

class EditorMenuKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
            const QString path = dir.filePath(v);
            QDir().mkpath(path);
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            env.insert(v, path);
        }
        env.insert("QT_QPA_PLATFORM", "xcb");
        sim.setProcessEnvironment(env);
        // The device listens on a loopback port found free, once it says so;
        // one that another program took meanwhile ends the device, and the
        // next free port is tried.
        QString port, said;
        for (int attempt = 0; attempt < 5 && sim.state() != QProcess::Running; ++attempt) {
            QTcpServer probe;
            ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
            port = QString::number(probe.serverPort());
            probe.close();
            sim.start(TQ62_SIMDEVICE, {"--port", port});
            ASSERT_TRUE(sim.waitForStarted());
            PumpUntil([&] {
                said += QString::fromLocal8Bit(sim.readAllStandardOutput() + sim.readAllStandardError());
                return said.contains("listening") || sim.state() != QProcess::Running;
            });
        }
        ASSERT_TRUE(said.contains("listening")) << "the device did not listen: " << said.toStdString();
        editor.setProcessEnvironment(env);
        editor.start(TQ62_EDITOR, {"--connect", "127.0.0.1:" + port});
        ASSERT_TRUE(editor.waitForStarted());
        ASSERT_TRUE(PumpUntil(
            [this] {
                const QString id = XInput::Run("xdotool", {"search", "--onlyvisible", "--name", "TQ-62 DSP"});
                main = id.section('\n', 0, 0).toULongLong();
                return main != 0;
            },
            60000));
        ASSERT_TRUE(WaitFocus(main)) << "the editor's window opened without the keyboard";
        // Until the first upload ends, the window keeps changing.
        QImage last = Grab(main);
        PumpUntil(
            [&last, this] {
                PumpUntilIdle(Display(), 1500);
                const QImage now = Grab(main);
                return std::exchange(last, now) == now;
            },
            60000);
    }
    // The editor, the device and the display's own processes: what has to
    // rest before a picture is final or an absence is an answer.
    std::vector<qint64> Display() const { return {editor.processId(), sim.processId()}; }
    // Waits until window W shows the same picture twice in a row, the
    // display at rest for 80 ms between them (the editor draws in its own
    // process, at its own pace); the picture then.
    QImage Settled(WId W, int Ms = 3000)
    {
        QImage last = Grab(W);
        PumpUntil(
            [&] {
                PumpUntilIdle(Display(), 80);
                const QImage now = Grab(W);
                return std::exchange(last, now) == now;
            },
            Ms);
        return last;
    }
    void TearDown() override
    {
        for (QProcess *p : {&editor, &sim}) {
            p->kill();
            p->waitForFinished();
        }
    }
    // A window that is none of Before, a menu or not as Menu asks, once
    // one shows (0: none while the display spent Ms at rest).
    WId NewWindow(const std::set<WId> &Before, bool Menu, int Ms = 4000)
    {
        WId found = 0;
        PumpUntilOrIdle(
            [&] {
                for (WId w : Windows(editor.processId()))
                    if (!Before.count(w) && IsMenu(w) == Menu)
                        found = w;
                return found != 0;
            },
            Display(), Ms);
        return found;
    }
    // Whether W went before the display spent Ms at rest.
    bool Gone(WId W, int Ms)
    {
        return PumpUntilOrIdle([&] { return !Windows(editor.processId()).count(W); }, Display(), Ms);
    }
    std::set<WId> Menus()
    {
        std::set<WId> menus;
        for (WId w : Windows(editor.processId()))
            if (IsMenu(w))
                menus.insert(w);
        return menus;
    }
    // Escape until no menu shows.
    void CloseMenus()
    {
        for (int i = 0; i < 4 && !Menus().empty(); ++i) {
            const size_t open = Menus().size();
            Key("Escape");
            PumpUntilOrIdle([&] { return Menus().size() < open; }, Display(), 2000);
        }
    }
    // Escape until no menu shows and the bar lights no title (as Plain shows it).
    void LeaveTheBar(const QImage &Plain)
    {
        CloseMenus();
        for (int i = 0; i < 2 && !Difference(Plain, Settled(main), barRows).isEmpty(); ++i)
            Key("Escape");
    }
    // The titles of the bar, from its ink: runs of columns that differ from
    // the bar's ground, apart by more than a space between two words.
    std::vector<QRect> Titles(const QImage &Plain, int BarRows)
    {
        std::vector<QRect> titles;
        const QRgb ground = Plain.pixel(Plain.width() - 2, BarRows / 2);
        auto inked = [&](int x) {
            for (int y = 2; y < BarRows - 2; ++y)
                if (qGray(Plain.pixel(x, y)) < qGray(ground) - 80)
                    return true;
            return false;
        };
        int start = -1, last = -100;
        for (int x = 0; x <= Plain.width(); ++x) {
            if (x < Plain.width() && inked(x)) {
                if (x - last > 8) {
                    if (start >= 0)
                        titles.push_back(QRect(start - 4, 0, last - start + 9, BarRows));
                    start = x;
                }
                last = x;
            }
        }
        if (start >= 0)
            titles.push_back(QRect(start - 4, 0, last - start + 9, BarRows));
        return titles;
    }
    // The bar's titles and their menus' entries: a title with a menu gives
    // an entry for each entry the keys light in it, one without a menu is an
    // entry itself; of the titles from `FromBar` up to (not with) `ToBar`.
    std::vector<Entry> WalkTheBar(int FromBar, int ToBar)
    {
        std::vector<Entry> entries;
        const QImage plain = barPlain = Settled(main);
        // The bar ends where the first title's menu begins (the first ink at
        // the window's top is that title).
        const std::vector<QRect> top = Titles(plain, 16);
        if (top.empty())
            return entries;
        const std::set<WId> shown = Windows(editor.processId());
        XInput::ClickAt(Origin(main) + top.front().center());
        PointerAway();
        const WId first = NewWindow(shown, true, 3000);
        if (!first)
            return entries;
        barRows = Origin(first).y() - Origin(main).y();
        CloseMenus();
        LeaveTheBar(plain);
        const std::vector<QRect> titles = Titles(plain, barRows);
        for (int bar = FromBar; bar < std::min(ToBar, int(titles.size())); ++bar) {
            std::fprintf(stderr, "walking menu %d\n", bar); // where a timeout was
            const QRect title = titles[size_t(bar)];
            // The menu opened by the mouse lights no entry; each Down lights the next.
            const std::set<WId> before = Windows(editor.processId());
            XInput::ClickAt(Origin(main) + title.center());
            PointerAway();
            const WId menu = NewWindow(before, true, 1500);
            if (!menu) {
                entries.push_back({bar, -1, title, QRect()});
                LeaveTheBar(plain);
                CloseAnyWindow(before);
                continue;
            }
            const QImage unlit = Settled(menu);
            std::vector<QRect> rows;
            for (int row = 0; row < 40; ++row) {
                Key("Down");
                const QRect lit = Difference(unlit, Settled(menu));
                if (lit.isEmpty() || (!rows.empty() && lit == rows.front()))
                    break;
                rows.push_back(lit);
                entries.push_back({bar, row, title, lit});
            }
            LeaveTheBar(plain);
        }
        return entries;
    }
    // A window that a title without a menu opened while the bar was walked
    // closes again (Escape).
    void CloseAnyWindow(const std::set<WId> &Before)
    {
        if (const WId w = NewWindow(Before, false, 2500)) {
            WaitFocus(w);
            Key("Escape");
            Gone(w, 60000);
        }
    }
    // Chooses the entry by the keys or by the mouse; the menu that opened.
    WId Choose(const Entry &E, bool ByKeys)
    {
        const std::set<WId> before = Windows(editor.processId());
        if (E.row < 0) { // a title that is an entry itself
            if (ByKeys) {
                PointerAway();
                Key("alt");
                for (int i = 0; i < E.bar; ++i)
                    Key("Right");
                Key("Return");
            } else {
                XInput::ClickAt(Origin(main) + E.title.center());
                PointerAway();
            }
            return 0;
        }
        // The menu opens by the mouse; its entry is chosen by the keys or by the mouse.
        XInput::ClickAt(Origin(main) + E.title.center());
        const WId menu = NewWindow(before, true);
        if (!menu)
            return 0;
        Settled(menu);
        if (ByKeys) {
            PointerAway();
            for (int i = 0; i <= E.row; ++i)
                Key("Down");
            Key("Return");
        } else {
            XInput::ClickAt(Origin(menu) + E.item.center());
            PointerAway();
        }
        return menu;
    }

    // Opens every window of the entries of the bar's titles from `FromBar`
    // up to (not with) `ToBar`.
    void OpenTheWindowsOfMenus(int FromBar, int ToBar);

    QTemporaryDir dir;
    QProcess sim, editor;
    WId main = 0;
    int barRows = 0; // the height of the bar
    QImage barPlain; // the main window as the last walk found it
};

void EditorMenuKeys::OpenTheWindowsOfMenus(int FromBar, int ToBar)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display";
    if (HasFatalFailure())
        return;
    std::vector<Entry> entries = WalkTheBar(FromBar, ToBar);
    ASSERT_FALSE(entries.empty()) << "the bar's menus were not found";
    int windows = 0, heldOpenings = 0;
    bool viewer = false;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry e = entries[i];
        std::string name;
        for (int opening = 1; opening <= 6; ++opening) {
            // Each way of opening meets each way of closing. Where xdotool's
            // release came after the window closed, the server holds Escape
            // and repeats it: the opening goes by the mouse then (a key typed
            // on the way would end the repeats), the repeats reaching the
            // menu and the window as they open.
            const How how = How((opening - 1) % 3);
            const bool held = XInput::Held("Escape");
            const bool byKeys = opening % 2 == 0 && !held;
            SCOPED_TRACE(testing::Message() << "menu " << e.bar << ", entry " << e.row << " \"" << name << "\", opening "
                                            << opening << (byKeys ? " by the keys" : " by the mouse") << ", Escape "
                                            << (how == Typed ? "typed" : how == Sent ? "sent to it" : "sent as xdotool sends it")
                                            << (held ? ", Escape held since the window before" : ""));
            std::fprintf(stderr, "menu %d, entry %d, opening %d\n", e.bar, e.row, opening); // where a timeout was
            ASSERT_TRUE(WaitFocus(main)) << "the main window has not the keyboard: " << XInput::FocusName();
            const std::set<WId> before = Windows(editor.processId());
            const WId menu = Choose(e, byKeys);
            ASSERT_TRUE(menu != 0 || e.row < 0) << "the menu did not open";
            EXPECT_TRUE(menu == 0 || Gone(menu, 4000)) << "the menu stayed open";
            std::set<WId> known = before;
            known.insert(menu);
            const WId w = NewWindow(known, false, opening == 1 ? 2500 : 8000);
            if (!w) {
                ASSERT_EQ(opening, 1) << "it opened the first time only";
                if (held)
                    XInput::Release("Escape");
                CloseMenus(); // a submenu, or an entry that opens no window
                // One that changed the bar (its language) moved the titles.
                if (!Difference(barPlain, Settled(main), barRows).isEmpty()) {
                    entries = WalkTheBar(FromBar, ToBar);
                    ASSERT_GT(entries.size(), i) << "the bar changed its menus";
                }
                break;
            }
            const QString title = Name(w);
            if (opening == 1) {
                name = title.toStdString();
                ++windows;
            }
            EXPECT_EQ(title.toStdString(), name);
            heldOpenings += held;
            bool closed = false;
            if (held && WaitFocus(w)) {
                // The repeats of the Escape held since the window before leave
                // it open. Let up at last, the key is Escape pressed again to
                // the editor, which had its release sent astray, unless that
                // release found the window before gone.
                XInput::KeyWatch repeats(w, "Escape");
                EXPECT_TRUE(PumpUntil([&] { return repeats.Presses() >= 3 || !Windows(editor.processId()).count(w); }))
                    << "Escape did not repeat";
                ASSERT_TRUE(Windows(editor.processId()).count(w)) << "the Escape held since before it opened closed it";
                XInput::Release("Escape");
                closed = Gone(w, 3000);
            }
            if (closed) {
                std::cout << name << ": closed by the held Escape let up\n";
            } else if (!WaitFocus(w)) {
                ADD_FAILURE() << "it opened without the keyboard: " << XInput::FocusName();
            } else if (title.contains("RS232")) {
                viewer = true;
                Key("Home");
                const QImage top = Settled(w);
                Key("Down");
                EXPECT_TRUE(PumpUntilOrIdle([&] { return Grab(w) != top; }, Display(), 3000)) << "Down did not scroll";
            }
            if (closed) {
            } else if (how == Sent) {
                EXPECT_TRUE(XInput::SendKey(w, "Escape"))
                    << (Windows(editor.processId()).count(w) ? "the server refused the key; the focus: "
                                                              : "it had closed before the key was sent; the focus: ")
                    << XInput::FocusName();
            } else if (how == AsXdotool) {
                XInput::KeyToWindow(w, "Escape");
            } else {
                Key("Escape");
            }
            if (!closed && !Gone(w, 3000)) {
                // A window of the program's work (a transfer's progress) goes when
                // the work ends; one that takes no keys stays.
                ASSERT_TRUE(Gone(w, 60000)) << "Escape left it open";
                std::cout << name << ": closes by the program's work, not by Escape\n";
                break;
            }
            // Only the protocol viewer is opened more than four times.
            if (opening == 4 && !title.contains("RS232"))
                break;
        }
        std::cout << "menu " << e.bar << ", entry " << e.row << ": "
                  << (name.empty() ? std::string("no window") : "\"" + name + "\"") << "\n";
        if (HasFatalFailure())
            return;
    }
    std::cout << heldOpenings << " openings with Escape held since the window before\n";
    EXPECT_GE(size_t(windows) * 2, entries.size()) << "few of the entries opened a window";
    // The protocol viewer's entry is among the bar's last menus.
    EXPECT_TRUE(viewer || ToBar < kBarEnd) << "no entry opened the protocol viewer";
}

// The parts, by the bar's titles: the first menu, with most entries; the
// titles that are entries themselves; the language menu, each of whose entries
// walks the bar again, and the menus after it, with the protocol viewer,
// which is opened more often than the others.
TEST_F(EditorMenuKeys, EveryWindowOfTheMenuBarTakesItsKeysAtEveryOpeningPart1) { OpenTheWindowsOfMenus(0, 1); }
TEST_F(EditorMenuKeys, EveryWindowOfTheMenuBarTakesItsKeysAtEveryOpeningPart2) { OpenTheWindowsOfMenus(1, 7); }
TEST_F(EditorMenuKeys, EveryWindowOfTheMenuBarTakesItsKeysAtEveryOpeningPart3) { OpenTheWindowsOfMenus(7, kBarEnd); }

} // namespace
