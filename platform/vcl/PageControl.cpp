#include "PageControl.h"
#include "ControlsOutlive.h"

#include "ButtonFace.h"
#include "Exceptions.h"
#include "HandlerGuard.h"
#include "VirtualKeys.h"

#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>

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
    if (pageControl_)
        pageControl_->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl *Value)
{
    if (pageControl_ == Value)
        return;
    // Refused before anything changes: the page stays where it was.
    if (Value && ContainsControl(Value))
        throw EInvalidOperation(QStringLiteral("A control cannot be placed inside itself"));
    TPageControl *old = pageControl_;
    const TAliveHold page(aliveToken_), from(old ? old->aliveToken_ : nullptr), to(Value ? Value->aliveToken_ : nullptr);
    // The lists change first and reach no handler: whatever the handlers
    // below do, one page control at most lists the page.
    const bool wasActive = old && old->Unlist(this);
    pageControl_ = Value;
    if (Value)
        Value->pages_.push_back(this);
    // Hidden and moved, the page gives up the focus, and the page controls
    // realign their pages: a handler reached may free the page, either page
    // control, or move the page on.
    if (wasActive)
        page.OutlivesCall([this] { SetVisible(false); });
    if (page.Lives())
        FollowPageControl(page);
    if (from.Lives())
        old->SyncTabs();
    if (to.Lives())
        Value->SyncTabs();
}

void TTabSheet::FollowPageControl(const TAliveHold &Page)
{
    for (;;) {
        // Without a page control, the page leaves one that was its parent.
        TWinControl *parent = Parent();
        TWinControl *target = pageControl_ ? pageControl_ : dynamic_cast<TPageControl *>(parent) ? nullptr : parent;
        if (parent == target || !Page.OutlivesCall([this, target] { SetParent(target); }))
            return;
    }
}

int TTabSheet::PageIndex() const
{
    if (!pageControl_)
        return -1;
    const auto &pages = pageControl_->pages_;
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetTabVisible(bool Value)
{
    if (tabVisible_ == Value)
        return;
    tabVisible_ = Value;
    if (pageControl_)
        pageControl_->SyncTabs();
}

void TTabSheet::TextChanged()
{
    TCustomControl::TextChanged();
    if (pageControl_)
        pageControl_->SyncTabs();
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

TPageControl::~TPageControl()
{
    // The pages go with the other children; they need not leave one by one.
    for (TTabSheet *p : pages_)
        p->pageControl_ = nullptr;
    pages_.clear();
    activePage_ = nullptr;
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
    if (Page && Page->pageControl_ != this)
        return;
    if (Page == activePage_)
        return;
    TTabSheet *old = activePage_;
    activePage_ = Page;
    // A page shown or hidden moves the focus or the mouse, and a control's
    // handler there may free this control, or the old page: that one is
    // hidden only if it outlived the new one's showing.
    bool oldLives = old != nullptr;
    if (Page && !OutlivesWith(this, old, oldLives, [Page] { Page->SetVisible(true); }))
        return;
    if (oldLives && !Outlives([old] { old->SetVisible(false); }))
        return;
    SyncTabs();
}

bool TPageControl::Unlist(TTabSheet *Page)
{
    auto it = std::find(pages_.begin(), pages_.end(), Page);
    if (it == pages_.end())
        return false;
    pages_.erase(it);
    Page->pageControl_ = nullptr;
    if (activePage_ != Page)
        return false;
    activePage_ = nullptr;
    return true;
}

void TPageControl::RemovePage(TTabSheet *Page)
{
    bool pageLives = true;
    // Hidden, it gives up the focus: an OnExit may free it, or this control.
    if (Unlist(Page) && !OutlivesWith(this, Page, pageLives, [Page] { Page->SetVisible(false); }))
        return;
    if (pageLives && Page->Parent() == this)
        Page->SetParent(nullptr);
    SyncTabs();
}

// One tab per page, in page order, hidden where the page's tab is; the
// current tab is the active page's.
void TPageControl::SyncTabs()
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
    Realign(); // the row of tabs comes with the first page and goes with the last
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
        if (!alive.Lives() || p->pageControl_ != this)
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
