/*
 * Widens the minimum and maximum with each sample; in a span begun at second 10, a sample at
 * second 16 resets all four fields.
 */
#include "charts/span_statistics.h"

namespace vepe {

void SpanStatistics::add(std::uint32_t valueMv, std::uint32_t timeMs)
{
    if (valueMv < m_minimum)
        m_minimum = valueMv;
    if (valueMv > m_maximum)
        m_maximum = valueMv;
    m_spread = m_maximum - m_minimum;

    const auto second = static_cast<std::int32_t>(timeMs / 1000);
    if (m_spanStart == NoSpan)
        m_spanStart = second;
    if (second - m_spanStart > SpanSeconds)
        *this = SpanStatistics();
}

} // namespace vepe
