#include "tools/replay/replay.h"

#include "calc/failure.h"
#include "calc/notice.h"

#include <utility>

namespace beltrix::replay {

namespace {

json::Value eventObject(const Event& event) {
    switch (event.kind) {
    case Event::Kind::Click:
        return json::Value::Object{{"click", buttonName(event.button)}};
    case Event::Kind::Write:
        return json::Value::Object{{"write", fieldName(event.field)}, {"text", event.text}};
    case Event::Kind::Notice:
        return json::Value::Object{{"message", noticeText(event.notice)}};
    case Event::Kind::Failure:
        break;
    }
    return json::Value::Object{{"error", failureMessage(event.failure())}};
}

json::Value fieldsObject(const Texts& texts) {
    json::Value::Object fields;
    for (Field field : allFields) {
        fields.emplace_back(std::string(fieldName(field)), texts[indexOf(field)]);
    }
    return fields;
}

json::Value workObject(const WorkingIntegers& work) {
    return json::Value::Object{
        {"workA", work.workA},
        {"workB", work.workB},
        {"workC", work.workC},
        {"workD", work.workD},
    };
}

std::string readFields(const json::Value& fields, Request& request) {
    if (!fields.isObject()) {
        return "fields is not an object";
    }
    for (const auto& [name, text] : fields.asObject()) {
        const auto field = fieldFromName(name);
        if (!field) {
            return "unknown field " + json::quote(name);
        }
        if (!text.isString()) {
            return "text of " + name + " is not a string";
        }
        request.texts[indexOf(*field)] = text.asString();
    }
    return {};
}

std::string readClicks(const json::Value& clicks, Request& request) {
    if (!clicks.isArray()) {
        return "clicks is not an array";
    }
    const auto& names = clicks.asArray();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!names[i].isString()) {
            return "click " + std::to_string(i + 1) + " is not a string";
        }
        const auto button = buttonFromName(names[i].asString());
        if (!button) {
            return "unknown button " + json::quote(names[i].asString());
        }
        request.clicks.push_back(*button);
    }
    return {};
}

bool isBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

} // namespace

ParsedRequest parseRequest(std::string_view line) {
    ParsedRequest parsed;
    parsed.request.texts = initialTexts();
    if (isBlankLine(line)) {
        parsed.invalid = "empty line";
        return parsed;
    }
    json::ParseResult document = json::parse(line);
    if (!document.ok()) {
        parsed.invalid = std::move(document.error);
        return parsed;
    }
    if (!document.value.isObject()) {
        parsed.invalid = "request is not a JSON object";
        return parsed;
    }
    for (const auto& [key, value] : document.value.asObject()) {
        if (key == "fields") {
            parsed.invalid = readFields(value, parsed.request);
        } else if (key == "clicks") {
            parsed.invalid = readClicks(value, parsed.request);
        } else {
            parsed.invalid = "unknown key " + json::quote(key);
        }
        if (!parsed.invalid.empty()) {
            return parsed;
        }
    }
    return parsed;
}

json::Value run(const Request& request) {
    MemoryWindow window(request.texts);
    for (Button button : request.clicks) {
        window.click(button);
    }
    json::Value::Array events;
    for (const Event& event : window.events()) {
        events.push_back(eventObject(event));
    }
    return json::Value::Object{
        {"events", std::move(events)},
        {"fields", fieldsObject(window.texts())},
        {"work", workObject(window.work())},
    };
}

Answer refusal(const std::string& why) {
    return {json::write(json::Value::Object{{"invalid", why}}), true};
}

Answer answerLine(std::string_view requestLine) {
    const ParsedRequest parsed = parseRequest(requestLine);
    if (!parsed.invalid.empty()) {
        return refusal(parsed.invalid);
    }
    return {json::write(run(parsed.request)), false};
}

} // namespace beltrix::replay
