/*
 * Tests the replay JSON module: parse must accept given texts as exact values and refuse others
 * with an exact message naming the reason and a byte offset, and write must give one-line text
 * with ", " and ": " separators and keys in insertion order. Each parameterised suite pairs a
 * named row with the expected value, error or text, and its PrintTo prints only the row name in
 * failure output. The nesting helpers build texts and values exactly at the depth bound and past
 * it. The last tests check that write then parse, and parse then write, return what they started
 * from.
 */
#include "tools/replay/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace beltrix::json {
namespace {

using namespace std::string_literals;

// For depth 3 this gives "[[[]]]": all opening brackets first, then as many closing ones.
std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Builds the value that nested(depth) parses to: the innermost empty array counts as one level and
// each pass wraps it once more, so depth 3 gives array(array(array())).
Value nestedValue(std::size_t depth) {
    Value value = Value::array();
    for (std::size_t i = 1; i < depth; ++i) {
        value = Value::array({value});
    }
    return value;
}

struct Accepted {
    const char* name;
    std::string text;
    Value expected;
};

// Failures name the row rather than dump its bytes.
void PrintTo(const Accepted& row, std::ostream* out) {
    *out << row.name;
}

class ParseAccepts : public testing::TestWithParam<Accepted> {};

// On a mismatch the written form of the parsed value is printed, which is easier to read than the
// value itself.
TEST_P(ParseAccepts, Value) {
    const ParseResult result = parse(GetParam().text);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.value, GetParam().expected) << write(result.value);
}

INSTANTIATE_TEST_SUITE_P(
    Json, ParseAccepts,
    testing::Values(
        Accepted{"Literals", "[null, true, false]", Value::array({nullptr, true, false})},
        Accepted{"Numbers", "[0, -0.5, 1e3, 1E-2, 123.456e+2, 2002, 18446744073709551615]",
                 Value::array({0, -0.5, 1000, 0.01, 12345.6, 2002, 18446744073709551615.0})},
        Accepted{"EscapesDecoded", R"("a\"b\\c\/d\n\u0041\u00e9\uD83D\ude00")",
                 "a\"b\\c/d\nA\xC3\xA9\xF0\x9F\x98\x80"},
        Accepted{"EscapedNul", R"("a\u0000b")", "a\0b"s},
        Accepted{"KeysKeepTheirOrder", R"({"b": 1, "a": {"b": "x"}, "c": {}})",
                 Value::object(
                     {{"b", 1}, {"a", Value::object({{"b", "x"}})}, {"c", Value::object({})}})},
        Accepted{"SameKeyInSeparateObjects", R"([{"k": 1}, {"k": 2}])",
                 Value::array({Value::object({{"k", 1}}), Value::object({{"k", 2}})})},
        Accepted{"NestingAtTheBound", nested(maxDepth), nestedValue(maxDepth)}),
    [](const auto& info) { return std::string(info.param.name); });

struct Refused {
    const char* name;
    std::string text;
    std::string error;
};

void PrintTo(const Refused& row, std::ostream* out) {
    *out << row.name;
}

class ParseRefuses : public testing::TestWithParam<Refused> {};

// Both the failed state and the full message, offset included, are checked, so a change in wording
// or offset counting fails here.
TEST_P(ParseRefuses, WithReason) {
    const ParseResult result = parse(GetParam().text);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, GetParam().error);
}

// The offset is the byte at which reading stopped (the length of the text when it ran out); a
// number out of range and a duplicate key are refused where they start, nesting at the bracket
// one level too deep. What the library itself refuses (a bad literal, escape or surrogate, a raw
// control character) is an unexpected character where it stopped.
INSTANTIATE_TEST_SUITE_P(
    Json, ParseRefuses,
    testing::Values(
        Refused{"Nothing", "", "bad JSON: unexpected end of input at offset 0"},
        Refused{"UnclosedObject", R"({"a": 1)", "bad JSON: unexpected end of input at offset 7"},
        Refused{"TrailingGarbage", "{} x", "bad JSON: unexpected character at offset 3"},
        Refused{"NulAfterValue", "{}\0"s, "bad JSON: unexpected character at offset 2"},
        Refused{"NulBetweenTokens", "[1,\0 2]"s, "bad JSON: unexpected character at offset 3"},
        Refused{"ByteOrderMark", "\xEF\xBB\xBF[]", "bad JSON: unexpected character at offset 0"},
        Refused{"TrueAsAKey", "{true: 1}", "bad JSON: unexpected character at offset 4"},
        Refused{"TruncatedLiteral", "[tru]", "bad JSON: unexpected character at offset 4"},
        Refused{"NoExponentDigits", "1e+", "bad JSON: unexpected end of input at offset 3"},
        Refused{"NumberBeyondDouble", "1e400", "bad JSON: number out of range at offset 0"},
        Refused{"NumberTooSmallForDouble", "[0, 1e-400]",
                "bad JSON: number out of range at offset 4"},
        Refused{"UnterminatedString", "[\"abc", "bad JSON: unexpected end of input at offset 5"},
        Refused{"RawControlCharacter", "\"a\tb\"", "bad JSON: unexpected character at offset 2"},
        Refused{"UnknownEscape", R"("\x")", "bad JSON: unexpected character at offset 2"},
        Refused{"BadHexDigit", R"("\u12G4")", "bad JSON: unexpected character at offset 5"},
        Refused{"LoneLowSurrogate", R"("\uDE00")", "bad JSON: unexpected character at offset 6"},
        Refused{"HighSurrogateThenText", R"("\uD83Dx")",
                "bad JSON: unexpected character at offset 7"},
        Refused{"LoneContinuationByte", "\"a\x80\"", "bad JSON: invalid UTF-8 at offset 2"},
        Refused{"OverlongTwoBytes", "\"\xC0\xAF\"", "bad JSON: invalid UTF-8 at offset 1"},
        Refused{"EncodedSurrogate", "\"\xED\xA0\x80\"", "bad JSON: invalid UTF-8 at offset 2"},
        Refused{"SequenceCutByQuote", "\"\xE2\x82\"", "bad JSON: invalid UTF-8 at offset 3"},
        Refused{"DuplicateKey", R"({"Text1": "a", "Text1": "b"})",
                "bad JSON: duplicate key \"Text1\" at offset 15"},
        Refused{"DuplicateKeySpelledWithEscape", R"({"a": 1, "\u0061": 2})",
                "bad JSON: duplicate key \"a\" at offset 9"},
        Refused{"DuplicateKeyWithEscapedQuote", R"({"a\"": 1, "a\"": 2})",
                "bad JSON: duplicate key \"a\\\"\" at offset 11"},
        Refused{"DuplicateKeyInInnerObject", R"({"x": {"k": 1, "k": 2}})",
                "bad JSON: duplicate key \"k\" at offset 15"},
        Refused{"NestingBeyondTheBound", nested(maxDepth + 1),
                "bad JSON: nesting deeper than 64 at offset 64"},
        Refused{"NestingFarBeyondTheBound", std::string(100000, '['),
                "bad JSON: nesting deeper than 64 at offset 64"},
        Refused{"ObjectNestingBeyondTheBound",
                [] {
                    // Each "{\"a\":" is 5 bytes and the loop adds maxDepth + 1 of them; with a
                    // bound of 64 the 65th brace starts at 64 * 5 = 320, the offset the row
                    // expects.
                    std::string text;
                    for (std::size_t i = 0; i <= maxDepth; ++i) {
                        text += "{\"a\":";
                    }
                    return text;
                }(),
                "bad JSON: nesting deeper than 64 at offset 320"}),
    [](const auto& info) { return std::string(info.param.name); });

// The plain string is 1 << 20 bytes; each escaped piece is 4 bytes of text (backslash, n, and the
// two bytes of é) that decode to 3 bytes, so 1 << 18 pieces decode to 3 << 18 bytes, and the last
// 6 bytes are two whole decoded pieces.
TEST(Json, ParsesMegabyteStringsWhole) {
    const std::string plain(1 << 20, 'x');
    std::string escaped;
    for (int i = 0; i < (1 << 18); ++i) {
        escaped += "\\n\xC3\xA9";
    }
    const ParseResult result = parse("[\"" + plain + "\", \"" + escaped + "\"]");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.value.size(), 2u);
    EXPECT_EQ(result.value[0].get_ref<const std::string&>(), plain);
    const auto& decoded = result.value[1].get_ref<const std::string&>();
    EXPECT_EQ(decoded.size(), 3u << 18);
    EXPECT_EQ(decoded.substr(decoded.size() - 6), "\n\xC3\xA9\n\xC3\xA9");
}

struct Written {
    const char* name;
    Value value;
    std::string expected;
};

void PrintTo(const Written& row, std::ostream* out) {
    *out << row.name;
}

class Writes : public testing::TestWithParam<Written> {};

// Only the exact text is compared, so any change to spacing, number form or escaping fails here.
TEST_P(Writes, Text) {
    EXPECT_EQ(write(GetParam().value), GetParam().expected);
}

// 2002.0 must be written as 2002 and -32768 keeps its sign without a decimal point. In the invalid
// UTF-8 row, the four replacement characters after b are three for the bytes ED A0 80 and one for
// F0 9F, which is cut short by the end of the string.
INSTANTIATE_TEST_SUITE_P(
    Json, Writes,
    testing::Values(
        Written{"IntegersWithoutDecimalPoint", Value::array({73, -32768, 2002.0, 0}),
                "[73, -32768, 2002, 0]"},
        Written{"Fractions", Value::array({0.5, -1.25}), "[0.5, -1.25]"},
        Written{"NonFiniteAsNull", Value::array({NAN, INFINITY}), "[null, null]"},
        Written{"Literals", Value::array({nullptr, true, false}), "[null, true, false]"},
        Written{"Empties", Value::array({Value::array({}), Value::object({}), ""}),
                R"([[], {}, ""])"},
        Written{"ObjectSeparatorsAndOrder",
                Value::object({{"b", 1}, {"a", Value::array({"x", 2})}}),
                R"({"b": 1, "a": ["x", 2]})"},
        Written{"QuoteAndBackslash", "a\"b\\c", R"("a\"b\\c")"},
        Written{"NamedControlEscapes", "\b\f\n\r\t", R"("\b\f\n\r\t")"},
        Written{"OtherControlsAsUnicodeEscapes", "\0\x01\x1F"s, R"("\u0000\u0001\u001f")"},
        Written{"DelSlashAndNonAsciiAsTheyAre", "\x7F/\xC3\xA9\xF0\x9F\x98\x80",
                "\"\x7F/\xC3\xA9\xF0\x9F\x98\x80\""},
        // One U+FFFD for each stretch that cannot be read: a byte that starts nothing, or the
        // start of a sequence cut short (E2 82), or each byte of an encoded surrogate.
        Written{"InvalidUtf8AsReplacementCharacter",
                "a\xFF\xE2\x82"
                "b\xED\xA0\x80\xF0\x9F",
                "\"a\xEF\xBF\xBD\xEF\xBF\xBD"
                "b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        Written{"EscapedKeys", Value::object({{"a\"\n", nullptr}}), R"({"a\"\n": null})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The text holds all 128 ASCII values, NUL and every control character included, plus two-, three-
// and four-byte sequences; it is used both as a key and inside an array, so escaping is checked in
// keys and in values alike.
TEST(Json, EveryCharacterSurvivesWriteThenParse) {
    std::string text;
    for (int c = 0; c < 0x80; ++c) {
        text += static_cast<char>(c);
    }
    text += "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    const Value value = Value::object({{text, Value::array({text, -7, 0.125})}});
    const std::string written = write(value);
    // Line breaks must come out escaped, so the written answer stays on a single line.
    EXPECT_EQ(written.find_first_of("\n\r"), std::string::npos) << "an answer must be one line";
    const ParseResult reread = parse(written);
    ASSERT_TRUE(reread.ok()) << reread.error;
    EXPECT_EQ(reread.value, value);
}

// The input is already in the layout write produces: ", " and ": " separators, keys in their given
// order, and the needed escapes for quote, backslash and U+0001.
TEST(Json, CanonicalTextSurvivesParseThenWrite) {
    const std::string text =
        R"({"events": [{"click": "Command9"}, {"write": "Text7", "text": "73"}], )"
        R"("fields": {"Text1": "\"\\\u0001\u00e9"}, "work": {"workA": 73, "workB": -1.5}})";
    const ParseResult result = parse(text);
    ASSERT_TRUE(result.ok()) << result.error;
    // \u00e9 is written back as the raw character, everything else exactly as it came.
    std::string expected = text;
    expected.replace(expected.find("\\u00e9"), 6, "\xC3\xA9");
    EXPECT_EQ(write(result.value), expected);
}

} // namespace
} // namespace beltrix::json
