/*
 * Looks up the virtual link's socket path in the environment, and builds a default path by
 * appending a file name to the runtime directory.
 */
#include "device/hid/virtual_link_selection.h"

#include <QStandardPaths>

namespace vepe {

std::optional<QString> virtualLinkSocketFromEnvironment()
{
    const QString path = qEnvironmentVariable(kVirtualLinkVariable);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

QString defaultVirtualLinkSocket()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/vepe-link.sock");
}

} // namespace vepe
