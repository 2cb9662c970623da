#pragma once

// A list written back as CSV, as the built-in files are kept: UTF-8, CRLF line ends, each title
// line a row of one cell, an empty row, the header and the rows; a cell is quoted where it holds
// the comma, a quote or a line break.

#include "lists/sheet_list.h"

#include <string>
#include <string_view>

namespace beltrix::lists {

// byteOrderMark: for files that spreadsheets open (Excel reads UTF-8 only with it).
std::string csvOf(const SheetList& list, bool byteOrderMark);

// One cell as CSV writes it.
void appendCsvCell(std::string& out, std::string_view cell);

} // namespace beltrix::lists
