#include "calc/failure.h"

#include "calc/utf8.h"

#include <cstddef>

namespace beltrix {
namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

// How a character that would break the message's single line, or that could not be seen, is
// named instead: C0 controls, DEL, C1 controls and the line and paragraph separators.
std::string nameOf(std::string_view character) {
    const auto c = static_cast<unsigned char>(character[0]);
    unsigned codePoint = 0;
    if (character.size() == 1) {
        switch (c) {
        case '\t':
            return "\\t";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        default:
            break;
        }
        if (c >= 0x20 && c != 0x7F) {
            return {};
        }
        codePoint = c;
    } else if (character.size() == 2 && c == 0xC2 &&
               static_cast<unsigned char>(character[1]) < 0xA0) {
        codePoint = static_cast<unsigned char>(character[1]); // U+0080 to U+009F
    } else if (character == "\u2028" || character == "\u2029") {
        codePoint = character == "\u2028" ? 0x2028 : 0x2029;
    } else {
        return {};
    }
    std::string name = "<U+";
    for (int shift = 12; shift >= 0; shift -= 4) {
        name += hexDigits[(codePoint >> shift) & 0xF];
    }
    return name + ">";
}

std::string byteName(unsigned char byte) {
    return std::string("\\x") + hexDigits[byte >> 4] + hexDigits[byte & 0xF];
}

} // namespace

std::string shownText(std::string_view text) {
    constexpr std::size_t maxCharacters = 40;
    std::string out;
    std::size_t characters = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // The next character as shown, and how many bytes of the text it stands for. A name is
        // plain ASCII and counts as many characters as it shows.
        std::string piece;
        std::size_t pieceCharacters = 1;
        std::size_t length = utf8SequenceLength(text, i);
        if (length == 0) {
            // A byte that starts no character stands alone, so that it never takes a line
            // break or a digit after it along.
            piece = byteName(static_cast<unsigned char>(text[i]));
            pieceCharacters = piece.size();
            length = 1;
        } else {
            const std::string_view character = text.substr(i, length);
            piece = nameOf(character);
            if (piece.empty()) {
                piece = character;
            } else {
                pieceCharacters = piece.size();
            }
        }
        if (characters + pieceCharacters > maxCharacters) {
            out += "\u2026"; // …
            break;
        }
        out += piece;
        characters += pieceCharacters;
        i += length;
    }
    return out;
}

std::string failureMessage(const Failure& failure) {
    std::string message(fieldLabel(failure.field));
    if (failure.cause == Cause::NotANumber &&
        failure.text.find_first_not_of(' ') == std::string::npos) {
        return message + " is empty: enter a number.";
    }
    message += ": \"";
    message += shownText(failure.text);
    message += "\" ";
    switch (failure.cause) {
    case Cause::NotANumber:
        message += "is not a number.";
        break;
    case Cause::AboveRange:
        message += "is too large for this calculation.";
        break;
    case Cause::BelowRange:
        message += "is too small for this calculation.";
        break;
    case Cause::TooLarge:
        message += "is too large to calculate.";
        break;
    }
    return message;
}

} // namespace beltrix
