/*
 * Scales each sample on arrival and holds it in a fixed array; once that is full, add() replays it
 * as one list of point and clear events. The factors thus act per sample, while the axis maximum
 * given with the last sample governs the whole batch. Step counts outlive a batch, so traces
 * continue across batches.
 */
#include "charts/internal_values/regulator_feed.h"

#include "base/numeric.h"

#include <algorithm>
#include <limits>

namespace vepe {

namespace {

std::int32_t scaled(std::int32_t term, double factor)
{
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    // 1000 times a large term leaves the 32-bit range: hold it at the edge.
    const double product = std::clamp(static_cast<double>(term) * factor, lowest, highest);
    // The clamp has to precede this cast: converting a double outside the 32-bit range is
    // undefined.
    return static_cast<std::int32_t>(roundHalfEven(product));
}

double stepsToX(int steps)
{
    return steps / 100.0; // kRegulatorStepX, exact to the last digit
}

} // namespace

std::array<std::int32_t, kRegulatorSeriesCount> scaledSample(const TRegInternals &sample,
                                                             const RegulatorFactors &factors)
{
    return {sample.IntegralSum, scaled(sample.PPart, factors.p), scaled(sample.DPart, factors.d),
            scaled(sample.IPart, factors.i), scaled(sample.Output, factors.ret)};
}

double RegulatorFeed::x(int series) const
{
    return stepsToX(m_steps.at(static_cast<std::size_t>(series)));
}

std::optional<RegulatorBatch> RegulatorFeed::add(const TRegInternals &sample, const RegulatorFactors &factors,
                                                 double bottomMaximum)
{
    m_samples[static_cast<std::size_t>(m_stored)] = scaledSample(sample, factors);
    if (++m_stored < kRegulatorBatchSamples)
        return std::nullopt;
    m_stored = 0;

    RegulatorBatch batch;
    // Room for the worst case, a point and a clear for every value: 11 * 5 * 2 = 110 events.
    batch.reserve(kRegulatorBatchSamples * kRegulatorSeriesCount * 2);
    for (const auto &values : m_samples) {
        for (int series = 0; series < kRegulatorSeriesCount; ++series)
            batch.push_back({RegulatorEvent::Kind::Point, series, x(series), values[static_cast<std::size_t>(series)]});
        for (int series = 0; series < kRegulatorSeriesCount; ++series) {
            int &steps = m_steps[static_cast<std::size_t>(series)];
            ++steps;
            // With a maximum of 5, the point of step 499 is drawn at 4.99; the count then becomes
            // 500, 5.00 is not below 5, and the clear follows that point.
            if (!(stepsToX(steps) < bottomMaximum)) {
                batch.push_back({RegulatorEvent::Kind::Clear, series, 0.0, 0});
                steps = 0;
            }
        }
    }
    return batch;
}

} // namespace vepe
