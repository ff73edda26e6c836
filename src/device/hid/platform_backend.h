#pragma once

// Which HID access layer the console binds: the virtual link to an
// emulator process when a socket is named, otherwise the kernel's hidraw.

#include "device/hid/hid_backend.h"

#include <QString>

namespace vepe {

HidBackendFactory hidBackendFactory(const QString &virtualLinkSocket);

} // namespace vepe
