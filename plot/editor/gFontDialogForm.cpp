#include "gFontDialogForm.h"

#include "Button.h"
#include "Color.h"
#include "FontMeasures.h"
#include "GroupBox.h"
#include "Screen.h"
#include "VirtualKeys.h"
#include "gComponentEditorColorPicker.h"
#include "gComponentEditorListBox.h"

#include <QFontDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPalette>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>
#include <iterator>

namespace {

// The colours a font could take by name, in the order users know them; each
// is listed by its name without the "cl".
const TColor kStandardColors[] = {
    clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple,  clTeal, clGray,
    clSilver, clRed,   clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite,
};

constexpr int kStandardCount = int(std::size(kStandardColors));

// The lightest grey level that reads on white.
constexpr int kLightest = 160;

// A control of the window: owned by it, named, inside Parent; for a plain
// windowed control Widget is the widget it shows.
template <class T, class... Widget>
T *Place(TComponent *Owner, TWinControl *Parent, const char *Name, Widget... W)
{
    auto *c = new T(Owner, W...);
    c->SetName(QString::fromLatin1(Name));
    c->SetParent(Parent);
    return c;
}

// Qt's font dialog as a part of a window: what would end it as a dialog of
// its own (Enter anywhere in it, Escape) acts as the window's Enter or
// Escape instead, so the part never hides by itself.
class EmbeddedFontDialog : public QFontDialog {
public:
    explicit EmbeddedFontDialog(TCustomForm *Window) : FWindow(Window) {}
    void done(int Result) override
    {
        TWinControl *from = TWinControl::FindControl(this);
        FWindow->DialogKey(Result == Accepted ? VK_RETURN : VK_ESCAPE, from);
    }

protected:
    // Enter that no field of the part took (Qt's dialog would look for a
    // button of its own, and it has none).
    void keyPressEvent(QKeyEvent *Event) override
    {
        const bool enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
        if (enter && (Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
            done(Accepted);
        else
            QFontDialog::keyPressEvent(Event);
    }

private:
    TCustomForm *FWindow;
};

} // namespace

TgFontDialogForm::TgFontDialogForm(TComponent *AOwner) : TgCustomEditorForm(AOwner)
{
    SetName(QStringLiteral("FontDialogForm"));
    SetCaption(QStringLiteral("Font"));
    SetBorderStyle(bsDialog);
    SetBorderIcons(TBorderIcons{biSystemMenu});
    SetPosition(poScreenCenter);

    // Qt's dialog as a part of this window: no window or buttons of its
    // own, never the desktop's native one (that cannot be embedded).
    FFontDialog = new EmbeddedFontDialog(this);
    FFontDialog->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    FFontDialog->setWindowFlags(Qt::Widget);
    FFontDialog->setSizeGripEnabled(false);
    // It scrolls where a small screen leaves it less room than it needs.
    auto *scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setWidget(FFontDialog);
    FontPanel = Place<TWinControl>(this, this, "FontPanel", scroller);
    // A stop of the window's Tab walk that leads into the dialog's own chain.
    FontPanel->SetTabStop(true);
    for (QWidget *w = FFontDialog->nextInFocusChain(); w != FFontDialog && FFontDialog->isAncestorOf(w);
         w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus) {
            FFontDialog->setFocusProxy(w);
            scroller->setFocusProxy(w);
            break;
        }
    // Its sample line is the one edit inside a group box.
    for (QGroupBox *group : FFontDialog->findChildren<QGroupBox *>())
        if (auto *edit = group->findChild<QLineEdit *>())
            FSample = edit;

    ColorGroupBox = Place<TGroupBox>(this, this, "ColorGroupBox");
    ColorGroupBox->SetCaption(QStringLiteral("Color"));
    ColorListBox = Place<TgComponentEditorListBox>(this, ColorGroupBox, "ColorListBox");
    ColorListBox->SetDragMode(dmManual);
    for (TColor c : kStandardColors)
        ColorListBox->Items()->Add(ColorToString(c).mid(2));
    ColorListBox->OnGetData = [](TObject *, int Index, bool &, TColor &AColor, QString &) {
        if (Index >= 0 && Index < kStandardCount)
            AColor = kStandardColors[Index];
    };
    ColorListBox->OnClick = [this](TObject *) {
        const int i = ColorListBox->ItemIndex();
        if (i < 0 || i >= kStandardCount)
            return;
        FColor = kStandardColors[i];
        ShowColor();
    };
    ColorPicker = Place<TgComponentEditorColorPicker>(this, ColorGroupBox, "ColorPicker");
    ColorPicker->OnChange = [this](TObject *) {
        FColor = ColorPicker->Color();
        ShowColor();
    };
    OkButton = Place<TButton>(this, this, "OkButton");
    OkButton->SetCaption(QStringLiteral("OK"));
    OkButton->SetModalResult(mrOk);
    OkButton->SetDefault(true);
    CancelButton = Place<TButton>(this, this, "CancelButton");
    CancelButton->SetCaption(QStringLiteral("Cancel"));
    CancelButton->SetModalResult(mrCancel);
    CancelButton->SetCancel(true);

    Arrange();
    ShowColor();
}

// The parts take the sizes the window's font gives them: the colour column
// as wide as the longest colour name beside its box, its lines and gaps as
// high as a line of text, the buttons as their captions need. The window
// keeps within the free area of the screen it opens on (the primary one,
// where it centres): where that is short, the font part narrows (and
// lowers) from its own size, the window's trailing margins give way before
// it goes below the least size it shows itself whole in, and below that it
// scrolls; the colour list holds fewer lines (and scrolls) to stay as high
// as the font part. The buttons always show.
void TgFontDialogForm::Arrange()
{
    // A line of text with room for the frame of its colour box.
    const int line = FontMeasures::CellHeight(*ColorListBox->Font()) + 4;
    const int gap = FontMeasures::CellHeight(*Font()) / 2;
    const QMargins m = FFontDialog->layout() ? FFontDialog->layout()->contentsMargins() : QMargins(gap, gap, gap, gap);

    int listWidth = 0;
    for (int i = 0; i < kStandardCount; ++i)
        listWidth = std::max(listWidth, ColorListBox->EntryWidth(ColorListBox->Items()->Get(i), true));
    const int listFrame = static_cast<QFrame *>(ColorListBox->Widget())->frameWidth();
    listWidth += 2 * listFrame + gap / 2;
    ColorListBox->SetItemHeight(line);
    const int captionRoom = FontMeasures::CellHeight(*ColorGroupBox->Font());
    // The column's height without its list.
    const int columnRest = captionRoom + gap / 2 + gap + ColorPicker->Height() + gap;

    const QSize okHint = OkButton->Widget()->sizeHint(), cancelHint = CancelButton->Widget()->sizeHint();
    const int buttonWidth = std::max(okHint.width(), cancelHint.width());
    const int buttonHeight = std::max(okHint.height(), cancelHint.height());

    // The client area the screen's free area leaves beside the frame.
    const TRect area = Screen->WorkAreaRect();
    const QSize natural = FFontDialog->sizeHint(), least = FFontDialog->minimumSizeHint();
    // The font part's extent in the Room left to it, taking what it lacks
    // of its least size from the trailing Margin.
    const auto fit = [](int Natural, int Least, int Room, int &Margin) {
        int extent = std::max(1, std::min(Natural, Room));
        const int give = std::clamp(Least - extent, 0, Margin);
        Margin -= give;
        return extent + give;
    };
    int right = m.right(), bottom = m.bottom();
    const int fontHeight =
        fit(natural.height(), least.height(), area.Height() - FrameHeight() - buttonHeight - bottom, bottom);
    const int wholeList = kStandardCount * line + 2 * listFrame;
    const int listHeight = std::clamp(fontHeight - m.top() - m.bottom() - columnRest, 3 * line + 2 * listFrame, wholeList);
    // A list of fewer lines has room for its scroll bar beside the names.
    if (listHeight < wholeList)
        listWidth += ColorListBox->Widget()->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int columnWidth = listWidth + 2 * gap;
    const int fontWidth = fit(natural.width(), least.width(), area.Width() - FrameWidth() - columnWidth - right, right);
    ColorListBox->SetBounds(gap, captionRoom + gap / 2, listWidth, listHeight);
    ColorPicker->SetBounds(gap, ColorListBox->Top() + listHeight + gap, listWidth, ColorPicker->Height());
    const int columnHeight = ColorPicker->Top() + ColorPicker->Height() + gap;

    const int body = std::max(fontHeight, m.top() + columnHeight + m.bottom());
    FontPanel->SetBounds(0, 0, fontWidth, fontHeight);
    ColorGroupBox->SetBounds(fontWidth, m.top(), columnWidth, body - m.top() - m.bottom());
    const int columnRight = fontWidth + columnWidth;
    CancelButton->SetBounds(columnRight - buttonWidth, body, buttonWidth, buttonHeight);
    OkButton->SetBounds(CancelButton->Left() - gap - buttonWidth, body, buttonWidth, buttonHeight);
    SetClientWidth(columnRight + right);
    SetClientHeight(body + buttonHeight + bottom);
}

QFont TgFontDialogForm::ChosenFont() const
{
    return FFontDialog->currentFont();
}

void TgFontDialogForm::SetChosenFont(const QFont &Value)
{
    FFontDialog->setCurrentFont(Value);
}

void TgFontDialogForm::SetChosenColor(TColor Value)
{
    FColor = Value;
    ShowColor();
}

void TgFontDialogForm::ShowColor()
{
    const TColor rgb = ColorToRGB(FColor);
    const auto *at = std::find(std::begin(kStandardColors), std::end(kStandardColors), rgb);
    ColorListBox->SetItemIndex(at == std::end(kStandardColors) ? -1 : int(at - std::begin(kStandardColors)));
    ColorPicker->SetColor(FColor);
    if (FSample) {
        // A colour too light to read on the sample's white (the plots' white
        // texts) shows on black, as on a plot.
        const QColor text = ToQColor(FColor);
        QPalette palette = FFontDialog->palette();
        palette.setColor(QPalette::Text, text);
        if (qGray(text.rgb()) > kLightest)
            palette.setColor(QPalette::Base, Qt::black);
        FSample->setPalette(palette);
    }
}
