#pragma once
// Where the library called the handler that runs now: read from the stack,
// so that a case tells which of the catalogue's call sites it reached.
#include <string>
#include <vector>

struct TCallFrame {
    std::string File; // relative to the source root
    int Line = 0;
};

// Every place of the library's folders that called a std::function on the
// way to the caller of this function, innermost first: the handler's own
// call site and those of the library's internal handlers around it.
std::vector<TCallFrame> HandlerCallers();
