// The Layout tab of the plot editor: the layout viewer and its popup menu.
#include "Menus.h"
#include "PageControl.h"
#include "gComponentEditorListBox.h"
#include "gPlotAxis.h"
#include "gPlotDataView.h"
#include "gPlotEditorForm.h"
#include "gPlotLabel.h"
#include "gPlotLabelManager.h"
#include "gPlotLayoutViewer.h"
#include "gPlotLegend.h"
#include "gPlotMasterManager.h"
#include "gPlotTable.h"
#include "gPlotToolBar.h"
#include "gPlotXAxis.h"
#include "gPlotYAxis.h"

namespace {

// The tab that "Edit" opens for a layout object; false for other kinds.
bool EditKindOf(const TObject *Object, TgPlotEditorKind &Kind)
{
    // Returns false for a table or any other kind, and Kind is then left unset, so Edit does
    // nothing for that object and the caller reads Kind only after a true result.
    if (dynamic_cast<const TgPlotXAxis *>(Object))
        Kind = iekXAxis;
    else if (dynamic_cast<const TgPlotYAxis *>(Object))
        Kind = iekYAxis;
    else if (dynamic_cast<const TgPlotLegend *>(Object))
        Kind = iekLegend;
    else if (dynamic_cast<const TgPlotToolBar *>(Object))
        Kind = iekToolBar;
    else if (dynamic_cast<const TgPlotLabel *>(Object))
        Kind = iekLabel;
    else if (dynamic_cast<const TgPlotDataView *>(Object))
        Kind = iekDataView;
    else
        return false;
    return true;
}

} // namespace

void TgPlotEditorForm::BuildLayoutTab()
{
    // The viewer is owned by the form and fills the Layout sheet, so LayoutTabSheet and FMaster
    // must already be set when this runs; it draws from the master's layout manager and translates
    // through its translation manager.
    gPlotLayoutViewer = new TgPlotLayoutViewer(this);
    gPlotLayoutViewer->SetName(QStringLiteral("gPlotLayoutViewer"));
    gPlotLayoutViewer->SetParent(LayoutTabSheet);
    gPlotLayoutViewer->SetAlign(alClient);
    gPlotLayoutViewer->SetMaster(FMaster);
    gPlotLayoutViewer->SetLayoutManager(FMaster->LayoutManager());
    gPlotLayoutViewer->SetTranslationManager(FMaster->TranslationManager());
    // Any change made in the viewer refreshes every object tab, since moving or hiding a block
    // changes properties those tabs show.
    gPlotLayoutViewer->OnChange = [this](TObject *) { UpdateAll(); };
    gPlotLayoutViewer->OnMouseDown = [this](TObject *, TMouseButton, TShiftState, int X, int Y) {
        // Every press, not just a right one, records the block under the pointer, or null over
        // empty space, so the popup and its commands act on what was pressed last.
        FRightClickObject = gPlotLayoutViewer->GetMouseOverBlock(X, Y);
    };

    LayoutPopupMenu = new TPopupMenu(this);
    LayoutPopupMenu->SetName(QStringLiteral("LayoutPopupMenu"));
    // A named item gets a click handler routed to LayoutMenuClick; a null name makes an unnamed
    // "-" separator with no handler.
    const auto item = [this](const char *Name, const char *Caption) {
        auto *i = new TMenuItem(this);
        if (Name)
            i->SetName(QString::fromLatin1(Name));
        i->SetCaption(QString::fromLatin1(Caption));
        LayoutPopupMenu->Items()->Add(i);
        if (Name)
            i->OnClick = [this, i](TObject *) { LayoutMenuClick(i); };
        return i;
    };
    XYAxesReverseMenuItem = item("XYAxesReverseMenuItem", "XY-Axes Reverse");
    item(nullptr, "-");
    AddXAxisMenuItem = item("AddXAxisMenuItem", "Add X-Axis");
    AddYAxisMenuItem = item("AddYAxisMenuItem", "Add Y-Axis");
    AddLabelMenuItem = item("AddLabelMenuItem", "Add Label");
    item(nullptr, "-");
    DeleteMenuItem = item("DeleteMenuItem", "Delete");
    VisibleMenuItem = item("VisibleMenuItem", "Visible");
    EditMenuItem = item("EditMenuItem", "Edit");
    LayoutPopupMenu->OnPopup = [this](TObject *s) { LayoutPopupMenuPopup(s); };
    gPlotLayoutViewer->SetPopupMenu(LayoutPopupMenu);
}

void TgPlotEditorForm::LayoutPopupMenuPopup(TObject *)
{
    TgPlotLayoutObject *target = FRightClickObject;
    XYAxesReverseMenuItem->SetChecked(FMaster->XYAxesReverse());
    const TgPlotLabelManager *labels = FMaster->LabelManager();
    // The first label is the plot's title, so Delete stays disabled for it; axes, tables and other
    // labels can be deleted, and data views cannot be hidden.
    const bool firstLabel = labels && labels->Count() > 0 && labels->GetItem(0) == target;
    DeleteMenuItem->SetEnabled(target && (dynamic_cast<TgPlotAxis *>(target) || dynamic_cast<TgPlotTable *>(target) ||
                                          (dynamic_cast<TgPlotLabel *>(target) && !firstLabel)));
    VisibleMenuItem->SetEnabled(target && !dynamic_cast<TgPlotDataView *>(target));
    VisibleMenuItem->SetChecked(target && target->Visible());
    EditMenuItem->SetEnabled(target != nullptr);
}

void TgPlotEditorForm::LayoutMenuClick(TMenuItem *Item)
{
    // Every branch acts on the object that was under the pointer at the last press, even if the
    // viewer has changed since.
    TgPlotLayoutObject *target = FRightClickObject;
    // The plot's handlers may free the plot, and this editor with it.
    if (Item == XYAxesReverseMenuItem) {
        TgPlotMasterManager *master = FMaster;
        // The master is captured by value because the call may free this form; a false result
        // means the editor is gone, so no member may be touched after it.
        if (!Outlives([master] { master->SetXYAxesReverse(!master->XYAxesReverse()); }))
            return;
    } else if (Item == AddXAxisMenuItem || Item == AddYAxisMenuItem || Item == AddLabelMenuItem) {
        // -1: the insertion handler freed the plot, and this editor with it.
        const int added = Item == AddXAxisMenuItem   ? FMaster->AddXAxis()
                          : Item == AddYAxisMenuItem ? FMaster->AddYAxis()
                                                     : FMaster->AddLabel();
        if (added < 0)
            return;
    } else if (Item == DeleteMenuItem && target) {
        // The stored target is cleared before it is freed, so a form that survives keeps no
        // pointer to the freed object.
        FRightClickObject = nullptr;
        if (!Outlives([target] { target->Free(); }))
            return;
        UpdateAll();
    } else if (Item == VisibleMenuItem && target) {
        if (!Outlives([target] { target->SetVisible(!target->Visible()); }))
            return;
        UpdateAll();
    } else if (Item == EditMenuItem && target) {
        TgPlotEditorKind kind;
        if (EditKindOf(target, kind)) {
            ShowKindPage(kind);
            // The object's entry is selected in the kind's list before the refresh, so the tab is
            // filled from that object.
            ListBox(kind)->SetItemIndex(ListBox(kind)->Items()->IndexOfObject(target));
            UpdateKindEdit(kind);
        }
    }
    // This is reached only while the editor still exists, including when the click had no target
    // or Edit found no tab.
    gPlotLayoutViewer->Invalidate();
}
