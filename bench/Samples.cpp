/*
 * Keeps times in seconds and converts only the median to microseconds.
 */
#include "bench/Samples.h"

#include <algorithm>

void Samples::Add(double seconds) { m_seconds.push_back(seconds); }

double Samples::MedianMicroseconds() const
{
    if (m_seconds.empty())
        return 0;
    std::vector<double> sorted = m_seconds;
    // An even count takes the upper middle: of four times, index 2, the third smallest.
    const auto middle = sorted.begin() + static_cast<long>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    return *middle * 1e6;
}
