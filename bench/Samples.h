#pragma once

#include <chrono>
#include <vector>

// Times taken one per iteration; a median is what a noisy machine can compare.
class Samples {
public:
    void Add(double seconds);
    double MedianMicroseconds() const;

private:
    std::vector<double> m_seconds;
};

// The seconds one step takes.
template <class Step>
double SecondsOf(Step step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
