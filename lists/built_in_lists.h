#pragma once

// The lists in assets/lists/, compiled into the program by the build (built_in_lists.cpp is
// generated from them by cmake/embed_lists.cmake).

#include <string_view>

namespace beltrix::lists {

// The bytes of assets/lists/<fileName>.csv; empty when there is none.
std::string_view builtInListFile(std::string_view fileName);

} // namespace beltrix::lists
