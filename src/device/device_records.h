#pragma once

// Fixed-layout blocks that commands carry, with their little-endian
// encodings. Both the console and the emulator use these.

#include <array>
#include <cstdint>

namespace vepe {

// 2/17: 60 bytes of control values.
struct TControlValue
{
    static constexpr int kSize = 60;

    std::uint16_t tConstCurrent = 0;
    std::uint16_t tPodCurrent = 0;
    std::uint16_t tPodVoltage = 0;
    std::uint16_t tRangeRegulator = 0;
    std::uint16_t tConstProtect = 0;
    std::uint16_t tValuePwmPod = 0;
    std::uint16_t tValueLineVoltage = 0;
    std::uint16_t tValueUstVoltage = 0;
    std::uint16_t tVarMax = 0;
    std::uint16_t tVarMin = 0;
    std::uint16_t tConstMax = 0;
    std::uint16_t tConstMin = 0;
    std::uint32_t tKDiv_CV = 0;
    std::array<std::uint16_t, 4> tVarResSin{};
    std::uint32_t tVarAmplitude = 0;
    std::uint32_t tConstAmplitude = 0;
    std::array<std::uint16_t, 6> tPoint{};
    std::uint32_t tFSinAdc = 0;

    static TControlValue fromBytes(const std::uint8_t *bytes);
    void toBytes(std::uint8_t *bytes) const;
};

// 2/21 and 3/16: the automatic rack movement. W0 and W1 bound it, W3 is
// its step and W2 the step period in milliseconds.
struct TAutoBlock
{
    std::uint16_t W0 = 0;
    std::uint16_t W1 = 0;
    std::uint16_t W2 = 0;
    std::uint16_t W3 = 0;
};

// 2/33 and 3/32: rack position range of one pump type.
struct TRackRange
{
    std::uint16_t Min = 0;
    std::uint16_t Max = 0;
};

// 2/49 and 3/24: linearisation coefficients of one pump type.
struct TLinearisation
{
    std::int32_t K = 0;
    std::int32_t Ky = 0;
    std::int32_t KxRev = 0;
    std::int32_t KyRev = 0;
};

// 2/45: regulator internals.
struct TRegInternals
{
    std::int32_t IntegralSum = 0;
    std::int32_t PPart = 0;
    std::int32_t DPart = 0;
    std::int32_t IPart = 0;
    std::int32_t Output = 0;
};

// 2/63: model (1 VE, 2 VE-PE, 4 PE, 8 ZEXEL) and brand.
struct TDeviceModel
{
    std::uint8_t Model = 0;
    std::uint8_t Brand = 0;
    std::uint8_t Unused = 0;
};

// 2/65 and 3/68: resistive pump calibration range.
struct TResCalibrationRange
{
    std::uint16_t Min = 0;
    std::uint16_t Max = 0;
};

// 2/18: the parameter block, in the order of the answer.
struct TParameterBlock
{
    std::uint16_t P = 0, D = 0, I = 0; // regulator with the inductive sensor
    std::uint16_t TempDac = 0;
    std::int32_t SineAmplitude = 0; // volts x 10000
    std::int32_t SineOffset = 0;
    std::uint16_t ResP = 0, ResD = 0, ResI = 0; // regulator with the resistive sensor
    std::uint16_t SineSize = 0;
};

using TProtectionLevels = std::array<std::uint16_t, 10>; // 2/32, 3/31
// 2/22: one byte per protection, not 0 when that protection has tripped.
using TProtectionFlags = std::array<std::uint8_t, 7>;
using TRegulatorTable = std::array<std::uint16_t, 14>;   // 2/43, 2/44, 3/33, 3/34

enum PumpType : std::uint8_t { PumpVE = 1, PumpPE = 2, PumpZEXEL = 3 };

} // namespace vepe
