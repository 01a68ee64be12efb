/*
 * Implements the shared behaviour of string lists on top of a few virtual primitives (Count, Get,
 * Insert, Delete, Clear), and TStringList, which keeps lines and their object pointers in a
 * vector. Each TStringList edit runs as Changing, then the edit, then Changed: Changing fires
 * OnChanging and Changed fires OnChange, both only outside an update bracket. BeginUpdate and
 * EndUpdate count nesting, and only the outermost pair calls SetUpdateState, which a string list
 * turns into one Changing and one Changed. A handler may free the list, so calls that can reach
 * one go through Outlives and stop when the list is gone.
 */
#include "Strings.h"

#include "CodePage.h"
#include "Exceptions.h"
#include "Stream.h"
#include "TextLines.h"

#include <QFile>
#include <algorithm>
#include <utility>
#include <vector>

// Replaces the line by deleting and reinserting it, with the old object carried over; the bracket
// reports both steps as one change.
void TStrings::Put(int Index, const QString &S)
{
    TObject *obj = GetObject(Index);
    if (!BeginUpdate())
        return;
    Delete(Index);
    InsertObject(Index, S, obj);
    EndUpdate();
}

// A list without object storage answers null here and ignores PutObject.
TObject *TStrings::GetObject(int) const
{
    return nullptr;
}

void TStrings::PutObject(int, TObject *) {}

void TStrings::InsertObject(int Index, const QString &S, TObject *AObject)
{
    if (Outlives([&] { Insert(Index, S); })) // OnChange may free the list
        PutObject(Index, AObject);
}

int TStrings::IndexOf(const QString &S) const
{
    // Linear scan with case ignored, first match wins; TStringList overrides this with its own
    // case rule.
    for (int i = 0; i < Count(); ++i)
        if (Get(i).compare(S, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TStrings::Add(const QString &S)
{
    // Appends at Count through Insert; TStringList overrides this to place lines in sorted order.
    int i = Count();
    Insert(i, S);
    return i;
}

int TStrings::AddObject(const QString &S, TObject *AObject)
{
    int i = -1;
    // The object goes to the index Add returns rather than to Count, as a sorted list may put the
    // line anywhere.
    if (Outlives([&] { i = Add(S); })) // OnChange may free the list
        PutObject(i, AObject);
    return i;
}

void TStrings::AddStrings(const TStrings *Source)
{
    if (!Source)
        return;
    // The lines Source has now, once each: Source may be this list.
    std::vector<std::pair<QString, TObject *>> lines;
    lines.reserve(size_t(Source->Count()));
    for (int i = 0; i < Source->Count(); ++i)
        lines.emplace_back(Source->Get(i), Source->GetObject(i));
    // The bracket opens only after the copy, so a Source that is this list is read before it
    // changes. Each AddObject then applies this list's own sorting and duplicate rules.
    if (!BeginUpdate())
        return;
    for (const auto &[line, object] : lines)
        AddObject(line, object);
    EndUpdate();
}

int TStrings::IndexOfObject(const TObject *AObject) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetObject(i) == AObject)
            return i;
    return -1;
}

int TStrings::IndexOfName(const QString &Name) const
{
    for (int i = 0; i < Count(); ++i) {
        QString s = Get(i);
        // Only the first '=' splits, so in "a=b=c" the name is "a"; a line without '=' has no name
        // and never matches, even an empty Name.
        int p = s.indexOf(u'=');
        if (p >= 0 && s.left(p).compare(Name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TStrings::Names(int Index) const
{
    QString s = Get(Index);
    int p = s.indexOf(u'=');
    // Empty for a line without '='.
    return p >= 0 ? s.left(p) : QString();
}

QString TStrings::Values(const QString &Name) const
{
    int i = IndexOfName(Name);
    if (i < 0)
        return QString();
    QString s = Get(i);
    // Everything after the first '=', so a value may itself contain '='.
    return s.mid(s.indexOf(u'=') + 1);
}

void TStrings::SetValue(const QString &Name, const QString &Value)
{
    int i = IndexOfName(Name);
    // An empty value removes the line rather than storing "Name=".
    if (Value.isEmpty()) {
        if (i >= 0)
            Delete(i);
        return;
    }
    QString line = Name + u'=' + Value;
    if (i >= 0)
        Put(i, line);
    else
        Add(line);
}

void TStrings::Move(int CurIndex, int NewIndex)
{
    if (CurIndex == NewIndex)
        return;
    if (!BeginUpdate())
        return;
    // Deleting first shifts the later lines, so NewIndex counts in the shortened list: moving 0 to
    // 2 in a,b,c gives b,c,a.
    QString s = Get(CurIndex);
    TObject *o = GetObject(CurIndex);
    Delete(CurIndex);
    InsertObject(NewIndex, s, o);
    EndUpdate();
}

void TStrings::Exchange(int Index1, int Index2)
{
    if (!BeginUpdate())
        return;
    QString s1 = Get(Index1), s2 = Get(Index2);
    TObject *o1 = GetObject(Index1), *o2 = GetObject(Index2);
    // Each index takes the other's line and object through the virtual setters; the bracket
    // reports the four edits as one change.
    Put(Index1, s2);
    PutObject(Index1, o2);
    Put(Index2, s1);
    PutObject(Index2, o1);
    EndUpdate();
}

QString TStrings::Text() const
{
    QString r;
    for (int i = 0; i < Count(); ++i) {
        r += Get(i);
        // Every line, the last included, gets CR LF: two lines give "a\r\nb\r\n" and an empty list
        // gives an empty string.
        r += QStringLiteral("\r\n");
    }
    return r;
}

void TStrings::SetText(const QString &Value)
{
    if (!BeginUpdate())
        return;
    Clear();
    // The split drops a final line end, so "a\r\n" gives one line and Text round-trips.
    for (const QString &line : SplitTextLines(Value))
        Add(line);
    EndUpdate();
}

QString TStrings::CommaText() const
{
    QStringList parts;
    for (int i = 0; i < Count(); ++i) {
        QString s = Get(i);
        // A line is quoted when it is empty or holds a comma, space or quote, with each quote
        // doubled: a"b becomes "a""b", while abc stays bare.
        bool quote = s.isEmpty() || s.contains(u',') || s.contains(u' ') || s.contains(u'"');
        if (quote) {
            s.replace(u'"', QStringLiteral("\"\""));
            s = u'"' + s + u'"';
        }
        parts << s;
    }
    return parts.join(u',');
}

QStringList TStrings::ToStringList() const
{
    QStringList r;
    for (int i = 0; i < Count(); ++i)
        r << Get(i);
    return r;
}

void TStrings::SetStrings(const QStringList &Lines)
{
    if (!BeginUpdate())
        return;
    Clear();
    for (const QString &s : Lines)
        Add(s);
    EndUpdate();
}

void TStrings::LoadFromFile(const QString &FileName)
{
    TFileStream f(FileName, fmOpenRead);
    LoadFromStream(&f);
}

void TStrings::SaveToFile(const QString &FileName) const
{
    TFileStream f(FileName, fmCreate);
    SaveToStream(&f);
}

void TStrings::LoadFromStream(TStream *Stream)
{
    // Reads from the stream's current position, not from its start.
    SetText(TextFileToString(Stream->ReadAll()));
}

void TStrings::SaveToStream(TStream *Stream) const
{
    // Writes UTF-8 with no byte-order mark, each line ended by CR LF.
    Stream->WriteBytes(Text().toUtf8());
}

bool TStrings::BeginUpdate()
{
    // Only the outermost call runs SetUpdateState. If the list dies during it, the count is left
    // alone, since the object is gone.
    if (updateCount_ == 0 && !Outlives([this] { SetUpdateState(true); }))
        return false;
    ++updateCount_;
    return true;
}

void TStrings::EndUpdate()
{
    // Calls beyond the open brackets are ignored; the one that reaches zero closes the bracket.
    if (updateCount_ > 0 && --updateCount_ == 0)
        SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

bool TStrings::Equals(const TStrings *Other) const
{
    if (!Other || Other->Count() != Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (Get(i) != Other->Get(i))
            return false;
    return true;
}

void TStrings::Assign(TPersistent *Source)
{
    if (auto *src = dynamic_cast<TStrings *>(Source)) {
        // Assigning a list to itself does nothing. Otherwise Clear and AddStrings share one
        // bracket, and the target's sorting and duplicate rules apply to the copied lines.
        if (src == this)
            return;
        if (!BeginUpdate())
            return;
        Clear();
        AddStrings(src);
        EndUpdate();
        return;
    }
    TPersistent::Assign(Source);
}

TStringList::~TStringList()
{
    // The handlers are dropped first, so Clear fires no event into a list being destroyed; it
    // still frees owned objects.
    OnChange = nullptr;
    OnChanging = nullptr;
    Clear();
}

void TStringList::CheckIndex(int Index, bool allowEnd) const
{
    // allowEnd admits Index == Count, the insertion point after the last line.
    int limit = Count() + (allowEnd ? 1 : 0);
    if (Index < 0 || Index >= limit)
        ThrowListIndexError(Index);
}

QString TStringList::Get(int Index) const
{
    CheckIndex(Index);
    return items_[static_cast<size_t>(Index)].text;
}

void TStringList::Put(int Index, const QString &S)
{
    if (sorted_)
        throw EListError(QStringLiteral("Operation not allowed on sorted list"));
    CheckIndex(Index);
    // A false result means OnChanging freed the list, so no member may be touched after it.
    if (!Changing())
        return;
    items_[static_cast<size_t>(Index)].text = S;
    Changed();
}

TObject *TStringList::GetObject(int Index) const
{
    CheckIndex(Index);
    return items_[static_cast<size_t>(Index)].object;
}

void TStringList::PutObject(int Index, TObject *AObject)
{
    CheckIndex(Index);
    if (!Changing())
        return;
    items_[static_cast<size_t>(Index)].object = AObject;
    Changed();
}

void TStringList::Insert(int Index, const QString &S)
{
    InsertObject(Index, S, nullptr);
}

void TStringList::InsertObject(int Index, const QString &S, TObject *AObject)
{
    // A sorted list refuses insertion at a chosen index because that could break its order; Insert
    // comes here as well, so Add is the only way in.
    if (sorted_)
        throw EListError(QStringLiteral("Operation not allowed on sorted list"));
    CheckIndex(Index, true);
    InsertItem(Index, S, AObject);
}

void TStringList::InsertItem(int Index, const QString &S, TObject *AObject)
{
    if (!Changing())
        return;
    items_.insert(items_.begin() + Index, Item{S, AObject});
    Changed();
}

int TStringList::Add(const QString &S)
{
    if (!sorted_) {
        int i = Count();
        InsertItem(i, S, nullptr);
        return i;
    }
    // Find gives the insertion point. Example: with dupAccept, adding b to a,b,c puts it at 1,
    // before the existing b.
    int i = 0;
    if (Find(S, i)) {
        if (duplicates_ == dupIgnore)
            return i;
        if (duplicates_ == dupError)
            throw EListError(QStringLiteral("String list does not allow duplicates"));
    }
    InsertItem(i, S, nullptr);
    return i;
}

void TStringList::Delete(int Index)
{
    CheckIndex(Index);
    if (!Changing())
        return;
    // The object is taken before the erase and deleted only once the vector no longer holds it.
    TObject *o = items_[static_cast<size_t>(Index)].object;
    items_.erase(items_.begin() + Index);
    if (ownsObjects_)
        delete o;
    Changed();
}

void TStringList::Clear()
{
    // Clearing an empty list fires no events.
    if (items_.empty())
        return;
    if (!Changing())
        return;
    // The swap empties items_ before owned objects are deleted, so a destructor that reaches the
    // list finds it empty.
    std::vector<Item> old;
    old.swap(items_);
    if (ownsObjects_)
        for (Item &it : old)
            delete it.object;
    Changed();
}

int TStringList::Compare(const QString &a, const QString &b) const
{
    return a.compare(b, caseSensitive_ ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

int TStringList::IndexOf(const QString &S) const
{
    if (sorted_) {
        int i = 0;
        return Find(S, i) ? i : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (Compare(items_[static_cast<size_t>(i)].text, S) == 0)
            return i;
    return -1;
}

bool TStringList::Find(const QString &S, int &Index) const
{
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        // On a match hi drops below mid. Unless duplicates are accepted, lo is set to mid, which
        // ends the loop at the match. With dupAccept the search narrows to the first line not
        // below S: finding b in a,b,c gives 1.
        int mid = (lo + hi) / 2;
        int c = Compare(items_[static_cast<size_t>(mid)].text, S);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                if (duplicates_ != dupAccept)
                    lo = mid;
            }
        }
    }
    Index = lo;
    return found;
}

void TStringList::Sort()
{
    if (!Changing())
        return;
    // stable_sort keeps equal lines in their current order.
    std::stable_sort(items_.begin(), items_.end(),
                     [this](const Item &a, const Item &b) { return Compare(a.text, b.text) < 0; });
    Changed();
}

void TStringList::SetSorted(bool Value)
{
    // Turning sorting off keeps the current order; turning it on sorts first and sets the flag
    // only if the list survived.
    if (sorted_ == Value)
        return;
    if (Value && !Outlives([this] { Sort(); })) // OnChanging or OnChange may free the list
        return;
    sorted_ = Value;
}

void TStringList::SetCaseSensitive(bool Value)
{
    if (caseSensitive_ == Value)
        return;
    caseSensitive_ = Value;
    // A sorted list is sorted again under the new rule, since Find depends on that order.
    if (sorted_)
        Sort();
}

void TStringList::SetUpdateState(bool Updating)
{
    // The count is still 0 when the bracket opens and already 0 when it closes, so each outermost
    // bracket fires one OnChanging and one OnChange.
    if (Updating)
        Changing();
    else
        Changed();
}

void TStringList::Changed()
{
    if (UpdateCount() == 0 && OnChange)
        OnChange(this);
}

bool TStringList::Changing()
{
    // True without any event inside a bracket or with no handler; otherwise true only if the list
    // outlived OnChanging.
    return UpdateCount() != 0 || !OnChanging || Outlives([this] { OnChanging(this); });
}
