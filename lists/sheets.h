#pragma once

// The seventeen reference sheets and where each one's list comes from. Every sheet has a list
// built into the program; an office replaces it with a CSV file of its own, named after the sheet
// (officers-landline-a-m.csv), in the first of these folders that holds one:
//   1. the folder named by --sheets DIR, or else by the environment variable BELTRIX_SHEETS;
//   2. the user's own folder: $XDG_DATA_HOME/beltrix/sheets (~/.local/share/beltrix/sheets), on
//      Windows %APPDATA%\BELTRIX\sheets;
//   3. the machine's folders, which an administrator fills: beltrix/sheets under each folder of
//      $XDG_DATA_DIRS (/usr/local/share/beltrix/sheets, /usr/share/beltrix/sheets), on Windows
//      %PROGRAMDATA%\BELTRIX\sheets.
// A file that is no list is passed over for the built-in list, and the fault is told.

#include "lists/list_reader.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beltrix::lists {

// The main window's layout names the sheet each button opens with these, so a misspelt sheet
// does not compile.
enum class Sheet : std::size_t {
    OfficersLandlineAToM,
    OfficersLandlineMToS,
    OfficersLandlineSToZ,
    OfficersMobileAToJ,
    OfficersMobileJToM,
    OfficersMobileNToR,
    OfficersMobileSToZ,
    MplsAToC,
    MplsCToH,
    MplsHToM,
    MplsMToS,
    MplsSToZ,
    VeloraP2Dslams,
    RaskP2Dslams,
    MpDslams,
    ThreeMDslams,
    OtherSwitches,
};

inline constexpr std::size_t sheetCount = 17;

struct SheetFacts {
    Sheet sheet;
    std::string_view fileName; // without ".csv": the sheet's name in lower-case words
    std::string_view caption;  // of the main window's button that opens it, as it stands
};

// In the order of the Sheet enumeration.
inline constexpr std::array<SheetFacts, sheetCount> sheetCatalogue = {{
    {Sheet::OfficersLandlineAToM, "officers-landline-a-m", "OFFICERS LL A-M"},
    {Sheet::OfficersLandlineMToS, "officers-landline-m-s", "OFFICERS LL M-S"},
    {Sheet::OfficersLandlineSToZ, "officers-landline-s-z", "OFFICERS LL S-Z"},
    {Sheet::OfficersMobileAToJ, "officers-mobile-a-j", "OFFICERS MOBILE A - J"},
    {Sheet::OfficersMobileJToM, "officers-mobile-j-m", "OFFICERS MOBILE  J-M"},
    {Sheet::OfficersMobileNToR, "officers-mobile-n-r", "OFFICERS MOBILE  N - R"},
    {Sheet::OfficersMobileSToZ, "officers-mobile-s-z", "OFFICERS MOBILE  S-Z"},
    {Sheet::MplsAToC, "mpls-a-c", "MPLS A-C"},
    {Sheet::MplsCToH, "mpls-c-h", "MPLS C-H"},
    {Sheet::MplsHToM, "mpls-h-m", "MPLS  H-M"},
    {Sheet::MplsMToS, "mpls-m-s", "MPLS M -S"},
    {Sheet::MplsSToZ, "mpls-s-z", "MPLS S-Z"},
    {Sheet::VeloraP2Dslams, "velora-p2-dslams", "VELORA-P2 CONNECTED DSLAMS"},
    {Sheet::RaskP2Dslams, "rask-p2-dslams", "RASK-P2 CONNECTED DSLAMS"},
    {Sheet::MpDslams, "mp-dslams", "MP DSLAMS"},
    {Sheet::ThreeMDslams, "3m-dslams", "3M DSLAMS"},
    {Sheet::OtherSwitches, "other-switches", "OTHERS"},
}};

constexpr const SheetFacts& factsOf(Sheet sheet) {
    return sheetCatalogue[static_cast<std::size_t>(sheet)];
}
constexpr std::string_view captionOf(Sheet sheet) {
    return factsOf(sheet).caption;
}

// The sheet whose file is named so, with or without ".csv".
std::optional<Sheet> sheetNamed(std::string_view fileName);

// The list built into the program, as its CSV file.
std::string_view builtInFile(Sheet sheet);

// The folders looked in, in order. chosen: the folder named on the command line, if any.
struct SheetFolders {
    std::vector<std::filesystem::path> folders;
};
SheetFolders sheetFolders(const std::optional<std::filesystem::path>& chosen);

// A path given as UTF-8 (a command line, a Qt string), on Windows too.
std::filesystem::path pathFromUtf8(std::string_view utf8);
std::string utf8FromPath(const std::filesystem::path& path);

// A sheet's list as it is shown, and where it came from.
struct LoadedList {
    SheetList list;
    std::optional<std::filesystem::path> file; // the office's file; none: the built-in list
    // Why the office's file is not shown, in one line naming the file, the line and the fault.
    std::optional<std::string> problem;

    // "built in", or the file's path.
    std::string origin() const;
};

LoadedList loadList(Sheet sheet, const SheetFolders& folders);

} // namespace beltrix::lists
