/*
 * Reads the library's sources below a root and lists the handler members they declare and the
 * places that call them, by matching text rather than parsing it. Each file is read, its comments
 * and literals are blanked and its directives removed, while the function-like macros of all files
 * are gathered into one map; only then is every file expanded and its std::invoke calls rewritten
 * as plain calls. Each step keeps every character on its own line, so an offset found later still
 * gives the file's line through LineAt. Declarations are read before calls, because matching a
 * call needs the handler names and types that the declarations give.
 */
#include "HandlerCatalogue.h"
#include "SourceText.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace {

// Comments and string or character literals become spaces; line breaks stay,
// so that every offset keeps its line.
QString Blanked(const QString &Text)
{
    // Detection reads Text and writes only out, so a blanked span can never change how a later
    // character is classified.
    QString out = Text;
    const int n = int(out.size());
    // Newlines are kept, so the blanked text has as many lines as the file.
    const auto blank = [&](int From, int To) {
        for (int i = From; i < To && i < n; ++i)
            if (out[i] != QLatin1Char('\n'))
                out[i] = QLatin1Char(' ');
    };
    for (int i = 0; i < n;) {
        const QChar c = Text[i];
        const QChar next = i + 1 < n ? Text[i + 1] : QChar();
        // A line comment runs up to its newline; i stops on the newline, which stays and is
        // stepped over by the last branch.
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            int end = int(Text.indexOf(QLatin1Char('\n'), i));
            end = end < 0 ? n : end;
            blank(i, end);
            i = end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            int end = int(Text.indexOf(QLatin1String("*/"), i + 2));
            end = end < 0 ? n : end + 2;
            blank(i, end);
            i = end;
        } else if (c == QLatin1Char('R') && next == QLatin1Char('"') && (i == 0 || !IsWordChar(Text[i - 1]))) {
            // A raw string: R"delimiter( ... )delimiter"
            const int open = int(Text.indexOf(QLatin1Char('('), i + 2));
            // The closing sequence is built from the delimiter between R" and the parenthesis: for
            // R"x( ... )x" it is )x".
            const QString close = QLatin1Char(')') + Text.mid(i + 2, open - i - 2) + QLatin1Char('"');
            int end = int(Text.indexOf(close, open));
            end = end < 0 ? n : end + int(close.size());
            // The R itself stays; everything from the opening quote through the closing delimiter
            // is blanked.
            blank(i + 1, end);
            i = end;
        } else if (c == QLatin1Char('"') || (c == QLatin1Char('\'') && !(i > 0 && Text[i - 1].isDigit()))) {
            int j = i + 1;
            // A backslash skips two characters, so an escaped quote does not end the literal; a
            // newline ends it, so an unterminated literal cannot blank the following lines.
            while (j < n && Text[j] != c && Text[j] != QLatin1Char('\n'))
                j += Text[j] == QLatin1Char('\\') ? 2 : 1;
            // Only the content is blanked; the two quotes stay.
            blank(i + 1, j);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// The parameter names and the replacement text of one function-like macro; object-like macros are
// not kept.
struct TMacro {
    QStringList Params;
    QString Body;
};

// Takes the function-like macros out of Text into Macros and blanks every
// directive (its continued lines too).
void TakeDirectives(QString &Text, std::map<QString, TMacro> &Macros)
{
    // The name must be followed by '(' with no space between, so an object-like macro whose body
    // starts with a parenthesis does not match; DotMatchesEverything lets the body span the joined
    // continuation lines.
    static const QRegularExpression define(QStringLiteral("^\\s*#\\s*define\\s+(\\w+)\\(([^)]*)\\)(.*)$"),
                                           QRegularExpression::DotMatchesEverythingOption);
    int i = 0;
    const int n = int(Text.size());
    while (i < n) {
        int lineEnd = int(Text.indexOf(QLatin1Char('\n'), i));
        lineEnd = lineEnd < 0 ? n : lineEnd;
        int first = i;
        while (first < lineEnd && Text[first].isSpace())
            ++first;
        if (first < lineEnd && Text[first] == QLatin1Char('#')) {
            int end = lineEnd;
            // A line that ends in a backslash continues onto the next one, so the directive is
            // extended line by line until a line without one.
            while (end < n && end > 0 && Text[end - 1] == QLatin1Char('\\')) {
                const int more = int(Text.indexOf(QLatin1Char('\n'), end + 1));
                end = more < 0 ? n : more;
            }
            QString directive = Text.mid(i, end - i);
            // Only this copy is joined into one line for the match; Text keeps its newlines.
            directive.replace(QLatin1String("\\\n"), QLatin1String(" "));
            const QRegularExpressionMatch m = define.match(directive);
            if (m.hasMatch()) {
                TMacro macro;
                for (const QString &p : m.captured(2).split(QLatin1Char(','), Qt::SkipEmptyParts))
                    macro.Params << (p.trimmed() == QLatin1String("...") ? QStringLiteral("__VA_ARGS__") : p.trimmed());
                macro.Body = m.captured(3);
                // The map is shared by every file, so a later definition of the same name replaces
                // the earlier one.
                Macros[m.captured(1)] = macro;
            }
            for (int j = i; j < end; ++j)
                if (Text[j] != QLatin1Char('\n'))
                    Text[j] = QLatin1Char(' ');
            i = end;
        } else {
            i = lineEnd + 1;
        }
    }
}

// Expands every call of a function-like macro in place; the expansion takes
// the invocation's first line and the lines it spanned stay as blank lines.
QString Expanded(QString Text, const std::map<QString, TMacro> &Macros)
{
    // Up to four rounds are run, so a macro whose expansion calls another macro is expanded too;
    // calls nested deeper than that stay as written.
    const auto isWordChar = [](QChar C) { return C.isLetterOrNumber() || C == QLatin1Char('_'); };
    for (int round = 0; round < 4; ++round) {
        // Each macro's name where it stands as a word, in the order of the text.
        std::vector<std::pair<int, std::map<QString, TMacro>::const_iterator>> uses;
        for (auto macro = Macros.begin(); macro != Macros.end(); ++macro)
            for (int at = Text.indexOf(macro->first); at >= 0; at = Text.indexOf(macro->first, at + 1)) {
                const int end = at + int(macro->first.size());
                if ((at == 0 || !isWordChar(Text[at - 1])) && (end == Text.size() || !isWordChar(Text[end])))
                    uses.emplace_back(at, macro);
            }
        // Sorting by offset lets one left-to-right pass copy the text between invocations.
        std::sort(uses.begin(), uses.end(), [](const auto &A, const auto &B) { return A.first < B.first; });
        bool changed = false;
        QString out;
        int copied = 0;
        for (const auto &[start, macro] : uses) {
            // An occurrence inside an invocation already replaced in this round is part of that
            // invocation's arguments and is skipped.
            if (start < copied)
                continue;
            int open = start + int(macro->first.size());
            while (open < Text.size() && Text[open].isSpace())
                ++open;
            // A macro name not followed by '(' is not an invocation and stays as written.
            if (open >= Text.size() || Text[open] != QLatin1Char('('))
                continue;
            const int close = Closing(Text, open);
            if (close < 0)
                continue;
            const QStringList args = Arguments(Text, open, close);
            QString body = macro->second.Body;
            for (int p = 0; p < macro->second.Params.size(); ++p) {
                const QString &param = macro->second.Params[p];
                // __VA_ARGS__ takes every argument from its own position on, joined with commas; a
                // missing argument becomes empty through value().
                const QString value = param == QLatin1String("__VA_ARGS__") ? args.mid(p).join(QLatin1String(", "))
                                                                            : args.value(p);
                body.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(param))),
                             value);
            }
            // Token pasting: for KIND_EVENTS(Line), the body "TNotifyEvent OnAdd##Kind,
            // OnRemove##Kind;" becomes "TNotifyEvent OnAddLine, OnRemoveLine;".
            body.replace(QRegularExpression(QStringLiteral("\\s*##\\s*")), QString());
            const QString span = Text.mid(start, close - start);
            out += Text.mid(copied, start - copied);
            // simplified() puts the expansion on one line; the newlines the invocation spanned are
            // added after it, so the text that follows keeps its lines.
            out += body.simplified();
            out += QString(int(span.count(QLatin1Char('\n'))), QLatin1Char('\n'));
            copied = close;
            changed = true;
        }
        // A round with no invocation ends the expansion early.
        if (!changed)
            return Text;
        out += Text.mid(copied);
        Text = out;
    }
    return Text;
}

// Each std::invoke(F, Args...) written as F(Args...), and std::invoke(F) as
// F(), in the same number of characters: every offset keeps its line.
QString InvokesAsCalls(QString Text)
{
    // The match ends at the opening parenthesis, so capturedEnd() - 1 is its offset.
    static const QRegularExpression invoke(QStringLiteral("\\bstd\\s*::\\s*invoke\\s*\\("));
    for (QRegularExpressionMatchIterator it = invoke.globalMatch(Text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int open = int(m.capturedEnd()) - 1;
        const int close = Closing(Text, open);
        if (close < 0)
            continue;
        // The comma after the callable, at the call's own level (none: no arguments).
        int comma = -1;
        // Only the first comma at the call's own depth matters; commas inside nested brackets
        // belong to the arguments.
        for (int i = open + 1, depth = 0; i < close - 1 && comma < 0; ++i) {
            const QChar c = Text[i];
            if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{'))
                ++depth;
            else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}'))
                --depth;
            else if (c == QLatin1Char(',') && depth == 0)
                comma = i;
        }
        const int start = int(m.capturedStart());
        // Both replacements keep the text's length, so the offsets of the later matches, which the
        // iterator takes from the text as it was before, still point to the same characters.
        if (comma < 0) {
            // With no arguments, "std::invoke(this->OnIdle)" becomes "this->OnIdle()", padded with
            // spaces on the left.
            const QString called = Text.mid(open + 1, close - 2 - open) + QLatin1String("()");
            Text.replace(start, close - start, QString(close - start - int(called.size()), QLatin1Char(' ')) + called);
        } else {
            // With arguments, "std::invoke(OnTurn, this)" becomes twelve spaces, then "OnTurn(",
            // then " this)"; the original closing parenthesis stays in place.
            const QString callable = Text.mid(open + 1, comma - open - 1);
            Text.replace(start, comma + 1 - start,
                         QString(open + 1 - start, QLatin1Char(' ')) + callable + QLatin1Char('('));
        }
    }
    return Text;
}

// For each offset of Text, the class whose body holds it directly (its
// innermost brace is the class's own), or empty.
class TScopes {
public:
    // The head matches the text since the last brace or semicolon when it ends in "class Name" or
    // "struct Name", with an optional final and base list; the lookbehind rules out enum class.
    explicit TScopes(const QString &Text)
    {
        static const QRegularExpression head(
            QStringLiteral("(?<!enum\\s)\\b(?:class|struct)\\s+(\\w+)\\s*(?:final\\s*)?(?::[^;{}()]*)?\\s*$"));
        // Braces that do not open a class, such as those of a function body or a namespace, push
        // an empty name, so a variable declared in a member function's body gets no class.
        std::vector<QString> stack;
        int statement = 0; // where the text before the next brace begins
        for (int i = 0; i < Text.size(); ++i) {
            const QChar c = Text[i];
            if (c == QLatin1Char('{')) {
                const QRegularExpressionMatch m = head.match(Text.mid(statement, i - statement));
                stack.push_back(m.hasMatch() ? m.captured(1) : QString());
                // Each brace is recorded with the scope in force after it, in increasing offset
                // order.
                Marks.push_back({i, stack.back()});
                statement = i + 1;
            } else if (c == QLatin1Char('}')) {
                if (!stack.empty())
                    stack.pop_back();
                // After a closing brace the enclosing scope is back in force.
                Marks.push_back({i, stack.empty() ? QString() : stack.back()});
                statement = i + 1;
            } else if (c == QLatin1Char(';')) {
                statement = i + 1;
            }
        }
    }
    // The scope of an offset is that of the last brace before it: in the test, OnLocal in Fire()'s
    // body gets the empty name and OnError gets TInner.
    QString At(int Offset) const
    {
        QString scope;
        for (const auto &[at, name] : Marks) {
            if (at >= Offset)
                break;
            scope = name;
        }
        return scope;
    }

private:
    std::vector<std::pair<int, QString>> Marks;
};

// The handlers named bare in Text (not called there, not assigned to, not
// taken as member pointers).
std::vector<std::string> HandlersNamedIn(const QString &Text, const std::map<QString, bool> &HandlerNames)
{
    // The lookbehind rules out qualified and member-access names such as &TWidget::OnAddLine; the
    // lookaheads rule out a call and an assignment, but a comparison with == still counts.
    static const QRegularExpression bare(QStringLiteral("(?<![\\w:])(On[A-Z]\\w*)\\b(?!\\s*\\()(?!\\s*=(?!=))"));
    std::vector<std::string> names;
    for (QRegularExpressionMatchIterator it = bare.globalMatch(Text); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (HandlerNames.count(name))
            names.push_back(name.toStdString());
    }
    // Sorted with duplicates removed, so "X ? OnA : OnA" names OnA once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// The calls of Name between From and To: the lines of each statement, with
// the handlers Names.
void CallsOf(const TLibrarySource &Source, const QString &Name, int From, int To, const std::vector<std::string> &Names,
             std::vector<std::pair<int, TCallSite>> &Sites)
{
    // A name reached through '.' or '->' is another object's member and is not a call of this
    // local or parameter.
    const QRegularExpression call(QStringLiteral("(?<![\\w.>])%1\\s*\\(").arg(QRegularExpression::escape(Name)));
    for (QRegularExpressionMatchIterator it = call.globalMatch(Source.Text, From); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int at = int(m.capturedStart());
        // The matches come in offset order, so the first one past To ends the search.
        if (at >= To)
            break;
        if (!CalledAt(Source.Text, at))
            continue;
        const int close = Closing(Source.Text, int(m.capturedEnd()) - 1);
        // A site runs from the call's line to the end of its statement; without a closing
        // parenthesis the statement is measured from the name itself.
        Sites.push_back({at,
                         {Source.File, LineAt(Source.Text, at),
                          LineAt(Source.Text, ExpressionEnd(Source.Text, close < 0 ? at : close)), Names}});
    }
}

// Calls of a handler through a name of the function's own: a local bound to
// handler members (`const auto &event = X ? OnA : OnB;`), called in the
// block that declares it; and a parameter of a handler's type, called in its
// function, with the handlers the file passes to that function.
std::vector<std::pair<int, TCallSite>> IndirectCalls(const TLibrarySource &Source, const std::map<QString, bool> &HandlerNames,
                                                     const std::set<QString> &HandlerTypes)
{
    std::vector<std::pair<int, TCallSite>> sites;
    const QString &text = Source.Text;
    // By assignment or by direct initialisation, in parentheses or braces.
    static const QRegularExpression binding(
        QStringLiteral("(?:\\bauto|\\b[A-Z]\\w*|(?<!-)>)\\s*[&*]?\\s*\\b([A-Za-z_]\\w*)\\s*(?:=(?!=)|\\(|\\{)"));
    for (QRegularExpressionMatchIterator it = binding.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int from = int(m.capturedEnd());
        const int end = ExpressionEnd(text, from);
        const std::vector<std::string> names = HandlersNamedIn(text.mid(from, end - from), HandlerNames);
        // The initialiser must name a handler, and the bound name must not be a handler itself, so
        // a member declared with a default is not a binding; a copy that is never called, such as
        // "TNotifyEvent unused(OnTurn)", gives no site.
        if (!names.empty() && !HandlerNames.count(m.captured(1)))
            CallsOf(Source, m.captured(1), end, BlockEnd(text, end + 1), names, sites);
    }
    static const QRegularExpression definition(
        QStringLiteral("\\b(\\w+)\\s*\\(([^()]*)\\)\\s*(?:const\\s*)?(?:noexcept\\s*)?(?:override\\s*)?\\{"));
    // A parameter is written as an optional const, one type word, an optional '&' and a name;
    // anything else is passed over.
    static const QRegularExpression parameter(QStringLiteral("^(?:const\\s+)?(\\w+)\\s*&?\\s*(\\w+)$"));
    for (QRegularExpressionMatchIterator it = definition.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString function = m.captured(1);
        for (const QString &p : m.captured(2).split(QLatin1Char(','))) {
            const QRegularExpressionMatch param = parameter.match(p.simplified());
            // Only a parameter declared with one of the types handler members use counts.
            if (!param.hasMatch() || !HandlerTypes.count(param.captured(1)) || HandlerNames.count(param.captured(2)))
                continue;
            // The handlers the file hands to the function.
            std::vector<std::string> names;
            const QRegularExpression call(QStringLiteral("\\b%1\\s*\\(").arg(QRegularExpression::escape(function)));
            // Every call of the function in the file is checked; the definition itself matches
            // too, but its parameter list names no handler. In the test, "Fire(OnDone)" gives
            // OnDone for the calls of Event in Fire's body.
            for (QRegularExpressionMatchIterator c = call.globalMatch(text); c.hasNext();) {
                const QRegularExpressionMatch passed = c.next();
                const int open = int(passed.capturedEnd()) - 1;
                const int close = Closing(text, open);
                if (close < 0 || !CalledAt(text, int(passed.capturedStart())))
                    continue;
                for (const std::string &n : HandlersNamedIn(text.mid(open + 1, close - open - 2), HandlerNames))
                    names.push_back(n);
            }
            std::sort(names.begin(), names.end());
            names.erase(std::unique(names.begin(), names.end()), names.end());
            const int body = int(m.capturedEnd());
            // A function that no call in the file passes a handler to gives no sites, like Other
            // in the test.
            if (!names.empty())
                CallsOf(Source, param.captured(2), body, BlockEnd(text, body), names, sites);
        }
    }
    return sites;
}

std::vector<std::string> SourceFiles(const QString &Root)
{
    std::vector<std::string> files;
    // Only the listed folders are searched, together with all their subfolders, so a file under
    // tests is never read.
    for (const std::string &folder : HandlerFolders()) {
        QDirIterator it(Root + QLatin1Char('/') + QString::fromStdString(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.push_back(QDir(Root).relativeFilePath(it.next()).toStdString());
    }
    // Sorted paths make the catalogue's order independent of the order the directories are listed
    // in.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

const std::vector<std::string> &HandlerFolders()
{
    static const std::vector<std::string> folders{"controls", "gdiplus", "platform", "plot"};
    return folders;
}

TCatalogue ReadCatalogue(const std::string &RootPath)
{
    const QString root = QString::fromStdString(RootPath);
    std::vector<TLibrarySource> sources;
    std::map<QString, TMacro> macros;
    for (const std::string &file : SourceFiles(root)) {
        QFile f(root + QLatin1Char('/') + QString::fromStdString(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // Blanking comes first, so that a '#' inside a comment or a string is never taken for a
        // directive.
        QString text = Blanked(QString::fromUtf8(f.readAll()));
        TakeDirectives(text, macros);
        sources.push_back({file, text});
    }
    // std::invoke is rewritten after expansion, so invokes produced by macros become plain calls
    // too.
    for (TLibrarySource &s : sources)
        s.Text = InvokesAsCalls(Expanded(s.Text, macros));

    // Handler types of no parameters, directly or through an alias.
    static const QRegularExpression alias(QStringLiteral("\\busing\\s+(\\w+)\\s*=\\s*(std::function\\s*<[^;]*>)\\s*;"));
    // Only std::function<void()> counts as taking nothing, whether written out or given through an
    // alias.
    static const QRegularExpression noParameters(QStringLiteral("^std::function\\s*<\\s*void\\s*\\(\\s*\\)\\s*>$"));
    std::set<QString> emptyTypes;
    for (const TLibrarySource &s : sources)
        for (QRegularExpressionMatchIterator it = alias.globalMatch(s.Text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (noParameters.match(m.captured(2)).hasMatch())
                emptyTypes.insert(m.captured(1));
        }

    TCatalogue catalogue;
    // A name may carry a default: "= nullptr", "{}" or "= {}".
    static const QRegularExpression member(
        QStringLiteral("(?<![\\w:.>])(std::function\\s*<[^;{}]*>|[A-Z]\\w*)\\s+(On[A-Z]\\w*%1(?:\\s*,\\s*On[A-Z]\\w*%1)*)\\s*;")
            .arg(QStringLiteral("(?:\\s*=\\s*(?:[^;,{}()]*|\\{\\s*\\})|\\s*\\{\\s*\\})?")));
    static const QRegularExpression name(QStringLiteral("On[A-Z]\\w*"));
    std::map<QString, bool> handlerNames; // name -> some handler of that name takes no parameters
    std::set<QString> handlerTypes;        // the types handler members are declared with
    for (const TLibrarySource &s : sources) {
        const TScopes scopes(s.Text);
        for (QRegularExpressionMatchIterator it = member.globalMatch(s.Text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString cls = scopes.At(int(m.capturedStart()));
            if (cls.isEmpty())
                continue; // a local or namespace-level variable
            const QString type = m.captured(1).simplified();
            // The types recorded here decide which parameters IndirectCalls follows.
            handlerTypes.insert(type);
            const bool takesNothing = emptyTypes.count(type) || noParameters.match(type).hasMatch();
            for (QRegularExpressionMatchIterator n = name.globalMatch(m.captured(2)); n.hasNext();) {
                const QRegularExpressionMatch one = n.next();
                const int at = int(m.capturedStart(2) + one.capturedStart());
                catalogue.Handlers.push_back(
                    {cls.toStdString(), one.captured().toStdString(), s.File, LineAt(s.Text, at), takesNothing});
                // A name counts as taking nothing when any class declares it that way.
                handlerNames[one.captured()] |= takesNothing;
            }
        }
    }

    static const QRegularExpression call(QStringLiteral("(?<!\\w)(On[A-Z]\\w*)\\s*\\("));
    static const QRegularExpression memberPointerCall(QStringLiteral("\\(\\s*\\w+\\s*(?:->|\\.)\\s*\\*\\s*\\w+(?:\\[[^\\]]*\\])?\\s*\\)\\s*\\("));
    static const QRegularExpression address(QStringLiteral("&\\s*\\w+::(On[A-Z]\\w*)"));
    for (const TLibrarySource &s : sources) {
        std::vector<std::pair<int, TCallSite>> sites;
        for (QRegularExpressionMatchIterator it = call.globalMatch(s.Text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const auto handler = handlerNames.find(m.captured(1));
            if (handler == handlerNames.end() || !CalledAt(s.Text, int(m.capturedStart())))
                continue;
            const int open = int(m.capturedEnd()) - 1;
            const int close = Closing(s.Text, open);
            // close > 0 means a closing parenthesis was found; the text between the two
            // parentheses decides whether the call passes any arguments.
            const bool empty = close > 0 && s.Text.mid(open + 1, close - open - 2).trimmed().isEmpty();
            // In "Make(OnChangeGetter(), OnIdle())", OnIdle() is kept because OnIdle takes
            // nothing, and OnChangeGetter is not a handler name at all.
            if (empty && !handler->second)
                continue; // not a handler: every handler of this name takes parameters
            const int at = int(m.capturedStart());
            sites.push_back({at,
                             {s.File, LineAt(s.Text, at), LineAt(s.Text, ExpressionEnd(s.Text, close < 0 ? at : close)),
                              {m.captured(1).toStdString()}}});
        }
        std::vector<std::string> addressed;
        // The handlers whose address the file takes, as in &TWidget::OnAddLine, once each.
        for (QRegularExpressionMatchIterator it = address.globalMatch(s.Text); it.hasNext();) {
            const QString n = it.next().captured(1);
            if (handlerNames.count(n))
                addressed.push_back(n.toStdString());
        }
        std::sort(addressed.begin(), addressed.end());
        addressed.erase(std::unique(addressed.begin(), addressed.end()), addressed.end());
        // A call through a member pointer, where the file takes the address of a handler.
        for (QRegularExpressionMatchIterator it = memberPointerCall.globalMatch(s.Text); addressed.size() && it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const int at = int(m.capturedStart());
            sites.push_back({at,
                             {s.File, LineAt(s.Text, at), LineAt(s.Text, ExpressionEnd(s.Text, int(m.capturedEnd()) - 1)),
                              addressed}});
        }
        for (auto &site : IndirectCalls(s, handlerNames, handlerTypes))
            sites.push_back(std::move(site));
        // Direct, member-pointer and indirect sites are merged into the file's offset order.
        std::sort(sites.begin(), sites.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (auto &[at, site] : sites)
            catalogue.Sites.push_back(std::move(site));
    }
    // The sources are moved in only after all matching on them is done.
    catalogue.Sources = std::move(sources);
    return catalogue;
}

std::vector<TDeclaredHandler> DistinctHandlers(const TCatalogue &Catalogue)
{
    std::vector<TDeclaredHandler> handlers;
    // The first declaration of each Class::Name is kept, along with its file and line.
    std::set<std::string> seen;
    for (const TDeclaredHandler &h : Catalogue.Handlers)
        if (seen.insert(h.Qualified()).second)
            handlers.push_back(h);
    return handlers;
}

const TCatalogue &SourceCatalogue()
{
    // Read once, on the first call, from the root given by TQ62_SOURCE_DIR; later calls return the
    // same catalogue.
    static const TCatalogue catalogue = ReadCatalogue(TQ62_SOURCE_DIR);
    return catalogue;
}
