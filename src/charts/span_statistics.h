#pragma once

// The spread of the rack position over a span of about six seconds of the
// controller's clock, shown to the engineer beside the chart.

#include <cstdint>

namespace vepe {

class SpanStatistics
{
public:
    static constexpr std::uint32_t NoMinimum = 0xFFFFFF;
    static constexpr std::int32_t NoSpan = -1;
    // A span covers its first second and the five after it.
    static constexpr std::int32_t SpanSeconds = 5;

    // Counts one sample into the minimum, the maximum and the spread; the
    // first sample more than five whole seconds after the span began then
    // clears them, and the sample after it begins a new span.
    void add(std::uint32_t valueMv, std::uint32_t timeMs);

    std::uint32_t minimum() const { return m_minimum; }
    std::uint32_t maximum() const { return m_maximum; }
    std::uint32_t spread() const { return m_spread; }
    std::int32_t spanStart() const { return m_spanStart; }

private:
    std::uint32_t m_minimum = NoMinimum;
    std::uint32_t m_maximum = 0;
    std::uint32_t m_spread = 0;
    std::int32_t m_spanStart = NoSpan;
};

} // namespace vepe
