#pragma once
#include "CustomControl.h"

#include <vector>

class QTabBar;
class TPageControl;

// One page of a page control: a container shown, filling the page
// control's display area, while it is the active page, hidden otherwise.
// Its Caption is the text of its tab. A page belongs to the page control
// that is its parent, and to no other, whichever call moves it
// (SetPageControl, SetParent, a handler reached on the way): it is listed
// there as it becomes the child and unlisted as it stops being one. It
// comes to a page control hidden, and leaves one hidden; its Visible is
// the page control's to set (ActivePage), not the program's.
class TTabSheet : public TCustomControl {
public:
    explicit TTabSheet(TComponent *AOwner);
    // Freed, the page leaves its page control reaching no handler: it gives
    // up no focus (its window goes with it), and nothing is laid out anew.
    ~TTabSheet() override;

    // The page control that is its parent; none when its parent is none.
    TPageControl *PageControl() const;
    // Moves the page to the end of Value's pages (SetParent(Value)); none
    // takes it out of its page control. Value inside the page raises
    // EInvalidOperation and changes nothing.
    void SetPageControl(TPageControl *Value);
    // Place among the page control's pages; -1 without one.
    int PageIndex() const;
    // A page whose tab is hidden can still be made the active page.
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool Value);

protected:
    void TextChanged() override;

private:
    friend class TPageControl;
    bool tabVisible_ = true;
};

// A row of tabs over a display area that shows one page (TTabSheet) at a
// time. Choosing a tab with the mouse, or Left and Right while the page
// control has the focus (to the neighbouring shown tab, no wrapping), makes
// its page active and fires OnChange; setting ActivePage or ActivePageIndex
// does not fire it.
class TPageControl : public TCustomControl {
public:
    explicit TPageControl(TComponent *AOwner);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet *Pages(int Index) const; // throws EListError out of range
    // The page shown; none shows no page.
    TTabSheet *ActivePage() const { return activePage_; }
    // A page of another page control is ignored.
    void SetActivePage(TTabSheet *Page);
    // -1 when no page is active; an index outside 0 .. PageCount - 1 leaves
    // no page active.
    int ActivePageIndex() const;
    void SetActivePageIndex(int Value);

    TNotifyEvent OnChange;

    void KeyDown(Word &Key, TShiftState Shift) override;

protected:
    // The display area: below the tabs, inside the frame.
    void AdjustClientRect(TRect &Rect) override;
    // The pages fill the display area; other children align as usual.
    void AlignControls(TControl *AControl, TRect &Rect) override;
    void Resize() override;
    void Paint() override;
    // A page that becomes a child is listed, last, and hidden; one that
    // stops being a child is unlisted (the active page: none is active
    // then) and hidden; one being freed is unlisted and its tab goes.
    void ControlChange(TControl *Control, bool Inserting) override;
    // Once a page came or went, the tabs follow and the pages are laid out
    // anew (not after a page's freeing, which reaches no handler).
    void ChildPlaced(TControl *Child) override;

private:
    friend class TTabSheet;
    void TabChosen(int Index);
    // The tabs follow the pages, then the pages are laid out (their OnResize
    // may free anything).
    void SyncTabs();
    // One tab per page, in page order, hidden where the page's tab is; the
    // current tab is the active page's. Reaches no handler.
    void SyncTabBar();
    void LayoutTabs();

    QTabBar *tabs_ = nullptr;
    std::vector<TTabSheet *> pages_;
    TTabSheet *activePage_ = nullptr;
    bool tabsDue_ = false;   // the pages changed since the tabs last followed
    bool pageFreed_ = false; // the last child gone was a page being freed
};
