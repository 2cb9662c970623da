#pragma once

// Finding rows in the sheets' lists as an operator types: a row matches when one of its cells
// holds the text, whatever the case and the accents ("jose" finds "José", "STRASSE" finds
// "Straße"). Folding follows Unicode (utf8proc): compatibility decomposition, case folding, and
// the marks dropped.

#include "lists/sheets.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace beltrix::lists {

// The text as finding compares it.
std::string foldedForFinding(std::string_view text);

struct FoundRow {
    Sheet sheet;
    std::size_t row; // 0-based, in the sheet's list
};

// The lists folded once, so that each search is one pass over their text.
class FindIndex {
public:
    void add(Sheet sheet, std::shared_ptr<const SheetList> list);

    // The rows that hold the text, sheet by sheet in the order they were added, each once; at
    // most `limit`. Nothing for a text that folds to nothing.
    std::vector<FoundRow> find(std::string_view text, std::size_t limit = SIZE_MAX) const;

    const SheetList& list(Sheet sheet) const;
    std::size_t heldBytes() const; // the folded text and its row starts, for the benchmark

    // Every sheet's list, as the sheets show them.
    static FindIndex ofAllSheets(const SheetFolders& folders);

private:
    struct Part {
        Sheet sheet;
        std::shared_ptr<const SheetList> list;
        std::size_t firstRow; // in rowStarts_
    };
    std::vector<Part> parts_;
    std::string folded_;                   // each row's cells folded, "\x1f" between, "\n" after
    std::vector<std::uint32_t> rowStarts_; // where each row starts in folded_
};

} // namespace beltrix::lists
