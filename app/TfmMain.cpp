/*
 * Builds the editor's main window and serves as the user-interface side of the connection logic.
 * The constructor shows a splash, builds the menu from the kMenu table, lays out the controls and
 * the start pages, then creates LMainLink with its HID controller and finishes in FormCreate. The
 * remaining pages are made by MakeAllPages, which the first paint queues or a FindControl miss
 * forces, unless makePagesAtOnce builds them all at once. Controls are found by upper-case name
 * through byName. Many host methods forward to dialogs, fmNetwork, fmProcess or fmInformation and
 * skip the forwarding when that window does not exist.
 */
#include "TfmMain.h"

#include <cstdio>

#include "Artwork.h"

#include "MainDialogs.h"

#include "Label.h"
#include "Application.h"
#include "FileDialogs.h"
#include "HandlerGuard.h"
#include "MainLayout.h"
#include "SmSplashScreen.h"
#include "SplashLayout.h"
#include "StatusBar.h"
#include "EditorCurves.h"
#include "EditorPage.h"
#include "EditorPages.h"
#include "LMainLink.h"
#include "LMainLinkHid.h"
#include "Menus.h"
#include "MessageWindow.h"
#include "Panel.h"
#include "SharedConstants.h"
#include "SkBmpButton.h"
#include "SkGroupBox.h"
#include "SmProgressBar.h"
#include "TfmExit.h"
#include "TfmInformation.h"
#include "TfmNetwork.h"
#include "TfmProcess.h"
#include "gXYPlot.h"

#include <QMenuBar>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWidget>

#include <arpa/inet.h>

#include <limits>

// Set by the constructor and cleared by the destructor only while it still names this window, so
// another window's pointer is never cleared.
TfmMain *fmMain = nullptr;
ConnectOption TfmMain::connectOption;
// When true, every page is built in the constructor; otherwise only the pages whose OnStartPage is
// true are built there, and the rest wait for MakeAllPages.
bool TfmMain::makePagesAtOnce = false;

namespace {

constexpr int kClientWidth = 1108;
constexpr int kClientHeight = 668;

QString Q(const std::string &s) { return QString::fromStdString(s); }

// The menu in layout order: parent (nullptr for the bar), name, caption key
// ("" keeps the layout caption), shown.
struct MenuRow {
    // Pointers to TfmMain members, so one table both builds the items and later re-translates
    // their captions.
    TMenuItem *TfmMain::*item;
    TMenuItem *TfmMain::*parent;
    const char *name;
    const char *sid;
    const char *layoutCaption;
    bool visible;
};

// A child's row must follow its parent's, because BuildMenu adds each item to the member that its
// parent row filled earlier, or to the bar when the parent is nullptr.
const MenuRow kMenu[] = {
    {&TfmMain::File, nullptr, "File", "SID_FILE", "File", true},
    {&TfmMain::Open, &TfmMain::File, "Open", "SID_OPEN", "Open", true},
    {&TfmMain::Save, &TfmMain::File, "Save", "SID_SAVE", "Save", true},
    {&TfmMain::Upload, &TfmMain::File, "Upload", "SID_UPLOAD", "Upload", true},
    {&TfmMain::Download, &TfmMain::File, "Download", "SID_DOWNLOAD", "Download", true},
    {&TfmMain::FactoryDefault, &TfmMain::File, "FactoryDefault", "SID_RETRUN_FACTORY", "Factory Default", false},
    {&TfmMain::Exit, &TfmMain::File, "Exit", "SID_EXIT", "Exit", true},
    {&TfmMain::Link, nullptr, "Link", "SID_LINK", "Link", true},
    {&TfmMain::Copy, nullptr, "Copy", "SID_COPY", "Copy", true},
    {&TfmMain::Lock, nullptr, "Lock", "SID_LOCK", "Lock", true},
    {&TfmMain::SettingID, nullptr, "SettingID", "SID_SET_ID", "Setting ID", false},
    // Shown by FormCreate.
    {&TfmMain::NetworkSetup, nullptr, "NetworkSetup", "SID_SET_NETWORK", "Network Setup", false},
    {&TfmMain::TestTone, nullptr, "TestTone", "SID_TEST_TONE", "Test Tone", true},
    {&TfmMain::ChNameList, nullptr, "ChNameList", "SID_CH_NAME_LIST", "Channel Name", true},
    {&TfmMain::LanguageSel, nullptr, "LanguageSel", "SID_LANGUAGE", "Language", true},
    {&TfmMain::ChineseSimplified, &TfmMain::LanguageSel, "ChineseSimplified", "SID_CHINESE_SIMPLIFIED", "简体中文", true},
    {&TfmMain::ChineseTraditional, &TfmMain::LanguageSel, "ChineseTraditional", "SID_CHINESE_TRODITIONAL", "繁體中文",
     false},
    {&TfmMain::English, &TfmMain::LanguageSel, "English", "SID_ENGLISH", "English", true},
    {&TfmMain::Help, nullptr, "Help", "SID_HELP", "Help", true},
    {&TfmMain::Rs232Code, &TfmMain::Help, "Rs232Code", "SID_RS232_CODE", "RS232 Code", true},
    {&TfmMain::MemoShow, &TfmMain::Help, "MemoShow", "", "Memo Show", false},
    {&TfmMain::HidData, &TfmMain::Help, "HidData", "", "HidData", false},
    {&TfmMain::LockSetup, &TfmMain::Help, "LockSetup", "SID_LOCK_SETUP", "Lock Setup", false},
    {&TfmMain::BlockDiagram, nullptr, "BlockDiagram", "SID_BLOCK", "Block Diagram", false},
    {&TfmMain::Connect, nullptr, "Connect", "SID_CONNECT", "Connect", false},
    {&TfmMain::Connected, &TfmMain::Connect, "Connected", "", "Connect", true},
    {&TfmMain::ConnectHelp, &TfmMain::Connect, "ConnectHelp", "SID_CONNECT_HELP", "Connect Help", false},
    {&TfmMain::About, nullptr, "About", "SID_ABOUT", "About", true},
};

// Packs dotted IPv4 text with the first octet in the high byte (0 when not an address).
uint32_t PackAddress(const std::string &text)
{
    in_addr a{};
    return inet_pton(AF_INET, text.c_str(), &a) == 1 ? ntohl(a.s_addr) : 0;
}

} // namespace

TfmMain::TfmMain(TComponent *AOwner) : TForm(AOwner, CreateNew)
{
    fmMain = this;
    SetName("fmMain");
    // Both tables are read from Qt resource files; TranslateQ picks one by the language field.
    englishTable = LanguageTable::FromFile(":/lang/English.txt");
    chineseTable = LanguageTable::FromFile(":/lang/ChineseGB.txt");
    // The splash shows while the window is being built and goes on its first show.
    asScreen = new TSmSplashScreen(this);
    asScreen->SetName("asScreen");
    asScreen->BeginLoading();
    LoadProgramSplashLayout(asScreen);
    asScreen->EndLoading();
    Application->ProcessPendingNonInput();
    BuildMenu();
    BuildControls();
    SetPosition(poScreenCenter);
    OnClose = [this](TObject *, TCloseAction &Action) { FormClose(Action); };
    // The link must exist before FormCreate, which sets its device id and starts its connect
    // timer.
    mainLink = std::make_unique<LMainLink>(this, &factory);
    // The HID controller is part of the window; its first enumeration runs
    // from the event loop, before the start timer's scan.
    linkHid = std::make_unique<LMainLinkHid>(*mainLink, factory, this);
    FormCreate();
    // Later means some pages still wait for MakeAllPages. With makePagesAtOnce they were all built
    // above, so none are pending.
    pagesState = makePagesAtOnce ? PagesState::All : PagesState::Later;
}

TfmMain::~TfmMain()
{
    // The connection logic calls back into this window and its dialogs: it goes
    // first, its HID side before it.
    linkHid.reset();
    mainLink.reset();
    dialogs.reset();
    if (fmMain == this)
        fmMain = nullptr;
}

void TfmMain::BuildMenu()
{
    MainMenu = new TMainMenu(this);
    MainMenu->SetName("MainMenu");
    for (const MenuRow &r : kMenu) {
        TMenuItem *item = new TMenuItem(this);
        item->SetName(r.name);
        item->SetCaption(QString::fromUtf8(r.layoutCaption));
        item->SetVisible(r.visible);
        (r.parent ? this->*r.parent : MainMenu->Items())->Add(item);
        // The member is filled right after Add, so rows further down can name it as their parent.
        this->*r.item = item;
    }
    English->SetChecked(true);
    Open->OnClick = [this](TObject *) { mainLink->OpenClick(); };
    Save->OnClick = [this](TObject *) { mainLink->SaveClick(); };
    Upload->OnClick = [this](TObject *) { mainLink->UploadClick(); };
    Download->OnClick = [this](TObject *) { mainLink->DownloadClick(); };
    FactoryDefault->OnClick = [this](TObject *) { mainLink->FactoryDefaultClick(); };
    Exit->OnClick = [this](TObject *) { ExitClick(); };
    Connected->OnClick = [this](TObject *) { mainLink->ConnectedClick(); };
    ChineseSimplified->OnClick = [this](TObject *) { LanguageClick(ChineseSimplified); };
    English->OnClick = [this](TObject *) { LanguageClick(English); };
    ChineseSimplified->SetTag(0);
    ChineseTraditional->SetTag(1);
    English->SetTag(2);
    // SettingID, BlockDiagram and ConnectHelp do nothing; the dialogs of the
    // other items are not part of this window.
    SetMenu(MainMenu);
}

void TfmMain::BuildControls()
{
    SetColor(TColor(0x303030));
    SetClientWidth(kClientWidth);
    SetClientHeight(kClientHeight);
    MainLayout::Build(*this, this);
    pages = CreateEditorPages(*this);
    pageMade.assign(pages.size(), false);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!makePagesAtOnce && !pages[i]->OnStartPage())
            continue;
        // Build appends its components after index first, so the controls among them are exactly
        // the ones this page added. They are kept so MakeAllPages can raise them later.
        const int first = ComponentCount();
        pages[i]->Build(this);
        pageMade[i] = true;
        for (int c = first; c < ComponentCount(); ++c)
            if (auto *control = dynamic_cast<TControl *>(Components(c)))
                startControls.push_back(control);
    }

    auto find = [this](const char *name) { return FindControl(QString::fromLatin1(name)); };
    skbMenuLink = static_cast<TSkBmpButton *>(find("skbMenuLink"));
    skbMenuLink->OnClick = [this](TObject *) { mainLink->skbMenuLinkClick(); };
    // The preset area's buttons open the store and recall lists.
    find("bStore")->OnClick = [this](TObject *) {
        // The store and recall lists exist only after CreateDialogs, so a click before that does
        // nothing.
        if (dialogs)
            dialogs->ShowStorePresets();
    };
    find("bRecall")->OnClick = [this](TObject *) {
        if (dialogs)
            dialogs->ShowRecallPresets();
    };
    skgPreset = static_cast<TSkGroupBox *>(find("skgPreset"));
    lbPstNum = static_cast<TLabel *>(find("lbPstNum"));
    lbPstName = static_cast<TLabel *>(find("lbPstName"));
    lbConInterface = static_cast<TLabel *>(find("lbConInterface"));
    lbShowIdNumber = static_cast<TLabel *>(find("lbShowIdNumber"));
    lbShowIp = static_cast<TLabel *>(find("lbShowIp"));
    lbStatus = static_cast<TLabel *>(find("lbStatus"));
    lbStatus->SetVisible(false);
    ipComp = static_cast<TgXYPlot *>(find("ipComp"));
    ipLimit = static_cast<TgXYPlot *>(find("ipLimit"));
    ipGate = static_cast<TgXYPlot *>(find("ipGate"));
}

TControl *TfmMain::FindControl(const QString &Name) const
{
    // Names are matched without regard to case: RegisterControl keys by the upper-case name, so
    // "skgMain" and "SKGMAIN" find the same control.
    const QString key = Name.toUpper();
    if (TControl *c = byName.value(key, nullptr))
        return c;
    // A miss while pages are still pending builds all of them and looks once more; after that a
    // miss is final and returns nullptr.
    if (pagesState != PagesState::Later)
        return nullptr;
    // The lookup is const, but building pages changes the window, hence the cast.
    const_cast<TfmMain *>(this)->MakeAllPages();
    return byName.value(key, nullptr);
}

const std::vector<std::unique_ptr<EditorPage>> &TfmMain::Pages()
{
    // Callers of Pages always see every page built.
    MakeAllPages();
    return pages;
}

void TfmMain::MakeAllPages()
{
    if (pagesState != PagesState::Later)
        return;
    pagesState = PagesState::All; // lookups while they are made look no further
    for (size_t i = 0; i < pages.size(); ++i)
        if (!pageMade[i]) {
            pages[i]->Build(this);
            pageMade[i] = true;
        }
    // The start page's controls were made first; made at once they would
    // have come last: above the other pages' controls in the same frames,
    // and after them in the tab order.
    for (TControl *c : startControls) {
        c->BringToFront();
        if (auto *w = dynamic_cast<TWinControl *>(c))
            w->SetTabOrder(std::numeric_limits<int>::max());
    }
    startControls.clear();
    // The late pages get what the start pages got in FormCreate: sizing for the current window,
    // captions in the current language and a refresh, then seeded plots and painted pictures.
    FormResize();
    ApplyLanguage();
    // isBuildingPages is set only around the refresh, as in FormCreate.
    isBuildingPages = true;
    RefreshAllPages();
    isBuildingPages = false;
    SeedTransferPlots(); // the refresh drew their pages' curves: seeded after it, as at start
    Artwork::PaintControls(*this);
    Artwork::SharePictures(*this);
}

void TfmMain::Paint()
{
    TForm::Paint();
    // Only the first paint while pages are pending queues the build; madeSent keeps later paints
    // from queueing more.
    if (pagesState == PagesState::Later && !madeSent) {
        madeSent = true;
        // A zero-delay timer runs once the event loop turns, after the current paint, so the start
        // page is drawn before the rest are made. Because the timer is tied to the widget, it is
        // dropped if the widget goes first.
        QTimer::singleShot(0, Widget(), [this] { GuardHandler("timer", Name(), [this] { MakeAllPages(); }); });
    }
}

void TfmMain::RegisterControl(TControl *Control)
{
    // Keys are upper-case to match FindControl's case-free lookup.
    byName.insert(Control->Name().toUpper(), Control);
}

LUnitControl &TfmMain::Model() { return mainLink->Model(); }

void TfmMain::GrantExtraResend() { mainLink->GrantExtraResend(); }

bool TfmMain::IsUpdatingControls() const { return mainLink->IsUpdatingControls(); }
void TfmMain::SetUpdatingControls(bool On) { mainLink->SetUpdatingControls(On); }

void TfmMain::SendCommand(const LCmd &Cmd, bool Append) { mainLink->SendCommand(Cmd, Append); }

uint8_t TfmMain::DeviceId() const { return mainLink->GetDeviceId(); }

void TfmMain::ShowEqReset(int Target)
{
    if (dialogs)
        dialogs->ShowEqReset(Target);
}

EditorCurves &TfmMain::Curves()
{
    // Made on first use and kept for the window's life.
    if (!curves)
        curves = std::make_unique<EditorCurves>(*this);
    return *curves;
}

void TfmMain::Resize()
{
    // Outlives runs the base resize, which fires OnResize; the layout is stretched only when the
    // window survived it.
    if (Outlives([this] { TForm::Resize(); })) // OnResize may free the window
        FormResize();
}

void TfmMain::FormResize()
{
    // Resize events during construction, before the pages exist, are ignored.
    if (pages.empty())
        return; // still being built
    const int width = Width(), height = Height();
    // The base is 1118 x 720, the size FormCreate gives. At 1300 x 800 the stretch is dw 182 and
    // dh 80. At 1000 x 720, dw is -118, so auto-scroll turns on and the width flag passed to
    // Stretch is false.
    const int dh = height - 720, dw = width - 1118;
    // Below the base the pages keep their size and the window scrolls; a
    // direction below the base keeps the positions of its last stretch.
    SetAutoScroll(width < 1118 || height < 720);
    // The pitch keeps the last non-negative height stretch: shrinking to height 700 (dh -20)
    // leaves it as it was.
    if (dh >= 0)
        matrixRowPitch = dh;
    // A missing control ends the resize where it stands.
    bool whole = MainLayout::Stretch(*this, dw, dh, dh >= 0, dw >= 0);
    // Once one stretch fails, whole stays false and the && skips the stretch of every later page.
    ForMadePages([&](EditorPage &page) { whole = whole && page.Stretch(dw, dh, dh >= 0, dw >= 0); });
    // After a full stretch skgMain is hidden and shown again; a partial one leaves it alone.
    if (!whole)
        return;
    if (TControl *main = FindControl("skgMain")) {
        main->SetVisible(false);
        main->SetVisible(true);
    }
}

void TfmMain::SeedTransferPlots()
{
    // Each row is an (x, y) point; the same curve and marker go to both ipComp and ipLimit.
    const double comp[][2] = {{20, 20}, {-10, -10}, {-10, -10}, {-100, -100}};
    const double gate[][2] = {{20, 20}, {-90, -90}, {-90, -100}};
    auto seed = [](TgXYPlot *Plot, int Channel, const double (*Points)[2], int Count) {
        TgXYPlotChannel *c = Plot->GetChannel(Channel);
        // Old points are deleted first, since the plots are seeded both in FormCreate and again in
        // MakeAllPages.
        c->DeletePoints(c->Count());
        for (int i = 0; i < Count; ++i)
            c->AddXY(Points[i][0], Points[i][1]);
    };
    const double compMarker[][2] = {{19.8, 20.4}}, gateMarker[][2] = {{-89.8, -90.4}};
    for (TgXYPlot *plot : {ipComp, ipLimit}) {
        seed(plot, 0, comp, 4);
        seed(plot, 1, compMarker, 1);
    }
    seed(ipGate, 0, gate, 3);
    seed(ipGate, 1, gateMarker, 1);
}

void TfmMain::FormCreate()
{
    SetCaption(QString("%1 %2").arg(SharedConstants::kTitle, SharedConstants::kVersion));
    mainLink->SetDeviceId(1);
    currentPage = 14;
    gatePlotChannel = 0;
    compPlotChannel = 4;
    limitPlotChannel = 4;
    matrixRowPitch = 0;
    language = "English";
    ChineseSimplified->SetChecked(false);
    ChineseTraditional->SetChecked(false);
    English->SetChecked(true);
    // At the base size FormResize sees dw and dh of 0, so the layout starts unstretched.
    SetBounds(Left(), Top(), 1118, 720);
    FormResize();
    ApplyLanguage();
    isBuildingPages = true;
    RefreshAllPages();
    isBuildingPages = false;
    // The Gain page is the start page.
    for (const char *front : {"skgFftGain", "skgParamGain"})
        if (TControl *c = FindControl(QString::fromLatin1(front)))
            c->BringToFront();
    mainLink->StartConnectTimer();
    SeedTransferPlots();
    // The network device: the default address, or the one address of the test option.
    const std::string address =
        connectOption.given ? connectOption.host : std::string(SharedConstants::kDefaultDeviceAddress);
    // When connectOption.given is set, its host and port replace both defaults together.
    const uint16_t port = connectOption.given ? connectOption.port : SharedConstants::kDevicePort;
    factory.SetNetAddress(address, port);
    // factory.SetNetAddress gets the text form and deviceAddress keeps the packed one, which is 0
    // for text that is not dotted IPv4.
    deviceAddress = PackAddress(address);
    NetworkSetup->SetVisible(true);
    MainMenu->Rebuild();
    // The buttons' and sliders' pictures, drawn once and shared; the last
    // step, so that a missing name ends the window's set-up here.
    Artwork::PaintControls(*this);
    Artwork::SharePictures(*this);
}

void TfmMain::FormClose(TCloseAction &Action)
{
    // The exit window is shown on every close request and is hidden again only when the close is
    // allowed.
    if (fmExit)
        fmExit->Show();
    // Only a mayClose equal to 1 lets the window close; any other value keeps it open with caNone.
    if (mayClose != 1) {
        Action = caNone;
        return;
    }
    Action = caHide;
    if (fmExit)
        fmExit->Hide();
    // The link is closed only on an allowed close, after the window is set to hide.
    mainLink->CloseLink();
}

void TfmMain::ExitClick()
{
    if (fmExit)
        fmExit->ShowModal();
}

void TfmMain::LanguageClick(TMenuItem *Item)
{
    // ChineseTraditional has no handler, so only these two items reach here.
    SetLanguage(Item == English ? "English" : "ChineseGB");
}

void TfmMain::SetLanguage(const QString &Name)
{
    // Any name other than "ChineseGB" falls back to English, so the two menu checks always match
    // one of the two tables.
    language = Name == "ChineseGB" ? "ChineseGB" : "English";
    ChineseSimplified->SetChecked(language == "ChineseGB");
    English->SetChecked(language == "English");
    ApplyLanguage();
}

void TfmMain::ApplyLanguage()
{
    // Rows with an empty key keep their layout caption. The connect item and the link button take
    // their key from the link's online state instead.
    for (const MenuRow &r : kMenu)
        if (*r.sid)
            (this->*r.item)->SetCaption(TranslateQ(r.sid));
    Connected->SetCaption(TranslateQ(mainLink && mainLink->IsOnline() ? "SID_DISCONNECT" : "SID_CONNECT"));
    skbMenuLink->SetCaption(TranslateQ(mainLink && mainLink->ShowsOnline() ? "SID_ONLINE" : "SID_OFFLINE"));
    for (const auto &[name, sid] : {std::pair{"lPreset", "SID_PRESET"}, std::pair{"lAddress", "SID_ADDRESS"},
                                    std::pair{"bStore", "SID_BT_STORE"}, std::pair{"bRecall", "SID_BT_RECALL"}})
        if (TControl *c = FindControl(QString::fromLatin1(name)))
            c->SetCaption(TranslateQ(sid));
    ForMadePages([](EditorPage &page) { page.ApplyLanguage(); });
    // The menu bar is rebuilt so that it shows the new captions, as after any caption change to a
    // menu item.
    MainMenu->Rebuild();
}

QString TfmMain::TranslateQ(const char *Sid) const
{
    // Every language other than "ChineseGB" reads the English table.
    return (language == "ChineseGB" ? chineseTable : englishTable).Translate(QString::fromLatin1(Sid));
}

std::string TfmMain::Translate(const std::string &sid)
{
    return TranslateQ(sid.c_str()).toStdString();
}

// ---------------------------------------------------------------------------
// Information and busy windows

void TfmMain::ShowInformation(const std::string &text, std::function<void()> closed)
{
    // Without the information window the closed callback still runs, at once, so the caller's
    // follow-up is not lost.
    if (fmInformation)
        fmInformation->ShowMessage(Q(text), std::move(closed));
    else if (closed)
        closed();
}

void TfmMain::SetBusyStatus(const std::string &text)
{
    if (fmProcess)
        fmProcess->StatusBar->SetSimpleText(Q(text));
}

void TfmMain::SetBusyMax(int max)
{
    if (fmProcess)
        fmProcess->ProgressBar->SetMax(max);
}

void TfmMain::SetBusyPosition(int position)
{
    if (fmProcess)
        fmProcess->ProgressBar->SetPosition(position);
}

void TfmMain::ShowBusy(bool modal)
{
    if (fmProcess)
        fmProcess->ShowBusy(modal);
}

void TfmMain::CloseBusy()
{
    if (fmProcess)
        fmProcess->CloseBusy();
}

void TfmMain::BusyInterrupted(const std::string &why)
{
    // The result is the translated broken-link text, a colon and the reason, so a why of "timeout"
    // ends the status with ": timeout".
    SetBusyStatus(Translate("SID_LINK_BROKEN") + ": " + why);
}

// ---------------------------------------------------------------------------
// Connect window

void TfmMain::ConnectResult(bool connected)
{
    // Any grab in progress on a made page ends before the connect window reports.
    EndGrabs();
    if (fmNetwork)
        fmNetwork->ConnectResult(connected);
}

void TfmMain::ShowLinkBroken()
{
    EndGrabs();
    if (fmNetwork)
        fmNetwork->ShowLinkBroken();
    CloseBusy();
}

void TfmMain::ShowLinkFailure(const LinkReason &why)
{
    // Also for whoever started the editor from a terminal, in the window's words.
    std::fprintf(stderr, "link failed: %s\n", ReasonText(why).toUtf8().constData());
    if (fmNetwork)
        fmNetwork->ShowFailure(why);
}

QString TfmMain::ReasonText(const LinkReason &why) const
{
    // LinkReasonText puts the reason into words with this window's translation.
    return QString::fromStdString(
        LinkReasonText(why, [this](const std::string &key) { return TranslateQ(key.c_str()).toStdString(); }));
}

bool TfmMain::IsConnectDialogConnected() { return fmNetwork && fmNetwork->IsConnected(); }
bool TfmMain::IsConnectDialogVisible() { return fmNetwork && fmNetwork->Visible(); }

void TfmMain::HideConnectDialog()
{
    if (fmNetwork)
        fmNetwork->HideDialog();
}

void TfmMain::ShowConnectDialog()
{
    EndGrabs();
    if (fmNetwork)
        fmNetwork->Show();
}

void TfmMain::ClearScanProgress()
{
    if (fmNetwork)
        fmNetwork->pbScan->SetPosition(0);
}

void TfmMain::StartConnectScan()
{
    if (fmNetwork)
        fmNetwork->StartScan();
}

// ---------------------------------------------------------------------------
// Dialog stand-ins

void TfmMain::CreateDialogs()
{
    // If called more than once, it keeps the first dialogs.
    if (dialogs)
        return;
    dialogs = std::make_unique<MainDialogs>(this);
    dialogs->Attach();
    // The dialogs' reset requests reach every page through ForEachPage.
    dialogs->resetPeq = [this](int channel) {
        ForEachPage([channel](EditorPage &page) { page.ResetPeq(channel); });
    };
    dialogs->resetGeq = [this](int target) {
        ForEachPage([target](EditorPage &page) { page.ResetGeq(target); });
    };
}

void TfmMain::SetStorePresetName(int row, const std::string &name)
{
    if (dialogs)
        dialogs->SetStorePresetName(row, name);
}

void TfmMain::SetRecallPresetName(int row, const std::string &name)
{
    if (dialogs)
        dialogs->SetRecallPresetName(row, name);
}

namespace {

// The question for a ".prs" or ".unt" file; an empty name when cancelled.
std::string AskFileName(TFileDialog &&Dialog, LMainLinkUi::FileKind Kind, TCustomForm *Parent)
{
    // Any kind other than Preset is asked for as a unit file.
    const bool preset = Kind == LMainLinkUi::FileKind::Preset;
    Dialog.Filter = preset ? "Preset (*.prs)" : "Unit (*.unt)";
    Dialog.DefaultExt = preset ? "prs" : "unt";
    return Dialog.Execute(Parent) ? Dialog.FileName.toStdString() : std::string();
}

} // namespace

void TfmMain::AskSaveFileName(FileKind kind, std::function<void(const std::string &)> chosen)
{
    // The question is asked and chosen is called before this returns, with an empty name when the
    // dialog is cancelled.
    chosen(AskFileName(TSaveDialog(), kind, this));
}

void TfmMain::AskOpenFileName(FileKind kind, std::function<void(const std::string &)> chosen)
{
    chosen(AskFileName(TOpenDialog(), kind, this));
}

void TfmMain::ShowUnlockDialog()
{
    // With no dialogs, the link is closed from the event loop after the current handler has
    // returned, not inside this call.
    if (dialogs) {
        dialogs->ShowUnlockDialog();
        return;
    }
    // Without the password dialog a locked device cannot be unlocked: give the link up.
    QTimer::singleShot(0, Widget(), [this] { mainLink->CloseLink(); });
}

void TfmMain::SetUnlockResult(uint8_t answer)
{
    if (dialogs)
        dialogs->SetUnlockResult(answer);
}

void TfmMain::CloseUnlockDialog()
{
    if (dialogs)
        dialogs->CloseUnlockDialog();
}

void TfmMain::ShowFactoryConfirmation()
{
    if (dialogs)
        dialogs->ShowFactoryConfirmation();
}

bool TfmMain::IsTrafficLogVisible() { return dialogs && dialogs->IsTrafficLogVisible(); }

void TfmMain::AddTrafficLine(const std::string &line, int64_t)
{
    if (dialogs)
        dialogs->AddTrafficLine(line);
}

// ---------------------------------------------------------------------------
// Captions and state

void TfmMain::SetWindowCaption(const std::string &text) { SetCaption(Q(text)); }
void TfmMain::SetLinkButtonCaption(const std::string &text) { skbMenuLink->SetCaption(Q(text)); }

void TfmMain::SetConnectItemCaption(const std::string &text)
{
    Connected->SetCaption(Q(text));
    MainMenu->Rebuild();
}

void TfmMain::SetLinkButtonEnabled(bool enabled)
{
    skbMenuLink->SetEnabled(enabled);
    // The Connect menu item follows the link button's enabled state.
    Connect->SetEnabled(enabled);
}

void TfmMain::SetLinkButtonDown(bool down) { linkButtonDown = down; }
void TfmMain::SetInterfaceLabel(const std::string &text) { lbConInterface->SetCaption(Q(text)); }
void TfmMain::SetDeviceIdLabel(const std::string &text) { lbShowIdNumber->SetCaption(Q(text)); }

void TfmMain::SetPresetLabels(const std::string &number, const std::string &name)
{
    lbPstNum->SetCaption(Q(number));
    // The name is a fixed-size field: it ends at its first NUL.
    lbPstName->SetCaption(Q(std::string(name.c_str())));
}

void TfmMain::SetMainWindowEnabled(bool enabled) { SetEnabled(enabled); }

// True only while the HID controller exists and reports a device.
bool TfmMain::HasHidDevice() const { return linkHid && linkHid->HidDevice() != nullptr; }

void TfmMain::SetStatusLabel(const std::string &text)
{
    // The processor's leaving is shown only while the window is.
    if (text == "OffLine" && !Visible())
        return;
    lbStatus->SetCaption(Q(text));
}
void TfmMain::InvalidateCurve(int channel)
{
    ForEachPage([&channel](EditorPage &page) { page.InvalidateCurve(channel); });
}

void TfmMain::EndGrabs()
{
    ForMadePages([](EditorPage &page) { page.EndGrab(); });
}

void TfmMain::ClearPeqBandSelection()
{
    ForEachPage([](EditorPage &page) { page.ClearPeqBandSelection(); });
}

void TfmMain::HideGeqBandOverlay()
{
    ForEachPage([](EditorPage &page) { page.HideGeqBandOverlay(); });
}

void TfmMain::ShowLevels(const LevelDisplay &levels)
{
    ForEachPage([&levels](EditorPage &page) { page.ShowLevels(levels); });
}
void TfmMain::PageShown(int Page, int Shown)
{
    // Only pages that have already been made hear of the page change.
    ForMadePages([Page, Shown](EditorPage &page) { page.PageShown(Page, Shown); });
}

void TfmMain::ShowChannelName(int Channel)
{
    if (dialogs)
        dialogs->ShowChannelName(Channel);
}

void TfmMain::ResetMeters()
{
    ForEachPage([](EditorPage &page) { page.ResetMeters(); });
}

void TfmMain::ShowMessageBox(const std::string &text)
{
    // A messageBox hook, when set, replaces the default information window.
    if (messageBox) {
        messageBox(Q(text));
        return;
    }
    // The default box takes the window's caption as its title.
    ShowMessageWindow(QMessageBox::Information, Caption(), Q(text), Widget());
}
