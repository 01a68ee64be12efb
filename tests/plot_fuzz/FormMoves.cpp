// Forms moved between windows and controls: a shown form of the run's own
// placed by SetParent into a page (of the run's page control or any other)
// or given none, and the scene's windows given none, from handlers and as
// program calls. The choices come from a stream of their own, so that the
// other draws of a seed stay as they were.
#include "FuzzRun.h"

#include "ControlPlaces.h"
#include "Edit.h"
#include "Form.h"
#include "PageControl.h"
#include "WinControl.h"

void TFuzzRun::AddMovedForm()
{
    const std::vector<TCustomForm *> forms = ControlsOf<TCustomForm>();
    if (forms.empty())
        return;
    TCustomForm *holder = forms[size_t(PickForm(int(forms.size())))];
    // Placed, the pages may tell the scene's handlers (a mouse leaving a
    // control they now cover): those do nothing while the run builds, as
    // what it placed is read again at once.
    ++building_;
    TPageControl *pages = TwoPages(holder, holder);
    pages->SetBounds(PickForm(200), PickForm(150), 180, 130);
    siblings_.emplace_back(pages->Widget()); // a handler may free the pages the form is in

    auto *form = new TForm(nullptr);
    form->SetBounds(60 + PickForm(200), 60 + PickForm(150), 200, 120);
    auto *edit = Place<TEdit>(form, form, Rect(10, 10, 110, 34));
    --building_;
    // Leaving its window, the form loses the activation and its edit the focus.
    form->OnDeactivate = [this](TObject *) { HandlerCalled(); };
    edit->OnExit = [this](TObject *) { HandlerCalled(); };
    movedForm_ = form->Widget();
    form->Show();
    if (edit->CanFocus())
        edit->SetFocus();
}

bool TFuzzRun::MovesAForm()
{
    return PickForm(8) == 0;
}

TCustomForm *TFuzzRun::MovedForm() const
{
    // Not the control of a widget that outlived the form (a parent's).
    auto *form = dynamic_cast<TCustomForm *>(TWinControl::FindControl(movedForm_));
    return form && form->Widget() == movedForm_ ? form : nullptr;
}

void TFuzzRun::MoveAForm()
{
    TCustomForm *own = MovedForm();
    if (own && PickForm(3) != 0) {
        // Into any page (a move into a page inside the form is refused, and ends the call).
        const std::vector<TTabSheet *> pages = ControlsOf<TTabSheet>();
        const int pick = PickForm(int(pages.size()) + 1);
        own->SetParent(pick < int(pages.size()) ? pages[size_t(pick)] : nullptr);
        return;
    }
    // A window of the scene, whose release frees it where it stands, given no parent.
    std::vector<TCustomForm *> windows;
    for (TCustomForm *form : ControlsOf<TCustomForm>())
        if (!form->Parent())
            windows.push_back(form);
    if (!windows.empty())
        windows[size_t(PickForm(int(windows.size())))]->SetParent(nullptr);
}

void TFuzzRun::ReleaseMovedForm()
{
    // Placed in a page of the scene, it went with the scene.
    delete MovedForm();
}
