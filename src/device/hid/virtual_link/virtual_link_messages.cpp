/*
 * Builds and parses the payloads of the virtual link's messages. Each message has a builder that
 * chains PayloadWriter calls and a parser that reads the same fields in the same order with
 * PayloadReader, so the two must be changed together. A parser does not check each read: a failed
 * one is remembered by the reader, and whenComplete() turns it, or any leftover byte, into an
 * empty result at the end. Replies start with a status byte, and most refusals consist of that
 * byte alone.
 */
#include "device/hid/virtual_link/virtual_link_messages.h"

#include "base/numeric.h"

#include <algorithm>
#include <cstring>

namespace vepe::vlink {

namespace {

// Appends fields without padding, integers in little-endian order. Each call returns the writer,
// so a chain reads in the order of the bytes.
class PayloadWriter
{
public:
    PayloadWriter &u8(std::uint8_t v)
    {
        m_bytes.append(static_cast<char>(v));
        return *this;
    }
    PayloadWriter &u16(std::uint16_t v)
    {
        std::uint8_t b[2];
        writeLE16(b, v);
        return raw(b, sizeof b);
    }
    PayloadWriter &u32(std::uint32_t v)
    {
        std::uint8_t b[4];
        writeLE32(b, v);
        return raw(b, sizeof b);
    }
    PayloadWriter &raw(const void *data, qsizetype n)
    {
        m_bytes.append(static_cast<const char *>(data), n);
        return *this;
    }
    PayloadWriter &path(const QByteArray &p)
    {
        // A path is one length byte followed by its bytes: "abc" becomes 03 61 62 63. Longer paths
        // are cut silently, and the limit must fit in the length byte.
        const QByteArray cut = p.left(kMaxPathBytes);
        return u8(static_cast<std::uint8_t>(cut.size())).raw(cut.constData(), cut.size());
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Reads fields in order; any read past the end makes ok() false for good.
class PayloadReader
{
public:
    // Keeps a pointer into the payload, not a copy, so the payload must stay alive and unchanged
    // while the reader is used.
    explicit PayloadReader(const QByteArray &payload)
        : m_data(reinterpret_cast<const std::uint8_t *>(payload.constData())), m_size(payload.size())
    {
    }

    // take() moves the position first, so the field lies just before it: a u16 read at position 1
    // moves it to 3 and reads from 3 - 2 = 1. A failed read gives 0.
    std::uint8_t u8() { return take(1) ? m_data[m_pos - 1] : 0; }
    std::uint16_t u16() { return take(2) ? readLE16(m_data + m_pos - 2) : 0; }
    std::uint32_t u32() { return take(4) ? readLE32(m_data + m_pos - 4) : 0; }
    void raw(void *out, qsizetype n)
    {
        // On a short payload the target is left as it was, so callers must not rely on its content
        // until complete() holds.
        if (take(n))
            std::memcpy(out, m_data + m_pos - n, static_cast<std::size_t>(n));
    }
    QByteArray path()
    {
        const int n = u8();
        // A length above the limit is refused even if the bytes are there, which mirrors the cut
        // made when writing.
        if (n > kMaxPathBytes || !take(n)) {
            m_ok = false;
            return {};
        }
        return QByteArray(reinterpret_cast<const char *>(m_data + m_pos - n), n);
    }
    std::optional<Status> status()
    {
        const std::uint8_t s = u8();
        // Values past the last known status make the payload malformed. A missing byte reads as 0
        // and passes this test, but then complete() is already false.
        if (s > static_cast<std::uint8_t>(Status::VersionMismatch)) {
            m_ok = false;
            return std::nullopt;
        }
        return static_cast<Status>(s);
    }
    qsizetype remaining() const { return m_size - m_pos; }
    // True when every field was there and nothing is left over.
    bool complete() const { return m_ok && m_pos == m_size; }

private:
    bool take(qsizetype n)
    {
        // Comparing with what is left, rather than adding to the position, cannot overflow. After
        // one failure later reads fail too, even if they would fit, so fields are never read out
        // of step.
        if (!m_ok || n > m_size - m_pos) {
            m_ok = false;
            return false;
        }
        m_pos += n;
        return true;
    }

    const std::uint8_t *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

// The last step of the parsers: a value read from a payload that was too short or too long is
// dropped here.
template <typename T>
std::optional<T> whenComplete(const PayloadReader &reader, T value)
{
    return reader.complete() ? std::optional<T>(std::move(value)) : std::nullopt;
}

// A reply that is not Ok is its status byte alone.
template <typename Reply>
std::optional<Reply> refusal(const QByteArray &payload, Status status)
{
    // A refusal with more bytes after the status counts as malformed, not as a refusal.
    if (payload.size() != 1)
        return std::nullopt;
    Reply reply;
    reply.status = status;
    return reply;
}

} // namespace

QByteArray helloPayload(std::uint16_t version)
{
    return PayloadWriter().raw(kHelloMagic, sizeof kHelloMagic).u16(version).bytes();
}

std::optional<std::uint16_t> parseHello(const QByteArray &payload)
{
    PayloadReader reader(payload);
    // Zeroed because a short payload leaves it unwritten, and the comparison below still reads it.
    char magic[sizeof kHelloMagic] = {};
    reader.raw(magic, sizeof magic);
    const std::uint16_t version = reader.u16();
    if (std::memcmp(magic, kHelloMagic, sizeof magic) != 0)
        return std::nullopt;
    return whenComplete(reader, version);
}

QByteArray idPayload(std::uint32_t id)
{
    return PayloadWriter().u32(id).bytes();
}

std::optional<std::uint32_t> parseId(const QByteArray &payload)
{
    PayloadReader reader(payload);
    const std::uint32_t id = reader.u32();
    return whenComplete(reader, id);
}

QByteArray setFeaturePayload(const HandleReport &request)
{
    // The report has a fixed size and therefore no length field; a parser expects exactly 4 +
    // kFeatureReportSize bytes.
    return PayloadWriter().u32(request.handle).raw(request.report.data(), kFeatureReportSize).bytes();
}

std::optional<HandleReport> parseSetFeature(const QByteArray &payload)
{
    PayloadReader reader(payload);
    HandleReport request;
    request.handle = reader.u32();
    reader.raw(request.report.data(), kFeatureReportSize);
    return whenComplete(reader, request);
}

QByteArray getFeaturePayload(const HandleReportId &request)
{
    return PayloadWriter().u32(request.handle).u8(request.reportId).bytes();
}

std::optional<HandleReportId> parseGetFeature(const QByteArray &payload)
{
    PayloadReader reader(payload);
    HandleReportId request;
    request.handle = reader.u32();
    request.reportId = reader.u8();
    return whenComplete(reader, request);
}

QByteArray statusPayload(Status status)
{
    return PayloadWriter().u8(static_cast<std::uint8_t>(status)).bytes();
}

std::optional<Status> parseStatusReply(const QByteArray &payload)
{
    PayloadReader reader(payload);
    const std::optional<Status> status = reader.status();
    // The status alone is not enough: an empty payload also yields a value, and just the
    // completeness check rejects it.
    return reader.complete() ? status : std::nullopt;
}

QByteArray helloReplyPayload(const VersionReply &reply)
{
    // The version is sent whatever the status is, so a refused peer still learns it. This reply
    // therefore does not go through refusal().
    return PayloadWriter().u8(static_cast<std::uint8_t>(reply.status)).u16(reply.version).bytes();
}

std::optional<VersionReply> parseHelloReply(const QByteArray &payload)
{
    PayloadReader reader(payload);
    const std::optional<Status> status = reader.status();
    VersionReply reply;
    reply.status = status.value_or(Status::Failed);
    reply.version = reader.u16();
    return whenComplete(reader, reply);
}

QByteArray enumerateReplyPayload(const QList<DeviceEntry> &devices)
{
    // The same clamped count is written and used for the loop, so the count byte matches the
    // entries that follow. Devices beyond the limit are left out silently.
    const int count = std::min<int>(static_cast<int>(devices.size()), kMaxDevices);
    PayloadWriter writer;
    writer.u8(static_cast<std::uint8_t>(Status::Ok)).u8(static_cast<std::uint8_t>(count));
    for (int i = 0; i < count; ++i) {
        const DeviceEntry &d = devices[i];
        writer.u32(d.id).u16(d.vendorId).u16(d.productId).u16(d.reportLength).path(d.path);
    }
    return writer.bytes();
}

std::optional<EnumerateReply> parseEnumerateReply(const QByteArray &payload)
{
    PayloadReader reader(payload);
    const std::optional<Status> status = reader.status();
    if (!status)
        return std::nullopt;
    // Tested before the count is read, because a refusal has no count.
    if (*status != Status::Ok)
        return refusal<EnumerateReply>(payload, *status);
    EnumerateReply reply;
    const int count = reader.u8();
    if (count > kMaxDevices)
        return std::nullopt;
    // Stops as soon as the payload runs out, so a count that is too high does not fill the list
    // with zeroed entries. An entry cut off in the middle is still appended, but the reader has
    // failed by then.
    for (int i = 0; i < count && reader.remaining() > 0; ++i) {
        DeviceEntry d;
        d.id = reader.u32();
        d.vendorId = reader.u16();
        d.productId = reader.u16();
        d.reportLength = reader.u16();
        d.path = reader.path();
        reply.devices.append(d);
    }
    // With a count of 3 and bytes for two entries the loop ends at two, and the reader alone would
    // call that complete; this comparison catches it.
    if (reply.devices.size() != count)
        return std::nullopt;
    return whenComplete(reader, reply);
}

QByteArray openReplyPayload(std::uint32_t handle)
{
    return PayloadWriter().u8(static_cast<std::uint8_t>(Status::Ok)).u32(handle).bytes();
}

std::optional<OpenReply> parseOpenReply(const QByteArray &payload)
{
    PayloadReader reader(payload);
    const std::optional<Status> status = reader.status();
    if (!status)
        return std::nullopt;
    // A refused open carries no handle, so the reply goes back with the status and no handle read.
    if (*status != Status::Ok)
        return refusal<OpenReply>(payload, *status);
    OpenReply reply;
    reply.handle = reader.u32();
    return whenComplete(reader, reply);
}

QByteArray getFeatureReplyPayload(const FeatureReport &report)
{
    return PayloadWriter().u8(static_cast<std::uint8_t>(Status::Ok)).raw(report.data(), kFeatureReportSize).bytes();
}

std::optional<ReportReply> parseGetFeatureReply(const QByteArray &payload)
{
    PayloadReader reader(payload);
    const std::optional<Status> status = reader.status();
    if (!status)
        return std::nullopt;
    if (*status != Status::Ok)
        return refusal<ReportReply>(payload, *status);
    ReportReply reply;
    // The report is read in place at its full fixed size; a shorter one makes the whole reply
    // invalid rather than partly filled.
    reader.raw(reply.report.data(), kFeatureReportSize);
    return whenComplete(reader, reply);
}

QByteArray eventPayload(const DeviceEvent &event)
{
    // The message holds no word on arrival or removal; whoever sends or receives it must tell that
    // by other means than the payload.
    return PayloadWriter().u32(event.id).path(event.path).bytes();
}

std::optional<DeviceEvent> parseEvent(const QByteArray &payload)
{
    PayloadReader reader(payload);
    DeviceEvent event;
    event.id = reader.u32();
    event.path = reader.path();
    return whenComplete(reader, event);
}

} // namespace vepe::vlink
