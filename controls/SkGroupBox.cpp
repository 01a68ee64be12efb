/*
 * Draws a grouping panel whose caption and frame follow one of six styles: a grooved or styled
 * frame broken by the caption, a flat outline with cut corners, a line along the top, a gradient
 * banner, an underline, or the base panel's own look for gsCustom. AdjustClientRect reserves room
 * for the caption using the control font, so Realign after a style, height or text change moves
 * the children. Paint measures with a separate caption font that follows the control font until it
 * is changed on its own. CaptionRect is shared by the painting path and is empty when there is no
 * caption or the style is gsCustom.
 */
#include "SkGroupBox.h"

#include "SkColorUtils.h"
#include "SkFrames.h"
#include "SkTextUtils.h"

TSkCustomGroupBox::TSkCustomGroupBox(TComponent *AOwner)
    : TSkCustomPanel(AOwner), captionFont_(std::make_unique<TFont>())
{
    SetControlStyle(ControlStyle().Include(csSetCaption).Include(csDoubleClicks));
    // The panel's own borders are turned off; Paint draws the group frame itself for every style
    // but gsCustom.
    SetBorderOuter(fsNone);
    SetBorderInner(fsNone);
    SetAlignment(taLeftJustify);
    SetAlignmentVertical(avTop);
    SetHeight(105);
    // The flag marks the copy below as automatic, so the OnChange handler does not record it as a
    // separate caption font.
    copyingFont_ = true;
    captionFont_->Assign(Font());
    copyingFont_ = false;
    // Every change repaints; only changes made outside the copies from Font() set
    // captionFontChanged_, after which FontChanged stops copying.
    captionFont_->OnChange = [this](TObject *) {
        if (!copyingFont_)
            captionFontChanged_ = true;
        Invalidate();
    };
}

TSkCustomGroupBox::~TSkCustomGroupBox()
{
    // The handler captures this; it is cleared here, before captionFont_ is destroyed along with
    // the other members.
    captionFont_->OnChange = nullptr;
}

int TSkCustomGroupBox::LayoutCaptionHeight()
{
    // A temporary canvas keeps the result independent of whatever font the control canvas holds
    // during layout.
    TCanvas measure;
    measure.SetFont(Font());
    return measure.TextHeight(QStringLiteral("Yy"));
}

int TSkCustomGroupBox::PaintCaptionHeight()
{
    // Layout measures the control font and painting the caption font, so the two heights differ
    // once the caption font is changed on its own.
    TCanvas measure;
    measure.SetFont(captionFont_.get());
    return measure.TextHeight(QStringLiteral("Pp"));
}

void TSkCustomGroupBox::AdjustClientRect(TRect &Rect)
{
    TSkCustomPanel::AdjustClientRect(Rect);
    const int hc = LayoutCaptionHeight();
    switch (groupStyle_) {
    case gsStandard:
    case gsFlat: {
        // Content starts below the caption when half the caption height reaches the border width,
        // otherwise just below the frame line. Example: hc 16 and border 0 give a = 7, so Top
        // grows by 16; border 10 grows it by 7.
        const int a = hc / 2 - 1;
        Rect.Top += a >= BorderWidth() ? hc - BorderWidth() : a;
        const int shrink = groupStyle_ == gsStandard ? 2 : 1;
        Rect.Inflate(-shrink, -shrink);
        break;
    }
    case gsCustom:
        if (!Caption().isEmpty())
            Rect.Top += hc;
        Rect.Inflate(-2, -2);
        break;
    case gsTopLine:
        Rect.Top += hc;
        break;
    case gsBanner:
        // A banner height of 0 means automatic: caption height plus 8.
        Rect.Top += bannerHeight_ != 0 ? bannerHeight_ : hc + 8;
        break;
    case gsUnderline:
        Rect.Top += hc + 4;
        break;
    }
}

TRect TSkCustomGroupBox::CaptionRect()
{
    // The size is measured on the control canvas, so the caller sets the caption font first, as
    // Paint does.
    if (Caption().isEmpty() || groupStyle_ == gsCustom)
        return TRect();
    TCanvas *canvas = Canvas();
    const TSize size = canvas->TextExtent(StripAccelerators(Caption()));
    const int w = Width();
    switch (groupStyle_) {
    case gsStandard:
    // Framed styles place the caption 8 pixels in from the left; banner and underline span the
    // full width.
    case gsFlat: return Rect(8, 0, 8 + size.cx, size.cy);
    case gsTopLine: return Rect(0, 0, size.cx + 4, size.cy);
    // The automatic banner here is text height plus 6, while AdjustClientRect reserves caption
    // height plus 8.
    case gsBanner: return Rect(0, 0, w, bannerHeight_ != 0 ? bannerHeight_ : size.cy + 6);
    case gsUnderline: return Rect(0, 0, w, size.cy + 2);
    case gsCustom: break;
    }
    return TRect();
}

void TSkCustomGroupBox::Paint()
{
    TCanvas *canvas = Canvas();
    if (groupStyle_ == gsCustom) {
        if (!Outlives([&] { TSkCustomPanel::Paint(); }))
            return;
        return;
    }
    canvas->SetFont(captionFont_.get());
    const int hp = PaintCaptionHeight();
    TRect c = CaptionRect();
    // f puts the frame's top edge at the caption's vertical middle: a 16-pixel caption gives f =
    // 7.
    const int f = hp / 2 - 1;
    const TRect frame(0, f, Width(), Height());
    const TColor flat = AdjustColorLightness(FlatColor(), FlatColorAdjustment());
    canvas->SaveState();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    if (!Transparent())
        canvas->FillRect(Rect(0, 0, Width(), Height()));
    else if (groupStyle_ != gsBanner && !c.IsEmpty())
        canvas->ExcludeClipRect(c);
    auto line = [&](int x1, int y1, int x2, int y2, TColor colour) {
        canvas->Pen()->SetColor(colour);
        canvas->MoveTo(x1, y1);
        canvas->LineTo(x2, y2);
    };
    const TSides all = sdAllSides;
    switch (groupStyle_) {
    case gsStandard:
        // fsNone, the default, means the classic groove; fsFlat and fsFlatBold use the adjusted
        // flat colour, the latter as two rings.
        if (BorderOuter() == fsNone)
            PaintFrameSides(canvas, frame, fsGroove, all);
        else if (BorderOuter() == fsFlat)
            PaintFlatOutline(canvas, frame, flat);
        else if (BorderOuter() == fsFlatBold)
            PaintBevelRings(canvas, frame, flat, flat, 2, all);
        else
            PaintFrameSides(canvas, frame, BorderOuter(), all);
        break;
    case gsTopLine:
        if (BorderOuter() == fsNone) {
            PaintFrameSides(canvas, frame, fsGroove, TSides{sdTop});
        } else if (BorderOuter() == fsFlat || BorderOuter() == fsFlatBold) {
            // Flat top lines are inset 2 pixels at each end; fsFlatBold adds a second line just
            // below.
            line(frame.Left + 2, frame.Top, frame.Right - 2, frame.Top, flat);
            if (BorderOuter() == fsFlatBold)
                line(frame.Left + 2, frame.Top + 1, frame.Right - 2, frame.Top + 1, flat);
        } else {
            PaintFrameSides(canvas, frame, BorderOuter(), TSides{sdTop});
        }
        break;
    case gsFlat: {
        const TRect &F = frame;
        // Each side stops 2 pixels short of the corners and a single pixel fills each corner
        // diagonally.
        line(F.Left, F.Top + 2, F.Left, F.Bottom - 2, flat);
        line(F.Left + 2, F.Top, F.Right - 2, F.Top, flat);
        line(F.Right - 1, F.Top + 2, F.Right - 1, F.Bottom - 2, flat);
        line(F.Left + 2, F.Bottom - 1, F.Right - 2, F.Bottom - 1, flat);
        for (TPoint p : {TPoint(F.Left + 1, F.Top + 1), TPoint(F.Right - 2, F.Top + 1), TPoint(F.Right - 2, F.Bottom - 2),
                         TPoint(F.Left + 1, F.Bottom - 2)})
            canvas->SetPixel(p.X, p.Y, flat);
        break;
    }
    case gsBanner: {
        TColor start, stop, lineColour;
        if (GradientColorStyle() == gcsCustom) {
            start = GradientColorStart();
            stop = GradientColorStop();
            lineColour = flat;
        } else {
            // Preset gradient styles supply all three colours; only gcsCustom borders the banner
            // in the flat colour.
            GetBannerColors(GradientColorStyle(), start, stop, lineColour);
        }
        line(c.Left, c.Top + 1, c.Left, c.Bottom - 1, lineColour);
        line(c.Left + 1, c.Top, c.Right - 1, c.Top, lineColour);
        line(c.Right - 1, c.Top + 1, c.Right - 1, c.Bottom - 1, lineColour);
        line(c.Left + 1, c.Bottom - 1, c.Right - 1, c.Bottom - 1, lineColour);
        // A two-colour band from the start colour at the top.
        TRect band = c;
        band.Inflate(-1, -1);
        for (int y = band.Top; y < band.Bottom; ++y) {
            // The weight falls linearly from 255 on the first row to 0 on the last: a 5-row band
            // gives 255, 192, 128, 64, 0. A single row uses 255 so nothing is divided by zero.
            const int weight = band.Height() > 1 ? 255 - 255 * (y - band.Top) / (band.Height() - 1) : 255;
            canvas->Brush()->SetColor(MixColors(start, stop, static_cast<std::uint8_t>(weight)));
            canvas->FillRect(Rect(band.Left, y, band.Right, y + 1));
        }
        break;
    }
    case gsUnderline:
        line(c.Left, c.Bottom, c.Right, c.Bottom, flat);
        break;
    case gsCustom:
        break;
    }
    // Restoring drops the exclusion clip before the caption is drawn into that area.
    canvas->RestoreState();
    if (!Caption().isEmpty()) {
        if (!Transparent() && groupStyle_ != gsBanner) {
            canvas->Brush()->SetColor(Color());
            canvas->FillRect(c);
        }
        if (groupStyle_ == gsBanner)
            c = TRect(c.Left + 4, c.Top + 1, c.Right - 4, c.Bottom - 1);
        canvas->Brush()->SetStyle(bsClear);
        canvas->Font()->SetColor(EnabledInParents() ? captionFont_->Color() : clGrayText);
        unsigned flags = DT_SINGLELINE | DT_VCENTER;
        flags |= Alignment() == taRightJustify ? DT_RIGHT : Alignment() == taCenter ? DT_CENTER : DT_LEFT;
        canvas->DrawText(Caption(), c, flags);
        canvas->Brush()->SetStyle(bsSolid);
    }
    // The canvas goes back to the control font before OnPaint runs.
    canvas->SetFont(Font());
    if (OnPaint)
        OnPaint(this);
}

void TSkCustomGroupBox::UpdateFromFrameController()
{
    // Controller settings reach only gsCustom, the one style drawn by the base panel, and only
    // while the controller shows frames.
    if (FrameController() && FrameController()->FrameVisible() && groupStyle_ == gsCustom)
        TSkCustomPanel::UpdateFromFrameController();
}

void TSkCustomGroupBox::SetBannerHeight(int Value)
{
    if (Change(bannerHeight_, Value))
        Realign();
}

void TSkCustomGroupBox::SetGroupStyle(TSkGroupBoxStyle Value)
{
    if (Change(groupStyle_, Value))
        Realign();
}

void TSkCustomGroupBox::FontChanged()
{
    if (!Outlives([&] { TSkCustomPanel::FontChanged(); }))
        return;
    if (!captionFontChanged_) {
        copyingFont_ = true;
        captionFont_->Assign(Font());
        copyingFont_ = false;
    }
    Realign();
    Invalidate();
}

void TSkCustomGroupBox::TextChanged()
{
    if (!Outlives([&] { TSkCustomPanel::TextChanged(); }))
        return;
    Realign(); // gsCustom moves its children below a caption
    Invalidate();
}

bool TSkCustomGroupBox::DialogChar(QChar Key)
{
    // The caption's accelerator moves focus to the first child window that can take it; the key is
    // left unhandled when none can.
    if (!IsAccel(Key, Caption()) || !CanFocus())
        return false;
    for (int i = 0; i < ControlCount(); ++i)
        if (auto *w = dynamic_cast<TWinControl *>(Controls(i)); w && w->CanFocus()) {
            w->SetFocus();
            return true;
        }
    return false;
}
