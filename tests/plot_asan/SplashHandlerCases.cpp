// Cases for the handlers of the splash screen and of what it holds (its
// items, its fill): each frees the splash or the form that owns it while the
// program shows, fills, updates, clicks or closes it.
#include "Form.h"
#include "HandlerCases.h"
#include "SmSplashItems.h"
#include "SmSplashScreen.h"

#include "PumpEvents.h"

#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A form owning a splash screen of plain style with two items; Shown: the
// splash is up (its window exposed).
struct TSplashStage {
    // Owns the splash. Deleting it is the "ItsOwner" victim, and Release deletes it after each
    // case.
    TForm *Owner = nullptr;
    // Built with Owner as its owner. The "TheSplash" victim deletes it directly.
    TSmSplashScreen *Splash = nullptr;
};

// Adapts a parameterless hook to the notify-event signature and ignores the sender.
TNotifyEvent Notify(const THook &Fire)
{
    return [Fire](TObject *) { Fire(); };
}

// Makes the stage inside the scene. The two Victim entries name what a handler may delete, Rest
// paints the owner form to an image, and Release deletes the owner.
void BuildSplash(TScene &Scene, bool Shown)
{
    TSplashStage &s = Scene.Make<TSplashStage>();
    s.Owner = new TForm(nullptr);
    // The form's window widget, and later the splash window's widget, are handed to Scene.Watch.
    Scene.Watch(s.Owner->WindowWidget());
    s.Splash = new TSmSplashScreen(s.Owner);
    s.Splash->SetDisplayStyle(dsNormal);
    s.Splash->SetWidth(240);
    s.Splash->SetHeight(120);
    // Two entries in each of the two collections, so deleting index 0 in a case still leaves one.
    for (const char *text : {"first", "second"}) {
        static_cast<TSplashItem *>(s.Splash->Items()->Add())->SetText(QString::fromLatin1(text));
        static_cast<TSplashListItem *>(s.Splash->ListItems()->Add())->SetHTMLText(QString::fromLatin1(text));
    }
    if (Shown) {
        // Shown stages show the splash here and wait for its window to be exposed, so clicks and
        // bar changes reach a window that is up.
        s.Splash->Show();
        // If there is no splash window, the expectation fails but the build goes on without
        // waiting.
        EXPECT_TRUE(s.Splash->SplashWindow());
        if (TSplashScreenWindow *w = s.Splash->SplashWindow()) {
            Scene.Watch(w->WindowWidget());
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w->WindowWidget()));
        }
    }
    TSplashStage *stage = &s;
    Scene.Victim("TheSplash", [stage] { delete stage->Splash; });
    Scene.Victim("ItsOwner", [stage] { delete stage->Owner; });
    Scene.Rest = [stage] { stage->Owner->PaintToImage(); };
    Scene.Release = [stage] { delete stage->Owner; };
}

// Builds a THandlerCase in the order handler, way, builder, hook, raise. The hook and raise
// functions get the splash, or the whole stage, from the scene.
THandlerCase SplashCase(const char *Handler, const char *Way, bool Shown,
                        std::function<void(TSmSplashScreen *, const THook &)> Hook,
                        std::function<void(TSplashStage &)> Raise)
{
    return {Handler, Way, [Shown](TScene &Scene) { BuildSplash(Scene, Shown); },
            [Hook](TScene &Scene, const THook &Fire) { Hook(Scene.Get<TSplashStage>().Splash, Fire); },
            [Raise](TScene &Scene) { Raise(Scene.Get<TSplashStage>()); }};
}

// The splash's window, clicked in its middle as the user clicks it.
void ClickTheSplash(TSplashStage &S)
{
    // No click happens when the splash has no window, such as before Show.
    if (TSplashScreenWindow *w = S.Splash->SplashWindow()) {
        QWidget *window = w->WindowWidget();
        const QPoint middle = window->rect().center();
        // The pointer is moved to the centre before the click, as a user's mouse would be.
        QTest::mouseMove(window->windowHandle(), middle);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, middle);
    }
}

// Runs while this file's statics are set up. The bool exists only to make the call. Cases built
// with Shown false raise the event by showing the splash themselves.
const bool registered = RegisterHandlerCases({
    SplashCase("TSmSplashScreen::OnBeforeShow", "TheProgramShowsIt", false,
               [](TSmSplashScreen *S, const THook &F) { S->OnBeforeShow = Notify(F); },
               [](TSplashStage &S) { S.Splash->Show(); }),
    SplashCase("TSmSplashScreen::OnClose", "TheProgramHidesIt", true,
               [](TSmSplashScreen *S, const THook &F) { S->OnClose = Notify(F); },
               [](TSplashStage &S) { S.Splash->Hide(); }),
    SplashCase("TSmSplashScreen::OnClose", "TheMainWindowShows", false,
               [](TSmSplashScreen *S, const THook &F) {
                   // The splash closes itself when its owner shows, which is why Raise shows the
                   // splash first and the owner after it.
                   S->SetCloseOnMainFormShow(true);
                   S->OnClose = Notify(F);
               },
               [](TSplashStage &S) {
                   S.Splash->Show(); // it waits for its owner, the main window, to show
                   S.Owner->Show();
               }),
    SplashCase("TSmSplashScreen::OnClose", "ItsTimeIsUp", false,
               [](TSmSplashScreen *S, const THook &F) {
                   // Closing on timeout is set in the hook step, so the Show in Raise starts the
                   // timer that leads to OnClose.
                   S->SetCloseOnTimeout(true);
                   S->SetTimeOut(1);
                   S->OnClose = Notify(F);
               },
               [](TSplashStage &S) { S.Splash->Show(); }),
    SplashCase("TSmSplashScreen::OnClick", "AClickOnIt", true,
               [](TSmSplashScreen *S, const THook &F) { S->OnClick = Notify(F); }, ClickTheSplash),
    SplashCase("TSmSplashScreen::OnProgressChange", "ItsBarMoves", true,
               [](TSmSplashScreen *S, const THook &F) {
                   // The bar is made visible in the hook step, before Raise moves it to 50.
                   S->ProgressBar()->SetVisible(true);
                   S->OnProgressChange = Notify(F);
               },
               [](TSplashStage &S) { S.Splash->ProgressBar()->SetPosition(50); }),
    SplashCase("TSmSplashScreen::OnProgressPositionChanged", "ItsBarMoves", true,
               [](TSmSplashScreen *S, const THook &F) {
                   S->ProgressBar()->SetVisible(true);
                   S->OnProgressPositionChanged = [F](TObject *, double) { F(); };
               },
               [](TSplashStage &S) { S.Splash->ProgressBar()->SetPosition(50); }),
    SplashCase("TSplashCollection::OnDeleteItem", "AnItemDeleted", true,
               [](TSmSplashScreen *S, const THook &F) { S->Items()->OnDeleteItem = [F](int) { F(); }; },
               [](TSplashStage &S) { S.Splash->Items()->Delete(0); }),
    SplashCase("TSplashCollection::OnDeleteItem", "AListItemDeleted", true,
               [](TSmSplashScreen *S, const THook &F) { S->ListItems()->OnDeleteItem = [F](int) { F(); }; },
               [](TSplashStage &S) { S.Splash->ListItems()->Delete(0); }),
    SplashCase("TSplashCollection::OnChange", "EveryItemCleared", true,
               [](TSmSplashScreen *S, const THook &F) { S->Items()->OnChange = Notify(F); },
               [](TSplashStage &S) { S.Splash->Items()->Clear(); }),
    SplashCase("TSplashCollection::OnItemRefresh", "AnItemRenamed", true,
               [](TSmSplashScreen *S, const THook &F) { S->Items()->OnItemRefresh = [F] { F(); }; },
               [](TSplashStage &S) {
                   // Items(0) gives a generic collection item, cast to TSplashItem to rename it.
                   // The rename is what raises OnItemRefresh.
                   static_cast<TSplashItem *>(S.Splash->Items()->Items(0))->SetText(QStringLiteral("renamed"));
               }),
    SplashCase("TGpFill::OnChange", "ItsFillChanged", true,
               [](TSmSplashScreen *S, const THook &F) { S->Fill()->OnChange = Notify(F); },
               [](TSplashStage &S) { S.Splash->Fill()->SetOpacity(120); }),
});

} // namespace
