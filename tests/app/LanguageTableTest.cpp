#include "LHeadlessUi.h"
#include "LanguageTable.h"
#include "TextEncodings.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const LanguageTable &English()
{
    static const LanguageTable table = LanguageTable::FromFile(QStringLiteral(":/lang/English.txt"));
    return table;
}

const LanguageTable &Chinese()
{
    static const LanguageTable table = LanguageTable::FromFile(QStringLiteral(":/lang/ChineseGB.txt"));
    return table;
}

const char *const kMenuComment = "//---------------------- Menu ------------------------";

QStringList KeysOf(const LanguageTable &table)
{
    QStringList keys;
    for (const QString &line : table.Lines())
        if (line.startsWith(QLatin1String("SID_")))
            keys << line;
    return keys;
}

} // namespace

TEST(LanguageTable, LooksUpByTheTablesOwnRule)
{
    struct Row { const char *key; QString english; QString chinese; };
    const Row rows[] = {
        {"SID_EXIT", "Exit", QStringLiteral("退出")},              // first of a duplicated key
        {"sid_exit", "Exit", QStringLiteral("退出")},              // case ignored
        {"SID_NUMBER", "Number :", QStringLiteral("ID 位址:")},    // not the later "  Number"
        {"SID_INPUT_ID", " Input ID Number", QStringLiteral(" 输入 ID 位址")},   // leading blank kept
        {"SID_NAME", "    Name", QStringLiteral("    名称")},
        {"SID_LANGUAGE", QStringLiteral("语言"), "Language"},
        {"SID_CHINESE_SIMPLIFIED", QStringLiteral("中文"), QStringLiteral("中文")},
        {"SID_ENGLISH", "English", "English"},
        {"SID_PARAM_KEY", QStringLiteral("Frequency  ( ← / → )      Q(＋/－)     Gain (  ↑ / ↓  )"),
         QStringLiteral("频率 ( ← / → )     频宽(＋/－)     增益 (  ↑ / ↓  )")},
        {"SID_NO_DEVICE", "No Device found.", QStringLiteral("未发现USB硬件，确认进入演示模式。")},
        {"SID_EQ_TYPE8", "Allpass2", QStringLiteral("全通2")},
        {"SID_NOT_A_KEY", kMenuComment, kMenuComment},             // absent: the first line
        {"", kMenuComment, kMenuComment},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(English().Translate(QString::fromUtf8(row.key)), row.english);
        EXPECT_EQ(Chinese().Translate(QString::fromUtf8(row.key)), row.chinese);
    }
}

TEST(LanguageTable, BothTablesHoldTheSameKeysInTheSameOrder)
{
    ASSERT_FALSE(English().Lines().isEmpty());
    EXPECT_EQ(English().Lines().first(), kMenuComment);
    EXPECT_EQ(Chinese().Lines().first(), kMenuComment);
    const QStringList keys = KeysOf(English());
    EXPECT_EQ(keys, KeysOf(Chinese()));
    EXPECT_EQ(English().Lines().size(), Chinese().Lines().size());
    // Every key is followed by a text line, never by another key or the end.
    for (const LanguageTable *table : {&English(), &Chinese()}) {
        const QStringList &lines = table->Lines();
        for (int i = 0; i < lines.size(); ++i) {
            if (!lines[i].startsWith(QLatin1String("SID_")))
                continue;
            ASSERT_LT(i + 1, lines.size()) << lines[i].toStdString();
            EXPECT_FALSE(lines[i + 1].startsWith(QLatin1String("SID_"))) << lines[i].toStdString();
            ++i;
        }
    }
}

TEST(LanguageTable, KeyOnTheLastLineAndUnreadableFilesGiveNothing)
{
    const LanguageTable cut(QStringList{"//head", "SID_A", "a", "SID_B"});
    EXPECT_EQ(cut.Translate("SID_A"), "a");
    EXPECT_EQ(cut.Translate("SID_B"), "");
    EXPECT_EQ(cut.Translate("SID_C"), "//head");
    const LanguageTable none = LanguageTable::FromFile(QStringLiteral(":/lang/NoSuchTable.txt"));
    EXPECT_TRUE(none.Lines().isEmpty());
    EXPECT_EQ(none.Translate("SID_EXIT"), "");
}

// Blank lines between the entries and at the end, as editors leave them,
// hold no key: every key reads as without them, and the empty key is absent.
// A blank line right after a key is that key's text.
TEST(LanguageTable, BlankLinesHoldNoKey)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("table.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("//head\r\n\r\nSID_A\r\na\r\n  \r\n\t\r\nSID_B\r\n\r\nSID_C\r\n c\r\n\r\n\r\n");
    file.close();
    const LanguageTable table = LanguageTable::FromFile(path);
    const struct {
        const char *key, *text;
    } rows[] = {{"SID_A", "a"}, {"SID_B", ""}, {"SID_C", " c"}, {"SID_D", "//head"}, {"", "//head"}};
    for (const auto &row : rows)
        EXPECT_EQ(table.Translate(QString::fromLatin1(row.key)), QString::fromLatin1(row.text)) << row.key;
}

// A table file is read as every text file is: each encoding gives its text,
// and bytes that break the encoding a byte-order mark declares give no table.
TEST(LanguageTable, ReadsEveryEncodingByTheOneRule)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("table.txt");
    for (int before : {0, 2}) {
        QString skeleton = QStringLiteral("//---- Menu ----\r\n");
        for (int i = 0; i < before; ++i)
            skeleton += QStringLiteral("SID_K%1\r\ntext\r\n").arg(i);
        skeleton += QStringLiteral("SID_TEXT\r\n%T\r\n");
        std::vector<TEncodedFile> files = EncodingTable(skeleton);
        for (unsigned seed = 1; seed <= 4; ++seed) {
            const std::vector<TEncodedFile> found = EncodingSearch(skeleton, seed, 40);
            files.insert(files.end(), found.begin(), found.end());
        }
        for (const TEncodedFile &f : files) {
            SCOPED_TRACE(f.name + ", lines before the text: " + std::to_string(before));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(f.bytes);
            file.close();
            const LanguageTable table = LanguageTable::FromFile(path);
            if (f.badLine > 0)
                EXPECT_TRUE(table.Lines().isEmpty()) << table.Lines().join(" | ").toStdString();
            else
                EXPECT_EQ(table.Translate("SID_TEXT").toStdString(), f.text.toStdString());
        }
    }
}

// The phrases of a link's failure: every key the link code names is in both
// tables (an absent key would show the table's first line); the English text
// is the one the windowless tools print, the Chinese one is its own, with the
// same places for the port, the time and the system's words.
TEST(LanguageTable, EveryLinkPhraseIsInBothTablesWithItsPlaces)
{
    QSet<QString> named;
    const QRegularExpression key(QStringLiteral("\"(LNK_[A-Z_]+)\""));
    QDirIterator files(QStringLiteral(TQ62_SOURCE_DIR "/link"), {"*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile f(files.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        for (const auto &m : key.globalMatch(QString::fromUtf8(f.readAll())))
            named.insert(m.captured(1));
    }
    ASSERT_GT(named.size(), 20) << "the search found the link code's keys";
    LHeadlessUi headless;
    const QRegularExpression place(QStringLiteral("%[1-9]"));
    const auto places = [&](const QString &text) {
        QStringList found;
        for (const auto &m : place.globalMatch(text))
            found << m.captured(0);
        found.sort();
        return found;
    };
    for (const QString &k : named) {
        SCOPED_TRACE(k.toStdString());
        const QStringList &lines = English().Lines();
        ASSERT_TRUE(lines.contains(k));
        ASSERT_TRUE(Chinese().Lines().contains(k));
        const QString english = English().Translate(k), chinese = Chinese().Translate(k);
        EXPECT_EQ(english.toStdString(), headless.Translate(k.toStdString()));
        EXPECT_NE(chinese, english);
        EXPECT_EQ(places(chinese), places(english));
    }
}
