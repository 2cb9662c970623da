#pragma once

// beltrix-calc's commands on the sheets' lists: which list each sheet shows and where it comes
// from, one list as CSV, and the rows that hold a text.

#include "cli/format.h"
#include "lists/sheets.h"

#include <string>
#include <string_view>

namespace beltrix::cli {

// Every sheet, one a line: its file name, its button's caption, where its list comes from now,
// its rows, and why an office's file is passed over. Text, CSV (file,caption,source,rows,problem)
// or JSON objects with those keys.
void appendSheets(const lists::SheetFolders& folders, Format format, std::string& out);

// The rows of every sheet's list that hold the text, as the window's find box finds them: the
// sheet's file name, the row (1 for the first under the header) and the cells. Text lines with
// tabs between the three, CSV (sheet,row,cell1,cell2,...) or JSON objects {"sheet", "row",
// "cells"}. Returns how many rows were found.
std::size_t appendFound(const lists::SheetFolders& folders, std::string_view text, Format format,
                        std::string& out);

} // namespace beltrix::cli
