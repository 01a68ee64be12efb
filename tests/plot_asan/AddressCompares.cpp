#include "AddressCompares.h"
#include "SourceText.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <set>
#include <tuple>

namespace {

// A brace block: a function's body, a block inside one, or one outside
// every function (a namespace, a class, an initialiser).
struct TBlock {
    int Open = 0, Close = 0; // the offsets of the braces
    int Parent = -1;
    bool InFunction = false; // a function's body or a block inside one
    bool FunctionBody = false;
    bool Loop = false;       // the body of a for, while or do
    int HeadStart = 0;       // where the text before the brace begins (a function's parameters, a loop's head)
};

std::vector<TBlock> Blocks(const QString &Text)
{
    static const QRegularExpression outer(QStringLiteral("\\b(?:class|struct|union|enum|namespace|extern)\\b"));
    static const QRegularExpression loop(QStringLiteral("(?:\\b(?:for|while)\\s*\\(.*\\)|\\bdo)\\s*$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    std::vector<TBlock> blocks;
    std::vector<int> open;
    int statement = 0, parens = 0;
    for (int i = 0; i < Text.size(); ++i) {
        const QChar c = Text[i];
        if (c == QLatin1Char('(')) {
            ++parens;
        } else if (c == QLatin1Char(')')) {
            --parens;
        } else if (c == QLatin1Char(';') && parens <= 0) {
            statement = i + 1;
        } else if (c == QLatin1Char('{')) {
            TBlock b;
            b.Open = i;
            b.HeadStart = statement;
            b.Parent = open.empty() ? -1 : open.back();
            const QString head = Text.mid(statement, i - statement);
            if (b.Parent >= 0 && blocks[size_t(b.Parent)].InFunction) {
                b.InFunction = true;
                b.Loop = loop.match(head).hasMatch();
            } else if (head.contains(QLatin1Char(')')) && !outer.match(head).hasMatch()) {
                b.InFunction = b.FunctionBody = true;
            }
            open.push_back(int(blocks.size()));
            blocks.push_back(b);
            statement = i + 1;
            parens = 0;
        } else if (c == QLatin1Char('}')) {
            if (!open.empty()) {
                blocks[size_t(open.back())].Close = i;
                open.pop_back();
            }
            statement = i + 1;
            parens = 0;
        }
    }
    for (int o : open)
        blocks[size_t(o)].Close = int(Text.size());
    return blocks;
}

int Innermost(const std::vector<TBlock> &Blocks, int At)
{
    int found = -1;
    for (int b = 0; b < int(Blocks.size()); ++b)
        if (Blocks[size_t(b)].Open < At && At < Blocks[size_t(b)].Close)
            found = b; // blocks come in the order they open: the last that holds At is the innermost
    return found;
}

int SkipSpace(const QString &Text, int At)
{
    while (At < Text.size() && Text[At].isSpace())
        ++At;
    return At;
}

bool WordAt(const QString &Text, int At, const QString &Word)
{
    return Text.mid(At, Word.size()) == Word && (At + Word.size() >= Text.size() || !IsWordChar(Text[At + Word.size()])) &&
           (At == 0 || !IsWordChar(Text[At - 1]));
}

// Past the else clauses that begin at At (a branch the call's was not).
int PastElse(const QString &Text, int At)
{
    int at = SkipSpace(Text, At);
    while (WordAt(Text, at, QStringLiteral("else"))) {
        at = SkipSpace(Text, at + 4);
        if (WordAt(Text, at, QStringLiteral("if"))) {
            const int open = int(Text.indexOf(QLatin1Char('('), at));
            at = SkipSpace(Text, open < 0 ? int(Text.size()) : Closing(Text, open));
        }
        if (at < Text.size() && Text[at] == QLatin1Char('{'))
            at = Closing(Text, at, QLatin1Char('{'), QLatin1Char('}'));
        else
            at = ExpressionEnd(Text, at) + 1;
        at = SkipSpace(Text, at < 0 ? int(Text.size()) : at);
    }
    return at;
}

// The first case or default label at the level of From before To, or To.
int NextLabel(const QString &Text, int From, int To)
{
    int depth = 0;
    for (int i = From; i < To; ++i) {
        const QChar c = Text[i];
        if (c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char('}'))
            --depth;
        else if (depth == 0 && (WordAt(Text, i, QStringLiteral("case")) || WordAt(Text, i, QStringLiteral("default"))))
            return i;
    }
    return To;
}

// Where the statement that holds At begins.
int StatementStart(const QString &Text, int At)
{
    int i = At - 1;
    while (i >= 0 && Text[i] != QLatin1Char(';') && Text[i] != QLatin1Char('{') && Text[i] != QLatin1Char('}'))
        --i;
    return i + 1;
}

// A stretch of text run after the call; a comparison there is asked about
// from Guard on (the call's statement, or a loop's body for a later turn).
struct TRegion {
    int From, To, Guard;
};

// What runs after the call that spans [Start, End) within its function: the
// rest of each block out to the function's body, passing over the else
// clauses and later case labels of the branch it was in, and the whole of
// each loop around it (its next turn).
std::vector<TRegion> After(const QString &Text, const std::vector<TBlock> &Blocks, int Start, int End)
{
    std::vector<TRegion> regions;
    const int guard = StatementStart(Text, Start);
    int from = End;
    for (int b = Innermost(Blocks, Start); b >= 0; b = Blocks[size_t(b)].Parent) {
        const TBlock &block = Blocks[size_t(b)];
        if (!block.InFunction)
            break;
        regions.push_back({from, NextLabel(Text, from, block.Close), guard});
        if (block.Loop)
            regions.push_back({block.HeadStart, from, block.Open});
        if (block.FunctionBody)
            break;
        from = PastElse(Text, block.Close + 1);
    }
    return regions;
}

// The function body that holds At, or -1.
int FunctionOf(const std::vector<TBlock> &Blocks, int At)
{
    for (int b = Innermost(Blocks, At); b >= 0; b = Blocks[size_t(b)].Parent)
        if (Blocks[size_t(b)].FunctionBody)
            return b;
    return -1;
}

// The pointers declared in [From, To): parameters, locals, loop variables.
QSet<QString> PointersDeclared(const QString &Text, int From, int To)
{
    static const QRegularExpression declared(QStringLiteral(
        "(\\b\\w+|>)\\s*(?:const\\s*)?\\*\\s*(?:const\\s+)?([A-Za-z_]\\w*)\\s*(?=[,)=;{\\[]|:(?!:))"));
    static const QStringList notTypes{QStringLiteral("return"), QStringLiteral("throw"), QStringLiteral("case"),
                                      QStringLiteral("else"), QStringLiteral("delete")};
    QSet<QString> names;
    const QString text = Text.mid(From, To - From);
    for (QRegularExpressionMatchIterator it = declared.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!notTypes.contains(m.captured(1)))
            names.insert(m.captured(2));
    }
    return names;
}

QString Word(const QString &Name) { return QStringLiteral("(?<![\\w.>])%1\\b").arg(QRegularExpression::escape(Name)); }

// The names by which the function asks whether Name's object lives: flags
// set from its liveness, holds and copies of its token.
QStringList LivenessNames(const QString &Body, const QString &Name)
{
    QStringList names;
    const QString word = Word(Name);
    static const QRegularExpression assigned(QStringLiteral("\\b(\\w+)\\s*=(?!=)"));
    const QRegularExpression asks(word + QStringLiteral("\\s*->\\s*(?:\\w*Outlives\\w*\\s*\\(|AliveToken\\s*\\(|aliveToken_|FAlive)"));
    for (QRegularExpressionMatchIterator it = assigned.globalMatch(Body); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int end = ExpressionEnd(Body, int(m.capturedEnd()));
        if (asks.match(Body.mid(int(m.capturedEnd()), end - int(m.capturedEnd()))).hasMatch())
            names << m.captured(1);
    }
    // OutlivesWith(Self, Other, OtherLives, Call): the flag of the second.
    static const QRegularExpression with(QStringLiteral("\\bOutlivesWith\\s*\\("));
    for (QRegularExpressionMatchIterator it = with.globalMatch(Body); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int open = int(m.capturedEnd()) - 1;
        const int close = Closing(Body, open);
        if (close < 0)
            continue;
        const QStringList args = Arguments(Body, open, close);
        if (args.size() >= 4 && args[1] == Name)
            names << args[2];
    }
    // A hold on its token: TAliveHold a(...), b(...).
    static const QRegularExpression hold(QStringLiteral("\\bTAliveHold\\s+"));
    static const QRegularExpression declarator(QStringLiteral("\\b(\\w+)\\s*[({]"));
    for (QRegularExpressionMatchIterator it = hold.globalMatch(Body); it.hasNext();) {
        int at = int(it.next().capturedEnd());
        const int end = ExpressionEnd(Body, at);
        while (at < end) {
            const QRegularExpressionMatch d = declarator.match(Body, at);
            if (!d.hasMatch() || d.capturedStart() >= end)
                break;
            const int open = int(d.capturedEnd()) - 1;
            const int close = Body[open] == QLatin1Char('(') ? Closing(Body, open)
                                                             : Closing(Body, open, QLatin1Char('{'), QLatin1Char('}'));
            if (close < 0)
                break;
            if (QRegularExpression(word).match(Body.mid(open, close - open)).hasMatch())
                names << d.captured(1);
            at = close;
        }
    }
    return names;
}

// Whether the operand that ends just before At (or begins at At, After) is
// one the call cannot have changed: this, none, or a name in Held.
bool Unchanged(const QString &Text, int At, bool After, const QSet<QString> &Held)
{
    static const QSet<QString> fixed{QStringLiteral("this"), QStringLiteral("nullptr"), QStringLiteral("NULL"),
                                     QStringLiteral("0")};
    int from = At, to = At;
    if (After) {
        from = to = SkipSpace(Text, At);
        while (to < Text.size() && IsWordChar(Text[to]))
            ++to;
        const int next = SkipSpace(Text, to);
        if (next < Text.size() && QStringLiteral("-.([:").contains(Text[next]))
            return false; // a member, a call, an element: read anew
    } else {
        while (from > 0 && Text[from - 1].isSpace())
            --from;
        to = from;
        while (from > 0 && IsWordChar(Text[from - 1]))
            --from;
        int before = from;
        while (before > 0 && Text[before - 1].isSpace())
            --before;
        if (before > 0 && QStringLiteral(".>:").contains(Text[before - 1]))
            return false;
    }
    const QString name = Text.mid(from, to - from);
    return !name.isEmpty() && (fixed.contains(name) || Held.contains(name));
}

struct TCallPoint {
    int Start, End;
};

// The calls of the file that may reach a handler: the catalogue's sites and
// the calls made through the liveness mechanism.
std::vector<TCallPoint> CallPoints(const TCatalogue &Catalogue, const TLibrarySource &Source)
{
    const QString &text = Source.Text;
    std::vector<int> lineStarts{0};
    for (int i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char('\n'))
            lineStarts.push_back(i + 1);
    const auto lineStart = [&](int Line) {
        return Line - 1 < int(lineStarts.size()) ? lineStarts[size_t(Line - 1)] : int(text.size());
    };
    std::vector<TCallPoint> points;
    for (const TCallSite &site : Catalogue.Sites) {
        if (site.File != Source.File)
            continue;
        const int from = lineStart(site.FirstLine), to = lineStart(site.LastLine + 1);
        TCallPoint point{from, ExpressionEnd(text, SkipSpace(text, from))};
        for (const std::string &name : site.Names) {
            const QRegularExpression call(QStringLiteral("\\b%1\\s*\\(").arg(QString::fromStdString(name)));
            const QRegularExpressionMatch m = call.match(text, from);
            if (m.hasMatch() && m.capturedStart() < to) {
                point = {int(m.capturedStart()), Closing(text, int(m.capturedEnd()) - 1)};
                break;
            }
        }
        points.push_back(point);
    }
    static const QRegularExpression mechanism(QStringLiteral("\\b\\w*Outlives\\w*\\s*\\("));
    for (QRegularExpressionMatchIterator it = mechanism.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (CalledAt(text, int(m.capturedStart())))
            points.push_back({int(m.capturedStart()), Closing(text, int(m.capturedEnd()) - 1)});
    }
    points.erase(std::remove_if(points.begin(), points.end(), [](const TCallPoint &P) { return P.End < 0; }),
                 points.end());
    return points;
}

// Whether the call frees Name's object as its last act (its own Free, a
// delete) and nothing is called or made between its end and At: every
// handler the freeing reached ran while the object still held its memory,
// so no other object can have taken its address by At (where a list is
// searched for the freed entry that a notice missed).
bool FreedLastBefore(const QString &Text, const TCallPoint &Call, const QString &Name, int At)
{
    if (At < Call.End)
        return false; // the next turn of a loop
    const QRegularExpression freed(
        QStringLiteral("(?:\\bdelete\\s+%1|(?<![\\w.>])%1\\s*->\\s*Free\\s*\\(\\s*\\))[\\s;})]*$")
            .arg(QRegularExpression::escape(Name)));
    static const QRegularExpression made(
        QStringLiteral("\\b(?!(?:if|while|for|switch|return)\\b)\\w+\\s*\\(|\\bnew\\b"));
    return freed.match(Text.mid(Call.Start, Call.End - Call.Start)).hasMatch() &&
           !made.match(Text.mid(Call.End, At - Call.End)).hasMatch();
}

} // namespace

std::vector<TAddressCompare> AddressesComparedAfterCalls(const TCatalogue &Catalogue)
{
    // A search of a list for the pointer, its last argument.
    static const QRegularExpression search(
        QStringLiteral("\\b(?:find|count|remove|IndexOf|indexOf|GetIndex|Holds|contains|Contains)\\s*\\("));
    std::vector<TAddressCompare> found;
    std::set<std::tuple<std::string, int, QString>> seen;
    for (const TLibrarySource &source : Catalogue.Sources) {
        const QString &text = source.Text;
        const std::vector<TBlock> blocks = Blocks(text);
        for (const TCallPoint &call : CallPoints(Catalogue, source)) {
            const int function = FunctionOf(blocks, call.Start);
            if (function < 0)
                continue;
            const TBlock &body = blocks[size_t(function)];
            const QSet<QString> held = PointersDeclared(text, body.HeadStart, call.Start);
            const QString bodyText = text.mid(body.Open, body.Close - body.Open);
            for (const TRegion &region : After(text, blocks, call.Start, call.End)) {
                for (const QString &name : held) {
                    const QString word = Word(name);
                    const QRegularExpression compared(QStringLiteral("(?<![\\w.>*])%1\\s*([!=]=)(?!=)|([!=]=)\\s*%1\\b(?!\\s*(?:->|\\.|\\(|\\[|::))")
                                                          .arg(QRegularExpression::escape(name)));
                    const QRegularExpression assigned(word + QStringLiteral("\\s*=(?!=)"));
                    std::vector<std::pair<int, int>> compares; // offset, end
                    for (QRegularExpressionMatchIterator it = compared.globalMatch(text, region.From); it.hasNext();) {
                        const QRegularExpressionMatch m = it.next();
                        if (m.capturedStart() >= region.To)
                            break;
                        const bool nameFirst = m.capturedStart(1) >= 0;
                        if (!(nameFirst ? Unchanged(text, int(m.capturedEnd()), true, held)
                                        : Unchanged(text, int(m.capturedStart()), false, held)))
                            compares.push_back({int(m.capturedStart()), int(m.capturedEnd())});
                    }
                    for (QRegularExpressionMatchIterator it = search.globalMatch(text, region.From); it.hasNext();) {
                        const QRegularExpressionMatch m = it.next();
                        if (m.capturedStart() >= region.To)
                            break;
                        const int open = int(m.capturedEnd()) - 1, close = Closing(text, open);
                        const QStringList args = close > 0 ? Arguments(text, open, close) : QStringList();
                        if (!args.isEmpty() && args.back() == name)
                            compares.push_back({int(m.capturedStart()), close});
                    }
                    if (compares.empty())
                        continue;
                    const QStringList liveness = LivenessNames(bodyText, name);
                    const QRegularExpression asksItself(word + QStringLiteral("\\s*->\\s*\\w*Outlives\\w*\\s*\\("));
                    for (const auto &[at, end] : compares) {
                        const QString between = text.mid(region.Guard, at - region.Guard);
                        if (assigned.match(between).hasMatch())
                            continue; // the name holds something taken after the call
                        if (FreedLastBefore(text, call, name, at))
                            continue;
                        const bool asked = asksItself.match(between).hasMatch() || std::any_of(liveness.begin(), liveness.end(), [&](const QString &L) {
                            return QRegularExpression(Word(L)).match(between).hasMatch();
                        });
                        if (asked || !seen.insert({source.File, at, name}).second)
                            continue;
                        found.push_back({source.File, LineAt(text, at), LineAt(text, call.Start), name.toStdString(),
                                         text.mid(at, end - at).simplified().toStdString()});
                    }
                }
            }
        }
    }
    std::sort(found.begin(), found.end(), [](const TAddressCompare &A, const TAddressCompare &B) {
        return std::tie(A.File, A.Line, A.Name) < std::tie(B.File, B.Line, B.Name);
    });
    return found;
}
