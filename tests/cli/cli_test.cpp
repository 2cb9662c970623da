// beltrix-calc's own work: which field each answer names, the way back from a DSLAM's slot and
// port, whole tables, lists, output formats, the command line's conventions and exit codes, and
// answers that reach a program feeding one line at a time. The calculations themselves are
// proven by the worked examples.
//
// The command under test is the built beltrix-calc, or BELTRIX_CALC_COMMAND when that is set
// (for example "wine /path/to/beltrix-calc.exe" for the Windows build).

#include "beltrix/version.h"
#include "calc/notice.h"
#include "tools/replay/json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <poll.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace beltrix {
namespace {

// Gives the BELTRIX_CALC_COMMAND environment variable when it is set and not empty, and the built
// program's path from BELTRIX_CALC_EXE otherwise, so an empty variable counts as unset. The result
// is pasted unquoted at the head of a shell line, so it may hold several words, such as a program
// that runs the calculator.
std::string command() {
    const char* other = std::getenv("BELTRIX_CALC_COMMAND");
    return other && *other ? other : BELTRIX_CALC_EXE;
}

// What one run of the command left behind: all of standard output, all of standard error, and the
// exit code as WEXITSTATUS gives it.
struct Outcome {
    std::string out;
    std::string err;
    int status;
};

// Runs the command with the given arguments (shell words) and standard input.
Outcome runCommand(const std::string& arguments, const std::string& input = "") {
    // mkstemp replaces the X's in these arrays in place and creates the files; the descriptors are
    // closed at once because the files are reopened by name, here by the ofstream and later by the
    // shell's redirections.
    char inPath[] = "/tmp/beltrix-calc-in-XXXXXX";
    char errPath[] = "/tmp/beltrix-calc-err-XXXXXX";
    close(mkstemp(inPath));
    close(mkstemp(errPath));
    // Written in binary so that carriage returns and bytes that are not UTF-8 reach the program as
    // given; the temporary stream is flushed and closed at the end of this statement, before the
    // shell opens the file.
    std::ofstream(inPath, std::ios::binary) << input;
    // The arguments are shell words, so quoting in a test row, such as 'port\n96', is undone by
    // /bin/sh; standard error goes to its own file, which leaves only standard output in the pipe.
    const std::string line = command() + " " + arguments + " < " + inPath + " 2> " + errPath;
    Outcome run;
    // popen runs the line through /bin/sh and hands back the read end of its standard output.
    FILE* pipe = popen(line.c_str(), "r");
    std::array<char, 65536> buffer;
    std::size_t n = 0;
    // Reads until end of file in blocks of up to 64 KiB and appends each block, so a table of
    // hundreds of lines may take several reads.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.out.append(buffer.data(), n);
    }
    // pclose waits for the shell and returns its wait status; WEXITSTATUS takes the exit code,
    // which is the calculator's because the shell runs it as its only command.
    run.status = WEXITSTATUS(pclose(pipe));
    // Standard error is read only after pclose, when the program has finished writing it.
    std::stringstream err;
    err << std::ifstream(errPath, std::ios::binary).rdbuf();
    run.err = err.str();
    // Both temporary files are removed, so every call leaves /tmp as it found it.
    unlink(inPath);
    unlink(errPath);
    return run;
}

// Splits on '\n' with getline: "a\nb\n" gives {"a", "b"}, a last line without a line break still
// counts, and "" gives no lines at all. A '\r' before the '\n' stays at the end of its line, which
// the sheet test below relies on.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        found.push_back(line);
    }
    return found;
}

// Declared here because tests above its definition use it.
std::vector<std::string> csvRow(const std::string& line);

// Records a non-fatal failure, quoting the line, when the text is not JSON or not an object, and
// still returns whatever was parsed; callers that go on to read fields therefore check is_object()
// again with ASSERT.
json::Value parsed(const std::string& line) {
    json::ParseResult result = json::parse(line);
    EXPECT_TRUE(result.ok()) << result.error << ": " << line;
    EXPECT_TRUE(result.value.is_object()) << line;
    return result.value;
}

// One row of the answer tests: the words after --json, the JSON text of each value the answer must
// carry, and the notice, error and warning it must show. An empty error means the run must
// succeed.
struct Expected {
    const char* arguments;                     // calculator and request
    std::map<std::string, std::string> values; // as JSON text; every other value is null
    // Left out, the answer's notice field must be null.
    std::optional<Notice> notice = std::nullopt;
    std::string error = {};
    std::string warning = {};
};

// Runs one request as JSON, requires exactly one output line, then walks the fields of the answer
// itself rather than the row's map. A field the answer carries but the row does not name must
// therefore be null.
void expectAnswer(const Expected& row) {
    const Outcome run = runCommand(std::string("--json ") + row.arguments);
    const std::string where = row.arguments;
    ASSERT_EQ(lines(run.out).size(), 1u) << where << ": " << run.out << run.err;
    const json::Value answer = parsed(lines(run.out)[0]);
    ASSERT_TRUE(answer.is_object()) << where;
    for (const auto& [name, value] : answer.items()) {
        // site and ip depend on the DSLAM lists, input is echoed as typed; OfficeLists and the
        // JSON format test check these.
        if (name == "input" || name == "site" || name == "ip") { // by the lists: tested below
            continue;
        }
        if (name == "notice") {
            // A null field compares as empty text, so an answer without a notice matches a row
            // whose notice is nullopt.
            EXPECT_EQ(value.is_null() ? "" : value.get<std::string>(),
                      row.notice ? std::string(noticeText(*row.notice)) : "")
                << where;
        } else if (name == "error") {
            EXPECT_EQ(value.is_null() ? "" : value.get<std::string>(), row.error) << where;
        } else if (name == "warning") {
            EXPECT_EQ(value.is_null() ? "" : value.get<std::string>(), row.warning) << where;
        } else {
            // Compared as written JSON text: "300.7" must come back as that number, and a field
            // the row leaves out must be written as null.
            const auto expected = row.values.find(name);
            EXPECT_EQ(json::write(value), expected == row.values.end() ? "null" : expected->second)
                << where << ", " << name;
        }
    }
    // A refused request exits with status 1 and the error, led by the program's name, on standard
    // error; a warning alone keeps status 0 and standard error empty.
    EXPECT_EQ(run.status, row.error.empty() ? 0 : 1) << where;
    EXPECT_EQ(run.err, row.error.empty() ? "" : "beltrix-calc: " + row.error + "\n") << where;
}

// The whole refusal for a DSLAM VLAN the program does not know: the notice text, then a pointer to
// the layouts command. Several tables below reuse it.
const std::string unknownDslam = std::string(noticeText(Notice::UnknownDslamVlan)) +
                                 " (beltrix-calc layouts lists the DSLAM VLANs it knows)";

// One request of each kind, and one answer for each notice: the values are the texts the
// window shows for the same input, as JSON numbers; an announcing notice comes with values, a
// refusing one with none.
TEST(Answers, NameTheWindowsFields) {
    const std::string refusedPort(noticeText(Notice::EnterValidPort));
    // Each row is {arguments, values, notice, error, warning}, with the trailing members taking
    // their defaults. In these rows the tag block is the VLAN less 127, and on 48-port cards it is
    // (slot − 1) × 48 + port: VLAN 300 gives tag block 173 = 3 × 48 + 29, slot 4 port 29. On
    // 24-port cards, tag 400 lies past 16 × 24 = 384, so the slot and port are read from 16 and
    // frame 2 is named.
    const std::vector<Expected> rows = {
        {"dslam 2002 200",
         {{"dslam_vlan", "2002"},
          {"inner_vlan", "200"},
          {"tag_block", "73"},
          {"slot", "2"},
          {"port", "25"}}},
        {"dslam 3500 200",
         {{"dslam_vlan", "3500"},
          {"inner_vlan", "200"},
          {"tag_block", "73"},
          {"slot", "4"},
          {"port", "1"},
          {"frame", "1"},
          {"line_vlan", "200"}}},
        {"dslam 3500 600",
         {{"dslam_vlan", "3500"},
          {"inner_vlan", "216"},
          {"tag_block", "89"},
          {"slot", "4"},
          {"port", "17"},
          {"vlan_minus_127", "473"},
          {"frame", "2"},
          {"line_vlan", "600"}},
         Notice::PortInSecondFrame},
        {"dslam 3900 464",
         {{"dslam_vlan", "3900"},
          {"inner_vlan", "464"},
          {"tag_block", "337"},
          {"slot", "9"},
          {"port", "0"}},
         Notice::ControlCardSlots},
        {"dslam 2024 200", {}, std::nullopt, unknownDslam},
        {"dslam 2002 896", {}, std::nullopt, refusedPort},
        {"port48 vlan 300", {{"vlan", "300"}, {"tag_block", "173"}, {"slot", "4"}, {"port", "29"}}},
        {"port48 vlan 300.7",
         {{"vlan", "300.7"}, {"tag_block", "173.7"}, {"slot", "4"}, {"port", "30"}},
         std::nullopt,
         "",
         "300.7 is not a whole number"},
        {"port48 tag 48", {{"vlan", "175"}, {"tag_block", "48"}, {"slot", "1"}, {"port", "48"}}},
        {"port48 slot 4 29",
         {{"vlan", "300"}, {"tag_block", "173"}, {"slot", "4"}, {"port", "29"}}},
        {"port48 slot 1 49",
         {},
         std::nullopt,
         std::string(noticeText(Notice::EnterValidPortCapital))},
        {"port48 tag 12abc", {}, std::nullopt, "TAG BLOCK NO: \"12abc\" is not a number."},
        {"port24 vlan 300",
         {{"vlan", "300"},
          {"tag_block", "173"},
          {"vlan_minus_127", "173"},
          {"slot", "8"},
          {"port", "5"},
          {"frame", "1"},
          {"line_vlan", "300"}}},
        {"port24 tag 400",
         {{"vlan", "527"},
          {"tag_block", "16"},
          {"vlan_minus_127", "400"},
          {"slot", "1"},
          {"port", "16"},
          {"frame", "2"},
          {"line_vlan", "527"}},
         Notice::PortInSecondFrame},
        {"port24 slot 17 16",
         {{"vlan", "143"},
          {"tag_block", "16"},
          {"vlan_minus_127", "400"},
          {"slot", "1"},
          {"port", "16"},
          {"frame", "2"},
          {"line_vlan", "527"}},
         Notice::SlotPortInSecondFrame},
        {"port24 vlan 511.5",
         {},
         std::nullopt,
         "VLAN: \"511.5\" lies between the first and the second frame."},
        // An input is given as the number the calculation read from it: the inner VLAN by its
        // leading number, a typed tag block whole (which the slot and port then read by its
        // leading number, as the window does).
        {"dslam 2002 200,5",
         {{"dslam_vlan", "2002"},
          {"inner_vlan", "200"},
          {"tag_block", "73"},
          {"slot", "2"},
          {"port", "25"}},
         std::nullopt,
         "",
         "200,5 was read as 200"},
        {"port48 tag 1,00",
         {{"vlan", "227"}, {"tag_block", "100"}, {"slot", "1"}, {"port", "1"}},
         std::nullopt,
         "",
         "1,00 was read as 1"},
    };
    // Each row is its own process. An ASSERT that fails inside expectAnswer returns from that
    // helper only, so the remaining rows still run.
    for (const Expected& row : rows) {
        expectAnswer(row);
    }
}

// The inner VLAN of a slot and port, on each layout; a slot or port the layout does not have
// is refused with the layout's numbering.
TEST(Answers, FromSlotAndPortOfADslam) {
    // The layouts number differently: 2002 has slots 1 to 16 and ports 1 to 48, 3500 has slots 1
    // to 32 of 24 ports with 17 to 32 in the second frame, and 3900 has slots and ports from 0. So
    // 3500 slot 20 is answered as slot 4 of frame 2, and 3900 slot 0 port 0 is inner VLAN 128, tag
    // block 1. Refusals quote the request's number as read: 99999999999 unchanged, -1e30 as
    // -1E+30.
    const std::vector<Expected> rows = {
        {"dslam 2002 slot 2 port 25",
         {{"dslam_vlan", "2002"},
          {"inner_vlan", "200"},
          {"tag_block", "73"},
          {"slot", "2"},
          {"port", "25"}}},
        {"dslam 2050 slot 16 port 48",
         {{"dslam_vlan", "2050"},
          {"inner_vlan", "895"},
          {"tag_block", "768"},
          {"slot", "16"},
          {"port", "48"}}},
        {"dslam 3500 slot 4 port 1",
         {{"dslam_vlan", "3500"},
          {"inner_vlan", "200"},
          {"tag_block", "73"},
          {"slot", "4"},
          {"port", "1"},
          {"frame", "1"},
          {"line_vlan", "200"}}},
        {"dslam 3500 slot 20 port 17",
         {{"dslam_vlan", "3500"},
          {"inner_vlan", "600"},
          {"tag_block", "89"},
          {"slot", "4"},
          {"port", "17"},
          {"vlan_minus_127", "473"},
          {"frame", "2"},
          {"line_vlan", "600"}},
         Notice::PortInSecondFrame},
        {"dslam 3900 slot 0 port 0",
         {{"dslam_vlan", "3900"},
          {"inner_vlan", "128"},
          {"tag_block", "1"},
          {"slot", "0"},
          {"port", "0"}}},
        {"dslam 3900 slot 9 port 0",
         {{"dslam_vlan", "3900"},
          {"inner_vlan", "464"},
          {"tag_block", "337"},
          {"slot", "9"},
          {"port", "0"}},
         Notice::ControlCardSlots},
        {"DSLAM 2002 SLOT 2 Port 25",
         {{"dslam_vlan", "2002"},
          {"inner_vlan", "200"},
          {"tag_block", "73"},
          {"slot", "2"},
          {"port", "25"}}},
        {"dslam 2002 slot 17 port 1",
         {},
         std::nullopt,
         "DSLAM 2002 has 48-port cards in slots 1 to 16, ports 1 to 48: there is no slot 17"},
        {"dslam 2002 slot 1 port 0",
         {},
         std::nullopt,
         "DSLAM 2002 has 48-port cards in slots 1 to 16, ports 1 to 48: there is no port 0"},
        {"dslam 3500 slot 33 port 1",
         {},
         std::nullopt,
         "DSLAM 3500 has 24-port cards in slots 1 to 32 (17 to 32 are the second frame), ports 1 "
         "to 24: there is no slot 33"},
        {"dslam 3500 slot 1 port 25",
         {},
         std::nullopt,
         "DSLAM 3500 has 24-port cards in slots 1 to 32 (17 to 32 are the second frame), ports 1 "
         "to 24: there is no port 25"},
        {"dslam 3900 slot 7 port 0",
         {},
         std::nullopt,
         "DSLAM 3900 has 48-port cards in slots 0 to 6 and 9 to 15 (7 and 8 hold the control "
         "cards), ports 0 to 47: there is no slot 7"},
        {"dslam 3900 slot 16 port 0",
         {},
         std::nullopt,
         "DSLAM 3900 has 48-port cards in slots 0 to 6 and 9 to 15 (7 and 8 hold the control "
         "cards), ports 0 to 47: there is no slot 16"},
        {"dslam 3900 slot 99999999999 port 0",
         {},
         std::nullopt,
         "DSLAM 3900 has 48-port cards in slots 0 to 6 and 9 to 15 (7 and 8 hold the control "
         "cards), ports 0 to 47: there is no slot 99999999999"},
        {"dslam 2002 slot 1 port -1e30",
         {},
         std::nullopt,
         "DSLAM 2002 has 48-port cards in slots 1 to 16, ports 1 to 48: there is no port -1E+30"},
        {"dslam 2002 slot 2.5 port 1", {}, std::nullopt, "slot \"2.5\" is not a whole number"},
        {"dslam 2002 slot 2 port x", {}, std::nullopt, "port \"x\" is not a whole number"},
        {"dslam 2024 slot 1 port 1", {}, std::nullopt, unknownDslam},
        // The DSLAM VLAN is read as the window reads its field: its leading number.
        {"dslam x slot 1 port 1", {}, std::nullopt, unknownDslam},
        {"dslam 390,0 slot 6 port 0", {}, std::nullopt, unknownDslam},
        {"dslam 2002abc slot 2 port 25",
         {{"dslam_vlan", "2002"},
          {"inner_vlan", "200"},
          {"tag_block", "73"},
          {"slot", "2"},
          {"port", "25"}},
         std::nullopt,
         "",
         "2002abc was read as 2002"},
        {"dslam 40000 slot 1 port 1",
         {},
         std::nullopt,
         "DSLAM VLAN: \"40000\" is too large for this calculation."},
    };
    // Each row is checked through expectAnswer, like the rows of the previous test.
    for (const Expected& row : rows) {
        expectAnswer(row);
    }
}

// Every row of a table is the answer to its own request, in order.
TEST(Tables, AreTheAnswersOfEveryPlace) {
    // A table to run, the calculator that answers the same requests as a list, the expected number
    // of rows, and the input echoed by the first and the last row. 768 is both 16 × 48 and 32 ×
    // 24, and VLANs 128 to 895 are 768 values; 3900 has 14 slots because 7 and 8 are left out of 0
    // to 15.
    struct Table {
        const char* arguments;
        const char* calculator;
        std::size_t rows;
        std::string firstInput;
        std::string lastInput;
    } tables[] = {
        {"table port48", "port48", 768, "vlan 128", "vlan 895"},
        {"table port24", "port24", 768, "vlan 128", "vlan 895"},
        {"table dslam 2002", "dslam", std::size_t{16} * 48, "2002 slot 1 port 1",
         "2002 slot 16 port 48"},
        {"table dslam 3500", "dslam", std::size_t{32} * 24, "3500 slot 1 port 1",
         "3500 slot 32 port 24"},
        {"table DSLAM 3900", "dslam", std::size_t{14} * 48, "3900 slot 0 port 0",
         "3900 slot 15 port 47"},
    };
    for (const Table& t : tables) {
        // Given the name json, this outcome hides the json namespace for the rest of the loop
        // body; json::Value is not used inside it.
        const Outcome json = runCommand(std::string("--json ") + t.arguments);
        EXPECT_EQ(json.status, 0) << t.arguments << ": " << json.err;
        const std::vector<std::string> rows = lines(json.out);
        ASSERT_EQ(rows.size(), t.rows) << t.arguments;
        // The inputs echoed by the table, one per line, form a list of requests; fed back as
        // standard input they must give the table's output byte for byte.
        std::string requests;
        for (const std::string& row : rows) {
            requests += parsed(row).at("input").get<std::string>() + "\n";
        }
        EXPECT_EQ(lines(requests).front(), t.firstInput) << t.arguments;
        EXPECT_EQ(lines(requests).back(), t.lastInput) << t.arguments;
        // The same requests as a list give the same lines, in every format.
        for (const char* format : {"", "--csv ", "--json "}) {
            const Outcome table = runCommand(format + std::string(t.arguments));
            // The list's standard input is the JSON run's inputs in every format, since the
            // requests do not depend on the format.
            const Outcome list = runCommand(format + std::string(t.calculator), requests);
            EXPECT_EQ(list.out, table.out) << format << t.arguments;
        }
    }
    // An unknown DSLAM stops the table before any row: status 1, nothing on standard output, and
    // the message names the table command.
    const Outcome unknown = runCommand("table dslam 2024");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err, "beltrix-calc: table dslam 2024: " +
                               std::string(noticeText(Notice::UnknownDslamVlan)) +
                               " (beltrix-calc layouts lists the DSLAM VLANs it knows)\n");
}

// The first DSLAM VLAN of each layout that `layouts` lists. The tables of the DSLAMs of one layout
// differ only in the DSLAM VLAN (the engine's own tests go through every DSLAM).
std::vector<std::string> oneDslamOfEachLayout() {
    // Reads `--csv layouts` and keeps the first DSLAM VLAN listed for each layout name.
    // set::insert reports true only for a name not yet seen, and the header row is skipped by its
    // first cell. Rows of a width other than 3 are ignored, and the order follows the program's
    // listing.
    std::vector<std::string> vlans;
    std::set<std::string> layouts;
    for (const std::string& row : lines(runCommand("--csv layouts").out)) {
        const std::vector<std::string> cells = csvRow(row);
        if (cells.size() == 3 && cells[0] != "dslam_vlan" && layouts.insert(cells[1]).second) {
            vlans.push_back(cells[0]);
        }
    }
    return vlans;
}

// Every row of every table names a line that exists: none has a warning, and where 24-port cards
// answer, the row gives the frame and the line's own VLAN.
TEST(Tables, EveryRowIsARealLine) {
    // Two fixed tables, plus one per layout named by the listing.
    std::vector<std::string> tables = {"port48", "port24"};
    for (const std::string& vlan : oneDslamOfEachLayout()) {
        tables.push_back("dslam " + vlan);
    }
    // Five tables means the listing named exactly three layouts.
    ASSERT_EQ(tables.size(), 5u);
    for (const std::string& table : tables) {
        // Every row of the table must be an answer: a refused row would make the status non-zero
        // and stop this table with ASSERT.
        const Outcome run = runCommand("--json table " + table);
        ASSERT_EQ(run.status, 0) << table << ": " << run.err;
        for (const std::string& row : lines(run.out)) {
            const json::Value answer = parsed(row);
            ASSERT_TRUE(answer.is_object()) << row;
            // No row may carry a warning: a table never names a line beyond the shelf.
            EXPECT_TRUE(answer.at("warning").is_null()) << table << ": " << row;
            // Only rows that name a frame are checked. For the port24 table the input reads "vlan
            // N", and substr(5) skips "vlan " so that "vlan 300" gives 300.
            if (answer.contains("frame") && !answer.at("frame").is_null()) {
                // The dslam tables answer slots and ports; the others, "vlan N".
                const json::Value own =
                    table.starts_with("dslam")
                        ? answer.at("inner_vlan")
                        : json::Value(std::stoi(answer.at("input").get<std::string>().substr(5)));
                EXPECT_EQ(answer.at("line_vlan"), own) << table << ": " << row;
            }
        }
    }
}

TEST(Warnings, StandBesideTheAnswerAndStrictRefusesThem) {
    // Slot 17 port 1 would be tag block 16 × 48 + 1 = 769 and VLAN 896, one past the 895 that the
    // tables end at.
    const std::string why = "slot 17 is beyond the 16 slots of a 48-port shelf";
    const Outcome text = runCommand("port48 slot 17 1");
    // Without --strict the answer is printed and the warning stands on its own line after
    // "warning: ", with status 0.
    EXPECT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("vlan 896"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("warning: " + why + "\n"), std::string::npos) << text.out;

    // With --strict the same request is refused: status 1, nothing on standard output, and the
    // warning comes back as the error "no such line: …".
    const Outcome strict = runCommand("--strict port48 slot 17 1");
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.out, "");
    EXPECT_EQ(strict.err, "beltrix-calc: no such line: " + why + "\n");

    // In a list, the refused row carries the reason in its error column and no values.
    const Outcome list = runCommand("--strict --csv port48", "slot 4 29\nslot 17 1\n");
    EXPECT_EQ(list.status, 1);
    const std::vector<std::string> rows = lines(list.out);
    ASSERT_EQ(rows.size(), 3u) << list.out;
    // The columns are input, vlan, tag_block, slot, port, notice, warning and error, as the CSV
    // format test checks.
    EXPECT_EQ(csvRow(rows[1]),
              (std::vector<std::string>{"slot 4 29", "300", "173", "4", "29", "", "", ""}));
    EXPECT_EQ(csvRow(rows[2]), (std::vector<std::string>{"slot 17 1", "", "", "", "", "", "",
                                                         "no such line: " + why}));
    // In port24's columns (input, vlan, tag_block, vlan_minus_127, slot, port, frame, line_vlan,
    // notice, warning, error), index 9 is the warning, so VLAN 1 is answered with a warning rather
    // than refused.
    const Outcome csv = runCommand("--csv port24 vlan 1");
    EXPECT_EQ(csvRow(lines(csv.out)[1]).at(9), "VLAN 1 is below the first subscriber VLAN, 128");
}

TEST(Lists, TakeBareVlansTabsAndTheInnerVlansOfOneDslam) {
    // A list line may be a bare VLAN, "vlan" followed by a tab, or a VLAN between tabs: 300, 301
    // and 302 give tag blocks 173, 174 and 175.
    const Outcome bare = runCommand("port48", "300\nvlan\t301\n\t302\t\n");
    EXPECT_EQ(bare.status, 0) << bare.out;
    const std::vector<std::string> answers = lines(bare.out);
    ASSERT_EQ(answers.size(), 3u) << bare.out;
    EXPECT_NE(answers[0].find("tag block 173"), std::string::npos) << answers[0];
    EXPECT_NE(answers[1].find("tag block 174"), std::string::npos) << answers[1];
    EXPECT_NE(answers[2].find("tag block 175"), std::string::npos) << answers[2];
    // A tab inside a request is named where the request is echoed.
    EXPECT_EQ(answers[1].substr(0, 9), "vlan\\t301");

    // With a DSLAM VLAN on the command line, each list line is an inner VLAN of that DSLAM or
    // "slot S port P".
    const Outcome dslam = runCommand("--json dslam 3500", "200\n600\nslot 20 port 17\n");
    EXPECT_EQ(dslam.status, 0) << dslam.err;
    const std::vector<std::string> rows = lines(dslam.out);
    ASSERT_EQ(rows.size(), 3u) << dslam.out;
    EXPECT_EQ(parsed(rows[0]).at("tag_block"), 73);
    EXPECT_EQ(parsed(rows[1]).at("frame"), 2);
    EXPECT_EQ(parsed(rows[1]).at("line_vlan"), 600);
    EXPECT_EQ(parsed(rows[2]).at("inner_vlan"), 600);
    EXPECT_EQ(parsed(rows[2]).at("dslam_vlan"), 3500);

    // An unknown DSLAM in list mode is refused before any line is answered: status 1, nothing on
    // standard output, and a pointer to the layouts command.
    const Outcome unknown = runCommand("dslam 2024", "200\n");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(unknown.err.find("beltrix-calc layouts"), std::string::npos) << unknown.err;
}

TEST(Layouts, ListEveryKnownDslamVlanWithItsLayout) {
    const Outcome csv = runCommand("--csv layouts");
    EXPECT_EQ(csv.status, 0);
    const std::vector<std::string> rows = lines(csv.out);
    ASSERT_FALSE(rows.empty());
    // The CSV listing has a header row; the JSON listing below has none.
    EXPECT_EQ(rows[0], "dslam_vlan,layout,cards");
    std::map<std::string, std::string> layoutOf;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::vector<std::string> cells = csvRow(rows[i]);
        ASSERT_EQ(cells.size(), 3u) << rows[i];
        // Keyed by VLAN, so a VLAN listed twice would count once in the size below.
        layoutOf[cells[0]] = cells[1];
    }
    // 73 = 53 + 7 + 13, the split this comment gives.
    EXPECT_EQ(layoutOf.size(), 73u); // 53 of 48-port cards, 7 of 24-port, 13 with control cards
    EXPECT_EQ(layoutOf["2002"], "48-port");
    EXPECT_EQ(layoutOf["2078"], "48-port");
    EXPECT_EQ(layoutOf["3789"], "24-port");
    EXPECT_EQ(layoutOf["3915"], "control-card");
    // 2024 is absent here, which is the VLAN the refusal rows use.
    EXPECT_EQ(layoutOf.count("2024"), 0u);
    // Every one of them is a DSLAM the calculator takes.
    std::string requests;
    // Every listed VLAN with inner VLAN 200 is one list line; status 0 means the calculator took
    // all of them.
    for (const auto& [vlan, layout] : layoutOf) {
        requests += vlan + " 200\n";
    }
    const Outcome all = runCommand("--csv dslam", requests);
    EXPECT_EQ(all.status, 0) << all.out;
    // One row per VLAN plus the CSV header.
    EXPECT_EQ(lines(all.out).size(), layoutOf.size() + 1);
    const Outcome json = runCommand("--json layouts");
    EXPECT_EQ(lines(json.out).size(), layoutOf.size());
    // The JSON listing has no header: one object per VLAN, and the first is 2002.
    EXPECT_EQ(parsed(lines(json.out)[0]).at("dslam_vlan"), 2002);
}

// Follows each usage error (status 2) on standard error.
const std::string tryHelp = "Try 'beltrix-calc --help'.\n";

// Options anywhere, "--", -h, one-line usage errors with exit status 2, names in any case, and
// every message on standard error led by the program's name.
TEST(CommandLine, FollowsTheGnuConventions) {
    // Each row must match all of standard error but only a prefix of standard output, so the empty
    // prefix in the error rows asks nothing of standard output.
    const struct {
        const char* arguments;
        int status;
        std::string out; // a prefix of standard output
        std::string err; // all of standard error
    } rows[] = {
        {"port48 vlan 300 --csv", 0, "input,vlan,", ""},
        {"--json PORT48 VLAN 300", 0, R"({"input": "VLAN 300")", ""},
        {"port48 vlan -5", 1, "",
         "beltrix-calc: " + std::string(noticeText(Notice::EnterValidPort)) + "\n"},
        {"-- port48 vlan -5", 1, "",
         "beltrix-calc: " + std::string(noticeText(Notice::EnterValidPort)) + "\n"},
        {"--json -- port48 --csv", 2, "",
         "beltrix-calc: port48: expected V, vlan V, tag T or slot S P\n" + tryHelp},
        {"--csv --json port48 vlan 1", 2, "",
         "beltrix-calc: --csv and --json cannot be used together\n" + tryHelp},
        {"--csv --csv port48 vlan 300", 0, "input,vlan,", ""},
        {"--xml dslam 2002 200", 2, "", "beltrix-calc: unrecognized option '--xml'\n" + tryHelp},
        {"-x dslam 2002 200", 2, "", "beltrix-calc: invalid option -- 'x'\n" + tryHelp},
        {"dslam 2002 200 201", 2, "",
         "beltrix-calc: dslam: expected DSLAM_VLAN INNER_VLAN or DSLAM_VLAN slot S port P\n" +
             tryHelp},
        {"port48 vlans 300", 2, "",
         "beltrix-calc: port48: expected V, vlan V, tag T or slot S P\n" + tryHelp},
        {"port96 vlan 300", 2, "", "beltrix-calc: unknown calculator 'port96'\n" + tryHelp},
        {"'port\n96' vlan 300", 2, "", "beltrix-calc: unknown calculator 'port\\n96'\n" + tryHelp},
        {"", 2, "", "beltrix-calc: no calculator named\n" + tryHelp},
        {"table", 2, "", "beltrix-calc: table: no calculator named\n" + tryHelp},
        {"table port48 1", 2, "",
         "beltrix-calc: table port48: expected nothing after the calculator\n" + tryHelp},
        {"table dslam", 2, "", "beltrix-calc: table dslam: expected one DSLAM_VLAN\n" + tryHelp},
        {"-h", 0, "Usage: beltrix-calc", ""},
        {"dslam --help", 0, "Usage: beltrix-calc", ""},
        {"--version", 0, "beltrix-calc " + std::string(version) + "\n", ""},
    };
    // Every row is a separate run of the command with no standard input.
    for (const auto& row : rows) {
        const Outcome run = runCommand(row.arguments);
        EXPECT_EQ(run.status, row.status) << row.arguments;
        // The prefix comparison: substr clips at the output's end, so an output shorter than the
        // prefix fails.
        EXPECT_EQ(run.out.substr(0, row.out.size()), row.out) << row.arguments;
        EXPECT_EQ(run.err, row.err) << row.arguments;
    }
}

TEST(Lists, SkipBlankAndCommentLinesAndGoOnAfterABadOne) {
    // The list holds a comment, a good line, an empty and a blank line, a malformed line ending in
    // CRLF, an indented comment, slot 5 port 25 (refused, since 24-port cards stop at port 24), a
    // second-frame tag, and a last line without a line break. Comments and blank lines give no
    // answer, hence five answers.
    const Outcome run = runCommand(
        "port24", "# VLANs of the ticket\nvlan 300\n\n   \nvln 300\r\n  # done\nslot 5 25\n"
                  "TAG 400\nvlan 301");
    // Status 1 because rows were refused, yet standard error stays empty: in a list each refusal
    // is written in its own answer row.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> answers = lines(run.out);
    ASSERT_EQ(answers.size(), 5u) << run.out;
    EXPECT_NE(answers[0].find("tag block 173"), std::string::npos) << answers[0];
    EXPECT_NE(answers[1].find("error: expected V, vlan V"), std::string::npos) << answers[1];
    EXPECT_NE(answers[2].find("error: " + std::string(noticeText(Notice::EnterValidPortCapital))),
              std::string::npos)
        << answers[2];
    EXPECT_NE(answers[3].find(std::string(noticeText(Notice::PortInSecondFrame))),
              std::string::npos);
    EXPECT_NE(answers[4].find("tag block 174"), std::string::npos) << "the last line without a "
                                                                      "line break";
    // A lone "-" after the calculator is accepted, and both of the list's lines are answered with
    // status 0.
    EXPECT_EQ(runCommand("port24 -", "vlan 300\ntag 1\n").status, 0);
}

// Answers to inputs of different lengths line up in columns.
TEST(Formats, TextAnswersLineUp) {
    // The inputs differ in length (8, 8 and 10 characters), and one is a fraction with a warning.
    // Each answer's "tag block" and "slot" must start at the first answer's columns.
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
    // Starts with one empty cell, so an empty line gives {""}. Inside quotes a doubled quote is
    // one literal quote; any other quote switches quoting and is dropped, and a comma outside
    // quotes starts a new cell. For example a,"b,""c""" gives {"a", "b,\"c\""}. A line is read on
    // its own, so a quoted line break is seen only as one line's end.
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
    // The list has a comma inside a tag, which the row must quote; an unmatched quote in an input;
    // and VLAN 896, which is refused.
    const Outcome run = runCommand("--csv port48", "vlan 300\ntag 1,000\nslot \"4 29\nvlan 896\n");
    const std::vector<std::string> rows = lines(run.out);
    ASSERT_EQ(rows.size(), 5u);
    const std::vector<std::string> header = csvRow(rows[0]);
    EXPECT_EQ(header, (std::vector<std::string>{"input", "vlan", "tag_block", "slot", "port",
                                                "notice", "warning", "error"}));
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(csvRow(rows[i]).size(), header.size()) << rows[i];
    }
    // Row 1 is vlan 300, answered in slot 4.
    EXPECT_EQ(csvRow(rows[1])[3], "4");
    EXPECT_EQ(csvRow(rows[2])[0], "tag 1,000");
    // The tag block column gives the tag as typed, "1,000", so it must be quoted so as to stay one
    // cell.
    EXPECT_EQ(csvRow(rows[2])[2], "1,000");
    EXPECT_EQ(csvRow(rows[3])[0], "slot \"4 29");
    // VLAN 896 lies beyond the 48-port shelf, and its refusal fills the error column.
    EXPECT_EQ(csvRow(rows[4])[7], std::string(noticeText(Notice::EnterValidPort)));

    // A line break in a word given on the command line stays off the row, as in the text form.
    const Outcome broken = runCommand("--csv port48 vlan '300\n'");
    ASSERT_EQ(lines(broken.out).size(), 2u) << broken.out;
    EXPECT_EQ(csvRow(lines(broken.out)[1])[0], "vlan 300\\n");
    EXPECT_EQ(csvRow(lines(broken.out)[1])[3], "4");
}

// Every kind of answer, with inputs that need escaping, parses back as JSON: the input comes
// back as typed (bytes that are not UTF-8 as U+FFFD), values are numbers or null.
TEST(Formats, JsonAnswersParseBackWithTheInputAsTyped) {
    // For each row: the calculator, one list line sent on standard input, and the input the answer
    // must echo once parsed back.
    const struct {
        const char* calculator;
        std::string line;
        std::string input; // as parsed back
    } rows[] = {
        {"dslam", "2002 200", "2002 200"},
        {"dslam", "3500 600", "3500 600"},
        {"dslam", "3500 slot 20 port 17", "3500 slot 20 port 17"},
        {"dslam", "2002  \"200\"", "2002  \"200\""},
        {"dslam", "2002 \\200", "2002 \\200"},
        {"dslam", "2002 2\x01\x1F\x7F", "2002 2\x01\x1F\x7F"},
        {"dslam", "2002\t200", "2002\t200"},
        {"dslam", "2002 slot 1 port \xE2\x80\xA8", "2002 slot 1 port \xE2\x80\xA8"},
        {"port48", "vlan \xC3\xA9\xF0\x9F\x98\x80", "vlan \xC3\xA9\xF0\x9F\x98\x80"},
        {"port48", "vlan 3\xC0\xAF\xFF", "vlan 3\uFFFD\uFFFD\uFFFD"},
        // A sequence cut short is one U+FFFD, however many of its bytes stand.
        {"port48", "tag \xE2\x82", "tag \uFFFD"},
        {"port48", "tag 40000", "tag 40000"},
        {"port48", "what is this", "what is this"},
        {"port24", "vlan 511.5", "vlan 511.5"},
        {"port24", "vlan 1E400", "vlan 1E400"},
        // Read by the window as 0 and as 1E300: beyond what a JSON reader takes if echoed.
        {"port24", "vlan 1E-399", "vlan 1E-399"},
        {"port48", "vlan 1" + std::string(300, '0'), "vlan 1" + std::string(300, '0')},
    };
    for (const auto& row : rows) {
        // The line is fed as a list on standard input, so an input that cannot be answered still
        // gives a row with its error rather than a usage error.
        const Outcome run = runCommand(std::string("--json ") + row.calculator, row.line + "\n");
        ASSERT_EQ(lines(run.out).size(), 1u) << row.line;
        const json::Value answer = parsed(lines(run.out)[0]);
        ASSERT_TRUE(answer.is_object());
        EXPECT_EQ(answer.at("input"), row.input) << row.line;
        // Text fields must be strings or null; every other field must be a number or null, even
        // where the typed value is far out of range.
        for (const auto& [name, value] : answer.items()) {
            if (name == "input" || name == "site" || name == "ip" || name == "notice" ||
                name == "warning" || name == "error") {
                EXPECT_TRUE(value.is_string() || value.is_null()) << row.line << ": " << name;
            } else {
                EXPECT_TRUE(value.is_number() || value.is_null()) << row.line << ": " << name;
            }
        }
    }
}

// A program that writes one request and waits for its answer before writing the next gets
// each answer at once, though answers are otherwise written in large blocks.
TEST(Lists, AnswerEachLineAtOnceWhenNoMoreInputIsWaiting) {
    // toTool carries requests to the program's standard input and fromTool brings its standard
    // output back; in each pair, [0] is the read end and [1] the write end.
    int toTool[2];
    int fromTool[2];
    ASSERT_EQ(pipe(toTool), 0);
    ASSERT_EQ(pipe(fromTool), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child makes the pipe ends its standard input and output, then runs the command
        // through sh so that a command of several words still works. _exit(127) is reached only if
        // execl fails.
        dup2(toTool[0], 0);
        dup2(fromTool[1], 1);
        // Without closing the child's copy of the write end, the program's standard input would
        // never reach end of file after the parent closes its own end.
        close(toTool[1]);
        close(fromTool[0]);
        execl("/bin/sh", "sh", "-c", (command() + " dslam").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(toTool[0]);
    // The parent closes the child's ends, so that once the program exits the read below meets end
    // of file at once instead of waiting out the poll.
    close(fromTool[1]);
    // Ignored, so that writing to a program that has already exited fails with an error instead of
    // killing the test process.
    std::signal(SIGPIPE, SIG_IGN);

    // Reads one line, waiting at most 10 seconds for it.
    auto readLine = [&]() -> std::optional<std::string> {
        std::string line;
        char c = 0;
        while (true) {
            pollfd out{fromTool[0], POLLIN, 0};
            if (poll(&out, 1, 10000) <= 0 || read(fromTool[0], &c, 1) != 1) {
                return std::nullopt;
            }
            if (c == '\n') {
                return line;
            }
            line += c;
        }
    };
    // Each request is written only after the previous answer arrived, so an answer held back in an
    // output buffer would make readLine time out. 2024 is refused, yet it too must be answered in
    // its own row at once.
    for (const char* request : {"2002 200\n", "3900 464\n", "2024 1\n"}) {
        ASSERT_EQ(write(toTool[1], request, std::string(request).size()),
                  static_cast<ssize_t>(std::string(request).size()));
        const std::optional<std::string> answer = readLine();
        ASSERT_TRUE(answer.has_value()) << "no answer to " << request << " before the next line";
        // The request without its newline, built with the (pointer, count) constructor.
        const std::string typed(request, std::string(request).size() - 1);
        EXPECT_EQ(answer->substr(0, typed.size()), typed);
    }
    // Closing the write end gives the program end of file; the next read must then find the end of
    // its output rather than another line.
    close(toTool[1]);
    EXPECT_EQ(readLine(), std::nullopt);
    int status = 0;
    waitpid(pid, &status, 0);
    // One refused request in the list makes the exit status 1.
    EXPECT_EQ(WEXITSTATUS(status), 1) << "2024 is no DSLAM";
    close(fromTool[0]);
}

// ---- the sheets' lists -------------------------------------------------------------------------

// A folder holding an office's own list, as a spreadsheet saves it: a byte-order mark,
// semicolons, names in several scripts and a quoted line break.
class OfficeLists : public ::testing::Test {
protected:
    // Makes a fresh folder and writes two lists in binary, so CRLF and the multi-byte cells stay
    // as written. mp-dslams.csv is well formed: a caption line, a blank line, a header and three
    // rows, the second with a quoted cell holding CRLF. 3m-dslams.csv has a row of 3 cells under a
    // header of 2, which the program answers with its built-in list and a problem. A failing
    // ASSERT here stops the test before it runs.
    void SetUp() override {
        char folder[] = "/tmp/beltrix-lists-XXXXXX";
        // mkdtemp fills in the array in place; the name is copied into folder_ only once the
        // folder exists.
        ASSERT_NE(mkdtemp(folder), nullptr);
        folder_ = folder;
        std::ofstream(folder_ + "/mp-dslams.csv", std::ios::binary)
            << "\xEF\xBB\xBF"
               "OUR MP DSLAMS\r\n"
               "\r\n"
               "S.No;Site (ports);Exch. code;IP address;DSLAM VLAN\r\n"
               "1;Jos\xC3\xA9 Mart\xC3\xAD"
               "n (384);JMRT;10.1.1.1;3910\r\n"
               "2;\"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2\xD0\xBE\r\nnorth\";IVNV;10.1."
               "1.2;3911\r\n"
               "3;\xE5\xB1\xB1\xE7\x94\xB0;YMDA;10.1.1.3;3912\r\n";
        std::ofstream(folder_ + "/3m-dslams.csv", std::ios::binary) << "a,b\r\n1,2,3\r\n";
    }
    // Removes the two files written by SetUp, then the folder; rmdir removes only an empty folder.
    void TearDown() override {
        std::remove((folder_ + "/mp-dslams.csv").c_str());
        std::remove((folder_ + "/3m-dslams.csv").c_str());
        rmdir(folder_.c_str());
    }

    // The folder as the program under test names it: under Wine, on the drive that holds /.
    std::string sheets() const {
        const bool wine = command().find("wine") != std::string::npos;
        return "--sheets " + std::string(wine ? "Z:" : "") + folder_;
    }

    // The folder made by SetUp; TearDown and sheets() use it.
    std::string folder_;
};

TEST_F(OfficeLists, SheetsTellsWhereEachListComesFrom) {
    const Outcome run = runCommand(sheets() + " --json sheets");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> out = lines(run.out);
    ASSERT_EQ(out.size(), 17u);
    const auto mp = nlohmann::json::parse(out[14]);
    EXPECT_EQ(mp["file"], "mp-dslams.csv");
    EXPECT_EQ(mp["caption"], "MP DSLAMS");
    EXPECT_NE(mp["source"].get<std::string>().find("mp-dslams.csv"), std::string::npos);
    // Three rows: the caption, the blank line and the header are not counted, and the quoted CRLF
    // keeps the second row one row.
    EXPECT_EQ(mp["rows"], 3);
    EXPECT_TRUE(mp["problem"].is_null());
    const auto threeM = nlohmann::json::parse(out[15]);
    EXPECT_EQ(threeM["source"], "built in");
    EXPECT_NE(threeM["problem"].get<std::string>().find(
                  ", line 2: 3 cells where the header names 2; the built-in list is shown"),
              std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(out[0])["source"], "built in");

    const Outcome csv = runCommand(sheets() + " --csv sheets");
    EXPECT_EQ(lines(csv.out).front(), "file,caption,source,rows,problem");
    // Every row has five cells even if the problem text holds commas, since csvRow honours quotes.
    EXPECT_EQ(csvRow(lines(csv.out)[1]).size(), 5u);
}

TEST_F(OfficeLists, SheetPrintsTheListAsCsv) {
    // Without --sheets the built-in list is printed; its lines end in CRLF, and lines() leaves the
    // '\r'.
    const Outcome built = runCommand("sheet mp-dslams");
    EXPECT_EQ(built.status, 0);
    EXPECT_EQ(lines(built.out).front(), "MP DSLAMS \xE2\x80\x94 MULTI-PLAY SERVICE\r");
    // The office's list comes back as CSV: semicolons become commas, the file's leading bytes are
    // gone, the quoted cell with CRLF is quoted again, and CRLF line ends are kept. The sheet is
    // named here with its extension, and below without it.
    const Outcome office = runCommand(sheets() + " sheet mp-dslams.csv");
    EXPECT_EQ(office.status, 0);
    EXPECT_EQ(office.out,
              "OUR MP DSLAMS\r\n\r\nS.No,Site (ports),Exch. code,IP address,DSLAM VLAN\r\n"
              "1,Jos\xC3\xA9 Mart\xC3\xADn (384),JMRT,10.1.1.1,3910\r\n"
              "2,\"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2\xD0\xBE\r\nnorth\","
              "IVNV,10.1.1.2,3911\r\n"
              "3,\xE5\xB1\xB1\xE7\x94\xB0,YMDA,10.1.1.3,3912\r\n");
    const Outcome bad = runCommand(sheets() + " sheet 3m-dslams");
    EXPECT_EQ(bad.status, 0); // the built-in list, and the file's fault on standard error
    EXPECT_NE(bad.err.find("line 2: 3 cells where the header names 2"), std::string::npos);
    EXPECT_NE(bad.out.find("THIRD MILLION"), std::string::npos);
    // An unknown sheet is refused with status 1 and a pointer to the sheets command; "sheet"
    // without a name is a usage error, status 2.
    const Outcome unknown = runCommand("sheet Form4");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.err,
              "beltrix-calc: no sheet named 'Form4' (beltrix-calc sheets lists them)\n");
    EXPECT_EQ(runCommand("sheet").status, 2);
}

// A dslam answer tells where the DSLAM stands, by every DSLAM list's row with its VLAN: the
// built-in lists, or an office's own; none where no list has it, and a refused request none.
TEST_F(OfficeLists, DslamAnswersTellTheSiteAndAddress) {
    // Parses the first line of the JSON answer; at(0) throws if the run printed nothing.
    const auto answer = [&](const std::string& arguments) {
        return nlohmann::json::parse(lines(runCommand("--json " + arguments).out).at(0));
    };
    const auto builtIn = answer("dslam 2002 200");
    // Two list rows carry VLAN 2002: their sites and their addresses are joined with "; ", in the
    // same order.
    EXPECT_EQ(builtIn["site"], "Nenorahaven; Douskaby");
    EXPECT_EQ(builtIn["ip"], "10.29.137.192; 10.97.178.228");
    EXPECT_EQ(answer("dslam 2002 slot 2 port 25")["site"], "Nenorahaven; Douskaby");
    // A DSLAM that is answered but appears in no list gets null site and ip; a refused request
    // gets them null as well.
    EXPECT_TRUE(answer("dslam 2018 200")["site"].is_null());
    EXPECT_TRUE(answer("dslam 2024 200")["ip"].is_null());
    // The office's MP DSLAMS list names 3910; the built-in one does too, for another site.
    const auto office = answer(sheets() + " dslam 3910 200");
    EXPECT_NE(office["site"].get<std::string>().find("Jos\xC3\xA9 Mart\xC3\xADn (384)"),
              std::string::npos);
    // The dslam CSV has 14 columns. For a 48-port card, vlan_minus_127, frame and line_vlan are
    // empty, and the site cell, which holds no comma, stays unquoted.
    EXPECT_EQ(runCommand("--csv dslam 2002 200").out,
              "input,dslam_vlan,inner_vlan,tag_block,slot,port,vlan_minus_127,frame,line_vlan,"
              "site,ip,notice,warning,error\n"
              "2002 200,2002,200,73,2,25,,,,Nenorahaven; Douskaby,10.29.137.192; 10.97.178.228,,,"
              "\n");
    // The text form pads each field to a fixed width, which is what lines answers up in columns.
    EXPECT_EQ(runCommand("dslam 2002 200").out,
              "2002 200             tag block 73       slot 2        port 25       site "
              "Nenorahaven; Douskaby ip 10.29.137.192; 10.97.178.228\n");
}

TEST_F(OfficeLists, FindMatchesAnyCellWhateverTheCaseAndAccents) {
    // An uppercase query without accents must find the accented row. The text answer is
    // tab-separated: the sheet's name without its extension, the row number, then every cell.
    const Outcome text = runCommand(sheets() + " find JOSE martin");
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, "mp-dslams\t1\t1\tJos\xC3\xA9 Mart\xC3\xADn (384)\tJMRT\t10.1.1.1\t3910\n");
    // A query in another script finds row 2, and the matched cell comes back with its quoted CRLF
    // intact.
    const Outcome json = runCommand(
        sheets() + " --json find \xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2\xD0\xBE");
    const auto found = nlohmann::json::parse(json.out);
    EXPECT_EQ(found["sheet"], "mp-dslams");
    EXPECT_EQ(found["row"], 2);
    EXPECT_EQ(found["cells"][1],
              "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2\xD0\xBE\r\nnorth");
    // The CSV header numbers as many cell columns as the widest row found, here five.
    const Outcome csv = runCommand(sheets() + " --csv find \xE5\xB1\xB1\xE7\x94\xB0");
    EXPECT_EQ(csv.out, "sheet,row,cell1,cell2,cell3,cell4,cell5\n"
                       "mp-dslams,3,3,\xE5\xB1\xB1\xE7\x94\xB0,YMDA,10.1.1.3,3912\n");
    // The built-in lists are searched too; nothing found is status 1, like grep.
    EXPECT_EQ(lines(runCommand("find mogobane").out).size(), 1u);
    // Nothing found gives status 1, like grep; "find" with no words is a usage error, status 2.
    EXPECT_EQ(runCommand(sheets() + " find no-such-text-anywhere").status, 1);
    EXPECT_EQ(runCommand("find").status, 2);
}

} // namespace
} // namespace beltrix
