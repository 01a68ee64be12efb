/*
 * Persistent settings and collection items for a splash screen: heading text, program info, free
 * items, HTML list items, list layout and top-layer items. Each Assign copies the fields of a
 * source of the same class and hands any other source to TPersistent::Assign; most then send one
 * change notice. Fonts are registered through Watch, and nested sub-objects relay their OnChange
 * into their owner's Changed, so an edit deep inside reaches the outer object. Item destructors
 * report their former index to the collection's OnDeleteItem after leaving it, stopping if the
 * collection was freed meanwhile.
 */
#include "SmSplashItems.h"

#include "HandlerGuard.h"

TSplashHeadingText::TSplashHeadingText()
{
    // Default face for the heading.
    font_.SetName(QStringLiteral("Tahoma"));
    Watch(font_);
}

void TSplashHeadingText::Assign(TPersistent *Source)
{
    auto *o = dynamic_cast<TSplashHeadingText *>(Source);
    if (!o) {
        // Sources of other classes go to TPersistent::Assign.
        TPersistent::Assign(Source);
        return;
    }
    text_ = o->text_;
    font_.Assign(&o->font_);
    location_ = o->location_;
    posX_ = o->posX_;
    posY_ = o->posY_;
    colorStart_ = o->colorStart_;
    colorEnd_ = o->colorEnd_;
    opacityStart_ = o->opacityStart_;
    opacityEnd_ = o->opacityEnd_;
    gradientType_ = o->gradientType_;
    hatchStyle_ = o->hatchStyle_;
    picture_.Assign(&o->picture_);
    angle_ = o->angle_;
    // One change notice after all fields are copied.
    Changed();
}

TBasicProgramInfo::TBasicProgramInfo()
{
    // Defaults: a 14-point bold program name and a 14-point version placed at (80, 100).
    programName_.Font()->SetSize(14);
    programName_.Font()->SetStyle({fsBold});
    programVersion_.Font()->SetSize(14);
    programVersion_.SetPosX(80);
    programVersion_.SetPosY(100);
    // Edits to either heading are reported as a change of the program info.
    programName_.OnChange = [this](TObject *) { Changed(); };
    programVersion_.OnChange = [this](TObject *) { Changed(); };
    Watch(copyRightFont_);
}

void TBasicProgramInfo::Assign(TPersistent *Source)
{
    auto *o = dynamic_cast<TBasicProgramInfo *>(Source);
    if (!o) {
        TPersistent::Assign(Source);
        return;
    }
    autoLoad_ = o->autoLoad_;
    programName_.Assign(&o->programName_);
    programVersion_.Assign(&o->programVersion_);
    copyRight_ = o->copyRight_;
    copyRightFont_.Assign(&o->copyRightFont_);
    copyRightLocation_ = o->copyRightLocation_;
    copyRightPosX_ = o->copyRightPosX_;
    copyRightPosY_ = o->copyRightPosY_;
    Changed();
}

void TSplashCollection::Update(TCollectionItem *Item)
{
    // The base update may free the collection; then nothing more runs.
    if (!OutlivesCall(AliveToken(), [&] { TCollection::Update(Item); }))
        return;
    // A whole-collection update that leaves the collection empty also fires OnChange.
    if (!Item && Count() == 0 && OnChange)
        OnChange(this);
}

// -- items -----------------------------------------------------------------

TSplashItem::TSplashItem(TCollection *Collection) : TCollectionItem(Collection) {}

TSplashItem::~TSplashItem()
{
    auto *c = dynamic_cast<TSplashCollection *>(Collection());
    if (!c || !c->OnDeleteItem)
        return;
    // The index is read while the item still has a place in the collection; OnDeleteItem is
    // checked again after leaving, since the removal may have cleared it.
    const int index = Index();
    // The collection's update and the notice may each free the collection.
    if (OutlivesCall(c->AliveToken(), [this] { LeaveCollection(); }) && c->OnDeleteItem)
        c->OnDeleteItem(index);
}

void TSplashItem::Refresh()
{
    auto *c = dynamic_cast<TSplashCollection *>(Collection());
    // Suppressed while an update is open, and when the item has no splash collection or no
    // OnItemRefresh handler.
    if (updateCount_ == 0 && c && c->OnItemRefresh)
        c->OnItemRefresh();
}

void TSplashItem::EndUpdate()
{
    // An extra EndUpdate at 0 does nothing; from a count of 2 the first call goes to 1 and only
    // the second refreshes.
    if (updateCount_ > 0 && --updateCount_ == 0)
        Refresh();
}

void TSplashItem::Assign(TPersistent *Source)
{
    auto *o = dynamic_cast<TSplashItem *>(Source);
    if (!o) {
        TPersistent::Assign(Source);
        return;
    }
    // Fields are copied without a change notice.
    text_ = o->text_;
    imageIndex_ = o->imageIndex_;
    tag_ = o->tag_;
    picture_.Assign(&o->picture_);
    posX_ = o->posX_;
    posY_ = o->posY_;
    font_.Assign(&o->font_);
    visible_ = o->visible_;
}

// The collection builds its items through this factory, so new items are TSplashItem.
TSplashItems::TSplashItems(TPersistent *Owner)
    : TSplashCollection([](TCollection *c) { return new TSplashItem(c); }, Owner)
{
}

TSplashListItem::TSplashListItem(TCollection *Collection) : TCollectionItem(Collection) {}

TSplashListItem::~TSplashListItem()
{
    auto *c = dynamic_cast<TSplashCollection *>(Collection());
    if (!c || !c->OnDeleteItem)
        return;
    // As in TSplashItem's destructor: the index is read first and the handler checked again after
    // leaving.
    const int index = Index();
    // The collection's update and the notice may each free the collection.
    if (OutlivesCall(c->AliveToken(), [this] { LeaveCollection(); }) && c->OnDeleteItem)
        c->OnDeleteItem(index);
}

void TSplashListItem::Assign(TPersistent *Source)
{
    auto *o = dynamic_cast<TSplashListItem *>(Source);
    if (!o) {
        TPersistent::Assign(Source);
        return;
    }
    htmlText_ = o->htmlText_;
    tag_ = o->tag_;
}

TSplashListItems::TSplashListItems(TPersistent *Owner)
    : TSplashCollection([](TCollection *c) { return new TSplashListItem(c); }, Owner)
{
}

// -- list settings -----------------------------------------------------------

void TListItemsRect::Assign(TPersistent *Source)
{
    auto *o = dynamic_cast<TListItemsRect *>(Source);
    if (!o) {
        TPersistent::Assign(Source);
        return;
    }
    left_ = o->left_;
    top_ = o->top_;
    width_ = o->width_;
    height_ = o->height_;
    // One change notice after all four sides are copied.
    Changed();
}

TSplashListItemsSettings::TSplashListItemsSettings()
{
    font_.SetName(QStringLiteral("Tahoma"));
    Watch(font_);
    // Edits to the rectangle are reported as a change of the list settings.
    rect_.OnChange = [this](TObject *) { Changed(); };
}

void TSplashListItemsSettings::Assign(TPersistent *Source)
{
    auto *o = dynamic_cast<TSplashListItemsSettings *>(Source);
    if (!o) {
        TPersistent::Assign(Source);
        return;
    }
    rect_.Assign(&o->rect_);
    space_ = o->space_;
    font_.Assign(&o->font_);
    urlColor_ = o->urlColor_;
    shadowColor_ = o->shadowColor_;
    shadowOffset_ = o->shadowOffset_;
    Changed();
}

// -- top layer -----------------------------------------------------------------

TSmSplashHTMLText::TSmSplashHTMLText()
{
    Watch(font_);
}

void TSmSplashHTMLText::Assign(TPersistent *Source)
{
    auto *o = dynamic_cast<TSmSplashHTMLText *>(Source);
    if (!o) {
        TPersistent::Assign(Source);
        return;
    }
    text_ = o->text_;
    font_.Assign(&o->font_);
    location_ = o->location_;
    left_ = o->left_;
    top_ = o->top_;
    urlColor_ = o->urlColor_;
    shadowColor_ = o->shadowColor_;
    shadowOffset_ = o->shadowOffset_;
    Changed();
}

TSmSplashTopLayerItem::TSmSplashTopLayerItem(TCollection *Collection) : TCollectionItem(Collection)
{
    // Changes of the fill or the HTML text are reported through this item's Changed(false).
    fill_.OnChange = [this](TObject *) { Changed(false); };
    htmlText_.OnChange = [this](TObject *) { Changed(false); };
}

void TSmSplashTopLayerItem::Assign(TPersistent *Source)
{
    auto *o = dynamic_cast<TSmSplashTopLayerItem *>(Source);
    if (!o) {
        TPersistent::Assign(Source);
        return;
    }
    visible_ = o->visible_;
    left_ = o->left_;
    top_ = o->top_;
    width_ = o->width_;
    height_ = o->height_;
    align_ = o->align_;
    fill_.Assign(&o->fill_);
    htmlText_.Assign(&o->htmlText_);
    // One Changed(false) after all fields are copied.
    Changed(false);
}

// The collection builds its items through this factory, so new items are TSmSplashTopLayerItem.
TSmSplashTopLayerItems::TSmSplashTopLayerItems(TPersistent *Owner)
    : TCollection([](TCollection *c) { return new TSmSplashTopLayerItem(c); }, Owner)
{
}
