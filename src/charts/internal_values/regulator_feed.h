#pragma once

// The feed of the regulator internals into the internal values chart,
// without the chart: the service tools window reads the controller's
// regulator internals (2/45) every 100 ms and hands each sample to add().
// The feed keeps the integral sum as it came and the P, D, I and Ret terms
// multiplied by the scale factors chosen on the chart, eleven samples at a
// time; the eleventh sample releases the batch of all eleven, to be drawn
// in one go.
//
// A tick whose read fails gives the feed nothing: the caller does not call
// add(), so nothing is stored, no X advances and the labels keep what they
// showed.
//
// Every series has its own X position, which steps by 0.01 per sample.
// Once a series' X is no longer below the bottom axis maximum, the series
// is cleared and starts again at X = 0: the chart shows bottomMaximum / 0.01
// samples, and lowering the maximum makes the traces wrap sooner. With a
// maximum of 0 a series is cleared right after every point.

#include "device/device_records.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vepe {

// The five series of the chart, in the order of their data.
enum class RegulatorSeries { IntegralSum, P, D, I, Ret };
inline constexpr int kRegulatorSeriesCount = 5;

// Samples per batch.
inline constexpr int kRegulatorBatchSamples = 11;
// X step per sample, in units of the bottom axis.
inline constexpr double kRegulatorStepX = 0.01;

// The scale factors of the P, D, I and Ret terms (see zoomFactor()).
struct RegulatorFactors
{
    double p = 1.0;
    double d = 1.0;
    double i = 1.0;
    double ret = 1.0;

    bool operator==(const RegulatorFactors &) const = default;
};

// One step of drawing a batch: a point added to a series, or the series
// cleared.
struct RegulatorEvent
{
    enum class Kind { Point, Clear };
    Kind kind = Kind::Point;
    int series = 0;
    double x = 0.0;         // a point's X
    std::int32_t value = 0; // a point's value

    bool operator==(const RegulatorEvent &) const = default;
};

// The events of one batch, to be applied in order.
using RegulatorBatch = std::vector<RegulatorEvent>;

// The values the feed stores for one sample, series by series: the
// integral sum as read, each term times its factor rounded to the nearest
// integer (halves to even) and held within the 32-bit range.
std::array<std::int32_t, kRegulatorSeriesCount> scaledSample(const TRegInternals &sample,
                                                             const RegulatorFactors &factors);

class RegulatorFeed
{
public:
    // Stores one sample. The eleventh stored sample returns the batch of
    // all eleven and empties the store; bottomMaximum is the chart's bottom
    // axis maximum at that moment.
    std::optional<RegulatorBatch> add(const TRegInternals &sample, const RegulatorFactors &factors,
                                      double bottomMaximum);

    // Samples stored towards the next batch, 0 to 10.
    int stored() const { return m_stored; }
    // Where the next point of a series goes.
    double x(int series) const;

private:
    std::array<std::array<std::int32_t, kRegulatorSeriesCount>, kRegulatorBatchSamples> m_samples{};
    int m_stored = 0;
    // The X positions as counts of steps: 0.01 added again and again drifts
    // (500 steps make 4.99999999999994), and the chart would then show one
    // sample more than its width holds.
    std::array<int, kRegulatorSeriesCount> m_steps{};
};

} // namespace vepe
