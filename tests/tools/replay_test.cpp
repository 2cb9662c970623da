/*
 * Checks answerLine, which takes one request line of JSON naming field texts and button clicks,
 * replays it on a fresh window, and returns an Answer holding either the answer line or an invalid
 * reason. The answer line carries the events in order, every field's final text and the four
 * working integers. Some tests compare that line byte for byte; others parse it back with the
 * helpers below and compare structure. A parameterised suite lists malformed requests with the
 * exact reason each must give. One test drives MemoryWindow directly to cross-check the replayed
 * working integers.
 */
#include "tools/replay/replay.h"

#include "calc/failure.h"
#include "calc/notice.h"

#include <gtest/gtest.h>

#include <vector>

#include <array>
#include <cstddef>
#include <ostream>
#include <string>

namespace beltrix::replay {
namespace {

// Failures here are non-fatal, so the parsed value is still returned and the caller's own
// comparison reports the mismatch as well.
json::Value answerOf(const std::string& line) {
    const Answer answer = answerLine(line);
    EXPECT_FALSE(answer.invalid) << answer.line;
    const json::ParseResult parsed = json::parse(answer.line);
    EXPECT_TRUE(parsed.ok()) << parsed.error << " in " << answer.line;
    return parsed.value;
}

// Only the events array, for tests that care about the order of clicks, writes, messages and
// errors rather than the final fields.
json::Value eventsOf(const std::string& line) {
    return answerOf(line).at("events");
}

// Event objects as the answer spells them: a click is a single key naming the button, a write
// names the field and carries the new text.
json::Value click(const char* button) {
    return {{"click", button}};
}
json::Value write(const char* field, const char* text) {
    return {{"write", field}, {"text", text}};
}

// The exact line pins the key order: events, then fields in the same fixed order as the opened
// window whatever the request named, then workA to workD. Fields never written keep their initial
// texts, a single space for Text2, Text4 and Text5 and empty for the rest.
TEST(Replay, AnswersTheDslamVlanExampleExactly) {
    const Answer answer =
        answerLine(R"({"fields": {"Text1": "2002", "Text6": "200"}, "clicks": ["Command9"]})");
    EXPECT_FALSE(answer.invalid);
    EXPECT_EQ(answer.line,
              R"({"events": [{"click": "Command9"}, {"write": "Text7", "text": "73"}, )"
              R"({"write": "Text11", "text": "2"}, {"write": "Text13", "text": "25"}], )"
              R"("fields": {"Text1": "2002", "Text6": "200", "Text7": "73", "Text11": "2", )"
              R"("Text13": "25", "Text2": " ", "Text12": "", "Text4": " ", "Text5": " ", )"
              R"("Text3": ""}, "work": {"workA": 73, "workB": 25, "workC": 2002, "workD": 0}})");
}

// The answer to a request that names no field and clicks nothing.
const std::string openedWindow =
    R"({"events": [], "fields": {"Text1": "", "Text6": "", "Text7": "", "Text11": "", )"
    R"("Text13": "", "Text2": " ", "Text12": "", "Text4": " ", "Text5": " ", "Text3": ""}, )"
    R"("work": {"workA": 0, "workB": 0, "workC": 0, "workD": 0}})";

// A missing fields or clicks key answers the same as an empty one.
TEST(Replay, RequestWithoutClicksLeavesTheOpenedWindow) {
    EXPECT_EQ(answerLine("{}").line, openedWindow);
    EXPECT_EQ(answerLine(R"({"fields": {}, "clicks": []})").line, openedWindow);
    // A trailing carriage return, as from CRLF input, is whitespace.
    EXPECT_EQ(answerLine("{}\r").line, openedWindow);
}

// The first request types a non-number into Text12 and clicks twice; none of that may carry over
// to the next line.
TEST(Replay, EveryLineStartsAFreshWindow) {
    answerLine(R"({"fields": {"Text1": "2002", "Text6": "200", "Text12": "12abc"}, )"
               R"("clicks": ["Command9", "Command24"]})");
    EXPECT_EQ(answerLine("{}").line, openedWindow);
}

// With no clicks nothing is calculated, so each named field keeps exactly what was sent and every
// other field its initial text. The check relies on PortSlot being Text4 and PortTagBlock being
// Text12.
TEST(Replay, NamedFieldsReplaceTheirInitialTextsAndComeBackUntouched) {
    // A quote, a backslash, non-ASCII bytes and a control character, so the texts must survive
    // both escaping and unescaping.
    const std::string text = "\"\\\xC3\xA9\x01";
    const json::Value request = {{"fields", {{"Text4", text}, {"Text12", "9"}}}};
    // json::write builds the request, so the escaping of the odd text is not written by hand.
    const json::Value fields = answerOf(json::write(request)).at("fields");
    for (Field field : allFields) {
        const std::string name(fieldName(field));
        ASSERT_TRUE(fields.contains(name)) << name;
        const std::string expected = field == Field::PortSlot ? text
                                     : field == Field::PortTagBlock
                                         ? "9"
                                         : std::string(initialText(field));
        EXPECT_EQ(fields.at(name), expected) << name;
    }
}

// 1 << 20 is 1,048,576 characters; the answer must carry the whole text, not a prefix.
TEST(Replay, MegabyteTextComesBackWhole) {
    const std::string text(1 << 20, '7');
    const json::Value answer = answerOf(R"({"fields": {"Text2": ")" + text + R"("}})");
    EXPECT_EQ(answer.at("fields").at("Text2"), text);
}

// With INNER VLAN 896 the calculation first writes 769 into Text7, then shows the range message,
// then empties all five fields of the calculator; the message must sit between those writes, not
// at the end.
TEST(Replay, RangeMessageComesBetweenTheWritesAroundIt) {
    const json::Value expected = json::Value::array({
        click("Command9"),
        write("Text7", "769"),
        {{"message", std::string(noticeText(Notice::EnterValidPort))}},
        write("Text1", ""),
        write("Text6", ""),
        write("Text7", ""),
        write("Text11", ""),
        write("Text13", ""),
    });
    EXPECT_EQ(eventsOf(R"({"fields": {"Text1": "2002", "Text6": "896"}, "clicks": ["Command9"]})"),
              expected);
}

// Command24 fails on the non-number in Text12. Only the first event and the tail are checked,
// because the events before the failure are not pinned here. The error ends Command24's events,
// and the next click still runs in full.
TEST(Replay, FailureIsTheLastEventOfItsClick) {
    const json::Value events =
        eventsOf(R"({"fields": {"Text12": "12abc"}, "clicks": ["Command24", "Command17"]})");
    const json::Value failure = {
        {"error", failureMessage({Field::PortTagBlock, Cause::NotANumber, "12abc"})}};
    const std::vector<json::Value> expectedTail = {failure,
                                                   click("Command17"),
                                                   write("Text1", ""),
                                                   write("Text3", ""),
                                                   write("Text6", ""),
                                                   write("Text7", ""),
                                                   write("Text11", ""),
                                                   write("Text13", "")};
    // Strictly greater, so at least one event precedes the tail; that keeps the iterator
    // arithmetic below in range, and the front is Command24's own click.
    ASSERT_GT(events.size(), expectedTail.size());
    EXPECT_EQ(events.front(), click("Command24"));
    // Copies the last eight events into a vector so they can be compared with the expected tail in
    // one step.
    EXPECT_EQ(std::vector<json::Value>(
                  events.end() - static_cast<std::ptrdiff_t>(expectedTail.size()), events.end()),
              expectedTail);
}

// Working integers and fields stay with the window from one click to the next: the clear
// empties what the calculation wrote, and the calculation's working integers are still there
// afterwards unless the clear itself sets them.
TEST(Replay, ClicksShareFieldsAndWorkingIntegers) {
    // The clear sets each field it touches back to the empty text it started with, so after both
    // clicks every field equals its initial text.
    const json::Value answer = answerOf(
        R"({"fields": {"Text1": "2002", "Text6": "200"}, "clicks": ["Command9", "Command17"]})");
    const json::Value expectedEvents = json::Value::array({
        click("Command9"),
        write("Text7", "73"),
        write("Text11", "2"),
        write("Text13", "25"),
        click("Command17"),
        write("Text1", ""),
        write("Text3", ""),
        write("Text6", ""),
        write("Text7", ""),
        write("Text11", ""),
        write("Text13", ""),
    });
    EXPECT_EQ(answer.at("events"), expectedEvents);
    for (Field field : allFields) {
        EXPECT_EQ(answer.at("fields").at(std::string(fieldName(field))), initialText(field))
            << fieldName(field);
    }

    // The same clicks on the engine directly, with one window for both.
    MemoryWindow window;
    window.type(Field::DslamVlan, "2002");
    window.type(Field::InnerVlan, "200");
    window.click(Button::CalculateFromDslamVlan);
    window.click(Button::ClearVlanBased);
    const WorkingIntegers& work = window.work();
    // The answer's letters map to WorkingIntegers members in this order; in the DSLAM VLAN example
    // they read workA 73, workB 25, workC 2002, workD 0.
    const json::Value expectedWork = {{"workA", work.tagBlockOrInnerVlan},
                                      {"workB", work.portOrFrameTagBlock},
                                      {"workC", work.dslamVlan},
                                      {"workD", work.slotOrVlanMinus127}};
    EXPECT_EQ(answer.at("work"), expectedWork);
}

// One refused request: name becomes the test's suffix, line is sent as is, and reason is the exact
// text expected. line is a std::string so a row can hold an embedded NUL.
struct InvalidCase {
    const char* name;
    std::string line;
    std::string reason;
};

// Failures name the row rather than dump its bytes.
void PrintTo(const InvalidCase& row, std::ostream* out) {
    *out << row.name;
}

class ReplayRefuses : public testing::TestWithParam<InvalidCase> {};

// An invalid answer is an object with the single key invalid; building the expected line with
// json::write makes any quotes in the reason escape the same way.
TEST_P(ReplayRefuses, WithReason) {
    const Answer answer = answerLine(GetParam().line);
    EXPECT_TRUE(answer.invalid);
    EXPECT_EQ(answer.line, json::write({{"invalid", GetParam().reason}}));
}

// Offsets count bytes from zero: in "{} {}" offset 3 is the second brace, and a duplicate key's
// offset is its opening quote. A whole line of only whitespace, CR included, is the empty-line
// case. Clicks count from 1. Every key, field and button is checked before anything runs, so a
// valid first click or clicks listed before fields still give only the reason.
INSTANTIATE_TEST_SUITE_P(
    Replay, ReplayRefuses,
    testing::Values(
        InvalidCase{"EmptyLine", "", "empty line"},
        InvalidCase{"BlankCrlfLine", " \r", "empty line"},
        InvalidCase{"BadJson", R"({"clicks": [)", "bad JSON: unexpected end of input at offset 12"},
        InvalidCase{"TwoRequestsOnOneLine", "{} {}", "bad JSON: unexpected character at offset 3"},
        InvalidCase{"InvalidUtf8", "{\"fields\": {\"Text1\": \"\xC0\xB2\"}}",
                    "bad JSON: invalid UTF-8 at offset 22"},
        InvalidCase{"LoneSurrogate", R"({"fields": {"Text1": "\uDE00"}})",
                    "bad JSON: unexpected character at offset 27"},
        InvalidCase{"ByteOrderMark", "\xEF\xBB\xBF{}",
                    "bad JSON: unexpected character at offset 0"},
        InvalidCase{"NulAfterTheRequest", std::string("{}\0", 3),
                    "bad JSON: unexpected character at offset 2"},
        InvalidCase{"DuplicateField", R"({"fields": {"Text1": "1", "Text1": "2"}})",
                    "bad JSON: duplicate key \"Text1\" at offset 26"},
        InvalidCase{"DuplicateTopLevelKey", R"({"clicks": [], "clicks": []})",
                    "bad JSON: duplicate key \"clicks\" at offset 15"},
        InvalidCase{"ArrayRequest", R"(["Command9"])", "request is not a JSON object"},
        InvalidCase{"StringRequest", R"("Command9")", "request is not a JSON object"},
        InvalidCase{"UnknownKey", R"({"fields": {}, "click": ["Command9"]})",
                    "unknown key \"click\""},
        InvalidCase{"UnknownKeyQuotedInReason", R"({"a\"b": 1})", R"(unknown key "a\"b")"},
        InvalidCase{"FieldsNotAnObject", R"({"fields": [["Text1", "2002"]]})",
                    "fields is not an object"},
        InvalidCase{"UnknownField", R"({"fields": {"Text1": "2002", "Text99": "1"}})",
                    "unknown field \"Text99\""},
        InvalidCase{"FieldLabelInsteadOfName", R"({"fields": {"DSLAM VLAN": "2002"}})",
                    "unknown field \"DSLAM VLAN\""},
        InvalidCase{"NumberAsText", R"({"fields": {"Text1": 2002}})",
                    "text of Text1 is not a string"},
        InvalidCase{"NullAsText", R"({"fields": {"Text6": null}})",
                    "text of Text6 is not a string"},
        InvalidCase{"ClicksNotAnArray", R"({"clicks": "Command9"})", "clicks is not an array"},
        InvalidCase{"ClickNotAString", R"({"clicks": ["Command9", 9]})", "click 2 is not a string"},
        InvalidCase{"UnknownButtonAfterAValidOne", R"({"clicks": ["Command9", "Command5"]})",
                    "unknown button \"Command5\""},
        InvalidCase{"BadFieldAfterClicks", R"({"clicks": ["Command9"], "fields": {"Text0": ""}})",
                    "unknown field \"Text0\""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace beltrix::replay
