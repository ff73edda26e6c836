#include "platform_backend.h"

#include "linux_hid_backend.h"
#include "virtual_link_backend.h"

namespace vepe {

HidBackendFactory hidBackendFactory(const QString &virtualLinkSocket)
{
    if (!virtualLinkSocket.isEmpty())
        return [virtualLinkSocket] { return std::make_unique<VirtualLinkBackend>(virtualLinkSocket); };
    return [] { return std::make_unique<LinuxHidBackend>(); };
}

} // namespace vepe
