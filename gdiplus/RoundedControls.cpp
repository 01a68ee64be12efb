// The rounded panel, its embedded buttons and the button panel.
#include "RoundedControls.h"

#include "GpFill.h"
#include "HandlerGuard.h"

#include <QPainter>
#include <memory>

// -- TRoundedPanel ------------------------------------------------------------

TRoundedPanel::TRoundedPanel(TComponent *AOwner) : TCustomControl(AOwner)
{
    // The corners outside the outline show the parent.
    TControlStyle style = ControlStyle();
    style.Include(csAcceptsControls);
    style.Include(csParentBackground);
    SetControlStyle(style);
    // Only the size is set here, 200 x 100, and the current Left and Top are kept.
    SetBounds(Left(), Top(), 200, 100);
}

void TRoundedPanel::SetRounding(int Value)
{
    // An equal value returns early, so setting the same rounding causes no repaint.
    if (Value == rounding_)
        return;
    rounding_ = Value;
    Invalidate();
}

void TRoundedPanel::SetBorderColor(TColor Value)
{
    if (Value == borderColor_)
        return;
    borderColor_ = Value;
    Invalidate();
}

void TRoundedPanel::ColorChanged()
{
    TCustomControl::ColorChanged();
    // Repaint draws at once, where the setters only invalidate.
    Repaint();
}

void TRoundedPanel::Paint()
{
    QPainter *painter = Canvas()->Handle();
    if (!painter)
        return;
    // A fresh fill is built on every paint. All four colour stops get the same colour, so whatever
    // gradient type the fill defaults to paints as one solid colour.
    TGpFill fill;
    fill.SetBorderColor(ColorToRGB(borderColor_));
    fill.SetRounding(rounding_);
    fill.SetRoundingType(rtBoth);
    const TColor c = ColorToRGB(Color());
    fill.SetColor(c);
    fill.SetColorTo(c);
    fill.SetColorMirror(c);
    fill.SetColorMirrorTo(c);
    TGPGraphics g(painter);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    // The outline spans the area between the indents. With Width 200, indentLeft_ 20 and
    // indentRight_ 30, x is 20 and the width is 200 - 1 - 30 - 20 = 149, so the right edge lands
    // at 169, which is Width - 1 - indentRight_. Height - 1 keeps the bottom border inside the
    // control.
    fill.Fill(&g, MakeRectF(REAL(indentLeft_), 0, REAL(Width() - 1 - indentRight_ - indentLeft_), REAL(Height() - 1)));
    // With ShadowColor set to clNone this is skipped. Otherwise a 1-pixel line runs along y = 1
    // between the rounded corners, and a quarter arc from -90 degrees sweeping 90 follows the
    // top-right corner.
    if (ShadowColor != clNone) {
        TGPPen pen(OpaqueArgbFromColor(ShadowColor), 1);
        g.DrawLine(&pen, REAL(rounding_ + indentLeft_), 1, REAL(Width() - rounding_ - indentRight_), 1);
        g.DrawArc(&pen, REAL(Width() - rounding_ - 3 - indentRight_), 1, REAL(rounding_), REAL(rounding_), -90, 90);
    }
}

// -- TRoundedControl ----------------------------------------------------------

TRoundedControl::TRoundedControl(TCollection *Collection)
    : TCollectionItem(Collection), picture_(std::make_unique<TSmGDIPPicture>()),
      pictureHover_(std::make_unique<TSmGDIPPicture>()), pictureDown_(std::make_unique<TSmGDIPPicture>())
{
    // A change to any of the three pictures raises Changed(false) on the item. This reaches the
    // collection's Update and, through its OnChange, the panel's relayout.
    for (TSmGDIPPicture *p : {picture_.get(), pictureHover_.get(), pictureDown_.get()})
        p->OnChange = [this](TObject *) { Changed(false); };
}

void TRoundedControl::SetImageIndex(int Value)
{
    if (Value == imageIndex_)
        return;
    imageIndex_ = Value;
    Changed(false);
}

void TRoundedControl::SetDropDown(bool Value)
{
    if (Value == dropDown_)
        return;
    dropDown_ = Value;
    Changed(false);
}

void TRoundedControl::SetPosition(TControlPosition Value)
{
    if (Value == position_)
        return;
    position_ = Value;
    Changed(false);
}

void TRoundedControl::SetPopupMenu(TPopupMenu *Value)
{
    // The menu is stored even when null. A non-null one is registered for free notification with
    // the panel that owns the collection, whose Notification then clears popupMenu_.
    popupMenu_ = Value;
    if (!Value || !Collection())
        return;
    // The panel hears when the menu goes away.
    if (auto *panel = dynamic_cast<TComponent *>(Collection()->Owner()))
        Value->FreeNotification(panel);
}

TSize TRoundedControl::ControlSize()
{
    // A drop-down button is 5 pixels wider. For example, a 16 x 16 picture with a drop-down gives
    // 16 + 2 + 5 = 23 by 16.
    const int extra = dropDown_ ? 5 : 0;
    if (!picture_->Empty()) {
        picture_->GetImageSizes();
        return TSize(picture_->Width() + 2 + extra, picture_->Height());
    }
    // Without a picture, the size comes from the image list sizes kept on the collection. It falls
    // back to 0 when there is no collection, giving a width of 2 plus the drop-down extra.
    auto *list = static_cast<TRoundedControls *>(Collection());
    const int w = list ? list->ImageListImageWidth : 0, h = list ? list->ImageListImageHeight : 0;
    return TSize(w + 2 + extra, h);
}

void TRoundedControl::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TRoundedControl *>(Source);
    if (!s) {
        TCollectionItem::Assign(Source);
        return;
    }
    // Only the hint, the three image indexes, the position and the drop-down flag are copied,
    // followed by a single Changed notification.
    hint_ = s->hint_;
    imageIndex_ = s->imageIndex_;
    imageIndexDown_ = s->imageIndexDown_;
    imageIndexHover_ = s->imageIndexHover_;
    position_ = s->position_;
    dropDown_ = s->dropDown_;
    Changed(false);
}

// -- TRoundedControls ---------------------------------------------------------

TRoundedControls::TRoundedControls(TPersistent *AOwner)
    : TOwnedCollection(AOwner, [](TCollection *c) { return new TRoundedControl(c); })
{
}

void TRoundedControls::UpdateSizes()
{
    // The right in-control group starts at 2 pixels while the others start at 0. Each button's
    // width is then added to the total for its position.
    leftSize_ = rightSize_ = leftControlSize_ = 0;
    rightControlSize_ = 2;
    for (int i = 0; i < Count(); ++i) {
        TRoundedControl *c = Items(i);
        const int w = c->ControlSize().cx;
        switch (c->Position()) {
        case cpLeftInControl: leftControlSize_ += w; break;
        case cpRightInControl: rightControlSize_ += w; break;
        case cpLeft: leftSize_ += w; break;
        case cpRight: rightSize_ += w; break;
        }
    }
}

void TRoundedControls::Update(TCollectionItem *Item)
{
    // OnChange fires only when OutlivesCall returns true for the base Update. Otherwise the method
    // stops at once.
    if (!OutlivesCall(AliveToken(), [&] { TOwnedCollection::Update(Item); }))
        return;
    if (OnChange)
        OnChange(this);
}

// -- TRoundedControlPanel -----------------------------------------------------

TRoundedControlPanel::TRoundedControlPanel(TComponent *AOwner)
    : TRoundedPanel(AOwner), controls_(std::make_unique<TRoundedControls>(this))
{
    // Any item change recomputes the group sizes, indents and layout through UpdateControls.
    controls_->OnChange = [this](TObject *) { UpdateControls(); };
}

TRoundedControlPanel::~TRoundedControlPanel()
{
    // Cleared before the members are destroyed, so that items being freed with controls_ cannot
    // call UpdateControls on a panel that is partly torn down.
    controls_->OnChange = nullptr;
}

void TRoundedControlPanel::Loaded()
{
    TRoundedPanel::Loaded();
    UpdateControls(); // the end of loading the (possibly empty) buttons
}

void TRoundedControlPanel::SetImages(TCustomImageList *Value)
{
    // The old list stops notifying this panel before the swap, and the new one is registered so
    // that Notification can clear images_ if the list is freed.
    if (images_)
        images_->RemoveFreeNotification(this);
    images_ = Value;
    if (images_)
        images_->FreeNotification(this);
    // The collection keeps the list's image size, so picture-less buttons are measured by it.
    // Without a list they measure 0.
    controls_->ImageListImageWidth = images_ ? images_->Width() : 0;
    controls_->ImageListImageHeight = images_ ? images_->Height() : 0;
    UpdateControls();
}

void TRoundedControlPanel::UpdateControls()
{
    controls_->UpdateSizes();
    // Only the outside groups (cpLeft, cpRight) become indents. The rounded outline is painted
    // between them, and the in-control buttons sit inside it.
    indentLeft_ = controls_->LeftSize();
    indentRight_ = controls_->RightSize();
    LayoutInnerEdit();
    Invalidate();
}

void TRoundedControlPanel::Notification(TComponent *AComponent, TOperation Operation)
{
    // Skipped while the panel itself is being destroyed. The fields are cleared directly rather
    // than through setters, so no change notification is raised.
    if (Operation == opRemove && !ComponentState().Contains(csDestroying)) {
        if (AComponent == images_)
            images_ = nullptr;
        for (int i = 0; i < controls_->Count(); ++i)
            if (controls_->Items(i)->PopupMenu() == AComponent)
                controls_->Items(i)->popupMenu_ = nullptr;
    }
    TRoundedPanel::Notification(AComponent, Operation);
}

void TRoundedControlPanel::DoControlClick(int Index)
{
    if (OnControlClick)
        OnControlClick(this, Index);
}

int TRoundedControlPanel::LayoutControls(int X, bool Draw, int *Left)
{
    // Each position keeps its own running x. With Width 200, Rounding 10, LeftSize 20, RightSize
    // 30 and RightControlSize 25, the starts are 25 for left-in, 200 - 30 - 25 - 5 = 140 for
    // right-in, 0 for left and 172 for right.
    const int r2 = Rounding() / 2;
    int pos[4];
    pos[cpLeftInControl] = controls_->LeftSize() + r2;
    pos[cpRightInControl] = Width() - controls_->RightSize() - controls_->RightControlSize() - r2;
    pos[cpLeft] = 0;
    pos[cpRight] = Width() - controls_->RightSize() + 2;
    int hit = -1;
    for (int i = 0; i < controls_->Count(); ++i) {
        TRoundedControl *c = controls_->Items(i);
        const TSize size = c->ControlSize();
        int &x = pos[c->Position()];
        // Buttons are centred vertically, and integer division rounds an odd difference down.
        const int y = (Height() - size.cy) / 2;
        if (Draw)
            DrawControl(c, x, y);
        // The test is strict, so a button's edge pixels do not hit. A later overlapping button
        // overwrites an earlier hit, and X = -1 from Paint never hits.
        if (x < X && X < x + size.cx) {
            hit = i;
            if (Left)
                *Left = x;
        }
        x += size.cx;
    }
    return hit;
}

void TRoundedControlPanel::DrawControl(TRoundedControl *Control, int X, int Y)
{
    TCanvas *c = Canvas();
    int w = 0;
    // On the image list path, a down index overrides a hover index, and negative hover or down
    // indexes fall back to ImageIndex. The width is still the list width when the index is
    // negative, so the drop-down arrow keeps its place.
    if (Control->Picture()->Empty()) {
        int index = Control->ImageIndex();
        if (Control->State() == csHover && Control->ImageIndexHover() >= 0)
            index = Control->ImageIndexHover();
        if (Control->State() == csDown && Control->ImageIndexDown() >= 0)
            index = Control->ImageIndexDown();
        if (images_) {
            w = images_->Width();
            if (index >= 0)
                images_->Draw(c, X, Y, index, true);
        }
    } else {
        TSmGDIPPicture *p = Control->Picture();
        if (Control->State() == csHover && !Control->PictureHover()->Empty())
            p = Control->PictureHover();
        if (Control->State() == csDown && !Control->PictureDown()->Empty())
            p = Control->PictureDown();
        p->GetImageSizes();
        w = p->Width();
        if (c->Handle()) {
            TGPGraphics g(c->Handle());
            p->GpDraw(&g, Bounds(X, Y, p->Width(), p->Height()));
        }
    }
    if (Control->DropDown() && c->Handle()) {
        TGPGraphics g(c->Handle());
        g.SetSmoothingMode(SmoothingModeHighQuality);
        TGPSolidBrush black(PackArgb(255, 0, 0, 0));
        // The arrow points down. It is 6 pixels wide and runs from Y + 5 to Y + 9, just right of
        // the image.
        const TGPPoint tri[3] = {MakePoint(X + w, Y + 5), MakePoint(X + w + 6, Y + 5), MakePoint(X + w + 3, Y + 9)};
        g.FillPolygon(&black, tri, 3);
    }
}

void TRoundedControlPanel::Paint()
{
    // Buttons are drawn only when Outlives returns true for the base Paint.
    if (!Outlives([&] { TRoundedPanel::Paint(); }))
        return;
    LayoutControls(-1, true);
}

void TRoundedControlPanel::HintShow(THintInfo &Info)
{
    TRoundedPanel::HintShow(Info);
    // Only the cursor's x is tested. A hit button with a non-empty hint replaces the panel's hint
    // text.
    const int hit = LayoutControls(Info.CursorPos.X, false);
    if (hit >= 0 && !controls_->Items(hit)->Hint().isEmpty())
        Info.HintStr = controls_->Items(hit)->Hint();
}

void TRoundedControlPanel::ButtonsMouseDown(int X)
{
    int left = 0;
    const int hit = LayoutControls(X, false, &left);
    // The hit is stored even when it is -1, so a press outside all buttons clears any earlier
    // press.
    pressed_ = hit;
    if (hit < 0)
        return;
    TRoundedControl *c = controls_->Items(hit);
    c->SetState(csDown);
    Invalidate();
    if (c->DropDown() && c->PopupMenu()) {
        // The menu opens at the pressed button's left edge, 3 pixels above the panel's bottom,
        // converted to screen coordinates.
        const TPoint p = ClientToScreen({left, Height() - 3});
        c->PopupMenu()->Popup(p.X, p.Y);
    }
}

void TRoundedControlPanel::ButtonsMouseMove(int X)
{
    // Moving over no button leaves hover states alone; ButtonsMouseLeave clears them. Only a
    // button in csNormal turns to hover, so a pressed button stays down.
    const int hit = LayoutControls(X, false);
    if (hit < 0)
        return;
    bool changed = false;
    for (int i = 0; i < controls_->Count(); ++i) {
        TRoundedControl *c = controls_->Items(i);
        if (i != hit && c->State() == csHover) {
            c->SetState(csNormal);
            changed = true;
        }
    }
    if (controls_->Items(hit)->State() == csNormal) {
        controls_->Items(hit)->SetState(csHover);
        changed = true;
    }
    if (changed)
        Invalidate();
}

// A click needs the press and the release on the same button; any release
// returns the pressed button to normal, wherever it happens.
void TRoundedControlPanel::ButtonsMouseUp(int X)
{
    const int hit = LayoutControls(X, false);
    const int pressed = pressed_;
    pressed_ = -1;
    // The range check covers buttons removed between the press and the release.
    if (pressed >= 0 && pressed < controls_->Count()) {
        controls_->Items(pressed)->SetState(csNormal);
        Invalidate();
    }
    if (hit >= 0 && hit == pressed)
        DoControlClick(hit);
}

void TRoundedControlPanel::ButtonsMouseLeave()
{
    bool changed = false;
    for (int i = 0; i < controls_->Count(); ++i) {
        if (controls_->Items(i)->State() == csHover) {
            controls_->Items(i)->SetState(csNormal);
            changed = true;
        }
    }
    if (changed)
        Invalidate();
}

void TRoundedControlPanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The button handling runs only when Outlives returns true for the inherited handler. The same
    // pattern is used for the other mouse events.
    if (!Outlives([&] { TRoundedPanel::MouseDown(Button, Shift, X, Y); }))
        return;
    ButtonsMouseDown(X);
}

void TRoundedControlPanel::MouseMove(TShiftState Shift, int X, int Y)
{
    if (!Outlives([&] { TRoundedPanel::MouseMove(Shift, X, Y); }))
        return;
    ButtonsMouseMove(X);
}

void TRoundedControlPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!Outlives([&] { TRoundedPanel::MouseUp(Button, Shift, X, Y); }))
        return;
    ButtonsMouseUp(X);
}

void TRoundedControlPanel::MouseLeave()
{
    if (!Outlives([&] { TRoundedPanel::MouseLeave(); }))
        return;
    ButtonsMouseLeave();
}
