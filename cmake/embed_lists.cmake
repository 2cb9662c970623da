# Writes OUTPUT, a C++ source holding every CSV file of LISTS_DIR as bytes, with the function
# builtInListFile (lists/built_in_lists.h) that finds one by its name. Run with cmake -P.
file(GLOB lists RELATIVE ${LISTS_DIR} ${LISTS_DIR}/*.csv)
list(SORT lists)
set(arrays "")
set(entries "")
set(index 0)
foreach(list IN LISTS lists)
    file(READ ${LISTS_DIR}/${list} bytes HEX)
    string(LENGTH "${bytes}" digits)
    math(EXPR size "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
    string(REGEX REPLACE "(('\\\\x[0-9a-f][0-9a-f]',){16})" "\\1\n" bytes "${bytes}")
    string(REGEX REPLACE "\\.csv$" "" name ${list})
    string(APPEND arrays "const char list${index}[] = {\n${bytes}};\n")
    string(APPEND entries "    {\"${name}\", {list${index}, ${size}}},\n")
    math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.new
"// Made by cmake/embed_lists.cmake from assets/lists/; not to be edited.
#include \"lists/built_in_lists.h\"

#include <utility>

namespace beltrix::lists {
namespace {
${arrays}
const std::pair<std::string_view, std::string_view> files[] = {
${entries}};
} // namespace

std::string_view builtInListFile(std::string_view fileName) {
    for (const auto& [name, bytes] : files) {
        if (name == fileName) {
            return bytes;
        }
    }
    return {};
}

} // namespace beltrix::lists
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
