// Cases for the change handlers of the platform layer's objects without a
// window (string lists, fonts, pens and brushes, pictures, image lists,
// collections), raised by what the program does with them. Each handler
// frees the object it is told of, or the component that owns it.
#include "Bitmap.h"
#include "Brush.h"
#include "Collection.h"
#include "Font.h"
#include "HandlerCases.h"
#include "ImageList.h"
#include "JPEGImage.h"
#include "Metafile.h"
#include "Pen.h"
#include "Picture.h"
#include "Strings.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Wraps the hook in a notify event that ignores the sender; the hook is captured by copy, so the
// event does not depend on the caller's reference staying alive.
TNotifyEvent Notify(const THook &Fire)
{
    return [Fire](TObject *) { Fire(); };
}

// The object a case changes, and the component that owns it (when it is one).
template <class T>
struct TObjectScene {
    // Set by Build from Make; the victims and Release read it at the time they run, not when they
    // are made.
    T *Object = nullptr;
    // Stays null unless the case is Owned; only then is an owner made and handed to Make.
    TComponent *Owner = nullptr;
};

// A case of an object of class T made by Make (with the owner when Owned),
// whose handler Hook sets and that Change changes as the program does.
template <class T>
THandlerCase ObjectCase(std::string Handler, std::string Way, std::function<T *(TComponent *Owner)> Make,
                        std::function<void(T *, const THook &)> Hook, std::function<void(T *)> Change, bool Owned = false)
{
    // Build must run before Hook and Raise, because both look up the TObjectScene<T> that Build
    // stores in the scene.
    THandlerCase c;
    c.Handler = std::move(Handler);
    c.Way = std::move(Way);
    // The owner is made first so that Make can hand it to the object it creates; for a case that
    // is not owned, Make receives null.
    c.Build = [Make, Owned](TScene &Scene) {
        auto &s = Scene.Make<TObjectScene<T>>();
        s.Owner = Owned ? new TComponent(nullptr) : nullptr;
        s.Object = Make(s.Owner);
        // The lambdas capture a pointer to the stored scene rather than the object, so each one
        // sees whatever Object holds when it runs.
        TObjectScene<T> *scene = &s;
        Scene.Victim("TheObject", [scene] { delete scene->Object; });
        if (Owned)
            Scene.Victim("ItsOwner", [scene] { delete scene->Owner; });
        // An owned case deletes only the owner and leaves the object to it; any other case deletes
        // the object itself.
        Scene.Release = [scene, Owned] {
            if (Owned)
                delete scene->Owner;
            else
                delete scene->Object;
        };
    };
    // Hook and Raise pass on the object alone, so the per-kind lambdas never touch the scene.
    c.Hook = [Hook](TScene &Scene, const THook &Fire) { Hook(Scene.Get<TObjectScene<T>>().Object, Fire); };
    c.Raise = [Change](TScene &Scene) { Change(Scene.Get<TObjectScene<T>>().Object); };
    return c;
}

// Change is a plain function pointer, so only lambdas without captures fit; Name becomes the tail
// of the case's Way.
template <class T>
struct TChange {
    const char *Name;
    void (*Change)(T *);
};

// -- String lists ---------------------------------------------------------------

const TChange<TStringList> StringListChanges[] = {
    {"Add", [](TStringList *L) { L->Add(QStringLiteral("d")); }},
    {"AddObject", [](TStringList *L) { L->AddObject(QStringLiteral("d"), L); }},
    {"Insert", [](TStringList *L) { L->Insert(0, QStringLiteral("d")); }},
    {"Delete", [](TStringList *L) { L->Delete(0); }},
    {"Put", [](TStringList *L) { L->Put(0, QStringLiteral("x")); }},
    {"PutObject", [](TStringList *L) { L->PutObject(0, L); }},
    {"Clear", [](TStringList *L) { L->Clear(); }},
    {"Sort", [](TStringList *L) { L->Sort(); }},
    {"Sorted", [](TStringList *L) { L->SetSorted(true); }},
    {"Text", [](TStringList *L) { L->SetText(QStringLiteral("x\ny")); }},
    {"Assign",
     [](TStringList *L) {
         // A temporary source list with two lines; it is destroyed as the lambda returns, after
         // Assign has copied from it.
         TStringList other;
         other.SetText(QStringLiteral("x\ny"));
         L->Assign(&other);
     }},
    {"AddStrings",
     [](TStringList *L) {
         // Same two-line source as Assign, but its lines are appended to the list's three instead
         // of replacing them.
         TStringList other;
         other.SetText(QStringLiteral("x\ny"));
         L->AddStrings(&other);
     }},
    {"Exchange", [](TStringList *L) { L->Exchange(0, 1); }},
    {"Move", [](TStringList *L) { L->Move(0, 2); }},
    {"Value", [](TStringList *L) { L->SetValue(QStringLiteral("k"), QStringLiteral("v")); }},
    {"Bracket",
     [](TStringList *L) {
         // The Add and the matching EndUpdate run only when BeginUpdate returns true, so the
         // bracket is never closed without having been opened.
         if (L->BeginUpdate()) {
             L->Add(QStringLiteral("d"));
             L->EndUpdate();
         }
     }},
};

// Each change gives two cases, one per handler (OnChange and OnChanging), so the 16 changes make
// 32 cases.
std::vector<THandlerCase> StringListCases()
{
    // The list starts with three unsorted lines, "c", "a", "b". That keeps Delete(0), Put(0),
    // Exchange(0, 1) and Move(0, 2) in range, and it makes Sort and Sorted reorder the lines.
    const auto make = [](TComponent *) {
        auto *list = new TStringList;
        list->SetText(QStringLiteral("c\na\nb"));
        return list;
    };
    std::vector<THandlerCase> cases;
    for (const auto &change : StringListChanges) {
        // Make is shared by both cases of a change; each case calls it anew in its own Build.
        cases.push_back(ObjectCase<TStringList>(
            "TStringList::OnChange", std::string("StringList ") + change.Name, make,
            [](TStringList *L, const THook &Fire) { L->OnChange = Notify(Fire); }, change.Change));
        cases.push_back(ObjectCase<TStringList>(
            "TStringList::OnChanging", std::string("StringList ") + change.Name, make,
            [](TStringList *L, const THook &Fire) { L->OnChanging = Notify(Fire); }, change.Change));
    }
    return cases;
}

// -- Fonts, pens and brushes ------------------------------------------------------

template <class T>
std::vector<THandlerCase> DrawingAttributeCases(const char *Kind, std::initializer_list<TChange<T>> Changes)
{
    // One case per change; each attribute is made with plain new T and no owner, and all three
    // kinds report under the single handler name TGraphicsObject::OnChange.
    std::vector<THandlerCase> cases;
    for (const auto &change : Changes)
        cases.push_back(ObjectCase<T>(
            "TGraphicsObject::OnChange", std::string(Kind) + " " + change.Name, [](TComponent *) { return new T; },
            [](T *A, const THook &Fire) { A->OnChange = Notify(Fire); }, change.Change));
    return cases;
}

std::vector<THandlerCase> GraphicsObjectCases()
{
    // Size and Assign both use the current size plus 4, so the new size always differs from the
    // one the font has.
    std::vector<THandlerCase> cases = DrawingAttributeCases<TFont>(
        "Font", {{"Size", [](TFont *F) { F->SetSize(F->Size() + 4); }},
                 {"Name", [](TFont *F) { F->SetName(QStringLiteral("Courier New")); }},
                 {"Style", [](TFont *F) { F->SetStyle(TFontStyles{fsBold}); }},
                 {"Color", [](TFont *F) { F->SetColor(clRed); }},
                 {"Assign", [](TFont *F) {
                      TFont other;
                      other.SetSize(F->Size() + 4);
                      F->Assign(&other);
                  }}});
    // Each element of the initializer list is const, so `more` is a copy; its cases are moved out
    // of that copy into the result.
    for (auto more : {DrawingAttributeCases<TPen>("Pen", {{"Color", [](TPen *P) { P->SetColor(clRed); }},
                                                          {"Width", [](TPen *P) { P->SetWidth(3); }},
                                                          {"Style", [](TPen *P) { P->SetStyle(psDash); }},
                                                          {"Assign", [](TPen *P) {
                                                               // A source pen of width 3; Assign copies from it
                                                               // before it is destroyed.
                                                               TPen other;
                                                               other.SetWidth(3);
                                                               P->Assign(&other);
                                                           }}}),
                      DrawingAttributeCases<TBrush>("Brush", {{"Color", [](TBrush *B) { B->SetColor(clRed); }},
                                                              {"Style", [](TBrush *B) { B->SetStyle(bsClear); }},
                                                              {"Assign", [](TBrush *B) {
                                                                   // A red source brush; Assign copies its colour along
                                                                   // with its other settings.
                                                                   TBrush other;
                                                                   other.SetColor(clRed);
                                                                   B->Assign(&other);
                                                               }}})})
        for (THandlerCase &c : more)
            cases.push_back(std::move(c));
    return cases;
}

// -- Pictures -----------------------------------------------------------------------

QImage Square(int Side)
{
    // A red square, side by side pixels, used as image content by bitmaps, JPEG images and image
    // lists.
    QImage image(Side, Side, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

// Make takes no owner, so it is wrapped to fit ObjectCase's owner parameter and the owner is
// ignored.
template <class T>
std::vector<THandlerCase> GraphicCases(const char *Kind, std::function<T *()> Make, std::initializer_list<TChange<T>> Changes)
{
    std::vector<THandlerCase> cases;
    for (const auto &change : Changes)
        cases.push_back(ObjectCase<T>(
            "TGraphic::OnChange", std::string(Kind) + " " + change.Name, [Make](TComponent *) { return Make(); },
            [](T *G, const THook &Fire) { G->OnChange = Notify(Fire); }, change.Change));
    return cases;
}

std::vector<THandlerCase> PictureCases()
{
    // The bitmap starts at 8 by 8, so Size(16, 12) and Width(20) always change it.
    const auto bitmap = [] {
        auto *b = new TBitmap;
        b->SetSize(8, 8);
        return b;
    };
    // AssignNone passes null to Assign; AssignBitmap copies a 10 by 10 transparent bitmap.
    std::vector<THandlerCase> cases = GraphicCases<TBitmap>(
        "Bitmap", bitmap,
        {{"Size", [](TBitmap *B) { B->SetSize(16, 12); }},
         {"Width", [](TBitmap *B) { B->SetWidth(20); }},
         {"PixelFormat", [](TBitmap *B) { B->SetPixelFormat(pf1bit); }},
         {"Transparent", [](TBitmap *B) { B->SetTransparent(true); }},
         {"TransparentColor", [](TBitmap *B) { B->SetTransparentColor(clRed); }},
         {"Image", [](TBitmap *B) { B->SetImage(Square(10)); }},
         {"AssignNone", [](TBitmap *B) { B->Assign(nullptr); }},
         {"AssignBitmap",
          [](TBitmap *B) {
              TBitmap other;
              other.SetImage(Square(10));
              other.SetTransparent(true);
              B->Assign(&other);
          }}});
    // A metafile and a JPEG image each get a single change.
    for (auto more : {GraphicCases<TMetafile>("Metafile", [] { return new TMetafile; },
                                              {{"Size", [](TMetafile *M) { M->SetSize(40, 30); }}}),
                      GraphicCases<TJPEGImage>("JPEGImage", [] { return new TJPEGImage; },
                                               {{"Image", [](TJPEGImage *J) { J->SetImage(Square(10)); }}})})
        for (THandlerCase &c : more)
            cases.push_back(std::move(c));
    // Pictures empty (false) or holding a bitmap (true).
    const std::pair<bool, TChange<TPicture>> pictureChanges[] = {
        {false,
         {"Graphic",
          [](TPicture *P) {
              // The picture is handed a stack bitmap that dies as the lambda ends.
              TBitmap other;
              other.SetImage(Square(10));
              P->SetGraphic(&other);
          }}},
        {false, {"Bitmap", [](TPicture *P) { P->Bitmap(); }}},
        {true, {"BitmapSize", [](TPicture *P) { P->Bitmap()->SetSize(10, 10); }}},
        {true, {"None", [](TPicture *P) { P->Assign(nullptr); }}},
    };
    // `holding` is copied into Make by an init-capture, because structured bindings cannot be
    // captured by name before C++20.
    for (const auto &[holding, change] : pictureChanges)
        cases.push_back(ObjectCase<TPicture>(
            "TPicture::OnChange", std::string("Picture ") + change.Name,
            [holding = holding](TComponent *) {
                // A holding picture gets a 4 by 4 bitmap, so BitmapSize (10 by 10) is a real
                // change and None has a graphic to drop.
                auto *p = new TPicture;
                if (holding)
                    p->Bitmap()->SetSize(4, 4);
                return p;
            },
            [](TPicture *P, const THook &Fire) { P->OnChange = Notify(Fire); }, change.Change));
    return cases;
}

// -- Image lists and collections -------------------------------------------------------

// An item that copies another's number.
class TNumberItem : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    // The number is copied only from another TNumberItem; from any other source, null included, it
    // is left alone. Changed(false) runs either way, so every Assign reports a change.
    void Assign(TPersistent *Source) override
    {
        if (auto *other = dynamic_cast<TNumberItem *>(Source))
            number_ = other->number_;
        Changed(false);
    }

private:
    int number_ = 0;
};

TCollection *Numbers()
{
    // Each item the collection makes is a TNumberItem created into it; the caller owns the
    // returned collection.
    return new TCollection([](TCollection *Into) { return new TNumberItem(Into); });
}

std::vector<THandlerCase> ListCases()
{
    const TChange<TCustomImageList> imageListChanges[] = {
        {"Add", [](TCustomImageList *L) { L->Add(Square(16)); }},
        {"AddMasked", [](TCustomImageList *L) { L->AddMasked(Square(16), clRed); }},
        {"Delete", [](TCustomImageList *L) { L->Delete(0); }},
        {"Clear", [](TCustomImageList *L) { L->Clear(); }},
        {"Width", [](TCustomImageList *L) { L->SetWidth(24); }},
        {"Height", [](TCustomImageList *L) { L->SetHeight(24); }},
    };
    // The image lists are the only owned cases: each is made with its owner and starts with one 16
    // by 16 image, so Delete(0) has an item to remove.
    std::vector<THandlerCase> cases;
    for (const auto &change : imageListChanges)
        cases.push_back(ObjectCase<TCustomImageList>(
            "TCustomImageList::OnChange", std::string("ImageList ") + change.Name,
            [](TComponent *Owner) {
                auto *list = new TCustomImageList(Owner);
                list->Add(Square(16));
                return list;
            },
            [](TCustomImageList *L, const THook &Fire) { L->OnChange = Notify(Fire); }, change.Change, true));
    // The collection starts with two items, so Delete(0) and Items(0)->SetIndex(1) stay in range.
    const TChange<TCollection> collectionChanges[] = {
        {"Add", [](TCollection *C) { C->Add(); }},
        {"Insert", [](TCollection *C) { C->Insert(0); }},
        {"Delete", [](TCollection *C) { C->Delete(0); }},
        {"Clear", [](TCollection *C) { C->Clear(); }},
        {"ItemIndex", [](TCollection *C) { C->Items(0)->SetIndex(1); }},
        {"Assign",
         [](TCollection *C) {
             // The source collection of one item is freed by unique_ptr after Assign.
             std::unique_ptr<TCollection> other(Numbers());
             other->Add();
             C->Assign(other.get());
         }},
    };
    for (const auto &change : collectionChanges)
        cases.push_back(ObjectCase<TCollection>(
            "TCollection::OnUpdate", std::string("Collection ") + change.Name,
            [](TComponent *) {
                TCollection *c = Numbers();
                c->Add();
                c->Add();
                return c;
            },
            [](TCollection *C, const THook &Fire) { C->OnUpdate = [Fire](TCollection *, TCollectionItem *) { Fire(); }; },
            change.Change));
    // OnUpdate of an Add or an Insert frees the item just made (the newest).
    for (const auto &change : {collectionChanges[0], collectionChanges[1]}) {
        // These cases start with an empty collection. After Add or Insert(0) there is exactly one
        // item, and Count() - 1 = 0 names the item just made.
        THandlerCase c;
        c.Handler = "TCollection::OnUpdate";
        c.Way = std::string("Collection ") + change.Name + ", the new item freed";
        c.Build = [](TScene &Scene) {
            TObjectScene<TCollection> *scene = &Scene.Make<TObjectScene<TCollection>>();
            scene->Object = Numbers();
            // The index is read when the victim runs, not when it is registered, so it finds the
            // item that the change made.
            Scene.Victim("TheNewItem", [scene] { delete scene->Object->Items(scene->Object->Count() - 1); });
            Scene.Victim("TheObject", [scene] { delete scene->Object; });
            // There is no owner here, so Release deletes the collection itself.
            Scene.Release = [scene] { delete scene->Object; };
        };
        c.Hook = [](TScene &Scene, const THook &Fire) {
            Scene.Get<TObjectScene<TCollection>>().Object->OnUpdate = [Fire](TCollection *, TCollectionItem *) {
                Fire();
            };
        };
        // The function pointer is copied by an init-capture, because `change` is a loop variable
        // that is gone when Raise runs.
        c.Raise = [Change = change.Change](TScene &Scene) { Change(Scene.Get<TObjectScene<TCollection>>().Object); };
        cases.push_back(std::move(c));
    }
    return cases;
}

std::vector<THandlerCase> AllCases()
{
    std::vector<THandlerCase> all;
    // The four parts are joined in this order, and their cases are moved into one list.
    for (auto *part : {StringListCases, GraphicsObjectCases, PictureCases, ListCases})
        for (THandlerCase &c : part())
            all.push_back(std::move(c));
    return all;
}

// Registration runs while the file's statics are initialized; the bool is kept only so that the
// call has a place to run from.
const bool registered = RegisterHandlerCases(AllCases());

} // namespace
