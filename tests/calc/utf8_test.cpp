// Where one character ends: well-formed UTF-8 sequences of one to four bytes, and every way a
// sequence can be ill-formed.

#include "calc/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace beltrix {
namespace {

TEST(Utf8SequenceLength, OfEachKindOfSequence) {
    const struct {
        const char* what;
        std::string text;
        std::size_t length;
    } rows[] = {
        {"ASCII", "7", 1},
        {"NUL", std::string(1, '\0'), 1},
        {"two bytes, e acute", "\xC3\xA9", 2},
        {"three bytes, euro", "\xE2\x82\xAC", 3},
        {"four bytes, emoji", "\xF0\x9F\x98\x80", 4},
        {"last code point", "\xF4\x8F\xBF\xBF", 4},
        {"continuation byte alone", "\x80", 0},
        {"overlong two-byte lead C0", "\xC0\xB2", 0},
        {"overlong two-byte lead C1", "\xC1\xBF", 0},
        {"overlong three bytes", "\xE0\x80\xAF", 0},
        {"surrogate", "\xED\xA0\x80", 0},
        {"overlong four bytes", "\xF0\x80\x80\xAF", 0},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"lead byte F5", "\xF5\x80\x80\x80", 0},
        {"lead byte FF", "\xFF", 0},
        {"cut short at the end", "\xE2\x82", 0},
        {"cut short by a line break", "\xE2\n12", 0},
        {"second byte not a continuation", "\xC3\x41", 0},
        {"third byte not a continuation", "\xF0\x9F\x41\x80", 0},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(utf8SequenceLength(row.text, 0), row.length) << row.what;
    }
    // Within a text, the sequence is read from i on.
    EXPECT_EQ(utf8SequenceLength("a\xC3\xA9", 1), 2u);
    EXPECT_EQ(utf8SequenceLength("a\xC3\xA9", 2), 0u);
}

} // namespace
} // namespace beltrix
