#pragma once

// The one reader of a process's memory as Linux counts it (/proc/<process>/status), shared by
// the benchmark, its programs and beltrix-soak.

#include <cstdint>
#include <string>

namespace beltrix::bench {

struct ProcessMemory {
    std::int64_t residentKiB = -1;  // VmRSS: pages of the process in RAM; -1 when unreadable
    std::int64_t anonymousKiB = -1; // RssAnon: the heap and other private memory among them
};

// "self" for this process, or a process id.
ProcessMemory processMemory(const std::string& process = "self");

} // namespace beltrix::bench
