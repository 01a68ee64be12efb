/*
 * Checks Format, TryFormat and TryFormatList against printf-style expected text. Each good call's
 * result is compared with the wanted UTF-8 text. Each mismatch between a conversion and its
 * argument must raise EConvertError, and the Try forms report a failure by returning false. The
 * precision test checks the exact decimal digits of doubles up to the largest precision accepted.
 * The last test switches both Qt's default locale and the C numeric locale to a comma locale to
 * show that the point stays '.'.
 */
#include "Exceptions.h"
#include "Format.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

namespace {

TEST(Format, GoodConversions)
{
    // Format runs while the array is being built, so a throw in any row fails the whole test
    // rather than one row. Worked rows: "%u" reads -1 as its 32-bit pattern, 4294967295. "%.0f" of
    // 2.5 gives "2", and "%3.1f" of the exactly stored 2.25 gives "2.2", so ties go to the even
    // digit. "%1:s %0:s" picks arguments by index, and a bool passes as an integer.
    struct Case {
        QString got;
        const char *want;
    } cases[] = {
        {Format("%d", 42), "42"},
        {Format("%i|%5d|%-5d|%05d", -7, 42, 42, -42), "-7|   42|42   |-0042"},
        {Format("%+d % d", 5, 5), "+5  5"},
        {Format("%.3d", 7), "007"},
        {Format("%u", -1), "4294967295"},
        {Format("%x %X %#x %o", 255, 255, 255, 8), "ff FF 0xff 10"},
        {Format("%02X", 10), "0A"},
        {Format("USB R %02X  ", 0xab), "USB R AB  "},
        {Format("%lld", 1234567890123LL), "1234567890123"},
        {Format("%c%c", 'A', 0x4E2D), "A\xE4\xB8\xAD"},
        {Format("%s|%5s|%-5s|%.2s", "ab", "ab", "ab", "abcdef"), "ab|   ab|ab   |ab"},
        {Format("%s", QString::fromUtf8("\xE9\x9F\xB3")), "\xE9\x9F\xB3"},
        {Format("+%3.1fdB", 2.25), "+2.2dB"},
        {Format("%3.1f", 12.35), "12.3"},
        {Format("%.0f", 2.5), "2"},
        {Format("%8.3f|%-8.3f|%08.3f", 3.14159, 3.14159, -3.14159), "   3.142|3.142   |-003.142"},
        {Format("%e", 1234.5), "1.234500e+03"},
        {Format("%E", 0.5), "5.000000E-01"},
        {Format("%g %g %G", 0.0001, 123456789.0, 1e-10), "0.0001 1.23457e+08 1E-10"},
        {Format("%*d|%.*f", 4, 7, 2, 1.0), "   7|1.00"},
        {Format("%d%%", 50), "50%"},
        {Format("%1:s %0:s", "a", "b"), "b a"},
        {Format("no conversions"), "no conversions"},
        {Format("%d", true), "1"},
    };
    // EXPECT_EQ is non-fatal, so every row is checked and each mismatch is reported on its own.
    for (const Case &c : cases)
        EXPECT_EQ(c.got, QString::fromUtf8(c.want));
}

TEST(Format, MismatchedConversionsThrow)
{
    // A double given to %d is refused rather than truncated; the lines below refuse the other
    // cross-type pairings in the same way.
    EXPECT_THROW(Format("%d", 1.5), EConvertError);
    EXPECT_THROW(Format("%f", 1), EConvertError);
    EXPECT_THROW(Format("%s", 3), EConvertError);
    EXPECT_THROW(Format("%d", "text"), EConvertError);
    EXPECT_THROW(Format("%c", 2.0), EConvertError);
    EXPECT_THROW(Format("%d %d", 1), EConvertError);   // missing argument
    EXPECT_THROW(Format("%n", 1), EConvertError);      // never writes through an argument
    EXPECT_THROW(Format("%q", 1), EConvertError);      // length letter without conversion
    EXPECT_THROW(Format("%y", 1), EConvertError);      // unknown conversion
    EXPECT_THROW(Format("%", 1), EConvertError);       // incomplete
    EXPECT_THROW(Format("%*d", "x", 1), EConvertError);
    EXPECT_THROW(Format("%99999d", 1), EConvertError); // absurd width
    EXPECT_THROW(Format("%c", -1), EConvertError);
    // Too few arguments throw, as on the "%d %d" line, but surplus ones are dropped silently.
    EXPECT_EQ(Format("%d", 1, 2, 3), "1");              // extra arguments are ignored

    // out is preset so that the next lines can show that a failed TryFormatList leaves it as it
    // was.
    QString out = "unchanged", error;
    // On failure TryFormatList returns false and puts a message in error instead of throwing.
    EXPECT_FALSE(TryFormatList(out, "%d", {FormatArg(1.0)}, &error));
    EXPECT_EQ(out, "unchanged");
    EXPECT_FALSE(error.isEmpty());
    // On success TryFormat overwrites out with the formatted text.
    EXPECT_TRUE(TryFormat(out, "%d dB", -3));
    EXPECT_EQ(out, "-3 dB");
}

// A precision past the digits a double holds gives the number's exact
// decimal digits and then zeros, in every floating-point conversion.
TEST(Format, PrecisionPastTheDigitsOfADouble)
{
    // 0.1 is 0.1000000000000000055511151231257827021181583404541015625 exactly.
    const QString tenth = QStringLiteral("1000000000000000055511151231257827021181583404541015625");
    const struct {
        const char *name;
        QString got;
        QString want;
    } rows[] = {
        {"%.101f", Format("%.101f", 0.1), "0." + tenth + QString(101 - tenth.size(), u'0')},
        {"%.1000f", Format("%.1000f", -0.1), "-0." + tenth + QString(1000 - tenth.size(), u'0')},
        {"%.1000f of 1e308", Format("%.1000f", 1e308).left(20), QStringLiteral("10000000000000000109")},
        {"%.500e", Format("%.500e", 0.1), "1." + tenth.mid(1) + QString(500 - tenth.size() + 1, u'0') + "e-01"},
        {"%.200g", Format("%.200g", 0.1), "0." + tenth},
        {"%.1074f, the smallest double", Format("%.1074f", 4.9406564584124654e-324).right(6),
         QStringLiteral("265625")},
        {"%.4096f", QString::number(Format("%.4096f", 2.5).size()), QStringLiteral("4098")},
        {"%.500s", Format("%.500s", "ab"), QStringLiteral("ab")},
    };
    // Comparing as std::string makes gtest print both full texts on a mismatch, tagged with the
    // row's name.
    for (const auto &r : rows)
        EXPECT_EQ(r.got.toStdString(), r.want.toStdString()) << r.name;
    // The "%.4096f" row above gives 4098 characters, "2." and 4096 digits. So 4096 is the largest
    // precision accepted, and one more throws.
    EXPECT_THROW(Format("%.4097f", 1.0), EConvertError);
}

TEST(Format, DecimalPointIsAlwaysAPointWhateverTheLocale)
{
    // The default locale is saved here so that the test can restore it after changing it.
    QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The returned name is copied because the next setlocale call may overwrite the buffer it
    // points to.
    std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // Any comma locale the machine has; the test stands without one too.
    for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name))
            break;
    // A formatter that followed either locale would write "1,5" here.
    EXPECT_EQ(Format("%3.1f|%e|%g", 1.5, 2.5, 0.25), "1.5|2.500000e+00|0.25");
    // EXPECT_EQ does not return on failure, so both locales are always restored for later tests.
    std::setlocale(LC_NUMERIC, previous.c_str());
    QLocale::setDefault(saved);
}

} // namespace
