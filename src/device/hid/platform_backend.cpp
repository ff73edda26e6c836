/*
 * Picks the HID backend by whether a socket path was given; the returned factory owns a copy of
 * the path and builds a new backend per call.
 */
#include "device/hid/platform_backend.h"

#include "device/hid/linux/linux_hid_backend.h"
#include "device/hid/virtual_link/virtual_link_backend.h"

namespace vepe {

HidBackendFactory hidBackendFactory(const QString &virtualLinkSocket)
{
    if (!virtualLinkSocket.isEmpty())
        return [virtualLinkSocket] { return std::make_unique<VirtualLinkBackend>(virtualLinkSocket); };
    return [] { return std::make_unique<LinuxHidBackend>(); };
}

} // namespace vepe
