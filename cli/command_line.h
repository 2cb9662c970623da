#pragma once

// beltrix-calc's command line, the lines of a list it reads, and the tables it prints.

#include "cli/format.h"
#include "cli/request.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beltrix::cli {

// The words of beltrix-calc's command line after the program's name: options (--csv, --json,
// --strict, --sheets DIR, -h/--help, --version) may stand anywhere and "--" ends them; everything
// else is an operand.
struct CommandLine {
    std::optional<Format> format;
    bool help = false;
    bool version = false;
    bool strict = false;                    // refuse answers with a warning
    std::optional<std::string_view> sheets; // the folder of the office's lists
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
    CalculatorKind calculator = CalculatorKind::Port48;
    int dslamVlan = 0;
    std::string usageError;
    std::string refusal;
};
TableChoice chooseTable(const std::vector<std::string_view>& operands);

// The requests whose answers make the whole table of a calculator, in order: every VLAN from
// 128 to 895 for port48 and port24; every slot and port of the DSLAM's layout for dslam. None
// for a DSLAM VLAN outside the table of DSLAMs.
std::vector<std::string> tableRequests(CalculatorKind calculator, int dslamVlan = 0);

} // namespace beltrix::cli
