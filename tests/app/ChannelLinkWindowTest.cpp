#include <QApplication>
#include <gtest/gtest.h>

#include "AllSentArrived.h"
#include "CM_MCS_CMD.h"
#include "ComboBox.h"
#include "EditorWindows.h"
#include "FirstUpload.h"
#include "LCmd.h"
#include "LMainLink.h"
#include "LUnitControl.h"
#include "MainDialogs.h"
#include "Menus.h"
#include "OfflineUserInput.h"
#include "PumpEvents.h"
#include "SimFrontEnd.h"
#include "SkBmpButton.h"
#include "SmTrackBar.h"
#include "TfmCopy.h"
#include "TfmLinkSel.h"
#include "TfmMain.h"
#include "UserInput.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Link groups written as each channel's leader, inputs A to D then outputs 1
// to 8: "ABCC12335678" has input D follow C and output 4 follow output 3.
// The same form says whose settings each channel holds.
int Leader(const std::string &Groups, int Channel)
{
    const char mark = Groups[size_t(Channel)];
    return Channel < 4 ? mark - 'A' : 4 + mark - '1';
}
int SideFirst(int Channel) { return Channel < 4 ? 0 : 4; }
int SideSize(int Channel) { return Channel < 4 ? 4 : 8; }
char Mark(int Channel) { return char(Channel < 4 ? 'A' + Channel : '1' + Channel - 4); }

// A leader's mask names its group; a member's is 0.
int MaskOf(const std::string &Groups, int Channel)
{
    int mask = 0;
    for (int m = SideFirst(Channel); m < SideFirst(Channel) + SideSize(Channel); ++m)
        if (Leader(Groups, m) == Channel)
            mask |= 1 << (m - SideFirst(Channel));
    return mask;
}

// A gain of its own for every channel: it tells whose settings a channel holds.
uint16_t OwnGain(int Channel) { return uint16_t(100 + 13 * Channel); }

template <typename F> auto OnChannel(ParameterImage &Image, int Channel, F f)
{
    return Channel < 4 ? f(Image.inputs[Channel]) : f(Image.outputs[Channel - 4]);
}

// Image with these groups and every channel's own gain.
ParameterImage Grouped(ParameterImage Image, const std::string &Groups)
{
    for (int c = 0; c < 12; ++c)
        OnChannel(Image, c, [&](auto &r) {
            r.linkMask = uint16_t(MaskOf(Groups, c));
            r.gain = OwnGain(c);
        });
    return Image;
}

// Every channel's mask is the one of Groups, and its gain the own gain of the
// channel that Settings names for it.
void ExpectHolds(ParameterImage Image, const std::string &Groups, const std::string &Settings)
{
    for (int c = 0; c < 12; ++c) {
        SCOPED_TRACE(std::string(c < 4 ? "input " : "output ") + Mark(c));
        EXPECT_EQ(OnChannel(Image, c, [](auto &r) { return int(r.linkMask); }), MaskOf(Groups, c));
        EXPECT_EQ(OnChannel(Image, c, [](auto &r) { return int(r.gain); }), OwnGain(Leader(Settings, c)));
    }
}

// The program's windows against the simulated device over loopback TCP, or
// offline (a port nothing listens on).
class ChannelLinkWindowTest : public testing::Test {
protected:
    void Create(uint16_t port)
    {
        TfmMain::connectOption = {true, "127.0.0.1", port};
        CreateEditorWindows();
    }
    void CreateOffline()
    {
        uint16_t dead;
        {
            SimTcp probe;
            dead = probe.Port();
        }
        Create(dead);
    }
    void TearDown() override
    {
        DestroyEditorWindows();
        TfmMain::connectOption = {};
    }
    // Online, with the first upload ended (the model shows the device's image),
    // its closing poll received, so that frames cleared now are the test's, and
    // the connect window gone, as a user finds the menu once it lets them reach it.
    bool GoOnline(SimTcp &sim)
    {
        fmMain->Show();
        LMainLink &link = fmMain->MainLink();
        return PumpUntil(
            [&] {
                return FirstUploadEnded(link) && UploadClosingPollArrived(sim) && SameImage(sim) &&
                       !QApplication::activeModalWidget();
            },
            30000);
    }
    // Codes of the frames the device received, with their payloads.
    static std::vector<LCmd> Received(SimTcp &sim)
    {
        std::vector<LCmd> out;
        for (const ByteVector &f : sim.Frames())
            out.emplace_back(f, 1);
        return out;
    }
    static bool SameImage(SimTcp &sim)
    {
        const ParameterImage device = sim.WithSim([](SimProcessor &s) { return s.image; });
        const auto mine = fmMain->Model().GetImage().ToBytes(), theirs = device.ToBytes();
        return std::equal(mine.begin() + 2, mine.end(), theirs.begin() + 2);
    }
    TfmLinkSel *LinkSel() { return fmMain->Dialogs()->fmLinkSel; }
    TfmCopy *Copy() { return fmMain->Dialogs()->fmCopy; }
    void Press(const char *name)
    {
        auto *b = dynamic_cast<TSkBmpButton *>(LinkSel()->FindComponent(name));
        ASSERT_NE(b, nullptr) << name;
        b->SetDown(true);
        b->Click();
    }
    QString Caption(const char *name) { return fmMain->FindControl(name)->Caption(); }

    // The groups the dialog's grid shows (each row's down button).
    std::string Shown()
    {
        std::string groups;
        for (int c = 0; c < 12; ++c) {
            const int side = c < 4 ? 0 : 1, row = c - SideFirst(c);
            for (int col = 0; col <= row; ++col)
                if (LinkSel()->Button(side, row, col)->Down())
                    groups += Mark(SideFirst(c) + col);
        }
        return groups;
    }
    // The link dialog opened through the menu bar.
    void OpenLinkDialog()
    {
        ASSERT_TRUE(UserInput::ChooseMenu(fmMain->MainMenu->Bar(), fmMain->Link));
        ASSERT_TRUE(PumpUntil([this] { return LinkSel()->Visible(); }));
        UserInput::Render();
    }
    // A click where the dialog shows the button.
    void ClickGrid(const char *name)
    {
        auto *b = dynamic_cast<TControl *>(LinkSel()->FindComponent(name));
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(UserInput::Click(b)) << name;
        UserInput::Render();
    }
    // Row by row from the top, a click on the button of the row's leader in
    // Groups where the row shows another.
    void ClickTo(const std::string &Groups)
    {
        for (int c = 0; c < 12; ++c) {
            const int side = c < 4 ? 0 : 1, row = c - SideFirst(c), col = Leader(Groups, c) - SideFirst(c);
            TSkBmpButton *b = LinkSel()->Button(side, row, col);
            if (b->Down())
                continue;
            ASSERT_TRUE(UserInput::Click(b)) << c;
            UserInput::Render();
        }
    }
    void ClickSet()
    {
        ASSERT_TRUE(UserInput::Click(LinkSel()->bnSet));
        ASSERT_TRUE(PumpUntil([this] { return !LinkSel()->Visible(); }));
        UserInput::Render();
    }
};

// Set queues the copy and mask frames; the upload that reloads the pages
// starts only after the device answered all of them, and ends with the
// model equal to the device's image.
TEST_F(ChannelLinkWindowTest, OnlineSetSendsCopyMasksThenPollAndUploadsAfterAll)
{
    SimTcp sim;
    sim.WithSim([](SimProcessor &s) {
        s.image.inputs[0].gain = 123;
        s.image.inputs[0].delay = 960;
        return 0;
    });
    Create(sim.Port());
    ASSERT_TRUE(GoOnline(sim));
    fmMain->Link->Click();
    ASSERT_TRUE(LinkSel()->Visible());
    sim.ClearFrames();
    Press("skbBLinkInA");
    LinkSel()->bnSetClick();
    LMainLink &link = fmMain->MainLink();
    ASSERT_TRUE(PumpUntil(
        [&] {
            const auto r = Received(sim);
            return link.GetSequence() == LMainLink::Sequence::None &&
                   std::any_of(r.begin(), r.end(), [](const LCmd &c) { return c.GetCode() == CMD_UPLOAD_START; });
        },
        30000));
    std::vector<std::pair<uint8_t, ByteVector>> seen;
    for (const LCmd &c : Received(sim))
        if (c.GetCode() == CMD_COPY_CHANNEL || c.GetCode() == CMD_LINK_MASK || c.GetCode() == CMD_POLL ||
            c.GetCode() == CMD_UPLOAD_START)
            seen.push_back({c.GetCode(), c.GetData()});
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ(seen[0], (std::pair<uint8_t, ByteVector>{CMD_COPY_CHANNEL, {0, 1}}));
    EXPECT_EQ(seen[1], (std::pair<uint8_t, ByteVector>{CMD_LINK_MASK, {0, 3}}));
    EXPECT_EQ(seen[2], (std::pair<uint8_t, ByteVector>{CMD_LINK_MASK, {1, 0}}));
    // Then the poll whose acknowledgement starts the upload (idle polls may
    // come between), and the upload.
    const auto start = std::find_if(seen.begin(), seen.end(),
                                    [](const auto &p) { return p.first == CMD_UPLOAD_START; });
    ASSERT_NE(start, seen.end());
    EXPECT_GE(start - seen.begin(), 4);
    EXPECT_EQ((start - 1)->first, CMD_POLL);
    EXPECT_TRUE(SameImage(sim));
    EXPECT_EQ(fmMain->Model().GetLinkMask(0), 3);
    EXPECT_EQ(fmMain->Model().GetGain(1), 123);
    EXPECT_EQ(Caption("skbMenuInB"), "B=A");
    EXPECT_FALSE(LinkSel()->Visible());
}

TEST_F(ChannelLinkWindowTest, OnlineCopySendsOneCopyFrameAndUploads)
{
    SimTcp sim;
    sim.WithSim([](SimProcessor &s) {
        s.image.outputs[0].delay = 4800;
        return 0;
    });
    Create(sim.Port());
    ASSERT_TRUE(GoOnline(sim));
    fmMain->Copy->Click();
    ASSERT_TRUE(Copy()->Visible());
    sim.ClearFrames();
    Copy()->cbOutDestination->SetItemIndex(2);
    Copy()->bnInChCopyClick(Copy()->bnOutChCopy);
    LMainLink &link = fmMain->MainLink();
    ASSERT_TRUE(PumpUntil([&] { return fmMain->Model().GetDelay(6) == 4800 && link.GetSequence() == LMainLink::Sequence::None; },
                          30000));
    int copies = 0;
    for (const LCmd &c : Received(sim))
        if (c.GetCode() == CMD_COPY_CHANNEL) {
            ++copies;
            EXPECT_EQ(c.GetData(), (ByteVector{4, 6}));
        }
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(SameImage(sim));
    EXPECT_TRUE(Copy()->Visible());
}

// Offline the copy reaches every channel of the target's group and the pages
// show it at once; the link captions follow the grid.
TEST_F(ChannelLinkWindowTest, OfflineCopyFillsTheTargetsGroupAndCaptionsFollowTheLinks)
{
    CreateOffline();
    ParameterImage img = fmMain->Model().GetImage();
    img.outputs[0].delay = 960;
    img.outputs[2].linkMask = 0b1100; // output 3 leads 3 and 4
    img.outputs[3].linkMask = 0;
    fmMain->Model().SetImage(img);
    Copy()->cbOutSource->SetItemIndex(0);
    Copy()->cbOutDestination->SetItemIndex(3); // onto the member: its whole group
    Copy()->bnInChCopyClick(Copy()->bnOutChCopy);
    EXPECT_EQ(fmMain->Model().GetDelay(6), 960);
    EXPECT_EQ(fmMain->Model().GetDelay(7), 960);
    EXPECT_EQ(fmMain->Model().GetDelay(5), 0);
    auto *slider = dynamic_cast<TCustomTrackBar *>(fmMain->FindControl("isDelayOut4"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->Position(), 960);

    Press("skbBLinkInA");
    Press("skb5LinkOut3");
    LinkSel()->bnSetClick();
    EXPECT_EQ(Caption("skbMenuInB"), "B=A");
    EXPECT_EQ(Caption("skbGeqSelInB"), "B=A");
    EXPECT_EQ(Caption("skbMenuOut5"), "5=3");
    EXPECT_EQ(fmMain->Model().GetLinkMask(6), 0b10100 | 0b1000);
    Press("skbBLinkInB");
    LinkSel()->bnSetClick();
    EXPECT_EQ(Caption("skbMenuInB"), "InB");
    EXPECT_EQ(Caption("skbGeqSelInB"), "InB");
    EXPECT_FALSE(fmMain->IsUpdatingControls());
}

// What a user does in one opening of the link dialog, and what Set leaves:
// a channel that joins a group holds its leader's settings; every other
// channel, above all one that the grid shows standing alone, keeps its own.
struct Regrouping {
    const char *name;
    const char *before;               // the groups as the dialog opens
    std::vector<const char *> clicks; // grid buttons clicked, in order
    const char *after;                // the groups the grid shows then
    const char *settings;             // whose settings each channel holds after Set
};

void PrintTo(const Regrouping &R, std::ostream *Out) { *Out << R.name; }

const Regrouping kRegroupings[] = {
    {"JoinsAChannelStandingAlone", "ABCD12345678", {"skbBLinkInA"}, "AACD12345678", "AACD12345678"},
    // A leader moved into another group: its member stands alone.
    {"LeaderOfTwoInputsJoinsAnother", "ABCC12345678", {"skbCLinkInA"}, "ABAD12345678", "ABAD12345678"},
    {"LeaderOfTwoOutputsJoinsAnother", "ABCD12335678", {"skb3LinkOut2"}, "ABCD12245678", "ABCD12245678"},
    {"LeaderOfThreeJoinsAnother", "ABBB12345678", {"skbBLinkInA"}, "AACD12345678", "AACD12345678"},
    // A member moved to another group: its old leader stays with the rest.
    {"MemberMovesToAnEarlierGroup", "ABCD12335678", {"skb4LinkOut1"}, "ABCD12315678", "ABCD12315678"},
    {"MemberMovesToALaterLeader", "ABCD12345676", {"skb8LinkOut7"}, "ABCD12345677", "ABCD12345677"},
    {"MemberOfAMovedLeaderFollowsAnother", "ABBB12345678", {"skbBLinkInA", "skbDLinkInC"}, "AACC12345678",
     "AACC12345678"},
    // Unlinked: each keeps its own.
    {"MemberUnlinked", "AACD12345678", {"skbBLinkInB"}, "ABCD12345678", "ABCD12345678"},
    {"GroupOfThreeDissolved", "ABCD12345558", {"skb6LinkOut6", "skb7LinkOut7"}, "ABCD12345678", "ABCD12345678"},
    // Several moves in one opening, on both sides.
    {"SeveralMovesOnBothSides", "ABCD11335678", {"skb2LinkOut2", "skb4LinkOut2", "skb3LinkOut1", "skbDLinkInC"},
     "ABCC12125678", "ABCC12125678"},
    {"MovedAwayAndBack", "AACD12345678", {"skbBLinkInB", "skbBLinkInA"}, "AACD12345678", "ABCD12345678"},
};

class Regroup : public ChannelLinkWindowTest, public testing::WithParamInterface<Regrouping> {
protected:
    // Opens the dialog, clicks the row's buttons, checks that the grid shows
    // the row's groups, and Sets.
    void Move()
    {
        OpenLinkDialog();
        ASSERT_EQ(Shown(), GetParam().before);
        for (const char *name : GetParam().clicks) {
            ClickGrid(name);
            if (HasFatalFailure())
                return;
        }
        ASSERT_EQ(Shown(), GetParam().after);
        ClickSet();
    }
};

TEST_P(Regroup, OfflineTheModelHoldsWhatTheGridShows)
{
    const Regrouping &r = GetParam();
    CreateOffline();
    ShowMainWindowOffline();
    if (HasFatalFailure())
        return;
    fmMain->Model().SetImage(Grouped(fmMain->Model().GetImage(), r.before));
    fmMain->RefreshAllPages();
    Move();
    if (HasFatalFailure())
        return;
    ExpectHolds(fmMain->Model().GetImage(), r.after, r.settings);
    EXPECT_EQ(Shown(), r.after);
}

// The device gets one copy for each channel that joins a group, and the
// upload after Set brings back what the grid showed.
TEST_P(Regroup, OnlineTheDeviceHoldsWhatTheGridShows)
{
    const Regrouping &r = GetParam();
    SimTcp sim;
    sim.WithSim([&](SimProcessor &s) {
        s.image = Grouped(s.image, r.before);
        return 0;
    });
    Create(sim.Port());
    ASSERT_TRUE(GoOnline(sim));
    ASSERT_TRUE(PumpUntil([] { return !fmNetwork->Visible(); }, 30000));
    UserInput::Render();
    sim.ClearFrames();
    Move();
    if (HasFatalFailure())
        return;
    LMainLink &link = fmMain->MainLink();
    if (std::string(r.before) != r.after) {
        ASSERT_TRUE(PumpUntil(
            [&] {
                const auto got = Received(sim);
                return link.GetSequence() == LMainLink::Sequence::None && link.GetTransferState() == 0 &&
                       std::any_of(got.begin(), got.end(),
                                   [](const LCmd &c) { return c.GetCode() == CMD_UPLOAD_START; });
            },
            30000));
    }
    ASSERT_TRUE(AllSentArrived(link));
    ExpectHolds(sim.WithSim([](SimProcessor &s) { return s.image; }), r.after, r.settings);
    EXPECT_TRUE(SameImage(sim));
    std::vector<ByteVector> copies, wanted;
    for (const LCmd &c : Received(sim))
        if (c.GetCode() == CMD_COPY_CHANNEL)
            copies.push_back(c.GetData());
    for (int c = 0; c < 12; ++c)
        if (Leader(r.settings, c) != c)
            wanted.push_back({uint8_t(Leader(r.settings, c)), uint8_t(c)});
    EXPECT_EQ(copies, wanted);
}

INSTANTIATE_TEST_SUITE_P(Rows, Regroup, testing::ValuesIn(kRegroupings),
                         [](const testing::TestParamInfo<Regrouping> &i) { return std::string(i.param.name); });

// Every grouping of the inputs into every other, offline: each channel that
// joins a group holds its leader's settings after Set, every other its own.
// A third of the groupings to start from in each case, so that each ends well
// within its limit on a loaded machine.
class EveryRegrouping : public ChannelLinkWindowTest, public testing::WithParamInterface<int> {};

TEST_P(EveryRegrouping, OfTheInputsKeepsWhatTheGridShows)
{
    // The groupings the grid allows: a row follows an earlier row that leads itself.
    std::vector<std::string> groupings{""};
    for (int row = 0; row < 4; ++row) {
        std::vector<std::string> next;
        for (const std::string &g : groupings)
            for (int col = 0; col <= row; ++col)
                if (col == row || Leader(g + "A", col) == col)
                    next.push_back(g + Mark(col));
        groupings = next;
    }
    ASSERT_EQ(groupings.size(), 15u);
    CreateOffline();
    ShowMainWindowOffline();
    if (HasFatalFailure())
        return;
    const std::string outputs = "12345678";
    for (size_t f = size_t(GetParam()); f < groupings.size(); f += 3)
        for (const std::string &to : groupings) {
            const std::string &from = groupings[f];
            SCOPED_TRACE(from + " to " + to);
            std::fprintf(stderr, "%s to %s\n", from.c_str(), to.c_str()); // where a timeout was
            fmMain->Model().SetImage(Grouped(fmMain->Model().GetImage(), from + outputs));
            fmMain->RefreshAllPages();
            OpenLinkDialog();
            ClickTo(to + outputs);
            if (HasFatalFailure())
                return;
            ASSERT_EQ(Shown(), to + outputs);
            ClickSet();
            std::string settings;
            for (int c = 0; c < 4; ++c)
                settings += Leader(from, c) == Leader(to, c) ? Mark(c) : to[size_t(c)];
            ExpectHolds(fmMain->Model().GetImage(), to + outputs, settings + outputs);
            if (HasFailure())
                return;
        }
}

INSTANTIATE_TEST_SUITE_P(Thirds, EveryRegrouping, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int> &i) { return "StartingAt" + std::to_string(i.param); });

} // namespace
