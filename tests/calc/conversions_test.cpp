// Reading and writing numbers: the readings an operator's text can take, the half-to-even
// rounding of every integer, and the fifteen-digit texts the calculations write back.

#include "calc/conversions.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <optional>
#include <string>

namespace beltrix {
namespace {

// One reading to check: the text, and either the number it must give or the Cause it must fail
// with.
struct TextCase {
    const char* name;
    std::string text;
    std::optional<double> value; // nullopt: the conversion fails
    // Only compared when value is nullopt; cases that fail without naming a cause expect
    // NotANumber.
    Cause cause = Cause::NotANumber;
};

// gtest prints parameters with this, so a failing case shows its name instead of, for example, a
// megabyte of digits.
std::ostream& operator<<(std::ostream& out, const TextCase& c) {
    return out << c.name;
}

// Readings are compared with exact equality, not nearness, so each expected double must be the
// very value the reading gives.
void expectReading(const TextCase& c, const Converted<double>& got) {
    if (c.value) {
        ASSERT_TRUE(got.ok()) << "failed on \"" << c.text << "\"";
        EXPECT_EQ(got.value, *c.value) << "reading \"" << c.text << "\"";
    } else {
        ASSERT_FALSE(got.ok()) << "read \"" << c.text << "\" as " << got.value;
        EXPECT_EQ(*got.failure, c.cause);
    }
}

class NumberFromTextTest : public testing::TestWithParam<TextCase> {};

// numberFromText reads as much of a leading number as it can and gives 0 where there is none,
// rather than failing.
TEST_P(NumberFromTextTest, ReadsTheLeadingNumber) {
    expectReading(GetParam(), numberFromText(GetParam().text));
}

// Blanks, tabs and line feeds are skipped even inside the number, while a carriage return, a
// comma, a second point, a letter or a NUL ends it. A hex or octal value that fits in 16 bits is
// taken as signed 16-bit, a larger one as signed 32-bit: &H8000 is 32768 − 65536 = −32768, while
// &H10000 stays 65536. Underflow gives 0, but overflow, a value beyond 32 bits or a megabyte of
// integer digits fails with TooLarge. Case names become test names, so they must be unique
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFromTextTest,
    testing::Values(
        TextCase{"Empty", "", 0.0}, TextCase{"Letters", "abc", 0.0},
        TextCase{"SingleBlank", " ", 0.0}, TextCase{"Plain", "2002", 2002.0},
        TextCase{"BlanksAround", "  2002  ", 2002.0}, TextCase{"BlankInside", "20 02", 2002.0},
        TextCase{"TabsAndLineFeedsInside", "\t2\n00\t2", 2002.0},
        TextCase{"CarriageReturnEndsIt", "20\r02", 20.0},
        TextCase{"TrailingLetters", "2002abc", 2002.0}, TextCase{"CommaEndsIt", "1,5", 1.0},
        TextCase{"Negative", "-5", -5.0}, TextCase{"BlankAfterSign", "- 5", -5.0},
        TextCase{"Plus", "+7", 7.0}, TextCase{"TwoSigns", "--5", 0.0},
        TextCase{"Exponent", "1.5E2", 150.0}, TextCase{"ExponentD", "1.5d2", 150.0},
        TextCase{"NegativeExponent", "25e-1", 2.5}, TextCase{"ExponentWithoutDigits", "7E+", 7.0},
        TextCase{"SecondPointEndsIt", "3.7.2", 3.7}, TextCase{"LeadingPoint", ".5", 0.5},
        TextCase{"TrailingPoint", "5.", 5.0}, TextCase{"PointAlone", ".", 0.0},
        TextCase{"Hex", "&H7D2", 2002.0}, TextCase{"HexLowerCase", "&h7d2", 2002.0},
        TextCase{"HexFFFFIsMinusOne", "&HFFFF", -1.0}, TextCase{"Hex8000", "&H8000", -32768.0},
        TextCase{"Hex10000", "&H10000", 65536.0}, TextCase{"Hex32Bit", "&HFFFFFFFF", -1.0},
        TextCase{"HexLeadingZerosCountByValue", "&H0000FFFF", -1.0},
        TextCase{"HexStopsAtNonDigit", "&H1G", 1.0}, TextCase{"HexWithoutDigits", "&H", 0.0},
        TextCase{"Octal", "&O17", 15.0}, TextCase{"Octal177777", "&O177777", -1.0},
        TextCase{"OctalStopsAt8", "&O78", 7.0}, TextCase{"SignedHexIsNoNumber", "-&H10", 0.0},
        TextCase{"AmpersandAlone", "&12", 0.0}, TextCase{"NegativeZero", "-0", 0.0},
        TextCase{"FullWidthDigitIsNoDigit", "\xEF\xBC\x95", 0.0},
        TextCase{"NulEndsIt",
                 std::string("12\0"
                             "3",
                             4),
                 12.0},
        TextCase{"LongestDouble", "1.7976931348623157E308", std::numeric_limits<double>::max()},
        TextCase{"Underflow", "1E-400", 0.0},
        TextCase{"ManyZerosThenTiny", "0." + std::string(5000, '0') + "1", 0.0},
        TextCase{"BeyondDoubleRange", "1E400", std::nullopt, Cause::TooLarge},
        TextCase{"RoundsUpToInfinity", "1.7976931348623159E308", std::nullopt, Cause::TooLarge},
        TextCase{"HugeExponentDigits", "1E99999999999999999999", std::nullopt, Cause::TooLarge},
        TextCase{"HexBeyond32Bits", "&HFFFFFFFFF", std::nullopt, Cause::TooLarge},
        TextCase{"MegabyteOfDigits", std::string(1 << 20, '9'), std::nullopt, Cause::TooLarge},
        TextCase{"MegabyteOfDigitsAfterPoint", "0." + std::string(1 << 20, '3'), 1.0 / 3}),
    [](const auto& info) { return std::string(info.param.name); });

class StrictNumberFromTextTest : public testing::TestWithParam<TextCase> {};

// strictNumberFromText fails unless the whole text, apart from spaces around it, is one number.
TEST_P(StrictNumberFromTextTest, ReadsTheWholeText) {
    expectReading(GetParam(), strictNumberFromText(GetParam().text));
}

// Commas between digits are taken as group separators even in uneven groups ("1,0,00" is 1000). A
// comma at the start, at the end, doubled or before the point fails. A tab, a blank inside, a D
// exponent and a NUL are refused here, although numberFromText accepts them.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrictNumberFromTextTest,
    testing::Values(TextCase{"Plain", "2002", 2002.0}, TextCase{"BlanksAround", "  2002 ", 2002.0},
                    TextCase{"GroupSeparators", "1,000", 1000.0},
                    TextCase{"GroupsAndFraction", "1,000.5", 1000.5},
                    TextCase{"NegativeFraction", "-0.5", -0.5}, TextCase{"Plus", "+3", 3.0},
                    TextCase{"Exponent", "1.5e2", 150.0}, TextCase{"LeadingPoint", ".25", 0.25},
                    TextCase{"TrailingPoint", "5.", 5.0}, TextCase{"Hex", "&H7D2", 2002.0},
                    TextCase{"HexFFFF", "&hffff", -1.0}, TextCase{"Octal", "&o10", 8.0},
                    TextCase{"Empty", "", std::nullopt}, TextCase{"Blanks", "   ", std::nullopt},
                    TextCase{"TrailingLetters", "2002abc", std::nullopt},
                    TextCase{"BlankInside", "20 02", std::nullopt},
                    TextCase{"BlankAfterSign", "- 5", std::nullopt},
                    TextCase{"Tab", "\t5", std::nullopt},
                    TextCase{"LeadingComma", ",5", std::nullopt},
                    TextCase{"DoubleComma", "1,,000", std::nullopt},
                    TextCase{"TrailingComma", "1,", std::nullopt},
                    TextCase{"CommaBeforePoint", "1,.5", std::nullopt},
                    TextCase{"UnevenGroups", "1,0,00", 1000.0},
                    TextCase{"SecondPoint", "3.7.2", std::nullopt},
                    TextCase{"PointAlone", ".", std::nullopt},
                    TextCase{"ExponentWithoutDigits", "1E", std::nullopt},
                    TextCase{"ExponentLetterD", "1D2", std::nullopt},
                    TextCase{"HexWithoutDigits", "&H", std::nullopt},
                    TextCase{"HexTrailingGarbage", "&H1G", std::nullopt},
                    TextCase{"SignOnly", "-", std::nullopt},
                    TextCase{"NulInside",
                             std::string("1\0"
                                         "2",
                                         3),
                             std::nullopt},
                    TextCase{"BeyondDoubleRange", "1E400", std::nullopt, Cause::TooLarge},
                    TextCase{"HexBeyond32Bits", "&H100000000", std::nullopt, Cause::TooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

// Ties go to the even neighbour (46.5 gives 46 and 47.5 gives 48), and the result must fit in
// int16_t. 32767.5 rounds to 32768 and fails, while −32768.5 rounds to the even −32768 and fits.
// 0.49999999999999994, the largest double below 0.5, must still give 0.
TEST(IntegerFromNumber, RoundsHalfToEvenWithinSixteenBits) {
    struct Case {
        double number;
        std::optional<int> integer;
    } cases[] = {
        {47.5, 48},
        {46.5, 46},
        {0.5, 0},
        {-0.5, 0},
        {-1.5, -2},
        {2.5, 2},
        {0.6, 1},
        {-0.6, -1},
        {32767.4, 32767},
        {-32768.5, -32768},
        {32767.5, {}},
        {-32768.6, {}},
        {40000, {}},
        {-0.0, 0},
        {1e300, {}},
        {-1e300, {}},
        {0.49999999999999994, 0},
    };
    for (const Case& c : cases) {
        Converted<std::int16_t> got = integerFromNumber(c.number);
        if (c.integer) {
            ASSERT_TRUE(got.ok()) << c.number;
            EXPECT_EQ(got.value, *c.integer) << c.number;
        } else {
            ASSERT_FALSE(got.ok()) << c.number << " gave " << got.value;
            // A failure is expected to name the side of the range by the number's sign.
            EXPECT_EQ(*got.failure, c.number > 0 ? Cause::AboveRange : Cause::BelowRange)
                << c.number;
        }
    }
}

// The strict reading comes first, then rounding and the range: " 48.5 " gives 48 by rounding to
// even, and "1E400" fails as TooLarge before any range is checked.
TEST(IntegerFromText, FailsWhereTheStrictReadingOrTheRangeFails) {
    EXPECT_EQ(integerFromText(" 48.5 ").value, 48);
    EXPECT_EQ(integerFromText("1,000").value, 1000);
    EXPECT_EQ(integerFromText(" ").failure, Cause::NotANumber);
    EXPECT_EQ(integerFromText("5x").failure, Cause::NotANumber);
    EXPECT_EQ(integerFromText("40000").failure, Cause::AboveRange);
    EXPECT_EQ(integerFromText("-40000").failure, Cause::BelowRange);
    EXPECT_EQ(integerFromText("1E400").failure, Cause::TooLarge);
}

TEST(TextFromNumber, WritesFifteenSignificantDigits) {
    struct Case {
        double number;
        const char* text;
    } cases[] = {
        {73, "73"},
        {0, "0"},
        {-0.0, "0"},
        {-27, "-27"},
        {200.4 - 127, "73.4"},
        {200.7 - 127, "73.7"},
        {128.1 - 127, "1.09999999999999"},
        {0.5, "0.5"},
        {-0.25, "-0.25"},
        {47.5, "47.5"},
        {0.1, "0.1"},
        {1e15, "1E+15"},
        {-1e15, "-1E+15"},
        {4.8e21, "4.8E+21"},
        {1e15 + 0.125 * 1024, "1.00000000000013E+15"},
        {123456789012345, "123456789012345"},
        {999999999999999, "999999999999999"},
        {123456789012345.6, "123456789012346"},
        {99999999999999.99, "100000000000000"},
        {127.1 - 127, "9.99999999999943E-02"},
        {0.05, "5E-02"},
        {1e-300, "1E-300"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {1e100, "1E+100"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textFromNumber(c.number), c.text) << "writing " << c.number;
    }
}

// The text written must read back as x rounded to 15 significant digits. to_chars in scientific
// form with 14 digits after the point gives that rounding independently, for example
// 73.69999999999999 becomes 7.37000000000000e+01, which is 73.7.
TEST(TextFromNumber, ReadsBackAsTheNumberRoundedToFifteenDigits) {
    for (double x : {73.69999999999999, 1.0999999999999943, 0.0999999999999943,
                     -123.456789012345678, 2.0 / 3, 1e-5 / 3, 6.02214076e23, 1e15 + 0.5}) {
        // 40 chars hold a sign, 15 digits, the point and any double's exponent.
        char digits[40];
        auto written =
            std::to_chars(digits, digits + sizeof digits, x, std::chars_format::scientific, 14);
        double rounded = 0;
        std::from_chars(digits, written.ptr, rounded);

        Converted<double> back = numberFromText(textFromNumber(x));
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(back.value, rounded) << textFromNumber(x);
    }
}

TEST(TextFromInteger, WritesDecimalDigits) {
    EXPECT_EQ(textFromInteger(-3), "-3");
    EXPECT_EQ(textFromInteger(0), "0");
    EXPECT_EQ(textFromInteger(48), "48");
    EXPECT_EQ(textFromInteger(-32768), "-32768");
}

TEST(TruncateNumber, DropsTheFractionTowardZero) {
    EXPECT_EQ(truncateNumber(1.9), 1);
    EXPECT_EQ(truncateNumber(8.02), 8);
    EXPECT_EQ(truncateNumber(-1.125), -1);
    EXPECT_EQ(truncateNumber(-0.2), 0);
    // −27 / 24.0 is −1.125, which truncates to −1, and adding 1 gives 0, written as "0".
    EXPECT_EQ(textFromNumber(truncateNumber(-27 / 24.0) + 1), "0");
}

TEST(IntegerArithmetic, RemainderTakesTheSignOfTheDividend) {
    // Like C++'s %, −27 mod 24 is −3, not 21.
    EXPECT_EQ(remainder(-27, 24), -3);
    EXPECT_EQ(remainder(48, 48), 0);
    EXPECT_EQ(remainder(73, 48), 25);
    EXPECT_EQ(remainder(-24, 24), 0);
    EXPECT_EQ(subtractOne(1).value, 0);
    EXPECT_EQ(subtractOne(-32767).value, -32768);
    // subtractOne works in 16 bits, so going below −32768 fails instead of wrapping.
    EXPECT_EQ(subtractOne(-32768).failure, Cause::BelowRange);
}

// Operators' desktops may use "," as the decimal point; the fields always use ".".
TEST(Locale, CommaDecimalPointChangesNothing) {
    // The locale only changes something if it is installed and uses a comma; the first listed one
    // that does is taken.
    const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8",  "fr_FR.UTF-8",
                                "fr_FR.utf8",  "nl_NL.UTF-8", "ru_RU.UTF-8"};
    const char* found = nullptr;
    for (const char* name : candidates) {
        if (std::setlocale(LC_ALL, name) != nullptr && *std::localeconv()->decimal_point == ',') {
            found = name;
            break;
        }
    }
    if (found == nullptr) {
        std::setlocale(LC_ALL, "C");
        // The C locale is put back before skipping, since setlocale may have succeeded with a
        // locale whose point is not a comma.
        GTEST_SKIP() << "this machine has no locale with a comma as decimal point";
    }
    // Setting the C++ global locale as well means both C and C++ number formatting see the comma.
    std::locale previous = std::locale::global(std::locale(found));

    EXPECT_EQ(numberFromText("1.5").value, 1.5);
    // numberFromText still ends at a comma, and strictNumberFromText still takes one as a group
    // separator.
    EXPECT_EQ(numberFromText("1,5").value, 1.0);
    EXPECT_EQ(strictNumberFromText("1,000.25").value, 1000.25);
    EXPECT_EQ(strictNumberFromText("2.5e1").value, 25.0);
    EXPECT_EQ(textFromNumber(200.7 - 127), "73.7");
    EXPECT_EQ(textFromNumber(127.1 - 127), "9.99999999999943E-02");
    EXPECT_EQ(textFromNumber(4.8e21), "4.8E+21");
    EXPECT_EQ(textFromNumber(123456789012345), "123456789012345");

    // Both locales are put back so that later tests run as before.
    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");
}

} // namespace
} // namespace beltrix
