#pragma once

// What the firmware does by its millisecond clock rather than on request:
// the automatic rack movement, the measured rack following its setpoint and
// the capture of samples for the live chart.

#include "emulator/controller_state.h"

#include <cstdint>

namespace vepe::emu {

// Runs the clock for ms milliseconds, one millisecond at a time: the
// automatic movement steps, the measured rack follows the setpoint (when
// state.measuredFollowsSetpoint) and, while capture is on, a sample of the
// measured rack is recorded every 10 ms.
void advanceFirmwareClock(ControllerState &state, int ms);

// Starts the automatic movement from W0 (running non-zero) or stops it
// where it is.
void startAutoMovement(ControllerState &state, std::uint8_t running);

// Records a capture sample while capture is on; a full buffer drops its
// oldest sample.
void captureSample(ControllerState &state, std::uint32_t valueMv, std::uint32_t timeMs);

} // namespace vepe::emu
