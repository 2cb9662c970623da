#pragma once

// Standard input, read in large blocks and cut into lines, for the command-line programs
// (beltrix-calc and beltrix-replay). A line longer than the reader's limit is reported as too long
// without being held in memory, so that input without line breaks (a binary file, /dev/zero)
// cannot exhaust the memory.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace beltrix {

class LineReader {
public:
    enum class Status {
        Line,    // a line, without its line break
        TooLong, // a line longer than the limit, left out
        End,     // the end of the input
        Error,   // the input could not be read (errno says why)
    };

    explicit LineReader(std::size_t longestLine);

    // Runs before a read that would wait for more input: the moment to flush what was answered.
    void beforeWaiting(std::function<void()> call) { beforeWaiting_ = std::move(call); }

    // The next line; `line` stays valid until the next call.
    Status next(std::string_view& line);

    std::size_t longestLine() const { return longestLine_; }

private:
    std::size_t longestLine_;
    std::vector<char> block_;
    std::string_view unread_; // what the last read brought and no line has taken yet
    std::string pending_;     // the start of a line that a read cut
    bool pendingTaken_ = false;
    bool tooLong_ = false;
    bool ended_ = false;
    std::function<void()> beforeWaiting_;
};

// Whether a read of standard input would return at once.
bool standardInputWaiting();

// The standard streams as bytes, never translated ("\r\n" stays as it is on Windows too).
void useBinaryStandardStreams();

} // namespace beltrix
