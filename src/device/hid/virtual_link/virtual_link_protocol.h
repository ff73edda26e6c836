#pragma once

#include "device/private_header.h"

// Framing of the virtual link: the byte stream between the console and an
// emulated controller on a Unix stream socket (docs/virtual-link.md).
// Every message is one frame: type (1 byte), payload length (LE16) and the
// payload. The reader refuses a frame as soon as its header shows a type
// the sender may not send or a length outside the bounds of that type, so
// a peer sending garbage never makes the other side wait for, or store,
// more than one bounded frame.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace vepe::vlink {

inline constexpr std::uint16_t kProtocolVersion = 1;
inline constexpr char kHelloMagic[4] = {'V', 'L', 'N', 'K'};

inline constexpr int kHeaderSize = 3;
inline constexpr int kMaxPathBytes = 64;
inline constexpr int kMaxDevices = 32;
// id, vendor id, product id, report length, path length
inline constexpr int kDeviceEntryFixedSize = 4 + 2 + 2 + 2 + 1;
inline constexpr int kMaxPayload = 2 + kMaxDevices * (kDeviceEntryFixedSize + kMaxPathBytes);

enum class MessageType : std::uint8_t {
    // Console to device: requests.
    Hello = 0x01,
    Enumerate = 0x02,
    Open = 0x03,
    Close = 0x04,
    SetFeature = 0x05,
    GetFeature = 0x06,
    // Device to console: one reply per request (request type | 0x80) ...
    HelloReply = 0x81,
    EnumerateReply = 0x82,
    OpenReply = 0x83,
    CloseReply = 0x84,
    SetFeatureReply = 0x85,
    GetFeatureReply = 0x86,
    // ... and events at any time between frames.
    Arrived = 0x41,
    Removed = 0x42,
};

enum class Status : std::uint8_t {
    Ok = 0,
    Failed = 1,          // the device refused the transfer or the open
    NoSuchDevice = 2,    // no present device with that id
    Gone = 3,            // the handle is unknown or its device left since it was opened
    VersionMismatch = 4, // HELLO asked for a version the device does not speak
};

// Who sends a frame: decides which types are valid.
enum class Side { Console, Device };

struct PayloadBounds
{
    int min = 0;
    int max = 0;
};

// Payload bounds of a frame of this type from that side; nothing when that
// side never sends this type.
std::optional<PayloadBounds> payloadBounds(Side from, std::uint8_t type);

constexpr MessageType replyTo(MessageType request)
{
    return static_cast<MessageType>(static_cast<std::uint8_t>(request) | 0x80);
}

constexpr bool isEvent(MessageType type)
{
    return type == MessageType::Arrived || type == MessageType::Removed;
}

struct Frame
{
    MessageType type = MessageType::Hello;
    QByteArray payload;
};

// The payload must fit the bounds of its type.
QByteArray encodeFrame(MessageType type, const QByteArray &payload);

// Cuts a byte stream into frames. Once a header is malformed the reader
// stays malformed: the stream cannot be resynchronised.
class FrameReader
{
public:
    enum class Outcome { Frame, NeedMore, Malformed };

    explicit FrameReader(Side from) : m_from(from) {}

    void append(const char *data, qsizetype size) { m_buffer.append(data, size); }
    Outcome next(Frame &frame);
    void clear();

private:
    Side m_from;
    QByteArray m_buffer;
    bool m_malformed = false;
};

// The name under which a device of the link appears to the console.
QString devicePath(std::uint32_t deviceId);

} // namespace vepe::vlink
