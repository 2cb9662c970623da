#pragma once

// The JSON the replay tool speaks, in nlohmann-json's own types: one value per line, read
// strictly so that a malformed request is answered as invalid rather than guessed at, and written
// so that any value comes out as valid JSON on a single line. What the library does not refuse by
// itself is refused here: duplicate keys, nesting beyond maxDepth, numbers a double cannot hold,
// and anything after the value.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace beltrix::json {

// Objects keep their members in the order they were read or added: a request's keys are read in
// order, and answers list their keys in a fixed order.
using Value = nlohmann::ordered_json;

// Arrays and objects nested deeper than this are refused, so that no input can exhaust the stack.
inline constexpr std::size_t maxDepth = 64;

// NOLINTNEXTLINE(bugprone-exception-escape): its moves are nlohmann-json's, which do not throw.
struct ParseResult {
    Value value;
    // Empty on success; otherwise why the text was refused, as
    // "bad JSON: unexpected character at offset 12".
    std::string error;

    bool ok() const { return error.empty(); }
};

// Reads exactly one JSON value surrounded by optional whitespace. The reason for a refusal is
// "unexpected end of input" when the text ran out, "invalid UTF-8" when a byte that is not UTF-8
// stopped the reading, "duplicate key", "nesting deeper than 64" or "number out of range", and
// otherwise "unexpected character". The offset is the byte where reading stopped, or the text's
// length when it ended too soon; a bad number and a duplicate key are placed at their start.
ParseResult parse(std::string_view text);

// One line of JSON with ", " and ": " separators. Numbers with an integral value are written
// without a decimal point; non-finite numbers, which JSON cannot express, as null. Control
// characters are escaped and other characters written as raw UTF-8; each stretch of bytes that
// is not valid UTF-8 becomes one U+FFFD so that the output is always valid JSON.
std::string write(const Value& value);

// A string as a quoted JSON string literal, as write() would render it.
std::string quote(std::string_view text);

} // namespace beltrix::json
