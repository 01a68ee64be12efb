/*
 * Helpers for a page whose controls come from ControlTable families and are wired through the
 * host. Factories make small value boxes and centred labels. The binders attach click, mouse-down
 * and typed-entry handlers to every member of a family, chosen by prefix and by the `inputs` flag
 * (input or output members). Caption and hint helpers put translated text on those members.
 * Handlers look their controls up by name through `host` when they run, so a control that is
 * missing makes its handler do nothing. Positions are read and written through
 * PositionOf/SetPositionOf, so a target may be a trackbar or an up-down.
 */
#include "DynamicsPage.h"

#include "ControlTable.h"
#include "Label.h"
#include "RoundedControls.h"
#include "SkBmpButton.h"
#include "SmTrackBar.h"
#include "Timer.h"
#include "UpDown.h"
#include "ValueBoxEntry.h"

TControl *DynamicsPage::MakeCompactBox(TComponent *Owner)
{
    // The cast assumes ControlTable::MakeValueBox returns a TRoundedEdit; the box is then shrunk
    // to a 7-point font and a rounding of 3.
    auto *box = static_cast<TRoundedEdit *>(ControlTable::MakeValueBox(Owner));
    box->Font()->SetSize(7);
    box->SetRounding(3);
    return box;
}

TControl *DynamicsPage::MakeFieldLabel(TComponent *Owner)
{
    TControl *label = ControlTable::MakeLabel(Owner);
    label->Font()->SetSize(7);
    static_cast<TCustomLabel *>(label)->SetAlignment(taCenter);
    return label;
}

// Only a horizontal stretch touches the title: it becomes titleWidth plus dw wide, so dw 40 on a
// titleWidth of 120 gives 160. A missing title returns false before the meters are stretched;
// otherwise the meters get the full stretch and their result is returned.
bool DynamicsPage::Stretch(int dw, int dh, bool Vertical, bool Horizontal)
{
    if (Horizontal) {
        TControl *title = host.FindControl(titleLabel);
        if (!title)
            return false;
        title->SetWidth(dw + titleWidth);
    }
    return meters.Stretch(dw, dh, Vertical, Horizontal);
}

TTimer *DynamicsPage::MakeRedrawTimer(std::function<void()> Draw)
{
    // The timer is owned by the host's ControlOwner, starts disabled and fires after 1 ms. The
    // handler disables it before drawing, so any number of Arm calls before the tick give a single
    // Draw; for example, five value changes in one burst draw once.
    auto *timer = new TTimer(host.ControlOwner());
    timer->SetEnabled(false);
    timer->SetInterval(1);
    timer->OnTimer = [timer, Draw](TObject *) {
        timer->SetEnabled(false);
        Draw();
    };
    return timer;
}

void DynamicsPage::BindPageJump(const char *LabelPrefix, const char *MenuButton)
{
    // Each label of the family, when clicked, presses the named menu button, keeps it down and
    // lifts the matrix menu button. Both buttons are found at click time, and the click does
    // nothing if either is missing. The button name is copied into a QString so the lambda does
    // not keep the caller's pointer.
    const QString button = QString::fromLatin1(MenuButton);
    for (const auto &m : ControlTable::Members(LabelPrefix, inputs ? ControlTable::Each::Input : ControlTable::Each::Output)) {
        TControl *label = host.FindControl(m.name);
        if (!label)
            continue;
        label->OnClick = [this, button](TObject *) {
            auto *page = PageNames::Find<TSkBmpButton>(host, button);
            auto *matrix = PageNames::Find<TSkBmpButton>(host, "skbMenuMatrix");
            if (!page || !matrix)
                return;
            page->Click();
            page->SetDown(true);
            matrix->SetDown(false);
        };
    }
}

bool DynamicsPage::Updating() const
{
    // True while the page sets values itself or while the host refreshes its controls; handlers
    // check it so that a refresh does not write values back.
    return updating || host.IsUpdatingControls();
}

int DynamicsPage::PositionOf(TControl *Target)
{
    // A control that is neither a trackbar nor an up-down reads as 0, which callers cannot tell
    // apart from a real position of 0.
    if (auto *s = dynamic_cast<TCustomTrackBar *>(Target))
        return s->Position();
    if (auto *u = dynamic_cast<TUpDown *>(Target))
        return u->Position();
    return 0;
}

void DynamicsPage::SetPositionOf(TControl *Target, int Position)
{
    if (auto *s = dynamic_cast<TCustomTrackBar *>(Target))
        s->SetPosition(Position);
    else if (auto *u = dynamic_cast<TUpDown *>(Target))
        u->SetPosition(Position);
}

bool DynamicsPage::ShowField(const char *Target, const char *Box, int Channel, int Position, const TextOf &Text)
{
    // Returns false, changing nothing, if either control of this channel is missing. The position
    // is written and then read back, so the box shows the value the control took (after its own
    // limits), not the one asked for.
    TControl *target = Control(Target, Channel);
    auto *box = Control<TRoundedEdit>(Box, Channel);
    if (!target || !box)
        return false;
    SetPositionOf(target, Position);
    box->SetText(Text(PositionOf(target)));
    return true;
}

void DynamicsPage::BindEntry(const char *BoxPrefix, const char *TargetPrefix, Rule R, TextOf Text)
{
    // For every box of the family, the target control is found by TargetPrefix plus the suffix of
    // the box's Tag when the handler runs. A commit parses the text through R against that target.
    // A refused entry shows the refusal with the text of the position held before the entry. An
    // accepted one writes the position and shows the read-back value. A step moves the target by
    // Direction through SteppedPosition.
    const QString target = QString::fromLatin1(TargetPrefix);
    for (const auto &m : ControlTable::Members(BoxPrefix, inputs ? ControlTable::Each::Input : ControlTable::Each::Output)) {
        auto *box = PageNames::Find<TRoundedEdit>(host, m.name);
        if (!box)
            continue;
        BindTypedEntry(box, [this, target, R, Text](TRoundedEdit *b) {
            TControl *t = host.FindControl(target + PageNames::Suffix(b->Tag()));
            if (!t)
                return;
            const int current = PositionOf(t);
            const TypedEntry::Result r = R(b->Text(), t); // a failed conversion ends the entry here
            // The box is cleared before the outcome is known, so refused text never stays in the
            // box as if it had been taken.
            b->SetText("");
            if (!r.accepted) {
                ShowRefused(b, Text(current));
                return;
            }
            SetPositionOf(t, r.position);
            b->SetText(Text(PositionOf(t)));
        }, [this, target, Text](TRoundedEdit *b, int Direction) {
            TControl *t = host.FindControl(target + PageNames::Suffix(b->Tag()));
            if (!t)
                return;
            SetPositionOf(t, SteppedPosition(t, Direction));
            b->SetText(Text(PositionOf(t)));
        });
    }
}

void DynamicsPage::BindSelector(const char *Prefix, std::function<void(int Channel)> Show)
{
    // Show receives the Tag of the pressed control as its channel number; the mouse button, shift
    // state and coordinates are ignored.
    for (const auto &m : ControlTable::Members(Prefix, inputs ? ControlTable::Each::Input : ControlTable::Each::Output)) {
        TControl *c = host.FindControl(m.name);
        if (!c)
            continue;
        c->OnMouseDown = [Show](TObject *Sender, TMouseButton, TShiftState, int, int) {
            Show(static_cast<TControl *>(Sender)->Tag());
        };
    }
}

void DynamicsPage::Arm(TTimer *Timer)
{
    // A timer that is already armed is left as it is, so repeated calls before the tick still lead
    // to one tick.
    if (!Timer->Enabled())
        Timer->SetEnabled(true);
}

void DynamicsPage::CaptionChannelLabels(const char *Prefix)
{
    // Each member gets "In" or "Out" (from the page's `inputs` flag) followed by the suffix of its
    // own tag.
    for (const auto &m : ControlTable::Members(Prefix, inputs ? ControlTable::Each::Input : ControlTable::Each::Output))
        if (TControl *c = host.FindControl(m.name))
            c->SetCaption((inputs ? "In" : "Out") + PageNames::Suffix(m.tag));
}

void DynamicsPage::HintFamily(const char *Prefix, const char *Sid)
{
    // The Sid is translated once, and the same hint text is used for every member found.
    const QString text = host.TranslateQ(Sid);
    for (const auto &m : ControlTable::Members(Prefix, inputs ? ControlTable::Each::Input : ControlTable::Each::Output))
        if (TControl *c = host.FindControl(m.name)) {
            c->SetHint(text);
            c->SetShowHint(true);
        }
}

void DynamicsPage::NameFields(std::initializer_list<FieldName> Fields)
{
    // For each field, the prefix family gets the translated text as its hint, and the caption
    // family gets the same text as its caption.
    for (const FieldName &f : Fields) {
        HintFamily(f.prefix, f.sid);
        const QString text = host.TranslateQ(f.sid);
        for (const auto &m : ControlTable::Members(f.caption, inputs ? ControlTable::Each::Input : ControlTable::Each::Output))
            if (TControl *c = host.FindControl(m.name))
                c->SetCaption(text);
    }
}

void DynamicsPage::SetCaption(const char *Name, const QString &Text)
{
    // Does nothing when no control has that name.
    if (TControl *c = host.FindControl(Name))
        c->SetCaption(Text);
}
