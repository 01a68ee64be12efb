// Enter and Escape in the plot library's dialogs, with the focus in each kind
// of field they have: each window opened as its user opens it (the value
// converter with its picker, the print preview with the toolbar's Preview
// button, its settings with their button), the focus put in the field with a
// click where the window shows it, the field changed where it takes a value,
// and the key pressed there. Enter must close the window as its OK does,
// with the change taken; Escape as its Cancel, with nothing taken.
#include "../app/UserInput.h"
#include "EditorFormHost.h"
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
#include "gXYPlot.h"

#include <QRadioButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <functional>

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

} // namespace
