// No object is told apart by its address across a call that may free it:
// the search finds a pointer held across a call that may reach a handler and
// compared after it with what is read anew, and lets pass what the call
// cannot have changed or what asks the object's liveness first. Then the
// library's own tree holds none.
#include "AddressCompares.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sstream>

namespace {

// The header every case shares. It declares a class with an event field OnChange, a member pointer
// last_ and a list items_, which the bodies below call, compare and search. It is written beside
// each body as plot/Thing.h.
const char *const kHeader = R"(#pragma once
using TNotifyEvent = std::function<void(TObject *Sender)>;
class TThing {
public:
    TNotifyEvent OnChange;
    TThing *last_ = nullptr;
    std::vector<TThing *> items_;
    void Run(TThing *Told);
};
)";

// Runs the whole search on a two-file tree made just for Body and returns what it reports. Each
// call gets a fresh temporary directory, so no case sees another's files.
std::vector<TAddressCompare> Search(const char *Body)
{
    // The directory and its files are removed only when dir leaves scope. That happens after the
    // return expression has read the catalogue and run the search.
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath(QStringLiteral("plot"));
    for (const auto &[name, text] : {std::pair<const char *, std::string>{"plot/Thing.h", kHeader},
                                     {"plot/Thing.cpp", std::string("#include \"Thing.h\"\n") + Body}}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // f is closed when it leaves scope at the end of each turn, so both files are complete on
        // disk before ReadCatalogue reads the tree.
        f.write(text.c_str());
    }
    return AddressesComparedAfterCalls(ReadCatalogue(dir.path().toStdString()));
}

TEST(AddressCompares, TheSearchTellsAnAddressComparedAfterACallFromWhatIsSafe)
{
    struct Row {
        const char *name;
        const char *code;
        int line; // of the comparison found; 0: none
    };
    const Row rows[] = {
        {"with a member after a handler's call",
         "void TThing::Run(TThing *Told)\n{\n    OnChange(this);\n    if (last_ == Told)\n        last_ = nullptr;\n}\n", 5},
        {"with a list searched, after the liveness mechanism",
         "void TThing::Run(TThing *Told)\n{\n    TThing *made = new TThing;\n"
         "    if (!OutlivesCall(alive_, [&] { Fire(); }))\n        return;\n"
         "    if (std::find(items_.begin(), items_.end(), made) != items_.end())\n        Use(made);\n}\n", 7},
        {"with what a call answers",
         "void TThing::Run(TThing *Told)\n{\n    if (!Outlives([&] { OnChange(Told); }))\n        return;\n"
         "    if (Items()->Objects(0) == Told)\n        Forget();\n}\n", 6},
        {"in the next turn of a loop over a copy",
         "void TThing::Run(TThing *Told)\n{\n    const auto copy = items_;\n    for (TThing *p : copy) {\n"
         "        if (std::find(items_.begin(), items_.end(), p) == items_.end())\n            continue;\n"
         "        if (!Outlives([p] { p->Resize(); }))\n            return;\n    }\n}\n", 6},
        {"before the call",
         "void TThing::Run(TThing *Told)\n{\n    if (last_ == Told)\n        return;\n    OnChange(this);\n}\n", 0},
        {"with this, none or another pointer held",
         "void TThing::Run(TThing *Told)\n{\n    TThing *other = last_;\n    OnChange(this);\n"
         "    if (Told == this || Told != nullptr || other == Told)\n        Use();\n}\n", 0},
        {"after asking its liveness by a flag",
         "void TThing::Run(TThing *Told)\n{\n    bool toldLives = false;\n"
         "    if (!Outlives([&] { toldLives = Told->Outlives([&] { Fire(); }); }))\n        return;\n"
         "    if (toldLives && last_ == Told)\n        Use();\n}\n", 0},
        {"after asking by a hold on its token",
         "void TThing::Run(TThing *Told)\n{\n    const TAliveHold self(alive_), told(Told->aliveToken_);\n"
         "    if (!self.OutlivesCall([&] { Fire(); }))\n        return;\n"
         "    if (told.Lives() && last_ == Told)\n        Use();\n}\n", 0},
        {"after asking by OutlivesWith's flag",
         "void TThing::Run(TThing *Told)\n{\n    bool toldLives = true;\n"
         "    if (!OutlivesWith(this, Told, toldLives, [&] { Fire(); }) || !toldLives)\n        return;\n"
         "    if (last_ == Told)\n        Use();\n}\n", 0},
        {"in the else of the branch that called",
         "void TThing::Run(TThing *Told)\n{\n    if (Flag()) {\n        OnChange(this);\n"
         "    } else if (Told == last_) {\n        Use();\n    }\n}\n", 0},
        {"in a later case of a switch",
         "void TThing::Run(TThing *Told)\n{\n    switch (Kind()) {\n    case 1:\n        if (!Outlives([&] { Fire(); }))\n"
         "            return;\n        break;\n    case 2:\n        if (Told == last_)\n            Use();\n        break;\n    }\n}\n",
         0},
        {"searched for just after the call that freed it last",
         "void TThing::Run(TThing *Told)\n{\n    if (!Outlives([&] { KeepFirst([Told] { Told->Free(); }); }))\n        return;\n"
         "    if (std::find(items_.begin(), items_.end(), Told) != items_.end())\n        Forget(Told);\n}\n",
         0},
        {"searched for after something was made since it was freed",
         "void TThing::Run(TThing *Told)\n{\n    if (!Outlives([&] { delete Told; }))\n        return;\n"
         "    TThing *made = new TThing;\n    if (std::find(items_.begin(), items_.end(), Told) != items_.end())\n"
         "        Forget(Told);\n}\n",
         7},
        {"searched for after a call that freed it before a handler",
         "void TThing::Run(TThing *Told)\n{\n    if (!Outlives([&] { Told->Free(); Fire(); }))\n        return;\n"
         "    if (std::find(items_.begin(), items_.end(), Told) != items_.end())\n        Forget(Told);\n}\n",
         6},
        {"given a new value after the call",
         "void TThing::Run(TThing *Told)\n{\n    OnChange(this);\n    Told = Find();\n    if (Told == last_)\n        Use();\n}\n", 0},
    };
    // Each row is searched on its own, so a finding in one row cannot hide or add to another's.
    for (const Row &r : rows) {
        const std::vector<TAddressCompare> found = Search(r.code);
        // A zero line means the row must report nothing. The message names the row and, if
        // something was found, the text of the first comparison.
        if (r.line == 0) {
            EXPECT_TRUE(found.empty()) << r.name << ": " << (found.empty() ? "" : found[0].Text);
        } else {
            // Exactly one finding is expected. ASSERT ends the test at the first row that breaks
            // this, so later rows go unchecked until it passes.
            ASSERT_EQ(found.size(), 1u) << r.name;
            EXPECT_EQ(found[0].Line, r.line) << r.name;
        }
    }
}

// The same search runs over the library's own sources, read through SourceCatalogue rather than a
// temporary tree.
TEST(AddressCompares, NoLibrarySourceComparesAnAddressAfterACallThatMayFreeIt)
{
    // Gathers one line per finding, with its file and line, the held name, the comparison as
    // written and the line of the call it was held across.
    std::ostringstream list;
    for (const TAddressCompare &c : AddressesComparedAfterCalls(SourceCatalogue()))
        list << "\n  " << c.Where() << ": " << c.Name << " in \"" << c.Text << "\", held across the call at line "
             << c.CallLine;
    // The list is empty only when nothing was found. Otherwise the failure prints every finding at
    // once.
    EXPECT_TRUE(list.str().empty()) << "pointers compared after a call that may free what they point at:" << list.str();
}

} // namespace
