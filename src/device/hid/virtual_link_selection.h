#pragma once

// Whether the console talks to a virtual link device instead of the USB
// controller, and on which socket.

#include <QString>

#include <optional>

namespace vepe {

inline constexpr char kVirtualLinkVariable[] = "VEPE_VIRTUAL_LINK";

// The socket path in VEPE_VIRTUAL_LINK; nothing when it is unset or empty.
std::optional<QString> virtualLinkSocketFromEnvironment();

// Where the emulator listens unless told otherwise:
// $XDG_RUNTIME_DIR/vepe-link.sock.
QString defaultVirtualLinkSocket();

} // namespace vepe
