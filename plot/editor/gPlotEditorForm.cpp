/*
 * A dialog that edits a plot and its objects, one top-level tab per kind after the Control and
 * Layout tabs. The constructor creates the sheets, then each object kind's list panel and the rows
 * from EditorTabBody, merged into FTabs by kind. Selecting a list entry makes UpdateKindEdit fill
 * the rows from that object; a row change makes ApplyKind write them back and refresh by the
 * kind's AfterApply rule. The master calls the list entry, rename and removal methods to keep the
 * lists and name combos in step. Writes, removals, additions and closing are wrapped so the code
 * stops when a handler frees the plot and the editor with it.
 */
#include "gPlotEditorForm.h"

#include "Label.h"
#include "PageControl.h"
#include "Panel.h"
#include "TypInfo.h"
#include "gComponentEditorButton.h"
#include "gComponentEditorComboBox.h"
#include "gComponentEditorListBox.h"
#include "gComponentEditorPageControl.h"
#include "gComponentEditorValueConverterPicker.h"
#include "gFormTranslation.h"
#include "gPlotChannelManager.h"
#include "gPlotComponent.h"
#include "gPlotEditorTabs.h"
#include "gPlotLayoutObject.h"
#include "gPlotMasterManager.h"
#include "gPlotTranslationManager.h"
#include "gPlotXAxisManager.h"
#include "gPlotYAxisManager.h"

#include <algorithm>
#include <exception>

namespace {

// The top-level tabs in their order; the object tabs by kind.
struct MainTab {
    // The tab caption, translated like the other form texts.
    const char *Caption;
    // Component name of the sheet; KindSheet finds the object tabs by the Sheet in
    // EditorKindFrame, so the two names must match.
    const char *Sheet;
    int Kind; // -1: the Control or the Layout tab
};

// Sheets are created in this order, so page index 0 is the Control tab.
const MainTab kMainTabs[] = {
    {"Control", "GeneralTabSheet", -1},        {"Layout", "LayoutTabSheet", -1},
    {"Channels", "ChannelsTabSheet", iekChannel}, {"Cursors", "DataCursorTabSheet", iekDataCursor},
    {"Limits", "LimitTabSheet", iekLimit},       {"Labels", "LabelsTabSheet", iekLabel},
    {"X-Axes", "XAxesTabSheet", iekXAxis},       {"Y-Axes", "YAxesTabSheet", iekYAxis},
    {"Legend", "LegendTabSheet", iekLegend},     {"Tables", "TablesTabSheet", iekTable},
    {"ToolBar", "ToolBarTabSheet", iekToolBar},  {"Data View", "DataViewTabSheet", iekDataView},
};

// The page controls whose page the master remembers, by TgPlotEditorPageControl.
const char *const kRememberedPageControls[] = {
    "PageControl",     "ControlPageControl", "ChannelPageControl", "XAxisPageControl",
    "XAxisLabelsPageControl", "YAxisPageControl", "YAxisLabelsPageControl", "DataCursorPageControl",
    "LimitPageControl", "LabelPageControl", "LegendPageControl", "TablePageControl",
    "DataViewPageControl", "DataViewGridLinesCustomPageControl",
};

// UpdateAll's order.
constexpr TgPlotEditorKind kUpdateOrder[] = {iekToolBar, iekLegend,     iekXAxis, iekYAxis, iekChannel,
                                             iekDataView, iekDataCursor, iekLimit, iekLabel, iekTable};

// Wide enough for the twelve tabs in one row in the toolkit's font.
constexpr int kClientWidth = 760, kClientHeight = 320;
// The list is 122 wide (130 - 8); the Add and Remove buttons span 4 to 63 and 67 to 126, inside
// the panel.
constexpr int kListPanelWidth = 130;

// The kinds whose names fill the lists, and the lists each kind's rename
// keeps in step.
bool ListOfKind(TgEditorNameList List, TgPlotEditorKind Kind)
{
    // Both the plain list and the "All" list of a kind show that kind's names; any other kind
    // feeds no name list.
    switch (Kind) {
    case iekXAxis: return List == ienlXAxis || List == ienlXAxisAll;
    case iekYAxis: return List == ienlYAxis || List == ienlYAxisAll;
    case iekChannel: return List == ienlChannel || List == ienlChannelAll;
    default: return false;
    }
}

// Selects the first exact match; with no match, at stays -1, which clears the combo's selection.
void SelectEntry(TgComponentEditorComboBox *Combo, const QString &Text)
{
    int at = -1;
    for (int i = 0; i < Combo->Items()->Count() && at < 0; ++i)
        if (Combo->Items()->Get(i) == Text)
            at = i;
    Combo->SetAsInteger(at);
}

} // namespace

// The master's alive token is taken here, so the destructor can tell whether the master is gone;
// FPlotComponent is null when APlot is not a plot component.
TgPlotEditorForm::TgPlotEditorForm(TgPlotMasterManager *AMaster, TComponent *APlot)
    : TgCustomEditorForm(nullptr), FMaster(AMaster), FMasterAlive(AMaster ? AMaster->AliveToken() : nullptr),
      FPlotComponent(dynamic_cast<TgPlotComponent *>(APlot))
{
    if (FPlotComponent)
        FPlotWidget = FPlotComponent->Widget();
    SetName(QStringLiteral("PlotEditorForm"));
    SetCaption(QStringLiteral("Plot"));
    SetBorderStyle(bsDialog);
    // Every edit is written at once, so there is nothing to cancel: the
    // close box is the way out, and Escape closes the editor as it does.
    SetEscapeCloses(true);
    SetAutoScroll(false);
    SetClientWidth(kClientWidth);
    SetClientHeight(kClientHeight);

    PageControl = new TgComponentEditorPageControl(this);
    PageControl->SetName(QStringLiteral("PageControl"));
    PageControl->SetParent(this);
    // A window shrunk to a small screen scrolls the pages, which keep their size.
    PageControl->SetConstraints({kClientWidth, kClientHeight, 0, 0});
    PageControl->SetAlign(alClient);
    // The pages here are empty; BuildObjectTabs adds the list panels and rows later.
    for (const MainTab &t : kMainTabs) {
        auto *sheet = new TTabSheet(this);
        sheet->SetName(QString::fromLatin1(t.Sheet));
        sheet->SetPageControl(PageControl);
        sheet->SetCaption(QString::fromLatin1(t.Caption));
    }
    // Looked up by the names in kMainTabs after the loop has created them.
    GeneralTabSheet = static_cast<TTabSheet *>(FindComponent(QStringLiteral("GeneralTabSheet")));
    LayoutTabSheet = static_cast<TTabSheet *>(FindComponent(QStringLiteral("LayoutTabSheet")));
    BuildControlTab();
    BuildLayoutTab();
    BuildObjectTabs();
    PageControl->SetActivePageIndex(0);
    // A stay-on-top editor shows what changed in the plot meanwhile.
    OnActivate = [this](TObject *) {
        if (FormStyle() == fsStayOnTop && !FIsClosing)
            UpdateAll();
    };
}

// The plot's OnAfterCloseEditor runs only while the master is alive, a plot widget is recorded,
// and the plot is not being destroyed.
TgPlotEditorForm::~TgPlotEditorForm()
{
    // Freed after its closing, the editor may outlive the plot (its master
    // goes with the plot).
    if (FMasterAlive && *FMasterAlive && FPlotWidget && FPlotComponent &&
        !FPlotComponent->ComponentState().Contains(csDestroying) && FPlotComponent->OnAfterCloseEditor)
        FPlotComponent->OnAfterCloseEditor(this);
}

// Reaches only the pickers that exist at the call; the factory calls it after the constructor has
// built every tab.
void TgPlotEditorForm::SetFormTranslationMethod(const std::function<void(TCustomForm *)> &Value)
{
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto *picker = dynamic_cast<TgComponentEditorValueConverterPicker *>(Components(i)))
            picker->TranslationMethod = Value;
}

// --- object tabs --------------------------------------------------------------

void TgPlotEditorForm::BuildObjectTabs()
{
    // Each FTabs index is a kind, so k is cast to the kind it holds.
    for (int k = 0; k < int(FTabs.size()); ++k) {
        const auto kind = static_cast<TgPlotEditorKind>(k);
        const TgEditorKindFrame &frame = EditorKindFrame(kind);
        const QString prefix = QString::fromLatin1(frame.Prefix);
        TTabSheet *sheet = KindSheet(kind);
        auto *panel = new TPanel(this);
        panel->SetName(QStringLiteral("g%1ListPanel").arg(prefix));
        panel->SetParent(sheet);
        panel->SetCaption(QString());
        panel->SetBevelOuter(bvNone);
        panel->SetParentColor(true);
        panel->SetWidth(kListPanelWidth);
        panel->SetAlign(alLeft);
        // A hidden panel still holds its list box, so ListBox and SelectedObject work for kinds
        // that show no list.
        panel->SetVisible(frame.ListShown);

        auto *list = new TgComponentEditorListBox(this);
        list->SetName(QString::fromLatin1(frame.ListBox));
        list->SetParent(panel);
        // The list is 244 high (320 - 76), so the buttons below it start at y 254 (4 + 244 + 6).
        list->SetBounds(4, 4, kListPanelWidth - 8, kClientHeight - 76);
        list->OnClick = [this, kind](TObject *) { ListClick(kind); };
        // Entries are added with empty text, so each paint reads the name and color from the
        // object itself; a rename shows once the list is invalidated.
        list->OnGetData = [this, kind](TObject *, int Index, bool &DrawColorBox, TColor &AColor, QString &AText) {
            const char *colorPath = EditorKindFrame(kind).ColorPath;
            TObject *object = ListBox(kind)->Items()->GetObject(Index);
            // Kinds with no color path, and empty entries, draw no color box.
            DrawColorBox = colorPath && object;
            if (!object)
                return;
            AText = GetPropValue(object, QStringLiteral("Name")).toString();
            if (DrawColorBox)
                AColor = TColor(GetPropValue(object, QString::fromLatin1(colorPath)).toLongLong());
        };
        // A kind with an Add button is taken to name a Remove button too; both go below the list.
        if (frame.AddButton) {
            auto *add = new TgComponentEditorButton(this);
            add->SetName(QString::fromLatin1(frame.AddButton));
            add->SetParent(panel);
            add->SetCaption(QStringLiteral("Add"));
            add->SetBounds(4, list->Top() + list->Height() + 6, 59, 25);
            add->OnClick = [this, kind](TObject *) { AddClick(kind); };
            auto *remove = new TgComponentEditorButton(this);
            remove->SetName(QString::fromLatin1(frame.RemoveButton));
            remove->SetParent(panel);
            remove->SetCaption(QStringLiteral("Remove"));
            remove->SetBounds(67, add->Top(), 59, 25);
            remove->OnClick = [this, kind](TObject *) { RemoveClick(kind); };
        }
        AddToTab(kind, EditorTabBody(kind));
    }
}

namespace {

// Joins two hooks: if either is empty the other is returned as it is; otherwise the result calls
// First, then Then, with the same arguments.
template <class F>
F Chained(const F &First, const F &Then)
{
    if (!First || !Then)
        return First ? First : Then;
    return [First, Then](auto &&...Args) {
        First(Args...);
        Then(Args...);
    };
}

} // namespace

void TgPlotEditorForm::AddToTab(TgPlotEditorKind Kind, const TgEditorTabBody &Body)
{
    // Every row change of this body applies the whole kind through ApplyKind, and its name combos
    // are filled by FillNameCombo.
    BuildEditorTab(this, Body);
    BindEditorRows(
        this, Body.Rows, [this, Kind](TObject *) { ApplyKind(Kind); },
        [this](TgEditorNameList List, TComponent *Combo) { FillNameCombo(List, Combo); });
    // A kind's entry gathers every body added for it; the chained hooks run the earlier bodies'
    // hooks first.
    TgEditorTabBody &tab = FTabs[Kind];
    tab.Frames.insert(tab.Frames.end(), Body.Frames.begin(), Body.Frames.end());
    tab.Rows.insert(tab.Rows.end(), Body.Rows.begin(), Body.Rows.end());
    tab.Wire = Chained(tab.Wire, Body.Wire);
    tab.Refreshing = Chained(tab.Refreshing, Body.Refreshing);
    tab.BeforeFill = Chained(tab.BeforeFill, Body.BeforeFill);
    tab.AfterFill = Chained(tab.AfterFill, Body.AfterFill);
    tab.AfterApply = Chained(tab.AfterApply, Body.AfterApply);
    // Only this body's Wire runs here, so the wiring of bodies added before is not repeated.
    if (Body.Wire)
        Body.Wire(*this);
}

TgComponentEditorListBox *TgPlotEditorForm::ListBox(TgPlotEditorKind Kind) const
{
    return static_cast<TgComponentEditorListBox *>(FindComponent(QString::fromLatin1(EditorKindFrame(Kind).ListBox)));
}

// An index outside the list, such as -1 when nothing is selected, gives null.
TObject *TgPlotEditorForm::SelectedObject(TgPlotEditorKind Kind) const
{
    TgComponentEditorListBox *list = ListBox(Kind);
    const int i = list->ItemIndex();
    TObject *object = i >= 0 && i < list->Items()->Count() ? list->Items()->GetObject(i) : nullptr;
    // An object whose removal is under way (its entry goes when the removal
    // reaches the editor) is shown and written no more.
    const auto *plotObject = dynamic_cast<const TgPlotObject *>(object);
    return plotObject && plotObject->Removing() ? nullptr : object;
}

TTabSheet *TgPlotEditorForm::KindSheet(TgPlotEditorKind Kind) const
{
    return static_cast<TTabSheet *>(FindComponent(QString::fromLatin1(EditorKindFrame(Kind).Sheet)));
}

// Refreshes only the kinds in kUpdateOrder, in that order.
void TgPlotEditorForm::UpdateAll()
{
    for (TgPlotEditorKind kind : kUpdateOrder)
        UpdateKindEdit(kind);
}

void TgPlotEditorForm::FillNameCombos(TgPlotEditorKind Kind)
{
    for (const TgEditorRow &r : FTabs[Kind].Rows)
        if (r.Names != ienlNone)
            FillNameCombo(r.Names, FindComponent(r.Name));
}

// Refreshing runs even with no selected object, so it gets a null object in that case.
void TgPlotEditorForm::UpdateKindEdit(TgPlotEditorKind Kind)
{
    const TgEditorKindFrame &frame = EditorKindFrame(Kind);
    const TgEditorTabBody &tab = FTabs[Kind];
    const QString prefix = QString::fromLatin1(frame.Prefix);
    TObject *object = SelectedObject(Kind);
    if (tab.Refreshing)
        tab.Refreshing(*this, object);
    // Name combos are filled before the object check unless the kind asks to fill them after its
    // page controls are enabled.
    if (!frame.FillAfterEnable)
        FillNameCombos(Kind);
    // With nothing selected, the kind's page controls are disabled and the rows keep whatever they
    // showed.
    if (!object) {
        DisablePageControls(prefix);
        return;
    }
    EnablePageControls(prefix);
    if (frame.FillAfterEnable)
        FillNameCombos(Kind);
    if (tab.BeforeFill)
        tab.BeforeFill(*this, object);
    // AfterFill runs after the rows are filled, so it can override what a row shows, as the Data
    // View's "<All>" combos do.
    FillEditorRows(this, tab.Rows, object);
    if (tab.AfterFill)
        tab.AfterFill(*this, object);
    if (frame.RepaintList)
        ListBox(Kind)->Invalidate();
}

// Writes every row of the kind's tab to its selected object; with nothing selected, nothing is
// written.
void TgPlotEditorForm::ApplyKind(TgPlotEditorKind Kind)
{
    TObject *object = SelectedObject(Kind);
    if (!object)
        return;
    const TgEditorTabBody &tab = FTabs[Kind];
    // A setter's handler may free the object, or the plot and this editor
    // with it: the apply ends there (the removal of the object refreshed
    // the tab already).
    bool written = false;
    std::exception_ptr refused;
    // The exception is caught inside the Outlives call, so it can still report whether the editor
    // survived before the exception is rethrown.
    const bool stays = Outlives([&] {
        try {
            written = ApplyEditorRows(this, tab.Rows, object) &&
                      (!tab.AfterApply || EditorWriteOutlived(this, object, [&] { tab.AfterApply(*this, object); }));
        } catch (...) {
            refused = std::current_exception();
        }
    });
    // The refresh runs only when the editor survived the write; the exception is then passed on.
    if (refused) {
        // A value the object refused: the tab shows the object as it is.
        if (stays)
            UpdateKindEdit(Kind);
        std::rethrow_exception(refused);
    }
    // Nothing more happens when a row write failed or a hook reported the object or the editor
    // gone.
    if (!written)
        return;
    // ieaUpdateAll refreshes every kind in kUpdateOrder; ieaOwnTab refreshes this kind and
    // repaints its list, whose names and colors are drawn from the objects.
    switch (EditorKindFrame(Kind).AfterApply) {
    case ieaUpdateAll: UpdateAll(); break;
    case ieaOwnTab:
        UpdateKindEdit(Kind);
        ListBox(Kind)->Invalidate();
        break;
    }
}

void TgPlotEditorForm::ListClick(TgPlotEditorKind Kind)
{
    UpdateKindEdit(Kind);
}

// Through a member pointer in the kind's frame, the master adds the object and its list entry;
// FMaster is dereferenced without a check.
void TgPlotEditorForm::AddClick(TgPlotEditorKind Kind)
{
    // The master appends the new object's entry to the list; -1: the
    // insertion handler freed the plot, and this editor with it.
    if ((FMaster->*EditorKindFrame(Kind).Add)() < 0)
        return;
    // The new entry is the list's last one, so selecting the last entry selects the new object.
    ListBox(Kind)->SelectLast();
    UpdateKindEdit(Kind);
}

// Deletes the selected entry's object through the list; the refresh runs only if the editor
// outlives the removal.
void TgPlotEditorForm::RemoveClick(TgPlotEditorKind Kind)
{
    // A removal handler may free the plot, and this editor with it.
    if (!Outlives([&] { ListBox(Kind)->DeleteSelectedObject(); }))
        return;
    // Channels name their axes.
    if (Kind == iekXAxis || Kind == iekYAxis)
        UpdateChannelEdit();
    UpdateKindEdit(Kind);
}

// --- name lists -----------------------------------------------------------------

void TgPlotEditorForm::FillNameCombo(TgEditorNameList List, TComponent *Combo)
{
    // Anything other than an X- or Y-axis list is filled from the channel manager; with no
    // manager, the combo keeps its items.
    auto *combo = dynamic_cast<TgComponentEditorComboBox *>(Combo);
    if (!combo || List == ienlNone)
        return;
    const TgPlotObjectManagerCustom *manager = List == ienlXAxis || List == ienlXAxisAll ? FMaster->XAxisManager()
                                               : List == ienlYAxis || List == ienlYAxisAll
                                                   ? static_cast<const TgPlotObjectManagerCustom *>(FMaster->YAxisManager())
                                                   : FMaster->ChannelManager();
    if (!manager)
        return;
    // Uses the master's translation manager when there is one; otherwise the text is shown as it
    // is.
    const auto translated = [this](const char *Text) {
        const QString text = QString::fromLatin1(Text);
        return FMaster->TranslationManager() ? FMaster->TranslationManager()->FindReplacement(text) : text;
    };
    // The combo's text is kept so it can be selected again after the refill; a name no longer in
    // the list leaves the combo with no selection.
    const QString remembered = combo->AsString();
    combo->Items()->BeginUpdate();
    combo->Items()->Clear();
    // For X-axes "X1" and "X2" in an ienlXAxisAll list, the entries are "<None>", "X1", "X2",
    // "<All>", so "<All>" is at index 3, the last.
    combo->Items()->Add(translated(List == ienlChannelAll ? "<All>" : "<None>"));
    for (int i = 0; i < manager->Count(); ++i)
        combo->Items()->Add(manager->GetItem(i)->Name());
    if (List == ienlXAxisAll || List == ienlYAxisAll)
        combo->Items()->Add(translated("<All>"));
    combo->Items()->EndUpdate();
    SelectEntry(combo, remembered);
}

// Refills only the name combos of this kind that show OldName, then selects NewName in them.
void TgPlotEditorForm::FollowRename(TgPlotEditorKind Kind, const QString &OldName, const QString &NewName)
{
    for (const TgEditorTabBody &tab : FTabs)
        for (const TgEditorRow &r : tab.Rows) {
            if (!ListOfKind(r.Names, Kind))
                continue;
            auto *combo = dynamic_cast<TgComponentEditorComboBox *>(FindComponent(r.Name));
            if (!combo || combo->AsString() != OldName)
                continue;
            FillNameCombo(r.Names, combo);
            SelectEntry(combo, NewName);
        }
    // A name given elsewhere shows in the tab's name edit at once: the tab's
    // next apply would otherwise write the old name back.
    if (TObject *selected = SelectedObject(Kind)) {
        std::vector<TgEditorRow> names;
        for (const TgEditorRow &r : FTabs[Kind].Rows)
            if (r.Path == QLatin1String("Name"))
                names.push_back(r);
        // Only the Name rows are filled, so the tab's other rows keep what they show.
        FillEditorRows(this, names, selected);
    }
}

// --- the master's side ------------------------------------------------------------

void TgPlotEditorForm::SetPlotComponent(TComponent *Plot)
{
    FPlotComponent = dynamic_cast<TgPlotComponent *>(Plot);
    FPlotWidget = FPlotComponent ? FPlotComponent->Widget() : nullptr;
}

// Added with empty text; OnGetData supplies the name when the entry is drawn.
void TgPlotEditorForm::AddListEntry(TgPlotEditorKind Kind, TgPlotObject *Object)
{
    ListBox(Kind)->Items()->AddObject(QString(), Object);
}

void TgPlotEditorForm::SelectListEntry(TgPlotEditorKind Kind, int Index)
{
    ListBox(Kind)->SetItemIndex(Index);
}

// FRightClickObject is cleared before the entry goes, so it does not keep pointing at the removed
// object.
void TgPlotEditorForm::DeleteListEntry(TgPlotEditorKind Kind, TgPlotObject *Object)
{
    if (static_cast<TObject *>(FRightClickObject) == Object)
        FRightClickObject = nullptr;
    ListBox(Kind)->DeleteObjectIndex(Object);
}

// Refreshes the removed kind's own tab and every tab that has a name list of that kind, so their
// combos drop the removed name.
void TgPlotEditorForm::FollowRemoval(TgPlotEditorKind Kind)
{
    for (int k = 0; k < int(FTabs.size()); ++k) {
        const auto kind = static_cast<TgPlotEditorKind>(k);
        const std::vector<TgEditorRow> &rows = FTabs[k].Rows;
        if (kind == Kind ||
            std::any_of(rows.begin(), rows.end(), [Kind](const TgEditorRow &R) { return ListOfKind(R.Names, Kind); }))
            UpdateKindEdit(kind);
    }
}

int TgPlotEditorForm::ListEntryCount(TgPlotEditorKind Kind) const
{
    return ListBox(Kind)->Items()->Count();
}

void TgPlotEditorForm::ShowKindPage(TgPlotEditorKind Kind)
{
    PageControl->SetActivePage(KindSheet(Kind));
}

// Control indexes kRememberedPageControls, so the enum order must match the array; a control not
// found gives 0 pages.
int TgPlotEditorForm::PageCount(TgPlotEditorPageControl Control) const
{
    auto *pages = dynamic_cast<TPageControl *>(FindComponent(QString::fromLatin1(kRememberedPageControls[Control])));
    return pages ? pages->PageCount() : 0;
}

// A page control not found gives -1.
int TgPlotEditorForm::ActivePageIndex(TgPlotEditorPageControl Control) const
{
    auto *pages = dynamic_cast<TPageControl *>(FindComponent(QString::fromLatin1(kRememberedPageControls[Control])));
    return pages ? pages->ActivePageIndex() : -1;
}

// A page control not found is left alone.
void TgPlotEditorForm::SetActivePageIndex(TgPlotEditorPageControl Control, int Index)
{
    if (auto *pages =
            dynamic_cast<TPageControl *>(FindComponent(QString::fromLatin1(kRememberedPageControls[Control]))))
        pages->SetActivePageIndex(Index);
}

void TgPlotEditorForm::SetChannelButtonsVisible(bool Value)
{
    for (const char *name : {"gChannelAddButton", "ChannelRemoveButton"})
        static_cast<TControl *>(FindComponent(QString::fromLatin1(name)))->SetVisible(Value);
}

void TgPlotEditorForm::CenterOnScreen()
{
    SetPosition(poScreenCenter);
}

// Only the stay-on-top editor is shown modeless, and only that one refreshes when it is activated
// again.
void TgPlotEditorForm::Show(bool StayOnTop)
{
    if (StayOnTop) {
        SetFormStyle(fsStayOnTop);
        TCustomForm::Show();
    } else {
        ShowModal();
    }
}

void TgPlotEditorForm::Translate(const std::function<QString(const QString &)> &Translate)
{
    TranslateFormTexts(this, Translate);
}

// FIsClosing is set before the base close so that OnActivate skips refreshing; OnClosed runs only
// if the editor outlived its own close.
void TgPlotEditorForm::DoClose(TCloseAction &Action)
{
    FIsClosing = true;
    if (!Outlives([&] { TgCustomEditorForm::DoClose(Action); }))
        return; // OnClose freed the editor
    if (OnClosed)
        OnClosed();
}

// --- the factory --------------------------------------------------------------------

TgPlotEditorFactory PlotEditorFactory()
{
    // Each editor gets a translation method that forwards its pickers' forms to the master
    // captured here.
    return [](TgPlotMasterManager *Master, TComponent *Plot) -> IgPlotEditor * {
        auto *form = new TgPlotEditorForm(Master, Plot);
        form->SetFormTranslationMethod([Master](TCustomForm *Form) { Master->TranslateForm(Form); });
        return form;
    };
}
