/*
 * Reads getrusage once and sums its two times.
 */
#include "bench/CpuTime.h"

#include <sys/resource.h>

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // 2 s and 500000 us give 2.5.
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}
