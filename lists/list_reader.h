#pragma once

// The lists behind the reference sheets, as offices keep them: CSV files as spreadsheets save
// them (UTF-8 with or without a byte-order mark, comma or semicolon between cells, quoted cells
// holding commas, quotes and line breaks). A list is its title lines, a header naming the
// columns, and rows of as many cells. Plain C++ with libcsv, so that beltrix-calc reads the lists
// as the window does.

#include "lists/sheet_list.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace beltrix::lists {

// Why a file is no list, at which line (1-based; 0 for the whole file).
struct ListFault {
    std::size_t line = 0;
    std::string why;
};

// The largest file taken as a list.
inline constexpr std::size_t largestList = 100u * 1024 * 1024 - 1;

std::variant<SheetList, ListFault> readList(std::string_view bytes);

} // namespace beltrix::lists
