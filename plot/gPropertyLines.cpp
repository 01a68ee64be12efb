#include "gPropertyLines.h"

#include "Exceptions.h"
#include "FloatFormat.h"
#include "FormatSettings.h"
#include "QuotedField.h"
#include "Strings.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

void SplitNameValue(const QString &Text, const QString &Separator, QString &Name, QString &Value)
{
    const int at = static_cast<int>(Text.indexOf(Separator));
    if (at < 0 || Separator.isEmpty()) {
        Name.clear();
        Value.clear();
        return;
    }
    Name = Text.left(at).trimmed();
    Value = Text.mid(at + 1).trimmed();
}

bool ExtractNameValue(const QString &Key, QString &Value, TStrings *List)
{
    QString name;
    for (int i = 0; i < List->Count(); ++i) {
        SplitNameValue(List->Get(i), QStringLiteral("="), name, Value);
        if (name.compare(Key, Qt::CaseInsensitive) == 0) {
            List->Delete(i);
            return true;
        }
    }
    return false;
}

TObject *GetObjectProperty(TObject *Instance, const QString &PropName)
{
    const TPropInfo *p = GetPropInfo(Instance, PropName);
    return p ? GetObjectProp(Instance, *p) : nullptr;
}

namespace {

QString FullName(const QString &Path, const QString &Name)
{
    return Path.trimmed().isEmpty() ? Name : Path + u'.' + Name;
}

// Whether Object's class lists Info (found on an object of that class).
bool Publishes(const TObject *Object, const TPropInfo *Info)
{
    const std::vector<TPropInfo> &list = GetPropList(Object);
    return !list.empty() && !std::less<const TPropInfo *>()(Info, list.data()) &&
           std::less<const TPropInfo *>()(Info, list.data() + list.size());
}

// Info as Object's class lists it: Info itself, or the property of its name
// and kind there (an object of another class met on the way); null when none.
const TPropInfo *AsListedBy(const TObject *Object, const TPropInfo *Info)
{
    if (Publishes(Object, Info))
        return Info;
    const TPropInfo *named = GetPropInfo(Object, Info->Name);
    return named && named->Kind == Info->Kind ? named : nullptr;
}

} // namespace

bool TgPropertyPath::Resolve(TObject *Root, QStringView Name)
{
    FWay.clear();
    FInfo = nullptr;
    TObject *at = Root;
    for (qsizetype dot = Name.indexOf(u'.'); dot >= 0; dot = Name.indexOf(u'.')) {
        const TPropInfo *head = GetPropInfo(at, Name.left(dot).trimmed());
        if (!head || head->Kind != tkClass)
            return false; // a head that holds no object reaches nothing
        at = GetObjectProp(at, *head);
        if (!at)
            return false;
        FWay.push_back(head);
        Name = Name.mid(dot + 1).trimmed();
    }
    FInfo = GetPropInfo(at, Name);
    return FInfo != nullptr;
}

TObject *TgPropertyPath::Target(TObject *Root, const TPropInfo *&Info) const
{
    TObject *at = Root;
    for (const TPropInfo *way : FWay) {
        const TPropInfo *head = at ? AsListedBy(at, way) : nullptr;
        at = head ? GetObjectProp(at, *head) : nullptr;
    }
    Info = at && FInfo ? AsListedBy(at, FInfo) : nullptr;
    return Info ? at : nullptr;
}

namespace {

// The object and property a (dotted) name reaches; false for none.
bool Resolve(TObject *Instance, QStringView Name, TObject *&Target, const TPropInfo *&Info)
{
    TgPropertyPath path;
    if (!path.Resolve(Instance, Name))
        return false;
    Target = path.Target(Instance, Info);
    return Target != nullptr;
}

// Whether a line may set the property Info: one that is written and read
// as text (ordinal, float, string) and writable. Any other takes no line.
bool SetFromText(const TPropInfo *Info)
{
    return Info && Info->Writable && (Info->IsOrdinal() || Info->Kind == tkFloat || Info->IsString());
}

double FloatOf(const QString &Value, QChar Separator)
{
    QString text = Value;
    if (Separator == u'.') {
        const int at = static_cast<int>(text.indexOf(u','));
        if (at >= 0)
            text[at] = u'.';
    } else if (Separator == u',') {
        const int at = static_cast<int>(text.indexOf(u'.'));
        if (at >= 0)
            text[at] = u',';
    } else {
        text.clear();
    }
    TFormatSettings s = FormatSettings;
    s.DecimalSeparator = Separator == u',' ? u',' : u'.';
    return StrToFloat(text, s);
}

// Texts as values. A value is read trimmed, "#13" and "#10" anywhere in it
// read as CR and LF. Where a text would not read back as it is, the writer
// also writes a "#" that would start an escape as "#35", and white space at
// either end, which trimming loses, as "#" and its code in five digits
// ("#00032" a blank); the reader takes those only there. Every other text is
// written as it stands: files written before read as they did.

constexpr qsizetype EndCodeDigits = 5;

bool IsAsciiDigit(QChar C)
{
    return C >= u'0' && C <= u'9';
}

// White space that trimming takes from a value's ends; CR and LF never
// stand there as themselves.
bool TrimmedAway(QChar C)
{
    return C.isSpace() && C != u'\r' && C != u'\n';
}

// The escape that the Count characters at Tail start when a "#" stands
// before them: how many of them it takes (0: none) and what it reads as.
// AtStart: that "#" opens the value. Writer and reader both ask this, so a
// "#" is written as "#35" exactly where it would be read as an escape.
qsizetype EscapeAfterHash(const QChar *Tail, qsizetype Count, bool AtStart, QChar &Read)
{
    // "#35" stands for a "#" only before what would be an escape itself.
    qsizetype guards = 0;
    while (Count - guards >= 2 && Tail[guards] == u'3' && Tail[guards + 1] == u'5')
        guards += 2;
    const QChar *at = Tail + guards;
    const qsizetype left = Count - guards;
    qsizetype length = 0;
    if (left >= 2 && at[0] == u'1' && (at[1] == u'3' || at[1] == u'0')) {
        Read = at[1] == u'3' ? QChar(u'\r') : QChar(u'\n');
        length = 2;
    } else if (left == EndCodeDigits || (AtStart && left > EndCodeDigits)) {
        int code = 0;
        qsizetype i = 0;
        while (i < EndCodeDigits && IsAsciiDigit(at[i]))
            code = code * 10 + (at[i++].unicode() - u'0');
        if (i == EndCodeDigits && code <= 0xFFFF && TrimmedAway(QChar(char16_t(code)))) {
            Read = QChar(char16_t(code));
            length = EndCodeDigits;
        }
    }
    if (length > 0 && guards > 0) {
        Read = u'#';
        return 2;
    }
    return length;
}

QString ValueOfText(const QString &Text)
{
    const qsizetype n = Text.size();
    const bool plain = n == 0 || (!TrimmedAway(Text.front()) && !TrimmedAway(Text.back()));
    if (plain && std::none_of(Text.begin(), Text.end(),
                              [](QChar c) { return c == u'#' || c == u'\r' || c == u'\n'; }))
        return Text;
    QString value;
    value.reserve(n + 16);
    QChar read;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Text[i];
        if ((i == 0 || i == n - 1) && TrimmedAway(c))
            value += u'#' + QString::number(c.unicode()).rightJustified(EndCodeDigits, u'0');
        else if (c == u'\r')
            value += QLatin1String("#13");
        else if (c == u'\n')
            value += QLatin1String("#10");
        else if (c == u'#' && EscapeAfterHash(Text.constData() + i + 1, n - i - 1, i == 0, read) > 0)
            value += QLatin1String("#35");
        else
            value += c;
    }
    return value;
}

QString TextOf(const QString &Value)
{
    if (!Value.contains(u'#'))
        return Value;
    QString text;
    text.reserve(Value.size());
    const qsizetype n = Value.size();
    QChar read;
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype taken =
            Value[i] == u'#' ? EscapeAfterHash(Value.constData() + i + 1, n - i - 1, i == 0, read) : 0;
        if (taken > 0) {
            text += read;
            i += taken;
        } else {
            text += Value[i];
        }
    }
    return text;
}

using TgSetting = TgPropertySetting;

// A.compare(B, Qt::CaseInsensitive) == 0, without Qt's tables for ASCII.
bool SameIgnoringCase(QStringView A, QStringView B)
{
    if (A.size() != B.size())
        return A.compare(B, Qt::CaseInsensitive) == 0;
    for (qsizetype i = 0; i < A.size(); ++i) {
        char16_t a = A[i].unicode(), b = B[i].unicode();
        if (a >= 0x80 || b >= 0x80)
            return A.compare(B, Qt::CaseInsensitive) == 0;
        if (a >= u'A' && a <= u'Z')
            a += u'a' - u'A';
        if (b >= u'A' && b <= u'Z')
            b += u'a' - u'A';
        if (a != b)
            return false;
    }
    return true;
}

// Raises EConvertError when Value does not convert for Info.
TgSetting SettingOf(const TPropInfo &Info, const QString &Value, QChar Separator)
{
    TgSetting setting;
    if (Info.IsOrdinal())
        setting.Ordinal = StrToInt64(Value);
    else if (Info.Kind == tkFloat)
        setting.Float = FloatOf(Value, Separator);
    else if (Info.IsString())
        setting.Text = TextOf(Value);
    return setting;
}

void Write(TObject *Target, const TPropInfo &Info, const TgSetting &Setting)
{
    if (Info.IsOrdinal())
        SetOrdProp(Target, Info, Setting.Ordinal);
    else if (Info.Kind == tkFloat)
        SetFloatProp(Target, Info, Setting.Float);
    else if (Info.IsString())
        SetStrProp(Target, Info, Setting.Text);
}

// Converts Value for Info (raising when it does not, or when an ordinal is
// out of its range) and sets it when Apply.
TgSetting Convert(TObject *Target, const TPropInfo &Info, const QString &Value, QChar Separator, bool Apply)
{
    TgSetting setting = SettingOf(Info, Value, Separator);
    if (Info.IsOrdinal())
        CheckOrdValue(Info, setting.Ordinal);
    if (Apply)
        Write(Target, Info, setting);
    return setting;
}

// Whether Target's property Info holds what a line set: a setter that
// keeps another value (a font without a name, a size beyond its range) did
// not take the line.
bool Holds(TObject *Target, const TPropInfo &Info, const TgSetting &Setting)
{
    if (Info.IsOrdinal())
        return GetOrdProp(Target, Info) == Setting.Ordinal;
    if (Info.Kind == tkFloat) {
        const double held = GetFloatProp(Target, Info);
        return held == Setting.Float || (std::isnan(Setting.Float) && std::isnan(held));
    }
    if (Info.IsString())
        return GetStrProp(Target, Info) == Setting.Text;
    return true;
}

} // namespace

QString NotTakenText(const QString &Name, const QString &Value)
{
    return QStringLiteral("%1 does not take the value \"%2\"").arg(QuotedField(Name), QuotedField(Value));
}

bool PropertyHoldsText(TObject *Instance, const QString &Name, const QString &Value, QChar DecimalSeparator)
{
    TObject *target = nullptr;
    const TPropInfo *info = nullptr;
    return !Resolve(Instance, Name, target, info) ||
           Holds(target, *info, SettingOf(*info, Value, DecimalSeparator));
}

TTypeKind FindPropertyKind(TObject *Instance, const QString &Path, const QString &PropertyName)
{
    for (const TPropInfo &p : GetPropList(Instance)) {
        if (!p.Writable)
            continue;
        const QString full = FullName(Path, p.Name);
        if (p.Kind == tkClass) {
            if (auto *sub = dynamic_cast<TPersistent *>(GetObjectProp(Instance, p))) {
                const TTypeKind k = FindPropertyKind(sub, full, PropertyName);
                if (k != tkUnknown)
                    return k;
            }
        } else if (full.compare(PropertyName, Qt::CaseInsensitive) == 0) {
            return p.Kind;
        }
    }
    return tkUnknown;
}

void SavePropertiesToStrings(TObject *Instance, const QString &Path, TStrings *Lines, bool OnlyNonDefault,
                             TStrings *ExcludeList)
{
    for (const TPropInfo &p : GetPropList(Instance)) {
        if (!p.Writable || !IsStoredProp(Instance, p))
            continue;
        const QString full = FullName(Path, p.Name);
        if (ExcludeList && ExcludeList->IndexOf(full) >= 0)
            continue;
        if (p.IsOrdinal()) {
            if (OnlyNonDefault && IsDefaultOrdProp(Instance, p))
                continue;
            Lines->Add(full + QStringLiteral(" = ") + QString::number(GetOrdProp(Instance, p)));
        } else if (p.Kind == tkFloat) {
            Lines->Add(full + QStringLiteral(" = ") + FloatToStr(GetFloatProp(Instance, p), TFormatSettings()));
        } else if (p.IsString()) {
            Lines->Add(full + QStringLiteral(" = ") + ValueOfText(GetStrProp(Instance, p)));
        } else if (p.Kind == tkClass) {
            if (auto *sub = dynamic_cast<TPersistent *>(GetObjectProp(Instance, p)))
                SavePropertiesToStrings(sub, full, Lines, OnlyNonDefault, ExcludeList);
        }
    }
}

void LoadPropertiesFromStrings(TObject *Instance, const QString &Path, TStrings *List)
{
    const QChar separator = FormatSettings.DecimalSeparator;
    while (List->Count() > 0) {
        QString name, value;
        SplitNameValue(List->Get(0), QStringLiteral("="), name, value);
        QString prefix;
        if (!Path.trimmed().isEmpty()) {
            const int dot = static_cast<int>(name.indexOf(u'.'));
            const QString head = dot >= 0 ? name.left(dot).trimmed() : QString();
            if (dot >= 0 && head.compare(Path, Qt::CaseInsensitive) == 0) {
                prefix = head;
                name = name.mid(dot + 1).trimmed();
            }
        }
        if (prefix != Path)
            return; // the line belongs to another object
        SetPropertyFromText(Instance, name, value, separator);
        List->Delete(0);
    }
}

void SetPropertyFromText(TObject *Instance, const QString &Name, const QString &Value, QChar DecimalSeparator)
{
    TObject *target = nullptr;
    const TPropInfo *info = nullptr;
    if (Resolve(Instance, Name, target, info))
        Convert(target, *info, Value, DecimalSeparator, true);
}

bool CheckPropertyText(TObject *Instance, const QString &Name, const QString &Value, QChar DecimalSeparator)
{
    TgPropertyPath path;
    TgSetting setting;
    return ResolvePropertyText(Instance, Name, Value, DecimalSeparator, path, setting);
}

bool ResolvePropertyText(TObject *Instance, QStringView Name, const QString &Value, QChar DecimalSeparator,
                         TgPropertyPath &Path, TgPropertySetting &Setting)
{
    if (!Path.Resolve(Instance, Name) || !SetFromText(&Path.Info()))
        return false;
    Setting = SettingOf(Path.Info(), Value, DecimalSeparator);
    if (Path.Info().IsOrdinal())
        CheckOrdValue(Path.Info(), Setting.Ordinal);
    return true;
}

void WriteSetting(TObject *Instance, const TgPropertyPath &Path, const TgPropertySetting &Setting)
{
    const TPropInfo *info = nullptr;
    if (TObject *target = Path.Target(Instance, info))
        Write(target, *info, Setting);
}

bool HoldsSetting(TObject *Instance, const TgPropertyPath &Path, const TgPropertySetting &Setting)
{
    const TPropInfo *info = nullptr;
    TObject *target = Path.Target(Instance, info);
    return !target || Holds(target, *info, Setting);
}

std::vector<TgHeldSetting> HeldSettings(TObject *Instance)
{
    std::vector<TgHeldSetting> held;
    QVarLengthArray<const TPropInfo *, 2> way;
    const auto hold = [&](const auto &Self, TObject *Object) -> void {
        for (const TPropInfo &p : GetPropList(Object)) {
            if (!p.Writable || !IsStoredProp(Object, p))
                continue;
            if (p.Kind == tkClass) {
                if (auto *sub = dynamic_cast<TPersistent *>(GetObjectProp(Object, p))) {
                    way.push_back(&p);
                    Self(Self, sub);
                    way.pop_back();
                }
                continue;
            }
            if (!SetFromText(&p))
                continue;
            TgHeldSetting h;
            if (p.IsOrdinal())
                h.Setting.Ordinal = GetOrdProp(Object, p);
            else if (p.Kind == tkFloat)
                h.Setting.Float = GetFloatProp(Object, p);
            else
                h.Setting.Text = GetStrProp(Object, p);
            h.Path.FWay = way;
            h.Path.FInfo = &p;
            held.push_back(std::move(h));
        }
    };
    hold(hold, Instance);
    return held;
}

void RestoreSettings(TObject *Instance, const std::vector<TgHeldSetting> &Held)
{
    for (const TgHeldSetting &h : Held)
        if (!HoldsSetting(Instance, h.Path, h.Setting))
            WriteSetting(Instance, h.Path, h.Setting);
}

QString PropertyKey(const QString &Name)
{
    QString key;
    key.reserve(Name.size());
    for (qsizetype from = 0;;) {
        const qsizetype dot = Name.indexOf(u'.', from);
        if (!key.isEmpty())
            key += u'.';
        key += QStringView(Name).mid(from, (dot < 0 ? Name.size() : dot) - from).trimmed();
        if (dot < 0)
            break;
        from = dot + 1;
    }
    // Keys are nearly always ASCII: lowered here without Qt's tables.
    QChar *c = key.data();
    for (const QChar *end = c + key.size(); c != end; ++c) {
        if (c->unicode() >= 0x80)
            return std::move(key).toLower();
        if (c->unicode() >= u'A' && c->unicode() <= u'Z')
            *c = QChar(char16_t(c->unicode() + (u'a' - u'A')));
    }
    return key;
}

void ThrowLineError(int Line, const QString &Message)
{
    throw Exception(QStringLiteral("Line %1: %2").arg(Line).arg(Message));
}

namespace {

// FNV-1a over a key's UTF-16 units, reading nothing past its end (Qt's hash
// reads a short text as a whole 16-byte block, past the end of a key that a
// view ends inside).
struct TgKeyHash {
    size_t operator()(QStringView Key) const noexcept
    {
        size_t hash = 14695981039346656037ULL;
        for (const QChar c : Key)
            hash = (hash ^ c.unicode()) * 1099511628211ULL;
        return hash;
    }
};

} // namespace

TgPropertyLineList::TgPropertyLineList(const TStrings *Lines)
{
    FLines.reserve(static_cast<size_t>(Lines->Count()));
    for (int i = 0; i < Lines->Count(); ++i) {
        const QString text = Lines->Get(i);
        TgLine line;
        line.Number = i + 1;
        if (text.trimmed().isEmpty())
            continue; // blank lines hold no property, wherever editors leave them
        if (!text.contains(u'='))
            ThrowLineError(line.Number, QStringLiteral("\"=\" missing in \"%1\"").arg(QuotedField(text)));
        SplitNameValue(text, QStringLiteral("="), line.Name, line.Value);
        if (line.Name.isEmpty())
            ThrowLineError(line.Number, QStringLiteral("Property name missing in \"%1\"").arg(QuotedField(text)));
        line.Key = PropertyKey(line.Name);
        const qsizetype dot = line.Key.indexOf(u'.');
        if (dot >= 0) {
            line.PathKeyEnd = dot + 1;
            // An object's lines mostly follow each other: the prefix of the
            // line before is the first guess.
            const TgLine *before = FLines.empty() ? nullptr : &FLines.back();
            if (before && before->Group >= 0 &&
                QStringView(before->Key).left(before->PathKeyEnd) == QStringView(line.Key).left(dot + 1)) {
                line.Group = before->Group;
            } else {
                const QString head = line.Key.left(dot);
                const auto group = FGroupOf.constFind(head);
                line.Group = group != FGroupOf.constEnd() ? *group : static_cast<int>(FLeftOf.size());
                if (group == FGroupOf.constEnd()) {
                    FGroupOf.insert(head, line.Group);
                    FLeftOf.push_back(0);
                }
            }
            ++FLeftOf[static_cast<size_t>(line.Group)];
        }
        FLines.push_back(std::move(line));
    }
    FLeft = static_cast<int>(FLines.size());
    // Keys numbered once the lines stand where they stay (the views end here).
    std::unordered_map<QStringView, int, TgKeyHash> numbers;
    numbers.reserve(FLines.size() * 2);
    const auto number = [&](QStringView Key) {
        return numbers.emplace(Key, static_cast<int>(numbers.size())).first->second;
    };
    for (TgLine &line : FLines) {
        line.KeyId = number(line.Key);
        line.NameKeyId = line.PathKeyEnd > 0 ? number(QStringView(line.Key).mid(line.PathKeyEnd)) : line.KeyId;
    }
    FSetIn.assign(numbers.size(), 0);
}

void TgPropertyLineList::Take(size_t Index)
{
    if (FLines[Index].Group >= 0)
        --FLeftOf[static_cast<size_t>(FLines[Index].Group)];
    FLines[Index].Taken = true;
    --FLeft;
    FFirst = NextLeft(FFirst);
}

size_t TgPropertyLineList::NextLeft(size_t Index) const
{
    while (Index < FLines.size() && FLines[Index].Taken)
        ++Index;
    return Index;
}

void TgPropertyLineList::CheckUsed(const QString &Message) const
{
    if (FFirst < FLines.size())
        ThrowLineError(FLines[FFirst].Number, Message.arg(QuotedField(FLines[FFirst].Name)));
}

bool TgPropertyLineList::Extract(const QString &Key, QString &Value, int &Line)
{
    for (size_t i = FFirst; i < FLines.size(); i = NextLeft(i + 1))
        if (FLines[i].Name.compare(Key, Qt::CaseInsensitive) == 0) {
            Value = FLines[i].Value;
            Line = FLines[i].Number;
            Take(i);
            return true;
        }
    return false;
}

bool TgPropertyLineList::OfPath(const TgLine &Line, const QString &Path, QString &Name)
{
    if (Path.trimmed().isEmpty()) {
        Name = Line.Name;
        return Path.isEmpty();
    }
    const qsizetype dot = Line.Name.indexOf(u'.');
    if (dot < 0 || !SameIgnoringCase(QStringView(Line.Name).left(dot).trimmed(), Path))
        return false; // the line belongs to another object (keys are read without regard to case)
    Name = Line.Name.mid(dot + 1).trimmed();
    return true;
}

bool TgPropertyLineList::Apply(TObject *Instance, const QString &Path,
                               const std::function<bool(const std::function<void()> &Write)> &Outlives)
{
    const QChar separator = FormatSettings.DecimalSeparator;
    QString name;
    // The properties this run's lines set, by the number of their key. What
    // the run keeps across a write is the lines' positions and the ways to
    // the properties, followed again from Instance after it.
    const unsigned run = ++FRuns;
    struct TgApplied {
        TgPropertyPath path;
        size_t line;
        TgSetting setting;
    };
    std::vector<TgApplied> applied;
    while (FFirst < FLines.size() && OfPath(FLines[FFirst], Path, name)) {
        const size_t at = FFirst;
        // A line that sets nothing, or what a line before it set, would be
        // lost: the file is not what it says.
        TgPropertyPath path;
        if (!path.Resolve(Instance, name) || !SetFromText(&path.Info()))
            ThrowLineError(FLines[at].Number,
                           QStringLiteral("\"%1\" names no property that a file sets")
                               .arg(QuotedField(FLines[at].Name)));
        unsigned &seen = FSetIn[static_cast<size_t>(Path.isEmpty() ? FLines[at].KeyId : FLines[at].NameKeyId)];
        if (seen == run)
            ThrowLineError(FLines[at].Number,
                           QStringLiteral("\"%1\" sets a property a line before it set")
                               .arg(QuotedField(FLines[at].Name)));
        seen = run;
        bool goesOn = true;
        TgSetting setting;
        try {
            const auto write = [&, value = FLines[at].Value] {
                const TPropInfo *info = nullptr;
                TObject *target = path.Target(Instance, info);
                setting = Convert(target, *info, value, separator, true);
            };
            if (Outlives)
                goesOn = Outlives(write);
            else
                write();
        } catch (const Exception &e) {
            ThrowLineError(FLines[at].Number,
                           QStringLiteral("%1 (%2 = %3)")
                               .arg(e.Message(), QuotedField(FLines[at].Name), QuotedField(FLines[at].Value)));
        }
        if (!goesOn) {
            Take(at);
            return false;
        }
        if (!HoldsSetting(Instance, path, setting))
            ThrowLineError(FLines[at].Number, NotTakenText(FLines[at].Name, FLines[at].Value));
        if (FKeepApplied && path.Info().Name.compare(QLatin1String("ZOrder"), Qt::CaseInsensitive) != 0)
            FKept.push_back({Instance, path, at, setting});
        applied.push_back({std::move(path), at, std::move(setting)});
        Take(at);
    }
    // Every write outlived: a setter of a later line that changed what an
    // earlier one set (a value bound to another) makes the file say two
    // things of one setting.
    for (const TgApplied &a : applied) {
        const TgLine &line = FLines[a.line];
        if (!HoldsSetting(Instance, a.path, a.setting))
            ThrowLineError(line.Number,
                           QStringLiteral("%1 = %2 does not hold: a later line set it again")
                               .arg(QuotedField(line.Name), QuotedField(line.Value)));
    }
    // An object's lines stand together: where one of them is further down,
    // the line that ended them is out of its place.
    if (!Path.isEmpty() && FFirst < FLines.size()) {
        const auto group = FGroupOf.constFind(PropertyKey(Path));
        if (group != FGroupOf.constEnd() && FLeftOf[static_cast<size_t>(*group)] > 0)
            ThrowLineError(FLines[FFirst].Number,
                           QStringLiteral("\"%1\" stands among the lines of %2")
                               .arg(QuotedField(FLines[FFirst].Name), Path));
    }
    return true;
}

void TgPropertyLineList::CheckAllHold() const
{
    for (const TgKept &k : FKept) {
        const TgLine &line = FLines[k.Line];
        if (!HoldsSetting(k.Root, k.Path, k.Setting))
            ThrowLineError(line.Number, QStringLiteral("%1 = %2 does not hold: a later line set it again")
                                            .arg(QuotedField(line.Name), QuotedField(line.Value)));
    }
}

void TgPropertyLineList::Skip(const QString &Path)
{
    QString name;
    while (FFirst < FLines.size() && OfPath(FLines[FFirst], Path, name))
        Take(FFirst);
}

void TgPropertyLineList::RemoveName(const QString &Path, const QString &Name)
{
    QString name;
    for (size_t i = FFirst; i < FLines.size(); i = NextLeft(i + 1))
        if (OfPath(FLines[i], Path, name) && name.compare(Name, Qt::CaseInsensitive) == 0)
            Take(i);
}
