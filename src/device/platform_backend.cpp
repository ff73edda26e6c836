#include "device/platform_backend.h"

#include "device/hid/linux/linux_hid_backend.h"
#include "device/hid/virtual_link/virtual_link_backend.h"

namespace vepe {

HidBackendFactory hidBackendFactory(const QString &virtualLinkSocket, LinkRetry retry)
{
    if (!virtualLinkSocket.isEmpty())
        return [virtualLinkSocket, retry] {
            auto backend = std::make_unique<VirtualLinkBackend>(virtualLinkSocket);
            // The emulator may start after the console, restart, or end the
            // link after a fault: the console keeps trying.
            backend->setReconnecting(retry == LinkRetry::Reconnect);
            return backend;
        };
    return [] { return std::make_unique<LinuxHidBackend>(); };
}

} // namespace vepe
