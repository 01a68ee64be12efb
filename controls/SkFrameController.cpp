/*
 * Keeps one set of colour and framing settings and pushes them into every control attached through
 * AddControl or Attach. Each setter stores its value and calls UpdateAllControls with just that
 * property, while AddControl, Loaded, EndUpdate and Assign push all of them. UpdateControl either
 * hands the whole controller to a control that applies it itself, or writes each accepted property
 * by name and ordinal. Pushes are dropped while a BeginUpdate bracket is open. Free notifications
 * in both directions keep the control list and the RegIniFile pointer clear of freed components,
 * and Load and Save move the settings through one section of a TSkRegIniFile.
 */
#include "SkFrameController.h"

#include "Control.h"
#include "SkRegIniFile.h"

#include "Exceptions.h"
#include "IniFiles.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Indexed by TSkFrameControllerProperty, so the entries must stay in the enum's order;
// UpdateControl writes each property under the name found here.
const char *const PropertyNames[] = {
    "Color", "FocusColor", "DisabledColor", "ReadOnlyColor", "ReadOnlyColorOnFocus", "ParentColor",
    "FlatButtonColor", "FlatButtons", "FrameColor", "FrameHotColor", "FrameHotTrack", "FrameHotStyle",
    "FrameSides", "FrameStyle", "FrameVisible", "FramingPreference",
};

// The order in which a full update writes the properties of a plain control.
const TSkFrameControllerProperty FullUpdateOrder[] = {
    fcpParentColor, fcpColor, fcpDisabledColor, fcpReadOnlyColor, fcpReadOnlyColorOnFocus, fcpFocusColor,
    fcpFlatButtonColor, fcpFlatButtons, fcpFrameColor, fcpFrameHotColor, fcpFrameHotTrack,
    fcpFrameHotStyle, fcpFrameSides, fcpFrameStyle, fcpFrameVisible, fcpFramingPreference,
};

// Indexed by the TSide ordinal, because Load and Save walk sdLeft..sdBottom; each side is stored
// under its own boolean key.
const QString SideKeys[] = {
    QStringLiteral("FrameSides_Left"), QStringLiteral("FrameSides_Top"),
    QStringLiteral("FrameSides_Right"), QStringLiteral("FrameSides_Bottom"),
};

} // namespace

const char *FrameControllerPropertyName(TSkFrameControllerProperty P)
{
    // fcpAll, or any value past it, has no name and gives an empty string instead of reading past
    // the table.
    return P < fcpAll ? PropertyNames[P] : "";
}

TSkFrameController::TSkFrameController(TComponent *AOwner) : TComponent(AOwner) {}

TSkFrameController::~TSkFrameController()
{
    // Each attached control was asked to notify this controller when freed; undoing that keeps a
    // later free of the control from calling into a destroyed controller.
    for (TControl *c : frameList_)
        c->RemoveFreeNotification(this);
}

void TSkFrameController::EndUpdate()
{
    // Unbalanced calls are clamped at zero. Pushes dropped during the update are not recorded, so
    // the end pushes every property: after two BeginUpdate calls the first EndUpdate leaves 1 and
    // pushes nothing, and the second pushes all.
    if (--updateCount_ <= 0) {
        updateCount_ = 0;
        UpdateAllControls(fcpAll);
    }
}

void TSkFrameController::Attach(TSkFrameController *&Slot, TSkFrameController *Value, TControl *Client)
{
    // The same controller returns before any free notification or list entry is touched.
    if (Slot == Value)
        return;
    if (Slot) {
        Slot->RemoveControl(Client);
        // The old controller no longer notifies Client when it is freed, since Client no longer
        // refers to it through Slot.
        Slot->RemoveFreeNotification(Client);
    }
    Slot = Value;
    if (Slot) {
        // Client is told when the new controller is freed, so it can clear Slot; AddControl then
        // pushes every setting into it.
        Slot->FreeNotification(Client);
        Slot->AddControl(Client);
    }
}

void TSkFrameController::AddControl(TControl *C)
{
    // Null and already attached controls are ignored, so attaching twice never lists the control
    // twice or writes its settings again.
    if (!C || std::find(frameList_.begin(), frameList_.end(), C) != frameList_.end())
        return;
    frameList_.push_back(C);
    C->FreeNotification(this);
    // UpdateControl is called directly rather than through UpdateAllControls, so a control added
    // inside a BeginUpdate bracket still gets the settings at once.
    UpdateControl(C, fcpAll);
}

void TSkFrameController::RemoveControl(TControl *C)
{
    const auto it = std::find(frameList_.begin(), frameList_.end(), C);
    if (it == frameList_.end())
        return;
    frameList_.erase(it);
    // Controls that are not in the list return before this, so a free notification is removed only
    // for controls this controller added.
    C->RemoveFreeNotification(this);
}

void TSkFrameController::Notification(TComponent *AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // Only removal matters: a freed RegIniFile is forgotten and a freed control leaves the list,
    // with no call back into the component being destroyed.
    if (Operation != opRemove)
        return;
    if (AComponent == regIniFile_)
        regIniFile_ = nullptr;
    frameList_.erase(std::remove(frameList_.begin(), frameList_.end(), AComponent), frameList_.end());
}

void TSkFrameController::Loaded()
{
    TComponent::Loaded();
    // Once streaming has finished, every attached control receives every setting.
    UpdateAllControls(fcpAll);
}

void TSkFrameController::UpdateAllControls(TSkFrameControllerProperty P)
{
    // While a bracket is open, P is dropped rather than queued.
    if (updateCount_ > 0)
        return;
    // A control's update may detach controls: walk a copy, skipping the gone.
    const std::vector<TControl *> controls = frameList_;
    for (TControl *c : controls)
        if (std::find(frameList_.begin(), frameList_.end(), c) != frameList_.end())
            UpdateControl(c, P);
}

int TSkFrameController::PropertyValue(TSkFrameControllerProperty P) const
{
    // Bools become 0 or 1, enums their ordinal, colours their TColor value and the side set its
    // bit pattern; fcpAll has no value and gives 0.
    switch (P) {
    case fcpColor: return color_;
    case fcpFocusColor: return focusColor_;
    case fcpDisabledColor: return disabledColor_;
    case fcpReadOnlyColor: return readOnlyColor_;
    case fcpReadOnlyColorOnFocus: return readOnlyColorOnFocus_;
    case fcpParentColor: return parentColor_;
    case fcpFlatButtonColor: return flatButtonColor_;
    case fcpFlatButtons: return flatButtons_;
    case fcpFrameColor: return frameColor_;
    case fcpFrameHotColor: return frameHotColor_;
    case fcpFrameHotTrack: return frameHotTrack_;
    case fcpFrameHotStyle: return frameHotStyle_;
    case fcpFrameSides: return static_cast<int>(frameSides_.Bits());
    case fcpFrameStyle: return frameStyle_;
    case fcpFrameVisible: return frameVisible_;
    case fcpFramingPreference: return framingPreference_;
    case fcpAll: break;
    }
    return 0;
}

void TSkFrameController::UpdateControl(TControl *C, TSkFrameControllerProperty P)
{
    // A control that applies the settings itself gets the whole controller whatever P is, and
    // nothing is written by name.
    if (auto *notify = dynamic_cast<IRzFrameControllerNotify *>(C)) {
        notify->FrameControllerNotify(this);
        return;
    }
    auto *target = dynamic_cast<ISkFramePropertyTarget *>(C);
    if (!target)
        return;
    // Properties outside the accepted set are skipped for a single push and for a full one alike;
    // the result of WriteFrameProperty is not checked.
    const TSkFrameControllerNotifications accepted = target->FrameControllerNotifications();
    auto write = [&](TSkFrameControllerProperty p) {
        if (accepted.Contains(p))
            target->WriteFrameProperty(QLatin1String(PropertyNames[p]), PropertyValue(p));
    };
    // A single property is written as it is; the rule that leaves Color out under ParentColor
    // applies only to the full update below.
    if (P != fcpAll) {
        write(P);
        return;
    }
    // ParentColor is written before Color, and while ParentColor is on Color is not written at
    // all, so it cannot override the ParentColor just written.
    for (TSkFrameControllerProperty p : FullUpdateOrder)
        if (p != fcpColor || !parentColor_)
            write(p);
}

void TSkFrameController::Assign(TPersistent *Source)
{
    // Only another controller's settings are copied; any other source goes to the base class.
    auto *other = dynamic_cast<TSkFrameController *>(Source);
    if (!other) {
        TComponent::Assign(Source);
        return;
    }
    // Fields are copied directly, bypassing the setters and their side effects on other settings,
    // and the bracket turns the whole copy into one full push at EndUpdate. The control list and
    // RegIniFile are not copied.
    BeginUpdate();
    color_ = other->color_;
    parentColor_ = other->parentColor_;
    flatButtonColor_ = other->flatButtonColor_;
    flatButtons_ = other->flatButtons_;
    disabledColor_ = other->disabledColor_;
    readOnlyColor_ = other->readOnlyColor_;
    readOnlyColorOnFocus_ = other->readOnlyColorOnFocus_;
    focusColor_ = other->focusColor_;
    frameColor_ = other->frameColor_;
    frameHotColor_ = other->frameHotColor_;
    frameHotTrack_ = other->frameHotTrack_;
    frameHotStyle_ = other->frameHotStyle_;
    frameSides_ = other->frameSides_;
    frameStyle_ = other->frameStyle_;
    frameVisible_ = other->frameVisible_;
    framingPreference_ = other->framingPreference_;
    EndUpdate();
}

// Stores a changed value and pushes that one property.
#define TQ62_FC_SETTER(Setter, Type, field, prop)                                                  \
    void TSkFrameController::Setter(Type Value)                                                    \
    {                                                                                              \
        if (field == Value)                                                                        \
            return;                                                                                \
        field = Value;                                                                             \
        UpdateAllControls(prop);                                                                   \
    }
// These setters touch only their own field; Color, ParentColor and FrameHotTrack, which also
// change or push other settings, are written out below.
TQ62_FC_SETTER(SetFlatButtonColor, TColor, flatButtonColor_, fcpFlatButtonColor)
TQ62_FC_SETTER(SetFlatButtons, bool, flatButtons_, fcpFlatButtons)
TQ62_FC_SETTER(SetDisabledColor, TColor, disabledColor_, fcpDisabledColor)
TQ62_FC_SETTER(SetReadOnlyColor, TColor, readOnlyColor_, fcpReadOnlyColor)
TQ62_FC_SETTER(SetReadOnlyColorOnFocus, bool, readOnlyColorOnFocus_, fcpReadOnlyColorOnFocus)
TQ62_FC_SETTER(SetFocusColor, TColor, focusColor_, fcpFocusColor)
TQ62_FC_SETTER(SetFrameColor, TColor, frameColor_, fcpFrameColor)
TQ62_FC_SETTER(SetFrameHotColor, TColor, frameHotColor_, fcpFrameHotColor)
TQ62_FC_SETTER(SetFrameHotStyle, TFrameStyle, frameHotStyle_, fcpFrameHotStyle)
TQ62_FC_SETTER(SetFrameSides, TSides, frameSides_, fcpFrameSides)
TQ62_FC_SETTER(SetFrameStyle, TFrameStyle, frameStyle_, fcpFrameStyle)
TQ62_FC_SETTER(SetFrameVisible, bool, frameVisible_, fcpFrameVisible)
TQ62_FC_SETTER(SetFramingPreference, TFramingPreference, framingPreference_, fcpFramingPreference)
#undef TQ62_FC_SETTER

void TSkFrameController::SetColor(TColor Value)
{
    if (color_ == Value)
        return;
    // FocusColor follows Color while the two are equal: with both clWindow, SetColor(clYellow)
    // moves FocusColor to clYellow as well, whereas a FocusColor set apart stays.
    if (focusColor_ == color_)
        focusColor_ = Value;
    color_ = Value;
    // An explicit colour turns ParentColor off, so that full updates write Color again.
    parentColor_ = false;
    UpdateAllControls(fcpColor);
}

void TSkFrameController::SetParentColor(bool Value)
{
    if (parentColor_ == Value)
        return;
    parentColor_ = Value;
    UpdateAllControls(fcpParentColor);
    // While ParentColor was on, full updates left Color out, so turning it off writes Color
    // explicitly.
    if (!Value)
        UpdateAllControls(fcpColor);
}

void TSkFrameController::SetFrameHotTrack(bool Value)
{
    if (frameHotTrack_ == Value)
        return;
    frameHotTrack_ = Value;
    // Turning hot tracking on also makes the frame visible through SetFrameVisible. Outside
    // streaming it selects all sides as well; while loading, the streamed FrameSides is kept.
    if (Value) {
        SetFrameVisible(true);
        if (!ComponentState().Contains(csLoading))
            frameSides_ = sdAllSides;
    }
    UpdateAllControls(fcpFrameHotTrack);
}

void TSkFrameController::SetRegIniFile(TSkRegIniFile *Value)
{
    if (regIniFile_ == Value)
        return;
    // The old store stops notifying this controller and the new one starts, so Notification can
    // clear regIniFile_ when the store is freed.
    if (regIniFile_)
        regIniFile_->RemoveFreeNotification(this);
    regIniFile_ = Value;
    if (regIniFile_)
        regIniFile_->FreeNotification(this);
}

void TSkFrameController::Load(const QString &Section)
{
    // Checked before any key is read, so a missing store leaves every setting unchanged.
    if (!regIniFile_)
        throw ENoRegIniFile(QStringLiteral("Cannot load Custom Framing settings--No TSkRegIniFile component specified"));
    TSkRegIniFile &r = *regIniFile_;
    // Every value is read and checked before any is taken: an absent key
    // gives its default, a value that is no whole number in its range raises
    // EConvertError naming its key, and the settings stay as they were.
    const auto read = [&](const QString &Key, int Default, long long Lo, long long Hi) {
        return ReadCheckedInteger(r, Section, Key, Default, Lo, Hi);
    };
    // A colour is a 32-bit pattern, also where it is written unsigned.
    const auto colour = [&](const char *Key, TColor Default) {
        // The range accepts both the signed and the unsigned spelling of the same bits: -1 and
        // 4294967295 both give 0xFFFFFFFF once cast through uint32_t.
        return static_cast<TColor>(std::uint32_t(read(QLatin1String(Key), Default, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<std::uint32_t>::max())));
    };
    // Only 0 and 1 pass as booleans; 2 raises EConvertError instead of counting as true.
    const auto flag = [&](const QString &Key, bool Default) { return read(Key, Default, 0, 1) != 0; };
    const auto style = [&](const char *Key, TFrameStyle Default) {
        // A style must lie within fsNone..fsFlatBold, so an out-of-range ordinal never reaches the
        // cast.
        return static_cast<TFrameStyle>(read(QLatin1String(Key), Default, fsNone, fsFlatBold));
    };
    // A local controller with no owner, no controls and no store; its fields are set directly, and
    // it serves only as the source for Assign.
    TSkFrameController staged(nullptr); // the settings as read, taken only when all were good
    staged.color_ = colour("Color", clWindow);
    staged.flatButtonColor_ = colour("FlatButtonColor", clBtnFace);
    staged.flatButtons_ = flag(QStringLiteral("FlatButtons"), true);
    staged.disabledColor_ = colour("DisabledColor", clWindow);
    staged.readOnlyColor_ = colour("ReadOnlyColor", clInfoBk);
    staged.readOnlyColorOnFocus_ = flag(QStringLiteral("ReadOnlyColorOnFocus"), false);
    staged.focusColor_ = colour("FocusColor", clWindow);
    staged.frameColor_ = colour("FrameColor", clBtnShadow);
    staged.frameHotColor_ = colour("FrameHotColor", clBtnShadow);
    staged.frameHotStyle_ = style("FrameHotStyle", fsFlatBold);
    staged.frameHotTrack_ = flag(QStringLiteral("FrameHotTrack"), false);
    TSides sides;
    // Each side has its own key and defaults to present, so an empty section gives all four sides.
    for (int s = sdLeft; s <= sdBottom; ++s)
        if (flag(SideKeys[s], true))
            sides.Include(static_cast<TSide>(s));
    staged.frameSides_ = sides;
    staged.frameStyle_ = style("FrameStyle", fsFlat);
    staged.frameVisible_ = flag(QStringLiteral("FrameVisible"), false);
    staged.framingPreference_ =
        static_cast<TFramingPreference>(read(QStringLiteral("FramingPreference"), fpXPThemes, fpCustomFraming, fpXPThemes));
    // ParentColor is not stored, so the current value is carried over and Assign leaves it as it
    // is.
    staged.parentColor_ = parentColor_; // not in the settings
    Assign(&staged); // every setting at once; the controls are updated once
}

void TSkFrameController::Save(const QString &Section)
{
    // Thrown before any key is written.
    if (!regIniFile_)
        throw ENoRegIniFile(QStringLiteral("Cannot save Custom Framing settings--No TSkRegIniFile component specified"));
    TSkRegIniFile &r = *regIniFile_;
    // Colours go out as signed integers, a spelling Load accepts alongside the unsigned one;
    // styles and the framing preference are written as ordinals.
    r.WriteInteger(Section, QStringLiteral("Color"), color_);
    r.WriteInteger(Section, QStringLiteral("FlatButtonColor"), flatButtonColor_);
    r.WriteBool(Section, QStringLiteral("FlatButtons"), flatButtons_);
    r.WriteInteger(Section, QStringLiteral("DisabledColor"), disabledColor_);
    r.WriteInteger(Section, QStringLiteral("ReadOnlyColor"), readOnlyColor_);
    r.WriteBool(Section, QStringLiteral("ReadOnlyColorOnFocus"), readOnlyColorOnFocus_);
    r.WriteInteger(Section, QStringLiteral("FocusColor"), focusColor_);
    r.WriteInteger(Section, QStringLiteral("FrameColor"), frameColor_);
    r.WriteInteger(Section, QStringLiteral("FrameHotColor"), frameHotColor_);
    r.WriteInteger(Section, QStringLiteral("FrameHotStyle"), frameHotStyle_);
    r.WriteBool(Section, QStringLiteral("FrameHotTrack"), frameHotTrack_);
    // Sides are written as four booleans, one per SideKeys entry, matching how Load reads them.
    for (int s = sdLeft; s <= sdBottom; ++s)
        r.WriteBool(Section, SideKeys[s], frameSides_.Contains(static_cast<TSide>(s)));
    r.WriteInteger(Section, QStringLiteral("FrameStyle"), frameStyle_);
    r.WriteBool(Section, QStringLiteral("FrameVisible"), frameVisible_);
    r.WriteInteger(Section, QStringLiteral("FramingPreference"), framingPreference_);
}
