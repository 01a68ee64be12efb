// Keyboard search (list styles) and auto-complete (edit styles) of the Sk
// combo box, with Enter as Tab, MaxLength and the read-only key rules.
#include "SkComboBox.h"

#include "Form.h"
#include "MessageBeep.h"
#include "Timer.h"
#include "VirtualKeys.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

// Control characters as they arrive in KeyPress: Backspace, Enter, Escape, Ctrl+C, Ctrl+V, Ctrl+X
// and Tab.
constexpr QChar Backspace(8), Enter(13), Escape(27), CtrlC(3), CtrlV(22), CtrlX(24), TabChar(9);

bool IsNavigationKey(Word Key)
{
    // The virtual-key range from Page Up to Down covers Page Up, Page Down, End, Home and the four
    // arrows.
    return Key >= VK_PRIOR && Key <= VK_DOWN;
}

// The text with the last character removed, a surrogate pair as one.
void DropLast(QString &S)
{
    if (S.isEmpty())
        return;
    // A trailing low surrogate preceded by a high surrogate is one character, so two units go; for
    // "ab" followed by a pair, the result is "ab".
    S.chop(S.size() >= 2 && S[S.size() - 1].isLowSurrogate() && S[S.size() - 2].isHighSurrogate() ? 2 : 1);
}

} // namespace

void TSkCustomComboBox::InvalidKeyPressed()
{
    if (beepOnInvalidKey_)
        MessageBeep();
}

void TSkCustomComboBox::SearchTimerTick()
{
    // While a typed character is being handled, a tick must not clear the search string that
    // character is extending.
    if (keyInProgress_ != 0)
        return;
    searchTimer_->SetEnabled(false);
    searchString_.clear();
}

void TSkCustomComboBox::PostTab()
{
    // Posted: the focus moves on after the key that asked for it is done.
    QPointer<QWidget> widget = Widget();
    // The QPointer, together with the widget as the timer's context, keeps the call from running
    // on a box freed before the posted call fires.
    QTimer::singleShot(0, Widget(), [this, widget] {
        if (!widget)
            return;
        if (TCustomForm *form = GetParentForm(this))
            form->SelectNext(this, true, true);
    });
}

bool TSkCustomComboBox::KeyPressStep(QChar &Key)
{
    // Enter moves on to the next control only while the list is closed; with the list open, Enter
    // confirms the choice instead.
    if (tabOnEnter_ && Key == Enter && !DroppedDown()) {
        Key = QChar();
        PostTab();
        return true;
    }
    // A printable key is refused when the text is already at MaxLength and nothing is selected to
    // be replaced; with MaxLength 5 and "abcde", typing "f" beeps and the key becomes null.
    if (Style() == csDropDown && MaxLength() > 0 && Key.unicode() > 31 && Text().size() >= MaxLength() &&
        SelLength() == 0) {
        InvalidKeyPressed();
        Key = QChar();
    }
    if (!Outlives([&] { TCustomComboBox::KeyPress(Key); }))
        return false;
    if (!AutoDropDown())
        return true;
    // The list opening or closing raises its own handlers.
    return Outlives([&] {
        // Tab closes an automatic drop-down, while any other key except Backspace and Escape opens
        // it.
        if (Key == TabChar)
            SetDroppedDown(false);
        else if (Key != Backspace && Key != Escape)
            SetDroppedDown(true);
    });
}

bool TSkCustomComboBox::ClickAndChange()
{
    // Change runs only if Click left the box alive.
    return Outlives([this] { Click(); }) && Outlives([this] { Change(); });
}

void TSkCustomComboBox::SelectBySearch(const QString &S)
{
    const int n = FindItemByPrefix(S);
    // With no prefix match, the search string stays as it was, so the typed character is dropped.
    if (n < 0) {
        InvalidKeyPressed();
        return;
    }
    SetItemIndex(n);
    searchString_ = S;
    ClickAndChange(); // the last thing done here
}

bool TSkCustomComboBox::CompleteFromSearch(const QString &S)
{
    const int previous = ItemIndex();
    const int n = FindItemByPrefix(S);
    if (n < 0)
        return false;
    const QString item = Items()->Strings(n);
    syncing_ = true;
    // KeepSearchCase keeps the user's letters: "ab" matching "Abcd" gives "abcd"; typing_ stops
    // TextChanged from resyncing that text.
    if (keepSearchCase_) {
        typing_ = true;
        SetText(S + item.mid(S.size()));
    } else {
        // Clearing first makes the toolkit rewrite the text even when n is already selected and
        // the text has been edited.
        SetItemIndex(-1);
        SetItemIndex(n);
    }
    syncing_ = false;
    // The result is true even when the box was freed, because completion did take place; callers
    // check survival with Outlives.
    if (!ClickAndChange())
        return true;
    // The completed tail is selected, so further typing replaces it: "ab" in "abcd" selects from 2
    // with length 2.
    if (QLineEdit *e = LineEdit())
        e->setSelection(S.size(), e->text().size() - S.size());
    if (ItemIndex() != previous)
        Match(); // the last thing done here
    return true;
}

void TSkCustomComboBox::SyncSearchString()
{
    if (Style() != csDropDown)
        return;
    // After Enter the search string is kept once, instead of taking the whole text.
    if (enterPressed_)
        enterPressed_ = false;
    else
        searchString_ = Text();
    const int n = FindItemByPrefix(searchString_);
    if (n < 0)
        return;
    syncing_ = true;
    SetItemIndex(n);
    syncing_ = false;
    if (QLineEdit *e = LineEdit())
        e->setSelection(searchString_.size(), e->text().size() - searchString_.size());
}

void TSkCustomComboBox::TextChanged()
{
    if (!Outlives([&] { TCustomComboBox::TextChanged(); }))
        return;
    // Text changes made by this code's own selection steps are not resynced.
    if (syncing_)
        return;
    if (autoComplete_ && !ComponentState().Contains(csDesigning) && !typing_ && !DroppedDown() && LineEdit() &&
        LineEdit()->hasFocus())
        SyncSearchString();
    // typing_ is one-shot: it covers only the next text change.
    typing_ = false;
}

void TSkCustomComboBox::KeyDown(Word &Key, TShiftState Shift)
{
    if (!EditStyle()) {
        // In list styles, read-only swallows every key.
        if (readOnly_) {
            Key = 0;
            return;
        }
        if (Key == VK_ESCAPE || IsNavigationKey(Key))
            searchString_.clear();
        TCustomComboBox::KeyDown(Key, Shift);
        return;
    }
    if (Shift.Contains(ssAlt)) { // a system key
        systemKey_ = true;
        // Alt combinations mark the next KeyPress as a system key; when read-only, only Alt+F4
        // gets through.
        if (readOnly_ && Key != VK_F4)
            Key = 0;
        else
            TCustomComboBox::KeyDown(Key, Shift);
        return;
    }
    systemKey_ = false;
    if (autoComplete_) {
        switch (Key) {
        case VK_PRIOR:
        case VK_NEXT:
        case VK_UP:
        case VK_DOWN:
            // Moving through the list changes the text; typing_ keeps that change from being
            // resynced as typed text.
            typing_ = true;
            searchString_.clear();
            if (readOnly_)
                Key = 0;
            break;
        case VK_END:
        case VK_HOME:
        case VK_LEFT:
        case VK_RIGHT:
            // Caret movement restarts the search from the whole current text.
            searchString_ = Text();
            break;
        case VK_INSERT:
            if (!allowEdit_)
                Key = 0;
            break;
        case VK_DELETE: {
            searchString_ = Text();
            // The search string becomes the text minus the selection, or minus the character at
            // the caret: "hello" with the caret at 1 gives "hllo".
            const int n = std::max(SelLength(), 1);
            searchString_.remove(SelStart(), n);
            // Without AllowEdit, Delete is let through only when the whole text is selected.
            if (!allowEdit_ && SelLength() != Text().size())
                Key = 0;
            break;
        }
        case VK_F4:
            if (readOnly_)
                Key = 0;
            break;
        default:
            break;
        }
    } else if (readOnly_ && (IsNavigationKey(Key) || Key == VK_F4)) {
        Key = 0;
    }
    if (Key != 0)
        TCustomComboBox::KeyDown(Key, Shift);
}

void TSkCustomComboBox::KeyPress(QChar &Key)
{
    if (EditStyle())
        EditStyleKeyPress(Key);
    else
        ListStyleKeyPress(Key);
}

void TSkCustomComboBox::ListStyleKeyPress(QChar &Key)
{
    if (readOnly_) {
        Key = QChar();
        return;
    }
    QString s = searchString_;
    if (Key == Backspace) {
        if (s.isEmpty()) {
            // Nothing left to take back; an empty search selects nothing.
            InvalidKeyPressed();
        } else {
            DropLast(s);
            if (!s.isEmpty()) {
                if (!Outlives([&] { SelectBySearch(s); }))
                    return;
            } else {
                // Backspacing the search away selects the first item and passes a copy of
                // Backspace on for OnKeyPress, while the original key is swallowed.
                SetItemIndex(0);
                if (!ClickAndChange())
                    return;
                searchString_.clear();
                QChar step = Key;
                if (!KeyPressStep(step))
                    return;
            }
        }
        Key = QChar();
        return;
    }
    const ushort code = Key.unicode();
    if (code >= 32 && code <= 255) {
        // keyInProgress_ holds off SearchTimerTick until the timer is restarted below.
        keyInProgress_ = 1;
        if (!Outlives([&] { SelectBySearch(s + Key); }))
            return;
        searchTimer_->SetEnabled(false);
        // The search expires 1.5 s after the last character: "b" then "e" within that time search
        // "be".
        searchTimer_->SetInterval(1500);
        searchTimer_->SetEnabled(true);
        keyInProgress_ = 0;
        Key = QChar();
        return;
    }
    KeyPressStep(Key);
}

void TSkCustomComboBox::EditStyleKeyPress(QChar &Key)
{
    // The character produced by an Alt combination passes through untouched, and the flag is
    // consumed.
    if (systemKey_) {
        systemKey_ = false;
        KeyPressStep(Key);
        return;
    }
    if (readOnly_) {
        if (Key == Enter && tabOnEnter_ && !DroppedDown())
            PostTab();
        // Read-only lets through only Ctrl+C, so copying still works.
        if (Key != CtrlC)
            Key = QChar();
        return;
    }
    if (!autoComplete_) {
        KeyPressStep(Key);
        return;
    }
    QString s = searchString_;
    if (Key == Backspace) {
        if (s.isEmpty()) {
            InvalidKeyPressed();
        } else {
            // Three cases follow: the caret at or past the search's end drops its last character,
            // a selection inside it is cut out, otherwise the character before the caret goes.
            if (SelStart() >= s.size()) {
                DropLast(s);
            } else if (SelLength() > 0 && allowEdit_) {
                const int start = SelStart();
                s.remove(start, SelLength());
                syncing_ = true;
                SetItemIndex(-1);
                syncing_ = false;
                SetSelStart(start);
            } else if (allowEdit_ && SelStart() > 0) {
                s.remove(SelStart() - 1, 1);
            }
            if (!Outlives([this] { Change(); }))
                return;
            if (s.isEmpty()) {
                syncing_ = true;
                SetItemIndex(-1);
                if (keepSearchCase_)
                    SetText(QString());
                syncing_ = false;
                searchString_.clear();
                if (!ClickAndChange())
                    return;
                QChar step = Key;
                if (!KeyPressStep(step))
                    return;
            }
        }
        searchString_ = s;
        bool completed = false;
        if (!Outlives([&] { completed = CompleteFromSearch(s); }))
            return;
        if (completed)
            Key = QChar();
        else
            KeyPressStep(Key);
        return;
    }
    // With the list open, Enter first confirms the highlighted item; enterPressed_ then keeps the
    // search string through the next sync.
    if (Key == Enter) {
        if (DroppedDown() && !Outlives([this] { SelEndOk(); }))
            return;
        enterPressed_ = true;
        KeyPressStep(Key);
        return;
    }
    if (Key == CtrlV || Key == CtrlX) {
        if (!allowEdit_)
            Key = QChar();
        KeyPressStep(Key);
        return;
    }
    if (Key == Escape) {
        searchString_.clear();
        // Escape reaches the toolkit only to close an open list.
        if (DroppedDown())
            KeyPressStep(Key);
        else
            Key = QChar();
        return;
    }
    if (Key.unicode() < 32) {
        KeyPressStep(Key);
        return;
    }
    // OnKeyPress and the MaxLength rule run first; a key they nulled or turned into a control
    // character ends here.
    if (!KeyPressStep(Key) || Key.isNull() || Key.unicode() < 32)
        return;
    if (SelLength() > 0)
        searchString_.remove(SelStart(), SelLength());
    const QString old = searchString_;
    // The character goes in at the caret, clamped to the search's length: "ab" with the caret at 2
    // and "c" gives "abc".
    searchString_.insert(std::min(SelStart(), static_cast<int>(searchString_.size())), Key);
    bool completed = false;
    if (!Outlives([&] { completed = CompleteFromSearch(searchString_); }))
        return;
    if (completed) {
        Key = QChar();
    } else if (!allowEdit_) {
        InvalidKeyPressed();
        searchString_ = old;
        Key = QChar();
    }
}
