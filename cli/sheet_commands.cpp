/*
 * Writes two command answers onto the end of the caller's string: the catalogue of sheets, and the
 * rows across all sheets that hold a text. Each answer comes in one of three formats. Text is
 * tab-separated, with each cell passed through shownText. CSV has a header line, then rows whose
 * text cells go through appendCsvCell. JSON has one object per line. Every sheet line and every
 * found row ends in a line break.
 */
#include "cli/sheet_commands.h"

#include "calc/shown_text.h"
#include "lists/csv_writer.h"
#include "lists/find.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

namespace beltrix::cli {
namespace {

// Dumps the text as a quoted JSON string. Ill-formed UTF-8 is replaced instead of throwing, and
// non-ASCII characters are kept as they are rather than escaped.
std::string jsonString(std::string_view text) {
    return nlohmann::json(std::string(text))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The cells of a text line: tabs part them, so a tab or line break inside one is shown as \t, \n.
void appendTextCell(std::string& out, std::string_view cell) {
    out += shownText(cell);
}

} // namespace

void appendSheets(const lists::SheetFolders& folders, Format format, std::string& out) {
    if (format == Format::Csv) {
        out += "file,caption,source,rows,problem\n";
    }
    for (const lists::SheetFacts& facts : lists::sheetCatalogue) {
        // Each call loads every sheet's list afresh from the folders, so the origin, row count and
        // problem reflect that load.
        const lists::LoadedList loaded = lists::loadList(facts.sheet, folders);
        const std::string file = std::string(facts.fileName) + ".csv";
        const std::string rows = std::to_string(loaded.list.rowCount());
        switch (format) {
        case Format::Text:
            out += file + "\t" + std::string(facts.caption) + "\t" + shownText(loaded.origin()) +
                   "\t" + rows + " rows";
            if (loaded.problem) {
                out += "\t" + shownText(*loaded.problem);
            }
            break;
        case Format::Csv:
            out += file + ",";
            lists::appendCsvCell(out, facts.caption);
            out += ",";
            lists::appendCsvCell(out, loaded.origin());
            out += "," + rows + ",";
            // A missing problem becomes an empty last CSV cell, while the JSON branch writes null
            // for it.
            lists::appendCsvCell(out, loaded.problem.value_or(""));
            break;
        case Format::Json:
            out += "{\"file\": " + jsonString(file) +
                   ", \"caption\": " + jsonString(facts.caption) +
                   ", \"source\": " + jsonString(loaded.origin()) + ", \"rows\": " + rows +
                   ", \"problem\": " +
                   (loaded.problem ? jsonString(*loaded.problem) : std::string("null")) + "}";
            break;
        }
        out += "\n";
    }
}

std::size_t appendFound(const lists::SheetFolders& folders, std::string_view text, Format format,
                        std::string& out) {
    // The index is rebuilt over all sheets on each call, so a find sees the lists as they load
    // now.
    const lists::FindIndex index = lists::FindIndex::ofAllSheets(folders);
    const std::vector<lists::FoundRow> found = index.find(text);
    if (format == Format::Csv) {
        // CSV needs one header for rows of differing sheets, so the widest sheet among the hits
        // sizes it. For example, hits in sheets of 3 and 5 columns give cell1 to cell5. The
        // 3-column row is then padded with two empty cells, as ",,". With no hits, the header is
        // just "sheet,row".
        std::size_t widest = 0;
        for (const lists::FoundRow& hit : found) {
            widest = std::max(widest, index.list(hit.sheet).columnCount());
        }
        out += "sheet,row";
        for (std::size_t column = 1; column <= widest; ++column) {
            out += ",cell" + std::to_string(column);
        }
        out += "\n";
        for (const lists::FoundRow& hit : found) {
            const lists::SheetList& list = index.list(hit.sheet);
            out +=
                std::string(lists::factsOf(hit.sheet).fileName) + "," + std::to_string(hit.row + 1);
            for (std::size_t column = 0; column < widest; ++column) {
                out += ",";
                if (column < list.columnCount()) {
                    lists::appendCsvCell(out, list.cell(hit.row, column));
                }
            }
            out += "\n";
        }
        return found.size();
    }
    for (const lists::FoundRow& hit : found) {
        const lists::SheetList& list = index.list(hit.sheet);
        const std::string sheet(lists::factsOf(hit.sheet).fileName);
        const std::string row = std::to_string(hit.row + 1);
        if (format == Format::Json) {
            out += "{\"sheet\": " + jsonString(sheet) + ", \"row\": " + row + ", \"cells\": [";
            for (std::size_t column = 0; column < list.columnCount(); ++column) {
                out += (column == 0 ? "" : ", ") + jsonString(list.cell(hit.row, column));
            }
            out += "]}\n";
            // The continue skips the text output below, so a JSON row is written once.
            continue;
        }
        out += sheet + "\t" + row;
        for (std::size_t column = 0; column < list.columnCount(); ++column) {
            out += "\t";
            appendTextCell(out, list.cell(hit.row, column));
        }
        out += "\n";
    }
    return found.size();
}

} // namespace beltrix::cli
