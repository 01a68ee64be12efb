// Keys as the window system hands them to a form's window. A key that went
// down before the window had the keyboard, whose repeats come as Qt marks
// them or as X sends them (a release and a press of one time, unmarked),
// clicks none of the window's buttons, nor does its release; pressed again
// it does. A key held within one window repeats there as ever.
#include "Button.h"
#include "Edit.h"
#include "Form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>
#include <gtest/gtest.h>

#include <string>

namespace {

// X's code of the key, as the window system names it with the event.
quint32 ScanOf(int Key)
{
    return Key == Qt::Key_Escape ? 9 : Key == Qt::Key_Return ? 36 : 38;
}

// A press or release handed to the form's window at Time (ms), with the
// key's native code (none: a key that no window system sent), marked as a
// repeat or not.
void Hand(TCustomForm &To, QEvent::Type Type, int Key, ulong Time, bool Native = true, bool Marked = false)
{
    const QString text = Key == Qt::Key_A ? "a" : Key == Qt::Key_Return ? "\r" : Key == Qt::Key_Escape ? "\x1b" : "";
    QKeyEvent e(Type, Key, Qt::NoModifier, Native ? ScanOf(Key) : 0, 0, 0, text, Marked);
    e.setTimestamp(Time);
    QCoreApplication::sendEvent(To.WindowWidget()->windowHandle(), &e);
}

// The held key's repeats from Time on: each a release and a press, of one
// time as X sends them (or a millisecond apart, the server's clock ticking
// between the two), or marked as Qt marks them.
void Repeats(TCustomForm &To, int Key, ulong Time, bool Marked, int Count = 3)
{
    for (int i = 0; i < Count; ++i) {
        Hand(To, QEvent::KeyRelease, Key, Time + 40 * i, true, Marked);
        Hand(To, QEvent::KeyPress, Key, Time + 40 * i + i % 2, true, Marked);
    }
}

// A main window, and a dialog with an edit, an OK (Default) and a Cancel
// button that closes it; the buttons' clicks counted.
struct Windows {
    Windows()
    {
        main.SetBounds(0, 0, 300, 200);
        dialog.SetBounds(40, 40, 240, 140);
        edit->SetParent(&dialog);
        edit->SetBounds(10, 10, 100, 24);
        for (TButton *b : {ok, cancel}) {
            b->SetParent(&dialog);
            b->SetBounds(120, b == ok ? 10 : 40, 80, 24);
            b->SetTabStop(false);
        }
        ok->SetDefault(true);
        cancel->SetCancel(true);
        ok->OnClick = [this](TObject *) { ++oks; };
        cancel->OnClick = [this](TObject *) {
            ++cancels;
            dialog.Close();
        };
        main.Show();
        QApplication::processEvents();
    }
    void Open()
    {
        dialog.Show();
        edit->SetFocus();
        QApplication::processEvents();
    }
    TForm main{nullptr, CreateNew}, dialog{nullptr, CreateNew};
    TEdit *edit = new TEdit(&dialog);
    TButton *ok = new TButton(&dialog), *cancel = new TButton(&dialog);
    int oks = 0, cancels = 0;
};

TEST(HeldKeys, AKeyHeldSinceBeforeTheWindowOpenedClicksNothingUntilPressedAgain)
{
    for (const int key : {Qt::Key_Escape, Qt::Key_Return})
        for (const bool inMain : {true, false})
            for (const bool marked : {true, false}) {
                SCOPED_TRACE(std::string(key == Qt::Key_Escape ? "Escape" : "Enter") +
                             (inMain ? ", down in the main window" : ", down in the dialog, which it closed") +
                             (marked ? ", repeats marked" : ", repeats as X sends them"));
                Windows w;
                if (inMain) {
                    Hand(w.main, QEvent::KeyPress, key, 100);
                    w.Open();
                } else {
                    // Escape, or Enter on the Cancel button, closes the dialog.
                    w.Open();
                    w.cancel->SetFocus();
                    Hand(w.dialog, QEvent::KeyPress, key, 100);
                    ASSERT_FALSE(w.dialog.Visible());
                    w.cancels = 0;
                    w.Open();
                }
                ASSERT_TRUE(w.dialog.Visible());
                Repeats(w.dialog, key, 700, marked);
                Hand(w.dialog, QEvent::KeyRelease, key, 900);
                EXPECT_TRUE(w.dialog.Visible()) << "the held key closed the dialog";
                EXPECT_EQ(w.oks + w.cancels, 0) << "the held key clicked a button";
                Hand(w.dialog, QEvent::KeyPress, key, 1200);
                EXPECT_EQ(key == Qt::Key_Escape ? w.cancels : w.oks, 1) << "pressed again, the key did nothing";
            }
}

// A press at the time of the key's release is a repeat only where the
// window system sent both: keys a program made (no native code) and keys
// sent with no time (XSendEvent) each act.
TEST(HeldKeys, KeysWithoutANativeCodeOrATimeAreEachPressedAfresh)
{
    for (const bool native : {false, true}) {
        SCOPED_TRACE(native ? "sent with no time" : "made without a native code");
        Windows w;
        w.Open();
        const ulong time = native ? 0 : 500;
        for (int i = 0; i < 3; ++i) {
            Hand(w.dialog, QEvent::KeyPress, Qt::Key_Return, time, native);
            Hand(w.dialog, QEvent::KeyRelease, Qt::Key_Return, time, native);
        }
        EXPECT_EQ(w.oks, 3);
    }
}

// A key sent with no time comes from another program, never from the
// server's repeats, though Qt marks it as one when it comes among the
// repeats of the same key held on the server: it acts.
TEST(HeldKeys, AKeySentAmongTheRepeatsOfItsHeldKeyIsPressedAfresh)
{
    Windows w;
    Hand(w.main, QEvent::KeyPress, Qt::Key_Return, 100);
    w.Open();
    Repeats(w.dialog, Qt::Key_Return, 700, true);
    EXPECT_EQ(w.oks, 0) << "the held key clicked OK";
    Hand(w.dialog, QEvent::KeyPress, Qt::Key_Return, 0, true, true);
    EXPECT_EQ(w.oks, 1) << "the key sent did nothing";
}

// Held within the window it went down in, a key repeats there: a letter
// types again and again, Enter clicks the default button again and again.
TEST(HeldKeys, AKeyHeldWithinOneWindowRepeatsThere)
{
    for (const bool marked : {true, false}) {
        SCOPED_TRACE(marked ? "repeats marked" : "repeats as X sends them");
        Windows w;
        w.Open();
        Hand(w.dialog, QEvent::KeyPress, Qt::Key_A, 100);
        Repeats(w.dialog, Qt::Key_A, 700, marked);
        Hand(w.dialog, QEvent::KeyRelease, Qt::Key_A, 900);
        EXPECT_EQ(w.edit->Text(), "aaaa");
        Hand(w.dialog, QEvent::KeyPress, Qt::Key_Return, 1000);
        Repeats(w.dialog, Qt::Key_Return, 1600, marked);
        EXPECT_EQ(w.oks, 4);
    }
}

} // namespace
