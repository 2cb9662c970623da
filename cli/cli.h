#pragma once

// beltrix-calc's requests and answers. A request names a calculator and its inputs in the words
// an operator types ("dslam 2002 200", "dslam 2002 slot 4 port 29", "port48 vlan 300",
// "port24 slot 17 16"). Its answer comes from clicking the window's own button on the engine
// with those inputs in a newly opened window's fields, and reads the fields the click wrote, so
// the command line and the window cannot disagree. The way back from a DSLAM's slot and port
// finds the inner VLAN first (calc/dslam_layout.h) and then answers that inner VLAN.

#include "calc/memory_window.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beltrix::cli {

enum class Calculator { Dslam, Port48, Port24 };

// Names are matched without regard to case: "dslam", "PORT48".
std::optional<Calculator> calculatorFromName(std::string_view name);
std::string_view calculatorName(Calculator calculator);

// The names of an answer's values, in order: the columns between "input" and "notice".
const std::vector<std::string_view>& valueNamesOf(Calculator calculator);

struct Answer {
    std::string input;                    // the request as typed
    std::vector<std::string_view> values; // one per valueNamesOf(), empty where there is none
    std::string notice;                   // what the window announces and goes on with
    std::string error;                    // why there is no answer; empty when answered
    bool innerVlanFound = false;          // the inner VLAN is the answer, not an input
    bool innerVlanAsTyped = false;        // the inner VLAN is the input, unchanged
    // The value whose text the window's calculation read whole (a typed tag block); it read every
    // other input by its leading number. JSON gives each input as the number so read.
    std::optional<std::size_t> readWhole;
};

using Words = std::vector<std::string_view>;

// Whether a word is the given lower-case keyword, in any case: sameWord("VLAN", "vlan").
bool sameWord(std::string_view word, std::string_view keyword);

// Splits a line at blanks, tabs and carriage returns.
void splitWords(std::string_view line, Words& words);

// Answers the requests of one calculator, one after another, each in a newly opened window.
class Answerer {
public:
    explicit Answerer(Calculator calculator);

    // The words of a request after the calculator's name. The answer stays valid until the
    // next call. A request whose words are not a request of this calculator is answered with
    // an error saying what was expected.
    const Answer& answer(std::string_view input, const Words& words);

    // Whether the words are a request of this calculator at all (rather than a request whose
    // inputs the calculation refuses), and if not, what was expected.
    std::optional<std::string> malformed(const Words& words) const;

    // An answer that is only an error, for a line that cannot be taken as a request at all.
    const Answer& refuse(std::string_view input, std::string why);
    const Answer& last() const { return answer_; }

    Calculator calculator() const { return calculator_; }

private:
    void clear(std::string_view input);
    void forward(Button button, Field first, std::string_view firstText);
    void reverseDslam(const Words& words);
    void readFields();

    Calculator calculator_;
    MemoryWindow window_;
    std::string innerVlan_; // found by the way back from a slot and port
    Answer answer_;
};

enum class Format { Text, Csv, Json };

// The CSV header line, without the line break.
std::string csvHeader(Calculator calculator);

// Appends one answer line, with its line break. In JSON a value is a number and an absent one
// null; the input, notice and error are strings.
void appendAnswer(const Answer& answer, Calculator calculator, Format format, std::string& out);

// The text with control characters shown as U+FFFD, as answers and messages quote what was typed,
// so that a message stays one line.
std::string printable(std::string_view text);

// The words of beltrix-calc's command line after the program's name: options (--csv, --json,
// -h/--help, --version) may stand anywhere and "--" ends them; everything else is an operand.
struct CommandLine {
    std::optional<Format> format;
    bool help = false;
    bool version = false;
    std::vector<std::string_view> operands;
};

// Why the command line is malformed (the one line a usage error shows), or nothing.
std::optional<std::string> parseCommandLine(const std::vector<std::string_view>& args,
                                            CommandLine& line);

// The request a line of a list holds: the line without a "\r" before its end and without the
// blanks and tabs around it; nothing for a blank line or a comment (a line starting with "#").
std::optional<std::string_view> requestOfListLine(std::string_view line);

// What "table ..." asks for, from the operands that follow "table". A usage error (a calculator
// missing, unknown or with the wrong words after it) and a refusal (a DSLAM VLAN outside the
// table of DSLAMs) say why; otherwise the table is that of the calculator and DSLAM VLAN.
struct TableChoice {
    Calculator calculator = Calculator::Port48;
    int dslamVlan = 0;
    std::string usageError;
    std::string refusal;
};
TableChoice chooseTable(const std::vector<std::string_view>& operands);

// The requests whose answers make the whole table of a calculator, in order: every VLAN from
// 128 to 895 for port48 and port24; every slot and port of the DSLAM's layout for dslam. None
// for a DSLAM VLAN outside the table of DSLAMs.
std::vector<std::string> tableRequests(Calculator calculator, int dslamVlan = 0);

} // namespace beltrix::cli
