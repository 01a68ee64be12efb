// A plot's handler that runs a loop of its own: a modal form closed by a
// timer, opened as the mouse comes, goes or presses over the plot, or as a
// key reaches it. The handler runs once, is not raised again by
// the window it opened, and the plot takes the next real input. A paint of
// the plot or of its form that would open the window is refused (the plot
// draws the failure in its place, as for any failure of its paint; the form's
// goes to the exception reporter), and the next paint draws.
#include "Exceptions.h"
#include "Form.h"
#include "HandlerGuard.h"
#include "Panel.h"
#include "gXYPlot.h"

#include "PumpEvents.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Opens a modal form closed by a timer and counts the handler's runs; past a
// few it opens nothing, so that a handler raised over and over by its own
// window ends and the count shows it.
struct TModalOpener {
    bool Armed = true;
    int Runs = 0;
    int Opened = 0;
    static constexpr int kWatchdog = 6;

    void operator()()
    {
        if (!Armed || ++Runs > kWatchdog)
            return;
        auto dialog = std::make_unique<TForm>(nullptr);
        dialog->SetBounds(500, 400, 80, 60);
        TForm *d = dialog.get();
        QTimer::singleShot(0, d->Widget(), [d] { d->SetModalResult(mrOk); });
        d->ShowModal();
        ++Opened;
    }
};

// A plot (0,0 300x200) on a shown form beside a panel, the mouse outside.
struct NestedLoopPlot : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TgXYPlot *plot = new TgXYPlot(form.get());
    TPanel *panel = new TPanel(form.get());
    TModalOpener opener;
    std::vector<QString> reports;
    const QPoint away{380, 300}; // outside the window

    void SetUp() override
    {
        // What a case before this one freed goes first: a window of its may
        // still hold the input.
        PumpUntilQuiet(50);
        SetExceptionReporter([this](const QString &m) { reports.push_back(m); });
        form->SetBounds(0, 0, 400, 260);
        plot->SetName("plNested");
        plot->SetParent(form.get());
        plot->SetBounds(0, 0, 300, 200);
        panel->SetParent(form.get());
        panel->SetBounds(310, 0, 60, 60);
        form->Show();
        QApplication::setActiveWindow(form->Widget());
        PumpUntil([&] { return form->Widget()->isActiveWindow(); });
        MoveTo(away);
    }
    void TearDown() override
    {
        SetExceptionReporter(nullptr);
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QWidget *W() const { return form->Widget(); }
    void MoveTo(QPoint P) const
    {
        QTest::mouseMove(W(), P);
        QCoreApplication::processEvents();
    }
    std::function<void()> Open()
    {
        return [this] { opener(); };
    }
};

struct TPlotRow {
    const char *Name;
    std::function<void(NestedLoopPlot &, std::function<void()> Open)> Raise;
};

const TPlotRow plotRows[] = {
    {"OnMouseEnter",
     [](NestedLoopPlot &t, auto Open) {
         t.plot->OnMouseEnter = [Open](TObject *) { Open(); };
         t.MoveTo(QPoint(150, 100));
     }},
    {"OnMouseLeave",
     [](NestedLoopPlot &t, auto Open) {
         t.MoveTo(QPoint(150, 100));
         t.plot->OnMouseLeave = [Open](TObject *) { Open(); };
         t.MoveTo(QPoint(330, 30)); // onto the panel
     }},
    {"OnMouseLeaveOutOfTheWindow",
     [](NestedLoopPlot &t, auto Open) {
         t.MoveTo(QPoint(150, 100));
         t.plot->OnMouseLeave = [Open](TObject *) { Open(); };
         t.MoveTo(t.away);
     }},
    {"OnMouseDown",
     [](NestedLoopPlot &t, auto Open) {
         t.plot->OnMouseDown = [Open](TObject *, TMouseButton, TShiftState, int, int) { Open(); };
         QTest::mouseClick(t.plot->Widget(), Qt::LeftButton, {}, QPoint(150, 100));
     }},
    {"OnMouseUp",
     [](NestedLoopPlot &t, auto Open) {
         t.plot->OnMouseUp = [Open](TObject *, TMouseButton, TShiftState, int, int) { Open(); };
         QTest::mouseClick(t.plot->Widget(), Qt::LeftButton, {}, QPoint(150, 100));
     }},
    {"OnKeyDown",
     [](NestedLoopPlot &t, auto Open) {
         t.plot->SetFocus();
         t.plot->OnKeyDown = [Open](TObject *, Word &, TShiftState) { Open(); };
         QTest::keyClick(t.plot->Widget(), Qt::Key_A);
     }},
};

class NestedLoopPlotRows : public NestedLoopPlot, public ::testing::WithParamInterface<TPlotRow> {};

TEST_P(NestedLoopPlotRows, TheHandlerRunsOnceAndThePlotTakesTheNextInput)
{
    GetParam().Raise(*this, Open());
    PumpUntil([&] { return !QApplication::activeModalWidget(); });
    EXPECT_EQ(opener.Runs, 1) << "the handler was raised again by the window it opened";
    EXPECT_EQ(opener.Opened, 1);
    opener.Armed = false;

    QApplication::setActiveWindow(W());
    PumpUntil([&] { return W()->isActiveWindow(); });
    int moves = 0, downs = 0;
    plot->OnMouseMove = [&](TObject *, TShiftState, int, int) { ++moves; };
    plot->OnMouseDown = [&](TObject *, TMouseButton, TShiftState, int, int) { ++downs; };
    MoveTo(QPoint(100, 80));
    MoveTo(QPoint(110, 90));
    QTest::mouseClick(plot->Widget(), Qt::LeftButton, {}, QPoint(110, 90));
    EXPECT_GT(moves, 0);
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(reports.empty()) << reports.front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Handlers, NestedLoopPlotRows, ::testing::ValuesIn(plotRows),
                         [](const auto &Info) { return std::string(Info.param.Name); });

// A paint handler that opens the window: the plot's own (raised from its
// paint) and the form's.
struct TPaintRow {
    const char *Name;
    std::function<void(NestedLoopPlot &, std::function<void()> Paint)> Set;
    bool Reported; // to the exception reporter
};

const TPaintRow paintRows[] = {
    {"PlotOnAfterPaint", [](NestedLoopPlot &t, auto Paint) { t.plot->OnAfterPaint = [Paint](TObject *) { Paint(); }; },
     false},
    {"PlotOnYAxisCustomizeLabel",
     [](NestedLoopPlot &t, auto Paint) {
         t.plot->OnYAxisCustomizeLabel = [Paint](TObject *, int, double, QString &) { Paint(); };
     },
     false},
    {"FormOnPaint", [](NestedLoopPlot &t, auto Paint) { t.form->OnPaint = [Paint](TObject *) { Paint(); }; }, true},
};

class NestedLoopPlotPaints : public NestedLoopPlot, public ::testing::WithParamInterface<TPaintRow> {};

TEST_P(NestedLoopPlotPaints, APaintRefusesToOpenAModalWindowAndReportsIt)
{
    int paints = 0;
    QString refusal;
    GetParam().Set(*this, [&] {
        ++paints;
        try {
            opener();
        } catch (const Exception &e) {
            refusal = e.Message();
            throw;
        }
    });
    W()->repaint();
    PumpUntil([&] { return paints > 0 && !QApplication::activeModalWidget(); });
    EXPECT_EQ(opener.Opened, 0);
    EXPECT_EQ(refusal, QLatin1String("Cannot open a modal window while a control paints"));
    // The plot draws a failure of its paint in its place; the form's goes to
    // the exception reporter.
    if (GetParam().Reported) {
        EXPECT_TRUE(!reports.empty() && reports.front().contains(refusal));
    }

    opener.Armed = false;
    paints = 0;
    W()->repaint();
    EXPECT_GT(paints, 0);
}

INSTANTIATE_TEST_SUITE_P(Handlers, NestedLoopPlotPaints, ::testing::ValuesIn(paintRows),
                         [](const auto &Info) { return std::string(Info.param.Name); });

} // namespace
