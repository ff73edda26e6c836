// The virtual link as the console reads it: the byte stream from an
// emulator cut into frames and every frame's payload parsed as its type
// says. The first byte of an input decides how the stream arrives (in
// pieces of 1 to 64 bytes), the rest is the stream.
//
// Properties: the frames read are exactly the bytes that arrived, framed
// again by encodeFrame; a payload that parses is what the encoder makes of
// the parsed message, byte for byte; once malformed the reader stays so.

#include "device/hid/virtual_link/virtual_link_messages.h"
#include "device/hid/virtual_link/virtual_link_protocol.h"
#include "fuzz_support.h"

#include <algorithm>

using namespace vepe;
using namespace vepe::vlink;

namespace {

// A refusal is the status byte alone; parsers hand it on as the status.
bool isRefusal(const QByteArray &payload, Status status)
{
    return status != Status::Ok && payload == statusPayload(status);
}

void checkPayload(MessageType type, const QByteArray &payload)
{
    switch (type) {
    case MessageType::HelloReply:
        if (const auto reply = parseHelloReply(payload))
            VEPE_FUZZ_CHECK(helloReplyPayload(*reply) == payload);
        break;
    case MessageType::EnumerateReply:
        if (const auto reply = parseEnumerateReply(payload)) {
            VEPE_FUZZ_CHECK(reply->devices.size() <= kMaxDevices);
            for (const DeviceEntry &d : reply->devices)
                VEPE_FUZZ_CHECK(d.path.size() <= kMaxPathBytes);
            VEPE_FUZZ_CHECK(reply->status == Status::Ok ? enumerateReplyPayload(reply->devices) == payload
                                                        : isRefusal(payload, reply->status) && reply->devices.isEmpty());
        }
        break;
    case MessageType::OpenReply:
        if (const auto reply = parseOpenReply(payload))
            VEPE_FUZZ_CHECK(reply->status == Status::Ok ? openReplyPayload(reply->handle) == payload
                                                        : isRefusal(payload, reply->status));
        break;
    case MessageType::CloseReply:
    case MessageType::SetFeatureReply:
        if (const auto status = parseStatusReply(payload))
            VEPE_FUZZ_CHECK(statusPayload(*status) == payload);
        break;
    case MessageType::GetFeatureReply:
        if (const auto reply = parseGetFeatureReply(payload))
            VEPE_FUZZ_CHECK(reply->status == Status::Ok ? getFeatureReplyPayload(reply->report) == payload
                                                        : isRefusal(payload, reply->status));
        break;
    case MessageType::Arrived:
    case MessageType::Removed:
        if (const auto event = parseEvent(payload)) {
            VEPE_FUZZ_CHECK(event->path.size() <= kMaxPathBytes);
            VEPE_FUZZ_CHECK(eventPayload(*event) == payload);
        }
        break;
    default:
        // The reader hands on only what a device may send.
        VEPE_FUZZ_CHECK(false);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype piece = 1 + data[0] % 64;
    const QByteArray stream = fuzz::bytesOf(data + 1, size - 1);

    FrameReader reader(Side::Device);
    QByteArray framed; // the frames read so far, framed again
    bool malformed = false;
    for (qsizetype at = 0; at < stream.size() && !malformed; at += piece) {
        const QByteArray arrived = stream.mid(at, piece);
        reader.append(arrived.constData(), arrived.size());
        for (;;) {
            Frame frame;
            const FrameReader::Outcome outcome = reader.next(frame);
            if (outcome == FrameReader::Outcome::NeedMore)
                break;
            if (outcome == FrameReader::Outcome::Malformed) {
                malformed = true;
                break;
            }
            const std::optional<PayloadBounds> bounds = payloadBounds(Side::Device, static_cast<std::uint8_t>(frame.type));
            VEPE_FUZZ_CHECK(bounds && frame.payload.size() >= bounds->min && frame.payload.size() <= bounds->max);
            framed += encodeFrame(frame.type, frame.payload);
            checkPayload(frame.type, frame.payload);
        }
    }
    VEPE_FUZZ_CHECK(stream.startsWith(framed));
    if (malformed) {
        Frame frame;
        reader.append(stream.constData(), std::min<qsizetype>(stream.size(), 8));
        VEPE_FUZZ_CHECK(reader.next(frame) == FrameReader::Outcome::Malformed);
    }
    return 0;
}
