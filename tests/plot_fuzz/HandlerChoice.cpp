#include "HandlerChoice.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <set>

const std::vector<TDeclaredHandler> &SearchedHandlers()
{
    static const std::vector<TDeclaredHandler> handlers = [] {
        std::vector<TDeclaredHandler> searched;
        std::set<std::string> seen;
        for (const TDeclaredHandler &h : SourceCatalogue().Handlers)
            if (h.Class != "TgPlotMasterManager" && seen.insert(h.Qualified()).second)
                searched.push_back(h);
        return searched;
    }();
    return handlers;
}

const TDeclaredHandler &HandlerOfSeed(unsigned Seed)
{
    const std::vector<TDeclaredHandler> &handlers = SearchedHandlers();
    const unsigned count = unsigned(handlers.size());
    const unsigned round = (Seed - 1) / count;
    std::vector<unsigned> order(count);
    std::iota(order.begin(), order.end(), 0u);
    std::shuffle(order.begin(), order.end(), std::mt19937(round + 1));
    return handlers[order[(Seed - 1) % count]];
}

std::vector<const THandlerCase *> CasesOf(const TDeclaredHandler &Handler)
{
    std::vector<const THandlerCase *> cases;
    for (const THandlerCase &c : HandlerCases())
        if (c.Handler == Handler.Qualified())
            cases.push_back(&c);
    return cases;
}
