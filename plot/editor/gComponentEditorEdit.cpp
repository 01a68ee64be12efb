/*
 * The edit of the editor forms takes typed text only on a commit. A commit checks the text against
 * ValueKind and then either brings back the last committed text, marks the edit and beeps, or
 * records the text and fires OnUpdate and a user change. Silent setters record their value as
 * already committed. TgEditAssociate docks a companion control at an edit's right edge.
 */
#include "gComponentEditorEdit.h"

#include "FloatFormat.h"
#include "MessageBeep.h"
#include "OutlivesCall.h"
#include "VirtualKeys.h"
#include "gCustomEditorForm.h"
#include "gEditorSilence.h"

#include <limits>

namespace {

// The text is read through 64 bits, so an out-of-range value fails instead of wrapping:
// "3000000000" parses but exceeds the int maximum and is rejected.
bool ReadInteger(const QString &Text, int &Value)
{
    long long v = 0;
    if (!TryStrToInt64(Text.trimmed(), v) || v < std::numeric_limits<int>::min() ||
        v > std::numeric_limits<int>::max())
        return false;
    Value = static_cast<int>(v);
    return true;
}

} // namespace

TgComponentEditorEdit::TgComponentEditorEdit(TComponent *AOwner) : TEdit(AOwner)
{
    SetHeight(21);
}

// -- typed views ------------------------------------------------------------

int TgComponentEditorEdit::AsInteger() const
{
    int v = 0;
    return ReadInteger(Text(), v) ? v : 0;
}

double TgComponentEditorEdit::AsFloat() const
{
    double v = 0;
    return TryStrToFloat(Text().trimmed(), v) ? v : 0;
}

TDateTime TgComponentEditorEdit::AsDateTime() const
{
    return StrToDateTime(Text().trimmed());
}

bool TgComponentEditorEdit::TextIsValid(const QString &Text) const
{
    switch (FValueKind) {
    case ievkInteger: {
        int v = 0;
        return ReadInteger(Text, v);
    }
    case ievkFloat: {
        double v = 0;
        return TryStrToFloat(Text.trimmed(), v);
    }
    case ievkDateTime: {
        TDateTime v = 0;
        return TryStrToDateTime(Text, v);
    }
    // ievkText and any other kind accept every text.
    default: return true;
    }
}

void TgComponentEditorEdit::SetSilently(const QString &Value)
{
    // Clearing the refusal and setting FOriginalText before SetText makes the new text count as
    // committed, so a later commit of it does nothing.
    TgEditorSilence silence(FBlockingEvents, {&OnChange});
    SetRefused(false);
    FOriginalText = Value;
    SetText(Value);
}

void TgComponentEditorEdit::SetAsInteger(int Value)
{
    SetSilently(QString::number(Value));
}

void TgComponentEditorEdit::SetAsFloat(double Value)
{
    SetSilently(FloatToStr(Value));
}

void TgComponentEditorEdit::SetAsString(const QString &Value)
{
    SetSilently(Value);
}

void TgComponentEditorEdit::SetAsDateTime(TDateTime Value)
{
    SetSilently(DateTimeToStr(Value));
}

// -- commits ----------------------------------------------------------------

void TgComponentEditorEdit::CommitText()
{
    // An unchanged text is no commit: nothing fires, and a refusal mark from before stays.
    if (Text() == FOriginalText)
        return;
    if (!TextIsValid(Text())) {
        // The restore's SetText may fire OnChange, which may free the edit. FRestoring keeps
        // Change from clearing the mark that is set next.
        if (!Outlives([this] { RestoreOriginal(); }))
            return; // OnChange freed it
        SetRefused(true);
        MessageBeep();
        return;
    }
    SetRefused(false);
    FOriginalText = Text();
    // The token is copied before OnUpdate because that handler may free the edit. The user change
    // is reported only if the edit lived and events are not blocked.
    std::shared_ptr<bool> alive = aliveToken_;
    if (OnUpdate)
        OnUpdate(this);
    if (*alive && !FBlockingEvents)
        NotifyUserChange(this);
}

void TgComponentEditorEdit::SetStringWithEvent(const QString &Value)
{
    const TAliveHold alive(aliveToken_); // OnChange may free it
    // Each step runs only if the edit survived the one before: SetText, the user-change report,
    // then the commit. The commit fires OnUpdate and reports once more when the text differs from
    // the last committed one.
    if (alive.OutlivesCall([&] { SetText(Value); }) && alive.OutlivesCall([this] { NotifyUserChange(this); }))
        CommitText();
}

void TgComponentEditorEdit::SetIntegerWithEvent(int Value)
{
    SetStringWithEvent(QString::number(Value));
}

void TgComponentEditorEdit::SetDoubleWithEvent(double Value)
{
    SetStringWithEvent(FloatToStr(Value));
}

void TgComponentEditorEdit::RestoreOriginal()
{
    const TScopedFlag restoring(this, FRestoring); // OnChange may free it
    SetText(FOriginalText);
}

void TgComponentEditorEdit::SetRefused(bool Value)
{
    if (Value == FRefused)
        return;
    FRefused = Value;
    Invalidate();
}

void TgComponentEditorEdit::Change()
{
    // A typed change clears the refusal mark; the restore of a refused text does not.
    if (!FRestoring)
        SetRefused(false);
    TEdit::Change();
}

void TgComponentEditorEdit::FocusLost()
{
    TEdit::FocusLost();
    CommitText();
}

// -- keys -------------------------------------------------------------------

void TgComponentEditorEdit::KeyDown(Word &Key, TShiftState Shift)
{
    const TAliveHold alive(aliveToken_);
    if (!alive.OutlivesCall([&] { TEdit::KeyDown(Key, Shift); }))
        return; // OnKeyDown freed it
    // The key goes on to the window after: in a dialog, Enter then acts as
    // its OK (with the text just committed) and Esc as its Cancel.
    if (Key == VK_RETURN) {
        if (alive.OutlivesCall([this] { CommitText(); }))
            SelectAll();
    } else if (Key == VK_ESCAPE) {
        if (alive.OutlivesCall([this] { RestoreOriginal(); }))
            SelectAll();
    }
}

void TgComponentEditorEdit::KeyPress(QChar &Key)
{
    // Line ends and Esc are no text of the edit.
    if (Key == u'\n' || Key == u'\r' || Key == QChar(0x1B)) {
        // A null character swallows the key, so no line break or escape character enters the text.
        Key = QChar();
        return;
    }
    TEdit::KeyPress(Key);
}

// -- state ------------------------------------------------------------------

void TgComponentEditorEdit::EnabledChanged()
{
    if (Outlives([this] { TEdit::EnabledChanged(); })) // OnExit may free it
        SetColor(Enabled() ? clWindow : clBtnFace);
}

void TgComponentEditorEdit::Disable()
{
    // With OnChange detached the cleared text fires nothing, and the emptied FOriginalText makes
    // an empty text count as committed.
    TgEditorSilence silence(FBlockingEvents, {&OnChange});
    SetEnabled(false);
    SetRefused(false);
    SetText(QString());
    FOriginalText.clear();
}

void TgComponentEditorEdit::Enable()
{
    SetEnabled(true);
}

void TgComponentEditorEdit::DisableNoClear()
{
    SetEnabled(false);
}

void TgComponentEditorEdit::Paint()
{
    if (!FRefused)
        return;
    TCanvas *c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clRed);
    c->FrameRect(ClientRect());
    c->FrameRect(TRect(1, 1, Width() - 1, Height() - 1));
}

void TgEditAssociate::Set(TgComponentEditorEdit *Value)
{
    // The old edit stops notifying this control of its destruction.
    if (FEdit)
        FEdit->RemoveFreeNotification(FControl);
    FEdit = Value;
    if (!Value)
        return;
    Value->FreeNotification(FControl);
    if (!FControl->Parent() && Value->Parent())
        FControl->SetParent(Value->Parent());
    // For example, an edit at left 10, width 100, top 5 and height 21 puts the control at left 110
    // and top 5, with its own width kept and a height of 21.
    FControl->SetBounds(Value->Left() + Value->Width(), Value->Top(), FControl->Width(), Value->Height());
}
