// Lists as spreadsheets save them, and files that are no list: each fault named with its line.

#include "lists/list_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <string>
#include <variant>
#include <vector>

namespace beltrix::lists {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Copies each row in index order, so a whole body can be compared with one EXPECT_EQ against
// nested vectors.
Rows rowsOf(const SheetList& list) {
    Rows rows;
    for (std::size_t r = 0; r < list.rowCount(); ++r) {
        rows.push_back(list.row(r));
    }
    return rows;
}

// readList gives either a SheetList or a ListFault; on a fault the test is marked failed with the
// line and reason, and an empty SheetList is returned so the caller's checks still run and report
// their own mismatches instead of std::get throwing.
SheetList listOf(const std::string& bytes) {
    auto read = readList(bytes);
    if (const ListFault* fault = std::get_if<ListFault>(&read)) {
        ADD_FAILURE() << "line " << fault->line << ": " << fault->why;
        return {};
    }
    return std::get<SheetList>(read);
}

TEST(ListReader, ReadsWhatSpreadsheetsSave) {
    // Traced: the byte order mark is dropped, the two lines before the blank line become title
    // lines, the next line is the header with ';' between cells, a doubled quote inside quotes
    // stands for one quote, a quoted line break stays in its cell, and the final ';' gives an
    // empty last cell.
    const SheetList list =
        listOf("\xEF\xBB\xBF"
               "OFFICERS \xE2\x80\x94 LANDLINE\r\n"
               "Office numbers\r\n"
               "\r\n"
               "Designation;Name;Office\r\n"
               "JE;\"Almeday, O. U.\";0000 20 1235\r\n"
               "\"SDE \"\"Stores\"\"\";\"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\nline two\";\r\n");
    EXPECT_EQ(list.titleLines,
              (std::vector<std::string>{"OFFICERS \xE2\x80\x94 LANDLINE", "Office numbers"}));
    EXPECT_EQ(list.header, (std::vector<std::string>{"Designation", "Name", "Office"}));
    EXPECT_EQ(rowsOf(list),
              (Rows{{"JE", "Almeday, O. U.", "0000 20 1235"},
                    {"SDE \"Stores\"", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\nline two", ""}}));
}

TEST(ListReader, NamesTheFaultAndItsLine) {
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t line;
        std::string why;
    };
    const std::vector<Case> cases = {
        {"empty", "", 0, "the file is empty"},
        {"blank lines only", "\r\n \r\n", 0, "the file is empty"},
        {"not UTF-8", "a,b\r\nc,\xE9t\xE9\r\n", 2,
         "a byte that is not UTF-8: save the list as CSV UTF-8"},
        {"binary", std::string("a,b\n\0\x01", 6), 2, "a NUL byte: this is not a text file"},
        {"ragged", "a,b\r\n1,2\r\n1,2,3\r\n", 3, "3 cells where the header names 2"},
        {"not a table", "just\r\nlines\r\n", 2,
         "no line with two or more cells: the file is not a table"},
        {"open quote", "a,b\r\n\"1,2\r\n", 2,
         "a quote that does not close, or stray text after a closing quote"},
    };
    for (const Case& c : cases) {
        auto read = readList(c.bytes);
        const ListFault* fault = std::get_if<ListFault>(&read);
        ASSERT_NE(fault, nullptr) << c.name;
        EXPECT_EQ(fault->line, c.line) << c.name;
        EXPECT_EQ(fault->why, c.why) << c.name;
    }
    // One byte past largestList is enough to be refused on size alone.
    EXPECT_EQ(std::get<ListFault>(readList(std::string(largestList + 1, 'a'))).why,
              "the file is 100 MB or more");
}

// The built-in lists are lists: a title, a header and their rows.
TEST(ListReader, ReadsEveryBuiltInList) {
    // Every entry in BELTRIX_LISTS_DIR is read as raw bytes and counted, so adding or removing a
    // built-in list changes the expected count of 17.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(BELTRIX_LISTS_DIR)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), {});
        const SheetList list = listOf(bytes);
        EXPECT_FALSE(list.titleLines.empty()) << entry.path();
        EXPECT_GE(list.header.size(), 4u) << entry.path();
        EXPECT_GE(list.rowCount(), 17u) << entry.path();
        ++files;
    }
    EXPECT_EQ(files, 17u);
}

} // namespace
} // namespace beltrix::lists
