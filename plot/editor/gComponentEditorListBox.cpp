/*
 * Implements the editor object list. Deleting keeps the selection at a sensible position, drawing
 * asks OnGetData for each entry's text and colour box, and dragging reorders entries within this
 * same list. Each call into a handler goes through Outlives, and the method stops when the list
 * did not survive it.
 */
#include "gComponentEditorListBox.h"

#include "gPlotObject.h"

#include "FontMeasures.h"

TgComponentEditorListBox::TgComponentEditorListBox(TComponent *AOwner) : TListBox(AOwner)
{
    SetStyle(lbOwnerDrawFixed);
    SetDragMode(dmAutomatic);
}

void TgComponentEditorListBox::SelectLast()
{
    // With no entries this sets -1, which selects nothing.
    SetItemIndex(Items()->Count() - 1);
}

void TgComponentEditorListBox::DeleteSelectedObject()
{
    const int count = Items()->Count();
    const int i = ItemIndex();
    if (count == 0 || i < 0)
        return;
    TObject *object = Items()->GetObject(i);
    Items()->Delete(i);
    // Plot objects are freed through Free; any other object is freed with delete.
    if (auto *plotObject = dynamic_cast<TgPlotObject *>(object)) {
        // A removal handler may free the plot, and this list's editor with it.
        if (!Outlives([plotObject] { plotObject->Free(); }))
            return;
    } else {
        delete object;
    }
    // The selection stays at the same position, clamped to the new end. Deleting entry 4 of 5
    // selects index min(4, 3) = 3, the new last entry.
    if (Items()->Count() > 0)
        SetItemIndex(std::min(i, Items()->Count() - 1));
}

void TgComponentEditorListBox::DeleteObjectIndex(TObject *AObject)
{
    const int at = Items()->IndexOfObject(AObject);
    if (at < 0)
        return;
    int i = ItemIndex();
    Items()->Delete(at);
    // When nothing was selected, or the list is now empty, the selection is left alone.
    if (i < 0 || Items()->Count() == 0)
        return;
    if (at < i)
        --i; // the selected entry moved up: it stays selected
    SetItemIndex(std::min(i, Items()->Count() - 1));
}

namespace {

// Where an entry's text starts with and without a colour box before it.
constexpr int kTextIndentBoxed = 22, kTextIndent = 2;

} // namespace

int TgComponentEditorListBox::EntryWidth(const QString &Text, bool ColorBox)
{
    // The text indent, then the text, then a trailing margin the size of the plain indent. A
    // 50-pixel text with its box needs 22 + 50 + 2 = 74.
    return (ColorBox ? kTextIndentBoxed : kTextIndent) + FontMeasures::TextWidth(*Font(), Text) + kTextIndent;
}

void TgComponentEditorListBox::DrawItem(int Index, const TRect &Rect, TOwnerDrawState State)
{
    // A user draw handler replaces all of the drawing below.
    if (OnDrawItem) {
        TListBox::DrawItem(Index, Rect, State);
        return;
    }
    // An index outside the items draws empty text unless OnGetData supplies some.
    QString text = Index >= 0 && Index < Items()->Count() ? Items()->Get(Index) : QString();
    bool drawColorBox = true;
    TColor colour = clRed;
    // The handler may free this list: nothing more is drawn then.
    if (OnGetData && !Outlives([&] { OnGetData(this, Index, drawColorBox, colour, text); }))
        return;
    TCanvas *c = Canvas();
    const bool selected = State.Contains(odSelected);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(selected ? TColor(RGB(0, 128, 128)) : clWindow);
    c->Font()->SetColor(selected ? clWhite : clBlack);
    c->FillRect(Rect);
    if (drawColorBox) {
        c->TextOut(Rect.Left + kTextIndentBoxed, Rect.Top, text);
        c->Pen()->SetStyle(psSolid);
        c->Pen()->SetColor(clBlack);
        c->Brush()->SetColor(colour);
        // The box spans x from 2 to 18 inside the 22-pixel indent, inset one pixel at top and
        // bottom.
        c->Rectangle(Rect.Left + 2, Rect.Top + 1, Rect.Left + 18, Rect.Bottom - 1);
    } else {
        c->TextOut(Rect.Left + kTextIndent, Rect.Top, text);
    }
}

void TgComponentEditorListBox::DragOver(TObject *Source, int X, int Y, TDragState State, bool &Accept)
{
    TListBox::DragOver(Source, X, Y, State, Accept);
    // Only drags that started in this same list are accepted.
    Accept = Source == this;
}

void TgComponentEditorListBox::DragDrop(TObject *Source, int X, int Y)
{
    if (!Outlives([&] { TListBox::DragDrop(Source, X, Y); }))
        return; // OnDragDrop freed the list
    const int count = Items()->Count();
    const int from = ItemIndex();
    if (Source != this || count == 0 || from < 0)
        return;
    // Clamped to the last entry, so a drop below the entries moves the dragged one to the end.
    const int to = std::min(ItemAtPos(TPoint(X, Y), false), count - 1);
    if (to == from)
        return;
    Items()->Move(from, to);
    SetItemIndex(to);
    if (OnItemMove)
        OnItemMove(this);
}
