/*
 * Compares two packed versions and decides whether the newer image is offered, and how urgently.
 */
#include "update/firmware/firmware_offer.h"

namespace vepe {

FirmwareOffer firmwareOffer(std::uint32_t controllerVersion, std::uint32_t imageVersion)
{
    FirmwareOffer offer;
    if (controllerVersion >= imageVersion)
        return offer;
    offer.offered = true;
    const auto secondByte = [](std::uint32_t version) { return (version >> 16) & 0xFF; };
    offer.critical = secondByte(controllerVersion) < secondByte(imageVersion);
    return offer;
}

} // namespace vepe
