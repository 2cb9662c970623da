/*
 * Turns beltrix-calc's argument words into a CommandLine, trims a list's lines down to requests,
 * checks the operands of "table", and lists the requests that fill a table. parseCommandLine fills
 * the CommandLine as it goes and stops at the first malformed word, returning that word's message.
 * chooseTable is meant to run before tableRequests: it settles the calculator and the DSLAM VLAN,
 * and tableRequests then expands them into request lines, one per row.
 */
#include "cli/command_line.h"

#include "calc/dslam_layout.h"
#include "calc/shown_text.h"

namespace beltrix::cli {

namespace {

// "-h", "--json": a dash and a letter, or two dashes. "-5" and "-" are operands.
bool looksLikeOption(std::string_view word) {
    // A single "-" or any word not starting with a dash is an operand.
    if (word.size() < 2 || word[0] != '-') {
        return false;
    }
    // The second character decides, so "-5" (a digit) is an operand and negative numbers can be
    // typed as inputs.
    const char c = word[1];
    return c == '-' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

std::optional<std::string> parseCommandLine(const std::vector<std::string_view>& args,
                                            CommandLine& line) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        // After "--", every word is an operand, even "--csv".
        if (optionsEnded || !looksLikeOption(word)) {
            line.operands.push_back(word);
            continue;
        }
        // "--sheets DIR" consumes the next word (i is advanced past it); "--sheets=DIR" takes what
        // follows the 9-character prefix, so "--sheets=/x" gives "/x".
        if (word == "--sheets" || word.starts_with("--sheets=")) {
            if (word == "--sheets" && i + 1 == args.size()) {
                return std::string("option '--sheets' requires a folder");
            }
            line.sheets = word == "--sheets" ? args[++i] : word.substr(9);
        } else if (word == "--") {
            optionsEnded = true;
        } else if (word == "-h" || word == "--help") {
            line.help = true;
        } else if (word == "--version") {
            line.version = true;
        } else if (word == "--strict") {
            line.strict = true;
        } else if (word == "--csv" || word == "--json") {
            const Format format = word == "--csv" ? Format::Csv : Format::Json;
            // Repeating the same format is accepted; only mixing "--csv" with "--json" is refused.
            if (line.format && *line.format != format) {
                return std::string("--csv and --json cannot be used together");
            }
            line.format = format;
        } else if (word.starts_with("--")) {
            return "unrecognized option '" + shownText(word) + "'";
        } else {
            return "invalid option -- '" + shownText(word.substr(1)) + "'";
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> requestOfListLine(std::string_view line) {
    // Drops one carriage return, so lines of a list written with CRLF line ends read the same.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    const std::size_t begin = line.find_first_not_of(" \t");
    if (begin == std::string_view::npos || line[begin] == '#') {
        return std::nullopt;
    }
    // The last non-blank exists because a first one was found; for "  dslam 2002 \t", begin is 2
    // and the last is 11, which gives "dslam 2002".
    return line.substr(begin, line.find_last_not_of(" \t") + 1 - begin);
}

TableChoice chooseTable(const std::vector<std::string_view>& operands) {
    TableChoice choice;
    // An empty operand list yields nullopt without indexing operands[0].
    const std::optional<CalculatorKind> calculator =
        operands.empty() ? std::nullopt : calculatorFromName(operands[0]);
    if (!calculator) {
        choice.usageError = operands.empty()
                                ? "table: no calculator named"
                                : "table: unknown calculator '" + shownText(operands[0]) + "'";
        return choice;
    }
    choice.calculator = *calculator;
    // dslam needs its name and a DSLAM VLAN; port48 and port24 need only their name.
    const std::size_t wanted = *calculator == CalculatorKind::Dslam ? 2 : 1;
    if (operands.size() != wanted) {
        choice.usageError = *calculator == CalculatorKind::Dslam
                                ? "table dslam: expected one DSLAM_VLAN"
                                : "table " + std::string(calculatorName(*calculator)) +
                                      ": expected nothing after the calculator";
        return choice;
    }
    if (*calculator == CalculatorKind::Dslam) {
        const Converted<std::int16_t> vlan = dslamVlanOf(operands[1]);
        // A VLAN that does not convert and a VLAN with no known layout both become a refusal, not
        // a usage error.
        if (!vlan.ok() || !layoutOfDslam(vlan.value)) {
            choice.refusal = "table dslam " + shownText(operands[1]) + ": " + unknownDslamMessage();
            return choice;
        }
        choice.dslamVlan = vlan.value;
    }
    return choice;
}

std::vector<std::string> tableRequests(CalculatorKind calculator, int dslamVlan) {
    std::vector<std::string> requests;
    // port48 and port24 get the same 768 requests, "vlan 128" through "vlan 895".
    if (calculator != CalculatorKind::Dslam) {
        for (int vlan = 128; vlan <= 895; ++vlan) {
            requests.push_back("vlan " + std::to_string(vlan));
        }
        return requests;
    }
    const std::optional<DslamLayout> layout = layoutOfDslam(dslamVlan);
    if (!layout) {
        return requests;
    }
    const LayoutNumbering n = numberingOf(*layout);
    for (int slot = n.firstSlot; slot <= n.lastSlot; ++slot) {
        for (int port = n.firstPort; port <= n.lastPort; ++port) {
            // Positions where the layout has no inner VLAN are skipped, so each request names an
            // existing slot and port, for example "2002 slot 4 port 29".
            if (innerVlanAt(*layout, slot, port)) {
                requests.push_back(std::to_string(dslamVlan) + " slot " + std::to_string(slot) +
                                   " port " + std::to_string(port));
            }
        }
    }
    return requests;
}

} // namespace beltrix::cli
