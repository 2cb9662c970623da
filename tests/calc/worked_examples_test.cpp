// The worked examples of every calculation button live in tests/examples/worked_examples.txt, as
// requests to the replay protocol and the answers it must give: every write, notice and failure
// in order, every field afterwards and the working integers. Here each request is answered and
// compared with its answer as JSON, keys in order (tests/tools/replay_golden.txt holds the
// protocol's bytes), and each is run again after other clicks, since no result may depend on what
// earlier clicks left in the working integers.

#include "calc/memory_window.h"
#include "tools/replay/json.h"
#include "tools/replay/replay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace beltrix {
namespace {

struct Example {
    std::string name;    // with the line of the file it stands on
    std::string request; // a whole request line, every field named
    json::Value answer;  // every field named
    std::string problem; // why the example could not be read; empty when it could
};

// The fields object with every field in the protocol's order: those given, and "~" for the rest.
json::Value everyField(const json::Value& given) {
    json::Value fields = json::Value::object();
    for (Field field : allFields) {
        const std::string name(fieldName(field));
        fields[name] = given.is_object() && given.contains(name) ? given.at(name) : "~";
    }
    return fields;
}

json::Value withEveryField(json::Value value) {
    if (value.is_object() && value.contains("fields")) {
        value["fields"] = everyField(value.at("fields"));
    }
    return value;
}

// "#" lines are comments, and the last one before a request names it; blank lines part the
// examples. A request or an answer is one JSON value, read line by line until it is whole.
std::vector<Example> readExamples() {
    std::ifstream file(BELTRIX_WORKED_EXAMPLES, std::ios::binary);
    std::vector<Example> examples;
    std::string name;
    int number = 0;
    std::string line;
    // The JSON value that starts with `text`, taking further lines until it is whole.
    auto readValue = [&](std::string text, json::Value& value) {
        json::ParseResult parsed = json::parse(text);
        while (!parsed.ok() && std::getline(file, line)) {
            ++number;
            text += "\n" + line;
            parsed = json::parse(text);
        }
        value = std::move(parsed.value);
        return parsed.ok();
    };
    while (std::getline(file, line)) {
        ++number;
        if (line.empty()) {
            continue;
        }
        if (line.front() == '#') {
            name = line.substr(line.find_first_not_of("# "));
            continue;
        }
        Example example{name + " (line " + std::to_string(number) + ")", {}, {}, {}};
        json::Value request;
        if (!readValue(line, request)) {
            example.problem = "the request does not end";
        } else if (!std::getline(file, line) || !readValue((++number, line), example.answer)) {
            example.problem = "no whole answer after the request";
        }
        example.request = json::write(withEveryField(request));
        example.answer = withEveryField(example.answer);
        examples.push_back(std::move(example));
    }
    return examples;
}

const std::vector<Example>& examples() {
    static const std::vector<Example> all = readExamples();
    return all;
}

TEST(WorkedExamples, GiveTheirAnswers) {
    ASSERT_FALSE(examples().empty()) << "cannot read " << BELTRIX_WORKED_EXAMPLES;
    for (const Example& example : examples()) {
        ASSERT_EQ(example.problem, "") << example.name;
        const replay::Answer answer = replay::answerLine(example.request);
        EXPECT_FALSE(answer.invalid) << example.name << ": " << answer.line;
        const json::ParseResult given = json::parse(answer.line);
        ASSERT_TRUE(given.ok()) << example.name << ": " << given.error;
        EXPECT_EQ(given.value, example.answer) << example.name << "\n  answered: " << answer.line
                                               << "\n  expected: " << json::write(example.answer);
    }
}

// Earlier clicks leave values in the working integers and VlanMinus127; the same request on a
// window that has been used must do the same to the fields.
TEST(WorkedExamples, GiveTheSameAfterOtherClicks) {
    ASSERT_FALSE(examples().empty()) << "cannot read " << BELTRIX_WORKED_EXAMPLES;
    for (const Example& example : examples()) {
        const replay::ParsedRequest parsed = replay::parseRequest(example.request);
        ASSERT_TRUE(parsed.invalid.empty()) << example.name << ": " << parsed.invalid;

        MemoryWindow fresh(parsed.request.texts);
        MemoryWindow used;
        used.type(Field::DslamVlan, "3900");
        used.type(Field::InnerVlan, "600");
        used.type(Field::PortVlan, "-40");
        used.type(Field::PortTagBlock, "700");
        used.type(Field::PortSlot, "30");
        used.type(Field::PortPort, "7");
        for (Button b : {Button::CalculateFromDslamVlan, Button::ReverseFromSlotAndPort24,
                         Button::ConvertTagBlock48, Button::ConvertVlan24, Button::ConvertVlan48,
                         Button::ReverseFromSlotAndPort48}) {
            used.click(b);
        }
        used.typeAll(parsed.request.texts);
        used.forgetEvents();
        for (Button button : parsed.request.clicks) {
            fresh.click(button);
            used.click(button);
        }
        EXPECT_EQ(used.events(), fresh.events()) << example.name;
        EXPECT_EQ(used.texts(), fresh.texts()) << example.name;
    }
}

} // namespace
} // namespace beltrix
