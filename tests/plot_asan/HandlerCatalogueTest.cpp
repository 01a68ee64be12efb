// The catalogue reads what a small tree declares and calls: members made by
// macros, members of several names in one line, calls spread over lines,
// through member pointers and through local names bound to handlers; and it
// passes over what only looks like them.
#include "HandlerCatalogue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

void Write(const QTemporaryDir &Dir, const QString &Name, const char *Text)
{
    QDir(Dir.path()).mkpath(QFileInfo(Name).path());
    QFile f(Dir.filePath(Name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Text);
}

std::vector<std::string> Qualified(const TCatalogue &C)
{
    std::vector<std::string> names;
    for (const TDeclaredHandler &h : C.Handlers)
        names.push_back(h.Qualified());
    return names;
}

std::vector<std::string> Lines(const TCatalogue &C)
{
    std::vector<std::string> lines;
    for (const TCallSite &s : C.Sites)
        lines.push_back(s.File + ":" + std::to_string(s.FirstLine) + "-" + std::to_string(s.LastLine));
    return lines;
}

TEST(HandlerCatalogue, ReadsDeclarationsAndCallsFromTheSources)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Write(dir, QStringLiteral("plot/Widget.h"), R"(#pragma once
#include <functional>
using TNotifyEvent = std::function<void(TObject *Sender)>;
using TPlainEvent = std::function<void()>;
#define KIND_EVENTS(Kind) \
    TNotifyEvent OnAdd##Kind, OnRemove##Kind;
enum class TNothing { OnNot };
class TWidget : public TBase {
public:
    TNotifyEvent OnChange; // a comment: TNotifyEvent OnCommented;
    TPlainEvent OnIdle;
    KIND_EVENTS(Line)
    TNotifyEvent OnClick,
        OnDblClick;
    const TNotifyEvent &OnChangeGetter() const { return OnChange; }
    void OnSomething();
    struct TInner {
        std::function<void(int Code)> OnError;
    };
    void Fire()
    {
        TNotifyEvent OnLocal;
        if (OnChange)
            OnChange(this);
    }
};
/* TNotifyEvent OnInAComment; */
)");
    Write(dir, QStringLiteral("platform/Widget.cpp"), R"(#include "Widget.h"
void TWidget::OnSomething()
{
    const char *text = "OnChange(this);";
    if (OnClick &&
        !Outlives([&] {
            OnClick(this);
        }))
        return;
    OnDblClick(
        this);
    TNotifyEvent TWidget::*events[] = {&TWidget::OnAddLine, &TWidget::OnRemoveLine};
    (this->*events[0])(this);
    Make(OnChangeGetter(), OnIdle());
    const TNotifyEvent &chosen = Flag ? OnClick : OnDblClick;
    if (chosen)
        chosen(this);
}
void Other(const TNotifyEvent &chosen) { chosen(nullptr); }
)");
    Write(dir, QStringLiteral("tests/Ignored.h"), "class TIgnored { TNotifyEvent OnIgnored; };\n");

    const TCatalogue c = ReadCatalogue(dir.path().toStdString());
    EXPECT_EQ(Qualified(c),
              (std::vector<std::string>{"TWidget::OnChange", "TWidget::OnIdle", "TWidget::OnAddLine",
                                        "TWidget::OnRemoveLine", "TWidget::OnClick", "TWidget::OnDblClick",
                                        "TInner::OnError"}));
    ASSERT_EQ(c.Handlers.size(), 7u);
    EXPECT_EQ(c.Handlers[0].File, "plot/Widget.h");
    EXPECT_EQ(c.Handlers[0].Line, 10);
    EXPECT_EQ(c.Handlers[5].Line, 14); // the second name of a declaration spread over two lines
    EXPECT_TRUE(c.Handlers[1].TakesNothing);
    EXPECT_FALSE(c.Handlers[0].TakesNothing);

    EXPECT_EQ(Lines(c), (std::vector<std::string>{"platform/Widget.cpp:7-7", "platform/Widget.cpp:10-11",
                                                  "platform/Widget.cpp:13-13", "platform/Widget.cpp:14-14",
                                                  "platform/Widget.cpp:17-17", "plot/Widget.h:24-24"}));
    const auto site = [&](const std::string &Where) {
        return *std::find_if(c.Sites.begin(), c.Sites.end(), [&](const TCallSite &S) { return S.Where() == Where; });
    };
    EXPECT_EQ(site("platform/Widget.cpp:13").Names, (std::vector<std::string>{"OnAddLine", "OnRemoveLine"}));
    EXPECT_EQ(site("platform/Widget.cpp:14").Names, (std::vector<std::string>{"OnIdle"}));
    // Through a local name bound to handlers, within its block.
    EXPECT_EQ(site("platform/Widget.cpp:17").Names, (std::vector<std::string>{"OnClick", "OnDblClick"}));
    EXPECT_TRUE(site("platform/Widget.cpp:10").Holds("platform/Widget.cpp", 11));
    EXPECT_FALSE(site("platform/Widget.cpp:10").Holds("platform/Widget.cpp", 12));
}

// A handler called through a name of the function's own: a local bound to
// handler members, in a declaration or an if's condition, and a parameter of
// a handler's type, with the handlers the file passes to its function. A
// local that only assigns to a handler calls none.
TEST(HandlerCatalogue, ReadsCallsThroughLocalsAndParameters)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Write(dir, QStringLiteral("plot/Axis.h"), R"(#pragma once
using TNotifyEvent = std::function<void(TObject *Sender)>;
class TAxis {
public:
    TNotifyEvent OnXChange, OnYChange, OnDone;
    void Relay(bool X);
    void Fire(const TNotifyEvent &Event);
};
)");
    Write(dir, QStringLiteral("plot/Axis.cpp"), R"(#include "Axis.h"
void TAxis::Relay(bool X)
{
    if (const auto &event = X ? OnXChange : OnYChange)
        event(this);
    const TNotifyEvent done = OnDone;
    Fire(OnDone);
    other->OnXChange = std::move(done);
}
void TAxis::Fire(const TNotifyEvent &Event)
{
    if (Event)
        Event(
            this);
}
void Elsewhere()
{
    event(nullptr);
}
void Hook()
{
    const auto hook = [](TAxis *A) { A->OnDone = nullptr; };
    hook(nullptr);
}
)");
    const TCatalogue c = ReadCatalogue(dir.path().toStdString());
    EXPECT_EQ(Lines(c), (std::vector<std::string>{"plot/Axis.cpp:5-5", "plot/Axis.cpp:13-14"}));
    ASSERT_EQ(c.Sites.size(), 2u);
    EXPECT_EQ(c.Sites[0].Names, (std::vector<std::string>{"OnXChange", "OnYChange"}));
    EXPECT_EQ(c.Sites[1].Names, (std::vector<std::string>{"OnDone"}));
}

// The other ways of writing a handler: a member declared with a default, a
// call through std::invoke (of the member or of a local copy) and a copy
// made by direct initialisation, with parentheses or braces.
TEST(HandlerCatalogue, ReadsDefaultsInvokesAndDirectCopies)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Write(dir, QStringLiteral("plot/Knob.h"), R"(#pragma once
using TNotifyEvent = std::function<void(TObject *Sender)>;
using TPlainEvent = std::function<void()>;
class TKnob {
public:
    TNotifyEvent OnTurn = nullptr;
    TNotifyEvent OnPress{}, OnRelease = {};
    TPlainEvent OnIdle = nullptr;
    int Notches = 0;
    void Turn();
};
)");
    Write(dir, QStringLiteral("plot/Knob.cpp"), R"(#include "Knob.h"
void TKnob::Turn()
{
    std::invoke(OnTurn, this);
    std::invoke(this->OnIdle);
    TNotifyEvent pressed(OnPress);
    pressed(this);
    TNotifyEvent released{OnRelease};
    std::invoke(released,
                this);
    TNotifyEvent unused(OnTurn);
}
)");
    const TCatalogue c = ReadCatalogue(dir.path().toStdString());
    EXPECT_EQ(Qualified(c), (std::vector<std::string>{"TKnob::OnTurn", "TKnob::OnPress", "TKnob::OnRelease",
                                                      "TKnob::OnIdle"}));
    ASSERT_EQ(c.Handlers.size(), 4u);
    EXPECT_EQ(c.Handlers[2].Line, 7);
    EXPECT_TRUE(c.Handlers[3].TakesNothing);
    EXPECT_EQ(Lines(c), (std::vector<std::string>{"plot/Knob.cpp:4-4", "plot/Knob.cpp:5-5", "plot/Knob.cpp:7-7",
                                                  "plot/Knob.cpp:9-10"}));
    ASSERT_EQ(c.Sites.size(), 4u);
    EXPECT_EQ(c.Sites[0].Names, (std::vector<std::string>{"OnTurn"}));
    EXPECT_EQ(c.Sites[1].Names, (std::vector<std::string>{"OnIdle"}));
    EXPECT_EQ(c.Sites[2].Names, (std::vector<std::string>{"OnPress"}));
    EXPECT_EQ(c.Sites[3].Names, (std::vector<std::string>{"OnRelease"}));
}

// The program's own tree: the library's handlers are found in each of its
// folders, with the calls of the base control's events among the sites.
TEST(HandlerCatalogue, ReadsTheLibrarysOwnTree)
{
    const TCatalogue &c = SourceCatalogue();
    for (const std::string &folder : HandlerFolders())
        EXPECT_TRUE(std::any_of(c.Handlers.begin(), c.Handlers.end(),
                                [&](const TDeclaredHandler &H) { return H.File.rfind(folder + "/", 0) == 0; }))
            << folder;
    const std::vector<std::string> names = Qualified(c);
    for (const char *expected : {"TControl::OnClick", "TgPlotComponent::OnAfterPaint", "TgPlotComponent::OnClickDataView"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    EXPECT_TRUE(std::any_of(c.Sites.begin(), c.Sites.end(), [](const TCallSite &S) {
        return S.File == "platform/vcl/Control.cpp" && S.Names == std::vector<std::string>{"OnClick"};
    }));
}

} // namespace
