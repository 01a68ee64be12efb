// The font window of a font picker, whose font part is Qt's font dialog held
// in a scroller: closed with Enter in the dialog's family list (which the
// window takes as its OK), with Escape, and freed with the form that owns
// it while it is up. Each case completes and frees the window and its parts
// once (the sanitizer stops the case at a read of freed memory).
#include "Form.h"
#include "gComponentEditorFontPicker.h"
#include "gFontDialogForm.h"

#include <QApplication>
#include <QListView>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

enum TEnd { eEnterInTheFamilyList, eEscape, eOwnerFreed };
const char *const EndNames[] = {"EnterInTheFamilyList", "Escape", "OwnerFreed"};

class FontWindowLifetime : public testing::TestWithParam<TEnd> {
protected:
    void TearDown() override { TCustomForm::ModalRunner = nullptr; }
};

TEST_P(FontWindowLifetime, EndsAndFreesItsPartsOnce)
{
    auto *form = new TForm(nullptr);
    form->SetBounds(0, 0, 300, 200);
    auto *picker = new TgComponentEditorFontPicker(form);
    picker->SetParent(form);
    picker->SetBounds(10, 10, 75, 25);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->WindowWidget()));

    QPointer<QWidget> fontPart;
    bool ran = false;
    TCustomForm::ModalRunner = [&](TCustomForm &Window) {
        auto *window = dynamic_cast<TgFontDialogForm *>(&Window);
        ASSERT_NE(window, nullptr);
        ran = true;
        fontPart = window->FontPanel->Widget();
        QListView *family = fontPart->findChild<QListView *>();
        ASSERT_NE(family, nullptr);
        switch (GetParam()) {
        case eEnterInTheFamilyList:
            family->setFocus();
            QTest::keyClick(family, Qt::Key_Return);
            EXPECT_EQ(Window.ModalResult(), mrOk);
            break;
        case eEscape:
            family->setFocus();
            QTest::keyClick(family, Qt::Key_Escape);
            EXPECT_EQ(Window.ModalResult(), mrCancel);
            break;
        case eOwnerFreed:
            delete form;
            form = nullptr;
            break;
        }
    };
    QTest::mouseClick(picker->Widget(), Qt::LeftButton);
    EXPECT_TRUE(ran);
    delete form;
    EXPECT_TRUE(QTest::qWaitFor([&] { return fontPart.isNull(); }));
}

INSTANTIATE_TEST_SUITE_P(Ends, FontWindowLifetime, testing::Values(eEnterInTheFamilyList, eEscape, eOwnerFreed),
                         [](const testing::TestParamInfo<TEnd> &Info) { return std::string(EndNames[Info.param]); });

} // namespace
