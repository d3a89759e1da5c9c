#pragma once
// The process's peak resident memory in kB (VmHWM), 0 where /proc does not tell.
#include <fstream>
#include <string>

inline long peakRssKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}
