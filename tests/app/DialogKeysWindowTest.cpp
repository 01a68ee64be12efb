// Enter and Escape in the editor's dialogs, with the focus in each kind of
// field they have: each dialog opened as its user opens it (the menu, a
// button or a label of the main window), the focus put in the field with a
// click where the window shows it (a button reached with Tab, as a click
// would press it), and the key pressed. Enter must do what the dialog's OK
// does (its Set, where that is its OK), unless the field has an Enter of its
// own (the network setup's edits), and Escape what its Cancel or Exit does,
// which close it, or, in a window without either, what its close box does; a
// window without an OK leaves Enter alone.
#include <gtest/gtest.h>

#include "Button.h"
#include "ComboBox.h"
#include "Edit.h"
#include "MainDialogs.h"
#include "NetworkSetupEnter.h"
#include "OfflineUserInput.h"
#include "PumpEvents.h"
#include "RadioButton.h"
#include "ScrollBox.h"
#include "SkBmpButton.h"
#include "TfmAbout.h"
#include "TfmChNameList.h"
#include "TfmChannelName.h"
#include "TfmInformation.h"
#include "TfmCopy.h"
#include "TfmExit.h"
#include "TfmLinkSel.h"
#include "TfmLockSetup.h"
#include "TfmNetworkSetup.h"
#include "TfmPeqRst.h"
#include "TfmRecallPreset.h"
#include "TfmStoreName.h"
#include "TfmStorePreset.h"
#include "TfmTest.h"
#include "TProtocolViewer.h"
#include "UserInput.h"
#include "ValueListEditor.h"
#include "WindowTour.h"
#include "rtflabel.h"

#include <QScrollBar>
#include <QTableWidget>

#include <functional>
#include <string>

namespace {

enum Outcome { None, Ok, Cancel };

class DialogKeys : public OfflineUserInput {
protected:
    void TearDown() override
    {
        TCustomForm::ModalRunner = nullptr;
        OfflineUserInput::TearDown();
    }
    static QWidget *Window(TCustomForm *Form) { return Form->WindowWidget(); }

    // The focus put in C with a click where its window shows it, then, for
    // an edit, Typed in place of its text.
    static void ClickInto(TWinControl *C, const char *Typed = nullptr)
    {
        ASSERT_TRUE(UserInput::FocusWithClick(C)) << C->Name().toStdString() << " took no focus from a click";
        if (Typed)
            UserInput::TypeOver(C->Widget()->window(), Typed);
    }
    // The focus moved on with Tab until it reaches C.
    static void TabTo(TWinControl *C)
    {
        for (int i = 0; i < 40 && !C->Focused(); ++i)
            UserInput::Key(C->Widget()->window(), Qt::Key_Tab);
        ASSERT_TRUE(C->Focused()) << "Tab never reached " << C->Name().toStdString();
    }

    struct Row {
        const char *window, *field;
        std::function<bool()> open;
        std::function<TCustomForm *()> form;
        std::function<void()> focus;
        // ok: none where the dialog has no OK; cancel: none where the close
        // box is the window's only way out.
        std::function<TControl *()> ok, cancel;
        Outcome enter, escape;
        std::function<void()> after = nullptr; // puts back what the opening left
    };

    // Each row twice, once for Enter and once for Escape: the outcome is
    // read from which of the OK and Cancel buttons went off (their clicks
    // are counted, then run as ever) and whether the window closed.
    void Run(const std::vector<Row> &Rows)
    {
        for (const Row &r : Rows)
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
                SCOPED_TRACE(std::string(r.window) + ", " + r.field + (key == Qt::Key_Return ? ", Enter" : ", Escape"));
                const Outcome expected = key == Qt::Key_Return ? r.enter : r.escape;
                ASSERT_TRUE(r.open());
                TCustomForm *form = r.form();
                ASSERT_TRUE(PumpUntil([form] { return form->Visible(); }));
                UserInput::Render();
                r.focus();
                if (HasFatalFailure())
                    return;
                QStringList clicked;
                std::vector<std::pair<TControl *, TNotifyEvent>> saved;
                TControl *cancel = r.cancel ? r.cancel() : nullptr;
                for (auto [button, tag] : {std::pair{r.ok ? r.ok() : nullptr, "OK"}, std::pair{cancel, "Cancel"}}) {
                    if (!button)
                        continue;
                    saved.emplace_back(button, button->OnClick);
                    button->OnClick = [&clicked, tag = tag, run = button->OnClick](TObject *Sender) {
                        clicked << tag;
                        if (run)
                            run(Sender);
                    };
                }
                UserInput::Key(Window(form), key);
                UserInput::Render();
                if (expected == None)
                    PumpUntilQuiet(200); // nothing is to happen: a click that was due has come
                for (auto &[button, run] : saved)
                    button->OnClick = run;
                const QStringList wanted = expected == Ok                ? QStringList{"OK"}
                                           : expected == Cancel && cancel ? QStringList{"Cancel"}
                                                                          : QStringList{};
                EXPECT_EQ(clicked, wanted);
                if (expected == Cancel) {
                    EXPECT_FALSE(form->Visible()) << "Escape left the window open";
                } else if (expected == None) {
                    EXPECT_TRUE(form->Visible()) << "the key closed the window";
                }
                // Closed for the next row, as its user would.
                if (form->Visible() && cancel) {
                    ASSERT_TRUE(UserInput::Click(cancel));
                } else if (form->Visible()) {
                    Window(form)->close();
                }
                ASSERT_TRUE(PumpUntil([form] { return !form->Visible(); }));
                // What an OK may have said on its way out.
                if (fmInformation->Visible()) {
                    ASSERT_TRUE(UserInput::Click(fmInformation->btnOK));
                }
                if (r.after)
                    r.after();
                UserInput::Render();
            }
    }
};

MainDialogs *Dialogs() { return fmMain->Dialogs(); }

// The dialogs with an OK (or a Set that is their OK) and a way out.
TEST_F(DialogKeys, EnterActsAsOkAndEscapeAsCancel)
{
    auto menu = [](TMenuItem *TfmMain::*Item) { return [Item] { return Choose(fmMain->*Item); }; };
    auto d = [] { return Dialogs(); };
    std::vector<Row> rows = {
        {"channel names", "edit", menu(&TfmMain::ChNameList), [d]() -> TCustomForm * { return d()->fmChNameList; },
         [d] { ClickInto(d()->fmChNameList->edName[0], "Vox"); }, [d] { return d()->fmChNameList->btnOK; },
         [d] { return d()->fmChNameList->btnCancel; }, Ok, Cancel},
        {"channel names", "Set button", menu(&TfmMain::ChNameList), [d]() -> TCustomForm * { return d()->fmChNameList; },
         [d] {
             ClickInto(d()->fmChNameList->edName[11]);
             TabTo(d()->fmChNameList->btnOK);
         },
         [d] { return d()->fmChNameList->btnOK; }, [d] { return d()->fmChNameList->btnCancel; }, Ok, Cancel},
        {"channel name", "edit",
         [] {
             UserInput::Click(Main("skbMenuMatrix"));
             UserInput::Render();
             return UserInput::Click(Main("lbMatrixChNameInC"));
         },
         [d]() -> TCustomForm * { return d()->fmChannelName; }, [d] { ClickInto(d()->fmChannelName->edName, "Kick"); },
         [d] { return d()->fmChannelName->btnOK; }, [d] { return d()->fmChannelName->bnCancel; }, Ok, Cancel},
        {"lock", "edit", menu(&TfmMain::Lock), [d]() -> TCustomForm * { return d()->fmLockSetup; },
         [d] { ClickInto(d()->fmLockSetup->edName); }, [d] { return d()->fmLockSetup->btnOK; },
         [d] { return d()->fmLockSetup->btnExit; }, Ok, Cancel},
        {"about", "OK button", menu(&TfmMain::About), [d]() -> TCustomForm * { return d()->fmAbout; },
         [d] { TabTo(d()->fmAbout->btnOK); }, nullptr, [d] { return d()->fmAbout->btnOK; }, Cancel, Cancel},
        {"store name", "edit",
         [d] {
             if (!UserInput::Click(Main("bStore")))
                 return false;
             UserInput::Render();
             // The first row, clicked where the list shows it, opens the name.
             QTableWidget *table = d()->fmStorePreset->vledPresetName->Table();
             const QRect cell = table->visualRect(table->model()->index(0, 1));
             QWidget *top = Window(d()->fmStorePreset);
             UserInput::ClickAt(top, table->viewport()->mapTo(top, cell.center()));
             return !cell.isEmpty();
         },
         [d]() -> TCustomForm * { return d()->fmStoreName; }, [d] { ClickInto(d()->fmStoreName->edName, "Live"); },
         [d] { return d()->fmStoreName->btnOK; }, [d] { return d()->fmStoreName->bnCancel; }, Ok, Cancel,
         // The list under the name stays for another choice: its own Cancel closes it.
         [d] {
             if (d()->fmStorePreset->Visible())
                 UserInput::Click(d()->fmStorePreset->bnCancel);
         }},
        {"information", "as it opens",
         [d] {
             // A lock sent with no device to answer it: the editor says so.
             if (!Choose(fmMain->Lock) || !PumpUntil([d] { return d()->fmLockSetup->Visible(); }))
                 return false;
             UserInput::Render();
             return UserInput::Click(d()->fmLockSetup->btnOK);
         },
         []() -> TCustomForm * { return fmInformation; }, [] {}, nullptr,
         [] { return fmInformation->btnOK; }, Cancel, Cancel},
        {"EQ reset", "as it opens",
         [] {
             UserInput::Click(Main("skbMenuGeq"));
             UserInput::Render();
             return UserInput::Click(Main("ldbEqResetGeqInA"));
         },
         [d]() -> TCustomForm * { return d()->fmPeqRst; }, [] {}, [d] { return d()->fmPeqRst->btnOK; },
         [d] { return d()->fmPeqRst->btnCancel; }, Ok, Cancel},
    };
    Run(rows);
}

// The network setup has five edits and no single OK field: Enter in an
// address octet or in the ID only puts the value in range and selects it,
// and leaves the dialog open; on its Set or Exit button Enter presses that
// button. Escape is Exit everywhere.
TEST_F(DialogKeys, NetworkSetupSetsOnlyFromItsSetButton)
{
    auto d = [] { return Dialogs()->fmNetworkSetup.Get(); };
    auto open = [] { return Choose(fmMain->NetworkSetup); };
    auto form = [d]() -> TCustomForm * { return d(); };
    auto set = [d]() -> TControl * { return d()->bnSet; };
    auto exit = [d]() -> TControl * { return d()->bnExit; };
    std::vector<Row> rows;
    // The first octet stays 127, so that an Enter that did Set would still
    // point the socket at a loopback address.
    static const char *const octets[4] = {"octet 1", "octet 2", "octet 3", "octet 4"};
    for (int i = 0; i < 4; ++i)
        rows.push_back({"network setup", octets[i], open, form,
                        [d, i] { ClickInto(d()->edIp[i], i == 0 ? "127" : "300"); }, set, exit, None, Cancel});
    rows.push_back({"network setup", "ID edit", open, form, [d] { ClickInto(d()->edId, "7"); }, set, exit, None, Cancel});
    rows.push_back({"network setup", "Set button", open, form,
                    [d] {
                        ClickInto(d()->edIp[3], "1");
                        TabTo(d()->bnSet);
                    },
                    set, exit, Ok, Cancel});
    rows.push_back({"network setup", "Exit button", open, form, [d] { TabTo(d()->bnExit); }, set, exit, Cancel, Cancel});
    Run(rows);
}

// Enter in a field of the network setup does what leaving it does, and
// selects the whole text: nothing is stored and the dialog stays open.
TEST_F(DialogKeys, NetworkSetupEnterPutsAFieldInRangeAndSelectsIt)
{
    TfmNetworkSetup *setup = Dialogs()->fmNetworkSetup;
    const uint32_t address = fmMain->DeviceAddress();
    const int id = fmMain->MainLink().GetDeviceId();
    ASSERT_TRUE(Choose(fmMain->NetworkSetup));
    ASSERT_TRUE(PumpUntil([setup] { return setup->Visible(); }));
    UserInput::Render();
    for (const NetworkSetupEnter &r : NetworkSetupEnters(setup)) {
        SCOPED_TRACE(r.edit->Name().toStdString() + " " + r.typed);
        ClickInto(r.edit, r.typed);
        if (HasFatalFailure())
            return;
        UserInput::Key(Window(setup), Qt::Key_Return);
        UserInput::Render();
        PumpUntilQuiet(100); // nothing is to happen: a Set that was due has come
        ExpectOnlyPutInRange(setup, r, address, id);
    }
    ASSERT_TRUE(UserInput::Click(setup->bnExit));
    EXPECT_FALSE(setup->Visible());
}

// The dialogs whose choices act at once and the windows that only show,
// none with an OK: Enter leaves them open and sends nothing more; Escape
// closes them as their Exit or their close box does.
TEST_F(DialogKeys, EnterLeavesDialogsWithoutOkOpenAndEscapeExits)
{
    auto menu = [](TMenuItem *TfmMain::*Item) { return [Item] { return Choose(fmMain->*Item); }; };
    auto d = [] { return Dialogs(); };
    // The protocol viewer of the language chosen first in the menu.
    auto viewer = [menu](TMenuItem *TfmMain::*Language) {
        return [menu, Language] { return Choose(fmMain->*Language) && menu(&TfmMain::Rs232Code)(); };
    };
    auto english = [d]() -> TCustomForm * { return d()->fmRs232CodeEnglish; };
    auto chinese = [d]() -> TCustomForm * { return d()->fmRs232Code; };
    // The text clicked where it shows, and the vertical scroll bar below
    // its thumb (it scrolls a page); neither need take the focus.
    auto onText = [english] { UserInput::Click(static_cast<TProtocolViewer *>(english())->RTFLabel); };
    auto onScrollBar = [chinese] {
        auto *v = static_cast<TProtocolViewer *>(chinese());
        QScrollBar *bar = nullptr;
        for (QScrollBar *b : v->ScrollBox->Widget()->findChildren<QScrollBar *>())
            if (b->isVisible() && b->orientation() == Qt::Vertical)
                bar = b;
        ASSERT_NE(bar, nullptr);
        const int before = bar->value();
        UserInput::ClickAt(Window(v), bar->mapTo(Window(v), QPoint(bar->width() / 2, bar->height() - 30)));
        ASSERT_TRUE(PumpUntil([&] { return bar->value() != before; }));
    };
    std::vector<Row> rows = {
        {"test signal", "radio button", menu(&TfmMain::TestTone), [d]() -> TCustomForm * { return d()->fmTest; },
         [d] { ClickInto(d()->fmTest->rbPinkNoise); }, nullptr, [d] { return d()->fmTest->bnExit; }, None, Cancel},
        {"test signal", "combo box", menu(&TfmMain::TestTone), [d]() -> TCustomForm * { return d()->fmTest; },
         [d] {
             ClickInto(d()->fmTest->rbSineWave);
             ClickInto(d()->fmTest->cbSineFreq);
         },
         nullptr, [d] { return d()->fmTest->bnExit; }, None, Cancel},
        {"copy", "combo box", menu(&TfmMain::Copy), [d]() -> TCustomForm * { return d()->fmCopy; },
         [d] { ClickInto(d()->fmCopy->cbInSource); }, nullptr, [d] { return d()->fmCopy->bnExit; }, None, Cancel},
        {"protocol viewer", "as it opens", viewer(&TfmMain::English), english, [] {}, nullptr, nullptr, None, Cancel},
        {"protocol viewer", "text", viewer(&TfmMain::English), english, onText, nullptr, nullptr, None, Cancel},
        {"Chinese protocol viewer", "scroll bar", viewer(&TfmMain::ChineseSimplified), chinese, onScrollBar, nullptr,
         nullptr, None, Cancel, [] { Choose(fmMain->English); }},
    };
    Run(rows);
}

// Every window the program makes that has a close box closes with Escape
// as it opens: its Cancel or Exit, or else its close box, is the way out.
// (A window without a close box closes only through its own buttons or the
// program's work.)
TEST_F(DialogKeys, EscapeClosesEveryWindowWithACloseBox)
{
    for (auto [name, form] : TourDialogs()) {
        if (!form->BorderIcons().Contains(biSystemMenu))
            continue;
        SCOPED_TRACE(name);
        form->Show();
        // Under a window manager the window takes the keys once it is active
        // and the activations of the window closed before have come.
        PumpUntilQuiet(50);
        ASSERT_TRUE(PumpUntil([form = form] { return QApplication::activeWindow() == Window(form); }));
        UserInput::Key(Window(form), Qt::Key_Escape);
        EXPECT_TRUE(PumpUntil([form = form] { return !form->Visible(); }, 2000)) << "Escape left the window open";
        if (form->Visible())
            Window(form)->close();
        // What a way out may have said on its way.
        if (fmInformation->Visible()) {
            ASSERT_TRUE(UserInput::Click(fmInformation->btnOK));
        }
        UserInput::Render();
    }
}

// The exit question (File, Exit), asked modally, with the focus as it
// opens: Enter closes the editor as its OK does, Escape keeps it running.
TEST_F(DialogKeys, TheExitQuestionTakesEnterAndEscape)
{
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Escape");
        bool asked = false;
        TCustomForm::ModalRunner = [&](TCustomForm &Form) {
            ASSERT_EQ(&Form, fmExit);
            asked = true;
            UserInput::Render();
            UserInput::Key(Form.WindowWidget(), key);
            UserInput::Render();
        };
        ASSERT_TRUE(Choose(fmMain->Exit));
        TCustomForm::ModalRunner = nullptr;
        ASSERT_TRUE(asked);
        EXPECT_FALSE(fmExit->Visible());
        EXPECT_EQ(fmMain->Visible(), key == Qt::Key_Escape) << "the editor's window";
    }
}

} // namespace
