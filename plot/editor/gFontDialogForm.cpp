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
#include <QPalette>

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
// its own (Enter in its family or style list, Escape) acts as the window's
// Enter or Escape instead, so the part never hides by itself.
class EmbeddedFontDialog : public QFontDialog {
public:
    explicit EmbeddedFontDialog(TCustomForm *Window) : FWindow(Window) {}
    void done(int Result) override
    {
        TWinControl *from = TWinControl::FindControl(this);
        FWindow->DialogKey(Result == Accepted ? VK_RETURN : VK_ESCAPE, from);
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
    FontPanel = Place<TWinControl>(this, this, "FontPanel", FFontDialog);
    // A stop of the window's Tab walk that leads into the dialog's own chain.
    FontPanel->SetTabStop(true);
    for (QWidget *w = FFontDialog->nextInFocusChain(); w != FFontDialog && FFontDialog->isAncestorOf(w);
         w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus) {
            FFontDialog->setFocusProxy(w);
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
// high as a line of text, the buttons as their captions need. The font part
// keeps its own size while the window fits the free area of the screen it
// opens on (the primary one, where it centres), and else narrows (and
// lowers) towards the least size it can show itself whole in.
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
    const int listHeight = kStandardCount * line + 2 * listFrame;
    ColorListBox->SetItemHeight(line);
    const int captionRoom = FontMeasures::CellHeight(*ColorGroupBox->Font());
    ColorListBox->SetBounds(gap, captionRoom + gap / 2, listWidth, listHeight);
    ColorPicker->SetBounds(gap, ColorListBox->Top() + listHeight + gap, listWidth, ColorPicker->Height());
    const int columnWidth = listWidth + 2 * gap;
    const int columnHeight = ColorPicker->Top() + ColorPicker->Height() + gap;

    const QSize okHint = OkButton->Widget()->sizeHint(), cancelHint = CancelButton->Widget()->sizeHint();
    const int buttonWidth = std::max(okHint.width(), cancelHint.width());
    const int buttonHeight = std::max(okHint.height(), cancelHint.height());

    // The client area the screen's free area leaves beside the frame.
    const TRect area = Screen->WorkAreaRect();
    const int roomWidth = area.Width() - FrameWidth() - columnWidth - m.right();
    const int roomHeight = area.Height() - FrameHeight() - buttonHeight - m.bottom();
    const QSize natural = FFontDialog->sizeHint(), least = FFontDialog->minimumSizeHint();
    const int fontWidth = std::max(least.width(), std::min(natural.width(), roomWidth));
    const int fontHeight = std::max(least.height(), std::min(natural.height(), roomHeight));

    const int body = std::max(fontHeight, m.top() + columnHeight + m.bottom());
    FontPanel->SetBounds(0, 0, fontWidth, fontHeight);
    ColorGroupBox->SetBounds(fontWidth, m.top(), columnWidth, body - m.top() - m.bottom());
    const int right = fontWidth + columnWidth;
    CancelButton->SetBounds(right - buttonWidth, body, buttonWidth, buttonHeight);
    OkButton->SetBounds(CancelButton->Left() - gap - buttonWidth, body, buttonWidth, buttonHeight);
    SetClientWidth(right + m.right());
    SetClientHeight(body + buttonHeight + m.bottom());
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
