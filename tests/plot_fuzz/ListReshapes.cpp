// The lists a run reshapes: pages moved between page controls, plain
// parents and none, by either call that moves one; pages of the run's own
// freed; the items of combo boxes and radio groups put, taken away and
// cleared.
#include "FuzzRun.h"

#include "ComboBox.h"
#include "ControlPlaces.h"
#include "Form.h"
#include "PageControl.h"
#include "RadioGroup.h"
#include "WinControl.h"

#include <QApplication>

#include <typeinfo>

bool TFuzzRun::HasLists() const
{
    return !ControlsOf<TTabSheet>().empty() || !ItemLists().empty();
}

std::vector<TControl *> TFuzzRun::ItemLists() const
{
    std::vector<TControl *> lists;
    for (TControl *c : Controls())
        if (dynamic_cast<TCustomComboBox *>(c) || dynamic_cast<TCustomRadioGroup *>(c))
            lists.push_back(c);
    return lists;
}

std::vector<TTabSheet *> TFuzzRun::OwnPages() const
{
    std::vector<TTabSheet *> pages;
    for (const QPointer<QWidget> &w : ownPages_)
        if (w)
            if (auto *page = dynamic_cast<TTabSheet *>(TWinControl::FindControl(w)))
                pages.push_back(page);
    return pages;
}

void TFuzzRun::AddPages()
{
    const std::vector<TCustomForm *> forms = ControlsOf<TCustomForm>();
    if (forms.empty() || !HasLists())
        return;
    TCustomForm *form = forms[size_t(PickList(int(forms.size())))];
    auto *pages = Place<TPageControl>(form, form, Rect(PickList(200), PickList(150), 160, 120));
    // A handler may free the page control: one reached as the focus leaves
    // an edit of a page that is freed or moved with the focus in it.
    siblings_.emplace_back(pages->Widget());
    for (const char *caption : {"Own one", "Own two"}) {
        auto *page = new TTabSheet(form);
        page->SetCaption(QString::fromLatin1(caption));
        page->SetPageControl(pages);
        Place<TEdit>(form, page, Rect(5, 5, 90, 29))->OnExit = [this](TObject *) { HandlerCalled(); };
        ownPages_.emplace_back(page->Widget());
    }
    pages->SetActivePageIndex(0);
}

void TFuzzRun::ReshapeAList()
{
    const std::vector<TTabSheet *> pages = ControlsOf<TTabSheet>(), own = OwnPages();
    const std::vector<TControl *> lists = ItemLists();
    switch (PickList(4)) {
    case 0:
    case 1:
        if (!pages.empty())
            MovePage(pages[size_t(PickList(int(pages.size())))]);
        break;
    case 2:
        // The last thing done with the page: a handler may go with it.
        if (!own.empty())
            delete own[size_t(PickList(int(own.size())))];
        break;
    case 3:
        if (!lists.empty())
            ChangeItems(lists[size_t(PickList(int(lists.size())))]);
        break;
    }
}

// To a page control, a plain windowed control or none, by SetPageControl
// or SetParent (a move into the page itself is refused, and ends the call).
void TFuzzRun::MovePage(TTabSheet *Page)
{
    // Page controls, forms, and the plain holders the scenes and the run place controls on.
    std::vector<TWinControl *> targets{nullptr};
    for (TControl *c : Controls()) {
        auto *w = dynamic_cast<TWinControl *>(c);
        if (w && (dynamic_cast<TPageControl *>(w) || dynamic_cast<TCustomForm *>(w) ||
                  typeid(*w) == typeid(TCustomControl)))
            targets.push_back(w);
    }
    TWinControl *target = targets[size_t(PickList(int(targets.size())))];
    auto *pages = dynamic_cast<TPageControl *>(target);
    if ((pages || !target) && PickList(2) == 0)
        Page->SetPageControl(pages);
    else
        Page->SetParent(target);
}

void TFuzzRun::ChangeItems(TControl *List)
{
    auto *combo = dynamic_cast<TCustomComboBox *>(List);
    TStrings *items = combo ? combo->Items() : static_cast<TCustomRadioGroup *>(List)->Items();
    const int count = items->Count();
    switch (PickList(4)) {
    case 0:
    case 1:
        // With a data word, as the styled combo box tells of those only.
        items->InsertObject(PickList(count + 1), QStringLiteral("put"), List);
        break;
    case 2:
        if (count > 0)
            items->Delete(PickList(count));
        break;
    case 3: items->Clear(); break;
    }
}
