/*
 * Builds the connect dialog and drives a connection scan through scan_, whose callbacks update the
 * progress bar, labels and buttons. Starting a scan disables the buttons, has scan_ build its
 * candidates from the answers of sources, lists them in the hidden combo box and starts scan_.
 * Each attempt shows its kind and its count, and exhaustion or a broken link enables the buttons
 * again. Failure reasons gathered by scan_ appear under the status line in the language in force.
 * Close requests are refused except through HideDialog, and any hiding halts the scan.
 */
#include "TfmNetwork.h"

#include "Button.h"
#include "ComboBox.h"
#include "DialogControls.h"
#include "Label.h"
#include "Menus.h"
#include "SerialPort.h"
#include "SmProgressBar.h"
#include "TfmMain.h"

#include <QStringList>
#include <QWidget>

TfmNetwork *fmNetwork = nullptr;

namespace {
// With no main window, the string id itself is returned untranslated.
QString Tr(const char *sid)
{
    return fmMain ? fmMain->TranslateQ(sid) : QString::fromLatin1(sid);
}

// With no main window, the reason text is built with its keys left as they are.
QString Words(const LinkReason &why)
{
    return fmMain ? fmMain->ReasonText(why)
                  : QString::fromStdString(LinkReasonText(why, [](const std::string &key) { return key; }));
}
} // namespace

TfmNetwork::TfmNetwork(TComponent *AOwner) : TForm(AOwner, CreateNew)
{
    fmNetwork = this;
    SetName("fmNetwork");
    SetBorderStyle(bsDialog);
    SetBorderIcons({});
    SetFormStyle(fsStayOnTop);
    SetPosition(poScreenCenter);
    SetClientWidth(360);
    SetClientHeight(148);
    WindowWidget()->setWindowModality(Qt::ApplicationModal);

    pbScan = PlaceControl<TSmProgressBar>(this, "pbScan", 16, 16, 328, 20);
    lblScan = PlaceControl<TLabel>(this, "lblScan", 16, 48, 260, 16);
    lblDeviceID = PlaceControl<TLabel>(this, "lblDeviceID", 290, 48, 54, 16);
    // Two lines: a port's path and the system's words may be long.
    lblReason = PlaceControl<TLabel>(this, "lblReason", 16, 68, 328, 30);
    lblReason->SetWordWrap(true);
    // Shares lblScan's row but stays hidden: it only holds the list of candidates.
    cbCOM = PlaceControl<TComboBox>(this, "cbCOM", 16, 48, 100, 21);
    cbCOM->SetVisible(false);
    btnOK = PlaceControl<TButton>(this, "btnOK", 16, 106, 100, 26);
    btnOK->OnClick = [this](TObject *) { btnOKClick(); };
    btnId = PlaceControl<TButton>(this, "btnId", 130, 106, 100, 26);
    btnId->OnClick = [this](TObject *) { btnIdClick(); };
    btnExit = PlaceControl<TButton>(this, "btnExit", 244, 106, 100, 26);
    btnExit->OnClick = [this](TObject *) { btnExitClick(); };

    OnShow = [this](TObject *) { FormShow(); };
    // Only HideDialog's own Close gets through, since it alone sets closing_; any other close
    // request is refused.
    OnCloseQuery = [this](TObject *, bool &CanClose) { CanClose = closing_; };
    // Closed for whatever reason, the dialog leaves nothing running: a late
    // watchdog would otherwise close the link and open the next port.
    OnHide = [this](TObject *) { scan_.Halt(); };

    // The sources ask fmMain when the scan builds its candidates, not at construction, so a main
    // window made later is still seen.
    sources.hasHidDevice = [] { return fmMain && fmMain->HasHidDevice(); };
    sources.hasDeviceAddress = [] { return fmMain && fmMain->HasDeviceAddress(); };
    sources.listPorts = [] {
        // The one address given for a loopback run is the only candidate.
        return TfmMain::connectOption.given ? std::vector<std::string>{} : SerialPort::ListPorts();
    };

    scan_.onAttempt = [this](size_t index) { ShowAttempt(index); };
    scan_.onConnected = [this] { HideDialog(); };
    scan_.onExhausted = [this] {
        ShowExhausted();
        EnableButtons(true);
    };
    scan_.onLinkBroken = [this] {
        EnableButtons(true);
        lblScan->SetCaption(Tr("SID_LINK_BROKEN"));
        lblDeviceID->SetCaption("");
    };
    scan_.onStatus = [this](const std::string &text) { lblScan->SetCaption(QString::fromStdString(text)); };
}

void TfmNetwork::FormShow()
{
    SetCaption(Tr("SID_CONNECT"));
    btnOK->SetCaption(Tr("SID_START_SCAN"));
    btnExit->SetCaption(Tr("SID_DEMO"));
    btnId->SetCaption(Tr("SID_SET"));
    ShowReasons(); // in the language in force
}

void TfmNetwork::EnableButtons(bool on)
{
    btnOK->SetEnabled(on);
    btnId->SetEnabled(on);
    btnExit->SetEnabled(on);
}

void TfmNetwork::StartScan()
{
    EnableButtons(false);
    ScanPorts();
}

void TfmNetwork::ScanPorts()
{
    if (fmMain) {
        // The main link is bound again on every scan; a factory already set is kept.
        scan_.SetMain(&fmMain->MainLink());
        if (!sources.factory)
            sources.factory = &fmMain->Factory();
    }
    const std::vector<std::string> ports = scan_.BuildCandidates(sources);
    cbCOM->Items()->Clear();
    for (const std::string &port : ports)
        cbCOM->Items()->Add(QString::fromStdString(port));
    if (!ports.empty())
        cbCOM->SetItemIndex(0);
    if (scan_.candidates.empty())
        ShowExhausted(); // the buttons follow with the evaluation, 100 ms later
    scan_.Start();
    ShowReasons();
}

void TfmNetwork::ShowAttempt(size_t index)
{
    ShowReasons(); // a new scan starts without the last one's
    const int total = int(scan_.candidates.size());
    pbScan->SetMax(total);
    // Position and label count from one: index 0 of 3 candidates shows position 1 and "1/3".
    pbScan->SetPosition(int(index) + 1);
    lblDeviceID->SetCaption(QString("%1/%2").arg(index + 1).arg(total));
    const LConnectScan::Candidate &c = scan_.candidates[index];
    switch (c.kind) {
    case LConnectScan::Kind::Usb:
        lblScan->SetCaption(Tr("SID_SCAN_USB"));
        break;
    case LConnectScan::Kind::Net:
        lblScan->SetCaption(Tr("SID_SCAN_NET"));
        break;
    case LConnectScan::Kind::Com:
        lblScan->SetCaption(Tr("SID_SCAN") + QString::fromStdString(c.name) + " ......");
        break;
    }
}

void TfmNetwork::ShowExhausted()
{
    // Fills the bar to its maximum, however many attempts ran.
    pbScan->SetPosition(pbScan->Max());
    // A last port that could not be opened keeps its "Link Broken".
    lblScan->SetCaption(Tr(scan_.AttemptBroken() ? "SID_LINK_BROKEN" : "SID_NO_DEVICE"));
    lblDeviceID->SetCaption("");
}

void TfmNetwork::ShowLinkBroken()
{
    scan_.LinkBroken();
}

void TfmNetwork::ShowFailure(const LinkReason &why)
{
    scan_.NoteFailure(why);
    ShowReasons();
}

void TfmNetwork::ShowReasons()
{
    QStringList texts;
    for (const LinkReason &why : scan_.Reasons())
        texts << Words(why);
    // The label shows only the first reason; the hint holds every reason, one per line, and is
    // shown only when there is at least one. With two reasons, the label shows the first and the
    // hint both.
    lblReason->SetCaption(texts.isEmpty() ? QString() : texts.front());
    lblReason->SetHint(texts.join(u'\n'));
    lblReason->SetShowHint(!texts.isEmpty());
}

void TfmNetwork::HideDialog()
{
    // closing_ is true only around Close, so OnCloseQuery lets this close through and refuses any
    // later one.
    closing_ = true;
    Close();
    closing_ = false;
}

void TfmNetwork::btnOKClick()
{
    // The answer of the discovery is not checked: the scan starts either way.
    if (fmMain)
        fmMain->DiscoverDevices();
    StartScan();
}

void TfmNetwork::btnIdClick()
{
    // Opens the network setup by clicking the main menu's item, as the user would.
    if (fmMain)
        fmMain->NetworkSetup->Click();
}

void TfmNetwork::btnExitClick()
{
    // Offline: the editor works on its own model; the link button can scan again.
    scan_.Halt();
    if (fmMain) {
        fmMain->SetLinkButtonEnabled(true);
        fmMain->SetConnectItemCaption(fmMain->Translate("SID_CONNECT"));
    }
    HideDialog();
}
