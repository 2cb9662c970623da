// The worked examples of every calculation button live in tests/examples/worked_examples.txt, as
// requests to the replay protocol and the answers it must give: every write, notice and failure
// in order, every field afterwards and the working integers. Here each request is answered and
// compared byte for byte, and each is run again after other clicks, since no result may depend
// on what earlier clicks left in the working integers.

#include "calc/memory_window.h"
#include "tools/replay/replay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace beltrix {
namespace {

struct Example {
    std::string name; // with the line of the file it stands on
    std::string request;
    std::string answer;
};

// "#" lines are comments, and the last one before a request names it; blank lines part the
// examples.
std::vector<Example> readExamples() {
    std::ifstream file(BELTRIX_WORKED_EXAMPLES, std::ios::binary);
    std::vector<Example> examples;
    std::string name;
    int number = 0;
    for (std::string line; std::getline(file, line);) {
        ++number;
        if (line.empty()) {
            continue;
        }
        if (line.front() == '#') {
            name = line.substr(line.find_first_not_of("# "));
            continue;
        }
        Example example{name + " (line " + std::to_string(number) + ")", line, {}};
        if (!std::getline(file, example.answer)) {
            example.answer = "(no answer line)";
        }
        ++number;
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
        const replay::Answer answer = replay::answerLine(example.request);
        EXPECT_FALSE(answer.invalid) << example.name << ": " << answer.line;
        EXPECT_EQ(answer.line, example.answer) << example.name;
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
