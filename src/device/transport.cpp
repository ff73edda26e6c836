/*
 * The request senders lay out one report and the block writers cut longer data into several; both
 * go out through setFeature, and answers come back through getFeature. Those two mark the transfer
 * in the shared DeviceContext's watch and then trace its result. An empty handle makes the
 * single-request senders return false, while the block and answer functions return true without a
 * transfer. BindHidLibrary and ReleaseHidLibrary replace and drop the backend held in the same
 * context.
 */
#include "device/transport.h"

#include "device/device_state.h"
#include "device/trace.h"

#include <algorithm>
#include <cstring>

namespace vepe {

namespace {

inline FeatureReport requestHeader(const TDeviceRequest &request)
{
    FeatureReport report{};
    report[1] = kRequestMarker;
    report[2] = request.Group;
    report[3] = static_cast<std::uint8_t>(request.Code & 0xFF);
    return report;
}

// Transfers run on the session's own thread and wait for the device's own
// time-out; the watch lets the session's owner see a slow answer.
inline bool setFeature(DeviceContext &ctx, const HidHandlePtr &handle, const FeatureReport &report)
{
    bool ok = false;
    {
        // The inner scope ends the watch before the trace is written, so time spent logging does
        // not count as waiting for the device.
        const WatchedTransfer watched(ctx.watch);
        ok = handle->setFeature(report);
    }
    traceReport("set", report, ok);
    return ok;
}

inline bool getFeature(DeviceContext &ctx, const HidHandlePtr &handle, FeatureReport &report)
{
    bool ok = false;
    {
        const WatchedTransfer watched(ctx.watch);
        ok = handle->getFeature(report);
    }
    traceReport("get", report, ok);
    return ok;
}

inline bool sendRequest(const HidHandlePtr &handle, const FeatureReport &report)
{
    if (!handle)
        return false;
    return setFeature(deviceContext(), handle, report);
}

// Sends the block in reports that each start with the same header and carry
// the next bytes from dataStart on; stops at the first refused report.
bool writeBlocks(const HidHandlePtr &handle, const FeatureReport &header, int dataStart,
                 const std::uint8_t *data, std::uint32_t length)
{
    DeviceContext &ctx = deviceContext();
    // Raw blocks start at byte 1 and carry 64 bytes a report, framed ones start at byte 4 and
    // carry 61.
    const std::uint32_t perReport = kFeatureReportSize - dataStart;
    for (std::uint32_t offset = 0; offset < length;) {
        const std::uint32_t n = std::min(length - offset, perReport);
        // Copying the header anew clears what the previous round left behind it. A framed block of
        // 100 bytes goes out as 61 and 39, and the last 22 bytes of the second report are zero.
        FeatureReport report = header;
        std::memcpy(report.data() + dataStart, data + offset, n);
        if (!setFeature(ctx, handle, report))
            return false;
        offset += n;
    }
    return true;
}

inline FeatureReport shortReport(const TDeviceRequest &request)
{
    FeatureReport report = requestHeader(request);
    // Only the low bytes of the first eight words are sent, in bytes 4 to 11; the rest of the
    // report stays zero.
    for (int i = 0; i < 8; ++i)
        report[4 + i] = static_cast<std::uint8_t>(request.Data[i] & 0xFF);
    return report;
}

} // namespace

FeatureReport buildShortReport(const TDeviceRequest &request)
{
    return shortReport(request);
}

FeatureReport buildLongReport(const TDeviceRequest &request)
{
    FeatureReport report = requestHeader(request);
    // Each word goes low byte first, so 0x1234 is sent as 0x34, 0x12. The 30 words fill bytes 4 to
    // 63 and byte 64 stays zero.
    for (int i = 0; i < 30; ++i) {
        report[4 + 2 * i] = static_cast<std::uint8_t>(request.Data[i] & 0xFF);
        report[5 + 2 * i] = static_cast<std::uint8_t>(request.Data[i] >> 8);
    }
    return report;
}

bool SendShortRequest(const HidHandlePtr &handle, const TDeviceRequest &request)
{
    return sendRequest(handle, shortReport(request));
}

bool SendLongRequest(const HidHandlePtr &handle, const TDeviceRequest &request)
{
    return sendRequest(handle, buildLongReport(request));
}

bool WriteRawBlocks(const HidHandlePtr &handle, const std::uint8_t *data, std::uint32_t length)
{
    if (!handle || length == 0)
        return true;
    return writeBlocks(handle, FeatureReport{}, 1, data, length);
}

bool WriteFramedBlocks(const HidHandlePtr &handle, std::uint8_t group, std::uint8_t code,
                       std::uint32_t length, const std::uint8_t *data)
{
    const DeviceContext &ctx = deviceContext();
    if (!ctx.AppDevice.Present && !ctx.BootDevice.Present)
        return true;
    if (!handle || length == 0)
        return true;
    FeatureReport header{};
    header[1] = kRequestMarker;
    header[2] = group;
    header[3] = code;
    return writeBlocks(handle, header, 4, data, length);
}

bool ReadAnswer(const HidHandlePtr &handle, void *destination, std::uint32_t n)
{
    if (!handle)
        return true;
    DeviceContext &ctx = deviceContext();
    auto *out = static_cast<std::uint8_t *>(destination);
    std::uint32_t offset = 0;
    // A backend fills all 65 bytes of a read (HidHandle::getFeature), so only
    // the report id needs setting before each one.
    FeatureReport report;
    // The test comes last, so even n = 0 reads one report and stores nothing from it. For n = 100
    // the loop stores 64 bytes and then 36, dropping the rest of the second report. When a later
    // read fails, the bytes stored before it stay in the destination.
    do {
        report[0] = 0;
        if (!getFeature(ctx, handle, report))
            return false;
        const std::uint32_t m = std::min<std::uint32_t>(n - offset, kAnswerBytesPerReport);
        if (m > 0)
            std::memcpy(out + offset, report.data() + 1, m);
        offset += m;
    } while (offset < n);
    return true;
}

bool BindHidLibrary()
{
    // The old backend goes before the factory runs, so a failed bind leaves none bound.
    ReleaseHidLibrary();
    DeviceContext &ctx = deviceContext();
    if (!ctx.hidFactory)
        return false;
    std::unique_ptr<HidBackend> backend = ctx.hidFactory();
    if (!backend || !backend->start())
        return false;
    // Stored only after start() succeeded, so HidLibraryBound never reports a backend that failed
    // to start.
    ctx.hid = std::move(backend);
    return true;
}

void ReleaseHidLibrary()
{
    deviceContext().hid.reset();
}

bool HidLibraryBound()
{
    return deviceContext().hid != nullptr;
}

} // namespace vepe
