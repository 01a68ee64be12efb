#pragma once
#include "TypInfo.h"

#include <QHash>
#include <QString>
#include <QVarLengthArray>
#include <functional>
#include <vector>

class TStrings;

// Published properties as text lines "Name = Value", the basis of the plot
// library's properties, configuration and annotation files. Sub-objects
// appear under dotted names ("Font.Color = 255"). Lines are Unicode; the
// files carry them as UTF-8.

// At the first Separator: Name the trimmed text before it, Value the trimmed
// text after it; both empty without a Separator.
void SplitNameValue(const QString &Text, const QString &Separator, QString &Name, QString &Value);
// Finds the first line whose name is Key (ignoring case), deletes it and
// gives its value. Value is written for every line examined.
bool ExtractNameValue(const QString &Key, QString &Value, TStrings *List);
// The object of an object property; null when missing or of another kind.
TObject *GetObjectProperty(TObject *Instance, const QString &PropName);
// The kind of the writable property reached by a dotted name, searching
// sub-objects; tkUnknown when none.
TTypeKind FindPropertyKind(TObject *Instance, const QString &Path, const QString &PropertyName);

// Appends one line per stored, writable property, recursing into
// sub-objects with Path as the prefix. OnlyNonDefault leaves out ordinals at
// their declared default; names in ExcludeList (ignoring case) are skipped.
// Floats by FloatToStr with "." as the point whatever the settings (files
// read back anywhere), CR and LF in texts as "#13" and "#10"; a "#" that
// would read as an escape as "#35", white space at either end of a text as
// "#" and its code in five digits ("#00032"). Every text reads back as it
// was; a text that needs none of the added escapes is written as before.
void SavePropertiesToStrings(TObject *Instance, const QString &Path, TStrings *Lines, bool OnlyNonDefault,
                             TStrings *ExcludeList);
// Applies lines from the top of List and deletes them, until a line whose
// prefix (the part before its first ".") is not exactly Path: that line
// belongs to another object and stays. An empty Path applies every line.
void LoadPropertiesFromStrings(TObject *Instance, const QString &Path, TStrings *List);

// Sets one property from its text. A dotted name follows object properties;
// a name that reaches no property, or whose head is not an object, is
// skipped. A float accepts "." or "," for the point; with any other
// DecimalSeparator it does not convert. Raises EConvertError when the value
// does not convert or an ordinal is out of its range; nothing is set then.
void SetPropertyFromText(TObject *Instance, const QString &Name, const QString &Value, QChar DecimalSeparator);
// The same checks without setting anything; false when Name reaches no
// writable ordinal, float or string property, which no line sets (the
// caller decides whether that is an error).
bool CheckPropertyText(TObject *Instance, const QString &Name, const QString &Value, QChar DecimalSeparator);

// Whether the property Name reaches holds Value as a line sets it (true
// where Name reaches none): a setter may keep another value than it is
// given, and the line is then not taken. NotTakenText says so.
bool PropertyHoldsText(TObject *Instance, const QString &Name, const QString &Value, QChar DecimalSeparator);
QString NotTakenText(const QString &Name, const QString &Value);

// A property name as a file's keys compare: without case, blanks around
// its dots ignored.
QString PropertyKey(const QString &Name);

struct TgHeldSetting;
std::vector<TgHeldSetting> HeldSettings(TObject *Instance);

// The property a (dotted) name reaches from a root object, its names
// looked up once. The object properties on the way are followed again from
// the root at each use: a handler that a write runs may free or replace an
// object on it (the plot's title font is its first label's), and nothing
// kept points into one.
class TgPropertyPath {
public:
    // False when Name reaches no property: a name missing, or a head that
    // holds no object now. Info() is the property found.
    bool Resolve(TObject *Root, QStringView Name);
    const TPropInfo &Info() const { return *FInfo; }
    // The object that holds the property now and the property as its class
    // lists it (by name, should the way meet an object of another class than
    // it was resolved on); null when the way reaches none.
    TObject *Target(TObject *Root, const TPropInfo *&Info) const;

private:
    friend std::vector<TgHeldSetting> HeldSettings(TObject *Instance);
    QVarLengthArray<const TPropInfo *, 2> FWay; // the object properties on the way
    const TPropInfo *FInfo = nullptr;
};

// A line's value as the property it names takes it: parsed once, to set the
// property and to ask later whether the property still holds it.
struct TgPropertySetting {
    long long Ordinal = 0;
    double Float = 0;
    QString Text;
};

// Every stored, writable value property under Instance, in the order
// SavePropertiesToStrings writes them, with what it holds now (HeldSettings);
// and those settings that no longer hold set again, each where its path
// reaches then (RestoreSettings): a setter given the value it holds may
// still act (rearrange the plot's axes, say).
struct TgHeldSetting {
    TgPropertyPath Path;
    TgPropertySetting Setting;
};
void RestoreSettings(TObject *Instance, const std::vector<TgHeldSetting> &Held);

// Resolves Name from Instance for a line that sets Value: false when it
// reaches no property a line sets (see CheckPropertyText); raises
// EConvertError when Value does not convert. Nothing is set.
bool ResolvePropertyText(TObject *Instance, QStringView Name, const QString &Value, QChar DecimalSeparator,
                         TgPropertyPath &Path, TgPropertySetting &Setting);
// Sets what a resolved line holds (nothing when its way reaches no object
// now); and whether the property holds it (true when the way reaches none).
void WriteSetting(TObject *Instance, const TgPropertyPath &Path, const TgPropertySetting &Setting);
bool HoldsSetting(TObject *Instance, const TgPropertyPath &Path, const TgPropertySetting &Setting);

// Raises Exception "Line <Line>: <Message>".
[[noreturn]] void ThrowLineError(int Line, const QString &Message);

// The property lines of a file with their line numbers, for loaders that
// check a whole file before they change anything. Blank lines are skipped
// wherever they stand (as LoadPropertiesFromFile of a component skips them);
// every other line must be "name = value" with a name: a line without "="
// raises a line error at once, naming its line in the file. Extract and Apply
// behave as ExtractNameValue and LoadPropertiesFromStrings, and a failure
// while applying names its line.
class TgPropertyLineList {
public:
    explicit TgPropertyLineList(const TStrings *Lines);

    int Count() const { return FLeft; }
    // Raises a line error for the first line left, when there is one
    // (Message with %1 for that line's name).
    void CheckUsed(const QString &Message) const;
    // The first line whose name is Key (ignoring case) is taken out; its
    // value and number are given.
    bool Extract(const QString &Key, QString &Value, int &Line);
    // Runs one setter and answers whether the object set outlived it: a
    // handler the setter raises may free it (see OutlivesCall).
    using TSetterRun = std::function<bool(const std::function<void()> &Set)>;
    // Applies lines from the top, taking each out, while their prefix is
    // Path, ignoring case (every line for an empty Path). A line that names
    // no writable value property of Instance, one that a line before it in
    // this run named, or one whose property does not hold the value after
    // it is set, or no longer holds it once the run is applied (a setter of
    // a later line changed it), raises a line error; so does the line that ends the
    // run while a line of Path stands further down (it is out of its
    // place). A write may reach a
    // handler that frees what is written to: Outlives, when given, runs each
    // write and answers whether applying may go on; false ends it there, and
    // Apply answers false.
    bool Apply(TObject *Instance, const QString &Path,
               const std::function<bool(const std::function<void()> &Write)> &Outlives = nullptr);
    // Takes out the lines from the top whose prefix is exactly Path.
    void Skip(const QString &Path);
    // From now on Apply keeps what each line set, for CheckAllHold: only on
    // objects that no handler frees (a staging copy).
    void KeepApplied() { FKeepApplied = true; }
    // Raises a line error for the first line kept whose property no longer
    // holds its value: a line of another object set the same setting (the
    // plot's title is also its first label's caption). A z-order is a place
    // among the objects, which each later z-order moves: it is not checked.
    void CheckAllHold() const;
    // Takes out every line whose name is Path + "." + Name (ignoring case).
    void RemoveName(const QString &Path, const QString &Name);

private:
    struct TgLine {
        int Number = 0;
        QString Name, Value;
        // PropertyKey of Name, and where its part after the prefix starts.
        QString Key;
        qsizetype PathKeyEnd = 0;
        // The line's prefix in FLeftOf; -1 without a prefix.
        int Group = -1;
        // Numbers of Key and of its part after the prefix (Key's own
        // without a prefix): lines of equal keys share them.
        int KeyId = 0, NameKeyId = 0;
        bool Taken = false;
    };
    // The line's name without its prefix, when the prefix is exactly Path.
    static bool OfPath(const TgLine &Line, const QString &Path, QString &Name);
    // Takes out the line at Index (lines before FFirst are all taken).
    void Take(size_t Index);
    // The first line left from Index on; FLines.size() when none.
    size_t NextLeft(size_t Index) const;

    // Lines are marked taken, not erased, so that taking them from the top
    // object by object stays in proportion to the file.
    std::vector<TgLine> FLines;
    struct TgKept {
        TObject *Root;
        TgPropertyPath Path;
        size_t Line;
        TgPropertySetting Setting;
    };
    std::vector<TgKept> FKept;
    bool FKeepApplied = false;
    // Lines left per object prefix; FGroupOf numbers the prefixes (the
    // PropertyKey of the text before the dot).
    std::vector<int> FLeftOf;
    QHash<QString, int> FGroupOf;
    size_t FFirst = 0;
    int FLeft = 0;
    // Per key number, the last run of Apply that set it; FRuns counts them.
    std::vector<unsigned> FSetIn;
    unsigned FRuns = 0;
};
