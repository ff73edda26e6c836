#pragma once

// Timing of two variants of the same work. Each round times a fixed number
// of cycles of both variants, the one that goes first alternating from
// round to round, so that a drift of the machine hits both alike; the
// figure of a variant is its median over the rounds, and their ratio is
// the median of the ratios within each round.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <utility>
#include <vector>

namespace vepe::bench {

using Clock = std::chrono::steady_clock;

// Microseconds per call of cycle, averaged over n calls.
template <class Cycle>
double microsecondsPerCycle(Cycle &cycle, long n)
{
    const Clock::time_point start = Clock::now();
    for (long i = 0; i < n; ++i)
        cycle();
    const std::chrono::duration<double, std::micro> elapsed = Clock::now() - start;
    return elapsed.count() / static_cast<double>(n);
}

// How many calls of cycle take about target (the calls made to find out
// also warm the caches up).
template <class Cycle>
long cyclesLasting(Cycle &cycle, std::chrono::milliseconds target)
{
    long n = 1000;
    double perCycle = microsecondsPerCycle(cycle, n);
    while (perCycle * static_cast<double>(n) < 20'000.0) {
        n *= 4;
        perCycle = microsecondsPerCycle(cycle, n);
    }
    const std::chrono::duration<double, std::micro> wanted = target;
    return std::max(1L, static_cast<long>(wanted.count() / perCycle));
}

inline double median(std::vector<double> values)
{
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

struct Comparison
{
    double first = 0;  // median microseconds per cycle of variant a
    double second = 0; // median microseconds per cycle of variant b
    double ratio = 0;  // median over the rounds of a / b (both timed back to back)
};

template <class A, class B>
Comparison compareInterleaved(A &a, B &b, int rounds, long cyclesPerRound)
{
    std::vector<double> timesA;
    std::vector<double> timesB;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            timesA.push_back(microsecondsPerCycle(a, cyclesPerRound));
            timesB.push_back(microsecondsPerCycle(b, cyclesPerRound));
        } else {
            timesB.push_back(microsecondsPerCycle(b, cyclesPerRound));
            timesA.push_back(microsecondsPerCycle(a, cyclesPerRound));
        }
        ratios.push_back(timesA.back() / timesB.back());
    }
    return {median(std::move(timesA)), median(std::move(timesB)), median(std::move(ratios))};
}

} // namespace vepe::bench
