#pragma once

// The parameter set of the settings file: one complete copy of the
// controller's tunable parameters, filled by opening a settings document and
// written back to a controller group by group by the parameter transfer.

#include "device/device_records.h"

#include <array>
#include <cstdint>

namespace vepe {

// Proportional, derivative and integral coefficients of the rack regulator.
struct TPidCoefficients
{
    std::int32_t P = 0;
    std::int32_t D = 0;
    std::int32_t I = 0;
};

// Rack calibration range of one pump type, in millivolts.
struct TPositionRange
{
    std::int32_t Min = 0;
    std::int32_t Max = 0;
};

// The largest value of the temperature calibration's 12-bit DAC.
inline constexpr std::int32_t kTempDacLargest = 4095;

// The fields in the order the set has always had. The 16-bit blocks are in
// the order in which 3/31, 3/33 and 3/34 send them.
struct TDeviceParams
{
    TPidCoefficients PidControllInd;  // regulator with the inductive sensor
    std::int32_t TKolibrDac = 0;      // DAC of the temperature calibration, 0 ... 4095
    std::int32_t SinAmp = 0;          // sine amplitude, volts x 10000
    std::int32_t SinOffset = 0;       // sine offset, volts x 10000
    TPidCoefficients PidControllRes;  // regulator with the resistive sensor
    std::int32_t SinSize = 0;         // points per sine period
    TPositionRange RangePosition;     // VE pumps
    TPositionRange RangePositionPE;   // PE pumps
    TProtectionLevels ProtectValue{}; // the ten protection levels
    TRegulatorTable PID_VE{};         // I_KP ... I_Max, R_KP ... R_Max
    TRegulatorTable PID_PE{};
    TLinearisation LineKoiff_VE;      // K, Ky, KxRev, KyRev of the resistive sensor
    TLinearisation LineKoiff_PE;

    friend bool operator==(const TDeviceParams &a, const TDeviceParams &b);
};

static_assert(sizeof(TDeviceParams::ProtectValue) == 10 * sizeof(std::uint16_t));
static_assert(sizeof(TDeviceParams::PID_VE) == 14 * sizeof(std::uint16_t));

// The factory defaults, as the built-in default document holds them.
TDeviceParams defaultDeviceParams();

} // namespace vepe
