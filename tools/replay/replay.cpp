/*
 * Turns one request line into one answer line. parseRequest reads the line with json::parse,
 * accepts only an object whose keys are "fields" and "clicks", and fills a Request that starts
 * from the initial texts. run replays the clicks on a new MemoryWindow and gathers its events,
 * final field texts and working integers into one answer object. answerLine joins the two steps,
 * and any reason for refusal becomes an {"invalid": ...} line through refusal. No state outlives a
 * call, so each answer depends only on its own line.
 */
#include "tools/replay/replay.h"

#include "calc/failure.h"
#include "calc/notice.h"

#include <utility>

namespace beltrix::replay {

namespace {

// Failure leaves the switch by break and is answered by the error object after it.
json::Value eventObject(const Event& event) {
    switch (event.kind) {
    case Event::Kind::Click:
        return {{"click", buttonName(event.button)}};
    case Event::Kind::Write:
        return {{"write", fieldName(event.field)}, {"text", event.text}};
    case Event::Kind::Notice:
        return {{"message", noticeText(event.notice)}};
    case Event::Kind::Failure:
        break;
    }
    return {{"error", failureMessage(event.failure())}};
}

json::Value fieldsObject(const Texts& texts) {
    json::Value fields = json::Value::object();
    // Because Value keeps insertion order, the answer lists every field in allFields order,
    // whichever fields the request named.
    for (Field field : allFields) {
        fields[std::string(fieldName(field))] = texts[indexOf(field)];
    }
    return fields;
}

json::Value workObject(const WorkingIntegers& work) {
    json::Value object = json::Value::object();
    for (const NamedWorkingInteger& integer : namedWorkingIntegers(work)) {
        object[std::string(integer.name)] = integer.value;
    }
    return object;
}

// Returns an empty string on success, or the reason for the first bad member; members read before
// it have already been stored in request.
std::string readFields(const json::Value& fields, Request& request) {
    if (!fields.is_object()) {
        return "fields is not an object";
    }
    for (const auto& [name, text] : fields.items()) {
        const auto field = fieldFromName(name);
        if (!field) {
            return "unknown field " + json::quote(name);
        }
        if (!text.is_string()) {
            return "text of " + name + " is not a string";
        }
        request.texts[indexOf(*field)] = text.get<std::string>();
    }
    return {};
}

std::string readClicks(const json::Value& clicks, Request& request) {
    if (!clicks.is_array()) {
        return "clicks is not an array";
    }
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        if (!clicks[i].is_string()) {
            // Positions in the reason count from 1, so the element at index 2 is reported as
            // "click 3".
            return "click " + std::to_string(i + 1) + " is not a string";
        }
        const auto& name = clicks[i].get_ref<const std::string&>();
        const auto button = buttonFromName(name);
        if (!button) {
            return "unknown button " + json::quote(name);
        }
        request.clicks.push_back(*button);
    }
    return {};
}

// A line of only whitespace is refused as "empty line" instead of getting the parser's "unexpected
// end of input".
bool isBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

} // namespace

ParsedRequest parseRequest(std::string_view line) {
    ParsedRequest parsed;
    // Texts are filled before validation, so any field the request leaves out keeps its initial
    // text.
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
    if (!document.value.is_object()) {
        parsed.invalid = "request is not a JSON object";
        return parsed;
    }
    // Keys are checked in the order they appear in the text, and the first invalid one stops the
    // reading.
    for (const auto& [key, value] : document.value.items()) {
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
    // A new window for each request, so no clicks or texts carry over from an earlier line.
    MemoryWindow window(request.texts);
    for (Button button : request.clicks) {
        window.click(button);
    }
    json::Value events = json::Value::array();
    for (const Event& event : window.events()) {
        events.push_back(eventObject(event));
    }
    json::Value answer = json::Value::object();
    answer["events"] = std::move(events);
    answer["fields"] = fieldsObject(window.texts());
    answer["work"] = workObject(window.work());
    return answer;
}

Answer refusal(const std::string& why) {
    return {json::write({{"invalid", why}}), true};
}

Answer answerLine(std::string_view requestLine) {
    const ParsedRequest parsed = parseRequest(requestLine);
    if (!parsed.invalid.empty()) {
        return refusal(parsed.invalid);
    }
    return {json::write(run(parsed.request)), false};
}

} // namespace beltrix::replay
