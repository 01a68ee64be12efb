/*
 * Checks how TComboBox, TUpDown, the message-beep hook and TCanvas text alignment behave through
 * their Qt widgets. Each test builds a TForm on the stack with a control owned by it, then sets
 * style and items. It drives the control with synthetic keys and clicks from TestInput or with
 * direct setters, and reads back both the VCL-style properties and the underlying QComboBox or
 * item view. The owner-draw tests grab the open list's viewport and count pixel colours to see the
 * heights and colours that OnMeasureItem and OnDrawItem produced. A TCustomComboBox subclass
 * records ItemDeleting calls so that Delete and Clear can be checked while handlers change the
 * list mid-notice.
 */
#include "Bitmap.h"
#include "ComboBox.h"
#include "Form.h"
#include "MessageBeep.h"
#include "UpDown.h"
#include "TestInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(CustomComboBox, StylesAndTheInnerEdit)
{
    TForm form(nullptr);
    // The form owns the combo box and frees it when the form leaves scope; SetParent is what
    // places it on the form.
    auto *combo = new TComboBox(&form);
    combo->SetParent(&form);
    // Three items from newline-separated text, at indexes 0 to 2.
    combo->Items()->SetText("BW -6\nBL -6\nLK -12");
    struct Row {
        TComboBoxStyle style;
        bool edit;
    } rows[] = {{csDropDown, true}, {csSimple, true}, {csDropDownList, false}, {csOwnerDrawFixed, false},
                {csOwnerDrawVariable, false}};
    // Each style is checked right after it is set. Only csDropDown and csSimple expose a line
    // edit, and where one exists Qt's own completer must be unset.
    for (const Row &r : rows) {
        combo->SetStyle(r.style);
        EXPECT_EQ(combo->LineEdit() != nullptr, r.edit) << r.style;
        if (r.edit) {
            EXPECT_EQ(static_cast<QComboBox *>(combo->Widget())->completer(), nullptr) << "Qt's completer is off";
        }
    }
    combo->SetStyle(csDropDown);
    // Selecting index 2 copies that item's text into the edit line.
    combo->SetItemIndex(2);
    EXPECT_EQ(combo->LineEdit()->text(), "LK -12");
    // The selection is set as a start and then a length: characters 1 to 3 of "LK -12", that is "K
    // -".
    combo->SetSelStart(1);
    combo->SetSelLength(3);
    EXPECT_EQ(combo->SelStart(), 1);
    EXPECT_EQ(combo->SelLength(), 3);

    // Prefix search ignores case and takes the first match. "b" fits both "BW -6" and "BL -6" and
    // gives 0, and "lk -1" gives 2. A prefix that matches nothing gives -1, and so does the empty
    // prefix.
    struct Find {
        const char *prefix;
        int index;
    } finds[] = {{"b", 0}, {"BL", 1}, {"lk -1", 2}, {"x", -1}, {"", -1}};
    for (const Find &f : finds)
        EXPECT_EQ(combo->FindItemByPrefix(f.prefix), f.index) << f.prefix;
}

TEST(CustomComboBox, ListStyleKeysReachKeyPressAndQtDoesNotSearch)
{
    TForm form(nullptr);
    auto *combo = new TComboBox(&form);
    combo->SetParent(&form);
    // A list-only box has no edit line, so keys go straight to the QComboBox, whose own
    // first-letter search would otherwise move the selection.
    combo->SetStyle(csDropDownList);
    combo->Items()->SetText("Alpha\nBeta\nGamma");
    combo->SetItemIndex(0);
    QString typed;
    combo->OnKeyPress = [&](TObject *, QChar &k) { typed += k; };
    // "g" would match "Gamma" at index 2. The character must reach OnKeyPress while the index
    // stays at 0.
    Key(combo->Widget(), Qt::Key_G, "g");
    EXPECT_EQ(typed, "g");
    EXPECT_EQ(combo->ItemIndex(), 0) << "no search by Qt";
}

TEST(CustomComboBox, DropDownAndCloseUpWithTheListWidth)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto *combo = new TComboBox(&form);
    combo->SetParent(&form);
    combo->SetStyle(csDropDownList);
    combo->Items()->SetText("one\ntwo");
    form.Show();
    std::vector<std::string> events;
    combo->OnDropDown = [&](TObject *) { events.push_back("drop"); };
    combo->OnCloseUp = [&](TObject *) { events.push_back("close"); };
    // The width is set before the list opens. The popup check is only a lower bound because the
    // popup window may come out wider.
    combo->SetDropDownWidth(260);
    // Opening and then closing through DroppedDown fires OnDropDown and then OnCloseUp, once each.
    combo->SetDroppedDown(true);
    EXPECT_TRUE(combo->DroppedDown());
    EXPECT_EQ(combo->ListWidth(), 260);
    EXPECT_GE(static_cast<QComboBox *>(combo->Widget())->view()->window()->width(), 260);
    combo->SetDroppedDown(false);
    EXPECT_EQ(events, (std::vector<std::string>{"drop", "close"}));
}

// The drop-down list is made when it first opens, in the font the box has
// then; a list-only box is made without an edit line.
TEST(CustomComboBox, TheListIsMadeOnFirstOpeningInTheBoxFont)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto *combo = new TComboBox(&form, csDropDownList);
    combo->SetParent(&form);
    combo->Items()->SetText("one\ntwo");
    // The font changes before any list exists, so the list must pick it up when it is made.
    combo->Font()->SetSize(20);
    auto *box = static_cast<QComboBox *>(combo->Widget());
    EXPECT_EQ(combo->LineEdit(), nullptr);
    // No item view is among the combo's children yet: the list is only created on its first
    // opening.
    EXPECT_TRUE(box->findChildren<QAbstractItemView *>().isEmpty());
    EXPECT_FALSE(combo->DroppedDown());
    form.Show();
    combo->SetDroppedDown(true);
    ASSERT_TRUE(combo->DroppedDown());
    const QFont big = box->font();
    // This guards against the size-20 font equalling the application default, which would make the
    // comparisons below pass without proving anything.
    ASSERT_NE(big, QApplication::font());
    // Both the popup window and the view inside it carry the box font.
    EXPECT_EQ(box->view()->window()->font(), big);
    EXPECT_EQ(box->view()->font(), big);
    combo->SetDroppedDown(false);
    // A later change of font reaches the list as well.
    combo->Font()->SetSize(9);
    EXPECT_NE(box->font(), big);
    EXPECT_EQ(box->view()->font(), box->font());
}

TEST(CustomComboBox, OwnerDrawnItemsGoThroughOnDrawItem)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto *combo = new TComboBox(&form);
    combo->SetParent(&form);
    combo->SetStyle(csOwnerDrawFixed);
    // Fixed owner-draw rows are ItemHeight tall, so row 1 starts at y = 18.
    combo->SetItemHeight(18);
    combo->Items()->SetText("red\ngreen");
    std::vector<int> drawn;
    // The handler paints through ItemCanvas, item 0 red and any other item lime, filling the whole
    // rect it is given.
    combo->OnDrawItem = [&](TObject *, int index, const TRect &r, TOwnerDrawState) {
        drawn.push_back(index);
        combo->ItemCanvas()->Brush()->SetColor(index == 0 ? clRed : clLime);
        combo->ItemCanvas()->FillRect(r);
    };
    form.Show();
    combo->SetDroppedDown(true);
    QAbstractItemView *view = static_cast<QComboBox *>(combo->Widget())->view();
    // The viewport is grabbed while the list is still open, after OnDrawItem has run for its rows.
    QImage image = view->viewport()->grab().toImage();
    combo->SetDroppedDown(false);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(view->visualRect(view->model()->index(1, 0)).height(), 18);
    // With 18-pixel rows, (5,5) lies in row 0 and (5,23) in row 1. clLime comes out as pure green,
    // 0,255,0.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(5, 18 + 5), QColor(0, 255, 0));
}

// A csOwnerDrawVariable list asks each item's height, starting from
// ItemHeight, and draws the items that tall; csOwnerDrawFixed asks nothing.
TEST(CustomComboBox, VariableItemsTakeTheMeasuredHeights)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 300);
    auto *combo = new TComboBox(&form, csOwnerDrawVariable);
    combo->SetParent(&form);
    combo->SetItemHeight(18);
    combo->Items()->SetText("red\ngreen\nblue");
    std::set<int> asked;
    // Height arrives preset to ItemHeight (18) and is set to 10 + 8 * Index. That gives 10, 18 and
    // 26 for items 0 to 2.
    combo->OnMeasureItem = [&](TWinControl *Control, int Index, int &Height) {
        EXPECT_EQ(Control, combo);
        EXPECT_EQ(Height, 18) << "starts from ItemHeight";
        asked.insert(Index);
        Height = 10 + 8 * Index;
    };
    const TColor colours[] = {clRed, clLime, clBlue};
    combo->OnDrawItem = [&](TObject *, int Index, const TRect &R, TOwnerDrawState) {
        combo->ItemCanvas()->Brush()->SetColor(colours[Index]);
        combo->ItemCanvas()->FillRect(R);
    };
    form.Show();
    // The window has to be exposed before a real mouse click can open the popup.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()->window()));
    // The heights as drawn: the run of each item's colour down the list.
    auto drawnHeights = [&] {
        // The list opens with a click on the box centre. It closes with Escape sent with no
        // receiver, which leaves QTest to deliver it to the open popup or the focus widget.
        QTest::mouseClick(combo->Widget(), Qt::LeftButton, {}, combo->Widget()->rect().center());
        EXPECT_TRUE(combo->DroppedDown());
        QAbstractItemView *list = static_cast<QComboBox *>(combo->Widget())->view();
        const QImage shot = list->viewport()->grab().toImage();
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Escape);
        std::vector<int> heights(3, 0);
        // The middle column is scanned line by line, and each pixel that equals an item's colour
        // adds one to that item. Borders and gaps count for no item.
        for (int y = 0; y < shot.height(); ++y)
            for (int i = 0; i < 3; ++i)
                if (shot.pixelColor(shot.width() / 2, y) == ToQColor(colours[i]))
                    ++heights[i];
        return heights;
    };
    EXPECT_EQ(drawnHeights(), (std::vector<int>{10, 18, 26}));
    EXPECT_EQ(asked, (std::set<int>{0, 1, 2}));

    // After switching to csOwnerDrawFixed, every row falls back to ItemHeight and OnMeasureItem
    // must not be called at all.
    combo->SetStyle(csOwnerDrawFixed);
    asked.clear();
    EXPECT_EQ(drawnHeights(), (std::vector<int>{18, 18, 18}));
    EXPECT_TRUE(asked.empty());
    // A new ItemHeight takes effect on the next opening: 12 for every row.
    combo->SetItemHeight(12);
    EXPECT_EQ(drawnHeights(), (std::vector<int>{12, 12, 12}));
}

// A combo box that records each item it is told is leaving, and does what
// a row asks on the first notice of one item (of every item: On "*").
class TToldCombo : public TCustomComboBox {
public:
    using TCustomComboBox::TCustomComboBox;
    // Text of each item, in the order ItemDeleting was called for it.
    std::vector<std::string> Told;
    // Item text that triggers Then, or "*" to trigger it on every notice.
    QString On;
    // Action run on the list from inside a notice. It is dropped after its one use unless On is
    // "*".
    std::function<void(TStrings *Items, int Index)> Then;

protected:
    // Called while the leaving item is still in the list at Index, so its text can still be read
    // there.
    void ItemDeleting(int Index) override
    {
        Told.push_back(Items()->Strings(Index).toStdString());
        if (Then && On == QLatin1String("*"))
            Then(Items(), Index);
        else if (Then && Items()->Strings(Index) == On)
            std::exchange(Then, nullptr)(Items(), Index);
    }
};

// Whatever a handler does to the list while items leave it, each item that
// goes is told once, Delete takes the item it was asked for, and Clear tells
// of the items that were there when it began and empties the list (those put
// meanwhile go untold: a handler that puts one on each notice cannot keep
// Clear going).
TEST(CustomComboBox, EachItemGoingIsToldOnceWhateverTheHandlerDoesToTheList)
{
    struct Row {
        const char *name;
        int deleting; // the index Delete is called with; -1: Clear
        const char *on;
        std::function<void(TStrings *, int)> then;
        std::vector<std::string> told, left;
    };
    // Handlers that change the list from within a notice: insert or delete at the front, delete
    // the notified item itself, delete "c" wherever it is, clear, or append.
    const auto insertFirst = [](TStrings *I, int) { I->Insert(0, QStringLiteral("x")); };
    const auto deleteFirst = [](TStrings *I, int) { I->Delete(0); };
    const auto deleteItself = [](TStrings *I, int Index) { I->Delete(Index); };
    const auto deleteC = [](TStrings *I, int) { I->Delete(I->IndexOf(QStringLiteral("c"))); };
    const auto clear = [](TStrings *I, int) { I->Clear(); };
    const auto appendX = [](TStrings *I, int) { I->Add(QStringLiteral("x")); };
    // Example: Delete(1) on a,b,c,d with deleteFirst tells of b. The handler then deletes a, which
    // is told too, so c,d are left. With appendX on every notice, Clear tells only the four
    // starting items and still ends empty.
    const Row rows[] = {
        {"a plain Delete", 0, nullptr, nullptr, {"a"}, {"b", "c", "d"}},
        {"Delete, an item put before it", 1, "b", insertFirst, {"b"}, {"x", "a", "c", "d"}},
        {"Delete, an item before it deleted", 1, "b", deleteFirst, {"b", "a"}, {"c", "d"}},
        {"Delete, the item deleted by its handler", 1, "b", deleteItself, {"b"}, {"a", "c", "d"}},
        {"Delete, the list cleared by its handler", 2, "c", clear, {"c", "a", "b", "d"}, {}},
        {"Clear, an item put first", -1, "a", insertFirst, {"a", "b", "c", "d"}, {}},
        {"Clear, an item put first on each notice", -1, "*", insertFirst, {"a", "b", "c", "d"}, {}},
        {"Clear, an item put last on each notice", -1, "*", appendX, {"a", "b", "c", "d"}, {}},
        {"Clear, an item after it deleted", -1, "a", deleteC, {"a", "c", "b", "d"}, {}},
        {"Clear, the item deleted by its handler", -1, "a", deleteItself, {"a", "b", "c", "d"}, {}},
        {"Clear, the list cleared by its handler", -1, "b", clear, {"a", "b", "c", "d"}, {}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        TForm form(nullptr);
        auto *combo = new TToldCombo(&form);
        combo->SetParent(&form);
        combo->Items()->SetText(QStringLiteral("a\nb\nc\nd"));
        combo->On = r.on ? QString::fromLatin1(r.on) : QString();
        combo->Then = r.then;
        // A negative index in the row selects Clear instead of Delete.
        if (r.deleting >= 0)
            combo->Items()->Delete(r.deleting);
        else
            combo->Items()->Clear();
        EXPECT_EQ(combo->Told, r.told);
        std::vector<std::string> left;
        for (int i = 0; i < combo->Items()->Count(); ++i)
            left.push_back(combo->Items()->Strings(i).toStdString());
        EXPECT_EQ(left, r.left);
    }
}

TEST(UpDown, ClicksStepInsideTheRangeButCodeIsNotLimited)
{
    TForm form(nullptr);
    auto *ud = new TUpDown(&form);
    ud->SetParent(&form);
    // At 17 by 20 pixels, y = 3 hits the upper half (btNext) and y = 15 the lower half (btPrev).
    ud->SetBounds(0, 0, 17, 20);
    ud->SetMin(-2);
    ud->SetMax(2);
    std::vector<TUDBtnType> clicks;
    ud->OnClick = [&](TObject *, TUDBtnType b) { clicks.push_back(b); };
    // Positions set from code are not clamped: 40 lies outside -2..2 and is kept.
    ud->SetPosition(40);
    EXPECT_EQ(ud->Position(), 40);
    // A click steps and clamps. One step down from 40 is pulled back to the maximum, 2.
    Click(ud->Widget(), QPoint(8, 15));
    EXPECT_EQ(ud->Position(), 2) << "back inside the range";
    // Up at the maximum stays at 2, yet OnClick still reports btNext.
    Click(ud->Widget(), QPoint(8, 3));
    EXPECT_EQ(ud->Position(), 2);
    EXPECT_EQ(clicks, (std::vector<TUDBtnType>{btPrev, btNext}));
}

TEST(UpDown, ChangingIsAskedFirstAndCanRefuse)
{
    TForm form(nullptr);
    auto *ud = new TUpDown(&form);
    ud->SetParent(&form);
    ud->SetBounds(0, 0, 17, 20);
    ud->SetMin(0);
    ud->SetMax(12);
    struct Asked {
        int value;
        TUpDownDirection dir;
        bool operator==(const Asked &o) const { return value == o.value && dir == o.dir; }
    };
    std::vector<Asked> asked;
    bool allow = true;
    // Gets the proposed value and its direction before any change, and refuses the change by
    // leaving Allow false.
    ud->OnChangingEx = [&](TObject *, bool &Allow, int NewValue, TUpDownDirection Dir) {
        asked.push_back({NewValue, Dir});
        Allow = allow;
    };
    // A change from code is asked with updNone. The repeat carries the same value, so it is not
    // asked.
    ud->SetPosition(12);
    ud->SetPosition(12); // same value: not asked
    Click(ud->Widget(), QPoint(8, 3)); // up at the top asks for 13, stays at 12
    EXPECT_EQ(ud->Position(), 12);
    allow = false;
    // Refused: down from 12 would give 11, asked with updDown.
    Click(ud->Widget(), QPoint(8, 15));
    ud->SetPosition(3);
    EXPECT_EQ(ud->Position(), 12) << "a refused change keeps the position";
    EXPECT_EQ(asked, (std::vector<Asked>{{12, updNone}, {13, updUp}, {11, updDown}, {3, updNone}}));
}

TEST(MessageBeep, GoesThroughTheHook)
{
    std::vector<unsigned> beeps;
    // The installed handler receives every beep, and the no-argument call passes MB_OK. The
    // handler is reset to null before the captured vector goes out of scope.
    SetMessageBeepHandler([&](unsigned t) { beeps.push_back(t); });
    MessageBeep();
    MessageBeep(0x30);
    SetMessageBeepHandler(nullptr);
    EXPECT_EQ(beeps, (std::vector<unsigned>{MB_OK, 0x30u}));
}

TEST(Canvas, TextAlignPlacesTheReferencePoint)
{
    // The ink of "H" against the point (50, 40) under each alignment.
    struct Row {
        unsigned align;
        bool leftOfX, aboveY;
    } rows[] = {{TA_LEFT | TA_TOP, false, false}, {TA_RIGHT | TA_TOP, true, false}, {TA_LEFT | TA_BASELINE, false, true},
                {TA_LEFT | TA_BOTTOM, false, true}};
    for (const Row &r : rows) {
        TBitmap bmp;
        bmp.SetSize(100, 80);
        TCanvas *c = bmp.Canvas();
        c->Brush()->SetColor(clWhite);
        c->FillRect(Rect(0, 0, 100, 80));
        // bsClear stops TextOut filling a background box, so only glyph pixels differ from white.
        c->Brush()->SetStyle(bsClear);
        c->Font()->SetHeight(-20);
        c->SetTextAlign(r.align);
        c->TextOut(50, 40, "H");
        // The bounds start inverted so the first non-white pixel sets them. maxX still below 0
        // after the scan means nothing was drawn.
        int minX = 100, maxX = -1, minY = 80, maxY = -1;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x)
                if (c->Pixels(x, y) != clWhite) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        ASSERT_GE(maxX, 0) << r.align;
        EXPECT_EQ(maxX < 50, r.leftOfX) << r.align;
        EXPECT_EQ(maxY < 41, r.aboveY) << r.align;
        if (!r.leftOfX) {
            // Ink that is not left of the point may start at most one pixel before x = 50.
            EXPECT_GE(minX, 49) << r.align;
        }
    }
}

} // namespace
