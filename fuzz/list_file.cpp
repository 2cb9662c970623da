// Properties of the sheets' list reader on any bytes: it never crashes or hangs; a refusal names
// a line of the file and a reason; a list has a header of two or more filled cells and no blank
// row; and a list written back as CSV (with a byte-order mark, every cell quoted) reads back as
// the same list.

#include "fuzz/fuzz_support.h"
#include "lists/list_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace beltrix::fuzz {
namespace {

using lists::ListFault;
using lists::SheetList;

void appendQuoted(const std::string& cell, std::string& out) {
    out += '"';
    for (const char c : cell) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

std::string written(const SheetList& list) {
    std::string out = "\xEF\xBB\xBF";
    for (const std::string& line : list.titleLines) {
        appendQuoted(line, out);
        out += "\r\n";
    }
    auto appendRow = [&](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            out += i == 0 ? "" : ",";
            appendQuoted(cells[i], out);
        }
        out += "\r\n";
    };
    appendRow(list.header);
    for (std::size_t r = 0; r < list.rowCount(); ++r) {
        appendRow(list.row(r));
    }
    return out;
}

void check(std::string_view bytes) {
    const auto where = [&] { return "list " + quotedBytes(bytes); };
    const auto read = lists::readList(bytes);
    if (const ListFault* fault = std::get_if<ListFault>(&read)) {
        const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
        require(!fault->why.empty() && fault->line <= lines + 1, [&] {
            return where() + " is refused at line " + std::to_string(fault->line) + " for \"" +
                   fault->why + "\"";
        });
        return;
    }
    const auto& list = std::get<SheetList>(read);
    const auto filled = std::count_if(list.header.begin(), list.header.end(),
                                      [](const std::string& cell) { return !cell.empty(); });
    require(filled >= 2, [&] { return where() + " has a header of fewer than two cells"; });
    for (std::size_t r = 0; r < list.rowCount(); ++r) {
        const std::vector<std::string> row = list.row(r);
        require(std::any_of(row.begin(), row.end(),
                            [](const std::string& cell) { return !cell.empty(); }),
                [&] { return where() + " has a blank row"; });
    }
    const std::string again = written(list);
    const auto reread = lists::readList(again);
    require(std::holds_alternative<SheetList>(reread) && std::get<SheetList>(reread) == list, [&] {
        return where() + " does not read back the same once written: " + quotedBytes(again);
    });
}

} // namespace
} // namespace beltrix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    beltrix::fuzz::check(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
