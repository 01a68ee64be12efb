// A handler that runs a loop of its own (a modal window closed by a timer)
// from inside a mouse, key, enter and leave, focus, timer or paint event: the
// event ends once, nothing is raised again from the loop it started, and the
// next real events reach the window as before. A paint may refuse to open the
// window: the refusal is reported as any handler's exception is.
#include "Button.h"
#include "CustomControl.h"
#include "Edit.h"
#include "Exceptions.h"
#include "Form.h"
#include "HandlerGuard.h"
#include "ListBox.h"
#include "MessageWindow.h"
#include "PaintBox.h"
#include "PumpEvents.h"
#include "Timer.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {
// A self-drawn windowed control.
class Pad : public TCustomControl {
public:
    explicit Pad(TComponent *Owner) : TCustomControl(Owner) {}
};

enum TOpens { oModalForm, oMessageBox };

// A message box of the program up now (it opens without a loop of its own).
QMessageBox *MessageBoxUp()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
    return nullptr;
}

bool WindowUp()
{
    return QApplication::activeModalWidget() || MessageBoxUp();
}

// Opens a modal form or a message box, each closed by a timer, and counts
// the handler's runs; past a few it opens nothing any more, so that a handler
// raised again and again by its own window ends and the count shows it.
struct ModalOpener {
    TOpens opens = oModalForm;
    bool armed = true;
    int runs = 0;
    int opened = 0;
    int depth = 0;
    int maxDepth = 0;
    int closeAfterMs = 0;
    static constexpr int kWatchdog = 6;

    void operator()()
    {
        if (!armed)
            return;
        if (++runs > kWatchdog)
            return;
        if (opens == oMessageBox) {
            ShowMessageWindow(QMessageBox::Information, "Note", "A note", nullptr);
            ++opened;
            QTimer::singleShot(closeAfterMs, MessageBoxUp(), [] {
                if (QMessageBox *box = MessageBoxUp())
                    box->accept();
            });
            return;
        }
        auto dialog = std::make_unique<TForm>(nullptr);
        dialog->SetBounds(300, 300, 80, 60);
        TForm *d = dialog.get();
        QTimer::singleShot(closeAfterMs, d->Widget(), [d] { d->SetModalResult(mrOk); });
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        d->ShowModal();
        ++opened;
        --depth;
    }
};

// Outside the window: the mouse enters it again from there, as Qt tells
// enter and leave at a window's edge.
const QPoint kAway(200, 300);

void MoveTo(QWidget *W, QPoint P)
{
    QTest::mouseMove(W, P);
    QCoreApplication::processEvents();
}

// A shown form: a windowed pad (0,0 80x80), a windowless paint box
// (100,0 60x60), an edit and a button beneath.
struct NestedLoop : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    Pad *pad = new Pad(form.get());
    TPaintBox *box = new TPaintBox(form.get());
    TEdit *edit = new TEdit(form.get());
    TButton *button = new TButton(form.get());
    ModalOpener opener;
    std::vector<QString> reports;
    int clicks = 0;

    void SetUp() override
    {
        // A form an earlier case freed outside any loop left its window to
        // the next loop: here it would lie over this form and take its moves.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetExceptionReporter([this](const QString &m) { reports.push_back(m); });
        form->SetBounds(0, 0, 240, 200);
        pad->SetParent(form.get());
        pad->SetBounds(0, 0, 80, 80);
        box->SetParent(form.get());
        box->SetBounds(100, 0, 60, 60);
        edit->SetParent(form.get());
        edit->SetBounds(0, 100, 100, 24);
        button->SetParent(form.get());
        button->SetBounds(120, 100, 80, 24);
        button->OnClick = [this](TObject *) { ++clicks; };
        form->Show();
        QApplication::setActiveWindow(form->Widget());
        PumpUntil([&] { return form->Widget()->isActiveWindow(); });
        MoveTo(W(), kAway);
    }
    void TearDown() override
    {
        SetExceptionReporter(nullptr);
        // The form's window goes once Qt deletes what waits: not over the next case's.
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QWidget *W() { return form->Widget(); }
    std::function<void()> Open()
    {
        return [this] { opener(); };
    }
};

struct Row {
    const char *name;
    // Sets the handler that runs Open, then raises its event with real input.
    std::function<void(NestedLoop &, std::function<void()> Open)> raise;
};

const Row rows[] = {
    {"PadMouseDown",
     [](NestedLoop &t, auto Open) {
         t.pad->OnMouseDown = [Open](TObject *, TMouseButton, TShiftState, int, int) { Open(); };
         QTest::mouseClick(t.pad->Widget(), Qt::LeftButton, {}, QPoint(10, 10));
     }},
    {"PadMouseUp",
     [](NestedLoop &t, auto Open) {
         t.pad->OnMouseUp = [Open](TObject *, TMouseButton, TShiftState, int, int) { Open(); };
         QTest::mouseClick(t.pad->Widget(), Qt::LeftButton, {}, QPoint(10, 10));
     }},
    {"PadClick",
     [](NestedLoop &t, auto Open) {
         t.pad->OnClick = [Open](TObject *) { Open(); };
         QTest::mouseClick(t.pad->Widget(), Qt::LeftButton, {}, QPoint(10, 10));
     }},
    {"PadDblClick",
     [](NestedLoop &t, auto Open) {
         t.pad->OnDblClick = [Open](TObject *) { Open(); };
         // Through the window, as the window system gives a double click.
         QWidget *top = t.pad->Widget()->window();
         QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {}, t.pad->Widget()->mapTo(top, QPoint(10, 10)));
     }},
    {"PadMouseMove",
     [](NestedLoop &t, auto Open) {
         t.pad->OnMouseMove = [Open](TObject *, TShiftState, int, int) { Open(); };
         MoveTo(t.W(), QPoint(10, 10));
     }},
    {"PadWheel",
     [](NestedLoop &t, auto Open) {
         t.pad->OnMouseWheel = [Open](TObject *, TShiftState, int, TPoint, bool &Handled) {
             Handled = true;
             Open();
         };
         MoveTo(t.W(), QPoint(10, 10));
         QWheelEvent e(QPointF(10, 10), QPointF(t.pad->Widget()->mapToGlobal(QPoint(10, 10))), QPoint(),
                       QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
         QApplication::sendEvent(t.pad->Widget(), &e);
     }},
    {"PadMouseEnter",
     [](NestedLoop &t, auto Open) {
         t.pad->OnMouseEnter = [Open](TObject *) { Open(); };
         MoveTo(t.W(), QPoint(10, 10));
     }},
    {"PadMouseLeave",
     [](NestedLoop &t, auto Open) {
         MoveTo(t.W(), QPoint(10, 10));
         t.pad->OnMouseLeave = [Open](TObject *) { Open(); };
         MoveTo(t.W(), kAway);
     }},
    {"PadMouseLeaveWithinTheWindow",
     [](NestedLoop &t, auto Open) {
         MoveTo(t.W(), QPoint(10, 10));
         t.pad->OnMouseLeave = [Open](TObject *) { Open(); };
         MoveTo(t.W(), QPoint(200, 150));
     }},
    {"BoxMouseEnter",
     [](NestedLoop &t, auto Open) {
         t.box->OnMouseEnter = [Open](TObject *) { Open(); };
         MoveTo(t.W(), QPoint(110, 10));
     }},
    {"BoxMouseLeave",
     [](NestedLoop &t, auto Open) {
         MoveTo(t.W(), QPoint(110, 10));
         t.box->OnMouseLeave = [Open](TObject *) { Open(); };
         MoveTo(t.W(), kAway);
     }},
    {"BoxMouseDown",
     [](NestedLoop &t, auto Open) {
         t.box->OnMouseDown = [Open](TObject *, TMouseButton, TShiftState, int, int) { Open(); };
         QTest::mouseClick(t.W(), Qt::LeftButton, {}, QPoint(110, 10));
     }},
    {"EditKeyDown",
     [](NestedLoop &t, auto Open) {
         t.edit->SetFocus();
         t.edit->OnKeyDown = [Open](TObject *, Word &, TShiftState) { Open(); };
         QTest::keyClick(t.edit->Widget(), Qt::Key_A);
     }},
    {"EditKeyPress",
     [](NestedLoop &t, auto Open) {
         t.edit->SetFocus();
         t.edit->OnKeyPress = [Open](TObject *, QChar &) { Open(); };
         QTest::keyClick(t.edit->Widget(), Qt::Key_A);
     }},
    {"EditKeyUp",
     [](NestedLoop &t, auto Open) {
         t.edit->SetFocus();
         t.edit->OnKeyUp = [Open](TObject *, Word &, TShiftState) { Open(); };
         QTest::keyClick(t.edit->Widget(), Qt::Key_A);
     }},
    {"EditEnter",
     [](NestedLoop &t, auto Open) {
         t.button->SetFocus();
         t.edit->OnEnter = [Open](TObject *) { Open(); };
         QTest::mouseClick(t.edit->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
     }},
    {"EditExit",
     [](NestedLoop &t, auto Open) {
         t.edit->SetFocus();
         t.edit->OnExit = [Open](TObject *) { Open(); };
         QTest::keyClick(t.edit->Widget(), Qt::Key_Tab);
     }},
    {"Timer",
     [](NestedLoop &t, auto Open) {
         // The window stays up past the timer's next tick.
         t.opener.closeAfterMs = 10;
         auto *timer = new TTimer(t.form.get());
         timer->SetInterval(1);
         timer->OnTimer = [Open, timer](TObject *) {
             Open();
             timer->SetEnabled(false);
         };
         PumpUntil([&] { return !timer->Enabled() || t.opener.runs > ModalOpener::kWatchdog; });
         delete timer;
     }},
};

class NestedLoopRows : public NestedLoop, public ::testing::WithParamInterface<std::tuple<Row, TOpens>> {};

TEST_P(NestedLoopRows, TheHandlerRunsOnceAndTheNextEventsStillWork)
{
    const Row &row = std::get<0>(GetParam());
    opener.opens = std::get<1>(GetParam());
    row.raise(*this, Open());
    PumpUntil([&] { return !WindowUp(); });
    EXPECT_EQ(opener.runs, 1) << "the handler ran again from the loop it started; depth " << opener.maxDepth;
    EXPECT_EQ(opener.opened, 1);
    EXPECT_FALSE(WindowUp());
    opener.armed = false;

    // The window takes the next moves, click and key as before.
    QApplication::setActiveWindow(W());
    PumpUntil([&] { return W()->isActiveWindow(); });
    int moves = 0;
    pad->OnMouseMove = [&](TObject *, TShiftState, int, int) { ++moves; };
    MoveTo(W(), QPoint(20, 20));
    MoveTo(W(), QPoint(30, 30));
    EXPECT_GT(moves, 0);
    QTest::mouseClick(button->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
    edit->SetText("");
    edit->SetFocus();
    QTest::keyClicks(edit->Widget(), "ok");
    EXPECT_EQ(edit->Text().right(2), "ok");
    EXPECT_TRUE(reports.empty()) << reports.front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Handlers, NestedLoopRows, ::testing::Combine(::testing::ValuesIn(rows),
                                                                     ::testing::Values(oModalForm, oMessageBox)),
                         [](const auto &Info) {
                             return std::string(std::get<0>(Info.param).name) +
                                    (std::get<1>(Info.param) == oModalForm ? "_ModalForm" : "_MessageBox");
                         });

// A paint that would open a modal window: the window is refused, the
// refusal is reported with the paint's failure, and the next paint draws.
struct PaintRow {
    const char *name;
    // Sets the paint handler to run Paint; returns the widget that paints.
    std::function<QWidget *(NestedLoop &, std::function<void()> Paint)> set;
};

const PaintRow paintRows[] = {
    {"FormOnPaint",
     [](NestedLoop &t, auto Paint) {
         t.form->SetName("fmPainted");
         t.form->OnPaint = [Paint](TObject *) { Paint(); };
         return t.W();
     }},
    {"PaintBoxOnPaint",
     [](NestedLoop &t, auto Paint) {
         t.box->SetName("pbPainted");
         t.box->OnPaint = [Paint](TObject *) { Paint(); };
         return t.W();
     }},
    {"ListBoxOnDrawItem",
     [](NestedLoop &t, auto Paint) {
         auto *list = new TListBox(t.form.get());
         list->SetName("lbPainted");
         list->SetParent(t.form.get());
         list->SetBounds(0, 130, 100, 60);
         list->SetStyle(lbOwnerDrawFixed);
         list->Items()->Add("one");
         list->OnDrawItem = [Paint](TObject *, int, const TRect &, TOwnerDrawState) { Paint(); };
         return list->Widget();
     }},
};

class NestedLoopPaints : public NestedLoop, public ::testing::WithParamInterface<PaintRow> {};

TEST_P(NestedLoopPaints, APaintRefusesToOpenAModalWindowAndReportsIt)
{
    int paints = 0;
    QWidget *painted = GetParam().set(*this, [&] {
        ++paints;
        opener();
    });
    const QString name = QString::fromLatin1(GetParam().name);
    painted->repaint();
    PumpUntil([&] { return paints > 0 && !QApplication::activeModalWidget(); });
    EXPECT_EQ(opener.opened, 0);
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(reports.front().contains(QLatin1String("Cannot open a modal window while a control paints")))
        << reports.front().toStdString();

    opener.armed = false;
    paints = 0;
    painted->repaint();
    EXPECT_GT(paints, 0);
}

INSTANTIATE_TEST_SUITE_P(Handlers, NestedLoopPaints, ::testing::ValuesIn(paintRows),
                         [](const auto &Info) { return std::string(Info.param.name); });

} // namespace
