/*
 * Asks the controller for its byte count, fetches that many bytes into a fixed buffer and decodes
 * single samples from it on demand.
 */
#include "charts/capture_reader.h"

#include "base/numeric.h"
#include "device/commands.h"

namespace vepe {

int CaptureReader::fetch()
{
    std::uint32_t count = 0;
    if (!ReadCaptureCount(count))
        count = 0;
    m_count = count;
    // The upper bound keeps the fetch within m_buffer. A count of 20 passes and gives two samples,
    // the last four bytes being ignored.
    if (count < SampleBytes || count >= BufferBytes)
        return 0;
    if (!ReadCaptureSamples(count, m_buffer.data()))
        return 0;
    return static_cast<int>(count / SampleBytes);
}

QString CaptureReader::countText() const
{
    return QStringLiteral("%1 (%2)").arg(m_count).arg(m_count / SampleBytes);
}

CaptureSample CaptureReader::sample(int index) const
{
    // There is no range check: index must be below the number the last fetch() returned.
    const std::uint8_t *at = m_buffer.data() + static_cast<std::size_t>(index) * SampleBytes;
    return {readLE32(at), readLE32(at + 4)};
}

} // namespace vepe
