#pragma once
// What page controls promise of their pages, read from the controls as they
// stand: a page is listed by the page control that is its parent and by no
// other, and names it; a page control shows its active page alone, and has
// a tab for each page.
#include "PageControl.h"

#include <QTabBar>

#include <string>
#include <vector>

// Each breach of that promise among the controls inside Root (Root too), as
// a line that names the page or page control.
inline std::vector<std::string> PageOwnerFaults(TWinControl *Root)
{
    std::vector<TControl *> all{Root};
    for (size_t i = 0; i < all.size(); ++i)
        if (auto *w = dynamic_cast<TWinControl *>(all[i]))
            for (int c = 0; c < w->ControlCount(); ++c)
                all.push_back(w->Controls(c));
    std::vector<std::string> faults;
    const auto name = [](TControl *C) { return "\"" + C->Caption().toStdString() + "\""; };
    for (TControl *c : all) {
        if (auto *page = dynamic_cast<TTabSheet *>(c)) {
            auto *parent = dynamic_cast<TPageControl *>(page->Parent());
            if (page->PageControl() != parent)
                faults.push_back("page " + name(page) + " names a page control that is not its parent");
            int listings = 0;
            for (TControl *o : all)
                if (auto *pages = dynamic_cast<TPageControl *>(o))
                    for (int i = 0; i < pages->PageCount(); ++i)
                        listings += pages->Pages(i) == page;
            if (listings != (parent ? 1 : 0))
                faults.push_back("page " + name(page) + " is listed " + std::to_string(listings) + " times");
        }
        auto *pages = dynamic_cast<TPageControl *>(c);
        if (!pages)
            continue;
        for (int i = 0; i < pages->PageCount(); ++i) {
            TTabSheet *page = pages->Pages(i);
            if (page->Parent() != pages)
                faults.push_back("page control " + name(pages) + " lists a page of another parent");
            else if (page->Visible() != (page == pages->ActivePage()))
                faults.push_back("page control " + name(pages) + (page->Visible() ? " shows " : " hides ") +
                                 (page->Visible() ? "page " : "its active page ") + name(page));
        }
        if (TTabSheet *active = pages->ActivePage(); active && active->PageControl() != pages)
            faults.push_back("page control " + name(pages) + " has an active page it does not list");
        if (const auto *tabs = pages->Widget()->findChild<QTabBar *>(); tabs && tabs->count() != pages->PageCount())
            faults.push_back("page control " + name(pages) + " has " + std::to_string(tabs->count()) + " tabs for " +
                             std::to_string(pages->PageCount()) + " pages");
    }
    return faults;
}
