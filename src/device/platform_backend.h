#pragma once

// Which HID access layer the console binds: the virtual link to an
// emulator process when a socket is named, otherwise the kernel's hidraw.

#include "device/hid/hid_backend.h"

#include <QString>

namespace vepe {

// What the virtual link does when nobody answers on its socket, or the
// link ends: the console keeps trying; a program that runs one command
// finds no controller there.
enum class LinkRetry { Reconnect, GiveUp };

HidBackendFactory hidBackendFactory(const QString &virtualLinkSocket, LinkRetry retry = LinkRetry::Reconnect);

} // namespace vepe
