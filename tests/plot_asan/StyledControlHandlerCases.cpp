// Cases for the handlers of the custom controls (the Sk and Ld families, the
// band table, the response plot, the level meter) and of the styled controls
// (rounded edit and buttons, track bar, progress bars, picture, rich-text
// label): every event the user or the program raises on each, freeing the
// control, its parent or its form.
#include "ControlKinds.h"
#include "PumpEvents.h"

#include "LMyFFTDrawHpLp6dB.h"
#include "LProgressBar.h"
#include "LdDemoButton.h"
#include "LdPowerButton.h"
#include "MyPEQType8.h"
#include "RoundedControls.h"
#include "SkBmpButton.h"
#include "SkButton.h"
#include "SkComboBox.h"
#include "SkGroupBox.h"
#include "SkLabel.h"
#include "SkPanel.h"
#include "SkShapeButton.h"
#include "SmOfficeImage.h"
#include "SmProgressBar.h"
#include "SmSplashProgress.h"
#include "SmTrackBar.h"
#include "rtflabel.h"

#include "SmGDIPPicture.h"
#include "Stream.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QBuffer>
#include <QComboBox>
#include <gtest/gtest.h>

namespace {

// Places a C and sets its caption from Latin-1 text. An '&' in the caption marks the accelerator
// letter that the AltKey cases press, as with "&Demo" and Alt+d.
template <class C>
C *Titled(TComponent *Owner, TWinControl *Parent, TRect Bounds, const char *Caption)
{
    auto *c = Place<C>(Owner, Parent, Bounds);
    c->SetCaption(QString::fromLatin1(Caption));
    return c;
}

// The child of Control of class C (the Index-th), for a compound control's
// part the user aims at.
template <class C>
C *PartOf(TControl *Control, int Index = 0)
{
    // Control itself is skipped. Index counts down only on matches, so Index 1 gives the second
    // part of class C. When there is no such part, the test fails and the result is null.
    for (TControl *c : ControlsIn(Control))
        if (auto *part = dynamic_cast<C *>(c); part && part != Control && Index-- == 0)
            return part;
    ADD_FAILURE() << "no part of that class";
    return nullptr;
}

// Where Part shows on the form's window: the middle of the largest patch of
// pixels that change when it is hidden (its neighbours may repaint a little
// too), in the window's coordinates.
QPoint PointOfPart(TStage &S, TControl *Part)
{
    // Grabs the form's window with the part shown and with it hidden. Pixels that differ between
    // the two shots belong to the part or to its repainted neighbours.
    QWidget *window = S.Form->WindowWidget();
    const QImage with = window->grab().toImage();
    Part->Hide();
    const QImage without = window->grab().toImage();
    Part->Show();
    const int w = with.width(), h = with.height();
    // patch holds, for each pixel, the start index of the patch it joined, or -1 if unvisited, so
    // each differing pixel is filled only once.
    std::vector<int> patch(size_t(w * h), -1);
    QRect best;
    int bestSize = 0;
    // Pixels are scanned row by row, and index start maps to x = start % w, y = start / w. With w
    // 100, start 250 is (50, 2).
    for (int start = 0; start < w * h; ++start) {
        if (patch[size_t(start)] >= 0 || with.pixel(start % w, start / w) == without.pixel(start % w, start / w))
            continue;
        // Depth-first fill over the four neighbours. It grows box to the patch's bounding
        // rectangle and counts its pixels.
        std::vector<int> todo{start};
        patch[size_t(start)] = start;
        QRect box;
        int size = 0;
        while (!todo.empty()) {
            const int at = todo.back();
            todo.pop_back();
            const int x = at % w, y = at / w;
            box |= QRect(x, y, 1, 1);
            ++size;
            for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const int nx = x + d.x(), ny = y + d.y();
                const int n = ny * w + nx;
                // The bounds are checked before n is used as an index, since n wraps to the next
                // row when nx leaves the width.
                if (nx < 0 || ny < 0 || nx >= w || ny >= h || patch[size_t(n)] >= 0 ||
                    with.pixel(nx, ny) == without.pixel(nx, ny))
                    continue;
                patch[size_t(n)] = start;
                todo.push_back(n);
            }
        }
        // Only the patch with the most pixels is kept, so small repaints of neighbours lose. On a
        // tie, the first patch found stays.
        if (size > bestSize) {
            bestSize = size;
            best = box;
        }
    }
    // When nothing differs, the test fails here.
    EXPECT_GT(bestSize, 0) << "the part shows nothing";
    return best.center();
}

void AltKey(TStage &S, char Letter)
{
    // Alt plus the letter goes to the stage's window. Nothing is sent when the stage has none.
    if (S.Window)
        QTest::keyClick(S.Window, Letter, Qt::AltModifier);
}

void SpaceKey(TStage &S) { S.Key(Qt::Key_Space); }

// The list of the combo box of the stage, opened as the user opens it (F4).
QAbstractItemView *OpenList(TStage &S)
{
    // F4 opens the list. The view of the underlying QComboBox is returned only if it dropped down;
    // otherwise the result is null, and callers then skip their step.
    S.Key(Qt::Key_F4);
    EXPECT_TRUE(As<TSkComboBox>(S.Control)->DroppedDown()) << "the list did not open";
    return As<TSkComboBox>(S.Control)->DroppedDown() ? static_cast<QComboBox *>(As<TSkComboBox>(S.Control)->Widget())->view() : nullptr;
}

// The middle of the lowest row of dark pixels (text) of a window.
QPoint LastTextRow(QWidget *Window)
{
    // Scans from the bottom row upward and stops at the first row that has a pixel with grey level
    // below 96.
    const QImage shot = Window->grab().toImage();
    int lastRow = -1;
    for (int y = shot.height() - 1; y >= 0 && lastRow < 0; --y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 96) {
                lastRow = y;
                break;
            }
    EXPECT_GE(lastRow, 0) << "the list shows no text";
    // Aims 4 pixels above that row, clamped at 0, at the horizontal middle. A last dark row of 57
    // gives y 53, inside the last visible item's text.
    return QPoint(Window->width() / 2, std::max(lastRow - 4, 0));
}

// A picture of plain red, and the centre of the red pixels of a window.
QByteArray RedPng()
{
    // A 10 by 10 pure red PNG in memory. It serves both as an icon and as an image's content, so
    // that RedIn can find it on screen.
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
std::unique_ptr<TSmGDIPPicture> RedIcon()
{
    // The PNG bytes are loaded through a memory stream. The picture is handed to the caller.
    TMemoryStream stream(RedPng());
    auto picture = std::make_unique<TSmGDIPPicture>();
    picture->LoadFromStream(&stream);
    return picture;
}
QPoint RedIn(QWidget *Window)
{
    // Takes the bounding box of the pixels that are exactly red and returns its centre. If none
    // are red, the test fails.
    const QImage shot = Window->grab().toImage();
    QRect red;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixelColor(x, y) == QColor(255, 0, 0))
                red |= QRect(x, y, 1, 1);
    EXPECT_FALSE(red.isEmpty()) << "nothing red is shown";
    return red.center();
}

// One entry for each control kind: a name, a factory placing the control on a parent, a set of
// event bits (built from the k masks and Bit, some through Except with a list of events), a change
// handler with the step that raises it, a paint handler, a flag, and further cases of handler,
// way, hook, raise and, on some, a trailing true.
const TKind Kinds[] = {
    {"LdDemoButton",
     [](TComponent *O, TWinControl *P) -> TControl * { return Titled<TLdDemoButton>(O, P, Rect(20, 20, 160, 60), "&Demo"); },
     Except(kMouse | kFocus | Bit(eClick), {eDblClick, eEnterByTab, eEnterByClick}),
     {},
     nullptr,
     {},
     false,
     {{"TControl::OnClick", "ClickByAccelerator",
       [](TControl *C, const THook &F) { C->OnClick = Notify(F); }, [](TStage &S) { AltKey(S, 'd'); }},
      {"TLdCustomControl::OnTextChanged", "TheProgramRenamesIt",
       [](TControl *C, const THook &F) { As<TLdDemoButton>(C)->OnTextChanged = Notify(F); },
       [](TStage &S) { S.Control->SetCaption(QStringLiteral("&Demo again")); }},
      {"TLdCustomControl::OnFontChanged", "TheProgramSetsItsFont",
       [](TControl *C, const THook &F) { As<TLdDemoButton>(C)->OnFontChanged = Notify(F); },
       [](TStage &S) { As<TLdDemoButton>(S.Control)->Font()->SetSize(14); }},
      {"TLdPersistent::OnChange", "Font3DChange",
       [](TControl *C, const THook &F) { As<TLdDemoButton>(C)->Font3D()->OnChange = Notify(F); },
       [](TStage &S) { As<TLdDemoButton>(S.Control)->Font3D()->SetShadowDepth(3); }}}},
    {"LdPowerButton",
     [](TComponent *O, TWinControl *P) -> TControl * { return Titled<TLdPowerButton>(O, P, Rect(20, 20, 160, 60), "&Power"); },
     Except(kMouse | kFocus | Bit(eClick), {eDblClick, eEnterByTab, eEnterByClick}),
     {},
     nullptr,
     {},
     false,
     {{"TControl::OnClick", "ClickBySpace", [](TControl *C, const THook &F) { C->OnClick = Notify(F); }, SpaceKey,
       true},
      {"TControl::OnClick", "ClickByAccelerator",
       [](TControl *C, const THook &F) { C->OnClick = Notify(F); }, [](TStage &S) { AltKey(S, 'p'); }},
      {"TLdPersistent::OnChange", "PaletteChange",
       [](TControl *C, const THook &F) { As<TLdPowerButton>(C)->Palette()->OnChange = Notify(F); },
       [](TStage &S) { As<TLdPowerButton>(S.Control)->Palette()->SetLow(clRed); }}}},
    {"SkBmpButton",
     [](TComponent *O, TWinControl *P) -> TControl * { return Titled<TSkBmpButton>(O, P, Rect(20, 20, 160, 60), "Bitmap"); },
     Except(kMouse | kFocus | Bit(eClick), {eDblClick, eExitByClick}),
     {},
     nullptr,
     {},
     false,
     {{"TSkButtonBitmaps::OnChange", "BitmapsChange",
       [](TControl *C, const THook &F) { As<TSkBmpButton>(C)->Bitmaps()->OnChange = Notify(F); },
       [](TStage &S) { As<TSkBmpButton>(S.Control)->Bitmaps()->SetTransparentColor(clLime); }}}},
    {"SkButton",
     [](TComponent *O, TWinControl *P) -> TControl * { return Titled<TSkButton>(O, P, Rect(20, 20, 160, 60), "Button"); },
     Except(kMouse | kFocus | Bit(eClick), {eDblClick, eExitByClick})},
    {"SkShapeButton",
     [](TComponent *O, TWinControl *P) -> TControl * {
         return Titled<TSkShapeButton>(O, P, Rect(20, 20, 160, 60), "Shape");
     },
     Except(kMouse | Bit(eClick), {eDblClick})},
    {"SkComboBox",
     [](TComponent *O, TWinControl *P) -> TControl * {
         // The three items start with distinct letters, so typing 'b' or 'g' matches exactly one
         // of them.
         auto *c = Place<TSkComboBox>(O, P, Rect(20, 20, 220, 44));
         for (const char *item : {"alpha", "beta", "gamma"})
             c->Items()->AddObject(QString::fromLatin1(item), c); // a data word, for the deletion event
         return c;
     },
     Except(kMouse | kFocus | Bit(eChange), {eDblClick, eExitByClick, eMouseDown, eMouseMove, eMouseUp, eWheel, eWheelUp, eWheelDown}),
     {{"TCustomComboBox::OnChange", [](TControl *C, const THook &F) { As<TSkComboBox>(C)->OnChange = Notify(F); }}},
     [](TStage &S) { S.Type('b'); },
     {},
     false,
     {{"TSkCustomComboBox::OnMatch", "AutoCompleted",
       [](TControl *C, const THook &F) { As<TSkComboBox>(C)->OnMatch = Notify(F); }, [](TStage &S) { S.Type('g'); },
       true},
      {"TSkCustomComboBox::OnNotInList", "LeftWithATextNoItemHolds",
       [](TControl *C, const THook &F) { As<TSkComboBox>(C)->OnNotInList = Notify(F); },
       [](TStage &S) {
           // 'z' matches no item, and Tab then leaves the combo with that text in it.
           S.Type('z');
           S.Key(Qt::Key_Tab);
       },
       true},
      {"TSkCustomComboBox::OnSelEndOk", "AClickOnAnItemOfTheOpenList",
       [](TControl *C, const THook &F) { As<TSkComboBox>(C)->OnSelEndOk = Notify(F); },
       [](TStage &S) {
           // Moves to the lowest text row of the open list and clicks it, as a user picks an item.
           if (QAbstractItemView *list = OpenList(S)) {
               const QPoint item = LastTextRow(list->viewport());
               QTest::mouseMove(list->viewport(), item);
               QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item);
           }
       },
       true},
      {"TSkCustomComboBox::OnSelEndCancel", "EscapeInTheOpenList",
       [](TControl *C, const THook &F) { As<TSkComboBox>(C)->OnSelEndCancel = Notify(F); },
       [](TStage &S) {
           // Escape goes to the list view itself, which is what has the keyboard while the list is
           // open.
           if (QAbstractItemView *list = OpenList(S))
               QTest::keyClick(list, Qt::Key_Escape);
       },
       true},
      {"TSkCustomComboBox::OnDeleteItem", "AnItemDeleted",
       [](TControl *C, const THook &F) { As<TSkComboBox>(C)->OnDeleteItem = [F](TObject *, TObject *) { F(); }; },
       [](TStage &S) { As<TSkComboBox>(S.Control)->Items()->Delete(1); }},
      {"TSkCustomComboBox::OnDeleteItem", "TheItemsCleared",
       [](TControl *C, const THook &F) { As<TSkComboBox>(C)->OnDeleteItem = [F](TObject *, TObject *) { F(); }; },
       [](TStage &S) { As<TSkComboBox>(S.Control)->ClearItems(); }}}},
    {"SkPanel",
     [](TComponent *O, TWinControl *P) -> TControl * {
         // A label placed inside gives the panel a child control.
         auto *c = Titled<TSkPanel>(O, P, Rect(20, 20, 220, 170), "Panel");
         Place<TSkLabel>(O, c, Rect(10, 10, 90, 30))->SetCaption(QStringLiteral("Inside"));
         return c;
     },
     kMouse | Bit(eClick) | Bit(ePaint),
     {},
     nullptr,
     {"TSkCustomPanel::OnPaint", [](TControl *C, const THook &F) { As<TSkPanel>(C)->OnPaint = Notify(F); }},
     false,
     {{"TWinControl::OnExit", "DisabledWithTheFocusOnAnEditInside",
       [](TControl *C, const THook &F) {
           // The edit sits inside the panel's 200 by 150 area and has the focus from the hook
           // step. Disabling the panel in Raise then takes the focus from it and fires OnExit.
           auto *edit = Place<TEdit>(C->Owner(), As<TSkPanel>(C), Rect(110, 110, 190, 134));
           edit->SetFocus();
           edit->OnExit = Notify(F);
       },
       [](TStage &S) { S.Control->SetEnabled(false); }}}},
    {"SkGroupBox",
     [](TComponent *O, TWinControl *P) -> TControl * { return Titled<TSkGroupBox>(O, P, Rect(20, 20, 220, 170), "Group"); },
     kMouse | Bit(eClick) | Bit(ePaint),
     {},
     nullptr,
     {"TSkCustomPanel::OnPaint", [](TControl *C, const THook &F) { As<TSkGroupBox>(C)->OnPaint = Notify(F); }}},
    {"SkLabel",
     [](TComponent *O, TWinControl *P) -> TControl * { return Titled<TSkLabel>(O, P, Rect(20, 20, 160, 44), "Label"); },
     kMouse | Bit(eClick)},
    {"PeqTable",
     [](TComponent *O, TWinControl *P) -> TControl * {
         auto *c = Place<TMyPEQType8>(O, P, Rect(5, 5, 375, 235));
         c->SetChannelNumber(3);
         return c;
     },
     kMouse | Bit(eClick),
     {},
     nullptr,
     {},
     false,
     {{"TControl::OnResize", "ARowsEditResizedByTheTablesLayout",
       [](TControl *C, const THook &F) { As<TMyPEQType8>(C)->GainEdit(1)->OnResize = Notify(F); },
       [](TStage &S) {
           // Shrinks the table by 40 by 30 and keeps its top-left corner, so the table lays out
           // its rows again, including the gain edit of row 1.
           const TRect r = S.Control->BoundsRect();
           S.Control->SetBounds(r.Left, r.Top, r.Width() - 40, r.Height() - 30);
       }},
      {"TMyPEQType8::OnChange", "ABandTypeChosen",
       [](TControl *C, const THook &F) { As<TMyPEQType8>(C)->OnChange = Notify(F); },
       [](TStage &S) {
           // The first type combo of the table gets the focus, and Down moves it to another band
           // type.
           TSkComboBox *type = PartOf<TSkComboBox>(S.Control);
           type->SetFocus();
           S.Key(Qt::Key_Down);
       }},
      {"TMyPEQType8::OnChange", "ABandBypassed",
       [](TControl *C, const THook &F) { As<TMyPEQType8>(C)->OnChange = Notify(F); },
       [](TStage &S) { S.ClickAt(PointOfPart(S, PartOf<TSkButton>(S.Control))); }},
      {"TMyPEQType8::OnEditMouseDown", "APressInAValue",
       [](TControl *C, const THook &F) {
           As<TMyPEQType8>(C)->OnEditMouseDown = [F](TObject *, TMouseButton, TShiftState, int, int) { F(); };
       },
       [](TStage &S) { S.ClickAt(PointOfPart(S, PartOf<TEdit>(S.Control))); }},
      {"TMyPEQType8::OnPeqTypeMouseWheel", "TheWheelOverABandType",
       [](TControl *C, const THook &F) {
           As<TMyPEQType8>(C)->OnPeqTypeMouseWheel = [F](TObject *, TShiftState, int, TPoint, bool &) { F(); };
       },
       [](TStage &S) {
           // The wheel turns over the first type combo's on-screen point. -120 is one notch
           // towards the user in Qt's units.
           S.Point = PointOfPart(S, PartOf<TSkComboBox>(S.Control));
           WheelAt(S, -120);
       }}}},
    {"LevelMeter",
     [](TComponent *O, TWinControl *P) -> TControl * {
         // A 40 by 200 bar, at 60 of 100.
         auto *c = Place<LProgressBar>(O, P, Rect(20, 20, 60, 220));
         c->SetMax(100);
         c->SetPosition(60);
         return c;
     },
     kMouse | Bit(eClick)},
    {"ResponsePlot",
     [](TComponent *O, TWinControl *P) -> TControl * {
         auto *c = Place<LMyFFTDrawHpLp6dB>(O, P, Rect(5, 5, 375, 235));
         const double y[] = {0, 3, -2, 5, 1};
         c->FFTDraw(y, 5, 1, clRed, TMyPlotStyle{});
         return c;
     },
     kMouse | Bit(eClick),
     {},
     nullptr,
     {},
     false,
     {{"LMyFFTDrawHpLp6dB::OnChange", "TheProgramAnnouncesAChange",
       [](TControl *C, const THook &F) { As<LMyFFTDrawHpLp6dB>(C)->OnChange = Notify(F); },
       [](TStage &S) { As<LMyFFTDrawHpLp6dB>(S.Control)->Change(); }}}},
    // The styled controls.
    {"RoundedEdit",
     [](TComponent *O, TWinControl *P) -> TControl * {
         // TabStop lets Tab focus the edit. Its one button shows the red icon, which RedIn later
         // finds so the click lands on it.
         auto *c = Place<TRoundedEdit>(O, P, Rect(20, 20, 220, 48));
         c->SetTabStop(true);
         c->Controls()->Add()->SetPicture(RedIcon().get());
         return c;
     },
     Except(kMouse | kFocus | Bit(eClick) | Bit(eChange), {eExitByClick}),
     {{"TRoundedEdit::OnChange", [](TControl *C, const THook &F) { As<TRoundedEdit>(C)->OnChange = Notify(F); }}},
     [](TStage &S) { S.Type('x'); },
     {},
     false,
     {{"TRoundedControlPanel::OnControlClick", "ItsButtonClicked",
       [](TControl *C, const THook &F) { As<TRoundedEdit>(C)->OnControlClick = [F](TObject *, int) { F(); }; },
       [](TStage &S) { S.ClickAt(RedIn(S.Form->WindowWidget())); }},
      {"TRoundedControls::OnChange", "AButtonAdded",
       [](TControl *C, const THook &F) { As<TRoundedEdit>(C)->Controls()->OnChange = Notify(F); },
       [](TStage &S) { As<TRoundedEdit>(S.Control)->Controls()->Add(); }}}},
    {"TrackBar",
     [](TComponent *O, TWinControl *P) -> TControl * {
         // Position 5 of max 10 puts the thumb at the middle of the track, where S.Point is taken
         // to be by the drag and click cases.
         auto *c = Place<TSmTrackBar>(O, P, Rect(20, 20, 300, 80));
         c->SetMax(10);
         c->SetPosition(5);
         return c;
     },
     Except(kMouse | kFocus | Bit(eClick) | Bit(eChange), {eDblClick}),
     {{"TCustomTrackBar::OnChange", [](TControl *C, const THook &F) { As<TSmTrackBar>(C)->OnChange = Notify(F); }}},
     [](TStage &S) { S.Key(Qt::Key_Right); },
     {},
     false,
     {{"TCustomTrackBar::OnDrawTick", "APaint",
       [](TControl *C, const THook &F) {
           // Raise only invalidates the bar, so the tick event comes from the repaint.
           As<TSmTrackBar>(C)->OnDrawTick = [F](TObject *, TCanvas *, TPoint, int, TTickMark, int &, TColor &,
                                               TColor &, QString &, bool &) { F(); };
       },
       [](TStage &S) { S.Control->Invalidate(); }},
      {"TCustomTrackBar::OnGetTickMarkText", "APaint",
       [](TControl *C, const THook &F) {
           // Tick text is turned on, so the repaint asks for it.
           As<TSmTrackBar>(C)->TickMark()->SetShowText(true);
           As<TSmTrackBar>(C)->OnGetTickMarkText = [F](TObject *, int, QString &) { F(); };
       },
       [](TStage &S) { S.Control->Invalidate(); }},
      {"TCustomTrackBar::OnGetTrackLabelText", "APaint",
       [](TControl *C, const THook &F) {
           // The track label is made visible, so the repaint asks for its text.
           As<TSmTrackBar>(C)->TrackLabel()->SetVisible(true);
           As<TSmTrackBar>(C)->OnGetTrackLabelText = [F](TObject *, int, QString &) { F(); };
       },
       [](TStage &S) { S.Control->Invalidate(); }},
      {"TCustomTrackBar::OnGetTrackHint", "TheThumbDragged",
       [](TControl *C, const THook &F) {
           // With the track hint on, the hint text is asked for while the thumb is dragged in
           // Raise.
           As<TSmTrackBar>(C)->SetTrackHint(true);
           As<TSmTrackBar>(C)->OnGetTrackHint = [F](TObject *, int, QString &) { F(); };
       },
       [](TStage &S) {
           // The thumb stands at the middle of the track: from there to the right.
           S.MoveTo(S.Point);
           // A press on the thumb, ten moves of 10 pixels each, and a release 100 pixels to the
           // right, each sent as its own event.
           S.Press(S.Point);
           for (int dx = 10; dx <= 100; dx += 10)
               S.MoveTo(S.Point + QPoint(dx, 0));
           S.Release(S.Point + QPoint(100, 0));
       }},
      // A click on the track, away from the thumb (which stands at its middle):
      // a page towards the click, or (MoveOnClick) the thumb moved there and
      // held for sliding.
      {"TCustomTrackBar::OnChange", "AClickOnTheTrackPages",
       [](TControl *C, const THook &F) { As<TSmTrackBar>(C)->OnChange = Notify(F); },
       [](TStage &S) { S.ClickAt(S.Point + QPoint(100, 0)); }},
      {"TCustomTrackBar::OnChange", "AClickOnTheTrackMovesTheThumb",
       [](TControl *C, const THook &F) {
           // In this mode, the click on the track moves the thumb to the click point instead of
           // paging.
           As<TSmTrackBar>(C)->SetMoveOnClick(mcMoveSlide);
           As<TSmTrackBar>(C)->OnChange = Notify(F);
       },
       [](TStage &S) { S.ClickAt(S.Point + QPoint(100, 0)); }},
      {"TTrackBarSettings::OnChange", "TheThumbResized",
       [](TControl *C, const THook &F) { As<TSmTrackBar>(C)->Thumb()->OnChange = Notify(F); },
       [](TStage &S) { As<TSmTrackBar>(S.Control)->Thumb()->SetColor(clRed); }}}},
    {"ProgressBar",
     [](TComponent *O, TWinControl *P) -> TControl * {
         // A 280 by 24 bar, at 40 of 100.
         auto *c = Place<TSmProgressBar>(O, P, Rect(20, 20, 300, 44));
         c->SetMax(100);
         c->SetPosition(40);
         return c;
     },
     kMouse | Bit(eClick)},
    {"OfficeImage",
     [](TComponent *O, TWinControl *P) -> TControl * {
         // The image's picture is loaded from the red PNG, so Assign(nullptr) in its case has
         // something to clear.
         auto *c = Place<TSmOfficeImage>(O, P, Rect(20, 20, 120, 120));
         TMemoryStream red(RedPng());
         c->Picture()->LoadFromStream(&red);
         return c;
     },
     kMouse | Bit(eClick),
     {},
     nullptr,
     {},
     false,
     {{"TGdipPictureBase::OnClear", "ThePictureCleared",
       [](TControl *C, const THook &F) { As<TSmOfficeImage>(C)->Picture()->OnClear = Notify(F); },
       [](TStage &S) { As<TSmOfficeImage>(S.Control)->Picture()->Assign(nullptr); }}}},
    {"SplashProgressBar",
     [](TComponent *O, TWinControl *P) -> TControl * {
         // Starts at 30, so the 70 and 90 set by its cases always change the position.
         auto *c = Place<TSmSplashProgressBar>(O, P, Rect(20, 20, 300, 44));
         c->SetPosition(30);
         return c;
     },
     kMouse | Bit(eClick),
     {},
     nullptr,
     {},
     false,
     {{"TSmSplashProgressBar::OnChange", "ThePositionSet",
       [](TControl *C, const THook &F) { As<TSmSplashProgressBar>(C)->OnChange = Notify(F); },
       [](TStage &S) { As<TSmSplashProgressBar>(S.Control)->SetPosition(70); }},
      {"TSmSplashProgressBar::OnPositionChanged", "ThePositionSet",
       [](TControl *C, const THook &F) {
           As<TSmSplashProgressBar>(C)->OnPositionChanged = [F](TObject *, double) { F(); };
       },
       [](TStage &S) { As<TSmSplashProgressBar>(S.Control)->SetPosition(70); }},
      {"TSmSplashProgressBar::OnPositionChanged", "TheAnimationMovesOn",
       [](TControl *C, const THook &F) {
           // Animation is turned on in the hook step, before Raise sets 90, so the position is
           // reached by the animation's steps.
           As<TSmSplashProgressBar>(C)->SetProgressAnimation(true);
           As<TSmSplashProgressBar>(C)->OnPositionChanged = [F](TObject *, double) { F(); };
       },
       [](TStage &S) { As<TSmSplashProgressBar>(S.Control)->SetPosition(90); }}}},
    {"RichTextLabel",
     [](TComponent *O, TWinControl *P) -> TControl * {
         // A short RTF text with one bold word.
         auto *c = Place<TRTFLabel>(O, P, Rect(20, 20, 220, 60));
         c->SetRichText(QStringLiteral("{\\rtf1 Rich {\\b text}}"));
         return c;
     },
     kMouse | Bit(eClick)},
};

// KindCases turns the table into handler cases, registered while this file's statics are set up.
// The bool exists only to make the call.
const bool registered = RegisterHandlerCases(KindCases(Kinds));

} // namespace
