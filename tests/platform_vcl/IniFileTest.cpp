/*
 * Exercises two INI classes through a fixture that owns a temporary folder. TIniFile changes the
 * file at each call, while TMemIniFile holds a copy in memory until UpdateFile. The tests cover
 * round trips, forgiving reads of hand-edited text, and strict integer and float parsing that
 * falls back to defaults. They also check the refusal of names and values that would not read
 * back, and the message of a checked read. Further tests check that TryStrToIntIn compares a value
 * with its range before narrowing it. A scan of the source tree fails on any record reader that
 * reads an integer without the checked read.
 */
#include "Exceptions.h"
#include "FloatFormat.h"
#include "FormatSettings.h"
#include "IniFiles.h"
#include "Strings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

namespace {

// Each test gets a fresh folder that is removed with the fixture.
struct IniFixture : ::testing::Test {
    QTemporaryDir dir;
    // Members initialize in declaration order, so dir already exists when filePath is called.
    QString path = dir.filePath("test.ini");

    // The open is not checked, so a file that cannot be opened reads as an empty string.
    QString FileText()
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
    // WriteOnly truncates the file, so the test sets the exact bytes, including the BOM and the
    // mixed line endings.
    void WriteText(const QByteArray &bytes)
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
};

TEST_F(IniFixture, RoundTripThroughBothKinds)
{
    {
        // The block ends this TIniFile before the TMemIniFile below loads the file.
        TIniFile ini(path);
        ini.WriteString("Fill", "Picture", "89504E47");
        ini.WriteInteger("Fill", "Color", -16777201); // a system colour
        ini.WriteInteger("Fill", "ColorTo", 536870911);
        ini.WriteBool("Fill", "Focus", true);
        ini.WriteFloat("Fill", "Gamma", 2.5);
        ini.WriteString("Other", "Name", QString::fromUtf8("\xE9\x9F\xB3\xE9\x87\x8F"));
    }
    TMemIniFile mem(path);
    // Names match regardless of case: "fill" and "PICTURE" find what was written as "Fill" and
    // "Picture".
    EXPECT_EQ(mem.ReadString("fill", "PICTURE", ""), "89504E47");
    EXPECT_EQ(mem.ReadInteger("Fill", "Color", 0), -16777201);
    EXPECT_EQ(mem.ReadInteger("Fill", "ColorTo", 0), 536870911);
    EXPECT_TRUE(mem.ReadBool("Fill", "Focus", false));
    EXPECT_DOUBLE_EQ(mem.ReadFloat("Fill", "Gamma", 0), 2.5);
    EXPECT_EQ(mem.ReadString("Other", "Name", ""), QString::fromUtf8("\xE9\x9F\xB3\xE9\x87\x8F"));
    EXPECT_EQ(mem.ReadString("Fill", "Missing", "dflt"), "dflt");
    EXPECT_EQ(mem.ReadInteger("Nowhere", "Color", 7), 7);

    TStringList keys, sections;
    mem.ReadSection("Fill", &keys);
    // Keys are listed in the order they were written.
    EXPECT_EQ(keys.CommaText(), "Picture,Color,ColorTo,Focus,Gamma");
    mem.ReadSections(&sections);
    EXPECT_EQ(sections.CommaText(), "Fill,Other");
    EXPECT_TRUE(mem.SectionExists("OTHER"));
    EXPECT_TRUE(mem.ValueExists("Fill", "gamma"));

    // In-memory writes reach the file only with UpdateFile.
    mem.WriteInteger("Fill", "Color", 255);
    // A fresh TIniFile still sees the old value, because the TMemIniFile's write went only to
    // memory.
    EXPECT_EQ(TIniFile(path).ReadInteger("Fill", "Color", 0), -16777201);
    mem.EraseSection("Other");
    // One UpdateFile writes both the changed Color and the erased section.
    mem.UpdateFile();
    TIniFile again(path);
    EXPECT_EQ(again.ReadInteger("Fill", "Color", 0), 255);
    EXPECT_FALSE(again.SectionExists("Other"));
    again.DeleteKey("Fill", "Gamma");
    // A new TMemIniFile sees the DeleteKey at once, which shows that TIniFile wrote the file at
    // that call.
    EXPECT_FALSE(TMemIniFile(path).ValueExists("Fill", "Gamma"));
}

TEST_F(IniFixture, ReadingIsForgivingAndNothingIsLost)
{
    // The text has a BOM, CRLF and LF endings, spaces around '=', '$' and "0x" hex, a bad integer,
    // a quoted value, a line with no '=' and an empty section.
    WriteText("\xEF\xBB\xBF; a comment\r\n"
              "\r\n"
              "[Fill]\r\n"
              "  Color = 42 \r\n"
              "  \r\n"
              "\t\n"
              "Hex=$1F\n"
              "CHex=0x20\n"
              "Bad=12abc\n"
              "Quoted=\"  spaced  \"\n"
              "garbage line without equals\n"
              "[Empty]\n"
              "\n");
    TIniFile ini(path);
    TStringList keys;
    ini.ReadSection("Fill", &keys);
    EXPECT_EQ(keys.CommaText(), "Color,Hex,CHex,Bad,Quoted"); // blank lines hold no key
    EXPECT_EQ(ini.ReadInteger("Fill", "Color", 0), 42);
    // "$1F" is 31 and "0x20" is 32.
    EXPECT_EQ(ini.ReadInteger("Fill", "Hex", 0), 31);
    EXPECT_EQ(ini.ReadInteger("Fill", "CHex", 0), 32);
    // "12abc" is not wholly an integer, so the default comes back; ReadFloat refuses it too.
    EXPECT_EQ(ini.ReadInteger("Fill", "Bad", -5), -5);
    // The outer quotes are removed and the spaces inside them are kept.
    EXPECT_EQ(ini.ReadString("Fill", "Quoted", ""), "  spaced  ");
    EXPECT_EQ(ini.ReadFloat("Fill", "Bad", 1.5), 1.5);
    EXPECT_TRUE(ini.SectionExists("Empty"));
    // Only the line of the changed key is rewritten; the comment and the garbage line survive.
    ini.WriteInteger("Fill", "Color", 43);
    QString text = FileText();
    EXPECT_TRUE(text.contains("; a comment"));
    EXPECT_TRUE(text.contains("garbage line without equals"));
    EXPECT_TRUE(text.contains("Color=43"));
    EXPECT_TRUE(text.contains("Quoted=\"  spaced  \"")); // untouched lines stay as they were
    EXPECT_EQ(ini.ReadString("Fill", "Quoted", ""), "  spaced  ");

    // Values that reading would trim or unquote are written so that they come back.
    const QString values[] = {" lead", "trail ", "\"quoted\"", "'single'", "\"", "a \"b\" c", ""};
    // Each value is read back by a new TIniFile from the stored text. Values that reading would
    // trim or unquote must be written so that they return unchanged. The empty value must read
    // back as "" and not as the default "x".
    for (const QString &v : values) {
        ini.WriteString("Kept", "Value", v);
        EXPECT_EQ(TIniFile(path).ReadString("Kept", "Value", "x"), v) << qPrintable(v);
    }
}

// A text that is exactly one integer in range gives it; anything else gives
// the default, whatever it starts with.
TEST_F(IniFixture, IntegerTexts)
{
    // No row expects -77, so a row expecting kDefault marks a refused text; the TryStrToInt check
    // relies on the same marker.
    constexpr int kDefault = -77;
    struct Case {
        const char *text;
        int expected;
    } cases[] = {
        {"0", 0},
        {"-0", 0},
        {"+5", 5},
        {"  12  ", 12},
        {"2147483647", 2147483647},
        {"-2147483648", int(0x80000000u)},
        {"4294967295", -1}, // a 32-bit pattern, taken whole
        {"$FF000005", int(0xFF000005u)},
        {"0xffffffff", -1},
        {"0X1f", 31},
        {"-$10", -16},
        {"-0x10", -16},
        {"00000000000000000000042", 42},
        {"4294967296", kDefault},
        {"-2147483649", kDefault},
        {"-9223372036854775808", kDefault},
        {"--9223372036854775808", kDefault},
        {"99999999999999999999999", kDefault},
        {"$100000000", kDefault},
        {"--5", kDefault},
        {"+-5", kDefault},
        {"-$-10", kDefault},
        {"-0x-1F", kDefault},
        {"$-10", kDefault},
        {"0x+1F", kDefault},
        {"- 5", kDefault},
        {"1 2", kDefault},
        {"5.0", kDefault},
        {"1e3", kDefault},
        {"$", kDefault},
        {"0x", kDefault},
        {"-", kDefault},
        {"12abc", kDefault},
        {"\xD9\xA3", kDefault}, // an Arabic-Indic digit
    };
    TMemIniFile ini(path);
    for (const Case &c : cases) {
        // "4294967295" fits in 32 bits and reads as -1, while "4294967296" does not fit and gives
        // the default.
        ini.WriteString("Numbers", "Value", QString::fromUtf8(c.text));
        EXPECT_EQ(ini.ReadInteger("Numbers", "Value", kDefault), c.expected) << c.text;
        int v = 1234;
        // TryStrToInt accepts exactly the texts that ReadInteger accepts; v is preset, but only
        // the return value is checked.
        EXPECT_EQ(TryStrToInt(QString::fromUtf8(c.text), v), c.expected != kDefault) << c.text;
    }
}

// A float reads as StrToFloat reads it, with "." for the point whatever the
// program's settings: anything StrToFloat refuses gives the default.
TEST_F(IniFixture, FloatTexts)
{
    constexpr double kDefault = -77.25;
    const struct {
        const char *text;
        double expected;
    } cases[] = {
        {"1.5", 1.5},
        {"+1.5", 1.5},
        {"-1.5", -1.5},
        {"  2.5  ", 2.5},
        {"1e3", 1000},
        {"+1E-3", 0.001},
        {".5", 0.5},
        {"0.1", 0.1},
        {"000000000000000000000000000012.5", 12.5},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"inf", kDefault},
        {"-INF", kDefault},
        {"infinity", kDefault},
        {"nan", kDefault},
        {"NaN", kDefault},
        {"1e400", kDefault},
        {"0x10", kDefault},
        {"0x1p3", kDefault},
        {"1,5", kDefault},
        {"1.5e", kDefault},
        {"1.5abc", kDefault},
        {"++1", kDefault},
        {"- 1", kDefault},
        {"1.2.3", kDefault},
        {"", kDefault},
        {"\xD9\xA3", kDefault}, // an Arabic-Indic digit
    };
    // These settings use ',' for the point and '.' for thousands. The third read of each row shows
    // that ReadFloat still reads '.' and still refuses "1,5".
    TFormatSettings comma;
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u'.';
    TMemIniFile ini(path);
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        ini.WriteString("Numbers", "Value", text);
        EXPECT_EQ(ini.ReadFloat("Numbers", "Value", kDefault), c.expected) << c.text;
        double v = 0;
        EXPECT_EQ(TryStrToFloat(text, v), c.expected != kDefault) << c.text;
        // The scope is declared after the first two reads, so only the third read of each row runs
        // under the comma settings.
        const TFormatSettingsScope settings(comma);
        EXPECT_EQ(ini.ReadFloat("Numbers", "Value", kDefault), c.expected) << c.text << " under \",\" settings";
    }
}

// A record's value that the checked read refuses is quoted by its start.
TEST_F(IniFixture, ARefusedLongValueIsQuotedByItsStart)
{
    TMemIniFile ini(path);
    // The value is 1 << 20, that is 1048576, sevens.
    ini.WriteString("Fill", "Color", QString(1 << 20, u'7'));
    // The preset text makes a missing throw show up as a plain mismatch below.
    QString message = QStringLiteral("(nothing raised)");
    try {
        ReadCheckedInteger(ini, "Fill", "Color", 0, 0, 100);
    } catch (const EConvertError &e) {
        message = e.Message();
    }
    // The message quotes only the first 40 characters of the value, followed by "...", and names
    // the key.
    EXPECT_EQ(message.toStdString(), "Invalid value \"" + std::string(40, '7') + "...\" for \"Color\"");
}

// A section name is written only when it reads back as written, so that no
// key is lost by a save and a new read.
TEST_F(IniFixture, SectionNamesReadBackOrAreRefused)
{
    struct Case {
        const char *name;
        bool storable;
    } cases[] = {
        {"Fill", true},
        {"Two words", true},
        {"[bracketed", true},
        {";semicolon", true},
        {"a=b", true},
        {"", true},
        {" lead", false},
        {"trail ", false},
        {" both ", false},
        {"\ttab", false},
        {"close]", false},
        {"line\nbreak", false},
        {"cr\r", false},
    };
    for (const Case &c : cases) {
        // Each row starts with no file, so the single-section check counts only this row's write.
        QFile::remove(path);
        TIniFile ini(path);
        const QString name = QString::fromUtf8(c.name);
        if (!c.storable) {
            EXPECT_THROW(ini.WriteString(name, "Key", "v"), EIniFileException) << c.name;
            // A refused name throws before anything is written, so the file is never created.
            EXPECT_FALSE(QFile::exists(path)) << c.name;
            continue;
        }
        ini.WriteString(name, "Key", "v");
        TMemIniFile again(path);
        // The name must work both as a lookup and as the only section listed, exactly as written;
        // this includes "" and "[bracketed".
        EXPECT_EQ(again.ReadString(name, "Key", "lost"), "v") << c.name;
        TStringList sections;
        again.ReadSections(&sections);
        EXPECT_EQ(sections.Count(), 1) << c.name;
        EXPECT_EQ(sections.Strings(0), name) << c.name;
    }
}

TEST_F(IniFixture, ValuesThatCannotBeStoredAreRefused)
{
    TIniFile ini(path);
    EXPECT_THROW(ini.WriteString("S", "Key", "two\nlines"), EIniFileException);
    EXPECT_THROW(ini.WriteString("S", "a=b", "x"), EIniFileException);
    EXPECT_THROW(ini.WriteString("S", "", "x"), EIniFileException);
    EXPECT_THROW(ini.WriteString("S]", "k", "x"), EIniFileException);
    // None of the four refused writes above created the file.
    EXPECT_FALSE(QFile::exists(path)); // nothing half-written
    // The folder does not exist, so writing throws, while reading still gives the default.
    TIniFile unwritable(dir.filePath("missing-folder/x.ini"));
    EXPECT_THROW(unwritable.WriteString("S", "k", "v"), EIniFileException);
    EXPECT_EQ(unwritable.ReadString("S", "k", "d"), "d");
}

// The checked read compares a value with its range as written: none wraps
// past 32 bits into it, as the 32-bit patterns of TryStrToInt would.
TEST(CheckedIntegers, ValuesAreComparedWithTheRangeBeforeTheyNarrow)
{
    // v starts at 77 and a refused row must leave it unchanged; the check on v confirms this.
    constexpr long long kKept = 77;
    const struct {
        // Worked rows: "$FFFF8001" as a 32-bit pattern is -32767, but as written it is 4294934529,
        // outside -32767..32767, so it is refused. "4294967295" is accepted only where the upper
        // limit reaches it.
        const char *text;
        long long lo, hi, expected; // kKept: refused
    } cases[] = {
        {"-32767", -32767, 32767, -32767},
        {" 0x7FFF ", -32767, 32767, 32767},
        {"4294967295", -32767, 32767, kKept},
        {"0xFFFFFFFF", -32767, 32767, kKept},
        {"$FFFF8001", -32767, 32767, kKept},
        {"4294934529", -32767, 32767, kKept},
        {"-2", 0, std::numeric_limits<int>::max(), kKept},
        {"2147483648", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), kKept},
        {"4294967295", std::numeric_limits<int>::min(), 4294967295LL, 4294967295LL},
        {"-9223372036854775808", std::numeric_limits<long long>::min(), 0, std::numeric_limits<long long>::min()},
        {"9223372036854775808", 0, std::numeric_limits<long long>::max(), kKept},
        {"18446744073709551617", 0, std::numeric_limits<long long>::max(), kKept},
        {"5x", 0, 10, kKept},
    };
    for (const auto &c : cases) {
        long long v = kKept;
        // Every text is ASCII, so fromLatin1 reads it unchanged.
        EXPECT_EQ(TryStrToIntIn(QString::fromLatin1(c.text), c.lo, c.hi, v), c.expected != kKept) << c.text;
        EXPECT_EQ(v, c.expected) << c.text;
    }
}

// Every integer a record read from an INI file or the settings store holds
// goes through the checked read: a search of the sources finds a reader that
// takes one through the 32-bit patterns or the forgiving ReadInteger.
TEST(CheckedIntegers, EveryRecordReaderReadsItsIntegersChecked)
{
    // unchecked matches a call to TryStrToInt, or a ReadInteger call made through "->" or ".".
    // readsRecords matches an include of IniFiles.h or SkRegIniFile.h.
    const QRegularExpression unchecked(QStringLiteral(R"re(\bTryStrToInt\s*\(|(->|\.)\s*ReadInteger\s*\()re"));
    const QRegularExpression readsRecords(QStringLiteral(R"re(#include\s+"(IniFiles|SkRegIniFile)\.h")re"));
    // The stores themselves: their own ReadInteger, for callers that want
    // the default for a value that is none.
    const QStringList stores = {"platform/vcl/IniFiles.cpp", "platform/vcl/IniFiles.h", "controls/SkRegIniFile.cpp",
                                "controls/SkRegIniFile.h"};
    // TQ62_SOURCE_DIR must expand to a string literal naming the root of the source tree.
    const QDir root(QStringLiteral(TQ62_SOURCE_DIR));
    int readers = 0;
    for (const char *folder : {"device", "link", "controls", "gdiplus", "app", "editor", "plot", "platform"}) {
        QDirIterator it(root.filePath(QLatin1String(folder)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = root.relativeFilePath(path);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            const QString text = QString::fromUtf8(file.readAll());
            // The stores are skipped, as is any file that includes neither header.
            if (stores.contains(name) || !readsRecords.match(text).hasMatch())
                continue;
            ++readers;
            const QStringList lines = text.split(u'\n');
            // Text from the first "//" on is dropped, so a mention in a line comment does not
            // fail. A call inside a block comment is still caught.
            for (int i = 0; i < lines.size(); ++i)
                if (unchecked.match(lines[i].section(QStringLiteral("//"), 0, 0)).hasMatch())
                    ADD_FAILURE() << name.toStdString() << ":" << i + 1
                                  << ": an integer of a record read without the checked read (TryStrToIntIn): "
                                  << lines[i].trimmed().toStdString();
        }
    }
    // Requiring at least two readers keeps a wrong root or a wrong folder list from passing with
    // nothing scanned.
    EXPECT_GE(readers, 2); // the fill's record and the frame controller's settings
}

} // namespace
