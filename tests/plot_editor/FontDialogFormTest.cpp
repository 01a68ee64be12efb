// The font window of the editor's font pickers as its user meets it: the
// picker clicked, a colour chosen in the window with a click on it as the
// window shows it (or any colour through the colour field's "..." button),
// the window closed with OK, Cancel, Enter or Escape; what the picker's
// font holds then, and what the sample shows meanwhile.
#include "../app/UserInput.h"
#include "EditorFormHost.h"
#include "PumpEvents.h"
#include "RenderedPlot.h"
#include "gColorDialog.h"
#include "gComponentEditorColorPicker.h"
#include "gComponentEditorFontPicker.h"
#include "gComponentEditorListBox.h"
#include "gFontDialogForm.h"

#include "Form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

struct FontWindow : ::testing::Test {
    EditorFormHost host;
    void TearDown() override
    {
        TCustomForm::ModalRunner = nullptr;
        TgColorDialog::Runner = nullptr;
    }
};

enum Closing { ByOk, ByCancel, ByEnter, ByEscape };

// Each row: the font's colour before, the colour clicked in the list (0:
// none), the colour answered through "..." (0: not asked), how the window
// closes, the font's colour after.
TEST_F(FontWindow, TheColourChosenReachesTheFontOnOkOnly)
{
    const TColor custom = RGB(10, 200, 30);
    struct Case {
        const char *name;
        TColor before, listed, asked;
        Closing closing;
        TColor after;
    };
    const Case cases[] = {
        {"a listed colour, OK", clWindowText, clFuchsia, 0, ByOk, clFuchsia},
        {"any colour through ..., OK", clWhite, 0, custom, ByOk, custom},
        {"a listed colour after any colour, Enter", clNavy, clFuchsia, custom, ByEnter, clFuchsia},
        {"a listed colour, Cancel", clNavy, clFuchsia, 0, ByCancel, clNavy},
        {"any colour, Escape", clNavy, 0, custom, ByEscape, clNavy},
        {"nothing chosen, OK: a system colour stays one", clWindowText, 0, 0, ByOk, clWindowText},
    };
    auto *picker = host.Add<TgComponentEditorFontPicker>(20, 20, 75, 25);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFont start;
        start.SetName(QStringLiteral("Arial"));
        start.SetHeight(-24); // stems broad enough to show the colour itself
        start.SetStyle({fsBold});
        start.SetColor(c.before);
        picker->SetFont(&start);
        int changes = 0;
        picker->OnChange = [&](TObject *) { ++changes; };
        TgColorDialog::Runner = [&](const TgColorDialog &, QColor &Chosen) {
            Chosen = ToQColor(c.asked);
            return true;
        };

        bool shown = false;
        QImage sample;
        TCustomForm::ModalRunner = [&](TCustomForm &Form) {
            auto *window = dynamic_cast<TgFontDialogForm *>(&Form);
            ASSERT_NE(window, nullptr);
            shown = true;
            QWidget *top = Form.WindowWidget();
            UserInput::Render();
            if (c.asked)
                UserInput::Click(window->ColorPicker->Widget()->findChild<QPushButton *>());
            if (c.listed) {
                const QRect list = UserInput::VisibleRect(window->ColorListBox->Widget());
                const QRect swatch = ColourBox(Shot(top), ToQColor(c.listed).rgb(), list);
                ASSERT_GE(swatch.width(), 6) << "no such colour in the list";
                UserInput::ClickAt(top, swatch.center());
            }
            UserInput::Render();
            sample = Shot(top).copy(UserInput::VisibleRect(window->FontPanel->Widget()));
            switch (c.closing) {
            case ByOk: UserInput::Click(window->OkButton->Widget()); break;
            case ByCancel: UserInput::Click(window->CancelButton->Widget()); break;
            case ByEnter: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); break;
            case ByEscape: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); break;
            }
        };
        UserInput::Click(picker->Widget());
        ASSERT_TRUE(shown);
        EXPECT_EQ(picker->Font()->Color(), c.after);
        EXPECT_EQ(changes, c.closing == ByOk || c.closing == ByEnter ? 1 : 0);
        // The face, size and style went through the window unchanged.
        EXPECT_EQ(picker->Font()->Height(), -24);
        EXPECT_TRUE(picker->Font()->Style().Contains(fsBold));
        // The sample showed the colour last chosen.
        const TColor shownColour = c.listed ? c.listed : c.asked;
        if (shownColour) {
            EXPECT_GT(ColourCount(sample, ToQColor(shownColour).rgb()), 20);
        }
    }
}

// The parts of the font window a user can type in, each found as the
// window lays it out: the three lists (family, style, size) left to right,
// the size edit (the one editable line outside a group box), the sample
// (the line inside one), an effect's check box, the writing system's combo
// box, the colour list and the OK and Cancel buttons.
enum FontField { FamilyList, StyleList, SizeList, SizeEdit, Sample, Effect, WritingSystem, ColourList, Ok, Cancel };

QWidget *FieldOf(TgFontDialogForm &Window, FontField Field)
{
    QWidget *panel = Window.FontPanel->Widget();
    QList<QListView *> lists;
    for (QListView *l : panel->findChildren<QListView *>())
        if (l->isVisible())
            lists << l;
    std::sort(lists.begin(), lists.end(),
              [panel](QWidget *a, QWidget *b) { return a->mapTo(panel, QPoint()).x() < b->mapTo(panel, QPoint()).x(); });
    const auto line = [panel](bool Grouped) -> QWidget * {
        for (QLineEdit *e : panel->findChildren<QLineEdit *>()) {
            const bool grouped = qobject_cast<QGroupBox *>(e->parentWidget()) != nullptr;
            if (e->isVisible() && (grouped || !e->isReadOnly()) && grouped == Grouped)
                return e;
        }
        return nullptr;
    };
    switch (Field) {
    case FamilyList: return lists.value(0);
    case StyleList: return lists.value(1);
    case SizeList: return lists.value(2);
    case SizeEdit: return line(false);
    case Sample: return line(true);
    case Effect: return panel->findChild<QCheckBox *>();
    case WritingSystem: return panel->findChild<QComboBox *>();
    case ColourList: return Window.ColorListBox->Widget();
    case Ok: return Window.OkButton->Widget();
    case Cancel: return Window.CancelButton->Widget();
    }
    return nullptr;
}

// Puts the focus in Field as a user does: a click on a list's entry as the
// list shows it, into an edit, on a check box; a combo box opened with a
// click and closed again with Escape; a button reached with Tab from the
// colour list (a click would press it).
void FocusByUser(TgFontDialogForm &Window, FontField Field)
{
    QWidget *top = Window.WindowWidget();
    QWidget *w = FieldOf(Window, Field);
    ASSERT_NE(w, nullptr);
    if (Field == Ok || Field == Cancel) {
        UserInput::Click(Window.ColorListBox->Widget());
        for (int i = 0; i < 40 && QApplication::focusWidget() != w; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    } else if (auto *list = qobject_cast<QListView *>(w)) {
        const QRect item = list->visualRect(list->currentIndex()).intersected(list->viewport()->rect());
        ASSERT_FALSE(item.isEmpty());
        UserInput::ClickAt(top, list->viewport()->mapTo(top, item.center()));
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        UserInput::Click(combo);
        UserInput::Render();
        ASSERT_TRUE(PumpUntil([combo] { return combo->view()->isVisible(); }));
        QTest::keyClick(combo->view(), Qt::Key_Escape);
        ASSERT_TRUE(PumpUntil([combo] { return !combo->view()->isVisible(); }));
    } else {
        UserInput::Click(w);
    }
    UserInput::Render();
    ASSERT_EQ(QApplication::focusWidget(), w) << "the click left the focus elsewhere";
}

// The entry Text of a list, clicked where the list shows it.
void ClickEntry(QListView *List, const QString &Text)
{
    const QModelIndexList found = List->model()->match(List->model()->index(0, 0), Qt::DisplayRole, Text, 1,
                                                       Qt::MatchFixedString);
    ASSERT_FALSE(found.isEmpty()) << "no " << Text.toStdString();
    List->scrollTo(found[0]);
    QWidget *top = List->window();
    UserInput::ClickAt(top, List->viewport()->mapTo(top, List->visualRect(found[0]).center()));
}

// Italic chosen with a click in the style list, then the focus put in each
// part of the window and Enter or Escape pressed there: Enter closes the
// window as OK with the italic face, Escape as Cancel with the font as it
// was, and the font part never hides while the window is open.
TEST_F(FontWindow, EnterActsAsOkAndEscapeAsCancelInEveryPart)
{
    struct Case {
        FontField field;
        const char *name;
    };
    const Case fields[] = {
        {FamilyList, "family list"}, {StyleList, "style list"}, {SizeList, "size list"},
        {SizeEdit, "size edit"},     {Sample, "sample"},        {Effect, "effect check box"},
        {WritingSystem, "writing system"}, {ColourList, "colour list"}, {Ok, "OK button"},
        {Cancel, "Cancel button"},
    };
    auto *picker = host.Add<TgComponentEditorFontPicker>(20, 20, 75, 25);
    for (const Case &f : fields)
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            // A focused Cancel button takes Enter as its own click.
            const bool ok = key != Qt::Key_Escape && f.field != Cancel;
            SCOPED_TRACE(std::string(f.name) + (key == Qt::Key_Escape ? ", Escape" : ", Enter"));
            TFont start;
            start.SetName(QStringLiteral("Arial"));
            start.SetHeight(-16);
            picker->SetFont(&start);
            bool shown = false, partShown = false;
            TModalResult result = mrNone;
            TCustomForm::ModalRunner = [&](TCustomForm &Form) {
                auto *window = dynamic_cast<TgFontDialogForm *>(&Form);
                ASSERT_NE(window, nullptr);
                shown = true;
                UserInput::Render();
                ClickEntry(static_cast<QListView *>(FieldOf(*window, StyleList)), QStringLiteral("Italic"));
                FocusByUser(*window, f.field);
                if (HasFatalFailure())
                    return;
                QTest::keyClick(QApplication::focusWidget(), key);
                UserInput::Render();
                partShown = window->FontPanel->Widget()->isVisible();
                result = Form.ModalResult();
            };
            UserInput::Click(picker->Widget());
            ASSERT_TRUE(shown);
            EXPECT_TRUE(partShown) << "the font part hid itself";
            EXPECT_EQ(result, ok ? mrOk : mrCancel);
            EXPECT_EQ(picker->Font()->Style().Contains(fsItalic), ok);
        }
}

// A colour too light to read on white shows in the sample on black; a dark
// one on the sample's white.
TEST_F(FontWindow, TheSampleShowsALightColourOnBlack)
{
    TgFontDialogForm window(nullptr);
    TFont font;
    font.SetHeight(-24);
    font.SetStyle({fsBold});
    window.SetChosenFont(font.ToQFont());
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    struct Case {
        TColor colour;
        QRgb ground;
    };
    for (const Case &c : {Case{clYellow, black}, Case{clAqua, black}, Case{clNavy, white}}) {
        SCOPED_TRACE(c.colour);
        window.SetChosenColor(c.colour);
        window.Show();
        const QImage sample = Shot(window.FontPanel->Widget());
        const QRect text = ColourBox(sample, ToQColor(c.colour).rgb(), sample.rect());
        ASSERT_FALSE(text.isEmpty());
        const QRect around = text.adjusted(-4, -4, 4, 4);
        EXPECT_GT(ColourCount(sample.copy(around), c.ground), around.width() * around.height() / 3);
        window.Hide();
    }
}

// Tab walks every part of the window, the font dialog's own fields
// included, and comes round to where it began.
TEST_F(FontWindow, TabWalksIntoEveryPartAndRound)
{
    TgFontDialogForm window(nullptr);
    window.Show();
    QApplication::setActiveWindow(window.WindowWidget());
    UserInput::Render();
    window.ColorListBox->SetFocus();
    QStringList walk;
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        TWinControl *at = TWinControl::FindControl(QApplication::focusWidget());
        const QString part = at ? at->Name() : QStringLiteral("?");
        if (walk.isEmpty() || walk.last() != part)
            walk << part;
        if (part == "ColorListBox")
            break;
    }
    for (const char *part : {"FontPanel", "ColorListBox", "OkButton", "CancelButton"})
        EXPECT_TRUE(walk.contains(part)) << part << " missing from " << walk.join(", ").toStdString();
    EXPECT_EQ(walk.last(), "ColorListBox") << walk.join(", ").toStdString();
}

} // namespace
