/*
 * Declares the Sk label, the enums for its rotation mode, the anchor of curved text and caption
 * condensing, and its property accessors. Getters return the fields directly; setters go through
 * Change, which stores the value and repaints only when it differs and reports this so the caller
 * can refit the size. The blink intervals have no fields and read through to the shared list.
 * Frame controller notifications arrive through FrameControllerNotify and are applied by
 * UpdateFromFrameController.
 */
#pragma once
#include "Label.h"
#include "SkCommon.h"
#include "SkFrameController.h"

// roFlat turns the whole caption by the angle; roCurve lays its characters along an arc starting
// at the angle.
enum TRotation { roNone, roFlat, roCurve };
// Where the arc's centre lies for roCurve: the upper and lower rows put it on the top or bottom
// border, the left and right columns on the side borders.
enum TCenterPoint {
    cpUpperLeft, cpUpperCenter, cpUpperRight, cpLeftCenter, cpCenter, cpRightCenter,
    cpLowerLeft, cpLowerCenter, cpLowerRight,
};
// ccAtEnd and ccWithinPath add the end or path ellipsis flags when the caption is measured and
// drawn.
enum TSkCondenseCaption { ccNone, ccAtEnd, ccWithinPath };

// The text label of the Sk family: frames, raised, recessed or shadowed
// text, text turned by any angle or laid along an arc, blinking in a second
// colour (on the shared blinking list) and a hover colour.
class TSkLabel : public TLabel, public IRzFrameControllerNotify {
public:
    explicit TSkLabel(TComponent *AOwner);
    ~TSkLabel() override;

    void Paint() override;
    void WndProc(TMessage &Message) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void FrameControllerNotify(TSkFrameController *) override { UpdateFromFrameController(); }

    virtual void UpdateFromFrameController();
    virtual void BlinkStateChanged(TBlinkState State);
    // Grows Rect's right and bottom edges by the frames, margins and shadow
    // (and to the turned text's box for roFlat).
    virtual void AdjustSizeForBorders(TRect &Rect) const;
    // Shrinks Rect by the border width on every side and by the frames on the sides listed in
    // BorderSides.
    virtual void AdjustRectForBorders(TRect &Rect, bool WithBorderWidth) const;

    int Angle() const { return angle_; }
    void SetAngle(int Value);
    bool Blinking() const { return blinking_; }
    void SetBlinking(bool Value);
    TColor BlinkColor() const { return blinkColor_; }
    void SetBlinkColor(TColor Value);
    // The shared list's intervals: the same for every label.
    int BlinkIntervalOff() const;
    void SetBlinkIntervalOff(int Value);
    int BlinkIntervalOn() const;
    void SetBlinkIntervalOn(int Value);
    // The label's own state, opposite to the list's: bsOn while the blink colour shows.
    TBlinkState BlinkState() const { return blinkState_; }
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int Value);
    TColor BorderColor() const { return borderColor_; }
    void SetBorderColor(TColor Value);
    TFrameStyleEx BorderInner() const { return borderInner_; }
    void SetBorderInner(TFrameStyleEx Value);
    TFrameStyleEx BorderOuter() const { return borderOuter_; }
    void SetBorderOuter(TFrameStyleEx Value);
    TSides BorderSides() const { return borderSides_; }
    void SetBorderSides(TSides Value);
    TColor BorderHighlight() const { return borderHighlight_; }
    void SetBorderHighlight(TColor Value);
    TColor BorderShadow() const { return borderShadow_; }
    void SetBorderShadow(TColor Value);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int Value);
    TSkCondenseCaption CondenseCaption() const { return condenseCaption_; }
    void SetCondenseCaption(TSkCondenseCaption Value);
    TColor FlatColor() const { return flatColor_; }
    void SetFlatColor(TColor Value);
    int FlatColorAdjustment() const { return flatColorAdjustment_; }
    void SetFlatColorAdjustment(int Value);
    TSkFrameController *FrameController() const { return frameController_; }
    void SetFrameController(TSkFrameController *Value);
    TSkFrameControllerNotifications FrameControllerNotifications() const { return notifications_; }
    // A new mask takes effect at the controller's next notification.
    void SetFrameControllerNotifications(TSkFrameControllerNotifications Value) { notifications_ = Value; }
    TCenterPoint CenterPoint() const { return centerPoint_; }
    void SetCenterPoint(TCenterPoint Value);
    TColor FlyByColor() const { return flyByColor_; }
    void SetFlyByColor(TColor Value);
    bool FlyByEnabled() const { return flyByEnabled_; }
    void SetFlyByEnabled(bool Value);
    bool LightTextStyle() const { return lightTextStyle_; }
    void SetLightTextStyle(bool Value);
    TRotation Rotation() const { return rotation_; }
    void SetRotation(TRotation Value);
    int TextMargin() const { return textMargin_; }
    void SetTextMargin(int Value);
    TTextStyle TextStyle() const { return textStyle_; }
    void SetTextStyle(TTextStyle Value);
    TColor HighlightColor() const { return highlightColor_; }
    void SetHighlightColor(TColor Value);
    TColor ShadowColor() const { return shadowColor_; }
    void SetShadowColor(TColor Value);
    int ShadowDepth() const { return shadowDepth_; }
    void SetShadowDepth(int Value);
    // The colour the caption is drawn in now.
    TColor CurrentColor() const { return currentColor_; }

protected:
    void Loaded() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void FontChanged() override;
    void TextChanged() override;
    // Fits the size to the caption and frames when AutoSize is set.
    void AdjustBounds() override;

private:
    // Returns whether the field changed, so setters refit only then.
    template <typename T>
    bool Change(T &Field, T Value)
    {
        if (Field == Value)
            return false;
        Field = Value;
        Invalidate();
        return true;
    }
    bool Loading() const { return ComponentState().Contains(csLoading); }
    void UseVerdanaUnlessTrueType();
    unsigned DrawFlags() const;
    void DrawLabelText();
    void DrawCurvedText();
    // The copies of the caption that the text style adds, at offsets from
    // the caption's own place.
    template <typename DrawAt>
    void DrawStyleCopies(DrawAt Draw, int ShadowOffset);

    // Degrees, kept in 0..359 by SetAngle.
    int angle_ = 0;
    TColor blinkColor_ = clHighlight;
    TBlinkState blinkState_ = bsOff;
    bool blinking_ = false;
    int bevelWidth_ = 1;
    TFrameStyleEx borderInner_ = fsNone;
    TFrameStyleEx borderOuter_ = fsNone;
    TSides borderSides_ = sdAllSides;
    TColor borderColor_ = clBtnFace;
    TColor borderHighlight_ = clBtnHighlight;
    TColor borderShadow_ = clBtnShadow;
    int borderWidth_ = 0;
    TColor flatColor_ = clBtnShadow;
    // Lightness change applied to flatColor_ when frames are painted; a controller frame colour
    // resets it to 0.
    int flatColorAdjustment_ = 30;
    // The colour to return to when blinking stops; updated only while not blinking.
    TColor fontColor_ = clBlack;
    // Cleared by Notification when the controller is removed.
    TSkFrameController *frameController_ = nullptr;
    TSkFrameControllerNotifications notifications_ = fcpAllNotifications;
    TCenterPoint centerPoint_ = cpCenter;
    // Font colour saved on hover entry and restored on leave.
    TColor origColor_ = clBlack;
    bool initColor_ = false;
    bool flyByEnabled_ = false;
    TColor flyByColor_ = clHighlight;
    bool lightTextStyle_ = false;
    TTextStyle textStyle_ = tsNormal;
    TRotation rotation_ = roNone;
    TColor highlightColor_ = clBtnHighlight;
    TColor shadowColor_ = clBtnShadow;
    // Full offset of the shadow copy for straight and curved text; flat rotated text uses half of
    // it each way.
    int shadowDepth_ = 2;
    int textMargin_ = 0;
    TSkCondenseCaption condenseCaption_ = ccNone;
    TColor currentColor_ = clBlack;
};
