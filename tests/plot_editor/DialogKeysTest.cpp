// Enter and Escape in the plot library's dialogs, with the focus in each kind
// of field they have: each window opened as its user opens it (the value
// converter with its picker, the print preview with the toolbar's Preview
// button, its settings with their button, the property editor as the plot
// opens it), the focus put in the field with a click where the window shows
// it, the field changed where it takes a value, and the key pressed there.
// Enter must close the window as its OK does, with the change taken; Escape
// as its Cancel, or its close box, with nothing taken.
#include "../app/UserInput.h"
#include "EditorFormHost.h"
#include "PlotEditorFixture.h"
#include "PumpEvents.h"
#include "RenderedPlot.h"
#include "ShownForm.h"

#include "Button.h"
#include "ComboBox.h"
#include "DateTimePicker.h"
#include "Edit.h"
#include "PaintBox.h"
#include "RadioGroup.h"
#include "gComponentEditorEdit.h"
#include "gComponentEditorPageControl.h"
#include "gComponentEditorValueConverterPicker.h"
#include "gPlotPreviewForm.h"
#include "gPlotPreviewSettingsForm.h"
#include "gPlotToolBar.h"
#include "gValueConverterEditForm.h"
#include "gPlotLayoutViewer.h"
#include "gXYPlot.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <set>
#include <typeinfo>

namespace {

enum Key { Enter, Escape };

// The focus put in C with a click where the window shows it, then, for an
// edit, Typed in place of its text.
void FocusAndType(TWinControl *C, const char *Typed = nullptr)
{
    ASSERT_TRUE(UserInput::FocusWithClick(C)) << C->Name().toStdString() << " took no focus from a click";
    if (Typed)
        UserInput::TypeOver(C->Widget()->window(), Typed);
}

void Press(Key K)
{
    QTest::keyClick(QApplication::focusWidget(), K == Enter ? Qt::Key_Return : Qt::Key_Escape);
    UserInput::Render();
}

// The page's tab clicked where the tab bar shows it.
void ClickTab(TPageControl *Pages, TTabSheet *Page)
{
    auto *tabs = Pages->Widget()->findChild<QTabBar *>();
    ASSERT_NE(tabs, nullptr);
    UserInput::ClickAt(tabs->window(), tabs->mapTo(tabs->window(), tabs->tabRect(Page->PageIndex()).center()));
    UserInput::Render();
}

struct ValueConverterKeys : ::testing::Test {
    EditorFormHost host;
    void TearDown() override { TCustomForm::ModalRunner = nullptr; }
};

// The converter opened on 1.5 days from its picker; each row puts the focus
// in a field (typing into an edit), presses the key and reads what the
// picker's edit holds afterwards.
TEST_F(ValueConverterKeys, EnterTakesTheValueAndEscapeLeavesIt)
{
    auto *edit = host.Add<TgComponentEditorEdit>(10, 10, 120, 21);
    edit->SetValueKind(ievkFloat);
    auto *picker = new TgComponentEditorValueConverterPicker(&host.form);
    picker->SetAssociate(edit);
    struct Case {
        const char *field;
        std::function<void(TgValueConverterEditForm &)> focus;
        double taken; // what Enter leaves in the picker's edit
    };
    const Case cases[] = {
        {"value edit", [](TgValueConverterEditForm &F) { FocusAndType(F.ValueEdit, "2"); }, 2},
        // A week in place of the whole days, the half day kept.
        {"weeks edit", [](TgValueConverterEditForm &F) { FocusAndType(F.WeeksEdit, "1"); }, 7.5},
        {"price edit",
         [](TgValueConverterEditForm &F) {
             ClickTab(F.PageControl, F.Price32TabSheet);
             FocusAndType(F.PriceIntegerEdit, "3");
         },
         3.5},
        {"page tab", [](TgValueConverterEditForm &F) { ClickTab(F.PageControl, F.Price32TabSheet); }, 1.5},
        {"date picker",
         [](TgValueConverterEditForm &F) {
             ClickTab(F.PageControl, F.DateTimeTabSheet);
             FocusAndType(F.DatePicker);
         },
         1.5},
    };
    for (const Case &c : cases)
        for (const Key key : {Enter, Escape}) {
            SCOPED_TRACE(std::string(c.field) + (key == Enter ? ", Enter" : ", Escape"));
            edit->SetAsFloat(1.5);
            TModalResult result = mrNone;
            bool shown = false;
            TCustomForm::ModalRunner = [&](TCustomForm &Form) {
                auto *converter = dynamic_cast<TgValueConverterEditForm *>(&Form);
                ASSERT_NE(converter, nullptr);
                shown = true;
                UserInput::Render();
                c.focus(*converter);
                if (HasFatalFailure())
                    return;
                Press(key);
                result = Form.ModalResult();
            };
            ASSERT_TRUE(UserInput::Click(picker->Widget()));
            ASSERT_TRUE(shown);
            EXPECT_EQ(result, key == Enter ? mrOk : mrCancel);
            EXPECT_DOUBLE_EQ(edit->AsFloat(), key == Enter ? c.taken : 1.5);
        }
}

// The print preview of a plot, opened with the toolbar's Preview button,
// and its settings, opened with the preview's Settings button.
struct PreviewKeys : ::testing::Test {
    TForm form{nullptr};
    TgXYPlot *plot = nullptr;
    void SetUp() override
    {
        form.SetBounds(0, 0, 600, 400);
        plot = new TgXYPlot(&form);
        plot->SetParent(&form);
        plot->SetBounds(0, 0, 500, 200);
        plot->SetPrintShowDialog(false);
        plot->GetToolBar(0)->SetShowPreviewButton(true);
        form.Show();
        QApplication::setActiveWindow(form.Widget());
    }
    void TearDown() override
    {
        TCustomForm::ModalRunner = nullptr;
        QApplication::setActiveWindow(nullptr);
    }
    // Opens the preview and runs Drive on each window it shows (the preview
    // and the windows opened from it).
    void Open(const std::function<void(TCustomForm &)> &Drive)
    {
        const std::vector<QRect> buttons = ToolBarButtons(Shot(plot->Widget()));
        ASSERT_FALSE(buttons.empty());
        TCustomForm::ModalRunner = [&](TCustomForm &Form) {
            UserInput::Render();
            Drive(Form);
        };
        UserInput::ClickAt(plot->Widget()->window(), plot->Widget()->mapTo(plot->Widget()->window(), buttons.back().center()));
        UserInput::Render();
    }
};

// The settings: Enter in each kind of field closes them as OK and the
// plot takes what was changed there; Escape closes them as Cancel and the
// plot keeps its own. The preview stays open either way.
TEST_F(PreviewKeys, EnterAndEscapeInTheSettings)
{
    struct Case {
        const char *field;
        std::function<void(TgPlotPreviewSettingsForm &)> focus;
        std::function<bool()> taken; // the plot holds the change
    };
    const Case cases[] = {
        {"margin edit", [](TgPlotPreviewSettingsForm &F) { FocusAndType(F.PrintMarginTopEdit, "2"); },
         [this] { return plot->PrintMarginTop() == 2; }},
        {"name edit", [](TgPlotPreviewSettingsForm &F) { FocusAndType(F.PrintDocumentNameEdit, "Run 7"); },
         [this] { return plot->PrintDocumentName() == "Run 7"; }},
        {"radio group",
         [](TgPlotPreviewSettingsForm &F) {
             // The item the plot does not hold, clicked where it shows.
             QRadioButton *landscape = nullptr;
             for (QRadioButton *b : F.PrintOrientationRadioGroup->Widget()->findChildren<QRadioButton *>())
                 if (b->text().remove('&') == "Landscape")
                     landscape = b;
             ASSERT_NE(landscape, nullptr);
             ASSERT_TRUE(UserInput::Click(landscape));
             UserInput::Render();
         },
         [this] { return plot->PrintOrientation() == poLandscape; }},
        {"paper combo box", [](TgPlotPreviewSettingsForm &F) { FocusAndType(F.PrintPaperSizeComboBox); },
         [] { return true; }},
    };
    for (const Case &c : cases)
        for (const Key key : {Enter, Escape}) {
            SCOPED_TRACE(std::string(c.field) + (key == Enter ? ", Enter" : ", Escape"));
            plot->SetPrintMarginTop(1);
            plot->SetPrintDocumentName("Run 1");
            plot->SetPrintOrientation(poPortrait);
            TModalResult result = mrNone;
            bool previewOpen = false;
            Open([&](TCustomForm &Form) {
                if (auto *preview = dynamic_cast<TgPlotPreviewForm *>(&Form)) {
                    ASSERT_TRUE(UserInput::Click(preview->SettingsButton->Widget()));
                    previewOpen = preview->Visible() && preview->ModalResult() == mrNone;
                    UserInput::Click(preview->CloseButton->Widget());
                } else if (auto *settings = dynamic_cast<TgPlotPreviewSettingsForm *>(&Form)) {
                    c.focus(*settings);
                    if (HasFatalFailure())
                        return;
                    Press(key);
                    result = Form.ModalResult();
                }
            });
            EXPECT_EQ(result, key == Enter ? mrOk : mrCancel);
            EXPECT_TRUE(previewOpen) << "the key reached the preview";
            if (key == Enter)
                EXPECT_TRUE(c.taken());
            else
                EXPECT_TRUE(plot->PrintMarginTop() == 1 && plot->PrintDocumentName() == "Run 1" &&
                            plot->PrintOrientation() == poPortrait);
        }
}

// The preview has no Cancel of its own: Escape, with the focus on its page
// or on a button, closes it as its Close button does.
TEST_F(PreviewKeys, EscapeClosesThePreview)
{
    for (const char *field : {"page", "Settings button"}) {
        SCOPED_TRACE(field);
        bool closed = false;
        Open([&](TCustomForm &Form) {
            auto *preview = dynamic_cast<TgPlotPreviewForm *>(&Form);
            ASSERT_NE(preview, nullptr);
            if (std::string(field) == "page") {
                ASSERT_TRUE(UserInput::Click(preview->Preview));
            } else {
                // Reached with Tab (a click would open the settings).
                for (int i = 0; i < 10 && !preview->SettingsButton->Focused(); ++i)
                    QTest::keyClick(preview->WindowWidget()->windowHandle(), Qt::Key_Tab);
                ASSERT_TRUE(preview->SettingsButton->Focused());
            }
            Press(Escape);
            closed = preview->ModalResult() != mrNone;
        });
        EXPECT_TRUE(closed) << "Escape left the preview open";
        EXPECT_EQ(ShownForm<TgPlotPreviewForm>(), nullptr);
    }
}

// The plot's property editor with an object of every kind, so that each
// tab's fields take input.
struct PlotEditorKeys : TPlotEditorFixture<> {
    void SetUp() override
    {
        TPlotEditorFixture<>::SetUp();
        plot->AddChannel();
        plot->AddDataCursor();
        plot->AddLimit();
        plot->AddLabel();
        plot->AddTable();
    }
    // The controls a user can put the focus in (Tab stops), depth first:
    // the same list in every opening of the editor.
    static void CollectFields(TWinControl *Parent, std::vector<TWinControl *> &Out)
    {
        for (int i = 0; i < Parent->ControlCount(); ++i)
            if (auto *w = dynamic_cast<TWinControl *>(Parent->Controls(i))) {
                if (w->TabStop())
                    Out.push_back(w);
                CollectFields(w, Out);
            }
    }
    // Every windowed control of the editor, depth first.
    std::vector<TWinControl *> Controls() const
    {
        std::vector<TWinControl *> out;
        std::function<void(TWinControl *)> walk = [&](TWinControl *Parent) {
            for (int i = 0; i < Parent->ControlCount(); ++i)
                if (auto *w = dynamic_cast<TWinControl *>(Parent->Controls(i))) {
                    out.push_back(w);
                    walk(w);
                }
        };
        walk(editor);
        return out;
    }
    std::vector<TWinControl *> Fields() const
    {
        std::vector<TWinControl *> out;
        CollectFields(editor, out);
        return out;
    }
    // The pages that hold C brought up with clicks on their tabs; false
    // when one of them has no tab or C does not show or takes no input.
    static bool Show(TWinControl *C)
    {
        for (TTabSheet *sheet : SheetsHolding(C)) {
            if (!sheet->TabVisible())
                return false;
            ClickTab(sheet->PageControl(), sheet->PageIndex());
        }
        UserInput::Render();
        return C->Showing() && C->Enabled();
    }
    QWidget *Window() const { return editor->WindowWidget(); }
    bool Closed() const { return plot->Master()->EditorForm() == nullptr && !editor->Visible(); }
    void CloseWithItsBox()
    {
        Window()->close();
        UserInput::Render();
    }
    // The focus in C or in a part of it (a page control's tab bar).
    static bool HasFocus(TWinControl *C)
    {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == C->Widget() || C->Widget()->isAncestorOf(focus));
    }
    // The focus moved on with Tab until it reaches C.
    void TabTo(TWinControl *C)
    {
        for (int i = 0; i < 200 && !HasFocus(C); ++i)
            UserInput::Key(Window(), Qt::Key_Tab);
    }
};

// The fields of EscapeClosesTheEditorFromEveryKindOfField come in parts, a
// test each, so that each ends well within its limit on a loaded machine.
constexpr int kFieldParts = 4;

struct PlotEditorFields : PlotEditorKeys, testing::WithParamInterface<int> {
    // Each field to try by its place in Fields: the first of its class on
    // each tab that shows it, found in an opening of its own.
    std::vector<size_t> FieldsToTry()
    {
        Open();
        std::vector<size_t> tried;
        std::set<std::pair<TTabSheet *, std::string>> seen;
        const std::vector<TWinControl *> fields = Fields();
        for (size_t i = 0; i < fields.size(); ++i) {
            TWinControl *c = fields[i];
            const std::vector<TTabSheet *> sheets = SheetsHolding(c);
            TTabSheet *tab = sheets.empty() ? nullptr : sheets.front();
            const auto &parent = *c->Parent();
            const std::string kind = std::string(typeid(*c).name()) + " in " + typeid(parent).name();
            if (!seen.count({tab, kind}) && Show(c)) {
                seen.insert({tab, kind});
                tried.push_back(i);
            }
        }
        CloseWithItsBox();
        return tried;
    }
};

// The stay-on-top editor has no Cancel: Escape closes it as its close box
// does, with the focus in any kind of field of any of its tabs: the first
// of its class on each tab, clicked, or reached with Tab where a click would
// press it (a button, a picker) or leave the focus where it was (a page
// control's tab bar). An open combo box list takes the first Escape itself.
// A value half typed into an edit is not taken: the editor opened again
// shows the old one. Each field is printed as it is tried.
TEST_P(PlotEditorFields, EscapeClosesTheEditorFromEveryKindOfField)
{
    const std::vector<size_t> tried = FieldsToTry();
    ASSERT_TRUE(Closed()) << "its close box left the editor open";
    ASSERT_GT(tried.size(), 20u);
    for (size_t k = size_t(GetParam()); k < tried.size(); k += kFieldParts) {
        const size_t index = tried[k];
        Open();
        TWinControl *c = Fields()[index];
        const std::string field = c->ClassName().toStdString() + " " + c->Name().toStdString() + " in " +
                                  c->Parent()->Name().toStdString() + " (field " + std::to_string(index) + ")";
        std::cout << "part " << GetParam() + 1 << " of " << kFieldParts << ", " << k + 1 << " of " << tried.size()
                  << ": " << field << std::endl;
        SCOPED_TRACE(field);
        ASSERT_TRUE(Show(c));
        auto *edit = dynamic_cast<TgComponentEditorEdit *>(c);
        const QString before = edit ? edit->Text() : QString();
        if (dynamic_cast<TButton *>(c) || dynamic_cast<TPageControl *>(c)) {
            TabTo(c);
        } else {
            ASSERT_TRUE(UserInput::Click(c));
            UserInput::Render();
            if (auto *combo = qobject_cast<QComboBox *>(c->Widget()); combo && !combo->isEditable()) {
                // The click opened the list; it takes the first Escape and the editor stays.
                ASSERT_TRUE(PumpUntil([combo] { return combo->view()->isVisible(); }));
                UserInput::Key(combo->view()->window(), Qt::Key_Escape);
                ASSERT_TRUE(PumpUntil([combo] { return !combo->view()->isVisible(); }));
                ASSERT_TRUE(editor->Visible()) << "the list's Escape closed the editor";
            }
            if (edit)
                UserInput::TypeOver(Window(), "97531");
        }
        // On a desktop the focus comes back from a closed list a little later.
        if (!PumpUntil([c] { return HasFocus(c); })) {
            ADD_FAILURE() << "it took no focus";
            CloseWithItsBox();
            continue;
        }
        UserInput::Key(Window(), Qt::Key_Escape);
        UserInput::Render();
        EXPECT_TRUE(Closed()) << "Escape left the editor open";
        if (!Closed())
            CloseWithItsBox();
        if (edit) {
            Open();
            EXPECT_EQ(static_cast<TgComponentEditorEdit *>(Fields()[index])->Text(), before)
                << "the typed value was taken";
            CloseWithItsBox();
        }
    }
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Part, PlotEditorFields, testing::Range(0, kFieldParts));

// The modal editor: Escape in an edit ends it as its close box does, and
// the value half typed there is not taken.
TEST_F(PlotEditorKeys, EscapeEndsTheModalEditor)
{
    plot->SetEditorFormStyle(ipfsModal);
    QString before, after;
    bool shown = false;
    TCustomForm::ModalRunner = [&](TCustomForm &Form) {
        editor = dynamic_cast<TgPlotEditorForm *>(&Form);
        ASSERT_NE(editor, nullptr);
        shown = true;
        auto *title = Get<TgComponentEditorEdit>("TitleTextEdit");
        ASSERT_TRUE(Show(title));
        before = title->Text();
        FocusAndType(title, "97531");
        Press(Escape);
        EXPECT_NE(Form.ModalResult(), mrNone) << "Escape left the editor open";
        after = title->Text();
    };
    plot->Master()->EditProperties();
    ASSERT_TRUE(shown);
    EXPECT_EQ(after, before);
    EXPECT_EQ(plot->TitleText(), before);
}

// A control focused by the program (SetFocus) rather than by a click: the
// first of each kind the editor holds, the layout viewer among them; Escape
// closes the editor as from a field the user clicked.
TEST_F(PlotEditorKeys, EscapeClosesTheEditorFromAControlFocusedByTheProgram)
{
    Open();
    std::vector<size_t> tried;
    {
        std::set<std::string> seen;
        const std::vector<TWinControl *> all = Controls();
        for (size_t i = 0; i < all.size(); ++i) {
            const TWinControl &control = *all[i];
            if (seen.insert(typeid(control).name()).second)
                tried.push_back(i);
        }
        CloseWithItsBox();
        ASSERT_TRUE(Closed());
    }
    bool viewer = false;
    for (size_t index : tried) {
        Open();
        const std::vector<TWinControl *> all = Controls();
        TWinControl *c = all[index];
        SCOPED_TRACE(testing::Message() << c->ClassName().toStdString() << " " << c->Name().toStdString());
        if (!Show(c) || !c->CanFocus()) {
            CloseWithItsBox();
            continue;
        }
        c->SetFocus();
        UserInput::Render();
        if (!HasFocus(c)) { // a control that takes no focus
            CloseWithItsBox();
            continue;
        }
        viewer |= dynamic_cast<TgPlotLayoutViewer *>(c) != nullptr;
        UserInput::Key(Window(), Qt::Key_Escape);
        UserInput::Render();
        EXPECT_TRUE(Closed()) << "Escape left the editor open";
        if (!Closed())
            CloseWithItsBox();
    }
    EXPECT_TRUE(viewer) << "the layout viewer was not tried";
}

} // namespace
