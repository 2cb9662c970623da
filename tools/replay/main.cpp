// beltrix-replay: answers replay requests read from standard input, one answer line per request
// line (see replay.h). Each answer is flushed at once, so the tool can be driven through a pipe
// one request at a time.

#include "cli/line_reader.h"
#include "tools/replay/replay.h"

#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view usage =
    "usage: beltrix-replay < requests\n"
    "Reads one JSON request per line from standard input and writes one JSON answer per line.\n"
    "Exits 1 if any request was invalid.\n";

// A line longer than this is answered as invalid without being held in memory. A request with a
// pasted megabyte in a field stays far below it.
constexpr std::size_t longestLine = std::size_t{16} << 20;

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
    beltrix::useBinaryStandardStreams();
    std::ios::sync_with_stdio(false);

    bool anyInvalid = false;
    beltrix::LineReader reader(longestLine);
    std::string_view line;
    for (beltrix::LineReader::Status status;
         (status = reader.next(line)) != beltrix::LineReader::Status::End;) {
        if (status == beltrix::LineReader::Status::Error) {
            std::cerr << "beltrix-replay: cannot read standard input\n";
            return 1;
        }
        const beltrix::replay::Answer answer =
            status == beltrix::LineReader::Status::TooLong
                ? beltrix::replay::refusal("line longer than " + std::to_string(longestLine) +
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
