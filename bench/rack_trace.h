#pragma once

// A plausible recording of the delivery rack for the chart benchmarks: a
// level that steps every four seconds between 600 and 4600 mV, a slow swing
// around it and a little ripple, sampled every 10 ms as the controller does.

#include <QByteArray>
#include <QVector>

#include <cstdint>

namespace vepe::bench {

inline constexpr std::uint32_t kSamplePeriodMs = 10;

// The rack position at timeMs of the controller's clock, in mV.
std::uint32_t rackPositionMv(std::uint32_t timeMs);

// count samples from firstMs on, as the chart holds them.
struct RackTrace
{
    QVector<double> seconds;
    QVector<double> millivolts;
};
RackTrace rackTrace(std::uint32_t firstMs, int count);

// The same samples as the controller hands them out: value and time, LE32.
QByteArray captureBytes(std::uint32_t firstMs, int count);

} // namespace vepe::bench
