// The seeded search over the library's handlers: for each seed, a handler
// the catalogue lists (each once over a round of seeds) is set by one of its
// cases, does on each call what the seed draws, and random events and
// program calls follow on what stays. A sanitizer report, a crash, a run
// that never ends or a failed check stops the search with the seed that
// replays it: plot_fuzz --seeds N (or a range, --seeds 1000-5999).
#include "FuzzFiles.h"
#include "FuzzRun.h"
#include "HandlerChoice.h"
#include "HeadlessScreen.h"
#include "PageOwners.h"
#include "SeedWatch.h"

#include "FileDialogs.h"
#include "Form.h"
#include "HandlerGuard.h"
#include "Printers.h"
#include "gColorDialog.h"
#include "gFontDialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

unsigned firstSeed = 1, lastSeed = 8;
bool verbose = false; // what each handler call does, and how often the handler was called
std::string program = "plot_fuzz";
constexpr int StepsPerSeed = 60;

// Every question a run raises is answered at once: a modal window runs its
// loop until a timer closes it, a file question names a file of the run's
// (the properties file to open), the print question prints to the PDF file,
// a colour is chosen and a font question cancelled.
void AnswerEveryQuestion()
{
    TCustomForm::ModalRunner = [](TCustomForm &) {
        static unsigned opened = 0;
        QEventLoop loop;
        QTimer::singleShot(int(1 + opened++ % 20), &loop, &QEventLoop::quit);
        loop.exec();
    };
    TFileDialog::Runner = [](TFileDialog &Dialog) {
        return Dialog.IsSave() ? FuzzFiles().Scratch(QStringLiteral("chosen")) : FuzzFiles().Properties;
    };
    TPrintDialog::Runner = [](QPrinter *) { return true; };
    TgColorDialog::Runner = [](const TgColorDialog &, QColor &Chosen) {
        Chosen = Qt::blue;
        return true;
    };
    TgFontDialog::Runner = [](const TgFontDialog &, QFont &, TColor &) { return false; };
    // A handler's failure (a load refused, say) is the library's to report; the run goes on.
    SetExceptionReporter([](const QString &) {});
}

// The first breach of what page controls promise (PageOwners.h) in any
// window, or none.
std::string PageFault()
{
    for (TWinControl *root : WindowRoots())
        if (const std::vector<std::string> faults = PageOwnerFaults(root); !faults.empty())
            return faults.front();
    return {};
}

int FailuresSoFar()
{
    return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

void RunSeed(unsigned Seed)
{
    const TDeclaredHandler &handler = HandlerOfSeed(Seed);
    const std::vector<const THandlerCase *> cases = CasesOf(handler.Qualified());
    ASSERT_FALSE(cases.empty()) << handler.Qualified() << " (" << handler.File << ":" << handler.Line
                                << ") has no case that sets it";
    const THandlerCase &chosen = *cases[std::mt19937(Seed)() % cases.size()];
    SCOPED_TRACE(chosen.Handler + ", " + chosen.Way);
    // Every seed named before it runs: a report that ends the process
    // without the sanitizer's callback (an undefined operation) follows it.
    std::fprintf(stderr, "seed %u: %s, %s\n", Seed, chosen.Handler.c_str(), chosen.Way.c_str());
    AnswerEveryQuestion();
    TScene scene;
    chosen.Build(scene);
    if (testing::Test::HasFatalFailure()) {
        scene.Finish();
        return;
    }
    TFuzzRun run(Seed, scene);
    run.Verbose = verbose;
    chosen.Hook(scene, [&run] { run.HandlerCalled(); });
    // Half the seeds raise the handler as its case does; in the others its
    // first call comes from the random events and program calls.
    if (std::mt19937(Seed + 1)() % 2 == 0) {
        // The case's own checks hold for a handler that only frees; once the
        // handler did more (loaded a file, say), what they expect may be gone.
        testing::TestPartResultArray checks;
        {
            const testing::ScopedFakeTestPartResultReporter held(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &checks);
            try {
                chosen.Raise(scene);
            } catch (...) {
                // The case's own steps met what a handler changed (an object gone).
            }
        }
        for (int i = 0; i < checks.size() && run.HandlerCalls() == 0; ++i)
            ADD_FAILURE_AT(checks.GetTestPartResult(i).file_name(), checks.GetTestPartResult(i).line_number())
                << checks.GetTestPartResult(i).message();
    }
    run.SetPhase(TFuzzRun::Stepping);
    run.AddSiblings();
    for (int i = 0; i <= StepsPerSeed; ++i) {
        // Whatever a handler or a step did, the pages keep their promise.
        if (const std::string fault = PageFault(); !fault.empty()) {
            ADD_FAILURE() << fault << " (after " << i << " steps)";
            break;
        }
        if (i == StepsPerSeed)
            break;
        AnswerEveryQuestion(); // again: a case's printing lets go of the print question's answer
        run.Step();
        QCoreApplication::processEvents();
    }
    run.SetPhase(TFuzzRun::Finishing);
    if (verbose)
        std::fprintf(stderr, "  called %d times\n", run.HandlerCalls());
    scene.Rest = nullptr;
    scene.Finish();
    // The failures the library reported in message boxes go with the seed.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox *>(w))
            delete w;
    QTestPrivate::qtestMouseButtons = Qt::NoButton;
}

TEST(HandlerSearch, EverySeedEndsWithoutAReportOrAFailedCheck)
{
    FuzzFiles();
    TSeedWatch watch(program);
    std::vector<unsigned> failed;
    for (unsigned seed = firstSeed; seed <= lastSeed; ++seed) {
        const int before = FailuresSoFar();
        watch.Begin(seed);
        RunSeed(seed);
        watch.End();
        if (FailuresSoFar() != before) {
            failed.push_back(seed);
            std::fprintf(stderr, "plot_fuzz: seed %u failed the checks above; replay it with: %s --seeds %u\n", seed,
                         program.c_str(), seed);
        }
    }
    std::ostringstream seeds;
    for (unsigned s : failed)
        seeds << " " << s;
    EXPECT_TRUE(failed.empty()) << "seeds that failed:" << seeds.str();
    std::printf("plot_fuzz: seeds %u-%u run, %zu failed\n", firstSeed, lastSeed, failed.size());
}

// Over the seeds given, every handler the catalogue lists is set at least
// once, each by a case of its own: a handler added with no way to be set,
// or more handlers than the seeds cover, fail here.
TEST(HandlerSearch, EveryDeclaredHandlerIsSetOverTheSeeds)
{
    std::vector<bool> chosen(SearchedHandlers().size());
    for (unsigned seed = firstSeed; seed <= lastSeed; ++seed)
        chosen[size_t(&HandlerOfSeed(seed) - SearchedHandlers().data())] = true;
    // Each round of as many seeds as handlers, counted from seed 1, sets every
    // handler: a shorter range (a replay of one seed) is not asked to.
    const size_t count = chosen.size();
    const bool wholeRound = (firstSeed - 1 + count - 1) / count * count + count <= lastSeed;
    for (size_t i = 0; i < chosen.size(); ++i) {
        const TDeclaredHandler &h = SearchedHandlers()[i];
        EXPECT_TRUE(chosen[i] || !wholeRound) << h.Qualified() << " is set by no seed of " << firstSeed << "-" << lastSeed << " ("
                               << SearchedHandlers().size() << " handlers)";
        EXPECT_FALSE(CasesOf(h.Qualified()).empty()) << h.Qualified() << " (" << h.File << ":" << h.Line
                                         << ") has no case that sets it";
    }
}

// "A-B" or "N".
bool ParseSeeds(const char *Text)
{
    unsigned a = 0, b = 0;
    char dash = 0;
    const int read = std::sscanf(Text, "%u%c%u", &a, &dash, &b);
    if (read == 1 && a > 0) {
        firstSeed = lastSeed = a;
        return true;
    }
    if (read == 3 && dash == '-' && a > 0 && b >= a) {
        firstSeed = a;
        lastSeed = b;
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    UseHeadlessScreen();
    program = argv[0];
    std::vector<char *> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seeds") == 0 && i + 1 < argc) {
            if (!ParseSeeds(argv[++i])) {
                std::fprintf(stderr, "%s: --seeds takes N or A-B (seeds from 1)\n", argv[0]);
                return 2;
            }
        } else if (std::strcmp(argv[i], "--verbose") == 0) {
            verbose = true;
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = int(args.size());
    args.push_back(nullptr);
    testing::InitGoogleTest(&count, args.data());
    QApplication app(count, args.data());
    return RUN_ALL_TESTS();
}
