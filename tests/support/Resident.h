#pragma once

#include <unistd.h>

#include <cstdio>

namespace testsupport {

// This process's resident memory in whole MB (Linux), -1 when it cannot be read.
inline long residentMb() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return read == 2 ? resident * sysconf(_SC_PAGESIZE) / (1 << 20) : -1;
}

}  // namespace testsupport
