/*
 * Writes a SheetList as CSV text: an optional UTF-8 byte order mark, each title line as a one-cell
 * row, a blank row after any titles, then the header and the rows, cells parted by commas and
 * every row ended by CRLF.
 */
#include "lists/csv_writer.h"

namespace beltrix::lists {

void appendCsvCell(std::string& out, std::string_view cell) {
    // A cell holding none of comma, semicolon, quote, CR or LF is copied as it stands; any other
    // is quoted with each quote doubled, so a"b becomes "a""b".
    if (cell.find_first_of(",;\"\r\n") == std::string_view::npos) {
        out += cell;
        return;
    }
    out += '"';
    for (const char c : cell) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

std::string csvOf(const SheetList& list, bool byteOrderMark) {
    std::string out = byteOrderMark ? "\xEF\xBB\xBF" : "";
    for (const std::string& line : list.titleLines) {
        appendCsvCell(out, line);
        out += "\r\n";
    }
    // The empty row only separates titles from the header; with no titles the header is the first
    // row.
    if (!list.titleLines.empty()) {
        out += "\r\n";
    }
    for (std::size_t column = 0; column < list.columnCount(); ++column) {
        out += column == 0 ? "" : ",";
        appendCsvCell(out, list.header[column]);
    }
    out += "\r\n";
    for (std::size_t row = 0; row < list.rowCount(); ++row) {
        for (std::size_t column = 0; column < list.columnCount(); ++column) {
            out += column == 0 ? "" : ",";
            appendCsvCell(out, list.cell(row, column));
        }
        out += "\r\n";
    }
    return out;
}

} // namespace beltrix::lists
