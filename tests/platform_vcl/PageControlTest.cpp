// The page control: one page shown at a time in the display area, the index
// rules, tabs that follow the pages, and the user's tab choice.
#include "Edit.h"
#include "Exceptions.h"
#include "Form.h"
#include "Panel.h"
#include "PageControl.h"
#include "PageOwners.h"
#include "TestInput.h"

#include <QApplication>
#include <QImage>
#include <QTabBar>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Pages : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr, CreateNew);
    TPageControl *pc = nullptr;
    TTabSheet *page[3] = {};
    void SetUp() override
    {
        form->SetBounds(0, 0, 300, 220);
        form->SetColor(clWhite);
        pc = new TPageControl(form.get());
        pc->SetParent(form.get());
        pc->SetBounds(10, 10, 240, 180);
        const TColor colours[] = {clRed, clLime, clBlue};
        const char *captions[] = {"&One", "Two", "Three"};
        for (int i = 0; i < 3; ++i) {
            page[i] = new TTabSheet(form.get());
            page[i]->SetPageControl(pc);
            page[i]->SetCaption(captions[i]);
            page[i]->SetColor(colours[i]);
        }
        form->Show();
    }
    QTabBar *Tabs() const { return pc->Widget()->findChild<QTabBar *>(); }
    // The colour in the middle of the page control's display area.
    QColor Shown()
    {
        const QImage img = form->PaintToImage();
        return QColor(img.pixel(10 + 120, 10 + 110));
    }
};

TEST_F(Pages, OnePageShowsAtATimeAndIndexesOutsideShowNone)
{
    EXPECT_EQ(pc->PageCount(), 3);
    EXPECT_EQ(pc->ActivePageIndex(), -1); // adding pages activates none
    EXPECT_EQ(pc->ActivePage(), nullptr);
    const QColor face = Shown();
    EXPECT_NE(face, QColor(Qt::red));

    struct Case {
        int set;
        int active;
        QColor shown;
    };
    const Case cases[] = {
        {1, 1, Qt::green}, {0, 0, Qt::red},  {2, 2, Qt::blue}, {3, -1, face},
        {1, 1, Qt::green}, {-1, -1, face}, {2, 2, Qt::blue}, {-7, -1, face},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.set);
        pc->SetActivePageIndex(c.set);
        EXPECT_EQ(pc->ActivePageIndex(), c.active);
        EXPECT_EQ(pc->ActivePage(), c.active < 0 ? nullptr : page[c.active]);
        EXPECT_EQ(Shown(), c.shown);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(page[i]->Visible(), i == c.active) << i;
    }

    // The page fills the display area below the tabs, inside the frame.
    pc->SetActivePageIndex(0);
    const int tabHeight = Tabs()->height();
    EXPECT_GT(tabHeight, 0);
    EXPECT_EQ(page[0]->BoundsRect(), TRect(4, tabHeight + 4, 236, 176));
    pc->SetBounds(10, 10, 200, 150); // follows a resize
    EXPECT_EQ(page[0]->BoundsRect(), TRect(4, tabHeight + 4, 196, 146));

    EXPECT_THROW(pc->Pages(3), EListError);
    EXPECT_THROW(pc->Pages(-1), EListError);
}

TEST_F(Pages, TabsFollowThePages)
{
    QTabBar *tabs = Tabs();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "&One");
    page[1]->SetCaption("Second");
    EXPECT_EQ(tabs->tabText(1), "Second");

    // A page with its tab hidden can still be shown.
    page[1]->SetTabVisible(false);
    EXPECT_FALSE(tabs->isTabVisible(1));
    pc->SetActivePage(page[1]);
    EXPECT_EQ(Shown(), QColor(Qt::green));

    // A page of another page control is not taken; a page that moves over
    // or is freed leaves its page control.
    auto *other = new TPageControl(form.get());
    other->SetParent(form.get());
    auto *foreign = new TTabSheet(form.get());
    foreign->SetPageControl(other);
    pc->SetActivePage(foreign);
    EXPECT_EQ(pc->ActivePage(), page[1]);
    page[1]->SetPageControl(other);
    EXPECT_EQ(pc->PageCount(), 2);
    EXPECT_EQ(pc->ActivePageIndex(), -1); // the active page went with it
    EXPECT_EQ(page[1]->PageIndex(), 1);
    EXPECT_EQ(page[1]->Parent(), other);
    EXPECT_EQ(page[2]->PageIndex(), 1);
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), "Three");
    delete page[0];
    EXPECT_EQ(pc->PageCount(), 1);
    EXPECT_EQ(pc->Pages(0), page[2]);
    EXPECT_EQ(page[2]->PageIndex(), 0);
    EXPECT_EQ(tabs->count(), 1);
}

TEST_F(Pages, ChoosingATabShowsItsPageAndTellsOnChange)
{
    int changes = 0;
    int indexSeen = -2;
    pc->OnChange = [&](TObject *) {
        ++changes;
        indexSeen = pc->ActivePageIndex();
    };
    pc->SetActivePageIndex(0);
    EXPECT_EQ(changes, 0); // the program's choice is not reported

    QTabBar *tabs = Tabs();
    Click(tabs, tabs->tabRect(2).center());
    EXPECT_EQ(pc->ActivePage(), page[2]);
    EXPECT_EQ(Shown(), QColor(Qt::blue));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(indexSeen, 2);
    Click(tabs, tabs->tabRect(2).center()); // the tab already chosen
    EXPECT_EQ(changes, 1);
    // The program's choice moves the tab too.
    pc->SetActivePageIndex(1);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(changes, 1);

    // Left and Right on the focused page control step over hidden tabs and
    // stop at the ends.
    page[1]->SetTabVisible(false);
    pc->SetActivePageIndex(0);
    QApplication::setActiveWindow(form->Widget());
    pc->SetFocus();
    const struct {
        int qtKey, active, changes;
    } steps[] = {{Qt::Key_Right, 2, 2}, {Qt::Key_Right, 2, 2}, {Qt::Key_Left, 0, 3}, {Qt::Key_Left, 0, 3}};
    for (const auto &s : steps) {
        Key(QApplication::focusWidget(), s.qtKey);
        EXPECT_EQ(pc->ActivePageIndex(), s.active);
        EXPECT_EQ(changes, s.changes);
        EXPECT_TRUE(pc->Focused());
    }
    QApplication::setActiveWindow(nullptr);
}

// A page is listed by one page control at most, the one that is its parent,
// however a handler reached on the way moves it again.
TEST_F(Pages, APageMovedWhileAnExitMovesItOnEndsOnOnePageControl)
{
    auto *b = new TPageControl(form.get());
    b->SetParent(form.get());
    auto *c = new TPageControl(form.get());
    c->SetParent(form.get());
    auto *edit = new TEdit(form.get());
    edit->SetParent(page[0]);
    pc->SetActivePage(page[0]);
    QApplication::setActiveWindow(form->Widget());
    edit->SetFocus();
    ASSERT_TRUE(edit->Focused());
    bool moved = false;
    edit->OnExit = [&](TObject *) {
        if (!std::exchange(moved, true))
            page[0]->SetPageControl(c);
    };
    page[0]->SetPageControl(b);
    EXPECT_TRUE(moved);
    const auto listedBy = [&](TTabSheet *Page) {
        std::vector<TPageControl *> by;
        for (TPageControl *p : {pc, b, c})
            for (int i = 0; i < p->PageCount(); ++i)
                if (p->Pages(i) == Page)
                    by.push_back(p);
        return by;
    };
    const std::vector<TPageControl *> by = listedBy(page[0]);
    ASSERT_EQ(by.size(), 1u);
    EXPECT_EQ(page[0]->PageControl(), by[0]);
    EXPECT_EQ(page[0]->Parent(), by[0]);
    EXPECT_EQ(pc->ActivePage(), nullptr);
    EXPECT_EQ(Tabs()->count(), 2);
    delete page[0];
    EXPECT_TRUE(listedBy(page[0]).empty());
    for (TPageControl *p : {pc, b, c})
        p->SetActivePageIndex(p->PageCount() - 1); // every page listed still lives
    QApplication::setActiveWindow(nullptr);
}

// The page controls inside Root keep their promise (PageOwners.h), and each
// page control on Root shows its active page's colour in the middle of its
// display area, or no page's.
void ExpectOneOwnerPerPageAndOnePageShown(TWinControl *Root)
{
    for (const std::string &fault : PageOwnerFaults(Root))
        ADD_FAILURE() << fault;
    const QImage shot = Root->PaintToImage();
    for (int c = 0; c < Root->ControlCount(); ++c) {
        auto *pages = dynamic_cast<TPageControl *>(Root->Controls(c));
        if (!pages)
            continue;
        const TPoint middle = pages->ClientToParent(TPoint(pages->Width() / 2, pages->Height() * 3 / 4));
        const std::string seen = QColor(shot.pixel(middle.X, middle.Y)).name().toStdString();
        const auto colour = [](TTabSheet *Page) { return ToQColor(Page->Color()).name().toStdString(); };
        for (int i = 0; i < pages->PageCount(); ++i) {
            if (pages->Pages(i) != pages->ActivePage()) {
                EXPECT_NE(seen, colour(pages->Pages(i))) << pages->Pages(i)->Caption().toStdString();
            }
        }
        if (pages->ActivePage()) {
            EXPECT_EQ(seen, colour(pages->ActivePage()));
        }
    }
}

// A page moves by SetPageControl or by SetParent, from a page control (the
// active page or another) or from a plain parent, to another page control,
// a plain parent or none: it ends on the page control that is its parent,
// listed there only, and arrives hidden; each page control shows its active
// page alone.
TEST(PageMoves, APageHasOneOwnerAndAPageControlShowsOnePageWhicheverCallMovesIt)
{
    enum Page { ActiveOfA, OtherOfA, ActiveOfB, Loose };
    enum Target { ToA, ToB, ToPanel, ToNone };
    struct Row {
        const char *name;
        Page page;
        bool byParent; // SetParent, else SetPageControl
        Target to;
    };
    const Row rows[] = {
        {"the active page to another page control", ActiveOfA, false, ToB},
        {"the active page to another page control by its parent", ActiveOfA, true, ToB},
        {"another page to another page control by its parent", OtherOfA, true, ToB},
        {"the active page taken off", ActiveOfA, false, ToNone},
        {"the active page taken off by its parent", ActiveOfA, true, ToNone},
        {"another page onto a panel by its parent", OtherOfA, true, ToPanel},
        {"the active page onto a panel by its parent", ActiveOfB, true, ToPanel},
        {"a shown loose page into a page control", Loose, false, ToA},
        {"a shown loose page into a page control by its parent", Loose, true, ToA},
        {"a shown loose page onto a panel by its parent", Loose, true, ToPanel},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        TForm form(nullptr, CreateNew);
        form.SetBounds(0, 0, 600, 300);
        form.SetColor(clWhite);
        const auto pagesAt = [&](int Left) {
            auto *p = new TPageControl(&form);
            p->SetParent(&form);
            p->SetBounds(Left, 10, 180, 160);
            return p;
        };
        TPageControl *a = pagesAt(10), *b = pagesAt(200);
        auto *panel = new TPanel(&form);
        panel->SetParent(&form);
        panel->SetBounds(390, 10, 200, 160);
        const auto page = [&](TWinControl *On, const char *Caption, TColor Colour) {
            auto *p = new TTabSheet(&form);
            p->SetCaption(QString::fromLatin1(Caption));
            p->SetColor(Colour);
            if (auto *pages = dynamic_cast<TPageControl *>(On)) {
                p->SetPageControl(pages);
            } else {
                p->SetParent(On);
                p->SetBounds(20, 180, 150, 100);
                p->Show();
            }
            return p;
        };
        TTabSheet *pages[] = {page(a, "A1", clRed), page(a, "A2", clLime), page(b, "B1", clBlue),
                              page(&form, "Loose", clFuchsia)};
        a->SetActivePage(pages[ActiveOfA]);
        b->SetActivePage(pages[ActiveOfB]);
        form.Show();
        ExpectOneOwnerPerPageAndOnePageShown(&form);

        TTabSheet *moved = pages[r.page];
        TWinControl *targets[] = {a, b, panel, nullptr};
        TWinControl *target = targets[r.to];
        if (r.byParent)
            moved->SetParent(target);
        else
            moved->SetPageControl(static_cast<TPageControl *>(target));
        EXPECT_EQ(moved->Parent(), target);
        EXPECT_EQ(moved->PageControl(), dynamic_cast<TPageControl *>(target));
        if (auto *to = dynamic_cast<TPageControl *>(target)) {
            EXPECT_EQ(to->Pages(to->PageCount() - 1), moved); // at the end of its pages
            EXPECT_FALSE(moved->Visible());
        }
        ExpectOneOwnerPerPageAndOnePageShown(&form);
        // The page moved in is shown as the others are: made the active page.
        if (auto *to = dynamic_cast<TPageControl *>(target)) {
            to->SetActivePage(moved);
            ExpectOneOwnerPerPageAndOnePageShown(&form);
        }
    }
}

// A move into a page control inside the page itself is refused before
// anything changes: the page stays on its page control, shown, with its tab.
TEST_F(Pages, ARefusedMoveLeavesThePageWhereItWas)
{
    pc->SetActivePage(page[1]);
    auto *inner = new TPageControl(form.get());
    inner->SetParent(page[1]);
    inner->SetBounds(0, 0, 20, 20);
    EXPECT_THROW(page[1]->SetPageControl(inner), EInvalidOperation);
    EXPECT_EQ(page[1]->PageControl(), pc);
    EXPECT_EQ(page[1]->Parent(), pc);
    EXPECT_EQ(page[1]->PageIndex(), 1);
    EXPECT_EQ(pc->PageCount(), 3);
    EXPECT_EQ(pc->ActivePage(), page[1]);
    EXPECT_EQ(inner->PageCount(), 0);
    EXPECT_EQ(Tabs()->count(), 3);
    EXPECT_EQ(Shown(), QColor(Qt::green));
}

} // namespace
