/*
 * Decodes a request report on demand: the constructor picks out group and code, and the accessors
 * compute offsets from the start of the data. Callers keep their indices within the report.
 */
#include "device/received_request.h"

#include "base/numeric.h"
#include "device/transport.h"

namespace vepe {

namespace {

constexpr int kDataStart = 4;

} // namespace

// m_group must stay declared before m_code, whose initializer reads it.
ReceivedRequest::ReceivedRequest(const FeatureReport &report)
    : m_report(report),
      m_group(report[2]),
      m_code(m_group == kReadGroup || m_group == kWriteGroup ? report[3] : 0)
{
}

bool ReceivedRequest::marked() const
{
    return m_report[1] == kRequestMarker;
}

std::uint8_t ReceivedRequest::byte(int i) const
{
    return m_report[static_cast<std::size_t>(kDataStart + i)];
}

std::uint16_t ReceivedRequest::word(int i) const
{
    return readLE16(m_report.data() + kDataStart + 2 * i);
}

std::uint32_t ReceivedRequest::dwordAtWord(int i) const
{
    // The index counts words, not double words: i = 1 reads report bytes 6 to 9.
    return readLE32(m_report.data() + kDataStart + 2 * i);
}

void ReceivedRequest::words(std::span<std::uint16_t> out) const
{
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = word(static_cast<int>(i));
}

} // namespace vepe
