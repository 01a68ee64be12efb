/*
 * A list box over a Qt list widget. Its items live in TListBoxStrings, which shares the fromCode_
 * flag so that changes made from code fire no OnClick. ListItemDelegate sizes and paints the
 * items. In the owner-drawn style it hands each item to DrawItem, else Qt draws it. Selection
 * changes and double clicks become Click and DblClick through GuardHandler.
 */
#include "ListBox.h"

#include "HandlerGuard.h"
#include "ItemDrawing.h"
#include "ItemStrings.h"

#include <QListWidget>
#include <QStyledItemDelegate>

// Draws the items of the owner-drawn style through the control.
class ListItemDelegate : public QStyledItemDelegate {
public:
    ListItemDelegate(TListBox *Owner, QObject *Parent) : QStyledItemDelegate(Parent), owner_(Owner) {}
    // The control is gone: the items still to draw (a handler freed it
    // while the list paints) are drawn plainly.
    void Detach() { owner_ = nullptr; }
    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        // Standard style, or a control already freed, falls back to Qt's own painting.
        if (!owner_ || owner_->style_ != lbOwnerDrawFixed) {
            QStyledItemDelegate::paint(Painter, Option, Index);
            return;
        }
        // Qt's option flags become the owner-draw state passed to DrawItem and OnDrawItem.
        TOwnerDrawState state;
        if (Option.state & QStyle::State_Selected)
            state.Include(odSelected);
        if (Option.state & QStyle::State_HasFocus)
            state.Include(odFocused);
        if (!(Option.state & QStyle::State_Enabled))
            state.Include(odDisabled);
        DrawOwnerItem(owner_, owner_->Canvas(), Painter, Option.rect, state,
                      [&](const TRect &r) { owner_->DrawItem(Index.row(), r, state); });
    }
    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(Option, Index);
        // Owner-drawn rows take ItemHeight whatever their content. Uniform item sizes let Qt use
        // this one height for every row.
        if (owner_ && owner_->style_ == lbOwnerDrawFixed)
            s.setHeight(owner_->itemHeight_);
        return s;
    }

private:
    TListBox *owner_;
};

TListBox::TListBox(TComponent *AOwner)
    : TWinControl(AOwner, new QListWidget), list_(static_cast<QListWidget *>(Widget())),
      items_(std::make_unique<TListBoxStrings>(list_, &fromCode_))
{
    SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
    SetTabStop(true);
    SetBounds(0, 0, 121, 97);
    SetColor(clWindow);
    // The delegate is a child of the list widget, so Qt frees it with the list; the destructor
    // only detaches it.
    delegate_ = new ListItemDelegate(this, list_);
    list_->setItemDelegate(delegate_);
    list_->setUniformItemSizes(true);
    RouteMouseOf(list_->viewport());
    // The selection, not the current row: focus coming to a list with no
    // selection makes its first row current, which selects nothing.
    QObject::connect(list_, &QListWidget::itemSelectionChanged, list_, [this] {
        // SetItemIndex sets fromCode_ around its own changes, so only selections by the user reach
        // Click.
        if (!fromCode_)
            GuardHandler("click", Name(), [this] { Click(); });
    });
    QObject::connect(list_, &QListWidget::itemDoubleClicked, list_, [this](QListWidgetItem *) {
        GuardHandler("double click", Name(), [this] { DblClick(); });
    });
}

TListBox::~TListBox()
{
    // The list widget may still paint after this object is gone; a detached delegate then draws
    // plainly.
    delegate_->Detach();
}

int TListBox::ItemIndex() const
{
    const int row = list_->currentRow();
    // A current row counts only when selected: focus can make row 0 current with nothing selected,
    // giving -1.
    return row >= 0 && list_->item(row)->isSelected() ? row : -1;
}

void TListBox::SetItemIndex(int Value)
{
    if (Value < -1 || Value >= list_->count())
        return;
    // itemSelectionChanged is emitted during these calls, while fromCode_ holds it back from
    // Click.
    fromCode_ = true;
    list_->setCurrentRow(Value);
    if (Value < 0)
        list_->clearSelection();
    fromCode_ = false;
}

int TListBox::TopIndex() const
{
    // The item at the viewport's top-left corner; an empty list gives 0.
    QListWidgetItem *top = list_->itemAt(0, 0);
    return top ? list_->row(top) : 0;
}

void TListBox::SetStyle(TListBoxStyle Value)
{
    if (Value == style_)
        return;
    style_ = Value;
    // The row heights come from the delegate's sizeHint, which depends on the style, so the layout
    // is computed again.
    list_->doItemsLayout();
    list_->viewport()->update();
}

void TListBox::SetItemHeight(int Value)
{
    if (Value < 1 || Value == itemHeight_)
        return;
    itemHeight_ = Value;
    list_->doItemsLayout();
    list_->viewport()->update();
}

int TListBox::ItemAtPos(TPoint Pos, bool Existing) const
{
    // Pos is mapped into the viewport. Points over the frame left of or above the items are
    // clamped onto its edge, so they still hit the first row.
    const QPoint at = list_->viewport()->mapFrom(list_, ToQPoint(Pos));
    const QModelIndex index = list_->indexAt(QPoint(std::max(at.x(), 0), std::max(at.y(), 0)));
    if (index.isValid())
        return index.row();
    // Below the last item there is no index: -1, or the count as an insertion point.
    return Existing ? -1 : list_->count();
}

TRect TListBox::ItemRect(int Index) const
{
    QListWidgetItem *item = list_->item(Index);
    if (!item)
        return TRect();
    const QRect r = list_->visualItemRect(item);
    // Mapped back from the viewport to the control's coordinates, as ItemAtPos takes them.
    return FromQRect(QRect(list_->viewport()->mapTo(list_, r.topLeft()), r.size()));
}

void TListBox::DrawItem(int Index, const TRect &Rect, TOwnerDrawState State)
{
    if (OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    // With no handler, the rectangle is filled with the prepared brush and the text is written 2
    // pixels in.
    Canvas()->FillRect(Rect);
    if (Index >= 0 && Index < items_->Count())
        Canvas()->TextOut(Rect.Left + 2, Rect.Top, items_->Get(Index));
}

bool TListBox::Sorted() const
{
    // The cast holds because the constructor makes items_ a TListBoxStrings, and SetItems only
    // assigns into it.
    return static_cast<const TListBoxStrings *>(items_.get())->Sorted();
}

void TListBox::SetSorted(bool Value)
{
    static_cast<TListBoxStrings *>(items_.get())->SetSorted(Value);
}
