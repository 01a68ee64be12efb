// Every handler member the library declares, and every place of its code
// that calls one, read from the sources (the library's own wiring left out,
// IsLibraryWiring): each handler has a case that frees
// its object, what holds it, its form or its plot from it while the event
// is delivered, and each call site is reached by such a case. A handler or
// a call added later fails here until a case frees something from it.
#include "Form.h"
#include "HandlerCases.h"
#include "HandlerCatalogue.h"
#include "gColorDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace {

std::string TestName(std::string Text)
{
    for (char &c : Text)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return Text;
}

std::string NameOf(const std::string &Qualified) { return Qualified.substr(Qualified.rfind("::") + 2); }

// The handlers the catalogue lists, once each, but the library's own wiring.
std::vector<TDeclaredHandler> DeclaredHandlers()
{
    std::vector<TDeclaredHandler> handlers = DistinctHandlers(SourceCatalogue());
    handlers.erase(std::remove_if(handlers.begin(), handlers.end(),
                                  [](const TDeclaredHandler &H) { return IsLibraryWiring(H.Qualified()); }),
                   handlers.end());
    return handlers;
}

std::string Stem(const std::string &File) { return File.substr(0, File.rfind('.')); }

// A call that can reach the library's own wiring only: made in the files of
// the class that declares it, and naming nothing else.
bool CallsWiringOnly(const TCallSite &Site)
{
    const std::vector<TDeclaredHandler> &handlers = SourceCatalogue().Handlers;
    return std::all_of(Site.Names.begin(), Site.Names.end(), [&](const std::string &Name) {
        return std::any_of(handlers.begin(), handlers.end(), [&](const TDeclaredHandler &H) {
            return H.Name == Name && IsLibraryWiring(H.Qualified()) && Stem(H.File) == Stem(Site.File);
        });
    });
}

std::vector<TCallSite> PromisedSites()
{
    std::vector<TCallSite> sites;
    for (const TCallSite &s : SourceCatalogue().Sites)
        if (!CallsWiringOnly(s))
            sites.push_back(s);
    return sites;
}

std::vector<std::string> FilesWithCallSites()
{
    std::vector<std::string> files;
    for (const TCallSite &s : PromisedSites())
        if (files.empty() || files.back() != s.File)
            files.push_back(s.File);
    return files;
}

// Dialogs a case opens close at once, as if the user took them; a case
// that needs a modal loop of its own sets it.
template <class P>
class HandlerFixture : public testing::TestWithParam<P> {
protected:
    void SetUp() override
    {
        TgColorDialog::Runner = [](const TgColorDialog &, QColor &Chosen) {
            Chosen = Qt::blue;
            return true;
        };
        TCustomForm::ModalRunner = [](TCustomForm &) {};
    }
    void TearDown() override
    {
        TgColorDialog::Runner = nullptr;
        TCustomForm::ModalRunner = nullptr;
    }
};

class EveryHandler : public HandlerFixture<TDeclaredHandler> {};

TEST_P(EveryHandler, MayFreeWhatItIsToldOf)
{
    const TDeclaredHandler &handler = this->GetParam();
    const std::vector<const THandlerCase *> cases = CasesOf(handler.Qualified());
    ASSERT_FALSE(cases.empty()) << handler.Qualified() << " (" << handler.File << ":" << handler.Line
                                << ") has no case that frees its object, what holds it, its form or its plot from it";
    for (const THandlerCase *c : cases) {
        if (c->NeverRaised) {
            // Raised all the same, it frees its object, as a handler may:
            // the sanitizer shows what that call would have met.
            SCOPED_TRACE(c->Way + ", where it is never raised");
            RunHandlerCase(*c, 0);
            continue;
        }
        for (int victim = 0;; ++victim) {
            SCOPED_TRACE(c->Way + ", freeing the victim " + std::to_string(victim));
            const TCaseRun run = RunHandlerCase(*c, victim);
            if (HasFatalFailure())
                return;
            ASSERT_GT(run.Victims, 0) << c->Way << " names nothing to free";
            if (victim + 1 >= run.Victims)
                break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Declared, EveryHandler, testing::ValuesIn(DeclaredHandlers()),
                         [](const testing::TestParamInfo<TDeclaredHandler> &Info) {
                             return TestName(Info.param.Class + "_" + Info.param.Name);
                         });

class EveryCallSite : public HandlerFixture<std::string> {};

// For each call site of the file, the cases of the handlers it may call run
// (freeing their object) until one reached it with its first call.
TEST_P(EveryCallSite, IsReachedByACaseThatFreesFromIt)
{
    std::vector<TCallSite> sites;
    for (const TCallSite &s : PromisedSites())
        if (s.File == GetParam())
            sites.push_back(s);
    std::vector<bool> reached(sites.size());
    std::set<const THandlerCase *> ran;
    for (size_t i = 0; i < sites.size(); ++i) {
        for (const THandlerCase &c : HandlerCases()) {
            if (reached[i])
                break;
            const std::vector<std::string> &names = sites[i].Names;
            if (c.NeverRaised || ran.count(&c) ||
                std::find(names.begin(), names.end(), NameOf(c.Handler)) == names.end())
                continue;
            ran.insert(&c);
            SCOPED_TRACE(c.Handler + ", " + c.Way);
            const TCaseRun run = RunHandlerCase(c, 0);
            if (HasFatalFailure())
                return;
            for (const TCallFrame &f : run.Callers)
                for (size_t j = 0; j < sites.size(); ++j)
                    if (sites[j].Holds(f.File, f.Line))
                        reached[j] = true;
        }
    }
    std::ostringstream missing;
    for (size_t i = 0; i < sites.size(); ++i)
        if (!reached[i]) {
            missing << "\n  " << sites[i].Where() << " (";
            for (size_t n = 0; n < sites[i].Names.size() && n < 4; ++n)
                missing << (n ? " " : "") << sites[i].Names[n];
            missing << (sites[i].Names.size() > 4 ? " ...)" : ")");
        }
    EXPECT_TRUE(missing.str().empty()) << "call sites no case reaches with the handler's first call:" << missing.str();
}

INSTANTIATE_TEST_SUITE_P(Read, EveryCallSite, testing::ValuesIn(FilesWithCallSites()),
                         [](const testing::TestParamInfo<std::string> &Info) { return TestName(Info.param); });

// A case names a handler the library declares: a case left behind by a
// renamed or removed handler is no case at all.
TEST(HandlerCases, EachNamesADeclaredHandler)
{
    std::set<std::string> declared;
    for (const TDeclaredHandler &h : SourceCatalogue().Handlers)
        declared.insert(h.Qualified());
    for (const THandlerCase &c : HandlerCases())
        EXPECT_TRUE(declared.count(c.Handler)) << c.Handler << " (" << c.Way << ") is declared nowhere";
}

} // namespace
