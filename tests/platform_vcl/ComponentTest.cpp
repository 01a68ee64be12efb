/*
 * Checks the component model under the controls: ownership, names, notifications, the loading
 * bracket, Assign, string lists and collections. Probe subclasses TComponent to record each
 * Notification and Loaded call. It also clears its watched pointer when told that component is
 * being removed, which is the way a component drops references to one being freed. The tests build
 * small ownership trees, free members directly or by freeing their owner, and then check who heard
 * what. The TStrings and TCollection tests cover counting, case-insensitive lookup, sorted
 * insertion with duplicates, out-of-range errors and copying by Assign.
 */
#include "Collection.h"
#include "Component.h"
#include "Exceptions.h"
#include "Font.h"
#include "Strings.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Records notifications and Loaded calls.
class Probe : public TComponent {
public:
    using TComponent::TComponent;
    // Each notification received, in order, as component and operation.
    std::vector<std::pair<TComponent *, TOperation>> notes;
    // Pointer the probe holds; it goes null when the probe is told that component is being
    // removed.
    TComponent *watched = nullptr;
    int loaded = 0;
    // Whether csLoading was still set on entry to Loaded.
    bool loadingSeenInLoaded = false;

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        notes.push_back({AComponent, Operation});
        if (Operation == opRemove && AComponent == watched)
            watched = nullptr;
    }
    void Loaded() override
    {
        // Read before the base call, so it records the state that Loaded was entered with.
        loadingSeenInLoaded = ComponentState().Contains(csLoading);
        TComponent::Loaded();
        ++loaded;
    }
};

TEST(Component, FindComponentIgnoresCase)
{
    TComponent form(nullptr);
    auto *a = new TComponent(&form);
    // The stored names differ in case from the lookups, so the hits show that FindComponent
    // ignores case.
    a->SetName("lbGeqinA");
    auto *b = new TComponent(&form);
    b->SetName("lbGeqInB");
    EXPECT_EQ(form.FindComponent("lbGeqInA"), a);
    EXPECT_EQ(form.FindComponent("LBGEQINB"), b);
    EXPECT_EQ(form.FindComponent("lbGeqInC"), nullptr);
    EXPECT_EQ(form.FindComponent(""), nullptr);
    EXPECT_EQ(form.ComponentCount(), 2);
    EXPECT_EQ(b->ComponentIndex(), 1);
    EXPECT_EQ(b->Owner(), &form);
}

TEST(Component, NamesAreIdentifiersUniqueWithinTheOwner)
{
    TComponent form(nullptr);
    auto *a = new TComponent(&form);
    a->SetName("cvdGain1");
    auto *b = new TComponent(&form);
    // Duplicates within one owner are found ignoring case. Names may not start with a digit or
    // contain a space, and a refused SetName leaves the old name in place.
    EXPECT_THROW(b->SetName("CVDGAIN1"), EComponentError);
    EXPECT_THROW(b->SetName("1abc"), EComponentError);
    EXPECT_THROW(b->SetName("a b"), EComponentError);
    EXPECT_EQ(b->Name(), "");
    b->SetName("cvdGain2");
    EXPECT_EQ(b->Name(), "cvdGain2");
    TComponent other(nullptr);
    auto *c = new TComponent(&other);
    c->SetName("cvdGain1");
    // Inserting c into form would clash with a's name. The insert is refused and c keeps its old
    // owner.
    EXPECT_THROW(form.InsertComponent(c), EComponentError);
    EXPECT_EQ(c->Owner(), &other);
}

TEST(Component, OwnerFreesOwnedAndTellsFreeNotification)
{
    auto *form = new Probe(nullptr);
    auto *owned = new TComponent(form);
    Probe watcher(nullptr);
    watcher.watched = owned;
    // FreeNotification signs the watcher up to get opRemove when owned is freed, though the
    // watcher does not own it.
    owned->FreeNotification(&watcher);
    delete owned;
    EXPECT_EQ(watcher.watched, nullptr);
    ASSERT_FALSE(form->notes.empty());
    // The owner also hears of the removal and drops the component from its list.
    EXPECT_EQ(form->notes.back().second, opRemove);
    EXPECT_EQ(form->ComponentCount(), 0);

    // Freed by its owner: the watcher hears of it too; freeing the watcher
    // first unhooks it.
    auto *second = new TComponent(form);
    watcher.watched = second;
    second->FreeNotification(&watcher);
    {
        // early is signed up and then freed before second. Deleting form must then notify only the
        // watcher that is still alive.
        Probe early(nullptr);
        second->FreeNotification(&early);
    }
    delete form;
    EXPECT_EQ(watcher.watched, nullptr);
}

// An insert is told to the new owner only; a removal reaches every component
// the owner has, also those owned deeper down, so that no pointer outlives it.
TEST(Component, InsertsGoToTheOwnerAndRemovalsToAllItOwns)
{
    Probe form(nullptr);
    auto *sibling = new Probe(&form);
    auto *inner = new Probe(sibling);
    // Creating inner under sibling tells only sibling, its new owner.
    EXPECT_EQ(sibling->notes, (std::vector<std::pair<TComponent *, TOperation>>{{inner, opInsert}}));
    auto *added = new TComponent(&form);
    EXPECT_EQ(form.notes.back(), std::make_pair(added, opInsert));
    EXPECT_EQ(sibling->notes.size(), 1u) << "siblings hear of no insert";
    EXPECT_TRUE(inner->notes.empty());
    sibling->watched = added;
    inner->watched = added;
    // inner is two levels below form, yet it is told of added's removal and clears its pointer.
    delete added;
    EXPECT_EQ(sibling->watched, nullptr);
    EXPECT_EQ(inner->watched, nullptr);
    EXPECT_EQ(form.notes.back(), std::make_pair(added, opRemove));
}

TEST(Component, LoadingBracketCallsLoadedOnEveryComponent)
{
    Probe form(nullptr);
    // Components created inside the bracket take csLoading from their owner.
    form.BeginLoading();
    auto *a = new Probe(&form);
    auto *b = new Probe(&form);
    EXPECT_TRUE(a->ComponentState().Contains(csLoading));
    // EndLoading calls Loaded once on the owner and once on each owned component, and clears
    // csLoading afterwards.
    form.EndLoading();
    EXPECT_EQ(form.loaded, 1);
    EXPECT_EQ(a->loaded, 1);
    EXPECT_EQ(b->loaded, 1);
    EXPECT_TRUE(a->loadingSeenInLoaded);
    EXPECT_FALSE(a->ComponentState().Contains(csLoading));
}

TEST(Persistent, AssignBetweenUnrelatedClassesThrows)
{
    TFont f;
    TStringList s;
    // A font and a string list share no Assign path, so the call throws EConvertError.
    EXPECT_THROW(f.Assign(&s), EConvertError);
    TFont g;
    g.SetName("Verdana");
    f.Assign(&g);
    EXPECT_EQ(f.Name(), "Verdana");
}

TEST(Strings, ListBasics)
{
    TStringList l;
    int changes = 0;
    l.OnChange = [&](TObject *) { ++changes; };
    // CRLF, bare LF and a trailing CR all end lines. OnChange fires once for the whole text.
    l.SetText("one\r\ntwo\nthree=3\r");
    EXPECT_EQ(l.Count(), 3);
    EXPECT_EQ(changes, 1); // one change for the whole text
    // IndexOf and Values ignore case. Text rejoins the lines with CRLF and ends with one.
    EXPECT_EQ(l.IndexOf("TWO"), 1);
    EXPECT_EQ(l.Values("Three"), "3");
    EXPECT_EQ(l.Text(), "one\r\ntwo\r\nthree=3\r\n");
    EXPECT_THROW(l.Get(3), EListError);
    // Turning sorting on reorders in place, and a later "apple" lands at index 0.
    l.SetSorted(true);
    EXPECT_EQ(l[0], "one");
    EXPECT_EQ(l.Add("apple"), 0);
    EXPECT_EQ(l.Add("ONE"), 1); // duplicate ignored, index of the existing one
    EXPECT_EQ(l.Count(), 4);
    TStringList copy;
    copy.Assign(&l);
    EXPECT_TRUE(copy.Equals(&l));
}

// AddStrings adds the lines (with their objects) the source has when it is
// called, once each: a list given itself doubles.
TEST(Strings, AddStringsOfItselfAddsItsLinesOnce)
{
    TStringList l;
    l.SetText("a\nb");
    l.PutObject(1, &l);
    // The source is read as it stands when the call starts, so the lines added during the call are
    // not read again.
    l.AddStrings(&l);
    EXPECT_EQ(l.Text(), "a\r\nb\r\na\r\nb\r\n");
    EXPECT_EQ(l.GetObject(3), &l);
}

// A sorted list that accepts duplicates places an entry before the entries
// whose key equals its own, so the one added last among equals comes first.
TEST(Strings, SortedDuplicatesGoBeforeEqualKeys)
{
    struct Row {
        const char *name;
        std::vector<const char *> keys; // added in this order; entry i is object i
        std::vector<int> order;         // resulting list, by entry number
    };
    // Trace of the second row: keys 002050(0), 001000(1), 002050(2), 003000(3), 002050(4). Each
    // later 002050 goes before the earlier equals, which gives 1, 4, 2, 0, 3.
    const Row rows[] = {
        {"all keys equal: newest first", {"", "", ""}, {2, 1, 0}},
        {"equal keys among others", {"002050", "001000", "002050", "003000", "002050"}, {1, 4, 2, 0, 3}},
        {"equal ignoring case", {"b", "B", "a"}, {2, 1, 0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TStringList l;
        l.SetSorted(true);
        l.SetDuplicates(dupAccept);
        // Each entry carries its own object, so entries with equal keys can be told apart by
        // GetObject.
        std::vector<std::unique_ptr<TStringList>> objects;
        for (const char *key : row.keys) {
            objects.push_back(std::make_unique<TStringList>());
            l.AddObject(QString::fromLatin1(key), objects.back().get());
        }
        ASSERT_EQ(l.Count(), int(row.order.size()));
        for (int i = 0; i < l.Count(); ++i)
            EXPECT_EQ(l.GetObject(i), objects[size_t(row.order[size_t(i)])].get()) << "position " << i;
    }
    TStringList strict;
    strict.SetSorted(true);
    // dupError rejects a key equal to an existing one ignoring case, and the list is left
    // unchanged.
    strict.SetDuplicates(dupError);
    strict.Add("x");
    EXPECT_THROW(strict.Add("X"), EListError);
    EXPECT_EQ(strict.Count(), 1);
}

// A collection item with one int. Assign copies it from another Item and hands any other source to
// the base class.
class Item : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    int value = 0;
    void Assign(TPersistent *Source) override
    {
        if (auto *o = dynamic_cast<Item *>(Source)) {
            value = o->value;
            return;
        }
        TCollectionItem::Assign(Source);
    }
};

TEST(Collection, AddDeleteAndAssign)
{
    // The collection is given a factory, and Add and Insert create their items through it.
    TCollection c([](TCollection *owner) { return new Item(owner); });
    auto *a = static_cast<Item *>(c.Add());
    a->value = 1;
    // Insert(0) puts b first, which moves a to index 1.
    auto *b = static_cast<Item *>(c.Insert(0));
    b->value = 2;
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Items(0), b);
    EXPECT_EQ(a->Index(), 1);
    TCollection d([](TCollection *owner) { return new Item(owner); });
    // d is filled with items from its own factory. Their values can only come across through
    // Item::Assign, so value 2 proves it ran.
    d.Assign(&c);
    ASSERT_EQ(d.Count(), 2);
    EXPECT_EQ(static_cast<Item *>(d.Items(0))->value, 2);
    // Deleting an item directly takes it out of its collection.
    delete b;
    EXPECT_EQ(c.Count(), 1);
    EXPECT_THROW(c.Items(1), EListError);
}

} // namespace
