#pragma once
// An object told apart by its address across a call that may free it: a
// pointer the function held before a call that may reach a user's handler,
// compared after it (==, !=, a search of a list) with what is read anew. The
// handler may free the object and make another at the same address, which
// the comparison then takes for it. Read from the catalogue's sources: the
// calls are the catalogue's calls of handlers and every call made through
// the liveness mechanism (Outlives, OutlivesCall, OutlivesWith, ...), whose
// use says that a handler may be reached there. A comparison goes free where
// the function asks the pointer's own liveness after the call (a flag or a
// hold on its token), or gave the name a new value.
#include "HandlerCatalogue.h"

#include <string>
#include <vector>

struct TAddressCompare {
    std::string File; // relative to the source root
    int Line = 0;     // of the comparison
    int CallLine = 0; // of the call that may reach a handler
    std::string Name; // the pointer held across the call
    std::string Text; // the comparison, as written

    std::string Where() const { return File + ":" + std::to_string(Line); }
};

std::vector<TAddressCompare> AddressesComparedAfterCalls(const TCatalogue &Catalogue);
