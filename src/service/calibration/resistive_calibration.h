#pragma once

// The calibration of a pump with a resistive rack sensor, as the steps the
// page sends and the waits between them. The controller learns the rack's
// minimum and its maximum (held there by a high delivery setpoint in manual
// mode while the operator measures), then calibrates from the two voltages
// the operator measured.

#include "device/device_records.h"

#include <cstdint>
#include <vector>

namespace vepe {

// The operations of 3/67.
enum class ResCalibrationOperation : std::uint32_t { Minimum = 1, Maximum = 2, Calibrate = 4 };

// The delivery setpoint (with flag 1) that holds the rack at its maximum.
inline constexpr std::uint16_t kResMaximumSetpoint = 18900;
inline constexpr std::uint8_t kResMaximumSetpointFlag = 1;
// The range fields take what the value input window allows.
inline constexpr int kResRangeMaximum = 5000;

// One request of the calibration.
enum class ResCalibrationSend {
    StepMinimum,      // 3/67 with 1
    ControlManual,    // 3/20
    MaximumSetpoint,  // 3/0 with 18900 and flag 1
    StepMaximum,      // 3/67 with 2
    ResetSetpoints,   // 3/30
    ControlAutomatic, // 3/19
    Range,            // 3/68 with the range
    StepCalibrate,    // 3/67 with 4
};

// What comes after a stage's requests.
enum class ResCalibrationWait {
    None,        // the sequence is over
    Measurement, // 5 s for the operator's measurement at the maximum
    Settling,    // 1 s for the rack to come back before automatic mode
};

struct ResCalibrationStage
{
    std::vector<ResCalibrationSend> sends;
    ResCalibrationWait then = ResCalibrationWait::None;
    friend bool operator==(const ResCalibrationStage &, const ResCalibrationStage &) = default;
};
using ResCalibrationSequence = std::vector<ResCalibrationStage>;

ResCalibrationSequence resMinimumSequence();
ResCalibrationSequence resMaximumSequence();
ResCalibrationSequence resCalibrateSequence();

// How long a wait lasts, in milliseconds.
int resWaitMs(ResCalibrationWait wait);

// Sends one request through the command unit; range is used by Range only
// (3/68 carries the minimum in its low half, the maximum in its high half).
bool sendResCalibration(ResCalibrationSend send, const TResCalibrationRange &range);

// Walks through a sequence stage by stage: the page runs a stage, waits
// what it says (a timer), and runs the next.
class ResCalibrationRun
{
public:
    void start(ResCalibrationSequence sequence);
    bool running() const { return m_next < m_sequence.size(); }
    // Sends the next stage's requests and gives what to wait for after
    // them; None once the sequence is over.
    ResCalibrationWait runStage(const TResCalibrationRange &range);

private:
    ResCalibrationSequence m_sequence;
    std::size_t m_next = 0;
};

} // namespace vepe
