// Properties of the replay tool's answer to one request line, for any bytes on the line: the
// answer is one line of valid JSON; anything that is not a request is answered {"invalid": ...}
// and runs nothing; a request is answered with its events, the ten fields and the working
// integers in the protocol's shape, and agrees with the engine run directly on the same texts
// and clicks.

#include "calc/memory_window.h"
#include "fuzz/fuzz_support.h"
#include "tools/replay/json.h"
#include "tools/replay/replay.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace beltrix::fuzz {
namespace {

// Gives null for any non-object value or an absent key, so a caller can test that a member exists
// and check its type in one step.
const json::Value* member(const json::Value& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(std::string(key));
    return found == object.end() ? nullptr : &*found;
}

// The checks below compare this vector with expected name lists, so both the set of keys and the
// order items() yields them in must match.
std::vector<std::string> keysOf(const json::Value& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

// Accepts only integers from -32768 to 32767; a non-integer number such as 1.5 fails the first
// test before any get is made.
bool isInt16(const json::Value& value) {
    return value.is_number_integer() && value.get<std::int64_t>() >= -32768 &&
           value.get<std::int64_t>() <= 32767;
}

// Whether an answered event tells of the engine's own event: one member naming its kind, the
// button, field, notice text or failure message, and for a write the text written.
bool tellsOf(const json::Value& answered, const Event& event) {
    // True only when the key is present, holds a string, and that string equals the expected text
    // byte for byte.
    auto says = [&](std::string_view key, std::string_view expected) {
        const json::Value* value = member(answered, key);
        return value != nullptr && value->is_string() &&
               value->get_ref<const std::string&>() == expected;
    };
    // A non-object counts as zero members and so matches no kind; the exact member count also
    // rules out extra keys beside the expected ones.
    const std::size_t members = answered.is_object() ? answered.size() : 0;
    switch (event.kind) {
    case Event::Kind::Click:
        return members == 1 && says("click", buttonName(event.button));
    case Event::Kind::Write:
        return members == 2 && says("write", fieldName(event.field)) && says("text", event.text);
    case Event::Kind::Notice:
        return members == 1 && says("message", noticeText(event.notice));
    case Event::Kind::Failure:
        break;
    }
    // Reached only for Failure, the one kind that breaks out of the switch.
    return members == 1 && says("error", failureMessage(event.failure()));
}

// Checks in order: the answer is one line, then a JSON object, then classified as parseRequest
// reads it, then shaped as the protocol asks, and last that it agrees with a MemoryWindow replayed
// directly.
void checkAnswer(std::string_view line) {
    auto where = [&] { return "the request " + quotedBytes(line); };
    const replay::Answer answer = replay::answerLine(line);
    // Neither LF nor CR may appear anywhere in the answer, so it stays a single line.
    require(answer.line.find('\n') == std::string::npos &&
                answer.line.find('\r') == std::string::npos,
            [&] {
                return where() + " is answered on more than one line: " + quotedBytes(answer.line);
            });
    const json::ParseResult parsed = json::parse(answer.line);
    require(parsed.ok() && parsed.value.is_object(), [&] {
        return where() + " is answered with no JSON object: " + quotedBytes(answer.line) + " (" +
               parsed.error + ")";
    });
    const json::Value& value = parsed.value;

    // The line is read a second time, apart from answerLine, both to decide whether it was a
    // request and to get the texts and clicks the engine is run on below; a non-empty invalid
    // reason means not a request.
    const replay::ParsedRequest request = replay::parseRequest(line);
    require(answer.invalid == !request.invalid.empty(), [&] {
        return where() + " is answered as " + (answer.invalid ? "invalid" : "a request") +
               " but read as " + (request.invalid.empty() ? "a request" : "invalid");
    });
    if (answer.invalid) {
        const json::Value* why = member(value, "invalid");
        // why is dereferenced only after the keys are exactly {"invalid"}, which proves the member
        // exists; the && short-circuit keeps that order.
        require(
            keysOf(value) == std::vector<std::string>{"invalid"} && why->is_string() &&
                !why->get_ref<const std::string&>().empty(),
            [&] { return where() + " is refused without a reason: " + quotedBytes(answer.line); });
        return;
    }

    // Exactly these three keys, in this order; this is what makes the later dereferences of member
    // for fields, work and events non-null.
    require(keysOf(value) == std::vector<std::string>{"events", "fields", "work"},
            [&] { return where() + " is answered without events, fields and work in order"; });
    const json::Value& fields = *member(value, "fields");
    std::vector<std::string> names;
    // The expected field names and their order come from allFields.
    names.reserve(allFields.size());
    for (Field field : allFields) {
        names.emplace_back(fieldName(field));
    }
    require(fields.is_object() && keysOf(fields) == names,
            [&] { return where() + " is answered without the ten fields in order"; });
    const json::Value& work = *member(value, "work");
    std::vector<std::string> workNames;
    // A default WorkingIntegers serves only to list the names; its values are ignored, and the
    // order it gives is the order the answer must use.
    for (const NamedWorkingInteger& integer : namedWorkingIntegers(WorkingIntegers{})) {
        workNames.emplace_back(integer.name);
    }
    require(work.is_object() && keysOf(work) == workNames,
            [&] { return where() + " is answered without the four working integers"; });
    for (const auto& entry : work.items()) {
        require(isInt16(entry.value()),
                [&] { return where() + " gives " + entry.key() + " outside the 16-bit integers"; });
    }

    // The engine run directly on the request's texts and clicks.
    MemoryWindow window(request.request.texts);
    // Clicks are replayed in request order onto the window built from the request's texts.
    for (Button button : request.request.clicks) {
        window.click(button);
    }
    const json::Value& events = *member(value, "events");
    // Counts are compared first, so the indexed loop below stays within both event sequences.
    require(events.size() == window.events().size(), [&] {
        return where() + " is answered with " + std::to_string(events.size()) +
               " events; the engine gives " + std::to_string(window.events().size());
    });
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Event i of the answer must describe event i of the engine; the message numbers events
        // from 1.
        require(tellsOf(events[i], window.events()[i]), [&] {
            return where() + ": event " + std::to_string(i + 1) + " is " + json::write(events[i]) +
                   "; the engine did " + describe(window.events()[i]);
        });
    }
    for (Field field : allFields) {
        const json::Value* text = member(fields, fieldName(field));
        // text is non-null because the keys of fields were already checked against the names; the
        // text must equal the engine's field exactly.
        require(text->is_string() && text->get_ref<const std::string&>() == window[field], [&] {
            return where() + " leaves " + std::string(fieldName(field)) + " as " +
                   json::write(*text) + "; the engine leaves " + quotedBytes(window[field]);
        });
    }
    // These names are the ones checked earlier, so member finds each; values are compared as
    // 64-bit integers.
    for (const NamedWorkingInteger& expected : namedWorkingIntegers(window.work())) {
        const json::Value& given = *member(work, expected.name);
        require(given.is_number_integer() && given.get<std::int64_t>() == expected.value, [&] {
            return where() + " gives " + std::string(expected.name) + " = " + json::write(given) +
                   "; the engine has " + std::to_string(expected.value);
        });
    }
}

} // namespace
} // namespace beltrix::fuzz

// libFuzzer entry point: the input bytes, including NUL and any non-UTF-8 bytes, are taken as one
// request line; it returns 0 whatever the outcome.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    beltrix::fuzz::checkAnswer(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
