/*
 * Scans /proc/<process>/status line by line and keeps the kilobyte figures of the VmRSS and
 * RssAnon lines.
 */
#include "bench/process_memory.h"

#include <cstdio>
#include <fstream>

namespace beltrix::bench {

ProcessMemory processMemory(const std::string& process) {
    ProcessMemory memory;
    std::ifstream status("/proc/" + process + "/status");
    std::string line;
    while (std::getline(status, line)) {
        long long value = 0;
        // A file that cannot be opened, or lacks either line, leaves that field at -1.
        if (std::sscanf(line.c_str(), "VmRSS: %lld", &value) == 1) {
            memory.residentKiB = value;
        } else if (std::sscanf(line.c_str(), "RssAnon: %lld", &value) == 1) {
            memory.anonymousKiB = value;
        }
    }
    return memory;
}

} // namespace beltrix::bench
