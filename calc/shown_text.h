#pragma once

// The one rule for showing a text that the user typed, or that a list holds, on a single line:
// characters that would break the line or could not be seen are named instead (\t, \n, \r;
// <U+0000> for other control characters, C1 controls and the line and paragraph separators;
// \xE2 for a byte that starts no UTF-8 character). Messages quote texts this way, and
// beltrix-calc echoes its requests this way.

#include <cstddef>
#include <string>
#include <string_view>

namespace beltrix {

// Appends the text with those characters named.
void appendShown(std::string_view text, std::string& out);

// The text as a message quotes it: named as above, stopping at 40 characters as shown, names
// included, with "…" where the text goes on.
std::string shownText(std::string_view text);

} // namespace beltrix
