#pragma once

// What the console decides about the controller's firmware: whether an
// update is offered after a connection and whether it is critical, and
// whether the firmware takes configuration files.

#include <cstdint>

namespace vepe {

struct FirmwareOffer
{
    bool offered = false;
    // Only the second byte (b of a.b.c.d) counts: the controller's is lower
    // than the image's.
    bool critical = false;
};

FirmwareOffer firmwareOffer(std::uint32_t controllerVersion, std::uint32_t imageVersion);

// Configuration files need firmware 1.3.1.1 or later.
inline constexpr std::uint32_t kLastFirmwareWithoutConfiguration = 0x01030100;
constexpr bool takesConfigurationFiles(std::uint32_t firmwareVersion)
{
    return firmwareVersion > kLastFirmwareWithoutConfiguration;
}

} // namespace vepe
