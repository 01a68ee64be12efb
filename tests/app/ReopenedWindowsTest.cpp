// Every window of the editor opened as its user or the program opens it,
// closed with Escape and opened again, three times over in one session:
// at each opening it takes the keys as at its first (Tab moves the focus
// among its controls, its own keys act, Escape closes it). A window that
// closes only through the program's work is named with the reason.
#include <gtest/gtest.h>

#include "MainDialogs.h"
#include "Menus.h"
#include "OfflineUserInput.h"
#include "PumpEvents.h"
#include "ScrollBox.h"
#include "SkBmpButton.h"
#include "UserInput.h"
#include "WindowTour.h"
#include "XInput.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

class ReopenedWindows : public OfflineUserInput {
protected:
    void TearDown() override
    {
        TCustomForm::ModalRunner = nullptr;
        OfflineUserInput::TearDown();
    }
    // The control of Form that has Qt's focus; nullptr when none has it.
    static TWinControl *FocusedIn(TCustomForm *Form)
    {
        TWinControl *c = TWinControl::FindControl(QApplication::focusWidget());
        return c && c != Form && GetParentForm(c) == Form ? c : nullptr;
    }
    static bool TakesTheFocus(TWinControl *Parent)
    {
        for (int i = 0; i < Parent->ControlCount(); ++i)
            if (auto *w = dynamic_cast<TWinControl *>(Parent->Controls(i));
                w && w->Visible() && ((w->TabStop() && w->Enabled()) || TakesTheFocus(w)))
                return true;
        return false;
    }
};

MainDialogs *Dialogs() { return fmMain->Dialogs(); }

// A key pressed where the user's keyboard goes: on an X display, to the
// window that holds the server's focus; offscreen, to the active window.
void Press(Qt::Key Key)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        // An open menu takes the keys, as the window system hands them to it.
        if (QWidget *w = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                           : QApplication::activeWindow())
            UserInput::Key(w, Key);
        UserInput::Render();
        return;
    }
    static const std::map<Qt::Key, const char *> names = {{Qt::Key_Tab, "Tab"},      {Qt::Key_Escape, "Escape"},
                                                          {Qt::Key_Down, "Down"},    {Qt::Key_PageDown, "Next"},
                                                          {Qt::Key_PageUp, "Prior"}, {Qt::Key_Return, "Return"},
                                                          {Qt::Key_Right, "Right"},  {Qt::Key_End, "End"},
                                                          {Qt::Key_7, "7"}};
    XInput::KeyHere(names.at(Key));
    PumpUntilQuiet(30);
}

bool OnX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Where the user's input went when choosing an entry failed: the open menu,
// the active window and, on an X display, the server's focus.
std::string InputAt()
{
    QWidget *popup = QApplication::activePopupWidget();
    QWidget *active = QApplication::activeWindow();
    std::string s = " (open menu: " +
                    (popup ? "\"" + popup->windowTitle().toStdString() + "\" " + popup->objectName().toStdString()
                           : std::string("none")) +
                    "; active window: " + (active ? active->objectName().toStdString() : std::string("none"));
    if (OnX())
        s += "; X focus: " + XInput::FocusName();
    return s + ")";
}

// The menu of `action` once it is on the screen, with its entry `name`; says
// in `why` which of the two is missing.
QAction *OpenedEntry(QAction *action, const QString &name, std::string &why)
{
    QMenu *menu = action->menu();
    const std::string title = action->text().toStdString();
    if (!menu) {
        why = "\"" + title + "\" opens no menu" + InputAt();
        return nullptr;
    }
    if (!PumpUntil([menu] { return menu->isVisible(); })) {
        why = "the menu \"" + title + "\" did not open" + InputAt();
        return nullptr;
    }
    QAction *entry = UserInput::ShownAction(menu->actions(), name);
    if (!entry)
        why = "the menu \"" + title + "\" shows no entry \"" + name.toStdString() + "\"";
    return entry;
}

// Before a click on the menu bar through the server: a menu chosen just
// before has gone from the screen, as the user sees it go, and the main
// window has the keyboard back (a loaded machine may take seconds). A click
// sent while the closing menu still holds the pointer would land in it.
void WaitMenusGone()
{
    const auto menuShown = [] {
        for (WId w : XInput::ShownWindowsOf(QCoreApplication::applicationPid()))
            if (XInput::OverridesRedirect(w))
                return true;
        return false;
    };
    PumpUntil([&] { return !QApplication::activePopupWidget() && !menuShown(); }, 10000);
    PumpUntil([] { return XInput::FocusWindow() == fmMain->WindowWidget()->winId(); }, 5000);
}

// A menu entry chosen with the user's mouse: on an X display through the
// server, so that the menus' grabs and the focus they hand back are real.
// False when a step failed, which `why` names.
bool ChooseItem(TMenuItem *Item, std::string *why = nullptr)
{
    std::string failed;
    QMenuBar *bar = fmMain->MainMenu->Bar();
    if (!OnX()) {
        if (UserInput::ChooseMenu(bar, Item))
            return true;
        failed = "the menu bar did not choose the entry" + InputAt();
    } else {
        const QStringList path = UserInput::PathOf(Item);
        QAction *action = path.isEmpty() ? nullptr : UserInput::ShownAction(bar->actions(), path[0]);
        if (!action)
            failed = "the menu bar shows no entry \"" + (path.isEmpty() ? "" : path[0].toStdString()) + "\"";
        else {
            WaitMenusGone();
            XInput::ClickAt(bar->mapToGlobal(bar->actionGeometry(action).center()));
        }
        for (qsizetype i = 1; action && i < path.size(); ++i) {
            QMenu *menu = action->menu();
            if (!(action = OpenedEntry(action, path[i], failed)))
                break;
            PumpUntilQuiet(30);
            XInput::ClickAt(menu->mapToGlobal(menu->actionGeometry(action).center()));
        }
        if (action) {
            PumpUntilQuiet(30);
            return true;
        }
    }
    if (why)
        *why = failed;
    return false;
}

// A menu entry chosen with the keys: the bar's entry clicked (through the
// server on an X display), then Down in each menu that opens until the entry
// is the active one, Right into a submenu, Return on the entry itself. False
// when a step failed, which `why` names.
bool ChooseItemByKeys(TMenuItem *Item, std::string *why = nullptr)
{
    std::string failed;
    QMenuBar *bar = fmMain->MainMenu->Bar();
    const QStringList path = UserInput::PathOf(Item);
    QAction *action = path.isEmpty() ? nullptr : UserInput::ShownAction(bar->actions(), path[0]);
    if (!action)
        failed = "the menu bar shows no entry \"" + (path.isEmpty() ? "" : path[0].toStdString()) + "\"";
    else if (OnX()) {
        WaitMenusGone();
        XInput::ClickAt(bar->mapToGlobal(bar->actionGeometry(action).center()));
    }
    else
        UserInput::ClickAt(bar->window(), bar->mapTo(bar->window(), bar->actionGeometry(action).center()));
    for (qsizetype i = 1; action && i < path.size(); ++i) {
        QMenu *menu = action->menu();
        const std::string title = action->text().toStdString();
        if (!(action = OpenedEntry(action, path[i], failed)))
            break;
        PumpUntilQuiet(30);
        for (qsizetype step = 0; step <= menu->actions().size() && menu->activeAction() != action; ++step)
            Press(Qt::Key_Down);
        if (menu->activeAction() != action) {
            failed = "Down did not reach \"" + path[i].toStdString() + "\" in the menu \"" + title +
                     "\" (its active entry: " +
                     (menu->activeAction() ? "\"" + menu->activeAction()->text().toStdString() + "\""
                                           : std::string("none")) +
                     ")" + InputAt();
            action = nullptr;
            break;
        }
        Press(i + 1 < path.size() ? Qt::Key_Right : Qt::Key_Return);
    }
    if (action) {
        PumpUntilQuiet(30);
        return true;
    }
    if (why)
        *why = failed;
    return false;
}

// Where two openings put the focus is the same place: the same control, or
// in a group of radio buttons the group's own Tab stop (the button chosen last).
bool SameStart(QWidget *A, QWidget *B)
{
    return A == B || (qobject_cast<QRadioButton *>(A) && qobject_cast<QRadioButton *>(B) &&
                      A->parentWidget() == B->parentWidget());
}

// The protocol viewer's vertical scroll position.
int ViewerTop(TCustomForm *Viewer)
{
    return static_cast<TProtocolViewer *>(Viewer)->ScrollBox->VertScrollBar()->Position();
}

TEST_F(ReopenedWindows, EachOpeningTakesTheKeysAsTheFirst)
{
    std::string why; // the step at which an opening by the menu failed
    // An entry of the menu bar: by the mouse at odd openings, by the keys at even ones.
    auto menu = [&why](TMenuItem *TfmMain::*Item) {
        return [Item, &why](int Opening) {
            return Opening % 2 ? ChooseItem(fmMain->*Item, &why) : ChooseItemByKeys(fmMain->*Item, &why);
        };
    };
    auto click = [](const char *Name) { return [Name](int) { return UserInput::Click(Main(Name)); }; };
    auto call = [](std::function<void()> Open) {
        return [Open](int) {
            Open();
            return true;
        };
    };
    auto viewerIn = [menu, &why](TMenuItem *TfmMain::*Language) {
        return [menu, Language, &why](int Opening) {
            return ChooseItem(fmMain->*Language, &why) && menu(&TfmMain::Rs232Code)(Opening);
        };
    };
    // Keys of the window's own, pressed at each opening, each with what it does.
    const std::function<void(TCustomForm *)> scrolls = [](TCustomForm *Viewer) {
        // Back to the text's top first: the viewer keeps its place between openings.
        for (int i = 0; i < 40 && ViewerTop(Viewer) > 0; ++i)
            Press(Qt::Key_PageUp);
        const int top = ViewerTop(Viewer);
        EXPECT_EQ(top, 0) << "Page Up did not scroll";
        Press(Qt::Key_Down);
        EXPECT_GT(ViewerTop(Viewer), top) << "Down did not scroll";
        Press(Qt::Key_PageDown);
        EXPECT_GT(ViewerTop(Viewer), top + 30) << "Page Down did not scroll";
    };
    MainDialogs *d = Dialogs();
    struct Row {
        const char *name; // as TourDialogs names it
        std::function<bool(int)> open; // given the opening's number, from 1
        std::function<void(TCustomForm *)> keys = nullptr;
        std::function<void()> after = nullptr; // puts back what each opening left
    };
    const std::vector<Row> rows = {
        {"information", call([] { fmMain->ShowInformation("Check the cable", {}); })},
        {"storepreset", click("bStore")},
        {"recallpreset", click("bRecall")},
        // A row of the store list chosen with the keys opens the name.
        {"storename",
         [d](int) {
             if (!UserInput::Click(Main("bStore")) || !PumpUntil([d] { return d->fmStorePreset->Active(); }))
                 return false;
             // Under a window manager the server's focus may follow a moment later.
             if (OnX() && !XInput::WaitFocus(d->fmStorePreset->WindowWidget()))
                 return false;
             Press(Qt::Key_Down);
             Press(Qt::Key_Return);
             return true;
         },
         nullptr,
         [d] {
             Press(Qt::Key_Escape);
             PumpUntil([d] { return !d->fmStorePreset->Visible(); });
         }},
        {"channelname", call([d] { d->ShowChannelName(2); })},
        {"chnamelist", menu(&TfmMain::ChNameList)},
        {"test", menu(&TfmMain::TestTone)},
        {"locksetup", menu(&TfmMain::Lock)},
        {"lockpassword", call([d] { d->ShowUnlockDialog(); })},
        {"peqrst", call([d] { d->ShowEqReset(0); })},
        {"factory", call([] { fmMain->ShowFactoryConfirmation(); })},
        {"about", menu(&TfmMain::About)},
        {"networksetup", menu(&TfmMain::NetworkSetup)},
        // Items the menu does not show.
        {"hiddata", call([] { fmMain->HidData->Click(); })},
        {"memo", call([] { fmMain->MemoShow->Click(); })},
        {"rs232english", viewerIn(&TfmMain::English), scrolls},
        {"rs232chinese", viewerIn(&TfmMain::ChineseSimplified), scrolls, [] { Choose(fmMain->English); }},
        {"linksel", menu(&TfmMain::Link)},
        {"copy", menu(&TfmMain::Copy)},
    };
    // Closed only by the program's work or their own questions, not by Escape.
    const std::map<std::string, const char *> elsewhere = {
        {"connect", "the connect scan: its own test walks it"},
        {"process", "a progress window without a way out"},
        {"exit", "asked modally: TheExitQuestionTakesEnterAndEscape"},
    };
    std::map<std::string, TCustomForm *> forms;
    for (auto [name, form] : TourDialogs())
        forms[name] = form;
    for (const Row &r : rows)
        forms.erase(r.name);
    for (const auto &e : elsewhere)
        forms.erase(e.first);
    for (const auto &f : forms)
        ADD_FAILURE() << "no row for the window " << f.first;

    for (const Row &r : rows) {
        TCustomForm *form = nullptr;
        for (auto [name, f] : TourDialogs())
            if (r.name == std::string(name))
                form = f;
        ASSERT_NE(form, nullptr) << r.name;
        QWidget *window = form->WindowWidget();
        QWidget *first = nullptr; // where the first opening puts the focus
        for (int opening = 1; opening <= 4; ++opening) {
            SCOPED_TRACE(testing::Message() << r.name << ", opening " << opening);
            why = "its opening (a click or a call of its own) failed";
            ASSERT_TRUE(r.open(opening)) << why;
            ASSERT_TRUE(PumpUntil([form] { return form->Visible(); }));
            ASSERT_TRUE(PumpUntil([window] { return QApplication::activeWindow() == window; }))
                << "it opened inactive";
            if (OnX()) {
                ASSERT_TRUE(XInput::WaitFocus(window)) << "it opened without the keyboard: " << XInput::FocusName();
            }
            UserInput::Render();
            QWidget *focus = QApplication::focusWidget();
            if (opening == 1)
                first = focus;
            EXPECT_TRUE(SameStart(focus, first))
                << "the focus starts on " << (focus ? focus->metaObject()->className() : "nothing") << " in place of "
                << (first ? first->metaObject()->className() : "nothing");
            // Tab moves the focus on, so that a closing elsewhere is tried too.
            if (TakesTheFocus(form)) {
                Press(Qt::Key_Tab);
                EXPECT_NE(FocusedIn(form), nullptr) << "Tab found no control";
            }
            // A field with the focus takes a typed character, once.
            if (auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                field && field->window() == window && !field->isReadOnly()) {
                Press(Qt::Key_End);
                const QString before = field->text();
                Press(Qt::Key_7);
                EXPECT_TRUE(field->text() == before + "7" || (field->text() == before && field->maxLength() <= before.size()))
                    << "typed 7 into \"" << before.toStdString() << "\": \"" << field->text().toStdString() << "\"";
            }
            if (r.keys)
                r.keys(form);
            Press(Qt::Key_Escape);
            EXPECT_TRUE(PumpUntil([form] { return !form->Visible(); })) << "Escape left it open";
            if (form->Visible())
                window->close();
            ASSERT_TRUE(PumpUntil([form] { return !form->Visible(); }));
            if (r.after)
                r.after();
            UserInput::Render();
        }
    }
}

// One copy by mouse, the dialog closed with Escape and opened again: the
// focus starts where it started before, so Enter copies nothing again.
TEST_F(ReopenedWindows, EnterInAReopenedCopyDialogCopiesNothing)
{
    TfmCopy *copy = Dialogs()->fmCopy;
    int copies = 0;
    const TNotifyEvent run = copy->bnInChCopy->OnClick;
    copy->bnInChCopy->OnClick = [&copies, run](TObject *Sender) {
        ++copies;
        run(Sender);
    };
    ASSERT_TRUE(ChooseItem(fmMain->Copy));
    ASSERT_TRUE(PumpUntil([copy] { return copy->Active(); }));
    UserInput::Render();
    ASSERT_TRUE(UserInput::Click(copy->bnInChCopy));
    ASSERT_EQ(copies, 1);
    Press(Qt::Key_Escape);
    ASSERT_TRUE(PumpUntil([copy] { return !copy->Visible(); }));
    ASSERT_TRUE(ChooseItem(fmMain->Copy));
    ASSERT_TRUE(PumpUntil([copy] { return copy->Active(); }));
    UserInput::Render();
    EXPECT_FALSE(copy->bnInChCopy->Focused());
    Press(Qt::Key_Return);
    EXPECT_EQ(copies, 1) << "Enter copied again";
    copy->bnInChCopy->OnClick = run;
}

// Every control inside Parent, its children after it.
void ControlsIn(TWinControl *Parent, std::vector<TControl *> &All)
{
    for (int i = 0; i < Parent->ControlCount(); ++i) {
        All.push_back(Parent->Controls(i));
        if (auto *w = dynamic_cast<TWinControl *>(Parent->Controls(i)))
            ControlsIn(w, All);
    }
}

// The entries of the menu that the user can choose: shown and enabled, with
// no menu of their own, in the menu's order.
void Choosable(TMenuItem *Menu, std::vector<TMenuItem *> &Entries)
{
    for (int i = 0; i < Menu->Count(); ++i) {
        TMenuItem *item = Menu->Items(i);
        if (!item->Visible() || !item->Enabled())
            continue;
        if (item->Count() > 0)
            Choosable(item, Entries);
        else
            Entries.push_back(item);
    }
}

// Every entry of the menu bar that opens a window, the window closed with
// Escape and with Enter, each key typed on the server's keyboard (XTest),
// sent to the window by another program (XSendEvent) and sent to it as
// xdotool does (typed while the window has the focus, else sent), and with
// its close box through the window manager (or as a manager asks, where
// none runs), twice each: each time the form is hidden its window leaves
// the screen, and each next opening shows both again. Enter closes through the control that
// Escape clicks (seen at the first Escape), the focus moved there by Tab
// sent the same way; a window that Escape closes without a click has no
// Enter that closes it. A modal window is closed from within its modal loop.
// Where xdotool's release came after the window closed, the server holds the
// key and repeats it: the next opening goes by the mouse, through the menu
// and into the window with the key repeating, and the window stays open
// while the repeats reach it. Let up at last, the key is to the program,
// which had its release sent astray, the key pressed again there: Escape
// closes the window. A Return left held is let up once its window closed.
TEST_F(ReopenedWindows, EveryWindowOfTheMenuOpensAgainHoweverItsKeysCame)
{
    if (!OnX())
        GTEST_SKIP() << "needs an X display";
    // The file questions are Qt's own windows, not forms: answered, cancelled.
    TFileDialog::Runner = [](TFileDialog &) { return QString(); };
    std::vector<TMenuItem *> entries;
    Choosable(fmMain->MainMenu->Items(), entries);
    ASSERT_GE(entries.size(), 10u);

    enum How { Typed, Sent, AsXdotool, ByManager };
    struct Way {
        const char *key; // the key, or the close box
        How how;
    };
    const Way ways[] = {{"Escape", Typed},    {"Escape", Sent},    {"Escape", AsXdotool},
                        {"close box", ByManager}, {"Return", Typed}, {"Return", Sent},
                        {"Return", AsXdotool}};
    const char *const hows[] = {" typed", " sent to the window", " sent as xdotool sends it",
                                " closed through the window manager"};
    // Closes Form as Way says, Enter on Exit; false when there is no Exit for Enter.
    const auto close = [](TCustomForm *Form, const Way &W, TWinControl *&Exit) {
        QWidget *window = Form->WindowWidget();
        if (W.how == ByManager) {
            EXPECT_TRUE(XInput::CloseByManager(window->winId())) << "the close request was not sent";
            return true;
        }
        const auto press = [&](const char *Key) {
            return W.how == Sent        ? XInput::SendKeyHere(window, Key)
                   : W.how == AsXdotool ? XInput::KeyToWindowHere(window, Key)
                                        : XInput::KeyHere(Key);
        };
        const bool enter = W.key == std::string("Return");
        if (enter) {
            if (!Exit)
                return false;
            // Tab round the window's stops, once at most.
            QWidget *start = QApplication::focusWidget();
            for (int i = 0; i < 200 && !Exit->Focused() && (i == 0 || QApplication::focusWidget() != start); ++i)
                EXPECT_TRUE(press("Tab")) << "Tab did not come";
            EXPECT_TRUE(Exit->Focused()) << "Tab did not reach " << Exit->Name().toStdString();
        }
        // Which control Escape clicks: every click watched while it comes.
        std::vector<TControl *> controls;
        if (!enter && !Exit)
            ControlsIn(Form, controls);
        std::vector<TNotifyEvent> clicks;
        for (TControl *c : controls) {
            clicks.push_back(c->OnClick);
            c->OnClick = [c, run = c->OnClick, &Exit](TObject *Sender) {
                if (!Exit)
                    Exit = dynamic_cast<TWinControl *>(c);
                if (run)
                    run(Sender);
            };
        }
        EXPECT_TRUE(press(W.key)) << W.key << " did not come";
        for (size_t i = 0; i < controls.size(); ++i)
            controls[i]->OnClick = clicks[i];
        return true;
    };
    // The key the server holds since the last closing; none when it holds none.
    const auto heldKey = []() -> const char * { return XInput::Held("Escape") ? "Escape" : nullptr; };
    // Form, opened while the server holds Escape, gets its repeats and stays
    // open; the key let up then closes it. False when it did not close.
    const auto holdOn = [](TCustomForm *Form) {
        XInput::KeysHere keys(Qt::Key_Escape);
        EXPECT_TRUE(PumpUntil([&] { return keys.presses >= 3 || !Form->Visible(); })) << "Escape did not repeat";
        EXPECT_TRUE(Form->Visible() && Form->ModalResult() == mrNone)
            << "the Escape held since before it opened closed it";
        EXPECT_TRUE(XInput::Viewable(Form->WindowWidget())) << "its window left the screen";
        XInput::Release("Escape");
        return PumpUntil([Form] { return !Form->Visible() || Form->ModalResult() != mrNone; });
    };
    const auto nameOf = [](TCustomForm *Form) {
        for (auto [name, form] : TourDialogs())
            if (form == Form)
                return std::string(name);
        return Form->Name().toStdString();
    };

    int windows = 0, held = 0;
    for (TMenuItem *item : entries) {
        TCustomForm *form = nullptr; // the window the entry opens, from its first opening
        TWinControl *exit = nullptr;  // the control Escape clicks there
        bool modal = false;
        for (int opening = 0; opening < 14; ++opening) {
            const Way way = ways[opening / 2];
            const char *heldOver = heldKey();
            // A key typed on the way would end the server's repeats.
            const bool byKeys = opening % 2 && !heldOver;
            SCOPED_TRACE(testing::Message() << UserInput::PathOf(item).join(" > ").toStdString() << " ("
                                            << (form ? nameOf(form) : "?") << "), opening " << opening + 1 << ", "
                                            << way.key << hows[way.how]
                                            << (heldOver ? std::string(", ") + heldOver + " held" : ""));
            if (form && !exit && way.key == std::string("Return")) {
                std::cout << nameOf(form) << ": Escape clicks nothing, no Enter closes it\n";
                break;
            }
            if (form && way.how == ByManager && !form->BorderIcons().Contains(biSystemMenu)) {
                if (opening % 2 == 0)
                    std::cout << nameOf(form) << ": no close box\n";
                continue;
            }
            ASSERT_TRUE(PumpUntil([] { return QApplication::activeWindow() == fmMain->WindowWidget(); }));
            ASSERT_TRUE(XInput::WaitFocus(fmMain->WindowWidget())) << XInput::FocusName();
            std::vector<TCustomForm *> shown;
            for (auto [name, f] : TourDialogs())
                if (f->Visible())
                    shown.push_back(f);
            // A modal window is closed before its entry's click returns.
            TCustomForm *modalForm = nullptr;
            bool modalClosed = false;
            TCustomForm::ModalRunner = [&](TCustomForm &F) {
                modalForm = &F;
                EXPECT_TRUE(PumpUntil([&F] { return QApplication::activeWindow() == F.WindowWidget(); }));
                EXPECT_TRUE(XInput::WaitFocus(F.WindowWidget())) << XInput::FocusName();
                EXPECT_TRUE(PumpUntil([&F] { return XInput::Viewable(F.WindowWidget()); }))
                    << "shown, its window is not on the screen";
                modalClosed = heldOver ? holdOn(&F)
                                       : close(&F, way, exit) && PumpUntil([&F] { return F.ModalResult() != mrNone; });
            };
            bool clicked = false;
            const TNotifyEvent run = item->OnClick;
            item->OnClick = [&clicked, run](TObject *Sender) {
                clicked = true;
                if (run)
                    run(Sender);
            };
            std::string why;
            const bool chosen = byKeys ? ChooseItemByKeys(item, &why) : ChooseItem(item, &why);
            const bool came = chosen && PumpUntil([&clicked] { return clicked; });
            if (chosen && !came)
                why = "the entry was chosen, and its click never came" + InputAt();
            item->OnClick = run;
            TCustomForm::ModalRunner = nullptr;
            ASSERT_TRUE(came) << why;
            PumpUntilQuiet(30);
            TCustomForm *opened = modalForm;
            for (auto [name, f] : TourDialogs())
                if (!opened && f->Visible() && std::find(shown.begin(), shown.end(), f) == shown.end())
                    opened = f;
            if (opening == 0) {
                if (!opened) {
                    if (heldOver)
                        XInput::Release(heldOver);
                    break; // an entry that opens no window
                }
                form = opened;
                modal = modalForm != nullptr;
                ++windows;
            }
            ASSERT_EQ(opened, form) << "it did not open again";
            QWidget *window = form->WindowWidget();
            if (modal) {
                EXPECT_TRUE(modalClosed) << way.key << " left it open";
            } else {
                ASSERT_TRUE(PumpUntil([window] { return QApplication::activeWindow() == window; }))
                    << "it opened inactive";
                ASSERT_TRUE(XInput::WaitFocus(window)) << XInput::FocusName();
                EXPECT_TRUE(PumpUntil([window] { return XInput::Viewable(window); }))
                    << "shown, its window is not on the screen";
                if (heldOver)
                    EXPECT_TRUE(holdOn(form)) << "the Escape let up left it open";
                else
                    close(form, way, exit);
            }
            held += heldOver != nullptr;
            EXPECT_TRUE(PumpUntil([form] { return !form->Visible(); })) << way.key << " left it open";
            EXPECT_TRUE(PumpUntil([window] { return !XInput::Viewable(window); }))
                << "hidden, its window stays on the screen";
            if (HasFatalFailure() || form->Visible())
                return;
            if (XInput::Held("Return"))
                XInput::Release("Return");
        }
    }
    if (const char *key = heldKey())
        XInput::Release(key);
    EXPECT_GE(windows, 8) << "few of the entries opened a window";
    std::cout << held << " openings with a key held since the window before\n";
}

} // namespace

