// The sentence a failure shows: which value could not be used and why, in the words of the desk,
// with the text as the user typed it, cut at 40 characters, and every character that cannot be
// shown on one line named instead.

#include "calc/failure.h"
#include "calc/memory_window.h"

#include <gtest/gtest.h>

#include <string>

namespace beltrix {
namespace {

TEST(FailureMessage, SaysWhichValueAndWhy) {
    // One case a call: an array of rows holding strings draws a false "may be used
    // uninitialized" from MinGW's g++ at -O3.
    const auto expect = [](const char* what, const Failure& failure, const std::string& message) {
        EXPECT_EQ(failureMessage(failure), message) << what;
    };
    expect("not a number", {Field::PortTagBlock, Cause::NotANumber, "12abc"},
           "TAG BLOCK NO: \"12abc\" is not a number.");
    expect("empty", {Field::PortPort, Cause::NotANumber, ""}, "PORT is empty: enter a number.");
    expect("blanks only", {Field::PortVlan, Cause::NotANumber, "   "},
           "VLAN is empty: enter a number.");
    expect("too large", {Field::InnerVlan, Cause::AboveRange, "40000"},
           "INNER VLAN: \"40000\" is too large for this calculation.");
    expect("too small", {Field::PortVlan, Cause::BelowRange, "-32700"},
           "VLAN: \"-32700\" is too small for this calculation.");
    expect("beyond any number", {Field::PortSlot, Cause::TooLarge, "1E400"},
           "SLOT: \"1E400\" is too large to calculate.");
    expect("tab, line feed, carriage return", {Field::PortTagBlock, Cause::NotANumber, "1\t2\n3\r"},
           R"(TAG BLOCK NO: "1\t2\n3\r" is not a number.)");
    expect("other controls",
           {Field::PortTagBlock, Cause::NotANumber,
            std::string("1\0"
                        "2\x1F\x7F",
                        5)},
           "TAG BLOCK NO: \"1<U+0000>2<U+001F><U+007F>\" is not a number.");
    expect("C1 control and separators",
           {Field::PortTagBlock, Cause::NotANumber, "1\u0085\u2028\u2029"},
           "TAG BLOCK NO: \"1<U+0085><U+2028><U+2029>\" is not a number.");
    expect("other characters as they are",
           {Field::DslamVlan, Cause::NotANumber, "2002\u00e9\U0001F600"},
           "DSLAM VLAN: \"2002\u00e9\U0001F600\" is not a number.");
    expect("bytes that are not UTF-8", {Field::PortTagBlock, Cause::NotANumber, "7\xC0\xAF\xFF"},
           R"(TAG BLOCK NO: "7\xC0\xAF\xFF" is not a number.)");
    // A lead byte without its continuation bytes is a character of its own: the line break
    // after it is still named, and the cut at 40 characters still comes where it belongs.
    expect("stray lead bytes",
           {Field::PortTagBlock, Cause::NotANumber, "\xE2\n12\xF0\x9F" + std::string(40, '7')},
           R"(TAG BLOCK NO: "\xE2\n12\xF0\x9F)" + std::string(24, '7') +
               "\u2026\" is not a number.");
    expect("cut at 40 characters as shown, a name counting as its characters",
           {Field::PortTagBlock, Cause::NotANumber, std::string(38, '7') + "\t"},
           "TAG BLOCK NO: \"" + std::string(38, '7') + "\\t\" is not a number.");
    expect("a name that would pass the cut is left out whole",
           {Field::PortTagBlock, Cause::NotANumber, std::string(37, '7') + std::string(1, '\0')},
           "TAG BLOCK NO: \"" + std::string(37, '7') + "\u2026\" is not a number.");
    expect("forty characters are shown whole",
           {Field::PortTagBlock, Cause::NotANumber, std::string(40, 'x')},
           "TAG BLOCK NO: \"" + std::string(40, 'x') + "\" is not a number.");
}

// Where the value that failed was computed from what the user typed, the message names the
// field typed in, with its text, rather than the value the user never saw.
TEST(FailureMessage, NamesWhatTheUserTyped) {
    const struct {
        const char* what;
        Button button;
        Field typedIn;
        std::string text;
        std::string message;
    } rows[] = {
        {"48 ports: the tag block of a VLAN", Button::ConvertVlan48, Field::PortVlan, "99999",
         "VLAN: \"99999\" is too large for this calculation."},
        {"24 ports: the VLAN minus 127", Button::ConvertVlan24, Field::PortVlan, "-32700",
         "VLAN: \"-32700\" is too small for this calculation."},
        {"24 ports: the VLAN of a tag block", Button::ConvertTagBlock24, Field::PortTagBlock,
         "40000", "TAG BLOCK NO: \"40000\" is too large for this calculation."},
        {"a tab typed into a tag block", Button::ConvertTagBlock48, Field::PortTagBlock, "1\t2",
         R"(TAG BLOCK NO: "1\t2" is not a number.)"},
    };
    for (const auto& row : rows) {
        MemoryWindow window;
        window.type(row.typedIn, row.text);
        window.click(row.button);
        ASSERT_FALSE(window.events().empty());
        const Event& last = window.events().back();
        ASSERT_EQ(last.kind, Event::Kind::Failure) << row.what;
        EXPECT_EQ(failureMessage(last.failure()), row.message) << row.what;
    }
}

} // namespace
} // namespace beltrix
