#include <gtest/gtest.h>

#include "OfflineUserInput.h"
#include "PumpEvents.h"
#include "TfmMain.h"
#include "XInput.h"

#include <QApplication>
#include <QMouseEvent>

// Right-clicks on the program's controls with the X server's own pointer
// events, under a window manager: what a popup menu takes from the user's
// next click.
namespace {

// Counts the mouse releases of each button that the server brings to the
// program's windows (before any widget, a popup included, sees them), so a
// test knows when the server's click has been handled.
class ReleaseCounter : public QObject {
public:
    ReleaseCounter() { qApp->installEventFilter(this); }
    ~ReleaseCounter() override { qApp->removeEventFilter(this); }
    int Count(Qt::MouseButton button) const { return button == Qt::RightButton ? right : left; }
    // Waits until one more release of `button` than `before` has been handled
    // and the event loop has gone quiet after it.
    bool WaitPast(Qt::MouseButton button, int before) const
    {
        return PumpUntil([&] { return Count(button) > before; }) && PumpUntilQuiet(50);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && watched->isWindowType()) {
            const auto button = static_cast<QMouseEvent *>(event)->button();
            ++(button == Qt::RightButton ? right : left);
        }
        return false;
    }

private:
    int left = 0, right = 0;
};

class PopupMenusUnderAManager : public OfflineUserInput {
protected:
    // Whether the page display `name` is the one shown.
    static bool Shows(const char *name) { return Main(name)->Visible(); }
    // A left click on the page button `button`, handled by the program.
    void ClickPage(const char *button)
    {
        const int before = releases.Count(Qt::LeftButton);
        ASSERT_TRUE(XInput::Click(Main(button)));
        ASSERT_TRUE(releases.WaitPast(Qt::LeftButton, before));
    }
    ReleaseCounter releases;
};

} // namespace

// The transfer plots of the dynamics pages have nothing to offer on a
// right-click: it opens no menu, and the user's next click, on the GAIN page
// button, changes the page at once.
TEST_F(PopupMenusUnderAManager, ARightClickOnATransferPlotLeavesTheNextClickToTheWindow)
{
    const struct {
        const char *button, *display, *plot;
    } pages[] = {{"skbMenuComp", "skgFftComp", "ipComp"},
                 {"skbMenuLimit", "skgFftLimit", "ipLimit"},
                 {"skbMenuGate", "skgFftGate", "ipGate"}};
    for (const auto &page : pages) {
        SCOPED_TRACE(page.button);
        ClickPage(page.button);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Shows(page.display));

        const int before = releases.Count(Qt::RightButton);
        ASSERT_TRUE(XInput::Click(Main(page.plot), 3));
        ASSERT_TRUE(releases.WaitPast(Qt::RightButton, before));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";

        ClickPage("skbMenuGain");
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(Shows("skgFftGain")) << "the click on GAIN was lost";
        EXPECT_FALSE(Shows(page.display));
        // Whatever a failed case left open goes before the next page.
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        if (!Shows("skgFftGain"))
            ClickPage("skbMenuGain");
    }
}
