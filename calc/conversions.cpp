/*
 * Turns field texts into doubles and 16-bit integers and back, with no locale involved. Both
 * readers split a text into a Decimal (sign, integer digits, fraction digits, saturating
 * exponent), or pass an "&H"/"&O" text to radixValue. valueOf then turns the Decimal into a
 * correctly rounded double: it judges overflow and underflow from where the first significant
 * digit stands, and otherwise rebuilds a plain text for std::from_chars. integerFromNumber rounds
 * a double half to even into 16 bits, and textFromNumber writes a double with at most 15
 * significant digits through std::to_chars.
 */
#include "calc/conversions.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace beltrix {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Decimal digits of an integer, without the locale.
std::string digitsOf(long long value) {
    // 24 characters hold any long long; the longest, with its minus sign, has 20.
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    assert(ec == std::errc());
    return {buffer, end};
}

// The digit's value, or -1 for a character that is not a digit of the radix: '8' gives -1 in radix
// 8, and letters count only in radix 16.
int digitValue(char c, int radix) {
    int v = -1;
    if (c >= '0' && c <= '9') {
        v = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        v = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        v = c - 'A' + 10;
    }
    return v < radix ? v : -1;
}

// The parts of a decimal number as read from a text: digits before and after the point and
// the exponent, which saturates far beyond anything a double can hold.
struct Decimal {
    bool negative = false;
    // The views point into the text being read, or into a string the caller keeps alive until
    // valueOf returns; they hold only decimal digits and may be empty.
    std::string_view integerDigits;
    std::string_view fractionDigits;
    long long exponent = 0;
};

// Once the exponent reaches this, further digits are dropped, so it stays below 10^13 and neither
// it nor the order computed from it can overflow a long long.
constexpr long long exponentLimit = 1'000'000'000'000LL;

void addExponentDigit(long long& exponent, char digit) {
    if (exponent < exponentLimit) {
        exponent = exponent * 10 + (digit - '0');
    }
}

// The value of a decimal number, correctly rounded.
Converted<double> valueOf(const Decimal& d) {
    // A whole number of up to 15 digits, the text of nearly every field, is exact as a double.
    if (d.fractionDigits.empty() && d.exponent == 0 && !d.integerDigits.empty() &&
        d.integerDigits.size() <= 15) {
        // Leading zeros count toward the 15 digits, so "0512" takes this path and gives 512; a
        // sixteenth digit sends the text on to from_chars.
        long long whole = 0;
        for (char c : d.integerDigits) {
            whole = whole * 10 + (c - '0');
        }
        const auto value = static_cast<double>(whole);
        return Converted<double>::success(d.negative ? -value : value);
    }
    // Where the first significant digit stands decides between overflow and underflow when
    // the value leaves the double range.
    std::string_view digits = d.integerDigits;
    // The order is the number of places the first significant digit stands left of the point:
    // "00123.4e2" has first nonzero at index 2 of "00123", order 3, plus exponent 2 gives 5 for
    // 12340; "0.005" gives -2.
    long long order = 0;
    std::size_t first = digits.find_first_not_of('0');
    if (first != std::string_view::npos) {
        order = static_cast<long long>(digits.size() - first);
    } else {
        first = d.fractionDigits.find_first_not_of('0');
        if (first == std::string_view::npos) {
            // No significant digit at all gives a zero that keeps the sign, so "-0" reads as -0.0.
            return Converted<double>::success(d.negative ? -0.0 : 0.0);
        }
        order = -static_cast<long long>(first);
    }
    order += d.exponent;
    // Doubles reach only about 1.8e308 and 4.9e-324, orders 309 and -323, so beyond 400 either way
    // the answer is known without from_chars.
    if (order > 400) {
        return Converted<double>::failed(Cause::TooLarge);
    }
    if (order < -400) {
        return Converted<double>::success(d.negative ? -0.0 : 0.0);
    }

    // The Decimal is written back as "-iii.fffe<exponent>", with an empty integer part as "0" and
    // a minus only when negative, for from_chars to read whole and round correctly.
    std::string normal;
    normal.reserve(d.integerDigits.size() + d.fractionDigits.size() + 24);
    if (d.negative) {
        normal += '-';
    }
    normal += d.integerDigits.empty() ? std::string_view("0") : d.integerDigits;
    if (!d.fractionDigits.empty()) {
        normal += '.';
        normal += d.fractionDigits;
    }
    normal += 'e';
    normal += digitsOf(d.exponent);

    double value = 0;
    auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value,
                                     std::chars_format::general);
    // On out-of-range, the order chooses between overflow, a failure, and underflow, a signed
    // zero.
    if (ec == std::errc::result_out_of_range) {
        if (order > 0) {
            return Converted<double>::failed(Cause::TooLarge);
        }
        return Converted<double>::success(d.negative ? -0.0 : 0.0);
    }
    // Any other error, a text not read to its end or a non-finite value fails: TooLarge when the
    // first significant digit stands left of the point, NotANumber otherwise.
    if (ec != std::errc() || end != normal.data() + normal.size() || !std::isfinite(value)) {
        return Converted<double>::failed(order > 0 ? Cause::TooLarge : Cause::NotANumber);
    }
    return Converted<double>::success(value);
}

// "&H" and "&O" integers: up to FFFF they are 16-bit two's complement, up to FFFFFFFF 32-bit.
// `text` starts after the "&H" or "&O"; reading stops at the first character that is not a
// digit of the radix. Returns the number of characters used through `used`.
Converted<double> radixValue(std::string_view text, int radix, std::size_t& used) {
    // Digits gather in 64 bits and are then folded to signed: "&HFFFF" is 65535, at most FFFF and
    // at least 8000, so it gives -1; "&H10000" stays 65536; "&HFFFFFFFF" gives -1 by the 32-bit
    // rule. With no digits, used is 0 and the value 0.
    unsigned long long value = 0;
    bool tooLarge = false;
    used = 0;
    while (used < text.size()) {
        int digit = digitValue(text[used], radix);
        if (digit < 0) {
            break;
        }
        value = value * static_cast<unsigned>(radix) + static_cast<unsigned>(digit);
        // A value beyond 32 bits fails as TooLarge, but reading goes on so that used still counts
        // every digit.
        if (value > 0xFFFF'FFFFULL) {
            tooLarge = true;
            value = 0xFFFF'FFFFULL + 1; // keeps the sum from wrapping on long runs of digits
        }
        ++used;
    }
    if (tooLarge) {
        return Converted<double>::failed(Cause::TooLarge);
    }
    auto signedValue = static_cast<long long>(value);
    if (value <= 0xFFFF) {
        if (value >= 0x8000) {
            signedValue -= 0x1'0000LL;
        }
    } else if (value >= 0x8000'0000ULL) {
        signedValue -= 0x1'0000'0000LL;
    }
    return Converted<double>::success(static_cast<double>(signedValue));
}

// 0 means the letter after "&" names no radix, and the text is then read as decimal.
int radixOf(char letter) {
    if (letter == 'H' || letter == 'h') {
        return 16;
    }
    if (letter == 'O' || letter == 'o') {
        return 8;
    }
    return 0;
}

// Carriage returns and other whitespace are not skipped.
bool isSkippedBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

} // namespace

Converted<double> numberFromText(std::string_view text) {
    // Blanks are skipped wherever they stand; most texts have none and are read in place.
    std::string withoutBlanks;
    // withoutBlanks is declared outside the branch so that s, which may view it, stays valid to
    // the end: "1 2" reads as 12.
    std::string_view s = text;
    if (std::any_of(text.begin(), text.end(), isSkippedBlank)) {
        withoutBlanks.reserve(text.size());
        for (char c : text) {
            if (!isSkippedBlank(c)) {
                withoutBlanks += c;
            }
        }
        s = withoutBlanks;
    }

    std::size_t i = 0;
    if (s.size() >= 2 && s[0] == '&' && radixOf(s[1]) != 0) {
        std::size_t used = 0;
        // The count of used digits is ignored here: whatever follows the digits is dropped, and
        // "&H" alone reads as 0.
        return radixValue(s.substr(2), radixOf(s[1]), used);
    }

    Decimal d;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        d.negative = s[i] == '-';
        ++i;
    }
    std::size_t start = i;
    while (i < s.size() && isDigit(s[i])) {
        ++i;
    }
    d.integerDigits = s.substr(start, i - start);
    if (i < s.size() && s[i] == '.') {
        start = ++i;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
        }
        d.fractionDigits = s.substr(start, i - start);
    }
    // A sign or other text with no digits, such as "-" or "abc", reads as +0 rather than failing.
    if (d.integerDigits.empty() && d.fractionDigits.empty()) {
        return Converted<double>::success(0.0);
    }
    // D and d mark an exponent only in this reader; a marker with no digits after it, as in "12e"
    // or "12e+x", is ignored and the text reads as 12.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            negativeExponent = s[j] == '-';
            ++j;
        }
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j])) {
                addExponentDigit(d.exponent, s[j]);
                ++j;
            }
            if (negativeExponent) {
                d.exponent = -d.exponent;
            }
        }
    }
    return valueOf(d);
}

Converted<double> strictNumberFromText(std::string_view text) {
    const auto notANumber = Converted<double>::failed(Cause::NotANumber);
    // Only spaces are trimmed, so a tab makes the text fail, and so does a text of spaces alone.
    std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) {
        return notANumber;
    }
    std::string_view s = text.substr(begin, text.find_last_not_of(' ') + 1 - begin);

    if (s.size() >= 2 && s[0] == '&' && radixOf(s[1]) != 0) {
        std::size_t used = 0;
        Converted<double> value = radixValue(s.substr(2), radixOf(s[1]), used);
        // Every remaining character must be a radix digit: "&H" alone and "&H1G" fail, while
        // "&H1FFFFFFFF" uses every digit and keeps its TooLarge failure.
        if (used == 0 || used != s.size() - 2) {
            return notANumber;
        }
        return value;
    }

    std::size_t i = 0;
    Decimal d;
    // s is not empty here: it holds at least the first non-space character.
    if (s[i] == '+' || s[i] == '-') {
        d.negative = s[i] == '-';
        ++i;
    }
    // Digit-group separators stand between digits of the integer part; they are dropped.
    std::string integerDigits;
    while (i < s.size() && isDigit(s[i])) {
        integerDigits += s[i];
        ++i;
        // A comma is dropped only between two digits, in any grouping: "1,234" and "1,2,3" read as
        // 1234 and 123, while "12," and "1,,2" stop at the comma and fail the end check.
        if (i + 1 < s.size() && s[i] == ',' && isDigit(s[i + 1])) {
            ++i;
        }
    }
    // The view points at the local string above, which lives until valueOf has returned.
    d.integerDigits = integerDigits;
    if (i < s.size() && s[i] == '.') {
        std::size_t start = ++i;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
        }
        d.fractionDigits = s.substr(start, i - start);
    }
    if (d.integerDigits.empty() && d.fractionDigits.empty()) {
        return notANumber;
    }
    // Here only E and e mark an exponent, and one with no digits fails: "5e" is not a number.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negativeExponent = s[i] == '-';
            ++i;
        }
        if (i == s.size() || !isDigit(s[i])) {
            return notANumber;
        }
        while (i < s.size() && isDigit(s[i])) {
            addExponentDigit(d.exponent, s[i]);
            ++i;
        }
        if (negativeExponent) {
            d.exponent = -d.exponent;
        }
    }
    // Anything left over fails the whole text, so "300abc" is NotANumber here while numberFromText
    // reads 300.
    if (i != s.size()) {
        return notANumber;
    }
    return valueOf(d);
}

Converted<std::int16_t> integerFromNumber(double number) {
    // A whole number in range needs no rounding.
    if (number >= -32768.0 && number <= 32767.0) {
        const auto whole = static_cast<std::int16_t>(number);
        if (whole == number) {
            return Converted<std::int16_t>::success(whole);
        }
    }
    if (std::isnan(number)) {
        return Converted<std::int16_t>::failed(Cause::TooLarge);
    }
    if (std::isinf(number)) {
        return Converted<std::int16_t>::failed(number > 0 ? Cause::AboveRange : Cause::BelowRange);
    }
    double lower = std::floor(number);
    double fraction = number - lower; // exact: below 2^52 the fraction is representable
    double rounded = lower;
    // Half to even: 2.5 has floor 2, even, and stays 2; 3.5 goes to 4; -2.5 has floor -3, odd, and
    // goes to -2. So 32767.5 rounds to 32768 and fails, while -32768.5 rounds to -32768 and
    // succeeds.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) {
        rounded = lower + 1;
    }
    if (rounded < -32768.0) {
        return Converted<std::int16_t>::failed(Cause::BelowRange);
    }
    if (rounded > 32767.0) {
        return Converted<std::int16_t>::failed(Cause::AboveRange);
    }
    return Converted<std::int16_t>::success(static_cast<std::int16_t>(rounded));
}

Converted<std::int16_t> integerFromText(std::string_view text) {
    Converted<double> number = strictNumberFromText(text);
    if (!number.ok()) {
        return Converted<std::int16_t>::failed(*number.failure);
    }
    return integerFromNumber(number.value);
}

double truncateNumber(double number) {
    return std::trunc(number);
}

std::string textFromNumber(double number) {
    assert(std::isfinite(number));
    // Whole numbers below 1E15 are exact as long long and are written as plain digits; 1E15 itself
    // goes on to exponent form.
    if (number == std::trunc(number) && std::fabs(number) < 1e15) {
        return digitsOf(static_cast<long long>(number)); // -0 is written as 0
    }

    // Fifteen significant digits, correctly rounded, as d.dddddddddddddde[+-]x.
    char buffer[40];
    // Precision 14 after the point gives 15 significant digits, such as "1.23450000000000e+02" for
    // 123.45; the digits are then gathered without the point and trailing zeros, leaving "12345"
    // with exponent 2.
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific, 14);
    assert(ec == std::errc());
    std::string_view sci(buffer, static_cast<std::size_t>(end - buffer));

    bool negative = sci.front() == '-';
    if (negative) {
        sci.remove_prefix(1);
    }
    std::size_t e = sci.find('e');
    std::string digits;
    digits += sci[0];
    digits += sci.substr(2, e - 2);
    std::string_view exponentText = sci.substr(e + 1);
    if (exponentText.front() == '+') {
        exponentText.remove_prefix(1); // from_chars takes no plus sign
    }
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }

    std::string out = negative ? "-" : "";
    // Exponents from -1 to 14 are written positionally, others as d.dddE±xx with at least two
    // exponent digits: 0.000015 becomes "1.5E-05" and 0.099 becomes "9.9E-02".
    if (exponent >= 15 || exponent < -1) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += exponent < 0 ? "E-" : "E+";
        std::string magnitude = digitsOf(std::abs(exponent));
        if (magnitude.size() < 2) {
            out += '0';
        }
        out += magnitude;
    } else if (exponent == -1) {
        // 0.25 has exponent -1 and digits "25", giving "0.25".
        out += "0.";
        out += digits;
    } else {
        std::size_t integerLength = static_cast<std::size_t>(exponent) + 1;
        // Rounding to 15 digits can leave no fraction: 99999999999999.99 becomes digits "1" with
        // exponent 14 and is padded to 100000000000000.
        if (digits.size() <= integerLength) {
            out += digits;
            out.append(integerLength - digits.size(), '0');
        } else {
            out += digits.substr(0, integerLength);
            out += '.';
            out += digits.substr(integerLength);
        }
    }
    return out;
}

std::string textFromInteger(std::int16_t integer) {
    return digitsOf(integer);
}

std::int16_t remainder(std::int16_t dividend, std::int16_t divisor) {
    // -7 by 2 gives -1, and 7 by -2 gives 1.
    return static_cast<std::int16_t>(dividend % divisor);
}

Converted<std::int16_t> subtractOne(std::int16_t integer) {
    if (integer == INT16_MIN) {
        return Converted<std::int16_t>::failed(Cause::BelowRange);
    }
    return Converted<std::int16_t>::success(static_cast<std::int16_t>(integer - 1));
}

std::optional<int> plainInteger(std::string_view text) {
    // Nine digits at most keep the value below 10^9, within int; leading zeros are allowed ("007"
    // is 7), a plus sign is not, and an empty text or a lone "-" returns nothing before text[0] is
    // read below.
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t digits = text.size() - i;
    if (digits == 0 || digits > 9) {
        return std::nullopt;
    }
    int value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return text[0] == '-' ? -value : value;
}

} // namespace beltrix
