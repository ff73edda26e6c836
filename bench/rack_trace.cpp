/*
 * Computes a synthetic recording purely from the time, so equal arguments give rackTrace and
 * captureBytes the same samples, one as doubles and the other as packed little-endian bytes.
 */
#include "rack_trace.h"

#include "base/numeric.h"
#include "charts/capture_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vepe::bench {

namespace {

constexpr std::array<double, 6> kLevelsMv{1200, 3600, 2100, 4200, 900, 2800};
constexpr std::uint32_t kStepMs = 4000;
constexpr double kSwingMv = 350;
constexpr double kSwingPeriodS = 7;
constexpr double kRippleMv = 25;
constexpr double kRippleHz = 11;

std::uint32_t sampleTime(std::uint32_t firstMs, int index)
{
    // Unsigned, so a time past the 32-bit range wraps round to zero.
    return firstMs + static_cast<std::uint32_t>(index) * kSamplePeriodMs;
}

} // namespace

std::uint32_t rackPositionMv(std::uint32_t timeMs)
{
    const double t = timeMs * 0.001;
    // At 9000 ms the index is 9000 / 4000 = 2, giving 2100 mV; the six levels repeat every 24 s.
    const double level = kLevelsMv[(timeMs / kStepMs) % kLevelsMv.size()];
    const double swing = kSwingMv * std::sin(2 * std::numbers::pi * t / kSwingPeriodS);
    const double ripple = kRippleMv * std::sin(2 * std::numbers::pi * kRippleHz * t);
    // The lower bound matters at the 900 mV level, where 900 - 350 - 25 would give 525; the
    // highest sum, 4575, stays under the upper one.
    return static_cast<std::uint32_t>(roundHalfEven(std::clamp(level + swing + ripple, 600.0, 4600.0)));
}

RackTrace rackTrace(std::uint32_t firstMs, int count)
{
    RackTrace trace;
    trace.seconds.reserve(count);
    trace.millivolts.reserve(count);
    for (int i = 0; i < count; ++i) {
        const CaptureSample sample{rackPositionMv(sampleTime(firstMs, i)), sampleTime(firstMs, i)};
        trace.seconds.append(sample.seconds());
        trace.millivolts.append(sample.valueMv);
    }
    return trace;
}

QByteArray captureBytes(std::uint32_t firstMs, int count)
{
    QByteArray bytes(count * static_cast<int>(CaptureReader::SampleBytes), '\0');
    auto *at = reinterpret_cast<std::uint8_t *>(bytes.data());
    for (int i = 0; i < count; ++i, at += CaptureReader::SampleBytes) {
        // Value in bytes 0 to 3, time from byte 4.
        writeLE32(at, rackPositionMv(sampleTime(firstMs, i)));
        writeLE32(at + 4, sampleTime(firstMs, i));
    }
    return bytes;
}

} // namespace vepe::bench
