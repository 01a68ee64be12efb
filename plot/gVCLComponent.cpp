/*
 * Implements the windowed base of the plot controls: thin calls onto the OPC item manager, a
 * recursive data lock, a private timer, transparent background capture, painting to a device,
 * images and metafiles, setting properties by dotted name, and the theme catalogue. Values a
 * server sends arrive in OPCNewData, which raises FOPCIncomingActive while it writes them through
 * SetPropertyByPath, so that OPCPropertyChanged swallows the echo instead of sending it back.
 * Every call that can reach user handlers runs inside Outlives, and nothing of the control is
 * touched after it reports the control freed. Themes are read whole into a local list and only
 * then replace FThemeCategoryList.
 */
#include "gVCLComponent.h"

#include "Bitmap.h"
#include "CodePage.h"
#include "Exceptions.h"
#include "FloatFormat.h"
#include "ImageWriters.h"
#include "Metafile.h"
#include "Registry.h"
#include "Stream.h"
#include "Timer.h"
#include "WindowPixels.h"
#include "gSchemeFileReader.h"
#include "gXMLMemoryStream.h"
#include "gOPCItem.h"

#include <QFile>
#include <QPainter>

// Routes the manager's questions and notifications to this control, and creates the timer disabled
// so that only TimerStart sets it going.
TgVCLComponent::TgVCLComponent(TComponent *AOwner)
    : TgComponent(AOwner), FOPCItemManager(std::make_unique<TgOPCItemManager>(this))
{
    FOPCItemManager->OnGetDesigning = [this](TObject *s, bool &d) { OPCGetDesigning(s, d); };
    FOPCItemManager->OnGetType = [this](TObject *s, const QString &n, TTypeKind &k) { OPCGetPropertyType(s, n, k); };
    FOPCItemManager->OnNewData = [this](TObject *s) { OPCNewData(s); };
    FOPCItemManager->OnErrorState = [this](bool e) { SetErrorActive(e); };
    FTimer = new TTimer(this);
    FTimer->SetEnabled(false);
    // After a first delay, the first tick switches the timer to the steady interval. For
    // TimerStart(500, 100) the first tick comes after 500 ms and later ones every 100 ms; an
    // interval of 0 becomes 1 ms through the max.
    FTimer->OnTimer = [this](TObject *) {
        if (FTimerFirstMessage) {
            FTimerFirstMessage = false;
            FTimer->SetInterval(static_cast<unsigned>(std::max(FTimerInterval, 1)));
        }
        if (OnInternalTimer)
            OnInternalTimer(this);
    };
}

TgVCLComponent::~TgVCLComponent()
{
    FOPCItemManager.reset(); // the items deactivate while the control still stands
}

int TgVCLComponent::OPCAddItem()
{
    return FOPCItemManager->Add();
}

int TgVCLComponent::OPCItemCount() const
{
    return FOPCItemManager->Count();
}

void TgVCLComponent::OPCRemoveAllItems()
{
    FOPCItemManager->Clear();
}

void TgVCLComponent::OPCDeleteItem(int Index)
{
    FOPCItemManager->Delete(Index);
}

TgOPCItem *TgVCLComponent::OPCItem(int Index) const
{
    return FOPCItemManager->Item(Index);
}

// Each of these forwards to the item that OPCItem returns for Index, with no index check of its
// own here.
void TgVCLComponent::OPCItemActivate(int Index) { OPCItem(Index)->Activate(); }
void TgVCLComponent::OPCItemDeactivate(int Index) { OPCItem(Index)->Deactivate(); }
void TgVCLComponent::OPCItemUpdateResume(int Index) { OPCItem(Index)->UpdateResume(); }
void TgVCLComponent::OPCItemUpdateSuspend(int Index) { OPCItem(Index)->UpdateSuspend(); }
void TgVCLComponent::OPCItemLoaded(int Index) { OPCItem(Index)->Loaded(); }
void TgVCLComponent::SetOPCItemData(int Index, const QVariant &Value) { OPCItem(Index)->SetData(Value); }
void TgVCLComponent::SetOPCItemComputerName(int Index, const QString &Value) { OPCItem(Index)->SetComputerName(Value); }
void TgVCLComponent::SetOPCItemServerName(int Index, const QString &Value) { OPCItem(Index)->SetServerName(Value); }
void TgVCLComponent::SetOPCItemItemName(int Index, const QString &Value) { OPCItem(Index)->SetItemName(Value); }
void TgVCLComponent::SetOPCItemPropertyName(int Index, const QString &Value) { OPCItem(Index)->SetPropertyName(Value); }
void TgVCLComponent::SetOPCItemAutoConnect(int Index, bool Value) { OPCItem(Index)->SetAutoConnect(Value); }
void TgVCLComponent::SetOPCItemUpdateRate(int Index, int Value) { OPCItem(Index)->SetUpdateRate(Value); }
QString TgVCLComponent::GetOPCItemComputerName(int Index) const { return OPCItem(Index)->ComputerName(); }
QString TgVCLComponent::GetOPCItemServerName(int Index) const { return OPCItem(Index)->ServerName(); }
QString TgVCLComponent::GetOPCItemItemName(int Index) const { return OPCItem(Index)->ItemName(); }
QString TgVCLComponent::GetOPCItemPropertyName(int Index) const { return OPCItem(Index)->PropertyName(); }
bool TgVCLComponent::GetOPCItemAutoConnect(int Index) const { return OPCItem(Index)->AutoConnect(); }
int TgVCLComponent::GetOPCItemUpdateRate(int Index) const { return OPCItem(Index)->UpdateRate(); }
QVariant TgVCLComponent::GetOPCItemData(int Index) const { return OPCItem(Index)->Data(); }
int TgVCLComponent::GetOPCItemQuality(int Index) const { return OPCItem(Index)->Quality(); }
TDateTime TgVCLComponent::GetOPCItemTimeStamp(int Index) const { return OPCItem(Index)->TimeStamp(); }

// Items with no property name are ignored. The index is taken before any handler runs, and the
// value is a copy that OnBeforeNewOPCData may change through its reference before it is applied.
void TgVCLComponent::OPCNewData(TObject *Sender)
{
    auto *item = dynamic_cast<TgOPCItem *>(Sender);
    if (!item || item->PropertyName().isEmpty())
        return;
    const int index = FOPCItemManager->FindIndex(item);
    QVariant value = item->Data();
    // The handlers, and those the setter that takes the value reaches, may
    // free the item or this control: nothing more of either then.
    if (OnBeforeNewOPCData && !Outlives([&] { OnBeforeNewOPCData(this, index, value); }))
        return;
    // The handler may have removed the item from the manager; a lookup of -1 then ends the call
    // before the item is touched.
    if (FOPCItemManager->FindIndex(item) < 0)
        return;
    {
        // The local copy of the token keeps the flag readable after the control is freed. Incoming
        // sets FOPCIncomingActive for the duration of the write, and its destructor clears it only
        // when the control still stands, because otherwise the field is gone.
        const std::shared_ptr<const bool> alive = aliveToken_;
        struct Incoming {
            bool &f;
            const std::shared_ptr<const bool> &alive;
            Incoming(bool &v, const std::shared_ptr<const bool> &a) : f(v), alive(a) { f = true; }
            ~Incoming()
            {
                if (*alive)
                    f = false;
            }
        } incoming(FOPCIncomingActive, alive);
        // Only good-quality values are applied. A descendant gets the first chance through
        // OPCApplyIncomingValue, and otherwise the property is found by its full name from the top
        // of the control.
        if (item->GetQualityGood() && !OPCApplyIncomingValue(item->PropertyName(), value))
            SetPropertyByPath(this, QString(), value, item->PropertyName());
        // The control was freed by a setter or its handlers, so OnNewOPCData is not raised.
        if (!*alive)
            return;
    }
    if (OnNewOPCData)
        OnNewOPCData(this, index);
}

// Sends a changed property to every active item bound to it by name, ignoring case. The result is
// true when at least one item was given the value.
bool TgVCLComponent::OPCPropertyChanged(const QString &PropertyName, const QVariant &Value)
{
    // The first change reported while an incoming value is being written is taken as its echo. The
    // flag is cleared here, so only that one change is swallowed, and false is returned.
    if (FOPCIncomingActive) {
        FOPCIncomingActive = false; // the echo of an incoming value goes nowhere
        return false;
    }
    bool sent = false;
    for (int i = 0; i < FOPCItemManager->Count(); ++i) {
        TgOPCItem *item = FOPCItemManager->Item(i);
        // The item's questions and the server's echo may reach handlers that
        // free the item or this control: the sending ends there.
        bool active = false;
        // The item must still be found at index i after each call that can reach handlers. For
        // example, if item 2 is deleted during GetActive, FindIndex no longer gives 2 and the loop
        // ends with what was sent so far.
        if (!Outlives([&] { active = item->GetActive(); }) || FOPCItemManager->FindIndex(item) != i)
            return sent;
        if (active && item->PropertyName().compare(PropertyName, Qt::CaseInsensitive) == 0) {
            sent = true;
            if (!Outlives([&] { item->SetData(Value); }) || FOPCItemManager->FindIndex(item) != i)
                return sent;
        }
    }
    return sent;
}

void TgVCLComponent::DefineProperties(TFiler *Filer)
{
    // The item list is streamed as the "OPCItems" property, and the manager's DoWriteToStream
    // decides whether it is written.
    Filer->DefineProperty(
        QStringLiteral("OPCItems"), [this](TReader *r) { FOPCItemManager->ReadFromStream(r); },
        [this](TWriter *w) { FOPCItemManager->WriteToStream(w); }, FOPCItemManager->DoWriteToStream());
}

void TgVCLComponent::Lock()
{
    // The mutex is recursive, so the same thread may nest Lock calls, provided each one is matched
    // by an Unlock.
    if (!ComponentState().Contains(csDestroying))
        FDataCriticalSection.lock();
}

void TgVCLComponent::Unlock()
{
    if (!ComponentState().Contains(csDestroying))
        FDataCriticalSection.unlock();
}

// Traced cases: (300, 100) fires first after 300 ms and sets the first-message flag so the handler
// switches to 100. (0, 200) runs at 200 from the start. (0, 0) returns with FTimerActive still
// false. A negative first delay becomes 1 ms.
void TgVCLComponent::TimerStart(int FirstDelay, int Interval)
{
    if (FTimerActive)
        return;
    FTimerInterval = Interval;
    int first = 0;
    if (FirstDelay != 0) {
        first = FirstDelay;
        FTimerFirstMessage = true;
    } else if (Interval != 0) {
        first = Interval;
    } else {
        return;
    }
    FTimer->SetInterval(static_cast<unsigned>(std::max(first, 1)));
    FTimer->SetEnabled(true);
    FTimerActive = true;
}

void TgVCLComponent::TimerStop()
{
    // Clearing the first-message flag keeps a later start without a delay from switching its
    // interval on the first tick.
    FTimer->SetEnabled(false);
    FTimerActive = false;
    FTimerFirstMessage = false;
}

void TgVCLComponent::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // An unchanged rectangle returns before any resize, capture or repaint.
    if (ALeft == Left() && ATop == Top() && AWidth == Width() && AHeight == Height())
        return;
    if (!Outlives([&] { TgComponent::SetBounds(ALeft, ATop, AWidth, AHeight); }))
        return; // OnResize freed it
    // The transparent bitmap and the cached background are resized only for positive sizes. A
    // capture is requested after every real change, because the control now covers different
    // pixels.
    if (FTransparentBitmap && AWidth > 0 && AHeight > 0)
        FTransparentBitmap->SetSize(AWidth, AHeight);
    RequestTransparentCapture();
    if (AWidth > 0 && AHeight > 0 && CachedDrawing())
        GetBackGroundBitmap()->SetSize(AWidth, AHeight);
    BackGroundChange();
}

void TgVCLComponent::SetTransparent(bool Value)
{
    // Transparency is nothing more than the presence of FTransparentBitmap.
    if (Value == Transparent())
        return;
    TControlStyle style = ControlStyle();
    if (Value) {
        // The bitmap is at least 1×1, even for a control that has no size yet.
        FTransparentBitmap = std::make_unique<TBitmap>(std::max(1, Width()), std::max(1, Height()));
        style.Include(csParentBackground);
        SetControlStyle(style);
        RequestTransparentCapture();
    } else {
        FTransparentBitmap.reset();
        // Dropping a pending capture keeps DrawBackGround from trying to capture into a bitmap
        // that no longer exists.
        FNeedsTransparentCapture = false;
        style.Exclude(csParentBackground);
        SetControlStyle(style);
    }
    BackGroundChange();
}

void TgVCLComponent::RequestTransparentCapture()
{
    // A capture that is already pending is not requested twice. BackGroundChange makes sure a
    // paint follows, which is where the capture happens.
    if (!Transparent() || FNeedsTransparentCapture)
        return;
    FNeedsTransparentCapture = true;
    BackGroundChange();
}

void TgVCLComponent::RepaintAll()
{
    TgComponent::RepaintAll();
    RequestTransparentCapture();
}

void TgVCLComponent::WndProc(TMessage &Message)
{
    switch (Message.Msg) {
    // Answered here without the base, so only KeepsEnterAndEscape decides the dialog code.
    case WM_GETDLGCODE: Message.Result = KeepsEnterAndEscape() ? long{DLGC_WANTALLKEYS} : 0L; return;
    case CM_WANTSPECIALKEY: {
        // The base answer comes first, and IsWantedKey may then change it through an int copy,
        // which is written back.
        TgComponent::WndProc(Message);
        Word key = static_cast<Word>(Message.WParam);
        int result = static_cast<int>(Message.Result);
        IsWantedKey(key, result);
        Message.Result = result;
        return;
    }
    default: TgComponent::WndProc(Message); return;
    }
}

void TgVCLComponent::DrawBackGround(TCanvas *Canvas, TColor Color)
{
    // When gPaintToDC paints transparently onto a foreign device, no background is drawn at all,
    // so the device's own content shows through.
    if (FPaintDCTransparent) {
        FBackGroundChanged = false;
        return;
    }
    if (!Transparent()) {
        TgComponent::DrawBackGround(Canvas, Color);
        return;
    }
    // A pending capture is tried before drawing. If it fails, the bitmap holds the background
    // colour and the flag stays set for the next paint.
    if (FNeedsTransparentCapture)
        CaptureTransparentBackground();
    FBackGroundChanged = false;
    Canvas->Draw(0, 0, FTransparentBitmap.get());
}

void TgVCLComponent::CaptureTransparentBackground()
{
    // Taken from the control's own window while it paints there, when this
    // paint renews the whole control (its corners, five pixels in): by then
    // the parent and the siblings below have been painted under it. Anything
    // else leaves the colour standing in and a later paint tries again.
    const int w = Width(), h = Height();
    // For a 100×50 control the points checked are (5,5), (95,5), (5,45) and (95,45). A zero width
    // or height makes the capture fail at once.
    bool seen = w > 0 && h > 0;
    for (TPoint p : {TPoint(5, 5), TPoint(w - 5, 5), TPoint(5, h - 5), TPoint(w - 5, h - 5)})
        seen = seen && WindowPtVisible(this, p);
    const QImage under = seen ? WindowPixels(this, TRect(0, 0, w, h)) : QImage();
    if (under.isNull()) {
        TCanvas *c = FTransparentBitmap->Canvas();
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(BackGroundColor());
        c->FillRect(TRect(0, 0, w, h));
        return;
    }
    // Only a successful read clears the pending flag.
    FTransparentBitmap->SetImage(under);
    FNeedsTransparentCapture = false;
}

void TgVCLComponent::gPaintToDC(int X, int Y, bool Transparent, QPainter *DC)
{
    // A null device does nothing; save and restore keep the clip from leaking into the caller's
    // painter.
    if (!DC)
        return;
    DC->save();
    DC->setClipRect(QRect(X, Y, Width(), Height()), Qt::IntersectClip);
    FPaintDCTransparent = Transparent;
    const bool cached = CachedDrawing();
    TCanvas canvas;
    // A handler the paint raises may free this control: nothing more of it
    // is touched then.
    bool lived = true;
    try {
        Lock();
        // Unlocked holds lived by reference, so a control freed during the paint is not unlocked.
        // An exception leaves lived true, and the unlock still runs.
        struct Unlocked {
            TgVCLComponent *c;
            const bool &lived;
            ~Unlocked()
            {
                if (lived)
                    c->Unlock();
            }
        } unlock{this, lived};
        canvas.Attach(DC, TPoint(X, Y), TRect(0, 0, Width(), Height()));
        // Cached drawing is switched off for the paint and restored afterwards, but only when the
        // control outlived it.
        SetCachedDrawing(false);
        lived = Outlives([&] { PaintToCanvas(&canvas); });
    } catch (const Exception &) {
        // a failed paint leaves the device as far as it got
    }
    // The canvas is detached in every case, since it is local and attached to the caller's device.
    canvas.Detach();
    // For a freed control only the device is restored; no member is written.
    if (!lived) {
        DC->restore();
        return;
    }
    SetCachedDrawing(cached);
    FPaintDCTransparent = false;
    DC->restore();
}

QImage TgVCLComponent::Picture()
{
    // The picture is painted into a bitmap of the control's current size, after CheckPictureSize.
    CheckPictureSize();
    TBitmap bmp(Width(), Height());
    PaintToCanvas(bmp.Canvas());
    return bmp.Image();
}

namespace {

void CheckJpeg(int Compression)
{
    // Valid range 1 to 100; the check happens before anything is drawn.
    if (Compression < 1 || Compression > 100)
        throw Exception(QStringLiteral("Compression must be in the range of 1-100"));
}

void CheckPng(int Compression)
{
    // Valid range 0 to 9.
    if (Compression < 0 || Compression > 9)
        throw Exception(QStringLiteral("Compression must be in the range of 0-9"));
}

// Lock for the scope, unless the control went meanwhile.
struct Locked {
    TgVCLComponent *c;
    bool held = true;
    // The lock is taken on construction and released on scope exit, including when a range check
    // throws.
    explicit Locked(TgVCLComponent *x) : c(x) { c->Lock(); }
    ~Locked()
    {
        if (held)
            c->Unlock();
    }
    // Runs Call, which may reach a handler that frees the control
    // (TControl::Outlives); the lock goes with a control that went.
    template <class F>
    bool Outlives(F &&Call)
    {
        // held turns false when the control is freed, so the destructor does not unlock a gone
        // control.
        held = c->Outlives(std::forward<F>(Call));
        return held;
    }
};

} // namespace

// A handler the paint raises may free this control: what would have been
// made of the picture is not made then, and nothing more of the control is
// touched.

void TgVCLComponent::SaveImageToJPEG(const QString &FileName, int Compression, bool Progressive)
{
    // Encoding and writing happen only when the control outlived the paint. This path takes no
    // lock, unlike GetBytesJPEG.
    CheckJpeg(Compression);
    QImage picture;
    if (Outlives([&] { picture = Picture(); }))
        SaveBytesAtomically(FileName, EncodeJPEG(picture, Compression, Progressive));
}

void TgVCLComponent::SaveImageToPNG(const QString &FileName, int Compression)
{
    CheckPng(Compression);
    QImage picture;
    if (Outlives([&] { picture = Picture(); }))
        SaveBytesAtomically(FileName, EncodePNG(picture, Compression));
}

void TgVCLComponent::PaintToMetafile(TMetafile *Metafile, const QString &Description)
{
    // The metafile takes the control's size before the canvas is opened on it.
    Metafile->SetSize(Width(), Height());
    TMetafileCanvas canvas(Metafile, QStringLiteral("Tarvex"), Description);
    PaintToCanvas(&canvas);
}

void TgVCLComponent::SaveImageToMetaFile(const QString &FileName)
{
    // The file is saved only when the control outlived the paint, and it carries an empty
    // description.
    CheckPictureSize();
    TMetafile metafile;
    if (Outlives([&] { PaintToMetafile(&metafile, QString()); }))
        metafile.SaveToFile(FileName);
}

QByteArray TgVCLComponent::GetBytesJPEG(int Compression, bool Progressive)
{
    // The lock covers the range check, the paint and the encoding; a freed control gives empty
    // bytes.
    Locked lock(this);
    CheckJpeg(Compression);
    QImage picture;
    if (!lock.Outlives([&] { picture = Picture(); }))
        return {};
    // Unlike SaveImageToJPEG, this encoding asks for jpBestSpeed.
    return EncodeJPEG(picture, Compression, Progressive, jpBestSpeed);
}

TJPEGImage *TgVCLComponent::CreateJPEGImage(int Compression, bool Progressive)
{
    Locked lock(this);
    CheckJpeg(Compression);
    QImage picture;
    if (!lock.Outlives([&] { picture = Picture(); }))
        return nullptr;
    // The caller owns the returned picture; nullptr means the control was freed during the paint.
    auto *jpeg = new TJPEGImage;
    jpeg->CompressionQuality = Compression;
    jpeg->ProgressiveEncoding = Progressive;
    jpeg->SetImage(picture);
    jpeg->Compress();
    return jpeg;
}

QByteArray TgVCLComponent::GetBytesPNG(int Compression)
{
    Locked lock(this);
    CheckPng(Compression);
    QImage picture;
    if (!lock.Outlives([&] { picture = Picture(); }))
        return {};
    // Empty bytes are returned when the control was freed.
    return EncodePNG(picture, Compression);
}

namespace {

// SetPropertyByPath; true once the property was found and set (full names
// are unique).
bool SetOnePropertyByPath(TObject *Instance, const QString &Path, const QVariant &Value, const QString &PropertyName)
{
    // Walks the writable properties in order. Class-typed ones are searched recursively with the
    // name built so far as their path, so "Color" under "Font" is matched as "Font.Color".
    for (const TPropInfo &p : GetPropList(Instance)) {
        if (!p.Writable)
            continue;
        // An empty or blank path means a top-level name, with no leading dot.
        const QString full = Path.trimmed().isEmpty() ? p.Name : Path + u'.' + p.Name;
        if (p.Kind == tkClass) {
            if (auto *sub = dynamic_cast<TPersistent *>(GetObjectProp(Instance, p));
                sub && SetOnePropertyByPath(sub, full, Value, PropertyName))
                return true;
            continue;
        }
        // Names are compared ignoring case, so "font.color" matches "Font.Color".
        if (full.compare(PropertyName, Qt::CaseInsensitive) != 0)
            continue;
        QString text = Value.toString();
        if (p.IsOrdinal()) {
            if (p.Kind == tkEnumeration) {
                // For an enumeration, "True" becomes 1 and "False" becomes 0. On a 0..1 range any
                // other text, including an empty one, becomes 1, and only "0" stays 0.
                if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                    text = QStringLiteral("1");
                else if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                    text = QStringLiteral("0");
                if (p.MinValue == 0 && p.MaxValue == 1 && text != QLatin1String("0"))
                    text = QStringLiteral("1");
            }
            SetOrdProp(Instance, p, StrToInt64(text));
        } else if (p.Kind == tkFloat) {
            SetFloatProp(Instance, p, StrToFloat(text));
        } else if (p.IsString()) {
            SetStrProp(Instance, p, text);
        }
        // A matching name of any other kind also ends the search, with nothing set.
        return true;
    }
    return false;
}

} // namespace

void SetPropertyByPath(TObject *Instance, const QString &Path, const QVariant &Value, const QString &PropertyName)
{
    // The found/not-found result is dropped, so an unknown name does nothing.
    SetOnePropertyByPath(Instance, Path, Value, PropertyName);
}

// -- themes -------------------------------------------------------------------

namespace {

// The two theme folders: the machine's values, replaced by the user's
// non-empty ones; a non-empty path ends in a separator.
void ReadThemePaths(QString &VendorPath, QString &UserPath)
{
    const QString key = QStringLiteral("SOFTWARE\\Tarvex\\Themes");
    // The machine's key is read first and its values are always taken, even empty ones. The user's
    // key then overrides only with non-empty values. Example: machine "C:/T", user "" gives vendor
    // "C:/T/".
    for (TRootKey root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        TRegistry reg(root);
        if (!reg.OpenKeyReadOnly(key))
            continue;
        const QString vendor = reg.ReadString(QStringLiteral("Tarvex Defined Theme Path")).trimmed();
        const QString user = reg.ReadString(QStringLiteral("User Defined Theme Path")).trimmed();
        if (root == HKEY_LOCAL_MACHINE || !vendor.isEmpty())
            VendorPath = vendor;
        if (root == HKEY_LOCAL_MACHINE || !user.isEmpty())
            UserPath = user;
    }
    for (QString *p : {&VendorPath, &UserPath})
        if (!p->isEmpty() && !p->endsWith(u'/'))
            *p += u'/';
}

} // namespace

void TgVCLComponent::LoadThemes()
{
    QString vendor, user;
    ReadThemePaths(vendor, user);
    // Both files are read whole before the catalogue takes them: a damaged
    // one, like a registry error, leaves it as it was.
    std::vector<Category> read;
    // A missing file is skipped. If both are missing, the catalogue ends up empty.
    const QString vendorFile = vendor + ClassName() + QStringLiteral(".xml");
    if (QFile::exists(vendorFile))
        LoadSchemeFile(vendorFile, false, read);
    const QString userFile = user + ClassName() + QStringLiteral("User.xml");
    if (QFile::exists(userFile))
        LoadSchemeFile(userFile, true, read);
    FThemeCategoryList = std::move(read);
}

// The vendor file is read before the user file, so within a category the vendor schemes come
// first.
void TgVCLComponent::LoadSchemeFile(const QString &FileName, bool User, std::vector<Category> &Into)
{
    TgXMLMemoryStream s;
    s.LoadFromFile(FileName);
    TgSchemeFileReader file(TextFileToString(s.Bytes(), FileName));
    file.GoTo(QStringLiteral("SchemeTypes"), true);
    while (file.NextIs(QStringLiteral("SchemeType"))) {
        file.Take(QStringLiteral("SchemeType"));
        const QString categoryName = file.Element(QStringLiteral("Name"));
        Category *category = nullptr;
        // Categories are merged by name, ignoring case, so a user scheme of category "Dark" joins
        // the vendor's "dark".
        for (Category &c : Into)
            if (c.name.compare(categoryName, Qt::CaseInsensitive) == 0)
                category = &c;
        if (!category) {
            Into.push_back({categoryName, {}});
            category = &Into.back();
        }
        while (file.NextIs(QStringLiteral("Scheme"))) {
            file.Take(QStringLiteral("Scheme"));
            Scheme scheme;
            scheme.name = file.Element(QStringLiteral("Name"));
            scheme.user = User;
            file.GoTo(QStringLiteral("Properties"));
            // Each property leaf up to the end tag becomes one line of the form "tag = value",
            // which ApplyScheme splits again at the first "=".
            while (!file.NextIs(QStringLiteral("/Properties"))) {
                QString value;
                const QString tag = file.TakeProperty(value);
                scheme.lines << tag + QStringLiteral(" = ") + value;
            }
            file.Take(QStringLiteral("/Properties"));
            file.Take(QStringLiteral("/Scheme"));
            category->schemes.push_back(std::move(scheme));
        }
        file.Take(QStringLiteral("/SchemeType"));
    }
    file.Take(QStringLiteral("/SchemeTypes"));
}

const TgVCLComponent::Category &TgVCLComponent::CategoryAt(int Index) const
{
    // Out-of-range indices raise EListError, and the message carries the index.
    if (Index < 0 || Index >= GetThemeCategoryCount())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return FThemeCategoryList[static_cast<size_t>(Index)];
}

const TgVCLComponent::Scheme &TgVCLComponent::SchemeAt(int CategoryIndex, int SchemeIndex) const
{
    const Category &c = CategoryAt(CategoryIndex);
    if (SchemeIndex < 0 || SchemeIndex >= static_cast<int>(c.schemes.size()))
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(SchemeIndex));
    return c.schemes[static_cast<size_t>(SchemeIndex)];
}

QString TgVCLComponent::GetThemeCategoryName(int CategoryIndex) const
{
    return CategoryAt(CategoryIndex).name;
}

int TgVCLComponent::GetThemeCategorySchemeCount(int CategoryIndex) const
{
    return static_cast<int>(CategoryAt(CategoryIndex).schemes.size());
}

QString TgVCLComponent::GetThemeCategorySchemeName(int CategoryIndex, int SchemeIndex) const
{
    return SchemeAt(CategoryIndex, SchemeIndex).name;
}

bool TgVCLComponent::GetThemeCategorySchemeIsUser(int CategoryIndex, int SchemeIndex) const
{
    return SchemeAt(CategoryIndex, SchemeIndex).user;
}

void TgVCLComponent::ApplyScheme(int CategoryIndex, int SchemeIndex)
{
    // The lines are copied, so the loop does not depend on the catalogue of a control that a
    // setter might free.
    const QStringList lines = SchemeAt(CategoryIndex, SchemeIndex).lines;
    for (const QString &line : lines) {
        const int eq = static_cast<int>(line.indexOf(u'='));
        // A line with no "=", or with a blank name, is skipped. For "Color = 255" the name is
        // "Color" and the value is "255".
        const QString name = eq < 0 ? QString() : line.left(eq).trimmed();
        if (name.isEmpty())
            continue;
        // A setter may reach a handler that frees this control.
        if (!Outlives([&] { SetPropertyByPath(this, QString(), line.mid(eq + 2), name); })) // the blank after "=" is dropped
            return;
    }
}
