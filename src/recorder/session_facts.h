#pragma once

// The facts a session file keeps about the console and the controller.

#include "device/device_snapshot.h"
#include "recorder/session_writer.h"

#include <QString>

namespace vepe {

// The controller's identity, versions and serial number as the snapshot
// has them (nothing while no controller is connected).
SessionFacts controllerFacts(const DeviceSnapshot &device);

// Flags as two hex digits a byte: "00 01 00 00 00 00 00".
QString hexBytes(const std::uint8_t *data, std::size_t size);

} // namespace vepe
