#pragma once
// What the source tree says of the user's handlers: every handler member the
// library declares, and every place in its code that calls one. Read from
// the sources themselves, so that a handler or a call added later is listed
// without anyone listing it.
#include <QString>

#include <string>
#include <vector>

// The folders of the library whose handlers are read (below the source root).
const std::vector<std::string> &HandlerFolders();

// A member `On...` holding a handler, as declared in a class of the library.
struct TDeclaredHandler {
    std::string Class; // the class that declares it
    std::string Name;  // OnClick
    std::string File;  // relative to the source root
    int Line = 0;
    bool TakesNothing = false; // a handler of no parameters (std::function<void()>)

    std::string Qualified() const { return Class + "::" + Name; }
};

// A call of a handler member in the library's code: the lines of the
// statement and the names of the handlers it may call (a call through a
// member pointer may call any handler whose address the file takes; one
// through a local bound to handlers, the handlers bound; one through a
// parameter of a handler's type, the handlers the file passes there).
struct TCallSite {
    std::string File; // relative to the source root
    int FirstLine = 0, LastLine = 0;
    std::vector<std::string> Names;

    bool Holds(const std::string &AtFile, int AtLine) const
    {
        return AtFile == File && AtLine >= FirstLine && AtLine <= LastLine;
    }
    std::string Where() const { return File + ":" + std::to_string(FirstLine); }
};

// A source of the library as the catalogue reads it: comments, literals and
// directives blanked, macros expanded, every line where it stands in the file.
struct TLibrarySource {
    std::string File; // relative to the source root
    QString Text;
};

struct TCatalogue {
    std::vector<TDeclaredHandler> Handlers; // in file order
    std::vector<TCallSite> Sites;           // in file order
    std::vector<TLibrarySource> Sources;    // in file order
};

// The catalogue's handlers once each, in its order (a class may be read from
// a header and declare a member once only).
std::vector<TDeclaredHandler> DistinctHandlers(const TCatalogue &Catalogue);

// Read once from the tree below Root (the library's folders only).
TCatalogue ReadCatalogue(const std::string &Root);
// The catalogue of this program's own source tree.
const TCatalogue &SourceCatalogue();

#include <ostream>
// For the test names' parameters.
inline void PrintTo(const TDeclaredHandler &Handler, std::ostream *Out) { *Out << Handler.Qualified(); }
