/*
 * Runs registered handler cases. Other files register their cases at start-up, and RunHandlerCase
 * builds a case's scene, then hooks a fire that records the library's call sites and frees one
 * chosen victim. It then raises the event and waits for the handler, or, for a NeverRaised case,
 * checks it stayed silent. TScene::Finish ends every run.
 */
#include "HandlerCases.h"

#include "PumpEvents.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

bool IsLibraryWiring(const std::string &Qualified)
{
    // Only these four qualified names count; any other name returns false.
    static const std::set<std::string> wiring = {"TgPlotMasterManager::OnChange", "TgPlotMasterManager::OnInsert",
                                                  "TgPlotMasterManager::OnRemove",
                                                  "TgPlotMasterManager::OnInvalidateNow"};
    return wiring.count(Qualified) > 0;
}

void TScene::Free(int Index)
{
    // Freed is set before the free runs, so Freed(Role) already reports it from code the free
    // reaches; the free is moved into a local first.
    TVictim &victim = victims_[size_t(Index)];
    victim.Freed = true;
    std::function<void()> free = std::move(victim.FreeIt);
    free();
}

bool TScene::Freed(const std::string &Role) const
{
    return std::any_of(victims_.begin(), victims_.end(),
                       [&](const TVictim &V) { return V.Freed && V.Role == Role; });
}

void TScene::Finish()
{
    // Every path of a run reaches Finish; only the first call does anything.
    if (finished_)
        return;
    finished_ = true;
    // Rest and Release work on the scene's root, so they run only while it is not freed.
    if (!RootFreed()) {
        if (Rest)
            Rest();
        if (Release)
            Release();
    }
    EXPECT_TRUE(PumpUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return std::all_of(windows_.begin(), windows_.end(), [](const QPointer<QWidget> &W) { return W.isNull(); });
    })) << "a window of the scene stayed";
    // A button a case held (or pressed on a window that went before the
    // release) is let go: QTest's record of it would reach the next case.
    QTestPrivate::qtestMouseButtons = Qt::NoButton;
}

namespace {

std::vector<THandlerCase> &Registry()
{
    // A function-local static, so cases registered from other files' static initialisers find it
    // built whatever order those files start in.
    static std::vector<THandlerCase> cases;
    return cases;
}

} // namespace

bool RegisterHandlerCases(std::vector<THandlerCase> Cases)
{
    for (THandlerCase &c : Cases)
        Registry().push_back(std::move(c));
    return true;
}

const std::vector<THandlerCase> &HandlerCases() { return Registry(); }

std::vector<const THandlerCase *> CasesOf(const std::string &Handler)
{
    std::vector<const THandlerCase *> cases;
    for (const THandlerCase &c : Registry())
        if (c.Handler == Handler)
            cases.push_back(&c);
    return cases;
}

TCaseRun RunHandlerCase(const THandlerCase &Case, int Victim)
{
    TCaseRun run;
    TScene scene;
    Case.Build(scene);
    run.Victims = scene.VictimCount();
    // A fatal build failure or a victim index past the scene's victims ends the run unbuilt;
    // Victims still gives the count.
    if (testing::Test::HasFatalFailure() || Victim >= scene.VictimCount()) {
        scene.Finish();
        return run;
    }
    run.Built = true;
    bool reached = false;
    // Only the first firing acts; a negative Victim records the callers and frees nothing.
    Case.Hook(scene, [&reached, &run, &scene, Victim] {
        if (reached)
            return;
        reached = true;
        run.Callers = HandlerCallers();
        if (Victim >= 0)
            scene.Free(Victim); // the last thing done here: the handler may go with it
    });
    Case.Raise(scene);
    if (Case.NeverRaised) {
        PumpUntilQuiet(50, [&] { return reached; }); // whatever the action leads to has come
        run.Reached = reached;
        EXPECT_FALSE(reached) << Case.Handler << ", " << Case.Way << ": raised, where it never is";
        scene.Finish();
        return run;
    }
    if (!reached)
        PumpUntil([&] { return reached; }, 10000); // a paint, a timer or a socket comes later
    run.Reached = reached;
    EXPECT_TRUE(reached) << Case.Handler << ", " << Case.Way << ": the event never came";
    scene.Finish();
    return run;
}
