// Walks over a list whose steps may reach a handler that changes the list
// or frees what holds it: the walk goes on with what lives and is still
// listed, and touches nothing freed (the sanitizer stops the case there).
#include "ControlPlaces.h"
#include "Form.h"
#include "RadioButton.h"
#include "RadioGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// A button's OnResize takes the group's last items away as the group
// arranges its buttons anew: the arrangement stops there, and the buttons
// left are those of the items left, each placed inside the group.
TEST(ListWalk, ARadioGroupsItemsTakenAwayByAButtonsResizeAsItArrangesThem)
{
    TForm form(nullptr, CreateNew);
    auto *group = Place<TRadioGroup>(&form, &form, Rect(10, 10, 210, 170));
    group->Items()->SetText(QStringLiteral("one\ntwo\nthree\nfour"));
    bool changed = false;
    group->Buttons(0)->OnResize = [&](TObject *) {
        if (std::exchange(changed, true))
            return;
        while (group->Items()->Count() > 1)
            group->Items()->Delete(group->Items()->Count() - 1);
    };
    group->SetBounds(10, 10, 260, 220);
    EXPECT_TRUE(changed);
    ASSERT_NE(group->Buttons(0), nullptr);
    EXPECT_EQ(group->Buttons(1), nullptr);
    EXPECT_TRUE(group->ClientRect().Contains(group->Buttons(0)->BoundsRect().TopLeft()));
}

// A component whose Loaded runs a handler (as a splash screen shows, or a
// plot ends its update).
class TLoadedWithHandler : public TComponent {
public:
    using TComponent::TComponent;
    std::function<void()> OnLoaded;
    int Loads = 0;

protected:
    void Loaded() override
    {
        TComponent::Loaded();
        ++Loads;
        if (OnLoaded)
            std::exchange(OnLoaded, nullptr)();
    }
};

// The end of loading tells each component of the tree, the owner first;
// a handler reached there frees a component not told yet, or the owner of
// them all: the others are told, the freed ones are not.
TEST(ListWalk, ComponentsFreedByTheHandlerOfAnotherOnesLoaded)
{
    for (const bool ownerFreed : {false, true}) {
        SCOPED_TRACE(ownerFreed ? "the owner freed" : "a component freed");
        auto *owner = new TLoadedWithHandler(nullptr);
        auto *first = new TLoadedWithHandler(owner);
        auto *second = new TLoadedWithHandler(owner);
        auto *inner = new TLoadedWithHandler(second);
        auto *third = new TLoadedWithHandler(owner);
        owner->BeginLoading();
        first->OnLoaded = [&] {
            if (ownerFreed)
                delete std::exchange(owner, nullptr);
            else
                delete second; // and inner with it
        };
        owner->EndLoading();
        if (ownerFreed) {
            EXPECT_EQ(owner, nullptr);
            continue;
        }
        EXPECT_EQ(owner->Loads, 1);
        EXPECT_EQ(first->Loads, 1);
        EXPECT_EQ(third->Loads, 1);
        EXPECT_EQ(owner->ComponentCount(), 2);
        (void)inner;
        delete owner;
    }
}

} // namespace
