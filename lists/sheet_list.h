#pragma once

// One sheet's list in memory: its title lines, its header and its rows, every row as wide as the
// header. The cells of all rows are kept one after another in one string, so that a list of a
// million rows takes little more memory than its file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace beltrix::lists {

class SheetList {
public:
    std::vector<std::string> titleLines; // the lines above the header, each one cell
    std::vector<std::string> header;     // the columns' headings

    std::size_t rowCount() const { return header.empty() ? 0 : cellEnds_.size() / header.size(); }
    std::size_t columnCount() const { return header.size(); }

    // row < rowCount(), column < columnCount()
    std::string_view cell(std::size_t row, std::size_t column) const {
        const std::size_t at = row * header.size() + column;
        const std::size_t begin = at == 0 ? 0 : cellEnds_[at - 1];
        return std::string_view(text_).substr(begin, cellEnds_[at] - begin);
    }
    std::vector<std::string> row(std::size_t row) const;

    // Adds a row as wide as the header: missing cells are empty, cells beyond are dropped. The
    // header must be set first.
    template <typename Cells> void addRow(const Cells& cells) {
        std::size_t added = 0;
        for (const auto& cell : cells) {
            if (added == header.size()) {
                break;
            }
            addCell(cell);
            ++added;
        }
        for (; added < header.size(); ++added) {
            addCell({});
        }
    }

    // The bytes that the cells take, for judging the memory a list holds.
    std::size_t cellBytes() const { return text_.capacity() + cellEnds_.capacity() * 4; }
    void shrinkToFit() {
        text_.shrink_to_fit();
        cellEnds_.shrink_to_fit();
    }

    friend bool operator==(const SheetList&, const SheetList&) = default;

private:
    void addCell(std::string_view cell) {
        text_ += cell;
        cellEnds_.push_back(static_cast<std::uint32_t>(text_.size()));
    }

    std::string text_;                    // every cell of every row, one after another
    std::vector<std::uint32_t> cellEnds_; // where each cell ends in text_, row by row
};

} // namespace beltrix::lists
