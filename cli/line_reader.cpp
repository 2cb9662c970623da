/*
 * Reads standard input in 64 KiB blocks and hands out one line at a time. A line lying wholly
 * inside a block is returned as a view into block_; a line split across blocks is joined in
 * pending_. A line longer than longestLine_ is dropped piece by piece and reported once as
 * TooLong. The view a call returns stays valid until the next call. The beforeWaiting_ hook runs
 * only when the next read could block.
 */
#include "cli/line_reader.h"

#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace beltrix {

namespace {

// Bytes read, 0 at the end, -1 on an error.
long readStandardInput(char* data, std::size_t size) {
    // A read interrupted by a signal (EINTR) is retried instead of being reported as an error.
    for (;;) {
#ifdef _WIN32
        const int n = _read(0, data, static_cast<unsigned>(size));
#else
        const ssize_t n = read(0, data, size);
#endif
        if (n < 0 && errno == EINTR) {
            continue;
        }
        return static_cast<long>(n);
    }
}

} // namespace

bool standardInputWaiting() {
#ifdef _WIN32
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    const DWORD type = GetFileType(in);
    // A pipe counts as waiting when it has bytes available; a disk file always counts as waiting;
    // anything else (a console) does not.
    if (type == FILE_TYPE_PIPE) {
        DWORD available = 0;
        return PeekNamedPipe(in, nullptr, 0, nullptr, &available, nullptr) && available > 0;
    }
    return type == FILE_TYPE_DISK;
#else
    pollfd in{0, POLLIN, 0};
    // A zero timeout makes poll only check whether input is ready, without blocking.
    return poll(&in, 1, 0) > 0;
#endif
}

void useBinaryStandardStreams() {
#ifdef _WIN32
    // Binary mode stops the C runtime from translating line ends; a carriage return is instead
    // removed where lines are read as requests.
    _setmode(0, _O_BINARY);
    _setmode(1, _O_BINARY);
    _setmode(2, _O_BINARY);
#endif
}

LineReader::LineReader(std::size_t longestLine) : longestLine_(longestLine), block_(1u << 16) {}

LineReader::Status LineReader::next(std::string_view& line) {
    // pending_ was handed out as the previous line, so it is cleared only now, after that view has
    // been used.
    if (pendingTaken_) {
        pending_.clear();
        pendingTaken_ = false;
    }
    for (;;) {
        const std::size_t end = unread_.find('\n');
        if (end != std::string_view::npos) {
            const std::string_view piece = unread_.substr(0, end);
            unread_.remove_prefix(end + 1);
            // For example, with a limit of 10, 6 pending bytes plus a 5-byte piece make 11: the
            // line is reported as TooLong, and the state is reset for the next line.
            if (tooLong_ || pending_.size() + piece.size() > longestLine_) {
                tooLong_ = false;
                pending_.clear();
                return Status::TooLong;
            }
            // The whole line lies in the block, so it is returned without a copy.
            if (pending_.empty()) {
                line = piece;
                return Status::Line;
            }
            pending_ += piece;
            pendingTaken_ = true;
            line = pending_;
            return Status::Line;
        }
        // With no line break in the rest, the rest is kept until the line grows past the limit;
        // then the bytes are dropped and the memory freed, and later pieces are skipped until a
        // line break.
        if (!tooLong_) {
            pending_ += unread_;
            if (pending_.size() > longestLine_) {
                tooLong_ = true;
                pending_.clear();
                pending_.shrink_to_fit();
            }
        }
        unread_ = {};
        if (ended_) {
            return Status::End;
        }
        // Checking for waiting input first means the hook runs only before a read that may block,
        // not while input is still at hand.
        if (beforeWaiting_ && !standardInputWaiting()) {
            beforeWaiting_();
        }
        const long n = readStandardInput(block_.data(), block_.size());
        if (n < 0) {
            return Status::Error;
        }
        if (n > 0) {
            unread_ = std::string_view(block_.data(), static_cast<std::size_t>(n));
            continue;
        }
        // The end: the last line, if it had no line break.
        ended_ = true;
        // A final over-long line without a line break is reported as TooLong; since ended_ is set,
        // the next call returns End.
        if (tooLong_) {
            tooLong_ = false;
            return Status::TooLong;
        }
        // A last line without a line break comes from pending_; pendingTaken_ makes the next call
        // clear it before returning End.
        if (!pending_.empty()) {
            pendingTaken_ = true;
            line = pending_;
            return Status::Line;
        }
        return Status::End;
    }
}

} // namespace beltrix
