// Cases for the handlers of the platform layer's controls that the kinds x
// events table does not raise: the wheel over a scroll box's own area, a
// combo box whose list the user opened, owner-drawn items, the mouse
// capture lost, drag and drop, popup and main menus, a date picker's and a
// rich edit's own changes. Each frees the control it is told of (or what
// it belongs to: the menu, the item), the control's parent or its form.
#include "ComboBox.h"
#include "DateTimePicker.h"
#include "FormStage.h"
#include "FreeWatch.h"
#include "Label.h"
#include "ListBox.h"
#include "Menus.h"
#include "PageControl.h"
#include "PaintBox.h"
#include "Panel.h"
#include "RichEdit.h"
#include "ScrollBox.h"
#include "Timer.h"

#include "PumpEvents.h"

#include <QCursor>
#include <QImage>
#include <QTextDocument>
#include <QWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

TNotifyEvent Notify(const THook &Fire)
{
    return [Fire](TObject *) { Fire(); };
}

using TMake = std::function<TControl *(TComponent *, TWinControl *)>;

// A case on the usual stage: Make places the control, Prepare readies the
// scene before the handler is set, Hook sets it, Raise is what the user or
// the program does.
THandlerCase StageCase(std::string Handler, std::string Way, TMake Make,
                       std::function<void(TScene &, TStage &, const THook &)> Hook,
                       std::function<void(TStage &)> Raise, std::function<void(TStage &)> Prepare = {})
{
    THandlerCase c;
    c.Handler = std::move(Handler);
    c.Way = std::move(Way);
    c.Build = [Make, Prepare](TScene &Scene) {
        TStage &s = BuildFormStage(Scene, Make);
        if (Prepare && !testing::Test::HasFatalFailure())
            Prepare(s);
    };
    c.Hook = [Hook](TScene &Scene, const THook &Fire) { Hook(Scene, Scene.Get<TStage>(), Fire); };
    c.Raise = [Raise](TScene &Scene) { Raise(Scene.Get<TStage>()); };
    return c;
}

// Where Colour shows in the window: the pixel of that colour nearest the
// middle of all of them.
QPoint WhereColourShows(QWidget *Window, TColor Colour)
{
    const QImage shot = Window->grab().toImage();
    const QRgb wanted = ToQColor(Colour).rgb();
    std::vector<QPoint> found;
    QPoint sum;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) == wanted) {
                found.emplace_back(x, y);
                sum += QPoint(x, y);
            }
    EXPECT_FALSE(found.empty()) << "the colour shows nowhere";
    if (found.empty())
        return {};
    const QPoint middle = sum / int(found.size());
    return *std::min_element(found.begin(), found.end(), [&](QPoint A, QPoint B) {
        return (A - middle).manhattanLength() < (B - middle).manhattanLength();
    });
}

// -- The wheel over a scroll box's own area ---------------------------------

// A scroll box whose child covers its left part only and reaches below it:
// the box scrolls, and over its right part the wheel comes to the box first.
TControl *ScrollBoxWithRoom(TComponent *Owner, TWinControl *Parent)
{
    auto *box = Place<TScrollBox>(Owner, Parent, Rect(20, 20, 220, 170));
    box->SetColor(clLime);
    Place<TPanel>(Owner, box, Rect(0, 0, 80, 400))->SetColor(clYellow);
    box->UpdateRange();
    return box;
}

std::vector<THandlerCase> ScrollBoxCases()
{
    const auto notch = [](const THook &Fire) { return [Fire](TObject *, TShiftState, TPoint, bool &) { Fire(); }; };
    const auto ownArea = [](TStage &S) { return WhereColourShows(S.Form->WindowWidget(), clLime); };
    return {
        StageCase(
            "TControl::OnMouseWheelDown", "ScrollBox WheelDown over its own area", ScrollBoxWithRoom,
            [notch](TScene &, TStage &S, const THook &Fire) { S.Control->OnMouseWheelDown = notch(Fire); },
            [ownArea](TStage &S) { S.WheelAt(ownArea(S), -120); }),
        StageCase(
            "TControl::OnMouseWheelUp", "ScrollBox WheelUp over its own area", ScrollBoxWithRoom,
            [notch](TScene &, TStage &S, const THook &Fire) { S.Control->OnMouseWheelUp = notch(Fire); },
            [ownArea](TStage &S) {
                const QPoint at = ownArea(S);
                S.WheelAt(at, -120); // down first, so that the notch up scrolls back
                S.WheelAt(at, 120);
            }),
    };
}

// -- A combo box whose list the user opened ----------------------------------

enum TListOpen { loClick, loF4, loAltDown };
const char *const ListOpenNames[] = {"Click", "F4", "AltDown"};
enum TListThen {
    ltNothing,    // the opening itself raises it
    ltEscape,     // the user closes the list
    ltF4,         // by the key that opened it
    ltPick,       // the user picks the next item with the keys
    ltClickOther, // the user clicks the form's other edit
    ltTimer,      // a timer of the box's fires
};
const char *const ListThenNames[] = {"", " Escape", " F4", " Pick", " ClickOther", " Timer"};

struct TComboCase {
    const char *Handler;
    TListOpen Open;
    TListThen Then;
    TComboBoxStyle Style;
    void (*Hook)(TComboBox *Box, const THook &Fire);
};

template <class C>
C *As(TControl *Control)
{
    return static_cast<C *>(Control);
}

const TComboCase ComboCases[] = {
    {"TCustomComboBox::OnDropDown", loClick, ltNothing, csDropDownList,
     [](TComboBox *B, const THook &F) { B->OnDropDown = Notify(F); }},
    {"TCustomComboBox::OnDropDown", loF4, ltNothing, csDropDownList,
     [](TComboBox *B, const THook &F) { B->OnDropDown = Notify(F); }},
    {"TCustomComboBox::OnDropDown", loAltDown, ltNothing, csDropDown,
     [](TComboBox *B, const THook &F) { B->OnDropDown = Notify(F); }},
    {"TCustomComboBox::OnCloseUp", loClick, ltEscape, csDropDownList,
     [](TComboBox *B, const THook &F) { B->OnCloseUp = Notify(F); }},
    {"TCustomComboBox::OnCloseUp", loF4, ltF4, csDropDownList,
     [](TComboBox *B, const THook &F) { B->OnCloseUp = Notify(F); }},
    {"TCustomComboBox::OnCloseUp", loClick, ltPick, csDropDownList,
     [](TComboBox *B, const THook &F) { B->OnCloseUp = Notify(F); }},
    {"TCustomComboBox::OnChange", loClick, ltPick, csDropDownList,
     [](TComboBox *B, const THook &F) { B->OnChange = Notify(F); }},
    {"TCustomComboBox::OnSelect", loAltDown, ltPick, csDropDownList,
     [](TComboBox *B, const THook &F) { B->OnSelect = Notify(F); }},
    {"TCustomComboBox::OnSelect", loClick, ltPick, csOwnerDrawFixed,
     [](TComboBox *B, const THook &F) { B->OnSelect = Notify(F); }},
    {"TWinControl::OnExit", loClick, ltClickOther, csDropDownList,
     [](TComboBox *B, const THook &F) { B->OnExit = Notify(F); }},
    {"TTimer::OnTimer", loClick, ltTimer, csDropDownList,
     [](TComboBox *B, const THook &F) {
         auto *timer = new TTimer(B);
         timer->SetName(QStringLiteral("ListTimer"));
         timer->SetEnabled(false);
         timer->SetInterval(1);
         timer->OnTimer = Notify(F);
     }},
    {"TCustomComboBox::OnDrawItem", loClick, ltNothing, csOwnerDrawFixed,
     [](TComboBox *B, const THook &F) {
         B->OnDrawItem = [F](TObject *, int, const TRect &, TOwnerDrawState) { F(); };
     }},
    {"TCustomComboBox::OnMeasureItem", loClick, ltNothing, csOwnerDrawVariable,
     [](TComboBox *B, const THook &F) { B->OnMeasureItem = [F](TWinControl *, int, int &) { F(); }; }},
};

void OpenList(TListOpen How, TStage &S)
{
    switch (How) {
    case loClick: S.ClickAt(S.Point); break;
    case loF4: S.Key(Qt::Key_F4); break;
    case loAltDown:
        if (S.Window)
            QTest::keyClick(S.Window, Qt::Key_Down, Qt::AltModifier);
        break;
    }
}

void ThenInTheList(TListThen Then, TStage &S)
{
    switch (Then) {
    case ltNothing: break;
    case ltEscape: S.Key(Qt::Key_Escape); break;
    case ltF4: S.Key(Qt::Key_F4); break;
    case ltPick:
        S.Key(Qt::Key_Down);
        S.Key(Qt::Key_Return);
        break;
    case ltClickOther:
        // The press outside closes the list; the edit takes the focus from it.
        S.ClickAt(S.OnOther);
        S.ClickAt(S.OnOther);
        break;
    case ltTimer:
        static_cast<TTimer *>(S.Control->FindComponent(QStringLiteral("ListTimer")))->SetEnabled(true);
        break;
    }
}

std::vector<THandlerCase> ComboBoxCases()
{
    std::vector<THandlerCase> cases;
    for (const TComboCase &c : ComboCases) {
        const TComboBoxStyle style = c.Style;
        std::string way = std::string("ComboBox list opened by ") + ListOpenNames[c.Open] + ListThenNames[c.Then];
        if (style != csDropDownList)
            way += style == csDropDown ? " (edit style)" : " (owner-drawn)";
        cases.push_back(StageCase(
            c.Handler, way,
            [style](TComponent *O, TWinControl *P) -> TControl * {
                auto *box = Place<TComboBox>(O, P, Rect(20, 20, 220, 44));
                box->SetStyle(style);
                box->SetItemHeight(18);
                for (const char *item : {"one", "two", "three"})
                    box->Items()->Add(QString::fromLatin1(item));
                box->SetItemIndex(0);
                return box;
            },
            [&c](TScene &, TStage &S, const THook &Fire) { c.Hook(As<TComboBox>(S.Control), Fire); },
            [&c](TStage &S) {
                TFreeWatch watch;
                watch.Watch(S.Control);
                OpenList(c.Open, S);
                if (c.Then == ltNothing)
                    return;
                // The list shows before the user goes on in it. (The list
                // takes the focus as it opens, which the box may take for
                // its exit: the handler may have come already.)
                PumpUntil([&] { return watch.Freed(S.Control) || As<TComboBox>(S.Control)->DroppedDown(); });
                if (watch.Freed(S.Control))
                    return;
                ASSERT_TRUE(As<TComboBox>(S.Control)->DroppedDown()) << "the list never opened";
                ThenInTheList(c.Then, S);
            },
            [&c](TStage &S) {
                if (c.Open != loClick)
                    As<TComboBox>(S.Control)->SetFocus();
            }));
    }
    return cases;
}

// -- A list box's owner-drawn items -----------------------------------------

std::vector<THandlerCase> ListBoxCases()
{
    return {StageCase(
        "TListBox::OnDrawItem", "ListBox owner-drawn, an item clicked", [](TComponent *O, TWinControl *P) -> TControl * {
            auto *list = Place<TListBox>(O, P, Rect(20, 20, 220, 120));
            list->SetStyle(lbOwnerDrawFixed);
            for (const char *item : {"one", "two", "three", "four"})
                list->Items()->Add(QString::fromLatin1(item));
            return list;
        },
        [](TScene &, TStage &S, const THook &Fire) {
            As<TListBox>(S.Control)->OnDrawItem = [Fire](TObject *, int, const TRect &, TOwnerDrawState) { Fire(); };
        },
        [](TStage &S) { S.ClickAt(S.Point); })};
}

// -- The mouse capture lost while the button is held --------------------------

// Lets go of the buttons still held at the point: on a window of no one's
// when the stage's went with a handler, so that the next case starts with
// no button held.
void LetGo(const TStage &S, std::initializer_list<Qt::MouseButton> Buttons)
{
    QWindow nobodys;
    nobodys.resize(10, 10);
    for (Qt::MouseButton b : Buttons) {
        if (S.Window)
            S.Release(S.Point, b);
        else
            QTest::mouseRelease(&nobodys, b, {}, QPoint(5, 5));
    }
}

// A panel (a window of its own) or a paint box (drawn on its parent's), with
// a popup menu of one item.
TMake Capturing(bool Windowed)
{
    return [Windowed](TComponent *O, TWinControl *P) -> TControl * {
        TControl *c = nullptr;
        if (Windowed) {
            auto *panel = Place<TPanel>(O, P, Rect(20, 20, 220, 170));
            panel->SetColor(clYellow);
            c = panel;
        } else {
            auto *box = Place<TPaintBox>(O, P, Rect(20, 20, 220, 170));
            box->OnPaint = [box](TObject *) { box->Canvas()->FillRect(box->ClientRect()); };
            c = box;
        }
        auto *menu = new TPopupMenu(O);
        auto *item = new TMenuItem(menu);
        item->SetCaption(QStringLiteral("Item"));
        menu->Items()->Add(item);
        c->SetPopupMenu(menu);
        return c;
    };
}

std::vector<THandlerCase> CaptureCases()
{
    std::vector<THandlerCase> cases;
    for (bool windowed : {true, false}) {
        const std::string kind = windowed ? "Panel" : "PaintBox";
        const auto hook = [](TScene &, TStage &S, const THook &Fire) { S.Control->OnMouseCaptureLost = Notify(Fire); };
        cases.push_back(StageCase("TControl::OnMouseCaptureLost", kind + " held, another window comes", Capturing(windowed),
                                  hook, [](TStage &S) {
                                      S.MoveTo(S.Point);
                                      S.Press(S.Point);
                                      TForm other(nullptr);
                                      other.SetBounds(500, 0, 100, 100);
                                      other.Show();
                                      PumpUntil([&] { return !S.Window || !S.Window->isActive(); });
                                      LetGo(S, {Qt::LeftButton});
                                  }));
        cases.push_back(StageCase("TControl::OnMouseCaptureLost", kind + " held, its popup menu comes",
                                  Capturing(windowed), hook, [](TStage &S) {
                                      S.MoveTo(S.Point);
                                      S.Press(S.Point);
                                      S.Press(S.Point, Qt::RightButton);
                                      S.Key(Qt::Key_Escape); // the menu, if it came, goes
                                      LetGo(S, {Qt::RightButton, Qt::LeftButton});
                                  }));
    }
    return cases;
}

// -- Drag and drop ---------------------------------------------------------------

// The source (a panel that drags itself when pressed) and the target (a
// panel that takes it) side by side; the stage's control is the one whose
// handler the case sets.
TMake DragPair(bool TheSource)
{
    return [TheSource](TComponent *O, TWinControl *P) -> TControl * {
        auto *source = Place<TPanel>(O, P, Rect(20, 20, 120, 100));
        source->SetColor(clYellow);
        source->SetDragMode(dmAutomatic);
        auto *target = Place<TPanel>(O, P, Rect(200, 20, 300, 100));
        target->SetColor(clLime);
        target->OnDragOver = [](TObject *, TObject *, int, int, TDragState, bool &Accept) { Accept = true; };
        return TheSource ? static_cast<TControl *>(source) : target;
    };
}

// The other panel of the pair, as the user finds it.
QPoint OtherOfPair(const TStage &S)
{
    TControl *other = S.Parent->Controls(0) == S.Control ? S.Parent->Controls(1) : S.Parent->Controls(0);
    return PointOf(other, S.Form->WindowWidget());
}

// Presses the source, drags it onto the target and drops it there, or calls
// the drag off with Escape.
void DragAndDrop(TStage &S, QPoint From, QPoint To, bool Drop)
{
    S.MoveTo(From);
    S.Press(From);
    S.MoveTo(From + QPoint(10, 4));
    S.MoveTo(To);
    S.MoveTo(To + QPoint(3, 3));
    if (!Drop)
        S.Key(Qt::Key_Escape);
    S.Release(To + QPoint(3, 3));
}

std::vector<THandlerCase> DragCases()
{
    struct TDragCase {
        const char *Handler;
        bool OnTheSource;
        bool Drop;
        void (*Hook)(TControl *C, const THook &Fire);
    };
    static const TDragCase dragCases[] = {
        {"TControl::OnStartDrag", true, true,
         [](TControl *C, const THook &F) { C->OnStartDrag = [F](TObject *, TDragObject *&) { F(); }; }},
        {"TControl::OnEndDrag", true, true,
         [](TControl *C, const THook &F) { C->OnEndDrag = [F](TObject *, TObject *, int, int) { F(); }; }},
        {"TControl::OnEndDrag", true, false,
         [](TControl *C, const THook &F) { C->OnEndDrag = [F](TObject *, TObject *, int, int) { F(); }; }},
        {"TControl::OnDragOver", false, true,
         [](TControl *C, const THook &F) {
             C->OnDragOver = [F](TObject *, TObject *, int, int, TDragState, bool &Accept) {
                 Accept = true;
                 F();
             };
         }},
        {"TControl::OnDragDrop", false, true,
         [](TControl *C, const THook &F) { C->OnDragDrop = [F](TObject *, TObject *, int, int) { F(); }; }},
        // Told it is left as Escape calls the drag off, before the source hears the end.
        {"TControl::OnDragOver", false, false,
         [](TControl *C, const THook &F) {
             C->OnDragOver = [F](TObject *, TObject *, int, int, TDragState State, bool &Accept) {
                 Accept = true;
                 if (State == dsDragLeave)
                     F();
             };
         }},
    };
    std::vector<THandlerCase> cases;
    for (const TDragCase &d : dragCases) {
        const std::string way = std::string(d.OnTheSource ? "Source" : "Target") + (d.Drop ? " dropped" : " called off");
        cases.push_back(StageCase(
            d.Handler, way, DragPair(d.OnTheSource),
            [&d](TScene &, TStage &S, const THook &Fire) { d.Hook(S.Control, Fire); },
            [&d](TStage &S) {
                const QPoint other = OtherOfPair(S);
                DragAndDrop(S, d.OnTheSource ? S.Point : other, d.OnTheSource ? other : S.Point, d.Drop);
            }));
    }
    // A drag pending on the pressed source ends as the program begins one of
    // the other panel: the new source comes after the old one's OnEndDrag.
    cases.push_back(StageCase(
        "TControl::OnEndDrag", "Source pressed, the other panel's drag begun by the program", DragPair(true),
        [](TScene &, TStage &S, const THook &Fire) {
            S.Control->OnEndDrag = [Fire](TObject *, TObject *, int, int) { Fire(); };
        },
        [](TStage &S) {
            TControl *other = S.Parent->Controls(0) == S.Control ? S.Parent->Controls(1) : S.Parent->Controls(0);
            S.MoveTo(S.Point);
            S.Press(S.Point);
            TFreeWatch watch;
            watch.Watch(other);
            if (S.Control->Dragging())
                other->BeginDrag(false);
            if (!watch.Freed(other))
                other->EndDrag(false);
            S.Release(S.Point);
        }));
    return cases;
}

// -- Menus -----------------------------------------------------------------------

// A panel with a popup menu of one item ("TheItem", "TheMenu" victims
// before the stage's own), the form with a main menu of one item.
struct TMenus {
    TPopupMenu *Popup = nullptr;
    TMenuItem *PopupItem = nullptr;
    TMainMenu *Main = nullptr;
    TMenuItem *MainItem = nullptr;
};

TMenuItem *MenuItem(TComponent *Owner, TMenuItem *Parent, const char *Caption)
{
    auto *item = new TMenuItem(Owner);
    item->SetCaption(QString::fromLatin1(Caption));
    Parent->Add(item);
    return item;
}

// The stage with both menus; the victims before the stage's own: the item
// and the menu of the popup or the main menu (without Item, the menu only).
TMake WithMenus(TScene &Scene, const std::shared_ptr<TMenus> &Menus, bool Main, bool Item)
{
    return [&Scene, Menus, Main, Item](TComponent *O, TWinControl *P) -> TControl * {
        auto *panel = Place<TPanel>(O, P, Rect(20, 20, 220, 170));
        panel->SetColor(clYellow);
        Menus->Popup = new TPopupMenu(O);
        Menus->PopupItem = MenuItem(Menus->Popup, Menus->Popup->Items(), "Item");
        panel->SetPopupMenu(Menus->Popup);
        Menus->Main = new TMainMenu(O);
        TMenuItem *file = MenuItem(Menus->Main, Menus->Main->Items(), "&File");
        Menus->MainItem = MenuItem(Menus->Main, file, "Item");
        static_cast<TForm *>(O)->SetMenu(Menus->Main);
        TMenuItem *item = Main ? Menus->MainItem : Menus->PopupItem;
        TComponent *menu = Main ? static_cast<TComponent *>(Menus->Main) : Menus->Popup;
        if (Item)
            Scene.Victim("TheItem", [item] { delete item; });
        Scene.Victim("TheMenu", [menu] { delete menu; });
        return panel;
    };
}

THandlerCase MenuCase(std::string Handler, std::string Way, bool Main, bool Item,
                      std::function<void(TMenus &, const THook &)> Hook, std::function<void(TStage &)> Raise)
{
    auto menus = std::make_shared<TMenus>();
    THandlerCase c;
    c.Handler = std::move(Handler);
    c.Way = std::move(Way);
    c.Build = [menus, Main, Item](TScene &Scene) {
        *menus = TMenus();
        BuildFormStage(Scene, WithMenus(Scene, menus, Main, Item));
    };
    c.Hook = [menus, Hook](TScene &, const THook &Fire) { Hook(*menus, Fire); };
    c.Raise = [Raise](TScene &Scene) { Raise(Scene.Get<TStage>()); };
    return c;
}

std::vector<THandlerCase> MenuCases()
{
    const auto rightClick = [](TStage &S) { S.ClickAt(S.Point, Qt::RightButton); };
    const auto pick = [](TStage &S) {
        S.Key(Qt::Key_Down);
        S.Key(Qt::Key_Return);
    };
    return {
        MenuCase("TPopupMenu::OnPopup", "Right click", false, false,
                 [](TMenus &M, const THook &Fire) { M.Popup->OnPopup = Notify(Fire); },
                 [rightClick](TStage &S) {
                     rightClick(S);
                     S.Key(Qt::Key_Escape);
                 }),
        MenuCase("TMenuItem::OnClick", "Popup menu item picked", false, true,
                 [](TMenus &M, const THook &Fire) { M.PopupItem->OnClick = Notify(Fire); },
                 [rightClick, pick](TStage &S) {
                     rightClick(S);
                     pick(S);
                 }),
        MenuCase("TMenuItem::OnClick", "Main menu item picked", true, true,
                 [](TMenus &M, const THook &Fire) { M.MainItem->OnClick = Notify(Fire); },
                 [pick](TStage &S) {
                     if (S.Window)
                         QTest::keyClick(S.Window, Qt::Key_F, Qt::AltModifier);
                     pick(S);
                 }),
    };
}

// -- Keys, a date picker's and a rich edit's own changes ---------------------------

TControl *EditWithFocus(TComponent *Owner, TWinControl *Parent)
{
    return Place<TEdit>(Owner, Parent, Rect(20, 20, 220, 44));
}

// An edit on the first of two pages.
TControl *EditOnAPage(TComponent *Owner, TWinControl *Parent)
{
    return Place<TEdit>(Owner, TwoPages(Owner, Parent)->Pages(0), Rect(10, 10, 110, 34));
}

// The stage of an edit on the first of two pages, with the focus in it;
// the page it is on is one more victim (the first), so that its handlers
// may free the page that is being left.
void EditOnAFreeablePage(TScene &Scene)
{
    TStage &s = BuildFormStage(Scene, [&Scene](TComponent *O, TWinControl *P) -> TControl * {
        TControl *edit = EditOnAPage(O, P);
        TControl *page = edit->Parent();
        Scene.Victim("ItsPage", [page] { delete page; });
        return edit;
    });
    if (!testing::Test::HasFatalFailure())
        As<TWinControl>(s.Control)->SetFocus();
}

// The stage of a focused edit and a panel beside it that the program moves
// it onto; the panel is one more victim (the first).
struct TMoveStage : TStage {
    TPanel *Target = nullptr;
};

void EditAndAPanelToMoveTo(TScene &Scene)
{
    TMoveStage &s = BuildFormStage<TMoveStage>(Scene, [&Scene](TComponent *O, TWinControl *P) -> TControl * {
        TMoveStage *stage = &Scene.Get<TMoveStage>();
        stage->Target = Place<TPanel>(O, P, Rect(20, 60, 220, 160));
        Scene.Victim("TheNewParent", [stage] { delete stage->Target; });
        return EditWithFocus(O, P);
    });
    if (!testing::Test::HasFatalFailure())
        As<TWinControl>(s.Control)->SetFocus();
}

// The page control the stage's control is on.
TPageControl *PagesOf(const TStage &S)
{
    TControl *c = S.Control;
    while (c && !dynamic_cast<TPageControl *>(c))
        c = c->Parent();
    return static_cast<TPageControl *>(c);
}

// The stage of an edit on the first of two pages and one more in the same
// place on the second, whose handlers may free the page that is being left.
void EditsOnTwoPages(TScene &Scene)
{
    EditOnAFreeablePage(Scene);
    TStage &s = Scene.Get<TStage>();
    if (!testing::Test::HasFatalFailure())
        Place<TEdit>(s.Form, PagesOf(s)->Pages(1), s.Control->BoundsRect());
}

// The pointer comes to rest on the stage's control, as the window system
// moves it (a widget shown below it later is entered from there).
void RestPointerOn(const TStage &S)
{
    QCursor::setPos(S.WindowWidget()->mapToGlobal(S.Point));
    QCoreApplication::processEvents();
}

// The edit on the second page.
TEdit *EditOnSecondPage(const TStage &S) { return As<TEdit>(PagesOf(S)->Pages(1)->Controls(0)); }

// A label that takes the size of its text.
TControl *SizedLabel(TComponent *Owner, TWinControl *Parent)
{
    auto *label = Place<TLabel>(Owner, Parent, Rect(20, 20, 120, 44));
    label->SetCaption(QStringLiteral("Label"));
    label->SetAutoSize(true);
    return label;
}

TControl *WrappingRichEdit(TComponent *Owner, TWinControl *Parent)
{
    auto *edit = Place<TRichEdit>(Owner, Parent, Rect(20, 20, 220, 120));
    edit->Document()->setPlainText(QStringLiteral("Words enough to wrap onto more lines once the edit is narrowed"));
    return edit;
}

std::vector<THandlerCase> OwnChangeCases()
{
    const auto focus = [](TStage &S) { As<TWinControl>(S.Control)->SetFocus(); };
    const auto right = [](TStage &S) { S.Key(Qt::Key_Right); };
    const auto resize = [](TScene &, TStage &S, const THook &Fire) { S.Control->OnResize = Notify(Fire); };
    return {
        // Another page shown moves the focus away from the edit on the first.
        StageCase(
            "TWinControl::OnExit", "Edit on a page, another tab clicked", EditOnAPage,
            [](TScene &, TStage &S, const THook &Fire) { As<TEdit>(S.Control)->OnExit = Notify(Fire); },
            ClickSecondTab, focus),
        // The page left goes with the edit's OnExit, as the user clicks
        // the other tab or as the program shows the other page.
        ::StageCase(
            "TWinControl::OnExit", "Edit on a page it may free, another tab clicked", EditOnAFreeablePage,
            [](TStage &S, const THook &Fire) { As<TEdit>(S.Control)->OnExit = Notify(Fire); }, ClickSecondTab),
        ::StageCase(
            "TWinControl::OnExit", "Edit on a page it may free, another page shown by the program",
            EditOnAFreeablePage,
            [](TStage &S, const THook &Fire) { As<TEdit>(S.Control)->OnExit = Notify(Fire); },
            [](TStage &S) { PagesOf(S)->SetActivePageIndex(1); }),
        // The page the focus is on is taken off its page control, or the
        // focused edit is moved onto another parent, by the program.
        ::StageCase(
            "TWinControl::OnExit", "Edit on the active page, the page taken off by the program", EditOnAFreeablePage,
            [](TStage &S, const THook &Fire) { As<TEdit>(S.Control)->OnExit = Notify(Fire); },
            [](TStage &S) { PagesOf(S)->Pages(0)->SetPageControl(nullptr); }),
        ::StageCase(
            "TWinControl::OnExit", "Edit moved by the program onto a parent its handler may free",
            EditAndAPanelToMoveTo,
            [](TStage &S, const THook &Fire) { As<TEdit>(S.Control)->OnExit = Notify(Fire); },
            [](TStage &S) { S.Control->SetParent(static_cast<TMoveStage &>(S).Target); }),
        // The edit on the page shown comes under the resting mouse, or
        // takes the focus, and its handler frees the page left.
        ::StageCase(
            "TControl::OnMouseEnter", "Edit on the page the program shows, under the mouse", EditsOnTwoPages,
            [](TStage &S, const THook &Fire) { EditOnSecondPage(S)->OnMouseEnter = Notify(Fire); },
            [](TStage &S) {
                RestPointerOn(S);
                PagesOf(S)->SetActivePageIndex(1);
            }),
        ::StageCase(
            "TControl::OnMouseEnter", "Edit on the page the Right key shows, under the mouse", EditsOnTwoPages,
            [](TStage &S, const THook &Fire) { EditOnSecondPage(S)->OnMouseEnter = Notify(Fire); },
            [](TStage &S) {
                RestPointerOn(S);
                PagesOf(S)->SetFocus();
                S.Key(Qt::Key_Right);
            }),
        ::StageCase(
            "TWinControl::OnEnter", "Edit on the page the program shows", EditsOnTwoPages,
            [](TStage &S, const THook &Fire) { EditOnSecondPage(S)->OnEnter = Notify(Fire); },
            [](TStage &S) { PagesOf(S)->SetActivePageIndex(1); }),
        // The program disables the focused edit, or takes it off its parent.
        StageCase(
            "TWinControl::OnExit", "Edit disabled by the program", EditWithFocus,
            [](TScene &, TStage &S, const THook &Fire) { As<TEdit>(S.Control)->OnExit = Notify(Fire); },
            [](TStage &S) { S.Control->SetEnabled(false); }, focus),
        StageCase(
            "TWinControl::OnExit", "Edit taken off its parent by the program", EditWithFocus,
            [](TScene &, TStage &S, const THook &Fire) { As<TEdit>(S.Control)->OnExit = Notify(Fire); },
            [](TStage &S) {
                TControl *edit = S.Control;
                TFreeWatch watch;
                watch.Watch(edit);
                watch.Watch(S.Parent);
                edit->SetParent(nullptr);
                if (!watch.Freed(edit) && !watch.Freed(S.Parent))
                    edit->SetParent(S.Parent); // back, for what stays
            },
            focus),
        StageCase("TControl::OnResize", "Label sized to a caption the program sets", SizedLabel, resize,
                  [](TStage &S) { S.Control->SetCaption(QStringLiteral("A much longer caption")); }),
        StageCase("TControl::OnResize", "Label sized to a font the program grows", SizedLabel, resize,
                  [](TStage &S) { S.Control->Font()->SetSize(24); }),
        // The key moves to the next page after the control's own key handler.
        StageCase(
            "TWinControl::OnKeyDown", "PageControl the Right key", TwoPages,
            [](TScene &, TStage &S, const THook &Fire) {
                As<TPageControl>(S.Control)->OnKeyDown = [Fire](TObject *, Word &, TShiftState) { Fire(); };
            },
            right, focus),
        StageCase(
            "TPageControl::OnChange", "PageControl the Right key", TwoPages,
            [](TScene &, TStage &S, const THook &Fire) { As<TPageControl>(S.Control)->OnChange = Notify(Fire); },
            right, focus),
        // The edit writes the typed letter in capitals: a change within the change.
        StageCase(
            "TEdit::OnChange", "Edit upper-cased as typed",
            [](TComponent *O, TWinControl *P) -> TControl * {
                auto *edit = Place<TEdit>(O, P, Rect(20, 20, 220, 44));
                edit->SetCharCase(ecUpperCase);
                return edit;
            },
            [](TScene &, TStage &S, const THook &Fire) { As<TEdit>(S.Control)->OnChange = Notify(Fire); },
            [](TStage &S) { S.Type('x'); }, focus),
        StageCase(
            "TDateTimePicker::OnChange", "DateTimePicker stepped up by the key",
            [](TComponent *O, TWinControl *P) -> TControl * { return Place<TDateTimePicker>(O, P, Rect(20, 20, 220, 44)); },
            [](TScene &, TStage &S, const THook &Fire) { As<TDateTimePicker>(S.Control)->OnChange = Notify(Fire); },
            [](TStage &S) {
                // The user clicks into the date (a part of it comes current) and steps it up.
                S.ClickAt(S.Point);
                S.Key(Qt::Key_Up);
            }),
        StageCase(
            "TRichEdit::OnResizeRequest", "RichEdit lines typed",
            [](TComponent *O, TWinControl *P) -> TControl * { return Place<TRichEdit>(O, P, Rect(20, 20, 220, 120)); },
            [](TScene &, TStage &S, const THook &Fire) { As<TRichEdit>(S.Control)->OnResizeRequest = Notify(Fire); },
            [](TStage &S) {
                for (int i = 0; i < 3; ++i) {
                    S.Type('x');
                    S.Key(Qt::Key_Return);
                }
            },
            focus),
        // Its text wraps anew as the program narrows it, or as it first shows on a parent.
        StageCase(
            "TRichEdit::OnResizeRequest", "RichEdit narrowed by the program", WrappingRichEdit,
            [](TScene &, TStage &S, const THook &Fire) { As<TRichEdit>(S.Control)->OnResizeRequest = Notify(Fire); },
            [](TStage &S) { S.Control->SetBounds(20, 20, 90, 120); }),
        StageCase(
            "TRichEdit::OnResizeRequest", "RichEdit placed on its parent by the program", WrappingRichEdit,
            [](TScene &, TStage &S, const THook &Fire) {
                S.Control->SetParent(nullptr);
                As<TRichEdit>(S.Control)->OnResizeRequest = Notify(Fire);
            },
            [](TStage &S) {
                S.Control->SetBounds(20, 20, 90, 120);
                S.Control->SetParent(S.Parent);
            }),
    };
}

std::vector<THandlerCase> AllCases()
{
    std::vector<THandlerCase> all;
    for (auto *part : {ScrollBoxCases, ComboBoxCases, ListBoxCases, CaptureCases, DragCases, MenuCases, OwnChangeCases})
        for (THandlerCase &c : part())
            all.push_back(std::move(c));
    return all;
}

const bool registered = RegisterHandlerCases(AllCases());

} // namespace
