// The sheets' catalogue and where each list comes from: the built-in lists, split so that each
// entry stands on one sheet; the office's folders in their order; and a file that is no list,
// which leaves the built-in list and says why.

#include "lists/csv_writer.h"
#include "lists/dslam_sites.h"
#include "lists/sheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace beltrix::lists {
namespace {

namespace fs = std::filesystem;

SheetList builtIn(Sheet sheet) {
    return std::get<SheetList>(readList(builtInFile(sheet)));
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Every sheet has its built-in list under its own file name, and is found by that name.
TEST(Sheets, EverySheetHasItsBuiltInList) {
    for (const SheetFacts& facts : sheetCatalogue) {
        EXPECT_FALSE(builtInFile(facts.sheet).empty()) << facts.fileName;
        EXPECT_GE(builtIn(facts.sheet).rowCount(), 17u) << facts.fileName;
        EXPECT_EQ(sheetNamed(facts.fileName), facts.sheet);
        EXPECT_EQ(sheetNamed(std::string(facts.fileName) + ".csv"), facts.sheet);
    }
    EXPECT_EQ(sheetNamed("officers"), std::nullopt);
    EXPECT_EQ(sheetNamed(""), std::nullopt);
}

// A list split over several sheets by letters is sorted across them, so that each entry stands
// on exactly one sheet, and each sheet holds only the letters its title names.
TEST(Sheets, EachEntryStandsOnOneSheetOfItsList) {
    struct Split {
        std::vector<Sheet> sheets;
        std::size_t keyColumn;
    };
    const std::vector<Split> splits = {
        {{Sheet::OfficersLandlineAToM, Sheet::OfficersLandlineMToS, Sheet::OfficersLandlineSToZ},
         1},
        {{Sheet::OfficersMobileAToJ, Sheet::OfficersMobileJToM, Sheet::OfficersMobileNToR,
          Sheet::OfficersMobileSToZ},
         1},
        {{Sheet::MplsAToC, Sheet::MplsCToH, Sheet::MplsHToM, Sheet::MplsMToS, Sheet::MplsSToZ}, 3},
    };
    for (const Split& split : splits) {
        std::vector<std::string> keys;
        for (const Sheet sheet : split.sheets) {
            const SheetList list = builtIn(sheet);
            // The file name ends in the sheet's letters: "...-a-m".
            const std::string_view name = factsOf(sheet).fileName;
            const char first = name[name.size() - 3];
            const char last = name[name.size() - 1];
            for (std::size_t row = 0; row < list.rowCount(); ++row) {
                const std::string key = lower(std::string(list.cell(row, split.keyColumn)));
                EXPECT_TRUE(key[0] >= first && key[0] <= last) << name << ": " << key;
                keys.push_back(key);
            }
        }
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
        EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
    }
}

class SheetFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ =
            fs::temp_directory_path() /
            ("beltrix-sheets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        for (const char* folder : {"chosen", "user", "machine"}) {
            fs::create_directories(root_ / folder);
        }
    }
    void TearDown() override { fs::remove_all(root_); }

    void write(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    SheetFolders folders() const { return {{root_ / "chosen", root_ / "user", root_ / "machine"}}; }

    fs::path root_;
};

// The first folder that holds the sheet's file gives its list; a sheet without a file anywhere
// shows its built-in list.
TEST_F(SheetFoldersTest, FirstFolderHoldingTheFileWins) {
    write(root_ / "machine" / "mp-dslams.csv", "Site,VLAN\r\nMachine,1\r\n");
    write(root_ / "user" / "mp-dslams.csv", "Site,VLAN\r\nUser,2\r\n");
    write(root_ / "machine" / "3m-dslams.csv", "Site,VLAN\r\nMachine only,3\r\n");

    LoadedList mp = loadList(Sheet::MpDslams, folders());
    EXPECT_EQ(mp.file, root_ / "user" / "mp-dslams.csv");
    EXPECT_EQ(mp.list.cell(0, 0), "User");
    EXPECT_EQ(mp.problem, std::nullopt);

    EXPECT_EQ(loadList(Sheet::ThreeMDslams, folders()).list.cell(0, 0), "Machine only");

    const LoadedList other = loadList(Sheet::OtherSwitches, folders());
    EXPECT_EQ(other.file, std::nullopt);
    EXPECT_EQ(other.origin(), "built in");
    EXPECT_EQ(other.list, builtIn(Sheet::OtherSwitches));
}

// A file that is no list, or no file at all, leaves the built-in list, with one line that names
// the file, the line and the fault; the folders after it are not looked in.
TEST_F(SheetFoldersTest, FileThatIsNoListLeavesTheBuiltInList) {
    const fs::path ragged = root_ / "chosen" / "mp-dslams.csv";
    write(ragged, "a,b\r\n1,2\r\n1,2,3\r\n");
    write(root_ / "user" / "mp-dslams.csv", "Site,VLAN\r\nUser,2\r\n");
    const LoadedList mp = loadList(Sheet::MpDslams, folders());
    EXPECT_EQ(mp.file, std::nullopt);
    EXPECT_EQ(mp.list, builtIn(Sheet::MpDslams));
    EXPECT_EQ(mp.problem, utf8FromPath(ragged) +
                              ", line 3: 3 cells where the header names 2; the built-in list is "
                              "shown");

    fs::create_directories(root_ / "chosen" / "3m-dslams.csv"); // a folder named like the file
    const LoadedList folder = loadList(Sheet::ThreeMDslams, folders());
    EXPECT_EQ(folder.list, builtIn(Sheet::ThreeMDslams));
    EXPECT_EQ(folder.problem, utf8FromPath(root_ / "chosen" / "3m-dslams.csv") +
                                  ": it is not a file; the built-in list is shown");
}

// --sheets names the first folder, else BELTRIX_SHEETS; then the user's and the machine's.
TEST(Sheets, FoldersInTheirOrder) {
#ifndef _WIN32
    ::setenv("BELTRIX_SHEETS", "/office", 1);
    ::setenv("XDG_DATA_HOME", "/home/op/.data", 1);
    ::setenv("XDG_DATA_DIRS", "/usr/local/share:/usr/share", 1);
    EXPECT_EQ(
        sheetFolders(fs::path("/chosen")).folders,
        (std::vector<fs::path>{"/chosen", "/home/op/.data/beltrix/sheets",
                               "/usr/local/share/beltrix/sheets", "/usr/share/beltrix/sheets"}));
    EXPECT_EQ(sheetFolders(std::nullopt).folders.front(), fs::path("/office"));
    ::unsetenv("BELTRIX_SHEETS");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_DATA_DIRS");
    ::setenv("HOME", "/home/op", 1);
    EXPECT_EQ(
        sheetFolders(std::nullopt).folders,
        (std::vector<fs::path>{"/home/op/.local/share/beltrix/sheets",
                               "/usr/local/share/beltrix/sheets", "/usr/share/beltrix/sheets"}));
#endif
}

// A list written as CSV reads back as the same list, whatever its cells hold.
TEST(Sheets, WrittenListReadsBackTheSame) {
    for (const SheetFacts& facts : sheetCatalogue) {
        const SheetList list = builtIn(facts.sheet);
        for (const bool mark : {false, true}) {
            const auto again = readList(csvOf(list, mark));
            ASSERT_TRUE(std::holds_alternative<SheetList>(again)) << facts.fileName;
            EXPECT_EQ(std::get<SheetList>(again), list) << facts.fileName;
        }
    }
    SheetList odd;
    odd.titleLines = {"A title, with a comma; and a semicolon"};
    odd.header = {"a;b", "c\"d"};
    odd.addRow(std::vector<std::string>{"line\r\nbreak", ""});
    odd.addRow(std::vector<std::string>{"", "only the second"});
    EXPECT_EQ(std::get<SheetList>(readList(csvOf(odd, true))), odd);
    EXPECT_EQ(builtInFile(Sheet::MpDslams), csvOf(builtIn(Sheet::MpDslams), false));
}

} // namespace
} // namespace beltrix::lists

namespace beltrix::lists {
namespace {

// A DSLAM's site and address come from every list with a VLAN, a site and an address column;
// a VLAN that stands in two lists gives two sites, one that stands in none gives none.
TEST(DslamSites, EveryListThatNamesTheVlan) {
    DslamSites sites(SheetFolders{});
    ASSERT_EQ(sites.of(2002).size(), 2u);
    EXPECT_EQ(describeSite(sites.of(2002)[0]),
              "Nenorahaven, 10.29.137.192 (RASK-P2 CONNECTED DSLAMS)");
    EXPECT_EQ(describeSite(sites.of(2002)[1]), "Douskaby, 10.97.178.228 (3M DSLAMS)");
    EXPECT_TRUE(sites.of(2018).empty());
    EXPECT_EQ(sites.joinedOf(2002).sites, "Nenorahaven; Douskaby");
    EXPECT_EQ(sites.joinedOf(2002).ips, "10.29.137.192; 10.97.178.228");
    EXPECT_TRUE(sites.joinedOf(2018).sites.empty() && sites.joinedOf(2018).ips.empty());

    DslamSites office(SheetFolders{});
    SheetList list;
    list.header = {"Site (ports)", "IP address", "DSLAM VLAN"};
    list.addRow(std::vector<std::string>{" Home ", "10.0.0.1", " 2018 "});
    list.addRow(std::vector<std::string>{"Typo", "10.0.0.2", "2018a"});
    list.addRow(std::vector<std::string>{"Blank", "10.0.0.3", ""});
    office.add(Sheet::MpDslams, list);
    ASSERT_EQ(office.of(2018).size(), 1u);
    EXPECT_EQ(office.of(2018)[0].site, "Home");
    EXPECT_EQ(office.joinedOf(2018).ips, "10.0.0.1");
    SheetList noAddress;
    noAddress.header = {"Site", "VLAN"};
    noAddress.addRow(std::vector<std::string>{"Nowhere", "2019"});
    office.add(Sheet::MpDslams, noAddress);
    EXPECT_TRUE(office.of(2019).empty());
}

} // namespace
} // namespace beltrix::lists
