// beltrix-calc's own work: which field each answer names, its batches, exit codes and output
// formats. The calculations themselves are proven by the worked examples.

#include "beltrix/version.h"
#include "calc/notice.h"
#include "tools/calc-cli/cli.h"
#include "tools/replay/json.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace beltrix {
namespace {

struct Outcome {
    std::string out;
    std::string err;
    int status;
};

// Runs the built command with the given arguments and standard input.
Outcome runCommand(const std::string& arguments, const std::string& input) {
    char inPath[] = "/tmp/beltrix-calc-in-XXXXXX";
    char errPath[] = "/tmp/beltrix-calc-err-XXXXXX";
    close(mkstemp(inPath));
    close(mkstemp(errPath));
    std::ofstream(inPath) << input;
    const std::string command =
        std::string(BELTRIX_CALC_EXE) + " " + arguments + " < " + inPath + " 2> " + errPath;
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 65536> buffer;
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.out.append(buffer.data(), n);
    }
    run.status = WEXITSTATUS(pclose(pipe));
    std::stringstream err;
    err << std::ifstream(errPath).rdbuf();
    run.err = err.str();
    unlink(inPath);
    unlink(errPath);
    return run;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        found.push_back(line);
    }
    return found;
}

struct Expected {
    const char* calculator;
    const char* request;
    std::map<std::string, std::string> values; // every other value is null
    std::optional<Notice> notice = std::nullopt;
    std::string error = {};
};

// One request of each kind, and one answer for each notice: the columns hold the texts the
// window shows for the same input, an announcing notice comes with values, a refusing one
// with none.
TEST(Answers, NameTheWindowsFields) {
    const std::string refusedPort(noticeText(Notice::EnterValidPort));
    const std::string refusedPortCapital(noticeText(Notice::EnterValidPortCapital));
    const std::vector<Expected> rows = {
        {"dslam", "2002 200",
         {{"dslam_vlan", "2002"}, {"inner_vlan", "200"}, {"tag_block", "73"}, {"slot", "2"},
          {"port", "25"}}},
        {"dslam", "3500 600",
         {{"dslam_vlan", "3500"}, {"inner_vlan", "216"}, {"tag_block", "89"}, {"slot", "4"},
          {"port", "17"}, {"vlan_minus_127", "473"}, {"frame", "2"}},
         Notice::PortInSecondFrame},
        {"dslam", "3900 464",
         {{"dslam_vlan", "3900"}, {"inner_vlan", "464"}, {"tag_block", "337"}, {"slot", "9"},
          {"port", "0"}},
         Notice::ControlCardSlots},
        {"dslam", "2024 200", {}, std::nullopt, std::string(noticeText(Notice::UnknownDslamVlan))},
        {"dslam", "2002 896", {}, std::nullopt, refusedPort},
        {"port48", "vlan 300", {{"vlan", "300"}, {"tag_block", "173"}, {"slot", "4"}, {"port", "29"}}},
        {"port48", "tag 48", {{"vlan", "175"}, {"tag_block", "48"}, {"slot", "1"}, {"port", "48"}}},
        {"port48", "slot 4 29",
         {{"vlan", "300"}, {"tag_block", "173"}, {"slot", "4"}, {"port", "29"}}},
        {"port48", "slot 1 49", {}, std::nullopt, refusedPortCapital},
        {"port24", "vlan 300",
         {{"vlan", "300"}, {"tag_block", "173"}, {"vlan_minus_127", "173"}, {"slot", "8"},
          {"port", "5"}, {"frame", "1"}}},
        {"port24", "tag 400",
         {{"vlan", "527"}, {"tag_block", "16"}, {"vlan_minus_127", "400"}, {"slot", "1"},
          {"port", "16"}, {"frame", "2"}},
         Notice::PortInSecondFrame},
        {"port24", "slot 17 16",
         {{"vlan", "143"}, {"tag_block", "16"}, {"vlan_minus_127", "400"}, {"slot", "1"},
          {"port", "16"}, {"frame", "2"}},
         Notice::SlotPortInSecondFrame},
        {"port24", "vlan 511.5", {}, std::nullopt,
         "VLAN: \"511.5\" lies between the first and the second frame."},
    };
    for (const Expected& row : rows) {
        const std::string where = std::string(row.calculator) + " " + row.request;
        const Outcome run = runCommand(std::string("--json ") + row.calculator, row.request + std::string("\n"));
        const json::ParseResult parsed = json::parse(lines(run.out).at(0));
        ASSERT_TRUE(parsed.ok()) << where << ": " << run.out;
        ASSERT_TRUE(parsed.value.isObject()) << where;
        for (const auto& [name, value] : parsed.value.asObject()) {
            if (name == "input") {
                EXPECT_EQ(value.asString(), row.request);
            } else if (name == "notice") {
                EXPECT_EQ(value.isNull() ? "" : value.asString(),
                          row.notice ? std::string(noticeText(*row.notice)) : "")
                    << where;
            } else if (name == "error") {
                EXPECT_EQ(value.isNull() ? "" : value.asString(), row.error) << where;
            } else {
                const auto expected = row.values.find(name);
                EXPECT_EQ(value.isNull() ? "(null)" : value.asString(),
                          expected == row.values.end() ? "(null)" : expected->second)
                    << where << ", " << name;
            }
        }
        EXPECT_EQ(run.status, row.error.empty() ? 0 : 1) << where;
    }
}

TEST(SingleRequest, AnswersOnStandardOutput) {
    const Outcome run = runCommand("dslam 2002 200", "");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("tag block 73"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("slot 2"), std::string::npos);
    EXPECT_NE(run.out.find("port 25"), std::string::npos);
    EXPECT_TRUE(run.err.empty());
}

TEST(SingleRequest, ExitCodesAndMessages) {
    struct Row {
        const char* arguments;
        int status;
        std::string stderrHas;
    } rows[] = {
        {"port48 vlan 896", 1, std::string(noticeText(Notice::EnterValidPort))},
        {"port48 slot 1 49", 1, std::string(noticeText(Notice::EnterValidPortCapital))},
        {"dslam 2024 200", 1, std::string(noticeText(Notice::UnknownDslamVlan))},
        {"port48 tag 12abc", 1, "TAG BLOCK NO: \"12abc\" is not a number."},
        {"port24 vlan 511.5", 1, "lies between the first and the second frame"},
        {"port24 vlan 600", 0, ""},
        {"dslam 2002", 2, "usage:"},
        {"port48 vlans 300", 2, "usage:"},
        {"port96 vlan 300", 2, "unknown calculator"},
        {"--xml dslam 2002 200", 2, "unknown option"},
        {"", 2, "no calculator"},
    };
    for (const Row& row : rows) {
        const Outcome run = runCommand(row.arguments, "");
        EXPECT_EQ(run.status, row.status) << row.arguments;
        EXPECT_NE(run.err.find(row.stderrHas), std::string::npos)
            << row.arguments << ": " << run.err;
    }
    EXPECT_EQ(runCommand("--version", "").out,
              "beltrix-calc " + std::string(beltrix::version) + "\n");
    const Outcome help = runCommand("--help", "");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Examples:"), std::string::npos);
}

TEST(Batch, EveryLineGetsOneAnswerAndBadLinesDoNotStopTheRest) {
    const Outcome run = runCommand("port24", "vlan 300\nvln 300\n\nslot 5 25\ntag 400\n");
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> answers = lines(run.out);
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_NE(answers[0].find("tag block 173"), std::string::npos) << answers[0];
    EXPECT_NE(answers[1].find("error: expected vlan V"), std::string::npos) << answers[1];
    EXPECT_NE(answers[2].find("error: empty request"), std::string::npos) << answers[2];
    EXPECT_NE(answers[3].find("error: " + std::string(noticeText(Notice::EnterValidPortCapital))),
              std::string::npos)
        << answers[3];
    EXPECT_NE(answers[4].find(std::string(noticeText(Notice::PortInSecondFrame))),
              std::string::npos);
    EXPECT_EQ(runCommand("port24 -", "vlan 300\ntag 1\n").status, 0);
}

// Answers to inputs of different lengths line up in columns.
TEST(Batch, TextAnswersLineUp) {
    const Outcome run = runCommand("dslam", "2002 200\n3900 128\n2002 200.4\n");
    const std::vector<std::string> answers = lines(run.out);
    ASSERT_EQ(answers.size(), 3u);
    for (const std::string& answer : answers) {
        EXPECT_EQ(answer.find("tag block"), answers[0].find("tag block")) << answer;
        EXPECT_EQ(answer.find("slot"), answers[0].find("slot")) << answer;
    }
}

// A reader of RFC 4180 rows, as a spreadsheet reads them.
std::vector<std::string> csvRow(const std::string& line) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            cells.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    return cells;
}

TEST(Formats, CsvHasAHeaderAndOneRowOfEqualWidthPerLine) {
    const Outcome run = runCommand("--csv port48", "vlan 300\ntag 1,000\nslot \"4 29\nvlan 896\n");
    const std::vector<std::string> rows = lines(run.out);
    ASSERT_EQ(rows.size(), 5u);
    const std::vector<std::string> header = csvRow(rows[0]);
    EXPECT_EQ(header, (std::vector<std::string>{"input", "vlan", "tag_block", "slot", "port",
                                                "notice", "error"}));
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(csvRow(rows[i]).size(), header.size()) << rows[i];
    }
    EXPECT_EQ(csvRow(rows[1])[3], "4");
    EXPECT_EQ(csvRow(rows[2])[0], "tag 1,000");
    EXPECT_EQ(csvRow(rows[2])[2], "1,000");
    EXPECT_EQ(csvRow(rows[3])[0], "slot \"4 29");
    EXPECT_EQ(csvRow(rows[4])[6], std::string(noticeText(Notice::EnterValidPort)));
}

TEST(Formats, JsonIsOneObjectALineWithNamedValues) {
    const Outcome run = runCommand("--json dslam", "3500 600\n3900 464\n2002 x\n");
    const std::vector<std::string> rows = lines(run.out);
    ASSERT_EQ(rows.size(), 3u);
    const json::ParseResult second = json::parse(rows[0]);
    ASSERT_TRUE(second.ok()) << rows[0];
    EXPECT_EQ(second.value.find("frame")->asString(), "2");
    EXPECT_EQ(second.value.find("vlan_minus_127")->asString(), "473");
    EXPECT_EQ(second.value.find("notice")->asString(),
              std::string(noticeText(Notice::PortInSecondFrame)));
    EXPECT_TRUE(second.value.find("error")->isNull());
    const json::ParseResult control = json::parse(rows[1]);
    ASSERT_TRUE(control.ok());
    EXPECT_EQ(control.value.find("slot")->asString(), "9");
    const json::ParseResult refused = json::parse(rows[2]);
    ASSERT_TRUE(refused.ok());
    EXPECT_EQ(refused.value.find("error")->asString(),
              std::string(noticeText(Notice::EnterValidPort)));
    EXPECT_TRUE(refused.value.find("slot")->isNull());
}

} // namespace
} // namespace beltrix
