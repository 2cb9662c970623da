/*
 * Prints each reading as a "key value" line, and gathers memory from /proc and, under glibc, the
 * allocator's own count.
 */
#include "bench/report.h"

#include "bench/process_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdio>
#include <string>

namespace beltrix::bench {

void report(const std::string& key, std::int64_t value) {
    std::printf("%s %lld\n", key.c_str(), static_cast<long long>(value));
    // Flushed at once, so each line reaches a reader on a pipe as it is taken.
    std::fflush(stdout);
}

Memory memoryNow() {
    Memory memory;
    const ProcessMemory process = processMemory();
    memory.residentKiB = process.residentKiB;
    memory.anonymousKiB = process.anonymousKiB;
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    // Bytes in ordinary chunks plus bytes in mmap-ed blocks, in KiB: 3,145,728 bytes gives 3072.
    memory.heapInUseKiB = static_cast<std::int64_t>((info.uordblks + info.hblkhd) / 1024);
#endif
    return memory;
}

void reportMemory(const std::string& key) {
    const Memory memory = memoryNow();
    report(key + ".rss", memory.residentKiB);
    report(key + ".anon", memory.anonymousKiB);
    report(key + ".heap", memory.heapInUseKiB);
}

} // namespace beltrix::bench
