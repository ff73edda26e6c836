#include "emulator/firmware_clock.h"

#include "base/numeric.h"

#include <algorithm>

namespace vepe::emu {

namespace {

// The rack follows its setpoint every kRackPeriodMs by this share of the
// distance, within the range of the rack sensor.
constexpr std::uint32_t kRackPeriodMs = 10;
constexpr double kRackFollowShare = 0.15;
constexpr std::int64_t kRackSensorMin = 630;
constexpr std::int64_t kRackSensorMax = 4700;
// While capture is on, one sample of the measured rack every kCapturePeriodMs.
constexpr std::uint32_t kCapturePeriodMs = 10;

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

} // namespace

void advanceFirmwareClock(ControllerState &state, int ms)
{
    for (int i = 0; i < ms; ++i) {
        ++state.clockMs;
        stepMovement(state);
        if (state.clockMs % kRackPeriodMs == 0)
            stepMeasured(state);
        if (state.clockMs % kCapturePeriodMs == 0)
            captureSample(state, state.podMeasured, state.clockMs);
    }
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
