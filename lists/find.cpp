/*
 * Folds every row of the sheet lists into one string, with cells parted by 0x1F, each row ended by
 * a newline and each row's start offset recorded. find folds the typed text the same way, scans
 * that string, and maps each hit back to a sheet and row by binary search over the row starts.
 * ASCII text is lowercased directly; other text goes through utf8proc. Control bytes fold to
 * blanks, so the separators occur only between cells and rows and no match can span them.
 */
#include "lists/find.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>

namespace beltrix::lists {
namespace {

constexpr char cellBreak = '\x1f';
constexpr char rowBreak = '\n';

bool plainAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Appends the folded text; line breaks and other control characters fold to blanks, so that a
// match never reaches across cells or rows.
void appendFolded(std::string_view text, std::string& out) {
    if (plainAscii(text)) {
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            out += byte < 0x20 || byte == 0x7f ? ' '
                   : (c >= 'A' && c <= 'Z')    ? static_cast<char>(c - 'A' + 'a')
                                               : c;
        }
        return;
    }
    // utf8proc_map allocates the folded bytes into folded, freed once they are copied out.
    utf8proc_uint8_t* folded = nullptr;
    const auto options =
        static_cast<utf8proc_option_t>(UTF8PROC_DECOMPOSE | UTF8PROC_COMPAT | UTF8PROC_CASEFOLD |
                                       UTF8PROC_STRIPMARK | UTF8PROC_STRIPCC | UTF8PROC_IGNORE);
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                     static_cast<utf8proc_ssize_t>(text.size()), &folded, options);
    // On failure the raw bytes are kept, with only bytes below 0x20 turned into blanks.
    if (length < 0) { // not UTF-8: the lists' reader lets none through, the finder's text may
        for (const char c : text) {
            out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
        return;
    }
    // Control bytes are blanked here too, so the folded text never holds a 0x1F or newline of its
    // own.
    for (utf8proc_ssize_t i = 0; i < length; ++i) {
        const auto byte = folded[i];
        out += byte < 0x20 || byte == 0x7f ? ' ' : static_cast<char>(byte);
    }
    std::free(folded);
}

} // namespace

std::string foldedForFinding(std::string_view text) {
    std::string out;
    appendFolded(text, out);
    return out;
}

FindIndex FindIndex::ofAllSheets(const SheetFolders& folders) {
    FindIndex index;
    for (const SheetFacts& facts : sheetCatalogue) {
        // Each list is moved into a shared const list, added in catalogue order.
        index.add(facts.sheet, std::make_shared<const SheetList>(
                                   std::move(loadList(facts.sheet, folders).list)));
    }
    return index;
}

void FindIndex::add(Sheet sheet, std::shared_ptr<const SheetList> list) {
    // firstRow is the number of rows already indexed, so a global row index minus it gives the row
    // within this sheet.
    parts_.push_back({sheet, list, rowStarts_.size()});
    for (std::size_t row = 0; row < list->rowCount(); ++row) {
        rowStarts_.push_back(static_cast<std::uint32_t>(folded_.size()));
        for (std::size_t column = 0; column < list->columnCount(); ++column) {
            if (column > 0) {
                folded_ += cellBreak;
            }
            appendFolded(list->cell(row, column), folded_);
        }
        folded_ += rowBreak;
    }
}

std::vector<FoundRow> FindIndex::find(std::string_view text, std::size_t limit) const {
    std::vector<FoundRow> found;
    std::string wanted = foldedForFinding(text);
    // Blanks at the ends of what is typed are not meant to match.
    wanted.erase(0, wanted.find_first_not_of(' '));
    // After the first erase, an all-blank text is already empty; then find_last_not_of gives npos,
    // and npos + 1 wraps to 0, so this erase removes nothing.
    wanted.erase(wanted.find_last_not_of(' ') + 1);
    if (wanted.empty()) {
        return found;
    }
    const std::string_view all(folded_);
    std::size_t part = 0;
    // Hits come in rising offset order, so row indices rise too and the part cursor only ever
    // moves forward.
    for (std::size_t at = all.find(wanted); at != std::string_view::npos && found.size() < limit;) {
        // upper_bound finds the first row starting after the hit, and the row before it holds the
        // hit; e.g. starts {0, 10, 25} and a hit at 12 give row 1.
        const auto rowIndex = static_cast<std::size_t>(
            std::upper_bound(rowStarts_.begin(), rowStarts_.end(), at) - rowStarts_.begin() - 1);
        // Advances to the last part whose first row is at or below the row, stepping past sheets
        // with no rows, which share firstRow with the next part.
        while (part + 1 < parts_.size() && parts_[part + 1].firstRow <= rowIndex) {
            ++part;
        }
        found.push_back({parts_[part].sheet, rowIndex - parts_[part].firstRow});
        // On from the next row: a row is found once.
        const std::size_t next = all.find(rowBreak, at);
        // Every row ends with a newline and the wanted text holds none, so the next search starts
        // past this row and skips its later hits.
        at = next == std::string_view::npos ? next : all.find(wanted, next + 1);
    }
    return found;
}

const SheetList& FindIndex::list(Sheet sheet) const {
    return *std::find_if(parts_.begin(), parts_.end(), [&](const Part& p) {
                return p.sheet == sheet;
            })->list;
}

std::size_t FindIndex::heldBytes() const {
    // Counts capacity rather than size, so it reports the memory reserved.
    return folded_.capacity() + rowStarts_.capacity() * sizeof(std::uint32_t);
}

} // namespace beltrix::lists
