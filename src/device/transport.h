#pragma once

// Turns requests into 65-byte feature reports and feature reports back
// into answer bytes. Nothing here knows what a command means.

#include "device/hid/hid_backend.h"

#include <array>
#include <cstdint>

namespace vepe {

inline constexpr std::uint8_t kRequestMarker = 0x55;
inline constexpr int kAnswerBytesPerReport = 64;

// Callers build it on the stack; every field they do not set stays zero.
struct TDeviceRequest
{
    std::uint8_t Group = 0;
    std::uint16_t Code = 0; // only the low byte is sent
    std::array<std::uint16_t, 30> Data{};
};

// Report layouts, exposed for the tests and the trace.
FeatureReport buildShortReport(const TDeviceRequest &request);
FeatureReport buildLongReport(const TDeviceRequest &request);

// true when the report was handed on.
bool SendShortRequest(const HidHandlePtr &handle, const TDeviceRequest &request);
bool SendLongRequest(const HidHandlePtr &handle, const TDeviceRequest &request);
// false when writing a report failed; true without sending for the
// invalid handle or an empty block.
bool WriteRawBlocks(const HidHandlePtr &handle, const std::uint8_t *data, std::uint32_t length);
bool WriteFramedBlocks(const HidHandlePtr &handle, std::uint8_t group, std::uint8_t code,
                       std::uint32_t length, const std::uint8_t *data);
// true when n answer bytes were stored; with the invalid handle true at once
// and the destination untouched.
bool ReadAnswer(const HidHandlePtr &handle, void *destination, std::uint32_t n);

// Starts the HID access layer made by deviceContext().hidFactory. When the
// factory makes nothing or the backend cannot start, every transfer fails.
bool BindHidLibrary();
void ReleaseHidLibrary();
bool HidLibraryBound();

} // namespace vepe
