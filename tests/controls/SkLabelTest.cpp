/*
 * Checks the skinned label: auto-size growth by frame sides, angle normalisation and how rotation
 * settings keep or drop it, blinking driven by the shared list of blinking controls on a manual
 * clock, and the fly-by colour on hover. The drawing checks paint the whole form to an image and
 * measure the non-white ink, so size, orientation and the disabled grey are judged from pixels,
 * not from properties.
 */
#include "SkLabel.h"

#include "Bitmap.h"
#include "Form.h"
#include "MonotonicClock.h"
#include "PixelMap.h"
#include "SkBlinkingControlsList.h"

#include <QApplication>
#include <QMouseEvent>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(SkLabel, AutoSizeGrowsByTheFrames)
{
    TSkLabel plain(nullptr), framed(nullptr);
    for (TSkLabel *l : {&plain, &framed}) {
        l->Font()->SetHeight(-13);
        l->SetCaption("Frequency");
    }
    framed.SetBorderOuter(fsFlatBold);
    // A bold flat outer frame adds 2 pixels on each drawn side: 4 in each axis with all four
    // sides.
    EXPECT_EQ(framed.Width(), plain.Width() + 4);
    EXPECT_EQ(framed.Height(), plain.Height() + 4);
    framed.SetBorderSides({sdLeft});
    // With only the left side framed, the width grows by 2 and the height not at all.
    EXPECT_EQ(framed.Width(), plain.Width() + 2);
    EXPECT_EQ(framed.Height(), plain.Height());
    const int before = plain.Width();
    plain.SetCaption("Frequency, Q");
    EXPECT_GT(plain.Width(), before) << "a new caption fits again";
}

TEST(SkLabel, AngleAndRotationRules)
{
    TSkLabel label(nullptr);
    struct Row {
        int set;
        int angle;
        TRotation rotation;
    } rows[] = {{-30, 330, roFlat}, {400, 40, roFlat}, {360, 0, roFlat}, {-400, 320, roFlat}};
    for (const Row &r : rows) {
        label.SetAngle(r.set);
        EXPECT_EQ(label.Angle(), r.angle) << r.set;
        EXPECT_EQ(label.Rotation(), r.rotation) << r.set;
    }
    label.SetAngle(90);
    label.SetRotation(roCurve);
    EXPECT_EQ(label.Angle(), 90) << "a curve keeps the angle";
    label.SetRotation(roFlat);
    EXPECT_EQ(label.Angle(), 0) << "flat resets it";
    EXPECT_EQ(label.CenterPoint(), cpCenter);
}

// A rotation without an angle drops one set before it, although that angle
// has already made the rotation flat: the label is then sized and drawn as
// one given only the rotation.
TEST(SkLabel, RotationAfterAnAngleDropsTheAngle)
{
    struct Shot {
        int angle;
        TSize size;
        QImage image;
    };
    // Builds a fresh form per shot, so the two labels compared start from equal state and only Set
    // differs.
    const auto shoot = [](const std::function<void(TSkLabel &)> &Set) {
        TForm form(nullptr);
        form.SetBounds(0, 0, 160, 160);
        form.SetColor(clWhite);
        auto *label = new TSkLabel(&form);
        label->SetParent(&form);
        label->Font()->SetHeight(-16);
        label->Font()->SetColor(clBlack);
        label->SetCaption("Limiter");
        Set(*label);
        return Shot{label->Angle(), TSize{label->Width(), label->Height()}, form.PaintToImage()};
    };
    const struct {
        const char *name;
        int angle;
        TRotation rotation;
        int kept; // the angle afterwards
    } rows[] = {
        {"flat after 400", 400, roFlat, 0},
        {"flat after -30", -30, roFlat, 0},
        {"flat after 90", 90, roFlat, 0},
        {"none after 90", 90, roNone, 0},
        {"a curve keeps it", 90, roCurve, 90},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        const Shot turned = shoot([&](TSkLabel &l) {
            l.SetAngle(r.angle);
            l.SetRotation(r.rotation);
        });
        EXPECT_EQ(turned.angle, r.kept);
        // A kept angle has no unturned twin to compare against.
        if (r.kept != 0)
            continue;
        const Shot plain = shoot([&](TSkLabel &l) { l.SetRotation(r.rotation); });
        EXPECT_EQ(turned.size.cx, plain.size.cx);
        EXPECT_EQ(turned.size.cy, plain.size.cy);
        EXPECT_TRUE(turned.image == plain.image) << "drawn as the label given only the rotation";
    }
}

TEST(SkLabel, BlinkPhasesFollowTheSharedIntervals)
{
    ManualClock clock;
    ScopedClock scope(clock);
    // The shared list is created with the first label and must not exist beforehand.
    ASSERT_FALSE(BlinkingControls) << "the list is made by the first label";
    {
        TSkLabel a(nullptr), b(nullptr);
        a.Font()->SetColor(clBlack);
        a.SetBlinkColor(clRed);
        a.SetBlinkIntervalOn(300);
        b.SetBlinkIntervalOff(700);
        // b's interval shows on a, because the intervals belong to the shared list.
        EXPECT_EQ(a.BlinkIntervalOff(), 700) << "one set of intervals for every label";
        a.SetBlinking(true);
        // Times from the start: the first tick at 500, the blink colour from 1200 to 1499, the
        // font colour again from 1500, the blink colour at 2200.
        clock.Advance(500); // the list's first tick (started with 500): the font colour for 700 ms
        EXPECT_EQ(a.CurrentColor(), clBlack);
        clock.Advance(699);
        EXPECT_EQ(a.CurrentColor(), clBlack);
        clock.Advance(1); // then the blink colour for 300 ms
        EXPECT_EQ(a.CurrentColor(), clRed);
        clock.Advance(299);
        EXPECT_EQ(a.CurrentColor(), clRed);
        clock.Advance(1);
        EXPECT_EQ(a.CurrentColor(), clBlack);
        clock.Advance(700);
        EXPECT_EQ(a.CurrentColor(), clRed);
        a.SetBlinking(false);
        // Stopping restores the font colour without waiting for a tick.
        EXPECT_EQ(a.CurrentColor(), clBlack) << "at once";
        EXPECT_EQ(b.CurrentColor(), b.Font()->Color()) << "a label that does not blink is left alone";
    }
    // The scope above destroyed both labels, the last ones alive.
    EXPECT_FALSE(BlinkingControls) << "released with the last label";
}

TEST(SkLabel, FlyByColourWhileThePointerIsOver)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    auto *label = new TSkLabel(&form);
    label->SetParent(&form);
    label->SetCaption("Hover");
    label->SetBounds(50, 40, 60, 20);
    label->Font()->SetColor(clBlack);
    label->SetFlyByEnabled(true);
    label->SetFlyByColor(clRed);
    form.Show();
    auto move = [&](QPoint p) {
        // Sent straight to the form, so the label sees the pointer without any real cursor.
        QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(form.Widget()->mapToGlobal(p)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form.Widget(), &e);
    };
    // (5, 5) lies outside the label's 50..110 by 40..60; (60, 45) lies inside.
    move({5, 5});
    move({60, 45});
    // The font itself takes the fly-by colour, and leaving gives the old one back.
    EXPECT_EQ(label->Font()->Color(), clRed);
    EXPECT_EQ(label->CurrentColor(), clRed);
    move({5, 5});
    EXPECT_EQ(label->Font()->Color(), clBlack);
}

TEST(SkLabel, TurnedTextStandsUpright)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 120, 120);
    form.SetColor(clWhite);
    auto *label = new TSkLabel(&form);
    label->SetParent(&form);
    label->SetTransparent(true);
    label->SetAutoSize(false);
    label->SetBounds(0, 0, 120, 120);
    label->Font()->SetHeight(-16);
    label->Font()->SetColor(clBlack);
    label->SetAlignment(taCenter);
    label->SetCaption("BYPASS");
    // Paints the form into a fresh bitmap and returns the bounding box of all non-white pixels.
    auto ink = [&] {
        TBitmap bmp;
        bmp.SetSize(120, 120);
        QPainter p(&const_cast<QImage &>(static_cast<const TBitmap &>(bmp).Image()));
        p.drawImage(0, 0, form.PaintToImage());
        p.end();
        return InkBounds(bmp, clWhite);
    };
    const TRect flat = ink();
    EXPECT_GT(flat.Width(), 2 * flat.Height()) << "the plain text lies flat";
    label->SetAngle(90);
    const TRect up = ink();
    EXPECT_GT(up.Height(), 2 * up.Width()) << "turned by 90 it stands";
    // The label fills the 120-pixel form, so the text's middle should be near row 60.
    EXPECT_NEAR((up.Top + up.Bottom) / 2, 60, 8) << "centred";
    label->SetEnabled(false);
    label->SetAngle(0);
    label->SetTextStyle(tsNormal);
    TBitmap shot;
    shot.SetSize(120, 120);
    {
        QPainter p(&const_cast<QImage &>(static_cast<const TBitmap &>(shot).Image()));
        p.drawImage(0, 0, form.PaintToImage());
    }
    bool grey = false;
    // Stops at the first pixel equal to the grey text colour.
    for (int y = 0; y < 120 && !grey; ++y)
        for (int x = 0; x < 120 && !grey; ++x)
            grey = shot.Canvas()->Pixels(x, y) == ColorToRGB(clGrayText);
    EXPECT_TRUE(grey) << "a disabled label draws its caption in the grey text colour";
}

} // namespace
