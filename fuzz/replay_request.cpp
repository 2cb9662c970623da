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

const json::Value* member(const json::Value& object, std::string_view key) {
    return object.isObject() ? object.find(key) : nullptr;
}

std::vector<std::string> keysOf(const json::Value& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.asObject()) {
        keys.push_back(key);
    }
    return keys;
}

bool isInt16(const json::Value& value) {
    return value.isNumber() && value.asNumber() >= -32768 && value.asNumber() <= 32767 &&
           value.asNumber() == static_cast<double>(static_cast<int>(value.asNumber()));
}

// Whether an answered event tells of the engine's own event: one member naming its kind, the
// button, field, notice text or failure message, and for a write the text written.
bool tellsOf(const json::Value& answered, const Event& event) {
    auto says = [&](std::string_view key, std::string_view expected) {
        const json::Value* value = member(answered, key);
        return value != nullptr && value->isString() && value->asString() == expected;
    };
    const std::size_t members = answered.isObject() ? answered.asObject().size() : 0;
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
    return members == 1 && says("error", failureMessage(event.failure()));
}

void checkAnswer(std::string_view line) {
    auto where = [&] { return "the request " + quoted(line); };
    const replay::Answer answer = replay::answerLine(line);
    require(answer.line.find('\n') == std::string::npos &&
                answer.line.find('\r') == std::string::npos,
            [&] { return where() + " is answered on more than one line: " + quoted(answer.line); });
    const json::ParseResult parsed = json::parse(answer.line);
    require(parsed.ok() && parsed.value.isObject(), [&] {
        return where() + " is answered with no JSON object: " + quoted(answer.line) + " (" +
               parsed.error + ")";
    });
    const json::Value& value = parsed.value;

    const replay::ParsedRequest request = replay::parseRequest(line);
    require(answer.invalid == !request.invalid.empty(), [&] {
        return where() + " is answered as " + (answer.invalid ? "invalid" : "a request") +
               " but read as " + (request.invalid.empty() ? "a request" : "invalid");
    });
    if (answer.invalid) {
        const json::Value* why = member(value, "invalid");
        require(keysOf(value) == std::vector<std::string>{"invalid"} && why->isString() &&
                    !why->asString().empty(),
                [&] { return where() + " is refused without a reason: " + quoted(answer.line); });
        return;
    }

    require(keysOf(value) == std::vector<std::string>{"events", "fields", "work"},
            [&] { return where() + " is answered without events, fields and work in order"; });
    const json::Value& fields = *member(value, "fields");
    std::vector<std::string> names;
    for (Field field : allFields) {
        names.emplace_back(fieldName(field));
    }
    require(fields.isObject() && keysOf(fields) == names,
            [&] { return where() + " is answered without the ten fields in order"; });
    const json::Value& work = *member(value, "work");
    require(work.isObject() &&
                keysOf(work) == std::vector<std::string>{"workA", "workB", "workC", "workD"},
            [&] { return where() + " is answered without the four working integers"; });
    for (const auto& entry : work.asObject()) {
        require(isInt16(entry.second),
                [&] { return where() + " gives " + entry.first + " outside the 16-bit integers"; });
    }

    // The engine run directly on the request's texts and clicks.
    MemoryWindow window(request.request.texts);
    for (Button button : request.request.clicks) {
        window.click(button);
    }
    const json::Value::Array& events = member(value, "events")->asArray();
    require(events.size() == window.events().size(), [&] {
        return where() + " is answered with " + std::to_string(events.size()) +
               " events; the engine gives " + std::to_string(window.events().size());
    });
    for (std::size_t i = 0; i < events.size(); ++i) {
        require(tellsOf(events[i], window.events()[i]), [&] {
            return where() + ": event " + std::to_string(i + 1) + " is " + json::write(events[i]) +
                   "; the engine did " + describe(window.events()[i]);
        });
    }
    for (Field field : allFields) {
        const json::Value* text = member(fields, fieldName(field));
        require(text->isString() && text->asString() == window[field], [&] {
            return where() + " leaves " + std::string(fieldName(field)) + " as " +
                   json::write(*text) + "; the engine leaves " + quoted(window[field]);
        });
    }
    const WorkingIntegers& w = window.work();
    const int expectedWork[] = {w.workA, w.workB, w.workC, w.workD};
    for (std::size_t i = 0; i < 4; ++i) {
        require(work.asObject()[i].second.asNumber() == expectedWork[i], [&] {
            return where() + " gives " + work.asObject()[i].first + " = " +
                   json::write(work.asObject()[i].second) + "; the engine has " +
                   std::to_string(expectedWork[i]);
        });
    }
}

} // namespace
} // namespace beltrix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    beltrix::fuzz::checkAnswer(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
