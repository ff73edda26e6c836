#pragma once

// Timing of variants of the same work. Each round times a number of cycles
// of every variant, the order rotating from round to round, so that a
// drift of the machine hits all alike; the figure of a variant is its
// median over the rounds, and a ratio of two variants is the median of
// their ratios within each round.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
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
// also warm the caches up). The first try makes firstTry calls; take a few
// for cycles of milliseconds.
template <class Cycle>
long cyclesLasting(Cycle &cycle, std::chrono::milliseconds target, long firstTry = 1000)
{
    long n = firstTry;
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

// The median over the rounds of a / b, a and b timed in the same rounds.
inline double medianRatio(const std::vector<double> &a, const std::vector<double> &b)
{
    std::vector<double> ratios;
    for (std::size_t round = 0; round < a.size() && round < b.size(); ++round)
        ratios.push_back(a[round] / b[round]);
    return median(std::move(ratios));
}

// Times every variant for its own number of cycles in each round, the one
// that goes first rotating from round to round. Returns the microseconds
// per cycle of variant i in round r as times[i][r].
template <class... Cycles>
std::array<std::vector<double>, sizeof...(Cycles)>
timeRounds(int rounds, const std::array<long, sizeof...(Cycles)> &cyclesPerRound, Cycles &...variants)
{
    constexpr std::size_t count = sizeof...(Cycles);
    // One call per variant and round goes through std::function; the
    // cycles themselves are called directly.
    const std::array<std::function<double(long)>, count> timers{
        std::function<double(long)>([&variants](long n) { return microsecondsPerCycle(variants, n); })...};
    std::array<std::vector<double>, count> times;
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = (k + static_cast<std::size_t>(round)) % count;
            times[i].push_back(timers[i](cyclesPerRound[i]));
        }
    }
    return times;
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
    const auto times = timeRounds(rounds, {cyclesPerRound, cyclesPerRound}, a, b);
    return {median(times[0]), median(times[1]), medianRatio(times[0], times[1])};
}

// The median microseconds of n calls of cycle, each timed alone; prepare
// runs before every call, outside the timing.
template <class Prepare, class Cycle>
double medianMicroseconds(Prepare &prepare, Cycle &cycle, long n)
{
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) {
        prepare();
        const Clock::time_point start = Clock::now();
        cycle();
        const std::chrono::duration<double, std::micro> elapsed = Clock::now() - start;
        times.push_back(elapsed.count());
    }
    return median(std::move(times));
}

} // namespace vepe::bench
