#pragma once

// The three forms of beltrix-calc's answers: a text line an operator reads, CSV for
// spreadsheets, and one JSON object a line for scripts. Each answer is one line in every form.

#include "cli/request.h"

#include <array>
#include <string>

namespace beltrix::cli {

// The bytes a format writes as they stand: printable ASCII but the two it must mark.
constexpr std::array<bool, 256> plainBytesBut(char first, char second) {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7F; ++c) {
        plain[std::size_t(c)] = c != first && c != second;
    }
    return plain;
}

enum class Format { Text, Csv, Json };

// The CSV header line, without the line break.
std::string csvHeader(CalculatorKind calculator);

// Appends one answer line, with its line break. In JSON a value is a number and an absent one
// null; the input, notice, warning and error are strings or null.
void appendAnswer(const Answer& answer, CalculatorKind calculator, Format format, std::string& out);

// Every DSLAM VLAN that BELTRIX knows, one a line, with its layout: "2002 48-port 48-port cards
// in slots 1 to 16, ports 1 to 48"; CSV with the header dslam_vlan,layout,cards; JSON objects with
// those keys.
void appendLayouts(Format format, std::string& out);

// format.cpp and json_format.cpp, one form each.
void appendTextAnswer(const Answer& answer, CalculatorKind calculator, std::string& out);
void appendCsvAnswer(const Answer& answer, CalculatorKind calculator, std::string& out);
void appendJsonAnswer(const Answer& answer, CalculatorKind calculator, std::string& out);
void appendJsonLayout(int dslamVlan, std::string_view layout, std::string_view cards,
                      std::string& out);

} // namespace beltrix::cli
