// Every kind of control the editor's pages hold that takes the focus shows
// where the focus is: walked with Tab over each page, the first control of
// each kind looks different with the focus than once the focus has moved on.
#include <gtest/gtest.h>

#include "OfflineUserInput.h"
#include "PageNavigation.h"
#include "UserInput.h"
#include "WindowTour.h"

#include <QApplication>
#include <QImage>

#include <set>
#include <string>
#include <typeinfo>

namespace {

class FocusMarks : public OfflineUserInput {};

// The control's place in the main window and a margin round it (a box draws
// the mark of its inner edit on its own border), as the window shows it.
QImage Look(QWidget *Widget)
{
    QWidget *window = fmMain->WindowWidget();
    const QRect r = UserInput::VisibleRect(Widget).adjusted(-6, -6, 6, 6) & window->rect();
    return window->grab(r).toImage();
}

std::string KindOf(TWinControl *C)
{
    std::string kind = typeid(*C).name();
    if (const TWinControl *parent = C->Parent())
        kind += std::string(" in ") + typeid(*parent).name();
    return kind;
}

TEST_F(FocusMarks, EveryKindOfControlOnThePagesShowsTheFocus)
{
    PageNavigation *nav = TourNavigation();
    ASSERT_NE(nav, nullptr);
    QWidget *window = fmMain->WindowWidget();
    std::set<std::string> seen;
    for (int page = 0; page < PageNavigation::kPages; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        nav->ShowPage(page);
        UserInput::Render();
        QWidget *previous = nullptr;
        QImage marked;
        std::string previousKind;
        std::set<QWidget *> walked;
        for (int step = 0; step < 400; ++step) {
            UserInput::Key(window, Qt::Key_Tab);
            UserInput::Render();
            QWidget *focus = QApplication::focusWidget();
            if (previous && previous != focus) {
                // The control left behind, as it looks without the focus.
                EXPECT_NE(Look(previous), marked) << "no focus mark on " << previousKind;
                previous = nullptr;
            }
            if (!focus || walked.count(focus))
                break; // the walk came round
            walked.insert(focus);
            TWinControl *c = TWinControl::FindControl(focus);
            if (!c || !seen.insert(KindOf(c)).second)
                continue;
            previous = focus;
            previousKind = KindOf(c) + " " + c->Name().toStdString();
            marked = Look(focus);
        }
    }
    std::string kinds;
    for (const std::string &k : seen)
        kinds += k + "; ";
    RecordProperty("kinds", kinds);
    EXPECT_GT(seen.size(), 3u) << kinds;
}

} // namespace
