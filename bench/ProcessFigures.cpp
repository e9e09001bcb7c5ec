/*
 * Reads both figures afresh from Linux's /proc on each call; a source that cannot be opened gives
 * 0.
 */
#include "bench/ProcessFigures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::size_t OpenDescriptors()
{
    std::size_t count = 0;
    std::error_code error;
    // The error_code forms end the loop on failure instead of throwing.
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        ++count;
    }
    // Less the one the listing itself holds open.
    return count > 0 ? count - 1 : 0;
}

double ResidentMiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            // Skips the six-character label; strtod passes over blanks and stops at the unit, so
            // 2048 kB gives 2.0.
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
        }
    }
    return 0.0;
}

}  // namespace

ProcessFigures CurrentProcessFigures() { return ProcessFigures{OpenDescriptors(), ResidentMiB()}; }
