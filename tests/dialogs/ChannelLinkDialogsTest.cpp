/*
 * Drives the link-selection and copy dialogs against a host that records every call as a short
 * string. FakeLinks keeps one mask per channel (0-3 inputs, 4-11 outputs), where bit n is the n-th
 * channel of that channel's own side. Tests either compare the logged calls in order or look one
 * up with Called. Leaders reads the grid back so each close path can be checked: only Set stores
 * anything.
 */
#include "ChannelLinkHost.h"
#include "ComboBox.h"
#include "FakeDialogHost.h"
#include "RenderCheck.h"
#include "SkBmpButton.h"
#include "TfmCopy.h"
#include "TfmLinkSel.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Records the link calls; masks start as in the default model (every
// channel alone) and follow SetLinkMask.
struct FakeLinks : ChannelLinkHost {
    // Each channel starts as its own leader: input B (channel 1) and output 2 (channel 5) both
    // hold bit 1, value 2.
    std::array<int, 12> masks{1, 2, 4, 8, 1, 2, 4, 8, 16, 32, 64, 128};
    std::vector<std::string> calls;

    int GetLinkMask(int c) override { return masks[size_t(c)]; }
    // The stored mask is what later GetLinkMask calls return. The log reads "mask 0 3" when A
    // leads A and B (bits 0 and 1).
    void SetLinkMask(int c, int m) override
    {
        masks[size_t(c)] = m;
        calls.push_back("mask " + std::to_string(c) + " " + std::to_string(m));
    }
    void CopyChannel(int f, int t, bool r) override
    {
        calls.push_back("copy " + std::to_string(f) + " " + std::to_string(t) + (r ? " reload" : ""));
    }
    void ReloadAfterLinkChange() override { calls.push_back("reload"); }
    void SetLinkedMenuCaption(int l, int m) override
    {
        calls.push_back("caption " + std::to_string(l) + " " + std::to_string(m));
    }
    void RefreshLinkedShowButtons(int c, bool v) override
    {
        calls.push_back("show " + std::to_string(c) + (v ? " on" : " off"));
    }
    void ShowGainPage() override { calls.push_back("gain page"); }
    void SelectGeqInputA() override { calls.push_back("geq A"); }

    bool Called(const std::string &s) const { return std::find(calls.begin(), calls.end(), s) != calls.end(); }
};

struct LinkDialogTest : ::testing::Test {
    FakeDialogHost dialogs;
    FakeLinks links;
    // Built last because members are initialised in declaration order, so both hosts exist before
    // the form takes pointers to them.
    TfmLinkSel form{nullptr, &dialogs, &links};

    TSkBmpButton *B(const char *name) { return dynamic_cast<TSkBmpButton *>(form.FindComponent(name)); }
    void Press(const char *name)
    {
        // Puts the button down before running its click handler, so the handler finds it already
        // down.
        B(name)->SetDown(true);
        B(name)->Click();
    }
    // The grid's leader column of each row of a side.
    std::vector<int> Leaders(int side)
    {
        std::vector<int> out;
        // Row r holds columns 0..r: 4 rows for the inputs (side 0), 8 for the outputs. With one
        // button down per row this gives one leader per row, so {0, 0, 2, 3} means B follows A.
        for (int r = 0; r < (side ? 8 : 4); ++r)
            for (int c = 0; c <= r; ++c)
                if (form.Button(side, r, c)->Down())
                    out.push_back(c);
        return out;
    }
};

TEST_F(LinkDialogTest, StartsWithEveryChannelAloneAndItsNamedButtons)
{
    EXPECT_EQ(Leaders(0), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Leaders(1), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    for (const char *name : {"skbALinkInA", "skbDLinkInB", "skb8LinkOut8", "skb2LinkOut1", "bnSet", "bnExit"})
        EXPECT_NE(B(name), nullptr) << name;
    EXPECT_NE(form.FindComponent("skgLinlSelInD"), nullptr);
    EXPECT_NE(form.FindComponent("lbLinkSelOut8"), nullptr);
    EXPECT_EQ(B("skbDLinkInB")->Caption(), "InD");
    EXPECT_EQ(B("skbDLinkInB")->Tag(), 1);
}

TEST_F(LinkDialogTest, ARowThatJoinsAnEarlierLeaderCanLeadNoMore)
{
    Press("skbCLinkInB"); // C follows B
    Press("skbBLinkInA"); // B joins A: C stands alone again
    // Once B follows A, column B can no longer be chosen by the later rows C and D.
    EXPECT_FALSE(B("skbCLinkInB")->Enabled());
    EXPECT_FALSE(B("skbDLinkInB")->Enabled());
    EXPECT_TRUE(B("skbCLinkInC")->Down());
    EXPECT_EQ(Leaders(0), (std::vector<int>{0, 0, 2, 3}));
    Press("skbBLinkInB");
    EXPECT_TRUE(B("skbCLinkInB")->Enabled());
    EXPECT_TRUE(B("skbDLinkInB")->Enabled());
    EXPECT_EQ(form.isGridChanged, 1);
}

TEST_F(LinkDialogTest, SetStoresMasksCopiesNewMembersAndReloads)
{
    form.Show();
    Press("skbBLinkInA");
    Press("skb5LinkOut3");
    links.calls.clear();
    form.bnSetClick();
    // For each group the calls are: the leader's caption, a copy from leader to the new member,
    // the leader's mask, the member's cleared mask, and then one reload. Output 3 is index 2 and
    // output 5 is index 4, so their group mask is 0b10100 = 20.
    const std::vector<std::string> want = {
        "caption 0 1", "copy 0 1", "mask 0 3", "mask 1 0",
        "caption 6 8", "copy 6 8", "mask 6 20", "mask 8 0",
        "reload",
    };
    // The show-button updates fall at places the test does not fix, so only the leading calls are
    // compared exactly. After them, the last two calls must be the gain page and then input A.
    ASSERT_GE(links.calls.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(links.calls.begin(), links.calls.begin() + long(want.size())), want);
    EXPECT_TRUE(links.Called("show 1 off"));
    EXPECT_TRUE(links.Called("show 0 on"));
    EXPECT_EQ(links.calls[links.calls.size() - 2], "gain page");
    EXPECT_EQ(links.calls.back(), "geq A");
    EXPECT_FALSE(form.Visible());
}

TEST_F(LinkDialogTest, SetWithoutChangeOnlyClosesAndSelectsInputA)
{
    form.Show();
    form.bnSetClick();
    EXPECT_EQ(links.calls, (std::vector<std::string>{"geq A"}));
    EXPECT_FALSE(form.Visible());
}

TEST_F(LinkDialogTest, ExitPutsTheGridBackToTheModel)
{
    // Bits 0 and 2 of output 1's mask group outputs 1 and 3. Output 3 (channel 6) therefore leads
    // nothing.
    links.masks[4] = 0b101; // output 1 leads 1 and 3
    links.masks[6] = 0;
    for (int c = 0; c < 12; ++c)
        form.ShowChannelLinks(c, links.masks[size_t(c)]);
    EXPECT_EQ(Leaders(1), (std::vector<int>{0, 1, 0, 3, 4, 5, 6, 7}));
    form.Show(); // clears the changed mark
    EXPECT_EQ(form.isGridChanged, 0);
    Press("skb3LinkOut3");
    Press("skbBLinkInA");
    // Exit brings back the grid that was shown before the presses.
    form.bnExitClick();
    EXPECT_EQ(Leaders(1), (std::vector<int>{0, 1, 0, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Leaders(0), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(form.Visible());
}

// Closed in any way but Set (Exit, or the window system's close, which
// reaches Close), the dialog stores nothing and opens again on the model's
// groups: a choice in the last rows too, which leads no later row.
TEST_F(LinkDialogTest, ClosedWithoutSetItStoresNothingAndOpensOnTheModel)
{
    // The closing method is called through a member pointer, so one loop covers both Exit and
    // Close.
    const struct {
        const char *name;
        std::vector<const char *> presses;
        void (TfmLinkSel::*close)();
    } cases[] = {
        {"last rows, Exit", {"skbDLinkInC", "skb8LinkOut1"}, &TfmLinkSel::bnExitClick},
        {"last rows, the window's close", {"skbDLinkInA", "skb8LinkOut7"}, &TfmLinkSel::Close},
        {"middle rows, the window's close", {"skbCLinkInB", "skb2LinkOut1"}, &TfmLinkSel::Close},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        form.Show();
        for (const char *name : c.presses)
            Press(name);
        EXPECT_EQ(form.isGridChanged, 1);
        links.calls.clear();
        (form.*c.close)();
        EXPECT_FALSE(form.Visible());
        EXPECT_TRUE(links.calls.empty());
        form.Show();
        EXPECT_EQ(Leaders(0), (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(Leaders(1), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
        // Set on the reopened grid must store nothing, and only the input A selection may reach
        // the host.
        form.bnSetClick();
        EXPECT_EQ(links.calls, (std::vector<std::string>{"geq A"})) << "Set applied a cancelled link";
    }
}

TEST_F(LinkDialogTest, PublishesLeadersAndPairs)
{
    // Bits 0 and 3 put A with D, and D's own mask is cleared.
    links.masks[0] = 0b1001; // A leads A and D
    links.masks[3] = 0;
    for (int c = 0; c < 12; ++c)
        form.ShowChannelLinks(c, links.masks[size_t(c)]);
    links.calls.clear();
    // A leader publishes its own caption. The follower D gets no caption of its own, and its show
    // button is switched off.
    form.PublishLinkStates();
    EXPECT_TRUE(links.Called("show 3 off"));
    EXPECT_TRUE(links.Called("caption 0 0"));
    EXPECT_FALSE(links.Called("caption 3 3"));
    links.calls.clear();
    // Pairs name each leader with a member: 0 3 for A with D. A lone channel is paired with
    // itself, as 11 11 shows for output 8.
    form.PublishLinkPairs();
    EXPECT_TRUE(links.Called("caption 0 3"));
    EXPECT_TRUE(links.Called("caption 11 11"));
}

TEST_F(LinkDialogTest, ShowsCaptionedInBothLanguages)
{
    form.Show();
    EXPECT_EQ(form.Caption(), "SID_LINK_TITLE");
    EXPECT_EQ(form.bnSet->Caption(), "SID_SET");
    EXPECT_GT(DistinctColours(RenderForm(form, "fmLinkSel")), 3);
    form.Close();
}

struct CopyDialogTest : ::testing::Test {
    FakeDialogHost dialogs;
    FakeLinks links;
    TfmCopy form{nullptr, &dialogs, &links};
};

TEST_F(CopyDialogTest, CopiesWithinASideAndStaysOpen)
{
    form.Show();
    EXPECT_EQ(form.Caption(), "SID_COPY_TITLE");
    form.bnInChCopyClick(form.bnInChCopy); // A onto B at start
    form.cbOutSource->SetItemIndex(0);
    form.cbOutDestination->SetItemIndex(2);
    // One handler serves both sides, chosen by the button passed. Output combo indexes are shifted
    // by 4 into channel numbers, so 0 to 2 becomes "copy 4 6".
    form.bnInChCopyClick(form.bnOutChCopy);
    EXPECT_EQ(links.calls, (std::vector<std::string>{"copy 0 1 reload", "copy 4 6 reload"}));
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.cbInSource->Style(), csDropDownList);
    EXPECT_GT(DistinctColours(RenderForm(form, "fmCopy")), 3);
    form.bnExitClick();
    form.Show(); // the choices are kept
    EXPECT_EQ(form.cbOutDestination->ItemIndex(), 2);
    form.Close();
}

TEST_F(CopyDialogTest, NoChosenItemCopiesNothing)
{
    form.cbInDestination->SetItemIndex(-1);
    form.bnInChCopyClick(form.bnInChCopy);
    EXPECT_TRUE(links.calls.empty());
}

} // namespace
