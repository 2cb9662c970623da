#include "lists/list_reader.h"

#include "calc/utf8.h"

#include <csv.h>

#include <algorithm>
#include <optional>

namespace beltrix::lists {
namespace {

// One record of the file as libcsv hands it over, with the line it starts on.
struct Record {
    std::size_t line = 0;
    std::vector<std::string> cells;
};

struct Collector {
    std::vector<Record> records;
    Record current;
    std::size_t line = 1; // where the next record starts
    std::string_view bytes;
};

void onCell(void* data, std::size_t length, void* collector) {
    auto& c = *static_cast<Collector*>(collector);
    c.current.cells.emplace_back(static_cast<const char*>(data), data == nullptr ? 0 : length);
}

void onRecordEnd(int /*terminator*/, void* collector) {
    auto& c = *static_cast<Collector*>(collector);
    c.records.push_back(std::move(c.current));
    c.current = Record{};
}

// Cells are kept as typed: no blank is trimmed.
int neverSpace(unsigned char /*c*/) {
    return 0;
}

bool blank(const Record& record) {
    return std::all_of(record.cells.begin(), record.cells.end(),
                       [](const std::string& cell) { return cell.empty(); });
}

std::size_t filledCells(const Record& record) {
    return static_cast<std::size_t>(
        std::count_if(record.cells.begin(), record.cells.end(),
                      [](const std::string& cell) { return !cell.empty(); }));
}

// The line each record starts on, from the byte offsets libcsv does not give: records are
// counted again by their line breaks outside quotes.
std::vector<std::size_t> recordLines(std::string_view text) {
    std::vector<std::size_t> lines{1};
    std::size_t line = 1;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\n') {
            ++line;
            if (!quoted) {
                lines.push_back(line);
            }
        }
    }
    return lines;
}

// Comma or semicolon: whichever stands more often outside quotes in the file's first 64 KiB.
// Title lines may hold either once; every row of the table holds its delimiter.
char delimiterOf(std::string_view text) {
    std::size_t commas = 0;
    std::size_t semicolons = 0;
    bool quoted = false;
    constexpr std::size_t looked = std::size_t{64} * 1024;
    for (const char c : text.substr(0, looked)) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted) {
            commas += c == ',' ? 1 : 0;
            semicolons += c == ';' ? 1 : 0;
        }
    }
    return semicolons > commas ? ';' : ',';
}

std::optional<ListFault> encodingFault(std::string_view text) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\0') {
            return ListFault{line, "a NUL byte: this is not a text file"};
        }
        const std::size_t length = utf8SequenceLength(text, i);
        if (length == 0) {
            return ListFault{line, "a byte that is not UTF-8: save the list as CSV UTF-8"};
        }
        line += text[i] == '\n' ? 1 : 0;
        i += length;
    }
    return std::nullopt;
}

} // namespace

std::variant<SheetList, ListFault> readList(std::string_view bytes) {
    if (bytes.size() > largestList) {
        return ListFault{0, "the file is 100 MB or more"};
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return ListFault{0, "the file is empty"};
    }
    if (std::optional<ListFault> fault = encodingFault(bytes)) {
        return *fault;
    }

    const char delimiter = delimiterOf(bytes);
    csv_parser parser{};
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL) != 0) {
        return ListFault{0, "out of memory"};
    }
    csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
    csv_set_space_func(&parser, neverSpace);
    Collector collector;
    const std::size_t parsed =
        csv_parse(&parser, bytes.data(), bytes.size(), onCell, onRecordEnd, &collector);
    const bool finished =
        parsed == bytes.size() && csv_fini(&parser, onCell, onRecordEnd, &collector) == 0;
    csv_free(&parser);
    const std::vector<std::size_t> lines = recordLines(bytes);
    if (!finished) {
        // The record that could not end: where its quote opened.
        const std::size_t record = std::min(collector.records.size(), lines.size() - 1);
        return ListFault{lines[record],
                         "a quote that does not close, or stray text after a closing quote"};
    }

    // The records as they stand in the file, blank ones dropped, each with its line.
    std::vector<Record> records;
    for (std::size_t i = 0; i < collector.records.size(); ++i) {
        Record& record = collector.records[i];
        record.line = i < lines.size() ? lines[i] : lines.back();
        if (!blank(record)) {
            records.push_back(std::move(record));
        }
    }
    SheetList list;
    std::size_t i = 0;
    for (; i < records.size() && filledCells(records[i]) < 2; ++i) {
        for (const std::string& cell : records[i].cells) {
            if (!cell.empty()) {
                list.titleLines.push_back(cell);
            }
        }
    }
    if (i == records.size()) {
        return ListFault{records.empty() ? 0 : records.back().line,
                         "no line with two or more cells: the file is not a table"};
    }
    list.header = records[i].cells;
    while (!list.header.empty() && list.header.back().empty()) {
        list.header.pop_back(); // spreadsheets pad rows with empty cells
    }
    for (++i; i < records.size(); ++i) {
        std::vector<std::string>& cells = records[i].cells;
        while (cells.size() > list.header.size() && cells.back().empty()) {
            cells.pop_back();
        }
        if (cells.size() > list.header.size()) {
            return ListFault{records[i].line, std::to_string(cells.size()) +
                                                  " cells where the header names " +
                                                  std::to_string(list.header.size())};
        }
        cells.resize(list.header.size());
        list.rows.push_back(std::move(cells));
    }
    return list;
}

} // namespace beltrix::lists
