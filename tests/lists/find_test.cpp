// Finding rows in the lists: any cell, whatever the case and the accents, each row once, in the
// order of the sheets; never across two cells.

#include "lists/find.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace beltrix::lists {
namespace {

TEST(Find, FoldsCaseAndAccentsAsUnicodeDoes) {
    struct Case {
        const char* text;
        const char* folded;
    };
    const std::vector<Case> cases = {
        {"Almeday, O. U.", "almeday, o. u."},
        {"JOS\xC3\x89", "jose"}, // JOSÉ
        {"Stra\xC3\x9F"
         "e",
         "strasse"},                                                              // Straße
        {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", "\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD"}, // Иван
        {"\xEF\xAC\x81le", "file"}, // the ﬁ ligature
        {"\xCE\x9A\xCF\x8E\xCF\x83\xCF\x84\xCE\xB1\xCF\x82",
         "\xCE\xBA\xCF\x89\xCF\x83\xCF\x84\xCE\xB1\xCF\x83"}, // Κώστας
        {"line\nbreak\ttab", "line break tab"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(foldedForFinding(c.text), c.folded) << c.text;
    }
}

std::shared_ptr<const SheetList> listOf(const std::vector<std::vector<std::string>>& rows) {
    auto list = std::make_shared<SheetList>();
    list->header = {"Name", "Place"};
    for (const auto& row : rows) {
        list->addRow(row);
    }
    return list;
}

TEST(Find, FindsEachRowOnceInTheOrderOfTheSheets) {
    FindIndex index;
    index.add(Sheet::MpDslams,
              listOf({{"Jos\xC3\xA9", "Alegarth"}, {"Ana", "Bentora"}, {"Alegarth", "Alegarth"}}));
    index.add(Sheet::ThreeMDslams, listOf({{"Bentora", "x"}, {"JOSE", "y"}}));
    auto rows = [&](std::string_view text, std::size_t limit = SIZE_MAX) {
        std::vector<std::pair<Sheet, std::size_t>> found;
        for (const FoundRow& hit : index.find(text, limit)) {
            found.emplace_back(hit.sheet, hit.row);
        }
        return found;
    };
    using Found = std::vector<std::pair<Sheet, std::size_t>>;
    EXPECT_EQ(rows("jose"), (Found{{Sheet::MpDslams, 0}, {Sheet::ThreeMDslams, 1}}));
    EXPECT_EQ(rows("  ALEGARTH "), (Found{{Sheet::MpDslams, 0}, {Sheet::MpDslams, 2}}));
    EXPECT_EQ(rows("bentora"), (Found{{Sheet::MpDslams, 1}, {Sheet::ThreeMDslams, 0}}));
    EXPECT_EQ(rows("e", 2).size(), 2u);
    EXPECT_TRUE(rows("anaBentora").empty()); // never across two cells
    EXPECT_TRUE(rows("ana bentora").empty());
    EXPECT_TRUE(rows("").empty());
    EXPECT_TRUE(rows("   ").empty());
    EXPECT_TRUE(rows("\xFF").empty()); // not UTF-8: found nowhere, and no crash
}

} // namespace
} // namespace beltrix::lists
