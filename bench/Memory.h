#pragma once
// The resident memory of the benchmark process, for the memory figures.
#include <fstream>
#include <string>

namespace bench {

inline long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

} // namespace bench
