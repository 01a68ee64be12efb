#pragma once
#include <functional>
#include <string>
#include <vector>

// Why a link or a connect attempt failed, as values that a window puts into
// words: each phrase names a text of the language tables in which "%1", "%2"...
// stand for its arguments (a port, an address, a time in ms, the system's own
// words for an error, which stay as the system gives them). A phrase without
// a key is its one argument as it stands.
struct LinkPhrase {
    std::string key;
    std::vector<std::string> args;
};

struct LinkReason {
    // What a user can do about it, most first: a port or connection that could
    // not be opened or made (a permission, a wrong address), a link that
    // failed while it was tried or used, a device that kept or went silent.
    enum class Kind { Unopened, Failed, Silent };

    Kind kind = Kind::Failed;
    std::vector<LinkPhrase> phrases; // read in turn, joined by ": "
};

// A phrase's text as a table gives it for a key.
using PhraseText = std::function<std::string(const std::string &key)>;

// The reason in words: each phrase's text with its arguments put in, joined by ": ".
std::string LinkReasonText(const LinkReason &why, const PhraseText &text);

// The system's words for an errno value.
std::string SystemErrorText(int error);
