#include "LinkReason.h"

#include <cstring>

namespace {
// "%1".."%9" replaced by their arguments in one pass, so that an argument
// holding "%2" stays as it is; a "%" before anything else is kept.
std::string Fill(const std::string &text, const std::vector<std::string> &args)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == '%' && next >= '1' && next <= '9') {
            const size_t n = size_t(next - '1');
            if (n < args.size())
                out += args[n];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
} // namespace

std::string LinkReasonText(const LinkReason &why, const PhraseText &text)
{
    std::string out;
    for (const LinkPhrase &p : why.phrases) {
        std::vector<std::string> args;
        for (const LinkArg &a : p.args)
            args.push_back(a.key.empty() ? a.text : Fill(text(a.key), {a.text}));
        if (!out.empty())
            out += ": ";
        out += p.key.empty() ? (args.empty() ? std::string() : args[0]) : Fill(text(p.key), args);
    }
    return out;
}

std::string SystemErrorText(int error)
{
    return std::strerror(error);
}
