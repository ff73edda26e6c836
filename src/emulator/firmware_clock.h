#pragma once

// What the firmware does by its millisecond clock rather than on request:
// the automatic rack movement, the measured rack following its setpoint, the
// delivery-rack regulator, the capture of samples for the live chart and the
// sampling of the temperature sensor channel.

#include "emulator/controller_state.h"

#include <cstdint>

namespace vepe::emu {

// Runs the clock for ms milliseconds, one millisecond at a time: the
// automatic movement steps, every 10 ms the measured rack follows the
// setpoint (when state.measuredFollowsSetpoint) and the regulator works out
// its internals (state.regInternals) from the rack's error and the
// temperature channel is sampled, and, while capture is on, a sample of the
// measured rack is recorded every 10 ms.
//
// The regulator sees the measured rack with a few millivolts of sensor
// ripple, so its internals keep moving while the rack stands; everything
// follows from the clock alone, so a run repeats exactly:
//   error        = setpoint - sensed rack
//   IntegralSum += error, held within +-regSumLimit x 100
//   PPart        = regP x error
//   DPart        = -regD x (change of the sensed rack since the last period)
//   IPart        = regI x IntegralSum
//   Output       = (PPart + DPart + IPart) / regDivider (1 when it is 0)
// each rounded to the nearest integer and held within 32 bits.
void advanceFirmwareClock(ControllerState &state, int ms);

// Starts the automatic movement from W0 (running non-zero) or stops it
// where it is.
void startAutoMovement(ControllerState &state, std::uint8_t running);

// Takes a sample of the temperature sensor channel into
// state.tempSensorOutput: the channel's line at the current DAC plus the
// next value of its ripple, within 0 ... 3300 mV. The firmware samples every
// 10 ms of its clock and whenever the DAC is written.
void sampleTempSensor(ControllerState &state);

// Records a capture sample while capture is on; a full buffer drops its
// oldest sample.
void captureSample(ControllerState &state, std::uint32_t valueMv, std::uint32_t timeMs);

} // namespace vepe::emu
