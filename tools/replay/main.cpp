// beltrix-replay: answers replay requests read from standard input, one answer line per request
// line (see replay.h). Each answer is flushed at once, so the tool can be driven through a pipe
// one request at a time.

#include "tools/replay/replay.h"

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view usage =
    "usage: beltrix-replay < requests\n"
    "Reads one JSON request per line from standard input and writes one JSON answer per line.\n"
    "Exits 1 if any request was invalid.\n";

// A line longer than this is answered as invalid without being held in memory, so that input
// without line breaks (a binary file, /dev/zero) cannot exhaust the memory. A request with a
// pasted megabyte in a field stays far below it.
constexpr std::size_t longestLine = std::size_t{16} << 20;

// Reads the next line of standard input without its line break into `line`, or marks it too
// long. False at the end of the input.
bool readLine(std::string& line, bool& tooLong) {
    static std::vector<char> piece(std::size_t{1} << 16);
    line.clear();
    tooLong = false;
    bool readAnything = false;
    for (;;) {
        // Stops at a line break (taken, counted, not stored), at the end of the input, or with
        // the piece full and the line going on (failbit without eofbit).
        std::cin.getline(piece.data(), static_cast<std::streamsize>(piece.size()));
        std::size_t got = static_cast<std::size_t>(std::cin.gcount());
        const bool pieceFull = std::cin.fail() && !std::cin.eof();
        const bool lineEnded = !std::cin.fail() && !std::cin.eof();
        if (lineEnded) {
            --got; // the line break, counted but not stored
        }
        readAnything = readAnything || lineEnded || got > 0;
        if (!tooLong) {
            line.append(piece.data(), got);
            if (line.size() > longestLine) {
                tooLong = true;
                line.clear();
                line.shrink_to_fit();
            }
        }
        if (pieceFull) {
            std::cin.clear();
            continue;
        }
        return readAnything;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        if (argc == 2 && std::string_view(argv[1]) == "--help") {
            std::cout << usage;
            return 0;
        }
        std::cerr << usage;
        return 2;
    }

    // Lines are byte strings; the C++ streams stay in the classic locale and never translate.
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);

    bool anyInvalid = false;
    std::string line;
    bool tooLong = false;
    while (readLine(line, tooLong)) {
        const beltrix::replay::Answer answer =
            tooLong ? beltrix::replay::refusal("line longer than " + std::to_string(longestLine) +
                                               " bytes")
                    : beltrix::replay::answerLine(line);
        anyInvalid = anyInvalid || answer.invalid;
        std::cout << answer.line << '\n' << std::flush;
        if (!std::cout) {
            std::cerr << "beltrix-replay: cannot write the answer\n";
            return 1;
        }
    }
    return anyInvalid ? 1 : 0;
}
