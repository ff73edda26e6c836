#pragma once

#include "device/private_header.h"

// Payloads of the virtual link messages, byte for byte as in
// docs/virtual-link.md. Every parser checks the whole payload and answers
// nothing when a single byte is out of place; the frame bounds have
// already been checked by the FrameReader.

#include "device/hid/hid_backend.h"
#include "device/hid/virtual_link/virtual_link_protocol.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <optional>

namespace vepe::vlink {

struct DeviceEntry
{
    std::uint32_t id = 0;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t reportLength = 0;
    QByteArray path; // at most kMaxPathBytes
};

struct DeviceEvent
{
    std::uint32_t id = 0;
    QByteArray path;
};

struct HandleReport
{
    std::uint32_t handle = 0;
    FeatureReport report{};
};

struct HandleReportId
{
    std::uint32_t handle = 0;
    std::uint8_t reportId = 0;
};

struct VersionReply
{
    Status status = Status::Ok;
    std::uint16_t version = 0;
};

struct EnumerateReply
{
    Status status = Status::Ok;
    QList<DeviceEntry> devices;
};

struct OpenReply
{
    Status status = Status::Ok;
    std::uint32_t handle = 0;
};

struct ReportReply
{
    Status status = Status::Ok;
    FeatureReport report{};
};

// Console to device.
QByteArray helloPayload(std::uint16_t version);
std::optional<std::uint16_t> parseHello(const QByteArray &payload); // the version asked for
QByteArray idPayload(std::uint32_t id);                             // OPEN, CLOSE
std::optional<std::uint32_t> parseId(const QByteArray &payload);
QByteArray setFeaturePayload(const HandleReport &request);
std::optional<HandleReport> parseSetFeature(const QByteArray &payload);
QByteArray getFeaturePayload(const HandleReportId &request);
std::optional<HandleReportId> parseGetFeature(const QByteArray &payload);

// Device to console. A reply whose status is not Ok is that status byte
// alone, except the HELLO reply which always carries the version.
QByteArray statusPayload(Status status); // CLOSE, SET_FEATURE and every refusal
std::optional<Status> parseStatusReply(const QByteArray &payload);
QByteArray helloReplyPayload(const VersionReply &reply);
std::optional<VersionReply> parseHelloReply(const QByteArray &payload);
// At most kMaxDevices entries, paths cut to kMaxPathBytes.
QByteArray enumerateReplyPayload(const QList<DeviceEntry> &devices);
std::optional<EnumerateReply> parseEnumerateReply(const QByteArray &payload);
QByteArray openReplyPayload(std::uint32_t handle);
std::optional<OpenReply> parseOpenReply(const QByteArray &payload);
QByteArray getFeatureReplyPayload(const FeatureReport &report);
std::optional<ReportReply> parseGetFeatureReply(const QByteArray &payload);
QByteArray eventPayload(const DeviceEvent &event); // ARRIVED, REMOVED
std::optional<DeviceEvent> parseEvent(const QByteArray &payload);

} // namespace vepe::vlink
