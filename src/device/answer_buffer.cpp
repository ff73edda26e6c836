/*
 * Collects a controller's answer and hands it out in report-sized pieces. The typed adds all go
 * through addBytes, which marks the answer as waiting; takePiece moves the offset on and drops the
 * mark after the last piece.
 */
#include "device/answer_buffer.h"

#include "base/numeric.h"
#include "device/transport.h"

#include <algorithm>
#include <cstring>

namespace vepe {

void AnswerBuffer::clear()
{
    m_bytes.clear();
    m_offset = 0;
    m_pending = false;
}

AnswerBuffer &AnswerBuffer::addBytes(const void *bytes, int length)
{
    m_bytes.append(static_cast<const char *>(bytes), length);
    m_pending = true;
    return *this;
}

AnswerBuffer &AnswerBuffer::addByte(std::uint8_t value)
{
    return addBytes(&value, 1);
}

AnswerBuffer &AnswerBuffer::addWord(std::uint16_t value)
{
    std::uint8_t b[2];
    writeLE16(b, value);
    return addBytes(b, sizeof b);
}

AnswerBuffer &AnswerBuffer::addDword(std::uint32_t value)
{
    std::uint8_t b[4];
    writeLE32(b, value);
    return addBytes(b, sizeof b);
}

AnswerBuffer &AnswerBuffer::addWords(std::span<const std::uint16_t> values)
{
    for (const std::uint16_t value : values)
        addWord(value);
    // An empty span never reaches addBytes, so the mark is set here too.
    m_pending = true;
    return *this;
}

bool AnswerBuffer::takePiece(FeatureReport &report)
{
    if (!m_pending)
        return false;
    report.fill(0);
    // With 100 bytes, the first read copies 64 and leaves the offset at 64; the second copies 36,
    // moves it to 128 and ends the answer.
    const qsizetype n = std::clamp<qsizetype>(m_bytes.size() - m_offset, 0, kAnswerBytesPerReport);
    std::memcpy(report.data() + 1, m_bytes.constData() + m_offset, static_cast<std::size_t>(n));
    m_offset += kAnswerBytesPerReport;
    if (m_offset >= m_bytes.size())
        m_pending = false;
    return true;
}

} // namespace vepe
