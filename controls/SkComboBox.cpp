/*
 * Extends a combo box with colours that follow its state, a custom frame and flat drop-down button
 * painted over the system box, a drop-down list sized to its widest item, a read-only mode,
 * mouse-wheel stepping and case-insensitive item lookup. Focus, enable and hover changes all pass
 * through UpdateFrame and UpdateColors. The updatingColor_ flag lets ColorChanged tell a colour
 * applied for a state from one set by the program. TSkComboBox adds a Values list kept
 * index-aligned with Items, and SetValue, Change, Click and ValuesChanged keep the selected index
 * and value_ in step, with inSetValue_ and forceSetValue_ preventing feedback.
 */
#include "SkComboBox.h"

#include "Form.h"
#include "MessageBeep.h"
#include "SkColorUtils.h"
#include "SkFrames.h"
#include "Themes.h"
#include "Timer.h"
#include "VirtualKeys.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

namespace {

// Width of the drop-down button area, also added to the list width when the list needs a scroll
// bar.
constexpr int ScrollBarWidth = 17;

} // namespace

TSkCustomComboBox::TSkCustomComboBox(TComponent *AOwner, TComboBoxStyle InitialStyle)
    : TCustomComboBox(AOwner, InitialStyle), searchTimer_(std::make_unique<TTimer>(nullptr))
{
    // csSetCaption is cleared so the component's name is not written into the text.
    SetControlStyle(ControlStyle().Exclude(csSetCaption));
    // The normal colour is taken from the initial colour before any state colour is applied.
    normalColor_ = Color();
    searchTimer_->SetEnabled(false);
    searchTimer_->SetInterval(1500);
    searchTimer_->OnTimer = [this](TObject *) { SearchTimerTick(); };
}

TSkCustomComboBox::~TSkCustomComboBox()
{
    // Detaches from the frame controller so the controller keeps no pointer to this box.
    if (frameController_)
        frameController_->RemoveControl(this);
    ClearItems(); // the items' objects are reported while this class still answers
}

void TSkCustomComboBox::Loaded()
{
    TCustomComboBox::Loaded();
    // UpdateColors does nothing while loading, so the colours and frame are applied here once
    // loading is done.
    UpdateColors();
    UpdateFrame(false, false);
}

bool TSkCustomComboBox::UseThemes() const
{
    return framingPreference_ == fpXPThemes && ThemesEnabled();
}

// ---- colours and hot tracking

void TSkCustomComboBox::UpdateColors()
{
    // Skipped while loading; Loaded calls it once loading is done.
    if (Loading())
        return;
    // Marks the SetColor calls below as state colours, so ColorChanged does not store them as the
    // new normal colour.
    updatingColor_ = true;
    // A disabled box always shows the disabled colour. A focused read-only box keeps the read-only
    // colour only with ReadOnlyColorOnFocus.
    if (!Enabled())
        SetColor(disabledColor_);
    else if (focused_)
        SetColor(readOnly_ && readOnlyColorOnFocus_ ? readOnlyColor_ : focusColor_);
    else if (readOnly_)
        SetColor(readOnlyColor_);
    else
        SetColor(normalColor_);
    updatingColor_ = false;
}

void TSkCustomComboBox::ColorChanged()
{
    if (!updatingColor_) {
        // A colour set by the program or a layout: the one shown normally
        // (and when focused, while the focus colour was the same).
        if (focusColor_ == normalColor_)
            focusColor_ = Color();
        normalColor_ = Color();
    }
    TCustomComboBox::ColorChanged();
}

void TSkCustomComboBox::EnabledChanged()
{
    if (Outlives([this] { TCustomComboBox::EnabledChanged(); })) // OnExit may free it
        UpdateColors();
}

// Records hover (ByMouse) or focus, repaints when flat buttons or hot tracking depend on it and
// the list is closed, then reapplies the colours.
void TSkCustomComboBox::UpdateFrame(bool ByMouse, bool On)
{
    (ByMouse ? overControl_ : inControl_) = On;
    if ((flatButtons_ || frameHotTrack_) && !DroppedDown())
        Invalidate();
    UpdateColors();
}

void TSkCustomComboBox::DoEnter()
{
    if (!Outlives([&] { TCustomComboBox::DoEnter(); }))
        return;
    focused_ = true;
    UpdateFrame(false, true);
}

void TSkCustomComboBox::DoExit()
{
    if (!Outlives([&] { TCustomComboBox::DoExit(); }))
        return;
    focused_ = false;
    searchString_.clear();
    UpdateFrame(false, false);
    // Leaving a csDropDown box whose text matches no item, even ignoring case, reports NotInList.
    if (Style() == csDropDown && !Text().isEmpty() && IndexOf(Text()) < 0)
        NotInList();
}

void TSkCustomComboBox::MouseEnter()
{
    if (!Outlives([&] { TCustomComboBox::MouseEnter(); }))
        return;
    // Where the mouse is now: a handler that ran a loop may have seen it go.
    if (!ComponentState().Contains(csDesigning))
        UpdateFrame(true, MouseInControl());
}

void TSkCustomComboBox::MouseLeave()
{
    if (!Outlives([&] { TCustomComboBox::MouseLeave(); }))
        return;
    // Reads the actual mouse position instead of assuming the mouse has left.
    UpdateFrame(true, MouseInControl());
}

void TSkCustomComboBox::Resize()
{
    if (!Outlives([this] { TCustomComboBox::Resize(); }))
        return; // OnResize freed it
    // Only the custom frame, drawn over the whole box, needs repainting on resize.
    if (frameVisible_ && !UseThemes())
        Invalidate();
}

// ---- painting over the system's box

void TSkCustomComboBox::Paint()
{
    TCanvas *canvas = Canvas();
    // The border is 1 pixel wide with themes and 2 without. For example, a themed box with w 120
    // and h 21 gets a button from x 102 to 119 and y 1 to 20.
    const int b = ThemesEnabled() ? 1 : 2;
    const int w = Width(), h = Height();
    const TRect button = Rect(w - ScrollBarWidth - b, b, w - b, h - b);
    const TRect client = Rect(0, 0, w, h);
    const bool themes = ThemesEnabled();
    // With no custom frame, or with themes in charge, the area left of the button is ring-filled
    // only when the box colour is not white.
    if (!frameVisible_ || UseThemes()) {
        if (themes && ColorToRGB(Color()) != clWhite) {
            TRect r(client.Left, client.Top, button.Left, client.Bottom);
            r.Inflate(-1, -1);
            PaintBevelRings(canvas, r, Color(), Color(), 2, sdAllSides);
        }
    } else if (themes) {
        PaintFlatOutline(canvas, client, Color());
        TRect r(client.Left, client.Top, button.Left, client.Bottom);
        r.Inflate(-1, -1);
        PaintBevelRings(canvas, r, Color(), Color(), 2, sdAllSides);
    } else {
        PaintBevelRings(canvas, client, Color(), Color(), 2, sdAllSides);
    }
    canvas->Brush()->SetStyle(bsSolid);
    // Without flat buttons the system's button stays, except in read-only mode, where the box
    // colour covers it.
    if (!flatButtons_ || readOnly_) {
        if (readOnly_) { // a read-only box shows no button
            canvas->Brush()->SetColor(Color());
            canvas->FillRect(button);
        }
    } else if (!Hot()) {
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(button);
        PaintDropDownArrow(canvas, button, themes ? 1 : 0, true);
    } else {
        const bool down = DroppedDown();
        TRect inner = button;
        if (ColorToRGB(flatButtonColor_) == ColorToRGB(clBtnFace)) {
            inner = PaintSideLines(canvas, button, down ? clBtnShadow : clBtnHighlight,
                                   down ? clBtnHighlight : clBtnShadow, sdAllSides);
        } else {
            inner = PaintColorFrame(canvas, button, flatButtonColor_, down ? fsStatus : fsPopup);
        }
        canvas->Brush()->SetColor(flatButtonColor_);
        canvas->FillRect(inner);
        PaintDropDownArrow(canvas, inner, 2, true);
    }
    if (frameVisible_ && !UseThemes()) {
        // The hot style and colour replace the normal ones only with FrameHotTrack while the box
        // is hot.
        const bool hot = frameHotTrack_ && Hot();
        const TFrameStyle style = hot ? frameHotStyle_ : frameStyle_;
        const TColor colour = hot ? frameHotColor_ : frameColor_;
        if (style == fsFlat)
            PaintSideLines(canvas, client, colour, colour, frameSides_);
        else if (style == fsFlatBold)
            PaintBevelRings(canvas, client, colour, colour, 2, frameSides_);
        else if (Color() == clWindow)
            PaintFrameSides(canvas, client, style, frameSides_);
        else
            PaintColorFrameSides(canvas, client, Color(), frameSides_, style);
    }
}

// ---- other behaviour

void TSkCustomComboBox::DropDown()
{
    if (!Outlives([this] { TCustomComboBox::DropDown(); }))
        return;
    // A set DropDownWidth wins. Otherwise the list is as wide as its widest item plus 8, plus the
    // scroll bar when there are more items than DropDownCount, and never narrower than the box.
    // For example, widest 150 with 20 items, 8 shown and a 120-wide box gives 175.
    if (DropDownWidth() > 0) {
        SetListWidth(DropDownWidth());
        return;
    }
    TCanvas *canvas = ItemCanvas();
    canvas->SetFont(Font());
    int widest = 0;
    for (int i = 0; i < Items()->Count(); ++i)
        widest = std::max(widest, canvas->TextWidth(Items()->Strings(i)));
    if (Items()->Count() > DropDownCount())
        widest += ScrollBarWidth;
    SetListWidth(std::max(widest + 8, Width()));
}

void TSkCustomComboBox::CloseUp()
{
    if (!Outlives([this] { TCustomComboBox::CloseUp(); }))
        return;
    // UpdateFrame does not repaint while the list is open, so the closed look is painted here.
    Invalidate();
}

void TSkCustomComboBox::ListClosing(bool Chosen)
{
    // A list closed without a choice only reports SelEndCancel.
    if (!Chosen) {
        SelEndCancel();
        return;
    }
    typing_ = true; // a selection from the list is not completed again
    SelEndOk();
}

bool TSkCustomComboBox::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    bool handled = false;
    // Returns true on every path, so the wheel never passes on. The base handler, read-only mode
    // or an open list stop the stepping.
    if (!Outlives([&] { handled = TCustomComboBox::DoMouseWheelUp(Shift, MousePos); }) || handled || readOnly_ ||
        DroppedDown())
        return true;
    const int i = ItemIndex();
    // From no selection the wheel up selects item 0, and from item 0 it stays there; neither sends
    // ClickAndChange.
    if (i <= 0) {
        if (Items()->Count() > 0)
            SetItemIndex(0);
        return true;
    }
    SetItemIndex(i - 1);
    ClickAndChange();
    return true;
}

bool TSkCustomComboBox::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    bool handled = false;
    if (!Outlives([&] { handled = TCustomComboBox::DoMouseWheelDown(Shift, MousePos); }) || handled || readOnly_ ||
        DroppedDown())
        return true;
    const int i = ItemIndex();
    // The last item stops the wheel down, and so does an empty list, where -1 >= -1. From no
    // selection (-1) it moves to item 0.
    if (i >= Items()->Count() - 1)
        return true;
    SetItemIndex(i + 1);
    ClickAndChange();
    return true;
}

void TSkCustomComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A left press in a csDropDown box makes the current text the search string.
    if (Button == mbLeft && Style() == csDropDown)
        searchString_ = Text();
    TCustomComboBox::MouseDown(Button, Shift, X, Y);
}

bool TSkCustomComboBox::WidgetEvent(QObject *Watched, QEvent *Event)
{
    const QEvent::Type t = Event->type();
    // Read-only: the list cannot be opened or changed with the mouse.
    if (readOnly_ && (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent *>(Event)->button() == Qt::LeftButton) {
        // Accepting the event and returning true keeps the press away from the underlying widget.
        Event->accept();
        return true;
    }
    return TCustomComboBox::WidgetEvent(Watched, Event);
}

// Finds the first item that matches S ignoring case, or returns -1 when none matches.
int TSkCustomComboBox::IndexOf(const QString &S)
{
    for (int i = 0; i < Items()->Count(); ++i)
        if (Items()->Strings(i).compare(S, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool TSkCustomComboBox::FindItem(const QString &S)
{
    const int i = IndexOf(S);
    if (i >= 0)
        SetItemIndex(i);
    return i >= 0;
}

bool TSkCustomComboBox::FindClosestItem(const QString &S)
{
    // Selects the item FindItemByPrefix returns, and reports whether one was found.
    const int i = FindItemByPrefix(S);
    if (i >= 0)
        SetItemIndex(i);
    return i >= 0;
}

void TSkCustomComboBox::ForceText(const QString &S)
{
    if (S == Text())
        return;
    // Sets the text with auto-completion off. The Restore guard turns it back on when the scope
    // ends, even if SetText throws, so it is true afterwards whatever it was before.
    autoComplete_ = false;
    struct Restore {
        bool &flag;
        ~Restore() { flag = true; }
    } restore{autoComplete_};
    SetText(S);
}

void TSkCustomComboBox::Match()
{
    if (OnMatch)
        OnMatch(this);
}

void TSkCustomComboBox::NotInList()
{
    if (OnNotInList)
        OnNotInList(this);
}

void TSkCustomComboBox::SelEndCancel()
{
    if (OnSelEndCancel)
        OnSelEndCancel(this);
}

void TSkCustomComboBox::SelEndOk()
{
    if (OnSelEndOk)
        OnSelEndOk(this);
}

void TSkCustomComboBox::DeleteItemData(TObject *Data)
{
    if (OnDeleteItem)
        OnDeleteItem(this, Data);
}

void TSkCustomComboBox::ItemDeleting(int Index)
{
    TObject *data = Items()->Objects(Index);
    if (!data)
        return;
    // The item lets go of the object before its owner may free it: whatever
    // the handler does to the list, no item is left holding it.
    Items()->PutObject(Index, nullptr);
    DeleteItemData(data);
}

void TSkCustomComboBox::Notification(TComponent *AComponent, TOperation Operation)
{
    TCustomComboBox::Notification(AComponent, Operation);
    // Clears the pointer when the controller is being freed, so the destructor does not call into
    // it.
    if (Operation == opRemove && AComponent == frameController_)
        frameController_ = nullptr;
}

// ---- setters

void TSkCustomComboBox::SetDisabledColor(TColor Value)
{
    disabledColor_ = Value;
    // Applied at once only when this colour is the one in use; the same holds for the focus and
    // read-only colours below.
    if (!Enabled())
        UpdateColors();
}

void TSkCustomComboBox::SetFocusColor(TColor Value)
{
    focusColor_ = Value;
    if (focused_)
        UpdateColors();
}

void TSkCustomComboBox::SetReadOnlyColor(TColor Value)
{
    readOnlyColor_ = Value;
    if (readOnly_)
        UpdateColors();
}

void TSkCustomComboBox::SetReadOnlyColorOnFocus(bool Value)
{
    readOnlyColorOnFocus_ = Value;
    UpdateColors();
}

void TSkCustomComboBox::SetReadOnly(bool Value)
{
    if (Value == readOnly_)
        return;
    readOnly_ = Value;
    // The line edit is made read-only too, when the box has one.
    if (QLineEdit *e = LineEdit())
        e->setReadOnly(Value);
    UpdateColors();
    Invalidate();
}

// Stores a changed value and repaints.
#define TQ62_SK_COMBO_SETTER(Setter, Type, field)                                                  \
    void TSkCustomComboBox::Setter(Type Value)                                                     \
    {                                                                                              \
        if (field == Value)                                                                        \
            return;                                                                                \
        field = Value;                                                                             \
        Invalidate();                                                                              \
    }
// Each of these setters repaints only on a real change.
TQ62_SK_COMBO_SETTER(SetFlatButtons, bool, flatButtons_)
TQ62_SK_COMBO_SETTER(SetFlatButtonColor, TColor, flatButtonColor_)
TQ62_SK_COMBO_SETTER(SetFrameColor, TColor, frameColor_)
TQ62_SK_COMBO_SETTER(SetFrameHotColor, TColor, frameHotColor_)
TQ62_SK_COMBO_SETTER(SetFrameHotStyle, TFrameStyle, frameHotStyle_)
TQ62_SK_COMBO_SETTER(SetFrameSides, TSides, frameSides_)
TQ62_SK_COMBO_SETTER(SetFrameStyle, TFrameStyle, frameStyle_)
#undef TQ62_SK_COMBO_SETTER

void TSkCustomComboBox::SetFrameHotTrack(bool Value)
{
    if (Value == frameHotTrack_)
        return;
    frameHotTrack_ = Value;
    // Turning hot tracking on also shows the frame and, outside loading, puts it on all sides;
    // turning it off leaves both as they are.
    if (Value) {
        frameVisible_ = true;
        if (!Loading())
            frameSides_ = sdAllSides;
    }
    Invalidate();
}

void TSkCustomComboBox::SetFrameVisible(bool Value)
{
    if (Value == frameVisible_)
        return;
    frameVisible_ = Value;
    Invalidate();
}

void TSkCustomComboBox::SetFramingPreference(TFramingPreference Value)
{
    if (Value == framingPreference_)
        return;
    framingPreference_ = Value;
    // Only a switch to custom framing repaints.
    if (Value == fpCustomFraming)
        Invalidate();
}

void TSkCustomComboBox::SetFrameController(TSkFrameController *Value)
{
    TSkFrameController::Attach(frameController_, Value, this);
}

// Applies one frame property given by name and an int. Colours and enums are cast from the value,
// flags are true for any non-zero value, and an unknown name returns false.
bool TSkCustomComboBox::WriteFrameProperty(const QString &Name, int Value)
{
    const TColor c = Value;
    const bool on = Value != 0;
    if (Name == QLatin1String("Color"))
        SetColor(c);
    else if (Name == QLatin1String("FocusColor"))
        SetFocusColor(c);
    else if (Name == QLatin1String("DisabledColor"))
        SetDisabledColor(c);
    else if (Name == QLatin1String("ReadOnlyColor"))
        SetReadOnlyColor(c);
    else if (Name == QLatin1String("ReadOnlyColorOnFocus"))
        SetReadOnlyColorOnFocus(on);
    else if (Name == QLatin1String("ParentColor"))
        SetParentColor(on);
    else if (Name == QLatin1String("FlatButtonColor"))
        SetFlatButtonColor(c);
    else if (Name == QLatin1String("FlatButtons"))
        SetFlatButtons(on);
    else if (Name == QLatin1String("FrameColor"))
        SetFrameColor(c);
    else if (Name == QLatin1String("FrameHotColor"))
        SetFrameHotColor(c);
    else if (Name == QLatin1String("FrameHotTrack"))
        SetFrameHotTrack(on);
    else if (Name == QLatin1String("FrameHotStyle"))
        SetFrameHotStyle(static_cast<TFrameStyle>(Value));
    else if (Name == QLatin1String("FrameSides"))
        SetFrameSides(TSides::FromBits(static_cast<unsigned>(Value)));
    else if (Name == QLatin1String("FrameStyle"))
        SetFrameStyle(static_cast<TFrameStyle>(Value));
    else if (Name == QLatin1String("FrameVisible"))
        SetFrameVisible(on);
    else if (Name == QLatin1String("FramingPreference"))
        SetFramingPreference(static_cast<TFramingPreference>(Value));
    else
        return false;
    return true;
}

// ---- values

TSkComboBox::TSkComboBox(TComponent *AOwner, TComboBoxStyle InitialStyle)
    : TSkCustomComboBox(AOwner, InitialStyle), values_(std::make_unique<TStringList>())
{
    // Any change to Values reselects the item carrying the current value through ValuesChanged;
    // the destructor unhooks this callback.
    values_->OnChange = [this](TObject *) { ValuesChanged(); };
}

TSkComboBox::~TSkComboBox()
{
    ClearItems(); // reported while Values still stands
    values_->OnChange = nullptr;
}

TStrings *TSkComboBox::Values()
{
    return values_.get();
}

void TSkComboBox::SetValues(TStrings *Value)
{
    values_->Assign(Value);
}

// An item's value is its Values entry, or its own text when that entry is missing or empty. An
// index out of range gives an empty string.
QString TSkComboBox::GetItemValue(int N)
{
    if (N >= 0 && N < values_->Count() && !values_->Strings(N).isEmpty())
        return values_->Strings(N);
    if (N >= 0 && N < Items()->Count())
        return Items()->Strings(N);
    return QString();
}

QString TSkComboBox::Value()
{
    // A list-only box uses the selected index; an editable one looks its text up ignoring case.
    // When there is no value entry, the text itself is the value.
    const bool list = !EditStyle();
    const int i = list ? ItemIndex() : (Text().isEmpty() ? -1 : IndexOf(Text()));
    if (i >= 0 && i < values_->Count() && !values_->Strings(i).isEmpty())
        return values_->Strings(i);
    return Text();
}

void TSkComboBox::SetValue(const QString &V)
{
    // An unchanged value is skipped unless forceSetValue_ asks for reselection, as ValuesChanged
    // does.
    if (V == value_ && !forceSetValue_)
        return;
    inSetValue_ = true;
    int found = -1;
    // Selects the first item whose value equals V exactly, case included, or selects none (-1)
    // when no item does. inSetValue_ keeps Change and Click from feeding back.
    for (int n = 0; n < Items()->Count() && found < 0; ++n)
        if (GetItemValue(n) == V)
            found = n;
    SetItemIndex(found);
    inSetValue_ = false;
    value_ = V;
}

void TSkComboBox::Change()
{
    // Change is ignored while SetValue or ValuesChanged selects an item.
    if (inSetValue_ || forceSetValue_)
        return;
    if (!Outlives([&] { TSkCustomComboBox::Change(); }))
        return;
    // A selection by the user copies the item's value into value_.
    if (ItemIndex() >= 0)
        SetValue(GetItemValue(ItemIndex()));
}

void TSkComboBox::Click()
{
    if (inSetValue_)
        return;
    if (!Outlives([&] { TSkCustomComboBox::Click(); }))
        return;
    if (ItemIndex() >= 0)
        SetValue(GetItemValue(ItemIndex()));
}

void TSkComboBox::ValuesChanged()
{
    if (inSetValue_)
        return;
    // Select again the item that carries the value now read.
    forceSetValue_ = true;
    SetValue(Value());
    forceSetValue_ = false;
}

void TSkComboBox::ClearItemsValues()
{
    // These helpers change Items and Values together, which keeps them index-aligned as
    // GetItemValue and Value expect.
    Items()->Clear();
    values_->Clear();
}

void TSkComboBox::AddItemValue(const QString &Item, const QString &V)
{
    Items()->Add(Item);
    values_->Add(V);
}

void TSkComboBox::InsertItemValue(int Index, const QString &Item, const QString &V)
{
    Items()->Insert(Index, Item);
    values_->Insert(Index, V);
}

void TSkComboBox::DeleteItemValue(int Index)
{
    Items()->Delete(Index);
    values_->Delete(Index);
}
