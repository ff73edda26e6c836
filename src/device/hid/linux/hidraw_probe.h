#pragma once

#include "device/private_header.h"

// Asks a hidraw node itself for its ids and report descriptor, for the
// nodes whose sysfs entries do not tell.

#include "device/hid/linux/hidraw_enumerator.h"

#include <optional>

namespace vepe {

// Nothing when the node cannot be opened or does not answer.
std::optional<HidrawRecord> probeHidrawNode(const QString &devnode);

} // namespace vepe
