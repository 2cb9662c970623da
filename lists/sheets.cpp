/*
 * Finds the list each sheet shows. sheetFolders gathers the folders to look in, in order: the
 * chosen folder or BELTRIX_SHEETS, then the user's data folder, then the machine's. loadList looks
 * for the sheet's .csv file in each folder in turn. The first folder that holds the file decides:
 * the list is taken if readFile and readList accept it; otherwise the fault becomes the problem
 * line and no later folder is tried. When no file is taken, the sheet's built-in list is read.
 * pathFromUtf8 and utf8FromPath carry paths to and from text as UTF-8, so names outside ASCII keep
 * their characters on Windows.
 */
#include "lists/sheets.h"

#include "lists/built_in_lists.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace beltrix::lists {
namespace {

namespace fs = std::filesystem;

// An environment variable as a path; none when it is unset or empty.
std::optional<fs::path> environmentPath(const char* name) {
#ifdef _WIN32
    // _wgetenv takes a wide name, and widening each char on its own is exact for the ASCII names
    // passed here.
    const std::wstring wide(name, name + std::char_traits<char>::length(name));
    const wchar_t* value = _wgetenv(wide.c_str());
    if (value == nullptr || *value == L'\0') {
        return std::nullopt;
    }
    return fs::path(value);
#else
    const char* value = std::getenv(name);
    // An empty value counts as unset, so an empty variable never adds an empty path, which would
    // resolve against the working folder.
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return fs::path(value);
#endif
}

// Reads a whole file of at most largestList bytes; otherwise says why not.
std::variant<std::string, ListFault> readFile(const fs::path& file) {
    std::error_code error;
    // A folder, a missing file and a failing check all end up here, because the error_code is not
    // looked at.
    if (!fs::is_regular_file(file, error)) {
        return ListFault{0, "it is not a file"};
    }
    const auto size = fs::file_size(file, error);
    if (error) {
        return ListFault{0, "it cannot be read: " + error.message()};
    }
    // The size is checked before reading, so an oversized file is never loaded into memory;
    // readList checks the size again for its other callers.
    if (size > largestList) {
        return ListFault{0, "the file is 100 MB or more"};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return ListFault{0, "it cannot be read"};
    }
    std::string bytes;
    // The string is sized from file_size and filled in one read. A short read, for example when
    // the file shrank after the size was taken, is a fault rather than a cut-off list.
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        return ListFault{0, "it cannot be read"};
    }
    return bytes;
}

std::string problemWith(const fs::path& file, const ListFault& fault) {
    std::string line = utf8FromPath(file);
    if (fault.line > 0) {
        line += ", line " + std::to_string(fault.line);
    }
    return line + ": " + fault.why + "; the built-in list is shown";
}

} // namespace

std::optional<Sheet> sheetNamed(std::string_view fileName) {
    // Only a lower-case ".csv" is removed, and the names compare byte for byte, so "mpls-a-c.csv"
    // and "mpls-a-c" give MplsAToC but "MPLS-A-C.csv" gives none.
    if (fileName.ends_with(".csv")) {
        fileName.remove_suffix(4);
    }
    for (const SheetFacts& facts : sheetCatalogue) {
        if (facts.fileName == fileName) {
            return facts.sheet;
        }
    }
    return std::nullopt;
}

std::string_view builtInFile(Sheet sheet) {
    return builtInListFile(factsOf(sheet).fileName);
}

fs::path pathFromUtf8(std::string_view utf8) {
    // Building from a u8string makes the path read the bytes as UTF-8 and not in the local code
    // page.
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8FromPath(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

SheetFolders sheetFolders(const std::optional<fs::path>& chosen) {
    SheetFolders found;
    // A chosen folder takes the place of BELTRIX_SHEETS; it is not tried in addition to it.
    if (chosen) {
        found.folders.push_back(*chosen);
    } else if (auto named = environmentPath("BELTRIX_SHEETS")) {
        found.folders.push_back(*named);
    }
#ifdef _WIN32
    if (auto user = environmentPath("APPDATA")) {
        found.folders.push_back(*user / "BELTRIX" / "sheets");
    }
    if (auto machine = environmentPath("PROGRAMDATA")) {
        found.folders.push_back(*machine / "BELTRIX" / "sheets");
    }
#else
    if (auto data = environmentPath("XDG_DATA_HOME")) {
        found.folders.push_back(*data / "beltrix" / "sheets");
    } else if (auto home = environmentPath("HOME")) {
        found.folders.push_back(*home / ".local" / "share" / "beltrix" / "sheets");
    }
    // An unset or empty XDG_DATA_DIRS falls back to the two usual system folders.
    const std::string dataDirs =
        environmentPath("XDG_DATA_DIRS").value_or("/usr/local/share:/usr/share").string();
    // The loop runs while at <= size so that the last piece, which has no ':' after it, is taken.
    // Empty pieces are skipped: "/a::/b" gives "/a" at 0..2, nothing at 3, and "/b" at 4..6, after
    // which at becomes 7 and the loop ends.
    for (std::size_t at = 0; at <= dataDirs.size();) {
        const std::size_t end = std::min(dataDirs.find(':', at), dataDirs.size());
        if (end > at) {
            found.folders.push_back(fs::path(dataDirs.substr(at, end - at)) / "beltrix" / "sheets");
        }
        at = end + 1;
    }
#endif
    return found;
}

std::string LoadedList::origin() const {
    return file ? utf8FromPath(*file) : std::string("built in");
}

LoadedList loadList(Sheet sheet, const SheetFolders& folders) {
    LoadedList loaded;
    const std::string fileName = std::string(factsOf(sheet).fileName) + ".csv";
    for (const fs::path& folder : folders.folders) {
        const fs::path file = folder / fileName;
        std::error_code error;
        // An error while checking counts as no file, and the next folder is tried.
        if (!fs::exists(file, error)) {
            continue;
        }
        auto bytes = readFile(file);
        // A fault from readFile is put into readList's result type, so both kinds of failure go
        // through one branch below.
        auto read = std::holds_alternative<std::string>(bytes)
                        ? readList(std::get<std::string>(bytes))
                        : std::variant<SheetList, ListFault>(std::get<ListFault>(bytes));
        if (auto* list = std::get_if<SheetList>(&read)) {
            loaded.list = std::move(*list);
            loaded.file = file;
            return loaded;
        }
        loaded.problem = problemWith(file, std::get<ListFault>(read));
        // A file that exists but fails ends the search: later folders are not tried, and the
        // built-in list is shown together with the problem.
        break;
    }
    // The built-in lists are read by the tests: they are always lists.
    loaded.list = std::get<SheetList>(readList(builtInFile(sheet)));
    return loaded;
}

} // namespace beltrix::lists
