/*
 * Looks up, reads and writes the published properties that a TPersistent's PublishedClass lists,
 * by a name without letter case or by a dotted path of names. Index builds an open-addressed table
 * over the ASCII names, and Find probes it; when the table was dropped or the asked name is not
 * ASCII, Find scans the list with Qt's case folding instead. The Get and Set functions call a
 * property's stored accessors: reads give zero or empty when there is no getter, and writes do
 * nothing without a setter or on a read-only property. GetPropValue and SetPropValue resolve a
 * path through FindPropPath, then convert between QVariant and the property's kind.
 */
#include "TypInfo.h"

#include "Exceptions.h"
#include "FloatFormat.h"
#include "QuotedField.h"

namespace {

[[noreturn]] void InvalidValue()
{
    throw EConvertError(QStringLiteral("Invalid property value"));
}

} // namespace

const std::vector<TPropInfo> &GetPropList(const TObject *Instance)
{
    // A function-local static lets a reference be returned for an object that publishes nothing;
    // it stays empty.
    static const std::vector<TPropInfo> none;
    // Only a TPersistent can publish, so any other TObject, or null, gets the empty list.
    const auto *p = dynamic_cast<const TPersistent *>(Instance);
    const TPublishedClass *cls = p ? p->PublishedClass() : nullptr;
    return cls ? cls->Properties() : none;
}

namespace {

bool IsAscii(QStringView Text)
{
    for (const QChar c : Text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

char16_t AsciiLower(char16_t C)
{
    // Only A..Z are lowered and every other unit passes unchanged, so hashing and comparison agree
    // on which names are the same.
    return C >= u'A' && C <= u'Z' ? char16_t(C + (u'a' - u'A')) : C;
}

// FNV-1a over the name's units, ASCII letters lowered.
size_t HashWithoutCase(QStringView Name)
{
    size_t hash = 14695981039346656037ULL;
    for (const QChar c : Name)
        hash = (hash ^ AsciiLower(c.unicode())) * 1099511628211ULL;
    return hash;
}

bool SameWithoutCase(QStringView A, QStringView B)
{
    if (A.size() != B.size())
        return false;
    for (qsizetype i = 0; i < A.size(); ++i)
        if (AsciiLower(A[i].unicode()) != AsciiLower(B[i].unicode()))
            return false;
    return true;
}

} // namespace

void TPublishedClass::Index()
{
    // The size is the smallest power of two, at least 8, that is not below twice the property
    // count, so the table is at most half full. For example, 5 properties give 16, and 4 give 8.
    size_t size = 8;
    while (size < 2 * props_.size())
        size *= 2;
    index_.assign(size, -1);
    for (size_t i = 0; i < props_.size(); ++i) {
        if (!IsAscii(props_[i].Name)) {
            index_.clear(); // names beyond ASCII compare as Qt folds their case: Find scans
            return;
        }
        // Because size is a power of two, size - 1 masks the hash into range, and the probe wraps
        // the same way.
        size_t slot = HashWithoutCase(props_[i].Name) & (size - 1);
        // Probing stops at a free slot or at the slot of an equal name, so a duplicate stops where
        // the first holder sits.
        while (index_[slot] >= 0 && !SameWithoutCase(props_[size_t(index_[slot])].Name, props_[i].Name))
            slot = (slot + 1) & (size - 1);
        if (index_[slot] < 0)
            index_[slot] = static_cast<int>(i); // a later property of the same name is never found
    }
}

const TPropInfo *TPublishedClass::Find(QStringView Name) const
{
    // ASCII names on both sides are equal without case exactly when their
    // ASCII letters lowered are; any other name is compared as Qt does.
    if (index_.empty() || !IsAscii(Name)) {
        // Scanning in list order lets the first match win, just as the table keeps the first of
        // each name.
        for (const TPropInfo &p : props_)
            if (QStringView(p.Name).compare(Name, Qt::CaseInsensitive) == 0)
                return &p;
        return nullptr;
    }
    const size_t mask = index_.size() - 1;
    // Probing follows the path that Index took, and a free slot ends the run because Index never
    // empties a slot it has filled.
    for (size_t slot = HashWithoutCase(Name) & mask; index_[slot] >= 0; slot = (slot + 1) & mask)
        if (SameWithoutCase(props_[size_t(index_[slot])].Name, Name))
            return &props_[size_t(index_[slot])];
    return nullptr;
}

const TPropInfo *GetPropInfo(const TObject *Instance, const QString &Name)
{
    return GetPropInfo(Instance, QStringView(Name));
}

const TPropInfo *GetPropInfo(const TObject *Instance, QStringView Name)
{
    const auto *p = dynamic_cast<const TPersistent *>(Instance);
    const TPublishedClass *cls = p ? p->PublishedClass() : nullptr;
    return cls ? cls->Find(Name) : nullptr;
}

TTypeKind PropType(const TObject *Instance, const QString &Name)
{
    const TPropInfo *p = GetPropInfo(Instance, Name);
    return p ? p->Kind : tkUnknown;
}

long long GetOrdProp(TObject *Instance, const TPropInfo &Info)
{
    // Without an ordinal getter, a property reads as 0 whatever its kind.
    return Info.GetOrd ? Info.GetOrd(Instance) : 0;
}

void SetOrdProp(TObject *Instance, const TPropInfo &Info, long long Value)
{
    // A missing setter or a read-only property drops the write before any range check, so nothing
    // is raised.
    if (!Info.SetOrd || !Info.Writable)
        return;
    CheckOrdValue(Info, Value);
    Info.SetOrd(Instance, Value);
}

void CheckOrdValue(const TPropInfo &Info, long long Value)
{
    // Booleans are built as 0..1 and an enumeration of three names as 0..2.
    if (Info.Kind == tkEnumeration && (Value < Info.MinValue || Value > Info.MaxValue))
        InvalidValue();
    // Only bits of the mask in MaxValue may be set: with a mask of 0b101, a value of 0b010 raises.
    if (Info.Kind == tkSet && (Value & ~Info.MaxValue) != 0)
        InvalidValue();
    if (Info.Kind == tkInteger && (Value < -2147483648LL || Value > 4294967295LL))
        InvalidValue(); // colours and masks are 32-bit patterns
    // A Range-bounded integer is checked in addition to the 32-bit span.
    if (Info.Kind == tkInteger && Info.Bounded && (Value < Info.MinValue || Value > Info.MaxValue))
        InvalidValue();
    if (Info.Kind == tkChar && (Value < 0 || Value > 0xFFFF))
        InvalidValue();
}

double GetFloatProp(TObject *Instance, const TPropInfo &Info)
{
    return Info.GetFloat ? Info.GetFloat(Instance) : 0.0;
}

void SetFloatProp(TObject *Instance, const TPropInfo &Info, double Value)
{
    if (Info.SetFloat && Info.Writable)
        Info.SetFloat(Instance, Value);
}

QString GetStrProp(TObject *Instance, const TPropInfo &Info)
{
    return Info.GetStr ? Info.GetStr(Instance) : QString();
}

void SetStrProp(TObject *Instance, const TPropInfo &Info, const QString &Value)
{
    if (Info.SetStr && Info.Writable)
        Info.SetStr(Instance, Value);
}

TObject *GetObjectProp(TObject *Instance, const TPropInfo &Info)
{
    return Info.Kind == tkClass && Info.GetObject ? Info.GetObject(Instance) : nullptr;
}

bool IsStoredProp(TObject *Instance, const TPropInfo &Info)
{
    return !Info.Stored || Info.Stored(Instance);
}

bool IsDefaultOrdProp(TObject *Instance, const TPropInfo &Info)
{
    // A property without a declared default is never at its default, even when it reads 0.
    return Info.IsOrdinal() && Info.Default && GetOrdProp(Instance, Info) == *Info.Default;
}

bool FindPropPath(TObject *Root, const QString &Path, TObject *&Target, const TPropInfo *&Info)
{
    TObject *obj = Root;
    const QStringList parts = Path.split(u'.');
    for (int i = 0; i < parts.size(); ++i) {
        // Each part is trimmed, so "Font . Color" resolves; a class getter that returns null ends
        // the walk as not found.
        const TPropInfo *p = obj ? GetPropInfo(obj, parts[i].trimmed()) : nullptr;
        if (!p)
            return false;
        if (i == parts.size() - 1) {
            Target = obj;
            Info = p;
            return true;
        }
        if (p->Kind != tkClass)
            return false;
        obj = GetObjectProp(obj, *p);
    }
    return false;
}

QVariant GetPropValue(TObject *Root, const QString &Path)
{
    TObject *obj = nullptr;
    const TPropInfo *p = nullptr;
    if (!FindPropPath(Root, Path, obj, p))
        return {};
    // Ordinals come back as qlonglong, so a Boolean reads 0 or 1 and a set reads its bit mask.
    if (p->IsOrdinal())
        return QVariant::fromValue(static_cast<qlonglong>(GetOrdProp(obj, *p)));
    if (p->Kind == tkFloat)
        return GetFloatProp(obj, *p);
    if (p->IsString())
        return GetStrProp(obj, *p);
    return {};
}

bool SetPropValue(TObject *Root, const QString &Path, const QVariant &Value)
{
    TObject *obj = nullptr;
    const TPropInfo *p = nullptr;
    if (!FindPropPath(Root, Path, obj, p))
        return false;
    if (p->IsOrdinal()) {
        bool ok = false;
        qlonglong v = 0;
        // A floating value must be whole and within about ±9.2e18: 3.0 gives 3, while 3.5 raises
        // EConvertError.
        if (Value.typeId() == QMetaType::Double || Value.typeId() == QMetaType::Float) {
            const double d = Value.toDouble();
            ok = d >= -9.2e18 && d <= 9.2e18 && d == static_cast<double>(static_cast<qlonglong>(d));
            v = ok ? static_cast<qlonglong>(d) : 0;
        } else if (Value.typeId() == QMetaType::Bool) {
            ok = true;
            v = Value.toBool() ? 1 : 0;
        } else {
            // Other variants go through QVariant's conversion, such as the string "42".
            v = Value.toLongLong(&ok);
        }
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(QuotedField(Value.toString())));
        // SetOrdProp still applies the kind's range checks, so the write can still raise.
        SetOrdProp(obj, *p, v);
    } else if (p->Kind == tkFloat) {
        bool ok = false;
        const double d = Value.typeId() == QMetaType::QString ? StrToFloat(Value.toString()) : Value.toDouble(&ok);
        if (Value.typeId() != QMetaType::QString && !ok)
            throw EConvertError(
                QStringLiteral("'%1' is not a valid floating point value").arg(QuotedField(Value.toString())));
        SetFloatProp(obj, *p, d);
    } else if (p->IsString()) {
        SetStrProp(obj, *p, Value.toString());
    } else {
        // Object properties and other kinds cannot be set by value, which gives false as for a
        // missing path.
        return false;
    }
    return true;
}
