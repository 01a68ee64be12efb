// An event lives for its own delivery: the window system builds each at an
// address where the next one may well be built again. Nothing may keep a
// pointer to an event past the call it came in (a member, a variable at
// namespace scope, a static), or a later event would be taken for it. The
// search reads every source file of the program and every event type the
// program itself derives.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const QStringList kFolders = {"platform", "controls", "gdiplus", "plot", "app", "editor", "device", "link"};

// The text without comments, string and character literals or preprocessor
// lines, each replaced by blanks so that line numbers stay.
QString CodeOnly(const QString &Text)
{
    QString out = Text;
    enum { Code, Line, Block, Str, Chr } state = Code;
    bool lineBlank = true; // nothing but blanks yet on this line
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i], next = i + 1 < out.size() ? out[i + 1] : QChar();
        if (c == '\n')
            lineBlank = true;
        else if (state == Code && !c.isSpace() && c != '#')
            lineBlank = false;
        switch (state) {
        case Code:
            if (c == '/' && next == '/')
                state = Line;
            else if (c == '/' && next == '*')
                state = Block;
            else if (c == '"')
                state = Str;
            else if (c == '\'' && !(i > 0 && out[i - 1].isLetterOrNumber())) // not a digit separator
                state = Chr;
            else if (c == '#' && lineBlank)
                state = Line;
            if (state != Code)
                out[i] = ' ';
            break;
        case Line:
            if (c == '\n')
                state = Code;
            else
                out[i] = ' ';
            break;
        case Block:
            if (c == '*' && next == '/') {
                out[i] = out[i + 1] = ' ';
                ++i;
                state = Code;
            } else if (c != '\n') {
                out[i] = ' ';
            }
            break;
        case Str:
        case Chr:
            if (c == '\\') {
                out[i] = ' ';
                if (i + 1 < out.size() && out[i + 1] != '\n')
                    out[++i] = ' ';
            } else if (c == (state == Str ? '"' : '\'')) {
                out[i] = ' ';
                state = Code;
            } else if (c != '\n') {
                out[i] = ' ';
            }
            break;
        }
    }
    return out;
}

// Declarations that outlive the call they are made in and whose type holds
// a pointer to one of Events, as "line: text".
std::vector<std::string> KeptEventPointers(const QString &Text, const QSet<QString> &Events)
{
    const QString code = CodeOnly(Text);
    QStringList names(Events.begin(), Events.end());
    const QRegularExpression pointer("\\b(" + names.join('|') + ")\\s*(const\\s*)?\\*");
    enum Scope { Namespace, Class, Function, Other };
    static const QRegularExpression namespaceHead("\\b(namespace|extern)\\b");
    static const QRegularExpression classHead("\\b(class|struct|union)\\b[^()=]*$");
    std::vector<Scope> scopes = {Namespace};
    std::vector<std::string> found;
    qsizetype start = 0; // where the statement under way began
    auto check = [&](qsizetype End) {
        const QString s = code.mid(start, End - start);
        const Scope scope = scopes.back();
        static const QRegularExpression kept("^\\s*(static|thread_local)\\b");
        if (scope == Other || (scope == Function && !kept.match(s).hasMatch()))
            return;
        for (auto it = pointer.globalMatch(s); it.hasNext();) {
            const auto m = it.next();
            const QString before = s.left(m.capturedStart());
            if (before.count('(') != before.count(')'))
                continue; // a parameter of a function or of a function type
            const QString after = s.mid(m.capturedEnd()).section('=', 0, 0);
            if (after.contains('('))
                continue; // a function that returns one
            const int line = code.left(start + m.capturedStart()).count('\n') + 1;
            found.push_back(std::to_string(line) + ": " + s.simplified().toStdString());
            return;
        }
    };
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == ';') {
            check(i);
            start = i + 1;
        } else if (c == '{') {
            const QString head = code.mid(start, i - start);
            const Scope outer = scopes.back();
            Scope inner = Other;
            if (outer == Function || outer == Other)
                inner = outer;
            else if (namespaceHead.match(head).hasMatch())
                inner = Namespace;
            else if (classHead.match(head).hasMatch())
                inner = Class;
            else if (head.contains(')'))
                inner = Function;
            scopes.push_back(inner);
            if (inner != Other)
                start = i + 1;
        } else if (c == '}') {
            const Scope closed = scopes.back();
            if (scopes.size() > 1)
                scopes.pop_back();
            if (closed != Other)
                start = i + 1;
        }
    }
    return found;
}

QString Read(const QString &Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The program's sources, each with its path from the tree's root.
std::vector<std::pair<QString, QString>> Sources()
{
    std::vector<std::pair<QString, QString>> files;
    const QDir root(TQ62_SOURCE_DIR);
    for (const QString &folder : kFolders) {
        QDirIterator it(root.filePath(folder), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.push_back({root.relativeFilePath(path), Read(path)});
        }
    }
    return files;
}

const QSet<QString> kQtEvents = {"Q\\w*Event"};

} // namespace

// The search finds what it is for, and leaves what dies with its call.
TEST(EventsKept, TheSearchTellsAKeptEventFromOneInItsCall)
{
    struct Row {
        const char *name;
        const char *code;
        bool kept;
    };
    const Row rows[] = {
        {"a member", "class A {\n  const QEvent *last_ = nullptr;\n};", true},
        {"a member of a struct in a namespace", "namespace n { struct S { QKeyEvent *k; }; }", true},
        {"a list of them", "class A { std::vector<const QMouseEvent *> seen_; };", true},
        {"a variable of the namespace", "namespace { QEvent *gLast; }", true},
        {"a static in a function", "void f(QEvent *e) { static QEvent *last = e; }", true},
        {"a program's own event type", "class B { MessageEvent *pending_{}; };", true},
        {"a parameter", "class A { bool eventFilter(QObject *o, QEvent *e) override; };", false},
        {"a function type", "class A { std::function<void(QKeyEvent *)> OnKey; };", false},
        {"a function that returns one", "class A { QEvent *Make() const; };", false},
        {"a local", "bool A::event(QEvent *e) { auto *k = static_cast<QKeyEvent *>(e); QKeyEvent *j = k; return j; }", false},
        {"an inline function's local", "class A { void f(QEvent *e) { QEvent *x = e; (void)x; } };", false},
        {"a comment", "class A { // QEvent *old_;\n /* QEvent *older_; */ int n; };", false},
        {"a string", "class A { const char *s = \"QEvent *x;\"; };", false},
        {"a value, not a pointer", "class A { QEvent copy_{QEvent::None}; };", false},
    };
    for (const Row &r : rows)
        EXPECT_EQ(!KeptEventPointers(r.code, kQtEvents + QSet<QString>{"MessageEvent"}).empty(), r.kept) << r.name;
}

TEST(EventsKept, NoSourceKeepsAPointerToAnEvent)
{
    const auto files = Sources();
    ASSERT_GT(files.size(), 100u) << "the sources are not at " << TQ62_SOURCE_DIR;
    // The event types the program derives, by name.
    QSet<QString> events = kQtEvents;
    const QRegularExpression derived("\\b(?:class|struct)\\s+(\\w+)\\s*(?:final\\s*)?:\\s*(?:public\\s+)?(\\w*Event)\\b");
    std::vector<std::pair<QString, QString>> bases; // (type, its base)
    std::vector<QString> code;
    for (const auto &[path, text] : files) {
        code.push_back(CodeOnly(text));
        for (auto it = derived.globalMatch(code.back()); it.hasNext();) {
            const auto m = it.next();
            bases.push_back({m.captured(1), m.captured(2)});
        }
    }
    const QRegularExpression qtEvent("^Q\\w*Event$");
    for (bool grew = true; grew;) { // an event derived from one of ours as well
        grew = false;
        for (const auto &[type, base] : bases)
            if (!events.contains(type) && (qtEvent.match(base).hasMatch() || events.contains(base))) {
                events.insert(type);
                grew = true;
            }
    }
    EXPECT_TRUE(events.contains("MessageEvent")) << "the program's own message event was not found";
    for (size_t i = 0; i < files.size(); ++i)
        for (const std::string &d : KeptEventPointers(code[i], events))
            ADD_FAILURE() << files[i].first.toStdString() << ":" << d;
}
