/*
 * Picks the handler a seed sets: the catalogue's distinct handlers, minus the library's wiring,
 * built once, with each seed indexing into a shuffle drawn per round.
 */
#include "HandlerChoice.h"

#include <algorithm>
#include <numeric>
#include <random>

const std::vector<TDeclaredHandler> &SearchedHandlers()
{
    static const std::vector<TDeclaredHandler> handlers = [] {
        std::vector<TDeclaredHandler> searched = DistinctHandlers(SourceCatalogue());
        searched.erase(std::remove_if(searched.begin(), searched.end(),
                                      [](const TDeclaredHandler &H) { return IsLibraryWiring(H.Qualified()); }),
                       searched.end());
        return searched;
    }();
    return handlers;
}

const TDeclaredHandler &HandlerOfSeed(unsigned Seed)
{
    const std::vector<TDeclaredHandler> &handlers = SearchedHandlers();
    const unsigned count = unsigned(handlers.size());
    // Seeds 1 to count form round 0. With count 5, seed 7 is in round 1, is shuffled by
    // mt19937(2), and takes the order's entry 6 % 5 = 1.
    const unsigned round = (Seed - 1) / count;
    std::vector<unsigned> order(count);
    std::iota(order.begin(), order.end(), 0u);
    std::shuffle(order.begin(), order.end(), std::mt19937(round + 1));
    return handlers[order[(Seed - 1) % count]];
}
