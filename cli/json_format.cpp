// Answers as JSON, one object a line. Strings are written by nlohmann-json, with each malformed
// UTF-8 sequence as U+FFFD, so that every line is valid JSON whatever was typed.

#include "cli/format.h"

#include "calc/conversions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace beltrix::cli {
namespace {

// Printable ASCII other than the quote and the backslash, which JSON takes as it stands: nearly
// every request, and every notice and error.
constexpr std::array<bool, 256> plainJsonByte = plainBytesBut('"', '\\');

bool needsNoEscape(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return plainJsonByte[static_cast<unsigned char>(c)]; });
}

void appendJsonString(std::string_view text, std::string& out) {
    if (needsNoEscape(text)) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether a text is already a number as JSON writes one:
// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(std::string_view s) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
        }
        return i > start;
    };
    if (i < s.size() && s[i] == '-') {
        ++i;
    }
    if (i < s.size() && s[i] == '0') {
        ++i;
    } else if (!digits()) {
        return false;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (!digits()) {
            return false;
        }
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        if (!digits()) {
            return false;
        }
    }
    return i == s.size();
}

// A value of an answer is a number as the window writes it, or the text of an input field as
// typed. Written numbers are already JSON numbers; an input is written as the number the
// window's calculation read from it: the whole text where it read the whole, else its leading
// number (as "200,5" is read as 200 where the window takes the leading number).
void appendJsonValue(std::string_view text, bool readWhole, std::string& out) {
    if (text.empty()) {
        out += "null";
        return;
    }
    // A short plain decimal, as the window writes most numbers, is a JSON number as it stands.
    // One with an exponent or many digits may lie beyond the doubles a JSON reader takes (1E-399,
    // 1E400): it is written as the number the window reads from it, and null where that fails.
    if (text.size() <= 20 && text.find_first_of("eE") == std::string_view::npos &&
        isJsonNumber(text)) {
        out += text;
        return;
    }
    const Converted<double> number = readWhole ? strictNumberFromText(text) : numberFromText(text);
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number.value);
    if (!number.ok() || ec != std::errc()) {
        out += "null";
        return;
    }
    out.append(buffer, end);
}

void appendJsonStringOrNull(std::string_view text, std::string& out) {
    if (text.empty()) {
        out += "null";
    } else {
        appendJsonString(text, out);
    }
}

} // namespace

void appendJsonAnswer(const Answer& a, CalculatorKind calculator, std::string& out) {
    out += "{\"input\": ";
    appendJsonString(a.input, out);
    const std::vector<std::string_view>& names = valueNamesOf(calculator);
    for (std::size_t i = 0; i < names.size(); ++i) {
        out += ", \"";
        out += names[i];
        out += "\": ";
        appendJsonValue(a.values[i], a.readWhole == i, out);
    }
    if (calculator == CalculatorKind::Dslam) {
        out += ", \"site\": ";
        appendJsonStringOrNull(a.site, out);
        out += ", \"ip\": ";
        appendJsonStringOrNull(a.ip, out);
    }
    out += ", \"notice\": ";
    appendJsonStringOrNull(a.notice, out);
    out += ", \"warning\": ";
    appendJsonStringOrNull(a.warning, out);
    out += ", \"error\": ";
    appendJsonStringOrNull(a.error, out);
    out += "}\n";
}

void appendJsonLayout(int dslamVlan, std::string_view layout, std::string_view cards,
                      std::string& out) {
    out += "{\"dslam_vlan\": " + std::to_string(dslamVlan) + ", \"layout\": ";
    appendJsonString(layout, out);
    out += ", \"cards\": ";
    appendJsonString(cards, out);
    out += "}\n";
}

} // namespace beltrix::cli
