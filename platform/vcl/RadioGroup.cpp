/*
 * A group box whose radio buttons mirror its item list. Each change to the items rebuilds the
 * buttons and checks the one at ItemIndex, and ArrangeButtons then lays them out in Columns
 * columns, filled top to bottom. While updating_ is set, checks made by code do not count as
 * choices; ButtonClicked, reached from a button's OnClick, is what changes ItemIndex and calls
 * Click.
 */
#include "RadioGroup.h"

#include "RadioButton.h"

#include <algorithm>

TCustomRadioGroup::TCustomRadioGroup(TComponent *AOwner) : TCustomGroupBox(AOwner)
{
    // Tab stops at the buttons, not at the frame around them.
    items_.OnChange = [this](TObject *) { ItemsChanged(); };
}

TCustomRadioGroup::~TCustomRadioGroup()
{
    // Unhooked first, so nothing the items do from here on calls back into a group being
    // destroyed.
    items_.OnChange = nullptr;
    for (TRadioButton *b : buttons_)
        delete b;
}

TRadioButton *TCustomRadioGroup::Buttons(int Index) const
{
    return Index >= 0 && Index < static_cast<int>(buttons_.size()) ? buttons_[Index] : nullptr;
}

void TCustomRadioGroup::SetItemIndex(int Value)
{
    // Out-of-range values are clamped: with 3 buttons, 7 becomes 2 and -5 becomes -1 (no button
    // checked).
    Value = std::clamp(Value, -1, static_cast<int>(buttons_.size()) - 1);
    if (Value == itemIndex_)
        return;
    // Set around the checks, so any button click that SetChecked reaches is not taken for a
    // choice.
    updating_ = true;
    if (itemIndex_ >= 0)
        buttons_[itemIndex_]->SetChecked(false);
    itemIndex_ = Value;
    if (itemIndex_ >= 0)
        buttons_[itemIndex_]->SetChecked(true);
    updating_ = false;
}

void TCustomRadioGroup::SetColumns(int Value)
{
    Value = std::clamp(Value, 1, 16);
    if (Value == columns_)
        return;
    columns_ = Value;
    ArrangeButtons();
}

void TCustomRadioGroup::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (Outlives([&] { TCustomGroupBox::SetBounds(ALeft, ATop, AWidth, AHeight); })) // OnResize may free it
        ArrangeButtons();
}

void TCustomRadioGroup::FontChanged()
{
    if (Outlives([this] { TCustomGroupBox::FontChanged(); })) // realigned, a control's OnResize may free it
        ArrangeButtons();
}

void TCustomRadioGroup::ItemsChanged()
{
    updating_ = true;
    const int count = items_.Count();
    // Surplus buttons go from the end, and the rest keep their index, so the index bound into each
    // OnClick stays right.
    while (static_cast<int>(buttons_.size()) > count) {
        delete buttons_.back();
        buttons_.pop_back();
    }
    while (static_cast<int>(buttons_.size()) < count) {
        auto *b = new TRadioButton(nullptr);
        const int index = static_cast<int>(buttons_.size());
        b->OnClick = [this, index](TObject *) { ButtonClicked(index); };
        b->SetParent(this);
        buttons_.push_back(b);
    }
    for (int i = 0; i < count; ++i)
        buttons_[i]->SetCaption(items_[i]);
    // An ItemIndex past the new count leaves no button checked.
    if (itemIndex_ >= count)
        itemIndex_ = -1;
    for (int i = 0; i < count; ++i)
        buttons_[i]->SetChecked(i == itemIndex_);
    updating_ = false;
    ArrangeButtons();
}

void TCustomRadioGroup::ArrangeButtons()
{
    const int count = static_cast<int>(buttons_.size());
    if (count == 0)
        return;
    // Buttons per column, rounded up: 5 items in 2 columns give 3, so button 3 starts column two.
    const int perColumn = (count + columns_ - 1) / columns_;
    const int captionHeight = CaptionHeight();
    const int buttonWidth = (Width() - 10) / columns_;
    const int free = Height() - captionHeight - 5;
    const int buttonHeight = free / perColumn;
    // The leftover height is split above and below: 100 free over 3 rows gives rows of 33, with 1
    // % 3 / 2 = 0 added to the top.
    const int top = captionHeight + 1 + (free % perColumn) / 2;
    for (int i = 0; i < count; ++i) {
        const auto place = [&] {
            buttons_[i]->SetBounds(i / perColumn * buttonWidth + 8, i % perColumn * buttonHeight + top, buttonWidth,
                                   buttonHeight);
        };
        // A button's OnResize may free the group, or change its items: the
        // buttons made for those are arranged already.
        if (!Outlives(place) || static_cast<int>(buttons_.size()) != count)
            return;
    }
}

void TCustomRadioGroup::ButtonClicked(int Index)
{
    if (updating_ || Index == itemIndex_)
        return;
    itemIndex_ = Index;
    Click();
}
