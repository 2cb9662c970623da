#pragma once

// UTF-8, checked byte by byte: the one place where texts are taken apart into characters.

#include <cstddef>
#include <string_view>

namespace beltrix {

// The length of the well-formed UTF-8 sequence that starts at text[i] (1 to 4), or 0 when the
// bytes there do not start one: a continuation byte, an overlong form, a surrogate, a code point
// beyond U+10FFFF, or a sequence cut short. i must be less than text.size().
std::size_t utf8SequenceLength(std::string_view text, std::size_t i);

} // namespace beltrix
