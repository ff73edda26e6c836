#pragma once

// The controller's bootloader: the commands that open and abandon a
// transfer, the data blocks and the status reads. A firmware transfer runs
// as one job on the controller session, on the device the session has
// open.

#include "device/hid/hid_backend.h"

#include <array>
#include <cstdint>
#include <span>

namespace vepe {

struct CommandDef;

using BootBlock = std::span<const std::uint8_t, 128>;

class BootloaderLink
{
public:
    explicit BootloaderLink(HidHandlePtr handle) : m_handle(std::move(handle)) {}
    // The device the session running on the calling thread has open.
    static BootloaderLink ofSession();
    // That device is still on the bus (asked after a block failed).
    static bool sessionDeviceAttached();

    bool startImage(std::uint32_t size);            // 5
    bool announceBootRewrite();                     // 10
    bool startConfiguration(std::uint32_t size);    // 7
    bool abandonConfiguration(std::uint32_t size);  // 8, d0-d3 still the size
    // Two reports of 64 bytes, without a marker.
    bool writeBlock(BootBlock block);
    // After each configuration block.
    bool readConfigStatus(std::array<std::uint8_t, 2> &status);
    // After a bootloader rewrite: 0xDDBAC0FF while it is not ready.
    bool readStatus(std::uint32_t &word);
    // The status read and not 0xDDBAC0FF.
    bool readyAfterRewrite();

private:
    bool sendSize(const CommandDef &command, std::uint32_t size);

    HidHandlePtr m_handle;
};

} // namespace vepe
