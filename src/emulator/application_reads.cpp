/*
 * Answers the application's read commands from the emulated controller state. The handler switches
 * on the command code and appends the matching fields to the answer buffer, so the order of the
 * add calls is the byte layout the console receives. Most values are copied straight from the
 * state, while the control values are completed on a copy first. Two commands also change the
 * state: restoring the defaults and fetching the capture. An unknown code adds nothing.
 */
#include "emulator/command_handlers.h"

#include "base/numeric.h"
#include "device/command_catalogue.h"
#include "device/received_request.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace vepe::emu {

namespace {

// Signed values go out as their two's complement, little-endian.
void addSignedDwords(AnswerBuffer &answer, std::initializer_list<std::int32_t> values)
{
    // The conversion to unsigned keeps the bit pattern, so -1 goes out as FF FF FF FF.
    for (const std::int32_t value : values)
        answer.addDword(static_cast<std::uint32_t>(value));
}

// The rack sensor: its VAR/CONST ratio grows along a straight line with
// the rack position, 0.6 at 700 mV and 1.8 at 4700 mV, with a slight
// ripple over the firmware's clock (none at clock 0).
constexpr double kSensorRatioAtZeroMv = 0.39;
// The slope follows from the two points above: (1.8 - 0.6) / (4700 - 700) = 0.0003 per mV. Going
// back 700 mV from 0.6 takes off 0.21 and leaves 0.39 at zero.
constexpr double kSensorRatioPerMv = 0.0003;
constexpr double kSensorRatioRipple = 0.0005;
constexpr std::uint32_t kSensorRipplePeriodMs = 290;
constexpr double kRatioScale = 100000.0; // 2/17 carries the ratio x 100000

// Returns the ratio in the scale of 2/17. At clock 0, 700 mV gives 0.39 + 0.21 = 0.6, so 60000,
// and 4700 mV gives 180000. The ripple moves the result by at most 50 either way.
std::uint32_t sensorRatio(std::uint16_t rackMv, std::uint32_t clockMs)
{
    // The remainder keeps the phase within one turn, so the ripple repeats every 290 ms: clocks 0
    // and 290 both give phase 0.
    const double phase = 2.0 * std::numbers::pi * (clockMs % kSensorRipplePeriodMs) / kSensorRipplePeriodMs;
    const double ratio = kSensorRatioAtZeroMv + kSensorRatioPerMv * rackMv + kSensorRatioRipple * std::sin(phase);
    // Rounded before the cast, which alone would cut a product such as 59999.999 down to 59999.
    return static_cast<std::uint32_t>(roundHalfEven(ratio * kRatioScale));
}

// 2/17 as the firmware works it out when asked: the rack position and the
// sensor's ratio follow the measured rack. Either field that a test filled
// in by hand (not 0) goes out as it is.
TControlValue controlValues(const ControllerState &s)
{
    // Works on a copy, so the computed values never reach the state. Writing them back would make
    // them look like values filled in by hand and freeze them at the first read.
    TControlValue values = s.controlValues;
    if (values.tValueLineVoltage == 0)
        values.tValueLineVoltage = s.podMeasured;
    // Zero can mark an unset ratio because sensorRatio does not return it: even at 0 mV and the
    // lowest ripple the result is 38950.
    if (values.tKDiv_CV == 0)
        values.tKDiv_CV = sensorRatio(s.podMeasured, s.clockMs);
    return values;
}

// 2/31: the regulator, the protection levels and the tables by pump type
// go back to what the firmware starts with.
void restoreDefaults(ControllerState &s)
{
    // A freshly constructed state supplies the values, so the initialisers of ControllerState
    // remain the one place where defaults are set. Fields not copied below, among them the
    // setpoints, the sine settings, regTableVE and regTablePE, keep their current values.
    const ControllerState defaults;
    ++s.defaultsRestored;
    s.regP = defaults.regP;
    s.regD = defaults.regD;
    s.regI = defaults.regI;
    s.resRegP = defaults.resRegP;
    s.resRegD = defaults.resRegD;
    s.resRegI = defaults.resRegI;
    s.regDivider = defaults.regDivider;
    s.regSumLimit = defaults.regSumLimit;
    s.regNeutralZone = defaults.regNeutralZone;
    s.regSetpointMax = defaults.regSetpointMax;
    s.tempDac = defaults.tempDac;
    s.protectionLevels = defaults.protectionLevels;
    s.rackRanges = defaults.rackRanges;
    s.linearisation = defaults.linearisation;
}

} // namespace

void handleApplicationRead(CommandContext &context, const ReceivedRequest &rq)
{
    ControllerState &s = context.state;
    AnswerBuffer &a = context.answer;
    switch (rq.code()) {
    case cmd::ReadPodMeasured.code: a.addWord(s.podMeasured); break;
    case cmd::ReadPodSetpoint.code: a.addWord(s.podSetpoint); break;
    case cmd::ReadRegP.code: a.addWord(s.regP); break;
    case cmd::ReadRegD.code: a.addWord(s.regD); break;
    case cmd::ReadRegI.code: a.addWord(s.regI); break;
    case cmd::ReadPodCurrent.code: a.addWord(s.podCurrent); break;
    case cmd::ReadTempSensorOutput.code: a.addWord(s.tempSensorOutput); break;
    case cmd::ReadTemperature.code: a.addWord(s.temperature); break;
    case cmd::ReadTempDac.code: a.addWord(s.tempDac); break;
    case cmd::ReadOperSetpoint.code: a.addWord(s.operSetpoint); break;
    case cmd::ReadSineAmplitude.code: a.addDword(s.sineAmplitude); break;
    case cmd::ReadSineOffset.code: a.addDword(s.sineOffset); break;
    case cmd::ReadSineSize.code: a.addWord(s.sineSize); break;
    case cmd::ReadConnectionWord.code: a.addWord(s.connectionWord); break;
    case cmd::ReadControlValues.code: {
        // The structure is laid out by toBytes, not copied from memory, so padding and host byte
        // order stay out of the answer. As b is an array, its sizeof is the full kSize.
        std::uint8_t b[TControlValue::kSize];
        controlValues(s).toBytes(b);
        a.addBytes(b, sizeof b);
        break;
    }
    case cmd::ReadParameterBlock.code:
        // Four words, two dwords and four more words make 24 bytes. The order is part of the
        // exchange format: tempDac closes the first group of words and sineSize the last.
        a.addWords(std::array{s.regP, s.regD, s.regI, s.tempDac})
            .addDword(s.sineAmplitude)
            .addDword(s.sineOffset)
            .addWords(std::array{s.resRegP, s.resRegD, s.resRegI, s.sineSize});
        break;
    case cmd::ReadAutoRunning.code: a.addByte(s.autoRunning); break;
    case cmd::ReadAutoBlock.code: a.addWords(std::array{s.autoBlock.W0, s.autoBlock.W1, s.autoBlock.W2, s.autoBlock.W3}); break;
    case cmd::ReadProtectionFlags.code: a.addBytes(s.protectionFlags.data(), static_cast<int>(s.protectionFlags.size())); break;
    case cmd::ReadSound.code: a.addByte(s.sound); break;
    case cmd::ReadOperCurrent.code: a.addWord(s.operCurrent); break;
    case cmd::ReadSensorType.code: a.addByte(s.sensorType); break;
    case cmd::ReadControlMode.code: a.addByte(s.controlMode); break;
    case cmd::ReadPumpType.code: a.addByte(s.pumpType); break;
    case cmd::ReadConnectedInfo.code: a.addBytes(s.connectedInfo.data(), static_cast<int>(s.connectedInfo.size())); break;
    case cmd::ReadInputStates.code: a.addDword(s.inputStates); break;
    // Sits among the read codes although it changes the state, and adds nothing to the answer.
    case cmd::RestoreDefaults.code: restoreDefaults(s); break;
    case cmd::ReadProtectionLevels.code: a.addWords(s.protectionLevels); break;
    case cmd::ReadRackRange.code:
        // The pump type indexes the table, so it is checked first. An invalid one leaves the
        // answer empty instead of sending zeros, which could pass for a real range.
        // ReadLinearisation does the same.
        if (validPumpType(rq.byte(0))) {
            const TRackRange &range = s.rackRanges[rq.byte(0)];
            a.addWords(std::array{range.Min, range.Max});
        }
        break;
    case cmd::ReadRegDivider.code: a.addWord(s.regDivider); break;
    case cmd::ReadRegSumLimit.code: a.addWord(s.regSumLimit); break;
    case cmd::ReadRegNeutralZone.code: a.addWord(s.regNeutralZone); break;
    case cmd::ReadRegSetpointMax.code: a.addWord(s.regSetpointMax); break;
    case cmd::ReadRegTableVE.code: a.addWords(s.regTableVE); break;
    case cmd::ReadRegTablePE.code: a.addWords(s.regTablePE); break;
    case cmd::ReadRegInternals.code: {
        const TRegInternals &r = s.regInternals;
        // Five signed values, 20 bytes in this order.
        addSignedDwords(a, {r.IntegralSum, r.PPart, r.DPart, r.IPart, r.Output});
        break;
    }
    case cmd::ReadLinearisation.code:
        if (validPumpType(rq.byte(0))) {
            const TLinearisation &l = s.linearisation[rq.byte(0)];
            addSignedDwords(a, {l.K, l.Ky, l.KxRev, l.KyRev});
        }
        break;
    // Counts bytes, not samples. It has to be asked before ReadCaptureSamples, which empties the
    // buffer and brings the count back to 0.
    case cmd::ReadCaptureCount.code: a.addDword(static_cast<std::uint32_t>(s.captureBytes.size())); break;
    case cmd::ReadCaptureSamples.code:
        // The whole waiting capture goes out and the buffer starts anew.
        a.addBytes(s.captureBytes.constData(), static_cast<int>(s.captureBytes.size()));
        s.captureBytes.clear();
        break;
    case cmd::ReadDeviceModel.code: a.addByte(s.model).addByte(s.brand).addByte(0); break;
    case cmd::ReadDeviceLanguage.code: a.addByte(s.language); break;
    case cmd::ReadResCalibrationRange.code: a.addWords(std::array{s.resCalibrationRange.Min, s.resCalibrationRange.Max}); break;
    default: break;
    }
}

} // namespace vepe::emu
