#pragma once

#include <vector>

// Times taken one per iteration; a median is what a noisy machine can compare.
class Samples {
public:
    void Add(double seconds);
    double MedianMicroseconds() const;

private:
    std::vector<double> m_seconds;
};
