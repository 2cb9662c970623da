#include "calc/shown_text.h"

#include "calc/utf8.h"

#include <limits>

namespace beltrix {
namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

// The name that shows a character instead, or nothing for a character shown as it is.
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

// Plain ASCII that needs no name, by far the most common text.
bool isPlainAscii(std::string_view text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7F) {
            return false;
        }
    }
    return true;
}

// Appends the text as shown, up to maxCharacters as shown, then "…" if the text goes on.
void appendShown(std::string_view text, std::size_t maxCharacters, std::string& out) {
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
            return;
        }
        out += piece;
        characters += pieceCharacters;
        i += length;
    }
}

} // namespace

void appendShown(std::string_view text, std::string& out) {
    if (isPlainAscii(text)) {
        out += text;
        return;
    }
    appendShown(text, std::numeric_limits<std::size_t>::max(), out);
}

std::string shownText(std::string_view text) {
    std::string out;
    appendShown(text, 40, out);
    return out;
}

} // namespace beltrix
