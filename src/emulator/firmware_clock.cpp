#include "emulator/firmware_clock.h"

#include "base/numeric.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace vepe::emu {

namespace {

// The rack follows its setpoint every kRackPeriodMs by this share of the
// distance, within the range of the rack sensor.
constexpr std::uint32_t kRackPeriodMs = 10;
constexpr double kRackFollowShare = 0.15;
constexpr std::int64_t kRackSensorMin = 630;
constexpr std::int64_t kRackSensorMax = 4700;
// The ripple on the regulator's view of the rack, and how far its integral
// sum may run: regSumLimit times kSumLimitScale either way.
constexpr double kSensorRippleMv = 3.0;
constexpr std::uint32_t kSensorRipplePeriodMs = 370;
constexpr std::int64_t kSumLimitScale = 100;
// While capture is on, one sample of the measured rack every kCapturePeriodMs.
constexpr std::uint32_t kCapturePeriodMs = 10;
// The temperature channel is sampled every kTempSamplePeriodMs; its output
// stays within what the 3.3 V converter reads, and its ripple, in mV,
// repeats every 16 samples.
constexpr std::uint32_t kTempSamplePeriodMs = 10;
constexpr double kTempOutputMaxMv = 3300.0;
constexpr std::array<int, 16> kTempRippleMv{0, 1, 2, 1, 0, -1, -2, -1, 1, 0, -1, 2, -2, 0, 1, -1};

std::uint16_t moveTowards(std::uint16_t from, std::uint16_t to, std::uint16_t step)
{
    if (from < to)
        return static_cast<std::uint16_t>(std::min<int>(from + step, to));
    return static_cast<std::uint16_t>(std::max<int>(from - step, to));
}

// One millisecond of the automatic movement: every W2 ms the setpoint moves
// by W3 towards W1, then back to W0, where the movement ends.
void stepMovement(ControllerState &s)
{
    if (!s.autoRunning)
        return;
    const TAutoBlock &b = s.autoBlock;
    if (b.W3 == 0 || b.W0 == b.W1) {
        s.autoRunning = 0; // nowhere to go
        return;
    }
    if (++s.autoSinceStepMs < std::max<std::uint32_t>(b.W2, 1))
        return;
    s.autoSinceStepMs = 0;
    const std::uint16_t target = s.autoReturning ? b.W0 : b.W1;
    s.autoPosition = moveTowards(s.autoPosition, target, b.W3);
    s.podSetpoint = s.autoPosition;
    if (s.autoPosition == target) {
        if (s.autoReturning)
            s.autoRunning = 0; // back at W0: the movement is over
        else
            s.autoReturning = true;
    }
}

void stepMeasured(ControllerState &s)
{
    if (!s.measuredFollowsSetpoint)
        return;
    const double next = s.podMeasured + (s.podSetpoint - s.podMeasured) * kRackFollowShare;
    s.podMeasured = static_cast<std::uint16_t>(std::clamp(roundHalfEven(next), kRackSensorMin, kRackSensorMax));
}

// The rack as the regulator sees it at the firmware time atMs.
double sensedRack(std::uint16_t measured, std::uint32_t atMs)
{
    const double phase = 2.0 * std::numbers::pi * (atMs % kSensorRipplePeriodMs) / kSensorRipplePeriodMs;
    return measured + kSensorRippleMv * std::sin(phase);
}

std::int32_t toInt32(double value)
{
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(roundHalfEven(std::clamp(value, lowest, highest)));
}

// One period of the delivery-rack regulator; sensedBefore is the rack it
// saw one period earlier.
void stepRegulator(ControllerState &s, double sensedBefore)
{
    const double sensed = sensedRack(s.podMeasured, s.clockMs);
    const double error = s.podSetpoint - sensed;
    TRegInternals &r = s.regInternals;
    const std::int64_t limit = std::int64_t{s.regSumLimit} * kSumLimitScale;
    const std::int64_t sum = std::clamp<std::int64_t>(std::int64_t{r.IntegralSum} + roundHalfEven(error), -limit, limit);
    const double p = s.regP * error;
    // On the measured rack rather than the error: a setpoint jump gives no kick.
    const double d = -static_cast<double>(s.regD) * (sensed - sensedBefore);
    const double i = static_cast<double>(s.regI) * static_cast<double>(sum);
    r.IntegralSum = static_cast<std::int32_t>(sum);
    r.PPart = toInt32(p);
    r.DPart = toInt32(d);
    r.IPart = toInt32(i);
    r.Output = toInt32((p + d + i) / std::max<int>(s.regDivider, 1));
}

} // namespace

void advanceFirmwareClock(ControllerState &state, int ms)
{
    for (int i = 0; i < ms; ++i) {
        ++state.clockMs;
        stepMovement(state);
        if (state.clockMs % kRackPeriodMs == 0) {
            const double sensedBefore = sensedRack(state.podMeasured, state.clockMs - kRackPeriodMs);
            stepMeasured(state);
            stepRegulator(state, sensedBefore);
        }
        if (state.clockMs % kCapturePeriodMs == 0)
            captureSample(state, state.podMeasured, state.clockMs);
        if (state.clockMs % kTempSamplePeriodMs == 0)
            sampleTempSensor(state);
    }
}

void sampleTempSensor(ControllerState &state)
{
    const double line = state.tempChannelOffsetMv + state.tempChannelMvPerCount * state.tempDac;
    const int ripple = state.tempChannelRipple ? kTempRippleMv[state.tempSamples % kTempRippleMv.size()] : 0;
    ++state.tempSamples;
    const double output = std::clamp(line + ripple, 0.0, kTempOutputMaxMv);
    state.tempSensorOutput = static_cast<std::uint16_t>(roundHalfEven(output));
}

void startAutoMovement(ControllerState &state, std::uint8_t running)
{
    state.autoRunning = running;
    if (!running)
        return; // stopped where it is
    state.autoPosition = state.autoBlock.W0;
    state.autoReturning = false;
    state.autoSinceStepMs = 0;
    state.podSetpoint = state.autoPosition;
}

void captureSample(ControllerState &state, std::uint32_t valueMv, std::uint32_t timeMs)
{
    if (!state.captureOn)
        return;
    const qsizetype excess = state.captureBytes.size() + kCaptureSampleBytes - kCaptureCapacityBytes;
    if (excess > 0)
        state.captureBytes.remove(0, excess);
    std::uint8_t sample[kCaptureSampleBytes];
    writeLE32(sample, valueMv);
    writeLE32(sample + 4, timeMs);
    state.captureBytes.append(reinterpret_cast<const char *>(sample), sizeof sample);
}

} // namespace vepe::emu
