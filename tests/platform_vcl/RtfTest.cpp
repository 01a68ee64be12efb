/*
 * Tests for the RTF reader and writer: reading text, paragraph settings and character formats;
 * code pages, Unicode escapes and skipped destinations; limits on indents and spacing; round trips
 * where what the writer makes reads back the same; and damaged input that must end in linear time.
 * Runs, Family, Points and ExpectSameDocument compare two documents block by block and fragment by
 * fragment, reducing each format to the properties the round trip must keep. Read wraps
 * RtfReader::Read with an expectation that it succeeds. kSamples is also the seed material for the
 * mutated inputs of the last test.
 */
#include "Mutations.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "ThreadCpuTime.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>
#include <functional>
#include <random>
#include <vector>

namespace {

// One fragment's text with its character format, in the order Runs collects them.
struct TextRun {
    QString text;
    QTextCharFormat format;
};

// Walks every block in order and every fragment inside it, so two documents split into the same
// format runs line up index by index.
std::vector<TextRun> Runs(const QTextDocument &doc)
{
    std::vector<TextRun> runs;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            runs.push_back({it.fragment().text(), it.fragment().charFormat()});
    return runs;
}

// The family and size a run is shown in: its own, else the document's.
QString Family(const QTextCharFormat &f, const QTextDocument &doc)
{
    // An empty family list falls back to the document's default font, so a run with no family
    // compares equal to one naming the default explicitly.
    const QStringList families = f.fontFamilies().toStringList();
    return families.isEmpty() ? doc.defaultFont().family() : families.first();
}

double Points(const QTextCharFormat &f, const QTextDocument &doc)
{
    // A point size of zero or less counts as unset and falls back to the default font's size.
    return f.fontPointSize() > 0 ? f.fontPointSize() : doc.defaultFont().pointSizeF();
}

// The same text, paragraph settings and character formats.
void ExpectSameDocument(const QTextDocument &doc, const QTextDocument &back)
{
    // Raw text keeps characters such as U+2028 as stored, so line breaks inside a paragraph are
    // compared too.
    EXPECT_EQ(back.toRawText(), doc.toRawText());
    // Asserted because the loop below steps both documents together and would walk past the end of
    // the shorter one.
    ASSERT_EQ(back.blockCount(), doc.blockCount());
    for (QTextBlock a = doc.begin(), b = back.begin(); a.isValid(); a = a.next(), b = b.next()) {
        const QTextBlockFormat x = a.blockFormat(), y = b.blockFormat();
        // Only the horizontal bits are compared; any vertical alignment flags are ignored.
        EXPECT_EQ(x.alignment() & Qt::AlignHorizontal_Mask, y.alignment() & Qt::AlignHorizontal_Mask);
        EXPECT_DOUBLE_EQ(x.leftMargin(), y.leftMargin());
        EXPECT_DOUBLE_EQ(x.rightMargin(), y.rightMargin());
        EXPECT_DOUBLE_EQ(x.textIndent(), y.textIndent());
        EXPECT_DOUBLE_EQ(x.topMargin(), y.topMargin());
        EXPECT_DOUBLE_EQ(x.bottomMargin(), y.bottomMargin());
    }
    const std::vector<TextRun> before = Runs(doc), after = Runs(back);
    // Asserted so the indexed loop cannot read past the end of the shorter list.
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        const QTextCharFormat &x = before[i].format, &y = after[i].format;
        EXPECT_EQ(before[i].text, after[i].text);
        EXPECT_EQ(Family(x, doc), Family(y, back)) << i;
        EXPECT_DOUBLE_EQ(Points(x, doc), Points(y, back)) << i;
        // Weight is compared only as bold or not, so any weight at or above Bold is treated as the
        // same.
        EXPECT_EQ(x.fontWeight() >= QFont::Bold, y.fontWeight() >= QFont::Bold) << i;
        EXPECT_EQ(x.fontItalic(), y.fontItalic()) << i;
        EXPECT_EQ(x.fontUnderline(), y.fontUnderline()) << i;
        EXPECT_EQ(x.fontStrikeOut(), y.fontStrikeOut()) << i;
        EXPECT_EQ(x.foreground().color(), y.foreground().color()) << i;
        EXPECT_EQ(x.background().color(), y.background().color()) << i;
    }
}

// Returns the document so calls can be chained; on failure the input is printed and the test goes
// on with whatever the document holds.
QTextDocument *Read(QTextDocument &doc, const QByteArray &rtf)
{
    EXPECT_TRUE(RtfReader::Read(rtf, &doc)) << rtf.toStdString();
    return &doc;
}

// Every RTF sample the malformed-input checks start from.
const char *const kSamples[] = {
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Tahoma;}{\\f1\\fcharset134 SimSun;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;}\\pard\\qc\\b Bold\\b0  \\cf1 red\\cf0\\par"
    "\\ql\\li720\\ri360\\fi-180\\sb120\\sa60\\i it\\'e9\\tab x\\line y\\par{\\f1 \\'d6\\'d0}\\u25991?}",
    "{\\rtf1{\\*\\generator x;}{\\info{\\title T}}\\uc2\\u20013\\'d6\\'d0 z\\bin3 abcq}",
};

} // namespace

// The first sample gives three paragraphs: each \par ends one, and the text after the last \par
// forms the third.
TEST(Rtf, ReadsTextAndFormats)
{
    QTextDocument doc;
    Read(doc, kSamples[0]);
    ASSERT_EQ(doc.blockCount(), 3);
    EXPECT_EQ(doc.begin().text(), QStringLiteral("Bold red"));
    EXPECT_EQ(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextBlock second = doc.begin().next();
    EXPECT_EQ(second.text(), QStringLiteral("it\u00E9\tx\u2028y"));
    // At 15 twips per pixel: 720/15 = 48, 360/15 = 24, -180/15 = -12, 120/15 = 8, 60/15 = 4.
    EXPECT_DOUBLE_EQ(second.blockFormat().leftMargin(), 48);  // 720 twips
    EXPECT_DOUBLE_EQ(second.blockFormat().rightMargin(), 24);
    EXPECT_DOUBLE_EQ(second.blockFormat().textIndent(), -12);
    EXPECT_DOUBLE_EQ(second.blockFormat().topMargin(), 8);
    EXPECT_DOUBLE_EQ(second.blockFormat().bottomMargin(), 4);
    EXPECT_EQ(second.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(doc.lastBlock().text(), QStringLiteral("\u4E2D\u6587")); // GBK bytes and \u

    // Runs are "Bold", the single space left after \b0's delimiter, and "red" in the colour
    // table's first entry.
    const std::vector<TextRun> runs = Runs(doc);
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, QStringLiteral("Bold"));
    EXPECT_EQ(runs[0].format.fontWeight(), QFont::Bold);
    EXPECT_EQ(runs[0].format.fontFamilies().toStringList(), QStringList{QStringLiteral("Tahoma")});
    EXPECT_EQ(runs[2].text, QStringLiteral("red"));
    EXPECT_EQ(runs[2].format.foreground().color(), QColor(255, 0, 0));
    EXPECT_NE(runs[2].format.fontWeight(), QFont::Bold);
}

TEST(Rtf, CodePagesUnicodeSkipsAndDestinations)
{
    struct Row { const char *rtf; const char *text; };
    const std::vector<Row> rows = {
        {"{\\rtf1\\ansi\\ansicpg936 \\'d6\\'d0\\'ce\\'c4}", "\u4E2D\u6587"},
        {"{\\rtf1\\ansi \\'80\\'e9}", "\u20AC\u00E9"},
        {"{\\rtf1\\uc2\\u20013\\'d6\\'d0 x}", "\u4E2D x"},   // two stand-ins skipped
        {"{\\rtf1\\uc0\\u20013 x}", "\u4E2Dx"},
        {"{\\rtf1\\u-3000?}", "\uF448"},                   // negative: above 0x7FFF
        {"{\\rtf1\\u20013{\\b x}}", "\u4E2Dx"},            // a group ends the skip
        {"{\\rtf1 a{\\*\\unknown hidden}b{\\info{\\title T}}c}", "abc"},
        {"{\\rtf1 a\\bin4 {}\\\\d e}", "ad e"},             // binary bytes are no text
        {"{\\rtf1 a\\unknownword b\\~c\\{\\}\\\\}", "ab\u00A0c{}\\"},
        {"{\\rtf1{\\stylesheet{\\s1 Heading;}}{\\fonttbl{\\f0 Arial;}}x}", "x"},
    };
    for (const Row &r : rows) {
        QTextDocument doc;
        Read(doc, r.rtf);
        EXPECT_EQ(doc.toRawText(), QString::fromUtf8(r.text)) << r.rtf;
    }
    QTextDocument doc;
    // Input that is not RTF is rejected and leaves the document untouched and empty.
    EXPECT_FALSE(RtfReader::Read("plain text", &doc));
    EXPECT_TRUE(doc.isEmpty());
}

// 31680 twips is 2112 pixels, exactly the limit; larger values clamp to plus or minus 2112.
// Spacing before and after never goes below zero, while indents may be negative.
TEST(Rtf, IndentsAndSpacingStayWithinAPage)
{
    // In pixels at 15 twips each; a page holds at most 22 inches (2112).
    struct Row { const char *rtf; double left, right, first, before, after; };
    const std::vector<Row> rows = {
        {"{\\rtf1\\li720\\ri-360\\fi-180\\sb120\\sa60 x}", 48, -24, -12, 8, 4},
        {"{\\rtf1\\li31680\\ri-31680\\fi31680\\sb31680\\sa31680 x}", 2112, -2112, 2112, 2112, 2112},
        {"{\\rtf1\\li99999999\\ri99999999\\fi-99999999\\sb99999999\\sa1073741823 x}", 2112, 2112, -2112, 2112, 2112},
        {"{\\rtf1\\li-1073741823\\sb-120\\sa-99999999 x}", -2112, 0, 0, 0, 0},
    };
    for (const Row &r : rows) {
        QTextDocument doc;
        Read(doc, r.rtf);
        const QTextBlockFormat b = doc.begin().blockFormat();
        EXPECT_DOUBLE_EQ(b.leftMargin(), r.left) << r.rtf;
        EXPECT_DOUBLE_EQ(b.rightMargin(), r.right) << r.rtf;
        EXPECT_DOUBLE_EQ(b.textIndent(), r.first) << r.rtf;
        EXPECT_DOUBLE_EQ(b.topMargin(), r.before) << r.rtf;
        EXPECT_DOUBLE_EQ(b.bottomMargin(), r.after) << r.rtf;
    }
}

TEST(Rtf, WrittenDocumentsReadBackTheSame)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setLeftMargin(20);
    centred.setTextIndent(-4);
    centred.setTopMargin(6);
    c.setBlockFormat(centred);
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Tahoma")});
    f.setFontPointSize(10);
    c.insertText(QStringLiteral("plain {braces} \\ "), f);
    f.setFontWeight(QFont::Bold);
    f.setForeground(QColor(0, 128, 255));
    c.insertText(QStringLiteral("bold blue"), f);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    right.setRightMargin(8);
    right.setBottomMargin(2);
    c.insertBlock(right);
    QTextCharFormat g;
    g.setFontFamilies({QStringLiteral("\u5B8B\u4F53")}); // a font name beyond ASCII
    g.setFontPointSize(14.5);
    g.setFontItalic(true);
    g.setFontUnderline(true);
    g.setFontStrikeOut(true);
    g.setBackground(QColor(255, 255, 0));
    c.insertText(QStringLiteral("\u4E2D\u6587 tab\there\u2028line \u00E9\u20AC"), g);

    const QByteArray rtf = RtfWriter::Write(&doc);
    for (char ch : rtf)
        EXPECT_LT(static_cast<unsigned char>(ch), 0x80u); // plain ASCII out
    QTextDocument back;
    ASSERT_TRUE(RtfReader::Read(rtf, &back));
    ExpectSameDocument(doc, back);
}

// Reading what the writer made of a document read before gives that
// document again: small inputs that once came back different.
TEST(Rtf, ReadingWhatWasWrittenGivesWhatWasRead)
{
    // Each row is read, written, read again and written again; both documents must match and both
    // writes must give the same bytes.
    const QByteArray rows[] = {
        "{\\rtf1 a\x1b" "b}",                               // a raw control byte
        QByteArray("{\\rtf1 a\x01") + '\0' + "\x1f z}",
        "{\\rtf1 a\\'1b\\'00\\'07\\'1fb}",                    // written ones
        "{\\rtf1{\\fonttbl{\\f0 Ta\thoma;}}\\f0 x}",            // a raw TAB in a font name
        "{\\rtf1{\\fonttbl{\\f0 A\x1b" "B;}}\\f0 x}",
        "{\\rtf1{\\fonttbl{\\f0 A\\'09B\\'3b C;}}\\f0 x}",        // written bytes, a ";" too
        "{\\rtf1{\\fonttbl{\\f0 A\\u59?B\\u8232?C;}}\\f0 x}",
        "{\\rtf1 text\\par\\pard\\qc}",                      // an empty centred last paragraph
        "{\\rtf1 text\\par\\pard\\qr\\li720\\ri360\\fi-180\\sb120\\sa60}",
        "{\\rtf1\\qc}",
        "{\\rtf1 a\\par\\pard\\qc\\par\\pard\\qj}",
        "{\\rtf1\\qc a\\par}",
        "{\\rtf1 {\\qc a\\par}}",
        "{\\rtf1\\qc a\\par\\pard",                             // cut short
    };
    for (const QByteArray &rtf : rows) {
        SCOPED_TRACE(rtf.toStdString());
        QTextDocument first;
        Read(first, rtf);
        const QByteArray written = RtfWriter::Write(&first);
        QTextDocument second;
        ASSERT_TRUE(RtfReader::Read(written, &second));
        ExpectSameDocument(first, second);
        // Writing the reread document must reproduce the first output byte for byte, so the
        // writer's output is stable after one round trip.
        EXPECT_EQ(RtfWriter::Write(&second), written);
    }
    // Documents made here: an empty last paragraph keeps its settings.
    for (bool withText : {true, false}) {
        QTextDocument doc;
        QTextCursor c(&doc);
        if (withText) {
            c.insertText(QStringLiteral("text"));
            c.insertBlock();
        }
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        centred.setLeftMargin(10);
        centred.setBottomMargin(3);
        c.setBlockFormat(centred);
        QTextDocument back;
        ASSERT_TRUE(RtfReader::Read(RtfWriter::Write(&doc), &back));
        ExpectSameDocument(doc, back);
    }
    // What the rows read: the control bytes, the whole font names and the
    // empty paragraph's settings are kept.
    QTextDocument doc;
    // The raw control byte stays in the text rather than being dropped.
    EXPECT_EQ(Read(doc, "{\\rtf1 a\x1b" "b}")->toRawText(), QStringLiteral("a\x1b" "b"));
    const auto family = [](const QTextDocument &d) {
        return Runs(d).at(0).format.fontFamilies().toStringList().value(0);
    };
    EXPECT_EQ(family(*Read(doc, "{\\rtf1{\\fonttbl{\\f0 Ta\thoma;}}\\f0 x}")), QStringLiteral("Ta\thoma"));
    // The escaped byte stays in the family name as ";" instead of ending the font table entry.
    EXPECT_EQ(family(*Read(doc, "{\\rtf1{\\fonttbl{\\f0 A\\'3b B;}}\\f0 x}")), QStringLiteral("A; B"));
    Read(doc, "{\\rtf1 text\\par\\pard\\qc}");
    EXPECT_EQ(doc.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // The \qc inside the group is undone when the group closes, so the first paragraph is centred
    // and the empty last one is left-aligned.
    Read(doc, "{\\rtf1 {\\qc a\\par}}"); // the group's settings end with it
    EXPECT_EQ(doc.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

// Damaged and hostile documents end: no read runs away, and the long ones
// cost in proportion to their length (four times the text costs well under
// the sixteen times of a cost that grows with the square).
TEST(Rtf, MalformedInputEndsAndCostsInProportionToItsLength)
{
    // Truncated escapes, unbalanced braces, and numbers far beyond int range in sizes, Unicode
    // values, skip counts, binary lengths, font numbers and colour components.
    std::vector<QByteArray> inputs = {
        "{\\rtf", "{\\rtf1 {{{{ text", "{\\rtf1 }}}}} text }}", "{\\rtf1 \\", "{\\rtf1 \\'",
        "{\\rtf1 \\'4", "{\\rtf1 \\fs99999999999999999999 big}", "{\\rtf1 \\u-99999999999 x}",
        "{\\rtf1 \\uc99999999999 \\u65 abcdef}", "{\\rtf1 \\bin99999999999999999999 x}",
        "{\\rtf1 \\bin-5 x}", "{\\rtf1{\\fonttbl{\\f99999999999 X;}}\\f99999999999 y}",
        "{\\rtf1{\\colortbl;\\red999\\green-5\\blue99999999999;}\\cf1 \\cf-7 z}",
    };
    // The long ones, at a quarter of their length (n 1) and whole (n 4).
    const std::function<QByteArray(int)> longTexts[] = {
        [](int n) { return "{\\rtf1 " + QByteArray(25000 * n, 'a') + "\\" + QByteArray(25000 * n, 'b') + "}"; },
        [](int n) { return "{\\rtf1" + QByteArray(50000 * n, '{') + "deep" + QByteArray(50000 * n, '}'); },
        [](int n) { return "{\\rtf1" + QByteArray(12500 * n, '}') + "x"; },
    };
    // Only the whole-length versions join the termination checks; the quarter versions are used
    // for the cost comparison below.
    for (const auto &text : longTexts)
        inputs.push_back(text(4));
    // Seeded mutations of the samples: bytes changed, cut, doubled and dropped.
    std::mt19937 random(14);
    for (int i = 0; i < 600; ++i) {
        // Alternates between the two samples.
        const QByteArray s = Mutate(random, QByteArray(kSamples[i % 2]), 256);
        inputs.push_back(s);
    }
    auto read = [](const QByteArray &in) {
        QTextDocument doc;
        RtfReader::Read(in, &doc);
    };
    // There is no expectation here: the test passes this loop only if every read returns.
    for (const QByteArray &in : inputs)
        read(in); // each ends
    for (const auto &text : longTexts) {
        const QByteArray quarter = text(1), whole = text(4);
        // A threshold of 8 lies between the 4 of cost linear in length and the 16 of cost growing
        // with the square.
        EXPECT_LT(CpuGrowth([&] { read(quarter); }, [&] { read(whole); }), 8) << whole.left(40).toStdString();
    }
    // What came before the damage stays.
    QTextDocument doc;
    // Cut off inside a \' escape after a complete paragraph, the text read before the damage must
    // remain.
    RtfReader::Read("{\\rtf1 kept\\par \\'", &doc);
    EXPECT_TRUE(doc.toPlainText().startsWith(QStringLiteral("kept")));
}
