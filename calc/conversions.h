#pragma once

// The conversions between field texts and numbers, and the 16-bit integer arithmetic of the
// calculations. Numbers are IEEE doubles; integers are 16-bit signed. Texts are read and
// written with "." as the decimal point whatever the process locale: nothing here goes through
// the C or C++ locale.

#include "calc/failure.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace beltrix {

// The outcome of a conversion that can fail: a value, or the cause of the failure.
template <typename T> struct Converted {
    T value{};
    std::optional<Cause> failure;

    bool ok() const { return !failure; }
    static Converted success(T v) { return {v, std::nullopt}; }
    static Converted failed(Cause c) { return {T{}, c}; }
};

// Reads the longest leading part of the text that forms a number and ignores the rest; text
// with no number at its start reads as 0. Blanks, tabs and line feeds are skipped wherever they
// stand. Accepts a sign, digits with one ".", an exponent (E, e, D or d), or "&H"/"&O" integers.
// Fails (TooLarge) only on a magnitude beyond the double range or an "&H"/"&O" value beyond
// 32 bits.
Converted<double> numberFromText(std::string_view text);

// Reads the whole text, apart from blanks around it, as a number: a sign, digits with ","
// group separators, one ".", an exponent (E or e), or an "&H"/"&O" integer. Anything else fails
// (NotANumber), and so does a magnitude beyond the double range (TooLarge).
Converted<double> strictNumberFromText(std::string_view text);

// A text of an optional minus and one to nine digits and nothing else, as typed numbers and the
// calculations' own results nearly always are, is read alike by both readings above: its value,
// found without them; nothing for any other text.
std::optional<int> plainInteger(std::string_view text);

// Rounds half to even; fails (AboveRange, BelowRange) when the result lies above 32767 or below
// -32768.
Converted<std::int16_t> integerFromNumber(double number);

// strictNumberFromText, then integerFromNumber.
Converted<std::int16_t> integerFromText(std::string_view text);

// Drops the fraction toward zero.
double truncateNumber(double number);

// Up to 15 significant digits: integral numbers below 1E15 as plain digits, others rounded to
// 15 digits, positional from 0.1 up to 1E15 and in exponent form (1E+15, 9.9E-02) outside.
// The number must be finite.
std::string textFromNumber(double number);

std::string textFromInteger(std::int16_t integer);

// The remainder of truncating division; it carries the sign of the dividend.
std::int16_t remainder(std::int16_t dividend, std::int16_t divisor);

// integer - 1, failing (BelowRange) below -32768.
Converted<std::int16_t> subtractOne(std::int16_t integer);

} // namespace beltrix
