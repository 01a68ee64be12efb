/*
 * Runs the splash's life cycle. Show picks the main form, hooks its OnShow when
 * CloseOnMainFormShow is set, and has CreateSplashWindow build, size, place, show and fade in a
 * borderless window. Hide fades the window out, puts back the saved OnShow handler, detaches and
 * frees the window and fires OnClose; it is called from the close timer, from the hooked OnShow,
 * from the destructor or directly. Changes in the collections and the progress bar reach Refresh
 * or InvalidateWindow, which act only while a window exists. User handlers may free the splash
 * during a call, so steps after them run only when ComponentOutlivesCall or TFreeWatch reports it
 * still alive.
 */
#include "SmSplashScreen.h"

#include "Application.h"
#include "FreeWatch.h"
#include "GpPictureContainer.h"
#include "HandlerGuard.h"
#include "ImageList.h"

#include <QGuiApplication>
#include <QPainterPath>
#include <QPolygon>
#include <QWidget>
#include <algorithm>

namespace {

// One style preset: a gradient from color to colorTo, an optional mirror gradient (clNone when
// unused), and the border colour; mirrorVertical also sets the mirror gradient's direction.
struct StyleColours {
    TOrvanStyle style;
    TColor color, colorTo, colorMirror, colorMirrorTo, border;
    bool mirrorVertical;
};

// The fill colours of each style preset (tsCustom changes nothing).
const StyleColours kStyles[] = {
    {tsOffice2003Blue, RGB(218, 234, 253), RGB(136, 174, 228), clNone, clNone, RGB(197, 210, 223), false},
    {tsOffice2003Silver, RGB(243, 243, 247), RGB(216, 216, 230), clNone, clNone, RGB(118, 116, 146), false},
    {tsOffice2003Olive, RGB(234, 240, 207), RGB(177, 192, 140), clNone, clNone, RGB(96, 119, 107), false},
    {tsOffice2003Classic, RGB(255, 255, 255), RGB(213, 209, 201), clNone, clNone, RGB(128, 128, 128), false},
    {tsOffice2007Luna, RGB(233, 241, 250), RGB(199, 216, 237), RGB(199, 216, 237), RGB(231, 242, 255),
     RGB(141, 178, 227), true},
    {tsOffice2007Obsidian, RGB(193, 198, 207), RGB(180, 187, 197), RGB(180, 187, 197), RGB(229, 236, 236),
     RGB(0, 0, 0), true},
    {tsWindowsXP, clBtnFace, clBtnFace, clNone, clNone, RGB(0, 0, 0), false},
    {tsWhidbey, RGB(255, 255, 255), RGB(236, 233, 217), clNone, clNone, RGB(146, 143, 130), false},
    {tsOffice2007Silver, RGB(238, 241, 246), RGB(213, 220, 231), RGB(213, 220, 231), RGB(238, 244, 244),
     RGB(111, 112, 116), true},
    {tsWindowsVista, RGB(241, 248, 253), RGB(213, 239, 252), clNone, clNone, RGB(153, 222, 253), false},
    {tsWindows7, RGB(220, 235, 252), RGB(193, 219, 252), clNone, clNone, RGB(125, 162, 206), false},
    {tsTerminal, clBtnFace, clBtnFace, clNone, clNone, RGB(128, 128, 128), false},
    {tsOffice2010Blue, RGB(239, 246, 253), RGB(199, 218, 240), clNone, clNone, RGB(159, 178, 199), false},
    {tsOffice2010Silver, RGB(255, 255, 255), RGB(224, 229, 237), clNone, clNone, RGB(200, 205, 210), false},
    {tsOffice2010Black, RGB(191, 191, 191), RGB(145, 145, 145), clNone, clNone, RGB(109, 109, 109), false},
};

// The region of a rounded rectangle (L, T, R, B) with corner ellipses w x w,
// as the window system makes it.
QRegion RoundRectRegion(int l, int t, int r, int b, int w)
{
    // The radius is half of w, so w is the corner ellipse's diameter: w = 20 gives 10 px corners.
    QPainterPath path;
    path.addRoundedRect(QRectF(l, t, r - l, b - t), w / 2.0, w / 2.0);
    // The curved path becomes a polygon with integer points, so the region's corners are stepped.
    return QRegion(path.toFillPolygon().toPolygon());
}

} // namespace

TSmSplashScreen::TSmSplashScreen(TComponent *AOwner)
    : TComponent(AOwner), items_(this), listItems_(this), topLayerItems_(this)
{
    // Both timers are owned by the splash. The close timer stays off until a window is shown, and
    // CreateSplashWindow sets its interval again at that point.
    closeTimer_ = new TTimer(this);
    closeTimer_->SetEnabled(false);
    // timeOut_ defaults to 1000, so a 1000 ms interval.
    closeTimer_->SetInterval(unsigned(timeOut_));
    closeTimer_->OnTimer = [this](TObject *) { CloseTimerTick(); };
    focusTimer_ = new TTimer(this);
    focusTimer_->SetEnabled(false);
    // The main form is focused 20 ms after the splash closes, not inside the closing call.
    focusTimer_->SetInterval(20);
    focusTimer_->OnTimer = [this](TObject *) { FocusTimerTick(); };

    // A change to the collection re-renders the whole frame, while a change to one item only
    // invalidates the window.
    items_.OnChange = [this](TObject *) { Refresh(); };
    items_.OnItemRefresh = [this] { InvalidateWindow(); };
    listItems_.OnChange = [this](TObject *) { Refresh(); };
    basicProgramInfo_.OnChange = [this](TObject *) {
        // While the component is being streamed in, program info changes are ignored; Loaded shows
        // the splash after streaming ends.
        if (!ComponentState().Contains(csLoading))
            Refresh();
    };
    progressBar_.OnChange = [this](TObject *) { ProgressBarChanged(); };
    topLayerItems_.OnUpdate = [this](TCollection *, TCollectionItem *) { InvalidateWindow(); };
}

TSmSplashScreen::~TSmSplashScreen()
{
    // Freed while it shows: put the main form's handler back and free the
    // window at once, without a fade.
    Destroying();
    // Destroying() must come first, because Hide reads csDestroying to decide whether to fade.
    Hide();
}

void TSmSplashScreen::SetImages(TCustomImageList *Value)
{
    images_ = Value;
    // Registering for free notification lets Notification clear images_ when the list is freed.
    if (Value)
        Value->FreeNotification(this);
}

void TSmSplashScreen::SetPictureContainer(TGpPictureContainer *Value)
{
    pictureContainer_ = Value;
    if (Value)
        Value->FreeNotification(this);
}

void TSmSplashScreen::SetStayOnTop(bool Value)
{
    stayOnTop_ = Value;
    InvalidateWindow();
}

void TSmSplashScreen::SetTextRendering(TSmSplashScreenTextRenderingHint Value)
{
    textRendering_ = Value;
    InvalidateWindow();
}

void TSmSplashScreen::Notification(TComponent *AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // Only removals matter. Each stored reference that matches the removed component is cleared.
    if (Operation != opRemove)
        return;
    if (AComponent == images_)
        images_ = nullptr;
    if (AComponent == pictureContainer_)
        pictureContainer_ = nullptr;
    if (AComponent == mainForm_) {
        mainForm_ = nullptr;
        // Clearing the hook flag as well keeps Hide from writing OnShow back into a freed form.
        hookedMainForm_ = false;
    }
    if (AComponent == newFocusForm_)
        newFocusForm_ = nullptr;
}

void TSmSplashScreen::Loaded()
{
    TComponent::Loaded();
    // At design time the splash neither reads program info nor shows itself.
    if (ComponentState().Contains(csDesigning))
        return;
    if (basicProgramInfo_.AutoLoad())
        ReadProgramInfoFromVersionResource();
    // autoShow_ defaults to true, so the splash appears as soon as its owner finishes loading.
    if (autoShow_)
        Show();
}

void TSmSplashScreen::ReadProgramInfoFromVersionResource()
{
    // Linux executables have no version resource: the texts keep their values.
}

bool TSmSplashScreen::Translucent()
{
    // Either end of the fill gradient below full opacity makes the splash layered. For example,
    // Opacity 255 with OpacityTo 200 gives true.
    return fill_.Opacity() < 255 || fill_.OpacityTo() < 255;
}

void TSmSplashScreen::Show()
{
    // A second Show while a window is up does nothing.
    if (showing_)
        return;
    // If OnBeforeShow frees the splash, Show returns without touching any member.
    if (OnBeforeShow && !ComponentOutlivesCall(this, [this] { OnBeforeShow(this); }))
        return;
    if (auto *ownerForm = dynamic_cast<TCustomForm *>(Owner()))
        mainForm_ = ownerForm;
    // An application main form, when one exists, takes precedence over the owning form.
    if (Application->MainForm())
        mainForm_ = Application->MainForm();
    if (mainForm_)
        mainForm_->FreeNotification(this);
    if (closeOnMainFormShow_ && mainForm_) {
        // The previous handler is kept so MainFormShow can chain to it and Hide can restore it.
        oldMainFormShow_ = mainForm_->OnShow;
        mainForm_->OnShow = [this](TObject *Sender) { MainFormShow(Sender); };
        hookedMainForm_ = true;
    }
    CreateSplashWindow();
}

void TSmSplashScreen::CreateSplashWindow()
{
    if (showing_)
        return;
    const bool translucent = Translucent();
    // The window is owned by Application, not by the splash, so Hide frees it explicitly.
    auto *w = new TSplashScreenWindow(Application, this);
    splashWindow_ = w;
    w->SetBorderIcons({});
    w->SetBorderStyle(bsNone);
    // A layered splash is topmost whatever StayOnTop says.
    if (stayOnTop_ || translucent)
        w->SetFormStyle(fsStayOnTop);
    // The splash does not take activation away from other windows.
    w->SetNoActivate(true);
    w->SetColor(RGB(255, 255, 255));

    int width = width_, height = height_;
    TSmGDIPPicture *picture = fill_.Picture();
    if (autoAdaptPictureSize_ && picture && !picture->Empty()) {
        // d is the outer half of the border. Width 1 gives 1, 3 gives 2, and 4 gives (4+1)/2 = 2.
        // A 300x200 picture with border 3 makes a 304x204 window.
        const int d = fill_.BorderWidth() == 1 ? 1 : (fill_.BorderWidth() + 1) / 2;
        width = picture->Width() + 2 * d;
        height = picture->Height() + 2 * d;
    }
    if (displayLocation_ == dlCenter) {
        w->SetPosition(poScreenCenter);
        // With poScreenCenter the origin passed here is replaced; only the size counts.
        w->SetBounds(0, 0, width, height);
    } else {
        w->SetPosition(poDesigned);
        w->SetBounds(displayPosX_, displayPosY_, width, height);
    }

    // The progress bar is a hidden child control. It draws through the splash's appearance object,
    // and its events are forwarded to the splash's handlers.
    auto *bar = new TSmSplashProgressBar(w);
    w->progressBar_ = bar;
    bar->SetParent(w);
    bar->SetVisible(false);
    bar->SetAppearance(&progressBar_);
    bar->OnChange = [this](TObject *) {
        if (OnProgressChange)
            OnProgressChange(this);
    };
    bar->OnPositionChanged = [this](TObject *, double Position) {
        if (OnProgressPositionChanged)
            OnProgressPositionChanged(this, Position);
    };

    // Starting opacity: dsNormal starts at 255. A fading layered window starts its pushed alpha at
    // 5. A fading opaque window starts with whole-window alpha blending at 5.
    if (displayStyle_ == dsNormal) {
        w->opacity_ = 255;
    } else if (translucent) {
        w->opacity_ = 5;
    } else {
        w->SetAlphaBlend(true);
        w->SetAlphaBlendValue(5);
    }
    if (translucent) {
        w->forcedTransparent_ = true;
        w->SetLayered(true);
    }
    // Showing, and the events let through after it, may reach a handler that
    // hides the splash (freeing this window, whose place a new one may take)
    // or frees the splash: the fade goes on only with this very window.
    bool windowLives = false;
    // Both the splash and this particular window must survive the show. If the splash is freed,
    // nothing else runs.
    if (!ComponentOutlivesCall(this, [&] { windowLives = w->Outlives([&] { ShowAndExpose(w, translucent); }); }))
        return;
    if (windowLives && splashWindow_ == w && displayStyle_ == dsFadeInOut) {
        if (translucent) {
            // Steps of 20 from 5 (25, 45 … 245, then 255) push 13 frames 5 ms apart, and the
            // thread blocks throughout.
            while (w->opacity_ < 255) {
                w->opacity_ = Byte(std::min(255, w->opacity_ + 20));
                w->UpdateLayered();
                Sleep(5);
            }
        } else {
            int alpha = 5;
            // Steps of 5 up to maxOpacity_: at 255 that is 50 steps, about 250 ms.
            while (alpha < maxOpacity_) {
                alpha = std::min<int>(maxOpacity_, alpha + 5);
                w->SetAlphaBlendValue(Byte(alpha));
                Sleep(5);
            }
        }
    }
    // An opaque window ends at MaxOpacity whether or not it faded.
    if (windowLives && splashWindow_ == w && !translucent)
        w->SetAlphaBlendValue(maxOpacity_);
    // Showing restarts the close timer. A negative timeout counts as 0, and the timer runs only if
    // CloseOnTimeout is set.
    closeTimer_->SetInterval(unsigned(std::max(0, timeOut_)));
    closeTimer_->SetEnabled(closeOnTimeout_);
}

void TSmSplashScreen::ShowAndExpose(TSplashScreenWindow *W, bool Translucent)
{
    W->Show();
    // showing_ is set right after Show, so the region code and any handler reached afterwards see
    // the splash as showing.
    showing_ = true;
    ApplyWindowRegion();
    if (Translucent) {
        // Layered frames go into an ARGB buffer the size of the window. RenderLayered does nothing
        // until this buffer exists.
        W->mainBuffer_ = std::make_unique<TGPBitmap>(W->Width(), W->Height(), PixelFormat32bppARGB);
        W->RenderLayered();
    } else {
        W->Repaint();
    }
    // No event loop runs while the main window is built: let the window
    // system expose the new window now.
    Application->ProcessPendingNonInput();
}

void TSmSplashScreen::ApplyWindowRegion()
{
    TSplashScreenWindow *w = splashWindow_;
    // A region is applied only to a rounded fill on a window that has a widget.
    if (!w || !w->Widget() || fill_.Rounding() <= 0 || fill_.RoundingType() == rtNone)
        return;
    const TRect c = w->ClientRect();
    const int l = c.Left, t = c.Top, r = c.Right, b = c.Bottom;
    // d is the corner diameter passed to RoundRectRegion, so the corner radius equals Rounding.
    const int d = 2 * fill_.Rounding();
    QRegion region;
    switch (fill_.RoundingType()) {
    case rtTop:
        // A plain rectangle from t + d downward squares off the bottom corners. For a 600x400
        // client with Rounding 10, it covers (0, 20) to 600x380.
        region = RoundRectRegion(l, t, r + 1, b, d).united(QRect(l, t + d, r - l, b - t - d));
        break;
    case rtBottom:
        // The plain rectangle covers everything above b - d, squaring the top corners.
        region = RoundRectRegion(l, t, r + 1, b, d).united(QRect(l, t, r - l, b - d - t));
        break;
    case rtBoth:
        // All four corners are rounded, with the shape taken from the origin at the client's size.
        region = RoundRectRegion(0, 0, r - l, b - t, d);
        break;
    case rtLeft:
        // The rectangle starting at l + d squares the right-hand corners; rtRight mirrors this to
        // square the left ones.
        region = RoundRectRegion(l, t, r, b + 1, d).united(QRect(l + d, t, r - l - d, b - t));
        break;
    case rtRight:
        region = RoundRectRegion(l, t, r, b + 1, d).united(QRect(l, t, r - d - l, b - t));
        break;
    case rtNone:
        return;
    }
    const TRegion shape(region);
    w->SetWindowRgn(&shape);
}

void TSmSplashScreen::Hide()
{
    if (!showing_)
        return;
    // The timer is stopped first so a pending tick cannot call Hide again during the fade.
    closeTimer_->SetEnabled(false);
    TSplashScreenWindow *w = splashWindow_;
    // There is no fade during destruction or when the window is already invisible.
    const bool fade = displayStyle_ == dsFadeInOut && w && w->Visible() &&
                      !ComponentState().Contains(csDestroying);
    if (fade) {
        if (w->forcedTransparent_) {
            // Steps of 20 down to a floor of 10; from 255 that is 235, 215 … 15, then 10.
            while (w->opacity_ > 10) {
                w->opacity_ = Byte(std::max(10, w->opacity_ - 20));
                w->UpdateLayered();
                Sleep(5);
            }
        } else {
            // An opaque window fades from its current alpha in steps of 20, 15 ms apart.
            int alpha = w->AlphaBlendValue();
            while (alpha > 10) {
                alpha = std::max(10, alpha - 20);
                w->SetAlphaBlendValue(Byte(alpha));
                Sleep(15);
            }
        }
    }
    // The state is cleared before OnClose and before the window is freed, so re-entrant calls see
    // a closed splash.
    showing_ = false;
    if (hookedMainForm_ && mainForm_)
        mainForm_->OnShow = oldMainFormShow_;
    hookedMainForm_ = false;
    splashWindow_ = nullptr;
    if (w) {
        // Detaching makes the window's layout and render methods stop reading the splash; they
        // check splash_.
        w->splash_ = nullptr;
        w->Hide();
        // Asked from the window's own click: free it once the click is over.
        if (w->InClick())
            w->Release();
        else
            delete w;
    }
    // OnClose fires only for a splash that was showing, after its window is gone.
    if (OnClose)
        OnClose(this);
}

void TSmSplashScreen::MainFormShow(TObject *Sender)
{
    // The chained handler is copied before Hide, because the splash may be freed during Hide.
    const TNotifyEvent previous = oldMainFormShow_;
    // OnClose and the form's own handler may free the splash or the form.
    TFreeWatch watch;
    watch.Watch(this);
    auto *form = dynamic_cast<TComponent *>(Sender);
    if (form)
        watch.Watch(form);
    Hide();
    // If OnClose freed the form, the form's own handler is not called.
    if (form && watch.Freed(form))
        return;
    if (previous)
        previous(Sender);
    if (watch.Freed(this))
        return;
    // Focus is deferred through the 20 ms focus timer.
    if (FocusParentForm && mainForm_)
        focusTimer_->SetEnabled(true);
}

void TSmSplashScreen::CloseTimerTick()
{
    // The state is captured before Hide clears it, so focus moves only when this tick actually
    // closed a visible splash.
    const bool wasShowing = showing_;
    if (!ComponentOutlivesCall(this, [this] { Hide(); }))
        return;
    if (FocusParentForm && mainForm_ && wasShowing)
        focusTimer_->SetEnabled(true);
}

void TSmSplashScreen::FocusForm(TCustomForm *Form)
{
    // Raise, activate and focus the form itself: no synthetic click that
    // would press a control or move the user's cursor.
    if (!Form || !Form->Widget())
        return;
    // Raising is skipped on the offscreen platform; activation and focus still happen.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        Form->WindowWidget()->raise();
    Form->WindowWidget()->activateWindow();
    if (Form->CanFocus())
        Form->Widget()->setFocus(Qt::ActiveWindowFocusReason);
}

void TSmSplashScreen::FocusTimerTick()
{
    // The timer is one-shot: it turns itself off before focusing.
    focusTimer_->SetEnabled(false);
    FocusForm(mainForm_);
}

void TSmSplashScreen::SetFocusToForm(TCustomForm *AForm)
{
    newFocusForm_ = AForm;
    if (AForm)
        AForm->FreeNotification(this);
    // The timer is created on first use and reused after that.
    if (!focusFormTimer_) {
        focusFormTimer_ = new TTimer(this);
        focusFormTimer_->SetInterval(20);
        focusFormTimer_->OnTimer = [this](TObject *) {
            focusFormTimer_->SetEnabled(false);
            FocusForm(newFocusForm_);
        };
    }
    // Disabling and then re-enabling restarts the 20 ms countdown, so several calls close together
    // focus only the last form, and only once.
    focusFormTimer_->SetEnabled(false);
    focusFormTimer_->SetEnabled(true);
}

void TSmSplashScreen::FadeIn(int Step, int Wait, int Max)
{
    TSplashScreenWindow *w = splashWindow_;
    if (!w || !w->Visible() || Step <= 0)
        return;
    // For example, with current opacity 100, Step 30 and Max 200, the values are 130, 160 and 190;
    // 220 is not below 200, so the final value is 200. Each step sleeps 3 × Wait ms, blocking the
    // thread.
    const int top = std::clamp(Max, 0, 255);
    int value = w->CurrentOpacity();
    while (value + Step < top) {
        value += Step;
        w->SetCurrentOpacity(Byte(value));
        Sleep(unsigned(3 * std::max(0, Wait)));
    }
    w->SetCurrentOpacity(Byte(top));
}

void TSmSplashScreen::FadeOut(int Step, int Wait, int Min)
{
    TSplashScreenWindow *w = splashWindow_;
    if (!w || !w->Visible() || Step <= 0)
        return;
    const int bottom = std::clamp(Min, 0, 255);
    int value = w->CurrentOpacity();
    // The pause per step is Wait ms for a layered window and 3 × Wait ms for an alpha-blended one.
    const unsigned pause = unsigned(std::max(0, Wait) * (w->forcedTransparent_ ? 1 : 3));
    // For example, from 200 with Step 50 and Min 20, the values are 150, 100 and 50; 0 is not
    // above 20, so the final value is 20.
    while (value - Step > bottom) {
        value -= Step;
        w->SetCurrentOpacity(Byte(value));
        Sleep(pause);
    }
    w->SetCurrentOpacity(Byte(bottom));
}

void TSmSplashScreen::Refresh()
{
    if (!showing_ || !splashWindow_)
        return;
    // A layered window is rendered and pushed at once, since it gets no paint; an opaque window is
    // repainted.
    if (splashWindow_->forcedTransparent_)
        splashWindow_->RenderLayered();
    else
        splashWindow_->Refresh();
}

void TSmSplashScreen::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored. Only the last EndUpdate refreshes.
    if (updateCount_ > 0 && --updateCount_ == 0)
        Refresh();
}

void TSmSplashScreen::InvalidateWindow()
{
    if (splashWindow_)
        splashWindow_->Invalidate();
}

void TSmSplashScreen::ProgressBarChanged()
{
    if (!showing_ || !splashWindow_ || !splashWindow_->progressBar_ ||
        ComponentState().Contains(csDesigning))
        return;
    // The bar's handlers (OnProgressChange ...) may free the splash.
    if (!ComponentOutlivesCall(this, [this] { splashWindow_->progressBar_->SetAppearance(&progressBar_); }))
        return;
    // The layered frame contains the drawn bar, so it must be rendered again.
    if (splashWindow_->forcedTransparent_)
        splashWindow_->RenderLayered();
}

void TSmSplashScreen::SetComponentStyle(TOrvanStyle AStyle)
{
    // The gradient type becomes vertical even when no preset matches, for example tsCustom.
    fill_.SetGradientType(gtVertical);
    for (const StyleColours &s : kStyles) {
        if (s.style != AStyle)
            continue;
        fill_.SetColor(s.color);
        fill_.SetColorTo(s.colorTo);
        fill_.SetColorMirror(s.colorMirror);
        fill_.SetColorMirrorTo(s.colorMirrorTo);
        fill_.SetBorderColor(s.border);
        // Only mirror presets set the mirror direction; the other presets leave it unchanged.
        if (s.mirrorVertical)
            fill_.SetGradientMirrorType(gtVertical);
        return;
    }
}
