#pragma once

// The controller's automatic rack movement: the block it keeps (W0 and W1
// bound the movement, W3 is the step in mV and W2 the step period in ms)
// and the step period that makes one movement last a given time.

#include "device/device_records.h"

#include <cstdint>
#include <optional>

namespace vepe {

// The step period for a movement from W0 to W1 and back in seconds:
// seconds x W3 / (|W1 - W0| x 2) x 1000 ms, truncated and held within the
// 16 bits the controller takes. None when W0 and W1 are equal: there is no
// movement to time.
std::optional<std::uint16_t> movementStepPeriod(int seconds, const TAutoBlock &block);

} // namespace vepe
