// A filter handle has no band button: a drag of the high-pass handle takes
// the band table's choice away, and the band button that was down is drawn
// up again, as every band button of a channel without a chosen band is.
#include "CurveHandleWindow.h"

#include "MyPEQType8.h"
#include "SkBmpButton.h"

namespace {

using namespace CurveHandles;

// The band button as the window shows it now.
QImage Look(TControl *Button)
{
    QWidget *window = fmMain->WindowWidget();
    const TPoint g = Button->ClientToScreen(TPoint(0, 0));
    const QRect r(window->mapFromGlobal(QPoint(g.X, g.Y)), QSize(Button->Width(), Button->Height()));
    Button->Repaint();
    return window->grab(r).toImage();
}

TEST_F(CurveHandleWindowTest, AHighPassDragDrawsTheChosenBandButtonUp)
{
    SimTcp sim;
    ASSERT_TRUE(ShowOutput1(sim));
    auto *table = dynamic_cast<TMyPEQType8 *>(fmMain->FindControl("peqPeqOut1"));
    auto *band2 = dynamic_cast<TSkBmpButton *>(fmMain->FindControl("skbEq2Out1"));
    auto *band3 = dynamic_cast<TSkBmpButton *>(fmMain->FindControl("skbEq3Out1"));
    ASSERT_TRUE(table && band2 && band3);
    // Band 3 up (band 2 chosen, the focus with it), then chosen: how it looks each way.
    Click(Where("skbEq2Out1"));
    PumpUntilQuiet(30);
    const QImage up = Look(band3);
    Click(Where("skbEq3Out1"));
    PumpUntilQuiet(30);
    ASSERT_EQ(table->GetNowIndex(), 2);
    ASSERT_TRUE(band3->Down());
    ASSERT_NE(Look(band3), up) << "a chosen band button looks as an unchosen one";

    const QRect display = Where("fftDrawOut1");
    const std::optional<Blob> hp = OneHandle(Shot(), display, HighPass);
    ASSERT_TRUE(hp) << "no high-pass handle on output 1's display";
    Drag(hp->Centre(), hp->Centre() + QPoint(display.width() / 10, 0));
    ASSERT_TRUE(PumpUntil([&] { return !Received(sim, CM_MCS_HIGH_PASS::kCode).empty(); }))
        << "the drag did not reach the device";
    // Compared with band 3 up while another control has the focus.
    if (band3->Focused()) {
        QTest::keyClick(Handle(), Qt::Key_Tab);
        PumpUntilQuiet(30);
    }
    ASSERT_FALSE(band3->Focused());
    const QImage after = Look(band3);
    EXPECT_FALSE(band3->Down());
    EXPECT_EQ(after, up) << "band 3's button is still drawn pressed";
}

} // namespace
