#pragma once
// Control kinds and the events the user or the program raises on them: a
// table of kinds (how each is made, the events it raises, its own change
// and paint events) becomes a case of the catalogue for each handler each
// event reaches, freeing the control, its parent or its form.
#include "FormStage.h"
#include "Timer.h"
#include "gVCLComponent.h"

#include "TestInput.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {


// The events, as the user or the program raises them.
enum TEvent {
    eMouseDown,
    eMouseUp,
    eMouseMove,
    eClick,
    eDblClick,
    eWheel,
    eWheelUp,   // a notch of the wheel away from the user
    eWheelDown, // and towards
    eMouseEnter,
    eMouseLeave,
    eKeyDown,
    eKeyUp,
    eKeyPress,
    eEnterByTab,   // the Tab key brings the focus from the form's other edit
    eEnterByClick, // a press brings it
    eExitByTab,
    eExitByClick,    // a press on the other edit takes it away
    eExitByDisable,  // the program disables the control that has the focus
    eExitByHide,     // the program hides it
    eResizeByCode,   // the program sets the control's bounds
    eResizeByWindow, // the user makes the window larger: the control fills its parent, the parent the form
    eChange,         // the kind's own change events, from what the user does
    ePaint,          // the kind's own paint event, on a repaint
    eTimer,          // a timer of the control's (its internal one where it has one)
    eEventCount
};
const char *const EventNames[] = {"MouseDown",    "MouseUp",     "MouseMove",   "Click",        "DblClick",
                                  "Wheel",        "WheelUp",     "WheelDown",   "MouseEnter",   "MouseLeave",
                                  "KeyDown",      "KeyUp",       "KeyPress",    "EnterByTab",   "EnterByClick",
                                  "ExitByTab",    "ExitByClick", "ExitByDisable", "ExitByHide", "ResizeByCode", "ResizeByWindow", "Change",
                                  "Paint",        "Timer"};
static_assert(std::size(EventNames) == eEventCount);
// The member each event reaches (the kind's own for eChange, ePaint and eTimer).
const char *const EventHandlers[] = {
    "TControl::OnMouseDown",  "TControl::OnMouseUp",    "TControl::OnMouseMove",   "TControl::OnClick",
    "TControl::OnDblClick",   "TControl::OnMouseWheel", "TControl::OnMouseWheelUp", "TControl::OnMouseWheelDown",
    "TControl::OnMouseEnter", "TControl::OnMouseLeave", "TWinControl::OnKeyDown",  "TWinControl::OnKeyUp",
    "TWinControl::OnKeyPress", "TWinControl::OnEnter",  "TWinControl::OnEnter",    "TWinControl::OnExit",
    "TWinControl::OnExit",    "TWinControl::OnExit",    "TWinControl::OnExit",    "TControl::OnResize",     "TControl::OnResize",      nullptr,
    nullptr,                  nullptr};
static_assert(std::size(EventHandlers) == eEventCount);
using TEvents = unsigned;
constexpr TEvents Bit(TEvent E) { return 1u << E; }
constexpr TEvents kMouse = Bit(eMouseDown) | Bit(eMouseUp) | Bit(eMouseMove) | Bit(eDblClick) | Bit(eWheel) |
                           Bit(eWheelUp) | Bit(eWheelDown) | Bit(eMouseEnter) | Bit(eMouseLeave);
// Qt leaves the focus in a text editor that is hidden (no OnExit): those kinds
// leave eExitByHide out.
constexpr TEvents kFocus = Bit(eKeyDown) | Bit(eKeyUp) | Bit(eKeyPress) | Bit(eEnterByTab) | Bit(eEnterByClick) |
                           Bit(eExitByTab) | Bit(eExitByClick) | Bit(eExitByDisable) | Bit(eExitByHide);
// Every control is sized by the program and by its window, and may hold a timer.
constexpr TEvents kEvery = Bit(eResizeByCode) | Bit(eResizeByWindow) | Bit(eTimer);

// Set without the events of Gone.
constexpr TEvents Except(TEvents Set, std::initializer_list<TEvent> Gone)
{
    for (TEvent e : Gone)
        Set &= ~Bit(e);
    return Set;
}

// One of a kind's own events: the member it assigns and how.
struct TOwnEvent {
    const char *Handler;
    void (*Hook)(TControl *Control, const THook &Fire);
};

// A further way a kind raises a handler: the member, the way's name, how
// the member is assigned and what the user or the program does.
struct TOwnCase {
    const char *Handler;
    const char *Way;
    void (*Hook)(TControl *Control, const THook &Fire);
    void (*Do)(TStage &Stage);
    bool Focused = false; // the focus is in the control first
    bool NeverRaised = false; // the library does not raise the handler this way, by design
};

// One kind of control: made with its owner and placed on Parent; the events
// it raises; its own change events and what the user does to raise them;
// its paint event; further ways of its own.
struct TKind {
    const char *Name;
    TControl *(*Make)(TComponent *Owner, TWinControl *Parent);
    TEvents Raises;
    std::vector<TOwnEvent> Changes = {};
    void (*DoChange)(TStage &Stage) = nullptr;
    TOwnEvent Paint = {};
    bool InternalTimer = false; // the plot library's own timer, which it raises too
    std::vector<TOwnCase> Others = {};
};

template <class C>
C *As(TControl *Control)
{
    return static_cast<C *>(Control);
}

TNotifyEvent Notify(const THook &Fire)
{
    return [Fire](TObject *) { Fire(); };
}

// A control of class C placed at Bounds, with Items as the lines of its
// Items() and the caption Caption (when given).
template <class C>
C *Listing(TComponent *Owner, TWinControl *Parent, TRect Bounds, std::initializer_list<const char *> Items,
           const char *Caption = nullptr)
{
    auto *c = Place<C>(Owner, Parent, Bounds);
    for (const char *item : Items)
        c->Items()->Add(QString::fromLatin1(item));
    if (Caption)
        c->SetCaption(QString::fromLatin1(Caption));
    return c;
}

template <class C>
C *Captioned(TComponent *Owner, TWinControl *Parent, TRect Bounds, const char *Caption)
{
    auto *c = Place<C>(Owner, Parent, Bounds);
    c->SetCaption(QString::fromLatin1(Caption));
    return c;
}

// Assigns Fire to Event of Control and of every control inside it whose
// handler is free (a compound control's own parts keep theirs).
void HookEvent(TEvent Event, TControl *Control, const THook &Fire)
{
    const auto setIfFree = [](auto &Slot, auto Handler) {
        if (!Slot)
            Slot = Handler;
    };
    for (TControl *c : ControlsIn(Control)) {
        auto *w = dynamic_cast<TWinControl *>(c);
        const auto mouse = [Fire](TObject *, TMouseButton, TShiftState, int, int) { Fire(); };
        const auto key = [Fire](TObject *, Word &, TShiftState) { Fire(); };
        const auto notch = [Fire](TObject *, TShiftState, TPoint, bool &) { Fire(); };
        switch (Event) {
        case eMouseDown: setIfFree(c->OnMouseDown, mouse); break;
        case eMouseUp: setIfFree(c->OnMouseUp, mouse); break;
        case eMouseMove: setIfFree(c->OnMouseMove, [Fire](TObject *, TShiftState, int, int) { Fire(); }); break;
        case eClick: setIfFree(c->OnClick, Notify(Fire)); break;
        case eDblClick: setIfFree(c->OnDblClick, Notify(Fire)); break;
        case eWheel:
            setIfFree(c->OnMouseWheel, [Fire](TObject *, TShiftState, int, TPoint, bool &) { Fire(); });
            break;
        case eWheelUp: setIfFree(c->OnMouseWheelUp, notch); break;
        case eWheelDown: setIfFree(c->OnMouseWheelDown, notch); break;
        case eMouseEnter: setIfFree(c->OnMouseEnter, Notify(Fire)); break;
        case eMouseLeave: setIfFree(c->OnMouseLeave, Notify(Fire)); break;
        case eResizeByCode:
        case eResizeByWindow: setIfFree(c->OnResize, Notify(Fire)); break;
        case eKeyDown:
            if (w)
                setIfFree(w->OnKeyDown, key);
            break;
        case eKeyUp:
            if (w)
                setIfFree(w->OnKeyUp, key);
            break;
        case eKeyPress:
            if (w)
                setIfFree(w->OnKeyPress, [Fire](TObject *, QChar &) { Fire(); });
            break;
        case eEnterByTab:
        case eEnterByClick:
            if (w)
                setIfFree(w->OnEnter, Notify(Fire));
            break;
        case eExitByTab:
        case eExitByClick:
        case eExitByDisable:
        case eExitByHide:
            if (w)
                setIfFree(w->OnExit, Notify(Fire));
            break;
        default: break;
        }
    }
}

// The wheel turned a notch over the control: Delta 120 away from the user.
void WheelAt(const TStage &S, int Delta)
{
    S.WheelAt(S.Point, Delta);
}

// The control fills its parent and the parent the form; the handlers set on
// them wait while they take their places, so that only the window's resize
// reaches them.
void FillTheWindow(TStage &S)
{
    std::vector<std::pair<TControl *, TNotifyEvent>> waiting;
    for (TControl *c : ControlsIn(S.Control))
        waiting.emplace_back(c, std::exchange(c->OnResize, nullptr));
    S.Parent->SetAlign(alClient);
    S.Control->SetAlign(alClient);
    for (auto &[c, handler] : waiting)
        c->OnResize = std::move(handler);
}

// What the user or the program does to raise Event.
void Raise(TEvent Event, const TKind &Kind, TStage &S)
{
    const QPoint p = S.Point;
    switch (Event) {
    case eMouseDown:
    case eMouseUp:
    case eClick:
    case eEnterByClick: S.ClickAt(p); break;
    case eMouseMove:
        S.MoveTo(p);
        S.MoveTo(p + QPoint(2, 2));
        break;
    case eDblClick: S.DoubleClickAt(p); break;
    case eWheel:
    case eWheelDown: WheelAt(S, -120); break;
    case eWheelUp: WheelAt(S, 120); break;
    case eMouseEnter:
        S.MoveTo(S.Outside);
        S.MoveTo(p);
        break;
    case eMouseLeave:
        S.MoveTo(S.Outside);
        S.MoveTo(p);
        S.MoveTo(S.Outside);
        break;
    case eKeyDown:
    case eKeyUp:
    case eKeyPress: S.Type('a'); break;
    case eEnterByTab:
    case eExitByTab: S.Key(Qt::Key_Tab); break;
    case eExitByClick: S.ClickAt(S.OnOther); break;
    case eExitByDisable: S.Control->SetEnabled(false); break;
    case eExitByHide: S.Control->Hide(); break;
    case eResizeByCode: {
        const TRect r = S.Control->BoundsRect();
        S.Control->SetBounds(r.Left, r.Top, r.Width() + 7, r.Height() + 5);
        break;
    }
    case eResizeByWindow:
        if (QWidget *window = S.WindowWidget())
            window->resize(window->width() + 60, window->height() + 40);
        break;
    case eChange: Kind.DoChange(S); break;
    case ePaint:
        if (S.Window)
            S.Control->Invalidate();
        break;
    default: break;
    }
}

// The events that start with the focus in the control (the change events
// too: some come from keys).
bool TakesFocus(TEvent Event)
{
    return Event == eKeyDown || Event == eKeyUp || Event == eKeyPress || Event == eExitByTab ||
           Event == eExitByClick || Event == eExitByDisable || Event == eExitByHide || Event == eChange;
}

// Where the focus is before Event is raised.
void PlaceFocus(TEvent Event, TStage &S)
{
    if (Event == eEnterByTab || Event == eEnterByClick) {
        S.Other->SetFocus();
    } else if (TakesFocus(Event)) {
        if (auto *w = dynamic_cast<TWinControl *>(S.Control); w && !FocusableIn(w))
            w->SetFocus(); // a control the mouse focuses
        else if (TWinControl *focusable = FocusableIn(S.Control))
            focusable->SetFocus();
    }
}

THandlerCase KindCase(const TKind &Kind, TEvent Event, const char *Handler,
                      std::function<void(TStage &, const THook &)> Hook)
{
    THandlerCase c;
    c.Handler = Handler;
    c.Way = std::string(Kind.Name) + " " + EventNames[Event];
    c.Build = [&Kind, Event](TScene &Scene) {
        TStage &s = BuildFormStage(Scene, Kind.Make);
        PlaceFocus(Event, s);
        if (Event == eResizeByWindow)
            FillTheWindow(s);
    };
    c.Hook = [Hook](TScene &Scene, const THook &Fire) { Hook(Scene.Get<TStage>(), Fire); };
    c.Raise = [&Kind, Event](TScene &Scene) { Raise(Event, Kind, Scene.Get<TStage>()); };
    return c;
}

template <size_t N>
std::vector<THandlerCase> KindCases(const TKind (&Kinds)[N])
{
    std::vector<THandlerCase> cases;
    for (const TKind &kind : Kinds) {
        for (int e = 0; e < eEventCount; ++e) {
            const auto event = static_cast<TEvent>(e);
            if (!((kind.Raises | kEvery) & Bit(event)))
                continue;
            if (event == eChange) {
                for (const TOwnEvent &own : kind.Changes)
                    cases.push_back(KindCase(kind, event, own.Handler,
                                             [own](TStage &S, const THook &Fire) { own.Hook(S.Control, Fire); }));
            } else if (event == ePaint) {
                const TOwnEvent own = kind.Paint;
                cases.push_back(
                    KindCase(kind, event, own.Handler, [own](TStage &S, const THook &Fire) { own.Hook(S.Control, Fire); }));
            } else if (event == eTimer) {
                cases.push_back(KindCase(kind, event, "TTimer::OnTimer", [](TStage &S, const THook &Fire) {
                    auto *timer = new TTimer(S.Control);
                    timer->SetInterval(1);
                    timer->OnTimer = Notify(Fire);
                }));
                if (kind.InternalTimer)
                    cases.push_back(
                        KindCase(kind, event, "TgVCLComponent::OnInternalTimer", [](TStage &S, const THook &Fire) {
                            auto *component = dynamic_cast<TgVCLComponent *>(S.Control);
                            ASSERT_TRUE(component);
                            component->OnInternalTimer = Notify(Fire);
                            component->TimerStart(1, 1);
                        }));
            } else {
                cases.push_back(KindCase(kind, event, EventHandlers[event], [event](TStage &S, const THook &Fire) {
                    HookEvent(event, S.Control, Fire);
                }));
            }
        }
        for (const TOwnCase &own : kind.Others) {
            THandlerCase c;
            c.Handler = own.Handler;
            c.Way = std::string(kind.Name) + " " + own.Way;
            c.Build = [&kind, &own](TScene &Scene) {
                TStage &s = BuildFormStage(Scene, kind.Make);
                if (own.Focused)
                    PlaceFocus(eChange, s);
            };
            c.Hook = [&own](TScene &Scene, const THook &Fire) { own.Hook(Scene.Get<TStage>().Control, Fire); };
            c.Raise = [&own](TScene &Scene) { own.Do(Scene.Get<TStage>()); };
            c.NeverRaised = own.NeverRaised;
            cases.push_back(std::move(c));
        }
    }
    return cases;
}

} // namespace
