// What a handler frees is told apart by its liveness, not by its address:
// a page control freed while a page moves in, a collection's new item
// freed and made again at the same address by OnUpdate, and a combo box
// item's object freed by OnDeleteItem while the handler moves the items.
#include "Collection.h"
#include "ControlPlaces.h"
#include "Form.h"
#include "SkComboBox.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace {

// A loose page holding the focus moves into a page control; the focus
// leaving it (OnExit) frees that page control. The move ends with the page
// on none, and the form goes on.
TEST(TellApartByToken, APageMovedIntoAPageControlItsExitFrees)
{
    TForm form(nullptr, CreateNew);
    form.SetBounds(0, 0, 400, 300);
    auto *pages = Place<TPageControl>(&form, &form, Rect(10, 10, 190, 190));
    auto *page = Place<TTabSheet>(&form, &form, Rect(200, 10, 390, 190));
    page->SetVisible(true);
    auto *edit = Place<TEdit>(&form, page, Rect(10, 10, 110, 34));
    form.Show();
    QApplication::setActiveWindow(form.Widget());
    edit->SetFocus();
    ASSERT_TRUE(edit->Focused());
    edit->OnExit = [&](TObject *) { delete std::exchange(pages, nullptr); };
    page->SetPageControl(pages);
    EXPECT_EQ(pages, nullptr);
    EXPECT_EQ(page->PageControl(), nullptr);
    EXPECT_EQ(page->Parent(), nullptr);
    form.PaintToImage();
    QApplication::setActiveWindow(nullptr);
}

// An item whose storage is one slot: the next one made takes the address of
// the one freed, as the heap often gives it.
class TSlotItem : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    static void *operator new(std::size_t Size)
    {
        EXPECT_LE(Size, sizeof(slot_));
        return slot_;
    }
    static void operator delete(void *) {}

private:
    alignas(std::max_align_t) static inline unsigned char slot_[256];
};

// OnUpdate of an Add or an Insert frees the new item and makes its own,
// which lands at the same address: the call answers none and leaves the
// handler's item where the handler put it, last.
TEST(TellApartByToken, ACollectionsNewItemFreedAndMadeAgainAtItsAddress)
{
    const std::pair<const char *, TCollectionItem *(*)(TCollection &)> calls[] = {
        {"Add", [](TCollection &C) { return C.Add(); }},
        {"Insert", [](TCollection &C) { return C.Insert(0); }},
    };
    for (const auto &[name, call] : calls) {
        SCOPED_TRACE(name);
        bool slot = false;
        TCollection list([&slot](TCollection *Into) -> TCollectionItem * {
            if (slot)
                return new TSlotItem(Into);
            return new TCollectionItem(Into);
        });
        TCollectionItem *first = list.Add();
        slot = true;
        TCollectionItem *theirs = nullptr;
        bool handled = false;
        list.OnUpdate = [&](TCollection *C, TCollectionItem *) {
            if (std::exchange(handled, true))
                return;
            delete C->Items(C->Count() - 1);
            theirs = new TSlotItem(C);
        };
        TCollectionItem *made = call(list);
        ASSERT_NE(theirs, nullptr);
        EXPECT_EQ(made, nullptr);
        ASSERT_EQ(list.Count(), 2);
        EXPECT_EQ(list.Items(0), first);
        EXPECT_EQ(list.Items(1), theirs);
        list.OnUpdate = nullptr;
    }
}

// OnDeleteItem frees each object it is told of, and the first time puts a
// new item first, so the item going moves down one: the list's clear goes
// on from there and must not tell of the freed object again.
TEST(TellApartByToken, AComboBoxItemsObjectFreedWhileItsHandlerMovesTheItems)
{
    TForm form(nullptr, CreateNew);
    auto *combo = Place<TSkComboBox>(&form, &form, Rect(10, 10, 150, 31));
    auto *a = new TObject, *b = new TObject;
    combo->AddObject(QStringLiteral("a"), a);
    combo->AddObject(QStringLiteral("b"), b);
    std::vector<TObject *> told;
    combo->OnDeleteItem = [&](TObject *, TObject *Data) {
        told.push_back(Data);
        delete Data;
        if (told.size() == 1)
            combo->Items()->Insert(0, QStringLiteral("new"));
    };
    combo->ClearItems();
    EXPECT_EQ(told, (std::vector<TObject *>{a, b}));
    EXPECT_EQ(combo->Count(), 0);
}

} // namespace
