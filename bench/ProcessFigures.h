#pragma once

#include <cstddef>

// What the process holds right now: open descriptors and resident memory.
struct ProcessFigures {
    std::size_t descriptors;
    double residentMiB;
};

ProcessFigures CurrentProcessFigures();
