#pragma once
// Which declared handler a seed sets, and the case that sets it: the
// handlers are the catalogue's (read from the library's sources), so that a
// handler added later is searched without anyone listing it; the cases are
// the ways of setting and raising each that the handler tests register.
#include "HandlerCases.h"
#include "HandlerCatalogue.h"

#include <string>
#include <vector>

// The declared handlers the search sets, once each, in catalogue order:
// every one but the library's own wiring (IsLibraryWiring).
const std::vector<TDeclaredHandler> &SearchedHandlers();

// Seeds 1 to N, N the number of handlers, set each handler once, in an order
// drawn from the round's number; so does each later round of N seeds.
const TDeclaredHandler &HandlerOfSeed(unsigned Seed);
