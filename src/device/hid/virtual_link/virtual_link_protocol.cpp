/*
 * Sets which payload sizes each side may send and converts between frames and the byte stream.
 * encodeFrame puts the 3-byte header in front of a payload. On the receiving side, bytes collect
 * in m_buffer and next() takes one frame from its front, so a caller repeats next() until it
 * answers NeedMore and then appends more bytes.
 */
#include "device/hid/virtual_link/virtual_link_protocol.h"

#include "base/numeric.h"
#include "device/hid/hid_backend.h"

namespace vepe::vlink {

namespace {

constexpr int kStatusOnly = 1;

PayloadBounds exactly(int n)
{
    return {n, n};
}

std::optional<PayloadBounds> consoleBounds(MessageType type)
{
    switch (type) {
    case MessageType::Hello: return exactly(4 + 2);
    case MessageType::Enumerate: return exactly(0);
    case MessageType::Open: return exactly(4);
    case MessageType::Close: return exactly(4);
    case MessageType::SetFeature: return exactly(4 + kFeatureReportSize);
    case MessageType::GetFeature: return exactly(4 + 1);
    default: return std::nullopt;
    }
}

std::optional<PayloadBounds> deviceBounds(MessageType type)
{
    switch (type) {
    case MessageType::HelloReply: return exactly(1 + 2);
    // The lower bound admits a refusal, which is the status byte alone. Lengths in between pass
    // here too: an OpenReply of 3 bytes is within 1 to 5 and is left to its parser.
    case MessageType::EnumerateReply: return PayloadBounds{kStatusOnly, kMaxPayload};
    case MessageType::OpenReply: return PayloadBounds{kStatusOnly, 1 + 4};
    case MessageType::CloseReply: return exactly(kStatusOnly);
    case MessageType::SetFeatureReply: return exactly(kStatusOnly);
    case MessageType::GetFeatureReply: return PayloadBounds{kStatusOnly, 1 + kFeatureReportSize};
    case MessageType::Arrived:
    case MessageType::Removed: return PayloadBounds{4 + 1, 4 + 1 + kMaxPathBytes};
    default: return std::nullopt;
    }
}

} // namespace

std::optional<PayloadBounds> payloadBounds(Side from, std::uint8_t type)
{
    const auto t = static_cast<MessageType>(type);
    return from == Side::Console ? consoleBounds(t) : deviceBounds(t);
}

QByteArray encodeFrame(MessageType type, const QByteArray &payload)
{
    QByteArray frame(kHeaderSize, '\0');
    auto *header = reinterpret_cast<std::uint8_t *>(frame.data());
    header[0] = static_cast<std::uint8_t>(type);
    // The length field holds 16 bits. The largest payload allowed is 2 + 32 * (11 + 64) = 2402
    // bytes, so one within bounds is not truncated.
    writeLE16(header + 1, static_cast<std::uint16_t>(payload.size()));
    frame.append(payload);
    return frame;
}

FrameReader::Outcome FrameReader::next(Frame &frame)
{
    if (m_malformed)
        return Outcome::Malformed;
    if (m_buffer.size() < kHeaderSize)
        return Outcome::NeedMore;
    const auto *header = reinterpret_cast<const std::uint8_t *>(m_buffer.constData());
    const int length = readLE16(header + 1);
    const std::optional<PayloadBounds> bounds = payloadBounds(m_from, header[0]);
    if (!bounds || length < bounds->min || length > bounds->max) {
        m_malformed = true;
        m_buffer.clear();
        return Outcome::Malformed;
    }
    // The header stays in the buffer and is read again on the next call. A header of 85 01 00
    // needs 3 + 1 = 4 bytes before the frame is cut.
    if (m_buffer.size() < kHeaderSize + length)
        return Outcome::NeedMore;
    frame.type = static_cast<MessageType>(header[0]);
    frame.payload = m_buffer.mid(kHeaderSize, length);
    m_buffer.remove(0, kHeaderSize + length);
    return Outcome::Frame;
}

void FrameReader::clear()
{
    m_buffer.clear();
    m_malformed = false;
}

QString devicePath(std::uint32_t deviceId)
{
    return QStringLiteral("vlink:%1").arg(deviceId);
}

} // namespace vepe::vlink
