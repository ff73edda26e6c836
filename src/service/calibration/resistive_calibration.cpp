/*
 * Describes each calibration action as a list of stages and sends their requests one at a time. A
 * caller passes one of the sequences to start, then alternates runStage with a pause of resWaitMs
 * until running turns false. Nothing here sleeps or owns a timer, so keeping the pauses is up to
 * the caller.
 */
#include "service/calibration/resistive_calibration.h"

#include "device/commands.h"

namespace vepe {

namespace {

constexpr int kMeasurementMs = 5000;
constexpr int kSettlingMs = 1000;

bool step(ResCalibrationOperation operation)
{
    return ResCalibrationStep(static_cast<std::uint32_t>(operation));
}

} // namespace

ResCalibrationSequence resMinimumSequence()
{
    return {{{ResCalibrationSend::StepMinimum}, ResCalibrationWait::None}};
}

ResCalibrationSequence resMaximumSequence()
{
    using enum ResCalibrationSend;
    // Three runStage calls work through this: the first returns Measurement (5000 ms), the second
    // Settling (1000 ms), the third None. Manual mode comes before the setpoint, and the setpoints
    // are reset before automatic mode returns.
    return {
        {{ControlManual, MaximumSetpoint}, ResCalibrationWait::Measurement},
        {{StepMaximum, ResetSetpoints}, ResCalibrationWait::Settling},
        {{ControlAutomatic}, ResCalibrationWait::None},
    };
}

ResCalibrationSequence resCalibrateSequence()
{
    // The range goes out first because the calibrate step works from it.
    return {{{ResCalibrationSend::Range, ResCalibrationSend::StepCalibrate}, ResCalibrationWait::None}};
}

int resWaitMs(ResCalibrationWait wait)
{
    switch (wait) {
    case ResCalibrationWait::Measurement: return kMeasurementMs;
    case ResCalibrationWait::Settling: return kSettlingMs;
    case ResCalibrationWait::None: break;
    }
    return 0;
}

bool sendResCalibration(ResCalibrationSend send, const TResCalibrationRange &range)
{
    switch (send) {
    case ResCalibrationSend::StepMinimum: return step(ResCalibrationOperation::Minimum);
    case ResCalibrationSend::ControlManual: return SetControlManual();
    case ResCalibrationSend::MaximumSetpoint: return WritePodSetpoint(kResMaximumSetpoint, kResMaximumSetpointFlag);
    case ResCalibrationSend::StepMaximum: return step(ResCalibrationOperation::Maximum);
    case ResCalibrationSend::ResetSetpoints: return ResetSetpoints();
    case ResCalibrationSend::ControlAutomatic: return SetControlAutomatic();
    case ResCalibrationSend::Range: return WriteResCalibrationRange(range);
    case ResCalibrationSend::StepCalibrate: return step(ResCalibrationOperation::Calibrate);
    }
    return false;
}

void ResCalibrationRun::start(ResCalibrationSequence sequence)
{
    // Replaces a sequence still in progress; its remaining stages are never sent.
    m_sequence = std::move(sequence);
    m_next = 0;
}

ResCalibrationWait ResCalibrationRun::runStage(const TResCalibrationRange &range)
{
    if (!running())
        return ResCalibrationWait::None;
    // The index advances before sending, so running is already false when the last stage returns.
    // The reference points into m_sequence, so start must not be called during the loop.
    const ResCalibrationStage &stage = m_sequence[m_next++];
    for (ResCalibrationSend send : stage.sends)
        sendResCalibration(send, range);
    return stage.then;
}

} // namespace vepe
