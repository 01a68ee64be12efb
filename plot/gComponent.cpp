/*
 * Base of the library's controls. It throttles repaints to a frame rate, paints through an
 * off-screen bitmap, routes user input to the g-prefixed handlers, and saves and loads published
 * properties as "name = value" text files. A change calls InvalidateChange: during an update it
 * only marks the repaint as pending; with AutoFrameRate it spaces repaints at least a frame
 * interval apart through FFrameTimer; otherwise it repaints at once. EndUpdate sends out a pending
 * repaint. Each control registers with UpdateObject on construction and unregisters when
 * destroyed.
 */
#include "gComponent.h"

#include "Bitmap.h"
#include "Brush.h"
#include "Exceptions.h"
#include "Font.h"
#include "FormatSettings.h"
#include "MonotonicClock.h"
#include "Pen.h"
#include "QuotedField.h"
#include "Strings.h"
#include "Timer.h"
#include "gDrawing.h"
#include "gPlotTextFile.h"
#include "gPropertyLines.h"

#include <QSet>

TgComponent::TgComponent(TComponent *AOwner)
    : TCustomControl(AOwner), FLastUpdate(NowMs()), FErrorFont(std::make_unique<TFont>())
{
    SetControlStyle({csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks, csReplicatable});
    FErrorFont->SetColor(clRed);
    FErrorFont->SetStyle({fsBold});
    // A change to the error font repaints the control.
    FErrorFont->OnChange = [this](TObject *) { InvalidateChange(); };
    FFrameTimer = new TTimer(this);
    FFrameTimer->SetEnabled(false);
    // The timer runs once: it stops itself, then repaints if a change is still pending and no
    // update is holding it.
    FFrameTimer->OnTimer = [this](TObject *) {
        FFrameTimer->SetEnabled(false);
        if (!FUpdateActive && FNeedsRepaint)
            InvalidateThrottled();
    };
    UpdateObject().AddUpdateControl(this);
}

TgComponent::~TgComponent()
{
    UpdateObject().RemoveUpdateControl(this);
}

// -- repaint policy ---------------------------------------------------------

void TgComponent::InvalidateChange()
{
    if (FUpdateActive) {
        FNeedsRepaint = true;
    } else if (FAutoFrameRate) {
        FNeedsRepaint = true;
        InvalidateThrottled();
    } else {
        DoInvalidate();
    }
}

void TgComponent::BackGroundChange()
{
    FBackGroundChanged = true;
    InvalidateChange();
}

void TgComponent::InvalidateThrottled()
{
    // A repaint held for the frame timer waits for it: the timer fires as
    // soon as the event loop runs, which is when a repaint asked for now would
    // be painted too. A burst of changes (a load's points) reads no clock.
    if (FAutoFrameRate && FUpdateFrameRate > 0 && FFrameTimer->Enabled())
        return;
    // A change that comes too soon after FLastUpdate arms the timer for the remaining wait instead
    // of repainting now.
    if (FAutoFrameRate && !FrameIntervalPassed(FLastUpdate, FUpdateFrameRate, NowMs())) {
        ArmFrameTimer();
        return; // stays pending
    }
    DoInvalidate();
}

void TgComponent::ArmFrameTimer()
{
    if (FFrameTimer->Enabled())
        return;
    const std::int64_t wait = MsUntilFrameInterval(FLastUpdate, FUpdateFrameRate, NowMs());
    // A wait of zero or less still gets an interval of 1 ms, so the timer fires on the next pass
    // of the event loop.
    FFrameTimer->SetInterval(static_cast<unsigned>(std::max<std::int64_t>(wait, 1)));
    FFrameTimer->SetEnabled(true);
}

void TgComponent::DoInvalidate()
{
    // Clearing the pending flag and stopping the timer keeps a timer tick already due from
    // repainting a second time; FLastUpdate starts the next interval.
    FNeedsRepaint = false;
    FLastUpdate = NowMs();
    FFrameTimer->SetEnabled(false);
    Invalidate();
}

void TgComponent::EndUpdate()
{
    FUpdateActive = false;
    // A repaint held during the update goes out through the throttle rather than at once.
    if (FNeedsRepaint)
        InvalidateThrottled();
}

void TgComponent::SetUpdateFrameRate(int Value)
{
    if (Value == FUpdateFrameRate)
        return;
    FUpdateFrameRate = Value;
    BackGroundChange();
}

void TgComponent::SetAutoFrameRate(bool Value)
{
    if (Value == FAutoFrameRate)
        return;
    FAutoFrameRate = Value;
    // Turning AutoFrameRate off goes through EndUpdate, which ends any active update and sends out
    // a repaint it held.
    if (Value)
        BackGroundChange();
    else
        EndUpdate();
}

void TgComponent::SetBorderStyle(TgBevelStyle Value)
{
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    BackGroundChange();
}

void TgComponent::SetBackGroundColor(TColor Value)
{
    if (Value == FBackGroundColor)
        return;
    FBackGroundColor = Value;
    BackGroundChange();
}

void TgComponent::SetCachedDrawing(bool Value)
{
    if (Value == FCachedDrawing)
        return;
    FCachedDrawing = Value;
    // Without caching, the background bitmap is dropped; GetBackGroundBitmap makes a new one at
    // the current size when it is next asked for.
    if (!Value)
        FBackGroundBitmap.reset();
    BackGroundChange();
}

void TgComponent::SetErrorActive(bool Value)
{
    if (Value == FErrorActive)
        return;
    FErrorActive = Value;
    BackGroundChange();
}

void TgComponent::EnabledChanged()
{
    if (Outlives([this] { TCustomControl::EnabledChanged(); })) // OnExit may free it
        BackGroundChange();
}

// Kind 0 repaints, Kind 1 also marks the background as changed, and any other value changes the
// field without a repaint.
void TgComponent::InvalidateByKind(int Kind)
{
    if (Kind == 0)
        InvalidateChange();
    else if (Kind == 1)
        BackGroundChange();
}

void TgComponent::SetBooleanValue(bool Value, bool &Field, int Kind)
{
    if (Value != Field) {
        Field = Value;
        InvalidateByKind(Kind);
    }
}

void TgComponent::SetIntegerValue(int Value, int &Field, int Kind)
{
    if (Value != Field) {
        Field = Value;
        InvalidateByKind(Kind);
    }
}

void TgComponent::SetColorValue(TColor Value, TColor &Field, int Kind)
{
    if (Value != Field) {
        Field = Value;
        InvalidateByKind(Kind);
    }
}

bool TgComponent::IsLoading() const
{
    return ComponentState().Contains(csLoading);
}

bool TgComponent::IsDesigning() const
{
    bool designing = ComponentState().Contains(csDesigning);
    // FOnGetDesigning may overrule the answer that the component state gives.
    if (FOnGetDesigning)
        FOnGetDesigning(const_cast<TgComponent *>(this), designing);
    return designing;
}

TPoint TgComponent::GetCenterPoint() const
{
    // The centre is moved by the offsets: 200 x 100 with FOffsetX 10 and FOffsetY 0 gives (110,
    // 50).
    return {Width() / 2 + FOffsetX, Height() / 2 + FOffsetY};
}

// -- painting ---------------------------------------------------------------

void TgComponent::Paint()
{
    bool locked = false;
    try {
        Lock();
        locked = true;
        TBitmap offScreen(Width(), Height());
        TCanvas *c = offScreen.Canvas();
        c->Brush()->SetStyle(bsSolid);
        c->Pen()->SetStyle(psSolid);
        // A handler the paint raises may free this control: nothing more of
        // it is touched then.
        bool lived = true;
        try {
            lived = Outlives([&] { PaintToCanvas(c); });
        } catch (const Exception &e) {
            // A paint that throws writes its message into the bitmap, which is then shown in place
            // of the picture.
            DrawFailureMessage(c, ClientRect(), e.Message());
        }
        // If the control was freed, this returns at once, touching neither its canvas nor its
        // lock.
        if (!lived)
            return;
        // Copying the finished bitmap in one step means a half-painted control is never shown.
        Canvas()->Draw(0, 0, &offScreen);
    } catch (const Exception &) {
        // a failed paint leaves the screen as it was
    }
    if (locked)
        Unlock();
}

void TgComponent::DrawBackGround(TCanvas *Canvas, TColor Color)
{
    // Painting the background clears the flag that BackGroundChange set.
    FBackGroundChanged = false;
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Color);
    Canvas->FillRect(TRect(0, 0, Width(), Height()));
    DrawBorder(Canvas);
}

void TgComponent::DrawBorder(TCanvas *Canvas)
{
    if (FBorderStyle == ibsRaised)
        DrawBorderFrame(Canvas, TRect(0, 0, Width(), Height()), 1);
    else if (FBorderStyle == ibsLowered)
        DrawBorderFrame(Canvas, TRect(0, 0, Width(), Height()), 0);
}

TBitmap *TgComponent::GetBackGroundBitmap()
{
    // The bitmap is made once, at the size of that moment; a later resize does not replace it
    // here.
    if (!FBackGroundBitmap)
        FBackGroundBitmap = std::make_unique<TBitmap>(Width(), Height());
    return FBackGroundBitmap.get();
}

void TgComponent::CheckPictureSize() const
{
    // Exporting a control of zero or negative size fails with its size in the message rather than
    // writing an empty image.
    if (Width() <= 0 || Height() <= 0)
        throw Exception(
            QStringLiteral("The control has no picture to export: it is %1 x %2 pixels").arg(Width()).arg(Height()));
}

void TgComponent::SaveImageToBitmap(const QString &FileName)
{
    CheckPictureSize();
    TBitmap bmp(Width(), Height());
    if (Outlives([&] { PaintToCanvas(bmp.Canvas()); })) // a paint handler may free this control
        bmp.SaveToFile(FileName);
}

// -- input ------------------------------------------------------------------

template <class F, class G>
void TgComponent::UserInput(bool Swallow, F &&First, G &&Then)
{
    // A control being freed takes no more input: a window that goes with it
    // (a channel's OPC manager, shown and active) hands the focus back
    // through it after its parts are gone.
    if (ComponentState().Contains(csDestroying))
        return;
    // FUserGenerated marks everything this call reaches as done by the user, for the length of the
    // call.
    const TScopedFlag flag(this, FUserGenerated);
    const auto steps = [&] {
        // Then runs only if First left the control alive.
        if (Outlives(First))
            Then();
    };
    // Keys and the loss of focus pass true, so an Exception from either step is dropped; mouse
    // input and focus gain let it through.
    if (!Swallow) {
        steps();
        return;
    }
    try {
        steps();
    } catch (const Exception &) {
    }
}

// Keys reach the user's handler first, then the plot; the mouse the other
// way round.
void TgComponent::KeyDown(Word &Key, TShiftState Shift)
{
    UserInput(true, [&] { TCustomControl::KeyDown(Key, Shift); }, [&] { gKeyDown(Key, Shift); });
}

void TgComponent::KeyUp(Word &Key, TShiftState Shift)
{
    UserInput(true, [&] { TCustomControl::KeyUp(Key, Shift); }, [&] { gKeyUp(Key, Shift); });
}

void TgComponent::KeyPress(QChar &Key)
{
    UserInput(true, [&] { TCustomControl::KeyPress(Key); }, [&] { gKeyPress(Key); });
}

void TgComponent::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    UserInput(false, [&] { gMouseDown(Button, Shift, X, Y); },
              [&] { TCustomControl::MouseDown(Button, Shift, X, Y); });
}

void TgComponent::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    UserInput(false, [&] { gMouseUp(Button, Shift, X, Y); }, [&] { TCustomControl::MouseUp(Button, Shift, X, Y); });
}

void TgComponent::MouseMove(TShiftState Shift, int X, int Y)
{
    UserInput(false, [&] { gMouseMove(Shift, X, Y); }, [&] { TCustomControl::MouseMove(Shift, X, Y); });
}

void TgComponent::DblClick()
{
    UserInput(false, [&] { gDoubleClick(); }, [&] { TCustomControl::DblClick(); });
}

bool TgComponent::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    return gMouseWheel(WheelDelta, Shift, MousePos);
}

void TgComponent::DoSetFocus()
{
    UserInput(false, [&] { FHasFocus = true; }, [&] { Invalidate(); });
}

void TgComponent::DoKillFocus()
{
    UserInput(
        true,
        [&] {
            FHasFocus = false;
            gMouseUp(mbLeft, {}, 0, 0); // ends a drag in progress
        },
        [&] { Invalidate(); });
}

// -- properties -------------------------------------------------------------

const TPublishedClass *TgComponent::StaticPublished()
{
    static const TPublishedClass info =
        TPublishedBuilder<TgComponent>(TCustomControl::StaticControlPublished())
            .Integer("UpdateFrameRate", &TgComponent::GetUpdateFrameRate, &TgComponent::SetUpdateFrameRate, 60)
            .Bool("AutoFrameRate", &TgComponent::AutoFrameRate, &TgComponent::SetAutoFrameRate, false)
            .Bool("OptionSaveAllProperties", &TgComponent::OptionSaveAllProperties,
                  &TgComponent::SetOptionSaveAllProperties, false)
            .Build();
    return &info;
}

const TPublishedClass *TgComponent::PublishedClass() const
{
    return StaticPublished();
}

void TgComponent::OPCGetPropertyType(TObject *, const QString &PropertyName, TTypeKind &Kind)
{
    Kind = FindPropertyKind(this, QString(), PropertyName);
}

namespace {

// Position, size and common control properties are left out of the saved file unless
// OptionSaveAllProperties is set; Name is always left out.
const char *const kLayoutNames[] = {"Left", "Top", "Width", "Height", "Align", "Cursor", "ShowHint",
                                    "Tag", "Visible", "Enabled", "Hint", "HelpContext"};
const QString kFileType = QStringLiteral("File Type");

} // namespace

void TgComponent::SavePropertiesToFile(const QString &FileName)
{
    try {
        TStringList exclude;
        exclude.Add(QStringLiteral("Name"));
        if (!FOptionSaveAllProperties)
            for (const char *name : kLayoutNames)
                exclude.Add(QLatin1String(name));
        TStringList lines;
        // The first line names the class, as "File Type = TgCheckBox", and loading skips it.
        lines.Add(kFileType + QStringLiteral(" = ") + ClassName());
        SavePropertiesToStrings(this, QString(), &lines, false, &exclude);
        SaveTextFile(FileName, &lines);
    } catch (const Exception &e) {
        // Any failure, whether in collecting or in writing, comes out under this prefix.
        throw Exception(QStringLiteral("Error Saving Properties - ") + e.Message());
    }
}

void TgComponent::LoadPropertiesFromFile(const QString &FileName)
{
    try {
        TStringList file;
        LoadTextFile(FileName, &file);
        const QChar separator = FormatSettings.DecimalSeparator;
        QSet<QString> set;
        // Each line resolved and converted once; what is kept across the
        // writes is the way to each property, followed again at each use.
        struct TgTaken {
            int number;
            QString name, value;
            TgPropertyPath path;
            TgPropertySetting setting;
        };
        std::vector<TgTaken> taken;
        taken.reserve(static_cast<size_t>(file.Count()));
        // The first pass parses, resolves and checks every line before any property is written, so
        // a bad line leaves the control unchanged.
        for (int i = 0; i < file.Count(); ++i) {
            const int number = i + 1;
            const QString line = file.Get(i);
            TgTaken t{number, {}, {}, {}, {}};
            SplitNameValue(line, QStringLiteral("="), t.name, t.value);
            // Blank lines are skipped; a line with text but no name goes on, and if it is unknown
            // it is named by its whole text.
            if (t.name.isEmpty() && line.trimmed().isEmpty())
                continue;
            // The header line is skipped in any letter case and at any position.
            if (t.name.compare(kFileType, Qt::CaseInsensitive) == 0)
                continue;
            bool known;
            try {
                known = ResolvePropertyText(this, t.name, t.value, separator, t.path, t.setting);
            } catch (const Exception &e) {
                // Errors from resolving are reported with the 1-based line number.
                ThrowLineError(number, e.Message());
            }
            if (!known)
                ThrowLineError(number, QStringLiteral("Unknown property \"%1\"")
                                           .arg(QuotedField(t.name.isEmpty() ? line : t.name)));
            // A second line for one property would make the first a line lost.
            const QString key = PropertyKey(t.name);
            // PropertyKey decides which names count as the same property, so two spellings of one
            // property are caught here.
            if (set.contains(key))
                ThrowLineError(number,
                               QStringLiteral("\"%1\" sets a property a line before it set").arg(QuotedField(t.name)));
            set.insert(key);
            taken.push_back(std::move(t));
        }
        // A file holding only blank or header lines is an error, not a load that does nothing.
        if (taken.empty())
            throw Exception(QStringLiteral("The file holds no property lines"));
        // The bracket holds repaints while the settings go in and releases them on every way out,
        // unless a handler freed the control.
        struct Bracket {
            TgComponent *c; // none once a handler freed the control
            explicit Bracket(TgComponent *x) : c(x) { c->BeginUpdate(); }
            ~Bracket()
            {
                if (c)
                    c->EndUpdate();
            }
        } bracket(this);
        // A setter may keep another value than the line gives: then the
        // settings as they were come back, and the line is named. A setter's
        // handler (a change's, a resize's) may free the control: nothing of
        // it is touched after that.
        const std::vector<TgHeldSetting> before = HeldSettings(this);
        // The second pass writes every line in file order; a control freed along the way ends the
        // load quietly, with no error.
        for (const TgTaken &t : taken)
            if (!Outlives([&] { WriteSetting(this, t.path, t.setting); })) {
                bracket.c = nullptr;
                return;
            }
        // The check runs only after all the writes, and the first line in file order whose value
        // did not stick is the one reported.
        for (const TgTaken &t : taken)
            if (!HoldsSetting(this, t.path, t.setting)) {
                // Putting the old settings back may itself free the control; the bracket then
                // skips EndUpdate, and the line error is still thrown.
                if (!Outlives([&] { RestoreSettings(this, before); }))
                    bracket.c = nullptr;
                ThrowLineError(t.number, NotTakenText(t.name, t.value));
            }
    } catch (const Exception &e) {
        // Read, resolve, check and restore errors all come out under this prefix.
        throw Exception(QStringLiteral("Error Loading Properties - ") + e.Message());
    }
}
