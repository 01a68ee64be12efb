#include <gtest/gtest.h>

#include "CM_MCS_CMD.h"
#include "FirstUpload.h"
#include "IdleTime.h"
#include "LCmd.h"
#include "LMainLink.h"
#include "LUnitControl.h"
#include "MainDialogs.h"
#include "OnlineUserInput.h"
#include "SkBmpButton.h"
#include "TfmLinkSel.h"
#include "XInput.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The channel-link dialog opened from the menu bar, its grid clicked and the
// dialog closed through the X server, under a window manager and without one
// (see CMakeLists.txt), online with the simulated device: a dialog closed in
// any way but Set changes nothing, on the device or in the grid it shows
// when it opens again.
namespace {

// Whether a window manager runs on the display (it owns the screen once its
// check window is set).
bool UnderAManager()
{
    xcb_connection_t *c = XInput::Asking();
    if (xcb_connection_has_error(c))
        return false;
    const auto check = XInput::Property(c, XInput::Root(c), XInput::AtomNamed(c, "_NET_SUPPORTING_WM_CHECK"));
    return check && xcb_get_property_value_length(check.get()) > 0;
}

class LinkDialogThroughX : public OnlineUserInput, public testing::WithParamInterface<const char *> {
protected:
    static TfmLinkSel *Dialog() { return fmMain->Dialogs()->fmLinkSel; }
    // What the server and the manager sent back is handled.
    static void Settle()
    {
        UserInput::Render();
        PumpUntilIdle({}, 60);
        PumpUntilQuiet(60);
    }
    // The dialog opened by a click on its title in the menu bar, holding the keyboard.
    static void Open()
    {
        ASSERT_TRUE(XInput::WaitFocus(fmMain->WindowWidget())) << XInput::FocusName();
        ASSERT_TRUE(XInput::ClickBar(fmMain->MainMenu->Bar(), fmMain->Link));
        ASSERT_TRUE(PumpUntil([] { return Dialog()->Visible(); }));
        ASSERT_TRUE(XInput::WaitFocus(Dialog()->WindowWidget())) << "it opened without the keyboard: " << XInput::FocusName();
        Settle();
    }
    // A click where the dialog shows the grid button; it is down then.
    static void ClickGrid(const char *name)
    {
        auto *b = dynamic_cast<TSkBmpButton *>(Dialog()->FindComponent(name));
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(XInput::Click(b)) << name;
        ASSERT_TRUE(PumpUntil([b] { return b->Down(); })) << "the click left " << name << " up";
        Settle();
    }
    static void ClickAndWaitClosed(TControl *button)
    {
        ASSERT_TRUE(XInput::Click(button));
        ASSERT_TRUE(PumpUntil([] { return !Dialog()->Visible(); })) << "the dialog stayed open";
        Settle();
    }
    // Each row's leader as the grid shows it: "ABCD12345678" has every channel alone.
    static std::string Shown()
    {
        std::string groups;
        for (int side = 0; side < 2; ++side)
            for (int row = 0; row < (side ? 8 : 4); ++row)
                for (int col = 0; col <= row; ++col)
                    if (Dialog()->Button(side, row, col)->Down())
                        groups += char(side ? '1' + col : 'A' + col);
        return groups;
    }
    static std::vector<int> Masks()
    {
        std::vector<int> masks;
        for (int c = 0; c < 12; ++c)
            masks.push_back(fmMain->Model().GetLinkMask(c));
        return masks;
    }
    // The copy and link-mask frames the device received: code, channel, argument.
    std::set<std::vector<int>> LinkFrames() const
    {
        std::set<std::vector<int>> seen;
        for (const ByteVector &f : sim.Frames()) {
            const LCmd c(f, 1);
            const ByteVector d = c.GetData();
            if ((c.GetCode() == CMD_COPY_CHANNEL || c.GetCode() == CMD_LINK_MASK) && d.size() >= 2)
                seen.insert({c.GetCode(), d[0], d[1]});
        }
        return seen;
    }
};

} // namespace

// Rows join earlier ones (the last rows' choices among them: D joins C, 8
// joins 7), then the dialog goes by Exit, Escape, the window's close (the
// title bar's close box, asked of the manager where one runs) and, under a
// manager, Alt+F4.
// Each time the device got nothing, the model is as it was and the dialog
// opens on the model's groups. Set after that sends only the link made then.
// The same in either language of the window.
TEST_P(LinkDialogThroughX, ADialogClosedWithoutSetChangesNothingAndOpensOnTheModel)
{
    fmMain->SetLanguage(GetParam());
    Settle();
    const std::vector<int> masks = Masks();
    struct Closer {
        const char *name;
        std::function<void()> close;
        std::vector<const char *> clicks;
        const char *shown; // the grid after the clicks
    };
    std::vector<Closer> closers = {
        {"Exit", [] { ClickAndWaitClosed(Dialog()->bnExit); }, {"skbDLinkInC", "skb8LinkOut7"}, "ABCC12345677"},
        {"Escape", [] { ASSERT_TRUE(XInput::KeyHere("Escape")); }, {"skbDLinkInC"}, "ABCC12345678"},
        {"the window's close", [] { ASSERT_TRUE(XInput::CloseByManager(Dialog()->WindowWidget()->winId())); },
         {"skbDLinkInC", "skb2LinkOut1"}, "ABCC11345678"},
    };
    if (UnderAManager()) // the manager's key: it never reaches the program
        closers.push_back({"Alt+F4", [] { XInput::Key("alt+F4"); }, {"skb2LinkOut1", "skb8LinkOut1"}, "ABCD11345671"});
    for (const Closer &closer : closers) {
        SCOPED_TRACE(closer.name);
        Open();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(Shown(), "ABCD12345678");
        sim.ClearFrames();
        for (const char *name : closer.clicks)
            ClickGrid(name);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(Shown(), closer.shown);
        closer.close();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(PumpUntil([] { return !Dialog()->Visible(); })) << "the dialog stayed open";
        Settle();
        EXPECT_EQ(Masks(), masks);
        EXPECT_TRUE(LinkFrames().empty());
        Open();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(Shown(), "ABCD12345678") << "the grid shows the cancelled links";
        ClickAndWaitClosed(Dialog()->bnExit);
        if (HasFatalFailure())
            return;
    }

    Open();
    if (HasFatalFailure())
        return;
    sim.ClearFrames();
    ClickGrid("skbBLinkInA");
    ClickAndWaitClosed(Dialog()->bnSet);
    if (HasFatalFailure())
        return;
    LMainLink &link = fmMain->MainLink();
    ASSERT_TRUE(PumpUntil(
        [&] { return link.GetSequence() == LMainLink::Sequence::None && SentCodes().count(CMD_UPLOAD_START); }, 30000))
        << "no upload after Set";
    EXPECT_EQ(LinkFrames(), (std::set<std::vector<int>>{
                                {CMD_COPY_CHANNEL, 0, 1}, {CMD_LINK_MASK, 0, 3}, {CMD_LINK_MASK, 1, 0}}));
    EXPECT_EQ(fmMain->Model().GetLinkMask(0), 3);
    EXPECT_EQ(fmMain->Model().GetLinkMask(2), masks[2]);
    EXPECT_EQ(fmMain->Model().GetLinkMask(4), masks[4]);
    Open();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(Shown(), "AACD12345678");
}

INSTANTIATE_TEST_SUITE_P(Languages, LinkDialogThroughX, testing::Values("English", "ChineseGB"),
                         [](const testing::TestParamInfo<const char *> &p) { return std::string(p.param); });
