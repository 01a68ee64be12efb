/*
 * Declarative tables describe editor tabs: frames for page controls, sheets and group boxes, and
 * rows that each tie one control to a property path of the edited object. BuildEditorTab creates
 * the controls in the form under their row names. BindEditorRows hooks their change events to one
 * handler. FillEditorRows reads the properties into the controls through run-time type info, and
 * ApplyEditorRows writes the controls back. Every later step finds controls by name through Found,
 * which throws when a control is missing, so building must come before binding, filling or
 * applying. Writes run under Outlives guards, because a setter may free the object or the form.
 */
#include "gPlotEditorTab.h"

#include "Exceptions.h"
#include "FreeWatch.h"
#include "Font.h"
#include "Label.h"
#include "PageControl.h"
#include "TypInfo.h"
#include "gComponentEditorButton.h"
#include "gComponentEditorCheckBox.h"
#include "gComponentEditorColorPicker.h"
#include "gComponentEditorComboBox.h"
#include "gComponentEditorFontPicker.h"
#include "gComponentEditorGroupBox.h"
#include "gComponentEditorOpenPicker.h"
#include "gComponentEditorPageControl.h"
#include "gComponentEditorRadioGroup.h"
#include "gComponentEditorSavePicker.h"
#include "gComponentEditorValueConverterPicker.h"
#include "gCustomEditorForm.h"
#include "gPlotObject.h"
#include "gUpDown.h"
#include "gPlotObject.h"

#include <algorithm>
#include <set>

// --- rows and frames ----------------------------------------------------------

TgEditorRow &TgEditorRow::In(const QString &AParent, int AX, int AY, int ALabelWidth, int AWidth, int AHeight)
{
    // The caption label goes at X and the control LabelWidth to its right; a Width or Height of
    // zero or less means PlaceRow uses the kind's default size instead.
    Parent = AParent;
    X = AX;
    Y = AY;
    LabelWidth = ALabelWidth;
    Width = AWidth;
    Height = AHeight;
    return *this;
}

// Only edit rows use this: the up-down is created beside the edit and tied to it, and it takes the
// row's enabled state.
TgEditorRow &TgEditorRow::WithUpDown(const QString &AName, int AMin, int AMax, int AIncrement)
{
    UpDown = AName;
    Min = AMin;
    Max = AMax;
    Increment = AIncrement;
    return *this;
}

// Only edit rows use this: the value-converter picker is tied to the edit and opens on the given
// page.
TgEditorRow &TgEditorRow::WithPicker(const QString &AName, TgValueConverterPageType APage)
{
    Picker = AName;
    PickerPage = APage;
    return *this;
}

// Maps list positions to property ordinals. With Ordinals {2, 5}, a property holding 5 shows item
// 1, and choosing item 0 writes 2.
TgEditorRow &TgEditorRow::WithOrdinals(std::vector<int> AOrdinals)
{
    Ordinals = std::move(AOrdinals);
    return *this;
}

// Names the caption label made before the control; without a name the label stays unnamed, because
// Make skips SetName for an empty name.
TgEditorRow &TgEditorRow::Named(const QString &ALabelName)
{
    LabelName = ALabelName;
    return *this;
}

TgEditorRow &TgEditorRow::FilledOnRefreshOnly()
{
    // BindEditorRows then gives the name combo no drop-down handler, so its items change only when
    // the tab refills it.
    FillOnDropDown = false;
    return *this;
}

TgEditorRow &TgEditorRow::Only(std::function<bool(TObject *)> AWhen)
{
    // When When rejects an object, Counts skips the row for that object, so the row is neither
    // filled nor applied.
    When = std::move(AWhen);
    return *this;
}

TgEditorRow &TgEditorRow::EnabledWhen(std::function<bool(TObject *)> AEnabled)
{
    // This is evaluated on every fill, and its result enables or disables the control together
    // with its up-down and picker.
    Enabled = std::move(AEnabled);
    return *this;
}

TgEditorRow &TgEditorRow::File(const QString &AFilter, const QString &AExt, bool AMustExist)
{
    // Used by the open and save pickers; FileMustExist reaches only the open picker.
    Filter = AFilter;
    DefaultExt = AExt;
    FileMustExist = AMustExist;
    return *this;
}

namespace {

TgEditorRow Row(const QString &Name, TgEditorRowKind Kind, const QString &Caption, const QString &Path)
{
    // Every row factory starts from this; the row has no place until In is called on it.
    TgEditorRow r;
    r.Name = Name;
    r.Kind = Kind;
    r.Caption = Caption;
    r.Path = Path;
    return r;
}

} // namespace

TgEditorRow EditRow(const QString &Name, const QString &Caption, const QString &Path, TgEditorValueKind Value)
{
    // The value kind decides how FillEditorRows and ApplyEditorRows convert between the edit text
    // and the property.
    TgEditorRow r = Row(Name, ierEdit, Caption, Path);
    r.Value = Value;
    return r;
}

TgEditorRow CheckRow(const QString &Name, const QString &Caption, const QString &Path)
{
    return Row(Name, ierCheckBox, Caption, Path);
}

TgEditorRow ComboIndexRow(const QString &Name, const QString &Caption, const QString &Path, const QStringList &Items)
{
    // The property holds an ordinal shown as an item index, through Ordinals when given, and the
    // combo is list-only.
    TgEditorRow r = Row(Name, ierComboIndex, Caption, Path);
    r.Items = Items;
    return r;
}

TgEditorRow ComboTextRow(const QString &Name, const QString &Caption, const QString &Path, TgEditorNameList Names)
{
    // The property holds text. With a name list the combo is list-only and filled from those
    // names; with ienlNone it is free text.
    TgEditorRow r = Row(Name, ierComboText, Caption, Path);
    r.Names = Names;
    return r;
}

TgEditorRow RadioRow(const QString &Name, const QString &Caption, const QString &Path, const QStringList &Items)
{
    TgEditorRow r = Row(Name, ierRadioIndex, Caption, Path);
    r.Items = Items;
    return r;
}

TgEditorRow ColorRow(const QString &Name, const QString &Caption, const QString &Path)
{
    return Row(Name, ierColor, Caption, Path);
}

TgEditorRow FontRow(const QString &Name, const QString &Caption, const QString &Path)
{
    return Row(Name, ierFont, Caption, Path);
}

TgEditorRow ButtonRow(const QString &Name, const QString &Caption)
{
    // A row without a path is never bound, filled or applied, so its handler must be set by the
    // tab itself.
    return Row(Name, ierButton, Caption, QString());
}

TgEditorRow OpenPickerRow(const QString &Name, const QString &Caption)
{
    return Row(Name, ierOpenPicker, Caption, QString());
}

TgEditorRow SavePickerRow(const QString &Name, const QString &Caption)
{
    return Row(Name, ierSavePicker, Caption, QString());
}

TgEditorRow LabelRow(const QString &Name, const QString &Caption)
{
    return Row(Name, ierLabel, Caption, QString());
}

TgEditorRow BindRow(const QString &Name, TgEditorRowKind Kind, const QString &Path)
{
    // No caption, and unless In sets a parent, BuildEditorTab does not place the row, so it binds
    // to a control created elsewhere with that name.
    return Row(Name, Kind, QString(), Path);
}

TgEditorFrame PageControlFrame(const QString &Name, const QString &Parent, int X, int Y, int Width, int Height)
{
    // A Width of zero makes BuildEditorTab align the page control to fill its parent instead of
    // using the bounds.
    return {Name, iefPageControl, QString(), Parent, X, Y, Width, Height};
}

TgEditorFrame SheetFrame(const QString &Name, const QString &Caption, const QString &PageControl)
{
    // The parent is the page control, found by name, so it must come earlier in the frame list;
    // sheets carry no bounds.
    return {Name, iefTabSheet, Caption, PageControl, 0, 0, 0, 0};
}

TgEditorFrame GroupFrame(const QString &Name, const QString &Caption, const QString &Parent, int X, int Y, int Width,
                         int Height)
{
    return {Name, iefGroupBox, Caption, Parent, X, Y, Width, Height};
}

// --- building -------------------------------------------------------------------

namespace {

template <class T>
T *Found(TComponent *Form, const QString &Name)
{
    // A control that is missing, or present with another type, throws an exception naming it, so a
    // misspelt name fails loudly rather than being skipped.
    auto *c = dynamic_cast<T *>(Form->FindComponent(Name));
    if (!c)
        throw Exception(QStringLiteral("The editor has no control \"%1\" of its kind").arg(Name));
    return c;
}

template <class T>
T *Make(TComponent *Form, TWinControl *Parent, const QString &Name)
{
    // The form owns every control, which frees it with the form and lets FindComponent find it; an
    // empty name leaves the control unnamed and unfindable.
    auto *c = new T(Form);
    if (!Name.isEmpty())
        c->SetName(Name);
    c->SetParent(Parent);
    return c;
}

// The kinds whose caption stands in a label before the control.
bool LabelledBefore(TgEditorRowKind Kind)
{
    return Kind == ierEdit || Kind == ierComboIndex || Kind == ierComboText || Kind == ierColor;
}

void PlaceRow(TgCustomEditorForm *Form, TWinControl *Parent, const TgEditorRow &R)
{
    // The control starts LabelWidth right of the row's X; the caption label sits at X, 3 pixels
    // lower, to line up with the control's text.
    const int x = R.X + R.LabelWidth;
    // Explicit sizes win; an edit row with Width 0 and Height 0 gets 80 by 21.
    const auto size = [&](int W, int H) { return std::pair{R.Width > 0 ? R.Width : W, R.Height > 0 ? R.Height : H}; };
    if (LabelledBefore(R.Kind) && !R.Caption.isEmpty()) {
        auto *label = Make<TLabel>(Form, Parent, R.LabelName);
        label->SetCaption(R.Caption);
        label->SetLeft(R.X);
        label->SetTop(R.Y + 3);
    }
    TControl *placed = nullptr;
    switch (R.Kind) {
    case ierEdit: {
        auto *edit = Make<TgComponentEditorEdit>(Form, Parent, R.Name);
        edit->SetValueKind(R.Value);
        const auto [w, h] = size(80, 21);
        edit->SetBounds(x, R.Y, w, h);
        // The up-down and picker take the row's names, so SetRowEnabled and the prefix rule can
        // find them.
        if (!R.UpDown.isEmpty()) {
            auto *upDown = new TgUpDown(Form);
            upDown->SetName(R.UpDown);
            upDown->SetMin(R.Min);
            upDown->SetMax(R.Max);
            upDown->SetIncrement(R.Increment);
            upDown->SetAssociate(edit);
        }
        if (!R.Picker.isEmpty()) {
            auto *picker = new TgComponentEditorValueConverterPicker(Form);
            picker->SetName(R.Picker);
            picker->SetDefaultPage(R.PickerPage);
            picker->SetAssociate(edit);
        }
        // The edit is already sized, so it skips the shared sizing at the end of the switch.
        return;
    }
    case ierCheckBox: {
        auto *box = Make<TgComponentEditorCheckBox>(Form, Parent, R.Name);
        box->SetCaption(R.Caption);
        box->SetLeft(x);
        box->SetTop(R.Y + 2);
        if (R.Width > 0) {
            box->SetAutoSize(false);
            box->SetWidth(R.Width);
        }
        return;
    }
    case ierComboIndex:
    case ierComboText: {
        // Index combos and combos filled from a name list allow only their items; free-text combos
        // with ienlNone stay editable.
        const bool listOnly = R.Kind == ierComboIndex || R.Names != ienlNone;
        auto *combo = new TgComponentEditorComboBox(Form, listOnly ? csDropDownList : csDropDown);
        combo->SetName(R.Name);
        combo->SetParent(Parent);
        for (const QString &item : R.Items)
            combo->Items()->Add(item);
        const auto [w, h] = size(120, 21);
        combo->SetBounds(x, R.Y, w, h);
        return;
    }
    case ierRadioIndex: {
        auto *group = Make<TgComponentEditorRadioGroup>(Form, Parent, R.Name);
        group->SetCaption(R.Caption);
        for (const QString &item : R.Items)
            group->Items()->Add(item);
        // The height grows with the items, so three items give 24 + 18 × 3 = 78 pixels.
        const auto [w, h] = size(120, 24 + 18 * int(R.Items.size()));
        group->SetBounds(x, R.Y, w, h);
        return;
    }
    case ierColor: placed = Make<TgComponentEditorColorPicker>(Form, Parent, R.Name); break;
    case ierFont: placed = Make<TgComponentEditorFontPicker>(Form, Parent, R.Name); break;
    case ierButton: placed = Make<TgComponentEditorButton>(Form, Parent, R.Name); break;
    case ierOpenPicker: {
        auto *picker = Make<TgComponentEditorOpenPicker>(Form, Parent, R.Name);
        picker->Filter = R.Filter;
        picker->DefaultExt = R.DefaultExt;
        picker->FileMustExist = R.FileMustExist;
        placed = picker;
        break;
    }
    case ierSavePicker: {
        auto *picker = Make<TgComponentEditorSavePicker>(Form, Parent, R.Name);
        picker->Filter = R.Filter;
        picker->DefaultExt = R.DefaultExt;
        placed = picker;
        break;
    }
    case ierLabel: {
        auto *label = Make<TLabel>(Form, Parent, R.Name);
        label->SetCaption(R.Caption);
        label->SetLeft(x);
        label->SetTop(R.Y);
        return;
    }
    }
    // A color row's caption is already shown in the label before it; font pickers, buttons and
    // file pickers show their caption themselves.
    if (R.Kind != ierColor && !R.Caption.isEmpty())
        placed->SetCaption(R.Caption);
    // Without an explicit size, the control keeps the size it had when it was created.
    const auto [w, h] = size(placed->Width(), placed->Height());
    placed->SetBounds(x, R.Y, w, h);
}

// The Tab order of a container's windowed children: by place, top to
// bottom, then left to right.
void OrderByPlace(TWinControl *Container)
{
    std::vector<TWinControl *> children;
    for (int i = 0; i < Container->ControlCount(); ++i)
        if (auto *w = dynamic_cast<TWinControl *>(Container->Controls(i)))
            children.push_back(w);
    // A stable sort keeps creation order among children placed at the same spot.
    std::stable_sort(children.begin(), children.end(), [](const TWinControl *a, const TWinControl *b) {
        return a->Top() != b->Top() ? a->Top() < b->Top() : a->Left() < b->Left();
    });
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->SetTabOrder(int(i));
}

} // namespace

void BuildEditorTab(TgCustomEditorForm *Form, const TgEditorTabBody &Body)
{
    // Every parent that got new children is collected and reordered once, after all frames and
    // rows exist.
    std::set<TWinControl *> containers;
    // Frames are built in list order, so a frame's parent must be an earlier frame or a control
    // the form already has.
    for (const TgEditorFrame &f : Body.Frames) {
        switch (f.Kind) {
        case iefPageControl: {
            auto *parent = Found<TWinControl>(Form, f.Parent);
            auto *pages = Make<TgComponentEditorPageControl>(Form, parent, f.Name);
            if (f.Width > 0)
                pages->SetBounds(f.X, f.Y, f.Width, f.Height);
            else
                pages->SetAlign(alClient);
            containers.insert(parent);
            break;
        }
        case iefTabSheet: {
            auto *sheet = new TTabSheet(Form);
            sheet->SetName(f.Name);
            sheet->SetPageControl(Found<TPageControl>(Form, f.Parent));
            sheet->SetCaption(f.Caption);
            break;
        }
        case iefGroupBox: {
            auto *parent = Found<TWinControl>(Form, f.Parent);
            auto *group = Make<TgComponentEditorGroupBox>(Form, parent, f.Name);
            group->SetParentColor(true);
            group->SetCaption(f.Caption);
            group->SetBounds(f.X, f.Y, f.Width, f.Height);
            containers.insert(parent);
            break;
        }
        }
    }
    for (const TgEditorRow &r : Body.Rows) {
        // A row without a parent is not placed; it binds to an existing control of that name.
        if (r.Parent.isEmpty())
            continue;
        auto *parent = Found<TWinControl>(Form, r.Parent);
        PlaceRow(Form, parent, r);
        containers.insert(parent);
    }
    for (TWinControl *c : containers)
        OrderByPlace(c);
    // Once every sheet exists, each new page control opens on its first page.
    for (const TgEditorFrame &f : Body.Frames)
        if (f.Kind == iefPageControl)
            Found<TPageControl>(Form, f.Name)->SetActivePageIndex(0);
}

// --- binding, filling, applying ----------------------------------------------

namespace {

bool Counts(const TgEditorRow &R, TObject *Object)
{
    // Rows without a path, such as buttons, labels and pickers, and rows whose When rejects the
    // object, take no part in fill or apply.
    return !R.Path.isEmpty() && (!R.When || R.When(Object));
}

TFont *FontProperty(TObject *Object, const QString &Path)
{
    TObject *target = nullptr;
    const TPropInfo *info = nullptr;
    // The path is followed through FindPropPath, and only a class-typed property holding a TFont
    // qualifies; otherwise the result is null and the font row is skipped.
    if (!FindPropPath(Object, Path, target, info) || info->Kind != tkClass)
        return nullptr;
    return dynamic_cast<TFont *>(GetObjectProp(target, *info));
}

// The item shown for an ordinal, and the ordinal an item stands for (-1
// for none either way).
int ItemOfOrdinal(const TgEditorRow &R, int Ordinal)
{
    // Without Ordinals, an item index and its ordinal are the same number.
    if (R.Ordinals.empty())
        return Ordinal;
    const auto at = std::find(R.Ordinals.begin(), R.Ordinals.end(), Ordinal);
    return at == R.Ordinals.end() ? -1 : int(at - R.Ordinals.begin());
}

// Values alike as a row writes them and a property reads them: texts as
// texts, the others as numbers.
bool SameValue(const QVariant &A, const QVariant &B)
{
    // Numbers compare by value, so qlonglong 3 and double 3.0 count as the same.
    if (A.typeId() == QMetaType::QString || B.typeId() == QMetaType::QString)
        return A.toString() == B.toString();
    return A.toDouble() == B.toDouble();
}

int OrdinalOfItem(const TgEditorRow &R, int Item)
{
    // No selection (-1) stays -1, and an item past the end of Ordinals also gives -1, so nothing
    // is written.
    if (R.Ordinals.empty() || Item < 0)
        return Item;
    return Item < int(R.Ordinals.size()) ? R.Ordinals[size_t(Item)] : -1;
}

// The controls of a row that take its enabled state: the control and what
// stands beside an edit.
void SetRowEnabled(TComponent *Form, const TgEditorRow &R, bool Enabled)
{
    for (const QString &name : {R.Name, R.UpDown, R.Picker})
        if (!name.isEmpty())
            Found<TControl>(Form, name)->SetEnabled(Enabled);
}

} // namespace

void BindEditorRows(TComponent *Form, const std::vector<TgEditorRow> &Rows, const TNotifyEvent &Handler,
                    const std::function<void(TgEditorNameList, TComponent *)> &Fill)
{
    for (const TgEditorRow &r : Rows) {
        // Each kind hooks the handler to its own event: OnUpdate for edits, OnClick for check
        // boxes and OnChange for the rest. The drop-down fill copies Fill and the name list, so it
        // outlives this call.
        if (r.Path.isEmpty())
            continue;
        switch (r.Kind) {
        case ierEdit: Found<TgComponentEditorEdit>(Form, r.Name)->OnUpdate = Handler; break;
        case ierCheckBox: Found<TgComponentEditorCheckBox>(Form, r.Name)->OnClick = Handler; break;
        case ierComboIndex:
        case ierComboText: {
            auto *combo = Found<TgComponentEditorComboBox>(Form, r.Name);
            combo->OnChange = Handler;
            if (r.Names != ienlNone && r.FillOnDropDown)
                combo->OnDropDown = [Fill, names = r.Names](TObject *Sender) {
                    Fill(names, static_cast<TComponent *>(Sender));
                };
            break;
        }
        case ierRadioIndex: Found<TgComponentEditorRadioGroup>(Form, r.Name)->OnChange = Handler; break;
        case ierColor: Found<TgComponentEditorColorPicker>(Form, r.Name)->OnChange = Handler; break;
        case ierFont: Found<TgComponentEditorFontPicker>(Form, r.Name)->OnChange = Handler; break;
        default: break;
        }
    }
}

void FillEditorRows(TComponent *Form, const std::vector<TgEditorRow> &Rows, TObject *Object)
{
    for (const TgEditorRow &r : Rows) {
        if (!Counts(r, Object))
            continue;
        // An invalid value, from a path that does not resolve, leaves the control showing what it
        // had.
        const QVariant v = GetPropValue(Object, r.Path);
        switch (r.Kind) {
        case ierEdit: {
            if (!v.isValid())
                break;
            auto *edit = Found<TgComponentEditorEdit>(Form, r.Name);
            switch (edit->ValueKind()) {
            case ievkText: edit->SetAsString(v.toString()); break;
            case ievkInteger: edit->SetAsInteger(int(v.toLongLong())); break;
            case ievkFloat: edit->SetAsFloat(v.toDouble()); break;
            case ievkDateTime: edit->SetAsDateTime(v.toDouble()); break;
            }
            break;
        }
        case ierCheckBox:
            if (v.isValid())
                Found<TgComponentEditorCheckBox>(Form, r.Name)->SetAsBoolean(v.toLongLong() != 0);
            break;
        case ierComboIndex:
            if (v.isValid())
                Found<TgComponentEditorComboBox>(Form, r.Name)->SetAsInteger(ItemOfOrdinal(r, int(v.toLongLong())));
            break;
        case ierComboText: {
            if (!v.isValid())
                break;
            auto *combo = Found<TgComponentEditorComboBox>(Form, r.Name);
            if (r.Names == ienlNone) {
                combo->SetAsString(v.toString());
                break;
            }
            // A name combo selects the entry equal to the text, or nothing (-1) when the list does
            // not hold it, so it must be filled before this runs.
            int at = -1;
            for (int i = 0; i < combo->Items()->Count() && at < 0; ++i)
                if (combo->Items()->Get(i) == v.toString())
                    at = i;
            combo->SetAsInteger(at);
            break;
        }
        case ierRadioIndex:
            if (v.isValid())
                Found<TgComponentEditorRadioGroup>(Form, r.Name)->SetAsInteger(ItemOfOrdinal(r, int(v.toLongLong())));
            break;
        case ierColor:
            if (v.isValid())
                Found<TgComponentEditorColorPicker>(Form, r.Name)->SetColor(TColor(v.toLongLong()));
            break;
        case ierFont:
            if (TFont *font = FontProperty(Object, r.Path))
                Found<TgComponentEditorFontPicker>(Form, r.Name)->SetFont(font);
            break;
        default: break;
        }
        // The enabled state is recomputed on every fill, even when the value could not be read.
        if (r.Enabled)
            SetRowEnabled(Form, r, r.Enabled(Object));
    }
}

bool EditorWriteOutlived(TComponent *Form, TObject *Object, const std::function<void()> &Write)
{
    // Returns false when Write freed the form or the object. The object's guard runs inside the
    // form's guard; an object that is neither a plot object nor a control is written without a
    // guard and counts as staying.
    bool objectStays = true;
    const auto write = [&] {
        if (auto *object = dynamic_cast<TgPlotObject *>(Object))
            objectStays = object->Outlives(Write);
        else if (auto *control = dynamic_cast<TControl *>(Object))
            objectStays = control->Outlives(Write);
        else
            Write();
    };
    if (auto *form = dynamic_cast<TControl *>(Form))
        return form->Outlives(write) && objectStays;
    write();
    return objectStays;
}

bool ApplyEditorRows(TComponent *Form, const std::vector<TgEditorRow> &Rows, TObject *Object)
{
    // Every counted property is read before any write, so the later test compares against the
    // values the controls were filled from. Fonts are left out because they are written in place.
    std::vector<QVariant> before(Rows.size());
    for (size_t i = 0; i < Rows.size(); ++i)
        if (Counts(Rows[i], Object) && Rows[i].Kind != ierFont)
            before[i] = GetPropValue(Object, Rows[i].Path);
    // Paths written during this apply; once a path is written, later rows for it always write.
    std::set<QString> written;
    for (size_t i = 0; i < Rows.size(); ++i) {
        const TgEditorRow &r = Rows[i];
        if (!Counts(r, Object))
            continue;
        QVariant v;
        switch (r.Kind) {
        case ierEdit: {
            auto *edit = Found<TgComponentEditorEdit>(Form, r.Name);
            const QString text = edit->Text();
            // Invalid text, or an empty numeric edit, writes nothing and leaves the property
            // unchanged.
            if (!edit->TextIsValid(text) || (edit->ValueKind() != ievkText && text.trimmed().isEmpty()))
                break;
            switch (edit->ValueKind()) {
            case ievkText: v = text; break;
            case ievkInteger: v = qlonglong(edit->AsInteger()); break;
            case ievkFloat: v = edit->AsFloat(); break;
            case ievkDateTime: v = double(edit->AsDateTime()); break;
            }
            break;
        }
        case ierCheckBox: v = qlonglong(Found<TgComponentEditorCheckBox>(Form, r.Name)->AsBoolean()); break;
        case ierComboIndex:
        case ierComboText: {
            auto *combo = Found<TgComponentEditorComboBox>(Form, r.Name);
            if (r.Kind == ierComboText && r.Names == ienlNone)
                v = combo->AsString();
            else if (r.Kind == ierComboIndex) {
                if (const int ordinal = OrdinalOfItem(r, combo->AsInteger()); ordinal >= 0)
                    v = qlonglong(ordinal);
            } else if (combo->AsInteger() >= 0)
                v = combo->Items()->Get(combo->AsInteger());
            break;
        }
        case ierRadioIndex: {
            const int ordinal = OrdinalOfItem(r, Found<TgComponentEditorRadioGroup>(Form, r.Name)->AsInteger());
            if (ordinal >= 0)
                v = qlonglong(ordinal);
            break;
        }
        case ierColor: v = qlonglong(Found<TgComponentEditorColorPicker>(Form, r.Name)->Color()); break;
        case ierFont:
            if (TFont *font = FontProperty(Object, r.Path)) {
                TFont *chosen = Found<TgComponentEditorFontPicker>(Form, r.Name)->Font();
                // The font is changed in place through Assign, and v stays invalid, so the general
                // write below is skipped for this row.
                if (!EditorWriteOutlived(Form, Object, [font, chosen] { font->Assign(chosen); }))
                    return false;
            }
            break;
        default: break;
        }
        // A control that still shows what its property held before this
        // apply, while the setter of another property has moved it since (a
        // start pushed past the stop moves the stop), keeps the move.
        if (!v.isValid() || (before[i].isValid() && !written.count(r.Path) && SameValue(v, before[i]) &&
                             !SameValue(GetPropValue(Object, r.Path), before[i])))
            continue;
        // When the form or object is freed, the remaining rows are dropped and false tells the
        // caller to touch neither.
        if (!EditorWriteOutlived(Form, Object, [&] { SetPropValue(Object, r.Path, v); }))
            return false;
        written.insert(r.Path);
    }
    return true;
}

void SetEditorControlsEnabled(TComponent *Form, const QString &Prefix, bool Enabled)
{
    // Editor controls switch through their own Enable and Disable; any other control gets
    // SetEnabled.
    const auto toggle = [Enabled](auto *Control) {
        if (Enabled)
            Control->Enable();
        else
            Control->Disable();
    };
    const auto named = [&Prefix](const TComponent *C) {
        // The prefix matches regardless of case, so "Channel" matches "ChannelNameComboBox" and
        // "channelColor".
        return C && C->Name().startsWith(Prefix, Qt::CaseInsensitive);
    };
    for (int i = 0; i < Form->ComponentCount(); ++i) {
        TComponent *c = Form->Components(i);
        // An up-down or a picker goes with the edit it stands beside,
        // whatever its own name.
        const auto *upDown = dynamic_cast<TgUpDown *>(c);
        const auto *picker = dynamic_cast<TgComponentEditorValueConverterPicker *>(c);
        if (!named(c) && !(upDown && named(upDown->Associate())) && !(picker && named(picker->Associate())))
            continue;
        // Page controls, sheets and labels are never toggled, so a disabled page keeps its tabs
        // and captions usable.
        if (dynamic_cast<TPageControl *>(c) || dynamic_cast<TTabSheet *>(c) || dynamic_cast<TCustomLabel *>(c))
            continue;
        if (auto *combo = dynamic_cast<TgComponentEditorComboBox *>(c))
            toggle(combo);
        else if (auto *radio = dynamic_cast<TgComponentEditorRadioGroup *>(c))
            toggle(radio);
        else if (auto *edit = dynamic_cast<TgComponentEditorEdit *>(c))
            toggle(edit);
        else if (auto *check = dynamic_cast<TgComponentEditorCheckBox *>(c))
            toggle(check);
        else if (auto *color = dynamic_cast<TgComponentEditorColorPicker *>(c))
            toggle(color);
        else if (auto *font = dynamic_cast<TgComponentEditorFontPicker *>(c))
            toggle(font);
        else if (auto *upDown = dynamic_cast<TgUpDown *>(c))
            toggle(upDown);
        else if (auto *control = dynamic_cast<TControl *>(c))
            control->SetEnabled(Enabled);
    }
}
