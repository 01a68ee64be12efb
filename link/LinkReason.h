#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Why a link or a connect attempt failed, as values that a window puts into
// words: each phrase names a text of the language tables in which "%1", "%2"...
// stand for its arguments (a port, an address, a time in ms, the system's own
// words for an error, which stay as the system gives them). A phrase without
// a key is its one argument as it stands.
//
// An argument is text as it stands, or a word of the tables (Word: the key's
// text with the argument's own text put in for its "%1"), put into words
// with the phrase, in the language in force.
struct LinkArg {
    LinkArg(std::string Text) : text(std::move(Text)) {}
    LinkArg(const char *Text) : text(Text) {}
    static LinkArg Word(std::string Key, std::string Text = {})
    {
        LinkArg a(std::move(Text));
        a.key = std::move(Key);
        return a;
    }
    std::string text;
    std::string key; // empty: text as it stands
};

struct LinkPhrase {
    std::string key;
    std::vector<LinkArg> args;
};

struct LinkReason {
    // What a user can do about it, most first: a port the system refuses to
    // the user (a group to join), a device that answered and then failed the
    // check (went silent, or has another ID), a port that would not open, a
    // link that failed while it was tried or used, a device that never
    // answered, and last a network connection that could not be made (every
    // scan tries the default address, whatever the user connects to).
    enum class Kind { Denied, Answered, Unopened, Failed, Silent, Unreached };

    Kind kind = Kind::Failed;
    std::vector<LinkPhrase> phrases; // read in turn, joined by ": "
};

// A phrase's text as a table gives it for a key.
using PhraseText = std::function<std::string(const std::string &key)>;

// The reason in words: each phrase's text with its arguments put in, joined by ": ".
std::string LinkReasonText(const LinkReason &why, const PhraseText &text);

// The system's words for an errno value.
std::string SystemErrorText(int error);
