#include "lists/list_reader.h"

#include "calc/utf8.h"

#include <csv.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace beltrix::lists {
namespace {

// The list as libcsv hands its records over, one at a time: the lines above the header become
// title lines, the first record of two or more filled cells the header, every later one a row.
class Builder {
public:
    explicit Builder(std::vector<std::uint32_t> recordLines) : lines_(std::move(recordLines)) {}

    void addCell(std::string_view cell) {
        cells_.emplace_back(cell);
        filled_ += cell.empty() ? 0 : 1;
    }

    void endRecord() {
        const std::size_t line = lineOf(records_++);
        if (!fault_ && filled_ > 0) {
            take(line);
        }
        cells_.clear();
        filled_ = 0;
    }

    std::size_t records() const { return records_; }
    std::size_t lineOf(std::size_t record) const {
        return lines_[std::min(record, lines_.size() - 1)];
    }
    const std::optional<ListFault>& fault() const { return fault_; }
    bool hasHeader() const { return !list_.header.empty(); }
    SheetList& list() { return list_; }
    std::size_t lastLine() const { return lastLine_; }

private:
    void take(std::size_t line) {
        lastLine_ = line;
        if (!hasHeader() && filled_ < 2) {
            for (std::string& cell : cells_) {
                if (!cell.empty()) {
                    list_.titleLines.push_back(std::move(cell));
                }
            }
            return;
        }
        // Spreadsheets pad rows with empty cells.
        while (!cells_.empty() && cells_.back().empty()) {
            cells_.pop_back();
        }
        if (!hasHeader()) {
            list_.header = std::move(cells_);
            cells_ = {};
            return;
        }
        if (cells_.size() > list_.header.size()) {
            fault_ =
                ListFault{line, std::to_string(cells_.size()) + " cells where the header names " +
                                    std::to_string(list_.header.size())};
            return;
        }
        list_.addRow(cells_);
    }

    std::vector<std::uint32_t> lines_; // the line each record starts on
    std::vector<std::string> cells_;   // of the record being read
    std::size_t filled_ = 0;
    std::size_t records_ = 0;
    std::size_t lastLine_ = 0; // of the last record that was not blank
    SheetList list_;
    std::optional<ListFault> fault_;
};

void onCell(void* data, std::size_t length, void* builder) {
    static_cast<Builder*>(builder)->addCell(
        std::string_view(static_cast<const char*>(data), data == nullptr ? 0 : length));
}

void onRecordEnd(int /*terminator*/, void* builder) {
    static_cast<Builder*>(builder)->endRecord();
}

// Cells are kept as typed: no blank is trimmed.
int neverSpace(unsigned char /*c*/) {
    return 0;
}

// The line each record starts on, from the byte offsets libcsv does not give: records are
// counted again by their line breaks outside quotes.
std::vector<std::uint32_t> recordLines(std::string_view text) {
    std::vector<std::uint32_t> lines{1};
    std::uint32_t line = 1;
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
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == 0) {
            return ListFault{line, "a NUL byte: this is not a text file"};
        }
        if (byte < 0x80) { // most of a list is ASCII
            line += byte == '\n' ? 1 : 0;
            ++i;
            continue;
        }
        const std::size_t length = utf8SequenceLength(text, i);
        if (length == 0) {
            return ListFault{line, "a byte that is not UTF-8: save the list as CSV UTF-8"};
        }
        i += length;
    }
    return std::nullopt;
}

} // namespace

std::vector<std::string> SheetList::row(std::size_t row) const {
    std::vector<std::string> cells;
    cells.reserve(columnCount());
    for (std::size_t column = 0; column < columnCount(); ++column) {
        cells.emplace_back(cell(row, column));
    }
    return cells;
}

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

    csv_parser parser{};
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL) != 0) {
        return ListFault{0, "out of memory"};
    }
    csv_set_delim(&parser, static_cast<unsigned char>(delimiterOf(bytes)));
    csv_set_space_func(&parser, neverSpace);
    Builder builder(recordLines(bytes));
    // In pieces, so that a fault found early ends the reading.
    constexpr std::size_t piece = std::size_t{256} * 1024;
    bool finished = true;
    for (std::size_t at = 0; at < bytes.size() && !builder.fault(); at += piece) {
        const std::string_view part = bytes.substr(at, piece);
        if (csv_parse(&parser, part.data(), part.size(), onCell, onRecordEnd, &builder) !=
            part.size()) {
            finished = false;
            break;
        }
    }
    finished =
        finished && (builder.fault() || csv_fini(&parser, onCell, onRecordEnd, &builder) == 0);
    csv_free(&parser);
    if (builder.fault()) {
        return *builder.fault();
    }
    if (!finished) {
        // The record that could not end: where its quote opened.
        return ListFault{builder.lineOf(builder.records()),
                         "a quote that does not close, or stray text after a closing quote"};
    }
    if (!builder.hasHeader()) {
        return ListFault{builder.lastLine(),
                         "no line with two or more cells: the file is not a table"};
    }
    builder.list().shrinkToFit();
    return std::move(builder.list());
}

} // namespace beltrix::lists
