#pragma once

// A request report read as the controller's firmware reads it: byte 1 the
// request marker, byte 2 the group, byte 3 the code, and the request data
// d(i) from byte 4 on, its words and double words little-endian. The demo
// controller and the emulator both take their requests this way.

#include "device/command_catalogue.h"
#include "device/hid/hid_backend.h"

#include <cstdint>
#include <span>

namespace vepe {

// The groups whose commands carry a code: the reads, and the writes and
// actions. Any other group is one command, and the firmware ignores byte 3.
inline constexpr std::uint8_t kReadGroup = cmd::ReadPodMeasured.group;
inline constexpr std::uint8_t kWriteGroup = cmd::WritePodSetpoint.group;

class ReceivedRequest
{
public:
    // Reads the report in place: it must outlive the request.
    explicit ReceivedRequest(const FeatureReport &report);

    // Byte 1 holds the request marker.
    bool marked() const;
    std::uint8_t group() const { return m_group; }
    // 0 in the groups without a code.
    std::uint8_t code() const { return m_code; }

    std::uint8_t byte(int i) const;
    // Bytes d(2i) and d(2i + 1).
    std::uint16_t word(int i) const;
    // Bytes d(2i) to d(2i + 3).
    std::uint32_t dwordAtWord(int i) const;
    // Fills out with the words from word 0 on.
    void words(std::span<std::uint16_t> out) const;

private:
    const FeatureReport &m_report;
    std::uint8_t m_group;
    std::uint8_t m_code;
};

} // namespace vepe
