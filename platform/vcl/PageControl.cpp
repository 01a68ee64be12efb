#include "PageControl.h"
#include "ControlsOutlive.h"

#include "ButtonFace.h"
#include "Exceptions.h"
#include "HandlerGuard.h"
#include "VirtualKeys.h"

#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>
#include <utility>

namespace {
// The frame round the display area and the margin inside it.
constexpr int kFrame = 2;
constexpr int kMargin = 2;
} // namespace

TTabSheet::TTabSheet(TComponent *AOwner) : TCustomControl(AOwner)
{
    SetVisible(false); // shown only as the active page
}

TTabSheet::~TTabSheet()
{
    // It leaves while it is still a page, which the page control lists it as.
    if (TPageControl *pages = PageControl()) {
        Destroying();
        pages->RemoveControl(this);
    }
}

TPageControl *TTabSheet::PageControl() const
{
    return dynamic_cast<TPageControl *>(Parent());
}

void TTabSheet::SetPageControl(TPageControl *Value)
{
    if (PageControl() != Value)
        SetParent(Value);
}

int TTabSheet::PageIndex() const
{
    TPageControl *pages = PageControl();
    if (!pages)
        return -1;
    return static_cast<int>(std::find(pages->pages_.begin(), pages->pages_.end(), this) - pages->pages_.begin());
}

void TTabSheet::SetTabVisible(bool Value)
{
    if (tabVisible_ == Value)
        return;
    tabVisible_ = Value;
    if (TPageControl *pages = PageControl())
        pages->SyncTabs();
}

void TTabSheet::TextChanged()
{
    TCustomControl::TextChanged();
    if (TPageControl *pages = PageControl())
        pages->SyncTabs();
}

TPageControl::TPageControl(TComponent *AOwner) : TCustomControl(AOwner)
{
    tabs_ = new QTabBar(Widget());
    tabs_->setDrawBase(false);
    tabs_->setUsesScrollButtons(true);
    QObject::connect(tabs_, &QTabBar::currentChanged, tabs_,
                     [this](int i) { GuardHandler("change", Name(), [this, i] { TabChosen(i); }); });
    SetTabStop(true);
    SetBounds(0, 0, 289, 193);
}

TTabSheet *TPageControl::Pages(int Index) const
{
    if (Index < 0 || Index >= PageCount())
        ThrowListIndexError(Index);
    return pages_[static_cast<size_t>(Index)];
}

int TPageControl::ActivePageIndex() const
{
    return activePage_ ? activePage_->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int Value)
{
    SetActivePage(Value >= 0 && Value < PageCount() ? pages_[static_cast<size_t>(Value)] : nullptr);
}

void TPageControl::SetActivePage(TTabSheet *Page)
{
    if (Page && Page->Parent() != this)
        return;
    if (Page == activePage_)
        return;
    TTabSheet *old = activePage_;
    activePage_ = Page;
    // A page shown or hidden moves the focus or the mouse, and a control's
    // handler there may free this control, or the old page, or move it
    // away: that one is hidden only if it outlived the new one's showing
    // and is still here.
    bool oldLives = old != nullptr;
    if (Page && !OutlivesWith(this, old, oldLives, [Page] { Page->SetVisible(true); }))
        return;
    if (oldLives && old->Parent() == this && !Outlives([old] { old->SetVisible(false); }))
        return;
    SyncTabs();
}

void TPageControl::ControlChange(TControl *Control, bool Inserting)
{
    TCustomControl::ControlChange(Control, Inserting);
    if (Inserting) {
        auto *page = dynamic_cast<TTabSheet *>(Control);
        if (!page)
            return;
        pages_.push_back(page);
        page->StoreVisible(false);
        tabsDue_ = true;
        return;
    }
    auto it = std::find(pages_.begin(), pages_.end(), Control);
    if (it == pages_.end())
        return;
    TTabSheet *page = *it;
    pages_.erase(it);
    if (activePage_ == page)
        activePage_ = nullptr;
    if (page->ComponentState().Contains(csDestroying)) {
        pageFreed_ = true;
        SyncTabBar();
        return;
    }
    page->StoreVisible(false);
    tabsDue_ = true;
}

void TPageControl::ChildPlaced(TControl *Child)
{
    TCustomControl::ChildPlaced(Child);
    // Child is not read: a handler reached as it came or went may have freed it.
    if (std::exchange(pageFreed_, false) || !tabsDue_)
        return;
    SyncTabs();
}

void TPageControl::SyncTabs()
{
    tabsDue_ = false;
    SyncTabBar();
    Realign(); // the row of tabs comes with the first page and goes with the last
}

void TPageControl::SyncTabBar()
{
    QSignalBlocker block(tabs_);
    while (tabs_->count() > PageCount())
        tabs_->removeTab(tabs_->count() - 1);
    while (tabs_->count() < PageCount())
        tabs_->addTab(QString());
    for (int i = 0; i < PageCount(); ++i) {
        tabs_->setTabText(i, pages_[static_cast<size_t>(i)]->Caption());
        tabs_->setTabVisible(i, pages_[static_cast<size_t>(i)]->TabVisible());
    }
    if (activePage_)
        tabs_->setCurrentIndex(activePage_->PageIndex());
    LayoutTabs();
}

void TPageControl::TabChosen(int Index)
{
    if (Index < 0 || Index >= PageCount() || pages_[static_cast<size_t>(Index)] == activePage_)
        return;
    if (!Outlives([&] { SetActivePage(pages_[static_cast<size_t>(Index)]); }))
        return;
    if (OnChange)
        OnChange(this);
}

void TPageControl::KeyDown(Word &Key, TShiftState Shift)
{
    if (!Outlives([&] { TCustomControl::KeyDown(Key, Shift); }))
        return; // OnKeyDown freed it
    if ((Key != VK_LEFT && Key != VK_RIGHT) || Shift.Contains(ssAlt))
        return;
    const int step = Key == VK_RIGHT ? 1 : -1;
    for (int i = ActivePageIndex() + step; i >= 0 && i < PageCount(); i += step) {
        if (pages_[static_cast<size_t>(i)]->TabVisible()) {
            Key = 0;
            TabChosen(i);
            return;
        }
    }
}

void TPageControl::AdjustClientRect(TRect &Rect)
{
    const int top = tabs_ && tabs_->count() > 0 ? tabs_->sizeHint().height() : 0;
    Rect = TRect(Rect.Left + kFrame + kMargin, Rect.Top + top + kFrame + kMargin, Rect.Right - kFrame - kMargin,
                 Rect.Bottom - kFrame - kMargin);
    Rect.Right = std::max(Rect.Right, Rect.Left);
    Rect.Bottom = std::max(Rect.Bottom, Rect.Top);
}

void TPageControl::AlignControls(TControl *AControl, TRect &Rect)
{
    // A page's OnResize may free another page, or this control, or move a
    // page away: each is asked by its token whether it lives and is still here.
    std::vector<std::pair<TTabSheet *, TAliveHold>> pages;
    for (TTabSheet *p : pages_)
        pages.emplace_back(p, TAliveHold(p->aliveToken_));
    for (const auto &[p, alive] : pages) {
        if (!alive.Lives() || p->Parent() != this)
            continue;
        if (!Outlives([&, p = p] { p->SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height()); }))
            return;
    }
    TCustomControl::AlignControls(AControl, Rect);
}

void TPageControl::Resize()
{
    LayoutTabs();
    TCustomControl::Resize();
}

void TPageControl::LayoutTabs()
{
    if (tabs_)
        tabs_->setGeometry(0, 0, ClientWidth(), tabs_->count() > 0 ? tabs_->sizeHint().height() : 0);
}

void TPageControl::Paint()
{
    TRect r = ClientRect();
    AdjustClientRect(r);
    r = TRect(r.Left - kMargin - kFrame, r.Top - kMargin - kFrame, r.Right + kMargin + kFrame,
              r.Bottom + kMargin + kFrame);
    DrawEdge(Canvas(), r, EDGE_RAISED, BF_RECT);
}
